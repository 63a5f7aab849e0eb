// The VAT registers on one small company, on both engines: the taxable and tax-free parts
// from the line terms, the sort, the sides, and each variant from the menu to its window.
#include "core/forms/formregistry.h"
#include "core/session.h"
#include "reports/receivables/forms/rptvatregister.h"
#include "reports/receivables/vatregister.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace vatreports_test {

class VatRegisters : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        ledger(u"C1"_s, u"Ram's Store"_s, u"C1"_s);
        ledger(u"C2"_s, u"Sita Traders"_s, u"C2"_s);
        ledger(u"V1"_s, u"Bishal Suppliers"_s, u"V1"_s, u"Vendor"_s);
        product(u"P1"_s, u"Noodles"_s, u"P1"_s);
        // The discount comes before the VAT, the rounding after it; only the VAT is a
        // general bill-wise term.
        for (const QString &side : { u"Sales"_s, u"Purchase"_s }) {
            term(side, 1, u"Discount"_s, u"P"_s);
            term(side, 2, u"VAT"_s, u"B"_s);
            term(side, 3, u"Rounding"_s, u"P"_s);
        }

        // Lines of 1,000 and 500, a discount of 100 and VAT of 13 % on the first; the bill's
        // own VAT row (line 0) plays no part, its share on the line does.
        document(u"SalesInvoice"_s, u"SB1"_s, QDate(2024, 8, 1), u"C1"_s, u"301234567"_s);
        line(u"SalesInvoice"_s, u"SB1"_s, 1, 1000);
        line(u"SalesInvoice"_s, u"SB1"_s, 2, 500);
        termRow(u"SalesInvoice"_s, u"SB1"_s, 1, 1, u"-"_s, 100);
        termRow(u"SalesInvoice"_s, u"SB1"_s, 2, 1, u"+"_s, 117);
        termRow(u"SalesInvoice"_s, u"SB1"_s, 2, 0, u"+"_s, 117);
        // No term at all.
        document(u"SalesInvoice"_s, u"SB2"_s, QDate(2024, 8, 2), u"C2"_s);
        line(u"SalesInvoice"_s, u"SB2"_s, 1, 200);
        // A rounding after the VAT: in the total, so in the tax-free part.
        document(u"SalesInvoice"_s, u"SB0"_s, QDate(2024, 8, 3), u"C2"_s);
        line(u"SalesInvoice"_s, u"SB0"_s, 1, 100);
        termRow(u"SalesInvoice"_s, u"SB0"_s, 2, 1, u"+"_s, 13);
        termRow(u"SalesInvoice"_s, u"SB0"_s, 3, 1, u"+"_s, 0.5);
        // After the period.
        document(u"SalesInvoice"_s, u"SB9"_s, QDate(2024, 9, 1), u"C1"_s);
        line(u"SalesInvoice"_s, u"SB9"_s, 1, 999);

        document(u"SalesReturn"_s, u"SR1"_s, QDate(2024, 8, 5), u"C1"_s);
        line(u"SalesReturn"_s, u"SR1"_s, 1, 300);
        termRow(u"SalesReturn"_s, u"SR1"_s, 2, 1, u"+"_s, 39);
        document(u"PurchaseInvoice"_s, u"PB1"_s, QDate(2024, 8, 4), u"V1"_s, u"60001"_s);
        line(u"PurchaseInvoice"_s, u"PB1"_s, 1, 800);
        termRow(u"PurchaseInvoice"_s, u"PB1"_s, 1, 1, u"-"_s, 50);
        termRow(u"PurchaseInvoice"_s, u"PB1"_s, 2, 1, u"+"_s, 97.5);
    }

    void term(const QString &side, int code, const QString &desc, const QString &type)
    {
        const QString p = side == u"Sales"_s ? u"ST"_s : u"PT"_s;
        insert(side + u"BillingTerm"_s,
               { { p + u"Code"_s, code },
                 { p + u"Desc"_s, desc },
                 { u"GLCode"_s, u"C1"_s },
                 { u"Catagory"_s, u"G"_s },
                 { p + u"Type"_s, type },
                 { p + u"Rate"_s, 0 } });
    }
    void document(const QString &kind, const QString &number, const QDate &day, const QString &party,
                  const QString &vatNo = {})
    {
        insert(kind + u"Master"_s,
               { { u"VNo"_s, number },
                 { u"VDate"_s, QVariant(day) },
                 { u"VMiti"_s, QString(u"M"_s + day.toString(u"ddMM"_s)) },
                 { u"GLCode"_s, party },
                 { u"VatNo"_s, vatNo } });
    }
    void line(const QString &kind, const QString &number, int sno, double amount)
    {
        insert(kind + u"Details"_s,
               { { u"VNo"_s, number },
                 { u"SNo"_s, sno },
                 { u"PCode"_s, u"P1"_s },
                 { u"Qty"_s, 1 },
                 { u"LocalRate"_s, amount },
                 { u"LocalAmt"_s, amount },
                 { u"CurrRate"_s, amount },
                 { u"CurrAmt"_s, amount } });
    }
    void termRow(const QString &kind, const QString &number, int code, int sno, const QString &sign,
                 double amount)
    {
        const QString p = kind.startsWith(u"Sales"_s) ? u"ST"_s : u"PT"_s;
        insert(kind + u"Term"_s,
               { { u"VNo"_s, number },
                 { p + u"Code"_s, code },
                 { u"SNo"_s, sno },
                 { p + u"Sign"_s, sign },
                 { u"LocalAmt"_s, amount },
                 { u"CurrAmt"_s, amount } });
    }

    static VatRegisterParams params(const QString &openFor, const QString &vat = u"VAT"_s)
    {
        VatRegisterParams p;
        p.openFor = openFor;
        p.sortOn = u"Date"_s;
        p.vatTerm = vat;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        return p;
    }

    report::ReportResult run(const VatRegisterParams &p)
    {
        std::optional<report::ReportBuilder> builder = vatRegisterBuilder(p);
        EXPECT_TRUE(builder);
        return builder ? report::collectReport(*builder, *company) : report::ReportResult {};
    }
};

} // namespace vatreports_test

