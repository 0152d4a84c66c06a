#pragma once
// The catheter choice of the navigation panels: the catheter library's choice dialog, when
// the library has it. The chosen catheter is loaded through loadCatheter.
class CWnd;

extern int g_selectedCatheterId;

// FALSE when the library file is missing (after its message); a library without the export
// is skipped without a message.
int ChooseCatheterThroughLibrary(CWnd* owner, int (*loadCatheter)(int catheterId));
