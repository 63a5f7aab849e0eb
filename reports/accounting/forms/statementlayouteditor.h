#pragma once

#include "reports/accounting/layoutstatements.h"
#include "reportwindow/forms/frmreportdisplay.h"

namespace vantrel {

namespace db {
class Connection;
}

// The editing of a statement layout in the report window: rows inserted (Tab, "Insert
// Row") and deleted (Delete, Ctrl+D, "Delete Row"; an account group takes its ledger rows
// along), a row changed in the row dialog (Enter), and the grid saved back as the layout.
// Ledger rows follow their group: they are neither deleted nor offered the pop-up menu.
class StatementLayoutEditor final : public GridEditor
{
public:
    // `loadedStamp`: the layout's stamp, read before the rows the window shows.
    StatementLayoutEditor(reports::LayoutKind kind, db::Connection &company, QString loadedStamp);

    void rightClick(FrmReportDisplay &window, qsizetype row, const QPoint &globalPos) override;
    bool key(FrmReportDisplay &window, QKeyEvent *event) override;
    void save(FrmReportDisplay &window) override;
    // Rows inserted, deleted or changed and not saved are dropped only on the user's word.
    bool mayClose(FrmReportDisplay &window) override;
    bool holdsUnsavedWork() const override;

    // The grid's edits, as the keys and the pop-up menu make them.
    void insertRow(FrmReportDisplay &window);
    void deleteRow(FrmReportDisplay &window);
    void editRow(FrmReportDisplay &window);

private:
    reports::LayoutKind m_kind;
    db::Connection &m_company;
    QString m_loadedStamp;
    // The grid was changed since it was filled.
    bool m_changed = false;
};

// The Setting menu's "Income Statement Layout" ("INCOME") and "Balance Sheet Layout"
// (anything else): the layout of `company` opened for editing in a new report window.
void BuildLayoutStatement(const QString &kind, db::Connection &company);

} // namespace vantrel
