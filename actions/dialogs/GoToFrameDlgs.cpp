/*
 * Lets the user choose where a go-to-frame action leads: a key frame, or the previous or next
 * frame, with a stop or play choice. One base class builds and runs the dialog, while three thin
 * subclasses select a form, a scene box and the script variant. The key-frame box leaves out
 * marked frames, so m_entryFrames translates its entries to document frame indexes and must be
 * refilled together with the box. OnOK turns the mode and choices back into the flags the caller
 * reads.
 */
#include "actions/dialogs/GoToFrameDlgs.h"

#include "app/ViewFrameDlg.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "platform/Controls.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CGoToFrameDlgBase, CBtnEventsDlgBase)
IMPLEMENT_DYNAMIC(CGoToFrameDlg, CGoToFrameDlgBase)
IMPLEMENT_DYNAMIC(CBtnGoToFrameDlg, CGoToFrameDlgBase)
IMPLEMENT_DYNAMIC(CGoToFrameMobileBtn, CGoToFrameDlgBase)

namespace {

// The leading blank belongs to the sentence form of the text, such as " and stop"; it is trimmed
// for use as a list entry.
CString StopPlayText(UINT nId, const char* fallback)
{
    CString text = AfxLoadStringOr(nId, fallback);
    text.TrimLeft();
    return text;
}

// The key frames of scene s that the box lists: frame groups left out.
std::vector<int> SceneEntryFrames(CZivDoc* pDoc, int s)
{
    std::vector<int> frames;
    if (!pDoc)
        return frames;
    // The range is half open and is cut at the document's key frame count. With first 4, end 8 and
    // frame 6 marked, the result is 4, 5, 7, so box entry 2 means frame 7.
    const int first = pDoc->GetSceneFirstFrame(s);
    int end = pDoc->GetSceneEndFrame(s);
    if (end > pDoc->GetKeyFrameCount())
        end = pDoc->GetKeyFrameCount();
    for (int i = first; i < end; ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        if (pFrame && !pFrame->IsMarked())
            frames.push_back(i);
    }
    return frames;
}

// Gives null when the control is missing or is not a combo box, so callers test the result.
CComboBox* Box(CDialog& dialog, UINT nID)
{
    return dynamic_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(nID)));
}

} // namespace

// Takes over the stored flags and derives the control states from them. The mode handler is mapped
// as an id range, which needs the ids of the three radio buttons to be consecutive.
CGoToFrameDlgBase::CGoToFrameDlgBase(UINT nIDTemplate, Form form, BOOL bScenes, BOOL bAS3, int bGoToKeyFrame,
                                     int bStop, int bPrevious, int bNext, int nKeyFrame, CWnd* pParent)
    : CBtnEventsDlgBase(nIDTemplate, bAS3, TRUE, pParent), m_bStop(bStop), m_bGoToKeyFrame(bGoToKeyFrame),
      m_bPrevious(bPrevious), m_bNext(bNext), m_nKeyFrame(nKeyFrame), m_form(form), m_bScenes(bScenes)
{
    // Mode 0 is key frame, 1 previous and 2 next. If both flags are set previous wins, and with
    // neither the key-frame mode applies.
    m_nMode = m_bPrevious ? 1 : (m_bNext ? 2 : 0);
    // This follows the order of the stop and play entries in the box: 0 is stop, 1 is play. OnOK
    // converts it back the same way.
    m_nStopPlay = m_bStop ? 0 : 1;
    MapCommandRange(IDC_KEY_FRAME_MODE, IDC_NEXT, &CGoToFrameDlgBase::OnMode);
    MapCommand(IDC_VIEW, &CGoToFrameDlgBase::OnViewFrame);
    MapNotify(CBN_SELCHANGE, IDC_SCENES, &CGoToFrameDlgBase::OnSceneChange);
}

