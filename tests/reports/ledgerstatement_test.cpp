// The ledger statements over two companies' books, on both engines: every arrangement's
// headings and totals in their order, each total against the rows it closes, the rows
// of the statements, and the multi-company statement.
#include "reports/accounting/ledgerstatement.h"
#include "reports/accounting/multicompany.h"
#include "tests/reports/ledgerbooks.h"
#include "tests/reportwindow/reporttest.h"

#include <QtCore/QHash>
#include <gtest/gtest.h>
#include <vector>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;

namespace {

// A balance as the grid shows it ("150.00Dr", "150.00Cr", "Nill", or a plain amount),
// as a signed value.
Amount signedBalance(const QString &text)
{
    // The side is carried by the suffix, so a credit balance turns negative: "150.00Cr" gives -150
    // and "150.00Dr" gives 150. A plain "-250.00" has no suffix to test and keeps the sign it is
    // shown with.
    const Amount value = report::shownAmount(text);
    return text.endsWith(u"Cr"_s) ? -value : value;
}

// The running sums of one heading that is still open. The checkers below keep a stack of these,
// innermost last, and add each row to all of them, so an outer total covers everything nested
// inside it.
struct Scope
{
    // The kind of heading that opened the scope. It must equal the kind the closing total is
    // mapped to, which is how wrong nesting is noticed.
    QString kind;
    // The sum of the openings, debit positive and credit negative, so that ob + dr - cr is the
    // closing balance.
    Amount ob;
    // Debits and credits are summed apart and unsigned, because a total row shows both columns and
    // not just their difference.
    Amount dr;
    Amount cr;
};

// The headings and totals of a detail statement in their order: the bold rows, each its
// label and description.
QStringList outlineOfDetail(const report::ReportTable &t)
{
    // A bold cell in column 3 marks a heading or a total. Column 2 holds the label of a group
    // heading, such as "A/C Group ->> ", and is empty for a ledger, so joining the two gives "A/C
    // Group ->> Sales Accounts" or just "Sales".
    QStringList outline;
    for (qsizetype row = 0; row < t.rowCount(); ++row)
        if (t.style(row, 3).bold)
            outline << t.text(row, 2) + t.text(row, 3);
    // Rows that are not bold (openings, vouchers, items and notes) do not appear here, so the same
    // outline holds whether or not those extra rows are asked for.
    return outline;
}

// Every total of a detail statement closes the rows since its heading: its debit and
// credit are the sums of their shown amounts, its balance their openings plus debits less
// credits. Sub ledger headings are the indented ones, or all in the sub ledger arrangement.
void expectDetailTotalsAddUp(const report::ReportTable &t, bool subLedgersOnly)
{
    // From the text of a total row to the kind of heading it closes. The match is exact, so the
    // two trailing spaces count. The group kinds are spelled as column 2 spells them, because a
    // group heading is pushed under its label as it stands.
    static const QHash<QString, QString> totals {
        { u"Grand Total  "_s, u"Grand"_s },
        { u"A/C Ledger Total  "_s, u"Ledger"_s },
        { u"Sub Ledger Total  "_s, u"SubLedger"_s },
        { u"A/C Group Total  "_s, u"A/C Group ->> "_s },
        { u"A/C Sub Group Total  "_s, u"A/C Sub Group ->> "_s },
        { u"Agent Total  "_s, u"Agent ->> "_s },
        { u"Area Total  "_s, u"Area ->> "_s },
    };
    // The grand total has no heading row of its own, so its scope is open from the start and is
    // closed by the last total.
    std::vector<Scope> open { { u"Grand"_s, {}, {}, {} } };
    int closed = 0;
    // Each row falls into one branch, and the order matters. Totals are bold like headings, so
    // they are looked for first. Next come headings with a label, then headings without one. After
    // these only plain rows are left: the opening, and whatever has an amount.
    for (qsizetype row = 0; row < t.rowCount(); ++row) {
        const QString label = t.text(row, 2);
        const QString text = t.text(row, 3);
        if (t.style(row, 3).bold && totals.contains(text)) {
            const QString kind = totals.value(text);
            // A total too many would find nothing to close, and back() on an empty vector is
            // undefined. The assertion leaves this helper only; the calling test goes on.
            ASSERT_FALSE(open.empty()) << "row " << row;
            // A copy, since the scope is popped below after it has been compared.
            const Scope scope = open.back();
            // The innermost open heading must be the one this total names. A group total that
            // comes before its last ledger's total would find "Ledger" here and fail.
            EXPECT_EQ(scope.kind, kind) << "row " << row << ": " << text.toStdString();
            // The sums are compared as text, in the table's own format. With "0.00" as the
            // pattern, a heading without debits is expected to show "0.00" and not an empty cell.
            EXPECT_EQ(t.text(row, 4), report::amountText(scope.dr, u"0.00"_s)) << "row " << row;
            EXPECT_EQ(t.text(row, 5), report::amountText(scope.cr, u"0.00"_s)) << "row " << row;
            // For Ram's Store the opening of 1000 with 675 debited and 300 credited must read
            // "1375.00Dr".
            EXPECT_EQ(t.text(row, 6), report::balanceText(scope.ob + scope.dr - scope.cr, u"0.00"_s))
                << "row " << row;
            // Popped even when a check above has failed, so that one wrong amount does not upset
            // the nesting of the rows that follow.
            open.pop_back();
            ++closed;
        } else if (t.style(row, 3).bold && !label.isEmpty()) {
            // A group heading has its label in column 2 and its name in column 3. The label serves
            // as the kind, and the totals map expects just that text.
            open.push_back({ label, {}, {}, {} });
        } else if (t.style(row, 3).bold) {
            // A bold row without a label is a ledger or a sub ledger. Under a ledger the sub
            // ledgers are indented by three spaces. When the statement is arranged by sub ledger
            // there is no ledger above them and no indent, so the caller has to say so.
            const bool subLedger = subLedgersOnly || text.startsWith(u"   "_s);
            open.push_back({ subLedger ? u"SubLedger"_s : u"Ledger"_s, {}, {}, {} });
        } else if (text == u"Opening Balance..."_s) {
            // The opening goes to each open heading, not just the nearest, so it reaches the
            // ledger, its groups and the grand total alike. It has its own sum and never enters
            // the debits or credits.
            for (Scope &scope : open)
                scope.ob += signedBalance(t.text(row, 6));
        } else if (!t.text(row, 4).isEmpty() || !t.text(row, 5).isEmpty()) {
            // Only rows with an amount in column 4 or 5 get here. Item and note rows leave both
            // empty and are passed over, so an item's "Amount : 200" is not counted on top of its
            // invoice.
            for (Scope &scope : open) {
                scope.dr += report::shownAmount(t.text(row, 4));
                scope.cr += report::shownAmount(t.text(row, 5));
            }
        }
    }
    // What is left on the stack are headings whose total never came. A missing grand total shows
    // up here too, since its scope was opened before the first row.
    EXPECT_TRUE(open.empty()) << open.size() << " headings were never totalled";
    EXPECT_GT(closed, 0);
}

// The rows of a summary: headings, ledger rows and totals, by their first cell.
QStringList outlineOfSummary(const report::ReportTable &t)
{
    // Unlike the detail, each row counts here whether bold or not, because a ledger in a summary
    // is a single plain row and its place among the headings is part of the order under test.
    QStringList outline;
    for (qsizetype row = 0; row < t.rowCount(); ++row)
        outline << t.text(row, 0);
    return outline;
}

// The same for a summary, whose ledger rows carry their own opening, debit, credit and
// balance: each row's balance adds up, and each total adds up the rows under its heading.
void expectSummaryTotalsAddUp(const report::ReportTable &t)
{
    // The summary words some totals differently from the detail: "Ledger Total" and "Sub Group
    // Total" stand without "A/C". The kinds are without the arrow, since the heading's text is cut
    // before it further down.
    static const QHash<QString, QString> totals {
        { u"Grand Total  "_s, u"Grand"_s },         { u"Ledger Total  "_s, u"Ledger"_s },
        { u"A/C Group Total  "_s, u"A/C Group"_s }, { u"Sub Group Total  "_s, u"A/C Sub Group"_s },
        { u"Agent Total  "_s, u"Agent"_s },         { u"Area Total  "_s, u"Area"_s },
    };
    // As in the detail, the grand total is open from the start because no heading announces it.
    std::vector<Scope> open { { u"Grand"_s, {}, {}, {} } };
    for (qsizetype row = 0; row < t.rowCount(); ++row) {
        const QString text = t.text(row, 0);
        const bool bold = t.style(row, 0).bold;
        // Totals are recognised before headings, both being bold. Otherwise "Grand Total  " would
        // be pushed as one more ledger heading.
        if (bold && totals.contains(text)) {
            const Scope scope = open.back();
            EXPECT_EQ(scope.kind, totals.value(text)) << "row " << row;
            // Compared as a value and not as text, because the opening of a total is shown in two
            // ways: with its side, as "900.00Dr", or signed, as "-250.00".
            EXPECT_EQ(signedBalance(t.text(row, 1)), scope.ob) << "row " << row;
            EXPECT_EQ(t.text(row, 2), report::amountText(scope.dr, u"0.00"_s)) << "row " << row;
            EXPECT_EQ(t.text(row, 3), report::amountText(scope.cr, u"0.00"_s)) << "row " << row;
            EXPECT_EQ(t.text(row, 4), report::balanceText(scope.ob + scope.dr - scope.cr, u"0.00"_s))
                << "row " << row;
            open.pop_back();
        } else if (bold) {
            // Label and name share one cell here. "A/C Group ->> Sales Accounts" is cut at the
            // arrow to "A/C Group", while a bold cell without an arrow is the heading of a ledger
            // split by sub ledger.
            const qsizetype arrow = text.indexOf(u" ->> "_s);
            open.push_back({ arrow < 0 ? u"Ledger"_s : text.left(arrow), {}, {}, {} });
        } else {
            // A plain row is a whole ledger or sub ledger with its own four figures. It is checked
            // by itself first, so an error in one row is reported there as well as in the totals
            // above it.
            const Amount ob = signedBalance(t.text(row, 1));
            const Amount dr = report::shownAmount(t.text(row, 2));
            const Amount cr = report::shownAmount(t.text(row, 3));
            EXPECT_EQ(t.text(row, 4), report::balanceText(ob + dr - cr, u"0.00"_s)) << "row " << row;
            // Added to every open scope, so the same row counts towards its nearest heading, the
            // groups around it and the grand total.
            for (Scope &scope : open) {
                scope.ob += ob;
                scope.dr += dr;
                scope.cr += cr;
            }
        }
    }
    EXPECT_TRUE(open.empty()) << open.size() << " headings were never totalled";
}

// Adds nothing to the fixture with the books; it gives these tests a suite name of their own,
// which the macro at the end of the file runs on each engine.
class LedgerStatements : public test::LedgerBooksTest
{
};

// One choice on the statement form together with the outline it must produce. The detail and the
// summary tests share this type, but their outlines differ: the summary lists plain ledger rows
// too.
struct Arrangement
{
    // Goes into the parameters' openFor: which kind of ledger the statement covers.
    const char *openFor;
    // Goes into sortOn, the arrangement within that kind. Which values make sense depends on
    // openFor.
    const char *sortOn;
    // When set, a posting is placed under its own agent and not under the customer's, so one
    // customer can appear under several agents.
    bool documentAgent;
    QStringList ledgers; // picked; empty: Select All
    // The expected first-to-last order of headings and totals, compared as a whole list, so a
    // missing, extra or misplaced row fails.
    QStringList outline;
};

} // namespace

