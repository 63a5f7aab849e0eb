/*
 * Builds the engine's numbered errors and the messages shown for them.
 */
#include "reportwindow/printengine/printerror.h"

using namespace Qt::StringLiterals;

namespace vantrel::print {

// m_what reads m_description, since the parameter has been moved from by then; the members must
// stay declared in this order.
PrintError::PrintError(int number, QString description)
    : m_number(number)
    , m_description(std::move(description))
    , m_what(QString(QString::number(number) + u"  "_s + m_description).toStdString())
{ }

QString noJobText()
{
    return u"There is no job for print, before you must create a job."_s;
}

QString printFailureText(const PrintError &error)
{
    // 482 and 484 are the printer's own failures (no printer, a driver that refuses).
    if (error.number() == 482 || error.number() == 484)
        return u"Printer error."_s;
    if (error.number() == FileRefused || error.number() == FileNotWritten)
        return error.description();
    // Other numbers, 486 among them, show as in "18  There is no job...".
    return QString::number(error.number()) + u"  "_s + error.description();
}

} // namespace vantrel::print
