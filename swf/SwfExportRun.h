// One SWF export: made by the command (or the step) that writes a file, given
// the project, gone when it ends. The run owns the SWF writer, and through it
// the export session (the stage's corner, the preloader's and the trailing
// frames, the ids and marks the steps of one file tell each other), and the
// ActionScript 3 build state (class registry, generated classes, namespace-set
// mappings, the SWF files kept as bytes), so an export that stops half-way
// takes everything it gathered with it.
//
// Between runs the project keeps only the version word (the version the last
// file was written at, or the one a command chose since) and the program
// folder: a run's writer starts from them, and the outermost run of a project
// leaves its version word behind when it ends.
//
// The steps of an export that are reached through the model (a movie's body,
// a clip's actions, a component's frames) find the run under way for their
// project with CSwfExportRun::Of; a step that may run inside an export or on
// its own (a trial compile, a preview) takes a CSwfExportRunScope, which joins
// the run under way or makes one for its own length.
#pragma once

#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/WinTypes.h"
#include "script/ClassPathSearch.h"

#include <memory>
#include <optional>
#include <vector>

class CAs3BuildState;
class CExportSwf0;
class CMotionScriptEffect;
class CShapeParent;
class CSwfExportSession;
class CZivMovie;
class CZivMovieHolder;
class CZivProject;

// The document's main movie and library lists while a preloader taken from
// another project file stands in their place.
struct CSwfParkedExport
{
    CZivMovie* pMainMovie = nullptr;
    CZivMovieHolder* pMainHolder = nullptr;
    CZivMovie* pCurrentMovie = nullptr;
    CZivMovieHolder* pCurrentHolder = nullptr;
    BOOL bParked = 0;
};

class CSwfExportRun
{
public:
    explicit CSwfExportRun(CZivProject& project);
    ~CSwfExportRun();
    CSwfExportRun(const CSwfExportRun&) = delete;
    CSwfExportRun& operator=(const CSwfExportRun&) = delete;

    CZivProject& GetProject() const { return m_Project; }
    CExportSwf0& Writer() const { return *m_pWriter; }
    // The ActionScript 3 build state of the export (the one the compiler
    // finds for the project while the run lives).
    CAs3BuildState& As3State() const { return *m_pAs3State; }
    // The session of the file being written (a step used outside a file is
    // given one of its own by the writer).
    CSwfExportSession& Session() const;
    BOOL HasSession() const;

    // The figures of the stage and the frame count that the session keeps
    // for the file: the stage's corner on the canvas in twips, and the frames
    // the preloader and the main movie's last key frame add.
    POINT GetStageOrigin() const;
    int GetPreloaderFrames() const;
    int GetTrailingFrames() const;

    // Takes the motion scripts that cannot be exported (one for the HTML5
    // export only, one whose script file is missing) off the objects of the
    // movie and of its clips for the length of the run, with one line per
    // script for the author. RestoreMotionScripts puts them back in place;
    // the run does when it ends, whatever way the export went.
    void RemoveUnexportableMotionScripts(CZivMovie* pMovie, const CString& clipName, CStringArray& lines);
    void RestoreMotionScripts();

    // What stepped aside for a preloader project while its frames are written.
    CSwfParkedExport m_ParkedExport;

    // Set by a preview of a movie that does not loop: the previews' player
    // starts every movie again at its end, so the preview movie itself stops
    // on its last frame, as the author's page (loop false) has the player
    // stop it. Never set for the author's own files.
    void SetStopOnLastFrame(BOOL bStop) { m_bStopOnLastFrame = bStop; }
    BOOL StopsOnLastFrame() const { return m_bStopOnLastFrame; }

    // The innermost run under way for the project, null when there is none.
    static CSwfExportRun* Of(const CZivProject* pProject);
    // The writer of that run, null when there is none.
    static CExportSwf0* WriterOf(const CZivProject* pProject);

private:
    CZivProject& m_Project;
    std::unique_ptr<CExportSwf0> m_pWriter;
    std::unique_ptr<CAs3BuildState> m_pAs3State;
    CSwfExportRun* m_pOuter = nullptr;
    BOOL m_bStopOnLastFrame = FALSE;
    // The motion scripts taken off: definition, position in its list and
    // the script.
    struct ParkedMotionScript
    {
        CShapeParent* pParent;
        int index;
        CMotionScriptEffect* pScript;
    };
    std::vector<ParkedMotionScript> m_ParkedMotionScripts;
    // The class path's folders are listed once a run.
    CClassPathListingScope m_ClassPathListings;
};

// The run under way for the project, else a run of its own for the length of
// this object.
class CSwfExportRunScope
{
public:
    explicit CSwfExportRunScope(CZivProject& project);
    CSwfExportRunScope(const CSwfExportRunScope&) = delete;
    CSwfExportRunScope& operator=(const CSwfExportRunScope&) = delete;

    CSwfExportRun& Run() const { return *m_pRun; }
    CExportSwf0& Writer() const { return m_pRun->Writer(); }
    // TRUE when the scope made the run (no export was under way).
    BOOL IsOwnRun() const { return m_Own.has_value(); }

private:
    std::optional<CSwfExportRun> m_Own;
    CSwfExportRun* m_pRun = nullptr;
};
