#pragma once

#include "reports/receivables/partyoverview.h"
#include "reportwindow/printengine/printjob.h"

#include <QtCore/QString>
#include <memory>

// The balance confirmation letters laid out as a job of the print engine: one letter per
// summary row, each starting a page, so that the preview, the printer and PDF files all
// come from the engine's one renderer.
namespace vantrel::reports {

// What the letters show besides their record sets.
struct LetterValues
{
    QString amountFormat = QStringLiteral("0.00");
    QString fromText; // the period as the user works in it
    QString toText;
};

// A balance in a letter: the amount with " Dr" or " Cr" after it, "0.00" (in the format)
// when it is nil.
QString letterBalance(const Amount &balance, const QString &amountFormat);

// The letters of `data`, one after the other on A4 portrait, as a new job of `engine`.
// Nothing is queued when `data` holds no summary row.
std::shared_ptr<print::clsPrint> buildConfirmationLetters(print::PrintEngine &engine, const ConfirmationData &data,
                                                          const LetterValues &values);

} // namespace vantrel::reports
