#include "tests/vouchers/postingtest.h"

#include "platform/db/server.h"

using namespace vantrel;
using namespace vantrel::posting;
using namespace Qt::StringLiterals;

namespace {

class LedgerPostingTest : public test::PostingTest
{
};

TEST_P(LedgerPostingTest, CashBankVoucherPostsLineAndContraRows)
{
    // Two receipts and a payment on a bank voucher; the payment's ledger is the bank itself.
    cashBank(u"CB1"_s, 1, u"BANK"_s);
    cashBankLine(u"CB1"_s, 1, u"PARTY"_s, 100, 0);
    cashBankLine(u"CB1"_s, 2, u"EXP"_s, 0, 40);
    cashBankLine(u"CB1"_s, 3, u"BANK"_s, 0, 5);
    postAcTransaction(*company, u"CB"_s, u"CB1"_s, false);
    EXPECT_EQ(ledgerRows(u"CB"_s), (QStringList { u"BANK 1 100.00/0.00"_s, u"BANK 2 0.00/40.00"_s,
                                                 u"BANK 3 0.00/5.00"_s, u"BANK 3 5.00/0.00"_s,
                                                 u"EXP 2 40.00/0.00 BANK"_s, u"PARTY 1 0.00/100.00 BANK"_s }));

    // The header's columns and the line's reach the rows; the contra row has no sub ledger.
    const db::Rows rows = company->select(u"SELECT GLCode, VDate, VMiti, ChqNo, Narration, Remarks, DueDate, "
                                          u"SLCode FROM ACTransaction WHERE Source = 'CB' AND Sno = 1"_s);
    ASSERT_EQ(rows.size(), 2);
    for (const auto &row : rows) {
        EXPECT_EQ(row.date(1), day(1));
        EXPECT_EQ(row.text(2), u"M1"_s);
        EXPECT_EQ(row.text(3), u"CHQ"_s);
        EXPECT_EQ(row.text(4), u"line 1"_s);
        EXPECT_EQ(row.text(5), u"remark"_s);
        EXPECT_TRUE(row.isNull(6));
        EXPECT_TRUE(row.isNull(7));
    }
}

TEST_P(LedgerPostingTest, PostingsOfOneNumberAndOfTheWholeSource)
{
    cashBank(u"CB1"_s, 1, u"BANK"_s);
    cashBankLine(u"CB1"_s, 1, u"PARTY"_s, 100, 0);
    cashBank(u"CB2"_s, 2, u"CASH"_s);
    cashBankLine(u"CB2"_s, 1, u"EXP"_s, 0, 30);
    note(u"DebitNote"_s, u"DN1"_s, 1, u"PARTY"_s);
    noteLine(u"DebitNote"_s, u"DN1"_s, 1, u"INC1"_s, 10);

    // Lower case is no Source: nothing is posted.
    postAcTransaction(*company, u"cb"_s, QString(), false);
    EXPECT_TRUE(ledgerRows(u"CB"_s).isEmpty());

    postAcTransaction(*company, u"CB"_s, QString(), false);
    postAcTransaction(*company, u"DN"_s, QString(), false);
    EXPECT_EQ(ledgerRows(u"CB"_s).size(), 4);

    // Posting one voucher rewrites the cash/bank column of every voucher's rows.
    company->execute(u"UPDATE ACTransaction SET CBCode = NULL WHERE VNo = 'CB2'"_s);
    postAcTransaction(*company, u"CB"_s, u"CB1"_s, false);
    EXPECT_EQ(ledgerRows(u"CB"_s, u"CB2"_s), (QStringList { u"CASH 1 0.00/30.00"_s, u"EXP 1 30.00/0.00 CASH"_s }));

    // A deleted voucher loses its rows; the others and other Sources stay.
    company->execute(u"DELETE FROM CashBankMaster WHERE VNo = 'CB1'"_s);
    postAcTransaction(*company, u"CB"_s, u"CB1"_s, false);
    EXPECT_TRUE(ledgerRows(u"CB"_s, u"CB1"_s).isEmpty());
    EXPECT_EQ(ledgerRows(u"CB"_s, u"CB2"_s).size(), 2);
    EXPECT_EQ(ledgerRows(u"DN"_s).size(), 2);

    // Rebuilding the whole Source gives the same rows again.
    const QStringList before = ledgerRows(u"CB"_s);
    postAcTransaction(*company, u"CB"_s, QString(), false);
    EXPECT_EQ(ledgerRows(u"CB"_s), before);
}

TEST_P(LedgerPostingTest, JournalCashBankColumn)
{
    struct Line
    {
        const char *ledger;
        double dr, cr;
    };
    const struct
    {
        const char *name;
        std::vector<Line> lines; // in line order
        QStringList expected;
    } cases[] = {
        { "a bank debit names itself on both income rows",
          { { "BANK", 500, 0 }, { "INC1", 0, 300 }, { "INC2", 0, 200 } },
          { u"BANK 1 500.00/0.00"_s, u"INC1 2 0.00/300.00 BANK"_s, u"INC2 3 0.00/200.00 BANK"_s } },
        { "no cash or bank row", { { "EXP", 50, 0 }, { "INC1", 0, 50 } }, { u"EXP 1 50.00/0.00"_s, u"INC1 2 0.00/50.00"_s } },
        { "a cash row and a bank row on opposite sides name each other",
          { { "CASH", 70, 0 }, { "BANK", 0, 70 } },
          { u"BANK 2 0.00/70.00 CASH"_s, u"CASH 1 70.00/0.00 BANK"_s } },
        // The later line decides, whatever order the server keeps the rows in.
        { "two bank rows on one side: the last line decides",
          { { "BANK", 60, 0 }, { "INC1", 0, 100 }, { "BANK2", 40, 0 } },
          { u"BANK 1 60.00/0.00"_s, u"BANK2 3 40.00/0.00"_s, u"INC1 2 0.00/100.00 BANK2"_s } },
        { "a bank credit names itself on the debit rows",
          { { "EXP", 80, 0 }, { "PARTY", 20, 0 }, { "BANK", 0, 100 } },
          { u"BANK 3 0.00/100.00"_s, u"EXP 1 80.00/0.00 BANK"_s, u"PARTY 2 20.00/0.00 BANK"_s } },
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString vno = u"JV%1"_s.arg(++n);
        header(u"JournalMaster"_s, vno, 1);
        // Written last line first, so that the table's own order is not the line order.
        for (int i = int(c.lines.size()); i >= 1; --i) {
            const Line &l = c.lines[std::size_t(i - 1)];
            twoSidedLine(u"Journal"_s, vno, i, QLatin1String(l.ledger), l.dr, l.cr);
        }
        postAcTransaction(*company, u"JV"_s, vno, false);
        EXPECT_EQ(ledgerRows(u"JV"_s, vno), c.expected);
    }
    // The whole Source at once gives every journal the same rows.
    QStringList each;
    for (int i = 1; i <= n; ++i)
        each << ledgerRows(u"JV"_s, u"JV%1"_s.arg(i));
    postAcTransaction(*company, u"JV"_s, QString(), false);
    QStringList all = ledgerRows(u"JV"_s);
    each.sort();
    EXPECT_EQ(all, each);
}

TEST_P(LedgerPostingTest, NotesAndOpeningBalances)
{
    for (const char *prefix : { "DebitNote", "CreditNote" }) {
        note(QLatin1String(prefix), u"N1"_s, 1, u"PARTY"_s);
        noteLine(QLatin1String(prefix), u"N1"_s, 1, u"INC1"_s, 40);
        noteLine(QLatin1String(prefix), u"N1"_s, 2, u"INC2"_s, 60);
    }
    postAcTransaction(*company, u"DN"_s, u"N1"_s, false);
    postAcTransaction(*company, u"CN"_s, u"N1"_s, false);
    EXPECT_EQ(ledgerRows(u"DN"_s), (QStringList { u"INC1 1 0.00/40.00"_s, u"INC2 2 0.00/60.00"_s,
                                                 u"PARTY 1 40.00/0.00"_s, u"PARTY 2 60.00/0.00"_s }));
    EXPECT_EQ(ledgerRows(u"CN"_s), (QStringList { u"INC1 1 40.00/0.00"_s, u"INC2 2 60.00/0.00"_s,
                                                 u"PARTY 1 0.00/40.00"_s, u"PARTY 2 0.00/60.00"_s }));

    header(u"OpeningMaster"_s, u"OB1"_s, 0);
    twoSidedLine(u"Opening"_s, u"OB1"_s, 1, u"CASH"_s, 1000, 0);
    twoSidedLine(u"Opening"_s, u"OB1"_s, 2, u"VENDOR"_s, 0, 250);
    postAcTransaction(*company, u"OB"_s, u"OB1"_s, false);
    EXPECT_EQ(ledgerRows(u"OB"_s), (QStringList { u"CASH 1 1000.00/0.00"_s, u"VENDOR 2 0.00/250.00"_s }));
}

// One line of 1000, a discount of 100 and VAT of 117, and a bill term's share of a line
// ('PB' rows), which values stock only, on each trading document.
TEST_P(LedgerPostingTest, TradingDocumentSides)
{
    const struct
    {
        const char *source, *prefix, *party;
        QStringList expected;
    } cases[] = {
        { "SB", "SalesInvoice", "PARTY",
          { u"DISC 0 100.00/0.00"_s, u"PARTY 0 1017.00/0.00"_s, u"SALES 0 0.00/1000.00"_s, u"VAT 0 0.00/117.00"_s } },
        { "PB", "PurchaseInvoice", "VENDOR",
          { u"DISC 0 0.00/100.00"_s, u"PURCH 0 1000.00/0.00"_s, u"VAT 0 117.00/0.00"_s, u"VENDOR 0 0.00/1017.00"_s } },
        { "SR", "SalesReturn", "PARTY",
          { u"DISC 0 0.00/100.00"_s, u"PARTY 0 0.00/1017.00"_s, u"SALESRET 0 1000.00/0.00"_s, u"VAT 0 117.00/0.00"_s } },
        { "SE", "SalesExpReturn", "PARTY",
          { u"DISC 0 0.00/100.00"_s, u"PARTY 0 0.00/1017.00"_s, u"SALESRET 0 1000.00/0.00"_s, u"VAT 0 117.00/0.00"_s } },
        { "PR", "PurchaseReturn", "VENDOR",
          { u"DISC 0 100.00/0.00"_s, u"PURCHRET 0 0.00/1000.00"_s, u"VAT 0 0.00/117.00"_s, u"VENDOR 0 1017.00/0.00"_s } },
        { "PE", "PurchaseExpReturn", "VENDOR",
          { u"DISC 0 100.00/0.00"_s, u"PURCHRET 0 0.00/1000.00"_s, u"VAT 0 0.00/117.00"_s, u"VENDOR 0 1017.00/0.00"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        const QString prefix = QLatin1String(c.prefix);
        const bool invoice = prefix.endsWith(u"Invoice");
        QVariantMap dueDate;
        if (invoice)
            dueDate.insert(u"DueDate"_s, day(30));
        trading(prefix, u"D1"_s, 1, QLatin1String(c.party), dueDate);
        tradingLine(prefix, u"D1"_s, 1, u"P2"_s, 10, 100);
        term(prefix, u"D1"_s, 1, 1, 100);
        term(prefix, u"D1"_s, 0, 2, 117);
        term(prefix, u"D1"_s, 1, 2, 117, u"PB"_s);
        postAcTransaction(*company, QLatin1String(c.source), u"D1"_s, false);
        EXPECT_EQ(ledgerRows(QLatin1String(c.source)), c.expected);

        // Invoices carry their due date; the returns none.
        const db::Rows due = company->select(u"SELECT DueDate, Narration FROM ACTransaction WHERE Source = ?"_s,
                                             { QLatin1String(c.source) });
        for (const auto &row : due) {
            EXPECT_EQ(row.isNull(0), !invoice);
            EXPECT_EQ(row.text(1), QString());
        }
    }
}

TEST_P(LedgerPostingTest, TradingLedgersAreSummedAndNetted)
{
    // P1 and P3 share one sales ledger; P2 goes to the default one.
    trading(u"SalesInvoice"_s, u"S1"_s, 1, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P1"_s, 2, 100);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 2, u"P3"_s, 1, 50);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 3, u"P2"_s, 1, 30);
    // Discount and rebate share a ledger, which so carries two terms, both debits.
    term(u"SalesInvoice"_s, u"S1"_s, 1, 1, 10);
    term(u"SalesInvoice"_s, u"S1"_s, 0, 4, 5);
    postAcTransaction(*company, u"SB"_s, u"S1"_s, false);
    EXPECT_EQ(ledgerRows(u"SB"_s), (QStringList { u"DISC 0 15.00/0.00"_s, u"PARTY 0 265.00/0.00"_s,
                                                 u"SALES 0 0.00/30.00"_s, u"SALES2 0 0.00/250.00"_s }));

    // A return whose minus terms exceed the rest puts the party on the other side.
    trading(u"SalesReturn"_s, u"R1"_s, 1, u"PARTY"_s);
    tradingLine(u"SalesReturn"_s, u"R1"_s, 1, u"P1"_s, 1, 50);
    term(u"SalesReturn"_s, u"R1"_s, 0, 1, 80);
    postAcTransaction(*company, u"SR"_s, u"R1"_s, false);
    EXPECT_EQ(ledgerRows(u"SR"_s), (QStringList { u"DISC 0 0.00/80.00"_s, u"PARTY 0 30.00/0.00"_s,
                                                 u"SALESRET 0 50.00/0.00"_s }));

    // Deleted: its rows go, and none come.
    company->execute(u"DELETE FROM SalesReturnMaster WHERE VNo = 'R1'"_s);
    postAcTransaction(*company, u"SR"_s, u"R1"_s, false);
    EXPECT_TRUE(ledgerRows(u"SR"_s).isEmpty());
}

TEST_P(LedgerPostingTest, ProductWithoutLedgerRefusesThePosting)
{
    trading(u"SalesInvoice"_s, u"S1"_s, 1, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P1"_s, 1, 10);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 2, u"P2"_s, 1, 10);
    postAcTransaction(*company, u"SB"_s, u"S1"_s, false);
    company->execute(u"UPDATE SystemControl SET SBCode = NULL"_s);

    db::Transaction tx(*company);
    try {
        postAcTransaction(*company, u"SB"_s, u"S1"_s, true);
        FAIL() << "posted a line on no ledger";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.serverText().contains(u"Product Two"_s)) << e.serverText().toStdString();
        EXPECT_TRUE(e.serverText().contains(u"S1"_s));
        EXPECT_TRUE(e.serverText().contains(u"sales ledger"_s));
    }
    tx.rollback();
    // The earlier posting stays (it had the default ledger) and no row has an empty ledger.
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM ACTransaction WHERE GLCode IS NULL"_s).toInt(), 0);
    EXPECT_EQ(ledgerRows(u"SB"_s).size(), 3);

    // With the whole Source too.
    db::Transaction again(*company);
    EXPECT_THROW(postAcTransaction(*company, u"SB"_s, QString(), false), db::Error);
}

// ---- The automatic adjustment ----

TEST_P(LedgerPostingTest, AutomaticAdjustmentFirstInFirstOut)
{
    // Debits of 100 and 50 (later) against one receipt of 120 entered between them.
    trading(u"SalesInvoice"_s, u"S1"_s, 1, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P1"_s, 1, 100);
    trading(u"SalesInvoice"_s, u"S2"_s, 3, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S2"_s, 1, u"P1"_s, 1, 50);
    cashBank(u"CB1"_s, 2, u"CASH"_s);
    cashBankLine(u"CB1"_s, 1, u"PARTY"_s, 120, 0);
    // A ledger adjusted by hand keeps its pairs.
    cashBankLine(u"CB1"_s, 2, u"MANUAL"_s, 10, 0);
    insert(u"VoucherAdjust"_s,
           { u"SNo"_s, u"GLCode"_s, u"DrSource"_s, u"DrVNo"_s, u"DrSNo"_s, u"CrSource"_s, u"CrVNo"_s, u"CrSNo"_s,
             u"Amt"_s },
           { 1, u"MANUAL"_s, u"SB"_s, u"X"_s, u"0"_s, u"CB"_s, u"CB1"_s, u"2"_s, 10 });
    // A stale pair of the automatic ledger goes.
    insert(u"VoucherAdjust"_s,
           { u"SNo"_s, u"GLCode"_s, u"DrSource"_s, u"DrVNo"_s, u"DrSNo"_s, u"CrSource"_s, u"CrVNo"_s, u"CrSNo"_s,
             u"Amt"_s },
           { 1, u"PARTY"_s, u"SB"_s, u"OLD"_s, u"0"_s, u"CB"_s, u"OLD"_s, u"1"_s, 99 });

    postAcTransaction(*company, u"SB"_s, u"S1"_s, false);
    postAcTransaction(*company, u"SB"_s, u"S2"_s, false);
    EXPECT_EQ(settlements(u"PARTY"_s).size(), 1);
    postAcTransaction(*company, u"CB"_s, u"CB1"_s, true);
    EXPECT_EQ(settlements(u"PARTY"_s), (QStringList { u"SB S1/0 > CB CB1/1: 100.00"_s, u"SB S2/0 > CB CB1/1: 20.00"_s }));
    EXPECT_EQ(settlements(u"MANUAL"_s), (QStringList { u"SB X/0 > CB CB1/2: 10.00"_s }));

    // A document of another party leaves this one's pairs alone.
    trading(u"SalesInvoice"_s, u"S3"_s, 1, u"PARTY2"_s);
    tradingLine(u"SalesInvoice"_s, u"S3"_s, 1, u"P1"_s, 1, 70);
    company->execute(u"DELETE FROM VoucherAdjust WHERE GLCode = 'PARTY' AND DrVNo = 'S2'"_s);
    postAcTransaction(*company, u"SB"_s, u"S3"_s, true);
    EXPECT_EQ(settlements(u"PARTY"_s).size(), 1);
    EXPECT_TRUE(settlements(u"PARTY2"_s).isEmpty());

    // Deleting a bill leaves its pairs until the ledger is posted again.
    company->execute(u"DELETE FROM SalesInvoiceMaster WHERE VNo = 'S1'"_s);
    postAcTransaction(*company, u"SB"_s, u"S1"_s, true);
    EXPECT_EQ(settlements(u"PARTY"_s).size(), 1);
    postAcTransaction(*company, u"CB"_s, u"CB1"_s, true);
    EXPECT_EQ(settlements(u"PARTY"_s), (QStringList { u"SB S2/0 > CB CB1/1: 50.00"_s }));

    // With an empty number every automatic ledger is rebuilt, whatever the Source.
    company->execute(u"DELETE FROM VoucherAdjust WHERE GLCode = 'PARTY'"_s);
    postAcTransaction(*company, u"XX"_s, QString(), true);
    EXPECT_EQ(settlements(u"PARTY"_s), (QStringList { u"SB S2/0 > CB CB1/1: 50.00"_s }));
    EXPECT_EQ(settlements(u"MANUAL"_s).size(), 1);
}

// Two desks rebuilding one ledger: on PostgreSQL the second waits for the first to commit
// and then replaces its pairs, instead of adding its own beside them.
TEST_P(LedgerPostingTest, ConcurrentRebuildsOfOneLedgerAreSerialised)
{
    trading(u"SalesInvoice"_s, u"S1"_s, 1, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P1"_s, 1, 100);
    cashBank(u"CB1"_s, 2, u"CASH"_s);
    cashBankLine(u"CB1"_s, 1, u"PARTY"_s, 100, 0);
    postAcTransaction(*company, u"SB"_s, u"S1"_s, false);
    postAcTransaction(*company, u"CB"_s, u"CB1"_s, false);

    std::unique_ptr<db::Connection> other = server().open(u"AB001"_s);
    db::Transaction first(*company);
    postAcTransaction(*company, u"CB"_s, u"CB1"_s, true);
    if (engine() == db::Engine::PostgreSQL) {
        // While the first desk holds the ledger, the other cannot take it (SQLite lets
        // one writer in at a time anyway).
        db::Transaction probe(*other);
        EXPECT_FALSE(other->scalar(u"SELECT pg_try_advisory_xact_lock(1447117105, hashtext(upper(CAST(? AS text))))"_s,
                                   { u"party"_s })
                         .toBool());
    }
    first.commit();
    db::Transaction second(*other);
    postAcTransaction(*other, u"CB"_s, u"CB1"_s, true);
    second.commit();
    EXPECT_EQ(settlements(u"PARTY"_s), (QStringList { u"SB S1/0 > CB CB1/1: 100.00"_s }));
}

// The recalculation posts in this order: the automatic settlements are rebuilt with the
// last ledger Source, and an invoice revalues the challan rows posted before it.
TEST(PostingSources, InTheRecalculationsOrder)
{
    EXPECT_EQ(ledgerSources(), (QStringList { u"CB"_s, u"OB"_s, u"JV"_s, u"DN"_s, u"CN"_s, u"SB"_s, u"SR"_s,
                                              u"SE"_s, u"PB"_s, u"PR"_s, u"PE"_s }));
    EXPECT_EQ(stockSources(),
              (QStringList { u"PC"_s, u"PB"_s, u"PR"_s, u"PE"_s, u"SC"_s, u"SB"_s, u"SR"_s, u"SE"_s, u"OB"_s,
                             u"SA"_s, u"GT"_s, u"MI"_s, u"MR"_s, u"FI"_s, u"FR"_s }));
}

} // namespace

VANTREL_ON_BOTH_ENGINES(LedgerPostingTest);
