#pragma once
// The catalogue object that creates a new, empty database file.
#include "platform/db/AdoPtrs.h"
#include "platform/db/Variant.h"

namespace ADOX {

class Catalog {
public:
    static constexpr const char* ProgId = "ADOX.Catalog";

    // connectionString names the file with "Data Source="; an existing file is an error.
    HRESULT Create(const _bstr_t& connectionString);
};

} // namespace ADOX

typedef ComPtr<ADOX::Catalog> _CatalogPtr;
