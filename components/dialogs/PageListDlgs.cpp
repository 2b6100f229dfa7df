#include "components/dialogs/PageListDlgs.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/ListBoxItems.h"
#include "components/ContentPage.h"
#include "components/ScrollPane.h"
#include "components/ShapeComponent.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/SlideContentDlg.h"
#include "effects/described/CodeTemplates.h"
#include "panels/FillDlg.h"
#include "platform/IdleUpdate.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

// ---------------------------------------------------------------------------
// CPageListDlg

const CPageListDlg::EntryList CPageListDlg::kPaneItems = {&CShapeParent::GetPaneItemCount, &CShapeParent::GetPaneItem,
                                                         &CShapeParent::AddPaneItem, &CShapeParent::RemovePaneItemAt,
                                                         &CShapeParent::SwapPaneItems};
const CPageListDlg::EntryList CPageListDlg::kSlides = {&CShapeParent::GetSlideCount, &CShapeParent::GetSlide,
                                                      &CShapeParent::AddSlide, &CShapeParent::RemoveSlideAt,
                                                      &CShapeParent::SwapSlides};
const CPageListDlg::EntryList CPageListDlg::kMediaItems = {&CShapeParent::GetMediaItemCount, &CShapeParent::GetMediaItem,
                                                          &CShapeParent::AddMediaItem, &CShapeParent::RemoveMediaItemAt,
                                                          &CShapeParent::SwapMediaItems};

CPageListDlg::CPageListDlg(UINT nIDTemplate, CShapeComponent* pComponent, const EntryList& list,
                           CMainFrame* pMainFrame, CZivDoc* pDoc)
    : CDialog(nIDTemplate, nullptr), m_pComponent(pComponent), m_pMainFrame(pMainFrame), m_pDoc(pDoc), m_List(list)
{
    MapCommand(kAdd, &CPageListDlg::OnAdd);
    MapCommand(kEdit, &CPageListDlg::OnEdit);
    MapCommand(kDelete, &CPageListDlg::OnDelete);
    MapCommand(kUp, [this] { OnMove(-1); });
    MapCommand(kDown, [this] { OnMove(1); });
    MapNotify(LBN_SELCHANGE, kList, &CPageListDlg::OnSelChange);
    AddCommandEntry(LBN_DBLCLK, kList, kList, [this](UINT) {
        OnSelChange();
        OnEdit();
    });
}

void CPageListDlg::BuildControls()
{
    SetTemplateFont("MS Shell Dlg", 8);
    AddButton("add", kAdd, 7, 7, 16, 14);
    AddButton("edit", kEdit, 25, 7, 16, 14);
    AddButton("Del", kDelete, 43, 7, 16, 14);
    AddButton("up", kUp, 61, 7, 16, 14);
    AddButton("down", kDown, 79, 7, 16, 14);
    AddListBox(kList, 7, 24, m_nListWidth, m_nListHeight, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL);
    if (m_bOkButton)
        AddButton("OK", IDOK, 186, 7, 50, 14, BS_DEFPUSHBUTTON);
    BuildExtraControls();
}

BOOL CPageListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CButton* buttons[5];
    const UINT ids[] = {kAdd, kEdit, kDelete, kUp, kDown};
    for (int i = 0; i < 5; ++i)
        buttons[i] = dynamic_cast<CButton*>(GetDlgItem(ids[i]));
    QxSetUpListEditorButtons(m_pMainFrame ? &m_pMainFrame->m_bmpShared3 : nullptr,
                             m_pMainFrame ? &m_pMainFrame->m_bmpShared4 : nullptr, buttons, m_Tips, m_TipIds);
    QxSetListEditorFont(m_ListFont, List());
    m_nSelected = Count() > 0 ? 0 : -1;
    Refill();
    QxEnableIdleUpdates(this);
    return TRUE;
}

LRESULT CPageListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateButtons();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

int CPageListDlg::Count() const
{
    return m_pComponent ? (m_pComponent->*m_List.count)() : 0;
}

CObject* CPageListDlg::Entry(int index) const
{
    return m_pComponent ? (m_pComponent->*m_List.entry)(index) : nullptr;
}

void CPageListDlg::MarkModified()
{
    m_bChanged = TRUE;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
}

CListBox* CPageListDlg::List() const
{
    return dynamic_cast<CListBox*>(GetDlgItem(kList));
}

void CPageListDlg::Refill()
{
    CListBox* pList = List();
    if (!pList)
        return;
    pList->ResetContent();
    for (int i = 0; i < Count(); ++i)
        pList->AddString(LabelOf(Entry(i)));
    pList->SetCurSel(m_nSelected);
    UpdateButtons();
}

void CPageListDlg::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    const int nLines = List() ? List()->GetCount() : 0;
    QxEnableDlgItem(this, kEdit, nLines > 0 && m_nSelected != -1);
    QxEnableDlgItem(this, kDelete, m_nSelected != -1);
    QxEnableDlgItem(this, kUp, m_nSelected > 0);
    QxEnableDlgItem(this, kDown, m_nSelected != -1 && m_nSelected < nLines - 1);
}

