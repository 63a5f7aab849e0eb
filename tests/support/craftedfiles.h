#pragma once

#include "platform/db/connection.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Database files damaged or tampered with as a failing disk, a stick pulled out or a hand
// with a tool might: each stays a readable SQLite file that SQLite's own check of a file
// opened for reading passes.
namespace vantrel::test {

// Overwrites the first four letters of the collation of `table`'s first text column
// ("NOCASE") with 0xFF bytes, wherever the file holds the text of the table's layout. The
// file must be closed and without a log beside it.
inline void damageCollation(const QString &file, const QString &table)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
    const QByteArray bytes = f.readAll();
    const QByteArray layout = "CREATE TABLE \"" + table.toUtf8() + "\"";
    int damaged = 0;
    for (qsizetype at = bytes.indexOf(layout); at >= 0; at = bytes.indexOf(layout, at + 1)) {
        const qsizetype collation = bytes.indexOf("NOCASE", at);
        ASSERT_GT(collation, at);
        ASSERT_TRUE(f.seek(collation));
        ASSERT_EQ(f.write(QByteArray(4, char(0xFF))), 4);
        ++damaged;
    }
    ASSERT_GT(damaged, 0) << "the file holds no layout of " << table.toStdString();
}

// Writes three journal vouchers whose numbers are 47 letters long (the column keeps 15) into
// the company database file `file`, with the checks turned off.
inline void writeRowsPastChecks(const QString &file)
{
    auto f = db::Connection::openSqliteFile(file);
    f->executeDdl(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    for (int i = 1; i <= 3; ++i)
        f->execute(QStringLiteral("INSERT INTO JournalMaster (VNo, VDate, VTime) VALUES (?, ?, ?)"),
                   QVariantList { QVariant(QString(46, QLatin1Char('J')) + QString::number(i)),
                                  QVariant(QDate(2024, 8, 1)), QVariant(QDateTime(QDate(2024, 8, 1), QTime(10, 0))) });
    f->executeDdl(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

// Replaces `from` by `to` in the text of the layout of `table` that the database file `file`
// keeps (a width, a key, a collation written otherwise), leaving its rows as they are.
inline void rewriteLayout(const QString &file, const QString &table, const QString &from, const QString &to)
{
    auto f = db::Connection::openSqliteFile(file);
    f->executeDdl(QStringLiteral("PRAGMA writable_schema = ON"));
    f->execute(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, ?, ?) WHERE name = ?"), { from, to, table });
    f->executeDdl(QStringLiteral("PRAGMA writable_schema = OFF"));
    f->executeDdl(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

// Runs `statements` on the database file `file` as a hand with a tool might: references,
// checks and the reserve on SQLite's own names not enforced; the file is left without a log
// beside it.
inline void tamper(const QString &file, const QStringList &statements)
{
    auto f = db::Connection::openSqliteFile(file);
    f->executeDdl(QStringLiteral("PRAGMA foreign_keys = OFF"));
    f->executeDdl(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    f->executeDdl(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    f->executeDdl(QStringLiteral("PRAGMA writable_schema = ON"));
    for (const QString &statement : statements)
        f->executeDdl(statement);
    f->executeDdl(QStringLiteral("PRAGMA writable_schema = OFF"));
    f->executeDdl(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

// `table` made again by CREATE TABLE ... AS from `select` (which reads the table as it
// was): the columns chosen, their kinds only, no keys, checks, collations or references.
inline QStringList rebuiltAs(const QString &table, const QString &select)
{
    const QString aside = table + QStringLiteral("_as");
    return { QStringLiteral("CREATE TABLE \"%1\" AS %2").arg(aside, select),
             QStringLiteral("DROP TABLE \"%1\"").arg(table),
             QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(aside, table) };
}

// A backup file changed by hand, and whether the program takes it.
struct CraftedFile
{
    const char *what;
    std::function<void(const QString &file)> craft;
    bool sound;
    // Its fault is in its rows, which a server refuses as they are copied in.
    bool inRows = false;
};

// Backups of a company holding the default data, changed in its layout or rows as the
// program never would (and, for contrast, only in how a layout is written): each stays a file
// SQLite's own check passes. Every one the program refuses is told as a damaged file.
inline std::vector<CraftedFile> craftedCompanyFiles()
{
    // A journal voucher, in the form the program writes, with the further statements given.
    const auto journal = [](QStringList more) {
        return [more](const QString &file) {
            QStringList statements { QStringLiteral(
                "INSERT INTO JournalMaster (VNo, VDate, VTime) VALUES ('J1', '2024-08-01 00:00:00', '2024-08-01 "
                "10:00:00.125')") };
            tamper(file, statements + more);
        };
    };
    const auto posting = [](const QString &ledger, const QString &amount) {
        return QStringLiteral("INSERT INTO JournalDetails (VNo, SNo, GLCode, DrCurrAmt, CrCurrAmt, DrLocalAmt, "
                              "CrLocalAmt) VALUES ('J1', 1, %1, %2, 0, %2, 0)")
            .arg(ledger, amount);
    };
    const QString ledger = QStringLiteral("(SELECT GlCode FROM GeneralLedger ORDER BY GlCode LIMIT 1)");
    const QString remarks = QStringLiteral("UPDATE JournalMaster SET Remarks = %1");
    const QString vno = QStringLiteral("\"VNo\" TEXT COLLATE NOCASE NOT NULL CONSTRAINT \"JournalMaster_VNo_len\" "
                                       "CHECK (length(\"VNo\") <= 15)");
    const QString head = QStringLiteral("CREATE TABLE \"JournalMaster\" (");
    return {
        // What the program writes, and a table's layout written otherwise but the same.
        { "a journal voucher of the program's own", journal({ posting(ledger, QStringLiteral("1250.5")),
                                                            remarks.arg(QStringLiteral("'नेपाल क्ष 🇳🇵'")) }),
          true },
        { "a table written with other blanks and case",
          [head](const QString &file) {
              rewriteLayout(file, QStringLiteral("JournalMaster"), head, QStringLiteral("create table \"JournalMaster\"("));
              rewriteLayout(file, QStringLiteral("JournalMaster"), QStringLiteral(",\n  "), QStringLiteral(" , "));
          },
          true },
        // A column as an earlier release wrote it, in the type the books were designed with.
        { "a key column in an earlier release's form",
          [vno](const QString &file) {
              rewriteLayout(file, QStringLiteral("JournalMaster"), vno, QStringLiteral("\"VNo\" VARCHAR(15) NOT NULL"));
          },
          true },
        // Objects that are no layout of the program's.
        { "a key column wider than any release wrote it",
          [vno](const QString &file) {
              rewriteLayout(file, QStringLiteral("JournalMaster"), vno, QStringLiteral("\"VNo\" VARCHAR(30) NOT NULL"));
          },
          false },
        { "a trigger named as SQLite's own index",
          [](const QString &file) {
              tamper(file, { QStringLiteral(
                  "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('trigger', "
                  "'sqlite_autoindex_zz', 'JournalMaster', 0, 'CREATE TRIGGER sqlite_autoindex_zz AFTER INSERT ON "
                  "JournalMaster BEGIN DELETE FROM ACTransaction; END')") });
          },
          false },
        { "a table of SQLite's name that SQLite never makes",
          [](const QString &file) {
              tamper(file, { QStringLiteral("CREATE TABLE sqlite_notes (note TEXT)") });
          },
          false },
        { "a key column in another collation without its length check",
          [head, vno](const QString &file) {
              rewriteLayout(file, QStringLiteral("JournalMaster"), head, QStringLiteral("CREATE TABLE \"JournalMaster\"("));
              rewriteLayout(file, QStringLiteral("JournalMaster"), vno,
                            QStringLiteral("\"VNo\" TEXT COLLATE BINARY NOT NULL"));
          },
          false },
        { "a table made again without a column",
          [](const QString &file) {
              tamper(file, rebuiltAs(QStringLiteral("JournalMaster"),
                                     QStringLiteral("SELECT VNo, VDate, VMiti, VTime, CurrCode, CurrRate, Remarks "
                                                    "FROM JournalMaster")));
          },
          false },
        // A column dropped as SQLite drops one: what is left of the table's text, its keys
        // and its references are all the layout's own; only the count of its columns tells.
        { "a column dropped from its table",
          [](const QString &file) {
              tamper(file, { QStringLiteral("ALTER TABLE \"JournalMaster\" DROP COLUMN \"CurrRate\"") });
          },
          false },
        { "a table made again without its key, a number twice",
          [](const QString &file) {
              tamper(file, rebuiltAs(QStringLiteral("JournalMaster"), QStringLiteral("SELECT * FROM JournalMaster"))
                               + QStringList { QStringLiteral(
                                   "INSERT INTO JournalMaster (VNo, VDate, VTime) VALUES ('J1', '2024-08-01 "
                                   "00:00:00', '2024-08-01 10:00:00'), ('J1', '2024-08-02 00:00:00', '2024-08-02 "
                                   "10:00:00')") });
          },
          false },
        // Rows the program never writes.
        { "letters in an amount", journal({ posting(ledger, QStringLiteral("'abc'")) }), false, true },
        { "a posting to a ledger that does not exist", journal({ posting(QStringLiteral("'NO SUCH'"), QStringLiteral("100")) }),
          false, true },
        { "no date in a date column", journal({ QStringLiteral("UPDATE JournalMaster SET VDate = 'not a date'") }), false, true },
        { "a day the calendar lacks", journal({ QStringLiteral("UPDATE JournalMaster SET VDate = '2024-02-30 00:00:00'") }),
          false, true },
        { "a NUL byte in a text", journal({ remarks.arg(QStringLiteral("'ab' || char(0) || 'cd'")) }), false, true },
        { "a text that is no UTF-8", journal({ remarks.arg(QStringLiteral("CAST(x'41FF42' AS TEXT)")) }), false, true },
        { "a text just past its column's length",
          journal({ remarks.arg(QStringLiteral("printf('%.*c', 1025, 'r')")) }), false, true },
        { "bytes in an amount",
          journal({ posting(ledger, QStringLiteral("x'00'")) }), false, true },
    };
}

} // namespace vantrel::test
