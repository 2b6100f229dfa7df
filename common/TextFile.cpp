#include "common/TextFile.h"

#include "common/MbcsString.h"
#include "common/RunReport.h"
#include "common/UnwrittenFiles.h"
#include "platform/Clipboard.h"
#include "platform/MultiByte.h"
#include "platform/StringTable.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr UINT IDS_FILE_NOT_FOUND = 2009;
constexpr UINT IDS_COULD_NOT_OPEN_FILE = 2038;
constexpr UINT IDS_COPIED_TO_CLIPBOARD = 3096;

// A line that holds this many lone CRs comes from a file whose lines end
// with CR alone.
constexpr int kCrOnlyLineEnds = 6;

// Reads the whole stream; false on a read error.
bool ReadAll(std::FILE* file, std::string& bytes)
{
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    return std::ferror(file) == 0;
}

// Text mode on reading: every CR LF pair becomes one LF.
std::string FromTextMode(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

// Text mode on writing: every LF becomes CR LF.
std::string ToTextMode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Appends one line of the file to the text.
void AppendLine(std::string_view line, CString& text)
{
    // A line is a C text: anything behind a zero byte is not part of it.
    const size_t zero = line.find('\0');
    if (zero != std::string_view::npos)
        line = line.substr(0, zero);

    CString part(line);
    int lineBreaks = 0;
    CountLineBreaks(part, lineBreaks);   // the line holds no LF, so these are CRs
    if (lineBreaks >= kCrOnlyLineEnds)
        part.Replace("\r", "\r\n");
    else
        part.Remove('\r');

    if (!text.IsEmpty())
        text += "\r\n";
    part.Replace("\t", "   ");
    text += part;
}

} // namespace

void QxReportCouldNotOpen(const CString& path)
{
    CString message;
    AfxLoadString(IDS_COULD_NOT_OPEN_FILE, message);
    message += ' ';
    message += path;
    QxRunReport().Tell(message, MB_OK, ReportSeverity::kError, path);
}

BOOL ReadTextFile(const CString& path, CString& text)
{
    std::FILE* file = QxOpenFile(GetCharPointer(path), "rb");
    if (!file) {
        QxReportCouldNotOpen(path);
        return 0;
    }
    std::string bytes;
    const bool readOk = ReadAll(file, bytes);
    std::fclose(file);
    if (!readOk) {
        // A folder opens but cannot be read as a file.
        QxReportCouldNotOpen(path);
        return 0;
    }

    // Lines of any length; the LF that ends a line is not part of it, and
    // nothing follows the last LF of the file.
    const std::string content = FromTextMode(bytes);
    const std::string_view all(content);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        AppendLine(all.substr(start, end - start), text);
        start = end + 1;
    }

    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    if (text.GetLength() >= 3 && std::memcmp(text.GetString(), kByteOrderMark, 3) == 0)
        text.Delete(0, 3);
    return 1;
}

BOOL WriteTextFile(const CString& path, const CString& text)
{
    std::FILE* file = QxOpenFile(GetCharPointer(path), "wb");
    if (!file) {
        QxReportCouldNotOpen(path);
        return 0;
    }
    std::string bytes = ToTextMode(text.str());
    bytes += "\r\n";
    DWORD error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        error = GetLastError();
    if (std::fclose(file) != 0 && error == 0)
        error = GetLastError();
    if (error != 0) {
        // The file is incomplete (a full disk, a lost device): never report
        // it as written.
        SetLastError(error);
        ReportLastError("WriteTextFile");
        return 0;
    }
    return 1;
}

void CopyTextToClipboard(HWND owner, const CString& text)
{
    if (text.IsEmpty())
        return;
    const size_t n = static_cast<size_t>(text.GetLength());
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, n + 1);
    if (!memory) {
        QxRunReport().Tell("Error copying text to the Clipboard.", MB_OK, ReportSeverity::kError);
        return;
    }
    char* bytes = static_cast<char*>(GlobalLock(memory));
    if (!bytes) {
        GlobalFree(memory);
        QxRunReport().Tell("Error copying text to the Clipboard.", MB_OK, ReportSeverity::kError);
        return;
    }
    std::memcpy(bytes, text.GetString(), n + 1);
    GlobalUnlock(memory);

    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        QxRunReport().Tell("Clipboard is not available.", MB_OK, ReportSeverity::kError);
        return;
    }
    EmptyClipboard();
    // On success the clipboard owns the memory.
    const bool taken = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    if (!taken) {
        GlobalFree(memory);
        QxRunReport().Tell("Error copying text to the Clipboard.", MB_OK, ReportSeverity::kError);
        return;
    }
    CString message;
    AfxLoadString(IDS_COPIED_TO_CLIPBOARD, message);
    QxRunReport().Tell(message, MB_OK);
}

void ReportFileNotFound(const CString& path)
{
    CString message;
    AfxLoadString(IDS_FILE_NOT_FOUND, message);
    message += ": ";
    message += path;
    QxRunReport().Tell(message, MB_OK, ReportSeverity::kError, path);
}

void ReportFileNotFound(LPCTSTR path)
{
    ReportFileNotFound(CString(path));
}

void ReportLastError(LPCTSTR name, const CString& subject)
{
    // Read first: any other call may change it.
    const DWORD code = GetLastError();
    const CString systemText = FormatSystemMessage(code);
    CString message;
    message.Format("%s failed with error %d: %s", name ? name : "", static_cast<int>(code),
                   systemText.GetString());
    QxRunReport().Tell(message, MB_OK, ReportSeverity::kError, subject);
}

void ReportFileNotCreated(const CString& path)
{
    QxReportUnwrittenFile(path);
}

int GetStringLength(const CString& text)
{
    return text.GetLength();
}
