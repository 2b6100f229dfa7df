// CAviWriter: one video stream of equally sized pictures written into an AVI
// file with a codec of the program's list (Motion JPEG, PNG or uncompressed
// RGB). Open, AddFrame for frame 0, 1, 2 ..., then Close (a complete file) or
// Abandon (no file is left). Every failure answers FALSE and keeps a message
// for the caller to show; nothing throws.
#pragma once

#include "platform/ImagePixels.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>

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

    // Creates (or truncates) the file; every frame is width x height and is
    // shown for 1/rate s.
    BOOL Open(const CString& path, int rate, int width, int height, AviCodec codec);
    // Appends the next frame. A picture of another size is scaled to the
    // stream's size.
    BOOL AddFrame(const ImageFilePixels& image);
    // Writes what the codec still holds and the file's index.
    BOOL Close();
    // Closes and deletes the file.
    void Abandon();

    int GetFrameCount() const { return m_nFrames; }
    const CString& GetError() const { return m_Error; }

private:
    struct Streams;
    BOOL Fail(const char* what, int code);
    BOOL Drain();
    void Release();

    std::unique_ptr<Streams> m_p;
    CString m_Path;
    CString m_Error;
    int m_nFrames = 0;
};
