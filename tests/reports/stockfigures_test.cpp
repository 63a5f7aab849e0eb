// One shop's stock as every report that shows it sees it, on both engines and at amount
// formats of none, two and three places: the stock analysis, the stock ledger, the stock
// valuation, the profit and loss and the balance sheet end on the same figures, each
// worked from the unrounded values and rounded once, and the sides of the balanced books
// are equal. The stock is valued three ways whose figures have more places than shown: a
// weighted average that does not end, a rate of more places than the format, and a rated
// product without a rate, valued by the weighted average.
#include "reports/accounting/financialstatements.h"
#include "reports/stock/stockanalysis.h"
#include "reports/stock/stockledger.h"
#include "reports/stock/stockvaluationreport.h"
#include "tests/reports/bookstest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;

namespace stockfigures_test {

// The analysis's balance pair by its first column.
constexpr int AnalysisBalance = 29;

struct Movement
{
    const char *source;
    const char *number;
    QDate day;
    const char *product;
    int in;
    int out;
    int value;
};

// August is the period. Dal (weighted average) is bought 70 for 4,260, 60.857142857... a
// unit; one goes out on an invoice, 15 on a material issue, and 9 come back on a return
// naming no invoice: 63 stay, worth 63 x 4,260 / 70 = 3,834. Nails are rated at 33.3333:
// 5 held before the period, 5 bought, 5 received, one sold, 14 stay at 466.6662. Salt is
// rated with no rate and so valued at its average: 3 bought for 100, 2 stay at 66.666...
// The out rows and the return carry no value of their own: the valuation gives them theirs.
const Movement Movements[] = {
    { "OB", "OB1", QDate(2024, 7, 20), "P2", 5, 0, 150 },
    { "PB", "PB1", QDate(2024, 8, 2), "P1", 70, 0, 4260 },
    { "SB", "SB1", QDate(2024, 8, 5), "P1", 0, 1, 0 },
    { "MI", "MI1", QDate(2024, 8, 6), "P1", 0, 15, 0 },
    { "SR", "SR1", QDate(2024, 8, 7), "P1", 9, 0, 0 },
    { "PB", "PB2", QDate(2024, 8, 3), "P2", 5, 0, 160 },
    { "FI", "FI1", QDate(2024, 8, 4), "P2", 5, 0, 170 },
    { "SB", "SB2", QDate(2024, 8, 8), "P2", 0, 1, 0 },
    { "PB", "PB3", QDate(2024, 8, 2), "P3", 3, 0, 100 },
    { "SB", "SB3", QDate(2024, 8, 9), "P3", 0, 1, 0 },
};

class StockFiguresAtEveryFormat : public test::BooksTest
{
protected:
    void SetUp() override
    {
        test::BooksTest::SetUp();
        if (HasFatalFailure())
            return;
        group(u"SAL"_s, u"Sales Accounts"_s, u"Income"_s);
        group(u"PUR"_s, u"Purchase Accounts"_s, u"Expenditure"_s);
        group(u"CAP"_s, u"Capital Account"_s, u"Liabilities"_s);
        group(u"CA"_s, u"Current Assets"_s, u"Assets"_s);
        account(u"SALES"_s, u"Sales"_s, u"Others"_s, u"SAL"_s);
        account(u"CLOSPL"_s, u"Closing Stock (P/L)"_s, u"Others"_s, u"SAL"_s);
        account(u"PURCH"_s, u"Purchase"_s, u"Others"_s, u"PUR"_s);
        account(u"OPENPL"_s, u"Opening Stock"_s, u"Others"_s, u"PUR"_s);
        account(u"CAPITAL"_s, u"Capital"_s, u"Others"_s, u"CAP"_s);
        account(u"PL"_s, u"Profit & Loss A/c"_s, u"Others"_s, u"CAP"_s);
        account(u"CASH"_s, u"Cash In Hand"_s, u"Cash Book"_s, u"CA"_s);
        account(u"CLOSBS"_s, u"Closing Stock"_s, u"Others"_s, u"CA"_s);
        settings({ { u"PLCode"_s, u"PL"_s },
                   { u"OpeningPL"_s, u"OPENPL"_s },
                   { u"ClosingPL"_s, u"CLOSPL"_s },
                   { u"ClosingBS"_s, u"CLOSBS"_s } });
        // The capital, the opening stock on the closing-stock ledger, the purchases and
        // the sales of the period.
        post(u"JV"_s, u"1"_s, u"CASH"_s, QDate(2024, 7, 16), 10000, 0);
        post(u"JV"_s, u"1"_s, u"CAPITAL"_s, QDate(2024, 7, 16), 0, 10000);
        post(u"OB"_s, u"1"_s, u"CLOSBS"_s, QDate(2024, 7, 20), 150, 0);
        post(u"OB"_s, u"1"_s, u"CAPITAL"_s, QDate(2024, 7, 20), 0, 150);
        post(u"JV"_s, u"2"_s, u"PURCH"_s, QDate(2024, 8, 3), 4690, 0);
        post(u"JV"_s, u"2"_s, u"CASH"_s, QDate(2024, 8, 3), 0, 4690);
        post(u"JV"_s, u"3"_s, u"CASH"_s, QDate(2024, 8, 9), 1000.45, 0);
        post(u"JV"_s, u"3"_s, u"SALES"_s, QDate(2024, 8, 9), 0, 1000.45);

        product(u"P1"_s, u"Dal"_s, u"DAL"_s, { { u"ValuationMethod"_s, u"W"_s } });
        product(u"P2"_s, u"Nails"_s, u"NLS"_s, { { u"ValuationMethod"_s, u"R"_s }, { u"BuyRate"_s, 33.3333 } });
        product(u"P3"_s, u"Salt"_s, u"SLT"_s, { { u"ValuationMethod"_s, u"R"_s }, { u"BuyRate"_s, 0 } });
        for (const Movement &m : Movements)
            insert(u"StockTransaction"_s, { { u"Source"_s, QLatin1String(m.source) },
                                            { u"VNo"_s, QLatin1String(m.number) },
                                            { u"Sno"_s, 1 },
                                            { u"VDate"_s, QVariant(m.day) },
                                            { u"VMiti"_s, m.day.toString(u"dd/MM/yyyy"_s) },
                                            { u"PCode"_s, QLatin1String(m.product) },
                                            { u"InQty"_s, m.in },
                                            { u"OutQty"_s, m.out },
                                            { u"StockValue"_s, m.value },
                                            { u"SalesValue"_s, m.value } });
    }

