#pragma once

#include <QtCore/QString>

// The widths of the text columns of the company layout. The layout is built from the
// catalogue's rows, so the widths are read here, above the catalogue, and not beside them.
namespace vantrel {

// The width of a text column of the company layout; 0 for a column that is not text or
// not described.
int columnWidth(const QString &table, const QString &column);

} // namespace vantrel
