#include "import/swf/TagObjects.h"

#include "import/swf/ExtractSwf.h"
#include "model/Gradient.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ScriptActionMaker.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// ---------------------------------------------------------------------------
// Fill styles

void CSolidFillStyle::Apply(ShapeByFrame* pShape) const
{
    pShape->SetBodyColor(m_crColor);
    pShape->SetBodyTransparency(m_nTransparency);
}

CGradientFillStyle::CGradientFillStyle(CGradient* pGradient, const int terms[6]) : m_pGradient(pGradient)
{
    std::copy(terms, terms + 6, m_Terms);
}

CGradientFillStyle::~CGradientFillStyle() { delete m_pGradient; }

void CGradientFillStyle::Apply(ShapeByFrame* pShape) const
{
    pShape->SetBodyColor(RGB(255, 255, 255));
    pShape->SetBodyTransparency(0);
    if (!m_pGradient)
        return;
    CGradient* pCopy = m_pGradient->Clone();
    // Still in SWF units; placing the shape rescales them to its bounds.
    pCopy->m_fScaleX = static_cast<float>(m_Terms[0]);
    pCopy->m_fRotateB = static_cast<float>(m_Terms[1]);
    pCopy->m_fRotateC = static_cast<float>(m_Terms[2]);
    pCopy->m_fScaleY = static_cast<float>(m_Terms[3]);
    pCopy->m_fTranslateX = static_cast<float>(m_Terms[4]);
    pCopy->m_fTranslateY = static_cast<float>(m_Terms[5]);
    pShape->SetGradient(pCopy);
}

void CBitmapFillStyle::Apply(ShapeByFrame* pShape) const
{
    pShape->SetBodyColor(RGB(255, 255, 255));
    pShape->SetBodyTransparency(0);
    if (!m_pBitmap && m_OnWithoutBitmap)
        m_OnWithoutBitmap(pShape);
    if (!m_pBitmap || !pShape->GetParentShape())
        return;
    pShape->GetParentShape()->SetShapeBitmap(m_pBitmap);
    // The matrix maps bitmap pixels to twips: a scale term of 20 is one
    // pixel a pixel.
    pShape->SetBitmapScaleX(m_Matrix.scaleX * 0.05f);
    pShape->SetBitmapScaleY(m_Matrix.scaleY * 0.05f);
    pShape->SetBitmapSkew0(m_Matrix.rotateSkew0 * 0.05f);
    pShape->SetBitmapSkew1(m_Matrix.rotateSkew1 * 0.05f);
    // A morph shape's placement adds its place to this origin; a drawing's
    // first placement sets it again.
    PlaceBitmapOrigin(pShape, m_Matrix.translateX, m_Matrix.translateY);
}

void PlaceBitmapOrigin(ShapeByFrame* pDrawing, int tx, int ty)
{
    // The origin lands where the file puts it (the drawing's units are the
    // file's twips over 20).
    pDrawing->SetBitmapTx(static_cast<float>(tx * 0.05));
    pDrawing->SetBitmapTy(static_cast<float>(ty * 0.05));
}

void FitGradientToDrawing(ShapeByFrame* pDrawing)
{
    // The gradient's SWF square as fractions of the drawing's box: the
    // square spans 32768 units, so scale / 65536 × 32768 / 20 is the raw
    // term / 40 pixels.
    CGradient* pGradient = pDrawing->GetGradient();
    if (!pGradient)
        return;
    float left = FLT_MAX, top = FLT_MAX, right = -FLT_MAX, bottom = -FLT_MAX;
    for (int i = 0; i < pDrawing->GetVertexCount(); ++i)
        if (const CVertexByFrame* v = pDrawing->GetVertex(i)) {
            left = std::min(left, v->GetX());
            right = std::max(right, v->GetX());
            top = std::min(top, v->GetY());
            bottom = std::max(bottom, v->GetY());
        }
    const float w = std::max(right - left, 1.0f), h = std::max(bottom - top, 1.0f);
    pGradient->m_fScaleX /= w * 40.0f;
    pGradient->m_fScaleY /= h * 40.0f;
    pGradient->m_fRotateB /= w * 40.0f;
    pGradient->m_fRotateC /= h * 40.0f;
    pGradient->m_fTranslateX = (pGradient->m_fTranslateX / 20.0f - left) / w;
    pGradient->m_fTranslateY = (pGradient->m_fTranslateY / 20.0f - top) / h;
}

