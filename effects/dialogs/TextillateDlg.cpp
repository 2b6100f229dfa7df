/*
 * Edits the text animation of a shape as three parameter sets, one for the way in, one for the way
 * out and one for the options, each held by its own page of a sheet. The dialog copies the
 * target's effect into the pages, and the row lists then work on those copies, so the target keeps
 * its effect until the dialog is closed. OK deletes the target's effects and builds a new one from
 * the pages; Cancel deletes them too, but puts back a copy saved at the start. A page owns its
 * set, and replacing the set refills the rows.
 */
#include "effects/dialogs/TextillateDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/XmlMenu.h"
#include "effects/ParameterRows.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/described/CssEffects.h"
#include "effects/dialogs/CssEffectsDlg.h"
#include "model/ShapeParent.h"
#include "platform/StringTable.h"

#include <tuple>

namespace {


// Copies p for a new owner, who must delete the result. Null gives null, so an effect that lacks a
// part can be passed straight through.
template <class Kind>
Kind* CloneOf(const CEffect* p)
{
    return p ? dynamic_cast<Kind*>(p->Clone()) : nullptr;
}

} // namespace

// m_Params is a reference into the list that m_pList owns, so m_pList must be declared before it
// and pList must not be null. It binds to *m_pList because pList is already empty after the move.
CTextillatePage::CTextillatePage(UINT nIDTemplate, LPCTSTR lpszCaption, BOOL bAnimation,
                                 std::unique_ptr<CTextillateParmList> pList)
    : CParameterRowsDlg(nIDTemplate, lpszCaption), m_bAnimation(bAnimation), m_pList(std::move(pList)), m_Params(*m_pList)
{
    MapParameterListCommands(m_Params, IDC_PARAMETERS);
    MapCommand(IDC_ADD, [this] { OnAddEffect(); });
    MapCommand(IDC_DELETE, [this] { OnDeleteEffect(); });
    // The row kinds share one handler, which hands the whole list to the set and so need not know
    // which row changed.
    for (UINT nID : {kNumberRow, kTextRow, kTrueRow, kFalseRow, kChoiceRow, kIntegerRow})
        MapCommand(nID, [this] { OnParameterChanged(); });
    MapCommand(IDC_HIDDEN, [this] { m_Params.EndEditing(); });
    m_Params.SetRebuild([this] { FillParameterList(); });
}

CTextillatePage::~CTextillatePage() = default;

void CTextillatePage::BuildControls()
{
    SetTemplate(GetCaption(), 240, 170, WS_CHILD);
    int top = 4;
    if (m_bAnimation) {
        AddStatic("Animation", IDC_STATIC, 4, 6, 40, 8);
        AddEdit(IDC_NAME, 46, 4, 120, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
        AddButton("add", IDC_ADD, 170, 3, 16, 14);
        AddButton("Del", IDC_DELETE, 188, 3, 16, 14);
        top = 20;
    }
    // As the default button, this hidden one receives Enter, which then ends the edit in the row.
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 210, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    // The list ends at 166 in either layout: below the animation strip top is 20 and the height
    // 146, without the strip they are 4 and 162.
    PlaceParameterList(m_Params, IDC_PARAMETERS, 4, top, 232, 166 - top);
}

BOOL CTextillatePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_Params.Attach(this);
    if (m_bAnimation) {
        CMainFrame* pFrame = QxGetMainFrame();
        for (auto [nID, cell, tip, fallback] : {std::tuple{IDC_ADD, QxListButtonCells::kAdd, IDS_ADD, "Add Action"},
                                                {IDC_DELETE, QxListButtonCells::kDelete, IDS_DELETE, "Delete Action"}})
            if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(nID))) {
                if (pFrame)
                    pButton->SetImage(&pFrame->m_bmpShared3, cell, QxListButtonCells::kWidth);
                pButton->SetTip(AfxLoadStringOr(tip, fallback));
            }
    }
    ShowEffectName();
    FillParameterList();
    return TRUE;
}

// Takes ownership of pParameters and deletes the previous set at once; null leaves the page empty.
// Before the window exists the set is merely stored, and OnInitDialog shows it later.
void CTextillatePage::SetParameters(CMotionScriptParameters* pParameters)
{
    m_pParameters.reset(pParameters);
    if (!GetSafeHwnd())
        return;
    ShowEffectName();
    FillParameterList();
}

void CTextillatePage::ShowEffectName()
{
    if (!m_bAnimation)
        return;
    CString name = "none";
    if (m_pParameters)
        m_pParameters->GetDescription(name);
    if (CWnd* pEdit = GetDlgItem(IDC_NAME))
        pEdit->SetWindowText(name);
}

void CTextillatePage::FillParameterList()
{
    if (!m_Params.GetSafeHwnd())
        return;
    m_Params.EndEditing();
    m_Params.DeleteAllRows();
    if (m_pParameters) {
        // The copy is taken before the call, so LoadParameterDescription gets the values as they
        // stood and not the object it is working on. It lives until the rows are made.
        std::unique_ptr<CEffect> pValues(m_pParameters->Clone());
        m_pParameters->LoadParameterDescription(dynamic_cast<CMotionScriptParameters*>(pValues.get()));
        for (int i = 0; i < m_pParameters->GetParameterCount(); ++i)
            m_Params.AddRow(QxCreateParameterRow(m_pParameters->GetParameter(i), this));
    }
    m_Params.Invalidate();
}

void CTextillatePage::OnAddEffect()
{
    CRect rc;
    if (CWnd* pAdd = GetDlgItem(IDC_ADD))
        pAdd->GetWindowRect(&rc);
    CXmlMenuCSSEfects menu;
    const CString label = menu.TrackAt(this, CCSSEffects::MenuFile(), "name", rc.left, rc.bottom, kFirstMenuCommand);
    // A dismissed menu leaves the page as it was.
    if (label.IsEmpty())
        return;
    // The new set replaces the one the page held, so a page has at most one animation.
    SetParameters(NewSet(label, menu.GetChosenFile()));
}

