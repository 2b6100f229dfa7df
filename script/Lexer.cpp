// The lexer: cuts the source text of a script into tokens (codes in
// script/TokenCodes.h), and the readers of the two literal kinds that only
// the parser can recognise (regular expressions and XML literals).
//
// ActionScript 1/2 words are matched without regard to letter case,
// ActionScript 3 words exactly. Strings are UTF-8: an escape that names a
// character (\xHH, \uHHHH, an octal escape) appends that character's UTF-8
// bytes.
#include "script/JSCompiler.h"
#include "script/StreamString.h"
#include "script/ClassPathSearch.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "platform/SystemPath.h"

#include <array>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Words of both dialects. "NaN" is matched as written in ActionScript 3 and
// as "nan" (after lowering) in ActionScript 1/2; it is added per dialect.
constexpr std::pair<std::string_view, int> kCommonWords[] = {
    {"break", Tok::Break},       {"continue", Tok::Continue}, {"delete", Tok::Delete},
    {"else", Tok::Else},         {"for", Tok::For},           {"function", Tok::Function},
    {"if", Tok::If},             {"in", Tok::In},             {"new", Tok::New},
    {"return", Tok::Return},     {"typeof", Tok::Typeof},     {"var", Tok::Var},
    {"void", Tok::Void},         {"while", Tok::While},       {"with", Tok::With},
    {"case", Tok::Case},         {"catch", Tok::Catch},       {"const", Tok::Const},
    {"debugger", Tok::Debugger}, {"default", Tok::Default},   {"do", Tok::Do},
    {"enum", Tok::Enum},         {"export", Tok::Export},     {"finally", Tok::Finally},
    {"import", Tok::Import},     {"switch", Tok::Switch},     {"throw", Tok::Throw},
    {"try", Tok::Try},           {"null", Tok::Null},         {"undefined", Tok::Undefined},
    {"true", Tok::True},         {"false", Tok::False},
};

// Words of ActionScript 1/2 only (lower case).
constexpr std::pair<std::string_view, int> kAS12Words[] = {
    {"nan", Tok::NaN},
    {"on", Tok::On},
    {"onclipevent", Tok::OnClipEvent},
    {"telltarget", Tok::TellTarget},
    {"press", Tok::Press},
    {"release", Tok::Release},
    {"releaseoutside", Tok::ReleaseOutside},
    {"rollover", Tok::RollOver},
    {"rollout", Tok::RollOut},
    {"dragover", Tok::DragOver},
    {"dragout", Tok::DragOut},
    {"keypress", Tok::KeyPress},
    {"load", Tok::Load},
    {"unload", Tok::Unload},
    {"enterframe", Tok::EnterFrame},
    {"mousemove", Tok::MouseMove},
    {"mousedown", Tok::MouseDown},
    {"mouseup", Tok::MouseUp},
    {"keydown", Tok::KeyDown},
    {"keyup", Tok::KeyUp},
    {"data", Tok::Data},
    {"initialize", Tok::Initialize},
    {"construct", Tok::Construct},
    {"_x", Tok::PropX},
    {"_y", Tok::PropY},
    {"_xscale", Tok::PropXScale},
    {"_yscale", Tok::PropYScale},
    {"_currentframe", Tok::PropCurrentFrame},
    {"_totalframes", Tok::PropTotalFrames},
    {"_alpha", Tok::PropAlpha},
    {"_visible", Tok::PropVisible},
    {"_width", Tok::PropWidth},
    {"_height", Tok::PropHeight},
    {"_rotation", Tok::PropRotation},
    {"_target", Tok::PropTarget},
    {"_framesloaded", Tok::PropFramesLoaded},
    {"_name", Tok::PropName},
    {"_droptarget", Tok::PropDropTarget},
    {"_url", Tok::PropUrl},
    {"_highquality", Tok::PropHighQuality},
    {"_focusrect", Tok::PropFocusRect},
    {"_soundbuftime", Tok::PropSoundBufTime},
    {"_quality", Tok::PropQuality},
    {"_xmouse", Tok::PropXMouse},
    {"_ymouse", Tok::PropYMouse},
    {"scroll", Tok::PropScroll},
    {"maxscroll", Tok::PropMaxScroll},
};

// Words of ActionScript 3 only (exact).
constexpr std::pair<std::string_view, int> kAS3Words[] = {
    {"NaN", Tok::NaN},         {"each", Tok::Each},           {"class", Tok::Class},
    {"interface", Tok::Interface}, {"use", Tok::Use},         {"namespace", Tok::Namespace},
    {"is", Tok::Is},           {"as", Tok::As},               {"Infinity", Tok::Infinity},
    {"extends", Tok::Extends}, {"implements", Tok::Implements}, {"package", Tok::Package},
};

