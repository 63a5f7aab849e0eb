#include "admin/users.h"
#include "core/company/companies.h"
#include "core/session/login.h"
#include "core/session/passwords.h"
#include "core/session/rights.h"
#include "tests/admin/admintest.h"
#include "tests/support/stalecases.h"

#include <functional>

using namespace vantrel;
using namespace vantrel::admin;
using namespace Qt::StringLiterals;

namespace {

class UsersTest : public test::AdminTest
{
protected:
    UserRecord user(const QString &name, const QString &group = AdministratorType) const
    {
        return { name, name + u" Shrestha"_s, group, QDate(2024, 7, 16), QDate(2025, 7, 16) };
    }
    QString storedPassword(const QString &name)
    {
        return system->scalar(u"SELECT Pws FROM UserMaster WHERE UserName = ?"_s, { name }).toString();
    }
    int rows(const QString &table, const QString &group)
    {
        // Table names come from the test's own calls.
        return count(*system, u"SELECT COUNT(*) FROM "_s + table + u" WHERE UserGrp = ?"_s, { group });
    }
};

// The password is kept as its hash only: neither the table nor a read user holds it, a
// blank box on EDIT keeps it, and the user logs in with exactly the password given.
TEST_P(UsersTest, APasswordIsNeverReadable)
{
    saveUser(*system, RecordMode::New, user(u"Ram"_s), u"s3cret"_s);
    const QString hash = storedPassword(u"Ram"_s);
    EXPECT_FALSE(hash.contains(u"s3cret"_s));
    EXPECT_TRUE(hash.startsWith(u"$argon2id$"_s));
    EXPECT_EQ(checkLogin(*system, u"Ram"_s, u"s3cret"_s), QString());
    EXPECT_EQ(checkLogin(*system, u"Ram"_s, u"S3cret"_s), u"Invalid Password."_s);

    UserRecord changed = *readUser(*system, u"Ram"_s);
    changed.description = u"Ram Bahadur"_s;
    ASSERT_TRUE(saveUser(*system, RecordMode::Edit, changed, QString()).saved());
    EXPECT_EQ(storedPassword(u"Ram"_s), hash);
    EXPECT_EQ(readUser(*system, u"ram"_s)->description, u"Ram Bahadur"_s);

    // Loaded again, as the form shows the user again after a save.
    changed.stamp = readUser(*system, u"Ram"_s)->stamp;
    ASSERT_TRUE(saveUser(*system, RecordMode::Edit, changed, u"n3w"_s).saved());
    EXPECT_NE(storedPassword(u"Ram"_s), hash);
    EXPECT_EQ(checkLogin(*system, u"Ram"_s, u"n3w"_s), QString());
    EXPECT_EQ(checkLogin(*system, u"Ram"_s, u"s3cret"_s), u"Invalid Password."_s);
}

// Saves by mode: a second user of a name or description is an integrity violation; a user
// removed meanwhile cannot be edited or deleted: he was deleted since he was loaded.
TEST_P(UsersTest, UsersSaveByMode)
{
    saveUser(*system, RecordMode::New, user(u"Ram"_s), {});
    for (const UserRecord &twin : { user(u"RAM"_s),
                                    UserRecord { u"Sita"_s, u"Ram Shrestha"_s, AdministratorType,
                                                 QDate(2024, 7, 16), QDate(2024, 7, 16) } }) {
        try {
            saveUser(*system, RecordMode::New, twin, {});
            ADD_FAILURE() << "a second user was saved";
        } catch (const db::Error &error) {
            EXPECT_TRUE(error.isIntegrityViolation()) << error.serverText().toStdString();
        }
    }
    EXPECT_TRUE(userDescriptionTaken(*system, u"ram shrestha"_s, u"Sita"_s));
    EXPECT_FALSE(userDescriptionTaken(*system, u"Ram Shrestha"_s, u"Ram"_s));
    const UserRecord ram = *readUser(*system, u"Ram"_s);
    ASSERT_TRUE(saveUser(*system, RecordMode::Delete, ram, {}).saved());
    EXPECT_FALSE(readUser(*system, u"Ram"_s));
    for (const RecordMode mode : { RecordMode::Edit, RecordMode::Delete }) {
        const SaveOutcome gone = saveUser(*system, mode, ram, {});
        EXPECT_EQ(gone.status, SaveOutcome::Refused);
        EXPECT_TRUE(gone.message.startsWith(u"User Ram was deleted after it was opened here"_s))
            << gone.message.toStdString();
    }
}

// A group's rights round trip: the rows name the main window's items with their captions
// and indexes, one row per form of the grid, and a second save replaces the first.
TEST_P(UsersTest, GroupRightsRoundTrip)
{
    GroupRights rights;
    rights.menus = { { u"MnuSales"_s, 2 }, { u"MnuCashBankVoucher"_s, -1 }, { u"MnuProfitLoss"_s, 1 } };
    rights.forms = { { u"FrmCashBank"_s, u"Cash/Bank Book"_s, true, true, false } };
    ASSERT_TRUE(saveGroupRights(*system, RecordMode::New, u"Counter"_s, rights).saved());
    rights.stamp = readGroupRights(*system, u"Counter"_s).stamp;
    ASSERT_TRUE(saveGroupRights(*system, RecordMode::Edit, u"Counter"_s, rights).saved());
    const db::Rows menus = system->select(
        u"SELECT MnuName, MnuCaption, MnuIndex FROM UserGroupMnu WHERE UserGrp = 'Counter' ORDER BY MnuName"_s);
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0].text(0), u"MnuCashBankVoucher"_s);
    EXPECT_EQ(menus[0].text(1), u"Cash/&Bank Voucher"_s);
    EXPECT_TRUE(menus[0].isNull(2));
    EXPECT_EQ(menus[1].text(1), u"&Income Statement"_s);
    EXPECT_EQ(menus[1].integer(2), 1);
    EXPECT_EQ(menus[2].text(1), u"&Invoice"_s);
    EXPECT_EQ(rows(u"UserGroupModuleRights"_s, u"Counter"_s), 21);

    const GroupRights read = readGroupRights(*system, u"Counter"_s);
    EXPECT_EQ(read.menus.size(), 3);
    ASSERT_EQ(read.forms.size(), 21);
    EXPECT_EQ(read.forms[1].formName, u"FrmCashBank"_s);
    EXPECT_TRUE(read.forms[1].newRecord);
    EXPECT_TRUE(read.forms[1].editRecord);
    EXPECT_FALSE(read.forms[1].deleteRecord);
    EXPECT_FALSE(read.forms[0].newRecord);
}

