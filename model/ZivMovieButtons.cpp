// CZivMovie: symbols marked to become buttons made into real button clips.
// The button flag of a definition only marks the wish (the Convert to
// Button step sets it); before the movie is drawn or exported each marked
// definition in use becomes a CShapeButton whose own movie holds the states
// as three key frames (0 up, 1 over, 2 down), and every instance of the
// definition becomes an instance of the button.
//
// The up state is a copy of one instance, moved so that its content is
// centred on the button's origin; the over and down drawings of the
// definition, which are in the symbol's own coordinates, are moved the same
// way. Each new button instance then stands where the instance it replaces
// stood: a symbol instance keeps its own matrix (the copy in the up state
// has none), so instances scaled or turned differently in different key
// frames keep their look.
#include "model/ZivMovie.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"

namespace {

// Where the content of the button's up state sits relative to the
// instances it was copied from.
struct UpPlacement
{
    bool bMatrix = false;  // the copy in the up state is a symbol instance without matrix
    float ccx = 0.0f;      // bMatrix: the centre of the symbol's content, its own coordinates
    float ccy = 0.0f;
    float ox = 0.0f;       // else: the translation minus the centre of the bounds of the
    float oy = 0.0f;       // instance copied, by which the state drawings move
};

void CentreOf(ShapeByFrame& shape, float& cx, float& cy)
{
    float left = 0, top = 0, right = 0, bottom = 0;
    shape.GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    cx = (left + right) * 0.5f;
    cy = (top + bottom) * 0.5f;
}

// Reads the temporary buffer into key frame index of the button's movie,
// every shape moved by (dx, dy); the shapes it added, or -1 when nothing
// was read.
int ReadIntoState(CZivProjectFile& doc, CZivMovieHolder& buttonHolder, int index, float dx, float dy)
{
    CZivMovie* pTarget = buttonHolder.GetMovie();
    CKeyFrame* pFrame = pTarget ? pTarget->GetKeyFrame(index) : nullptr;
    if (!pFrame)
        return -1;
    CCurrentMovieSaver saver(&doc);
    saver.SetMovie(&buttonHolder);
    const int before = pFrame->GetShapeCount();
    int added = -1;
    if (pTarget->ClearForInsert(CZivProject::GetTempBufferPath(), 1, 0, 0, 0, 0)) {
        pTarget->PlaceFirstSideFrameShapes(-dx, -dy, index);
        added = pFrame->GetShapeCount() - before;
    }
    pTarget->DeleteAltKeyFrames();
    saver.Restore();
    return added;
}

// A copy of the instance s in key frame 0 of the button's movie, with what
// it shows copied into that movie; none when it could not be copied.
//
// The drawing of a symbol of a drawn shape is held by a glyph holder,
// which the temporary buffer does not carry: the holder is copied
// directly. Every other kind goes through the temporary buffer.
ShapeByFrame* CopyToUpState(CZivProjectFile& doc, CZivMovieHolder& movieHolder, ShapeByFrame& s,
                            CZivMovieHolder& buttonHolder)
{
    CZivMovie* pButtonMovie = buttonHolder.GetMovie();
    CKeyFrame* pUp = pButtonMovie->GetKeyFrame(0);
    CShapeParent* p = s.GetParentShape();
    if (s.IsNonText() && p && p->GetGlyphHolder()) {
        CCurrentMovieSaver saver(&doc);
        saver.SetMovie(&buttonHolder);
        CGlyphHolder* pHolder = p->GetGlyphHolder()->DeepCopy(&doc);
        pButtonMovie->AddGlyphHolder(pHolder);
        CShapeParent* q = p->Clone();
        ShapeByFrame* pCopy = nullptr;
        if (q) {
            q->SetGlyphHolder(pHolder);
            q->AddToMovie(pButtonMovie);
            pCopy = s.CloneUnderParent(q);
            if (pCopy && !pUp->AddShape(pCopy)) {
                delete pCopy;
                pCopy = nullptr;
            }
        }
        saver.Restore();
        return pCopy;
    }
    CCurrentMovieSaver saver(&doc);
    saver.SetMovie(&movieHolder);
    const int written = movieHolder.GetMovie()->WriteShapeToTempBuffer(&s);
    saver.Restore();
    const int before = pUp->GetShapeCount();
    if (!written || ReadIntoState(doc, buttonHolder, 0, 0.0f, 0.0f) != 1)
        return nullptr;
    return pUp->GetShape(before);
}

// The instance s copied into the up state of the button, centred on the
// origin; answers where it went.
UpPlacement CopyUpState(CZivProjectFile& doc, CZivMovieHolder& movieHolder, ShapeByFrame& s, CZivMovieHolder& buttonHolder)
{
    UpPlacement place;
    ShapeByFrame* pCopy = CopyToUpState(doc, movieHolder, s, buttonHolder);
    float cx = 0, cy = 0;
    CentreOf(s, cx, cy);
    place.ox = s.GetX() - cx;
    place.oy = s.GetY() - cy;
    if (!pCopy)
        return place;
    pCopy->Deselect();
    auto* pSymbol = dynamic_cast<CSymbolByFrame*>(pCopy);
    if (pSymbol && dynamic_cast<CSymbolByFrame*>(&s)) {
        // The symbol's content without the instance's matrix, centred.
        pSymbol->SetScaleX(1.0f);
        pSymbol->SetScaleY(1.0f);
        pSymbol->SetRotateSkew0(0.0f);
        pSymbol->SetRotateSkew1(0.0f);
        pSymbol->SetXTranslate(0.0f);
        pSymbol->SetYTranslate(0.0f);
        CentreOf(*pSymbol, place.ccx, place.ccy);
        pSymbol->SetXTranslate(-place.ccx);
        pSymbol->SetYTranslate(-place.ccy);
        place.bMatrix = true;
        return place;
    }
    // Any other kind moves as it stands, by the centre of its bounds.
    pCopy->MoveBy(-cx, -cy);
    return place;
}

// The move of the state drawings, which are in the symbol's coordinates,
// to where the up state put the symbol's content.
void StateMove(const UpPlacement& place, float& dx, float& dy)
{
    dx = place.bMatrix ? -place.ccx : place.ox;
    dy = place.bMatrix ? -place.ccy : place.oy;
}

// The button instance b takes the place of the replaced instance r.
void PlaceInstance(CButtonByFrame& b, ShapeByFrame& r, const UpPlacement& place)
{
    b.m_nBodyTransparency = r.m_nBodyTransparency;
    b.m_nBorderTransparency = r.m_nBorderTransparency;
    auto* pSymbol = dynamic_cast<CSymbolByFrame*>(&r);
    if (place.bMatrix && pSymbol) {
        const float a = pSymbol->m_fScaleX, d = pSymbol->m_fScaleY;
        const float c = pSymbol->m_fRotateSkew0, s = pSymbol->m_fRotateSkew1;
        b.SetScaleX(a);
        b.SetScaleY(d);
        b.SetRotateSkew0(c);
        b.SetRotateSkew1(s);
        b.SetXTranslate(r.GetX() + a * place.ccx + s * place.ccy);
        b.SetYTranslate(r.GetY() + c * place.ccx + d * place.ccy);
        return;
    }
    // A group's translation does not follow its members: the centre of
    // what it shows places the button.
    float cx = 0, cy = 0;
    CentreOf(r, cx, cy);
    b.SetXTranslate(cx);
    b.SetYTranslate(cy);
}

// The over or down drawing of the definition into key frame index. A clip
// state gives the state its whole content, copied through the temporary
// project file, so that the button's movie has definitions and clips of its
// own and never shows the source's timeline. A drawing or text, which lives
// in a glyph holder that the temporary file does not carry, goes through a
// clip made of it; only a kind that cannot be a clip's content becomes a
// plain shape on a copy of its definition.
void CopyStateDrawing(CZivProjectFile& doc, CZivMovieHolder& movieHolder, CGlyphHolder* pHolder, int index,
                      const UpPlacement& place, CZivMovieHolder& buttonHolder)
{
    ShapeByFrame* pDrawing = pHolder ? pHolder->GetCurrentShape() : nullptr;
    CShapeParent* pDef = pDrawing ? pDrawing->GetParentShape() : nullptr;
    if (!pDef)
        return;
    float dx = 0, dy = 0;
    StateMove(place, dx, dy);
    CZivMovie* pButtonMovie = buttonHolder.GetMovie();
    if (CZivMovieHolder* pClip = pDef->GetClipHolder()) {
        // The clip's content sits around the clip's origin, which the
        // drawing's translation places.
        movieHolder.GetMovie()->CopyClipToButtonState(pClip, -(dx + pDrawing->GetX()), -(dy + pDrawing->GetY()),
                                                      index, &buttonHolder);
        return;
    }
    // A drawn or text state that is one of the movie's own definitions is
    // first copied into a clip of its own (at the origin, its content where
    // the drawing was), whose content the temporary file then copies: the
    // state's vertices, bitmap and font are the button movie's own. The state
    // drawing itself stays as it is; the clip is only the vehicle of the
    // copy and goes with the movie's tidy-up.
    CZivMovie* pSource = movieHolder.GetMovie();
    if (pSource->FindShapeParent(pDef) >= 0) {
        if (ShapeByFrame* pStateClip = pSource->MakeStateClip(pDrawing, &movieHolder)) {
            CShapeParent* pClipDef = pStateClip->GetParentShape();
            CZivMovieHolder* pClip = pClipDef ? pClipDef->GetClipHolder() : nullptr;
            const int copied = pClip ? pSource->CopyClipToButtonState(pClip, -dx, -dy, index, &buttonHolder) : 0;
            delete pStateClip;
            if (copied)
                return;
        }
    }
    // A symbol's own drawing (held by its glyph holder, outside the movie's
    // definitions) and any kind a clip cannot take are copied onto a copy of
    // their definition.
    CCurrentMovieSaver saver(&doc);
    saver.SetMovie(&buttonHolder);
    CString name;
    if (CZivMovie* pCurrent = QxCurrentMovieOf(QxProjectOf(&doc)))
        pCurrent->MakeDefaultShapeName(name);
    if (CShapeParent* pCopyDef = pDef->CloneWithName(name)) {
        pCopyDef->AddToMovie(pButtonMovie);
        if (ShapeByFrame* pCopy = pDrawing->CloneUnderParent(pCopyDef)) {
            pCopy->MoveBy(dx, dy);
            pCopy->Deselect();
            if (!pButtonMovie->GetKeyFrame(index)->AddShape(pCopy))
                delete pCopy;
        }
    }
    saver.Restore();
}

// The definitions copied into a button's movie are plain objects: no
// button wish, no state drawings or sounds, no button actions.
void MakePlain(CZivMovie& movie)
{
    for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
        CShapeParent* p = movie.GetShapeParent(i);
        if (!p)
            continue;
        p->ClearBt();
        p->DropButtonAssets(&movie);
        p->DeleteActions();
        p->SetHasStates(0);
        p->SetUpSoundLoop(0);
        p->SetOverSoundLoop(0);
        p->SetDownSoundLoop(0);
        p->SetHitArea(100);
    }
}

