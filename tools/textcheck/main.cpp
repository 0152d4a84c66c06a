// textcheck CHARSET FOLDER...: every text of the narrow literals in the C++ sources under the
// folders (their tests/ and fuzz/ folders left out) must reach the screen as written, through
// the compiler's execution character set CHARSET and the platform layer's GBK conversion. Each
// that does not is named "FILE:LINE: text ... shows as ..."; the status is 1 when any was found,
// 2 when a folder or file could not be read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/textcheck/ScreenText.h"
#include "tools/textcheck/SourceLiterals.h"

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& path)
{
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".hpp";
}

std::vector<fs::path> SourcesUnder(const fs::path& folder, bool& failed)
{
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error), end;
    if (error) {
        std::fprintf(stderr, "textcheck: cannot read %s: %s\n", folder.c_str(), error.message().c_str());
        failed = true;
        return files;
    }
    for (; it != end; it.increment(error)) {
        if (error) {
            failed = true;
            break;
        }
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "tests" || name == "fuzz")) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && IsSource(it->path()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: textcheck CHARSET FOLDER...\n", stderr);
        return 2;
    }
    const char* charset = argv[1];
    bool unreadable = false;
    int wrong = 0;
    for (int a = 2; a < argc; ++a) {
        for (const fs::path& file : SourcesUnder(argv[a], unreadable)) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            if (!in) {
                std::fprintf(stderr, "textcheck: cannot read %s\n", file.c_str());
                unreadable = true;
                continue;
            }
            for (const SourceText& t : NarrowLiteralTexts(content.str())) {
                const std::optional<std::string> shown = ShownForm(t.text, charset);
                if (shown && *shown == t.text)
                    continue;
                ++wrong;
                if (shown)
                    std::printf("%s:%d: \"%s\" shows as \"%s\"\n", file.c_str(), t.line, t.text.c_str(), shown->c_str());
                else
                    std::printf("%s:%d: \"%s\" is not UTF-8 text the compiler can convert to %s\n", file.c_str(),
                                t.line, t.text.c_str(), charset);
            }
        }
    }
    if (wrong)
        std::printf("textcheck: %d text(s) do not reach the screen as written\n", wrong);
    return unreadable ? 2 : wrong ? 1 : 0;
}
