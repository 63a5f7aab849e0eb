#include "core/rights.h"
#include "tests/core/systemtest.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class RightsTest : public test::SystemTest
{
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        if (HasFatalFailure())
            return;
        system = &connectSystem();
        addUser(u"Boss"_s, u"Administrator"_s);
        addUser(u"Ram"_s, u"Counter"_s);
        addUser(u"Sita"_s, u"Store"_s);
        for (int index : { 0, 2 })
            system->execute(
                u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) VALUES (?, ?, ?, ?)"_s,
                { u"Counter"_s, u"MnuSales"_s, u"Sales"_s, index });
        // Rows of the administrators' own group count for nothing.
        system->execute(
            u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) VALUES (?, ?, ?, ?)"_s,
            QVariantList { u"Administrator"_s, u"MnuArea"_s, u"Area"_s, QVariant() });
        system->execute(
            u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, MEdit, MDelete) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            QVariantList { u"Counter"_s, u"FrmSalesInvoice"_s, u"Sales"_s, 1, 0, QVariant() });
        system->execute(
            u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, MEdit, MDelete) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            { u"Administrator"_s, u"FrmSalesInvoice"_s, u"Sales"_s, 0, 0, 0 });
    }

    void addUser(const QString &name, const QString &type)
    {
        system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
                        u"VALUES (?, ?, ?, ?, ?, NULL)"_s,
                        { name, QString(name + u" desc"_s), type, QDate(2024, 1, 1), QDate(2024, 1, 1) });
    }

    // Whether the item `name` (`index` for an array entry) is usable for `user`.
    std::map<QString, bool> menusOf(const QString &user)
    {
        const QList<MenuItem> &items = mainMenu();
        const QList<bool> allowed = menuRights(*system, user, items);
        std::map<QString, bool> byKey;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!items[i].name.isEmpty())
                byKey[items[i].key()] = allowed.at(i);
        }
        return byKey;
    }

    db::Connection *system = nullptr;
};

TEST_P(RightsTest, MenusByGroup)
{
    const auto countAllowed = [](const std::map<QString, bool> &menus) {
        return std::count_if(menus.begin(), menus.end(), [](const auto &entry) { return entry.second; });
    };
    // An Administrator, the built-in Admin and a group without a row: everything.
    for (const QString &user : { u"Boss"_s, u"Admin"_s, u"Sita"_s }) {
        SCOPED_TRACE(user.toStdString());
        const auto menus = menusOf(user);
        EXPECT_EQ(countAllowed(menus), qsizetype(menus.size()));
    }

    // A group with two sales entries: those, and every title and sub-menu; nothing else.
    const auto menus = menusOf(u"ram"_s);
    for (const char *usable : { "MnuFile", "MnuTransaction", "MnuSalesMast", "MnuSales(0)", "MnuSales(2)",
                                "MnuAccounts", "MnuListingOfACCMaster", "MnuHelp", "Window" })
        EXPECT_TRUE(menus.at(QLatin1String(usable))) << usable;
    for (const char *refused :
         { "MnuSales(1)", "MnuSales(3)", "MnuPurchase(0)", "MnuCashBankVoucher", "MnuArea",
           "MnuFileMaster(0)", "MnuFileMaster(7)", "MnuHelpSupport", "MnuUpdate" })
        EXPECT_FALSE(menus.at(QLatin1String(refused))) << refused;
}

TEST_P(RightsTest, FormButtonsByGroup)
{
    // New granted, Edit refused by 0, Delete refused by Null.
    const ToolbarRights counter = formRights(*system, u"Ram"_s, u"FrmSalesInvoice"_s);
    EXPECT_EQ(counter.newRecord, std::optional<bool>(true));
    EXPECT_EQ(counter.editRecord, std::optional<bool>(false));
    EXPECT_EQ(counter.deleteRecord, std::optional<bool>(false));

    // No row (an Administrator, another form, a group without rows): as the form set them.
    for (const auto &[user, form] :
         { std::pair { u"Boss"_s, u"FrmSalesInvoice"_s }, std::pair { u"Ram"_s, u"FrmSalesOrder"_s },
           std::pair { u"Sita"_s, u"FrmSalesInvoice"_s } }) {
        SCOPED_TRACE(QString(user + u" "_s + form).toStdString());
        const ToolbarRights rights = formRights(*system, user, form);
        EXPECT_FALSE(rights.newRecord.has_value());
        EXPECT_FALSE(rights.editRecord.has_value());
        EXPECT_FALSE(rights.deleteRecord.has_value());
    }
}

TEST_P(RightsTest, RightsThatCannotBeReadRefuse)
{
    system->executeDdl(u"DROP TABLE UserGroupMnu"_s);
    system->executeDdl(u"DROP TABLE UserGroupModuleRights"_s);
    // Even for an Administrator: the failure is not told apart from a restricted group.
    for (const QString &user : { u"Boss"_s, u"Ram"_s }) {
        SCOPED_TRACE(user.toStdString());
        const auto menus = menusOf(user);
        EXPECT_TRUE(menus.at(u"MnuTransaction"_s));
        EXPECT_FALSE(menus.at(u"MnuSales(0)"_s));
        EXPECT_FALSE(menus.at(u"MnuArea"_s));
        EXPECT_FALSE(menus.at(u"MnuFileMaster(0)"_s));
        const ToolbarRights rights = formRights(*system, user, u"FrmSalesInvoice"_s);
        EXPECT_EQ(rights.newRecord, std::optional<bool>(false));
        EXPECT_EQ(rights.editRecord, std::optional<bool>(false));
        EXPECT_EQ(rights.deleteRecord, std::optional<bool>(false));
    }
}

VANTREL_ON_BOTH_ENGINES(RightsTest);

} // namespace
