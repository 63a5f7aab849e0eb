// The company list (File > Open) and the company form (File > New, File > Edit).
#include "core/company/companies.h"
#include "core/company/forms/companycommands.h"
#include "core/company/forms/frmcompanyinfo.h"
#include "core/company/forms/frmcompanylist.h"
#include "core/entry/progress.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainwindow.h"
#include "core/forms/startupcommands.h"
#include "core/kit/conventions.h"
#include "platform/ui/maskedbox.h"
#include "tests/core/company/companyfixture.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTreeWidget>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::control;

namespace {

void click(const QWidget &form, const char *button)
{
    QTest::mouseClick(control<QAbstractButton>(form, button), Qt::LeftButton);
}

// Puts `text` into a box of the form as the user leaves it typed.
void fill(const QWidget &form, const char *box, const QString &text)
{
    auto *edit = control<QLineEdit>(form, box);
    ASSERT_NE(edit, nullptr) << box;
    edit->setText(text);
}

const QString OutsideTable = u" must be between 14/04/1943 and 13/04/2043, the days the calendar table holds."_s;

class CompanyForms : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        if (HasFatalFailure())
            return;
        // As the program's start does: File > Exit, among the menu entries a company's
        // opening enables, answers only once the start-up's commands are registered.
        registerStartupCommands();
        registerCompanyCommands();
        window = std::make_unique<MainWindow>();
    }

    void TearDown() override
    {
        window.reset();
        FormConventions::setAutoPopupSource({});
        CompanyFixture::TearDown();
    }

    // A blank form for a new company, shown and active, its dates filled.
    std::unique_ptr<FrmCompanyInfo> newCompanyForm()
    {
        auto form = std::make_unique<FrmCompanyInfo>();
        form->MTab = u"NEW"_s;
        EXPECT_TRUE(test::showActive(*form));
        fill(*form, "TxtDateFrom", u"16/07/2024"_s);
        fill(*form, "TxtDateTo", u"16/07/2025"_s);
        return form;
    }

    // A small picture file; its format follows the name's extension.
    QString writePicture(const QString &name)
    {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = home() + u'/' + name;
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    std::unique_ptr<MainWindow> window;
    test::MessageScript messages;
    test::DialogScript dialogs;
};

TEST_P(CompanyForms, TheListOpensTheChosenCompany)
{
    create(u"ZT"_s, u"Zeta Traders"_s);
    create(u"AL"_s, u"Alpha Hardware"_s);
    create(u"MD"_s, u"Mid Valley Stores"_s);
    for (const char *company : { "Zeta Traders", "Alpha Hardware" })
        system().execute(u"INSERT INTO CompanyRights (UserName, CompanyName) VALUES ('Ram', ?)"_s,
                         { QLatin1String(company) });
    session().CurrentUser = u"Ram"_s;
    // A form of the company open before.
    FormRegistry::instance().add(u"FrmProbe"_s, [](QWidget *) { return new QWidget; });
    FormRegistry::instance().show(u"FrmProbe"_s, ShowMode::Child);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);

    FrmCompanyList list(window.get());
    ASSERT_TRUE(test::showActive(list));
    EXPECT_EQ(list.windowTitle(), u"Company List"_s);
    QTreeWidget *rows = control<QTreeWidget>(list, "ListView1");
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), u"Alpha Hardware"_s);
    EXPECT_EQ(rows->topLevelItem(0)->text(1), u"AL"_s);
    EXPECT_EQ(rows->currentItem(), rows->topLevelItem(0));
    rows->setCurrentItem(rows->topLevelItem(1));
    click(list, "Cmdok");

    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(company().databaseName(), u"ZT001"_s);
    EXPECT_EQ(session().CompanyName, u"Zeta Traders"_s);
    EXPECT_EQ(window->statusPanel(1), u"      Zeta Traders      "_s);
    EXPECT_EQ(window->statusPanel(2), u" 16/07/2024 To 16/07/2025 "_s);
    EXPECT_TRUE(window->menuAction(u"MnuMaster"_s)->isEnabled());
    // Editing the company is the administrator's, which Ram is not.
    EXPECT_FALSE(window->menuAction(u"MnuFileMaster"_s, 2)->isEnabled());
    EXPECT_TRUE(window->menuAction(u"MnuFileMaster"_s, 7)->isEnabled());
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty()) << "the other company's forms closed";
}

