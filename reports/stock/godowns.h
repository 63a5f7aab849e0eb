#pragma once

#include <QtCore/QString>

// What the stock reports share about godowns: the pseudo-godown of the stock rows kept
// without one, and the pick list that offers it before the godowns themselves.
namespace vantrel::reports {

inline const QString NoGodown = QStringLiteral("No Godown");

inline const QString GodownPickQuery
    = QStringLiteral("SELECT DISTINCT 'No Godown' AS GodownDesc, 'No Godown' AS GodownShortName FROM Godown "
                     "UNION ALL SELECT GodownDesc, GodownShortName FROM Godown ORDER BY GodownDesc");

} // namespace vantrel::reports
