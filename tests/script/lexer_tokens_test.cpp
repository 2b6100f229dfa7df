// The lexer: token codes, values and lines of sources in both dialects, the
// stream flags that change how operators are read, and the lexical errors.
#include "script/JSCompiler.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lexer_tokens_test {

namespace {

struct Token
{
    int code;
    std::string text;   // compared when not "*"
    int line = 0;       // compared when not 0
};

bool operator==(const Token& a, const Token& b)
{
    return a.code == b.code && (a.text == "*" || b.text == "*" || a.text == b.text) &&
           (a.line == 0 || b.line == 0 || a.line == b.line);
}

std::ostream& operator<<(std::ostream& out, const Token& t)
{
    return out << "{" << t.code << ", \"" << t.text << "\", line " << t.line << "}";
}

// Every token of the source up to the end (the end itself left out).
std::vector<Token> LexAll(CJSCompiler& compiler, CStreamString& stream)
{
    std::vector<Token> tokens;
    for (int guard = 0; guard < 10000; ++guard) {
        CTokenValue value;
        int line = 0;
        const int code = compiler.Lex(&stream, value, line);
        if (code == Tok::End)
            break;
        const bool hasValue = code == Tok::Integer || code == Tok::Float || code == Tok::String ||
                              code == Tok::Identifier || code == Tok::BigInteger || code == Tok::Level;
        tokens.push_back({code, hasValue ? value.m_Text.str() : "*", line});
    }
    return tokens;
}

std::vector<Token> LexAll(const std::string& source, int version)
{
    CJSCompiler compiler;
    CStreamString stream(CString(source), nullptr);
    stream.SetVersion(version);
    return LexAll(compiler, stream);
}

struct Case
{
    const char* source;
    std::vector<Token> tokens;
};

const int kAS2 = 8;
const int kAS2Lower = 6;   // names lowered below version 7
const int kAS3 = 9;

TEST(LexerTokens, SharedForms)
{
    const Case cases[] = {
        {"a>=b", {{Tok::Identifier, "a"}, {Tok::Ge, "*"}, {Tok::Identifier, "b"}}},
        {"x*=2", {{Tok::Identifier, "x"}, {Tok::MulAssign, "*"}, {Tok::Integer, "2"}}},
        {"== != === !== <= >= && || ++ --",
         {{Tok::Eq, "*"}, {Tok::Ne, "*"}, {Tok::StrictEq, "*"}, {Tok::StrictNe, "*"}, {Tok::Le, "*"},
          {Tok::Ge, "*"}, {Tok::AndAnd, "*"}, {Tok::OrOr, "*"}, {Tok::PlusPlus, "*"}, {Tok::MinusMinus, "*"}}},
        {"/= %= += -= &= ^= |= <<= << >> >>> >>= >>>=",
         {{Tok::DivAssign, "*"}, {Tok::ModAssign, "*"}, {Tok::AddAssign, "*"}, {Tok::SubAssign, "*"},
          {Tok::AndAssign, "*"}, {Tok::XorAssign, "*"}, {Tok::OrAssign, "*"}, {Tok::ShlAssign, "*"},
          {Tok::Shl, "*"}, {Tok::Shr, "*"}, {Tok::Ushr, "*"}, {Tok::ShrAssign, "*"}, {Tok::UshrAssign, "*"}}},
        {"( ) , . : ; = [ ] { } ? ~ @ < >",
         {{'(', "*"}, {')', "*"}, {',', "*"}, {'.', "*"}, {':', "*"}, {';', "*"}, {'=', "*"}, {'[', "*"},
          {']', "*"}, {'{', "*"}, {'}', "*"}, {'?', "*"}, {'~', "*"}, {'@', "*"}, {'<', "*"}, {'>', "*"}}},
        // Numbers.
        {"0x1F 0x101 0x100 017 09",
         {{Tok::Integer, "31"}, {Tok::BigInteger, "257"}, {Tok::Integer, "256"}, {Tok::Integer, "15"},
          {Tok::Integer, "0"}, {Tok::Integer, "9"}}},
        {"0.5 0e1 .5 12 3.25e-2 7.", {{Tok::Float, "0.5"}, {Tok::Float, "0e1"}, {Tok::Float, ".5"},
                                      {Tok::Integer, "12"}, {Tok::Float, "3.25e-2"}, {Tok::Float, "7."}}},
        // A hexadecimal value past 64 bits wraps; a negative result is no big integer.
        {"0xFFFFFFFFFFFFFFFF", {{Tok::Integer, "-1"}}},
        {"123456789012345678901234567890", {{Tok::Integer, "123456789012345678901234567890"}}},
        // Strings and escapes.
        {R"("a\tb" 'it''s')", {{Tok::String, "a\tb"}, {Tok::String, "it"}, {Tok::String, "s"}}},
        {R"("\x41\u0042\103\0101\'\"\\\? ")", {{Tok::String, "ABCA'\"\\? "}}},
        {R"("\u00e9" "\u4e2d" "\xE9")", {{Tok::String, "\xC3\xA9"}, {Tok::String, "\xE4\xB8\xAD"}, {Tok::String, "\xC3\xA9"}}},
        {R"("\uD83D\uDE00" "\uD83Dx")", {{Tok::String, "\xF0\x9F\x98\x80"}, {Tok::String, "\xEF\xBF\xBDx"}}},
        // A body that starts with a UTF-8 character keeps it whole.
        {"\"\xC2\xA9 2024\" \"\xC2\"", {{Tok::String, "\xC2\xA9 2024"}, {Tok::String, "\xC2"}}},
        {"\"one\\\ntwo\" x", {{Tok::String, "onetwo", 1}, {Tok::Identifier, "x", 2}}},
        {"newline", {{Tok::String, "\n"}}},
        // Comments and lines.
        {"a /* one\ntwo */ b // three\nc\n#! four\nd",
         {{Tok::Identifier, "a", 1}, {Tok::Identifier, "b", 2}, {Tok::Identifier, "c", 3},
          {Tok::Identifier, "d", 5}}},
        {"a /* never closed", {{Tok::Identifier, "a"}}},
        {"'x\ny' z", {{Tok::String, "x\ny", 1}, {Tok::Identifier, "z", 2}}},
        // Character constants and directives.
        {"#'a' #'\\n' #'\xC3\xA9'", {{Tok::Integer, "a"}, {Tok::Integer, "\n"}, {Tok::Integer, "\xC3\xA9"}}},
        {"#include \"f.as\"", {{Tok::Include, "*"}, {Tok::String, "f.as"}}},
        {"#INITCLIP 2 #endInitClip #foo #", {{Tok::InitClip, "*"}, {Tok::Integer, "2"}, {Tok::EndInitClip, "*"},
                                              {Tok::Malformed, "*"}, {'#', "*"}}},
        // Dots.
        {"...rest ..@ a..b x...",
         {{Tok::Ellipsis, "*"}, {Tok::Identifier, "rest"}, {Tok::Malformed, "*"}, {'@', "*"},
          {Tok::Identifier, "a"}, {Tok::DotDot, "*"}, {Tok::Identifier, "b"}, {Tok::Identifier, "x"},
          {Tok::Malformed, "*"}}},
        // Names: digits, $, _ and bytes above 0x7F belong to names.
        {"$a_1 caf\xC3\xA9 _", {{Tok::Identifier, "$a_1"}, {Tok::Identifier, "caf\xC3\xA9"}, {Tok::Identifier, "_"}}},
        // The end of the text right after a token gives the end, not a NUL.
        {"x", {{Tok::Identifier, "x"}}},
    };
    for (int version : {kAS2, kAS3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("version ") + std::to_string(version) + ": " + c.source);
            EXPECT_EQ(LexAll(c.source, version), c.tokens);
            EXPECT_EQ(qxtest::Messages().Count(), 0u) << qxtest::Messages().Last();
            qxtest::Messages().Clear();
        }
    }
}

