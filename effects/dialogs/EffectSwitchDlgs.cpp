/*
 * Switches effects of one object on and off by check boxes and can undo it all on Cancel. The base
 * dialog holds the backup, key frame and layout logic, and works through the list methods and the
 * m_Kinds table that each derived dialog supplies in its constructor. A tick edits a new effect,
 * adds it to the object at once and calls MakeRoom, which may change the movie's key frames.
 * Before the first such change SetKeyFramesAside puts copies in the movie; OK then goes through
 * KeepChangedKeyFrames, and other endings through Restore.
 */
#include "effects/dialogs/EffectSwitchDlgs.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "effects/Effect.h"
#include "effects/SimpleTransition.h"
#include "effects/SpinRotateEffect.h"
#include "model/KeyFrame.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

constexpr UINT IDS_EDIT_EFFECT = 2806, IDS_HELP = 2793, IDS_NOT_WITH_MOTION_SCRIPTS = 2818,
               IDS_NOT_WITH_OTHER_SIZE = 2819, IDS_HELP_FADE_SIZE = 4530, IDS_HELP_SPIN_ROTATE = 4529;

} // namespace

// ---------------------------------------------------------------------------
// CEffectSwitchDlg

CEffectSwitchDlg::CEffectSwitchDlg(UINT nIDTemplate, CShapeParent* pShapeParent, CMainFrame* pMainFrame,
                                   UINT nHelpString, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_pShapeParent(pShapeParent), m_pMainFrame(pMainFrame),
      m_nHelpString(nHelpString)
{
    MapCommand(IDC_HELP, &CEffectSwitchDlg::OnHelp);
}

// Deletes leftover copies instead of calling Restore, because the list methods belong to the
// derived class, which is already destroyed here.
CEffectSwitchDlg::~CEffectSwitchDlg()
{
    // DoModal has handed the clones back or dropped them; none is left
    // unless the dialog ran some other way.
    for (CEffect* e : m_Backup)
        delete e;
    // Does nothing after OK or Cancel, as both have cleared m_pAsideMovie.
    RestoreKeyFrames();
}

INT_PTR CEffectSwitchDlg::DoModal()
{
    const INT_PTR nResult = CDialog::DoModal();
    // Catches endings that bypass OnCancel. After OnCancel this second call finds m_bTaken and
    // m_pAsideMovie already cleared and changes nothing.
    if (nResult != IDOK)
        Restore();
    return nResult;
}

void CEffectSwitchDlg::BuildKinds(LPCTSTR lpszCaption, LPCTSTR lpszGroup)
{
    const std::vector<Kind>& kinds = m_Kinds;
    const int nRows = static_cast<int>(kinds.size());
    // Six kinds give 24 + 108 + 26 = 158 units: the group box ends at 129 and the buttons run from
    // 137 to 151. Two kinds give 86, with the buttons at 65.
    const int cy = 24 + nRows * 18 + 26;
    SetTemplate(lpszCaption, 170, cy);
    AddButton(lpszGroup, IDC_STATIC, 7, 7, 156, 14 + nRows * 18, BS_GROUPBOX);
    for (int i = 0; i < nRows; ++i) {
        const int y = 20 + i * 18;
        AddButton(kinds[static_cast<size_t>(i)].pszLabel, kinds[static_cast<size_t>(i)].nCheck, 16, y + 2, 100, 10,
                  BS_AUTOCHECKBOX);
        AddButton("Edit", kinds[static_cast<size_t>(i)].nEdit, 130, y, 16, 14);
    }
    const int yButtons = cy - 21;
    AddButton("?", IDC_HELP, 7, yButtons, 16, 14);
    AddButton("OK", IDOK, 58, yButtons, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 113, yButtons, 50, 14);
}

BOOL CEffectSwitchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edit and help buttons show their pictures and tips.
    for (const Kind& kind : m_Kinds)
        if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(kind.nEdit))) {
            if (m_pMainFrame)
                pButton->SetImage(&m_pMainFrame->m_bmpShared3, QxListButtonCells::kEdit, QxListButtonCells::kWidth,
                                  &m_pMainFrame->m_bmpShared4);
            pButton->SetTip(AfxLoadStringOr(IDS_EDIT_EFFECT, "Edit Effect"));
        }
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP))) {
        if (m_pMainFrame)
            pHelp->SetImage(&m_pMainFrame->m_bmpShared3, QxListButtonCells::kHelp, QxListButtonCells::kWidth);
        pHelp->SetTip(AfxLoadStringOr(IDS_HELP, "Help"));
    }
    // Every effect of the list is kept as it is now.
    for (int i = 0; i < ListCount(); ++i)
        if (CEffect* e = ListAt(i))
            if (CEffect* pClone = e->Clone())
                m_Backup.push_back(pClone);
    // A separate flag is needed because an empty backup is valid too: an object that had no
    // effects must return to none.
    m_bTaken = TRUE;
    return TRUE;
}

