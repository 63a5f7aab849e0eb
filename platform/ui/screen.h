#pragma once

class QWidget;

namespace vantrel::ui {

// Twips to and from pixels on the screen that shows `reference` (the primary screen when
// none is given).
int twipsToPixelsX(int twips, const QWidget *reference = nullptr);
int twipsToPixelsY(int twips, const QWidget *reference = nullptr);
int pixelsToTwipsX(int pixels, const QWidget *reference = nullptr);
int pixelsToTwipsY(int pixels, const QWidget *reference = nullptr);

} // namespace vantrel::ui
