/*
 * Runs the easing dialog as a loop: a list row sends its command, the command sets the equation on
 * the edited shape, and a posted build command exports a preview and loads it into the browser.
 * The shape itself carries the choice between these steps, so the graph and the build read it back
 * from there. m_Ids turns rows into equation ids, and m_bBusy keeps the build, which pumps
 * messages, from being entered twice or closed under way. The easings saved at the start are put
 * back by both OK and Cancel, which leaves the result in m_nEasing alone.
 */
#include "panels/EaseInOutDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "effects/EasingEqn.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <algorithm>

namespace {

constexpr UINT IDS_HELP = 2793;

} // namespace

// The row commands cover kFirstName to kFirstName + 30, one for each equation id from 0 to 30.
// IDC_HIDDEN is the default button, and its empty handler makes Enter do nothing instead of ending
// the dialog.
CEaseInOutDlg::CEaseInOutDlg(ShapeByFrame* pShape, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp)
    : CResizingDialog(IDD, nullptr), m_pShape(pShape), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp())
{
    m_bPreviewAll = m_pApp ? m_pApp->bPreviewEntireMovie : FALSE;
    SetControlInfo(IDC_LIST, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_EXAMPLES, IDC_PREVIEW_ALL, IDC_REPLAY,
                     IDC_HELP, IDC_HIDDEN})
        SetControlInfo(nID, ANCHOR_MOVE_X);
    SetControlInfo(IDC_NOTE, ANCHOR_MOVE_Y);
    MapNotify(LBN_SELCHANGE, IDC_LIST, &CEaseInOutDlg::OnSelChange);
    MapCommandRange(kFirstName, kFirstName + 30, &CEaseInOutDlg::OnEquation);
    MapCommand(kBuildPreview, &CEaseInOutDlg::OnBuildPreview);
    MapCommand(IDC_REPLAY, &CEaseInOutDlg::OnReplay);
    MapCommand(IDC_PREVIEW_ALL, &CEaseInOutDlg::OnPreviewAll);
    MapCommand(IDC_HELP, &CEaseInOutDlg::OnHelp);
    MapCommand(IDC_EXAMPLES, [] {});
    MapCommand(IDC_HIDDEN, [] {});
    MapMessage(WM_SIZE, &CEaseInOutDlg::OnSizeMessage);
}

CEaseInOutDlg::~CEaseInOutDlg()
{
    m_Browser.DestroyWindow();
}

// Row and id are different numbers, so a row must go through this list. The full list has 31
// entries and puts 25 to 27 ahead of 22 to 24, so row 22 is id 25. The HTML5 list has 22 entries,
// where row 16 is id 19 and row 19 is id 28.
std::vector<int> CEaseInOutDlg::ListedEquations(BOOL bHtml5Level)
{
    std::vector<int> ids;
    for (int id = 0; id <= 15; ++id)
        ids.push_back(id);
    if (!bHtml5Level)
        ids.insert(ids.end(), {16, 17, 18});
    ids.insert(ids.end(), {19, 20, 21});
    if (!bHtml5Level)
        ids.insert(ids.end(), {25, 26, 27, 22, 23, 24});
    ids.insert(ids.end(), {28, 29, 30});
    return ids;
}

BOOL CEaseInOutDlg::IsHtml5Level() const
{
    return m_pApp && (m_pApp->nSkillLevel == QX_SKILL_HTML5_KEYFRAMES || m_pApp->nSkillLevel == QX_SKILL_JQUERY_MOBILE);
}

