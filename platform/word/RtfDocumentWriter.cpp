/*
 * Turns a DocumentModel into one rich text string. Write goes through the blocks, sending tables
 * to Table and the rest to Paragraphs, which Table also uses for the content of its cells. Runs
 * and borders look up their colour in m_colors and add it when it is new, so the body is built
 * before the colour table is written, though it comes after it in the result. Lengths on the page
 * are in twips.
 */
#include "platform/word/RtfDocumentWriter.h"

#include <cstdio>

#include "platform/base/Gbk.h"

namespace Word {

namespace {

// A4 in twips and the word processor's default margins.
constexpr int kPaperShort = 11906;
constexpr int kPaperLong = 16838;
constexpr int kMarginLeftRight = 1800;
constexpr int kMarginTopBottom = 1440;

// Nothing follows the number, so the next text must not begin with a digit; Run puts a space
// before its text for this reason.
std::string Num(const char* word, long value) { return std::string("\\") + word + std::to_string(value); }

// GBK text with characters beyond ASCII as Unicode escapes, which every reader takes.
std::string Escape(const std::string& gbk) {
    std::string out;
    // Control characters below 0x20 other than the tab match no branch and are dropped, so a line
    // break inside the text does not reach the output.
    for (char16_t u : GbkToUtf16(gbk)) {
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += (char)u;
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += (char)u;
        } else if (u >= 0x80) {
            out += "\\u" + std::to_string((int)(int16_t)u) + "?";
        }
    }
    return out;
}

class Writer {
public:
    explicit Writer(const DocumentModel& d) : m_doc(d) {
        const int width = d.landscape ? kPaperLong : kPaperShort;
        // Table shares this width among its columns: 11906 - 3600 = 8306 twips upright, 16838 -
        // 3600 = 13238 in landscape.
        m_textWidth = width - 2 * kMarginLeftRight;
    }

    std::string Write() {
        std::string body;
        for (size_t b = 0; b < m_doc.blocks.size(); ++b) {
            const Block& block = m_doc.blocks[b];
            // A text block at the very end gets no \par, which would add an empty paragraph to the
            // document.
            if (block.table)
                body += Table(*block.table);
            else
                body += Paragraphs(block.text, false, b + 1 == m_doc.blocks.size() ? "" : "\\par\r\n");
        }
        const int w = m_doc.landscape ? kPaperLong : kPaperShort;
        const int h = m_doc.landscape ? kPaperShort : kPaperLong;
        std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 " +
                          Escape("宋体") + ";}}{\\colortbl;";
        for (COLORREF c : m_colors)
            out += Num("red", GetRValue(c)) + Num("green", GetGValue(c)) + Num("blue", GetBValue(c)) + ";";
        out += "}" + Num("paperw", w) + Num("paperh", h) + Num("margl", kMarginLeftRight) +
               Num("margr", kMarginLeftRight) + Num("margt", kMarginTopBottom) + Num("margb", kMarginTopBottom) +
               (m_doc.landscape ? "\\landscape" : "") + "\\sectd" + (m_doc.landscape ? "\\lndscpsxn" : "") +
               Num("pgwsxn", w) + Num("pghsxn", h) + "\r\n";
        if (!m_doc.header.atoms.empty())
            out += "{\\header " + Paragraphs(m_doc.header, false, "\\par") + "}\r\n";
        return out + body + "}";
    }

private:
    // Indexes start at 1, because the colour table opens with an empty entry 0. Black is 1 and
    // grey 2 from the start; the first other colour becomes 3.
    int ColorIndex(COLORREF c) {
        for (size_t i = 0; i < m_colors.size(); ++i)
            if (m_colors[i] == c)
                return (int)i + 1;
        m_colors.push_back(c);
        return (int)m_colors.size();
    }

    std::string Run(const Format& f, const std::string& text) {
        // Sizes are written in half points as whole numbers: 10.5 gives 21.5, cut to \fs21.
        std::string codes = "{\\f0" + Num("fs", (long)(f.size * 2 + 0.5f));
        if (f.bold)
            codes += "\\b";
        codes += Num("cf", ColorIndex(f.color)) + " ";
        return codes + Escape(text) + "}";
    }

    std::string Picture(const PictureData& p) {
        // The goal sizes count 15 twips to a pixel, that is 96 pixels to the inch: a width of 200
        // gives \picwgoal3000.
        std::string out = "{\\pict\\pngblip" + Num("picw", p.width) + Num("pich", p.height) +
                          Num("picwgoal", p.width * 15) + Num("pichgoal", p.height * 15) + "\r\n";
        static const char digits[] = "0123456789abcdef";
        for (size_t i = 0; i < p.png.size(); ++i) {
            const unsigned char b = (unsigned char)p.png[i];
            out += digits[b >> 4];
            out += digits[b & 15];
            if (i % 64 == 63)
                out += "\r\n";
        }
        return out + "}";
    }