void Tidy(CZivMovie& movie)
{
    movie.PurgeUnusedVertexParents();
    movie.DeleteUnreferencedObjects();
    movie.MergeDuplicateSounds();
    movie.MergeDuplicateFonts();
    movie.MergeDuplicateBitmaps();
}

} // namespace

int CZivMovie::ConvertButtonSymbols(CZivMovieHolder* pHolder)
{
    CTypedPtrArray<CObArray, CShapeParent*> all;
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i)
        all.Add(m_ShapeParents[i]);
    return ConvertButtonSymbols(pHolder, all);
}

int CZivMovie::ConvertButtonSymbols(CZivMovieHolder* pHolder, const CTypedPtrArray<CObArray, CShapeParent*>& parents,
                                     CKeyFrame* pOnlyFrame)
{
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocument ? m_pDocument : QxGetProject());
    if (!pDoc || !pHolder || pHolder->GetMovie() != this)
        return 0;
    // The key frames being built for an insertion, when there are any; or
    // the one key frame asked for.
    CTypedPtrArray<CObArray, CKeyFrame*> only;
    if (pOnlyFrame)
        only.Add(pOnlyFrame);
    CTypedPtrArray<CObArray, CKeyFrame*>& frames =
        pOnlyFrame ? only : m_AltKeyFrames.GetSize() > 0 ? m_AltKeyFrames : m_KeyFrames;
    int converted = 0;
    for (int n = 0; n < parents.GetSize(); ++n) {
        CShapeParent* p = parents[n];
        if (!p || !p->IsBt() || p->GetRefCount() <= 0 || FindShapeParent(p) < 0)
            continue;
        if (pOnlyFrame && !pOnlyFrame->UsesParent(p))
            continue;
        p->ClearBt();
        if (p->IsButton())
            continue; // already a button clip
        CString name;
        p->GetName(name);
        auto* b = new CShapeButton(name);
        b->SetLevel(p->GetLevel());
        // Mask settings, shadow, blend mode, motion path and every effect
        // list; the button flag was cleared above.
        p->CShapeParent::CopyTo(b);
        for (int i = 0; i < p->GetActionCount(); ++i)
            if (CAction* pAction = p->GetAction(i))
                b->AddAction(pAction->Clone());
        // The sound of every state with its loops, and the hit area: the
        // export plays the up sound as well. (A clip's states are its
        // timeline; it has no has-states flag of its own.)
        b->SetUpSound(p->GetUpSound());
        b->SetOverSound(p->GetOverSound());
        b->SetDownSound(p->GetDownSound());
        b->SetUpSoundLoop(p->GetUpSoundLoop());
        b->SetOverSoundLoop(p->GetOverSoundLoop());
        b->SetDownSoundLoop(p->GetDownSoundLoop());
        b->SetHitArea(p->GetHitArea());
        AddShapeParent(b);
        {
            CCurrentMovieSaver saver(pDoc);
            saver.SetMovie(pHolder);
            b->InitMovie(QxProjectOf(pDoc));
            saver.Restore();
        }
        CZivMovieHolder* pButtonHolder = b->GetClipHolder();
        CZivMovie* pButtonMovie = b->GetClipMovie();
        for (int i = 0; i < 3; ++i) {
            pButtonMovie->AppendNewKeyFrame();
            pButtonMovie->GetKeyFrame(i)->SetTweenCountRaw(0);
        }

        UpPlacement place;
        bool bFirst = true;
        for (int f = 0; f < frames.GetSize(); ++f) {
            CKeyFrame* pFrame = frames[f];
            if (!pFrame)
                continue;
            if (bFirst) {
                ShapeByFrame* s = pFrame->FindLastShapeByParent(p);
                if (!s)
                    continue;
                place = CopyUpState(*pDoc, *pHolder, *s, *pButtonHolder);
                bFirst = false;
            }
            // Every instance of the frame, members of groups too.
            while (pFrame->FindLastShapeByParent(p)) {
                auto* pButton = new CButtonByFrame(b);
                ShapeByFrame* r = pFrame->ReplaceShapeOfParent(p, pButton);
                if (!r) {
                    // Out of reach of the replacement, which then added
                    // the button at the definition's level instead.
                    pFrame->RemoveShape(pButton);
                    delete pButton;
                    break;
                }
                PlaceInstance(*pButton, *r, place);
                delete r;
            }
        }
        CopyStateDrawing(*pDoc, *pHolder, p->GetOverState(), 1, place, *pButtonHolder);
        CopyStateDrawing(*pDoc, *pHolder, p->GetDownState(), 2, place, *pButtonHolder);
        pButtonMovie->UnselectAllShapes();
        MakePlain(*pButtonMovie);
        Tidy(*pButtonMovie);
        ++converted;
    }
    if (converted > 0)
        Tidy(*this);
    return converted;
}
