// Edit > Clear Edit Buffer: what the author cut or copied, in objects or
// in key frames, is deleted, and so is what the edit history and the fonts
// kept for the edits before. Edit > Paste to File...: what was copied is
// written as a project file of its own.
#include "app/MainFrame.h"
#include "app/MovieDlgs.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "platform/FileDialog.h"
#include "platform/StringTable.h"

namespace {
constexpr UINT kClearEditBuffer = 33255, kPasteObjectsToFile = 32975, kPasteFramesToFile = 32976,
               kMovieSize = 269, kMovieSpeed = 268;
constexpr UINT kProjectFilter = 2724;   // "*.ziv|*.ziv||"

// The path the author chose in a Save As dialog; empty when cancelled.
CString AskProjectPath()
{
    CFileDialog dialog(FALSE, "ziv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxLoadStringOr(kProjectFilter, "*.ziv|*.ziv||"));
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

// The copied objects (or frames) written to the project file the author
// chooses; the write tells its failure through the run's report.
void PasteToFile(CZivMovie& movie, bool bFrames)
{
    const CString path = AskProjectPath();
    CRunReport report;
    CRunScope scope(report);
    if (bFrames)
        movie.PasteFramesToFile(path);
    else
        movie.PasteObjectsToFile(path);
}
} // namespace

void CZivDoc::MapEditBufferCommands(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kClearEditBuffer, &CZivDoc::OnClearEditBuffer);
    map.MapUpdate(kClearEditBuffer, [](CZivDoc& doc, CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = doc.CommandFrame();
        pCmdUI->Enable(doc.GetCopiedShapeCount() > 0 && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode)));
    });
    // Paste to File: the copied objects or the copied frames of the movie
    // being edited, each written as a project of its own.
    map.MapCommand(kPasteObjectsToFile, [](CZivDoc& doc) {
        if (doc.GetCurrentMovie() && !QxMainWindow().bPlaying)
            PasteToFile(*doc.GetCurrentMovie(), false);
    });
    map.MapUpdate(kPasteObjectsToFile, [](CZivDoc& doc, CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = doc.CommandFrame();
        pCmdUI->Enable(doc.GetCurrentMovie() && doc.GetCurrentMovie()->UpdatePasteObjectsToFile()
                       && !doc.IsButtonMovie()
                       && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode)));
    });
    map.MapCommand(kPasteFramesToFile, [](CZivDoc& doc) {
        if (doc.GetCurrentMovie() && !QxMainWindow().bPlaying)
            PasteToFile(*doc.GetCurrentMovie(), true);
    });
    map.MapUpdate(kPasteFramesToFile, [](CZivDoc& doc, CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = doc.CommandFrame();
        pCmdUI->Enable(doc.GetCurrentMovie() && doc.GetCurrentMovie()->CanPasteFramesToFile() && !doc.IsButtonMovie()
                       && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode)));
    });
    // The Movie menu's stage size and frame rate (app/ZivDocMovieDlgs.cpp).
    map.MapCommand(kMovieSize, QxRunMovieSizeCommand);
    map.MapCommand(kMovieSpeed, QxRunMovieSpeedCommand);
    for (UINT nID : {kMovieSize, kMovieSpeed})
        map.MapUpdate(nID, [](CZivDoc& doc, CCmdUI* pCmdUI) { pCmdUI->Enable(QxCanRunMovieCommand(doc)); });
}

void CZivDoc::OnClearEditBuffer()
{
    ClearGlobalFlags();
    ResetFontUsage();
    ClearCopyBuffers();
    if (CMainFrame* pFrame = CommandFrame()) {
        pFrame->m_nObjectClipKind = 0;
        pFrame->m_nFrameUndoKind = 0;
    }
    TidyMovieTree(GetMainMovie());
}
