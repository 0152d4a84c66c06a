/*
 * Converts between the class library's font description and the Qt font of a window's widget, in
 * both directions. Sizes travel in pixels, and weight is reduced to bold or not.
 */
#include "platform/ui/WindowFont.h"

#include <QFont>
#include <QFontInfo>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/base/Gbk.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/FontFaces.h"

bool SetWindowFont(CWnd& window, const CFont& font)
{
    LOGFONT logFont{};
    if (!window.m_hWnd || !font.GetLogFont(&logFont))
        return false;
    QFont qtFont;
    qtFont.setFamilies(QtFontFamilies(logFont.lfFaceName));
    // Height 0 asks for the default, so Qt's own size is kept. The sign is dropped, because Qt
    // takes a positive pixel size.
    if (logFont.lfHeight != 0)
        qtFont.setPixelSize(std::abs((int)logFont.lfHeight));
    qtFont.setBold(logFont.lfWeight >= 700);
    qtFont.setItalic(logFont.lfItalic != 0);
    qtFont.setUnderline(logFont.lfUnderline != 0);
    window.m_hWnd->setFont(qtFont);
    return true;
}

bool GetWindowFont(const CWnd& window, CFont& font)
{
    if (!window.m_hWnd)
        return false;
    const QFont qtFont = window.m_hWnd->font();
    LOGFONT logFont{};
    const std::string face = Utf8ToGbk(qtFont.family().toStdString());
    std::snprintf(logFont.lfFaceName, sizeof logFont.lfFaceName, "%s", face.c_str());
    // A negative height means character height. Qt reports -1 for a font sized in points, and
    // QFontInfo then supplies the real pixels.
    logFont.lfHeight = -(qtFont.pixelSize() > 0 ? qtFont.pixelSize() : QFontInfo(qtFont).pixelSize());
    logFont.lfWeight = qtFont.bold() ? 700 : 400;
    logFont.lfItalic = qtFont.italic() ? 1 : 0;
    logFont.lfUnderline = qtFont.underline() ? 1 : 0;
    font.DeleteObject();
    return font.CreateFontIndirect(&logFont) != FALSE;
}
