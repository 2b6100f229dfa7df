#include "media/Mp3Frames.h"

#include <algorithm>
#include <cstring>

namespace {

// Layer III bit rates in kilobits a second by the header's index (0 and 15 are not rates).
constexpr int kMpeg1Rates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kMpeg2Rates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kSampleRates[4] = {44100, 48000, 32000, 0};

} // namespace

BOOL ParseMp3FrameHeader(const BYTE* b, Mp3FrameHeader& header)
{
    if (b[0] != 0xFF || b[1] <= 0xDF)
        return FALSE;
    const int versionBits = (b[1] >> 3) & 3;
    const int layerBits = (b[1] >> 1) & 3;
    if (versionBits == 1 || layerBits != 1)
        return FALSE;
    Mp3FrameHeader h;
    h.version = versionBits == 3 ? 1 : (versionBits == 2 ? 2 : 25);
    h.sampleRate = kSampleRates[(b[2] >> 2) & 3];
    if (h.version == 2)
        h.sampleRate /= 2;
    else if (h.version == 25)
        h.sampleRate /= 4;
    h.bitRate = (h.version == 1 ? kMpeg1Rates : kMpeg2Rates)[b[2] >> 4] * 1000;
    if (h.sampleRate == 0 || h.bitRate == 0)
        return FALSE;
    h.bPadding = (b[2] & 2) != 0;
    h.bStereo = (b[3] >> 6) != 3;
    header = h;
    return TRUE;
}

BOOL Mp3FrameReader::FindMp3Frame(Mp3FrameHeader& header)
{
    while (m_position + 4 <= m_bytes.size()) {
        if (ParseMp3FrameHeader(&m_bytes[m_position], header))
            return TRUE;
        ++m_position;
    }
    return FALSE;
}

int Mp3FrameReader::ReadMp3Frame(BYTE* buffer, Mp3FrameHeader* pHeader)
{
    std::memset(buffer, 0, kFrameBufferSize);
    Mp3FrameHeader header;
    if (!FindMp3Frame(header))
        return 0;
    if (pHeader)
        *pHeader = header;
    const size_t wanted = std::min<size_t>(static_cast<size_t>(header.Length()), kFrameBufferSize);
    const size_t count = std::min(wanted, m_bytes.size() - m_position);
    std::memcpy(buffer, &m_bytes[m_position], count);
    m_position += count;
    return static_cast<int>(count);
}

Mp3Scan ScanMp3Frames(std::vector<BYTE> bytes)
{
    Mp3Scan scan;
    Mp3FrameReader reader(std::move(bytes));
    std::vector<BYTE> frame(Mp3FrameReader::kFrameBufferSize);
    Mp3FrameHeader header;
    for (int length = 0; (length = reader.ReadMp3Frame(frame.data(), &header)) > 0;) {
        ++scan.frames;
        scan.bytes += length;
        scan.last = header;
    }
    return scan;
}
