/*
 * Builds the SQL fragments and kind lookups the posting statements share; a fragment holds a ?
 * only when a number is given.
 */
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting::detail {

QString numberCondition(const QString &vno, QStringView keyword, QStringView alias)
{
    if (vno.isEmpty())
        return {};
    return u" "_s + keyword + u" "_s + alias + u".VNo = ?"_s;
}

namespace {

const DocumentKind *postingKind(QStringView source, bool (*posts)(const DocumentKind &))
{
    // Two kinds can share a Source, as with "OB", so the predicate must hold too; the first match
    // wins.
    for (const DocumentKind &kind : documentKinds()) {
        if (posts(kind) && kind.postingSource() == source)
            return &kind;
    }
    return nullptr;
}

} // namespace

const DocumentKind *ledgerKind(QStringView source)
{
    return postingKind(source, [](const DocumentKind &kind) { return kind.ledgerPosting; });
}

const DocumentKind *stockKind(QStringView source)
{
    return postingKind(source, [](const DocumentKind &kind) { return kind.stock != StockMovement::None; });
}

QString masterAndLines(const DocumentKind &kind, const QString &vno)
{
    // A document without lines still yields one row, with its Det columns NULL.
    return u" FROM "_s + kind.table + u" Mast LEFT JOIN "_s + kind.lines + u" Det ON Det.VNo = Mast.VNo"_s
        + numberCondition(vno, u"WHERE", u"Mast");
}

int runForNumber(db::Connection &company, const QString &sql, const QString &vno)
{
    // Counts every ?, even one inside a literal: revaluing one invoice's challan rows has two, so
    // the number is bound twice.
    const qsizetype count = sql.count(u'?');
    return company.execute(sql, QVariantList(count, vno));
}

} // namespace vantrel::posting::detail
