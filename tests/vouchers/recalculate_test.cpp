#include "core/catalogue/kinds.h"
#include "tests/vouchers/postingtest.h"

#include <cmath>
#include <random>
#include <set>

using namespace vantrel;
using namespace vantrel::posting;
using namespace Qt::StringLiterals;

namespace {

// A small company of every kind of document, written at random from a fixed seed and
// posted document by document as the entry forms do.
class RecalculateTest : public test::PostingTest
{
protected:
    std::mt19937 random { 20 };

    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
    template<typename T> const T &pick(const std::vector<T> &from) { return from[std::size_t(pick(0, int(from.size()) - 1))]; }
    // Amounts in halves, so that sums are exact on both engines.
    double amount() { return pick(1, 400) / 2.0; }

    const std::vector<QString> parties { u"PARTY"_s, u"PARTY2"_s, u"VENDOR"_s, u"MANUAL"_s };
    const std::vector<QString> others { u"EXP"_s, u"INC1"_s, u"INC2"_s, u"DISC"_s, u"CASH"_s, u"BANK"_s, u"BANK2"_s };
    const std::vector<QString> products { u"P1"_s, u"P2"_s, u"P3"_s };

    struct Posted
    {
        QString source, vno;
        bool ledger, stock;
    };
    std::vector<Posted> documents;
    std::set<int> takenOver;

    void post(const Posted &d)
    {
        documents.push_back(d);
        db::Transaction save(*company);
        if (d.ledger)
            postAcTransaction(*company, d.source, d.vno, true);
        if (d.stock)
            postStockTransaction(*company, d.source, d.vno);
        save.commit();
    }

    void makeVouchers(int n)
    {
        const auto ledgers = [&] {
            std::vector<QString> all = parties;
            all.insert(all.end(), others.begin(), others.end());
            return all;
        }();
        for (int i = 1; i <= n; ++i) {
            const QString vno = u"V%1"_s.arg(i);
            switch (i % 5) {
            case 0: {
                cashBank(vno, pick(1, 60), pick(std::vector<QString> { u"CASH"_s, u"BANK"_s }));
                for (int l = 1, lines = pick(1, 3); l <= lines; ++l) {
                    const bool receipt = pick(0, 1) == 1;
                    cashBankLine(vno, l, pick(ledgers), receipt ? amount() : 0, receipt ? 0 : amount());
                }
                post({ u"CB"_s, vno, true, false });
                break;
            }
            case 1:
            case 2: {
                const QString prefix = i % 5 == 1 ? u"Journal"_s : u"Opening"_s;
                header(prefix + u"Master"_s, vno, pick(1, 60));
                const double total = amount();
                const bool debitFirst = pick(0, 1) == 1;
                const double part = std::floor(total / 2);
                twoSidedLine(prefix, vno, 2, pick(ledgers), debitFirst ? total : 0, debitFirst ? 0 : total);
                twoSidedLine(prefix, vno, 1, pick(ledgers), debitFirst ? 0 : part, debitFirst ? part : 0);
                twoSidedLine(prefix, vno, 3, pick(ledgers), debitFirst ? 0 : total - part, debitFirst ? total - part : 0);
                post({ i % 5 == 1 ? u"JV"_s : u"OB"_s, vno, true, false });
                break;
            }
            default: {
                const QString prefix = pick(0, 1) == 1 ? u"DebitNote"_s : u"CreditNote"_s;
                note(prefix, vno, pick(1, 60), pick(parties));
                for (int l = 1, lines = pick(1, 2); l <= lines; ++l)
                    noteLine(prefix, vno, l, pick(others), amount());
                post({ prefix == u"DebitNote"_s ? u"DN"_s : u"CN"_s, vno, true, false });
            }
            }
        }
    }

