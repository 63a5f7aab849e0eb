#pragma once

#include "platform/db/connection.h"
#include "reportwindow/docprint/docprinting.h"
#include "reportwindow/printengine/forms/qtprinter.h"

#include <QtCore/QString>

class QWidget;

namespace vantrel::print {
class frmPreview;
}

namespace vantrel::docprint {

// The entry of the printer list that writes a file instead: a PDF file of a page design, the
// printer's bytes of a text layout. The engine's print dialog names its PDF file alike.
inline const QString &PrintToFile = print::QtPrinterPort::PdfFileEntry;

// Where the print dialog sends a document.
struct Destination
{
    bool preview = false; // page designs only: the text layouts always print
    bool toFile = false;
    QString printer; // the program's current printer
};

// Carries a prepared print to its destination: shows why it was refused, or previews the
// document, prints it on the printer, writes it to a file, or hands a text layout to the
// printer as a raw job. Once the output took the document, the print count is raised.
// Gives true then; false when nothing was printed (refused, failed, cancelled), which the
// user has been told of, a cancelled choice of file excepted.
bool deliverPrint(QWidget *owner, db::Connection &company, const PreparedPrint &prepared,
                  const Destination &destination);

// The last preview opened by deliverPrint, while it is open.
print::frmPreview *lastDocumentPreview();

} // namespace vantrel::docprint
