// The sound panel: the sound's file, its length and rate, a button to
// choose another file, one to remove the sound, Play, Edit in an outside
// audio editor, the loop count and, for a key frame, the Stream box.
//
// Here are its button members: the modal "Button Sound" dialog
// (CBtnSoundDlg) and the pages "Up Sound", "Over Sound" and "Down Sound"
// of the button events dialog (CButtonSoundPage and its three kinds). None
// of them changes the button while it is open: each keeps its own sound
// and loop count, and the window that opened it copies them into the
// button when it closes. The key frame members (media/FrameSoundDlgs.h)
// work on the key frame itself through the panel's storage hooks.
#pragma once

#include "common/BitmapBtn.h"
#include "common/ProcessWatcher.h"
#include "platform/Dialog.h"
#include "platform/Process.h"
#include "platform/PropertySheet.h"

#include <utility>

class CSwfSound;
class CZivProject;

template <class TBase>
class CButtonSoundPanel : public TBase
{
public:
    static constexpr UINT IDC_FILE = 401, IDC_CHOOSE = 1150, IDC_REMOVE = 1151, IDC_PLAY = 1162, IDC_EDIT = 545,
                          IDC_LENGTH = 1232, IDC_LOOPS_LABEL = 30138, IDC_LOOPS = 1265, IDC_STREAM = 1675,
                          IDC_HELP = 1674;
    // The outside audio editors' commands, editors 0 to 5.
    static constexpr UINT kFirstEditorCommand = 32984, kLastEditorCommand = 32989;
    // The parts of a panel beyond the common controls.
    enum PanelParts : UINT
    {
        kPanelHelp = 1,         // the help button
        kPanelHiddenStream = 2, // a Stream box that is never shown
        kPanelStream = 4,       // the Stream box of a key frame
        kPanelOkCancel = 8,     // OK and Cancel (a dialog)
        kPanelCloseOnly = 16,   // one push button, id 2, "OK" (a dialog)
    };

    CSwfSound* m_pSound = nullptr; // the sound shown; not owned, not counted
    int m_nLoops = 0;
    int m_bChanged = 0;            // set by every change

    // Shows the panel's own sound and loop count.
    void Refresh();

protected:
    template <class... Args>
    explicit CButtonSoundPanel(Args&&... args) : TBase(std::forward<Args>(args)...)
    {
        MapPanelMessages();
    }
    ~CButtonSoundPanel() override;

    // The panel's controls and the parts (PanelParts) of this member.
    void BuildPanel(LPCTSTR lpszCaption, DWORD dwStyle, UINT nParts);
    void InitPanel();

    // Where the sound lives. The button members keep it in the panel; a
    // key frame member reads it from the key frame (FetchSound fills
    // m_pSound, m_nLoops and m_bStream) and stores into it. StoreSound gets
    // the chosen sound, or none to remove the sound, and answers whether
    // anything changed.
    virtual void FetchSound() {}
    virtual BOOL StoreSound(CSwfSound* pSound)
    {
        m_pSound = pSound;
        return TRUE;
    }
    virtual void StoreLoops(int nLoops) { m_nLoops = nLoops; }
    virtual void StoreStream(BOOL bStream) { m_bStream = bStream; }
    BOOL m_bStream = FALSE;
    UINT m_nHelpPage = 881;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    // A change the user made: the page also marks the document modified.
    virtual void NoteChange() { m_bChanged = 1; }

    virtual CZivProject* GetProject() const;

private:
    void MapPanelMessages();
    void OnChoose();
    void OnRemove();
    void OnPlay();
    void OnEdit();
    void OnEditor(UINT nID);
    void OnHelp();
    void OnLoopsChanged();
    void OnStream();
    LRESULT OnEditorEnded(WPARAM wParam, LPARAM lParam);
    void UpdateControls();

    BOOL m_bRefreshing = FALSE;
    UINT m_nParts = 0;
    PROCESS_INFORMATION m_ProcessInfo{};
    WaitInfo m_WaitInfo;
    CBitmapBtn m_btnChoose, m_btnRemove, m_btnPlay, m_btnEdit, m_btnHelp;
};

class CBtnSoundDlg : public CButtonSoundPanel<CDialog>
{
public:
    static constexpr UINT IDD = 374;
    // The sound (or none) and loop count to start from; the opener reads
    // m_pSound and m_nLoops after OK.
    CBtnSoundDlg(CSwfSound* pSound, int nLoops, CWnd* pParentWnd = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
};

class CButtonSoundPage : public CButtonSoundPanel<CPropertyPage>
{
public:
    static constexpr UINT IDD = 4425;
    explicit CButtonSoundPage(UINT nCaptionId, const char* pszCaption);

    virtual BOOL IsUpState() const { return FALSE; }
    virtual BOOL IsOverState() const { return FALSE; }
    virtual BOOL IsDownState() const { return FALSE; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void NoteChange() override;
};

class CUpSoundPage : public CButtonSoundPage
{
public:
    CUpSoundPage() : CButtonSoundPage(0, "Up Sound") {}
    BOOL IsUpState() const override { return TRUE; }
};

class COverSoundPage : public CButtonSoundPage
{
public:
    COverSoundPage() : CButtonSoundPage(2751, "Over Sound") {}
    BOOL IsOverState() const override { return TRUE; }
};

class CDownSoundPage : public CButtonSoundPage
{
public:
    CDownSoundPage() : CButtonSoundPage(2750, "Down Sound") {}
    BOOL IsDownState() const override { return TRUE; }
};
