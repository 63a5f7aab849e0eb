#include "reports/receivables/partyoverview.h"

#include "core/calendar/dates.h"
#include "platform/db/connection.h"
#include "platform/db/rows.h"

#include <QtCore/QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

namespace partyoverview {

// The four figures of a party over a period, summed exactly. The statement binds the
// period's first day three times, in this order.
QString figureColumns(const db::Connection &company)
{
    return company.exactSum(u"CASE WHEN T.VDate < ? THEN T.LocalDrAmt - T.LocalCrAmt END"_s) + u" AS Op, "_s
        + company.exactSum(u"CASE WHEN T.VDate >= ? THEN T.LocalDrAmt END"_s) + u" AS Dr, "_s
        + company.exactSum(u"CASE WHEN T.VDate >= ? THEN T.LocalCrAmt END"_s) + u" AS Cr, "_s
        + company.exactSum(u"T.LocalDrAmt - T.LocalCrAmt"_s) + u" AS Closing"_s;
}

PartyFigures figuresOf(const db::Rows::Row &r, qsizetype first)
{
    return { r.amount(first), r.amount(first + 1), r.amount(first + 2), r.amount(first + 3) };
}

// A LIKE pattern for names that begin with `text`, its wildcards taken literally.
QString beginningPattern(const QString &text)
{
    QString pattern;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'!')
            pattern += u'!';
        pattern += c;
    }
    return pattern + u'%';
}

QString joinedAddress(const db::Rows::Row &r, qsizetype first)
{
    // A line left empty (or Null) adds no blank.
    QStringList parts;
    for (qsizetype c = first; c < first + 3; ++c)
        if (const QString part = r.text(c).trimmed(); !part.isEmpty())
            parts.append(part);
    return parts.join(u' ');
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.fill(u"?"_s, count);
    return marks.join(u", "_s);
}

// Long lists of marked parties are read in parts, each within every engine's limit of
// bound values.
constexpr qsizetype CodesPerStatement = 500;

} // namespace partyoverview

QList<PartyOverviewRow> partyOverview(db::Connection &company, const PartyOverviewRequest &request)
{
    using namespace partyoverview;
    QString sql = u"SELECT GL.GLCode, GL.GlDesc, Area.AreaDesc, GL.AddressI, GL.AddressII, GL.Country, "
                  "GL.TelNoI, COUNT(T.GLCode), "_s
        + figureColumns(company)
        + u" FROM GeneralLedger GL LEFT JOIN Area ON GL.AreaCode = Area.AreaCode "
          "LEFT JOIN ACTransaction T ON T.GLCode = GL.GLCode "
          "WHERE GL.Catagory IN ('Customer', 'Vendor', 'Customer/Vendor')"_s;
    QVariantList params { request.from, request.from, request.from };
    if (request.type == PartyType::Customer)
        sql += u" AND GL.Catagory IN ('Customer', 'Customer/Vendor')"_s;
    else if (request.type == PartyType::Vendor)
        sql += u" AND GL.Catagory IN ('Vendor', 'Customer/Vendor')"_s;
    if (!request.partyName.trimmed().isEmpty()) {
        sql += u" AND GL.GlDesc LIKE ? ESCAPE '!'"_s;
        params.append(beginningPattern(request.partyName.trimmed()));
    }
    if (!request.areaName.trimmed().isEmpty()) {
        sql += u" AND Area.AreaDesc LIKE ? ESCAPE '!'"_s;
        params.append(beginningPattern(request.areaName.trimmed()));
    }
    // A party without postings keeps its one row of the outer join; one whose postings
    // all lie after the period has none left.
    sql += u" AND (T.VDate <= ? OR T.VDate IS NULL)"
           " GROUP BY GL.GLCode, GL.GlDesc, Area.AreaDesc, GL.AddressI, GL.AddressII, GL.Country, GL.TelNoI"
           " ORDER BY GL.GlDesc, GL.GLCode"_s;
    params.append(request.to);

    QList<PartyOverviewRow> parties;
    company.stream(sql, params, 512, [&parties](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            PartyOverviewRow party;
            party.glCode = r.text(0);
            party.name = r.text(1);
            party.area = r.text(2);
            party.address = joinedAddress(r, 3);
            party.contact = r.text(6);
            party.posted = r.integer(7) > 0;
            party.figures = figuresOf(r, 8);
            parties.append(std::move(party));
        }
    });
    return parties;
}

QString balanceText(const Amount &balance, const QString &amountFormat)
{
    const QString text = balance.abs().format(amountFormat);
    if (Amount::typed(text).isZero())
        return {};
    return balance.sign() < 0 ? text + u" Cr"_s : text;
}

QString movementText(const Amount &amount, const QString &amountFormat)
{
    const QString text = amount.format(amountFormat);
    return Amount::typed(text).isZero() ? QString() : text;
}

QList<ConfirmationDetail> ConfirmationData::detailOf(const QString &glCode) const
{
    QList<ConfirmationDetail> rows;
    for (const ConfirmationDetail &row : detail)
        if (row.glCode.compare(glCode, Qt::CaseInsensitive) == 0)
            rows.append(row);
    return rows;
}

