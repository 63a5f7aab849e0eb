#include "reportwindow/docprint/designsettings.h"

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

QStringList enabledDesigns(db::Connection &company, const QString &source)
{
    QStringList designs;
    const db::Rows rows
        = company.select(u"SELECT DesignDesc FROM DocDesign WHERE Source = ? ORDER BY DesignDesc"_s, { source });
    for (const auto &row : rows)
        designs.append(row.text(0));
    return designs;
}

void writeDesigns(db::Connection &company, const QString &source, const QStringList &designs)
{
    db::Transaction work(company);
    company.execute(u"DELETE FROM DocDesign WHERE Source = ?"_s, { source });
    for (const QString &design : designs)
        company.execute(u"INSERT INTO DocDesign (DesignDesc, Source) VALUES (?, ?)"_s, { design, source });
    work.commit();
}

bool printsAfterSave(db::Connection &company, const QString &source)
{
    return company.scalar(u"SELECT COUNT(*) FROM DocDesignOnline WHERE Source = ?"_s, { source }).toInt() > 0;
}

void writePrintsAfterSave(db::Connection &company, const QString &source, bool on)
{
    db::Transaction work(company);
    company.execute(u"DELETE FROM DocDesignOnline WHERE Source = ?"_s, { source });
    if (on)
        company.execute(u"INSERT INTO DocDesignOnline (Source) VALUES (?)"_s, { source });
    work.commit();
}

std::optional<QString> designNote(db::Connection &company, const QString &source)
{
    const db::Rows rows = company.select(u"SELECT Remarks FROM DocDesignNote WHERE Source = ?"_s, { source });
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(0);
}

void writeDesignNote(db::Connection &company, const QString &source, const QString &note)
{
    db::Transaction work(company);
    company.execute(u"DELETE FROM DocDesignNote WHERE Source = ?"_s, { source });
    if (!note.trimmed().isEmpty())
        company.execute(u"INSERT INTO DocDesignNote (Remarks, Source) VALUES (?, ?)"_s, { note, source });
    work.commit();
}

} // namespace vantrel::docprint
