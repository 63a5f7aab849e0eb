/*
 * Gives tests two kinds of folder with fixed modes: plain ones paired with a named set of
 * replacement calls, and real mounts made by running system tools. One table of seams feeds both
 * fixedModeCalls(), which UsingFixedModes installs, and the FixedModesDisks constructor, which
 * makes a folder for each seam before it tries the mounts. A tool that fails ends as text in
 * m_whyNot, not as a failed test. Mounts and loop devices are noted as they are made, for the
 * destructors to undo.
 */
#include "tests/support/fixedmodes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::test {

namespace {

// A folder made with the mount's mode `mode` whatever is asked.
std::function<int(int, const char *, unsigned)> makesFolders(mode_t mode)
{
    return [mode](int folder, const char *name, unsigned) {
        if (::mkdirat(folder, name, S_IRWXU) != 0)
            return -1;
        // mkdirat's mode goes through the umask and fchmodat's does not: under a umask of 022 a
        // folder asked as 0777 would come out 0755, and the two exFAT seams would look alike.
        return ::fchmodat(folder, name, mode, 0);
    };
}

// A mode or a group asked refused with `error`.
std::function<int(int, unsigned)> refuses(int error)
{
    return [error](int, unsigned) {
        errno = error;
        return -1;
    };
}

struct Seam
{
    const char *name;
    const char *what;
    files::ModeCalls calls;
};

const std::vector<Seam> &seams()
{
    // The exFAT rows answer 0 to a mode asked and change nothing, so only reading the mode back
    // shows that it was not kept. The FAT rows fail the same call outright.
    static const std::vector<Seam> all = {
        { "fat-kernel", "FAT as the system mounts it (folders 0755, a mode asked refused: EPERM)",
          { makesFolders(0755), refuses(EPERM), refuses(EPERM) } },
        { "fat-fuse", "FAT through FUSE (a mode or group asked: ENOSYS)",
          { makesFolders(0700), refuses(ENOSYS), refuses(ENOSYS) } },
        { "exfat-desktop", "exFAT as a desktop mounts it (folders 0755, a mode asked left as it was)",
          { makesFolders(0755), [](int, unsigned) { return 0; }, refuses(EPERM) } },
        { "exfat-default", "exFAT by default (folders 0777, a mode asked left as it was)",
          { makesFolders(0777), [](int, unsigned) { return 0; }, refuses(EPERM) } },
    };
    return all;
}

// Runs a tool to its end and gives an empty string on success, otherwise the reason. Error output
// is merged in so that it reaches the reason. A tool still running after 60 seconds counts as
// failed, and is killed when the QProcess goes out of scope.
QString run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return program + QStringLiteral(": ") + process.errorString();
    const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (output)
        *output = said;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + said;
    return {};
}

} // namespace

files::ModeCalls fixedModeCalls(const QString &seam)
{
    for (const Seam &each : seams()) {
        if (seam == QLatin1String(each.name))
            return each.calls;
    }
    return {};
}

UsingFixedModes::UsingFixedModes(const QString &seam)
{
    files::setModeCalls(fixedModeCalls(seam));
}

UsingFixedModes::~UsingFixedModes()
{
    // Puts back the defaults, not what was set before, so these objects are for use one at a time:
    // the end of an inner one would take away an outer one's seam too.
    files::setModeCalls({});
}

