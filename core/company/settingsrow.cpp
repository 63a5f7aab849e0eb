/*
 * Moves the settings of a company between a database row, a SettingsValues and the Session, driven
 * by one table. An entry of the table pairs a column name with a function that reads the column,
 * one that writes it and, where the session holds the setting, one that applies it. Reading,
 * writing and applying are loops over that table, so a new setting is an entry there rather than a
 * change in the loops. The small helpers ahead of it decide what odd or Null content turns into.
 */
#include "core/company/settingsrow.h"

#include "core/session/session.h"

#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// A switch column is on when it holds the number 1, stored as a number or as text.
bool isOne(const QVariant &value)
{
    if (value.isNull())
        return false;
    // The value is compared as a number after a detour through text, so 1, " 1 " and "1.0" are on,
    // while 2, -1, the empty text and the word "true" are off. A boolean true becomes the text
    // "true" and is off too.
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && number == 1;
}

QVariant flagText(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

std::optional<int> wholeNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Text that is not wholly an int gives nothing rather than a rounded or cut number: "12" gives
    // 12, but "12.5", the empty text and a number too large for int give nullopt.
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// A whole number within `low` to `high`, or the field's default.
void readChoice(int &field, const QVariant &stored, int low, int high)
{
    // Out of range is treated like unreadable: the field is left alone, not clamped. With 1 to 3
    // allowed, a stored 5 keeps what the field held before, and a stored 3 replaces it.
    if (const auto number = wholeNumber(stored); number && *number >= low && *number <= high)
        field = *number;
}

// A text column that keeps its default when Null.
void readText(QString &field, const QVariant &stored)
{
    // Only Null keeps the default; a stored empty text, or one of blanks, replaces it with the
    // empty text.
    if (!stored.isNull())
        field = stored.toString().trimmed();
}

QString proPopupTypeName(int type)
{
    // Any type but 2 and 3 is named "Product", so a number out of range still gets a usable name.
    return type == 2 ? u"Group"_s : type == 3 ? u"Sub Group"_s : u"Product"_s;
}

} // namespace