// ActionScript 3 attribute words: never tokens (collected or dropped).
// "newline" is the string of a line feed in both dialects.
enum : int { kAttributeWord = -1, kAttributeOrName = -2, kNewlineWord = -3 };
constexpr std::pair<std::string_view, int> kAS3Attributes[] = {
    {"public", kAttributeWord},    {"private", kAttributeWord},  {"internal", kAttributeWord},
    {"static", kAttributeWord},    {"protected", kAttributeWord}, {"final", kAttributeOrName},
    {"dynamic", kAttributeWord},   {"override", kAttributeWord}, {"flash_proxy", kAttributeOrName},
};

// The classes of a character for the lexer, one table look-up each:
// a name's first character (a letter, "$", "_" or any byte from 0x80 up),
// a later one (those and the digits), a digit, a blank (a space, a tab, a
// line feed, a vertical tab, a form feed, a carriage return), and a token
// of its own (any other character that begins no longer token, no comment,
// no literal).
enum : unsigned char { kLexNameStart = 1, kLexNamePart = 2, kLexDigit = 4, kLexBlank = 8, kLexSingle = 16 };
constexpr std::array<unsigned char, 256> kLexCharClasses = [] {
    std::array<unsigned char, 256> classes{};
    const std::string_view longer = "=!<>&|+-*/%^\"'#.";
    for (int c = 0; c < 256; ++c) {
        unsigned char& cls = classes[static_cast<size_t>(c)];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '_' || c >= 0x80)
            cls = kLexNameStart | kLexNamePart;
        else if (c >= '0' && c <= '9')
            cls = kLexNamePart | kLexDigit;
        else if ((c >= 9 && c <= 13) || c == ' ')
            cls = kLexBlank;
        else if (longer.find(static_cast<char>(c)) == std::string_view::npos)
            cls = kLexSingle;
    }
    return classes;
}();

bool LexIsNamePart(char c)
{
    return kLexCharClasses[static_cast<unsigned char>(c)] & kLexNamePart;
}

bool LexIsBlank(char c)
{
    return kLexCharClasses[static_cast<unsigned char>(c)] & kLexBlank;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The keywords of a dialect, looked up once for every word the lexer reads:
// an open-addressed table hashed on the word's length and three of its
// characters (letters in either case alike), so that a lookup costs a few
// compares and no division, and a word is matched without regard to letter
// case without being lowered first.
class WordTable
{
public:
    void emplace(std::string_view word, int code)
    {
        size_t i = Slot(word);
        while (m_Entries[i].word.data() && m_Entries[i].word != word)
            i = (i + 1) & (kSize - 1);
        if (!m_Entries[i].word.data())
            m_Entries[i] = {word, code};
    }
    // The word's code, or none.
    const int* Find(std::string_view word) const
    {
        return Probe(word, [](std::string_view entry, std::string_view w) { return entry == w; });
    }
    // The code of the word in small letters (the table's words are), or none.
    const int* FindLowered(std::string_view word) const
    {
        return Probe(word, [](std::string_view entry, std::string_view w) {
            return entry.size() == w.size() && EqualsLowered(entry, w);
        });
    }
    void Finish()
    {
        for (const Entry& entry : m_Entries)
            if (entry.word.size() > m_nLongest)
                m_nLongest = entry.word.size();
    }

private:
    // Walks the word's probe sequence up to the first entry the comparison
    // accepts, or to an empty slot.
    template <class Same>
    const int* Probe(std::string_view word, Same same) const
    {
        if (word.size() > m_nLongest)
            return nullptr;
        for (size_t i = Slot(word);; i = (i + 1) & (kSize - 1)) {
            const Entry& entry = m_Entries[i];
            if (!entry.word.data())
                return nullptr;
            if (same(entry.word, word))
                return &entry.code;
        }
    }

    static constexpr size_t kSize = 512;   // more than four times the words of a dialect
    struct Entry
    {
        std::string_view word;
        int code = 0;
    };
    // Letters hash alike in either case (their bit 0x20 set).
    static size_t Slot(std::string_view word)
    {
        const size_t n = word.size();
        const auto at = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(word[i] | 0x20)); };
        const size_t h = n == 0 ? 0 : n * 131 + at(0) * 31 + at(n - 1) * 7 + at(n / 2);
        return (h ^ (h >> 5)) & (kSize - 1);
    }
    // Whether word in small letters is lower (of the same length).
    static bool EqualsLowered(std::string_view lower, std::string_view word)
    {
        for (size_t i = 0; i < word.size(); ++i)
            if (LowerAscii(word[i]) != lower[i])
                return false;
        return true;
    }
    Entry m_Entries[kSize];
    size_t m_nLongest = 0;
};

