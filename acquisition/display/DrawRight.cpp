/*
 * Offers the event-mark buttons that fit the current study type and turns a click into a named
 * mark request to the acquisition window. OnInitDialog hides all buttons and then shows the set
 * chosen by g_testType, moving or relabelling a few that several study types share. The click
 * handlers differ just in the arguments they give to Request, which runs the checks, asks for the
 * catheter depth where needed, passes the name on and updates the operator guidance. The window is
 * reached through the global g_drawDlgForMarks, which the constructor sets. In an esophageal study
 * the buttons start disabled and stay so until EnableMarkButtons(true) is called.
 */
#include "acquisition/display/DrawRight.h"

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

BEGIN_MESSAGE_MAP(DrawRight, CDialog)
    ON_BN_CLICKED(IDC_MARK_DEEP_BREATHE, OnMarkDeepBreathe)
    ON_BN_CLICKED(IDC_MARK_REST_PRESSURE, OnMarkRestPressure)
    ON_BN_CLICKED(IDC_MARK_DRY_SWALLOW, OnMarkDrySwallow)
    ON_BN_CLICKED(IDC_MARK_WET_SWALLOW, OnMarkWetSwallow)
    ON_BN_CLICKED(IDC_MARK_COOKIE_SWALLOW, OnMarkCookieSwallow)
    ON_BN_CLICKED(IDC_MARK_CONTINUOUS_SWALLOW, OnMarkContinuousSwallow)
    ON_BN_CLICKED(IDC_MARK_DEFINE_ESO, OnMarkDefineEsophageal)
    ON_BN_CLICKED(IDC_MARK_UES, OnMarkUesManometry)
    ON_BN_CLICKED(IDC_MARK_PASTE_SWALLOW, OnMarkPasteSwallow)
    ON_BN_CLICKED(IDC_MARK_COUGH, OnMarkCough)
    ON_BN_CLICKED(IDC_MARK_RELAX, OnMarkRelax)
    ON_BN_CLICKED(IDC_MARK_CONTRACTION, OnMarkContraction)
    ON_BN_CLICKED(IDC_MARK_DEFECATION, OnMarkDefecation)
    ON_BN_CLICKED(IDC_MARK_RAIR, OnMarkRair)
    ON_BN_CLICKED(IDC_MARK_SENSATION1, OnMarkSensation1)
    ON_BN_CLICKED(IDC_MARK_SENSATION2, OnMarkSensation2)
    ON_BN_CLICKED(IDC_MARK_SENSATION3, OnMarkSensation3)
    ON_BN_CLICKED(IDC_MARK_SENSATION4, OnMarkSensation4)
    ON_BN_CLICKED(IDC_MARK_DEFINE_ANO, OnMarkDefine)
    ON_BN_CLICKED(IDC_MARK_DEFINE, OnMarkDefine)
    ON_BN_CLICKED(IDC_MARK_REST, OnMarkRest)
    ON_BN_CLICKED(IDC_MARK_EAT, OnMarkEat)
    ON_BN_CLICKED(IDC_MARK_SLEEP, OnMarkSleep)
    ON_BN_CLICKED(IDC_MARK_GET_UP, OnMarkGetUp)
    ON_BN_CLICKED(IDC_MARK_SUPINE_END, OnMarkSupineEnd)
    ON_BN_CLICKED(IDC_MARK_SIT_START, OnMarkSitStart)
    ON_BN_CLICKED(IDC_MARK_RDC, OnMarkRdc)
    ON_BN_CLICKED(IDC_MARK_LONG_CONTRACTION, OnMarkLongContraction)
END_MESSAGE_MAP()

