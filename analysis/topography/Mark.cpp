/*
 * Offers the mark kinds of the current test code and passes the choice on through two shared
 * values, g_currentMarkKind and g_placeMarkMode. The window is modeless, so Open returns at once
 * and the choice arrives later. Closing it destroys the window, and with it the object.
 */
#include "analysis/topography/Mark.h"

#include <algorithm>

#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"

BEGIN_MESSAGE_MAP(Mark, CDialog)
    ON_BN_CLICKED(IDC_MARK_OK, OnClickedOk)
    ON_BN_CLICKED(IDC_MARK_CANCEL, OnClickedCancel)
    ON_LBN_DBLCLK(IDC_MARK_LIST, OnDblclkMarkList)
END_MESSAGE_MAP()

Mark::Mark(CWnd* parent) : CDialog(IDD_MARK_KIND, parent) {}

Mark* Mark::Open(CWnd* parent)
{
    Mark* chooser = new Mark(parent);
    if (!chooser->Create(IDD_MARK_KIND, parent)) {
        delete chooser;
        return nullptr;
    }
    chooser->ShowWindow(SW_SHOW);
    return chooser;
}

void Mark::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_MARK_LIST, m_kindList); }

BOOL Mark::OnInitDialog()
{
    CDialog::OnInitDialog();
    const char* const* names = nullptr;
    int count = 0;
    // Each count has to fit its name table, since the loop below reads that many entries. An
    // unknown test code leaves the list empty.
    switch (g_testCode) {
    case 1: names = g_markNamesEso, count = 11; break;
    case 2: names = g_markNamesAno, count = std::min(g_markKindCount, 14); break;
    case 4: names = g_markNamesOddi, count = 3; break;
    case 5: names = g_markNamesDuo, count = 4; break;
    case 6: names = g_markNamesCol, count = 8; break;
    default: break;
    }
    for (int i = 0; i < count; ++i)
        m_kindList.AddString(names[i]);
    CenterWindow();
    return TRUE;
}

// Without a selection it shows a message and stays open. Otherwise the kind is stored before the
// window goes, because DestroyWindow ends in PostNcDestroy, which deletes this object; no member
// may be used after it.
void Mark::Choose()
{
    const int selected = m_kindList.GetCurSel();
    if (selected < 0) {
        MessageBox("请选择吞咽标记", nullptr, MB_OK);
        return;
    }
    m_kindList.GetText(selected, g_currentMarkKind);
    g_placeMarkMode = true;
    DestroyWindow();
}

void Mark::OnClickedOk() { Choose(); }

void Mark::OnDblclkMarkList() { Choose(); }

void Mark::OnClickedCancel()
{
    g_placeMarkMode = false;
    DestroyWindow();
}

// The base class would call EndDialog, which only hides a modeless dialog, so the object would
// never be freed.
void Mark::OnOK() { DestroyWindow(); }

void Mark::OnCancel() { DestroyWindow(); }

// Requires an object made with new, as Open does.
void Mark::PostNcDestroy() { delete this; }
