// Helpers of the SWF writer tests: a bit reader over written bytes, files in
// a scratch folder, and the independent reader (python3-yaswfp) run on a file.
#pragma once

#include "app/ZivApp.h"
#include "model/MotionPath.h"
#include "support/Python.h"
#include "platform/WinTypes.h"
#include "swf/ExportClipHooks.h"
#include "swf/ExportDriver.h"
#include "swf/ExportSwf.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace swftest {

// File > Export/Publish Movie > As SWF (Flash Movie)...
inline constexpr UINT kExportSwf = 4000;

// A path along which the object moves evenly from its start to its end.
class StraightPath : public CMotionPath
{
public:
    double MapFraction(float fraction) const override { return fraction; }
};

// Reads bit fields most significant bit first, as the SWF records store them.
class BitReader
{
public:
    BitReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}
    unsigned U(int bits)
    {
        unsigned value = 0;
        for (int i = 0; i < bits; ++i) {
            size_t byte = m_bit / 8;
            unsigned bit = byte < m_size ? (m_data[byte] >> (7 - m_bit % 8)) & 1u : 0u;
            value = (value << 1) | bit;
            ++m_bit;
        }
        return value;
    }
    int S(int bits)
    {
        if (bits == 0)
            return 0;
        unsigned value = U(bits);
        if (bits < 32 && (value & (1u << (bits - 1))))
            value |= ~0u << bits;
        return static_cast<int>(value);
    }
    void Align() { m_bit = (m_bit + 7) / 8 * 8; }
    size_t BytePosition() const { return (m_bit + 7) / 8; }
    size_t BitPosition() const { return m_bit; }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_bit = 0;
};

// While it lives, the program reads its own folder (its ActionScript 3
// classes, templates and component skins) from the source tree; the folders
// it read before come back afterwards. The program (a window) must be there
// first.
class SourceProgramFolder
{
public:
    SourceProgramFolder()
        : m_pApp(QxGetZivApp()), m_program(m_pApp->m_strProgramFolder), m_core(m_pApp->m_strCoreClassesFolder)
    {
        m_pApp->m_strProgramFolder = CString(QX_SOURCE_DIR) + "/resources/program";
        m_pApp->m_strCoreClassesFolder = m_pApp->m_strProgramFolder + "/Bin/AS3/Classes";
    }
    ~SourceProgramFolder()
    {
        m_pApp->m_strProgramFolder = m_program;
        m_pApp->m_strCoreClassesFolder = m_core;
    }
    SourceProgramFolder(const SourceProgramFolder&) = delete;
    SourceProgramFolder& operator=(const SourceProgramFolder&) = delete;

private:
    CZivApp* m_pApp;
    CString m_program;
    CString m_core;
};

// A folder of its own for the files a test writes, removed afterwards.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        auto base = std::filesystem::temp_directory_path();
        std::random_device random;
        for (;;) {
            m_path = base / ("qx-swf-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(m_path))
                break;
        }
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::vector<BYTE> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tags of an uncompressed SWF file, without its header.
inline std::vector<BYTE> TagsOf(const std::vector<BYTE>& file)
{
    if (file.size() < 9)
        return {};
    const int bits = file[8] >> 3;
    const size_t start = 8 + (5 + 4 * bits + 7) / 8 + 4;
    return std::vector<BYTE>(file.begin() + static_cast<long>(start), file.end());
}

// One tag of a SWF file: its code and its body.
struct SwfTag
{
    int code = 0;
    std::vector<BYTE> body;
};

// The tags of an uncompressed SWF file in file order; a tag that runs past
// the end ends the list.
inline std::vector<SwfTag> TagListOf(const std::vector<BYTE>& file)
{
    const std::vector<BYTE> tags = TagsOf(file);
    std::vector<SwfTag> list;
    for (size_t at = 0; at + 2 <= tags.size();) {
        const int head = tags[at] | (tags[at + 1] << 8);
        at += 2;
        size_t length = head & 0x3F;
        if (length == 0x3F && at + 4 <= tags.size()) {
            length = tags[at] | (tags[at + 1] << 8) | (tags[at + 2] << 16) | (static_cast<size_t>(tags[at + 3]) << 24);
            at += 4;
        }
        if (at + length > tags.size())
            break;
        list.push_back({head >> 6, std::vector<BYTE>(tags.begin() + static_cast<long>(at),
                                                     tags.begin() + static_cast<long>(at + length))});
        at += length;
    }
    return list;
}

// The bytes of every DoABC tag of an uncompressed SWF file, one after the
// other.
inline std::string AbcCodeOf(const std::string& path)
{
    std::string code;
    for (const SwfTag& tag : TagListOf(ReadAll(path)))
        if (tag.code == 82)   // DoABC
            code.append(tag.body.begin(), tag.body.end());
    return code;
}

// What the independent reader printed: "path=value" pairs. status is 0 when it
// read the file, 2 when it could not parse it, 3 when the reader is missing.
struct ReaderResult
{
    int status = -1;
    std::map<std::string, std::string> values;
    std::string Get(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::string("<none>") : it->second;
    }
};

inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char ch : text) {
        if (ch == '\'')
            quoted += "'\\''";
        else
            quoted += ch;
    }
    return quoted + "'";
}

// Runs a reader script of this folder on the file (and any further
// arguments) with the Debian package's own Python; returns the script's exit
// code (-1 when it did not end normally) and what it printed. Its errors are
// kept in the output when asked for.
inline int RunReaderScript(const std::string& script, const std::string& path, std::string& output,
                           const std::vector<std::string>& more = {}, bool bKeepErrors = false)
{
    // The reader is a Debian package: its own Python runs it.
    std::string command = qxtest::PythonProgram() + " " + ShellQuoted(std::string(QX_SOURCE_DIR) + "/tests/swf/" + script) + " "
                          + ShellQuoted(path);
    for (const std::string& arg : more)
        command += " " + ShellQuoted(arg);
    command += bKeepErrors ? " 2>&1" : " 2>/dev/null";
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    const int status = pclose(pipe);
    // The exit code of a process that ended normally.
    return (status & 0x7F) == 0 ? (status >> 8) & 0xFF : -1;
}

// A reader script's "path=value" lines.
inline ReaderResult ReadWithReaderScript(const std::string& script, const std::string& path,
                                         const std::vector<std::string>& more = {}, bool bKeepErrors = false)
{
    ReaderResult result;
    std::string output;
    result.status = RunReaderScript(script, path, output, more, bKeepErrors);
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            result.values[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return result;
}

inline ReaderResult ReadWithIndependentReader(const std::string& path)
{
    return ReadWithReaderScript("swf_read.py", path);
}

// The export's hooks as the program installs them (other tests of this
// program may have emptied or replaced them).
inline void InstallProgramExportHooks()
{
    QxInstallMediaExportHooks();
    QxInstallSymbolExportHooks();
    QxInstallFontExportHooks();
    QxInstallClipExportHooks();
    QxInstallPreloaderExportHooks();
}

} // namespace swftest
