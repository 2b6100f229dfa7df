// The main window's ActionScript 3 skin commands: the properties panel's
// skin row of a component (6087) and Objects > Advanced > Change AS3
// Component Skins... (33272), and what both do with a chosen skin.
#pragma once

#include "platform/WinTypes.h"

class CCmdUI;
class CMainFrame;
class CShapeComponent;
class CZivDoc;
class CZivMovie;

constexpr UINT kCmdComponentSkin = 6087, kCmdChangeComponentSkins = 33272, kCmdScrollBarSkin = 6184;

// The skin picker for the selected ActionScript 3 component; after OK the
// chosen skin, once its player version is agreed to. At the HTML5 levels
// the HTML5 skin picker instead; after OK the component refits its size.
// The panel is refreshed and the document marked modified whatever the
// answer.
void QxRunComponentSkinCommand(CMainFrame& frame);

// The scroll-bar skin picker for the selected text field; after OK the
// chosen skin, once its player version is agreed to.
void QxRunScrollBarSkinCommand(CMainFrame& frame);

// The movie-wide dialog over the ActionScript 3 components of the main
// movie and its clips; offered from player version 9 on, outside a
// button's state movie and while no canvas mode blocks.
void QxRunChangeSkinsCommand(CMainFrame& frame);
void QxUpdateChangeSkinsCommand(CMainFrame& frame, CCmdUI* pCmdUI);

// Whether a skin that needs player version nVersion may be applied: above
// the movie's export version the author is asked first, and Yes raises the
// movie (and its class catalogue) to that version.
BOOL QxAcceptSkinVersion(CZivDoc& doc, int nVersion);

// The size of the component's first instance, key frame by key frame, in
// the timeline that holds it (50 by 75 when it has none): that timeline,
// or null when none holds the component.
CZivMovie* QxFirstInstanceSize(CZivDoc& doc, CShapeComponent& component, float& width, float& height);

// Gives every instance of the component, in every key frame of the
// timeline that holds it, the size of its first instance (50 by 75 when
// it has none), clamped to its skin's limits at version 9.
void QxRefitComponentInstances(CZivDoc& doc, CShapeComponent& component);
