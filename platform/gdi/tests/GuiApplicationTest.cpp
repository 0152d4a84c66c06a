#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>

#include "platform/gdi/GuiApplication.h"
#include "platform/gdi/LayerFont.h"

// A tool that measures text first may open a window afterwards.
TEST(GuiApplication, WindowsCanFollowTheFirstTextDrawing) {
    EnsureGuiApplication();
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    QWidget window;
    window.resize(10, 10);
    EXPECT_EQ(window.width(), 10);
}

// Window text is drawn by the faces the layer names: Latin letters by the Latin face, Chinese
// glyphs, which it lacks, by the CJK face, whichever faces fontconfig would prefer.
TEST(GuiApplication, WindowTextIsDrawnByTheLayersFaces) {
    EnsureGuiApplication();
    const QFont font = QApplication::font();
    EXPECT_EQ(font.pixelSize(), kLayerFontPixels);
    const auto faceOf = [&](const QString& text) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        return runs.size() == 1 ? runs.front().rawFont().familyName() : QStringLiteral("%1 runs").arg(runs.size());
    };
    EXPECT_EQ(faceOf(QStringLiteral("mmHg")), QLatin1String(kLayerSansFamily));
    EXPECT_EQ(faceOf(QString::fromUtf8(u8"\u8ba1\u7b97\u6ce2\u5cf0")), QLatin1String(kLayerChineseFamily));
    // A family that is not installed falls to the Latin face, not to the machine's choice.
    QFont missing;
    missing.setFamilies(LayerFamilies(QStringLiteral("No Such Face")));
    EXPECT_EQ(QFontInfo(missing).family(), QLatin1String(kLayerSansFamily));
}
