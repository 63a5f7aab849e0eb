#include "core/catalogue/kinds.h"
#include "core/schema/printviews.h"
#include "core/session/menus.h"
#include "core/schema/tables.h"

#include <gtest/gtest.h>

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <functional>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace catalogue_test {

bool belongsTo(const tables::Table &table, const QString &master)
{
    for (const auto &key : table.foreignKeys) {
        if (key.referencedTable == master && key.columns == QStringList { u"VNo"_s })
            return true;
    }
    return false;
}

bool references(const tables::Table &table, const QString &column, const QString &master)
{
    for (const auto &key : table.foreignKeys) {
        if (key.columns == QStringList { column } && key.referencedTable == master)
            return true;
    }
    return false;
}

// `column` is in the kind's header or lines (`inLines`) exactly when `kept`.
void expectKept(const QList<tables::Table> &layout, const DocumentKind &kind, const char *column,
                bool inLines, bool kept)
{
    SCOPED_TRACE(QString(kind.source + u'.' + QLatin1String(column)).toStdString());
    const tables::Table *table = tables::find(layout, QString(inLines ? kind.lines : kind.table));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->column(QString::fromLatin1(column)) != nullptr, kept);
}

// Every table a kind names is in the layout, its lines follow its master, and no two
// kinds post under one Source to the same table.
TEST(Catalogue, KindsNameTheTablesOfTheLayout)
{
    const QList<tables::Table> layout = tables::companyTables();
    QSet<QString> ledgerSources;
    QSet<QString> stockSources;
    for (const DocumentKind &kind : documentKinds()) {
        SCOPED_TRACE(QString(kind.table).toStdString());
        const tables::Table *master = tables::find(layout, QString(kind.table));
        ASSERT_NE(master, nullptr);
        EXPECT_NE(master->column(u"VNo"), nullptr);
        const tables::Table *lines = tables::find(layout, QString(kind.lines));
        ASSERT_NE(lines, nullptr);
        EXPECT_TRUE(belongsTo(*lines, kind.table));
        EXPECT_NE(lines->column(u"SNo"), nullptr);

        if (kind.isTrading()) {
            EXPECT_NE(kind.cycle, Cycle::None);
            EXPECT_TRUE(kind.role.has_value());
            const tables::Table *other = tables::find(layout, kind.otherDetails());
            ASSERT_NE(other, nullptr);
            EXPECT_TRUE(belongsTo(*other, kind.table));
            const tables::Table *terms = tables::find(layout, kind.terms());
            ASSERT_NE(terms, nullptr);
            EXPECT_TRUE(belongsTo(*terms, kind.table));
            EXPECT_TRUE(references(*terms, kind.termColumn("Code"_L1), kind.termMaster()));
            EXPECT_NE(terms->column(kind.termColumn("Sign"_L1)), nullptr);
        } else {
            EXPECT_EQ(kind.cycle, Cycle::None);
            EXPECT_FALSE(kind.role.has_value());
            EXPECT_FALSE(kind.irdQueue);
            // Of the other kinds only vouchers print through views.
            if (kind.voucherLines == VoucherLines::None) {
                EXPECT_TRUE(kind.printViews.isEmpty());
            }
        }
        // A voucher's lines keep both of their amounts in the voucher's and the local
        // currency; a note's line one amount, its party on the header.
        for (const QString &side : kind.amountSides()) {
            EXPECT_NE(lines->column(QString(side + u"CurrAmt"_s)), nullptr) << side.toStdString();
            EXPECT_NE(lines->column(QString(side + u"LocalAmt"_s)), nullptr) << side.toStdString();
        }
        if (kind.voucherLines == VoucherLines::Note) {
            EXPECT_NE(lines->column(u"CurrAmt"), nullptr);
            EXPECT_NE(master->column(u"SLCode"), nullptr);
        }
        EXPECT_EQ(kind.voucherLines != VoucherLines::None, kind.ledgerPosting && !kind.isTrading());

        const QString posted = kind.postingSource();
        if (kind.ledgerPosting) {
            EXPECT_FALSE(posted.isEmpty());
            EXPECT_FALSE(ledgerSources.contains(posted)) << posted.toStdString();
            ledgerSources.insert(posted);
        }
        if (kind.stock != StockMovement::None) {
            EXPECT_FALSE(posted.isEmpty());
            EXPECT_FALSE(stockSources.contains(posted)) << posted.toStdString();
            stockSources.insert(posted);
        }
        // Only the sales documents the tax authority takes keep the day they were sent.
        EXPECT_EQ(master->column(u"IRDPostDate") != nullptr, kind.irdQueue);
    }
    EXPECT_EQ(ledgerSources.size(), 11);
    EXPECT_EQ(stockSources.size(), 15);
}

