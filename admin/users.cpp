#include "admin/users.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/masternames.h"
#include "core/entry/recordstamps.h"
#include "core/session/passwords.h"
#include "core/session/rights.h"
#include "platform/db/connection.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace vantrel::admin {

namespace {

bool isOne(const db::Rows::Row &row, qsizetype column)
{
    return !row.isNull(column) && row.text(column).trimmed() == QLatin1String("1");
}

stamps::StoredRecord storedUser(const QString &name)
{
    return { u"UserMaster"_s, u"UserName"_s, masters::typedName(name) };
}

// A group is both kinds of its rows, either of which it may lack: no key column of one
// table tells whether it is there.
stamps::StoredRecord storedGroup(const QString &name)
{
    return { u"UserGroupModuleRights"_s, {}, name };
}

// A user's companies, which may be none.
stamps::StoredRecord storedCompanyRights(const QString &user)
{
    return { u"CompanyRights"_s, {}, user };
}

// Inside the save's unit of work, before it writes: the refusal's words when the record is
// no longer the one loaded. `exists`, asked under the record's lock, tells whether the
// record is there at all, which its stamp alone cannot.
std::optional<QString> staleRecord(db::Connection &system, const stamps::StoredRecord &record,
                                   const QString &loaded, RecordMode mode, const QString &what,
                                   const std::function<bool()> &exists)
{
    stamps::StoredState state = stamps::storedState(system, record, loaded);
    if (!exists())
        state = stamps::StoredState::Deleted;
    if (state == stamps::StoredState::AsLoaded)
        return std::nullopt;
    return stamps::staleMessage(what, state, mode);
}

std::optional<QString> staleGroup(db::Connection &system, const QString &name, const QString &loaded,
                                  RecordMode mode)
{
    return staleRecord(system, storedGroup(name), loaded, mode, u"Security Rights Group "_s + name,
                       [&] { return groupExists(system, name); });
}

} // namespace

// ---- Users ----

QStringList userGroupChoices(db::Connection &system)
{
    QStringList choices { AdministratorType };
    for (const db::Rows::Row &row : system.select(groupBrowseQuery())) {
        const QString group = row.text(0);
        if (group.compare(AdministratorType, Qt::CaseInsensitive) != 0)
            choices.append(group);
    }
    return choices;
}

QString userBrowseQuery()
{
    return u"SELECT UserName FROM UserMaster ORDER BY UserName"_s;
}

std::optional<UserRecord> readUser(db::Connection &system, const QString &name)
{
    // Read before the row: a save on another desk in between shows as a change at this
    // desk's save, never as what it read.
    const QString stamp = stamps::readStamp(system, storedUser(name));
    const db::Rows rows = system.select(
        u"SELECT UserName, UserDesc, UserType, StartDate, EndDate FROM UserMaster WHERE UserName = ?"_s,
        { masters::typedName(name) });
    if (rows.isEmpty())
        return std::nullopt;
    const db::Rows::Row row = rows.first();
    return UserRecord { row.text(0), row.text(1), row.text(2), row.date(3), row.date(4), stamp };
}

bool userDescriptionTaken(db::Connection &system, const QString &description, const QString &name)
{
    return system
               .scalar(u"SELECT COUNT(*) FROM UserMaster WHERE UserDesc = ? AND UserName <> ?"_s,
                       { masters::typedName(description), masters::typedName(name) })
               .toInt()
        > 0;
}

SaveOutcome saveUser(db::Connection &system, RecordMode mode, const UserRecord &user, const QString &password)
{
    const QString name = masters::typedName(user.name);
    // The hash takes its time before the write lock is held. A blank password box in EDIT
    // keeps the password.
    const QString hash = mode == RecordMode::New || (mode == RecordMode::Edit && !password.isEmpty())
        ? hashPassword(password)
        : QString();
    db::Transaction unit(system, db::Transaction::Write);
    const stamps::StoredRecord record = storedUser(name);
    if (const auto stale = stamps::staleRefusal(system, record, user.stamp, mode, u"User "_s + name))
        return SaveOutcome::refused(*stale);
    const QString description = masters::typedName(user.description);
    int changed = 0;
    if (mode == RecordMode::Delete) {
        changed = system.execute(u"DELETE FROM UserMaster WHERE UserName = ?"_s, { name });
    } else if (mode == RecordMode::New) {
        changed = system.execute(
            u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate, Pws) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            { name, description, user.group, user.start, user.end, hash });
    } else if (hash.isEmpty()) {
        changed
            = system.execute(u"UPDATE UserMaster SET UserDesc = ?, UserType = ?, StartDate = ?, EndDate = ? "
                             u"WHERE UserName = ?"_s,
                             { description, user.group, user.start, user.end, name });
    } else {
        changed = system.execute(
            u"UPDATE UserMaster SET UserDesc = ?, UserType = ?, StartDate = ?, EndDate = ?, Pws = ? "
            u"WHERE UserName = ?"_s,
            { description, user.group, user.start, user.end, hash, name });
    }
    if (changed == 0)
        throw db::Error(db::ErrorKind::Other, u"User Name Does Not Exists."_s);
    // The companies granted are the user's own: they go with him, or a user made later under
    // his name would open them ungranted. Rows left by a user deleted before they went with
    // him belong to nobody, so a new user starts with none. Either way a company rights
    // window open on the name at another desk no longer shows what is stored.
    if (mode != RecordMode::Edit) {
        system.execute(u"DELETE FROM CompanyRights WHERE UserName = ?"_s, { name });
        stamps::restamp(system, storedCompanyRights(name), mode);
    }
    stamps::restamp(system, record, mode);
    unit.commit();
    return SaveOutcome::savedAs(name);
}

