#pragma once
// The ink of the texts a widget draws when it paints itself, found by painting it: each text
// it draws, its ink pixels as the painting would set them without any clip, and the part of
// the widget where the painting lets them show.
#include <QRegion>
#include <QString>
#include <vector>

class QWidget;

struct TextInk {
    QString text;   // the characters drawn
    QRegion ink;    // their ink pixels (those covered by a quarter or more), in the widget's coordinates
    QRegion shown;  // where the painting shows them: the clip inside the widget that drew them
};

// The texts the widget draws, with those of its child widgets when `children` is true.
std::vector<TextInk> TextInkOf(const QWidget& widget, bool children);