void CEffectSwitchDlg::OnOK()
{
    // When the fields cannot be read the dialog stays open, with the backup still whole.
    if (!UpdateData(TRUE))
        return;
    for (CEffect* e : m_Backup)
        delete e;
    m_Backup.clear();
    // The object keeps its present list, so Restore must no longer replace it.
    m_bTaken = FALSE;
    KeepChangedKeyFrames();
    if (CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr)
        pDoc->SetModifiedFlag(TRUE);
    EndDialog(IDOK);
}

void CEffectSwitchDlg::OnCancel()
{
    Restore();
    EndDialog(IDCANCEL);
}

void CEffectSwitchDlg::Restore()
{
    // The key frames come back first, so that the renumbering at the end works on the restored
    // ones. This happens even if no backup of the list was taken.
    RestoreKeyFrames();
    if (!m_bTaken)
        return;
    m_bTaken = FALSE;
    ListDeleteAll();
    // The object takes over each copy. Clearing m_Backup afterwards drops only the pointers, so
    // the destructor does not delete effects now in use.
    for (CEffect* e : m_Backup)
        ListAdd(e);
    m_Backup.clear();
    RenumberOccurrences();
}

void CEffectSwitchDlg::OnHelp()
{
    CContextHelpDlg help(m_nHelpString, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CEffectSwitchDlg::UpdateEditButtons()
{
    for (const Kind& kind : m_Kinds)
        if (CWnd* pEdit = GetDlgItem(kind.nEdit))
            pEdit->EnableWindow(*kind.pMember != 0);
}

// Undoes a tick that was refused or cancelled. Both the member and the check box have already
// changed by then, so both must be set back.
void CEffectSwitchDlg::SwitchOff(const Kind& kind)
{
    *kind.pMember = 0;
    CheckDlgButton(kind.nCheck, BST_UNCHECKED);
}

// On TRUE the author has been told and the kind is already switched off; the caller must add
// nothing.
BOOL CEffectSwitchDlg::RefusedForMotionScript(const Kind& kind)
{
    if (m_pShapeParent->GetMotionScriptCount() == 0)
        return FALSE;
    AfxMessageBox(AfxLoadStringOr(IDS_NOT_WITH_MOTION_SCRIPTS, "Not compatible with motion scripts."), MB_OK);
    SwitchOff(kind);
    return TRUE;
}

// Accepts null, since the search for an effect of the kind may find none.
void CEffectSwitchDlg::EditExisting(CEffect* pEffect)
{
    if (pEffect && pEffect->Edit(FALSE))
        RenumberOccurrences();
}

// Gives the object enough key frames for nFrames more effect frames, where nClaimed of its present
// ones are taken. Example: the object is on frames 5 to 9 (count 5, last 9) of a movie with 12,
// nothing is claimed and 10 are wanted. Then free is 5, missing 6, beyond 4 and inside 2: frames
// 10 and 11 are used, and 4 are added after 11 if bAddFrames is set.
void CEffectSwitchDlg::MakeRoom(int nFrames, int nClaimed, BOOL bAddFrames)
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return;
    int count = 0, first = -1, last = -1;
    pDoc->GetShapeFrameRange(m_pShapeParent, count, first, last);
    if (count <= 0 || last < 0)
        return;
    // Counts from a project file may be large: no sum overflows.
    const long long free = std::max(0LL, static_cast<long long>(count) - nClaimed);
    // The + 1 asks for one frame more than the effect spans: with 10 free and 10 wanted, one is
    // still missing.
    const long long missing = static_cast<long long>(nFrames) - free + 1;
    if (missing <= 0)
        return;
    const long long beyond = std::max(0LL, last + missing - pDoc->GetKeyFrameCount() + 1);
    const long long inside = std::max(0LL, missing - beyond);
    // Must come before the touched frames are recorded, because the first call clears that list.
    // If no key frame will change, the movie keeps its own objects.
    if (inside > 0 || (beyond > 0 && bAddFrames))
        SetKeyFramesAside();
    // Recorded by index, so that OK knows which copies carry a change. Entries of several added
    // effects pile up here until the dialog ends.
    for (long long i = 1; i <= inside; ++i)
        m_TouchedFrames.push_back(last + static_cast<int>(i));
    if (inside > 0)
        m_pMainFrame->AfterKeyFramesChanged(last, static_cast<int>(inside));
    // Without bAddFrames the effect gets only the frames the movie already has after the object.
    if (beyond > 0 && bAddFrames)
        m_pMainFrame->InsertKeyFrames(last + static_cast<int>(inside), static_cast<int>(beyond));
}

void CEffectSwitchDlg::SetKeyFramesAside()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    CZivMovie* pMovie = pDoc ? pDoc->GetCurrentMovie() : nullptr;
    // Only the first call does the work. A later one would take the copies, already changed, for
    // the movie's own key frames.
    if (!pMovie || m_pAsideMovie)
        return;
    m_pAsideMovie = pMovie;
    m_AsideSceneLengths.clear();
    for (int s = 0; s < pDoc->GetSceneCount(); ++s) {
        // A missing scene is stored as 0, so that positions in the list still match scene numbers.
        const CScene* pScene = pDoc->GetScene(s);
        m_AsideSceneLengths.push_back(pScene ? pScene->GetFrameCount() : 0);
    }
    m_AsideFrames.clear();
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pOwn = pMovie->GetKeyFrame(i);
        // Empty places are kept as well, so index i here is key frame i of the movie.
        m_AsideFrames.push_back(pOwn);
        if (!pOwn)
            continue;
        // The copy carries the shapes with their selection, the sounds, the
        // actions and the name; its history starts afresh.
        CKeyFrame* pCopy = pOwn->Duplicate(TRUE);
        pCopy->SetName(pOwn->GetUserName());
        pMovie->SetKeyFrameAt(i, pCopy);
    }
    m_TouchedFrames.clear();
}

