/*
 * Edits the bitmap fill of the fill dialog: the image file, its transparency and a trip to an
 * outside image editor. The fill dialog owns the values, and this page writes them there and has
 * the colour sample repainted. Box, spin and slider show one percentage, and m_bUpdating keeps the
 * page's own writes to the box from being taken for typing. A started editor is watched twice, by
 * the page to reload the image and by a static lock that outlives the page. Whichever of the two
 * is left at the end closes the process handle.
 */
#include "panels/FillBitmapPage.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "panels/ColorSample.h"
#include "panels/FillDlg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CFillBitmapPage, CDialog)

namespace {

constexpr UINT kImportImageTitle = 2455, kImageFilter = 2730;

// The one outside image editor of the program: its lock is released when
// its process ends, whether the page that started it still exists or not.
// A page that goes while the editor runs leaves the handle to this watch.
struct EditorLock
{
    CProcessWatch watch;
    HANDLE hProcess = nullptr;
    BOOL bOrphaned = FALSE;
};

EditorLock& TheEditorLock()
{
    static EditorLock lock;
    return lock;
}

void WatchEditorLock(HANDLE hProcess)
{
    EditorLock& lock = TheEditorLock();
    lock.hProcess = hProcess;
    lock.bOrphaned = FALSE;
    // Runs when the process ends. The handle is closed here only if the page has gone; otherwise
    // the page still needs it and closes it in OnEditorEnded. Closing it in both places would
    // close it twice.
    lock.watch.Watch(hProcess, [] {
        EditorLock& ended = TheEditorLock();
        if (CZivApp* pApp = QxGetZivApp())
            pApp->m_bEditorRunning = 0;
        if (ended.bOrphaned && ended.hProcess)
            CloseHandle(ended.hProcess);
        ended.hProcess = nullptr;
        ended.bOrphaned = FALSE;
    });
}

} // namespace

void CBitmapTransSlider::HScroll(UINT /*nSBCode*/, UINT /*nPos*/)
{
    // Reads the position from the control, so the scroll code and position passed in are not
    // needed.
    if (m_pPage)
        m_pPage->SetTransparency(GetPos());
}

CFillBitmapPage::CFillBitmapPage(CFillDlg* pFillDlg) : CDialog(IDD, pFillDlg), m_pFillDlg(pFillDlg)
{
    MapCommand(IDC_BROWSE, &CFillBitmapPage::OnBrowse);
    MapCommand(IDC_EDIT_IMAGE, &CFillBitmapPage::OnEditImage);
    MapUpdate(IDC_EDIT_IMAGE, &CFillBitmapPage::OnUpdateEditImage);
    for (UINT nID : kEditorCommands) {
        // Each command captures its own id, which OnEditorCommand turns into an index.
        MapCommand(nID, [this, nID] { OnEditorCommand(nID); });
        MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    }
    MapNotify(EN_CHANGE, IDC_TRANSPARENCY, &CFillBitmapPage::OnTransparencyEdited);
    MapNotify(UDN_DELTAPOS, IDC_TRANSPARENCY_SPIN, &CFillBitmapPage::OnTransparencySpin);
    MapMessage(QxProcessTerminatedMessage(), &CFillBitmapPage::OnEditorEnded);
}

CFillBitmapPage::~CFillBitmapPage()
{
    // An editor still running releases the lock by itself when it ends.
    EditorLock& lock = TheEditorLock();
    // Only the page whose process the lock is holding may give the handle away. The handles are
    // compared because another page may have started an editor since.
    if (m_ProcessInfo.hProcess && lock.hProcess == m_ProcessInfo.hProcess)
        lock.bOrphaned = TRUE;
}

