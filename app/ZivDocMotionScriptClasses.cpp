// The class model of an object's ActionScript 3 motion script: the
// generated clip and the main clip inside it, with one sub clip per letter.
#include "script/as3/MotionScriptClasses.h"

#include "app/ZivDoc.h"
#include "common/MbcsString.h"
#include "effects/described/CodeTemplates.h"
#include "effects/text/LetterClips.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "script/as3/As3BuildState.h"

using namespace qxletters;

namespace {

// The sub clips of a text: one per character that is not a blank; one for
// an object without text.
int SubClipCount(const CShapeParent& object)
{
    CString text;
    object.GetText(text);
    if (text.IsEmpty())
        return 1;
    int length = 0, blanks = 0;
    MbcsGetLength(text, length);
    MbcsCountSpaces(text, blanks);
    return length - blanks;
}

// A clip of one frame named name inside the container, placed at its origin.
CShapeSprite* AddPlacedClip(CZivDoc* pDoc, CShapeSprite* pContainer, const CString& name)
{
    CShapeSprite* pClip = NewClip(pDoc, name, 1, false);
    AddChild(pContainer, pClip, true);
    PlaceInstance(pContainer->GetClipMovie()->GetKeyFrame(0), pClip, 0.0f, 0.0f);
    return pClip;
}

} // namespace

BOOL QxBuildMotionScriptClasses(CZivProject& project, CShapeParent& object, int n, QxMotionScriptClasses& out)
{
    CMotionScriptAS3Parameters* pFirst = nullptr;
    for (int k = 0; k < object.GetMotionScriptCount(); ++k)
        if (auto* pScript = dynamic_cast<CMotionScriptAS3Parameters*>(object.GetMotionScript(k))) {
            pScript->m_nClipNumber = n;
            if (!pFirst)
                pFirst = pScript;
        }
    if (!pFirst)
        return FALSE;
    CString code;
    if (!pFirst->GetAS3Code(code)) {
        CString name;
        pFirst->GetScriptName(name);
        AfxMessageBox("The description of the motion script \"" + name + "\" cannot be read.", MB_OK);
        return FALSE;
    }
    // The clips are made as the editor makes them, on the project's document.
    CZivDoc* pDoc = QxDocumentOf(&project);
    ModifiedFlagKeeper keeper(pDoc);
    out.pObject = &object;
    out.script = code + "runScript(); \r\n";
    out.className.Format("__MotionScript%d", n);
    // Unique among the names the build under way gave out.
    if (CAs3BuildState* pState = CAs3BuildState::Of(&project))
        pState->MakeUniqueInstanceName(out.className);
    out.mainName.Format("main__%d", n);
    out.pClip.reset(NewClip(pDoc, out.className, 1, false));
    out.pMain = AddPlacedClip(pDoc, out.pClip.get(), out.mainName);
    const int subs = SubClipCount(object);
    for (int j = 1; j <= subs; ++j) {
        CString name;
        name.Format("sub__%d_%d", n, j);
        AddPlacedClip(pDoc, out.pMain, name);
    }
    return TRUE;
}
