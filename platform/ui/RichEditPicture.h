#pragma once
// A static picture object in a rich edit: the bitmap's picture replaces the selection as one
// character, without an undo record, and streams out and prints with the text.
#include "platform/gdi/GdiTypes.h"

class CRichEditCtrl;

// FALSE when the control or the bitmap is missing.
BOOL InsertRichEditPicture(CRichEditCtrl& edit, HBITMAP bitmap);
