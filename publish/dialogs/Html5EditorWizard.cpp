/*
 * Collects an editor choice, an animation name and a subfolder over the first two wizard pages,
 * then shows the code generated from them and fills a folder with the matching files. The first
 * two pages check their input in OnWizardNext and copy it into the wizard through m_pWizard; later
 * pages read it back in OnSetActive, so going Back and changing an answer refreshes their texts.
 * The code page's Generate derives the script and style file names that Assemble on the files page
 * passes on, so it has to run first. The editor answer is also kept in a static that outlives the
 * wizard.
 */
#include "publish/dialogs/Html5EditorWizard.h"

#include "common/ContextHelpDlg.h"
#include "common/FolderDialog.h"
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "model/ZivProject.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <iterator>

namespace {

constexpr int kPageWidth = 346, kPageHeight = 290;
// TextsOf finds its fallback row by adding 2 to this value, so it reaches the last of the six
// rows, index 5, only while this is 3, the position of that editor in both tables below.
constexpr int kVeltaLoomdeck = kHtml5LoadListenerEditor;

// The position in this array is the radio button's index, and so the value stored as m_nEditor.
// Its order must match the rows of kEditorTexts.
const char* const kEditorNames[CAssessWebSkills5Page::kEditors] = {
    "Adobe Dreamweaver", "Expression Web", "Kompozer", "Velta Loomdeck", "WordPress", "None/Other"};

// What the pages say for each editor (the last row also for no answer).
struct EditorTexts
{
    const char* linkCaption;
    const char* linkAddress;
    const char* headCaption;
    const char* bodyCaption;
    const char* filesHelp;
};
constexpr const char* kHeadCaption = "3. Copy and paste this code between <head> and </head> tags *";
constexpr const char* kBodyCaption = "4. Copy and paste this code where you want the animation to display on the page *";
constexpr const char* kFilesHelp = "For help in adding these files to your Html project, see the following tutorial:";
// Indexed by the editor answer: a new editor needs a row here, a name at the same position in
// kEditorNames and a larger kEditors.
const EditorTexts kEditorTexts[] = {
    {"Dreamweaver Tutorial", "https://www.mervolanth.example/html5/dreamweaver.html", kHeadCaption, kBodyCaption,
     kFilesHelp},
    {"Expression Web Tutorial", "https://www.mervolanth.example/html5/expressionweb.html", kHeadCaption,
     kBodyCaption, kFilesHelp},
    {"Kompozer Tutorial", "https://www.mervolanth.example/html5/kompozer.html", kHeadCaption, kBodyCaption,
     kFilesHelp},
    {"Velta Loomdeck Tutorial", "https://www.mervolanth.example/html5/loomdeck.html",
     "3. Copy this code and use Paste to Head in your Loomdeck HTML Fragment *",
     "4. Copy this code and use Paste to Body in your Loomdeck HTML Fragment *",
     "Next you need to add the above files to your Loomdeck project. For help, see following tutorial:"},
    {"WordPress Tutorial", "https://www.mervolanth.example/html5/wordpress.html", kHeadCaption, kBodyCaption,
     kFilesHelp},
    {"Add Html5 Code Tutorial", "https://www.mervolanth.example/support.html", kHeadCaption, kBodyCaption,
     kFilesHelp},
};

const EditorTexts& TextsOf(int nEditor)
{
    // Both ends are checked because -1 is a normal value here: it stands for no answer, and also
    // for a page without a wizard.
    return kEditorTexts[nEditor >= 0 && nEditor < static_cast<int>(std::size(kEditorTexts)) ? nEditor
                                                                                             : kVeltaLoomdeck + 2];
}

// Makes a folder ready to have a file name appended: "out" becomes "out/", while "out/" and "out\"
// stay as they are.
CString WithSeparator(CString folder)
{
    // An empty folder stays empty; adding a slash would turn a relative file name into one at the
    // root.
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    return folder;
}

} // namespace

// Returns a reference, so callers store a new answer by assigning to the call.
int& QxWebEditorAnswer()
{
    static int s_nAnswer = -1;
    return s_nAnswer;
}

// ---------------------------------------------------------------------------
// The pages' common parts

