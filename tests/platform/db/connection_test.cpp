/*
 * Checks a database connection on SQLite and on PostgreSQL with the same cases: how values compare
 * and read back, how failures are classified, and how transactions, streams, parallel sessions and
 * held keys behave. The fixture creates a ledger table and a posting table that refers to it, and
 * the tests work through one borrowed connection, counting on the tables being empty at the start.
 * Where a value can be read by more than one path, the tests read the same rows by two of them and
 * compare. Where the engines differ by design, a test branches on the engine or skips. Two jobs
 * registered at namespace scope run in child processes, for the test that asks for a key from
 * another program.
 */
#include "tests/support/dbtest.h"

#include "platform/db/schema.h"
#include "platform/db/sessions.h"
#include "tests/support/childprocess.h"
#include "tests/support/eventwait.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <array>
#include <atomic>
#include <csignal>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::db;
namespace s = vantrel::db::schema;

namespace {

// A master and a detail table that behave as the books' tables do.
s::Table ledgerTable()
{
    // A column is given by its name, its type, whether it refuses NULL, and its default. GLCode is
    // the key and GLDesc must be unique, so a duplicate can be provoked on either one alone. Tests
    // that count columns rely on there being four of them here.
    return { QStringLiteral("Ledger"),
             { { QStringLiteral("GLCode"), s::varChar(15), true, {} },
               { QStringLiteral("GLDesc"), s::varChar(50), true, {} },
               { QStringLiteral("OpeningDr"), s::decimal(18, 2), false, s::Default::of(0) },
               { QStringLiteral("CreatedOn"), s::dateTime(), false, {} } },
             { QStringLiteral("GLCode") },
             { { QStringLiteral("GLDesc") } },
             {} };
}

// Refers to Ledger by GLCode without any cascade, so a ledger with postings can be neither deleted
// nor renamed. Dr has a default and VDate may be NULL, which lets a test insert a posting with
// nothing but its ledger code.
s::Table postingTable()
{
    return { QStringLiteral("Posting"),
             { { QStringLiteral("Id"), s::identity(), true, {} },
               { QStringLiteral("GLCode"), s::varChar(15), true, {} },
               { QStringLiteral("VDate"), s::dateTime(), false, {} },
               { QStringLiteral("Dr"), s::decimal(18, 2), false, s::Default::of(0) } },
             { QStringLiteral("Id") },
             {},
             { { { QStringLiteral("GLCode") }, QStringLiteral("Ledger"), { QStringLiteral("GLCode") } } } };
}

// Holds the connection and the two tables the cases share. The tests are parameterised by engine,
// so a statement written here has to be understood by both, unless the test asks engine() first.
class ConnectionTest : public test::DbTest
{
protected:
    // Ledger is created before Posting because the foreign key of Posting needs its parent table
    // to exist. A fatal failure in the base SetUp returns only from that function, hence the check
    // before the database is touched.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        db = &database();
        for (const auto &table : { ledgerTable(), postingTable() })
            createTables(*db, s::createTable(engine(), table));
    }

    void addLedger(const QString &code, const QString &desc)
    {
        db->execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"), { code, desc });
    }

    // Runs a statement that is expected to fail and returns the kind of its error, checking on the
    // way that the server's own text came along. Should the statement succeed, a failure is
    // recorded before Other is returned; without that, a case expecting Other would pass on a
    // statement that worked.
    ErrorKind failureOf(const QString &sql, const QVariantList &params)
    {
        try {
            db->execute(sql, params);
        } catch (const Error &e) {
            EXPECT_FALSE(e.serverText().isEmpty());
            return e.kind();
        }
        ADD_FAILURE() << "statement succeeded: " << sql.toStdString();
        return ErrorKind::Other;
    }

    // Borrowed from the base fixture, and set in SetUp; tests must not delete it.
    Connection *db = nullptr;
};

// Stores "Cash" under the code "CASH" and then looks for it in other letter cases: by equality, by
// LIKE and by key. The value that comes back is spelled as it was stored, so only the comparison
// is blind to case, not the storage.
TEST_P(ConnectionTest, TextComparesWithoutCase)
{
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT count(*) FROM Ledger WHERE GLDesc = ?"), { QStringLiteral("cash") })
            .toInt(),
        1);
    // The pattern is in capitals while the stored text is "Cash", so LIKE has to ignore case too.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger WHERE GLDesc LIKE ?"),
                         { QStringLiteral("CA%") })
                  .toInt(),
              1);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT GLDesc FROM Ledger WHERE GLCode = ?"), { QStringLiteral("cash") })
            .toString(),
        QStringLiteral("Cash"));
    // Keys are as blind to case as comparisons.
    EXPECT_EQ(failureOf(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"),
                        { QStringLiteral("C2"), QStringLiteral("cash") }),
              ErrorKind::UniqueDuplicate);
    // The description is new this time and only the code repeats, so the primary key alone can
    // refuse the row. The insert before it did the reverse, with a new code and a repeated
    // description, and so reached the unique constraint.
    EXPECT_EQ(failureOf(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"),
                        { QStringLiteral("cash"), QStringLiteral("Cash In Hand") }),
              ErrorKind::PrimaryKeyDuplicate);
}

// An order by character code would put capitals first and give Apple, Date, banana, cherry. The
// mixed case of the four words is what makes the two orders differ.
TEST_P(ConnectionTest, OrderByIgnoresCase)
{
    addLedger(QStringLiteral("B"), QStringLiteral("banana"));
    addLedger(QStringLiteral("A"), QStringLiteral("Apple"));
    addLedger(QStringLiteral("C"), QStringLiteral("cherry"));
    addLedger(QStringLiteral("D"), QStringLiteral("Date"));
    QStringList order;
    for (const auto &row : db->select(QStringLiteral("SELECT GLDesc FROM Ledger ORDER BY GLDesc")))
        order.append(row.text(0));
    EXPECT_EQ(order,
              (QStringList { QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("cherry"),
                             QStringLiteral("Date") }));
}

// Provokes one failure after another and compares the kind each is given. The cases run outside a
// transaction, so a failed statement does not spoil the next one.
TEST_P(ConnectionTest, EachErrorIsClassified)
{
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    // This posting puts CASH in use, which the cases that delete and rename the ledger depend on.
    db->execute(QStringLiteral("INSERT INTO Posting (GLCode, Dr) VALUES (?, ?)"),
                { QStringLiteral("CASH"), 10.0 });

    struct Case
    {
        const char *what;
        QString sql;
        QVariantList params;
        ErrorKind expected;
    };
    // Each statement breaks a single rule, so that the expected kind cannot be hidden by another
    // failure. The sixteen letters from A to P are one more than the fifteen GLCode takes, and the
    // syntax error stands for whatever has no kind of its own.
    const Case cases[] = {
        { "fifteen characters fit, sixteen do not",
          QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"),
          { QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Sixteen") },
          ErrorKind::TooLong },
        { "not null",
          QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"),
          { QStringLiteral("X"), QVariant() },
          ErrorKind::NotNull },
        { "posting to a ledger that does not exist",
          QStringLiteral("INSERT INTO Posting (GLCode, Dr) VALUES (?, ?)"),
          { QStringLiteral("NOPE"), 1.0 },
          ErrorKind::ForeignKeyMissingParent },
        { "deleting a ledger in use",
          QStringLiteral("DELETE FROM Ledger WHERE GLCode = ?"),
          { QStringLiteral("CASH") },
          ErrorKind::ForeignKeyInUse },
        { "renaming a ledger in use",
          QStringLiteral("UPDATE Ledger SET GLCode = ? WHERE GLCode = ?"),
          { QStringLiteral("CASH2"), QStringLiteral("CASH") },
          ErrorKind::ForeignKeyInUse },
        { "syntax", QStringLiteral("SELEC nothing"), {}, ErrorKind::Other },
    };
    // The trace names the case in a failure message, since all of them fail on the same line.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(c.sql, c.params), c.expected);
    }
    // The longest value that fits is taken.
    addLedger(QStringLiteral("ABCDEFGHIJKLMNO"), QStringLiteral("Fifteen"));
}

