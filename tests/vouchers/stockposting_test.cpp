#include "inventory/valuation/valuationwriter.h"
#include "tests/vouchers/postingtest.h"

using namespace vantrel;
using namespace vantrel::posting;
using namespace Qt::StringLiterals;

namespace {

class StockPostingTest : public test::PostingTest
{
};

TEST_P(StockPostingTest, ChallanValuedByItsTermsThenByItsInvoice)
{
    // 10 at 50 with a flagged freight of 20 and a flagged rebate of 5 (which lowers the
    // value by its sign), an unflagged VAT, and a flagged bill term whose share of the line is 7.
    trading(u"PurchaseChallan"_s, u"C1"_s, 1, u"VENDOR"_s);
    tradingLine(u"PurchaseChallan"_s, u"C1"_s, 1, u"P1"_s, 10, 50, { { u"OrderNo"_s, u"O1"_s }, { u"OrderSNo"_s, 3 } });
    term(u"PurchaseChallan"_s, u"C1"_s, 1, 3, 20);
    postStockTransaction(*company, u"PC"_s, u"C1"_s);
    EXPECT_EQ(stockRows(u"PC"_s), (QStringList { u"C1/1 P1 G1 in 10.00 out 0.00 amt 500.00 sv 520.00 sales 520.00"_s }));
    const db::Rows row = company->select(u"SELECT GLCode, OrderNo, OrderSNo, ChallanNo, InAltQty, LocalProRate "
                                         u"FROM StockTransaction"_s);
    EXPECT_EQ(row[0].text(0), u"VENDOR"_s);
    EXPECT_EQ(row[0].text(1), u"O1"_s);
    EXPECT_EQ(row[0].integer(2), 3);
    EXPECT_TRUE(row[0].isNull(3));

    term(u"PurchaseChallan"_s, u"C1"_s, 1, 4, 5);
    term(u"PurchaseChallan"_s, u"C1"_s, 1, 2, 65);
    term(u"PurchaseChallan"_s, u"C1"_s, 0, 3, 7);
    term(u"PurchaseChallan"_s, u"C1"_s, 1, 3, 7, u"PB"_s);
    postStockTransaction(*company, u"PC"_s, u"C1"_s);
    EXPECT_EQ(stockRows(u"PC"_s),
              (QStringList { u"C1/1 P1 G1 in 10.00 out 0.00 amt 500.00 sv 522.00 sales 522.00"_s }));

    // The invoice takes the challan's line over (no row of its own for it) and values the
    // challan's row with its own line and terms; its other line moves stock itself.
    trading(u"PurchaseInvoice"_s, u"I1"_s, 2, u"VENDOR"_s);
    tradingLine(u"PurchaseInvoice"_s, u"I1"_s, 1, u"P1"_s, 10, 52, { { u"ChallanNo"_s, u"C1"_s }, { u"ChallanSNo"_s, 1 } });
    tradingLine(u"PurchaseInvoice"_s, u"I1"_s, 2, u"P2"_s, 1, 9, { { u"ChallanNo"_s, u""_s } });
    term(u"PurchaseInvoice"_s, u"I1"_s, 1, 3, 30);
    postStockTransaction(*company, u"PB"_s, u"I1"_s);
    EXPECT_EQ(stockRows(u"PB"_s), (QStringList { u"I1/2 P2 G1 in 1.00 out 0.00 amt 9.00 sv 9.00 sales 9.00"_s }));
    EXPECT_EQ(stockRows(u"PC"_s),
              (QStringList { u"C1/1 P1 G1 in 10.00 out 0.00 amt 500.00 sv 550.00 sales 550.00 PB"_s }));

    // Posting the challan again gives it back its own values until the invoice is posted.
    postStockTransaction(*company, u"PC"_s, QString());
    EXPECT_EQ(stockRows(u"PC"_s),
              (QStringList { u"C1/1 P1 G1 in 10.00 out 0.00 amt 500.00 sv 522.00 sales 522.00"_s }));
    postStockTransaction(*company, u"PB"_s, QString());
    EXPECT_EQ(stockRows(u"PC"_s),
              (QStringList { u"C1/1 P1 G1 in 10.00 out 0.00 amt 500.00 sv 550.00 sales 550.00 PB"_s }));
}

TEST_P(StockPostingTest, SalesSideValues)
{
    // A sales challan and invoice: out rows valued at the line and the profitability
    // terms only, each by its sign; the invoice's line from the challan revalues the
    // challan's row (220 less the rebate of 4).
    trading(u"SalesChallan"_s, u"C1"_s, 1, u"PARTY"_s);
    tradingLine(u"SalesChallan"_s, u"C1"_s, 1, u"P1"_s, 2, 100);
    trading(u"SalesInvoice"_s, u"S1"_s, 2, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P1"_s, 3, 100);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 2, u"P1"_s, 2, 110, { { u"ChallanNo"_s, u"C1"_s }, { u"ChallanSNo"_s, 1 } });
    term(u"SalesInvoice"_s, u"S1"_s, 1, 3, 15);
    term(u"SalesInvoice"_s, u"S1"_s, 1, 2, 39);
    term(u"SalesInvoice"_s, u"S1"_s, 2, 4, 4);
    // A return takes, as a sale does, only the flagged terms by their sign: never the VAT
    // (13) nor the unflagged discount (10); the freight of 6 less the rebate of 2.
    trading(u"SalesReturn"_s, u"R1"_s, 3, u"PARTY"_s);
    tradingLine(u"SalesReturn"_s, u"R1"_s, 1, u"P2"_s, 1, 100);
    term(u"SalesReturn"_s, u"R1"_s, 1, 2, 13);
    term(u"SalesReturn"_s, u"R1"_s, 1, 1, 10);
    term(u"SalesReturn"_s, u"R1"_s, 1, 3, 6);
    term(u"SalesReturn"_s, u"R1"_s, 1, 4, 2);
    trading(u"SalesExpReturn"_s, u"E1"_s, 3, u"PARTY"_s);
    tradingLine(u"SalesExpReturn"_s, u"E1"_s, 1, u"P2"_s, 1, 20);
    term(u"SalesExpReturn"_s, u"E1"_s, 1, 2, 2.6);
    // A purchase return: an out row whose selling value is the line and its flagged terms.
    trading(u"PurchaseReturn"_s, u"PR1"_s, 3, u"VENDOR"_s);
    tradingLine(u"PurchaseReturn"_s, u"PR1"_s, 1, u"P2"_s, 4, 10);
    term(u"PurchaseReturn"_s, u"PR1"_s, 1, 3, 2);
    term(u"PurchaseReturn"_s, u"PR1"_s, 1, 2, 5);

    for (const QString &source : stockSources())
        postStockTransaction(*company, source, QString());
    EXPECT_EQ(stockRows(u"SC"_s),
              (QStringList { u"C1/1 P1 G1 in 0.00 out 2.00 amt 200.00 sv 216.00 sales 216.00 SB"_s }));
    EXPECT_EQ(stockRows(u"SB"_s), (QStringList { u"S1/1 P1 G1 in 0.00 out 3.00 amt 300.00 sv 0.00 sales 315.00"_s }));
    EXPECT_EQ(stockRows(u"SR"_s),
              (QStringList { u"R1/1 P2 G1 in 1.00 out 0.00 amt 100.00 sv 104.00 sales 104.00"_s }));
    EXPECT_EQ(stockRows(u"SE"_s), (QStringList { u"E1/1 P2 G1 in 1.00 out 0.00 amt 20.00 sv 20.00 sales 20.00"_s }));
    EXPECT_EQ(stockRows(u"PR"_s), (QStringList { u"PR1/1 P2 G1 in 0.00 out 4.00 amt 40.00 sv 0.00 sales 42.00"_s }));

    // Posting the expiry return again replaces its rows.
    company->execute(u"UPDATE SalesExpReturnDetails SET Qty = 2, LocalAmt = 40"_s);
    postStockTransaction(*company, u"SE"_s, u"E1"_s);
    EXPECT_EQ(stockRows(u"SE"_s), (QStringList { u"E1/1 P2 G1 in 2.00 out 0.00 amt 40.00 sv 40.00 sales 40.00"_s }));
}

TEST_P(StockPostingTest, AReturnedUnitIsCostedWithoutItsVatByTheSalesThatFollow)
{
    // 10 bought at 100, 4 sold, one returned at 150 with its VAT of 19.50, then 7 sold:
    // the return posts 150, not the 169.50 the VAT would make it; valued first in, first
    // out it comes back at what a unit of the stock then held cost (100), and the last sale
    // takes six of the purchase and the returned unit at that.
    trading(u"PurchaseInvoice"_s, u"B1"_s, 1, u"VENDOR"_s);
    tradingLine(u"PurchaseInvoice"_s, u"B1"_s, 1, u"P2"_s, 10, 100);
    trading(u"SalesInvoice"_s, u"S1"_s, 2, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P2"_s, 4, 150);
    trading(u"SalesReturn"_s, u"R1"_s, 3, u"PARTY"_s);
    tradingLine(u"SalesReturn"_s, u"R1"_s, 1, u"P2"_s, 1, 150);
    term(u"SalesReturn"_s, u"R1"_s, 1, 2, 19.5);
    trading(u"SalesInvoice"_s, u"S2"_s, 4, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S2"_s, 1, u"P2"_s, 7, 150);
    for (const QString &source : { u"PB"_s, u"SB"_s, u"SR"_s })
        postStockTransaction(*company, source, QString());
    EXPECT_EQ(stockRows(u"SR"_s), (QStringList { u"R1/1 P2 G1 in 1.00 out 0.00 amt 150.00 sv 150.00 sales 150.00"_s }));
    inventory::RevalueProductStock(*company, u"P2"_s, inventory::ValuationMethod::Fifo, {}, u"0.00"_s);
    EXPECT_EQ(stockRows(u"SR"_s), (QStringList { u"R1/1 P2 G1 in 1.00 out 0.00 amt 150.00 sv 100.00 sales 150.00"_s }));
    EXPECT_EQ(stockRows(u"SB"_s), (QStringList { u"S1/1 P2 G1 in 0.00 out 4.00 amt 600.00 sv 400.00 sales 600.00"_s,
                                                 u"S2/1 P2 G1 in 0.00 out 7.00 amt 1050.00 sv 700.00 sales 1050.00"_s }));
}

TEST_P(StockPostingTest, StockDocuments)
{
    const QVariantMap none;
    header(u"StockOpeningMaster"_s, u"OB1"_s, 0);
    header(u"StockAdjMaster"_s, u"SA1"_s, 1, { { u"AdjType"_s, u"O"_s } });
    header(u"StockAdjMaster"_s, u"SA2"_s, 1, { { u"AdjType"_s, u"I"_s } });
    header(u"MaterialIssueMaster"_s, u"MI1"_s, 1, { { u"Factor"_s, 1 } });
    for (const char *table : { "MaterialIssueReturnMaster", "FinishedGoodsRecMaster", "FinishedGoodsReturnMaster" })
        header(QLatin1String(table), u"X1"_s, 1);
    const auto line = [&](const QString &table, const QString &vno) {
        insert(table,
               { u"VNo"_s, u"SNo"_s, u"PCode"_s, u"GodownCode"_s, u"AltQty"_s, u"Qty"_s, u"LocalRate"_s, u"LocalAmt"_s,
                 u"BatchNo"_s },
               { vno, 1, u"P1"_s, u"G1"_s, 1, 4, 25, 100, u"B7"_s });
    };
    line(u"StockOpeningDetails"_s, u"OB1"_s);
    line(u"StockAdjDetails"_s, u"SA1"_s);
    line(u"StockAdjDetails"_s, u"SA2"_s);
    line(u"MaterialIssueDetails"_s, u"MI1"_s);
    line(u"MaterialIssueReturnDetails"_s, u"X1"_s);
    line(u"FinishedGoodsRecDetails"_s, u"X1"_s);
    line(u"FinishedGoodsReturnDetails"_s, u"X1"_s);
    header(u"GodownTransferMaster"_s, u"GT1"_s, 1);
    insert(u"GodownTransferDetails"_s,
           { u"VNo"_s, u"SNo"_s, u"PCode"_s, u"InGodownCode"_s, u"OutGodownCode"_s, u"AltQty"_s, u"Qty"_s,
             u"LocalRate"_s, u"LocalAmt"_s },
           { u"GT1"_s, 1, u"P1"_s, u"G2"_s, u"G1"_s, 1, 4, 25, 100 });

    const struct
    {
        const char *source;
        QStringList expected;
    } cases[] = {
        { "OB", { u"OB1/1 P1 G1 in 4.00 out 0.00 amt 100.00 sv 100.00 sales 100.00"_s } },
        { "SA",
          { u"SA1/1 P1 G1 in 0.00 out 4.00 amt 100.00 sv 100.00 sales 100.00"_s,
            u"SA2/1 P1 G1 in 4.00 out 0.00 amt 100.00 sv 100.00 sales 100.00"_s } },
        { "MI", { u"MI1/1 P1 G1 in 0.00 out 4.00 amt 100.00 sv 0.00 sales 0.00"_s } },
        { "MR", { u"X1/1 P1 G1 in 4.00 out 0.00 amt 100.00 sv 100.00 sales 0.00"_s } },
        { "FI", { u"X1/1 P1 G1 in 4.00 out 0.00 amt 100.00 sv 100.00 sales 100.00"_s } },
        { "FR", { u"X1/1 P1 G1 in 0.00 out 4.00 amt 100.00 sv 0.00 sales 0.00"_s } },
        { "GT",
          { u"GT1/1 P1 G1 in 0.00 out 4.00 amt 100.00 sv 0.00 sales 100.00"_s,
            u"GT1/1 P1 G2 in 4.00 out 0.00 amt 100.00 sv 100.00 sales 0.00"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        postStockTransaction(*company, QLatin1String(c.source), QString());
        EXPECT_EQ(stockRows(QLatin1String(c.source)), c.expected);
    }
    // The transfer's out row comes first; it carries no batch. The other documents carry the
    // line's batch and rate and no party.
    const db::Rows transfer = company->select(
        u"SELECT GodownCode, BatchNo FROM StockTransaction WHERE Source = 'GT' ORDER BY OutQty DESC"_s);
    EXPECT_EQ(transfer[0].text(0), u"G1"_s);
    EXPECT_TRUE(transfer[0].isNull(1));
    const db::Rows others = company->select(
        u"SELECT BatchNo, GLCode, LocalProRate, CurrProRate FROM StockTransaction WHERE Source = 'MI'"_s);
    EXPECT_EQ(others[0].text(0), u"B7"_s);
    EXPECT_TRUE(others[0].isNull(1));
    EXPECT_EQ(money(others[0], 2), u"25.00"_s);
    EXPECT_EQ(money(others[0], 3), u"25.00"_s);
    // An unknown code posts nothing and removes nothing.
    postStockTransaction(*company, u"gt"_s, QString());
    EXPECT_EQ(stockRows(u"GT"_s).size(), 2);
}

TEST_P(StockPostingTest, DanglingLinksAreCleared)
{
    trading(u"SalesChallan"_s, u"C1"_s, 1, u"PARTY"_s);
    tradingLine(u"SalesChallan"_s, u"C1"_s, 1, u"P1"_s, 1, 10);
    tradingLine(u"SalesChallan"_s, u"C1"_s, 2, u"P1"_s, 1, 10, { { u"OrderNo"_s, u"O1"_s }, { u"OrderSNo"_s, 1 } });
    trading(u"SalesInvoice"_s, u"S1"_s, 2, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 1, u"P1"_s, 1, 10, { { u"ChallanNo"_s, u"C1"_s }, { u"ChallanSNo"_s, 2 } });
    tradingLine(u"SalesInvoice"_s, u"S1"_s, 2, u"P1"_s, 1, 10, { { u"ChallanNo"_s, u"C1"_s }, { u"ChallanSNo"_s, 5 } });

    const auto links = [&] {
        QStringList result;
        for (const auto &row : company->select(u"SELECT VNo, SNo, ChallanNo, ChallanSNo FROM SalesInvoiceDetails "
                                               u"UNION ALL SELECT VNo, SNo, OrderNo, OrderSNo FROM SalesChallanDetails"_s))
            result << u"%1/%2>%3/%4"_s.arg(row.text(0), row.text(1), row.text(2), row.text(3));
        result.sort();
        return result;
    };
    // The challan's line 2 exists, its order does not, nor does the challan's line 5.
    clearDanglingDocLinks(*company);
    EXPECT_EQ(links(), (QStringList { u"C1/1>/"_s, u"C1/2>/"_s, u"S1/1>C1/2"_s, u"S1/2>/"_s }));
    clearDanglingDocLinks(*company);
    EXPECT_EQ(links(), (QStringList { u"C1/1>/"_s, u"C1/2>/"_s, u"S1/1>C1/2"_s, u"S1/2>/"_s }));
    postStockTransaction(*company, u"SB"_s, u"S1"_s);
    EXPECT_EQ(stockRows(u"SB"_s).size(), 1);

    // Once the challan is gone the invoice moves its stock itself.
    company->execute(u"DELETE FROM SalesChallanMaster WHERE VNo = 'C1'"_s);
    clearDanglingDocLinks(*company);
    EXPECT_EQ(links(), (QStringList { u"S1/1>/"_s, u"S1/2>/"_s }));
    postStockTransaction(*company, u"SB"_s, u"S1"_s);
    EXPECT_EQ(stockRows(u"SB"_s).size(), 2);
}

} // namespace

VANTREL_ON_BOTH_ENGINES(StockPostingTest);
