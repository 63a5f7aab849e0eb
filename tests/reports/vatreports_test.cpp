// The VAT registers, the monthly sales and purchase report and the sales and purchase
// analysis on one small company, on both engines: the taxable and tax-free parts from the
// line terms; the month column groups, the invoiced, returned and net groups and their
// totals; and each form's variants from the menu to the window.
#include "core/forms/formregistry.h"
#include "core/kit/frmpicklist.h"
#include "core/session/session.h"
#include "platform/ui/grid.h"
#include "reports/receivables/forms/rptsalesanalysis.h"
#include "reports/receivables/forms/rptvatregister.h"
#include "reports/receivables/salesanalysis.h"
#include "reports/receivables/vatregister.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/gridprintout.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtCore/QSet>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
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

// Two separate sets of rows feed the tests. The invoice, return and term rows make the VAT
// registers' figures, while the StockTransaction rows make those of the monthly report and the
// analysis. The register, analysis and form fixtures below all build on this SetUp, so a row
// changed here shifts expected figures in several tests at once.
class VatRegisters : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // inserts below would run on a company that was not set up.
        if (HasFatalFailure())
            return;
        // Only Ram's Store gets the agent. The cash book and Sita Traders have none, and that is
        // what gives the analysis its "No Agent" group.
        named(u"Agent"_s, u"RAM"_s, u"Ram Agent"_s);
        named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
        ledger(u"C1"_s, u"Ram's Store"_s, u"C1"_s, u"Customer"_s,
               { { u"AgentCode"_s, u"RAM"_s }, { u"AreaCode"_s, u"KTM"_s } });
        ledger(u"C2"_s, u"Sita Traders"_s, u"C2"_s);
        ledger(u"V1"_s, u"Bishal Suppliers"_s, u"V1"_s, u"Vendor"_s);
        ledger(u"CASH"_s, u"Cash In Hand"_s, u"CASH"_s, u"Cash Book"_s);
        for (const auto &[code, name] : { std::pair { u"PCS"_s, u"Pcs"_s }, std::pair { u"BOX"_s, u"Box"_s } })
            insert(u"Unit"_s, { { u"UnitCode"_s, code }, { u"UnitDesc"_s, name }, { u"UnitShortName"_s, name } });
        // Only Noodles is put in this group. Biscuit has neither a group nor an alternate unit, so
        // it appears under "No Group" with a blank Alt Unit.
        insert(u"ProductGroup"_s,
               { { u"GrpCode"_s, u"FOOD"_s }, { u"GrpDesc"_s, u"Food"_s }, { u"GrpShortName"_s, u"FOOD"_s } });
        product(u"P1"_s, u"Noodles"_s, u"P1"_s,
                { { u"UnitCode"_s, u"PCS"_s }, { u"AltUnitCode"_s, u"BOX"_s }, { u"GrpCode"_s, u"FOOD"_s } });
        product(u"P2"_s, u"Biscuit"_s, u"P2"_s, { { u"UnitCode"_s, u"PCS"_s } });
        // The discount comes before the VAT, the rounding after it; only the VAT is a
        // general bill-wise term.
        for (const QString &side : { u"Sales"_s, u"Purchase"_s }) {
            // The codes set the order in which the terms apply, and other rows refer to them:
            // termRow() takes the same 1, 2 and 3, and the form fixture's settings name code 2 as
            // the VAT.
            term(side, 1, u"Discount"_s, u"P"_s);
            term(side, 2, u"VAT"_s, u"B"_s);
            term(side, 3, u"Rounding"_s, u"P"_s);
        }

        // Lines of 1,000 and 500, a discount of 100 and VAT of 13 % on the first; the bill's
        // own VAT row (line 0) plays no part, its share on the line does.
        document(u"SalesInvoice"_s, u"SB1"_s, QDate(2024, 8, 1), u"C1"_s, u"301234567"_s);
        // The first line comes to 1,000 - 100 = 900 taxable, with VAT of 117. The second has no
        // VAT and stays tax-free at 500. The register therefore shows a total of 1,400 without the
        // VAT.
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
        // SB0 is dated after SB1 and SB2 but its number sorts before theirs, so the two sort
        // orders give different rows.
        line(u"SalesInvoice"_s, u"SB0"_s, 1, 100);
        termRow(u"SalesInvoice"_s, u"SB0"_s, 2, 1, u"+"_s, 13);
        // The total is 100 + 0.50 = 100.50 and the VAT of 13 stays out of it. The taxable part is
        // the 100 the VAT was charged on, which leaves the 0.50 as tax-free.
        termRow(u"SalesInvoice"_s, u"SB0"_s, 3, 1, u"+"_s, 0.5);
        // After the period.
        document(u"SalesInvoice"_s, u"SB9"_s, QDate(2024, 9, 1), u"C1"_s);
        // If the date limit failed, this 999 would show both as an extra row and in the totals.
        line(u"SalesInvoice"_s, u"SB9"_s, 1, 999);

        document(u"SalesReturn"_s, u"SR1"_s, QDate(2024, 8, 5), u"C1"_s);
        // The whole return of 300 carries VAT, so its tax-free cell is blank while the total row
        // still prints 0.00.
        line(u"SalesReturn"_s, u"SR1"_s, 1, 300);
        termRow(u"SalesReturn"_s, u"SR1"_s, 2, 1, u"+"_s, 39);
        document(u"PurchaseInvoice"_s, u"PB1"_s, QDate(2024, 8, 4), u"V1"_s, u"60001"_s);
        // The purchase figures are 800 - 50 = 750 taxable and 13 % of that, 97.50, as VAT.
        line(u"PurchaseInvoice"_s, u"PB1"_s, 1, 800);
        termRow(u"PurchaseInvoice"_s, u"PB1"_s, 1, 1, u"-"_s, 50);
        termRow(u"PurchaseInvoice"_s, u"PB1"_s, 2, 1, u"+"_s, 97.5);

        // The stock rows of the cycles: a sale of 10 boxes' worth in July and 4 in August,
        // a return of 3, a challan valued by an invoice (and one not yet valued), a cash
        // sale, a return without a sale; a purchase of 20 and its return of 5.
        stock(u"SB"_s, {}, QDate(2024, 7, 16), u"C1"_s, u"P1"_s, 0, 0, 1, 10, 1000);
        // This is Ram's Store's only sale in August. A report that starts on 1 August shows 4 for
        // that customer, and one that starts on 16 July shows 14.
        stock(u"SB"_s, {}, QDate(2024, 8, 25), u"C1"_s, u"P2"_s, 0, 0, 0, 4, 40);
        stock(u"SR"_s, {}, QDate(2024, 8, 10), u"C1"_s, u"P1"_s, 0, 3, 0, 0, 300);
        // The second source, SB, makes this challan count as an invoiced sale of 5. The next row
        // has no second source and is left out, so Sita Traders' August sales are 5 and 50.00, not
        // 12 and 120.00.
        stock(u"SC"_s, u"SB"_s, QDate(2024, 8, 20), u"C2"_s, u"P2"_s, 0, 0, 0, 5, 50);
        stock(u"SC"_s, {}, QDate(2024, 8, 21), u"C2"_s, u"P2"_s, 0, 0, 0, 7, 70);
        stock(u"SB"_s, {}, QDate(2024, 8, 26), u"CASH"_s, u"P2"_s, 0, 0, 0, 1, 10);
        // Sita Traders bought no Noodles, so the net for that product goes below zero, to -2 and
        // -200.00.
        stock(u"SR"_s, {}, QDate(2024, 8, 12), u"C2"_s, u"P1"_s, 0, 2, 0, 0, 200);
        stock(u"PB"_s, {}, QDate(2024, 8, 4), u"V1"_s, u"P1"_s, 2, 20, 0, 0, 1500);
        // A purchase return leaves the stock, so its 5 stands in the out quantity. Net purchases
        // are 20 - 5 = 15 and 1,500 - 375 = 1,125.
        stock(u"PR"_s, {}, QDate(2024, 8, 6), u"V1"_s, u"P1"_s, 0, 0, 0, 5, 375);
    }

    // Adds one stock movement. Sales and purchase returns go in the out quantities, purchases and
    // sales returns in the in quantities. An empty second source is stored as NULL, not as an
    // empty text. The value goes into both value columns, so a test sees the same figure whichever
    // of the two a report reads.
    void stock(const QString &source, const QString &altSource, const QDate &day, const QString &party,
               const QString &productCode, double inAlt, double in, double outAlt, double out, double value)
    {
        insert(u"StockTransaction"_s,
               { { u"Source"_s, source },
                 { u"AltSource"_s, altSource.isEmpty() ? QVariant() : QVariant(altSource) },
                 { u"VNo"_s, u"%1%2"_s.arg(source).arg(++m_stockRows) },
                 { u"VDate"_s, QVariant(day) },
                 { u"GLCode"_s, party },
                 { u"PCode"_s, productCode },
                 { u"InAltQty"_s, inAlt },
                 { u"InQty"_s, in },
                 { u"OutAltQty"_s, outAlt },
                 { u"OutQty"_s, out },
                 { u"SalesValue"_s, value },
                 { u"StockValue"_s, value } });
    }

    // Adds a billing term to the sales or the purchase side, whose tables differ in the prefix of
    // their column names. The rate is 0 because the amounts come from the term rows of each
    // document. Every term has category G, so the type alone decides whether the form accepts it
    // as the VAT: "B" is accepted and "P" is refused.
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
    // Adds the head of a document, without amounts; those come from line() and termRow(). The Miti
    // is a made-up text such as M0108 for 1 August, which can't be mistaken for the printed date,
    // so a row shows which of the two the register used.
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
    // Adds one line, a single piece of Noodles priced at the whole amount. Local and document
    // currency are the same, so no test here depends on an exchange rate.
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
    // Adds the amount of one term. Line number 0 stands for the whole bill, and any other number
    // ties the amount to that line. The amount is given as positive and the sign column tells
    // whether it is added or taken off.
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

    // What the report forms propose: August, in a fiscal year from mid-July.
    static void proposeAugust()
    {
        // The session is shared by the whole program, so these dates have to be set before a form
        // is opened. The report period lies inside the fiscal year.
        Session &s = session();
        s.ReportDateFrom = QDate(2024, 8, 1);
        s.ReportDateTo = QDate(2024, 8, 31);
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
    }

    // The header texts are fixed apart from the dates. A test that narrows dateFrom or dateTo
    // still gets the header of the whole of August.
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

    // ASSERT macros need a function that returns nothing, so a missing builder is only recorded
    // here and an empty result is returned. The caller's ASSERT_TRUE on the report then ends the
    // test before the report is read.
    report::ReportResult run(const VatRegisterParams &p)
    {
        std::optional<report::ReportBuilder> builder = vatRegisterBuilder(p);
        EXPECT_TRUE(builder);
        return builder ? report::collectReport(*builder, *company) : report::ReportResult {};
    }

