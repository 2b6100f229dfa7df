// The movie's side of an export: the character ids that fonts and bitmaps
// keep for one export, the pre-passes that define the assets of scripted
// objects before the body runs, the dispatch of a timeline to the body of
// its road, the clean-up before a body, the frame count of a timeline and the
// abort path.
#include "actions/Action.h"
#include "common/RunReport.h"
#include "model/ShapeByFrame.h"
#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"
#include "text/fonts/ShapeFont.h"
#include "swf/SwfExportRun.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The local table of one bitmap pre-pass: room for 1,024 pairs; a bitmap
// met when it is full is still defined once through its export id.
constexpr size_t kBitmapTableSize = 1024;

// The main movie first visits the exported library clips that only the
// library holds (a placed clip is reached through its placement), then
// every movie visits its objects, recursing into the movies of clips.
template <typename Visit>
int VisitScriptedObjects(CZivMovie& movie, Visit visit)
{
    CZivProject* pProject = QxProjectOf(movie.GetDocument());
    if (pProject && pProject->GetMainMovie() == &movie) {
        for (int i = 0; i < pProject->m_LibMovieClips.GetSize(); ++i) {
            CZivMovie* pClip = pProject->m_LibMovieClips[i];
            if (pClip && pClip != &movie && pClip->GetRefCount() == 1 && pClip->IsExported()
                && !visit.Recurse(*pClip))
                return 0;
        }
    }
    for (auto* pList : {&movie.m_ShapeParents, &movie.m_SymbolGlyphParents}) {
        for (int i = 0; i < pList->GetSize(); ++i) {
            CShapeParent* pParent = pList->GetAt(i);
            if (!pParent)
                continue;
            if (pParent->HasMotionScriptFlag() && !visit(pParent))
                return 0;
            CZivMovie* pClip = pParent->GetClipMovie();
            if (pClip && pClip != &movie && !visit.Recurse(*pClip))
                return 0;
        }
    }
    return 1;
}

} // namespace

int CZivMovie::WriteSwfBody(CShapeParent* pHolder, int* pCounter, BOOL bCleanUp, BOOL bFilePreloader,
                            BOOL bTemplate, BOOL bTwoPass, BOOL bDefinitionsPass, BOOL bFramesPass)
{
    if (!QxProjectOfMovie(this))
        return 0;
    // Only the ActionScript 1/2 body exists on this road; a version-9
    // document is exported by the ActionScript 3 driver.
    return ExportSwfBody(pHolder, pCounter, bCleanUp, bFilePreloader, bTemplate, bTwoPass, bDefinitionsPass,
                         bFramesPass);
}

void CZivMovie::ResetExportIds()
{
    // The main movie's reset is the document's too: the library's fonts,
    // sounds and bitmaps are defined afresh by each export, so none keeps
    // the id of an earlier file (ExportAssets would name a character this
    // file gives to something else).
    CZivProject* pProject = m_pDocument;
    if (pProject && pProject->GetMainMovie() == this) {
        for (int i = 0; i < pProject->m_LibFonts.GetSize(); ++i)
            if (pProject->m_LibFonts[i])
                pProject->m_LibFonts[i]->m_nExportId = -1;
        for (int i = 0; i < pProject->m_LibSounds.GetSize(); ++i)
            if (pProject->m_LibSounds[i])
                pProject->m_LibSounds[i]->m_nExportId = -1;
        for (int i = 0; i < pProject->m_LibBitmaps.GetSize(); ++i)
            if (pProject->m_LibBitmaps[i])
                pProject->m_LibBitmaps[i]->m_nExportId = -1;
        if (CExportSwf0* pWriter = CSwfExportRun::WriterOf(pProject))
            pWriter->ForgetSharedAssets();
    }
    for (int i = 0; i < m_ShapeBitmaps.GetSize(); ++i)
        if (m_ShapeBitmaps[i])
            m_ShapeBitmaps[i]->m_nExportId = -1;
    for (int i = 0; i < m_ShapeFonts.GetSize(); ++i)
        if (m_ShapeFonts[i])
            m_ShapeFonts[i]->m_nExportId = -1;
    for (int i = 0; i < m_Sounds.GetSize(); ++i)
        if (m_Sounds[i])
            m_Sounds[i]->m_nExportId = -1;
}