TEST(LexerTokens, NulByteInsideTheText)
{
    EXPECT_EQ(LexAll(std::string("a\0b", 3), kAS2),
              (std::vector<Token>{{Tok::Identifier, "a"}, {Tok::Nul, "*"}, {Tok::Identifier, "b"}}));
}

// A stream over the caller's text reads those very bytes, not a copy, and
// gives the tokens a copying stream gives (the regular expression's end is
// looked up in the text it stands in).
TEST(LexerTokens, AStreamReadsTheCallersTextInPlace)
{
    const std::pair<const char*, int> cases[] = {
        {"x = /a+b/g; y = 2.5; s = 'it'", kAS3},
        {"on (press) { n = 0x1F; } // done", kAS2},
        {"", kAS2},
    };
    for (const auto& [source, version] : cases) {
        SCOPED_TRACE(source);
        const CString text(source);
        CJSCompiler compiler;
        CStreamString stream(CStreamString::InPlace(), text);
        EXPECT_EQ(stream.GetTextData(), text.GetString());
        EXPECT_EQ(&stream.GetText(), &text);
        stream.SetVersion(version);
        EXPECT_EQ(LexAll(compiler, stream), LexAll(source, version));
    }
}

TEST(LexerTokens, WordsOfEachDialect)
{
    const Case as2[] = {
        {"BREAK OnClipEvent _LEVEL0 _level10 tellTarget on",
         {{Tok::Break, "*"}, {Tok::OnClipEvent, "*"}, {Tok::Level, "_level0"}, {Tok::Level, "_level10"},
          {Tok::TellTarget, "*"}, {Tok::On, "*"}}},
        {"press release releaseOutside rollOver rollOut dragOver dragOut keyPress",
         {{Tok::Press, "*"}, {Tok::Release, "*"}, {Tok::ReleaseOutside, "*"}, {Tok::RollOver, "*"},
          {Tok::RollOut, "*"}, {Tok::DragOver, "*"}, {Tok::DragOut, "*"}, {Tok::KeyPress, "*"}}},
        {"load unload enterFrame mouseMove mouseDown mouseUp keyDown keyUp data initialize construct",
         {{Tok::Load, "*"}, {Tok::Unload, "*"}, {Tok::EnterFrame, "*"}, {Tok::MouseMove, "*"},
          {Tok::MouseDown, "*"}, {Tok::MouseUp, "*"}, {Tok::KeyDown, "*"}, {Tok::KeyUp, "*"}, {Tok::Data, "*"},
          {Tok::Initialize, "*"}, {Tok::Construct, "*"}}},
        {"_x _Y _xscale _yscale _currentframe _totalframes _alpha _visible _width _height _rotation",
         {{Tok::PropX, "*"}, {Tok::PropY, "*"}, {Tok::PropXScale, "*"}, {Tok::PropYScale, "*"},
          {Tok::PropCurrentFrame, "*"}, {Tok::PropTotalFrames, "*"}, {Tok::PropAlpha, "*"},
          {Tok::PropVisible, "*"}, {Tok::PropWidth, "*"}, {Tok::PropHeight, "*"}, {Tok::PropRotation, "*"}}},
        {"_target _framesloaded _name _droptarget _url _highquality _focusrect _soundbuftime _quality "
         "_xmouse _ymouse scroll maxscroll",
         {{Tok::PropTarget, "*"}, {Tok::PropFramesLoaded, "*"}, {Tok::PropName, "*"},
          {Tok::PropDropTarget, "*"}, {Tok::PropUrl, "*"}, {Tok::PropHighQuality, "*"},
          {Tok::PropFocusRect, "*"}, {Tok::PropSoundBufTime, "*"}, {Tok::PropQuality, "*"},
          {Tok::PropXMouse, "*"}, {Tok::PropYMouse, "*"}, {Tok::PropScroll, "*"}, {Tok::PropMaxScroll, "*"}}},
        {"NAN nan Infinity class is as each", {{Tok::NaN, "*"}, {Tok::NaN, "*"}, {Tok::Identifier, "Infinity"},
                                               {Tok::Identifier, "class"}, {Tok::Identifier, "is"},
                                               {Tok::Identifier, "as"}, {Tok::Identifier, "each"}}},
        {"this super instanceof public", {{Tok::Identifier, "this"}, {Tok::Identifier, "super"},
                                          {Tok::Identifier, "instanceof"}, {Tok::Identifier, "public"}}},
        {"myVar", {{Tok::Identifier, "myVar"}}},
        // The line-feed word in any case, also where the text ends.
        {"NewLine x NEWLINE", {{Tok::String, "\n"}, {Tok::Identifier, "x"}, {Tok::String, "\n"}}},
    };
    const Case as3[] = {
        {"Break class _x on NaN nan Infinity",
         {{Tok::Identifier, "Break"}, {Tok::Class, "*"}, {Tok::Identifier, "_x"}, {Tok::Identifier, "on"},
          {Tok::NaN, "*"}, {Tok::Identifier, "nan"}, {Tok::Infinity, "*"}}},
        {"each class interface use namespace is as extends implements package",
         {{Tok::Each, "*"}, {Tok::Class, "*"}, {Tok::Interface, "*"}, {Tok::Use, "*"}, {Tok::Namespace, "*"},
          {Tok::Is, "*"}, {Tok::As, "*"}, {Tok::Extends, "*"}, {Tok::Implements, "*"}, {Tok::Package, "*"}}},
        {"public function f() {}", {{Tok::Function, "*"}, {Tok::Identifier, "f"}, {'(', "*"}, {')', "*"},
                                    {'{', "*"}, {'}', "*"}}},
        {"private static override final dynamic internal protected flash_proxy var",
         {{Tok::Var, "*"}}},
        {"_level0 tellTarget onClipEvent", {{Tok::Identifier, "_level0"}, {Tok::Identifier, "tellTarget"},
                                            {Tok::Identifier, "onClipEvent"}}},
        {"NewLine newline", {{Tok::Identifier, "NewLine"}, {Tok::String, "\n"}}},
    };
    const Case words[] = {
        {"break continue delete else for function if in new return typeof var void while with",
         {{Tok::Break, "*"}, {Tok::Continue, "*"}, {Tok::Delete, "*"}, {Tok::Else, "*"}, {Tok::For, "*"},
          {Tok::Function, "*"}, {Tok::If, "*"}, {Tok::In, "*"}, {Tok::New, "*"}, {Tok::Return, "*"},
          {Tok::Typeof, "*"}, {Tok::Var, "*"}, {Tok::Void, "*"}, {Tok::While, "*"}, {Tok::With, "*"}}},
        {"case catch const debugger default do enum export finally import switch throw try null true false "
         "undefined",
         {{Tok::Case, "*"}, {Tok::Catch, "*"}, {Tok::Const, "*"}, {Tok::Debugger, "*"}, {Tok::Default, "*"},
          {Tok::Do, "*"}, {Tok::Enum, "*"}, {Tok::Export, "*"}, {Tok::Finally, "*"}, {Tok::Import, "*"},
          {Tok::Switch, "*"}, {Tok::Throw, "*"}, {Tok::Try, "*"}, {Tok::Null, "*"}, {Tok::True, "*"},
          {Tok::False, "*"}, {Tok::Undefined, "*"}}},
    };
    for (const Case& c : as2) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(LexAll(c.source, kAS2), c.tokens);
    }
    for (const Case& c : as3) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(LexAll(c.source, kAS3), c.tokens);
    }
    for (const Case& c : words) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(LexAll(c.source, kAS2), c.tokens);
        EXPECT_EQ(LexAll(c.source, kAS3), c.tokens);
    }
    // Below version 7 ActionScript 1/2 names are lowered.
    EXPECT_EQ(LexAll("myVar", kAS2Lower), (std::vector<Token>{{Tok::Identifier, "myvar"}}));
}

