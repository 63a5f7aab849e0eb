#pragma once

class QIcon;

namespace vantrel {

// The program's own icon, which every window of the program and of its updater carries.
QIcon programIcon();

} // namespace vantrel
