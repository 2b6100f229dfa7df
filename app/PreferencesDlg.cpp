/*
 * Runs the Preferences dialog around one working copy of the values and converts between skill
 * levels and style indexes. The constructor normalises two incoming values; OnInitDialog then
 * hands the copy to the pages, clones the application's editors, and only after that creates the
 * sheet. OK and Cancel differ just in the code given to EndDialog, and nothing here writes back to
 * the application. The audio and image editor functions go through the same templates, so both
 * lists follow the same ownership rules.
 */
#include "app/PreferencesDlg.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "common/Globals.h"

IMPLEMENT_DYNAMIC(CPreferencePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPreferencesSheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CPreferencesDlg, CDialog)

namespace {

// The skill levels in the order of the style index.
constexpr int kLevelOfStyle[] = {QX_SKILL_WIZARDS,          QX_SKILL_BASIC, QX_SKILL_ADVANCED, QX_SKILL_BONES,
                                 QX_SKILL_HTML5_KEYFRAMES, QX_SKILL_JQUERY_MOBILE};
// Index of QX_SKILL_HTML5_KEYFRAMES in kLevelOfStyle, used as the fallback in both directions; it
// has to move with that entry if the table is reordered.
constexpr int kHtml5Style = 4;

// The dialog's size and the placeholder of the sheet, in dialog units.
constexpr int kDialogWidth = 365, kDialogHeight = 272, kSheetWidth = 306;

// Adds an editor to an owning list: into the first empty slot, else at the end.
template <class TEditor>
void AddEditor(CTypedPtrArray<CObArray, TEditor*>& list, TEditor* pEditor)
{
    // A null editor is dropped, so adding never creates an empty slot.
    if (!pEditor)
        return;
    // With {A, null, B}, adding C gives {A, C, B}: the count stays 3 and no other editor changes
    // its index.
    for (int i = 0; i < list.GetSize(); ++i) {
        if (!list[i]) {
            list.SetAt(i, pEditor);
            return;
        }
    }
    list.Add(pEditor);
}

template <class TEditor>
void ClearEditors(CTypedPtrArray<CObArray, TEditor*>& list)
{
    // Deleting a null slot does nothing. RemoveAll must follow, because the list would otherwise
    // keep pointers to deleted editors, and the destructor clears the lists again.
    for (int i = 0; i < list.GetSize(); ++i)
        delete list[i];
    list.RemoveAll();
}

// Gives null both for an index out of range and for an empty slot, so callers cannot tell the two
// apart. The list still owns the editor returned.
template <class TEditor>
TEditor* EditorAt(const CTypedPtrArray<CObArray, TEditor*>& list, int nIndex)
{
    return nIndex >= 0 && nIndex < list.GetSize() ? list[nIndex] : nullptr;
}

} // namespace

int QxSkillLevelOfStyle(int nStyle)
{
    // The table has six entries, so -1 or 6 is replaced by 4 and gives the HTML5 keyframes level
    // instead of reading past the table.
    if (nStyle < 0 || nStyle >= static_cast<int>(std::size(kLevelOfStyle)))
        nStyle = kHtml5Style;
    return kLevelOfStyle[nStyle];
}

// Searches the table for the level. An id that is not in it gives 4, so such an id does not
// survive a round trip through QxSkillLevelOfStyle, while a listed one does.
int QxStyleOfSkillLevel(int nSkillLevel)
{
    for (int i = 0; i < static_cast<int>(std::size(kLevelOfStyle)); ++i)
        if (kLevelOfStyle[i] == nSkillLevel)
            return i;
    return kHtml5Style;
}

// ---------------------------------------------------------------------------
// CPreferencesSheet

CPreferencesSheet::CPreferencesSheet()
{
    // The call order fixes both the tab order and the index GetPreferencePage takes; the page
    // added first is the one OnInitDialog leaves active.
    AddPage(&m_viewPage);
    AddPage(&m_selectionPage);
    AddPage(&m_toolBarPage);
    AddPage(&m_warningsPage);
    AddPage(&m_playerPage);
    AddPage(&m_savePage);
    AddPage(&m_audioEditorsPage);
    AddPage(&m_imageEditorsPage);
    AddPage(&m_scriptingPage);
}

CPreferencePage* CPreferencesSheet::GetPreferencePage(int nPage) const
{
    // Null when the page at this index is no CPreferencePage, which is why OnInitDialog tests the
    // result.
    return dynamic_cast<CPreferencePage*>(GetPage(nPage));
}

// ---------------------------------------------------------------------------
// CPreferencesDlg

CPreferencesDlg::CPreferencesDlg(const QxPreferenceValues& values, int nSkillLevel, CWnd* pParent)
    : CDialog(IDD, pParent), QxPreferenceValues(values)
{
    // Overwrites whatever style index came in with values; QX_SKILL_BONES, for example, becomes 3.
    nSkillStyle = QxStyleOfSkillLevel(nSkillLevel);
    nBrowser = nBrowser != 0 ? 1 : 0;
}

CPreferencesDlg::~CPreferencesDlg()
{
    // The arrays hold plain pointers and would not delete the editors themselves.
    ClearAudioEditors();
    ClearImageEditors();
}

