/*
 * Binds the sound panel to the main window's current key frame instead of to values kept in the
 * dialog. The storage hooks look the frame up afresh through GetKeyFrame and write straight into
 * it, and NoteChange also marks the project modified. The page and the dialog add just their
 * window style, their panel parts and, for the dialog, a project set by the opener.
 */
#include "media/dialogs/FrameSoundDlgs.h"

#include "common/Globals.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

template <class TBase>
CKeyFrame* CKeyFrameSoundPanel<TBase>::GetKeyFrame() const
{
    // Null without a project, a current movie or a main window; the callers each test for that.
    CModelHost& host = QxModelHost();
    const CZivProject* pProject = this->GetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    return host.HasMainWindow() && pMovie ? pMovie->GetKeyFrame(host.MainWindowKeyFrame()) : nullptr;
}

template <class TBase>
void CKeyFrameSoundPanel<TBase>::FetchSound()
{
    CKeyFrame* pFrame = GetKeyFrame();
    this->m_pSound = pFrame && pFrame->GetSoundCount() > 0 ? pFrame->GetSound(0) : nullptr;
    this->m_nLoops = pFrame ? pFrame->m_nSoundLoops : 0;
    this->m_bStream = pFrame && pFrame->m_bStreamSound ? TRUE : FALSE;
}

template <class TBase>
BOOL CKeyFrameSoundPanel<TBase>::StoreSound(CSwfSound* pSound)
{
    CKeyFrame* pFrame = GetKeyFrame();
    if (!pFrame)
        return FALSE;
    if (!pSound && pFrame->GetSoundCount() == 0)
        return FALSE;
    // All the frame's sounds are compared, though FetchSound shows just the first. With sounds A
    // and B, choosing B changes nothing, while choosing C removes both and leaves C alone.
    for (int i = 0; pSound && i < pFrame->GetSoundCount(); ++i)
        if (pFrame->GetSound(i) == pSound)
            return FALSE;
    CZivProject* pProject = this->GetProject();
    CZivMovie* pMovie = pProject ? pProject->GetCurrentMovie() : nullptr;
    // Going from the last index down keeps a removal from shifting the indices still to be
    // visited.
    for (int i = pFrame->GetSoundCount() - 1; i >= 0; --i)
        pFrame->RemoveSoundAt(i, pMovie);
    if (pSound)
        pFrame->AddSound(pSound);
    return TRUE;
}

template <class TBase>
void CKeyFrameSoundPanel<TBase>::StoreLoops(int nLoops)
{
    if (CKeyFrame* pFrame = GetKeyFrame())
        pFrame->m_nSoundLoops = nLoops;
}

template <class TBase>
void CKeyFrameSoundPanel<TBase>::StoreStream(BOOL bStream)
{
    if (CKeyFrame* pFrame = GetKeyFrame())
        pFrame->m_bStreamSound = bStream ? 1 : 0;
}

template <class TBase>
void CKeyFrameSoundPanel<TBase>::NoteChange()
{
    CButtonSoundPanel<TBase>::NoteChange();
    if (CZivProject* pProject = this->GetProject())
        pProject->SetModifiedFlag(TRUE);
}

// The template's members are defined in this source file, so both bases must be instantiated here
// for other files to link.
template class CKeyFrameSoundPanel<CDialog>;
template class CKeyFrameSoundPanel<CPropertyPage>;

// ---------------------------------------------------------------------------

CFrameSoundPage::CFrameSoundPage() : CKeyFrameSoundPanel<CPropertyPage>(IDD, "Sound") {}

void CFrameSoundPage::BuildControls()
{
    BuildPanel("Sound", WS_CHILD, kPanelHelp | kPanelStream);
}

BOOL CFrameSoundPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitPanel();
    return TRUE;
}

CFrameSoundDlg::CFrameSoundDlg(CWnd* pParentWnd) : CKeyFrameSoundPanel<CDialog>(IDD, pParentWnd) {}

void CFrameSoundDlg::BuildControls()
{
    BuildPanel("Sound", WS_POPUP | WS_CAPTION | WS_SYSMENU, kPanelHelp | kPanelStream | kPanelCloseOnly);
}

BOOL CFrameSoundDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitPanel();
    return TRUE;
}

// A project given through SetProject wins; without one the panel's own lookup decides.
CZivProject* CFrameSoundDlg::GetProject() const
{
    return m_pProject ? m_pProject : CKeyFrameSoundPanel<CDialog>::GetProject();
}