// Runs each arrangement twice, first bare and then with the optional rows. The outline is compared
// with a fixed list, while the amounts are checked against the table's own rows, so the cases need
// no figures.
TEST_P(LedgerStatements, EveryArrangementHeadsAndTotalsInOrder)
{
    // The two trailing spaces belong to the shown text; the helpers above match totals by the same
    // spelling.
    const QString grand = u"Grand Total  "_s;
    const QString ledgerTotal = u"A/C Ledger Total  "_s;
    const QString subLedgerTotal = u"Sub Ledger Total  "_s;
    const QList<Arrangement> cases {
        { "General Ledger",
          "Ledger",
          false,
          {},
          { u"Sales"_s, ledgerTotal, u"Shop Rent"_s, ledgerTotal, u"Water"_s, ledgerTotal, grand } },
        { "General Ledger",
          "Account Group",
          false,
          {},
          { u"A/C Group ->> Indirect Expenses"_s, u"Shop Rent"_s, ledgerTotal, u"Water"_s, ledgerTotal,
            u"A/C Group Total  "_s, u"A/C Group ->> Sales Accounts"_s, u"Sales"_s, ledgerTotal,
            u"A/C Group Total  "_s, grand } },
        // The second group starts its sub groups afresh, though its first one has the
        // name of the first group's last.
        { "General Ledger",
          "Account Sub Group",
          false,
          {},
          { u"A/C Group ->> Indirect Expenses"_s, u"A/C Sub Group ->> Accrued Rents"_s, u"Shop Rent"_s,
            ledgerTotal, u"A/C Sub Group Total  "_s, u"A/C Sub Group ->> No Sub Group"_s, u"Water"_s,
            ledgerTotal, u"A/C Sub Group Total  "_s, u"A/C Group Total  "_s,
            u"A/C Group ->> Sales Accounts"_s, u"A/C Sub Group ->> No Sub Group"_s, u"Sales"_s, ledgerTotal,
            u"A/C Sub Group Total  "_s, u"A/C Group Total  "_s, grand } },
        { "Customer Ledger",
          "Customer",
          false,
          {},
          { u"Gita Fancy"_s, ledgerTotal, u"Ram's Store"_s, ledgerTotal, u"Sita Traders"_s, ledgerTotal,
            grand } },
        { "Customer Ledger",
          "Agent",
          false,
          {},
          { u"Agent ->> No Agent"_s, u"Gita Fancy"_s, ledgerTotal, u"Agent Total  "_s,
            u"Agent ->> Ram Agent"_s, u"Ram's Store"_s, ledgerTotal, u"Agent Total  "_s,
            u"Agent ->> Shyam Agent"_s, u"Sita Traders"_s, ledgerTotal, u"Agent Total  "_s, grand } },
        // By the agent of each posting: Ram's Store ends the first agent and starts the
        // next, and is closed and headed again between them.
        { "Customer Ledger",
          "Agent",
          true,
          {},
          { u"Agent ->> No Agent"_s, u"Gita Fancy"_s, ledgerTotal, u"Sita Traders"_s, ledgerTotal,
            u"Agent Total  "_s, u"Agent ->> Ram Agent"_s, u"Ram's Store"_s, ledgerTotal, u"Agent Total  "_s,
            u"Agent ->> Shyam Agent"_s, u"Ram's Store"_s, ledgerTotal, u"Sita Traders"_s, ledgerTotal,
            u"Agent Total  "_s, grand } },
        { "Customer Ledger",
          "Area",
          false,
          {},
          { u"Area ->> Kathmandu"_s, u"Ram's Store"_s, ledgerTotal, u"Area Total  "_s, u"Area ->> No Area"_s,
            u"Gita Fancy"_s, ledgerTotal, u"Area Total  "_s, u"Area ->> Pokhara"_s, u"Sita Traders"_s,
            ledgerTotal, u"Area Total  "_s, grand } },
        { "Vendor Ledger",
          "Vendor",
          false,
          {},
          { u"Bishal Suppliers"_s, ledgerTotal, u"Gita Fancy"_s, ledgerTotal, grand } },
        { "Sub Ledger",
          "Ledger Wise",
          false,
          { u"Ram's Store"_s, u"Shop Rent"_s },
          { u"Ram's Store"_s, u"   Hari Staff"_s, subLedgerTotal, u"   No SubLedger"_s, subLedgerTotal,
            ledgerTotal, u"Shop Rent"_s, u"   Hari Staff"_s, subLedgerTotal, u"   Sita Staff"_s,
            subLedgerTotal, ledgerTotal, grand } },
        { "Sub Ledger",
          "Sub Ledger",
          false,
          {},
          { u"Hari Staff"_s, subLedgerTotal, u"Sita Staff"_s, subLedgerTotal, grand } },
    };
    // The groups come in order of their names, and the placeholder for rows without a group is
    // sorted among them as a name: "No Area" stands between "Kathmandu" and "Pokhara".
    for (const Arrangement &c : cases) {
        // The helpers report failures at their own lines, so this trace is what tells which
        // arrangement was running.
        SCOPED_TRACE(std::string(c.openFor) + " / " + c.sortOn
                     + (c.documentAgent ? " / document agent" : ""));
        LedgerStatementParams p = statement(QLatin1String(c.openFor), QLatin1String(c.sortOn));
        p.documentAgent = c.documentAgent;
        // An empty list here stands for Select All and does not mean that no ledger is wanted.
        p.lists.ledgers = { c.ledgers };
        const report::Report r = run(ledgerStatement(p));
        EXPECT_EQ(outlineOfDetail(r.table), c.outline);
        // Only the arrangement by sub ledger has sub ledger headings without an indent. "Ledger
        // Wise" indents them and passes false, although its openFor is "Sub Ledger" as well.
        expectDetailTotalsAddUp(r.table, p.sortOn == u"Sub Ledger"_s);
        // With the remarks, the item detail and the sub ledger rows, the totals are those of the same lines.
        p.remarks = true;
        // The same parameters are used again with more rows switched on, so any change in the
        // outline or the totals can only come from those rows.
        p.itemDetail = true;
        // Not asked for in the sub ledger statement, where the headings already name the sub
        // ledger. The form disables the option for that statement too.
        p.subLedgerRows = p.openFor != u"Sub Ledger"_s;
        const report::Report withRows = run(ledgerStatement(p));
        // The added rows must not be bold in column 3. A bold "Sub Ledger ->>" row would enter the
        // outline and be taken for a heading that is never totalled.
        EXPECT_EQ(outlineOfDetail(withRows.table), c.outline);
        expectDetailTotalsAddUp(withRows.table, p.sortOn == u"Sub Ledger"_s);
    }
}

