/*
 * Holds bitmap pixels and font descriptions in owning objects and answers the program's questions
 * about the desktop out of Qt. A CBitmap or CFont is filled once: a second load or create answers
 * FALSE until DeleteObject empties it. New pixels are built in a local and moved into the member
 * last, so a failed step leaves the bitmap empty and ready for another try. The system-value
 * functions keep no state; each call asks Qt afresh, and most have a fixed answer for when there
 * is no application or screen yet.
 */
#include "platform/Gdi.h"

#include "platform/Resources.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include <cstring>

// --- bitmaps ---------------------------------------------------------------

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    if (m_pBits)
        return FALSE;
    CString name;
    name.Format("bitmap_%u.xpm", nIDResource);
    const char* pszText = QxFindResource(name);
    if (!pszText)
        return FALSE;
    QImage image = QImage::fromData(QByteArray(pszText), "XPM");
    if (image.isNull())
        return FALSE;
    // RGB32 gives one 32-bit word per pixel, which is what makes the copy of width * 4 bytes per
    // row below match the section's words.
    image = image.convertToFormat(QImage::Format_RGB32);
    auto pBits = std::make_unique<CDibSection>();
    if (!pBits->Create(image.width(), image.height()))
        return FALSE;
    // Rows are copied one at a time because the section is addressed as y * width, while the
    // image's row starts are left to constScanLine.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pBits->GetBits() + static_cast<size_t>(y) * image.width(), image.constScanLine(y),
                    static_cast<size_t>(image.width()) * 4);
    m_pBits = std::move(pBits);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight)
{
    if (m_pBits)
        return FALSE;
    auto pBits = std::make_unique<CDibSection>();
    if (!pBits->Create(nWidth, nHeight))
        return FALSE;
    // The new bitmap starts black. Widening to size_t before multiplying keeps the byte count from
    // overflowing int.
    std::memset(pBits->GetBits(), 0, static_cast<size_t>(nWidth) * nHeight * 4);
    m_pBits = std::move(pBits);
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    const BOOL bHad = m_pBits != nullptr;
    m_pBits.reset();
    return bHad;
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
    if (!m_pBits || x < 0 || y < 0 || x >= m_pBits->GetWidth() || y >= m_pBits->GetHeight())
        return 0;
    DWORD px = m_pBits->GetBits()[static_cast<size_t>(y) * m_pBits->GetWidth() + x];
    // The pixel word has red in bits 16 to 23, whereas RGB takes the channels separately:
    // 0x00FF8000 becomes RGB(255, 128, 0). SetPixel packs them the opposite way.
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

void CBitmap::SetPixel(int x, int y, COLORREF cr)
{
    if (!m_pBits || x < 0 || y < 0 || x >= m_pBits->GetWidth() || y >= m_pBits->GetHeight())
        return;
    m_pBits->GetBits()[static_cast<size_t>(y) * m_pBits->GetWidth() + x] =
        (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
}

// --- fonts -------------------------------------------------------------------

CFont::CFont() = default;
// Defined here, where QFont is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
CFont::~CFont() = default;

// Of the description, the face, height, weight, italic and underline reach the Qt font; the other
// fields are only kept for GetLogFont.
BOOL CFont::CreateFontIndirect(const LOGFONT* pLogFont)
{
    if (!pLogFont || m_pFont)
        return FALSE;
    m_logFont = *pLogFont;
    auto pFont = std::make_unique<QFont>(QString::fromUtf8(pLogFont->lfFaceName));
    // A negative height is the character height in pixels; a positive one
    // the cell height, of which the character takes about 7/8.
    LONG h = pLogFont->lfHeight;
    // A height of -13 gives 13 pixels and 16 gives 16 * 7 / 8 = 14. A height of 1 would come to 0,
    // which Qt does not accept as a pixel size, hence the minimum of 1. Height 0 leaves Qt's
    // default size.
    if (h < 0)
        pFont->setPixelSize(static_cast<int>(-h));
    else if (h > 0)
        pFont->setPixelSize(std::max<int>(1, static_cast<int>(h * 7 / 8)));
    // Weight 0 means no preference and keeps Qt's default; others are held to 1 to 1000, the range
    // Qt accepts.
    if (pLogFont->lfWeight > 0)
        pFont->setWeight(static_cast<QFont::Weight>(std::clamp<int>(pLogFont->lfWeight, 1, 1000)));
    pFont->setItalic(pLogFont->lfItalic != 0);
    pFont->setUnderline(pLogFont->lfUnderline != 0);
    m_pFont = std::move(pFont);
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    // Pointers handed out by GetQFont end here, but GetLogFont still gives the last description.
    const BOOL bHad = m_pFont != nullptr;
    m_pFont.reset();
    return bHad;
}

// --- system values -------------------------------------------------------

namespace {

// The available area leaves out what the desktop reserves, such as panels and task bars. Without a
// screen both variants are 1024 by 768.
QRect ScreenArea(bool bAvailable)
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen)
        return QRect(0, 0, 1024, 768);
    return bAvailable ? pScreen->availableGeometry() : pScreen->geometry();
}

} // namespace