void CEaseInOutDlg::BuildControls()
{
    SetTemplate("Ease In/Out", 402, 283, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // Without LBS_SORT the rows keep the order in which they are added. m_nSel is used as an index
    // for both the list and m_Ids, so sorting the list would break the match.
    AddListBox(IDC_LIST, 3, 3, 121, 268, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    AddButton("", IDC_GRAPH, 127, 3, 214, 98, BS_OWNERDRAW);
    // The browser is created directly as a window and needs pixels, so its rectangle is converted
    // first. AddTemplateItem gets the same place in dialog units.
    CRect rc(127, 104, 127 + 272, 104 + 167);
    MapDialogRect(&rc);
    m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER);
    AddTemplateItem(IDC_BROWSER, 127, 104, 272, 167);
    AddButton("OK", IDOK, 349, 16, 50, 14);
    AddButton("Cancel", IDCANCEL, 349, 33, 50, 14);
    AddButton("Examples...", IDC_EXAMPLES, 349, 50, 50, 14, WS_DISABLED);
    AddButton("Preview all", IDC_PREVIEW_ALL, 349, 75, 49, 10, BS_AUTOCHECKBOX);
    AddButton("Replay", IDC_REPLAY, 349, 87, 50, 14);
    AddButton("help", IDC_HELP, 383, 1, 16, 14);
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 349, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    AddStatic("* Requires many tweens for proper behavior", IDC_NOTE, 4, 273, 269, 8);
}

void CEaseInOutDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizingDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRAPH, m_btnGraph);
    DDX_Check(pDX, IDC_PREVIEW_ALL, m_bPreviewAll);
}

// Gives at most one state per key frame, in key frame order, and an empty list when the shape, its
// definition or the movie is absent. The pointers belong to the key frames.
std::vector<ShapeByFrame*> CEaseInOutDlg::StatesOfDefinition() const
{
    std::vector<ShapeByFrame*> states;
    CShapeParent* pDef = m_pShape ? m_pShape->GetParentShape() : nullptr;
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    for (int i = 0; pDef && pMovie && i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (ShapeByFrame* pState = pFrame ? pFrame->FindShapeByParent(pDef) : nullptr)
            states.push_back(pState);
    }
    return states;
}

BOOL CEaseInOutDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    m_btnGraph.SetOwner(this);
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP))) {
        if (m_pMainFrame)
            pHelp->SetImage(&m_pMainFrame->m_bmpShared3, QxListButtonCells::kHelp, QxListButtonCells::kWidth);
        pHelp->SetTip(AfxLoadStringOr(IDS_HELP, "Help"));
    }
    if (auto* pAll = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL)))
        pAll->SetTip(AfxLoadStringOr(IDS_PREVIEW_ENTIRE_MOVIE, "Preview Entire Movie"));

    // The easings must be recorded before the first build, because building writes the shown
    // equation into the selected states.
    m_Saved.clear();
    for (ShapeByFrame* pState : StatesOfDefinition())
        m_Saved.emplace_back(pState, pState->GetEase());
    m_nEasing = m_pShape ? m_pShape->GetEase() : 0;

    m_Ids = ListedEquations(IsHtml5Level());
    // Stays -1 unless a row matches the shape's equation. m_nEasing still holds the unlisted id
    // then, so OK without a choice returns the equation the shape came with.
    m_nSel = -1;
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    for (size_t row = 0; row < m_Ids.size(); ++row) {
        const int id = m_Ids[row];
        if (pList) {
            const int index = pList->AddString(AfxLoadStringOr(kFirstName + static_cast<UINT>(id), ""));
            // The item data is the command that chooses the equation, not the id: id 25 is stored
            // as 3658 + 25 = 3683. OnSelChange sends it as it stands.
            pList->SetItemData(index, kFirstName + static_cast<UINT>(id));
        }
        if (id == m_nEasing)
            m_nSel = static_cast<int>(row);
    }
    // An equation the list does not offer selects no row.
    if (pList)
        pList->SetCurSel(m_nSel);
    m_nPrevSel = m_nSel;
    if (pList)
        pList->Invalidate();
    m_btnGraph.Invalidate();
    // Posted, so that the dialog finishes its set-up before the export starts pumping messages.
    PostMessage(WM_COMMAND, kBuildPreview);
    if (IsHtml5Level())
        for (UINT nID : {IDC_PREVIEW_ALL, IDC_REPLAY})
            if (CWnd* p = GetDlgItem(nID)) {
                p->EnableWindow(FALSE);
                p->ShowWindow(SW_HIDE);
            }
    return TRUE;
}

// Called for the graph button, whose owner is set in OnInitDialog. It takes the equation from the
// shape, so SetEase has to come before the button is invalidated, as in OnEquation. With no row
// selected the graph stays empty.
void CEaseInOutDlg::PaintPreview(CPreviewMovieBtn* pButton)
{
    if (!IsValidRow() || !m_pShape || !m_pDoc)
        return;
    m_nEasing = m_pShape->GetEase();
    if (const CEasingEqn* pEquation = m_pDoc->FindEasingEquation(m_nEasing))
        pEquation->DrawPreview(pButton);
}