// Every item of the main window's menus but the window list and the grid's pop-up can be
// granted: a group given the whole tree may use every entry.
TEST_P(UsersTest, EveryMenuItemCanBeGranted)
{
    GroupRights rights;
    for (const MenuItem &item : rightsMenuItems()) {
        if (!item.isContainer())
            rights.menus.append({ item.name, item.index });
    }
    ASSERT_TRUE(saveGroupRights(*system, RecordMode::New, u"Everything"_s, rights).saved());
    saveUser(*system, RecordMode::New, user(u"Hari"_s, u"Everything"_s), {});
    const QList<MenuItem> &items = mainMenu();
    const QList<bool> allowed = menuRights(*system, u"Hari"_s, items);
    QString served = u"MnuFile"_s;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].level == 0)
            served = items[i].name;
        if (served == QLatin1String("Window") || served == QLatin1String("MnuPopUp")
            || items[i].isSeparator())
            continue;
        EXPECT_TRUE(allowed[i]) << items[i].key().toStdString();
    }
}

// A name the columns cannot hold, or the administrators' own type, is refused before
// anything is written; a save that fails half way leaves the group's rows as they were.
TEST_P(UsersTest, RefusedAndFailedRightsSavesChangeNothing)
{
    GroupRights rights;
    rights.menus = { { u"MnuArea"_s, -1 } };
    for (const QString &name : { QString(26, u'G'), u"administrator"_s, u"  "_s }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(groupNameRefusal(name).isEmpty());
        EXPECT_THROW(saveGroupRights(*system, RecordMode::New, name, rights), db::Error);
    }
    EXPECT_TRUE(groupNameRefusal(QString(25, u'G')).isEmpty());
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM UserGroupMnu"_s), 0);

    ASSERT_TRUE(saveGroupRights(*system, RecordMode::New, u"Counter"_s, rights).saved());
    GroupRights other = readGroupRights(*system, u"Counter"_s);
    // The entry-form rows, written after the menu rows, cannot be.
    system->executeDdl(u"ALTER TABLE UserGroupModuleRights DROP COLUMN MDelete"_s);
    other.menus = { { u"MnuGodown"_s, -1 }, { u"MnuSales"_s, 0 } };
    EXPECT_THROW(saveGroupRights(*system, RecordMode::Edit, u"Counter"_s, other), db::Error);
    const db::Rows kept = system->select(u"SELECT MnuName FROM UserGroupMnu WHERE UserGrp = 'Counter'"_s);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().text(0), u"MnuArea"_s);
}

