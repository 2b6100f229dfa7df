// CComponentEditor: what the component kinds ask of the window around them.
// A content page, a menu item, a tree element or a playlist entry that the
// author edits hands itself to the editor, which opens its dialog and takes
// the values back after OK; a slide's picture or an entry's media file that
// is not where it was stored is looked for with the author's help; and the
// kinds that differ at the HTML5 levels ask for the program's level.
//
// The window installs the editor with the dialogs; without one (a test of
// the kinds alone, a tool, an export run) nothing can be edited and every
// edit answers as a cancelled one, a file that is not where it was stored
// stays missing, and the program is at no HTML5 level.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CContentPage;
class CMenuPopupItem;
class CMenuTextItem;
class CPlayerItem;
class CShapeComponent;
class CShapeMediaPlayer;
class CTreeComponentTreeItem;
class CWnd;
class CZivProjectFile;
class CZivProject;

class CComponentEditor
{
public:
    virtual ~CComponentEditor() = default;

    // A scroll pane's content page in the content dialog (without transition
    // controls for a version-9 component): TRUE after OK, with the page's
    // values taken from the dialog.
    virtual BOOL EditContentPage(CContentPage& page, CShapeComponent* pComponent, CZivProjectFile* pDoc);
    // A menu's text item and a tree's element, on their label and value (id):
    // FALSE after Cancel, nothing changed; after OK both taken, TRUE when
    // either changed or bForce.
    virtual BOOL EditTextMenuItem(CMenuTextItem& item, BOOL bForce, CWnd* pParentWnd);
    virtual BOOL EditTreeElement(CTreeComponentTreeItem& item, BOOL bForce, CWnd* pParentWnd);
    // A menu item with a submenu, the submenu at nesting level nLevel + 1:
    // its label, value, orientation and item width as the dialog leaves them.
    virtual void EditSubmenuItem(CMenuPopupItem& item, int nLevel, CWnd* pParentWnd);
    // A media player's playlist entry (at an HTML5 level, its file alone).
    virtual void EditPlayerItem(CPlayerItem& item, CShapeMediaPlayer* pPlayer);

    // The files a component keeps by their stored path.
    enum class StoredFile { kSlideImage, kMediaFile };
    // 1 when the file exists as stored (the path stays as it is) or was
    // found or chosen elsewhere (the path becomes that one); 0 when it stays
    // missing. An address beginning "http:" needs no file. Without the
    // window only the stored path is looked at.
    virtual BOOL LocateStoredPath(CZivProjectFile* pDoc, StoredFile kind, CString& storedPath);

    // The program runs at a skill level whose movies are HTML5 pages.
    virtual BOOL AtHtml5Level();
    // The folder the project's document last took media files from, or
    // empty (always without the window).
    virtual CString MediaFolder(const CZivProject* pProject);
};

// The editor installed, else one that edits nothing.
CComponentEditor& QxComponentEditor();
// Installs the editor (not owned); null takes it away.
void QxSetComponentEditor(CComponentEditor* pEditor);
