#include "core/schema/databases.h"

#include "core/balances/keptbalances.h"
#include "core/session/passwords.h"
#include "core/schema/printviews.h"
#include "core/schema/tables.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

using tables::Table;

QSet<QString> lowerCased(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &name : names)
        set.insert(name.toLower());
    return set;
}

void runDdl(db::Connection &connection, const QStringList &statements)
{
    for (const QString &sql : statements)
        connection.executeDdl(sql);
}

// A table can be created once every table it refers to exists (or is outside the set,
// or is itself).
bool referencesReady(const Table &table, const QSet<QString> &present, const QSet<QString> &described)
{
    for (const auto &fk : table.foreignKeys) {
        const QString target = fk.referencedTable.toLower();
        if (target != table.name.toLower() && described.contains(target) && !present.contains(target))
            return false;
    }
    return true;
}

// The tables `present` lacks, in the order given except that a table waits for the
// tables it refers to (PostgreSQL refuses a reference to a table that does not exist
// yet, and a column left out for that reason would be missing until a later run).
QList<const Table *> creationOrder(const QList<Table> &tables, QSet<QString> present)
{
    QSet<QString> described;
    QList<const Table *> pending;
    for (const Table &table : tables) {
        described.insert(table.name.toLower());
        if (!present.contains(table.name.toLower()))
            pending.append(&table);
    }
    QList<const Table *> order;
    while (!pending.isEmpty()) {
        auto ready = std::find_if(pending.begin(), pending.end(), [&](const Table *table) {
            return referencesReady(*table, present, described);
        });
        if (ready == pending.end())
            throw db::Error(db::ErrorKind::Other,
                            u"The tables %1 refer to each other in a circle."_s.arg(pending.first()->name));
        order.append(*ready);
        present.insert((*ready)->name.toLower());
        pending.erase(ready);
    }
    return order;
}

// Creates the tables the database lacks; gives how many it created.
qsizetype createMissingTables(db::Connection &connection, const QList<Table> &tables)
{
    QSet<QString> present;
    for (const Table &table : tables) {
        if (connection.tableExists(table.name))
            present.insert(table.name.toLower());
    }
    const QList<const Table *> order = creationOrder(tables, present);
    for (const Table *table : order)
        runDdl(connection, db::schema::createTable(connection.engine(), *table));
    return order.size();
}

// Appends, after the columns a table has, the columns of its layout that it lacks, in
// the layout's order. They accept Null, as a column added to rows that exist must.
void addMissingColumns(db::Connection &connection, const QList<Table> &tables)
{
    for (const Table &table : tables) {
        const QSet<QString> existing = lowerCased(connection.columns(table.name));
        for (const auto &column : table.columns) {
            if (existing.contains(column.name.toLower()))
                continue;
            auto added = column;
            added.notNull = false;
            runDdl(connection, db::schema::addColumn(connection.engine(), table, added));
        }
    }
}

} // namespace

void addMissingIndexes(db::Connection &connection)
{
    for (const auto &index : tables::companyIndexes()) {
        if (!connection.indexExists(index.name))
            connection.executeDdl(db::schema::createIndex(connection.engine(), index));
    }
}

namespace {

// Makes the layout's index `name` again, for a change of its columns.
void remakeIndex(db::Connection &connection, QStringView name)
{
    for (const auto &index : tables::companyIndexes()) {
        if (index.name == name) {
            connection.executeDdl(db::schema::dropIndex(connection.engine(), index.name));
            connection.executeDdl(db::schema::createIndex(connection.engine(), index));
            return;
        }
    }
    throw std::logic_error("no such index in the layout");
}

} // namespace

namespace {

const QString BuiltInAdmin = u"Admin"_s;
const QString NoPassword = QStringLiteral(""); // an empty field, not Null

// Creates the system tables the database lacks and, where it has no Admin, the built-in
// administrator with the stored password `storedPassword()`.
template<typename StoredPassword>
void createSystemTablesWith(db::Connection &system, StoredPassword storedPassword)
{
    refuseNewerSystemLayout(system);
    db::Transaction transaction(system);
    createMissingTables(system, tables::systemTables());
    // A row a layout: this release's is added beside those of the releases before, and a
    // later release's row is never taken away by an earlier one.
    const QString recorded
        = u"SELECT count(*) FROM "_s + SystemVersionTable + u" WHERE Databaseversion = ?"_s;
    if (system.scalar(recorded, { SchemaVersion }).toInt() == 0)
        system.execute(u"INSERT INTO "_s + SystemVersionTable + u" (Databaseversion) VALUES (?)"_s,
                       { SchemaVersion });
    const int admins
        = system.scalar(u"SELECT count(*) FROM UserMaster WHERE UserName = ?"_s, { BuiltInAdmin }).toInt();
    if (admins == 0) {
        // The built-in administrator, with the password that the first log-in uses.
        system.execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
                       u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                       { BuiltInAdmin, u"System Administrator"_s, u"Administrator"_s, QDate(1990, 1, 1),
                         QDate(2010, 1, 1), storedPassword() });
    }
    transaction.commit();
}

} // namespace

