#pragma once
// The faces Qt draws the windows' text with. A Latin face lacks the Chinese glyphs; they come
// from the CJK face the build installs, named here, never from whatever face fontconfig finds
// on the machine, so a text measures the same on every machine with the project's packages.
#include <QString>
#include <QStringList>

inline constexpr const char kLayerSansFamily[] = "Liberation Sans";
inline constexpr const char kLayerChineseFamily[] = "WenQuanYi Zen Hei";
// The windows' default text height in pixels (the 9-point face at 96 dots per inch).
inline constexpr int kLayerFontPixels = 12;

// The family, then the Latin face (for a family that is not installed), then the Chinese face
// for the glyphs both lack.
QStringList LayerFamilies(const QString& family);

// Makes the layer's face the application's default (windows, menus, tool tips, standard
// dialogs), whatever the platform theme offers.
void UseLayerFont();
