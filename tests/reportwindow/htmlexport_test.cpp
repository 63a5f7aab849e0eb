// The report grid as an HTML document, byte for byte, by both writers.
#include "reportwindow/htmlexport.h"
#include "tests/reportwindow/golden.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/childprocess.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;

namespace {

// Three rows under an empty first heading, with a hidden column: a bold total row, a
// blue-marked cell and an italic and bold cell.
ReportTable sampleGrid()
{
    ReportTable table = test::tableOf({ QString(), u"Name"_s, u"Code"_s, u"Amount"_s },
                                      { u"1|Ram & Sons <Pvt>|R1|150.00"_s, u"2|O'Neil \"Q\"|O1|"_s,
                                        u"|Total  |T|150.00"_s });
    table.setColumnWidth(2, 0);
    table.setColumnAlignment(3, CellAlignment::RightCentre);
    CellStyle blue;
    blue.fore = BlueMark;
    table.setStyle(0, 3, blue);
    CellStyle italicBold;
    italicBold.bold = true;
    italicBold.italic = true;
    italicBold.fontName = u"Courier New"_s;
    italicBold.fontSize = 8.25;
    table.setStyle(1, 1, italicBold);
    table.changeStyles(2, 0, 3, [](CellStyle &cell) {
        cell.bold = true;
        cell.back = BoldBack;
        cell.alignment = CellAlignment::RightCentre;
    });
    return table;
}

ExportSource sourceOf(const ReportTable &table)
{
    ExportSource source;
    source.companyName = u"Himal Traders"_s;
    source.title = u"Customer List"_s;
    source.header = u"Date From 01/04/2024 To 31/03/2025"_s;
    source.table = &table;
    return source;
}

// In the child: an export of a megabyte with files held to a small size, as on a full
// disk; prints the failure's text.
int exportOnAFullDisk()
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit { 64 * 1024, 64 * 1024 };
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 10;
    const QString failure = writeExportFile(qEnvironmentVariable("EXPORT_FILE"), QByteArray(1024 * 1024, 'x'));
    std::printf("%s\n", failure.toUtf8().constData());
    return failure.isEmpty() ? 0 : 3;
}
const test::ChildRegistration fullDisk("export-on-a-full-disk", exportOnAFullDisk);

// A disk that is full is told so, and the file the export would replace stays as it was,
// with nothing beside it.
TEST(HtmlExport, AFullDiskIsToldSoAndTheOldFileStays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"ledger.Html"_s);
    ASSERT_EQ(writeExportFile(file, "the old export"), QString());
    const test::ChildEnd end = test::runChild(u"export-on-a-full-disk"_s, { { u"EXPORT_FILE"_s, file } });
    EXPECT_EQ(end.exitCode, 3) << end.output.toStdString();
    EXPECT_TRUE(end.output.contains(u"The disk is full: "_s + file + u" could not be written."_s))
        << end.output.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the old export"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { u"ledger.Html"_s });
}

// An export clears what an export to the same file broken off left beside it (its partial
// file, and an earlier release's, which begins as every export does) and nothing else.
TEST(HtmlExport, LeftoversOfABrokenExportGoAtTheNextAndNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto put = [&folder](const QString &name, const QByteArray &content) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    const QByteArray page = "<html><head><title>Company_Name</title></head><body>";
    put(u"ledger.Html.partial-a1B2c3"_s, page);
    put(u"ledger.Html.Xy12Ab"_s, page);
    put(u"ledger.Html.backup"_s, "my own notes");
    put(u"ledger.Html.partial-a1B2c"_s, page);
    put(u"other.Html.partial-a1B2c3"_s, page);
    put(u"other.Html.Xy12Ab"_s, page);
    // A named pipe at a name of an earlier release's leftover is never opened to be looked at, so
    // never waited on: the export ends at once and leaves it.
    const QByteArray pipe = QFile::encodeName(folder.filePath(u"ledger.Html.Pq34Rs"_s));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    std::future<QString> exported = std::async(std::launch::async, [&] {
        return writeExportFile(folder.filePath(u"ledger.Html"_s), page);
    });
    if (exported.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Its writer let in, so that the export ends.
        ::close(::open(pipe.constData(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the export waited on the pipe";
    }
    ASSERT_EQ(exported.get(), QString());
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList { u"ledger.Html"_s, u"ledger.Html.Pq34Rs"_s, u"ledger.Html.backup"_s,
                                   u"ledger.Html.partial-a1B2c"_s, u"other.Html.Xy12Ab"_s,
                                   u"other.Html.partial-a1B2c3"_s }));
}

} // namespace

