#include "reportwindow/forms/reportrun.h"

#include "core/session/connections.h"
#include "core/forms/mainwindow.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/reportjob.h"

#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace vantrel {

ReportRun *ReportRun::start(QWidget *form, report::ReportBuilder builder, db::Connection &company,
                            WindowSetUp setUp)
{
    auto *run = new ReportRun(form, std::move(builder), company, std::move(setUp));
    run->m_job->start();
    // The window is made while the report's thread reads: the wait for the first rows is
    // spent anyway.
    if (run->m_running && !run->m_window)
        run->m_made = std::make_unique<FrmReportDisplay>();
    return run;
}

ReportRun *ReportRun::refill(FrmReportDisplay *window, QWidget *form, report::ReportBuilder builder,
                             db::Connection &company)
{
    auto *run = new ReportRun(form, std::move(builder), company, {});
    run->m_window = window;
    run->m_refill = true;
    run->setParent(window);
    connect(window, &FrmReportDisplay::closing, run->m_job, &report::ReportJob::cancel);
    run->m_job->start();
    return run;
}

namespace {

// The open company's connection, when a company is open.
const db::Connection *openCompany()
{
    Connections &connections = Connections::instance();
    return connections.hasCompany() ? &connections.company() : nullptr;
}

} // namespace

ReportRun::ReportRun(QWidget *form, report::ReportBuilder builder, db::Connection &company, WindowSetUp setUp)
    : QObject(form)
    , m_form(form)
    , m_job(new report::ReportJob(company, std::move(builder), this))
    , m_company(openCompany() == &company ? &company : nullptr)
    , m_setUp(std::move(setUp))
{
    m_job->onPart = [this](report::Report &&p) { part(std::move(p)); };
    m_job->onFinished = [this](bool hadRows, const QString &message) { end(hadRows, message); };
    m_job->onFailed = [this](const QString &text) { failed(text); };
}

ReportRun::~ReportRun() = default;

void ReportRun::cancel()
{
    if (!m_running)
        return;
    m_job->cancel();
    finish(Outcome::Cancelled);
}

void ReportRun::part(report::Report &&p)
{
    // A company closed (or another opened) before the first rows came: no window of the
    // old company opens over the new one.
    if (!m_filled && m_company && openCompany() != m_company) {
        cancel();
        return;
    }
    if (!m_filled) {
        m_filled = true;
        m_from = p.dateFrom;
        m_to = p.dateTo;
        m_padded = p.padded;
        if (m_window)
            m_window->startFill(std::move(p));
        else
            openWindow(std::move(p));
        return;
    }
    if (m_window)
        m_window->addRows(std::move(p.table));
}

void ReportRun::openWindow(report::Report &&first)
{
    FrmReportDisplay *window = m_made ? m_made.release() : new FrmReportDisplay;
    m_window = window;
    if (m_setUp)
        m_setUp(*window);
    window->startFill(std::move(first));
    // PrepareReportWindow: the parameter form hides (its modal showing ends) and the
    // window keeps it from now on; this run goes with the window too.
    if (m_form) {
        m_form->hide();
        m_form->setParent(window, m_form->windowFlags());
    }
    window->setFrmPramRpt(m_form);
    setParent(window);
    connect(window, &FrmReportDisplay::closing, m_job, &report::ReportJob::cancel);
    showReportWindow(window);
}

void ReportRun::end(bool hadRows, const QString &noRowsMessage)
{
    if (m_filled && m_window) {
        // ShowReportWindow: the period is the one the next report form proposes, so it is
        // stored only as a period the forms accept. A start after the end is the start box
        // of an as-on variant, greyed out and not the report's: the end stands for it.
        Session &s = session();
        if (m_from.isValid())
            s.ReportDateFrom = m_from;
        if (m_to.isValid())
            s.ReportDateTo = m_to;
        if (s.ReportDateFrom.isValid() && s.ReportDateTo.isValid() && s.ReportDateFrom > s.ReportDateTo)
            s.ReportDateFrom = s.ReportDateTo;
        m_window->endFill(m_padded);
        finish(Outcome::Shown);
        return;
    }
    if (!hadRows)
        tell(MessageKind::Information, noRowsMessage);
    finish(Outcome::NoRows);
}

void ReportRun::failed(const QString &text)
{
    tell(MessageKind::Error, text);
    // Half a report would mislead: a window the rows had begun to fill closes.
    if (m_filled && m_window)
        closeForm(m_window);
    finish(Outcome::Failed);
}

void ReportRun::tell(MessageKind kind, const QString &text)
{
    // The parameter form waits for its run, modal, until the window opens: what ends the
    // run there answers its OK. A listing, a refill and a window already filling leave the
    // user free to type other work meanwhile: what ends them comes late.
    if (!m_form || m_refill || m_filled)
        showLateMessage(kind, text);
    else if (kind == MessageKind::Error)
        showError(text);
    else
        showInformation(text);
}

void ReportRun::finish(Outcome outcome)
{
    m_running = false;
    m_made.reset();
    Q_EMIT finished(outcome);
    // A run that opened a window goes with it; one that refilled a window is done.
    if (!m_window || m_refill)
        deleteLater();
}

void showReportWindow(FrmReportDisplay *window)
{
    auto *main = qobject_cast<MainWindow *>(programMainWindow());
    if (main && main->mdiArea()) {
        QMdiArea *area = main->mdiArea();
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The report takes the whole area, without maximising the other forms with it.
        sub->setGeometry(area->viewport()->rect());
        sub->show();
        area->setActiveSubWindow(sub);
        return;
    }
    window->resize(1000, 680);
    window->show();
    window->activateWindow();
}

} // namespace vantrel