void CFillBitmapPage::BuildControls()
{
    SetTemplate("", 275, 103, WS_CHILD | WS_VISIBLE);
    AddStatic("File", IDC_STATIC, 7, 9, 30, 8);
    AddEdit(IDC_FILE, 40, 7, 170, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 214, 7, 20, 14)->SetTip("Select Image");
    AddButton("Edit", IDC_EDIT_IMAGE, 238, 7, 32, 14)->SetTip("Edit Image with Image Editor");
    AddStatic("Width", IDC_STATIC, 7, 31, 30, 8);
    AddEdit(IDC_WIDTH, 40, 29, 40, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("Height", IDC_STATIC, 90, 31, 30, 8);
    AddEdit(IDC_HEIGHT, 122, 29, 40, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddStatic("Transparency", IDC_STATIC, 7, 55, 50, 8);
    AddEdit(IDC_TRANSPARENCY, 60, 53, 34, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER)
        ->SetTip("Transparency (0 - 100 %)");
    const auto place = [this](int x, int y, int cx, int cy) {
        CRect rc(x, y, x + cx, y + cy);
        MapDialogRect(&rc);
        return rc;
    };
    // The spin covers the right 10 units of the box, which runs from 60 to 94.
    m_Spin.Create(WS_CHILD | WS_VISIBLE, place(84, 53, 10, 14), this, IDC_TRANSPARENCY_SPIN);
    AddStatic("%", IDC_STATIC, 97, 55, 10, 8);
    m_Slider.Create(WS_CHILD | WS_VISIBLE, place(110, 52, 160, 16), this, IDC_TRANSPARENCY_SLIDER);
    m_Slider.SetPage(this);
}

BOOL CFillBitmapPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int nPercent = m_pFillDlg ? std::clamp(m_pFillDlg->GetTransparencyPercent(), 0, 100) : 0;
    m_Slider.SetRange(0, 100);
    m_Slider.SetPos(nPercent);
    m_Spin.SetRange(0, 100);
    m_Spin.SetBuddy(GetDlgItem(IDC_TRANSPARENCY));
    m_Spin.SetPos(nPercent);
    // Setting the text raises EN_CHANGE at once, and OnTransparencyEdited ignores it while this is
    // not zero. It is raised and lowered as a count, so nested updates work.
    ++m_bUpdating;
    SetDlgItemInt(IDC_TRANSPARENCY, static_cast<UINT>(nPercent));
    --m_bUpdating;
    if (m_pFillDlg) {
        SetDlgItemText(IDC_FILE, m_pFillDlg->m_strImageFile);
        const CColorSample* pSample = m_pFillDlg->GetSample();
        ShowSize(pSample && pSample->HasImage() ? pSample->GetImageWidth() : 0,
                 pSample && pSample->HasImage() ? pSample->GetImageHeight() : 0);
    }
    UpdateEditButton();
    return TRUE;
}

void CFillBitmapPage::ShowSize(int nWidth, int nHeight)
{
    SetDlgItemInt(IDC_WIDTH, static_cast<UINT>(nWidth));
    SetDlgItemInt(IDC_HEIGHT, static_cast<UINT>(nHeight));
}

// Takes a percentage from the slider or the spin. It does not move the slider, which is already
// there when it is the source; OnTransparencySpin moves it before calling. The value must be
// within 0 to 100, as nothing is clamped here.
void CFillBitmapPage::SetTransparency(int nPercent)
{
    ++m_bUpdating;
    SetDlgItemInt(IDC_TRANSPARENCY, static_cast<UINT>(nPercent));
    --m_bUpdating;
    m_Spin.SetPos(nPercent);
    if (!m_pFillDlg)
        return;
    m_pFillDlg->SetTransparencyPercent(nPercent);
    // The colour stays the same; the call is made to hand the sample the new transparency.
    if (CColorSample* pSample = m_pFillDlg->GetSample())
        pSample->SetColor(pSample->GetColor(), m_pFillDlg->GetTransparency());
    m_pFillDlg->RepaintSample();
}

// Works in the other direction from SetTransparency: the fill dialog's value is shown in all three
// controls, and nothing is written back to the dialog.
void CFillBitmapPage::RefreshTransparency()
{
    if (!m_pFillDlg)
        return;
    const int nPercent = std::clamp(m_pFillDlg->GetTransparencyPercent(), 0, 100);
    ++m_bUpdating;
    SetDlgItemInt(IDC_TRANSPARENCY, static_cast<UINT>(nPercent));
    --m_bUpdating;
    m_Spin.SetPos(nPercent);
    m_Slider.SetPos(nPercent);
    if (CColorSample* pSample = m_pFillDlg->GetSample())
        pSample->SetColor(pSample->GetColor(), m_pFillDlg->GetTransparency());
    m_pFillDlg->RepaintSample();
}

void CFillBitmapPage::OnTransparencyEdited()
{
    if (m_bUpdating)
        return;
    CString text;
    GetDlgItemText(IDC_TRANSPARENCY, text);
    const int nValue = std::atoi(text.GetString());
    const int nCorrected = std::clamp(nValue, 0, 100);
    // The box is rewritten only when the number was out of range, so 150 becomes 100. An emptied
    // box counts as 0 and is left empty, which lets the user go on typing.
    if (nCorrected != nValue) {
        ++m_bUpdating;
        SetDlgItemInt(IDC_TRANSPARENCY, static_cast<UINT>(nCorrected));
        --m_bUpdating;
    }
    m_Spin.SetPos(nCorrected);
    m_Slider.SetPos(nCorrected);
    if (!m_pFillDlg)
        return;
    m_pFillDlg->SetTransparencyPercent(nCorrected);
    if (CColorSample* pSample = m_pFillDlg->GetSample())
        pSample->SetColor(pSample->GetColor(), m_pFillDlg->GetTransparency());
    m_pFillDlg->RepaintSample();
}

void CFillBitmapPage::OnTransparencySpin()
{
    CString text;
    GetDlgItemText(IDC_TRANSPARENCY, text);
    // Counts from the number in the box, not from the spin's position. At 98 a step of 5 gives
    // 103, which is held at 100.
    const int nValue = std::clamp(std::atoi(text.GetString()) + m_Spin.GetLastDelta(), 0, 100);
    m_Slider.SetPos(nValue);
    SetTransparency(nValue);
}

// Loads the file named in the fill dialog into the sample and brings the page into line. If it
// fails, the file name is dropped, the size shows 0 and Edit is disabled, so no unreadable image
// stays chosen.
BOOL CFillBitmapPage::ReloadImage()
{
    if (!m_pFillDlg)
        return FALSE;
    CColorSample* pSample = m_pFillDlg->GetSample();
    const BOOL bLoaded = pSample && !m_pFillDlg->m_strImageFile.IsEmpty()
                         && pSample->SetBitmapFile(m_pFillDlg->m_strImageFile);
    if (pSample)
        pSample->SetColor(pSample->GetColor(), m_pFillDlg->GetTransparency());
    m_pFillDlg->RepaintSample();
    if (bLoaded) {
        SetDlgItemText(IDC_FILE, m_pFillDlg->m_strImageFile);
        ShowSize(pSample->GetImageWidth(), pSample->GetImageHeight());
        UpdateEditButton();
        return TRUE;
    }
    // A file of a known kind that cannot be read is reported (the sample
    // reported an unknown kind itself); the dialog stays open.
    if (pSample && !m_pFillDlg->m_strImageFile.IsEmpty() && !pSample->GetFileName().IsEmpty())
    {
        CString message("The image cannot be read: ");
        message += pSample->GetFileName();
        AfxMessageBox(message, MB_OK);
    }
    m_pFillDlg->m_strImageFile.Empty();
    SetDlgItemText(IDC_FILE, "");
    ShowSize(0, 0);
    UpdateEditButton();
    return FALSE;
}

BOOL CFillBitmapPage::ChooseImageFile(const CString& path)
{
    if (!m_pFillDlg)
        return FALSE;
    const CZivDoc* pDoc = QxGetDocument();
    // With a document the path is stored relative to it, and ReloadImage reads the file by that
    // stored name.
    m_pFillDlg->m_strImageFile = pDoc ? pDoc->MakeRelativePath(path) : path;
    if (!ReloadImage())
        return FALSE;
    // In this matrix the two ones come first, not in places 0 and 3. It is reset only after the
    // image has loaded, so that the new image does not take over the old one's placement.
    const float identity[6] = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::copy(identity, identity + 6, m_pFillDlg->m_ImageMatrix);
    m_pFillDlg->RepaintSample();
    return TRUE;
}

void CFillBitmapPage::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER,
                       AfxLoadStringOr(kImageFilter, "All Formats|*.bmp;*.gif;*.jpg;*.pcx;*.png;*.tif||"), this);
    dialog.SetTitle(AfxLoadStringOr(kImportImageTitle, "Import Image Graphic"));
    if (dialog.DoModal() != IDOK)
        return;
    ChooseImageFile(dialog.GetPathName());
}

