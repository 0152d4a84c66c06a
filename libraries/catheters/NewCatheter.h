#pragma once
// The catheter dialog "新建导管": the catheter list of the database, a new catheter with its
// sensor rows, the use state, deleting, importing parameter files, and the catheter picture.
#include <cstdlib>
#include <vector>

#include "platform/base/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CStatic.h"

class CArchive;
class CCatheterParameterFile;
class CCatheterStatement;
class _com_error;

class CNewCatheter : public CDialog {
public:
    explicit CNewCatheter(CWnd* parent = nullptr);

    CString m_catheterNumber;
    CString m_catheterName;
    CString m_model;
    int m_pressureCount = 0;
    int m_impedanceCount = 0;
    int m_phCount = 0;
    int m_temperatureCount = 0;
    int m_ratio = 0;
    CString m_unit;
    CString m_manometryMode;
    int m_useState = 0;
    BYTE m_modify = 0;
    CStatic m_picture;
    CListCtrl m_catheterList;

    // Choice mode: the examination's study type and perfusion type pick the first row shown,
    // "选择" or a double click ends the dialog with the row's catheter in m_chosenCatheter.
    BOOL m_choiceMode = FALSE;
    CString m_studyType;
    CString m_perfusionType;
    BOOL m_scanMode = FALSE;
    CString m_scannedCode;
    int m_chosenCatheter = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSave();
    afx_msg void OnNew();
    afx_msg void OnModify();
    afx_msg void OnDelete();
    afx_msg void OnCloseButton();
    afx_msg void OnSelchangeManometryMode();
    afx_msg void OnClickCatheterList(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClickCatheterList(NMHDR* header, LRESULT* result);
    afx_msg void OnImportCatheterFile();
    afx_msg void OnInsertPicture();
    afx_msg void OnSavePicture();
    afx_msg void OnPaint();
    afx_msg void OnChoose();
    afx_msg void OnDblclkCatheterList(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

public:
    void LoadCatheterList();
    void ImportCatheterFile();
    void DrawCatheterPicture();

private:
    int CatheterNumber() const { return atoi(m_catheterNumber); }
    // Cells of a list row into the inputs; a row below 0 empties them.
    void CopyRowToInputs(int row);
    void EnableInputs(BOOL enable);
    // Shows or hides the impedance, pH and temperature fields for the mode.
    void ShowSolidFields(BOOL show);
    void ShowDatabaseError(const _com_error& e, const char* format);
    void InitChoiceMode();
    // The first row of the examination's kind, or 0.
    int ExaminationRow();

    // Catheter and sensor rows.
    void WriteNewCatheter();
    void UpdateUseState();
    void InsertSensorRows(int number, int& serial, const char* kind, char letter, int count, const CString& region,
                          const char* const* matrix, int matrixRows);

    // Parameter file import.
    BOOL ImportBlock(CArchive& ar);
    BOOL QueueBlock(const CCatheterParameterFile& block, std::vector<CCatheterStatement>& queue);
    void CopyToCatheterFolder(const CString& path, const CString& fileName);

    // Picture.
    void StoreCatheterPicture();
    void ShowStoredPicture();
};
