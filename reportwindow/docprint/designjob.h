#pragma once

#include "platform/db/decimal.h"
#include "reportwindow/docprint/binder.h"
#include "reportwindow/printengine/printjob.h"

#include <QtCore/QByteArray>
#include <functional>
#include <memory>

// A bound design laid out as a job of the print engine: its page bands as items repeated on
// every page, its lines as one table of the engine, its terms and footer as texts, lines,
// boxes and pictures placed after the last line. The engine's renderer, preview and printing
// then serve every design. A design wider than what the printer reaches between its margins
// prints smaller, all of it alike. Measured, a text too long for its box is set smaller (not
// below 6 points) and wraps between words; one that still needs more height takes it, and
// what stands below its box in the band moves down as far.
namespace vantrel::docprint {

// The row a text is read in: a row of the details or terms band, or none.
struct RowContext
{
    const db::Rows *rows = nullptr;
    qsizetype row = -1;
    const Amount *running = nullptr; // {@running} where the text stands
};

// A term's amount as it counts in its document's net amount: the sign "+" adds, any other
// takes off, as the document's total is made.
Amount countedTermAmount(const QString &sign, Amount amount);

// The text of a template for that row: fields read and formatted; ampersands stay as they are.
QString templateText(const BoundDesign &bound, const TextTemplate &text, const RowContext &row = {});

// Whether an item's condition holds: its value is not Null, not empty and not zero.
bool conditionHolds(const BoundDesign &bound, const FieldRef &ref, const RowContext &row = {});

// Makes a picture of the bytes of an image column; nullptr when they are no picture.
using PictureReader = std::function<print::Picture(const QByteArray &bytes)>;

// The width in millimetres that a text takes in a font, as the printer draws it.
using TextWidth = std::function<double(const QString &text, const FontSpec &font)>;

// `text` cut into the pieces that fit `width` mm, between words where it can (a word wider
// than the width is cut where it must). One piece when it fits, or without `measure`.
QStringList wrapText(const QString &text, double width, const FontSpec &font, const TextWidth &measure);

struct DesignJob
{
    std::shared_ptr<print::clsPrint> job;
    // The lines' table, which drives the job's tables when it is previewed and printed.
    std::shared_ptr<print::clsTableAttributes> table;
};

// Lays `bound` out on the paper of its design as a new job of `engine`. `widths` measures the
// texts of wrapping columns; without it they are cut at their width.
DesignJob buildDesignJob(print::PrintEngine &engine, const BoundDesign &bound, const PictureReader &pictures,
                         const TextWidth &widths = {});

// Lays `bound` out on `job`, a job with nothing in it yet, for the sheet its printer has now
// (a print dialog's choice); gives the lines' table.
std::shared_ptr<print::clsTableAttributes> layOutDesign(print::clsPrint &job, const BoundDesign &bound,
                                                        const PictureReader &pictures, const TextWidth &widths = {});

} // namespace vantrel::docprint