// Needs no statement: the errors are built by hand, with an empty server text. A value that is too
// long breaks the limit of a column, not a key or a reference, and so does not count as a
// violation of integrity.
TEST_P(ConnectionTest, IntegrityViolationsAreToldFromOtherFailures)
{
    EXPECT_TRUE(Error(ErrorKind::ForeignKeyInUse, {}).isIntegrityViolation());
    EXPECT_TRUE(Error(ErrorKind::PrimaryKeyDuplicate, {}).isIntegrityViolation());
    EXPECT_FALSE(Error(ErrorKind::TooLong, {}).isIntegrityViolation());
    EXPECT_FALSE(Error(ErrorKind::Other, {}).isIntegrityViolation());
}

// Follows units of work through the ways they can end: left without a commit, committed, broken by
// a failed statement, and nested. The row count after each block shows what reached the table.
TEST_P(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    {
        // The block is there for its closing brace: it destroys the transaction uncommitted, and
        // that is what rolls it back. The count must come after the brace, or it would still see
        // the row.
        Transaction tx(*db);
        addLedger(QStringLiteral("A"), QStringLiteral("Abandoned"));
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 0);
    EXPECT_FALSE(db->inTransaction());

    {
        Transaction tx(*db);
        addLedger(QStringLiteral("K"), QStringLiteral("Kept"));
        tx.commit();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 1);

    // A failure inside the unit spoils all of it, on both engines alike, even when the
    // caller catches the error and carries on.
    {
        // L goes in, then the second K breaks the primary key. The error is caught by the test,
        // yet commit must throw, and the count stays at 1: K from the block before, and no L.
        Transaction tx(*db);
        addLedger(QStringLiteral("L"), QStringLiteral("Lost"));
        EXPECT_THROW(addLedger(QStringLiteral("K"), QStringLiteral("Duplicate")), Error);
        EXPECT_THROW(tx.commit(), Error);
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 1);

    // One connection carries one unit of work at a time, so opening a second while the first is
    // alive throws. The outer one is never committed and rolls back at the end of the test.
    Transaction outer(*db);
    EXPECT_THROW(Transaction inner(*db), Error);
}

// Checks that dates are ordered and compared as points in time on both engines, including around
// the turn of 2050 and of the century, and that a time of day survives to the millisecond.
TEST_P(ConnectionTest, DatesRoundTripAndCompare)
{
    // Deliberately out of order, so that a sorted result can only come from ORDER BY.
    const QDate days[] = { QDate(2049, 12, 31), QDate(2050, 1, 1), QDate(1999, 12, 31), QDate(2024, 4, 13) };
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    for (const QDate &day : days)
        db->execute(QStringLiteral("INSERT INTO Posting (GLCode, VDate) VALUES (?, ?)"),
                    { QStringLiteral("CASH"), day });

    QList<QDate> ordered;
    for (const auto &row : db->select(QStringLiteral("SELECT VDate FROM Posting ORDER BY VDate")))
        ordered.append(row.date(0));
    EXPECT_EQ(
        ordered,
        (QList<QDate> { QDate(1999, 12, 31), QDate(2024, 4, 13), QDate(2049, 12, 31), QDate(2050, 1, 1) }));

    // Of the four days only 1 January 2050 lies after the bound; the bound itself counts, which
    // gives 3.
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT count(*) FROM Posting WHERE VDate <= ?"), { QDate(2049, 12, 31) })
            .toInt(),
        3);
    // BETWEEN includes both ends: 13 April 2024, 31 December 2049 and 1 January 2050 are in, and
    // 31 December 1999 is out.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Posting WHERE VDate BETWEEN ? AND ?"),
                         { QDate(2024, 4, 13), QDate(2050, 1, 1) })
                  .toInt(),
              3);

    // A moment with milliseconds keeps them and sorts after the day's midnight.
    const QDateTime moment(QDate(2081, 5, 6), QTime(23, 59, 58, 125));
    db->execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc, CreatedOn) VALUES (?, ?, ?)"),
                { QStringLiteral("M"), QStringLiteral("Moment"), moment });
    const Rows rows = db->select(QStringLiteral("SELECT CreatedOn FROM Ledger WHERE GLCode = ?"),
                                 { QStringLiteral("M") });
    EXPECT_EQ(rows.first().dateTime(0), moment);
    // The column is asked for in small letters although the table spells it CreatedOn: a lookup by
    // name ignores case.
    EXPECT_EQ(rows.first().date(QStringLiteral("createdon")), moment.date());
    // A bare date compares as its midnight, so the moment at 23:59:58.125 on that day is greater
    // than it. The same moment is not greater than itself, which the next check would contradict
    // if binding dropped the milliseconds.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger WHERE CreatedOn > ?"), { moment.date() })
                  .toInt(),
              1);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT count(*) FROM Ledger WHERE CreatedOn > ?"), { moment }).toInt(), 0);
}

// Guards against whole-number division: the amount is bound as the integer 5, and 5 / 2 would give
// 2 if the column's value were treated as an integer. It has to give 2.5.
TEST_P(ConnectionTest, DecimalsDivideAsDecimals)
{
    db->execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc, OpeningDr) VALUES (?, ?, ?)"),
                { QStringLiteral("A"), QStringLiteral("A"), 5 });
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT OpeningDr / 2 FROM Ledger")).toDouble(), 2.5);
    // Amounts come back as double on both engines.
    const Rows rows = db->select(QStringLiteral("SELECT OpeningDr FROM Ledger"));
    EXPECT_EQ(rows.first().value(0).typeId(), QMetaType::Double);
    // The insert leaves OpeningDr out, so the 0 read below comes from the column's default.
    db->execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"),
                { QStringLiteral("B"), QStringLiteral("B") });
    EXPECT_DOUBLE_EQ(
        db->scalar(QStringLiteral("SELECT OpeningDr FROM Ledger WHERE GLCode = ?"), { QStringLiteral("B") })
            .toDouble(),
        0.0);
}

// Binds a boolean to a decimal column, where true becomes 1, and an invalid QVariant, which
// becomes NULL. It also settles what the typed readers return for NULL: zero, a null text and an
// invalid date, with isNull to tell them from real values.
TEST_P(ConnectionTest, BooleansAndNullsBind)
{
    db->execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc, OpeningDr) VALUES (?, ?, ?)"),
                { QStringLiteral("T"), QStringLiteral("True"), true });
    // NULL is given outright here, and so is stored as it is; the default of 0 applies only when
    // an insert does not mention the column.
    db->execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc, OpeningDr) VALUES (?, ?, ?)"),
                { QStringLiteral("N"), QStringLiteral("Null"), QVariant() });
    const Rows rows
        = db->select(QStringLiteral("SELECT GLCode, OpeningDr, CreatedOn FROM Ledger ORDER BY GLCode"));
    // Sorted by code, N comes before T, so row 0 is the one with the NULL although it was inserted
    // second.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].isNull(1));
    EXPECT_EQ(rows[0].number(1), 0.0);
    EXPECT_EQ(rows[0].text(2), QString());
    EXPECT_FALSE(rows[0].date(2).isValid());
    EXPECT_EQ(rows[1].number(1), 1.0);
}

