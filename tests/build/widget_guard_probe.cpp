// Deliberately wrong: domain code reaching for a widget.
#include <QtWidgets/QLabel>

int probe()
{
    return 0;
}