// The header extras and line columns of a sales or purchase document follow from its
// part in the cycle.
TEST(Catalogue, TradingTablesFollowTheRole)
{
    using enum DocumentRole;
    struct Case
    {
        const char *column;
        bool inLines;
        QList<DocumentRole> roles;
    } cases[] = {
        { "OANO", false, { Order } },
        { "DueDay", false, { Invoice } },
        { "MOrderNo", false, { Invoice } },
        { "RefInvNo", false, { Return, ExpReturn } },
        { "OrderNo", true, { Challan, Invoice } },
        { "ChallanNo", true, { Invoice } },
        { "BatchNo", true, { Challan, Invoice, Return, ExpReturn } },
    };
    const QList<tables::Table> layout = tables::companyTables();
    qsizetype trading = 0;
    for (const DocumentKind &kind : documentKinds()) {
        if (!kind.isTrading())
            continue;
        ++trading;
        for (const Case &c : cases)
            expectKept(layout, kind, c.column, c.inLines, c.roles.contains(*kind.role));
    }
    EXPECT_EQ(trading, 10);
    for (Cycle cycle : { Cycle::Sales, Cycle::Purchase }) {
        QList<DocumentRole> roles;
        for (const DocumentKind *kind : cycleKinds(cycle))
            roles.append(*kind->role);
        EXPECT_EQ(roles, (QList<DocumentRole> { Order, Challan, Invoice, Return, ExpReturn }));
    }
    EXPECT_EQ(cycleKind(Cycle::Purchase, Invoice)->source, "PB"_L1);
    EXPECT_EQ(cycleKind(Cycle::None, Invoice), nullptr);
}

// What a stock or production document keeps besides its goods follows from its row: the
// same facts its posting reads.
TEST(Catalogue, StockTablesFollowTheRow)
{
    struct Case
    {
        const char *column;
        bool inLines;
        std::function<bool(const DocumentKind &)> keeps;
    } cases[] = {
        { "CCCode", false, [](const DocumentKind &k) { return k.costCentre; } },
        { "CCCode", true, [](const DocumentKind &k) { return k.costCentre; } },
        { "RefNo", false, [](const DocumentKind &k) { return k.reference; } },
        { "RefInvNo", false, [](const DocumentKind &k) { return !k.returnOf.isEmpty(); } },
        { "MemoNo", false, [](const DocumentKind &k) { return k.byBillOfMaterial; } },
        { "AdjType", false, [](const DocumentKind &k) { return k.stock == StockMovement::ByAdjustType; } },
        { "InGodownCode", true, [](const DocumentKind &k) { return k.stock == StockMovement::Transfer; } },
        { "OutGodownCode", true, [](const DocumentKind &k) { return k.stock == StockMovement::Transfer; } },
        { "GodownCode", true, [](const DocumentKind &k) { return k.stock != StockMovement::Transfer; } },
        { "BatchNo", true, [](const DocumentKind &k) { return k.stock != StockMovement::Transfer; } },
    };
    const QList<tables::Table> layout = tables::companyTables();
    qsizetype documents = 0;
    for (const DocumentKind &kind : documentKinds()) {
        // The bill of material, which moves no stock, is a recipe laid out its own way.
        if (kind.family != DocumentFamily::Stock || kind.stock == StockMovement::None)
            continue;
        ++documents;
        for (const Case &c : cases)
            expectKept(layout, kind, c.column, c.inLines, c.keeps(kind));
        // A return takes back the goods of a kind of this family that moved them the
        // other way.
        if (!kind.returnOf.isEmpty()) {
            SCOPED_TRACE(QString(kind.source).toStdString());
            const DocumentKind *returned = findDocumentKind(QString(kind.returnOf));
            ASSERT_NE(returned, nullptr);
            EXPECT_EQ(returned->family, DocumentFamily::Stock);
            EXPECT_NE(returned->stock, kind.stock);
            EXPECT_EQ(returned->costCentre, kind.costCentre);
        }
    }
    EXPECT_EQ(documents, 7);
}

