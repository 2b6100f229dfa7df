// Bringing another project's content into a movie, in two stages: the other
// file is read into the movie's side list of key frames (m_AltKeyFrames)
// while its definitions and assets join the registries after those already
// held; then the side frames are moved or copied into the timeline. Also the
// colour samples that the insert dialogs offer for the loaded content, the
// deep copy of one object through the temporary project file, and the
// message pump of long loads.
#include "model/ZivMovie.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "file/OpenFile.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivProject.h"
#include "platform/MessagePump.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <set>

namespace {

// Two background colours contrast when their brightness sums (red + green +
// blue) differ by more than this.
constexpr int kContrastLimit = 600;

constexpr int kSampleCount = 12;
// The values of a sample entry, in their order.
enum SampleValue { sampleUsed, sampleTransparency, sampleInitialTransparency, sampleColor, sampleInitialColor };

int Brightness(COLORREF color)
{
    return GetRValue(color) + GetGValue(color) + GetBValue(color);
}

COLORREF Inverted(COLORREF color)
{
    return RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
}

// Every per-frame shape of every side frame.
template <class Visit>
void ForEachSideShape(const CZivMovie& movie, Visit visit)
{
    for (int f = 0; f < movie.m_AltKeyFrames.GetSize(); ++f) {
        CKeyFrame* pFrame = movie.m_AltKeyFrames[f];
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                visit(*pShape);
        }
    }
}

// Deletes the entries of a registry from the index on, last first, and cuts
// the list there.
template <class List>
void DropFrom(List& list, int from)
{
    for (int i = list.GetSize() - 1; i >= from && i >= 0; --i) {
        delete list[i];
        list.RemoveAt(i);
    }
}

// The library lists take entries out from the size they had on; each asset
// gives up the library's use and goes when no one else uses it.
template <class Asset, class List>
void GiveUpLibraryFrom(List& list, int from)
{
    for (int i = list.GetSize() - 1; i >= from && i >= 0; --i) {
        Asset* pAsset = list[i];
        list.RemoveAt(i);
        if (!pAsset)
            continue;
        pAsset->Release();
        if (pAsset->GetUseCount() < 1)
            delete pAsset;
    }
}

// What a read may add to the movie and the document, taken before it, so
// that a read that fails can take its additions out again.
struct InsertSnapshot
{
    int registries[8] = {};
    int altFrames = 0;
    std::set<CKeyFrame*> keyFrames;
    int libClips = 0, libSounds = 0, libBitmaps = 0, libBinaries = 0, libFonts = 0;
    int solidSamples = 0, gradientSamples = 0;
};

InsertSnapshot TakeSnapshot(const CZivMovie& movie, const CZivProject& doc)
{
    InsertSnapshot s;
    const int counts[8] = {movie.GetShapeParentCount(),  movie.GetBonesParentCount(),
                           movie.GetShapeFontCount(),    movie.GetGlyphHolderCount(),
                           movie.GetCharGlyphParentCount(), movie.GetSymbolGlyphParentCount(),
                           movie.GetSoundCount(),        movie.GetShapeBitmapCount()};
    for (int i = 0; i < 8; ++i)
        s.registries[i] = counts[i];
    s.altFrames = movie.m_AltKeyFrames.GetSize();
    for (int i = 0; i < movie.m_KeyFrames.GetSize(); ++i)
        s.keyFrames.insert(movie.m_KeyFrames[i]);
    s.libClips = doc.m_LibMovieClips.GetSize();
    s.libSounds = doc.m_LibSounds.GetSize();
    s.libBitmaps = doc.m_LibBitmaps.GetSize();
    s.libBinaries = doc.m_LibBinaries.GetSize();
    s.libFonts = doc.m_LibFonts.GetSize();
    s.solidSamples = doc.m_SolidSamples.GetSize();
    s.gradientSamples = doc.m_GradientSamples.GetSize();
    return s;
}