CHtml5WizardPage::CHtml5WizardPage(UINT nIDTemplate, LPCTSTR lpszCaption) : CPropertyPage(nIDTemplate, lpszCaption)
{
    // Mapped in the shared constructor, so a derived page gets the command by calling
    // BuildHelpButton and needs no handler of its own.
    MapCommand(IDC_HELP_BUTTON, [this] {
        CContextHelpDlg help(kHelpPage, CContextHelpDlg::IDD, this);
        help.DoModal();
    });
}

BOOL CHtml5WizardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The editor page builds no help button, so finding none here is a normal case.
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(IDC_HELP_BUTTON))))
        pHelp->SetTip(AfxLoadStringOr(2793, "Help"));
    return TRUE;
}

void CHtml5WizardPage::BuildHelpButton(int y)
{
    AddButton("help", IDC_HELP_BUTTON, 7, y, 18, 14);
}

void CHtml5WizardPage::ShowButtons(DWORD dwFlags)
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(dwFlags);
}

void CHtml5WizardPage::BuildLink(int y)
{
    AddStatic("* For help, see ", IDC_STATIC, 7, y, 56, 10);
    // Left empty until ShowLink fills it in for the chosen editor. The names page's id serves the
    // other pages too, because all of them define IDC_LINK as 1865.
    AddStatic("", CAddNamesHtml5Page::IDC_LINK, 64, y, 270, 10);
}

// Called on each activation, not once at creation, because the author may have gone back and
// picked another editor.
void CHtml5WizardPage::ShowLink()
{
    // The control is attached on the first call only; a window that is already subclassed must not
    // be attached to the same object again.
    if (!m_Link.GetSafeHwnd())
        m_Link.SubclassDlgItem(CAddNamesHtml5Page::IDC_LINK, this);
    const EditorTexts& texts = TextsOf(m_pWizard ? m_pWizard->m_nEditor : -1);
    m_Link.SetCaption(texts.linkCaption);
    m_Link.SetURL(texts.linkAddress);
    m_Link.SetWindowText(texts.linkCaption);
}

// ---------------------------------------------------------------------------
// The editor page

CAssessWebSkills5Page::CAssessWebSkills5Page() : CHtml5WizardPage(kHtml5EditorPageId, "Wizard for Adding to Web Page")
{
    m_nEditor = QxWebEditorAnswer();
}

void CAssessWebSkills5Page::BuildControls()
{
    SetTemplate(GetCaption(), kPageWidth, kPageHeight, WS_CHILD);
    AddStatic("This wizard contains internet links to tutorials so creating an internet connect at this time is "
              "advisable.",
              IDC_STATIC, 7, 4, 330, 18);
    AddButton("Select your HTML editor", IDC_STATIC, 7, 28, 330, 60, BS_GROUPBOX);
    // Lays the radios out in two columns, row by row: i = 3 gives x = 14 + 160 = 174 and y = 40 +
    // 14 = 54. The ids must be consecutive, and only the first radio carries WS_GROUP, since
    // DDX_Radio treats the buttons from there on as one group.
    for (int i = 0; i < kEditors; ++i)
        AddButton(kEditorNames[i], IDC_EDITOR_FIRST + static_cast<UINT>(i), 14 + (i % 2) * 160, 40 + (i / 2) * 14,
                  150, 10, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
}

void CAssessWebSkills5Page::DoDataExchange(CDataExchange* pDX)
{
    CHtml5WizardPage::DoDataExchange(pDX);
    // Transfers the zero-based index of the checked radio, or -1 when none is checked.
    DDX_Radio(pDX, static_cast<int>(IDC_EDITOR_FIRST), m_nEditor);
}

BOOL CAssessWebSkills5Page::OnInitDialog()
{
    // Read again before the base class runs, because its initial data exchange checks the radio
    // from m_nEditor. This also picks up an answer given after the page was constructed.
    m_nEditor = QxWebEditorAnswer();
    return CHtml5WizardPage::OnInitDialog();
}

BOOL CAssessWebSkills5Page::OnSetActive()
{
    ShowButtons(PSWIZB_NEXT);
    return TRUE;
}

// Returning -1 keeps the page open and 0 moves on to the next page added. No choice is accepted as
// well: -1 is then stored, and the later pages show the fallback texts.
LRESULT CAssessWebSkills5Page::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    QxWebEditorAnswer() = m_nEditor;
    if (m_pWizard)
        m_pWizard->m_nEditor = m_nEditor;
    return 0;
}

