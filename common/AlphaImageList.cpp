/*
 * Turns one bitmap strip into matching normal, hot and disabled picture lists by recolouring its
 * pixels in memory. Create has to succeed first, as it settles the picture size and the colour
 * depth. LoadBitmap then fetches a strip and passes it to AddPixels, which adds the strip itself
 * and two recoloured copies. A width above zero is the shared sign that the lists are made, and
 * loading and drawing test it.
 */
#include "common/AlphaImageList.h"

#include "common/Globals.h"
#include "platform/Dib.h"

#include <cmath>
#include <cstring>

namespace {

// Every pixel's colour bytes recoloured by fn; transparent-colour pixels
// kept when bKeepMask.
template <class Fn>
void Derive(const CDibSection& source, CDibSection& target, bool bKeepMask, DWORD maskWord, Fn fn)
{
    const size_t n = static_cast<size_t>(source.GetWidth()) * source.GetHeight();
    for (size_t i = 0; i < n; ++i) {
        const DWORD p = source.GetBits()[i];
        // The top byte is ignored in the match. A kept pixel must not be recoloured: mask grey 192
        // would become 221 in the disabled copy and no longer equal the transparent colour.
        if (bKeepMask && (p & 0x00FFFFFFu) == maskWord) {
            target.GetBits()[i] = p;
            continue;
        }
        target.GetBits()[i] = fn(p);
    }
}

} // namespace

BYTE CAlphaImageList::DisabledGrey(BYTE red, BYTE green, BYTE blue)
{
    // In thousandths, so that white's luminance is exactly 255.
    const double l = (299.0 * red + 587.0 * green + 114.0 * blue) / 1000.0;
    // The square root lightens mid tones and leaves black and white alone: grey 64 gives 127.
    return static_cast<BYTE>(std::floor(std::pow(l / 255.0, 0.5) * 255.0));
}

BYTE CAlphaImageList::HotChannel(BYTE c)
{
    // An exponent above 1 darkens mid tones, while 0 and 255 stay put: 128 gives 97.
    return static_cast<BYTE>(std::floor(std::pow(c / 255.0, 1.4) * 255.0));
}

BOOL CAlphaImageList::Create(int nWidth, int nHeight, UINT nUnused, int nInitial)
{
    (void)nUnused;
    m_Normal.DeleteImageList();
    m_Hot.DeleteImageList();
    m_Disabled.DeleteImageList();
    // The size is set again only after all three lists exist, so a failed Create leaves
    // LoadBitmap, AddPixels and Draw refusing to work.
    m_nWidth = m_nHeight = -1;
    const CAppValues* pApp = QxAppValues();
    m_nDepth = pApp && pApp->UsesCommonControls6() ? 32 : 24;
    const UINT nFlags = (m_nDepth == 32 ? ILC_COLOR32 : ILC_COLOR24) | ILC_MASK;
    if (!m_Normal.Create(nWidth, nHeight, nFlags, nInitial, 1) || !m_Hot.Create(nWidth, nHeight, nFlags, nInitial, 1) ||
        !m_Disabled.Create(nWidth, nHeight, nFlags, nInitial, 1))
        return FALSE;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return TRUE;
}

BOOL CAlphaImageList::LoadBitmap(UINT nIDResource, COLORREF crTransparent)
{
    if (m_nWidth <= 0)
        return FALSE;
    CDibSection strip;
    int nBitsPerPixel = 24;
    if (!QxLoadBitmapResource(nIDResource, strip, nBitsPerPixel))
        return FALSE;
    return AddPixels(strip, nBitsPerPixel, crTransparent);
}

BOOL CAlphaImageList::AddPixels(const CDibSection& source, int nBitsPerPixel, COLORREF crTransparent)
{
    if (m_nWidth <= 0 || !source.GetBits())
        return FALSE;
    CDibSection derived;
    if (!derived.Create(source.GetWidth(), source.GetHeight()))
        return FALSE;
    // Both sides must be 32-bit; a 32-bit strip with 24-bit lists takes the mask colour path.
    const bool bAlpha = m_nDepth == 32 && nBitsPerPixel == 32;
    // COLORREF holds red in its low byte, pixel words hold it in bits 16 to 23, so the channels
    // are swapped: RGB(192, 128, 0) becomes 0x00C08000.
    const DWORD maskWord = (static_cast<DWORD>(GetRValue(crTransparent)) << 16) |
                           (static_cast<DWORD>(GetGValue(crTransparent)) << 8) | GetBValue(crTransparent);
    auto grey = [](DWORD p) {
        const DWORD g = DisabledGrey(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
        return (p & 0xFF000000u) | (g << 16) | (g << 8) | g;
    };
    auto hot = [](DWORD p) {
        return (p & 0xFF000000u) | (static_cast<DWORD>(HotChannel(static_cast<BYTE>(p >> 16))) << 16) |
               (static_cast<DWORD>(HotChannel(static_cast<BYTE>(p >> 8))) << 8) | HotChannel(static_cast<BYTE>(p));
    };
    if (bAlpha) {
        // The strip's alpha gives the transparency of all three pictures.
        if (m_Normal.Add(&source) < 0)
            return FALSE;
        // No pixel is exempt here, since both recolourings carry the alpha byte over unchanged.
        Derive(source, derived, false, 0, grey);
        if (m_Disabled.Add(&derived) < 0)
            return FALSE;
        Derive(source, derived, false, 0, hot);
        return m_Hot.Add(&derived) >= 0;
    }
    // 24 bits: the mask colour marks the transparent pixels in all three.
    if (m_Normal.Add(&source, crTransparent) < 0)
        return FALSE;
    Derive(source, derived, true, maskWord, grey);
    if (m_Disabled.Add(&derived, crTransparent) < 0)
        return FALSE;
    Derive(source, derived, true, maskWord, hot);
    return m_Hot.Add(&derived, crTransparent) >= 0;
}

CImageList* CAlphaImageList::GetImageList(int nKind)
{
    switch (nKind) {
    case ALPHA_IMAGE_NORMAL: return &m_Normal;
    case ALPHA_IMAGE_HOT: return &m_Hot;
    case ALPHA_IMAGE_DISABLED: return &m_Disabled;
    default: return nullptr;
    }
}

BOOL CAlphaImageList::Draw(CDC* pDC, POINT pt, int nKind, int nImage)
{
    CImageList* pList = GetImageList(nKind);
    if (m_nWidth <= 0 || !pList)
        return FALSE;
    return pList->Draw(pDC, nImage, pt, ILD_NORMAL);
}
