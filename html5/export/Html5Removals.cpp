#include "html5/export/Html5Removals.h"

#include "common/TextEscape.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "effects/MotionScriptEffect.h"
#include "effects/described/CodeTemplates.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <string>
#include <unordered_map>

namespace
{
// The head of a report line: the object's instance name and, when the
// label is not empty, " in " and the label.
CString ReportHead(const CShapeParent& object, const CString& label)
{
    CString name;
    object.GetName(name);
    if (!label.IsEmpty())
        name += " in " + label;
    return name;
}

CString DisplayName(const CEffect& effect)
{
    CString name;
    effect.GetDescription(name);
    return name;
}

// The escaped addresses of the files a list has named, by path as the
// project stores it: many images may show one file.
using AddressesByPath = std::unordered_map<std::string, CString>;

// The ends of a report line: a script without an HTML5 form, and an HTML5
// one whose script file is not found.
constexpr const char* kRemoved = "\" removed";
constexpr const char* kMissingScript = "\" removed due to missing script";

void MarkProjectModified(const CZivMovie& movie)
{
    if (CZivProject* pProject = movie.GetDocument())
        pProject->SetModifiedFlag(TRUE);
}

void AddImage(CZivProject& project, const CString& file, CString& list, AddressesByPath& addresses)
{
    auto known = addresses.find(file.str());
    if (known == addresses.end())
        known = addresses.emplace(file.str(), QxEscapeScriptString(QxGetPublishedMediaUrl(project, file))).first;
    if (!list.IsEmpty())
        list += ",";
    list += "'";
    list += known->second;
    list += "'";
}

}

void QxRemoveNonHtml5MotionScripts(CZivMovie& movie, const CString& label, CStringArray& report)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = movie.GetShapeParent(i);
        if (!pDef)
            continue;
        for (int n = pDef->GetMotionScriptCount() - 1; n >= 0; --n)
        {
            CMotionScriptEffect* pEffect = pDef->GetMotionScript(n);
            if (!pEffect)
                continue;
            auto* pHtml5 = dynamic_cast<CMotionScriptHtml5Parameters*>(pEffect);
            const BOOL bHtml5 = pHtml5 && pHtml5->IsHtml5Effect();
            if (bHtml5 && pHtml5->IsAvailable())
                continue;
            const CString line = ReportHead(*pDef, label)
                                 + (bHtml5 ? ", motion script \"" : ", non-Html5 motion script \"")
                                 + DisplayName(*pEffect) + (bHtml5 ? kMissingScript : kRemoved);
            report.Add(line);
            pDef->RemoveMotionScript(pEffect);
            // A script that went missing changes the project; one the page
            // never could play does not.
            if (bHtml5)
                MarkProjectModified(movie);
        }
    }
}

void QxRemoveNonHtml5Transitions(CZivMovie& movie, const CString& label, CStringArray& report)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = movie.GetShapeParent(i);
        // Only a slide show's definition answers that it is one (a cheaper
        // question than the cast).
        auto* pShow = pDef && pDef->IsSlideShowDefinition() ? dynamic_cast<CShapeSlideShow*>(pDef) : nullptr;
        if (!pShow)
            continue;
        for (int n = pShow->GetSlideCount() - 1; n >= 0; --n)
        {
            CSlidePage* pSlide = pShow->GetSlidePage(n);
            CTransitionHtml5Parameters* pTransition = pSlide ? pSlide->GetHtml5Transition() : nullptr;
            if (!pTransition)
                continue;
            const BOOL bHtml5 = pTransition->IsHtml5Transition();
            if (bHtml5 && pTransition->IsAvailable())
                continue;
            report.Add(ReportHead(*pShow, label) + (bHtml5 ? ", transition \"" : ", non-Html5 transition \"")
                       + DisplayName(*pTransition) + (bHtml5 ? kMissingScript : kRemoved));
            pSlide->DeleteHtml5Transition();
            if (bHtml5)
                MarkProjectModified(movie);
        }
    }
}

void QxCollectHtml5PreloadList(CZivProject& project, CZivMovie& movie, CString& list, BOOL& bSlideShow)
{
    AddressesByPath addresses;
    if (movie.m_bMainMovie && project.IsBackgroundImageShown() && !project.m_strBackgroundImageFile.IsEmpty())
        AddImage(project, project.m_strBackgroundImageFile, list, addresses);
    for (int i = 0; i < movie.GetShapeParentCount(); ++i)
    {
        CShapeParent* pDef = movie.GetShapeParent(i);
        if (!pDef)
            continue;
        if (auto* pShow = pDef->IsSlideShowDefinition() ? dynamic_cast<CShapeSlideShow*>(pDef) : nullptr)
        {
            bSlideShow = TRUE;
            for (int n = 0; n < pShow->GetSlideCount(); ++n)
                if (const CSlidePage* pSlide = pShow->GetSlidePage(n))
                    AddImage(project, pSlide->m_strImage, list, addresses);
        }
        else if (const CShapeBitmap* pBitmap = QxHtml5ImageOf(pDef))
        {
            AddImage(project, pBitmap->GetFileName(), list, addresses);
        }
        else if (pDef->IsButton() && pDef->GetClipMovie())
        {
            // The up, over and down states; a state movie with fewer key
            // frames answers its last one for the missing states.
            CZivMovie* pStates = pDef->GetClipMovie();
            for (int state = 0; state < 3; ++state)
            {
                const CKeyFrame* pFrame = pStates->GetKeyFrame(state);
                for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
                {
                    const ShapeByFrame* pShape = pFrame->GetShape(s);
                    const CShapeParent* pStateDef = pShape ? pShape->GetParentShape() : nullptr;
                    if (const CShapeBitmap* pStateBitmap = pStateDef ? QxHtml5ImageOf(pStateDef) : nullptr)
                        AddImage(project, pStateBitmap->GetFileName(), list, addresses);
                }
            }
        }
    }
}
