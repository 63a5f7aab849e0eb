// The stock ledger, its summary, the stock valuation and the stock analysis on one small
// company, on both engines: the revaluation pass before them, the figures of each layout,
// and the three forms from the menu to their windows.
#include "core/forms/formregistry.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "reports/stock/forms/rptstockanalysis.h"
#include "reports/stock/forms/rptstockledger.h"
#include "reports/stock/forms/rptstockvaluation.h"
#include "reports/stock/revalue.h"
#include "reports/stock/stockanalysis.h"
#include "reports/stock/stockledger.h"
#include "reports/stock/stockvaluationreport.h"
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
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace stockledger_test {

const QString Narration120 = QString(50, u'a') + QString(50, u'b') + QString(20, u'c');

// Apple is valued first in, first out, Bread at the weighted average, Candle at its own
// rate of 6. The period is August 2024; the opening lies in July.
class StockLedgerReports : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        named(u"Godown"_s, u"MAIN"_s, u"Main Store"_s);
        insert(u"ProductGroup"_s,
               { { u"GrpCode"_s, u"FRUIT"_s }, { u"GrpDesc"_s, u"Fruit"_s }, { u"GrpShortName"_s, u"FRUIT"_s } });
        insert(u"Unit"_s,
               { { u"UnitCode"_s, u"PCS"_s }, { u"UnitDesc"_s, u"Pieces"_s }, { u"UnitShortName"_s, u"Pcs"_s } });
        ledger(u"V1"_s, u"Hari Suppliers"_s, u"V1"_s, u"Vendor"_s);
        ledger(u"C1"_s, u"Ram Store"_s, u"C1"_s);
        product(u"P1"_s, u"Apple"_s, u"APL"_s, { { u"UnitCode"_s, u"PCS"_s }, { u"GrpCode"_s, u"FRUIT"_s } });
        product(u"P2"_s, u"Bread"_s, u"BRD"_s, { { u"UnitCode"_s, u"PCS"_s }, { u"ValuationMethod"_s, u"W"_s } });
        product(u"P3"_s, u"Candle"_s, u"CND"_s,
                { { u"UnitCode"_s, u"PCS"_s }, { u"ValuationMethod"_s, u"R"_s }, { u"BuyRate"_s, 6 } });

        // Opening 3, purchase 10, purchase return 2, sale 5, sales return 1: in 8, out 4.
        move(u"OB"_s, u"OB1"_s, 1, QDate(2024, 7, 20), u"P1"_s, 3, 0, 30, {}, u"MAIN"_s);
        move(u"PB"_s, u"PB1"_s, 1, QDate(2024, 8, 2), u"P1"_s, 10, 0, 120, u"V1"_s, u"MAIN"_s, Narration120);
        move(u"PR"_s, u"PR1"_s, 1, QDate(2024, 8, 3), u"P1"_s, 0, 2, 0, u"V1"_s, u"MAIN"_s);
        move(u"SB"_s, u"SB1"_s, 1, QDate(2024, 8, 5), u"P1"_s, 0, 5, 0, u"C1"_s);
        move(u"SR"_s, u"SR1"_s, 1, QDate(2024, 8, 6), u"P1"_s, 1, 0, 11, u"C1"_s);
        // Challans: the analysis counts them with the purchases and the sales.
        move(u"PC"_s, u"PC1"_s, 1, QDate(2024, 8, 7), u"P1"_s, 4, 0, 48, u"V1"_s);
        move(u"SC"_s, u"SC1"_s, 1, QDate(2024, 8, 8), u"P1"_s, 0, 4, 0, u"C1"_s);

        move(u"OB"_s, u"OB1"_s, 2, QDate(2024, 7, 20), u"P2"_s, 4, 0, 40);
        move(u"PB"_s, u"PB1"_s, 2, QDate(2024, 8, 2), u"P2"_s, 6, 0, 90, u"V1"_s);
        move(u"MI"_s, u"MI1"_s, 1, QDate(2024, 8, 5), u"P2"_s, 0, 5, 0);
        move(u"SB"_s, u"SB2"_s, 1, QDate(2024, 9, 15), u"P2"_s, 0, 1, 0, u"C1"_s);

        move(u"PB"_s, u"PB1"_s, 3, QDate(2024, 8, 2), u"P3"_s, 5, 0, 25, u"V1"_s);
        move(u"SB"_s, u"SB1"_s, 2, QDate(2024, 8, 5), u"P3"_s, 0, 1, 7, u"C1"_s);
    }

    void move(const QString &source, const QString &number, int sno, const QDate &day, const QString &productCode,
              double in, double out, double value, const QString &party = {}, const QString &godown = {},
              const QString &narration = {})
    {
        QVariantMap row { { u"Source"_s, source },   { u"VNo"_s, number },         { u"Sno"_s, sno },
                          { u"VDate"_s, QVariant(day) }, { u"VMiti"_s, QString(u"M"_s + day.toString(u"ddMM"_s)) },
                          { u"PCode"_s, productCode }, { u"InQty"_s, in },        { u"OutQty"_s, out },
                          { u"StockValue"_s, value }, { u"SalesValue"_s, value * 2 } };
        if (!party.isEmpty())
            row.insert(u"GLCode"_s, party);
        if (!godown.isEmpty())
            row.insert(u"GodownCode"_s, godown);
        if (!narration.isEmpty())
            row.insert(u"Narration"_s, narration);
        insert(u"StockTransaction"_s, row);
    }

    template<class Params> static Params period(const QString &sortOn = u"Product"_s)
    {
        Params p;
        p.sortOn = sortOn;
        p.dateFrom = QDate(2024, 8, 1);
        p.dateTo = QDate(2024, 8, 31);
        p.fromText = u"01/08/2024"_s;
        p.toText = u"31/08/2024"_s;
        return p;
    }

    QStringList rows(const report::ReportBuilder &builder)
    {
        const report::ReportResult result = report::collectReport(builder, *company);
        EXPECT_TRUE(result.report);
        return result.report ? test::rowsOf(result.report->table) : QStringList {};
    }
    QStringList ledgerRows(const StockLedgerParams &p) { return rows(stockLedgerBuilder(p)); }

    // A product's rows are the same in the detail of every product (sorted on the server)
    // and in its own (read from the ledger index in order).
    void expectInBothLedgers(const QString &product, const QStringList &expected)
    {
        StockLedgerParams p = period<StockLedgerParams>();
        p.openFor = ProductStockLedger;
        const QStringList all = ledgerRows(p);
        ASSERT_TRUE(all.contains(expected.first()));
        EXPECT_EQ(all.mid(all.indexOf(expected.first()), expected.size()), expected);
        p.products.products.values = { product };
        EXPECT_EQ(ledgerRows(p), expected);
    }

    QString storedValue(const QString &source, const QString &number, const QString &productCode)
    {
        return Amount::fromVariant(
                   company->scalar(u"SELECT StockValue FROM StockTransaction WHERE Source = ? AND VNo = ? "
                                   u"AND PCode = ?"_s,
                                   { source, number, productCode }))
            .format(u"0.00"_s);
    }
};

} // namespace stockledger_test

