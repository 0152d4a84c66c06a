#pragma once
// The result report form: the results as formatted text in a read-only rich edit, printed on request.
#include "common/ResultReport.h"
#include "libraries/picturereport/richedit/MyRichEdit.h"
#include "platform/ui/CDialog.h"

class CForm : public CDialog {
public:
    explicit CForm(CWnd* parent = nullptr);

    CMyRichEdit m_richEdit;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPrint();
    afx_msg void OnShowResult();
    afx_msg void OnShowResult2();
    afx_msg void OnDeselectAll();
    BOOL PrintRichEdit(CRichEditCtrl& edit);

    DECLARE_MESSAGE_MAP()

private:
    // The three character formats of the report.
    void PrepareFormats();
    void Append(const CString& piece, CHARFORMAT& format);
    void Append(const CString& piece);
    // A line of the given kind: its paragraphs get the label stops and one column per value.
    void AppendLine(const CString& piece, CHARFORMAT& format, bool wideColumns);
    void WriteDate();
    void WriteList(const resultlist& list);
    void WriteTable(const resulttable& table, bool singleSwallow);

    CHARFORMAT m_normal{};
    CHARFORMAT m_bold{};
    CHARFORMAT m_underline{};
};
