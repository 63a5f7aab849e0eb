/*
 * Holds the main menu as text and turns it into one flat list of MenuItem, top to bottom, where
 * the level of each item gives its depth. parseTree() reads the lines through parseLine() and
 * parseAction(), puts the catalogue's master entries among them with placeOf() and masterEntry(),
 * and last marks the items that have children. Order and levels together carry the tree, so an
 * insertion in the wrong place would hand one item's children to another. mainMenu() keeps the
 * finished list; menuItemsEnabled() sets such a list against grants and changes neither.
 */
#include "core/session/menus.h"

#include "core/catalogue/catalogue.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace vantrel {

namespace {

// The menu tree, one item a line, indented two blanks a level:
//   Name[#index] | Caption [| child|modal|new Form [trapped] [for "OpenFor"]]
//   Name[#index] | Caption [| do Command [argument]]
// "~" names an unnamed separator; "~mark" one that the masters' entries are placed after.
// The entries of the master forms are not written here: each master's row of the
// catalogue places its own (masterKinds(), MasterMenu).
const char *const kMenuTree = R"(
MnuFile | &File
  MnuFileMaster#0 | &Open | do FileOpen
  MnuFileMaster#1 | &New | do FileNew
  MnuFileMaster#2 | &Edit | do FileEdit
  MnuFileMaster#3 | &Delete
  MnuFileMaster#4 | &Close | do FileClose
  MnuFileMaster#5 | -
  MnuFileMaster#6 | &Log Off | do LogOff
  MnuFileMaster#7 | E&xit | do Exit
MnuMaster | &Master
  MnuAccountMaster | &Account Master
    MnuAcMaster#2 | -
  ~ | -
  MnuProductMaster | &Product
    MnuProduct#1 | -
    MnuProduct#4 | -
  MnuBillingTermMast | &Billing Term
  ~areas | -
  MnuClassSetupMast | &Class
    MnuClassSetup#0 | Class &Setup | child FrmClassSetup trapped
  MnuCurrencyMast | C&urrency
    MnuCurrency#1 | &Daily Forex Rate | child FrmDailyForexRate trapped
  ~places | -
  ~ | -
  MnuProductOpening | Product Op&ening | child FrmStockOpeningBalance
  MnuLedgerOpening | Ledger Open&ing | child FrmOpeningBalance
  ~ | -
  MnuBudget | Budget | child FrmBudget
MnuTransaction | &Transaction
  MnuCashBankVoucher | Cash/&Bank Voucher | child FrmCashBank
  MnuJournalVoucher | &Journal Voucher | child FrmJournalVoucher for "JV"
  MnuDebitNote | &Debit Note | child FrmDebitNote
  MnuCreditNote | &Credit Note | child FrmCreditNote
  ~ | -
  MnuPurchaseMast | &Purchase
    MnuPurchase#0 | &Order | child FrmPurchaseOrder
    MnuPurchase#1 | &Challan | child FrmPurchaseChallan
    MnuPurchase#2 | &Invoice | child FrmPurchaseInvoice
    MnuPurchase#3 | &Return | child FrmPurchaseReturn
    MnuPurchase#4 | &Expiry/Breakage Return | child FrmPurchaseExpReturn
  MnuSalesMast | &Sales
    MnuSales#0 | &Order | child FrmSalesOrder
    MnuSales#1 | &Challan | child FrmSalesChallan
    MnuSales#2 | &Invoice | child FrmSalesInvoice
    MnuSales#3 | &Return | child FrmSalesReturn
    MnuSales#4 | &Expiry/Breakage Return | child FrmSalesExpReturn
  ~ | -
  MnuStockMaintainsMast | Stock &Maintains
    MnuStockMaintains#0 | Stock &Adjustment | child FrmStockAdjustment
    MnuStockMaintains#1 | Godown &Transfer | child FrmGodownTransfer
  MnuRawMaterialMast | &Raw Material
    MnuRawMaterialMaster#0 | &Bill Of Material | child FrmBillOfMaterial
    MnuRawMaterialMaster#1 | -
    MnuRawMaterialMaster#2 | Material &Issue | child FrmMaterialIssue
    MnuRawMaterialMaster#3 | Material &Return | child FrmMaterialIssueReturn
  MnuFinishedGoodMast | &Finished Goods
    MnuFinishedGood#0 | Goods &Receive | child FrmFinishedGoodsReceive
    MnuFinishedGood#1 | Goods R&eturn | child FrmFinishedGoodsReturn
MnuAccounts | &Accounts
  MnuCashBank | &Cash/Bank Book | new RptLedgerCashBook for "Cash/Bank Book"
  ~ | -
  MnuJournalVoucherRpt | &Journal Voucher | new RptLedgerDayBook for "Journal Voucher"
  MnuDayBook | &Day Book | new RptLedgerDayBook for "Day Book"
  MnuCashFlow | Cash Flow | new RptLedgerCashBook for "Cash Flow"
  ~ | -
  MnuLedger | &Ledger | new RptLedgerStatement for "General Ledger"
  MnuMnuCompLedger | &Multipal Company Ledger | new RptLedgerStatement for "Multi Company General Ledger"
  MnuSubledger | Sub Ledger | new RptLedgerStatement for "Sub Ledger"
  ~ | -
  MnuTrialBalance | &Trial Balance | new RptLedgerTrialBalance
  MnuProfitLossMast | Profit && Loss
    MnuProfitLoss#0 | &Profit && Loss | new RptLedgerProfitAndLoss
    MnuProfitLoss#1 | &Income Statement | new RptLedgerProfitAndLoss for "INCOME"
  MnuBalanceSheetMast | Balance Sheet
    MnuBalanceSheet#0 | &Balance Sheet | new RptLedgerBalanceSheet
    MnuBalanceSheet#1 | Balance Sheet Ststement | new RptLedgerProfitAndLoss for "BALANCE"
  ~ | -
  MnuListingOfACCMaster | &Listing Of Master
    MnuListingOfACCMasterMast#0 | Account &Group | do Listing ListAccountGroups
    MnuListingOfACCMasterMast#1 | Account &Sub Group | do Listing ListAccountSubGroups
    MnuListingOfACCMasterMast#2 | General &Ledger | new RptGeneralLedgerList for "General Ledger"
    MnuListingOfACCMasterMast#3 | S&ub Ledger | do Listing ListSubLedgers
    MnuListingOfACCMasterMast#4 | -
    MnuListingOfACCMasterMast#5 | Opening Detail | new RptLedgerDayBook for "Opening Detail"
MnuARAP | A&r/Ap
  MnuSalesRegister | &Sales Register
    MnuSalesRegisterMast#0 | Sales &Order | new RptARAPRegister for "Sales Order"
    MnuSalesRegisterMast#1 | Sales &Challan | new RptARAPRegister for "Sales Challan"
    MnuSalesRegisterMast#2 | Sales &Invoice | new RptARAPRegister for "Sales Invoice"
    MnuSalesRegisterMast#3 | Sales &Return | new RptARAPRegister for "Sales Return"
    MnuSalesRegisterMast#4 | Sales &Expiry/Breakage Return | new RptARAPRegister for "Sales Expiry/Breakage Return"
  MnuPurchaseRegister | &Purchase Register
    MnuPurchaseRegisterMast#0 | Purchase &Order | new RptARAPRegister for "Purchase Order"
    MnuPurchaseRegisterMast#1 | Purchase &Challan | new RptARAPRegister for "Purchase Challan"
    MnuPurchaseRegisterMast#2 | Purchase &Invoice | new RptARAPRegister for "Purchase Invoice"
    MnuPurchaseRegisterMast#3 | Purchase &Return | new RptARAPRegister for "Purchase Return"
    MnuPurchaseRegisterMast#4 | Purchase &Expiry/Breakage Return | new RptARAPRegister for "Purchase Expiry/Breakage Return"
  MNuDebitNoteRegister | &Debit Note Register | new RptARAPRegister for "Debit Note"
  MnuCreditNoteRegister | &Credit Note Register | new RptARAPRegister for "Credit Note"
  MnuRecPayRegisterMast | Receipt &Payment Register
    MnuRecPayRegister#0 | &Customer | new RptARAPRegister for "Customer Wise Receipt/Payment"
    MnuRecPayRegister#1 | &Vendor | new RptARAPRegister for "Vendor Wise Receipt/Payment"
    MnuRecPayRegister#2 | &Both | new RptARAPRegister for "Receipt/Payment"
  ~ | -
  MnuPartyLedger | Party &Ledger
    MnuPartyLedgerMaster#0 | &Customer | new RptLedgerStatement for "Customer Ledger"
    MnuPartyLedgerMaster#1 | &Vendor | new RptLedgerStatement for "Vendor Ledger"
  MnuOutstanding | &Outstanding
    MnuOutstandingMast#0 | Sale Order | new RptARAPRegister for "Outstanding Sales Order"
    MnuOutstandingMast#1 | Sales Challan | new RptARAPRegister for "Outstanding Sales Challan"
    MnuOutstandingMast#2 | -
    MnuOutstandingMast#3 | Purchase Order | new RptARAPRegister for "Outstanding Purchase Order"
    MnuOutstandingMast#4 | Purchase Challan | new RptARAPRegister for "Outstanding Purchase Challan"
    MnuOutstandingMast#5 | -
    MnuOutstandingMast#6 | Customer | new RptLedgerOutstandBal for "Customer"
    MnuOutstandingMast#7 | Vendor  | new RptLedgerOutstandBal for "Vendor"
  MnuAgeing | Ageing
    MnuAgeingMast#0 | Customer | new RptCustomerVendorAgeing for "Customer"
    MnuAgeingMast#1 | Vendor | new RptCustomerVendorAgeing for "Vendor"
  MnuVoucherAdjustment | Voucher Adjustment | modal RptVoucherAdjustment
  MnuSalesReports | Sales Reports
    MnuSalesReportsAll#0 | Customer Wise Monthly | new RptMonthlySalesPurchase for "Customer Wise Monthly Sales"
    MnuSalesReportsAll#1 | Product Wise Monthly | new RptMonthlySalesPurchase for "Product Wise Monthly Sales"
    MnuSalesReportsAll#2 | -
    MnuSalesReportsAll#3 | Customer Wise Analysis | new RptSalesPurchaseAnalysis for "Customer Wise Sales Analysis"
    MnuSalesReportsAll#4 | Product Wise Analysis | new RptSalesPurchaseAnalysis for "Product Wise Sales Analysis"
  MnuPurchaseReports | Purchase Reports
    MnuPurchaseReportsAll#0 | Vendor Wise Monthly | new RptMonthlySalesPurchase for "Vendor Wise Monthly Purchase"
    MnuPurchaseReportsAll#1 | Product Wise Monthly | new RptMonthlySalesPurchase for "Product Wise Monthly Purchase"
    MnuPurchaseReportsAll#2 | -
    MnuPurchaseReportsAll#3 | Vendor Wise Analysis | new RptSalesPurchaseAnalysis for "Vendor Wise Purchase Analysis"
    MnuPurchaseReportsAll#4 | Product Wise Analysis | new RptSalesPurchaseAnalysis for "Product Wise Purchase Analysis"
  ~ | -
  MnuVatReport | Vat Report
    MnuVatReportList#0 | Sales Vat Register | new RptVatRegister for "Sales Vat Register"
    MnuVatReportList#1 | Purchase Vat Register | new RptVatRegister for "Purchase Vat Register"
    MnuVatReportList#2 | Sales Return Vat Register | new RptVatRegister for "Sales Return Vat Register"
    MnuVatReportList#3 | Purchase Return Vat Register | new RptVatRegister for "Purchase Return Vat Register"
  MnuListingOfARAPMaster | Listing Of Master
    MnuListingOfARAPMasterMast#0 | Area | do Listing ListAreas
    MnuListingOfARAPMasterMast#1 | Agent | do Listing ListAgents
    MnuListingOfARAPMasterMast#2 | Customer | new RptGeneralLedgerList for "Customer"
    MnuListingOfARAPMasterMast#3 | Vendor | new RptGeneralLedgerList for "Vendor"
MnuInventory | Inventory
  MnuRawMaterialIssueMast | Material Process Register
    MnuRawMaterialIssue#0 | Raw Material Issue | new RptStockRegister for "Material Issue"
    MnuRawMaterialIssue#1 | Raw Material Return | new RptStockRegister for "Material Issue Return"
    MnuRawMaterialIssue#2 | -
    MnuRawMaterialIssue#3 | Finished Goods Receive | new RptStockRegister for "Finished Goods Receive"
    MnuRawMaterialIssue#4 | Finished Goods Return | new RptStockRegister for "Finished Goods Receive Return"
  MnuStockMaintainedRegisterMast | Stock Maintained Register
    MnuStockMaintainedRegister#0 | Stock Adjustment | new RptStockRegister for "Stock Adjustment"
    MnuStockMaintainedRegister#1 | Godown Transfer | new RptStockRegister for "Godown Transfer"
  ~ | -
  MnuStockLedger | Stock Ledger
    MnuStockLedgerList#0 | Product Wise | new RptStockLedger for "Stock Ledger"
    MnuStockLedgerList#1 | Godown Wise | new RptStockLedger for "Godown Wise Stock Ledger"
    MnuStockLedgerList#2 | Product Godown Wise | new RptStockLedger for "Product/Godown Wise Stock Ledger"
  MnuStockStatus | Stock Status
    MnuStockStatusMaster#0 | Product Wise | new RptStockStatus for "Stock Status"
    MnuStockStatusMaster#1 | Godown Wise | new RptStockStatus for "Godown Wise Stock Status"
    MnuStockStatusMaster#2 | Product Godown Wise | new RptStockStatus for "Product/Godown Wise Stock Status"
  MnuStockValidation | Stock Valuation | new RptStockValuation
  ~ | -
  MnuStockAnalysis | Stock Analysis | new RptStockAnalysis
  ~ | -
  MnuItemListMast | Listing Of Master
    MnuItemList#0 | Item Group | do Listing ListProductGroups
    MnuItemList#1 | Item Sub Group | do Listing ListProductSubGroups
    MnuItemList#2 | Item Product | modal RptProductList
    MnuItemList#3 | Unit Of Measurement | do Listing ListUnits
MnuSetting | Setting
  MnuSysConfMast | System Configuration
    MnuSysConf#0 | System Control | child FrmSystemControl
    MnuSysConf#1 | Entry Control | modal FrmEntryControl
    MnuSysConf#2 | Active Date Range | modal FrmActiveDate
  ~ | -
  MnuLedgerMaping | Ledger Mapping | modal FrmLedgerMapping
  ~ | -
  MnuUserMasterMast | User
    MnuUserMaster#0 | User Creation | child FrmUserMaster
    MnuUserMaster#1 | Security Rights Group | child FrmSecurityRightsGroup
    MnuUserMaster#2 | Company Rights | child FrmCompanyRights
  ~ | -
  MnuDocumentNumbering | Document Numbering | child FrmDocumentNumbering
  MnuDocumentDesign | Document Design | modal FrmDocPrintSetting
  MnuIncomeStatementLayout | Income Statement Layout | do BuildLayoutStatement INCOME
  MnuBalanceSheetLayout | Balance Sheet Layout | do BuildLayoutStatement BALANCE
  MnuCashFlowLayout | Cash Flow Layout
MnuHousekeep | Utilites
  MnuHousekeepList#0 | Backup | do BackupCompany
  MnuHousekeepList#1 | Restore | do RestoreCompany
  MnuHousekeepList#2 | Compact Database | do CompactDatabase
  MnuHousekeepList#3 | -
  MnuHousekeepList#4 | ReCalculate Balance | do RecalculateBalance
  MnuHousekeepList#5 | ReNumbering | do Renumbering
  MnuHousekeepList#6 | -
  MnuHousekeepList#7 | Import Data | modal FrmImportData
  MnuHousekeepList#8 | IRD | child FrmIRD
  MnuHousekeepList#9 | Party Overview | child FrmBalanceConfirmation
MnuHelp | Help
  MnuHelpSupport | Help | do Help
  MnuAboutUs | About Us | modal FrmAboutUs
  ~ | -
  MnuUpdate | Update | do Update
Window | Window
MnuPopUp | PopUp
  MnuInsertRow | Insert Row | do InsertRow
  MnuDeleteRow | Delete Row | do DeleteRow
)";

