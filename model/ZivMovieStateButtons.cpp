// CZivMovie: objects copied into the state key frames of a button's movie,
// and drawings made into clips that can stand for a button state. Every copy
// is written from the movie that holds the object to the temporary project
// file and read back into the button's movie, so that the button's movie
// owns its own definitions, vertices, bitmaps, fonts and sounds and never
// shares them with the source. The document's current movie is switched for
// the write and the read and is the same afterwards.
#include "model/ZivMovie.h"

#include "common/Globals.h"
#include "model/GlyphParent.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"

namespace {

// Reads the temporary file into key frame index of the target's movie,
// each shape moved by (dx, dy); the number of shapes added, -1 when
// nothing could be read.
int ReadTempIntoFrame(CZivProjectFile& doc, CZivMovieHolder& target, int index, float dx, float dy)
{
    CZivMovie* pMovie = target.GetMovie();
    CKeyFrame* pFrame = pMovie && index < pMovie->GetKeyFrameCount() ? pMovie->GetKeyFrame(index) : nullptr;
    if (!pFrame)
        return -1;
    CCurrentMovieSaver saver(&doc);
    saver.SetMovie(&target);
    const int before = pFrame->GetShapeCount();
    int added = -1;
    if (pMovie->ClearForInsert(CZivProject::GetTempBufferPath(), 1, 0, 0, 0, 0)) {
        pMovie->PlaceFirstSideFrameShapes(-dx, -dy, index);
        added = pFrame->GetShapeCount() - before;
    }
    pMovie->DeleteAltKeyFrames();
    saver.Restore();
    return added;
}

CZivProjectFile* DocOf(const CZivMovie& movie)
{
    return QxProjectFileOf(QxProjectOfMovie(&movie));
}

// The button instance of the key frame whose definition has a movie, or
// null.
CButtonByFrame* FindButtonInstance(CKeyFrame& frame)
{
    for (int i = 0; i < frame.GetShapeCount(); ++i) {
        auto* pButton = dynamic_cast<CButtonByFrame*>(frame.GetShape(i));
        if (pButton && pButton->GetParentShape() && pButton->GetParentShape()->GetClipHolder())
            return pButton;
    }
    return nullptr;
}

} // namespace

int CZivMovie::CopyObjectToButtonUpFrame(CZivMovieHolder* pSource, ShapeByFrame* pObject, float cx, float cy,
                                         CZivMovieHolder* pButton)
{
    CZivProjectFile* pDoc = DocOf(*this);
    if (!pDoc || !pSource || !pSource->GetMovie() || !pObject || !pButton || !pButton->GetMovie())
        return 0;
    pObject->Select();
    CCurrentMovieSaver saver(pDoc);
    saver.SetMovie(pSource);
    const int written = pSource->GetMovie()->WriteShapeToTempBuffer(pObject);
    saver.Restore();
    pObject->Deselect();
    if (!written || ReadTempIntoFrame(*pDoc, *pButton, 0, -cx, -cy) <= 0)
        return 0;
    // The copies inside a button are plain objects.
    CZivMovie* pMovie = pButton->GetMovie();
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* p = pMovie->GetShapeParent(i);
        if (!p)
            continue;
        p->ClearBt();
        p->DropButtonAssets(pMovie);
        p->DeleteActions();
        p->SetHasStates(0);
    }
    return 1;
}

int CZivMovie::CopyClipToButtonState(CZivMovieHolder* pClip, float dx, float dy, int index, CZivMovieHolder* pButton)
{
    CZivProjectFile* pDoc = DocOf(*this);
    CZivMovie* pClipMovie = pClip ? pClip->GetMovie() : nullptr;
    if (!pDoc || !pClipMovie || !pButton || !pButton->GetMovie() || pClipMovie->GetShapeParentCount() == 0)
        return 0;
    CCurrentMovieSaver saver(pDoc);
    saver.SetMovie(pClip);
    const int written = pClipMovie->WriteSelectionToTempBuffer(0, 1);
    saver.Restore();
    return written && ReadTempIntoFrame(*pDoc, *pButton, index, -dx, -dy) >= 0 ? 1 : 0;
}

