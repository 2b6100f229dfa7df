#include "media/MobileApp.h"

#include "common/RunReport.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <utility>

namespace {

constexpr const char* kAppPackage = "myApp.apk";
constexpr const char* kSupportMail = "support@mervolanth.example";
constexpr const char* kUnspecified = "error code not specified";

struct ExitText
{
    int nCode;
    const char* text;
};

// The packager's codes; "%1" is shown as it stands.
constexpr ExitText kAdtExitTexts[] = {
    {2, "Usage error (incorrect arguments)"},
    {5, "Unknown error"},
    {6, "Could not write to output directory"},
    {7, "Could not access certificate"},
    {8, "Invalid certificate"},
    {9, "Could not sign AIR file"},
    {10, "Could not create timestamp"},
    {11, "Certificate creation error"},
    {12, "Invalid input"},
    {100, "Application descriptor cannot be parsed"},
    {101, "Namespace is missing"},
    {102, "Invalid namespace"},
    {103, "%1 is an unexpected -- element/attribute"},
    {104, "%1 is required -- element/attribute"},
    {105, "%1 contains an invalid value -- element/attribute"},
    {106, "Illegal window attribute combination"},
    {107, "application.initialWindow.minSize is greater than application.initialWindow.maxSize"},
    {200, "Icon %1 cannot be opened --\ticon path"},
    {201, "Icon %1 is wrong size -- icon path"},
    {202, "Icon %1 is unsupported format -- icon path"},
    {300, "File missing/cannot be opened"},
    {301, "Application descriptor missing/cannot be opened"},
    {302, "Root content %1 is missing from package -- root content path"},
    {303, "Icon %1 is missing from package -- icon path"},
};

// The simulator's codes.
constexpr ExitText kAdlExitTexts[] = {
    {1, "Successful invocation of an already running AIR application.\r\nADL exits immediately."},
    {2, "Usage error. The arguments supplied to ADL are incorrect."},
    {3, "The runtime cannot be found."},
    {4, "The runtime cannot be started. Often, this occurs\r\nbecause the version specified in the application\r\n"
        "does not match the version of the runtime."},
    {5, "An error of unknown cause occurred."},
    {6, "The application descriptor file cannot be found."},
    {7, "The contents of the application descriptor are not valid.\r\nThis error usually indicates that the XML is "
        "not well formed."},
    {8, "The main application content file (specified in\r\nthe <content> element of the application descriptor "
        "file)\r\ncannot be found."},
    {9, "The main application content file is not a valid SWF or HTML file."},
    {10, "The application doesn\xE2\x80\x99t support the profile specified\r\nwith the -profile option."},
    {11, "The -screensize argument is not supported in the current profile."},
};

template <size_t N>
CString ExitTextOf(const ExitText (&table)[N], int nExitCode)
{
    for (const ExitText& entry : table)
        if (entry.nCode == nExitCode)
            return entry.text;
    return kUnspecified;
}

// The arguments of a text whose parts are separated by blanks.
std::vector<CString> SplitAtBlanks(const CString& text)
{
    std::vector<CString> parts;
    CString part;
    for (int i = 0; i <= text.GetLength(); ++i) {
        const char c = i < text.GetLength() ? text[i] : ' ';
        if (c == ' ' || c == '\t') {
            if (!part.IsEmpty())
                parts.push_back(part);
            part.Empty();
        } else {
            part += c;
        }
    }
    return parts;
}

} // namespace

CString QxAirJoinPath(const CString& folder, const char* name)
{
    if (folder.IsEmpty() || folder.Right(1) == "/" || folder.Right(1) == "\\")
        return folder + name;
    return folder + "/" + name;
}

CString QxAdtExitText(int nExitCode)
{
    return ExitTextOf(kAdtExitTexts, nExitCode);
}

CString QxAdlExitText(int nExitCode)
{
    return ExitTextOf(kAdlExitTexts, nExitCode);
}

CString QxAdtProgram(const CString& sdkFolder)
{
    return QxAirJoinPath(sdkFolder, "adt");
}

CString QxAdlProgram(const CString& sdkFolder)
{
    return QxAirJoinPath(sdkFolder, "adl");
}

