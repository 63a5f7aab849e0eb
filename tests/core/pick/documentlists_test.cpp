/*
 * Checks the pick lists for documents and vouchers: the caption, columns, rows, the message given
 * when nothing exists, and the value a pick returns. Most tests follow one path: call the show
 * routine on an empty table and expect only a message, insert a record, then build or show the
 * list and compare its layout and rows. The session's date mode is shared state that decides how
 * dates read, so tests set it before they build a list whose dates matter. The scripted answers
 * and the messages and lists collected in ui accumulate within a test, so they are cleared or read
 * from the end.
 */
#include "core/pick/documentlists.h"
#include "core/session/session.h"
#include "tests/core/pick/pickertest.h"

using namespace vantrel;
using namespace vantrel::pick;
using namespace Qt::StringLiterals;

namespace {

// Seeds one party, one product and one cost centre for the tests to refer to. The expected rows
// show their descriptions, not their codes: a document with GLCode PARTY must read Party A, and
// one with CCCode CC1 must read Plant.
class DocumentListsTest : public test::PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // inserts below would still run against a fixture that was not fully set up.
        if (HasFatalFailure())
            return;
        ledger(u"PARTY"_s, u"Party A"_s, u"PA"_s);
        product(u"P1"_s, u"Product One"_s, u"P1S"_s);
        insert(u"CostCenter"_s,
               { { u"CCCode"_s, u"CC1"_s }, { u"CCDesc"_s, u"Plant"_s }, { u"CCShortName"_s, u"PL"_s } });
    }

    // A document dated the first of Shrawan 2081 (16 July 2024).
    void document(const QString &table, const QString &vno, QVariantMap values)
    {
        // The map is taken by value, so adding the common columns here leaves the caller's map as
        // it was; the same party map serves many cases. A VNo, VDate or VMiti passed in by the
        // caller would be overwritten.
        values.insert(u"VNo"_s, vno);
        values.insert(u"VDate"_s, QDate(2024, 7, 16));
        // The date is stored in both calendars because the lists choose by date mode: D expects
        // 16/07/2024 in the row and M expects 01/04/2081. The two values must name the same day
        // for the expected rows to agree.
        values.insert(u"VMiti"_s, u"01/04/2081"_s);
        insert(table, values);
    }
};

