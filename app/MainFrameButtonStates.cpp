// Up, Over and Down of the button bar while a button's states are edited:
// the states are the first three key frames of the button's timeline (0 Up,
// 1 Over, 2 Down), and each command makes its state's key frame current.
// Moving to an Over or Down state that is still empty offers to fill it
// with copies of the objects of another state ("No Over Button State",
// "No Down Button State"). A copied clip or button either shares the
// symbol's own frames with the original or gets a complete copy of them.
#include "app/MainFrame.h"

#include "app/MovieClipCopyDlg.h"
#include "app/TopToolBar.h"
#include "app/ZivDoc.h"
#include "common/BitmapBtn.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/Dialog.h"
#include "platform/StringTable.h"
#include "tools/AuditTrail.h"

#include <vector>

namespace {

constexpr UINT kUpState = 504, kOverState = 505, kDownState = 506, kSelectMove = 32882;

struct ButtonState
{
    UINT nCommand;
    int nMode;                 // m_nButtonStateMode while the state is shown
    const char* pszAudit;
    UINT nLabel;
    const char* pszLabel;
    UINT nEmptyTitle;          // 0: the state is never offered copies
    const char* pszEmptyTitle;
};

constexpr ButtonState kStates[3] = {
    {kUpState, 4, "Entering up state", 3347, "Up State", 0, nullptr},
    {kOverState, 1, "Entering over state", 3348, "Over State", 2450, "No Over Button State"},
    {kDownState, 2, "Entering down state", 3349, "Down State", 2451, "No Down Button State"},
};

// What to put into an empty Over or Down state.
class CNoOverDownDlg : public CDialog
{
public:
    static constexpr UINT IDD = 369, IDC_COPY_UP = 1272, IDC_COPY_DOWN = 1273, IDC_COPY_OVER = 1274,
                          IDC_DRAW = 1275, IDC_HELP = 1674;
    static constexpr UINT kHelpPage = 840; // "nooverdown.htm"
    enum Choice { kCopyUp, kCopyDown, kCopyOver, kDrawIt };

    CNoOverDownDlg(CWnd* pParent, const CString& title, BOOL bCanCopyDown, BOOL bCanCopyOver)
        : CDialog(IDD, pParent), m_strTitle(title), m_bCanCopyDown(bCanCopyDown), m_bCanCopyOver(bCanCopyOver)
    {
        MapCommand(IDC_HELP, [this] {
            CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
            help.DoModal();
        });
    }
    int m_nChoice = kCopyUp;

protected:
    void BuildControls() override
    {
        SetTemplate(m_strTitle, 186, 96);
        AddButton("Copy up state", IDC_COPY_UP, 14, 10, 160, 10, BS_AUTORADIOBUTTON | WS_GROUP);
        AddButton("Copy down state", IDC_COPY_DOWN, 14, 24, 160, 10, BS_AUTORADIOBUTTON);
        AddButton("Copy over state", IDC_COPY_OVER, 14, 38, 160, 10, BS_AUTORADIOBUTTON);
        AddButton("I will draw it", IDC_DRAW, 14, 52, 160, 10, BS_AUTORADIOBUTTON);
        AddButton("OK", IDOK, 74, 75, 50, 14, BS_DEFPUSHBUTTON);
        AddButton("Cancel", IDCANCEL, 129, 75, 50, 14);
        CRect rc(7, 75, 7 + 16, 75 + 14);
        MapDialogRect(&rc);
        m_btnHelp.Create("help", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc, this, IDC_HELP);
        AddTemplateItem(IDC_HELP, 7, 75, 16, 14);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CWnd* pDown = GetDlgItem(IDC_COPY_DOWN))
            pDown->EnableWindow(m_bCanCopyDown);
        if (CWnd* pOver = GetDlgItem(IDC_COPY_OVER))
            pOver->EnableWindow(m_bCanCopyOver);
        if (CMainFrame* pFrame = QxGetMainFrame())
            m_btnHelp.SetImage(&pFrame->m_bmpShared3, 28, 16);
        m_btnHelp.SetTip(AfxLoadStringOr(2793, "Help"));
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Radio(pDX, IDC_COPY_UP, m_nChoice);
    }

private:
    CString m_strTitle;
    BOOL m_bCanCopyDown, m_bCanCopyOver;
    CBitmapBtn m_btnHelp;
};

BOOL HasObjects(const CKeyFrame* pFrame)
{
    return pFrame && pFrame->GetShapeCount() > 0;
}

} // namespace

