#pragma once

#include <QtCore/QString>
#include <ostream>

// GoogleTest shows a failed comparison of texts (and of lists of texts) as the texts
// themselves rather than as their bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
