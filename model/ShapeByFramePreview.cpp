// ShapeByFrame: the previews of the fill, border and drop-shadow dialogs,
// the fill dialog's colour and gradient pickers, the colour table of the
// colour-change command and the removal of every effect.
//
// A preview changes the shape while its dialog is open and remembers, on
// the dialog's first preview, what the shape showed; Cancel puts that back.
// The fill of a symbol instance of a drawing is the symbol's drawing's (the
// target), except for the body colour, which each instance keeps.
//
// What a fill preview remembers stays valid however long the dialog stays
// open: the bitmap fill it took away is counted while remembered (nothing
// else may show it meanwhile, and the clean-up of unused bitmaps would
// otherwise delete it), and the gradient it replaced is kept apart from the
// one shown.
#include "model/ShapeByFrame.h"

#include "common/Globals.h"
#include "import/DavBitmap.h"
#include "import/ShapeBitmap.h"
#include "model/FillPreview.h"
#include "model/Gradient.h"
#include "model/Marker.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

int QxNextPreviewSession()
{
    static int s_nSession = 0;
    if (++s_nSession <= 0)
        s_nSession = 1;
    return s_nSession;
}

CFillPreviewValues::~CFillPreviewValues()
{
    DeleteMarkers();
}

void CFillPreviewValues::DeleteMarkers()
{
    for (int i = 0; i < m_Markers.GetSize(); ++i)
        delete m_Markers.GetAt(i);
    m_Markers.RemoveAll();
    m_nCurrentMarker = -1;
}

