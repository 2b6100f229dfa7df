/*
 * Implements the overview's entries: how each finds its model object again, matches a search text,
 * and carries out edit and rename. Frames, scenes and objects are looked up by tree id at every
 * call, definitions by searching the timeline's present list, so callers must expect null at any
 * time. Edit and Rename branch on the item kind and work through the main frame, mostly by posting
 * its menu commands or running a dialog and then refreshing the views.
 */
#include "app/MovieItems.h"

#include "actions/Action.h"
#include "app/MainFrame.h"
#include "app/RenameSceneDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "panels/RenameFrameDlg.h"
#include "panels/RenameShapeDlg.h"
#include "platform/Menu.h"
#include "view/ZivView.h"

#include "common/MbcsString.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNAMIC(CMovieItem, CTreeItem)

namespace {

// The live object of the id, as the kind asked for; null when it is gone.
template <class T>
T* Find(std::uint64_t nId)
{
    // Id 0 stands for no object. The cast also gives null when the id belongs to an object of
    // another kind.
    return nId ? dynamic_cast<T*>(CTreeItem::FindByTreeId(nId)) : nullptr;
}

std::uint64_t IdOf(const CTreeItem* pObject)
{
    return pObject ? pObject->GetTreeId() : 0;
}

} // namespace

CMovieItem::~CMovieItem()
{
    // Any value but 1 means that this is no live item. The message only reports it; the members
    // and the base are still destroyed.
    if (m_nAlive != 1)
        AfxMessageBox("CMovieItem: bad pointer");
    m_nAlive = 0;
}

CKeyFrame* CMovieItem::GetKeyFrame() const
{
    return Find<CKeyFrame>(m_nFrameId);
}

void CMovieItem::SetKeyFrame(const CKeyFrame* pFrame)
{
    m_nFrameId = IdOf(pFrame);
}

// The scene and its first frame are kept as separate ids, so one can be gone while the other is
// still found.
CMovieSceneBlock::CMovieSceneBlock(CZivMovieHolder* pHolder, CScene* pScene, CKeyFrame* pFirstFrame)
    : CMovieItem(pHolder), m_nSceneId(IdOf(pScene))
{
    m_nImage = 40;
    SetKeyFrame(pFirstFrame);
}

CScene* CMovieSceneBlock::GetScene() const
{
    return Find<CScene>(m_nSceneId);
}

CMovieFrameBlock::CMovieFrameBlock(CZivMovieHolder* pHolder, CKeyFrame* pFrame, int nKind)
    : CMovieItem(pHolder), m_nKind(nKind)
{
    SetKeyFrame(pFrame);
    // The picture is chosen once from the kind; a plain frame block takes the default, 10.
    switch (nKind) {
    case kMovieItemFrameActions: m_nImage = 12; break;
    case kMovieItemFrameSounds: m_nImage = 11; break;
    case kMovieItemObjectsBlock: m_nImage = 13; break;
    case kMovieItemButtonState: m_nImage = 0; break;
    default: m_nImage = 10; break;
    }
}

BOOL CMovieFrameBlock::MatchesText(const CString& searchText) const
{
    // The frame's actions, sounds and objects blocks share its key frame; without this test one
    // name would give a hit on each of them.
    if (m_nKind != kMovieItemFrameBlock)
        return 0;
    const CKeyFrame* pFrame = GetKeyFrame();
    // The empty name is ruled out first, or an empty search text would match every unnamed frame.
    return pFrame && !pFrame->GetUserName().IsEmpty() && pFrame->GetUserName().CompareNoCase(searchText) == 0;
}

CMovieButtonBlock::CMovieButtonBlock(CZivMovieHolder* pHolder, CShapeParent* pDefinition, int nKind)
    : CMovieItem(pHolder), m_pDefinition(pDefinition), m_nKind(nKind)
{
    // A component block passes through here too and then puts its own picture over this one.
    m_nImage = nKind == kMovieItemButtonActions ? 12 : nKind == kMovieItemButtonSounds ? 11 : 0;
}

CShapeParent* CMovieButtonBlock::GetDefinition() const
{
    // Found among the definitions the timeline holds now, by address alone,
    // so that a definition that went is never read.
    const CZivMovie* pMovie = m_pHolder ? m_pHolder->GetMovie() : nullptr;
    // A missing holder or movie skips the loop and ends in null, the same answer as for a
    // definition that is gone.
    for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
        if (pMovie->GetShapeParent(i) == m_pDefinition)
            return m_pDefinition;
    return nullptr;
}

