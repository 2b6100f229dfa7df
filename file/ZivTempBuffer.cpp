// The temporary project files that carry objects and frames between movies
// and documents: the chosen shapes or frames, and only the definitions,
// sounds, bitmaps, fonts and glyph holders they use, written as a small
// project and read back through the paste contexts. Every reference in the
// written records is an index into the copy lists of the movie, not into
// its full lists.
#include "common/RunReport.h"
#include "file/EditFile.h"
#include "file/ZivFile.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/Skeleton.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace {

// Groups nest members; a damaged nesting never recurses without end.
constexpr int kMaxGroupDepth = 256;

// Whether the shape or a member of its group, at any depth, answers yes.
bool AnyInShape(const ShapeByFrame* pShape, const std::function<bool(const CShapeParent*)>& uses, int depth = 0)
{
    if (!pShape || depth > kMaxGroupDepth)
        return false;
    if (const CShapeParent* pParent = pShape->GetParentShape(); pParent && uses(pParent))
        return true;
    for (int i = 0; i < pShape->GetMemberCount(); ++i) {
        if (AnyInShape(pShape->GetMember(i), uses, depth + 1))
            return true;
    }
    return false;
}

bool UsesSound(const ShapeByFrame* pShape, const CSwfSound* pSound)
{
    return AnyInShape(pShape, [pSound](const CShapeParent* p) {
        return p->GetUpSound() == pSound || p->GetOverSound() == pSound || p->GetDownSound() == pSound;
    });
}

// The definition or a group member's, or the drawing of a button state.
bool UsesBitmap(ShapeByFrame* pShape, const CShapeBitmap* pBitmap)
{
    BOOL flag = 0;
    return AnyInShape(pShape, [pBitmap](const CShapeParent* p) { return p->GetShapeBitmap() == pBitmap; })
           || (pShape && pShape->UsesBitmap(&flag, pBitmap));
}

bool AnyAsked(const std::vector<ShapeByFrame*>& asked, const std::function<bool(ShapeByFrame*)>& uses)
{
    for (ShapeByFrame* pShape : asked) {
        if (pShape && uses(pShape))
            return true;
    }
    return false;
}

template <class T>
void AddOnce(CTypedPtrArray<CObArray, T*>& list, T* p)
{
    if (!p)
        return;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] == p)
            return;
    }
    list.Add(p);
}

// The fonts the asked shapes use and the glyph definitions of those fonts;
// the glyph holders they use (as symbol drawing or button state) and the
// definitions of the holders' drawings. The records of these lists refer to
// each other by their positions in the copy lists.
void CollectFontsAndHolders(CZivMovie& movie, const std::vector<ShapeByFrame*>& asked)
{
    for (int i = 0; i < movie.GetShapeFontCount(); ++i) {
        CShapeFont* pFont = movie.GetShapeFont(i);
        BOOL flag = 0;
        if (pFont && AnyAsked(asked, [&](ShapeByFrame* s) { return s->UsesFont(&flag, pFont) != 0; }))
            movie.m_SelFonts.Add(pFont);
    }
    for (int i = 0; i < movie.m_SelFonts.GetSize(); ++i) {
        CShapeFont* pFont = movie.m_SelFonts[i];
        for (int g = 0; g < pFont->GetGlyphCount(); ++g) {
            if (CCharGlyph* pGlyph = pFont->GetGlyph(g))
                AddOnce(movie.m_SelCharGlyphParents, pGlyph->GetParentShape());
        }
    }
    for (int i = 0; i < movie.GetGlyphHolderCount(); ++i) {
        CGlyphHolder* pHolder = movie.GetGlyphHolder(i);
        BOOL flag = 0;
        if (pHolder && AnyAsked(asked, [&](ShapeByFrame* s) { return s->UsesStateHolder(&flag, pHolder) != 0; }))
            movie.m_SelGlyphHolders.Add(pHolder);
    }
    for (int i = 0; i < movie.m_SelGlyphHolders.GetSize(); ++i) {
        if (ShapeByFrame* pDrawing = movie.m_SelGlyphHolders[i]->GetCurrentShape())
            AddOnce(movie.m_SelSymbolGlyphParents, pDrawing->GetParentShape());
    }
}

