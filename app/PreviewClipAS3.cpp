/*
 * Exports a single ActionScript 3 clip as a one-frame movie and connects the Play in Web Browser
 * command. QxPreviewClipAS3 writes the file-level tags, then fonts, bitmaps and buttons, then the
 * clip's program, and only then the clip itself with its class table and placement. The command
 * handler chooses between the edited clip and the whole movie. Export and display are linked by
 * the document's m_strPreviewPage, which the export sets and QxShowTestPage is given.
 */
#include "app/PreviewClipAS3.h"
#include "swf/SwfExportRun.h"

#include "app/MainFrame.h"
#include "app/PreviewClip.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/MovieHolder.h"
#include "model/MovieTree.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "script/as3/As3BuildState.h"
#include "swf/ExportAS3.h"
#include "swf/ExportSwf.h"
#include "swf/SwfRecordFlags.h"

namespace {

constexpr UINT kPlayInBrowser = 32928;
// ActionScript 3 needs SWF version 9 or later. The movie header and the page both take this value,
// so they agree.
constexpr int kPreviewVersion = 9;

// The object that shows the clip, looked for in every timeline of the
// document; none for a clip of the library that nothing places.
CShapeParent* ObjectShowing(CZivDoc& doc, const CZivMovie& clip)
{
    CShapeParent* pFound = nullptr;
    // The lambda shares pFound with the loop below, so the first match ends the search: the main
    // movie's tree is looked through before the library clips, and further objects showing the
    // same clip are ignored.
    const auto look = [&](CZivMovie& movie) {
        for (int i = 0; i < movie.GetShapeParentCount() && !pFound; ++i)
            if (CShapeParent* p = movie.GetShapeParent(i); p && p->GetClipMovie() == &clip)
                pFound = p;
        return pFound != nullptr;
    };
    WalkMovieTree(doc.GetMainMovie(), look);
    for (int i = 0; !pFound && i < doc.m_LibMovieClips.GetSize(); ++i)
        WalkMovieTree(doc.m_LibMovieClips[i], look);
    return pFound;
}

} // namespace

BOOL QxPreviewClipAS3(CZivDoc& doc, CZivMovie& clip, const CString& folder)
{
    CZivMovie* pMain = doc.GetMainMovie();
    if (!pMain)
        return FALSE;
    // These locals are destroyed in reverse order, so the export run ends while the report it may
    // write to still exists.
    CRunReport report;
    const CRunScope reportScope(report);
    const CSwfExportRunScope run(doc);
    CExportSwf0* pWriter = &run.Writer();
    CAs3BuildState& state = run.Run().As3State();
    // Failing steps return through here, so that the document, the main movie and the clip are
    // handed to one common clean-up.
    auto stop = [&](BOOL bAborted) { return QxStopAS3File(doc, *pMain, bAborted, &clip); };

    doc.ClearExportResources();
    // The by-character effects and embedded SWF files of the clip's tree
    // travel as bytes, as in the movie; their files come first.
    state.ClearSwfFileMovieIds();
    int swfFiles = 0;
    state.WriteMotionScriptSwfsOfTree(&clip, swfFiles);
    state.RegisterEmbeddedSwfsOfTree(&clip, swfFiles);
    if (!pWriter->BeginMovie(kPreviewVersion, doc.m_nMovieWidth, doc.m_nMovieHeight, doc.m_nFrameRate))
        return stop(FALSE);
    if (doc.m_pApp)
        pWriter->SetProgramFolder(doc.m_pApp->m_strProgramFolder);
    pWriter->SetCompression(doc.m_bCompressSwf);
    pWriter->WriteFrameCountPlaceholder(1);
    // Playback security 1 sets the lowest bit, any other value leaves it clear; the metadata flag
    // is set in every case.
    pWriter->WriteFileAttributes((doc.m_nPlaybackSecurity == 1 ? 1 : 0) | kFileAttrHasMetadata,
                                 doc.m_strMetaTitle, doc.m_strMetaDescription, TRUE);
    // Since the flag above announces metadata even when title and description are both empty, the
    // metadata is written explicitly for that case.
    if (doc.m_strMetaTitle.IsEmpty() && doc.m_strMetaDescription.IsEmpty())
        pWriter->WriteMetadata(doc.m_strMetaTitle, doc.m_strMetaDescription);
    pWriter->WriteSetBackgroundColor(doc.m_crBackground);
    doc.m_nFramesBeforeFirstScene = 0;
    pWriter->WriteSingleSceneLabel();

    doc.PrepareMovieTree(doc.GetMainMovieHolder());
    doc.PrepareExport(pMain);
    doc.BuildExportResources();
    doc.ClearExportFlags(pMain);
    // Resets the nested clips too, not just the clip itself, so that each one is defined afresh in
    // this movie.
    WalkMovieTree(&clip, [](CZivMovie& movie) {
        movie.SetExportId(0);
        movie.m_bDefinedInExport = 0;
    });

    int counter = 0;
    if (!clip.ExportSwfFonts(&counter))
        return stop(FALSE);
    if (!clip.ExportSwfBitmaps(&counter))
        return stop(TRUE);
    // The walk's callback returns nothing and cannot report a failure, so the flag carries it out
    // and makes the remaining movies skip their export.
    BOOL bButtons = TRUE;
    WalkMovieTree(&clip, [&](CZivMovie& movie) {
        if (bButtons && !QxExportAS3Buttons(movie, &counter, FALSE, 0))
            bButtons = FALSE;
    });
    if (!bButtons)
        return stop(TRUE);

    // The clip's program, with no preloader: it plays alone.
    CShapeParent* pObject = ObjectShowing(doc, clip);
    CString objectName;
    if (pObject)
        pObject->GetName(objectName);
    // Covers both a library clip that nothing places and a placed object without a name, since the
    // program is given a name for its root clip.
    if (objectName.IsEmpty())
        objectName = "previewclip";
    {
        // The document's own flag is changed only around the write and put back before the result
        // is tested, so a failed export does not lose the setting.
        const BOOL bHadPreloader = doc.m_bHasPreloader;
        doc.m_bHasPreloader = 0;
        CAS3MovieProgram program(doc);
        program.SetPreview(TRUE);
        // The program gets the address of the same counter, so the characters it reserves follow
        // the fonts, bitmaps and buttons already numbered.
        program.SetCharacterCounter(&counter);
        program.SetRootClip(&clip, objectName, pObject);
        const BOOL bWritten = program.Write(*pWriter);
        doc.m_bHasPreloader = bHadPreloader;
        if (!bWritten)
            return stop(TRUE);
        // The clips of the clip's ActionScript 3 motion scripts, then the
        // characters the program reserved and the bytes it holds.
        if (program.GetMotionScriptCount() > 0) {
            doc.m_bAS3MotionScriptPass = 1;
            const int written = clip.ExportMotionScriptClips(&counter, FALSE, 0, 0);
            // Cleared before the result is tested, so the early return cannot leave the document
            // in this pass.
            doc.m_bAS3MotionScriptPass = 0;
            if (!written)
                return stop(TRUE);
        }
        // No result is taken from this call; a write error shows in the writer's failure state,
        // checked next.
        QxWriteEmbeddedAssets(doc, *pWriter, &counter);
        if (pWriter->HasFailed())
            return stop(TRUE);
        if (!clip.ExportAsSprite(&counter, FALSE, 0, 0))
            return stop(TRUE);
        pWriter->Session().m_bClipsNotExportedAhead = 0;
        // The symbol table ties classes to character ids, so it comes after the characters it
        // refers to.
        pWriter->WriteSymbolClass(&doc);
    }
    clip.PlaceTestMovie(doc.m_nMovieWidth, doc.m_nMovieHeight);
    return QxFinishClipPreview(doc, clip, folder, kPreviewVersion, "9,0,0,0");
}