BOOL CMovieButtonBlock::MatchesText(const CString& searchText) const
{
    // Component blocks inherit this method but have other kinds, so they never match by name.
    const CShapeParent* pDefinition = m_nKind == kMovieItemButtonBlock ? GetDefinition() : nullptr;
    if (!pDefinition || searchText.IsEmpty())
        return 0;
    CString name;
    pDefinition->GetName(name);
    return name.CompareNoCase(searchText) == 0;
}

// The picture and the group flag are fixed at the fill; later changes to the object show only
// after the next rebuild.
CMovieShape::CMovieShape(CZivMovieHolder* pHolder, ShapeByFrame* pShape, CKeyFrame* pFrame, int nImage, BOOL bGroup)
    : CMovieItem(pHolder), m_nShapeId(IdOf(pShape)), m_bGroup(bGroup)
{
    m_nImage = nImage;
    SetKeyFrame(pFrame);
}

ShapeByFrame* CMovieShape::GetShape() const
{
    return Find<ShapeByFrame>(m_nShapeId);
}

BOOL CMovieShape::IsSelectedObject() const
{
    // Read from the object at each call, so the answer follows the canvas without a rebuild.
    const ShapeByFrame* pShape = GetShape();
    return pShape && pShape->IsSelected();
}

BOOL CMovieShape::MatchesText(const CString& searchText) const
{
    const ShapeByFrame* pShape = GetShape();
    // The name belongs to the definition, so objects sharing one definition match together.
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || searchText.IsEmpty())
        return 0;
    CString name;
    pParent->GetName(name);
    return name.CompareNoCase(searchText) == 0;
}

// The line keeps its own copy of the text and has no action yet: until SetAction is called the
// index stays -1 and GetAction answers null.
CMovieActionText::CMovieActionText(CZivMovieHolder* pHolder, CKeyFrame* pFrame, const CString& text, BOOL bSound)
    : CMovieItem(pHolder), m_strText(text), m_bSound(bSound)
{
    m_nImage = 14;
    SetKeyFrame(pFrame);
}

void CMovieActionText::SetAction(int nAction, CShapeParent* pOwner, CZivMovieHolder* pOwnerHolder)
{
    m_nAction = nAction;
    m_pOwner = pOwner;
    m_pOwnerHolder = pOwnerHolder;
}

CAction* CMovieActionText::GetAction() const
{
    // Sound lines never have an action, whatever index was set.
    if (m_bSound || m_nAction < 0)
        return nullptr;
    // An owner decides where the index counts: in the definition's actions if there is one, else
    // in the key frame's. Either way it is checked against the present count, so index 3 of a list
    // cut down to 3 actions gives null.
    if (m_pOwner) {
        // Found among the definitions the timeline holds now, by address
        // alone, so that a definition that went is never read.
        const CZivMovie* pMovie = m_pOwnerHolder ? m_pOwnerHolder->GetMovie() : nullptr;
        for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
            if (pMovie->GetShapeParent(i) == m_pOwner)
                return m_nAction < m_pOwner->GetActionCount() ? m_pOwner->GetAction(m_nAction) : nullptr;
        return nullptr;
    }
    CKeyFrame* pFrame = GetKeyFrame();
    return pFrame && m_nAction < pFrame->GetActionCount() ? pFrame->GetAction(m_nAction) : nullptr;
}

BOOL CMovieActionText::MatchesText(const CString& searchText) const
{
    if (m_bSound || searchText.IsEmpty())
        return 0;
    // Copies are lowered, because the line's own text must keep its letter case for display.
    CString line = m_strText, word = searchText;
    line.MakeLower();
    word.MakeLower();
    return FindWholeWord(line, word, 0) >= 0;
}

// --- edit and rename from the overview

namespace {

constexpr UINT kMovieMenu = 4428;
constexpr UINT kEditFrameEvents = 752, kEditButtonEvents = 753, kComponentScript = 823, kProperties = 32952;

// Posted rather than sent: the command runs from the message loop after Edit has returned, so it
// cannot delete the item in the middle of its own method. The id must fit in 16 bits, as 32952
// does.
void PostToMainFrame(CMainFrame* pMainFrame, UINT nID)
{
    pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}

} // namespace

