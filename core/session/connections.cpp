/*
 * Owns the program's connections and replaces them in dependency order: company, then system, then
 * server. A hash for Admin's initial password may be computed in the background; it is stored
 * through the system connection, so every replacement of that connection settles the pending hash
 * first.
 */
#include "core/session/connections.h"

#include "core/schema/databases.h"
#include "core/session/passwords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

namespace vantrel {

namespace {
// Turns an empty slot into a db::Error naming the connection, so callers never receive a null
// reference.
template<typename T> T &require(const std::unique_ptr<T> &slot, const char *what)
{
    if (!slot)
        throw db::Error(db::ErrorKind::Connection,
                        QStringLiteral("The %1 connection is not open.").arg(QLatin1String(what)));
    return *slot;
}
} // namespace

Connections &Connections::instance()
{
    static Connections connections;
    return connections;
}

void Connections::setLocal(std::unique_ptr<db::Connection> connection)
{
    m_local = std::move(connection);
}

void Connections::setServer(std::unique_ptr<db::Server> server)
{
    // Connections to the server's databases go first: they belong to the old server.
    storePendingAdminHash();
    m_company.reset();
    m_system.reset();
    m_server = std::move(server);
}

void Connections::setSystem(std::unique_ptr<db::Connection> connection)
{
    storePendingAdminHash();
    m_system = std::move(connection);
}

// The guard can refuse the change only while a company is open; the throw then leaves that company
// in place. setServer() and reset() do not ask it.
void Connections::setCompany(std::unique_ptr<db::Connection> connection)
{
    if (m_company && m_companyGuard && !m_companyGuard())
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("A window of the open company could not be closed."));
    m_company.reset();
    m_company = std::move(connection);
}

void Connections::setCompanyChangeGuard(std::function<bool()> guard)
{
    m_companyGuard = std::move(guard);
}

db::Connection &Connections::local()
{
    return require(m_local, "local");
}

db::Server &Connections::server()
{
    return require(m_server, "master");
}

db::Connection &Connections::master()
{
    return server().master();
}

db::Connection &Connections::system()
{
    return require(m_system, "system");
}

db::Connection &Connections::company()
{
    return require(m_company, "company");
}

void Connections::reset()
{
    storePendingAdminHash();
    m_company.reset();
    m_system.reset();
    m_server.reset();
    m_local.reset();
}

void Connections::hashEmptyAdminPassword()
{
    storePendingAdminHash();
    m_adminHashWanted = true;
}

// Does nothing unless a hash is wanted and none is under way.
void Connections::startAdminHash()
{
    if (!m_adminHashWanted || m_adminHash.valid())
        return;
    // The worker only computes; storing is queued to the application object's thread.
    m_adminHash = std::async(std::launch::async, [] {
        const QString hash = hashPassword(QString());
        if (QCoreApplication *application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application, [] { Connections::instance().storePendingAdminHash(); }, Qt::QueuedConnection);
        return hash;
    });
}

// Waits for a running hash, or computes it on the spot if none was started.
void Connections::storePendingAdminHash()
{
    if (!m_adminHashWanted)
        return;
    // Cleared before the attempt, so a failure is logged once and not retried, and the queued call
    // finds nothing left to do.
    m_adminHashWanted = false;
    try {
        const QString hash = m_adminHash.valid() ? m_adminHash.get() : hashPassword(QString());
        storeEmptyAdminPasswordHash(system(), hash);
    } catch (const std::exception &e) {
        qWarning() << "The hash of Admin's initial password was not stored:" << e.what();
    }
}

} // namespace vantrel
