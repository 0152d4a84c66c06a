/*
 * Passes transaction calls to the open database; BeginTrans returns level 1 because transactions
 * do not nest.
 */
#include "platform/db/Connection.h"
#include "platform/db/SqliteDatabase.h"

namespace ADODB {

long Connection::BeginTrans()
{
    Database()->BeginWrite();
    return 1;
}

HRESULT Connection::CommitTrans()
{
    Database()->Commit();
    return S_OK;
}

HRESULT Connection::RollbackTrans()
{
    Database()->Exec("ROLLBACK");
    return S_OK;
}

} // namespace ADODB
