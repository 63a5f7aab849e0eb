#pragma once

#include <QtCore/QVariant>

// The forms in which bound values reach the engines. Not for use outside platform/db.
namespace vantrel::db::detail {

// Whether a bound value is an exact figure (Amount, Quantity), which each engine is handed
// in a form of its own: SQLite keeps DECIMAL columns as REAL and is given the double,
// PostgreSQL its numeric columns' exact decimal text.
bool isFigure(const QVariant &value);

// Any other bound value as both engines are given it. Dates and date-times are stored as
// wall-clock readings without a zone: SQLite keeps them as text in the form its own date
// functions use, so that text order is time order, and PostgreSQL reads the same text into
// a timestamp column. bool becomes 0/1; a text is made sound (soundtext.h); anything else
// stays as it is.
QVariant storedForm(const QVariant &value);

} // namespace vantrel::db::detail