// Covers the difference between NULL and the empty text in both directions, reading and binding,
// along with finding columns by name and starting a broken-off read afresh.
TEST_P(ConnectionTest, ValuesReadBackAsTheyWereBound)
{
    addLedger(QStringLiteral("E"), QStringLiteral(""));
    addLedger(QStringLiteral("F"), QStringLiteral("Full"));
    // The subquery adds a column that belongs to no table, so its name and type have to come from
    // the result itself. It counts 2 in each row.
    const Rows rows = db->select(QStringLiteral("SELECT GLCode, GLDesc, OpeningDr, CreatedOn, "
                                                "(SELECT count(*) FROM Ledger) AS Counted FROM Ledger ORDER BY GLCode"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.column(u"GLDesc"), 1);
    EXPECT_EQ(rows.column(u"Counted"), 4);
    // An empty text is a text, not a missing one.
    EXPECT_FALSE(rows[0].isNull(1));
    EXPECT_TRUE(rows[0].text(1).isEmpty());
    EXPECT_EQ(rows[1].text(1), QStringLiteral("Full"));
    EXPECT_EQ(rows[0].value(2).typeId(), QMetaType::Double);
    EXPECT_TRUE(rows[0].isNull(3));
    EXPECT_EQ(rows[0].integer(4), 2);

    // A null text binds NULL, an empty one the empty text.
    const QString byDesc = QStringLiteral("SELECT count(*) FROM Ledger WHERE GLDesc = ?");
    // In SQL a comparison with NULL is never true, so a null QString finds nothing, not even the
    // row with the empty description. The empty QString is a value and finds that row.
    EXPECT_EQ(db->scalar(byDesc, { QString() }).toInt(), 0);
    EXPECT_EQ(db->scalar(byDesc, { QStringLiteral("") }).toInt(), 1);

    // A read broken off by its consumer starts again from the first row the next time.
    const QString all = QStringLiteral("SELECT GLCode FROM Ledger ORDER BY GLCode");
    // With batches of one row, the consumer throws after E has been read and before F. If the
    // statement were left where it stopped, the second stream would begin at F and the list below
    // would lack its first entry.
    EXPECT_THROW(db->stream(all, {}, 1, [](const Rows &) { throw Error(ErrorKind::Other, QString()); }), Error);
    QStringList codes;
    db->stream(all, {}, 1, [&](const Rows &batch) { codes.append(batch.first().text(0)); });
    EXPECT_EQ(codes, (QStringList { QStringLiteral("E"), QStringLiteral("F") }));
}

// Reads one row twice, whole through select and then as a Record through readRecords, and requires
// both to give the same answer for each column and reader. Fixed values are checked as well, since
// two readers wrong in the same way would still agree.
TEST_P(ConnectionTest, RecordsReadEachValueAsTheRowsDo)
{
    // Null, whole, real and decimal figures, a figure and dates kept as text (one with
    // blanks around it), other text and the empty text.
    const QString sql = QStringLiteral("SELECT NULL AS N, 42 AS I, 2.5 AS R, '12.75' AS F, "
                                       "' 2024-04-13 10:05:00 ' AS D1, '2024-04-13' AS D2, 'Kathmandu' AS T, '' AS E");
    const Rows rows = db->select(sql);
    ASSERT_EQ(rows.size(), 1);
    const Rows::Row row = rows.first();
    int seen = 0;
    // The checks sit inside the callback and would be skipped without a sound if it were never
    // called; the counter makes sure it ran for exactly one row.
    db->readRecords(sql, {}, [&](const Record &record) {
        ++seen;
        for (int col = 0; col < int(rows.columnCount()); ++col) {
            EXPECT_EQ(record.isNull(col), row.isNull(col)) << col;
            EXPECT_EQ(record.text(col), row.text(col)) << col;
            EXPECT_EQ(record.integer(col), row.integer(col)) << col;
            EXPECT_EQ(record.date(col), row.date(col)) << col;
        }
        // Amounts are compared only where the column holds a figure, NULL or the empty text. The
        // two dates and the word, columns 4 to 6, are left out.
        for (int col : { 0, 1, 2, 3, 7 })
            EXPECT_EQ(record.amount(col), row.amount(col)) << col;
        EXPECT_TRUE(record.isNull(0));
        EXPECT_EQ(record.integer(1), 42);
        EXPECT_EQ(record.amount(2), Amount::parse(u"2.5"));
        EXPECT_EQ(record.amount(3), Amount::parse(u"12.75"));
        // The text in this column has a blank on either side and a time after the date; the date
        // is still found, and the time is dropped. A text that is no date gives an invalid one, as
        // column 6 shows.
        EXPECT_EQ(record.date(4), QDate(2024, 4, 13));
        EXPECT_EQ(record.date(5), QDate(2024, 4, 13));
        EXPECT_FALSE(record.date(6).isValid());
        EXPECT_EQ(record.text(6), QStringLiteral("Kathmandu"));
    });
    EXPECT_EQ(seen, 1);

    // A read broken off by its reader reaches the caller, and the next read starts from the
    // first row.
    addLedger(QStringLiteral("E"), QStringLiteral("East"));
    addLedger(QStringLiteral("F"), QStringLiteral("Full"));
    const QString all = QStringLiteral("SELECT GLCode FROM Ledger ORDER BY GLCode");
    EXPECT_THROW(db->readRecords(all, {}, [](const Record &) { throw Error(ErrorKind::Other, QString()); }), Error);
    QStringList codes;
    db->readRecords(all, {}, [&](const Record &record) { codes.append(record.text(0)); });
    EXPECT_EQ(codes, (QStringList { QStringLiteral("E"), QStringLiteral("F") }));
}

// Rows are numbered from 1 in the order they are inserted, without the insert naming the identity
// column. This must hold for an identity that is the key, and for one that stands beside another
// key.
TEST_P(ConnectionTest, IdentityNumbersRows)
{
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    for (int i = 0; i < 3; ++i)
        db->execute(QStringLiteral("INSERT INTO Posting (GLCode) VALUES (?)"), { QStringLiteral("CASH") });
    QList<qint64> ids;
    for (const auto &row : db->select(QStringLiteral("SELECT Id FROM Posting ORDER BY Id")))
        ids.append(row.integer(0));
    EXPECT_EQ(ids, (QList<qint64> { 1, 2, 3 }));

    // An identity that is not the key is numbered too.
    const s::Table log { QStringLiteral("LogBook"),
                         { { QStringLiteral("Name"), s::varChar(20), true, {} },
                           { QStringLiteral("Seq"), s::identity(), false, {} } },
                         { QStringLiteral("Name") },
                         {},
                         {} };
    createTables(*db, s::createTable(engine(), log));
    db->execute(QStringLiteral("INSERT INTO LogBook (Name) VALUES (?)"), { QStringLiteral("a") });
    db->execute(QStringLiteral("INSERT INTO LogBook (Name) VALUES (?)"), { QStringLiteral("b") });
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT Seq FROM LogBook WHERE Name = ?"), { QStringLiteral("b") }).toInt(),
        2);
}

