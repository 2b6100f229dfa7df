// The sound tags of the SWF writer: DefineSound of WAV files (ADPCM encoded
// here) and of MP3 files (frames copied), the movie's streamed MP3 sound
// (SoundStreamHead and one SoundStreamBlock per movie frame that needs
// data) and DefineButtonSound with its SOUNDINFO records.
#include "swf/ExportSwf.h"

#include "common/RunReport.h"
#include "media/Mp3Frames.h"
#include "media/MP3Sound.h"
#include "media/SwfSound.h"
#include "media/WavFile.h"
#include "media/WavSound.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "swf/ExportDriver.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The state of the movie's one sound stream.
struct SwfMp3Stream
{
    // Holds the file's bytes and the read position, which moves on from one block to the next for
    // as long as the stream is open.
    Mp3FrameReader reader;
    BOOL bFirstFrame = TRUE;
    int sampleRate = 11000;          // placeholders until the first frame is read
    int samplesPerMp3Frame = 574;
    // Samples the movie should have received by the end of the current movie frame; it grows by
    // sampleRate / frame rate on each call of WriteStreamSoundBlocks.
    int samplesDue = 0;
    // Samples handed out so far in whole MP3 frames. The gap to samplesDue decides how many MP3
    // frames the next block gets.
    int samplesWritten = 0;
};

