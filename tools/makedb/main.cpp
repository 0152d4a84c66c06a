// makedb PROGRAM_FOLDER: creates PROGRAM_FOLDER/Data/ZI.did with the base tables when it is
// missing, as the system is delivered; an existing database is left as it is.
#include <cstdio>
#include <filesystem>

#include "common/DatabaseTables.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/db/ComError.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedb PROGRAM_FOLDER\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(argv[1]) / "Data", error);
    if (error) {
        std::fprintf(stderr, "makedb: cannot create %s/Data: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const CString path = SystemPath(argv[1]) + "\\Data\\ZI.did";
    if (PathFileExists(path))
        return 0;
    try {
        CDatabaseTables::CreateBaseDatabase(path);
    } catch (_com_error& e) {
        std::fprintf(stderr, "makedb: %s\n", GbkToUtf8((const char*)e.Description()).c_str());
        return 1;
    }
    std::printf("makedb: created %s/Data/ZI.did\n", argv[1]);
    return 0;
}
