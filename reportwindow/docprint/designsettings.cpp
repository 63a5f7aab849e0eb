/*
 * Reads and replaces three settings kept per document kind: its enabled designs, its note and a
 * flag row. Designs and notes share one write path: the caller reads a stamp, then passes it back
 * with the new value, and `replaceSetting` checks it, swaps the rows and hands out a fresh stamp.
 * The flag goes without a stamp, so there the last writer wins.
 */
#include "reportwindow/docprint/designsettings.h"

#include "core/entry/recordstamps.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

// The designs of a kind, or its note, as one record: `table` names it.
stamps::StoredRecord storedSetting(const QString &table, const QString &source)
{
    // Reading a stamp and checking it must build the same record, so both go through here; a
    // different table or source would compare unrelated stamps.
    return { table, {}, source };
}

// Replaces the rows of the kind's setting kept in `table` by `write`, in one unit of work,
// while the setting is still the one whose `stamp` the desk read.
SaveOutcome replaceSetting(db::Connection &company, const QString &table, const QString &source,
                           const QString &what, QString &stamp, const std::function<void()> &write)
{
    const stamps::StoredRecord record = storedSetting(table, source);
    // Opened before the stamp is checked, so that the check, the rows and the new stamp belong to
    // one unit of work. A refusal returns without reaching `commit`.
    db::Transaction work(company, db::Transaction::Write);
    if (const auto stale = stamps::staleRefusal(company, record, stamp, RecordMode::Edit, what))
        return SaveOutcome::refused(*stale);
    write();
    // Restamped before the commit, so the rows and their stamp become visible together.
    const QString saved = stamps::restamp(company, record, RecordMode::Edit);
    work.commit();
    // Set only once the commit went through: if a statement or the commit throws, the caller still
    // holds the stamp it came with.
    stamp = saved;
    return SaveOutcome::savedAs(source);
}

} // namespace

QStringList enabledDesigns(db::Connection &company, const QString &source)
{
    QStringList designs;
    const db::Rows rows
        = company.select(u"SELECT DesignDesc FROM DocDesign WHERE Source = ? ORDER BY DesignDesc"_s, { source });
    // Rows come back sorted by name, whatever order `writeDesigns` inserted them in; a kind
    // without rows gives an empty list.
    for (const auto &row : rows)
        designs.append(row.text(0));
    return designs;
}

QString designsStamp(db::Connection &company, const QString &source)
{
    return stamps::readStamp(company, storedSetting(u"DocDesign"_s, source));
}

SaveOutcome writeDesigns(db::Connection &company, const QString &source, const QStringList &designs,
                         QString &stamp)
{
    return replaceSetting(company, u"DocDesign"_s, source, u"The designs of "_s + source, stamp, [&] {
        // Deleting first makes the list the whole setting: an empty `designs` leaves the kind with
        // none. Duplicates are not filtered, each entry gets its own insert.
        company.execute(u"DELETE FROM DocDesign WHERE Source = ?"_s, { source });
        for (const QString &design : designs)
            company.execute(u"INSERT INTO DocDesign (DesignDesc, Source) VALUES (?, ?)"_s,
                            { design, source });
    });
}

bool printsAfterSave(db::Connection &company, const QString &source)
{
    return company.scalar(u"SELECT COUNT(*) FROM DocDesignOnline WHERE Source = ?"_s, { source }).toInt() > 0;
}

void writePrintsAfterSave(db::Connection &company, const QString &source, bool on)
{
    db::Transaction work(company);
    // The delete runs for both values, so switching on twice still leaves one row, and off is
    // simply the absence of a row.
    company.execute(u"DELETE FROM DocDesignOnline WHERE Source = ?"_s, { source });
    if (on)
        company.execute(u"INSERT INTO DocDesignOnline (Source) VALUES (?)"_s, { source });
    work.commit();
}

std::optional<QString> designNote(db::Connection &company, const QString &source)
{
    const db::Rows rows = company.select(u"SELECT Remarks FROM DocDesignNote WHERE Source = ?"_s, { source });
    // No row and an empty note differ: the first gives nullopt, the second a text of length zero.
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(0);
}

QString designNoteStamp(db::Connection &company, const QString &source)
{
    return stamps::readStamp(company, storedSetting(u"DocDesignNote"_s, source));
}

SaveOutcome writeDesignNote(db::Connection &company, const QString &source, const QString &note,
                            QString &stamp)
{
    return replaceSetting(company, u"DocDesignNote"_s, source, u"The note of "_s + source, stamp, [&] {
        // Trimming serves only the test below. A note of three spaces ends with no row, while "
        // call first " is stored with its spaces.
        company.execute(u"DELETE FROM DocDesignNote WHERE Source = ?"_s, { source });
        if (!note.trimmed().isEmpty())
            company.execute(u"INSERT INTO DocDesignNote (Remarks, Source) VALUES (?, ?)"_s, { note, source });
    });
}

} // namespace vantrel::docprint
