#include "admin/renumbering.h"
#include "admin/users.h"
#include "admin/utilities/importdata.h"
#include "admin/utilities/recalculation.h"
#include "core/catalogue/kinds.h"
#include "core/schema/tables.h"
#include "reportwindow/docprint/dockinds.h"
#include "tests/admin/admintest.h"

#include <QtCore/QDateTime>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

const tables::Table *layoutTable(const QString &table)
{
    static const QList<tables::Table> layout = tables::companyTables();
    return tables::find(layout, table);
}

// Every kind of the catalogue walked through the places that list kinds: renumbering,
// rights, recalculation, document printing and import. A kind added to the catalogue and
// missed by one of them fails here, and so does a name that the stored rows key on
// (UserGroupModuleRights.ModuleType, DocDesign.Source) when it changes.
class KindWalkTest : public test::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        if (HasFatalFailure())
            return;
        addCustomerAndProduct();
    }
};

TEST_P(KindWalkTest, EveryNumberedKindIsRenumberedWithEveryPlaceItsNumbersAreQuoted)
{
    for (const DocumentKind &kind : documentKinds()) {
        SCOPED_TRACE(kind.table.data());
        admin::RenumberRequest request;
        request.module = kind.source;
        request.prefix = u"Q"_s;
        request.length = 2;
        request.newPrefix = u"R"_s;
        request.newLength = 1;
        request.startNumber = 1;
        if (!kind.numbered) {
            EXPECT_THROW(admin::renumberDocuments(*company, request), db::Error);
            continue;
        }
        insertRow(kind.table, { { u"VNo"_s, u"Q1"_s } });
        // Each statement on the places that quote the number runs: a table or column that
        // is not the layout's fails the renumbering.
        const admin::RenumberResult result = admin::renumberDocuments(*company, request);
        EXPECT_EQ(result.renumbered, 1);
        EXPECT_TRUE(result.refusal.isEmpty()) << result.refusal.toStdString();
        EXPECT_EQ(count(*company, u"SELECT COUNT(*) FROM "_s + kind.table + u" WHERE VNo = 'R1'"_s), 1);
    }
}

VANTREL_ON_BOTH_ENGINES(KindWalkTest);

