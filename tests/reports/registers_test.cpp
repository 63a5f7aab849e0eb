// The document registers on one small company, on both engines: the summary and the
// detail layouts, their filters and totals, and the register form's variants from the
// menu to the window.
#include "core/forms/formregistry.h"
#include "core/session/session.h"
#include "reports/receivables/documentregister.h"
#include "reports/receivables/forms/rptarapregister.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/guiwait.h"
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

namespace {

// Three runs of different letters, so that the detail test can tell from a piece of the narration
// where it was cut: the first hundred is all 'a', the second all 'b', the last fifty all 'c'.
const QString Narration250 = QString(100, u'a') + QString(100, u'b') + QString(50, u'c');

// Keeps one small set of invoices that the tests share, with helpers that write rows and helpers
// that run a register on them. Expected totals such as 2580.00 and 2590.75 are sums over the
// August 2024 invoices stored in SetUp(), so another invoice in that month changes the
// expectations of several tests at once. A test that needs more data adds it itself, and shuts the
// shared invoices out by number, period or document kind.
class Registers : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so the base SetUp() can fail
        // and still return here. Without this check the inserts below would run on a company that
        // was not set up.
        if (HasFatalFailure())
            return;
        // Only ledger C1 refers to this agent and to the area after it. C2 and CASH have neither,
        // which gives the tests their "No Agent" rows.
        named(u"Agent"_s, u"RAM"_s, u"Ram Agent"_s);
        named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
        ledger(u"C1"_s, u"Ram's Store"_s, u"C1"_s, u"Customer"_s,
               { { u"AgentCode"_s, u"RAM"_s }, { u"AreaCode"_s, u"KTM"_s } });
        ledger(u"C2"_s, u"Sita Traders"_s, u"C2"_s);
        ledger(u"CASH"_s, u"Cash In Hand"_s, u"CASH"_s, u"Cash Book"_s);
        insert(u"Unit"_s,
               { { u"UnitCode"_s, u"PCS"_s },
                 { u"UnitDesc"_s, u"Pieces"_s },
                 { u"UnitShortName"_s, u"Pcs"_s } });
        insert(
            u"Unit"_s,
            { { u"UnitCode"_s, u"BOX"_s }, { u"UnitDesc"_s, u"Boxes"_s }, { u"UnitShortName"_s, u"Box"_s } });
        // P1 has an alternate unit and P2 below has none. In the detail a line of P1 shows "Box"
        // beside its alternate quantity, while a line of P2 leaves both cells empty.
        product(u"P1"_s, u"Noodles"_s, u"P1"_s,
                { { u"UnitCode"_s, u"PCS"_s }, { u"AltUnitCode"_s, u"BOX"_s } });
        product(u"P2"_s, u"Biscuit"_s, u"P2"_s, { { u"UnitCode"_s, u"PCS"_s } });
        insert(u"Currency"_s,
               { { u"CurrCode"_s, u"USD"_s },
                 { u"CurrDesc"_s, u"US Dollar"_s },
                 { u"CurrShortName"_s, u"USD"_s } });
        // Line terms 'P', bill terms 'B'; freight is left out when it is zero.
        term(1, u"Discount"_s, u"P"_s, 10, u"0"_s);
        term(2, u"VAT"_s, u"B"_s, 13, u"0"_s);
        term(3, u"Freight"_s, u"B"_s, 0, u"1"_s);
        // The rate has a decimal place so that the label must read "Rebate 12.5 %", while the
        // whole rates print without one, as in "VAT 13 %".
        term(4, u"Rebate"_s, u"P"_s, 12.5, u"0"_s);
        // Has no rate, like Freight, but does not suppress zero, so its row appears with 0.00 and
        // the bare description as label.
        term(5, u"Insurance"_s, u"B"_s, 0, u"0"_s);

        // A line with its discount, VAT on the bill spread over the line too, a zero
        // freight (suppressed) and a zero insurance (shown).
        invoice(u"SB-S01"_s, QDate(2024, 8, 1), u"C1"_s);
        // 2 boxes or 10 pieces at 100 make 1000. The discount takes 10 % of that, 100, and VAT is
        // 13 % of the remaining 900, which is 117; the document nets 1000 - 100 + 117 = 1017.
        line(u"SB-S01"_s, 1, u"P1"_s, 2, 10, 100, 1000);
        termRow(u"SB-S01"_s, 1, 1, u"-"_s, 10, 100);
        termRow(u"SB-S01"_s, 2, 0, u"+"_s, 13, 117);
        termRow(u"SB-S01"_s, 2, 1, u"+"_s, 13, 117, u"PB"_s);
        termRow(u"SB-S01"_s, 3, 0, u"+"_s, 0, 0);
        termRow(u"SB-S01"_s, 5, 0, u"+"_s, 0, 0);
        // No terms at all.
        invoice(u"SB-S21"_s, QDate(2024, 8, 1), u"C2"_s);
        line(u"SB-S21"_s, 1, u"P2"_s, 0, 5, 40, 200);
        // A cash sale to a named customer, a long narration, a rebate of 12.5 %.
        invoice(u"SB-X11"_s, QDate(2024, 8, 2), u"CASH"_s, { { u"PartyName"_s, u"Walk-in"_s } });
        // Quantity and rate are zero but the amount is 50, so the line's figure has to come from
        // the stored amount and cannot be worked out as quantity times rate.
        line(u"SB-X11"_s, 1, u"P2"_s, 0, 0, 0, 50, Narration250);
        // 12.5 % of 50 is 6.25, which leaves the document at 43.75.
        termRow(u"SB-X11"_s, 4, 1, u"-"_s, 12.5, 6.25);
        // In dollars; and one after the period.
        invoice(u"US1"_s, QDate(2024, 8, 3), u"C1"_s, { { u"CurrCode"_s, u"USD"_s } });
        // The last argument stores 10 as the currency amount beside 1330 as the local one. Without
        // a currency filter the registers add 1330.00; with "US Dollar" they show 10.00.
        line(u"US1"_s, 1, u"P1"_s, 0, 1, 1330, 1330, {}, 10);
        // Lies outside the August period that params() sets, so it is missing from the other
        // totals and only the "period" filter case finds it.
        invoice(u"SB-S31"_s, QDate(2024, 9, 15), u"C2"_s);
        line(u"SB-S31"_s, 1, u"P2"_s, 0, 1, 10, 10);
    }

    void term(int code, const QString &desc, const QString &type, double rate, const QString &suppressZero)
    {
        insert(u"SalesBillingTerm"_s,
               { { u"STCode"_s, code },
                 { u"STDesc"_s, desc },
                 { u"GLCode"_s, u"C1"_s },
                 { u"STType"_s, type },
                 { u"STRate"_s, rate },
                 { u"SupressZero"_s, suppressZero } });
    }
    // Extra columns come in through the by-value map. The four fixed columns are inserted over it
    // and replace equal keys, so a caller cannot override the number, the dates or the ledger
    // through it.
    void invoice(const QString &number, const QDate &day, const QString &party, QVariantMap more = {})
    {
        more.insert(QVariantMap { { u"VNo"_s, number },
                                  { u"VDate"_s, QVariant(day) },
                                  { u"VMiti"_s, QString(u"M"_s + day.toString(u"ddMM"_s)) },
                                  { u"GLCode"_s, party } });
        insert(u"SalesInvoiceMaster"_s, more);
    }
    // A negative currency amount, the default, means "the same as the local amount", so this
    // helper cannot store a negative one. The rate goes into both rate columns as it is, whatever
    // currency amount is given.
    void line(const QString &number, int sno, const QString &productCode, double altQty, double qty,
              double rate, double amount, const QString &narration = {}, double currencyAmount = -1)
    {
        insert(u"SalesInvoiceDetails"_s,
               { { u"VNo"_s, number },
                 { u"SNo"_s, sno },
                 { u"PCode"_s, productCode },
                 { u"AltQty"_s, altQty },
                 { u"Qty"_s, qty },
                 { u"LocalRate"_s, rate },
                 { u"LocalAmt"_s, amount },
                 { u"CurrRate"_s, rate },
                 { u"CurrAmt"_s, currencyAmount < 0 ? amount : currencyAmount },
                 { u"Narration"_s, narration } });
    }
    // A serial number of 0 puts the term on the whole bill; any other value names the line it
    // belongs to. The amount is passed without its sign, which stands in a column of its own: "-"
    // with 100 shows as -100.00. The type stays null except on the rows that spread a bill term
    // over the lines.
    void termRow(const QString &number, int code, int sno, const QString &sign, double rate, double amount,
                 const QVariant &type = {})
    {
        insert(u"SalesInvoiceTerm"_s,
               { { u"VNo"_s, number },
                 { u"STCode"_s, code },
                 { u"SNo"_s, sno },
                 { u"STSign"_s, sign },
                 { u"TrmType"_s, type },
                 { u"LocalRate"_s, rate },
                 { u"LocalAmt"_s, amount },
                 { u"CurrRate"_s, rate },
                 { u"CurrAmt"_s, amount } });
    }

    // The starting point for the tests: sales invoices of August 2024 with no filter set. The
    // period's texts are plain strings beside the dates and do not follow them, so a test that
    // moves the dates and looks at the header has to set the texts too.
    static RegisterParams params(const QString &sortOn, bool summary)
    {
        RegisterParams p;
        p.openFor = u"Sales Invoice"_s;
        p.sortOn = sortOn;
        p.summary = summary;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        return p;
    }

    // Builds the register for the parameters and collects it in full from the test company. The
    // function returns a value, so it can't use a fatal assertion; a missing builder is recorded
    // as a failure and an empty result goes back, on which the caller's own check of the report
    // then stops.
    report::ReportResult run(const RegisterParams &p)
    {
        std::optional<report::ReportBuilder> builder = registerBuilder(p);
        EXPECT_TRUE(builder);
        return builder ? report::collectReport(*builder, *company) : report::ReportResult {};
    }
    // Flattens the report to one string a row, cells parted by '|'. It records a failure when
    // there is no report, so a test that expects none must call run() instead.
    QStringList rows(const RegisterParams &p)
    {
        const report::ReportResult result = run(p);
        EXPECT_TRUE(result.report);
        return result.report ? test::rowsOf(result.report->table) : QStringList {};
    }
};

} // namespace

