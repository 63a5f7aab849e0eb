#include "admin/forms/frmdocumentnumbering.h"
#include "admin/forms/frmdocumentrenumbering.h"
#include "core/numbering/numbering.h"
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
    fill("TxtCurrentNumber", u"0"_s);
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
