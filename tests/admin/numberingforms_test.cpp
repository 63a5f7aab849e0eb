#include "admin/forms/frmdocumentnumbering.h"
#include "admin/forms/frmdocumentrenumbering.h"
#include "core/calendar/dates.h"
#include "core/kit/conventions.h"
#include "core/numbering/numbering.h"
#include "platform/db/connection.h"
#include "tests/admin/adminformtest.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

class NumberingFormsTest : public AdminFormTest
{
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(u"DELETE FROM Documentnumbering"_s);
        addLedger(*company, u"CUST"_s, u"Bhandari Stores"_s, u"Customer"_s, u"Assets"_s);
    }
    void scheme(int code, const QString &module, const QString &desc, const QString &prefix)
    {
        company->execute(
            u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
            u"ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
            u"CurrentNum, Enabled) VALUES (?, ?, ?, ?, '', ?, '', 'A', ?, '', 9, '1', 1, 999999, 0, '0')"_s,
            { code, desc, module, QDate(2024, 7, 16), QDate(2025, 7, 16), prefix });
    }
    QString schemes()
    {
        QStringList rows;
        for (const db::Rows::Row &row :
             company->select(u"SELECT DocCode, Module, DocDesc, Prefix, CurrentNum FROM Documentnumbering "
                             u"ORDER BY DocCode"_s))
            rows << u"%1|%2|%3|%4|%5"_s.arg(row.text(0), row.text(1), row.text(2), row.text(3), row.text(4));
        return rows.join(u'\n');
    }
    // The Journal Voucher scheme a company made with default data is given, as shipped.
    void shippedJournalScheme()
    {
        const QString columns
            = u"DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, ENDMiti, NumberingType, "
              u"Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, CurrentNum, Enabled"_s;
        const db::Rows shipped = localConnection().select(u"SELECT "_s + columns
                                                          + u" FROM Documentnumbering WHERE Module = 'JV'"_s);
        ASSERT_EQ(shipped.size(), 1);
        QVariantList values;
        for (int c = 0; c < shipped.columnCount(); ++c)
            values << (shipped.first().isNull(c) ? QVariant(u""_s) : shipped.first().value(c));
        company->execute(u"INSERT INTO Documentnumbering ("_s + columns + u") VALUES ("_s
                             + QStringList(values.size(), u"?"_s).join(u", "_s) + u")"_s,
                         values);
    }
    // The journal scheme's dates, Miti, current number and prefix as stored.
    QString journalScheme()
    {
        const db::Rows row
            = company->select(u"SELECT StartDate, StartMiti, ENDDate, ENDMiti, CurrentNum, Prefix "
                              u"FROM Documentnumbering WHERE Module = 'JV'"_s);
        if (row.size() != 1)
            return u"%1 rows"_s.arg(row.size());
        const db::Rows::Row &r = row.first();
        return u"%1 %2 - %3 %4, current %5, %6"_s.arg(r.date(0).toString(Qt::ISODate), r.text(1),
                                                      r.date(2).toString(Qt::ISODate), r.text(3), r.text(4),
                                                      r.text(5));
    }
    // EDIT with the journal scheme shown, looked up by its description.
    void editJournalScheme(QWidget &f)
    {
        click("TrbEdit");
        auto *module = control<QComboBox>(f, "CboModule");
        module->setCurrentIndex(module->findText(u"Journal Voucher"_s));
        fill("TxtDesc", u"Journal Voucher"_s);
        ASSERT_EQ(box("TxtPrefix")->text(), u"JV-"_s);
    }
    // The number a journal dated `day` takes at its save.
    QString journalNumber(const QDate &day)
    {
        db::Transaction unit(*company, db::Transaction::Write);
        const DocumentNumber taken = TakeDocumentNo(*company, u"JV"_s, u"Journal Voucher"_s, day, true);
        return taken.message.isEmpty() ? taken.number : taken.message;
    }
    // The Journal Voucher and Cash Bank schemes stored, the form opened in the mode of
    // `button` shows the Journal Voucher one as the user looks it up: its module chosen, F1
    // in the description and the scheme picked, Tab. Gives the module box.
    QComboBox *openOnJournalScheme(const char *button)
    {
        scheme(1, u"JV"_s, u"Journal Voucher"_s, u"JV-"_s);
        scheme(2, u"CB"_s, u"Cash Bank"_s, u"CB-"_s);
        open(std::make_unique<FrmDocumentNumbering>(companyConnection()));
        click(button);
        auto *module = control<QComboBox>(*form, "CboModule");
        module->setCurrentIndex(module->findText(u"Journal Voucher"_s));
        QLineEdit *desc = box("TxtDesc");
        desc->setFocus();
        dialogs.expect(u"FrmPickList"_s, pickRow(u"Journal Voucher"_s));
        QTest::keyClick(desc, Qt::Key_F1);
        dialogs.verify();
        EXPECT_EQ(desc->text(), u"Journal Voucher"_s);
        QTest::keyClick(desc, Qt::Key_Tab);
        EXPECT_EQ(box("TxtPrefix")->text(), u"JV-"_s);
        return module;
    }
    // Ok with another module chosen over the scheme shown: refused, naming the scheme shown,
    // and the module box shows its module again.
    void okOverAnotherModule(QComboBox *module)
    {
        messages.information(
            u"The record shown is \"Journal Voucher / Journal Voucher\", and Ok saves it under that "
            u"key only, which is shown again. To change another record, look that one up first."_s);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(module->currentText(), u"Journal Voucher"_s);
    }
    void invoice(const QString &vno)
    {
        company->execute(
            u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VTime, GLCode) VALUES (?, ?, ?, 'CUST')"_s,
            { vno, QDate(2024, 8, 1), QDateTime(QDate(2024, 8, 1), QTime(10, 0)) });
    }
};

