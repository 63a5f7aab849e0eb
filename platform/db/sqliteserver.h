#pragma once

#include "platform/db/server.h"

// Not for use outside platform/db.
namespace vantrel::db {

// The databases of SQLite: a file each, "<NAME>.db" in the server's folder (or where a link
// there leads), the master connection an empty database in memory.
class SqliteServer final : public Server
{
public:
    // Makes the folder, private, where it is missing; throws db::Error (kind Connection)
    // when it cannot.
    explicit SqliteServer(Location location);

private:
    void addMasterDriver(const QString &connectionName) override;
    void makeDatabase(const QString &database, const QString &folder, const FirstContent &content) override;
    void removeDatabase(const QString &database) override;
    void addDatabaseDriver(const QString &connectionName, const QString &database) override;
    std::unique_ptr<Connection> openReading(const QString &database) override;
    QString replacementPlace(const QString &database) const override;
    void putInPlace(const QString &database, const QString &staged, const QString &keepReplacedAs) override;
    void removeReplacement(const QString &database) override;
    int endSessions(const QString &database) override;
    QStringList databaseNames() override;
    std::unique_ptr<Claim> claimDatabase(const QString &database) override;
    bool removeIfUnused(const QString &database) override;
    void removeAbandoned() override;

    // The file whose lock is the claim of `database`.
    QString claimFile(const QString &database) const;
};

} // namespace vantrel::db
