#include "app/PreviewSound.h"

#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivDoc.h"
#include "common/RunReport.h"
#include "media/SwfSound.h"
#include "swf/ExportSwf.h"
#include "swf/SwfExportRun.h"

namespace {

constexpr int kSoundPageVersion = 5, kSoundPageWidth = 200, kSoundPageHeight = 100, kSoundPageRate = 16;
constexpr int kSoundId = 1;

// Writes the movie of the sound; FALSE, nothing left behind, when the
// sound's file is missing or the writer failed (which said why).
BOOL WriteSoundMovie(CZivDoc& doc, CSwfSound& sound, const CString& movie)
{
    CRunReport report;
    const CRunScope reportScope(report);
    const CSwfExportRunScope run(doc);
    CExportSwf0& writer = run.Writer();
    // The movie is a version-5 movie for the project and the writer alike
    // while it is written; both are as they were afterwards.
    const int projectVersion = doc.m_nSwfVersion, writerVersion = writer.GetVersion();
    struct Restore
    {
        CZivDoc& doc;
        CExportSwf0& writer;
        int projectVersion, writerVersion;
        ~Restore()
        {
            doc.m_nSwfVersion = projectVersion;
            writer.SetVersion(writerVersion);
        }
    } restore{doc, writer, projectVersion, writerVersion};
    doc.m_nSwfVersion = kSoundPageVersion;
    writer.SetVersion(kSoundPageVersion);
    if (!writer.BeginMovie(kSoundPageVersion, kSoundPageWidth, kSoundPageHeight, kSoundPageRate)) {
        writer.Close(TRUE);
        return FALSE;
    }
    writer.SetCompression(FALSE);
    writer.WriteFrameCountPlaceholder(1);
    writer.WriteSetBackgroundColor(RGB(255, 255, 255));
    writer.WriteSceneAndFrameLabels(&doc);
    if (sound.IsMissing()) {
        writer.Close(TRUE);
        return FALSE;
    }
    CString path = sound.GetFileName();
    doc.MakeAbsolutePath(path);
    if (!writer.DefineSoundAsset(kSoundId, &sound, path) || writer.HasFailed()) {
        writer.Close(TRUE);
        return FALSE;
    }
    writer.WriteStartSound(kSoundId, 1);
    writer.WriteShowFrame();
    writer.WriteEndTag();
    if (!writer.Finish(movie) || writer.HasFailed()) {
        writer.Close(TRUE);
        return FALSE;
    }
    return TRUE;
}

} // namespace

void QxPlaySoundInTestPage(CZivDoc& doc, CSwfSound& sound)
{
    const CString movie = QxPreviewMoviePath(), pagePath = QxPreviewPagePath();
    // A page must never play the movie of an earlier preview.
    if (!WriteSoundMovie(doc, sound, movie))
        return;
    const QxTestPage page =
        QxLocalTestPage(doc, kSoundPageWidth, kSoundPageHeight, RGB(255, 255, 255), kSoundPageVersion);
    if (!QxWriteTestPage(pagePath, page))
        return;
    QxShowTestPage(pagePath, doc.CommandFrame());
}
