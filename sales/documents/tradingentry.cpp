/*
 * Small reads against the company database, with table and column names drawn from the TradingKind
 * where they vary and values bound as parameters. The functions share no state and need no order
 * among themselves. Two of them hand back SQL for the caller to run, while the rest query at once
 * on the connection passed in.
 */
#include "sales/documents/tradingentry.h"

#include "core/catalogue/masternames.h"
#include "core/numbering/numbering.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::trading {

bool termsExist(db::Connection &company, const TradingKind &kind, const QString &type)
{
    const QString column = kind.sales ? u"STType"_s : u"PTType"_s;
    return company.scalar(u"SELECT COUNT(*) FROM "_s + QString(kind.termMaster) + u" WHERE "_s + column + u" = ?"_s,
                          { type })
               .toLongLong()
        > 0;
}

bool taxCredentialsKept(db::Connection &company)
{
    // A NULL name and an empty one both count as not kept.
    return company.scalar(u"SELECT COUNT(*) FROM CompanyMaster WHERE COALESCE(IRDUserName, '') <> ''"_s).toLongLong()
        > 0;
}

bool documentExists(db::Connection &company, const TradingKind &kind, const QString &number)
{
    // loadTradingDocument finds its key through the same lookup, so both agree on which numbers
    // exist.
    return storedNumber(company, kind.master(), number).has_value();
}

QString browseStatement(const TradingKind &kind)
{
    return u"SELECT VNo FROM "_s + kind.master() + u" ORDER BY VNo"_s;
}

pick::Query partyListQuery(const TradingKind &kind, bool byShortName)
{
    // One placeholder is made per category, so four give "?, ?, ?, ?"; an empty list would leave
    // an invalid "IN ()".
    const QStringList categories = kind.partyCategories();
    QStringList marks;
    pick::Query query;
    for (const QString &c : categories) {
        marks << u"?"_s;
        query.params << c;
    }
    query.sql = (byShortName ? u"SELECT GlShortName, GlDesc, Catagory FROM GeneralLedger WHERE Catagory IN ("_s
                             : u"SELECT GlDesc, GlShortName, Catagory FROM GeneralLedger WHERE Catagory IN ("_s)
        + marks.join(u", "_s) + (byShortName ? u") ORDER BY GlShortName"_s : u") ORDER BY GlDesc"_s);
    return query;
}

std::optional<PartyParticulars> partyParticulars(db::Connection &company, const QString &party, bool byShortName)
{
    // The columns are read by position below, so this list and those indexes must change together.
    const db::Rows rows = company.select(
        u"SELECT LockBill, AddressI, Country, Mobile, TelNoI, ContactPerson, PanNo FROM GeneralLedger WHERE "_s
            + (byShortName ? u"GlShortName"_s : u"GlDesc"_s) + u" = ?"_s,
        { masters::typedName(party) });
    if (rows.isEmpty())
        return std::nullopt;
    const auto &r = rows.first();
    const auto text = [&r](int column) { return r.isNull(column) ? QString() : r.text(column).trimmed(); };
    PartyParticulars p;
    // Just the text "1" locks billing; other values leave it open.
    p.billingLocked = r.text(0).trimmed() == u"1"_s;
    p.address = text(1);
    p.country = text(2);
    p.mobile = text(3);
    p.phone = text(4);
    p.contactPerson = text(5);
    p.vatNo = text(6);
    return p;
}

} // namespace vantrel::trading
