#pragma once
// Driving the picture report library's windows from a test: the library's working folder,
// its picture grid, a click on a thumbnail and the wait for its two background documents.
#include <QApplication>
#include <QFileInfo>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>

#include "platform/base/Library.h"
#include "platform/base/Path.h"
#include "platform/ui/CDialog.h"
#include "resources/Imbrelot/resource.h"

// Where the library keeps its working files: the folder of the running program.
inline std::string LibraryFolder() { return NativePath(GetProgramFolder()); }

inline CDialog* PictureWindow(CDialog& frame) {
    for (QWidget* w : frame.m_hWnd->findChildren<QWidget*>())
        if (auto* d = dynamic_cast<CDialog*>(CWnd::FromHandle(w)); d && d->GetTemplateId() == IDD_BITMAPSELREPORT)
            return d;
    return nullptr;
}

// Clicks the middle of thumbnail k of the grid (three to a row, 300 pixels apart).
inline void ClickThumbnail(CDialog& pictures, int k) {
    const int x = 50 + 300 * (k % 3) + 125, y = 50 + 300 * (k / 3) + 125;
    pictures.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
}

// The documents are built by threads of the library in real time; their files come first,
// their flags a moment later.
inline void WaitForDocuments() {
    const std::string folder = LibraryFolder();
    for (int i = 0; i < 600; ++i) {
        QApplication::processEvents();
        if (QFileInfo::exists(QString::fromStdString(folder + "/Hello.rtf")) &&
            QFileInfo::exists(QString::fromStdString(folder + "/Hello2.rtf")))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QApplication::processEvents();
}
