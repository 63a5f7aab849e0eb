#include "core/session/session.h"
#include "inventory/valuation/valuationwriter.h"
#include "sales/documents/tradingentry.h"
#include "sales/documents/tradingstore.h"
#include "tests/vouchers/postingtest.h"

#include <thread>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::trading;

// Sales and purchase returns saved from several desks, and what returned goods are worth in
// the stock and the profit.
namespace returnsofinvoices {

Amount A(const char *text)
{
    return *Amount::parse(QString::fromLatin1(text));
}

Quantity Q(const char *text)
{
    return *Quantity::parse(QString::fromLatin1(text));
}

TradingLine line(const QString &product, const char *qty, const char *rate)
{
    TradingLine l;
    l.product = product;
    l.godown = u"G1"_s;
    l.qty = Q(qty);
    l.rate = A(rate);
    l.basicAmt = lineAmount(l.qty, l.rate, 2);
    return l;
}

// An invoice kind, a return kind of it and the party of the cycle.
struct Cycle
{
    const char *invoice, *ret, *party;
};

const TradingKind &kindOf(const char *source)
{
    return tradingKind(QString::fromLatin1(source));
}

const Cycle cycles[] = {
    { "SB", "SR", "PARTY" },
    { "SB", "SE", "PARTY" },
    { "PB", "PR", "VENDOR" },
    { "PB", "PE", "VENDOR" },
};

class TradingReturnsTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        session().ActiveDateFrom = QDate(2024, 7, 16);
        session().ActiveDateTo = QDate(2025, 7, 16);
        seams.ask = [](const QString &) { return true; };
    }

    static TradingDocument headed(const QString &number, int dayNo, const QString &party = {})
    {
        TradingDocument doc;
        doc.header.number = number;
        doc.header.date = day(dayNo);
        doc.header.party = party;
        return doc;
    }

    static EntrySettings settings() { return entrySettings(session()); }

    SaveResult save(db::Connection &connection, const QString &source, TradingDocument doc,
                    SaveMode mode = SaveMode::New)
    {
        return saveTradingDocument(connection, tradingKind(source), doc, mode, settings(), seams);
    }

    // Invoice V-1 of the cycle: 10 of Product One at 12.5 and 4 of Product Two at 100, after
    // stock enough for the sales side bought in.
    void invoice(const Cycle &c)
    {
        if (c.invoice[0] == 'S') {
            TradingDocument bought = headed(u"P-0"_s, 1, u"VENDOR"_s);
            bought.lines << line(u"Product One"_s, "20", "10") << line(u"Product Two"_s, "20", "80");
            ASSERT_TRUE(save(*company, u"PB"_s, bought).saved());
        }
        TradingDocument doc = headed(u"V-1"_s, 2, QLatin1String(c.party));
        doc.lines << line(u"Product One"_s, "10", "12.5") << line(u"Product Two"_s, "4", "100");
        const SaveResult saved = save(*company, QLatin1String(c.invoice), doc);
        ASSERT_TRUE(saved.saved()) << saved.message.toStdString();
    }

    // The return kind numbered automatically ("R-001" on): the save takes the number.
    void numberAutomatically(const Cycle &c)
    {
        company->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                         "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                         "CurrentNum, Enabled) VALUES (1, 'Returns', ?, ?, '', ?, '', 'A', 'R-', '', 5, '1', 1, "
                         "999, 0, '0')"_s,
                         { QString::fromLatin1(c.ret), QDate(2024, 7, 16), QDate(2025, 7, 16) });
    }

    // A return of the kind filled from V-1 on `connection`, its box showing `number`.
    TradingDocument filled(db::Connection &connection, const Cycle &c, const QString &number,
                           const QString &changed = {}) const
    {
        TradingDocument ret = headed(number, 3);
        ret.schemeName = u"Returns"_s;
        // The return being changed is the one its form loaded.
        if (!changed.isEmpty())
            ret.stamp = stamps::readStamp(connection, storedTradingDocument(kindOf(c.ret), changed));
        fillFromInvoices(connection, kindOf(c.ret), u"V-1"_s, ret, settings(), changed);
        return ret;
    }

    static QString beyond(const Cycle &c, const char *product, const char *left, const char *wanted,
                          const QString &reference = u"V-1"_s)
    {
        const QString q = settings().formats.quantity;
        return u"Only %1 of %2 is still out on %3 %4: the return cannot give back %5."_s.arg(
            Q(left).format(q), QLatin1String(product), QString(kindOf(c.invoice).title), reference,
            Q(wanted).format(q));
    }

    void clearCycle(const Cycle &c)
    {
        for (const char *source : { c.ret, c.invoice, "PB", "SC" }) {
            const TradingKind &k = kindOf(source);
            for (const QString &table : { k.terms(), k.otherDetails(), k.details(), k.master() })
                company->execute(u"DELETE FROM "_s + table);
        }
        for (const char *table : { "VoucherAdjust", "IRD" })
            company->execute(u"DELETE FROM "_s + QLatin1String(table));
        company->execute(u"DELETE FROM StockTransaction"_s);
        company->execute(u"DELETE FROM ACTransaction"_s);
        company->execute(u"DELETE FROM Documentnumbering"_s);
    }

    int count(const QString &sql) { return company->scalar(sql).toInt(); }

    std::unique_ptr<db::Connection> desk(std::unique_ptr<db::Server> &server) const
    {
        server = db::Server::connect(location());
        return server->open(u"AB001"_s);
    }

    SaveSeams seams;
};