int CZivMovie::ExportSwfFonts(int* pCounter)
{
    struct Visit
    {
        CZivMovie& movie;
        int* pCounter;
        BOOL operator()(CShapeParent* pParent)
        {
            CShapeFont* pFont = pParent->GetTextFont();
            return !pFont || movie.ExportSwfFont(++*pCounter, pFont);
        }
        BOOL Recurse(CZivMovie& clip) { return clip.ExportSwfFonts(pCounter); }
    };
    return VisitScriptedObjects(*this, Visit{*this, pCounter});
}

int CZivMovie::ExportSwfFont(int id, CShapeFont* pFont)
{
    if (!pFont)
        return 1;
    if (pFont->m_pAlias)
        return pFont->m_pAlias->m_nExportId < 0 ? ExportSwfFont(id, pFont->m_pAlias) : 1;
    if (pFont->m_nExportId >= 0)
        return 1;
    // A font shared with equal fonts of other movies is written once, as the
    // shared font; each of them is then known by its id.
    if (CShapeFont* pShared = pFont->m_pSharedCopy; pShared && pShared != pFont) {
        if (pShared->m_nExportId < 0 && !ExportSwfFont(id, pShared))
            return 0;
        pFont->m_nExportId = pShared->m_nExportId;
        return 1;
    }
    pFont->m_nExportId = id;
    CExportSwf0* pWriter = m_pDocument ? CSwfExportRun::WriterOf(m_pDocument) : nullptr;
    if (!pWriter)
        return 0;
    if (QxExport().defineFont)
        QxExport().defineFont(*pWriter, id, pFont);
    return !pWriter->HasFailed();
}

int CZivMovie::ExportSwfFontOrAbort(int id, CShapeFont* pFont)
{
    if (ExportSwfFont(id, pFont))
        return 1;
    AbortSwfExport();
    return 0;
}

int CZivMovie::ExportSwfBitmaps(int* pCounter)
{
    struct Visit
    {
        CZivMovie& movie;
        int* pCounter;
        std::vector<std::pair<CShapeBitmap*, int>> table;
        BOOL operator()(CShapeParent* pParent)
        {
            CShapeBitmap* pBitmap = pParent->GetShapeBitmap();
            if (!pBitmap)
                return 1;
            for (const auto& entry : table)
                if (entry.first == pBitmap)
                    return 1;
            const int id = ++*pCounter;
            if (!movie.ExportSwfBitmap(id, pBitmap))
                return 0;
            if (table.size() < kBitmapTableSize)
                table.emplace_back(pBitmap, id);
            return 1;
        }
        BOOL Recurse(CZivMovie& clip) { return clip.ExportSwfBitmaps(pCounter); }
    };
    return VisitScriptedObjects(*this, Visit{*this, pCounter, {}});
}

int CZivMovie::ExportSwfBitmap(int id, CShapeBitmap* pBitmap)
{
    if (!pBitmap)
        return 1;
    if (pBitmap->m_pAlias)
        return pBitmap->m_pAlias->m_nExportId < 0 ? ExportSwfBitmap(id, pBitmap->m_pAlias) : 1;
    if (pBitmap->m_nExportId >= 0)
        return 1;
    pBitmap->m_nExportId = id;
    if (pBitmap->m_bFileMissing)
        return 1;
    CExportSwf0* pWriter = m_pDocument ? CSwfExportRun::WriterOf(m_pDocument) : nullptr;
    if (!pWriter)
        return 0;
    if (QxExport().defineBitmap)
        QxExport().defineBitmap(*pWriter, id, pBitmap);
    if (pWriter->HasFailed()) {
        AbortSwfExport();
        return 0;
    }
    // The file is written once: every other bitmap of it takes the id.
    if (CZivProject* pProject = QxProjectOf(m_pDocument); pProject && !pProject->IsAS3())
        pProject->ShareBitmapExportId(pBitmap->GetFileName(), id);
    return 1;
}