// Books a later release upgraded: the list says so in the program's words, and the company
// stays shut.
TEST_P(CompanyForms, TheListRefusesBooksOfANewerLayoutInTheProgramsWords)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    company().execute(u"UPDATE CompanyMaster SET Databaseversion = '1.6'"_s);
    Connections::instance().setCompany(nullptr);
    FrmCompanyList list(window.get());
    ASSERT_TRUE(test::showActive(list));
    messages.expect(MessageKind::Error, newerLayoutText(u"1.6"_s));
    click(list, "Cmdok");
    messages.verify();
    EXPECT_NE(list.result(), QDialog::Accepted);
    EXPECT_FALSE(Connections::instance().hasCompany());
    EXPECT_FALSE(window->menuAction(u"MnuMaster"_s)->isEnabled());
}

// What the user sees in turn while a company opens from the list.
class OpeningEvents final : public QObject, public ProgressDisplay
{
public:
    explicit OpeningEvents(QWidget &list)
        : m_list(list)
    {
        list.installEventFilter(this);
        setProgressDisplay(this);
    }
    ~OpeningEvents() override { setProgressDisplay(nullptr); }

    QStringList events;

    void openProgress(int) override
    {
        events.append(m_list.isVisible() ? u"progress over the list"_s : u"progress"_s);
    }
    void setProgressValue(int) override { }
    void setProgressCaption(const QString &) override { }
    void closeProgress() override { events.append(u"progress closed"_s); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_list && event->type() == QEvent::Hide)
            events.append(u"list hidden"_s);
        else if (watched == &m_list && event->type() == QEvent::Show)
            events.append(u"list shown"_s);
        return false;
    }

private:
    QWidget &m_list;
};

// The company's daily backup may take long: the list is gone before it starts, so that its
// progress is not hidden under the list; a company that does not open brings the list back.
TEST_P(CompanyForms, TheListIsGoneBeforeTheDailyBackupAndComesBackWhenTheCompanyStaysShut)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    // Its backup of the day is due again.
    company().execute(u"DELETE FROM LastBackupDate"_s);
    // Listed, but its database was never made.
    system().execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                     { u"BD"_s, u"Broken Dealers"_s, QDate(2024, 7, 16), QDate(2025, 7, 16) });
    window->setLoggedIn(true);
    QStringList failed;
    QStringList opened;
    dialogs.expect(u"FrmCompanyList"_s, [&](QDialog &dialog) {
        OpeningEvents seen(dialog);
        QTreeWidget *rows = control<QTreeWidget>(dialog, "ListView1");
        ASSERT_EQ(rows->topLevelItemCount(), 2);
        rows->setCurrentItem(rows->topLevelItem(1));
        ASSERT_EQ(rows->currentItem()->text(1), u"BD"_s);
        messages.anyError();
        click(dialog, "Cmdok");
        failed = seen.events;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);

        seen.events.clear();
        rows->setCurrentItem(rows->topLevelItem(0));
        click(dialog, "Cmdok");
        opened = seen.events;
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    });
    window->menuAction(u"MnuFileMaster"_s, 0)->trigger();
    EXPECT_EQ(failed, QStringList({ u"list hidden"_s, u"list shown"_s }));
    EXPECT_EQ(opened, QStringList({ u"list hidden"_s, u"progress"_s, u"progress closed"_s }));
    EXPECT_TRUE(lastDailyBackup().taken);
    EXPECT_EQ(window->statusPanel(1), u"      Annapurna Traders      "_s);
}