void CPageListDlg::OnSelChange()
{
    if (CListBox* pList = List())
        m_nSelected = pList->GetCurSel();
    UpdateButtons();
}

void CPageListDlg::OnAdd()
{
    CObject* pEntry = NewEntry();
    if (!pEntry)
        return;
    if (!EditEntry(pEntry) || !KeepsNewEntry(pEntry)) {
        delete pEntry;
        return;
    }
    (m_pComponent->*m_List.append)(pEntry);
    if (CListBox* pList = List())
        pList->AddString(LabelOf(pEntry));
    m_nSelected = Count() - 1;
    if (CListBox* pList = List())
        pList->SetCurSel(m_nSelected);
    UpdateButtons();
    MarkModified();
    OnEntryAdded(pEntry);
}

void CPageListDlg::OnEdit()
{
    CObject* pEntry = m_nSelected >= 0 ? Entry(m_nSelected) : nullptr;
    if (!pEntry || !EditEntry(pEntry))
        return;
    Refill();
    MarkModified();
}

void CPageListDlg::OnDelete()
{
    if (m_nSelected < 0 || m_nSelected >= Count())
        return;
    (m_pComponent->*m_List.removeAt)(m_nSelected);
    --m_nSelected;
    Refill();
    MarkModified();
}

void CPageListDlg::OnMove(int step)
{
    const int target = m_nSelected + step;
    if (m_nSelected < 0 || target < 0 || target >= Count())
        return;
    (m_pComponent->*m_List.swap)(m_nSelected, target);
    m_nSelected = target;
    Refill();
    MarkModified();
}

// ---------------------------------------------------------------------------
// CMultiPageDlg

CMultiPageDlg::CMultiPageDlg(CShapeScrollPane* pPane, CMainFrame* pMainFrame, CZivDoc* pDoc)
    : CPageListDlg(IDD, pPane, kPaneItems, pMainFrame, pDoc), m_pPane(pPane)
{
    MapCommand(IDC_OPTIONS, &CMultiPageDlg::OnOptions);
}

void CMultiPageDlg::BuildExtraControls()
{
    SetTemplate("Multipage Content", 243, 121);
    AddButton("Options...", IDC_OPTIONS, 186, 100, 50, 14);
}

CString CMultiPageDlg::LabelOf(CObject* pEntry) const
{
    CString label;
    if (auto* pPage = dynamic_cast<CContentPage*>(pEntry))
        pPage->GetContentTypeLabel(label);
    return label;
}

CObject* CMultiPageDlg::NewEntry()
{
    return new CContentPage;
}

BOOL CMultiPageDlg::EditEntry(CObject* pEntry)
{
    auto* pPage = dynamic_cast<CContentPage*>(pEntry);
    return pPage && pPage->EditContent(m_pPane, m_pDoc);
}

void CMultiPageDlg::OnOptions()
{
    CMultiPageOptionsDlg dlg(static_cast<COLORREF>(m_pPane->GetScrollPanePc()), this);
    if (dlg.DoModal() != IDOK)
        return;
    m_pPane->SetScrollPanePc(static_cast<int>(dlg.m_crPageNumber));
    MarkModified();
}

// ---------------------------------------------------------------------------
// CSlideShowContent

namespace {

// The settings a new slide takes from the one added before it.
void CopySlideSettings(const CSlidePage& from, CSlidePage& to)
{
    to.m_strTransition = from.m_strTransition;
    to.m_nScaleMode = from.m_nScaleMode;
    to.m_nTransitionTime = from.m_nTransitionTime;
    to.m_nOverlayDuration = from.m_nOverlayDuration;
    to.m_nOverlayTransitionTime = from.m_nOverlayTransitionTime;
    to.m_nSlideDuration = from.m_nSlideDuration;
    to.m_nTone = from.m_nTone;
    to.m_nOverlayTransition = from.m_nOverlayTransition;
    to.m_bExternalImage = from.m_bExternalImage;
    to.m_bExternalSound = from.m_bExternalSound;
    to.m_crBackground = from.m_crBackground;
}

} // namespace

CSlideShowContent::CSlideShowContent(CShapeSlideShow* pShow, CMainFrame* pMainFrame, CZivDoc* pDoc)
    : CPageListDlg(IDD, pShow, kSlides, pMainFrame, pDoc), m_pShow(pShow), m_pNext(std::make_unique<CSlidePage>())
{
}

CSlideShowContent::~CSlideShowContent() = default;

void CSlideShowContent::BuildExtraControls()
{
    SetTemplate("Slide Show Content", 243, 121);
}

CString CSlideShowContent::LabelOf(CObject* pEntry) const
{
    CString label;
    if (auto* pSlide = dynamic_cast<CSlidePage*>(pEntry))
        pSlide->GetListLabel(label);
    return label;
}

