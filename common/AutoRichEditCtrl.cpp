/*
 * Moves a rich edit control's content through strings and edits the format of its selection.
 * Streaming passes the address of a local string to a callback as the cookie, and the control
 * calls back until the transfer ends. Character changes share one pattern: read the current format
 * into a zeroed structure, alter one attribute, narrow dwMask to that attribute and write it back.
 * The narrowed mask is what leaves the rest of a mixed selection as it was.
 */
#include "common/AutoRichEditCtrl.h"

#include "platform/Gdi.h"

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CAutoRichEditCtrl, CRichEditCtrl)

namespace {

// Stream in: the control takes bytes from the front of the string.
DWORD CALLBACK_In(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb)
{
    auto* pText = reinterpret_cast<std::string*>(dwCookie);
    const LONG n = std::min<LONG>(cb, static_cast<LONG>(pText->size()));
    if (n > 0)
        std::memcpy(pbBuff, pText->data(), static_cast<size_t>(n));
    // What was handed over is removed, so the next call starts with the rest. With 10 bytes left
    // and a cb of 4, the calls pass 4, 4 and 2; a call that passes 0 tells the control that the
    // text has ended.
    pText->erase(0, static_cast<size_t>(n));
    *pcb = n;
    return 0;
}

// Stream out: the control's bytes are appended to the string.
DWORD CALLBACK_Out(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb)
{
    auto* pText = reinterpret_cast<CString*>(dwCookie);
    *pText += CString(reinterpret_cast<const char*>(pbBuff), static_cast<int>(cb));
    *pcb = cb;
    return 0;
}

int EnumTrueType(const LOGFONT* pLogFont, const void*, DWORD nFontType, LPARAM lParam)
{
    if (nFontType & TRUETYPE_FONTTYPE)
        reinterpret_cast<CStringArray*>(lParam)->Add(pLogFont->lfFaceName);
    // Nonzero keeps the enumeration going; 0 would stop it at the first font.
    return 1;
}

} // namespace

CAutoRichEditCtrl::CAutoRichEditCtrl() = default;
CAutoRichEditCtrl::~CAutoRichEditCtrl() = default;

void CAutoRichEditCtrl::SetRTF(CString sRTF)
{
    // The callback erases what it delivers, so it gets a copy of its own. StreamIn makes its
    // callbacks before it returns, so a local is enough.
    std::string text(sRTF.GetString(), static_cast<size_t>(sRTF.GetLength()));
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&text);
    es.pfnCallback = CALLBACK_In;
    StreamIn(SF_RTF, es);
}

CString CAutoRichEditCtrl::GetRTF()
{
    CString text;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&text);
    es.pfnCallback = CALLBACK_Out;
    StreamOut(SF_RTF, es);
    return text;
}

CString CAutoRichEditCtrl::GetPlainText()
{
    CString text;
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&text);
    es.pfnCallback = CALLBACK_Out;
    StreamOut(SF_TEXT, es);
    return text;
}

void CAutoRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf, DWORD dwMask)
{
    // The control tells the structure's version by cbSize, so it is filled in here and callers
    // need only zero the structure.
    cf.cbSize = sizeof(CHARFORMAT);
    cf.dwMask = dwMask;
    CRichEditCtrl::GetSelectionCharFormat(cf);
}

BOOL CAutoRichEditCtrl::IsSelectionBold()
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    return (cf.dwEffects & CFE_BOLD) ? TRUE : FALSE;
}

BOOL CAutoRichEditCtrl::IsSelectionItalic()
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    return (cf.dwEffects & CFE_ITALIC) ? TRUE : FALSE;
}

BOOL CAutoRichEditCtrl::IsSelectionUnderlined()
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    return (cf.dwEffects & CFE_UNDERLINE) ? TRUE : FALSE;
}

void CAutoRichEditCtrl::ToggleCharEffect(DWORD dwMask, DWORD dwEffect)
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    // On return dwMask names the attributes that are uniform over the selection. All bold: the bit
    // is there, and the XOR clears CFE_BOLD. Partly bold: the bit is missing, and the OR makes
    // everything bold.
    if (cf.dwMask & dwMask)
        cf.dwEffects ^= dwEffect; // the same everywhere: invert
    else
        cf.dwEffects |= dwEffect; // mixed: set
    cf.dwMask = dwMask;
    SetSelectionCharFormat(cf);
}

void CAutoRichEditCtrl::GetParagraphFormat(PARAFORMAT& pf)
{
    pf.cbSize = sizeof(PARAFORMAT);
    pf.dwMask = PFM_ALIGNMENT | PFM_NUMBERING;
    GetParaFormat(pf);
}

