#include "platform/db/libpq.h"

#include "platform/db/error.h"

#include <QtCore/QString>
#include <dlfcn.h>

namespace vantrel::db {

namespace {

// The library's name as its package installs it: the interface version, not a release.
constexpr const char *LibraryName = "libpq.so.5";

struct Loaded
{
    LibPq functions;
    QString failure; // empty once every function is there
};

Loaded load()
{
    Loaded loaded;
    // Never unloaded: its functions are called until the program ends.
    void *library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.failure = QString::fromLocal8Bit(dlerror());
        return loaded;
    }
#define VANTREL_LIBPQ_RESOLVE(name)                                                                             \
    loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                          \
    if (!loaded.functions.name && loaded.failure.isEmpty())                                                       \
        loaded.failure = QStringLiteral("it lacks %1").arg(QLatin1StringView(#name));
    VANTREL_LIBPQ_FUNCTIONS(VANTREL_LIBPQ_RESOLVE)
#undef VANTREL_LIBPQ_RESOLVE
    return loaded;
}

} // namespace

const LibPq &libpq()
{
    static const Loaded loaded = load();
    if (!loaded.failure.isEmpty())
        throw Error(ErrorKind::Connection,
                    QStringLiteral("The PostgreSQL client library (%1) cannot be loaded: %2.\n"
                                   "Install the libpq5 package to work with a PostgreSQL server.")
                        .arg(QLatin1StringView(LibraryName), loaded.failure));
    return loaded.functions;
}

} // namespace vantrel::db
