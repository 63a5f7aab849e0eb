#include "core/entry/entryroutines.h"
#include "core/entry/returnedout.h"
#include "core/session/session.h"
#include "tests/core/pick/pickertest.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// What a return gives back is taken from the documents it names in their order, each giving
// what it still has out of the product; what fits nowhere is given back.
TEST(ReturnedOut, AReturnTakesFromTheDocumentsItNamesInTheirOrder)
{
    const auto q = [](const char *text) { return Quantity::typed(QString::fromLatin1(text)); };
    struct Case
    {
        const char *name;
        QStringList refs;
        ProductQuantities returned;
        ProductQuantities left; // what does not fit
        Quantity firstHas, secondHas; // SOAP left on A and B
    };
    // A holds 4 Soap and 1 Oil, B 3 Soap.
    const Case cases[] = {
        { "within the first", { u"A"_s, u"B"_s }, { { u"SOAP"_s, q("3") } }, {}, q("1"), q("3") },
        { "over into the second", { u"A"_s, u"B"_s }, { { u"SOAP"_s, q("6") } }, {}, q("0"), q("1") },
        { "the order named", { u"B"_s, u"A"_s }, { { u"SOAP"_s, q("6") } }, {}, q("1"), q("0") },
        { "beyond both", { u"A"_s, u"B"_s }, { { u"SOAP"_s, q("7.5") } }, { { u"SOAP"_s, q("0.5") } }, q("0"),
          q("0") },
        { "a document not named gives nothing", { u"A"_s }, { { u"SOAP"_s, q("5") } },
          { { u"SOAP"_s, q("1") } }, q("0"), q("3") },
        { "a product none of them holds", { u"B"_s }, { { u"OIL"_s, q("1") } }, { { u"OIL"_s, q("1") } }, q("4"),
          q("3") },
        { "a number no document has", { u"X"_s, u"A"_s }, { { u"OIL"_s, q("1") } }, {}, q("4"), q("3") },
        { "less than a millionth beyond counts nothing", { u"A"_s }, { { u"OIL"_s, q("1.0000004") } }, {}, q("4"),
          q("3") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, ProductQuantities> out;
        out[u"A"_s] = ProductQuantities { { u"SOAP"_s, q("4") }, { u"OIL"_s, q("1") } };
        out[u"B"_s] = ProductQuantities { { u"SOAP"_s, q("3") } };
        EXPECT_EQ(TakeReturned(out, c.refs, c.returned), c.left);
        EXPECT_EQ(out[u"A"_s][u"SOAP"_s], c.firstHas);
        EXPECT_EQ(out[u"B"_s][u"SOAP"_s], c.secondHas);
    }
    EXPECT_EQ(referencedNumbers(u" 3,5,,7 "_s), (QStringList { u"3"_s, u"5"_s, u"7"_s }));
}

// The adjustment dialog as a script: it keeps what it was given, adds one settlement to
// the set and answers `saved`.
class ScriptedAdjustmentDialog : public VoucherAdjustmentDialog
{
public:
    bool run(const AdjustmentRequest &request) override
    {
        requests.append(request);
        if (saved)
            request.RsAdj->append({ u"1"_s, u"SB"_s, u"7"_s, u"1"_s, request.Amt, request.VSno });
        return saved;
    }
    QList<AdjustmentRequest> requests;
    bool saved = true;
};

class EntryRoutinesTest : public test::PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        if (HasFatalFailure())
            return;
        insert(u"Currency"_s,
               { { u"CurrCode"_s, u"USD"_s },
                 { u"CurrDesc"_s, u"US Dollar"_s },
                 { u"CurrShortName"_s, u"USD"_s } });
        ledger(u"BILLS"_s, u"Bill Party"_s, u"BP"_s, u"Customer"_s,
               { { u"DocumentAdj"_s, u"1"_s }, { u"GlCurrCode"_s, u"USD"_s } });
        ledger(u"AUTO"_s, u"Auto Party"_s, u"AP"_s, u"Customer"_s, { { u"DocumentAdj"_s, u"0"_s } });
    }

    ScriptedAdjustmentDialog dialog;
};