int CZivMovie::ExportSwfSound(int id, CSwfSound* pSound)
{
    if (!pSound)
        return 1;
    if (pSound->m_pAlias)
        return pSound->m_pAlias->m_nExportId < 0 ? ExportSwfSound(id, pSound->m_pAlias) : 1;
    if (pSound->m_nExportId >= 0)
        return 1;
    pSound->m_nExportId = id;
    if (pSound->IsMissing())
        return 1;
    CExportSwf0* pWriter = m_pDocument ? CSwfExportRun::WriterOf(m_pDocument) : nullptr;
    if (!pWriter)
        return 0;
    CString file = pSound->GetFileName();
    m_pDocument->MakeAbsolutePath(file);
    if (QxExport().defineSound)
        QxExport().defineSound(*pWriter, id, pSound, file);
    if (pWriter->HasFailed()) {
        AbortSwfExport();
        return 0;
    }
    // The file is written once: every other sound of it takes the id.
    if (CZivProject* pProject = QxProjectOf(m_pDocument); pProject && !pProject->IsAS3())
        pProject->ShareSoundExportId(pSound->GetFileName(), id);
    return 1;
}

void CZivMovie::CleanUpBeforeExport()
{
    PurgeUnusedVertexParents();
    DeleteUnreferencedObjects();
    MergeDuplicateSounds();
    MergeDuplicateFonts();
    MergeDuplicateBitmaps();
}

void CZivMovie::AddExportTemporary(CObject* pObject)
{
    if (pObject)
        m_ExportTemporaries.Add(pObject);
}

void CZivMovie::FreeExportTemporaries()
{
    // Last made, first deleted: a later object may refer to an earlier one.
    // Each leaves the list before it goes, so that a destructor that reaches
    // the list never meets a deleted object.
    while (m_ExportTemporaries.GetSize() > 0) {
        const int last = m_ExportTemporaries.GetSize() - 1;
        CObject* pObject = m_ExportTemporaries[last];
        m_ExportTemporaries.RemoveAt(last);
        delete pObject;
    }
}

void CZivMovie::AbortSwfExport()
{
    FreeExportTemporaries();
    QxRunReport().Tell("SWF file was not created.", MB_OK, ReportSeverity::kError);
    if (m_pDocument && CSwfExportRun::WriterOf(m_pDocument))
        CSwfExportRun::WriterOf(m_pDocument)->Close(TRUE);
}

void CZivMovie::ClearFrameMarks()
{
    for (int i = 0; i < m_KeyFrames.GetSize(); ++i)
        if (m_KeyFrames[i])
            m_KeyFrames[i]->m_bOutsidePlayInterval = 0;
}

int CZivMovie::GetTotalFrameCount() const
{
    const auto& list = m_bPlayAltOnly && m_AltKeyFrames.GetSize() > 0 ? m_AltKeyFrames : m_KeyFrames;
    int count = 1;
    for (int i = 0; i + 1 < list.GetSize(); ++i)
        if (list[i])
            count += list[i]->GetTweenCount(m_pDocument) + 1;
    return count;
}

int CZivMovie::CheckGotoFrames(const CString& label, CStringArray& list)
{
    const int n = GetKeyFrameCount();
    // Without key frames there is no frame to go back to.
    if (n < 1)
        return 1;
    for (int i = 0; i < n; ++i) {
        CKeyFrame* pFrame = GetKeyFrame(i);
        if (!pFrame)
            continue;
        for (int k = 0; k < pFrame->GetActionCount(); ++k) {
            CAction* pAction = pFrame->GetAction(k);
            if (!pAction || !pAction->IsGoTo() || pAction->GetGoToFrame() < n)
                continue;
            pAction->ResetGoToFrame();
            CString frame;
            pFrame->GetDisplayName(frame, i + 1, TRUE, TRUE);
            const CString text = "The go-to frame associated with the following frame and movie clip exceeds the "
                                 "number of frames in that movie clip. It has been reset to the first frame."
                                 + frame + " (" + label + ")";
            list.Add(text);
            QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, label);
            return 0;
        }
    }
    for (int i = 0; i < GetShapeParentCount(); ++i) {
        CShapeParent* pParent = GetShapeParent(i);
        if (!pParent)
            continue;
        for (int k = 0; k < pParent->GetActionCount(); ++k) {
            CAction* pAction = pParent->GetAction(k);
            if (!pAction || !pAction->IsButtonGoToFrame() || pAction->GetGoToFrame() < n)
                continue;
            pAction->ResetGoToFrame();
            CString name;
            pParent->GetName(name);
            const CString text = "The go-to frame associated with the following button and movie clip exceeds the "
                                 "number of frames in that movie clip. It has been reset to the first frame.\r\n\r\n"
                                 "Button " + name + " (" + label + ")";
            list.Add(text);
            QxRunReport().Tell(text, MB_OK, ReportSeverity::kWarning, name);
            return 0;
        }
    }
    return 1;
}
