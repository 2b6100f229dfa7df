// The windows that edit a button's state sounds: the modal "Button Sound"
// dialog (CBtnSoundDlg) and the pages "Up Sound", "Over Sound" and "Down
// Sound" of the button events dialog (CButtonSoundPage and its three
// kinds). They share one sound panel: the sound's file, its length and
// rate, a button to choose another file, one to remove the sound, Play,
// Edit in an outside audio editor, and the loop count.
//
// None of them changes the button while it is open: each keeps its own
// sound and loop count, and the window that opened it copies them into the
// button when it closes.
#pragma once

#include "common/BitmapBtn.h"
#include "common/ProcessWatcher.h"
#include "platform/Dialog.h"
#include "platform/Process.h"
#include "platform/PropertySheet.h"

class CSwfSound;
class CZivDoc;

template <class TBase>
class CButtonSoundPanel : public TBase
{
public:
    static constexpr UINT IDC_FILE = 401, IDC_CHOOSE = 1150, IDC_REMOVE = 1151, IDC_PLAY = 1162, IDC_EDIT = 545,
                          IDC_LENGTH = 1232, IDC_LOOPS_LABEL = 30138, IDC_LOOPS = 1265, IDC_STREAM = 1675,
                          IDC_HELP = 1674;

    CSwfSound* m_pSound = nullptr; // the sound shown; not owned, not counted
    int m_nLoops = 0;
    int m_bChanged = 0;            // set by every change

    // Shows the panel's own sound and loop count.
    void Refresh();

protected:
    template <class... Args>
    explicit CButtonSoundPanel(Args&&... args);
    ~CButtonSoundPanel() override;

    // The panel's controls; with bHelp the help button and the hidden
    // Stream box.
    void BuildPanel(LPCTSTR lpszCaption, DWORD dwStyle, BOOL bHelp);
    void InitPanel();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    // A change the user made: the page also marks the document modified.
    virtual void NoteChange() { m_bChanged = 1; }

    CZivDoc* GetDoc() const;

private:
    void OnChoose();
    void OnRemove();
    void OnPlay();
    void OnEdit();
    void OnEditor(UINT nID);
    void OnHelp();
    void OnLoopsChanged();
    LRESULT OnEditorEnded(WPARAM wParam, LPARAM lParam);
    void UpdateControls();

    BOOL m_bRefreshing = FALSE;
    BOOL m_bHasHelp = FALSE;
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
