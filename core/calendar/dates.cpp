/*
 * Converts between the text of a date box, an AD day and its Miti, and checks or proposes such
 * text for an entry. AD text is parsed by readDate, Miti text is looked up by MitiToDate, and the
 * adDates flag picks between them; the way back is FormatDateDMY or DateToMiti. Nothing is cached,
 * so each conversion to or from Miti runs a query on the local connection. Those queries turn
 * db::Error into an empty or invalid result, so a caller can't tell an unreadable table from a
 * missing day. SetDefaultEntryDate lets the errors of its query on the company connection through.
 */
#include "core/calendar/dates.h"

#include "platform/db/connection.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QSet>

namespace vantrel {

namespace {

// The voucher and document masters whose date column a new document's date may be
// carried from. Names reach the statement text, so only these pass.
bool isDocumentDateColumn(const QString &table, const QString &column)
{
    // Entries must be in lower case, because the name asked about is lowered before the lookup:
    // "SalesInvoiceMaster" is looked up as "salesinvoicemaster".
    static const QSet<QString> tables = {
        QStringLiteral("openingmaster"),
        QStringLiteral("budgetmaster"),
        QStringLiteral("journalmaster"),
        QStringLiteral("cashbankmaster"),
        QStringLiteral("debitnotemaster"),
        QStringLiteral("creditnotemaster"),
        QStringLiteral("purchaseordermaster"),
        QStringLiteral("purchasechallanmaster"),
        QStringLiteral("purchaseinvoicemaster"),
        QStringLiteral("purchasereturnmaster"),
        QStringLiteral("purchaseexpreturnmaster"),
        QStringLiteral("salesordermaster"),
        QStringLiteral("saleschallanmaster"),
        QStringLiteral("salesinvoicemaster"),
        QStringLiteral("salesreturnmaster"),
        QStringLiteral("salesexpreturnmaster"),
        QStringLiteral("stockopeningmaster"),
        QStringLiteral("stockadjmaster"),
        QStringLiteral("godowntransfermaster"),
        QStringLiteral("materialissuemaster"),
        QStringLiteral("materialissuereturnmaster"),
        QStringLiteral("finishedgoodsrecmaster"),
        QStringLiteral("finishedgoodsreturnmaster"),
    };
    return tables.contains(table.toLower())
        && column.compare(QLatin1String("VDate"), Qt::CaseInsensitive) == 0;
}

EntryDateCheck refused(const QString &message)
{
    // The values follow the field order of EntryDateCheck: accepted, day, message, miti. A refusal
    // carries the message and leaves the day and the Miti empty.
    return { false, {}, message, {} };
}

} // namespace

QDate readDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The first format that gives a valid day wins, and slashed or hyphened text is tried day
    // first, so "3/4/2024" is 3 April.
    for (const auto &format :
         { QStringLiteral("d/M/yyyy"), QStringLiteral("d-M-yyyy"), QStringLiteral("yyyy-MM-dd") }) {
        const QDate day = QDate::fromString(trimmed, format);
        if (day.isValid())
            return day;
    }
    return QDateTime::fromString(trimmed, Qt::ISODate).date();
}

QString DateToMiti(db::Connection &local, const QDate &day)
{
    if (!day.isValid())
        return {};
    // For 5 January 2024 the bounds are the 5th and the 6th, the upper one left out: a row stamped
    // 13:00 on the 5th is found, one at midnight on the 6th is not.
    try {
        // A range rather than equality, so that a day stored with a time part still matches.
        const db::Rows rows = local.select(QStringLiteral("SELECT M_Miti FROM tblDateMiti "
                                                          "WHERE M_date >= ? AND M_date < ? "
                                                          "ORDER BY M_date LIMIT 1"),
                                           { day, day.addDays(1) });
        return rows.isEmpty() ? QString() : rows.first().text(0);
    } catch (const db::Error &) {
        return {};
    }
}

QString DateToMiti(db::Connection &local, const QString &dateText)
{
    return DateToMiti(local, readDate(dateText));
}

QDate MitiToDate(db::Connection &local, const QString &miti)
{
    const QString text = miti.trimmed();
    if (text.isEmpty())
        return {};
    try {
        // The trimmed text is compared as it stands, not parsed, so it has to be written the way
        // the table writes it: "1/9/2080" does not find a row holding "01/09/2080".
        const db::Rows rows = local.select(
            QStringLiteral("SELECT M_date FROM tblDateMiti WHERE M_Miti = ? ORDER BY M_date LIMIT 1"),
            { text });
        return rows.isEmpty() ? QDate() : rows.first().date(0);
    } catch (const db::Error &) {
        return {};
    }
}

bool showsAdDates(bool adDates, bool otherCalendar)
{
    // The flags cancel out: an AD company sees AD days until the other calendar is ticked, a Miti
    // company sees them only when it is ticked.
    return adDates != otherCalendar;
}

QString ShownDate(const QDate &day, const QString &miti, bool adDates, bool otherCalendar)
{
    return showsAdDates(adDates, otherCalendar) ? FormatDateDMY(day) : miti;
}

