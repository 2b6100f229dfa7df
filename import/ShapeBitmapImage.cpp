// Decoding of a bitmap asset's image file on first use.
#include "import/ShapeBitmap.h"

#include "platform/ImagePixels.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <string>

BOOL CShapeBitmap::LoadImage(const CZivProject* pProject, int a, int b, int c)
{
    (void)a;
    (void)b;
    (void)c;
    if (m_strFileName.IsEmpty())
        return 0;
    auto pDib = std::make_unique<CDibSection>();
    ImageFilePixels details;
    CString path = m_strFileName;
    BOOL bRead = pDib->LoadImageFile(path.GetString(), &details);
    const std::string name(m_strFileName.GetString());
    if (!bRead && pProject && !pProject->m_strProjectFolder.IsEmpty() && !name.empty() && name[0] != '/') {
        std::string inFolder(pProject->m_strProjectFolder.GetString());
        if (inFolder.back() != '/')
            inFolder += '/';
        inFolder += name;
        path = inFolder.c_str();
        bRead = pDib->LoadImageFile(path.GetString(), &details);
    }
    if (!bRead || pDib->GetWidth() <= 0 || pDib->GetHeight() <= 0)
        return 0;
    m_pDib = std::move(pDib);
    KeepImageDetails(details, path);
    return 1;
}

BOOL CShapeBitmap::TakeImage(const ImageFilePixels& image, const CString& path)
{
    const size_t count = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0));
    auto pDib = std::make_unique<CDibSection>();
    if (count == 0 || image.colors.size() != count || !pDib->Create(image.width, image.height))
        return 0;
    DWORD* pBits = pDib->GetBits();
    for (size_t i = 0; i < count; ++i) {
        const DWORD c = image.colors[i];   // red in the low byte
        pBits[i] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
    m_pDib = std::move(pDib);
    KeepImageDetails(image, path);
    return 1;
}

COLORREF CShapeBitmap::GetPixel(int x, int y) const
{
    if (!m_pDib || !m_pDib->GetBits() || m_pDib->GetWidth() <= 0 || m_pDib->GetHeight() <= 0)
        return RGB(255, 255, 255);
    x = std::clamp(x, 0, m_pDib->GetWidth() - 1);
    y = std::clamp(y, 0, m_pDib->GetHeight() - 1);
    const DWORD p = m_pDib->GetBits()[static_cast<size_t>(y) * m_pDib->GetWidth() + x];   // 0x00RRGGBB
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
