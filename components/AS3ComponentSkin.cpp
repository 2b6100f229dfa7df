#include "components/AS3ComponentSkin.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ShapeComponent.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "platform/FileFind.h"
#include "script/as3/GeneratedClasses.h"
#include "text/shapes/TextField.h"

#include <set>
#include <string>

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

// ---------------------------------------------------------------------------
// The document's skins and preloader classes

void CZivDoc::LoadAS3ComponentSkins(CZivApp* pApp)
{
    m_AS3ComponentSkins.DeleteAll();
    if (!pApp)
        return;
    const CString skinsFolder = pApp->m_strProgramFolder + "/Bin/AS3/Skins/";
    QxForEachCatalogueFolder(skinsFolder, [&](const CString& name, const CString& path) {
        auto* pSkin = new CAS3ComponentSkin(name, skinsFolder);
        m_AS3ComponentSkins.Add(pSkin);
        pSkin->ReadFolder(path);
    });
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
        // The extension as written: the class is loaded from "<title>.as".
        if (!finder.IsDirectory() && finder.GetFileName().Right(3) == ".as")
            m_AS3PreloaderClasses.Add(finder.GetFileTitle());
    }
}

// ---------------------------------------------------------------------------
// The images a movie takes from its skins

std::vector<QxSkinImage> QxSkinImagesOf(const CAS3ComponentSkin& skin, const CAS3ComponentInfo& info)
{
    std::vector<QxSkinImage> images;
    if (!QxIsAS3Identifier(skin.m_strName))
        return images;
    for (int i = 0; i < info.GetImageCount(); ++i) {
        CString name;
        info.GetImage(i, name);
        CString className = name;
        className.Replace('.', '_');
        if (name == "." || name == ".." || name.Find('/') >= 0 || name.Find('\\') >= 0
            || !QxIsAS3Identifier(className))
            continue;
        images.push_back({skin.m_strFolder + skin.m_strName + "/" + name, skin.m_strName, className});
    }
    return images;
}

std::vector<QxSkinImage> QxCollectSkinImages(const CZivDoc& doc, const std::vector<CZivMovie*>& movies)
{
    std::vector<QxSkinImage> images;
    std::set<std::string> taken;
    const auto collect = [&](const CString& skinName, const CString& kind) {
        const CAS3ComponentSkin* pSkin = doc.FindAS3ComponentSkin(skinName);
        if (!pSkin)
            pSkin = doc.FindAS3ComponentSkin("Azure");
        const CAS3ComponentInfo* pInfo = pSkin ? pSkin->FindComponentInfo(kind) : nullptr;
        if (!pInfo)
            return;
        for (const QxSkinImage& image : QxSkinImagesOf(*pSkin, *pInfo))
            if (taken.insert(std::string(image.path.GetString())).second)
                images.push_back(image);
    };
    std::set<const CZivMovie*> seen;
    for (CZivMovie* pRoot : movies)
        WalkMovieTree(pRoot, [&](CZivMovie& movie) {
            if (!seen.insert(&movie).second)
                return MovieTreeStep::Skip;
            for (int i = 0; i < movie.m_ShapeParents.GetSize(); ++i) {
                const CShapeParent* pObject = movie.m_ShapeParents.GetAt(i);
                if (const auto* pComponent = dynamic_cast<const CShapeComponent*>(pObject);
                    pComponent && pComponent->IsVersion9())
                    collect(pComponent->GetAS3SkinName(), pComponent->GetSkinComponentName());
                else if (const auto* pField = dynamic_cast<const CTextField*>(pObject);
                         pField && pField->GetScrollBar())
                    collect(pField->GetSkin(), CTextField::GetSkinKind());
            }
            return MovieTreeStep::Enter;
        });
    return images;
}