FixedModesDisks::FixedModesDisks()
    : m_base(std::make_unique<QTemporaryDir>())
{
    // Reached by the users a test starts the program as.
    ::chmod(QFile::encodeName(m_base->path()).constData(), 0755);
    const QDir base(m_base->path());
    for (const Seam &each : seams()) {
        const QString folder = base.filePath(QLatin1String(each.name));
        QDir().mkpath(folder);
        m_disks.push_back({ each.what, folder, QLatin1String(each.name), {}, false });
    }
    // Runs at every way out of the constructor, the early return included, when m_mounts and
    // m_whyNot have their last values. A later failure overwrites m_whyNot, so the note gives the
    // latest reason.
    const auto noteWhyNoMount = qScopeGuard([this] {
        if (m_mounts == 0)
            std::cout << "[ NOTE     ] only the seam: " << m_whyNot.toStdString() << std::endl;
        else if (!m_whyNot.isEmpty())
            std::cout << "[ NOTE     ] not every mount: " << m_whyNot.toStdString() << std::endl;
    });
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_whyNot = QStringLiteral("no FUSE mount can be made here (the superuser and /dev/fuse are needed)");
        return;
    }
    const QString exfat = QStringLiteral("mkfs.exfat");
    const QString exfatImage = base.filePath(QStringLiteral("exfat-%1.img"));
    for (const auto &[what, options] : std::vector<std::pair<QString, QString>> {
             { QStringLiteral("exFAT through FUSE as a desktop mounts it (dmask=0022,fmask=0022)"),
               QStringLiteral("dmask=0022,fmask=0022") },
             { QStringLiteral("exFAT through FUSE by default (0777)"), QString() },
             { QStringLiteral("exFAT through FUSE of another owner (uid=65534)"), QStringLiteral("uid=65534,gid=65534") } }) {
        // The four seams come first, so the first image is exfat-4.img for mount-4 and, if every
        // mount succeeds, the shares below get mount-7 to mount-9. A failed mount adds no disk, so
        // its number goes to the next one.
        const QString image = exfatImage.arg(m_disks.size());
        const QString point = base.filePath(QStringLiteral("mount-%1").arg(m_disks.size()));
        QDir().mkpath(point);
        QString loop;
        if (const QString failed = run(QStringLiteral("truncate"), { QStringLiteral("-s"), QStringLiteral("32M"), image });
            !failed.isEmpty()) {
            m_whyNot = failed;
            // A failure ends the exFAT mounts only; the shares below are still tried.
            break;
        }
        if (const QString failed = run(exfat, { image }); !failed.isEmpty()) {
            m_whyNot = failed;
            break;
        }
        // exfat-fuse run by the superuser wants a block device.
        if (const QString failed = run(QStringLiteral("losetup"), { QStringLiteral("-f"), QStringLiteral("--show"), image }, &loop);
            !failed.isEmpty()) {
            m_whyNot = failed;
            break;
        }
        // Noted before the mount is tried, so the device is detached even if the mount fails.
        m_loops.append(loop);
        QStringList arguments;
        if (!options.isEmpty())
            arguments << QStringLiteral("-o") << options;
        arguments << loop << point;
        if (!mount(what, QStringList { QStringLiteral("mount.exfat-fuse") } + arguments, point))
            break;
    }
    // A share over a folder of the test's disk.
    const QString beneath = base.filePath(QStringLiteral("beneath"));
    const QString point = base.filePath(QStringLiteral("mount-%1").arg(m_disks.size()));
    // Made before the mount, so that it shows through the share at once. Its path beneath is
    // passed to mount() as well, for a test to see the modes really kept there.
    QDir().mkpath(beneath + QStringLiteral("/out"));
    QDir().mkpath(point);
    mount(QStringLiteral("a share that shows every file 0777 (bindfs --perms=0777)"),
          { QStringLiteral("bindfs"), QStringLiteral("--perms=0777"), beneath, point }, point,
          beneath + QStringLiteral("/out"));
    // One that shows every file and folder as one other owner's, 0777, as a network share mounted
    // with a forced owner does (a CIFS mount with uid=).
    const QString ownerBeneath = base.filePath(QStringLiteral("owner-beneath"));
    const QString ownerPoint = base.filePath(QStringLiteral("mount-%1").arg(m_disks.size()));
    QDir().mkpath(ownerBeneath + QStringLiteral("/out"));
    QDir().mkpath(ownerPoint);
    mount(QStringLiteral("a share that shows every file as one other owner's, 0777 (bindfs --force-user=4321 "
                         "--perms=0777)"),
          { QStringLiteral("bindfs"), QStringLiteral("--force-user=4321"), QStringLiteral("--force-group=4321"),
            QStringLiteral("--perms=0777"), ownerBeneath, ownerPoint },
          ownerPoint, ownerBeneath + QStringLiteral("/out"), true);
    // One whose folders keep their modes and whose files all show 0777: only the file made tells
    // that modes shown are not kept.
    const QString filesBeneath = base.filePath(QStringLiteral("files-beneath"));
    const QString filesPoint = base.filePath(QStringLiteral("mount-%1").arg(m_disks.size()));
    QDir().mkpath(filesBeneath + QStringLiteral("/out"));
    QDir().mkpath(filesPoint);
    mount(QStringLiteral("a share whose folders keep modes and whose files show 0777 (bindfs --perms=fa+rwx)"),
          { QStringLiteral("bindfs"), QStringLiteral("--perms=fa+rwx"), filesBeneath, filesPoint }, filesPoint,
          filesBeneath + QStringLiteral("/out"));
}