// Entries under the clipboard are not edited. TRUE comes back only for a timeline entry and for an
// action whose dialog reported success; the other kinds leave the tree as it is.
BOOL CMovieItem::Edit(CMainFrame* pMainFrame, CWnd* pBrowser)
{
    if (!pMainFrame || m_bClipboard)
        return FALSE;
    switch (GetItemKind()) {
    case kMovieItemFile: {
        // The movie menu, its commands going to the overview.
        CMenu menu;
        // The popup belongs to the local menu, which has to live until TrackPopupMenu returns. The
        // position 250, 100 is in screen coordinates.
        CMenu* pPopup = menu.LoadMenu(kMovieMenu) ? menu.GetSubMenu(0) : nullptr;
        if (pPopup && pBrowser)
            pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 250, 100, pBrowser);
        return FALSE;
    }
    case kMovieItemClip:
        // The command is posted only while the list is closed, but the rebuild is asked for in
        // both cases.
        if (!pMainFrame->m_bFramesDlgOpen)
            PostToMainFrame(pMainFrame, MainFrameIds::kListOfKeyFrames);
        return TRUE;
    case kMovieItemFrameBlock:
    case kMovieItemFrameActions:
    case kMovieItemFrameSounds:
        PostToMainFrame(pMainFrame, kEditFrameEvents);
        return FALSE;
    case kMovieItemButtonBlock:
    case kMovieItemButtonActions:
    case kMovieItemButtonSounds:
        PostToMainFrame(pMainFrame, kEditButtonEvents);
        return FALSE;
    case kMovieItemComponentBlock:
    case kMovieItemComponentActions:
        PostToMainFrame(pMainFrame, kComponentScript);
        return FALSE;
    case kMovieItemObjectsBlock:
        if (!pMainFrame->m_bShapesDlgOpen)
            PostToMainFrame(pMainFrame, MainFrameIds::kListOfObjects);
        return FALSE;
    case kMovieItemObject:
        if (!pMainFrame->m_bPropertiesShown)
            PostToMainFrame(pMainFrame, kProperties);
        return FALSE;
    case kMovieItemActionText: {
        // The action's own dialog; what it changed is the document's.
        auto* pLine = dynamic_cast<CMovieActionText*>(this);
        CAction* pAction = pLine ? pLine->GetAction() : nullptr;
        // An action that is gone, or a dialog that answers 0, leaves the document unmarked and the
        // timeline alone.
        if (!pAction || !pAction->Edit(FALSE))
            return FALSE;
        if (CZivDoc* pDoc = pMainFrame->GetDocument())
            pDoc->SetModifiedFlag(TRUE);
        pMainFrame->RefreshTimeline();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CMovieItem::Rename(CMainFrame* pMainFrame, CWnd* pBrowser)
{
    CZivDoc* pDoc = pMainFrame ? pMainFrame->GetDocument() : nullptr;
    if (!pDoc || m_bClipboard)
        return;
    switch (GetItemKind()) {
    case kMovieItemObject: {
        ShapeByFrame* pShape = GetShape();
        CShapeParent* pDefinition = pShape ? pShape->GetParentShape() : nullptr;
        if (!pDefinition)
            return;
        // The dialog works on the definition itself, so a change is seen by comparing the names
        // around it. OK with the same name refreshes nothing; "box" to "Box" counts as a change.
        CString before, after;
        pDefinition->GetName(before);
        CRenameShapeDlg dlg(pDefinition, pMainFrame, pBrowser);
        if (dlg.DoModal() != IDOK)
            return;
        pDefinition->GetName(after);
        if (after == before)
            return;
        pMainFrame->RefreshObjectList(1);
        // A refill of the overview deletes its items, this one included, so from here on only
        // locals and parameters may be used.
        pMainFrame->RefreshMovieOverview(1);
        pMainFrame->RefreshPropertiesPanel();
        if (CZivView* pView = pMainFrame->GetView())
            pView->Invalidate(TRUE);
        pDoc->SetModifiedFlag(TRUE);
        return;
    }
    case kMovieItemFrameBlock:
        // A frame that is gone is passed on as null; nothing is refreshed or marked here
        // afterwards.
        CRenameFrameDlg::RenameKeyFrame(GetKeyFrame(), pMainFrame, pBrowser);
        return;
    case kMovieItemSceneBlock: {
        CScene* pScene = GetScene();
        if (!pScene)
            return;
        CRenameScene dlg(pBrowser);
        // The check has to be set up before DoModal, and applies at this skill level only.
        if (QxApp().nSkillLevel == QX_SKILL_JQUERY_MOBILE)
            dlg.CheckAsPage(pDoc, pScene);
        // This dialog edits a copy of the name: the scene changes only through SetName below,
        // after OK with a different name.
        dlg.m_strName = pScene->GetSceneName();
        if (dlg.DoModal() != IDOK || dlg.m_strName == pScene->GetSceneName())
            return;
        pScene->SetName(dlg.m_strName);
        pMainFrame->RefreshKeyFrameViews(TRUE);
        pMainFrame->RefreshMovieOverview(1);
        pDoc->SetModifiedFlag(TRUE);
        return;
    }
    default:
        return;
    }
}