int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN: return ScreenArea(false).width();
    case SM_CYSCREEN: return ScreenArea(false).height();
    case SM_CXFULLSCREEN: return ScreenArea(true).width();
    case SM_CYFULLSCREEN: return ScreenArea(true).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        // The style can be asked only once the application object exists; before that the width is
        // 16.
        return qApp ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    default: return 0;
    }
}

COLORREF GetSysColor(int nIndex)
{
    QPalette palette = qApp ? QApplication::palette() : QPalette();
    // The role for COLOR_BTNFACE, which has no case of its own, and for any index not listed.
    QPalette::ColorRole role = QPalette::Button;
    switch (nIndex) {
    case COLOR_WINDOW: role = QPalette::Base; break;
    case COLOR_WINDOWTEXT: role = QPalette::Text; break;
    case COLOR_HIGHLIGHT: role = QPalette::Highlight; break;
    case COLOR_HIGHLIGHTTEXT: role = QPalette::HighlightedText; break;
    case COLOR_HOTLIGHT: role = QPalette::Link; break;
    default: break;
    }
    const QColor c = palette.color(role);
    return RGB(c.red(), c.green(), c.blue());
}

int QxScreenBitsPerPixel()
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->depth() : 32;
}

BOOL QxGetMenuFont(LOGFONT& logFont)
{
    if (!qApp)
        return FALSE;
    QFont font = QApplication::font("QMenu");
    // Zeroing first also supplies the terminator of the face name: at most LF_FACESIZE - 1 bytes
    // are copied later, so the last byte stays 0.
    std::memset(&logFont, 0, sizeof logFont);
    int px = font.pixelSize();
    // Qt reports a pixel size of -1 for a font that was set in points, so the size is worked out
    // from the resolution: 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels.
    if (px <= 0) {
        QScreen* pScreen = QGuiApplication::primaryScreen();
        double dpi = pScreen ? pScreen->logicalDotsPerInchY() : 96.0;
        px = static_cast<int>(font.pointSizeF() * dpi / 72.0 + 0.5);
    }
    // Negative marks a character height, so CreateFontIndirect turns this description back into
    // the same pixel size.
    logFont.lfHeight = -px;
    logFont.lfWeight = font.bold() ? 700 : 400;
    logFont.lfCharSet = DEFAULT_CHARSET;
    QByteArray face = font.family().toUtf8();
    std::strncpy(logFont.lfFaceName, face.constData(), LF_FACESIZE - 1);
    return TRUE;
}

// EnumFontFamiliesEx: platform/FontEnum.cpp.

BOOL QxGetKeyboardAnsiCodePage(CString& codePage)
{
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) {
        codePage = "1252";
        return TRUE;
    }
    int cp = 1252;
    // The language alone decides, except for Chinese, where the script separates 950 (Traditional)
    // from 936. Languages not listed keep 1252.
    switch (locale.language()) {
    case QLocale::Polish: case QLocale::Czech: case QLocale::Slovak: case QLocale::Hungarian:
    case QLocale::Slovenian: case QLocale::Croatian: case QLocale::Romanian: case QLocale::Albanian:
        cp = 1250; break;
    case QLocale::Russian: case QLocale::Ukrainian: case QLocale::Bulgarian: case QLocale::Belarusian:
    case QLocale::Serbian: case QLocale::Macedonian: case QLocale::Kazakh:
        cp = 1251; break;
    case QLocale::Greek: cp = 1253; break;
    case QLocale::Turkish: case QLocale::Azerbaijani: cp = 1254; break;
    case QLocale::Hebrew: cp = 1255; break;
    case QLocale::Arabic: case QLocale::Persian: case QLocale::Urdu: cp = 1256; break;
    case QLocale::Estonian: case QLocale::Latvian: case QLocale::Lithuanian: cp = 1257; break;
    case QLocale::Vietnamese: cp = 1258; break;
    case QLocale::Thai: cp = 874; break;
    case QLocale::Japanese: cp = 932; break;
    case QLocale::Korean: cp = 949; break;
    case QLocale::Chinese:
        cp = (locale.script() == QLocale::TraditionalChineseScript) ? 950 : 936;
        break;
    default: break;
    }
    codePage.Format("%d", cp);
    return TRUE;
}

int QxWheelScrollLines()
{
    return qApp ? QApplication::wheelScrollLines() : 3;
}
