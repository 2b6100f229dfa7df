// The window's editor of the component kinds: each edit in the kind's
// dialog, a missing file looked for in the "Cannot Find File" dialog, the
// skill level from the application.
#pragma once

#include "components/ComponentEditor.h"

class CDialogComponentEditor : public CComponentEditor
{
public:
    BOOL EditContentPage(CContentPage& page, CShapeComponent* pComponent, CZivProjectFile* pFile) override;
    BOOL EditTextMenuItem(CMenuTextItem& item, BOOL bForce, CWnd* pParentWnd) override;
    BOOL EditTreeElement(CTreeComponentTreeItem& item, BOOL bForce, CWnd* pParentWnd) override;
    void EditSubmenuItem(CMenuPopupItem& item, int nLevel, CWnd* pParentWnd) override;
    void EditPlayerItem(CPlayerItem& item, CShapeMediaPlayer* pPlayer) override;
    BOOL LocateStoredPath(CZivProjectFile* pDoc, StoredFile kind, CString& storedPath) override;
    BOOL AtHtml5Level() override;
    CString MediaFolder(const CZivProject* pProject) override;
};