void CGoToFrameDlgBase::BuildControls()
{
    const BOOL bMobile = m_form == Form::Mobile;
    const BOOL bButton = m_form == Form::Button;
    const int cx = bMobile ? 257 : (m_bScenes ? 320 : 265);
    const int cy = bMobile ? 44 : (bButton ? 131 : 68);
    if (bMobile) {
        SetTemplate("Go to Key Frame", cx, cy);
        AddStatic("Key frame", IDC_STATIC, 7, 9, 36, 8);
    } else {
        SetTemplate("Go To Frame", cx, cy);
        const BOOL bTween = !m_bScenes;
        // WS_GROUP starts the radio group here; DDX_Radio counts from this button, which makes its
        // result match m_nMode.
        AddButton("Key frame", IDC_KEY_FRAME_MODE, 7, 8, 46, 10, BS_AUTORADIOBUTTON | WS_GROUP);
        AddButton(bTween ? "Previous tween frame" : "Previous frame", IDC_PREVIOUS, 7, 22, 90, 10,
                  BS_AUTORADIOBUTTON);
        AddButton(bTween ? "Next tween frame" : "Next frame", IDC_NEXT, 7, 36, 90, 10, BS_AUTORADIOBUTTON);
    }
    int x = bMobile ? 45 : 56;
    // The scene box is created in all forms, but without scenes it is hidden and disabled and
    // takes no room. With scenes the following controls move 64 units right, so the key-frame box
    // starts at 120 instead of 56.
    CComboBox* pScenes = AddComboBox(IDC_SCENES, x, 7, 60, 100);
    if (m_bScenes) {
        x += 64;
    } else if (pScenes) {
        pScenes->ShowWindow(SW_HIDE);
        pScenes->EnableWindow(FALSE);
    }
    AddComboBox(IDC_KEY_FRAMES, x, 7, 80, 120);
    if (CButton* pView = AddButton("view", IDC_VIEW, x + 83, 7, 16, 14))
        pView->SetTip(AfxLoadStringOr(4271, "Display selected key frame"));
    AddComboBox(IDC_STOP_PLAY, x + 102, 7, 44, 40);
    if (!bMobile)
        AddHelpButton(7, cy - 20, kHelpString);
    if (bButton)
        AddEventControls(7, 52);
    AddButton("OK", IDOK, cx - 57, bMobile ? 26 : 28, 50, 14, BS_DEFPUSHBUTTON);
    // On the mobile form both buttons share a row, with Cancel at 257 - 57 - 54 = 146 and OK at
    // 200. The other forms put Cancel below OK.
    AddButton("Cancel", IDCANCEL, cx - 57 - (bMobile ? 54 : 0), bMobile ? 26 : 45, 50, 14);
}

BOOL CGoToFrameDlgBase::OnInitDialog()
{
    CBtnEventsDlgBase::OnInitDialog();
    // The button forms open 60 pixels to the left of where their client
    // area starts in the usual place, level with it.
    if (m_form != Form::Frame) {
        CenterWindow();
        CPoint origin(0, 0);
        ClientToScreen(&origin);
        // SWP_NOSIZE makes the zero width and height ignored, so only the position changes.
        SetWindowPos(nullptr, origin.x - 60, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CComboBox* pStopPlay = Box(*this, IDC_STOP_PLAY)) {
        // The order of these two calls fixes the meaning of m_nStopPlay: stop must be entry 0 and
        // play entry 1.
        pStopPlay->AddString(StopPlayText(2543, " and stop"));
        pStopPlay->AddString(StopPlayText(2544, " and play"));
        pStopPlay->SetCurSel(m_nStopPlay);
    }
    CZivDoc* pDoc = QxGetDocument();
    // The scene comes from the stored target frame and must be known before the key-frame list is
    // built for it.
    m_nScene = pDoc ? pDoc->GetSceneOfFrame(m_nKeyFrame) : 0;
    if (CComboBox* pScenes = Box(*this, IDC_SCENES)) {
        for (int s = 0; pDoc && m_bScenes && s < pDoc->GetSceneCount(); ++s) {
            CString name;
            if (CScene* pScene = pDoc->GetScene(s))
                pScene->GetName(name);
            pScenes->AddString(name);
        }
        if (m_bScenes)
            pScenes->SetCurSel(m_nScene);
    }
    // The entry of the stored target, when the box lists it.
    const std::vector<int> frames = SceneEntryFrames(pDoc, m_nScene);
    // If the target is not listed, for instance because it is marked, nEntry stays -1 and no entry
    // is selected; OnOK then keeps the old target unless the user picks another.
    int nEntry = -1;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i] == m_nKeyFrame)
            nEntry = static_cast<int>(i);
    }
    FillKeyFrameList(nEntry);
    UpdateControls();
    return TRUE;
}

