#include "media/WavFile.h"

#include "platform/File.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned Le16(const BYTE* p) { return p[0] | p[1] << 8; }
unsigned Le32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned>(p[3]) << 24; }

// Finds a chunk by its id between begin and end (chunks padded to even
// sizes); the offset of its body and its declared size, or false.
bool FindChunk(const std::vector<BYTE>& bytes, size_t begin, size_t end, const char* id, size_t& body,
               size_t& size)
{
    size_t at = begin;
    while (at + 8 <= end) {
        const size_t length = Le32(&bytes[at + 4]);
        if (std::memcmp(&bytes[at], id, 4) == 0) {
            body = at + 8;
            size = length;
            return true;
        }
        const size_t next = at + 8 + length + (length & 1);
        if (next <= at)
            break;
        at = next;
    }
    return false;
}

} // namespace

std::vector<short> WavFileData::Samples16() const
{
    std::vector<short> samples;
    if (bitsPerSample == 8) {
        samples.reserve(data.size());
        for (BYTE b : data)
            samples.push_back(static_cast<short>((b - 128) * 256));
    } else {
        samples.reserve(data.size() / 2);
        for (size_t i = 0; i + 1 < data.size(); i += 2)
            samples.push_back(static_cast<short>(Le16(&data[i])));
    }
    return samples;
}

WavError ParseWavBytes(const std::vector<BYTE>& bytes, WavFileData& wav)
{
    wav = WavFileData();
    if (bytes.size() < 12 || std::memcmp(&bytes[0], "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
        return WavError::NoRiffWave;
    // The RIFF chunk ends at its declared size or at the end of the file.
    const size_t riffEnd = std::min<size_t>(bytes.size(), 8 + static_cast<size_t>(Le32(&bytes[4])));
    size_t body = 0, size = 0;
    if (!FindChunk(bytes, 12, riffEnd, "fmt ", body, size))
        return WavError::NoFormatChunk;
    if (size < 16 || body + size > bytes.size())
        return WavError::ShortFormatChunk;
    const BYTE* f = &bytes[body];
    wav.formatTag = static_cast<int>(Le16(f));
    wav.channels = static_cast<int>(Le16(f + 2));
    wav.sampleRate = static_cast<int>(Le32(f + 4) & 0x7FFFFFFF);
    wav.blockAlign = static_cast<int>(Le16(f + 12));
    wav.bitsPerSample = static_cast<int>(Le16(f + 14));
    if (wav.formatTag != 1)
        return WavError::NotPcm;
    if (!FindChunk(bytes, 12, riffEnd, "data", body, size))
        return WavError::NoDataChunk;
    wav.dataChunkSize = size;
    if (size == 0)
        return WavError::EmptyData;
    if (body + size > bytes.size())
        return WavError::ShortData;
    // What the encoder takes: one or two channels of 8 or 16 bits, laid out
    // as the block alignment says (else the samples would be read wrongly or
    // past the data).
    if (wav.blockAlign == 0 || wav.channels < 1 || wav.channels > 2
        || (wav.bitsPerSample != 8 && wav.bitsPerSample != 16)
        || wav.blockAlign != wav.channels * wav.bitsPerSample / 8 || wav.sampleRate == 0)
        return WavError::Unsupported;
    wav.data.assign(bytes.begin() + static_cast<long>(body), bytes.begin() + static_cast<long>(body + size));
    return WavError::None;
}

BOOL ReadSoundFileBytes(const CString& path, std::vector<BYTE>& bytes)
{
    bytes.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return FALSE;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > 0x7FFFFFFF)
            return FALSE;
        bytes.resize(static_cast<size_t>(length));
        if (!bytes.empty())
            bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        bytes.clear();
        return FALSE;
    }
    return TRUE;
}

WavError ReadWavFile(const CString& path, WavFileData& wav)
{
    wav = WavFileData();
    std::vector<BYTE> bytes;
    if (!ReadSoundFileBytes(path, bytes))
        return WavError::CannotOpen;
    return ParseWavBytes(bytes, wav);
}

CString WavErrorMessage(WavError error, const WavFileData& wav)
{
    switch (error) {
    case WavError::None: return CString();
    case WavError::CannotOpen: return "Can't read sound file";
    case WavError::NoRiffWave: return "Can't locate a RIFF";
    case WavError::NoFormatChunk: return "Can't locate the format chunk";
    case WavError::ShortFormatChunk: return "Can't read format chunk";
    case WavError::NotPcm: return "Not a PCM file";
    case WavError::NoDataChunk: return "Can't assend out of data subchunk";
    case WavError::EmptyData: return "Size of data subchunk zero";
    case WavError::ShortData: return "Problem reading data subchunk";
    case WavError::Unsupported: break;
    }
    CString message;
    if (wav.blockAlign == 0)
        message = "This WAV file cannot be exported: its block alignment is 0.";
    else if (wav.channels < 1 || wav.channels > 2)
        message.Format("This WAV file cannot be exported: it has %d channels (1 or 2 can be exported).", wav.channels);
    else if (wav.bitsPerSample != 8 && wav.bitsPerSample != 16)
        message.Format("This WAV file cannot be exported: it has %d bits a sample (8 or 16 can be exported).",
                       wav.bitsPerSample);
    else if (wav.sampleRate == 0)
        message = "This WAV file cannot be exported: its sample rate is 0.";
    else
        message.Format("This WAV file cannot be exported: its block alignment of %d does not match %d channels "
                       "of %d bits.",
                       wav.blockAlign, wav.channels, wav.bitsPerSample);
    return message;
}
