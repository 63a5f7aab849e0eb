#include "masters/master.h"

namespace vantrel::masters {

QString modeTag(Mode mode)
{
    switch (mode) {
    case Mode::New:
        return QStringLiteral("NEW");
    case Mode::Edit:
        return QStringLiteral("EDIT");
    case Mode::Delete:
        return QStringLiteral("DELETE");
    case Mode::Browse:
        break;
    }
    return QString();
}

Messages standardMessages(const QString &name, KeyKind key)
{
    const QString keyName
        = key == KeyKind::TypedCode ? QStringLiteral(" Code") : QStringLiteral(" Short Name");
    Messages m;
    m.descriptionBlank = name + QStringLiteral(" Description Cannot Left Blank.");
    m.notExists = name + QStringLiteral(" Does Not Exists.");
    m.descriptionDuplicate = name + QStringLiteral(" Description Cannot be Duplicate.");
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
    return name + QStringLiteral(" [") + modeTag(mode) + QLatin1Char(']');
}

QString Master::browseQuery() const
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, descriptionColumn);
}

} // namespace vantrel::masters
