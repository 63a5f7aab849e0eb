#pragma once

#include "core/catalogue/listkinds.h"
#include "core/pick/picklist.h"

#include <QtCore/QLatin1String>

// The lists of saved documents and vouchers behind the number fields, the print range,
// the copy box and the reference fields. The first column is always the number, which
// the picker hands back; the second the date, AD or Miti as DateMode says.
namespace vantrel::pick {

struct DocumentList
{
    QLatin1String kind; // the Source code, or for the vouchers the picker's name
    QLatin1String table;
    ThirdColumn third = ThirdColumn::Party;
    QString thirdHeading;
    QString caption;
    QString emptyMessage;
    bool vouchers = false; // a voucher list: single pick only, the date wider when last
};

// The eighteen trading, stock and production documents, by Source code.
const QList<DocumentList> &documentLists();
// The six voucher lists: budget, journal, opening balance, cash/bank, debit and credit
// note, each by its picker's name ("ShowJournalVoucherList").
const QList<DocumentList> &voucherLists();

// The document list of a Source code, or of a voucher picker's name; nullptr for any
// other text.
const DocumentList *findDocumentList(const QString &kind);

// The default statement of a list, its dates as AD dates or, without `adDates`, as Miti.
Query documentQuery(const DocumentList &list, bool adDates);

// The list on `query`, or on the default statement when it is empty.
PickList documentPickList(db::Connection &company, const DocumentList &list, const QString &mode, bool adDates,
                          const Query &query, int searchKey = 0);

// The documents of one of the eighteen kinds; an unknown kind lists nothing and says
// nothing. In multiple mode the callers join the picked numbers (`firsts()`) with ",".
Picked ShowDocumentList(PickerUi &ui, db::Connection &company, const QString &mode, const QString &kind,
                        bool adDates, const Query &query = {}, int searchKey = 0);

Picked ShowVoucherList(PickerUi &ui, db::Connection &company, VoucherList voucher, const QString &mode,
                       bool adDates, const Query &query = {}, int searchKey = 0);

} // namespace vantrel::pick