// Every document kind on its own: the message while it has no document, then its list of
// one document in both date modes.
TEST_P(DocumentListsTest, EveryKindListsItsDocuments)
{
    const QVariantMap party { { u"GLCode"_s, u"PARTY"_s } };
    const QVariantMap plant { { u"CCCode"_s, u"CC1"_s } };
    const struct
    {
        const char *kind, *table;
        QVariantMap values;
        const char *caption, *empty, *heading;
        QString third;
    } cases[] = {
        { "PO", "PurchaseOrderMaster", party, "Purchase Order List", "Purchase Order Not Exists.",
          "Party Description", u"Party A"_s },
        { "PC", "PurchaseChallanMaster", party, "Purchase Challan List", "Purchase Challan Not Exists.",
          "Party Description", u"Party A"_s },
        { "PB", "PurchaseInvoiceMaster", party, "Purchase Invoice List", "Purchase Invoice Not Exists.",
          "Party Description", u"Party A"_s },
        { "PR", "PurchaseReturnMaster", party, "Purchase Return List", "Purchase Return Not Exists.",
          "Party Description", u"Party A"_s },
        { "PE", "PurchaseExpReturnMaster", party, "Purchase Expiry/Breakage Return List",
          "Purchase Expiry/Breakage Return Not Exists.", "Party Description", u"Party A"_s },
        { "SO", "SalesOrderMaster", party, "Sales Order List", "Sales Order Not Exists.", "Party Description",
          u"Party A"_s },
        { "SC", "SalesChallanMaster", party, "Sales Challan List", "Sales Challan Not Exists.",
          "Party Description", u"Party A"_s },
        { "SB", "SalesInvoiceMaster", party, "Sales Invoice List", "Sales Invoice Not Exists.",
          "Party Description", u"Party A"_s },
        { "SR", "SalesReturnMaster", party, "Sales Return List", "Sales Return Not Exists.",
          "Party Description", u"Party A"_s },
        { "SE", "SalesExpReturnMaster", party, "Sales Expiry/Breakage Return List",
          "Sales Expiry/Breakage Return Not Exists.", "Party Description", u"Party A"_s },
        { "OB",
          "StockOpeningMaster",
          { { u"Remarks"_s, u"Opening 2081"_s } },
          "Stock Opening Balance List",
          "Stock Opening Balance Not Exists.",
          "Party Description",
          u"Opening 2081"_s },
        { "SA",
          "StockAdjMaster",
          { { u"AdjType"_s, u"I"_s } },
          "Stock Adjustment List",
          "Stock Adjustment Not Exists.",
          "Adjust Type",
          u"Stock In"_s },
        { "GT",
          "GodownTransferMaster",
          { { u"RefNo"_s, u"R-7"_s } },
          "Godown Transfer List",
          "Godown Transfer Not Exists.",
          "Reference No",
          u"R-7"_s },
        { "MI",
          "MaterialIssueMaster",
          { { u"MemoNo"_s, u"B0"_s } },
          "Material Issue List",
          "Material Issue Not Exists.",
          "BOM Memo",
          u"Memo B0"_s },
        { "MR", "MaterialIssueReturnMaster", plant, "Material Issue Return List",
          "Material Issue Return Not Exists.", "Cost Center", u"Plant"_s },
        { "FI", "FinishedGoodsRecMaster", plant, "Finished Goods Receive List",
          "Finished Goods Receive Not Exists.", "Cost Center", u"Plant"_s },
        { "FR", "FinishedGoodsReturnMaster", plant, "Finished Goods Return List",
          "Finished Goods Return Not Exists.", "Cost Center", u"Plant"_s },
    };
    // Seventeen cases plus the bill of material must make up the whole registry of eighteen. A
    // kind added to the registry without a case here stops the test at this line.
    ASSERT_EQ(std::size(cases) + 1, documentLists().size()) << "the bill of material has a test of its own";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Each pass ends in mode M, so D has to be set again. Otherwise the second kind would list
        // 01/04/2081 where 16/07/2024 is expected.
        session().DateMode = u"D"_s;
        ui.messages.clear();
        // This has to run before the case's document is inserted. Each kind has a table of its
        // own, so the D1 documents left by earlier cases do not stop this list from being empty.
        EXPECT_EQ(ShowDocumentList(ui, *company, Single, QLatin1String(c.kind), session().adDates()).first(), QString());
        EXPECT_EQ(ui.messages, QStringList { QLatin1String(c.empty) });

        // The material issue names bill B0 in MemoNo and its row shows that bill's description, so
        // the bill has to exist before the list is built. Other kinds need no further record, as
        // SetUp seeded theirs.
        if (QLatin1String(c.kind) == u"MI"_s)
            insert(u"BillOfMaterial"_s,
                   { { u"VNo"_s, u"B0"_s }, { u"BomDesc"_s, u"Memo B0"_s }, { u"PCode"_s, u"P1"_s } });
        document(QLatin1String(c.table), u"D1"_s, c.values);
        // Builds the list without showing it, so no scripted answer is needed and ui.lists stays
        // empty. The empty last argument passes no query, which leaves the kind's own query in
        // use.
        const PickList list
            = documentPickList(*company, *findDocumentList(QLatin1String(c.kind)), Single, session().adDates(), {});
        EXPECT_EQ(list.caption, QLatin1String(c.caption));
        EXPECT_EQ(test::layoutOf(list),
                  (QStringList { u"Voucher No:1750"_s, u"Voucher Date:1300"_s,
                                 QLatin1String(c.heading) + u":2600"_s }));
        EXPECT_EQ(test::rowsOf(list), QStringList { u"D1|16/07/2024|"_s + c.third });

        session().DateMode = u"M"_s;
        EXPECT_EQ(
            test::rowsOf(documentPickList(*company, *findDocumentList(QLatin1String(c.kind)), Single, session().adDates(), {})),
            QStringList { u"D1|01/04/2081|"_s + c.third });
    }
    // Neither the calls that found nothing nor the lists built directly may have put a list on
    // screen during the whole loop.
    EXPECT_TRUE(ui.lists.isEmpty());
}

