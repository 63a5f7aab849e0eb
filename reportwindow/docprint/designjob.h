#pragma once

#include "reportwindow/docprint/binder.h"
#include "reportwindow/printengine/printjob.h"

#include <QtCore/QByteArray>
#include <functional>
#include <memory>

// A bound design laid out as a job of the print engine: its page bands as items repeated on
// every page, its lines as one table of the engine, its terms and footer as texts, lines,
// boxes and pictures placed after the last line. The engine's renderer, preview and printing
// then serve every design.
namespace vantrel::docprint {

// The row a text is read in: a row of the details or terms band, or none.
struct RowContext
{
    const db::Rows *rows = nullptr;
    qsizetype row = -1;
};

// The text of a template for that row: fields read and formatted; ampersands stay as they are.
QString templateText(const BoundDesign &bound, const TextTemplate &text, const RowContext &row = {});

// Whether an item's condition holds: its value is not Null, not empty and not zero.
bool conditionHolds(const BoundDesign &bound, const FieldRef &ref, const RowContext &row = {});

// Makes a picture of the bytes of an image column; nullptr when they are no picture.
using PictureReader = std::function<print::Picture(const QByteArray &bytes)>;

struct DesignJob
{
    std::shared_ptr<print::clsPrint> job;
    // The lines' table, which drives the job's tables when it is previewed and printed.
    std::shared_ptr<print::clsTableAttributes> table;
};

// Lays `bound` out on the paper of its design as a new job of `engine`.
DesignJob buildDesignJob(print::PrintEngine &engine, const BoundDesign &bound, const PictureReader &pictures);

} // namespace vantrel::docprint
