// Two small option windows around SWF files that other windows open: the
// options of importing a SWF file as an editable movie (opened from the SWF
// import's "Options..." button), and the last page of the wizard that helps
// with problems of a published movie, which explains a slow download.
#pragma once

#include "platform/PropertySheet.h"

// Whether an imported SWF gives the movie its width and height. The check
// box is exchanged with m_bUseSwfSize; OK keeps the new state, Cancel the
// old one.
class CEditableSwfOptionsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4565;
    static constexpr UINT IDC_USE_SWF_SIZE = 1747;

    explicit CEditableSwfOptionsDlg(BOOL bUseSwfSize, CWnd* pParent = nullptr);

    int m_bUseSwfSize;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Animation Download is Slow": a text that names the usual cause. Reached
// from the symptom "Animation download takes too long"; Back returns to the
// list of symptoms (page 8611), Finish ends the wizard.
class CSwfTooLargePage : public CPropertyPage
{
    DECLARE_DYNCREATE(CSwfTooLargePage)
public:
    static constexpr UINT IDD = 8616;
    static constexpr UINT IDD_SYMPTOMS = 8611;
    static constexpr UINT IDC_EXPLANATION = 1000;

    CSwfTooLargePage();

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    void BuildControls() override;
};