void CEffectSwitchDlg::RestoreKeyFrames()
{
    CZivMovie* pMovie = m_pAsideMovie;
    if (!pMovie)
        return;
    // Cleared at once because Restore, DoModal and the destructor can each lead here; the later
    // calls then return early.
    m_pAsideMovie = nullptr;
    // Deletes the copies and any key frames added by MakeRoom. The movie's own ones are not in the
    // array now but in m_AsideFrames.
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i)
        delete pMovie->GetKeyFrame(i);
    // Cuts off the places of added key frames: in MakeRoom's example the array goes from 16 back
    // to 12.
    pMovie->SetKeyFrameArraySize(static_cast<int>(m_AsideFrames.size()));
    for (size_t i = 0; i < m_AsideFrames.size(); ++i)
        pMovie->SetKeyFrameAt(static_cast<int>(i), m_AsideFrames[i]);
    m_AsideFrames.clear();
    if (CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr)
        for (size_t s = 0; s < m_AsideSceneLengths.size() && static_cast<int>(s) < pDoc->GetSceneCount(); ++s)
            if (CScene* pScene = pDoc->GetScene(static_cast<int>(s)))
                pScene->SetFrameCount(m_AsideSceneLengths[s]);
    m_TouchedFrames.clear();
    AfterKeyFramesSwapped();
}

