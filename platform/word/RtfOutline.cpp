/*
 * Walks once through rich text and picks out the header lines, the bookmark names and the size of
 * the body text. Read splits the input into braces, control words and characters; ControlWord
 * hands each parsed word to Word, which changes the current State, and Text puts characters where
 * that state points. An opening brace saves the state and EndGroup restores it, so a format or
 * destination set inside a group ends with it. A Reader serves one text, since its position and
 * results are not reset.
 */
#include "platform/word/RtfOutline.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "platform/base/Gbk.h"

namespace Word {

namespace {

// Where Text sends characters. Those of the body are not kept; they just settle the body size.
enum Destination { kBody, kHeader, kSkip, kBookmark };

struct State {
    Destination destination = kBody;
    int skipAfterUnicode = 1;
    float size = 12;
    bool bold = false;
    int alignment = 0;
};

// Groups whose text is not part of the document.
const std::set<std::string>& SkippedGroups() {
    // pict is listed so that its hex digits do not count as body text, headerl and headerf so that
    // they add no header lines.
    static const std::set<std::string> names = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "footer", "footerl", "footerr", "footerf",
        "listtable", "listoverridetable", "rsidtbl", "xmlnstbl", "generator", "themedata", "latentstyles",
        "datastore", "colorschememapping", "fldinst", "bkmkend", "pgdsctbl", "object", "shp", "nonshppict",
        "headerl", "headerf", "footnote", "annotation"};
    return names;
}

class Reader {
public:
    RtfOutline Read(const std::string& rtf) {
        m_rtf = &rtf;
        while (m_at < rtf.size()) {
            const char c = rtf[m_at];
            if (c == '{') {
                m_stack.push_back(m_state);
                m_groupStart = true;
                ++m_at;
            } else if (c == '}') {
                EndGroup();
                ++m_at;
            } else if (c == '\\') {
                ControlWord();
            } else {
                if (c != '\r' && c != '\n')
                    Text(std::u16string(1, (char16_t)(unsigned char)c));
                m_groupStart = false;
                ++m_at;
            }
        }
        FlushHeaderLine();
        return m_out;
    }

private:
    void EndGroup() {
        // Must come before the state is restored, while the destination still tells that this
        // group held a name. A name met twice is listed once.
        if (m_state.destination == kBookmark && !m_bookmark.empty() &&
            std::find(m_out.bookmarks.begin(), m_out.bookmarks.end(), m_bookmark) == m_out.bookmarks.end())
            m_out.bookmarks.push_back(m_bookmark);
        m_bookmark.clear();
        if (m_stack.empty())
            return;
        // Formatting groups nested in the header return to kHeader and do not end the line.
        // Leaving the header itself flushes a last line that had no \par.
        const bool leavingHeader = m_state.destination == kHeader && m_stack.back().destination != kHeader;
        m_state = m_stack.back();
        m_stack.pop_back();
        if (leavingHeader)
            FlushHeaderLine();
    }

    void ControlWord() {
        const std::string& s = *m_rtf;
        ++m_at;
        if (m_at >= s.size())
            return;
        const char c = s[m_at];
        if (!std::isalpha((unsigned char)c)) {
            ++m_at;
            if (c == '*') {
                m_starred = true;
                return;
            }
            if (c == '\'' && m_at + 2 <= s.size()) {
                const int byte = (int)std::strtol(s.substr(m_at, 2).c_str(), nullptr, 16);
                m_at += 2;
                if (m_skip > 0)
                    --m_skip;
                else
                    Text(std::u16string(1, (char16_t)byte));
            } else if (c == '\\' || c == '{' || c == '}') {
                Text(std::u16string(1, (char16_t)c));
            }
            return;
        }
        std::string word;
        while (m_at < s.size() && std::isalpha((unsigned char)s[m_at]))
            word += s[m_at++];
        bool hasParam = false;
        int param = 0;
        size_t numberStart = m_at;
        if (m_at < s.size() && (s[m_at] == '-' || std::isdigit((unsigned char)s[m_at]))) {
            ++m_at;
            while (m_at < s.size() && std::isdigit((unsigned char)s[m_at]))
                ++m_at;
            param = std::atoi(s.substr(numberStart, m_at - numberStart).c_str());
            hasParam = true;
        }
        // One space belongs to the control word and is swallowed; a second one would be text.
        if (m_at < s.size() && s[m_at] == ' ')
            ++m_at;
        Word(word, hasParam, param);
        // Cleared after the call because Word reads both flags. The early return for \* leaves
        // m_groupStart set, so the word behind it still counts as the first of its group.
        m_groupStart = false;
        m_starred = false;
    }

