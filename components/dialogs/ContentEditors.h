// The properties panel's contents rows of the menu and the tree component:
// command 6192 opens "Menu Contents" on the top level of the topmost
// selected menu, command 6195 "Tree Contents" on the elements of the
// topmost selected tree. The editors change the live items; what one use
// of an editor changed is one undo step of the current key frame, which
// Undo takes back whole. Afterwards the panel is refreshed and the document
// marked modified.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CKeyFrame;
class CMainFrame;
class CShapeComponent;

constexpr UINT kCmdMenuItems = 6192, kCmdTreeItems = 6195;

void QxRunMenuItemsCommand(CMainFrame& frame);
void QxRunTreeItemsCommand(CMainFrame& frame);

// Runs edit, which changes the component's content in place. When the
// content differs afterwards, the key frame gets a new version labelled
// label that keeps the content before and after; answers whether it did.
BOOL QxEditContentAsUndoStep(CKeyFrame* pFrame, CShapeComponent* pComponent, const CString& label,
                             const std::function<void()>& edit);
