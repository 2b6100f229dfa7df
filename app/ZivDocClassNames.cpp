// Class names of the library: whether a name is free of the instance names
// that scripts address on the stage.
#include "app/ZivDoc.h"

#include "model/MovieTree.h"

namespace {

// An object a script reaches by its instance name.
bool IsNamedForScripts(const CShapeParent& parent)
{
    return parent.IsTextField() || parent.IsMovieClipParent() || parent.IsButton()
           || (parent.IsComponentDefinition() && parent.GetClipMovie()) || parent.GetMotionScriptCount() > 0;
}

} // namespace

BOOL CZivDoc::IsInstanceNameFree(CZivMovie* pMovie, const CString& name) const
{
    MovieTreeOptions options;
    options.bSymbolGlyphs = false;
    const bool bTaken = WalkMovieTree(
        pMovie,
        [&name](CZivMovie& movie) {
            for (int i = 0; i < movie.m_ShapeParents.GetSize(); ++i) {
                const CShapeParent* pParent = movie.m_ShapeParents[i];
                if (!pParent || !IsNamedForScripts(*pParent))
                    continue;
                CString instanceName;
                pParent->GetName(instanceName);
                if (instanceName == name)
                    return true;
            }
            return false;
        },
        options);
    return bTaken ? FALSE : TRUE;
}
