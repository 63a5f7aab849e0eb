#pragma once

#include "platform/db/server.h"

// Not for use outside platform/db.
namespace vantrel::db {

// The databases of a PostgreSQL server: a schema each (the name in lower case) of the one
// PostgreSQL database of the location, reached through the master connection, whose
// clones are the connections to them.
class PostgresServer final : public Server
{
public:
    explicit PostgresServer(Location location);

private:
    void addMasterDriver(const QString &connectionName) override;
    // Case-insensitive text and the helper functions every query may use.
    void prepare() override;
    void makeDatabase(const QString &database, const QString &folder, const FirstContent &content) override;
    void removeDatabase(const QString &database) override;
    void addDatabaseDriver(const QString &connectionName, const QString &database) override;
    QString replacementPlace(const QString &database) const override;
    void putInPlace(const QString &database, const QString &staged, const QString &keepReplacedAs) override;
    void removeReplacement(const QString &database) override;
    int endSessions(const QString &database) override;
    QStringList databaseNames() override;
    std::unique_ptr<Claim> claimDatabase(const QString &database) override;
    bool removeIfUnused(const QString &database) override;
    void removeAbandoned() override;
    bool dropUnclaimed(const QString &database, const QString &claimed);
};

} // namespace vantrel::db
