#pragma once
// The way of a source text to the screen: the compiler turns the UTF-8 source into the execution
// character set, and the platform layer turns those bytes, read as GBK, back into UTF-8 for Qt.
#include <optional>
#include <string>
#include <string_view>

// What the screen shows of the source text, or nothing when the compiler cannot convert it
// (not UTF-8).
std::optional<std::string> ShownForm(std::string_view utf8, const char* execCharset);
