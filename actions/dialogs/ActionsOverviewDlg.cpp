/*
 * Shows the document's key frames as rows and adds sounds and actions to the selected one. m_Rows
 * and m_nSelected are the shared state: the list and the thumbnail reach them through the owner
 * interfaces, and the commands use them to find their key frame. A choice in the add menu arrives
 * as a command, which creates an action, runs its editor and hands it to the key frame.
 * FillEventGrid then rebuilds the rows from the document, so pointers and indexes into the old
 * rows must not be kept across it.
 */
#include "actions/dialogs/ActionsOverviewDlg.h"

#include "actions/Action.h"
#include "actions/dialogs/ActionListButtons.h"
#include "actions/ButtonGetURL.h"
#include "actions/JavascriptActions.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "common/ProcessWatcher.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CFrameSound, CDialog)

namespace {

constexpr UINT kIconStrip = 299;

using Overview = CFrameSound;
// An entry's id is also the command that the constructor maps, so a new entry needs a MapCommand
// there as well. Without one it shows disabled.
const QxMenuEntry kMenuHtml5[] = {
    {Overview::kStartSound, "Start Sound..."},       {Overview::kStopMovie, "Stop Movie"},
    {Overview::kPlayMovie, "Play Movie"},            {Overview::kGetURL, "Go To URL (URL Link)..."},
    {Overview::kGoToFrame, "Go To Key Frame..."},    {Overview::kLoadDynamicText, "Load TextArea..."},
    {Overview::kHtml5Javascript, "Custom Javascript..."},
};
const QxMenuEntry kMenuAS3[] = {
    {Overview::kStartSound, "Start Sound..."},    {Overview::kStopMovie, "Stop Movie"},
    {Overview::kPlayMovie, "Play Movie"},         {Overview::kStopSounds, "Stop Sounds"},
    {Overview::kGetURL, "Go To URL (URL Link)..."}, {Overview::kGoToFrame, "Go To Key Frame..."},
    {Overview::kScript, "Action Script (AS3)..."},
};
// Has entries the other menus lack, such as the movie loading ones; OnAddEvent uses it for the
// advanced and bones levels when the document is not AS3.
const QxMenuEntry kMenuAdvanced[] = {
    {Overview::kStartSound, "Start Sound..."},
    {Overview::kStopMovie, "Stop Movie"},
    {Overview::kPlayMovie, "Play Movie"},
    {Overview::kLoadMovie, "Load Movie..."},
    {Overview::kStopSounds, "Stop Sounds"},
    {Overview::kUnloadMovie, "Unload Movie..."},
    {Overview::kGetURL, "Go To URL (URL Link)..."},
    {Overview::kGoToFrame, "Go To Key Frame..."},
    {Overview::kFSCommand, "FS Command..."},
    {Overview::kJavascript, "Javascript..."},
    {Overview::kScript, "Action Script..."},
    {Overview::kSetDynamicText, "Set Dynamic Text..."},
    {Overview::kLoadDynamicText, "Load Dynamic Text..."},
};
const QxMenuEntry kMenuBasic[] = {
    {Overview::kStartSound, "Start Sound..."}, {Overview::kStopMovie, "Stop Movie"},
    {Overview::kPlayMovie, "Play Movie"},      {Overview::kStopSounds, "Stop Sounds"},
    {Overview::kGetURL, "Go To URL (URL Link)..."}, {Overview::kGoToFrame, "Go To Key Frame..."},
};

// Without an application object the basic level applies, which leads to the shortest menu.
int OverviewSkillLevel()
{
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->nSkillLevel : QX_SKILL_BASIC;
}

BOOL IsHtml5Level(int nLevel)
{
    return QxIsHtml5Level(nLevel);
}

// The null test sits in the loop condition, so a missing movie simply gives FALSE.
BOOL MovieHasTextField(const CZivMovie* pMovie)
{
    for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = pMovie->GetShapeParent(i); pParent && pParent->IsTextField())
            return TRUE;
    return FALSE;
}

} // namespace

