// The report grid without a window, and the writer the reports fill it through.
#include "reportwindow/report.h"
#include "tests/reportwindow/reporttest.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::report;
using namespace Qt::StringLiterals;
using test::rowsOf;
using test::tableOf;

TEST(ReportTable, RowsKeepTheirTextsWhetherOpenWrittenOrWrittenAgain)
{
    // Starts without rows, so each row below comes from appendRow. Appending a row ends the one
    // before it, and the test depends on that to reach both open and already written rows.
    ReportTable table = tableOf({ u"A"_s, u"B"_s, u"C"_s }, {});
    const qsizetype first = table.appendRow();
    table.setText(first, 0, u"Ram Bahadur"_s);
    table.setText(first, 2, u"काठमाडौं"_s); // beyond Latin-1
    EXPECT_EQ(table.text(first, 2), u"काठमाडौं"_s); // read while the row is still open
    const qsizetype empty = table.appendRow();
    const qsizetype third = table.appendRow();
    table.setText(third, 0, u"first written"_s); // set again: only the last text stays
    table.setText(third, 0, QString());
    table.setText(third, 1, QString(300, u'x')); // longer than one byte of length
    table.setText(third, 2, u"Ram काठमाडौं"_s); // ASCII, then beyond Latin-1
    table.setLatin1Text(third, 2, QLatin1StringView("Caf\xe9")); // Latin-1 beyond ASCII
    const qsizetype fourth = table.appendRow();
    table.setLatin1Text(fourth, 0, QLatin1StringView("1500.00"));
    // The longer text, beyond Latin-1, replaces a Latin-1 one in the same open row, and the cells
    // after it must still read as empty.
    table.setText(fourth, 0, u"Ram काठमाडौं"_s);
    EXPECT_EQ(table.rowTexts(fourth), (QStringList { u"Ram काठमाडौं"_s, QString(), QString() }));
    // A row written before is changed in place of its old bytes.
    table.setText(first, 1, u"O'Neil & Sons"_s);
    table.setLatin1Text(fourth, 1, QLatin1StringView("Caf\xe9"));
    // Ends the fourth row, so the checks below read it back as a written row.
    table.appendRow();

    EXPECT_EQ(table.rowTexts(first), (QStringList { u"Ram Bahadur"_s, u"O'Neil & Sons"_s, u"काठमाडौं"_s }));
    EXPECT_TRUE(table.isRowEmpty(empty));
    EXPECT_EQ(table.text(third, 1).size(), 300);
    EXPECT_EQ(table.text(third, 0), QString());
    EXPECT_EQ(table.text(third, 2), u"Café"_s);
    EXPECT_EQ(table.rowTexts(fourth), (QStringList { u"Ram काठमाडौं"_s, u"Café"_s, QString() }));
    // Counts the UTF-8 bytes of the texts that remain. Replaced ones such as "first written" and
    // "1500.00" must drop out, and "Café" counts twice because it stands in both the third and the
    // fourth row, at 5 bytes each.
    EXPECT_EQ(table.textBytes(),
              QByteArray("Ram Bahadur").size() + QByteArray("O'Neil & Sons").size()
                  + u"काठमाडौं"_s.toUtf8().size() + 300 + 2 * u"Café"_s.toUtf8().size()
                  + u"Ram काठमाडौं"_s.toUtf8().size());
    // Five rows exist, numbered 0 to 4, so 9 lies past the end.
    EXPECT_THROW(table.text(9, 0), std::out_of_range);
    EXPECT_THROW(table.setColumns({}), std::logic_error); // not once rows exist
}

TEST(ReportTable, ManyRowsTakeLittleMoreThanTheirText)
{
    ReportTable table = tableOf({ u"Description"_s, u"Short Name"_s, u"Balance"_s }, {});
    for (int i = 0; i < 20000; ++i) {
        const qsizetype row = table.appendRow();
        table.setText(row, 0, u"Customer number %1 of Kathmandu"_s.arg(i));
        table.setText(row, 1, u"C%1"_s.arg(i));
        table.setText(row, 2, u"%1.00 Dr"_s.arg(i * 7));
        // Marks rows 9, 19, 29 and so on, one in ten, so the memory measured below includes some
        // styles as well as texts.
        if (i % 10 == 9) {
            CellStyle total;
            total.bold = true;
            total.back = BoldBack;
            table.setStyle(row, 0, total);
        }
    }
    // The texts are ASCII, one byte a character in UTF-8. Keeping them as UTF-16 QStrings would by
    // itself take twice that and break the limit.
    EXPECT_LT(double(table.memoryBytes()), 2.0 * double(table.textBytes()));
    EXPECT_TRUE(table.style(19, 0).bold);
    EXPECT_FALSE(table.style(18, 0).bold);
}