TEST_P(DocumentListsTest, BillOfMaterialAndAdjustmentTypes)
{
    const DocumentList &bom = *findDocumentList(u"BOM"_s);
    EXPECT_EQ(ShowDocumentList(ui, *company, Single, u"BOM"_s, session().adDates()).first(), QString());
    EXPECT_EQ(ui.messages, QStringList { u"Bill Of Material Not Exists."_s });
    insert(u"BillOfMaterial"_s,
           { { u"VNo"_s, u"B1"_s }, { u"BomDesc"_s, u"Memo B1"_s }, { u"PCode"_s, u"P1"_s } });
    // The row holds the product's short name in the second column and no date, so the same row,
    // B1|P1S|Product One, is expected in both modes.
    for (const char *mode : { "D", "M" }) {
        session().DateMode = QLatin1String(mode);
        const PickList list = documentPickList(*company, bom, Single, session().adDates(), {});
        EXPECT_EQ(list.caption, u"Bill Of Material List"_s);
        EXPECT_EQ(test::layoutOf(list),
                  (QStringList { u"Voucher No:1750"_s, u"Voucher Date:1300"_s, u"Product:2600"_s }));
        EXPECT_EQ(test::rowsOf(list), QStringList { u"B1|P1S|Product One"_s });
    }

    // The loop above ended in mode M, while the rows below expect dates such as 16/07/2024.
    session().DateMode = u"D"_s;
    for (const char *type : { "O", "I", "X" })
        document(u"StockAdjMaster"_s, u"A"_s + QLatin1String(type),
                 { { u"AdjType"_s, QLatin1String(type) } });
    EXPECT_EQ(test::rowsOf(documentPickList(*company, *findDocumentList(u"SA"_s), Single, session().adDates(), {})),
              (QStringList { u"AI|16/07/2024|Stock In"_s, u"AO|16/07/2024|Stock Out"_s,
                             u"AX|16/07/2024|Stock Out"_s }));

    // A kind outside the eighteen lists nothing and says nothing.
    ui.messages.clear();
    EXPECT_EQ(ShowDocumentList(ui, *company, Single, u"XX"_s, session().adDates()).first(), QString());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_P(DocumentListsTest, VoucherLists)
{
    const QVariantMap party { { u"GLCode"_s, u"PARTY"_s } };
    const struct
    {
        VoucherList voucher;
        const char *table;
        QVariantMap values;
        const char *caption, *empty;
        // The date column takes 3900 when it stands beside the number alone. With a third column
        // it takes 1300 and the third 2600, which again makes 3900, so both forms of the list are
        // equally wide.
        QStringList layout;
        QString row;
    } cases[] = {
        { VoucherList::BudgetEntry,
          "BudgetMaster",
          {},
          "Budget Entry List",
          "Budget Entry Voucher Not Exists.",
          { u"Voucher No:1750"_s, u"Voucher Date:3900"_s },
          u"V1|16/07/2024"_s },
        { VoucherList::JournalVoucher,
          "JournalMaster",
          {},
          "Journal Voucher List",
          "Journal Voucher Not Exists.",
          { u"Voucher No:1750"_s, u"Voucher Date:3900"_s },
          u"V1|16/07/2024"_s },
        { VoucherList::OpeningBalance,
          "OpeningMaster",
          {},
          "Opening Balance List",
          "Opening Balance Not Exists.",
          { u"Voucher No:1750"_s, u"Voucher Date:3900"_s },
          u"V1|16/07/2024"_s },
        { VoucherList::CashBankVoucher,
          "CashBankMaster",
          party,
          "Cash/Bank Voucher List",
          "Cash Bank Voucher Not Exists.",
          { u"Voucher No:1750"_s, u"Voucher Date:1300"_s, u"Cash/Bank Book:2600"_s },
          u"V1|16/07/2024|Party A"_s },
        { VoucherList::DebitNote,
          "DebitNoteMaster",
          party,
          "Debit Note List",
          "Debit Note Not Exists.",
          { u"Voucher No:1750"_s, u"Voucher Date:1300"_s, u"Party Description:2600"_s },
          u"V1|16/07/2024|Party A"_s },
        { VoucherList::CreditNote,
          "CreditNoteMaster",
          party,
          "Credit Note List",
          "Credit Note Not Exists.",
          { u"Voucher No:1750"_s, u"Voucher Date:1300"_s, u"Party Description:2600"_s },
          u"V1|16/07/2024|Party A"_s },
    };
    ASSERT_EQ(std::size(cases), voucherLists().size());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        ui.messages.clear();
        EXPECT_EQ(ShowVoucherList(ui, *company, c.voucher, Single, session().adDates()).first(), QString());
        EXPECT_EQ(ui.messages, QStringList { QLatin1String(c.empty) });
        document(QLatin1String(c.table), u"V1"_s, c.values);
        // The answer is scripted only after the call that finds nothing, because an empty list is
        // not shown and would not use it up.
        ui.willPick(0);
        // The voucher lists are single whatever the caller asks.
        EXPECT_EQ(ShowVoucherList(ui, *company, c.voucher, Multiple, session().adDates()).first(), u"V1"_s);
        // Shown lists pile up across the cases, so the one just shown is the last.
        const PickList &list = ui.lists.last();
        EXPECT_EQ(list.mode, Single);
        EXPECT_EQ(list.caption, QLatin1String(c.caption));
        EXPECT_EQ(test::layoutOf(list), c.layout);
        EXPECT_EQ(test::rowsOf(list), QStringList { c.row });
    }
}