CFrameSound::CFrameSound(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The commands are mapped before the window exists. The action entries create their object
    // with new and give it up to AddFrameAction, which either passes it to a key frame or deletes
    // it.
    MapCommand(IDC_ADD, &CFrameSound::OnAddEvent);
    MapCommand(IDC_HELP, &CFrameSound::OnHelp);
    MapCommand(kStartSound, &CFrameSound::OnStartSound);
    MapCommand(CEventListBox::kEditEventCommand, [this] { m_List.EditAgain(); });
    MapCommand(kStopMovie, [this] { AddFrameAction(new CStopMovie); });
    MapCommand(kPlayMovie, [this] { AddFrameAction(new CPlayMovie); });
    MapCommand(kStopSounds, [this] { AddFrameAction(new CStopSounds); });
    MapCommand(kGetURL, [this] { AddFrameAction(new CGetURL); });
    MapCommand(kGoToFrame, [this] { AddFrameAction(new CGoToFrame); });
    MapCommand(kLoadMovie, [this] { AddFrameAction(new CLoadMovie); });
    MapCommand(kUnloadMovie, [this] { AddFrameAction(new CUnloadMovie); });
    MapCommand(kFSCommand, [this] { AddFrameAction(new CFSCommand); });
    MapCommand(kJavascript, [this] { AddFrameAction(new CJavascript); });
    MapCommand(kHtml5Javascript, [this] { AddFrameAction(new CJavascriptHtml5); });
    MapCommand(kScript, [this] { AddFrameAction(new CActionScripting); });
    MapCommand(kSetDynamicText, [this] { AddFrameAction(new CSetDynamicText); });
    // One id serves two action classes. The level is read when the command runs: at an HTML5 level
    // "Load TextArea..." makes a CLoadTextAreaHtml5, while "Load Dynamic Text..." of the advanced
    // menu makes a CLoadVariables.
    MapCommand(kLoadDynamicText, [this] {
        if (IsHtml5Level(OverviewSkillLevel()))
            AddFrameAction(new CLoadTextAreaHtml5);
        else
            AddFrameAction(new CLoadVariables);
    });
    MapUpdate(kSetDynamicText, &CFrameSound::OnUpdateTextFieldEntry);
    MapUpdate(kLoadDynamicText, &CFrameSound::OnUpdateLoadDynamicText);
}

void CFrameSound::BuildControls()
{
    SetTemplate("Actions and Sounds Overview", 420, 214);
    // In dialog units, right and bottom being sums: the list spans 7 to 327 across and 25 to 187
    // down. MapDialogRect turns them into the pixels Create needs, while AddTemplateItem is given
    // the unmapped units.
    CRect rcList(7, 25, 7 + 320, 25 + 162);
    MapDialogRect(&rcList);
    if (m_List.Create(rcList, this, IDC_LIST))
        AddTemplateItem(IDC_LIST, 7, 25, 320, 162);
    // The tip is a CString, not a pointer, so the loaded text lives as long as the table. At 16
    // units wide, the first button ends at 23 and the second starts at 25.
    const struct
    {
        CBitmapBtn* pButton;
        UINT nID;
        const char* pszText;
        CString pszTip;
        int x;
    } buttons[] = {{&m_btnAdd, IDC_ADD, "+ event", AfxLoadStringOr(2789, "Add Action or Sound"), 7},
                   {&m_btnHelp, IDC_HELP, "help", "Help", 25}};
    for (const auto& b : buttons) {
        CRect rc(b.x, 7, b.x + 16, 7 + 14);
        MapDialogRect(&rc);
        if (b.pButton->Create(b.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc, this, b.nID)) {
            b.pButton->SetTip(b.pszTip);
            AddTemplateItem(b.nID, b.x, 7, 16, 14);
        }
    }
    AddStatic("Button events are indicated for only the first occurrence of the button", IDC_NOTE, 48, 10, 279, 8);
    AddButton("", IDC_THUMBNAIL, 334, 25, 79, 60, BS_OWNERDRAW);
    AddButton("Close", IDCANCEL, 363, 193, 50, 14, BS_DEFPUSHBUTTON);
}

void CFrameSound::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Ties the button made in BuildControls to m_btnThumbnail. Before the first exchange the
    // member has no window, which is why ShowCurrentKeyFrame tests the handle.
    DDX_Control(pDX, IDC_THUMBNAIL, m_btnThumbnail);
}

BOOL CFrameSound::OnInitDialog()
{
    // The base call runs the first data exchange, so the thumbnail is attached before
    // FillFrameList uses it.
    CDialog::OnInitDialog();
    FillFrameList();
    return TRUE;
}

INT_PTR CFrameSound::DoModal()
{
    // The end of an outside audio edit started from one of the sound
    // windows reaches them while the overview is open.
    CZivApp* pApp = QxGetZivApp();
    // Stays FALSE when an editor is already running at this point. It has to be set before the
    // modal loop, because DoModal does not return until the overview closes.
    QxEditorWatchFlag() = pApp ? !pApp->m_bEditorRunning : TRUE;
    const INT_PTR nResult = CDialog::DoModal();
    QxEditorWatchFlag() = FALSE;
    return nResult;
}

