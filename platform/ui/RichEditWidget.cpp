/*
 * Sets up the text editor from the control's style bits and gives its document the default font,
 * margin and tab stops.
 */
#include "platform/ui/RichEditWidget.h"

#include <QTextDocument>
#include <QTextOption>

#include "platform/ui/FontFaces.h"
#include "platform/ui/WinDefs.h"

RichEditWidget::RichEditWidget(DWORD style, QWidget* parent) : QTextEdit(parent) {
    setReadOnly((style & ES_READONLY) != 0);
    setAcceptRichText(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    if (!(style & ES_MULTILINE))
        setLineWrapMode(QTextEdit::NoWrap);
    QFont font;
    font.setFamilies(QtFontFamilies("MS Shell Dlg"));
    font.setPointSizeF(8.0);
    document()->setDefaultFont(font);
    // The format repeats the document's font and adds the face as named, which the family list
    // need not show.
    defaultFormat.setFont(font);
    defaultFormat.setProperty(kFaceProperty, QStringLiteral("MS Shell Dlg"));
    defaultFormat.setProperty(kCharSetProperty, 1);
    defaultFormat.setProperty(kPitchProperty, 0);
    defaultFormat.setProperty(kAutoColorProperty, true);
    document()->setDocumentMargin(1);
    SetDefaultTabs(document(), logicalDpiX());
    // Has to follow setReadOnly, whose result it reads; text in a read-only control can still be
    // selected by mouse and keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            (isReadOnly() ? Qt::NoTextInteraction : Qt::TextEditable));
}

void RichEditWidget::SetDefaultTabs(QTextDocument* document, double pixelsPerInch) {
    QTextOption option = document->defaultTextOption();
    // At 96 pixels per inch a stop comes every 48.
    option.setTabStopDistance(pixelsPerInch / 2.0);
    document->setDefaultTextOption(option);
}
