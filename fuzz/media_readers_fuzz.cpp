// The sound-file readers of the SWF export: the RIFF WAVE reader (with the
// samples it hands the encoder) and the MP3 frame scanner; and the frame
// size of a SWF file a content pane shows.
#include "import/SwfFrameSize.h"
#include "media/Mp3Frames.h"
#include "media/WavFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    WavFileData wav;
    if (ParseWavBytes(bytes, wav) == WavError::None) {
        const std::vector<short> samples = wav.Samples16();
        // The encoder reads frames × channels samples.
        if (samples.size() < static_cast<size_t>(wav.FrameCount()) * wav.channels)
            __builtin_trap();
    }
    // The sound asset's pass: a file without a frame has no duration to
    // divide out.
    const Mp3Scan scan = ScanMp3Frames(bytes);
    if (scan.Duration() < 0.0f || (scan.frames == 0 && scan.bytes != 0))
        __builtin_trap();
    int width = 0, height = 0;
    QxSwfFrameSizeOf(bytes, width, height);
    return 0;
}
