/*
 * Loads Qt's translation file into a translator the application owns and remembers success, so
 * later calls return at once; a failed call leaves nothing installed and can be repeated.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool LoadQtTranslations() {
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    if (!QCoreApplication::instance())
        return false;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}
