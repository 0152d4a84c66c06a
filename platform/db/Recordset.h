#pragma once
// The recordset. Its rows are read whole when it opens, so that an open recordset never holds
// the database back from the other program; a forward-only cursor (also the unspecified one)
// still only moves forward and knows no record count, as with the provider. A recordset opened with a lock other than read-only, whose columns all come from one
// table, can change its rows (PutCollect, Update) and add rows (AddNew, Update).
#include <memory>
#include <vector>

#include "platform/db/AdoPtrs.h"
#include "platform/db/PackedRows.h"
#include "platform/db/RowEditor.h"
#include "platform/db/SqliteStatement.h"

namespace ADODB {

class Recordset : public std::enable_shared_from_this<Recordset> {
public:
    static constexpr const char* ProgId = "ADODB.Recordset";

    // source: the statement text, or a table name with adCmdTable.
    HRESULT Open(const _variant_t& source, const _ConnectionPtr& connection,
                 CursorTypeEnum cursor = adOpenUnspecified, LockTypeEnum lock = adLockUnspecified,
                 long options = adCmdUnspecified);
    HRESULT Open(const _variant_t& source, Connection* connection, CursorTypeEnum cursor = adOpenUnspecified,
                 LockTypeEnum lock = adLockUnspecified, long options = adCmdUnspecified);
    // A command with its parameters; its own connection is used.
    HRESULT Open(const _CommandPtr& command, const _variant_t& connection = vtMissing,
                 CursorTypeEnum cursor = adOpenUnspecified, LockTypeEnum lock = adLockUnspecified,
                 long options = adCmdUnspecified);
    HRESULT Close();
    long GetState() const { return m_open ? adStateOpen : adStateClosed; }

    VARIANT_BOOL GetadoEOF() const;
    VARIANT_BOOL GetBOF() const;
    HRESULT MoveNext();
    HRESULT MovePrevious();
    HRESULT MoveFirst();
    HRESULT MoveLast();
    // -1 for a forward-only cursor.
    long GetRecordCount() const;

    FieldsPtr GetFields();
    // By ordinal (a number) or by name (text, any case).
    _variant_t GetCollect(const _variant_t& index) const;
    void PutCollect(const _variant_t& index, const _variant_t& value);
    HRESULT AddNew();
    HRESULT Update();
    HRESULT CancelUpdate();

    // For the field objects.
    int ColumnCount() const;
    int ColumnIndex(const _variant_t& index) const;
    CString ColumnName(int column) const;
    DataTypeEnum ColumnType(int column) const;
    _variant_t Value(int column) const;
    void SetValue(int column, const _variant_t& value);

    // Opens on a statement of the system with bound values; a statement without rows leaves
    // the recordset closed.
    void OpenStatement(const std::shared_ptr<SqliteDatabase>& database, const CString& sql,
                       const std::vector<BoundValue>& parameters, CursorTypeEnum cursor, LockTypeEnum lock,
                       long options, long* affected = nullptr);

private:
    enum EditMode { editNone, editInProgress, editAdd };
    struct Column {
        CString name;
        DataTypeEnum type;
    };

    void CheckOpen() const;
    void CheckCurrent() const;
    void EndEditBeforeMove();
    void BeginMove(bool backward);

    bool m_scrollable = false;
    bool m_open = false;
    std::vector<Column> m_columns;
    PackedRows m_rows;
    std::vector<RowEditor::RawRow> m_rawRows;
    // -1 before the first row, m_rows.size() after the last.
    long m_position = 0;
    std::unique_ptr<RowEditor> m_editor;
    EditMode m_editMode = editNone;
    std::vector<_variant_t> m_editRow;
    std::vector<bool> m_changed;
};

} // namespace ADODB
