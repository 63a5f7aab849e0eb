#pragma once

#include "platform/db/connection.h"
#include "platform/db/server.h"

#include <functional>
#include <future>
#include <memory>

namespace vantrel {

// The program's four connections, each one program-wide object:
//   local    the local settings file            opened at start-up, never closed
//   master   the server itself (Server)         opened at start-up, never closed
//   system   the system database ZENK          opened at start-up, never closed
//   company  the open company's database        replaced by each company opening
class Connections
{
public:
    static Connections &instance();

    void setLocal(std::unique_ptr<db::Connection> connection);
    void setServer(std::unique_ptr<db::Server> server);
    void setSystem(std::unique_ptr<db::Connection> connection);
    // Closes the previous company's connection, if any, before the new one takes its place.
    // While a company is open its guard runs first; when the guard refuses, the open
    // company stays and db::Error is thrown.
    void setCompany(std::unique_ptr<db::Connection> connection);
    // Runs before the open company's connection is replaced: the main window closes the
    // windows open on that company there, so that a form loaded from one company never
    // saves into another. Gives false when a window stayed open.
    void setCompanyChangeGuard(std::function<bool()> guard);

    bool hasLocal() const { return m_local != nullptr; }
    bool hasServer() const { return m_server != nullptr; }
    bool hasSystem() const { return m_system != nullptr; }
    bool hasCompany() const { return m_company != nullptr; }

    // Each throws db::Error when its connection is not open.
    db::Connection &local();
    db::Server &server();
    db::Connection &master();
    db::Connection &system();
    db::Connection &company();

    // Closes everything; for tests and for a start-up that gives up.
    void reset();

    // Admin's password field is empty (createSystemTablesAtStart): the hash of the empty
    // password is to be stored there. It is made on a thread of its own once
    // startAdminHash() is called (when the log-in window shows, so that the hash, slow by
    // design, keeps no window waiting) and stored back on this thread as soon as it is
    // made; at the latest, made here and stored, before the system connection closes or is
    // replaced. Until then the empty field stands for the same empty password.
    void hashEmptyAdminPassword();
    void startAdminHash();
    // Stores the hash wanted by hashEmptyAdminPassword, making it or waiting for it; nothing
    // where none is wanted. A failure is logged: the field stays empty, and the next start
    // hashes it again.
    void storePendingAdminHash();

private:
    std::unique_ptr<db::Connection> m_local;
    std::unique_ptr<db::Server> m_server;
    std::unique_ptr<db::Connection> m_system;
    std::unique_ptr<db::Connection> m_company;
    std::function<bool()> m_companyGuard;
    bool m_adminHashWanted = false;
    std::future<QString> m_adminHash;
};

inline db::Connection &localConnection()
{
    return Connections::instance().local();
}
inline db::Connection &masterConnection()
{
    return Connections::instance().master();
}
inline db::Connection &systemConnection()
{
    return Connections::instance().system();
}
inline db::Connection &companyConnection()
{
    return Connections::instance().company();
}

} // namespace vantrel
