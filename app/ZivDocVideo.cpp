// File > Export/Publish Movie > As AVI/MP4 Movie...: the movie, exported
// slowed down, plays in the program's browser window, which is saved into
// capture00001.png, capture00002.png ... of the folder the author chooses;
// those captures become an AVI file with the codec the author picks, as
// often as the author wants another codec. As Animated GIF... captures the
// same way and lets ImageMagick's converter make two GIF files of the
// captures.
#include "app/AddAudioToAviDlg.h"
#include "app/DocMovieCommands.h"
#include "app/MainFrame.h"
#include "app/SwfCapture.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "app/ZivApp.h"
#include "common/ProcessWatcher.h"
#include "media/GifExport.h"
#include "media/VideoExportDlgs.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <vector>

namespace {

constexpr int kMostRounds = 31;

// The AVI rounds: a file, the codec, the build; as often as the author asks
// for another compression.
void BuildAviFiles(CMainFrame* pFrame, const std::vector<CString>& captures, const CString& folder, int nRate)
{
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
            CAVIProgress progress(captures, save.GetPathName(), nRate, static_cast<AviCodec>(codec.m_nCodec), pFrame);
            progress.DoModal();
        }
        if (AfxMessageBox("Do you want to try a different compression?", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            CAddAudioToAVI audio(pFrame);
            audio.DoModal();
            return;
        }
    }
}

// The GIF half: the delay that keeps the movie's pace over the captures
// taken, the GIF options, and the converter.
void BuildGifFiles(CMainFrame* pFrame, const std::vector<CString>& captures, float fDuration, int nCaptures)
{
    CGifExportOptions options(static_cast<int>(fDuration * 1000.0f) / (nCaptures - 1), pFrame);
    if (options.DoModal() != IDOK)
        return;
    // One outside program at a time.
    if (const CZivApp* pApp = QxGetZivApp(); pApp && pApp->m_bEditorRunning) {
        AfxMessageBox(kQxOutsideProgramRunning, MB_OK | MB_ICONINFORMATION);
        return;
    }
    QxRunImageMagick(options.m_ImageMagickFolder, options.m_nDelay, options.m_nLoopIndex, captures);
}

} // namespace

void CZivDoc::CaptureAndExport(BOOL bAvi, BOOL bGif)
{
    QxBrowserCapture run;
    if (!QxStartBrowserCapture(*this, run))
        return;
    CExportAVI options(run.fDuration, run.pFrame, bGif ? CExportAVI::IDD_GIF : CExportAVI::IDD);
    if (options.DoModal() != IDOK)
        return;
    const int nInterval = options.GetIntervalMs();
    const int nCaptures = options.GetCaptures();
    const CString folder = options.m_Folder;
    const int nAviRate = CExportAVI::CorrectedRate(nInterval * 0.001, options.m_nCorrectionIndex);

    m_nCaptureCounter = 1;
    m_CaptureFile = folder + "/capture1.png";
    if (!ParseCaptureFileName(FALSE))
        return;
    m_nCaptureDigits = 5;
    QxRunBrowserCapture(*this, run, nInterval, nCaptures, bAvi && !bGif);
    if (QxGetDocument() != this)
        return;
    // Only the captures that were written are listed.
    std::vector<CString> captures;
    for (int i = 0; i < m_CapturedFiles.GetSize(); ++i)
        captures.push_back(m_CapturedFiles[i]);
    if (captures.empty()) {
        AfxMessageBox("No picture of the movie could be saved in the folder for the captures.", MB_OK);
        return;
    }
    if (bGif)
        BuildGifFiles(run.pFrame, captures, run.fDuration, nCaptures);
    else if (bAvi)
        BuildAviFiles(run.pFrame, captures, folder, nAviRate);
}

void QxExportAviMovie(CZivDoc& doc)
{
    doc.CaptureAndExport(1, 0);
}

void QxExportAnimatedGif(CZivDoc& doc)
{
    doc.CaptureAndExport(0, 1);
}

void QxShowInstallImageMagick(CZivDoc& doc)
{
    if (!doc.BeginDocumentCommand(1, 1))
        return;
    CDownloadImageMagick dialog(doc.CommandFrame());
    dialog.DoModal();
}
