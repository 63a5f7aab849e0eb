// Makes the local settings file from the data files; run by the build.
//   vantrel_make_local_settings <output file> <calendar csv> <templates folder>
#include "core/localsettings/localsettingsfile.h"

#include <QtCore/QCoreApplication>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: %s <output file> <calendar csv> <templates folder>\n", argv[0]);
        return 2;
    }
    try {
        vantrel::localsettings::buildLocalSettingsFile(args.at(1), args.at(2), args.at(3));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