using stockledger_test::StockLedgerReports;

TEST_P(StockLedgerReports, TheDetailOpensEachProductWithItsBalanceAndRunsItOn)
{
    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductStockLedger;
    p.products.products.values = { u"Apple"_s };
    p.remarks = true;
    // The opening row (no date) comes first on both engines, whatever the order of insertion.
    EXPECT_EQ(ledgerRows(p),
              (QStringList { u"|||Apple"_s,
                             u"|||Opening Balance...|||3.000"_s,
                             u"02/08/2024|PB|PB1|   Hari Suppliers|10.000||13.000"_s,
                             u"   Narr ->>|"_s + QString(50, u'a') + u'|' + QString(50, u'a') + u'|'
                                 + QString(50, u'a'),
                             u"|"_s + QString(50, u'b') + u'|' + QString(50, u'b') + u'|' + QString(50, u'b'),
                             u"|"_s + QString(20, u'c') + u'|' + QString(20, u'c') + u'|' + QString(20, u'c'),
                             u"03/08/2024|PR|PR1|   Hari Suppliers||2.000|11.000"_s,
                             u"05/08/2024|SB|SB1|   Ram Store||5.000|6.000"_s,
                             u"06/08/2024|SR|SR1|   Ram Store|1.000||7.000"_s,
                             u"07/08/2024|PC|PC1|   Hari Suppliers|4.000||11.000"_s,
                             u"08/08/2024|SC|SC1|   Ram Store||4.000|7.000"_s,
                             u"|||Product Total  |15.000|11.000|7.000"_s }));
}

TEST_P(StockLedgerReports, TheDetailWithValuesRevaluesFirstAndTotalsTheValues)
{
    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductStockLedger;
    p.values = true;
    p.products.products.values = { u"Bread"_s, u"Candle"_s };
    const QStringList shown = ledgerRows(p);
    EXPECT_EQ(shown,
              (QStringList { u"|||Bread"_s,
                             u"|||Opening Balance...|||||4.000|40.00"_s,
                             u"02/08/2024|PB|PB1|   Hari Suppliers|6.000|90.00|||10.000|130.00"_s,
                             u"05/08/2024|MI|MI1|   Material Issue|||5.000|65.00|5.000|65.00"_s,
                             u"|||Product Total  |6.000|90.00|5.000|65.00|5.000|65.00"_s,
                             u"|||Candle"_s,
                             u"02/08/2024|PB|PB1|   Hari Suppliers|5.000|30.00|||5.000|30.00"_s,
                             u"05/08/2024|SB|SB1|   Ram Store|||1.000|6.00|4.000|24.00"_s,
                             u"|||Product Total  |5.000|30.00|1.000|6.00|4.000|24.00"_s,
                             u"|||Grand Total  |N/A|120.00|N/A|71.00|N/A|89.00"_s }));
    // Run twice, the same values.
    EXPECT_EQ(ledgerRows(p), shown);
}

TEST_P(StockLedgerReports, BatchesGroupTheDetailWithTheirOwnBalances)
{
    product(u"P4"_s, u"Dal"_s, u"DAL"_s, { { u"Batch"_s, u"1"_s } });
    insert(u"StockTransaction"_s,
           { { u"Source"_s, u"PB"_s }, { u"VNo"_s, u"PB4"_s }, { u"Sno"_s, 1 }, { u"VDate"_s, QDate(2024, 8, 2) },
             { u"PCode"_s, u"P4"_s }, { u"BatchNo"_s, u"B7"_s }, { u"InQty"_s, 5 }, { u"OutQty"_s, 0 },
             { u"StockValue"_s, 50 } });
    move(u"SB"_s, u"SB4"_s, 1, QDate(2024, 8, 3), u"P4"_s, 0, 2, 0);
    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductStockLedger;
    p.batch = true;
    p.products.products.values = { u"Dal"_s };
    // The rows without a batch number come first, under "No Batch".
    EXPECT_EQ(ledgerRows(p),
              (QStringList { u"|||Dal"_s, u"|||  No Batch"_s, u"03/08/2024|SB|SB4|||2.000|-2.000"_s,
                             u"|||Batch Total  |0.000|2.000|-2.000"_s, u"|||  Batch No : B7"_s,
                             u"02/08/2024|PB|PB4||5.000||5.000"_s, u"|||Batch Total  |5.000|0.000|5.000"_s,
                             u"|||Product Total  |5.000|2.000|3.000"_s }));
}