// The copied definitions and copied bones definitions as sets, for one
// collection: the copy lists change only by its adds while it runs, and the
// movie's registries not at all, whose look-ups its scope keeps in maps.
struct CopiedParents
{
    explicit CopiedParents(CZivMovie& movie) : lookups(movie)
    {
        for (int i = 0; i < movie.GetSelParentCount(); ++i)
            sel.insert(movie.GetSelParent(i));
        for (int i = 0; i < movie.GetSelBonesParentCount(); ++i)
            selBones.insert(movie.GetSelBonesParent(i));
    }

    CZivMovie::CIndexedLookups lookups;
    std::unordered_set<const CShapeParent*> sel, selBones;
};

// The shape's definition joins the copied definitions (a bones definition
// the copied bones definitions) once; so do those of its group's members and
// of the bones of its skeleton.
void CollectCopiedParentOnce(CZivMovie& movie, CopiedParents& copied, ShapeByFrame* pShape, int depth = 0)
{
    if (!pShape || depth > kMaxGroupDepth)
        return;
    if (CShapeParent* pParent = pShape->GetParentShape()) {
        if (movie.FindBonesParent(pParent) >= 0) {
            if (copied.selBones.insert(pParent).second)
                movie.AddSelBonesParent(pParent);
        } else if (movie.FindShapeParent(pParent) >= 0 && copied.sel.insert(pParent).second) {
            movie.AddSelParent(pParent);
        }
    }
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        CollectCopiedParentOnce(movie, copied, pShape->GetMember(i), depth + 1);
    if (CSkeleton* pSkeleton = pShape->GetSkeleton()) {
        for (int i = 0; i < pSkeleton->GetBoneCount(); ++i)
            CollectCopiedParentOnce(movie, copied, pSkeleton->GetBone(i), depth + 1);
    }
}

void EmptyCopyLists(CZivMovie& movie)
{
    movie.m_SelParents.RemoveAll();
    movie.m_SelBonesParents.RemoveAll();
    movie.m_SelSounds.RemoveAll();
    movie.m_SelFonts.RemoveAll();
    movie.m_SelGlyphHolders.RemoveAll();
    movie.m_SelCharGlyphParents.RemoveAll();
    movie.m_SelSymbolGlyphParents.RemoveAll();
    movie.m_SelBitmaps.RemoveAll();
}

// One run of a writer: what it registers, what it asks for the assets in
// use, and how it writes its frames.
struct TempJob
{
    std::vector<ShapeByFrame*> registered;   // their definitions are written
    std::vector<ShapeByFrame*> asked;        // asked which assets they use
    std::vector<CKeyFrame*> soundFrames;     // frames whose own sounds count as uses
    BOOL merge = 0;                          // duplicate assets are merged before they are listed
    // Writes the key-frame records: 1 written, 0 failed. silentFailure set
    // by the writer when its failure shows no message.
    std::function<int(ZivOutStream&, BOOL& silentFailure)> writeFrames;
};