TEST(ReportTable, AppendedRowsKeepTheirTextsAndMarks)
{
    ReportTable whole = tableOf({ u"A"_s, u"B"_s }, { u"one|1"_s });
    // The copy takes over the two columns but not the row "one|1", so its own rows count from 0.
    ReportTable part = whole.emptyCopy();
    part.appendRow();
    part.setText(0, 0, u"two"_s);
    CellStyle blue;
    blue.fore = BlueMark;
    part.setStyle(0, 1, blue);
    part.setMergeRow(0, true);
    part.appendEmptyRows(2);
    // Row 0 of the part becomes row 1 here, and its style and merge mark must move with it. The
    // part is moved from and not used again.
    whole.appendRows(std::move(part));
    EXPECT_EQ(rowsOf(whole), (QStringList { u"one|1"_s, u"two"_s, QString(), QString() }));
    EXPECT_EQ(whole.style(1, 1).fore, BlueMark);
    // Bold was never set on this cell; the blue mark alone makes it print bold.
    EXPECT_TRUE(whole.style(1, 1).printsBold());
    EXPECT_TRUE(whole.mergeRow(1));
    EXPECT_FALSE(whole.mergeRow(0));
    // New rows still go on after the appended ones.
    whole.setText(whole.appendRow(), 0, u"five"_s);
    EXPECT_EQ(whole.text(4, 0), u"five"_s);
}

TEST(ReportWriter, HandsOnFinishedRowsAndFormatsLikeFormatGridRow)
{
    std::vector<Report> parts;
    ReportWriter out([&parts](Report &&part) { parts.push_back(std::move(part)); }, 3);
    out.titles().title = u"Area List"_s;
    out.layout().setColumns({ { 1000 }, { 1000 }, { 1000 } });
    for (int i = 0; i < 7; ++i) {
        // The writer numbers rows through the whole report, while each part's table counts from 0:
        // row 6 here is row 0 of the third part.
        const qsizetype row = out.addRow();
        out.setText(row, 0, QString::number(i));
        // Half a cent below a whole number shows how figures round: 0 - 0.005 gives "-0.01" and 6
        // - 0.005 gives "6.00", halves going away from zero.
        out.setFigure(row, 1, Amount::fromInt(i) - Amount::fromDouble(0.005), 2);
        if (i == 1) {
            // A last column of 0 is the grid's last column; false flags keep earlier marks.
            out.formatRow(row, true, false, true, u"right"_s, 0, 0);
            // The flags are bold, italic and blue, in that order. This call overlaps the first on
            // columns 1 and 2 only, so column 0 keeps the first call's marks while column 2 shows
            // both calls combined.
            out.formatRow(row, false, true, false, u"Center"_s, 1, 2, 8.25);
        }
    }
    // The rows of a part handed on are final.
    EXPECT_THROW(out.setText(0, 0, u"late"_s), std::logic_error);
    // Hands on the seventh row, which does not fill a part of 3 by itself.
    out.finish();

    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts.at(0).titles.title, u"Area List"_s);
    EXPECT_EQ(parts.at(1).titles.title, QString()); // only the first part carries the titles
    EXPECT_EQ(rowsOf(parts.at(2).table), (QStringList { u"6|6.00"_s }));
    EXPECT_EQ(parts.at(0).table.text(0, 1), u"-0.01"_s); // as Amount::toString shows it
    const ReportTable &first = parts.at(0).table;
    EXPECT_EQ(first.rowCount(), 3);
    const CellStyle &label = first.style(1, 0);
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.back, BoldBack);
    EXPECT_EQ(label.fore, BlueMark);
    EXPECT_EQ(label.alignment, CellAlignment::RightCentre);
    const CellStyle &amount = first.style(1, 2);
    EXPECT_FALSE(amount.bold);
    EXPECT_TRUE(amount.italic);
    EXPECT_EQ(amount.back, BoldBack); // not reset by a false bold flag
    EXPECT_EQ(amount.fore, BlueMark);
    EXPECT_EQ(amount.alignment, CellAlignment::CentreCentre);
    EXPECT_EQ(amount.fontSize, 8.25);
}

TEST(ReportWriter, PartsGrowToTheLargestSizeAndKeepEveryRowInOrder)
{
    std::vector<Report> parts;
    // Parts start at 2 rows and double up to the limit of 5: 2, 4, then 5 instead of 8. The 4 rows
    // left of the 15 go out with finish.
    ReportWriter out([&parts](Report &&part) { parts.push_back(std::move(part)); }, 2, 5);
    out.layout().setColumns({ { 1000 } });
    for (int i = 0; i < 15; ++i)
        out.setText(out.addRow(), 0, QString::number(i));
    out.finish();

    std::vector<qsizetype> sizes;
    QStringList texts;
    for (const Report &part : parts) {
        sizes.push_back(part.table.rowCount());
        texts += rowsOf(part.table);
    }
    EXPECT_EQ(sizes, (std::vector<qsizetype> { 2, 4, 5, 4 }));
    QStringList expected;
    for (int i = 0; i < 15; ++i)
        expected.append(QString::number(i));
    EXPECT_EQ(texts, expected);
}

TEST(ReportWriter, ShortReportsArePaddedToTwentyOneGridRows)
{
    ReportTable three = tableOf({ u"A"_s }, { u"1"_s, u"2"_s, u"3"_s });
    padReport(three);
    EXPECT_EQ(three.rowCount(), 20); // 21 with the heading row: 17 empty
    ReportTable two = tableOf({ u"A"_s }, { u"1"_s });
    // Heading rows count towards the 21, so a second one leaves room for 19 data rows instead of
    // 20.
    two.setHeadingRows(2);
    padReport(two);
    EXPECT_EQ(two.rowCount(), 19);
    // Already longer than the padded length, so padding must neither add rows nor cut any off.
    ReportTable long_ = tableOf({ u"A"_s }, QStringList(30, u"x"_s));
    padReport(long_);
    EXPECT_EQ(long_.rowCount(), 30);
}
