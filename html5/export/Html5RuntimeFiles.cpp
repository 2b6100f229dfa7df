/*
 * Works out which scripts and style sheets a page needs and copies them from the program's folder
 * to the page's. The project's runtime settings and the facts gathered from the movie tree choose
 * the list, and one loop then copies it in order. A file missing at the source is reported and
 * normally ends the run, while a failed copy is only noted in pFailed and the loop goes on.
 * QxForceJQueryMobileRuntime has to run before the list is made, since the list follows the
 * settings it changes.
 */
#include "html5/export/Html5RuntimeFiles.h"

#include "common/RunReport.h"
#include "common/Globals.h"
#include "html5/elements/Html5EffectCode.h"
#include "html5/export/Html5Removals.h"
#include "html5/export/Html5Tree.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/FolderBrowser.h"
#include "platform/SafeFile.h"
#include "platform/SystemPath.h"

#include <vector>

namespace
{
// Empty parts are left out together with their slash: "/out", "js" and "Core.js" give
// "/out/js/Core.js". With an empty folder the result is "js/Core.js", the relative form that
// CopyTo adds to pFailed.
CString Destination(const CString& folder, const CString& subfolder, const CString& name)
{
    CString path = folder;
    if (!path.IsEmpty() && path.Right(1) != "/")
        path += "/";
    if (!subfolder.IsEmpty())
        path += subfolder + "/";
    return path + name;
}

// Copies a file to its place below the folder; the place is listed in
// pFailed when the copy fails.
void CopyTo(const CString& source, const CString& folder, const CString& subfolder, const CString& name,
            CStringArray* pFailed)
{
    if (!SafeFile::Copy(source, Destination(folder, subfolder, name)) && pFailed)
        pFailed->Add(Destination(CString(), subfolder, name));
}

// Copies the files in order; FALSE after the message of the first that is
// missing and not dispensable.
BOOL CopyFiles(const CZivProject& project, const std::vector<QxHtml5RuntimeFile>& files, const CString& folder,
               const CString& subfolder, CStringArray* pFailed)
{
    const CString scripts = QxHtml5ProgramFolder(project) + "/Javascripts for HTML";
    for (const QxHtml5RuntimeFile& file : files)
    {
        // The slash belongs to sub, so that a file lying directly in the scripts folder does not
        // get a doubled one.
        const CString sub = file.folder[0] ? CString("/") + file.folder : CString();
        const CString source = scripts + sub + "/" + file.name;
        if (!SafeFile::Exists(source))
        {
            const CString where = file.folder[0] ? CString("Javascripts for HTML\\") + file.folder : CString("Javascripts for HTML");
            // The message of the tweening script has ever been without its
            // full stop.
            const CString stop = CString(file.name) == "tweenx.min.js" ? "" : ".";
            QxRunReport().Tell("Can't find " + CString(file.name) + " in " + where + " folder" + stop, MB_OK,
                               ReportSeverity::kError, source);
            if (file.bDispensable)
                continue;
            return FALSE;
        }
        const CString target = Destination(folder, subfolder, file.name);
        // A file that a style sheet finds in a folder beside it gets that
        // folder in the page's folder too.
        const CString name = file.name;
        // For "images/ajax-loader.gif" the cut at the last slash leaves the images folder, which
        // must exist before the copy. The result is not looked at, so a folder left by an earlier
        // run does no harm.
        if (name.Find('/') > 0)
            CreateDirectory(target.Left(target.ReverseFind('/')), nullptr);
        CopyTo(source, folder, subfolder, name, pFailed);
    }
    return TRUE;
}
}

CHtml5TreeFacts QxGetHtml5TreeFacts(CZivProject& project)
{
    CHtml5TreeFacts facts;
    CHtml5Stream unused;
    // The list and bSlideShow are carried from movie to movie: the collector appends to the first
    // and only ever sets the second to TRUE. Each movie starts its own address cache, so an image
    // used in two movies is listed twice.
    QxApplyToMovieTree(project.GetMainMovie(), [&](CZivMovie& movie) {
        QxCollectHtml5PreloadList(project, movie, facts.preloadList, facts.bSlideShow);
        CHtml5EffectCode code(project, movie, unused);
        // Once one movie has such an effect, the later ones are no longer asked.
        facts.bCss3 = facts.bCss3 || code.HasHtml5Css3Effect();
        facts.bTextillate = facts.bTextillate || code.HasHtml5TextillateEffect();
    });
    return facts;
}

BOOL QxAtJQueryMobileLevel()
{
    return QxApp().nSkillLevel == QX_SKILL_HTML5_JQUERY;
}

