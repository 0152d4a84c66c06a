/*
 * Runs the dialog for nine diagnosis texts and keeps them in a binary archive below the program
 * folder. Opening loads the file, or falls back to the defaults if that fails; the store button
 * reads the edit fields and rewrites the file. The edit ids, default texts and m_values share one
 * index, so a change of order has to be made in all three.
 */
#include "acquisition/display/DiagnoseSetup.h"

#include <vector>

#include "acquisition/device/DeviceState.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

namespace {

const UINT kEdits[CDiagnoseSetup::kValueCount] = {IDC_DIAG_LES,         IDC_DIAG_UES,         IDC_DIAG_LOW_LIMIT,
                                                  IDC_DIAG_HIGH_LIMIT,  IDC_DIAG_CONTRACTION, IDC_DIAG_MALE_REST,
                                                  IDC_DIAG_FEMALE_REST, IDC_DIAG_RAIR,        IDC_DIAG_PARADOXICAL};
const char* const kDefaults[CDiagnoseSetup::kValueCount] = {"15-45", "46-81", "180", "30", "20",
                                                            "50",    "45",    "40",  "20"};
// A file made here: the oldest version, whose reader takes the standard number after the texts.
const char kNewFileVersion[] = "V1.0";

CString DiagnosisPath()
{
    return g_exeDir + "\\iniPara\\Diasetup0001.1";
}

// The file keeps UES before LES.
void SerializeValues(CArchive& ar, CString* values)
{
    // Each entry is the m_values index for that place in the file. Loading and storing use this
    // one list, so the two directions cannot drift apart.
    const int order[CDiagnoseSetup::kValueCount] = {1, 0, 2, 3, 4, 5, 6, 7, 8};
    for (int i : order) {
        if (ar.IsStoring())
            ar << values[i];
        else
            ar >> values[i];
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDiagnoseSetup, CDialog)
    ON_BN_CLICKED(IDC_DIAG_LOAD_DEFAULTS, OnLoadDefaults)
    ON_BN_CLICKED(IDC_DIAG_STORE_DEFAULTS, OnStoreDefaults)
END_MESSAGE_MAP()

CDiagnoseSetup::CDiagnoseSetup(CWnd* parent) : CDialog(IDD_ACQ_DIAGNOSE_SETUP, parent)
{
    for (int i = 0; i < 5; ++i)
        m_values[i] = kDefaults[i];
}

bool CDiagnoseSetup::SerializeSettings(int load)
{
    const CString path = DiagnosisPath();
    const bool exists = PathFileExists(path);
    // A missing file is an error only when loading; a store goes on and creates it.
    if (load && !exists) {
        AfxMessageBox("初次未使用RHM设置，请设置RHM！");
        return false;
    }
    try {
        CString version = kNewFileVersion;
        CString read[kValueCount];
        std::vector<BYTE> tail;
        if (exists) {
            CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
            CArchive ar(&file, CArchive::load);
            ar >> version;
            // When storing, the old texts go into a scratch array, only to move the archive past
            // them, so that what is left is the tail. The new texts in m_values stay untouched.
            SerializeValues(ar, load ? m_values : read);
            if (load)
                return true;
            tail.resize((size_t)ar.BytesLeft());
            if (!tail.empty())
                ar.ReadExact(tail.data(), tail.size());
        }
        // The texts change length, so the file is written whole with its old tail after them.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // The version read from the old file is written back, so it still matches the tail that is
        // kept.
        ar << version;
        SerializeValues(ar, m_values);
        if (exists) {
            if (!tail.empty())
                ar.Write(tail.data(), (UINT)tail.size());
        } else {
            ar << 0;  // the diagnosis standard
        }
        // Closing inside the try lets a failed last write return false instead of passing
        // unnoticed.
        ar.Close();
        file.Close();
        return true;
    } catch (...) {
        return false;
    }
}

BOOL CDiagnoseSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A load that breaks off halfway may have replaced some of the texts; OnLoadDefaults sets all
    // nine, so no mixture is shown.
    if (!SerializeSettings(1))
        OnLoadDefaults();
    ShowValues();
    return TRUE;
}

void CDiagnoseSetup::ShowValues()
{
    for (int i = 0; i < kValueCount; ++i)
        SetDlgItemText(kEdits[i], m_values[i]);
}

void CDiagnoseSetup::ReadValues()
{
    for (int i = 0; i < kValueCount; ++i)
        GetDlgItemText(kEdits[i], m_values[i]);
}

void CDiagnoseSetup::OnLoadDefaults()
{
    for (int i = 0; i < kValueCount; ++i)
        m_values[i] = kDefaults[i];
    ShowValues();
}

void CDiagnoseSetup::OnStoreDefaults()
{
    ReadValues();
    // A successful store ends the dialog with IDCANCEL, so the caller gets IDOK only from OnOK,
    // which updates m_values without writing the file.
    if (SerializeSettings(0))
        EndDialog(IDCANCEL);
    else
        AfxMessageBox("参数设置失败，请重新尝试...");
}

void CDiagnoseSetup::OnOK()
{
    ReadValues();
    CDialog::OnOK();
}