    void Word(const std::string& w, bool hasParam, int param) {
        // A destination must be named by the first word of its group. The known names are tested
        // before m_starred, or {\*\bkmkstart name} would be skipped. Inside a skipped group no
        // word can change the destination back.
        if (m_groupStart && m_state.destination != kSkip) {
            if (w == "header" || w == "headerr")
                m_state.destination = kHeader;
            else if (w == "bkmkstart")
                m_state.destination = kBookmark;
            else if (m_starred || SkippedGroups().count(w))
                m_state.destination = kSkip;
        }
        if (w == "u" && hasParam) {
            // Negative numbers stand for units from 0x8000 up: -248 + 65536 = 65288, U+FF08.
            // m_skip is set after Text, which would otherwise swallow this very character as a
            // fallback.
            Text(std::u16string(1, (char16_t)(param < 0 ? param + 65536 : param)));
            m_skip = m_state.skipAfterUnicode;
        } else if (w == "uc" && hasParam) {
            m_state.skipAfterUnicode = param;
        } else if (w == "par" || w == "line") {
            if (m_state.destination == kHeader)
                FlushHeaderLine();
        } else if (w == "tab") {
            Text(u"\t");
        } else if (w == "fs" && hasParam) {
            m_state.size = param / 2.0f;
            // The candidate is not part of State, so it outlives its group. The last one read
            // before body text settles bodySize counts: \fs21 gives 10.5.
            if (m_state.destination == kBody && m_out.bodySize == 0 && m_stack.size() > 0)
                m_bodySizeCandidate = m_state.size;
        } else if (w == "b") {
            // \b and \b1 turn bold on, \b0 turns it off.
            m_state.bold = !hasParam || param != 0;
        } else if (w == "plain") {
            m_state.bold = false;
            m_state.size = 12;
        } else if (w == "pard") {
            m_state.alignment = 0;
        } else if (w == "qc") {
            m_state.alignment = 1;
        } else if (w == "qr") {
            m_state.alignment = 2;
        }
    }

    void Text(const std::u16string& text) {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        switch (m_state.destination) {
        case kHeader:
            // A line takes weight and size from its first character, but alignment from its last.
            if (m_line.empty()) {
                m_lineFormat.bold = m_state.bold;
                m_lineFormat.size = m_state.size;
            }
            m_lineAlignment = m_state.alignment;
            m_line += text;
            break;
        case kBookmark:
            m_bookmark += Utf16LeToGbk(text.data(), text.size());
            break;
        case kBody:
            if (m_out.bodySize == 0 && m_bodySizeCandidate > 0)
                m_out.bodySize = m_bodySizeCandidate;
            break;
        case kSkip:
            break;
        }
    }

    // Runs at \par and \line, on leaving the header and at the end of the input. Clearing m_line
    // keeps a second call from adding the same line again.
    void FlushHeaderLine() {
        if (!m_line.empty() || m_headerParagraphOpen)
            m_out.header.push_back({Utf16LeToGbk(m_line.data(), m_line.size()), m_lineFormat, m_lineAlignment});
        m_line.clear();
        m_headerParagraphOpen = false;
    }

    const std::string* m_rtf = nullptr;
    size_t m_at = 0;
    State m_state;
    std::vector<State> m_stack;
    bool m_groupStart = false;
    bool m_starred = false;
    int m_skip = 0;
    std::u16string m_line;
    Format m_lineFormat;
    int m_lineAlignment = 0;
    bool m_headerParagraphOpen = false;
    std::string m_bookmark;
    float m_bodySizeCandidate = 0;
    RtfOutline m_out;
};

} // namespace

RtfOutline ReadRtfOutline(const std::string& rtf) { return Reader().Read(rtf); }

} // namespace Word