// ---- Rights groups ----

QString groupBrowseQuery()
{
    return u"SELECT UserGrp FROM UserGroupMnu UNION SELECT UserGrp FROM UserGroupModuleRights ORDER BY 1"_s;
}

bool groupExists(db::Connection &system, const QString &group)
{
    const QVariantList params { masters::typedName(group), masters::typedName(group) };
    return system
               .scalar(u"SELECT (SELECT COUNT(*) FROM UserGroupMnu WHERE UserGrp = ?) "
                       u"+ (SELECT COUNT(*) FROM UserGroupModuleRights WHERE UserGrp = ?)"_s,
                       params)
               .toInt()
        > 0;
}

QStringList usersOfGroup(db::Connection &system, const QString &group)
{
    QStringList users;
    for (const db::Rows::Row &row :
         system.select(u"SELECT UserName FROM UserMaster WHERE UserType = ? ORDER BY UserName"_s,
                       { masters::typedName(group) }))
        users.append(row.text(0));
    return users;
}

QString groupStamp(db::Connection &system, const QString &group)
{
    return stamps::readStamp(system, storedGroup(masters::typedName(group)));
}

SaveOutcome deleteGroup(db::Connection &system, const QString &group, const QString &loadedStamp)
{
    const QString name = masters::typedName(group);
    db::Transaction unit(system, db::Transaction::Write);
    if (const auto stale = staleGroup(system, name, loadedStamp, RecordMode::Delete))
        return SaveOutcome::refused(*stale);
    if (!usersOfGroup(system, name).isEmpty())
        return SaveOutcome::refused(u"Security Rights Group Already In Used."_s);
    system.execute(u"DELETE FROM UserGroupMnu WHERE UserGrp = ?"_s, { name });
    system.execute(u"DELETE FROM UserGroupModuleRights WHERE UserGrp = ?"_s, { name });
    stamps::restamp(system, storedGroup(name), RecordMode::Delete);
    unit.commit();
    return SaveOutcome::savedAs(name);
}

const QList<RightsForm> &rightsForms()
{
    // The entry forms of the numbered kinds, in the order of the module lists.
    static const QList<RightsForm> forms = [] {
        QList<RightsForm> entries;
        for (const DocumentKind *kind : moduleKinds())
            entries.append({ kind->form, kind->nameIn(KindPlace::Rights) });
        return entries;
    }();
    return forms;
}

QList<MenuItem> rightsMenuItems()
{
    QList<MenuItem> items;
    bool served = true; // the items under the current menu of the menu bar take part
    for (const MenuItem &item : mainMenu()) {
        if (item.level == 0)
            served = item.name != QLatin1String("Window") && item.name != QLatin1String("MnuPopUp");
        if (served && !item.isSeparator())
            items.append(item);
    }
    return items;
}

GroupRights readGroupRights(db::Connection &system, const QString &group)
{
    const QString name = masters::typedName(group);
    GroupRights rights;
    // Read before the rows: a save on another desk in between shows as a change at this
    // desk's save, never as what it read.
    rights.stamp = groupStamp(system, name);
    for (const db::Rows::Row &row :
         system.select(u"SELECT MnuName, MnuIndex FROM UserGroupMnu WHERE UserGrp = ?"_s, { name }))
        rights.menus.append({ row.text(0), row.isNull(1) ? -1 : int(row.integer(1)) });
    const db::Rows stored = system.select(
        u"SELECT FormName, MNew, MEdit, MDelete FROM UserGroupModuleRights WHERE UserGrp = ?"_s, { name });
    for (const RightsForm &form : rightsForms()) {
        FormRight right { form.formName, form.moduleType };
        for (const db::Rows::Row &row : stored) {
            if (row.text(0).compare(form.formName, Qt::CaseInsensitive) == 0) {
                right.newRecord = isOne(row, 1);
                right.editRecord = isOne(row, 2);
                right.deleteRecord = isOne(row, 3);
                break;
            }
        }
        rights.forms.append(right);
    }
    return rights;
}