ConfirmationData readBalanceConfirmation(db::Connection &company, const ConfirmationRequest &request)
{
    using namespace partyoverview;
    ConfirmationData data;
    const db::Rows own = company.select(u"SELECT CompDesc, Address, Phone, Pan FROM CompanyMaster"_s);
    if (!own.isEmpty()) {
        const db::Rows::Row r = own[0];
        data.company = { r.text(0), r.text(1), r.text(2), r.text(3) };
    }

    // The letter's dates are those of the period its figures are read for.
    const QString date = FormatDateDMY(request.to);
    const QString asOn = request.adDates ? date : request.miti;

    const QString summarySql = u"SELECT GL.GLCode, GL.GlDesc, GL.AddressI, GL.AddressII, GL.Country, GL.PanNo, "_s
        + figureColumns(company)
        + u" FROM GeneralLedger GL JOIN ACTransaction T ON T.GLCode = GL.GLCode WHERE GL.GLCode IN (%1) "
          "AND T.VDate <= ? GROUP BY GL.GLCode, GL.GlDesc, GL.AddressI, GL.AddressII, GL.Country, GL.PanNo"_s;

    // Seen from the party: the other lines of its documents, or for a cash or bank voucher
    // its own lines against the voucher's cash or bank ledger. An opening balance voucher
    // holds the openings of many ledgers, none of them the party's counter account: its own
    // lines are taken as they are.
    const QString detailSql
        = u"SELECT Party, Source, ACShortName, ACCode, ACDesc, "_s + company.exactSum(u"Dr"_s)
        + u", "_s + company.exactSum(u"Cr"_s)
        + u" FROM (SELECT Gl.GLCode AS Party, Act.Source AS Source, "
          "CASE WHEN Act.Source = 'CB' THEN CB.GlShortName ELSE L.GlShortName END AS ACShortName, "
          "CASE WHEN Act.Source = 'CB' THEN CB.GLCode ELSE L.GLCode END AS ACCode, "
          "CASE WHEN Act.Source = 'CB' THEN CB.GlDesc ELSE L.GlDesc END AS ACDesc, "
          "CASE WHEN Act.Source IN ('CB', 'OB') THEN Act.LocalDrAmt ELSE Act.LocalCrAmt END AS Dr, "
          "CASE WHEN Act.Source IN ('CB', 'OB') THEN Act.LocalCrAmt ELSE Act.LocalDrAmt END AS Cr "
          "FROM ACTransaction Act "
          "LEFT JOIN CashBankMaster CBM ON Act.Source = 'CB' AND CBM.VNo = Act.VNo "
          "LEFT JOIN GeneralLedger CB ON CB.GLCode = CBM.GLCode "
          "JOIN GeneralLedger L ON L.GLCode = Act.GLCode "
          "JOIN (SELECT DISTINCT VNo, Source, GLCode FROM ACTransaction WHERE GLCode IN (%1) "
          "AND VDate BETWEEN ? AND ?) Gl ON Act.VNo = Gl.VNo AND Act.Source = Gl.Source "
          "AND ((Act.GLCode <> Gl.GLCode AND Gl.Source NOT IN ('CB', 'OB')) "
          "OR (Act.GLCode = Gl.GLCode AND Gl.Source IN ('CB', 'OB')))) X "
          "GROUP BY Party, Source, ACShortName, ACCode, ACDesc"_s;

    for (qsizetype start = 0; start < request.glCodes.size(); start += CodesPerStatement) {
        const QStringList codes = request.glCodes.mid(start, CodesPerStatement);
        QVariantList params { request.from, request.from, request.from };
        for (const QString &code : codes)
            params.append(code);
        params.append(request.to);
        company.stream(summarySql.arg(placeholders(codes.size())), params, 512, [&](const db::Rows &batch) {
            for (const db::Rows::Row r : batch)
                data.summary.append({ r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), date,
                                      request.miti, asOn, figuresOf(r, 6) });
        });

        QVariantList detailParams;
        for (const QString &code : codes)
            detailParams.append(code);
        detailParams << request.from << request.to;
        company.stream(detailSql.arg(placeholders(codes.size())), detailParams, 512, [&](const db::Rows &batch) {
            for (const db::Rows::Row r : batch)
                data.detail.append({ r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.amount(5), r.amount(6) });
        });
    }

    // By name as one list, whatever parts the marked parties were read in; a party's
    // movements by the account's short name.
    std::stable_sort(data.summary.begin(), data.summary.end(), [](const auto &a, const auto &b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.glCode.compare(b.glCode, Qt::CaseInsensitive) < 0;
    });
    std::stable_sort(data.detail.begin(), data.detail.end(), [](const auto &a, const auto &b) {
        const int byParty = a.glCode.compare(b.glCode, Qt::CaseInsensitive);
        if (byParty != 0)
            return byParty < 0;
        const int byAccount = a.accountShortName.compare(b.accountShortName, Qt::CaseInsensitive);
        return byAccount != 0 ? byAccount < 0 : a.source < b.source;
    });
    return data;
}

} // namespace vantrel::reports