TEST(LexerTokens, StreamFlags)
{
    struct FlagCase
    {
        const char* source;
        int typeArguments;
        int compoundMultiply;
        int nameExpected;
        std::vector<Token> tokens;
    };
    const FlagCase cases[] = {
        {"a>=b", 1, 1, 0, {{Tok::Identifier, "a"}, {'>', "*"}, {'=', "*"}, {Tok::Identifier, "b"}}},
        {"Vector.<Vector.<int>>", 1, 1, 0,
         {{Tok::Identifier, "Vector"}, {'.', "*"}, {'<', "*"}, {Tok::Identifier, "Vector"}, {'.', "*"},
          {'<', "*"}, {Tok::Identifier, "int"}, {'>', "*"}, {'>', "*"}}},
        {"a:*=1", 0, 0, 0, {{Tok::Identifier, "a"}, {':', "*"}, {'*', "*"}, {'=', "*"}, {Tok::Integer, "1"}}},
        {"final flash_proxy public", 0, 1, 1, {{Tok::Identifier, "final"}, {Tok::Identifier, "flash_proxy"}}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.source);
        CJSCompiler compiler;
        CStreamString stream(c.source);
        stream.SetVersion(kAS3);
        stream.m_bTypeArguments = c.typeArguments;
        stream.m_bCompoundMultiplyAllowed = c.compoundMultiply;
        stream.m_bNameExpected = c.nameExpected;
        EXPECT_EQ(LexAll(compiler, stream), c.tokens);
    }
}