// Puts the movie's own key frames back wherever nothing was changed, so that they keep their
// history, and leaves the copies where MakeRoom recorded a change. In its example 0 to 9 return,
// 10 and 11 stay as copies, and the added 12 to 15 are not visited by the loop.
void CEffectSwitchDlg::KeepChangedKeyFrames()
{
    CZivMovie* pMovie = m_pAsideMovie;
    if (!pMovie)
        return;
    m_pAsideMovie = nullptr;
    // Appending key frames ends every key frame's history, as it does
    // outside the dialog.
    const BOOL bAppended = pMovie->GetKeyFrameCount() > static_cast<int>(m_AsideFrames.size());
    // The added key frames follow the movie's own ones: their indices hold.
    for (size_t i = 0; i < m_AsideFrames.size(); ++i) {
        const int index = static_cast<int>(i);
        CKeyFrame* pOwn = m_AsideFrames[i];
        if (std::find(m_TouchedFrames.begin(), m_TouchedFrames.end(), index) != m_TouchedFrames.end()) {
            // The changed copy stays in the movie, so the key frame it replaces is no longer
            // needed.
            delete pOwn;
            continue;
        }
        delete pMovie->GetKeyFrame(index);
        pMovie->SetKeyFrameAt(index, pOwn);
        if (pOwn && bAppended)
            pOwn->DiscardOtherMods();
    }
    // The saved scene lengths are not applied here: the present lengths include the added key
    // frames.
    m_AsideFrames.clear();
    m_TouchedFrames.clear();
    AfterKeyFramesSwapped();
}

void CEffectSwitchDlg::AfterKeyFramesSwapped()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc)
        return;
    if (CZivMovie* pMovie = pDoc->GetCurrentMovie())
        pMovie->MarkFramesChanged();
    // At least 1, so that the range never ends before its start when there are no frames.
    const int nCount = std::max(1, m_pMainFrame->NavFrameCount());
    m_pMainFrame->SetNavScrollRange(1, nCount, 0);
    pDoc->UpdateAllFrames();
    m_pMainFrame->UpdateSelectionState();
    m_pMainFrame->MarkTimelineFramesDirty();
    m_pMainFrame->MarkTimelineRowsDirty();
    m_pMainFrame->MarkTimelineEffectsDirty();
    m_pMainFrame->RefreshKeyFrameViews(0);
}

void CEffectSwitchDlg::RenumberOccurrences()
{
    if (CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr)
        pDoc->NumberShapeOccurrences(m_pMainFrame->GetCurrentKeyFrameIndex());
}

// ---------------------------------------------------------------------------
// CFadeSizeTransitionsDlg

namespace {

// The values index m_Kinds, so the table in the dialog's constructor must keep this order; the
// last one is the number of kinds.
enum TransitionKind { kFadeIn, kGrow, kZoomIn, kFadeOut, kShrink, kZoomOut, kTransitionKinds };

bool IsTransitionKind(const CEffect* e, int nKind)
{
    switch (nKind) {
    case kFadeIn: return e->IsFadeIn();
    case kGrow: return e->IsExpand();
    case kZoomIn: return e->IsZoomIn();
    case kFadeOut: return e->IsFadeOut();
    case kShrink: return e->IsShrink();
    case kZoomOut: return e->IsZoomOut();
    }
    return false;
}

// The caller owns the result, which is null for an unknown kind; AddTransitionToShape accepts that
// and returns FALSE.
CEffect* NewTransition(int nKind)
{
    switch (nKind) {
    case kFadeIn: return new CFadeIn;
    case kGrow: return new CExpand;
    case kZoomIn: return new CZoomIn;
    case kFadeOut: return new CFadeOut;
    case kShrink: return new CShrink;
    case kZoomOut: return new CZoomOut;
    }
    return nullptr;
}

// The size transition of the same end that keeps the kind out, or -1.
int ConflictingKind(int nKind)
{
    // Only kinds at the same end exclude each other: grow keeps out zoom in but goes with shrink.
    // The fades reach the -1 below and fit with all.
    switch (nKind) {
    case kGrow: return kZoomIn;
    case kZoomIn: return kGrow;
    case kShrink: return kZoomOut;
    case kZoomOut: return kShrink;
    }
    return -1;
}

} // namespace

