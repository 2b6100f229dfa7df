#include "app/ScriptView.h"

#include "app/ScriptKeywords.h"

#include <string_view>
#include <unordered_set>

IMPLEMENT_DYNAMIC(CScriptView, CScriptEditCtrl)

namespace {

using KeywordSet = std::unordered_set<std::string_view>;

KeywordSet MakeSet(const char* const* ppTable)
{
    KeywordSet words;
    for (; *ppTable; ++ppTable)
        words.insert(*ppTable);
    return words;
}

const KeywordSet& Keywords(BOOL bAS3)
{
    static const KeywordSet as1 = MakeSet(kScriptKeywordsAS1);
    static const KeywordSet as3 = MakeSet(kScriptKeywordsAS3);
    return bAS3 ? as3 : as1;
}

bool IsBlank(char16_t ch)
{
    return ch == ' ' || (ch >= 9 && ch <= 13);
}

bool IsDigit(char16_t ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsHexDigit(char16_t ch)
{
    return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

int StateColour(DWORD dwState)
{
    if (dwState & (SCRIPT_STATE_LINE_COMMENT | SCRIPT_STATE_BLOCK_COMMENT))
        return COLORINDEX_COMMENT;
    if (dwState & (SCRIPT_STATE_STRING | SCRIPT_STATE_CHAR))
        return COLORINDEX_STRING;
    if (dwState & SCRIPT_STATE_PREPROCESSOR)
        return COLORINDEX_PREPROCESSOR;
    return COLORINDEX_NORMALTEXT;
}

} // namespace

BOOL CScriptView::IsKeyword(const char16_t* pWord, int nLength, BOOL bAS3)
{
    // Every entry is plain ASCII and shorter than this.
    constexpr int kLongest = 64;
    if (nLength <= 0 || nLength > kLongest)
        return FALSE;
    char word[kLongest];
    for (int i = 0; i < nLength; ++i) {
        if (pWord[i] >= 0x80)
            return FALSE;
        word[i] = static_cast<char>(pWord[i]);
    }
    return Keywords(bAS3).count(std::string_view(word, static_cast<size_t>(nLength))) ? TRUE : FALSE;
}

BOOL CScriptView::IsNumber(const char16_t* pWord, int nLength)
{
    if (nLength > 2 && pWord[0] == '0' && pWord[1] == 'x') {
        for (int i = 2; i < nLength; ++i)
            if (!IsHexDigit(pWord[i]))
                return FALSE;
        return TRUE;
    }
    if (nLength < 1 || !IsDigit(pWord[0]))
        return FALSE;
    for (int i = 1; i < nLength; ++i) {
        const char16_t ch = pWord[i];
        if (!IsDigit(ch) && ch != '+' && ch != '-' && ch != '.' && ch != 'e' && ch != 'E')
            return FALSE;
    }
    return TRUE;
}

DWORD CScriptView::ColourLine(DWORD dwCookie, const char16_t* pText, int nLength,
                              std::vector<QxColourBlock>* pBlocks, BOOL bAS3)
{
    if (nLength < 1)
        return dwCookie & SCRIPT_STATE_BLOCK_COMMENT;

    // A run is added only at or after the last one's position.
    auto addBlock = [pBlocks](int nPos, int nColour) {
        if (pBlocks && (pBlocks->empty() || nPos >= pBlocks->back().nPos))
            pBlocks->push_back({nPos, nColour});
    };
    auto colourWord = [&](int nStart, int nEnd) {
        if (IsKeyword(pText + nStart, nEnd - nStart, bAS3))
            addBlock(nStart, COLORINDEX_KEYWORD);
        else if (IsNumber(pText + nStart, nEnd - nStart))
            addBlock(nStart, COLORINDEX_NUMBER);
    };

    DWORD dwState = dwCookie;
    bool bFirstChar = (dwCookie & ~SCRIPT_STATE_BLOCK_COMMENT) == 0;
    bool bRedefineBlock = true;   // the next position starts a run in the state's colour
    bool bDecIndex = false;       // ... one position back
    int nWordStart = -1;
    int i = 0;
    for (;; ++i) {
        if (bRedefineBlock) {
            addBlock(bDecIndex ? i - 1 : i, StateColour(dwState));
            bRedefineBlock = bDecIndex = false;
        }
        if (i == nLength)
            break;
        const char16_t ch = pText[i];
        const char16_t previous = i > 0 ? pText[i - 1] : 0;

        if (dwState & SCRIPT_STATE_LINE_COMMENT) {
            addBlock(i, COLORINDEX_COMMENT);
            break;
        }
        if (dwState & SCRIPT_STATE_STRING) {
            if (ch == '"' && (i == 0 || previous != '\\')) {
                dwState &= ~SCRIPT_STATE_STRING;
                bRedefineBlock = true;
            }
            continue;
        }
        if (dwState & SCRIPT_STATE_CHAR) {
            if (ch == '\'' && (i == 0 || previous != '\\')) {
                dwState &= ~SCRIPT_STATE_CHAR;
                bRedefineBlock = true;
            }
            continue;
        }
        if (dwState & SCRIPT_STATE_BLOCK_COMMENT) {
            if (i > 0 && ch == '/' && previous == '*') {
                dwState &= ~SCRIPT_STATE_BLOCK_COMMENT;
                bRedefineBlock = true;
            }
            continue;
        }
        if (i > 0 && ch == '/' && previous == '/') {
            addBlock(i - 1, COLORINDEX_COMMENT);
            dwState |= SCRIPT_STATE_LINE_COMMENT;
            break;
        }
        if (dwState & SCRIPT_STATE_PREPROCESSOR) {
            if (i > 0 && ch == '*' && previous == '/') {
                addBlock(i - 1, COLORINDEX_COMMENT);
                dwState |= SCRIPT_STATE_BLOCK_COMMENT;
            }
            continue;
        }
        if (ch == '"' || ch == '\'') {
            addBlock(i, COLORINDEX_STRING);
            dwState |= ch == '"' ? SCRIPT_STATE_STRING : SCRIPT_STATE_CHAR;
            continue;
        }
        if (i > 0 && ch == '*' && previous == '/') {
            addBlock(i - 1, COLORINDEX_COMMENT);
            dwState |= SCRIPT_STATE_BLOCK_COMMENT;
            continue;
        }
        if (bFirstChar) {
            if (ch == '#') {
                addBlock(i, COLORINDEX_PREPROCESSOR);
                dwState |= SCRIPT_STATE_PREPROCESSOR;
                continue;
            }
            if (!IsBlank(ch))
                bFirstChar = false;
        }
        if (!pBlocks)
            continue;   // only the state is wanted: no word is looked up
        if (QxIsAlnumCode(ch)) {
            if (nWordStart < 0)
                nWordStart = i;
            continue;
        }
        if (nWordStart >= 0) {
            colourWord(nWordStart, i);
            bRedefineBlock = bDecIndex = true;
            nWordStart = -1;
        }
    }
    if (nWordStart >= 0)
        colourWord(nWordStart, i);

    if (pText[nLength - 1] == '\\')
        return dwState;
    return dwState & SCRIPT_STATE_BLOCK_COMMENT;
}

DWORD CScriptView::ParseLine(DWORD dwCookie, const char16_t* pText, int nLength,
                             std::vector<QxColourBlock>* pBlocks)
{
    return ColourLine(dwCookie, pText, nLength, pBlocks, m_bAS3);
}

void CScriptView::SetAS3(BOOL bAS3)
{
    m_bAS3 = bAS3 ? TRUE : FALSE;
    Recolour();
}