const WordTable& AS12Words()
{
    static const WordTable table = [] {
        WordTable t;
        for (const auto& [word, code] : kCommonWords)
            t.emplace(word, code);
        for (const auto& [word, code] : kAS12Words)
            t.emplace(word, code);
        t.emplace("newline", kNewlineWord);
        t.Finish();
        return t;
    }();
    return table;
}

const WordTable& AS3Words()
{
    static const WordTable table = [] {
        WordTable t;
        for (const auto& [word, code] : kCommonWords)
            t.emplace(word, code);
        for (const auto& [word, code] : kAS3Words)
            t.emplace(word, code);
        for (const auto& [word, code] : kAS3Attributes)
            t.emplace(word, code);
        t.emplace("newline", kNewlineWord);
        t.Finish();
        return t;
    }();
    return table;
}

void LowerAscii(std::string& text)
{
    for (char& c : text)
        c = LowerAscii(c);
}

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(CString& text, uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr uint32_t kReplacementChar = 0xFFFD;

// Sets the text of a token to a piece of the source (no temporary string on
// the way).
void LexSetText(CString& text, std::string_view source)
{
    text.Empty();
    text.Append(source.data(), static_cast<int>(source.size()));
}

bool IsHighSurrogate(uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

} // namespace

char CJSCompiler::PeekChar(CStreamString* pStream)
{
    char ch = 0;
    if (pStream->ReadChar(ch))
        pStream->PushBack(ch);
    return ch;
}

int CJSCompiler::HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

int CJSCompiler::Lex(CStreamString* pStream, CTokenValue& value, int& tokenLine)
{
    m_pStream = pStream;
    const char* const pText = pStream->GetTextData();
    const int length = pStream->GetLength();
    for (;;) {
        // Blanks and line breaks are passed over in the text itself, up to
        // the zero byte after it at most.
        pStream->SettlePushBack();
        int position = pStream->m_Position;
        for (; LexIsBlank(pText[position]); ++position) {
            if (pText[position] == '\n') {
                ++line;
                m_LineStart = position + 1;
            }
        }
        if (position >= length) {
            pStream->m_Position = length;
            return Tok::End;
        }
        const char ch = pText[position];
        pStream->m_Position = position + 1;
        tokenLine = line;

        // The commonest tokens first: names, one-character tokens, numbers.
        const unsigned char cls = kLexCharClasses[static_cast<unsigned char>(ch)];
        if (cls & kLexNameStart) {
            const int code = LexWord(pStream, value);
            if (code == 0)
                continue;   // an attribute word, dropped
            if (code == Tok::Identifier && pStream->IsAS3() && value.m_Text == "include" &&
                SpliceInclude(pStream, position))
                return m_bError ? Tok::End : Lex(pStream, value, tokenLine);
            return code;
        }
        if (cls & kLexSingle)
            return static_cast<unsigned char>(ch);
        if (cls & kLexDigit) {
            int code = 0;
            LexNumber(pStream, ch, value, code);
            return code;
        }

        // Comments.
        if (ch == '/' || ch == '#') {
            const char next = PeekChar(pStream);
            if (ch == '/' && next == '*') {
                pStream->SkipChar();
                char c = 0;
                bool star = false;
                while (pStream->ReadChar(c)) {
                    if (c == '/' && star)
                        break;
                    if (c == '\n')
                        NewLine(pStream);
                    star = c == '*';
                }
                continue;
            }
            if ((ch == '/' && next == '/') || (ch == '#' && next == '!')) {
                char c = 0;
                while (pStream->ReadChar(c)) {
                    if (c == '\n') {
                        NewLine(pStream);
                        break;
                    }
                }
                continue;
            }
        }

        // Strings.
        if (ch == '"' || ch == '\'') {
            CString text;
            ReadQuoted(pStream, text, ch);
            value.m_nKind = CTokenValue::kString;
            value.m_Text = std::move(text);
            return Tok::String;
        }

        // Operators of several characters.
        auto follows = [pStream](char expected) {
            char c = 0;
            if (!pStream->ReadChar(c))
                return false;
            if (c == expected)
                return true;
            pStream->PushBack(c);
            return false;
        };
        switch (ch) {
        case '=':
            if (follows('='))
                return follows('=') ? Tok::StrictEq : Tok::Eq;
            return '=';
        case '!':
            if (follows('='))
                return follows('=') ? Tok::StrictNe : Tok::Ne;
            return '!';
        case '<':
            if (follows('='))
                return Tok::Le;
            if (follows('<'))
                return follows('=') ? Tok::ShlAssign : Tok::Shl;
            return '<';
        case '>':
            if (pStream->m_bTypeArguments)
                return '>';
            if (follows('='))
                return Tok::Ge;
            if (follows('>')) {
                if (follows('='))
                    return Tok::ShrAssign;
                if (follows('>'))
                    return follows('=') ? Tok::UshrAssign : Tok::Ushr;
                return Tok::Shr;
            }
            return '>';
        case '&':
            if (follows('&'))
                return follows('=') ? int(Tok::AndAndAssign) : int(Tok::AndAnd);
            return follows('=') ? int(Tok::AndAssign) : '&';
        case '|':
            if (follows('|'))
                return follows('=') ? int(Tok::OrOrAssign) : int(Tok::OrOr);
            return follows('=') ? int(Tok::OrAssign) : '|';
        case '+':
            if (follows('+'))
                return Tok::PlusPlus;
            return follows('=') ? int(Tok::AddAssign) : '+';
        case '-':
            if (follows('-'))
                return Tok::MinusMinus;
            return follows('=') ? int(Tok::SubAssign) : '-';
        case '*':
            if (pStream->m_bCompoundMultiplyAllowed && follows('='))
                return Tok::MulAssign;
            return '*';
        case '/':
            return follows('=') ? int(Tok::DivAssign) : '/';
        case '%':
            return follows('=') ? int(Tok::ModAssign) : '%';
        case '^':
            return follows('=') ? int(Tok::XorAssign) : '^';
        default:
            break;
        }

        if (ch == '#')
            return LexHash(pStream, value);

        if (ch == '.' && IsDecimalDigit(PeekChar(pStream))) {
            int code = 0;
            LexNumber(pStream, ch, value, code);
            return code;
        }

        if (ch == '.' && PeekChar(pStream) == '.') {
            pStream->SkipChar();
            const bool three = follows('.');
            const char next = PeekChar(pStream);
            if (IsBlank(next) || IsIdentifierStart(next))
                return three ? Tok::Ellipsis : Tok::DotDot;
            return Tok::Malformed;
        }

        return static_cast<unsigned char>(ch);
    }
}

// A name: a keyword, an attribute word (0: dropped, lex on) or an identifier.
BOOL CJSCompiler::SpliceInclude(CStreamString* pStream, int start)
{
    // include "name" (or 'name') on one line, a semicolon after it allowed.
    const char* pText = pStream->GetTextData();
    int at = pStream->m_Position;
    while (pText[at] == ' ' || pText[at] == '\t')
        ++at;
    const char quote = pText[at];
    if (quote != '"' && quote != '\'')
        return FALSE;
    const int nameStart = at + 1;
    int nameEnd = nameStart;
    while (pText[nameEnd] && pText[nameEnd] != quote && pText[nameEnd] != '\n')
        ++nameEnd;
    if (pText[nameEnd] != quote)
        return FALSE;
    int end = nameEnd + 1;
    int after = end;
    while (pText[after] == ' ' || pText[after] == '\t')
        ++after;
    if (pText[after] == ';')
        end = after + 1;
    const CString name(pText + nameStart, nameEnd - nameStart);

    // Beside the class file being read, else in the project folder.
    CString fromFolder;
    CString includingPath;
    for (const IncludedText& text : m_IncludedTexts)
        if (text.start <= start && start < text.end)
            includingPath = text.path;
    if (includingPath.IsEmpty())
        if (const auto* pFile = dynamic_cast<const CPackageFile*>(pStream->GetMethod()))
            includingPath = pFile->m_strSourcePath;
    if (!includingPath.IsEmpty()) {
        const CString normal = SystemPath::Normalize(includingPath);
        const int slash = normal.ReverseFind('/');
        fromFolder = slash > 0 ? normal.Left(slash) : CString();
    }
    CString path;
    CString text;
    CString reason;
    if (!QxReadIncludeFile(pStream->GetProject(), fromFolder, name, path, text, reason)) {
        ReportError(reason.GetString());
        return TRUE;
    }
    for (const IncludedText& open : m_IncludedTexts)
        if (open.start <= start && start < open.end && open.path == path) {
            ReportError(("The file " + name + " includes itself.").GetString());
            return TRUE;
        }
    text.Remove('\r');
    text += "\n";   // the file's last line ends before the text after the include
    int lines = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        lines += text[i] == '\n';
    pStream->Splice(start, end, text);
    const int delta = text.GetLength() - (end - start);
    for (IncludedText& open : m_IncludedTexts)
        if (open.end > start)
            open.end += delta;
    line -= lines;
    m_IncludedTexts.push_back({start, start + text.GetLength(), path, line});
    pStream->m_Position = start;
    return TRUE;
}

int CJSCompiler::LexWord(CStreamString* pStream, CTokenValue& value)
{
    // The word is read where it stands in the text: Lex took its first
    // character from there, the one before the position. The zero byte
    // after the text ends it.
    const char* pText = pStream->GetTextData();
    const int start = pStream->m_Position - 1;
    int end = start + 1;
    while (LexIsNamePart(pText[end]))
        ++end;
    pStream->m_Position = end;
    const std::string_view word(pText + start, static_cast<size_t>(end - start));

    if (!pStream->IsAS3()) {
        // Words are matched in small letters.
        const int* pCode = AS12Words().FindLowered(word);
        if (pCode && *pCode == kNewlineWord) {
            value.m_nKind = CTokenValue::kString;
            value.m_Text = "\n";
            return Tok::String;
        }
        // An event word keeps its code, and the text it has as a name: the
        // parser reads it as one outside a handler's head.
        const int eventCode = pCode && Tok::IsEventWord(*pCode) ? *pCode : 0;
        if (pCode && !eventCode)
            return *pCode;
        value.m_nKind = CTokenValue::kString;
        bool bLevel = word.size() >= 6;
        for (size_t i = 0; bLevel && i < 6; ++i)
            bLevel = LowerAscii(word[i]) == "_level"[i];
        if (bLevel || !pStream->KeepsNameCase()) {
            std::string lower(word);
            LowerAscii(lower);
            value.m_Text = std::move(lower);
            return bLevel ? Tok::Level : eventCode ? eventCode : Tok::Identifier;
        }
        LexSetText(value.m_Text, word);
        return eventCode ? eventCode : Tok::Identifier;
    }

    if (const int* pCode = AS3Words().Find(word)) {
        if (*pCode > 0)
            return *pCode;
        if (*pCode == kNewlineWord) {
            value.m_nKind = CTokenValue::kString;
            value.m_Text = "\n";
            return Tok::String;
        }
        if (*pCode == kAttributeOrName && pStream->m_bNameExpected) {
            value.m_nKind = CTokenValue::kString;
            value.m_Text = word;
            return Tok::Identifier;
        }
        if (m_bClassFile) {
            if (!pStream->m_PendingAttributes.IsEmpty())
                pStream->m_PendingAttributes += ' ';
            pStream->m_PendingAttributes += CString(word);
        } else {
            pStream->m_bAttributeSeen = 1;
        }
        return 0;
    }
    // In a class file, at class level, the name of the namespace the class
    // opened with "use namespace" is an attribute word: tools function f().
    if (m_bClassFile && pStream->m_PendingAttributes.IsEmpty()) {
        const CSymbolHolder* pSymbols = pStream->GetSymbolHolder();
        if (pSymbols && !pSymbols->m_pCurrentFunction && !pSymbols->m_strOpenNamespaceName.IsEmpty() &&
            pSymbols->m_strOpenNamespaceName.str() == word) {
            pStream->m_PendingAttributes = CString(word);
            return 0;
        }
    }
    value.m_nKind = CTokenValue::kString;
    LexSetText(value.m_Text, word);
    return Tok::Identifier;
}

// "#" not followed by "!": a character constant #'c', a directive, or "#".
int CJSCompiler::LexHash(CStreamString* pStream, CTokenValue& value)
{
    const char next = PeekChar(pStream);
    if (next == '\'') {
        pStream->SkipChar();
        CString text;
        char ch = 0;
        if (!pStream->ReadChar(ch)) {
            ReportLineError(line, "malformed character constant");
        } else {
            if (ch == '\\') {
                ReadEscape(pStream, 0, text);
            } else {
                // One character: a UTF-8 sequence is taken whole.
                text += ch;
                const unsigned char lead = static_cast<unsigned char>(ch);
                int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
                char c = 0;
                while (more-- > 0 && pStream->ReadChar(c)) {
                    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                        pStream->PushBack(c);
                        break;
                    }
                    text += c;
                }
            }
            char close = 0;
            if (!pStream->ReadChar(close)) {
                ReportLineError(line, "malformed character constant");
            } else if (close != '\'') {
                pStream->PushBack(close);
                ReportLineError(line, "malformed character constant");
            }
        }
        value.m_nKind = CTokenValue::kChar;
        value.m_Text = std::move(text);
        return Tok::Integer;
    }
    if (!IsIdentifierStart(next))
        return '#';
    // A directive; any other "#" word is malformed.
    std::string word = "#";
    char ch = 0;
    while (pStream->ReadChar(ch)) {
        if (!IsIdentifierPart(ch)) {
            pStream->PushBack(ch);
            break;
        }
        word += ch;
    }
    LowerAscii(word);
    if (word == "#include")
        return Tok::Include;
    if (word == "#initclip")
        return Tok::InitClip;
    if (word == "#endinitclip")
        return Tok::EndInitClip;
    return Tok::Malformed;
}

