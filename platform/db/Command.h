#pragma once
// A statement with parameters: every value from a user, a file or another row enters a
// statement this way, as one '?' mark per value.
#include <memory>
#include <vector>

#include "platform/db/AdoPtrs.h"
#include "platform/db/SqliteStatement.h"

namespace ADODB {

class Command {
public:
    static constexpr const char* ProgId = "ADODB.Command";

    Command();

    void PutActiveConnection(const _ConnectionPtr& connection) { m_connection = connection; }
    void PutRefActiveConnection(const _ConnectionPtr& connection) { m_connection = connection; }
    _ConnectionPtr GetActiveConnection() const { return m_connection; }
    void PutCommandText(const _bstr_t& text) { m_text = text; }
    _bstr_t GetCommandText() const { return m_text; }
    void PutCommandType(CommandTypeEnum type) { m_type = type; }
    CommandTypeEnum GetCommandType() const { return m_type; }

    ParametersPtr GetParameters() const { return m_parameters; }
    _ParameterPtr CreateParameter(const _bstr_t& name, DataTypeEnum type, ParameterDirectionEnum direction,
                                  long size, const _variant_t& value = vtMissing);
    // A query comes back as a forward-only recordset, anything else as a closed one.
    _RecordsetPtr Execute(_variant_t* recordsAffected = nullptr, _variant_t* parameters = nullptr,
                          long options = adCmdUnspecified);

    // For the recordset.
    const std::shared_ptr<SqliteDatabase>& ActiveDatabase() const;
    std::vector<BoundValue> BoundValues() const;

private:
    _ConnectionPtr m_connection;
    _bstr_t m_text;
    CommandTypeEnum m_type = adCmdUnknown;
    ParametersPtr m_parameters;
};

} // namespace ADODB
