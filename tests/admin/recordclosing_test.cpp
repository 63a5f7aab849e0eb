// The administration's forms with records of their own leave a typed record as every record
// form does: Esc, Cancel and the window's close button ask before they drop it, in NEW and
// in EDIT, and the program's own closing of its child windows (its end, File > Close, Log
// Off) asks each of them in front.
#include "admin/forms/frmdocumentnumbering.h"
#include "admin/forms/frmsecurityrightsgroup.h"
#include "admin/forms/frmusermaster.h"
#include "core/forms/formregistry.h"
#include "core/kit/recordmodes.h"
#include "tests/admin/adminformtest.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

const QString Question = u"Do You Want To Close Without Saving ?"_s;

// A form with records of its own, and how a test types into it.
struct RecordFormCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    bool onCompany; // its records are the company's, else the installation's
    // NEW: the box typed into and what is typed; what counts the stored records.
    const char *newBox;
    QString newText;
    QString stored;
    // EDIT: the box a record is looked up by and the record's key (none: the form has
    // nothing to type in EDIT but the key), the box then typed into, and what reads the
    // typed field of that record as stored.
    const char *lookUpBox;
    QString key;
    const char *editBox;
    QString storedField;
};

class RecordClosingTest : public AdminFormTest
{
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        if (HasFatalFailure())
            return;
        system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                        u"VALUES ('Ram', 'Ram Thapa', 'Administrator', ?, ?)"_s,
                        { QDate(2024, 7, 16), QDate(2025, 7, 16) });
        company->execute(u"DELETE FROM Documentnumbering"_s);
        company->execute(
            u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
            u"ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
            u"CurrentNum, Enabled) VALUES (1, 'Bills', 'SB', ?, '', ?, '', 'A', 'SB-', '', 6, '1', 1, "
            u"999, 0, '0')"_s,
            { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    }

    static const QList<RecordFormCase> &forms()
    {
        static const QList<RecordFormCase> cases {
            { "User Creation", [] { return std::make_unique<FrmUserMaster>(systemConnection()); }, false, "txtUserName",
              u"Sita"_s, u"SELECT COUNT(*) FROM UserMaster"_s, "txtUserName", u"Ram"_s, "TxtUserDesc",
              u"SELECT UserDesc FROM UserMaster WHERE UserName = 'Ram'"_s },
            { "Document Numbering",
              [] { return std::make_unique<FrmDocumentNumbering>(companyConnection()); }, true, "TxtDesc",
              u"Bills 2082"_s, u"SELECT COUNT(*) FROM Documentnumbering"_s, "TxtDesc", u"Bills"_s, "TxtPrefix",
              u"SELECT Prefix FROM Documentnumbering WHERE DocCode = 1"_s },
            { "Security Rights Group",
              [] { return std::make_unique<FrmSecurityRightsGroup>(systemConnection()); }, false, "TxtDesc",
              u"Counter"_s, u"SELECT COUNT(*) FROM UserGroupMnu"_s, nullptr, {}, nullptr, {} },
        };
        return cases;
    }

    RecordMode mode() const { return form->findChild<RecordModes *>()->mode(); }
    db::Connection &connectionOf(const RecordFormCase &c) const { return c.onCompany ? *company : *system; }

    // Types `text` at the end of the box `name`, as the user does after clicking into it.
    void typeInto(const char *name, const QString &text)
    {
        QLineEdit *edit = box(name);
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, text);
    }

    // Looks the record up in EDIT, as the user does: the key typed and the box left.
    void lookUp(const RecordFormCase &c)
    {
        click("TrbEdit");
        if (auto *module = control<QComboBox>(*form, "CboModule"))
            module->setCurrentIndex(module->findText(u"Sales Invoice"_s));
        fill(c.lookUpBox, c.key);
    }
};

enum class Way { Esc, Cancel, Close };

const char *nameOf(Way way)
{
    return way == Way::Esc ? "Esc" : way == Way::Cancel ? "Cancel" : "X";
}

// Each form, each way out, NEW and EDIT: a record only begun, or only looked up, goes without
// a word; one typed asks, No keeping it as typed in its mode for OK, Yes dropping it (back to
// browsing, or the window closed) with nothing written.
TEST_P(RecordClosingTest, ATypedRecordAsksBeforeEveryWayOut)
{
    for (const RecordFormCase &c : forms()) {
        for (const Way way : { Way::Esc, Way::Cancel, Way::Close }) {
            SCOPED_TRACE(std::string(c.name) + " by " + nameOf(way));
            open(c.make());
            db::Connection &db = connectionOf(c);
            const int before = count(db, c.stored);
            // Leaves the record; gives whether the form went (closed, or back to browsing).
            const auto leave = [&] {
                switch (way) {
                case Way::Esc:
                    press(Qt::Key_Escape);
                    break;
                case Way::Cancel:
                    click("CmdCancel");
                    break;
                case Way::Close:
                    form->close();
                    break;
                }
                messages.verify();
                const bool gone = way == Way::Close ? !form->isVisible() : mode() == RecordMode::Browse;
                if (way == Way::Close && gone)
                    open(c.make());
                return gone;
            };

            click("TrbNew");
            EXPECT_TRUE(leave()) << "a record only begun";

            click("TrbNew");
            typeInto(c.newBox, c.newText);
            messages.question(Question, Answer::No);
            EXPECT_FALSE(leave());
            EXPECT_EQ(mode(), RecordMode::New);
            EXPECT_TRUE(box(c.newBox)->text().endsWith(c.newText));
            messages.question(Question, Answer::Yes);
            EXPECT_TRUE(leave());
            EXPECT_EQ(count(db, c.stored), before) << "nothing was written";

            if (!c.lookUpBox)
                continue;
            lookUp(c);
            ASSERT_EQ(mode(), RecordMode::Edit);
            EXPECT_TRUE(leave()) << "a record only looked up";

            lookUp(c);
            const QString stored = db.select(c.storedField).first().text(0);
            typeInto(c.editBox, u"X"_s);
            messages.question(Question, Answer::No);
            EXPECT_FALSE(leave());
            EXPECT_EQ(mode(), RecordMode::Edit);
            EXPECT_EQ(box(c.editBox)->text(), stored + u"X"_s);
            messages.question(Question, Answer::Yes);
            EXPECT_TRUE(leave());
            EXPECT_EQ(db.select(c.storedField).first().text(0), stored) << "nothing was written";
        }
    }
}