void CTextillatePage::OnDeleteEffect()
{
    if (!m_pParameters)
        return;
    // Editing ends while the set still exists, since SetParameters deletes it.
    m_Params.EndEditing();
    SetParameters(nullptr);
}

void CTextillatePage::OnParameterChanged()
{
    // Either a current row or a last row is enough to go on.
    if (m_Params.GetCurRow() < 0 && !m_Params.GetLastRow())
        return;
    if (!m_pParameters)
        return;
    m_pParameters->FillPropertyList(&m_Params);
    m_Params.Invalidate();
}

// The derived page decides the type of set that "add" creates. The caller owns the result;
// OnAddEffect gives it to SetParameters.
CMotionScriptParameters* CTextillateIn::NewSet(const CString& name, const CString& file) const
{
    return new CTextillateInEffectParameters(name, file);
}

CMotionScriptParameters* CTextillateOut::NewSet(const CString& name, const CString& file) const
{
    return new CTextillateOutEffectParameters(name, file);
}

// --- the dialog

CTextillate::CTextillate(CShapeParent* pTarget, CWnd* pParent) : CDialog(IDD, pParent), m_pTarget(pTarget) {}

CTextillate::~CTextillate() = default;

void CTextillate::BuildControls()
{
    SetTemplate("Text Effects", 310, 200);
    AddButton("OK", IDOK, 256, 6, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 256, 23, 50, 14);
    // An empty placeholder: OnInitDialog fits the sheet to its rectangle.
    AddStatic("", IDC_FRAME, 4, 4, 248, 192);
}

BOOL CTextillate::OnInitDialog()
{
    CDialog::OnInitDialog();
    const auto* pEffect = m_pTarget && m_pTarget->GetTextillateEffectCount() > 0
                              ? dynamic_cast<const CTextillateEffect*>(m_pTarget->GetTextillateEffect(0))
                              : nullptr;
    if (!pEffect) {
        // Without an effect the in and out pages stay empty and show "none", while the options
        // page still gets a default set to edit.
        m_Sheet.m_Options.SetParameters(new CTextillateEffectOptions);
    } else {
        // Kept for OnCancel, separate from the copies that the pages change.
        m_pSavedEffect.reset(pEffect->Clone());
        m_Sheet.m_In.SetParameters(CloneOf<CTextillateInEffectParameters>(pEffect->GetInEffect()));
        m_Sheet.m_Out.SetParameters(CloneOf<CTextillateOutEffectParameters>(pEffect->GetOutEffect()));
        CMotionScriptParameters* pOptions = CloneOf<CTextillateEffectOptions>(pEffect->GetOptions());
        m_Sheet.m_Options.SetParameters(pOptions ? pOptions : new CTextillateEffectOptions);
    }
    // The pages received their sets before they had windows, so each fills its rows when it is
    // created.
    if (m_Sheet.Create(this)) {
        if (CWnd* pFrame = GetDlgItem(IDC_FRAME)) {
            CRect rc;
            pFrame->GetWindowRect(&rc);
            ScreenToClient(&rc);
            m_Sheet.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            m_Sheet.LayoutPages();
        }
        // Every page is made once, the first one last.
        for (int i = m_Sheet.GetPageCount() - 1; i >= 0; --i)
            m_Sheet.SetActivePage(i);
    }
    return TRUE;
}

void CTextillate::OnOK()
{
    if (!m_pTarget) {
        EndDialog(IDOK);
        return;
    }
    // Deleting first does no harm to the pages, whose sets are copies. If neither an in nor an out
    // animation is left, nothing is added back: the shape loses its effect and the options are
    // dropped.
    m_pTarget->DeleteTextillateEffects();
    auto* pIn = dynamic_cast<CTextillateInEffectParameters*>(m_Sheet.m_In.GetParameters());
    auto* pOut = dynamic_cast<CTextillateOutEffectParameters*>(m_Sheet.m_Out.GetParameters());
    if (pIn || pOut) {
        auto* pEffect = new CTextillateEffect;
        // The effect gets its own copies because the pages still own their sets and delete them
        // when they go.
        if (pIn)
            pEffect->SetInEffect(CloneOf<CTextillateInEffectParameters>(pIn));
        if (pOut)
            pEffect->SetOutEffect(CloneOf<CTextillateOutEffectParameters>(pOut));
        if (const CMotionScriptParameters* pOptions = m_Sheet.m_Options.GetParameters())
            pEffect->SetOptions(CloneOf<CTextillateEffectOptions>(pOptions));
        m_pTarget->AddTextillateEffect(pEffect);
    }
    if (CMainFrame* pFrame = QxGetMainFrame())
        if (CZivDoc* pDoc = pFrame->GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    EndDialog(IDOK);
}

void CTextillate::OnCancel()
{
    if (m_pTarget) {
        m_pTarget->DeleteTextillateEffects();
        // With nothing saved, the target ends up without an effect. A clone is added because
        // m_pSavedEffect goes on owning the saved one.
        if (m_pSavedEffect)
            m_pTarget->AddTextillateEffect(m_pSavedEffect->Clone());
    }
    EndDialog(IDCANCEL);
}

void CTextillate::OnDestroy()
{
    // The sheet is a member with a window of its own, taken down here before the base class
    // handles the message. It has no handle if Create failed.
    if (m_Sheet.GetSafeHwnd())
        m_Sheet.DestroyWindow();
    CDialog::OnDestroy();
}
