/*
 * Lets the user pick a stretch of key frames to play, either by its first and last key frame or by
 * counts around the current one. In the absolute dialog, FillFrames fills a list and its vector of
 * key-frame indexes together, and Chosen later turns the selected row back into an index through
 * that vector, so the two must change together. OnOK checks the order and stores the interval in
 * the document, where OnInitDialog looks for it the next time. The relative dialog needs no such
 * vector, since a row's position is itself the value.
 */
#include "app/PlayIntervalDlgs.h"

#include "app/ViewFrameDlg.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

constexpr int kIntervalFrameChoices = 10;   // "0" to "9"

CComboBox* IntervalList(CDialog& d, UINT nID)
{
    return static_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(nID)));
}

// The list text of a key frame: its name, else "Key frame " and its number.
CString IntervalRowText(CKeyFrame* pFrame, int nNumber)
{
    if (!pFrame->GetUserName().IsEmpty())
        return pFrame->GetUserName();
    CString number;
    number.Format("%d", nNumber);
    return AfxLoadStringOr(2288, "Key frame ") + number;
}

// Whether a remembered interval still fits the movie's key frames.
BOOL IntervalFits(int nStart, int nEnd, int nKeyFrames)
{
    // The end must lie below the count: with 5 key frames, 1 to 4 fits and 1 to 5 does not.
    // Without a movie the caller passes a count of 0, and nothing fits.
    return nStart >= 0 && nEnd >= 0 && nStart < nEnd && nEnd < nKeyFrames;
}

} // namespace

// ---------------------------------------------------------------------------
// CPlayIntervalDlg

IMPLEMENT_DYNAMIC(CPlayIntervalDlg, CDialog)

CPlayIntervalDlg::CPlayIntervalDlg(CZivDoc* pDoc, BOOL bScenes, CWnd* pParent)
    : CDialog(bScenes ? IDD_SCENES : IDD, pParent), m_pDoc(pDoc), m_bScenes(bScenes)
{
    // The row vectors are passed by reference when the button is pressed, so ShowFrame sees the
    // rows of the latest FillFrames.
    MapCommand(IDC_VIEW_START, [this] { ShowFrame(IDC_START, IDC_VIEW_START, m_startRows); });
    MapCommand(IDC_VIEW_END, [this] { ShowFrame(IDC_END, IDC_VIEW_END, m_endRows); });
    MapNotify(CBN_SELCHANGE, IDC_START_SCENE, &CPlayIntervalDlg::OnStartScene);
    MapNotify(CBN_SELCHANGE, IDC_END_SCENE, &CPlayIntervalDlg::OnEndScene);
}

void CPlayIntervalDlg::BuildControls()
{
    // The scenes' lists take 60 more units: the view buttons move from 120 to 180, and OK and
    // Cancel, placed from the right edge, from 144 to 204.
    const int cx = m_bScenes ? 261 : 201;
    SetTemplate("Play Portion of Movie (Absolute Frames)", cx, 43);
    const int lists = m_bScenes ? 60 : 0;
    AddStatic("Start at", IDC_STATIC, 7, 9, 30, 8);
    AddComboBox(IDC_START, 40, 7, 76, 120);
    if (m_bScenes)
        AddComboBox(IDC_START_SCENE, 120, 7, 56, 120);
    if (CButton* pView = AddButton("view", IDC_VIEW_START, 120 + lists, 6, 22, 14))
        pView->SetTip(AfxLoadStringOr(4257, "View Starting Frame in Underlying Movie"));
    AddStatic("End at", IDC_STATIC, 7, 26, 30, 8);
    AddComboBox(IDC_END, 40, 24, 76, 120);
    if (m_bScenes)
        AddComboBox(IDC_END_SCENE, 120, 24, 56, 120);
    if (CButton* pView = AddButton("view", IDC_VIEW_END, 120 + lists, 23, 22, 14))
        pView->SetTip(AfxLoadStringOr(4258, "View Ending Frame in Underlying Movie"));
    AddButton("OK", IDOK, cx - 57, 6, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, cx - 57, 23, 50, 14);
}