// Takes out, and deletes, everything a failed read added: the frames first
// (they hold uses of the definitions), then the definitions (they hold uses
// of the assets and of clip timelines), then the assets, the library
// entries and the samples.
void UndoRead(CZivMovie& movie, CZivProject& doc, const InsertSnapshot& s)
{
    for (int i = movie.m_AltKeyFrames.GetSize() - 1; i >= s.altFrames; --i) {
        delete movie.m_AltKeyFrames[i];
        movie.m_AltKeyFrames.RemoveAt(i);
    }
    for (int i = movie.m_KeyFrames.GetSize() - 1; i >= 0; --i) {
        if (s.keyFrames.count(movie.m_KeyFrames[i]) == 0) {
            delete movie.m_KeyFrames[i];
            movie.m_KeyFrames.RemoveAt(i);
        }
    }
    DropFrom(movie.m_BonesParents, s.registries[qxBaseBonesParents]);
    DropFrom(movie.m_ShapeParents, s.registries[qxBaseShapeParents]);
    DropFrom(movie.m_GlyphHolders, s.registries[qxBaseGlyphHolders]);
    DropFrom(movie.m_SymbolGlyphParents, s.registries[qxBaseSymbolGlyphParents]);
    DropFrom(movie.m_ShapeFonts, s.registries[qxBaseFonts]);
    DropFrom(movie.m_CharGlyphParents, s.registries[qxBaseCharGlyphParents]);
    DropFrom(movie.m_Sounds, s.registries[qxBaseSounds]);
    DropFrom(movie.m_ShapeBitmaps, s.registries[qxBaseBitmaps]);

    for (int i = doc.m_LibMovieClips.GetSize() - 1; i >= s.libClips; --i) {
        CZivMovie* pClip = doc.m_LibMovieClips[i];
        doc.m_LibMovieClips.RemoveAt(i);
        CZivMovie::ReleaseClip(pClip);
    }
    GiveUpLibraryFrom<CSwfSound>(doc.m_LibSounds, s.libSounds);
    GiveUpLibraryFrom<CShapeBitmap>(doc.m_LibBitmaps, s.libBitmaps);
    for (int i = doc.m_LibBinaries.GetSize() - 1; i >= s.libBinaries; --i) {
        delete doc.m_LibBinaries[i];
        doc.m_LibBinaries.RemoveAt(i);
    }
    GiveUpLibraryFrom<CShapeFont>(doc.m_LibFonts, s.libFonts);
    for (int i = doc.m_SolidSamples.GetSize() - 1; i >= s.solidSamples; --i) {
        delete doc.m_SolidSamples[i];
        doc.m_SolidSamples.RemoveAt(i);
    }
    for (int i = doc.m_GradientSamples.GetSize() - 1; i >= s.gradientSamples; --i) {
        delete doc.m_GradientSamples[i];
        doc.m_GradientSamples.RemoveAt(i);
    }
}

// The main window shows the new frames: the timeline's range runs to the
// current scene's frame count (or the movie's key-frame count), the frame
// lists rebuild, the object lists and the overview refresh and the canvas
// repaints.
void RefreshMainWindow(const CZivMovie& movie)
{
    int count = movie.GetKeyFrameCount();
    const CZivProject* pDoc = QxProjectOf(movie.GetDocument());
    if (pDoc && pDoc->UsesScenes() && pDoc->GetScene(pDoc->GetCurrentScene()))
        count = pDoc->GetScene(pDoc->GetCurrentScene())->GetFrameCount();
    QxModelHost().ShowInsertedFrames(count);
}

// The clean-up around a read: unused vertex identities, objects that
// nothing uses, and assets that repeat an earlier one.
void TidyForInsert(CZivMovie& movie)
{
    movie.PurgeUnusedVertexParents();
    movie.DeleteUnreferencedObjects();
    movie.MergeDuplicateSounds();
    movie.MergeDuplicateFonts();
    movie.MergeDuplicateBitmaps();
}

// The scenes cut the main movie only: frames placed into a clip's timeline
// leave their counts alone.
void AddToLastSceneCount(const CZivMovie& movie, int n)
{
    CZivProject* pDoc = QxProjectOf(movie.GetDocument());
    if (!pDoc || pDoc->GetMainMovie() != &movie || !pDoc->UsesScenes() || pDoc->GetSceneCount() == 0)
        return;
    if (CScene* pScene = pDoc->GetScene(pDoc->GetSceneCount() - 1))
        pScene->SetFrameCount(pScene->GetFrameCount() + n);
}

// The common start of the operations that place side frames: nothing to do
// without side frames; a new, empty movie (one key frame without shapes) is
// replaced rather than extended.
bool StartPlacingSideFrames(CZivMovie& movie, BOOL bAdjustScene)
{
    if (movie.m_AltKeyFrames.GetSize() == 0)
        return false;
    if (movie.m_KeyFrames.GetSize() == 1 && movie.m_KeyFrames[0] && movie.m_KeyFrames[0]->GetShapeCount() == 0) {
        delete movie.m_KeyFrames[0];
        movie.m_KeyFrames.RemoveAll();
        if (CZivProject* pDoc = QxProjectOf(movie.GetDocument()))
            pDoc->m_nCachedFrameA = pDoc->m_nCachedFrameB = -1;
        if (bAdjustScene)
            AddToLastSceneCount(movie, -1);
    }
    return true;
}

