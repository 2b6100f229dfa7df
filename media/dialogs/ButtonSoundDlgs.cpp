#include "media/dialogs/ButtonSoundDlgs.h"

#include "actions/dialogs/ActionListButtons.h"
#include "actions/ButtonMovieControl.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "media/MP3Sound.h"
#include "media/OggSound.h"
#include "media/SwfSound.h"
#include "media/WavSound.h"
#include "model/ModelHost.h"
#include "model/ZivProject.h"
#include "model/ZivMovie.h"
#include "platform/File.h"
#include "platform/FileDialog.h"
#include "platform/IdleUpdate.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/Time.h"

#include <cstdlib>

namespace {

constexpr int kCellWidth = 16;
constexpr int kChooseCell = 23, kRemoveCell = 3, kPlayCell = 15, kEditCell = 14, kHelpCell = 28;
constexpr UINT kNoEditors = 2006;

// Whether the sound's file was written after the time.
BOOL WrittenAfter(const CSwfSound* pSound, const CZivProject* pProject, const CTime& time)
{
    CString path = pSound->GetFileName();
    pProject->MakeAbsolutePath(path);
    CFileStatus status;
    return CFile::GetStatus(path, status) && status.m_mtime > time;
}

// The outside audio editor of the program: when the window that started it
// goes first, this watch gives the editor's handle back and frees the
// program for the next editor once the process ends.
struct OrphanedEditor
{
    CProcessWatch watch;
    HANDLE hProcess = nullptr;
};

OrphanedEditor& TheOrphanedEditor()
{
    static OrphanedEditor orphan;
    return orphan;
}

void AdoptEditor(HANDLE hProcess)
{
    OrphanedEditor& orphan = TheOrphanedEditor();
    orphan.hProcess = hProcess;
    if (!orphan.watch.Watch(hProcess, [] {
            OrphanedEditor& ended = TheOrphanedEditor();
            QxModelHost().SetAudioEditorRunning(FALSE);
            if (ended.hProcess)
                CloseHandle(ended.hProcess);
            ended.hProcess = nullptr;
        })) {
        QxModelHost().SetAudioEditorRunning(FALSE);
        orphan.hProcess = nullptr;
    }
}

} // namespace

template <class TBase>
void CButtonSoundPanel<TBase>::MapPanelMessages()
{
    using Self = CButtonSoundPanel<TBase>;
    this->MapCommand(IDC_CHOOSE, &Self::OnChoose);
    this->MapCommand(IDC_REMOVE, &Self::OnRemove);
    this->MapCommand(IDC_PLAY, &Self::OnPlay);
    this->MapCommand(IDC_EDIT, &Self::OnEdit);
    this->MapCommand(IDC_HELP, &Self::OnHelp);
    this->MapNotify(EN_CHANGE, IDC_LOOPS, &Self::OnLoopsChanged);
    this->MapCommand(IDC_STREAM, &Self::OnStream);
    this->MapCommandRange(kFirstEditorCommand, kLastEditorCommand, &Self::OnEditor);
    this->MapMessage(QxProcessTerminatedMessage(), &Self::OnEditorEnded);
}

template <class TBase>
CButtonSoundPanel<TBase>::~CButtonSoundPanel()
{
    // An editor still running is watched on: its end frees the program for
    // the next editor.
    if (m_ProcessInfo.hProcess)
        AdoptEditor(m_ProcessInfo.hProcess);
}

template <class TBase>
CZivProject* CButtonSoundPanel<TBase>::GetProject() const
{
    return QxGetProject();
}

