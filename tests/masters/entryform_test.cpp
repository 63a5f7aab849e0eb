// The master entry form in its three kinds of key, worked through the modes as the user
// works it, on both engines.
#include "core/session/connections.h"
#include "core/kit/conventions.h"
#include "core/forms/formregistry.h"
#include "core/kit/frmpicklist.h"
#include "core/forms/mainwindow.h"
#include "core/catalogue/catalogue.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "masters/catalogue.h"
#include "masters/forms/registration.h"
#include "tests/masters/masterformtest.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using masters::Master;

namespace {

const QString DeleteQuestion = QStringLiteral("Do You Want To Delete This Record ?");

class MasterForms : public MasterFormTest
{
protected:
    // The record of `code`, every column.
    db::Rows record(const Master &master, const QString &code)
    {
        return company->select(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(master.table, master.codeColumn), { code });
    }
    qsizetype count(const Master &master)
    {
        return company->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(master.table)).toInt();
    }
};

// The masters found by description, each with a statement that makes the record of code
// "?" one in use.
const struct
{
    const char *form;
    const char *use;
} shortNameMasters[] = {
    { "FrmArea",
      "INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, AreaCode) "
      "VALUES ('L1', 'Ram Traders', 'L1', 'Customer', 'DEBTORS', ?)" },
    { "FrmAgent",
      "INSERT INTO GeneralLedger (GLCode, GLDesc, GLShortName, Catagory, GrpCode, AgentCode) "
      "VALUES ('L2', 'Sita Stores', 'L2', 'Customer', 'DEBTORS', ?)" },
    { "FrmGodown",
      "INSERT INTO StockTransaction (Source, VNo, Sno, PCode, GodownCode) VALUES ('GT', '1', 1, "
      "'P1', ?)" },
    { "FrmCostCenter",
      "INSERT INTO StockTransaction (Source, VNo, Sno, PCode, CCCode) VALUES ('MI', '1', 1, "
      "'P1', ?)" },
};