// In its own modal loop, as File > Open runs it: a company that stays shut brings the list
// back in the same loop, and the next choice closes it as accepted.
TEST_P(CompanyForms, TheModalListComesBackUntilACompanyOpens)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    system().execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                     { u"BD"_s, u"Broken Dealers"_s, QDate(2024, 7, 16), QDate(2025, 7, 16) });
    FrmCompanyList list(window.get());
    QTreeWidget *rows = control<QTreeWidget>(list, "ListView1");
    ASSERT_EQ(rows->topLevelItemCount(), 2);
    bool backAfterFailure = false;
    messages.anyError();
    QTimer::singleShot(0, &list, [&] {
        rows->setCurrentItem(rows->topLevelItem(1));
        click(list, "Cmdok");
        QTimer::singleShot(50, &list, [&] {
            backAfterFailure = list.isVisible();
            rows->setCurrentItem(rows->topLevelItem(0));
            click(list, "Cmdok");
        });
    });
    // Never left waiting should the list not close.
    QTimer::singleShot(20000, &list, [&] { list.done(-1); });
    EXPECT_EQ(list.exec(), QDialog::Accepted);
    EXPECT_TRUE(backAfterFailure);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(company().databaseName(), u"AB001"_s);
}

TEST_P(CompanyForms, AUserWithoutCompaniesGetsAnEmptyList)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    session().CurrentUser = u"Hari"_s;
    FrmCompanyList list(window.get());
    ASSERT_TRUE(test::showActive(list));
    EXPECT_EQ(control<QTreeWidget>(list, "ListView1")->topLevelItemCount(), 0);
    click(list, "Cmdok");
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(window->statusPanel(2), QString());
}

TEST_P(CompanyForms, APeriodOutsideTheDateTableIsReportedAndTheCompanyOpens)
{
    system().execute(
        u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
        { u"FT"_s, u"Future Traders"_s, QDate(2044, 1, 1), QDate(2044, 12, 31) });
    {
        db::Connection &own = database(u"FT001"_s);
        upgradeCompanyDatabase(own);
        own.execute(u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
                    { u"FT"_s, u"Future Traders"_s, QDate(2044, 1, 1), QDate(2044, 12, 31) });
        own.execute(
            u"INSERT INTO SystemControl (DateFormat, CurrFormat, QtyFormat, Audit, PopUp, LedgerStName, "
            u"ProductStName, RptGridline, TenderAmt, CarryLastDate, SBCrAmtWarn, SBCrDarWarn, PBCrAmtWarn, "
            u"PBCrDarWarn, StockWarn) VALUES ('M', '0.00', '0.000', '0', '1', '0', '0', '0', '0', '0', "
            u"'N', 'N', 'N', 'N', 'N')"_s);
    }
    FrmCompanyList list(window.get());
    ASSERT_TRUE(test::showActive(list));
    QTreeWidget *rows = control<QTreeWidget>(list, "ListView1");
    // No support address is set in the shipped settings: none is named.
    messages.information(u"Invalid system file please contact support team for updated files "_s
                         u"(no support address is set for this installation)."_s);
    // A double click opens as OK does.
    QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {},
                       rows->visualItemRect(rows->topLevelItem(0)).center());
    EXPECT_EQ(company().databaseName(), u"FT001"_s);
    EXPECT_EQ(window->statusPanel(2), u"  To  "_s);
    // The company's settings reach the forms: its automatic lists are on.
    EXPECT_TRUE(FormConventions::autoPopup());
}