// Checks isdigits, called from SQL: it gives 1 for a text of one or more digits from 0 to 9 and
// nothing else. Signs, blanks, points, exponents and the digits of other scripts, here the two
// Arabic-Indic ones, give 0, and so does the empty text. For NULL the test reads the answer with
// toInt(), which also turns a NULL answer into 0.
TEST_P(ConnectionTest, StrictDigitTest)
{
    const struct
    {
        QVariant value;
        int expected;
    } cases[] = {
        { QStringLiteral("000042"), 1 },       { QStringLiteral("42"), 1 },  { QStringLiteral("4A"), 0 },
        { QStringLiteral(" 42"), 0 },          { QStringLiteral("-42"), 0 }, { QStringLiteral("4.2"), 0 },
        { QStringLiteral("1e5"), 0 },          { QStringLiteral(""), 0 },    { QVariant(), 0 },
        { QStringLiteral("\u0664\u0662"), 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT isdigits(?)"), { c.value }).toInt(), c.expected);
    }
}

// Amounts are added without the drift of binary fractions. The thousand postings of 0.1 make
// 100.00, the large pair adds -12345678.99 + 12345678.98 = -0.01, and the total must be exactly
// 99.99.
TEST_P(ConnectionTest, ExactSumsOfAmounts)
{
    addLedger(QStringLiteral("A"), QStringLiteral("A"));
    addLedger(QStringLiteral("B"), QStringLiteral("B"));
    // One unit of work around the thousand inserts spares a commit for each of them.
    Transaction work(*db);
    // A thousand dimes: binary reals added one by one drift off 100.
    for (int i = 0; i < 1000; ++i)
        db->execute(QStringLiteral("INSERT INTO Posting (GLCode, Dr) VALUES (?, ?)"),
                    { i % 2 ? QStringLiteral("A") : QStringLiteral("B"), Amount::parse(u"0.1")->toVariant() });
    db->execute(QStringLiteral("INSERT INTO Posting (GLCode, Dr) VALUES ('A', ?), ('A', ?)"),
                { Amount::parse(u"-12345678.99")->toVariant(), Amount::parse(u"12345678.98")->toVariant() });
    work.commit();
    // exactSum does not run anything: it returns the text of an SQL expression over the column, to
    // be placed in a statement where SUM would stand. That is why it can be reused in the nested
    // query below.
    const QString sum = db->exactSum(QStringLiteral("Dr"));
    EXPECT_EQ(db->select(QStringLiteral("SELECT ") + sum + QStringLiteral(" FROM Posting")).first().amount(0),
              *Amount::parse(u"99.99"));
    // A sum of sums stays exact; a sum over no row is Null, as SUM's is.
    const Rows nested = db->select(QStringLiteral("SELECT ") + db->exactSum(QStringLiteral("S.Amt"))
                                   + QStringLiteral(" FROM (SELECT GLCode, ") + sum
                                   + QStringLiteral(" AS Amt FROM Posting GROUP BY GLCode) S"));
    EXPECT_EQ(nested.first().amount(0), *Amount::parse(u"99.99"));
    EXPECT_TRUE(db->select(QStringLiteral("SELECT ") + sum + QStringLiteral(" FROM Posting WHERE GLCode = 'C'"))
                    .first()
                    .isNull(0));
}

// Table, column and index names are found in any letter case. The test then widens a table that
// already has a row and checks what that row gets, since books in use are changed in this way.
TEST_P(ConnectionTest, TablesColumnsAndAddedColumns)
{
    EXPECT_TRUE(db->tableExists(QStringLiteral("ledger")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("Nothing")));
    EXPECT_EQ(db->columns(QStringLiteral("LEDGER")).size(), 4);
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));

    s::Table wider = ledgerTable();
    // The limit of ten characters and the default are both put to use below: the default by the
    // row that is already there, the limit by an update.
    const s::Column added { QStringLiteral("Remarks"), s::varChar(10), false,
                            s::Default::of(QStringLiteral("none")) };
    wider.columns.append(added);
    // Adding a column may take more than one statement, so the whole list has to be run, in its
    // order.
    for (const QString &sql : s::addColumn(engine(), wider, added))
        db->executeDdl(sql);
    const QStringList columns = db->columns(QStringLiteral("Ledger"));
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns.last().toLower(), QStringLiteral("remarks"));
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT Remarks FROM Ledger WHERE GLCode = ?"), { QStringLiteral("CASH") })
            .toString(),
        QStringLiteral("none"));
    // The added column enforces its length as a created one does.
    EXPECT_EQ(failureOf(QStringLiteral("UPDATE Ledger SET Remarks = ?"), { QStringLiteral("eleven char") }),
              ErrorKind::TooLong);

    const s::Index index { QStringLiteral("IX_Posting_Ledger"),
                           QStringLiteral("Posting"),
                           { QStringLiteral("GLCode"), QStringLiteral("VDate") },
                           { QStringLiteral("Dr") },
                           false };
    EXPECT_FALSE(db->indexExists(QStringLiteral("IX_Posting_Ledger")));
    db->executeDdl(s::createIndex(engine(), index));
    EXPECT_TRUE(db->indexExists(QStringLiteral("ix_posting_ledger")));
    // Ledger is a table, and its name must not be taken for that of an index.
    EXPECT_FALSE(db->indexExists(QStringLiteral("Ledger")));
}

// Starts with a table of one column and two rows, then adds a reference and an identity one at a
// time. Old rows must be numbered, new ones must continue the count, and the added reference must
// be enforced.
TEST_P(ConnectionTest, AddedColumnsKeepTheirReferenceAndNumberOldRows)
{
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    const s::Table older {
        QStringLiteral("Queue"), { { QStringLiteral("Name"), s::varChar(20), false, {} } }, {}, {}, {}
    };
    createTables(*db, s::createTable(engine(), older));
    for (const char *name : { "first", "second" })
        db->execute(QStringLiteral("INSERT INTO Queue (Name) VALUES (?)"), { QString::fromLatin1(name) });

    // The wider table is described in full, with its foreign key, before any column is added,
    // because addColumn is given the table along with the column and the reference is written on
    // the table.
    s::Table newer = older;
    newer.columns.append({ QStringLiteral("GLCode"), s::varChar(15), false, {} });
    newer.columns.append({ QStringLiteral("Id"), s::identity(), false, {} });
    newer.foreignKeys.append(
        { { QStringLiteral("GLCode") }, QStringLiteral("Ledger"), { QStringLiteral("GLCode") } });
    // mid(1) leaves out Name, which the table already has.
    for (const s::Column &column : newer.columns.mid(1)) {
        for (const QString &sql : s::addColumn(engine(), newer, column))
            db->executeDdl(sql);
    }
    // The rows that were there are numbered, and new ones go on from them.
    db->execute(QStringLiteral("INSERT INTO Queue (Name, GLCode) VALUES (?, ?)"),
                { QStringLiteral("third"), QStringLiteral("CASH") });
    QList<qint64> ids;
    // Sorted by name, the rows come as first, second, third, which is also the order they went in,
    // so the numbers must read 1, 2, 3.
    for (const auto &row : db->select(QStringLiteral("SELECT Id FROM Queue ORDER BY Name")))
        ids.append(row.integer(0));
    EXPECT_EQ(ids, (QList<qint64> { 1, 2, 3 }));

    EXPECT_EQ(failureOf(QStringLiteral("INSERT INTO Queue (Name, GLCode) VALUES (?, ?)"),
                        { QStringLiteral("fourth"), QStringLiteral("BANK") }),
              ErrorKind::ForeignKeyMissingParent);
    // Only the third row of Queue names CASH, the two older ones having NULL there. That one
    // reference is enough to refuse the delete.
    EXPECT_EQ(failureOf(QStringLiteral("DELETE FROM Ledger"), {}), ErrorKind::ForeignKeyInUse);
}

