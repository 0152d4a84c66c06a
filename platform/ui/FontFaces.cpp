#include "platform/ui/FontFaces.h"

#include "platform/base/Gbk.h"

QString QtFontFamily(const CString& face) {
    const QString f = QString::fromStdString(GbkToUtf8(face.str())).trimmed();
    const QString lower = f.toLower();
    if (lower == u"times new roman" || lower == u"serif")
        return QStringLiteral("Liberation Serif");
    if (lower == u"courier new" || lower == u"courier" || lower == u"fixedsys")
        return QStringLiteral("Liberation Mono");
    if (lower.isEmpty() || lower == u"arial" || lower == u"ms shell dlg" || lower == u"ms shell dlg 2" ||
        lower == u"ms sans serif" || lower == u"tahoma" || lower == u"system")
        return QStringLiteral("Liberation Sans");
    for (QChar c : f)
        if (c.unicode() >= 0x2E80)
            return QStringLiteral("WenQuanYi Zen Hei");
    if (lower == u"simsun" || lower == u"nsimsun" || lower == u"simhei" || lower == u"microsoft yahei")
        return QStringLiteral("WenQuanYi Zen Hei");
    return f;
}
