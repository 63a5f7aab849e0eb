// Where a file the user names cannot be written, the words say which folder or file is in the
// way and why, before anything is written and after a write that failed all the same.
#include "platform/db/files.h"
#include "tests/support/childprocess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// A folder holding what a file to write can meet: a folder, a file, a named pipe.
struct WriteLayout
{
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    WriteLayout()
    {
        EXPECT_TRUE(dir.isValid());
        // Another user enters it and its folders (the child of the test below).
        EXPECT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadOther | QFile::ExeOther));
        EXPECT_TRUE(QDir(dir.path()).mkdir(u"reports"_s));
        EXPECT_TRUE(QDir(dir.path()).mkdir(u"shut"_s));
        QFile plain(path(u"notes.txt"_s));
        EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        QFile readOnly(path(u"kept.txt"_s));
        EXPECT_TRUE(readOnly.open(QIODevice::WriteOnly));
        readOnly.close();
        EXPECT_TRUE(readOnly.setPermissions(QFile::ReadOwner | QFile::ReadOther));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(u"pipe.pdf"_s)).constData(), 0666), 0);
        // "via" leads to "away/deep": "via/.." is "away" to the system, the layout's folder as
        // text. A folder stands at "up.pdf" here and at "taken.pdf" in "away".
        EXPECT_TRUE(QDir(dir.path()).mkpath(u"away/deep"_s));
        EXPECT_TRUE(QDir(dir.path()).mkpath(u"away/taken.pdf"_s));
        EXPECT_TRUE(QDir(dir.path()).mkdir(u"up.pdf"_s));
        EXPECT_TRUE(QFile::link(path(u"away/deep"_s), path(u"via"_s)));
        // Everyone may write in `reports` and enter `shut`; no one but the owner reads or
        // writes `notes.txt` or enters `shut`'s inner folder.
        EXPECT_TRUE(QFile::setPermissions(path(u"reports"_s), QFile::Permissions(0x7777)));
        EXPECT_TRUE(QDir(path(u"shut"_s)).mkdir(u"inner"_s));
        EXPECT_TRUE(QFile::setPermissions(path(u"shut"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                              | QFile::ReadOther | QFile::ExeOther));
        EXPECT_TRUE(QFile::setPermissions(path(u"shut/inner"_s), QFile::ReadOwner | QFile::WriteOwner
                                                                     | QFile::ExeOwner));
    }
};

struct WriteCase
{
    const char *what;
    QString name; // in the layout's folder
    QString why; // after "The file <path> cannot be written: "; {} for none; %1 the layout's folder
    QString named = {}; // the file the words name, where the system reaches another than `name`
};

// As the owner of every file (the superuser too): what is missing, is no file or is read-only is in
// the way.
const std::vector<WriteCase> ownersCases()
{
    return {
        { "a new file in a folder", u"reports/ledger.pdf"_s, {} },
        { "a file there, to be replaced", u"notes.txt"_s, {} },
        { "a read-only file there", u"kept.txt"_s, u"it is read-only."_s },
        { "a folder that does not exist", u"nofolder/tb.Xls"_s, u"the folder %1/nofolder does not exist."_s },
        { "folders that do not exist", u"a/b/tb.Xls"_s, u"the folder %1/a does not exist."_s },
        { "a file on the way", u"notes.txt/tb.Xls"_s, u"%1/notes.txt is no folder."_s },
        { "the name of a folder", u"reports"_s, u"it is a folder."_s },
        { "the name of a named pipe", u"pipe.pdf"_s, u"it is a named pipe."_s },
        { "a name up from a link, a folder at it as text", u"via/../up.pdf"_s, {} },
        { "a name up from a link, a folder at the file reached", u"via/../taken.pdf"_s, u"it is a folder."_s,
          u"away/taken.pdf"_s },
    };
}

// As another user: what that user has no right to.
const std::vector<WriteCase> othersCases()
{
    return {
        { "a new file in a folder open to all", u"reports/ledger.pdf"_s, {} },
        { "a folder not open for writing", u"shut/tb.Xls"_s, u"the folder %1/shut cannot be written in (Permission denied)."_s },
        { "a file without the right to write it", u"notes.txt"_s, u"Permission denied."_s },
        { "a read-only file", u"kept.txt"_s, u"it is read-only."_s },
        { "a folder that cannot be entered", u"shut/inner/tb.Xls"_s,
          u"the folder %1/shut/inner cannot be entered (Permission denied)."_s },
    };
}

QString writeRefusalFor(const WriteLayout &layout, const WriteCase &c)
{
    if (c.why.isNull())
        return {};
    const QString file = layout.path(c.named.isEmpty() ? c.name : c.named);
    return u"The file "_s + file + u" cannot be written: "_s + QString(c.why).replace(u"%1"_s, layout.dir.path());
}

// In a child as another user (the superuser writes everywhere): the words for each case of
// the folder VANTREL_FOLDER, one a line.
int judgeAsAnotherUser()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 10;
    const QDir folder(qEnvironmentVariable("VANTREL_FOLDER"));
    for (const WriteCase &c : othersCases())
        std::printf("[%s]\n", qPrintable(files::unwritableReason(folder.filePath(c.name))));
    return 0;
}
const test::ChildRegistration judgeOther("judge-writing-as-another-user", judgeAsAnotherUser);

TEST(FilesToWrite, WhatKeepsAFileFromBeingWrittenIsNamed)
{
    const WriteLayout layout;
    for (const WriteCase &c : ownersCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(files::unwritableReason(layout.path(c.name)), writeRefusalFor(layout, c));
    }
    const test::ChildEnd child
        = test::runChild(u"judge-writing-as-another-user"_s, { { u"VANTREL_FOLDER"_s, layout.dir.path() } });
    ASSERT_EQ(child.exitCode, 0) << child.output.toStdString();
    QStringList told;
    for (const WriteCase &c : othersCases())
        told << u"["_s + writeRefusalFor(layout, c) + u"]"_s;
    EXPECT_EQ(child.output.split(u'\n').filter(QRegularExpression(u"^\\["_s)), told) << child.output.toStdString();
    // Nothing was made on the way.
    EXPECT_FALSE(QFileInfo::exists(layout.path(u"nofolder"_s)));
    EXPECT_FALSE(QFileInfo::exists(layout.path(u"a"_s)));
}

// A write that failed is told by what is in the way now; where nothing is, by a full disk or
// the system's own words, the file named.
TEST(FilesToWrite, AFailedWriteIsToldByWhatIsInTheWayOrWhatTheSystemSaid)
{
    const WriteLayout layout;
    const QString missing = layout.path(u"nofolder/tb.Xls"_s);
    const QString fine = layout.path(u"reports/tb.Xls"_s);
    const struct
    {
        const char *what;
        QString file;
        int error;
        QString told;
    } cases[] = {
        { "a folder missing, whatever the error", missing, ENOSPC,
          u"The file "_s + missing + u" cannot be written: the folder "_s + layout.path(u"nofolder"_s)
              + u" does not exist."_s },
        { "a full disk", fine, ENOSPC, u"The disk is full: "_s + fine + u" could not be written."_s },
        { "a quota reached", fine, EDQUOT, u"The disk is full: "_s + fine + u" could not be written."_s },
        { "a file too large", fine, EFBIG, u"The disk is full: "_s + fine + u" could not be written."_s },
        { "another error", fine, EIO, u"The file "_s + fine + u" cannot be written: Input/output error."_s },
        { "no error known", fine, 0, u"The file "_s + fine + u" could not be written."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(files::notWrittenText(c.file, c.error), c.told);
    }
}

} // namespace