// Runs exactly the same text before and after a column is added. If a statement kept from the
// first run were used again with its old columns, the second result would still have four.
TEST_P(ConnectionTest, StatementsAreReusedAfterSchemaChanges)
{
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    const QString all = QStringLiteral("SELECT * FROM Ledger");
    EXPECT_EQ(db->select(all).columnCount(), 4);
    db->executeDdl(
        s::addColumn(engine(), ledgerTable(), { QStringLiteral("Extra"), s::integer(), false, {} }).first());
    EXPECT_EQ(db->select(all).columnCount(), 5);
}

// A text holding two statements must fail without running either of them. One ledger at the end
// proves it: had the insert run alone there would be two, and had the delete run there would be
// none.
TEST_P(ConnectionTest, ATextOfTwoStatementsIsRefusedWhole)
{
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    const QString twice = QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?); DELETE FROM Ledger");
    EXPECT_THROW(db->execute(twice, { QStringLiteral("BANK"), QStringLiteral("Bank") }), Error);
    EXPECT_THROW(db->select(QStringLiteral("SELECT GLCode FROM Ledger; DELETE FROM Ledger")), Error);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 1);
    // A closing semicolon is no second statement.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Ledger SET GLDesc = ? ; "), { QStringLiteral("Till") }), 1);
}

TEST_P(ConnectionTest, AScriptRunsInOrderAndStopsAtItsFirstFailure)
{
    // The order matters: the posting needs the ledger inserted before it, and the update needs the
    // ledger to be there to rename.
    db->executeScript({ QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES ('CASH', 'Cash')"),
                        QStringLiteral("INSERT INTO Posting (GLCode) VALUES ('CASH')"),
                        QStringLiteral("UPDATE Ledger SET GLDesc = 'Cash in hand' WHERE GLCode = 'CASH'") });
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT GLDesc FROM Ledger")).toString(),
              QStringLiteral("Cash in hand"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Posting")).toInt(), 1);
    {
        // The failure is told as the statement's own would be, and the unit of work it
        // broke takes the statements before it along.
        Transaction work(*db);
        // BANK goes in, the posting to NONE breaks the foreign key, and TILL is never reached. The
        // unit is left without a commit, so BANK goes as well and only CASH remains in the counts
        // after the block.
        try {
            db->executeScript(
                { QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES ('BANK', 'Bank')"),
                  QStringLiteral("INSERT INTO Posting (GLCode) VALUES ('NONE')"),
                  QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES ('TILL', 'Till')") });
            ADD_FAILURE() << "a posting of a missing ledger went in";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), ErrorKind::ForeignKeyMissingParent);
        }
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Posting")).toInt(), 1);
}

// Runs lists of jobs over several sessions and checks three things: that jobs which succeed all
// run once, that a failure is thrown to the caller, and that on a single session the order is kept
// and the failure stops the rest.
TEST_P(ConnectionTest, JobsOnSessionsSideBySideRunOnceEachAndStopAtAFailure)
{
    QList<SessionJob> jobs;
    // A job works on the session it is handed and not on the fixture's connection, since jobs on
    // different sessions may run at the same moment. The codes and descriptions are distinct, so a
    // job run twice would break the key.
    for (int i = 0; i < 12; ++i)
        jobs.append([i](Connection &session) {
            session.execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES (?, ?)"),
                            { QStringLiteral("L%1").arg(i), QStringLiteral("Ledger %1").arg(i) });
        });
    runOnSessions(*db, jobs, 4);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 12);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(DISTINCT GLDesc) FROM Ledger")).toInt(), 12);

    // A failure on several sessions: it is the error thrown, and no job runs twice.
    std::array<std::atomic_int, 200> runs {};
    QList<SessionJob> failing;
    for (int i = 0; i < int(runs.size()); ++i)
        failing.append([i, &runs](Connection &session) {
            ++runs[size_t(i)];
            if (i == 0)
                throw Error(ErrorKind::Other, QStringLiteral("the first job failed"));
            session.scalar(QStringLiteral("SELECT count(*) FROM Ledger"));
        });
    try {
        runOnSessions(*db, failing, 4);
        ADD_FAILURE() << "the failure was not thrown";
    } catch (const Error &e) {
        EXPECT_EQ(e.serverText(), QStringLiteral("the first job failed"));
    }
    // A job may have run once or not at all, depending on how far the other sessions had come when
    // job 0 failed. Twice is the only wrong answer, except for job 0 itself, which must have run.
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_LE(runs[i].load(), 1) << "job " << i;
    EXPECT_EQ(runs[0].load(), 1);

    // On one session the jobs run in their order, and none after the failing one starts.
    QList<int> started;
    QList<SessionJob> inTurn;
    for (int i = 0; i < 5; ++i)
        inTurn.append([i, &started](Connection &) {
            started.append(i);
            if (i == 2)
                throw Error(ErrorKind::Other, QStringLiteral("the third job failed"));
        });
    EXPECT_THROW(runOnSessions(*db, inTurn, 1), Error);
    // Job 2 notes itself before it throws, so it is in the list, while 3 and 4 never start.
    EXPECT_EQ(started, QList<int>({ 0, 1, 2 }));
    // The failing lists only read or noted their numbers, so the twelve ledgers of the first list
    // are still all there is.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 12);
}

// For a large rewrite, references or indexes can be taken off a table and put back later. Both
// calls return the statements that restore what they removed, and the caller has to run them:
// nothing in this test brings them back otherwise.
TEST_P(ConnectionTest, WhatARewriteSetsAsideComesBackWhole)
{
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    // Gives Posting an index of its own to be set aside; without it SQLite would have none to
    // return and the size check below would fail.
    db->executeDdl(QStringLiteral("CREATE INDEX PostingByLedger ON Posting (GLCode)"));
    {
        Transaction rewrite(*db, Transaction::Write);
        const QStringList references = db->setAsideReferences({ QStringLiteral("Posting") });
        const QStringList indexes = db->setAsideIndexes(QStringLiteral("Posting"));
        // Each engine sets aside what it gains by: the references on PostgreSQL, the
        // indexes on SQLite.
        EXPECT_EQ(references.size(), engine() == Engine::PostgreSQL ? 1 : 0);
        EXPECT_EQ(indexes.size(), engine() == Engine::SQLite ? 1 : 0);
        db->execute(QStringLiteral("INSERT INTO Posting (GLCode) VALUES ('CASH')"));
        // The statements run inside the same unit of work as the rewrite, before its commit, so
        // the table is never seen by others without its reference or index.
        for (const QString &statement : references + indexes)
            db->executeDdl(statement);
        rewrite.commit();
    }
    EXPECT_TRUE(db->indexExists(QStringLiteral("PostingByLedger")));
    // That the reference exists is proved by its effect: a posting to a ledger that is missing
    // must be refused again.
    try {
        db->execute(QStringLiteral("INSERT INTO Posting (GLCode) VALUES ('NONE')"));
        ADD_FAILURE() << "the reference did not come back";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), ErrorKind::ForeignKeyMissingParent);
    }
    // The keys to lock are taken in a unit of work on either engine.
    Transaction locked(*db, Transaction::Write);
    // lockKey takes one key, and lockKeys a query whose rows are the keys. The query sorts them,
    // and a fixed order keeps two units that lock the same keys from waiting on each other. The
    // check is simply that neither call throws.
    db->lockKey(7, QStringLiteral("cash"));
    db->lockKeys(7, QStringLiteral("SELECT GLCode FROM Ledger ORDER BY GLCode"));
    locked.commit();
    // serverNow returns an SQL expression, like exactSum, and is read here through a SELECT.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT ") + db->serverNow()).isValid());
}