// Two desks return the whole of one invoice at once, both forms showing the number the
// scheme proposed: one is saved, the other refused naming the invoice and what is still out.
TEST_P(TradingReturnsTest, TwoDesksReturningAWholeInvoiceAtOnceSaveOne)
{
    for (const Cycle &c : cycles) {
        SCOPED_TRACE(c.ret);
        invoice(c);
        numberAutomatically(c);
        const TradingDocument whole = filled(*company, c, u"R-001"_s);
        ASSERT_EQ(whole.lines.size(), 2);
        QList<SaveResult> outcomes(2);
        std::vector<std::thread> desks;
        for (int i = 0; i < 2; ++i) {
            desks.emplace_back([&, i] {
                std::unique_ptr<db::Server> server;
                const std::unique_ptr<db::Connection> connection = desk(server);
                outcomes[i] = save(*connection, QLatin1String(c.ret), whole);
            });
        }
        for (std::thread &d : desks)
            d.join();
        const int saved
            = int(std::count_if(outcomes.cbegin(), outcomes.cend(), [](const SaveResult &r) { return r.saved(); }));
        EXPECT_EQ(saved, 1) << outcomes.at(0).message.toStdString() << " / " << outcomes.at(1).message.toStdString();
        for (const SaveResult &r : std::as_const(outcomes)) {
            if (!r.saved()) {
                EXPECT_EQ(r.status, SaveOutcome::Refused);
                EXPECT_EQ(r.message, beyond(c, "Product One", "0", "10"));
            }
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kindOf(c.ret).master()), 1);
        clearCycle(c);
    }
}

