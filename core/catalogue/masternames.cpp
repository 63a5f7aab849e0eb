#include "core/catalogue/masternames.h"

namespace vantrel::masters {

const Columns *find(QStringView table)
{
    const MasterKind *kind = findMasterKind(table);
    return kind && kind->uses.testFlag(MasterUse::Lookup) ? kind : nullptr;
}

QLatin1String column(const Columns &master, QStringView column)
{
    for (QLatin1String listed : { master.code, master.description, master.shortName }) {
        if (!listed.isEmpty() && column.compare(listed, Qt::CaseInsensitive) == 0)
            return listed;
    }
    return {};
}

QString typedName(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

bool sameName(const QString &one, const QString &other)
{
    return typedName(one).compare(typedName(other), Qt::CaseInsensitive) == 0;
}

} // namespace vantrel::masters
