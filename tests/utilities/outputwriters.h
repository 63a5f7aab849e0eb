#pragma once

// Every output of a file a user names, as its writer is given the file: what the tests of the
// one way out aim at each place.

#include "platform/db/connection.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/reportwindow/printengine/fakes.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel::test {

// An output as its writer is given the file the user chose: what the user is told, the empty
// text when the file was written.
struct OutputWriterCase
{
    const char *output;
    QString extension;
    std::function<QString(const QString &file)> write;
};

// The writers of every output, the backup writing `company`'s books. A report printed to a PDF
// file is given its name in the print's file dialog first (printToFileAt), and is written at
// that name whatever the file given; `port` holds the print.
std::vector<OutputWriterCase> outputWriters(db::Connection &company, print::fakes::FakeEngine &fake,
                                            std::shared_ptr<print::QtPrinterPort> &port);

// The print's file dialog given `file`, typed whole, while its place can take it.
std::shared_ptr<print::QtPrinterPort> printToFileAt(const QString &file);

} // namespace vantrel::test