void CFillBitmapPage::OnUpdateEditImage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pFillDlg && !m_pFillDlg->m_strImageFile.IsEmpty());
}

void CFillBitmapPage::UpdateEditButton()
{
    // Uses the same condition as OnUpdateEditImage; the two must stay alike, or the button would
    // change state between updates.
    if (CWnd* pEdit = GetDlgItem(IDC_EDIT_IMAGE))
        pEdit->EnableWindow(m_pFillDlg && !m_pFillDlg->m_strImageFile.IsEmpty());
}

void CFillBitmapPage::OnEditImage()
{
    if (!m_pFillDlg || m_pFillDlg->m_strImageFile.IsEmpty())
        return;
    const CZivApp* pApp = QxGetZivApp();
    if (!pApp || pApp->GetImageEditorCount() == 0) {
        AfxMessageBox(kMsgNoEditors, MB_OK);
        return;
    }
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CWnd* pButton = GetDlgItem(IDC_EDIT_IMAGE);
    if (!pFrame || !pButton)
        return;
    CRect rc;
    // The menu opens at the button's lower right corner, in screen coordinates. This page is
    // passed along and handles the kEditorCommands entries.
    pButton->GetWindowRect(&rc);
    pFrame->ShowImageEditorMenu(this, rc.right, rc.bottom);
}

