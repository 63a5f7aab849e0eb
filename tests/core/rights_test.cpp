#include "core/company/companies.h"
#include "core/session/rights.h"
#include "tests/core/systemtest.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class RightsTest : public test::SystemTest
{
protected:
    void SetUp() override
    {
        SetUpStarted();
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

// Who may use what, as a table: an Administrator everything; a group what its rows grant
// besides the titles and sub-menus; a group without a menu row, a group since deleted and
// a name no user has nothing but the titles. Companies go by name: only Admin, in any
// letter case, is offered every company.
TEST_P(RightsTest, RightsEvaluation)
{
    addUser(u"Gita"_s, u"Deleted Group"_s);
    for (const auto &[initial, name] :
         { std::pair { u"AB"_s, u"A B Traders"_s }, std::pair { u"CD"_s, u"C D Suppliers"_s } })
        system->execute(
            u"INSERT INTO CompanyMaster (Initial, CompDesc, StartDate, EndDate) VALUES (?, ?, ?, ?)"_s,
            { initial, name, QDate(2024, 7, 16), QDate(2025, 7, 16) });
    for (const QString &user : { u"Boss"_s, u"Ram"_s })
        system->execute(u"INSERT INTO CompanyRights (UserName, CompanyName) VALUES (?, 'C D Suppliers')"_s,
                        { user });

    enum class Menus { All, Granted, TitlesOnly };
    const struct
    {
        const char *user;
        Menus menus;
        int companies;
    } cases[] = {
        { "Boss", Menus::All, 1 }, // an Administrator by type, but not Admin by name
        { "Admin", Menus::All, 2 },         { "aDMIN", Menus::All, 2 },
        { "Ram", Menus::Granted, 1 }, // a group with two sales entries
        { "Sita", Menus::TitlesOnly, 0 }, // a group with entry-form rows only
        { "Gita", Menus::TitlesOnly, 0 }, // a group that is gone
        { "Nobody", Menus::TitlesOnly, 0 }, // no such user
    };
    const QList<MenuItem> &items = mainMenu();
    for (const auto &c : cases) {
        const QString user = QString::fromLatin1(c.user);
        SCOPED_TRACE(c.user);
        const QList<bool> allowed = menuRights(*system, user, items);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const MenuItem &item = items[i];
            const bool granted
                = item.name == QLatin1String("MnuSales") && (item.index == 0 || item.index == 2);
            const bool expected
                = c.menus == Menus::All || item.isContainer() || (c.menus == Menus::Granted && granted);
            EXPECT_EQ(allowed[i], expected) << item.key().toStdString();
        }
        EXPECT_EQ(CompanyList(*system, user).size(), c.companies);
    }
}

TEST_P(RightsTest, FormButtonsByGroup)
{
    // New granted, Edit refused by 0, Delete refused by Null.
    const ToolbarRights counter = formRights(*system, u"Ram"_s, u"FrmSalesInvoice"_s);
    EXPECT_EQ(counter.newRecord, std::optional<bool>(true));
    EXPECT_EQ(counter.editRecord, std::optional<bool>(false));
    EXPECT_EQ(counter.deleteRecord, std::optional<bool>(false));

    // No row (an Administrator, another form, a group without rows): as the form set them,
    // the menus deciding whether the form opens at all.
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
    system->executeDdl(u"DROP TABLE UserMaster"_s);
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