// A scheme typed in NEW: the length must leave room for digits, the current number lie in
// the range; OK stores it under the next code and keeps NEW with the dates for the next.
TEST_P(NumberingFormsTest, ASchemeIsCheckedAndStored)
{
    auto &f = open(std::make_unique<FrmDocumentNumbering>(companyConnection()));
    EXPECT_EQ(f.windowTitle(), u"Document Numbering Master"_s);
    click("TrbNew");
    EXPECT_EQ(focusedName(), u"CboModule"_s);
    auto *module = control<QComboBox>(f, "CboModule");
    module->setCurrentIndex(module->findText(u"Sales Invoice"_s));
    fill("TxtDesc", u"Bills 2081"_s);
    EXPECT_EQ(box("TxtDateFrom")->text(), u"16/07/2024"_s);
    fill("TxtPrefix", u"SB-"_s);
    messages.information(
        u"Document Numbering Length Cannot be Less Than Equal to Total Prefix and Suffix Length."_s);
    fill("TxtLenght", u"3"_s);
    messages.verify();
    EXPECT_EQ(focusedName(), u"TxtLenght"_s);
    fill("TxtLenght", u"8"_s);
    fill("txtStartNumber", u"1"_s);
    fill("TxtEndNumber", u"99999"_s);
    messages.information(u"Document Numbering Current Number Must be Between Start Number and End Number."_s);
    fill("TxtCurrentNumber", u"100000"_s);
    messages.verify();
    fill("TxtCurrentNumber", u"1"_s);
    control<QCheckBox>(f, "ChkDisable")->setChecked(true);
    click("Cmdok");
    const db::Rows rows = company->select(
        u"SELECT DocCode, Module, Prefix, TotLenght, NumberingType, Enabled, StartDate FROM Documentnumbering"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().integer(0), 1);
    EXPECT_EQ(rows.first().text(1), u"SB"_s);
    EXPECT_EQ(rows.first().text(4), u"A"_s);
    EXPECT_EQ(rows.first().text(5), u"1"_s);
    EXPECT_EQ(rows.first().date(6), QDate(2024, 7, 16));
    EXPECT_EQ(f.windowTitle(), u"Document Numbering [NEW]"_s);
    EXPECT_EQ(box("TxtDateFrom")->text(), u"16/07/2024"_s);

    // The same description under the same kind is refused in NEW.
    messages.information(u"Document Numbering Description Cannot Be Duplicate."_s);
    fill("TxtDesc", u"Bills 2081"_s);
    messages.verify();
}

