/*
 * Lets the user pick a font through Qt's dialog or, while a test script is active, takes the next
 * scripted answer. The constructor turns the starting font into a face and point size, DoModal
 * overwrites them with the choice, and GetCharFormat reads the result. The size is held twice, as
 * m_points and as a pixel height at 96 per inch, and DoModal changes both together.
 */
#include "platform/ui/CFontDialog.h"

#include <QFontDialog>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/UiScriptState.h"
#include "platform/ui/WinDefs.h"

namespace {

void SetFace(LOGFONT& font, const std::string& gbk) {
    // At most LF_FACESIZE - 1 bytes are copied below, so clearing the field first keeps a
    // terminating zero.
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    std::memcpy(font.lfFaceName, gbk.data(), std::min<size_t>(gbk.size(), LF_FACESIZE - 1));
}

} // namespace

CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CWnd* parent) : m_cf{0, flags}, m_font{}, m_parent(parent) {
    if (initial)
        m_font = *initial;
    // The height may be negative, so its sign is dropped: -16 gives 16 * 72 / 96 = 12 points.
    m_points = m_font.lfHeight ? std::abs((int)m_font.lfHeight) * 72 / 96 : 10;
}

INT_PTR CFontDialog::DoModal() {
    AfxEnsureApplication();
    m_color = m_cf.rgbColors;
    if (UiScriptState* s = ActiveScript()) {
        FontAnswer answer;
        if (!TakeScriptedAnswer(s->fontAnswers, "font dialog", answer) || answer.face.IsEmpty())
            return IDCANCEL;
        SetFace(m_font, answer.face.str());
        m_points = answer.points;
        m_font.lfHeight = -answer.points * 96 / 72;
        m_font.lfWeight = answer.bold ? FW_BOLD : FW_NORMAL;
        return IDOK;
    }
    QFont initial;
    initial.setFamilies(QtFontFamilies(m_font.lfFaceName));
    initial.setPointSize(m_points);
    initial.setBold(m_font.lfWeight >= FW_BOLD);
    initial.setItalic(m_font.lfItalic != 0);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, m_parent && m_parent->m_hWnd ? m_parent->m_hWnd->window() : nullptr);
    if (!ok)
        return IDCANCEL;
    SetFace(m_font, Utf8ToGbk(chosen.family().toStdString()));
    // Qt reports -1 when the font was sized in pixels.
    m_points = chosen.pointSize() > 0 ? chosen.pointSize() : 10;
    // 10 points become -13 pixels, which would convert back to 9, so m_points keeps the exact
    // size.
    m_font.lfHeight = -m_points * 96 / 72;
    m_font.lfWeight = chosen.bold() ? FW_BOLD : FW_NORMAL;
    m_font.lfItalic = chosen.italic();
    m_font.lfUnderline = chosen.underline();
    m_font.lfStrikeOut = chosen.strikeOut();
    return IDOK;
}

void CFontDialog::GetCharFormat(CHARFORMAT& format) const {
    std::memset(&format, 0, sizeof(format));
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_CHARSET;
    if (m_font.lfWeight >= FW_BOLD) format.dwEffects |= CFE_BOLD;
    if (m_font.lfItalic) format.dwEffects |= CFE_ITALIC;
    if (m_font.lfUnderline) format.dwEffects |= CFE_UNDERLINE;
    if (m_font.lfStrikeOut) format.dwEffects |= CFE_STRIKEOUT;
    // The height is in twips, 20 to a point.
    format.yHeight = m_points * 20;
    format.crTextColor = m_color;
    format.bCharSet = m_font.lfCharSet;
    format.bPitchAndFamily = m_font.lfPitchAndFamily;
    std::memcpy(format.szFaceName, m_font.lfFaceName, LF_FACESIZE);
}
