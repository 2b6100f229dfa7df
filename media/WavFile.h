// Reading a RIFF WAVE file for the SWF export: the format chunk and the
// sample data of a PCM file, with the reason when the file cannot be used.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

struct WavFileData
{
    int formatTag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    std::vector<BYTE> data;   // the "data" chunk
    size_t dataChunkSize = 0; // the size the data chunk gives itself

    // Frames (one sample of every channel) in the data.
    int FrameCount() const { return blockAlign > 0 ? static_cast<int>(data.size() / blockAlign) : 0; }
    // The samples as 16-bit values, interleaved: 8-bit bytes b become
    // (b - 128) × 256, 16-bit samples are taken little-endian.
    std::vector<short> Samples16() const;
};

// Why a WAV file could not be used; each has its own message.
enum class WavError
{
    None,
    CannotOpen,        // "Can't read sound file"
    NoRiffWave,        // "Can't locate a RIFF"
    NoFormatChunk,     // "Can't locate the format chunk"
    ShortFormatChunk,  // "Can't read format chunk"
    NotPcm,            // "Not a PCM file"
    NoDataChunk,       // "Can't assend out of data subchunk"
    EmptyData,         // "Size of data subchunk zero"
    ShortData,         // "Problem reading data subchunk"
    Unsupported        // a layout the export cannot encode (see WavUnsupportedReason)
};

// The whole content of a sound file; FALSE when it cannot be read (or is
// larger than 2 GB).
BOOL ReadSoundFileBytes(const CString& path, std::vector<BYTE>& bytes);

// Reads the file. The data chunk must lie whole in the file; a PCM file
// must have 1 or 2 channels, 8 or 16 bits a sample and a block alignment of
// channels × bytes a sample.
WavError ReadWavFile(const CString& path, WavFileData& wav);
// The same over bytes in memory (the file's content).
WavError ParseWavBytes(const std::vector<BYTE>& bytes, WavFileData& wav);
// The message of an error; for Unsupported it names what is wrong.
CString WavErrorMessage(WavError error, const WavFileData& wav);
