// The stock analysis of a shop that buys and delivers on challans and takes expired goods
// back and returns them, on both engines: every movement of the period counts in the pair
// of its kind, so each product's balance is the stock the ledger holds at the period's end,
// and the next period opens where it ends.
#include "core/catalogue/catalogue.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "reports/stock/stockanalysis.h"
#include "reports/stock/stockledger.h"
#include "tests/reportwindow/reporttest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;

namespace stockanalysis_test {

// The pairs of the analysis by their first column.
constexpr int Opening = 3;
constexpr int Purchase = 5;
constexpr int PurchaseReturn = 7;
constexpr int Sales = 15;
constexpr int SalesReturn = 17;
constexpr int TotalIn = 25;
constexpr int TotalOut = 27;
constexpr int Balance = 29;

struct Movement
{
    const char *source;
    const char *number;
    int sno;
    QDate day;
    const char *product;
    int in;
    int out;
    int value;
    const char *godown;
};

// Rice is valued first in, first out, Dal at the weighted average. August is the period,
// the openings lie in July, and each product moves once more in September. The outgoing
// rows carry no value of their own: the valuation gives them theirs.
const Movement Movements[] = {
    { "OB", "OB1", 1, QDate(2024, 7, 20), "P1", 20, 0, 2200, "MAIN" },
    { "PB", "PB1", 1, QDate(2024, 8, 2), "P1", 10, 0, 1200, "MAIN" },
    { "PC", "PC1", 1, QDate(2024, 8, 3), "P1", 5, 0, 625, "MAIN" },
    { "SB", "SB1", 1, QDate(2024, 8, 5), "P1", 0, 8, 0, "MAIN" },
    { "SC", "SC1", 1, QDate(2024, 8, 6), "P1", 0, 6, 0, "MAIN" },
    { "SE", "SE1", 1, QDate(2024, 8, 7), "P1", 2, 0, 0, "MAIN" },
    { "PE", "PE1", 1, QDate(2024, 8, 8), "P1", 0, 1, 0, "MAIN" },
    // A transfer moves goods between godowns and none in or out of the shop.
    { "GT", "GT1", 1, QDate(2024, 8, 9), "P1", 0, 3, 0, "MAIN" },
    { "GT", "GT1", 1, QDate(2024, 8, 9), "P1", 3, 0, 0, "BACK" },
    { "SB", "SB2", 1, QDate(2024, 9, 5), "P1", 0, 2, 0, "MAIN" },

    { "OB", "OB1", 2, QDate(2024, 7, 20), "P2", 10, 0, 500, "MAIN" },
    { "PC", "PC2", 1, QDate(2024, 8, 4), "P2", 10, 0, 600, "MAIN" },
    { "SC", "SC2", 1, QDate(2024, 8, 6), "P2", 0, 5, 0, "MAIN" },
    { "SE", "SE2", 1, QDate(2024, 8, 9), "P2", 1, 0, 0, "MAIN" },
    { "PE", "PE2", 1, QDate(2024, 8, 10), "P2", 0, 2, 0, "MAIN" },
    { "SC", "SC3", 1, QDate(2024, 9, 6), "P2", 0, 1, 0, "MAIN" },
};

class StockAnalysisPeriods : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        named(u"Godown"_s, u"MAIN"_s, u"Main Store"_s);
        named(u"Godown"_s, u"BACK"_s, u"Back Store"_s);
        insert(u"Unit"_s,
               { { u"UnitCode"_s, u"KG"_s },
                 { u"UnitDesc"_s, u"Kilogram"_s },
                 { u"UnitShortName"_s, u"Kg"_s } });
        ledger(u"V1"_s, u"Hari Suppliers"_s, u"V1"_s, u"Vendor"_s);
        ledger(u"C1"_s, u"Ram Store"_s, u"C1"_s);
        product(u"P1"_s, u"Rice"_s, u"RCE"_s,
                { { u"UnitCode"_s, u"KG"_s }, { u"ValuationMethod"_s, u"F"_s } });
        product(u"P2"_s, u"Dal"_s, u"DAL"_s,
                { { u"UnitCode"_s, u"KG"_s }, { u"ValuationMethod"_s, u"W"_s } });
        for (const Movement &m : Movements) {
            const QString source = QLatin1String(m.source);
            const bool sales = source.startsWith(u'S');
            QVariantMap row { { u"Source"_s, source },
                              { u"VNo"_s, QLatin1String(m.number) },
                              { u"Sno"_s, m.sno },
                              { u"VDate"_s, QVariant(m.day) },
                              { u"VMiti"_s, m.day.toString(u"dd/MM/yyyy"_s) },
                              { u"PCode"_s, QLatin1String(m.product) },
                              { u"GodownCode"_s, QLatin1String(m.godown) },
                              { u"InQty"_s, m.in },
                              { u"OutQty"_s, m.out },
                              { u"StockValue"_s, m.value },
                              { u"SalesValue"_s, m.value } };
            if (source != u"OB"_s && source != u"GT"_s)
                row.insert(u"GLCode"_s, sales ? u"C1"_s : u"V1"_s);
            insert(u"StockTransaction"_s, row);
        }
    }

    template<class Params> static Params period(const QDate &from, const QDate &to)
    {
        Params p;
        p.sortOn = u"Product"_s;
        p.dateFrom = from;
        p.dateTo = to;
        p.fromText = from.toString(u"dd/MM/yyyy"_s);
        p.toText = to.toString(u"dd/MM/yyyy"_s);
        return p;
    }

    report::ReportTable table(const report::ReportBuilder &builder)
    {
        report::ReportResult result = report::collectReport(builder, *company);
        EXPECT_TRUE(result.report);
        return result.report ? std::move(result.report->table) : report::ReportTable {};
    }

    // Each product's line of the analysis, its opening at its stock values or, with
    // `stockValues` false, at its documents' values, by description.
    QMap<QString, QStringList> analysis(const QDate &from, const QDate &to, bool stockValues = true)
    {
        auto p = period<StockAnalysisParams>(from, to);
        p.stockValueOpening = stockValues;
        const report::ReportTable t
            = table([p](db::Connection &c, report::ReportWriter &out) { buildStockAnalysis(p, c, out); });
        QMap<QString, QStringList> lines;
        for (qsizetype row = 0; row < t.rowCount(); ++row) {
            if (!t.text(row, 0).isEmpty())
                lines.insert(t.text(row, 1), t.rowTexts(row));
        }
        return lines;
    }

    // The quantity and value the product's ledger with values closes the period on.
    std::pair<QString, QString> ledgerClosing(const QString &product, const QDate &from, const QDate &to)
    {
        auto p = period<StockLedgerParams>(from, to);
        p.openFor = ProductStockLedger;
        p.values = true;
        p.products.products.values = { product };
        const report::ReportTable t = table(stockLedgerBuilder(p));
        for (qsizetype row = 0; row < t.rowCount(); ++row) {
            const QStringList texts = t.rowTexts(row);
            if (texts.value(3) == u"Product Total  "_s)
                return { texts.value(texts.size() - 2), texts.value(texts.size() - 1) };
        }
        ADD_FAILURE() << "no product total for " << product.toStdString();
        return {};
    }
};

} // namespace stockanalysis_test