CMainFrame* CFrameSound::GetMainFrame()
{
    return QxGetMainFrame();
}

void CFrameSound::SetCurrentRow(int nRow)
{
    // Anything outside the rows becomes -1, no selection. With 5 rows, 4 stays 4, while 5 and -3
    // both give -1.
    m_nSelected = nRow >= 0 && nRow < static_cast<int>(m_Rows.size()) ? nRow : -1;
}

void CFrameSound::FillFrameList()
{
    // The owner is set first, since the list and the thumbnail get their rows and picture from
    // this dialog.
    m_List.m_pOwner = this;
    m_btnThumbnail.SetOwner(this);
    if (CMainFrame* pFrame = GetMainFrame()) {
        m_btnAdd.SetImage(&pFrame->m_bmpShared3, QxListButtonCells::kAdd, QxListButtonCells::kWidth);
        m_btnHelp.SetImage(&pFrame->m_bmpShared3, QxListButtonCells::kHelp, QxListButtonCells::kWidth);
    }
    if (!m_bmpIcons.IsLoaded())
        m_bmpIcons.LoadBitmap(kIconStrip);
    CenterWindow();
    CMainFrame* pFrame = GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    // Filled here ahead of FillEventGrid because the search for the current key frame needs the
    // rows. If no row matches, the selection stays -1.
    m_Rows = QxFillEventRows(pDoc);
    NameScenes();
    m_nSelected = -1;
    for (size_t i = 0; pFrame && i < m_Rows.size(); ++i)
        if (m_Rows[i].nKeyFrameIndex == pFrame->m_nCurrentKeyFrame)
            m_nSelected = static_cast<int>(i);
    m_List.SetupColumns();
    // Scrolls only when the selected row is out of view. With top row 10 and 8 visible rows, 10 to
    // 17 are in view, so 18 becomes the new top row and 12 changes nothing.
    if (m_nSelected >= 0 && (m_nSelected < m_List.GetTopRow() ||
                             m_nSelected >= m_List.GetTopRow() + m_List.GetVisibleRowCount()))
        m_List.SetTopRow(m_nSelected);
    FillEventGrid();
}

void CFrameSound::NameScenes()
{
    CMainFrame* pFrame = GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    // With a single scene the labels from QxFillEventRows stay as they are.
    if (!pDoc || !pDoc->UsesScenes() || pDoc->GetSceneCount() <= 1)
        return;
    int nScene = -1, nNumber = 0;
    for (QxEventRow& row : m_Rows) {
        const int nRowScene = pDoc->GetSceneOfFrame(row.nKeyFrameIndex);
        // A change of scene from the row before starts a new count, so the rows of a scene must be
        // adjacent. Rows in scenes 0, 0, 1 are numbered 1, 2, 1, and the first and third also get
        // their scene's name in brackets.
        const BOOL bFirst = nRowScene != nScene;
        if (bFirst) {
            nScene = nRowScene;
            nNumber = 0;
        }
        row.pKeyFrame->GetLabel(row.strLabel, ++nNumber, FALSE);
        if (bFirst)
            if (CScene* pScene = pDoc->GetScene(nRowScene)) {
                CString name;
                pScene->GetName(name);
                row.strLabel += " [" + name + "]";
            }
    }
}

void CFrameSound::FillEventGrid()
{
    // The hit areas are dropped before the rows they were made for are replaced.
    m_List.ClearHitAreas();
    CMainFrame* pFrame = GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    m_Rows = QxFillEventRows(pDoc);
    NameScenes();
    // The document may have fewer rows than before. An index past the end is cleared rather than
    // moved to another key frame.
    if (m_nSelected >= static_cast<int>(m_Rows.size()))
        m_nSelected = -1;
    // Comes after the new rows are in place, as the list reaches them through GetRows.
    m_List.UpdateScrollBar();
    m_List.Invalidate();
    ShowCurrentKeyFrame();
}

void CFrameSound::Refill()
{
    FillEventGrid();
}

void CFrameSound::ShowCurrentKeyFrame()
{
    if (m_btnThumbnail.GetSafeHwnd())
        m_btnThumbnail.Invalidate();
}

void CFrameSound::PaintPreview(CPreviewMovieBtn* pButton)
{
    // Leaves the surface untouched when no row is selected or the row has no key frame.
    if (pButton && m_nSelected >= 0 && m_nSelected < static_cast<int>(m_Rows.size()))
        if (CKeyFrame* pFrame = m_Rows[static_cast<size_t>(m_nSelected)].pKeyFrame)
            pFrame->PaintFitted(&pButton->GetSurface(), nullptr);
}

