#include "core/pick/documentlists.h"

#include "core/session.h"

using namespace Qt::StringLiterals;

namespace vantrel::pick {

namespace {

using L = QLatin1String;

DocumentList document(const char *source, const char *table, ThirdColumn third, const char *heading,
                      const char *what)
{
    const QString name = QLatin1String(what);
    return { L(source), L(table), third, L(heading), name + u" List"_s, name + u" Not Exists."_s, false };
}

DocumentList voucher(const char *routine, const char *table, ThirdColumn third, const char *heading,
                     const char *caption, const char *empty)
{
    return { L(routine), L(table), third, L(heading), L(caption), L(empty), true };
}

} // namespace

const QList<DocumentList> &documentLists()
{
    static const QList<DocumentList> lists {
        document("PO", "PurchaseOrderMaster", ThirdColumn::Party, "Party Description", "Purchase Order"),
        document("PC", "PurchaseChallanMaster", ThirdColumn::Party, "Party Description", "Purchase Challan"),
        document("PB", "PurchaseInvoiceMaster", ThirdColumn::Party, "Party Description", "Purchase Invoice"),
        document("PR", "PurchaseReturnMaster", ThirdColumn::Party, "Party Description", "Purchase Return"),
        document("PE", "PurchaseExpReturnMaster", ThirdColumn::Party, "Party Description",
                 "Purchase Expiry/Breakage Return"),
        document("SO", "SalesOrderMaster", ThirdColumn::Party, "Party Description", "Sales Order"),
        document("SC", "SalesChallanMaster", ThirdColumn::Party, "Party Description", "Sales Challan"),
        document("SB", "SalesInvoiceMaster", ThirdColumn::Party, "Party Description", "Sales Invoice"),
        document("SR", "SalesReturnMaster", ThirdColumn::Party, "Party Description", "Sales Return"),
        document("SE", "SalesExpReturnMaster", ThirdColumn::Party, "Party Description",
                 "Sales Expiry/Breakage Return"),
        // The opening stock shows its remarks under the party's heading.
        document("OB", "StockOpeningMaster", ThirdColumn::Remarks, "Party Description",
                 "Stock Opening Balance"),
        document("SA", "StockAdjMaster", ThirdColumn::AdjustType, "Adjust Type", "Stock Adjustment"),
        document("GT", "GodownTransferMaster", ThirdColumn::ReferenceNo, "Reference No", "Godown Transfer"),
        document("BOM", "BillOfMaterial", ThirdColumn::ProductName, "Product", "Bill Of Material"),
        document("MI", "MaterialIssueMaster", ThirdColumn::BomMemo, "BOM Memo", "Material Issue"),
        document("MR", "MaterialIssueReturnMaster", ThirdColumn::CostCentre, "Cost Center",
                 "Material Issue Return"),
        document("FI", "FinishedGoodsRecMaster", ThirdColumn::CostCentre, "Cost Center",
                 "Finished Goods Receive"),
        document("FR", "FinishedGoodsReturnMaster", ThirdColumn::CostCentre, "Cost Center",
                 "Finished Goods Return"),
    };
    return lists;
}

const QList<DocumentList> &voucherLists()
{
    static const QList<DocumentList> lists {
        voucher("ShowBudgetEntryList", "BudgetMaster", ThirdColumn::None, "", "Budget Entry List",
                "Budget Entry Voucher Not Exists."),
        voucher("ShowJournalVoucherList", "JournalMaster", ThirdColumn::None, "", "Journal Voucher List",
                "Journal Voucher Not Exists."),
        voucher("ShowOpeningBalanceList", "OpeningMaster", ThirdColumn::None, "", "Opening Balance List",
                "Opening Balance Not Exists."),
        voucher("ShowCashBankVoucherList", "CashBankMaster", ThirdColumn::Party, "Cash/Bank Book",
                "Cash/Bank Voucher List", "Cash Bank Voucher Not Exists."),
        voucher("ShowDebitNoteList", "DebitNoteMaster", ThirdColumn::Party, "Party Description",
                "Debit Note List", "Debit Note Not Exists."),
        voucher("ShowCreditNoteList", "CreditNoteMaster", ThirdColumn::Party, "Party Description",
                "Credit Note List", "Credit Note Not Exists."),
    };
    return lists;
}

const DocumentList *findDocumentList(const QString &kind)
{
    for (const QList<DocumentList> *lists : { &documentLists(), &voucherLists() }) {
        for (const DocumentList &list : *lists) {
            if (kind == list.kind)
                return &list;
        }
    }
    return nullptr;
}

Query documentQuery(const DocumentList &list)
{
    const QString t = list.table;
    QString second = t + (session().adDates() ? u".VDate"_s : u".VMiti"_s);
    QString third;
    QString from = t;
    switch (list.third) {
    case ThirdColumn::None:
        break;
    case ThirdColumn::Party:
        third = u"GeneralLedger.GLDesc"_s;
        from += u" LEFT OUTER JOIN GeneralLedger ON "_s + t + u".GLCode = GeneralLedger.GLCode"_s;
        break;
    case ThirdColumn::Remarks:
        third = t + u".Remarks"_s;
        break;
    case ThirdColumn::AdjustType:
        third = u"CASE WHEN "_s + t + u".AdjType = 'I' THEN 'Stock In' ELSE 'Stock Out' END AS AdjType"_s;
        break;
    case ThirdColumn::ReferenceNo:
        third = t + u".RefNo"_s;
        break;
    case ThirdColumn::ProductName:
        // No date: the product's short name stands in the second column in both modes.
        second = u"Product.PShortName"_s;
        third = u"Product.PDesc"_s;
        from += u" LEFT OUTER JOIN Product ON "_s + t + u".PCode = Product.PCode"_s;
        break;
    case ThirdColumn::BomMemo:
        third = u"Memo.BomDesc"_s;
        from += u" LEFT OUTER JOIN BillOfMaterial Memo ON "_s + t + u".MemoNo = Memo.VNo"_s;
        break;
    case ThirdColumn::CostCentre:
        third = u"Memo.CCDesc"_s;
        from += u" LEFT OUTER JOIN CostCenter Memo ON "_s + t + u".CCCode = Memo.CCCode"_s;
        break;
    }
    QStringList columns { t + u".VNo"_s, second };
    if (!third.isEmpty())
        columns.append(third);
    return { selectText(columns, from, {}, t + u".VNo"_s), {} };
}

PickList documentPickList(db::Connection &company, const DocumentList &list, const QString &mode,
                          const Query &query, int searchKey)
{
    const QString shownMode = list.vouchers ? Single : mode;
    const bool multiple = isMultiple(shownMode);
    const bool dated = list.third != ThirdColumn::ProductName;
    PickList result = readPickList(
        company, query.isEmpty() ? documentQuery(list) : query, shownMode, [&](qsizetype rows) {
            QList<Column> columns { { u"Voucher No"_s, Width { 1500, 1750 }.at(rows) } };
            Column date { u"Voucher Date"_s, 1300 };
            if (dated)
                date.shown = Shown::AsDate;
            if (list.third == ThirdColumn::None)
                date.width = 3900;
            columns.append(date);
            if (list.third != ThirdColumn::None)
                columns.append({ list.thirdHeading, multiple ? 2100 : 2600 });
            return columns;
        });
    result.caption = list.caption;
    result.emptyMessage = list.emptyMessage;
    result.searchKey = searchKey;
    return result;
}

Picked ShowDocumentList(PickerUi &ui, db::Connection &company, const QString &mode, const QString &kind,
                        const Query &query, int searchKey)
{
    const DocumentList *list = findDocumentList(kind);
    if (!list || list->vouchers)
        return {};
    return runPickList(ui, documentPickList(company, *list, mode, query, searchKey));
}

Picked ShowVoucherList(PickerUi &ui, db::Connection &company, VoucherList voucher, const QString &mode,
                       const Query &query, int searchKey)
{
    return runPickList(
        ui, documentPickList(company, voucherLists().at(qsizetype(voucher)), mode, query, searchKey));
}

} // namespace vantrel::pick
