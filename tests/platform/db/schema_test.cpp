/*
 * Checks the SQL text rendered from table and index descriptions, without opening a database. Each
 * test fills in a description, passes it with an engine to createTable or createIndex, and looks
 * at the returned text. SQLite output keeps the case of names while PostgreSQL output folds them
 * to lower case, and a name that is not an identifier raises Error.
 */
#include "platform/db/schema.h"

#include "platform/db/error.h"

#include <gtest/gtest.h>

using namespace vantrel::db;
namespace s = vantrel::db::schema;

namespace {

TEST(SchemaRender, TypesPerEngine)
{
    const s::Table table { QStringLiteral("T"),
                           { { QStringLiteral("Code"), s::varChar(15), true, {} },
                             { QStringLiteral("Amount"), s::decimal(18, 4), false, s::Default::of(0) },
                             { QStringLiteral("On"), s::dateTime(), false, s::Default::now() },
                             { QStringLiteral("Flag"), s::bit(), false,
                               s::Default::of(QStringLiteral("0")) } },
                           { QStringLiteral("Code") },
                           {},
                           {} };
    const QString sqlite = s::createTable(Engine::SQLite, table).join(QLatin1Char('\n'));
    // SQLite does not enforce a length on TEXT, so varChar(15) has to carry its limit in a named
    // CHECK.
    EXPECT_TRUE(sqlite.contains(QStringLiteral(
        "\"Code\" TEXT COLLATE NOCASE NOT NULL CONSTRAINT \"T_Code_len\" CHECK (length(\"Code\") <= 15)")))
        << sqlite.toStdString();
    EXPECT_TRUE(sqlite.contains(QStringLiteral("\"Amount\" REAL DEFAULT 0")));
    EXPECT_FALSE(sqlite.contains(QStringLiteral("NUMERIC")));
    // A default given as a string is rendered as a quoted literal, unlike the bare 0 of Amount.
    EXPECT_TRUE(sqlite.contains(QStringLiteral("\"Flag\" INTEGER DEFAULT '0'")));

    const QString pg = s::createTable(Engine::PostgreSQL, table).join(QLatin1Char('\n'));
    // citext is the counterpart of NOCASE and takes no length either, hence the same CHECK.
    EXPECT_TRUE(pg.contains(QStringLiteral(
        "\"code\" citext NOT NULL CONSTRAINT \"t_code_len\" CHECK (char_length(\"code\") <= 15)")))
        << pg.toStdString();
    EXPECT_TRUE(pg.contains(QStringLiteral("\"amount\" numeric(18,4) DEFAULT 0")));
    EXPECT_TRUE(pg.contains(QStringLiteral("\"on\" timestamp(3) DEFAULT LOCALTIMESTAMP")));
    EXPECT_TRUE(pg.contains(QStringLiteral("CONSTRAINT \"pk_t\" PRIMARY KEY (\"code\")")));
}

TEST(SchemaRender, RefusesNamesThatAreNotIdentifiers)
{
    // The column is valid, so only the table name can cause the throw.
    const s::Table bad {
        QStringLiteral("T; DROP TABLE x"), { { QStringLiteral("a"), s::integer(), false, {} } }, {}, {}, {}
    };
    EXPECT_THROW(s::createTable(Engine::SQLite, bad), Error);
    EXPECT_FALSE(s::isValidIdentifier(u"a b"));
    EXPECT_FALSE(s::isValidIdentifier(u"\"a\""));
    EXPECT_TRUE(s::isValidIdentifier(u"GLCode"));
}

TEST(SchemaRender, CoveringIndex)
{
    const s::Index index { QStringLiteral("IX_A"),
                           QStringLiteral("ACTransaction"),
                           { QStringLiteral("GLCode"), QStringLiteral("VDate") },
                           { QStringLiteral("LocalDr"), QStringLiteral("LocalCr") },
                           false };
    // SQLite has no INCLUDE clause, so the included columns follow the keys as further key
    // columns; their order matters.
    EXPECT_EQ(
        s::createIndex(Engine::SQLite, index),
        QStringLiteral(
            "CREATE INDEX \"IX_A\" ON \"ACTransaction\" (\"GLCode\", \"VDate\", \"LocalDr\", \"LocalCr\")"));
    EXPECT_EQ(s::createIndex(Engine::PostgreSQL, index),
              QStringLiteral("CREATE INDEX \"ix_a\" ON \"actransaction\" (\"glcode\", \"vdate\") INCLUDE "
                             "(\"localdr\", \"localcr\")"));
}

TEST(SchemaRender, IndexLedByLengthAndTail)
{
    s::Index index { QStringLiteral("IX_N"), QStringLiteral("SalesMaster"), { QStringLiteral("VNo") }, {}, false };
    // The tail is the last two characters: for "SV012" the length is 5, and substr from 4 gives
    // "12".
    index.lengthAndTailOf = QStringLiteral("VNo");
    EXPECT_EQ(s::createIndex(Engine::SQLite, index),
              QStringLiteral("CREATE INDEX \"IX_N\" ON \"SalesMaster\" (length(\"VNo\"), "
                             "substr(\"VNo\", length(\"VNo\") - 1), \"VNo\")"));
    EXPECT_EQ(s::createIndex(Engine::PostgreSQL, index),
              QStringLiteral("CREATE INDEX \"ix_n\" ON \"salesmaster\" (length(\"vno\"), "
                             "substr(\"vno\", length(\"vno\") - 1), \"vno\")"));
    // The key column stays valid, so this shows that the name placed inside the expressions is
    // checked as well.
    index.lengthAndTailOf = QStringLiteral("VNo) --");
    EXPECT_THROW(s::createIndex(Engine::SQLite, index), Error);
}

} // namespace