// A group is found by either kind of row, and deleting it removes both, refused while a
// user belongs to it.
TEST_P(UsersTest, DeletingAGroupRemovesAllItsRights)
{
    ASSERT_TRUE(saveGroupRights(*system, RecordMode::New, u"Counter"_s, {}).saved());
    EXPECT_TRUE(groupExists(*system, u"counter"_s)); // no menu row, still a group
    EXPECT_EQ(userGroupChoices(*system), (QStringList { AdministratorType, u"Counter"_s }));
    saveUser(*system, RecordMode::New, user(u"Ram"_s, u"Counter"_s), {});
    const QString stamp = groupStamp(*system, u"Counter"_s);
    const SaveOutcome inUse = deleteGroup(*system, u"Counter"_s, stamp);
    EXPECT_EQ(inUse.status, SaveOutcome::Refused);
    EXPECT_EQ(inUse.message, u"Security Rights Group Already In Used."_s);
    EXPECT_EQ(rows(u"UserGroupModuleRights"_s, u"Counter"_s), 21);
    ASSERT_TRUE(saveUser(*system, RecordMode::Delete, *readUser(*system, u"Ram"_s), {}).saved());
    EXPECT_TRUE(deleteGroup(*system, u"Counter"_s, stamp).saved());
    EXPECT_EQ(rows(u"UserGroupModuleRights"_s, u"Counter"_s), 0);
    EXPECT_EQ(rows(u"UserGroupMnu"_s, u"Counter"_s), 0);
    EXPECT_FALSE(groupExists(*system, u"Counter"_s));
}

// A user's companies are rewritten whole at each change; Admin is not offered, as he opens
// every company anyway.
TEST_P(UsersTest, CompanyRightsAreRewrittenWhole)
{
    saveUser(*system, RecordMode::New, user(u"Ram"_s, u"Counter"_s), {});
    EXPECT_EQ(companyRightsUsers(*system), QStringList { u"Ram"_s });
    EXPECT_EQ(companyNames(*system), (QStringList { u"A B Traders"_s, u"C D Suppliers"_s }));
    // Each save leaves the stamp the next one is made against.
    QString stamp = companyRightsStamp(*system, u"Ram"_s);
    ASSERT_TRUE(setCompaniesOf(*system, u"Ram"_s, { u"A B Traders"_s }, stamp).saved());
    ASSERT_TRUE(
        setCompaniesOf(*system, u"Ram"_s, { u"A B Traders"_s, u"C D Suppliers"_s, u"A B Traders"_s }, stamp)
            .saved());
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM CompanyRights WHERE UserName = 'Ram'"_s), 2);
    ASSERT_TRUE(setCompaniesOf(*system, u"Ram"_s, { u"C D Suppliers"_s }, stamp).saved());
    EXPECT_EQ(companiesOf(*system, u"Ram"_s), QStringList { u"C D Suppliers"_s });
    EXPECT_EQ(CompanyList(*system, u"Ram"_s).size(), 1);
}

// Two desks on the system database: each loads the user, and the other desk saves or
// deletes him first (or deletes him and saves a new user of his name). This desk's save,
// still holding what it loaded, writes nothing and says why; what is stored is the other
// desk's.
TEST_P(UsersTest, ASaveOverAnotherDesksChangeOrDeleteIsRefused)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"ZENK"_s);
    const auto description = [&] {
        const std::optional<UserRecord> stored = readUser(*system, u"Ram"_s);
        return stored ? stored->description : u"(none)"_s;
    };
    for (const test::StaleCase &c : test::staleCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(saveUser(*system, RecordMode::New, user(u"Ram"_s), {}).saved());
        UserRecord mine = *readUser(*system, u"Ram"_s);
        UserRecord theirs = *readUser(*otherDesk, u"Ram"_s);
        theirs.description = u"Theirs"_s;
        const bool edits = c.first == test::OtherDesk::Edits;
        ASSERT_TRUE(saveUser(*otherDesk, edits ? RecordMode::Edit : RecordMode::Delete, theirs, {}).saved());
        if (c.first == test::OtherDesk::DeletesAndMakesAgain) {
            UserRecord again = user(u"Ram"_s);
            again.description = u"Made Again"_s;
            ASSERT_TRUE(saveUser(*otherDesk, RecordMode::New, again, {}).saved());
        }

        mine.description = u"Mine"_s;
        const SaveOutcome outcome = saveUser(*system, c.mine, mine, {});
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, test::staleWords(u"User Ram"_s, c.happened, c.mine));
        EXPECT_EQ(description(),
                  edits                                     ? u"Theirs"_s
                      : c.first == test::OtherDesk::Deletes ? u"(none)"_s
                                                            : u"Made Again"_s);
        if (const std::optional<UserRecord> stored = readUser(*system, u"Ram"_s)) {
            ASSERT_TRUE(saveUser(*system, RecordMode::Delete, *stored, {}).saved());
        }
    }
}