// A kind printed through views has all of them, each reading its own tables: a sales or
// purchase document four, a voucher its header and lines.
TEST(Catalogue, PrintViewsOfTheKindsThatHaveThem)
{
    QHash<QString, QString> views;
    for (const tables::View &view : tables::documentPrintViews())
        views.insert(view.name, view.select);
    qsizetype expected = 0;
    qsizetype vouchers = 0;
    for (const DocumentKind &kind : documentKinds()) {
        if (kind.printViews.isEmpty())
            continue;
        const QStringList parts = kind.isTrading()
            ? QStringList { u"Master"_s, u"Details"_s, u"TermDetails"_s, u"Info"_s }
            : QStringList { u"Master"_s, u"Details"_s };
        expected += parts.size();
        vouchers += kind.isTrading() ? 0 : 1;
        for (const QString &part : parts) {
            const QString name = u"Doc"_s + kind.printViews + part;
            ASSERT_TRUE(views.contains(name)) << name.toStdString();
            const QString &read = part == u"Master"_s ? kind.table
                : part == u"Details"_s                ? kind.lines
                                                      : kind.terms();
            EXPECT_TRUE(views.value(name).contains(u" FROM "_s + read + u' ')) << name.toStdString();
        }
    }
    EXPECT_EQ(vouchers, 4);
    EXPECT_EQ(views.size(), expected);
    EXPECT_EQ(expected, 2 * 4 + 4 * 5);
}

// What a printed document reads is what the layout creates: each view it names, in the
// order it names them, and the column each is ordered by.
TEST(Catalogue, PrintReadsNameTheViewsOfTheLayoutAndTheirOrderColumns)
{
    QHash<QString, tables::View> views;
    for (const tables::View &view : tables::documentPrintViews())
        views.insert(view.name, view);
    qsizetype read = 0;
    for (const DocumentKind &kind : documentKinds()) {
        SCOPED_TRACE(kind.title.data());
        const tables::KindPrintReads reads = tables::printReads(kind);
        if (kind.printViews.isEmpty()) {
            EXPECT_TRUE(reads.views.isEmpty());
            EXPECT_FALSE(reads.terms);
            continue;
        }
        QList<tables::PrintRead> all = reads.views;
        if (reads.terms)
            all.append(*reads.terms);
        EXPECT_EQ(reads.terms.has_value(), kind.isTrading());
        // The terms marked to be left out at zero are told by columns their rows carry.
        if (reads.terms) {
            EXPECT_FALSE(reads.zeroSuppressedKey.isEmpty());
            for (const QString &column : reads.zeroSuppressedKey)
                EXPECT_TRUE(views.value(reads.terms->view).columns.contains(column)) << column.toStdString();
        }
        ASSERT_EQ(all.size(), kind.isTrading() ? 4 : 2);
        EXPECT_TRUE(all.at(0).view.endsWith(u"Master"_s)) << "the header comes first";
        EXPECT_TRUE(all.at(0).order.isEmpty());
        for (const tables::PrintRead &r : all) {
            ASSERT_TRUE(views.contains(r.view)) << r.view.toStdString();
            if (!r.order.isEmpty()) {
                EXPECT_TRUE(views.value(r.view).columns.contains(r.order)) << r.view.toStdString();
            }
            ++read;
        }
    }
    EXPECT_EQ(read, views.size()) << "every view of the layout is read by its kind";
    // The sales bills and returns print their terms one row per term, by its code.
    EXPECT_EQ(tables::printReads(*findDocumentKind(u"SB")).terms->order, u"StCode"_s);
    EXPECT_EQ(tables::printReads(*findDocumentKind(u"SC")).terms->order, u"SNo"_s);
}

