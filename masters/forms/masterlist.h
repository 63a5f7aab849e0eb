#pragma once

#include <QtCore/QString>

class QWidget;

namespace vantrel {

namespace db {
class Connection;
}
namespace masters {
struct Master;
}

// Shows the pick list of a master's own name box in mode "SINGLE" with `searchKey` and
// gives back the first column of the row picked, or the empty text. An empty master says
// so ("Area Not Exists.") instead of showing the list. Throws db::Error when the list
// cannot be read.
QString pickFromMasterList(db::Connection &company, const masters::Master &master, int searchKey,
                           QWidget *parent = nullptr);

} // namespace vantrel