void CEaseInOutDlg::OnSelChange()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= static_cast<int>(m_Ids.size()))
        return;
    m_nPrevSel = m_nSel;
    // The row must be stored before the command is sent, since OnEquation runs inside SendMessage
    // and checks it through IsValidRow.
    m_nSel = nRow;
    // The row's command chooses its equation (at once, so that the object
    // shows it before anything else runs).
    SendMessage(WM_COMMAND, static_cast<WPARAM>(pList->GetItemData(nRow)));
}

void CEaseInOutDlg::OnEquation(UINT nID)
{
    // Undoes the offset of the command id: 3674 - 3658 gives equation 16.
    const int id = static_cast<int>(nID - kFirstName);
    if (m_pShape)
        m_pShape->SetEase(id);
    m_nEasing = id;
    if (IsValidRow())
        m_btnGraph.Invalidate();
    PostMessage(WM_COMMAND, kBuildPreview);
}

// Handles each request for a new preview. It gives the equation to the selected states, shows a
// blank page, exports either the whole movie or one tween, then loads the exported page. A request
// that arrives during a build returns at once.
void CEaseInOutDlg::OnBuildPreview()
{
    StopTimers();
    if (m_bBusy || !m_pDoc)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    // With no valid row the preview plays equation 0, while m_nEasing keeps its value.
    const int id = IsValidRow() && m_pShape ? m_pShape->GetEase() : 0;
    if (IsValidRow())
        m_nEasing = id;
    for (ShapeByFrame* pState : StatesOfDefinition())
        if (pState->IsSelectedAndEditable())
            pState->SetEase(id);

    const CString page = QxPreviewPagePath();
    if (QxWriteBlankPage(page, m_pApp ? m_pApp->bMarkOfWeb : TRUE))
        m_Browser.Navigate(page);
    // Lets the browser show the blank page before the export begins. Other commands can be handled
    // here too, which is why m_bBusy is set first.
    m_pDoc->PumpMessages(FALSE);

    CRect rcBrowser;
    m_Browser.GetClientRect(&rcBrowser);
    // Half the difference between movie and browser size, to centre the view. A movie 550 wide in
    // a browser of 400 gives 75; one 300 wide gives -50.
    const int offX = static_cast<int>(0.5 * (m_pDoc->m_nMovieWidth - rcBrowser.Width()));
    const int offY = static_cast<int>(0.5 * (m_pDoc->m_nMovieHeight - rcBrowser.Height()));
    if (m_bPreviewAll) {
        CKeyFrame* pFrame = m_pDoc->GetCurrentMovie() ? m_pDoc->GetCurrentMovie()->GetCurrentKeyFrame() : nullptr;
        ShapeByFrame* pSelected = nullptr;
        for (int i = 0; pFrame && i < pFrame->GetShapeCount() && !pSelected; ++i)
            if (ShapeByFrame* p = pFrame->GetShape(i); p && p->IsSelectedAndEditable())
                pSelected = p;
        if (!pSelected) {
            // The flag has to be cleared on this early way out as well. Left set, it would block
            // later builds and make OK and Cancel return without closing.
            m_bBusy = FALSE;
            return;
        }
        // The whole movie plays, whichever timeline is being edited.
        CCurrentMovieSaver editedMovie(m_pDoc);
        editedMovie.SetMovie(m_pDoc->GetMainMovieHolder());
        if (!IsHtml5Level())
            m_pDoc->PreviewShapeInBrowser(pSelected->GetParentShape(), m_pDoc->m_nSwfVersion, 0, offX, offY);
        editedMovie.Restore();
    } else {
        PreviewOneTween(offX, offY);
    }
    m_pDoc->PumpMessages(FALSE);
    // At the HTML5 levels, or when the export gave no page, the blank page stays.
    if (!IsHtml5Level() && !m_pDoc->m_strPreviewPage.IsEmpty())
        m_Browser.Navigate(m_pDoc->m_strPreviewPage);
    m_pDoc->PumpMessages(FALSE);
    m_bBusy = FALSE;
}

