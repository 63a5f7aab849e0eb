/*
 * Keeps merged ledgers, in which one general ledger from each of several companies is joined under
 * a shared description. A merged ledger has no row of its own: it exists as the LedgerMapping rows
 * carrying its description, so reading gathers those rows and saving replaces them as a set. Each
 * row stores a ledger code that has meaning only in its own company's database, so reading turns
 * codes into descriptions there and saving turns descriptions back into codes. Other companies'
 * tables are reached through the open company's connection, after their initials have been
 * checked. A stamp taken at reading must come back with the save, which uses it to detect changes
 * made meanwhile.
 */
#include "admin/ledgermapping.h"

#include "core/catalogue/masternames.h"
#include "core/company/companies.h"
#include "core/entry/recordstamps.h"
#include "platform/db/connection.h"
#include "platform/db/server.h"

using namespace Qt::StringLiterals;

namespace vantrel::admin {

namespace {

// The company's GeneralLedger as the open company's connection reaches it; empty when the
// initials name no existing database.
QString ledgerTable(db::Connection &company, db::Server &server, const QString &initials)
{
    // The callers join the returned name into their SQL text, where no bound parameter can stand
    // for a table, so the initials are checked before any name is built from them.
    if (!companyDatabaseExists(server, initials))
        return {};
    return company.qualified(companyDatabaseName(initials.trimmed()), u"GeneralLedger"_s);
}

// A merged ledger's rows are one record, named by their description.
stamps::StoredRecord storedMergedLedger(const QString &description)
{
    // The key goes through the same typedName as the queries' parameters, so the stamp and the
    // rows are found by the same text.
    return { u"LedgerMapping"_s, u"GlDesc"_s, masters::typedName(description) };
}

} // namespace

QString mergedLedgerBrowseQuery()
{
    // DISTINCT folds the company lines together: a merged ledger of three companies has three rows
    // but is listed once.
    return u"SELECT DISTINCT GlDesc, GLStName FROM LedgerMapping ORDER BY GlDesc, GLStName"_s;
}

bool mergedLedgerExists(db::Connection &company, const QString &description)
{
    return company
               .scalar(u"SELECT COUNT(*) FROM LedgerMapping WHERE GlDesc = ?"_s,
                       { masters::typedName(description) })
               .toInt()
        > 0;
}

bool shortNameTaken(db::Connection &company, const QString &shortName, const QString &description)
{
    // The ledger's own rows are left out, so an edit that keeps its short name does not collide
    // with itself.
    return company
               .scalar(u"SELECT COUNT(*) FROM LedgerMapping WHERE GLStName = ? AND GlDesc <> ?"_s,
                       { masters::typedName(shortName), masters::typedName(description) })
               .toInt()
        > 0;
}

QString companyNameOf(db::Connection &system, const QString &initials)
{
    const QVariant name
        = system.scalar(u"SELECT CompDesc FROM CompanyMaster WHERE Initial = ?"_s, { initials.trimmed() });
    return name.isValid() ? name.toString() : QString();
}

bool companyDatabaseExists(db::Server &server, const QString &initials)
{
    const QString trimmed = initials.trimmed();
    // The order matters: the server is asked only about a name built from valid initials.
    return isValidCompanyInitials(trimmed) && server.exists(companyDatabaseName(trimmed));
}

MergedLedger readMergedLedger(db::Connection &company, db::Server &server, const QString &description)
{
    MergedLedger ledger;
    // If another desk saves between this read and the next, the older stamp travels with the newer
    // rows, and a later save is refused instead of overwriting that change.
    const QString stamp = stamps::readStamp(company, storedMergedLedger(description));
    const db::Rows rows = company.select(
        u"SELECT GlDesc, GLStName, Initial, CompanyName, GLCode FROM LedgerMapping WHERE GlDesc = ?"_s,
        { masters::typedName(description) });
    // An unknown description gives an empty record without the stamp.
    if (rows.isEmpty())
        return ledger;
    ledger.description = rows.first().text(0);
    ledger.shortName = rows.first().text(1);
    ledger.stamp = stamp;
    for (const db::Rows::Row &row : rows) {
        // Initials and company name come from the mapping row itself, so a line whose database is
        // gone still shows which company it belonged to.
        MappingLine line { row.text(2), row.text(3), {} };
        const QString table = ledgerTable(company, server, line.initial);
        if (!table.isEmpty()) {
            const QVariant desc
                = company.scalar(u"SELECT GlDesc FROM "_s + table + u" WHERE GLCode = ?"_s, { row.text(4) });
            line.ledger = desc.isValid() ? desc.toString() : QString();
        }
        ledger.lines.append(line);
    }
    return ledger;
}

pick::Query otherCompanyLedgers(db::Connection &company, db::Server &server, const QString &initials)
{
    const QString table = ledgerTable(company, server, initials);
    if (table.isEmpty())
        return {};
    return { u"SELECT GlDesc, GlShortName, Catagory FROM "_s + table + u" ORDER BY GlDesc"_s, {} };
}

SaveOutcome saveMergedLedger(db::Connection &company, db::Server &server, RecordMode mode,
                             const MergedLedger &ledger)
{
    // The lines that are kept, with their ledger codes, found before the unit of work: a
    // database is attached only outside one.
    struct Row
    {
        QString initial;
        QString companyName;
        QVariant code;
    };
    QList<Row> rows;
    // A DELETE looks up nothing and leaves the rows empty, which later also keeps the insert loop
    // from running.
    if (mode == RecordMode::New || mode == RecordMode::Edit) {
        for (const MappingLine &line : ledger.lines) {
            if (line.initial.trimmed().isEmpty())
                continue;
            const QString table = ledgerTable(company, server, line.initial);
            if (table.isEmpty())
                continue;
            // Several ledgers may share a description; the lowest code is taken, so with codes 12
            // and 40 the line stores 12.
            const QVariant code = company.scalar(u"SELECT GLCode FROM "_s + table
                                                     + u" WHERE GlDesc = ? ORDER BY GLCode LIMIT 1"_s,
                                                 { masters::typedName(line.ledger) });
            // A line without a code is dropped and the save goes on with the others.
            if (!code.isValid() || code.isNull())
                continue;
            rows.append({ line.initial.trimmed(), line.companyName, code });
        }
    }

    const QString description = masters::typedName(ledger.description);
    // The stale check runs inside the unit that writes, so the check and the replacement belong
    // together.
    db::Transaction unit(company, db::Transaction::Write);
    const stamps::StoredRecord record = storedMergedLedger(description);
    if (const auto stale
        = stamps::staleRefusal(company, record, ledger.stamp, mode, u"Ledger Mapping "_s + description))
        return SaveOutcome::refused(*stale);
    // Replacing all the rows spares matching old lines to new ones when companies were added or
    // removed.
    if (mode != RecordMode::New)
        company.execute(u"DELETE FROM LedgerMapping WHERE GlDesc = ?"_s, { description });
    for (const Row &row : std::as_const(rows))
        company.execute(
            u"INSERT INTO LedgerMapping (GlDesc, GLStName, Initial, CompanyName, GLCode) VALUES (?, ?, ?, ?, ?)"_s,
            { description, masters::typedName(ledger.shortName), row.initial, row.companyName, row.code });
    // A save that kept no line leaves no merged ledger, and no stamp.
    stamps::restamp(company, record, rows.isEmpty() ? RecordMode::Delete : mode);
    unit.commit();
    return SaveOutcome::savedAs(description);
}

} // namespace vantrel::admin
