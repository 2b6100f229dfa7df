// The clip pre-passes of the SWF export. A DefineSprite cannot hold
// definitions, and a timeline can only place a sprite that was defined
// before, so every clip timeline is written ahead of the timelines that
// place it, children first: the body's definitions pass writes what the
// clip's frames use, then the DefineSprite header with the clip's own id,
// then the body's frames pass inside it with the running id rewound, so
// that both passes take the same ids. Each timeline is written once per
// export (its exported mark). Here too: the library clips that nothing
// places, the clips of motion scripts, and a library button on the
// ActionScript 3 road; and the clips of 3D effects, which the effects write
// themselves.
#include "effects/Effect.h"
#include "common/RunReport.h"
#include "effects/Effect3d.h"
#include "effects/MotionScriptEffect.h"
#include "effects/text/LetterClips.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeButton.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportSwf.h"
#include "text/shapes/ShapeText.h"
#include "swf/SwfExportRun.h"

#include <functional>
#include <memory>
#include <set>

namespace {

// A clip object made for one pre-pass: a sprite (or button) definition that
// reaches the timeline through a holder of its own below the main movie's
// holder. Taking it apart leaves the timeline, its use count and the parent
// links of the clips inside it as they were.
class CTemporaryClip
{
public:
    CTemporaryClip(CZivProject* pDoc, CZivMovie* pMovie, BOOL bButton)
        : m_pShape(bButton ? new CShapeButton : new CShapeSprite)
    {
        auto* pHolder = new CZivMovieHolder(pMovie);
        pHolder->AddRef();
        pHolder->SetParentHolder(pDoc ? pDoc->GetMainMovieHolder() : nullptr);
        pHolder->m_bButton = bButton;
        m_pShape->SetClipHolder(pHolder);
    }
    ~CTemporaryClip()
    {
        CZivMovieHolder* pHolder = m_pShape->GetClipHolder();
        m_pShape->SetClipHolder(nullptr);
        if (pHolder) {
            pHolder->Release();
            pHolder->m_pMovie = nullptr;   // the timeline is not the holder's to delete or unlink
            delete pHolder;
        }
    }
    CTemporaryClip(const CTemporaryClip&) = delete;
    CTemporaryClip& operator=(const CTemporaryClip&) = delete;

    CShapeSprite* Get() const { return m_pShape.get(); }

private:
    std::unique_ptr<CShapeSprite> m_pShape;
};

// The passes over a clip's timeline run with the holder of the object that
// places it as the document's current movie (an object without a holder of
// its own leaves the current movie as it is).
void MakeCurrent(CCurrentMovieSaver& saver, const CShapeParent* pPlacer)
{
    if (CZivMovieHolder* pHolder = pPlacer->GetClipHolder())
        saver.SetMovie(pHolder);
}

// The body flags of the two passes of one sprite.
struct SpritePassFlags
{
    BOOL bCleanUp = 0;
    BOOL bFilePreloader = 0;
    BOOL bTemplate = 0;
    // The definitions pass gets 0 for the file-preloader and template flags.
    BOOL bPlainDefinitions = 0;
};

// Timeline T, placed by pPlacer (whose holder is made current while the
// passes run), as one DefineSprite; the sprite's id goes to pIdTarget.
int WriteTimelineAsSprite(CZivProject& doc, CZivMovie& timeline, CShapeParent* pPlacer, CShapeParent* pIdTarget,
                          int* pCounter, const SpritePassFlags& flags)
{
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc);
    const int frames = timeline.GetTotalFrameCount();
    CCurrentMovieSaver saver(QxProjectFileOf(&doc));
    MakeCurrent(saver, pPlacer);
    const int rewind = *pCounter;
    const BOOL bDefFilePreloader = flags.bPlainDefinitions ? 0 : flags.bFilePreloader;
    const BOOL bDefTemplate = flags.bPlainDefinitions ? 0 : flags.bTemplate;
    if (!timeline.WriteSwfBody(pPlacer, pCounter, flags.bCleanUp, bDefFilePreloader, bDefTemplate, 1, 1, 0)) {
        saver.Restore();
        timeline.ClearFrameMarks();
        return 0;
    }
    const int id = ++*pCounter;
    if (!pWriter->CheckCharacterId(id)) {
        saver.Restore();
        timeline.ClearFrameMarks();
        return 0;
    }
    pIdTarget->SetClipExportId(id);
    pWriter->BeginDefineSprite(id, frames);
    *pCounter = rewind;
    if (!timeline.WriteSwfBody(pPlacer, pCounter, 0, flags.bFilePreloader, flags.bTemplate, 1, 0, 1)) {
        saver.Restore();
        timeline.ClearFrameMarks();
        return 0;
    }
    // The frames pass took the ids of the definitions pass; the sprite's
    // own id comes after them.
    ++*pCounter;
    saver.Restore();
    pWriter->EndDefineSprite();
    timeline.ClearFrameMarks();
    return 1;
}

