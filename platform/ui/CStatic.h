/*
 * Adds to CWnd a Create whose identifier defaults to 0xFFFF.
 */
#pragma once
// Static texts.
#include "platform/ui/CWnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