    template<class Params> static Params period(const QString &amountFormat)
    {
        Params p;
        p.sortOn = u"Product"_s;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        p.amountFormat = amountFormat;
        return p;
    }

    // A quantity and a value.
    using Figures = std::pair<QString, QString>;

    // A stock report's quantity and value in the columns given, by product description,
    // and the grand total's under "".
    static QMap<QString, Figures> byProduct(const report::Report &r, int qtyCol, int valueCol)
    {
        QMap<QString, Figures> figures;
        for (qsizetype row = 0; row < r.table.rowCount(); ++row) {
            const QStringList texts = r.table.rowTexts(row);
            const QString key = texts.value(1) == u"Grand Total  "_s ? QString() : texts.value(1);
            figures.insert(key, { texts.value(qtyCol), texts.value(valueCol) });
        }
        return figures;
    }

    // Each product's analysis balance.
    QMap<QString, Figures> analysis(const QString &amountFormat)
    {
        auto p = period<StockAnalysisParams>(amountFormat);
        p.stockValueOpening = true;
        return byProduct(run([p](db::Connection &c, report::ReportWriter &out) { buildStockAnalysis(p, c, out); }),
                         AnalysisBalance, AnalysisBalance + 1);
    }

    // The product's stock ledger with values: the quantity and value it closes on.
    Figures ledgerClosing(const QString &product, const QString &amountFormat)
    {
        auto p = period<StockLedgerParams>(amountFormat);
        p.openFor = ProductStockLedger;
        p.values = true;
        p.products.products.values = { product };
        const report::Report r = run(stockLedgerBuilder(p));
        for (qsizetype row = 0; row < r.table.rowCount(); ++row) {
            const QStringList texts = r.table.rowTexts(row);
            if (texts.value(3) == u"Product Total  "_s)
                return { texts.value(texts.size() - 2), texts.value(texts.size() - 1) };
        }
        ADD_FAILURE() << "no product total for " << product.toStdString();
        return {};
    }