TEST_P(MasterForms, MastersKeyedByShortName)
{
    addProduct(QStringLiteral("P1"), QStringLiteral("Pen"));
    for (const auto &kind : shortNameMasters) {
        SCOPED_TRACE(kind.form);
        const Master &m = open(kind.form).master();
        const QString name = m.name;
        // An older record whose short name is not its code.
        company->execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('X1', 'Old Market', 'OM')")
                             .arg(m.table, m.codeColumn, m.descriptionColumn, m.shortNameColumn));
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" Master"));
        EXPECT_EQ(focused(), button("TrbNew"));
        EXPECT_FALSE(box("TxtDesc")->isEnabled());
        EXPECT_EQ(button("TrbFirst")->toolTip(), QStringLiteral("Move To First Record"));

        // NEW: an empty short name is made from the description.
        click("TrbNew");
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" [NEW]"));
        EXPECT_EQ(form->tag(), QStringLiteral("NEW"));
        EXPECT_EQ(focused(), box("TxtDesc"));
        enter(QStringLiteral("Main Road"));
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("M000000001"));
        EXPECT_EQ(focused(), box("TxtStName"));
        QStringList contact;
        for (const masters::TextField &field : m.fields) {
            contact << QString(field.control).left(field.maxLength);
            box(field.control.data())->setText(contact.last());
        }
        click("Cmdok");
        db::Rows rows = record(m, QStringLiteral("M000000001"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().text(QString(m.descriptionColumn)), QStringLiteral("Main Road"));
        EXPECT_EQ(rows.first().text(QString(m.shortNameColumn)), QStringLiteral("M000000001"));
        for (qsizetype i = 0; i < m.fields.size(); ++i)
            EXPECT_EQ(rows.first().text(QString(m.fields.at(i).column)), contact.at(i));
        // The mode stays for the next record.
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" [NEW]"));
        EXPECT_TRUE(boxesEmpty());
        EXPECT_EQ(focused(), box("TxtDesc"));

        // A description that exists, in any case, and a short name another record holds.
        messages.information(name + QStringLiteral(" Description Cannot be Duplicate."));
        enter(QStringLiteral("main road"));
        messages.verify();
        EXPECT_EQ(focused(), box("TxtDesc"));
        enter(QStringLiteral("Hill Side"));
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("H000000001"));
        messages.information(name + QStringLiteral(" Short Name Cannot be Duplicate."));
        enter(QStringLiteral("om"));
        messages.verify();
        EXPECT_EQ(focused(), box("TxtStName"));
        // The code of another record passes the check; the database refuses it at OK.
        enter(QStringLiteral("M000000001"));
        messages.information(name + QStringLiteral(" Already In Used."));
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Hill Side")) << "the boxes stay for mending";
        clickInto("TxtStName");
        retype(QStringLiteral("HS"));
        click("Cmdok");
        EXPECT_EQ(record(m, QStringLiteral("HS")).size(), 1);

        // Esc goes back to browsing; the toolbar browses by description.
        press(Qt::Key_Escape);
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" Master"));
        EXPECT_EQ(form->tag(), QString());
        click("TrbFirst");
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Hill Side"));
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("HS"));
        messages.information(QStringLiteral("This Is The First Record."));
        click("TrbPrevious");
        messages.verify();
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Hill Side"));
        click("TrbLast");
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("OM"));
        messages.information(QStringLiteral("This Is The Last Record."));
        click("TrbNext");
        messages.verify();
        click("TrbPrevious");
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Main Road"));
        for (qsizetype i = 0; i < m.fields.size(); ++i)
            EXPECT_EQ(box(m.fields.at(i).control.data())->text(), contact.at(i));

        // EDIT keeps the record shown; leaving the description renames it through the
        // input box. A changed short name is written into the loaded record.
        click("TrbEdit");
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" [EDIT]"));
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Main Road"));
        dialogs.expect(QStringLiteral("FrmInputBox"), renameTo(QStringLiteral("Main Street")));
        press(Qt::Key_Tab);
        dialogs.verify();
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Main Street"));
        retype(QStringLiteral("MS"));
        click("Cmdok");
        rows = record(m, QStringLiteral("M000000001"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().text(QString(m.descriptionColumn)), QStringLiteral("Main Street"));
        EXPECT_EQ(rows.first().text(QString(m.shortNameColumn)), QStringLiteral("MS"));
        EXPECT_EQ(form->tag(), QStringLiteral("EDIT"));
        EXPECT_TRUE(boxesEmpty());

        // A record removed while it was being edited is not saved anywhere; what was typed
        // stays on the form.
        dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
            QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
        });
        enter(QStringLiteral("hill side"));
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Hill Side"));
        retype(QStringLiteral("HSX"));
        company->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = 'HS'").arg(m.table, m.codeColumn));
        messages.information(
            name
            + QStringLiteral(" Hill Side was deleted after it was opened here (on another desk or in "
                             "another window): nothing was saved. Your changes are still on the screen; "
                             "open it again to see what is stored."));
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(count(m), 2);
        EXPECT_EQ(form->tag(), QStringLiteral("EDIT"));
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("HSX"));

        // DELETE: only the description is open. A record in use stays.
        messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
        press(Qt::Key_Escape);
        messages.verify();
        company->execute(QString::fromLatin1(kind.use), { QStringLiteral("M000000001") });
        click("TrbDelete");
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" [DELETE]"));
        EXPECT_FALSE(box("TxtStName")->isEnabled());
        EXPECT_EQ(focused(), box("TxtDesc"));
        enter(QStringLiteral("MAIN STREET"));
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("MS"));
        EXPECT_EQ(focused(), button("Cmdok"));
        messages.question(DeleteQuestion, Answer::No);
        click("Cmdok");
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Main Street"));
        messages.question(DeleteQuestion, Answer::Yes)
            .information(name + QStringLiteral(" Already In Used."));
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(record(m, QStringLiteral("M000000001")).size(), 1);
        clickInto("TxtDesc");
        enter(QStringLiteral("Old Market"));
        messages.question(DeleteQuestion, Answer::Yes);
        click("Cmdok");
        EXPECT_TRUE(record(m, QStringLiteral("X1")).isEmpty());
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" [DELETE]"));
        EXPECT_TRUE(boxesEmpty());

        // Esc cancels the mode, then closes the form.
        press(Qt::Key_Escape);
        EXPECT_EQ(focused(), button("TrbNew"));
        press(Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_P(MasterForms, MasterKeyedByTypedCode)
{
    for (const char *formName : { "FrmUnit" }) {
        SCOPED_TRACE(formName);
        const Master &m = open(formName).master();
        const QString name = m.name;
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" Master"));

        // NEW: the code comes first and is typed.
        click("TrbNew");
        EXPECT_EQ(focused(), box("TxtStName"));
        EXPECT_EQ(box("TxtStName")->maxLength(), 5);
        messages.information(name + QStringLiteral(" Code Cannot Left Blank."));
        press(Qt::Key_Tab);
        messages.verify();
        enter(QStringLiteral("KG"));
        EXPECT_EQ(focused(), box("TxtDesc"));
        type(QStringLiteral("Kilogram"));
        click("Cmdok");
        db::Rows rows = record(m, QStringLiteral("KG"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().text(QString(m.shortNameColumn)), QStringLiteral("KG"));
        EXPECT_EQ(rows.first().text(QString(m.descriptionColumn)), QStringLiteral("Kilogram"));
        EXPECT_EQ(form->tag(), QStringLiteral("NEW"));
        EXPECT_TRUE(boxesEmpty());
        EXPECT_EQ(focused(), box("TxtStName"));

        messages.information(name + QStringLiteral(" Code Cannot be Duplicate."));
        enter(QStringLiteral("kg"));
        messages.verify();
        enter(QStringLiteral("PCS"));
        messages.information(name + QStringLiteral(" Description Cannot be Duplicate."));
        enter(QStringLiteral("KILOGRAM"));
        messages.verify();
        EXPECT_EQ(focused(), box("TxtDesc"));
        retype(QStringLiteral("Pieces"));
        click("Cmdok");
        EXPECT_EQ(count(m), 2);

        // Browsing by description.
        press(Qt::Key_Escape);
        click("TrbLast");
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("PCS"));
        messages.information(QStringLiteral("This Is The Last Record."));
        click("TrbNext");
        messages.information(QStringLiteral("This Is The First Record."));
        click("TrbFirst");
        click("TrbPrevious");
        messages.verify();
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Kilogram"));

        // EDIT finds the record by its code and never renames through the input box.
        click("TrbEdit");
        EXPECT_EQ(focused(), box("TxtStName"));
        messages.information(name + QStringLiteral(" Does Not Exists."));
        enter(QStringLiteral("XX"));
        messages.verify();
        enter(QStringLiteral("kg"));
        EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("KG"));
        EXPECT_EQ(focused(), box("TxtDesc"));
        retype(QStringLiteral("Kilograms"));
        click("Cmdok");
        EXPECT_EQ(record(m, QStringLiteral("KG")).first().text(QString(m.descriptionColumn)),
                  QStringLiteral("Kilograms"));
        EXPECT_EQ(form->tag(), QStringLiteral("EDIT"));

        // DELETE: only the code is open; a unit a product uses stays.
        addProduct(QStringLiteral("P1"), QStringLiteral("Pen"));
        company->execute(QStringLiteral("UPDATE Product SET UnitCode = 'KG'"));
        press(Qt::Key_Escape);
        click("TrbDelete");
        EXPECT_FALSE(box("TxtDesc")->isEnabled());
        EXPECT_EQ(focused(), box("TxtStName"));
        enter(QStringLiteral("KG"));
        messages.question(DeleteQuestion, Answer::Yes)
            .information(name + QStringLiteral(" Already In Used."));
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(record(m, QStringLiteral("KG")).size(), 1);
        clickInto("TxtStName");
        enter(QStringLiteral("PCS"));
        messages.question(DeleteQuestion, Answer::Yes);
        click("Cmdok");
        EXPECT_EQ(count(m), 1);
        EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" [DELETE]"));
    }
}

