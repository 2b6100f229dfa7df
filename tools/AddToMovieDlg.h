// CAddClipartOptionsDlg: where a newly made object goes. Its radio buttons
// offer "Current frame", "All frames", "Current frame to last", "Current
// frame to next labelled frame" and, on the scenes template, "Current frame
// to end of scene"; "Continue" answers IDOK with the choice's index (0..4) in
// m_nChoice, closing the dialog otherwise answers IDCANCEL. The choices sit
// in the "Add to" group; the help button shows the page about them.
#pragma once

#include "platform/Dialog.h"

class CAddClipartOptionsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4340;          // without the scene choice
    static constexpr UINT IDD_SCENES = 4614;   // with "Current frame to end of scene"
    static constexpr UINT IDC_FIRST_CHOICE = 1800, IDC_HELP = 1674;
    static constexpr UINT IDS_HELP = 883;      // "Context Help\\addtocanvas.htm"
    enum Choice { kCurrentFrame = 0, kAllFrames, kCurrentToLast, kCurrentToNextLabel, kCurrentToSceneEnd };

    CAddClipartOptionsDlg(UINT nTemplate, const CString& caption, CWnd* pParent = nullptr);

    // The number of choices the template shows (4 or 5).
    int GetChoiceCount() const { return m_nTemplate == IDD_SCENES ? 5 : 4; }

    int m_nChoice = kCurrentFrame;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    UINT m_nTemplate;
    CString m_strCaption;
};
