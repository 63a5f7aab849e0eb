/*
 * Scans the catalogue's rows in order and hands out the first match as a pointer or reference to
 * the row itself, not a copy.
 */
#include "core/catalogue/kinds.h"

#include <stdexcept>

namespace vantrel {

const MasterKind *findMasterKind(QAnyStringView table)
{
    for (const MasterKind &kind : masterKinds()) {
        if (QAnyStringView::compare(table, kind.table, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

const MasterKind &masterKind(QAnyStringView table)
{
    const MasterKind *kind = findMasterKind(table);
    if (!kind)
        throw std::logic_error("no master kind of table " + table.toString().toStdString());
    return *kind;
}

const DocumentKind *findDocumentKind(QStringView source)
{
    // Some vouchers have an empty source, so an empty text would otherwise match the first of
    // them.
    if (source.isEmpty())
        return nullptr;
    for (const DocumentKind &kind : documentKinds()) {
        if (source == kind.source)
            return &kind;
    }
    return nullptr;
}

const DocumentKind *findPostingKind(QStringView source)
{
    if (source.isEmpty())
        return nullptr;
    for (const DocumentKind &kind : documentKinds()) {
        // Kinds without ledger postings are passed over even when their Source matches.
        if (kind.ledgerPosting && source.compare(kind.postingSource(), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

} // namespace vantrel
