/*
 * Fills a rich edit with the result report and prints it on request. When the dialog opens it
 * writes the report from the records that ReportArguments.h exposes, so those must be set before
 * the dialog runs. Writing goes on at the end of the text: clear the window, prepare the character
 * formats, write the date, then lists, average tables and swallow tables. Titles go in through
 * Append, rows through AppendLine, which also sets tab stops; the tab counts in the text and the
 * stops must therefore change together.
 */
#include "libraries/resultreport/Form.h"

#include <algorithm>
#include <cstring>

#include "libraries/picturereport/richedit/RichTextPrinter.h"
#include "libraries/resultreport/ReportArguments.h"
#include "platform/base/CTime.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Ostrelia/resource.h"

namespace {

// Records may leave text pointers null; these print as empty text.
const char* Text(const char* s) { return s ? s : ""; }

// Filler tabs after a label of L bytes: ceil((40 − L) / 8), none from 40 bytes on.
CString Tabs(const char* label) {
    // The cast comes before the subtraction, since an unsigned difference would wrap for a label
    // over 40 bytes. A 7-byte label leaves 33, so (33 + 7) / 8 gives 5 tabs.
    const int n = 40 - (int)std::strlen(Text(label));
    return n > 0 ? CString('\t', (n + 7) / 8) : CString();
}

CString Label(const char* label) { return CString("\r\n") + Text(label) + Tabs(label); }

void SetFace(CHARFORMAT& cf, const char* face) {
    std::memset(cf.szFaceName, 0, sizeof(cf.szFaceName));
    std::strncpy(cf.szFaceName, face, LF_FACESIZE - 1);
}

// Tab stops in twips. A label's filler tabs (3 to 5 of them, by its bytes) all end within a
// pixel or two of the value column, whatever the label's width in the font: the label stops lie
// one pixel apart just before it; heading lines reach it with five tabs. Then one column per
// value: narrow for the sensor rows; in the other rows wide enough for their heads and values
// (a pressure range in the third).
const LONG kValueColumn = 2400;
const LONG kLabelStops[5] = {kValueColumn - 60, kValueColumn - 45, kValueColumn - 30, kValueColumn - 15, kValueColumn};
const LONG kNarrowColumn = 880;
const LONG kWideColumns[4] = {1500, 1500, 1800, 1500};
const LONG kWideColumn = 1200;

// A cell is one column: tabs it begins with would skip a column.
CString Cell(const char* text) {
    // Tabs alone are trimmed, so leading spaces stay and shift the text within its column.
    CString cell = Text(text);
    cell.TrimLeft('\t');
    return cell;
}

// Counts beyond the records' room are cut to it.
int Columns(const resulttable& t) { return std::clamp(t.columnCount, 0, 36); }
int Entries(const resultlist& l) { return std::clamp(l.count, 0, 20); }

} // namespace

BEGIN_MESSAGE_MAP(CForm, CDialog)
    ON_BN_CLICKED(IDC_BUTTON_PRINT, OnPrint)
    ON_BN_CLICKED(IDC_BUTTON_SHOW, OnShowResult)
    ON_BN_CLICKED(IDC_BUTTON_SHOW2, OnShowResult2)
    ON_BN_CLICKED(IDC_BUTTON_DESELECT, OnDeselectAll)
END_MESSAGE_MAP()

CForm::CForm(CWnd* parent) : CDialog(IDD_FORM, parent) {}

void CForm::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RICHEDIT_REPORT, m_richEdit);
}

// The base call binds m_richEdit through DoDataExchange, so it must come before the report is
// written. Writing leaves the insertion point at the end, hence the move to 0 afterwards; FALSE
// keeps the focus set here.
BOOL CForm::OnInitDialog() {
    CDialog::OnInitDialog();
    OnShowResult2();
    m_richEdit.SetFocus();
    m_richEdit.SetSel(0, 0);
    return FALSE;
}

void CForm::OnPrint() { PrintRichEdit(m_richEdit); }

BOOL CForm::PrintRichEdit(CRichEditCtrl& edit) { return RichTextPrinter::Print(edit); }

void CForm::OnDeselectAll() { m_richEdit.SetSel(-1, 0); }