namespace {

const UINT kEsophagealButtons[] = {IDC_MARK_DRY_SWALLOW,       IDC_MARK_WET_SWALLOW, IDC_MARK_COOKIE_SWALLOW,
                                   IDC_MARK_CONTINUOUS_SWALLOW, IDC_MARK_DEEP_BREATHE, IDC_MARK_REST_PRESSURE,
                                   IDC_MARK_DEFINE_ESO,         IDC_MARK_UES};
const UINT kAnorectalButtons[] = {IDC_MARK_REST_PRESSURE, IDC_MARK_COUGH,      IDC_MARK_RELAX,      IDC_MARK_CONTRACTION,
                                  IDC_MARK_DEFECATION,    IDC_MARK_RAIR,       IDC_MARK_SENSATION1, IDC_MARK_SENSATION2,
                                  IDC_MARK_SENSATION3,    IDC_MARK_SENSATION4, IDC_MARK_DEFINE_ANO};
// The buttons that EnableMarkButtons switches. Of the anorectal set it holds just the rest
// pressure button, so the others in that set keep their state. A new esophageal button must be
// added here as well, or it will not follow the enabling.
const UINT kEnabledWithRecording[] = {IDC_MARK_DRY_SWALLOW, IDC_MARK_WET_SWALLOW, IDC_MARK_COOKIE_SWALLOW,
                                      IDC_MARK_CONTINUOUS_SWALLOW, IDC_MARK_DEFINE_ESO, IDC_MARK_DEEP_BREATHE,
                                      IDC_MARK_REST_PRESSURE, IDC_MARK_UES, IDC_MARK_PASTE_SWALLOW, IDC_MARK_DEFINE,
                                      IDC_MARK_REST, IDC_MARK_EAT, IDC_MARK_SLEEP, IDC_MARK_GET_UP,
                                      IDC_MARK_SUPINE_END, IDC_MARK_SIT_START, IDC_MARK_RDC};
// OnInitDialog hides exactly these before it shows a set. A button added to the dialog has to be
// listed here, or it keeps the visibility of the dialog template in all study types.
const UINT kAllButtons[] = {IDC_MARK_DRY_SWALLOW, IDC_MARK_WET_SWALLOW, IDC_MARK_COOKIE_SWALLOW,
                            IDC_MARK_CONTINUOUS_SWALLOW, IDC_MARK_DEFINE_ESO, IDC_MARK_DEEP_BREATHE,
                            IDC_MARK_REST_PRESSURE, IDC_MARK_COUGH, IDC_MARK_RELAX, IDC_MARK_CONTRACTION,
                            IDC_MARK_DEFECATION, IDC_MARK_RAIR, IDC_MARK_SENSATION1, IDC_MARK_SENSATION2,
                            IDC_MARK_UES, IDC_MARK_DEFINE, IDC_MARK_PASTE_SWALLOW, IDC_MARK_SENSATION3,
                            IDC_MARK_SENSATION4, IDC_MARK_DEFINE_ANO, IDC_MARK_REST, IDC_MARK_EAT, IDC_MARK_SLEEP,
                            IDC_MARK_GET_UP, IDC_MARK_SUPINE_END, IDC_MARK_SIT_START, IDC_MARK_RDC,
                            IDC_MARK_LONG_CONTRACTION};

// Asked both when the buttons are labelled and when they are clicked, so that the label and the
// name of the mark agree.
bool Duodenal()
{
    return g_testType == "十二指肠测压";
}

} // namespace

// A null window leaves the previously recorded one in place.
DrawRight::DrawRight(CDrawDlg* window) : CDialog(IDD_DRAWRIGHT, window)
{
    if (window)
        g_drawDlgForMarks = window;
}

