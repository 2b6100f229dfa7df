#include "platform/ImageList.h"

#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/Resources.h"
#include "platform/String.h"

#include <QByteArray>
#include <QImage>

#include <cstring>

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    (void)nGrow;
    if (m_nWidth > 0 || cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return FALSE;
    m_nWidth = cx;
    m_nHeight = cy;
    m_nDepth = (nFlags & 0x00FE) == ILC_COLOR32 ? 32 : 24;
    m_images.clear();
    if (nInitial > 0 && nInitial < 4096)
        m_images.reserve(static_cast<size_t>(nInitial));
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (m_nWidth <= 0)
        return FALSE;
    m_images.clear();
    m_nWidth = m_nHeight = m_nDepth = 0;
    return TRUE;
}

int CImageList::Add(const CDibSection* pStrip, COLORREF crMask)
{
    return AddPictures(pStrip, true, crMask);
}

int CImageList::Add(const CDibSection* pStrip)
{
    return AddPictures(pStrip, false, 0);
}

int CImageList::Add(const CBitmap* pStrip, COLORREF crMask)
{
    return pStrip ? AddPictures(pStrip->GetSection(), true, crMask) : -1;
}

int CImageList::AddPictures(const CDibSection* pStrip, bool bMask, COLORREF crMask)
{
    if (m_nWidth <= 0 || !pStrip || !pStrip->GetBits() || pStrip->GetHeight() != m_nHeight)
        return -1;
    const int nCount = pStrip->GetWidth() / m_nWidth;
    if (nCount <= 0)
        return -1;
    const DWORD maskWord =
        (static_cast<DWORD>(GetRValue(crMask)) << 16) | (static_cast<DWORD>(GetGValue(crMask)) << 8) | GetBValue(crMask);
    const int nFirst = GetImageCount();
    for (int i = 0; i < nCount; ++i) {
        std::vector<DWORD> picture(static_cast<size_t>(m_nWidth) * m_nHeight);
        for (int y = 0; y < m_nHeight; ++y) {
            const DWORD* pRow = pStrip->GetBits() + static_cast<size_t>(y) * pStrip->GetWidth() + i * m_nWidth;
            for (int x = 0; x < m_nWidth; ++x) {
                const DWORD rgb = pRow[x] & 0x00FFFFFFu;
                DWORD alpha = 0xFF;
                if (bMask)
                    alpha = rgb == maskWord ? 0 : 0xFF;
                else if (m_nDepth == 32)
                    alpha = pRow[x] >> 24;
                picture[static_cast<size_t>(y) * m_nWidth + x] = (alpha << 24) | rgb;
            }
        }
        m_images.push_back(std::move(picture));
    }
    return nFirst;
}

DWORD CImageList::GetPixel(int nImage, int x, int y) const
{
    if (nImage < 0 || nImage >= GetImageCount() || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return 0;
    return m_images[static_cast<size_t>(nImage)][static_cast<size_t>(y) * m_nWidth + x];
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const
{
    (void)nStyle;
    CDibSection* pTarget = pDC ? pDC->GetSelectedBitmap() : nullptr;
    if (nImage < 0 || nImage >= GetImageCount() || !pTarget || !pTarget->GetBits())
        return FALSE;
    const std::vector<DWORD>& picture = m_images[static_cast<size_t>(nImage)];
    const CPoint origin = pDC->GetWindowOrg();
    const int x0 = pt.x - origin.x, y0 = pt.y - origin.y;
    for (int y = 0; y < m_nHeight; ++y) {
        const int ty = y0 + y;
        if (ty < 0 || ty >= pTarget->GetHeight())
            continue;
        for (int x = 0; x < m_nWidth; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= pTarget->GetWidth())
                continue;
            const DWORD src = picture[static_cast<size_t>(y) * m_nWidth + x];
            const DWORD a = src >> 24;
            if (a == 0)
                continue;
            DWORD& dst = pTarget->GetBits()[static_cast<size_t>(ty) * pTarget->GetWidth() + tx];
            if (a == 0xFF) {
                dst = (dst & 0xFF000000u) | (src & 0x00FFFFFFu);
                continue;
            }
            DWORD out = dst & 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const DWORD s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
                out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
            }
            dst = out;
        }
    }
    return TRUE;
}

QImage CImageList::GetQImage(int nImage) const
{
    if (nImage < 0 || nImage >= GetImageCount())
        return QImage();
    QImage image(m_nWidth, m_nHeight, QImage::Format_ARGB32);
    const std::vector<DWORD>& picture = m_images[static_cast<size_t>(nImage)];
    for (int y = 0; y < m_nHeight; ++y)
        std::memcpy(image.scanLine(y), picture.data() + static_cast<size_t>(y) * m_nWidth,
                    static_cast<size_t>(m_nWidth) * 4);
    return image;
}

BOOL QxLoadBitmapResource(UINT nID, CDibSection& bits, int& nBitsPerPixel)
{
    CString name;
    name.Format("bitmap_%u.xpm", nID);
    const char* pszText = QxFindResource(name);
    if (!pszText)
        return FALSE;
    QImage image = QImage::fromData(QByteArray(pszText), "XPM");
    if (image.isNull())
        return FALSE;
    const bool bAlpha = image.hasAlphaChannel();
    image = image.convertToFormat(bAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (!bits.Create(image.width(), image.height()))
        return FALSE;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bits.GetBits() + static_cast<size_t>(y) * image.width(), image.constScanLine(y),
                    static_cast<size_t>(image.width()) * 4);
    nBitsPerPixel = bAlpha ? 32 : 24;
    return TRUE;
}