// Writes the temporary project: header, settings, no samples, the counts
// and records of the copy lists, the frames and the end tag. 1 when written.
int WriteTempProject(CZivMovie& movie, CZivProjectFile* pDoc, const CString& path, TempJob& job)
{
    CZivProject& project = *QxProjectOf(pDoc);
    QxModelHost().PumpMessages(TRUE);
    SafeFile::CAtomicFile file;
    if (!file.Open(path)) {
        QxRunReport().Tell(QxLoadText(2007) + " " + path, MB_OK, ReportSeverity::kError, path);
        return 0;
    }
    project.m_nMovieSaveCounter = 0;
    ZivClearMovieSaveNumbers(pDoc);
    // The callers make this movie the document's current one, so every index
    // written refers to its copy lists.
    ZivOutStream out(file.Stream(), *QxRecordContextOf(pDoc));
    ZivWriteHeader(out, pDoc, FALSE);
    ZivWriteSettings(out, pDoc, FALSE);
    out.Line("$sam$");
    out.Item("$nss$", 0);
    out.Item("$ngs$", 0);
    out.Line("$esa$");

    EmptyCopyLists(movie);
    {
        CopiedParents copied(movie);
        for (ShapeByFrame* pShape : job.registered)
            CollectCopiedParentOnce(movie, copied, pShape);
    }
    // From here on nothing adds to the copied definitions or takes any away
    // until the lists are emptied at the end; the records written look their
    // definitions up in them.
    CZivMovie::CCopiedLookups copiedLookups(movie);
    if (job.merge)
        movie.MergeDuplicateSounds();
    for (int i = 0; i < movie.GetSoundCount(); ++i) {
        CSwfSound* pSound = movie.GetSound(i);
        bool used = false;
        for (CKeyFrame* pFrame : job.soundFrames) {
            for (int s = 0; pFrame && s < pFrame->GetSoundCount() && !used; ++s)
                used = pFrame->GetSound(s) == pSound;
        }
        for (size_t s = 0; s < job.asked.size() && !used; ++s)
            used = UsesSound(job.asked[s], pSound);
        if (pSound && used)
            movie.m_SelSounds.Add(pSound);
    }
    if (job.merge)
        movie.MergeDuplicateBitmaps();
    for (int i = 0; i < movie.GetShapeBitmapCount(); ++i) {
        CShapeBitmap* pBitmap = movie.GetShapeBitmap(i);
        bool used = false;
        for (size_t s = 0; s < job.asked.size() && !used; ++s)
            used = UsesBitmap(job.asked[s], pBitmap);
        if (pBitmap && used)
            movie.m_SelBitmaps.Add(pBitmap);
    }
    if (job.merge)
        movie.MergeDuplicateFonts();
    CollectFontsAndHolders(movie, job.asked);

    auto failed = [&](BOOL bSilent) {
        file.Abandon();
        if (!bSilent)
            QxRunReport().Tell(QxLoadText(2027), MB_OK, ReportSeverity::kError, path);
        return 0;
    };
    out.Item("$nso$", movie.m_SelSounds.GetSize());
    out.Item("$nbi$", movie.m_SelBitmaps.GetSize());
    out.Item("$ncp$", movie.m_SelCharGlyphParents.GetSize());
    out.Item("$nfo$", movie.m_SelFonts.GetSize());
    out.Item("$ngp$", movie.m_SelSymbolGlyphParents.GetSize());
    out.Item("$nho$", movie.m_SelGlyphHolders.GetSize());
    out.Item("$nbp$", movie.GetSelBonesParentCount());
    out.Item("$nsp$", movie.GetSelParentCount());
    out.Item("$nfr$", 0);
    for (int i = 0; i < movie.m_SelSounds.GetSize(); ++i) {
        if (!movie.m_SelSounds[i]->Save(out, pDoc))
            return failed(0);
    }
    for (int i = 0; i < movie.m_SelBitmaps.GetSize(); ++i) {
        if (!movie.m_SelBitmaps[i]->Save(out, pDoc))
            return failed(0);
    }
    // Each list after the ones its records refer to, as the project save
    // orders them: glyphs name their definitions, texts their fonts,
    // symbols their holders.
    for (int i = 0; i < movie.m_SelCharGlyphParents.GetSize(); ++i) {
        if (!movie.m_SelCharGlyphParents[i]->SaveParent(out, pDoc, 0))
            return failed(0);
    }
    for (int i = 0; i < movie.m_SelFonts.GetSize(); ++i) {
        if (!movie.m_SelFonts[i]->Save(out, pDoc, 0))
            return failed(0);
    }
    for (int i = 0; i < movie.m_SelSymbolGlyphParents.GetSize(); ++i) {
        if (!movie.m_SelSymbolGlyphParents[i]->SaveParent(out, pDoc, 0))
            return failed(0);
    }
    for (int i = 0; i < movie.m_SelGlyphHolders.GetSize(); ++i) {
        if (!movie.m_SelGlyphHolders[i]->Save(out, pDoc, 0))
            return failed(0);
    }
    for (int i = 0; i < movie.GetSelBonesParentCount(); ++i) {
        if (!movie.GetSelBonesParent(i)->SaveParent(out, pDoc, 0))
            return failed(0);
    }
    for (int i = 0; i < movie.GetSelParentCount(); ++i) {
        if (!movie.GetSelParent(i)->SaveParent(out, pDoc, 0))
            return failed(0);
    }
    BOOL bSilent = 0;
    if (!job.writeFrames(out, bSilent))
        return failed(bSilent);
    out.Line("$end$");
    if (!out.Good() || !file.Commit())
        return failed(0);
    EmptyCopyLists(movie);
    return 1;
}

// The key-frame record of a selection writer: the frame's name, no group,
// its tween count (the document's default when it has none of its own) and
// unit, no sound settings and no shapes counted; the shapes follow.
void WriteReducedKeyFrame(ZivOutStream& out, const CZivProject& project, const CKeyFrame& frame)
{
    out.Line("$kf$");
    out.Item("$n$", frame.GetUserName());
    out.Item("$g$", -1);
    const int tweens = frame.GetStoredTweens();
    out.Item("$t$", tweens == -1 ? project.m_nDefaultTweens : tweens);
    out.Item("$tu$", frame.GetTweenUnit());
    out.Item("$sl$", 0);
    out.Item("$ss$", 0);
    out.Item("$nsh$", 0);
}