// An item of the tree as written, with the mark of a separator the masters' entries name.
struct Line
{
    MenuItem item;
    // The whole first word of a separator's line, such as "~areas", or "~" for a plain one; empty
    // for named items and for entries from the catalogue.
    QString mark;
    // Follows from the item's name and index, so neither may change once the line is built.
    // placeOf() compares it line by line for each entry it places, in each round.
    QString key; // the item's, made once
};

// A name of a form, a command or an argument: letters, digits and underscores.
bool isWord(QStringView text)
{
    // The test for emptiness is needed because all_of() holds for an empty range. It also refuses
    // the empty word that two blanks in a row leave after a split.
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

// What an entry does, as written: `child|modal|new Form [trapped] [for "OpenFor"]` or
// `do Command [argument]`; anything else does nothing.
void parseAction(QStringView text, MenuItem &item)
{
    // The quoted text may hold blanks, as "Cash/Bank Book" does, so it is cut off before the rest
    // is split at blanks. The mark sought is six characters long: `child FrmJournalVoucher for
    // "JV"` leaves `JV"`, then JV without its closing quote, and `child FrmJournalVoucher` as the
    // text to split.
    QStringView openFor;
    // Kept apart from openFor because an empty pair of quotes also gives an empty text, and a
    // command must be refused with either.
    bool hasOpenFor = false;
    const qsizetype forAt = text.indexOf(u" for \"");
    if (forAt >= 0) {
        openFor = text.sliced(forAt + 6);
        if (!openFor.endsWith(u'"'))
            return;
        openFor.chop(1);
        if (openFor.contains(u'"'))
            return;
        hasOpenFor = true;
        text = text.first(forAt);
    }
    const QList<QStringView> words = text.split(u' ');
    // Both forms have two or three words: the verb, the name, and then "trapped" or a command's
    // argument. A line without an action gives a single empty word and ends here.
    if (words.size() < 2 || words.size() > 3 || !isWord(words.at(1)))
        return;
    const QStringView verb = words.at(0);
    if (verb == u"do") {
        // A command takes no quoted text. Every check comes before the first assignment, here and
        // for forms below, so a badly written action leaves the item as it came instead of half
        // filled.
        if (hasOpenFor || (words.size() == 3 && !isWord(words.at(2))))
            return;
        item.command = words.at(1).toString();
        item.argument = words.size() == 3 ? words.at(2).toString() : QString();
        return;
    }
    // For a form the third word can only be "trapped"; that is why its mere presence sets the flag
    // further down.
    if (words.size() == 3 && words.at(2) != u"trapped")
        return;
    if (verb == u"child")
        item.mode = ShowMode::Child;
    else if (verb == u"modal")
        item.mode = ShowMode::Modal;
    else if (verb == u"new")
        item.mode = ShowMode::ModalNew;
    else
        return;
    item.form = words.at(1).toString();
    item.trapped = words.size() == 3;
    item.openFor = openFor.toString();
}

// Takes a line with its leading blanks, since they carry the level. The caller has already dropped
// blank lines, among them the one right after the opening of the raw text.
Line parseLine(const QString &line)
{
    MenuItem item;
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
        ++indent;
    // Two blanks make a level, so four give level 2. The division rounds down: three blanks count
    // as level 1.
    item.level = int(indent / 2);
    // Splits only at a bar with a blank on both sides. Parts that are not there read as empty
    // through value(), so "MnuFileMaster#3 | &Delete" becomes an item with a caption and no
    // action.
    const QStringList parts = line.mid(indent).split(QStringLiteral(" | "));
    const QString name = parts.value(0).trimmed();
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    item.name = hash < 0 ? name : name.left(hash);
    // "MnuSales#2" gives the name MnuSales and the index 2. Without a hash the index is -1, which
    // key() and menuItemsEnabled() take to mean that the item has none; 0 is a real index.
    item.index = hash < 0 ? -1 : name.mid(hash + 1).toInt();
    QString mark;
    // The mark keeps the tilde, so a catalogue entry has to name a separator as "~areas", tilde
    // included. Clearing the name must come before key() is called below, so that a separator's
    // key is empty.
    if (item.name.startsWith(QLatin1Char('~'))) {
        mark = item.name;
        item.name.clear();
    }
    // Captions keep their blanks ("Vendor " is one), so only the separator's are cut.
    item.caption = parts.value(1);

    // The view looks into a temporary string that lives only until this call ends, so
    // parseAction() has to copy whatever it keeps in the item.
    parseAction(QStringView(parts.value(2)).trimmed(), item);
    return { item, mark, item.key() };
}

// Where the entry of `menu` goes, at `level`: after the item it names among the children
// of its sub-menu (and that item's own children), or first there; -1 while that item is
// not placed yet.
qsizetype placeOf(const QList<Line> &lines, const MasterMenu &menu, int &level)
{
    // The parent is sought by key, so an indexed one is named in the form "MnuSales(2)" and not
    // "MnuSales#2" as in the tree. The parent may itself be a catalogue entry placed earlier.
    qsizetype parent = 0;
    while (parent < lines.size() && lines.at(parent).key != menu.parent)
        ++parent;
    if (parent == lines.size())
        return -1;
    // Set as soon as the parent is found, even if the item to follow is then missing; the caller
    // uses it only when the result is not negative.
    level = lines.at(parent).item.level + 1;
    // Must come before the search: unnamed separators have an empty key, and an empty name would
    // match the first of them. Of two entries that both ask for the first place, the one placed
    // later stands first.
    if (menu.after.isEmpty())
        return parent + 1;
    // The first line shallower than the children ends the sub-menu. An entry under
    // MnuAccountMaster after "MnuAcMaster(2)" gets level 2 and the place right behind that
    // separator; the next line, a separator of level 1, already belongs to MnuMaster.
    for (qsizetype i = parent + 1; i < lines.size() && lines.at(i).item.level >= level; ++i) {
        const Line &line = lines.at(i);
        // Deeper lines are passed over, so an item of the same name inside a nested sub-menu is
        // not taken for the one to follow.
        if (line.item.level != level || (line.key != menu.after && line.mark != menu.after))
            continue;
        // Skips everything below the item found. An entry put straight after the item would come
        // between it and its children, and these would then hang under the new entry.
        qsizetype end = i + 1;
        while (end < lines.size() && lines.at(end).item.level > level)
            ++end;
        return end;
    }
    return -1;
}

// Needs a kind whose menu is set, which parseTree() sees to by leaving out the others. The result
// has either a form or a command, and its show mode stays as MenuItem sets it at first;
// hasChildren is settled later, when the whole list stands.
MenuItem masterEntry(const MasterKind &kind, int level)
{
    const MasterMenu &menu = *kind.menu;
    MenuItem item;
    item.name = menu.name;
    item.index = menu.index;
    item.caption = menu.caption;
    item.level = level;
    if (menu.command.isEmpty()) {
        item.form = kind.form;
        item.trapped = menu.trapped;
    } else {
        item.command = menu.command;
    }
    return item;
}

// Works in three passes: the written lines, the catalogue's entries, then the marks for children.
// The marks come last because an entry from the catalogue may give an item its first child:
// MnuBillingTermMast, for one, has none in the written tree.
QList<MenuItem> parseTree()
{
    QList<Line> lines;
    for (const QString &line : QString::fromUtf8(kMenuTree).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(parseLine(line));
    }
    // An entry may follow another master's, so each round places those whose item is there.
    QList<const MasterKind *> pending;
    // Only pointers are kept, so masterKinds() has to give a list that lasts, not a copy made for
    // each call.
    for (const MasterKind &kind : masterKinds()) {
        if (kind.menu)
            pending.append(&kind);
    }
    while (!pending.isEmpty()) {
        // The count shows whether a round placed anything. Without that test two entries that each
        // name the other as the one to follow would keep the loop going for ever.
        const qsizetype before = pending.size();
        // The test itself inserts into lines, so an entry can follow one placed earlier in the
        // same round. If B follows A and the catalogue lists A first, one round does for both; if
        // it lists B first, B waits for the second round.
        pending.removeIf([&lines](const MasterKind *kind) {
            int level = 0;
            // Sought anew for each entry, since every insertion shifts the lines behind it and no
            // position found earlier can be reused. Of two entries that follow the same item, the
            // one placed later comes directly after it, so a fixed order needs the second to name
            // the first.
            const qsizetype at = placeOf(lines, *kind->menu, level);
            if (at < 0)
                return false;
            const MenuItem entry = masterEntry(*kind, level);
            lines.insert(at, { entry, {}, entry.key() });
            return true;
        });
        // An entry whose place names no item is left out; the catalogue's test names it.
        if (pending.size() == before)
            break;
    }

    QList<MenuItem> items;
    items.reserve(lines.size());
    for (const Line &line : lines) {
        // An item has children exactly when the next line is deeper. MnuFile at level 0 is
        // followed by MnuFileMaster#0 at level 1 and so gets the mark; the last item of the list
        // cannot get it.
        if (!items.isEmpty() && line.item.level > items.last().level)
            items.last().hasChildren = true;
        items.append(line.item);
    }
    return items;
}

} // namespace

