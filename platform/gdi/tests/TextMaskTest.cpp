// A text's mask put together from its characters' glyphs is the mask of the whole text filled
// at once, coverage for coverage, in the faces and sizes the programs draw with.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/TextMask.h"

namespace {

LOGFONT Request(const char* face, int height, int weight = FW_NORMAL, bool italic = false) {
    LOGFONT lf{};
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    return lf;
}

std::vector<uint8_t> Bits(const TextMask& m) {
    return std::vector<uint8_t>(m.bits, m.bits + (size_t)m.maskWidth * m.maskHeight);
}

// The glyphs' mask equals the whole text's, value for value; the first differing values are
// named.
void ExpectSameMask(const FontEngine::Font& font, const std::string& text, const char* face, int height) {
    const TextMask plain = TextMask::Plain(font, text.data(), (int)text.size());
    const std::vector<uint8_t> expected = Bits(plain);
    const int width = plain.width, w = plain.maskWidth, h = plain.maskHeight;
    const TextMask glyphs = TextMask::Of(font, text.data(), (int)text.size());
    ASSERT_EQ(glyphs.width, width) << face << height << " \"" << text << '"';
    ASSERT_EQ(glyphs.maskWidth, w);
    ASSERT_EQ(glyphs.maskHeight, h);
    const std::vector<uint8_t> got = Bits(glyphs);
    int differing = 0;
    std::string where;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i] && ++differing <= 4)
            where += " (" + std::to_string(i % w) + "," + std::to_string(i / w) + ": " + std::to_string(got[i]) +
                     " for " + std::to_string(expected[i]) + ")";
    EXPECT_EQ(differing, 0) << face << ' ' << height << " \"" << text << '"' << where;
    EXPECT_EQ(TextMask::Width(font, text.data(), (int)text.size()), width);
}

TEST(TextMask, GlyphsPutTogetherGiveTheWholeTextsCoverage) {
    std::vector<std::string> texts = {"整屏时间=[00:10:00]", "患者信息：", "UES上缘20.0cm", "Hello 患者",
                                      "AVAWffiTy//", "dP:-12.5 mmHg", "体温=36.5主,36.7", "x=1,y=2,索引号=3",
                                      "length from hparynx to esophagus(cm)", "\x80 0x80", " ", ""};
    // Time labels as the axis writes them, and the readouts' numbers.
    char label[32];
    for (int s = 0; s < 2 * 3600; s += 37) {
        std::snprintf(label, sizeof label, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        texts.push_back(label);
    }
    for (int v = -200; v < 600; v += 7) {
        std::snprintf(label, sizeof label, "%.1f mmHg,%.1f cm", v / 3.0, v / 11.0);
        texts.push_back(label);
    }
    const struct {
        const char* face;
        int height, weight;
        bool italic;
    } fonts[] = {{"Arial", 15, FW_NORMAL, false}, {"Arial", -12, FW_NORMAL, false}, {"Arial", 24, FW_BOLD, false},
                 {"Times New Roman", -13, FW_NORMAL, true}, {"宋体", 12, FW_NORMAL, false},
                 {"宋体", 20, FW_NORMAL, false}};
    for (const auto& f : fonts) {
        const FontEngine::Font& font = FontEngine::Resolve(Request(f.face, f.height, f.weight, f.italic));
        for (const std::string& text : texts)
            ExpectSameMask(font, text, f.face, f.height);
    }
}

// Bytes that do not decode character by character are drawn as the whole text decodes them.
TEST(TextMask, InvalidGbkIsDrawnAsTheWholeTextDecodes) {
    const FontEngine::Font& font = FontEngine::Resolve(Request("Arial", 15));
    for (const std::string text : {"ab\xff" "cd", "ab\x81", "\x81" "1x", "\xb0\x7f" "z", "\x81\x30\x81\x30"})
        ExpectSameMask(font, text, "Arial", 15);
}

}  // namespace