TEST_P(MasterForms, MasterKeyedByItsText)
{
    for (const char *formName : { "FrmNarrationMaster" }) {
        SCOPED_TRACE(formName);
        const Master &m = open(formName).master();
        const QString name = m.name;
        EXPECT_EQ(box("TxtStName"), nullptr);

        // An empty table.
        messages.information(QStringLiteral("Record not Found."));
        click("TrbFirst");
        messages.information(QStringLiteral("Record Not Found."));
        click("TrbNext");
        messages.verify();
        EXPECT_TRUE(boxesEmpty());

        click("TrbNew");
        enter(QStringLiteral("Paid in cash"));
        EXPECT_EQ(focused(), button("Cmdok"));
        click("Cmdok");
        messages.information(name + QStringLiteral(" Description Cannot be Duplicate."));
        enter(QStringLiteral("PAID IN CASH"));
        messages.verify();
        retype(QStringLiteral("Paid by cheque"));
        click("Cmdok");
        EXPECT_EQ(count(m), 2);
        EXPECT_EQ(form->tag(), QStringLiteral("NEW"));

        press(Qt::Key_Escape);
        click("TrbFirst");
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Paid by cheque"));
        messages.information(QStringLiteral("This Is The First Record."));
        click("TrbPrevious");
        click("TrbLast");
        messages.information(QStringLiteral("This Is The Last Record."));
        click("TrbNext");
        messages.verify();
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Paid in cash"));

        // EDIT renames the loaded narration; the input box refuses another's text.
        click("TrbEdit");
        messages.information(QStringLiteral("Duplicate Description Not Allowed."));
        const int formsLimit = box("TxtDesc")->maxLength();
        dialogs.expect(QStringLiteral("FrmInputBox"), [formsLimit](QDialog &dialog) {
            EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), QStringLiteral("Paid in cash"));
            // The rename holds what the form's box holds, not the column's 1024.
            EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->maxLength(), formsLimit);
            renameTo(QStringLiteral("Paid by cheque"))(dialog);
            renameTo(QStringLiteral("Paid in cash only"))(dialog);
        });
        press(Qt::Key_Tab);
        dialogs.verify();
        messages.verify();
        click("Cmdok");
        EXPECT_TRUE(record(m, QStringLiteral("Paid in cash")).isEmpty());
        EXPECT_EQ(record(m, QStringLiteral("Paid in cash only")).size(), 1);
        EXPECT_EQ(count(m), 2);

        // DELETE by the text shown; one removed meanwhile is reported.
        press(Qt::Key_Escape);
        click("TrbDelete");
        enter(QStringLiteral("paid by cheque"));
        messages.question(DeleteQuestion, Answer::Yes);
        click("Cmdok");
        EXPECT_EQ(count(m), 1);
        clickInto("TxtDesc");
        enter(QStringLiteral("Paid in cash only"));
        company->execute(QStringLiteral("DELETE FROM NarrationMaster"));
        messages.question(DeleteQuestion, Answer::Yes)
            .information(
                name
                + QStringLiteral(" Paid in cash only was deleted after it was opened here (on another "
                                 "desk or in another window): nothing was deleted. Open it again to see "
                                 "what is stored."));
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Paid in cash only"));
    }
}

