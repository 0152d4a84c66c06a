/*
 * Stores the bitmap's image as a resource of the edit's document and puts a reference to it at the
 * cursor, with undo switched off for the insertion.
 */
#include "platform/ui/RichEditPicture.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <atomic>

#include "platform/gdi/CBitmap.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/ui/RichEditWidget.h"

BOOL InsertRichEditPicture(CRichEditCtrl& edit, HBITMAP bitmap) {
    auto* w = dynamic_cast<RichEditWidget*>(edit.m_hWnd);
    if (!w || !bitmap || !bitmap->GetImage())
        return FALSE;
    // Each picture needs a name of its own, or the new resource would replace an earlier
    // picture's.
    static std::atomic<int> counter{0};
    const QString name = QString("richedit-picture-%1").arg(++counter);
    QTextDocument* doc = w->document();
    doc->addResource(QTextDocument::ImageResource, QUrl(name), *bitmap->GetImage());
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor c = w->textCursor();
    QTextImageFormat image;
    image.setName(name);
    image.setWidth(bitmap->GetImage()->width());
    image.setHeight(bitmap->GetImage()->height());
    c.insertImage(image);
    w->setTextCursor(c);
    doc->setUndoRedoEnabled(undo);
    // The cached print layout lacks the new picture.
    w->printLayout.reset();
    return TRUE;
}
