#include "sales/ird/irdlist.h"

#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::sales {

namespace {

// The range of document dates as bound values: every moment of the days `from` to `to`.
QVariantList range(const QDate &from, const QDate &to)
{
    return { from, to.addDays(1) };
}

const QString InRange = u" FROM IRD WHERE VoucherDate >= ? AND VoucherDate < ?"_s;

} // namespace

QList<IrdListEntry> irdList(db::Connection &company, const QDate &from, const QDate &to, IrdSentFilter sent,
                            IrdKindFilter kind)
{
    QString sql
        = u"SELECT "_s + irdRecordColumns() + u", isrealtime, datetimeClient, PostResponse"_s + InRange;
    if (sent == IrdSentFilter::Sent)
        sql += u" AND datetimeClient IS NOT NULL"_s;
    else if (sent == IrdSentFilter::NeverSent)
        sql += u" AND datetimeClient IS NULL"_s;
    if (kind == IrdKindFilter::Bills)
        sql += u" AND TRIM(COALESCE(invoice_number, '')) <> ''"_s;
    else if (kind == IrdKindFilter::Returns)
        sql += u" AND TRIM(COALESCE(credit_note_number, '')) <> ''"_s;
    sql += u" ORDER BY VoucherDate, Id"_s;

    QList<IrdListEntry> entries;
    for (const db::Rows::Row row : company.select(sql, range(from, to))) {
        entries.append({ irdRecordFromRow(row), row.value(u"isrealtime"), row.date(u"datetimeClient"),
                         row.value(u"PostResponse") });
    }
    return entries;
}

int resendPending(db::Connection &company, const QDate &from, const QDate &to, const IrdService &service,
                  const IrdPoster &post)
{
    // Bills before the returns made against them: a return whose bill the service does not
    // hold yet is refused.
    const db::Rows rows
        = company.select(u"SELECT Id, PostResponse"_s + InRange
                             + u" ORDER BY COALESCE(invoice_date, credit_note_date, ''), Id"_s,
                         range(from, to));
    int handed = 0;
    for (const db::Rows::Row row : rows) {
        if (irdAccepted(row.value(u"PostResponse")))
            continue;
        // The reply listed here may be old by now: the sending reads it again, under its
        // hold of the record, and passes over one being sent (a save's post, another desk's
        // resend) or accepted meanwhile.
        if (SendIrdDocument(company, int(row.integer(u"Id")), false, service, post))
            ++handed;
    }
    return handed;
}

} // namespace vantrel::sales