void CForm::PrepareFormats() {
    m_normal = CHARFORMAT{};
    m_normal.cbSize = sizeof(CHARFORMAT);
    m_richEdit.GetDefaultCharFormat(m_normal);
    // In twips: 220 / 20 = 11 points.
    m_normal.yHeight = 220;
    SetFace(m_normal, "宋体");

    m_bold = CHARFORMAT{};
    m_bold.cbSize = sizeof(CHARFORMAT);
    // Bold and underline are both in the mask, so the bit missing from dwEffects is switched off:
    // titles are not underlined, and m_underline, copied from this format, is not bold.
    m_bold.dwMask = CFM_BOLD | CFM_UNDERLINE | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET;
    m_bold.dwEffects = CFE_BOLD;
    m_bold.yHeight = 220;
    m_bold.crTextColor = RGB(0, 0, 0);
    m_bold.bCharSet = 0;
    m_bold.bPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    SetFace(m_bold, "宋体");

    m_underline = m_bold;
    m_underline.dwEffects = CFE_UNDERLINE;
}

void CForm::Append(const CString& piece, CHARFORMAT& format) {
    m_richEdit.SetWordCharFormat(format);
    Append(piece);
}

void CForm::Append(const CString& piece) {
    // Moves to the end first, because ReplaceSel would otherwise overwrite a selection or insert
    // at the user's position.
    m_richEdit.SetSel(-1, -1);
    m_richEdit.ReplaceSel(piece, FALSE);
}

void CForm::AppendLine(const CString& piece, CHARFORMAT& format, bool wideColumns) {
    const long start = m_richEdit.GetTextLength();
    Append(piece, format);
    PARAFORMAT tabs{};
    tabs.cbSize = sizeof(tabs);
    tabs.dwMask = PFM_TABSTOPS;
    for (int k = 0; k < MAX_TAB_STOPS; ++k) {
        const LONG column = !wideColumns ? kNarrowColumn : k - 5 < 4 ? kWideColumns[k - 5] : kWideColumn;
        tabs.rgxTabs[k] = k < 5 ? kLabelStops[k] : tabs.rgxTabs[k - 1] + column;
    }
    tabs.cTabCount = MAX_TAB_STOPS;
    // The piece's paragraphs, not the one it was appended to.
    m_richEdit.SetSel(start + 1, -1);
    m_richEdit.SetParaFormat(tabs);
    // Drops the selection, so the format set for the next piece does not restyle this one.
    m_richEdit.SetSel(-1, -1);
}

void CForm::WriteDate() {
    const CTime now = CTime::GetCurrentTime();
    CString date;
    date.Format("%d-%d-%d\r\n", now.GetYear(), now.GetMonth(), now.GetDay());
    Append(date, m_bold);
}

// The title has no line break after it; each label begins with one, and the last break closes the
// list. An empty list thus shows its title alone.
void CForm::WriteList(const resultlist& list) {
    Append(CString("\r\n") + Text(list.title), m_bold);
    CString piece;
    for (int i = 0; i < Entries(list); ++i) {
        CString value;
        value.Format("%s%.1lf %s", "", (double)list.values[i], Text(list.units[i]));
        piece += Label(list.names[i]) + value;
    }
    AppendLine(piece + "\r\n", m_normal, false);
}

