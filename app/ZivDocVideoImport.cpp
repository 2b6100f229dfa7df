// The document's side of the imports that place a file as one object: a
// video, and a SWF file, whose header and frame labels are read here; the
// current movie makes the object.
#include "app/ZivDoc.h"

#include "app/MainFrame.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "import/swf/InputScript.h"
#include "text/fonts/FrameLabel.h"

BOOL CZivDoc::ImportVideo(const CString& path, int width, int height)
{
    CZivMovie* pMovie = GetCurrentMovie();
    if (!pMovie)
        return 0;
    const BOOL bPlaced = pMovie->ImportVideoAsObject(path, width, height);
    if (bPlaced)
        SetModifiedFlag(TRUE);
    return bPlaced;
}

BOOL CZivDoc::ImportSwfAsObject(const CString& path, BOOL bSlides, BOOL bNameFrames, int tweenMode)
{
    CZivMovie* pMovie = GetCurrentMovie();
    if (!pMovie)
        return 0;
    const int slash = path.ReverseFind('/');
    if (slash >= 0)
        m_strMediaFolder = path.Left(slash);
    CSwfAsObjectDetails details;
    CRunReport report(&QxMessageBoxAsker());
    {
        CRunScope scope(report);
        if (!details.ImportFile(path))
            return 0;
    }
    DeleteLabelFrames();
    for (const SwfFrameLabel& label : details.m_Labels)
        AddLabelFrame(new CLabelFrame(label.name, label.frame));
    if (details.m_nVersion >= 9)
        if (CMainFrame* pFrame = QxGetMainFrame(); pFrame && !pFrame->EnsureAS3Movie())
            return 0;
    const int frames = details.m_nFrameCount > 0 ? details.m_nFrameCount : details.m_nFramesCounted;
    const BOOL bPlaced = pMovie->ImportSwfAsObject(path, details.m_nWidth, details.m_nHeight, frames, bSlides,
                                                   bNameFrames, tweenMode);
    if (bPlaced)
        SetModifiedFlag(TRUE);
    return bPlaced;
}
