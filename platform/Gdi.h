// Bitmaps, fonts and the system values the program's windows ask for: the
// screen's size and colour depth, the system colours, the menu font, the
// installed font families and the code page of the keyboard's language.
#pragma once

#include "platform/Dib.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>

class QFont;

// A bitmap: pixels the program can read and recolour, loaded from the
// program's bitmap resources ("bitmap_<id>.xpm" in resources/ui).
class CBitmap
{
public:
    CBitmap() = default;
    ~CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // FALSE when there is no such resource or this bitmap holds one already.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateBitmap(int nWidth, int nHeight);
    BOOL DeleteObject();
    BOOL IsLoaded() const { return m_pBits != nullptr; }
    int GetWidth() const { return m_pBits ? m_pBits->GetWidth() : 0; }
    int GetHeight() const { return m_pBits ? m_pBits->GetHeight() : 0; }
    // Pixels as COLORREF; reading outside gives 0, writing outside nothing.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF cr);
    // The pixel words (0x00RRGGBB), or null.
    CDibSection* GetSection() const { return m_pBits.get(); }

private:
    std::unique_ptr<CDibSection> m_pBits;
};

// A logical font description.
constexpr int LF_FACESIZE = 32;
struct LOGFONT
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE FIXED_PITCH = 1;
constexpr int TRUETYPE_FONTTYPE = 4;

// A font made from a description; the Qt font behind it for layer code.
class CFont
{
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    BOOL CreateFontIndirect(const LOGFONT* pLogFont);
    BOOL DeleteObject();
    BOOL IsCreated() const { return m_pFont != nullptr; }
    const LOGFONT& GetLogFont() const { return m_logFont; }
    const QFont* GetQFont() const { return m_pFont.get(); }

private:
    std::unique_ptr<QFont> m_pFont;
    LOGFONT m_logFont{};
};

// GetSystemMetrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
int GetSystemMetrics(int nIndex);

// GetSysColor.
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_HOTLIGHT = 26;
COLORREF GetSysColor(int nIndex);

// Bits per pixel of the screen.
int QxScreenBitsPerPixel();

// The system's menu font; FALSE when it cannot be had.
BOOL QxGetMenuFont(LOGFONT& logFont);

// Enumerates the installed font families offered in lpLogFont->lfCharSet
// (DEFAULT_CHARSET: each family once for every set it is offered in, or
// once with DEFAULT_CHARSET when it is offered in none of the known sets),
// and, when lfPitchAndFamily has FIXED_PITCH, only the fixed-pitch ones. The callback gets the family's description (face,
// charset, pitch), its type (TRUETYPE_FONTTYPE for scalable outline fonts)
// and lParam; it answers 0 to stop. Answers the callback's last answer.
typedef int (*FONTENUMPROC)(const LOGFONT* pLogFont, const void* pMetrics, DWORD nFontType, LPARAM lParam);
int EnumFontFamiliesEx(const LOGFONT* lpLogFont, FONTENUMPROC lpProc, LPARAM lParam);

// The default ANSI code page number of the language of the keyboard (the
// locale): "1252" for Western languages, "1251" for Cyrillic ones and so on.
// FALSE when the locale cannot be asked.
BOOL QxGetKeyboardAnsiCodePage(CString& codePage);

// Lines scrolled per wheel notch (the desktop's setting).
int QxWheelScrollLines();