namespace {

// The shape whose fill and border a preview changes: the shape, or the
// drawing of a symbol instance's symbol; none when the symbol has none.
ShapeByFrame* PreviewTarget(ShapeByFrame* pShape)
{
    if (!pShape->IsNonText())
        return pShape;
    CShapeParent* pParent = pShape->GetParentShape();
    CGlyphHolder* pHolder = pParent ? pParent->GetGlyphHolder() : nullptr;
    return pHolder ? pHolder->GetCurrentShape() : nullptr;
}

CZivMovie* CurrentMovie()
{
    CZivProject* pProject = QxGetProject();
    return pProject ? pProject->GetCurrentMovie() : nullptr;
}

// The definitions whose shapes the open preview step places at its end;
// none while no step defers them.
std::unordered_set<const CShapeParent*>* s_pDeferredPlacings = nullptr;

// What the steps of a preview left to place in the key frames they do not
// show: the movie, the key frame shown (none when it is none of the movie's
// key frames: then every key frame waits) and the definitions. The
// definitions show no bitmap meanwhile (a solid or gradient preview took it
// away; a bitmap step or the preview's end places them first), so nothing
// painted or exported reads those placings while they wait; the places that
// copy or write the shapes (an edit's new version, an undo, a save) have
// them placed first, as they would have been at the step.
struct QxWaitingPlacings
{
    CZivMovie* pMovie = nullptr;
    const CKeyFrame* pShown = nullptr;
    std::unordered_set<const CShapeParent*> parents;
};
QxWaitingPlacings s_waiting;

// The shapes of the definition take up its changed bitmap fill.
void RefreshShapesOf(CShapeParent* pParent)
{
    if (s_pDeferredPlacings) {
        s_pDeferredPlacings->insert(pParent);
        return;
    }
    if (CZivMovie* pMovie = CurrentMovie())
        pMovie->ForEachShapeInFrames(pParent);
}

// A solid or gradient preview: the definition shows no bitmap, its shapes'
// fills placed again (at once, or at the end of the open step). Once a step
// of the session has placed them and no bitmap has come since, placing
// them again would write what they hold: the walk is left out.
void TakeBitmapAway(CShapeParent* pParent, int nSession)
{
    if (pParent->GetShapeBitmap() == nullptr && pParent->m_nFillPlacedSession == nSession)
        return;
    pParent->SetShapeBitmap(nullptr);
    RefreshShapesOf(pParent);
    pParent->m_nFillPlacedSession = nSession;
}

// The bitmaps a fill preview read into the movie. They are there only while
// a dialog shows them: once nothing shows one, it leaves the movie (Apply
// reads the file as the program's other loaders do).
std::vector<CShapeBitmap*>& PreviewBitmaps()
{
    static std::vector<CShapeBitmap*> s_bitmaps;
    return s_bitmaps;
}

// The current movie's bitmap of the image file, read as the program's other
// loaders read it (with its alpha plane) when the movie has none; none when
// the file cannot be read.
CShapeBitmap* FindOrLoadBitmap(const CString& path)
{
    CZivProject* pProject = QxGetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    if (pMovie == nullptr || path.IsEmpty())
        return nullptr;
    if (CShapeBitmap* pKnown = pMovie->FindBitmapByFile(path))
        return pKnown;
    if (CShapeBitmap* pKnown = pMovie->FindBitmapByName(path))
        return pKnown;
    auto pBitmap = std::make_unique<CDavBitmap>(path);
    if (!pBitmap->LoadImage(pProject, 1, 1, 1))
        return nullptr;
    CShapeBitmap* pAdded = pBitmap.release();
    pMovie->AddShapeBitmap(pAdded);
    PreviewBitmaps().push_back(pAdded);
    return pAdded;
}

// The preview's bitmaps that nothing shows any more leave the movie.
void DropUnusedPreviewBitmaps()
{
    CZivProject* pProject = QxGetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    std::vector<CShapeBitmap*>& bitmaps = PreviewBitmaps();
    // The newest first: the movie's list has no gaps (a save refuses one),
    // and what comes after a preview's bitmap in it came while the dialog
    // was open, so nothing kept from before knows its place.
    for (size_t i = bitmaps.size(); i-- > 0;) {
        CShapeBitmap* pBitmap = bitmaps[i];
        const int index = pMovie ? pMovie->FindBitmapIndex(pBitmap) : -1;
        if (index >= 0 && pBitmap->GetUseCount() > 0)
            continue;
        bitmaps.erase(bitmaps.begin() + static_cast<std::ptrdiff_t>(i));
        if (index < 0)
            continue;   // no longer the movie's: not ours to drop
        pMovie->m_ShapeBitmaps.RemoveAt(index);
        delete pBitmap;
    }
}

// The definition remembers its bitmap fill, holding a use of it.
void RememberBitmap(CShapeParent* pParent)
{
    if (pParent->m_pSavedShapeBitmap)
        pParent->m_pSavedShapeBitmap->Release();
    pParent->m_pSavedShapeBitmap = pParent->GetShapeBitmap();
    if (pParent->m_pSavedShapeBitmap)
        pParent->m_pSavedShapeBitmap->AddRef();
}

// The definition lets go of the remembered bitmap.
void ForgetBitmap(CShapeParent* pParent)
{
    if (pParent->m_pSavedShapeBitmap)
        pParent->m_pSavedShapeBitmap->Release();
    pParent->m_pSavedShapeBitmap = nullptr;
}

// The bitmap fill's matrix, in the order the remembered matrix keeps it.
void GetBitmapMatrix(const ShapeByFrame* p, float m[6])
{
    m[0] = p->GetBitmapScaleX();
    m[1] = p->GetBitmapScaleY();
    m[2] = p->GetBitmapSkew0();
    m[3] = p->GetBitmapSkew1();
    m[4] = p->GetBitmapTx();
    m[5] = p->GetBitmapTy();
}

void SetBitmapMatrix(ShapeByFrame* p, const float m[6])
{
    p->SetBitmapScaleX(m[0]);
    p->SetBitmapScaleY(m[1]);
    p->SetBitmapSkew0(m[2]);
    p->SetBitmapSkew1(m[3]);
    p->SetBitmapTx(m[4]);
    p->SetBitmapTy(m[5]);
}

// Whether two gradients have the same kind, bands and placement (the same
// tables built from them).
bool SameGradient(const CGradient& a, const CGradient& b)
{
    if (a.m_bLinear != b.m_bLinear || a.m_fScaleX != b.m_fScaleX || a.m_fScaleY != b.m_fScaleY
        || a.m_fRotateB != b.m_fRotateB || a.m_fRotateC != b.m_fRotateC || a.m_fTranslateX != b.m_fTranslateX
        || a.m_fTranslateY != b.m_fTranslateY || a.GetBandCount() != b.GetBandCount())
        return false;
    for (int i = 0; i < a.GetBandCount(); ++i) {
        const CGradientBand* p = a.GetBand(i);
        const CGradientBand* q = b.GetBand(i);
        if (p->m_crColor != q->m_crColor || p->m_fPosition != q->m_fPosition
            || p->m_nTransparency != q->m_nTransparency)
            return false;
    }
    return true;
}

// A new gradient of the dialog's kind, stops and placement. A preview gives
// every selected shape the same gradient: the one made last is kept, and a
// new one like it takes its built tables (and what the painter makes of
// them, once for all) instead of building its own.
CGradient* MakeGradient(const CFillPreviewValues& dialog)
{
    static std::unique_ptr<CGradient> s_pLast;
    auto pGradient = std::make_unique<CGradient>();
    pGradient->SetLinear(dialog.m_bLinear);
    for (int i = 0; i < dialog.m_Markers.GetSize(); ++i) {
        if (const CMarker* pMarker = dialog.m_Markers.GetAt(i))
            pGradient->AddBand(pMarker->ToGradientBand());
    }
    pGradient->m_fScaleX = dialog.m_Matrix[0];
    pGradient->m_fScaleY = dialog.m_Matrix[1];
    pGradient->m_fRotateB = dialog.m_Matrix[2];
    pGradient->m_fRotateC = dialog.m_Matrix[3];
    pGradient->m_fTranslateX = dialog.m_Matrix[4];
    pGradient->m_fTranslateY = dialog.m_Matrix[5];
    if (s_pLast && SameGradient(*s_pLast, *pGradient)) {
        pGradient->TakeBuiltTables(*s_pLast);
        return pGradient.release();
    }
    pGradient->BuildColorTable(0);
    s_pLast.reset(pGradient->Clone());
    s_pLast->TakeBuiltTables(*pGradient);
    return pGradient.release();
}

} // namespace

