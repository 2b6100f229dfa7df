// File > Export/Publish Movie > As AVI/MP4 Movie...: the movie is played once
// on the canvas, each painted picture saved as a numbered PNG file in the
// folder the author chooses, and those captures become an AVI file with the
// codec the author picks, as often as the author wants another codec. As
// Animated GIF... captures the same way and lets ImageMagick's converter make
// two GIF files of the captures.
#include "app/AddAudioToAviDlg.h"
#include "app/DocMovieCommands.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "app/ZivApp.h"
#include "common/ProcessWatcher.h"
#include "media/GifExport.h"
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

// What the capture half of the AVI and GIF exports hands on.
struct CapturedMovie
{
    CMainFrame* pFrame = nullptr;
    int nRate = 1;       // pictures a second of the movie
    int nCorrection = 5; // the frame-rate correction chosen (AVI only)
    CString folder;
    std::vector<CString> captures;
};

// The options dialog of the template, then the movie played once into
// numbered PNG files of the folder chosen there. FALSE when the command
// ends: refused, cancelled, or nothing captured (which is reported).
BOOL CaptureForExport(CZivDoc& doc, UINT nTemplate, CapturedMovie& run)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return FALSE;
    CMainFrame* pFrame = doc.CommandFrame();
    CZivMovie* pMovie = doc.GetCurrentMovie();
    if (!pFrame || !pMovie || !pFrame->GetView())
        return FALSE;
    if (doc.m_nMovieWidth >= GetSystemMetrics(SM_CXFULLSCREEN) - 2 ||
        doc.m_nMovieHeight >= GetSystemMetrics(SM_CYFULLSCREEN) - 55) {
        AfxMessageBox("Cannot perform capture because movie frame exceeds screen size.", MB_OK);
        return FALSE;
    }
    run.pFrame = pFrame;
    run.nRate = doc.m_nFrameRate > 0 ? doc.m_nFrameRate : 1;
    CExportAVI options(static_cast<float>(pMovie->GetPlayedPictureCount()) / static_cast<float>(run.nRate), pFrame,
                       nTemplate);
    if (options.DoModal() != IDOK)
        return FALSE;
    run.nCorrection = options.m_nCorrectionIndex;
    run.folder = options.m_Folder;
    if (!CaptureMovie(doc, pFrame, run.folder, run.captures))
        return FALSE;
    if (run.captures.empty()) {
        AfxMessageBox("No picture of the movie could be saved in the folder for the captures.", MB_OK);
        return FALSE;
    }
    return TRUE;
}

} // namespace

void QxExportAviMovie(CZivDoc& doc)
{
    CapturedMovie run;
    if (!CaptureForExport(doc, CExportAVI::IDD, run))
        return;
    CMainFrame* pFrame = run.pFrame;
    // One capture a frame played: they are a frame's time apart.
    const int aviRate = CExportAVI::CorrectedRate(1.0 / run.nRate, run.nCorrection);
    const std::vector<CString>& captures = run.captures;
    const CString& folder = run.folder;
    AfxMessageBox("Finished captures.", MB_OK);
    AfxMessageBox("After selecting an AVI file path, you will be asked to choose a compression scheme.\r\n\r\n"
                  "Motion JPEG makes the smallest files; PNG and uncompressed RGB keep every pixel of the captures.",
                  MB_OK);

    for (int round = 0; round < kMostRounds; ++round) {
        CFileDialog save(FALSE, "avi", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "AVI files (*.avi)|*.avi||",
                         pFrame);
        save.SetInitialFolder(folder);
        if (save.DoModal() != IDOK)
            return;
        CAviCodecDlg codec(pFrame);
        if (codec.DoModal() == IDOK) {
            CAVIProgress progress(captures, save.GetPathName(), aviRate, static_cast<AviCodec>(codec.m_nCodec),
                                  pFrame);
            progress.DoModal();
        }
        if (AfxMessageBox("Do you want to try a different compression?", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            CAddAudioToAVI audio(pFrame);
            audio.DoModal();
            return;
        }
    }
}

void QxExportAnimatedGif(CZivDoc& doc)
{
    CapturedMovie run;
    if (!CaptureForExport(doc, CExportAVI::IDD_GIF, run))
        return;
    // One picture was taken a frame: the default delay keeps the movie's pace.
    CGifExportOptions options(1000 / run.nRate, run.pFrame);
    if (options.DoModal() != IDOK)
        return;
    // One outside program at a time.
    if (const CZivApp* pApp = QxGetZivApp(); pApp && pApp->m_bEditorRunning) {
        AfxMessageBox(kQxOutsideProgramRunning, MB_OK | MB_ICONINFORMATION);
        return;
    }
    QxRunImageMagick(options.m_ImageMagickFolder, options.m_nDelay, options.m_nLoopIndex, run.captures);
}

void QxShowInstallImageMagick(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    CDownloadImageMagick dialog(doc.CommandFrame());
    dialog.DoModal();
}