// The same arrangements as one row per ledger. The cases are those where the summary's headings
// differ from the detail's or where a ledger can occur more than once.
TEST_P(LedgerStatements, EverySummaryHeadsAndTotalsInOrder)
{
    const QString grand = u"Grand Total  "_s;
    const QList<Arrangement> cases {
        { "General Ledger",
          "Account Sub Group",
          false,
          {},
          { u"A/C Group ->> Indirect Expenses"_s, u"A/C Sub Group ->> Accrued Rents"_s, u"Shop Rent"_s,
            u"Sub Group Total  "_s, u"A/C Sub Group ->> No Sub Group"_s, u"Water"_s, u"Sub Group Total  "_s,
            u"A/C Group Total  "_s, u"A/C Group ->> Sales Accounts"_s, u"A/C Sub Group ->> No Sub Group"_s,
            u"Sales"_s, u"Sub Group Total  "_s, u"A/C Group Total  "_s, grand } },
        // A row for Ram's Store under each agent of its postings.
        { "Customer Ledger",
          "Agent",
          true,
          {},
          { u"Agent ->> No Agent"_s, u"Gita Fancy"_s, u"Sita Traders"_s, u"Agent Total  "_s,
            u"Agent ->> Ram Agent"_s, u"Ram's Store"_s, u"Agent Total  "_s, u"Agent ->> Shyam Agent"_s,
            u"Ram's Store"_s, u"Sita Traders"_s, u"Agent Total  "_s, grand } },
        { "Customer Ledger",
          "Area",
          false,
          {},
          { u"Area ->> Kathmandu"_s, u"Ram's Store"_s, u"Area Total  "_s, u"Area ->> No Area"_s,
            u"Gita Fancy"_s, u"Area Total  "_s, u"Area ->> Pokhara"_s, u"Sita Traders"_s, u"Area Total  "_s,
            grand } },
        { "Sub Ledger",
          "Ledger Wise",
          false,
          { u"Ram's Store"_s, u"Shop Rent"_s },
          { u"Ram's Store"_s, u"   Hari Staff"_s, u"   No SubLedger"_s, u"Ledger Total  "_s, u"Shop Rent"_s,
            u"   Hari Staff"_s, u"   Sita Staff"_s, u"Ledger Total  "_s, grand } },
        // The summary keeps the postings without a sub ledger; in order of the names.
        { "Sub Ledger",
          "Sub Ledger",
          false,
          {},
          { u"Hari Staff"_s, u"No SubLedger"_s, u"Sita Staff"_s, grand } },
    };
    // Ledger rows have no total of their own here. A ledger gets a heading and a "Ledger Total  "
    // only where it is split into its sub ledgers, as in the "Ledger Wise" case.
    for (const Arrangement &c : cases) {
        SCOPED_TRACE(std::string(c.openFor) + " / " + c.sortOn);
        LedgerStatementParams p = statement(QLatin1String(c.openFor), QLatin1String(c.sortOn));
        p.documentAgent = c.documentAgent;
        p.lists.ledgers = { c.ledgers };
        const report::Report r = run(ledgerStatementSummary(p));
        // The report must carry the title that ledgerStatementTitle gives for the same parameters.
        // This shows that the two agree; the wording itself is checked in other tests.
        EXPECT_EQ(r.titles.title, ledgerStatementTitle(p));
        EXPECT_EQ(outlineOfSummary(r.table), c.outline);
        // No flag for sub ledgers is needed, because in the summary they are plain rows and never
        // open a scope.
        expectSummaryTotalsAddUp(r.table);
    }
}

