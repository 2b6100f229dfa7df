#include "publish/Html5EditorFiles.h"

#include "common/RunReport.h"
#include "html5/export/Html5Export.h"
#include "html5/export/Html5PageWriter.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "html5/export/Html5Tree.h"
#include "html5/export/Html5Upload.h"
#include "model/ZivProject.h"
#include "model/widgets/JQueryWidgets.h"
#include "platform/SafeFile.h"

namespace {

constexpr int kLoadListener = 1;

} // namespace

CString QxHtml5AnimationBaseName(const CString& name)
{
    // The name reduced as a page's id is (letters and digits of every
    // script, "_" and "-"), less what may not begin it: digits, hyphens and
    // underscores. A name in Cyrillic names its files in Cyrillic.
    const CString kept = QxJQueryPageId(name);
    int start = 0;
    while (start < kept.GetLength() && CString("0123456789-_").Find(kept[start]) >= 0)
        ++start;
    return kept.Mid(start);
}

BOOL QxWriteHtml5EditorParts(CZivProject& project, const CHtml5EditorNames& names, const CString& path, BOOL bHead,
                             BOOL bBody, BOOL bScript)
{
    QxNumberHtml5AnimationsInTree(project);
    CStringArray media;
    QxPublishHtml5MediaNames(project, media);
    CHtml5PageParts parts;
    parts.subfolder = names.scriptFolder;
    // The script's address; the style sheet's name is made one by the writer.
    parts.scriptFile = QxHtml5Url(names.jsFile);
    parts.styleFile = names.cssFile;
    parts.bLinks = bHead;
    parts.bCanvasPart = bBody;
    parts.bScriptBody = bScript;
    // That editor starts the animation from a load listener.
    const int onload = project.m_nHtml5Onload;
    if (names.nEditor == kHtml5LoadListenerEditor)
        project.m_nHtml5Onload = kLoadListener;
    const BOOL bWritten = CHtml5PageWriter(project).WriteHtml5Page(path, parts);
    project.m_nHtml5Onload = onload;
    return bWritten;
}

CString QxHtml5EditorUploadList(CZivProject& project, const CHtml5EditorNames& names)
{
    CStringArray media;
    QxPublishHtml5MediaNames(project, media);
    return QxHtml5UploadList(project, names.scriptFolder, names.jsFile, names.cssFile);
}

BOOL QxAssembleHtml5EditorFiles(CZivProject& project, const CHtml5EditorNames& names, const CString& folder)
{
    const CString& subfolder = names.scriptFolder;
    const CString inside = folder + "/";
    if (!subfolder.IsEmpty())
        QxMakeHtml5Folder(inside + subfolder);
    CStringArray failed;
    QxCopyHtml5RuntimeFiles(project, folder, subfolder, &failed);
    // The head part writes the style sheet of the CSS3 animations and
    // copies the effects' style sheets; the part itself is not needed there.
    const CString head = inside + "~head_code.txt";
    QxWriteHtml5EditorParts(project, names, head, TRUE, FALSE, FALSE);
    SafeFile::Remove(head);
    QxCopyHtml5MediaFiles(project, folder, &failed);
    const CString script = (subfolder.IsEmpty() ? CString() : subfolder + "/") + names.jsFile;
    if (!QxWriteHtml5EditorParts(project, names, inside + script, FALSE, FALSE, TRUE))
        failed.Add(script);
    if (failed.GetSize() == 0)
        return TRUE;
    CString text = "These files could not be put into the folder:";
    for (int i = 0; i < failed.GetSize(); ++i)
        text += "\r\n" + failed[i];
    QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, folder);
    return FALSE;
}