// Another program on the SQLite books of the folder and name the environment gives asks for
// the key it names in lock space 7: its exit code is 1 when it was given, 0 when not. The
// second job takes the key and is killed holding it.
std::unique_ptr<Connection> booksOfTheEnvironment()
{
    Location location;
    location.engine = Engine::SQLite;
    location.folder = qEnvironmentVariable("VANTREL_BOOKS_FOLDER");
    return Server::connect(location)->open(qEnvironmentVariable("VANTREL_BOOKS_NAME"));
}
// The hold lives only as long as the expression that asks for it, so a key that was given is free
// again before the process ends and the next question starts clean.
const test::ChildRegistration askForTheKey("ask-for-the-key", [] {
    return booksOfTheEnvironment()->tryHoldKey(7, qEnvironmentVariable("VANTREL_KEY")) ? 1 : 0;
});
const test::ChildRegistration dieHoldingTheKey("die-holding-the-key", [] {
    const std::unique_ptr<Connection> books = booksOfTheEnvironment();
    if (books->tryHoldKey(7, qEnvironmentVariable("VANTREL_KEY")))
        ::kill(::getpid(), SIGKILL);
    return 0;
});

// A key is held by one holder at a time, whichever connection to the database asks, across
// units of work and outside them, in this program or in another on the same books; it comes
// free when the hold is let go or when the holder ends however it ends (a desk killed
// mid-hold: on the server, its session ends).
TEST_P(ConnectionTest, AKeyIsHeldByOneHolderAtATime)
{
    const QString key = QStringLiteral("IRD:5");
    // A second database: the same key there is another key, so a hold in one must not block the
    // other.
    Connection &otherBooks = database(QStringLiteral("OTHER"));
    // The twin is a separate connection to the same database, and competes with db for the same
    // keys.
    const std::unique_ptr<Connection> twin = db->openTwin();
    std::unique_ptr<Connection::KeyHold> held = db->tryHoldKey(7, key);
    ASSERT_TRUE(held);
    {
        // The hold was taken outside this unit of work, and rolling the unit back must not release
        // it. The cases that follow would show it, as the key would then be given.
        Transaction unit(*db, Transaction::Write);
        db->execute(QStringLiteral("INSERT INTO Ledger (GLCode, GLDesc) VALUES ('CASH', 'Cash')"));
        unit.rollback();
    }
    const struct
    {
        Connection *asking;
        int space;
        QString key;
        bool given;
    } cases[] = {
        { db, 7, key, false },
        { db, 7, QStringLiteral("ird:5"), false },
        { twin.get(), 7, key, false },
        { twin.get(), 8, key, true },
        { twin.get(), 7, QStringLiteral("IRD:6"), true },
        { &otherBooks, 7, key, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " in " + std::to_string(c.space));
        // The hold that is given is dropped at the end of the statement, so one case does not get
        // in the way of the next.
        EXPECT_EQ(c.asking->tryHoldKey(c.space, c.key) != nullptr, c.given);
    }
    // Letting go of the hold frees the key at once: the twin gets it, and now db is the one
    // refused.
    held.reset();
    std::unique_ptr<Connection::KeyHold> taken = twin->tryHoldKey(7, key);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(db->tryHoldKey(7, key));
    if (engine() == Engine::SQLite) {
        // Two programs on one data folder: the books' holds are kept where both see them.
        const auto run = [&](const char *job, const QString &asked) {
            return test::runChild(QLatin1String(job),
                                  { { QStringLiteral("VANTREL_BOOKS_FOLDER"), location().folder },
                                    { QStringLiteral("VANTREL_BOOKS_NAME"), QStringLiteral("TEST") },
                                    { QStringLiteral("VANTREL_KEY"), asked } });
        };
        // Turns the child's exit code into an answer, 1 meaning that the key was given. A child
        // that was killed gave no answer, so that is reported as a failure in its own right.
        const auto givenElsewhere = [&](const QString &asked) {
            const test::ChildEnd end = run("ask-for-the-key", asked);
            EXPECT_FALSE(end.killed) << end.output.toStdString();
            return end.exitCode == 1;
        };
        EXPECT_FALSE(givenElsewhere(key));
        EXPECT_FALSE(givenElsewhere(QStringLiteral("ird:5")));
        EXPECT_TRUE(givenElsewhere(QStringLiteral("IRD:6")));
        // The twin's hold kept the other program out until now. Once it is released, the same
        // question gets the opposite answer.
        taken.reset();
        EXPECT_TRUE(givenElsewhere(key));
        // Held by a program that is killed: the system lets it go with the program.
        EXPECT_TRUE(run("die-holding-the-key", key).killed);
        taken = twin->tryHoldKey(7, key);
        EXPECT_TRUE(taken);
        // What follows uses server sessions, which SQLite does not have.
        return;
    }
    // The server ends the holder's session: the key is free for the others at once the
    // session is gone.
    db->scalar(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer))"),
               { twin->scalar(QStringLiteral("SELECT pg_backend_pid()")) });
    // A terminated session takes a moment to disappear, so the key is asked for again every 20
    // milliseconds until it is given or the time is up. The assignment in the condition keeps the
    // hold that ends the loop.
    QDeadlineTimer bound(test::EventWait);
    while (!(held = db->tryHoldKey(7, key)) && !bound.hasExpired())
        QThread::msleep(20);
    EXPECT_TRUE(held);
    // Its holder lets go of a session that is gone without a word.
    taken.reset();
    EXPECT_FALSE(twin->tryHoldKey(7, key));
}

// Runs one text several times with other parameters, so that anything left over from the run
// before would show up as a wrong row or a wrong count.
TEST_P(ConnectionTest, AStatementRunAgainGivesItsOwnRowsAndCount)
{
    // Codes are padded to three digits so that their order as text is their order as numbers: L099
    // comes before L100, where L99 would come after it.
    for (int i = 0; i < 300; ++i)
        addLedger(QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Ledger %1").arg(i));
    const QString from = QStringLiteral("SELECT GLCode, GLDesc FROM Ledger WHERE GLCode >= ? ORDER BY GLCode");
    // Many rows, then few, then none, then many again: each result holds only its own.
    for (const auto &[first, expected] : std::vector<std::pair<QString, qsizetype>> {
             { QStringLiteral("L000"), 300 }, { QStringLiteral("L298"), 2 }, { QStringLiteral("M"), 0 },
             { QStringLiteral("L100"), 200 } }) {
        const Rows rows = db->select(from, { first });
        ASSERT_EQ(rows.size(), expected) << first.toStdString();
        if (expected > 0) {
            EXPECT_EQ(rows.first().text(0), first);
            // The results that have rows differ in where they begin but share their end, L299.
            EXPECT_EQ(rows[expected - 1].text(1), QStringLiteral("Ledger 299"));
        }
    }
    // The rows a write touched, counted anew at each run.
    const QString remove = QStringLiteral("DELETE FROM Ledger WHERE GLCode >= ?");
    // L250 to L299 are 50 rows. The second run finds them gone and must report 0, not the count of
    // the first.
    EXPECT_EQ(db->execute(remove, { QStringLiteral("L250") }), 50);
    EXPECT_EQ(db->execute(remove, { QStringLiteral("L250") }), 0);
}

// Binds a null QString through execute and through stream, to show that both treat it as NULL. The
// select path is covered by the test on values read back.
TEST_P(ConnectionTest, ANullTextBindsNullOnEveryPath)
{
    addLedger(QStringLiteral("E"), QStringLiteral(""));
    // A null text written is NULL, not an empty text that a date-time column refuses.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE Ledger SET CreatedOn = ? WHERE GLCode = ?"),
                          { QString(), QStringLiteral("E") }),
              1);
    EXPECT_TRUE(db->select(QStringLiteral("SELECT CreatedOn FROM Ledger")).first().isNull(0));
    // Nor does it match the empty text when the rows stream.
    qsizetype matched = 0;
    db->stream(QStringLiteral("SELECT GLCode FROM Ledger WHERE GLDesc = ?"), { QString() }, 10,
               [&](const Rows &batch) { matched += batch.size(); });
    EXPECT_EQ(matched, 0);
}

