#include "effects/dialogs/CssEffectsDlg.h"

#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/XmlMenu.h"
#include "effects/ParameterRows.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/described/CssEffects.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <tuple>

namespace {

constexpr UINT IDS_UP = 4253, IDS_DOWN = 4254;
const char* const kBrowserSupportPage = "https://developer.mozilla.org/en-US/docs/Web/CSS/animation#browser_compatibility";

} // namespace

CCSSEffects::CCSSEffects(CShapeParent* pTarget, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent)
    : CParameterRowsDlg(IDD, pParent), m_pTarget(pTarget), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp())
{
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), kHelp, IDC_HIDDEN, IDC_PREVIEW, IDC_REPLAY,
                     IDC_PREVIEW_ALL})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_X);
    SetControlInfo(kList, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_PARAMETERS, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_BROWSER, ANCHOR_MOVE_Y);

    AddCommandEntry(LBN_SELCHANGE, kList, kList, [this](UINT) { OnSelChangeEffectList(); });
    MapParameterListCommands(m_Params, IDC_PARAMETERS);
    MapCommand(kAdd, &CCSSEffects::OnAddEffect);
    MapCommand(kDelete, &CCSSEffects::OnDeleteEffect);
    MapCommand(kUp, [this] { OnMoveEffect(-1); });
    MapCommand(kDown, [this] { OnMoveEffect(1); });
    for (UINT nID : {kNumberRow, kTextRow, kTrueRow, kFalseRow, kChoiceRow, kIntegerRow})
        MapCommand(nID, [this] { OnParameterChanged(); });
    MapCommand(kBuildPreview, &CCSSEffects::OnPreview);
    MapCommand(IDC_PREVIEW, [this] {
        if (m_pMainFrame)
            m_pMainFrame->PostMessage(WM_COMMAND, kPlayInBrowser);
    });
    MapCommand(kHelp, &CCSSEffects::OnHelp);
    MapCommand(IDC_HIDDEN, [this] { m_Params.EndEditing(); });
    m_Params.SetRebuild([this] { FillParameterList(); });
}

CCSSEffects::~CCSSEffects() = default;

CString CCSSEffects::MenuFile()
{
    return CMotionScriptParameters::ProgramFolder() + "/CSS3 Animation Effects/cssmenuitems.xml";
}

void CCSSEffects::BuildControls()
{
    SetTemplate("CSS3 Animation Effects", 330, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 270, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    AddButton("OK", IDOK, 276, 18, 50, 14);
    AddButton("Cancel", IDCANCEL, 276, 35, 50, 14);
    AddButton("Preview", IDC_PREVIEW, 276, 56, 50, 14);
    AddButton("help", kHelp, 310, 1, 16, 14);
    AddButton("add", kAdd, 4, 4, 16, 14);
    AddButton("Del", kDelete, 22, 4, 16, 14);
    AddButton("up", kUp, 40, 4, 16, 14);
    AddButton("down", kDown, 58, 4, 16, 14);
    AddListBox(kList, 4, 20, 100, 176, LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    PlaceParameterList(m_Params, IDC_PARAMETERS, 108, 4, 164, 192);
    // The preview control, Replay and "Preview all" stay hidden: "Preview"
    // plays the movie in a web browser.
    for (auto [nID, text, y] : {std::tuple{IDC_REPLAY, "Replay", 90}, {IDC_PREVIEW_ALL, "Preview all", 76}}) {
        if (CButton* pButton = AddButton(text, nID, 276, y, 50, 12, WS_DISABLED))
            pButton->ShowWindow(SW_HIDE);
    }
}

CListBox* CCSSEffects::List() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(kList));
}

CCSSEffectParameters* CCSSEffects::Selected() const
{
    return m_nSelected >= 0 && m_nSelected < static_cast<int>(m_Effects.size())
               ? m_Effects[static_cast<size_t>(m_nSelected)].get()
               : nullptr;
}