// One customer's statement with all the optional rows on, compared cell by cell. The style checks
// at the end use row numbers of this very list, so a row added to the books or to the expectation
// moves them.
TEST_P(LedgerStatements, ACustomersLinesWithTheirItemsSubLedgerAndNotes)
{
    LedgerStatementParams p = statement(u"Customer Ledger"_s, u"Customer"_s);
    p.lists.ledgers = { { u"Ram's Store"_s } };
    p.itemDetail = true;
    p.remarks = true;
    p.subLedgerRows = true;
    const report::Report r = run(ledgerStatement(p));
    EXPECT_EQ(r.titles.title, u"Customer Ledger"_s);
    EXPECT_EQ(r.titles.caption, u"Customer Ledger"_s);
    EXPECT_EQ(r.titles.header, u"Date From 01/08/2024 To 31/08/2024"_s);
    EXPECT_EQ(r.titles.subHeader, QString());
    const QString narration = test::longNarration();
    // The narration is expected in pieces of 50 characters, one row each. With 120 characters this
    // gives 50, 50 and 20.
    const QString first = narration.left(50);
    const QString second = narration.mid(50, 50);
    const QString third = narration.mid(100);
    // Makes sure that the fixture's text still fills three rows with a short last one; otherwise
    // the expected rows below would describe something else.
    ASSERT_EQ(third.size(), 20);
    // The balance runs from row to row: 1000 + 565 = 1565, less 300 = 1265, unchanged by J-5, then
    // 20, 30 and 60 up to 1375. The debits 565 + 20 + 30 + 60 make the 675 of the totals. Note
    // texts stand in three neighbouring cells alike, which the merged row then shows as one.
    EXPECT_EQ(test::rowsOf(r.table),
              (QStringList {
                  u"|||Ram's Store"_s,
                  u"|||Opening Balance...|||1000.00Dr"_s,
                  u"05/08/2024|SB|SI-1|Sales Invoice   (NPR:565.00)|565.00||1565.00Dr"_s,
                  u"|||     Noodles                Qty : 10 PKT          Amount : 200       "_s,
                  u"|||     Biscuits of the Hima   Qty : 2.5 PKT         Amount : 150       "_s,
                  u"|||     Soap                   Qty : 5 PKT           Amount : 150       "_s,
                  u"10/08/2024|CB|R-1|Cash/Bank Voucher||300.00|1265.00Dr"_s,
                  u"||Sub Ledger ->>|Hari Staff"_s,
                  u"   Narr ->>|"_s + first + u'|' + first + u'|' + first,
                  u"|"_s + second + u'|' + second + u'|' + second,
                  u"|"_s + third + u'|' + third + u'|' + third,
                  u"   Rem ->>|Cheque 123|Cheque 123|Cheque 123"_s,
                  // Debited and credited alike: the zero stands on the debit side here.
                  u"12/08/2024|JV|J-5|Journal Voucher|0.00||1265.00Dr"_s,
                  // Two lines of one voucher are two rows; two rows of one line are one.
                  u"15/08/2024|JV|J-6|Journal Voucher|20.00||1285.00Dr"_s,
                  u"15/08/2024|JV|J-6|Journal Voucher|30.00||1315.00Dr"_s,
                  u"16/08/2024|JV|J-7|Journal Voucher|60.00||1375.00Dr"_s,
                  u"|||A/C Ledger Total  |675.00|300.00|1375.00Dr"_s,
                  u"|||Grand Total  |675.00|300.00|1375.00Dr"_s,
              }));
    const report::ReportTable &t = r.table;
    // The item rows are laid out with spaces, the name cut to 20 characters ("Biscuits of the
    // Hima"), so their quantities line up only in a fixed-width font.
    EXPECT_EQ(t.style(3, 3).fontName, u"Courier New"_s);
    // Row 7 is "Sub Ledger ->>" with its label in column 2, set to the right so that it ends next
    // to the name.
    EXPECT_EQ(t.alignment(7, 2), report::CellAlignment::RightCentre);
    // Row 8 is the first line of the narration. Merging is what joins its repeated text into one
    // wide cell.
    EXPECT_TRUE(t.mergeRow(8));
    EXPECT_EQ(t.style(8, 1).fontSize, 7);
    EXPECT_EQ(t.alignment(8, 3), report::CellAlignment::LeftCentre);
    EXPECT_FALSE(t.style(8, 3).bold);
    // The heading and the grand total are bold, the notes are not; outlineOfDetail and the totals
    // check depend on this difference.
    EXPECT_TRUE(t.style(0, 3).bold);
    EXPECT_TRUE(t.style(17, 6).bold);
    EXPECT_EQ(t.alignment(17, 3), report::CellAlignment::RightCentre);
    // The columns as designed; the source column holds its values hidden.
    EXPECT_EQ(t.heading(0, 4), u"Dr Amount"_s);
    // Column 1 holds the source, such as "SB" or "CB". Its width of zero hides it on the grid, but
    // the cell texts are still there for whoever reads the table.
    EXPECT_EQ(t.column(1).width, 0);
    EXPECT_EQ(t.column(3).width, 5000);
}

