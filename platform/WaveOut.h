// The program's sound output for previews: PCM samples played once through
// the desktop's default audio output, while the program goes on (nothing
// waits for the end of the sound). One device for the whole program: at most
// one preview plays at a time.
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <vector>

// The layout of PCM samples: interleaved frames of 1 or 2 channels, 8-bit
// unsigned or 16-bit signed little-endian samples.
struct WaveOutFormat
{
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;

    // 1 or 2 channels of 8 or 16 bits at a rate above 0.
    bool IsPlayablePcm() const;
    int BytesPerFrame() const { return channels * bitsPerSample / 8; }
};

// What plays the samples. The program's is the desktop's default audio
// output; a test puts one in its place that records what it was given.
class CWaveOutput
{
public:
    virtual ~CWaveOutput() = default;
    // Whether the output can play the format (a question only).
    virtual bool Supports(const WaveOutFormat& format) = 0;
    // Opens the output for the format; false when it cannot be opened.
    virtual bool Open(const WaveOutFormat& format) = 0;
    // Starts playing the samples on the open output and returns at once;
    // the output keeps them until it is closed. False when it cannot start.
    virtual bool Play(std::vector<BYTE> samples) = 0;
    // Stops the sound at once and releases the device and the samples;
    // nothing happens when the output is not open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

// The program-wide preview device.
class CWaveOut
{
public:
    enum class Result
    {
        Playing,
        OpenFailed,   // the output could not be opened
        PlayFailed    // it opened but would not start the sound
    };

    // Whether the format is PCM the output can play.
    static bool CanPlay(const WaveOutFormat& format);
    // Stops what plays, then plays the samples (whole frames of the format)
    // once. On failure the device is closed again and the samples freed.
    static Result Play(const WaveOutFormat& format, std::vector<BYTE> samples);
    // Stops the playing preview at once and closes the device.
    static void Stop();
    static bool IsOpen();
    // Puts an output in the place of the desktop's (null: the desktop's
    // again), after closing the one in use.
    static void SetOutput(std::unique_ptr<CWaveOutput> pOutput);
};
