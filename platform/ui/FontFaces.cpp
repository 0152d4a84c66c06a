/*
 * Maps a font face name from GBK to the Qt families that stand in for it: common Windows faces get
 * substitutes, and an unknown name passes through unchanged.
 */
#include "platform/ui/FontFaces.h"

#include "platform/base/Gbk.h"
#include "platform/gdi/LayerFont.h"

namespace {

QString StandIn(const QString& face) {
    const QString lower = face.toLower();
    if (lower == u"times new roman" || lower == u"serif")
        return QStringLiteral("Liberation Serif");
    if (lower == u"courier new" || lower == u"courier" || lower == u"fixedsys")
        return QStringLiteral("Liberation Mono");
    if (lower.isEmpty() || lower == u"arial" || lower == u"ms shell dlg" || lower == u"ms shell dlg 2" ||
        lower == u"ms sans serif" || lower == u"tahoma" || lower == u"system")
        return QString::fromLatin1(kLayerSansFamily);
    // One character from U+2E80 up, where the CJK blocks begin, marks the face as Chinese; Latin
    // spellings such as "SimSun" need the list below.
    for (QChar c : face)
        if (c.unicode() >= 0x2E80)
            return QString::fromLatin1(kLayerChineseFamily);
    if (lower == u"simsun" || lower == u"nsimsun" || lower == u"simhei" || lower == u"microsoft yahei")
        return QString::fromLatin1(kLayerChineseFamily);
    return face;
}

} // namespace

QStringList QtFontFamilies(const CString& face) {
    // Trimmed before the lookup, as the names are compared whole.
    return LayerFamilies(StandIn(QString::fromStdString(GbkToUtf8(face.str())).trimmed()));
}