TEST_P(EntryRoutinesTest, AdjustmentDialogForLedgersSettledBillByBill)
{
    AdjustmentSet set;
    Amount rate;
    // Settled automatically: no dialog, the save goes on.
    EXPECT_TRUE(OpenVoucherAdjustment(*company, dialog, u"Auto Party"_s, u"Cr"_s, u"7"_s, u"SB"_s, u"0"_s,
                                      Amount::fromInt(100), set, rate, session().LedgerStName));
    EXPECT_TRUE(dialog.requests.isEmpty());

    // A foreign-currency invoice at 1.5: the dialog settles the local amount.
    rate = *Amount::parse(u"1.5");
    EXPECT_TRUE(OpenVoucherAdjustment(*company, dialog, u"Bill Party"_s, u"Cr"_s, u"7"_s, u"SB"_s, u"0"_s,
                                      Amount::fromInt(100), set, rate, session().LedgerStName));
    ASSERT_EQ(dialog.requests.size(), 1);
    const AdjustmentRequest &r = dialog.requests.at(0);
    EXPECT_EQ(r.RsAdj, &set);
    EXPECT_EQ(r.GlDesc, u"Bill Party"_s);
    EXPECT_EQ(r.Source, u"SB"_s);
    EXPECT_EQ(r.Vno, u"7"_s);
    EXPECT_EQ(r.VSno, u"0"_s);
    EXPECT_EQ(r.Amt, Amount::fromInt(150));
    EXPECT_EQ(r.AmtType, u"Cr"_s);
    EXPECT_EQ(set.size(), 1);

    // A rate of 0 counts as 1 and is left at 1; a cancelled dialog stops the save.
    rate = {};
    dialog.saved = false;
    EXPECT_FALSE(OpenVoucherAdjustment(*company, dialog, u"Bill Party"_s, u"Dr"_s, u"CB-3"_s, u"CB"_s,
                                       u" 03"_s, Amount::fromInt(80), set, rate, session().LedgerStName));
    EXPECT_EQ(dialog.requests.last().Amt, Amount::fromInt(80));
    EXPECT_EQ(dialog.requests.last().VSno, u"3"_s);
    EXPECT_EQ(rate, Amount::fromInt(1));

    // By short name the description names no ledger.
    session().LedgerStName = true;
    EXPECT_TRUE(OpenVoucherAdjustment(*company, dialog, u"Bill Party"_s, u"Dr"_s, u"1"_s, u"CB"_s, u"1"_s, Amount::fromInt(5),
                                      set, rate, session().LedgerStName));
    EXPECT_EQ(dialog.requests.size(), 2);
    EXPECT_FALSE(
        OpenVoucherAdjustment(*company, dialog, u"BP"_s, u"Dr"_s, u"1"_s, u"CB"_s, u"1"_s, Amount::fromInt(5), set, rate, session().LedgerStName));
    EXPECT_EQ(dialog.requests.size(), 3);
}

