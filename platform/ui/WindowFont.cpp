#include "platform/ui/WindowFont.h"

#include <QFont>
#include <QWidget>
#include <cstdlib>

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
    if (logFont.lfHeight != 0)
        qtFont.setPixelSize(std::abs((int)logFont.lfHeight));
    qtFont.setBold(logFont.lfWeight >= 700);
    qtFont.setItalic(logFont.lfItalic != 0);
    qtFont.setUnderline(logFont.lfUnderline != 0);
    window.m_hWnd->setFont(qtFont);
    return true;
}
