// The sounds of a SWF import: MP3 event sounds (DefineSound) and MP3 stream
// sounds (SoundStreamHead and its blocks) become MP3 sound assets whose
// files ("_Aud0.mp3"...) hold the tags' audio frames byte for byte; the
// frames that start a sound (StartSound, the stream's head) get it.
#include "import/bitmaps/SwfBitmap.h"
#include "import/swf/ExtractSwf.h"
#include "import/swf/SwfImportMedia.h"
#include "import/swf/SwfImportReport.h"
#include "media/MP3Sound.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kStreamSoundId = -1;   // no SWF character id

// kbit/s of Layer III by bit-rate index: MPEG-1, then MPEG-2 and 2.5.
constexpr int kBitRates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                  {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};

} // namespace

CSoundTagObject::~CSoundTagObject()
{
    // A sound no movie took is still this object's.
    ReleaseIfUnused();
}

void CSoundTagObject::ReleaseIfUnused()
{
    if (!m_Used && !m_Movie) {
        delete m_pSound;
        m_pSound = nullptr;
    }
}

BOOL CExtractSwf::CopyMp3Frames(std::vector<BYTE>* pOut, int& rate, float& duration, DWORD& bytes)
{
    BOOL bFirst = TRUE;
    while (TagBytesLeft() >= 4) {
        const BYTE h[4] = {GetByte(), GetByte(), GetByte(), GetByte()};
        static constexpr int kVersion[4] = {2, 3, 1, 0};   // 0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5, 3 reserved
        const int v = kVersion[(h[1] >> 3) & 3];
        const int layer = 3 - ((h[1] >> 1) & 3);
        const int padding = (h[2] >> 1) & 1;
        static constexpr int kRates[4] = {44100, 48000, 32000, 0};
        const int sampleRate = kRates[(h[2] >> 2) & 3] >> v;
        const int bitRate = 1000 * kBitRates[v == 0 ? 0 : 1][h[2] >> 4];
        if (h[0] != 0xFF || h[1] < 0xE0 || v == 3 || layer != 2 || sampleRate == 0 || bitRate == 0) {
            AddWarning(SwfText("Bad MP3 frame header (%02X %02X %02X %02X): the rest of the sound is left out", h[0],
                               h[1], h[2], h[3]));
            return FALSE;
        }
        size_t payload = static_cast<size_t>((v == 0 ? 144 : 72) * bitRate / sampleRate + padding - 4);
        payload = std::min(payload, TagBytesLeft());
        if (pOut) {
            pOut->insert(pOut->end(), h, h + 4);
            pOut->insert(pOut->end(), TagData(), TagData() + payload);
        }
        SkipBytes(payload);
        bytes += static_cast<DWORD>(payload);
        if (bFirst)
            rate = sampleRate;
        bFirst = FALSE;
        duration = static_cast<float>(bytes) * 8.0f / static_cast<float>(bitRate);
    }
    return TRUE;
}

void CExtractSwf::OnDefineSound()
{
    const int id = GetWord();
    InitBits();
    const int format = static_cast<int>(GetBits(4));
    GetBits(4);   // rate, size, type: the MP3 frames tell
    const DWORD samples = GetDWord();
    if (format == 1) {
        AddWarning("Missing wav sound");
        return;
    }
    if (format != 2)
        return;
    const CString stem = ExtractedStem("_Aud", m_nSoundTags);
    ++m_nSoundTags;
    GetWord();   // seek samples
    int rate = 0;
    float duration = 0.0f;
    DWORD bytes = 0;
    std::vector<BYTE> frames;
    if (static_cast<int>(samples) > 0)
        CopyMp3Frames(&frames, rate, duration, bytes);
    if (stem.IsEmpty()) {
        AddWarning(SwfText("Sound %d: no folder for extracted files, not imported", id));
        return;
    }
    const CString path = QxUnusedFileName(stem, ".mp3");
    auto pSound = std::make_unique<CMP3Sound>(m_project.MakeRelativePath(path));
    pSound->SetName(path.Mid(path.ReverseFind('/') + 1));
    // Without its file the sound is still defined, with neither rate nor
    // length.
    if (QxWriteExtractedFile(path, frames)) {
        pSound->m_nSampleRate = rate;
        pSound->m_fDuration = duration;
    } else {
        AddWarning("ERROR: Can't open file " + path);
    }
    auto pTag = std::make_unique<CSoundTagObject>(id, pSound.get());
    pSound.release();
    m_SoundTags.push_back(std::move(pTag));
}

