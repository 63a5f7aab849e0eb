#pragma once

#include "core/session/session.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/report.h"
#include "tests/core/companytest.h"
#include "tests/core/pick/pickertest.h"

#include <QtWidgets/QApplication>

namespace vantrel::test {

// A company database of the current layout, copied from a template for each test, with the
// picker script and the insert helper of the picker tests; the session starts afresh.
class ReportTest : public PickerTest
{
protected:
    void SetUp() override
    {
        SetUpFrom(QStringLiteral("company"), emptyCompany);
        if (HasFatalFailure())
            return;
        session() = Session {};
        company = &database(QStringLiteral("AB001"));
    }

    // A master of the code, description and short name kind ("Area", "Agent"), the short
    // name the code.
    void named(const QString &table, const QString &code, const QString &desc)
    {
        insert(table, { { table + QStringLiteral("Code"), code },
                        { table + QStringLiteral("Desc"), desc },
                        { table + QStringLiteral("ShortName"), code } });
    }
};

// The report window shown on the screen, if any.
inline FrmReportDisplay *openReportWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<FrmReportDisplay *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The data rows of a report, each its cells joined with "|" and its trailing empty cells
// left out, for one-line comparisons.
inline QStringList rowsOf(const report::ReportTable &table)
{
    QStringList rows;
    for (qsizetype row = 0; row < table.rowCount(); ++row) {
        QStringList texts = table.rowTexts(row);
        while (!texts.isEmpty() && texts.last().isEmpty())
            texts.removeLast();
        rows.append(texts.join(u'|'));
    }
    return rows;
}

// A report's grid built by hand: `rows` of "|"-separated texts under `headings`, every
// column 1000 twips wide and left-aligned.
inline report::ReportTable tableOf(const QStringList &headings, const QStringList &rows)
{
    report::ReportTable table;
    QList<report::ReportColumn> columns;
    for (qsizetype i = 0; i < headings.size(); ++i)
        columns.append({ 1000, report::CellAlignment::LeftCentre });
    table.setColumns(columns);
    table.setHeadings(headings);
    for (const QString &row : rows) {
        const qsizetype at = table.appendRow();
        const QStringList texts = row.split(u'|');
        for (qsizetype col = 0; col < texts.size(); ++col)
            table.setText(at, int(col), texts.at(col));
    }
    return table;
}

} // namespace vantrel::test
