// The preloader of an ActionScript 3 movie: two frames ahead of the movie's
// own, whose scripts come from the preloader style's folder beside the
// program (Bin/AS3/Preloader frames/<style>/frame1.as and frame2.as; frame 1
// has dial-up and DSL forms for a simulated download), the style's
// settings put in place of the marker line of frame 1.
//
// The style's folder is named by the preloader's class name, which a
// project file brings: only a class the program lists, or a dotted name of
// plain identifiers, names a folder; any other name reads nothing.
#include "swf/ExportAS3.h"

#include "common/Globals.h"
#include "effects/Preloader.h"
#include "effects/described/MotionScriptParameters.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "platform/SystemPath.h"

#include <string>

namespace {

const CPreloaderEffect* PreloaderOf(const CZivProject& project)
{
    return project.m_bHasPreloader ? dynamic_cast<const CPreloaderEffect*>(project.GetPreloader()) : nullptr;
}

// Identifiers joined by single dots.
bool IsDottedIdentifier(const CString& name)
{
    int start = 0;
    for (;;) {
        const int dot = name.Find('.', start);
        if (!QxIsIdentifier(dot < 0 ? name.Mid(start) : name.Mid(start, dot - start)))
            return false;
        if (dot < 0)
            return true;
        start = dot + 1;
    }
}

// The preloader's frame scripts in the preloader folder of the program
// folder. The empty name (a style taken from another project file) reads
// the scripts of the folder itself.
struct FrameScriptPlace
{
    CString name;        // the preloader's class name
    bool bAccepted = false;
    CString path;        // of the frame's script, when accepted
};

FrameScriptPlace PlaceOf(const CZivProject& project, const CPreloaderEffect& style, int frame)
{
    FrameScriptPlace place;
    style.GetClassName(place.name);
    bool bListed = false;
    for (int i = 0; i < project.m_AS3PreloaderClasses.GetSize() && !bListed; ++i)
        bListed = project.m_AS3PreloaderClasses[i] == place.name;
    place.bAccepted = place.name.IsEmpty() || bListed || IsDottedIdentifier(place.name);
    if (!place.bAccepted)
        return place;
    CString program;
    if (const CAppValues* pApp = QxAppValues())
        program = pApp->ProgramFolder();
    else
        program = project.m_strExportProgramFolder;
    CString file = frame == 2 ? "frame2.as" : "frame1.as";
    if (frame == 1 && project.m_bSimulateDownload)
        file = project.m_nSimulatedConnection == 1 ? "frame1_dialup.as" : "frame1_dsl.as";
    place.path = program + "/Bin/AS3/Preloader frames/" + (place.name.IsEmpty() ? CString() : place.name + "/") + file;
    return place;
}

// The file's bytes up to its first zero byte; FALSE when it cannot be read.
BOOL ReadScriptFile(const CString& path, CString& text)
{
    if (!SystemPath::Exists(path) || SystemPath::IsDirectory(path))
        return FALSE;
    CFile in;
    if (!in.Open(path, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(in.GetLength()));
        if (!bytes.empty())
            bytes.resize(in.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    } catch (CFileException* pError) {
        pError->Delete();
        return FALSE;
    }
    text = CString(bytes.c_str());
    return TRUE;
}

} // namespace

int QxAS3PreloaderFrames(const CZivProject& project)
{
    return PreloaderOf(project) ? 2 : 0;
}

CString QxAS3PreloaderScript(const CZivProject& project, int frame)
{
    const CPreloaderEffect* pStyle = PreloaderOf(project);
    if (!pStyle)
        return CString();
    const FrameScriptPlace place = PlaceOf(project, *pStyle, frame);
    CString text;
    if (!place.bAccepted || !ReadScriptFile(place.path, text))
        return CString();
    if (frame == 1)
        pStyle->CustomizeScript(text);
    return text;
}

void QxAS3PreloaderNotes(const CZivProject& project, CStringArray& lines)
{
    const CPreloaderEffect* pStyle = PreloaderOf(project);
    if (!pStyle)
        return;
    for (const int frame : {1, 2}) {
        const FrameScriptPlace place = PlaceOf(project, *pStyle, frame);
        if (!place.bAccepted) {
            lines.Add("The preloader class \"" + place.name
                      + "\" is not a preloader class name: its frame scripts were left out.");
            return;
        }
        if (!SystemPath::Exists(place.path) || SystemPath::IsDirectory(place.path))
            lines.Add("The preloader's frame script was not found and was left out: " + place.path);
    }
}
