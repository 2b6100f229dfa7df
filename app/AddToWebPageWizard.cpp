#include "app/AddToWebPageWizard.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "publish/dialogs/Html5EditorWizard.h"

#include <iterator>

namespace {

constexpr UINT kCmdAddToWebPageWizard = 33216;
constexpr int kWebWizardPageWidth = 346, kWebWizardPageHeight = 290;

const char* const kEditorNames[CAssessWebSkillsPage::kEditors] = {
    "CoolPage", "Dreamweaver", "FrontPage", "Homestead", "NetObjects Fusion", "Yahoo Site Builder", "None/Other"};

// The tutorials of the editors of the list (the last has none).
struct WebLink
{
    const char* caption;
    const char* address;
};
const WebLink kEditorTutorials[] = {
    {"CoolPage Tutorial", "https://www.mervolanth.example/tutorials/coolpage.pdf"},
    {"Dreamweaver Tutorial", "https://www.mervolanth.example/tutorials/dreamweaver.pdf"},
    {"FrontPage Tutorial", "https://www.mervolanth.example/tutorials/frontpage.pdf"},
    {"Homestead Tutorial", "https://www.mervolanth.example/tutorials/homestead.pdf"},
    {"NetObjects Fusion Tutorial", "https://www.mervolanth.example/tutorials/netobjects.pdf"},
    {"Yahoo Site Builder Tutorial", "https://www.mervolanth.example/tutorials/sitebuilder.pdf"},
};

constexpr int kFrontPage = 2, kNoEditor = 6;

} // namespace

int CAddToWebPageWizard::s_nHtmlAnswer = -1;
int& CAddToWebPageWizard::s_nEditorAnswer = QxWebEditorAnswer();
int CAddToWebPageWizard::s_nFtpAnswer = -1;

// ---------------------------------------------------------------------------
// The pages' routing

UINT CAddToWebPageWizardPage::PageByFtpSkill() const
{
    const int nFtp = m_pWizard ? m_pWizard->m_nFtpSkill : -1;
    return nFtp == 0 ? kFtpBasicsPageId : nFtp == 1 ? kFtpProgramsPageId : kFtpCheckListPageId;
}

UINT CAddToWebPageWizardPage::CodeOrGenericPage() const
{
    const bool bGeneric = m_pWizard && m_pWizard->m_nHtmlSkill == 0 && m_pWizard->m_nEditor == kNoEditor;
    return bGeneric ? kGenericPageId : kCodePageId;
}

void CAddToWebPageWizardPage::ShowButtons(DWORD dwFlags)
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(dwFlags);
}

// ---------------------------------------------------------------------------
// CAssessWebSkillsPage

CAssessWebSkillsPage::CAssessWebSkillsPage() : CAddToWebPageWizardPage(kSkillPageId, "Assess Web Skills and Tools")
{
    m_nHtmlSkill = CAddToWebPageWizard::s_nHtmlAnswer;
    m_nEditor = CAddToWebPageWizard::s_nEditorAnswer;
    m_nFtpSkill = CAddToWebPageWizard::s_nFtpAnswer;
}