TEST_P(CompanyForms, NewCompaniesOneAfterAnother)
{
    auto form = newCompanyForm();
    EXPECT_EQ(form->windowTitle(), u"Company Master"_s);
    EXPECT_EQ(control<QLineEdit>(*form, "txtIRDPasword")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(control<QCheckBox>(*form, "ChkDefault")->isChecked());
    const QString folder = control<QLineEdit>(*form, "TxtDataFolder")->text();
    EXPECT_EQ(folder, engine() == db::Engine::SQLite ? location().folder : QString());
    EXPECT_EQ(control<QLineEdit>(*form, "TxtDataFolder")->isEnabled(), engine() == db::Engine::SQLite);

    const QString logo = writePicture(u"logo.png"_s);
    for (const auto &[box, text] : { std::pair { "TxtIntial", u"AB"_s },
                                     { "TxtDesc", u"Annapurna Traders"_s },
                                     { "TxtCity", u"Pokhara"_s },
                                     { "TxtAddress", u"Lakeside"_s },
                                     { "TxtPhone", u"061-460000"_s },
                                     { "Txtmobile", u"9800000000"_s },
                                     { "txtPanNo", u"301234567"_s },
                                     { "TxtEmail", u"info@annapurna.np"_s },
                                     { "txtFisicalYear", u"2081/82"_s },
                                     { "txtIRDUserName", u"annapurna"_s },
                                     { "txtIRDPasword", u"s3cret"_s },
                                     { "txtLogoPath", logo } })
        fill(*form, box, text);
    control<QCheckBox>(*form, "ChkDefault")->setChecked(false);
    click(*form, "Cmdok");

    EXPECT_EQ(listed(), QStringList { u"Annapurna Traders"_s });
    EXPECT_EQ(company().databaseName(), u"AB001"_s);
    const db::Rows row = company().select(
        u"SELECT City, Mobile, Email, IRDUserName, IRDPassword, FisicalYear, Logo FROM CompanyMaster"_s);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].text(0), u"Pokhara"_s);
    EXPECT_EQ(row[0].text(1), u"9800000000"_s);
    EXPECT_EQ(row[0].text(2), u"info@annapurna.np"_s);
    EXPECT_EQ(row[0].text(3), u"annapurna"_s);
    EXPECT_EQ(row[0].text(4), u"s3cret"_s);
    EXPECT_EQ(row[0].text(5), u"2081/82"_s);
    QFile picture(logo);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(row[0].bytes(6), picture.readAll());
    EXPECT_EQ(count(company(), u"GeneralLedger"_s), 0);

    // The form clears for the next company and keeps its dates.
    for (const char *box :
         { "TxtIntial", "TxtDesc", "TxtCity", "txtIRDPasword", "txtLogoPath", "txtFisicalYear" })
        EXPECT_EQ(control<QLineEdit>(*form, box)->text(), QString()) << box;
    EXPECT_EQ(control<QLineEdit>(*form, "TxtDateFrom")->text(), u"16/07/2024"_s);
    EXPECT_TRUE(control<QCheckBox>(*form, "ChkDefault")->isChecked());
    EXPECT_TRUE(control<QLineEdit>(*form, "TxtIntial")->hasFocus());
    EXPECT_TRUE(form->isVisible());

    fill(*form, "TxtIntial", u"CD"_s);
    fill(*form, "TxtDesc", u"Chandra Stores"_s);
    click(*form, "Cmdok");
    EXPECT_EQ(listed(), (QStringList { u"Annapurna Traders"_s, u"Chandra Stores"_s }));
    EXPECT_GT(count(company(), u"GeneralLedger"_s), 0);
}

TEST_P(CompanyForms, FieldsAreCheckedWhenLeft)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    auto form = newCompanyForm();
    const struct
    {
        const char *field;
        QString text;
        QString message;
        QString accepted; // what the field is left with for the next case
    } cases[] = {
        { "TxtIntial", QString(), u"Company Initial Cannot Left Blank."_s, u"CD"_s },
        { "TxtIntial", u"ab"_s, u"Company Initial Already Exists."_s, u"CD"_s },
        { "TxtDesc", QString(), u"Company Name Cannot Left Blank."_s, u"Chandra Stores"_s },
        { "TxtDesc", u"annapurna traders"_s, u"Company Name Already Exists."_s, u"Chandra Stores"_s },
        { "TxtDateFrom", u"31/02/2024"_s, u"Invalid Start Date, Please Enter Valide Date."_s,
          u"16/07/2024"_s },
        { "TxtDateTo", u"1"_s, u"Invalid End Date, Please Enter Valide Date."_s, u"16/07/2025"_s },
        // A Bikram Sambat year typed as an AD one, and days just outside the calendar table.
        { "TxtDateFrom", u"16/07/2082"_s, u"Start Date"_s + OutsideTable, u"16/07/2024"_s },
        { "TxtDateFrom", u"13/04/1943"_s, u"Start Date"_s + OutsideTable, u"14/04/1943"_s },
        { "TxtDateTo", u"14/04/2043"_s, u"End Date"_s + OutsideTable, u"13/04/2043"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        auto *field = control<QLineEdit>(*form, c.field);
        field->setFocus();
        field->setText(c.text);
        messages.information(c.message);
        test::press(Qt::Key_Tab);
        EXPECT_TRUE(field->hasFocus());
        messages.verify();
        field->setText(c.accepted);
    }
}

