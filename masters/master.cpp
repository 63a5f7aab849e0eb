/*
 * Derives message texts, captions and read statements from a master's description, without
 * touching the database.
 */
#include "masters/master.h"

namespace vantrel::masters {

Messages standardMessages(const QString &name, KeyKind key)
{
    const QString keyName
        = key == KeyKind::TypedCode ? QStringLiteral(" Code") : QStringLiteral(" Short Name");
    Messages m;
    m.descriptionBlank = name + QStringLiteral(" Description Cannot Left Blank.");
    m.notExists = name + QStringLiteral(" Does Not Exists.");
    m.descriptionDuplicate = name + QStringLiteral(" Description Cannot be Duplicate.");
    // A text key has no short name, so its two key messages stay empty.
    if (key != KeyKind::Text) {
        m.keyBlank = name + keyName + QStringLiteral(" Cannot Left Blank.");
        m.keyDuplicate = name + keyName + QStringLiteral(" Cannot be Duplicate.");
    }
    m.inUse = name + QStringLiteral(" Already In Used.");
    return m;
}

QString Master::caption(Mode mode) const
{
    if (mode == Mode::Browse)
        return name + QStringLiteral(" Master");
    return recordModeCaption(name, mode);
}

// The first marked field wins; the pointer goes into `fields`, so it holds only while that list is
// unchanged.
const Field *Master::scope() const
{
    for (const Field &field : fields) {
        if (field.scopesKey)
            return &field;
    }
    return nullptr;
}

QString Master::selectClause() const
{
    return select.isEmpty() ? QStringLiteral("SELECT * FROM %1").arg(table) : select;
}

QString Master::browseQuery() const
{
    // The order is appended as text, so a master's own `select` must not end in an ORDER BY
    // itself.
    return selectClause() + QStringLiteral(" ORDER BY %1").arg(orderBy.isEmpty() ? descriptionColumn : orderBy);
}

} // namespace vantrel::masters
