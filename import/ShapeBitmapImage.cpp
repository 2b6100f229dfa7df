// Decoding of a bitmap asset's image file on first use.
#include "import/ShapeBitmap.h"

#include "model/ZivProject.h"

#include <string>

BOOL CShapeBitmap::LoadImage(const CZivProject* pProject, int a, int b, int c)
{
    (void)a;
    (void)b;
    (void)c;
    if (m_strFileName.IsEmpty())
        return 0;
    auto pDib = std::make_unique<CDibSection>();
    BOOL bRead = pDib->LoadImageFile(m_strFileName.GetString());
    const std::string name(m_strFileName.GetString());
    if (!bRead && pProject && !pProject->m_strProjectFolder.IsEmpty() && !name.empty() && name[0] != '/') {
        std::string path(pProject->m_strProjectFolder.GetString());
        if (path.back() != '/')
            path += '/';
        path += name;
        bRead = pDib->LoadImageFile(path.c_str());
    }
    if (!bRead || pDib->GetWidth() <= 0 || pDib->GetHeight() <= 0)
        return 0;
    m_pDib = std::move(pDib);
    return 1;
}
