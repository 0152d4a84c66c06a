/*
 * Rewrites a Jet statement for SQLite by cutting it into tokens, changing the token list and
 * joining the texts again. Blanks are tokens too, so what no rule touches comes out unchanged.
 * Translate handles system tables and TOP first, then hands CREATE TABLE and ALTER TABLE to their
 * own functions and gives the rest to TranslateFunctions. Literals and quoted names have their own
 * token types, so a keyword test cannot match inside them. SplitList and DefinitionName use the
 * same tokenizer in its SQLite mode.
 */
#include "platform/db/JetSql.h"

#include <cctype>
#include <strings.h>

namespace {

// The text keeps its delimiters. After a rewrite one token can hold a whole piece of SQL, such as
// LIMIT 5, which later passes see as a single word and leave alone.
struct Token {
    enum Type { Space, Word, Number, String, Quoted, Punct };
    Type type;
    std::string text;
};
using Tokens = std::vector<Token>;

// Bytes from 0x80 up count as part of a word, so a UTF-8 name in Chinese stays in one token.
bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

bool IsAllDigits(std::string_view s)
{
    for (char c : s)
        if (!std::isdigit((unsigned char)c))
            return false;
    // Empty text is refused; IsNumberWord relies on this when nothing stands before or after the
    // e.
    return !s.empty();
}

// Tells numbers from names among runs that start with a digit and contain other word bytes: 0x1F
// and 2e5 are numbers, 3D is a name.
bool IsNumberWord(std::string_view s)
{
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        for (size_t i = 2; i < s.size(); ++i)
            if (!std::isxdigit((unsigned char)s[i]))
                return false;
        return true;
    }
    size_t e = s.find_first_of("eE");
    return e != std::string_view::npos && IsAllDigits(s.substr(0, e)) && IsAllDigits(s.substr(e + 1));
}

