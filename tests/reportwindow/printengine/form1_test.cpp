// The developer form: its sample listing previewed through the engine with its own formats.
#include "platform/ui/grid.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/renderer.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/reportwindow/printengine/form1.h"
#include "tests/reportwindow/printengine/recorder.h"
#include "tests/support/printers.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::print {
namespace {

TEST(DeveloperForm, PreviewsItsListingInLandscapeWithItsOwnFormats)
{
    fakes::FakeEngine fake;
    Form1 form(fake.engine);
    EXPECT_EQ(form.grid().model().text(0, 3), u"Account Group"_s);
    form.Ok();
    EXPECT_EQ(form.grid().model().rows(), 76);
    const QPointer<frmPreview> preview = form.Preview();
    ASSERT_FALSE(preview.isNull());
    QApplication::processEvents();

    const clsPrint &job = *fake.engine.SharedPrintJob;
    EXPECT_EQ(job.Orientation(), Landscape);
    EXPECT_EQ(preview->pageCount(), 3); // 75 rows, 31 a page
    const auto &table = *job.Tables.Item(1);
    EXPECT_NEAR(table.Columns.Item(2).ColumnWidth, 3500 / 57.0, 1e-9);
    EXPECT_EQ(table.RowsPerPage, 31);

    // Page 1 drawn again on a recording surface at the preview's scale.
    fakes::RecordingDevice page(QSize(1200, 900), int(preview->pageDpiX()));
    {
        QPainter painter(&page);
        RenderPage(painter, fake.engine, 1, 1, 0, 0);
    }
    ASSERT_NE(page.find(u"General Ledger Listing"_s), nullptr);
    EXPECT_EQ(page.find(u"General Ledger Listing"_s)->font.family(), u"Arial Narrow"_s);
    ASSERT_NE(page.find(u"Ledger 005"_s), nullptr);
    EXPECT_TRUE(page.find(u"Ledger 005"_s)->font.bold());
    EXPECT_FALSE(page.find(u"Ledger 004"_s)->font.bold());
    // Row 10's group is in Courier New italic; row 5's, the same group, is not.
    QList<bool> italic;
    for (const auto &text : page.texts) {
        if (text.text == u"Current Assets"_s)
            italic.append(text.font.italic());
    }
    ASSERT_GE(italic.size(), 2);
    EXPECT_FALSE(italic.at(0));
    EXPECT_TRUE(italic.at(1));
    delete preview.data();
}

} // namespace
} // namespace vantrel::print
