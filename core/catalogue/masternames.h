#pragma once

#include "core/catalogue/kinds.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel::db {
class Connection;
}

// The masters whose records forms name by description or short name, with the columns
// that hold the code and the two names: the master kinds used for look-ups. Table and
// column names reach statement text, so the lookups and validators take them from here
// only.
namespace vantrel::masters {

using Columns = MasterKind;

// The entry of `table` (compared without regard to case); nullptr when it is not listed.
const Columns *find(QStringView table);

// The listed column of `master` that `column` names (compared without regard to case),
// in the spelling of the list; the empty text when the master has no such column.
QLatin1String column(const Columns &master, QStringView column);

// A typed name as it is compared with the stored names: blanks after it do not count, as
// the stored names were trimmed when they were typed; blanks before it do.
QString typedName(const QString &text);

// A typed name as the books compare it with the stored names: its blanks after it dropped and
// its letters folded as the engine folds the names' columns, which SQLite does for ASCII
// letters alone and PostgreSQL for every letter by its own lower(). The engine is asked, so
// that two names the books keep apart ("Crème" and "CRÈME" on SQLite, "Straße" and
// "STRASSE" on either) are never taken for one here. Throws db::Error.
QString comparedName(db::Connection &books, const QString &text);

// `texts` with their letters folded as comparedName folds a name, by the engine, but each
// whole, blanks after it kept: what a list compares when it searches by the start of a name,
// its rows' texts and the search alike. One statement folds them all. Throws db::Error.
QStringList foldedTexts(db::Connection &books, const QStringList &texts);

// The same fold in a statement's text, over `expression` (a column, or "?"): for a statement
// that reads many stored names at once and compares them as the books do, without a round
// trip per name. Blanks after a name still count there; typedName drops them.
QString comparedExpression(QStringView expression);

// Whether two typed names name the same record, as a look-up in `books` finds it: as the
// engine compares them, blanks after them not counting. Throws db::Error.
bool sameName(db::Connection &books, const QString &one, const QString &other);

} // namespace vantrel::masters
