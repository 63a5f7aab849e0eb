/*
 * Checks the fixed lists of master kinds and document kinds against the table layout that
 * companyTables() gives, so that a misspelt table or column fails here and not in a statement. The
 * first test walks both lists and looks each entry with a key up again through its find function;
 * the others pin column widths, titles, captions and the number of numbered document kinds.
 */
#include "core/catalogue/kinds.h"
#include "core/schema/tables.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

bool hasColumn(const tables::Table &table, QStringView column)
{
    return table.column(column) != nullptr;
}

// The names of the kinds reach statement text: each must be a table and column of the
// layout, and a kind is listed once.
TEST(Kinds, NameTablesAndColumnsOfTheLayout)
{
    const QList<tables::Table> layout = tables::companyTables();
    // Names go into the set in lower case, so two kinds whose tables differ only in case count as
    // a duplicate.
    QSet<QString> masters;
    for (const MasterKind &kind : masterKinds()) {
        SCOPED_TRACE(QString(kind.table).toStdString());
        EXPECT_FALSE(masters.contains(QString(kind.table).toLower()));
        masters.insert(QString(kind.table).toLower());
        const tables::Table *table = tables::find(layout, QString(kind.table));
        ASSERT_NE(table, nullptr);
        // A kind may lack one of these columns: an empty name is skipped, any other must exist in
        // the table.
        for (QLatin1String column : { kind.code, kind.description, kind.shortName }) {
            if (!column.isEmpty()) {
                EXPECT_TRUE(hasColumn(*table, QString(column))) << QString(column).toStdString();
            }
        }
        EXPECT_FALSE(kind.what.isEmpty());
        // The lookup ignores case, and comparing addresses shows that it returns the list's own
        // entry.
        EXPECT_EQ(findMasterKind(QString(kind.table).toUpper()), &kind);
        // A short name is numbered only where there is one.
        if (kind.uses.testFlag(MasterUse::NumberedShortName)) {
            EXPECT_FALSE(kind.shortName.isEmpty());
        }
    }
    QSet<QString> sources;
    for (const DocumentKind &kind : documentKinds()) {
        SCOPED_TRACE(QString(kind.table).toStdString());
        const tables::Table *table = tables::find(layout, QString(kind.table));
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(hasColumn(*table, u"VNo"));
        // Exactly one of the two holds: a kind has either a document list or a voucher list.
        EXPECT_NE(kind.documentList, kind.voucherList.has_value());
        if (!kind.source.isEmpty()) {
            EXPECT_FALSE(sources.contains(kind.source));
            sources.insert(kind.source);
            EXPECT_EQ(findDocumentKind(QString(kind.source)), &kind);
        }
        // Read as an implication: a numbered kind must have a source code, but a kind with a
        // source code need not be numbered.
        EXPECT_TRUE(!kind.numbered || !kind.source.isEmpty());
    }
    EXPECT_EQ(findDocumentKind(u""), nullptr);
    EXPECT_EQ(findDocumentKind(u"sb"), nullptr); // Source codes compare exactly
    EXPECT_EQ(findMasterKind(u"Nothing"), nullptr);
}

TEST(Kinds, WidthsComeFromTheLayout)
{
    struct Case
    {
        const char *table;
        const char *column;
        int width;
    } cases[] = {
        { "Area", "AreaDesc", 50 },
        { "GeneralLedger", "GLDESC", 64 },
        { "Product", "PDesc", 256 },
        { "NarrationMaster", "NarrDesc", 1024 },
        { "Unit", "UnitShortName", 5 },
        { "Agent", "Email", 25 },
        { "Area", "Missing", 0 },
        { "Missing", "AreaDesc", 0 },
        { "Documentnumbering", "TotLenght", 0 }, // not text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // The width 0 stands alike for an unknown table, an unknown column and a column that is
        // not text.
        EXPECT_EQ(columnWidth(QLatin1String(c.table), QLatin1String(c.column)), c.width);
    }
    EXPECT_EQ(masterKind(u"SubLedger").descriptionWidth(), 64);
    EXPECT_EQ(masterKind(u"Currency").shortNameWidth(), 5);
    EXPECT_EQ(masterKind(u"SalesBillingTerm").shortNameWidth(), 0);
    // masterKind throws for an unknown table, where findMasterKind gives a null pointer.
    EXPECT_THROW(masterKind(u"Missing"), std::logic_error);
}

TEST(Kinds, DocumentTitlesAsTheListsAndCopiesGiveThem)
{
    const DocumentKind &finished = *findDocumentKind(u"FI");
    EXPECT_EQ(finished.title, "Finished Goods"_L1);
    EXPECT_EQ(finished.listName(), u"Finished Goods Receive"_s);
    EXPECT_EQ(findDocumentKind(u"SB")->copyCaption(), u"Copy Sales Invoice"_s);
    EXPECT_EQ(findDocumentKind(u"CB")->copyCaption(), u"Copy Cash Bank Book"_s);
    // Each flag adds 0 or 1. A new numbered kind changes this total, and the default templates are
    // expected to hold an automatic scheme for 21 modules too.
    qsizetype numbered = 0;
    for (const DocumentKind &kind : documentKinds())
        numbered += kind.numbered;
    EXPECT_EQ(numbered, 21);
}

} // namespace
