// Random study files through the analysis program's loader: the first byte picks the
// extension, so every reader is reached; the rest is the file, read from memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CMemFile.h"
#include "tools/fuzz/FuzzInputs.h"
#include "tools/fuzz/StudySeeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartStudyTarget(*argc, *argv, WriteStudySeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const char* extension = kStudyExtensions[data[0] % kStudyExtensionCount];
    try {
        CMemFile file(data + 1, size - 1);
        CStudyFileLoader loader;
        loader.m_openFile = &file;
        loader.LoadStudyFile(CString("study-fuzz") + extension, CString(extension + 1), 0);
    } catch (std::exception&) {
        // The program shows "读取数据发生未知错误" for these.
    }
    EndStudyInput();
    return 0;
}