// The statement is first run and so may be kept by this connection, then the table is changed
// through another one. The next run must notice the change, although this connection had no part
// in it.
TEST_P(ConnectionTest, ColumnsAddedByAnotherConnectionAreRead)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "a server refuses a kept statement whose columns changed";
    addLedger(QStringLiteral("CASH"), QStringLiteral("Cash"));
    const QString all = QStringLiteral("SELECT * FROM Ledger");
    EXPECT_EQ(db->select(all).columnCount(), 4);
    const auto twin = db->openTwin();
    twin->executeDdl(
        s::addColumn(engine(), ledgerTable(), { QStringLiteral("Extra"), s::integer(), false, {} }).first());
    const Rows rows = db->select(all);
    ASSERT_EQ(rows.columnCount(), 5);
    // The name of the new column has to arrive with its place in the row, and the old columns must
    // still be found under their names.
    EXPECT_EQ(rows.columns().last(), QStringLiteral("Extra"));
    EXPECT_EQ(rows.first().text(u"GLDesc"), QStringLiteral("Cash"));
}

// A stream hands over batches of the size asked for, with the remainder in the last one and no
// empty batch at the end. Column names and count are there in each batch.
TEST_P(ConnectionTest, StreamHandsRowsOverInBatches)
{
    for (int i = 1; i <= 5; ++i)
        addLedger(QStringLiteral("L%1").arg(i), QStringLiteral("Ledger %1").arg(i));
    const QString sql = QStringLiteral("SELECT GLCode, GLDesc FROM Ledger WHERE GLCode <> ? ORDER BY GLCode");

    struct Case
    {
        qsizetype batchSize;
        QList<qsizetype> sizes;
    };
    // Without L3 four rows are left. Batches of 2 give 2 and 2, batches of 1 give four, and a
    // batch size of 10 gives a single batch of 4.
    for (const Case &c : { Case { 2, { 2, 2 } }, Case { 1, { 1, 1, 1, 1 } }, Case { 10, { 4 } } }) {
        SCOPED_TRACE(c.batchSize);
        QList<qsizetype> sizes;
        QStringList codes;
        db->stream(sql, { QStringLiteral("L3") }, c.batchSize, [&](const Rows &batch) {
            EXPECT_EQ(batch.columnCount(), 2);
            EXPECT_EQ(batch.column(u"GLDesc"), 1);
            sizes.append(batch.size());
            for (const Rows::Row row : batch)
                codes.append(row.text(u"GLCode"));
        });
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(codes,
                  (QStringList { QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L4"),
                                 QStringLiteral("L5") }));
    }

    // PostgreSQL sends the rows as they are read: while the first batch is handed over,
    // the server is still busy sending the rest, rather than done with a result held whole.
    if (engine() == Engine::PostgreSQL) {
        // Asked before the stream begins, because a connection refuses other statements while it
        // streams.
        const QVariant pid = db->scalar(QStringLiteral("SELECT pg_backend_pid()"));
        // The state is read through a separate connection for the same reason. It may be in
        // another database, since pg_stat_activity lists the sessions of the whole server.
        Connection &watcher = database(QStringLiteral("WATCHER"));
        QStringList states;
        // 200000 rows of 200 characters come to some 40 MB, so the server cannot have sent
        // everything when the first batch of 1000 arrives. Only that first batch asks for the
        // state; later ones might find the server finished.
        db->stream(QStringLiteral("SELECT i, repeat('x', 200) FROM generate_series(1, ?) i"), { 200000 },
                   1000, [&](const Rows &) {
                       if (states.isEmpty())
                           states.append(watcher
                                             .scalar(QStringLiteral("SELECT state FROM pg_stat_activity "
                                                                    "WHERE pid = ?"),
                                                     { pid })
                                             .toString());
                   });
        EXPECT_EQ(states, QStringList { QStringLiteral("active") });
    }

    // Nothing to read: nothing is handed over.
    int calls = 0;
    // The consumer is not called at all for an empty result, so code that needs to act on one
    // cannot rely on a first, empty batch.
    db->stream(sql + QStringLiteral(" LIMIT 0"), { QString() }, 2, [&](const Rows &) { ++calls; });
    EXPECT_EQ(calls, 0);
}