// A long company name and a mail address show whole in their boxes.
TEST_P(CompanyForms, TheNameAndTheMailAddressShowWhole)
{
    auto form = newCompanyForm();
    for (const auto &[name, text] : { std::pair { "TxtDesc", u"Himalayan Trading Concern Private Limited"_s },
                                      std::pair { "TxtEmail", u"accounts@himalayantrd.com"_s } }) {
        SCOPED_TRACE(name);
        auto *box = control<QLineEdit>(*form, name);
        box->setText(text);
        EXPECT_EQ(box->text(), text);
        EXPECT_GT(box->contentsRect().width() - 8, box->fontMetrics().horizontalAdvance(text));
    }
}

// Cancel leaves the company form whatever the field the user is in holds, also after a
// save has emptied the form: no check holds it back, only the question about the dates typed.
TEST_P(CompanyForms, CancelIsNeverHeldBack)
{
    for (const char *how : { "click", "Esc" }) {
        SCOPED_TRACE(how);
        auto form = newCompanyForm();
        control<QLineEdit>(*form, "TxtIntial")->setFocus();
        QApplication::processEvents();
        test::MessageScript noMessages;
        noMessages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
        if (how == std::string_view("click"))
            click(*form, "CmdCancel");
        else
            test::press(Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
}

TEST_P(CompanyForms, OkChecksInTheirOrder)
{
    auto form = newCompanyForm();
    const auto ready = [&] {
        fill(*form, "TxtIntial", u"AB"_s);
        fill(*form, "TxtDesc", u"Annapurna Traders"_s);
        fill(*form, "TxtDateFrom", u"01/01/2025"_s);
        fill(*form, "TxtDateTo", u"30/01/2025"_s);
        fill(*form, "txtPanNo", QString());
        control<QLineEdit>(*form, "txtFisicalYear")->setFocus();
    };
    const struct
    {
        const char *what;
        std::function<void()> spoil;
        QString message;
        const char *focus;
    } cases[] = {
        { "28 days", [&] { fill(*form, "TxtDateTo", u"29/01/2025"_s); },
          u"Company Start Date and End Date must be between 30 Days."_s, "TxtDateTo" },
        { "end before start", [&] { fill(*form, "TxtDateTo", u"31/12/2024"_s); },
          u"Company Start Date and End Date must be between 30 Days."_s, "TxtDateTo" },
        { "edition that needs the number", [] { session().EditionCode = u"ZENK-IRD"_s; },
          u"Vat/Pan Number Cannot Left Blank."_s, "txtPanNo" },
        { "digit first", [&] { fill(*form, "TxtIntial", u"1AB"_s); },
          u"First Letter of Initial cannot be number"_s, "TxtIntial" },
        { "not a letter or digit", [&] { fill(*form, "TxtIntial", u"A-B"_s); },
          u"Company Initial can have only Letters and Numbers."_s, "TxtIntial" },
        { "a day the calendar table lacks", [&] { fill(*form, "TxtDateTo", u"16/07/2082"_s); },
          u"End Date"_s + OutsideTable, "TxtDateTo" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        session().EditionCode = u"ZENK"_s;
        ready();
        c.spoil();
        messages.information(c.message);
        click(*form, "Cmdok");
        messages.verify();
        EXPECT_TRUE(control<QWidget>(*form, c.focus)->hasFocus());
        EXPECT_TRUE(listed().isEmpty());
    }
    // 1 January to 30 January is a period, and the number may stay empty in this edition.
    session().EditionCode = u"ZENK"_s;
    ready();
    click(*form, "Cmdok");
    EXPECT_EQ(listed(), QStringList { u"Annapurna Traders"_s });
}

TEST_P(CompanyForms, EditShowsAndSavesTheOpenCompany)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    const QString logo = writePicture(u"logo.png"_s);
    QFile picture(logo);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    SaveCompanyLogo(company(), picture.readAll());
    session().CompanyName = u"Annapurna Traders"_s;

    FrmCompanyInfo form;
    form.OpenFor = u"EDIT"_s;
    ASSERT_TRUE(test::showActive(form));
    EXPECT_EQ(form.mode(), u"EDIT"_s);
    EXPECT_EQ(control<QLineEdit>(form, "TxtIntial")->text(), u"AB"_s);
    EXPECT_EQ(control<QLineEdit>(form, "TxtCity")->text(), u"Kathmandu"_s);
    EXPECT_EQ(control<QLineEdit>(form, "TxtDateFrom")->text(), u"16/07/2024"_s);
    // The tax authority's password stays with the company: the box is empty.
    EXPECT_TRUE(control<QLineEdit>(form, "txtIRDPasword")->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(form, "txtFisicalYear")->text(), u"2081/82"_s);
    // A loaded value shows its beginning, however long it is for its box.
    for (const char *box : { "TxtDesc", "TxtCity", "txtFisicalYear" })
        EXPECT_EQ(control<QLineEdit>(form, box)->cursorPosition(), 0) << box;
    EXPECT_FALSE(control<QLabel>(form, "Picture1")->pixmap().isNull());
    EXPECT_FALSE(control<QLineEdit>(form, "TxtDataFolder")->isEnabled());
    // The initials name the company's database and stay.
    EXPECT_TRUE(control<QLineEdit>(form, "TxtIntial")->isReadOnly());

    fill(form, "TxtCity", u"Pokhara"_s);
    fill(form, "txtBackupPath", home());
    control<QLineEdit>(form, "txtFisicalYear")->setFocus();
    click(form, "Cmdok");
    EXPECT_EQ(system().scalar(u"SELECT City FROM CompanyMaster WHERE Initial = 'AB'"_s).toString(),
              u"Pokhara"_s);
    EXPECT_EQ(company().scalar(u"SELECT City FROM CompanyMaster"_s).toString(), u"Pokhara"_s);
    EXPECT_EQ(company().scalar(u"SELECT BackupPath FROM CompanyMaster"_s).toString(), home());
    EXPECT_EQ(control<QLineEdit>(form, "TxtCity")->text(), QString());
    const auto storedPassword
        = [this] { return company().scalar(u"SELECT IRDPassword FROM CompanyMaster"_s).toString(); };
    EXPECT_EQ(storedPassword(), u"s3cret"_s) << "a blank box keeps the stored password";

    // Retyped, it replaces the stored one.
    FrmCompanyInfo again;
    again.OpenFor = u"EDIT"_s;
    session().CompanyName = u"Annapurna Traders"_s;
    ASSERT_TRUE(test::showActive(again));
    fill(again, "txtIRDPasword", u"n3w-s3cret"_s);
    click(again, "Cmdok");
    EXPECT_EQ(storedPassword(), u"n3w-s3cret"_s);
}

TEST_P(CompanyForms, PickButtonsChooseTheFolderAndTheLogo)
{
    auto form = newCompanyForm();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString logo = writePicture(u"logo.bmp"_s);
    const auto choose = test::chooseInFileDialog;
    // The buttons leave the box with the focus as any other control does.
    control<QLineEdit>(*form, "txtFisicalYear")->setFocus();
    dialogs.expect(u"DlgBackupPath"_s, choose(elsewhere.path()));
    click(*form, "DumpBackup");
    EXPECT_EQ(control<QLineEdit>(*form, "txtBackupPath")->text(), elsewhere.path());
    // Cancelled: no backup path.
    dialogs.expect(u"DlgBackupPath"_s, [](QDialog &dialog) { dialog.reject(); });
    click(*form, "DumpBackup");
    EXPECT_EQ(control<QLineEdit>(*form, "txtBackupPath")->text(), QString());

    dialogs.expect(u"DlgLogoFile"_s, choose(logo));
    click(*form, "DumpIcon");
    EXPECT_EQ(control<QLineEdit>(*form, "txtLogoPath")->text(), logo);
    EXPECT_FALSE(control<QLabel>(*form, "Picture1")->pixmap().isNull());

    if (engine() == db::Engine::SQLite) {
        dialogs.expect(u"DlgDataFolder"_s, choose(elsewhere.path()));
        click(*form, "DumpDataFolder");
        EXPECT_EQ(control<QLineEdit>(*form, "TxtDataFolder")->text(), elsewhere.path());
        fill(*form, "TxtIntial", u"GH"_s);
        fill(*form, "TxtDesc", u"Gorkha Hotels"_s);
        click(*form, "Cmdok");
        EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(u"GH001.db"_s)));
        EXPECT_EQ(listed(), QStringList { u"Gorkha Hotels"_s });
    }
}