private:
    // Numbers the stock vouchers, so two rows of one source don't share a number. It starts afresh
    // in each test, because the framework builds a new fixture object for each.
    int m_stockRows = 0;
};

} // namespace vatreports_test

using vatreports_test::VatRegisters;

TEST_P(VatRegisters, TaxableAndTaxFreeComeFromTheLineTerms)
{
    // One run of the register: set changes the default parameters of the sales register, and
    // headings and rows are what the table must then hold.
    struct Case
    {
        const char *name;
        std::function<void(VatRegisterParams &)> set;
        QStringList headings;
        QStringList rows;
    };
    const QStringList sales { u"Date"_s,          u"Voucher No"_s,       u"Particulars"_s,   u"Vat Vo"_s,
                              u"Total Sales"_s,   u"Tax Free Sales"_s,   u"Taxable Sales"_s, u"VAT"_s };
    // The cells of a row are date, number, party, VAT number, total, tax-free, taxable and VAT.
    // The total is the sum of the two parts and leaves the VAT out. Without a VAT term nothing is
    // taxable and the VAT amount joins the total: SB1 becomes 1,500 - 100 + 117 = 1,517 and SB0
    // becomes 100 + 13 + 0.50 = 113.50. The Miti case ends on the first day, so SB1 is its only
    // document.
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
        // Each case starts from fresh parameters, so a change made by one can't reach the next.
        // The title is compared with p.openFor because some cases replace it.
        VatRegisterParams p = params(u"Sales Vat Register"_s);
        c.set(p);
        const report::ReportResult result = run(p);
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, p.openFor);
        EXPECT_EQ(result.report->titles.header, u"Date From 01/08/2024 To 31/08/2024"_s);
        QStringList headings;
        for (int col = 0; col < result.report->table.columnCount(); ++col)
            headings.append(result.report->table.heading(0, col));
        // The table keeps its eighth column without a VAT term; only the heading becomes empty.
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }
}