// J-5 debits and credits the same customer with equal amounts. The row must still appear, with
// "0.00" on one side and nothing on the other.
TEST_P(LedgerStatements, ALineThatNetsToNothingShowsItsZero)
{
    // On the credit side, but on the debit side in the customer statement.
    struct Case
    {
        const char *openFor;
        const char *sortOn;
        // The column where the zero is expected: 4 is the debit, 5 the credit.
        int column;
    };
    for (const Case &c :
         { Case { "Customer Ledger", "Customer", 4 }, Case { "Sub Ledger", "Ledger Wise", 5 } }) {
        SCOPED_TRACE(c.openFor);
        LedgerStatementParams p = statement(QLatin1String(c.openFor), QLatin1String(c.sortOn));
        // A single ledger, so that the first J-5 found below is the one of this customer.
        p.lists.ledgers = { { u"Ram's Store"_s } };
        const report::ReportTable t = run(ledgerStatement(p)).table;
        qsizetype row = 0;
        // Searched by voucher number, because the row's position differs between the two
        // arrangements.
        while (row < t.rowCount() && t.text(row, 2) != u"J-5"_s)
            ++row;
        // If J-5 were dropped the loop would stop at the row count, and the reads below would be
        // outside the table.
        ASSERT_LT(row, t.rowCount());
        EXPECT_EQ(t.text(row, c.column), u"0.00"_s);
        // 9 - column is the other amount column: 4 gives 5 and 5 gives 4.
        EXPECT_EQ(t.text(row, 9 - c.column), QString());
        // The row before must carry a balance for this to mean anything. It does, since no item or
        // note rows were asked for.
        EXPECT_EQ(t.text(row, 6), t.text(row - 1, 6)); // the balance unchanged
    }
}

// The detail nets the two sides of a line, the summary does not. For Ram's Store 765 and 390 are
// each 90 more than 675 and 300, so the difference of 375 and the closing 1375 are the same in
// both.
TEST_P(LedgerStatements, TheSummaryAddsDebitsAndCreditsApart)
{
    // The grand total follows from the rows: the openings 150 + 1000 - 250 give 900, and 900 +
    // 2095 - 590 gives 2405.
    const report::Report r = run(ledgerStatementSummary(statement(u"Customer Ledger"_s, u"Customer"_s)));
    EXPECT_EQ(r.titles.title, u"Customer Ledger"_s);
    EXPECT_EQ(r.table.heading(0, 2), u"Debit Amount"_s);
    // Ram's Store: 765 debited and 390 credited, where the detail shows 675 and 300 net.
    EXPECT_EQ(test::rowsOf(r.table),
              (QStringList {
                  u"Gita Fancy|150.00Dr|0.00|0.00|150.00Dr"_s,
                  u"Ram's Store|1000.00Dr|765.00|390.00|1375.00Dr"_s,
                  u"Sita Traders|250.00Cr|1330.00|200.00|880.00Dr"_s,
                  u"Grand Total  |900.00Dr|2095.00|590.00|2405.00Dr"_s,
              }));
    // A group's opening is signed, without its side.
    const report::Report byArea = run(ledgerStatementSummary(statement(u"Customer Ledger"_s, u"Area"_s)));
    // The opening credit of 250 reads "-250.00" in a group's total, while the balance beside it
    // keeps its side: -250 + 1330 - 200 = 880, shown as "880.00Dr".
    EXPECT_TRUE(test::rowsOf(byArea.table).contains(u"Area Total  |-250.00|1330.00|200.00|880.00Dr"_s));
    // Arranged by area, the customer statement is titled as a general ledger; only the plain
    // customer arrangement carries the name "Customer Ledger".
    EXPECT_EQ(byArea.titles.title, u"General Ledger (Area Wise)"_s);
}