CAudioEditor* CPreferencesDlg::GetAudioEditor(int nIndex) const
{
    return EditorAt(m_AudioEditors, nIndex);
}

void CPreferencesDlg::AddAudioEditor(CAudioEditor* pEditor)
{
    AddEditor(m_AudioEditors, pEditor);
}

BOOL CPreferencesDlg::RemoveAudioEditor(CAudioEditor* pEditor)
{
    return QxRemoveEditor(m_AudioEditors, pEditor);
}

BOOL CPreferencesDlg::RemoveAudioEditorAt(int nIndex)
{
    return QxRemoveEditorAt(m_AudioEditors, nIndex);
}

void CPreferencesDlg::ClearAudioEditors()
{
    ClearEditors(m_AudioEditors);
}

CImageEditor* CPreferencesDlg::GetImageEditor(int nIndex) const
{
    return EditorAt(m_ImageEditors, nIndex);
}

void CPreferencesDlg::AddImageEditor(CImageEditor* pEditor)
{
    AddEditor(m_ImageEditors, pEditor);
}

BOOL CPreferencesDlg::RemoveImageEditor(CImageEditor* pEditor)
{
    return QxRemoveEditor(m_ImageEditors, pEditor);
}

BOOL CPreferencesDlg::RemoveImageEditorAt(int nIndex)
{
    return QxRemoveEditorAt(m_ImageEditors, nIndex);
}

void CPreferencesDlg::ClearImageEditors()
{
    ClearEditors(m_ImageEditors);
}

void CPreferencesDlg::SetCanvasColor(COLORREF cr)
{
    cCanvasColor = cr;
    m_sheet.m_viewPage.ShowCanvasColor(cr);
}

void CPreferencesDlg::SetGridColor(COLORREF cr)
{
    cGridColor = cr;
    m_sheet.m_viewPage.ShowGridColor(cr);
}

void CPreferencesDlg::BuildControls()
{
    SetTemplate("Preferences", kDialogWidth, kDialogHeight);
    // Both buttons start at 306 + 6 = 312 and end at 362, clear of the sheet and inside the
    // dialog's width of 365.
    AddButton("OK", IDOK, kSheetWidth + 6, 7, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, kSheetWidth + 6, 24, 50, 14);
    // Only marks where the sheet goes.
    AddStatic("", IDC_SHEET_PLACE, 0, 0, kSheetWidth, kDialogHeight)->ShowWindow(SW_HIDE);
}

BOOL CPreferencesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Every page starts from the working copy and reaches it through its
    // back pointer.
    for (int i = 0; i < m_sheet.GetPageCount(); ++i) {
        if (CPreferencePage* pPage = m_sheet.GetPreferencePage(i)) {
            // The back pointer has to be set first, since LoadFromWorkingCopy reads the working
            // copy through it.
            pPage->SetPreferencesDlg(this);
            pPage->LoadFromWorkingCopy();
        }
    }
    // The editor lists: copies of the application's, in order.
    ClearAudioEditors();
    ClearImageEditors();
    if (const CZivApp* pApp = QxGetZivApp()) {
        // Cloning keeps the application's editors untouched when the dialog deletes its own. Empty
        // slots are skipped, so {A, null, B} becomes two entries and B moves from index 2 to 1.
        for (int i = 0; i < pApp->m_AudioEditors.GetSize(); ++i)
            if (const CAudioEditor* pEditor = pApp->m_AudioEditors[i])
                m_AudioEditors.Add(pEditor->Clone());
        for (int i = 0; i < pApp->m_ImageEditors.GetSize(); ++i)
            if (const CImageEditor* pEditor = pApp->m_ImageEditors[i])
                m_ImageEditors.Add(pEditor->Clone());
    }
    // When the sheet cannot be created the dialog still opens, with its buttons but without pages.
    if (CreateSheet()) {
        FitSheetToPlaceholder();
        // Every page is made once, so that each page's controls exist and
        // its own initialisation has run; the first one stays active.
        for (int i = 0; i < m_sheet.GetPageCount(); ++i)
            m_sheet.SetActivePage(i);
        m_sheet.SetActivePage(0);
    }
    return TRUE;
}

BOOL CPreferencesDlg::CreateSheet()
{
    return m_sheet.Create(this);
}

void CPreferencesDlg::FitSheetToPlaceholder()
{
    CWnd* pPlace = GetDlgItem(IDC_SHEET_PLACE);
    if (!pPlace || !m_sheet.GetSafeHwnd())
        return;
    CRect rc;
    // GetWindowRect answers in screen coordinates, but a child window is positioned in its
    // parent's client coordinates, hence the conversion before SetWindowPos.
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_sheet.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_sheet.LayoutPages();
}

void CPreferencesDlg::OnOK()
{
    // No page is checked: the working copy holds what the pages wrote.
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->CloseFillDialog();
    // Ends the dialog directly, because CDialog::OnOK would first run the dialog's own data
    // exchange.
    EndDialog(IDOK);
}

void CPreferencesDlg::OnCancel()
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->CloseFillDialog();
    EndDialog(IDCANCEL);
}

void CPreferencesDlg::OnDestroy()
{
    // The sheet has no window if CreateSheet failed.
    if (m_sheet.GetSafeHwnd())
        m_sheet.DestroyWindow();
    CDialog::OnDestroy();
}
