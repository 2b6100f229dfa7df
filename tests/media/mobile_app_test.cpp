// File > Export/Publish Movie > As Mobile App using AIR SDK > Create
// Android App... as the author reaches it: the SDK's bin folder browsed to,
// the certificate chosen, the target and architecture picked, and the
// packager of a stub SDK (a script that notes its arguments and its working
// folder and ends with a chosen code) run in the play folder on the movie
// exported there; its failures told by their texts, and a run that is
// stopped from the dialog.
#include "app/ZivApp.h"
#include "media/dialogs/MobileAppDlgs.h"
#include "platform/FileDialog.h"
#include "platform/FolderBrowser.h"
#include "platform/Settings.h"
#include "support/CanvasWindowFixture.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kDownloadAirSdk = 33278, kCreateAndroidApp = 33286, kPreviewApp = 33284;
// With a blank and a quote, so that a shell or an argument split would
// show.
constexpr const char* kPassword = "pa ss'word";

std::string ReadNote(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lets the window run until the condition holds or 10 s have gone.
bool PumpUntilTrue(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

bool AirDialogOpen(CDialog& d)
{
    return d.GetWidget() && d.GetWidget()->isVisible();
}

class MobileApp : public qxtest::CanvasWindowTest
{
protected:
    void SetUp() override
    {
        // The application keeps the program's folder and the editors' flag.
        if (!AfxGetApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        OpenWindow("qx_mobile_app", RGB(10, 200, 30));
        if (HasFatalFailure())
            return;
        BuildRectangleMovie({{0, 20.0f}, {0, 60.0f}}, RGB(220, 0, 0));
        m_play = m_folder / "play";
        fs::create_directories(m_play);
        m_pDoc->m_strWorkFolder = (m_play.string() + "/").c_str();
        m_certificate = m_folder / "my cert.p12";
        std::ofstream(m_certificate) << "key";
        // The program's own descriptor templates.
        m_pApp = QxGetZivApp();
        ASSERT_NE(nullptr, m_pApp);
        m_savedProgramFolder = m_pApp->m_strProgramFolder;
        m_pApp->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
        Settings::WriteString(HKEY_CURRENT_USER, "Software\\Quillaxon", kAirSdkFolderValue, "");
        QxSetFolderBrowserResponder([this](CFolderBrowseWnd&, CString& chosen) {
            chosen = m_browsed.string().c_str();
            return IDOK;
        });
        CFileDialog::SetResponder([this](CFileDialog& dialog) {
            dialog.SetPathName(m_certificate.string().c_str());
            return IDOK;
        });
        Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(nullptr);
        QxSetFolderBrowserResponder(nullptr);
        CFileDialog::SetResponder(nullptr);
        if (m_pApp)
            m_pApp->m_strProgramFolder = m_savedProgramFolder;
        CloseWindow();
        m_pOwnApp.reset();
    }

    // An SDK whose bin folder holds a packager that notes its arguments (a
    // line each), the line it reads from its input (the password it asks
    // for) and its working folder, waits the seconds given, notes that it
    // went on, and ends with the code.
    fs::path StubSdk(const std::string& name, int nExitCode, int nSeconds = 0, const char* tool = "adt")
    {
        const fs::path bin = m_folder / name / "bin";
        fs::create_directories(bin);
        std::ofstream(bin / tool) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (bin / "args").string()
                                   << "'\nread -r pw; printf '%s' \"$pw\" > '" << (bin / "password").string()
                                   << "'\necho $$ > '" << (bin / "pid").string() << "'\npwd > '" << (bin / "cwd").string() << "'\nsleep " << nSeconds
                                   << "\necho on > '" << (bin / "after").string() << "'\nexit " << nExitCode << "\n";
        fs::permissions(bin / tool, fs::perms::owner_all);
        return bin;
    }

    // Opens Create Android App... (or Preview App...) and lets fnDrive work
    // the dialog.
    // The certificate's password is typed when it is asked for (m_bTypePassword),
    // else its dialog is cancelled.
    void Package(const std::function<void(CDialog&)>& fnDrive, UINT nCommand = kCreateAndroidApp)
    {
        CDialog::SetModalDriver([&](CDialog& d) {
            if (dynamic_cast<CMobileApp2*>(&d) || dynamic_cast<CPreviewMobileApp*>(&d))
                fnDrive(d);
            if (dynamic_cast<CCertificatePassword*>(&d)) {
                ++m_nPasswordAsked;
                auto* pEntry = qobject_cast<QLineEdit*>(d.GetDlgItem(CCertificatePassword::IDC_PASSWORD)->GetWidget());
                m_bPasswordMasked = pEntry && pEntry->echoMode() == QLineEdit::Password;
                if (m_bTypePassword) {
                    d.SetDlgItemText(CCertificatePassword::IDC_PASSWORD, kPassword);
                    qxtest::Click(d, IDOK);
                }
            }
        });
        ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, nCommand));
        CDialog::SetModalDriver(nullptr);
    }

    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* m_pApp = nullptr;
    CString m_savedProgramFolder;
    fs::path m_play, m_certificate, m_browsed;
    bool m_bTypePassword = true, m_bPasswordMasked = false;
    int m_nPasswordAsked = 0;
};

// The packager gets the choices as separate arguments, runs in the play
// folder on the descriptor and the movie put there, and closes the dialog
// when it ends; a failure is told by the packager's text for its code.
TEST_F(MobileApp, ThePackagerGetsTheChoicesAndItsExitCodeIsTold)
{
    struct Case
    {
        const char* target;
        const char* architecture;
        int nExitCode;
        const char* arguments;
        const char* message;
    };
    const std::string cert = m_certificate.string();
    const Case cases[] = {
        {"Android release build", "Android x86", 0,
         "-package|-target|apk|-arch|x86|-storetype|pkcs12|-keystore|*|myApp.apk|myApp-app.xml|myApp.swf|", ""},
        {"Android release build for running on an emulator", "Android armv7", 103,
         "-package|-target|apk-emulator|-storetype|pkcs12|-keystore|*|myApp.apk|myApp-app.xml|myApp.swf|",
         "%1 is an unexpected -- element/attribute"},
        {"Android release build", "Android armv7", 77,
         "-package|-target|apk|-storetype|pkcs12|-keystore|*|myApp.apk|myApp-app.xml|myApp.swf|",
         "error code not specified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nExitCode);
        Messages().Clear();
        fs::remove(m_play / "myApp.swf");
        m_browsed = StubSdk("sdk" + std::to_string(c.nExitCode), c.nExitCode);
        CString shownLine;
        bool bClosed = false;
        Package([&](CDialog& d) {
            qxtest::Click(d, CMobileApp2::IDC_SDK_BROWSE);
            qxtest::Click(d, CMobileApp2::IDC_CERTIFICATE_BROWSE);
            qxtest::Choose(d, CMobileApp2::IDC_TARGET, c.target);
            qxtest::Choose(d, CMobileApp2::IDC_ARCHITECTURE, c.architecture);
            d.GetDlgItemText(CMobileApp2::IDC_COMMAND_LINE, shownLine);
            qxtest::Click(d, CMobileApp2::IDC_RUN);
            bClosed = PumpUntilTrue([&] { return !AirDialogOpen(d); });
        });
        EXPECT_TRUE(bClosed);
        std::string expected = c.arguments;
        expected.replace(expected.find('*'), 1, cert);
        std::string arguments = ReadNote(m_browsed / "args");
        std::replace(arguments.begin(), arguments.end(), '\n', '|');
        EXPECT_EQ(arguments, expected);
        std::string line = (m_browsed / "adt").string() + " " + expected;
        line.replace(line.find(cert), cert.size(), "\"" + cert + "\"");
        std::replace(line.begin(), line.end(), '|', ' ');
        line.pop_back();
        EXPECT_EQ(std::string(shownLine.GetString()), line);
        EXPECT_EQ(ReadNote(m_browsed / "cwd"), fs::canonical(m_play).string() + "\n");
        // The password typed in the masked entry reached the packager on its
        // input alone.
        EXPECT_EQ(ReadNote(m_browsed / "password"), kPassword);
        EXPECT_TRUE(m_bPasswordMasked);
        EXPECT_EQ(arguments.find("ss'word"), std::string::npos);
        EXPECT_EQ(std::string(shownLine.GetString()).find("ss'word"), std::string::npos);
        EXPECT_TRUE(fs::exists(m_play / "myApp.swf"));
        EXPECT_NE(ReadNote(m_play / "myApp-app.xml").find("<content>myApp.swf</content>"), std::string::npos);
        if (*c.message)
            EXPECT_EQ(Messages().Last(), CString(c.message)) << Messages().Texts();
        else
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
    }
    CString kept;
    ASSERT_TRUE(Settings::ReadString(HKEY_CURRENT_USER, "Software\\Quillaxon", kAirSdkFolderValue, kept));
    EXPECT_EQ(CString(m_browsed.string().c_str()), kept);
}

// A missing input stops the run with its message and leaves the dialog
// open; nothing is exported or started. A folder without the packager is
// refused, emptied, and kept empty in the settings.
TEST_F(MobileApp, MissingInputsAreRefusedBeforeAnythingRuns)
{
    const fs::path good = StubSdk("sdk", 0);
    m_browsed = m_folder;
    std::vector<CString> seen;
    std::vector<bool> open;
    Package([&](CDialog& d) {
        qxtest::Click(d, CMobileApp2::IDC_RUN);
        open.push_back(AirDialogOpen(d));
        qxtest::Click(d, CMobileApp2::IDC_CERTIFICATE_BROWSE);
        qxtest::Click(d, CMobileApp2::IDC_SDK_BROWSE);
        CString folder("unchanged");
        d.GetDlgItemText(CMobileApp2::IDC_SDK_FOLDER, folder);
        seen.push_back(folder);
        qxtest::Click(d, CMobileApp2::IDC_RUN);
        open.push_back(AirDialogOpen(d));
    });
    ASSERT_EQ(3u, Messages().Count()) << Messages().Texts();
    EXPECT_EQ(Messages().Messages()[0].text, CString("Missing code signing certificate file"));
    EXPECT_EQ(Messages().Messages()[1].text, CString("adt isn't in the folder you selected -- select another."));
    EXPECT_EQ(Messages().Messages()[2].text, CString("Missing AIR SDT bin folder"));
    EXPECT_EQ(seen, std::vector<CString>{CString()});
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    CString kept("unchanged");
    ASSERT_TRUE(Settings::ReadString(HKEY_CURRENT_USER, "Software\\Quillaxon", kAirSdkFolderValue, kept));
    EXPECT_EQ(CString(""), kept);
    EXPECT_FALSE(fs::exists(m_play / "myApp.swf"));
    EXPECT_FALSE(fs::exists(good / "args"));
}

// Cancelling the password runs nothing and leaves the dialog open; the next
// Run bat asks again.
TEST_F(MobileApp, CancellingThePasswordRunsNothing)
{
    m_browsed = StubSdk("sdk", 0);
    m_bTypePassword = false;
    std::vector<bool> open;
    Package([&](CDialog& d) {
        qxtest::Click(d, CMobileApp2::IDC_SDK_BROWSE);
        qxtest::Click(d, CMobileApp2::IDC_CERTIFICATE_BROWSE);
        for (int i = 0; i < 2; ++i) {
            qxtest::Click(d, CMobileApp2::IDC_RUN);
            qxtest::PumpEventsFor(200);
            open.push_back(AirDialogOpen(d));
        }
    });
    EXPECT_EQ(2, m_nPasswordAsked);
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    EXPECT_FALSE(fs::exists(m_browsed / "args"));
    EXPECT_FALSE(fs::exists(m_play / "myApp.swf"));
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
}

// The window takes input while the packager runs: the run button stops it,
// no result is told, and the dialog stays open for another run.
TEST_F(MobileApp, ARunningPackagerIsStoppedFromTheDialog)
{
    m_browsed = StubSdk("slow", 0, 20);
    CString during, after;
    bool bStarted = false, bStillOpen = false;
    Package([&](CDialog& d) {
        qxtest::Click(d, CMobileApp2::IDC_SDK_BROWSE);
        qxtest::Click(d, CMobileApp2::IDC_CERTIFICATE_BROWSE);
        qxtest::Click(d, CMobileApp2::IDC_RUN);
        bStarted = PumpUntilTrue([&] { return fs::exists(m_browsed / "cwd"); });
        d.GetDlgItemText(CMobileApp2::IDC_RUN, during);
        qxtest::Click(d, CMobileApp2::IDC_RUN);
        d.GetDlgItemText(CMobileApp2::IDC_RUN, after);
        qxtest::PumpEventsFor(300);
        bStillOpen = AirDialogOpen(d);
    });
    EXPECT_TRUE(bStarted);
    EXPECT_EQ(during, CString("Cancel"));
    EXPECT_EQ(after, CString("Run bat"));
    EXPECT_TRUE(bStillOpen);
    // The packager itself has gone, not only its report.
    const std::string pid = ReadNote(m_browsed / "pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_FALSE(fs::exists("/proc/" + pid.substr(0, pid.size() - 1)));
    EXPECT_FALSE(fs::exists(m_browsed / "after"));
    EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
}

// The simulator gets the device and the debugging choice and runs in the
// play folder on the movie and the preview descriptor put there by the
// first run of an opening; the dialog stays open and tells a failure by
// the simulator's text. Without an SDK folder nothing is started.
TEST_F(MobileApp, ThePreviewRunsTheSimulatorOnTheExportedMovie)
{
    struct Case
    {
        bool bSdk;
        const char* device;
        bool bNoDebugging;
        int nExitCode;
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {true, nullptr, false, 0, "-profile|mobileDevice|-screensize|iPhone|descriptor-preview.xml|", ""},
        {true, "NexusOne", true, 11, "-nodebug|-profile|mobileDevice|-screensize|NexusOne|descriptor-preview.xml|",
         "The -screensize argument is not supported in the current profile."},
        {false, nullptr, false, 0, "", "error code not specified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Messages().Clear();
        for (const char* file : {"~player.swf", "descriptor-preview.xml"})
            fs::remove(m_play / file);
        m_browsed = StubSdk("adl" + std::to_string(c.nExitCode) + (c.bSdk ? "" : "none"), c.nExitCode, 0, "adl");
        if (c.bSdk)
            Settings::WriteString(HKEY_CURRENT_USER, "Software\\Quillaxon", kAirSdkFolderValue,
                                  m_browsed.string().c_str());
        else
            Settings::WriteString(HKEY_CURRENT_USER, "Software\\Quillaxon", kAirSdkFolderValue, "");
        bool bEnded = false, bOpen = false, bExported = false, bExportedAgain = true;
        Package(
            [&](CDialog& d) {
                if (c.device)
                    qxtest::Choose(d, CPreviewMobileApp::IDC_DEVICE, c.device);
                if (c.bNoDebugging)
                    qxtest::Click(d, CPreviewMobileApp::IDC_NO_DEBUGGING);
                qxtest::Click(d, CPreviewMobileApp::IDC_RUN);
                bEnded = PumpUntilTrue([&] {
                    CString run;
                    d.GetDlgItemText(CPreviewMobileApp::IDC_RUN, run);
                    return run == "Run";
                });
                bOpen = AirDialogOpen(d);
                bExported = fs::exists(m_play / "~player.swf");
                // A second run reuses the files of the first.
                fs::remove(m_play / "~player.swf");
                qxtest::Click(d, CPreviewMobileApp::IDC_RUN);
                PumpUntilTrue([&] {
                    CString run;
                    d.GetDlgItemText(CPreviewMobileApp::IDC_RUN, run);
                    return run == "Run";
                });
                bExportedAgain = fs::exists(m_play / "~player.swf");
            },
            kPreviewApp);
        EXPECT_TRUE(bEnded);
        EXPECT_TRUE(bOpen);
        EXPECT_TRUE(bExported);
        EXPECT_FALSE(bExportedAgain);
        std::string arguments = ReadNote(m_browsed / "args");
        std::replace(arguments.begin(), arguments.end(), '\n', '|');
        EXPECT_EQ(arguments, c.arguments);
        EXPECT_NE(ReadNote(m_play / "descriptor-preview.xml").find("<content>~player.swf</content>"),
                  std::string::npos);
        if (c.bSdk)
            EXPECT_EQ(ReadNote(m_browsed / "cwd"), fs::canonical(m_play).string() + "\n");
        if (*c.message) {
            ASSERT_EQ(2u, Messages().Count()) << Messages().Texts();
            EXPECT_EQ(Messages().Last(), CString(c.message));
        } else {
            EXPECT_EQ(0u, Messages().Count()) << Messages().Texts();
        }
    }
}

TEST_F(MobileApp, DownloadAirSdkShowsWhereToGetIt)
{
    CString link;
    CDialog::SetModalDriver([&](CDialog& d) {
        if (dynamic_cast<CMobileApp1*>(&d))
            if (auto* pLink = dynamic_cast<CHyperlinkStatic*>(d.GetDlgItem(CMobileApp1::IDC_LINK)))
                link = pLink->GetURL();
    });
    ASSERT_TRUE(qxtest::ChooseMenuEntry(m_pFrame, kDownloadAirSdk));
    EXPECT_EQ(link, CString(CMobileApp1::kDownloadPage));
}

} // namespace