// ---------------------------------------------------------------------------
// Fill

void QxPlaceWaitingFills()
{
    if (!s_waiting.pMovie)
        return;
    CZivMovie* pMovie = s_waiting.pMovie;
    const CKeyFrame* pShown = s_waiting.pShown;
    std::unordered_set<const CShapeParent*> parents;
    parents.swap(s_waiting.parents);
    s_waiting.pMovie = nullptr;
    s_waiting.pShown = nullptr;
    pMovie->ForEachShapeInFrames(parents, pShown);
}

void QxForgetWaitingFills(const CZivMovie* pMovie)
{
    if (s_waiting.pMovie != pMovie)
        return;
    s_waiting.pMovie = nullptr;
    s_waiting.pShown = nullptr;
    s_waiting.parents.clear();
}

QxFillPreviewStep::QxFillPreviewStep(const CFillPreviewValues& dialog, const CKeyFrame* pShown) : m_pShown(pShown)
{
    // A bitmap preview places the dialog's matrix after the fills: it
    // places at once, after what earlier steps left to place. So does a
    // step in another key frame or movie. Steps are not nested.
    if (s_waiting.pMovie
        && (dialog.m_nKind == CFillPreviewValues::kBitmap || s_waiting.pMovie != CurrentMovie()
            || s_waiting.pShown != pShown))
        QxPlaceWaitingFills();
    if (!s_pDeferredPlacings && dialog.m_nKind != CFillPreviewValues::kBitmap)
        s_pDeferredPlacings = new std::unordered_set<const CShapeParent*>;
}

QxFillPreviewStep::~QxFillPreviewStep()
{
    std::unique_ptr<std::unordered_set<const CShapeParent*>> pParents(s_pDeferredPlacings);
    s_pDeferredPlacings = nullptr;
    if (!pParents || pParents->empty())
        return;
    CZivMovie* pMovie = CurrentMovie();
    if (!pMovie)
        return;
    // The key frame shown has its shapes placed now; the other key frames
    // wait (see QxWaitingPlacings).
    const CKeyFrame* pShown = pMovie->ForEachShapeInFrame(*pParents, m_pShown) ? m_pShown : nullptr;
    if (s_waiting.pMovie && (s_waiting.pMovie != pMovie || s_waiting.pShown != pShown))
        QxPlaceWaitingFills();
    s_waiting.pMovie = pMovie;
    s_waiting.pShown = pShown;
    s_waiting.parents.insert(pParents->begin(), pParents->end());
}

