#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace vantrel {

// The program's main window, or nullptr before it exists.
QWidget *programMainWindow();

// Places a form over the main window as every form and the progress window place
// themselves: centred across it, and 1000 twips (or `riseTwips`) above its middle. A form
// that would start above or left of the main window starts at its edge instead.
void placeOnMainWindow(QWidget *form, const QWidget *mainWindow = programMainWindow(), int riseTwips = 1000);

// Places the form over the main window when it is first shown (once it has its size and,
// inside the main window, its sub-window).
void placeWhenFirstShown(QWidget *form);

// Closes a form: its sub-window inside the main window, or the form itself.
void closeForm(QWidget *form);

// The white background of the forms and their frames.
void setWhiteBackground(QWidget *widget);

// A password box hides what is typed behind one "*" a character, as the log-in box does,
// whatever the style would draw.
void showPasswordAsStars(QLineEdit *box);

// Widens a text box to show `characters` characters of its font at once.
void fitToCharacters(QLineEdit *box, int characters);

// The width in pixels a window needs for the window system's title bar to show `title`
// whole, beside the bar's icon and buttons (the bar's font taken as the bold form of the
// program's own).
int titleBarWidth(const QString &title);

} // namespace vantrel
