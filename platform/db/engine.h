#pragma once

#include <QtCore/QString>

namespace vantrel::db {

// The two database engines the program speaks. SQLite is the embedded default for a
// single desk; PostgreSQL serves several desks sharing one set of books over a network.
enum class Engine { SQLite, PostgreSQL };

inline QString engineName(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

} // namespace vantrel::db