// Rows 0 and 1 have one value per column, rows 2 and 3 a single one, rows 4 to 6 text cells. Each
// value is followed by a tab, so the unit lands in the next column; with no columns it stands at
// the value column itself.
void CForm::WriteTable(const resulttable& t, bool singleSwallow) {
    Append(CString("\r\n") + Text(t.title) + "\r\n", m_bold);
    const int n = Columns(t);
    CString s;

    CString heading = "\r\n\t\t\t\t\t";
    for (int c = 0; c < n; ++c)
        heading += CString(Text(t.columnHeadings[c])) + "\t";
    AppendLine(heading, m_underline, false);
    CString line = Label(t.rowLabels[0]);
    for (int c = 0; c < n; ++c) {
        s.Format("%d\t", t.row0Values[c]);
        line += s;
    }
    AppendLine(line + Text(t.units[0]), m_normal, false);

    line = Label(t.rowLabels[1]);
    for (int c = 0; c < n; ++c) {
        s.Format("%.2f\t", (double)t.row1Values[c]);
        line += s;
    }
    AppendLine(line + Text(t.units[1]), m_normal, false);

    s.Format("%.2f\t", (double)t.row2Value);
    AppendLine(Label(t.rowLabels[2]) + s + Text(t.units[2]), m_normal, true);
    s.Format("%.2f\t", (double)t.row3Value);
    AppendLine(Label(t.rowLabels[3]) + s + Text(t.units[3]), m_normal, true);

    heading = "\r\n\r\n\t\t\t\t\t";
    line = Label(t.rowLabels[4]);
    for (int c = 0; c < 5; ++c) {
        heading += Cell(t.row4Headings[c]) + "\t";
        line += Cell(t.row4Values[c]) + "\t";
    }
    AppendLine(heading, m_underline, true);
    AppendLine(line + Text(t.units[4]), m_normal, true);

    line = Label(t.rowLabels[5]);
    for (int c = 0; c < 3; ++c)
        line += Cell(t.row5Values[c]) + "\t";
    AppendLine(line + Text(t.units[5]), m_normal, true);

    line = Label(t.rowLabels[6]);
    for (int c = 0; c < 3; ++c)
        line += Cell(t.row6Values[c]) + "\t";
    // What follows begins with its own line break, so either ending leaves one blank line before
    // row 7.
    AppendLine(line + Text(t.units[6]) + (singleSwallow ? "\r" : "\r\n"), m_normal, true);

    if (singleSwallow) {
        s.Format("%.2f\t", (double)t.row7SwallowValue);
        AppendLine(Label(t.rowLabels[7]) + s + Text(t.units[7]), m_normal, true);
        return;
    }
    heading = "\r\n\t\t\t\t\t";
    for (int c = 0; c < 3; ++c)
        heading += CString(Text(t.row7Headings[c])) + "\t\t";
    AppendLine(heading, m_underline, true);
    // Two tabs match the two after each heading, which puts the count under the first and the
    // percentage under the second.
    s.Format("%d\t\t%.1f\r\n", t.row7Count, (double)t.row7Percent);
    AppendLine(Label(t.rowLabels[7]) + s, m_normal, true);
}

void CForm::OnShowResult2() {
    m_richEdit.SetWindowText("");
    PrepareFormats();
    WriteDate();
    for (int i = 0; i < g_resultListCount; ++i)
        WriteList(g_resultLists[i]);
    for (int i = 0; i < g_averageTableCount; ++i)
        WriteTable(g_averageTables[i], false);
    for (int i = 0; i < g_swallowTableCount; ++i)
        WriteTable(g_swallowTables[i], true);
}

// Writes fixed sample values in place of the caller's records, for the parts whose boxes are
// ticked. Fields left out of the zeroed records print as 0.00, 0 or empty text.
void CForm::OnShowResult() {
    m_richEdit.SetWindowText("");
    PrepareFormats();
    WriteDate();
    if (IsDlgButtonChecked(IDC_CHECK_LES)) {
        resultlist les{};
        les.title = "LES结果";
        const char* names[] = {"LES上缘", "LES下缘", "LES长度", "静息压", "残余压"};
        const float values[] = {38.0f, 42.5f, 4.5f, 22.3f, 8.6f};
        const char* units[] = {"cm", "cm", "cm", "mmHg", "mmHg"};
        les.count = 5;
        for (int i = 0; i < les.count; ++i) {
            les.names[i] = names[i];
            les.values[i] = values[i];
            les.units[i] = units[i];
        }
        WriteList(les);
    }
    if (IsDlgButtonChecked(IDC_CHECK_AVERAGE)) {
        static const char* const headings[] = {"P10", "P11", "P12", "P13", "P14", "P15", "P16", "P17", "P18"};
        resulttable average{};
        average.title = "平均计算 25 吞咽";
        const char* labels[] = {"峰值振幅", "收缩时间", "起始速度", "峰值速度", "静息压", "残余压", "残余百分比", "失败收缩"};
        for (int r = 0; r < 8; ++r)
            average.rowLabels[r] = labels[r];
        average.columnCount = 9;
        for (int c = 0; c < 9; ++c) {
            average.columnHeadings[c] = headings[c];
            average.row0Values[c] = 60 + 5 * c;
            average.row1Values[c] = 3.2f + 0.1f * (float)c;
        }
        WriteTable(average, false);
    }
}
