// CSvgTokenizer: the lexer of the values inside an SVG file (path data,
// point lists, transform lists, style declarations, lengths) and of the
// lines of an EPS file. It walks a piece of text and hands out numbers,
// names, quoted strings and single characters; blanks separate tokens and
// are otherwise dropped.
//
// Numbers follow the SVG grammar, so that compact path data splits where a
// new number begins: "10-5" is 10 and -5, "3.5.5" is 3.5 and .5, and an
// exponent is only taken when digits follow it ("1e-2" is one number, while
// "2em" is the number 2 followed by the name em).
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

class CSvgTokenizer
{
public:
    enum Kind { End, Number, Name, String, Char };

    struct Token
    {
        Kind kind = End;
        std::string_view text;    // the token as written (a string without its quotes)
        double number = 0.0;      // the value of a number
        char ch = 0;              // the character of a Char token
    };

    explicit CSvgTokenizer(std::string_view text) : m_text(text) {}

    // The next token, without consuming it.
    const Token& Peek();
    // The next token, consumed.
    Token Next();
    // Consumes a number when one comes next (commas and blanks before it are
    // skipped); FALSE, consuming nothing but the separators, otherwise.
    bool ReadNumber(double& value);
    // Up to count numbers in a row, each as ReadNumber reads it: how many
    // were read before the first that is not there.
    int ReadNumbers(double* values, int count);
    // A flag of an arc command: a single 0 or 1, which may stand right
    // against the next number ("a10 10 0 1150 50").
    bool ReadFlag(bool& value);
    // Skips blanks and one comma.
    void SkipSeparator()
    {
        // Back to where a look-ahead began; it is lexed again after the skip.
        DropPeek();
        SkipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == ',') {
            ++m_pos;
            SkipBlanks();
        }
    }
    // The character at the current position (0 at the end), and a step
    // past it; neither lexes a token (a look-ahead is dropped first).
    char CurrentChar()
    {
        DropPeek();
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }
    void SkipChar()
    {
        DropPeek();
        if (m_pos < m_text.size())
            ++m_pos;
    }
    // The characters left after the current position.
    size_t Remaining() const { return m_text.size() - std::min(m_text.size(), m_bPeeked ? m_nBeforePeek : m_pos); }
    bool AtEnd();
    // What follows the current position, at most 30 characters, for messages.
    std::string Context() const;
    size_t Position() const { return m_pos; }
    // A name token: letters, digits (not first), "-", "_", ":", "$" and ".".
    static bool IsNameStart(char c);
    // Letters make their own one-letter name tokens (path data: "M10L20").
    void SetSingleLetterNames(bool bOn) { m_bSingleLetters = bOn; }

    // A number as the values of a drawing take it: a magnitude below
    // 0.0001 is 0.
    static double SnapZero(double value) { return value < 0.0001 && value > -0.0001 ? 0.0 : value; }

    // The text without the blanks at its ends.
    static std::string_view Trim(std::string_view text);

    // The number at the start of the text (after blanks), or FALSE. rest
    // receives what follows it.
    static bool ParseLeadingNumber(std::string_view text, double& value, std::string_view* pRest = nullptr);

private:
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || (m_text[m_pos] >= 9 && m_text[m_pos] <= 13)))
            ++m_pos;
    }
    void DropPeek()
    {
        if (m_bPeeked) {
            m_bPeeked = false;
            m_pos = m_nBeforePeek;
        }
    }
    // The number that starts at begin, read into value: the end of its
    // text, or null when none starts there.
    static const char* ScanNumber(const char* begin, const char* end, double& value);
    bool ReadNumberHere(double& value);
    // ReadNumbers from the number at index i on, the general way (kept out
    // of the common case's way).
    [[gnu::noinline]] int ReadNumbersFrom(double* values, int i, int count);
    Token Lex();
    bool LexNumber(Token& token);

    std::string_view m_text;
    size_t m_pos = 0;
    bool m_bPeeked = false;
    bool m_bSingleLetters = false;
    size_t m_nBeforePeek = 0;
    size_t m_nAfterPeek = 0;
    Token m_peeked;
};
