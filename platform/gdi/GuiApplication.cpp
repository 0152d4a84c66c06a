#include "platform/gdi/GuiApplication.h"

#include <QApplication>
#include <cstdlib>
#include <mutex>

#include "platform/gdi/LayerFont.h"

void EnsureGuiApplication() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication::instance()) return;
        static int argc = 1;
        static char name[] = "manometry";
        static char platformOption[] = "-platform";
        static char offscreen[] = "offscreen";
        static char* argv[] = {name, platformOption, offscreen, nullptr};
        if (!std::getenv("QT_QPA_PLATFORM")) argc = 3;
        // Lives as long as the process; a widget application, so windows can follow.
        new QApplication(argc, argv);
        UseLayerFont();
    });
}