void ShapeByFrame::ApplyFillPreview(CFillPreviewValues& dialog, BOOL* pGradientRefused)
{
    if (!IsSelectedAndEditable())
        return;
    ShapeByFrame* pTarget = PreviewTarget(this);
    CShapeParent* pTargetParent = pTarget ? pTarget->GetParentShape() : nullptr;
    if (pTargetParent == nullptr)
        return;
    if (!dialog.m_bPreviewStarted) {
        TakeEditMemory().nSavedTransparency = m_nBodyTransparency;
        TakeEditMemory().crSaved = m_crBody;
        // A drawing that an earlier instance of this session remembered
        // already shows the preview: it keeps what it remembered.
        if (pTarget->GetEditMemory().nFillSession != dialog.m_nSession) {
            pTarget->TakeEditMemory().nFillSession = dialog.m_nSession;
            RememberBitmap(pTargetParent);
            const CGradient* pGradient = pTarget->GetGradient();
            pTarget->TakeEditMemory().pGradient.reset(pGradient ? pGradient->Clone() : nullptr);
            float m[6];
            GetBitmapMatrix(pTarget, m);
            for (int i = 0; i < 6; ++i)
                pTarget->SetSecondParameter(i, m[i]);
        }
    }
    switch (dialog.m_nKind) {
    case CFillPreviewValues::kSolid:
        SetBodyColor(dialog.m_crColor);
        SetBodyTransparency(QxPercentToTransparency(dialog.m_nTransparencyPercent));
        TakeBitmapAway(pTargetParent, dialog.m_nSession);
        pTarget->SetGradient(nullptr);
        break;
    case CFillPreviewValues::kGradient:
        if (pTarget->IsText() && pGradientRefused)
            *pGradientRefused = 1;
        TakeBitmapAway(pTargetParent, dialog.m_nSession);
        pTarget->SetGradient(MakeGradient(dialog));
        break;
    case CFillPreviewValues::kBitmap: {
        if (dialog.m_strBitmapFile.IsEmpty())
            break;
        if (pTarget->IsText() && pGradientRefused)
            *pGradientRefused = 1;
        CShapeBitmap* pBitmap = FindOrLoadBitmap(dialog.m_strBitmapFile);
        if (pBitmap == nullptr)
            break;
        if (pTargetParent->GetShapeBitmap() == nullptr)
            RefreshShapesOf(pTargetParent);
        pTargetParent->SetShapeBitmap(pBitmap);
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        pTarget->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                            0.0f, 0);
        const float m[6] = {dialog.m_fBitmapScaleX, dialog.m_fBitmapScaleY, dialog.m_fBitmapSkew0,
                            dialog.m_fBitmapSkew1, dialog.m_fBitmapOffsetX + left, dialog.m_fBitmapOffsetY + top};
        SetBitmapMatrix(pTarget, m);
        pTarget->SetGradient(nullptr);
        SetBodyTransparency(QxPercentToTransparency(dialog.m_nTransparencyPercent));
        break;
    }
    default:
        break;
    }
}

void ShapeByFrame::RestoreFill()
{
    if (!IsSelectedAndEditable())
        return;
    SetBodyColor(GetEditMemory().crSaved);
    SetBodyTransparency(GetEditMemory().nSavedTransparency);
    ShapeByFrame* pTarget = PreviewTarget(this);
    CShapeParent* pTargetParent = pTarget ? pTarget->GetParentShape() : nullptr;
    if (pTargetParent == nullptr || pTarget->GetEditMemory().nFillSession == 0)
        return;
    pTarget->TakeEditMemory().nFillSession = 0;
    pTargetParent->SetShapeBitmap(pTargetParent->m_pSavedShapeBitmap);
    ForgetBitmap(pTargetParent);
    pTarget->SetGradient(pTarget->TakeEditMemory().pGradient.release());
    // The matrix comes back also without a bitmap fill: a bitmap preview
    // changed it, and Cancel leaves nothing of the preview behind.
    float m[6];
    for (int i = 0; i < 6; ++i)
        m[i] = pTarget->GetSecondParameter(i);
    SetBitmapMatrix(pTarget, m);
    DropUnusedPreviewBitmaps();
}

void ShapeByFrame::EndFillPreview()
{
    if (!IsSelectedAndEditable())
        return;
    ShapeByFrame* pTarget = PreviewTarget(this);
    CShapeParent* pTargetParent = pTarget ? pTarget->GetParentShape() : nullptr;
    if (pTargetParent == nullptr || pTarget->GetEditMemory().nFillSession == 0)
        return;
    pTarget->TakeEditMemory().nFillSession = 0;
    ForgetBitmap(pTargetParent);
    pTarget->TakeEditMemory().pGradient.reset();
}