TEST(HtmlExport, StyleSheetWriterByteForByte)
{
    const ReportTable table = sampleGrid();
    test::expectGolden(u"grid-style.html"_s, ExportGridHtml(sourceOf(table)));
}

TEST(HtmlExport, FontTagWriterByteForByte)
{
    const ReportTable table = sampleGrid();
    test::expectGolden(u"grid-fonttags.html"_s, ExportGridHtmlLegacy(sourceOf(table), ExportType::Excel));
    // Only the Html Page type writes an empty cell as a blank.
    const QByteArray page = ExportGridHtmlLegacy(sourceOf(table), ExportType::HtmlPage);
    const QByteArray excel = ExportGridHtmlLegacy(sourceOf(table), ExportType::Excel);
    EXPECT_EQ(page.count("&nbsp;"), 1);
    EXPECT_EQ(excel.count("&nbsp;"), 0);
}

TEST(HtmlExport, TextsAreEscapedAndNamesKeepTheirType)
{
    ReportTable table = test::tableOf({ u"Name"_s }, { u"a<b & c>d 'e' \"f\" नेपाल"_s });
    ExportSource source = sourceOf(table);
    source.companyName = u"A&B <Traders>"_s;
    const QByteArray html = ExportGridHtml(source);
    EXPECT_TRUE(html.contains("a&lt;b &amp; c&gt;d &#39;e&#39; &quot;f&quot; &#2344;&#2375;&#2346;&#2366;&#2354;"));
    EXPECT_TRUE(html.contains(">A&amp;B &lt;Traders&gt;</p>"));
    // The page is titled with the company's name, in both writers.
    EXPECT_TRUE(html.startsWith("<html><head><title>A&amp;B &lt;Traders&gt;</title></head>"));
    EXPECT_TRUE(ExportGridHtmlLegacy(source, ExportType::HtmlPage)
                    .startsWith("<html><head><title>A&amp;B &lt;Traders&gt;</title></head>"));
    for (const char c : html)
        EXPECT_LT(quint8(c), 0x80) << "every byte is ASCII";

    // The type's extension is added only where the typed name lacks it, in any case.
    const struct
    {
        QString typed;
        ExportType type;
        QString file;
    } names[] = {
        { u"/tmp/Sales"_s, ExportType::Excel, u"/tmp/Sales.Xls"_s },
        { u"/tmp/Sales"_s, ExportType::Word, u"/tmp/Sales.Doc"_s },
        { u"/tmp/Sales.Xls"_s, ExportType::HtmlPage, u"/tmp/Sales.Xls.Html"_s },
        { u"/tmp/daybook.html"_s, ExportType::HtmlPage, u"/tmp/daybook.html"_s },
        { u"/tmp/Sales.XLS"_s, ExportType::Excel, u"/tmp/Sales.XLS"_s },
        { u"/tmp/Letter.Doc"_s, ExportType::Word, u"/tmp/Letter.Doc"_s },
        { u"/tmp/Sales.Html.Xls"_s, ExportType::HtmlPage, u"/tmp/Sales.Html.Xls.Html"_s },
    };
    for (const auto &name : names)
        EXPECT_EQ(exportFileName(name.typed, name.type), name.file) << name.typed.toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"Sales.Doc"_s);
    EXPECT_EQ(writeExportFile(file, html), QString());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), html);
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_FALSE(writeExportFile(folder.filePath(u"no/such/folder/x.Xls"_s), html).isEmpty());
}