TEST_P(EntryRoutinesTest, AdjustmentSetsWrittenAndReadBack)
{
    const auto amount = [](const char *text) { return *Amount::parse(QString::fromLatin1(text)); };
    const auto stored = [this](const QString &source, const QString &vno) {
        QStringList rows;
        for (const db::Rows::Row &r : company->select(
                 u"SELECT SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt FROM VoucherAdjust "
                 u"WHERE (DrSource = ? AND DrVNo = ?) OR (CrSource = ? AND CrVNo = ?) ORDER BY SNo, DrSNo, CrSNo"_s,
                 { source, vno, source, vno }))
            rows.append(u"%1 %2 %3/%4/%5 %6/%7/%8 %9"_s.arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4),
                                                         r.text(5), r.text(6), r.text(7), r.amount(8).toString(2)));
        return rows;
    };

    // A receipt: line 1 settles two debit bills ("Dr"), line 2 a credit bill ("Cr"); a
    // settlement of 0 is not written.
    const AdjustmentSet receipt {
        Adjustment { u"1"_s, u"SB"_s, u"7"_s, u"0"_s, amount("40.5"), u"1"_s },
        Adjustment { u"2"_s, u"SB"_s, u"8"_s, u"0"_s, amount("9.5"), u"1"_s },
        Adjustment { u"3"_s, u"SB"_s, u"9"_s, u"0"_s, Amount(), u"1"_s },
        Adjustment { u"1"_s, u"SR"_s, u"2"_s, u"0"_s, amount("5"), u"2"_s },
    };
    const AdjustmentSet line1 = receipt.mid(0, 3), line2 = receipt.mid(3);
    writeAdjustments(*company, line1, u"BILLS"_s, u"Dr"_s, u"CB"_s, u"CB-1"_s, AdjustmentNumbering::AsInSet);
    writeAdjustments(*company, line2, u"BILLS"_s, u"Cr"_s, u"CB"_s, u"CB-1"_s, AdjustmentNumbering::AsInSet);
    EXPECT_EQ(stored(u"CB"_s, u"CB-1"_s),
              QStringList({ u"1 BILLS SB/7/0 CB/CB-1/1 40.50"_s, u"1 BILLS CB/CB-1/2 SR/2/0 5.00"_s,
                            u"2 BILLS SB/8/0 CB/CB-1/1 9.50"_s }));
    EXPECT_EQ(readAdjustments(*company, u"CB"_s, u"CB-1"_s),
              AdjustmentSet({ receipt.at(0), receipt.at(1), receipt.at(3) }));

    // An invoice adjusted with "Cr" as a whole: numbered by position and read from its own
    // side only, which also holds the receipt's settlement of it: an edited invoice starts
    // with every settlement recorded against it, whoever wrote it.
    const AdjustmentSet invoice { Adjustment { u"5"_s, u"CB"_s, u"CB-0"_s, u"1"_s, amount("12"), u"0"_s },
                                  Adjustment { u"9"_s, u"CN"_s, u"3"_s, u"2"_s, amount("3"), u"0"_s } };
    writeAdjustments(*company, invoice, u"BILLS"_s, u"Cr"_s, u"SB"_s, u"7"_s, AdjustmentNumbering::ByPosition);
    const AdjustmentSet back = readAdjustments(*company, u"SB"_s, u"7"_s, u"Cr"_s);
    ASSERT_EQ(back.size(), 3);
    EXPECT_TRUE(back.contains(Adjustment { u"1"_s, u"CB"_s, u"CB-0"_s, u"1"_s, amount("12"), u"0"_s }));
    EXPECT_EQ(back.last(), (Adjustment { u"2"_s, u"CN"_s, u"3"_s, u"2"_s, amount("3"), u"0"_s }));
    EXPECT_TRUE(back.contains(Adjustment { u"1"_s, u"CB"_s, u"CB-1"_s, u"1"_s, amount("40.5"), u"0"_s }));
    EXPECT_TRUE(readAdjustments(*company, u"SB"_s, u"7"_s, u"Dr"_s).isEmpty());
    EXPECT_TRUE(readAdjustments(*company, u"SB"_s, u"99"_s).isEmpty());

    // Deleting the invoice's settlements takes both sides, whoever wrote them, and no other.
    deleteAdjustments(*company, u"SB"_s, u"7"_s);
    EXPECT_TRUE(stored(u"SB"_s, u"7"_s).isEmpty());
    EXPECT_EQ(stored(u"CB"_s, u"CB-1"_s).size(), 2);
}