BOOL CCSSEffects::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    m_Params.Attach(this);
    const struct
    {
        UINT nID;
        int cell;
        UINT tip;
        const char* fallback;
    } buttons[] = {
        {kHelp, QxListButtonCells::kHelp, IDS_HELP_TIP, "Help"},
        {kAdd, QxListButtonCells::kAdd, IDS_ADD, "Add Action"},
        {kDelete, QxListButtonCells::kDelete, IDS_DELETE, "Delete Action"},
        {kUp, QxListButtonCells::kUp, IDS_UP, "Move Action Up"},
        {kDown, QxListButtonCells::kDown, IDS_DOWN, "Move Action Down"},
    };
    for (const auto& b : buttons)
        if (auto* pButton = dynamic_cast<CButton*>(GetDlgItem(b.nID))) {
            if (m_pMainFrame)
                pButton->SetImage(&m_pMainFrame->m_bmpShared3, b.cell, QxListButtonCells::kWidth);
            pButton->SetTip(AfxLoadStringOr(b.tip, b.fallback));
        }

    for (int i = 0; m_pTarget && i < m_pTarget->GetCssEffectCount(); ++i) {
        auto* pEffect = dynamic_cast<CCSSEffectParameters*>(m_pTarget->GetCssEffect(i));
        if (!pEffect)
            continue;
        m_SavedEffects.emplace_back(dynamic_cast<CCSSEffectParameters*>(pEffect->Clone()));
        m_Effects.emplace_back(dynamic_cast<CCSSEffectParameters*>(pEffect->Clone()));
    }
    m_nSelected = m_Effects.empty() ? -1 : 0;
    FillEffectList();
    m_nPrevSelected = m_nSelected;
    FillParameterList();
    PostMessage(WM_COMMAND, kBuildPreview);
    return TRUE;
}

void CCSSEffects::FillEffectList()
{
    CListBox* pList = List();
    if (!pList)
        return;
    pList->ResetContent();
    for (const auto& pEffect : m_Effects) {
        CString name;
        pEffect->GetDescription(name);
        pList->AddString(name);
    }
    pList->SetCurSel(m_nSelected);
    UpdateButtons();
}

void CCSSEffects::UpdateButtons()
{
    const auto enable = [this](UINT nID, bool bEnable) {
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->EnableWindow(bEnable ? TRUE : FALSE);
    };
    enable(kDelete, m_nSelected != -1);
    enable(kUp, m_nSelected > 0);
    enable(kDown, m_nSelected != -1 && m_nSelected < static_cast<int>(m_Effects.size()) - 1);
}

void CCSSEffects::FillParameterList()
{
    m_Params.EndEditing();
    m_Params.DeleteAllRows();
    CCSSEffectParameters* pEffect = Selected();
    if (pEffect) {
        std::unique_ptr<CEffect> pValues(pEffect->Clone());
        pEffect->LoadParameterDescription(dynamic_cast<CMotionScriptParameters*>(pValues.get()));
        for (int i = 0; i < pEffect->GetParameterCount(); ++i)
            m_Params.AddRow(QxCreateParameterRow(pEffect->GetParameter(i), this));
    }
    m_Params.Invalidate();
    UpdateButtons();
}

void CCSSEffects::OnAddEffect()
{
    CRect rc;
    if (CWnd* pAdd = GetDlgItem(kAdd))
        pAdd->GetWindowRect(&rc);
    CXmlMenuCSSEfects menu;
    const CString label = menu.TrackAt(this, MenuFile(), "name", rc.left, rc.bottom, kFirstMenuCommand);
    // A dismissed menu (or one that could not be read) adds nothing.
    if (label.IsEmpty())
        return;
    AddChosenEffect(std::make_unique<CCSSEffectParameters>(label, menu.GetChosenFile()));
}

