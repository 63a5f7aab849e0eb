#pragma once

class QIcon;
class QPixmap;

namespace vantrel {

// The program's own icon, which every window of the program and of its updater carries.
QIcon programIcon();

// The same picture drawn at `size` pixels square, for a window that shows it larger.
QPixmap programPicture(int size);

} // namespace vantrel
