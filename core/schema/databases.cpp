#include "core/schema/databases.h"

#include "core/passwords.h"
#include "core/schema/printviews.h"
#include "core/schema/tables.h"

#include <QtCore/QSet>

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

// Creates the tables the database lacks, in the order given except that a table waits
// for the tables it refers to (PostgreSQL refuses a reference to a table that does not
// exist yet, and a column left out for that reason would be missing until a later run).
void createMissingTables(db::Connection &connection, const QList<Table> &tables)
{
    QSet<QString> described;
    QSet<QString> present;
    QList<const Table *> pending;
    for (const Table &table : tables) {
        described.insert(table.name.toLower());
        if (connection.tableExists(table.name))
            present.insert(table.name.toLower());
        else
            pending.append(&table);
    }
    while (!pending.isEmpty()) {
        auto ready = std::find_if(pending.begin(), pending.end(), [&](const Table *table) {
            return referencesReady(*table, present, described);
        });
        if (ready == pending.end())
            throw db::Error(db::ErrorKind::Other,
                            u"The tables %1 refer to each other in a circle."_s.arg(pending.first()->name));
        runDdl(connection, db::schema::createTable(connection.engine(), **ready));
        present.insert((*ready)->name.toLower());
        pending.erase(ready);
    }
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

void addMissingIndexes(db::Connection &connection)
{
    for (const auto &index : tables::companyIndexes()) {
        if (!connection.indexExists(index.name))
            connection.executeDdl(db::schema::createIndex(connection.engine(), index));
    }
}

} // namespace

void createSystemTables(db::Connection &system, const QString &adminPassword)
{
    db::Transaction transaction(system);
    createMissingTables(system, tables::systemTables());
    const int admins
        = system.scalar(u"SELECT count(*) FROM UserMaster WHERE UserName = ?"_s, { u"Admin"_s }).toInt();
    if (admins == 0) {
        // The built-in administrator, with the password that the first log-in uses.
        system.execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
                       u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                       { u"Admin"_s, u"System Administrator"_s, u"Administrator"_s, QDate(1990, 1, 1),
                         QDate(2010, 1, 1), hashPassword(adminPassword) });
    }
    transaction.commit();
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

void upgradeCompanyDatabase(db::Connection &company)
{
    if (isCompanyDatabaseCurrent(company))
        return;
    const db::Engine engine = company.engine();
    const QList<tables::View> views = tables::documentPrintViews();
    const QList<Table> layout = tables::companyTables();

    db::Transaction transaction(company);
    // The views are made again from this release's text, after the tables they read.
    for (const auto &view : views)
        company.executeDdl(tables::dropView(engine, view));
    createMissingTables(company, layout);
    addMissingColumns(company, layout);
    addMissingIndexes(company);
    for (const auto &view : views)
        company.executeDdl(tables::createView(engine, view));
    company.execute(u"UPDATE CompanyMaster SET Databaseversion = ?"_s, { SchemaVersion });
    transaction.commit();
}

} // namespace vantrel
