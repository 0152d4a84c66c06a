/*
 * Reads a statement's whole result into memory and serves a cursor and edits over it. The Open
 * overloads end in OpenStatement, which fills the columns and rows. m_position runs from -1,
 * before the first row, to the row count, after the last. SetValue or AddNew starts an edit in
 * m_editRow; Update sends it through m_editor and then stores it in the packed rows. A cursor move
 * writes a pending edit first.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/SqliteDatabase.h"

namespace ADODB {
namespace {

[[noreturn]] void NoCurrentRecord()
{
    throw _com_error(ADO_E_NOCURRENTRECORD, "BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。");
}

} // namespace

HRESULT Recordset::Open(const _variant_t& source, const _ConnectionPtr& connection, CursorTypeEnum cursor,
                        LockTypeEnum lock, long options)
{
    return Open(source, connection.GetInterfacePtr(), cursor, lock, options);
}

HRESULT Recordset::Open(const _variant_t& source, Connection* connection, CursorTypeEnum cursor, LockTypeEnum lock,
                        long options)
{
    if (!connection)
        throw _com_error(E_INVALIDARG, "连接无效或已关闭。");
    OpenStatement(connection->Database(), CString(source.ToText()), {}, cursor, lock, options);
    return S_OK;
}

HRESULT Recordset::Open(const _CommandPtr& command, const _variant_t&, CursorTypeEnum cursor, LockTypeEnum lock,
                        long options)
{
    OpenStatement(command->ActiveDatabase(), CString((const char*)command->GetCommandText()),
                  command->BoundValues(), cursor, lock, options);
    return S_OK;
}

void Recordset::OpenStatement(const std::shared_ptr<SqliteDatabase>& database, const CString& sql,
                              const std::vector<BoundValue>& parameters, CursorTypeEnum cursor, LockTypeEnum lock,
                              long options, long* affected)
{
    if (m_open)
        throw _com_error(ADO_E_OBJECTOPEN, "对象打开时，不允许操作。");
    // adCmdUnspecified is -1, with all bits set, so without its own test it would pass for a table
    // name.
    const bool table = options != adCmdUnspecified && (options & (adCmdTable | adCmdTableDirect));
    std::unique_ptr<SqliteStatement> statement =
        database->Run(table ? "SELECT * FROM " + sql : sql, parameters, affected);
    // With no statement to read from, the recordset stays closed.
    if (!statement)
        return;
    m_columns.clear();
    m_rows.Clear();
    m_rawRows.clear();
    m_editMode = editNone;
    for (int i = 0; i < statement->ColumnCount(); ++i)
        m_columns.push_back({statement->ColumnName(i), statement->ColumnType(i)});
    const bool updatable = lock == adLockPessimistic || lock == adLockOptimistic || lock == adLockBatchOptimistic;
    // A null editor marks the recordset as read-only; SetValue and AddNew test for it.
    m_editor = updatable ? RowEditor::For(*statement) : nullptr;
    std::vector<_variant_t> row(m_columns.size());
    while (statement->Step()) {
        for (size_t i = 0; i < m_columns.size(); ++i)
            row[i] = statement->Value((int)i, m_columns[i].type);
        m_rows.Append(row);
        // Raw rows are kept only for editing. Entry i must belong to row i of m_rows, so both
        // lists grow together here and in Update.
        if (m_editor)
            m_rawRows.push_back(RowEditor::CopyRow(*statement));
    }
    m_scrollable = cursor == adOpenStatic || cursor == adOpenKeyset || cursor == adOpenDynamic;
    m_position = 0;
    // Set last, so an exception while rows are read leaves the recordset closed.
    m_open = true;
}

HRESULT Recordset::Close()
{
    CheckOpen();
    m_open = false;
    m_rows.Clear();
    m_rawRows.clear();
    m_columns.clear();
    m_editor.reset();
    // A pending edit is dropped here, not written.
    m_editMode = editNone;
    return S_OK;
}

void Recordset::CheckOpen() const
{
    if (!m_open)
        throw _com_error(ADO_E_OBJECTCLOSED, "对象关闭时，不允许操作。");
}

void Recordset::CheckCurrent() const
{
    CheckOpen();
    // During an edit the values come from m_editRow, so no valid position is needed; this lets
    // AddNew work on an empty recordset.
    if (m_editMode == editNone && (m_position < 0 || m_position >= (long)m_rows.Count()))
        NoCurrentRecord();
}

VARIANT_BOOL Recordset::GetadoEOF() const
{
    CheckOpen();
    return m_position >= (long)m_rows.Count() ? VARIANT_TRUE : VARIANT_FALSE;
}

VARIANT_BOOL Recordset::GetBOF() const
{
    CheckOpen();
    // An empty recordset is at BOF and EOF at once, although m_position is 0.
    return m_position < 0 || m_rows.Count() == 0 ? VARIANT_TRUE : VARIANT_FALSE;
}

// A pending change is written before the cursor moves, as the provider does.
void Recordset::EndEditBeforeMove()
{
    if (m_editMode != editNone)
        Update();
}

void Recordset::BeginMove(bool backward)
{
    CheckOpen();
    // If Update throws, the cursor does not move and the edit stays pending.
    EndEditBeforeMove();
    if (backward && !m_scrollable)
        throw _com_error(ADO_E_NOTSUPPORTED, "当前记录集不支持向后移动。");
}

HRESULT Recordset::MoveNext()
{
    // Must come before the position test, because writing a new row moves m_position to it;
    // MoveNext then goes from there to EOF.
    BeginMove(false);
    // Stepping off the last row is allowed, stepping on from EOF is not: with three rows, 2 goes
    // to 3 and the next call throws.
    if (m_position >= (long)m_rows.Count())
        NoCurrentRecord();
    ++m_position;
    return S_OK;
}

HRESULT Recordset::MovePrevious()
{
    BeginMove(true);
    if (m_position < 0)
        NoCurrentRecord();
    --m_position;
    return S_OK;
}

HRESULT Recordset::MoveFirst()
{
    BeginMove(false);
    // On an empty recordset this raises nothing and leaves the cursor at EOF.
    m_position = 0;
    return S_OK;
}

HRESULT Recordset::MoveLast()
{
    BeginMove(true);
    if (m_rows.Count() == 0)
        NoCurrentRecord();
    m_position = (long)m_rows.Count() - 1;
    return S_OK;
}

long Recordset::GetRecordCount() const
{
    CheckOpen();
    // Without a scrollable cursor the count is reported as -1, even though the rows are in memory.
    return m_scrollable ? (long)m_rows.Count() : -1;
}

FieldsPtr Recordset::GetFields()
{
    CheckOpen();
    // shared_from_this needs the recordset to be owned by a shared_ptr already.
    return FieldsPtr(std::make_shared<Fields>(shared_from_this()));
}

int Recordset::ColumnCount() const
{
    CheckOpen();
    return (int)m_columns.size();
}

int Recordset::ColumnIndex(const _variant_t& index) const
{
    CheckOpen();
    if (index.vt == VT_BSTR) {
        const CString name(index.ToText());
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].name.CompareNoCase(name) == 0)
                return (int)i;
    } else if (index.vt != VT_NULL && index.vt != VT_EMPTY && index.vt != VT_ERROR) {
        const long long i = index.ToInteger();
        if (i >= 0 && i < (long long)m_columns.size())
            return (int)i;
    }
    throw _com_error(ADO_E_ITEMNOTFOUND, "在对应所需名称或序数的集合中，未找到项目。");
}

CString Recordset::ColumnName(int column) const
{
    CheckOpen();
    return m_columns.at(column).name;
}

DataTypeEnum Recordset::ColumnType(int column) const
{
    CheckOpen();
    // Columns without a fixed type are reported as text; m_columns keeps adVariant.
    return m_columns.at(column).type == adVariant ? adVarWChar : m_columns.at(column).type;
}

_variant_t Recordset::Value(int column) const
{
    CheckCurrent();
    return m_editMode != editNone ? m_editRow[column] : m_rows.Get(m_position, column);
}

_variant_t Recordset::GetCollect(const _variant_t& index) const
{
    return Value(ColumnIndex(index));
}

void Recordset::SetValue(int column, const _variant_t& value)
{
    CheckCurrent();
    if (!m_editor)
        throw _com_error(ADO_E_NOTUPDATABLE, "当前记录集不支持更新。这可能是提供者的限制，也可能是选定锁定类型的限制。");
    if (m_editMode == editNone) {
        // The first change copies the whole row, and later ones add to that copy. m_changed marks
        // the columns that were set, for the editor.
        m_editRow = m_rows.Row(m_position);
        m_changed.assign(m_columns.size(), false);
        m_editMode = editInProgress;
    }
    m_editRow[column] = value;
    m_changed[column] = true;
}

void Recordset::PutCollect(const _variant_t& index, const _variant_t& value)
{
    SetValue(ColumnIndex(index), value);
}

HRESULT Recordset::AddNew()
{
    CheckOpen();
    if (!m_editor)
        throw _com_error(ADO_E_NOTUPDATABLE, "当前记录集不支持更新。这可能是提供者的限制，也可能是选定锁定类型的限制。");
    EndEditBeforeMove();
    // Columns not set later stay NULL and unmarked in m_changed. m_position is left alone until
    // Update.
    m_editRow.assign(m_columns.size(), _variant_t::Null());
    m_changed.assign(m_columns.size(), false);
    m_editMode = editAdd;
    return S_OK;
}

HRESULT Recordset::Update()
{
    CheckOpen();
    if (m_editMode == editNone)
        return S_OK;
    RowEditor::RawRow raw;
    if (m_editMode == editAdd) {
        // The editor goes first: if it throws, the rows in memory are unchanged and the edit is
        // still pending.
        m_editor->Insert(raw, m_editRow, m_changed);
        m_rows.Append(m_editRow);
        m_rawRows.push_back(raw);
        m_position = (long)m_rows.Count() - 1;
    } else {
        // Works on a copy, so a failed write leaves the stored raw row as it was.
        raw = m_rawRows[m_position];
        m_editor->Update(raw, m_editRow, m_changed);
        m_rows.Replace(m_position, m_editRow);
        m_rawRows[m_position] = raw;
    }
    m_editMode = editNone;
    return S_OK;
}

HRESULT Recordset::CancelUpdate()
{
    CheckOpen();
    // AddNew did not move the cursor, so the row that was current before it is current again.
    m_editMode = editNone;
    return S_OK;
}

} // namespace ADODB
