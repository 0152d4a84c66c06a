#pragma once
// The narrow string and character literals of a C++ source, as the compiler sees them.
#include <string>
#include <string_view>
#include <vector>

struct SourceText {
    int line = 0;      // line of the literal's opening quote, from 1
    std::string text;  // source characters (UTF-8) between escape sequences; \u escapes spelled out
};

// Each run of characters of every unprefixed literal ("...", '...', R"(...)"): the runs the
// execution character set converts. Comments, prefixed literals (u8, u, U, L) and digit
// separators are passed over; escapes such as \n or \xA1 end a run, as they stand for bytes.
std::vector<SourceText> NarrowLiteralTexts(std::string_view source);
