/*
 * Runs the catheter library the way its callers do, against a database built anew for each test.
 * SetUp creates the file, upgrades its tables and opens the connection that is handed to the
 * exports and used by Sql and Query. Launch and ChooseCatheter go through WithExport, which
 * registers a script for the dialog, loads the library, makes one call and unloads it. The script
 * runs while the dialog is modal and works its controls through the free functions at the end, so
 * message box and file dialog answers have to be queued before the launch.
 */
#pragma once
// A host of Sondrel.so: a scratch database of the current schema, the callers' binding of the
// library, and the dialog's controls and rows as the tests read them.
#include <cstdlib>
#include <functional>
#include <vector>

#include "acquisition/shell/TESTDlgDatabase.h"
#include "common/CatheterConfigure.h"
#include "common/DatabaseTables.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/db/Ado.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace sondrel_test {

// The dialog and its name combo share the number 5000 without conflict, since dialog templates and
// controls are numbered separately.
constexpr UINT kDialog = 5000;
constexpr UINT kName = 5000, kModel = 5001, kPressure = 5002, kNumber = 5003, kImpedance = 5004, kPh = 5005,
               kTemperature = 5006, kSave = 5007, kRatio = 5008, kDelete = 5009, kNew = 5010, kPicture = 5011,
               kClose = 5012, kList = 5013, kUnit = 5014, kInsertPicture = 5015, kSavePicture = 5016,
               kMode = 5017, kImport = 5018, kUseState = 5023, kModify = 5024, kChoose = 5025, kCodeLabel = 5026,
               kCode = 5027;

using Rows = std::vector<std::vector<CString>>;

// Falls back to the current folder when the variable is not set.
inline CString WorkFolder() {
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    return SystemPath(work ? work : ".");
}

inline CString LibraryFolder() {
    const char* dir = std::getenv("MANOMETRY_PROGRAM_DIR");
    return SystemPath(dir ? dir : ".");
}

