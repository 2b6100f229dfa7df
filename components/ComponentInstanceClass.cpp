#include "components/ComponentInstanceClass.h"

#include "model/ZivProject.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/ClassHierarchy.h"

#include <functional>
#include <set>

namespace {

const char* const kInstancePackage = "qx.instances";

} // namespace

BOOL QxPlacedComponentSize(CZivProject& doc, const CShapeParent& object, float& width, float& height)
{
    auto* pObject = const_cast<CShapeParent*>(&object);
    std::set<CZivMovie*> seen;
    std::function<BOOL(CZivMovie*)> search = [&](CZivMovie* pMovie) -> BOOL {
        if (!pMovie || !seen.insert(pMovie).second)
            return FALSE;
        for (int k = 0; k < pMovie->GetKeyFrameCount(); ++k)
            if (CKeyFrame* pFrame = pMovie->GetKeyFrame(k))
                if (ShapeByFrame* pShape = pFrame->FindShapeByParent(pObject)) {
                    width = pShape->GetBoxWidth();
                    height = pShape->GetBoxHeight();
                    return TRUE;
                }
        for (int i = 0; i < pMovie->m_ShapeParents.GetSize(); ++i)
            if (CShapeParent* pParent = pMovie->m_ShapeParents[i]; pParent && search(pParent->GetClipMovie()))
                return TRUE;
        return FALSE;
    };
    if (search(doc.GetMainMovie()))
        return TRUE;
    for (int i = 0; i < doc.m_LibMovieClips.GetSize(); ++i)
        if (search(doc.m_LibMovieClips[i]))
            return TRUE;
    return FALSE;
}

BOOL QxDeclareComponentInstanceClass(CAs3BuildState& doc, CShapeParent& object, CString& package, CString& className)
{
    CZivMovie* pClip = object.GetClipMovie();
    if (!object.IsVersion9Component() || !pClip)
        return FALSE;
    const CString& componentClass = pClip->m_ClassName;
    const int dot = componentClass.ReverseFind('.');
    if (dot <= 0 || dot + 1 >= componentClass.GetLength())
        return FALSE;
    const CString basePackage = componentClass.Left(dot);
    const CString baseClass = componentClass.Mid(dot + 1);

    // The first free number of the kind in this build.
    const CPackageAS3* pPackage = doc.FindAS3Package(kInstancePackage);
    CString name;
    for (int n = 1;; ++n) {
        name.Format("__%s%d", baseClass.GetString(), n);
        if (!pPackage || !pPackage->FindClass(name))
            break;
    }
    doc.MakeUniqueInstanceName(name);

    // The component class is read from the class path before the class
    // that extends it is compiled.
    doc.DeclareClassFromSource(basePackage, baseClass);
    float width = 0, height = 0;
    QxPlacedComponentSize(doc.GetProject(), object, width, height);
    doc.DeclareComponentInstanceClass(name, baseClass, basePackage, &object, width, height);
    package = kInstancePackage;
    className = name;
    return TRUE;
}