// Guards against lines being merged because they look alike. OB-1 and OB-2 both have an empty
// Particulars cell, yet their 75 and 25 must stay two rows and both count in the 600.
TEST_P(LedgerStatements, EveryLineOfASubLedgerHasItsRow)
{
    // Two lines of a kind without a name and without a currency leave their Particulars
    // empty; each still has a row of its own and its amount in the total.
    const report::Report r = run(ledgerStatement(statement(u"Sub Ledger"_s, u"Sub Ledger"_s)));
    // The balance changes side on the way: 100 debit less 300 is "200.00Cr", and 12000 more makes
    // "11800.00Dr". The second sub ledger has no opening, so no opening row is shown for it and
    // its balance starts from zero.
    EXPECT_EQ(r.titles.title, u"Sub Ledger"_s);
    EXPECT_EQ(test::rowsOf(r.table),
              (QStringList {
                  u"|||Hari Staff"_s,
                  u"|||Opening Balance...|||100.00Dr"_s,
                  u"10/08/2024|CB|R-1|Cash/Bank Voucher||300.00|200.00Cr"_s,
                  u"20/08/2024|JV|J-8|Journal Voucher|12000.00||11800.00Dr"_s,
                  u"|||Sub Ledger Total  |12000.00|300.00|11800.00Dr"_s,
                  u"|||Sita Staff"_s,
                  u"02/08/2024|OB|OB-1||75.00||75.00Dr"_s,
                  u"02/08/2024|OB|OB-2||25.00||100.00Dr"_s,
                  u"21/08/2024|JV|J-10|Journal Voucher|500.00||600.00Dr"_s,
                  u"|||Sub Ledger Total  |600.00|0.00|600.00Dr"_s,
                  u"|||Grand Total  |12600.00|300.00|12400.00Dr"_s,
              }));
}

// Four separate questions about the same customer books: a foreign currency, the choice of
// calendar, a reversed period, and a period without any rows. Each starts from fresh parameters,
// so no setting carries over.
TEST_P(LedgerStatements, ACurrencyTheOtherCalendarAndAPeriodWithoutLines)
{
    // A currency: its postings alone, in its amounts, without the currency note.
    LedgerStatementParams dollars = statement(u"Customer Ledger"_s, u"Customer"_s);
    // The currency needs both the switch and the code. The sub header is a text the caller
    // supplies, and the report just shows it.
    dollars.foreignCurrency = true;
    dollars.currencyCode = u"USD"_s;
    dollars.subHeader = u"In US Dollar"_s;
    // Only the customer with a dollar posting remains. No opening row is expected, and the balance
    // is the 10.00 of that posting alone.
    const report::Report r = run(ledgerStatement(dollars));
    EXPECT_EQ(r.titles.subHeader, u"In US Dollar"_s);
    EXPECT_EQ(test::rowsOf(r.table),
              (QStringList { u"|||Sita Traders"_s, u"25/08/2024|JV|J-11|Journal Voucher|10.00||10.00Dr"_s,
                             u"|||A/C Ledger Total  |10.00|0.00|10.00Dr"_s,
                             u"|||Grand Total  |10.00|0.00|10.00Dr"_s }));

    // The other calendar shows the Miti the posting keeps.
    LedgerStatementParams miti = statement(u"Customer Ledger"_s, u"Customer"_s);
    // With one customer picked, row 0 is the heading, row 1 the opening and row 2 the first
    // voucher, whose date cell is read in the checks that follow.
    miti.lists.ledgers = { { u"Ram's Store"_s } };
    miti.otherCalendar = true;
    EXPECT_EQ(run(ledgerStatement(miti)).table.text(2, 0), u"21/04/2081"_s);
    // A company that types Miti shows it unticked, and the AD day when ticked.
    miti.adDates = false;
    miti.otherCalendar = false;
    EXPECT_EQ(run(ledgerStatement(miti)).table.text(2, 0), u"21/04/2081"_s);
    miti.otherCalendar = true;
    EXPECT_EQ(run(ledgerStatement(miti)).table.text(2, 0), u"05/08/2024"_s);

    // A period that ends before it starts: the openings alone, with zero totals.
    LedgerStatementParams reversed = statement(u"Customer Ledger"_s, u"Customer"_s);
    reversed.lists.ledgers = { { u"Gita Fancy"_s } };
    // Later than the period's end of 31/08/2024, so no voucher can fall into it, but the opening
    // is still shown.
    reversed.dateFrom = QDate(2024, 9, 30);
    EXPECT_EQ(test::rowsOf(run(ledgerStatement(reversed)).table),
              (QStringList { u"|||Gita Fancy"_s, u"|||Opening Balance...|||150.00Dr"_s,
                             u"|||A/C Ledger Total  |0.00|0.00|150.00Dr"_s,
                             u"|||Grand Total  |0.00|0.00|150.00Dr"_s }));
    // The summary must agree with the detail here: a ledger with an opening and no movement keeps
    // its row, with zeros for both sides.
    EXPECT_EQ(test::rowsOf(run(ledgerStatementSummary(reversed)).table),
              (QStringList { u"Gita Fancy|150.00Dr|0.00|0.00|150.00Dr"_s,
                             u"Grand Total  |150.00Dr|0.00|0.00|150.00Dr"_s }));

    // Nothing matches: "Record not Found.".
    LedgerStatementParams none = statement(u"Vendor Ledger"_s, u"Vendor"_s);
    none.dateFrom = QDate(2023, 1, 1);
    none.dateTo = QDate(2023, 1, 31);
    // Collected directly, since there is no report to look at: the result then holds no report,
    // only the message to show.
    const report::ReportResult empty = report::collectReport(ledgerStatement(none), *company);
    EXPECT_FALSE(empty.report);
    EXPECT_EQ(empty.noRowsMessage, u"Record not Found."_s);
}

