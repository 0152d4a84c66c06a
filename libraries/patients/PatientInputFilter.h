#pragma once
// Characters allowed in the patient number and name, tested one byte at a time.
#include "libraries/patients/FilteredEdit.h"

// Backspace, blank, "-", "_" and DEL.
bool IsAllowedSymbolChar(BYTE c);
bool IsAsciiAlnum(BYTE c);
// A byte of a GBK character.
bool IsGbkTextByte(BYTE c);

// Window procedures of the number and name edits: a character outside the allowed bytes
// is swallowed, everything else goes on to the edit.
LRESULT PatientNumberEditProc(CFilteredEdit& edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PatientNameEditProc(CFilteredEdit& edit, UINT message, WPARAM wParam, LPARAM lParam);
