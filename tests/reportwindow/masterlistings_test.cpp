// The master listings, and a report run off the window's thread, on both engines.
#include "reportwindow/masterlistings.h"
#include "reportwindow/reportjob.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <future>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;

namespace {

class MasterListings : public test::ReportTest
{
protected:
    void area(const QString &code, const QString &desc) { named(u"Area"_s, code, desc); }
};

QStringList headingsOf(const ReportTable &table)
{
    QStringList headings;
    for (int col = 0; col < table.columnCount(); ++col)
        headings.append(u"%1:%2"_s.arg(table.heading(0, col)).arg(table.column(col).width));
    return headings;
}

} // namespace

TEST_P(MasterListings, AreasListedWholeInTheirOrder)
{
    for (const char *name : { "Pokhara", "Butwal", "Dharan", "Kathmandu", "Biratnagar" })
        area(QLatin1String(name).left(3).toString().toUpper(), QLatin1String(name));
    const ReportResult result = collectReport(masterListing(u"ListAreas"_s), *company);
    ASSERT_TRUE(result.report);
    const Report &areas = *result.report;
    EXPECT_EQ(areas.titles.title, u"Area List"_s);
    EXPECT_EQ(areas.titles.caption, u"Area List"_s);
    EXPECT_EQ(areas.titles.header, QString());
    EXPECT_FALSE(areas.dateFrom.isValid()); // the report period stays as it was
    // Widths as designed, not scaled to the screen; "Desctiption" spelled so.
    EXPECT_EQ(headingsOf(areas.table), (QStringList { u"Desctiption:8825"_s, u"Short Name:2650"_s }));
    EXPECT_EQ(test::rowsOf(areas.table), (QStringList { u"Biratnagar|BIR"_s, u"Butwal|BUT"_s, u"Dharan|DHA"_s,
                                                        u"Kathmandu|KAT"_s, u"Pokhara|POK"_s }));
    EXPECT_EQ(areas.table.alignment(0, 1), CellAlignment::LeftCentre);
    EXPECT_EQ(areas.table.column(0).headingAlignment, CellAlignment::CentreCentre);
}

TEST_P(MasterListings, EveryListingReadsItsTable)
{
    // An empty table: "Data not found." and no report.
    for (const QString &name : masterListingNames()) {
        const ReportResult empty = collectReport(masterListing(name), *company);
        EXPECT_FALSE(empty.report) << name.toStdString();
        EXPECT_EQ(empty.noRowsMessage, u"Data not found."_s);
    }
    // The sub groups of a group that is gone are left out; an empty field stays empty.
    insert(u"AccountGroup"_s, { { u"GrpCode"_s, u"G1"_s }, { u"GrpDesc"_s, u"Current Assets"_s },
                                { u"GrpShortName"_s, u"CA"_s }, { u"PrimaryGrp"_s, u"Assets"_s } });
    insert(u"AccountSubGroup"_s, { { u"SGrpCode"_s, u"S1"_s }, { u"SGrpDesc"_s, u"Cash"_s },
                                   { u"SGrpShortName"_s, u"CS"_s }, { u"GrpCode"_s, u"G1"_s } });
    insert(u"Agent"_s, { { u"AgentCode"_s, u"A1"_s }, { u"AgentDesc"_s, u"Ram"_s }, { u"AgentShortName"_s, u"R"_s },
                         { u"Mobile"_s, u"9841000000"_s } });
    const ReportResult groups = collectReport(masterListing(u"ListAccountGroups"_s), *company);
    ASSERT_TRUE(groups.report);
    EXPECT_EQ(test::rowsOf(groups.report->table), (QStringList { u"Current Assets|CA||Assets"_s }));
    const ReportResult subGroups = collectReport(masterListing(u"ListAccountSubGroups"_s), *company);
    ASSERT_TRUE(subGroups.report);
    EXPECT_EQ(test::rowsOf(subGroups.report->table), (QStringList { u"Cash|CS|Current Assets"_s }));
    const ReportResult agents = collectReport(masterListing(u"ListAgents"_s), *company);
    ASSERT_TRUE(agents.report);
    EXPECT_EQ(agents.report->table.columnCount(), 9);
    EXPECT_EQ(test::rowsOf(agents.report->table), (QStringList { u"Ram|R|||||9841000000"_s }));
}