// ---------------------------------------------------------------------------
// The name page

CAddNamesHtml5Page::CAddNamesHtml5Page()
    : CHtml5WizardPage(kHtml5NamesPageId, "Add Animation Name and Optional Javascript Subfolder")
{
}

void CAddNamesHtml5Page::BuildControls()
{
    SetTemplate(GetCaption(), kPageWidth, kPageHeight, WS_CHILD);
    AddButton("1. Select a name for the animation", IDC_STATIC, 7, 7, 330, 52, BS_GROUPBOX);
    AddStatic("Name of animation", IDC_STATIC, 14, 22, 70, 8);
    AddEdit(IDC_NAME, 90, 20, 200, 13);
    AddStatic("(must be unique animation name across entire web site)", IDC_STATIC, 90, 38, 240, 8);
    AddButton("2. Select optional folder to contain javascript and css files", 30154, 7, 66, 330, 36,
              BS_GROUPBOX);
    AddStatic("Name of subfolder", IDC_STATIC, 14, 82, 70, 8);
    AddEdit(IDC_FOLDER, 90, 80, 200, 13);
    BuildLink(112);
    BuildHelpButton(270);
}

// Proposes the project's file name without its extension as the animation name; the author can
// overwrite it.
BOOL CAddNamesHtml5Page::OnInitDialog()
{
    CHtml5WizardPage::OnInitDialog();
    if (m_pWizard && !m_pWizard->m_strProjectTitle.IsEmpty()) {
        CString title = m_pWizard->m_strProjectTitle;
        const int dot = title.ReverseFind('.');
        // Only the last extension is cut, so "my.movie.ziv" gives "my.movie". A name whose only
        // dot comes first, such as ".ziv", is kept whole, as cutting it would leave nothing.
        if (dot > 0)
            title = title.Left(dot);
        SetDlgItemText(static_cast<int>(IDC_NAME), title);
    }
    return TRUE;
}

BOOL CAddNamesHtml5Page::OnSetActive()
{
    ShowLink();
    ShowButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TRUE;
}

// Returns the template id of the page to show, which the sheet takes as the target.
LRESULT CAddNamesHtml5Page::OnWizardBack()
{
    return kHtml5EditorPageId;
}

