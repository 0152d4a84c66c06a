// Random study files through the analysis program's loader: the first byte picks the
// extension, so every reader is reached; the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "tools/fuzz/FuzzInputs.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    QuietUserInterface();
    const std::string seeds = SeedFolder(*argc, *argv);
    if (!seeds.empty())
        std::exit(WriteStudySeeds(seeds) ? 0 : 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const char* extension = kStudyExtensions[data[0] % kStudyExtensionCount];
    const std::string path = "/tmp/study-fuzz-" + std::to_string(getpid()) + extension;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    try {
        CStudyFileLoader loader;
        loader.LoadStudyFile(CString(path.c_str()), CString(extension + 1), 0);
    } catch (std::exception&) {
        // The program shows "读取数据发生未知错误" for these.
    }
    ReleaseStudyArrays();
    std::remove(path.c_str());
    return 0;
}
