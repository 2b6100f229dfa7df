/*
 * Lets the user keep lists of outside programs for editing audio and images, each on its own
 * preferences page, with a small dialog for a program's name and location. The base page does the
 * list and button work and reaches the editors through methods that the two derived pages forward
 * to the preferences dialog, which holds the data. The current row, m_nItem, is used both as list
 * row and as editor index, with -1 for none, so rows and editors must stay in the same order and
 * change together.
 */
#include "app/EditorPages.h"

#include "app/OutsideEditor.h"
#include "app/PreferencesDlg.h"
#include "platform/FileDialog.h"
#include "platform/ListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>

IMPLEMENT_DYNAMIC(CAddAudioEditorDlg, CDialog)
IMPLEMENT_DYNAMIC(COutsideEditorsPage, CPreferencePage)
IMPLEMENT_DYNAMIC(CAudioEditorsPage, COutsideEditorsPage)
IMPLEMENT_DYNAMIC(CImageEditorsPage, COutsideEditorsPage)

namespace {

constexpr UINT kStrOpenFile = 1491; // "Open File"
constexpr UINT kStrProgram = 2475;  // "Program"
constexpr UINT kStrLocation = 2468; // "Location"

// An editor is a program of the system: on this one programs carry no
// particular extension, so the chooser offers every file.
constexpr char kProgramFilter[] = "Programs (*)|*||";

// The columns' widths for a list 440 pixels wide.
constexpr int kProgramWidth = 100, kLocationWidth = 305, kWidthBase = 440;

} // namespace

// ---------------------------------------------------------------------------
// The editor dialog

CAddAudioEditorDlg::CAddAudioEditorDlg(LPCTSTR lpszCaption, const CString& name, const CString& location,
                                       CWnd* pParent)
    : CDialog(IDD, pParent), m_strName(name), m_strLocation(location), m_strCaption(lpszCaption)
{
    MapCommand(IDC_BROWSE, &CAddAudioEditorDlg::OnBrowse);
}

void CAddAudioEditorDlg::BuildControls()
{
    SetTemplate(m_strCaption, 291, 45);
    AddStatic("Name", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_NAME, 40, 7, 186, 14);
    AddStatic("Location", IDC_STATIC, 7, 27, 30, 8);
    // The box is read-only, so a location can only be changed through the browse button.
    AddEdit(IDC_LOCATION, 40, 25, 166, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 208, 25, 18, 14)->SetTip(AfxLoadStringOr(kStrOpenFile, "Open File"));
    AddButton("OK", IDOK, 234, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 234, 25, 50, 14);
}

void CAddAudioEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxName);
    DDX_Text(pDX, IDC_LOCATION, m_strLocation);
}

void CAddAudioEditorDlg::OnBrowse()
{
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, kProgramFilter, this);
    if (chooser.DoModal() != IDOK)
        return;
    m_strLocation = chooser.GetPathName();
    // The box must be set along with the member, because the exchange on OK reads the box back and
    // would otherwise restore the old path. Setting just this box also leaves a name typed but not
    // yet exchanged as it is.
    SetDlgItemText(IDC_LOCATION, m_strLocation);
}

// ---------------------------------------------------------------------------
// The editor pages

COutsideEditorsPage::COutsideEditorsPage(UINT nIDTemplate, LPCTSTR lpszCaption, UINT nListId, UINT nEditId,
                                         const Texts& texts)
    : CPreferencePage(nIDTemplate, lpszCaption), m_nListId(nListId), m_nEditId(nEditId), m_texts(texts)
{
    MapCommand(IDC_ADD, &COutsideEditorsPage::OnAdd);
    MapCommand(IDC_DELETE, &COutsideEditorsPage::OnDelete);
    // The list and Edit button ids are constructor arguments kept in members, so these handlers
    // are registered by value at run time.
    AddCommandEntry(CN_COMMAND, m_nEditId, m_nEditId, [this](UINT) { OnEdit(); });
    AddCommandEntry(NM_CLICK, m_nListId, m_nListId, [this](UINT) { OnListClick(); });
}