QString MenuItem::key() const
{
    // Index 2 of MnuSales gives "MnuSales(2)"; MnuAboutUs, having no index, gives its bare name.
    // The catalogue's places are matched against this exact text, case included, so a change of
    // the form must be made there too.
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

const QList<MenuItem> &mainMenu()
{
    // Built at the first call and kept until the program ends, so the reference stays good. What
    // the catalogue gives at that moment is final: later changes to it would not reach the menu.
    static const QList<MenuItem> items = parseTree();
    return items;
}

// The result runs parallel to items, one value for each at the same position, so both ways through
// the loop must append exactly once. With no grants at all only the containers are enabled.
QList<bool> menuItemsEnabled(const QList<MenuItem> &items, const QList<MenuGrant> &grants)
{
    QList<bool> enabled;
    enabled.reserve(items.size());
    for (const MenuItem &item : items) {
        // A container is enabled without a look at the grants, even when everything inside it
        // turns out disabled.
        if (item.isContainer()) {
            enabled.append(true);
            continue;
        }
        bool granted = false;
        for (const MenuGrant &grant : grants) {
            // Names compare without regard to case. An item without an index is content with any
            // grant of its name, whatever index that grant has; an indexed one needs both to
            // agree, so a grant for MnuSales with index 1 does nothing for MnuSales#2.
            if (grant.name.compare(item.name, Qt::CaseInsensitive) == 0
                && (item.index < 0 || grant.index == item.index)) {
                granted = true;
                break;
            }
        }
        enabled.append(granted);
    }
    return enabled;
}

} // namespace vantrel