TEST(LexerTokens, AttributeWords)
{
    // Outside a class file an attribute word only marks the stream.
    {
        CJSCompiler compiler;
        CStreamString stream("public var x");
        stream.SetVersion(kAS3);
        EXPECT_EQ(LexAll(compiler, stream), (std::vector<Token>{{Tok::Var, "*"}, {Tok::Identifier, "x"}}));
        EXPECT_EQ(stream.m_bAttributeSeen, 1);
        EXPECT_TRUE(stream.m_PendingAttributes.IsEmpty());
    }
    // In a class file the words are collected for the declaration.
    {
        CJSCompiler compiler;
        compiler.m_bClassFile = TRUE;
        CStreamString stream("public static function f");
        stream.SetVersion(kAS3);
        EXPECT_EQ(LexAll(compiler, stream), (std::vector<Token>{{Tok::Function, "*"}, {Tok::Identifier, "f"}}));
        EXPECT_EQ(stream.m_PendingAttributes, "public static");
        EXPECT_EQ(stream.m_bAttributeSeen, 0);
    }
}

TEST(LexerTokens, LexicalErrors)
{
    struct ErrorCase
    {
        const char* source;
        const char* message;
    };
    const ErrorCase cases[] = {
        {"#'ab'", "Line 1: malformed character constant"},
        {"\n1e+", "Line 2: malformed exponent part in a decimal literal"},
        {"\"\\xZ1\"", "Line 1: \\x used with no following hex digits"},
        {"\"\\u12G4\"", "Line 1: \\u used with no following hex digits"},
        {"\"\\q\"", "Line 1: unknown escape sequence"},
        {"\"abc\\", "Line 1: unterminated"},
        {"x\n\"abc\ndef", "Line 2: unterminated constant"},
        {"'\\x4", "Line 1: unterminated constant"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.source);
        qxtest::Messages().Clear();
        CJSCompiler compiler;
        CStreamString stream(c.source);
        LexAll(compiler, stream);
        EXPECT_TRUE(compiler.m_bError);
        ASSERT_EQ(qxtest::Messages().Count(), 1u);
        EXPECT_EQ(qxtest::Messages().Last(), c.message);
    }
    // The malformed exponent still gives a float with the written text.
    EXPECT_EQ(LexAll("1e+", kAS2), (std::vector<Token>{{Tok::Float, "1e+"}}));
}

} // namespace