// Gives null when the list could not be created, so callers test the result before using it.
CListCtrl* COutsideEditorsPage::GetList() const
{
    return dynamic_cast<CListCtrl*>(GetDlgItem(static_cast<int>(m_nListId)));
}

void COutsideEditorsPage::BuildControls()
{
    SetTemplate(GetCaption(), 290, 194, WS_CHILD);
    CRect rect(7, 7, 283, 166);
    MapDialogRect(&rect);
    auto pList = std::make_unique<CListCtrl>();
    // The page takes ownership only of a list whose window was created; otherwise the pointer
    // destroys the control on leaving this method.
    if (pList->Create(LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                      rect, this, m_nListId))
        AdoptChild(std::move(pList));
    AddButton("Add...", IDC_ADD, 7, 173, 50, 14);
    AddButton("Edit...", m_nEditId, 61, 173, 50, 14);
    AddButton("Delete", IDC_DELETE, 115, 173, 50, 14);
}

BOOL COutsideEditorsPage::OnInitDialog()
{
    CPreferencePage::OnInitDialog();
    CListCtrl* pList = GetList();
    if (!pList)
        return TRUE;
    CRect client;
    GetClientRect(&client);
    // The column widths follow the page's client width: at 660 pixels the scale is 1.5, giving 150
    // and, cut down from 457.5, 457.
    const double scale = static_cast<double>(client.Width()) / kWidthBase;
    pList->InsertColumn(0, AfxLoadStringOr(kStrProgram, "Program"), LVCFMT_LEFT,
                        static_cast<int>(kProgramWidth * scale));
    pList->InsertColumn(1, AfxLoadStringOr(kStrLocation, "Location"), LVCFMT_LEFT,
                        static_cast<int>(kLocationWidth * scale));
    // m_nItem ends on the last row added, so Edit and Delete have a target before the first click;
    // with no editors it stays -1 and both buttons are disabled.
    m_nItem = -1;
    for (int i = 0; i < GetEditorCount(); ++i)
        if (const COutsideEditor* pEditor = GetEditor(i))
            m_nItem = AppendRow(pEditor->m_strName, pEditor->m_strLocation);
    UpdateButtons();
    return TRUE;
}

// Adds the row at the end and returns its index. The list must exist; both callers have checked
// it.
int COutsideEditorsPage::AppendRow(const CString& name, const CString& location)
{
    CListCtrl* pList = GetList();
    const int nRow = pList->InsertItem(pList->GetItemCount(), name);
    pList->SetItemText(nRow, 1, location);
    return nRow;
}

void COutsideEditorsPage::OnAdd()
{
    CListCtrl* pList = GetList();
    if (!pList)
        return;
    // The limit is tested before the dialog opens, so the user does not fill in an entry that
    // would be refused.
    if (pList->GetItemCount() >= kMaxEditors) {
        AfxMessageBox(AfxLoadStringOr(m_texts.nLimit, m_texts.pszLimit), MB_OK);
        return;
    }
    CAddAudioEditorDlg editor(AfxLoadStringOr(m_texts.nAddCaption, m_texts.pszAddCaption), CString(), CString(), this);
    if (editor.DoModal() != IDOK)
        return;
    m_nItem = AppendRow(editor.m_strName, editor.m_strLocation);
    AddEditor(editor.m_strName, editor.m_strLocation);
    UpdateButtons();
}

void COutsideEditorsPage::OnEdit()
{
    CListCtrl* pList = GetList();
    // The index is tested before GetEditor is called, so -1 never reaches the preferences dialog.
    COutsideEditor* pEditor = m_nItem >= 0 ? GetEditor(m_nItem) : nullptr;
    if (!pList || !pEditor)
        return;
    CAddAudioEditorDlg editor(AfxLoadStringOr(m_texts.nEditCaption, m_texts.pszEditCaption), pEditor->m_strName,
                              pEditor->m_strLocation, this);
    if (editor.DoModal() != IDOK)
        return;
    pList->SetItemText(m_nItem, 0, editor.m_strName);
    pList->SetItemText(m_nItem, 1, editor.m_strLocation);
    // pEditor points at the preferences dialog's own object, so writing to it stores the edit; no
    // separate call is needed to put it back.
    pEditor->m_strName = editor.m_strName;
    pEditor->m_strLocation = editor.m_strLocation;
}

