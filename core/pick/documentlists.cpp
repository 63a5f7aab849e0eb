/*
 * Describes the lists of saved documents and vouchers and runs them in the picker. The
 * descriptions are made once from the rows of `documentKinds()` and kept in two static lists, one
 * searched by kind text, the other also indexed by `VoucherList`. From a description come the
 * default statement and the column layout, which both branch on its third column and must be
 * changed together. Showing a list finds its description, reads the rows and hands them to
 * `runPickList`.
 */
#include "core/pick/documentlists.h"

#include "core/catalogue/kinds.h"

#include <deque>

using namespace Qt::StringLiterals;

namespace vantrel::pick {

namespace {

using L = QLatin1String;

// The values are given in the order in which `DocumentList` declares its members. A kind without
// an empty message of its own gets one made from its list name.
DocumentList listOf(const DocumentKind &kind)
{
    const QString name = kind.listName();
    DocumentList list { kind.source,
                        kind.table,
                        kind.third,
                        kind.thirdHeading,
                        name + u" List"_s,
                        kind.emptyMessage.isEmpty() ? name + u" Not Exists."_s : QString(kind.emptyMessage),
                        false };
    if (kind.voucherList) {
        // A voucher list goes by its picker's name: "Cash/Bank Voucher" gives
        // ShowCashBankVoucherList.
        static std::deque<QByteArray> routines;
        QString routine = kind.title;
        routine.remove(u' ').remove(u'/');
        // `kind` only views its characters, so the name made here needs an owner that outlives the
        // list. The static deque is that owner, and adding to it leaves the earlier entries where
        // they are.
        list.kind = L(routines.emplace_back((u"Show"_s + routine + u"List"_s).toLatin1()));
        list.vouchers = true;
    }
    return list;
}

} // namespace

const QList<DocumentList> &documentLists()
{
    static const QList<DocumentList> lists = [] {
        QList<DocumentList> result;
        for (const DocumentKind &kind : documentKinds()) {
            if (kind.documentList)
                result.append(listOf(kind));
        }
        return result;
    }();
    return lists;
}

const QList<DocumentList> &voucherLists()
{
    // In the order of `VoucherList`.
    static const QList<DocumentList> lists = [] {
        // The size takes `CreditNote` as the last value of `VoucherList`; a value added after it
        // would be written past the end unless this changes too.
        QList<DocumentList> result(qsizetype(VoucherList::CreditNote) + 1);
        for (const DocumentKind &kind : documentKinds()) {
            if (kind.voucherList)
                result[qsizetype(*kind.voucherList)] = listOf(kind);
        }
        return result;
    }();
    return lists;
}

// Searches the document lists before the voucher lists, matching case exactly. The pointer stays
// valid for the program's run, since it points into the static lists, which are not changed after
// they are built.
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

// Selects the number, the date and, unless the list has none, a third column, ordered by number.
// For a table T with `ReferenceNo` and no `adDates` the columns are T.VNo, T.VMiti and T.RefNo.
// The joins are outer joins, so a document whose ledger, product or memo row is absent is still
// listed, with that column Null.
Query documentQuery(const DocumentList &list, bool adDates)
{
    const QString t = list.table;
    QString second = t + (adDates ? u".VDate"_s : u".VMiti"_s);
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

PickList documentPickList(db::Connection &company, const DocumentList &list, const QString &mode, bool adDates,
                          const Query &query, int searchKey)
{
    // A voucher list overrides the caller's mode here, so `ShowVoucherList` can pass on whatever
    // mode it was given.
    const QString shownMode = list.vouchers ? Single : mode;
    const bool multiple = isMultiple(shownMode);
    // With `ProductName` the second column holds a product's short name, which must not be
    // formatted as a date.
    const bool dated = list.third != ThirdColumn::ProductName;
    PickList result = readPickList(
        company, query.isEmpty() ? documentQuery(list, adDates) : query, shownMode, [&](qsizetype rows) {
            QList<Column> columns { { u"Voucher No"_s, Width { 1500, 1750 }.at(rows) } };
            Column date { u"Voucher Date"_s, 1300 };
            if (dated)
                date.shown = Shown::AsDate;
            // The date takes over the room of the absent third column: 1300 + 2600 = 3900.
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
                        bool adDates, const Query &query, int searchKey)
{
    const DocumentList *list = findDocumentList(kind);
    // A voucher picker's name is found by the search too, but is turned away here like an unknown
    // kind; those lists are reached through `ShowVoucherList`.
    if (!list || list->vouchers)
        return {};
    return runPickList(ui, documentPickList(company, *list, mode, adDates, query, searchKey));
}

Picked ShowVoucherList(PickerUi &ui, db::Connection &company, VoucherList voucher, const QString &mode,
                       bool adDates, const Query &query, int searchKey)
{
    return runPickList(
        ui, documentPickList(company, voucherLists().at(qsizetype(voucher)), mode, adDates, query, searchKey));
}

} // namespace vantrel::pick
