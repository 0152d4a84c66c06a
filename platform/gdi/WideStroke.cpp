/*
 * Turns a wide stroke into horizontal spans and keeps them per thread. WideStrokeSpans looks the
 * stroke up by its bytes and on a miss calls DrawSpans, which paints it on a scratch image, reads
 * the painted runs back and blackens them again. The scratch must be all black between calls, or
 * old strokes would show up in new spans.
 */
#include "platform/gdi/WideStroke.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <unordered_map>

namespace gdi {

namespace {

const QRgb kClear = 0xFF000000u;
const qint64 kKeptScratchPixels = 4 * 1024 * 1024;

// The spans of one stroke, drawn in white on a black scratch image of the target's size;
// only the rows and columns the pen can reach are read back and cleared.
std::vector<StrokeSpan> DrawSpans(QSize size, const POINT* points, int count, bool closed, int width) {
    thread_local QImage scratch;
    if (scratch.size() != size) {
        scratch = QImage(size, QImage::Format_RGB32);
        scratch.fill(kClear);
    }
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) polygon << QPointF(points[i].x, points[i].y);
        if (closed) painter.drawPolygon(polygon);
        else painter.drawPolyline(polygon);
    }
    // Reads points[0] unconditionally, so `count` must be at least 1.
    int left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min<int>(left, points[i].x);
        right = std::max<int>(right, points[i].x);
        top = std::min<int>(top, points[i].y);
        bottom = std::max<int>(bottom, points[i].y);
    }
    // Leaves room for the round caps and rounding; the extra 1 makes right and bottom exclusive.
    // Points from x = 10 to 20 with width 3 give a margin of 5 and columns 5 to 25, so right is
    // 26.
    const int margin = width + 2;
    left = std::max(left - margin, 0);
    top = std::max(top - margin, 0);
    right = std::min(right + margin + 1, size.width());
    bottom = std::min(bottom + margin + 1, size.height());
    std::vector<StrokeSpan> spans;
    for (int y = top; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(scratch.scanLine(y));
        for (int x = left; x < right;) {
            if (row[x] == kClear) {
                ++x;
                continue;
            }
            // Clearing while measuring the run leaves the scratch black for the next stroke.
            const int start = x;
            while (x < right && row[x] != kClear) row[x++] = kClear;
            spans.push_back(StrokeSpan{y, start, x});
        }
    }
    // A scratch as large as a printer page is not kept.
    if ((qint64)size.width() * size.height() > kKeptScratchPixels) scratch = QImage();
    return spans;
}

}  // namespace

// The returned reference lasts until the map is cleared, which a later miss on the same thread can
// do, so use the spans before asking for another stroke.
const std::vector<StrokeSpan>& WideStrokeSpans(QSize size, const POINT* points, int count, bool closed, int width) {
    thread_local std::unordered_map<std::string, std::vector<StrokeSpan>> strokes;
    thread_local std::string key;
    const int head[] = {size.width(), size.height(), width, closed ? 1 : 0};
    key.assign(reinterpret_cast<const char*>(head), sizeof head);
    // The count needs no place in the head: the head has a fixed size, so the key's length tells
    // it.
    key.append(reinterpret_cast<const char*>(points), sizeof(POINT) * (size_t)count);
    auto known = strokes.find(key);
    if (known != strokes.end()) return known->second;
    if (strokes.size() > 1024) strokes.clear();
    return strokes.emplace(key, DrawSpans(size, points, count, closed, width)).first->second;
}

}  // namespace gdi
