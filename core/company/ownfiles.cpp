#include "core/company/ownfiles.h"

#include "core/company/companies.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/session/startup.h"
#include "platform/db/files.h"
#include "platform/db/openfiles.h"

#include <QtCore/QFileInfo>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace vantrel {

QString ownDatabaseText(const db::OpenDatabase &open)
{
    const QString initials = companyInitials(open.database);
    if (open.database.compare(SystemDatabase, Qt::CaseInsensitive) == 0)
        return u"the system database"_s;
    if (QFileInfo(open.file).fileName().compare(localsettings::FileName, Qt::CaseInsensitive) == 0)
        return u"the local settings file"_s;
    if (initials != open.database && isValidCompanyInitials(initials))
        return u"the books of the company %1"_s.arg(initials);
    return u"the database %1"_s.arg(open.database);
}

namespace {

QString outputRefusalText(const QString &path, const QString &purpose)
{
    const QString refused
        = u"The file %1 is one of the program's own databases; choose another file"_s.arg(path);
    return purpose.isEmpty() ? QString(refused + u'.') : QString(refused + u" for "_s + purpose + u'.');
}

} // namespace

QString anotherUsersLinkRefusal(const QString &path, const QString &link)
{
    return u"The file %1 cannot be written: %2 is another user's link."_s.arg(path, link);
}

OutputFile outputFileAt(const QString &path, const QString &purpose)
{
    if (db::ownFileAt(path))
        return { {}, outputRefusalText(path, purpose) };
    // Another user's link on the way is never followed: in a folder others may write into it
    // could lead the output into any file the user may write, which would then hold the books.
    if (const QString link = files::anotherUsersLink(path); !link.isEmpty())
        return { {}, anotherUsersLinkRefusal(path, link) };
    errno = 0;
    const QString file = files::writtenFile(path);
    if (file.isEmpty()) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        return { {}, u"The file %1 cannot be written: %2."_s.arg(path, reason) };
    }
    // The file reached is judged by its own name as well: it is the name that is opened.
    if (db::ownFileAt(file))
        return { {}, outputRefusalText(path, purpose) };
    return { file, {} };
}

OutputFile writableOutputAt(const QString &path, const QString &purpose)
{
    const OutputFile judged = outputFileAt(path, purpose);
    if (!judged.refusal.isEmpty())
        return judged;
    if (const QString reason = files::unwritableReason(judged.file); !reason.isEmpty())
        return { {}, reason };
    return judged;
}

QString ownFilePictureRefusal(const QString &path)
{
    const std::optional<db::OwnFile> own = db::ownFileAt(path);
    if (!own)
        return {};
    return u"The file %1 %2 %3%4: it is no picture."_s.arg(
        path, own->of.part == db::OpenDatabase::Part::File ? u"is"_s : u"belongs to"_s, ownDatabaseText(own->of),
        own->open ? u", which this program has open"_s : QString());
}

} // namespace vantrel
