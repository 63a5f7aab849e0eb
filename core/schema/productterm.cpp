/*
 * Guards the two-way link between product rates and the billing term masters with count queries
 * run before a write or a delete. Both checks classify the term type through isPurchase() and
 * report a violation by throwing, so returning normally means the caller may go on.
 */
#include "core/schema/productterm.h"

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Anything that is not "P" or "p" counts as a sales type, an empty string included.
bool isPurchase(const QString &termType)
{
    return termType.compare(u"P"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

void requireProductTermMaster(db::Connection &company, const QString &termType, int termCode)
{
    const bool purchase = isPurchase(termType);
    // The masters differ in table and key column, so the whole statement is chosen; only the code
    // is bound.
    const QString sql = purchase ? u"SELECT count(*) FROM PurchaseBillingTerm WHERE PTCode = ?"_s
                                 : u"SELECT count(*) FROM SalesBillingTerm WHERE STCode = ?"_s;
    if (company.scalar(sql, { termCode }).toInt() == 0) {
        throw db::Error(db::ErrorKind::ForeignKeyMissingParent,
                        u"The %1 billing term %2 does not exist."_s.arg(purchase ? u"purchase"_s : u"sales"_s)
                            .arg(termCode));
    }
}

void requireTermUnusedByProducts(db::Connection &company, const QString &termType, int termCode)
{
    // Normalised first, so a caller passing "p" still searches for rate rows stored under 'P'.
    const QString type = isPurchase(termType) ? u"P"_s : u"S"_s;
    const int uses = company
                         .scalar(u"SELECT count(*) FROM ProductTerm WHERE TermType = ? AND TermCode = ?"_s,
                                 { type, termCode })
                         .toInt();
    if (uses > 0) {
        throw db::Error(db::ErrorKind::ForeignKeyInUse,
                        u"The %1 billing term %2 is still used by product rates."_s
                            .arg(type == u"P"_s ? u"purchase"_s : u"sales"_s)
                            .arg(termCode));
    }
}

} // namespace vantrel
