/*
 * Looks up resources in the source document first, which must therefore outlive this one, and then
 * in Qt's usual way.
 */
#include "platform/ui/PrintPageDocument.h"

PrintPageDocument::PrintPageDocument(QTextDocument* source) : m_source(source) {}

QVariant PrintPageDocument::loadResource(int type, const QUrl& name) {
    const QVariant found = m_source->resource(type, name);
    return found.isValid() ? found : QTextDocument::loadResource(type, name);
}
