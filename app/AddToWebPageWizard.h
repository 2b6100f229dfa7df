// File > Export/Publish Movie > Add Flash Movie to Web Page (Wizard)...: a
// wizard that asks about the author's HTML skill, web page editor and file
// transfer skill, and leads to a tutorial, the code to paste, the movie
// put into the author's page, and the file transfer guidance.
#pragma once

#include "app/AddMovieToPage.h"
#include "app/WebPageCodeDlgs.h"
#include "common/HyperlinkStatic.h"
#include "platform/PropertySheet.h"

#include <memory>

class CAddToWebPageWizard;
class CZivDoc;

// The templates of the wizard's pages, which the routing names.
enum : UINT
{
    kSkillPageId = 8608,
    kTutorialPageId = 8609,
    kCodePageId = 8610,
    kFtpBasicsPageId = 8612,
    kFtpProgramsPageId = 8613,
    kFtpCheckListPageId = 8614,
    kGenericPageId = 8615,
};

// A page of the wizard, with the sheet's answers.
class CAddToWebPageWizardPage : public CPropertyPage
{
public:
    CAddToWebPageWizardPage(UINT nIDTemplate, LPCTSTR lpszCaption) : CPropertyPage(nIDTemplate, lpszCaption) {}
    CAddToWebPageWizard* m_pWizard = nullptr;

protected:
    // The FTP page of the author's file transfer answer.
    UINT PageByFtpSkill() const;
    // The code page, or the generic page for an author of little HTML skill
    // and no editor of the list.
    UINT CodeOrGenericPage() const;
    void ShowButtons(DWORD dwFlags);
};

class CAssessWebSkillsPage : public CAddToWebPageWizardPage
{
public:
    static constexpr UINT IDC_HTML_POOR = 30100, IDC_HTML_GOOD = 30101;
    static constexpr UINT IDC_EDITOR_FIRST = 30102;   // 7 radios, "None/Other" last
    static constexpr UINT IDC_FTP_FIRST = 30110;      // 3 radios
    static constexpr int kEditors = 7;

    CAssessWebSkillsPage();
    int m_nHtmlSkill = -1, m_nEditor = -1, m_nFtpSkill = -1;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CGoToTutorial : public CAddToWebPageWizardPage
{
public:
    static constexpr UINT IDC_LINK = 1865;
    CGoToTutorial();
    int m_nEditor = -1;   // whose tutorial the link opens
    CHyperlinkStatic m_Link;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

protected:
    void BuildControls() override;
    void ShowLink();
};

// A page filled by the controls of a web-publishing window, made when the
// page's window is.
template <class TForm>
class CEmbeddedFormPage : public CAddToWebPageWizardPage
{
public:
    using CAddToWebPageWizardPage::CAddToWebPageWizardPage;
    TForm* Form() { return m_pForm.get(); }

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

protected:
    void BuildControls() override;
    std::unique_ptr<TForm> m_pForm;
};

// The code to paste, as in the copy-and-paste window.
class CAddCodePage : public CEmbeddedFormPage<CPasteToHtmlDlg>
{
public:
    CAddCodePage();
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};

// The movie put into the author's page, as in the insert-into-page window;
// leaving the page removes its trial page.
class CAddMovieToHTMLPage : public CEmbeddedFormPage<CAddMovieToHTML>
{
public:
    CAddMovieToHTMLPage();
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};

// The file transfer pages: a word on FTP, programs for it, a check list.
class CFtpBasicsPage : public CAddToWebPageWizardPage
{
public:
    CFtpBasicsPage() : CAddToWebPageWizardPage(kFtpBasicsPageId, "FTP Basics") {}
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

protected:
    void BuildControls() override;
};

class CFtpProgramsPage : public CAddToWebPageWizardPage
{
public:
    static constexpr UINT IDC_LINK_FIRST = 1875;   // 3 links
    CFtpProgramsPage() : CAddToWebPageWizardPage(kFtpProgramsPageId, "FTP Programs") {}
    CHyperlinkStatic m_Links[3];

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

protected:
    void BuildControls() override;
};

class CFtpProceduresPage : public CAddToWebPageWizardPage
{
public:
    CFtpProceduresPage() : CAddToWebPageWizardPage(kFtpCheckListPageId, "FTP Check-List") {}
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    void BuildControls() override;
};

class CAddToWebPageWizard : public CPropertySheet
{
public:
    CAddToWebPageWizard();

    int m_nHtmlSkill = -1, m_nEditor = -1, m_nFtpSkill = -1;

    CAssessWebSkillsPage m_skillPage;
    CGoToTutorial m_tutorialPage;
    CAddCodePage m_codePage;
    CFtpBasicsPage m_ftpBasicsPage;
    CFtpProgramsPage m_ftpProgramsPage;
    CFtpProceduresPage m_ftpCheckListPage;
    CAddMovieToHTMLPage m_genericPage;

    BOOL OnInitDialog() override;

    // The answers of the last run, kept until the program ends (-1 while
    // unanswered).
    // The editor answer is the one both add-to-web-page wizards share.
    static int s_nHtmlAnswer, s_nFtpAnswer;
    static int& s_nEditorAnswer;
};

// The wizard's command, in the document's table.
void QxMapAddToWebPageWizard(CCmdMapOf<CZivDoc>& map);
