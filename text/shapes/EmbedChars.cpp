#include "text/shapes/EmbedChars.h"

#include "common/MbcsString.h"
#include "common/TextFile.h"
#include "platform/File.h"
#include "platform/SystemPath.h"

#include <cstdlib>
#include <vector>

namespace {

const char kUppercase[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char kLowercase[] = "abcdefghijklmnopqrstuvwxyz";
const char kNumbers[] = "0123456789";
const char kPunctuation[] = "!()-:;\"',.?/";
const char kSymbols[] = "#$%&*+<=>@[\\]^_`{|}~";

// A table is kept in 16-bit units; a count beyond what a file can hold
// reserves no more than this at first.
constexpr int kReserveLimit = 65536;

CString TablePath(const CString& folder, const char* name)
{
    CString path = folder.IsEmpty() ? SystemPath::ProgramFolder() + "/Bin" : folder;
    path += "/";
    path += name;
    return path;
}

bool ReadLine(CStdioFile& file, CString& line)
{
    if (!file.ReadString(line))
        return false;
    while (!line.IsEmpty() && (line[line.GetLength() - 1] == '\r' || line[line.GetLength() - 1] == '\n'))
        line.Delete(line.GetLength() - 1, 1);
    return line.GetLength() <= kMaxCodePointLine;
}

} // namespace

BOOL QxAppendCodePointTable(const CString& path, CString& out)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        QxReportCouldNotOpen(path);
        return FALSE;
    }
    CString line;
    if (!ReadLine(file, line))
        return TRUE;
    const long count = std::max(0L, std::atol(line.GetString()));
    std::vector<WCHAR> codes;
    codes.reserve(static_cast<size_t>(std::min<long>(count, kReserveLimit)));
    while (static_cast<long>(codes.size()) < count && ReadLine(file, line)) {
        const int code = std::atoi(line.GetString());
        if (code > 0 && code <= 0xFFFF)
            codes.push_back(static_cast<WCHAR>(code));
    }
    // Converted in pieces the converter's buffer holds, never cutting a
    // surrogate pair.
    size_t at = 0;
    while (at < codes.size()) {
        size_t n = std::min<size_t>(codes.size() - at, kMaxWideCodes);
        if (at + n < codes.size() && n > 1 && codes[at + n - 1] >= 0xD800 && codes[at + n - 1] <= 0xDBFF)
            --n;
        out += WideCodesToMbcs(codes.data() + at, static_cast<int>(n));
        at += n;
    }
    return TRUE;
}

void QxBuildCharacterSet(int nEmbedFlags, int nCharSet, const CString& other, CString& out,
                         const CString& tableFolder)
{
    out = " ";
    const bool bJapanese = nCharSet == kShiftJisCharSet;
    if (nEmbedFlags & kEmbedAll) {
        out += kUppercase;
        out += kLowercase;
        out += kNumbers;
        out += kPunctuation;
        out += kSymbols;
        QxAppendCodePointTable(TablePath(tableFolder, bJapanese ? "jpncodepoints.txt" : "ansicodepoints.txt"), out);
        return;
    }
    if (nEmbedFlags & kEmbedUppercase)
        out += kUppercase;
    if (nEmbedFlags & kEmbedLowercase)
        out += kLowercase;
    if (nEmbedFlags & kEmbedNumbers)
        out += kNumbers;
    if (nEmbedFlags & kEmbedPunctuation) {
        out += kPunctuation;
        if (bJapanese && !QxAppendCodePointTable(TablePath(tableFolder, "jpnpunccodes.txt"), out))
            return;
    }
    if (nEmbedFlags & kEmbedOther)
        out += other;
}