// A key-frame record with no name, group or tweens, holding n shapes.
void WriteEmptyKeyFrame(ZivOutStream& out, int shapes)
{
    out.Line("$kf$");
    out.Item("$n$", "");
    out.Item("$g$", -1);
    out.Item("$t$", 0);
    out.Item("$tu$", 0);
    out.Item("$sl$", 0);
    out.Item("$ss$", 0);
    out.Item("$nsh$", shapes);
}

bool HoldsSelectedShape(const CKeyFrame& frame)
{
    for (int i = 0; i < frame.GetShapeCount(); ++i) {
        if (frame.GetShape(i) && frame.GetShape(i)->IsSelected())
            return true;
    }
    return false;
}

// The shapes of the frames that the selection writers take.
std::vector<ShapeByFrame*> ChosenShapes(const std::vector<CKeyFrame*>& frames, BOOL bSelectedOnly)
{
    std::vector<ShapeByFrame*> shapes;
    for (CKeyFrame* pFrame : frames) {
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && (!bSelectedOnly || pShape->IsSelected()))
                shapes.push_back(pShape);
        }
    }
    return shapes;
}

CString TempBufferPath()
{
    return CZivProject::GetTempFileFolder() + "/~tempbuf.ziv";
}

} // namespace

// The selection writers: the chosen shapes of the given key frames, each
// frame that holds one written as a reduced key-frame record.
static int WriteFramesSelection(CZivMovie& movie, const std::vector<CKeyFrame*>& frames, BOOL bSelectedOnly,
                                BOOL bMerge)
{
    CZivProjectFile* pDoc = QxProjectFileOf(movie.GetDocument());
    if (!pDoc || movie.GetShapeParentCount() == 0)
        return 0;
    TempJob job;
    job.registered = ChosenShapes(frames, bSelectedOnly);
    job.asked = job.registered;
    job.merge = bMerge;
    job.writeFrames = [&](ZivOutStream& out, BOOL&) {
        for (CKeyFrame* pFrame : frames) {
            if (!pFrame || (bSelectedOnly && !HoldsSelectedShape(*pFrame)))
                continue;
            WriteReducedKeyFrame(out, *QxProjectOf(pDoc), *pFrame);
            for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
                ShapeByFrame* pShape = pFrame->GetShape(i);
                if (pShape && (!bSelectedOnly || pShape->IsSelected()) && !pShape->Write(out, pDoc, 0))
                    return 0;
            }
        }
        return 1;
    };
    return WriteTempProject(movie, pDoc, TempBufferPath(), job);
}

int CZivMovie::WriteSelectionToTempBuffer(BOOL bSelectedOnly, BOOL bMerge)
{
    std::vector<CKeyFrame*> frames;
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i)
        frames.push_back(m_KeyFrames[i]);
    return WriteFramesSelection(*this, frames, bSelectedOnly, bMerge);
}

int CZivMovie::WriteFrameSelectionToTempBuffer(CKeyFrame* pFrame, BOOL bSelectedOnly, BOOL bMerge)
{
    if (!pFrame)
        return 0;
    return WriteFramesSelection(*this, {pFrame}, bSelectedOnly, bMerge);
}

int CZivMovie::WriteShapeToTempBuffer(ShapeByFrame* pShape)
{
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocument);
    if (!pDoc || !pShape || GetShapeParentCount() == 0)
        return 0;
    TempJob job;
    job.registered = {pShape};
    job.asked = {pShape};
    job.writeFrames = [&](ZivOutStream& out, BOOL&) {
        WriteEmptyKeyFrame(out, 0);
        // The shape leaves its group: its record names none.
        CZivProject& project = *QxProjectOf(pDoc);
        ZivRecordContext& context = *QxRecordContextOf(pDoc);
        project.m_OmitGroupReference = 1;
        context.m_bSingleShape = 1;
        const int ok = pShape->Write(out, pDoc, 0);
        project.m_OmitGroupReference = 0;
        context.m_bSingleShape = 0;
        return ok;
    };
    return WriteTempProject(*this, pDoc, TempBufferPath(), job);
}