// A number: octal or hexadecimal after a leading 0, else a decimal literal
// (a float when it has a fraction or an exponent).
void CJSCompiler::LexNumber(CStreamString* pStream, char first, CTokenValue& value, int& code)
{
    char ch = 0;
    if (first == '0') {
        const char next = PeekChar(pStream);
        if (next != '.' && next != 'e' && next != 'E') {
            // The value wraps at 64 bits, as the literal's text shows.
            uint64_t number = 0;
            if (next == 'x' || next == 'X') {
                pStream->SkipChar();
                while (pStream->ReadChar(ch)) {
                    if (!IsHexDigit(ch)) {
                        pStream->PushBack(ch);
                        break;
                    }
                    number = number * 16 + static_cast<uint64_t>(HexValue(ch));
                }
            } else {
                while (pStream->ReadChar(ch)) {
                    if (!IsOctalDigit(ch)) {
                        pStream->PushBack(ch);
                        break;
                    }
                    number = number * 8 + static_cast<uint64_t>(ch - '0');
                }
            }
            const int64_t signedNumber = static_cast<int64_t>(number);
            // Written in decimal without the C library's formatter: a plain
            // 0 is among the commonest tokens.
            char text[32];
            const std::to_chars_result written = std::to_chars(text, text + sizeof text, signedNumber);
            value.m_nKind = CTokenValue::kInteger;
            LexSetText(value.m_Text, std::string_view(text, static_cast<size_t>(written.ptr - text)));
            code = signedNumber > 256 ? Tok::BigInteger : Tok::Integer;
            return;
        }
    }

    // A decimal literal, read where it stands in the text (its first
    // character, a digit or ".", before the position). The zero byte after
    // the text ends it.
    pStream->SettlePushBack();
    const char* pText = pStream->GetTextData();
    const int start = pStream->m_Position - 1;
    const auto digitsFrom = [pText](int i) {
        while (IsDecimalDigit(pText[i]))
            ++i;
        return i;
    };
    bool isFloat = first == '.';
    int end = digitsFrom(start + 1);
    if (!isFloat && pText[end] == '.') {
        isFloat = true;
        end = digitsFrom(end + 1);
    }
    if (pText[end] == 'e' || pText[end] == 'E') {
        isFloat = true;
        ++end;
        if (pText[end] == '+' || pText[end] == '-')
            ++end;
        if (IsDecimalDigit(pText[end]))
            end = digitsFrom(end);
        else
            ReportLineError(line, "malformed exponent part in a decimal literal");
    }
    pStream->m_Position = end;
    value.m_nKind = isFloat ? CTokenValue::kFloat : CTokenValue::kInteger;
    LexSetText(value.m_Text, std::string_view(pText + start, static_cast<size_t>(end - start)));
    code = isFloat ? Tok::Float : Tok::Integer;
}