// A register has to give the same figures for both ways of storing bill terms. The taxable part is
// 2,000 + 650 - 75 = 2,575, VAT of 13 % on it is 334.75, and the rounding of 0.25 is the tax-free
// part, which makes a total of 2,575.25.
TEST_P(VatRegisters, ABillTermKeptWholeCountsOverEveryLine)
{
    // The same bill twice: lines of 2,000 and 650, a discount of 75 before the VAT, VAT of
    // 334.75 and a rounding of 0.25 after it, all bill terms. The invoice spreads them over
    // its lines; the return keeps them whole under line 0, as it is saved.
    struct Case
    {
        const char *kind;
        const char *openFor;
        bool spread;
    };
    for (const Case &c : { Case { "PurchaseInvoice", "Purchase Vat Register", true },
                           Case { "PurchaseReturn", "Purchase Return Vat Register", false } }) {
        SCOPED_TRACE(c.kind);
        const QString kind = QLatin1String(c.kind);
        document(kind, u"X1"_s, QDate(2024, 8, 9), u"V1"_s, u"60001"_s);
        line(kind, u"X1"_s, 1, 2000);
        // The discount's share of the first line is 75 × 2,000 / 2,650 = 56.60, which leaves 18.40
        // for the second. Taking the rest instead of rounding twice keeps the sum of the shares
        // equal to the whole term.
        line(kind, u"X1"_s, 2, 650);
        // Each term with its share of the first line by value; the second takes the rest.
        for (const auto &[code, sign, amount, first] : { std::tuple { 1, u"-"_s, 75.0, 56.6 },
                                                         std::tuple { 2, u"+"_s, 334.75, 252.64 },
                                                         std::tuple { 3, u"+"_s, 0.25, 0.19 } }) {
            // The whole amount is stored in both cases. For the invoice the shares stand beside
            // it, so a register that added both would take off a discount of 150 instead of 75.
            termRow(kind, u"X1"_s, code, 0, sign, amount);
            if (c.spread) {
                termRow(kind, u"X1"_s, code, 1, sign, first);
                termRow(kind, u"X1"_s, code, 2, sign, amount - first);
            }
        }
        company->execute(u"UPDATE %1Term SET TrmType = 'PB' WHERE VNo = 'X1' AND SNo <> 0"_s.arg(kind));
        VatRegisterParams p = params(QLatin1String(c.openFor));
        // The single day keeps the fixture's own purchase invoice of 4 August out of the register.
        p.dateFrom = p.dateTo = QDate(2024, 8, 9);
        const report::ReportResult result = run(p);
        ASSERT_TRUE(result.report);
        EXPECT_EQ(test::rowsOf(result.report->table),
                  (QStringList { u"09/08/2024|X1|Bishal Suppliers|60001|2575.25|0.25|2575.00|334.75"_s,
                                 u"|||Total |2575.25|0.25|2575.00|334.75"_s }));
    }
}

TEST_P(VatRegisters, APeriodWithoutDocumentsOpensNoWindow)
{
    // The fixture holds no purchase return, so this register has a valid builder but no rows.
    VatRegisterParams p = params(u"Purchase Return Vat Register"_s);
    const report::ReportResult result = run(p);
    EXPECT_FALSE(result.report);
    EXPECT_EQ(result.noRowsMessage, u"Record not Found."_s);
    // A from date after the to date finds nothing either.
    p = params(u"Sales Vat Register"_s);
    std::swap(p.dateFrom, p.dateTo);
    EXPECT_FALSE(run(p).report);
    // A name that is no register gives no builder at all. It is checked directly because run()
    // would count the missing builder as a failure.
    EXPECT_FALSE(vatRegisterBuilder(params(u"Vat Register"_s)));
}

// A parameterized suite runs nothing until it is instantiated, and a derived fixture does not take
// this over from its base. Each fixture class therefore has a line of its own after its tests.
VANTREL_ON_BOTH_ENGINES(VatRegisters);

namespace vatreports_test {

// Adds what the parameter form needs to the register's data: the proposed period, the company's
// settings and the form's entry in the registry.
class VatRegisterForm : public VatRegisters
{
protected:
    void SetUp() override
    {
        VatRegisters::SetUp();
        if (HasFatalFailure())
            return;
        proposeAugust();
        // The company's VAT terms, which its settings name.
        company->execute(u"DELETE FROM SystemControl"_s);
        // The old settings are deleted first, so this row is the only one the form can read. Code
        // 2 is the VAT term on both sides.
        insert(u"SystemControl"_s, { { u"STCode"_s, 2 }, { u"PTCode"_s, 2 } });
        db::Connection *c = company;
        // The registry is shared by the whole program and outlives the test, so each SetUp
        // registers the form again with the connection of its own company. The pointer is captured
        // by value, which keeps the fixture object out of the function.
        FormRegistry::instance().add(u"RptVatRegister"_s, [c](QWidget *parent) -> QWidget * {
            return new RptVatRegister(*c, *c, parent);
        });
    }

