// Export for Web > Integrate with Web Page Editor... at the HTML5 levels: a
// wizard that asks for the author's web page editor, the animation's name
// and an optional folder for its script and style files, shows the code to
// paste into the head and the body of the author's page, and assembles in a
// folder of the author's choice every file the page needs beside it.
#pragma once

#include "common/HyperlinkStatic.h"
#include "platform/PropertySheet.h"
#include "publish/Html5EditorFiles.h"
#include "platform/String.h"

class CZivProject;
class CAddToWebPageHtml5Wizard;

// The pages' templates, which the routing names.
enum : UINT
{
    kHtml5EditorPageId = 28639,
    kHtml5NamesPageId = 28641,
    kHtml5CodePageId = 28637,
    kHtml5FilesPageId = 28640,
};

// The last editor answer of either add-to-web-page wizard, until the program
// ends (-1 while unanswered).
int& QxWebEditorAnswer();

class CHtml5WizardPage : public CPropertyPage
{
public:
    static constexpr UINT IDC_HELP_BUTTON = 1674;
    // "Context Help\integratehtml5webeditor.htm"
    static constexpr UINT kHelpPage = 21150;
    CHtml5WizardPage(UINT nIDTemplate, LPCTSTR lpszCaption);
    CAddToWebPageHtml5Wizard* m_pWizard = nullptr;

    BOOL OnInitDialog() override;

protected:
    // The help button at the page's bottom left.
    void BuildHelpButton(int y);
    void ShowButtons(DWORD dwFlags);
    void BuildLink(int y);
    void ShowLink();
    CHyperlinkStatic m_Link;
};

class CAssessWebSkills5Page : public CHtml5WizardPage
{
public:
    static constexpr UINT IDC_EDITOR_FIRST = 30120;   // 6 radios, "None/Other" last
    static constexpr int kEditors = 6;
    CAssessWebSkills5Page();
    int m_nEditor = -1;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CAddNamesHtml5Page : public CHtml5WizardPage
{
public:
    static constexpr UINT IDC_NAME = 30155, IDC_FOLDER = 1333, IDC_LINK = 1865;
    CAddNamesHtml5Page();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

protected:
    void BuildControls() override;
};

class CAddCodeHtml5Page : public CHtml5WizardPage
{
public:
    static constexpr UINT IDC_HEAD_GROUP = 30151, IDC_BODY_GROUP = 30152, IDC_HEAD = 1613, IDC_BODY = 30156,
                          IDC_COPY_HEAD = 1768, IDC_COPY_BODY = 30050, IDC_LINK = 1865;
    CAddCodeHtml5Page();

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    void BuildControls() override;

private:
    // Derives the file names, writes the two parts into the work folder
    // and shows them.
    void Generate();
    void CopyBox(UINT nID);
};

class CAddFilesHtml5Page : public CHtml5WizardPage
{
public:
    static constexpr UINT IDC_FOLDER = 1333, IDC_BROWSE = 1334, IDC_FILES = 30049, IDC_HELP_TEXT = 30167,
                          IDC_LINK = 1865;
    CAddFilesHtml5Page();
    CString m_strTempFolder;

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

protected:
    void BuildControls() override;

private:
    void OnBrowse();
    // The files the page needs beside it, as the upload folder holds them.
    void Assemble();
};

class CAddToWebPageHtml5Wizard : public CPropertySheet
{
public:
    // projectTitle: the saved project's file name (empty for a new one).
    CAddToWebPageHtml5Wizard(CZivProject& project, const CString& projectTitle);

    CZivProject& m_project;
    CString m_strProjectTitle;
    int m_nEditor = -1;
    CString m_strJsFile, m_strCssFile, m_strScriptFolder, m_strAnimationName;

    CAssessWebSkills5Page m_editorPage;
    CAddNamesHtml5Page m_namesPage;
    CAddCodeHtml5Page m_codePage;
    CAddFilesHtml5Page m_filesPage;

    BOOL OnInitDialog() override;

    // The author's answers so far.
    CHtml5EditorNames Names() const;
    // Writes the chosen parts of the animation to the path, with the
    // load-listener start for the editor that needs it; FALSE when a file
    // could not be written (told to the author).
    BOOL WriteParts(const CString& path, BOOL bHead, BOOL bBody, BOOL bScript);
};