// Scans to the closing delimiter; a doubled delimiter stands for itself.
size_t ScanQuoted(std::string_view s, size_t i, char close)
{
    // i comes in on the opening delimiter; the result is the position just after the closing one.
    ++i;
    while (i < s.size()) {
        if (s[i] == close) {
            // A bracket has no doubled form here, so a name in brackets ends at the first ].
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // Without a closing delimiter the rest of the text belongs to the token.
    return i;
}

// jet: the statement is the system's (\"…\" is text); else it is SQLite's own.
Tokens Tokenize(std::string_view s, bool jet)
{
    Tokens tokens;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = (unsigned char)s[i];
        // j is one past the token's end. A branch that leaves it alone yields a token of one byte.
        size_t j = i + 1;
        Token::Type type = Token::Punct;
        std::string text;
        if (std::isspace(c)) {
            while (j < s.size() && std::isspace((unsigned char)s[j]))
                ++j;
            type = Token::Space;
        } else if (c == '\'') {
            j = ScanQuoted(s, i, '\'');
            type = Token::String;
        } else if (c == '"' && !jet) {
            j = ScanQuoted(s, i, '"');
            type = Token::Quoted;
        } else if (c == '"') {
            // A Jet string literal, written again in single quotes.
            j = ScanQuoted(s, i, '"');
            // A literal that runs to the end of the text has no closing quote to cut off. The
            // length test keeps a lone opening quote from being taken for its own close.
            const bool closed = j - i >= 2 && s[j - 1] == '"';
            std::string_view inner = s.substr(i + 1, j - i - 1 - (closed ? 1 : 0));
            std::string literal = "'";
            for (size_t k = 0; k < inner.size(); ++k) {
                // A doubled double quote becomes one, and a single quote is doubled for its new
                // delimiters: "it's ""ok""" comes out as 'it''s "ok"'.
                if (inner[k] == '"' && k + 1 < inner.size() && inner[k + 1] == '"')
                    ++k;
                if (inner[k] == '\'')
                    literal += '\'';
                literal += inner[k];
            }
            // The rewritten text is no slice of the input, so it is stored here and the common
            // push at the end of the loop is passed over.
            tokens.push_back({Token::String, literal + "'"});
            i = j;
            continue;
        } else if (c == '[' || c == '`') {
            j = ScanQuoted(s, i, c == '[' ? ']' : '`');
            type = Token::Quoted;
        } else if (IsWordByte(c)) {
            while (j < s.size() && IsWordByte((unsigned char)s[j]))
                ++j;
            std::string_view run = s.substr(i, j - i);
            if (!std::isdigit(c)) {
                type = Token::Word;
            } else if (IsAllDigits(run)) {
                type = Token::Number;
                // The word scan stopped at the point, so the rest of a decimal is read here. In
                // 1.5e-3 the run is 1, then come .5 and e-3. The exponent is taken only if a digit
                // follows the e and its sign; otherwise the number ends before the e.
                if (j < s.size() && s[j] == '.') {
                    ++j;
                    while (j < s.size() && std::isdigit((unsigned char)s[j]))
                        ++j;
                    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
                        size_t k = j + 1;
                        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
                            ++k;
                        if (k < s.size() && std::isdigit((unsigned char)s[k])) {
                            j = k;
                            while (j < s.size() && std::isdigit((unsigned char)s[j]))
                                ++j;
                        }
                    }
                }
            } else if (IsNumberWord(run)) {
                type = Token::Number;
            } else if (!jet) {
                // Outside Jet mode nothing is rewritten, so such a name stays a plain word.
                type = Token::Word;
            } else {
                // A name such as 3D矩阵列数, which SQLite reads only when quoted.
                tokens.push_back({Token::Quoted, "[" + std::string(run) + "]"});
                i = j;
                continue;
            }
        } else if (j < s.size()) {
            const char d = s[j];
            if ((c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') || (c == '!' && d == '=') ||
                (c == '|' && d == '|'))
                ++j;
        }
        tokens.push_back({type, std::string(s.substr(i, j - i))});
        i = j;
    }
    return tokens;
}

// Joins the tokens from the first index up to, but not including, the second. A start past the end
// gives an empty string, which TranslateCreateTable needs when no parenthesis closes the list.
std::string Join(const Tokens& tokens, size_t from = 0, size_t to = std::string::npos)
{
    std::string out;
    for (size_t i = from; i < tokens.size() && i < to; ++i)
        out += tokens[i].text;
    return out;
}

// Quoted tokens do not match, so a column written [Date] is not taken for the function.
bool Is(const Token& t, const char* word)
{
    return t.type == Token::Word && strcasecmp(t.text.c_str(), word) == 0;
}

bool IsPunct(const Token& t, const char* p)
{
    return t.type == Token::Punct && t.text == p;
}

// Index of the next token that is not a blank, or tokens.size().
size_t Next(const Tokens& tokens, size_t i)
{
    while (i < tokens.size() && tokens[i].type == Token::Space)
        ++i;
    return i;
}

// Index of the last token before i that is not a blank, or npos when there is none.
size_t Previous(const Tokens& tokens, size_t i)
{
    while (i > 0) {
        --i;
        if (tokens[i].type != Token::Space)
            return i;
    }
    return std::string::npos;
}

// Index of the parenthesis that closes the one at open, or tokens.size().
size_t Closing(const Tokens& tokens, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (IsPunct(tokens[i], "("))
            ++depth;
        else if (IsPunct(tokens[i], ")") && --depth == 0)
            return i;
    }
    return tokens.size();
}

Tokens Trim(Tokens tokens)
{
    while (!tokens.empty() && tokens.back().type == Token::Space)
        tokens.pop_back();
    size_t i = Next(tokens, 0);
    tokens.erase(tokens.begin(), tokens.begin() + (long)i);
    return tokens;
}

// Works on the range from up to, but not including, to, which must lie within tokens. Commas
// inside parentheses do not split: a DECIMAL(10,2), b TEXT gives two parts. An empty range gives
// one empty part, not an empty list, so callers must cope with an empty part.
std::vector<Tokens> SplitTokens(const Tokens& tokens, size_t from, size_t to)
{
    std::vector<Tokens> parts(1);
    int depth = 0;
    for (size_t i = from; i < to; ++i) {
        const Token& t = tokens[i];
        if (IsPunct(t, "("))
            ++depth;
        else if (IsPunct(t, ")"))
            --depth;
        if (depth == 0 && IsPunct(t, ","))
            parts.emplace_back();
        else
            parts.back().push_back(t);
    }
    for (Tokens& part : parts)
        part = Trim(std::move(part));
    return parts;
}

