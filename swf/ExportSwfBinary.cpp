// Outside bytes copied into the SWF file: the action records of the
// component library (a SWF shipped with the program) and DefineBinaryData
// records that embed a file. A file larger than the buffer's free room goes
// through the buffer in pieces, each piece flushed from it.
#include "swf/ExportSwf.h"

#include "common/RunReport.h"
#include "platform/File.h"
#include "platform/SystemPath.h"
#include "platform/Zlib.h"
#include "swf/SwfTagCodes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The library's bytes that are not its DoAction's action records: header,
// frame rectangle, rate, count and the DoAction's header before them;
// ActionEnd, ShowFrame and End after them.
constexpr int kLibraryHead = 32;
constexpr int kLibraryTail = 5;

} // namespace

LONGLONG CExportSwf0::SpillFileBytes(CFile& file, LONGLONG count)
{
    LONGLONG copied = 0;
    while (copied < count && !HasFailed()) {
        CheckCapacity();
        int room = WriteLimit - 16 - m_nWritePos;
        if (room <= 0) {
            Flush(TRUE);
            if (HasFailed() || !IsOpen())
                return -1;
            continue;
        }
        const int piece = static_cast<int>(std::min<LONGLONG>(room, count - copied));
        UINT got = 0;
        MarkWritten(m_nWritePos + piece);
        try {
            got = file.Read(m_pBuffer.get() + m_nWritePos, static_cast<UINT>(piece));
        } catch (CFileException* e) {
            e->Delete();
            return -1;
        }
        if (got == 0)
            break;
        m_nWritePos += static_cast<int>(got);
        copied += got;
    }
    return HasFailed() ? -1 : copied;
}

void CExportSwf0::WriteDefineBinaryData(int id, LPCTSTR path)
{
    if (!CheckCharacterId(id))
        return;
    CheckCapacity();
    Flush(FALSE);
    const LONGLONG tagStart = GetFilePosition();
    BeginTag(kTagDefineBinaryData);
    // The long header always: the length is known only once the file is copied.
    WriteU32(0);
    WriteU16(id);
    WriteU32(0);
    CFile file;
    CFileException error(CFileException::fileNotFound);
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        CString message;
        message.Format("Could not open the file %s\r\nError number = %ld", path ? path : "",
                       static_cast<long>(error.m_lOsError));
        // The tag stays, empty, and the export goes on.
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kWarning, path ? path : "");
    } else {
        LONGLONG size = 0;
        try {
            size = static_cast<LONGLONG>(file.GetLength());
        } catch (CFileException* e) {
            e->Delete();
        }
        SpillFileBytes(file, size);
        try {
            file.Close();
        } catch (CFileException* e) {
            e->Delete();
        }
    }
    if (HasFailed())
        return;
    const LONGLONG end = GetFilePosition();
    if (tagStart >= m_nBytesFlushed) {
        // The header is still in the buffer.
        const int at = static_cast<int>(tagStart - m_nBytesFlushed);
        const int header = (kTagDefineBinaryData << 6) | kTagLongLength;
        m_pBuffer[at] = static_cast<BYTE>(header & 0xFF);
        m_pBuffer[at + 1] = static_cast<BYTE>(header >> 8);
        const DWORD length = static_cast<DWORD>(end - tagStart - 6);
        for (int i = 0; i < 4; ++i)
            m_pBuffer[at + 2 + i] = static_cast<BYTE>(length >> (8 * i));
        m_bTagOpen = FALSE;
        return;
    }
    Flush(TRUE);
    PatchFlushedLongHeader(tagStart, kTagDefineBinaryData, end - tagStart - 6);
}

CString CExportSwf::GetProgramFolder() const
{
    return m_strProgramFolder.IsEmpty() ? SystemPath::ProgramFolder() : m_strProgramFolder;
}

BOOL CExportSwf0::WriteComponentLibrary()
{
    if (!m_pBuffer || HasFailed())
        return FALSE;
    const CString path = GetProgramFolder() + (m_nVersion == 6 ? "/Bin/zcomponents6.swf" : "/Bin/zcomponents7.swf");
    CFile file;
    CFileException error(CFileException::fileNotFound);
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        CString message;
        message.Format("ERROR: Can't open file %s\r\nError number = %ld", path.GetString(),
                       static_cast<long>(error.m_lOsError));
        QxRunReport().Tell(message, MB_OK, ReportSeverity::kError, path);
        return FALSE;
    }
    const auto fail = [&path](const CString& text) {
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, path);
        return FALSE;
    };
    std::vector<BYTE> library;
    try {
        BYTE header[8] = {};
        if (file.Read(header, 8) < 8)
            return fail("Can't read the header of file");
        const bool bPlain = header[0] == 'F' && header[1] == 'W' && header[2] == 'S';
        const bool bCompressed = header[0] == 'C' && header[1] == 'W' && header[2] == 'S';
        if (!bPlain && !bCompressed)
            return fail("Illegal Header - not a Shockwave Flash File");
        const DWORD length = header[4] | header[5] << 8 | header[6] << 16 | static_cast<DWORD>(header[7]) << 24;
        if (length < 21)
            return fail("File size is too short");
        // What is copied must fit the buffer's room at the write position.
        if (length > static_cast<DWORD>(WriteLimit)) {
            Reserve(WriteLimit);
            return FALSE;
        }
        const ULONGLONG onDisk = file.GetLength();
        if (onDisk < 8 || onDisk > 0x7FFFFFFF)
            return fail("File size is too short");
        std::vector<BYTE> rest(static_cast<size_t>(onDisk - 8));
        const UINT got = rest.empty() ? 0 : file.Read(rest.data(), static_cast<UINT>(rest.size()));
        rest.resize(got);
        file.Close();
        library.assign(header, header + 8);
        if (bPlain) {
            if (rest.size() < length - 8)
                return fail("File size is too short");
            library.insert(library.end(), rest.begin(), rest.begin() + (length - 8));
        } else {
            std::vector<BYTE> body;
            const int result = ZlibInflate(rest.data(), static_cast<ULONG>(rest.size()), body, length - 8);
            if (result != ZLIB_OK || body.size() != length - 8) {
                std::fprintf(stderr, "Zlib data error : %s\n",
                             result == ZLIB_BUF_ERROR ? "more data than the header says" : "damaged data");
                return FALSE;
            }
            library.insert(library.end(), body.begin(), body.end());
        }
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
    if (library.size() <= static_cast<size_t>(kLibraryHead + kLibraryTail))
        return TRUE;
    const int count = static_cast<int>(library.size()) - kLibraryHead - kLibraryTail;
    CSwfActionBuffer actions = MakeActionBuffer();
    actions.WriteBytes(library.data() + kLibraryHead, count);
    return WriteActionBytes(actions);
}
