#pragma once

#include "core/kit/closingasks.h"
#include "reportwindow/gridpages.h"
#include "reportwindow/htmlexport.h"
#include "reportwindow/report.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class QKeyEvent;
class QAbstractButton;
class QLabel;
class QProgressBar;

namespace pressel {
class TestButton;
}

namespace vantrel {

namespace print {
class PrintEngine;
struct GridTitles;
}

class FrmReportDisplay;
class ReportGrid;

// What a report window may ask of the parameter form that made it. A form offers what
// it has; the window does nothing for what it lacks.
class ReportCallbacks
{
public:
    virtual ~ReportCallbacks();
    // Refresh: the report runs again into the same window.
    virtual bool hasCallReport() const { return false; }
    virtual void CallReport(FrmReportDisplay &) { }
    // Enter on a row: opens what the row stands for.
    virtual bool hasZoomRpt() const { return false; }
    virtual void ZoomRpt(FrmReportDisplay &) { }
};

// The editing of a statement layout in the window's layout mode: the window passes the
// grid's events on and knows nothing of layouts.
class GridEditor
{
public:
    virtual ~GridEditor();
    // The right mouse button on a data row, already made the current row.
    virtual void rightClick(FrmReportDisplay &window, qsizetype row, const QPoint &globalPos) = 0;
    // A key in the grid (Delete, Ctrl+D, Tab, Enter); true when the editor took it.
    virtual bool key(FrmReportDisplay &window, QKeyEvent *event) = 0;
    // The Save button.
    virtual void save(FrmReportDisplay &window) = 0;
    // Whether mayClose would ask: the layout holds changes not saved.
    virtual bool holdsUnsavedWork() const { return false; }
    // The window is closing (Exit, Esc, its close button): false keeps it open.
    virtual bool mayClose(FrmReportDisplay &window)
    {
        Q_UNUSED(window)
        return true;
    }
};

// The one window every report is shown in: the company and report titles over a
// read-only grid, and the buttons to print, preview, export, find, move through the rows,
// refresh and close. It knows the report only through its grid and through the parameter
// form it keeps (`FrmPramRpt`), which it owns from then on; a master listing has none.
class FrmReportDisplay : public QWidget, public ClosingAsks
{
    Q_OBJECT
public:
    bool asksBeforeClosing() const override;
    explicit FrmReportDisplay(QWidget *parent = nullptr);
    ~FrmReportDisplay() override;

    ReportGrid *grid() const { return m_grid; }
    const report::ReportTable &table() const;

    void setTitles(const report::ReportTitles &titles);
    report::ReportTitles titles() const;

    // "IncomeStatement" or "BalanceSheet" puts the window in layout mode: a statement
    // layout edited on the grid through `editor`, which the window keeps, and saved with
    // the Save button, which shows in this mode only. Set before the window is filled.
    void setOpenfrom(const QString &openfrom, std::unique_ptr<GridEditor> editor);
    QString Openfrom() const { return m_openfrom; }
    bool inLayoutMode() const { return m_editor != nullptr; }

    // The parameter form of the report shown; the window keeps it (hidden) until it
    // closes. Null for a master listing.
    void setFrmPramRpt(QWidget *form);
    QWidget *FrmPramRpt() const { return m_form; }

    // Rows are the report's data rows, counted from 0.
    qsizetype currentRow() const;
    qsizetype topRow() const;
    // Setpost: makes the cell current and shows its row where the old current row was.
    void Setpost(qsizetype row, int col);

    // The grid's contents while a report fills it: the first part sets the columns,
    // further parts add rows; the end pads the grid and lets it be printed and exported.
    void startFill(report::Report &&first);
    void addRows(report::ReportTable &&rows);
    // The end of a fill: the grid padded to 21 rows unless `pad` is false.
    void endFill(bool pad = true);
    bool isFilling() const { return m_filling; }

    // The toolbar's actions. Print sends the grid's printout to the printer chosen in the
    // print engine's dialog; Preview shows the same pages in the engine's preview, which
    // prints them from there.
    void PRINTGRID();
    void previewGrid();
    void exportGrid();
    void findInGrid();
    void refresh();
    void moveFirst();
    void moveLast();

    // What printing and export read: the labels and the grid.
    print::GridTitles gridTitles() const;
    report::ExportSource exportSource() const;

    // The print engine the window prints and previews through, on the program's printer
    // unless another was given.
    print::PrintEngine &printEngine();
    void setPrintEngine(std::unique_ptr<print::PrintEngine> engine);

Q_SIGNALS:
    // The window is closing: a report still filling it stops.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    // Whether the report is a window of its own or the child window in front of the main window's
    // area.
    bool inFront() const;
    // The window's own button whose access key `key` is (Alt+F for "&Find"), when it can be
    // pressed now.
    QAbstractButton *accessKeyButton(const QKeyEvent &key) const;
    // Closes the previews open on the window's print engine.
    void closePreviews();
    // The grid's printout through the print dialog, planned on the sheet chosen there.
    void printPlanned();
    void showProgress();
    void zoom();
    void restorePosition();
    ReportCallbacks *callbacks() const;

    QLabel *m_company;
    QLabel *m_address;
    QLabel *m_title;
    QLabel *m_header;
    QLabel *m_subHeader;
    ReportGrid *m_grid;
    QLabel *m_progressText;
    QProgressBar *m_progress;
    pressel::TestButton *m_print;
    pressel::TestButton *m_preview;
    pressel::TestButton *m_export;
    pressel::TestButton *m_refresh;
    pressel::TestButton *m_save;
    QPointer<QWidget> m_form;
    std::unique_ptr<print::PrintEngine> m_printEngine;
    QString m_openfrom;
    std::unique_ptr<GridEditor> m_editor;
    // Where Refresh found the grid, restored once the report has filled it again.
    std::optional<std::pair<qsizetype, qsizetype>> m_restore;
    QElapsedTimer m_fillTime;
    bool m_filling = false;
};

} // namespace vantrel
