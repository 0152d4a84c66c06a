#pragma once
// The text and page count of a PDF file through poppler's tools, when they are installed.
#include <cstdio>
#include <cstdlib>
#include <string>

inline bool HavePdfTools() { return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0; }

inline std::string RunForOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof(buffer), p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// UTF-8 text of the file.
inline std::string PdfText(const std::string& path) { return RunForOutput("pdftotext -enc UTF-8 '" + path + "' -"); }

inline int PdfPages(const std::string& path) {
    const std::string info = RunForOutput("pdfinfo '" + path + "'");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}