    // The paragraphs of a content; `end` closes the last one.
    std::string Paragraphs(const Content& c, bool inTable, const char* end) {
        int paragraph = 0;
        auto start = [&] {
            static const char* const align[] = {"\\ql", "\\qc", "\\qr"};
            const int a = c.AlignmentOf(paragraph);
            // \pard and \plain clear what the paragraph before has set, so alignment and \intbl
            // are given again each time. An alignment outside 0 to 2 becomes left.
            return std::string("\\pard\\plain") + (inTable ? "\\intbl" : "") + align[a >= 0 && a < 3 ? a : 0] + " ";
        };
        std::string out = start();
        std::string run;
        Format runFormat;
        auto flush = [&] {
            if (!run.empty())
                out += Run(runFormat, run);
            run.clear();
        };
        // Neighbouring characters of equal weight, size and colour gather in `run` and become one
        // group. A new format or another kind of atom flushes it first, which keeps the output in
        // order.
        for (const Atom& a : c.atoms) {
            if (a.kind == Atom::kChar && (run.empty() || (a.format.bold == runFormat.bold &&
                                                          a.format.size == runFormat.size &&
                                                          a.format.color == runFormat.color))) {
                runFormat = a.format;
                run += a.text;
                continue;
            }
            flush();
            switch (a.kind) {
            case Atom::kChar:
                runFormat = a.format;
                run = a.text;
                break;
            case Atom::kParagraph:
                out += Run(a.format, "") + "\\par\r\n";
                ++paragraph;
                out += start();
                break;
            case Atom::kPageBreak:
                out += "\\page ";
                break;
            case Atom::kPicture:
                if (a.picture)
                    out += Picture(*a.picture);
                break;
            case Atom::kBookmark:
                // Start and end stand together, so the bookmark marks a place and encloses no
                // text.
                out += "{\\*\\bkmkstart " + a.text + "}{\\*\\bkmkend " + a.text + "}";
                break;
            }
        }
        flush();
        // Empty content, or content ending in a paragraph mark, has a last paragraph without
        // atoms; its format comes from the content's own mark.
        if (c.atoms.empty() || c.atoms.back().kind == Atom::kParagraph)
            out += Run(c.mark, "");
        return out + end;
    }

    std::string Border(const char* side, int style, int colorIndex) {
        std::string out = std::string("\\clbrdr") + side;
        if (style == 0)
            return out + "\\brdrnone";
        // Both colours are in m_colors from the start, so this gives index 1 or 2. The line is 10
        // twips wide, half a point.
        const COLORREF color = colorIndex == 15 ? RGB(128, 128, 128) : RGB(0, 0, 0);
        return out + "\\brdrs\\brdrw10" + Num("brdrcf", ColorIndex(color));
    }

    std::string Table(const TableModel& t) {
        std::string out;
        // Whole twips: 8306 / 12 = 692, so twelve columns end at 8304. The test keeps a column
        // count of zero from dividing.
        const int column = t.columns > 0 ? m_textWidth / t.columns : m_textWidth;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const std::vector<Cell>& row = t.rows[r];
            out += "\\trowd\\trgaph28\\trleft0";  // narrow cell margins: twelve columns fit a portrait page
            int right = 0;
            // A merged cell keeps the grid: its first column marked as the start of the merge,
            // the others as merged into it.
            for (size_t c = 0; c < row.size(); ++c)
                for (int part = 0; part < row[c].span; ++part) {
                    auto style = [&](bool outside) { return outside ? t.outsideLineStyle : t.insideLineStyle; };
                    auto color = [&](bool outside) { return outside ? t.outsideColorIndex : t.insideColorIndex; };
                    const bool top = r == 0, bottom = r + 1 == t.rows.size();
                    const bool left = c == 0 && part == 0, last = c + 1 == row.size() && part + 1 == row[c].span;
                    if (row[c].span > 1)
                        out += part == 0 ? "\\clmgf" : "\\clmrg";
                    out += Border("t", style(top), color(top)) + Border("l", style(left), color(left)) +
                           Border("b", style(bottom), color(bottom)) + Border("r", style(last), color(last));
                    right += column;
                    // \cellx closes the definition of a cell, so the merge and border codes must
                    // come before it. It takes the right edge, not the width: 692, 1384, 2076 and
                    // so on.
                    out += Num("cellx", right);
                }
            out += "\r\n";
            for (const Cell& cell : row) {
                out += Paragraphs(cell.content, true, "\\cell ");
                // The row needs as many \cell as \cellx: a span of 3 writes its content once and
                // then two empty cells.
                for (int part = 1; part < cell.span; ++part)
                    out += "\\pard\\plain\\intbl \\cell ";
            }
            out += "\\row\r\n";
        }
        // Drops \intbl, so that what follows is not drawn into the table.
        return out + "\\pard ";
    }

    const DocumentModel& m_doc;
    int m_textWidth = 0;
    std::vector<COLORREF> m_colors{RGB(0, 0, 0), RGB(128, 128, 128)};
};

} // namespace

std::string WriteRtf(const DocumentModel& document) { return Writer(document).Write(); }

} // namespace Word
