#pragma once

#include "core/calendar/dates.h"
#include "core/entry/entryroutines.h"

class QDate;
class QLineEdit;

// What the voucher and document entry forms do with their fields through the shared
// entry routines, with the failure handling the forms share: a database failure is shown
// in a plain box and the form goes on with the harmless answer.
namespace vantrel {

// Puts the product's units and rate into a line's editors once its product is picked or
// validated: the alternative unit and the unit when the product has them, the rate
// (selling for module "S", buying otherwise) when an editor is given and the product has
// one. Editors may be null; a name that names no product, or a failure, changes nothing.
void FillProductUnitsAndRate(db::Connection &company, const QString &productName, QLineEdit *altUnit,
                             QLineEdit *unit, QLineEdit *rate, const QString &module, bool byShortName);

// Fills the currency box with the party's own currency and fixes it there; a party
// without one leaves the box as it was and open. A box already fixed is left alone.
void FillPartyCurrency(db::Connection &company, QLineEdit *currency, const QString &partyName,
                       bool byShortName);

// OpenVoucherAdjustment with the forms' failure handling: a failure goes on with the save.
bool openVoucherAdjustment(db::Connection &company, VoucherAdjustmentDialog &dialog,
                           const QString &ledgerName, const QString &side, const QString &vno,
                           const QString &source, const QString &lineNo, Amount amount,
                           AdjustmentSet &adjustments, Amount &rate, bool ledgersByShortName);

// A day as the date boxes show it in the session's calendar (ShownDate); "dd/mm/yyyy"
// while no local settings file is open, whose day table alone knows the Miti; the empty
// text for an invalid day.
QString ShownEntryDate(const QDate &day);
// The day a date box's text names in the session's calendar; invalid when none, and for a
// Miti while no local settings file is open.
QDate EntryDateOf(const QString &text);

// ValidateEntryDate in the session's calendar and within its active range.
EntryDateCheck ValidateEntryDate(db::Connection &local, const QString &text);

// The date typed into `box`, checked by ValidateEntryDate, in `day`. A refused date shows
// the check's message and puts the focus back into the box with its text selected.
bool readEntryDate(db::Connection &local, QLineEdit *box, QDate &day);

// A period that starts after it ends, refused: "Date From Cannot be Greater Than Date To.",
// and the focus back in `fromBox` with its text selected. True for a period that reads
// forward (a single day among them).
bool acceptPeriod(QLineEdit *fromBox, const QDate &from, const QDate &to);

} // namespace vantrel