CFadeSizeTransitionsDlg::CFadeSizeTransitionsDlg(CShapeParent* pShapeParent, CMainFrame* pMainFrame,
                                                 CWnd* pParentWnd)
    : CEffectSwitchDlg(IDD, pShapeParent, pMainFrame, IDS_HELP_FADE_SIZE, pParentWnd)
{
    // In the order of TransitionKind, since each command passes its index on as the kind.
    m_Kinds = {{IDC_FADE_IN, IDC_EDIT_FADE_IN, "Initial fade in", &m_bFadeIn},
               {IDC_GROW, IDC_EDIT_GROW, "Initial grow", &m_bGrow},
               {IDC_ZOOM_IN, IDC_EDIT_ZOOM_IN, "Initial zoom in", &m_bZoomIn},
               {IDC_FADE_OUT, IDC_EDIT_FADE_OUT, "Final fade out", &m_bFadeOut},
               {IDC_SHRINK, IDC_EDIT_SHRINK, "Final shrink", &m_bShrink},
               {IDC_ZOOM_OUT, IDC_EDIT_ZOOM_OUT, "Final zoom out", &m_bZoomOut}};
    for (int i = 0; i < kTransitionKinds; ++i) {
        MapCommand(m_Kinds[static_cast<size_t>(i)].nCheck, [this, i] { OnToggle(i); });
        MapCommand(m_Kinds[static_cast<size_t>(i)].nEdit, [this, i] { OnEdit(i); });
    }
}

// These five methods direct the base dialog's backup, search and restore to the object's
// transitions.
int CFadeSizeTransitionsDlg::ListCount() const { return m_pShapeParent->GetTransitionCount(); }
CEffect* CFadeSizeTransitionsDlg::ListAt(int i) const { return m_pShapeParent->GetTransition(i); }
void CFadeSizeTransitionsDlg::ListAdd(CEffect* pEffect) { m_pShapeParent->AddTransition(pEffect); }
void CFadeSizeTransitionsDlg::ListRemove(CEffect* pEffect) { m_pShapeParent->RemoveTransition(pEffect); }
void CFadeSizeTransitionsDlg::ListDeleteAll() { m_pShapeParent->DeleteTransitions(); }

void CFadeSizeTransitionsDlg::BuildControls()
{
    BuildKinds("Fade and Size Transitions", "Transition Effects");
}

BOOL CFadeSizeTransitionsDlg::OnInitDialog()
{
    CEffectSwitchDlg::OnInitDialog();
    // The boxes are set from the effects the object has now. The members must be right before
    // UpdateEditButtons, which enables each edit button from them.
    for (int i = 0; i < kTransitionKinds; ++i) {
        const Kind& kind = m_Kinds[static_cast<size_t>(i)];
        *kind.pMember = FirstOf([i](const CEffect* e) { return IsTransitionKind(e, i); }) != nullptr;
        CheckDlgButton(kind.nCheck, *kind.pMember ? BST_CHECKED : BST_UNCHECKED);
    }
    UpdateEditButtons();
    return TRUE;
}