void CCSSEffects::AddChosenEffect(std::unique_ptr<CCSSEffectParameters> pEffect)
{
    if (m_pTarget && m_pTarget->GetMotionScriptCount() >= 1) {
        AfxMessageBox(AfxLoadStringOr(IDS_NOT_WITH_TRANSITIONS,
                                      "Motion scripts cannot be used with regular fade, size, rotate, or spin "
                                      "effects."));
        m_nSelected = m_nPrevSelected;
        if (CListBox* pList = List())
            pList->SetCurSel(m_nSelected);
        return;
    }
    m_Effects.push_back(std::move(pEffect));
    m_nSelected = static_cast<int>(m_Effects.size()) - 1;
    FillEffectList();
    FillParameterList();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CCSSEffects::OnDeleteEffect()
{
    if (m_nSelected == -1 || m_Effects.empty() || m_nSelected >= static_cast<int>(m_Effects.size()))
        return;
    m_Params.EndEditing();
    m_Effects.erase(m_Effects.begin() + m_nSelected);
    // The first remaining effect is selected, whichever went.
    m_nSelected = m_Effects.empty() ? -1 : 0;
    FillEffectList();
    FillParameterList();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CCSSEffects::OnMoveEffect(int delta)
{
    const int to = m_nSelected + delta;
    if (m_nSelected == -1 || to < 0 || to >= static_cast<int>(m_Effects.size()))
        return;
    m_Params.EndEditing();
    std::swap(m_Effects[static_cast<size_t>(m_nSelected)], m_Effects[static_cast<size_t>(to)]);
    m_nSelected = to;
    FillEffectList();
    FillParameterList();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CCSSEffects::OnSelChangeEffectList()
{
    StopRefreshTimer();
    CListBox* pList = List();
    const int n = pList ? pList->GetCurSel() : -1;
    if (n < 0 || n >= pList->GetCount())
        return;
    m_nPrevSelected = m_nSelected;
    m_nSelected = n;
    FillParameterList();
    StartRefreshTimer();
    UpdateButtons();
}

void CCSSEffects::OnParameterChanged()
{
    if (m_Params.GetCurRow() < 0 && !m_Params.GetLastRow())
        return;
    CCSSEffectParameters* pEffect = Selected();
    if (!pEffect)
        return;
    pEffect->FillPropertyList(&m_Params);
    m_Params.Invalidate();
    // The object gets the edit at once, so that "Preview" plays it.
    GiveToTarget(m_Effects);
    StartRefreshTimer();
}

void CCSSEffects::GiveToTarget(const std::vector<std::unique_ptr<CCSSEffectParameters>>& effects)
{
    if (!m_pTarget)
        return;
    m_pTarget->DeleteCssEffects();
    for (const auto& pEffect : effects)
        if (CEffect* pClone = pEffect->Clone())
            m_pTarget->AddCssEffect(pClone);
}

void CCSSEffects::OnPreview()
{
    StopRefreshTimer();
    if (m_bBusy)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    m_Params.EndEditing();
    if (m_pDoc)
        m_pDoc->PumpMessages(TRUE);
    QxWriteBlankPage(QxPreviewPagePath(), m_pApp ? m_pApp->bMarkOfWeb : TRUE);
    GiveToTarget(m_Effects);
    if (m_pDoc)
        m_pDoc->PumpMessages(TRUE);
    m_bBusy = FALSE;
}

void CCSSEffects::OnHelp()
{
    m_Params.EndEditing();
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}

void CCSSEffects::StartRefreshTimer()
{
    StopRefreshTimer();
    m_nRefreshTimer = SetTimer(kRefreshTimer, 500, nullptr);
    if (!m_nRefreshTimer)
        AfxMessageBox("Unable to obtain timer", MB_OK | MB_SYSTEMMODAL);
}

void CCSSEffects::StopRefreshTimer()
{
    if (m_nRefreshTimer) {
        KillTimer(m_nRefreshTimer);
        m_nRefreshTimer = 0;
    }
}

void CCSSEffects::OnTimer(UINT_PTR nIDEvent)
{
    if (m_nRefreshTimer && nIDEvent == m_nRefreshTimer) {
        StopRefreshTimer();
        return;
    }
    CResizingDialog::OnTimer(nIDEvent);
}

void CCSSEffects::OnOK()
{
    StopRefreshTimer();
    if (m_bBusy)
        return;
    m_Params.EndEditing();
    if (CCSSEffectParameters* pEffect = Selected())
        pEffect->FillPropertyList(&m_Params);
    GiveToTarget(m_Effects);
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    EndDialog(IDOK);
}

void CCSSEffects::OnCancel()
{
    StopRefreshTimer();
    if (m_bBusy)
        return;
    GiveToTarget(m_SavedEffects);
    EndDialog(IDCANCEL);
}

// --- the note on browser support

CCSS3AnimationBrowsers::~CCSS3AnimationBrowsers()
{
    m_Link.DestroyWindow();
}

void CCSS3AnimationBrowsers::BuildControls()
{
    SetTemplate("Browser Support for CSS3 Animation", 220, 60);
    AddStatic("CSS3 animation requires Internet Explorer 10 or higher.", IDC_STATIC, 7, 7, 206, 8);
    AddStatic("For browser support:", IDC_STATIC, 7, 22, 80, 8);
    CRect rc(88, 22, 88 + 125, 22 + 8);
    MapDialogRect(&rc);
    if (m_Link.Create("CSS animation", WS_CHILD | WS_VISIBLE, rc, this, IDC_LINK))
        AddTemplateItem(IDC_LINK, 88, 22, 125, 8);
    AddButton("Don't show again", IDC_DONT_SHOW, 7, 40, 120, 10, BS_AUTOCHECKBOX);
}

CCSS3AnimationBrowsers::CCSS3AnimationBrowsers(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The note has no buttons and closes from its title bar: each click of
    // the box counts at once.
    MapCommand(IDC_DONT_SHOW, [this] { m_bDontShow = !m_bDontShow; });
}

BOOL CCSS3AnimationBrowsers::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Link.SetCaption(kBrowserSupportPage);
    m_Link.SetURL(kBrowserSupportPage);
    return TRUE;
}

void QxShowCss3BrowserNote()
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp || pApp->bDontShowCSS3Compat)
        return;
    CCSS3AnimationBrowsers note;
    note.DoModal();
    pApp->bDontShowCSS3Compat = note.m_bDontShow;
}