bool FixedModesDisks::mount(const QString &what, const QStringList &command, const QString &point,
                            const QString &beneath, bool oneOtherOwner)
{
    if (const QString failed = run(command.first(), command.mid(1)); !failed.isEmpty()) {
        m_whyNot = failed;
        return false;
    }
    // Noted before the folder is made, so that the mount is undone even when that fails; m_mounts
    // counts only disks with a folder to write in.
    m_mountPoints.append(point);
    const QString folder = point + QStringLiteral("/out");
    // A newly formatted exFAT disk is empty and gets its folder here; a bindfs share already shows
    // the one made beneath it.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        m_whyNot = QStringLiteral("%1: no folder could be made in it").arg(what);
        return false;
    }
    m_disks.push_back({ what.toStdString(), folder, {}, beneath, oneOtherOwner });
    ++m_mounts;
    return true;
}

FixedModesDisks::~FixedModesDisks()
{
    // Unmounting goes first because a loop device is in use while its file system is mounted.
    // m_base, being a member, removes the temporary folder with the images only after this body.
    for (const QString &point : m_mountPoints)
        run(QStringLiteral("umount"), { point });
    for (const QString &loop : m_loops)
        run(QStringLiteral("losetup"), { QStringLiteral("-d"), loop });
}

FatThroughFuse::FatThroughFuse()
    : m_base(std::make_unique<QTemporaryDir>())
{
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
        m_whyNot = QStringLiteral("no FUSE mount can be made here (the superuser and /dev/fuse are needed)");
        return;
    }
    const QDir base(m_base->path());
    const QString image = base.filePath(QStringLiteral("fat.img"));
    const QString point = base.filePath(QStringLiteral("mount"));
    QDir().mkpath(point);
    const QList<QStringList> commands {
        { QStringLiteral("truncate"), QStringLiteral("-s"), QStringLiteral("32M"), image },
        { QStringLiteral("mkfs.vfat"), image },
        { QStringLiteral("fusefat"), QStringLiteral("-o"), QStringLiteral("rw+"), image, point },
    };
    // Each command needs the one before: the image gets its size, then a file system, then its
    // mount. The first failure ends the attempt with m_point and m_folder still empty.
    for (const QStringList &command : commands) {
        if (const QString failed = run(command.first(), command.mid(1)); !failed.isEmpty()) {
            m_whyNot = failed;
            return;
        }
    }
    // Set as soon as the disk is mounted, since the destructor unmounts by it; m_folder waits
    // until its folder exists.
    m_point = point;
    if (!QDir().mkdir(point + QStringLiteral("/data"))) {
        m_whyNot = QStringLiteral("no folder could be made on the FAT disk");
        return;
    }
    m_folder = point + QStringLiteral("/data");
}

FatThroughFuse::~FatThroughFuse()
{
    if (!m_point.isEmpty())
        run(QStringLiteral("umount"), { m_point });
}

} // namespace vantrel::test