// A clip timeline met by a walk, already marked and its own clips written:
// a button timeline has only its definitions written here (its button
// record goes where the body places it; nothing at all on the ActionScript
// 3 road), any other timeline becomes a sprite.
int ExportMarkedTimeline(CZivProject& doc, CZivMovie& timeline, CShapeParent* pObject, int* pCounter,
                         const SpritePassFlags& flags)
{
    if (!timeline.m_bButtonMovie)
        return WriteTimelineAsSprite(doc, timeline, pObject, pObject, pCounter, flags);
    if (doc.IsAS3())
        return 1;
    CCurrentMovieSaver saver(QxProjectFileOf(&doc));
    MakeCurrent(saver, pObject);
    const int ok = timeline.WriteSwfBody(pObject, pCounter, flags.bCleanUp, flags.bFilePreloader, flags.bTemplate,
                                         1, 1, 0);
    saver.Restore();
    if (!ok) {
        timeline.ClearFrameMarks();
        return 0;
    }
    pObject->SetClipExportId(++*pCounter);
    return CSwfExportRun::WriterOf(&doc)->CheckCharacterId(*pCounter) ? 1 : 0;
}

// The clip timeline of an object that a walk takes up: not the walking
// movie itself, and not written yet in this export.
CZivMovie* UnexportedClipOf(const CShapeParent* pObject, const CZivMovie* pWalking)
{
    CZivMovie* pClip = pObject ? pObject->GetClipMovie() : nullptr;
    if (!pClip || pClip == pWalking || pClip->m_bDefinedInExport)
        return nullptr;
    return pClip;
}

// Marks the timeline and writes its own clips, then the timeline.
int ExportClipOf(CZivProject& doc, CZivMovie& clip, CShapeParent* pObject, int* pCounter, const SpritePassFlags& flags)
{
    clip.m_bDefinedInExport = 1;
    if (!clip.ExportNestedClips(pCounter, flags.bCleanUp, flags.bFilePreloader, flags.bTemplate)) {
        clip.ClearFrameMarks();
        return 0;
    }
    return ExportMarkedTimeline(doc, clip, pObject, pCounter, flags);
}

// The per-frame shape of the object in the first key frame that holds it:
// of the first key-frame list, else (unless bFirstListOnly) of the second.
ShapeByFrame* FirstShapeOf(const CZivMovie& movie, const CShapeParent* pObject, BOOL bFirstListOnly)
{
    for (const auto* pList : {&movie.m_KeyFrames, &movie.m_AltKeyFrames}) {
        for (int k = 0; k < pList->GetSize(); ++k) {
            CKeyFrame* pFrame = pList->GetAt(k);
            for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s) {
                ShapeByFrame* pShape = pFrame->GetShape(s);
                if (pShape && pShape->GetParentShape() == pObject)
                    return pShape;
            }
        }
        if (bFirstListOnly)
            break;
    }
    return nullptr;
}

// Exported library clips that only the library holds (a placed one is
// reached through its placement).
template <typename Visit>
int VisitUnplacedLibraryClips(CZivMovie& movie, Visit visit)
{
    CZivProject* pDoc = QxProjectOf(movie.GetDocument());
    if (!pDoc || pDoc->GetMainMovie() != &movie)
        return 1;
    for (int i = 0; i < pDoc->m_LibMovieClips.GetSize(); ++i) {
        CZivMovie* pClip = pDoc->m_LibMovieClips[i];
        if (pClip && pClip != &movie && pClip->GetRefCount() == 1 && pClip->IsExported() && !visit(*pClip))
            return 0;
    }
    return 1;
}

