/*
 * Prepares the project and the target folder, then leaves the page itself to CHtml5PageWriter,
 * whose result is returned unchanged.
 */
#include "html5/export/Html5Preview.h"

#include "html5/export/Html5Export.h"
#include "html5/export/Html5PageWriter.h"
#include "html5/export/Html5RuntimeFiles.h"
#include "model/ZivProject.h"

BOOL QxWriteHtml5PreviewPage(CZivProject& project, const CString& folder, CString& pagePath)
{
    // Has to precede the writer: it may change the project's runtime settings, which decide the
    // runtime files that get copied.
    QxForceJQueryMobileRuntime(project);
    CString where = folder;
    while (where.GetLength() > 1 && where.Right(1) == "/")
        where = where.Left(where.GetLength() - 1);
    pagePath = where + "/" + kHtml5PreviewPage;
    // The runtime files are copied by the page's writer.
    QxCopyHtml5MediaFiles(project, where);
    QxNumberHtml5AnimationsInTree(project);
    CHtml5PageParts page;
    page.styleFile = "~test.css";
    page.bFullPage = page.bLinks = page.bScriptBody = page.bCanvasPart = page.bPreview = TRUE;
    return CHtml5PageWriter(project).WriteHtml5Page(pagePath, page);
}
