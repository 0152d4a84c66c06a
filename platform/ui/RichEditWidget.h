#pragma once
// The widget of a rich edit 2.0 control: a text editor whose document the control's
// operations, the RTF reader and writer and the page formatting work on.
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

#include "platform/base/Types.h"

// Face name, character set and pitch of a character format, as the system gave them.
enum RichEditProperty {
    kFaceProperty = QTextFormat::UserProperty + 1,
    kCharSetProperty,
    kPitchProperty,
    kAutoColorProperty,
};

class RichEditWidget : public QTextEdit {
public:
    RichEditWidget(DWORD style, QWidget* parent);
    // Tab stops every half inch, at the document's resolution.
    static void SetDefaultTabs(QTextDocument* document, double pixelsPerInch);

    // The control's default character format (the font its dialog gave it).
    QTextCharFormat defaultFormat;
    // The text laid out for the printer's page width, kept between formatting passes.
    std::unique_ptr<QTextDocument> printLayout;
    double printLayoutWidth = 0;
    // While redrawing is off: the edit that holds the layout back.
    std::unique_ptr<QTextCursor> heldLayout;
};