QString ShownDate(db::Connection &local, const QDate &day, bool adDates)
{
    return showsAdDates(adDates, false) ? FormatDateDMY(day) : DateToMiti(local, day);
}

QString FormatDateDMY(const QDate &day)
{
    if (!day.isValid())
        return {};
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    // Reports write a date per row: the common years are put together by hand, which
    // costs a fraction of the general formatter.
    if (year < 1000 || year > 9999)
        return day.toString(QStringLiteral("dd/MM/yyyy"));
    // The range check above guarantees four year digits, each cut out by division: 2024 gives 2,
    // 0, 2 and 4.
    const char16_t text[] = { char16_t(u'0' + dayOfMonth / 10), char16_t(u'0' + dayOfMonth % 10), u'/',
                              char16_t(u'0' + month / 10),      char16_t(u'0' + month % 10),      u'/',
                              char16_t(u'0' + year / 1000),     char16_t(u'0' + year / 100 % 10),
                              char16_t(u'0' + year / 10 % 10),  char16_t(u'0' + year % 10) };
    // The array has no terminator, so the length of 10 must be passed; QString copies the
    // characters before the array goes out of scope.
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString FormatDateDMY(const QString &dateText)
{
    const QDate day = readDate(dateText);
    return day.isValid() ? FormatDateDMY(day) : dateText;
}

QString FormatMediumDate(const QDate &day)
{
    return day.isValid() ? QLocale::c().toString(day, QStringLiteral("dd-MMM-yy")) : QString();
}

QString SetDefaultEntryDate(db::Connection &company, db::Connection &local, const QString &table,
                            const QString &column, const QString &boxText, const DateSettings &dates)
{
    // Table and column names can't be bound as parameters and are joined into the statement below,
    // so this check has to come first.
    if (!isDocumentDateColumn(table, column))
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("%1.%2 is not the date of a document.").arg(table, column));
    QDate candidate;
    if (dates.carryLastDate) {
        const db::Rows rows = company.select(QStringLiteral("SELECT MAX(") + column
                                             + QStringLiteral(") AS Fld FROM ") + table);
        // MAX over an empty table still returns one row, holding NULL, so the null test is what
        // detects a table without documents.
        candidate = rows.isEmpty() || rows.first().isNull(0) ? dates.companyStart : rows.first().date(0);
    } else {
        candidate = QDate::currentDate();
    }
    if (!candidate.isValid())
        return boxText;
    return ShownDate(local, candidate, dates.adDates);
}

DateTableRange dateTableRange(db::Connection &local)
{
    try {
        const db::Rows rows
            = local.select(QStringLiteral("SELECT MIN(M_date), MAX(M_date) FROM tblDateMiti"));
        // MIN and MAX give one row of NULLs for an empty table, so a row alone does not prove
        // there is a range.
        if (rows.isEmpty() || rows.first().isNull(0) || rows.first().isNull(1))
            return {};
        return { rows.first().date(0), rows.first().date(1) };
    } catch (const db::Error &) {
        return {};
    }
}

QString outsideDateTableMessage(const QString &what, const DateTableRange &range)
{
    return what + QStringLiteral(" must be between ") + FormatDateDMY(range.first) + QStringLiteral(" and ")
        + FormatDateDMY(range.last) + QStringLiteral(", the days the calendar table holds.");
}

TypedDay ReadTypedDay(db::Connection &local, const QString &text, bool adDates)
{
    // A Miti must be in the day table to name a day at all, while an AD day outside the table is
    // still accepted and gets an empty Miti.
    const QDate day = adDates ? readDate(text) : MitiToDate(local, text);
    if (!day.isValid())
        return {};
    return { day, KeptMiti(local, day, text, adDates) };
}

QString KeptMiti(db::Connection &local, const QDate &day, const QString &text, bool adDates)
{
    if (!adDates)
        return text;
    return day.isValid() ? DateToMiti(local, day) : QString();
}

EntryDateCheck ValidateEntryDate(db::Connection &local, const QString &text, const DateSettings &dates)
{
    return ValidateEntryDate(local, text, dates.activeFrom, dates.activeTo, dates.adDates);
}

EntryDateCheck ValidateEntryDate(db::Connection &local, const QString &text, const QDate &first,
                                 const QDate &last, bool ad)
{
    const QDate day = ad ? readDate(text) : MitiToDate(local, text);
    if (!day.isValid())
        return refused(ad ? QStringLiteral("Invalid Date.") : QStringLiteral("Invalid Miti."));
    if (day >= first && day <= last)
        return { true, day, {}, KeptMiti(local, day, text, ad) };
    // The limits are written in the calendar the user types in, so a Miti company reads them as
    // Miti.
    const auto limit = [&](const QDate &d) { return ShownDate(local, d, ad); };
    return refused(QStringLiteral("Date Must Be Between ") + limit(first) + QStringLiteral(" and ")
                   + limit(last));
}

} // namespace vantrel
