#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "platform/db/rows.h"

namespace vantrel {

struct Session;

// The plain values of a company's settings row (SystemControl): what the session and the
// System Control form both read from it. The initial values are the defaults a company
// without a row works with.
struct SettingsValues
{
    QString dateFormat = QStringLiteral("D"); // "D" or "M"
    bool carryLastDate = false;
    bool tenderAmt = false;
    QString currFormat = QStringLiteral("0.00");
    QString qtyFormat = QStringLiteral("0.000");
    bool audit = false;
    bool popUp = false;
    bool ledgerStName = false;
    bool productStName = false;
    bool rptGridline = false;
    QString currCode;
    QString currDesc;
    QString currUnit;
    bool batch = false;
    int gridFontSize = 0;
    int proPopupType = 1; // 1 products, 2 groups, 3 sub groups
    int negativeCashBalance = 0; // 0 ignore, 1 warn, 2 block

    bool operator==(const SettingsValues &) const = default;
};

// One column of the row: its name, how its value is read into its field, how the field is
// written, and what the session takes of it.
struct SettingsColumn
{
    QLatin1String name;
    void (*read)(SettingsValues &values, const QVariant &stored);
    QVariant (*write)(const SettingsValues &values);
    void (*apply)(const SettingsValues &values, Session &session); // null: the session keeps none
};

// Every plain column of the row, in the order the row is written.
const QList<SettingsColumn> &settingsColumns();

// The values of a stored row. Each column on its own: a missing column or a value of the
// wrong kind keeps that field's default.
SettingsValues readSettingsValues(const db::Rows::Row &row);
// The row's columns and their values, to write.
void writeSettingsValues(const SettingsValues &values, QStringList &columns, QVariantList &stored);
// Sets the session's copy of every column it keeps.
void applySettings(const SettingsValues &values, Session &session);

} // namespace vantrel
