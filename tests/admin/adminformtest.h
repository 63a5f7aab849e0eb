#pragma once

#include "core/session/connections.h"
#include "core/kit/frmpicklist.h"
#include "core/session/startup.h"
#include "platform/db/paths.h"
#include "platform/ui/grid.h"
#include "tests/admin/admintest.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <memory>

namespace vantrel::test {

// The administration's forms on the program's connections: the local settings file copied
// into a data folder of the test's own, the server, the system database and the company
// "A B Traders" open, its period the active range, AD dates, Admin logged in. Messages
// and dialogs are answered from the test's script.
class AdminFormTest : public AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_data.isValid());
        Connections &c = Connections::instance();
        c.reset();
        c.setLocal(
            db::Connection::openSqliteFile(prepareLocalSettingsFile(paths::programFolder(), m_data.path())));
        c.setServer(db::Server::connect(location()));
        c.setSystem(c.server().open(QStringLiteral("ZENK")));
        c.setCompany(c.server().open(QStringLiteral("AB001")));
        Session &s = session();
        s.CurrentUser = QStringLiteral("Admin");
        s.CompanyStartDate = s.ActiveDateFrom = s.ReportDateFrom = QDate(2024, 7, 16);
        s.CompanyEndDate = s.ActiveDateTo = s.ReportDateTo = QDate(2025, 7, 16);
    }

    void TearDown() override
    {
        form.reset();
        Connections::instance().reset();
        AdminTest::TearDown();
    }

    // Shows `widget` as the form under test.
    template<typename Form> Form &open(std::unique_ptr<Form> widget)
    {
        Form &shown = *widget;
        form = std::move(widget);
        EXPECT_TRUE(showActive(shown));
        return shown;
    }

    QString dataFolder() const { return m_data.path(); }
    QLineEdit *box(const char *name) const { return control<QLineEdit>(*form, name); }
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(*form, name); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Types over the box `name` after giving it the focus, then leaves it with Tab.
    void fill(const char *name, const QString &text)
    {
        QLineEdit *edit = box(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Picks the row of the pick list whose first column is `text`.
    static ModalDriver pickRow(const QString &text)
    {
        return [text](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            for (int r = 1; r < list.grid()->model().rows(); ++r) {
                if (list.grid()->model().text(r, 0).trimmed() == text)
                    list.grid()->setCurrentCell(r, 0);
            }
            QTest::keyClick(list.grid(), Qt::Key_Return);
        };
    }

    MessageScript messages;
    DialogScript dialogs;
    std::unique_ptr<QWidget> form;

private:
    QTemporaryDir m_data;
};

} // namespace vantrel::test
