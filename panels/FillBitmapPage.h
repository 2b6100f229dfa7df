// CFillBitmapPage: the image page of the fill dialog. It chooses the image
// file of an image fill ("..."), sets the fill's transparency (edit, up-down
// control and slider), shows the image's size, and opens the image in one
// of the outside image editors of the preferences ("Edit"). The editor runs
// as a separate program started with its path and the image as an argument
// list (never through a shell); when it ends the page reloads the image.
//
// At most one outside editor runs for the whole program. The lock is
// released when the editor ends, whether this page still exists or not.
#pragma once

#include "common/ProcessWatcher.h"
#include "platform/Dialog.h"
#include "platform/Process.h"
#include "platform/Slider.h"

class CFillDlg;
class CFillBitmapPage;

// The transparency slider: each movement goes to the page.
class CBitmapTransSlider : public CSliderCtrl
{
public:
    void SetPage(CFillBitmapPage* pPage) { m_pPage = pPage; }
    void HScroll(UINT nSBCode, UINT nPos) override;

private:
    CFillBitmapPage* m_pPage = nullptr;   // not owned
};

class CFillBitmapPage : public CDialog
{
    DECLARE_DYNAMIC(CFillBitmapPage)
public:
    static constexpr UINT IDD = 316;
    static constexpr UINT IDC_FILE = 1154, IDC_BROWSE = 1155, IDC_EDIT_IMAGE = 1402, IDC_WIDTH = 1199,
                          IDC_HEIGHT = 1200, IDC_TRANSPARENCY = 400, IDC_TRANSPARENCY_SPIN = 399,
                          IDC_TRANSPARENCY_SLIDER = 1100;
    // The editors' commands: editor 0 is 33040, editors 1 to 5 are 644-648.
    static constexpr UINT kEditorCommands[6] = {33040, 644, 645, 646, 647, 648};
    static constexpr UINT kMsgNoEditors = 2002;

    explicit CFillBitmapPage(CFillDlg* pFillDlg);
    ~CFillBitmapPage() override;

    // The percentage into the edit, the up-down control, the dialog and its
    // sample.
    void SetTransparency(int nPercent);
    // The dialog's transparency into the controls (when "Image" is chosen).
    void RefreshTransparency();
    // Loads the dialog's image file into the sample and shows its size; a
    // file that cannot be loaded is forgotten. TRUE when it loaded.
    BOOL ReloadImage();
    // Takes an image file as the fill's (made relative to the project's
    // folder); resets the placement when it loads.
    BOOL ChooseImageFile(const CString& path);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    // A page is never ended by its own OK or Cancel.
    void OnOK() override {}
    void OnCancel() override {}

private:
    void OnBrowse();
    void OnEditImage();
    void OnUpdateEditImage(CCmdUI* pCmdUI);
    // "Edit" works once there is an image file.
    void UpdateEditButton();
    void OnEditorCommand(UINT nID);
    void OnTransparencyEdited();
    void OnTransparencySpin();
    LRESULT OnEditorEnded(WPARAM wParam, LPARAM lParam);
    void ShowSize(int nWidth, int nHeight);

    CFillDlg* m_pFillDlg;   // not owned
    CSpinButtonCtrl m_Spin;
    CBitmapTransSlider m_Slider;
    WaitInfo m_WaitInfo;
    PROCESS_INFORMATION m_ProcessInfo;
    int m_bUpdating = 0;
};