// What each place calls a numbered kind: the rights (form and module type), the document
// printing setting (name and code), the import (list item and log caption), in the
// order each lists them; and the recalculation's caption of each Source that posts.
TEST(KindWalk, EveryKindIsListedWhereItTakesPartUnderItsOwnName)
{
    struct Names
    {
        const char *source, *form, *rights, *design, *designCode, *importItem, *importCaption;
    };
    // Rights and import list the vouchers journal first, the setting in the catalogue's order.
    const QList<Names> kinds {
        { "JV", "FrmJournalVoucher", "Journal Voucher", "Journal Voucher", "JV", "Journal Voucher",
          "Journal Voucher" },
        { "CB", "FrmCashBank", "Cash/Bank Book", "Cash/Bank Book", "CB", "Cash/Bank Voucher",
          "Cash Bank Voucher" },
        { "DN", "FrmDebitNote", "Debit Note", "Debit Note", "DN", "Debit Note", "Debit Note" },
        { "CN", "FrmCreditNote", "Credit Note", "Credit Note", "CN", "Credit Note", "Credit Note" },
        { "PO", "FrmPurchaseOrder", "Purchase Order", "Purchase Order", "PO", "Purchase Order",
          "Purchase Order" },
        { "PC", "FrmPurchaseChallan", "Purchase Challan", "Purchase Challan", "PC", "Purchase Challan",
          "Purchase Challan" },
        { "PB", "FrmPurchaseInvoice", "Purchase Invoice", "Purchase Invoice", "PB", "Purchase Invoice",
          "Purchase Invoice" },
        { "PR", "FrmPurchaseReturn", "Purchase Return", "Purchase Return", "PR", "Purchase Return",
          "Purchase Return" },
        { "PE", "FrmPurchaseExpReturn", "Purchase Exp/Breakage Return", "Purchase Exp/Brk Return", "PE",
          "Purchase Expiry/Breakage Return", "Purchase Exp/Breakage Return" },
        { "SO", "FrmSalesOrder", "Sales Order", "Sales Order", "SO", "Sales Order", "Sales Order" },
        { "SC", "FrmSalesChallan", "Sales Challan", "Sales Challan", "SC", "Sales Challan", "Sales Challan" },
        { "SB", "FrmSalesInvoice", "Sales Invoice", "Sales Invoice", "SB", "Sales Invoice", "Sales Invoice" },
        { "SR", "FrmSalesReturn", "Sales Return", "Sales Return", "SR", "Sales Return", "Sales Return" },
        { "SE", "FrmSalesExpReturn", "Sales Exp/Breakage Return", "Sales Exp/Brk Return", "SE",
          "Sales Expiry/Breakage Return", "Sales Exp/Breakage Return" },
        { "SA", "FrmStockAdjustment", "Stock Adjustment", "Stock Adjustment", "SA", "Stock Adjustment",
          "Stock Adjustment" },
        { "GT", "FrmGodownTransfer", "Godown Transfer", "Godown Transfer", "GT", "Godown Transfer",
          "Godown Transfer" },
        { "BOM", "FrmBillOfMaterial", "Bill Of Material", "BOm", "BO", "Bill Of Material",
          "Bill Of Materials" },
        { "MI", "FrmMaterialIssue", "Material Issue", "Material Issue", "MI", "Material Issue",
          "Material Issue" },
        { "MR", "FrmMaterialIssueReturn", "Material Return", "Material Return", "MR", "Material Return",
          "Material Issue Return" },
        { "FI", "FrmFinishedGoodsReceive", "Goods Issue", "Goods Receive", "FI", "Goods Receive",
          "Finished Goods Receive" },
        { "FR", "FrmFinishedGoodsReturn", "Goods Return", "Goods Return", "FR", "Goods Return",
          "Finished Goods Return" },
    };
    QStringList numbered;
    for (const DocumentKind &kind : documentKinds()) {
        if (kind.numbered)
            numbered << kind.source;
    }
    ASSERT_EQ(numbered.size(), kinds.size());
    ASSERT_EQ(admin::rightsForms().size(), kinds.size());
    ASSERT_EQ(utilities::importDocumentKinds().size(), kinds.size());
    // The setting lists the loan instalment besides the kinds.
    ASSERT_EQ(docprint::settingsKinds().size(), kinds.size() + 1);
    EXPECT_EQ(docprint::settingsKinds().last().code, u"LoanEMI"_s);
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const Names &n = kinds.at(i);
        SCOPED_TRACE(n.source);
        const DocumentKind &kind = *findDocumentKind(QString::fromLatin1(n.source));
        EXPECT_TRUE(numbered.contains(kind.source));
        EXPECT_EQ(QString(admin::rightsForms().at(i).formName), QLatin1String(n.form));
        EXPECT_EQ(QString(admin::rightsForms().at(i).moduleType), QLatin1String(n.rights));
        const utilities::ImportDocumentKind &imported = utilities::importDocumentKinds().at(i);
        EXPECT_EQ(imported.item, QLatin1String(n.importItem));
        EXPECT_EQ(imported.caption, QLatin1String(n.importCaption));
        EXPECT_EQ(imported.header, QString(kind.table));
        EXPECT_EQ(imported.lines, QString(kind.lines));
        EXPECT_EQ(imported.terms, kind.isTrading() ? kind.terms() : QString());
        // A recipe has no date, so it is imported whole.
        EXPECT_EQ(imported.dated, layoutTable(kind.table)->column(u"VDate") != nullptr);
        const docprint::SettingsKind &setting = docprint::settingsKinds().at(numbered.indexOf(kind.source));
        EXPECT_EQ(setting.description, QLatin1String(n.design));
        EXPECT_EQ(setting.code, QLatin1String(n.designCode));
    }
    // The print dialog's designs are the setting's rows of the kind's name.
    for (const docprint::PrintKind &print : docprint::printKinds()) {
        const DocumentKind *kind = findDocumentKind(print.openFor);
        ASSERT_NE(kind, nullptr) << print.openFor.toStdString();
        EXPECT_EQ(print.source, kind->nameIn(KindPlace::DesignSetting));
        EXPECT_EQ(print.countsPrints, !print.masterTable.isEmpty());
    }
    EXPECT_EQ(docprint::findPrintKind(u"SB"_s)->masterTable, u"SalesInvoiceMaster"_s);
    EXPECT_EQ(docprint::findPrintKind(u"SR"_s)->masterTable, u"SalesReturnMaster"_s);
    EXPECT_TRUE(docprint::findPrintKind(u"PB"_s)->masterTable.isEmpty());

    const QList<std::pair<const char *, const char *>> captions {
        { "CB", "Cash Book Posting.." },
        { "OB", "Opening Balance Posting.." },
        { "JV", "Journal Voucher Posting.." },
        { "DN", "Debit Note Posting.." },
        { "CN", "Credit Note Posting.." },
        { "SB", "Sales Invoice Posting.." },
        { "SR", "Sales Return Posting.." },
        { "SE", "Sales Expiry Breakage Posting.." },
        { "PB", "Purchase Invoice Posting.." },
        { "PR", "Purchase Return Posting.." },
        { "PE", "Purchase Expiry Breakage Posting.." },
        { "PC", "Purchase Challan Posting.." },
        { "SC", "Sales Challan Posting.." },
        { "SA", "Stock Adjustment Breakage Posting.." },
        { "GT", "Godown Transfer Breakage Posting.." },
        { "MI", "Material Issue Posting.." },
        { "MR", "Material Return Posting.." },
        { "FI", "Finished Goods Receive Posting.." },
        { "FR", "Finished Goods Return Posting.." },
        // A Source that posts nothing is named by its code.
        { "SO", "SO Posting.." },
    };
    for (const auto &[source, caption] : captions) {
        for (const bool ledger : { true, false }) {
            posting::RecalculationStep step;
            step.source = QString::fromLatin1(source);
            step.ledger = ledger;
            EXPECT_EQ(utilities::recalculationCaption(step), QLatin1String(caption)) << source;
        }
    }
    // Every Source that posts has its caption above.
    for (const DocumentKind &kind : documentKinds()) {
        if (!kind.ledgerPosting && kind.stock == StockMovement::None)
            continue;
        const QString source = kind.postingSource();
        EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](const auto &c) {
            return source == QLatin1String(c.first);
        })) << source.toStdString();
    }
}

