/*
 * Checks the fixed list behind the main menu and the rule that turns a user's rights into enabled
 * entries. mainMenu() gives the entries as one flat list in which level 0 marks a title; an entry
 * is known by its name together with an index, -1 for one that is not part of an array.
 * menuItemsEnabled returns one flag for each entry at the same position, so flags and items must
 * come from the same list.
 */
#include "core/session/menus.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Both name and index have to match, since array entries share a name. The pointer goes into the
// list mainMenu() returns, so it holds only while that list lives on after the call; nullptr means
// no such entry.
const MenuItem *find(const QString &name, int index = -1)
{
    for (const MenuItem &item : mainMenu()) {
        if (item.name == name && item.index == index)
            return &item;
    }
    return nullptr;
}

TEST(MainMenu, EntriesCarryTheirFormsAndTexts)
{
    // Texts are compared character by character, so the blank at the end of "Vendor " counts, as
    // does an empty openFor.
    const struct
    {
        const char *name;
        int index;
        const char *caption;
        const char *form;
        ShowMode mode;
        const char *openFor;
        bool trapped;
    } cases[] = {
        { "MnuAcMaster", 0, "&Ledger", "FrmGeneralLedger", ShowMode::Child, "", true },
        { "MnuJournalVoucher", -1, "&Journal Voucher", "FrmJournalVoucher", ShowMode::Child, "JV", false },
        { "MnuSales", 2, "&Invoice", "FrmSalesInvoice", ShowMode::Child, "", false },
        { "MnuBalanceSheet", 1, "Balance Sheet Ststement", "RptLedgerProfitAndLoss", ShowMode::ModalNew,
          "BALANCE", false },
        { "MnuOutstandingMast", 7, "Vendor ", "RptLedgerOutstandBal", ShowMode::ModalNew, "Vendor", false },
        { "MnuVoucherAdjustment", -1, "Voucher Adjustment", "RptVoucherAdjustment", ShowMode::Modal, "",
          false },
        { "MnuRecPayRegister", 2, "&Both", "RptARAPRegister", ShowMode::ModalNew, "Receipt/Payment", false },
        { "MnuSysConf", 1, "Entry Control", "FrmEntryControl", ShowMode::Modal, "", false },
        // Utilites: Import Data is a dialog; the tax authority queue and the party overview
        // are windows the user keeps open beside the others.
        { "MnuHousekeepList", 7, "Import Data", "FrmImportData", ShowMode::Modal, "", false },
        { "MnuHousekeepList", 8, "IRD", "FrmIRD", ShowMode::Child, "", false },
        { "MnuHousekeepList", 9, "Party Overview", "FrmBalanceConfirmation", ShowMode::Child, "", false },
        { "MnuUserMaster", 1, "Security Rights Group", "FrmSecurityRightsGroup", ShowMode::Child, "", false },
        { "MnuLedgerMaping", -1, "Ledger Mapping", "FrmLedgerMapping", ShowMode::Modal, "", false },
        { "MnuItemList", 2, "Item Product", "RptProductList", ShowMode::Modal, "", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MenuItem *item = find(QString::fromLatin1(c.name), c.index);
        // Stops the test before the null pointer is used; the remaining cases are then not run.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(item->form, QString::fromLatin1(c.form));
        EXPECT_EQ(item->mode, c.mode);
        EXPECT_EQ(item->openFor, QString::fromLatin1(c.openFor));
        EXPECT_EQ(item->trapped, c.trapped);
    }
    // These two entries are checked by their command instead of a form; the second also carries
    // INCOME as the argument of its command.
    const MenuItem *update = find(QStringLiteral("MnuUpdate"));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->command, QStringLiteral("Update"));
    const MenuItem *layout = find(QStringLiteral("MnuIncomeStatementLayout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->command, QStringLiteral("BuildLayoutStatement"));
    EXPECT_EQ(layout->argument, QStringLiteral("INCOME"));
}

TEST(MainMenu, ArraysKeepTheirIndicesAndTitlesTheirOrder)
{
    // Titles are compared as a whole list, so one added, dropped or moved fails the test.
    QStringList titles;
    for (const MenuItem &item : mainMenu()) {
        if (item.level == 0)
            titles.append(item.name);
    }
    EXPECT_EQ(titles,
              (QStringList {
                  QStringLiteral("MnuFile"), QStringLiteral("MnuMaster"), QStringLiteral("MnuTransaction"),
                  QStringLiteral("MnuAccounts"), QStringLiteral("MnuARAP"), QStringLiteral("MnuInventory"),
                  QStringLiteral("MnuSetting"), QStringLiteral("MnuHousekeep"), QStringLiteral("MnuHelp"),
                  QStringLiteral("Window"), QStringLiteral("MnuPopUp") }));
    for (int i = 0; i <= 9; ++i)
        EXPECT_NE(find(QStringLiteral("MnuHousekeepList"), i), nullptr) << i;
    EXPECT_TRUE(find(QStringLiteral("MnuFileMaster"), 5)->isSeparator());
    EXPECT_TRUE(find(QStringLiteral("MnuAccountMaster"))->isContainer());
    EXPECT_FALSE(find(QStringLiteral("MnuArea"))->isContainer());
}

TEST(MenuRights, GrantedEntriesTitlesAndSubMenus)
{
    const QList<MenuItem> &items = mainMenu();
    // Positions in flags follow positions in items. A name that is not in the menu is reported as
    // a failure, because the false returned alone would pass for a disabled entry.
    const auto enabledOf = [&](const QList<bool> &flags, const QString &name, int index = -1) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].name == name && items[i].index == index)
                return flags[i];
        }
        ADD_FAILURE() << name.toStdString();
        return false;
    };

    // No row at all: the titles and sub-menus, nothing else.
    const QList<bool> none = menuItemsEnabled(items, {});
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(none[i], items[i].isContainer()) << items[i].key().toStdString();

    // Sales entries 0 and 2 only.
    const QList<bool> sales
        = menuItemsEnabled(items, { { QStringLiteral("MnuSales"), 0 }, { QStringLiteral("MnuSales"), 2 } });
    EXPECT_TRUE(enabledOf(sales, QStringLiteral("MnuTransaction")));
    EXPECT_TRUE(enabledOf(sales, QStringLiteral("MnuSalesMast")));
    EXPECT_TRUE(enabledOf(sales, QStringLiteral("MnuSales"), 0));
    // Index 1 has no row between the two granted ones: a right to one entry of an array does not
    // spread to others of the same name.
    EXPECT_FALSE(enabledOf(sales, QStringLiteral("MnuSales"), 1));
    EXPECT_TRUE(enabledOf(sales, QStringLiteral("MnuSales"), 2));
    EXPECT_FALSE(enabledOf(sales, QStringLiteral("MnuCashBankVoucher")));
    EXPECT_FALSE(enabledOf(sales, QStringLiteral("MnuFileMaster"), 0));
    EXPECT_FALSE(enabledOf(sales, QStringLiteral("MnuFileMaster"), 7));

    // A non-array entry matches by name whatever index the row holds.
    const QList<bool> area = menuItemsEnabled(items, { { QStringLiteral("mnuarea"), 0 } });
    // The row is written mnuarea and with index 0, while the entry is MnuArea with index -1:
    // letter case does not matter, and outside arrays neither does the index.
    EXPECT_TRUE(enabledOf(area, QStringLiteral("MnuArea")));
}

} // namespace