void CFadeSizeTransitionsDlg::OnToggle(int nKind)
{
    // The check box has already toggled itself, so the member is flipped to follow it. Each
    // refusal below goes through SwitchOff to keep the two in step.
    const Kind& kind = m_Kinds[static_cast<size_t>(nKind)];
    *kind.pMember = !*kind.pMember;
    if (!*kind.pMember) {
        if (CEffect* e = FirstOf([nKind](const CEffect* p) { return IsTransitionKind(p, nKind); })) {
            ListRemove(e);
            RenumberOccurrences();
        }
    } else if (!RefusedForMotionScript(kind)) {
        const int nConflict = ConflictingKind(nKind);
        // Looks in the object's list and not at the check boxes. Ticking the grow box while a zoom
        // in is present is refused.
        if (nConflict >= 0 && FirstOf([nConflict](const CEffect* p) { return IsTransitionKind(p, nConflict); })) {
            AfxMessageBox(AfxLoadStringOr(IDS_NOT_WITH_OTHER_SIZE, "Not compatible with other size transition."),
                          MB_OK);
            SwitchOff(kind);
        } else if (!AddTransitionToShape(NewTransition(nKind))) {
            SwitchOff(kind);
        }
    }
    // Runs on every path, because a refused tick has changed the member twice.
    UpdateEditButtons();
}

void CFadeSizeTransitionsDlg::OnEdit(int nKind)
{
    if (!*m_Kinds[static_cast<size_t>(nKind)].pMember)
        return;
    EditExisting(FirstOf([nKind](const CEffect* e) { return IsTransitionKind(e, nKind); }));
}

// Takes over pTransition: it ends up in the object's list or is deleted when its editor is
// cancelled.
BOOL CFadeSizeTransitionsDlg::AddTransitionToShape(CEffect* pTransition)
{
    if (!pTransition)
        return FALSE;
    if (!pTransition->Edit(TRUE)) {
        delete pTransition;
        return FALSE;
    }
    // The fades count against the fades, the size transitions against
    // the size transitions.
    const BOOL bFade = pTransition->IsFadeIn() || pTransition->IsFadeOut();
    // Measured before ListAdd, or the new transition's own frames would count as already claimed
    // and too many key frames would be asked for.
    const int nClaimed = bFade ? m_pShapeParent->GetTransitionSpans() : m_pShapeParent->GetGrowShrinkSpans();
    ListAdd(pTransition);
    MakeRoom(pTransition->GetFrameCount(), nClaimed, pTransition->GetAddFrames());
    RenumberOccurrences();
    return TRUE;
}

// ---------------------------------------------------------------------------
// CRotateSpinEffectsDlg

namespace {

// The values index m_Kinds here too, so the constructor's table must list rotate first.
enum SpinRotateKind { kRotate, kSpin, kSpinRotateKinds };

bool IsSpinRotateKind(const CEffect* e, int nKind)
{
    return nKind == kRotate ? e->IsRotate() : e->IsSpin();
}

} // namespace

CRotateSpinEffectsDlg::CRotateSpinEffectsDlg(CShapeParent* pShapeParent, CMainFrame* pMainFrame, CWnd* pParentWnd)
    : CEffectSwitchDlg(IDD, pShapeParent, pMainFrame, IDS_HELP_SPIN_ROTATE, pParentWnd)
{
    m_Kinds = {{IDC_ROTATE, IDC_EDIT_ROTATE, "Rotate", &m_bRotate}, {IDC_SPIN, IDC_EDIT_SPIN, "Spin", &m_bSpin}};
    for (int i = 0; i < kSpinRotateKinds; ++i) {
        MapCommand(m_Kinds[static_cast<size_t>(i)].nCheck, [this, i] { OnToggle(i); });
        MapCommand(m_Kinds[static_cast<size_t>(i)].nEdit, [this, i] { OnEdit(i); });
    }
}

// The same five methods for the object's spin and rotate effects, which are a list apart from its
// transitions.
int CRotateSpinEffectsDlg::ListCount() const { return m_pShapeParent->GetSpinRotateCount(); }
CEffect* CRotateSpinEffectsDlg::ListAt(int i) const { return m_pShapeParent->GetSpinRotate(i); }
void CRotateSpinEffectsDlg::ListAdd(CEffect* pEffect) { m_pShapeParent->AddSpinRotate(pEffect); }
void CRotateSpinEffectsDlg::ListRemove(CEffect* pEffect) { m_pShapeParent->RemoveSpinRotate(pEffect); }
void CRotateSpinEffectsDlg::ListDeleteAll() { m_pShapeParent->DeleteSpinRotateEffects(); }