// Every master kept by an entry form is imported, under the names the import's list and log
// give it, in the list's order; the currencies' daily rates, kept by no master of their own,
// follow the currencies. A master kind added to the catalogue and missed by the import fails
// here.
TEST(KindWalk, EveryMasterIsImportedUnderItsOwnName)
{
    struct Names
    {
        const char *item, *table, *caption, *nameColumn;
    };
    const QList<Names> kinds {
        { "Account Group", "AccountGroup", "Account Group", "GrpDesc" },
        { "Account Sub Group", "AccountSubGroup", "Account Sub Group", "SGrpDesc" },
        { "Area", "Area", "Area", "AreaDesc" },
        { "Agent", "Agent", "Agent", "AgentDesc" },
        { "Ledger", "GeneralLedger", "General Ledger", "GLDesc" },
        { "Sub Ledger", "SubLedger", "Sub Ledger", "SLDesc" },
        { "Product Group", "ProductGroup", "Product Group", "GrpDesc" },
        { "Product Sub Group", "ProductSubGroup", "Product Sub Group", "SGrpDesc" },
        { "Unit Of Measurement", "Unit", "Unit", "UnitDesc" },
        { "Product Master", "Product", "Product", "PDesc" },
        { "Sales Term", "SalesBillingTerm", "Sales Billing Term", "STDesc" },
        { "Purchase Term", "PurchaseBillingTerm", "Purchase Billing Term", "PTDesc" },
        { "Class", "Class", "Class", "ClassDesc" },
        { "Currency Master", "Currency", "Currency", "CurrDesc" },
        { "Daily Forex Rate", "CurrencyRate", "Daily Currency Rate", "CurrCode" },
        { "Narration Master", "NarrationMaster", "Narration Master", "NarrDesc" },
        { "Godown", "Godown", "Godown", "GodownDesc" },
        { "Cost Center", "CostCenter", "CostCenter", "CCDesc" },
    };
    const QList<utilities::ImportMasterKind> &imported = utilities::importMasterKinds();
    ASSERT_EQ(imported.size(), kinds.size());
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const Names &n = kinds.at(i);
        SCOPED_TRACE(n.table);
        EXPECT_EQ(imported.at(i).item, QLatin1String(n.item));
        EXPECT_EQ(imported.at(i).table, QLatin1String(n.table));
        EXPECT_EQ(imported.at(i).caption, QLatin1String(n.caption));
        EXPECT_EQ(imported.at(i).nameColumn.toLower(), QString::fromLatin1(n.nameColumn).toLower());
        // Each table copied is the layout's, and so is the column that names its records.
        const tables::Table *table = layoutTable(imported.at(i).table);
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table->column(imported.at(i).nameColumn), nullptr);
    }
    for (const MasterKind &kind : masterKinds()) {
        if (kind.form.isEmpty())
            continue;
        SCOPED_TRACE(kind.table.data());
        EXPECT_TRUE(std::any_of(imported.begin(), imported.end(), [&](const utilities::ImportMasterKind &entry) {
            return entry.table == kind.table;
        }));
    }
}

} // namespace
