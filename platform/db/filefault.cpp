#include "platform/db/filefault.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/db/openfiles.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>
#include <array>

namespace vantrel::db {

namespace {

// The length of SQLite's file header, and the places in it this file reads.
constexpr int HeaderLength = 100;
constexpr int PageSizeAt = 16;
constexpr int ChangeCounterAt = 24;
constexpr int PageCountAt = 28;
constexpr int ValidForAt = 92;

constexpr QByteArrayView SqliteMagic("SQLite format 3\0", 16);

// The file's first bytes through SQLite's own file layer (a file shorter than the header
// is read as far as it goes, the rest as zeros); false when the layer cannot read it.
bool readHeader(const QString &path, std::array<char, HeaderLength> &head)
{
    head.fill(0);
    EngineFile file(path);
    return file.isOpen() && file.read(head.data(), HeaderLength, 0) >= 0;
}

quint32 headerNumber(const std::array<char, HeaderLength> &head, int at)
{
    return qFromBigEndian<quint32>(head.data() + at);
}

// The length the header gives the file, or 0 where it gives none that can be trusted: the
// page count is kept up only by releases that also set the change counter it is valid for.
qint64 lengthInHeader(const std::array<char, HeaderLength> &head)
{
    const quint32 pageSize = qFromBigEndian<quint16>(head.data() + PageSizeAt);
    const qint64 size = pageSize == 1 ? 65536 : pageSize;
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0)
        return 0;
    if (headerNumber(head, ValidForAt) != headerNumber(head, ChangeCounterAt))
        return 0;
    return size * headerNumber(head, PageCountAt);
}

} // namespace

FileFault fileFault(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileFault::Missing;
    if (!info.isFile())
        return FileFault::NotAFile;
    if (info.size() == 0)
        return FileFault::Empty;
    if (!info.isReadable()
        || !(info.permissions() & (QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther)))
        return FileFault::Unreadable;
    std::array<char, HeaderLength> head {};
    if (!readHeader(path, head))
        return FileFault::Unreadable;
    if (QByteArrayView(head.data(), SqliteMagic.size()) != SqliteMagic)
        return FileFault::NotADatabase;
    if (info.size() < HeaderLength)
        return FileFault::CutShort;
    // Pages not yet written back into the file are in its write-ahead log (SQLite keeps it
    // beside the file a link leads to): the file may then be shorter than its header says.
    if (QFileInfo(info.canonicalFilePath() + QStringLiteral("-wal")).size() > 0)
        return FileFault::None;
    return info.size() < lengthInHeader(head) ? FileFault::CutShort : FileFault::None;
}

QString fileFaultText(const QString &path, FileFault fault)
{
    switch (fault) {
    case FileFault::None:
        return {};
    case FileFault::Missing:
        return QStringLiteral("The file %1 does not exist.").arg(path);
    case FileFault::NotAFile: {
        const QString text = files::notAFileText(path);
        return text.isEmpty() ? QStringLiteral("%1 is not a plain file.").arg(path) : text;
    }
    case FileFault::Unreadable:
        return QStringLiteral("The file %1 cannot be read: its permissions do not allow it.").arg(path);
    case FileFault::Empty:
        return QStringLiteral("The file %1 is empty: it holds no database.").arg(path);
    case FileFault::NotADatabase:
        return damagedFileText(path);
    case FileFault::Damaged:
        return QStringLiteral("The file %1 is damaged: parts of the database in it cannot be read.")
            .arg(path);
    case FileFault::CutShort: {
        std::array<char, HeaderLength> head {};
        const qint64 whole = readHeader(path, head) ? lengthInHeader(head) : 0;
        const qint64 size = QFileInfo(path).size();
        return whole > size
            ? QStringLiteral("The file %1 is cut short: it holds %2 bytes of the %3 its header gives.")
                  .arg(path)
                  .arg(size)
                  .arg(whole)
            : QStringLiteral("The file %1 is cut short: it ends inside its header.").arg(path);
    }
    }
    return {};
}

} // namespace vantrel::db