void CZivMovie::MoveSelectionIntoButton(CKeyFrame* pFrame)
{
    CZivProjectFile* pDoc = DocOf(*this);
    if (!pDoc || !pFrame)
        return;
    CButtonByFrame* pButton = FindButtonInstance(*pFrame);
    if (!pButton)
        return;   // nothing to move the selection into
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        if (pShape == pButton)
            pShape->Deselect();
        else
            pShape->Select();
    }
    float l = 0, t = 0, r = 0, b = 0;
    if (!pFrame->GetSelectionBoundsF(l, t, r, b, CPoint(0, 0), 1.0f))
        return;
    const float cx = (l + r) / 2;
    const float cy = (t + b) / 2;
    CZivMovieHolder* pButtonHolder = pButton->GetParentShape()->GetClipHolder();
    // The write reads the registries of the document's current movie, which
    // is the movie whose key frame this is.
    if (!WriteFrameSelectionToTempBuffer(pFrame, 1, 0))
        return;
    CZivMovie* pStates = pButtonHolder->GetMovie();
    if (ReadTempIntoFrame(*pDoc, *pButtonHolder, 0, -cx, -cy) < 0)
        return;
    // What cannot be seen has no place in the up state.
    CKeyFrame* pUp = pStates->GetKeyFrame(0);
    for (int i = pUp->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pUp->GetShape(i);
        if (pShape && pShape->GetBodyTransparency() == 255) {
            pUp->RemoveShape(pShape);
            delete pShape;
        }
    }
    for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape != pButton && pShape->IsSelected()) {
            pFrame->RemoveShape(pShape);
            delete pShape;
        }
    }
    pStates->DeleteUnreferencedObjects();
    DeleteUnreferencedObjects();
}

int CZivMovie::ConvertStateShapesInFrame(CZivMovieHolder* pHolder, CKeyFrame* pFrame)
{
    if (!pFrame)
        return 0;
    CTypedPtrArray<CObArray, CShapeParent*> used;
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i)
        if (CShapeParent* p = m_ShapeParents[i]; p && pFrame->UsesParent(p))
            used.Add(p);
    return ConvertButtonSymbols(pHolder, used, pFrame);
}

ShapeByFrame* CZivMovie::MakeStateClip(ShapeByFrame* pState, CZivMovieHolder* pHolder)
{
    CZivProjectFile* pDoc = DocOf(*this);
    CShapeParent* pStateDef = pState ? pState->GetParentShape() : nullptr;
    if (!pDoc || !pStateDef || !pHolder || !pHolder->GetMovie())
        return nullptr;
    // Texts, clips and drawn shapes can stand for a state.
    const bool bKind = pState->IsText() || pStateDef->GetClipHolder() || pState->IsNSided();
    if (!bKind)
        return nullptr;
    CZivMovie* pMovie = pHolder->GetMovie();
    CCurrentMovieSaver saver(pDoc);
    saver.SetMovie(pHolder);
    // A copy of the state on a definition of its own, held for the write.
    CString copyName;
    pStateDef->GetName(copyName);
    CShapeParent* pCopyDef = pStateDef->CloneWithName(copyName);
    ShapeByFrame* pCopy = pCopyDef ? pState->CloneUnderParent(pCopyDef) : nullptr;
    if (!pCopy) {
        delete pCopyDef;
        saver.Restore();
        return nullptr;
    }
    pMovie->AddShapeParent(pCopyDef);

    CString name;
    pMovie->MakeClipInstanceName(name);
    auto* g = new CSpriteGlyphParent;
    g->m_strName = name;
    g->InitMovie(QxProjectOf(pDoc));
    g->SetButtonGlyph(1);
    if (CZivMovieHolder* pClipHolder = g->GetClipHolder())
        pClipHolder->SetParentHolder(pHolder);
    g->GetClipMovie()->AppendNewKeyFrame();
    pMovie->AddSymbolGlyphParent(g);
    auto* pGlyph = new CSpriteGlyph;
    pGlyph->SetParent(g);
    pGlyph->SetXTranslate(0.0f);
    pGlyph->SetYTranslate(0.0f);

    pCopy->Select();
    pCopy->CopyIntoClipMovie(pGlyph, 0);
    delete pCopy;
    pMovie->RemoveShapeParent(pCopyDef);
    delete pCopyDef;
    saver.Restore();
    return pGlyph;
}
