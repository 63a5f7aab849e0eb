#pragma once

#include "core/session/connections.h"
#include "core/schema/databases.h"
#include "core/session/session.h"
#include "core/session/startup.h"
#include "platform/db/connection.h"
#include "platform/db/paths.h"
#include "platform/db/server.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <memory>
#include <utility>

namespace vantrel::test {

// The desk an entry form is opened on: the local settings file (with the day table) in
// `dataFolder`, and a system database "ZENK" on `server` (made here unless the fixture's
// template holds it: companyAndSystem) with the administrator Boss and the counter clerk
// Ram; Boss is logged in, the fiscal year runs from 16/07/2024 to 16/07/2025.
inline void openFormDesk(db::Server &server, const QString &dataFolder)
{
    using namespace Qt::StringLiterals;
    Connections::instance().setLocal(
        db::Connection::openSqliteFile(prepareLocalSettingsFile(paths::programFolder(), dataFolder)));
    if (!server.exists(u"ZENK"_s)) {
        server.create(u"ZENK"_s);
        createSystemTables(*server.open(u"ZENK"_s));
    }
    std::unique_ptr<db::Connection> system = server.open(u"ZENK"_s);
    for (const auto &[name, type] :
         { std::pair { u"Boss"_s, u"Administrator"_s }, std::pair { u"Ram"_s, u"Counter"_s } })
        system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                        "VALUES (?, ?, ?, ?, ?)"_s,
                        { name, name, type, QDate(2024, 1, 1), QDate(2030, 1, 1) });
    Connections::instance().setSystem(std::move(system));
    Session &s = session();
    s.CurrentUser = u"Boss"_s;
    s.CompanyStartDate = s.ActiveDateFrom = QDate(2024, 7, 16);
    s.ActiveDateTo = QDate(2025, 7, 16);
}

} // namespace vantrel::test
