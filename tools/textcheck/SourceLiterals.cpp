#include "tools/textcheck/SourceLiterals.h"

#include <cctype>

namespace {

bool IdentifierChar(char c)
{
    return std::isalnum((unsigned char)c) || c == '_';
}

void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += (char)code;
    } else if (code < 0x800) {
        out += (char)(0xC0 | (code >> 6));
        out += (char)(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += (char)(0xE0 | (code >> 12));
        out += (char)(0x80 | ((code >> 6) & 0x3F));
        out += (char)(0x80 | (code & 0x3F));
    } else {
        out += (char)(0xF0 | (code >> 18));
        out += (char)(0x80 | ((code >> 12) & 0x3F));
        out += (char)(0x80 | ((code >> 6) & 0x3F));
        out += (char)(0x80 | (code & 0x3F));
    }
}

class Scanner {
public:
    explicit Scanner(std::string_view s) : m_s(s) {}

    std::vector<SourceText> Run()
    {
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            if (c == '/' && Next(1) == '/') {
                SkipLineComment();
            } else if (c == '/' && Next(1) == '*') {
                SkipBlockComment();
            } else if (c == '"' || c == '\'') {
                Quoted(c, true);
            } else if (std::isdigit((unsigned char)c) || (c == '.' && std::isdigit((unsigned char)Next(1)))) {
                SkipNumber();
            } else if (IdentifierChar(c)) {
                Word();
            } else {
                Advance();
            }
        }
        return std::move(m_found);
    }

private:
    char Next(size_t k) const { return m_i + k < m_s.size() ? m_s[m_i + k] : '\0'; }

    void Advance()
    {
        if (m_s[m_i] == '\n')
            ++m_line;
        ++m_i;
    }

    void SkipLineComment()
    {
        while (m_i < m_s.size() && m_s[m_i] != '\n') {
            // A comment continued by a backslash goes on over the next line.
            if (m_s[m_i] == '\\' && Next(1) == '\n')
                Advance();
            Advance();
        }
    }

    void SkipBlockComment()
    {
        m_i += 2;
        while (m_i < m_s.size() && !(m_s[m_i] == '*' && Next(1) == '/'))
            Advance();
        m_i = std::min(m_i + 2, m_s.size());
    }

    // A pp-number: digits, letters, dots, digit separators and the signs of exponents.
    void SkipNumber()
    {
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            const char before = m_i > 0 ? m_s[m_i - 1] : '\0';
            if (IdentifierChar(c) || c == '.' || (c == '\'' && IdentifierChar(Next(1))) ||
                ((c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P')))
                ++m_i;
            else
                break;
        }
    }

    // An identifier, or the prefix of a literal that follows it at once.
    void Word()
    {
        const size_t start = m_i;
        while (m_i < m_s.size() && IdentifierChar(m_s[m_i]))
            ++m_i;
        const std::string_view word = m_s.substr(start, m_i - start);
        if (m_i >= m_s.size())
            return;
        const char quote = m_s[m_i];
        if (quote != '"' && quote != '\'')
            return;
        const bool raw = !word.empty() && word.back() == 'R';
        const std::string_view prefix = raw ? word.substr(0, word.size() - 1) : word;
        const bool narrow = prefix.empty();
        const bool encoding = narrow || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
        if (!encoding)
            return;  // a user-defined literal's suffix belongs to the literal before it
        if (raw && quote == '"')
            RawString(narrow);
        else if (!raw)
            Quoted(quote, narrow);
    }

    void Flush(std::string& run, int line)
    {
        if (!run.empty())
            m_found.push_back({line, run});
        run.clear();
    }

    void Quoted(char quote, bool keep)
    {
        const int line = m_line;
        std::string run;
        ++m_i;
        while (m_i < m_s.size() && m_s[m_i] != quote && m_s[m_i] != '\n') {
            if (m_s[m_i] != '\\') {
                run += m_s[m_i++];
                continue;
            }
            const char e = Next(1);
            if (e == 'u' || e == 'U') {
                const size_t digits = e == 'u' ? 4 : 8;
                const std::string hex(m_s.substr(m_i + 2, digits));
                AppendUtf8(run, std::strtoul(hex.c_str(), nullptr, 16));
                m_i += 2 + digits;
                continue;
            }
            Flush(run, line);
            if (e == '\n') {
                m_i += 1;
                Advance();
                continue;
            }
            m_i += 2;
            if (e == 'x')
                while (m_i < m_s.size() && std::isxdigit((unsigned char)m_s[m_i]))
                    ++m_i;
            else if (e >= '0' && e <= '7')
                for (int k = 0; k < 2 && m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '7'; ++k)
                    ++m_i;
        }
        if (m_i < m_s.size() && m_s[m_i] == quote)
            ++m_i;
        if (keep)
            Flush(run, line);
    }

    void RawString(bool keep)
    {
        const int line = m_line;
        const size_t open = m_s.find('(', m_i);
        if (open == std::string_view::npos) {
            m_i = m_s.size();
            return;
        }
        const std::string close = ")" + std::string(m_s.substr(m_i + 1, open - m_i - 1)) + "\"";
        size_t end = m_s.find(close, open + 1);
        if (end == std::string_view::npos)
            end = m_s.size();
        std::string text(m_s.substr(open + 1, end - open - 1));
        while (m_i < std::min(end + close.size(), m_s.size()))
            Advance();
        if (keep)
            Flush(text, line);
    }

    std::string_view m_s;
    size_t m_i = 0;
    int m_line = 1;
    std::vector<SourceText> m_found;
};

} // namespace

std::vector<SourceText> NarrowLiteralTexts(std::string_view source)
{
    return Scanner(source).Run();
}