namespace {

// The literal read after the parser took its first character as a token.
struct LiteralCase
{
    const char* source;
    int first;               // '/' or '<'
    std::string text;        // the literal's text
    std::vector<Token> after;
    int lineAfter;
};

TEST(LexerLiterals, RegularExpressionsAndXml)
{
    const LiteralCase cases[] = {
        {"/ab\\/c/gi;", '/', "/ab\\/c", {{Tok::Identifier, "gi"}, {';', "*"}}, 1},
        {"/[/]+/.test(s)", '/', "/[/]+", {{'.', "*"}, {Tok::Identifier, "test"}, {'(', "*"},
                                          {Tok::Identifier, "s"}, {')', "*"}}, 1},
        {"/a\nb/ x", '/', "/a\nb", {{Tok::Identifier, "x", 2}}, 2},
        {"<a>hello world</a>;", '<', "<a>hello world</a>", {{';', "*"}}, 1},
        {"<a b=\"x>y\" c='</a>'><c/>{n < 2}</a>.c", '<', "<a b=\"x>y\" c='</a>'><c/>{n < 2}</a>",
         {{'.', "*"}, {Tok::Identifier, "c"}}, 1},
        {"<>one<b/><b></b></> + y", '<', "<>one<b/><b></b></>", {{'+', "*"}, {Tok::Identifier, "y"}}, 1},
        {"<a><!-- </a> --><![CDATA[ </a> ]]></a>", '<', "<a><!-- </a> --><![CDATA[ </a> ]]></a>", {}, 1},
        {"<p>\nline\n</p> x", '<', "<p>\nline\n</p>", {{Tok::Identifier, "x", 3}}, 3},
        {"<a/>;", '<', "<a/>", {{';', "*"}}, 1},
        {"<a>it\\'s</a>", '<', "<a>it&apos;s</a>", {}, 1},
        {"<a><a>in</a></a>x", '<', "<a><a>in</a></a>", {{Tok::Identifier, "x"}}, 1},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.source);
        qxtest::Messages().Clear();
        CJSCompiler compiler;
        CStreamString stream(c.source);
        stream.SetVersion(kAS3);
        CTokenValue value;
        int line = 0;
        ASSERT_EQ(compiler.Lex(&stream, value, line), c.first);
        if (c.first == '/')
            compiler.ReadRegExp(&stream, value);
        else
            compiler.ReadXmlLiteral(&stream, value);
        EXPECT_EQ(value.m_Text.str(), c.text);
        EXPECT_EQ(value.m_nKind, c.first == '/' ? CTokenValue::kString : CTokenValue::kXml);
        EXPECT_EQ(LexAll(compiler, stream), c.after);
        EXPECT_EQ(compiler.line, c.lineAfter);
        EXPECT_FALSE(compiler.m_bError) << qxtest::Messages().Last();
    }
}