void createSystemTables(db::Connection &system, const QString &adminPassword)
{
    createSystemTablesWith(system, [&] { return hashPassword(adminPassword); });
}

bool createSystemTablesAtStart(db::Connection &system, const QString &adminPassword)
{
    if (!adminPassword.isEmpty()) {
        createSystemTables(system, adminPassword);
        return false;
    }
    createSystemTablesWith(system, [] { return QString(); });
    return system
               .scalar(u"SELECT count(*) FROM UserMaster WHERE UserName = ? AND (Pws IS NULL OR Pws = ?)"_s,
                       { BuiltInAdmin, NoPassword })
               .toInt()
        > 0;
}

void storeEmptyAdminPasswordHash(db::Connection &system, const QString &hash)
{
    // Only where the field is still empty: a password the administrator gave meanwhile stays.
    system.execute(u"UPDATE UserMaster SET Pws = ? WHERE UserName = ? AND (Pws IS NULL OR Pws = ?)"_s,
                   { hash, BuiltInAdmin, NoPassword });
}

bool isCompanyDatabaseCurrent(db::Connection &company)
{
    if (!company.tableExists(u"CompanyMaster"_s)
        || !lowerCased(company.columns(u"CompanyMaster"_s)).contains(u"databaseversion"_s))
        return false;
    return company
               .scalar(u"SELECT count(*) FROM CompanyMaster WHERE Databaseversion = ?"_s, { SchemaVersion })
               .toInt()
        > 0;
}

namespace {

void recordStep(db::Connection &company, const UpgradeStep &step)
{
    company.execute(u"INSERT INTO UpgradeStep (StepNo, Description, AppliedOn) VALUES (?, ?, ?)"_s,
                    { step.number, step.description, QDateTime::currentDateTime() });
}

// Appends what the layout has and the database lacks, stamped; true when the database
// had none of the layout's tables before, and so has this release's layout whole.
bool addMissingLayout(db::Connection &company, const QList<UpgradeStep> &steps)
{
    const db::Engine engine = company.engine();
    const QList<tables::View> views = tables::documentPrintViews();
    const QList<Table> layout = tables::companyTables();

    db::Transaction transaction(company);
    // The views are made again from this release's text, after the tables they read.
    for (const auto &view : views)
        company.executeDdl(tables::dropView(engine, view));
    const bool made = createMissingTables(company, layout) == layout.size();
    addMissingColumns(company, layout);
    addMissingIndexes(company);
    for (const auto &view : views)
        company.executeDdl(tables::createView(engine, view));
    if (made) {
        for (const UpgradeStep &step : steps)
            recordStep(company, step);
    }
    company.execute(u"UPDATE CompanyMaster SET Databaseversion = ?"_s, { SchemaVersion });
    transaction.commit();
    return made;
}

// Records every one of `steps` as done, in one statement.
void recordSteps(db::Connection &company, const QList<UpgradeStep> &steps)
{
    if (steps.isEmpty())
        return;
    QStringList rows;
    QVariantList values;
    const QDateTime now = QDateTime::currentDateTime();
    for (const UpgradeStep &step : steps) {
        rows.append(u"(?, ?, ?)"_s);
        values << step.number << step.description << now;
    }
    company.execute(
        u"INSERT INTO UpgradeStep (StepNo, Description, AppliedOn) VALUES "_s + rows.join(u", "_s), values);
}

void runUpgradeSteps(db::Connection &company, QList<UpgradeStep> steps)
{
    // A database stamped before the steps were kept has no table for them yet.
    if (!company.tableExists(u"UpgradeStep"_s)) {
        db::Transaction transaction(company);
        createMissingTables(company, { *tables::find(tables::companyTables(), u"UpgradeStep") });
        transaction.commit();
    }
    QSet<qint64> done;
    for (const auto &row : company.select(u"SELECT StepNo FROM UpgradeStep"_s))
        done.insert(row.integer(0));
    std::stable_sort(steps.begin(), steps.end(),
                     [](const UpgradeStep &a, const UpgradeStep &b) { return a.number < b.number; });
    for (const UpgradeStep &step : steps) {
        if (done.contains(step.number))
            continue;
        db::Transaction transaction(company);
        step.apply(company);
        recordStep(company, step);
        transaction.commit();
    }
}

} // namespace