void QxForceJQueryMobileRuntime(CZivProject& project)
{
    if (!QxAtJQueryMobileLevel())
        return;
    // Clearing m_bHtml5OwnRuntime is what keeps QxListHtml5RuntimeFiles from returning its short
    // list early. Both values are changed in the project itself and are not put back here.
    project.m_nHtml5Library = 0;
    project.m_bHtml5OwnRuntime = 0;
}

CString QxHtml5ProgramFolder(const CZivProject& project)
{
    // The first source that is not empty wins: the project's setting, the application's values,
    // then the system's answer.
    CString folder = project.m_strExportProgramFolder;
    if (folder.IsEmpty())
        if (const CAppValues* pApp = QxAppValues())
            folder = pApp->ProgramFolder();
    if (folder.IsEmpty())
        folder = SystemPath::ProgramFolder();
    // Callers append "/" and a folder name, so "/opt/app//" is cut to "/opt/app". The length test
    // keeps a lone "/" from becoming empty.
    while (folder.GetLength() > 1 && folder.Right(1) == "/")
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

std::vector<QxHtml5RuntimeFile> QxListHtml5RuntimeFiles(CZivProject& project, const CHtml5TreeFacts* pFacts)
{
    // This list is fixed, so pFacts is ignored and the tree is not walked.
    if (project.m_bHtml5OwnRuntime)
        return {{"", "Core.js"}, {"", "Ease.js"}, {"", "ImageEffect.js"}};
    const CHtml5TreeFacts facts = pFacts ? *pFacts : QxGetHtml5TreeFacts(project);
    std::vector<QxHtml5RuntimeFile> files = {
        {"CreateJS", "easeljs.min.js"}, {"CreateJS", "tweenx.min.js"}, {"CreateJS", "movieclip.min.js"},
        {"CreateJS", "zentjs.min.js"}};
    // The list grows with what the movies hold: images and a Textillate effect without a slide
    // show, outside jQuery Mobile mode, make 4 + 2 + 3 = 9 files.
    if (!facts.preloadList.IsEmpty())
        files.insert(files.end(), {{"CreateJS", "preloadjs.min.js"}, {"CreateJS", "preloader.min.js"}});
    if (facts.bSlideShow)
        files.push_back({"CreateJS", "slideshow.min.js"});
    if (QxAtJQueryMobileLevel())
    {
        files.insert(files.end(), {{"JQuery", "jquery.mobile-1.4.3.min.css"}, {"JQuery", "jquery.min.js"},
                                   {"JQuery", "jquery.mobile-1.4.3.min.js"}});
        if (facts.bTextillate)
            files.insert(files.end(), {{"JQuery", "jquery.lettering.js"}, {"JQuery", "jquery.textillate.js"}});
        // The style sheet shows its loading picture from images/ beside it;
        // the pages work without it.
        files.push_back({"JQuery", "images/ajax-loader.gif", true});
    }
    else if (facts.bTextillate)
    {
        // The jQuery Mobile branch has already listed jquery.min.js; here the plug-ins have to
        // bring it themselves.
        files.insert(files.end(),
                     {{"JQuery", "jquery.min.js"}, {"JQuery", "jquery.lettering.js"}, {"JQuery", "jquery.textillate.js"}});
    }
    return files;
}

void QxCopyHtml5RuntimeFiles(CZivProject& project, const CString& folder, const CString& subfolder,
                             CStringArray* pFailed, const CHtml5TreeFacts* pFacts)
{
    CopyFiles(project, QxListHtml5RuntimeFiles(project, pFacts), folder, subfolder, pFailed);
}

void QxCopyCss3EffectFiles(CZivProject& project, const CString& folder, const CString& subfolder,
                           const CStringArray& names, CStringArray* pFailed)
{
    const CString effects = QxHtml5ProgramFolder(project) + "/CSS3 Animation Effects/";
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const CString& name = names[i];
        // A name is one file name: a name that would leave the folder is
        // not looked for.
        const bool bPlain = !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name != "." && name != "..";
        // Each effect has a folder named like its file, so "fade.css" is looked for as
        // "fade.css/fade.css".
        const CString source = effects + name + "/" + name;
        if (!bPlain || !SafeFile::Exists(source))
        {
            QxRunReport().Tell("Can't find " + name + "\\" + name + " in CSS3 Animation Effects folder.", MB_OK,
                               ReportSeverity::kError, source);
            // The names after this one are not copied either; those before it stay in place.
            return;
        }
        CopyTo(source, folder, subfolder, name, pFailed);
    }
}