TEST_P(MasterForms, AUserTypesAWholeArea)
{
    open("FrmArea");
    // Enter presses the focused New, moves from box to box, and presses OK.
    press(Qt::Key_Return);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Area [NEW]"));
    type(QStringLiteral("Ram's Chowk"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box("TxtStName"));
    QCoreApplication::processEvents();
    type(QStringLiteral("RC"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), button("Cmdok"));
    press(Qt::Key_Return);

    const db::Rows rows
        = company->select(QStringLiteral("SELECT AreaCode, AreaDesc, AreaShortName FROM Area"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().text(0), QStringLiteral("RC"));
    EXPECT_EQ(rows.first().text(1), QStringLiteral("Rams Chowk")) << "the apostrophe key is dropped";
    EXPECT_EQ(rows.first().text(2), QStringLiteral("RC"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Area [NEW]"));
    EXPECT_EQ(focused(), box("TxtDesc"));
}

TEST_P(MasterForms, TheDescriptionListCopiesOnlyOutsideNew)
{
    for (const char *godown : { "Main Store", "Side Store" })
        company->execute(
            QStringLiteral("INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) "
                           "VALUES (?, ?, ?)"),
            { QLatin1String(godown).left(2), QLatin1String(godown), QLatin1String(godown).left(2) });
    open("FrmGodown");
    const auto pickCurrent = [](const QString &search) {
        return [search](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            EXPECT_EQ(list.windowTitle(), QStringLiteral("Godown List"));
            EXPECT_EQ(list.searchText(), search);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        };
    };

    // In NEW the list only shows what exists.
    click("TrbNew");
    dialogs.expect(QStringLiteral("FrmPickList"), pickCurrent({}));
    press(Qt::Key_F1);
    dialogs.verify();
    EXPECT_TRUE(box("TxtDesc")->text().isEmpty());
    EXPECT_EQ(focused(), box("TxtDesc"));

    // In EDIT, with the automatic lists on, a typed letter opens the list searching for
    // it; the pick replaces the box's text and the letter itself is dropped. The pick names
    // the record to show: it is shown at once, and the box is left as Enter leaves it, which
    // in EDIT offers the rename (kept here).
    FormConventions::setAutoPopupSource([] { return true; });
    press(Qt::Key_Escape);
    click("TrbEdit");
    dialogs.expect(QStringLiteral("FrmPickList"), pickCurrent(QStringLiteral("S")));
    dialogs.expect(QStringLiteral("FrmInputBox"), [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    type(QStringLiteral("S"));
    FormConventions::setAutoPopupSource({});
    dialogs.verify();
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Side Store"));
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("Si"));
    EXPECT_EQ(focused(), box("TxtStName"));
}

// The forms open on the program's company connection, inside the main window's area, with
// Admin logged in on a system database of the test's server.
struct ProgramCompany
{
    ProgramCompany(db::Server &server, std::unique_ptr<db::Connection> company)
    {
        if (!server.exists(QStringLiteral("ZENK")))
            server.create(QStringLiteral("ZENK"));
        auto system = server.open(QStringLiteral("ZENK"));
        createSystemTables(*system);
        Connections::instance().setSystem(std::move(system));
        Connections::instance().setCompany(std::move(company));
        session().CurrentUser = QStringLiteral("Admin");
        registerMasterForms();
    }
    ~ProgramCompany()
    {
        FormRegistry::instance().setMdiArea(nullptr);
        Connections::instance().reset();
    }
};

// Every master the catalogue gives an entry form is kept by it and registered by name.
TEST(MasterCatalogue, EveryMasterFormIsRegistered)
{
    registerMasterForms();
    qsizetype kept = 0;
    for (const MasterKind &kind : masterKinds()) {
        if (kind.form.isEmpty())
            continue;
        SCOPED_TRACE(QString(kind.form).toStdString());
        ++kept;
        const Master *master = masters::findMaster(QString(kind.form));
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(master->table, kind.table);
        EXPECT_EQ(master->name, kind.title());
        EXPECT_TRUE(FormRegistry::instance().contains(QString(kind.form)));
    }
    EXPECT_EQ(masters::catalogue().size(), kept);
}

TEST_P(MasterForms, TheMasterMenuOpensTheForms)
{
    ProgramCompany program(server(), server().open(QStringLiteral("AB001")));
    MainWindow window;
    window.ControlMenuBar(true);
    const struct
    {
        const char *entry;
        int index;
        const char *form;
        const char *caption;
    } entries[] = {
        { "MnuArea", -1, "FrmArea", "Area Master" },
        { "mnuAgent", -1, "FrmAgent", "Agent Master" },
        { "MnuGodown", -1, "FrmGodown", "Godown Master" },
        { "MnuCostCenter", -1, "FrmCostCenter", "Cost Center Master" },
        { "MnuProduct", 5, "FrmUnit", "Unit Of Measurement Master" },
        { "MnuNarrationMaster", -1, "FrmNarrationMaster", "Narration Master" },
        { "MnuAcMaster", 0, "FrmGeneralLedger", "General Ledger Master" },
        { "MnuAcMaster", 1, "FrmSubLedger", "Sub Ledger Master" },
        { "MnuAcMaster", 3, "FrmAccountGroup", "Account Group Master" },
        { "MnuAcMaster", 4, "FrmAccountSubGroup", "Account Sub Group Master" },
        { "MnuCurrency", 0, "FrmCurrency", "Currency Master" },
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.entry);
        QAction *action = window.menuAction(QLatin1String(entry.entry), entry.index);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        auto *shown
            = qobject_cast<MasterEntryForm *>(FormRegistry::instance().instanceOf(QLatin1String(entry.form)));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), QLatin1String(entry.caption));
        EXPECT_EQ(window.mdiArea()->activeSubWindow()->widget(), shown);
    }
    window.mdiArea()->closeAllSubWindows();
}

// The class set-up and the rate list are forms of their own; the class master opens only
// once a segment is set up.
TEST_P(MasterForms, TheClassAndRateEntriesOpenTheirForms)
{
    ProgramCompany program(server(), server().open(QStringLiteral("AB001")));
    // The rate list reads its calendar from the local settings file.
    Connections::instance().setLocal(server().open(QStringLiteral("AB001")));
    MainWindow window;
    window.ControlMenuBar(true);
    const auto shown = [](const char *name) { return FormRegistry::instance().instanceOf(QLatin1String(name)); };
    for (const auto &[entry, index, name, caption] :
         { std::tuple { "MnuClassSetup", 0, "FrmClassSetup", "Class Setup" },
           std::tuple { "MnuCurrency", 1, "FrmDailyForexRate", "Daily Forex Rate" } }) {
        SCOPED_TRACE(name);
        QAction *action = window.menuAction(QLatin1String(entry), index);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        ASSERT_NE(shown(name), nullptr);
        EXPECT_EQ(shown(name)->windowTitle(), QLatin1String(caption));
    }

    QAction *classes = window.menuAction(QStringLiteral("MnuClassSetup"), 1);
    ASSERT_NE(classes, nullptr);
    EXPECT_TRUE(classes->isEnabled());
    classes->trigger();
    EXPECT_EQ(shown("FrmClass"), nullptr) << "no segment is set up";
    companyConnection().execute(
        QStringLiteral("INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (1, 'Region', 3)"));
    classes->trigger();
    ASSERT_NE(shown("FrmClass"), nullptr);
    EXPECT_EQ(shown("FrmClass")->windowTitle(), QStringLiteral("Class Master"));
    window.mdiArea()->closeAllSubWindows();
}

TEST_P(MasterForms, CtrlNOpensTheFieldsMasterForNew)
{
    ProgramCompany program(server(), server().open(QStringLiteral("AB001")));
    QMdiArea area;
    FormRegistry::instance().setMdiArea(&area);
    area.show();

    // A form with a field that names units.
    QWidget calling;
    auto *unitBox = new QLineEdit(&calling);
    FormConventions::install(&calling)->setListField(
        unitBox, [](int) {}, nullptr, QStringLiteral("FrmUnit"));
    ASSERT_TRUE(showActive(calling));
    const auto ctrlN = [&] {
        calling.activateWindow();
        QApplication::setActiveWindow(&calling);
        unitBox->setFocus();
        QTest::keyClick(unitBox, Qt::Key_N, Qt::ControlModifier);
        return qobject_cast<MasterEntryForm *>(
            FormRegistry::instance().instanceOf(QStringLiteral("FrmUnit")));
    };

    MasterEntryForm *unit = ctrlN();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->tag(), QStringLiteral("NEW"));
    EXPECT_EQ(unit->windowTitle(), QStringLiteral("Unit Of Measurement [NEW]"));
    EXPECT_TRUE(unitBox->text().isEmpty());

    // Open in a record mode already: shown again, its mode kept.
    unit->findChild<QLineEdit *>(QStringLiteral("TxtStName"))->setText(QStringLiteral("KG"));
    EXPECT_EQ(ctrlN(), unit);
    EXPECT_EQ(unit->tag(), QStringLiteral("NEW"));
    EXPECT_EQ(unit->findChild<QLineEdit *>(QStringLiteral("TxtStName"))->text(), QStringLiteral("KG"));

    // Browsing: New is pressed.
    messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
    unit->findChild<QAbstractButton *>(QStringLiteral("CmdCancel"))->click();
    messages.verify();
    EXPECT_EQ(unit->tag(), QString());
    EXPECT_EQ(ctrlN(), unit);
    EXPECT_EQ(unit->tag(), QStringLiteral("NEW"));
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A user whose group lacks the units' menu entry is told so, and the form does not
    // open; granted the entry, it does.
    db::Connection &system = systemConnection();
    system.execute(QStringLiteral("INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                                  "VALUES ('Ram', 'Ram', 'Counter', ?, ?)"),
                   { QDate(2024, 1, 1), QDate(2024, 1, 1) });
    const auto grant = [&system](const char *menu, int index) {
        system.execute(QStringLiteral("INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) "
                                      "VALUES ('Counter', ?, 'x', ?)"),
                       { QString::fromLatin1(menu), index });
    };
    grant("MnuSales", 2);
    session().CurrentUser = QStringLiteral("Ram");
    messages.information(QStringLiteral("You Do Not Have Rights To Open This Form."));
    MasterEntryForm *refused = ctrlN();
    messages.verify();
    EXPECT_TRUE(refused == nullptr || !refused->isVisible());
    grant("MnuProduct", 5);
    unit = ctrlN();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->tag(), QStringLiteral("NEW"));
    area.closeAllSubWindows();
}

// Cancel cancels, whatever the box being left holds: a blank description in NEW, or one
// cleared in EDIT, is never checked on the way to Cancel. A master with child rows (the
// product) asks first about what was typed: the short name made from the description.
TEST_P(MasterForms, CancelLeavesTheModeWhateverTheDescriptionHolds)
{
    for (const char *kind : { "FrmArea", "FrmGeneralLedger", "FrmProduct" }) {
        SCOPED_TRACE(kind);
        const Master &m = open(kind).master();
        click("TrbNew");
        ASSERT_EQ(focused(), box("TxtDesc"));
        click("CmdCancel");
        EXPECT_EQ(form->tag(), QString());
        EXPECT_EQ(form->windowTitle(), m.caption());

        click("TrbNew");
        enter(QStringLiteral("Cancelled Record"));
        clickInto("TxtDesc");
        retype(QString());
        messages.question(QStringLiteral("Do You Want To Close Without Saving ?"), Answer::Yes);
        click("CmdCancel");
        messages.verify();
        EXPECT_EQ(form->tag(), QString());
        EXPECT_EQ(count(m), 0) << "nothing was saved";
    }
}

// A master's record typed and not saved is not dropped without the user's word, whichever
// way it is left (Esc, Cancel, the window's close button), in NEW and in EDIT: No keeps the
// record as typed, in its mode, to be saved with OK; Yes returns to browsing (or closes
// the window) with nothing written. A record only begun or loaded goes without a word.
TEST_P(MasterForms, ATypedRecordIsNotDroppedWithoutAWord)
{
    const QString question = QStringLiteral("Do You Want To Close Without Saving ?");
    enum class Way { Esc, Cancel, Close };
    for (const char *kind : { "FrmGeneralLedger", "FrmArea", "FrmGodown", "FrmUnit", "FrmProductGroup" }) {
        for (const Way way : { Way::Esc, Way::Cancel, Way::Close }) {
            SCOPED_TRACE(std::string(kind) + " by " + (way == Way::Esc ? "Esc" : way == Way::Cancel ? "Cancel" : "X"));
            // The catalogue's own: the form is made anew after its window is closed.
            const Master &m = *masters::findMaster(QString::fromLatin1(kind));
            open(kind);
            const qsizetype before = count(m);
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
            };
            // Only begun: no question.
            click("TrbNew");
            leave();
            messages.verify();
            if (way == Way::Close) {
                EXPECT_FALSE(form->isVisible());
                open(kind);
            } else {
                EXPECT_EQ(form->tag(), QString());
            }

            click("TrbNew");
            QLineEdit *typed = m.key == masters::KeyKind::TypedCode ? box("TxtStName") : box("TxtDesc");
            const QString text = m.key == masters::KeyKind::TypedCode ? QStringLiteral("KGS") : QStringLiteral("Shrestha");
            typed->setFocus();
            type(text);
            messages.question(question, Answer::No);
            leave();
            messages.verify();
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->tag(), QStringLiteral("NEW"));
            EXPECT_EQ(typed->text(), text);

            messages.question(question, Answer::Yes);
            leave();
            messages.verify();
            if (way == Way::Close)
                EXPECT_FALSE(form->isVisible());
            else
                EXPECT_EQ(form->tag(), QString());
            EXPECT_EQ(count(m), before) << "nothing was saved";
        }
    }
}