BOOL CMainFrame::PlayClipInBrowser(CZivMovie& clip, BOOL bAS3)
{
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return FALSE;
    // The result tells whether both files were written, not whether a window or browser opened.
    const BOOL bShown = bAS3 ? QxPreviewClipAS3(*pDoc, clip, QxPreviewFolder())
                             : QxPreviewClip(*pDoc, clip, QxPreviewFolder());
    if (bShown)
        QxShowTestPage(pDoc->m_strPreviewPage, this);
    return bShown;
}

void CMainFrame::MapPlayInBrowserCommands()
{
    MapCommand(kPlayInBrowser, [this] {
        CZivDoc* pDoc = GetDocument();
        if (m_bPlaying || !pDoc)
            return;
        EndCurrentMode(1, 1);
        CZivMovie* pMovie = pDoc->GetCurrentMovie();
        // With the main movie current, or no current movie, the whole document is played instead.
        if (pMovie && pMovie != pDoc->GetMainMovie()) {
            PlayClipInBrowser(*pMovie, pDoc->IsAS3());
            return;
        }
        pDoc->GetAuditTrail().AddUserAction("Play in Browser");
        EndCurrentMode(0, 0);
        // Returns nothing; a failed export empties m_strPreviewPage, which is why the path is
        // tested before anything is shown.
        pDoc->PreviewMovieInPage(0, 0);
        // Where the Play preference says: the program's Play window, or the
        // desktop's browser through the local server (a failure to start
        // it told).
        if (!pDoc->m_strPreviewPage.IsEmpty())
            QxShowTestPage(pDoc->m_strPreviewPage, this, static_cast<int>(pDoc->m_nMovieWidth),
                           static_cast<int>(pDoc->m_nMovieHeight));
    });
    MapUpdate(kPlayInBrowser, [this](CCmdUI* pCmdUI) {
        CZivDoc* pDoc = GetDocument();
        // A clip being edited plays alone on both roads.
        pCmdUI->Enable(pDoc && !m_bPlaying && !pDoc->IsButtonMovie() && !m_bBonesMode);
    });
}
