/*
 * Gives fuzz targets their common start-up, their seed files and their temporary paths.
 * StartFuzzTarget silences the dialogs first, then either writes the seeds and exits or returns so
 * that fuzzing can go on. Temporary names join a stem with the process id, so targets running side
 * by side do not overwrite each other.
 */
#include "tools/fuzz/FuzzInputs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/FileSystem.h"
#include "platform/base/MessageHook.h"
#include "platform/ui/UiScript.h"

std::string SeedFolder(int argc, char** argv)
{
    const std::string flag = "--write-seeds=";
    // The first argument that begins with the flag wins. A flag with nothing after the equals sign
    // gives the same empty text as no flag.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(flag, 0) == 0)
            return std::string(argv[i]).substr(flag.size());
    return std::string();
}

bool WriteSeed(const std::string& folder, const std::string& name, const std::string& prefix,
               const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << prefix << bytes;
    return bool(out);
}

void QuietUserInterface()
{
    platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
    UiScript::Begin();
    UiScript::SetFailureHandler([](const CString&) {});
}

void ForgetShownMessages() { UiScript::Begin(); }

void StartFuzzTarget(int argc, char** argv, bool (*writeSeeds)(const std::string& folder))
{
    QuietUserInterface();
    const std::string seeds = SeedFolder(argc, argv);
    if (!seeds.empty())
        std::exit(writeSeeds(seeds) ? 0 : 1);
}

std::string WriteScratchFile(const char* stem, const char* extension, const uint8_t* data, size_t size)
{
    // The same stem and extension give the same path throughout the process, so each input
    // replaces the one before it.
    const std::string path = "/tmp/" + std::string(stem) + "-" + std::to_string(getpid()) + extension;
    WriteFileBytes(path, data, size);
    return path;
}

void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

CString MakeProgramFolder(const char* stem, std::initializer_list<const char*> subfolders)
{
    // Static because the exit handler captures nothing. It is constructed before the handler is
    // registered, so the handler runs before the string is destroyed.
    static std::string made;
    if (made.empty())
        std::atexit([] { std::filesystem::remove_all(made); });
    made = "/tmp/" + std::string(stem) + "-" + std::to_string(getpid());
    const CString folder(made.c_str());
    CreateDirectory(folder);
    for (const char* subfolder : subfolders)
        CreateDirectory(folder + "\\" + subfolder);
    return folder;
}