// Raises the document's motion-script-clips flag for one pre-pass and
// lowers it on every way out.
class CMotionScriptPassFlag
{
public:
    explicit CMotionScriptPassFlag(CZivProject& doc) : m_Doc(doc), m_bWas(doc.m_bExportingMotionScriptClips)
    {
        m_Doc.m_bExportingMotionScriptClips = 1;
    }
    ~CMotionScriptPassFlag() { m_Doc.m_bExportingMotionScriptClips = m_bWas; }

private:
    CZivProject& m_Doc;
    BOOL m_bWas;
};

// The object's own clip (when it has one) and the clip of each of its
// motion scripts, each a sprite; the last leaves its id in the object. 1,
// 0 when the export stops, 2 when no key frame holds the object.
int ExportScriptedObject(CZivProject& doc, CZivMovie& movie, CShapeParent* pObject, int* pCounter,
                         const SpritePassFlags& flags, BOOL bFirstListOnly)
{
    if (CZivMovie* pClip = UnexportedClipOf(pObject, &movie)) {
        pClip->m_bDefinedInExport = 1;
        if (!pClip->ExportNestedClips(pCounter, flags.bCleanUp, flags.bFilePreloader, flags.bTemplate)) {
            pClip->ClearFrameMarks();
            return 0;
        }
        if (!WriteTimelineAsSprite(doc, *pClip, pObject, pObject, pCounter, flags))
            return 0;
    }
    ShapeByFrame* pShape = FirstShapeOf(movie, pObject, bFirstListOnly);
    if (!pShape)
        return 2;
    const COLORREF body = pShape->GetBodyColor();
    const int transparency = pShape->GetBodyTransparency();
    // The clip moves the shape (and its bitmap fill) to its origin: all of
    // it is put back afterwards.
    const float x = pShape->m_fX, y = pShape->m_fY;
    const float rx = pShape->GetRotationCentreX(), ry = pShape->GetRotationCentreY();
    const float bitmapX = pShape->GetBitmapTx(), bitmapY = pShape->GetBitmapTy();
    for (int k = 0; k < pObject->GetMotionScriptCount(); ++k) {
        CMotionScriptEffect* pScript = pObject->GetMotionScript(k);
        if (!pScript || !pScript->IsMotionScript())
            continue;
        // While its clip is built and written, the object shows no script of
        // its own, so the clip places it plainly.
        pObject->m_bEffectsSuppressed = 1;
        float ox = 0.0f, oy = 0.0f;
        // An effect that writes its clip itself spares building it.
        int written = 0;
        const CEffect::ClipWrite direct = pScript->WriteEffectClipSwf(&movie, pObject, &ox, &oy, body, transparency,
                                                                      *CSwfExportRun::WriterOf(&doc), pCounter, &written);
        if (direct == CEffect::ClipWrite::Written || direct == CEffect::ClipWrite::Failed) {
            pObject->m_bEffectsSuppressed = 0;
            if (direct == CEffect::ClipWrite::Failed)
                return 0;
            pObject->m_fMotionScriptOffsetX = ox;
            pObject->m_fMotionScriptOffsetY = oy;
            pObject->SetClipExportId(written);
            continue;
        }
        std::unique_ptr<CShapeParent> pEffectClip(
            direct == CEffect::ClipWrite::NoClip
                ? nullptr
                : pScript->BuildTextEffectClip(&movie, pObject, &ox, &oy, body, transparency, pShape));
        if (!pEffectClip || !pEffectClip->GetClipMovie()) {
            pObject->m_bEffectsSuppressed = 0;
            pObject->SetClipExportId(0);
            CString name;
            pObject->GetName(name);
            QxRunReport().Tell("There is a problem with the motion scripts. One or more of them is probably missing "
                               "from the Motion Scripts folder.",
                               MB_OK, ReportSeverity::kError, name);
            return 0;
        }
        pObject->m_fMotionScriptOffsetX = ox;
        pObject->m_fMotionScriptOffsetY = oy;
        CZivMovie& effectTimeline = *pEffectClip->GetClipMovie();
        const SpritePassFlags plain;
        const int ok = effectTimeline.ExportNestedClips(pCounter, 0, 0, 0)
                       && WriteTimelineAsSprite(doc, effectTimeline, pEffectClip.get(), pObject, pCounter, plain);
        pObject->m_bEffectsSuppressed = 0;
        pShape->m_fX = x;
        pShape->m_fY = y;
        pShape->SetRotationCentre(rx, ry);
        pShape->SetBitmapTx(bitmapX);
        pShape->SetBitmapTy(bitmapY);
        effectTimeline.ClearFrameMarks();
        if (!ok)
            return 0;
    }
    return 1;
}