// In EDIT, a unit looked up over one changed since it was shown: its own code again keeps the
// change without a word; another code asks, No keeping the change with its code back in the
// box, Yes showing the other unit with nothing written.
TEST_P(MasterForms, AnotherRecordLookedUpOverAChangedOneAsksFirst)
{
    for (const auto &[code, desc] : { std::pair { "KGS", "Kilogram" }, std::pair { "PCS", "Pieces" } })
        company->execute(QStringLiteral("INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES (?, ?, ?)"),
                         { QString::fromLatin1(code), QString::fromLatin1(desc), QString::fromLatin1(code) });
    open("FrmUnit");
    click("TrbEdit");
    const auto lookUp = [this](const QString &code) {
        QLineEdit *key = box("TxtStName");
        key->setFocus();
        key->selectAll();
        type(code);
        press(Qt::Key_Tab);
    };
    lookUp(QStringLiteral("KGS"));
    ASSERT_EQ(box("TxtDesc")->text(), QStringLiteral("Kilogram"));
    box("TxtDesc")->setFocus();
    box("TxtDesc")->end(false);
    type(QStringLiteral(" Z"));

    lookUp(QStringLiteral("KGS"));
    messages.verify();
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Kilogram Z")) << "the unit shown is not read again";

    const QString question = QStringLiteral("Do You Want To Close Without Saving ?");
    messages.question(question, Answer::No);
    lookUp(QStringLiteral("PCS"));
    messages.verify();
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("KGS"));
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Kilogram Z"));
    EXPECT_EQ(form->tag(), QStringLiteral("EDIT"));

    messages.question(question, Answer::Yes);
    lookUp(QStringLiteral("PCS"));
    messages.verify();
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Pieces"));
    EXPECT_EQ(company->select(QStringLiteral("SELECT UnitDesc FROM Unit WHERE UnitCode = 'KGS'")).first().text(0),
              QStringLiteral("Kilogram"));
}