const QList<UpgradeStep> &companyUpgradeSteps()
{
    // A step per change that appending cannot make, numbered on from the last. Widening
    // a text column, for instance: on PostgreSQL the column's `..._len` check is replaced;
    // on SQLite the table is made again with the wider check and its rows copied over.
    static const QList<UpgradeStep> steps {
        { 1, QStringLiteral("Indexes of the documents' lines, terms and details"),
          [](db::Connection &company) { addMissingIndexes(company); } },
        { 2, QStringLiteral("Stock movements' product index carries the batch and quantities"),
          [](db::Connection &company) { remakeIndex(company, u"IX_StockTransaction_Product"); } },
        { 3, QStringLiteral("Indexes of the tax authority's queue by document number"),
          [](db::Connection &company) { addMissingIndexes(company); } },
        // Enabled holds '1' for a scheme whose "Disable" box is ticked. The default data
        // of earlier releases wrote '1' into every scheme, and no release before this one
        // let a user tick the box, so every '1' came from there.
        { 4, QStringLiteral("Numbering schemes of the default data are not disabled"),
          [](db::Connection &company) {
              company.execute(
                  QStringLiteral("UPDATE Documentnumbering SET Enabled = '0' WHERE Enabled = '1'"));
          } },
        { 5, QStringLiteral("Indexes of the postings by date and by cash or bank ledger"),
          [](db::Connection &company) { addMissingIndexes(company); } },
        { 6, QStringLiteral("Indexes of the documents by date and of the lines delivered against orders"),
          [](db::Connection &company) { addMissingIndexes(company); } },
        { 7, QStringLiteral("Indexes of the document numbers by length and ending, balances kept by day"),
          [](db::Connection &company) {
              addMissingIndexes(company);
              createMissingTables(company, { *tables::find(tables::companyTables(), u"LedgerBalance"),
                                             *tables::find(tables::companyTables(), u"StockBalance") });
              rebuildKeptBalances(company);
          } },
        { 8, QStringLiteral("Stock movements' product index carries the alternate quantities and godown"),
          [](db::Connection &company) { remakeIndex(company, u"IX_StockTransaction_Product"); } },
        { 9, QStringLiteral("Stock movements' index by product and godown"),
          [](db::Connection &company) { addMissingIndexes(company); } },
        { 10, QStringLiteral("Stock movements' index in the stock ledger's order"),
          [](db::Connection &company) { addMissingIndexes(company); } },
    };
    return steps;
}

void upgradeCompanyDatabase(db::Connection &company)
{
    upgradeCompanyDatabase(company, companyUpgradeSteps());
}

void upgradeCompanyDatabase(db::Connection &company, const QList<UpgradeStep> &steps)
{
    refuseNewerCompanyLayout(company);
    if (!isCompanyDatabaseCurrent(company) && addMissingLayout(company, steps))
        return;
    runUpgradeSteps(company, steps);
}

void createLayoutToFill(db::Connection &company)
{
    const db::Engine engine = company.engine();
    QStringList script;
    for (Table table : tables::companyTables()) {
        table.foreignKeys.clear();
        script += db::schema::createTable(engine, table);
    }
    for (const auto &view : tables::documentPrintViews())
        script.append(tables::createView(engine, view));
    db::Transaction transaction(company);
    company.executeScript(script);
    recordSteps(company, companyUpgradeSteps());
    transaction.commit();
}

void addLayoutReferences(db::Connection &company)
{
    // A round trip a table: each is bounded as one statement is, and a large table's
    // checks are each a read of all its rows.
    for (const Table &table : tables::companyTables())
        company.executeScript(db::schema::addForeignKeys(company.engine(), table));
}

bool hasCurrentCompanyLayout(db::Connection &company)
{
    if (!isCompanyDatabaseCurrent(company) || !company.tableExists(u"UpgradeStep"_s))
        return false;
    QSet<qint64> done;
    for (const auto &row : company.select(u"SELECT StepNo FROM UpgradeStep"_s))
        done.insert(row.integer(0));
    return std::ranges::all_of(companyUpgradeSteps(),
                               [&done](const UpgradeStep &step) { return done.contains(step.number); });
}

QHash<QString, QString> companyLayoutStatements(db::Engine engine)
{
    // Every statement the renderer gives begins with its kind and the object's quoted name.
    static const QRegularExpression named(u"^CREATE (?:UNIQUE )?(?:TABLE|TRIGGER|INDEX|VIEW) \"([^\"]+)\""_s);
    QHash<QString, QString> statements;
    const auto add = [&](const QString &statement) {
        const QRegularExpressionMatch match = named.match(statement);
        if (!match.hasMatch())
            throw std::logic_error("a layout statement that names no object");
        statements.insert(match.captured(1).toLower(), statement);
    };
    for (const Table &table : tables::companyTables())
        std::ranges::for_each(db::schema::createTable(engine, table), add);
    for (const auto &index : tables::companyIndexes())
        add(db::schema::createIndex(engine, index));
    for (const auto &view : tables::documentPrintViews())
        add(tables::createView(engine, view));
    return statements;
}

QString layoutScript(db::Engine engine)
{
    QString script;
    const auto add = [&](const QString &statement) { script += statement + u";\n\n"_s; };
    script += u"-- The system database\n\n"_s;
    const QList<Table> system = tables::systemTables();
    for (const Table *table : creationOrder(system, {}))
        std::ranges::for_each(db::schema::createTable(engine, *table), add);
    script += u"-- A company database\n\n"_s;
    const QList<Table> company = tables::companyTables();
    for (const Table *table : creationOrder(company, {}))
        std::ranges::for_each(db::schema::createTable(engine, *table), add);
    for (const auto &index : tables::companyIndexes())
        add(db::schema::createIndex(engine, index));
    for (const auto &view : tables::documentPrintViews())
        add(tables::createView(engine, view));
    return script;
}

} // namespace vantrel