// The clip of an object whose scripts move nothing (none, or only "No
// effect"), for the preview of one object: its own clip when it has one,
// then a one-frame clip that places the object at its origin, as a
// scripted object's clip places it, without the effect. The clip's id goes
// to the object. 1, 0 when the export stops, 2 when no key frame of the
// first list holds the object.
int ExportStillObject(CZivProject& doc, CZivMovie& movie, CShapeParent* pObject, int* pCounter)
{
    if (CZivMovie* pClip = UnexportedClipOf(pObject, &movie))
        if (!ExportClipOf(doc, *pClip, pObject, pCounter, SpritePassFlags{}))
            return 0;
    ShapeByFrame* pShape = FirstShapeOf(movie, pObject, 1);
    if (!pShape)
        return 2;
    // The preview's asset pass defines the bitmaps of scripted objects
    // only: the picture this clip fills with is defined here, before the
    // clip names it (once defined, it keeps its id).
    if (CShapeBitmap* pBitmap = pObject->GetShapeBitmap(); pBitmap && !movie.ExportSwfBitmap(++*pCounter, pBitmap))
        return 0;
    const float x = pShape->m_fX, y = pShape->m_fY;
    const float rx = pShape->GetRotationCentreX(), ry = pShape->GetRotationCentreY();
    const float bitmapX = pShape->GetBitmapTx(), bitmapY = pShape->GetBitmapTy();
    CString name;
    if (CZivMovie* pCurrent = QxCurrentMovieOf(&doc))
        pCurrent->MakeClipInstanceName(name);
    std::unique_ptr<CShapeSprite> pStill(qxletters::NewClip(&doc, name, 1, false));
    qxletters::MoveToOrigin(pShape);
    // The shape and its object are borrowed: the clip's timeline lists them
    // without owning them.
    CZivMovie& timeline = *pStill->GetClipMovie();
    const int listKind = pObject->m_nListKind;
    timeline.DisownContents();
    timeline.AddShapeParent(pObject);
    pObject->m_nListKind = listKind;
    CKeyFrame* pFrame = timeline.GetKeyFrame(0);
    pFrame->ResetHistoryEntries();
    pFrame->AddShape(pShape);
    const int ok = WriteTimelineAsSprite(doc, timeline, pStill.get(), pObject, pCounter, SpritePassFlags{});
    pShape->m_fX = x;
    pShape->m_fY = y;
    pShape->SetRotationCentre(rx, ry);
    pShape->SetBitmapTx(bitmapX);
    pShape->SetBitmapTy(bitmapY);
    timeline.ClearFrameMarks();
    return ok;
}

} // namespace

int CZivMovie::ExportNestedClips(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate)
{
    if (!m_pDocument)
        return 0;
    const SpritePassFlags flags{bCleanUp, bFilePreloader, bTemplate, 0};
    for (auto* pList : {&m_ShapeParents, &m_SymbolGlyphParents}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pObject = pList->GetAt(i);
            if (CZivMovie* pClip = UnexportedClipOf(pObject, this))
                if (!ExportClipOf(*m_pDocument, *pClip, pObject, pCounter, flags))
                    return 0;
        }
    }
    return 1;
}

int CZivMovie::ExportAsSprite(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate)
{
    if (!m_pDocument)
        return 0;
    CTemporaryClip holder(m_pDocument, this, 0);
    m_bDefinedInExport = 1;
    if (!ExportNestedClips(pCounter, bCleanUp, bFilePreloader, bTemplate)) {
        ClearFrameMarks();
        return 0;
    }
    // The temporary clip's id is this timeline's export id.
    const SpritePassFlags flags{bCleanUp, bFilePreloader, bTemplate, 1};
    return WriteTimelineAsSprite(*m_pDocument, *this, holder.Get(), holder.Get(), pCounter, flags);
}