const QList<SettingsColumn> &settingsColumns()
{
    using V = SettingsValues;
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // good. A nullptr in the last place marks a setting that is read and written but not put into
    // the session. The order here is the order in which writeSettingsValues lists the columns.
    static const QList<SettingsColumn> columns {
        { QLatin1String("DateFormat"),
          [](V &v, const QVariant &s) { v.dateFormat = s.toString().trimmed() == "M"_L1 ? u"M"_s : u"D"_s; },
          [](const V &v) { return QVariant(v.dateFormat == "D"_L1 ? u"D"_s : u"M"_s); },
          [](const V &v, Session &s) { s.DateMode = v.dateFormat; } },
        { QLatin1String("CarryLastDate"), [](V &v, const QVariant &s) { v.carryLastDate = isOne(s); },
          [](const V &v) { return flagText(v.carryLastDate); },
          [](const V &v, Session &s) { s.CarryLastDate = v.carryLastDate; } },
        { QLatin1String("TenderAmt"), [](V &v, const QVariant &s) { v.tenderAmt = isOne(s); },
          [](const V &v) { return flagText(v.tenderAmt); },
          [](const V &v, Session &s) { s.TenderAmt = v.tenderAmt; } },
        { QLatin1String("CurrFormat"), [](V &v, const QVariant &s) { readText(v.currFormat, s); },
          [](const V &v) { return QVariant(v.currFormat); },
          [](const V &v, Session &s) { s.AmountFormat = v.currFormat; } },
        { QLatin1String("QtyFormat"), [](V &v, const QVariant &s) { readText(v.qtyFormat, s); },
          [](const V &v) { return QVariant(v.qtyFormat); },
          [](const V &v, Session &s) { s.QuantityFormat = v.qtyFormat; } },
        { QLatin1String("Audit"), [](V &v, const QVariant &s) { v.audit = isOne(s); },
          [](const V &v) { return flagText(v.audit); }, nullptr },
        { QLatin1String("PopUp"), [](V &v, const QVariant &s) { v.popUp = isOne(s); },
          [](const V &v) { return flagText(v.popUp); }, [](const V &v, Session &s) { s.PopUp = v.popUp; } },
        { QLatin1String("LedgerStName"), [](V &v, const QVariant &s) { v.ledgerStName = isOne(s); },
          [](const V &v) { return flagText(v.ledgerStName); },
          [](const V &v, Session &s) { s.LedgerStName = v.ledgerStName; } },
        { QLatin1String("ProductStName"), [](V &v, const QVariant &s) { v.productStName = isOne(s); },
          [](const V &v) { return flagText(v.productStName); },
          [](const V &v, Session &s) { s.ProductStName = v.productStName; } },
        { QLatin1String("RptGridline"), [](V &v, const QVariant &s) { v.rptGridline = isOne(s); },
          [](const V &v) { return flagText(v.rptGridline); },
          [](const V &v, Session &s) { s.RptGridline = v.rptGridline; } },
        { QLatin1String("CurrCode"), [](V &v, const QVariant &s) { v.currCode = s.toString(); },
          [](const V &v) { return QVariant(v.currCode); }, nullptr },
        { QLatin1String("CurrDesc"), [](V &v, const QVariant &s) { v.currDesc = s.toString(); },
          [](const V &v) { return QVariant(v.currDesc); }, nullptr },
        { QLatin1String("CurrUnit"), [](V &v, const QVariant &s) { v.currUnit = s.toString(); },
          [](const V &v) { return QVariant(v.currUnit); }, nullptr },
        { QLatin1String("Batch"), [](V &v, const QVariant &s) { v.batch = isOne(s); },
          [](const V &v) { return flagText(v.batch); }, nullptr },
        // The grids never draw smaller than 10 points, whatever the row says.
        { QLatin1String("GridFntSize"),
          [](V &v, const QVariant &s) {
              // The size is kept as the row has it, and the floor of 10 comes in only when it is
              // applied: a stored 8 is written back as 8, while the session gets 10.
              if (const auto size = wholeNumber(s))
                  v.gridFontSize = *size;
          },
          [](const V &v) { return QVariant(v.gridFontSize); },
          [](const V &v, Session &s) { s.GridFontSize = std::max(v.gridFontSize, 10); } },
        { QLatin1String("ProPopupType"), [](V &v, const QVariant &s) { readChoice(v.proPopupType, s, 1, 3); },
          [](const V &v) { return QVariant(v.proPopupType); },
          [](const V &v, Session &s) { s.ProPopupType = proPopupTypeName(v.proPopupType); } },
        { QLatin1String("NegativeCashBalance"),
          [](V &v, const QVariant &s) { readChoice(v.negativeCashBalance, s, 0, 2); },
          [](const V &v) { return QVariant(QString::number(v.negativeCashBalance)); },
          [](const V &v, Session &s) { s.NegativeCashBalance = v.negativeCashBalance; } },
    };
    return columns;
}

SettingsValues readSettingsValues(const db::Rows::Row &row)
{
    SettingsValues values;
    for (const SettingsColumn &column : settingsColumns()) {
        // The try stands inside the loop so that a failure ends one column's read and not the
        // whole row's.
        try {
            column.read(values, row.value(QString(column.name)));
        } catch (const std::exception &) {
            // A column the row lacks keeps its default; the others are still read.
        }
    }
    return values;
}

void writeSettingsValues(const SettingsValues &values, QStringList &columns, QVariantList &stored)
{
    // Name and value are appended in the same turn, so a name and its value share an index as long
    // as both lists came in with equal length. What the caller already put in them stays in front.
    for (const SettingsColumn &column : settingsColumns()) {
        columns.append(QString(column.name));
        stored.append(column.write(values));
    }
}

void applySettings(const SettingsValues &values, Session &session)
{
    for (const SettingsColumn &column : settingsColumns()) {
        // The test is needed because some entries carry no apply function; calling an empty one
        // would fail.
        if (column.apply)
            column.apply(values, session);
    }
}

} // namespace vantrel