// Rebuilds the box and m_entryFrames together for m_nScene; nSelect is a position in the box, not
// a frame index, and anything out of range selects nothing.
void CGoToFrameDlgBase::FillKeyFrameList(int nSelect)
{
    CComboBox* pBox = Box(*this, IDC_KEY_FRAMES);
    if (!pBox)
        return;
    pBox->ResetContent();
    CZivDoc* pDoc = QxGetDocument();
    m_entryFrames = SceneEntryFrames(pDoc, m_nScene);
    int n = 0;
    for (int index : m_entryFrames) {
        ++n;
        CString label;
        if (CKeyFrame* pFrame = pDoc->GetKeyFrame(index))
            pFrame->GetName(label);
        // Unnamed frames are numbered by their place in this list, counting named ones as well: if
        // the second of three entries has a name, the third still reads 3.
        if (label.IsEmpty())
            label.Format("Key Frame  %d", n);
        pBox->AddString(label);
    }
    m_nSceneFrame = nSelect >= 0 && nSelect < static_cast<int>(m_entryFrames.size()) ? nSelect : -1;
    if (m_nSceneFrame >= 0)
        pBox->SetCurSel(m_nSceneFrame);
}

void CGoToFrameDlgBase::OnSceneChange()
{
    CComboBox* pScenes = Box(*this, IDC_SCENES);
    CComboBox* pFrames = Box(*this, IDC_KEY_FRAMES);
    if (!pScenes || !pFrames)
        return;
    // The position in the list stays, within the new scene's key frames.
    int nPosition = pFrames->GetCurSel();
    // With nothing selected in the box, the last position recorded in m_nSceneFrame is used
    // instead.
    if (nPosition < 0)
        nPosition = m_nSceneFrame;
    m_nScene = pScenes->GetCurSel() >= 0 ? pScenes->GetCurSel() : 0;
    const int nCount = static_cast<int>(SceneEntryFrames(QxGetDocument(), m_nScene).size());
    // With position 5 and a new scene of 3 entries, entry 2 is selected. An empty scene gives -1,
    // which FillKeyFrameList takes as no selection.
    if (nPosition >= nCount)
        nPosition = nCount - 1;
    FillKeyFrameList(nPosition);
}

void CGoToFrameDlgBase::OnMode(UINT nID)
{
    // The command id's distance from the first radio button is the mode, giving 0, 1 or 2.
    m_nMode = static_cast<int>(nID - IDC_KEY_FRAME_MODE);
    UpdateControls();
}

void CGoToFrameDlgBase::UpdateControls()
{
    // The key frame and the stop or play choice belong to the key-frame mode.
    const BOOL bKeyFrame = m_form == Form::Mobile || m_nMode == 0;
    for (UINT nID : {IDC_KEY_FRAMES, IDC_STOP_PLAY, IDC_VIEW}) {
        if (CWnd* pControl = GetDlgItem(static_cast<int>(nID)))
            pControl->EnableWindow(bKeyFrame);
    }
}