// Two desks on the system database, each with a rights group's rights open: the other desk
// saves the group first, deletes it, or deletes it and makes a group of its name again.
// This desk's save or delete, still holding what it loaded, writes nothing and says why;
// what is stored is the other desk's. A new group made on both is the first desk's.
TEST_P(UsersTest, AGroupSavedOverAnotherDesksChangeOrDeleteIsRefused)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"ZENK"_s);
    const auto granting = [](const QString &menu) {
        GroupRights rights;
        rights.menus = { { menu, -1 } };
        return rights;
    };
    // Whose rights the group holds: each desk grants a menu of its own.
    const auto stored = [&] {
        if (!groupExists(*system, u"Counter"_s))
            return u"(none)"_s;
        const QString menu
            = system->scalar(u"SELECT MnuName FROM UserGroupMnu WHERE UserGrp = 'Counter'"_s).toString();
        return menu == u"MnuGodown"_s ? u"theirs"_s : menu == u"MnuCashBankVoucher"_s ? u"made again"_s : menu;
    };
    for (const test::StaleCase &c : test::staleCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(saveGroupRights(*system, RecordMode::New, u"Counter"_s, granting(u"MnuArea"_s)).saved());
        GroupRights mine = readGroupRights(*system, u"Counter"_s);
        GroupRights theirs = readGroupRights(*otherDesk, u"Counter"_s);
        if (c.first == test::OtherDesk::Edits) {
            const QString loaded = theirs.stamp;
            theirs = granting(u"MnuGodown"_s);
            theirs.stamp = loaded;
            ASSERT_TRUE(saveGroupRights(*otherDesk, RecordMode::Edit, u"Counter"_s, theirs).saved());
        } else {
            ASSERT_TRUE(deleteGroup(*otherDesk, u"Counter"_s, theirs.stamp).saved());
        }
        if (c.first == test::OtherDesk::DeletesAndMakesAgain) {
            ASSERT_TRUE(
                saveGroupRights(*otherDesk, RecordMode::New, u"Counter"_s, granting(u"MnuCashBankVoucher"_s)).saved());
        }

        mine.menus = { { u"MnuUnit"_s, -1 } };
        const SaveOutcome outcome = c.mine == RecordMode::Delete
            ? deleteGroup(*system, u"Counter"_s, mine.stamp)
            : saveGroupRights(*system, c.mine, u"Counter"_s, mine);
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, test::staleWords(u"Security Rights Group Counter"_s, c.happened, c.mine));
        EXPECT_EQ(stored(), QString::fromLatin1(c.storedAfter));
        if (groupExists(*system, u"Counter"_s)) {
            ASSERT_TRUE(deleteGroup(*system, u"Counter"_s, groupStamp(*system, u"Counter"_s)).saved());
        }
    }

    // Both desks found the name free; the second NEW does not replace the first's group.
    ASSERT_TRUE(saveGroupRights(*otherDesk, RecordMode::New, u"Counter"_s, granting(u"MnuGodown"_s)).saved());
    const SaveOutcome second
        = saveGroupRights(*system, RecordMode::New, u"Counter"_s, granting(u"MnuArea"_s));
    EXPECT_EQ(second.status, SaveOutcome::Refused);
    EXPECT_EQ(second.message, u"Security Rights Group Description Cannot be Duplicate."_s);
    EXPECT_EQ(stored(), u"theirs"_s);
}