// Answers the questions as scripted and notes, for each, which child window was in front and
// active while it was asked, and which child windows were still open.
class FrontAnswers final : public MessageService
{
public:
    struct Asked
    {
        QString text;
        QString front;
        bool active = false;
        QStringList open;
    };

    FrontAnswers(QMdiArea &area, QList<Answer> answers)
        : m_area(area)
        , m_answers(std::move(answers))
        , m_install(this)
    { }

    Answer show(MessageKind, const QString &text, Answer) override
    {
        Asked now { text, {}, false, {} };
        for (QMdiSubWindow *sub : m_area.subWindowList(QMdiArea::StackingOrder)) {
            if (!sub->isVisible() || !sub->widget())
                continue;
            now.open.append(sub->widget()->objectName());
            now.front = sub->widget()->objectName();
            now.active = sub == m_area.activeSubWindow();
        }
        asked.append(now);
        return m_answers.isEmpty() ? Answer::No : m_answers.takeFirst();
    }

    QList<Asked> asked;

private:
    QMdiArea &m_area;
    QList<Answer> m_answers;
    ScopedMessageService m_install;
};

// A typed user behind a typed numbering scheme, an untouched rights group in front: closing
// the child windows, as the program's end, File > Close and Log Off do, asks the scheme
// first, brought to the front, and the user next; a No keeps every window, Yes to both closes
// them all with nothing written.
TEST_P(RecordClosingTest, TheProgramsClosingAsksEachTypedFormInFront)
{
    QMainWindow window;
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    window.resize(1200, 700);
    ASSERT_TRUE(showActive(window));
    FormRegistry::instance().setMdiArea(area);
    const auto forget = qScopeGuard([] { FormRegistry::instance().setMdiArea(nullptr); });
    const auto add = [&](std::unique_ptr<QWidget> f) {
        QWidget *shown = f.release();
        shown->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = area->addSubWindow(shown);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        return QPointer<QWidget>(shown);
    };
    const QPointer<QWidget> user = add(forms().at(0).make());
    control<QAbstractButton>(*user, "TrbNew")->click();
    QTest::keyClicks(control<QLineEdit>(*user, "txtUserName"), u"Sita"_s);
    const QPointer<QWidget> scheme = add(forms().at(1).make());
    control<QAbstractButton>(*scheme, "TrbNew")->click();
    control<QLineEdit>(*scheme, "TxtDesc")->setText(u"Bills 2082"_s);
    const QPointer<QWidget> group = add(forms().at(2).make());

    {
        FrontAnswers answers(*area, { Answer::No });
        EXPECT_FALSE(FormRegistry::instance().closeChildForms());
        ASSERT_EQ(answers.asked.size(), 1);
        EXPECT_EQ(answers.asked.at(0).text, Question);
        EXPECT_EQ(answers.asked.at(0).front, u"FrmDocumentNumbering"_s);
        EXPECT_TRUE(answers.asked.at(0).active);
        EXPECT_EQ(answers.asked.at(0).open.size(), 3) << "no window closed before the question";
    }
    ASSERT_TRUE(user && scheme && group);
    EXPECT_EQ(area->subWindowList().size(), 3);
    EXPECT_EQ(control<QLineEdit>(*user, "txtUserName")->text(), u"Sita"_s);
    EXPECT_EQ(control<QLineEdit>(*scheme, "TxtDesc")->text(), u"Bills 2082"_s);

    {
        FrontAnswers answers(*area, { Answer::Yes, Answer::Yes });
        EXPECT_TRUE(FormRegistry::instance().closeChildForms());
        ASSERT_EQ(answers.asked.size(), 2);
        EXPECT_EQ(answers.asked.at(0).front, u"FrmDocumentNumbering"_s);
        EXPECT_EQ(answers.asked.at(1).front, u"FrmUserMaster"_s);
        EXPECT_TRUE(answers.asked.at(1).active);
        EXPECT_TRUE(answers.asked.at(1).open.contains(u"FrmSecurityRightsGroup"_s))
            << "the untouched group is closed after the questions";
    }
    EXPECT_TRUE(test::waitFor(u"the forms to close"_s, [&] { return !user && !scheme && !group; }));
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM UserMaster WHERE UserName = 'Sita'"_s), 0);
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM Documentnumbering"_s), 1);
}

VANTREL_ON_BOTH_ENGINES(RecordClosingTest);

} // namespace