// ---------------------------------------------------------------------------
// Border and drop shadow

void ShapeByFrame::ApplyBorderPreview(const QxBorderPreviewValues& dialog)
{
    if (!IsSelectedAndEditable())
        return;
    ShapeByFrame* pTarget = PreviewTarget(this);
    if (pTarget == nullptr)
        return;
    if (!dialog.bPreviewStarted && pTarget->GetEditMemory().nBorderSession != dialog.nSession) {
        EditMemory& memory = pTarget->TakeEditMemory();
        memory.nBorderSession = dialog.nSession;
        memory.nSavedTransparency = pTarget->GetBorderTransparency();
        memory.crSaved = pTarget->GetBorderColor();
    }
    pTarget->SetBorderColor(dialog.crColor);
    pTarget->SetBorderTransparency(QxPercentToTransparency(dialog.nTransparencyPercent));
}

void ShapeByFrame::RestoreBorder()
{
    if (!IsSelectedAndEditable())
        return;
    ShapeByFrame* pTarget = PreviewTarget(this);
    if (pTarget == nullptr || pTarget->GetEditMemory().nBorderSession == 0)
        return;
    EditMemory& memory = pTarget->TakeEditMemory();
    memory.nBorderSession = 0;
    pTarget->SetBorderColor(memory.crSaved);
    pTarget->SetBorderTransparency(memory.nSavedTransparency);
}

void ShapeByFrame::ApplyShadowPreview(const QxShadowPreviewValues& dialog)
{
    if (!IsSelectedAndEditable() || m_pParent == nullptr)
        return;
    CShapeParent* p = m_pParent;
    if (!dialog.bPreviewStarted) {
        p->m_bSavedShadow = p->HasShadow();
        p->m_nSavedShadowTransparency = p->GetShadowTransparency();
        p->m_nSavedShadowX = p->GetShadowX();
        p->m_nSavedShadowY = p->GetShadowY();
        p->m_crSavedShadow = p->GetShadowColor();
    }
    int x = 0, y = 0;
    switch (dialog.nDirection) {
    case 0: x = dialog.nDistanceX; y = dialog.nDistanceY; break;
    case 1: x = -dialog.nDistanceX; y = dialog.nDistanceY; break;
    case 2: x = -dialog.nDistanceX; y = -dialog.nDistanceY; break;
    case 3: x = dialog.nDistanceX; y = -dialog.nDistanceY; break;
    default: break;
    }
    ShapeByFrame::SetDropShadow(dialog.bOn ? 1 : 0, x, y, dialog.crColor,
                                QxPercentToTransparency(dialog.nTransparencyPercent));
}

void ShapeByFrame::RestoreShadow()
{
    if (!IsSelectedAndEditable() || m_pParent == nullptr)
        return;
    const CShapeParent* p = m_pParent;
    ShapeByFrame::SetDropShadow(p->m_bSavedShadow ? 1 : 0, p->m_nSavedShadowX, p->m_nSavedShadowY,
                                p->m_crSavedShadow, p->m_nSavedShadowTransparency);
}

// ---------------------------------------------------------------------------
// Pickers (the colour picker, which reads the canvas, is painting code)

BOOL ShapeByFrame::PickGradientAt(CPoint point, CFillPreviewValues& dialog)
{
    const QxMainWindowState& window = QxMainWindow();
    if (!IsEditable() || !ContainsPoint(point, CPoint(window.nOriginX, window.nOriginY), window.fZoom))
        return 0;
    ShapeByFrame* pSource = PreviewTarget(this);
    const CGradient* pGradient = pSource ? pSource->GetGradient() : nullptr;
    if (pGradient == nullptr)
        return 1;
    dialog.m_bLinear = pGradient->IsLinear();
    const float m[6] = {pGradient->m_fScaleX, pGradient->m_fScaleY, pGradient->m_fRotateB,
                        pGradient->m_fRotateC, pGradient->m_fTranslateX, pGradient->m_fTranslateY};
    for (int i = 0; i < 6; ++i)
        dialog.m_Matrix[i] = m[i];
    dialog.DeleteMarkers();
    for (int i = 0; i < pGradient->GetBandCount(); ++i) {
        if (const CGradientBand* pBand = pGradient->GetBand(i))
            dialog.m_Markers.Add(pBand->ToMarker());
    }
    dialog.RepaintGradientSample();
    if (dialog.m_Markers.GetSize() == 0)
        return 1;
    dialog.m_nCurrentMarker = 0;
    const CMarker* pFirst = dialog.m_Markers.GetAt(0);
    if (dialog.m_pColourControl) {
        dialog.m_pColourControl->m_crColor = pFirst->m_crColor;
        dialog.m_pColourControl->m_nTransparency = QxPercentToTransparency(pFirst->m_nTransparency);
        dialog.m_pColourControl->RepaintSample();
    }
    dialog.m_strRed.Format("%d", static_cast<int>(GetRValue(pFirst->m_crColor)));
    dialog.m_strGreen.Format("%d", static_cast<int>(GetGValue(pFirst->m_crColor)));
    dialog.m_strBlue.Format("%d", static_cast<int>(GetBValue(pFirst->m_crColor)));
    dialog.m_strTransparency.Format("%d", pFirst->m_nTransparency);
    return 1;
}

