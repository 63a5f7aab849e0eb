/*
 * Runs the IRD list form against a stub of the service and checks what it lists, what it resends
 * and that its buttons stay uncovered. SetUp writes two bills and a return, queues them, and sets
 * the stored replies by hand so that one is accepted, one is unsent and one is refused. The tests
 * then set the filters, click "Cmdok" to fill the grid and "cmdPost" to resend, and read the grid
 * and the requests the stub received. The last test puts a second list inside a main window
 * instead of using the fixture's form.
 */
#include "core/kit/latemessages.h"
#include "core/kit/messagebox.h"
#include "core/session/connections.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "platform/ui/grid.h"
#include "sales/forms/frmird.h"
#include "tests/core/forms/formfixture.h"
#include "tests/sales/irdtest.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QDebug>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <utility>

using namespace vantrel;
using namespace vantrel::sales;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// The list and resend form on a company with a bill accepted by the service, a bill never
// sent and a return the service refused; the installation's settings name the stub.
class FrmIrdTest : public IrdTest
{
protected:
    void SetUp() override
    {
        IrdTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid());
        // The local connection has to be in place before useService, which writes the service
        // address through it.
        Connections::instance().setLocal(
            db::Connection::openSqliteFile(prepareLocalSettingsFile(paths::programFolder(), m_data.path())));
        Session &s = session();
        s.ActiveDateFrom = s.ReportDateFrom = QDate(2023, 7, 17);
        s.ActiveDateTo = s.ReportDateTo = QDate(2024, 7, 15);

        // One reply is enough for the whole fixture: the resend test lets a single request reach
        // the stub.
        serve({ answer("200") });
        useService(service.address);
        write(u"SB"_s, { u"SB-1"_s });
        write(u"SB"_s, { u"SB-2"_s });
        Document credit { u"SR-1"_s };
        // The return is dated four days after the first bill's entry of 21/12/2023, so a range
        // ending on 24/12/2023 shows both bills and leaves it out.
        credit.date = QDate(2023, 12, 25);
        credit.miti = u"09/09/2080"_s;
        credit.refInvNo = u"SB-1"_s;
        credit.remarks = u"Damaged"_s;
        write(u"SR"_s, credit);
        for (const auto &[source, number] :
             { std::pair(u"SB"_s, u"SB-1"_s), std::pair(u"SB"_s, u"SB-2"_s), std::pair(u"SR"_s, u"SR-1"_s) })
            QueueIrdDocument(*company, source, number, service);
        // The reply is written straight into the queue table, so no request is needed. SB-2 gets
        // no such update and therefore lists as "Pending".
        company->execute(u"UPDATE IRD SET PostResponse = '200', isrealtime = 1, datetimeClient = ? "
                         "WHERE invoice_number = 'SB-1'"_s,
                         { QDate(2023, 12, 21) });
        // 101 is a refusal, but the record still counts as sent, which is what sets it apart from
        // SB-2 in the status filter.
        company->execute(u"UPDATE IRD SET PostResponse = '101', isrealtime = 1, datetimeClient = ? "
                         "WHERE credit_note_number = 'SR-1'"_s,
                         { QDate(2023, 12, 25) });
        setCredentials(u"seller01"_s, u"secret"_s);

        // The form comes last because its date boxes start with the session's range set above.
        form = std::make_unique<FrmIRD>(*company);
        ASSERT_TRUE(showActive(*form));
    }

    void TearDown() override
    {
        // The form works on the company's connection, so it goes before the connections and the
        // company do.
        form.reset();
        Connections::instance().reset();
        IrdTest::TearDown();
    }

    // The installation's address of the service; never the real one in a test.
    void useService(const QString &address)
    {
        db::Connection &local = localConnection();
        // Deleting before inserting leaves one row for the setting, whether or not it was there;
        // the resend test calls this a second time to change the address.
        local.execute(u"DELETE FROM ProgramSetting WHERE SettingName = ?"_s,
                      { localsettings::IrdServiceAddress });
        local.execute(u"INSERT INTO ProgramSetting (SettingName, SettingValue) VALUES (?, ?)"_s,
                      { localsettings::IrdServiceAddress, address });
    }

    template<typename T = QWidget> T *find(const char *name) const { return control<T>(*form, name); }
    void click(const char *name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    void setDates(const QString &from, const QString &to)
    {
        // The text is set without typing, so a date out of range stays in the box until "Cmdok"
        // checks it.
        find<QLineEdit>("TxtDateFrom")->setText(from);
        find<QLineEdit>("TxtDateTo")->setText(to);
    }
    void choose(const char *combo, const QString &item)
    {
        auto *box = find<QComboBox>(combo);
        // The item must match exactly: findText gives -1 for an unknown text, and that would leave
        // the combo with nothing selected.
        box->setCurrentIndex(box->findText(item));
    }

    const ui::GridModel &grid() const { return form->grid()->model(); }
    // Column `col` of the data rows, the total row left out.
    QStringList column(int col) const
    {
        QStringList texts;
        // Row 0 holds the headings and the last row the total. A grid of 5 rows therefore gives
        // rows 1 to 3, the three records.
        for (int row = 1; row < grid().rows() - 1; ++row)
            texts << grid().text(row, col);
        return texts;
    }
    QStringList totalRow() const { return grid().rowTexts(grid().rows() - 1); }

    QTemporaryDir m_data;
    MessageScript messages;
    std::unique_ptr<FrmIRD> form;
};