// In EDIT an area renamed through the input box is typed work, though the box it was renamed in
// is the one areas are looked up by: another area looked up, or Cancel, asks first; No keeps the
// new name in the box, and OK saves it.
TEST_P(MasterForms, ARecordRenamedThroughTheInputBoxIsTypedWork)
{
    for (const auto &[code, desc, shortName] :
         { std::tuple { "A1", "Pokhara", "PKR" }, std::tuple { "A2", "Kathmandu Valley", "KTM" } })
        company->execute(QStringLiteral("INSERT INTO Area (AreaCode, AreaDesc, AreaShortName) VALUES (?, ?, ?)"),
                         { QString::fromLatin1(code), QString::fromLatin1(desc), QString::fromLatin1(shortName) });
    open("FrmArea");
    click("TrbEdit");
    box("TxtDesc")->setFocus();
    dialogs.expect(QStringLiteral("FrmInputBox"), renameTo(QStringLiteral("Pokhara City")));
    enter(QStringLiteral("Pokhara"));
    dialogs.verify();
    ASSERT_EQ(box("TxtDesc")->text(), QStringLiteral("Pokhara City"));

    const QString question = QStringLiteral("Do You Want To Close Without Saving ?");
    messages.question(question, Answer::No);
    box("TxtDesc")->setFocus();
    enter(QStringLiteral("Kathmandu Valley"));
    messages.verify();
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Pokhara City"));
    EXPECT_EQ(box("TxtStName")->text(), QStringLiteral("PKR"));

    messages.question(question, Answer::No);
    click("CmdCancel");
    messages.verify();
    EXPECT_EQ(form->tag(), QStringLiteral("EDIT"));
    EXPECT_EQ(box("TxtDesc")->text(), QStringLiteral("Pokhara City"));

    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->select(QStringLiteral("SELECT AreaDesc FROM Area WHERE AreaCode = 'A1'")).first().text(0),
              QStringLiteral("Pokhara City"));
}