// Covers the filter twice, by the rows it lets through and by its SQL text. "No Area" is not the
// name of an area but stands for customers without one.
TEST_P(LedgerStatements, PickedNamesAreBoundAndThePlaceholderTakesTheRowsWithout)
{
    LedgerStatementParams p = statement(u"Customer Ledger"_s, u"Area"_s);
    // "Kathmandu" is a real name and "No Area" the placeholder. The third customer belongs to
    // Pokhara and must fall out, although it is picked in the list of ledgers below.
    p.lists.areas = { { u"No Area"_s, u"Kathmandu"_s } };
    p.lists.ledgers = { { u"Ram's Store"_s, u"Gita Fancy"_s, u"Sita Traders"_s } };
    EXPECT_EQ(outlineOfDetail(run(ledgerStatement(p)).table),
              (QStringList { u"Area ->> Kathmandu"_s, u"Ram's Store"_s, u"A/C Ledger Total  "_s,
                             u"Area Total  "_s, u"Area ->> No Area"_s, u"Gita Fancy"_s,
                             u"A/C Ledger Total  "_s, u"Area Total  "_s, u"Grand Total  "_s }));
    const report::SqlFilter filter = ledgerStatementFilter(p);
    // One question mark per value: two categories, three ledgers, two areas. The placeholder adds
    // the IS NULL branch, needed because a comparison with IN is never true for a null. The order
    // of the marks must match the order in which the values are bound.
    EXPECT_EQ(filter.sql,
              u" AND GeneralLedger.Catagory IN (?, ?) AND GeneralLedger.GlDesc IN (?, ?, ?) "
              u"AND (Area.AreaDesc IS NULL OR Area.AreaDesc IN (?, ?))"_s);
    // A picked name must not turn up in the statement's text. Names with an apostrophe, like Ram's
    // Store, would otherwise end the SQL literal early.
    EXPECT_FALSE(filter.sql.contains(u"Ram"_s));
}

// ---- The multi-company statement ----

TEST_P(LedgerStatements, ConsolidatedOneRowPerVoucherOfAllCompanies)
{
    // The first false asks for the consolidated form, the second for the detail and not the
    // summary.
    const report::Report r = run(multiCompanyStatement(multiCompany(false), false));
    EXPECT_EQ(r.titles.title, u"Multipal Company General Ledger (Consolidated)"_s);
    // Company EF has no books and "Z-9" names no database: both are left out. The
    // vouchers J-6 of both companies are one row.
    EXPECT_EQ(test::rowsOf(r.table),
              (QStringList {
                  u"|||Debtors Merged"_s,
                  u"|||Opening Balance...|||1400.00Dr"_s,
                  u"05/08/2024|JV|J-2|Journal Voucher|100.00||1500.00Dr"_s,
                  u"05/08/2024|SB|SI-1|Sales Invoice|565.00||2065.00Dr"_s,
                  u"06/08/2024|JV|J-3|Journal Voucher||30.00|2035.00Dr"_s,
                  u"10/08/2024|CB|R-1|Cash/Bank Voucher||300.00|1735.00Dr"_s,
                  u"12/08/2024|JV|J-5|Journal Voucher||0.00|1735.00Dr"_s,
                  u"15/08/2024|JV|J-6|Journal Voucher|55.00||1790.00Dr"_s,
                  u"16/08/2024|JV|J-7|Journal Voucher|60.00||1850.00Dr"_s,
                  u"|||Rent Merged"_s,
                  u"|||Opening Balance...|||100.00Dr"_s,
                  u"02/08/2024|OB|OB-1||75.00||175.00Dr"_s,
                  u"02/08/2024|OB|OB-2||25.00||200.00Dr"_s,
                  u"09/08/2024|JV|J-4|Journal Voucher|70.00||270.00Dr"_s,
                  u"20/08/2024|JV|J-8|Journal Voucher|12000.00||12270.00Dr"_s,
                  u"21/08/2024|JV|J-10|Journal Voucher|500.00||12770.00Dr"_s,
                  u"|||Grand Total  |13450.00|330.00|14620.00Dr"_s,
              }));
}

