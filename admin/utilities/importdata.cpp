#include "admin/utilities/importdata.h"

#include "core/company/companies.h"
#include "core/catalogue/kinds.h"
#include "core/entry/progress.h"
#include "core/schema/layoutversion.h"
#include "core/session/startup.h"
#include "platform/db/files.h"
#include "platform/db/paths.h"
#include "platform/db/schema.h"

#include <QtCore/QDir>

using namespace Qt::StringLiterals;

namespace vantrel::utilities {

namespace {

[[noreturn]] void failImport(const QString &text)
{
    throw db::Error(db::ErrorKind::Other, text);
}

// The import log: one entry a line, written as the import goes through the one descriptor it was
// opened with, made anew (or the user's own emptied) and readable by its owner alone: it names the
// books' records. What another user put at its name (a link, a pipe, a file) is refused in words
// and left as it was.
class ImportLog
{
public:
    explicit ImportLog(const QString &file)
        : m_name(file)
    {
        if (const QString refused = m_file.open(file); !refused.isEmpty())
            failImport(refused);
    }

    void line(const QString &text)
    {
        if (!m_file.write(text.toUtf8() + '\n'))
            failImport(u"The import log %1 cannot be written: %2."_s.arg(m_name, qt_error_string(errno)));
    }
    void imported(const QString &caption, const QString &name) { line(caption + u" "_s + name + u" Import Successfully"_s); }
    void refused(const QString &caption, const QString &name, const QString &error)
    {
        line(caption + u" "_s + name + u" Cannot Import"_s);
        // One entry a line: the server's text may run over several.
        line(u"Err : "_s + error.simplified());
    }

private:
    QString m_name;
    files::PrivateFile m_file;
};

// How the rows of one table go into the open company: every column the open company's table
// has, each from the source's column of the same name.
class RowCopier
{
public:
    RowCopier(db::Connection &target, const QString &table)
        : m_target(target)
    {
        m_columns = target.columns(table);
        for (const QString &column : std::as_const(m_columns)) {
            // The names come from the database's own catalogue; they still must be names.
            if (!db::schema::isValidIdentifier(column))
                failImport(u"The table %1 has a column whose name cannot be used: %2"_s.arg(table, column));
        }
        m_insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            table, m_columns.join(u", "_s), QStringList(m_columns.size(), u"?"_s).join(u", "_s));
    }

    bool usable() const { return !m_columns.isEmpty(); }