TEST_P(FrmIrdTest, ListsTheQueueByDateStatusAndKindWithATotalRow)
{
    EXPECT_EQ(form->windowTitle(), u"IRD"_s);
    EXPECT_EQ(find<QLineEdit>("TxtDateFrom")->text(), u"17/07/2023"_s);
    EXPECT_EQ(find<QLineEdit>("TxtDateTo")->text(), u"15/07/2024"_s);
    EXPECT_EQ(find<QComboBox>("Cbostatus")->currentText(), u"All"_s);
    EXPECT_EQ(find<QComboBox>("Cbotype")->currentText(), u"All"_s);
    // The grid has its columns and headings before anything is listed.
    ASSERT_EQ(grid().cols(), 17);
    EXPECT_EQ(grid().text(0, 13), u"Tax Ex. Sales"_s);
    EXPECT_EQ(grid().colWidth(16), 3200);

    click("Cmdok");
    // Bills carry their number in column 4 and returns in column 7, so the two columns together
    // show which kind each row is.
    EXPECT_EQ(column(4), QStringList({ u"SB-1"_s, u"SB-2"_s, QString() }));
    EXPECT_EQ(column(7), QStringList({ QString(), QString(), u"SR-1"_s }));
    EXPECT_EQ(grid().rowTexts(1),
              QStringList({ u"600123456"_s, QString(), u"2080.081"_s, u"Ram Traders"_s, u"SB-1"_s,
                            u"2080.09.05"_s, QString(), QString(), QString(), QString(), u"1017.00"_s,
                            u"900.00"_s, u"117.00"_s, u"0.00"_s, u"True"_s, u"21/12/2023"_s, u"Post"_s }));
    EXPECT_EQ(column(16), QStringList({ u"Post"_s, u"Pending"_s, u"Fail : 101 bill does not exists"_s }));
    EXPECT_EQ(column(9), QStringList({ QString(), QString(), u"Damaged"_s }));
    const QStringList total = totalRow();
    // The return is added like a bill, not taken off: 3 x 1017 = 3051, 3 x 900 = 2700 and 3 x 117
    // = 351.
    EXPECT_EQ(total.mid(10, 4), QStringList({ u"3051.00"_s, u"2700.00"_s, u"351.00"_s, u"0.00"_s }));
    EXPECT_EQ(grid().format(grid().rows() - 1, 0).bold, true);

    choose("Cbostatus", u"Pending"_s);
    click("Cmdok");
    EXPECT_EQ(column(4), QStringList({ u"SB-2"_s }));
    // "Post" is every record ever sent, the refused one included.
    choose("Cbostatus", u"Post"_s);
    click("Cmdok");
    EXPECT_EQ(column(16), QStringList({ u"Post"_s, u"Fail : 101 bill does not exists"_s }));
    // The status is still "Post" here, so both filters apply together and the refused return is
    // what remains.
    choose("Cbotype", u"Credit Note"_s);
    click("Cmdok");
    EXPECT_EQ(column(7), QStringList({ u"SR-1"_s }));
    choose("Cbostatus", u"All"_s);
    choose("Cbotype", u"Sales Invoice"_s);
    click("Cmdok");
    EXPECT_EQ(column(4), QStringList({ u"SB-1"_s, u"SB-2"_s }));

    // A range without records: one empty row and a total of zeros.
    setDates(u"01/01/2024"_s, u"31/01/2024"_s);
    click("Cmdok");
    ASSERT_EQ(grid().rows(), 3);
    EXPECT_EQ(grid().rowTexts(1).join(QString()), QString());
    EXPECT_EQ(totalRow().mid(10, 4), QStringList({ u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s }));

    // A date outside the active range is refused with the focus in its box.
    setDates(u"01/01/2023"_s, u"31/01/2024"_s);
    // The first date is before 17/07/2023 while the second is within the range, which is why the
    // focus goes to "TxtDateFrom". The grid keeps the three rows of the last list.
    messages.information(u"Date Must Be Between 17/07/2023 and 15/07/2024"_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("TxtDateFrom"));
    EXPECT_EQ(grid().rows(), 3);
}