TEST(Catalogue, NamesDerivedFromTheRow)
{
    const DocumentKind &invoice = *findDocumentKind(u"PB");
    EXPECT_EQ(invoice.stem(), u"PurchaseInvoice"_s);
    EXPECT_EQ(invoice.terms(), u"PurchaseInvoiceTerm"_s);
    EXPECT_EQ(invoice.otherDetails(), u"PurchaseInvoiceOtherDetails"_s);
    EXPECT_EQ(invoice.termColumn("Code"_L1), u"PTCode"_s);
    EXPECT_EQ(invoice.copyMode, "PurchaseInvoiceCopy"_L1);
    EXPECT_EQ(findDocumentKind(u"BOM")->stem(), u"BillOfMaterial"_s);
    // The ledger opening balance is listed by no Source but posts as "OB", as the
    // stock opening does on the stock side.
    for (const DocumentKind &kind : documentKinds()) {
        if (kind.table == "OpeningMaster"_L1) {
            EXPECT_TRUE(kind.source.isEmpty());
            EXPECT_EQ(kind.postingSource(), u"OB"_s);
        }
    }
    EXPECT_EQ(findDocumentKind(u"OB")->table, "StockOpeningMaster"_L1);
}

// A Source as the ledger rows carry it names the kind that posts them, in either case, as the
// refusals of a settlement name the documents: "OB" is the ledger opening, whose rows a bill
// may be, though the lists know "OB" as the stock opening; a kind that posts no ledger row is
// named by none.
TEST(Catalogue, ASourceOfTheLedgerRowsNamesTheKindThatPostsThem)
{
    const struct
    {
        const char *source;
        const char *title; // nullptr: none
    } cases[] = {
        { "CB", "Cash/Bank Voucher" }, { "jv", "Journal Voucher" }, { "SB", "Sales Invoice" },
        { "OB", "Opening Balance" },   { "SO", nullptr },           { "", nullptr },
        { "X1", nullptr },
    };
    for (const auto &c : cases) {
        const DocumentKind *kind = findPostingKind(QString::fromLatin1(c.source));
        if (c.title)
            EXPECT_EQ(kind ? QString(kind->title) : QString(), QLatin1String(c.title)) << c.source;
        else
            EXPECT_EQ(kind, nullptr) << c.source;
    }
}

// The menu item of `key` ("MnuProduct(5)") and the key of the sub-menu it is in.
std::pair<const MenuItem *, QString> menuItem(const QString &key)
{
    const QList<MenuItem> &items = mainMenu();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].key() != key)
            continue;
        qsizetype parent = i - 1;
        while (parent >= 0 && items[parent].level >= items[i].level)
            --parent;
        return { &items[i], parent < 0 ? QString() : items[parent].key() };
    }
    return { nullptr, {} };
}

// A master's row names its table's key and name columns, and a master kept by the entry
// form has its menu entry where the row places it, opening that form.
TEST(Catalogue, MastersNameTheirTablesAndMenuEntries)
{
    const QList<tables::Table> layout = tables::companyTables();
    QSet<QString> forms;
    QSet<QString> entries;
    for (const MasterKind &kind : masterKinds()) {
        SCOPED_TRACE(QString(kind.table).toStdString());
        const tables::Table *table = tables::find(layout, QString(kind.table));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->primaryKey, QStringList { QString(kind.code) });
        for (QLatin1String name : { kind.description, kind.shortName, kind.typedColumn() }) {
            if (name.isEmpty())
                continue;
            const auto *column = table->column(QString(name));
            ASSERT_NE(column, nullptr) << QString(name).toStdString();
            EXPECT_GT(column->type.length, 0) << "a name is text";
        }
        EXPECT_EQ(kind.form.isEmpty(), !kind.menu.has_value());
        if (!kind.menu)
            continue;
        EXPECT_FALSE(forms.contains(kind.form));
        forms.insert(kind.form);
        const MasterMenu &menu = *kind.menu;
        MenuItem named;
        named.name = menu.name;
        named.index = menu.index;
        const QString key = named.key();
        EXPECT_FALSE(entries.contains(key));
        entries.insert(key);
        const auto [item, parent] = menuItem(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        EXPECT_EQ(parent, QString(menu.parent));
        EXPECT_EQ(item->caption, QString(menu.caption));
        EXPECT_FALSE(item->hasChildren);
        if (menu.command.isEmpty()) {
            EXPECT_EQ(item->form, QString(kind.form));
            EXPECT_EQ(item->mode, ShowMode::Child);
            EXPECT_EQ(item->trapped, menu.trapped);
        } else {
            EXPECT_TRUE(item->form.isEmpty());
            EXPECT_EQ(item->command, QString(menu.command));
        }
    }
    EXPECT_EQ(forms.size(), 17);
}

} // namespace catalogue_test
