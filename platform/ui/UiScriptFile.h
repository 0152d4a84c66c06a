#pragma once
// A test tool: drives a whole program from a script file through the scripting service, so
// that end-to-end tests can run the programs as separate processes. Enabled only when the
// environment variable MANOMETRY_UI_SCRIPT names the file; a program without it runs as usual.
//
// One step a line; '#' starts a comment; texts are the rest of the line (UTF-8).
//   answer N            the next message box is answered N (1 OK, 2 Cancel, 6 Yes, 7 No)
//   file PATH           the next file dialog picks PATH (system path; "file" alone cancels)
//   folder PATH         the next folder dialog picks PATH
//   print PDF           the next print dialog prints to the PDF file
//   menu N              the next popup menu chooses command N (0 dismisses it)
//   clock MS            sets the manual clock (ms since 1970 UTC)
//   tick MS             advances the manual clock, firing due timers
//   wait PATH           real time until the file exists (a path of this machine): for threads
//   dialog ID           the steps up to the matching "end" run inside the next dialog ID;
//                       the block waits until that dialog runs its modal loop
// Inside a dialog block, also:
//   panel ID            the steps up to the matching "end" run inside the dialog's panel (a
//                       child dialog) of template ID, at once
//   click ID            a click on the button ID
//   check ID            a click that checks the check box or radio button ID
//   command ID          the command ID sent to the dialog (menu items, tool-bar buttons)
//   text ID TEXT        the control's text, with its change notification
//   choose ID TEXT      the combo-box item, with its selection change
//   row ID N            a click on row N of the list control ID (-1: outside every row)
//   dblclick ID N       a double click on row N of the list control ID
//   mouse ID X Y        a left-button press at X,Y in the dialog's panel of template ID (0: in
//                       the dialog itself)
//   drag ID X1 Y1 X2 Y2 the left button pressed at X1,Y1 there, moved to X2,Y2 and released
//   screenshot PATH     the dialog as it shows now, saved as a PNG file (a path of this machine)
//   close N             ends the dialog with N when it is still running
// A failure of a step, a box without an answer or an unknown dialog ends the program with a
// message on standard error and exit status 3.
#include <string>

// Reads the file named by MANOMETRY_UI_SCRIPT, when set, and arms its steps. Returns false
// when the variable is not set.
bool RunUiScriptFileFromEnvironment();
// True once a script file of the environment was armed: the program runs in virtual time, and
// work it would pace with threads of its own is paced by its timers instead.
bool UiScriptFileRunning();
// Arms the steps of a script text; a syntax error ends the program as a failed step does.
void RunUiScriptText(const std::string& utf8Text);
