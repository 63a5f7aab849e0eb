#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <optional>
#include <variant>

// A printed page as a list of drawable items placed in millimetres from the top left corner
// of the printable area. The printout of a report grid is planned into these items without
// any device; they go to the print engine as its text boxes and boxes (gridprintjob.h), and
// the engine's renderer draws them on a printer, a PDF file or an image.
namespace vantrel::printing {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };

// A text drawn into a box: aligned in it, cut at its edges (or wrapped at words).
struct TextItem
{
    QRectF box; // mm
    QString text;
    QString fontName;
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wordWrap = false;
    quint32 colour = 0x000000; // RRGGBB
};

// The outline of a box, and its inside when filled.
struct BoxItem
{
    QRectF box; // mm
    double lineWidth = 0.1; // mm
    quint32 lineColour = 0x000000;
    std::optional<quint32> fill;
};

using PageItem = std::variant<TextItem, BoxItem>;

struct Page
{
    QSizeF paper { 210, 297 }; // mm, the area planned on
    QList<PageItem> items;
};

} // namespace vantrel::printing