template <class TBase>
void CButtonSoundPanel<TBase>::BuildPanel(LPCTSTR lpszCaption, DWORD dwStyle, UINT nParts)
{
    m_nParts = nParts;
    const BOOL bHelp = (nParts & kPanelHelp) != 0;
    const BOOL bDialog = !(dwStyle & WS_CHILD);
    // A dialog puts the buttons beside the two boxes; a page, which the
    // sheets keep narrow, puts them in a row below the boxes.
    const BOOL bPage = !bDialog;
    this->SetTemplate(lpszCaption, bPage ? 128 : 220, bDialog ? 78 : 72, dwStyle);
    const int boxWidth = bPage ? 114 : 150;
    this->AddEdit(IDC_FILE, 7, 7, boxWidth, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    struct Place
    {
        CBitmapBtn* pButton;
        UINT nID;
        const char* pszText;
        const char* pszTip;
        int x, y;           // in a dialog
        int pageX, pageY;   // on a page
    };
    const Place places[] = {{&m_btnChoose, IDC_CHOOSE, "...", "Select Sound", 160, 6, 7, 42},
                            {&m_btnRemove, IDC_REMOVE, "Remove", "Delete Sound", 178, 6, 25, 42},
                            {&m_btnPlay, IDC_PLAY, "Play", "Play Sound", 160, 24, 43, 42},
                            {&m_btnEdit, IDC_EDIT, "Edit", "Edit Sound with Sound Editor", 178, 24, 61, 42},
                            {&m_btnHelp, IDC_HELP, "help", "Help", 196, 6, 79, 42}};
    for (const Place& place : places) {
        if (place.nID == IDC_HELP && !bHelp)
            continue;
        const int x = bPage ? place.pageX : place.x, y = bPage ? place.pageY : place.y;
        CRect rc(x, y, x + 16, y + 14);
        this->MapDialogRect(&rc);
        place.pButton->Create(place.pszText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc, this,
                              place.nID);
        place.pButton->SetTip(place.pszTip);
        this->AddTemplateItem(place.nID, x, y, 16, 14);
    }
    this->AddEdit(IDC_LENGTH, 7, 25, boxWidth, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    const int loopsY = bPage ? 59 : 44;
    this->AddStatic("Loops", IDC_LOOPS_LABEL, 7, loopsY + 2, bPage ? 22 : 30, 8);
    this->AddEdit(IDC_LOOPS, bPage ? 30 : 40, loopsY, bPage ? 30 : 40, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
    if (nParts & (kPanelHiddenStream | kPanelStream)) {
        CButton* pStream = this->AddButton("Stream", IDC_STREAM, bPage ? 66 : 90, loopsY + 1, 50, 10, BS_AUTOCHECKBOX);
        pStream->EnableWindow(FALSE);
        // The button pages carry the key frame's Stream box, never shown.
        if (nParts & kPanelHiddenStream)
            pStream->ShowWindow(SW_HIDE);
    }
    if (bDialog && (nParts & kPanelOkCancel)) {
        this->AddButton("OK", IDOK, 108, 60, 50, 14, BS_DEFPUSHBUTTON);
        this->AddButton("Cancel", IDCANCEL, 163, 60, 50, 14);
    } else if (bDialog && (nParts & kPanelCloseOnly)) {
        // Every change is made at once: closing undoes nothing.
        this->AddButton("OK", IDCANCEL, 163, 60, 50, 14, BS_DEFPUSHBUTTON);
    }
}

template <class TBase>
void CButtonSoundPanel<TBase>::InitPanel()
{
    CModelHost& host = QxModelHost();
    if (const CBitmap* pNormal = host.SharedButtonImages(3)) {
        const CBitmap* pDisabled = host.SharedButtonImages(4);
        m_btnChoose.SetImage(pNormal, kChooseCell, kCellWidth);
        m_btnRemove.SetImage(pNormal, kRemoveCell, kCellWidth, pDisabled);
        m_btnPlay.SetImage(pNormal, kPlayCell, kCellWidth, pDisabled);
        m_btnEdit.SetImage(pNormal, kEditCell, kCellWidth, pDisabled);
        if (m_nParts & kPanelHelp)
            m_btnHelp.SetImage(pNormal, kHelpCell, kCellWidth);
    }
    if (auto* pLoops = dynamic_cast<CEdit*>(this->GetDlgItem(IDC_LOOPS)))
        pLoops->LimitText(256);
    // The HTML5 movies have no loop count and stream no sound.
    if (QxIsHtml5SkillLevel())
        for (UINT nID : {IDC_LOOPS, IDC_LOOPS_LABEL, IDC_STREAM})
            if (CWnd* pWnd = this->GetDlgItem(nID)) {
                pWnd->ShowWindow(SW_HIDE);
                pWnd->EnableWindow(FALSE);
            }
    Refresh();
    QxEnableIdleUpdates(this);
}

template <class TBase>
void CButtonSoundPanel<TBase>::Refresh()
{
    if (!this->GetSafeHwnd())
        return;
    m_bRefreshing = TRUE;
    FetchSound();
    CString file, length, loops;
    if (m_pSound) {
        file = m_pSound->GetFileName();
        loops.Format("%d", m_nLoops);
        CString rate;
        length.Format("%#5.1f", static_cast<double>(m_pSound->m_fDuration));
        rate.Format("%#4.1f", m_pSound->m_nSampleRate / 1000.0);
        length += " s, " + rate + " kHz";
    } else {
        loops = "0";
    }
    this->SetDlgItemText(IDC_FILE, file);
    this->SetDlgItemText(IDC_LENGTH, length);
    this->SetDlgItemText(IDC_LOOPS, loops);
    if (m_nParts & kPanelStream)
        if (auto* pStream = dynamic_cast<CButton*>(this->GetDlgItem(IDC_STREAM))) {
            const BOOL bCanStream = m_pSound && m_pSound->CanStream() && !QxIsHtml5SkillLevel();
            pStream->SetCheck(bCanStream && m_bStream ? BST_CHECKED : BST_UNCHECKED);
            pStream->EnableWindow(bCanStream);
        }
    m_bRefreshing = FALSE;
    UpdateControls();
}

template <class TBase>
void CButtonSoundPanel<TBase>::UpdateControls()
{
    if (!this->GetSafeHwnd())
        return;
    m_btnRemove.EnableWindow(m_pSound != nullptr);
    m_btnPlay.EnableWindow(m_pSound && m_pSound->CanPlay());
    m_btnEdit.EnableWindow(TRUE);
    if (!QxIsHtml5SkillLevel())
        if (CWnd* pLoops = this->GetDlgItem(IDC_LOOPS))
            pLoops->EnableWindow(m_pSound != nullptr);
}

template <class TBase>
LRESULT CButtonSoundPanel<TBase>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KICKIDLE || message == WM_IDLEUPDATECMDUI) {
        UpdateControls();
        return 0;
    }
    return TBase::WindowProc(message, wParam, lParam);
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnInitMenuPopup(CMenu* pPopupMenu, UINT /*nIndex*/, BOOL bSysMenu)
{
    if (!bSysMenu)
        QxUpdatePopupEntries(this, pPopupMenu);
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnChoose()
{
    const BOOL bHtml5 = QxIsHtml5SkillLevel();
    const char* pszFilter = bHtml5 ? "All Formats|*.mp3;*.ogg;*.wav|*.mp3|*.mp3|*.ogg|*.ogg|*.wav|*.wav||"
                                   : "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, pszFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    CZivProject* pProject = GetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    if (!pMovie)
        return;
    const CString chosen = dialog.GetPathName();
    CString stored = pProject->MakeRelativePath(chosen);
    if (stored.IsEmpty())
        stored = chosen;
    CSwfSound* pSound = pMovie->FindSoundByFile(stored);
    if (!pSound) {
        if (CZivProject::HasExtension(chosen, "wav"))
            pSound = new CWavSound(stored);
        else if (CZivProject::HasExtension(chosen, "mp3"))
            pSound = new CMP3Sound(stored);
        else if (bHtml5 && CZivProject::HasExtension(chosen, "ogg"))
            pSound = new COggSound(stored);
        else
            return;
        if (!pSound->Load(pProject, 1)) {
            delete pSound;
            return;
        }
        pProject->AddSound(pSound);
    }
    FetchSound();
    if (!StoreSound(pSound))
        return;
    Refresh();
    NoteChange();
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnRemove()
{
    FetchSound();
    if (!m_pSound)
        return;
    if (AfxMessageBox("Are you sure you want to remove the sound?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!StoreSound(nullptr))
        return;
    Refresh();
    NoteChange();
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnPlay()
{
    if (m_pSound && m_pSound->CanPlay())
        m_pSound->Load(GetProject(), 0);
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnEdit()
{
    CModelHost& host = QxModelHost();
    if (host.AudioEditorCount() == 0) {
        AfxMessageBox(AfxLoadStringOr(kNoEditors, "Assign audio editors in File > Preferences."), MB_OK);
        return;
    }
    CRect rc;
    m_btnEdit.GetWindowRect(&rc);
    host.ShowAudioEditorMenu(this, rc.left, rc.bottom);
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnEditor(UINT nID)
{
    CModelHost& host = QxModelHost();
    const int nIndex = static_cast<int>(nID - kFirstEditorCommand);
    if (nIndex < 0 || nIndex >= host.AudioEditorCount())
        return;
    if (host.IsAudioEditorRunning()) {
        AfxMessageBox(kQxOutsideProgramRunning, MB_OK | MB_ICONINFORMATION);
        return;
    }
    QxEditorWatchFlag() = TRUE;
    PROCESS_INFORMATION info{};
    if (!host.LaunchAudioEditor(nIndex, &info, m_pSound))
        return;
    m_ProcessInfo = info;
    m_WaitInfo.Start(info.hProcess, this, nullptr);
}

template <class TBase>
LRESULT CButtonSoundPanel<TBase>::OnEditorEnded(WPARAM /*wParam*/, LPARAM lParam)
{
    CZivProject* pProject = GetProject();
    // Every sound of the movie whose file changed since is read again.
    if (CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr)
        for (int i = 0; i < pMovie->GetSoundCount(); ++i)
            if (CSwfSound* pSound = pMovie->GetSound(i))
                if (WrittenAfter(pSound, pProject, pProject->m_ReferenceTime))
                    pSound->Load(pProject, 1);
    if (pProject)
        pProject->m_ReferenceTime = CTime::GetCurrentTime();
    Refresh();
    const auto hProcess = reinterpret_cast<HANDLE>(lParam);
    if (m_ProcessInfo.hProcess == hProcess)
        m_ProcessInfo.hProcess = nullptr;
    CloseHandle(hProcess);
    QxModelHost().SetAudioEditorRunning(FALSE);
    return 0;
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnHelp()
{
    CContextHelpDlg help(m_nHelpPage, CContextHelpDlg::IDD, this);
    help.DoModal();
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnLoopsChanged()
{
    if (m_bRefreshing)
        return;
    FetchSound();
    if (!m_pSound)
        return;
    CString text;
    this->GetDlgItemText(IDC_LOOPS, text);
    const int nLoops = std::atoi(text.GetString());
    if (nLoops == m_nLoops)
        return;
    StoreLoops(nLoops);
    m_nLoops = nLoops;
    NoteChange();
}

template <class TBase>
void CButtonSoundPanel<TBase>::OnStream()
{
    if (m_bRefreshing)
        return;
    FetchSound();
    auto* pStream = dynamic_cast<CButton*>(this->GetDlgItem(IDC_STREAM));
    if (!m_pSound || !pStream)
        return;
    const BOOL bStream = pStream->GetCheck() == BST_CHECKED;
    if (bStream == m_bStream)
        return;
    StoreStream(bStream);
    m_bStream = bStream;
    // Only the export reads the flag: the document changed, what the
    // panel's opener shows did not.
    if (CZivProject* pProject = GetProject())
        pProject->SetModifiedFlag(TRUE);
}

template class CButtonSoundPanel<CDialog>;
template class CButtonSoundPanel<CPropertyPage>;

// ---------------------------------------------------------------------------

CBtnSoundDlg::CBtnSoundDlg(CSwfSound* pSound, int nLoops, CWnd* pParentWnd)
    : CButtonSoundPanel<CDialog>(IDD, pParentWnd)
{
    m_pSound = pSound;
    m_nLoops = nLoops;
}

void CBtnSoundDlg::BuildControls()
{
    BuildPanel("Button Sound", WS_POPUP | WS_CAPTION | WS_SYSMENU, kPanelOkCancel);
}

BOOL CBtnSoundDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitPanel();
    return TRUE;
}

CButtonSoundPage::CButtonSoundPage(UINT nCaptionId, const char* pszCaption)
    : CButtonSoundPanel<CPropertyPage>(IDD, AfxLoadStringOr(nCaptionId, pszCaption))
{
}

void CButtonSoundPage::BuildControls()
{
    BuildPanel(GetCaption(), WS_CHILD, kPanelHelp | kPanelHiddenStream);
}

BOOL CButtonSoundPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitPanel();
    return TRUE;
}

void CButtonSoundPage::NoteChange()
{
    CButtonSoundPanel<CPropertyPage>::NoteChange();
    if (CZivProject* pProject = GetProject())
        pProject->SetModifiedFlag(TRUE);
}
