#pragma once

// Folders whose modes the mount fixes, as on a USB stick (FAT, exFAT), a drive of another system
// (NTFS) or a network share: a folder is made with the mount's mode whatever is asked, and a mode
// or a group asked later is refused or left as it was. Each is a folder of the test's disk whose
// work files ask the system through a seam that answers as such a file system does
// (files::setModeCalls: FAT as the system mounts it, FAT through FUSE, exFAT), and, where this
// machine can make them (the superuser, /dev/fuse, exfat-fuse and exfatprogs, bindfs), real exFAT
// mounts through FUSE, a share that shows every file and folder 0777 while it passes a mode
// asked to the folder of the test's disk beneath it (bindfs --perms=0777), one that shows every file
// and folder as one other owner's, 0777, as a share mounted with a forced owner does (bindfs
// --force-user), and one whose folders keep their modes while every file shows 0777 (bindfs
// --perms=fa+rwx). FAT through FUSE
// (fusefat) is not mounted: it hangs on a rename over a file in a folder below its top one,
// whatever program asks it.

#include "platform/db/workfile.h"

#include <QtCore/QString>
#include <memory>
#include <string>
#include <vector>

class QTemporaryDir;

namespace vantrel::test {

struct FixedModesDisk
{
    std::string what;
    QString folder; // an empty folder there, the test's to write in
    QString seam; // the seam's name (useFixedModes), empty for a real mount
    QString beneath; // for a share over a folder of the test's disk, the folder's own name there
    bool oneOtherOwner = false; // it shows every file as one owner's, another than the test's user
};

// Every such disk, made under a temporary folder of its own for as long as the object lives, the
// real mounts unmounted after. Where a real mount cannot be made, the test's output says why.
class FixedModesDisks
{
public:
    FixedModesDisks();
    ~FixedModesDisks();
    FixedModesDisks(const FixedModesDisks &) = delete;
    FixedModesDisks &operator=(const FixedModesDisks &) = delete;

    const std::vector<FixedModesDisk> &disks() const { return m_disks; }

private:
    bool mount(const QString &what, const QStringList &command, const QString &point,
               const QString &beneath = {}, bool oneOtherOwner = false);

    std::unique_ptr<QTemporaryDir> m_base;
    std::vector<FixedModesDisk> m_disks;
    QStringList m_mountPoints;
    QStringList m_loops;
    int m_mounts = 0;
    QString m_whyNot;
};

// A FAT disk through FUSE (fusefat) mounted for as long as the object lives, where this machine
// can make one (the superuser, /dev/fuse, fusefat and mkfs.vfat): SQLite cannot keep the shared
// memory of its log there. folder() is an empty folder below its top one, empty where no disk was
// mounted, whyNot() then saying why.
class FatThroughFuse
{
public:
    FatThroughFuse();
    ~FatThroughFuse();
    FatThroughFuse(const FatThroughFuse &) = delete;
    FatThroughFuse &operator=(const FatThroughFuse &) = delete;

    const QString &folder() const { return m_folder; }
    const QString &whyNot() const { return m_whyNot; }

private:
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_point;
    QString m_folder;
    QString m_whyNot;
};

// The seam named `seam` answers the work files' calls while the object lives (none: the system's
// own); a child process given the seam's name sets it the same way.
class UsingFixedModes
{
public:
    explicit UsingFixedModes(const QString &seam);
    ~UsingFixedModes();
    UsingFixedModes(const UsingFixedModes &) = delete;
    UsingFixedModes &operator=(const UsingFixedModes &) = delete;
};

// The calls of the seam `seam` (empty: the system's own).
files::ModeCalls fixedModeCalls(const QString &seam);

} // namespace vantrel::test