TEST_P(Registers, TheSummaryByDayAndByAgent)
{
    // Basic, line terms and bill terms per document: the spread VAT counts once, a document
    // without terms nets its basic amount, a cash sale shows the customer's own name.
    const report::ReportResult byDate = run(params(u"Date"_s, true));
    // Fatal, because the lines below dereference the report.
    ASSERT_TRUE(byDate.report);
    EXPECT_EQ(byDate.report->titles.title, u"Sales Invoice Register Summary (Date Wise)"_s);
    EXPECT_EQ(byDate.report->titles.header, u"Date From 01/08/2024 To 31/08/2024"_s);
    QStringList headings;
    for (int col = 0; col < byDate.report->table.columnCount(); ++col)
        headings.append(byDate.report->table.heading(0, col));
    EXPECT_EQ(headings,
              (QStringList { u"Date"_s, u"Document No"_s, u"Party Name"_s, u"Basic Amt"_s, u"Pro Term"_s,
                             u"Bill Term"_s, u"Net Amt"_s }));
    // A day's date stands only on its first document, so SB-S21 starts with an empty cell. The
    // subtotal is per day here although its label reads "Party Total": the first one adds SB-S01
    // and SB-S21, 1000 + 200 = 1200 basic and 1017 + 200 = 1217 net.
    EXPECT_EQ(test::rowsOf(byDate.report->table),
              (QStringList { u"01/08/2024|SB-S01|Ram's Store|1000.00|-100.00|117.00|1017.00"_s,
                             u"|SB-S21|Sita Traders|200.00|0.00|0.00|200.00"_s,
                             u"||Party Total  |1200.00|-100.00|117.00|1217.00"_s,
                             u"02/08/2024|SB-X11|Cash In Hand  [Walk-in]|50.00|-6.25|0.00|43.75"_s,
                             u"||Party Total  |50.00|-6.25|0.00|43.75"_s,
                             u"03/08/2024|US1|Ram's Store|1330.00|0.00|0.00|1330.00"_s,
                             u"||Party Total  |1330.00|0.00|0.00|1330.00"_s,
                             u"||Total  |2580.00|-106.25|117.00|2590.75"_s }));

    // The party's agent: parties without one under "No Agent", a party's later documents
    // on rows of their own, subtotals per party and agent.
    EXPECT_EQ(
        rows(params(u"Agent"_s, true)),
        (QStringList { u"|Agent ->> |No Agent"_s, u"02/08/2024|SB-X11|Cash In Hand|50.00|-6.25|0.00|43.75"_s,
                       u"||Party Total  |50.00|-6.25|0.00|43.75"_s,
                       u"01/08/2024|SB-S21|Sita Traders|200.00|0.00|0.00|200.00"_s,
                       u"||Party Total  |200.00|0.00|0.00|200.00"_s,
                       u"||Agent Total  |250.00|-6.25|0.00|243.75"_s, u"|Agent ->> |Ram Agent"_s,
                       u"01/08/2024|SB-S01|Ram's Store|1000.00|-100.00|117.00|1017.00"_s,
                       u"03/08/2024|US1||1330.00|0.00|0.00|1330.00"_s,
                       u"||Party Total  |2330.00|-100.00|117.00|2347.00"_s,
                       u"||Agent Total  |2330.00|-100.00|117.00|2347.00"_s,
                       u"||Grand Total  |2580.00|-106.25|117.00|2590.75"_s }));
    // The documents' own agent: none of them has one.
    RegisterParams docAgent = params(u"Agent"_s, true);
    // Groups by the agent stored on the invoice instead of the one on the party's ledger, and the
    // title names that choice as "Doc Agent Wise".
    docAgent.docAgent = true;
    const report::ReportResult byDocAgent = run(docAgent);
    ASSERT_TRUE(byDocAgent.report);
    EXPECT_EQ(byDocAgent.report->titles.title, u"Sales Invoice Register Summary (Doc Agent Wise)"_s);
    // With a single group, the first and last rows are enough: the "No Agent" heading opens the
    // report, and the grand total is the one found under the party's agent, since grouping must
    // not change it.
    EXPECT_EQ(test::rowsOf(byDocAgent.report->table).first(), u"|Agent ->> |No Agent"_s);
    EXPECT_EQ(test::rowsOf(byDocAgent.report->table).last(),
              u"||Grand Total  |2580.00|-106.25|117.00|2590.75"_s);
}