// The renumbering form fills the present scheme from a scheme's description, runs, and says
// how many documents it renumbered; a run that renumbers nothing says so.
TEST_P(NumberingFormsTest, RenumberingSaysHowManyDocuments)
{
    company->execute(
        u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
        u"ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
        u"CurrentNum, Enabled) VALUES (1, 'Bills', 'SB', ?, '', ?, '', 'A', 'SB-', '', 6, '1', 1, "
        u"999, 0, '0')"_s,
        { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    for (const char *vno : { "SB-002", "SB-009" })
        invoice(QString::fromLatin1(vno));
    auto &f = open(std::make_unique<FrmDocumentReNumbering>(companyConnection()));
    EXPECT_EQ(f.windowTitle(), u"Document ReNumbering"_s);
    auto *module = control<QComboBox>(f, "CboModule");
    module->setCurrentIndex(module->findText(u"Sales Invoice"_s));
    fill("TxtDesc", u"Bills"_s);
    EXPECT_EQ(box("TxtPrefix")->text(), u"SB-"_s);
    EXPECT_EQ(box("TxtLenght")->text(), u"6"_s);
    EXPECT_EQ(box("txtStartNumber")->text(), u"1"_s);
    fill("TxtNewPrifix", u"B"_s);
    fill("txtNewLength", u"3"_s);
    messages.information(u"Renumbering Successfully Complete, 2 Documents Renumbered."_s);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(company->select(u"SELECT VNo FROM SalesInvoiceMaster ORDER BY VNo"_s).size(), 2);
    EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM SalesInvoiceMaster WHERE VNo IN ('B001', 'B002')"_s), 2);
    messages.information(u"No Document Renumbered."_s);
    click("Cmdok");
    messages.verify();

    // By date, the present scheme's frame closes.
    control<QCheckBox>(f, "ChkDateWise")->setChecked(true);
    EXPECT_FALSE(box("TxtPrefix")->isEnabled());
    EXPECT_TRUE(box("TxtDateFrom")->isEnabled());
}

// In EDIT a scheme keeps its module: another module chosen over the scheme shown is not where
// Ok writes it. Ok refuses, naming the scheme shown, and shows its module again; the next Ok
// saves the scheme where it was, and each module's New then offers exactly its own schemes.
TEST_P(NumberingFormsTest, AnEditedSchemeStaysWithItsModule)
{
    QComboBox *module = openOnJournalScheme("TrbEdit");
    const QString stored = schemes();

    module->setFocus();
    module->setCurrentIndex(module->findText(u"Cash/Bank Voucher"_s));
    fill("TxtDateFrom", u"01082024"_s);
    fill("TxtCurrentNumber", u"1"_s);
    okOverAnotherModule(module);
    EXPECT_EQ(box("TxtCurrentNumber")->text(), u"1"_s) << "what was typed stays";
    EXPECT_EQ(form->windowTitle(), u"Document Numbering [EDIT]"_s);
    EXPECT_EQ(schemes(), stored) << "nothing was written";

    click("Cmdok");
    messages.verify();
    EXPECT_EQ(schemes(), u"1|JV|Journal Voucher|JV-|1\n2|CB|Cash Bank|CB-|0"_s);
    EXPECT_EQ(company->select(u"SELECT StartDate FROM Documentnumbering WHERE DocCode = 1"_s).first().date(0),
              QDate(2024, 8, 1));

    // New: each module is offered its own scheme alone, which numbers the document.
    for (const auto &[code, own, prefix] :
         { std::tuple { "JV", "Journal Voucher", "JV-" }, std::tuple { "CB", "Cash Bank", "CB-" } }) {
        SCOPED_TRACE(code);
        const QString kind = QString::fromLatin1(code);
        QStringList offered;
        for (const NumberingScheme &s : NumberingSchemes(*company, kind))
            offered << s.DocDesc;
        EXPECT_EQ(offered, QStringList { QString::fromLatin1(own) });
        const DocumentNumber number = GenerateDocumentNo(
            *company, kind, {}, [](const QList<NumberingScheme> &, const QString &) { return QString(); },
            QDate(2024, 8, 2));
        EXPECT_EQ(number.schemeName, QString::fromLatin1(own));
        EXPECT_TRUE(number.number.startsWith(QString::fromLatin1(prefix))) << qPrintable(number.number);
    }
}

// The shipped journal scheme is valid for twenty years, far beyond the active year, and has
// taken no number yet (current number 0). With only the prefix changed Ok saves it: the
// untouched dates and current number are left as stored, not held to the rules for typed
// values, and the journals of the next year are numbered by it still.
TEST_P(NumberingFormsTest, TheShippedSchemeSavesWithOnlyItsPrefixChanged)
{
    for (const bool ad : { true, false }) {
        SCOPED_TRACE(ad ? "AD dates" : "Miti");
        company->execute(u"DELETE FROM Documentnumbering"_s);
        shippedJournalScheme();
        const QString shipped = journalScheme();
        ASSERT_EQ(shipped, u"2023-04-14 01/01/2080 - 2043-04-13 30/12/2099, current 0, JV-"_s);
        session().DateMode = ad ? u"D"_s : u"M"_s;
        auto &f = open(std::make_unique<FrmDocumentNumbering>(companyConnection()));
        editJournalScheme(f);
        EXPECT_EQ(box("TxtDateFrom")->text(), ad ? u"14/04/2023"_s : u"01/01/2080"_s);
        // Passing through the untouched boxes asks nothing and moves on.
        for (const char *name : { "TxtDateFrom", "TxtDateTo", "TxtCurrentNumber" }) {
            box(name)->setFocus();
            QTest::keyClick(box(name), Qt::Key_Tab);
            EXPECT_NE(focusedName(), QString::fromLatin1(name));
        }
        fill("TxtPrefix", u"JE-"_s);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(box("TxtPrefix")->text(), QString()) << "saved, the form is cleared";
        EXPECT_EQ(journalScheme(), QString(shipped).replace(u"JV-"_s, u"JE-"_s));
        EXPECT_EQ(journalNumber(QDate(2024, 7, 16)), u"JE-000001"_s);
        EXPECT_EQ(journalNumber(QDate(2025, 7, 17)), u"JE-000001"_s) << "the next year";
        form.reset();
    }
}

// What is typed into a scheme shown in EDIT is checked as typed: a date is any day of the
// calendar (the active range does not bound it), From not after To; the current number lies
// in the range. A refusal writes nothing.
TEST_P(NumberingFormsTest, WhatIsTypedOverAShownSchemeIsChecked)
{
    const DateTableRange calendar = dateTableRange(localConnection());
    const QString outside = outsideDateTableMessage(u"Date To"_s, calendar);
    const QString range = u"Document Numbering Current Number Must be Between Start Number and End Number."_s;
    const QString miti = DateToMiti(localConnection(), QDate(2020, 1, 1));
    const struct
    {
        const char *box;
        QString typed;
        QString refusal; // empty: saved
        bool onLeaving; // the refusal is met leaving the box, and again at Ok
        QString stored;
    } cases[] = {
        { "TxtDateFrom",
          u"01012020"_s,
          {},
          false,
          u"2020-01-01 %1 - 2043-04-13 30/12/2099, current 0, JV-"_s.arg(miti) },
        { "TxtCurrentNumber",
          u"7"_s,
          {},
          false,
          u"2023-04-14 01/01/2080 - 2043-04-13 30/12/2099, current 7, JV-"_s },
        { "TxtDateFrom", u"31022024"_s, u"Invalid Date."_s, true, {} },
        { "TxtDateTo", u"01012050"_s, outside, true, {} },
        { "TxtDateTo", u"01012020"_s, u"Date From Cannot be Greater Than Date To."_s, false, {} },
        { "TxtCurrentNumber", u"1000000"_s, range, true, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(QString::fromLatin1(c.box) + u' ' + c.typed));
        company->execute(u"DELETE FROM Documentnumbering"_s);
        shippedJournalScheme();
        const QString shipped = journalScheme();
        auto &f = open(std::make_unique<FrmDocumentNumbering>(companyConnection()));
        editJournalScheme(f);
        if (c.onLeaving)
            messages.information(c.refusal);
        fill(c.box, c.typed);
        messages.verify();
        if (c.onLeaving) {
            EXPECT_EQ(focusedName(), QString::fromLatin1(c.box));
        }
        if (!c.refusal.isEmpty())
            messages.information(c.refusal);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(journalScheme(), c.stored.isEmpty() ? shipped : c.stored);
        form.reset();
    }
}
// A changed start or end number is weighed with the untouched current number as stored: a
// start above the end, or an end below the current number, cannot number and is refused at
// Ok in the box that changed, each in words of its own, nothing written; an end at the
// current number is accepted. The shipped scheme (current 0: nothing taken yet) takes a new
// start or end alone, its current number kept; a 0 typed as the current number is saved.
TEST_P(NumberingFormsTest, AChangedRangeIsCheckedAroundTheUntouchedCurrentNumber)
{
    const QString saved;
    const QString startAboveEnd = u"Document Numbering Start Number Cannot be More Than End Number."_s;
    const QString outside
        = u"Document Numbering Current Number Must be Between Start Number and End Number."_s;
    const struct
    {
        int storedCurrent;
        const char *box;
        const char *typed;
        const QString &refusal; // empty: saved
        const char *stored;
    } cases[] = {
        { 3, "txtStartNumber", "1000000", startAboveEnd, "1-999999 at 3" },
        { 3, "TxtEndNumber", "2", outside, "1-999999 at 3" },
        { 3, "TxtEndNumber", "3", saved, "1-3 at 3" },
        { 3, "TxtCurrentNumber", "0", saved, "1-999999 at 0" },
        { 0, "TxtEndNumber", "500000", saved, "1-500000 at 0" },
        { 0, "txtStartNumber", "100", saved, "100-999999 at 0" },
        { 0, "txtStartNumber", "1000000", startAboveEnd, "1-999999 at 0" },
        { 0, "TxtEndNumber", "0", startAboveEnd, "1-999999 at 0" },
        { 0, "TxtCurrentNumber", "0", saved, "1-999999 at 0" },
    };
    const auto range = [this] {
        const db::Rows::Row row
            = company
                  ->select(u"SELECT StartNumber, EndNumber, CurrentNum FROM Documentnumbering "
                           u"WHERE Module = 'JV'"_s)
                  .first();
        return u"%1-%2 at %3"_s.arg(row.text(0), row.text(1), row.text(2));
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(
            u"at %1, %2 %3"_s.arg(c.storedCurrent).arg(QLatin1String(c.box), QLatin1String(c.typed))));
        company->execute(u"DELETE FROM Documentnumbering"_s);
        shippedJournalScheme();
        company->execute(u"UPDATE Documentnumbering SET CurrentNum = ? WHERE Module = 'JV'"_s,
                         { c.storedCurrent });
        ASSERT_EQ(range(), u"1-999999 at %1"_s.arg(c.storedCurrent));
        auto &f = open(std::make_unique<FrmDocumentNumbering>(companyConnection()));
        editJournalScheme(f);
        fill(c.box, QString::fromLatin1(c.typed));
        if (!c.refusal.isEmpty())
            messages.information(c.refusal);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(range(), QLatin1String(c.stored));
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(focusedName(), QString::fromLatin1(c.box));
            EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.typed)) << "what was typed stays";
        }
        form.reset();
    }
}