namespace {

// The position in this table is the two-bit rate code written to the tags, so the order must stay
// as it is.
constexpr int kSoundRates[4] = {5500, 11025, 22050, 44100};

// The step sizes of the ADPCM coder.
constexpr int kAdpcmSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// The step-index change by code (sign bit left out), for 2 to 5 bits a code.
constexpr int kAdpcmIndex2[2] = {-1, 2};
constexpr int kAdpcmIndex3[4] = {-1, -1, 2, 4};
constexpr int kAdpcmIndex4[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kAdpcmIndex5[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
const int* const kAdpcmIndexTables[4] = {kAdpcmIndex2, kAdpcmIndex3, kAdpcmIndex4, kAdpcmIndex5};

// Picks the first step that is not below the difference: 100 passes 97 and stops at 107, index 28.
// The result is capped at 63 because a packet header stores it in six bits, although the table
// runs on to 88.
int InitialStepIndex(int difference)
{
    int index = 0;
    while (index < 88 && kAdpcmSteps[index] < difference)
        ++index;
    return std::min(index, 63);
}

// The whole of a file, or FALSE with the system's error number.
BOOL ReadWholeFile(LPCTSTR path, std::vector<BYTE>& bytes, long& osError)
{
    CFile file;
    CFileException error(CFileException::fileNotFound);
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        osError = error.m_lOsError;
        return FALSE;
    }
    try {
        const ULONGLONG length = file.GetLength();
        // Too long a file fails without an exception, so osError keeps the value the caller gave
        // it.
        if (length > 0x7FFFFFFF)
            return FALSE;
        bytes.resize(static_cast<size_t>(length));
        // An empty file skips the read and still counts as success. Otherwise the vector is cut to
        // the number of bytes that Read delivered.
        if (!bytes.empty())
            bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        file.Close();
    } catch (CFileException* e) {
        osError = e->m_lOsError;
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CString FileNameOf(LPCTSTR path)
{
    CString name(path ? path : "");
    // ReverseFind gives -1 for a separator that is absent, so the larger result is the last
    // separator of either kind, and -1 means the path is already a bare name.
    const int cut = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    return cut < 0 ? name : name.Mid(cut + 1);
}

} // namespace

// Returns the index of the nearest rate in kSoundRates, not a rate: 48000 gives 3 and 32000 gives
// 2. On a tie the lower rate stays, since only a strictly smaller distance replaces it.
int CExportSwf0::SoundRateIndex(int sampleRate)
{
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (std::abs(kSoundRates[i] - sampleRate) < std::abs(kSoundRates[best] - sampleRate))
            best = i;
    return best;
}

void CExportSwf0::WriteDefineButtonSound(int buttonId, int sound0, int loop0, int sound1, int loop1, int sound2,
                                         int loop2)
{
    BeginTag(kTagDefineButtonSound);
    WriteU16(buttonId);
    // The three sounds take the first three transitions (pointer leaves,
    // pointer enters, button pressed); the release transition plays none.
    const int pairs[4][2] = {{sound0, loop0}, {sound1, loop1}, {sound2, loop2}, {0, 0}};
    // All four slots are written even when empty. A sound id of 0 stands alone, and a SOUNDINFO
    // record after it would shift everything that follows.
    for (const auto& pair : pairs) {
        WriteU16(pair[0]);
        if (pair[0] != 0)
            WriteSoundInfo(pair[1]);
    }
    EndTag(FALSE);
}

// Appends ADPCM data to the open tag, with codeBits held to 2 to 5 and channels to 1 or 2.
// sampleCount counts samples per channel, and samples holds them interleaved, so sampleCount *
// channels values must be readable. The coder state starts at zero but is replaced at once,
// because sample 0 opens a packet.
void CExportSwf0::EncodeAdpcm(int codeBits, int channels, int sampleCount, const short* samples)
{
    const int n = std::clamp(codeBits, 2, 5);
    channels = std::clamp(channels, 1, 2);
    const int* indexTable = kAdpcmIndexTables[n - 2];
    WriteBits(n - 2, 2);
    int predicted[2] = {0, 0};
    int stepIndex[2] = {0, 0};
    int step[2] = {kAdpcmSteps[0], kAdpcmSteps[0]};
    const long total = static_cast<long>(sampleCount) * channels;
    for (int i = 0; i < sampleCount && !HasFailed(); ++i) {
        for (int c = 0; c < channels; ++c) {
            const long at = static_cast<long>(i) * channels + c;
            const int s = samples[at];
            if (i % 4096 == 0) {
                // A packet starts with each channel's sample as it is and a
                // step index that fits the jump to the next value.
                WriteBits(s, 16);
                predicted[c] = s;
                const int next = at + 1 < total ? samples[at + 1] : s;
                stepIndex[c] = InitialStepIndex(std::abs(next - s));
                step[c] = kAdpcmSteps[stepIndex[c]];
                WriteBits(stepIndex[c], 6);
                // The opening sample is stored whole and gets no code, so a full packet carries
                // 4095 codes per channel.
                continue;
            }
            int diff = s - predicted[c];
            int sign = 0;
            if (diff < 0) {
                sign = 1 << (n - 1);
                diff = -diff;
            }
            int code = 0;
            int st = step[c];
            // Builds the code from the top bit down, halving the step each time, while delta
            // gathers the change a decoder will derive from that code. With 4 bits, step 16 and
            // difference 25: delta starts at 2, 25 >= 16 sets bit 2 and leaves 9, 9 >= 8 sets bit
            // 1 and leaves 1, and 1 < 4 ends it. The code is 6 and delta is 26.
            int delta = st >> (n - 1);
            for (int b = n - 2; b >= 0; --b) {
                if (diff >= st) {
                    code |= 1 << b;
                    delta += st;
                    if (b != 0)
                        diff -= st;
                }
                st >>= 1;
            }
            // The prediction follows the decoded value, not the true sample, so that coder and
            // decoder stay in step and rounding errors do not pile up.
            predicted[c] = std::clamp(sign ? predicted[c] - delta : predicted[c] + delta, -32768, 32767);
            // Large codes widen the step and small ones narrow it. Code 6 at 4 bits adds 6, so
            // index 8 (step 16) becomes 14 (step 28).
            stepIndex[c] = std::clamp(stepIndex[c] + indexTable[code], 0, 88);
            step[c] = kAdpcmSteps[stepIndex[c]];
            WriteBits(code | sign, n);
        }
    }
}

BOOL CExportSwf0::WriteWavSound(LPCTSTR path, int id)
{
    if (!CheckCharacterId(id))
        return FALSE;
    WavFileData wav;
    const WavError error = ReadWavFile(path, wav);
    if (error != WavError::None) {
        CString message = WavErrorMessage(error, wav);
        if (error == WavError::Unsupported || error == WavError::CannotOpen)
            message += CString(" -- ") + FileNameOf(path);
        ReportWriteFailure(message);
        Close(TRUE);
        return FALSE;
    }
    CheckCapacity();
    Flush(TRUE);
    BeginTag(kTagDefineSound);
    WriteU16(id);
    const LONGLONG start = GetFilePosition();
    // Format 1 is ADPCM; the bits after it are the rate index, 16-bit samples and the stereo flag,
    // which together fill one byte.
    WriteBits(1, 4);
    WriteBits(SoundRateIndex(wav.sampleRate), 2);
    WriteBits(1, 1);
    WriteBits(wav.channels == 2 ? 1 : 0, 1);
    const int frames = wav.FrameCount();
    // The count is per channel: a stereo pair counts once.
    WriteU32(static_cast<DWORD>(frames));
    const std::vector<short> samples = wav.Samples16();
    EncodeAdpcm(m_pProject ? m_pProject->m_nAdpcmBits : 4, wav.channels, frames, samples.data());
    if (HasFailed())
        return FALSE;
    EndTag(FALSE);
    m_nSoundBytes += GetFilePosition() - start;
    return !HasFailed();
}

BOOL CExportSwf0::WriteMp3Sound(LPCTSTR path, int id)
{
    if (!CheckCharacterId(id))
        return FALSE;
    // The file is read and checked before anything is written, so a sound
    // that cannot be had leaves no half-written tag behind.
    std::vector<BYTE> bytes;
    long osError = 0;
    Mp3FrameHeader first;
    if (!ReadWholeFile(path, bytes, osError)) {
        ReportWriteFailure(CString("Can't read sound file -- ") + FileNameOf(path));
        Close(TRUE);
        return FALSE;
    }
    // Only tests that a frame exists. WriteMp3Frames reads the file again with a reader of its
    // own.
    if (!Mp3FrameReader(bytes).FindMp3Frame(first)) {
        ReportWriteFailure(CString("This MP3 file holds no MPEG audio Layer III frames -- ") + FileNameOf(path));
        Close(TRUE);
        return FALSE;
    }
    CheckCapacity();
    Flush(TRUE);
    const LONGLONG tagStart = GetFilePosition();
    BeginTag(kTagDefineSound);
    // Reserves the 32-bit length of a long tag header. The frames are flushed to the file as they
    // are copied, before the length is known, so PatchFlushedLongHeader fills it in afterwards.
    for (int i = 0; i < 4; ++i)
        WriteU8(0);
    WriteU16(id);
    // Format 2 is MP3. This is only half a byte; WriteMp3Frames must follow directly, as it adds
    // the other four bits.
    WriteBits(2, 4);
    if (!WriteMp3Frames(path) || HasFailed())
        return FALSE;
    CheckCapacity();
    const LONGLONG end = GetFilePosition();
    Flush(TRUE);
    // The six bytes taken off are the tag header itself: two for code and marker, four for the
    // length.
    PatchFlushedLongHeader(tagStart, kTagDefineSound, end - tagStart - 6);
    m_nSoundBytes += end - tagStart;
    return !HasFailed();
}

// Expects the four format bits to have just been written. Returns FALSE if the file cannot be
// read, holds no frame or the writer has failed.
BOOL CExportSwf0::WriteMp3Frames(LPCTSTR path)
{
    std::vector<BYTE> bytes;
    long osError = 0;
    if (!ReadWholeFile(path, bytes, osError))
        return FALSE;
    Mp3FrameReader reader(std::move(bytes));
    std::vector<BYTE> frame(Mp3FrameReader::kFrameBufferSize);
    LONGLONG total = 0;
    LONGLONG countPos = -1;
    Mp3FrameHeader header;
    while (!HasFailed()) {
        const int length = reader.ReadMp3Frame(frame.data(), &header);
        if (length == 0)
            break;
        total += header.Samples();
        // The first frame settles rate and channels for the whole sound. The sample count is not
        // known yet, so a zero holds its place and countPos marks the byte just after it.
        if (countPos < 0) {
            WriteBits(SoundRateIndex(header.sampleRate), 2);
            WriteBits(1, 1);
            WriteBits(header.bStereo ? 1 : 0, 1);
            WriteU32(0);
            countPos = GetFilePosition();
            WriteU16(1663);
        }
        for (int i = 0; i < length; ++i)
            WriteU8(frame[i]);
        Flush(FALSE);
    }
    if (HasFailed())
        return FALSE;
    if (countPos < 0)
        return FALSE;
    // The patch below goes straight to the file, so the bytes it replaces must have left the
    // buffer first.
    Flush(TRUE);
    if (!SeekFile(countPos - 4))
        return FALSE;
    WriteFileU32(static_cast<DWORD>(total));
    // Replaces the two-byte value written after the count. The file position is now in the middle
    // of the tag, and PatchFlushedLongHeader later moves it back to the end.
    WriteFileU16(0);
    return !HasFailed();
}

void CExportSwf0::PatchFlushedLongHeader(LONGLONG headerFilePos, int code, LONGLONG bodyLength)
{
    // The header must already be in the file, since the patch bypasses the buffer.
    if (HasFailed() || !SeekFile(headerFilePos))
        return;
    WriteFileU16((code << 6) | kTagLongLength);
    WriteFileU32(static_cast<DWORD>(bodyLength));
    // The tag is complete; EndTag has nothing left to do for it.
    m_bTagOpen = FALSE;
    // Back to the end of the flushed data, or the next flush would overwrite the tag.
    SeekFile(m_nBytesFlushed);
}

BOOL CExportSwf0::OpenMp3Stream(LPCTSTR path)
{
    // A stream that is already open is kept and the new path is ignored.
    if (m_pMp3Stream)
        return TRUE;
    std::vector<BYTE> bytes;
    long osError = 0;
    if (!ReadWholeFile(path, bytes, osError)) {
        CString message;
        message.Format("Error number = %ld", osError);
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kError, path ? path : "");
        return FALSE;
    }
    // No tag is written here. The head waits for the first frame, which supplies the rate and
    // channels.
    m_pMp3Stream = std::make_shared<SwfMp3Stream>();
    m_pMp3Stream->reader = Mp3FrameReader(std::move(bytes));
    return TRUE;
}

void CExportSwf0::CloseMp3Stream()
{
    m_pMp3Stream.reset();
}

BOOL CExportSwf0::IsMp3StreamOpen() const
{
    return m_pMp3Stream != nullptr;
}

// Here rate is an index into kSoundRates. The same rate, size and channels are written twice, for
// playback and for the stream itself; samplesPerFrame is the average per movie frame.
void CExportSwf0::WriteSoundStreamHead(BOOL bStereo, int rate, int samplesPerFrame)
{
    BeginTag(kTagSoundStreamHead);
    WriteBits(0, 4);
    WriteBits(rate, 2);
    WriteBits(1, 1);
    WriteBits(bStereo ? 1 : 0, 1);
    WriteBits(2, 4);
    WriteBits(rate, 2);
    WriteBits(1, 1);
    WriteBits(bStereo ? 1 : 0, 1);
    WriteU16(samplesPerFrame);
    EndTag(FALSE);
}

// Writes up to frameCount MP3 frames as one block and returns how many went out. At the end of the
// file, or on a failure, it closes the stream, so callers must test m_pMp3Stream again before
// using it.
int CExportSwf0::WriteMp3StreamBlock(int frameCount, int seekSamples)
{
    if (!m_pMp3Stream || frameCount <= 0)
        return 0;
    SwfMp3Stream& stream = *m_pMp3Stream;
    const int frameRate = std::max(m_pProject ? m_pProject->m_nFrameRate : 12, 1);
    CheckCapacity();
    Flush(TRUE);
    int written = 0;
    int blockSamples = 0;
    int countPos = -1;
    std::vector<BYTE> frame(Mp3FrameReader::kFrameBufferSize);
    Mp3FrameHeader header;
    while (!HasFailed() && stream.reader.FindMp3Frame(header)) {
        // Tested only once a further frame has been found, so a full block that is also the file's
        // last goes to the ending below instead and closes the stream.
        if (written >= frameCount) {
            EndTag(FALSE);
            return written;
        }
        // The head must precede the first block. The caller's frameCount came from placeholder
        // values, so it is worked out anew: 44100 Hz at 12 movie frames a second gives 3675
        // samples, and 3675 / 1152 gives 3 MP3 frames.
        if (stream.bFirstFrame) {
            stream.bFirstFrame = FALSE;
            const int rateIndex = SoundRateIndex(header.sampleRate);
            stream.sampleRate = kSoundRates[rateIndex];
            stream.samplesPerMp3Frame = header.Samples();
            stream.samplesDue = stream.sampleRate / frameRate;
            WriteSoundStreamHead(header.bStereo, rateIndex, stream.sampleRate / frameRate);
            frameCount = std::max(1, (stream.sampleRate / frameRate) / stream.samplesPerMp3Frame);
        }
        if (written == 0) {
            BeginTag(kTagSoundStreamBlock);
            countPos = m_nWritePos;
            // Assumes a full block; if the file ends early, the count is overwritten with
            // blockSamples.
            WriteU16(frameCount * stream.samplesPerMp3Frame);
            WriteU16(seekSamples);
        }
        blockSamples += header.Samples();
        const int length = stream.reader.ReadMp3Frame(frame.data());
        for (int i = 0; i < length; ++i)
            WriteU8(frame[i]);
        ++written;
        m_nSoundBytes += length;
    }
    // The file has ended: the last block says how many samples it holds.
    if (written > 0 && countPos >= 0 && !HasFailed()) {
        SaveAndSeek(countPos);
        WriteU16(blockSamples);
        RestorePosition();
        EndTag(FALSE);
    }
    CloseMp3Stream();
    return written;
}

// Keeps the sound level with the movie by sending whole MP3 frames and carrying the remainder
// forward. At 44100 Hz, 12 movie frames a second and 1152 samples, a movie frame needs 3675 but
// three MP3 frames give 3456, so the shortfall grows by 219 each time until the sixth block takes
// four.
void CExportSwf0::WriteStreamSoundBlocks()
{
    if (!m_pMp3Stream)
        return;
    SwfMp3Stream& stream = *m_pMp3Stream;
    const int frameRate = std::max(m_pProject ? m_pProject->m_nFrameRate : 12, 1);
    const int dueBefore = stream.samplesDue;
    stream.samplesDue += stream.sampleRate / frameRate;
    const int frames = (stream.samplesDue - stream.samplesWritten) / stream.samplesPerMp3Frame;
    if (frames <= 0)
        return;
    const int samplesWritten = stream.samplesWritten;
    // The seek value is how far the movie was ahead of the written sound before this movie frame:
    // 0 for the first block, 3675 - 3456 = 219 for the second in the example above.
    const int written = WriteMp3StreamBlock(frames, dueBefore - samplesWritten);
    // The first block may have set the stream's real rate and frame size.
    if (m_pMp3Stream)
        m_pMp3Stream->samplesWritten += written * m_pMp3Stream->samplesPerMp3Frame;
}

// A null pSound matches neither cast and also returns TRUE, with nothing written.
BOOL CExportSwf0::DefineSoundAsset(int id, CSwfSound* pSound, const CString& file)
{
    // Each kind writes itself; a sound of no kind the writer knows (an OGG
    // file, a bare asset) writes nothing.
    if (dynamic_cast<CMP3Sound*>(pSound))
        return WriteMp3Sound(file, id);
    if (dynamic_cast<CWavSound*>(pSound))
        return WriteWavSound(file, id);
    return TRUE;
}

// Fills only hooks that are still empty, so one installed earlier stays in force and a repeated
// call changes nothing.
void QxInstallMediaExportHooks()
{
    QxExportHooks& hooks = QxExport();
    if (!hooks.defineBitmap)
        hooks.defineBitmap = [](CExportSwf0& writer, int id, CShapeBitmap* pBitmap) {
            return writer.DefineBitmapAsset(id, pBitmap);
        };
    if (!hooks.defineSound)
        hooks.defineSound = [](CExportSwf0& writer, int id, CSwfSound* pSound, const CString& file) {
            return writer.DefineSoundAsset(id, pSound, file);
        };
    if (!hooks.writeStreamSoundBlocks)
        hooks.writeStreamSoundBlocks = [](CExportSwf0& writer) { writer.WriteStreamSoundBlocks(); };
}
