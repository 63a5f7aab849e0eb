#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting::detail {

QString numberCondition(const QString &vno, QStringView keyword, QStringView alias)
{
    if (vno.isEmpty())
        return {};
    return u" "_s + keyword + u" "_s + alias + u".VNo = ?"_s;
}

int runForNumber(db::Connection &company, const QString &sql, const QString &vno)
{
    const qsizetype count = sql.count(u'?');
    return company.execute(sql, QVariantList(count, vno));
}

} // namespace vantrel::posting::detail
