// The updater against a loopback https server: a signed archive installs over the program
// folder; a wrong signature, a download cut short, an entry that climbs out of the folder, a
// link, a full disk, a folder this user may not change each leave the installation as it was.
#include "core/entry/messages.h"
#include "core/localsettings/localsettingsfile.h"
#include "platform/db/paths.h"
#include "platform/db/connection.h"
#include "tests/support/childprocess.h"
#include "tests/support/loopbackservice.h"
#include "tests/support/messagescript.h"
#include "updater/update.h"
#include "updater/updatewindow.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

using namespace vantrel;
using namespace vantrel::updater;
using namespace Qt::StringLiterals;

namespace {

// Builds signed update archives, serves them from a loopback https server and checks what the
// updater makes of them in a scratch program folder. The fixture makes a fresh key pair and a
// small installation for a test; the archive goes through writeZip, its bytes are signed, and
// DownloadServer hands both out when asked. A refusal is judged by comparing treeOf before and
// after and by looking for leftovers beside the program folder. Conditions that would harm the
// test process itself, such as a file size limit or a dropped user id, are set in child processes,
// which report back by exit code and printed text.
struct ZipEntry
{
    QString name;
    QByteArray content;
    int mode = 0644;
    enum Kind { File, Folder, Link } kind = File;
};

// Makes the parent folders first, so a test can name a deep path straight away. An ASSERT inside a
// helper needs a void return type and leaves just the helper, not the test that called it.
void writeFile(const QString &path, const QByteArray &content, QFile::Permissions rights = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // Empty rights leave the file with whatever the process's umask gave it.
    if (rights)
        QFile::setPermissions(path, rights);
}

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison tells a
// missing file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

using ServerRow = QStringList;

// A settings file holding these server rows.
QByteArray settingsFile(const QString &scratch, const QList<ServerRow> &rows)
{
    // The name comes from the first row and the row count, so one row and the same row doubled get
    // different files.
    const QString path = scratch + u"/settings-"_s + QString::number(qHash(rows.isEmpty() ? u""_s : rows.first().join(u","_s)) + rows.size()) + u".db"_s;
    // The same rows give the same path again, as when goodEntries() is called three times in one
    // test; CREATE TABLE would fail on the file left from the call before.
    QFile::remove(path);
    {
        // The inner scope lets go of the connection before the bytes are read below, so that they
        // are taken once SQLite has finished with the file.
        auto file = db::Connection::openSqliteFile(path, true);
        file->executeDdl(u"CREATE TABLE DataBaseInfo (ServerName TEXT, UserName TEXT, Pws TEXT)"_s);
        for (const ServerRow &row : rows)
            file->execute(u"INSERT INTO DataBaseInfo (ServerName, UserName, Pws) VALUES (?, ?, ?)"_s,
                          { row[0], row[1], row[2] });
        // Kept in WAL form, as the shipped file is.
        file->executeDdl(u"PRAGMA journal_mode = WAL"_s);
    }
    return readFile(path);
}

// No ORDER BY is given, so the rows come as SQLite finds them. The lists compared with this result
// hold one row each; a test expecting several would have to settle their order.
QList<ServerRow> serverRows(const QString &settings)
{
    QList<ServerRow> rows;
    // Read as the updater reads it, without writing beside it.
    auto file = db::Connection::openSqliteFileImmutable(settings);
    for (const auto &row : file->select(u"SELECT ServerName, UserName, Pws FROM DataBaseInfo"_s))
        rows.append({ row.text(0), row.text(1), row.text(2) });
    return rows;
}

void writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops what an earlier archive at this path held, which lets archive() use one
    // file name over and over.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        // The file type is kept apart from the permission bits in `mode` and joined to them when
        // the attributes are set; without it a link would be stored as a plain file holding a
        // path.
        unsigned type = S_IFREG;
        if (entry.kind == ZipEntry::Folder) {
            index = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8);
            type = S_IFDIR;
        } else {
            // The source copies nothing: the content lives in `entries` until the archive closes.
            zip_source_t *source = zip_source_buffer(zip, entry.content.constData(), zip_uint64_t(entry.content.size()), 0);
            // Once added, the source belongs to the archive, which frees it. The name is stored as
            // given, so an entry with ".." in it reaches the updater unchanged.
            index = zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
            if (entry.kind == ZipEntry::Link)
                type = S_IFLNK;
        }
        ASSERT_GE(index, 0) << zip_strerror(zip);
        // Unix archives carry the file's mode in the upper 16 bits of the external attributes. A
        // link with mode 0777 is 0120777, or 0xA1FF, and is stored as 0xA1FF0000; a plain 0644
        // file is 0100644 and is stored as 0x81A40000.
        zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (type | unsigned(entry.mode)) << 16);
    }
    // libzip writes the archive here, not as entries are added, so this result is the one that
    // tells whether the file exists whole.
    ASSERT_EQ(zip_close(zip), 0);
}

