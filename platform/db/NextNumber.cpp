#include "platform/db/NextNumber.h"

#include "platform/base/CString.h"

namespace {

// Attempts before the refusal reaches the caller: each one follows a row another program
// added meanwhile, so this is only reached when something else keeps refusing the row.
constexpr int kAttempts = 100;

long NextNumber(const _ConnectionPtr& connection, const char* table, const char* column, long first)
{
    CString sql;
    sql.Format("SELECT MAX(%s) FROM %s", column, table);
    _RecordsetPtr largest = connection->Execute(_bstr_t((const char*)sql), nullptr, adCmdText);
    const _variant_t value = largest->GetCollect(_variant_t(0));
    return value.IsNull() ? first : (long)value + 1;
}

} // namespace

long InsertWithNextNumber(const _ConnectionPtr& connection, const char* table, const char* column, long first,
                          const std::function<void(long number)>& insert)
{
    for (int attempt = 1;; ++attempt) {
        const long number = NextNumber(connection, table, column, first);
        try {
            insert(number);
            return number;
        } catch (_com_error& e) {
            if (e.Error() != DB_E_INTEGRITYVIOLATION || attempt == kAttempts)
                throw;
        }
    }
}
