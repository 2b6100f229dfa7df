// The media of a large movie through the SWF writer: 200 bitmaps of
// 512 x 512 with alpha (DefineBitsLossless2) and a 20-second WAV sound
// (ADPCM DefineSound) written into one file, against the floor of the same
// run: zlib's compress2 at the writer's level over the same pixel and sample
// bytes alone. Each is timed three times; the medians are printed with their
// ratio.
#include "platform/MessageBox.h"
#include "platform/Zlib.h"
#include "swf/ExportSwf.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBitmaps = 200;
constexpr int kSide = 512;
constexpr int kRate = 44100;
constexpr int kSeconds = 20;

// A picture that compresses as photographs and drawings do: smooth colour
// ramps, a soft edge of transparency and some grain.
void MakePicture(int index, std::vector<DWORD>& colors, std::vector<BYTE>& alpha)
{
    std::mt19937 rng(static_cast<unsigned>(index) + 1);
    colors.resize(kSide * kSide);
    alpha.resize(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int grain = static_cast<int>(rng() % 8);
            const DWORD r = static_cast<DWORD>((x + index) & 0xFF) ^ static_cast<DWORD>(grain);
            const DWORD g = static_cast<DWORD>((y * 2 + index) & 0xFF);
            const DWORD b = static_cast<DWORD>(((x + y) / 2) & 0xFF);
            colors[y * kSide + x] = r | (g << 8) | (b << 16);
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            const int d = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            alpha[y * kSide + x] = static_cast<BYTE>(std::clamp(2 * (kSide / 2 - d), 0, 255));
        }
}

// 20 seconds of a 16-bit mono tone with a little noise, as a WAV file.
std::vector<short> WriteTone(const std::string& path)
{
    std::vector<short> samples(static_cast<size_t>(kRate) * kSeconds);
    std::mt19937 rng(5);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(9000 * std::sin(2 * 3.14159265 * 440 * i / kRate)
                                        + static_cast<int>(rng() % 200) - 100);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](unsigned v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](unsigned short v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const unsigned bytes = static_cast<unsigned>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return samples;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    // The notice about a file of more than 5 MB is answered, not waited on.
    SetMessageBoxResponder([](const CString&, const CString&, UINT type) { return DefaultMessageBoxAnswer(type); });
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qx_swf_media_bench";
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "tone.wav").string();
    const std::string swf = (folder / "media.swf").string();
    const std::vector<short> samples = WriteTone(wav);

    std::vector<std::vector<DWORD>> colors(kBitmaps);
    std::vector<std::vector<BYTE>> alpha(kBitmaps);
    for (int i = 0; i < kBitmaps; ++i)
        MakePicture(i, colors[i], alpha[i]);

    std::vector<double> writer, floor;
    size_t fileBytes = 0, floorBytes = 0;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        CExportSwf0 w;
        w.Begin(8);
        w.WriteFrameRect(550, 400);
        w.WriteFixed8(12);
        w.WriteFrameCountPlaceholder(1);
        w.WriteSetBackgroundColor(RGB(255, 255, 255));
        for (int i = 0; i < kBitmaps; ++i)
            w.WriteBitmapLossless2(i + 1, kSide, kSide, colors[i].data(), alpha[i].data());
        const BOOL bSound = w.WriteWavSound(wav.c_str(), kBitmaps + 1);
        w.WriteShowFrame();
        w.PatchFrameCount(1);
        w.WriteEndTag();
        const BOOL bDone = bSound && w.Finish(swf.c_str());
        writer.push_back(Seconds(start));
        if (!bDone) {
            std::printf("the writer failed\n");
            return 1;
        }
        fileBytes = std::filesystem::file_size(swf);

        // The floor: the premultiplied ARGB rows and the samples, compressed alone.
        start = std::chrono::steady_clock::now();
        floorBytes = 0;
        std::vector<BYTE> argb(static_cast<size_t>(kSide) * kSide * 4);
        std::vector<BYTE> out(ZlibCompressBound(static_cast<ULONG>(argb.size())));
        for (int i = 0; i < kBitmaps; ++i) {
            for (size_t p = 0; p < colors[i].size(); ++p) {
                const DWORD c = colors[i][p];
                const unsigned a = alpha[i][p];
                argb[p * 4] = static_cast<BYTE>(a);
                argb[p * 4 + 1] = static_cast<BYTE>((c & 0xFF) * a / 255);
                argb[p * 4 + 2] = static_cast<BYTE>(((c >> 8) & 0xFF) * a / 255);
                argb[p * 4 + 3] = static_cast<BYTE>(((c >> 16) & 0xFF) * a / 255);
            }
            ULONG length = static_cast<ULONG>(out.size());
            ZlibCompress2(out.data(), &length, argb.data(), static_cast<ULONG>(argb.size()), 9);
            floorBytes += length;
        }
        std::vector<BYTE> sound(ZlibCompressBound(static_cast<ULONG>(samples.size() * 2)));
        ULONG length = static_cast<ULONG>(sound.size());
        ZlibCompress2(sound.data(), &length, reinterpret_cast<const BYTE*>(samples.data()),
                      static_cast<ULONG>(samples.size() * 2), 9);
        floorBytes += length;
        floor.push_back(Seconds(start));
        std::printf("run %d: writer %.2f s, compress2 floor %.2f s\n", run + 1, writer.back(), floor.back());
    }
    const double a = Median(writer), b = Median(floor);
    std::printf("%d bitmaps of %d x %d and %d s of sound: writer %.2f s (%zu bytes), compress2 alone %.2f s "
                "(%zu bytes): %.2fx the floor\n",
                kBitmaps, kSide, kSide, kSeconds, a, fileBytes, b, floorBytes, a / b);
    std::filesystem::remove_all(folder);
    return 0;
}