    // The expected messages and dialogs are entered here before the step that raises them. A modal
    // dialog holds up the call that opened it, so the test can't answer it afterwards.
    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace vatreports_test

using vatreports_test::VatRegisterForm;

TEST_P(VatRegisterForm, EachVariantOpensChecksItsTermAndRunsIntoItsWindow)
{
    for (const VatVariant &variant : vatVariants()) {
        SCOPED_TRACE(variant.openFor.toStdString());
        // The fixture has no purchase return, so that variant takes the other path: a message, a
        // form that stays open and no report window.
        const bool found = variant.openFor != u"Purchase Return Vat Register"_s;
        const QString side = variant.sales ? u"Sales"_s : u"Purchase"_s;
        // This function runs while show() below is still waiting for the modal form. Its captures
        // by reference hold because show() returns before the round of the loop ends.
        dialogs.expect(u"RptVatRegister"_s, [&](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), variant.openFor);
            auto *sort = control<QComboBox>(form, "CboSortOn");
            EXPECT_EQ(sort->count(), 2);
            EXPECT_EQ(sort->currentText(), u"Date"_s);
            EXPECT_EQ(control<QCheckBox>(form, "ChkClass")->text(), u"Class "_s);
            // Enter moves from the sort to the term, whose box stands in its frame with
            // its "..." button; it proposes the company's VAT term of the side.
            auto *vat = control<QLineEdit>(form, "TxtVat");
            EXPECT_EQ(vat->text(), u"VAT"_s);
            sort->setFocus();
            QTest::keyClick(sort, Qt::Key_Return);
            EXPECT_TRUE(vat->hasFocus()) << test::focusedName().toStdString();
            // Only a general bill-wise term of the side is the VAT: the discount is refused
            // when the box is left, and the focus stays in it.
            vat->setText(u"Discount"_s);
            // The message is expected before the key press, because the check runs as the box is
            // left, within that key press.
            messages.information(side + u" Billing Term Does Not Exists."_s);
            QTest::keyClick(vat, Qt::Key_Return);
            EXPECT_TRUE(vat->hasFocus());
            // The term typed in other letters and with a blank after it is taken as stored.
            vat->setText(u"vat "_s);
            QTest::keyClick(vat, Qt::Key_Return);
            EXPECT_FALSE(vat->hasFocus());
            EXPECT_EQ(vat->text(), u"VAT"_s);
            if (!found)
                messages.information(u"Record not Found."_s);
            control<QAbstractButton>(form, "Cmdok")->click();
            // The form does not close within the click, so the test waits for it, for up to 20
            // seconds. With no rows it stays open instead and its Ok button comes back. Cancel
            // must then close it, or show() would not return.
            if (found) {
                EXPECT_TRUE(test::waitFor(
                    u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
            } else {
                auto *ok = control<QAbstractButton>(form, "Cmdok");
                EXPECT_TRUE(test::waitFor(
                    u"Ok to be enabled"_s, [ok] { return ok->isEnabled(); }, 20000));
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
        // The window can appear before its table is complete, so the title, header and headings
        // are read only when the filling has ended.
        EXPECT_TRUE(test::waitFor(
            u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), variant.openFor);
        EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date From 01/08/2024 To 31/08/2024"_s);
        // The last column is headed with the term chosen in the form, here in its stored spelling
        // and not as "vat ".
        EXPECT_EQ(window->table().heading(0, 7), u"VAT"_s);
        // The window is closed within its own round, so the next variant does not find it still
        // open when it looks for its own.
        window->close();
        QApplication::processEvents();
    }
}

TEST_P(VatRegisterForm, WithoutAVatTermNothingRuns)
{
    // Settings that name no VAT term, or one that is not a general bill-wise term, propose
    // nothing; OK then asks for the term and runs nothing.
    for (const char *setting : { "UPDATE SystemControl SET STCode = NULL", "UPDATE SystemControl SET STCode = 1" }) {
        SCOPED_TRACE(setting);
        // Code 1 is the discount. It exists, but its type is "P", so it is refused like a missing
        // setting and the box stays empty.
        company->execute(QString::fromLatin1(setting));
        dialogs.expect(u"RptVatRegister"_s, [this](QDialog &form) {
            auto *vat = control<QLineEdit>(form, "TxtVat");
            EXPECT_EQ(vat->text(), QString());
            messages.information(u"Sales Billing Term Cannot Left Balnk."_s);
            control<QAbstractButton>(form, "Cmdok")->click();
            // The refused Ok leaves the form open with the focus in the term box. Cancel then ends
            // the modal call.
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(vat->hasFocus()) << test::focusedName().toStdString();
            control<QAbstractButton>(form, "CmdCancel")->click();
        });
        FormRegistry::instance().show(u"RptVatRegister"_s, ShowMode::ModalNew, u"Sales Vat Register"_s);
        EXPECT_EQ(test::openReportWindow(), nullptr);
    }
}

TEST_P(VatRegisterForm, F1PicksTheTermFromTheSidesVatTerms)
{
    dialogs.expect(u"RptVatRegister"_s, [this](QDialog &form) {
        auto *vat = control<QLineEdit>(form, "TxtVat");
        vat->setFocus();
        // The list opens from within the F1 key press and blocks it, so the answer to it has to be
        // entered first. The purchase side has a single bill-wise term, so Return on the list's
        // current row picks the VAT.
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

namespace vatreports_test {

// Runs the analysis reports on the stock rows of the base fixture; the invoices and their terms
// play no part in the figures. The two-row headings are the reason for the helper that joins one
// heading row.
class SalesAnalysis : public VatRegisters
{
protected:
    static AnalysisParams analysis(const QString &openFor, const QString &sortOn)
    {
        AnalysisParams p;
        p.openFor = openFor;
        p.sortOn = sortOn;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        return p;
    }

    // This run() hides the one of the base class, so the tests of this fixture can pass only
    // analysis parameters to it. Otherwise it treats a missing builder in the same way.
    report::ReportResult run(const AnalysisParams &p)
    {
        std::optional<report::ReportBuilder> builder = salesAnalysisBuilder(p);
        EXPECT_TRUE(builder);
        return builder ? report::collectReport(*builder, *company) : report::ReportResult {};
    }

    // One heading row's texts, "|"-joined.
    static QString headings(const report::ReportTable &table, int headingRow)
    {
        QStringList texts;
        for (int col = 0; col < table.columnCount(); ++col)
            texts.append(table.heading(headingRow, col));
        return texts.join(u'|');
    }
};

} // namespace vatreports_test

using vatreports_test::SalesAnalysis;

TEST_P(SalesAnalysis, RowsAndTotalsOfEachVariant)
{
    // One run of an analysis. The first heading row names the column groups and the second the
    // figures within them. set may be empty.
    struct Case
    {
        const char *name;
        QString openFor;
        QString sortOn;
        std::function<void(AnalysisParams &)> set;
        QString heading0;
        QString heading1;
        QStringList rows;
    };
    // Starting in mid-July brings in the sale of 10 for 1,000.00 and with it a second month group.
    // The quantities are switched on as well.
    const auto fromJuly = [](AnalysisParams &p) {
        p.dateFrom = QDate(2024, 7, 16);
        p.qty = p.altQty = true;
    };
    // Four leading columns (short name, description and the two units) come before these groups,
    // and each group has three figures.
    const QString months = u"07/2024|07/2024|07/2024|08/2024|08/2024|08/2024|Total|Total|Total"_s;
    const QString figures = u"Alt Qty|Qty|Value|Alt Qty|Qty|Value|Alt Qty|Qty|Value"_s;
    // Month groups leave a line's cells blank where it has no rows, but totals print zeros there;
    // the groups of an analysis print zeros on both. Ram's Store in the customer analysis sold 4
    // for 40.00 and took back 3 for 300.00, which nets 1 and -260.00. The two customers without an
    // agent give 1 + 5 = 6 in the "No Agent" total.
    const QList<Case> cases {
        // A column group per month with rows, the period's totals beside them; a line is
        // blank in a month without a row. Returns and a challan not yet invoiced are left
        // out, a valued challan and a cash sale count.
        { "customers by month", u"Customer Wise Monthly Sales"_s, u"Customer"_s, fromJuly,
          u"||||"_s + months,
          u"Short Name|Customer Description|Alt Unit|Unit|"_s + figures,
          { u"CASH|Cash In Hand||||||0.000|1.000|10.00|0.000|1.000|10.00"_s,
            u"C1|Ram's Store|||1.000|10.000|1000.00|0.000|4.000|40.00|1.000|14.000|1040.00"_s,
            u"C2|Sita Traders||||||0.000|5.000|50.00|0.000|5.000|50.00"_s,
            u"|Grand Total|||1.000|10.000|1000.00|0.000|10.000|100.00|1.000|20.000|1100.00"_s } },
        // The party's agent groups, "No Agent" for parties without one; the total rows
        // are headed with the bare word.
        { "customers by agent", u"Customer Wise Monthly Sales"_s, u"Agent"_s, {},
          u"||||08/2024|08/2024|08/2024|Total|Total|Total"_s,
          u"Short Name|Customer Description|Alt Unit|Unit|Alt Qty|Qty|Value|Alt Qty|Qty|Value"_s,
          { u"Group|No Agent"_s, u"CASH|Cash In Hand|||0.000|1.000|10.00|0.000|1.000|10.00"_s,
            u"C2|Sita Traders|||0.000|5.000|50.00|0.000|5.000|50.00"_s,
            u"|Agent|||0.000|6.000|60.00|0.000|6.000|60.00"_s, u"Group|Ram Agent"_s,
            u"C1|Ram's Store|||0.000|4.000|40.00|0.000|4.000|40.00"_s,
            u"|Agent|||0.000|4.000|40.00|0.000|4.000|40.00"_s,
            u"|Grand Total|||0.000|10.000|100.00|0.000|10.000|100.00"_s } },
        // Only the parties without an agent.
        { "no agent picked", u"Customer Wise Monthly Sales"_s, u"Document Agent"_s,
          [](AnalysisParams &p) { p.parties.agents = { { report::NoAgent } }; },
          u"||||08/2024|08/2024|08/2024|Total|Total|Total"_s,
          u"Short Name|Customer Description|Alt Unit|Unit|Alt Qty|Qty|Value|Alt Qty|Qty|Value"_s,
          { u"Group|No Agent"_s, u"CASH|Cash In Hand|||0.000|1.000|10.00|0.000|1.000|10.00"_s,
            u"C2|Sita Traders|||0.000|5.000|50.00|0.000|5.000|50.00"_s,
            u"|Agent|||0.000|6.000|60.00|0.000|6.000|60.00"_s,
            u"|Grand Total|||0.000|6.000|60.00|0.000|6.000|60.00"_s } },
        // Products by group, each broken down by customer: an inner line per customer with
        // its months and their total, the product's total, the group's.
        { "products with customers", u"Product Wise Monthly Sales"_s, u"Product Group"_s,
          [&fromJuly](AnalysisParams &p) {
              // The July start splits the products between the months: Noodles was sold only in
              // July and Biscuit only in August, so each has an empty month next to a filled one.
              fromJuly(p);
              p.include = true;
          },
          u"|Product Description|||"_s + months,
          u"Short Name|Customer Description|Alt Unit|Unit|"_s + figures,
          { u"Group|Food"_s, u"P1|   Noodles|Box|Pcs"_s,
            u"C1|Ram's Store|||1.000|10.000|1000.00||||1.000|10.000|1000.00"_s,
            u"|Product Total|||1.000|10.000|1000.00|0.000|0.000|0.00|1.000|10.000|1000.00"_s,
            u"|Group Total|||1.000|10.000|1000.00|0.000|0.000|0.00|1.000|10.000|1000.00"_s,
            u"Group|No Group"_s, u"P2|   Biscuit||Pcs"_s,
            u"CASH|Cash In Hand||||||0.000|1.000|10.00|0.000|1.000|10.00"_s,
            u"C1|Ram's Store||||||0.000|4.000|40.00|0.000|4.000|40.00"_s,
            u"C2|Sita Traders||||||0.000|5.000|50.00|0.000|5.000|50.00"_s,
            u"|Product Total|||0.000|0.000|0.00|0.000|10.000|100.00|0.000|10.000|100.00"_s,
            u"|Group Total|||0.000|0.000|0.00|0.000|10.000|100.00|0.000|10.000|100.00"_s,
            u"|Grand Total|||1.000|10.000|1000.00|0.000|10.000|100.00|1.000|20.000|1100.00"_s } },
        // The purchase cycle takes the in quantities; its return is left out.
        { "vendors by month", u"Vendor Wise Monthly Purchase"_s, u"Vendor"_s, {},
          u"||||08/2024|08/2024|08/2024|Total|Total|Total"_s,
          u"Short Name|Vendor Description|Alt Unit|Unit|Alt Qty|Qty|Value|Alt Qty|Qty|Value"_s,
          { u"V1|Bishal Suppliers|||2.000|20.000|1500.00|2.000|20.000|1500.00"_s,
            u"|Grand Total|||2.000|20.000|1500.00|2.000|20.000|1500.00"_s } },
        // Invoiced, returned and net: a return without a sale nets below zero.
        { "customer analysis", u"Customer Wise Sales Analysis"_s, u"Customer"_s, {},
          u"||||Sales|Sales|Sales|Sales Return|Sales Return|Sales Return|Net Sales|Net Sales|Net Sales"_s,
          u"Short Name|Customer Description|Alt Unit|Unit|"_s + figures,
          { u"CASH|Cash In Hand|||0.000|1.000|10.00|0.000|0.000|0.00|0.000|1.000|10.00"_s,
            u"C1|Ram's Store|||0.000|4.000|40.00|0.000|3.000|300.00|0.000|1.000|-260.00"_s,
            u"C2|Sita Traders|||0.000|5.000|50.00|0.000|2.000|200.00|0.000|3.000|-150.00"_s,
            u"|Grand Total|||0.000|10.000|100.00|0.000|5.000|500.00|0.000|5.000|-400.00"_s } },
        // An invoice of 10 and a return of 3 of one product net 7, under the customer.
        { "customer analysis by product", u"Customer Wise Sales Analysis"_s, u"Customer"_s,
          [&fromJuly](AnalysisParams &p) {
              // The July start is needed to have the invoice of 10 in the period, as the return
              // against it is dated in August. Noodles then nets 10 - 3 = 7 and 1,000 - 300 =
              // 700.00.
              fromJuly(p);
              p.include = true;
          },
          u"|Customer Description|||Sales|Sales|Sales|Sales Return|Sales Return|Sales Return|Net Sales|"
          u"Net Sales|Net Sales"_s,
          u"Short Name|Product Description|Alt Unit|Unit|"_s + figures,
          { u"CASH|Cash In Hand||Pcs"_s, u"P2|Biscuit|||0.000|1.000|10.00|0.000|0.000|0.00|0.000|1.000|10.00"_s,
            u"|Customer Total|||0.000|1.000|10.00|0.000|0.000|0.00|0.000|1.000|10.00"_s,
            u"C1|Ram's Store||Pcs"_s, u"P2|Biscuit|||0.000|4.000|40.00|0.000|0.000|0.00|0.000|4.000|40.00"_s,
            u"P1|Noodles|||1.000|10.000|1000.00|0.000|3.000|300.00|1.000|7.000|700.00"_s,
            u"|Customer Total|||1.000|14.000|1040.00|0.000|3.000|300.00|1.000|11.000|740.00"_s,
            u"C2|Sita Traders||Pcs"_s, u"P2|Biscuit|||0.000|5.000|50.00|0.000|0.000|0.00|0.000|5.000|50.00"_s,
            u"P1|Noodles|||0.000|0.000|0.00|0.000|2.000|200.00|0.000|-2.000|-200.00"_s,
            u"|Customer Total|||0.000|5.000|50.00|0.000|2.000|200.00|0.000|3.000|-150.00"_s,
            u"|Grand Total|||1.000|20.000|1100.00|0.000|5.000|500.00|1.000|15.000|600.00"_s } },
        { "product purchase analysis", u"Product Wise Purchase Analysis"_s, u"Product"_s, {},
          u"||||Purchase|Purchase|Purchase|Purchase Return|Purchase Return|Purchase Return|Net Purchase|"
          u"Net Purchase|Net Purchase"_s,
          u"Short Name|Product Description|Alt Unit|Unit|"_s + figures,
          { u"P1|Noodles|Box|Pcs|2.000|20.000|1500.00|0.000|5.000|375.00|2.000|15.000|1125.00"_s,
            u"|Grand Total|||2.000|20.000|1500.00|0.000|5.000|375.00|2.000|15.000|1125.00"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisParams p = analysis(c.openFor, c.sortOn);
        // Some cases keep the defaults and have no function, and calling an empty std::function
        // throws.
        if (c.set)
            c.set(p);
        const report::ReportResult result = run(p);
        ASSERT_TRUE(result.report);
        const report::ReportTable &table = result.report->table;
        EXPECT_EQ(result.report->titles.title, c.openFor);
        EXPECT_EQ(table.headingRows(), 2);
        EXPECT_EQ(headings(table, 0), c.heading0);
        EXPECT_EQ(headings(table, 1), c.heading1);
        // The row texts include hidden columns, so the expected rows hold quantities even where a
        // case does not ask for them. That is why the visibility of the columns is checked
        // separately.
        EXPECT_EQ(test::rowsOf(table), c.rows);
        // "Qty" and "Alt Qty" show their columns; the values always show.
        EXPECT_EQ(table.isColumnHidden(4), !p.altQty);
        EXPECT_EQ(table.isColumnHidden(5), !p.qty);
        EXPECT_FALSE(table.isColumnHidden(6));
        // The unit in column 3 belongs to a product's quantity, so it is shown only with the
        // quantities and only in the product-wise variants.
        EXPECT_EQ(table.isColumnHidden(3), !p.qty || analysisVariant(c.openFor)->partyWise);
    }
}

// A customer's product bought in two months is one line with both months and their total,
// whether the products are read with the customers or the customers with the products.
TEST_P(SalesAnalysis, AnIncludedItemKeepsOneLineAcrossTheMonths)
{
    // The fixture has Ram's Store buying Biscuit in August only. This July sale of 2 gives the
    // same customer and product a second month.
    stock(u"SB"_s, {}, QDate(2024, 7, 20), u"C1"_s, u"P2"_s, 0, 0, 0, 2, 20);
    struct Case
    {
        QString openFor;
        QStringList rows;
    };
    // Both reports must show 2 in July, 4 in August and 6 for 60.00 in total on one line for this
    // pair. A line for each month would show it twice. The grand total grows by the added sale to
    // 22 and 1,120.00.
    const QList<Case> cases {
        { u"Customer Wise Monthly Sales"_s,
          { u"CASH|Cash In Hand||Pcs"_s, u"P2|Biscuit||||||0.000|1.000|10.00|0.000|1.000|10.00"_s,
            u"|Customer Total|||0.000|0.000|0.00|0.000|1.000|10.00|0.000|1.000|10.00"_s,
            u"C1|Ram's Store||Pcs"_s, u"P2|Biscuit|||0.000|2.000|20.00|0.000|4.000|40.00|0.000|6.000|60.00"_s,
            u"P1|Noodles|||1.000|10.000|1000.00||||1.000|10.000|1000.00"_s,
            u"|Customer Total|||1.000|12.000|1020.00|0.000|4.000|40.00|1.000|16.000|1060.00"_s,
            u"C2|Sita Traders||Pcs"_s, u"P2|Biscuit||||||0.000|5.000|50.00|0.000|5.000|50.00"_s,
            u"|Customer Total|||0.000|0.000|0.00|0.000|5.000|50.00|0.000|5.000|50.00"_s,
            u"|Grand Total|||1.000|12.000|1020.00|0.000|10.000|100.00|1.000|22.000|1120.00"_s } },
        { u"Product Wise Monthly Sales"_s,
          { u"P2|Biscuit||Pcs"_s, u"CASH|Cash In Hand||||||0.000|1.000|10.00|0.000|1.000|10.00"_s,
            u"C1|Ram's Store|||0.000|2.000|20.00|0.000|4.000|40.00|0.000|6.000|60.00"_s,
            u"C2|Sita Traders||||||0.000|5.000|50.00|0.000|5.000|50.00"_s,
            u"|Product Total|||0.000|2.000|20.00|0.000|10.000|100.00|0.000|12.000|120.00"_s,
            u"P1|Noodles|Box|Pcs"_s, u"C1|Ram's Store|||1.000|10.000|1000.00||||1.000|10.000|1000.00"_s,
            u"|Product Total|||1.000|10.000|1000.00|0.000|0.000|0.00|1.000|10.000|1000.00"_s,
            u"|Grand Total|||1.000|12.000|1020.00|0.000|10.000|100.00|1.000|22.000|1120.00"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openFor.toStdString());
        // Sorting by the report's own subject leaves out group lines, so the rows hold only
        // subjects, their inner lines and the totals.
        AnalysisParams p = analysis(c.openFor, c.openFor.startsWith(u"Customer"_s) ? u"Customer"_s : u"Product"_s);
        p.dateFrom = QDate(2024, 7, 16);
        p.qty = p.altQty = true;
        p.include = true;
        const report::ReportResult result = run(p);
        ASSERT_TRUE(result.report);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }
}

// The fiscal year touches July at both ends. The two Julys must stay separate groups, which makes
// thirteen months and a total.
TEST_P(SalesAnalysis, AYearFromMidJulyGivesThirteenMonthGroups)
{
    // Adds one sale a month from July 2024 to June 2025, with quantities 1 to 12. Each group can
    // so be told by its figure.
    for (int i = 0; i < 12; ++i)
        stock(u"SB"_s, {}, QDate(2024, 7, 16).addMonths(i), u"C2"_s, u"P2"_s, 0, 0, 0, i + 1, 10);
    // The last day of the period falls in a month of its own, July 2025, with quantity 13.
    stock(u"SB"_s, {}, QDate(2025, 7, 15), u"C2"_s, u"P2"_s, 0, 0, 0, 13, 10);
    AnalysisParams p = analysis(u"Product Wise Monthly Sales"_s, u"Product"_s);
    p.dateFrom = QDate(2024, 7, 16);
    p.dateTo = QDate(2025, 7, 15);
    const report::ReportResult result = run(p);
    ASSERT_TRUE(result.report);
    const report::ReportTable &table = result.report->table;
    // Four leading columns and fourteen groups of three figures make 46 columns.
    ASSERT_EQ(table.columnCount(), 4 + 3 * 14);
    QStringList months;
    for (int g = 0; g < 14; ++g)
        months.append(table.heading(0, 4 + 3 * g));
    EXPECT_EQ(months,
              (QStringList { u"07/2024"_s, u"08/2024"_s, u"09/2024"_s, u"10/2024"_s, u"11/2024"_s, u"12/2024"_s,
                             u"01/2025"_s, u"02/2025"_s, u"03/2025"_s, u"04/2025"_s, u"05/2025"_s, u"06/2025"_s,
                             u"07/2025"_s, u"Total"_s }));
    // Biscuit's line: each month's quantity in its own group (August adds the earlier
    // rows of the fixture), the period's in the totals.
    ASSERT_EQ(table.text(0, 1), u"Biscuit"_s);
    // Within a group the offset is 0 for the alternate quantity, 1 for the quantity and 2 for the
    // value, so 4 + 1 is July's quantity.
    EXPECT_EQ(table.text(0, 4 + 1), u"1.000"_s);
    // August holds the 2 added here and the fixture's 4, 5 and 1, which makes 12.
    EXPECT_EQ(table.text(0, 4 + 3 + 1), u"12.000"_s);
    EXPECT_EQ(table.text(0, 4 + 3 * 12 + 1), u"13.000"_s);
    // The added sales give 1 + 2 + ... + 13 = 91, and the fixture's August sales of Biscuit add
    // 10.
    EXPECT_EQ(table.text(0, 4 + 3 * 13 + 1), u"101.000"_s);
    // Noodles was sold in July only: the other months of its line stay blank.
    ASSERT_EQ(table.text(1, 1), u"Noodles"_s);
    EXPECT_EQ(table.text(1, 4 + 1), u"10.000"_s);
    EXPECT_EQ(table.text(1, 4 + 3 + 1), QString());
    EXPECT_EQ(table.text(2, 1), u"Grand Total"_s);
    // The value is 13 × 10 = 130 for the added sales, 100 for the fixture's Biscuit and 1,000 for
    // Noodles.
    EXPECT_EQ(table.text(2, 4 + 3 * 13 + 2), u"1230.00"_s);

    // A period without a row of the cycle.
    p.dateFrom = QDate(2023, 1, 1);
    p.dateTo = QDate(2023, 12, 31);
    const report::ReportResult none = run(p);
    EXPECT_FALSE(none.report);
    EXPECT_EQ(none.noRowsMessage, u"No Record Found."_s);
}

// A year of months side by side with their quantities is far wider than a sheet: the window's
// printout, previewed and printed alike, still shows every figure whole, each within its
// column as printed, measured as a screen's 96 dots an inch draw it, where glyphs are widest.
TEST_P(SalesAnalysis, AYearOfMonthsPreviewsEveryAmountWhole)
{
    // The thirteenth sale is set to 15 July 2025 by hand, since twelve months after the start
    // would be the 16th, one day after the period. The values rise from 1,000 to 2,200, so each
    // month's amount is a different text.
    for (int i = 0; i < 13; ++i)
        stock(u"SB"_s, {}, i < 12 ? QDate(2024, 7, 16).addMonths(i) : QDate(2025, 7, 15), u"C2"_s, u"P2"_s, 0, 0,
              0, 100, 1000 + 100 * i);
    AnalysisParams p = analysis(u"Product Wise Monthly Sales"_s, u"Product"_s);
    p.dateFrom = QDate(2024, 7, 16);
    p.dateTo = QDate(2025, 7, 15);
    p.qty = true;
    const report::ReportResult result = run(p);
    ASSERT_TRUE(result.report);
    const report::ReportTable &table = result.report->table;
    ASSERT_EQ(table.columnCount(), 4 + 3 * 14);
    // The set holds each text once and the counter holds every cell. Both are needed, because a
    // quantity such as 100.000 stands in many cells.
    QSet<QString> figures;
    int cells = 0;
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        for (int c = 4; c < table.columnCount(); ++c) {
            // A hidden column is not printed.
            if (!table.text(r, c).isEmpty() && table.column(c).width > 0) {
                figures.insert(table.text(r, c));
                ++cells;
            }
        }
    }
    // Thirteen months with a quantity and a value make 26 cells on Biscuit's line alone. Without
    // this check an empty selection would let the comparisons below pass with nothing measured.
    ASSERT_GT(cells, 26);

    // QFontInfo gives the font that is really used in place of the one asked for. With another
    // substitute the widths measured below would say nothing about this layout.
    ASSERT_EQ(QFontInfo(QFont(u"Arial Narrow"_s)).family(), u"Liberation Sans Narrow"_s)
        << "fonts-liberation is needed";
    print::fakes::FakeEngine fake;
    const std::shared_ptr<print::clsPrint> job =
        test::gridPrintout(fake.engine, table, { u"Co"_s, {}, u"Monthly"_s, {}, {} });
    // The image is never drawn on. It only gives the font metrics a resolution: 3,780 dots a metre
    // is about 96 an inch.
    QImage screen(1, 1, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    QSet<QString> printed;
    int measured = 0;
    // The labels are counted from 1, so the loop includes Count() itself.
    for (int i = 1; i <= job->Labels.Count(); ++i) {
        const print::clsLabelAttributes &label = *job->Labels.Item(i);
        // A caption holds an ampersand doubled, so it is turned back into the plain text before it
        // is compared.
        const QString text = QString(label.Caption).replace(u"&&"_s, u"&"_s);
        // Names, headings and other captions are passed over; only texts that are also figures of
        // the table are measured.
        if (!figures.contains(text))
            continue;
        printed.insert(text);
        ++measured;
        // The font is built from the label's own settings, so the width is that of the size the
        // printout chose and not of the size on the grid.
        QFont font(label.FontName);
        font.setPointSizeF(label.FontSize);
        font.setBold(label.FontBold);
        font.setItalic(label.FontItalic);
        // The advance is in dots at 96 an inch and the label's edges are in millimetres: 96 dots
        // become 25.4.
        const double width = QFontMetricsF(font, &screen).horizontalAdvance(text) * 25.4 / 96;
        EXPECT_LE(width, label.Right - label.Left) << text.toStdString() << " at " << label.FontSize << " pt";
    }
    // More labels than cells may match, since a figure can also appear as another label's text.
    // Fewer would mean that a repeated figure was left out, which the set below can't show.
    EXPECT_GE(measured, cells);
    const QSet<QString> missing = figures - printed;
    EXPECT_TRUE(missing.isEmpty()) << QStringList(missing.cbegin(), missing.cend()).join(u", "_s).toStdString();
}

VANTREL_ON_BOTH_ENGINES(SalesAnalysis);

namespace vatreports_test {

// Registers both analysis forms on the data of the analysis tests, with August as the proposed
// period.
class AnalysisForms : public SalesAnalysis
{
protected:
    void SetUp() override
    {
        SalesAnalysis::SetUp();
        if (HasFatalFailure())
            return;
        proposeAugust();
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptMonthlySalesPurchase"_s, [c](QWidget *parent) -> QWidget * {
            return new RptMonthlySalesPurchase(*c, *c, parent);
        });
        FormRegistry::instance().add(u"RptSalesPurchaseAnalysis"_s, [c](QWidget *parent) -> QWidget * {
            return new RptSalesPurchaseAnalysis(*c, *c, parent);
        });
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace vatreports_test

using vatreports_test::AnalysisForms;

TEST_P(AnalysisForms, EachVariantOpensWithItsItemsAndRunsIntoItsWindow)
{
    // Each variant must find rows, so the fixture needs movements of both the sales and the
    // purchase cycle in August.
    for (const AnalysisVariant &variant : analysisVariants()) {
        SCOPED_TRACE(variant.openFor.toStdString());
        const QString form = variant.monthly ? u"RptMonthlySalesPurchase"_s : u"RptSalesPurchaseAnalysis"_s;
        dialogs.expect(form, [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), variant.openFor);
            auto *sort = control<QComboBox>(dialog, "CboSortOn");
            QStringList items;
            for (int i = 0; i < sort->count(); ++i)
                items.append(sort->itemText(i));
            // The items and the caption of the check box are compared with the functions that
            // derive them from the variant, so this shows that the form uses them and not that
            // their texts are right.
            EXPECT_EQ(items, analysisSortItems(variant));
            EXPECT_EQ(sort->currentIndex(), 0);
            EXPECT_EQ(control<QCheckBox>(dialog, "ChkIncludeCustomer")->text(), includeCaption(variant));
            EXPECT_EQ(control<QCheckBox>(dialog, "ChkQty")->text(), u"Qty"_s);
            EXPECT_EQ(control<QCheckBox>(dialog, "ChkAlt")->text(), u"Alt Qty"_s);
            // Without "Select All" the sort's list comes first; leaving it without a pick
            // runs nothing.
            dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
                control<QAbstractButton>(list, "CmdCancel")->click();
            });
            // The message is entered before Ok is clicked, because the list, its Cancel and the
            // message all come within that click.
            messages.information(u"No List Selected"_s);
            control<QAbstractButton>(dialog, "Cmdok")->click();
            EXPECT_TRUE(dialog.isVisible());

            // With "Select All" set no list is asked for, not even for the included items, so the
            // second Ok goes straight to the report.
            control<QCheckBox>(dialog, "ChkSelectAll")->setChecked(true);
            control<QCheckBox>(dialog, "ChkIncludeCustomer")->setChecked(true);
            control<QCheckBox>(dialog, "ChkQty")->setChecked(true);
            control<QAbstractButton>(dialog, "Cmdok")->click();
            EXPECT_TRUE(test::waitFor(
                u"the dialog to close"_s, [&dialog] { return !dialog.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(form, ShowMode::ModalNew, variant.openFor);
        FrmReportDisplay *window = test::openReportWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(test::waitFor(
            u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), variant.openFor);
        EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date From 01/08/2024 To 31/08/2024"_s);
        EXPECT_EQ(window->table().headingRows(), 2);
        // Column 5 is the quantity of the first group and is visible here because the form passed
        // on the "Qty" box.
        EXPECT_FALSE(window->table().isColumnHidden(5));
        window->close();
        QApplication::processEvents();
    }
}

// Including the vendors adds a second list after that of the products. Leaving that one without a
// pick must stop the report too, even though the first was confirmed.
TEST_P(AnalysisForms, ProductsBrokenDownByVendorAskForTheVendorsToo)
{
    dialogs.expect(u"RptSalesPurchaseAnalysis"_s, [this](QDialog &dialog) {
        control<QCheckBox>(dialog, "ChkIncludeCustomer")->setChecked(true);
        // The product list (every row picked: no restriction), then the party list, left
        // without a pick.
        dialogs.expect(u"FrmPickList"_s, [](QDialog &products) {
            // The script hands over a plain QDialog. The cast relies on the name it was matched
            // by, as only the pick list class gives access to its grid.
            auto &list = static_cast<FrmPickList &>(products);
            // The rows to pick start at 1, and Return on a row marks it.
            for (int r = 1; r < list.grid()->model().rows(); ++r) {
                list.grid()->setCurrentCell(r, 1);
                QTest::keyClick(list.grid(), Qt::Key_Return);
            }
            control<QAbstractButton>(products, "Cmdok")->click();
        });
        dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
            EXPECT_EQ(list.windowTitle(), u"Party List"_s);
            control<QAbstractButton>(list, "CmdCancel")->click();
        });
        messages.information(u"No List Selected"_s);
        control<QAbstractButton>(dialog, "Cmdok")->click();
        EXPECT_TRUE(dialog.isVisible());
        // The form is still open after the message, so it has to be cancelled for show() to
        // return.
        control<QAbstractButton>(dialog, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptSalesPurchaseAnalysis"_s, ShowMode::ModalNew,
                                  u"Product Wise Purchase Analysis"_s);
}

VANTREL_ON_BOTH_ENGINES(AnalysisForms);