QString groupNameRefusal(const QString &group)
{
    const QString name = masters::typedName(group);
    if (name.trimmed().isEmpty())
        return u"Security Rights Group Description Cannot Left Blank."_s;
    if (name.size() > GroupNameLength)
        return u"Security Rights Group Description Cannot be More Than %1 Characters."_s.arg(GroupNameLength);
    if (name.compare(AdministratorType, Qt::CaseInsensitive) == 0)
        return u"Security Rights Group Cannot be Named Administrator."_s;
    return {};
}

SaveOutcome saveGroupRights(db::Connection &system, RecordMode mode, const QString &group,
                            const GroupRights &rights)
{
    if (const QString refusal = groupNameRefusal(group); !refusal.isEmpty())
        throw db::Error(db::ErrorKind::Other, refusal);
    const QString name = masters::typedName(group);
    const QList<MenuItem> items = rightsMenuItems();
    db::Transaction unit(system, db::Transaction::Write);
    // A new group made on another desk since the name was checked is not written over.
    if (mode == RecordMode::New && groupExists(system, name))
        return SaveOutcome::refused(u"Security Rights Group Description Cannot be Duplicate."_s);
    if (mode == RecordMode::Edit) {
        if (const auto stale = staleGroup(system, name, rights.stamp, mode))
            return SaveOutcome::refused(*stale);
    }
    system.execute(u"DELETE FROM UserGroupMnu WHERE UserGrp = ?"_s, { name });
    // In the order of the menu bar, each granted entry once.
    for (const MenuItem &item : items) {
        if (item.isContainer())
            continue;
        const bool granted
            = std::any_of(rights.menus.begin(), rights.menus.end(), [&item](const MenuGrant &g) {
                  return g.name.compare(item.name, Qt::CaseInsensitive) == 0
                      && (item.index < 0 || g.index == item.index);
              });
        if (!granted)
            continue;
        system.execute(
            u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) VALUES (?, ?, ?, ?)"_s,
            { name, item.name, item.caption, item.index < 0 ? QVariant() : QVariant(item.index) });
    }
    system.execute(u"DELETE FROM UserGroupModuleRights WHERE UserGrp = ?"_s, { name });
    for (const RightsForm &form : rightsForms()) {
        FormRight right { form.formName, form.moduleType };
        for (const FormRight &given : rights.forms) {
            if (given.formName.compare(form.formName, Qt::CaseInsensitive) == 0)
                right = given;
        }
        system.execute(
            u"INSERT INTO UserGroupModuleRights (UserGrp, FormName, ModuleType, MNew, MEdit, MDelete) "
            u"VALUES (?, ?, ?, ?, ?, ?)"_s,
            { name, QString(form.formName), QString(form.moduleType), int(right.newRecord),
              int(right.editRecord), int(right.deleteRecord) });
    }
    stamps::restamp(system, storedGroup(name), mode);
    unit.commit();
    return SaveOutcome::savedAs(name);
}

// ---- Company rights ----

QStringList companyRightsUsers(db::Connection &system)
{
    QStringList users;
    for (const db::Rows::Row &row :
         system.select(u"SELECT UserName FROM UserMaster WHERE UserName <> 'Admin' ORDER BY UserName"_s))
        users.append(row.text(0));
    return users;
}

QStringList companyNames(db::Connection &system)
{
    QStringList names;
    for (const db::Rows::Row &row : system.select(u"SELECT CompDesc FROM CompanyMaster ORDER BY CompDesc"_s))
        names.append(row.text(0));
    return names;
}

QStringList companiesOf(db::Connection &system, const QString &user)
{
    QStringList names;
    for (const db::Rows::Row &row : system.select(
             u"SELECT DISTINCT CompanyName FROM CompanyRights WHERE UserName = ? ORDER BY CompanyName"_s,
             { user }))
        names.append(row.text(0));
    return names;
}

QString companyRightsStamp(db::Connection &system, const QString &user)
{
    return stamps::readStamp(system, storedCompanyRights(user));
}

SaveOutcome setCompaniesOf(db::Connection &system, const QString &user, const QStringList &companies,
                           QString &stamp)
{
    db::Transaction unit(system, db::Transaction::Write);
    const stamps::StoredRecord record = storedCompanyRights(user);
    // The companies are the user's: a user deleted meanwhile gets none back.
    if (const auto stale
        = staleRecord(system, record, stamp, RecordMode::Edit, u"Company Rights of User "_s + user,
                      [&] { return readUser(system, user).has_value(); }))
        return SaveOutcome::refused(*stale);
    system.execute(u"DELETE FROM CompanyRights WHERE UserName = ?"_s, { user });
    QStringList written;
    for (const QString &company : companies) {
        if (written.contains(company, Qt::CaseInsensitive))
            continue;
        written.append(company);
        system.execute(u"INSERT INTO CompanyRights (UserName, CompanyName) VALUES (?, ?)"_s,
                       { user, company });
    }
    const QString saved = stamps::restamp(system, record, RecordMode::Edit);
    unit.commit();
    stamp = saved;
    return SaveOutcome::savedAs(user);
}

} // namespace vantrel::admin