// A named pipe that no program writes to. Should anything wait on it for a writer (an open for
// reading, which the system holds until one comes), a watcher beside the test comes as that
// writer and goes at once, which ends the wait, and tells so.
class WatchedPipe
{
public:
    explicit WatchedPipe(const QString &path)
        : m_path(path)
        , m_made(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
        , m_watcher([this] {
            const QByteArray name = QFile::encodeName(m_path);
            while (!m_done) {
                // Opened for writing without waiting only while a reader waits on it.
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_waitedOn = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        })
    { }
    ~WatchedPipe()
    {
        m_done = true;
        m_watcher.join();
    }
    WatchedPipe(const WatchedPipe &) = delete;
    WatchedPipe &operator=(const WatchedPipe &) = delete;

    const QString &path() const { return m_path; }
    bool made() const { return m_made; }
    bool waitedOn() const { return m_waitedOn; }

private:
    QString m_path;
    bool m_made;
    std::atomic<bool> m_done { false };
    std::atomic<bool> m_waitedOn { false };
    std::thread m_watcher;
};

// A logo picked or typed that is no plain file (a named pipe no program writes to, a device that
// reads without end, a folder) is refused in words that say what it is before anything opens it,
// and a file larger than a logo may be in words that give the bound: nothing waits on the pipe,
// the preview stays as it was and no company is made.
TEST_P(CompanyForms, ALogoThatIsNoPlainFileOrTooLargeIsRefusedBeforeItIsRead)
{
    auto form = newCompanyForm();
    fill(*form, "TxtIntial", u"GH"_s);
    fill(*form, "TxtDesc", u"Gorkha Hotels"_s);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const WatchedPipe pipe(folder.filePath(u"logo.png"_s));
    ASSERT_TRUE(pipe.made());
    const QString large = folder.filePath(u"large.png"_s);
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(FrmCompanyInfo::MostLogoBytes + 1));
    }
    const struct
    {
        const char *what;
        QString path;
        QString refusal;
        bool picked; // also with "..."
    } cases[] = {
        { "a named pipe", pipe.path(), pipe.path() + u" is a named pipe, not a picture."_s, true },
        { "a device", u"/dev/zero"_s, u"/dev/zero is a device, not a picture."_s, false },
        { "a folder", folder.path(), folder.path() + u" is a folder, not a picture."_s, false },
        { "a file larger than a logo may be", large,
          u"The file %1 is larger than 5 MB: a logo may be 5 MB at most."_s.arg(large), true },
    };
    auto *logoPath = control<QLineEdit>(*form, "txtLogoPath");
    const qint64 preview = control<QLabel>(*form, "Picture1")->pixmap().cacheKey();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        logoPath->clear();
        if (c.picked) {
            dialogs.expect(u"DlgLogoFile"_s, test::chooseInFileDialog(c.path));
            // A pick that fails says so above the reason.
            messages.expect(MessageKind::Error, u"Error While Select Logo File.\n"_s + c.refusal);
            click(*form, "DumpIcon");
            dialogs.verify();
            messages.verify();
            EXPECT_EQ(logoPath->text(), QString());
            EXPECT_EQ(control<QLabel>(*form, "Picture1")->pixmap().cacheKey(), preview);
        }
        fill(*form, "txtLogoPath", c.path);
        messages.expect(MessageKind::Error, c.refusal);
        click(*form, "Cmdok");
        messages.verify();
        EXPECT_EQ(form->focusWidget(), logoPath) << "the box for another name";
        EXPECT_EQ(listed(), QStringList()) << "no company made";
    }
    EXPECT_FALSE(pipe.waitedOn()) << "the pipe was opened, and the window waited on it";
}