// At no decimals two invoices of 0.40 show 0 each, and their day's and the report's totals
// are the unrounded sums rounded once: 0.80 shows 1, in the summary and in the detail.
TEST_P(Registers, TotalsOfFiguresOfMorePlacesAreRoundedOnce)
{
    for (const QString &number : { u"SB-R1"_s, u"SB-R2"_s }) {
        invoice(number, QDate(2024, 8, 4), u"C2"_s);
        line(number, 1, u"P2"_s, 0, 1, 0.4, 0.4);
    }
    RegisterParams p = params(u"Date"_s, true);
    p.amountFormat = u"0"_s;
    // Matches "SB-R" followed by one character, which keeps the fixture's own invoices out of the
    // rows and the totals.
    p.numberFilter = u"SB-R*"_s;
    EXPECT_EQ(rows(p), (QStringList { u"04/08/2024|SB-R1|Sita Traders|0|0|0|0"_s, u"|SB-R2|Sita Traders|0|0|0|0"_s,
                                      u"||Party Total  |1|0|0|1"_s, u"||Total  |1|0|0|1"_s }));
    // The same parameters again in the detail layout. Only the end of the last row is compared,
    // and the whole listing is printed if it does not match.
    p.summary = false;
    const QStringList detail = rows(p);
    EXPECT_TRUE(detail.last().endsWith(u"|1"_s)) << detail.join(u'\n').toStdString();
}

