/*
 * Guides the author through packaging a movie as an Android app and previewing it in the AIR
 * simulator. The packaging and preview dialogs gather choices, show the resulting command line
 * after each change and hand the work to a CMobileAppRun. Each exports the movie only while an
 * export is pending, then starts the tool, and its run button turns into Cancel until the tool
 * stops. The SDK folder is shared between them through the user's settings. Smaller dialogs edit
 * the descriptor text, the extra files and the certificate's password, and their openers take the
 * values over only after OK.
 */
#include "media/dialogs/MobileAppDlgs.h"

#include "common/ContextHelpDlg.h"
#include "common/PathDialog.h"
#include "common/TextFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/Settings.h"
#include "platform/ShellOpen.h"
#include "platform/SystemPath.h"

#include <algorithm>

namespace {

void ShowHelpTopic(UINT nTopic)
{
    CContextHelpDlg help(nTopic, CContextHelpDlg::IDD);
    help.DoModal();
}

// Chooses the SDK's bin folder, which must hold the tool; the choice, or
// an emptied folder after a refusal, is kept in the user's settings also
// when the browser was cancelled. TRUE when a folder was chosen.
BOOL BrowseSdkFolder(CString& folder, CString (*toolOf)(const CString&), const CString& refusal)
{
    // The browser starts in the folder known so far; an empty one is passed as null, meaning no
    // starting folder.
    CPathDialog chooser("Select Folder", nullptr, folder.IsEmpty() ? nullptr : folder.GetString(), nullptr);
    const BOOL bChosen = chooser.DoModal() == IDOK;
    if (bChosen) {
        folder = chooser.GetPathName();
        // toolOf builds the full path of the tool this dialog needs, adt for packaging or adl for
        // preview, so one function can check for either.
        if (!SystemPath::TargetIsFile(toolOf(folder))) {
            AfxMessageBox(refusal, MB_OK);
            folder.Empty();
        }
    }
    // Both AIR dialogs read this same value when they open. A folder refused in one is therefore
    // gone for the other as well.
    Settings::WriteString(HKEY_CURRENT_USER, kAirSettingsKey, kAirSdkFolderValue, folder);
    return bChosen;
}

// Shows the tool's command line (the program and its arguments, quoted
// where they hold blanks) in the edit and returns it.
CString ShowCommandLine(CDialog& dialog, UINT nEdit, const CString& program, const std::vector<CString>& arguments)
{
    // The program goes first and the arguments follow in their given order. The joined text is for
    // showing; the tools are started from the separate arguments, not from this string.
    std::vector<CString> line = {program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    const CString text = SystemPath::JoinCommandLine(line);
    dialog.SetDlgItemText(nEdit, text);
    return text;
}

// A press of the run button while the tool runs stops it, and the button
// reads runText again. FALSE when no tool was running.
BOOL StopRunningTool(CMobileAppRun& run, CDialog& dialog, UINT nButton, const char* runText)
{
    // Both OnRun methods call this first, because one button serves to start and to stop. TRUE
    // means that the press has been used up and the caller must not go on to start a new run.
    if (!run.IsRunning())
        return FALSE;
    run.Cancel();
    dialog.SetDlgItemText(nButton, runText);
    return TRUE;
}

} // namespace

// ---------------------------------------------------------------------------
// CMobileApp1

IMPLEMENT_DYNAMIC(CMobileApp1, CDialog)

CMobileApp1::CMobileApp1(CWnd* pParent) : CDialog(IDD, pParent) {}

void CMobileApp1::BuildControls()
{
    SetTemplate("Export As Mobile App -- Step 1", 390, 67);
    AddButton("Download Adobe AIR SDK", IDC_STATIC, 7, 4, 376, 40, BS_GROUPBOX);
    AddStatic(kDownloadPage, IDC_LINK, 14, 14, 360, 8);
    AddStatic("Download the SDK for Linux and unpack it into a folder of your own, such as ~/AIRSDK; its adt needs "
              "Java (the Debian package default-jre).",
              IDC_STATIC, 14, 24, 360, 16);
    AddButton("Close", IDCANCEL, 333, 48, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CMobileApp1::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The base OnInitDialog has created the controls by now, so the static text can be taken over
    // as a link before its address is set.
    m_Link.SubclassDlgItem(IDC_LINK, this);
    m_Link.SetURL(kDownloadPage);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CMobileApp2

IMPLEMENT_DYNAMIC(CMobileApp2, CDialog)

CMobileApp2::CMobileApp2(CAirAppHost host, CWnd* pParent)
    : CDialog(IDD, pParent), m_run(std::move(host), m_report)
{
    MapCommand(IDC_SDK_BROWSE, &CMobileApp2::OnSdkBrowse);
    MapCommand(IDC_CERTIFICATE_BROWSE, &CMobileApp2::OnCertificateBrowse);
    MapCommand(IDC_CERTIFICATE_CREATE, &CMobileApp2::OnCertificateCreate);
    MapCommand(IDC_DESCRIPTOR_EDIT, &CMobileApp2::OnDescriptorEdit);
    MapCommand(IDC_DESCRIPTOR_CREATE, &CMobileApp2::OnDescriptorCreate);
    MapCommand(IDC_FILES_EDIT, &CMobileApp2::OnFilesEdit);
    MapNotify(CBN_SELCHANGE, IDC_TARGET, &CMobileApp2::OnTarget);
    MapNotify(CBN_SELCHANGE, IDC_ARCHITECTURE, &CMobileApp2::OnArchitecture);
    MapCommand(IDC_RUN, &CMobileApp2::OnRun);
    MapCommand(IDC_HELP_BUTTON, &CMobileApp2::OnHelpButton);
}

void CMobileApp2::BuildControls()
{
    SetTemplate("Export as Android Mobile App", 464, 251);
    AddButton("Locate Adobe AIR SDK bin folder (containing adt)", IDC_STATIC, 7, 4, 450, 30, BS_GROUPBOX);
    AddStatic("AIR SDK bin", IDC_STATIC, 14, 17, 60, 8);
    AddEdit(IDC_SDK_FOLDER, 78, 15, 310, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("Browse...", IDC_SDK_BROWSE, 394, 14, 56, 14);
    AddButton("Locate code signing certificate (.p12, .pfx)", IDC_STATIC, 7, 38, 450, 30, BS_GROUPBOX);
    AddStatic("Certificate", IDC_STATIC, 14, 51, 60, 8);
    AddEdit(IDC_CERTIFICATE, 78, 49, 250, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("Browse...", IDC_CERTIFICATE_BROWSE, 334, 48, 56, 14);
    AddButton("Create...", IDC_CERTIFICATE_CREATE, 394, 48, 56, 14);
    AddButton("AIR application descriptor file", IDC_STATIC, 7, 72, 450, 66, BS_GROUPBOX);
    AddEdit(IDC_DESCRIPTOR, 14, 84, 374, 48,
            ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER);
    AddButton("Edit...", IDC_DESCRIPTOR_EDIT, 394, 84, 56, 14);
    AddButton("Create...", IDC_DESCRIPTOR_CREATE, 394, 102, 56, 14, WS_DISABLED);
    AddButton("Options", IDC_STATIC, 7, 142, 450, 50, BS_GROUPBOX);
    AddStatic("Device target", IDC_STATIC, 14, 155, 60, 8);
    AddComboBox(IDC_TARGET, 78, 153, 180, 60);
    AddStatic("Architecture", IDC_STATIC, 266, 155, 50, 8);
    AddComboBox(IDC_ARCHITECTURE, 318, 153, 132, 60);
    AddStatic("Files/folders", IDC_STATIC, 14, 173, 60, 8);
    AddEdit(IDC_FILES, 78, 171, 310, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("Edit...", IDC_FILES_EDIT, 394, 170, 56, 14);
    AddEdit(IDC_COMMAND_LINE, 7, 196, 450, 30,
            ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER);
    AddButton("help", IDC_HELP_BUTTON, 7, 231, 40, 14);
    AddButton("Run bat", IDC_RUN, 341, 231, 56, 14, BS_DEFPUSHBUTTON);
    AddButton("Close", IDCANCEL, 401, 231, 56, 14);
}

CString CMobileApp2::DescriptorPath() const
{
    return m_run.DescriptorPath();
}

// Showing the text also enters the descriptor's name in the choices from which the adt arguments
// are built. Callers update the command line afterwards so that it takes up the name.
void CMobileApp2::ShowDescriptor()
{
    SetDlgItemText(IDC_DESCRIPTOR, m_strDescriptorText);
    m_choices.descriptorName = kAirAppDescriptor;
}

BOOL CMobileApp2::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Making the descriptor from the SDK's sample is not offered.
    if (CWnd* pCreate = GetDlgItem(IDC_DESCRIPTOR_CREATE))
        pCreate->ShowWindow(SW_HIDE);
    // The shown descriptor file is the play folder's; a first packaging
    // there starts from the program's own.
    const CString descriptor = DescriptorPath();
    CString text;
    // PrepareDescriptor has to succeed before the file is read, as it may first have to put one
    // there. If either step fails, the edit stays empty and no descriptor name is set here.
    if (m_run.PrepareDescriptor() && ReadTextFile(descriptor, text)) {
        m_strDescriptorText = text;
        ShowDescriptor();
    }
    if (auto* pTarget = static_cast<CComboBox*>(GetDlgItem(IDC_TARGET))) {
        pTarget->AddString("Android release build");
        pTarget->AddString("Android release build for running on an emulator");
        // The selection comes from the member, whose value is an index into the entries just
        // added, so the order of the AddString calls carries meaning: OnTarget reads entry 1 as
        // the emulator build.
        pTarget->SetCurSel(m_nTarget);
    }
    if (auto* pArchitecture = static_cast<CComboBox*>(GetDlgItem(IDC_ARCHITECTURE))) {
        pArchitecture->AddString("Android armv7");
        pArchitecture->AddString("Android x86");
        // The same holds here: OnArchitecture takes entry 1 as x86 and anything else as armv7.
        pArchitecture->SetCurSel(m_nArchitecture);
    }
    CString folder;
    if (Settings::ReadString(HKEY_CURRENT_USER, kAirSettingsKey, kAirSdkFolderValue, folder))
        m_strSdkFolder = folder;
    SetDlgItemText(IDC_SDK_FOLDER, m_strSdkFolder);
    // Comes last, since the line is built from the SDK folder and the descriptor name set above.
    UpdateCommandLine();
    return TRUE;
}

// Called after every change to a choice. Without an SDK folder there is no program path to show,
// so the method returns and leaves the edit and m_strCommandLine as they are.
void CMobileApp2::UpdateCommandLine()
{
    if (m_strSdkFolder.IsEmpty())
        return;
    m_strCommandLine = ShowCommandLine(*this, IDC_COMMAND_LINE, QxAdtProgram(m_strSdkFolder), QxAdtArguments(m_choices));
}

void CMobileApp2::OnSdkBrowse()
{
    // The result is not needed: a refused choice has emptied the folder and a cancelled one has
    // left it, and the edit is set from the member in each case.
    BrowseSdkFolder(m_strSdkFolder, &QxAdtProgram, "adt isn't in the folder you selected -- select another.");
    SetDlgItemText(IDC_SDK_FOLDER, m_strSdkFolder);
    // The movie stays to be exported: a run after a new folder packages
    // the movie as it is, never an earlier myApp.swf.
    UpdateCommandLine();
}

void CMobileApp2::OnCertificateBrowse()
{
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "*.p12, *.pfx|*.p12;*.pfx||",
                        this);
    // Cancel leaves the earlier certificate in the choices and on the screen.
    if (chooser.DoModal() != IDOK)
        return;
    m_choices.certificate = chooser.GetPathName();
    SetDlgItemText(IDC_CERTIFICATE, m_choices.certificate);
    UpdateCommandLine();
}

void CMobileApp2::OnCertificateCreate()
{
    QxShellOpenAddress(kCertificatePage);
}

void CMobileApp2::OnDescriptorEdit()
{
    const CString descriptor = DescriptorPath();
    CString text;
    // The text is read from the disk each time, not taken from the edit, so changes made to the
    // file by another program are not lost when the author saves here.
    if (!SystemPath::TargetIsFile(descriptor) || !ReadTextFile(descriptor, text)) {
        AfxMessageBox("Can't find myApp-app.xml.", MB_OK);
        return;
    }
    // The editor works on its own copy of the text. Cancel therefore changes neither the file nor
    // what this dialog shows.
    CAppDescriptorFile editor(text, this);
    if (editor.DoModal() != IDOK)
        return;
    m_strDescriptorText = editor.m_strText;
    ShowDescriptor();
    if (!WriteTextFile(descriptor, m_strDescriptorText))
        AfxMessageBox("Could not create the file", MB_OK);
    UpdateCommandLine();
}

void CMobileApp2::OnDescriptorCreate()
{
    if (m_strSdkFolder.IsEmpty()) {
        AfxMessageBox("AIR SDK bin folder has not been selected yet.", MB_OK);
        return;
    }
    // The samples lie beside the bin folder.
    CString sdk = m_strSdkFolder;
    // Trailing slashes are cut so that the last remaining one separates the bin folder from its
    // parent. From "/opt/air/bin/" comes "/opt/air/bin", then "/opt/air", and the sample is sought
    // at "/opt/air/samples/descriptor-release.xml". The length test keeps a lone "/" from being
    // cut to nothing.
    while (sdk.GetLength() > 1 && (sdk.Right(1) == "/" || sdk.Right(1) == "\\"))
        sdk = sdk.Left(sdk.GetLength() - 1);
    const int slash = std::max(sdk.ReverseFind('/'), sdk.ReverseFind('\\'));
    const CString sample = (slash < 0 ? CString() : sdk.Left(slash)) + "/samples/descriptor-release.xml";
    if (!SystemPath::TargetIsFile(sample)) {
        AfxMessageBox("Can't find descriptor-sample.xml in AIR SDK.", MB_OK);
        return;
    }
    if (!SafeFile::Copy(sample, DescriptorPath())) {
        AfxMessageBox("Could not create the file", MB_OK);
        return;
    }
    // The copy is opened for editing at once. OnDescriptorEdit reads it back from the disk and
    // takes care of the display and the command line.
    OnDescriptorEdit();
}

void CMobileApp2::OnFilesEdit()
{
    // The names travel as one string separated by spaces, and it is stored here without being
    // split or checked.
    CAppFiles editor(m_choices.extraFiles, this);
    if (editor.DoModal() != IDOK)
        return;
    m_choices.extraFiles = editor.m_strFiles;
    SetDlgItemText(IDC_FILES, m_choices.extraFiles);
    UpdateCommandLine();
}

void CMobileApp2::OnTarget()
{
    auto* pTarget = static_cast<CComboBox*>(GetDlgItem(IDC_TARGET));
    m_nTarget = pTarget ? pTarget->GetCurSel() : 0;
    // No selection gives -1, which falls to the plain "apk" like entry 0. Just entry 1 asks for
    // the emulator package.
    m_choices.target = m_nTarget == 1 ? "apk-emulator" : "apk";
    UpdateCommandLine();
}

void CMobileApp2::OnArchitecture()
{
    auto* pArchitecture = static_cast<CComboBox*>(GetDlgItem(IDC_ARCHITECTURE));
    m_nArchitecture = pArchitecture ? pArchitecture->GetCurSel() : 0;
    // Stored as the word for the tool, while m_nArchitecture keeps the index for the combo box.
    m_choices.architecture = m_nArchitecture == 1 ? "x86" : "armv7";
    UpdateCommandLine();
}

BOOL CMobileApp2::ExportAppSwf()
{
    return m_run.ExportMovie(m_strSwfName);
}

// The steps run from cheap to lasting: stop a running tool, check the inputs, ask for the
// password, export the movie, start the packager. Returning at any step before the export leaves
// the movie's file untouched, and the dialog stays open for another try.
void CMobileApp2::OnRun()
{
    if (StopRunningTool(m_run, *this, IDC_RUN, "Run bat"))
        return;
    // Checked before the password is asked for, so the author does not type it for a run that
    // can't start.
    if (!m_run.CheckPackageInputs(m_strSdkFolder, m_choices))
        return;
    UpdateCommandLine();
    // fnBusy is optional, so it is tested before the call. A busy host ends the press without a
    // message from here.
    if (m_run.Host().fnBusy && m_run.Host().fnBusy())
        return;
    // The packager asks for the certificate's password; it has no console
    // here, so the author types it in the program and the packager reads
    // it from its standard input.
    CCertificatePassword password(m_choices.certificate, this);
    // The password dialog is a local object that lives until OnRun returns. Its text can still be
    // read for StartPackager below, and its destructor overwrites it afterwards.
    if (password.DoModal() != IDOK)
        return;
    // A movie that could not be written is not packaged: the package would
    // hold an earlier one. The export said why; it stays pending.
    if (m_bExportPending) {
        if (!ExportAppSwf())
            return;
        // Cleared only after the export succeeded. If the later start of the packager fails or the
        // run is cancelled, the movie already written need not be exported again.
        m_bExportPending = 0;
    }
    // The callback holds this dialog and closes it when the packager ends. A start that fails
    // closes it here with the same IDOK, so that result does not tell the opener whether a package
    // was made.
    if (!m_run.StartPackager(m_strSdkFolder, m_choices, password.GetPassword(),
                             [this](int nExitCode) { OnRunEnded(nExitCode); })) {
        EndDialog(IDOK);
        return;
    }
    // Set only once the packager has started; the next press then reaches StopRunningTool, which
    // stops it and restores "Run bat".
    SetDlgItemText(IDC_RUN, "Cancel");
}

// The exit code plays no part in closing: a failed packaging ends the dialog just as a successful
// one does.
void CMobileApp2::OnRunEnded(int nExitCode)
{
    (void)nExitCode;
    EndDialog(IDOK);
}

void CMobileApp2::OnHelpButton()
{
    ShowHelpTopic(kHelpTopic);
}

// ---------------------------------------------------------------------------
// CAppDescriptorFile

IMPLEMENT_DYNAMIC(CAppDescriptorFile, CDialog)

CAppDescriptorFile::CAppDescriptorFile(const CString& text, CWnd* pParent) : CDialog(IDD, pParent), m_strText(text)
{
    // The handler needs nothing from the dialog, so a lambda without captures is enough.
    MapCommand(IDC_HELP_BUTTON, [] { ShowHelpTopic(kHelpTopic); });
}

void CAppDescriptorFile::BuildControls()
{
    SetTemplate("Application Descriptor File", 466, 301);
    AddStatic("Edit the following xml to suit your application.\n"
              "  a) Most important, edit xmlns=\"http://ns.adobe.com/air/application/17.0\" to reflect your current "
              "version of AIR SDK (see air-sdk-description.xml).\n"
              "  b) Equally important, if there are icons, uncomment the icon section and make sure all icon paths "
              "and sizes are correct; an incorrect path or icon size will cause the compile to fail.\n"
              "  c) Remove or add manifest additions as appropriate. Visit the links in the upper right context "
              "help to better understand all the application descriptor options.\n"
              "  d) The name of the swf file that is generated is myApp.swf so that shouldn't be changed.",
              IDC_INSTRUCTIONS, 7, 7, 400, 64);
    AddButton("help", IDC_HELP_BUTTON, 419, 7, 40, 14);
    // ES_WANTRETURN lets Enter begin a new line in the xml; without it the key would press the
    // default button, OK, and close the editor.
    AddEdit(IDC_TEXT, 7, 76, 452, 200,
            ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 355, 282, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 409, 282, 50, 14);
}

void CAppDescriptorFile::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Fills the edit from the constructor's text on opening and writes back on OK. The opener
    // reads m_strText after DoModal.
    DDX_Text(pDX, IDC_TEXT, m_strText);
}

// ---------------------------------------------------------------------------
// CAppFiles

IMPLEMENT_DYNAMIC(CAppFiles, CDialog)

CAppFiles::CAppFiles(const CString& files, CWnd* pParent) : CDialog(IDD, pParent), m_strFiles(files) {}

void CAppFiles::BuildControls()
{
    SetTemplate("Files and Folders", 462, 52);
    AddEdit(IDC_FILES, 7, 7, 448, 12, ES_AUTOHSCROLL | WS_BORDER);
    AddStatic("Add any additional files and folders (e.g. icons), separated by space. Specify paths relative to the "
              "folder containing the swf file (see \"Play > Set Play Directory\"). Swf and application descriptor "
              "files are added to the adt command by default.",
              IDC_STATIC, 7, 23, 340, 24);
    AddButton("OK", IDOK, 351, 32, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 405, 32, 50, 14);
}

void CAppFiles::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The same two-way exchange as in the descriptor editor. An empty edit is accepted and clears
    // the list of extra files.
    DDX_Text(pDX, IDC_FILES, m_strFiles);
}

// ---------------------------------------------------------------------------
// CCertificatePassword

IMPLEMENT_DYNAMIC(CCertificatePassword, CDialog)

CCertificatePassword::CCertificatePassword(const CString& certificate, CWnd* pParent)
    : CDialog(IDD, pParent), m_strCertificate(certificate)
{
}

CCertificatePassword::~CCertificatePassword()
{
    // The password is not left behind in freed memory.
    for (int i = 0; i < m_strPassword.GetLength(); ++i)
        m_strPassword.SetAt(i, ' ');
}

void CCertificatePassword::BuildControls()
{
    SetTemplate("Certificate Password", 300, 62);
    AddStatic("Password of the code signing certificate " + m_strCertificate, IDC_STATIC, 7, 7, 286, 16);
    // ES_PASSWORD hides the typed characters on the screen; the member still receives the plain
    // text.
    AddEdit(IDC_PASSWORD, 7, 25, 286, 12, ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER);
    AddButton("OK", IDOK, 189, 42, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 243, 42, 50, 14);
}

void CCertificatePassword::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // No check is made here, so an empty password passes on to the caller like any other.
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
}

// ---------------------------------------------------------------------------
// CPreviewMobileApp

IMPLEMENT_DYNAMIC(CPreviewMobileApp, CDialog)

CPreviewMobileApp::CPreviewMobileApp(CAirAppHost host, CWnd* pParent)
    : CDialog(IDD, pParent), m_run(std::move(host), m_report)
{
    MapCommand(IDC_SDK_BROWSE, &CPreviewMobileApp::OnSdkBrowse);
    MapCommand(IDC_NO_DEBUGGING, &CPreviewMobileApp::OnNoDebugging);
    MapNotify(CBN_SELCHANGE, IDC_DEVICE, &CPreviewMobileApp::OnDevice);
    MapCommand(IDC_RUN, &CPreviewMobileApp::OnRun);
    MapCommand(IDC_HELP_BUTTON, &CPreviewMobileApp::OnHelpButton);
}

void CPreviewMobileApp::BuildControls()
{
    SetTemplate("Preview Mobile App", 426, 140);
    AddButton("Locate path to Adobe AIR SDK bin folder (containing adl)", IDC_STATIC, 7, 4, 412, 30, BS_GROUPBOX);
    AddStatic("AIR SDK bin path", IDC_STATIC, 14, 17, 64, 8);
    AddEdit(IDC_SDK_FOLDER, 80, 15, 310, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_SDK_BROWSE, 394, 14, 20, 14);
    AddButton("Preview options", IDC_STATIC, 7, 38, 412, 30, BS_GROUPBOX);
    AddButton("Turn off debugging", IDC_NO_DEBUGGING, 14, 51, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP);
    AddStatic("Simulated screen size", IDC_STATIC, 160, 51, 80, 8);
    AddComboBox(IDC_DEVICE, 244, 49, 120, 100);
    AddEdit(IDC_COMMAND_LINE, 7, 74, 412, 40,
            ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER);
    AddButton("help", IDC_HELP_BUTTON, 7, 120, 40, 14);
    AddButton("Run", IDC_RUN, 309, 120, 52, 14, BS_DEFPUSHBUTTON);
    AddButton("Close", IDCANCEL, 367, 120, 52, 14);
}

BOOL CPreviewMobileApp::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pDevice = static_cast<CComboBox*>(GetDlgItem(IDC_DEVICE))) {
        for (const char* device : {"Droid", "iPad", "iPhone", "iPhoneRetina", "iPod", "iPodRetina", "NexusOne"})
            pDevice->AddString(device);
        // SelectString looks for an entry that begins with the text, starting at the top because
        // of -1. "iPhone" must therefore stand before "iPhoneRetina", which would match as well.
        pDevice->SelectString(-1, "iPhone");
    }
    CString folder;
    if (Settings::ReadString(HKEY_CURRENT_USER, kAirSettingsKey, kAirSdkFolderValue, folder))
        m_strSdkFolder = folder;
    SetDlgItemText(IDC_SDK_FOLDER, m_strSdkFolder);
    // Runs after the device is selected, as Arguments reads the combo box itself rather than a
    // member.
    UpdateCommandLine();
    return TRUE;
}