// A user's companies ticked on two desks: the later tick, made against what it showed, is
// refused and the first desk's companies stay; so is one made after the user was deleted.
TEST_P(UsersTest, CompanyRightsOverAnotherDesksChangeAreRefused)
{
    const std::unique_ptr<db::Connection> otherDesk = server().open(u"ZENK"_s);
    ASSERT_TRUE(saveUser(*system, RecordMode::New, user(u"Ram"_s, u"Counter"_s), {}).saved());
    QString mine = companyRightsStamp(*system, u"Ram"_s);
    QString theirs = companyRightsStamp(*otherDesk, u"Ram"_s);
    ASSERT_TRUE(setCompaniesOf(*otherDesk, u"Ram"_s, { u"C D Suppliers"_s }, theirs).saved());
    const QString loaded = mine;
    SaveOutcome outcome = setCompaniesOf(*system, u"Ram"_s, { u"A B Traders"_s }, mine);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message,
              test::staleWords(u"Company Rights of User Ram"_s, "changed", RecordMode::Edit));
    EXPECT_EQ(mine, loaded); // a refusal leaves the desk its stamp
    EXPECT_EQ(companiesOf(*system, u"Ram"_s), QStringList { u"C D Suppliers"_s });

    ASSERT_TRUE(saveUser(*otherDesk, RecordMode::Delete, *readUser(*otherDesk, u"Ram"_s), {}).saved());
    outcome = setCompaniesOf(*system, u"Ram"_s, { u"A B Traders"_s }, theirs);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message,
              test::staleWords(u"Company Rights of User Ram"_s, "deleted", RecordMode::Edit));
    EXPECT_EQ(companiesOf(*system, u"Ram"_s), QStringList()) << "his companies went with him";

    // A user never granted a company, deleted and made again meanwhile: the ticks were made
    // for the one before.
    ASSERT_TRUE(saveUser(*system, RecordMode::New, user(u"Hari"_s, u"Counter"_s), {}).saved());
    QString shown = companyRightsStamp(*system, u"Hari"_s);
    ASSERT_TRUE(saveUser(*otherDesk, RecordMode::Delete, *readUser(*otherDesk, u"Hari"_s), {}).saved());
    ASSERT_TRUE(saveUser(*otherDesk, RecordMode::New, user(u"Hari"_s, u"Counter"_s), {}).saved());
    outcome = setCompaniesOf(*system, u"Hari"_s, { u"A B Traders"_s }, shown);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message,
              test::staleWords(u"Company Rights of User Hari"_s, "changed", RecordMode::Edit));
    EXPECT_EQ(companiesOf(*system, u"Hari"_s), QStringList());
}

// What a user was granted goes with him. A user made under the name of one deleted here, or
// of one whose rows an earlier release left behind when it deleted him, is offered no
// company at the log-in until one is ticked for him; another user's companies stay.
TEST_P(UsersTest, ANewUserStartsWithNoCompanyOfAGoneUserOfHisName)
{
    const struct
    {
        const char *name;
        std::function<void()> leaveRows;
    } cases[] = {
        { "deleted here",
          [this] {
              ASSERT_TRUE(saveUser(*system, RecordMode::New, user(u"Ram"_s, u"Counter"_s), {}).saved());
              QString stamp = companyRightsStamp(*system, u"Ram"_s);
              ASSERT_TRUE(
                  setCompaniesOf(*system, u"Ram"_s, { u"A B Traders"_s, u"C D Suppliers"_s }, stamp).saved());
              ASSERT_EQ(CompanyList(*system, u"Ram"_s).size(), 2);
              ASSERT_TRUE(saveUser(*system, RecordMode::Delete, *readUser(*system, u"Ram"_s), {}).saved());
          } },
        { "rows left behind",
          [this] {
              for (const QString &granted : { u"A B Traders"_s, u"C D Suppliers"_s })
                  system->execute(u"INSERT INTO CompanyRights (UserName, CompanyName) VALUES (?, ?)"_s,
                                  { u"Ram"_s, granted });
          } },
    };
    const auto offered = [this](const QString &name) {
        QStringList names;
        for (const CompanyEntry &entry : CompanyList(*system, name))
            names << entry.name;
        return names;
    };
    ASSERT_TRUE(saveUser(*system, RecordMode::New, user(u"Sita"_s, u"Counter"_s), {}).saved());
    QString sitas = companyRightsStamp(*system, u"Sita"_s);
    ASSERT_TRUE(setCompaniesOf(*system, u"Sita"_s, { u"C D Suppliers"_s }, sitas).saved());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.leaveRows();
        EXPECT_FALSE(readUser(*system, u"Ram"_s));
        ASSERT_TRUE(saveUser(*system, RecordMode::New, user(u"Ram"_s, u"Counter"_s), {}).saved());
        EXPECT_EQ(companiesOf(*system, u"Ram"_s), QStringList());
        EXPECT_EQ(offered(u"Ram"_s), QStringList());
        QString stamp = companyRightsStamp(*system, u"Ram"_s);
        ASSERT_TRUE(setCompaniesOf(*system, u"Ram"_s, { u"A B Traders"_s }, stamp).saved());
        EXPECT_EQ(offered(u"Ram"_s), QStringList { u"A B Traders"_s });
        EXPECT_EQ(offered(u"Sita"_s), QStringList { u"C D Suppliers"_s });
        ASSERT_TRUE(saveUser(*system, RecordMode::Delete, *readUser(*system, u"Ram"_s), {}).saved());
    }
}

VANTREL_ON_BOTH_ENGINES(UsersTest);

} // namespace
