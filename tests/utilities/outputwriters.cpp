/*
 * Runs each way the program writes a file and reduces the outcome to one text, so a test can
 * compare them alike. The last writer prints on a port whose destination is settled beforehand:
 * printToFileAt answers the print's file dialog and returns that port, which the caller puts in
 * the pointer it gave outputWriters.
 */
#include "tests/utilities/outputwriters.h"

#include "core/company/backup.h"
#include "reportwindow/docprint/rawprint.h"
#include "reportwindow/gridprintjob.h"
#include "reportwindow/htmlexport.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "reportwindow/printengine/printerror.h"
#include "tests/support/dialogscript.h"

#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vantrel::test {

// The writers keep references to `company`, `fake` and `port`, so all three must outlive the
// vector. `port` may still be empty here, as it is read only when the last writer runs.
std::vector<OutputWriterCase> outputWriters(db::Connection &company, print::fakes::FakeEngine &fake,
                                            std::shared_ptr<print::QtPrinterPort> &port)
{
    // Only these two error types become text; another exception reaches the test. The writers hold
    // this by copy, since they outlive the call.
    const auto printed = [](const std::function<void()> &print) {
        try {
            print();
        } catch (const print::PrintError &error) {
            return print::printFailureText(error);
        } catch (const db::Error &error) {
            return error.serverText();
        }
        return QString();
    };
    return {
        // A job is printed once: each write has its own, of one label.
        { "Save As PDF", u"pdf"_s,
          [&fake, printed](const QString &file) {
              const std::shared_ptr<print::clsPrint> job = report::newGridPrintJob(fake.engine);
              job->Labels.Add(u"Trial Balance"_s, 10, 10, 100, 20, true);
              return printed([&] { print::saveJobAsPdf(job, nullptr, file); });
          } },
        { "Print to File", u"prn"_s,
          [](const QString &file) { return docprint::FileRawSink(file).send("VANTREL RAW PRINT\r\n"); } },
        { "Export", u"Xls"_s, [](const QString &file) { return report::writeExportFile(file, "<html></html>"); } },
        { "Backup", u"Bak"_s,
          [&company, printed](const QString &file) { return printed([&] { writeBackupFile(company, file); }); } },
        { "a report printed to a PDF file", u"pdf"_s,
          [&port, printed](const QString &) {
              return printed([&] {
                  QPainter page(&port->device());
                  page.drawText(10, 10, u"Trial Balance"_s);
                  // Ended by hand: the destructor would finish the painting only after
                  // documentEnded.
                  page.end();
                  port->documentEnded();
              });
          } },
    };
}

std::shared_ptr<print::QtPrinterPort> printToFileAt(const QString &file)
{
    auto port = std::make_shared<print::QtPrinterPort>(QString());
    EXPECT_TRUE(port->selectPrinter(print::QtPrinterPort::PdfFileEntry));
    DialogScript dialogs;
    // Typed whole, as a user may: a name that goes up through a link keeps its "..".
    dialogs.expect(u"DlgPrintToFile"_s, [file](QDialog &dialog) {
        // Otherwise accept() on an existing file would stop at Qt's question about replacing it.
        static_cast<QFileDialog &>(dialog).setOption(QFileDialog::DontConfirmOverwrite);
        dialog.findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(file);
        dialog.accept();
    });
    // The script above must be in place by now, as this call opens the dialog.
    EXPECT_TRUE(port->chooseDestination(nullptr));
    return port;
}

} // namespace vantrel::test
