// Opening and saving a project: the project file read into the project
// (into a fresh main movie and empty library and sample lists, so that a
// file that cannot be read leaves the project as it was) and the project
// written to its file (beside the target and put in place in one step, so
// that a failed save leaves the former file whole, and the edit history
// too). Each is a run of its own that tells what it has to through the run's
// report (common/RunReport.h); the document's commands (app/ZivDocFile.cpp)
// give the path, install the report with the window's asker and do the
// document's and the window's own steps, which the run asks for at their
// places through the steps below.
//
// Each run is given the project: a project file (CZivProjectFile,
// model/ZivProject.h), whose record context the records inside the file are
// read and written through, each record's own Load and Save handed the
// project file. The document is one; a project file made on its own (a
// test's, a batch run's) opens and saves the same with no document, main
// window or application around it. A plain project (a CZivProject with no
// record context) is neither read nor written: the run answers 0 and tells
// nothing.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CZivProjectFile;
class CZivMovie;
class CZivProject;

// What the document does at the open's steps; each default does nothing,
// which is what a project with no document around it needs.
class IZivOpenSteps
{
public:
    virtual ~IZivOpenSteps() = default;
    // The former project is about to be replaced: whatever shows it lets go
    // of its objects until the open ends, read or not.
    virtual void BeginReplacing() {}
    // The records are read (nothing reloads the media meanwhile), and the
    // reading has ended, read or not.
    virtual void ReadingStarted() {}
    virtual void ReadingEnded() {}
    // The former project has gone, the one read stands.
    virtual void FormerProjectGone() {}
    // The project read has its scenes and key frames: what shows a project
    // gets ready for it (not at the program's start).
    virtual void ProjectStands(BOOL bStartup) { (void)bStartup; }
    // The former project has been written aside and its objects are gone
    // while the file is read: what shows a project forgets what it held of
    // them (the window's current drawing, its marks of the selection).
    virtual void FormerProjectLetGo() {}
    // The open failed and the former project, which it had written aside
    // and let go, has been read back: what shows a project lets go of the
    // objects it had and shows it again at the key frame it showed.
    virtual void FormerProjectReadBack(int nKeyFrame) { (void)nKeyFrame; }
    // The former project could not be read back (an empty one stands in its
    // place, its file kept aside): the document is no longer the file it
    // was, so that a save cannot write the empty project over it.
    virtual void FormerProjectLost() {}
    // The shapes of the former project's key frames that their records hold
    // whole have been written aside and are gone while the file is read; the
    // rest of the project stays, its edit history with it: what shows a
    // project forgets the drawing and the marks it held of them, and keeps
    // its undo steps.
    virtual void FormerShapesLetGo() {}
    // The open failed and those shapes are back in their key frames: what
    // shows the project shows it again at the key frame it showed.
    virtual void FormerShapesReadBack(int nKeyFrame) { (void)nKeyFrame; }
    // The project read is complete: the document takes its path and is
    // unmodified, and the window shows it.
    virtual void ProjectOpened(const CString& path, BOOL bStartup)
    {
        (void)path;
        (void)bStartup;
    }
};

// Reads the project file at path into the project: 1 when it was read;
// otherwise the project is left as it was. bStartup: the program's first
// project (the one the program starts with).
int ZivOpenProject(CZivProject& project, const CString& path, BOOL bStartup, IZivOpenSteps& steps);

// Reads the components project at path into the project's library: its
// clips are the component clips. 1 when read; nothing of a file that fails
// to read stays.
int ZivReadComponentsProject(CZivProject& project, const CString& path);

// The components project the library starts with, as installed beside the
// program; 0 when it is missing or cannot be read.
int ZivOpenInstalledComponentsProject(CZivProject& project);

// The steps of an open over the movie and every clip movie inside it (each
// movie once): the objects that nothing references deleted; the definitions
// renumbered by first use where their levels do not ascend with their use;
// and, for projects of file version 79, which stored the definitions'
// rotation centres in window pixels, those centres turned into movie units
// by the canvas origin and zoom (an unset centre, -1 and -1, stays).
void ZivDeleteUnreferencedInTree(CZivMovie* pMovie);
void ZivNumberParentsInTree(CZivMovie* pMovie);
void ZivRepairVersion79(CZivMovie* pMovie);

// Set once the author has been told that the components could not be
// loaded: the notice is given once while the program runs.
extern BOOL g_bZivComponentsNoticeShown;

// Writes what the edited timeline has copied (frames, else objects) to the
// temporary project file before a new project or an open replaces it: the
// kind written for the paste afterwards, 0 when nothing was copied or written.
int ZivKeepCopiedForNextProject(CZivProject& project);

struct ZivSaveRequest
{
    CString target;
    BOOL bCompressed = 1;
    // An autosave: a copy that leaves the former project's backup, the
    // other autosaves and the edit history alone.
    BOOL bAutoSave = 0;
    // The document's steps before the writing, once the target is known to
    // be a project path that may be written: the equal assets merged, and
    // the assets' paths made to fit the target's folder.
    std::function<void()> mergeAssets;
    std::function<void(const CString& folder)> adjustPaths;
    // The file is in place: the document is no longer modified (not for an
    // autosave), before the last notes of the run are told.
    std::function<void()> written;
};

// Writes the project to the request's target: 1 when it was written. When
// anything fails the former file stays whole, the edit history stays, and
// one message names the file.
int ZivSaveProject(CZivProject& project, const ZivSaveRequest& request);

// The save of the project file to the target as the document saves it: the
// equal assets merged and the asset paths fitted to the target's folder
// before anything is written.
ZivSaveRequest ZivProjectFileSaveRequest(CZivProjectFile& project, const CString& target, BOOL bCompressed);