void CFillBitmapPage::OnEditorCommand(UINT nID)
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp || !m_pFillDlg)
        return;
    // The place of the command in kEditorCommands is the editor's index, so the array must keep
    // the order of the application's editors.
    const int nIndex = static_cast<int>(std::find(std::begin(kEditorCommands), std::end(kEditorCommands), nID)
                                        - std::begin(kEditorCommands));
    // Set before the launch, and true only if no editor was running by then.
    pApp->m_bEditorWatch = !pApp->m_bEditorRunning;
    PROCESS_INFORMATION info;
    if (!pApp->LaunchImageEditor(nIndex, &info, m_pFillDlg->m_strImageFile))
        return;
    // Kept so that the destructor can tell whether the lock is holding this page's process.
    m_ProcessInfo = info;
    WatchEditorLock(info.hProcess);
    m_WaitInfo.Start(info.hProcess, this, pApp);
}

// Reloads the picture after the editor has ended, then releases the process. The document's own
// copy is loaded before the sample, so both show the edited file. lParam carries the process
// handle.
LRESULT CFillBitmapPage::OnEditorEnded(WPARAM /*wParam*/, LPARAM lParam)
{
    if (m_pFillDlg && !m_pFillDlg->m_strImageFile.IsEmpty()) {
        // The edited file replaces the image the document holds for it.
        if (CZivDoc* pDoc = QxGetDocument())
            if (CShapeBitmap* pAsset = pDoc->FindBitmapByName(m_pFillDlg->m_strImageFile))
                pAsset->LoadImage(pDoc, 0, 0, 0);
        ReloadImage();
    }
    // Files written from now on are newer than the document knows.
    if (CZivDoc* pDoc = QxGetDocument())
        pDoc->m_ReferenceTime = CTime::GetCurrentTime();
    const auto hProcess = reinterpret_cast<HANDLE>(lParam);
    EditorLock& lock = TheEditorLock();
    // If the watch ran first, its handle is already null and there is nothing to stop. Otherwise
    // it must be stopped before the handle is closed below, as it would be left waiting on a
    // closed handle.
    if (lock.hProcess == hProcess) {
        lock.watch.Stop();
        lock.hProcess = nullptr;
    }
    // Cleared because Windows may reuse the handle's value, and the destructor could then match a
    // later process by mistake.
    if (m_ProcessInfo.hProcess == hProcess)
        m_ProcessInfo.hProcess = nullptr;
    CloseHandle(hProcess);
    if (CZivApp* pApp = QxGetZivApp())
        pApp->m_bEditorRunning = 0;
    return 0;
}
