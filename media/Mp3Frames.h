// The frames of an MPEG audio Layer III file as the SWF export copies them:
// finding each frame header (skipping anything that is not one) and taking
// the frame's bytes.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

struct Mp3FrameHeader
{
    int version = 0;       // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int sampleRate = 0;    // samples a second
    int bitRate = 0;       // bits a second
    BOOL bStereo = FALSE;  // any channel mode but single channel
    BOOL bPadding = FALSE;

    // Samples a channel of one frame: 1,152 for MPEG-1, 576 otherwise.
    int Samples() const { return version == 1 ? 1152 : 576; }
    // The frame's bytes, header and padding included.
    int Length() const { return (version == 1 ? 144 : 72) * bitRate / sampleRate + (bPadding ? 1 : 0); }
};

// Whether four bytes are a valid Layer III frame header, and what it says.
BOOL ParseMp3FrameHeader(const BYTE* bytes, Mp3FrameHeader& header);

// Reads frames one after another from the bytes of a file.
class Mp3FrameReader
{
public:
    static constexpr int kFrameBufferSize = 10240;

    Mp3FrameReader() = default;
    explicit Mp3FrameReader(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}

    // Moves to the next valid frame header at or after the position, byte by
    // byte; FALSE when fewer than 4 bytes remain without one.
    BOOL FindMp3Frame(Mp3FrameHeader& header);
    // Finds the next frame and copies it whole (as much as the file holds)
    // into buffer, which is cleared first; the bytes copied, 0 when none.
    int ReadMp3Frame(BYTE* buffer, Mp3FrameHeader* pHeader = nullptr);
    size_t Position() const { return m_position; }

private:
    std::vector<BYTE> m_bytes;
    size_t m_position = 0;
};

// What one pass over a file's frames learns: the frames and their bytes,
// and the header of the last frame (its rate and bit rate stand for the
// file).
struct Mp3Scan
{
    int frames = 0;
    long long bytes = 0;
    Mp3FrameHeader last;

    // Seconds: the frames' bits at the last frame's bit rate; 0 without a frame.
    float Duration() const
    {
        return frames > 0 && last.bitRate > 0 ? static_cast<float>(bytes) * 8.0f / static_cast<float>(last.bitRate)
                                              : 0.0f;
    }
};
Mp3Scan ScanMp3Frames(std::vector<BYTE> bytes);
