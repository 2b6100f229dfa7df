// The properties panel's contents rows of the menu and the tree component:
// command 6192 opens "Menu Contents" on the top level of the topmost
// selected menu, command 6195 "Tree Contents" on the elements of the
// topmost selected tree. The editors change the live items; what one use
// of an editor changed is one undo step of the current key frame, which
// Undo takes back whole. Afterwards the panel is refreshed, and the
// document marked modified when the editor changed something.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>
#include <vector>

class CKeyFrame;
class CMainFrame;
class CShapeComponent;
class CShapeParent;

constexpr UINT kCmdMenuItems = 6192, kCmdTreeItems = 6195;

void QxRunMenuItemsCommand(CMainFrame& frame);
void QxRunTreeItemsCommand(CMainFrame& frame);

// The end of a contents editor's command: the panel is refreshed; the
// document is marked modified only when the editor changed something
// (the editors have no Cancel: one closed without a change leaves the
// document as it was).
void QxEndContentEdit(CMainFrame& frame, BOOL bChanged);

// Runs edit, which changes the content or the settings of the definitions
// in place (what CShapeParent::CopyContent and CopySettings copy). When
// either differs afterwards in any of them, the key frame gets one new
// version labelled label that keeps the copies before and after of each
// that changed; answers whether it did.
BOOL QxEditContentAsUndoStep(CKeyFrame* pFrame, const std::vector<CShapeParent*>& definitions, const CString& label,
                             const std::function<void()>& edit);
BOOL QxEditContentAsUndoStep(CKeyFrame* pFrame, CShapeComponent* pComponent, const CString& label,
                             const std::function<void()>& edit);
