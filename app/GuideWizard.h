// CGuideWizard: the interactive tutorial of Help > Interactive Tutorial...
// A modeless wizard of eight short pages that stays at the top left of the
// screen while the author works in the main window. It changes nothing
// itself: at three steps it posts an ordinary command to the main window
// (add a text or import an image, the motion-script effect, the Add Frame
// pop-up) so that the author does the real thing with the program's own
// tools while the page explains it. Finish, Cancel and the close box post
// the main window's close command (953), which destroys the window; the
// wizard then clears the main window's record and deletes itself.
#pragma once

#include "platform/Gdi.h"
#include "platform/PropertySheet.h"

class CGuideWizard;
class CMainFrame;

// A page of the tutorial: its texts in one medium-weight font; the wizard
// buttons it offers.
class CGuidePage : public CPropertyPage
{
    DECLARE_DYNAMIC(CGuidePage)
public:
    static constexpr UINT IDC_TEXT1 = 158, IDC_TEXT2 = 1898, IDC_TEXT3 = 1899;

    CGuidePage(UINT nIDTemplate, LPCTSTR lpszCaption, DWORD dwButtons);

    CGuideWizard* m_pWizard = nullptr;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    // The page's own controls (texts, radio buttons) in its 330 x 61 area.
    virtual void AddTexts() = 0;
    void BuildControls() override;
    // Cancel and a close request on the page close the tutorial.
    void OnCancel() override;
    // Posts a command to the main window.
    void PostToMainFrame(UINT nID) const;

private:
    DWORD m_dwButtons;
    CFont m_Font;
};

class CGuideIntroPage : public CGuidePage
{
public:
    static constexpr UINT IDC_TEXT = 1880, IDC_IMAGE = 1881;
    CGuideIntroPage();
    // 0 text (the default), 1 image.
    int m_nStart = 0;
    LRESULT OnWizardNext() override;

protected:
    void AddTexts() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CGuideIntroAfter : public CGuidePage
{
public:
    CGuideIntroAfter();

protected:
    void AddTexts() override;
};

class CGuideAddObjectPage : public CGuidePage
{
public:
    CGuideAddObjectPage();

protected:
    void AddTexts() override;
};

class CGuideEffectPage : public CGuidePage
{
public:
    CGuideEffectPage();
    LRESULT OnWizardNext() override;

protected:
    void AddTexts() override;
};

class CGuideEffectAfterPage : public CGuidePage
{
public:
    CGuideEffectAfterPage();

protected:
    void AddTexts() override;
};

class CGuideAddFramePage : public CGuidePage
{
public:
    CGuideAddFramePage();
    LRESULT OnWizardNext() override;

protected:
    void AddTexts() override;
};

class CGuideAfterAddFramePage : public CGuidePage
{
public:
    CGuideAfterAddFramePage();

protected:
    void AddTexts() override;
};

class CGuideFinish : public CGuidePage
{
public:
    CGuideFinish();
    // Posts the close command and keeps the sheet open.
    BOOL OnWizardFinish() override;

protected:
    void AddTexts() override;
};

class CGuideWizard : public CPropertySheet
{
    DECLARE_DYNAMIC(CGuideWizard)
public:
    // The main window's close command for the tutorial.
    static constexpr UINT kCloseCommand = 953;

    CGuideWizard(CMainFrame* pMainFrame, LPCTSTR lpszCaption, CWnd* pParent = nullptr, UINT nFirstPage = 0);
    // The same with the caption from the string table.
    CGuideWizard(CMainFrame* pMainFrame, UINT nIDCaption, CWnd* pParent = nullptr, UINT nFirstPage = 0);
    ~CGuideWizard() override;

    BOOL OnInitDialog() override;
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    // Posts the close command to the main window.
    void RequestClose() const;

    CGuideIntroPage m_IntroPage;
    CGuideIntroAfter m_IntroAfter;
    CGuideAddObjectPage m_AddObjectPage;
    CGuideEffectPage m_EffectPage;
    CGuideEffectAfterPage m_EffectAfterPage;
    CGuideAddFramePage m_AddFramePage;
    CGuideAfterAddFramePage m_AfterAddFramePage;
    CGuideFinish m_FinishPage;

protected:
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    CMainFrame* m_pMainFrame; // not owned
};