void CJSCompiler::ReadQuoted(CStreamString* pStream, CString& text, char quote)
{
    const int startLine = line;
    const char* pText = pStream->GetTextData();
    const int length = pStream->GetLength();
    char ch = 0;
    for (;;) {
        // A run of characters that stand for themselves is taken at once.
        pStream->SettlePushBack();
        const int runStart = pStream->m_Position;
        int runEnd = runStart;
        while (runEnd < length && pText[runEnd] != quote && pText[runEnd] != '\\' && pText[runEnd] != '\n')
            ++runEnd;
        text.Append(pText + runStart, runEnd - runStart);
        pStream->m_Position = runEnd;
        if (!pStream->ReadChar(ch)) {
            ReportUnterminated(pStream, startLine);
            return;
        }
        if (ch == quote)
            return;
        if (ch == '\n') {
            NewLine(pStream);
            text += ch;
            continue;
        }
        // A backslash (the run stops at nothing else). Before a line break
        // it continues the string on the next line (a line break written on
        // Windows included).
        char next = PeekChar(pStream);
        if (next == '\r') {
            pStream->SkipChar();
            if (PeekChar(pStream) == '\n') {
                pStream->SkipChar();
                NewLine(pStream);
                continue;
            }
            text += '\r';   // the escape of a carriage return is the character itself
            continue;
        }
        if (next == '\n') {
            pStream->SkipChar();
            NewLine(pStream);
            continue;
        }
        ReadEscape(pStream, startLine, text);
    }
}