// ---------------------------------------------------------------------------
// Colour table

void ShapeByFrame::AddToColourTable()
{
    CZivProject* pProject = QxGetProject();
    if (pProject == nullptr || !IsSelectedAndEditable())
        return;
    QxColourTableEntry* pFree = nullptr;
    for (QxColourTableEntry& entry : pProject->m_ColourTable.entries) {
        if (!entry.bUsed) {
            pFree = &entry;
            break;
        }
        if (entry.crFound == m_crBody && entry.nFoundTransparency == m_nBodyTransparency)
            return;
    }
    if (pFree == nullptr)
        return;
    pFree->bUsed = 1;
    pFree->crFound = pFree->crSet = m_crBody;
    pFree->nFoundTransparency = pFree->nSetTransparency = m_nBodyTransparency;
}

void ShapeByFrame::InvertBodyColour()
{
    if (!IsSelectedAndEditable())
        return;
    SetBodyColor(RGB(255 - GetRValue(m_crBody), 255 - GetGValue(m_crBody), 255 - GetBValue(m_crBody)));
}

namespace {

// Entry i of the project's table when it is in use; none else.
const QxColourTableEntry* UsedEntry(int index)
{
    CZivProject* pProject = QxGetProject();
    if (pProject == nullptr || index < 0 || index >= QxColourTable::kSize)
        return nullptr;
    const QxColourTableEntry& entry = pProject->m_ColourTable.entries[index];
    return entry.bUsed ? &entry : nullptr;
}

} // namespace

void ShapeByFrame::ReplaceFoundColour(int index, COLORREF color, int transparency)
{
    const QxColourTableEntry* pEntry = UsedEntry(index);
    if (pEntry == nullptr || !IsSelectedAndEditable())
        return;
    if (m_crBody == pEntry->crFound && m_nBodyTransparency == pEntry->nFoundTransparency) {
        SetBodyColor(color);
        SetBodyTransparency(transparency);
    }
}

void ShapeByFrame::ReplaceSetColour(int index, COLORREF color, int transparency)
{
    const QxColourTableEntry* pEntry = UsedEntry(index);
    if (pEntry == nullptr || !IsSelectedAndEditable())
        return;
    if (m_crBody == pEntry->crSet && m_nBodyTransparency == pEntry->nSetTransparency) {
        SetBodyColor(color);
        SetBodyTransparency(transparency);
    }
}

// ---------------------------------------------------------------------------
// Effects

void ShapeByFrame::RemoveAllEffects(BOOL* pHadEffects)
{
    if (!IsSelectedAndEditable() || m_pParent == nullptr)
        return;
    CShapeParent* p = m_pParent;
    const BOOL bHad = p->HasShadow() || p->GetTransitionCount() > 0 || p->GetSpinRotateCount() > 0
                      || p->GetMotionScriptCount() > 0 || p->Get3dEffectCount() > 0
                      || p->GetFilterEffectCount() > 0 || p->GetFilterEffectV10Count() > 0
                      || p->GetCssEffectCount() > 0;
    if (bHad && pHadEffects)
        *pHadEffects = 1;
    p->Delete3dEffects();
    p->DeleteFilterEffects();
    p->DeleteFilterEffectsV10();
    p->DeleteCssEffects();
    p->DeleteTextillateEffects();
    p->DeleteMotionScripts();
    p->DeleteTransitions();
    p->DeleteActions();
    p->DeleteSpinRotateEffects();
    p->m_bShadow = false;
    p->m_bIsMask = 0;
}
