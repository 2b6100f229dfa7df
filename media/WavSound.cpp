#include "media/WavSound.h"

#include "common/RunReport.h"
#include "media/WavFile.h"
#include "model/ZivProject.h"
#include "platform/WaveOut.h"

#include <utility>

IMPLEMENT_DYNCREATE(CWavSound, CSwfSound)

namespace {

// The names of the wave format tags that are not PCM.
const struct
{
    int tag;
    const char* name;
} kWaveFormatNames[] = {
    {2, "ADPCM"}, {3, "IEEE_FLOAT"}, {5, "IBM_CVSD"}, {6, "ALAW"}, {7, "MULAW"}, {16, "OKI_ADPCM"},
    {17, "DVI_ADPCM"}, {18, "MEDIASPACE_ADPCM"}, {19, "SIERRA_ADPCM"}, {20, "G723_ADPCM"}, {21, "DIGISTD"},
    {22, "DIGIFIX"}, {23, "DIALOGIC_OKI_ADPCM"}, {24, "MEDIAVISION_ADPCM"}, {32, "YAMAHA_ADPCM"}, {33, "SONARC"},
    {34, "DSPGROUP_TRUESPEECH"}, {35, "ECHOSC1"}, {36, "AUDIOFILE_AF36"}, {37, "APTX"}, {38, "AUDIOFILE_AF10"},
    {48, "DOLBY_AC2"}, {49, "GSM610"}, {50, "MSNAUDIO"}, {51, "ANTEX_ADPCME"}, {52, "CONTROL_RES_VQLPC"},
    {53, "DIGIREAL"}, {54, "DIGIADPCM"}, {55, "CONTROL_RES_CR10"}, {56, "NMS_VBXADPCM"}, {57, "CS_IMAADPCM"},
    {58, "ECHOSC3"}, {59, "ROCKWELL_ADPCM"}, {60, "ROCKWELL_DIGITALK"}, {61, "XEBEC"}, {64, "G721_ADPCM"},
    {65, "G728_CELP"}, {80, "MPEG"}, {85, "MPEGLAYER3"}, {96, "CIRRUS"}, {97, "ESPCM"}, {98, "VOXWARE"},
    {100, "G726_ADPCM"}, {101, "G722_ADPCM"}, {103, "DSAT_DISPLAY"}, {128, "SOFTSOUND"}, {256, "RHETOREX_ADPCM"},
    {512, "CREATIVE_ADPCM"}, {514, "CREATIVE_FASTSPEECH8"}, {515, "CREATIVE_FASTSPEECH10"}, {544, "QUARTERDECK"},
    {768, "FM_TOWNS_SND"}, {1024, "BTV_DIGITAL"}, {4096, "OLIGSM"}, {4097, "OLIADPCM"}, {4098, "OLICELP"},
    {4099, "OLISBC"}, {4100, "OLIOPR"}, {4352, "LH_CODEC"}, {5120, "NORRIS"}, {65535, "DEVELOPMENT"},
};

} // namespace

CString CWavSound::NotPcmMessage(int nFormatTag)
{
    for (const auto& entry : kWaveFormatNames)
        if (entry.tag == nFormatTag)
            return CString("Not a PCM file. Format is ") + entry.name + ".";
    return "Not a PCM file. Wave format unknown.";
}

BOOL CWavSound::Load(const CZivProject* pProject, int infoOnly)
{
    StopPlayback();
    CString path = GetFileName();
    if (pProject)
        pProject->MakeAbsolutePath(path);
    WavFileData wav;
    WavError error = ReadWavFile(path, wav);
    // A data chunk that runs past the end of the file is found only when
    // its samples are read for playing: its size gives the length.
    const BOOL bShortData = error == WavError::ShortData;
    if (bShortData)
        error = WavError::None;
    WaveOutFormat format;
    format.sampleRate = wav.sampleRate;
    format.channels = wav.channels;
    format.bitsPerSample = wav.bitsPerSample;
    // A file the sound output cannot play cannot be used either; a project
    // being opened keeps its sounds whatever this machine's output can play.
    const bool bAskOutput = infoOnly != kLoadInfoWithoutOutput;
    if (error == WavError::None && !(bAskOutput ? CWaveOut::CanPlay(format) : format.IsPlayablePcm()))
        error = WavError::Unsupported;
    CString message;
    switch (error) {
    case WavError::None: break;
    case WavError::NotPcm: message = NotPcmMessage(wav.formatTag); break;
    case WavError::EmptyData: message = "Size of data zero"; break;
    case WavError::Unsupported: message = "Waveform output device doesn't support format"; break;
    default: message = WavErrorMessage(error, wav); break;
    }
    if (!message.IsEmpty()) {
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kError, path);
        return FALSE;
    }
    const size_t frames = bShortData ? (wav.blockAlign > 0 ? wav.dataChunkSize / static_cast<size_t>(wav.blockAlign) : 0)
                                     : static_cast<size_t>(wav.FrameCount());
    m_nSampleRate = wav.sampleRate;
    m_fDuration = static_cast<float>(frames) / static_cast<float>(wav.sampleRate);
    if (infoOnly)
        return TRUE;
    if (bShortData) {
        QxRunReport().Tell("Can't read waveform data subchunk", MB_OK, ReportSeverity::kError, path);
        return FALSE;
    }
    switch (CWaveOut::Play(format, std::move(wav.data))) {
    case CWaveOut::Result::Playing: return TRUE;
    case CWaveOut::Result::OpenFailed:
        QxRunReport().Tell("Problem opening output device", MB_OK, ReportSeverity::kError, path);
        break;
    case CWaveOut::Result::PlayFailed:
        QxRunReport().Tell("Problem with waveOutWrite return", MB_OK, ReportSeverity::kError, path);
        break;
    }
    return FALSE;
}

BOOL CWavSound::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$s$", "CWavSound");
}

BOOL CWavSound::SaveLibrary(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    return WriteRecord(out, "$slb$", "CWavSound");
}

CSwfSound* CWavSound::Clone() const
{
    auto* pCopy = new CWavSound;
    CopyInto(*pCopy);
    return pCopy;
}
