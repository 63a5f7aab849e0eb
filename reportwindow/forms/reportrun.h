#pragma once

#include "core/entry/messages.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/report.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace vantrel::db {
class Connection;
}

namespace vantrel::report {
class ReportJob;
}

namespace vantrel {

// One report run into a new report window, by the protocol every report follows: the
// builder reads off the window's thread; with the first rows the window opens (the
// parameter form is hidden, which ends its modal showing, and the window keeps it), the
// rest of the rows follow while the window already answers; at the end the grid is padded,
// the period becomes the one the next report form proposes, and the window can be printed
// and exported. A report without rows opens no window: its message is shown and the form
// stays open. A failed statement shows the server's text and the form stays open (a
// failure after the window opened closes the window, since half a report would mislead).
// The form waits for its run, modal, until the window opens, and is answered in a box; a
// run without a form (a listing), a refill and a window already filling are told in late
// messages (showLateMessage), since the user may be typing other work by then.
class ReportRun : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Shown, NoRows, Failed, Cancelled };

    // What a new window needs before the rows come (the layout mode of a statement layout).
    using WindowSetUp = std::function<void(FrmReportDisplay &window)>;

    // Starts `builder` on a connection of its own to `company`'s database. `form` is the
    // parameter form (null for the master listings).
    static ReportRun *start(QWidget *form, report::ReportBuilder builder, db::Connection &company,
                            WindowSetUp setUp = {});
    // Runs `builder` again into `window`, which keeps `form` (Refresh, CallReport): the
    // rows replace the window's once the first of them are read. A report without rows
    // shows its message and leaves the window's rows as they were.
    static ReportRun *refill(FrmReportDisplay *window, QWidget *form, report::ReportBuilder builder,
                             db::Connection &company);
    ~ReportRun() override;

    FrmReportDisplay *window() const { return m_window; }
    bool isRunning() const { return m_running; }
    // Stops a run whose window has not opened yet (Cancel on the parameter form).
    void cancel();

Q_SIGNALS:
    // The run has ended one way or another.
    void finished(ReportRun::Outcome outcome);

private:
    ReportRun(QWidget *form, report::ReportBuilder builder, db::Connection &company, WindowSetUp setUp);
    void part(report::Report &&part);
    void end(bool hadRows, const QString &noRowsMessage);
    void failed(const QString &text);
    // Tells how the run ended: in a box the parameter form waits on, or as a late message.
    void tell(MessageKind kind, const QString &text);
    void openWindow(report::Report &&first);
    void finish(Outcome outcome);

    QPointer<QWidget> m_form;
    QPointer<FrmReportDisplay> m_window;
    // The new window, made while the statement runs so that the first rows need only fill
    // and show it; never shown when no rows come.
    std::unique_ptr<FrmReportDisplay> m_made;
    report::ReportJob *m_job;
    // The open company the report was started on, when it was started on that company's
    // connection.
    const db::Connection *m_company;
    WindowSetUp m_setUp;
    QDate m_from;
    QDate m_to;
    bool m_padded = true;
    bool m_running = true;
    // A part has reached the window (a new one, or the one refilled).
    bool m_filled = false;
    bool m_refill = false;
};

// Shows a report window inside the main window (several may be open side by side), or
// on its own where there is no main window.
void showReportWindow(FrmReportDisplay *window);

} // namespace vantrel
