#include "media/VideoExport.h"

#include "common/RunReport.h"
#include "platform/ImageFileQueue.h"
#include "platform/ImagePixels.h"

int QxBuildVideoFile(const CVideoBuild& build, const std::function<BOOL(int nFrame, int nCount)>& fnGoOn)
{
    const int count = static_cast<int>(build.captures.size());
    CAviWriter writer;
    BOOL bOpen = FALSE;
    BOOL bCancel = FALSE;
    // The captures are read ahead while the frames are written.
    CImageFileQueue captures(build.captures);
    ImageFilePixels image;
    for (int i = 0; i <= count; ++i) {
        if (fnGoOn && !fnGoOn(i, count)) {
            bCancel = TRUE;
            break;
        }
        if (i == count)
            break;
        const CString& capture = build.captures[static_cast<size_t>(i)];
        if (!captures.Next(image)) {
            CString text;
            text.Format("Could not read the capture \"%s\".", capture.GetString());
            QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, capture);
            break;
        }
        if (!bOpen) {
            writer.SetSoundTrack(build.sound, build.nSoundRate);
            if (!writer.Open(build.outputFile, build.nRate, image.width, image.height, build.codec)) {
                QxRunReport().Tell(writer.GetError(), MB_OK, ReportSeverity::kError, build.outputFile);
                return 0;
            }
            bOpen = TRUE;
        }
        if (!writer.AddFrame(image)) {
            QxRunReport().Tell(writer.GetError(), MB_OK, ReportSeverity::kError, build.outputFile);
            break;
        }
    }
    if (!bOpen)
        return 0;
    if (bCancel) {
        writer.Abandon();
        return 0;
    }
    const int frames = writer.GetFrameCount();
    if (frames == 0 || !writer.Close()) {
        if (!writer.GetError().IsEmpty() && frames > 0)
            QxRunReport().Tell(writer.GetError(), MB_OK, ReportSeverity::kError, build.outputFile);
        writer.Abandon();
        return 0;
    }
    return frames;
}