class SondrelHost : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const CString folder = WorkFolder() + "\\Data";
        CreateDirectory(folder);
        const CString path = folder + "\\ZI.did";
        // The -wal and -shm files are SQLite's companions of a database; ones left by an earlier
        // test must not be paired with the new file.
        for (const char* suffix : {"", "-wal", "-shm"})
            DeleteFile(path + suffix);
        CDatabaseTables::CreateBaseDatabase(path);
        // The acquisition program's upgrade brings the tables to the current schema.
        auto previous = platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
        // While the upgrade runs, the hook answers each message box with 1, so nothing waits for a
        // user; the previous hook is put back straight afterwards.
        CTESTDlgDatabase upgrade;
        upgrade.m_databasePath = path;
        upgrade.UpgradeSchema();
        platform::SetMessageBoxHook(previous);
        // Lets go of the global database objects before the test opens its own connection to the
        // same file.
        g_recordset = nullptr;
        g_connection = nullptr;

        m_connection.CreateInstance("ADODB.Connection");
        m_connection->Open(_bstr_t("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path), "", "", 0);
    }
    void TearDown() override {
        // Closed here so that the next SetUp can delete and rebuild the file.
        m_connection->Close();
        m_connection = nullptr;
        UiTest::TearDown();
    }

    // The callers' binding: path from the program folder, existence test, load, look-up, one call, unload.
    void Launch(std::function<void(CDialog&)> script) {
        WithExport(kCatheterConfigureExport, script,
                   [&](void* proc) { reinterpret_cast<ShowNewCatheterFromProc>(proc)(m_connection); });
    }
    // The catheter choice of an examination; returns the export's result.
    int ChooseCatheter(const char* testType, const char* perfusionType, int scanMode, char* code,
               std::function<void(CDialog&)> script) {
        // Stays -1 if WithExport gives up before the call, so a library that failed to load is not
        // mistaken for a result of the export.
        int chosen = -1;
        WithExport(kCatheterChoiceExport, script, [&](void* proc) {
            chosen = reinterpret_cast<ShowCatheterConfigureFromProc>(proc)(m_connection, testType, perfusionType,
                                                                          scanMode, code);
        });
        return chosen;
    }
    // Returns void because the ASSERT macros leave the function with a plain return. The script
    // has to be registered before the call, as the export comes back only after its dialog has
    // closed.
    void WithExport(const char* name, std::function<void(CDialog&)> script, std::function<void(void*)> call) {
        UiScript::OnDialog(kDialog, [script](CDialog& d) {
            script(d);
            // Closes the dialog if the script left it open; otherwise the modal loop would go on
            // and the export would not return.
            if (d.IsModalRunning())
                d.ClickButton(kClose);
        });
        const CString path = LibraryFolder() + "\\Sondrel.dll";
        ASSERT_TRUE(PathFileExists(platform::LibraryFileName(path)));
        HMODULE module = LoadLibrary(path);
        ASSERT_NE(module, nullptr);
        void* proc = reinterpret_cast<void*>(GetProcAddress(module, name));
        ASSERT_NE(proc, nullptr);
        call(proc);
        // Unloading after each call means the next launch loads the library again, as the callers
        // do.
        FreeLibrary(module);
    }

    void Sql(const char* statement) { m_connection->Execute(statement, nullptr, adCmdText); }

    // Turns each value into text, so a numeric result is compared as a string, for example a count
    // of none as "0".
    Rows Query(const char* sql) {
        Rows rows;
        _RecordsetPtr r = m_connection->Execute(sql);
        for (; !r->GetadoEOF(); r->MoveNext()) {
            std::vector<CString> row;
            const long n = r->GetFields()->GetCount();
            for (long c = 0; c < n; ++c)
                row.push_back(VariantToText(r->GetCollect(c)));
            rows.push_back(row);
        }
        return rows;
    }

    // The texts of the message boxes shown so far.
    static std::vector<CString> Boxes() {
        std::vector<CString> texts;
        for (const ShownMessageBox& box : UiScript::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    static void Answer(std::initializer_list<int> answers) {
        // One answer is queued for each message box the test expects, in the order given.
        for (int a : answers)
            UiScript::AnswerMessageBox(a);
    }

    _ConnectionPtr m_connection;
};

// The dialog's controls, from inside a script.
inline void SetText(CDialog& d, UINT id, const char* text) { d.GetDlgItem(id)->SetWindowText(text); }
inline CString Text(CDialog& d, UINT id) {
    CString s;
    d.GetDlgItem(id)->GetWindowText(s);
    return s;
}
inline BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
inline BOOL Visible(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowVisible(); }
inline CListCtrl& List(CDialog& d) { return *static_cast<CListCtrl*>(d.GetDlgItem(kList)); }

// Picks a combo item as the user would, with its selection-change notification.
inline void Choose(CDialog& d, UINT id, const char* item) {
    // Selecting an item from code sends no notification by itself, so the dialog's handler would
    // not run without the message that follows.
    static_cast<CComboBox*>(d.GetDlgItem(id))->SelectString(-1, item);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
}

// A click on a list row (-1: outside every row).
inline void ClickRow(CDialog& d, int row) {
    // The selection is set before the notification goes out, so a handler sees the list as it is
    // after a real click. Row -1 matches no index and clears the selection.
    CListCtrl& list = List(d);
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    NMITEMACTIVATE nm{};
    nm.hdr.hwndFrom = list.m_hWnd;
    nm.hdr.idFrom = kList;
    nm.hdr.code = NM_CLICK;
    nm.iItem = row;
    d.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&nm));
}

// Fills the inputs of a new catheter after "新建".
inline void TypeCatheter(CDialog& d, const char* name, const char* mode, const char* model, int pressure,
                         int impedance = 0, int ph = 0, int temperature = 0) {
    static_cast<CComboBox*>(d.GetDlgItem(kName))->SelectString(-1, name);
    // The mode goes through Choose so that its handler has run before the model and the sensor
    // counts are typed.
    Choose(d, kMode, mode);
    SetText(d, kModel, model);
    CString n;
    n.Format("%d", pressure);
    SetText(d, kPressure, n);
    n.Format("%d", impedance);
    SetText(d, kImpedance, n);
    n.Format("%d", ph);
    SetText(d, kPh, n);
    n.Format("%d", temperature);
    SetText(d, kTemperature, n);
}

} // namespace sondrel_test
