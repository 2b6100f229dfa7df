/*
 * Exports a single ActionScript 1/2 clip as a one-frame movie and writes the page that plays it.
 * QxPreviewClip resets the document's export lists, opens the run's writer, then defines fonts,
 * bitmaps and the clip before placing it. QxFinishClipPreview completes the movie and the page,
 * and the ActionScript 3 export ends in it as well.
 */
#include "app/PreviewClip.h"
#include "swf/SwfExportRun.h"
#include "script/as3/As3BuildState.h"

#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"

namespace {

constexpr int kClipPreviewVersion = 5;
// A clip whose motion script needs version 6 is shown in a version-6 movie.
constexpr int kMotionScriptVersion = 6;

} // namespace

BOOL QxPreviewClip(CZivDoc& doc, CZivMovie& clip, const CString& folder)
{
    CZivMovie* pMain = doc.GetMainMovie();
    if (!pMain)
        return FALSE;
    doc.ClearExportResources();
    doc.CollectExportResources(pMain);
    doc.ClearExportIds();
    const int version = clip.HasParentWithValue(kMotionScriptVersion) ? kMotionScriptVersion : kClipPreviewVersion;
    CRunReport report;
    const CRunScope reportScope(report);
    const CSwfExportRunScope run(doc);
    CExportSwf0* pWriter = &run.Writer();
    // Always answers FALSE, so a failing step can clean up and return in one statement. bAborted
    // chooses between the main movie's abort and simply closing the writer.
    const auto giveUp = [&](BOOL bAborted) {
        doc.ClearExportIds();
        doc.ClearExportResources();
        if (bAborted)
            pMain->AbortSwfExport();
        else
            pWriter->Close(TRUE);
        clip.ClearFrameMarks();
        return FALSE;
    };
    if (!pWriter->BeginMovie(version, doc.m_nMovieWidth, doc.m_nMovieHeight, doc.m_nFrameRate)) {
        pWriter->Close(TRUE);
        return FALSE;
    }
    if (doc.m_pApp)
        pWriter->SetProgramFolder(doc.m_pApp->m_strProgramFolder);
    pWriter->SetCompression(FALSE);
    pWriter->WriteFrameCountPlaceholder(1);
    pWriter->WriteSetBackgroundColor(doc.m_crBackground);
    doc.m_nFramesBeforeFirstScene = 0;
    pWriter->Session().m_nTrailingFrames = 0;

    // One counter runs through the fonts, the bitmaps and the clip, so each step continues from
    // where the last one stopped.
    int counter = 0;
    if (!clip.ExportSwfFonts(&counter))
        return giveUp(FALSE);
    doc.PrepareExport(pMain);
    if (!clip.ExportSwfBitmaps(&counter))
        return giveUp(FALSE);
    doc.ClearExportFlags(pMain);
    // Cleared just before the clip is defined, so that no id or mark left by the steps above makes
    // it look already written.
    clip.SetExportId(0);
    clip.m_bDefinedInExport = 0;
    // A button's timeline shows as a button, anything else as a clip.
    if (!clip.m_bButtonMovie && !clip.ExportAsSprite(&counter, FALSE, 0, 0)) {
        pWriter->Close(TRUE);
        clip.ClearFrameMarks();
        return FALSE;
    }
    // A button skipped the sprite export above, so its placement still needs the counter; a clip
    // is already defined and needs only the stage size.
    const int placed = clip.m_bButtonMovie
                           ? clip.PlaceTestButton(doc.m_nMovieWidth, doc.m_nMovieHeight, &counter)
                           : clip.PlaceTestMovie(doc.m_nMovieWidth, doc.m_nMovieHeight);
    if (!placed)
        return giveUp(TRUE);
    return QxFinishClipPreview(doc, clip, folder, version, "5,0,0,0");
}

BOOL QxFinishClipPreview(CZivDoc& doc, CZivMovie& clip, const CString& folder, int version,
                         const CString& fallbackVersion)
{
    clip.ClearFrameMarks();
    // Stops before the page is written, so a failed movie does not get a new page, and
    // m_strPreviewPage keeps its earlier value.
    if (!QxFinishPreviewMovie(doc, folder + "/~player.swf"))
        return FALSE;

    QxTestPage page = QxLocalTestPage(doc, doc.m_nMovieWidth, doc.m_nMovieHeight, doc.m_crBackground, version);
    page.fallbackVersion = fallbackVersion;
    const CString pagePath = folder + "/~test.html";
    if (!QxWriteTestPage(pagePath, page))
        return FALSE;
    doc.m_strPreviewPage = pagePath;
    return TRUE;
}
