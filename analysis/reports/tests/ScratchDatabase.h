#pragma once
// g_connection opened on a new, empty database in the program folder's Data folder.
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/db/Ado.h"

inline void OpenScratchDatabase()
{
    const CString connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + g_exeDir + "\\Data\\ZI.did";
    _CatalogPtr catalog;
    catalog.CreateInstance(ADOX::Catalog::ProgId);
    catalog->Create(_bstr_t(connect));
    g_connection.CreateInstance("ADODB.Connection");
    g_connection->Open(_bstr_t(connect), "", "", adConnectUnspecified);
}