std::vector<int> CPlayIntervalDlg::RowsOf(int nScene) const
{
    std::vector<int> rows;
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return rows;
    int first = 0, end = pMovie->GetKeyFrameCount();
    // With scenes, the scene's range replaces that of the whole movie. The end is exclusive, and
    // the loop also checks the movie's own count, so a range reaching past it adds no rows.
    if (m_bScenes)
        m_pDoc->GetSceneFrameRange(nScene, first, end);
    for (int k = first; k < end && k < pMovie->GetKeyFrameCount(); ++k)
        if (CKeyFrame* pFrame = pMovie->GetKeyFrame(k); pFrame && !pFrame->IsMarked())
            rows.push_back(k);
    return rows;
}

void CPlayIntervalDlg::FillFrames(UINT nList, int nScene, std::vector<int>& rows, int nSelect)
{
    rows = RowsOf(nScene);
    CComboBox* pList = IntervalList(*this, nList);
    if (!pList)
        return;
    pList->ResetContent();
    // Without a movie RowsOf has returned no rows, so the loop below does not touch pMovie.
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    const int first = m_bScenes ? m_pDoc->GetSceneFirstFrame(nScene) : 0;
    // Without scenes, left-out key frames leave gaps in the numbers: rows {0, 2} are numbered 1
    // and 3, while in a scene they are numbered 1 and 2.
    for (size_t r = 0; r < rows.size(); ++r) {
        // Scenes number their key frames by the rows listed.
        const int number = m_bScenes ? static_cast<int>(r) + 1 : rows[r] + 1 - first;
        pList->AddString(IntervalRowText(pMovie->GetKeyFrame(rows[r]), number));
    }
    // nSelect: a key-frame index, or -1 for the first row, -2 for the last.
    int row = nSelect == -2 ? static_cast<int>(rows.size()) - 1 : 0;
    // An index that is not among the rows, such as that of a marked key frame, leaves the first
    // row selected.
    for (size_t r = 0; nSelect >= 0 && r < rows.size(); ++r)
        if (rows[r] == nSelect)
            row = static_cast<int>(r);
    if (!rows.empty())
        pList->SetCurSel(row);
}

BOOL CPlayIntervalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    const int keyFrames = pMovie ? pMovie->GetKeyFrameCount() : 0;
    const BOOL bRemembered = IntervalFits(m_pDoc->m_nPlayIntervalStart, m_pDoc->m_nPlayIntervalEnd, keyFrames);
    int startScene = 0, endScene = 0;
    if (m_bScenes) {
        for (UINT nID : {IDC_START_SCENE, IDC_END_SCENE}) {
            CComboBox* pScenes = IntervalList(*this, nID);
            for (int i = 0; pScenes && i < m_pDoc->m_Scenes.GetSize(); ++i)
                pScenes->AddString(m_pDoc->m_Scenes[i] ? m_pDoc->m_Scenes[i]->GetSceneName() : CString());
        }
        if (bRemembered) {
            // A negative result falls back to the first scene, because the value serves both as a
            // list row and as a scene index.
            startScene = std::max(0, m_pDoc->GetSceneOfFrame(m_pDoc->m_nPlayIntervalStart));
            endScene = std::max(0, m_pDoc->GetSceneOfFrame(m_pDoc->m_nPlayIntervalEnd));
        }
        IntervalList(*this, IDC_START_SCENE)->SetCurSel(startScene);
        IntervalList(*this, IDC_END_SCENE)->SetCurSel(endScene);
    }
    // The frame lists come last, because their rows depend on the scenes chosen above. With
    // nothing remembered, the first and last rows are selected.
    FillFrames(IDC_START, startScene, m_startRows, bRemembered ? m_pDoc->m_nPlayIntervalStart : -1);
    FillFrames(IDC_END, endScene, m_endRows, bRemembered ? m_pDoc->m_nPlayIntervalEnd : -2);
    return TRUE;
}

void CPlayIntervalDlg::OnStartScene()
{
    const int scene = IntervalList(*this, IDC_START_SCENE)->GetCurSel();
    // GetCurSel gives -1 without a selection, which counts as the first scene. The start goes to
    // the first row here and the end to the last row in OnEndScene, so picking one scene in both
    // lists covers all its listed key frames.
    FillFrames(IDC_START, std::max(0, scene), m_startRows, -1);
}

void CPlayIntervalDlg::OnEndScene()
{
    const int scene = IntervalList(*this, IDC_END_SCENE)->GetCurSel();
    FillFrames(IDC_END, std::max(0, scene), m_endRows, -2);
}