using vatreports_test::VatRegisters;

TEST_P(VatRegisters, TaxableAndTaxFreeComeFromTheLineTerms)
{
    struct Case
    {
        const char *name;
        std::function<void(VatRegisterParams &)> set;
        QStringList headings;
        QStringList rows;
    };
    const QStringList sales { u"Date"_s,          u"Voucher No"_s,       u"Particulars"_s,   u"Vat Vo"_s,
                              u"Total Sales"_s,   u"Tax Free Sales"_s,   u"Taxable Sales"_s, u"VAT"_s };
    const QList<Case> cases {
        // Lines 1,000 and 500, VAT on the first after its discount; no VAT at all; a rounding
        // after the VAT in the tax-free part. A tax-free part of 0 is left blank.
        { "by date",
          [](VatRegisterParams &) {},
          sales,
          { u"01/08/2024|SB1|Ram's Store|301234567|1400.00|500.00|900.00|117.00"_s,
            u"02/08/2024|SB2|Sita Traders||200.00|200.00|0.00|0.00"_s,
            u"03/08/2024|SB0|Sita Traders||100.50|0.50|100.00|13.00"_s,
            u"|||Total |1700.50|700.50|1000.00|130.00"_s } },
        { "by number", [](VatRegisterParams &p) { p.sortOn = u"Voucher No"_s; },
          sales,
          { u"03/08/2024|SB0|Sita Traders||100.50|0.50|100.00|13.00"_s,
            u"01/08/2024|SB1|Ram's Store|301234567|1400.00|500.00|900.00|117.00"_s,
            u"02/08/2024|SB2|Sita Traders||200.00|200.00|0.00|0.00"_s,
            u"|||Total |1700.50|700.50|1000.00|130.00"_s } },
        // Without a VAT term every term is part of the total.
        { "no VAT term", [](VatRegisterParams &p) { p.vatTerm.clear(); },
          { u"Date"_s, u"Voucher No"_s, u"Particulars"_s, u"Vat Vo"_s, u"Total Sales"_s, u"Tax Free Sales"_s,
            u"Taxable Sales"_s, QString() },
          { u"01/08/2024|SB1|Ram's Store|301234567|1517.00|1517.00|0.00|0.00"_s,
            u"02/08/2024|SB2|Sita Traders||200.00|200.00|0.00|0.00"_s,
            u"03/08/2024|SB0|Sita Traders||113.50|113.50|0.00|0.00"_s,
            u"|||Total |1830.50|1830.50|0.00|0.00"_s } },
        // The return's own terms; the purchase side's headings and terms.
        { "sales return", [](VatRegisterParams &p) { p.openFor = u"Sales Return Vat Register"_s; },
          sales,
          { u"05/08/2024|SR1|Ram's Store||300.00||300.00|39.00"_s, u"|||Total |300.00|0.00|300.00|39.00"_s } },
        { "purchase", [](VatRegisterParams &p) { p.openFor = u"Purchase Vat Register"_s; },
          { u"Date"_s, u"Voucher No"_s, u"Particulars"_s, u"Vat Vo"_s, u"Total Purchase"_s,
            u"Tax Free Purchase"_s, u"Taxable Purchase"_s, u"VAT"_s },
          { u"04/08/2024|PB1|Bishal Suppliers|60001|750.00||750.00|97.50"_s,
            u"|||Total |750.00|0.00|750.00|97.50"_s } },
        // The Miti of the rows instead of their dates.
        { "miti", [](VatRegisterParams &p) { p.dateMiti = true; p.dateTo = p.dateFrom; },
          sales,
          { u"M0108|SB1|Ram's Store|301234567|1400.00|500.00|900.00|117.00"_s,
            u"|||Total |1400.00|500.00|900.00|117.00"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VatRegisterParams p = params(u"Sales Vat Register"_s);
        c.set(p);
        const report::ReportResult result = run(p);
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, p.openFor);
        EXPECT_EQ(result.report->titles.header, u"Date From 01/08/2024 To 31/08/2024"_s);
        QStringList headings;
        for (int col = 0; col < result.report->table.columnCount(); ++col)
            headings.append(result.report->table.heading(0, col));
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }
}

TEST_P(VatRegisters, APeriodWithoutDocumentsOpensNoWindow)
{
    VatRegisterParams p = params(u"Purchase Return Vat Register"_s);
    const report::ReportResult result = run(p);
    EXPECT_FALSE(result.report);
    EXPECT_EQ(result.noRowsMessage, u"Record not Found."_s);
    // A from date after the to date finds nothing either.
    p = params(u"Sales Vat Register"_s);
    std::swap(p.dateFrom, p.dateTo);
    EXPECT_FALSE(run(p).report);
    EXPECT_FALSE(vatRegisterBuilder(params(u"Vat Register"_s)));
}

VANTREL_ON_BOTH_ENGINES(VatRegisters);

namespace vatreports_test {

class VatRegisterForm : public VatRegisters
{
protected:
    void SetUp() override
    {
        VatRegisters::SetUp();
        if (HasFatalFailure())
            return;
        Session &s = session();
        s.ReportDateFrom = QDate(2024, 8, 1);
        s.ReportDateTo = QDate(2024, 8, 31);
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptVatRegister"_s, [c](QWidget *parent) -> QWidget * {
            return new RptVatRegister(*c, *c, parent);
        });
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace vatreports_test

using vatreports_test::VatRegisterForm;

TEST_P(VatRegisterForm, EachVariantOpensChecksItsTermAndRunsIntoItsWindow)
{
    for (const VatVariant &variant : vatVariants()) {
        SCOPED_TRACE(variant.openFor.toStdString());
        const bool found = variant.openFor != u"Purchase Return Vat Register"_s;
        const QString side = variant.sales ? u"Sales"_s : u"Purchase"_s;
        dialogs.expect(u"RptVatRegister"_s, [&](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), variant.openFor);
            auto *sort = control<QComboBox>(form, "CboSortOn");
            EXPECT_EQ(sort->count(), 2);
            EXPECT_EQ(sort->currentText(), u"Date"_s);
            EXPECT_EQ(control<QCheckBox>(form, "ChkClass")->text(), u"Class "_s);
            // Only a general bill-wise term of the side is the VAT: the discount is refused
            // when the box is left, and the focus stays in it.
            auto *vat = control<QLineEdit>(form, "TxtVat");
            vat->setFocus();
            vat->setText(u"Discount"_s);
            messages.information(side + u" Billing Term Does Not Exists."_s);
            QTest::keyClick(vat, Qt::Key_Return);
            EXPECT_TRUE(vat->hasFocus());
            vat->setText(u"vat"_s);
            QTest::keyClick(vat, Qt::Key_Return);
            EXPECT_FALSE(vat->hasFocus());
            if (!found)
                messages.information(u"Record not Found."_s);
            control<QAbstractButton>(form, "Cmdok")->click();
            if (found) {
                EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.isVisible(); }, 20000));
            } else {
                auto *ok = control<QAbstractButton>(form, "Cmdok");
                EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->isEnabled(); }, 20000));
                EXPECT_TRUE(form.isVisible());
                control<QAbstractButton>(form, "CmdCancel")->click();
            }
        });
        FormRegistry::instance().show(u"RptVatRegister"_s, ShowMode::ModalNew, variant.openFor);
        FrmReportDisplay *window = test::openReportWindow();
        if (!found) {
            EXPECT_EQ(window, nullptr);
            continue;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isFilling(); }, 20000));
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), variant.openFor);
        EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date From 01/08/2024 To 31/08/2024"_s);
        EXPECT_EQ(window->table().heading(0, 7), u"vat"_s);
        window->close();
        QApplication::processEvents();
    }
}

TEST_P(VatRegisterForm, F1PicksTheTermFromTheSidesVatTerms)
{
    dialogs.expect(u"RptVatRegister"_s, [this](QDialog &form) {
        auto *vat = control<QLineEdit>(form, "TxtVat");
        vat->setFocus();
        dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
            EXPECT_EQ(list.windowTitle(), u"Purchase Billing Term List"_s);
            test::press(Qt::Key_Return);
        });
        test::press(Qt::Key_F1);
        EXPECT_EQ(vat->text(), u"VAT"_s);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptVatRegister"_s, ShowMode::ModalNew, u"Purchase Vat Register"_s);
}

VANTREL_ON_BOTH_ENGINES(VatRegisterForm);