// Date() and Now(), which Jet evaluates in local time; True and False, which are -1 and 0;
// & joins texts.
void TranslateFunctions(Tokens& tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (IsPunct(tokens[i], "&")) {
            tokens[i].text = "||";
            continue;
        }
        if (Is(tokens[i], "True") || Is(tokens[i], "False")) {
            // The new token is built in full before it is assigned, so the inner test still reads
            // the old word.
            tokens[i] = {Token::Number, Is(tokens[i], "True") ? "-1" : "0"};
            continue;
        }
        const bool date = Is(tokens[i], "Date");
        if (!date && !Is(tokens[i], "Now"))
            continue;
        size_t before = Previous(tokens, i);
        // After a point the word is a column, as in t.Date, and stays. A Date or Now without an
        // empty pair of parentheses is left too, since it may be a column name.
        if (before != std::string::npos && IsPunct(tokens[before], "."))
            continue;
        size_t open = Next(tokens, i + 1);
        if (open >= tokens.size() || !IsPunct(tokens[open], "("))
            continue;
        size_t close = Next(tokens, open + 1);
        if (close >= tokens.size() || !IsPunct(tokens[close], ")"))
            continue;
        tokens[i].text = date ? "date('now','localtime')" : "datetime('now','localtime')";
        // The word now holds the whole call, so the blanks and parentheses behind it go: Date ( )
        // becomes date('now','localtime') in one token.
        tokens.erase(tokens.begin() + (long)i + 1, tokens.begin() + (long)close + 1);
    }
}

// Replaces the name only straight after FROM or JOIN. The subquery takes the old name as its
// alias, so MSysObjects.Name elsewhere in the statement still resolves.
void TranslateSystemTables(Tokens& tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (!Is(tokens[i], "MSysObjects"))
            continue;
        size_t before = Previous(tokens, i);
        if (before == std::string::npos || !(Is(tokens[before], "FROM") || Is(tokens[before], "JOIN")))
            continue;
        tokens[i].text = "(SELECT name COLLATE NOCASE AS Name, type AS Type FROM sqlite_master "
                         "WHERE type = 'table') AS MSysObjects";
    }
}

// SELECT DISTINCT TOP 5 a FROM t; becomes SELECT DISTINCT a FROM t LIMIT 5. Only the SELECT that
// opens the statement is looked at, and a TOP that no number follows is left as it is.
void TranslateTop(Tokens& tokens)
{
    size_t i = Next(tokens, 0);
    if (i >= tokens.size() || !Is(tokens[i], "SELECT"))
        return;
    size_t top = Next(tokens, i + 1);
    if (top < tokens.size() && (Is(tokens[top], "DISTINCT") || Is(tokens[top], "ALL")))
        top = Next(tokens, top + 1);
    if (top >= tokens.size() || !Is(tokens[top], "TOP"))
        return;
    size_t count = Next(tokens, top + 1);
    if (count >= tokens.size() || tokens[count].type != Token::Number)
        return;
    // Copied now, because the erase below removes the token that holds the count.
    const std::string n = tokens[count].text;
    tokens.erase(tokens.begin() + (long)top, tokens.begin() + (long)Next(tokens, count + 1));
    size_t end = tokens.size();
    // LIMIT has to stand inside the statement, so closing semicolons and blanks are dropped before
    // it is added.
    while (end > 0 && (tokens[end - 1].type == Token::Space || IsPunct(tokens[end - 1], ";")))
        --end;
    tokens.erase(tokens.begin() + (long)end, tokens.end());
    tokens.push_back({Token::Space, " "});
    tokens.push_back({Token::Word, "LIMIT " + n});
}

