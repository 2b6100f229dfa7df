#include "components/AS3ComponentSkin.h"

#include "components/ShapeComponent.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "script/as3/GeneratedClasses.h"
#include "text/shapes/TextField.h"

#include <set>
#include <string>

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

std::vector<QxSkinImage> QxCollectSkinImages(const CZivProject& project, const std::vector<CZivMovie*>& movies)
{
    std::vector<QxSkinImage> images;
    std::set<std::string> taken;
    const auto collect = [&](const CString& skinName, const CString& kind) {
        const CAS3ComponentSkin* pSkin = project.FindAS3ComponentSkin(skinName);
        if (!pSkin)
            pSkin = project.FindAS3ComponentSkin("Azure");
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
