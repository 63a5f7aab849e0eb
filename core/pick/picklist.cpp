#include "core/pick/picklist.h"

#include "core/entry/amount.h"
#include "core/calendar/dates.h"
#include "core/catalogue/masternames.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vantrel::pick {

bool isMultiple(const QString &mode)
{
    return mode == Multiple;
}

QString Picked::field(int index) const
{
    if (rows.isEmpty() || index < 0 || index >= rows.columnCount())
        return {};
    return rows.first().text(index);
}

QStringList Picked::firsts() const
{
    QStringList result;
    if (rows.columnCount() == 0)
        return result;
    for (const auto &row : rows)
        result.append(row.text(0));
    return result;
}

PickerUi::~PickerUi() = default;

Picked runPickList(PickerUi &ui, const PickList &list)
{
    if (list.rows.isEmpty()) {
        ui.information(list.emptyMessage);
        return {};
    }
    return ui.showList(list);
}

namespace {

QString shownValue(const db::Rows::Row &row, qsizetype c, const Column *column)
{
    const QVariant &value = row.value(c);
    if (value.isNull())
        return {};
    if (column && column->shown == Shown::AsFixed
        && !(value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
        // A listed figure may be a sum (a bill's settled part, a batch's stock): it is read
        // as wide as a total.
        try {
            return AmountTotal::fromVariant(value).toString(column->decimals);
        } catch (const std::exception &) {
            // Text that is no number (or no figure at all) is shown as it is.
        }
    }
    const bool typedDate = value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
    if (typedDate || (column && column->shown == Shown::AsDate)) {
        // The day alone: a local date-time would look the time zone up for every cell.
        const QDate day = row.date(c);
        if (day.isValid() || typedDate)
            return FormatDateDMY(day);
    }
    return value.toString();
}

} // namespace

db::Rows shownRows(db::Rows rows, const QList<Column> &columns)
{
    // Only the cells whose shown text differs from the value are written again: a list of
    // plain texts (a master list of 50,000 names) is handed on as it was read.
    for (qsizetype c = 0; c < rows.columnCount(); ++c) {
        const Column *column = c < columns.size() ? &columns.at(c) : nullptr;
        const bool plain = !column || column->shown == Shown::AsText;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QVariant &value = rows[r].value(c);
            if (plain && value.typeId() == QMetaType::QString)
                continue;
            rows.setValue(r, c, shownValue(rows[r], c, column));
        }
    }
    return rows;
}

PickList readPickList(db::Connection &connection, const Query &query, const QString &mode,
                      const Layout &layout)
{
    PickList list;
    list.mode = isMultiple(mode) ? Multiple : Single;
    db::Rows raw = connection.select(query.sql, query.params);
    list.columns = layout(raw.size());
    list.rows = shownRows(std::move(raw), list.columns);
    list.fold = [&connection](const QStringList &texts) { return masters::foldedTexts(connection, texts); };
    return list;
}

QString selectText(const QStringList &columns, const QString &from, const QString &where,
                   const QString &order, bool distinct)
{
    QString sql
        = (distinct ? u"SELECT DISTINCT "_s : u"SELECT "_s) + columns.join(u", "_s) + u" FROM "_s + from;
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    if (!order.isEmpty())
        sql += u" ORDER BY "_s + order;
    return sql;
}

} // namespace vantrel::pick