CObject* CSlideShowContent::NewEntry()
{
    auto* pSlide = new CSlidePage;
    CopySlideSettings(*m_pNext, *pSlide);
    // The remembered transition goes to this slide and is forgotten.
    if (m_pNext->HasHtml5Transition()) {
        pSlide->SetHtml5Transition(dynamic_cast<CTransitionHtml5Parameters*>(m_pNext->GetHtml5Transition()->Clone()));
        m_pNext->DeleteHtml5Transition();
    }
    return pSlide;
}

BOOL CSlideShowContent::EditEntry(CObject* pEntry)
{
    auto* pSlide = dynamic_cast<CSlidePage*>(pEntry);
    return pSlide && QxEditSlide(*pSlide, m_pShow, m_pDoc, this);
}

BOOL CSlideShowContent::KeepsNewEntry(CObject* pEntry) const
{
    auto* pSlide = dynamic_cast<CSlidePage*>(pEntry);
    return pSlide && !pSlide->m_strImage.IsEmpty();
}

void CSlideShowContent::OnEntryAdded(CObject* pEntry)
{
    auto* pSlide = dynamic_cast<CSlidePage*>(pEntry);
    if (!pSlide)
        return;
    CopySlideSettings(*pSlide, *m_pNext);
    m_pNext->SetHtml5Transition(pSlide->HasHtml5Transition()
                                    ? dynamic_cast<CTransitionHtml5Parameters*>(pSlide->GetHtml5Transition()->Clone())
                                    : nullptr);
}

// ---------------------------------------------------------------------------
// CMultiPageOptionsDlg

CMultiPageOptionsDlg::CMultiPageOptionsDlg(COLORREF crPageNumber, CWnd* pParent)
    : CDialog(IDD, pParent), m_crPageNumber(crPageNumber)
{
    MapCommand(IDC_COLOR, &CMultiPageOptionsDlg::OnColor);
}

void CMultiPageOptionsDlg::BuildControls()
{
    SetTemplateFont("MS Shell Dlg", 8);
    SetTemplate("Options", 186, 46);
    AddStatic("Page number color", IDC_STATIC, 7, 10, 70, 8);
    AddButton("", IDC_COLOR, 80, 7, 20, 14, BS_OWNERDRAW);
    AddButton("OK", IDOK, 129, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 24, 50, 14);
}

void CMultiPageOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLOR, m_ColorBtn);
}

BOOL CMultiPageOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ColorBtn.SetColor(m_crPageNumber);
    return TRUE;
}

void CMultiPageOptionsDlg::OnColor()
{
    CBasicColorNoTransDlg picker(m_crPageNumber, this);
    if (picker.DoModal() != IDOK)
        return;
    m_crPageNumber = picker.GetColor();
    m_ColorBtn.SetColor(m_crPageNumber);
}

// ---------------------------------------------------------------------------
// CSliderSettingsDlg

CSliderSettingsDlg::CSliderSettingsDlg(int nMinimum, int nMaximum, int nInitial, CWnd* pParent)
    : CDialog(IDD, pParent), m_nMinimum(nMinimum), m_nMaximum(nMaximum), m_nInitial(nInitial)
{
}

void CSliderSettingsDlg::BuildControls()
{
    SetTemplateFont("MS Shell Dlg", 8);
    SetTemplate("Slider Settings", 186, 64);
    AddStatic("Minimum value", IDC_STATIC, 7, 9, 60, 8);
    AddEdit(IDC_MINIMUM, 70, 7, 50, 14);
    AddStatic("Maximum value", IDC_STATIC, 7, 26, 60, 8);
    AddEdit(IDC_MAXIMUM, 70, 24, 50, 14);
    AddStatic("Initial value", IDC_STATIC, 7, 43, 60, 8);
    AddEdit(IDC_INITIAL, 70, 41, 50, 14);
    AddButton("OK", IDOK, 129, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 129, 24, 50, 14);
}

void CSliderSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MINIMUM, m_nMinimum);
    DDX_Text(pDX, IDC_MAXIMUM, m_nMaximum);
    DDX_Text(pDX, IDC_INITIAL, m_nInitial);
}

void CSliderSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    UINT nProblem = 0;
    const char* pszProblem = nullptr;
    if (m_nMinimum >= m_nMaximum) {
        nProblem = kMinimumNotBelowMaximum;
        pszProblem = "Minimum value cannot be greater than maximum value.";
    } else if (m_nInitial < m_nMinimum) {
        nProblem = kInitialBelowMinimum;
        pszProblem = "Initial value cannot be less than minimum value.";
    } else if (m_nInitial > m_nMaximum) {
        nProblem = kInitialAboveMaximum;
        pszProblem = "Initial value cannot be greater than maximum value.";
    }
    if (pszProblem) {
        AfxMessageBox(AfxLoadStringOr(nProblem, pszProblem));
        return;
    }
    EndDialog(IDOK);
}
