#include "inventory/documents/stockentry.h"

#include "core/catalogue/masternames.h"
#include "core/numbering/numbering.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::inventory {

pick::Query billOfMaterialProductsQuery(bool byShortName)
{
    pick::Query query;
    query.sql = byShortName
        ? u"SELECT PShortName, PDesc, Catagory FROM Product WHERE ProType <> 'R' ORDER BY PShortName"_s
        : u"SELECT PDesc, PShortName, Catagory FROM Product WHERE ProType <> 'R' ORDER BY PDesc"_s;
    return query;
}

pick::Query lineProductsQuery(const StockKindInfo &kind, bool byShortName)
{
    pick::Query query;
    if (kind.lineProductType.isEmpty())
        return query;
    // The product master takes any type but 'R' for a finished good.
    const QString type
        = kind.lineProductType == u"R"_s ? u"ProType = 'R'"_s : u"COALESCE(ProType, '') <> 'R'"_s;
    query.sql = byShortName
        ? u"SELECT PShortName, PDesc, Catagory FROM Product WHERE "_s + type + u" ORDER BY PShortName"_s
        : u"SELECT PDesc, PShortName, Catagory FROM Product WHERE "_s + type + u" ORDER BY PDesc"_s;
    return query;
}

bool billOfMaterialDescriptionTaken(db::Connection &company, const QString &description, const QString &editedNumber)
{
    // Descriptions are one as names are, blanks after them and letter case aside, whichever
    // way they were stored; the bill being changed is the one the books hold under its number.
    // A new bill has none of its own, whatever number its box shows.
    const std::optional<QString> own
        = editedNumber.trimmed().isEmpty() ? std::nullopt : storedNumber(company, u"BillOfMaterial", editedNumber);
    QString sql = u"SELECT COUNT(*) FROM BillOfMaterial WHERE "_s + masters::comparedExpression(u"RTRIM(BomDesc)")
        + u" = "_s + masters::comparedExpression(u"?");
    QVariantList params { masters::typedName(description) };
    if (own) {
        sql += u" AND VNo <> ?"_s;
        params << *own;
    }
    return company.scalar(sql, params).toLongLong() > 0;
}

QString billOfMaterialDescription(db::Connection &company, const QString &number)
{
    const std::optional<QString> key = storedNumber(company, u"BillOfMaterial", number);
    return key ? company.scalar(u"SELECT BomDesc FROM BillOfMaterial WHERE VNo = ?"_s, { *key }).toString()
               : QString();
}

std::optional<Amount> billOfMaterialFactor(db::Connection &company, const QString &number)
{
    const QVariant factor = company.scalar(u"SELECT Factor FROM BillOfMaterial WHERE VNo = ?"_s, { number });
    if (factor.isNull())
        return std::nullopt;
    return Amount::fromVariant(factor);
}

} // namespace vantrel::inventory
