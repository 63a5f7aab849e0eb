/*
 * Keeps what a QPainter draws as lists of items that tests can compare. The painter gets its
 * engine from the device's paintEngine(), and the engine appends each text, line and rectangle to
 * the device's public lists, with the pen, brush or clip in force at that moment. Images are only
 * counted, and paths, polygons and points leave no trace. The lists are never cleared here, so a
 * second painting on the same device adds to the first.
 */
#include "tests/reportwindow/printengine/recorder.h"

#include <QtGui/QPainter>
#include <QtGui/QTextItem>

namespace vantrel::print::fakes {

namespace {

class RecordingEngine final : public QPaintEngine
{
public:
    explicit RecordingEngine(RecordingDevice &device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing is cached from state changes: the draw calls read pen, brush and clip from the
    // active painter instead.
    void updateState(const QPaintEngineState &) override { }
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        QPainter *p = painter();
        RecordingDevice::Text text;
        text.text = item.text();
        text.at = at;
        text.font = item.font();
        text.colour = p->pen().color();
        // The box is the clip in force, not the text's own extent; without clipping it is a null
        // rectangle.
        text.box = p->hasClipping() ? p->clipBoundingRect() : QRectF();
        m_device.texts.append(text);
    }
    // Lines given in whole numbers arrive here too, as QPaintEngine's integer overload converts
    // them and calls this one.
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device.lines.append({ lines[i], painter()->pen().widthF(), painter()->pen().color() });
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device.boxes.append({ rects[i], painter()->brush(), painter()->pen() });
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++m_device.images; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        ++m_device.images;
    }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPoints(const QPointF *, int) override { }

private:
    RecordingDevice &m_device;
};

} // namespace

RecordingDevice::RecordingDevice(QSize size, int dotsPerInch)
    : m_size(size)
    , m_dpi(dotsPerInch)
    , m_engine(std::make_unique<RecordingEngine>(*this))
{ }

RecordingDevice::~RecordingDevice() = default;

QPaintEngine *RecordingDevice::paintEngine() const
{
    return m_engine.get();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // The millimetres are cut to whole numbers: 800 dots at 96 per inch are 211.67 mm,
        // reported as 211.
        return int(m_size.width() * 25.4 / m_dpi);
    case PdmHeightMM:
        return int(m_size.height() * 25.4 / m_dpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt reads this metric as the ratio times a fixed scale, so the bare scale means a ratio
        // of 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

QStringList RecordingDevice::textStrings() const
{
    QStringList strings;
    for (const Text &text : texts)
        strings.append(text.text);
    return strings;
}

// The pointer leads into texts, so drawing more on the device or changing the list can invalidate
// it.
const RecordingDevice::Text *RecordingDevice::find(const QString &text) const
{
    for (const Text &drawn : texts) {
        if (drawn.text == text)
            return &drawn;
    }
    return nullptr;
}

} // namespace vantrel::print::fakes
