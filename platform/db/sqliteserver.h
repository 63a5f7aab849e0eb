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

// The file of the claims kept in the server's folder `folder` that stands for `database`, one
// name whatever the letter case it is asked by, with `suffix` after it: the claim itself, or
// ".holds", whose bytes are the holds of the database's keys.
QString claimsFile(const QString &folder, const QString &database, const QString &suffix = {});

// Opens the file `file` of the claims to lock it, making the claims' folder (the program's own)
// and the file where they are missing: its descriptor. The file stays: removing it could part
// two programs that each lock a file of the name. A link there is never followed, a pipe never
// waited on. Throws Error when it cannot be made or opened, or is no plain file.
int openClaimsFile(const QString &file);

} // namespace vantrel::db
