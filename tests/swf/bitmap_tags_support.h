// Helpers of the bitmap and sound tag tests: small media made in the test
// (WAV tones, MP3 frame sequences, BMP files), a writer that frames the tags
// under test into a one-frame movie, and the independent reading of that file
// (python3-yaswfp frames the tags; bitmap_tags_read.py decodes the payloads).
#pragma once

#include "swf/ExportSwf.h"
#include "swf/swf_test_support.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace mediatest {

inline void Put16(std::vector<BYTE>& v, unsigned x)
{
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}
inline void Put32(std::vector<BYTE>& v, unsigned x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
inline void PutText(std::vector<BYTE>& v, const char* text)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<BYTE>(text[i]));
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A RIFF WAVE file: the format chunk's fields as given, then the data chunk
// of frames × blockAlign bytes whose samples come from sample(frame, channel)
// (8-bit samples are taken as unsigned bytes).
struct WavFormat
{
    int formatTag = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    int blockAlign = -1;   // -1: channels × bits / 8
    int frames = 0;
};
inline std::vector<BYTE> MakeWav(const WavFormat& s, const std::function<int(int, int)>& sample)
{
    const int align = s.blockAlign < 0 ? s.channels * s.bits / 8 : s.blockAlign;
    std::vector<BYTE> data;
    for (int f = 0; f < s.frames; ++f)
        for (int c = 0; c < s.channels; ++c) {
            const int v = sample(f, c);
            if (s.bits == 8)
                data.push_back(static_cast<BYTE>(v));
            else
                for (int b = 0; b < s.bits / 8; ++b)
                    data.push_back(static_cast<BYTE>(v >> (8 * b)));
        }
    std::vector<BYTE> file;
    PutText(file, "RIFF");
    Put32(file, static_cast<unsigned>(4 + 8 + 16 + 8 + data.size()));
    PutText(file, "WAVE");
    PutText(file, "fmt ");
    Put32(file, 16);
    Put16(file, s.formatTag);
    Put16(file, s.channels);
    Put32(file, s.rate);
    Put32(file, s.rate * align);
    Put16(file, align);
    Put16(file, s.bits);
    PutText(file, "data");
    Put32(file, static_cast<unsigned>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// A sine tone of the amplitude and frequency at the rate.
inline std::function<int(int, int)> Tone(double amplitude, double frequency, int rate)
{
    return [=](int f, int) {
        return static_cast<int>(std::lround(amplitude * std::sin(2.0 * M_PI * frequency * f / rate)));
    };
}

// MP3 frames: a header b0..b3 (valid Layer III headers, padding bit clear)
// followed by frame bytes of a marker value, count times; garbage first.
inline std::vector<BYTE> MakeMp3(int count, BYTE b1, BYTE b2, BYTE b3, int frameLength,
                                 const std::vector<BYTE>& garbage = {})
{
    std::vector<BYTE> file(garbage);
    for (int i = 0; i < count; ++i) {
        file.insert(file.end(), {0xFF, b1, b2, b3});
        file.insert(file.end(), static_cast<size_t>(frameLength - 4), static_cast<BYTE>(0x11 + i % 64));
    }
    return file;
}
// MPEG-1 Layer III, 128 kbit/s, 44,100 Hz, joint stereo: 417 bytes a frame.
inline std::vector<BYTE> MakeMpeg1Mp3(int count, const std::vector<BYTE>& garbage = {})
{
    return MakeMp3(count, 0xFB, 0x90, 0x64, 417, garbage);
}
// MPEG-2 Layer III, 64 kbit/s, 22,050 Hz, single channel: 208 bytes a frame.
inline std::vector<BYTE> MakeMpeg2Mp3(int count) { return MakeMp3(count, 0xF3, 0x80, 0xC4, 208); }

// An uncompressed BMP of depth 24 (pixel(x, y) as 0xRRGGBB) or 8 (pixel
// gives the index into a grey ramp), bottom-up rows.
inline std::vector<BYTE> MakeBmp(int width, int height, int depth, const std::function<unsigned(int, int)>& pixel)
{
    const int rowBytes = width * depth / 8;
    const int stride = (rowBytes + 3) & ~3;
    const int table = depth == 8 ? 256 * 4 : 0;
    std::vector<BYTE> file;
    file.push_back('B');
    file.push_back('M');
    Put32(file, static_cast<unsigned>(14 + 40 + table + stride * height));
    Put32(file, 0);
    Put32(file, static_cast<unsigned>(14 + 40 + table));
    Put32(file, 40);
    Put32(file, static_cast<unsigned>(width));
    Put32(file, static_cast<unsigned>(height));
    Put16(file, 1);
    Put16(file, depth);
    Put32(file, 0);
    Put32(file, static_cast<unsigned>(stride * height));
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, depth == 8 ? 256 : 0);
    Put32(file, 0);
    for (int i = 0; i < table / 4; ++i)
        file.insert(file.end(), {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
    for (int y = height - 1; y >= 0; --y) {
        std::vector<BYTE> row(static_cast<size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const unsigned p = pixel(x, y);
            if (depth == 8) {
                row[x] = static_cast<BYTE>(p);
            } else {
                row[x * 3] = static_cast<BYTE>(p);
                row[x * 3 + 1] = static_cast<BYTE>(p >> 8);
                row[x * 3 + 2] = static_cast<BYTE>(p >> 16);
            }
        }
        file.insert(file.end(), row.begin(), row.end());
    }
    return file;
}

// Starts a one-frame movie of the version; Finish ends it into the file.
inline void BeginMovie(CExportSwf0& w, int version = 8)
{
    w.Begin(version);
    w.WriteFrameRect(550, 400);
    w.WriteFixed8(12);
    w.WriteFrameCountPlaceholder(1);
    w.WriteSetBackgroundColor(RGB(255, 255, 255));
}
inline bool FinishMovie(CExportSwf0& w, const std::string& path)
{
    w.WriteShowFrame();
    w.PatchFrameCount(1);
    w.WriteEndTag();
    return w.Finish(path.c_str()) != FALSE;
}

// The independent reading of a file; side names a file for the decoded
// samples of an ADPCM sound or the image stream of a JPEG bitmap.
inline swftest::ReaderResult ReadMedia(const std::string& path, const std::string& side = std::string())
{
    return swftest::ReadWithReaderScript("bitmap_tags_read.py", path,
                                         side.empty() ? std::vector<std::string>{} : std::vector<std::string>{side});
}

// The index of the first tag of the name, or -1.
inline int FindTag(const swftest::ReaderResult& read, const std::string& name, int from = 0)
{
    for (int i = from;; ++i) {
        const std::string tag = read.Get("tag[" + std::to_string(i) + "]");
        if (tag == "<none>")
            return -1;
        if (tag == name)
            return i;
    }
}

} // namespace mediatest