void CExtractSwf::OnStartSound()
{
    const int id = GetWord();
    const int flags = GetByte();
    if (flags & 1)
        GetDWord();
    if (flags & 2)
        GetDWord();
    if (flags & 4)
        GetWord();
    if (flags & 8)
        SkipBytes(static_cast<size_t>(GetByte()) * 8);
    m_bFrameChanged = TRUE;
    if (id == 0)
        return;
    CSoundTagObject* pFound = nullptr;
    for (auto& pSoundTag : m_SoundTags) {
        if (pSoundTag->m_Id != id || !pSoundTag->GetSound())
            continue;
        if (pSoundTag->m_Movie == m_pMovie || (!pFound && !pSoundTag->m_Movie) || !pFound)
            pFound = pSoundTag.get();
        if (pSoundTag->m_Movie == m_pMovie)
            break;
    }
    if (!pFound)
        return;
    CSwfSound* pSound = pFound->GetSound();
    if (!pFound->m_Movie) {
        m_pMovie->AddSound(pSound);
        pFound->m_Movie = m_pMovie;
    } else if (pFound->m_Movie != m_pMovie) {
        // Started in a second movie: a copy of its own there.
        pSound = pSound->CloneInto(m_pMovie);
        if (!pSound)
            return;
        auto pCopy = std::make_unique<CSoundTagObject>(id, pSound);
        pCopy->m_Movie = m_pMovie;
        pCopy->MarkUsed();
        m_SoundTags.push_back(std::move(pCopy));
    }
    pFound->MarkUsed();
    m_WorkSounds.push_back(pSound);
}

void CExtractSwf::OnSoundStreamHead()
{
    InitBits();
    GetBits(8);   // playback rate, size and type
    const int compression = static_cast<int>(GetBits(4));
    // Only MP3 streams are taken; the blocks of others are read past.
    FinishStreamSound();
    if (compression != 2)
        return;
    const CString stem = ExtractedStem("_Aud", m_nSoundTags);
    ++m_nSoundTags;
    if (stem.IsEmpty()) {
        AddWarning("Stream sound: no folder for extracted files, not imported");
        return;
    }
    m_strStreamPath = QxUnusedFileName(stem, ".mp3");
    auto pNew = std::make_unique<CMP3Sound>(m_project.MakeRelativePath(m_strStreamPath));
    pNew->SetName(m_strStreamPath.Mid(m_strStreamPath.ReverseFind('/') + 1));
    auto pTag = std::make_unique<CSoundTagObject>(kStreamSoundId, pNew.get());
    CMP3Sound* pSound = pNew.release();
    // The tag has the sound until the movie takes it.
    m_pMovie->AddSound(pSound);
    pTag->m_Movie = m_pMovie;
    pTag->MarkUsed();
    m_SoundTags.push_back(std::move(pTag));
    m_pStreamSound = pSound;
    m_nStreamBytes = 0;
    m_StreamBytes.clear();
    m_bFrameChanged = TRUE;
    if (m_WorkSounds.empty())
        m_bWorkStream = TRUE;
    m_WorkSounds.push_back(pSound);
}

void CExtractSwf::OnSoundStreamBlock()
{
    if (!m_pStreamSound)
        return;
    GetWord();   // sample count
    GetWord();   // seek samples
    int rate = 0;
    float duration = 0.0f;
    if (CopyMp3Frames(&m_StreamBytes, rate, duration, m_nStreamBytes) && rate) {
        m_pStreamSound->m_nSampleRate = rate;
        m_pStreamSound->m_fDuration = duration;
    }
    ShowProgress(GetPosition());
}

void CExtractSwf::FinishStreamSound()
{
    if (!m_pStreamSound)
        return;
    if (!QxWriteExtractedFile(m_strStreamPath, m_StreamBytes))
        AddWarning("ERROR: Can't open file " + m_strStreamPath);
    m_pStreamSound = nullptr;
    m_StreamBytes.clear();
    m_strStreamPath.Empty();
}

void CExtractSwf::CommitFrameSounds(CKeyFrame* pFrame)
{
    for (CSwfSound* pSound : m_WorkSounds)
        pFrame->AddSound(pSound);
    if (m_bWorkStream && !m_WorkSounds.empty())
        pFrame->m_bStreamSound = TRUE;
    m_WorkSounds.clear();
    m_bWorkStream = FALSE;
}