// A new scheme whose start lies above its end is refused at Ok in words about the start and
// the end, not about the current number, which was never typed; the focus goes to the box
// typed that breaks the range (the end when both were typed), and nothing is written.
TEST_P(NumberingFormsTest, AStartAboveTheEndIsSaidSoInTheBoxTyped)
{
    const struct
    {
        const char *start;
        const char *end; // empty: not typed
        const char *focus;
    } cases[] = {
        { "100", "50", "TxtEndNumber" },
        { "100", "", "txtStartNumber" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(u"%1 to %2"_s.arg(QLatin1String(c.start), QLatin1String(c.end))));
        open(std::make_unique<FrmDocumentNumbering>(companyConnection()));
        click("TrbNew");
        fill("TxtDesc", u"Bills 2081"_s);
        fill("TxtLenght", u"8"_s);
        fill("txtStartNumber", QString::fromLatin1(c.start));
        if (*c.end)
            fill("TxtEndNumber", QString::fromLatin1(c.end));
        messages.information(u"Document Numbering Start Number Cannot be More Than End Number."_s);
        click("Cmdok");
        messages.verify();
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(box("txtStartNumber")->text(), QString::fromLatin1(c.start)) << "what was typed stays";
        EXPECT_EQ(schemes(), QString()) << "nothing was written";
        form.reset();
    }
}