TEST_P(MasterListings, AJobHandsOverItsRowsInPartsAndStopsWhenAsked)
{
    for (int i = 0; i < 5000; ++i)
        area(u"A%1"_s.arg(i, 5, 10, QChar(u'0')), u"Area %1"_s.arg(i, 5, 10, QChar(u'0')));
    ReportJob job(*company, masterListing(u"ListAreas"_s));
    qsizetype rows = 0;
    int parts = 0;
    QString title;
    bool ended = false;
    bool hadRows = false;
    job.onPart = [&](Report &&part) {
        if (parts++ == 0)
            title = part.titles.title;
        rows += part.table.rowCount();
    };
    job.onFinished = [&](bool any, const QString &) {
        ended = true;
        hadRows = any;
    };
    job.start();
    EXPECT_TRUE(job.isRunning());
    EXPECT_TRUE(test::waitFor(u"the listing to end"_s, [&] { return ended; }));
    EXPECT_TRUE(hadRows);
    EXPECT_EQ(rows, 5000);
    EXPECT_GT(parts, 1);
    EXPECT_EQ(title, u"Area List"_s);
    EXPECT_FALSE(job.isRunning());

    // A statement the server refuses reports the server's text.
    ReportJob failing(*company, [](db::Connection &c, ReportWriter &out) {
        out.layout().setColumns({ { 1000 } });
        c.stream(u"SELECT NoSuchColumn FROM Area"_s, {}, 10, [](const db::Rows &) { });
    });
    QString failure;
    failing.onFailed = [&](const QString &text) { failure = text; };
    failing.start();
    EXPECT_TRUE(test::waitFor(u"the failure to be told"_s, [&] { return !failure.isEmpty(); }));
    EXPECT_TRUE(failure.contains(u"nosuchcolumn"_s, Qt::CaseInsensitive)) << failure.toStdString();

    // Cancelled: nothing more arrives. The job's end reaches this thread after every part its
    // thread handed over (it stops running there), so nothing heard by then is nothing at all.
    auto cancelled = std::make_unique<ReportJob>(*company, masterListing(u"ListAreas"_s));
    bool heard = false;
    cancelled->onPart = [&](Report &&) { heard = true; };
    cancelled->onFinished = [&](bool, const QString &) { heard = true; };
    cancelled->onFailed = [&](const QString &) { heard = true; };
    cancelled->start();
    cancelled->cancel();
    EXPECT_TRUE(test::waitFor(u"the cancelled listing to end"_s, [&] { return !cancelled->isRunning(); }));
    EXPECT_FALSE(heard);
    cancelled.reset();
    EXPECT_FALSE(heard);
}

// A cancel that lands while the report's thread is making its parts: the part it made before
// the cancel, still on its way to the window's thread, is not handed over, nor is anything
// after it. The builder hands its first rows on, then waits until the cancel has been asked
// (this thread, waiting for it, takes no event meanwhile, so the part is still on its way)
// and goes on writing rows.
TEST_P(MasterListings, NothingIsHandedOverOnceTheJobIsCancelled)
{
    std::promise<void> handedOn;
    std::promise<void> cancelAsked;
    const std::shared_future<void> cancelled = cancelAsked.get_future().share();
    bool released = false;
    const auto release = [&] {
        if (!released)
            cancelAsked.set_value();
        released = true;
    };
    ReportJob job(*company, [&handedOn, cancelled](db::Connection &, ReportWriter &out) {
        out.layout().setColumns({ { 1000 } });
        for (int i = 0; i < 3; ++i)
            out.setText(out.addRow(), 0, u"before the cancel"_s);
        out.finish();
        handedOn.set_value();
        cancelled.wait_for(test::EventWait);
        for (int i = 0; i < 100000; ++i)
            out.setText(out.addRow(), 0, u"after the cancel"_s);
    });
    // The builder waits no longer than the test, however the test ends.
    const auto releaseAtEnd = qScopeGuard(release);
    int parts = 0;
    bool heard = false;
    job.onPart = [&](Report &&) { ++parts; };
    job.onFinished = [&](bool, const QString &) { heard = true; };
    job.onFailed = [&](const QString &) { heard = true; };
    job.start();
    ASSERT_EQ(handedOn.get_future().wait_for(test::EventWait), std::future_status::ready);
    job.cancel();
    release();
    // The job's end reaches this thread after every part its thread handed over.
    EXPECT_TRUE(test::waitFor(u"the job to end"_s, [&] { return !job.isRunning(); }));
    EXPECT_EQ(parts, 0);
    EXPECT_FALSE(heard);
}

VANTREL_ON_BOTH_ENGINES(MasterListings);
