// CAviWriter: one video stream of equally sized pictures written into an AVI
// file with a codec of the program's list (Motion JPEG, PNG or uncompressed
// RGB), or into an MP4 file (a path ending in ".mp4") as H.264 where the
// FFmpeg libraries have an H.264 encoder, else as MPEG-4 part 2; and, when
// given a sound track, one stereo sound stream beside it (PCM in an AVI,
// AAC in an MP4) as long as the pictures. SetSoundTrack, Open, AddFrame for
// frame 0, 1, 2 ..., then Close (a complete file) or Abandon (no file is
// left). Every failure answers FALSE and keeps a message for the caller to
// show; nothing throws.
#pragma once

#include "platform/ImagePixels.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

enum class AviCodec { Mjpeg = 0, Png = 1, RawRgb = 2 };

// The names of the codecs, in the order of AviCodec, as the program lists them.
constexpr int kAviCodecCount = 3;
const char* AviCodecName(AviCodec codec);

class CAviWriter
{
public:
    CAviWriter();
    ~CAviWriter();  // abandons a file that was not closed
    CAviWriter(const CAviWriter&) = delete;
    CAviWriter& operator=(const CAviWriter&) = delete;

    // The sound of the next file: interleaved stereo samples (left, right
    // ...) at nSampleRate, the first at the first frame's time. The file's
    // sound stops with the last frame, silent where the samples end first.
    // None (the default): a file without sound.
    void SetSoundTrack(std::vector<float> samples, int nSampleRate);
    // Whether a file of the path is an MP4 file (else an AVI file).
    static BOOL IsMp4Path(const CString& path);
    // Creates (or truncates) the file; every frame is width x height and is
    // shown for 1/rate s. The codec is that of an AVI file; an MP4 file has
    // its own.
    BOOL Open(const CString& path, int rate, int width, int height, AviCodec codec);
    // Appends the next frame. A picture of another size is scaled to the
    // stream's size.
    BOOL AddFrame(const ImageFilePixels& image);
    // Writes what the codec still holds and the file's index. FALSE when
    // the file could not be completed (a full disk): it is deleted.
    BOOL Close();
    // Closes and deletes the file.
    void Abandon();

    int GetFrameCount() const { return m_nFrames; }
    const CString& GetError() const { return m_Error; }

private:
    struct Streams;
    BOOL Fail(const char* what, int code);
    BOOL Drain();
    BOOL OpenSound();
    // Encodes the sound up to the end of the frames written so far.
    BOOL WriteSoundUpTo(int nFrames);
    BOOL DrainSound();
    void Release();

    std::unique_ptr<Streams> m_p;
    CString m_Path;
    CString m_Error;
    int m_nFrames = 0;
    int m_nRate = 1;
    std::vector<float> m_Sound;
    int m_nSoundRate = 0;
    bool m_bSoundClosing = false;
};
