/*
 * Checks password hashing on its own, then the login check against a UserMaster table that holds
 * such hashes. hashPassword makes the stored value and passwordMatches compares a typed password
 * with it; checkLogin gives back an empty text for a good login and the text to show for a refused
 * one, and throws db::Error when the users cannot be read. Callers therefore have to handle two
 * kinds of failure.
 */
#include "core/session/login.h"
#include "core/session/passwords.h"
#include "tests/core/systemtest.h"

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

TEST(Passwords, HashIsSaltedAndMatchesOnlyTheExactPassword)
{
    const QString hash = hashPassword(u"Sagarmatha-8848"_s);
    EXPECT_TRUE(hash.startsWith(u"$argon2id$"_s));
    EXPECT_FALSE(hash.contains(u"Sagarmatha"_s));
    // A fresh salt every time.
    EXPECT_NE(hashPassword(u"Sagarmatha-8848"_s), hash);

    EXPECT_TRUE(passwordMatches(hash, u"Sagarmatha-8848"_s));
    // These differ from the password in letter case, by a trailing blank, by a missing end, and by
    // nothing being typed at all.
    for (const char *wrong : { "sagarmatha-8848", "Sagarmatha-8848 ", "Sagarmatha", "" })
        EXPECT_FALSE(passwordMatches(hash, QLatin1String(wrong))) << wrong;

    // Non-ASCII passwords go in as UTF-8.
    EXPECT_TRUE(passwordMatches(hashPassword(u"नेपाल"_s), u"नेपाल"_s));

    // No stored password is the empty one; a value that is no hash matches nothing.
    EXPECT_TRUE(passwordMatches(QVariant(), QString()));
    EXPECT_TRUE(passwordMatches(QString(u""_s), QString()));
    EXPECT_FALSE(passwordMatches(QVariant(), u"x"_s));
    EXPECT_FALSE(passwordMatches(u"secret"_s, u"secret"_s));
}

class LoginCheckTest : public test::SystemTest
{
};

TEST_P(LoginCheckTest, NameAsTheDatabaseComparesAndPasswordExactly)
{
    db::Connection &system = connectSystem();
    system.execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
                   u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                   { u"Ram"_s, u"Ram Thapa"_s, u"Sales"_s, QDate(2024, 1, 1), QDate(2024, 1, 1),
                     hashPassword(u"Kathmandu"_s) });
    // NULL stands for a user without a password: the empty text logs Sita in, x does not.
    system.execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
                   u"VALUES (?, ?, ?, ?, ?, NULL)"_s,
                   { u"Sita"_s, u"Sita Rai"_s, u"Sales"_s, QDate(2024, 1, 1), QDate(2024, 1, 1) });
    // The name is looked up first, so Hari with no password gets the name message. Only a name of
    // no characters is called blank: three blanks are an unknown name. Admin is not inserted
    // above; the system database already has that user.
    const struct
    {
        const char *user;
        const char *password;
        const char *failure;
    } cases[] = {
        { "Ram", "Kathmandu", "" },
        { "RAM", "Kathmandu", "" },
        { "Ram", "kathmandu", "Invalid Password." },
        { "Ram", "", "Invalid Password." },
        { "Sita", "", "" },
        { "Sita", "x", "Invalid Password." },
        { "Admin", "", "" },
        // Trailing blanks are no part of a name; leading ones are.
        { "Admin  ", "", "" },
        { "Ram ", "Kathmandu", "" },
        { " Admin", "", "Invalid User Name." },
        { "   ", "", "Invalid User Name." },
        { "Hari", "", "Invalid User Name." },
        { "' OR ''='", "", "Invalid User Name." },
        { "", "Kathmandu", "User Name Cannot Left Blank." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.password);
        EXPECT_EQ(checkLogin(system, QString::fromUtf8(c.user), QString::fromUtf8(c.password)),
                  QString::fromUtf8(c.failure));
    }

    // The users cannot be read: no one is let in.
    system.executeDdl(u"DROP TABLE UserMaster"_s);
    EXPECT_THROW(checkLogin(system, u"Admin"_s, QString()), db::Error);
}

VANTREL_ON_BOTH_ENGINES(LoginCheckTest);

} // namespace
