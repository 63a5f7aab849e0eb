#include "inventory/valuation/valuationwriter.h"
#include "tests/vouchers/postingtest.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// Product One's books, written as their documents and posted as a save posts them: an
// opening of 20 at 110 (2,200), a purchase of 10 at 100 with a freight of 50 that enters
// the cost (1,050), a goods receive of 5 at 120 (600), a stock adjustment in of 4 at 105
// (420); 30 sold, 3 of them back on a return naming the invoice, then 6 sold.
class ReceiptCostTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        const QStringList stockLine { u"VNo"_s,    u"SNo"_s, u"PCode"_s,     u"GodownCode"_s,
                                      u"AltQty"_s, u"Qty"_s, u"LocalRate"_s, u"LocalAmt"_s };
        header(u"StockOpeningMaster"_s, u"OB1"_s, 0);
        insert(u"StockOpeningDetails"_s, stockLine, { u"OB1"_s, 1, u"P1"_s, u"G1"_s, 0, 20, 110, 2200 });
        trading(u"PurchaseInvoice"_s, u"B1"_s, 1, u"VENDOR"_s);
        tradingLine(u"PurchaseInvoice"_s, u"B1"_s, 1, u"P1"_s, 10, 100);
        term(u"PurchaseInvoice"_s, u"B1"_s, 1, 3, 50);
        header(u"FinishedGoodsRecMaster"_s, u"FI1"_s, 2);
        insert(u"FinishedGoodsRecDetails"_s, stockLine, { u"FI1"_s, 1, u"P1"_s, u"G1"_s, 0, 5, 120, 600 });
        header(u"StockAdjMaster"_s, u"SA1"_s, 3, { { u"AdjType"_s, u"I"_s } });
        insert(u"StockAdjDetails"_s, stockLine, { u"SA1"_s, 1, u"P1"_s, u"G1"_s, 0, 4, 105, 420 });
        trading(u"SalesInvoice"_s, u"S1"_s, 4, u"PARTY"_s);
        tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P1"_s, 30, 200);
        trading(u"SalesReturn"_s, u"R1"_s, 5, u"PARTY"_s, { { u"RefInvNo"_s, u"S1"_s } });
        tradingLine(u"SalesReturn"_s, u"R1"_s, 1, u"P1"_s, 3, 200);
        trading(u"SalesInvoice"_s, u"S2"_s, 6, u"PARTY"_s);
        tradingLine(u"SalesInvoice"_s, u"S2"_s, 1, u"P1"_s, 6, 200);
        company->execute(u"UPDATE Product SET BuyRate = 125 WHERE PCode = 'P1'"_s);
        postAll();
    }

    // Every stock row posted again from its document, as a fresh save leaves it.
    void postAll()
    {
        for (const QString &source : posting::stockSources())
            posting::postStockTransaction(*company, source, QString());
    }

    // Product One valued by `method` as a stock report of the 31st values it.
    void valueBy(const char *method)
    {
        company->execute(u"UPDATE Product SET ValuationMethod = ? WHERE PCode = 'P1'"_s,
                         { QString::fromLatin1(method) });
        db::Transaction valuing(*company);
        inventory::RevalueStockAsOn(*company, QDate(2024, 8, 31), u"0.00"_s);
        valuing.commit();
    }

    // Each row of Product One with what it is worth: "Source VNo in/out StockValue".
    QStringList rowsOfProduct()
    {
        QStringList rows;
        for (const auto &row :
             company->select(u"SELECT Source, VNo, InQty, OutQty, StockValue FROM StockTransaction "
                             u"WHERE PCode = 'P1' ORDER BY VDate, Source, VNo"_s))
            rows << u"%1 %2 %3/%4 %5"_s.arg(row.text(0), row.text(1), money(row, 2), money(row, 3),
                                            money(row, 4));
        return rows;
    }

    // The stock's closing value as on the 31st, as the books count it.
    QString closing()
    {
        const QString value = posting::stockRowValue(u"T", u"P");
        return money(company
                         ->select(u"SELECT SUM(CASE WHEN T.InQty > 0 THEN "_s + value + u" ELSE -("_s + value
                                      + u") END) FROM StockTransaction T JOIN Product P ON P.PCode = T.PCode "
                                        u"WHERE T.PCode = 'P1' AND T.VDate <= ?"_s,
                                  { QDate(2024, 8, 31) })
                         .first(),
                     0);
    }

    // What each receipt cost, as its document gives it.
    const QStringList receipts { u"OB OB1 20.00/0.00 2200.00"_s, u"PB B1 10.00/0.00 1050.00"_s,
                                 u"FI FI1 5.00/0.00 600.00"_s, u"SA SA1 4.00/0.00 420.00"_s };

    void expectReceiptsAtCost()
    {
        const QStringList rows = rowsOfProduct();
        for (const QString &receipt : receipts)
            EXPECT_TRUE(rows.contains(receipt)) << receipt.toStdString() << "\n"
                                                << rows.join(u'\n').toStdString();
    }
};

// A valuation at the product's own rate costs no receipt anything: valued by a method,
// then at its rate (125), then by the method again, the books give the figures of the
// method alone.
TEST_P(ReceiptCostTest, AMethodGivesItsOwnFiguresAfterTheRatedValuation)
{
    const struct
    {
        const char *method;
        const char *closing; // 6 left
    } cases[] = {
        // 3,250 out (20 at 110, 10 at 105); back at 325; 705 out (5 at 120, 1 at 105).
        { "F", "640.00" },
        // 3,280 out (4 at 105, 5 at 120, 10 at 105, 11 at 110); back at 328; 658 out.
        { "L", "660.00" },
        // 4,270 / 39 a unit: 6 of it.
        { "W", "656.92" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        postAll();
        valueBy(c.method);
        const QStringList alone = rowsOfProduct();
        EXPECT_EQ(closing(), QLatin1String(c.closing));
        expectReceiptsAtCost();

        // At the rate the 6 left are worth 750, and the receipts still what they cost.
        valueBy("R");
        expectReceiptsAtCost();
        EXPECT_EQ(closing(), u"750.00"_s);

        valueBy(c.method);
        EXPECT_EQ(rowsOfProduct(), alone);
        EXPECT_EQ(closing(), QLatin1String(c.closing));
    }
}

// Books valued at the rate by an older release carry the rate on their receipts, the
// opening's and the purchase's among them. Recalculating the postings gives each receipt
// back what its document says it cost, and the method gives its own figures again.
TEST_P(ReceiptCostTest, TheRecalculationGivesEachReceiptBackWhatItCost)
{
    valueBy("F");
    const QStringList alone = rowsOfProduct();
    company->execute(u"UPDATE StockTransaction SET StockValue = 125 * (InQty + OutQty) WHERE PCode = 'P1'"_s);
    ASSERT_TRUE(rowsOfProduct().contains(u"OB OB1 20.00/0.00 2500.00"_s));

    posting::recalculateAll(*company);
    expectReceiptsAtCost();
    valueBy("F");
    EXPECT_EQ(rowsOfProduct(), alone);
    EXPECT_EQ(closing(), u"640.00"_s);
}

VANTREL_ON_BOTH_ENGINES(ReceiptCostTest);

} // namespace