// A logo as large as a logo may be is taken, and the file is read once: what the pick read and
// showed is what the Ok saves, whatever the file holds by then.
TEST_P(CompanyForms, TheLogoPickedIsSavedAsItWasReadAndShown)
{
    auto form = newCompanyForm();
    fill(*form, "TxtIntial", u"GH"_s);
    fill(*form, "TxtDesc", u"Gorkha Hotels"_s);
    // A picture, and after it bytes no reader of it looks at, up to the bound.
    const QString logo = writePicture(u"logo.png"_s);
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray picked = file.readAll();
    picked.append(QByteArray(FrmCompanyInfo::MostLogoBytes - picked.size(), '\0'));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(picked), picked.size());
    file.close();

    dialogs.expect(u"DlgLogoFile"_s, test::chooseInFileDialog(logo));
    click(*form, "DumpIcon");
    EXPECT_EQ(control<QLineEdit>(*form, "txtLogoPath")->text(), logo);
    EXPECT_FALSE(control<QLabel>(*form, "Picture1")->pixmap().isNull());
    // Another picture in its place before the Ok.
    QImage other(8, 8, QImage::Format_RGB32);
    other.fill(Qt::red);
    ASSERT_TRUE(other.save(logo, "PNG"));

    click(*form, "Cmdok");
    EXPECT_EQ(listed(), QStringList { u"Gorkha Hotels"_s });
    const db::Rows row = company().select(u"SELECT Logo FROM CompanyMaster"_s);
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].bytes(0), picked);
}

