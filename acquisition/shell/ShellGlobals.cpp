/*
 * Defines the shell's shared values as they stand before start-up. CTESTDlg::OnInitDialog then
 * sets the three floats, and the panel sizes stay 0 until the panels have been created.
 */
#include "acquisition/shell/ShellGlobals.h"

CString g_examDoctor;
CString g_appVersionText;
CString g_releaseDateText;

CString g_markNamesEso[10] = {"Cookie Swallow", "Paste Swallow", "Wet Swallow 15ml", "Wet Swallow 5ml",
                              "Dry Swallow",    "Define Mark",   "Deep Breathe",     "Continous Swallow",
                              "Rest Pressure",  "UES Manometry"};
CString g_markNamesAno[11] = {"Relax",      "Cough",      "Defecation", "Contraction", "RAIR",       "Sensation1",
                              "Sensation2", "Sensation3", "Sensation4", "Catheter",    "Define Mark"};
// The counts repeat the array lengths, and CTESTDlg::OnInitDialog assigns 10 and 11 again, so a
// new name means changing both places.
int g_markNameCountEso = 10;
int g_markNameCountAno = 11;

hrmdisplaystruct g_hrmDisplay;

CFont g_tableFont;
CFont g_listFont;

float g_calibrationPressure = 0.0f;
float g_enteredCatheterDepth = 0.0f;
float g_impedanceScaleValue = 0.0f;

int g_childPanelWidth = 0;
int g_searchPanelHeight = 0;
int g_patientCountPanelHeight = 0;
int g_patientCountPanelWidth = 0;
int g_studyCountPanelHeight = 0;