// A record is saved over only as it was shown: a record the browse comes to shows what is
// stored then, not what the browse read before, and OK writes over nothing else; a record
// another desk saved after it was shown is refused at OK, with what was typed kept.
TEST_P(MasterForms, ARecordIsSavedOverOnlyAsItWasShown)
{
    for (const auto &[code, desc] : { std::pair { "MS", "Main Store" }, std::pair { "SS", "Side Store" } })
        company->execute(
            QStringLiteral("INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES (?, ?, ?)"),
            { QString::fromLatin1(code), QString::fromLatin1(desc), QString::fromLatin1(code) });
    const Master &m = open("FrmGodown").master();
    const FigureFormats formats = figureFormats(session());
    const std::unique_ptr<db::Connection> otherDesk = server().open(QStringLiteral("AB001"));
    const auto otherDeskSetsCity = [&](const char *city) {
        const masters::LoadedRecord read = masters::loadRecord(*otherDesk, m, QStringLiteral("SS"));
        masters::Entry entry = masters::shownRecord(m, read.rows.first(), formats).entry;
        entry.fields[0] = QString::fromLatin1(city);
        ASSERT_TRUE(
            masters::saveRecord(*otherDesk, m, masters::Mode::Edit, read.loaded, entry, formats).saved());
    };
    const auto stored = [&]() -> QString {
        const db::Rows rows = record(m, QStringLiteral("SS"));
        return rows.first().text(u"City") + u'/' + rows.first().text(u"TelNo");
    };

    click("TrbFirst");
    ASSERT_EQ(box("TxtDesc")->text(), QStringLiteral("Main Store"));
    otherDeskSetsCity("Pokhara");
    click("TrbNext");
    EXPECT_EQ(box("TxtCountry")->text(), QStringLiteral("Pokhara"));
    // Leaving the description in EDIT offers the rename, which is cancelled.
    const auto keepName = [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    };
    click("TrbEdit");
    dialogs.expect(QStringLiteral("FrmInputBox"), keepName);
    press(Qt::Key_Tab);
    dialogs.verify();
    clickInto("TxtPhone");
    retype(QStringLiteral("061-1"));
    click("Cmdok");
    EXPECT_EQ(stored(), QStringLiteral("Pokhara/061-1"));

    dialogs.expect(QStringLiteral("FrmInputBox"), keepName);
    enter(QStringLiteral("Side Store"));
    dialogs.verify();
    otherDeskSetsCity("Butwal");
    clickInto("TxtPhone");
    retype(QStringLiteral("061-2"));
    messages.information(
        QStringLiteral("Godown Side Store was changed after it was opened here (on another desk or in "
                       "another window): nothing was saved. Your changes are still on the screen; open "
                       "it again to see what is stored."));
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(form->tag(), QStringLiteral("EDIT"));
    EXPECT_EQ(box("TxtPhone")->text(), QStringLiteral("061-2"));
    EXPECT_EQ(box("TxtCountry")->text(), QStringLiteral("Pokhara"));
    EXPECT_EQ(stored(), QStringLiteral("Butwal/061-1"));
}

} // namespace

VANTREL_ON_BOTH_ENGINES(MasterForms);