// A reference field lists the open documents through its own query, several at once.
TEST_P(DocumentListsTest, ReferenceFieldsPickSeveralThroughTheirOwnQuery)
{
    // The columns have to come in the order of the list's headings: number, date, party. The
    // party's name is bound as a parameter, and the ORDER BY fixes which row the marks below refer
    // to.
    const Query challansOf {
        u"SELECT SalesChallanMaster.VNo, SalesChallanMaster.VDate, GeneralLedger.GLDesc "
        u"FROM SalesChallanMaster JOIN GeneralLedger ON SalesChallanMaster.GLCode = "
        u"GeneralLedger.GLCode WHERE GeneralLedger.GLDesc = ? ORDER BY SalesChallanMaster.VNo"_s,
        { u"Party A"_s }
    };
    EXPECT_TRUE(ShowDocumentList(ui, *company, Multiple, u"SC"_s, session().adDates(), challansOf).rows.isEmpty());
    EXPECT_EQ(ui.messages, QStringList { u"Sales Challan Not Exists."_s });

    for (const char *vno : { "C3", "C1", "C2" })
        document(u"SalesChallanMaster"_s, QLatin1String(vno), { { u"GLCode"_s, u"PARTY"_s } });
    // The challans are inserted as C3, C1, C2 but listed as C1, C2, C3, so marks 2 and 0 stand for
    // C3 and C1. The result is C1,C3: picks come back in list order, not in the order of marking.
    ui.willMark({ 2, 0 });
    const Picked picked = ShowDocumentList(ui, *company, Multiple, u"SC"_s, session().adDates(), challansOf);
    EXPECT_EQ(picked.firsts().join(u','), u"C1,C3"_s);
    const PickList &list = ui.lists.last();
    EXPECT_EQ(list.mode, Multiple);
    // When several can be picked the third column is 2100 wide instead of 2600; the first two keep
    // their widths.
    EXPECT_EQ(test::layoutOf(list),
              (QStringList { u"Voucher No:1750"_s, u"Voucher Date:1300"_s, u"Party Description:2100"_s }));
}

} // namespace

// A TEST_P body runs only for parameters supplied by an instantiation, and this line provides it
// for the fixture.
VANTREL_ON_BOTH_ENGINES(DocumentListsTest);