void CJSCompiler::ReadEscape(CStreamString* pStream, int startLine, CString& text)
{
    pStream->m_bEscapedApostrophe = 0;
    char ch = 0;
    if (!pStream->ReadChar(ch)) {
        ReportLineError(line, "unterminated");
        return;
    }
    ReadEscapeAfter(pStream, ch, startLine, text);
}

int CJSCompiler::ReadHexEscape(CStreamString* pStream, int digits, int startLine, const char* pszMessage)
{
    int number = 0;
    for (int i = 0; i < digits; ++i) {
        char ch = 0;
        if (!pStream->ReadChar(ch)) {
            ReportUnterminated(pStream, startLine);
            return -1;
        }
        if (!IsHexDigit(ch)) {
            pStream->PushBack(ch);
            ReportLineError(line, pszMessage);
            return -1;
        }
        number = number * 16 + HexValue(ch);
    }
    return number;
}

// The escape whose character (after the backslash) is ch.
void CJSCompiler::ReadEscapeAfter(CStreamString* pStream, char ch, int startLine, CString& text)
{
    switch (ch) {
    case 'n': text += '\n'; return;
    case 't': text += '\t'; return;
    case 'v': text += '\v'; return;
    case 'b': text += '\b'; return;
    case 'r': text += '\r'; return;
    case 'f': text += '\f'; return;
    case 'a': text += '\a'; return;
    case '\\':
    case '?':
    case '"':
    case ' ':
        text += ch;
        return;
    case '\'':
        text += ch;
        pStream->m_bEscapedApostrophe = 1;
        return;
    case 'x': {
        const int number = ReadHexEscape(pStream, 2, startLine, "\\x used with no following hex digits");
        if (number >= 0)
            AppendUtf8(text, static_cast<uint32_t>(number));
        return;
    }
    case 'u': {
        const int number = ReadHexEscape(pStream, 4, startLine, "\\u used with no following hex digits");
        if (number < 0)
            return;
        uint32_t code = static_cast<uint32_t>(number);
        if (IsLowSurrogate(code)) {
            code = kReplacementChar;
        } else if (IsHighSurrogate(code)) {
            // A pair \uD8xx\uDCxx names one character; a lone half does not.
            char c = 0;
            if (PeekChar(pStream) == '\\') {
                pStream->SkipChar();
                if (!pStream->ReadChar(c)) {
                    AppendUtf8(text, kReplacementChar);
                    ReportLineError(line, "unterminated");
                    return;
                }
                if (c == 'u') {
                    const int low = ReadHexEscape(pStream, 4, startLine, "\\u used with no following hex digits");
                    if (low < 0)
                        return;
                    if (IsLowSurrogate(static_cast<uint32_t>(low))) {
                        AppendUtf8(text, 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00));
                    } else {
                        AppendUtf8(text, kReplacementChar);
                        AppendUtf8(text, IsHighSurrogate(static_cast<uint32_t>(low)) ? kReplacementChar
                                                                                     : static_cast<uint32_t>(low));
                    }
                    return;
                }
                AppendUtf8(text, kReplacementChar);
                pStream->m_bEscapedApostrophe = 0;
                ReadEscapeAfter(pStream, c, startLine, text);
                return;
            }
            code = kReplacementChar;
        }
        AppendUtf8(text, code);
        return;
    }
    default:
        break;
    }
    if (IsOctalDigit(ch)) {
        // Up to three digits, four when the first is 0; kept in 8 bits.
        const int maxDigits = ch == '0' ? 4 : 3;
        int number = ch - '0';
        char c = 0;
        for (int n = 1; n < maxDigits && pStream->ReadChar(c); ++n) {
            if (!IsOctalDigit(c)) {
                pStream->PushBack(c);
                break;
            }
            number = number * 8 + (c - '0');
        }
        AppendUtf8(text, static_cast<uint32_t>(number & 0xFF));
        return;
    }
    ReportLineError(line, "unknown escape sequence");
}

