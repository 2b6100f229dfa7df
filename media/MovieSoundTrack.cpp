#include "media/MovieSoundTrack.h"

#include "platform/SoundDecoder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

std::vector<float> QxMixSoundTrack(const std::vector<QxPlacedSound>& sounds, double fLength, CString* pProblems)
{
    std::vector<float> mix;
    if (sounds.empty() || fLength <= 0)
        return mix;
    const size_t nLength = static_cast<size_t>(std::llround(fLength * kQxSoundTrackRate));
    // A file that several frames start is decoded once.
    std::map<std::string, std::vector<float>> decoded;
    bool bAny = false;
    mix.assign(nLength * 2, 0.0f);
    for (const QxPlacedSound& sound : sounds) {
        const std::string key(sound.path.GetString());
        auto found = decoded.find(key);
        if (found == decoded.end()) {
            std::vector<float> samples;
            CString error;
            if (!QxDecodeSoundFile(sound.path, kQxSoundTrackRate, samples, &error)) {
                if (pProblems)
                    *pProblems += sound.path + ": " + error + "\n";
                samples.clear();
            }
            found = decoded.emplace(key, std::move(samples)).first;
        }
        const std::vector<float>& samples = found->second;
        const size_t nSamples = samples.size() / 2;
        if (nSamples == 0)
            continue;
        bAny = true;
        size_t at = static_cast<size_t>(std::llround(std::max(0.0, sound.fStart) * kQxSoundTrackRate));
        for (int play = 0; play < std::max(1, sound.nPlays) && at < nLength; ++play, at += nSamples) {
            const size_t n = std::min(nSamples, nLength - at);
            for (size_t i = 0; i < n * 2; ++i)
                mix[at * 2 + i] += samples[i];
        }
    }
    if (!bAny)
        mix.clear();
    return mix;
}