void CFrameSound::OnAddEvent()
{
    const int nLevel = OverviewSkillLevel();
    CMainFrame* pFrame = GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    // The basic menu is the default for a level that none of the tests below names. The count
    // travels with the pointer because std::size works on the array itself, and pEntries no longer
    // carries its length.
    const QxMenuEntry* pEntries = kMenuBasic;
    int nCount = static_cast<int>(std::size(kMenuBasic));
    if (IsHtml5Level(nLevel)) {
        pEntries = kMenuHtml5;
        nCount = static_cast<int>(std::size(kMenuHtml5));
    } else if (nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES) {
        const BOOL bAS3 = pDoc && pDoc->IsAS3();
        pEntries = bAS3 ? kMenuAS3 : kMenuAdvanced;
        nCount = static_cast<int>(bAS3 ? std::size(kMenuAS3) : std::size(kMenuAdvanced));
    }
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (int i = 0; i < nCount; ++i)
        menu.AppendMenu(MF_STRING, pEntries[i].nID, pEntries[i].pszText);
    // Right-aligned at the button's top right corner.
    CRect rc;
    m_btnAdd.GetWindowRect(&rc);
    menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

void CFrameSound::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    // The system menu is left alone: its entries have no command handlers here, so the update
    // would disable them.
    if (!bSysMenu)
        QxUpdatePopupEntries(this, pPopupMenu);
}

void CFrameSound::OnUpdateTextFieldEntry(CCmdUI* pCmdUI)
{
    CMainFrame* pFrame = GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    // Disabled without a document too. The text field is looked for in the current movie, not in
    // the whole document.
    pCmdUI->Enable(pDoc && MovieHasTextField(pDoc->GetCurrentMovie()));
}

void CFrameSound::OnUpdateLoadDynamicText(CCmdUI* pCmdUI)
{
    // Both kinds the entry makes fill a text field of the movie.
    OnUpdateTextFieldEntry(pCmdUI);
}

// Takes ownership of pAction: each way out before AddAction deletes it, and after AddAction it
// belongs to the key frame.
void CFrameSound::AddFrameAction(CAction* pAction)
{
    if (!pAction)
        return;
    CMainFrame* pFrame = GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (!pDoc || m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Rows.size())) {
        delete pAction;
        return;
    }
    // TRUE marks the action as new. The editor runs before the action joins the key frame, so a
    // cancel leaves the document unchanged.
    if (!pAction->Edit(TRUE)) {
        delete pAction;
        return;
    }
    // Held in a local because FillEventGrid replaces m_Rows, and the check for a stop action below
    // still needs the key frame.
    CKeyFrame* pKeyFrame = m_Rows[static_cast<size_t>(m_nSelected)].pKeyFrame;
    pKeyFrame->AddAction(pAction);
    FillEventGrid();
    pDoc->SetModifiedFlag(TRUE);
    // Looks at the whole key frame, not just the new action: adding a URL to the first row's frame
    // when it already holds a stop action shows the message too. The break keeps it to one
    // message.
    if (m_nSelected == 0)
        for (int i = 0; i < pKeyFrame->GetActionCount(); ++i)
            if (const CAction* pOther = pKeyFrame->GetAction(i); pOther && pOther->IsStopMovie()) {
                AfxMessageBox("It is unreliable to put a stop movie action in the first frame. ",
                              MB_OK | MB_ICONINFORMATION);
                break;
            }
    pFrame->MarkTimelineRowsDirty();
    pFrame->RefreshTimeline();
}

void CFrameSound::OnStartSound()
{
    CMainFrame* pFrame = GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (!pDoc || m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Rows.size()))
        return;
    // The sound dialog is given the document but no row, so the main window's current key frame is
    // moved to the selected row while it runs. It is put back before the early return, so a cancel
    // restores it as well.
    const int nSaved = pFrame->m_nCurrentKeyFrame;
    pFrame->m_nCurrentKeyFrame = m_Rows[static_cast<size_t>(m_nSelected)].nKeyFrameIndex;
    CFrameSoundDlg dialog(this);
    dialog.SetProject(pDoc);
    dialog.DoModal();
    pFrame->m_nCurrentKeyFrame = nSaved;
    if (!dialog.m_bChanged)
        return;
    FillEventGrid();
    pDoc->SetModifiedFlag(TRUE);
    pFrame->RefreshTimeline();
}

void CFrameSound::OnHelp()
{
    CContextHelpDlg help(kHelpId, CContextHelpDlg::IDD, this);
    help.DoModal();
}