// The lines come from one statement and the movements from another: a line without a
// movement in the period shows its opening between the others, and in the godown detail
// each product's godowns are lines of their own.
TEST_P(StockLedgerReports, TheDetailKeepsLinesWithoutMovementsAndEachGodownInItsPlace)
{
    struct Case
    {
        QString name;
        QString openFor;
        QDate from, to;
        QStringList expected;
    };
    const QList<Case> cases {
        { u"September, Miti dates"_s,
          ProductStockLedger,
          QDate(2024, 9, 1),
          QDate(2024, 9, 30),
          { u"|||Apple"_s, u"|||Opening Balance...|||7.000"_s, u"|||Product Total  |0.000|0.000|7.000"_s,
            u"|||Bread"_s, u"|||Opening Balance...|||5.000"_s, u"M1509|SB|SB2|   Ram Store||1.000|4.000"_s,
            u"|||Product Total  |0.000|1.000|4.000"_s, u"|||Candle"_s, u"|||Opening Balance...|||4.000"_s,
            u"|||Product Total  |0.000|0.000|4.000"_s } },
        { u"August, by product and godown"_s,
          ProductGodownStockLedger,
          QDate(2024, 8, 1),
          QDate(2024, 8, 31),
          // Each godown runs its own balance; a godown has no total of quantities.
          { u"|||Apple"_s, u"||Godown ->> |Main Store"_s, u"|||Opening Balance...|||3.000"_s,
            u"M0208|PB|PB1|   Hari Suppliers|10.000||13.000"_s,
            u"M0308|PR|PR1|   Hari Suppliers||2.000|11.000"_s, u"||Godown ->> |No Godown"_s,
            u"M0508|SB|SB1|   Ram Store||5.000|-5.000"_s, u"M0608|SR|SR1|   Ram Store|1.000||-4.000"_s,
            u"M0708|PC|PC1|   Hari Suppliers|4.000||0.000"_s, u"M0808|SC|SC1|   Ram Store||4.000|-4.000"_s,
            u"|||Product Total  |15.000|11.000|7.000"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        StockLedgerParams p = period<StockLedgerParams>();
        p.openFor = c.openFor;
        p.dateFrom = c.from;
        p.dateTo = c.to;
        p.dateMiti = true;
        if (c.openFor == ProductGodownStockLedger)
            p.products.products.values = { u"Apple"_s };
        EXPECT_EQ(ledgerRows(p), c.expected);
    }
}

TEST_P(StockLedgerReports, OneProductsDetailOrdersTheMovementsOfOneTimeAsTheDetailOfAll)
{
    // Movements of one day and time: ordered by source, document number without regard to
    // case, then line, whether the ledger is of the product alone or of every product.
    move(u"SB"_s, u"sb2"_s, 1, QDate(2024, 8, 9), u"P3"_s, 0, 1, 0, u"C1"_s);
    move(u"SB"_s, u"SB10"_s, 1, QDate(2024, 8, 9), u"P3"_s, 0, 2, 0, u"C1"_s);
    move(u"pb"_s, u"PB3"_s, 1, QDate(2024, 8, 9), u"P3"_s, 8, 0, 40, u"V1"_s);
    move(u"SB"_s, u"SB1"_s, 2, QDate(2024, 8, 9), u"P3"_s, 0, 3, 0, u"C1"_s);
    move(u"SB"_s, u"SB1"_s, 1, QDate(2024, 8, 9), u"P3"_s, 0, 4, 0, u"C1"_s);
    const QStringList candle { u"|||Candle"_s,
                               u"02/08/2024|PB|PB1|   Hari Suppliers|5.000||5.000"_s,
                               u"05/08/2024|SB|SB1|   Ram Store||1.000|4.000"_s,
                               u"09/08/2024|pb|PB3|   Hari Suppliers|8.000||12.000"_s,
                               u"09/08/2024|SB|SB1|   Ram Store||4.000|8.000"_s,
                               u"09/08/2024|SB|SB1|   Ram Store||3.000|5.000"_s,
                               u"09/08/2024|SB|SB10|   Ram Store||2.000|3.000"_s,
                               u"09/08/2024|SB|sb2|   Ram Store||1.000|2.000"_s,
                               u"|||Product Total  |13.000|11.000|2.000"_s };
    expectInBothLedgers(u"Candle"_s, candle);
}

namespace stockledger_test {

// Sugar at its own rate of 50: 10 in "No Godown" before the period; in August 5 sold from
// Main Store, and 4 moved from "No Godown" to Main Store by one transfer line whose in row
// is stored first.
class SugarInTwoGodowns : public StockLedgerReports
{
protected:
    void SetUp() override
    {
        StockLedgerReports::SetUp();
        if (HasFatalFailure())
            return;
        product(u"P6"_s, u"Sugar"_s, u"SGR"_s, { { u"ValuationMethod"_s, u"R"_s }, { u"BuyRate"_s, 50 } });
        move(u"OB"_s, u"OB6"_s, 1, QDate(2024, 7, 20), u"P6"_s, 10, 0, 500);
        move(u"SB"_s, u"SB6"_s, 1, QDate(2024, 8, 3), u"P6"_s, 0, 5, 250, u"C1"_s, u"MAIN"_s);
        move(u"GT"_s, u"GT1"_s, 1, QDate(2024, 8, 4), u"P6"_s, 4, 0, 200, {}, u"MAIN"_s);
        move(u"GT"_s, u"GT1"_s, 1, QDate(2024, 8, 4), u"P6"_s, 0, 4, 200);
    }
};

} // namespace stockledger_test

using stockledger_test::SugarInTwoGodowns;

TEST_P(SugarInTwoGodowns, EachGodownRunsItsBalanceOnFromItsOwnOpening)
{
    move(u"PB"_s, u"PB6"_s, 1, QDate(2024, 8, 2), u"P6"_s, 2, 0, 110, u"V1"_s);
    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductGodownStockLedger;
    p.values = true;
    p.products.products.values = { u"Sugar"_s };
    // The opening of "No Godown" is its own 10 / 500, not the product's balance with Main
    // Store's -1 / -50 in it, and its movements run on from there (12 / 600 after 2 in, at the
    // rate of 50 whatever they cost) to the balance its total shows; the product's total holds
    // both godowns.
    EXPECT_EQ(ledgerRows(p),
              (QStringList { u"|||Sugar"_s,
                             u"||Godown ->> |Main Store"_s,
                             u"03/08/2024|SB|SB6|   Ram Store|||5.000|250.00|-5.000|-250.00"_s,
                             u"04/08/2024|GT|GT1|   Godown Transfer|4.000|200.00|||-1.000|-50.00"_s,
                             u"|||Godown Total  |N/A|200.00|N/A|250.00|N/A|-50.00"_s,
                             u"||Godown ->> |No Godown"_s,
                             u"|||Opening Balance...|||||10.000|500.00"_s,
                             u"02/08/2024|PB|PB6|   Hari Suppliers|2.000|100.00|||12.000|600.00"_s,
                             u"04/08/2024|GT|GT1|   Godown Transfer|||4.000|200.00|8.000|400.00"_s,
                             u"|||Godown Total  |N/A|100.00|N/A|200.00|N/A|400.00"_s,
                             u"|||Product Total  |6.000|300.00|9.000|450.00|7.000|350.00"_s,
                             u"|||Grand Total  |N/A|300.00|N/A|450.00|N/A|350.00"_s }));
}

TEST_P(SugarInTwoGodowns, ATransferLinesOutRowComesBeforeItsInRowOnEveryEngine)
{
    // As the valuation takes them: out of "No Godown" first, then into Main Store.
    const QStringList sugar { u"|||Sugar"_s,
                              u"|||Opening Balance...|||10.000"_s,
                              u"03/08/2024|SB|SB6|   Ram Store||5.000|5.000"_s,
                              u"04/08/2024|GT|GT1|   Godown Transfer||4.000|1.000"_s,
                              u"04/08/2024|GT|GT1|   Godown Transfer|4.000||5.000"_s,
                              u"|||Product Total  |4.000|9.000|5.000"_s };
    expectInBothLedgers(u"Sugar"_s, sugar);
}

TEST_P(StockLedgerReports, TheGodownVariantsHeadEveryGodownAndTheRowsWithoutOne)
{
    StockLedgerParams p = period<StockLedgerParams>();
    p.products.products.values = { u"Apple"_s };
    p.summary = true;
    struct Case
    {
        QString openFor;
        QStringList godowns;
        QStringList expected;
    };
    const QList<Case> cases {
        { GodownStockLedger,
          {},
          { u"Godown ->> |Main Store"_s, u"APL|Apple|3.000|10.000|2.000|11.000"_s,
            u"|Godown Total  |N/A|N/A|N/A|N/A"_s, u"Godown ->> |No Godown"_s, u"APL|Apple|0.000|5.000|9.000|-4.000"_s,
            u"|Godown Total  |N/A|N/A|N/A|N/A"_s, u"|Grand Total  |N/A|N/A|N/A|N/A"_s } },
        { ProductGodownStockLedger,
          { u"No Godown"_s },
          { u"APL|Apple"_s, u"Godown ->> |No Godown|0.000|5.000|9.000|-4.000"_s,
            u"|Product Total  |N/A|N/A|N/A|N/A"_s, u"|Grand Total  |N/A|N/A|N/A|N/A"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openFor.toStdString());
        p.openFor = c.openFor;
        p.godowns.values = c.godowns;
        EXPECT_EQ(ledgerRows(p), c.expected);
    }
}

TEST_P(StockLedgerReports, TheSummaryAndTheAnalysisAgreeOnInOutAndBalance)
{
    StockLedgerParams ledger = period<StockLedgerParams>();
    ledger.openFor = ProductStockLedger;
    ledger.summary = true;
    ledger.products.products.values = { u"Apple"_s };
    EXPECT_EQ(ledgerRows(ledger),
              (QStringList { u"APL|Apple|3.000|15.000|11.000|7.000"_s, u"|Grand Total  |N/A|N/A|N/A|N/A"_s }));

    StockAnalysisParams p = period<StockAnalysisParams>();
    p.products.products.values = { u"Apple"_s };
    const report::ReportResult result = report::collectReport(
        [p](db::Connection &c, report::ReportWriter &out) { buildStockAnalysis(p, c, out); }, *company);
    ASSERT_TRUE(result.report);
    const report::ReportTable &t = result.report->table;
    EXPECT_EQ(t.headingRows(), 2);
    EXPECT_EQ(t.columnCount(), 31);
    EXPECT_EQ(t.heading(0, 1), QString());
    EXPECT_EQ(t.heading(1, 1), u"Product Description"_s);
    EXPECT_EQ(t.heading(0, 13), u"Stock Adjustment"_s);
    EXPECT_EQ(t.heading(1, 14), u"Value"_s);
    EXPECT_EQ(result.report->titles.title, u"Stock Analysis With Document Value(Product Wise)"_s);
    // Columns by pair: the opening (its document values, 2 x 30), purchase (the invoice's
    // 10 for 120 and the challan's 4 for 48), purchase return, sales (the invoice's 5 for 58
    // and the challan's 4 at 12, 48), sales return (naming no invoice, at what a unit of the
    // 6 held then was worth: 72 / 6 = 12); Total In 12, Total Out 8, balance 7.
    const QList<std::pair<int, QString>> cells {
        { 0, u"APL"_s },    { 2, u"Pcs"_s },    { 3, u"3.000"_s },   { 4, u"60.00"_s },   { 5, u"14.000"_s },
        { 6, u"168.00"_s }, { 7, u"2.000"_s },  { 8, u"20.00"_s },   { 15, u"9.000"_s },  { 16, u"106.00"_s },
        { 17, u"1.000"_s }, { 18, u"12.00"_s }, { 25, u"12.000"_s }, { 26, u"148.00"_s }, { 27, u"8.000"_s },
        { 28, u"94.00"_s }, { 29, u"7.000"_s }, { 30, u"114.00"_s },
    };
    for (const auto &[col, text] : cells)
        EXPECT_EQ(t.text(0, col), text) << "column " << col;
    EXPECT_EQ(t.text(1, 1), u"Grand Total  "_s);
    EXPECT_EQ(t.text(1, 29), u"7.000"_s);
}

TEST_P(StockLedgerReports, TheValuationShowsTheHandWorkedFifoAndAverageValues)
{
    StockValuationParams p = period<StockValuationParams>();
    const report::ReportBuilder builder = [p](db::Connection &c, report::ReportWriter &out) {
        buildStockValuation(p, c, out);
    };
    // Apple, first in, first out: the return takes 2 of the opening at 10 (20), the sale
    // the last of it and 4 of the purchase at 12 (58), the sales return, naming no invoice,
    // comes back at what a unit of the 6 then held was worth (72 / 6 = 12), the challan sale
    // takes 4 more at 12 (48).
    // Bread at the average up to the 31st: 130 / 10 = 13 a piece; the sale in September is
    // left alone. Candle stands at its rate of 6: its sale goes out at 6, not the 7 posted,
    // and its purchase counts at 6 a piece, while it keeps the 5 paid.
    EXPECT_EQ(rows(builder),
              (QStringList { u"APL|Apple|Pieces|Fifo|7.000|12.00|84.00"_s,
                             u"BRD|Bread|Pieces|Weighted|5.000|13.00|65.00"_s,
                             u"CND|Candle|Pieces|Rated|4.000|6.00|24.00"_s,
                             u"|Grand Total  |||N/A||173.00"_s }));
    const QList<std::tuple<QString, QString, QString, QString>> stored {
        { u"PR"_s, u"PR1"_s, u"P1"_s, u"20.00"_s }, { u"SB"_s, u"SB1"_s, u"P1"_s, u"58.00"_s },
        { u"SC"_s, u"SC1"_s, u"P1"_s, u"48.00"_s }, { u"SR"_s, u"SR1"_s, u"P1"_s, u"12.00"_s },
        { u"MI"_s, u"MI1"_s, u"P2"_s, u"65.00"_s }, { u"SB"_s, u"SB2"_s, u"P2"_s, u"0.00"_s },
        { u"SB"_s, u"SB1"_s, u"P3"_s, u"6.00"_s },  { u"PB"_s, u"PB1"_s, u"P3"_s, u"25.00"_s },
    };
    for (const auto &[source, number, code, value] : stored)
        EXPECT_EQ(storedValue(source, number, code), value) << source.toStdString() << number.toStdString();
    const report::ReportResult result = report::collectReport(builder, *company);
    ASSERT_TRUE(result.report);
    EXPECT_EQ(result.report->titles.title, u"Stock Status (Product Wise)"_s);
    EXPECT_EQ(result.report->titles.header, u"As On 31/08/2024"_s);
    // The valuation leaves the default period of the other forms as it was.
    EXPECT_FALSE(result.report->dateFrom.isValid());
}

// Rice at the weighted average of 2,680 / 24 = 111.6667 a unit: each sale's value is
// shown rounded, but the balances and totals run on the exact values, so the ledger ends
// where the valuation does (893.33), not a cent off at the sum of the rounded rows.
TEST_P(StockLedgerReports, AWeightedLedgerEndsAtTheValuationOfItsStock)
{
    product(u"P7"_s, u"Rice"_s, u"RCE"_s, { { u"UnitCode"_s, u"PCS"_s }, { u"ValuationMethod"_s, u"W"_s } });
    move(u"PB"_s, u"PB7"_s, 1, QDate(2024, 8, 2), u"P7"_s, 12, 0, 1300, u"V1"_s);
    move(u"PB"_s, u"PB8"_s, 1, QDate(2024, 8, 3), u"P7"_s, 12, 0, 1380, u"V1"_s);
    const int sold[] = { 4, 2, 8, 2 };
    for (int i = 0; i < 4; ++i)
        move(u"SB"_s, u"SB7"_s + QString::number(i), 1, QDate(2024, 8, 5 + i), u"P7"_s, 0, sold[i], 0, u"C1"_s);

    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductStockLedger;
    p.values = true;
    p.products.products.values = { u"Rice"_s };
    EXPECT_EQ(ledgerRows(p),
              (QStringList { u"|||Rice"_s,
                             u"02/08/2024|PB|PB7|   Hari Suppliers|12.000|1300.00|||12.000|1300.00"_s,
                             u"03/08/2024|PB|PB8|   Hari Suppliers|12.000|1380.00|||24.000|2680.00"_s,
                             u"05/08/2024|SB|SB70|   Ram Store|||4.000|446.67|20.000|2233.33"_s,
                             u"06/08/2024|SB|SB71|   Ram Store|||2.000|223.33|18.000|2010.00"_s,
                             u"07/08/2024|SB|SB72|   Ram Store|||8.000|893.33|10.000|1116.67"_s,
                             u"08/08/2024|SB|SB73|   Ram Store|||2.000|223.33|8.000|893.33"_s,
                             u"|||Product Total  |24.000|2680.00|16.000|1786.67|8.000|893.33"_s,
                             u"|||Grand Total  |N/A|2680.00|N/A|1786.67|N/A|893.33"_s }));
    p.summary = true;
    EXPECT_EQ(ledgerRows(p),
              (QStringList { u"RCE|Rice|0.000|0.00|24.000|2680.00|16.000|1786.67|8.000|893.33"_s,
                             u"|Grand Total  |N/A|0.00|N/A|2680.00|N/A|1786.67|N/A|893.33"_s }));

    StockValuationParams v = period<StockValuationParams>();
    v.products.products.values = { u"Rice"_s };
    EXPECT_EQ(rows([v](db::Connection &c, report::ReportWriter &out) { buildStockValuation(v, c, out); }),
              (QStringList { u"RCE|Rice|Pieces|Weighted|8.000|111.67|893.33"_s,
                             u"|Grand Total  |||N/A||893.33"_s }));
}

// Ten bought at 100 and ten at 120, five sold: what the sale cost and the stock that stays,
// by each method, in the valuation and the ledger alike; a product whose method changes
// is valued again by its new one.
// Quantities of more places than the quantity format: 0.4 held before the period and 0.4
// received in it show 0 each at "0", and the balance, 0.8 worked from them, shows 1.
TEST_P(StockLedgerReports, TheSummarysBalanceIsWorkedFromTheUnroundedQuantities)
{
    product(u"P8"_s, u"Saffron"_s, u"SFR"_s, { { u"UnitCode"_s, u"PCS"_s } });
    move(u"PB"_s, u"PB9"_s, 1, QDate(2024, 7, 20), u"P8"_s, 0.4, 0, 40, u"V1"_s);
    move(u"PB"_s, u"PB10"_s, 1, QDate(2024, 8, 2), u"P8"_s, 0.4, 0, 40, u"V1"_s);
    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductStockLedger;
    p.summary = true;
    p.quantityFormat = u"0"_s;
    p.products.products.values = { u"Saffron"_s };
    EXPECT_EQ(ledgerRows(p).value(0), u"SFR|Saffron|0|0|0|1"_s);
}

TEST_P(StockLedgerReports, EveryMethodCostsTheSaleAndValuesWhatStays)
{
    product(u"P8"_s, u"Nails"_s, u"NLS"_s, { { u"UnitCode"_s, u"PCS"_s }, { u"ValuationMethod"_s, u"W"_s } });
    move(u"PB"_s, u"PB9"_s, 1, QDate(2024, 8, 2), u"P8"_s, 10, 0, 1000, u"V1"_s);
    move(u"PB"_s, u"PB10"_s, 1, QDate(2024, 8, 3), u"P8"_s, 10, 0, 1200, u"V1"_s);
    move(u"SB"_s, u"SB9"_s, 1, QDate(2024, 8, 4), u"P8"_s, 0, 5, 0, u"C1"_s);
    StockValuationParams v = period<StockValuationParams>();
    v.products.products.values = { u"Nails"_s };
    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductStockLedger;
    p.values = true;
    p.products.products.values = { u"Nails"_s };
    const struct
    {
        const char *method;
        int buyRate;
        QString valuation;
        QString sale;
    } cases[] = {
        { "W", 0, u"NLS|Nails|Pieces|Weighted|15.000|110.00|1650.00"_s,
          u"04/08/2024|SB|SB9|   Ram Store|||5.000|550.00|15.000|1650.00"_s },
        // Switched from the weighted average: valued again, latest layer first.
        { "L", 0, u"NLS|Nails|Pieces|Lifo|15.000|106.67|1600.00"_s,
          u"04/08/2024|SB|SB9|   Ram Store|||5.000|600.00|15.000|1600.00"_s },
        // The stock stands at the rate, what was bought at 100 and 120 alike.
        { "R", 105, u"NLS|Nails|Pieces|Rated|15.000|105.00|1575.00"_s,
          u"04/08/2024|SB|SB9|   Ram Store|||5.000|525.00|15.000|1575.00"_s },
        // Back from the rate: the purchases still cost 1,000 and 1,200.
        { "F", 0, u"NLS|Nails|Pieces|Fifo|15.000|113.33|1700.00"_s,
          u"04/08/2024|SB|SB9|   Ram Store|||5.000|500.00|15.000|1700.00"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        company->execute(u"UPDATE Product SET ValuationMethod = ?, BuyRate = ? WHERE PCode = 'P8'"_s,
                         { QString::fromLatin1(c.method), c.buyRate });
        EXPECT_EQ(rows([v](db::Connection &conn, report::ReportWriter &out) { buildStockValuation(v, conn, out); })
                      .value(0),
                  c.valuation);
        EXPECT_TRUE(ledgerRows(p).contains(c.sale));
    }

    // Rated at 150, above what the nails cost, and 18 of the 20 sold: the 2 left are worth
    // 300 in every stock report, never the -500 of sales at the rate against purchases at
    // cost; the purchases keep what they cost, 1,000 and 1,200.
    move(u"SB"_s, u"SB10"_s, 1, QDate(2024, 8, 5), u"P8"_s, 0, 13, 0, u"C1"_s);
    company->execute(u"UPDATE Product SET ValuationMethod = 'R', BuyRate = 150 WHERE PCode = 'P8'"_s);
    EXPECT_EQ(rows([v](db::Connection &conn, report::ReportWriter &out) { buildStockValuation(v, conn, out); }),
              (QStringList { u"NLS|Nails|Pieces|Rated|2.000|150.00|300.00"_s, u"|Grand Total  |||N/A||300.00"_s }));
    const QStringList ledger = ledgerRows(p);
    for (const QString &row : { u"02/08/2024|PB|PB9|   Hari Suppliers|10.000|1500.00|||10.000|1500.00"_s,
                                u"03/08/2024|PB|PB10|   Hari Suppliers|10.000|1500.00|||20.000|3000.00"_s,
                                u"05/08/2024|SB|SB10|   Ram Store|||13.000|1950.00|2.000|300.00"_s,
                                u"|||Product Total  |20.000|3000.00|18.000|2700.00|2.000|300.00"_s })
        EXPECT_TRUE(ledger.contains(row)) << row.toStdString() << "\n" << ledger.join(u'\n').toStdString();
    p.summary = true;
    EXPECT_EQ(ledgerRows(p).value(0), u"NLS|Nails|0.000|0.00|20.000|3000.00|18.000|2700.00|2.000|300.00"_s);
    StockAnalysisParams analysis = period<StockAnalysisParams>();
    analysis.stockValueOpening = true;
    analysis.products.products.values = { u"Nails"_s };
    const report::ReportResult analysed = report::collectReport(
        [analysis](db::Connection &c, report::ReportWriter &out) { buildStockAnalysis(analysis, c, out); },
        *company);
    ASSERT_TRUE(analysed.report);
    // The purchases, the sales, and the balance.
    for (const auto &[col, text] : QList<std::pair<int, QString>> { { 5, u"20.000"_s },
                                                                    { 6, u"3000.00"_s },
                                                                    { 15, u"18.000"_s },
                                                                    { 16, u"2700.00"_s },
                                                                    { 29, u"2.000"_s },
                                                                    { 30, u"300.00"_s } })
        EXPECT_EQ(analysed.report->table.text(0, col), text) << "column " << col;
    EXPECT_EQ(storedValue(u"PB"_s, u"PB9"_s, u"P8"_s), u"1000.00"_s);
    EXPECT_EQ(storedValue(u"PB"_s, u"PB10"_s, u"P8"_s), u"1200.00"_s);
}

TEST_P(StockLedgerReports, TheValuationByGroupHeadsAndTotalsEachGroup)
{
    const StockValuationParams p = period<StockValuationParams>(u"Product Group"_s);
    const report::ReportResult result = report::collectReport(
        [p](db::Connection &c, report::ReportWriter &out) { buildStockValuation(p, c, out); }, *company);
    ASSERT_TRUE(result.report);
    const report::ReportTable &t = result.report->table;
    EXPECT_EQ(test::rowsOf(t),
              (QStringList { u"Pro Group ->> |Fruit"_s, u"APL|Apple|Pieces|Fifo|7.000|12.00|84.00"_s,
                             u"|Pro Group Total  |||||84.00"_s, u"Pro Group ->> |No Group"_s,
                             u"BRD|Bread|Pieces|Weighted|5.000|13.00|65.00"_s,
                             u"CND|Candle|Pieces|Rated|4.000|6.00|24.00"_s, u"|Pro Group Total  |||||89.00"_s,
                             u"|Grand Total  |||N/A||173.00"_s }));
    // A product whose receipts and issues cancel out is listed only with "Zero Balance".
    product(u"P5"_s, u"Egg"_s, u"EGG"_s);
    move(u"PB"_s, u"PB5"_s, 1, QDate(2024, 8, 2), u"P5"_s, 2, 0, 20);
    move(u"SB"_s, u"SB5"_s, 1, QDate(2024, 8, 3), u"P5"_s, 0, 2, 0);
    for (const bool zeroBalance : { false, true }) {
        StockValuationParams byProduct = period<StockValuationParams>();
        byProduct.zeroBalance = zeroBalance;
        byProduct.products.products.values = { u"Egg"_s };
        const report::ReportResult eggs = report::collectReport(
            [byProduct](db::Connection &c, report::ReportWriter &out) { buildStockValuation(byProduct, c, out); },
            *company);
        EXPECT_EQ(eggs.report.has_value(), zeroBalance);
        if (zeroBalance) {
            EXPECT_EQ(test::rowsOf(eggs.report->table).first(), u"EGG|Egg||Fifo|0.000||0.00"_s);
        }
    }
    // The heading's label stands right in the first column, its group left beside it.
    EXPECT_EQ(t.style(0, 0).alignment, report::CellAlignment::RightCentre);
    EXPECT_EQ(t.style(0, 1).alignment, report::CellAlignment::LeftCentre);
}

TEST_P(StockLedgerReports, ARevaluationStoresTheWholeSetOrNothingAndLeavesBatchesAlone)
{
    // A product whose average cannot be kept: its failure keeps Apple's old values too.
    product(u"P9"_s, u"Zinc"_s, u"ZNC"_s, { { u"ValuationMethod"_s, u"W"_s } });
    move(u"PB"_s, u"PB9"_s, 1, QDate(2024, 8, 1), u"P9"_s, 0.00000001, 0, 4000000000.0);
    move(u"SB"_s, u"SB9"_s, 1, QDate(2024, 8, 2), u"P9"_s, 0, 5, 0);
    EXPECT_ANY_THROW(RevalueProducts(*company, { { u"P1"_s, u"F"_s }, { u"P9"_s, u"W"_s } }, QDate(2024, 8, 31),
                                     u"0.00"_s));
    EXPECT_EQ(storedValue(u"SB"_s, u"SB1"_s, u"P1"_s), u"0.00"_s);

    // Rows without a batch number keep it missing, valued or not.
    EXPECT_GT(RevalueProducts(*company, { { u"P1"_s, u"F"_s }, { u"P3"_s, u"R"_s } }, QDate(2024, 8, 31),
                              u"0.00"_s),
              0);
    EXPECT_EQ(storedValue(u"SB"_s, u"SB1"_s, u"P1"_s), u"58.00"_s);
    EXPECT_EQ(company->scalar(u"SELECT COUNT(*) FROM StockTransaction WHERE BatchNo IS NOT NULL"_s).toInt(), 0);
}

namespace stockledger_test {

// A row of a product kept by batch: its document, day of August 2024, batch, in and out
// quantity and the value posted.
struct BatchRow
{
    const char *source;
    const char *number;
    int day;
    QString batch;
    double in;
    double out;
    double value;
};

class BatchesAsTheBooksKeepThem : public StockLedgerReports
{
protected:
    void post(const QString &productCode, const BatchRow &r)
    {
        insert(u"StockTransaction"_s,
               { { u"Source"_s, QString::fromLatin1(r.source) },
                 { u"VNo"_s, QString::fromLatin1(r.number) },
                 { u"Sno"_s, 1 },
                 { u"VDate"_s, QDate(2024, 8, r.day) },
                 { u"PCode"_s, productCode },
                 { u"BatchNo"_s, r.batch },
                 { u"InQty"_s, r.in },
                 { u"OutQty"_s, r.out },
                 { u"StockValue"_s, r.value } });
    }
};

} // namespace stockledger_test

using stockledger_test::BatchesAsTheBooksKeepThem;
using stockledger_test::BatchRow;

// "µ2" (the micro sign) and "μ2" (the Greek mu) are two batches on either engine, "É1" and
// "é1" two on SQLite, which folds ASCII letters alone; "ab1" and "AB1" one everywhere. The
// sale takes the layers of its own batch, and the valuation counts what is left of each.
TEST_P(BatchesAsTheBooksKeepThem, TheSaleTakesItsOwnBatchsCostAndTheValuationCountsEachBatch)
{
    const QString micro = u"\u00B52"_s;
    const QString mu = u"\u03BC2"_s;
    const struct
    {
        const char *name;
        const char *method;
        std::vector<BatchRow> rows;
        // The values the run stores in the out rows and the returns, in the order of `rows`.
        QStringList stored;
        QString valuation;
        bool sqliteOnly = false;
    } cases[] = {
        { "first in, first out: the micro sign's layer is not the mu's",
          "F",
          { { "PB", "B1", 2, micro, 5, 0, 500 },
            { "PB", "B2", 3, mu, 5, 0, 1500 },
            { "SB", "S1", 4, mu, 0, 2, 0 } },
          { u"600.00"_s },
          u"Fifo|8.000|175.00|1400.00"_s },
        { "last in, first out: the latest layer is of another batch",
          "L",
          { { "PB", "B1", 2, mu, 5, 0, 1500 },
            { "PB", "B2", 3, micro, 5, 0, 500 },
            { "SB", "S1", 4, mu, 0, 2, 0 } },
          { u"600.00"_s },
          u"Lifo|8.000|175.00|1400.00"_s },
        // A return naming no invoice comes back at what a unit of its batch then held was
        // worth: 3 of the mu's at 300, not the 8 of both at 225.
        { "a return at the held rate holds to its own batch",
          "F",
          { { "PB", "B1", 2, micro, 5, 0, 500 },
            { "PB", "B2", 3, mu, 5, 0, 1500 },
            { "SB", "S1", 4, mu, 0, 2, 0 },
            { "SR", "R1", 5, mu, 1, 0, 0 } },
          { u"600.00"_s, u"300.00"_s },
          u"Fifo|9.000|188.89|1700.00"_s },
        { "two spellings the engine takes for one are one batch",
          "F",
          { { "PB", "B1", 2, u"ab1"_s, 5, 0, 500 },
            { "PB", "B2", 3, u"AB1"_s, 5, 0, 1500 },
            { "SB", "S1", 4, u"AB1"_s, 0, 6, 0 } },
          { u"800.00"_s },
          u"Fifo|4.000|300.00|1200.00"_s },
        { "accented capitals are their own batch where the engine folds ASCII alone",
          "L",
          { { "PB", "B1", 2, u"\u00C91"_s, 10, 0, 1000 },
            { "PB", "B2", 3, u"\u00E91"_s, 10, 0, 400 },
            { "SB", "S1", 4, u"\u00C91"_s, 0, 10, 0 } },
          { u"1000.00"_s },
          u"Lifo|10.000|40.00|400.00"_s,
          true },
    };
    int n = 10;
    for (const auto &c : cases) {
        if (c.sqliteOnly && engine() != db::Engine::SQLite)
            continue;
        SCOPED_TRACE(c.name);
        const QString code = u"P%1"_s.arg(++n);
        const QString name = u"Item %1"_s.arg(n);
        product(code, name, code,
                { { u"Batch"_s, u"1"_s }, { u"ValuationMethod"_s, QString::fromLatin1(c.method) } });
        QStringList stored;
        for (const BatchRow &row : c.rows)
            post(code, row);
        StockValuationParams v = period<StockValuationParams>();
        v.products.products.values = { name };
        EXPECT_EQ(rows([v](db::Connection &conn, report::ReportWriter &out) {
                      buildStockValuation(v, conn, out);
                  }).value(0),
                  QString(code + u"|"_s + name + u"||"_s + c.valuation));
        for (const BatchRow &row : c.rows)
            if (row.out != 0 || QLatin1String(row.source) == QLatin1String("SR"))
                stored << storedValue(QString::fromLatin1(row.source), QString::fromLatin1(row.number), code);
        EXPECT_EQ(stored, c.stored);
    }
}

// The stock ledger by batch has a line for each batch the books keep: the micro sign and the
// Greek mu two, "ab1" and "AB1" one, in the detail and the summary alike.
TEST_P(BatchesAsTheBooksKeepThem, TheLedgerByBatchHasALineForEachBatchTheBooksKeep)
{
    product(u"P4"_s, u"Dal"_s, u"DAL"_s, { { u"Batch"_s, u"1"_s } });
    for (const BatchRow &row :
         { BatchRow { "PB", "B1", 2, u"ab1"_s, 5, 0, 50 }, BatchRow { "SB", "S1", 3, u"AB1"_s, 0, 2, 0 },
           BatchRow { "PB", "B2", 4, u"\u00B52"_s, 4, 0, 40 },
           BatchRow { "PB", "B3", 5, u"\u03BC2"_s, 1, 0, 10 } })
        post(u"P4"_s, row);
    StockLedgerParams p = period<StockLedgerParams>();
    p.openFor = ProductStockLedger;
    p.batch = true;
    p.products.products.values = { u"Dal"_s };
    const QStringList detail = ledgerRows(p);
    const auto batchLines = [](const QStringList &rows) { return rows.filter(u"Batch No : "_s).size(); };
    EXPECT_EQ(batchLines(detail), 3) << detail.join(u'\n').toStdString();
    for (const QString &row :
         { u"|||  Batch No : \u00B52"_s, u"|||  Batch No : \u03BC2"_s,
           u"|||Batch Total  |5.000|2.000|3.000"_s, u"|||Batch Total  |4.000|0.000|4.000"_s,
           u"|||Batch Total  |1.000|0.000|1.000"_s, u"|||Product Total  |10.000|2.000|8.000"_s })
        EXPECT_TRUE(detail.contains(row)) << row.toStdString() << "\n" << detail.join(u'\n').toStdString();
    // Each movement stands under its own line: the sale of "AB1" under the batch of "ab1".
    const qsizetype sale = detail.indexOf(u"03/08/2024|SB|S1|||2.000|3.000"_s);
    ASSERT_GT(sale, 0) << detail.join(u'\n').toStdString();
    EXPECT_EQ(detail.at(sale + 1), u"|||Batch Total  |5.000|2.000|3.000"_s);
    p.summary = true;
    const QStringList summary = ledgerRows(p);
    EXPECT_EQ(batchLines(summary), 3) << summary.join(u'\n').toStdString();
}

// Books written before every document stored a batch's empty values one way, or written by
// another route: the purchase's empty extra fields, or its empty expiry or manufacture date,
// stored as the empty text, the issue's from the same batch as Null, and a field's letters in
// two cases the engine takes for one. The batch is one line, its issue under its purchase with
// the balance run on, in the detail and the summary alike.
TEST_P(BatchesAsTheBooksKeepThem, AnEmptyExtraFieldOrDateAndANullOneAreOneBatch)
{
    product(u"P4"_s, u"Dal"_s, u"DAL"_s,
            { { u"Batch"_s, u"1"_s }, { u"PCol1"_s, u"Colour"_s }, { u"PExpDate"_s, u"1"_s },
              { u"PMfgDate"_s, u"1"_s } });
    const struct
    {
        const char *name;
        QStringList empty; // the columns the purchase holds as the empty text, the issue as Null
    } cases[] = {
        { "the extra fields", { u"Fld2"_s, u"Fld3"_s, u"Fld4"_s, u"Fld5"_s } },
        { "the expiry date", { u"ExpDate"_s } },
        { "the manufacture date", { u"MfgDate"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        company->execute(u"DELETE FROM StockTransaction WHERE PCode = 'P4'"_s);
        const auto post = [&](const QString &source, const QString &number, int day, double in, double out,
                              double value, const QString &colour, const QVariant &empty) {
            QVariantMap row { { u"Source"_s, source },       { u"VNo"_s, number },
                              { u"Sno"_s, 1 },                { u"VDate"_s, QDate(2024, 8, day) },
                              { u"PCode"_s, u"P4"_s },        { u"BatchNo"_s, u"\u03BC2"_s },
                              { u"Fld1"_s, colour },          { u"InQty"_s, in },
                              { u"OutQty"_s, out },           { u"StockValue"_s, value } };
            for (const QString &column : c.empty)
                row.insert(column, empty);
            insert(u"StockTransaction"_s, row);
        };
        post(u"PB"_s, u"B1"_s, 2, 10, 0, 300, u"Red"_s, u""_s);
        post(u"MI"_s, u"M1"_s, 3, 0, 4, 120, u"RED"_s, QVariant());
        StockLedgerParams p = period<StockLedgerParams>();
        p.openFor = ProductStockLedger;
        p.batch = true;
        p.products.products.values = { u"Dal"_s };
        const QStringList detail = ledgerRows(p);
        const QString shown = detail.join(u'\n');
        EXPECT_EQ(detail.filter(u"Batch No : "_s).size(), 1) << shown.toStdString();
        const qsizetype bought = detail.indexOf(u"02/08/2024|PB|B1||10.000||10.000"_s);
        ASSERT_GT(bought, 0) << shown.toStdString();
        EXPECT_TRUE(detail.at(bought - 1).contains(u"Batch No : \u03BC2"_s)) << shown.toStdString();
        EXPECT_EQ(detail.mid(bought + 1, 2),
                  (QStringList { u"03/08/2024|MI|M1|   Material Issue||4.000|6.000"_s,
                                 u"|||Batch Total  |10.000|4.000|6.000"_s }))
            << shown.toStdString();
        p.summary = true;
        const QStringList summary = ledgerRows(p);
        EXPECT_EQ(summary.filter(u"Batch No : "_s).size(), 1) << summary.join(u'\n').toStdString();
    }
}

namespace stockledger_test {

class StockLedgerForms : public StockLedgerReports
{
protected:
    void SetUp() override
    {
        StockLedgerReports::SetUp();
        if (HasFatalFailure())
            return;
        Session &s = session();
        s.ReportDateFrom = QDate(2024, 8, 1);
        s.ReportDateTo = QDate(2024, 8, 31);
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
        db::Connection *c = company;
        FormRegistry &registry = FormRegistry::instance();
        registry.add(u"RptStockLedger"_s,
                     [c](QWidget *parent) -> QWidget * { return new RptStockLedger(*c, *c, parent); });
        registry.add(u"RptStockValuation"_s,
                     [c](QWidget *parent) -> QWidget * { return new RptStockValuation(*c, *c, parent); });
        registry.add(u"RptStockAnalysis"_s,
                     [c](QWidget *parent) -> QWidget * { return new RptStockAnalysis(*c, *c, parent); });
    }

    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace stockledger_test

using stockledger_test::StockLedgerForms;

TEST_P(StockLedgerForms, EachFormOpensRunsAndTitlesItsWindow)
{
    struct Case
    {
        QString form;
        QString openFor;
        QString caption;
        QString option; // ticked before OK
        QString title;
    };
    const QList<Case> cases {
        { u"RptStockLedger"_s, ProductStockLedger, ProductStockLedger, u"ChkValue"_s,
          u"Stock Ledger Details With Value (Product Wise)"_s },
        { u"RptStockLedger"_s, GodownStockLedger, GodownStockLedger, u"ChkSummary"_s,
          u"Godown Wise Stock Ledger Summary (Product Wise)"_s },
        { u"RptStockLedger"_s, ProductGodownStockLedger, ProductGodownStockLedger, {},
          u"Product/Godown Wise Stock Ledger Details (Product Wise)"_s },
        { u"RptStockValuation"_s, {}, u"Stock Valuation"_s, u"ChkZeroBal"_s, u"Stock Status (Product Wise)"_s },
        { u"RptStockAnalysis"_s, {}, u"Stock Analysis"_s, u"ChkDocValue"_s,
          u"Stock Analysis With Stock Value(Product Wise)"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        dialogs.expect(c.form, [&c](QDialog &form) {
            EXPECT_EQ(form.windowTitle(), c.caption);
            EXPECT_EQ(control<QComboBox>(form, "CboSortOn")->count(), 3);
            control<QCheckBox>(form, "ChkSelectAll")->setChecked(true);
            if (!c.option.isEmpty())
                control<QCheckBox>(form, c.option.toLatin1().constData())->setChecked(true);
            control<QAbstractButton>(form, "Cmdok")->click();
            EXPECT_TRUE(test::waitFor(
                u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
        });
        FormRegistry::instance().show(c.form, ShowMode::ModalNew, c.openFor);
        FrmReportDisplay *window = test::openReportWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(test::waitFor(
            u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
        EXPECT_EQ(control<QLabel>(*window, "LblReportTitle")->text(), c.title);
        EXPECT_EQ(window->windowTitle(), c.title);
        window->close();
        QApplication::processEvents();
    }
}

TEST_P(StockLedgerForms, SummaryClearsTheDetailOptionsAndAnEmptyGodownPickRunsNothing)
{
    dialogs.expect(u"RptStockLedger"_s, [this](QDialog &form) {
        auto *remarks = control<QCheckBox>(form, "ChkItemDesc");
        remarks->setChecked(true);
        control<QCheckBox>(form, "ChkSummary")->setChecked(true);
        EXPECT_FALSE(remarks->isEnabled());
        EXPECT_FALSE(control<QCheckBox>(form, "ChkClass")->isEnabled());
        control<QCheckBox>(form, "ChkSummary")->setChecked(false);
        EXPECT_TRUE(remarks->isEnabled());
        EXPECT_FALSE(remarks->isChecked());
        // The godown list comes first in this variant; cancelled, nothing runs, no message.
        dialogs.expect(u"FrmPickList"_s, [](QDialog &list) {
            EXPECT_EQ(list.windowTitle(), u"Godown List"_s);
            control<QAbstractButton>(list, "CmdCancel")->click();
        });
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptStockLedger"_s, ShowMode::ModalNew, GodownStockLedger);
    EXPECT_EQ(dialogs.opened(), 2);
}

VANTREL_ON_BOTH_ENGINES(StockLedgerReports);
VANTREL_ON_BOTH_ENGINES(SugarInTwoGodowns);
VANTREL_ON_BOTH_ENGINES(StockLedgerForms);
VANTREL_ON_BOTH_ENGINES(BatchesAsTheBooksKeepThem);