// ---------------------------------------------------------------------------
// CTagObject

ShapeByFrame* CTagObject::EnterFrame(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args,
                                     ShapeByFrame* pInstance)
{
    std::unique_ptr<ShapeByFrame> pHeld(pInstance);
    CExtractSwf::ApplyMatrix(pInstance, args.matrix);
    if (!run.AddToFrame(pInstance, &placement))
        return nullptr;
    pHeld.release();
    MarkUsed();
    if (!m_Movie)
        m_Movie = run.TargetMovie();
    placement.placed = TRUE;
    placement.previous = nullptr;
    placement.shape = pInstance;
    return pInstance;
}

// ---------------------------------------------------------------------------
// CNonTextTagObject

CNonTextTagObject::~CNonTextTagObject() { ReleaseIfUnused(); }

ShapeByFrame* CNonTextTagObject::GetDrawing() const { return m_pHolder ? m_pHolder->GetCurrentShape() : nullptr; }

void CNonTextTagObject::ReleaseIfUnused()
{
    if (m_Used || m_bInMovie || !m_pHolder)
        return;
    ShapeByFrame* pDrawing = m_pHolder->GetCurrentShape();
    CShapeParent* pParent = pDrawing ? pDrawing->GetParentShape() : nullptr;
    delete m_pHolder;
    m_pHolder = nullptr;
    delete pParent;
}

ShapeByFrame* CNonTextTagObject::Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args)
{
    CZivMovie* pMovie = run.TargetMovie();
    ShapeByFrame* pDrawing = GetDrawing();
    if (!run.KeepGoing() || !pMovie || !pDrawing || pDrawing->GetVertexCount() == 0)
        return nullptr;
    if (ShapeByFrame* pGoesOn = run.ContinueMorph(*pDrawing, placement, args))
        return pGoesOn;
    CShapeParent* pParent = pDrawing->GetParentShape();
    const BOOL bJoins = !m_bInMovie;
    if (bJoins) {
        pParent->AssignNextLevelIn(pMovie);
        // The movie takes the drawing's definition and its holder together,
        // and from then on they are the movie's, whatever becomes of this
        // placement.
        pMovie->AddGlyphHolder(m_pHolder);
        try {
            pMovie->AddSymbolGlyphParent(pParent);
        } catch (...) {
            pMovie->RemoveGlyphHolder(m_pHolder);
            throw;
        }
        m_bInMovie = TRUE;
        if (!m_bGradientFitted)
            FitGradientToDrawing(pDrawing);
        m_bGradientFitted = TRUE;
        run.TakeFillBitmap(pParent);
        if (m_bBitmapFill)
            PlaceBitmapOrigin(pDrawing, m_nFillTx, m_nFillTy);
    }
    CString name;
    pMovie->MakeDefaultShapeName(name);
    auto pHeldSymbol = std::make_unique<CShapeNonText>(name, m_pHolder);
    CShapeNonText* pSymbol = pHeldSymbol.get();
    // The movie's definitions are the ones the drawing's level was just
    // worked out from (the drawing joined another list): the same level,
    // without walking them again.
    if (bJoins)
        pSymbol->SetLevel(pParent->GetLevel());
    else
        pSymbol->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pSymbol);
    pHeldSymbol.release();
    auto pInstance = std::make_unique<CNonTextByFrame>(pSymbol, pDrawing->GetBodyColor(),
                                                       pDrawing->GetBorderThickness(), pDrawing->GetBorderColor(), 1);
    pInstance->SetBodyTransparency(pDrawing->GetBodyTransparency());
    pInstance->SetBorderTransparency(pDrawing->GetBorderTransparency());
    return EnterFrame(run, placement, args, pInstance.release());
}