void CRotateSpinEffectsDlg::BuildControls()
{
    BuildKinds("Rotate and Spin Effects", "Effects");
}

BOOL CRotateSpinEffectsDlg::OnInitDialog()
{
    CEffectSwitchDlg::OnInitDialog();
    for (int i = 0; i < kSpinRotateKinds; ++i) {
        const Kind& kind = m_Kinds[static_cast<size_t>(i)];
        *kind.pMember = FirstOf([i](const CEffect* e) { return IsSpinRotateKind(e, i); }) != nullptr;
        CheckDlgButton(kind.nCheck, *kind.pMember ? BST_CHECKED : BST_UNCHECKED);
    }
    UpdateEditButtons();
    return TRUE;
}

void CRotateSpinEffectsDlg::OnToggle(int nKind)
{
    const Kind& kind = m_Kinds[static_cast<size_t>(nKind)];
    *kind.pMember = !*kind.pMember;
    if (!*kind.pMember) {
        if (CEffect* e = FirstOf([nKind](const CEffect* p) { return IsSpinRotateKind(p, nKind); })) {
            ListRemove(e);
            RenumberOccurrences();
        }
    } else if (!RefusedForMotionScript(kind)) {
        // The cast gives both branches one pointer type; the conditional would not compile with
        // two unrelated class pointers.
        CEffect* pNew = nKind == kRotate ? static_cast<CEffect*>(new CRotateEffect) : new CSpinEffect;
        if (!AddSpinRotateToShape(pNew))
            SwitchOff(kind);
    }
    UpdateEditButtons();
}

void CRotateSpinEffectsDlg::OnEdit(int nKind)
{
    if (!*m_Kinds[static_cast<size_t>(nKind)].pMember)
        return;
    EditExisting(FirstOf([nKind](const CEffect* e) { return IsSpinRotateKind(e, nKind); }));
}

// Takes over pEffect, as AddTransitionToShape does, but makes room in two steps, because a
// rotation can have a span at each end of the object. Example with 5 frames, initial and final
// spans of 5 and nothing claimed: the first step misses 1 frame and brings the object to 6. If the
// end frame is then 5, one frame is free and the second step misses 5, which gives 11.
BOOL CRotateSpinEffectsDlg::AddSpinRotateToShape(CEffect* pEffect)
{
    if (!pEffect->Edit(TRUE)) {
        delete pEffect;
        return FALSE;
    }
    // The spans are counted one after the other: first what the object's
    // effects claim without the new one, then with its initial span.
    const int bInitial = pEffect->GetInitialFramesFlag();
    const int bFinal = pEffect->GetFinalFramesFlag();
    // Both flags are off while the effect enters the list, so neither span counts until its turn;
    // the author's answers are kept in the two locals.
    pEffect->SetInitialFramesFlag(0);
    pEffect->SetFinalFramesFlag(0);
    int nClaimed = m_pShapeParent->GetEffectsEndFrame();
    ListAdd(pEffect);
    pEffect->SetInitialFramesFlag(bInitial);
    if (bInitial)
        MakeRoom(pEffect->GetInitialFrameCount(), nClaimed, pEffect->GetAddFrames());
    // Read again with the initial span switched on and the final one still off. Were the final
    // flag set first, that span could count as claimed and be asked for twice.
    nClaimed = m_pShapeParent->GetEffectsEndFrame();
    pEffect->SetFinalFramesFlag(bFinal);
    if (bFinal)
        MakeRoom(pEffect->GetFinalFrameCount(), nClaimed, pEffect->GetAddFrames());
    RenumberOccurrences();
    return TRUE;
}