TEST_P(FrmIrdTest, PostPendingResendsWhatTheServiceHasNotAcceptedOfTheRangeShown)
{
    // Nothing is sent before a range was shown.
    click("cmdPost");
    EXPECT_EQ(posts(), 0);

    // Within this range SB-1 is already accepted and the return is a day too late, which leaves
    // SB-2 as the one record to send.
    setDates(u"17/07/2023"_s, u"24/12/2023"_s);
    click("Cmdok");
    click("cmdPost");
    ASSERT_EQ(posts(), 1);
    EXPECT_EQ(path(0), "/api/bill");
    EXPECT_TRUE(body(0).contains(u"\"invoice_number\":\"SB-2\","_s));
    // A resent bill is reported as not in real time, and column 14 then reads "False" for it,
    // against "True" for SB-1.
    EXPECT_TRUE(body(0).contains(u"\"isrealtime\":false,"_s));
    // The grid shows the new replies only at the next "Show".
    EXPECT_EQ(column(16), QStringList({ u"Post"_s, u"Pending"_s }));
    click("Cmdok");
    EXPECT_EQ(column(16), QStringList({ u"Post"_s, u"Post"_s }));
    EXPECT_EQ(column(14), QStringList({ u"True"_s, u"False"_s }));

    // A service that cannot be reached: the error is shown and the return keeps its reply.
    useService(u"https://127.0.0.1:1"_s);
    // The full range brings the return back in. It is the one record not yet accepted, so the
    // failing attempt is made for it.
    setDates(u"17/07/2023"_s, u"15/07/2024"_s);
    click("Cmdok");
    messages.anyError();
    click("cmdPost");
    messages.verify();
    click("Cmdok");
    EXPECT_EQ(column(16).last(), u"Fail : 101 bill does not exists"_s);
    // The count is still that of the first resend: the second went to the other address and never
    // reached the stub.
    EXPECT_EQ(posts(), 1);
}

// The list open in the main window while the service's refusals come in, late, one after
// another: they send the user to its "Show" and "Post Pending", and the window of late
// messages never stands over either, on a main window that fills the screen or a smaller one.
TEST_P(FrmIrdTest, LateMessagesLeaveShowAndPostPendingInSight)
{
    // The fixture's own form is hidden so that it does not stand on the desktop beside the list
    // under test.
    form->hide();
    WindowMessages onTheDesk;
    // Declared after the service it installs, so it is destroyed first and the service outlives
    // its use.
    ScopedMessageService installed(&onTheDesk);
    const QRect screen = form->screen()->availableGeometry();
    const QRect mainWindows[] = {
        screen,
        QRect(screen.topLeft() + QPoint(60, 40), screen.size() * 3 / 4),
    };
    for (const QRect &geometry : mainWindows) {
        SCOPED_TRACE(QDebug::toString(geometry).toStdString());
        QMainWindow main;
        main.setObjectName(u"MDIForm1"_s);
        main.menuBar()->addMenu(u"&File"_s);
        main.statusBar()->showMessage(u"Ready"_s);
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        main.setGeometry(geometry);
        ASSERT_TRUE(showActive(main));
        // The MDI area takes the list over and the main window takes the area, so both go with it
        // at the end of the pass.
        auto *list = new FrmIRD(*company);
        area->addSubWindow(list)->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, EventWaitMs));
        // Layout and placing may still be queued once the window is exposed; the buttons'
        // positions count only after that work has run.
        ASSERT_TRUE(queuedWorkRan());
        // The rectangle is worked out anew at each call and in screen coordinates, the same as the
        // frame of the late messages window, so the two can be compared.
        const auto onTheScreen = [list](const char *name) {
            const auto *button = control<QAbstractButton>(*list, name);
            return QRect(button->mapToGlobal(QPoint()), button->size());
        };
        // The check runs after each message, because the window holds one more text each time and
        // may take up more room.
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            showLateMessage(MessageKind::Error,
                            u"Sales Invoice SB%1 is saved, but the IRD has not accepted it: Fail : 100 API "
                            "credentials do not match\n\nIt waits in the IRD list; send it again with \"Post "
                            "Pending\" there."_s.arg(n));
            ASSERT_TRUE(queuedWorkRan());
            const auto *late = topLevelWindow<LateMessagesWindow>("FrmLateMessages");
            ASSERT_NE(late, nullptr);
            ASSERT_TRUE(late->isVisible());
            // The messages gather in one window. For the second main window the count starts at 1
            // again, so nothing may be left over from the first.
            ASSERT_EQ(late->texts().size(), n);
            for (const char *button : { "Cmdok", "cmdPost" })
                EXPECT_FALSE(late->frameGeometry().intersects(onTheScreen(button)))
                    << button << " at " << QDebug::toString(onTheScreen(button)).toStdString()
                    << " under the late messages at "
                    << QDebug::toString(late->frameGeometry()).toStdString();
        }
    }
}

VANTREL_ON_BOTH_ENGINES(FrmIrdTest);

} // namespace
} // namespace vantrel::test