int CZivMovie::ExportAsButton(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate)
{
    if (!m_pDocument)
        return 0;
    if (m_pDocument->IsPlacedAsButton(m_pDocument->GetMainMovie(), this))
        return 1;
    CTemporaryClip holder(m_pDocument, this, 1);
    m_bDefinedInExport = 1;
    if (!ExportNestedClips(pCounter, bCleanUp, bFilePreloader, bTemplate)) {
        ClearFrameMarks();
        return 0;
    }
    CCurrentMovieSaver saver(m_pDocument);
    saver.SetMovie(holder.Get()->GetClipHolder());
    if (!WriteSwfBody(holder.Get(), pCounter, bCleanUp, bFilePreloader, bTemplate, 1, 1, 0)) {
        saver.Restore();
        ClearFrameMarks();
        return 0;
    }
    const int id = ++*pCounter;
    SetExportId(static_cast<unsigned>(id));
    saver.Restore();
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(m_pDocument);
    if (!pWriter->CheckCharacterId(id)) {
        ClearFrameMarks();
        return 0;
    }
    pWriter->WriteButtonFromTimeline(id & 0xFFFF, this, 0, 0, 0, 0, FALSE);
    pWriter->EndTag(FALSE);
    ClearFrameMarks();
    return 1;
}

int CZivMovie::ExportClips(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate)
{
    if (!m_pDocument)
        return 0;
    if (!VisitUnplacedLibraryClips(*this, [&](CZivMovie& clip) {
            return clip.ExportClips(pCounter, bCleanUp, bFilePreloader, bTemplate);
        }))
        return 0;
    const BOOL bAS3 = m_pDocument->IsAS3();
    const SpritePassFlags flags{bCleanUp, bFilePreloader, bTemplate, 0};
    for (auto* pList : {&m_ShapeParents, &m_SymbolGlyphParents}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pObject = pList->GetAt(i);
            CZivMovie* pClip = UnexportedClipOf(pObject, this);
            if (!pClip || pObject->HasMotionScriptFlag())
                continue;
            // The ActionScript 3 road defines video clips and buttons of the
            // main list elsewhere.
            if (bAS3 && pList == &m_ShapeParents && (pObject->IsVideoClipParent() || pObject->IsButton()))
                continue;
            if (!ExportClipOf(*m_pDocument, *pClip, pObject, pCounter, flags))
                return 0;
        }
    }
    return 1;
}

int CZivMovie::ExportMotionScriptClips(int* pCounter, BOOL bCleanUp, BOOL bFilePreloader, BOOL bTemplate)
{
    if (!m_pDocument)
        return 0;
    CMotionScriptPassFlag raised(*m_pDocument);
    CShapeText::CGlyphMeasureScope measures;
    if (!VisitUnplacedLibraryClips(*this, [&](CZivMovie& clip) {
            return clip.ExportMotionScriptClips(pCounter, bCleanUp, bFilePreloader, bTemplate);
        }))
        return 0;
    const SpritePassFlags flags{bCleanUp, bFilePreloader, bTemplate, 0};
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pObject = m_ShapeParents[i];
        if (!pObject)
            continue;
        const int level = pObject->GetLevel();
        CZivMovie* pClip = pObject->GetClipMovie();
        if (pClip && pClip != this) {
            const int ok = pClip->ExportMotionScriptClips(pCounter, bCleanUp, bFilePreloader, bTemplate);
            pClip->ClearFrameMarks();
            if (!ok)
                return 0;
        }
        if (!pObject->HasMotionScriptFlag())
            continue;
        if (m_pDocument->m_bAS3MotionScriptPass && pObject->HasTextMotionScript())
            continue;
        const int result = ExportScriptedObject(*m_pDocument, *this, pObject, pCounter, flags, 0);
        pObject->SetLevel(level);
        if (result == 0)
            return 0;
    }
    return 1;
}

int CZivMovie::ExportMotionScriptClipsOfShape(int* pCounter, CShapeParent* pObject)
{
    if (!m_pDocument || !pObject)
        return 0;
    CMotionScriptPassFlag raised(*m_pDocument);
    CShapeText::CGlyphMeasureScope measures;
    const int level = pObject->GetLevel();
    CZivMovie* pClip = pObject->GetClipMovie();
    if (pClip && pClip != this) {
        const int ok = pClip->ExportMotionScriptClips(pCounter, 0, 0, 0);
        pClip->ClearFrameMarks();
        if (!ok)
            return 0;
    }
    const int result = pObject->HasMotionScriptFlag()
                           ? ExportScriptedObject(*m_pDocument, *this, pObject, pCounter, SpritePassFlags{}, 1)
                           : ExportStillObject(*m_pDocument, *this, pObject, pCounter);
    pObject->SetLevel(level);
    return result == 1 ? 1 : 0;
}