// A company list that cannot be read is told, and no empty list follows it as if the user
// could open none.
TEST_P(CompanyForms, FileOpenShowsNoListThatCouldNotBeRead)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    window->setLoggedIn(true);
    session().CurrentUser = u"Ram"_s;
    system().executeDdl(u"DROP TABLE CompanyRights"_s);
    messages.anyError();
    window->menuAction(u"MnuFileMaster"_s, 0)->trigger();
    messages.verify();
    EXPECT_EQ(dialogs.opened(), 0);
}

TEST_P(CompanyForms, FileMenuShowsTheFormsAndClosesTheCompanyAfterNewAndEdit)
{
    create(u"AB"_s, u"Annapurna Traders"_s);
    window->setLoggedIn(true);
    dialogs.expect(u"FrmCompanyList"_s, [](QDialog &dialog) { click(dialog, "Cmdok"); });
    window->menuAction(u"MnuFileMaster"_s, 0)->trigger();
    EXPECT_EQ(window->statusPanel(1), u"      Annapurna Traders      "_s);

    dialogs.expect(u"FrmCompanyInfo"_s, [](QDialog &dialog) {
        EXPECT_EQ(static_cast<FrmCompanyInfo &>(dialog).mode(), u"EDIT"_s);
        EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), u"Annapurna Traders"_s);
        dialog.reject();
    });
    window->menuAction(u"MnuFileMaster"_s, 2)->trigger();
    EXPECT_EQ(window->statusPanel(1), u"  Please Select Company From File Menu  "_s);
    EXPECT_FALSE(window->menuAction(u"MnuMaster"_s)->isEnabled());

    dialogs.expect(u"FrmCompanyInfo"_s, [](QDialog &dialog) {
        EXPECT_EQ(static_cast<FrmCompanyInfo &>(dialog).mode(), u"NEW"_s);
        dialog.reject();
    });
    window->menuAction(u"MnuFileMaster"_s, 1)->trigger();
    EXPECT_EQ(dialogs.opened(), 3);

    // A user who is no administrator never reaches the form, by whatever way the entry runs.
    session().CurrentUser = u"Ram"_s;
    for (const MenuItem &item : mainMenu()) {
        if (item.name == u"MnuFileMaster"_s && item.index == 2) {
            messages.information(u"You Do Not Have Rights To Open This Form."_s);
            window->runEntry(item);
            messages.verify();
        }
    }
    EXPECT_EQ(dialogs.opened(), 3);
}

VANTREL_ON_BOTH_ENGINES(CompanyForms);

} // namespace