using stockanalysis_test::StockAnalysisPeriods;

TEST_P(StockAnalysisPeriods, EachBalanceIsTheLedgersClosingAndTheNextPeriodsOpening)
{
    using namespace stockanalysis_test;
    const QDate august1(2024, 8, 1), august31(2024, 8, 31);
    const QMap<QString, QStringList> august = analysis(august1, august31);
    ASSERT_EQ(august.keys(), (QStringList { u"Dal"_s, u"Rice"_s }));

    // Quantities by hand: a challan counts with the purchases or the sales, an expiry
    // return with its cycle's returns, the transfer nowhere. Rice: in 10 + 5 - 1 = 14, out
    // 8 + 6 - 2 = 12, balance 20 + 14 - 12 = 22; Dal: in 10 - 2 = 8, out 5 - 1 = 4,
    // balance 10 + 8 - 4 = 14.
    const struct
    {
        int column;
        QString rice;
        QString dal;
    } quantities[] = {
        { Opening, u"20.000"_s, u"10.000"_s },      { Purchase, u"15.000"_s, u"10.000"_s },
        { PurchaseReturn, u"1.000"_s, u"2.000"_s }, { Sales, u"14.000"_s, u"5.000"_s },
        { SalesReturn, u"2.000"_s, u"1.000"_s },    { TotalIn, u"14.000"_s, u"8.000"_s },
        { TotalOut, u"12.000"_s, u"4.000"_s },      { Balance, u"22.000"_s, u"14.000"_s },
    };
    for (const auto &q : quantities) {
        EXPECT_EQ(august[u"Rice"_s].value(q.column), q.rice) << "Rice, column " << q.column;
        EXPECT_EQ(august[u"Dal"_s].value(q.column), q.dal) << "Dal, column " << q.column;
    }
    // Values by hand: what the purchase and the challan cost (1,200 + 625), and the first
    // 14 of Rice sold at the opening's 110; Dal's challan sale at the average of 1,100 / 20.
    // Rice ends on 8 at 110, 10 at 120, 5 at 125 and the 2 taken back at what a unit then
    // held was worth (2,485 / 21); Dal on 14 at the average of 55.
    const struct
    {
        const char *product;
        int column;
        QString value;
    } values[] = {
        { "Rice", Purchase, u"1825.00"_s }, { "Rice", Sales, u"1540.00"_s },
        { "Rice", Balance, u"2611.67"_s },  { "Dal", Purchase, u"600.00"_s },
        { "Dal", Sales, u"275.00"_s },      { "Dal", Balance, u"770.00"_s },
    };
    for (const auto &v : values)
        EXPECT_EQ(august[QLatin1String(v.product)].value(v.column + 1), v.value)
            << v.product << ", column " << v.column;

    const QMap<QString, QStringList> september = analysis(QDate(2024, 9, 1), QDate(2024, 9, 30));
    for (const QString &product : { u"Rice"_s, u"Dal"_s }) {
        SCOPED_TRACE(product.toStdString());
        const QStringList &line = august[product];
        const std::pair<QString, QString> closing = ledgerClosing(product, august1, august31);
        EXPECT_EQ(line.value(Balance), closing.first);
        EXPECT_EQ(line.value(Balance + 1), closing.second);
        EXPECT_EQ(september[product].value(Opening), line.value(Balance));
        EXPECT_EQ(september[product].value(Opening + 1), line.value(Balance + 1));
    }
}

