#include "components/ComponentEditor.h"

#include "model/ZivProject.h"
#include "platform/SystemPath.h"
#include "platform/UrlOpen.h"

namespace {

CComponentEditor* g_pComponentEditor = nullptr;

} // namespace

CComponentEditor& QxComponentEditor()
{
    static CComponentEditor none;
    return g_pComponentEditor ? *g_pComponentEditor : none;
}

void QxSetComponentEditor(CComponentEditor* pEditor)
{
    g_pComponentEditor = pEditor;
}

BOOL CComponentEditor::EditContentPage(CContentPage& page, CShapeComponent* pComponent, CZivProjectFile* pDoc)
{
    (void)page, (void)pComponent, (void)pDoc;
    return FALSE;
}

BOOL CComponentEditor::EditTextMenuItem(CMenuTextItem& item, BOOL bForce, CWnd* pParentWnd)
{
    (void)item, (void)bForce, (void)pParentWnd;
    return FALSE;
}

BOOL CComponentEditor::EditTreeElement(CTreeComponentTreeItem& item, BOOL bForce, CWnd* pParentWnd)
{
    (void)item, (void)bForce, (void)pParentWnd;
    return FALSE;
}

void CComponentEditor::EditSubmenuItem(CMenuPopupItem& item, int nLevel, CWnd* pParentWnd)
{
    (void)item, (void)nLevel, (void)pParentWnd;
}

void CComponentEditor::EditPlayerItem(CPlayerItem& item, CShapeMediaPlayer* pPlayer)
{
    (void)item, (void)pPlayer;
}

BOOL CComponentEditor::LocateStoredPath(CZivProjectFile* pDoc, StoredFile kind, CString& storedPath)
{
    (void)kind;
    if (QxIsWebAddress(storedPath))
        return 1;
    CZivProject* pProject = QxProjectOf(pDoc);
    if (!pProject)
        return 0;
    CString absolute = storedPath;
    pProject->MakeAbsolutePath(absolute);
    return SystemPath::Exists(absolute) ? 1 : 0;
}

BOOL CComponentEditor::AtHtml5Level()
{
    return FALSE;
}

CString CComponentEditor::MediaFolder(const CZivProject* pProject)
{
    (void)pProject;
    return CString();
}