// A desk's form shows the number another desk has just saved a return under: the fill
// proposes nothing and the save is refused; only the return being changed, as it was
// loaded, leaves out its own lines. A reference in other letters names the same invoice.
TEST_P(TradingReturnsTest, ANewReturnShowingTheNumberJustTakenLeavesNoReturnOut)
{
    for (const Cycle &c : cycles) {
        SCOPED_TRACE(c.ret);
        invoice(c);
        numberAutomatically(c);
        const QString kind = QLatin1String(c.ret);
        std::unique_ptr<db::Server> server;
        const std::unique_ptr<db::Connection> second = desk(server);
        TradingDocument first = filled(*company, c, u"R-001"_s);
        first.header.refInvNo = u"v-1"_s;
        const SaveResult taken = save(*company, kind, first);
        ASSERT_TRUE(taken.saved()) << taken.message.toStdString();
        ASSERT_EQ(taken.number, u"R-001"_s);

        EXPECT_TRUE(filled(*second, c, u"R-001"_s).lines.isEmpty());
        TradingDocument again = first;
        again.header.refInvNo = u"V-1"_s;
        SaveResult r = save(*second, kind, again);
        EXPECT_EQ(r.status, SaveOutcome::Refused);
        EXPECT_EQ(r.message, beyond(c, "Product One", "0", "10"));

        // The return changed, as it was loaded: its own lines are out again, and no more.
        TradingDocument changed = filled(*second, c, u"R-001"_s, u"R-001"_s);
        ASSERT_EQ(changed.lines.size(), 2);
        EXPECT_EQ(changed.line(2).qty, Q("4"));
        changed.header.refInvNo = u"v-1"_s;
        changed.line(2).qty = Q("5");
        changed.line(2).basicAmt = A("500");
        r = save(*second, kind, changed, SaveMode::Edit);
        EXPECT_EQ(r.message, beyond(c, "Product Two", "4", "5", u"v-1"_s));
        changed.line(2).qty = Q("3");
        changed.line(2).basicAmt = A("300");
        r = save(*second, kind, changed, SaveMode::Edit);
        EXPECT_TRUE(r.saved()) << r.message.toStdString();

        // The invoice the return names in other letters is not deleted under it.
        TradingDocument invoiceDoc;
        ASSERT_TRUE(loadTradingDocument(*company, kindOf(c.invoice), u"V-1"_s, invoiceDoc,
                                        settings())
                        .found);
        r = save(*second, QLatin1String(c.invoice), invoiceDoc, SaveMode::Delete);
        EXPECT_EQ(r.message, u"Selected %1 had been taged in %2 R-001, it cannot change."_s.arg(
                                 QString(kindOf(c.invoice).title),
                                 QString(tradingKind(kind).title)));
        clearCycle(c);
    }
}

