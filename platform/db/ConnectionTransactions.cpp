#include "platform/db/Connection.h"
#include "platform/db/SqliteDatabase.h"

namespace ADODB {

long Connection::BeginTrans()
{
    Database()->Exec("BEGIN IMMEDIATE");
    return 1;
}

HRESULT Connection::CommitTrans()
{
    Database()->Exec("COMMIT");
    return S_OK;
}

HRESULT Connection::RollbackTrans()
{
    Database()->Exec("ROLLBACK");
    return S_OK;
}

} // namespace ADODB