std::vector<CString> QxAdtArguments(const CAirPackageChoices& choices)
{
    std::vector<CString> arguments = {"-package"};
    if (!choices.target.IsEmpty())
        arguments.insert(arguments.end(), {"-target", choices.target});
    // armv7 is the packager's own default.
    if (!choices.architecture.IsEmpty() && choices.architecture != "armv7")
        arguments.insert(arguments.end(), {"-arch", choices.architecture});
    if (!choices.certificate.IsEmpty())
        arguments.insert(arguments.end(), {"-storetype", "pkcs12", "-keystore", choices.certificate});
    arguments.push_back(kAppPackage);
    if (!choices.descriptorName.IsEmpty())
        arguments.push_back(choices.descriptorName);
    arguments.push_back("myApp.swf");
    const std::vector<CString> extra = SplitAtBlanks(choices.extraFiles);
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// ---------------------------------------------------------------------------
// CMobileAppRun

CMobileAppRun::CMobileAppRun(CAirAppHost host, CRunReport& report) : m_host(std::move(host)), m_report(report) {}

CString CMobileAppRun::DescriptorPath() const
{
    return QxAirJoinPath(m_host.playFolder, kAirAppDescriptor);
}

BOOL CMobileAppRun::PrepareDescriptor()
{
    const CString descriptor = DescriptorPath();
    if (SystemPath::TargetIsFile(descriptor))
        return TRUE;
    CRunScope scope(m_report);
    const CString source = m_host.programFolder + "/Bin/AIR/descriptor-release.xml";
    if (!SystemPath::TargetIsFile(source))
        QxRunReport().Tell("can't find descriptor-release.xml in Quillaxon\\Bin\\AIR folder", MB_OK,
                           ReportSeverity::kError, source);
    else if (!SafeFile::Copy(source, descriptor))
        QxRunReport().Tell("Could not create the file", MB_OK, ReportSeverity::kError, descriptor);
    return SystemPath::TargetIsFile(descriptor);
}

BOOL CMobileAppRun::CheckPackageInputs(const CString& sdkFolder, const CAirPackageChoices& choices)
{
    CRunScope scope(m_report);
    if (choices.certificate.IsEmpty()) {
        QxRunReport().Tell("Missing code signing certificate file", MB_OK, ReportSeverity::kError);
        return FALSE;
    }
    if (sdkFolder.IsEmpty()) {
        QxRunReport().Tell("Missing AIR SDT bin folder", MB_OK, ReportSeverity::kError);
        return FALSE;
    }
    if (choices.descriptorName.IsEmpty()) {
        QxRunReport().Tell(CString("Missing application descriptor xml file -- email ") + kSupportMail, MB_OK,
                           ReportSeverity::kError);
        return FALSE;
    }
    return TRUE;
}

BOOL CMobileAppRun::ExportMovie(const CString& swfName)
{
    if (swfName.IsEmpty() || !m_host.fnExportSwf)
        return TRUE;
    CRunScope scope(m_report);
    return m_host.fnExportSwf(QxAirJoinPath(m_host.playFolder, swfName.GetString()));
}

void CMobileAppRun::CopyPreviewDescriptor(const CString& descriptorName)
{
    CRunScope scope(m_report);
    const CString source = m_host.programFolder + "/Bin/AIR/" + descriptorName;
    const CString target = QxAirJoinPath(m_host.playFolder, descriptorName.GetString());
    if (!SystemPath::TargetIsFile(source))
        QxRunReport().Tell("can't find sample file -- CPreviewMobileApp", MB_OK, ReportSeverity::kError, source);
    else if (!SafeFile::Copy(source, target))
        QxRunReport().Tell("Could not create the file", MB_OK, ReportSeverity::kError, target);
}

BOOL CMobileAppRun::StartPackager(const CString& sdkFolder, const CAirPackageChoices& choices,
                                  const CString& password, std::function<void(int nExitCode)> fnEnded)
{
    m_run.SetInput(password + "\n");
    return StartTool(QxAdtProgram(sdkFolder), QxAdtArguments(choices), &QxAdtExitText, std::move(fnEnded), FALSE);
}

BOOL CMobileAppRun::StartSimulator(const CString& sdkFolder, const std::vector<CString>& arguments,
                                   std::function<void(int nExitCode)> fnEnded)
{
    if (sdkFolder.IsEmpty()) {
        CRunScope scope(m_report);
        QxRunReport().Tell(kUnspecified, MB_OK, ReportSeverity::kError);
        return FALSE;
    }
    return StartTool(QxAdlProgram(sdkFolder), arguments, &QxAdlExitText, std::move(fnEnded), TRUE);
}

BOOL CMobileAppRun::StartTool(const CString& program, const std::vector<CString>& arguments,
                              CString (*exitText)(int), std::function<void(int nExitCode)> fnEnded,
                              BOOL bEndedFirst)
{
    CString error;
    // The tool ends later, from the event loop: its failure goes to this
    // run's report there too.
    auto ended = [this, exitText, bEndedFirst, fnEnded = std::move(fnEnded)](int nExitCode) {
        CRunScope scope(m_report);
        if (bEndedFirst && fnEnded)
            fnEnded(nExitCode);
        if (nExitCode != 0)
            QxRunReport().Tell(exitText(nExitCode), MB_OK, ReportSeverity::kError);
        if (!bEndedFirst && fnEnded)
            fnEnded(nExitCode);
    };
    if (!m_run.Start(program, arguments, m_host.playFolder, std::move(ended), &error)) {
        CRunScope scope(m_report);
        QxRunReport().Tell(kUnspecified, MB_OK, ReportSeverity::kError, program);
        return FALSE;
    }
    return TRUE;
}