// What the stock and the profit come to after a sale and its return, by each method: bought
// 10 at 80 (day 1), 10 at 100 (day 2) and, after the return, 10 at 120 (day 5); 12 sold at
// 150 (day 3), on the invoice itself or delivered on a challan the invoice bills (the
// invoice then moves no stock of its own); 2 back at 150 on day 4, the return naming the
// invoice or none. The goods come back at what they went out at, or at what a unit of the
// stock then held was worth; the return's selling value stays in the sales figures.
TEST_P(TradingReturnsTest, ReturnedGoodsComeBackAtWhatTheyCost)
{
    const struct
    {
        const char *method;
        const char *kind; // SR, SE
        bool namesInvoice;
        bool onChallan; // the goods went out on a challan the invoice bills
        const char *returned; // the return's StockValue
        const char *closing; // 20 units left
    } cases[] = {
        // 12 out: 10 at 80 and 2 at 100 = 1000; back at 1000 / 12 a unit.
        { "F", "SR", true, false, "166.67", "2166.67" },
        { "F", "SE", true, false, "166.67", "2166.67" },
        // The same cost read from the challan's lines (held on day 4 would give 200).
        { "F", "SR", true, true, "166.67", "2166.67" },
        { "F", "SE", true, true, "166.67", "2166.67" },
        // Held on day 4: 8 at 100.
        { "F", "SR", false, false, "200.00", "2200.00" },
        // 3000 / 30 = 100 a unit up to the report's date; 1800 / 20 = 90 on day 4.
        { "W", "SR", true, false, "200.00", "2000.00" },
        { "W", "SR", false, false, "180.00", "1980.00" },
        // 12 out: 10 at 100 and 2 at 80 = 1160; held on day 4: 8 at 80.
        { "L", "SR", true, false, "193.33", "2033.33" },
        { "L", "SR", true, true, "193.33", "2033.33" },
        { "L", "SE", false, false, "160.00", "2000.00" },
        // The product's rate, 90: the goods go out and come back at it, and the stock counts
        // at it, while the purchases keep what they cost.
        { "R", "SR", true, false, "180.00", "1800.00" },
        { "R", "SR", false, false, "180.00", "1800.00" },
    };
    const QDate asOn(2024, 8, 31);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << ' ' << c.kind << (c.namesInvoice ? " naming" : " naming none")
                                        << (c.onChallan ? " a challan's invoice" : ""));
        company->execute(u"UPDATE Product SET ValuationMethod = ?, BuyRate = 90 WHERE PCode = 'P1'"_s,
                         { QString::fromLatin1(c.method) });
        for (const auto &[vno, dayNo, rate] : { std::tuple { "P-1", 1, "80" }, std::tuple { "P-2", 2, "100" },
                                                std::tuple { "P-3", 5, "120" } }) {
            TradingDocument bought = headed(QLatin1String(vno), dayNo, u"VENDOR"_s);
            bought.lines << line(u"Product One"_s, "10", rate);
            ASSERT_TRUE(save(*company, u"PB"_s, bought).saved());
        }
        TradingDocument sale = headed(u"S-1"_s, 3, u"PARTY"_s);
        if (c.onChallan) {
            TradingDocument challan = headed(u"C-1"_s, 3, u"PARTY"_s);
            challan.lines << line(u"Product One"_s, "12", "150");
            ASSERT_TRUE(save(*company, u"SC"_s, challan).saved());
            fillFromChallans(*company, kindOf("SB"), u"C-1"_s, sale, settings());
            ASSERT_EQ(sale.lines.size(), 1);
        } else {
            sale.lines << line(u"Product One"_s, "12", "150");
        }
        ASSERT_TRUE(save(*company, u"SB"_s, sale).saved());
        ASSERT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SB'"_s), c.onChallan ? 0 : 1);
        TradingDocument ret = headed(u"R-1"_s, 4, u"PARTY"_s);
        if (c.namesInvoice) {
            fillFromInvoices(*company, kindOf(c.kind), u"S-1"_s, ret, settings());
            ASSERT_EQ(ret.lines.size(), 1);
            ret.line(1).qty = Q("2");
            ret.line(1).basicAmt = A("300");
        } else {
            ret.lines << line(u"Product One"_s, "2", "150");
        }
        const SaveResult saved = save(*company, QLatin1String(c.kind), ret);
        ASSERT_TRUE(saved.saved()) << saved.message.toStdString();

        db::Transaction report(*company, db::Transaction::Write);
        inventory::RevalueStockAsOn(*company, asOn, u"0.00"_s);
        const db::Rows returned = company->select(
            u"SELECT StockValue, SalesValue FROM StockTransaction WHERE Source = ? AND VNo = 'R-1'"_s,
            { QString::fromLatin1(c.kind) });
        ASSERT_EQ(returned.size(), 1);
        EXPECT_EQ(returned.first().amount(0).toString(2), QLatin1String(c.returned));
        EXPECT_EQ(returned.first().amount(1).toString(2), u"300.00"_s); // the selling value stays
        // The stock counted as the books count it: a rated product's at its rate.
        const Amount closing
            = company
                  ->select(u"SELECT SUM("_s + posting::signedStockRowValue(u"T", u"P")
                               + u") FROM StockTransaction T JOIN Product P ON P.PCode = T.PCode WHERE T.VDate <= ?"_s,
                           { asOn })
                  .first()
                  .amount(0);
        EXPECT_EQ(closing.toString(2), QLatin1String(c.closing));
        // The profit: sales 1800 less the 300 returned, less 3000 bought, plus the closing stock.
        posting::postClosingStockTemp(*company, asOn, QString());
        const Amount profit
            = company
                  ->select(u"SELECT SUM(a.LocalCrAmt - a.LocalDrAmt) FROM ACTransaction a "
                           "JOIN GeneralLedger g ON g.GLCode = a.GLCode JOIN AccountGroup ag ON ag.GrpCode = g.GrpCode "
                           "WHERE ag.PrimaryGrp IN ('Income', 'Expenditure') AND a.VDate <= ?"_s,
                           { asOn })
                  .first()
                  .amount(0);
        EXPECT_EQ(profit.toString(2), (A(c.closing) - A("1500")).toString(2));
        report.rollback();
        clearCycle(Cycle { "SB", c.kind, "PARTY" });
    }
}

VANTREL_ON_BOTH_ENGINES(TradingReturnsTest);

} // namespace returnsofinvoices