    void makeTrading(int n)
    {
        struct Kind
        {
            const char *source, *prefix;
            bool ledger;
        };
        static const Kind kinds[] = {
            { "PC", "PurchaseChallan", false }, { "SC", "SalesChallan", false },  { "PB", "PurchaseInvoice", true },
            { "SB", "SalesInvoice", true },     { "PR", "PurchaseReturn", true }, { "PE", "PurchaseExpReturn", true },
            { "SR", "SalesReturn", true },      { "SE", "SalesExpReturn", true },
        };
        for (int i = 1; i <= n; ++i) {
            const Kind &k = kinds[std::size_t(i - 1) % std::size(kinds)];
            const QString prefix = QLatin1String(k.prefix);
            const QString vno = u"D%1"_s.arg(i);
            trading(prefix, vno, pick(1, 60), pick(parties));
            const int lines = pick(1, 3);
            for (int l = 1; l <= lines; ++l) {
                QVariantMap extra;
                // Invoices take some lines over from the challans written before them.
                // Each challan line is taken over once at most.
                if (prefix.endsWith(u"Invoice") && i > 8 && pick(0, 2) == 0) {
                    const int challan = (prefix.startsWith(u"Sales") ? 2 : 1) + 8 * pick(0, (i - 1) / 8 - 1);
                    if (takenOver.insert(challan).second) {
                        extra.insert(u"ChallanNo"_s, u"D%1"_s.arg(challan));
                        extra.insert(u"ChallanSNo"_s, 1);
                    }
                }
                tradingLine(prefix, vno, l, pick(products), pick(1, 9), amount(), extra);
                for (int t = pick(0, 2); t > 0; --t)
                    term(prefix, vno, l, pick(1, 4), amount(), pick(0, 3) == 0 ? QVariant(u"PB"_s) : QVariant());
            }
            for (int t = pick(0, 2); t > 0; --t)
                term(prefix, vno, 0, pick(1, 4), amount());
            post({ QLatin1String(k.source), vno, k.ledger, true });
        }
    }

    void makeStock(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const QString vno = u"K%1"_s.arg(i);
            const int kind = i % 7;
            const QStringList masters { u"StockOpening"_s, u"StockAdj"_s, u"MaterialIssue"_s, u"MaterialIssueReturn"_s,
                                        u"FinishedGoodsRec"_s, u"FinishedGoodsReturn"_s, u"GodownTransfer"_s };
            const QStringList sources { u"OB"_s, u"SA"_s, u"MI"_s, u"MR"_s, u"FI"_s, u"FR"_s, u"GT"_s };
            QVariantMap extra;
            if (kind == 1)
                extra.insert(u"AdjType"_s, pick(0, 1) == 1 ? u"I"_s : u"O"_s);
            if (kind == 2)
                extra.insert(u"Factor"_s, 1);
            header(masters[kind] + u"Master"_s, vno, pick(1, 60), extra);
            for (int l = 1, lines = pick(1, 2); l <= lines; ++l) {
                const double qty = pick(1, 9);
                const double value = amount();
                if (kind == 6)
                    insert(u"GodownTransferDetails"_s,
                           { u"VNo"_s, u"SNo"_s, u"PCode"_s, u"InGodownCode"_s, u"OutGodownCode"_s, u"AltQty"_s,
                             u"Qty"_s, u"LocalRate"_s, u"LocalAmt"_s },
                           { vno, l, pick(products), u"G2"_s, u"G1"_s, 0, qty, value / qty, value });
                else
                    insert(masters[kind] + u"Details"_s,
                           { u"VNo"_s, u"SNo"_s, u"PCode"_s, u"GodownCode"_s, u"AltQty"_s, u"Qty"_s, u"LocalRate"_s,
                             u"LocalAmt"_s },
                           { vno, l, pick(products), u"G1"_s, 0, qty, value / qty, value });
            }
            // A stock opening's save posts its value on the closing-stock ledger as well.
            post({ sources[kind], vno, kind == 0, true });
        }
    }

    // Per key and day, the sums of the kept balances of `table` (LedgerBalance or
    // StockBalance) and those of the postings they keep, as text, sorted; days whose sums
    // are nought are left out of both.
    struct KeptAndPosted
    {
        QStringList kept, posted;
    };
    KeptAndPosted keptAndPosted(bool ledger)
    {
        const auto read = [this](const QString &sql, const QVariantList &params) {
            QStringList result;
            const db::Rows rows = company->select(sql, params);
            const qsizetype n = rows.columnCount();
            for (const auto &row : rows) {
                const AmountTotal first = AmountTotal::fromVariant(row.value(n - 2));
                const AmountTotal second = AmountTotal::fromVariant(row.value(n - 1));
                if (first == AmountTotal() && second == AmountTotal())
                    continue;
                QStringList values;
                for (qsizetype c = 0; c + 3 < n; ++c)
                    values << row.text(c).toUpper();
                values << row.date(n - 3).toString(Qt::ISODate) << first.toString(8) << second.toString(8);
                result << values.join(u'|');
            }
            result.sort();
            return result;
        };
        const QDate undated(1900, 1, 1);
        if (ledger)
            return { read(u"SELECT GLCode, BalanceDate, SUM(LocalDrAmt), SUM(LocalCrAmt) FROM LedgerBalance "
                          u"GROUP BY GLCode, BalanceDate"_s,
                          {}),
                     read(u"SELECT GLCode, Day, SUM(LocalDrAmt), SUM(LocalCrAmt) FROM (SELECT GLCode, "
                          u"COALESCE(VDate, ?) AS Day, LocalDrAmt, LocalCrAmt FROM ACTransaction "
                          u"WHERE GLCode IS NOT NULL) r GROUP BY GLCode, Day"_s,
                          { undated }) };
        return { read(u"SELECT PCode, BatchNo, BalanceDate, SUM(InQty), SUM(OutQty) FROM StockBalance "
                      u"GROUP BY PCode, BatchNo, BalanceDate"_s,
                      {}),
                 read(u"SELECT PCode, Batch, Day, SUM(InQty), SUM(OutQty) FROM (SELECT PCode, "
                      u"COALESCE(BatchNo, '') AS Batch, COALESCE(VDate, ?) AS Day, InQty, OutQty "
                      u"FROM StockTransaction) r GROUP BY PCode, Batch, Day"_s,
                      { undated }) };
    }

