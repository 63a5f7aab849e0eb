#pragma once

#include "reportwindow/report.h"

#include <QtCore/QObject>
#include <atomic>
#include <functional>
#include <memory>

namespace vantrel::db {
class Connection;
}

namespace vantrel::report {

class ReportReader;
class ReportReaders;

// Runs one report off the window's thread, on a connection of its own to the company's
// database, and hands its rows to the window's thread part by part while it reads, so the
// windows keep answering and the rows show as they come. Everything it reports arrives on
// the thread that made it, through its event loop.
//
// The thread and its connection are a reader of the company: a reader that finished its
// report is kept with the company's connection for the next report, since a new SQLite
// connection reads and parses the whole layout of the database before its first statement
// and a new PostgreSQL session costs the log-in and its set-up, either more than a month's
// register. It ends when the company's connection closes, so one session of the company at
// most stays open for the reports while it is open.
class ReportJob : public QObject
{
    Q_OBJECT
public:
    ReportJob(db::Connection &company, ReportBuilder builder, QObject *parent = nullptr);
    // Stops the report and waits for its thread.
    ~ReportJob() override;

    // Starts the report. Without an event loop to hand the parts over (no application
    // object) it runs to its end on the calling thread.
    void start();
    // Asks the report to stop at its next row; nothing more is reported.
    void cancel();
    bool isRunning() const { return m_running; }

    // Receivers of the parts (the first one carries the titles and the columns), of the
    // end (with whether there was any row, and the message of a report without rows) and
    // of a failure (the server's text). Set before start().
    std::function<void(Report &&part)> onPart;
    std::function<void(bool hadRows, const QString &noRowsMessage)> onFinished;
    std::function<void(const QString &text)> onFailed;

private:
    struct Shared
    {
        std::atomic<bool> cancel { false };
    };
    // Runs the report to its end; false when it failed or was cancelled.
    bool run(db::Connection &connection);
    void deliverPart(Report &&part);
    void deliverEnd(bool hadRows, const QString &message);
    void deliverFailure(const QString &text);
    // Waits for the reader to leave the report and keeps it with the company for the next
    // one (`keep`, on SQLite, when the company is still open) or ends it.
    void releaseReader(bool keep);

    db::Connection &m_company;
    ReportBuilder m_builder;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<ReportReader> m_reader;
    std::weak_ptr<ReportReaders> m_readers;
    bool m_running = false;
    bool m_onThread = false;
    // Set by the reader before it leaves the report: the report ran to its end.
    bool m_ranToEnd = false;
};

} // namespace vantrel::report
