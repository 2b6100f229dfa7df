// The movie as an Android app, made with the author's AIR SDK: the SDK's
// packager "adt" run in the play folder on the movie exported there with
// the application descriptor "myApp-app.xml", and the SDK's simulator
// "adl" run there on a simulated device. The tools run with argument lists,
// never through a shell, and the program keeps taking input meanwhile. A
// run tells what it has to say (a missing input, a file it could not make,
// the tool's failure) to the report its caller gives; the dialogs that
// offer it are in media/dialogs/MobileAppDlgs.h.
#pragma once

#include "platform/Process.h"
#include "platform/String.h"

#include <functional>
#include <vector>

class CRunReport;

// What the author is told when the packager or the simulator ends with the
// code; "error code not specified" for a code the tool's table lacks.
CString QxAdtExitText(int nExitCode);
CString QxAdlExitText(int nExitCode);

// The tools of an SDK bin folder.
CString QxAdtProgram(const CString& sdkFolder);
CString QxAdlProgram(const CString& sdkFolder);

// The user's settings key and value that keep the SDK's bin folder.
constexpr const char* kAirSettingsKey = "Software\\Quillaxon";
constexpr const char* kAirSdkFolderValue = "AirSdkFolder";

// The application descriptor of the play folder and the movie packaged.
constexpr const char* kAirAppDescriptor = "myApp-app.xml";

// The folder and the name joined with one separator.
CString QxAirJoinPath(const CString& folder, const char* name);

// The choices of one packaging and the packager's arguments for them: the
// target, the architecture when it is not the default "armv7", the
// certificate as a PKCS #12 key store, the package, the descriptor, the
// movie and the extra files and folders (separated by blanks).
struct CAirPackageChoices
{
    CString target = "apk";
    CString architecture = "armv7";
    CString certificate;
    CString descriptorName;
    CString extraFiles;
};
std::vector<CString> QxAdtArguments(const CAirPackageChoices& choices);

// What a run needs of the document: the play folder (no trailing
// separator), the program's folder (for "Bin/AIR"), the movie's export to
// a path (FALSE when it failed, having said why), and whether an outside
// editor of the program still runs.
struct CAirAppHost
{
    CString playFolder;
    CString programFolder;
    std::function<BOOL(const CString& path)> fnExportSwf;
    std::function<BOOL()> fnBusy;
};

// The packagings and previews of one dialog: each step tells through the
// report given (also when the tool ends later, from the event loop).
class CMobileAppRun
{
public:
    CMobileAppRun(CAirAppHost host, CRunReport& report);

    const CAirAppHost& Host() const { return m_host; }

    // The play folder's application descriptor; a first packaging there
    // starts from the program's own "Bin/AIR/descriptor-release.xml".
    // FALSE when there is none (told when it could not be made).
    CString DescriptorPath() const;
    BOOL PrepareDescriptor();

    // The inputs a packaging needs: FALSE after telling the first one
    // missing (the certificate, the SDK's bin folder, the descriptor).
    BOOL CheckPackageInputs(const CString& sdkFolder, const CAirPackageChoices& choices);

    // Writes the movie into the play folder under the name; TRUE also when
    // there is no name to write. A failed export said why itself.
    BOOL ExportMovie(const CString& swfName);

    // Before a preview: the program's descriptor of that name copied into
    // the play folder (its absence or a failed copy told; the run goes on).
    void CopyPreviewDescriptor(const CString& descriptorName);

    // Starts the packager of the SDK folder with the password on its
    // standard input, or the simulator with the arguments. FALSE when it
    // could not be started ("error code not specified" told; never a tool
    // that the search path happens to find). fnEnded gets the exit code:
    // the packager's after a failure's text was told, the simulator's
    // before.
    BOOL StartPackager(const CString& sdkFolder, const CAirPackageChoices& choices, const CString& password,
                       std::function<void(int nExitCode)> fnEnded);
    BOOL StartSimulator(const CString& sdkFolder, const std::vector<CString>& arguments,
                        std::function<void(int nExitCode)> fnEnded);

    BOOL IsRunning() const { return m_run.IsRunning(); }
    // Stops the tool; nothing is told.
    void Cancel() { m_run.Cancel(); }

private:
    BOOL StartTool(const CString& program, const std::vector<CString>& arguments, CString (*exitText)(int),
                   std::function<void(int nExitCode)> fnEnded, BOOL bEndedFirst);

    CAirAppHost m_host;
    CRunReport& m_report;
    CProcessRun m_run;
};
