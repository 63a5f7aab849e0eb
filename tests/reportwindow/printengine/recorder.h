#pragma once

#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPen>
#include <memory>

namespace vantrel::print::fakes {

// A paint device that keeps what is drawn on it instead of pixels: each text with the box it
// was cut at, each line and each box. Pages are compared by their items here, where pixels
// would change with the fonts' hinting.
class RecordingDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF box; // the box the text was cut at
        QPointF at; // its baseline's start
        QFont font;
        QColor colour;
    };
    struct Line
    {
        QLineF line;
        qreal width;
        QColor colour;
    };
    struct Box
    {
        QRectF rect;
        QBrush brush;
        QPen pen;
    };

    RecordingDevice(QSize size, int dotsPerInch);
    ~RecordingDevice() override;
    QPaintEngine *paintEngine() const override;

    QList<Text> texts;
    QList<Line> lines;
    QList<Box> boxes;
    int images = 0;

    // The texts in the order drawn.
    QStringList textStrings() const;
    // The first text that is exactly `text`, or nullptr.
    const Text *find(const QString &text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<QPaintEngine> m_engine;
};

} // namespace vantrel::print::fakes