TEST(LexerLiterals, AnEscapedApostropheInAStringLeavesALaterXmlLiteralAlone)
{
    CJSCompiler compiler;
    CStreamString stream("'it\\'s' <a>b</a>");
    CTokenValue value;
    int line = 0;
    ASSERT_EQ(compiler.Lex(&stream, value, line), Tok::String);
    EXPECT_EQ(value.m_Text, "it's");
    ASSERT_EQ(compiler.Lex(&stream, value, line), '<');
    compiler.ReadXmlLiteral(&stream, value);
    EXPECT_EQ(value.m_Text, "<a>b</a>");
}

TEST(LexerLiterals, UnterminatedLiteralsAreReportedWhereTheyStart)
{
    const struct
    {
        const char* source;
        int first;
    } cases[] = {{"x\n/abc\ndef", '/'}, {"x\n<a>b\n<c>", '<'}, {"x\n<a\n", '<'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        qxtest::Messages().Clear();
        CJSCompiler compiler;
        CStreamString stream(c.source);
        stream.SetVersion(kAS3);
        CTokenValue value;
        int line = 0;
        ASSERT_EQ(compiler.Lex(&stream, value, line), Tok::Identifier);
        ASSERT_EQ(compiler.Lex(&stream, value, line), c.first);
        if (c.first == '/')
            compiler.ReadRegExp(&stream, value);
        else
            compiler.ReadXmlLiteral(&stream, value);
        EXPECT_TRUE(compiler.m_bError);
        EXPECT_EQ(qxtest::Messages().Last(), "Line 2: unterminated constant");
        EXPECT_EQ(compiler.Lex(&stream, value, line), Tok::End);
    }
}

} // namespace

}  // namespace lexer_tokens_test
