// Edit > Clear Edit Buffer: what the author cut or copied, in objects or
// in key frames, is deleted, and so is what the edit history and the fonts
// kept for the edits before. Edit > Paste to File...: what was copied is
// written as a project file of its own.
#include "app/MainFrame.h"
#include "app/MovieDlgs.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"

namespace {
constexpr UINT kClearEditBuffer = 33255, kPasteObjectsToFile = 32975, kPasteFramesToFile = 32976,
               kMovieSize = 269, kMovieSpeed = 268;
} // namespace

void CZivDoc::MapEditBufferCommands()
{
    MapCommand(kClearEditBuffer, &CZivDoc::OnClearEditBuffer);
    MapUpdate(kClearEditBuffer, [this](CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = CommandFrame();
        pCmdUI->Enable(GetCopiedShapeCount() > 0 && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode)));
    });
    // Paste to File: the copied objects or the copied frames of the movie
    // being edited, each written as a project of its own.
    MapCommand(kPasteObjectsToFile, [this] {
        if (GetCurrentMovie() && !QxMainWindow().bPlaying)
            GetCurrentMovie()->PasteObjectsToFile();
    });
    MapUpdate(kPasteObjectsToFile, [this](CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = CommandFrame();
        pCmdUI->Enable(GetCurrentMovie() && GetCurrentMovie()->UpdatePasteObjectsToFile() && !IsButtonMovie()
                       && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode)));
    });
    MapCommand(kPasteFramesToFile, [this] {
        if (GetCurrentMovie() && !QxMainWindow().bPlaying)
            GetCurrentMovie()->PasteFramesToFile();
    });
    MapUpdate(kPasteFramesToFile, [this](CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = CommandFrame();
        pCmdUI->Enable(GetCurrentMovie() && GetCurrentMovie()->CanPasteFramesToFile() && !IsButtonMovie()
                       && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode)));
    });
    // The Movie menu's stage size and frame rate (app/ZivDocMovieDlgs.cpp).
    MapCommand(kMovieSize, [this] { QxRunMovieSizeCommand(*this); });
    MapCommand(kMovieSpeed, [this] { QxRunMovieSpeedCommand(*this); });
    for (UINT nID : {kMovieSize, kMovieSpeed})
        MapUpdate(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(QxCanRunMovieCommand(*this)); });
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