void CMainFrame::MapButtonStateCommands()
{
    MapCommand(kUpState, &CMainFrame::OnButtonUpState);
    MapCommand(kOverState, &CMainFrame::OnButtonOverState);
    MapCommand(kDownState, &CMainFrame::OnButtonDownState);
}

void CMainFrame::OnButtonUpState() { EnterButtonState(0); }
void CMainFrame::OnButtonOverState() { EnterButtonState(1); }
void CMainFrame::OnButtonDownState() { EnterButtonState(2); }

void CMainFrame::EnterButtonState(int nState)
{
    const ButtonState& state = kStates[nState];
    if (m_bPlaying || m_nButtonStateMode == state.nMode)
        return;
    // The states are switched only from the button bar while the button's
    // timeline is edited, never in the bones mode, whose frames are not
    // the states.
    CZivDoc* pDoc = GetDocument();
    if (!pDoc || !m_pSymbolBar || !m_pNavBarX || !IsEditingButtonMovie() || m_bBonesMode)
        return;
    CKeyFrame* pTarget = pDoc->GetKeyFrame(nState);
    if (!pTarget)
        return;
    if (nState != 0)
        CloseFloatingHelp();
    pDoc->m_AuditTrail.AddUserAction(state.pszAudit);
    m_pSymbolBar->PressState(state.nCommand);

    if (nState != 0 && !HasObjects(pTarget)) {
        CKeyFrame* pOver = pDoc->GetKeyFrame(1);
        CKeyFrame* pDown = pDoc->GetKeyFrame(2);
        CNoOverDownDlg dlg(this, AfxLoadStringOr(state.nEmptyTitle, state.pszEmptyTitle),
                           nState == 1 && HasObjects(pDown), nState == 2 && HasObjects(pOver));
        if (dlg.DoModal() == IDOK) {
            CKeyFrame* pSource = nullptr;
            switch (dlg.m_nChoice) {
            case CNoOverDownDlg::kCopyUp: pSource = pDoc->GetKeyFrame(0); break;
            case CNoOverDownDlg::kCopyDown: pSource = nState == 1 ? pDown : nullptr; break;
            case CNoOverDownDlg::kCopyOver: pSource = nState == 2 ? pOver : nullptr; break;
            default: break;
            }
            std::vector<ShapeByFrame*> sources;
            for (int i = 0; pSource && i < pSource->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = pSource->GetShape(i))
                    sources.push_back(pShape);
            for (ShapeByFrame* pShape : sources)
                CopyObjectToButtonState(pShape, pTarget);
        }
    }
    if (HasObjects(pTarget))
        if (ShapeByFrame* pLast = pTarget->GetShape(pTarget->GetShapeCount() - 1))
            pLast->Select();

    SetCurrentKeyFrame(nState, 0, 0, 0, 0, 0, 0);
    RefreshObjectList(0);
    m_nButtonStateMode = state.nMode;
    if (m_pNavBarX)
        m_pNavBarX->SetLabel(AfxLoadStringOr(state.nLabel, state.pszLabel));
    PostMessage(WM_COMMAND, kSelectMove, 0);
}

void CMainFrame::CopyObjectToButtonState(ShapeByFrame* pSource, CKeyFrame* pTarget)
{
    CZivDoc* pDoc = GetDocument();
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    if (!pSource || !pTarget || !pMovie)
        return;
    BOOL bComplete = FALSE;
    if (QxIsSpriteLike(pSource)) {
        CMovieClipCopyDlg dlg(this, pSource->IsButton());
        bComplete = dlg.DoModal() == IDOK && dlg.m_nChoice == 1;
    }
    ShapeByFrame* pCopy = nullptr;
    if (bComplete) {
        pCopy = pMovie->CopyShapeThroughTempFile(pSource);
        if (!pCopy)
            return;
        if (CShapeParent* pParent = pCopy->GetParentShape()) {
            CString name;
            if (pCopy->IsButton())
                pDoc->GetNewButtonInstanceName(name);
            else
                pDoc->GetNewMovieClipInstanceName(name);
            pParent->SetName(name);
            // The copy is not exported under the names of its original:
            // its class, base class and linkage ID go.
            if (CZivMovie* pClip = pParent->GetClipMovie()) {
                pClip->m_ClassName.Empty();
                pClip->m_BaseClassName.Empty();
                pClip->m_LinkageName.Empty();
            }
        }
    } else {
        pCopy = pSource->PasteIntoMovie(pDoc);
        if (!pCopy)
            return;
    }
    pTarget->InsertShapeByLevel(pCopy);
    pCopy->Select();
    m_bObjectsSelected = 1;
}
