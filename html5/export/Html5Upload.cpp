/*
 * Builds the list of files that an author copies to the web server. The short form settles the
 * subfolder and the placeholder names and calls the long one. That one gathers the runtime
 * scripts, effect style sheets, jQuery files and media first, then puts the script and style lines
 * in front of them.
 */
#include "html5/export/Html5Upload.h"

#include "html5/elements/Html5EffectCode.h"
#include "html5/export/Html5Export.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "html5/export/Html5Stream.h"
#include "html5/export/Html5Tree.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Collections.h"

CString QxHtml5UploadList(CZivProject& project)
{
    QxForceJQueryMobileRuntime(project);
    const CString name = kHtml5PlaceholderName;
    return QxHtml5UploadList(project, QxHtml5EffectiveSubfolder(project),
                             project.m_bLoadJavascript ? name + ".js" : CString(), name + ".css");
}

CString QxHtml5UploadList(CZivProject& project, const CString& subfolder, const CString& scriptFile,
                          const CString& styleFile)
{
    // Repeated here because the long form can also be called directly, and done before the
    // project's settings are read.
    QxForceJQueryMobileRuntime(project);
    // "js" gives "js/"; an empty subfolder adds nothing, so no entry starts with a bare slash.
    const CString prefix = subfolder.IsEmpty() ? CString() : subfolder + "/";
    // Each support file is followed by one blank, the media files by
    // nothing; a line of two blanks closes the list.
    CStringArray entries;
    const std::vector<QxHtml5RuntimeFile> runtime = QxListHtml5RuntimeFiles(project);
    for (const QxHtml5RuntimeFile& file : runtime)
        if (CString(file.folder) != "JQuery")
            entries.Add(prefix + file.name + " ");
    // The effects' style sheets go beside pages of the CreateJS-based
    // runtime only: the program's own plays no CSS3 or Textillate effect.
    CStringArray css;
    // The effect writer needs a stream to be constructed; only the names gathered in css are used.
    CHtml5Stream unused;
    if (!project.m_bHtml5OwnRuntime)
        QxApplyToMovieTree(project.GetMainMovie(),
                           [&](CZivMovie& movie) { CHtml5EffectCode(project, movie, unused).CollectHtml5CssFiles(css); });
    for (int i = 0; i < css.GetSize(); ++i)
        entries.Add(prefix + css[i] + " ");
    for (const QxHtml5RuntimeFile& file : runtime)
        if (CString(file.folder) == "JQuery")
            entries.Add(prefix + file.name + " ");
    CStringArray media;
    QxPublishHtml5MediaNames(project, media);
    for (int i = 0; i < media.GetSize(); ++i)
        entries.Add(QxHtml5MediaPlace(project, media[i]));
    entries.Add("  ");

    CString text;
    if (!scriptFile.IsEmpty())
        text += prefix + scriptFile + "\r\n";
    if (!project.m_bHtml5OwnRuntime && QxGetHtml5TreeFacts(project).bCss3)
        text += prefix + styleFile + "\r\n";
    // The line end goes before each entry but the first, so the closing line of two blanks has
    // none after it.
    for (int i = 0; i < entries.GetSize(); ++i)
        text += (i > 0 ? "\r\n" : "") + entries[i];
    return text;
}