void CJSCompiler::ReportUnterminated(CStreamString* /*pStream*/, int errorLine)
{
    ReportLineError(errorLine < 1 ? line : errorLine, "unterminated constant");
}

void CJSCompiler::ReadRegExp(CStreamString* pStream, CTokenValue& value)
{
    // The "/" was taken as a token; a character the lexer looked at after it
    // may wait in the push-back.
    pStream->m_RegExpStart = pStream->GetPosition() - pStream->m_bPushedBack;
    SkipRegExpBody(pStream);
    const int end = pStream->GetPosition() - pStream->m_bPushedBack;
    // The opening "/" and the body, without the closing "/" (when there is
    // one: an unterminated literal keeps all it read).
    const int cut = pStream->m_RegExpStart < end && pStream->GetText()[end - 1] == '/' ? end - 1 : end;
    value.m_nKind = CTokenValue::kString;
    value.m_Text = pStream->Mid(pStream->m_RegExpStart - 1, cut);
}

void CJSCompiler::SkipRegExpBody(CStreamString* pStream)
{
    const int startLine = line;
    bool warned = false;
    bool inClass = false;   // a "/" inside [...] does not end the literal
    char ch = 0;
    auto lineFeed = [&]() {
        if (!warned) {
            ReportWarning(line, "line terminators in regular expression constants");
            warned = true;
        }
        NewLine(pStream);
    };
    for (;;) {
        if (!pStream->ReadChar(ch)) {
            ReportUnterminated(pStream, startLine);
            return;
        }
        if (ch == '\n') {
            lineFeed();
        } else if (ch == '\\') {
            if (!pStream->ReadChar(ch)) {
                ReportUnterminated(pStream, startLine);
                return;
            }
            if (ch == '\n')
                lineFeed();
        } else if (ch == '[') {
            inClass = true;
        } else if (ch == ']') {
            inClass = false;
        } else if (ch == '/' && !inClass) {
            return;
        }
    }
}

