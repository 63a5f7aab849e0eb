#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <optional>
#include <variant>

// A printed page as a list of drawable items placed in millimetres from the sheet's top
// left corner. Whatever is printed (a report grid, later the pages of a print job) is
// planned into these items without any device, and one renderer draws them on a printer,
// a PDF file or a preview.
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
    QSizeF paper { 210, 297 }; // mm, A4 portrait
    QList<PageItem> items;
};

} // namespace vantrel::printing