    // Every row of the posted tables, as text, sorted.
    QStringList snapshot(const QString &table)
    {
        QStringList result;
        const db::Rows rows = company->select(u"SELECT * FROM "_s + table);
        for (const auto &row : rows) {
            QStringList values;
            for (qsizetype c = 0; c < rows.columnCount(); ++c)
                values << (row.isNull(c) ? u"<null>"_s : row.text(c));
            result << values.join(u'|');
        }
        result.sort();
        return result;
    }
};

TEST_P(RecalculateTest, RecalculationReproducesThePostingsOfEachDocument)
{
    makeTrading(48);
    makeVouchers(30);
    makeStock(21);

    // Every document's ledger rows balance, and so do the books; but for a stock opening's
    // value, which stands alone (the capital that holds it is a ledger opening's).
    const db::Rows unbalanced = company->select(
        u"SELECT Source, VNo, SUM(LocalDrAmt), SUM(LocalCrAmt), SUM(CurrDrAmt), SUM(CurrCrAmt) FROM ACTransaction "
        u"WHERE NOT (Source = 'OB' AND Sno = 0) GROUP BY Source, VNo HAVING SUM(LocalDrAmt) <> SUM(LocalCrAmt) OR SUM(CurrDrAmt) <> SUM(CurrCrAmt)"_s);
    for (const auto &row : unbalanced)
        ADD_FAILURE() << row.text(0).toStdString() << " " << row.text(1).toStdString() << " does not balance";
    EXPECT_EQ(company->scalar(u"SELECT COUNT(DISTINCT Source) FROM ACTransaction"_s).toInt(), 11);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(DISTINCT Source) FROM StockTransaction"_s).toInt(), 15);
    EXPECT_GT(company->scalar(u"SELECT COUNT(*) FROM VoucherAdjust"_s).toInt(), 0);
    EXPECT_GT(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE AltSource IS NOT NULL"_s).toInt(), 0);

    const QStringList ledger = snapshot(u"ACTransaction"_s);
    const QStringList stock = snapshot(u"StockTransaction"_s);
    const QStringList adjust = snapshot(u"VoucherAdjust"_s);

    // Rebuilding everything from nothing gives the same rows.
    company->execute(u"DELETE FROM ACTransaction"_s);
    company->execute(u"DELETE FROM StockTransaction"_s);
    company->execute(u"DELETE FROM VoucherAdjust WHERE GLCode <> 'MANUAL'"_s);
    db::Transaction recalculation(*company);
    recalculateAll(*company);
    recalculation.commit();
    EXPECT_EQ(snapshot(u"ACTransaction"_s), ledger);
    EXPECT_EQ(snapshot(u"StockTransaction"_s), stock);
    EXPECT_EQ(snapshot(u"VoucherAdjust"_s), adjust);

    // And so does a second run over the rows it wrote.
    recalculateAll(*company);
    EXPECT_EQ(snapshot(u"ACTransaction"_s), ledger);
    EXPECT_EQ(snapshot(u"StockTransaction"_s), stock);
}

// Rows of a Source the recalculation does not post are no document's to rebuild: they stay,
// while the posted Sources' rows are made again.
TEST_P(RecalculateTest, RowsOfOtherSourcesSurviveTheRecalculation)
{
    makeVouchers(10);
    const QStringList ledger = snapshot(u"ACTransaction"_s);
    company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, GLCode, LocalDrAmt, LocalCrAmt) "
                     u"VALUES ('ZZ', 'K1', 1, 'CASH', 5, 0)"_s);
    company->execute(u"INSERT INTO StockTransaction (Source, VNo, Sno, PCode, InQty, OutQty) "
                     u"VALUES ('ZZ', 'K1', 1, 'P1', 1, 0)"_s);
    company->execute(u"UPDATE ACTransaction SET LocalDrAmt = LocalDrAmt + 1 WHERE Source = 'CB'"_s);

    db::Transaction recalculation(*company);
    recalculateAll(*company);
    recalculation.commit();
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM ACTransaction WHERE Source = 'ZZ'"_s).toInt(), 1);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'ZZ'"_s).toInt(), 1);
    company->execute(u"DELETE FROM ACTransaction WHERE Source = 'ZZ'"_s);
    EXPECT_EQ(snapshot(u"ACTransaction"_s), ledger);
}

