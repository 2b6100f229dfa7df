// The clips of an ActionScript 3 motion script: the nest of named clips
// that the script's generated code moves at run time.
#include "effects/described/CodeTemplates.h"

#include "common/Globals.h"
#include "effects/text/LetterClips.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "script/as3/As3BuildState.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <memory>

using namespace qxletters;

namespace {

// The main clip "main__" n in the outer clip, its name recorded with the
// build's generated names (the clip keeps the name as built).
CShapeSprite* AddMainClip(CZivProject* pDoc, CShapeSprite* pOuter, int number)
{
    CString name;
    name.Format("main__%d", number);
    if (CAs3BuildState* pState = pDoc ? CAs3BuildState::Of(pDoc) : nullptr) {
        CString recorded = name;
        pState->MakeUniqueInstanceName(recorded);
    }
    CShapeSprite* pMain = NewClip(pDoc, name, 1, false);
    AddChild(pOuter, pMain, true);
    PlaceInstance(pOuter->GetClipMovie()->GetKeyFrame(0), pMain, 0.0f, 0.0f);
    return pMain;
}

CShapeSprite* AddSubClip(CZivProject* pDoc, CShapeSprite* pMain, int number, int position, float x, float y)
{
    CString name;
    name.Format("sub__%d_%d", number, position);
    CShapeSprite* pSub = NewClip(pDoc, name, 1, false);
    AddChild(pMain, pSub, true);
    PlaceInstance(pMain->GetClipMovie()->GetKeyFrame(0), pSub, x, y);
    return pSub;
}

} // namespace

CShapeParent* CMotionScriptAS3Parameters::BuildTextEffectClip(CZivMovie* pMovie, CShapeParent* pObject, float* pX,
                                                              float* pY, COLORREF body, int transparency,
                                                              ShapeByFrame* pShape)
{
    m_nEngineVersion = GetEngineVersion();
    auto* pText = dynamic_cast<CShapeText*>(pObject);
    if (!pObject || (!pText && !pShape))
        return nullptr;
    CZivProject* pDoc = QxProjectOf(QxProjectFileOfMovie(pMovie));
    ModifiedFlagKeeper keeper(pDoc);
    const int number = m_nClipNumber;
    CString outerName;
    if (CZivMovie* pCurrent = QxCurrentMovieOf(pDoc))
        pCurrent->MakeClipInstanceName(outerName);
    std::unique_ptr<CShapeSprite> pOuter(NewClip(pDoc, outerName, 1, false));

    if (!pText) {
        // Another shape: a copy of it, moved to the origin, in the one sub
        // clip; the object's definition is borrowed by the sub clip.
        CShapeSprite* pMain = AddMainClip(pDoc, pOuter.get(), number);
        CShapeSprite* pSub = AddSubClip(pDoc, pMain, number, 1, 0.0f, 0.0f);
        ShapeByFrame* pCopy = pShape->CloneFrame();
        MoveToOrigin(pCopy);
        CZivMovie* pBorrower = pSub->GetClipMovie();
        const int listKind = pObject->m_nListKind;
        pBorrower->DisownContents();
        pBorrower->AddShapeParent(pObject);
        pObject->m_nListKind = listKind;
        pBorrower->GetKeyFrame(0)->AddShape(pCopy);
        *pX = 0.0f;
        *pY = 0.0f;
        return pOuter.release();
    }

    LetterLayout layout = LayOutLetters(pText, LetterOrigin::BoxMiddle, body, transparency, true);
    m_strLineStarts = layout.lineStarts;
    m_strLineHeight = layout.lineHeight;
    CShapeSprite* pMain = AddMainClip(pDoc, pOuter.get(), number);
    for (const Letter& letter : layout.letters) {
        CShapeSprite* pSub = AddSubClip(pDoc, pMain, number, letter.position, letter.x, letter.y);
        pSub->GetClipMovie()->AddShapeParent(letter.pText);
        pSub->GetClipMovie()->GetKeyFrame(0)->AddShape(letter.pPiece);
    }
    *pX = layout.offsetX;
    *pY = layout.offsetY;
    return pOuter.release();
}
