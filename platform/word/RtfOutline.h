#pragma once
// What a document based on a template takes from it: the page header's paragraphs with
// their size and weight, the bookmarks, and the size of the body text. Read from rich text
// as any word processor writes it.
#include <string>
#include <vector>

#include "platform/word/WordModel.h"

namespace Word {

struct RtfOutline {
    struct Line {
        std::string text;  // GBK
        Format format;
        int alignment = 0;
    };
    std::vector<Line> header;
    std::vector<std::string> bookmarks;
    float bodySize = 0;  // 0 when the body sets none
};

RtfOutline ReadRtfOutline(const std::string& rtf);

} // namespace Word