// Built anew from the current controls for the display and again for the start, so both see the
// same choices. With debugging off and iPad selected it gives -nodebug -profile mobileDevice
// -screensize iPad and then the descriptor's name.
std::vector<CString> CPreviewMobileApp::Arguments()
{
    std::vector<CString> arguments;
    if (m_bNoDebugging)
        arguments.push_back("-nodebug");
    auto* pDevice = static_cast<CComboBox*>(GetDlgItem(IDC_DEVICE));
    // Without a selected device the profile and the screen size are left out together.
    if (pDevice && pDevice->GetCurSel() >= 0) {
        CString device;
        pDevice->GetLBText(pDevice->GetCurSel(), device);
        arguments.insert(arguments.end(), {"-profile", "mobileDevice", "-screensize", device});
    }
    // The descriptor comes last because adl expects its options before the descriptor file.
    arguments.push_back(m_strDescriptorName);
    return arguments;
}

void CPreviewMobileApp::UpdateCommandLine()
{
    if (m_strSdkFolder.IsEmpty())
        return;
    m_strCommandLine = ShowCommandLine(*this, IDC_COMMAND_LINE, QxAdlProgram(m_strSdkFolder), Arguments());
}

void CPreviewMobileApp::OnSdkBrowse()
{
    BrowseSdkFolder(m_strSdkFolder, &QxAdlProgram, "adl isn't in the folder you selected -- select another.");
    // Shows the folder that is now in force, which is empty after a refusal.
    SetDlgItemText(IDC_SDK_FOLDER, m_strSdkFolder);
    UpdateCommandLine();
}