void DrawRight::Show(UINT id, bool show)
{
    if (CWnd* button = GetDlgItem(id))
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void DrawRight::EnableMarkButtons(bool enable)
{
    for (UINT id : kEnabledWithRecording)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
}

BOOL DrawRight::OnInitDialog()
{
    // The base call comes first, before the controls are looked up and changed. A study type that
    // matches no branch below ends with all buttons hidden.
    CDialog::OnInitDialog();
    for (UINT id : kAllButtons)
        Show(id, false);
    if (g_testType == "食管测压") {
        // Every button of the esophageal set is in kEnabledWithRecording, so all of them appear
        // greyed out at first.
        EnableMarkButtons(false);
        for (UINT id : kEsophagealButtons)
            Show(id, true);
    } else if (g_testType == "肛直肠测压") {
        for (UINT id : kAnorectalButtons)
            Show(id, true);
    } else if (g_testType == "ODDIS测压" || Duodenal() || g_testType == "结肠测压") {
        // An ODDIS study gets this button alone; the colonic and duodenal studies add their own
        // below.
        Show(IDC_MARK_DEFINE, true);
        if (g_testType == "结肠测压") {
            for (UINT id : {IDC_MARK_REST_PRESSURE, IDC_MARK_REST, IDC_MARK_EAT, IDC_MARK_SLEEP, IDC_MARK_GET_UP})
                Show(id, true);
            // The colonic set reuses buttons laid out for other studies, so two of them are moved
            // to fixed pixel positions in the panel.
            if (CWnd* button = GetDlgItem(IDC_MARK_DEFINE))
                button->MoveWindow(5, 245, 65, 38);
            if (CWnd* button = GetDlgItem(IDC_MARK_REST_PRESSURE))
                button->MoveWindow(5, 32, 65, 38);
        } else if (Duodenal()) {
            for (UINT id : {IDC_MARK_EAT, IDC_MARK_REST_PRESSURE, IDC_MARK_SLEEP, IDC_MARK_GET_UP})
                Show(id, true);
            // The duodenal study reuses the sleep and get-up buttons under other labels.
            // OnMarkSleep and OnMarkGetUp send these same texts as mark names, so both places must
            // change together.
            SetDlgItemText(IDC_MARK_SLEEP, "激发试验");
            SetDlgItemText(IDC_MARK_GET_UP, "咳嗽");
        }
    }
    return TRUE;
}

// Nothing happens without a recorded window or when the pressure and valve check fails. A handler
// gives either from and to, for a step in the guidance sequence, or shown, for guidance that
// leaves the current step as it is.
void DrawRight::Request(const char* name, bool depthFirst, int from, int to, int shown)
{
    CDrawDlg* window = g_drawDlgForMarks;
    if (!window)
        return;
    if (!window->m_water.CheckPressureAndValves())
        return;
    g_markPlaced = 1;
    // The press ends with the depth dialog, even when it is accepted, and the mark needs another
    // press. After Cancel the depth is still unset, so that press asks again.
    if (depthFirst && !window->m_catheterDepthSet) {
        window->OnCatheterDepth();
        return;
    }
    window->RequestMark(name);
    // The step moves on just from the expected one: Deep Breathe at 1008 leads to 1009, and
    // pressing it again at 1009 requests another mark but leaves the guidance alone.
    if (from && window->GuidanceStep() == from) {
        window->SetGuidanceStep(to);
        window->ShowOperatorGuidance(to);
    } else if (shown) {
        window->ShowOperatorGuidance(shown);
    }
}

// First of three chained steps: deep breathe takes 1008 to 1009, rest pressure 1009 to 1010 and
// the wet swallow 1010 to 1011.
void DrawRight::OnMarkDeepBreathe() { Request("Deep Breathe", false, 1008, 1009); }
void DrawRight::OnMarkRestPressure()
{
    // The button is shared. In an anorectal study it displays step 2010 without changing the
    // current step; in the other studies it takes part in the 1009 to 1010 sequence.
    if (g_testType == "肛直肠测压")
        Request("Rest Pressure", false, 0, 0, 2010);
    else
        Request("Rest Pressure", false, 1009, 1010);
}
void DrawRight::OnMarkDrySwallow() { Request("Dry Swallow", false); }
void DrawRight::OnMarkWetSwallow() { Request("Wet Swallow 5ml", false, 1010, 1011); }
void DrawRight::OnMarkCookieSwallow() { Request("Cookie Swallow", false, 0, 0, 1012); }
void DrawRight::OnMarkContinuousSwallow() { Request("Continous Swallow", false, 0, 0, 1012); }
void DrawRight::OnMarkDefineEsophageal() { Request("Define Mark", true); }
void DrawRight::OnMarkUesManometry() { Request("UES Manometry", true); }
void DrawRight::OnMarkPasteSwallow() { Request("Paste Swallow", true); }
void DrawRight::OnMarkCough() { Request("Cough", false, 0, 0, 2009); }
void DrawRight::OnMarkRelax() { Request("Relax", false, 0, 0, 2014); }
void DrawRight::OnMarkContraction() { Request("Contraction", false, 0, 0, 2011); }
void DrawRight::OnMarkDefecation() { Request("Defecation", false, 0, 0, 2011); }
// Unlike the other anorectal marks with guidance, this one and the four sensations require the
// catheter depth first.
void DrawRight::OnMarkRair() { Request("RAIR", true, 0, 0, 2012); }
void DrawRight::OnMarkSensation1() { Request("Sensation1", true, 0, 0, 2013); }
void DrawRight::OnMarkSensation2() { Request("Sensation2", true, 0, 0, 2013); }
void DrawRight::OnMarkSensation3() { Request("Sensation3", true, 0, 0, 2013); }
void DrawRight::OnMarkSensation4() { Request("Sensation4", true, 0, 0, 2015); }
// Serves both IDC_MARK_DEFINE and IDC_MARK_DEFINE_ANO, and makes the same request as
// OnMarkDefineEsophageal.
void DrawRight::OnMarkDefine() { Request("Define Mark", true); }
void DrawRight::OnMarkRest() { Request("Rest", true); }
void DrawRight::OnMarkEat() { Request("Eat", true); }
// The name follows the label that OnInitDialog gave the button.
void DrawRight::OnMarkSleep() { Request(Duodenal() ? "激发试验" : "Sleep", true); }
void DrawRight::OnMarkGetUp() { Request(Duodenal() ? "咳嗽" : "Get up", true); }
void DrawRight::OnMarkSupineEnd() { Request("Supine End(卧位结束)", true); }
void DrawRight::OnMarkSitStart() { Request("Sit Start(坐位开始)", true); }
void DrawRight::OnMarkRdc() { Request("RDC", true); }
void DrawRight::OnMarkLongContraction() { Request("Long Contraction", false, 0, 0, 2011); }
