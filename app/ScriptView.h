// CScriptView: the script text control with the colouring of ActionScript
// and JavaScript: normal text, keywords, numbers, comments, strings and
// preprocessor lines, with the ActionScript 1/2 keyword table or (m_bAS3)
// the ActionScript 3 table, which also serves JavaScript.
//
// The line state handed from one line to the next is a set of bits:
// SCRIPT_STATE_LINE_COMMENT (after "//"), SCRIPT_STATE_PREPROCESSOR (a line
// begun by "#"), SCRIPT_STATE_BLOCK_COMMENT (inside "/* ... */"),
// SCRIPT_STATE_STRING and SCRIPT_STATE_CHAR (inside a double- or
// single-quoted string). Only a block comment goes on at the next line,
// unless the line ends with a backslash, which carries every bit over.
#pragma once

#include "platform/ScriptEditCtrl.h"

constexpr DWORD SCRIPT_STATE_LINE_COMMENT = 1;
constexpr DWORD SCRIPT_STATE_PREPROCESSOR = 2;
constexpr DWORD SCRIPT_STATE_BLOCK_COMMENT = 4;
constexpr DWORD SCRIPT_STATE_STRING = 8;
constexpr DWORD SCRIPT_STATE_CHAR = 16;

class CScriptView : public CScriptEditCtrl
{
    DECLARE_DYNAMIC(CScriptView)
public:
    CScriptView() = default;

    DWORD ParseLine(DWORD dwCookie, const char16_t* pText, int nLength,
                    std::vector<QxColourBlock>* pBlocks) override;

    // The keyword table in use; setting it colours the text again.
    void SetAS3(BOOL bAS3);
    BOOL IsAS3() const { return m_bAS3; }

    // The colouring of one line with the table given (see ParseLine).
    static DWORD ColourLine(DWORD dwCookie, const char16_t* pText, int nLength,
                            std::vector<QxColourBlock>* pBlocks, BOOL bAS3);
    // Whether the word is a keyword of the table.
    static BOOL IsKeyword(const char16_t* pWord, int nLength, BOOL bAS3);
    // Whether the word reads as a number: 0x followed by hexadecimal digits,
    // or a decimal digit followed by digits, signs, points and exponent marks.
    static BOOL IsNumber(const char16_t* pWord, int nLength);

private:
    BOOL m_bAS3 = FALSE;
};
