/*
 * Writes a fixed set of accounting rows into two databases and wraps them in a fixture with ready
 * report parameters. The builder lays down the groups and ledgers before the postings that refer
 * to them, then adds the mapping rows that tie ledgers of the two books together. The fixture
 * hands the builder to its base class, resets the session and points at one database, so its
 * helpers need SetUp to have run. The helpers, the session and the postings share one month, so a
 * changed date or amount moves the figures that tests expect.
 */
#pragma once

#include "core/schema/databases.h"
#include "core/session/session.h"
#include "reports/accounting/ledgerstatement.h"
#include "reports/accounting/multicompany.h"
#include "tests/core/pick/pickertest.h"
#include "tests/support/dbtest.h"

#include <gtest/gtest.h>

// Two companies' books for the ledger statements, made once per test program and engine
// and copied for each test: AB001, the open company, with its masters, an invoice and the
// postings of a month (August 2024) and of the months around it, and CD001 with a few
// ledgers that the ledger mapping of AB001 merges with AB001's own.
namespace vantrel::test {

// The narration of the cash receipt R-1: 120 characters.
inline QString longNarration()
{
    // The two literals are joined as they stand: the space that ends the first makes 88 characters
    // and the second has 32. Without that space the words would run together and the length would
    // be 119.
    return QStringLiteral(
        "Received from Ram's Store against the bills of July and August, by cheque of Nabil Bank "
        "deposited on the tenth of August");
}

// One row of ACTransaction in short form. Debit and credit are separate amounts and not a signed
// one, so a single row can carry both, as J-5 does with 50 and 50.
struct Posting
{
    QString source;
    QString vno;
    int sno;
    QDate day;
    QString ledger;
    double dr;
    double cr;
    // Further columns by name; the empty default lets a plain line stop after its credit amount.
    QVariantMap more = {};
};

// Writes one posting. The currency amounts start out equal to the local ones, which is right for
// lines in the home currency; a line in another currency gives its own through the extra columns.
inline void post(db::Connection &books, const Posting &p, int &serial)
{
    QVariantMap values { { QStringLiteral("Source"), p.source }, { QStringLiteral("VNo"), p.vno },
                         { QStringLiteral("Sno"), p.sno },       { QStringLiteral("VDate"), p.day },
                         { QStringLiteral("GLCode"), p.ledger }, { QStringLiteral("LocalDrAmt"), p.dr },
                         { QStringLiteral("LocalCrAmt"), p.cr }, { QStringLiteral("CurrDrAmt"), p.dr },
                         { QStringLiteral("CurrCrAmt"), p.cr } };
    // Runs after the defaults because insert replaces the value of a key that is already there.
    // J-11 starts with CurrDrAmt 1330 and ends with 10, which at the rate of 133 is the 1330 kept
    // in LocalDrAmt. Map keys are case sensitive, so an override must spell the column just as it
    // is spelled above.
    for (auto it = p.more.begin(); it != p.more.end(); ++it)
        values.insert(it.key(), it.value());
    insertRow(books, QStringLiteral("ACTransaction"), values, serial);
}

// Fills both databases from nothing. Order matters: schema first, then groups and ledgers, then
// postings, and the mapping last, when the ledgers it names are in place.
inline void buildLedgerBooks(db::Server &server)
{
    using M = QVariantMap;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    // One counter for both books; it goes along with each insertRow call, through post as well.
    int serial = 0;
    server.create(s("AB001"));
    server.create(s("CD001"));
    // These two own the connections until the function returns; the loop pointers and the
    // references c and d below only borrow them.
    std::unique_ptr<db::Connection> ab = server.open(s("AB001"));
    std::unique_ptr<db::Connection> cd = server.open(s("CD001"));
    for (db::Connection *books : { ab.get(), cd.get() }) {
        // Comes before the first insert of each database, so that the rows meet the company
        // schema.
        upgradeCompanyDatabase(*books);
        // The groups made in this loop are the ones the ledgers of both companies use: K1 and K2
        // need DEBTORS and K3 needs EXP. A ledger added to CD001 under another group needs that
        // group here too.
        insertRow(*books, s("AccountGroup"),
                  M { { s("GrpCode"), s("DEBTORS") },
                      { s("GrpDesc"), s("Sundry Debtors") },
                      { s("GrpShortName"), s("DEBTORS") },
                      { s("PrimaryGrp"), s("Assets") } },
                  serial);
        insertRow(*books, s("AccountGroup"),
                  M { { s("GrpCode"), s("EXP") },
                      { s("GrpDesc"), s("Indirect Expenses") },
                      { s("GrpShortName"), s("EXP") },
                      { s("PrimaryGrp"), s("Expenditure") } },
                  serial);
    }
    db::Connection &c = *ab;
    // Builds the three column names from a prefix, so that "Area" gives AreaCode, AreaDesc and
    // AreaShortName. The prefix is apart from the table name because SubLedger uses "Sl". The
    // short name repeats the code.
    const auto master
        = [&](const QString &table, const QString &prefix, const QString &code, const QString &desc) {
              insertRow(c, table,
                        M { { prefix + s("Code"), code },
                            { prefix + s("Desc"), desc },
                            { prefix + s("ShortName"), code } },
                        serial);
          };
    insertRow(c, s("AccountGroup"),
              M { { s("GrpCode"), s("CREDITORS") },
                  { s("GrpDesc"), s("Sundry Creditors") },
                  { s("GrpShortName"), s("CREDITORS") },
                  { s("PrimaryGrp"), s("Liabilities") } },
              serial);
    insertRow(c, s("AccountGroup"),
              M { { s("GrpCode"), s("INC") },
                  { s("GrpDesc"), s("Sales Accounts") },
                  { s("GrpShortName"), s("INC") },
                  { s("PrimaryGrp"), s("Income") } },
              serial);
    // A sub group names its own group, and the ledgers below keep to that: R1 has EXP with RENTS,
    // and C1 has DEBTORS with VALLEY.
    insertRow(c, s("AccountSubGroup"),
              M { { s("SGrpCode"), s("RENTS") },
                  { s("SGrpDesc"), s("Accrued Rents") },
                  { s("SGrpShortName"), s("RENTS") },
                  { s("GrpCode"), s("EXP") } },
              serial);
    insertRow(c, s("AccountSubGroup"),
              M { { s("SGrpCode"), s("VALLEY") },
                  { s("SGrpDesc"), s("Valley Debtors") },
                  { s("SGrpShortName"), s("VALLEY") },
                  { s("GrpCode"), s("DEBTORS") } },
              serial);
    master(s("Area"), s("Area"), s("KTM"), s("Kathmandu"));
    master(s("Area"), s("Area"), s("PKR"), s("Pokhara"));
    master(s("Agent"), s("Agent"), s("RAM"), s("Ram Agent"));
    master(s("Agent"), s("Agent"), s("SHY"), s("Shyam Agent"));
    // Sita's postings are made before Hari's: the statements order what they group.
    master(s("SubLedger"), s("Sl"), s("S2"), s("Sita Staff"));
    master(s("SubLedger"), s("Sl"), s("S1"), s("Hari Staff"));
    insertRow(c, s("Currency"),
              M { { s("CurrCode"), s("NPR") },
                  { s("CurrDesc"), s("Nepali Rupees") },
                  { s("CurrShortName"), s("NPR") } },
              serial);
    insertRow(c, s("Currency"),
              M { { s("CurrCode"), s("USD") },
                  { s("CurrDesc"), s("US Dollar") },
                  { s("CurrShortName"), s("USD") } },
              serial);
    // Takes the connection as an argument because both companies use it. Sub group, area and agent
    // default to an invalid QVariant, which stands for a ledger that has none; a bare {} skips one
    // of them, as C2 does for its sub group.
    const auto ledger = [&](db::Connection &books, const QString &code, const QString &desc,
                            const QString &category, const QString &group, const QVariant &subGroup = {},
                            const QVariant &area = {}, const QVariant &agent = {}) {
        insertRow(books, s("GeneralLedger"),
                  M { { s("GlCode"), code },
                      { s("GlDesc"), desc },
                      { s("GlShortName"), code },
                      { s("Catagory"), category },
                      { s("GrpCode"), group },
                      { s("SGrpCode"), subGroup },
                      { s("AreaCode"), area },
                      { s("AgentCode"), agent } },
                  serial);
    };
    ledger(c, s("C1"), s("Ram's Store"), s("Customer"), s("DEBTORS"), s("VALLEY"), s("KTM"), s("RAM"));
    ledger(c, s("C2"), s("Sita Traders"), s("Customer"), s("DEBTORS"), {}, s("PKR"), s("SHY"));
    ledger(c, s("C3"), s("Gita Fancy"), s("Customer/Vendor"), s("DEBTORS"));
    // The category makes this a vendor although its group is DEBTORS, as the cash ledger's is. A
    // report that picks by group therefore finds other ledgers than one that picks by category.
    ledger(c, s("V1"), s("Bishal Suppliers"), s("Vendor"), s("DEBTORS"));
    ledger(c, s("R1"), s("Shop Rent"), s("Others"), s("EXP"), s("RENTS"));
    ledger(c, s("R2"), s("Water"), s("Others"), s("EXP"));
    ledger(c, s("SALES"), s("Sales"), s("Others"), s("INC"));
    ledger(c, s("CASH"), s("Cash In Hand"), s("Cash Book"), s("DEBTORS"));

    // A sales invoice of three items.
    insertRow(
        c, s("Unit"),
        M { { s("UnitCode"), s("PKT") }, { s("UnitDesc"), s("Packet") }, { s("UnitShortName"), s("PKT") } },
        serial);
    const auto product = [&](const QString &code, const QString &desc) {
        insertRow(c, s("Product"),
                  M { { s("PCode"), code },
                      { s("PDesc"), desc },
                      { s("PShortName"), code },
                      { s("UnitCode"), s("PKT") } },
                  serial);
    };
    product(s("P1"), s("Noodles"));
    product(s("P2"), s("Biscuits of the Himalayan Bakery"));
    product(s("P3"), s("Soap"));
    insertRow(c, s("SalesInvoiceMaster"),
              M { { s("VNo"), s("SI-1") }, { s("VDate"), QDate(2024, 8, 5) }, { s("GLCode"), s("C1") } },
              serial);
    // Every item belongs to SI-1. The amounts 200, 150 and 150 add up to 500, the credit that SI-1
    // posts to SALES below, while C1 is debited 565. Change an amount here and that posting no
    // longer agrees.
    const auto item = [&](int sno, const QString &code, double qty, double amount) {
        insertRow(c, s("SalesInvoiceDetails"),
                  M { { s("VNo"), s("SI-1") },
                      { s("SNo"), sno },
                      { s("PCode"), code },
                      { s("Qty"), qty },
                      { s("LocalAmt"), amount },
                      { s("CurrAmt"), amount } },
                  serial);
    };
    item(1, s("P1"), 10, 200);
    item(2, s("P2"), 2.5, 150);
    item(3, s("P3"), 5, 150);

    const QDate aug = QDate(2024, 8, 1);
    // Turns a day of the month into a date: on(1) is 1 August and on(22) is 22 August. A day above
    // 31 would run on into September without an error.
    const auto on = [&aug](int day) { return aug.addDays(day - 1); };
    // The lines are chosen per ledger and do not make balanced vouchers; J-8 has a debit only. C1
    // opens with 1000 Dr from July. Its August debits are 565 + 50 + 20 + 30 + 100 = 765 and its
    // credits 300 + 50 + 40 = 390, so it closes August at 1375 Dr; J-9 falls in September. The
    // agent of a line may differ from the ledger's own: R-1 has SHY where C1 has RAM.
    const QList<Posting> postings {
        // Sita Staff's lines: two of a kind without a name and without a currency.
        { s("OB"), s("OB-1"), 1, on(2), s("R1"), 75, 0, M { { s("SLCode"), s("S2") } } },
        { s("OB"), s("OB-2"), 2, on(2), s("R1"), 25, 0, M { { s("SLCode"), s("S2") } } },
        { s("JV"), s("J-10"), 1, on(21), s("R1"), 500, 0, M { { s("SLCode"), s("S2") } } },
        { s("JV"), s("J-3"), 1, QDate(2024, 7, 5), s("R1"), 100, 0, M { { s("SLCode"), s("S1") } } },
        { s("JV"), s("J-8"), 1, on(20), s("R1"), 12000, 0, M { { s("SLCode"), s("S1") } } },
        { s("JV"), s("J-12"), 1, on(22), s("R2"), 40, 0 },
        { s("SB"), s("SI-1"), 0, on(5), s("SALES"), 0, 500 },
        // Ram's Store: an opening, the invoice, a receipt with its notes, a line that nets
        // to nothing, two lines of one voucher, and two rows of one line.
        { s("JV"), s("J-0"), 1, QDate(2024, 7, 10), s("C1"), 1000, 0, M { { s("AgentCode"), s("RAM") } } },
        { s("SB"), s("SI-1"), 0, on(5), s("C1"), 565, 0,
          M { { s("AgentCode"), s("RAM") },
              { s("CurrCode"), s("NPR") },
              { s("CurrRate"), 1 },
              { s("VMiti"), s("21/04/2081") } } },
        { s("CB"), s("R-1"), 1, on(10), s("C1"), 0, 300,
          M { { s("AgentCode"), s("SHY") },
              { s("CBCode"), s("CASH") },
              { s("SLCode"), s("S1") },
              { s("Narration"), longNarration() },
              { s("Remarks"), s("Cheque 123") } } },
        { s("JV"), s("J-5"), 1, on(12), s("C1"), 50, 50, M { { s("AgentCode"), s("RAM") } } },
        { s("JV"), s("J-6"), 1, on(15), s("C1"), 20, 0, M { { s("AgentCode"), s("RAM") } } },
        { s("JV"), s("J-6"), 2, on(15), s("C1"), 30, 0, M { { s("AgentCode"), s("RAM") } } },
        { s("JV"), s("J-7"), 1, on(16), s("C1"), 100, 0, M { { s("AgentCode"), s("RAM") } } },
        { s("JV"), s("J-7"), 1, on(16), s("C1"), 0, 40, M { { s("AgentCode"), s("RAM") } } },
        { s("JV"), s("J-9"), 1, QDate(2024, 9, 5), s("C1"), 999, 0 },
        // Sita Traders: an opening on the credit side, a receipt, and a dollar line.
        { s("JV"), s("J-1"), 2, QDate(2024, 7, 15), s("C2"), 0, 250 },
        { s("CB"), s("R-2"), 1, on(11), s("C2"), 0, 200,
          M { { s("AgentCode"), s("SHY") }, { s("CBCode"), s("CASH") } } },
        { s("JV"), s("J-11"), 1, on(25), s("C2"), 1330, 0,
          M { { s("CurrCode"), s("USD") }, { s("CurrRate"), 133 }, { s("CurrDrAmt"), 10 } } },
        // Gita Fancy has an opening only; the supplier an invoice.
        { s("JV"), s("J-2"), 1, QDate(2024, 7, 1), s("C3"), 150, 0 },
        { s("PB"), s("PI-1"), 0, on(7), s("V1"), 0, 800 },
        { s("CB"), s("R-1"), 1, on(10), s("CASH"), 300, 0 },
        { s("CB"), s("R-2"), 1, on(11), s("CASH"), 200, 0 },
    };
    // Rows go in as listed, which is not by date or voucher number. C2 runs from 250 Cr through
    // 200 Cr and 1330 Dr to 880 Dr; R1 opens with 100 Dr and gains 12600 Dr in August.
    for (const Posting &p : postings)
        post(c, p, serial);

    // The other company's books: two customers that merge with Ram's Store, and a rent.
    db::Connection &d = *cd;
    ledger(d, s("K1"), s("Kathmandu Traders"), s("Customer"), s("DEBTORS"));
    ledger(d, s("K2"), s("Kathmandu Depot"), s("Customer"), s("DEBTORS"));
    ledger(d, s("K3"), s("Office Rent"), s("Others"), s("EXP"));
    // Voucher numbers start again in these books, so J-1, J-2 and J-3 also occur in AB001 for
    // other ledgers. A voucher is told apart only together with its company.
    const QList<Posting> other {
        { s("JV"), s("J-1"), 1, QDate(2024, 7, 20), s("K1"), 400, 0 },
        { s("JV"), s("J-2"), 1, on(5), s("K1"), 100, 0 },
        { s("JV"), s("J-3"), 1, on(6), s("K2"), 0, 30 },
        { s("JV"), s("J-4"), 1, on(9), s("K3"), 70, 0 },
        // The same voucher as Ram's Store's J-6 in the other books.
        { s("JV"), s("J-6"), 1, on(15), s("K1"), 5, 0 },
    };
    // With K2 taken once, the ledgers under "Debtors Merged" open with 1000 + 400 = 1400 Dr.
    // August adds 375 from C1, 105 from K1 and -30 from K2, which makes 1850 Dr at the month's
    // end.
    for (const Posting &p : other)
        post(d, p, serial);

    // The mapping: a company without books and initials that name no database are left out.
    const auto map
        = [&](const QString &merged, const QString &shortName, const QString &initial, const QString &code) {
              // The rows go into AB001 alone. CompanyName is made up as "AB Traders" or "CD
              // Traders", unlike the names put into CompanyMaster below, so a report shows which
              // of the two it read.
              c.execute(s("INSERT INTO LedgerMapping (GlDesc, GLStName, Initial, CompanyName, GLCode) VALUES "
                          "(?, ?, ?, ?, ?)"),
                        QVariantList { merged, shortName, initial, QString(initial + s(" Traders")), code });
          };
    map(s("Debtors Merged"), s("DM"), s("AB"), s("C1"));
    map(s("Debtors Merged"), s("DM"), s("CD"), s("K1"));
    map(s("Debtors Merged"), s("DM"), s("CD"), s("K2"));
    map(s("Debtors Merged"), s("DM"), s("CD"), s("K2")); // the same line twice
    // Only AB001 and CD001 were created above, so no database answers to this initial.
    map(s("Debtors Merged"), s("DM"), s("EF"), s("X1"));
    map(s("Debtors Merged"), s("DM"), s("Z-9"), s("C1"));
    map(s("Rent Merged"), s("RM"), s("AB"), s("R1"));
    map(s("Rent Merged"), s("RM"), s("CD"), s("K3"));
    // The company names, as the system database keeps them.
    const std::pair<const char *, const char *> companies[]
        = { { "AB", "Annapurna Traders" }, { "CD", "Chitwan Suppliers" } };
    for (const auto &[initial, name] : companies)
        insertRow(c, s("CompanyMaster"), M { { s("Initial"), s(initial) }, { s("CompDesc"), s(name) } },
                  serial);
}

// The books, copied for each test; `company` is AB001.
class LedgerBooksTest : public DbTest
{
protected:
    void SetUp() override
    {
        SetUpFrom(QStringLiteral("ledgerbooks"), buildLedgerBooks);
        // A fatal assertion inside SetUpFrom ends only that call. Without this check the lines
        // below would go on to use a database that may not be there.
        if (HasFatalFailure())
            return;
        // The session is shared state, so values set by an earlier test are dropped before the
        // report dates are set.
        session() = Session {};
        session().ReportDateFrom = QDate(2024, 8, 1);
        session().ReportDateTo = QDate(2024, 8, 31);
        company = &database(QStringLiteral("AB001"));
    }

