#include "platform/ui/TextInk.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

// Antialiasing leaves a fringe of faint pixels round the glyphs (a CJK glyph's left stroke one
// pixel left of its origin at no more than a sixth); ink is what the glyphs cover by a quarter.
constexpr int kInkAlpha = 64;

// The ink pixels of a painted image, as a region offset by `origin`.
QRegion InkPixels(const QImage& image, const QPoint& origin) {
    QList<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (qAlpha(row[x]) < kInkAlpha) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(row[x]) >= kInkAlpha)
                ++x;
            runs << QRect(origin.x() + start, origin.y() + y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.constData(), (int)runs.size());
    return region;
}

// Keeps the texts that reach it and nothing else. Claiming every feature makes the painter hand
// over each text item untransformed, with its font engine, as it would to the screen's engine.
class InkEngine : public QPaintEngine {
public:
    InkEngine(const QRect& bounds) : QPaintEngine(AllFeatures), m_bounds(bounds) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPainter* source = painter();
        const QTransform& toDevice = source->deviceTransform();
        // The item's box, grown by its height each way for glyphs that reach past it.
        const qreal h = std::ceil(item.ascent() + item.descent()) + 1;
        const QRect area =
            toDevice.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent())
                                 .adjusted(-h, -h, h, h))
                .toAlignedRect();
        if (area.isEmpty())
            return;
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter ink(&image);
        ink.setRenderHints(source->renderHints());
        ink.setPen(Qt::black);
        ink.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        ink.drawTextItem(p, item);
        ink.end();
        QRegion shown = systemClip().isEmpty() ? QRegion(m_bounds) : systemClip();
        if (source->hasClipping())
            shown &= toDevice.map(source->clipRegion());
        m_texts.push_back({item.text(), InkPixels(image, area.topLeft()), shown});
    }

    std::vector<TextInk> m_texts;

private:
    QRect m_bounds;
};

// A device of the widget's size and resolution that paints into the engine.
class InkDevice : public QPaintDevice {
public:
    explicit InkDevice(const QWidget& widget) : m_widget(widget), m_engine(widget.rect()) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<TextInk>& Texts() { return m_engine.m_texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_widget.width();
        case PdmHeight: return m_widget.height();
        case PdmWidthMM: return m_widget.widthMM();
        case PdmHeightMM: return m_widget.heightMM();
        case PdmNumColors: return m_widget.colorCount();
        case PdmDepth: return m_widget.depth();
        case PdmDpiX: return m_widget.logicalDpiX();
        case PdmDpiY: return m_widget.logicalDpiY();
        case PdmPhysicalDpiX: return m_widget.physicalDpiX();
        case PdmPhysicalDpiY: return m_widget.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return (int)devicePixelRatioFScale();
        default: return QPaintDevice::metric(m);
        }
    }

private:
    const QWidget& m_widget;
    mutable InkEngine m_engine;
};

} // namespace

std::vector<TextInk> TextInkOf(const QWidget& widget, bool children) {
    InkDevice device(widget);
    const_cast<QWidget&>(widget).render(&device, QPoint(), QRegion(),
                                        children ? QWidget::DrawChildren : QWidget::RenderFlags());
    return std::move(device.Texts());
}