std::unique_ptr<CTagObject> CNonTextTagObject::CopyForMovie() const
{
    ShapeByFrame* pDrawing = GetDrawing();
    CShapeParent* pOld = pDrawing ? pDrawing->GetParentShape() : nullptr;
    if (!pOld)
        return nullptr;
    auto pParent = std::make_unique<CNonTextGlyphParent>("glyph", TRUE);
    pParent->SetShapeBitmap(pOld->GetShapeBitmap());
    // The clone has vertex identities of its own in the new definition;
    // the drawing keeps its kind.
    std::unique_ptr<ShapeByFrame> pLoose(pDrawing->CloneUnderParent(pParent.get()));
    if (!pLoose)
        return nullptr;
    auto pCopy = std::make_unique<CNonTextGlyph>();
    pLoose->CopyTo(pCopy.get());
    pLoose.reset();
    auto pHolder = std::make_unique<CGlyphHolder>();
    pHolder->SetShape(pCopy.release());
    // The tag object frees the holder, its drawing and the definition.
    auto pTag = std::make_unique<CNonTextTagObject>(m_Id, pHolder.get());
    pHolder.release();
    pParent.release();
    pTag->m_bGradientFitted = m_bGradientFitted;
    pTag->m_bBitmapFill = m_bBitmapFill;
    pTag->m_nFillTx = m_nFillTx;
    pTag->m_nFillTy = m_nFillTy;
    return pTag;
}

// ---------------------------------------------------------------------------
// CSpriteTagObject

CSpriteTagObject::~CSpriteTagObject() { ReleaseIfUnused(); }

void CSpriteTagObject::ReleaseIfUnused()
{
    if (m_Used || m_bHeld || !m_pSpriteMovie)
        return;
    m_pSpriteMovie->DeleteContents();
    delete m_pSpriteMovie;
    m_pSpriteMovie = nullptr;
}

ShapeByFrame* CSpriteTagObject::Place(CExtractSwf& run, CPlaceObject& placement, const SwfPlacement& args)
{
    CZivMovie* pMovie = run.TargetMovie();
    if (!run.KeepGoing() || !pMovie || !m_pSpriteMovie)
        return nullptr;
    auto pHeldClip = std::make_unique<CShapeSprite>();
    CShapeSprite* pClip = pHeldClip.get();
    if (!args.name.IsEmpty()) {
        CString name;
        pMovie->MakeClipInstanceName(name);
        pClip->SetName(name);
    }
    pClip->AssignNextLevelIn(pMovie);
    pMovie->AddShapeParent(pClip);
    pHeldClip.release();
    // Once the clip has its holder, the holder has the sprite's movie.
    try {
        pClip->InitMovie(m_pSpriteMovie, run.TargetMovieHolder());
    } catch (...) {
        m_bHeld = pClip->GetClipHolder() != nullptr;
        throw;
    }
    m_bHeld = TRUE;
    // The clips the sprite's own timeline holds (and theirs) lie under this
    // one.
    if (CZivMovieHolder* pHolder = pClip->GetClipHolder())
        pHolder->LinkChildMovies();
    run.AttachScript(pClip, QxScriptPlace::Clip, args.clipActions);
    auto pInstance = std::make_unique<CSpriteByFrame>(pClip);
    // Each later colour transform of the clip starts from its colours here,
    // not from the transform before.
    run.SetBaseColor(pClip, pInstance->GetBodyColor(), pInstance->GetBodyTransparency());
    return EnterFrame(run, placement, args, pInstance.release());
}