void CGoToFrameDlgBase::OnViewFrame()
{
    CComboBox* pBox = Box(*this, IDC_KEY_FRAMES);
    CZivDoc* pDoc = QxGetDocument();
    if (!pBox || !pDoc)
        return;
    const int nEntry = pBox->GetCurSel();
    // The entry is checked against m_entryFrames because it indexes that vector below.
    if (nEntry < 0 || nEntry >= static_cast<int>(m_entryFrames.size()))
        return;
    m_nSceneFrame = nEntry;
    CString caption;
    pBox->GetLBText(nEntry, caption);
    CRect rect;
    if (CWnd* pView = GetDlgItem(IDC_VIEW))
        pView->GetWindowRect(&rect);
    // The dialog receives the frame, its label and the screen rectangle of the view button; the
    // rectangle stays empty if that button is missing.
    CViewFrame view(pDoc->GetKeyFrame(m_entryFrames[static_cast<size_t>(nEntry)]), caption, rect, this);
    view.DoModal();
}

void CGoToFrameDlgBase::DoDataExchange(CDataExchange* pDX)
{
    CBtnEventsDlgBase::DoDataExchange(pDX);
    // The mobile form never creates the radio buttons, so there is no group to exchange with.
    if (m_form != Form::Mobile)
        DDX_Radio(pDX, IDC_KEY_FRAME_MODE, m_nMode);
}

void CGoToFrameDlgBase::OnOK()
{
    // The exchange brings m_nMode up to date before it is used below; if it fails, the dialog
    // stays open.
    if (!UpdateData(TRUE))
        return;
    if (CComboBox* pFrames = Box(*this, IDC_KEY_FRAMES)) {
        const int nEntry = pFrames->GetCurSel();
        // Without a chosen entry the target stays where it was.
        if (nEntry >= 0 && nEntry < static_cast<int>(m_entryFrames.size())) {
            m_nSceneFrame = nEntry;
            // The box position is translated to a document frame index here. The caller gets that
            // index, not the position.
            m_nKeyFrame = m_entryFrames[static_cast<size_t>(nEntry)];
        }
    }
    if (CComboBox* pStopPlay = Box(*this, IDC_STOP_PLAY)) {
        if (pStopPlay->GetCurSel() >= 0)
            m_nStopPlay = pStopPlay->GetCurSel();
    }
    m_bStop = m_nStopPlay == 0 ? 1 : 0;
    if (m_form == Form::Mobile) {
        m_bGoToKeyFrame = 1;
    } else {
        // Exactly one of the three flags ends up as 1, matching the mode. The key frame chosen
        // above is stored even when previous or next applies.
        m_bGoToKeyFrame = m_nMode == 0 ? 1 : 0;
        m_bPrevious = m_nMode == 1 ? 1 : 0;
        m_bNext = m_nMode == 2 ? 1 : 0;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

CGoToFrameDlg::CGoToFrameDlg(UINT nIDTemplate, int bGoToKeyFrame, int bStop, int bPrevious, int bNext,
                             int nKeyFrame, CWnd* pParent)
    : CGoToFrameDlgBase(nIDTemplate, Form::Frame, nIDTemplate == IDD_SCENES, FALSE, bGoToKeyFrame, bStop, bPrevious,
                        bNext, nKeyFrame, pParent)
{
}

// The template id alone decides the layout: two ids show the scene box, two select the
// ActionScript 3 variant, and IDD_SCENES_AS3 does both.
CBtnGoToFrameDlg::CBtnGoToFrameDlg(UINT nIDTemplate, int bGoToKeyFrame, int bStop, int bPrevious, int bNext,
                                   int nKeyFrame, CWnd* pParent)
    : CGoToFrameDlgBase(nIDTemplate, Form::Button, nIDTemplate == IDD_SCENES || nIDTemplate == IDD_SCENES_AS3,
                        nIDTemplate == IDD_AS3 || nIDTemplate == IDD_SCENES_AS3, bGoToKeyFrame, bStop, bPrevious,
                        bNext, nKeyFrame, pParent)
{
}

// Passes 0 for previous and next, so the mode starts as key frame, and OnOK leaves those two flags
// alone for this form.
CGoToFrameMobileBtn::CGoToFrameMobileBtn(int bGoToKeyFrame, int bStop, int nKeyFrame, CWnd* pParent)
    : CGoToFrameDlgBase(IDD, Form::Mobile, FALSE, FALSE, bGoToKeyFrame, bStop, 0, 0, nKeyFrame, pParent)
{
}
