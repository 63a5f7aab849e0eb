#pragma once

#include <QtCore/QString>

namespace vantrel {

// The mode of a master, voucher or document form: browsing, or one of the three record
// modes chosen on its record toolbar.
enum class RecordMode { Browse, New, Edit, Delete };

// The mode as the form's tag holds it: "", "NEW", "EDIT", "DELETE".
inline QString recordModeTag(RecordMode mode)
{
    switch (mode) {
    case RecordMode::New:
        return QStringLiteral("NEW");
    case RecordMode::Edit:
        return QStringLiteral("EDIT");
    case RecordMode::Delete:
        return QStringLiteral("DELETE");
    case RecordMode::Browse:
        break;
    }
    return QString();
}

// The caption of a form in a record mode: "Area [NEW]", "Stock Adjustment [DELETE]".
inline QString recordModeCaption(const QString &stem, RecordMode mode)
{
    return stem + QStringLiteral(" [") + recordModeTag(mode) + QLatin1Char(']');
}

} // namespace vantrel