// Every file and folder below `folder`: path, rights, content.
QStringList treeOf(const QString &folder)
{
    QStringList lines;
    // Hidden and System bring in dot files and broken links too, so a work file left behind would
    // show up as an extra line.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = QDir(folder).relativeFilePath(entry.absoluteFilePath());
        // Qt gives owner, current user, group and others one hexadecimal digit each, so base 16
        // reads like a mode: a 0755 file looked at by its owner prints as 7755.
        const QString rights = QString::number(int(entry.permissions() & 0x7777), 16);
        lines.append(relative + u" "_s + rights + u" "_s
                     + (entry.isDir() ? u"<folder>"_s : QString::fromLatin1(readFile(entry.absoluteFilePath()).toHex())));
    }
    // The iterator promises no order; sorted, two listings of an unchanged folder are equal line
    // by line.
    lines.sort();
    return lines;
}

class Updater : public ::testing::Test
{
protected:
    // The program folder is a child of this one, so whatever an update puts beside the program
    // lands in here, where leftovers() looks, and goes away with the test.
    QTemporaryDir root;
    QString program;
    QByteArray publicKey;
    QByteArray secretKey;
    // The apostrophe is there on purpose: a row carried over by pasting its values into SQL text
    // would break on it.
    const ServerRow ourServer { u"db.example:5432/vantrel"_s, u"vantrel"_s, u"it's secret"_s };

