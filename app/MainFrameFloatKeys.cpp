// The keys that the floating windows and palettes pass on to the main
// window. The main window's keys work only while it or the canvas has the
// keyboard; in a floating window a few of them keep working: each floating
// window hands its keys here before its controls see them, and a key of the
// table below posts its command to the main window instead.
#include "app/MainFrame.h"

#include "common/Globals.h"
#include "platform/KeyMessages.h"

namespace {

// The flag bits of a key message's lParam.
constexpr DWORD kAltDown = 1u << 29, kWasDown = 1u << 30, kReleased = 1u << 31;
constexpr DWORD KeyParam(DWORD nScanCode, DWORD nFlags)
{
    return 1u | (nScanCode << 16) | nFlags;
}

struct KeyCommand
{
    UINT message;
    UINT nVirtKey;
    bool bAnyParam;
    DWORD lParam;
    UINT nCommand;
};

// Compared in this order; the first match wins.
const KeyCommand kKeyCommands[] = {
    {WM_KEYUP, VK_UP, true, 0, 602},    // Bring Forward, with or without Ctrl
    {WM_KEYUP, VK_DOWN, true, 0, 603},  // Send Backward
    // Ctrl+Alt+Enter, first press: Play in Stand-Alone Player.
    {WM_KEYDOWN, VK_RETURN, false, KeyParam(0x1C, kAltDown), 4241},
    // Enter or Ctrl+Enter, first press: Play in Internal Player.
    {WM_KEYDOWN, VK_RETURN, false, KeyParam(0x1C, 0), MainFrameIds::kPlayLoop},
    // Releasing R, S or T with Ctrl and Alt held: Rotate, Scale/Resize, Slant.
    {WM_KEYUP, 'R', false, KeyParam(0x13, kAltDown | kWasDown | kReleased), MainFrameIds::kRotateOverlay},
    {WM_KEYUP, 'S', false, KeyParam(0x1F, kAltDown | kWasDown | kReleased), MainFrameIds::kScaleOverlay},
    {WM_KEYUP, 'T', false, KeyParam(0x14, kAltDown | kWasDown | kReleased), MainFrameIds::kSlantOverlay},
};

} // namespace

BOOL CMainFrame::MapKeyToCommand(const MSG* pMsg)
{
    if (!pMsg)
        return 0;
    const DWORD lParam = static_cast<DWORD>(pMsg->lParam);
    for (const KeyCommand& key : kKeyCommands) {
        if (pMsg->message != key.message || pMsg->wParam != key.nVirtKey || (!key.bAnyParam && lParam != key.lParam))
            continue;
        PostMessage(WM_COMMAND, key.nCommand, 0);
        return 1;
    }
    return 0;
}

void CMainFrame::PassKeysToMainFrame(CWnd* pWindow, BOOL (*pfnSkip)(CWnd*), BOOL bKeepsEnter)
{
    QxSetKeyPreTranslator(pWindow, [pWindow, pfnSkip, bKeepsEnter](const MSG& msg) -> BOOL {
        if (pfnSkip && pfnSkip(pWindow))
            return 0;
        if (bKeepsEnter && msg.wParam == VK_RETURN && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP))
            return 0;
        CMainFrame* pFrame = QxGetMainFrame();
        return pFrame && pFrame->GetSafeHwnd() ? pFrame->MapKeyToCommand(&msg) : 0;
    });
}
