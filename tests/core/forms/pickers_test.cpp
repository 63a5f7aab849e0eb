// The pickers through the pick list form, the class field, the copy lists of the input box
// and the entry routines on their fields.
#include "core/session/connections.h"
#include "core/kit/entryfields.h"
#include "core/kit/frminputbox.h"
#include "core/kit/frmpicklist.h"
#include "core/kit/pickers.h"
#include "core/pick/classcodes.h"
#include "core/pick/masterpickers.h"
#include "core/pick/outstanding.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/core/pick/pickertest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

using namespace vantrel;
using namespace Qt::StringLiterals;
using vantrel::test::control;

namespace {

// The cast is unchecked, so this is for steps that expect "FrmPickList"; on a dialog of another
// class the reference would be invalid.
FrmPickList &pickList(QDialog &dialog)
{
    return static_cast<FrmPickList &>(dialog);
}

// The headings and widths of the grid's data columns, as "Heading:width".
QStringList gridLayout(FrmPickList &list)
{
    // Row 0 holds the headings, and counting starts at fixedCols() so that fixed columns stay out
    // of the result.
    const ui::GridModel &model = list.grid()->model();
    QStringList result;
    for (int col = model.fixedCols(); col < model.cols(); ++col)
        result.append(u"%1:%2"_s.arg(model.text(0, col)).arg(model.colWidth(col)));
    return result;
}

// GoogleTest builds a new fixture object for every test, so expected dialogs and messages don't
// carry over from one test to the next. A step is queued before the call that opens its dialog,
// because that call returns only after the dialog has closed.
class PickerFormsTest : public test::PickerTest
{
protected:
    test::DialogScript dialogs;
    test::MessageScript messages;
};

TEST_P(PickerFormsTest, MasterPickerShowsThePickList)
{
    // The names go in out of alphabetical order, so the order of the rows found below comes from
    // the picker and not from the inserts. The short names are the first three letters, as "Kat".
    for (const char *name : { "Kathmandu", "Butwal", "Dharan" })
        insert(u"Area"_s,
               { { u"AreaCode"_s, QLatin1String(name) },
                 { u"AreaDesc"_s, QLatin1String(name) },
                 { u"AreaShortName"_s, QString(QLatin1String(name).left(3)) } });
    WindowPickerUi window;
    dialogs.expect(u"FrmPickList"_s, [](QDialog &dialog) {
        FrmPickList &list = pickList(dialog);
        EXPECT_EQ(list.windowTitle(), u"Area List"_s);
        EXPECT_EQ(gridLayout(list), (QStringList { u"Description:3900"_s, u"Short Name:1750"_s }));
        EXPECT_EQ(list.grid()->model().text(1, 0), u"Butwal"_s);
        // Row 1, Butwal, is the first under the headings; one step down reaches Dharan, which
        // Return takes.
        QTest::keyClick(list.grid(), Qt::Key_Down);
        QTest::keyClick(list.grid(), Qt::Key_Return);
    });
    EXPECT_EQ(pick::pickMaster(window, *company, pick::Master::Area, {}).first(), u"Dharan"_s);

    // Several at once: the marking column comes first.
    pick::MasterPick several;
    several.mode = pick::Multiple;
    dialogs.expect(u"FrmPickList"_s, [](QDialog &dialog) {
        FrmPickList &list = pickList(dialog);
        EXPECT_EQ(list.grid()->model().colWidth(0), 500);
        // Ctrl+A marks all three rows. The result then holds the three names in list order,
        // without the marking column, and its flag `all` is set.
        QTest::keyClick(list.grid(), Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
    });
    const pick::Picked all = pick::pickMaster(window, *company, pick::Master::Area, several);
    EXPECT_EQ(all.firsts(), (QStringList { u"Butwal"_s, u"Dharan"_s, u"Kathmandu"_s }));
    EXPECT_TRUE(all.all);

    // An empty list is never shown.
    messages.information(u"Godown Not Exists."_s);
    // With no Godown row inserted, the pick gives the message and an empty name. The count of
    // opened dialogs stays at the two from the Area picks above.
    EXPECT_EQ(pick::pickMaster(window, *company, pick::Master::Godown, {}).first(), QString());
    EXPECT_EQ(dialogs.opened(), 2);
}

// A list's search tells names apart as the books do: SQLite folds ASCII letters alone, so
// "Crème" and "CRÈME" are two areas there, each found by its own spelling; PostgreSQL folds
// every letter, so they are one name there, found by either spelling. A search the books
// would not match chooses no row.
TEST_P(PickerFormsTest, ASearchTellsNamesApartAsTheBooksDo)
{
    const bool sqlite = engine() == db::Engine::SQLite;
    QStringList names { u"Crème"_s, u"Émile"_s, u"चिया"_s };
    if (sqlite)
        names << u"CRÈME"_s;
    // as_const keeps the loop from detaching the shared list, which a range-for over a non-const
    // Qt container may do.
    for (const QString &name : std::as_const(names))
        insert(u"Area"_s, { { u"AreaCode"_s, name }, { u"AreaDesc"_s, name }, { u"AreaShortName"_s, name } });
    const struct
    {
        // Example: "crÈ" on SQLite folds c and r but leaves È as it is, so it matches "CRÈME" and
        // not "Crème". "é" finds nothing there, since "Émile" begins with the capital letter,
        // while PostgreSQL folds the two together.
        const char16_t *search;
        const char16_t *onSqlite, *onPostgres; // the area found; empty: none
    } cases[] = {
        { u"CRÈ", u"CRÈME", u"Crème" },
        { u"crÈ", u"CRÈME", u"Crème" },
        { u"cRè", u"Crème", u"Crème" },
        { u"é", u"", u"Émile" },
        { u"ÉMI", u"Émile", u"Émile" },
        { u"चि", u"चिया", u"चिया" },
    };
    WindowPickerUi window;
    for (const auto &c : cases) {
        const QString search = QString::fromUtf16(c.search);
        SCOPED_TRACE(search.toStdString());
        dialogs.expect(u"FrmPickList"_s, [&search](QDialog &dialog) {
            FrmPickList &list = pickList(dialog);
            test::typeInto(list.grid(), search);
            EXPECT_EQ(list.searchText(), search);
            QTest::keyClick(list.grid(), Qt::Key_Return);
            // Return closes the list when a row was found. When the search found none, the list is
            // still open and has to be cancelled, or pickMaster would not return.
            if (dialog.isVisible())
                QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
        });
        // A cancelled pick gives an empty name, which equals the empty string in the table,
        // because QString compares null and empty as equal.
        EXPECT_EQ(pick::pickMaster(window, *company, pick::Master::Area, {}).first(),
                  QString::fromUtf16(sqlite ? c.onSqlite : c.onPostgres));
        dialogs.verify();
    }
}

TEST_P(PickerFormsTest, AmountsStandToTheRight)
{
    ledger(u"PARTY"_s, u"Party A"_s, u"PA"_s);
    // A debit of 1250.5 with no credit leaves the voucher open on the Dr side, so it is listed
    // when "Dr" is asked for below.
    insert(u"ACTransaction"_s,
           { { u"Source"_s, u"SB"_s },
             { u"VNo"_s, u"1"_s },
             { u"Sno"_s, 1 },
             { u"VDate"_s, QDate(2024, 7, 16) },
             { u"GLCode"_s, u"PARTY"_s },
             { u"LocalDrAmt"_s, 1250.5 },
             { u"LocalCrAmt"_s, 0.0 } });
    WindowPickerUi window;
    dialogs.expect(u"FrmPickList"_s, [](QDialog &dialog) {
        FrmPickList &list = pickList(dialog);
        const ui::GridModel &model = list.grid()->model();
        EXPECT_EQ(list.windowTitle(), u"Outstanding Voucher"_s);
        EXPECT_EQ(model.text(1, 3), u"1250.50"_s);
        EXPECT_EQ(model.alignment(1, 3), ui::CellAlignment::RightCentre);
        EXPECT_EQ(model.alignment(1, 4), ui::CellAlignment::RightCentre);
        EXPECT_EQ(model.alignment(1, 1), ui::CellAlignment::LeftCentre);
        // Width 0 hides the column from the user, but its value still comes back with the pick:
        // field(5) reads "1", the Sno inserted above.
        EXPECT_EQ(model.colWidth(5), 0) << "the line number is hidden";
        QTest::keyClick(list.grid(), Qt::Key_Return);
    });
    const pick::Picked picked
        = pick::ShowOutstandingVouchers(window, *company, u"Party A"_s, u"Dr"_s, { u"CB"_s, u"1"_s, u"1"_s }, shownNames(session()), dateSettings(session()));
    EXPECT_EQ(picked.field(5), u"1"_s);
}

TEST_P(PickerFormsTest, ClassField)
{
    // The lengths set the layout of the field's text: three characters for segment 1, a bar, then
    // two for segment 2.
    insert(u"ClassSetup"_s, { { u"Segment"_s, 1 }, { u"ClassSegDesc"_s, u"Branch"_s }, { u"Lenght"_s, 3 } });
    insert(u"ClassSetup"_s, { { u"Segment"_s, 2 }, { u"ClassSegDesc"_s, u"Project"_s }, { u"Lenght"_s, 2 } });
    insert(u"Class"_s,
           { { u"ClassCode"_s, u"5"_s },
             { u"ClassDesc"_s, u"Head office"_s },
             { u"ClassShortName"_s, u"HO"_s },
             { u"Segment"_s, u"1"_s } });
    insert(u"Class"_s,
           { { u"ClassCode"_s, u"7"_s },
             { u"ClassDesc"_s, u"Bridge"_s },
             { u"ClassShortName"_s, u"K1"_s },
             { u"Segment"_s, u"2"_s } });
    QLineEdit field;
    field.setText(u"old"_s);
    // The two segments open one list after the other, and the steps are used in that order: the
    // first list is answered with Return, the second is cancelled.
    dialogs.expect(u"FrmPickList"_s,
                   [](QDialog &dialog) { QTest::keyClick(pickList(dialog).grid(), Qt::Key_Return); });
    dialogs.expect(u"FrmPickList"_s, [](QDialog &dialog) {
        QTest::mouseClick(control<QAbstractButton>(dialog, "CmdCancel"), Qt::LeftButton);
    });
    pickClassField(*company, &field);
    // "HO" is padded to its three characters, and the cancelled segment 2 stands as two blanks
    // after the bar. The old text is gone, and a blank segment passes the check that follows.
    EXPECT_EQ(field.text(), u"HO |  "_s);

    EXPECT_TRUE(validateClassField(*company, &field));
    // Both codes exist but stand in the wrong segment: K1 belongs to segment 2 and HO to segment
    // 1. Hence two messages, queued before the check that raises them.
    field.setText(u"K1 |HO"_s);
    messages.information(u"Invalid Class Selected."_s).information(u"Invalid Class Selected."_s);
    EXPECT_FALSE(validateClassField(*company, &field));
}

TEST_P(PickerFormsTest, InputBoxCopiesFromTheDocumentLists)
{
    // The connection and the copy lists outlive the fixture, so both are undone at the end of the
    // test, or later tests would find them still set.
    Connections::instance().setCompany(server().open(u"AB001"_s));
    installDocumentCopyLists();
    ledger(u"PARTY"_s, u"Party A"_s, u"PA"_s);
    for (const char *vno : { "SB-2", "SB-1" })
        insert(u"SalesInvoiceMaster"_s,
               { { u"VNo"_s, QLatin1String(vno) },
                 { u"VDate"_s, QDate(2024, 7, 16) },
                 { u"GLCode"_s, u"PARTY"_s } });
    insert(u"JournalMaster"_s, { { u"VNo"_s, u"JV-9"_s }, { u"VDate"_s, QDate(2024, 7, 16) } });

    const struct
    {
        const char *openFor, *caption;
        QString number;
    } cases[] = {
        { "SalesInvoiceCopy", "Sales Invoice List", u"SB-2"_s },
        { "JournalCopy", "Journal Voucher List", u"JV-9"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.openFor);
        FrmInputBox box(company);
        box.OpenFor = QLatin1String(c.openFor);
        dialogs.expect(u"FrmInputBox"_s, [&](QDialog &dialog) {
            // F1 opens the pick list inside this step, and keyClick returns once that list has
            // closed, so the number can be read on the next line. The list's own step must
            // therefore be queued before runModal.
            QTest::keyClick(control<QLineEdit>(dialog, "TxtDesc"), Qt::Key_F1);
            EXPECT_EQ(control<QLineEdit>(dialog, "TxtDesc")->text(), c.number);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        });
        dialogs.expect(u"FrmPickList"_s, [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QLatin1String(c.caption));
            // SB-2 was inserted first but is reached by one step down, past SB-1. The journal list
            // has a single row, so Down stays on JV-9.
            QTest::keyClick(pickList(dialog).grid(), Qt::Key_Down);
            QTest::keyClick(pickList(dialog).grid(), Qt::Key_Return);
        });
        runModal(box);
        // The box lives on the stack of the loop, so its result can still be read after it has
        // closed.
        EXPECT_EQ(box.FldDesc, c.number);
    }
    FrmInputBox::setCopyList({});
    Connections::instance().reset();
}

TEST_P(PickerFormsTest, EntryRoutinesOnTheirFields)
{
    insert(u"Unit"_s,
           { { u"UnitCode"_s, u"KG"_s }, { u"UnitDesc"_s, u"Kilogram"_s }, { u"UnitShortName"_s, u"KG"_s } });
    product(u"R1"_s, u"Basmati"_s, u"BS"_s,
            { { u"UnitCode"_s, u"KG"_s }, { u"SalesRate"_s, 120.0 }, { u"BuyRate"_s, 100.0 } });
    QLineEdit alt, unit, rate;
    alt.setText(u"BAG"_s);
    // "S" takes the sales rate, 120, and not the buying rate of 100; the rate is written with two
    // decimals.
    FillProductUnitsAndRate(*company, u"Basmati"_s, &alt, &unit, &rate, u"S"_s, false);
    EXPECT_EQ(alt.text(), u"BAG"_s) << "no alternative unit: the editor keeps its text";
    EXPECT_EQ(unit.text(), u"KG"_s);
    EXPECT_EQ(rate.text(), u"120.00"_s);
    // A line whose rate is filled passes no rate editor and keeps its rate.
    FillProductUnitsAndRate(*company, u"Basmati"_s, nullptr, &unit, nullptr, u"P"_s, false);
    // No product has this name, so the rate already in the editor stays.
    FillProductUnitsAndRate(*company, u"Nothing"_s, &alt, &unit, &rate, u"P"_s, false);
    EXPECT_EQ(rate.text(), u"120.00"_s);

    insert(
        u"Currency"_s,
        { { u"CurrCode"_s, u"USD"_s }, { u"CurrDesc"_s, u"US Dollar"_s }, { u"CurrShortName"_s, u"USD"_s } });
    ledger(u"FOREIGN"_s, u"Foreign Buyer"_s, u"FB"_s, u"Customer"_s, { { u"GlCurrCode"_s, u"USD"_s } });
    ledger(u"LOCAL"_s, u"Local Buyer"_s, u"LB"_s);
    QLineEdit currency;
    // A party without a currency of its own leaves the editor empty and open for typing.
    FillPartyCurrency(*company, &currency, u"Local Buyer"_s, false);
    EXPECT_TRUE(currency.isEnabled());
    EXPECT_EQ(currency.text(), QString());
    // Here the party is given by its short name, with the last argument true; the other calls give
    // the full name with false.
    FillPartyCurrency(*company, &currency, u"FB"_s, true);
    EXPECT_FALSE(currency.isEnabled());
    EXPECT_EQ(currency.text(), u"USD"_s);
    // The editor is still disabled from the call before. That stops the user's typing but not
    // setText, so the next call meets a text that differs from the party's USD.
    currency.setText(u"NPR"_s);
    FillPartyCurrency(*company, &currency, u"Foreign Buyer"_s, false);
    EXPECT_EQ(currency.text(), u"NPR"_s) << "a fixed currency stays";
}

} // namespace

// TEST_P bodies run only once their suite is instantiated with parameters; the search test relies
// on this to meet both branches of its engine() check.
VANTREL_ON_BOTH_ENGINES(PickerFormsTest);
