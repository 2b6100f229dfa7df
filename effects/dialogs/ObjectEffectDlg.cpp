/*
 * Carries what the object effect dialogs share: the effect list, the parameter rows, the preview
 * browser and the two timers. The constructor maps commands to methods, and as these include
 * virtual ones such as OnPreview, a derived dialog's override is what runs. The preview timer
 * leads to the kBuildPreview command, which calls OnPreview. CommitEdit closes an open parameter
 * edit before help is shown and after a resize.
 */
#include "effects/dialogs/ObjectEffectDlg.h"

#include "app/ZivApp.h"
#include "common/ContextHelpDlg.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "platform/FrameWnd.h"

CObjectEffectDlg::CObjectEffectDlg(UINT nIDTemplate, UINT nHelpTopic, CShapeParent* pObject, CMainFrame* pMainFrame,
                                   CZivDoc* pDoc, CZivApp* pApp, BOOL bMovieIsAS3, CWnd* pParent)
    : CParameterRowsDlg(nIDTemplate, pParent), m_bMovieIsAS3(bMovieIsAS3), m_nHelpId(nHelpTopic), m_pObject(pObject),
      m_pMainFrame(pMainFrame), m_pDoc(pDoc), m_pApp(pApp ? pApp : QxGetZivApp())
{
    m_bPreviewAll = m_pApp ? m_pApp->bPreviewEntireMovie : FALSE;
    SetControlInfo(IDC_LIST, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_REPLAY, IDC_PREVIEW_ALL, IDC_HELP,
                     IDC_HIDDEN})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_X);
    SetControlInfo(IDC_NOTE, ANCHOR_MOVE_Y);

    AddCommandEntry(LBN_SELCHANGE, IDC_LIST, IDC_LIST, [this](UINT) { OnSelect(); });
    MapParameterListCommands(m_Params, IDC_PARAMETERS);
    MapCommand(kBuildPreview, [this] { OnPreview(); });
    MapCommand(IDC_REPLAY, [this] { OnReplay(); });
    MapCommand(IDC_PREVIEW_ALL, [this] { OnPreviewAll(); });
    MapCommand(IDC_HIDDEN, [this] { CommitEdit(); });
    MapCommand(IDC_HELP, [this] { OnHelp(); });
    MapMessage(WM_SIZE, &CObjectEffectDlg::OnSizeMessage);
}

CObjectEffectDlg::~CObjectEffectDlg()
{
    m_Browser.DestroyWindow();
}

void CObjectEffectDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizingDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PREVIEW_ALL, m_bPreviewAll);
}

BOOL CObjectEffectDlg::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    m_Params.Attach(this);
    QxSetUpHelpButton(*this, IDC_HELP, m_pMainFrame);
    return TRUE;
}

// Null when the control does not exist or is not a list box, so callers have to test the result.
CListBox* CObjectEffectDlg::List() const
{
    return dynamic_cast<CListBox*>(const_cast<CObjectEffectDlg*>(this)->GetDlgItem(IDC_LIST));
}

void CObjectEffectDlg::CommitEdit()
{
    // A size message can arrive while the window is being created, before OnInitDialog has
    // attached the parameter list; without this test such a message would reach a control with no
    // window.
    if (m_Params.GetSafeHwnd())
        m_Params.EndEditing();
}

void CObjectEffectDlg::ShowBlankPage()
{
    QxShowBlankPreview(m_Browser, m_pApp);
}

void CObjectEffectDlg::StopTimers()
{
    QxStopTimer(*this, m_nPreviewTimer);
    QxStopTimer(*this, m_nResizeTimer);
}

void CObjectEffectDlg::OnReplay()
{
    QxReplayPreview(m_Browser, m_pDoc);
}

void CObjectEffectDlg::OnHelp()
{
    // Ends an edit in progress first, so that its value is stored before the modal help window
    // takes the focus.
    CommitEdit();
    CContextHelpDlg help(m_nHelpId, CContextHelpDlg::IDD, this);
    help.DoModal();
}

LRESULT CObjectEffectDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    QxParameterDlgSized(*this, wParam, lParam, m_nSizeCount, m_nResizeTimer, kResizeTimer);
    CommitEdit();
    return 0;
}

void CObjectEffectDlg::OnTimer(UINT_PTR nIDEvent)
{
    // The helper gets both timer ids and the command to build a preview; a timer it does not
    // recognise goes on to the base class.
    if (!QxPreviewDlgTimer(*this, nIDEvent, m_nResizeTimer, kResizeTimer, m_nPreviewTimer, kPreviewTimer,
                           kBuildPreview, m_Browser))
        CResizingDialog::OnTimer(nIDEvent);
}
