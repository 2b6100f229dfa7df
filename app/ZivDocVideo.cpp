// File > Export/Publish Movie > As AVI/MP4 Movie...: the movie, exported
// slowed down, plays in the program's browser window, which is saved into
// capture00001.png, capture00002.png ... of the folder the author chooses;
// those captures become an AVI file with the codec the author picks, or an
// MP4 file, as often as the author wants another; the sounds the key frames
// start are mixed into the file at their frames' times. As Animated GIF... captures the
// same way and lets ImageMagick's converter make two GIF files of the
// captures.
#include "app/DocMovieCommands.h"
#include "app/MainFrame.h"
#include "app/SwfCapture.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "app/ZivApp.h"
#include "common/ProcessWatcher.h"
#include "media/dialogs/GifExportDlgs.h"
#include "media/MovieSoundTrack.h"
#include "media/dialogs/VideoExportDlgs.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/AviWriter.h"
#include "platform/SafeFile.h"
#include "model/KeyFrame.h"
#include "model/ZivProject.h"
#include "media/SwfSound.h"

#include <vector>

namespace {

constexpr int kMostRounds = 31;

// The sounds the main movie's key frames start (the first of each, as the
// SWF plays it), at their frames' times in the video: a capture every
// fIntervalS s of the movie becomes a frame of 1/nRate s. A movie that loops
// starts them again on each pass within the video's fLength s.
std::vector<QxPlacedSound> MovieSounds(CZivDoc& doc, double fIntervalS, int nRate, double fLength)
{
    std::vector<QxPlacedSound> sounds;
    CZivMovie* pMovie = doc.GetMainMovie();
    if (!pMovie || doc.m_nFrameRate <= 0 || fIntervalS <= 0 || nRate <= 0)
        return sounds;
    const double fVideoPerMovie = 1.0 / (fIntervalS * nRate);
    int nFrame = 0;
    const int nKeyFrames = pMovie->GetKeyFrameCount();
    for (int k = 0; k < nKeyFrames; ++k) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(k);
        if (!pFrame || pFrame->m_bOutsidePlayInterval)
            continue;
        CSwfSound* pSound = pFrame->GetSoundCount() > 0 ? pFrame->GetSound(0) : nullptr;
        if (pSound && !pSound->IsMissing() && pSound->LocateFile(&doc)) {
            QxPlacedSound placed;
            placed.path = pSound->GetFileName();
            doc.MakeAbsolutePath(placed.path);
            placed.fStart = static_cast<double>(nFrame) / doc.m_nFrameRate * fVideoPerMovie;
            placed.nPlays = pFrame->m_nSoundLoops > 0 ? pFrame->m_nSoundLoops : 1;
            sounds.push_back(placed);
        }
        nFrame += k + 1 < nKeyFrames ? pFrame->GetTweenCount(&doc) + 1 : 1;
    }
    const double fPass = static_cast<double>(nFrame) / doc.m_nFrameRate * fVideoPerMovie;
    if (doc.m_bLoop && fPass > 0) {
        const size_t nOnePass = sounds.size();
        for (double fStart = fPass; fStart < fLength; fStart += fPass)
            for (size_t i = 0; i < nOnePass; ++i) {
                QxPlacedSound again = sounds[i];
                again.fStart += fStart;
                sounds.push_back(again);
            }
    }
    return sounds;
}

// The AVI rounds: a file (AVI, or MP4 by its extension), the codec of an
// AVI file, the build; as often as the author asks for another.
void BuildAviFiles(CZivDoc& doc, CMainFrame* pFrame, const std::vector<CString>& captures, const CString& folder,
                   int nRate, int nIntervalMs)
{
    AfxMessageBox("After selecting an AVI file path, you will be asked to choose a compression scheme.\r\n\r\n"
                  "Motion JPEG makes the smallest files; PNG and uncompressed RGB keep every pixel of the "
                  "captures.\r\n\r\nAn MP4 file needs no choice: it holds H.264 video with AAC sound. The movie's "
                  "sounds go into either file.",
                  MB_OK);
    CString problems;
    const double fLength = static_cast<double>(captures.size()) / nRate;
    std::vector<float> sound = QxMixSoundTrack(MovieSounds(doc, nIntervalMs * 0.001, nRate, fLength), fLength, &problems);
    if (!problems.IsEmpty())
        AfxMessageBox("These sounds could not be read and are left out of the video:\r\n" + problems, MB_OK);
    for (int round = 0; round < kMostRounds; ++round) {
        CFileDialog save(FALSE, "avi", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         "AVI files (*.avi)|*.avi|MP4 files (*.mp4)|*.mp4||", pFrame);
        save.SetInitialFolder(folder);
        if (save.DoModal() != IDOK)
            return;
        const CString path = save.GetPathName();
        BOOL bBuild = TRUE;
        int nCodec = 0;
        if (!CAviWriter::IsMp4Path(path)) {
            CAviCodecDlg codec(pFrame);
            bBuild = codec.DoModal() == IDOK;
            nCodec = codec.m_nCodec;
        }
        if (bBuild) {
            CAVIProgress progress(captures, path, nRate, static_cast<AviCodec>(nCodec), pFrame);
            progress.SetSoundTrack(sound, kQxSoundTrackRate);
            progress.DoModal();
        }
        if (AfxMessageBox("Do you want to try a different compression?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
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
    // Every capture is listed, those that failed (told as they failed) too;
    // the video and the GIF files are made of the pictures that were
    // written.
    std::vector<CString> written;
    for (int i = 0; i < m_CapturedFiles.GetSize(); ++i)
        if (SafeFile::Exists(m_CapturedFiles[i]))
            written.push_back(m_CapturedFiles[i]);
    if (written.empty()) {
        AfxMessageBox("No picture of the movie could be saved in the folder for the captures.", MB_OK);
        return;
    }
    if (bGif)
        BuildGifFiles(run.pFrame, written, run.fDuration, nCaptures);
    else if (bAvi)
        BuildAviFiles(*this, run.pFrame, written, folder, nAviRate, nInterval);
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
