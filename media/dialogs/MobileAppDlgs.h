// The dialogs of the movie as an Android app (media/MobileApp.h): where to
// get the AIR SDK, the packaging dialog (the SDK's bin folder kept in the
// user's settings, the code-signing certificate, the application descriptor
// "myApp-app.xml" of the play folder, the target and architecture, extra
// files) that runs the SDK's packager in the play folder, and the preview
// dialog that runs the SDK's simulator there on a simulated device. The
// program keeps taking input while a tool runs: the run button stops it.
#pragma once

#include "common/HyperlinkStatic.h"
#include "common/RunReport.h"
#include "media/MobileApp.h"
#include "platform/Dialog.h"
#include "platform/String.h"

#include <vector>

class CMobileApp1 : public CDialog
{
    DECLARE_DYNAMIC(CMobileApp1)
public:
    static constexpr UINT IDD = 4796;
    static constexpr UINT IDC_LINK = 30124;
    static constexpr const char* kDownloadPage = "https://air-sdk.example.org/download/";

    explicit CMobileApp1(CWnd* pParent = nullptr);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CHyperlinkStatic m_Link;
};

class CMobileApp2 : public CDialog
{
    DECLARE_DYNAMIC(CMobileApp2)
public:
    static constexpr UINT IDD = 4797;
    static constexpr UINT IDC_SDK_FOLDER = 1638, IDC_SDK_BROWSE = 1426, IDC_CERTIFICATE = 30195,
                          IDC_CERTIFICATE_BROWSE = 30199, IDC_CERTIFICATE_CREATE = 30202, IDC_DESCRIPTOR = 30126,
                          IDC_DESCRIPTOR_EDIT = 1624, IDC_DESCRIPTOR_CREATE = 1902, IDC_TARGET = 30194,
                          IDC_ARCHITECTURE = 30203, IDC_FILES = 30049, IDC_FILES_EDIT = 30204,
                          IDC_COMMAND_LINE = 30134, IDC_RUN = 30135, IDC_HELP_BUTTON = 1674;
    static constexpr UINT kHelpTopic = 121;
    static constexpr const char* kCertificatePage = "https://certificates.example.org/code-signing/";

    explicit CMobileApp2(CAirAppHost host, CWnd* pParent = nullptr);

    void UpdateCommandLine();
    BOOL ExportAppSwf();

    BOOL m_bExportPending = 1;
    CString m_strSwfName = "myApp.swf";
    CString m_strDescriptorText;
    CString m_strSdkFolder;
    CString m_strCommandLine;
    CAirPackageChoices m_choices;
    int m_nTarget = 0, m_nArchitecture = 0;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    CString DescriptorPath() const;
    void ShowDescriptor();
    void OnSdkBrowse();
    void OnCertificateBrowse();
    void OnCertificateCreate();
    void OnDescriptorEdit();
    void OnDescriptorCreate();
    void OnFilesEdit();
    void OnTarget();
    void OnArchitecture();
    void OnRun();
    void OnHelpButton();
    void OnRunEnded(int nExitCode);

    CRunReport m_report;
    CMobileAppRun m_run;
};

class CAppDescriptorFile : public CDialog
{
    DECLARE_DYNAMIC(CAppDescriptorFile)
public:
    static constexpr UINT IDD = 4868;
    static constexpr UINT IDC_INSTRUCTIONS = 30192, IDC_TEXT = 30205, IDC_HELP_BUTTON = 1674;
    static constexpr UINT kHelpTopic = 209;

    explicit CAppDescriptorFile(const CString& text, CWnd* pParent = nullptr);

    CString m_strText;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CAppFiles : public CDialog
{
    DECLARE_DYNAMIC(CAppFiles)
public:
    static constexpr UINT IDD = 4869;
    static constexpr UINT IDC_FILES = 30049;

    explicit CAppFiles(const CString& files, CWnd* pParent = nullptr);

    CString m_strFiles;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Asks for the code-signing certificate's password before the packager
// runs: the entry shows no character of it, and the packager gets it on
// its standard input, never on its argument list or in any file or log.
class CCertificatePassword : public CDialog
{
    DECLARE_DYNAMIC(CCertificatePassword)
public:
    static constexpr UINT IDD = 4870;
    static constexpr UINT IDC_PASSWORD = 30206;

    explicit CCertificatePassword(const CString& certificate, CWnd* pParent = nullptr);
    ~CCertificatePassword() override;

    // After OK: the password typed.
    const CString& GetPassword() const { return m_strPassword; }

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_strCertificate;
    CString m_strPassword;
};

class CPreviewMobileApp : public CDialog
{
    DECLARE_DYNAMIC(CPreviewMobileApp)
public:
    static constexpr UINT IDD = 4798;
    static constexpr UINT IDC_SDK_FOLDER = 1638, IDC_SDK_BROWSE = 1426, IDC_NO_DEBUGGING = 30132,
                          IDC_DEVICE = 30133, IDC_COMMAND_LINE = 30134, IDC_RUN = 30135, IDC_HELP_BUTTON = 1674;
    static constexpr UINT kHelpTopic = 122;

    explicit CPreviewMobileApp(CAirAppHost host, CWnd* pParent = nullptr);

    void UpdateCommandLine();
    BOOL ExportPreviewSwf();

    BOOL m_bNoDebugging = 0;
    BOOL m_bExportPending = 1;
    CString m_strCommandLine;
    CString m_strSwfName = "~player.swf";
    CString m_strDescriptorName = "descriptor-preview.xml";
    CString m_strSdkFolder;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    std::vector<CString> Arguments();
    void OnSdkBrowse();
    void OnNoDebugging();
    void OnDevice();
    void OnRun();
    void OnHelpButton();

    CRunReport m_report;
    CMobileAppRun m_run;
};
