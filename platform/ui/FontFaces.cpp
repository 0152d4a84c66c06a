#include "platform/ui/FontFaces.h"

#include "platform/base/Gbk.h"

// Qt's process-wide font cache keeps the family texts it is given, so they are allocated,
// never literals: a literal of a report library would dangle once the library is unloaded.
static QString Family(const char* name) { return QString::fromLatin1(name); }

QString QtFontFamily(const CString& face) {
    const QString f = QString::fromStdString(GbkToUtf8(face.str())).trimmed();
    const QString lower = f.toLower();
    if (lower == u"times new roman" || lower == u"serif")
        return Family("Liberation Serif");
    if (lower == u"courier new" || lower == u"courier" || lower == u"fixedsys")
        return Family("Liberation Mono");
    if (lower.isEmpty() || lower == u"arial" || lower == u"ms shell dlg" || lower == u"ms shell dlg 2" ||
        lower == u"ms sans serif" || lower == u"tahoma" || lower == u"system")
        return Family("Liberation Sans");
    for (QChar c : f)
        if (c.unicode() >= 0x2E80)
            return Family("WenQuanYi Zen Hei");
    if (lower == u"simsun" || lower == u"nsimsun" || lower == u"simhei" || lower == u"microsoft yahei")
        return Family("WenQuanYi Zen Hei");
    return f;
}
