/*
 * Converts text between GBK, UTF-8 and UTF-16LE through iconv. Each direction has one converter,
 * opened on first use and then kept; Convert locks it, resets it and feeds the input through,
 * putting a replacement wherever iconv stops at bad bytes. Between GBK and UTF-8, pure ASCII text
 * is returned as it is and reaches no converter.
 */
#include "platform/base/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace {

// One converter per direction, shared under a lock (iconv_t keeps state).
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != (iconv_t)-1)
            iconv_close(m_cd);
    }

    // The replacement must already be in the target encoding. unitSize is how many input bytes to
    // skip at a bad spot: 1 for GBK and UTF-8, 2 for UTF-16.
    std::string Convert(const char* data, size_t size, const char* replacement, size_t replacementSize,
                        size_t unitSize) {
        std::string out;
        if (size == 0)
            return out;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cd == (iconv_t)-1)
            return std::string(data, size);
        // Null arguments return the descriptor to its initial state, so nothing left by an earlier
        // text affects this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // A first guess, 56 bytes for 10 of input; the loop doubles it when it proves too small.
        out.resize(size * 4 + 16);
        char* in = const_cast<char*>(data);
        size_t inLeft = size;
        char* dst = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            size_t r = iconv(m_cd, &in, &inLeft, &dst, &outLeft);
            if (r != (size_t)-1)
                break;
            if (errno == E2BIG) {
                // resize may move the storage, so dst is rebuilt from its offset. iconv has
                // already advanced in and inLeft, so the next round continues after the converted
                // part.
                size_t used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = out.size() - used;
                continue;
            }
            // Invalid or truncated input: put a replacement and skip one unit.
            if (outLeft < replacementSize) {
                size_t used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                outLeft = out.size() - used;
            }
            for (size_t i = 0; i < replacementSize; ++i)
                *dst++ = replacement[i];
            outLeft -= replacementSize;
            // Limited to what is left, since inLeft is unsigned and would wrap below zero.
            size_t skip = unitSize < inLeft ? unitSize : inLeft;
            in += skip;
            inLeft -= skip;
        }
        out.resize(dst - out.data());
        return out;
    }

private:
    iconv_t m_cd;
    std::mutex m_mutex;
};

const char* GbkName() {
    // CP936 adds the euro sign at 0x80; fall back to plain GBK where it is absent.
    static const char* name = [] {
        // Opening a descriptor tests whether this iconv knows the name.
        iconv_t cd = iconv_open("UTF-8", "CP936");
        if (cd == (iconv_t)-1)
            return "GBK";
        iconv_close(cd);
        return "CP936";
    }();
    return name;
}

Converter& GbkToUtf8Converter() {
    static Converter c("UTF-8", GbkName());
    return c;
}
Converter& Utf8ToGbkConverter() {
    static Converter c(GbkName(), "UTF-8");
    return c;
}
Converter& Utf16ToGbkConverter() {
    static Converter c(GbkName(), "UTF-16LE");
    return c;
}
Converter& GbkToUtf16Converter() {
    static Converter c("UTF-16LE", GbkName());
    return c;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    if (IsAscii(gbk))
        return std::string(gbk);
    return GbkToUtf8Converter().Convert(gbk.data(), gbk.size(), "?", 1, 1);
}

std::string Utf8ToGbk(std::string_view utf8) {
    if (IsAscii(utf8))
        return std::string(utf8);
    return Utf8ToGbkConverter().Convert(utf8.data(), utf8.size(), "?", 1, 1);
}

std::string Utf16LeToGbk(const char16_t* text, size_t count) {
    // Low byte first, as UTF-16LE demands on a machine of either byte order: U+4E2D becomes 2D 4E.
    std::string bytes(count * 2, '\0');
    for (size_t i = 0; i < count; ++i) {
        bytes[2 * i] = (char)(text[i] & 0xFF);
        bytes[2 * i + 1] = (char)(text[i] >> 8);
    }
    return Utf16ToGbkConverter().Convert(bytes.data(), bytes.size(), "?", 1, 2);
}

std::u16string GbkToUtf16(std::string_view gbk) {
    // The replacement is a question mark in UTF-16LE, bytes 3F 00, so the output stays in whole
    // units.
    std::string bytes = GbkToUtf16Converter().Convert(gbk.data(), gbk.size(), "?\0", 2, 1);
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (char16_t)((unsigned char)bytes[2 * i] | ((unsigned char)bytes[2 * i + 1] << 8));
    return out;
}
