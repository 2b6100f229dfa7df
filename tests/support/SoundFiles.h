// Small sound files for tests: a RIFF WAVE file of any format and MP3 frames,
// written where a test chooses a sound (the program reads the file it is
// given).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace qxtest {

// The bytes of a WAV file: the format chunk's fields, then a data chunk of
// dataBytes zero bytes, after an odd-sized chunk a reader must step over.
inline std::string WavBytes(unsigned tag, unsigned channels, uint32_t rate, unsigned bits, uint32_t dataBytes)
{
    const auto put16 = [](std::string& s, unsigned v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8 & 0xFF);
    };
    const auto put32 = [&](std::string& s, uint32_t v) {
        put16(s, v & 0xFFFF);
        put16(s, v >> 16);
    };
    std::string body = "WAVE";
    body += "LIST";
    put32(body, 3);
    body += std::string("abc") + '\0';
    body += "fmt ";
    put32(body, 16);
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, channels * bits / 8);
    put16(body, bits);
    body += "data";
    put32(body, dataBytes);
    body += std::string(dataBytes, '\0');
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// MPEG-1 Layer III frames of 128 kbit/s at 44,100 Hz (417 bytes, no
// padding; another header may be given) after a leading tag.
inline std::string Mp3Frames(int count, const char* header = "\xFF\xFB\x90\x00")
{
    std::string file = std::string("ID3\x03", 4) + std::string(6, '\0') + "not a frame";
    for (int i = 0; i < count; ++i)
        file += std::string(header, 4) + std::string(413, '\0');
    return file;
}

// Writes a short PCM WAV file (0.1 s of 16-bit mono at 22,050 Hz) at the
// path, making its folder.
inline void WriteWavFile(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << WavBytes(1, 1, 22050, 16, 4410);
}

} // namespace qxtest
