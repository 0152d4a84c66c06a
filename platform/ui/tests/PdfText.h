/*
 * Runs poppler's command-line tools on a PDF and turns their printed output into strings, a page
 * count or a list of placed words. Both readers go through RunForOutput, which gives an empty
 * string when the command cannot be started. Ask HavePdfTools first where the result matters.
 */
#pragma once
// The text and page count of a PDF file through poppler's tools, when they are installed.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline bool HavePdfTools() { return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0; }

inline std::string RunForOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        // Reads until the pipe ends, so output longer than the buffer is joined piece by piece.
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
    // The 6 steps over the label, and atoi skips the blanks after it. Output without the label
    // gives -1.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The words of a PDF with their boxes in points, pages counted from 1 (pdftotext -bbox).
struct PdfWord {
    std::string text;
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::vector<PdfWord> PdfWords(const std::string& path) {
    std::vector<PdfWord> words;
    std::istringstream lines(RunForOutput("pdftotext -enc UTF-8 -bbox '" + path + "' -"));
    std::string line;
    // Raised at each page tag, so words on the first page get 1.
    int page = 0;
    // Reads one attribute of the current line; the 2 steps over the equals sign and the opening
    // quote. A missing attribute gives 0.
    auto number = [&](const char* name) {
        const size_t at = line.find(std::string(name) + "=\"");
        return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + std::char_traits<char>::length(name) + 2);
    };
    while (std::getline(lines, line)) {
        if (line.find("<page ") != std::string::npos)
            ++page;
        const size_t open = line.find("<word ");
        if (open == std::string::npos)
            continue;
        const size_t from = line.find('>', open) + 1;
        words.push_back({line.substr(from, line.find("</word>", from) - from), page, number("xMin"), number("yMin"),
                         number("xMax"), number("yMax")});
    }
    return words;
}
