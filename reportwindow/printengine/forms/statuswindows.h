#pragma once

#include "reportwindow/printengine/printjob.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;

namespace vantrel::print {

// Pagination's progress: "Making" over "Page: <n>", a small window at the bottom right of
// the screen while a preview is paginated.
class frmPaginateStatus : public QWidget
{
    Q_OBJECT
public:
    frmPaginateStatus();
    void setStatus(const QString &text);

private:
    QLabel *m_status;
};

// The pagination status of the engine's jobs: the window opens with the first page counted
// and closes when the pagination ends.
class PaginateStatusDisplay final : public PaginationStatus
{
public:
    ~PaginateStatusDisplay() override;
    void showPage(int page) override;
    void finished() override;
    frmPaginateStatus *window() const { return m_window; }

private:
    QPointer<frmPaginateStatus> m_window;
};

// "Printing": the printer's name and "<page> / <pages>" while a job prints. Stop, or closing
// the window, asks the job to stop after the page it is on; the document is then dropped.
class frmPrinterStatus : public QWidget
{
    Q_OBJECT
public:
    explicit frmPrinterStatus(clsPrint &job);
    void setPrinter(const QString &deviceName);
    void setStatus(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    clsPrint &m_job;
    QLabel *m_printer;
    QLabel *m_status;
};

} // namespace vantrel::print