// Copies of side frame S's shapes (moved into a clip when asked), its tween
// count, copies of its actions and its name go into key frame F.
void CopySideFrameInto(const CZivMovie& movie, CKeyFrame* pSide, CKeyFrame* pFrame, BOOL bShift)
{
    if (!pSide || !pFrame)
        return;
    float dx = 0.0f, dy = 0.0f;
    movie.GetClipOriginShift(dx, dy);
    const int tweens = pSide->GetTweenCount(movie.GetDocument());
    for (int i = 0; i < pSide->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pSide->GetShape(i);
        if (ShapeByFrame* pCopy = pShape ? pShape->CloneFrame() : nullptr) {
            if (!movie.m_bMainMovie && bShift)
                pCopy->MoveBy(dx, dy);
            // A frame that already shows the definition refuses the copy
            // (with its message); the copy then goes.
            if (!pFrame->AddShape(pCopy))
                delete pCopy;
        }
        pFrame->SetTweenCount(tweens);
    }
    for (int i = 0; i < pSide->GetActionCount(); ++i) {
        if (CAction* pAction = pSide->GetAction(i))
            pFrame->AddAction(pAction->Clone());
    }
    if (!pSide->GetUserName().IsEmpty())
        pFrame->SetName(pSide->GetUserName());
}

void MarkModified(const CZivMovie& movie)
{
    if (CZivProject* pProject = QxProjectOf(movie.GetDocument()))
        pProject->SetModifiedFlag(TRUE);
}

} // namespace

// ---------------------------------------------------------------------------
// Loading

int CZivMovie::ClearForInsert(const CString& path, BOOL bDeleteSide, BOOL bInvert, BOOL bNumberMovies,
                              BOOL bPrepareTree, BOOL bPurgeLibrary)
{
    CZivProject* pDoc = m_pDocument;
    // The reader fills the document's current movie: that must be this one.
    if (!pDoc || pDoc->GetCurrentMovie() != this)
        return 0;
    // The file's records are read in the document's context.
    ZivRecordContext& context = *QxRecordContextOf(QxProjectFileOf(m_pDocument));
    // The library entries are not marked as kept or not, so none is taken
    // out before the read: an entry the author put in the library stays.
    (void)bPurgeLibrary;
    // The clip timelines are numbered where they are written and read.
    (void)bNumberMovies;
    if (bDeleteSide)
        DeleteAltKeyFrames();
    TidyForInsert(*this);
    pDoc->m_MovedFilesFolder.Empty();
    pDoc->m_strMovedFilesFolder.Empty();

    const InsertSnapshot before = TakeSnapshot(*this, *pDoc);
    int offsets[8];
    for (int i = 0; i < 8; ++i) {
        offsets[i] = pDoc->m_InsertOffsets[i];
        pDoc->m_InsertOffsets[i] = before.registries[i];
    }

    // A file that is read changes the version and the render mode of the
    // stream; the document's own are put back afterwards.
    const int version = context.m_FileVersion;
    const CString renderMode = pDoc->m_RMode;
    int ok = 0;
    // A file without the record has no template mode of its own.
    pDoc->m_RMode.Empty();
    {
        CPreviewMovie file(QxProjectFileOf(m_pDocument), path);
        ok = file.Open();
    }
    if (ok)
        pDoc->m_strTemplateMode = pDoc->m_RMode;
    pDoc->m_RMode = renderMode;
    if (!ok) {
        // The read's message has been shown; nothing of it stays.
        UndoRead(*this, *pDoc, before);
        for (int i = 0; i < 8; ++i)
            pDoc->m_InsertOffsets[i] = offsets[i];
        context.m_FileVersion = version;
        return 0;
    }

    pDoc->LoadMediaInTree(this, 1, 1);
    const int width = pDoc->m_nMovieWidth;
    const int height = pDoc->m_nMovieHeight;
    const COLORREF fileBackground = pDoc->m_FileBackgroundColor;
    if (bPrepareTree)
        pDoc->PrepareMovieTree(pDoc->GetCurrentMovieHolder());
    pDoc->m_nMovieWidth = width;
    pDoc->m_nMovieHeight = height;
    pDoc->m_FileBackgroundColor = fileBackground;
    TidyForInsert(*this);
    UpgradeOldFrameShapes();
    context.m_FileVersion = version;

    if (bInvert) {
        const int difference = Brightness(pDoc->m_FileBackgroundColor) - Brightness(pDoc->m_crBackground);
        if (difference > kContrastLimit || difference < -kContrastLimit)
            ForEachSideShape(*this, [](ShapeByFrame& shape) { shape.SetBodyColor(Inverted(shape.GetBodyColor())); });
    }
    return 1;
}