    void SetUp() override
    {
        // sodium_init() returns 0 the first time, 1 when the library is already set up and -1 on
        // failure. Later tests in the same process get 1, hence the comparison with 0 rather than
        // equality.
        ASSERT_GE(sodium_init(), 0);
        ASSERT_TRUE(root.isValid());
        // Both arrays need their full size before the call, since libsodium writes through the
        // bare pointers and checks no length.
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                            reinterpret_cast<unsigned char *>(secretKey.data()));
        program = root.filePath(u"vantrel"_s);
        const QFile::Permissions runs = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        writeFile(program + u"/vantrel"_s, "old program", runs);
        writeFile(program + u"/CrvReport/Sales/a.rpt"_s, "old a");
        writeFile(program + u"/CrvReport/Sales/keep.rpt"_s, "kept");
        writeFile(program + u"/ZENKSYSTEMINFO.db"_s, settingsFile(root.path(), { ourServer }));
        // The key is stored as hexadecimal with a line end, while the tests hand runUpdate the raw
        // bytes. The file is part of the tree that must survive a refused update.
        writeFile(program + u"/"_s + PublicKeyFileName, publicKey.toHex() + "\n");
    }

    // The secret is a parameter, not the fixture's own key, so that a test can make a well-formed
    // signature with a key the installation does not know.
    QByteArray sign(const QByteArray &content, const QByteArray &secret) const
    {
        // Leaving the bytes unset is fine because the call below fills all of them; a detached
        // signature has a fixed length, so no length is asked back.
        QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(content.constData()), quint64(content.size()),
                             reinterpret_cast<const unsigned char *>(secret.constData()));
        return signature;
    }

    // An archive with one entry for each rule of a good install: a program to replace, a settings
    // file whose server row must give way to the user's, a report to replace and one to add, a
    // folder with a dot in its name, and a file outside the top folder that must not be installed.
    // It has no keep.rpt, so that file shows whether the install leaves the rest alone.
    QList<ZipEntry> goodEntries() const
    {
        return { { u"Vantrel Files/"_s, {}, 0755, ZipEntry::Folder },
                 { u"Vantrel Files/vantrel"_s, "new program", 0755 },
                 { u"Vantrel Files/ZENKSYSTEMINFO.db"_s, settingsFile(root.path(), { { u"(local)"_s, u""_s, u""_s } }) },
                 { u"Vantrel Files/CrvReport/Sales/a.rpt"_s, "new a" },
                 { u"Vantrel Files/CrvReport/Sales/b.rpt"_s, "new b" },
                 { u"Vantrel Files/a.b/c.txt"_s, "in a folder named with a dot" },
                 { u"Elsewhere/readme.txt"_s, "not installed" } };
    }

    // Returns the bytes, not the path, because the next call overwrites made.zip. That file lies
    // in `root`, outside the program folder, so it does not disturb a treeOf(program) snapshot.
    QByteArray archive(const QList<ZipEntry> &entries)
    {
        const QString path = root.filePath(u"made.zip"_s);
        writeZip(path, entries);
        return readFile(path);
    }

    // Looks for the updater's work folder, the kept old files and the file a climbing entry would
    // make. An empty string means none is there; otherwise the names show in the failed
    // comparison.
    QString leftovers() const
    {
        QStringList found;
        for (const QString &name : { u".vantrel.update"_s, u"vantrel.old"_s, u"escaped.txt"_s }) {
            if (QFileInfo::exists(root.filePath(name)))
                found.append(name);
        }
        return found.join(u", "_s);
    }
};

// Serves the archive and its signature as the maker's server would.
struct DownloadServer
{
    // The handler reads these three when a request comes in, so a test may fill them after the
    // server is running. They are declared before `service` and so outlive it when the struct is
    // destroyed.
    QByteArray archive;
    QByteArray signature;
    test::LoopbackService::Reply archiveReply;
    test::TrustTestCertificate trust;
    test::LoopbackService service { [this](const test::LoopbackService::Request &request) {
                                       if (request.path.endsWith(".zip.sig"))
                                           return test::LoopbackService::Reply { 200, signature };
                                       // The path is compared as sent, with the blank still
                                       // percent-encoded. `archiveReply` takes over once its body
                                       // is set; a reply with a null body counts as unset and the
                                       // archive is sent with status 200.
                                       if (request.path == "/Download/Vantrel%20Files.zip")
                                           return archiveReply.body.isNull() ? test::LoopbackService::Reply { 200, archive }
                                                                             : archiveReply;
                                       return test::LoopbackService::Reply { 404, "no such file" };
                                   },
                                    test::LoopbackService::Scheme::Https };
    // The server named as the setting would name it: the default path follows.
    QUrl address() const { return downloadAddress(service.address().mid(8)); }
};