    // Writes `row` of `rows`; throws db::Error, as the refusal of the row, when a column of
    // the open company's table is not in the source's.
    void copy(const db::Rows &rows, const db::Rows::Row &row)
    {
        QVariantList values;
        values.reserve(m_columns.size());
        for (const QString &column : std::as_const(m_columns)) {
            const qsizetype at = rows.column(column);
            if (at < 0)
                failImport(u"The source has no column %1."_s.arg(column));
            values.append(row.value(at));
        }
        m_target.execute(m_insert, values);
    }

private:
    db::Connection &m_target;
    QStringList m_columns;
    QString m_insert;
};

// What a source database holds of a kind: its rows, or nothing when the table cannot be read
// (the kind is then passed over without a log line).
std::optional<db::Rows> readSource(db::Connection &source, const QString &sql, const QVariantList &params = {})
{
    try {
        return source.select(sql, params);
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

struct Reporter
{
    const std::function<void(const QString &)> &progress;
    void operator()(const QString &text) const
    {
        if (progress)
            progress(text);
    }
};

void importMasters(db::Connection &source, db::Connection &target, const ImportMasterKind &kind, ImportLog &log,
                   const Reporter &report)
{
    // Table and column names come from the fixed list of kinds.
    const std::optional<db::Rows> rows
        = readSource(source, u"SELECT * FROM %1 ORDER BY %2"_s.arg(kind.table, kind.nameColumn));
    if (!rows)
        return;
    RowCopier copier(target, kind.table);
    if (!copier.usable())
        return;
    log.line(u"Module : "_s + kind.caption);
    const qsizetype nameAt = rows->column(kind.nameColumn);
    for (const db::Rows::Row row : *rows) {
        const QString name = nameAt >= 0 ? row.text(nameAt) : QString();
        report(u"Importing "_s + kind.caption + u" "_s + name);
        // No unit of work: each record saved stays, a refused one is logged.
        try {
            copier.copy(*rows, row);
            log.imported(kind.caption, name);
        } catch (const db::Error &e) {
            log.refused(kind.caption, name, e.serverText());
        }
        report(QString());
    }
}

void importDocuments(db::Connection &source, db::Connection &target, const ImportDocumentKind &kind,
                     const ImportRequest &request, ImportLog &log, const Reporter &report)
{
    std::optional<db::Rows> headers;
    if (kind.dated) {
        // The whole of the last day: dates may carry a time.
        headers = readSource(source, u"SELECT * FROM %1 WHERE VDate >= ? AND VDate < ? ORDER BY VNo"_s.arg(kind.header),
                             { *request.from, request.to->addDays(1) });
    } else {
        headers = readSource(source, u"SELECT * FROM %1 ORDER BY VNo"_s.arg(kind.header));
    }
    if (!headers)
        return;
    // Lines and terms are read document by document, on the source's document indexes.
    const QString linesOf = u"SELECT * FROM %1 WHERE VNo = ? ORDER BY SNo"_s.arg(kind.lines);
    const QString termsOf = u"SELECT * FROM %1 WHERE VNo = ?"_s.arg(kind.terms);
    if (!readSource(source, linesOf, { QString() }) || (!kind.terms.isEmpty() && !readSource(source, termsOf, { QString() })))
        return;
    RowCopier header(target, kind.header);
    RowCopier lines(target, kind.lines);
    std::optional<RowCopier> terms;
    if (!kind.terms.isEmpty())
        terms.emplace(target, kind.terms);
    if (!header.usable() || !lines.usable() || (terms && !terms->usable()))
        return;
    log.line(u"Module : "_s + kind.caption);
    const qsizetype numberAt = headers->column(u"VNo");
    for (const db::Rows::Row document : *headers) {
        const QString number = numberAt >= 0 ? document.text(numberAt) : QString();
        report(u"Importing "_s + kind.caption + u" "_s + number);
        // The document with its lines and terms, or nothing of it.
        try {
            db::Transaction transaction(target);
            header.copy(*headers, document);
            const db::Rows documentLines = source.select(linesOf, { number });
            for (const db::Rows::Row line : documentLines)
                lines.copy(documentLines, line);
            if (terms) {
                const db::Rows documentTerms = source.select(termsOf, { number });
                for (const db::Rows::Row term : documentTerms)
                    terms->copy(documentTerms, term);
            }
            transaction.commit();
            log.imported(kind.caption, number);
        } catch (const db::Error &e) {
            log.refused(kind.caption, number, e.serverText());
        }
        report(QString());
    }
}

// The source company's database; nothing, with the words the log gives the refusal, when it
// cannot be opened or is of a later release's layout.
std::unique_ptr<db::Connection> openSource(db::Server &server, const SourceCompany &company, ImportLog &log,
                                           QString &refusal)
{
    try {
        // Only read: the source's files stay as they are, its rights included.
        auto source = server.openToRead(companyDatabaseName(company.initial));
        refuseNewerCompanyLayout(*source);
        return source;
    } catch (const db::Error &e) {
        // SQLite's words for damaged books ("database disk image is malformed") name nothing.
        refusal = e.kind() == db::ErrorKind::Damaged
            ? u"The database %1 cannot be read: it is damaged."_s.arg(companyDatabaseName(company.initial))
            : e.serverText();
        log.line(u"Err : "_s + refusal.simplified());
        return nullptr;
    }
}

} // namespace

const QList<ImportMasterKind> &importMasterKinds()
{
    // Every master kept by an entry form, in the order of the list, which copies the records
    // that others name before them (groups before their ledgers and products, the units
    // before the products): the list's item, the log's caption and the column that names a
    // record are the kind's row of the catalogue. The currencies' daily rates, kept by no
    // master of their own, follow the currencies.
    static const QList<ImportMasterKind> kinds = [] {
        static constexpr const char *order[] = {
            "AccountGroup", "AccountSubGroup",     "Area",  "Agent",    "GeneralLedger",   "SubLedger",
            "ProductGroup", "ProductSubGroup",     "Unit",  "Product",  "SalesBillingTerm", "PurchaseBillingTerm",
            "Class",        "Currency",            "NarrationMaster", "Godown", "CostCenter",
        };
        QList<ImportMasterKind> imported;
        for (const char *table : order) {
            const MasterKind &kind = masterKind(QLatin1String(table));
            imported.append({ kind.nameIn(KindPlace::ImportList), kind.table, kind.nameIn(KindPlace::ImportLog),
                              kind.description });
            if (kind.table == QLatin1String("Currency"))
                imported.append({ u"Daily Forex Rate"_s, u"CurrencyRate"_s, u"Daily Currency Rate"_s, u"CurrCode"_s });
        }
        return imported;
    }();
    return kinds;
}

const QList<ImportDocumentKind> &importDocumentKinds()
{
    // The numbered kinds in the order of the module lists: their tables, the list's item
    // and the log's caption are the kind's row of the catalogue. A recipe has no date.
    static const QList<ImportDocumentKind> kinds = [] {
        QList<ImportDocumentKind> imported;
        for (const DocumentKind *kind : moduleKinds()) {
            ImportDocumentKind entry { kind->nameIn(KindPlace::ImportList), kind->table, kind->lines, QString(),
                                       kind->nameIn(KindPlace::ImportLog), !kind->recipe };
            if (kind->isTrading())
                entry.terms = kind->terms();
            imported.append(entry);
        }
        return imported;
    }();
    return kinds;
}

QString importLogFile()
{
    // The program folder is not the user's to write; the log goes with the data.
    return QDir(paths::dataFolder()).filePath(u"Importinfo.Txt"_s);
}

db::Location importServerLocation(const QString &server, const QString &user, const QString &password,
                                  bool serverLogIn)
{
    db::Location location = db::Server::locate(
        { server, serverLogIn ? user : QString(), serverLogIn ? password : QString() }, paths::dataFolder());
    return location;
}

QList<SourceCompany> sourceCompanies(db::Server &source, const QString &openInitials)
{
    if (!source.exists(SystemDatabase))
        failImport(u"The server holds no system database %1."_s.arg(SystemDatabase));
    const auto system = source.openToRead(SystemDatabase);
    // The open company itself is left out by its initials exactly.
    QList<SourceCompany> companies;
    for (const auto &row : system->select(
             u"SELECT Initial, CompDesc FROM CompanyMaster WHERE Initial <> ? ORDER BY Initial"_s, { openInitials }))
        companies.append({ row.text(0), row.text(1), false });
    return companies;
}

QList<SourceOutcome> importData(db::Connection &company, const ImportRequest &request,
                                const std::function<void(const QString &)> &progress)
{
    const bool period = request.from && request.to;
    QList<SourceOutcome> outcomes;
    for (const SourceCompany &source : request.companies) {
        if (source.ticked)
            outcomes.append({ source, false, QString() });
    }
    runLongWork(u"Import Data"_s, [&] {
        const Reporter report { progress };
        ImportLog log(request.logFile);
        const std::unique_ptr<db::Connection> target = company.openTwin();
        const std::unique_ptr<db::Server> server = db::Server::connect(request.source);
        // Every company is listed in each pass; only a ticked one is read.
        const auto pass = [&](const std::function<void(db::Connection &source)> &copy) {
            qsizetype ticked = 0;
            for (const SourceCompany &source : request.companies) {
                log.line(u"Source Company : "_s + source.name);
                if (!source.ticked)
                    continue;
                SourceOutcome &outcome = outcomes[ticked++];
                QString refusal;
                if (const auto opened = openSource(*server, source, log, refusal)) {
                    outcome.read = true;
                    copy(*opened);
                } else if (outcome.refusal.isEmpty()) {
                    outcome.refusal = refusal;
                }
            }
        };
        pass([&](db::Connection &source) {
            for (const int kind : request.masters)
                importMasters(source, *target, importMasterKinds().at(kind), log, report);
        });
        pass([&](db::Connection &source) {
            for (const int index : request.documents) {
                const ImportDocumentKind &kind = importDocumentKinds().at(index);
                // Without a period no dated document is asked for.
                if (kind.dated && !period)
                    continue;
                importDocuments(source, *target, kind, request, log, report);
            }
        });
    });
    return outcomes;
}

} // namespace vantrel::utilities