int CZivMovie::PumpMessages(CZivApp* pApp, BOOL bIdle)
{
    (void)pApp;
    // The toolkit runs its idle work itself once the waiting events are
    // handled, so the idle flag asks for nothing more.
    const BOOL bQuit = !QxPumpWaitingMessages();
    if (bIdle)
        return 0;
    return bQuit ? 1 : 0;
}

ShapeByFrame* CZivMovie::CopyWorkShapeThroughTempFile(int index)
{
    if (index < 0 || index >= m_CopiedShapes.GetSize())
        return nullptr;
    return CopyShapeThroughTempFile(m_CopiedShapes[index]);
}

ShapeByFrame* CZivMovie::CopyShapeThroughTempFile(ShapeByFrame* pShape)
{
    if (!pShape || !m_pDocument)
        return nullptr;
    // The object alone, with its definition and the assets it uses, goes to
    // the temporary project file; the object clipboard is not touched.
    if (!WriteShapeToTempBuffer(pShape))
        return nullptr;
    DeleteAltKeyFrames();
    if (!ClearForInsert(CZivProject::GetTempFileFolder() + "/~tempbuf.ziv", 1, 0, 1, 1, 0))
        return nullptr;
    CKeyFrame* pFrame = m_AltKeyFrames.GetSize() > 0 ? m_AltKeyFrames[0] : nullptr;
    ShapeByFrame* pRead = pFrame ? pFrame->GetShape(0) : nullptr;
    ShapeByFrame* pCopy = pRead ? pRead->CloneFrame() : nullptr;
    DeleteAltKeyFrames();
    return pCopy;
}

// ---------------------------------------------------------------------------
// Colour samples of the loaded content

void CZivMovie::CollectSamples()
{
    if (!m_pDocument)
        return;
    auto& slots = m_pDocument->m_TemplateSlots;
    ForEachSideShape(*this, [&slots](ShapeByFrame& shape) {
        const int color = static_cast<int>(shape.GetBodyColor());
        const int transparency = shape.GetBodyTransparency();
        for (auto& slot : slots) {
            if (!slot[sampleUsed]) {
                slot[sampleUsed] = 1;
                slot[sampleColor] = slot[sampleInitialColor] = color;
                slot[sampleTransparency] = slot[sampleInitialTransparency] = transparency;
                return;
            }
            if (slot[sampleColor] == color && slot[sampleTransparency] == transparency)
                return;
        }
    });
}

void CZivMovie::SetSample(int i, COLORREF color, int transparency)
{
    if (!m_pDocument || i < 0 || i >= kSampleCount)
        return;
    int* slot = m_pDocument->m_TemplateSlots[i];
    const int oldColor = slot[sampleColor];
    const int oldTransparency = slot[sampleTransparency];
    ForEachSideShape(*this, [&](ShapeByFrame& shape) {
        if (static_cast<int>(shape.GetBodyColor()) == oldColor && shape.GetBodyTransparency() == oldTransparency) {
            shape.SetBodyColor(color);
            shape.SetBodyTransparency(transparency);
        }
    });
    slot[sampleColor] = static_cast<int>(color);
    slot[sampleTransparency] = transparency;
}

void CZivMovie::ApplySampleToShapes(int i)
{
    if (!m_pDocument || i < 0 || i >= kSampleCount)
        return;
    const int* slot = m_pDocument->m_TemplateSlots[i];
    ForEachSideShape(*this, [slot](ShapeByFrame& shape) {
        if (static_cast<int>(shape.GetBodyColor()) == slot[sampleInitialColor]
            && shape.GetBodyTransparency() == slot[sampleInitialTransparency]) {
            shape.SetBodyColor(static_cast<COLORREF>(slot[sampleColor]));
            shape.SetBodyTransparency(slot[sampleTransparency]);
        }
    });
}

// ---------------------------------------------------------------------------
// Placing the side frames

