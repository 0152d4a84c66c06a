/*
 * Builds three texts from one list of extensions (a desktop entry, a MIME package and a block of
 * default applications) and stores each through WriteIfChanged, so a repeated start with the same
 * program path rewrites none of them. The MIME package is written before the cache builder runs,
 * because the builder reads it from disk. The defaults list may hold other programs' lines, so it
 * is read and merged, not replaced.
 */
#include "analysis/shell/DesktopEntry.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Path.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kExtensions[] = {"heso", "hano", "3dhano", "hods", "hduo", "hcol"};
const char kEntryName[] = "velcora.desktop";

std::string MimeType(const char* extension)
{
    return std::string("application/x-velcora-") + extension;
}

std::string FromEnvironment(const char* variable, const char* underHome)
{
    // Only an absolute value counts; an unset, empty or relative one falls back to HOME, so
    // XDG_DATA_HOME=data with HOME=/home/u gives /home/u/.local/share.
    const char* value = std::getenv(variable);
    if (value && *value == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + underHome;
}

// An argument of a desktop entry's Exec line, quoted with its reserved characters escaped.
std::string ExecArgument(const std::string& path)
{
    std::string quoted = "\"";
    for (char c : path) {
        // A backslash protects the characters that stay special inside the quotes, and a percent
        // sign is doubled because a single one starts a field code such as %f: /opt/a$b/5% becomes
        // "/opt/a\$b/5%%".
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

// Writes the file whole beside itself and renames it; unchanged content is not written.
bool WriteIfChanged(const fs::path& path, const std::string& content)
{
    // The folder's error is not examined here: if it could not be made, writing the temporary file
    // fails below.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    {
        // A missing file leaves the stream failed, so it never counts as unchanged, even when the
        // new content is empty.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (in && old.str() == content)
            return true;
    }
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, and the flush brings a write error
        // to light while the old file is still in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush())
            return false;
    }
    // The temporary lies in the same folder, so the rename replaces the target in one step and a
    // reader sees either the old or the new content.
    fs::rename(temporary, path, error);
    return !error;
}

// Runs the shared-mime-info cache builder on the folder when it is installed.
void UpdateMimeCache(const std::string& mimeFolder)
{
    const char program[] = "/usr/bin/update-mime-database";
    if (access(program, X_OK) != 0)
        return;
    char* const argv[] = {const_cast<char*>(program), const_cast<char*>(mimeFolder.c_str()), nullptr};
    pid_t child = 0;
    // Waiting reaps the child and means the cache builder has ended on return; its exit status is
    // not used.
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) == 0)
        waitpid(child, nullptr, 0);
}

} // namespace

std::string UserDataFolder()
{
    return FromEnvironment("XDG_DATA_HOME", "/.local/share");
}

std::string UserConfigFolder()
{
    return FromEnvironment("XDG_CONFIG_HOME", "/.config");
}

BOOL InstallDesktopEntry(const CString& programPath)
{
    const fs::path data = UserDataFolder();
    std::string types;
    std::string mime = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    std::string defaults = "[Default Applications]\n";
    for (const char* extension : kExtensions) {
        // Every type ends with its own semicolon, as the entry's MimeType list needs.
        types += MimeType(extension) + ";";
        mime += "  <mime-type type=\"" + MimeType(extension) + "\">\n    <comment>Zefra " + extension +
                " study</comment>\n    <glob pattern=\"*." + extension + "\"/>\n  </mime-type>\n";
        defaults += MimeType(extension) + "=" + kEntryName + "\n";
    }
    mime += "</mime-info>\n";
    const std::string entry = std::string("[Desktop Entry]\nType=Application\nName=Velcora\nComment=") +
                              reinterpret_cast<const char*>(u8"Zefra 高分辨率消化道动力分析") +
                              "\nExec=" + ExecArgument(NativePathExact(programPath)) + " %f\nTerminal=false\n"
                              "Categories=Science;MedicalSoftware;\nMimeType=" + types + "\n";
    const fs::path mimeFolder = data / "mime";
    const bool entryOk = WriteIfChanged(data / "applications" / kEntryName, entry);
    const fs::path package = mimeFolder / "packages" / "velcora.xml";
    const bool unchanged = fs::exists(package);
    const bool mimeOk = WriteIfChanged(package, mime);
    if (mimeOk && (!unchanged || !fs::exists(mimeFolder / "mime.cache")))
        UpdateMimeCache(mimeFolder.string());
    // The program's own entry in the user's defaults; other lines of the file are kept.
    const fs::path list = fs::path(UserConfigFolder()) / "mimeapps.list";
    std::ifstream in(list);
    std::string line, kept;
    bool inDefaults = false, wroteDefaults = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            // The fresh block carries its own header line, so the header just read is dropped in
            // its favour.
            inDefaults = line == "[Default Applications]";
            if (inDefaults) {
                kept += defaults;
                wroteDefaults = true;
                continue;
            }
        }
        // Earlier lines of this program are dropped inside the defaults section only; the block
        // inserted at the header replaces them, which keeps repeated runs from piling up
        // duplicates.
        if (inDefaults && line.rfind("application/x-velcora-", 0) == 0)
            continue;
        kept += line + "\n";
    }
    // A list without the section, or no list at all, gets the block at its top.
    if (!wroteDefaults)
        kept = defaults + kept;
    const bool defaultsOk = WriteIfChanged(list, kept);
    // The three results are joined only here, so one failed file does not keep the others from
    // being written.
    return entryOk && mimeOk && defaultsOk;
}
