// The scripts and style sheets a page loads that the program does not
// write: the chosen runtime's scripts, the jQuery and jQuery Mobile files,
// the Textillate plug-ins and the CSS3 effects' style sheets. They lie in
// folders beside the program and are copied next to each page.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CZivProject;

// What the runtime files and the page's skeleton depend on in the movie
// tree: the images to preload (the page's list), whether a slide show, a
// CSS3 or a Textillate effect is there.
struct CHtml5TreeFacts
{
    CString preloadList;
    BOOL bSlideShow = 0;
    BOOL bCss3 = 0;
    BOOL bTextillate = 0;
};
CHtml5TreeFacts QxGetHtml5TreeFacts(CZivProject& project);

// The skill level is the one of jQuery Mobile pages: the CreateJS-based
// runtime is forced and every scene is a page.
BOOL QxAtJQueryMobileLevel();
// In jQuery Mobile mode the project's runtime becomes the CreateJS-based one.
void QxForceJQueryMobileRuntime(CZivProject& project);

// The folder the files are copied from (the program's, with no trailing
// separator).
CString QxHtml5ProgramFolder(const CZivProject& project);

// One file of a runtime: its folder below "Javascripts for HTML" (empty:
// that folder itself) and its name. A file the page can do without (the
// loading picture of the jQuery Mobile style sheet) is reported when it is
// missing but does not end the copying.
struct QxHtml5RuntimeFile
{
    const char* folder;
    const char* name;
    bool bDispensable = false;
};
// The files of the project's runtime and mode, in the order they are
// copied: the runtime's scripts, then the jQuery ones, then in jQuery
// Mobile mode the style sheet's loading picture. The tree's facts are
// gathered unless given.
std::vector<QxHtml5RuntimeFile> QxListHtml5RuntimeFiles(CZivProject& project,
                                                        const CHtml5TreeFacts* pFacts = nullptr);

// Copies the files of the project's runtime and mode, in their order, into
// folder (and subfolder, one component, when not empty), replacing files of
// the same names. A file that is not beside the program is reported and
// ends the copying there, unless the page can do without it. The places of
// the copies that failed, below the folder, are added to pFailed. The
// tree's facts are gathered unless given.
void QxCopyHtml5RuntimeFiles(CZivProject& project, const CString& folder, const CString& subfolder,
                             CStringArray* pFailed = nullptr, const CHtml5TreeFacts* pFacts = nullptr);
// Copies the style sheets named from "CSS3 Animation Effects" in the same
// way.
void QxCopyCss3EffectFiles(CZivProject& project, const CString& folder, const CString& subfolder,
                           const CStringArray& names, CStringArray* pFailed = nullptr);
