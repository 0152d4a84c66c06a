#include "platform/gdi/LayerFont.h"

#include <QApplication>
#include <QFont>
#include <QToolTip>

// Qt's process-wide font cache keeps the family texts it is given, so they are allocated,
// never literals: a literal of a report library would dangle once the library is unloaded.
QStringList LayerFamilies(const QString& family) {
    QStringList families;
    if (!family.isEmpty()) families << QString(family);
    for (const char* name : {kLayerSansFamily, kLayerChineseFamily})
        if (!families.contains(QLatin1String(name))) families << QString::fromLatin1(name);
    return families;
}

void UseLayerFont() {
    QFont font;
    font.setFamilies(LayerFamilies(QString::fromLatin1(kLayerSansFamily)));
    font.setPixelSize(kLayerFontPixels);
    QApplication::setFont(font);
    QToolTip::setFont(font);
}