void CPreviewMobileApp::OnNoDebugging()
{
    // An automatic check box has already switched when its command arrives, so this reads the new
    // state.
    m_bNoDebugging = IsDlgButtonChecked(IDC_NO_DEBUGGING) ? 1 : 0;
    UpdateCommandLine();
}

void CPreviewMobileApp::OnDevice()
{
    // Nothing is stored: Arguments fetches the selected device from the combo box.
    UpdateCommandLine();
}

BOOL CPreviewMobileApp::ExportPreviewSwf()
{
    return m_run.ExportMovie(m_strSwfName);
}

// Follows the packaging run without the password and the input check. The dialog also stays open
// when the tool ends, so the author can change the device and run again.
void CPreviewMobileApp::OnRun()
{
    if (StopRunningTool(m_run, *this, IDC_RUN, "Run"))
        return;
    UpdateCommandLine();
    if (m_run.Host().fnBusy && m_run.Host().fnBusy())
        return;
    // The simulator never shows the movie of an earlier export: a failed
    // export stops the run and stays pending.
    if (m_bExportPending) {
        if (!ExportPreviewSwf())
            return;
        // The descriptor is copied along with a fresh export and skipped when nothing is pending;
        // the simulator is then given its name as the last argument.
        m_run.CopyPreviewDescriptor(m_strDescriptorName);
        m_bExportPending = 0;
    }
    // When the simulator ends by itself the callback restores "Run". A failed start returns before
    // the label changes, so the button never offers to cancel a tool that is not there.
    if (!m_run.StartSimulator(m_strSdkFolder, Arguments(), [this](int) { SetDlgItemText(IDC_RUN, "Run"); }))
        return;
    SetDlgItemText(IDC_RUN, "Cancel");
}

void CPreviewMobileApp::OnHelpButton()
{
    ShowHelpTopic(kHelpTopic);
}