// Returns -1 when the control is missing, nothing is selected or the row has no entry, and the
// callers then do nothing. With rows {0, 2, 5}, row 1 gives key frame 2.
int CPlayIntervalDlg::Chosen(UINT nList, const std::vector<int>& rows) const
{
    const CComboBox* pList = static_cast<const CComboBox*>(GetDlgItem(static_cast<int>(nList)));
    const int row = pList ? pList->GetCurSel() : -1;
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : -1;
}

void CPlayIntervalDlg::ShowFrame(UINT nList, UINT nButton, const std::vector<int>& rows)
{
    const int index = Chosen(nList, rows);
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    if (index < 0 || !pMovie)
        return;
    CString caption;
    // Chosen has returned an index, so the list exists and has a selection whose text can be read.
    IntervalList(*this, nList)->GetLBText(IntervalList(*this, nList)->GetCurSel(), caption);
    CRect rect;
    if (CWnd* pButton = GetDlgItem(static_cast<int>(nButton)))
        pButton->GetWindowRect(&rect);
    CViewFrame view(pMovie->GetKeyFrame(index), caption, rect, this);
    view.DoModal();
}

void CPlayIntervalDlg::OnOK()
{
    const int start = Chosen(IDC_START, m_startRows);
    const int end = Chosen(IDC_END, m_endRows);
    // Returning without the base call keeps the dialog open. Nothing is stored until both checks
    // have passed, and the same key frame at both ends is accepted.
    if (start < 0 || end < 0)
        return;
    if (end < start) {
        AfxMessageBox(AfxLoadStringOr(2814, "Start frame is after end frame."), MB_OK);
        return;
    }
    m_nStart = m_pDoc->m_nPlayIntervalStart = start;
    m_nEnd = m_pDoc->m_nPlayIntervalEnd = end;
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------
// CPlayIntervalRelativeDlg

IMPLEMENT_DYNAMIC(CPlayIntervalRelativeDlg, CDialog)

CPlayIntervalRelativeDlg::CPlayIntervalRelativeDlg(int nBefore, int nAfter, CWnd* pParent)
    : CDialog(IDD, pParent), m_nBefore(nBefore), m_nAfter(nAfter)
{
    // Nothing remembered: 0 before, 2 after.
    if (m_nBefore < 0 || m_nAfter < 0) {
        // One negative value replaces both: 3 and -1 become 0 and 2, not 3 and 2.
        m_nBefore = 0;
        m_nAfter = 2;
    }
}

void CPlayIntervalRelativeDlg::BuildControls()
{
    SetTemplate("Play Interval (Relative Frames)", 229, 52);
    AddStatic("Start at", IDC_STATIC, 7, 9, 30, 8);
    AddComboBox(IDC_BEFORE, 40, 7, 30, 120);
    AddStatic("frames before current frame", IDC_STATIC, 74, 9, 96, 8);
    AddStatic("End at", IDC_STATIC, 7, 28, 30, 8);
    AddComboBox(IDC_AFTER, 40, 26, 30, 120);
    AddStatic("frames after current frame", IDC_STATIC, 74, 28, 96, 8);
    AddButton("OK", IDOK, 172, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 172, 26, 50, 14);
}

BOOL CPlayIntervalRelativeDlg::OnInitDialog()
{
    // The lists are filled before the base call, because that call runs DoDataExchange, which can
    // only select rows that already exist.
    for (UINT nID : {IDC_BEFORE, IDC_AFTER})
        if (CComboBox* pList = IntervalList(*this, nID))
            for (int n = 0; n < kIntervalFrameChoices; ++n) {
                CString text;
                text.Format("%d", n);
                pList->AddString(text);
            }
    return CDialog::OnInitDialog();
}

void CPlayIntervalRelativeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The rows start at 0 and count up by one, so the row index is the number of frames. Each
    // range check directly follows its own exchange, as MFC requires; a list without a selection
    // gives -1 and is refused.
    DDX_CBIndex(pDX, IDC_BEFORE, m_nBefore);
    DDV_MinMaxInt(pDX, m_nBefore, 0, kIntervalFrameChoices - 1);
    DDX_CBIndex(pDX, IDC_AFTER, m_nAfter);
    DDV_MinMaxInt(pDX, m_nAfter, 0, kIntervalFrameChoices - 1);
}
