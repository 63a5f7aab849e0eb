#pragma once

#include <QtCore/QString>
#include <exception>
#include <string>

namespace vantrel::print {

// The engine reports misuse by numbered errors with fixed texts, as its callers have always
// seen them: 9 for a value out of range, 18 for a job with nothing to print. They travel as
// this exception from the property or the pagination that found them to the window routine
// that shows them; nothing of the engine lets one reach Qt's event loop.
class PrintError : public std::exception
{
public:
    PrintError(int number, QString description);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

// The numbers the engine raises, and the ones the printer side adds.
inline constexpr int ValueOutOfRange = 9;
inline constexpr int NoJobToPrint = 18;
inline constexpr int PrinterFault = 482;
// The print system did not take a finished document; the description says why.
inline constexpr int JobNotTaken = 486;
// The file chosen for the output is refused (one of the program's own, or a place that cannot
// take it: core/company/outputwriter.h); the description is the refusal, shown as it stands.
inline constexpr int FileRefused = 487;
// The file chosen for the output could not be written; the description says which file and
// why, shown as it stands.
inline constexpr int FileNotWritten = 488;

// 18 "There is no job for print, before you must create a job."
QString noJobText();

// The messages of a failed print: "Printer error." for the printer's own failures, a refused
// file's refusal and an output file's failure as they stand, otherwise the number, two blanks and the description.
QString printFailureText(const PrintError &error);

} // namespace vantrel::print
