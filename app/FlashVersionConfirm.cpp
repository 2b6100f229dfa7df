// Asking before the export version crosses between ActionScript 1/2 and
// ActionScript 3: what the movie holds that does not carry over.
#include "app/ZivDoc.h"

#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"

#include <iterator>

namespace {

// The version an index of the version lists stands for (0: automatic).
int VersionOfIndex(int nIndex)
{
    // The position in the table is the list index, so index 1 gives 5, 4 gives 8, 5 gives 9 and 7
    // gives 16. An index outside the table, such as -1 or 8, gives 0, the same value as the
    // automatic entry.
    static const int kVersions[] = {0, 5, 6, 7, 8, 9, 10, 16};
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(kVersions)) ? kVersions[nIndex] : 0;
}

void AddText(CString& texts, const char* pszText)
{
    // The blank line goes in only between paragraphs. The string therefore stays empty until the
    // first warning arrives, and the caller relies on that to tell whether there is anything to
    // ask.
    if (!texts.IsEmpty())
        texts += "\r\n\r\n";
    texts += pszText;
}

bool TreeHasScrollingTextField(const CZivMovie* pMovie)
{
    return WalkMovieTree(pMovie, [](const CZivMovie& movie) { return movie.HasScrollingTextField() != 0; });
}

} // namespace

// Maps both indices to versions, then gathers one paragraph for each affected feature the movie
// tree holds. Index 4 to 5 is version 8 to 9 and takes the second branch; 5 to 6 is 9 to 10, takes
// neither and returns TRUE without a message. Index 0 becomes version 0 and so counts as the low
// side.
BOOL CZivDoc::ConfirmFlashVersionChange(int nOldIndex, int nNewIndex)
{
    const int nOld = VersionOfIndex(nOldIndex), nNew = VersionOfIndex(nNewIndex);
    const CZivMovie* pMain = GetMainMovie();
    CString texts;
    const char* pszQuestion = nullptr;
    if (nOld >= 9 && nNew <= 8) {
        BOOL bComponent = 0, bGif = 0, b3D = 0, bMotion = 0;
        TreeHasVersion9Features(pMain, bComponent, bGif, b3D, bMotion);
        if (bComponent)
            AddText(texts, "The movie has one or more AS3 components (e.g., slide show). In converting to Flash 8 "
                           "export, all components will be converted to AS1 components.");
        BOOL bVideo = 0;
        TreeHasVideo(pMain, bVideo);
        if (bVideo)
            AddText(texts, "The movie has one or more imported video objects. The video objects will probably have "
                           "to be deleted and recreated.");
        BOOL bScripts = 0;
        TreeHasScriptActions(pMain, bScripts);
        if (bScripts)
            AddText(texts, "The movie contains action scripting. All the action scripting will have to be manually "
                           "converted to AS1.");
        // Set even when no feature was found; the empty warning text then decides that nothing is
        // asked.
        pszQuestion = "Do you want to proceed with changing the Flash version to 8?";
    } else if (nOld <= 8 && nNew >= 9) {
        BOOL bComponent = 0;
        TreeHasVersion6Components(pMain, bComponent);
        if (bComponent)
            AddText(texts, "The movie has one or more AS1 components (e.g., slide show). In converting to a higher "
                           "Flash version export, all components will be converted to AS3 components.  A default "
                           "skin will be assigned if one is not already assigned. It can be changed in the "
                           "component's properties.");
        BOOL bVideo = 0;
        TreeHasVideo(pMain, bVideo);
        if (bVideo)
            AddText(texts, "The movie has one or more imported video objects. The object will need to be "
                           "repositioned.");
        // Scrollbars on text are checked in this direction alone, because the warning is about the
        // default skin assigned on the way up.
        if (TreeHasScrollingTextField(pMain))
            AddText(texts, "The movie has one or more dynamic text objects with scrollbars.  In converting to a "
                           "higher Flash version export, a default skin will be assigned if one is not already "
                           "assigned. It can be changed in the dynamic text's properties.");
        BOOL bScripts = 0;
        TreeHasScriptActions(pMain, bScripts);
        if (bScripts)
            AddText(texts, "The movie contains action scripting. All the action scripting will have to be manually "
                           "converted to AS3.");
        pszQuestion = "Do you want to proceed with changing the Flash version to 9?";
    }
    // Warnings are added only inside a branch that also sets the question. No crossing, or a
    // crossing that affects nothing found here, is therefore approved silently.
    if (texts.IsEmpty() || !pszQuestion)
        return TRUE;
    texts += "\r\n\r\n";
    texts += pszQuestion;
    // The comparison turns the answer into a BOOL: Yes gives TRUE, and another result gives FALSE,
    // which refuses the change.
    return AfxMessageBox(texts, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
