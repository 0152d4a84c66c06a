// Random catheter parameter files (.sc) through the import's block reader, block after block
// as the import reads them until one fails or the file ends; the file is read from memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "libraries/catheters/CatheterParameterFile.h"
#include "libraries/catheters/tests/ScFileWriter.h"
#include "platform/base/CMemFile.h"
#include "tools/fuzz/FuzzInputs.h"

namespace {

using sondrel_test::ScBlock;

bool WriteSeeds(const std::string& folder)
{
    ScBlock liquid;
    ScBlock solid;
    solid.header = "SOLID CATHETER PARAMETER TABLE";
    solid.version = "V1.1";
    solid.model = "KT7702-02";
    solid.tNumber = 1;
    solid.iNumber = 4;
    ScBlock matrix;
    matrix.model = "HR-3D";
    matrix.pNumber = 4;
    matrix.cNumber = 2;
    matrix.pp = {"A1", "A2", "B1", "B2"};
    const std::vector<std::vector<ScBlock>> files = {{liquid}, {solid}, {matrix}, {liquid, solid, matrix}};
    const std::string path = folder + "/catheter.sc";
    bool written = true;
    for (size_t i = 0; i < files.size(); ++i) {
        sondrel_test::WriteScFile(CString(path.c_str()), files[i]);
        written = WriteSeed(folder, "sc-" + std::to_string(i), std::string(), path) && written;
    }
    std::remove(path.c_str());
    return written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzTarget(*argc, *argv, WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        CMemFile file(data, size);
        CArchive ar(&file, CArchive::load, 4096);
        CCatheterParameterFile block;
        CString message, caption;
        while (block.Read(ar, message, caption) && ar.BytesLeft() > 0) {
        }
    } catch (CException&) {
        // The import shows the exception's message.
    }
    return 0;
}