TEST_P(Registers, FiltersNarrowTheDocuments)
{
    struct Case
    {
        const char *name;
        // Changes a fresh set of parameters for its own case, so nothing one case sets can leak
        // into the next.
        std::function<void(RegisterParams &)> set;
        QStringList numbers; // the documents listed, in order
    };
    // "S*1" finds "S01" in SB-S01 and "S21" in SB-S21. It would find SB-S31 too, but that lies
    // after the period; in US1 the 'S' and the '1' have no character between them, so it does not
    // match.
    const QList<Case> cases {
        // "*" stands for exactly one character; the text may stand anywhere in the number.
        { "wildcard", [](RegisterParams &p) { p.numberFilter = u"S*1"_s; }, { u"SB-S01"_s, u"SB-S21"_s } },
        { "plain text", [](RegisterParams &p) { p.numberFilter = u"X1"_s; }, { u"SB-X11"_s } },
        // A typed apostrophe is a character like any other.
        { "apostrophe typed", [](RegisterParams &p) { p.numberFilter = u"'"_s; }, {} },
        // A picked name with an apostrophe.
        { "party picked",
          [](RegisterParams &p) {
              p.sortOn = u"Party"_s;
              p.parties.ledgers = { { u"Ram's Store"_s } };
          },
          { u"SB-S01"_s, u"US1"_s } },
        // Only the "No Agent" row: the documents whose party has no agent.
        { "no agent",
          [](RegisterParams &p) {
              // Sorting by agent also decides the order expected here: within the one group the
              // parties go by name, so Cash In Hand's SB-X11 comes before Sita Traders' SB-S21.
              p.sortOn = u"Agent"_s;
              p.parties.agents = { { u"No Agent"_s } };
          },
          { u"SB-X11"_s, u"SB-S21"_s } },
        { "area",
          [](RegisterParams &p) {
              // Only C1 lies in this area, so the result is its two August invoices.
              p.sortOn = u"Area"_s;
              p.parties.areas = { { u"Kathmandu"_s } };
          },
          { u"SB-S01"_s, u"US1"_s } },
        // Dollars: only the dollar document, in dollars.
        { "currency", [](RegisterParams &p) { p.currency = u"US Dollar"_s; }, { u"US1"_s } },
        { "period", [](RegisterParams &p) { p.dateFrom = p.dateTo = QDate(2024, 9, 15); }, { u"SB-S31"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RegisterParams p = params(u"Invoice No"_s, true);
        // Runs after the defaults are in place, so a case can replace the sort order or the period
        // as well as add a filter.
        c.set(p);
        const report::ReportResult result = run(p);
        // An empty list of numbers means that the register must find nothing: no report at all,
        // only the message for it, and not a report without rows.
        if (c.numbers.isEmpty()) {
            EXPECT_FALSE(result.report);
            EXPECT_EQ(result.noRowsMessage, u"Record not Found."_s);
            continue;
        }
        ASSERT_TRUE(result.report);
        QStringList numbers;
        const report::ReportTable &t = result.report->table;
        // Column 1 holds the document number, but in some layouts other rows use it as well, for
        // instance "Agent ->> " on a group heading. The prefixes pick out the documents and pass
        // over headings and totals.
        for (qsizetype row = 0; row < t.rowCount(); ++row)
            if (t.text(row, 1).startsWith(u"SB-"_s) || t.text(row, 1).startsWith(u"US"_s))
                numbers.append(t.text(row, 1));
        EXPECT_EQ(numbers, c.numbers);
    }

    // The case above only proves which document is listed. This one proves the figures: US1 shows
    // its currency amount, 10.00, in place of 1330.00, and the subheader names the currency.
    RegisterParams dollars = params(u"Invoice No"_s, true);
    dollars.currency = u"US Dollar"_s;
    const report::ReportResult result = run(dollars);
    ASSERT_TRUE(result.report);
    EXPECT_EQ(result.report->titles.subHeader, u"In US Dollar"_s);
    EXPECT_EQ(test::rowsOf(result.report->table).first(),
              u"03/08/2024|US1|Ram's Store|10.00|0.00|0.00|10.00"_s);
}

TEST_P(Registers, TheDetailWithLinesTermsAndNarrations)
{
    RegisterParams p = params(u"Invoice No"_s, false);
    p.itemDesc = true;
    // Leaves out US1, the one August invoice without this prefix, so the grand total below is
    // 1017.00 + 200.00 + 43.75 = 1260.75.
    p.numberFilter = u"SB-"_s;
    const report::ReportResult result = run(p);
    ASSERT_TRUE(result.report);
    EXPECT_EQ(result.report->titles.title, u"Sales Invoice Register Details (Invoice No Wise)"_s);
    const report::ReportTable &t = result.report->table;
    const QStringList all = test::rowsOf(t);
    // Builds the expected text of a term or total row: five empty cells, the label in columns 5 to
    // 7, the amount in column 8. The return type is spelled out so that a real QString comes back
    // even where Qt's operator+ yields a string builder expression that refers to its operands.
    const auto label = [](const QString &text, const QString &amount) -> QString {
        return u"|||||"_s + text + u'|' + text + u'|' + text + u'|' + amount;
    };
    // Term labels: a rate shows with " %  ", a line term without one ends in a blank, a
    // bill term without one shows its description alone; a zero freight is suppressed.
    EXPECT_EQ(all.mid(0, 7),
              (QStringList { u"01/08/2024|SB-S01|Ram's Store"_s,
                             u"||   Noodles|Box|2.000|Pcs|10.000|100.00|1000.00"_s,
                             label(u"Discount 10 %  "_s, u"-100.00"_s),
                             label(u"Basic Amount  "_s, u"900.00"_s), label(u"VAT 13 %  "_s, u"117.00"_s),
                             label(u"Insurance"_s, u"0.00"_s), label(u"Net Amount  "_s, u"1017.00"_s) }));
    // A document without terms: basic and net alike; a zero quantity leaves its cell empty.
    EXPECT_EQ(
        all.mid(7, 4),
        (QStringList { u"01/08/2024|SB-S21|Sita Traders"_s, u"||   Biscuit|||Pcs|5.000|40.00|200.00"_s,
                       label(u"Basic Amount  "_s, u"200.00"_s), label(u"Net Amount  "_s, u"200.00"_s) }));
    // The cash party's name over the unit columns; a narration of 250 characters in rows
    // of 100, 100 and 50.
    EXPECT_EQ(all.at(11),
              u"02/08/2024|SB-X11|Cash In Hand|Party Name :Walk-in|Party Name :Walk-in|"
              u"Party Name :Walk-in|Party Name :Walk-in"_s);
    // The zero quantity leaves its cell empty, while the zero rate is printed as 0.00.
    EXPECT_EQ(all.at(12), u"||   Biscuit|||Pcs||0.00|50.00"_s);
    EXPECT_EQ(all.at(13), label(u"Rebate 12.5 %  "_s, u"-6.25"_s));
    QList<qsizetype> pieces;
    // Rows 14 to 16 hold the three pieces of the narration. Only the first carries the "Pro
    // Details" label, and the text is the same in column 1 and column 6, the two ends of the cells
    // it covers.
    for (qsizetype row = 14; row < 17; ++row) {
        EXPECT_EQ(t.text(row, 0), row == 14 ? u"   Pro Details ->>"_s : QString());
        EXPECT_EQ(t.text(row, 1), t.text(row, 6));
        pieces.append(t.text(row, 1).size());
    }
    EXPECT_EQ(pieces, (QList<qsizetype> { 100, 100, 50 }));
    EXPECT_EQ(t.text(14, 1), QString(100, u'a'));
    // The basic amount in the detail is already less the line terms: 50.00 - 6.25. With no bill
    // terms the net amount is the same.
    EXPECT_EQ(all.at(17), label(u"Basic Amount  "_s, u"43.75"_s));
    EXPECT_EQ(all.at(18), label(u"Net Amount  "_s, u"43.75"_s));
    EXPECT_EQ(all.at(19), label(u"Grand Total  "_s, u"1260.75"_s));
    // Seven rows for SB-S01, four for SB-S21, eight for SB-X11 and the grand total. The count
    // makes sure that no further row, such as the suppressed freight, slipped in between those
    // compared above.
    EXPECT_EQ(all.size(), 20);
}

TEST_P(Registers, TheDetailOfManyDocumentsShowsEveryLineAndTerm)
{
    // More documents than the detail reads lines and terms for at a time.
    constexpr int Documents = 1200;
    // Yields the numbers 1 to the bound limit, so that each table is filled by one statement
    // instead of 1200 inserts. It stands in front of the three INSERTs below, so its placeholder
    // is the first one and the limit must come first in every parameter list.
    const QString count = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "_s;
    company->execute(count
                         + u"INSERT INTO SalesInvoiceMaster (VNo, VDate, VMiti, VTime, GLCode) "
                           u"SELECT 'BULK' || i, ?, 'M2008', ?, 'C2' FROM n"_s,
                     { Documents, QDate(2024, 8, 20), QDate(2024, 8, 20) });
    // Each document gets one line of 1 piece at 10, in local and in document currency alike.
    company->execute(
        count
            + u"INSERT INTO SalesInvoiceDetails (VNo, SNo, PCode, AltQty, Qty, LocalRate, LocalAmt, "
              u"CurrRate, CurrAmt) SELECT 'BULK' || i, 1, 'P2', 0, 1, 10, 10, 10, 10 FROM n"_s,
        { Documents });
    // VAT of 13 % on 10 is 1.30, on the bill as a whole, so every document nets 11.30.
    company->execute(
        count
            + u"INSERT INTO SalesInvoiceTerm (VNo, STCode, SNo, STSign, LocalRate, LocalAmt, CurrRate, "
              u"CurrAmt) SELECT 'BULK' || i, 2, 0, '+', 13, 1.3, 13, 1.3 FROM n"_s,
        { Documents });
    RegisterParams p = params(u"Invoice No"_s, false);
    // Keeps the fixture's invoices out, so that the counts and the grand total are those of the
    // bulk documents alone.
    p.numberFilter = u"BULK"_s;
    const QStringList all = rows(p);
    // Counting equal rows shows up a line or term that is lost or doubled where one batch of
    // documents ends and the next begins, which a look at the first few rows would miss.
    EXPECT_EQ(all.count(u"||   Biscuit|||Pcs|1.000|10.00|10.00"_s), Documents);
    EXPECT_EQ(all.count(u"|||||VAT 13 %  |VAT 13 %  |VAT 13 %  |1.30"_s), Documents);
    EXPECT_EQ(all.count(u"|||||Net Amount  |Net Amount  |Net Amount  |11.30"_s), Documents);
    // last() must not be called on an empty list, so the test stops here if the register gave no
    // rows.
    ASSERT_FALSE(all.isEmpty());
    // 1200 documents of 11.30 each make 13560.00.
    EXPECT_EQ(all.last(), u"|||||Grand Total  |Grand Total  |Grand Total  |13560.00"_s);
}

// Each document lists its own lines and terms, and each note its own lines: documents are one
// exactly when the engine compares their numbers as one. The micro sign and the Greek mu are
// two documents on either engine, "É1" and "é1" two on SQLite; rows stored under "ab1" are the
// document "AB1"'s (the engine refuses the one beside the other).
TEST_P(Registers, EachDocumentListsItsOwnLines)
{
    const bool sqlite = engine() == db::Engine::SQLite;
    ledger(u"CV"_s, u"Hari Traders"_s, u"CV"_s, u"Customer/Vendor"_s);
    const struct
    {
        QString number;
        // The number written on the lines and terms. It differs from the document's own only for
        // "AB1", whose rows are stored under "ab1" and must still be found.
        QString rowNumber;
        int day;
        double amount;
        // Marks the pair that only SQLite can hold side by side. On the other engine both are
        // skipped, and with them their share of the totals.
        bool sqliteOnly = false;
    } documents[] = {
        { u"\u00B51"_s, u"\u00B51"_s, 20, 10 },
        { u"\u03BC1"_s, u"\u03BC1"_s, 21, 20 },
        { u"AB1"_s, u"ab1"_s, 22, 30 },
        { u"\u00C91"_s, u"\u00C91"_s, 23, 40, true },
        { u"\u00E91"_s, u"\u00E91"_s, 24, 50, true },
    };
    QStringList invoices, notes;
    for (const auto &d : documents) {
        if (d.sqliteOnly && !sqlite)
            continue;
        // Every document has a day of its own, so sorting by date gives the order of the array and
        // the expected rows can be appended as the documents are stored.
        const QDate day(2024, 8, d.day);
        const QString date = day.toString(u"dd/MM/yyyy"_s);
        const QString amount = QString::number(d.amount, 'f', 2);
        // For the first document's 10 this gives VAT of 1.30 and a net of 11.30. The amounts
        // differ between documents, so a line listed under the wrong one shows up as a wrong
        // figure.
        const QString vat = QString::number(d.amount * 0.13, 'f', 2);
        const QString net = QString::number(d.amount * 1.13, 'f', 2);
        invoice(d.number, day, u"C2"_s);
        line(d.rowNumber, 1, u"P2"_s, 0, 1, d.amount, d.amount);
        termRow(d.rowNumber, 2, 0, u"+"_s, 13, d.amount * 0.13);
        // Five rows for each document: heading, line, basic amount, VAT and net amount.
        invoices << date + u'|' + d.number + u"|Sita Traders"_s
                 << u"||   Biscuit|||Pcs|1.000|"_s + amount + u'|' + amount
                 << u"|||||Basic Amount  |Basic Amount  |Basic Amount  |"_s + amount
                 << u"|||||VAT 13 %  |VAT 13 %  |VAT 13 %  |"_s + vat
                 << u"|||||Net Amount  |Net Amount  |Net Amount  |"_s + net;
        // The same number is used for a debit note, with its line under the row number again, so
        // the notes' way of matching lines to documents is tested on the same pairs.
        insert(u"DebitNoteMaster"_s,
               { { u"VNo"_s, d.number }, { u"VDate"_s, QVariant(day) }, { u"GLCode"_s, u"C2"_s } });
        insert(u"DebitNoteDetails"_s,
               { { u"VNo"_s, d.rowNumber },
                 { u"SNo"_s, 1 },
                 { u"GLCode"_s, u"CV"_s },
                 { u"LocalAmt"_s, d.amount } });
        notes << date + u'|' + d.number + u"|Sita Traders"_s << u"||   Hari Traders|"_s + amount
              << u"||Total Amount  |"_s + amount;
    }
    // 10 + 20 + 30 + 40 + 50 on SQLite, and 10 + 20 + 30 where the last two documents are skipped.
    // The invoices add 13 %, giving 169.50 or 67.80; the notes have no terms and keep the plain
    // sum.
    const QString total = sqlite ? u"150.00"_s : u"60.00"_s;
    invoices << u"|||||Grand Total  |Grand Total  |Grand Total  |"_s
            + QString::number(total.toDouble() * 1.13, 'f', 2);
    notes << u"||Grand Total  |"_s + total;

    RegisterParams p = params(u"Date"_s, false);
    // Starts the period after the fixture's invoices of the first three days of August.
    p.dateFrom = QDate(2024, 8, 20);
    p.fromText = u"20/08/2024"_s;
    EXPECT_EQ(rows(p), invoices);
    p.openFor = u"Debit Note"_s;
    EXPECT_EQ(rows(p), notes);
}

TEST_P(Registers, TheDetailByPartyTotalsEachParty)
{
    const QStringList all = rows(params(u"Party"_s, false));
    const auto label = [](const QString &text, const QString &amount) -> QString {
        return u"|||||"_s + text + u'|' + text + u'|' + text + u'|' + amount;
    };
    // The party heading on a row of its own, then its documents, then its total.
    EXPECT_EQ(all.first(), u"||Cash In Hand"_s);
    // The party stands in the heading above, so the document's row holds only the date and the
    // number.
    EXPECT_EQ(all.at(1), u"02/08/2024|SB-X11"_s);
    EXPECT_TRUE(all.contains(label(u"Party Total  "_s, u"43.75"_s)));
    // Ram's Store has two invoices in the period, 1017.00 and 1330.00.
    EXPECT_TRUE(all.contains(label(u"Party Total  "_s, u"2347.00"_s)));
    EXPECT_EQ(all.last(), label(u"Grand Total  "_s, u"2590.75"_s));
}

TEST_P(Registers, TheProductWiseRegisterTotalsQuantitiesPerProductOnly)
{
    // A line's bill term share comes from the spread rows; quantities add up per product,
    // every other total shows "N/A" for them.
    const report::ReportResult byProduct = run(params(u"Product"_s, false));
    ASSERT_TRUE(byProduct.report);
    // The title says "Summary" although the detail layout was asked for.
    EXPECT_EQ(byProduct.report->titles.title, u"Sales Invoice Register Summary (Product Wise)"_s);
    // Products go by name, and within each its documents by date. The 117.00 on SB-S01's line is
    // the share stored as a "PB" row. Noodles add 10 + 1 = 11 pieces, while the grand total agrees
    // with that of the registers by document.
    EXPECT_EQ(test::rowsOf(byProduct.report->table),
              (QStringList { u"||Biscuit"_s,
                             u"01/08/2024|SB-S21|Sita Traders|0.000|5.000|200.00|0.00|0.00|200.00"_s,
                             u"02/08/2024|SB-X11|Cash In Hand|0.000|0.000|50.00|-6.25|0.00|43.75"_s,
                             u"||Product Total  |0.000|5.000|250.00|-6.25|0.00|243.75"_s, u"||Noodles"_s,
                             u"01/08/2024|SB-S01|Ram's Store|2.000|10.000|1000.00|-100.00|117.00|1017.00"_s,
                             u"03/08/2024|US1|Ram's Store|0.000|1.000|1330.00|0.00|0.00|1330.00"_s,
                             u"||Product Total  |2.000|11.000|2330.00|-100.00|117.00|2347.00"_s,
                             u"||Grand Total  |N/A|N/A|2580.00|-106.25|117.00|2590.75"_s }));

    insert(u"ProductGroup"_s,
           { { u"GrpCode"_s, u"SN"_s }, { u"GrpDesc"_s, u"Snacks"_s }, { u"GrpShortName"_s, u"SN"_s } });
    // Puts only P1 into the new group, so P2 falls under "No Group".
    company->execute(u"UPDATE Product SET GrpCode = 'SN' WHERE PCode = 'P1'"_s);
    RegisterParams byGroup = params(u"Product Group"_s, false);
    // Leaves SB-S01 and SB-S21, one document for each product, so each group holds a single line.
    byGroup.numberFilter = u"S*1"_s;
    EXPECT_EQ(rows(byGroup),
              (QStringList { u"|Group ->> |No Group"_s, u"||Biscuit"_s,
                             u"01/08/2024|SB-S21|Sita Traders|0.000|5.000|200.00|0.00|0.00|200.00"_s,
                             u"||Product Total  |0.000|5.000|200.00|0.00|0.00|200.00"_s,
                             u"||Group Total Total  |N/A|N/A|200.00|0.00|0.00|200.00"_s,
                             u"|Group ->> |Snacks"_s, u"||Noodles"_s,
                             u"01/08/2024|SB-S01|Ram's Store|2.000|10.000|1000.00|-100.00|117.00|1017.00"_s,
                             u"||Product Total  |2.000|10.000|1000.00|-100.00|117.00|1017.00"_s,
                             u"||Group Total Total  |N/A|N/A|1000.00|-100.00|117.00|1017.00"_s,
                             u"||Grand Total  |N/A|N/A|1200.00|-100.00|117.00|1217.00"_s }));
    // Only the "No Group" row: the products without a group.
    byGroup.products.groups = { { u"No Group"_s } };
    const QStringList noGroup = rows(byGroup);
    // Group heading, product heading, the one line, then the totals of product, group and report.
    EXPECT_EQ(noGroup.size(), 6);
    EXPECT_EQ(noGroup.last(), u"||Grand Total  |N/A|N/A|200.00|0.00|0.00|200.00"_s);
}

TEST_P(Registers, OutstandingOrdersAndChallans)
{
    // An order line of 10 met by a challan of 4 and an invoice of 3; a line never
    // delivered; an order delivered in full. The challans: one invoiced in part, one not.
    const auto document
        = [this](const QString &table, const QString &number, const QDate &day, const QString &party) {
              insert(table + u"Master"_s,
                     { { u"VNo"_s, number }, { u"VDate"_s, QVariant(day) }, { u"GLCode"_s, party } });
          };
    // Writes one line of an order, challan or invoice. The optional reference adds the columns
    // that tie the line to the order or challan line it fulfils, by number and serial number;
    // without it the line stands alone.
    const auto docLine = [this](const QString &table, const QString &number, int sno,
                                const QString &productCode, double qty, const QVariantMap &reference = {}) {
        QVariantMap values {
            { u"VNo"_s, number }, { u"SNo"_s, sno }, { u"PCode"_s, productCode }, { u"Qty"_s, qty }
        };
        values.insert(reference);
        insert(table + u"Details"_s, values);
    };
    document(u"SalesOrder"_s, u"SO1"_s, QDate(2024, 8, 5), u"C1"_s);
    docLine(u"SalesOrder"_s, u"SO1"_s, 1, u"P1"_s, 10);
    docLine(u"SalesOrder"_s, u"SO1"_s, 2, u"P2"_s, 5);
    document(u"SalesOrder"_s, u"SO2"_s, QDate(2024, 8, 5), u"C2"_s);
    docLine(u"SalesOrder"_s, u"SO2"_s, 1, u"P2"_s, 2);
    document(u"SalesChallan"_s, u"SC1"_s, QDate(2024, 8, 6), u"C1"_s);
    docLine(u"SalesChallan"_s, u"SC1"_s, 1, u"P1"_s, 4, { { u"OrderNo"_s, u"SO1"_s }, { u"OrderSNo"_s, 1 } });
    document(u"SalesChallan"_s, u"SC2"_s, QDate(2024, 8, 7), u"C2"_s);
    // Delivers all of SO2. Nothing is left open, so SO2 appears in none of the order registers
    // below, while the challan SC2 itself is still to be invoiced.
    docLine(u"SalesChallan"_s, u"SC2"_s, 1, u"P2"_s, 2, { { u"OrderNo"_s, u"SO2"_s }, { u"OrderSNo"_s, 1 } });
    // Dated in October, outside the period the registers are run for, yet its quantities count as
    // delivered: the period chooses the orders and challans, not what has been set against them.
    document(u"SalesInvoice"_s, u"SB-O1"_s, QDate(2024, 10, 1), u"C1"_s);
    // Invoices 3 pieces straight from the order. With the challan's 4 that makes 7 delivered and 3
    // of the 10 open.
    docLine(u"SalesInvoice"_s, u"SB-O1"_s, 1, u"P1"_s, 3,
            { { u"OrderNo"_s, u"SO1"_s }, { u"OrderSNo"_s, 1 } });
    // Refers to the challan and not to the order, so it reduces SC1 from 4 to 3 but leaves the
    // order's delivered quantity at 7; the same goods are not counted twice.
    docLine(u"SalesInvoice"_s, u"SB-O1"_s, 2, u"P1"_s, 1,
            { { u"ChallanNo"_s, u"SC1"_s }, { u"ChallanSNo"_s, 1 } });

    struct Case
    {
        const char *openFor;
        const char *sortOn;
        bool summary;
        QString title;
        QStringList rows;
    };
    // Each row ends with the quantity, the part already met and the rest. Where nothing has been
    // met the middle cell is empty, not 0.000.
    const QList<Case> cases {
        { "Outstanding Sales Order",
          "Invoice No",
          false,
          u"Outstanding Sales Order Details (Invoice No Wise)"_s,
          { u"05/08/2024|SO1|Ram's Store"_s, u"|P1|  Noodles|   Pcs|10.000|7.000|3.000"_s,
            u"|P2|  Biscuit|   Pcs|5.000||5.000"_s } },
        { "Outstanding Sales Challan",
          "Party",
          false,
          u"Outstanding Sales Challan Details (Party Wise)"_s,
          { u"||Ram's Store"_s, u"06/08/2024|SC1"_s, u"|P1|  Noodles|   Pcs|4.000|1.000|3.000"_s,
            u"||Sita Traders"_s, u"07/08/2024|SC2"_s, u"|P2|  Biscuit|   Pcs|2.000||2.000"_s } },
        // Summed per product: the product's row holds its figures, its total repeats them.
        { "Outstanding Sales Order",
          "Product",
          true,
          u"Outstanding Sales Order Summary (Product Wise)"_s,
          { u"|P2|Biscuit|Pcs|5.000||5.000"_s, u"||Total||5.000||5.000"_s,
            u"|P1|Noodles|Pcs|10.000|7.000|3.000"_s, u"||Total||10.000|7.000|3.000"_s,
            u"||Grand Total||15.000|7.000|8.000"_s } },
        { "Outstanding Sales Challan",
          "Product",
          false,
          u"Outstanding Sales Challan Details (Product Wise)"_s,
          { u"|P2|Biscuit|Pcs"_s, u"07/08/2024|SC2|    Sita Traders||2.000||2.000"_s,
            u"||Total||2.000||2.000"_s, u"|P1|Noodles|Pcs"_s,
            u"06/08/2024|SC1|    Ram's Store||4.000|1.000|3.000"_s, u"||Total||4.000|1.000|3.000"_s,
            u"||Grand Total||6.000|1.000|5.000"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        RegisterParams p = params(QString::fromLatin1(c.sortOn), c.summary);
        p.openFor = QString::fromLatin1(c.openFor);
        const report::ReportResult result = run(p);
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, c.title);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }

    // The products picked and the period narrow the by-product register too.
    RegisterParams picked = params(u"Product"_s, true);
    picked.openFor = u"Outstanding Sales Order"_s;
    picked.products.products = { { u"Noodles"_s } };
    EXPECT_EQ(rows(picked).last(), u"||Grand Total||10.000|7.000|3.000"_s);
    // The orders are dated the 5th, so a period of the 6th alone finds none, although a challan
    // against them has that date. run() is used because rows() would count the missing report as a
    // failure.
    picked.dateFrom = picked.dateTo = QDate(2024, 8, 6);
    EXPECT_FALSE(run(picked).report);
}

TEST_P(Registers, NotesAndReceiptsAndPayments)
{
    ledger(u"CV"_s, u"Hari Traders"_s, u"CV"_s, u"Customer/Vendor"_s);
    ledger(u"V1"_s, u"Bishal Suppliers"_s, u"V1"_s, u"Vendor"_s);
    insert(u"SubLedger"_s,
           { { u"SlCode"_s, u"S1"_s }, { u"SlDesc"_s, u"Branch A"_s }, { u"SlShortName"_s, u"S1"_s } });
    // A note with two lines (one with a sub ledger and a narration) and one without lines.
    insert(u"DebitNoteMaster"_s,
           { { u"VNo"_s, u"DN1"_s }, { u"VDate"_s, QVariant(QDate(2024, 8, 4)) }, { u"GLCode"_s, u"C1"_s } });
    insert(u"DebitNoteDetails"_s,
           { { u"VNo"_s, u"DN1"_s },
             { u"SNo"_s, 1 },
             { u"GLCode"_s, u"C2"_s },
             { u"SLCode"_s, u"S1"_s },
             { u"LocalAmt"_s, 100 },
             { u"Narration"_s, u"freight"_s } });
    insert(u"DebitNoteDetails"_s,
           { { u"VNo"_s, u"DN1"_s }, { u"SNo"_s, 2 }, { u"GLCode"_s, u"CASH"_s }, { u"LocalAmt"_s, 50 } });
    // Has no lines on purpose: the note must still be listed, with 0.00, and not vanish because
    // there is nothing to join it to.
    insert(u"DebitNoteMaster"_s,
           { { u"VNo"_s, u"DN2"_s }, { u"VDate"_s, QVariant(QDate(2024, 8, 5)) }, { u"GLCode"_s, u"C2"_s } });
    // A cash voucher paid by a cheque dated before it: a customer, a customer who is a
    // vendor too, a vendor.
    insert(u"CashBankMaster"_s,
           { { u"VNo"_s, u"CB1"_s },
             { u"VDate"_s, QVariant(QDate(2024, 8, 4)) },
             { u"GLCode"_s, u"CASH"_s },
             { u"ChqNo"_s, u"CHQ7"_s },
             { u"ChqDate"_s, QVariant(QDate(2024, 7, 30)) } });
    // Adds a line to voucher CB1. Received and paid amounts have a column each, and a line fills
    // one and leaves the other at zero.
    const auto voucherLine = [this](int sno, const QString &ledgerCode, double received, double paid) {
        insert(u"CashBankDetails"_s,
               { { u"VNo"_s, u"CB1"_s },
                 { u"SNo"_s, sno },
                 { u"GLCode"_s, ledgerCode },
                 { u"RecLocalAmt"_s, received },
                 { u"PayLocalAmt"_s, paid } });
    };
    // The three ledgers separate the registers: the customers' one takes the first two lines, 500
    // received and 200 paid, and leaves out the vendor's 80.
    voucherLine(1, u"C1"_s, 500, 0);
    voucherLine(2, u"CV"_s, 0, 200);
    voucherLine(3, u"V1"_s, 0, 80);

    struct Case
    {
        const char *name;
        std::function<void(RegisterParams &)> set;
        QString title;
        QStringList rows;
    };
    const QList<Case> cases {
        { "note summary",
          [](RegisterParams &p) {
              // DN1's two lines add up to 100 + 50 = 150, and since each note has a day of its
              // own, each is followed by its own subtotal.
              p.openFor = u"Debit Note"_s;
              p.summary = true;
          },
          u"Debit Note Register Summary (Date Wise)"_s,
          { u"04/08/2024|DN1|Ram's Store|150.00"_s, u"||Party Total  |150.00"_s,
            u"05/08/2024|DN2|Sita Traders|0.00"_s, u"||Party Total  |0.00"_s, u"||Total  |150.00"_s } },
        // "Sub Ledger" gives the sub-ledger rows, "Remarks" the narrations.
        { "note detail",
          [](RegisterParams &p) {
              p.openFor = u"Debit Note"_s;
              p.sortOn = u"Invoice No"_s;
              p.itemDesc = true;
              p.remarks = true;
          },
          u"Debit Note Register Details (Invoice No Wise)"_s,
          { u"04/08/2024|DN1|Ram's Store"_s, u"||   Sita Traders|100.00"_s,
            u"|Sub Ledger ->>|     Branch A"_s, u"   Narr ->>|freight|freight"_s,
            u"||   Cash In Hand|50.00"_s, u"||Total Amount  |150.00"_s, u"05/08/2024|DN2|Sita Traders"_s,
            u"||Total Amount  |0.00"_s, u"||Grand Total  |150.00"_s } },
        // A company that types ledgers by short name picks the parties by it.
        { "note by short name",
          [](RegisterParams &p) {
              p.openFor = u"Debit Note"_s;
              p.summary = true;
              p.sortOn = u"Party"_s;
              p.partiesByShortName = true;
              p.parties.ledgers = { { u"C1"_s } };
          },
          u"Debit Note Register Summary (Party Wise)"_s,
          { u"04/08/2024|DN1|Ram's Store|150.00"_s, u"||Party Total  |150.00"_s,
            u"||Grand Total  |150.00"_s } },
        // Customers' lines only; a zero amount leaves its cell empty; the cheque shows its
        // own date.
        { "customers' receipts",
          [](RegisterParams &p) {
              // The voucher's second line leaves the date empty but repeats the voucher number and
              // cash ledger, and the cheque row follows every line.
              p.openFor = u"Customer Wise Receipt/Payment"_s;
              p.remarks = true;
          },
          u"Customer Wise Receipt/Payment Register Summary (Date Wise)"_s,
          { u"04/08/2024|CB1|Cash In Hand|Ram's Store|500.00"_s, u"||Cheque No ->>|CHQ7    30/07/2024"_s,
            u"|CB1|Cash In Hand|Hari Traders||200.00"_s, u"||Cheque No ->>|CHQ7    30/07/2024"_s,
            u"|||Party Total  |500.00|200.00"_s, u"|||Total  |500.00|200.00"_s } },
        { "one vendor by short name",
          [](RegisterParams &p) {
              // The zero received amount is an empty cell in the line but 0.00 in the totals below
              // it.
              p.openFor = u"Receipt/Payment"_s;
              p.sortOn = u"Party"_s;
              p.partiesByShortName = true;
              p.parties.ledgers = { { u"V1"_s } };
          },
          u"Receipt/Payment Register Summary (Party Wise)"_s,
          { u"04/08/2024|CB1|Cash In Hand|Bishal Suppliers||80.00"_s, u"|||Party Total  |0.00|80.00"_s,
            u"|||Grand Total  |0.00|80.00"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The summary flag is off unless a case turns it on. The receipt and payment registers are
        // titled "Summary" all the same.
        RegisterParams p = params(u"Date"_s, false);
        c.set(p);
        const report::ReportResult result = run(p);
        ASSERT_TRUE(result.report);
        EXPECT_EQ(result.report->titles.title, c.title);
        EXPECT_EQ(test::rowsOf(result.report->table), c.rows);
    }
}

namespace {

// Runs the same company through the parameter form instead of calling the builder: a test queues
// what shall happen in the form, opens it through the registry, and then looks at the report
// window it leaves behind.
class RegisterForm : public Registers
{
protected:
    void SetUp() override
    {
        Registers::SetUp();
        // Checked again because a fatal failure in the base class's SetUp() only returns to this
        // point.
        if (HasFatalFailure())
            return;
        Session &s = session();
        // The form takes its period from the session: the last test enters no dates and finds
        // these two in the report's header.
        s.ReportDateFrom = QDate(2024, 8, 1);
        s.ReportDateTo = QDate(2024, 8, 31);
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
        // The factory below holds a copy of this pointer and not the fixture itself. It is
        // registered in every SetUp(), with the connection of the test about to run.
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptARAPRegister"_s, [c](QWidget *parent) -> QWidget * {
            return new RptARAPRegister(*c, *c, parent);
        });
    }

    // Both scripts are told what to expect before the action that opens the box or dialog, since a
    // modal one holds up the code that opened it.
    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace

TEST_P(RegisterForm, EveryVariantOpensWithItsOwnOptions)
{
    for (const RegisterVariant &variant : registerVariants()) {
        SCOPED_TRACE(variant.openFor.toStdString());
        // Captures the variant by reference, which holds because show() at the end of the loop
        // body runs the script before the loop moves on.
        dialogs.expect(u"RptARAPRegister"_s, [&variant](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), variant.openFor + u" Register"_s);
            // Documents and outstanding registers have lines with products, which adds three sort
            // items to the five that all variants share.
            const bool byProduct
                = variant.group == RegisterGroup::Documents || variant.group == RegisterGroup::Outstanding;
            auto *sort = control<QComboBox>(form, "CboSortOn");
            EXPECT_EQ(sort->count(), byProduct ? 8 : 5);
            EXPECT_EQ(sort->currentText(), u"Date"_s);
            const bool receipts = variant.group == RegisterGroup::ReceiptsPayments;
            // The receipts reuse the form's check boxes under other captions, so the same control
            // means "Summary" in one variant and "Sub Ledger" in another.
            EXPECT_EQ(control<QCheckBox>(form, "ChkSummary")->text(),
                      receipts ? u"Sub Ledger"_s : u"Summary"_s);
            EXPECT_EQ(control<QCheckBox>(form, "ChkRemarks")->text(),
                      receipts ? u"Cheque No/Date"_s : u"Remarks"_s);
            // Asks whether the box would show within the form, which does not depend on whether
            // the form itself is on the screen yet.
            EXPECT_EQ(control<QCheckBox>(form, "ChkBatch")->isVisibleTo(&form),
                      variant.group == RegisterGroup::Documents
                          || variant.group == RegisterGroup::Outstanding);
            EXPECT_EQ(control<QComboBox>(form, "CboCurrency")->isEnabled(),
                      variant.group != RegisterGroup::Outstanding);
            // Under "Date" nothing is picked: Select All does not apply.
            EXPECT_FALSE(control<QCheckBox>(form, "ChkSelectAll")->isEnabled());
            EXPECT_TRUE(control<QCheckBox>(form, "ChkItemDesc")->isEnabled());
            // A product item leaves no room for the options by document...
            if (byProduct) {
                // Index 5 is the first item after the five common ones.
                sort->setCurrentIndex(5);
                EXPECT_FALSE(control<QCheckBox>(form, "ChkRemarks")->isEnabled());
                EXPECT_EQ(control<QCheckBox>(form, "ChkSummary")->isEnabled(),
                          variant.openFor == u"Outstanding Sales Order"_s);
            }
            // ...and "Agent" offers the document's own agent.
            sort->setCurrentIndex(3);
            EXPECT_TRUE(control<QCheckBox>(form, "ChkDocAgent")->isEnabled());
            EXPECT_TRUE(control<QCheckBox>(form, "ChkSelectAll")->isEnabled());
            // Closes the modal form without running a report, so that show() returns and the next
            // variant can open.
            control<QAbstractButton>(form, "CmdCancel")->click();
        });
        FormRegistry::instance().show(u"RptARAPRegister"_s, ShowMode::ModalNew, variant.openFor);
    }
}

TEST_P(RegisterForm, EveryVariantRunsIntoItsWindow)
{
    // One document (or voucher) of each kind on the 10th of August; the vouchers' line is
    // on a ledger that is customer and vendor alike.
    ledger(u"CV"_s, u"Hari Traders"_s, u"CV"_s, u"Customer/Vendor"_s);
    // Several variants can read the same tables, and T1 must be stored only once in each. The
    // sales invoices are left out because the fixture has already filled them.
    QStringList masters;
    for (const RegisterVariant &variant : registerVariants()) {
        const RegisterTables &t = variant.tables;
        if (masters.contains(t.master) || t.master == u"SalesInvoiceMaster"_s)
            continue;
        masters.append(t.master);
        insert(t.master,
               { { u"VNo"_s, u"T1"_s },
                 { u"VDate"_s, QVariant(QDate(2024, 8, 10)) },
                 { u"GLCode"_s, u"C1"_s } });
        // The line's columns depend on the group: receipts need a received amount, notes a ledger
        // and an amount, the others a product and a quantity.
        if (variant.group == RegisterGroup::ReceiptsPayments)
            insert(t.detail,
                   { { u"VNo"_s, u"T1"_s },
                     { u"SNo"_s, 1 },
                     { u"GLCode"_s, u"CV"_s },
                     { u"RecLocalAmt"_s, 5 } });
        else if (variant.group == RegisterGroup::Notes)
            insert(
                t.detail,
                { { u"VNo"_s, u"T1"_s }, { u"SNo"_s, 1 }, { u"GLCode"_s, u"C2"_s }, { u"LocalAmt"_s, 5 } });
        else
            insert(t.detail,
                   { { u"VNo"_s, u"T1"_s }, { u"SNo"_s, 1 }, { u"PCode"_s, u"P1"_s }, { u"Qty"_s, 1 } });
    }
    for (const RegisterVariant &variant : registerVariants()) {
        SCOPED_TRACE(variant.openFor.toStdString());
        // Accepts the form as it opens, with its default sort by date, and waits until it has
        // closed.
        dialogs.expect(u"RptARAPRegister"_s, [](QDialog &form) {
            control<QAbstractButton>(form, "Cmdok")->click();
            EXPECT_TRUE(test::waitFor(
                u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(u"RptARAPRegister"_s, ShowMode::ModalNew, variant.openFor);
        FrmReportDisplay *window = test::openReportWindow();
        ASSERT_NE(window, nullptr);
        // The window can be open while its rows are still coming in, so the test waits for the
        // filling to end before it reads from the window or closes it.
        EXPECT_TRUE(test::waitFor(
            u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        // Works out the middle of the expected title: "Register Details" as a rule, "Register
        // Summary" for receipts, which have no detail layout by default, and "Details" alone for
        // outstanding registers, as in "Outstanding Sales Order Details (Date Wise)".
        QString layout = u" Register Details"_s;
        if (variant.group == RegisterGroup::ReceiptsPayments)
            layout = u" Register Summary"_s;
        else if (variant.group == RegisterGroup::Outstanding)
            layout = u" Details"_s;
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(),
                  variant.openFor + layout + u" (Date Wise)"_s);
        window->close();
        // Lets the events of the closing run, so that the next variant does not come upon this
        // window when it looks for its own.
        QApplication::processEvents();
    }
}

TEST_P(RegisterForm, PicksNarrowTheRegisterAndSummaryDisablesTheDetailOptions)
{
    // The sales invoices by party, picking one customer: the detail in a window.
    dialogs.expect(u"RptARAPRegister"_s, [this](QDialog &form) {
        // Index 2 is "Party", an order that asks for a pick list unless everything is selected.
        control<QComboBox>(form, "CboSortOn")->setCurrentIndex(2);
        // Queued from within the running form, because the list opens on top of it when OK is
        // clicked. Cancelling the list leaves nothing picked, which brings up the message expected
        // next.
        dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
            EXPECT_EQ(list.windowTitle(), u"Party List"_s);
            control<QAbstractButton>(list, "CmdCancel")->click();
        });
        messages.information(u"No List Selected"_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        // After the message the form must stay open for another try, and no report window may have
        // been made.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);

        // With everything selected the second click on OK needs no pick list, so none is scripted
        // for it.
        control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
        control<QCheckBox>(form, "ChkSummary")->setChecked(true);
        EXPECT_FALSE(control<QCheckBox>(form, "ChkRemarks")->isEnabled());
        // Leaves SB-S01 and SB-S21, as in the filter test, one document for each of two parties.
        control<QLineEdit>(form, "TxtFilter")->setText(u"S*1"_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptARAPRegister"_s, ShowMode::ModalNew, u"Sales Invoice"_s);
    FrmReportDisplay *window = test::openReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(),
              u"Sales Invoice Register Summary (Party Wise)"_s);
    EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date From 01/08/2024 To 31/08/2024"_s);
    EXPECT_EQ(window->table().text(0, 2), u"Ram's Store"_s);
    // Row 4 is the last: document and party total for Ram's Store, the same for Sita Traders, then
    // the grand total of 1017.00 + 200.00 = 1217.00.
    EXPECT_EQ(window->table().text(4, 2), u"Grand Total  "_s);
    EXPECT_EQ(window->table().text(4, 6), u"1217.00"_s);
    window->close();
}

// Tests written with TEST_P run only once their suite is instantiated with parameters. The form
// suite needs a line of its own, because an instantiation does not carry over to a derived
// fixture.
VANTREL_ON_BOTH_ENGINES(Registers);
VANTREL_ON_BOTH_ENGINES(RegisterForm);