namespace {

// Lets each 3D effect of the object write its clip from the object's first
// per-frame shape, the counter raised by one before each; the object keeps
// the counter's value, the id of the last clip. 2 when no key frame holds
// the object, 0 when the writer failed, else 1.
int Export3dEffectsOfObject(CZivProject& doc, const CZivMovie& movie, CShapeParent* pObject, int* pCounter)
{
    ShapeByFrame* pShape = FirstShapeOf(movie, pObject, 0);
    if (!pShape)
        return 2;
    CExportSwf0* pWriter = CSwfExportRun::WriterOf(&doc);
    const int level = pObject->GetLevel();
    for (int k = 0; k < pObject->Get3dEffectCount(); ++k) {
        auto* pEffect = dynamic_cast<C3dEffect*>(pObject->Get3dEffect(k));
        if (!pEffect || !pEffect->Is3dEffect())
            continue;
        ++*pCounter;
        pEffect->WriteSwfClip(pWriter, pShape, pCounter);
        if (pWriter->HasFailed())
            break;
    }
    pObject->SetClipExportId(*pCounter);
    pObject->SetLevel(level);
    return pWriter->HasFailed() ? 0 : 1;
}

// The 3D clips of the timeline's objects; the timelines of clips without 3D
// effects are walked too, each once.
int Export3dEffectClipsOfTree(CZivProject& doc, CZivMovie& movie, int* pCounter, std::set<const CZivMovie*>& seen)
{
    if (!seen.insert(&movie).second)
        return 1;
    for (int i = 0; i < movie.m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pObject = movie.m_ShapeParents[i];
        if (!pObject)
            continue;
        if (pObject->Has3dEffectFlag()) {
            if (Export3dEffectsOfObject(doc, movie, pObject, pCounter) == 0)
                return 0;
        } else if (CZivMovie* pClip = pObject->GetClipMovie(); pClip && pClip != &movie) {
            if (!Export3dEffectClipsOfTree(doc, *pClip, pCounter, seen))
                return 0;
        }
    }
    return 1;
}

} // namespace

int CZivMovie::Export3dEffectClips(int* pCounter)
{
    CZivMovie& movie = *this;
    CZivProject* pDoc = QxProjectOf(movie.GetDocument());
    if (!pDoc)
        return 0;
    std::set<const CZivMovie*> seen;
    return Export3dEffectClipsOfTree(*pDoc, movie, pCounter, seen);
}

int CZivMovie::Export3dEffectClipsOfShape(int* pCounter, CShapeParent* pObject)
{
    CZivMovie& movie = *this;
    CZivProject* pDoc = QxProjectOf(movie.GetDocument());
    if (!pDoc || !pObject)
        return 0;
    return Export3dEffectsOfObject(*pDoc, movie, pObject, pCounter) == 1 ? 1 : 0;
}

void CZivMovie::MarkLibClipsUsedByMotionScripts()
{
    std::set<const CZivMovie*> seen;
    std::function<void(CZivMovie&)> mark = [&](CZivMovie& movie) {
        if (!seen.insert(&movie).second)
            return;
        for (int i = 0; i < movie.m_ShapeParents.GetSize(); ++i) {
            CShapeParent* pObject = movie.m_ShapeParents[i];
            if (!pObject)
                continue;
            if (pObject->HasMotionScriptFlag() && m_pDocument) {
                for (int k = 0; k < pObject->GetMotionScriptCount(); ++k) {
                    CMotionScriptEffect* pScript = pObject->GetMotionScript(k);
                    CString name;
                    if (!pScript || !pScript->GetLibraryClipName(name) || name.IsEmpty())
                        continue;
                    for (int c = 0; c < m_pDocument->m_LibMovieClips.GetSize(); ++c)
                        if (CZivMovie* pLib = m_pDocument->m_LibMovieClips[c]; pLib && pLib->GetLinkageName() == name)
                            pLib->m_bUsedByMotionScript = 1;
                }
            }
            if (CZivMovie* pClip = pObject->GetClipMovie(); pClip && pClip != &movie)
                mark(*pClip);
        }
    };
    mark(*this);
}