TEST_F(Updater, ASignedArchiveInstallsOverTheFolderKeepingTheRestAndTheServerRow)
{
    DownloadServer server;
    ASSERT_TRUE(server.service.ready());
    server.archive = archive(goodEntries());
    // Served here in hexadecimal; the test of refused updates serves raw bytes, so both forms also
    // travel through a real download.
    server.signature = sign(server.archive, secretKey).toHex();
    EXPECT_EQ(server.address().path(), u"/Download/Vantrel Files.zip"_s);

    const QString kept = runUpdate(server.address(), program, publicKey);
    EXPECT_EQ(kept, program + u".old"_s);
    EXPECT_EQ(readFile(program + u"/vantrel"_s), "new program");
    EXPECT_TRUE(QFileInfo(program + u"/vantrel"_s).isExecutable());
    EXPECT_EQ(readFile(program + u"/CrvReport/Sales/a.rpt"_s), "new a");
    EXPECT_EQ(readFile(program + u"/CrvReport/Sales/b.rpt"_s), "new b");
    EXPECT_EQ(readFile(program + u"/CrvReport/Sales/keep.rpt"_s), "kept");
    EXPECT_EQ(readFile(program + u"/a.b/c.txt"_s), "in a folder named with a dot");
    EXPECT_FALSE(QFileInfo::exists(program + u"/Elsewhere"_s));
    EXPECT_EQ(serverRows(program + u"/ZENKSYSTEMINFO.db"_s), QList<ServerRow> { ourServer });
    // The settings file stays readable by the program's users, in its plain form.
    EXPECT_TRUE(QFileInfo(program + u"/ZENKSYSTEMINFO.db"_s).permissions() & QFile::ReadOther);
    EXPECT_FALSE(QFileInfo::exists(program + u"/ZENKSYSTEMINFO.db-wal"_s));
    // The old files are kept for a way back, as they were; nothing else is left.
    EXPECT_EQ(readFile(kept + u"/vantrel"_s), "old program");
    for (const char *beside : { "-wal", "-shm" })
        EXPECT_FALSE(QFileInfo::exists(kept + u"/ZENKSYSTEMINFO.db"_s + QLatin1String(beside))) << beside;
    EXPECT_FALSE(QFileInfo::exists(root.filePath(u".vantrel.update"_s)));

    // A second update keeps the first one's files as the way back.
    ASSERT_NO_THROW(runUpdate(server.address(), program, publicKey));
    // The way back is one step deep: the folder now holds what the first update installed, and
    // "old program" is no longer in it.
    EXPECT_EQ(readFile(kept + u"/vantrel"_s), "new program");
    EXPECT_EQ(serverRows(program + u"/ZENKSYSTEMINFO.db"_s), QList<ServerRow> { ourServer });
}

TEST_F(Updater, ASignatureIsTakenAsItsBytesOrInHexadecimal)
{
    // A signature whose bytes begin with one that looks like a blank is still those bytes.
    const QString file = root.filePath(u"content"_s);
    QByteArray signature;
    // The key is new in each run, so no fixed content is known to give such a signature. Six of
    // 256 first bytes count as blanks, so about one try in 43 fits and 10000 tries are ample. Code
    // that trimmed the downloaded bytes would cut such a signature short.
    for (int i = 0; i < 10000; ++i) {
        writeFile(file, "content " + QByteArray::number(i));
        signature = sign(readFile(file), secretKey);
        if (QByteArray(" \t\n\r\v\f").contains(signature.front()))
            break;
    }
    ASSERT_TRUE(QByteArray(" \t\n\r\v\f").contains(signature.front()));
    EXPECT_TRUE(signatureMatches(file, signature, publicKey));
    EXPECT_TRUE(signatureMatches(file, signature.toHex() + "\n", publicKey));
    QByteArray altered = signature;
    // One flipped bit is enough to make the signature wrong while its length stays right, so this
    // tests the check itself; the 63 bytes below test the length, one short of 64.
    altered[10] = char(altered[10] ^ 1);
    EXPECT_FALSE(signatureMatches(file, altered, publicKey));
    EXPECT_FALSE(signatureMatches(file, signature.left(63), publicKey));
    writeFile(file, "another content");
    EXPECT_FALSE(signatureMatches(file, signature, publicKey));
}