    // Parameters for August with everything else at its default; a test sets further options on
    // the returned copy.
    reports::LedgerStatementParams statement(const QString &openFor, const QString &sortOn) const
    {
        reports::LedgerStatementParams p;
        p.openFor = openFor;
        p.sortOn = sortOn;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        // Plain text that is not worked out from the dates above, so both must be changed
        // together.
        p.header = QStringLiteral("Date From 01/08/2024 To 31/08/2024");
        return p;
    }

    // Reads the mapped companies from the open database, so it can be called only once company is
    // set. The names are given here directly and match the CompanyMaster rows of the builder.
    reports::MultiCompanyParams multiCompany(bool companyWise) const
    {
        reports::MultiCompanyParams p;
        p.companyWise = companyWise;
        p.companies = reports::mappedCompanies(*company, {});
        p.companyNames = { { QStringLiteral("AB"), QStringLiteral("Annapurna Traders") },
                           { QStringLiteral("CD"), QStringLiteral("Chitwan Suppliers") } };
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.header = QStringLiteral("Date From 01/08/2024 To 31/08/2024");
        return p;
    }

    // Collects a report that is expected to have rows. If there are none, the test fails with the
    // report's own message.
    report::Report run(const report::ReportBuilder &builder)
    {
        report::ReportResult result = report::collectReport(builder, *company);
        EXPECT_TRUE(result.report) << result.noRowsMessage.toStdString();
        // An empty report stands in for a missing one, so the test runs on to its other checks and
        // does not dereference nothing.
        return result.report ? std::move(*result.report) : report::Report {};
    }

    // Borrowed from the base fixture and not deleted here; null until SetUp has succeeded.
    db::Connection *company = nullptr;
};

} // namespace vantrel::test