// At the documents' values the opening is what came in before the period less what went
// out: Rice's 2,200 + 1,200 + 625 in, less the invoice's 900 and the challan's 300 out.
TEST_P(StockAnalysisPeriods, AnOpeningAtDocumentValuesTakesAwayWhatWentOut)
{
    using namespace stockanalysis_test;
    company->execute(u"UPDATE StockTransaction SET SalesValue = 900 WHERE VNo = 'SB1'"_s);
    company->execute(u"UPDATE StockTransaction SET SalesValue = 300 WHERE VNo = 'SC1'"_s);
    const QStringList rice = analysis(QDate(2024, 9, 1), QDate(2024, 9, 30), false).value(u"Rice"_s);
    EXPECT_EQ(rice.value(Opening), u"22.000"_s);
    EXPECT_EQ(rice.value(Opening + 1), u"2825.00"_s);
    EXPECT_EQ(rice.value(Sales), u"2.000"_s);
    EXPECT_EQ(rice.value(Balance), u"20.000"_s);
}

// Every kind of document that brings goods in or takes them out counts in the analysis,
// the challans and the expiry/breakage returns with the documents of their part in the
// cycle; a godown transfer moves nothing in or out and has no pair.
TEST(StockAnalysisKinds, EveryKindThatMovesStockHasAPairButTheTransfer)
{
    for (const DocumentKind &kind : documentKinds()) {
        SCOPED_TRACE(std::string(kind.source.data(), std::size_t(kind.source.size())));
        const QString source(kind.source);
        switch (kind.stock) {
        case StockMovement::None:
            break;
        case StockMovement::Transfer:
            EXPECT_EQ(stockAnalysisColumn(source), -1);
            break;
        case StockMovement::ByAdjustType:
            EXPECT_GE(stockAnalysisColumn(u"IN"_s + source), 0);
            EXPECT_GE(stockAnalysisColumn(u"OT"_s + source), 0);
            break;
        case StockMovement::In:
        case StockMovement::Out:
            EXPECT_GE(stockAnalysisColumn(source), 0);
            break;
        }
    }
    const struct
    {
        Cycle cycle;
        DocumentRole role;
        DocumentRole countsAs;
    } alike[] = {
        { Cycle::Purchase, DocumentRole::Challan, DocumentRole::Invoice },
        { Cycle::Purchase, DocumentRole::ExpReturn, DocumentRole::Return },
        { Cycle::Sales, DocumentRole::Challan, DocumentRole::Invoice },
        { Cycle::Sales, DocumentRole::ExpReturn, DocumentRole::Return },
    };
    for (const auto &a : alike) {
        const DocumentKind *kind = cycleKind(a.cycle, a.role);
        const DocumentKind *as = cycleKind(a.cycle, a.countsAs);
        ASSERT_TRUE(kind && as);
        EXPECT_EQ(stockAnalysisColumn(QString(kind->source)), stockAnalysisColumn(QString(as->source)))
            << QString(kind->source).toStdString();
    }
}

VANTREL_ON_BOTH_ENGINES(StockAnalysisPeriods);