bool IsTextType(const Token& t)
{
    static const char* const kinds[] = {"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR", "CHARACTER",
                                        "STRING", "MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"};
    for (const char* k : kinds)
        if (Is(t, k))
            return true;
    return false;
}

// One column definition of CREATE TABLE or ADD COLUMN; tells whether its default is an expression.
std::string TranslateDefinition(Tokens def, bool& expressionDefault)
{
    expressionDefault = false;
    if (def.empty())
        return std::string();
    static const char* const constraints[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    // A table constraint has no name and type to translate, so it passes through as written.
    for (const char* k : constraints)
        if (Is(def[0], k))
            return Join(def);
    size_t type = Next(def, 1);
    if (type < def.size() && IsTextType(def[type])) {
        // SQLite derives a column's affinity from its type name. MEMO and NOTE contain no text
        // marker and would get numeric affinity, where the text 007 is stored as 7. VARCHAR and
        // the other short types keep their name and length.
        if (Is(def[type], "MEMO") || Is(def[type], "LONGTEXT") || Is(def[type], "LONGCHAR") ||
            Is(def[type], "NOTE") || Is(def[type], "NTEXT"))
            def[type].text = "TEXT";
        bool collated = false;
        for (const Token& t : def)
            collated = collated || Is(t, "COLLATE");
        // A collation given in the definition wins; a second one is not added.
        if (!collated) {
            size_t after = type + 1;
            size_t open = Next(def, after);
            // The collation goes behind the length, if there is one: a VARCHAR(50) NOT NULL
            // becomes a VARCHAR(50) COLLATE NOCASE NOT NULL.
            if (open < def.size() && IsPunct(def[open], "("))
                after = Closing(def, open) + 1;
            // Closing returns the token count when the parenthesis stays open, so the position is
            // held to the end of the list.
            def.insert(def.begin() + (long)std::min(after, def.size()),
                       {{Token::Space, " "}, {Token::Word, "COLLATE NOCASE"}});
        }
    }
    for (size_t i = 0; i < def.size(); ++i) {
        if (!Is(def[i], "DEFAULT"))
            continue;
        size_t f = Next(def, i + 1);
        // Only a word followed by a parenthesis is a call. Defaults such as 0, 'x' or one already
        // in parentheses need no wrapping.
        if (f >= def.size() || def[f].type != Token::Word)
            break;
        size_t open = Next(def, f + 1);
        if (open < def.size() && IsPunct(def[open], "(")) {
            size_t close = Closing(def, open);
            // The closing parenthesis goes in first; inserting at f first would shift the position
            // found for it. DEFAULT Now() becomes DEFAULT (Now()).
            def.insert(def.begin() + (long)std::min(close + 1, def.size()), {Token::Punct, ")"});
            def.insert(def.begin() + (long)f, {Token::Punct, "("});
            expressionDefault = true;
        }
        break;
    }
    // Runs after the wrapping, which looks for a word and its parenthesis; here Now() has become a
    // single token. The default above ends as DEFAULT (datetime('now','localtime')).
    TranslateFunctions(def);
    return Join(def);
}

// Expects a table name of one token with the column list right behind it. A statement of another
// shape comes back joined as it stands.
std::vector<JetStatement> TranslateCreateTable(Tokens& tokens, size_t tableWord)
{
    size_t name = Next(tokens, tableWord + 1);
    size_t open = Next(tokens, name + 1);
    if (name >= tokens.size() || open >= tokens.size() || !IsPunct(tokens[open], "("))
        return {{JetStatement::Sql, Join(tokens), {}, {}}};
    size_t close = Closing(tokens, open);
    std::string body;
    for (const Tokens& def : SplitTokens(tokens, open + 1, close)) {
        // SQLite accepts an expression default in parentheses when it creates a table, so the flag
        // is not used here.
        bool expressionDefault;
        body += (body.empty() ? "" : ", ") + TranslateDefinition(def, expressionDefault);
    }
    return {{JetStatement::Sql, Join(tokens, 0, open) + "(" + body + ")" + Join(tokens, close + 1), {}, {}}};
}

// Turns one ADD with several columns into a list of statements, in the order written. ADD COLUMN a
// INTEGER, b DATETIME DEFAULT Now() gives a plain statement for a and a rebuild for b.
std::vector<JetStatement> TranslateAlterTable(Tokens& tokens, size_t tableWord)
{
    size_t name = Next(tokens, tableWord + 1);
    size_t verb = Next(tokens, name + 1);
    if (verb >= tokens.size())
        return {{JetStatement::Sql, Join(tokens), {}, {}}};
    // The caller gets an empty list here, not a statement with empty text.
    if (Is(tokens[verb], "ALTER"))
        return {};
    if (!Is(tokens[verb], "ADD"))
        return {{JetStatement::Sql, Join(tokens), {}, {}}};
    size_t first = Next(tokens, verb + 1);
    if (first < tokens.size() && Is(tokens[first], "COLUMN"))
        first = Next(tokens, first + 1);
    size_t end = tokens.size();
    // Closing blanks and semicolons must go first, because the test below expects the outer
    // parenthesis to be the last token.
    while (end > first && (tokens[end - 1].type == Token::Space || IsPunct(tokens[end - 1], ";")))
        --end;
    // ADD (a x, b y) is the same as ADD a x, b y.
    if (first < end && IsPunct(tokens[first], "(") && Closing(tokens, first) == end - 1) {
        ++first;
        --end;
    }
    const std::string table = tokens[name].text;
    std::vector<JetStatement> out;
    for (const Tokens& def : SplitTokens(tokens, first, end)) {
        // An empty part comes from an empty list or a stray comma and yields no statement.
        if (def.empty())
            continue;
        bool expressionDefault;
        JetStatement s;
        // column and sql are filled for both kinds, table only for a rebuild; the caller has to go
        // by kind.
        s.column = TranslateDefinition(def, expressionDefault);
        s.sql = "ALTER TABLE " + table + " ADD COLUMN " + s.column;
        if (expressionDefault) {
            s.kind = JetStatement::AddColumnByRebuild;
            s.table = table;
        }
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace

std::vector<JetStatement> JetSql::Translate(std::string_view jet)
{
    Tokens tokens = Tokenize(jet, true);
    TranslateSystemTables(tokens);
    TranslateTop(tokens);
    size_t verb = Next(tokens, 0);
    size_t object = verb < tokens.size() ? Next(tokens, verb + 1) : tokens.size();
    // The second word decides, so CREATE INDEX and the like take the general path below.
    if (object < tokens.size() && Is(tokens[object], "TABLE")) {
        if (Is(tokens[verb], "CREATE"))
            return TranslateCreateTable(tokens, object);
        if (Is(tokens[verb], "ALTER"))
            return TranslateAlterTable(tokens, object);
    }
    // The two table translators do this for each definition themselves; here it covers the whole
    // statement.
    TranslateFunctions(tokens);
    return {{JetStatement::Sql, Join(tokens), {}, {}}};
}

// Empty text gives a list with one empty string, since SplitTokens starts with one part.
std::vector<std::string> JetSql::SplitList(std::string_view text)
{
    Tokens tokens = Tokenize(text, false);
    std::vector<std::string> out;
    for (const Tokens& part : SplitTokens(tokens, 0, tokens.size()))
        out.push_back(Join(part));
    return out;
}

std::string JetSql::DefinitionName(std::string_view definition)
{
    // In Jet mode a name in double quotes would turn into a string literal; this mode keeps it as
    // a quoted name.
    Tokens tokens = Tokenize(definition, false);
    size_t i = Next(tokens, 0);
    if (i >= tokens.size())
        return std::string();
    const std::string& name = tokens[i].text;
    // Takes off one delimiter at each end: [Order No] TEXT gives Order No. A lone quote is too
    // short for that and is returned as it is.
    if ((tokens[i].type == Token::Quoted || tokens[i].type == Token::String) && name.size() >= 2)
        return name.substr(1, name.size() - 2);
    return name;
}

// A double quote inside the name is doubled, so a"b becomes "a""b" and cannot end the name early.
std::string JetSql::QuoteName(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}