    // Each product's valuation.
    QMap<QString, Figures> valuation(const QString &amountFormat)
    {
        const auto p = period<StockValuationParams>(amountFormat);
        return byProduct(run([p](db::Connection &c, report::ReportWriter &out) { buildStockValuation(p, c, out); }),
                         4, 6);
    }

    QStringList statementRows(StatementKind kind, bool periodic, const QString &amountFormat)
    {
        StatementParams p;
        p.kind = kind;
        p.periodic = periodic;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        p.toMiti = u"16/04/2081"_s;
        p.closingStock = true;
        p.amountFormat = amountFormat;
        return test::rowsOf(run(statement(p)).table);
    }
};

} // namespace stockfigures_test

using stockfigures_test::StockFiguresAtEveryFormat;

TEST_P(StockFiguresAtEveryFormat, EveryReportEndsOnTheStockRoundedOnce)
{
    const struct
    {
        const char *format;
        QMap<QString, QString> values; // each product's stock by hand, and the whole stock's under ""
    } cases[] = {
        // Dal's 3,834 (to the eighth place of its average), Nails' 466.6662 and Salt's
        // 66.666...: 4,367.3329 in all, where the values shown add to 4,368 at "0" and to
        // 4,367.34 at "0.00".
        { "0", { { u"Dal"_s, u"3834"_s }, { u"Nails"_s, u"467"_s }, { u"Salt"_s, u"67"_s }, { {}, u"4367"_s } } },
        { "0.00",
          { { u"Dal"_s, u"3834.00"_s }, { u"Nails"_s, u"466.67"_s }, { u"Salt"_s, u"66.67"_s }, { {}, u"4367.33"_s } } },
        { "0.000",
          { { u"Dal"_s, u"3834.000"_s },
            { u"Nails"_s, u"466.666"_s },
            { u"Salt"_s, u"66.667"_s },
            { {}, u"4367.333"_s } } },
    };
    const QMap<QString, QString> quantities { { u"Dal"_s, u"63.000"_s }, { u"Nails"_s, u"14.000"_s },
                                              { u"Salt"_s, u"2.000"_s } };
    for (const auto &c : cases) {
        const QString format = QString::fromLatin1(c.format);
        SCOPED_TRACE(c.format);
        const QMap<QString, Figures> analysed = analysis(format);
        const QMap<QString, Figures> valued = valuation(format);
        for (auto q = quantities.cbegin(); q != quantities.cend(); ++q) {
            const QString &product = q.key();
            SCOPED_TRACE(product.toStdString());
            const Figures expected { q.value(), c.values.value(product) };
            EXPECT_EQ(analysed.value(product), expected);
            EXPECT_EQ(ledgerClosing(product, format), expected);
            EXPECT_EQ(valued.value(product), expected);
        }
        const QString stock = c.values.value(QString());
        EXPECT_EQ(analysed.value(QString()).second, stock);
        EXPECT_EQ(valued.value(QString()).second, stock);

        // The statements close the stock at the valuation's figure, the periodic balance
        // sheet's closing stock too, and the sides of the books are equal.
        const QStringList pl = statementRows(StatementKind::ProfitAndLoss, false, format);
        EXPECT_EQ(lastCellOf(pl, u"   Gl : Closing Stock (P/L)"_s), stock);
        const QStringList periodicPl = statementRows(StatementKind::ProfitAndLoss, true, format);
        EXPECT_EQ(lastCellOf(periodicPl, u"   Gl : Closing Stock (P/L)"_s), stock);
        for (const bool periodic : { false, true }) {
            SCOPED_TRACE(periodic ? "periodic" : "as on");
            const QStringList bs = statementRows(StatementKind::BalanceSheet, periodic, format);
            EXPECT_EQ(lastCellOf(bs, u"   Gl : Closing Stock"_s), stock);
            const QString liabilities = lastCellOf(bs, u"Total For Liabilities"_s);
            EXPECT_FALSE(liabilities.isEmpty()) << bs.join(u'\n').toStdString();
            EXPECT_EQ(liabilities, lastCellOf(bs, periodic ? u"Total For Asstes"_s : u"Total For ASSETS"_s));
            EXPECT_FALSE(bs.last().startsWith(u"Difference"_s)) << bs.join(u'\n').toStdString();
        }
    }
}

VANTREL_ON_BOTH_ENGINES(StockFiguresAtEveryFormat);
