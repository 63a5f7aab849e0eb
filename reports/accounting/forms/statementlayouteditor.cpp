/*
 * Edits the layout rows of an income statement or balance sheet inside the report window and
 * writes them back. `BuildLayoutStatement` reads the layout's stamp, starts the report and gives
 * its window an editor. The menu and the keys lead to inserting, deleting or editing a row, which
 * changes the grid's model at once and sets `m_changed`; the database is written only by `save`,
 * which sends the whole table with the stamp. Ledger rows belong to the Account Group row above
 * them and are removed along with it.
 */
#include "reports/accounting/forms/statementlayouteditor.h"

#include "admin/forms/frmincomestatementlayout.h"
#include "core/forms/mainwindow.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "reportwindow/forms/reportgrid.h"
#include "reportwindow/forms/reportrun.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

using namespace Qt::StringLiterals;

namespace vantrel {

using reports::LayoutKind;

namespace {

QString cell(const FrmReportDisplay &window, qsizetype row, int col)
{
    return window.table().text(row, col);
}

// The range is tested first, so -1 or a row past the end is simply not a ledger row. The loop in
// `deleteRow` relies on that at the end of the table.
bool isLedgerRow(const FrmReportDisplay &window, qsizetype row)
{
    return row >= 0 && row < window.table().rowCount() && cell(window, row, reports::LayoutType) == u"Ledger"_s;
}

// Gives null when no top-level widget is a main window; the caller must test for it.
MainWindow *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<MainWindow *>(widget))
            return main;
    return nullptr;
}

} // namespace

StatementLayoutEditor::StatementLayoutEditor(LayoutKind kind, db::Connection &company, QString loadedStamp)
    : m_kind(kind)
    , m_company(company)
    , m_loadedStamp(std::move(loadedStamp))
{ }

void StatementLayoutEditor::rightClick(FrmReportDisplay &window, qsizetype row, const QPoint &globalPos)
{
    if (isLedgerRow(window, row))
        return;
    MainWindow *main = mainWindow();
    if (!main || !main->popupMenu())
        return;
    // The choice is read from this field after the menu has closed. Without clearing it, a menu
    // dismissed without a choice would repeat the previous one.
    main->PopupMnutype.clear();
    main->popupMenu()->exec(globalPos);
    if (main->PopupMnutype == u"Add"_s)
        insertRow(window);
    else if (main->PopupMnutype == u"Delete"_s)
        deleteRow(window);
}

// True means the key was handled here. D counts only together with Ctrl, and Return and Enter are
// the main and the keypad key.
bool StatementLayoutEditor::key(FrmReportDisplay &window, QKeyEvent *event)
{
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Delete:
        deleteRow(window);
        return true;
    case Qt::Key_D:
        if (!control)
            return false;
        deleteRow(window);
        return true;
    case Qt::Key_Tab:
        insertRow(window);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editRow(window);
        return true;
    default:
        return false;
    }
}

void StatementLayoutEditor::insertRow(FrmReportDisplay &window)
{
    // With no current row the new one goes to the top. Otherwise it takes the current position: at
    // row 3 the old row 3 becomes row 4, and the cursor stands on the empty one.
    const qsizetype row = std::max<qsizetype>(window.currentRow(), 0);
    window.grid()->reportModel().insertEmptyRow(int(row));
    window.grid()->setCurrentCell(row, 0);
    m_changed = true;
}

void StatementLayoutEditor::deleteRow(FrmReportDisplay &window)
{
    const qsizetype row = window.currentRow();
    ReportModel &model = window.grid()->reportModel();
    if (row < 0 || row >= window.table().rowCount() || isLedgerRow(window, row))
        return;
    m_changed = true;
    // The last remaining row is blanked, not removed, so the grid keeps a row to work on.
    if (window.table().rowCount() == 1) {
        for (int col = 0; col < reports::LayoutColumnCount; ++col)
            model.setText(0, col, QString());
        return;
    }
    // The type has to be read before the removal, because afterwards the same index holds the next
    // row.
    const bool group = cell(window, row, reports::LayoutType) == u"Account Group"_s;
    model.removeRow(int(row));
    // Each removal moves the next row up to the same index. With a group at row 2, ledgers at 3
    // and 4 and a total at 5, three removals at index 2 leave the total at 2.
    while (group && isLedgerRow(window, row))
        model.removeRow(int(row));
    // A group and its ledgers may have been the whole table, hence the test. After deleting row 5
    // of rows 0 to 5, the cursor goes to row 4.
    if (window.table().rowCount() > 0)
        window.grid()->setCurrentCell(std::min(row, window.table().rowCount() - 1), 0);
}

