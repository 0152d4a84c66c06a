/*
 * Filters typing in the two patient edits. A double-byte character arrives as separate WM_CHAR
 * messages, so each byte is judged alone, and returning 1 without passing the message on drops it.
 */
#include "libraries/patients/PatientInputFilter.h"

bool IsAllowedSymbolChar(BYTE c) { return c == 8 || c == 32 || c == 45 || c == 95 || c == 127; }

bool IsAsciiAlnum(BYTE c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Both bytes of a GB2312 character fall in this range.
bool IsGbkTextByte(BYTE c) { return c >= 0xA1 && c <= 0xFE; }

LRESULT PatientNumberEditProc(CFilteredEdit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        const BYTE c = (BYTE)(wParam & 0xFF);
        if (!IsAllowedSymbolChar(c) && !IsAsciiAlnum(c))
            return 1;
    }
    return edit.CallPreviousProc(message, wParam, lParam);
}

LRESULT PatientNameEditProc(CFilteredEdit& edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        const BYTE c = (BYTE)(wParam & 0xFF);
        if (!IsAllowedSymbolChar(c) && !IsAsciiAlnum(c) && !IsGbkTextByte(c))
            return 1;
    }
    return edit.CallPreviousProc(message, wParam, lParam);
}