void CAutoRichEditCtrl::SetAlignment(WORD wAlignment)
{
    PARAFORMAT pf{};
    pf.cbSize = sizeof(PARAFORMAT);
    // Only the alignment is marked valid, so bullets and indents stay as they are.
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = wAlignment;
    SetParaFormat(pf);
}

BOOL CAutoRichEditCtrl::IsLeftAligned()
{
    PARAFORMAT pf{};
    GetParagraphFormat(pf);
    return pf.wAlignment == PFA_LEFT;
}

BOOL CAutoRichEditCtrl::IsRightAligned()
{
    PARAFORMAT pf{};
    GetParagraphFormat(pf);
    return pf.wAlignment == PFA_RIGHT;
}

BOOL CAutoRichEditCtrl::IsCentered()
{
    PARAFORMAT pf{};
    GetParagraphFormat(pf);
    return pf.wAlignment == PFA_CENTER;
}

BOOL CAutoRichEditCtrl::IsBulleted()
{
    PARAFORMAT pf{};
    GetParagraphFormat(pf);
    return pf.wNumbering == PFN_BULLET;
}

void CAutoRichEditCtrl::ToggleBullets()
{
    PARAFORMAT pf{};
    GetParagraphFormat(pf);
    // Kept before dwMask is reused for writing. Bullets go off only when all selected paragraphs
    // have them; a mix of bulleted and plain ones gets them throughout.
    const DWORD dwUniform = pf.dwMask;
    if ((dwUniform & PFM_NUMBERING) && pf.wNumbering == PFN_BULLET) {
        pf.wNumbering = 0;
        pf.dxOffset = 0;
        pf.dxStartIndent = 0;
        pf.dwMask = PFM_NUMBERING | PFM_STARTINDENT | PFM_OFFSET;
    } else {
        pf.wNumbering = PFN_BULLET;
        pf.dwMask = PFM_NUMBERING;
        if (pf.dxOffset == 0) {
            pf.dxOffset = 4;
            pf.dwMask = PFM_NUMBERING | PFM_STARTINDENT | PFM_OFFSET;
        }
    }
    SetParaFormat(pf);
}

void CAutoRichEditCtrl::SetFontName(const CString& sFontName)
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    std::memset(cf.szFaceName, 0, sizeof(cf.szFaceName));
    std::strncpy(cf.szFaceName, sFontName.GetString(), sizeof(cf.szFaceName) - 1);
    // A name cut inside a character loses that character's first bytes too.
    size_t n = std::strlen(cf.szFaceName);
    // Only a shortened name needs this. start walks back over UTF-8 continuation bytes to the lead
    // byte, whose value gives the character's length. With two bytes left of a three-byte
    // character, need is 3 and n - (start - 1) is 2, so the name ends before the lead byte; a
    // complete last character stays.
    if (static_cast<size_t>(sFontName.GetLength()) > n) {
        size_t start = n;
        while (start > 0 && (static_cast<unsigned char>(cf.szFaceName[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0 && (static_cast<unsigned char>(cf.szFaceName[start - 1]) & 0xC0) == 0xC0) {
            const unsigned char lead = static_cast<unsigned char>(cf.szFaceName[start - 1]);
            const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (n - (start - 1) < need)
                cf.szFaceName[start - 1] = '\0';
        }
    }
    cf.dwMask = CFM_FACE;
    SetSelectionCharFormat(cf);
}

void CAutoRichEditCtrl::SetFontSize(int nPointSize)
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    // yHeight counts twips, twentieths of a point: 12 points are 240.
    cf.yHeight = nPointSize * 20;
    cf.dwMask = CFM_SIZE;
    SetSelectionCharFormat(cf);
}

CString CAutoRichEditCtrl::GetSelectionFontName()
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    return CString(cf.szFaceName);
}

int CAutoRichEditCtrl::GetSelectionFontSize()
{
    CHARFORMAT cf{};
    GetSelectionCharFormat(cf);
    // Whole points only: 10.5 points are 210 twips and read back as 10.
    return static_cast<int>(cf.yHeight / 20);
}

void CAutoRichEditCtrl::ListTrueTypeFonts(CStringArray& sl)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // The list travels to the callback as lParam. Names already in it are not looked for, so a
    // second call adds them again.
    EnumFontFamiliesEx(&lf, EnumTrueType, reinterpret_cast<LPARAM>(&sl));
}
