// Edit > Clear Edit Buffer: what the author cut or copied, in objects or
// in key frames, is deleted, and so is what the edit history and the fonts
// kept for the edits before.
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "platform/CmdTarget.h"

namespace {
constexpr UINT kClearEditBuffer = 33255;
} // namespace

void CZivDoc::MapEditBufferCommands()
{
    MapCommand(kClearEditBuffer, &CZivDoc::OnClearEditBuffer);
    MapUpdate(kClearEditBuffer, [this](CCmdUI* pCmdUI) {
        const CMainFrame* pFrame = CommandFrame();
        pCmdUI->Enable(GetCopiedShapeCount() > 0 && !(pFrame && (pFrame->m_bPlaying || pFrame->m_bBonesMode)));
    });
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
