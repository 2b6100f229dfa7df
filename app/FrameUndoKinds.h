// What the main window's frame-level undo takes back (CMainFrame's
// m_nFrameUndoKind): frames cut to or copied into the clipboard, frames
// deleted, or one key frame added; or one key frame added together with an
// edit that every key frame shares (the edit number of the added frame's
// current version), which goes with it. 0 is nothing.
#pragma once

namespace FrameUndoKinds {
constexpr int kFramesCut = 1, kFramesCopied = 2, kFramesDeleted = 4, kFrameAdded = 5,
              kFrameAddedWithEdit = 6;
} // namespace FrameUndoKinds