// A streamed row reads as the same row read whole: every kind of value, and NULL. On
// PostgreSQL the figures come exactly as the server keeps them, beyond what a double holds.
TEST_P(ConnectionTest, StreamReadsEveryKindOfValueAsSelectDoes)
{
    // One column for each type a table may be given here. Apart from the key they may be NULL, so
    // that the second row can hold NULL in each.
    const s::Table sample { QStringLiteral("Sample"),
                            { { QStringLiteral("Code"), s::varChar(15), true, {} },
                              { QStringLiteral("Amt"), s::decimal(18, 8), false, {} },
                              { QStringLiteral("Qty"), s::integer(), false, {} },
                              { QStringLiteral("Big"), s::bigInt(), false, {} },
                              { QStringLiteral("Rate"), s::floating(), false, {} },
                              { QStringLiteral("At"), s::dateTime(), false, {} },
                              { QStringLiteral("Flag"), s::bit(), false, {} },
                              { QStringLiteral("Data"), s::image(), false, {} } },
                            { QStringLiteral("Code") },
                            {},
                            {} };
    createTables(*db, s::createTable(engine(), sample));
    const QString insert = QStringLiteral(
        "INSERT INTO Sample (Code, Amt, Qty, Big, Rate, At, Flag, Data) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // The code contains a question mark and a quote, to show that a bound value is taken as it is.
    // The bytes begin with a zero byte, so their length is given explicitly; as a plain C string
    // they would end before they began.
    db->execute(insert, { QStringLiteral("A?'1"), QVariant::fromValue(Amount::fromRaw(-123456789)), 42,
                          qlonglong(9000000000LL), 0.25, QDateTime(QDate(2024, 7, 16), QTime(10, 11, 12, 345)),
                          true, QByteArray("\x00\x01\xff", 3) });
    db->execute(insert, { QStringLiteral("B"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                          QVariant(), QVariant() });

    // A question mark inside a quoted text is no placeholder.
    const QString sql = QStringLiteral("SELECT Code, Amt, Qty, Big, Rate, At, Flag, Data, 'why?' AS Asked "
                                       "FROM Sample WHERE Code <> ? ORDER BY Code");
    const Rows whole = db->select(sql, { QStringLiteral("none") });
    Rows streamed;
    // Assigning the batch keeps the rows only because both fit into one batch of 10. With a
    // smaller size each batch would replace the one before.
    db->stream(sql, { QStringLiteral("none") }, 10, [&](const Rows &batch) { streamed = batch; });
    ASSERT_EQ(whole.size(), 2);
    ASSERT_EQ(streamed.size(), 2);
    EXPECT_EQ(streamed.columnCount(), whole.columnCount());
    // Each cell is read through several readers, also ones that do not suit its type, because the
    // two paths must agree there too. Readers for amounts, dates and bytes are compared on their
    // own columns after the inner loop.
    for (qsizetype r = 0; r < 2; ++r) {
        const Rows::Row a = whole[r];
        const Rows::Row b = streamed[r];
        for (qsizetype c = 0; c < whole.columnCount(); ++c) {
            SCOPED_TRACE(whole.columns().at(c).toStdString() + " of row " + std::to_string(r));
            EXPECT_EQ(b.isNull(c), a.isNull(c));
            // A date-time's text is the stored form, as SQLite keeps it (below).
            if (whole.columns().at(c).compare(u"At", Qt::CaseInsensitive) != 0) {
                EXPECT_EQ(b.text(c), a.text(c));
            }
            EXPECT_EQ(b.integer(c), a.integer(c));
            EXPECT_EQ(b.number(c), a.number(c));
        }
        EXPECT_EQ(b.amount(u"Amt"), a.amount(u"Amt"));
        EXPECT_EQ(b.dateTime(u"At"), a.dateTime(u"At"));
        EXPECT_EQ(b.date(u"At"), a.date(u"At"));
        EXPECT_EQ(b.bytes(u"Data"), a.bytes(u"Data"));
    }
    // Comparing the two paths does not show that either is right, so the first row is also
    // compared with what was inserted. Sorted by code, the row whose code starts with A is the
    // first.
    EXPECT_EQ(streamed[0].text(u"Code"), QStringLiteral("A?'1"));
    EXPECT_EQ(streamed[0].amount(u"Amt"), Amount::fromRaw(-123456789));
    EXPECT_EQ(streamed[0].dateTime(u"At"), QDateTime(QDate(2024, 7, 16), QTime(10, 11, 12, 345)));
    EXPECT_EQ(streamed[0].text(u"At"), QStringLiteral("2024-07-16 10:11:12.345"));
    EXPECT_EQ(streamed[0].bytes(u"Data"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(streamed[0].text(u"Asked"), QStringLiteral("why?"));

    if (engine() == Engine::PostgreSQL) {
        // Eighteen digits: a double would round the last of them.
        const Amount exact = Amount::fromRaw(999999999999999999LL);
        // Uses row B, whose amount was NULL until now.
        db->execute(QStringLiteral("UPDATE Sample SET Amt = ? WHERE Code = ?"),
                    { QVariant::fromValue(exact), QStringLiteral("B") });
        Amount read;
        db->stream(QStringLiteral("SELECT Amt FROM Sample WHERE Code = ?"), { QStringLiteral("B") }, 1,
                   [&](const Rows &batch) { read = batch.first().amount(0); });
        EXPECT_EQ(read, exact);
    }
}

TEST_P(ConnectionTest, TextsAColumnRepeatsReadBackAsStored)
{
    // A column of many rows shares the texts it repeats: every row must still read its own
    // text, where two texts of one length meet (100 kinds of five characters, each four
    // rows running), where Null, the empty text, a text past the short ones and one
    // outside ASCII come in turn, in one result and in batches alike.
    const s::Table listed { QStringLiteral("Listed"),
                            { { QStringLiteral("Code"), s::varChar(10), true, {} },
                              { QStringLiteral("Kind"), s::varChar(10), false, {} },
                              { QStringLiteral("Note"), s::varChar(80), false, {} } },
                            { QStringLiteral("Code") },
                            {},
                            {} };
    createTables(*db, s::createTable(engine(), listed));
    // The six notes take turns by row number. "Cash" and "Cash " differ only in a final blank, so
    // a match on the beginning of a text would confuse them.
    const QVariant notes[] = { QStringLiteral("Cash"), QVariant(), QStringLiteral(""),
                               QStringLiteral("A note longer than any text the rows share, kept whole"),
                               QStringLiteral("नेपाल"), QStringLiteral("Cash ") };
    const int count = 1200;
    // Gives K000x for rows 0 to 3, K001x for rows 4 to 7 and so on up to K099x, then starts over:
    // row 400 has 400 / 4 = 100, and so K000x again.
    const auto kindOf = [](int i) -> QString { return QStringLiteral("K%1").arg((i / 4) % 100, 3, 10, QLatin1Char('0')) + u'x'; };
    {
        Transaction tx(*db);
        for (int i = 0; i < count; ++i)
            db->execute(QStringLiteral("INSERT INTO Listed (Code, Kind, Note) VALUES (?, ?, ?)"),
                        QVariantList { QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), kindOf(i), notes[i % 6] });
        tx.commit();
    }
    const QString sql = QStringLiteral("SELECT Code, Kind, Note FROM Listed ORDER BY Code");
    // Works out from the row number alone what each row must hold. Rows in a batch count from 0,
    // so the caller passes the number of the first one: in the second batch of 500, row 0 is row
    // 500, with kind K025x and the empty note.
    const auto check = [&](const Rows &rows, int first) {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const int i = first + int(r);
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(rows[r].text(0), QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')));
            EXPECT_EQ(rows[r].text(1), kindOf(i));
            EXPECT_EQ(rows[r].isNull(2), notes[i % 6].isNull());
            EXPECT_EQ(rows[r].text(2), notes[i % 6].toString());
        }
    };
    const Rows whole = db->select(sql);
    ASSERT_EQ(whole.size(), count);
    check(whole, 0);
    int streamed = 0;
    db->stream(sql, {}, 500, [&](const Rows &batch) {
        // The batch has to be checked before the counter moves on, as the counter is the number of
        // the batch's first row. The batches are 500, 500 and 200 rows.
        check(batch, streamed);
        streamed += int(batch.size());
    });
    EXPECT_EQ(streamed, count);
}

// While rows are streaming, the connection accepts nothing else. The test also shows that it
// recovers once the read ends, whether it ends by itself, by the consumer throwing or by the
// server's refusal.
TEST_P(ConnectionTest, StreamKeepsTheConnectionToItself)
{
    for (int i = 1; i <= 3; ++i)
        addLedger(QStringLiteral("L%1").arg(i), QStringLiteral("Ledger %1").arg(i));
    const QString sql = QStringLiteral("SELECT GLCode FROM Ledger ORDER BY GLCode");

    // Another statement on the streaming connection would cut its rows short: refused.
    int rows = 0;
    // Batches of one row make the consumer try both a statement and a transaction three times in
    // mid-read. That the count still reaches 3 shows the refused attempts did not disturb the
    // stream.
    db->stream(sql, {}, 1, [&](const Rows &batch) {
        rows += int(batch.size());
        EXPECT_THROW(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")), Error);
        EXPECT_THROW({ Transaction tx(*db); }, Error);
    });
    EXPECT_EQ(rows, 3);

    // A consumer's failure ends the read; the connection then works as before.
    EXPECT_THROW(db->stream(sql, {}, 1, [](const Rows &) { throw Error(ErrorKind::Other, QString()); }),
                 Error);
    // A statement that works here shows the broken-off stream has let go of the connection.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 3);

    // A server error reaches the caller classified, and spoils the unit of work it is in.
    {
        Transaction tx(*db);
        try {
            // Ledger has no column of this name, so the statement itself fails and the consumer is
            // never called.
            db->stream(QStringLiteral("SELECT Missing FROM Ledger"), {}, 1, [](const Rows &) {});
            ADD_FAILURE() << "the statement was read";
        } catch (const Error &e) {
            EXPECT_FALSE(e.serverText().isEmpty());
        }
        // The failed read counts like a failed write: although the error was caught, the unit can
        // no longer be committed.
        EXPECT_THROW(tx.commit(), Error);
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 3);
}

// Tests written with TEST_P run only when they are instantiated with parameters, which happens
// here for both engines.
VANTREL_ON_BOTH_ENGINES(ConnectionTest);

} // namespace