// The same books split by company within each merged ledger. The grand total must equal that of
// the consolidated statement, since only the grouping differs.
TEST_P(LedgerStatements, CompanyWiseEachMergedLedgerSplitByCompany)
{
    MultiCompanyParams p = multiCompany(true);
    p.remarks = true;
    const report::Report r = run(multiCompanyStatement(p, false));
    EXPECT_EQ(r.titles.title, u"Multipal Company General Ledger"_s);
    const QString narration = test::longNarration();
    // The merged ledger's rows come together, company after company, under one total.
    EXPECT_EQ(outlineOfDetail(r.table),
              (QStringList { u"DMDebtors Merged"_s, u"ABAnnapurna Traders"_s, u"CDChitwan Suppliers"_s,
                             u"Merge Ledger Total  "_s, u"RMRent Merged"_s, u"ABAnnapurna Traders"_s,
                             u"CDChitwan Suppliers"_s, u"Merge Ledger Total  "_s, u"Grand Total  "_s }));
    const QStringList rows = test::rowsOf(r.table);
    EXPECT_EQ(rows.mid(0, 4),
              (QStringList { u"||DM|Debtors Merged"_s, u"Company ->> ||AB|Annapurna Traders"_s,
                             u"|||Opening Balance...|||1000.00Dr"_s,
                             u"05/08/2024|SB|SI-1|Sales Invoice|565.00||1565.00Dr"_s }));
    // Row 5 follows the heading, the company, the opening, SI-1 and R-1, and so is the narration
    // of R-1.
    EXPECT_EQ(rows.at(5),
              u"   Narr ->>|"_s + narration.left(50) + u'|' + narration.left(50) + u'|' + narration.left(50));
    // Company CD: its two ledgers as one company; its opening joins the running balance.
    const qsizetype cd = rows.indexOf(u"Company ->> ||CD|Chitwan Suppliers"_s);
    // indexOf gives -1 when the row is missing, and row 0 is the merged ledger's heading, so a
    // proper position is above zero.
    ASSERT_GT(cd, 0);
    // The running balance is not reset between companies. The first ends at 1000 + 675 - 300 =
    // 1375, this one's opening of 400 makes 1775, and J-2 with 100 gives the 1875 shown.
    EXPECT_EQ(rows.mid(cd + 1, 5),
              (QStringList { u"|||Opening Balance...|||400.00Dr"_s,
                             u"05/08/2024|JV|J-2|Journal Voucher|100.00||1875.00Dr"_s,
                             u"06/08/2024|JV|J-3|Journal Voucher||30.00|1845.00Dr"_s,
                             u"15/08/2024|JV|J-6|Journal Voucher|5.00||1850.00Dr"_s,
                             u"|||Merge Ledger Total  |780.00|330.00|1850.00Dr"_s }));
    EXPECT_EQ(rows.last(), u"|||Grand Total  |13450.00|330.00|14620.00Dr"_s);
}

// In these summaries the rows show plain amounts, and just the balance of a total carries its
// side: "1850.00" on the ledger's row, "1850.00Dr" on its total.
TEST_P(LedgerStatements, MultiCompanySummaryAmountsPerCompany)
{
    const report::Report consolidated = run(multiCompanyStatement(multiCompany(false), true));
    EXPECT_EQ(consolidated.titles.title, u"Multipal Company General Ledger Summary (Consolidated)"_s);
    EXPECT_EQ(consolidated.table.heading(0, 0), u"Particular"_s);
    EXPECT_EQ(test::rowsOf(consolidated.table),
              (QStringList { u"Debtors Merged|1400.00|780.00|330.00|1850.00"_s,
                             u"Rent Merged|100.00|12670.00|0.00|12770.00"_s,
                             u"Grand Total  |1500.00|13450.00|330.00|14620.00Dr"_s }));
    // Company-wise: one row per company, whatever the number of its ledgers merged.
    MultiCompanyParams p = multiCompany(true);
    p.mergedLedgers = { { u"Debtors Merged"_s } };
    // The list of companies is worked out from the merged ledgers, so it has to be read again once
    // the pick has changed.
    p.companies = mappedCompanies(*company, p.mergedLedgers);
    const report::Report byCompany = run(multiCompanyStatement(p, true));
    EXPECT_EQ(byCompany.titles.title, u"Multipal Company General Ledger Summary"_s);
    // Only the merged ledger picked.
    EXPECT_EQ(
        test::rowsOf(byCompany.table),
        (QStringList { u"Debtors Merged"_s, u"Company ->>  Annapurna Traders|1000.00|675.00|300.00|1375.00"_s,
                       u"Company ->>  Chitwan Suppliers|400.00|105.00|30.00|475.00"_s,
                       u"A/C Ledger Total  |1400.00|780.00|330.00|1850.00Dr"_s,
                       u"Grand Total  |1400.00|780.00|330.00|1850.00Dr"_s }));
}

// The merged figures must come from the companies' own books and not from a table or view in the
// database that others can see or change.
TEST_P(LedgerStatements, MultiCompanyReadsNoSharedObject)
{
    // A table under the name of a former consolidation view, as another desk might leave
    // it, is neither read nor replaced; the run creates nothing in the company.
    company->executeDdl(u"CREATE TABLE MergeTransaction (GLCode VARCHAR(15), LocalDrAmt DECIMAL(18, 8))"_s);
    // The amount is made large so that it would stand out in the figures below if the statement
    // read this table.
    company->execute(u"INSERT INTO MergeTransaction VALUES ('C1', 99999)"_s);
    // Columns are noted before the run and compared after it, because a table replaced under the
    // same name could still hold one row.
    const QStringList before = company->columns(u"MergeTransaction"_s);
    MultiCompanyParams p = multiCompany(false);
    p.mergedLedgers = { { u"Rent Merged"_s } };
    p.companies = mappedCompanies(*company, p.mergedLedgers);
    // Both companies have a ledger mapped to the picked one, so both are read.
    EXPECT_EQ(p.companies, (QStringList { u"AB"_s, u"CD"_s }));
    const report::Report r = run(multiCompanyStatement(p, true));
    // 100 + 12670 = 12770, the same figures as without the extra table.
    EXPECT_EQ(test::rowsOf(r.table).first(), u"Rent Merged|100.00|12670.00|0.00|12770.00"_s);
    EXPECT_EQ(company->columns(u"MergeTransaction"_s), before);
    EXPECT_EQ(company->scalar(u"SELECT count(*) FROM MergeTransaction"_s).toInt(), 1);
    // None of these names may exist afterwards, either as a view or as a table.
    for (const QString &view : { u"MergeLedger"_s, u"MultipalLedger"_s, u"MultipalTransaction"_s })
        EXPECT_FALSE(company->viewExists(view) || company->tableExists(view)) << view.toStdString();

    // A currency: that currency's postings alone; here none.
    p.foreignCurrency = true;
    p.currencyCode = u"USD"_s;
    // The merged rent ledger has no dollar postings. As in the single-company statement, this ends
    // in a message and not in a report with empty totals.
    const report::ReportResult none = report::collectReport(multiCompanyStatement(p, false), *company);
    EXPECT_FALSE(none.report);
    EXPECT_EQ(none.noRowsMessage, u"Record not Found."_s);
}

// Supplies the engines the TEST_P bodies run with. Without an instantiation a parameterised suite
// has nothing to run.
VANTREL_ON_BOTH_ENGINES(LedgerStatements);
