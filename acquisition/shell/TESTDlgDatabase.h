#pragma once
// The main window's database members: the connection to ZI.did and the schema upgrade that
// brings the tables to the level both programs and the libraries expect. The window class
// takes these members over; they work without a window.
#include "acquisition/shell/DatabaseObjects.h"
#include "platform/base/CString.h"

class CTESTDlgDatabase {
public:
    CTESTDlgDatabase();

    BOOL ConnectDatabase();
    _RecordsetPtr OpenQuery(const CString& sql);
    int GetFieldCount(const _RecordsetPtr& recordset);
    BOOL GetFieldName(const _RecordsetPtr& recordset, int index, CString& name);
    BOOL IsColumnMissing(const CString& sql, const CString& column);
    int CountRows(const CString& sql);
    BOOL ExecuteUpgrade(const CString& statement, const CString& column);
    BOOL UpgradePatientTable();
    BOOL UpgradeStudyTable();
    BOOL UpgradePersonTable();
    BOOL UpgradeAnoParaTable();
    BOOL UpgradeRequestNoteAndPatient();
    BOOL CreateReportTable();
    void UpgradeSchema();

    // The program folder + "\Data\ZI.did".
    CString m_databasePath;

private:
    struct AddedColumn {
        const char* name;
        const char* type;
        const char* message;
    };

    BOOL UpgradeTable(const char* table, const AddedColumn* columns, int count, int* added = nullptr);
    BOOL TableExists(const char* table);
    void Execute(const CString& statement);
    void CreateKeyIndexes();
    static CString DuplicateKeys(const char* sql);
};