TEST_P(EntryRoutinesTest, OrdersAndChallansTakenUpLater)
{
    for (const char *table : { "SalesOrderMaster", "SalesChallanMaster", "SalesInvoiceMaster",
                               "PurchaseOrderMaster", "PurchaseChallanMaster", "PurchaseInvoiceMaster" }) {
        for (const char *vno : { "1", "2", "3" })
            insert(QLatin1String(table), { { u"VNo"_s, QLatin1String(vno) }, { u"GLCode"_s, u"AUTO"_s } });
    }
    product(u"P1"_s, u"Product One"_s, u"P1"_s);
    const auto line = [this](const char *table, const char *vno, const QVariantMap &refs) {
        QVariantMap values { { u"VNo"_s, QLatin1String(vno) }, { u"SNo"_s, 1 }, { u"PCode"_s, u"P1"_s } };
        values.insert(refs);
        insert(QLatin1String(table), values);
    };
    // Sales order 1 in a challan and an invoice, order 2 in an invoice only; challan 2 in
    // an invoice. Purchase order 1 in an invoice only; purchase challan 3 in an invoice.
    line("SalesChallanDetails", "1", { { u"OrderNo"_s, u"1"_s } });
    line("SalesInvoiceDetails", "1", { { u"OrderNo"_s, u"1"_s } });
    line("SalesInvoiceDetails", "2", { { u"OrderNo"_s, u"2"_s }, { u"ChallanNo"_s, u"2"_s } });
    line("PurchaseInvoiceDetails", "1", { { u"OrderNo"_s, u"1"_s }, { u"ChallanNo"_s, u"3"_s } });
    // Numbers one only blanks after them and letter case apart: sales order "SO4 " (as an
    // earlier release stored it) and challan 5, named "so4" and "5 " by invoice 3.
    insert(u"SalesOrderMaster"_s, { { u"VNo"_s, u"SO4 "_s }, { u"GLCode"_s, u"AUTO"_s } });
    insert(u"SalesChallanMaster"_s, { { u"VNo"_s, u"5"_s }, { u"GLCode"_s, u"AUTO"_s } });
    line("SalesInvoiceDetails", "3", { { u"OrderNo"_s, u"so4"_s }, { u"ChallanNo"_s, u"5 "_s } });

    const struct
    {
        const char *kind, *vno;
        QString message; // empty: not taken up
    } cases[] = {
        { "Sales Order", "1", u"Selected Sales Order had been taged in Sales Challan, it cannot change."_s },
        { "Sales Order", "2", u"Selected Sales Order had been taged in Sales Invoice, it cannot change."_s },
        { "Sales Order", "3", {} },
        { "Purchase Order", "1",
          u"Selected Purchase Order had been taged in Purchase Invoice, it cannot change."_s },
        { "Purchase Order", "3", {} },
        { "Sales Challan", "2",
          u"Selected Sales Challan had been taged in Sales Invoice, it cannot change."_s },
        { "Sales Challan", "1", {} },
        { "Purchase Challan", "3",
          u"Selected Purchase Challan had been taged in Purchase Invoice, it cannot change."_s },
        { "Sales Invoice", "1", {} },
        { "Sales Order", "SO4 ", u"Selected Sales Order had been taged in Sales Invoice, it cannot change."_s },
        { "Sales Order", "SO4", u"Selected Sales Order had been taged in Sales Invoice, it cannot change."_s },
        { "Sales Challan", "5", u"Selected Sales Challan had been taged in Sales Invoice, it cannot change."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.vno);
        const DocumentTag tag = IsDocumentTagged(*company, QLatin1String(c.vno), QLatin1String(c.kind));
        EXPECT_EQ(tag.tagged, !c.message.isEmpty());
        EXPECT_EQ(tag.message, c.message);
    }
}

TEST_P(EntryRoutinesTest, PartysOwnCurrency)
{
    EXPECT_EQ(partyCurrency(*company, u"Bill Party"_s, false), u"USD"_s);
    EXPECT_EQ(partyCurrency(*company, u"BP"_s, true), u"USD"_s);
    EXPECT_EQ(partyCurrency(*company, u"Auto Party"_s, false), QString());
    EXPECT_EQ(partyCurrency(*company, u"Nobody"_s, false), QString());
}

} // namespace

VANTREL_ON_BOTH_ENGINES(EntryRoutinesTest);
