#include "components/AS3ComponentSkin.h"

#include "platform/FileFind.h"

IMPLEMENT_DYNAMIC(CAS3ComponentInfo, CObject)
IMPLEMENT_DYNAMIC(CAS3ComponentSkin, CObject)

// ---------------------------------------------------------------------------
// CAS3ComponentInfo

void CAS3ComponentInfo::ReadFolder(const CString& folder)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + "/*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        const CString name = finder.GetFileName();
        CString* pScript = nullptr;
        if (name == "setup.as")
            pScript = &m_strSetup;
        else if (name == "imports.as")
            pScript = &m_strImports;
        else if (name == "events.as")
            pScript = &m_strEvents;
        else if (name != "size.txt" && name != "imagelist.txt")
            continue;
        std::vector<CString> lines;
        bool bCut = false;
        if (!QxReadCatalogueLines(finder.GetFilePath(), lines, bCut))
            continue;
        if (pScript) {
            *pScript = QxJoinCatalogueScript(lines, bCut);
        } else if (name == "size.txt") {
            QxReadCatalogueKeys(lines, {{"minw", &m_nMinWidth}, {"maxw", &m_nMaxWidth}, {"minh", &m_nMinHeight},
                                        {"maxh", &m_nMaxHeight}},
                                &m_bSizeLimits, "minw");
        } else {
            const size_t nCount = bCut ? lines.size() - 1 : lines.size();
            for (size_t i = 0; i < nCount; ++i)
                if (!lines[i].IsEmpty())
                    AddImage(lines[i]);
        }
    }
}

// ---------------------------------------------------------------------------
// CAS3ComponentSkin

// The kinds go with their list.
CAS3ComponentSkin::~CAS3ComponentSkin() = default;

CAS3ComponentInfo* CAS3ComponentSkin::GetComponentInfo(int index) const
{
    return m_Components.GetSafe(index);
}

CAS3ComponentInfo* CAS3ComponentSkin::FindComponentInfo(const CString& component) const
{
    return m_Components.FindFirst(&CAS3ComponentInfo::m_strComponent, component);
}

void CAS3ComponentSkin::ReadInfo(const std::vector<CString>& lines)
{
    QxReadCatalogueKeys(lines, {{"cshadow", &m_bShadow}, {"audvid", &m_nMedia}, {"fd", &m_bFrequencyData},
                                {"pl", &m_bPlaylist}, {"drag", &m_bDraggable}, {"colors", &m_nColors},
                                {"argb", &m_bArgb}, {"swfv", &m_nFlashVersion}});
}

void CAS3ComponentSkin::ReadFolder(const CString& folder)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + "/*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        const CString name = finder.GetFileName();
        if (finder.IsDirectory()) {
            auto* pInfo = new CAS3ComponentInfo(name, this);
            AddComponentInfo(pInfo);
            pInfo->ReadFolder(finder.GetFilePath());
            continue;
        }
        std::vector<CString> lines;
        bool bCut = false;
        if (name == "name.txt") {
            if (QxReadCatalogueLines(finder.GetFilePath(), lines, bCut) && !lines.empty())
                m_strTitle = lines.front();
        } else if (name == "info.txt") {
            if (QxReadCatalogueLines(finder.GetFilePath(), lines, bCut))
                ReadInfo(lines);
        }
    }
}
