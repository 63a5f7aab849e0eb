#pragma once

#include "platform/db/connection.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <gtest/gtest.h>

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

} // namespace vantrel::test