// Checks the name first and then the folder, stopping at the first problem with a message and -1,
// so the author stays on the page.
LRESULT CAddNamesHtml5Page::OnWizardNext()
{
    CString name, folder;
    GetDlgItemText(static_cast<int>(IDC_NAME), name);
    if (name.IsEmpty()) {
        AfxMessageBox("Missing name of animation.", MB_OK);
        return -1;
    }
    // The files are named after the name's letters: a name of none would
    // leave a script named ".js".
    if (QxHtml5AnimationBaseName(name).IsEmpty()) {
        AfxMessageBox("The name of the animation needs a letter: its script and style files are named after it.", MB_OK);
        return -1;
    }
    // The folder is optional: an empty one passes the checks below and is stored as empty.
    GetDlgItemText(static_cast<int>(IDC_FOLDER), folder);
    if (folder.Find('\\') >= 0 || folder.Find('/') >= 0) {
        AfxMessageBox("Folder name shouldn't contain a slash or backslash", MB_OK);
        return -1;
    }
    // The folder is made below the author's folder: it may not lead out.
    if (folder == "." || folder == "..") {
        AfxMessageBox("Folder name shouldn't lead out of the page's folder", MB_OK);
        return -1;
    }
    // Stored only after every check has passed, so a refused Next leaves the wizard's earlier
    // answers untouched.
    if (m_pWizard) {
        m_pWizard->m_strScriptFolder = folder;
        m_pWizard->m_strAnimationName = name;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The code page

CAddCodeHtml5Page::CAddCodeHtml5Page() : CHtml5WizardPage(kHtml5CodePageId, "Display Html5 Code")
{
    MapCommand(IDC_COPY_HEAD, [this] { CopyBox(IDC_HEAD); });
    MapCommand(IDC_COPY_BODY, [this] { CopyBox(IDC_BODY); });
}

void CAddCodeHtml5Page::BuildControls()
{
    SetTemplate(GetCaption(), kPageWidth, kPageHeight, WS_CHILD);
    // The boxes are not read-only, so the author can adjust the code before copying it.
    const DWORD box = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER;
    AddButton(kHeadCaption, IDC_HEAD_GROUP, 7, 4, 330, 116, BS_GROUPBOX);
    AddEdit(IDC_HEAD, 14, 16, 316, 82, box);
    AddButton("Copy to Clipboard", IDC_COPY_HEAD, 14, 102, 80, 14);
    AddButton(kBodyCaption, IDC_BODY_GROUP, 7, 124, 330, 136, BS_GROUPBOX);
    AddEdit(IDC_BODY, 14, 136, 316, 102, box);
    AddButton("Copy to Clipboard", IDC_COPY_BODY, 14, 242, 80, 14);
    BuildLink(264);
    // The link above ends at 264 + 10 = 274, so the button sits lower than on the other pages; 276
    // + 14 = 290 just fits the page height.
    BuildHelpButton(276);
}

BOOL CAddCodeHtml5Page::OnSetActive()
{
    ShowLink();
    const EditorTexts& texts = TextsOf(m_pWizard ? m_pWizard->m_nEditor : -1);
    SetDlgItemText(static_cast<int>(IDC_HEAD_GROUP), texts.headCaption);
    SetDlgItemText(static_cast<int>(IDC_BODY_GROUP), texts.bodyCaption);
    // Runs on each activation so that the code follows a changed name, folder or editor. Edits
    // made in the boxes are replaced.
    Generate();
    ShowButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return TRUE;
}

LRESULT CAddCodeHtml5Page::OnWizardBack()
{
    return kHtml5NamesPageId;
}

void CAddCodeHtml5Page::Generate()
{
    if (!m_pWizard)
        return;
    CAddToWebPageHtml5Wizard& wizard = *m_pWizard;
    const CString base = QxHtml5AnimationBaseName(wizard.m_strAnimationName);
    // Both names must be set before WriteParts is called below, because it passes them on through
    // Names(). A base name of "banner" gives "banner.js" and "banner.css".
    wizard.m_strJsFile = base + ".js";
    wizard.m_strCssFile = base + ".css";
    // Without a work folder in the project, the two text files go to the temporary folder.
    CString folder = wizard.m_project.m_strWorkFolder;
    if (folder.IsEmpty())
        folder = CZivProject::GetTempFileFolder();
    folder = WithSeparator(folder);
    // One row for each box. The body flag is the opposite of bHead, so each file holds exactly one
    // of the two parts.
    const struct
    {
        const char* file;
        BOOL bHead;
        UINT nBox;
    } parts[] = {{"~head_code.txt", TRUE, IDC_HEAD}, {"~div_code.txt", FALSE, IDC_BODY}};
    for (const auto& part : parts) {
        CString text;
        // If writing fails, text stays empty and the box is cleared, so code from an earlier visit
        // is not left on show.
        if (wizard.WriteParts(folder + part.file, part.bHead, !part.bHead, FALSE))
            ReadTextFile(folder + part.file, text);
        SetDlgItemText(static_cast<int>(part.nBox), text);
    }
}

// Copies what the box holds now, including the author's edits, not the file that Generate wrote.
void CAddCodeHtml5Page::CopyBox(UINT nID)
{
    CString text;
    GetDlgItemText(static_cast<int>(nID), text);
    CopyTextToClipboard(GetSafeHwnd(), text);
}

// ---------------------------------------------------------------------------
// The files page

CAddFilesHtml5Page::CAddFilesHtml5Page() : CHtml5WizardPage(kHtml5FilesPageId, "Files Required for the Animation")
{
    MapCommand(IDC_BROWSE, &CAddFilesHtml5Page::OnBrowse);
}

void CAddFilesHtml5Page::BuildControls()
{
    SetTemplate(GetCaption(), kPageWidth, kPageHeight, WS_CHILD);
    AddButton("5. Select a temporary folder to contain the files required for the animation", IDC_STATIC, 7, 4, 330,
              36, BS_GROUPBOX);
    AddStatic("Temporary folder", IDC_STATIC, 14, 20, 60, 8);
    // Read-only, so OnBrowse is the one place that sets the folder, and the box and
    // m_strTempFolder stay in step.
    AddEdit(IDC_FOLDER, 76, 18, 230, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 310, 18, 20, 13);
    AddEdit(IDC_FILES, 7, 46, 330, 180, ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER);
    AddStatic(kFilesHelp, IDC_HELP_TEXT, 7, 234, 330, 18);
    // Built here instead of with BuildLink, because the sentence above it already introduces the
    // link.
    AddStatic("", IDC_LINK, 7, 254, 300, 10);
    BuildHelpButton(270);
}

BOOL CAddFilesHtml5Page::OnSetActive()
{
    ShowLink();
    SetDlgItemText(static_cast<int>(IDC_HELP_TEXT), TextsOf(m_pWizard ? m_pWizard->m_nEditor : -1).filesHelp);
    ShowButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return TRUE;
}

LRESULT CAddFilesHtml5Page::OnWizardBack()
{
    return kHtml5CodePageId;
}

// Only checks that a folder was chosen, as the files are written when it is picked. Returning
// FALSE keeps the wizard open.
BOOL CAddFilesHtml5Page::OnWizardFinish()
{
    if (m_strTempFolder.IsEmpty()) {
        AfxMessageBox("You didn't select/create a temporary folder.", MB_OK);
        return FALSE;
    }
    return TRUE;
}

void CAddFilesHtml5Page::OnBrowse()
{
    CFolderDialog dialog("", nullptr, this, BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);
    if (dialog.DoModal() != IDOK)
        return;
    CString folder = dialog.GetFolderPath();
    // Drops all trailing separators, so "/tmp/out//" becomes "/tmp/out"; the length test keeps a
    // lone "/" from becoming empty.
    while (folder.GetLength() > 1 && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    // Must be set before Assemble, which takes the target folder from this member.
    m_strTempFolder = folder;
    SetDlgItemText(static_cast<int>(IDC_FOLDER), folder);
    Assemble();
}

void CAddFilesHtml5Page::Assemble()
{
    if (!m_pWizard)
        return;
    CAddToWebPageHtml5Wizard& wizard = *m_pWizard;
    if (m_strTempFolder.IsEmpty()) {
        AfxMessageBox("Missing name of temporary folder.", MB_OK);
        return;
    }
    const CHtml5EditorNames names = wizard.Names();
    // Lists the files for the author before they are written to the folder.
    SetDlgItemText(static_cast<int>(IDC_FILES), QxHtml5EditorUploadList(wizard.m_project, names));
    CRunReport report;
    CRunScope scope(report);
    QxAssembleHtml5EditorFiles(wizard.m_project, names, m_strTempFolder);
}

// ---------------------------------------------------------------------------
// The wizard

CAddToWebPageHtml5Wizard::CAddToWebPageHtml5Wizard(CZivProject& project, const CString& projectTitle)
    : m_project(project), m_strProjectTitle(projectTitle)
{
    // The order of these calls is the order Next follows; Back goes by the page ids instead, so a
    // reordering must change both.
    AddPage(&m_editorPage);
    AddPage(&m_namesPage);
    AddPage(&m_codePage);
    AddPage(&m_filesPage);
    SetWizardMode(kPageWidth, kPageHeight);
}

BOOL CAddToWebPageHtml5Wizard::OnInitDialog()
{
    // Set before the base class runs, so that pages it brings up already find their wizard. Until
    // then the pointer is null, which the pages test for.
    for (CHtml5WizardPage* pPage : std::initializer_list<CHtml5WizardPage*>{&m_editorPage, &m_namesPage, &m_codePage,
                                                                           &m_filesPage})
        pPage->m_pWizard = this;
    return CPropertySheet::OnInitDialog();
}

// Builds a fresh copy on each call, so callers get the answers as they stand then. The animation
// name itself is not included: it counts through the file names derived from it.
CHtml5EditorNames CAddToWebPageHtml5Wizard::Names() const
{
    CHtml5EditorNames names;
    names.nEditor = m_nEditor;
    names.scriptFolder = m_strScriptFolder;
    names.jsFile = m_strJsFile;
    names.cssFile = m_strCssFile;
    return names;
}

BOOL CAddToWebPageHtml5Wizard::WriteParts(const CString& path, BOOL bHead, BOOL bBody, BOOL bScript)
{
    // The scope refers to the report, so it is declared second and destroyed first on return.
    CRunReport report;
    CRunScope scope(report);
    return QxWriteHtml5EditorParts(m_project, Names(), path, bHead, bBody, bScript);
}