void StatementLayoutEditor::editRow(FrmReportDisplay &window)
{
    const qsizetype row = window.currentRow();
    if (row < 0 || row >= window.table().rowCount())
        return;
    FrmIncomeStatementLayout dialog(m_company, &window);
    dialog.Description = cell(window, row, reports::LayoutText);
    dialog.Col1 = cell(window, row, reports::LayoutCol1);
    dialog.Col2 = cell(window, row, reports::LayoutCol2);
    dialog.CType = cell(window, row, reports::LayoutType);
    dialog.AmtType = cell(window, row, reports::LayoutAmtType);
    dialog.FntBold = cell(window, row, reports::LayoutBold) == u"True"_s;
    dialog.FntAling = cell(window, row, reports::LayoutAlign);
    dialog.AcType = reports::layoutType(m_kind);
    runModal(dialog);
    // Without a save in the dialog neither the row nor `m_changed` is touched.
    if (!dialog.SaveStatus)
        return;
    m_changed = true;

    ReportModel &model = window.grid()->reportModel();
    const auto write = [&model](qsizetype at, int col, const QString &text) { model.setText(int(at), col, text); };
    write(row, reports::LayoutText, dialog.Description);
    write(row, reports::LayoutCol1, dialog.Col1);
    write(row, reports::LayoutCol2, dialog.Col2);
    write(row, reports::LayoutType, dialog.CType);
    write(row, reports::LayoutBold, dialog.FntBold ? u"True"_s : u"False"_s);
    write(row, reports::LayoutAlign, dialog.FntAling);
    write(row, reports::LayoutTotOf, dialog.TotOf);
    write(row, reports::LayoutAmtType, dialog.AmtType);
    model.formatRow(int(row), dialog.FntBold, dialog.FntAling);
    // Runs after the row-wide call so that the right alignment lasts in the cells it covers.
    if (dialog.CType == u"Ledger"_s || dialog.CType == u"Total"_s)
        model.formatRow(int(row), dialog.FntBold, u"Right"_s, 1, 2);

    qsizetype current = row;
    // The ledgers are appended at the end of the table, so they are added only when the group is
    // the last row; elsewhere they would land apart from it.
    if (dialog.CType == u"Account Group"_s && row == window.table().rowCount() - 1) {
        QStringList ledgers;
        try {
            // If the query fails the error is shown, the list stays empty and the edited group row
            // is kept.
            ledgers = reports::layoutGroupLedgers(m_company, dialog.Description);
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
        for (const QString &ledger : ledgers) {
            // `current` follows the last row written. A group at row 4 of five rows with three
            // ledgers fills rows 5 to 7 and leaves `current` at 7.
            current = window.table().rowCount();
            model.insertEmptyRow(int(current));
            write(current, reports::LayoutText, ledger);
            write(current, reports::LayoutType, u"Ledger"_s);
            write(current, reports::LayoutBold, u"False"_s);
            write(current, reports::LayoutAlign, u"Left"_s);
            write(current, reports::LayoutAmtType, dialog.AmtType);
        }
    }
    // An empty row is added when the last one was written, so `current + 1` exists below. In the
    // example above it is row 8.
    if (current == window.table().rowCount() - 1)
        model.insertEmptyRow(int(window.table().rowCount()));
    window.grid()->setCurrentCell(current + 1, 0);
}

void StatementLayoutEditor::save(FrmReportDisplay &window)
{
    if (!askYesNo(u"Do you want to save current Layout?"_s))
        return;
    QList<reports::LayoutGridRow> rows;
    for (qsizetype row = 0; row < window.table().rowCount(); ++row) {
        QStringList cells = window.table().rowTexts(row);
        // Brings each row to the fixed number of columns: a short one is padded with empty texts,
        // a long one is cut.
        cells.resize(reports::LayoutColumnCount);
        rows.append({ cells });
    }
    try {
        const SaveOutcome saved = reports::SaveStatementLayout(m_company, m_kind, rows, m_loadedStamp);
        // A refused save comes back as an outcome, a database failure as an exception. Both leave
        // `m_changed` set, so closing still asks.
        if (!saved.saved()) {
            // The window keeps the edited rows.
            showSaveOutcome(saved);
            return;
        }
    } catch (const db::Error &error) {
        showError(error.serverText());
        return;
    }
    // In the main window the report stands in a child window, which goes with it.
    m_changed = false;
    // `m_changed` must be cleared before this, or `mayClose` would still ask about work that has
    // just been saved.
    closeForm(&window);
}

// The question is put only when something has changed; otherwise the window may close at once.
bool StatementLayoutEditor::mayClose(FrmReportDisplay &window)
{
    Q_UNUSED(window)
    return !m_changed || askCloseWithoutSaving();
}

bool StatementLayoutEditor::holdsUnsavedWork() const
{
    return m_changed;
}

void BuildLayoutStatement(const QString &kind, db::Connection &company)
{
    // Any text other than "INCOME" selects the balance sheet.
    const LayoutKind layout = kind == u"INCOME"_s ? LayoutKind::Income : LayoutKind::Balance;
    // The stamp before the rows the view reads: the save is made against it.
    QString stamp;
    try {
        stamp = reports::statementLayoutStamp(company, layout);
    } catch (const db::Error &error) {
        // Without a stamp no report window is opened.
        showError(error.serverText());
        return;
    }
    // The function object carries its own copies of the layout and the stamp, but only a reference
    // to the connection, which must outlive its use.
    ReportRun::start(nullptr, reports::layoutView(layout, session().AmountFormat), company,
                     [layout, &company, stamp](FrmReportDisplay &window) {
                         window.setOpenfrom(layout == LayoutKind::Income ? u"IncomeStatement"_s
                                                                         : u"BalanceSheet"_s,
                                            std::make_unique<StatementLayoutEditor>(layout, company, stamp));
                     });
}

} // namespace vantrel