// Adds two temporary key frames to the edited movie, exports with only those playing, then removes
// them. The shapes in them are clones, so the movie's own key frames are not touched.
void CEaseInOutDlg::PreviewOneTween(int offX, int offY)
{
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    const int current = m_pMainFrame ? m_pMainFrame->GetCurrentKeyFrameIndex() : 0;
    CKeyFrame* pCurrent = pMovie ? pMovie->GetKeyFrame(current) : nullptr;
    if (!pMovie || !pCurrent || !m_pShape)
        return;
    // The shape, then its state in the next key frame (or the shape again),
    // as the movie's alternate key frames, played alone.
    CKeyFrame* pNext = pMovie->GetKeyFrame(current + 1);
    ShapeByFrame* pNextState = pNext ? pNext->FindShapeByParent(m_pShape->GetParentShape()) : nullptr;
    auto* pFirst = new CKeyFrame;
    pFirst->InitHistory();
    // Only the first frame gets a tween count, since the tween runs from it to the second.
    pFirst->SetTweenCountRaw(pCurrent->GetTweenCount());
    pFirst->AddShape(m_pShape->CloneFrame());
    pMovie->AddAltKeyFrame(pFirst);
    auto* pSecond = new CKeyFrame;
    pSecond->InitHistory();
    pSecond->AddShape((pNextState ? pNextState : m_pShape)->CloneFrame());
    pMovie->AddAltKeyFrame(pSecond);
    const BOOL bWasAlone = pMovie->m_bPlayAltOnly;
    pMovie->m_bPlayAltOnly = 1;
    // The main movie is exported; a clip being edited plays the tween in it.
    CCurrentMovieSaver editedMovie(m_pDoc);
    editedMovie.SetMovie(m_pDoc->GetMainMovieHolder());
    if (!IsHtml5Level())
        m_pDoc->PreviewEffectMovieInBrowser(offX, offY);
    editedMovie.Restore();
    // The flag and the alternate frames are undone on pMovie, which was fetched before the switch
    // to the main movie and so is still the edited one. Leaving either behind would change how
    // that movie plays later.
    pMovie->m_bPlayAltOnly = bWasAlone;
    pMovie->DeleteAltKeyFrames();
}

void CEaseInOutDlg::OnReplay()
{
    QxReplayPreview(m_Browser, m_pDoc);
}

void CEaseInOutDlg::OnPreviewAll()
{
    // The check box flips itself when clicked, and the member is flipped along with it. Both start
    // equal because the data exchange sets the box from the member. The application keeps the
    // value for the next time the dialog opens.
    m_bPreviewAll = !m_bPreviewAll;
    if (m_pApp)
        m_pApp->bPreviewEntireMovie = m_bPreviewAll;
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CEaseInOutDlg::OnHelp()
{
    CContextHelpDlg help(m_nHelpId, CContextHelpDlg::IDD, this);
    help.DoModal();
}

LRESULT CEaseInOutDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    QxReplayDlgSized(*this, wParam, lParam, m_nSizeCount, m_nReplayTimer, kReplayTimer);
    return 0;
}

void CEaseInOutDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Timers the replay helper does not take go on to the base class.
    if (!QxReplayDlgTimer(*this, nIDEvent, m_nReplayTimer, kReplayTimer, m_Browser))
        CResizingDialog::OnTimer(nIDEvent);
}

void CEaseInOutDlg::StopTimers()
{
    QxStopTimer(*this, m_nReplayTimer);
}

// Relies on the saved states outliving the dialog, since m_Saved holds plain pointers.
void CEaseInOutDlg::RestoreSavedEasings()
{
    for (const auto& [pState, nEase] : m_Saved)
        pState->SetEase(nEase);
}

void CEaseInOutDlg::OnOK()
{
    StopTimers();
    // The click may have come from the message pumping inside a build, which goes on using the
    // dialog afterwards, so closing is refused until it is done.
    if (m_bBusy)
        return;
    // The saved easings return even on OK. The caller then applies m_nEasing to unchanged objects,
    // so its undo step starts from the real old values.
    RestoreSavedEasings();
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CEaseInOutDlg::OnCancel()
{
    StopTimers();
    if (m_bBusy)
        return;
    RestoreSavedEasings();
    EndDialog(IDCANCEL);
}