void COutsideEditorsPage::OnDelete()
{
    CListCtrl* pList = GetList();
    if (!pList || m_nItem < 0 || m_nItem >= pList->GetItemCount())
        return;
    pList->DeleteItem(m_nItem);
    // The row and the editor are removed by the same index, so this has to happen before m_nItem
    // is adjusted.
    RemoveEditorAt(m_nItem);
    // The current row stays at its index, now the following editor, unless the last row went:
    // deleting row 2 of 3 moves it to 1, and deleting the only row gives -1.
    if (m_nItem >= pList->GetItemCount())
        m_nItem = pList->GetItemCount() - 1;
    UpdateButtons();
}

void COutsideEditorsPage::OnListClick()
{
    CListCtrl* pList = GetList();
    // With no row selected GetNextItem gives -1, and OnEdit and OnDelete then do nothing.
    m_nItem = pList ? pList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// Must be called after each change that can move m_nItem to or from -1 by adding or deleting rows.
void COutsideEditorsPage::UpdateButtons()
{
    for (UINT nID : {m_nEditId, IDC_DELETE})
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nID)))
            pButton->EnableWindow(m_nItem >= 0);
}

// ---------------------------------------------------------------------------
// Audio Editors

CAudioEditorsPage::CAudioEditorsPage()
    : COutsideEditorsPage(IDD, "Audio Editors", IDC_LIST, IDC_EDIT,
                          {2474, "A maximum of 6 audio editors can be listed.", 2220, "Add Audio Editor", 2221,
                           "Edit Audio Editor"})
{
}

// Without a preferences dialog the count is 0, so the page fills no rows and GetEditor is not
// called for any.
int CAudioEditorsPage::GetEditorCount() const
{
    const CPreferencesDlg* pDlg = GetPreferencesDlg();
    return pDlg ? pDlg->GetAudioEditorCount() : 0;
}

COutsideEditor* CAudioEditorsPage::GetEditor(int nIndex) const
{
    const CPreferencesDlg* pDlg = GetPreferencesDlg();
    return pDlg ? pDlg->GetAudioEditor(nIndex) : nullptr;
}

void CAudioEditorsPage::AddEditor(const CString& name, const CString& location)
{
    // The editor is allocated only once the dialog is known to exist, and the raw pointer is
    // handed to it.
    if (CPreferencesDlg* pDlg = GetPreferencesDlg())
        pDlg->AddAudioEditor(new CAudioEditor(name, location));
}

void CAudioEditorsPage::RemoveEditorAt(int nIndex)
{
    if (CPreferencesDlg* pDlg = GetPreferencesDlg())
        pDlg->RemoveAudioEditorAt(nIndex);
}

// ---------------------------------------------------------------------------
// Image Editors

CImageEditorsPage::CImageEditorsPage()
    : COutsideEditorsPage(IDD, "Image Editors", IDC_LIST, IDC_EDIT,
                          {2064, "A maximum of 6 Image editors can be listed", 2258, "Add Image Editor", 2259,
                           "Edit Image Editor"})
{
}

// Same forwarding as the audio page, but to the dialog's image editors, so the two lists and their
// limits are independent.
int CImageEditorsPage::GetEditorCount() const
{
    const CPreferencesDlg* pDlg = GetPreferencesDlg();
    return pDlg ? pDlg->GetImageEditorCount() : 0;
}

COutsideEditor* CImageEditorsPage::GetEditor(int nIndex) const
{
    const CPreferencesDlg* pDlg = GetPreferencesDlg();
    return pDlg ? pDlg->GetImageEditor(nIndex) : nullptr;
}

void CImageEditorsPage::AddEditor(const CString& name, const CString& location)
{
    if (CPreferencesDlg* pDlg = GetPreferencesDlg())
        pDlg->AddImageEditor(new CImageEditor(name, location));
}

void CImageEditorsPage::RemoveEditorAt(int nIndex)
{
    // nIndex is the row just deleted from the list; OnDelete has already checked it against the
    // row count.
    if (CPreferencesDlg* pDlg = GetPreferencesDlg())
        pDlg->RemoveImageEditorAt(nIndex);
}
