#pragma once

#include "reportwindow/gridpages.h"
#include "reportwindow/htmlexport.h"
#include "reportwindow/report.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;

namespace pressel {
class TestButton;
}

namespace vantrel {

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

// The one window every report is shown in: the company and report titles over a
// read-only grid, and the buttons to print, preview, export, find, move through the rows,
// refresh and close. It knows the report only through its grid and through the parameter
// form it keeps (`FrmPramRpt`), which it owns from then on; a master listing has none.
class FrmReportDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit FrmReportDisplay(QWidget *parent = nullptr);
    ~FrmReportDisplay() override;

    ReportGrid *grid() const { return m_grid; }
    const report::ReportTable &table() const;

    void setTitles(const report::ReportTitles &titles);
    report::ReportTitles titles() const;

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
    void endFill();
    bool isFilling() const { return m_filling; }

    // The toolbar's actions.
    void PRINTGRID();
    void previewGrid();
    void exportGrid();
    void findInGrid();
    void refresh();
    void moveFirst();
    void moveLast();

    // What printing and export read: the labels and the grid.
    report::GridPrintTitles printTitles() const;
    report::ExportSource exportSource() const;

Q_SIGNALS:
    // The window is closing: a report still filling it stops.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildControls();
    void showProgress();
    void zoom();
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
    QPointer<QWidget> m_form;
    QElapsedTimer m_fillTime;
    bool m_filling = false;
};

} // namespace vantrel