TEST_F(Updater, TheServerRowsOfTheSettingsFileAreKeptEachOnce)
{
    const ServerRow local { u"(local)"_s, u""_s, u""_s };
    const struct
    {
        const char *what;
        QList<ServerRow> before;
        QList<ServerRow> shipped;
        // The rows expected after the install. The user's row replaces the shipped one instead of
        // joining it, and a doubled row comes out once; with no row before, the shipped row stays.
        QList<ServerRow> after;
    } cases[] = {
        { "a server row over the shipped one", { ourServer }, { local }, { ourServer } },
        { "into a file without rows", { ourServer }, {}, { ourServer } },
        { "a row the old updater doubled", { ourServer, ourServer }, { local }, { ourServer } },
        { "no row before: nothing is added", {}, { local }, { local } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(program + u"/ZENKSYSTEMINFO.db"_s, settingsFile(root.path(), c.before));
        QList<ZipEntry> entries { { u"Vantrel Files/ZENKSYSTEMINFO.db"_s, settingsFile(root.path(), c.shipped) } };
        writeZip(root.filePath(u"rows.zip"_s), entries);
        // Installs straight from the file, with no download or signature, so a failure here points
        // at the handling of the settings rows.
        ASSERT_NO_THROW(installArchive(root.filePath(u"rows.zip"_s), program));
        EXPECT_EQ(serverRows(program + u"/ZENKSYSTEMINFO.db"_s), c.after);
    }
}

TEST_F(Updater, ARefusedUpdateLeavesTheInstallationAsItWas)
{
    // Taken before any attempt and compared after each case, so a change left by one refusal would
    // also show in the cases that follow.
    const QStringList installed = treeOf(program);
    const QByteArray good = archive(goodEntries());
    QByteArray otherSecret(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    QByteArray otherPublic(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(otherPublic.data()),
                        reinterpret_cast<unsigned char *>(otherSecret.data()));
    QList<ZipEntry> climbing = goodEntries();
    // Joined as it stands to the program folder, this name leads to `root`: the first ".." undoes
    // "Vantrel Files" and the second leaves the program folder. leftovers() looks for escaped.txt
    // there.
    climbing.append({ u"Vantrel Files/../../escaped.txt"_s, "out of the folder" });
    QList<ZipEntry> linked = goodEntries();
    // In a zip a link's content is its target, so this entry would make `lib` point at /etc.
    linked.append({ u"Vantrel Files/lib"_s, "/etc", 0777, ZipEntry::Link });
    const QList<ZipEntry> topless { { u"Elsewhere/vantrel"_s, "new program", 0755 } };

    const struct
    {
        const char *what;
        QByteArray archive;
        bool signedByAnother;
        bool cutShort;
        int status;
        QString says;
    } cases[] = {
        { "a signature by another key", good, true, false, 200, u"not signed by the maker"_s },
        { "a download cut short", good, false, true, 200, u"download"_s },
        { "an entry that climbs out of the folder", archive(climbing), false, false, 200, u"outside the program folder"_s },
        { "a link", archive(linked), false, false, 200, u"holds a link"_s },
        { "no top folder", archive(topless), false, false, 200, u"holds no folder"_s },
        { "no archive on the server", good, false, false, 404, u"404"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DownloadServer server;
        ASSERT_TRUE(server.service.ready());
        server.archive = c.archive;
        // The climbing, linked and topless archives carry a good signature, so their refusal has
        // to come from the look at the entries and not from the signature check.
        server.signature = sign(c.archive, c.signedByAnother ? otherSecret : secretKey);
        // Half of the body is sent while the full size is given beside it, so the client can tell
        // that bytes are missing.
        if (c.cutShort)
            server.archiveReply = { 200, c.archive.left(c.archive.size() / 2), false, c.archive.size() };
        if (c.status != 200)
            server.archiveReply = { c.status, "no such file" };
        try {
            runUpdate(server.address(), program, publicKey);
            // Unlike a fatal assertion this lets the test go on, so the tree and the leftovers are
            // still compared after an unexpected install.
            ADD_FAILURE() << "installed";
        } catch (const UpdateError &e) {
            EXPECT_TRUE(e.text().contains(c.says)) << e.text().toStdString();
        }
        EXPECT_EQ(treeOf(program), installed);
        EXPECT_EQ(leftovers(), QString());
    }
    // Only https.
    EXPECT_THROW(downloadAddress(u"http://example.com/Download/Vantrel%20Files.zip"_s), UpdateError);
    EXPECT_THROW(downloadAddress(u""_s), UpdateError);
    // No key beside the program, no update.
    QFile::remove(program + u"/"_s + PublicKeyFileName);
    EXPECT_THROW(readPublicKey(program), UpdateError);
}

// A server that stops answering is given up after the bound, and said to be so.
TEST_F(Updater, AServerThatDoesNotAnswerIsToldSo)
{
    test::TrustTestCertificate trust;
    test::LoopbackService silent([](const test::LoopbackService::Request &) {
        return test::LoopbackService::Reply { 200, {}, true };
    },
                                 test::LoopbackService::Scheme::Https);
    ASSERT_TRUE(silent.ready());
    try {
        // The bound is passed in to keep the wait at one second; the expected text repeats that
        // number.
        download(downloadAddress(silent.address().mid(8)), root.filePath(u"stalled.zip"_s), std::chrono::seconds(1));
        ADD_FAILURE() << "a server that did not answer gave a download";
    } catch (const UpdateError &e) {
        EXPECT_EQ(e.text(), u"The download server at 127.0.0.1 did not answer for 1 seconds, so the download was given "
                            u"up; nothing was installed."_s);
    }
}

// The download's file, at a name where another user put their link to a file of the user's, their
// named pipe, their file anyone may write or their folder: refused in words naming it before
// anything is asked of the server, at once, and left as it was; the user's file too.
TEST_F(Updater, ADownloadWhereAnotherUserPutSomethingIsRefusedAndLeft)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files are given to another user, which only the superuser can do";
    // The canonical path has no links in it, so the path in the expected words and the one the
    // refusal names agree even where the temporary folder is reached through a link.
    const QString folder = QFileInfo(root.path()).canonicalFilePath() + u"/shared"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    // mkpath's mode is cut down by the umask, so the folder is opened to everyone explicitly, as a
    // folder shared between users would be.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString users = folder + u"/users.zip"_s;
    {
        QFile out(users);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("THE USER'S OWN");
    }
    const QString file = folder + u"/Vantrel Files.zip"_s;
    const QByteArray name = QFile::encodeName(file);
    const struct
    {
        const char *what;
        std::function<void()> plant;
        QString words;
    } cases[] = {
        { "their link to the user's file",
          [&] { ASSERT_EQ(::symlink(QFile::encodeName(users).constData(), name.constData()), 0); },
          u"The file %1 cannot be written: it is a link."_s.arg(file) },
        { "their named pipe", [&] { ASSERT_EQ(::mkfifo(name.constData(), 0666), 0); },
          u"%1 is a named pipe, not a plain file."_s.arg(file) },
        { "their file anyone may write",
          [&] {
              QFile out(file);
              ASSERT_TRUE(out.open(QIODevice::WriteOnly));
              out.write("THEIRS");
              out.close();
              ASSERT_EQ(::chmod(name.constData(), 0666), 0);
          },
          u"The file %1 cannot be written: it is another user's file."_s.arg(file) },
        { "their folder", [&] { ASSERT_TRUE(QDir().mkdir(file)); }, u"%1 is a folder, not a plain file."_s.arg(file) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        // lchown changes the link itself. chown would follow it and give away the user's own file,
        // and the case would no longer be a link of another user's.
        ASSERT_EQ(::lchown(name.constData(), 4321, 4321), 0);
        struct stat before {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        // Opening a pipe for writing can block until someone reads it, so this case also shows
        // that the kind of file is judged before such an open.
        try {
            // No server answers there: the refusal comes before any request.
            download(QUrl(u"https://127.0.0.1:9/Vantrel%20Files.zip"_s), file, std::chrono::seconds(1));
            ADD_FAILURE() << "downloaded";
        } catch (const UpdateError &e) {
            // The file is named once.
            EXPECT_EQ(e.text(), u"The download cannot be saved. "_s + c.words);
        }
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        // A file removed and made again would usually get another inode, and one opened with
        // truncation would have size 0; together with the mode these show that the planted thing
        // was not touched.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        QFile in(users);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), "THE USER'S OWN");
        // Takes away the link, pipe or file but fails on a folder, which the next line clears. The
        // name must be free before the next case plants something there.
        QFile::remove(file);
        QDir(file).removeRecursively();
    }
}

// In the child: the install of the archive named with files held to a small size, as on a
// nearly full disk; ends 3 when the install was refused.
int installOnASmallDisk()
{
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error, which the updater can report as it would a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for each file written, not for their sum: 256 KiB is 262144 bytes, and
    // big.bin unpacks to 1048576, four times as much, while the other entries fit.
    const rlimit limit { 256 * 1024, 256 * 1024 };
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 10;
    try {
        installArchive(qEnvironmentVariable("UPDATE_ARCHIVE"), qEnvironmentVariable("UPDATE_PROGRAM"));
    } catch (const UpdateError &e) {
        // The parent sees the child's output and exit code, not its exception, so the words are
        // printed for it to search. Code 3 means refused, 0 installed and 10 that the limit could
        // not be set.
        std::printf("%s\n", e.what());
        return 3;
    }
    return 0;
}
const test::ChildRegistration smallDisk("install-on-a-small-disk", installOnASmallDisk);

TEST_F(Updater, AFullDiskLeavesTheInstallationAsItWas)
{
    const QStringList installed = treeOf(program);
    QList<ZipEntry> entries = goodEntries();
    entries.append({ u"Vantrel Files/big.bin"_s, QByteArray(1024 * 1024, 'v') });
    writeZip(root.filePath(u"big.zip"_s), entries);
    const test::ChildEnd end = test::runChild(
        u"install-on-a-small-disk"_s,
        { { u"UPDATE_ARCHIVE"_s, root.filePath(u"big.zip"_s) }, { u"UPDATE_PROGRAM"_s, program } });
    EXPECT_EQ(end.exitCode, 3) << end.output.toStdString();
    EXPECT_TRUE(end.output.contains(u"cannot be written"_s)) << end.output.toStdString();
    EXPECT_EQ(treeOf(program), installed);
    EXPECT_EQ(leftovers(), QString());
}

// In the child: as a user who may not change the program folder (the test's own user cannot
// be held back as the superuser, so the child becomes nobody), asks whether it may.
int mayNotChange()
{
    // The group goes first, because after setuid the process no longer has the right to change it.
    // The change cannot be undone, which is why it happens in a child. A test not run as the
    // superuser skips it and is held back by the folder's mode.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 10;
    try {
        requireWritable(qEnvironmentVariable("UPDATE_PROGRAM"));
    } catch (const UpdateError &e) {
        std::printf("%s\n", e.what());
        return 3;
    }
    return 0;
}
const test::ChildRegistration readOnly("may-not-change", mayNotChange);

TEST_F(Updater, AFolderThisUserMayNotChangeIsSaidPlainly)
{
    // Another user finds the folder, and may not write in it.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QFile::Permissions open = QFileInfo(program).permissions();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                       | QFile::ReadOther | QFile::ExeOther);
    const test::ChildEnd end = test::runChild(u"may-not-change"_s, { { u"UPDATE_PROGRAM"_s, program } });
    // Given back before the checks, because the files inside cannot be deleted from a folder
    // without write permission when the fixture clears up.
    QFile::setPermissions(program, open);
    EXPECT_EQ(end.exitCode, 3) << end.output.toStdString();
    EXPECT_TRUE(end.output.contains(u"cannot be changed by this user"_s)) << end.output.toStdString();
}

// The desk's settings file names the download server only where it is the user's own: one another
// user could have written into (open to everyone's writing where others may enter its folder), or
// another user's, is refused in words naming it, and left as it was. In a folder no other user may
// enter, the user's own file is the user's whatever its mode.
TEST_F(Updater, ADesksSettingsFileNotTheUsersOwnNamesNoServer)
{
    QTemporaryDir data;
    const QString file = data.filePath(localsettings::FileName);
    ASSERT_TRUE(QFile::copy(paths::programFolder() + u"/"_s + localsettings::FileName, file));
    {
        auto settings = db::Connection::openSqliteFile(file);
        // Clears whatever address the shipped copy may hold, so that the planted one is the single
        // row under this name.
        settings->execute(u"DELETE FROM ProgramSetting WHERE SettingName = ?"_s, { localsettings::UpdateAddress });
        settings->execute(u"INSERT INTO ProgramSetting (SettingName, SettingValue) VALUES (?, ?)"_s,
                          { localsettings::UpdateAddress, u"https://planted.example"_s });
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_EQ(downloadAddressSetting(data.path(), program), u"https://planted.example"_s) << "the user's own";

    struct Case
    {
        const char *what;
        unsigned owner;
        unsigned mode;
        unsigned folderMode;
        const char *words; // nullptr: the address is taken from it
    };
    const Case cases[] = {
        { "the user's own, others may write", unsigned(::geteuid()), 0666, 0755, "Other users can write into" },
        { "the user's own, open to all, in a folder no other user may enter", unsigned(::geteuid()), 0666, 0700,
          nullptr },
        { "another user's", 4321, 0644, 0700, "another user's" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != ::geteuid() && ::geteuid() != 0)
            continue; // another user's file can only be made by the superuser
        // Access depends on the folder and the file together: mode 0666 is refused under a 0755
        // folder but accepted under 0700, where no other user can reach the file. Folder mode,
        // owner and file mode are therefore all set anew for each case.
        ASSERT_EQ(::chmod(QFile::encodeName(data.path()).constData(), c.folderMode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        const QByteArray before = readFile(file);
        // Holds either the address or the refusal's words, so an address taken from a file that
        // should be refused fails the checks on the words below.
        QString said;
        try {
            said = downloadAddressSetting(data.path(), program);
        } catch (const UpdateError &e) {
            said = e.text();
        }
        if (!c.words) {
            EXPECT_EQ(said, u"https://planted.example"_s);
            continue;
        }
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(file))) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(c.words))) << said.toStdString();
        EXPECT_TRUE(readFile(file) == before) << "left as it was";
        struct stat seen {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &seen), 0);
        EXPECT_EQ(seen.st_uid, c.owner);
        // The mask drops the file type bits from st_mode, leaving the permission bits that chmod
        // set.
        EXPECT_EQ(seen.st_mode & 07777, c.mode);
    }
}

TEST_F(Updater, TheWindowSaysWhatWentWrongAndStaysOpen)
{
    // Neither the desk's settings nor the shipped file name a download server.
    QTemporaryDir data;
    // Set before the window is built, since its label already shows the outcome of the address
    // lookup.
    qputenv("VANTREL_HOME", QFile::encodeName(data.path()));
    Form1 window(program);
    EXPECT_EQ(window.windowTitle(), u"Application Update"_s);
    const QString noAddress = u"No download address is set for this installation (UpdateAddress in the settings file)."_s;
    EXPECT_EQ(window.findChild<QLabel *>(u"LblAddress"_s)->text(), noAddress);
    auto *button = window.findChild<QPushButton *>(u"cmdUpdate"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Please click for update"_s);
    {
        // The expected message is registered before the click, because mouseClick runs the
        // button's handler before it returns.
        test::MessageScript messages;
        messages.expect(MessageKind::Error, u"Failed to update file.\n"_s + noAddress);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The button works again after the failure, so the user can retry without opening the window
    // anew.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(readFile(program + u"/vantrel"_s), "old program");
    qunsetenv("VANTREL_HOME");
}

} // namespace
