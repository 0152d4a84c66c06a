// Random files through the study view's imports: the older device's ".eso" file and column
// text files; the first byte picks the import, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "analysis/studyfile/StudyImporter.h"
#include "analysis/studyfile/StudyModel.h"
#include "tools/fuzz/FuzzInputs.h"
#include "tools/fuzz/StudySeeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartStudyTarget(*argc, *argv, WriteImportSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool eso = (data[0] & 1) == 0;
    const std::string path = WriteScratchFile("import-fuzz", eso ? ".eso" : ".dat", data + 1, size - 1);
    CStudyImporter importer;
    importer.m_channelCount = data[0] >> 1;
    try {
        if (eso)
            importer.ReadLegacyEsoFile(CString(path.c_str()));
        else
            importer.ReadDatFile(CString(path.c_str()));
    } catch (std::exception&) {
        // The program shows "读取数据发生未知错误" for these.
    }
    EndStudyInput();
    std::remove(path.c_str());
    return 0;
}
