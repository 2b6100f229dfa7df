#include "components/AS3ComponentSkin.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "platform/FileFind.h"

IMPLEMENT_DYNAMIC(CAS3ComponentInfo, CObject)
IMPLEMENT_DYNAMIC(CAS3ComponentSkin, CObject)

namespace {

// Reads the keys of a keyword file into the fields named.
struct Key
{
    const char* pszKey;
    int* pField;
};

void ReadKeys(const std::vector<CString>& lines, const std::vector<Key>& keys, int* pSetOnFirst,
              const char* pszFirstKey)
{
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        for (const Key& key : keys) {
            if (lines[i] != key.pszKey)
                continue;
            *key.pField = QxCatalogueNumber(lines[i + 1]);
            if (pSetOnFirst && CString(key.pszKey) == pszFirstKey)
                *pSetOnFirst = 1;
            ++i;
            break;
        }
    }
}

} // namespace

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
            ReadKeys(lines, {{"minw", &m_nMinWidth}, {"maxw", &m_nMaxWidth}, {"minh", &m_nMinHeight},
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

CAS3ComponentSkin::~CAS3ComponentSkin()
{
    for (int i = m_Components.GetSize() - 1; i >= 0; --i)
        delete m_Components[i];
    m_Components.RemoveAll();
}

CAS3ComponentInfo* CAS3ComponentSkin::GetComponentInfo(int index) const
{
    return index >= 0 && index < m_Components.GetSize() ? m_Components[index] : nullptr;
}

CAS3ComponentInfo* CAS3ComponentSkin::FindComponentInfo(const CString& component) const
{
    for (int i = 0; i < m_Components.GetSize(); ++i)
        if (m_Components[i]->m_strComponent == component)
            return m_Components[i];
    return nullptr;
}

void CAS3ComponentSkin::ReadInfo(const std::vector<CString>& lines)
{
    ReadKeys(lines,
             {{"cshadow", &m_bShadow}, {"audvid", &m_nMedia}, {"fd", &m_bFrequencyData}, {"pl", &m_bPlaylist},
              {"drag", &m_bDraggable}, {"colors", &m_nColors}, {"argb", &m_bArgb}, {"swfv", &m_nFlashVersion}},
             nullptr, "");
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

// ---------------------------------------------------------------------------
// The document's skins and preloader classes

void CZivDoc::LoadAS3ComponentSkins(CZivApp* pApp)
{
    m_AS3ComponentSkins.DeleteAll();
    if (!pApp)
        return;
    const CString skinsFolder = pApp->m_strProgramFolder + "/Bin/AS3/Skins/";
    CFileFind finder;
    BOOL bMore = finder.FindFile(skinsFolder + "*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots() || !finder.IsDirectory())
            continue;
        auto* pSkin = new CAS3ComponentSkin(finder.GetFileName(), skinsFolder);
        m_AS3ComponentSkins.Add(pSkin);
        pSkin->ReadFolder(finder.GetFilePath());
    }
}

int CZivDoc::GetAS3ComponentSkinCount() const
{
    return m_AS3ComponentSkins.GetSize();
}

CAS3ComponentSkin* CZivDoc::GetAS3ComponentSkin(int index) const
{
    return index >= 0 && index < m_AS3ComponentSkins.GetSize() ? m_AS3ComponentSkins[index] : nullptr;
}

CAS3ComponentSkin* CZivDoc::FindAS3ComponentSkin(const CString& name) const
{
    for (int i = 0; i < m_AS3ComponentSkins.GetSize(); ++i)
        if (m_AS3ComponentSkins[i]->m_strName == name)
            return m_AS3ComponentSkins[i];
    return nullptr;
}

void CZivDoc::LoadAS3PreloaderClasses(CZivApp* pApp)
{
    m_AS3PreloaderClasses.RemoveAll();
    if (!pApp)
        return;
    CFileFind finder;
    BOOL bMore = finder.FindFile(pApp->m_strProgramFolder + "/Bin/AS3/Classes/qx/preloaders/*.as");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!finder.IsDirectory())
            m_AS3PreloaderClasses.Add(finder.GetFileTitle());
    }
}