// The balances kept per ledger and product and day follow every posting of a document,
// its first, a second over the same rows and one after its lines are gone, and the
// recalculation makes them again equal to the postings whatever they held.
TEST_P(RecalculateTest, KeptBalancesFollowThePostingsAndTheRecalculationMakesThemAgain)
{
    makeTrading(24);
    makeVouchers(20);
    makeStock(15);
    const auto expectKept = [this](const char *when) {
        SCOPED_TRACE(when);
        for (const bool ledger : { true, false }) {
            const KeptAndPosted sums = keptAndPosted(ledger);
            EXPECT_FALSE(sums.posted.isEmpty());
            EXPECT_EQ(sums.kept, sums.posted);
        }
    };
    expectKept("as posted");

    // Every document posted again; every third one after it is deleted, so that its rows
    // go and its days' sums drop.
    int deleted = 0;
    const std::vector<Posted> posted = documents;
    for (std::size_t i = 0; i < posted.size(); ++i) {
        const Posted &d = posted[i];
        const DocumentKind *kind = findDocumentKind(d.source);
        if (i % 3 == 0 && kind && company->tableExists(QString(kind->table)))
            deleted += company->execute(u"DELETE FROM "_s + kind->table + u" WHERE VNo = ?"_s, { d.vno });
        post(d);
    }
    EXPECT_GT(deleted, 5);
    expectKept("posted again");

    company->execute(u"UPDATE LedgerBalance SET LocalDrAmt = LocalDrAmt + 1"_s);
    company->execute(u"DELETE FROM StockBalance WHERE PCode = 'P1'"_s);
    // Another desk's row of a batch that is gone.
    company->execute(u"INSERT INTO StockBalance (PCode, BatchNo, BalanceDate, Slot, InQty, OutQty) VALUES "
                     u"('P2', 'GONE', ?, 17, 7, 0)"_s,
                     { QDate(2024, 9, 1) });
    db::Transaction recalculation(*company);
    recalculateAll(*company);
    recalculation.commit();
    expectKept("recalculated");
}

// The recalculation takes the posted tables' indexes off while it rewrites their rows and
// makes them again: they come back as the layout made them, and a recalculation that
// fails half-way leaves the rows and the indexes as they were once its work is undone.
TEST_P(RecalculateTest, IndexesOfThePostedTablesOutlastARecalculationThatSucceedsOrFails)
{
    makeTrading(16);
    makeVouchers(10);
    // An invoice of the product without a sales ledger of its own, posted to the default.
    trading(u"SalesInvoice"_s, u"X1"_s, 5, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"X1"_s, 1, u"P2"_s, 2, 10);
    post({ u"SB"_s, u"X1"_s, true, true });

    const auto indexes = [this] {
        const QString sql = engine() == db::Engine::SQLite
            ? u"SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
              u"AND tbl_name IN ('ACTransaction', 'StockTransaction') ORDER BY name"_s
            : u"SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() "
              u"AND tablename IN ('actransaction', 'stocktransaction') ORDER BY indexname"_s;
        QStringList result;
        for (const auto &row : company->select(sql))
            result << row.text(0) + u": "_s + row.text(1);
        return result;
    };
    const QStringList before = indexes();
    ASSERT_GE(before.size(), 8);
    const QStringList ledger = snapshot(u"ACTransaction"_s);
    const QStringList stock = snapshot(u"StockTransaction"_s);

    {
        db::Transaction recalculation(*company);
        recalculateAll(*company);
        recalculation.commit();
    }
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(snapshot(u"ACTransaction"_s), ledger);

    // Without the company's default sales ledger the invoice cannot be posted again: the
    // recalculation stops after the old rows are gone and before the indexes are back.
    company->execute(u"UPDATE SystemControl SET SBCode = NULL"_s);
    {
        db::Transaction recalculation(*company);
        EXPECT_THROW(recalculateAll(*company), db::Error);
    }
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(snapshot(u"ACTransaction"_s), ledger);
    EXPECT_EQ(snapshot(u"StockTransaction"_s), stock);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(RecalculateTest);
