// File > Export/Publish Movie > As AVI/MP4 Movie...: the movie is played once
// on the canvas, each painted picture saved as a numbered PNG file in the
// folder the author chooses, and those captures become an AVI file with the
// codec the author picks, as often as the author wants another codec.
#include "app/DocMovieCommands.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "media/VideoExportDlgs.h"
#include "model/ZivMovie.h"
#include "platform/FileDialog.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"

#include <vector>

namespace {

constexpr int kMostRounds = 31;

// Plays the movie once into capture00001.png, capture00002.png ... of the
// folder; the files written, in order. FALSE when the window went away
// while it played.
BOOL CaptureMovie(CZivDoc& doc, CMainFrame* pFrame, const CString& folder, std::vector<CString>& captures)
{
    doc.ClearCapturedFiles();
    doc.m_nCaptureCounter = 1;
    doc.m_CaptureBase = folder + "/capture";
    doc.m_CaptureExt = "png";
    doc.m_CaptureFile = doc.m_CaptureBase + "1.png";
    doc.m_nCaptureNumber = 1;
    doc.m_nCaptureDigits = 5;
    doc.m_bCaptureWhilePlaying = 1;
    // The pictures are taken as they are painted: no need to wait between them.
    const BOOL bFastest = pFrame->m_bFastestSpeed;
    pFrame->m_bFastestSpeed = 1;
    pFrame->OnPlayOnce();
    if (QxGetMainFrame() != pFrame || QxGetDocument() != &doc)
        return FALSE;
    pFrame->m_bFastestSpeed = bFastest;
    doc.m_bCaptureWhilePlaying = 0;
    // Only the captures that were written are listed.
    for (int i = 0; i < doc.m_CapturedFiles.GetSize(); ++i)
        captures.push_back(doc.m_CapturedFiles[i]);
    return TRUE;
}

} // namespace

void QxExportAviMovie(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    CMainFrame* pFrame = doc.CommandFrame();
    CZivMovie* pMovie = doc.GetCurrentMovie();
    if (!pFrame || !pMovie || !pFrame->GetView())
        return;
    if (doc.m_nMovieWidth >= GetSystemMetrics(SM_CXFULLSCREEN) - 2 ||
        doc.m_nMovieHeight >= GetSystemMetrics(SM_CYFULLSCREEN) - 55) {
        AfxMessageBox("Cannot perform capture because movie frame exceeds screen size.", MB_OK);
        return;
    }
    const int rate = doc.m_nFrameRate > 0 ? doc.m_nFrameRate : 1;
    CExportAVI options(static_cast<float>(pMovie->GetPlayedPictureCount()) / static_cast<float>(rate), pFrame);
    if (options.DoModal() != IDOK)
        return;
    const int aviRate = CExportAVI::CorrectedRate(rate, options.m_nCorrectionIndex);

    std::vector<CString> captures;
    if (!CaptureMovie(doc, pFrame, options.m_Folder, captures))
        return;
    if (captures.empty()) {
        AfxMessageBox("No picture of the movie could be saved in the folder for the captures.", MB_OK);
        return;
    }
    AfxMessageBox("Finished captures.", MB_OK);
    AfxMessageBox("After selecting an AVI file path, you will be asked to choose a compression scheme.\r\n\r\n"
                  "Motion JPEG makes the smallest files; PNG and uncompressed RGB keep every pixel of the captures.",
                  MB_OK);

    for (int round = 0; round < kMostRounds; ++round) {
        CFileDialog save(FALSE, "avi", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "AVI files (*.avi)|*.avi||",
                         pFrame);
        save.SetInitialFolder(options.m_Folder);
        if (save.DoModal() != IDOK)
            return;
        CAviCodecDlg codec(pFrame);
        if (codec.DoModal() == IDOK) {
            CAVIProgress progress(captures, save.GetPathName(), aviRate, static_cast<AviCodec>(codec.m_nCodec),
                                  pFrame);
            progress.DoModal();
        }
        if (AfxMessageBox("Do you want to try a different compression?", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            AfxMessageBox("To add audio or convert to mp4, open the AVI file in a video editor.", MB_OK);
            return;
        }
    }
}