// An XML literal: an element with everything up to its matching end tag, a
// self-closing element, an XML list <>...</>, a comment, CDATA section or
// processing instruction. Tags are counted as they open and close; quoted
// attribute values and {expressions} may hold "<" and ">".
void CJSCompiler::ReadXmlLiteral(CStreamString* pStream, CTokenValue& value)
{
    const int startLine = line;
    CString text = "<";
    value.m_nKind = CTokenValue::kXml;

    // Reads one character of the literal into ch, resolving line
    // continuations and escapes; false at the end of the text (reported).
    // An escape's characters come back one by one.
    std::string pending;
    size_t pendingAt = 0;
    bool fromEscape = false;
    auto next = [&](char& ch) -> bool {
        fromEscape = false;
        if (pendingAt < pending.size()) {
            ch = pending[pendingAt++];
            fromEscape = true;
            return true;
        }
        for (;;) {
            if (!pStream->ReadChar(ch)) {
                ReportUnterminated(pStream, startLine);
                return false;
            }
            if (ch == '\n') {
                NewLine(pStream);
                return true;
            }
            if (ch != '\\')
                return true;
            if (PeekChar(pStream) == '\n') {
                pStream->SkipChar();
                NewLine(pStream);
                continue;
            }
            CString escaped;
            ReadEscape(pStream, startLine, escaped);
            if (m_bError && escaped.IsEmpty())
                return false;
            if (pStream->m_bEscapedApostrophe)
                escaped = "&apos;";
            pending = escaped.str();
            pendingAt = 0;
            if (pending.empty())
                continue;
            ch = pending[pendingAt++];
            fromEscape = true;
            return true;
        }
    };
    auto endsWith = [&text](const char* tail) {
        const int n = static_cast<int>(strlen(tail));
        return text.GetLength() >= n && text.Mid(text.GetLength() - n) == tail;
    };

    int depth = 0;
    char ch = 0;
    // At the top of the loop a "<" has just been read and appended.
    for (;;) {
        if (!next(ch))
            break;
        text += ch;
        bool opened = false;
        if (ch == '!' || ch == '?') {
            // Comment, CDATA section, declaration or processing instruction,
            // each up to its own closing mark.
            const int markStart = text.GetLength() - 2;   // its "<"
            const char* close = ch == '?' ? "?>" : nullptr;
            int openLength = 2;
            bool done = false;
            while (!done && next(ch)) {
                text += ch;
                if (!close) {
                    const CString head = text.Mid(markStart);
                    if (head == "<!--") {
                        close = "-->";
                        openLength = 4;
                    } else if (head == "<![CDATA[") {
                        close = "]]>";
                        openLength = 9;
                    } else if (std::string_view("<!--").substr(0, head.GetLength()) != head.str() &&
                               std::string_view("<![CDATA[").substr(0, head.GetLength()) != head.str()) {
                        close = ">";
                    }
                }
                if (close) {
                    const int closeLength = static_cast<int>(strlen(close));
                    done = text.GetLength() - markStart >= openLength + closeLength && endsWith(close);
                }
            }
            if (!done)
                break;
        } else {
            // A tag: read to its ">" outside quotes and braces.
            const bool closing = ch == '/';
            char quote = 0;
            int braces = 0;
            char previous = ch;
            bool done = ch == '>';   // "<>" opens an XML list
            while (!done && next(ch)) {
                text += ch;
                if (quote) {
                    if (ch == quote && !fromEscape)
                        quote = 0;
                } else if (braces) {
                    if (ch == '{')
                        ++braces;
                    else if (ch == '}')
                        --braces;
                } else if (ch == '"' || ch == '\'') {
                    quote = ch;
                } else if (ch == '{') {
                    ++braces;
                } else if (ch == '>') {
                    done = true;
                    break;
                }
                previous = ch;
            }
            if (!done)
                break;
            if (closing)
                --depth;
            else if (previous != '/')
                opened = true;
        }
        if (opened)
            ++depth;
        if (depth <= 0) {
            value.m_Text = std::move(text);
            return;
        }
        // Content up to the next "<" outside {expressions}.
        int braces = 0;
        bool atTag = false;
        while (!atTag && next(ch)) {
            text += ch;
            if (ch == '{')
                ++braces;
            else if (ch == '}' && braces > 0)
                --braces;
            else if (ch == '<' && braces == 0 && !fromEscape)
                atTag = true;
        }
        if (!atTag)
            break;
    }
    value.m_Text = std::move(text);
}
