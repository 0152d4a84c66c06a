#pragma once
// Conversions between the system's GBK text and the UTF-8 / UTF-16 of the edges.
#include <string>
#include <string_view>

// Invalid sequences become '?', so a conversion never fails.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::string Utf16LeToGbk(const char16_t* text, size_t count);
std::u16string GbkToUtf16(std::string_view gbk);

// TRUE when the byte starts a two-byte GBK character.
inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