void CAssessWebSkillsPage::BuildControls()
{
    SetTemplate(GetCaption(), kWebWizardPageWidth, kWebWizardPageHeight, WS_CHILD);
    AddStatic("This wizard contains internet links to tutorials and useful software so creating an internet "
              "connect at this time is advisable.",
              IDC_STATIC, 7, 4, 330, 18);
    AddButton("Rate your HTML programming skills", IDC_STATIC, 7, 26, 330, 30, BS_GROUPBOX);
    AddButton("Poor to mediocre", IDC_HTML_POOR, 14, 38, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Good to excellent", IDC_HTML_GOOD, 150, 38, 120, 10, BS_AUTORADIOBUTTON);
    AddButton("Select your HTML editor", IDC_STATIC, 7, 60, 330, 72, BS_GROUPBOX);
    for (int i = 0; i < kEditors; ++i)
        AddButton(kEditorNames[i], IDC_EDITOR_FIRST + static_cast<UINT>(i), 14 + (i % 2) * 160, 72 + (i / 2) * 14,
                  150, 10, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
    AddButton("Rate your skills in transferring files to your server", IDC_STATIC, 7, 136, 330, 52, BS_GROUPBOX);
    const char* const ftp[] = {"I don't know what ftp means", "I don't own a ftp program",
                               "I own a ftp program and know how to use it"};
    for (int i = 0; i < 3; ++i)
        AddButton(ftp[i], IDC_FTP_FIRST + static_cast<UINT>(i), 14, 148 + i * 13, 300, 10,
                  BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
}

void CAssessWebSkillsPage::DoDataExchange(CDataExchange* pDX)
{
    CAddToWebPageWizardPage::DoDataExchange(pDX);
    DDX_Radio(pDX, static_cast<int>(IDC_HTML_POOR), m_nHtmlSkill);
    DDX_Radio(pDX, static_cast<int>(IDC_EDITOR_FIRST), m_nEditor);
    DDX_Radio(pDX, static_cast<int>(IDC_FTP_FIRST), m_nFtpSkill);
}

BOOL CAssessWebSkillsPage::OnInitDialog()
{
    m_nHtmlSkill = CAddToWebPageWizard::s_nHtmlAnswer;
    m_nEditor = CAddToWebPageWizard::s_nEditorAnswer;
    m_nFtpSkill = CAddToWebPageWizard::s_nFtpAnswer;
    return CAddToWebPageWizardPage::OnInitDialog();
}

BOOL CAssessWebSkillsPage::OnSetActive()
{
    ShowButtons(PSWIZB_NEXT);
    return TRUE;
}

LRESULT CAssessWebSkillsPage::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    CAddToWebPageWizard::s_nHtmlAnswer = m_nHtmlSkill;
    CAddToWebPageWizard::s_nEditorAnswer = m_nEditor;
    CAddToWebPageWizard::s_nFtpAnswer = m_nFtpSkill;
    if (!m_pWizard)
        return 0;
    m_pWizard->m_nHtmlSkill = m_nHtmlSkill;
    m_pWizard->m_nEditor = m_nEditor;
    m_pWizard->m_nFtpSkill = m_nFtpSkill;
    // A skilled author needs the tutorial only for the editors that hide
    // the page's code.
    const bool bTutorial = m_nHtmlSkill == 1 ? (m_nEditor == 2 || m_nEditor == 3 || m_nEditor == 5)
                                             : (m_nEditor >= 0 && m_nEditor <= 5);
    if (bTutorial) {
        m_pWizard->m_tutorialPage.m_nEditor = m_nEditor;
        return kTutorialPageId;
    }
    return m_nHtmlSkill == 1 ? kCodePageId : kGenericPageId;
}

// ---------------------------------------------------------------------------
// CGoToTutorial

CGoToTutorial::CGoToTutorial() : CAddToWebPageWizardPage(kTutorialPageId, "Add to Web Page Tutorial") {}

void CGoToTutorial::BuildControls()
{
    SetTemplate(GetCaption(), kWebWizardPageWidth, kWebWizardPageHeight, WS_CHILD);
    AddStatic("Click on the following tutorial for guidance in adding your animation to your web page:", IDC_STATIC,
              7, 10, 330, 18);
    AddStatic("", IDC_LINK, 20, 36, 300, 10);
}

void CGoToTutorial::ShowLink()
{
    if (m_nEditor < 0 || m_nEditor >= static_cast<int>(std::size(kEditorTutorials)))
        return;
    m_Link.SetCaption(kEditorTutorials[m_nEditor].caption);
    m_Link.SetURL(kEditorTutorials[m_nEditor].address);
    m_Link.SetWindowText(kEditorTutorials[m_nEditor].caption);
}

BOOL CGoToTutorial::OnInitDialog()
{
    CAddToWebPageWizardPage::OnInitDialog();
    m_Link.SubclassDlgItem(IDC_LINK, this);
    ShowLink();
    return TRUE;
}

BOOL CGoToTutorial::OnSetActive()
{
    ShowLink();
    ShowButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TRUE;
}

LRESULT CGoToTutorial::OnWizardBack()
{
    if (m_pWizard) {
        CAssessWebSkillsPage& skills = m_pWizard->m_skillPage;
        skills.m_nHtmlSkill = CAddToWebPageWizard::s_nHtmlAnswer;
        skills.m_nEditor = CAddToWebPageWizard::s_nEditorAnswer;
        skills.m_nFtpSkill = CAddToWebPageWizard::s_nFtpAnswer;
        if (skills.GetSafeHwnd())
            skills.UpdateData(FALSE);
    }
    return kSkillPageId;
}

LRESULT CGoToTutorial::OnWizardNext()
{
    // The editor of this tutorial shows no code to paste into.
    if (m_pWizard && m_pWizard->m_nEditor == kFrontPage)
        return PageByFtpSkill();
    return kCodePageId;
}

// ---------------------------------------------------------------------------
// The pages of the windows' controls

template <class TForm>
void CEmbeddedFormPage<TForm>::BuildControls()
{
    SetTemplate(GetCaption(), kWebWizardPageWidth, kWebWizardPageHeight, WS_CHILD);
}

template <class TForm>
BOOL CEmbeddedFormPage<TForm>::OnInitDialog()
{
    CAddToWebPageWizardPage::OnInitDialog();
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (pDoc && !m_pForm) {
        m_pForm = std::make_unique<TForm>(*pDoc, this);
        m_pForm->m_bEmbedded = TRUE;
        if (m_pForm->Create(TForm::IDD, this))
            m_pForm->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

template <class TForm>
BOOL CEmbeddedFormPage<TForm>::OnSetActive()
{
    ShowButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TRUE;
}

template class CEmbeddedFormPage<CPasteToHtmlDlg>;
template class CEmbeddedFormPage<CAddMovieToHTML>;

CAddCodePage::CAddCodePage() : CEmbeddedFormPage(kCodePageId, "Display Web Page Code") {}

LRESULT CAddCodePage::OnWizardBack()
{
    return kSkillPageId;
}

LRESULT CAddCodePage::OnWizardNext()
{
    if (m_pForm && !m_pForm->UpdateData(TRUE))
        return -1;
    return PageByFtpSkill();
}

CAddMovieToHTMLPage::CAddMovieToHTMLPage()
    : CEmbeddedFormPage(kGenericPageId, "Add Flash Movie to Web Page - Generic Approach")
{
}

LRESULT CAddMovieToHTMLPage::OnWizardBack()
{
    if (m_pForm)
        m_pForm->DeletePreview();
    return kSkillPageId;
}

LRESULT CAddMovieToHTMLPage::OnWizardNext()
{
    if (m_pForm)
        m_pForm->DeletePreview();
    return PageByFtpSkill();
}

// ---------------------------------------------------------------------------
// The file transfer pages

void CFtpBasicsPage::BuildControls()
{
    SetTemplate(GetCaption(), kWebWizardPageWidth, kWebWizardPageHeight, WS_CHILD);
    AddStatic("Ftp is shorthand for \"file transfer protocol\" which is the method used to transfer files from your "
              "computer to internet file servers. There are many easy to use programs which provide this capability.",
              IDC_STATIC, 7, 10, 330, 40);
}

BOOL CFtpBasicsPage::OnSetActive()
{
    ShowButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TRUE;
}

LRESULT CFtpBasicsPage::OnWizardBack()
{
    if (m_pWizard && m_pWizard->m_nEditor == kFrontPage)
        return kSkillPageId;
    return CodeOrGenericPage();
}

LRESULT CFtpBasicsPage::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    return m_pWizard && m_pWizard->m_nFtpSkill == 2 ? kFtpCheckListPageId : kFtpProgramsPageId;
}

namespace {

const WebLink kFtpPrograms[] = {
    {"An open-source ftp program", "https://www.mervolanth.example/links/ftp-open-source"},
    {"A commercial ftp program", "https://www.mervolanth.example/links/ftp-commercial"},
    {"Ftp programs of a freeware directory", "https://www.mervolanth.example/links/ftp-freeware"},
};

} // namespace

void CFtpProgramsPage::BuildControls()
{
    SetTemplate(GetCaption(), kWebWizardPageWidth, kWebWizardPageHeight, WS_CHILD);
    AddStatic("These are links to popular and in many cases free ftp programs:", IDC_STATIC, 7, 10, 330, 10);
    for (int i = 0; i < 3; ++i)
        AddStatic(kFtpPrograms[i].caption, IDC_LINK_FIRST + static_cast<UINT>(i), 20, 30 + i * 16, 300, 10);
}

BOOL CFtpProgramsPage::OnInitDialog()
{
    CAddToWebPageWizardPage::OnInitDialog();
    for (int i = 0; i < 3; ++i) {
        m_Links[i].SubclassDlgItem(IDC_LINK_FIRST + static_cast<UINT>(i), this);
        m_Links[i].SetURL(kFtpPrograms[i].address);
    }
    return TRUE;
}

BOOL CFtpProgramsPage::OnSetActive()
{
    ShowButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TRUE;
}

LRESULT CFtpProgramsPage::OnWizardBack()
{
    if (m_pWizard && m_pWizard->m_nFtpSkill == 0)
        return kFtpBasicsPageId;
    return CodeOrGenericPage();
}

LRESULT CFtpProgramsPage::OnWizardNext()
{
    return kFtpCheckListPageId;
}

void CFtpProceduresPage::BuildControls()
{
    SetTemplate(GetCaption(), kWebWizardPageWidth, kWebWizardPageHeight, WS_CHILD);
    const char* const lines[] = {
        "1. It is best not to have spaces in the names of your swf and html files. It can cause problems with some "
        "browsers and servers.",
        "2. The name of the swf file must be spelled exactly the same on the server and in the html file.",
        "3. The swf file must be transferred as a binary file.",
        "4.  Make sure that the directory path for the swf file on the server is equivalent to the relative path in "
        "the html file.",
        "5.  swfobject.js (from Javascripts for Html folder) has to be transferred to the server.",
    };
    int y = 10;
    for (const char* line : lines) {
        AddStatic(line, IDC_STATIC, 7, y, 330, 18);
        y += 24;
    }
}

BOOL CFtpProceduresPage::OnSetActive()
{
    ShowButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TRUE;
}

LRESULT CFtpProceduresPage::OnWizardBack()
{
    if (m_pWizard && (m_pWizard->m_nFtpSkill == 0 || m_pWizard->m_nFtpSkill == 1))
        return kFtpProgramsPageId;
    return CodeOrGenericPage();
}

// ---------------------------------------------------------------------------
// CAddToWebPageWizard

CAddToWebPageWizard::CAddToWebPageWizard()
{
    AddPage(&m_skillPage);
    AddPage(&m_tutorialPage);
    AddPage(&m_codePage);
    AddPage(&m_ftpBasicsPage);
    AddPage(&m_ftpProgramsPage);
    AddPage(&m_ftpCheckListPage);
    AddPage(&m_genericPage);
    SetWizardMode(kWebWizardPageWidth, kWebWizardPageHeight);
}

BOOL CAddToWebPageWizard::OnInitDialog()
{
    for (CAddToWebPageWizardPage* pPage :
         std::initializer_list<CAddToWebPageWizardPage*>{&m_skillPage, &m_tutorialPage, &m_codePage, &m_ftpBasicsPage,
                                                         &m_ftpProgramsPage, &m_ftpCheckListPage, &m_genericPage})
        pPage->m_pWizard = this;
    return CPropertySheet::OnInitDialog();
}

void QxMapAddToWebPageWizard(CCmdMapOf<CZivDoc>& map)
{
    map.MapCommand(kCmdAddToWebPageWizard, [](CZivDoc&) {
        CAddToWebPageWizard wizard;
        wizard.DoModal();
    });
    map.MapUpdate(kCmdAddToWebPageWizard, &CZivDoc::OnUpdateMovieWideCommand);
}