int CZivMovie::WriteClipboardToFile(const CString& path, BOOL bRenumber)
{
    (void)bRenumber;
    // Copied frames, when there are any, are what a new document takes.
    return WriteCopyBufferToFile(path, GetFrameBufferCount() > 0 ? 2 : 1);
}

int CZivMovie::WriteCopyBufferToFile(const CString& path, int kind)
{
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocument);
    const BOOL bFrames = kind == 2;
    if (!pDoc || GetShapeParentCount() == 0 || (bFrames ? GetFrameBufferCount() : GetWorkShapeCount()) == 0)
        return 0;
    TempJob job;
    if (bFrames) {
        // The frames alone are written: the object clipboard stays out of it.
        for (int f = 0; f < GetFrameBufferCount(); ++f) {
            CKeyFrame* pFrame = GetFrameBufferFrame(f);
            job.soundFrames.push_back(pFrame);
            for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
                job.registered.push_back(pFrame->GetShape(i));
        }
        job.writeFrames = [&](ZivOutStream& out, BOOL&) {
            for (int f = 0; f < GetFrameBufferCount(); ++f) {
                CKeyFrame* pFrame = GetFrameBufferFrame(f);
                if (!pFrame || !pFrame->Save(out, pDoc, 1))
                    return 0;
            }
            return 1;
        };
    } else {
        for (int i = 0; i < GetWorkShapeCount(); ++i)
            job.registered.push_back(GetWorkShape(i));
        job.writeFrames = [&](ZivOutStream& out, BOOL& bSilent) {
            WriteEmptyKeyFrame(out, GetWorkShapeCount());
            for (int i = 0; i < GetWorkShapeCount(); ++i) {
                if (!GetWorkShape(i) || !GetWorkShape(i)->Write(out, pDoc, 0)) {
                    bSilent = 1;
                    return 0;
                }
            }
            return 1;
        };
    }
    job.asked = job.registered;
    job.merge = 1;
    if (!WriteTempProject(*this, pDoc, path, job))
        return 0;
    return bFrames ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Edit > Paste to File...: what was copied, written as a project of its own.

BOOL CZivMovie::UpdatePasteObjectsToFile() const
{
    return GetWorkShapeCount() > 0;
}

BOOL CZivMovie::CanPasteFramesToFile() const
{
    return GetFrameBufferCount() > 0;
}

int CZivMovie::PasteObjectsToFile(const CString& path)
{
    return path.IsEmpty() ? 0 : WriteCopyBufferToFile(path, 1);
}

int CZivMovie::PasteFramesToFile(const CString& path)
{
    return path.IsEmpty() ? 0 : WriteCopyBufferToFile(path, 2);
}

int CZivMovie::PasteFromTempBuffer(const CString& path, int kind, int dx, int dy)
{
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocument);
    if (!pDoc)
        return 1;
    const int bases[8] = {GetShapeParentCount(),  GetBonesParentCount(),      GetShapeFontCount(),
                          GetGlyphHolderCount(),  GetCharGlyphParentCount(), GetSymbolGlyphParentCount(),
                          GetSoundCount(),        GetShapeBitmapCount()};
    for (int i = 0; i < 8; ++i)
        QxProjectOf(pDoc)->m_InsertOffsets[i] = bases[i];
    ZivRecordContext& context = *QxRecordContextOf(pDoc);
    const int version = context.m_FileVersion;
    if (kind == 1) {
        CIntermovieShapeEditFile file(pDoc, path);
        file.Open();
    } else {
        CIntermovieFrameEditFile file(pDoc, path);
        file.Open();
    }
    context.m_FileVersion = version;
    if (dx != 0 || dy != 0) {
        if (kind == 1) {
            for (int i = 0; i < GetWorkShapeCount(); ++i)
                if (ShapeByFrame* pShape = GetWorkShape(i))
                    pShape->MoveBy(static_cast<float>(dx), static_cast<float>(dy));
        } else {
            for (int f = 0; f < GetFrameBufferCount(); ++f) {
                CKeyFrame* pFrame = GetFrameBufferFrame(f);
                for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
                    if (ShapeByFrame* pShape = pFrame->GetShape(i))
                        pShape->MoveBy(static_cast<float>(dx), static_cast<float>(dy));
            }
        }
    }
    // A pasted asset that the movie holds already gives its users to the
    // movie's own and goes.
    MergeDuplicateSounds();
    MergeDuplicateFonts();
    MergeDuplicateBitmaps();
    RepairLevelOrder();
    return 1;
}