// In EDIT and DELETE the scheme named in the description loads on the Enter that names it,
// as a number typed into a voucher does. With the automatic lists on, the first key typed
// opens the list and the rest of the name is typed into its search; F1 opens it too. The
// Enter that picks the scheme there shows it and moves on, as Enter on a typed name does.
TEST_P(NumberingFormsTest, TheSchemeNamedLoadsOnTheEnterThatPicksIt)
{
    struct AutomaticLists
    {
        AutomaticLists()
        {
            FormConventions::setAutoPopupSource([] { return true; });
        }
        ~AutomaticLists() { FormConventions::setAutoPopupSource({}); }
    } automaticLists;
    const struct
    {
        const char *button;
        bool typed; // else F1
        const char *next; // the box the focus moves on to
    } cases[] = {
        { "TrbEdit", true, "TxtUser" },
        { "TrbEdit", false, "TxtUser" },
        { "TrbDelete", true, "Cmdok" },
        { "TrbDelete", false, "Cmdok" },
    };
    shippedJournalScheme();
    scheme(2, u"JV"_s, u"Journal Adjustments"_s, u"JA-"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(u"%1, %2"_s.arg(QLatin1String(c.button), c.typed ? u"typed"_s : u"F1"_s)));
        open(std::make_unique<FrmDocumentNumbering>(companyConnection()));
        click(c.button);
        QLineEdit *desc = box("TxtDesc");
        desc->setFocus();
        // The user's Enter in the list, after the rest of the name.
        dialogs.expect(u"FrmPickList"_s, [typed = c.typed](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            QTest::keyClicks(list.grid(), typed ? u"ournal Voucher"_s : u"Journal Voucher"_s);
            QTest::keyClick(list.grid(), Qt::Key_Return);
        });
        if (c.typed)
            QTest::keyClick(desc, 'J');
        else
            QTest::keyClick(desc, Qt::Key_F1);
        dialogs.verify();
        EXPECT_EQ(desc->text(), u"Journal Voucher"_s);
        EXPECT_EQ(box("TxtPrefix")->text(), u"JV-"_s) << "the scheme is shown";
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.next));
        form.reset();
    }
}

// In DELETE a scheme is deleted under its own module only: another module chosen over the
// scheme shown refuses Ok before it asks, naming the scheme shown and showing its module
// again; the next Ok deletes that scheme alone, and the other module keeps its own.
TEST_P(NumberingFormsTest, ADeletedSchemeIsTheOneShown)
{
    QComboBox *module = openOnJournalScheme("TrbDelete");
    EXPECT_EQ(form->windowTitle(), u"Document Numbering [DELETE]"_s);
    const QString stored = schemes();

    module->setFocus();
    module->setCurrentIndex(module->findText(u"Cash/Bank Voucher"_s));
    okOverAnotherModule(module);
    EXPECT_EQ(schemes(), stored) << "nothing was deleted";

    messages.question(u"Do You Want To Delete This Record ?"_s, Answer::Yes);
    click("Cmdok");
    messages.verify();
    EXPECT_EQ(schemes(), u"2|CB|Cash Bank|CB-|0"_s);
    EXPECT_EQ(form->windowTitle(), u"Document Numbering [DELETE]"_s);
}

VANTREL_ON_BOTH_ENGINES(NumberingFormsTest);

} // namespace
