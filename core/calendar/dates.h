#pragma once

#include "core/session/settings.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// The meeting point of the two calendars: AD dates and Bikram Sambat dates ("Miti").
// Conversions go through the day table tblDateMiti of the local settings file (M_date the
// AD day, M_Miti its Miti text "dd/mm/yyyy"); a day the table lacks has no Miti. Dates
// reach SQL only as bound QDate values.
namespace vantrel {

// The day a text names: "dd/mm/yyyy" as the date boxes hold it (one-digit day and month,
// and "-" between the parts, are taken too) or the ISO form "yyyy-MM-dd[ hh:mm:ss]".
// Anything else, an impossible day included, gives an invalid date.
QDate readDate(const QString &text);

// The Miti text of `day`; the empty text when the day is not in the table or the table
// cannot be read.
QString DateToMiti(db::Connection &local, const QDate &day);
// The same for a date text; a text that is no date gives the empty text.
QString DateToMiti(db::Connection &local, const QString &dateText);
// The AD day of a Miti text; an invalid date when no row of the table holds that text or
// the table cannot be read.
QDate MitiToDate(db::Connection &local, const QString &miti);

// A day read from what was typed in a date box, with the Miti kept beside it: the typed text
// names an AD day when `adDates`, a Miti otherwise. An AD company works the Miti out from the
// day; a Miti company keeps the text as typed, which is the Miti itself. Both empty when the
// text names no day.
struct TypedDay
{
    QDate day;
    QString miti;
};
TypedDay ReadTypedDay(db::Connection &local, const QString &text, bool adDates);
// The Miti kept beside `day`, which was typed as `text` in the calendar `adDates` names.
QString KeptMiti(db::Connection &local, const QDate &day, const QString &text, bool adDates);

// A day as "dd/mm/yyyy"; the empty text for an invalid date.
QString FormatDateDMY(const QDate &day);
// The same for a date text: the empty text stays empty and a text that is no date comes
// back unchanged.
QString FormatDateDMY(const QString &dateText);

// Whether a date is shown as its AD day: the calendar the company types its dates in
// (`adDates`, DateMode "D"), or in a report's date column the other one when the form's
// "Miti" / "Date" option is ticked (`otherCalendar`). Every report and form decides it here.
bool showsAdDates(bool adDates, bool otherCalendar);
// A posted row's date as a report's date column or a form shows it: its AD day as
// "dd/mm/yyyy", or the Miti the row keeps beside it, as showsAdDates says.
QString ShownDate(const QDate &day, const QString &miti, bool adDates, bool otherCalendar = false);
// A day as a date box shows it in the company's calendar: "dd/mm/yyyy", or its Miti read
// from the day table; the empty text for an invalid day or one the table lacks.
QString ShownDate(db::Connection &local, const QDate &day, bool adDates);

// A day as the medium date text: day, three-letter English month and two-digit year
// joined by hyphens ("05-Jan-24"), whatever the desk's language; the empty text for an
// invalid date.
QString FormatMediumDate(const QDate &day);

// The date a new document proposes, as the text for its date box: with carryLastDate the
// latest date of `column` in `table` (the company's start while the table is empty),
// otherwise today; written as "dd/mm/yyyy" or as Miti as `dates` say. When there is no
// day to propose the box keeps `boxText`. `table` must be a voucher or document master and
// `column` its date column. Throws db::Error when the table cannot be read; the caller
// shows the text in a plain message box and leaves the box as it was.
QString SetDefaultEntryDate(db::Connection &company, db::Connection &local, const QString &table,
                            const QString &column, const QString &boxText, const DateSettings &dates);

// The days the date table holds, the only days the program can show in both calendars;
// both ends invalid when the table is empty or cannot be read.
struct DateTableRange
{
    QDate first;
    QDate last;
    bool known() const { return first.isValid() && last.isValid(); }
    // A day outside a range that cannot be read counts as inside: nothing can be judged.
    bool contains(const QDate &day) const { return !known() || (day >= first && day <= last); }
};
DateTableRange dateTableRange(db::Connection &local);
// The message refusing a day outside `range`: `what` ("Start Date") must be between its ends.
QString outsideDateTableMessage(const QString &what, const DateTableRange &range);

// The outcome of checking a date box: accepted with its AD day and the Miti kept beside it
// (as KeptMiti gives it), or refused with the information message to show.
struct EntryDateCheck
{
    bool accepted = false;
    QDate day;
    QString message;
    QString miti;
};

// Checks the text of a date box: a day of the calendar `dates` name, within their active
// range (both limits included).
EntryDateCheck ValidateEntryDate(db::Connection &local, const QString &text, const DateSettings &dates);
// The same within `first` to `last` (a company's period, say).
EntryDateCheck ValidateEntryDate(db::Connection &local, const QString &text, const QDate &first,
                                 const QDate &last, bool adDates);

} // namespace vantrel