void CZivMovie::InsertMovieFrames(BOOL bShift)
{
    // The pump needs no application (see PumpMessages).
    PumpMessages(nullptr, 1);
    if (!StartPlacingSideFrames(*this, 1))
        return;
    // Into a clip's timeline the frames come at the clip's origin.
    if (bShift)
        ShiftAltFramesToClipOrigin();
    // Each frame goes into the first empty entry of the key frames. Only this
    // loop writes that list while it runs, and the entries before the last
    // one it filled are all taken, so the look starts after that one.
    int from = 0;
    for (int f = 0; f < m_AltKeyFrames.GetSize(); ++f) {
        CKeyFrame* pFrame = m_AltKeyFrames[f];
        if (!pFrame)
            continue;
        from = AddKeyFrameFrom(from, pFrame) + 1;
        AddToLastSceneCount(*this, 1);
    }
    m_AltKeyFrames.RemoveAll();
    MarkFramesChanged();
    MarkModified(*this);
    RefreshMainWindow(*this);
}

void CZivMovie::InsertMovieFramesAtSelection(int first, int last, const CString& label, BOOL bShift)
{
    // The pump needs no application (see PumpMessages).
    PumpMessages(nullptr, 1);
    if (!StartPlacingSideFrames(*this, 1))
        return;
    // Selected frames past the last side frame get a version but no content.
    const int n = std::min(last - first + 1, m_AltKeyFrames.GetSize());
    int r = 0;
    const int shown = GetVisibleFrameCount();
    const int edit = m_pDocument ? m_pDocument->NewObjectNumber() : NewObjectNumber();
    // Every frame shown gets a version of this one edit, so that one undo
    // takes the whole insertion back.
    for (int h = 0; h < shown; ++h) {
        if (CKeyFrame* pFrame = GetKeyFrame(FindNthKeyFrameIndex(h)))
            pFrame->NewModFrame(1, label, edit);
    }
    for (int h = first < 0 ? 0 : first; h < shown; ++h) {
        if (r >= n)
            break;
        CopySideFrameInto(*this, m_AltKeyFrames[r], GetKeyFrame(FindNthKeyFrameIndex(h)), bShift);
        ++r;
    }
    for (int h = shown; h <= last; ++h) {
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        AddKeyFrame(pFrame);
        AddToLastSceneCount(*this, 1);
        pFrame->NewModFrame(1, label, edit);
        if (r < n) {
            CopySideFrameInto(*this, m_AltKeyFrames[r], pFrame, bShift);
            ++r;
        }
    }
    DeleteAltKeyFrames();
    MarkFramesChanged();
    MarkModified(*this);
    RefreshMainWindow(*this);
}

// The side frames themselves go to the end of a converted clip's or
// button's timeline, each shape moved so that the point (x, y) becomes the
// clip's origin; without buttons, every placed shape is a plain object.
static void AppendSideFramesAt(CZivMovie& movie, float x, float y, BOOL bWithoutButtons)
{
    if (!StartPlacingSideFrames(movie, 0))
        return;
    for (int f = 0; f < movie.m_AltKeyFrames.GetSize(); ++f) {
        CKeyFrame* pFrame = movie.m_AltKeyFrames[f];
        if (!pFrame)
            continue;
        movie.AddKeyFrame(pFrame);
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (!pShape)
                continue;
            if (!movie.m_bMainMovie)
                pShape->MoveBy(-x, -y);
            if (bWithoutButtons)
                pShape->SetIsButton(0);
        }
    }
    movie.m_AltKeyFrames.RemoveAll();
    movie.MarkFramesChanged();
}

void CZivMovie::PlaceConvertedFrames(float x, float y)
{
    AppendSideFramesAt(*this, x, y, FALSE);
}

void CZivMovie::PlaceFramesWithoutButtons(float x, float y)
{
    AppendSideFramesAt(*this, x, y, TRUE);
}

void CZivMovie::PlaceFirstSideFrameShapes(float x, float y, int index)
{
    if (m_AltKeyFrames.GetSize() == 0)
        return;
    CKeyFrame* pTarget = GetKeyFrame(index < 0 ? 0 : index);
    CKeyFrame* pSide = m_AltKeyFrames[0];
    for (int i = 0; pTarget && pSide && i < pSide->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pSide->GetShape(i);
        ShapeByFrame* pCopy = pShape ? pShape->CloneFrame() : nullptr;
        if (!pCopy)
            continue;
        pCopy->MoveBy(-x, -y);
        if (!pTarget->AddShape(pCopy))
            delete pCopy;
    }
    DeleteAltKeyFrames();
}
