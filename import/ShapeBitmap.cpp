#include "import/ShapeBitmap.h"

#include "common/RunReport.h"
#include "model/ModelHost.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CShapeBitmap, CObject)

CShapeBitmap* CShapeBitmap::FinishClone(CShapeBitmap* pCopy, const CZivProject* pProject) const
{
    pCopy->m_bFileMissing = m_bFileMissing;
    pCopy->m_bUsed = m_bUsed;
    pCopy->m_nExportId = m_nExportId;
    if (!m_bFileMissing)
        pCopy->LoadImage(pProject, 1, 1, 0);
    return pCopy;
}

CShapeBitmap* CShapeBitmap::Clone(const CZivProject* pProject) const
{
    return FinishClone(new CShapeBitmap(m_strFileName), pProject);
}

CShapeBitmap* CShapeBitmap::CopyToMovie(CZivMovie& movie, const CZivProject* pProject) const
{
    std::unique_ptr<CShapeBitmap> pCopy(Clone(pProject));
    if (pCopy)
        movie.AddShapeBitmap(pCopy.get());
    return pCopy.release();
}

BOOL CShapeBitmap::IsFileNewer(const CZivProject* pProject)
{
    if (m_strFileName.IsEmpty() || !pProject)
        return 0;
    CString path = m_strFileName;
    pProject->MakeAbsolutePath(path);
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) {
        m_bFileMissing = 1;
        return 0;
    }
    return status.m_mtime > pProject->m_ReferenceTime ? 1 : 0;
}

BOOL CShapeBitmap::LocateFile(CZivProjectFile* pDoc)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    if (!pProject)
        return 0;
    CString absolute = m_strFileName;
    pProject->MakeAbsolutePath(absolute);
    CString found = absolute;
    const BOOL bFound = !m_strFileName.IsEmpty() &&
                        (SafeFile::Exists(found) || pProject->FindFileInMovedFolder(m_strFileName, found));
    if (!bFound && !QxModelHost().LocateImageFile(pDoc, m_strFileName, absolute, found)) {
        m_bFileMissing = 1;
        return 0;
    }
    if (found != absolute)
        m_strFileName = found;
    return 1;
}

BOOL CShapeBitmap::GetImageSize(const CString& path, int& width, int& height)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file) {
        const int error = errno;
        QxRunReport().Tell("Unable to open sImageFile in CShapeBitmap in GetImageSize", MB_OK,
                           ReportSeverity::kError, path);
        CString text;
        text.Format("Error number = %d", error);
        QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, path);
        return FALSE;
    }
    BYTE head[24];
    if (std::fread(head, 1, sizeof head, file.get()) < sizeof head)
        return FALSE;
    const auto big16 = [](const BYTE* p) { return p[0] << 8 | p[1]; };
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
        // The segments up to the frame header, whatever comes first.
        long position = 2;
        for (;;) {
            BYTE segment[9];
            if (std::fseek(file.get(), position, SEEK_SET) != 0
                || std::fread(segment, 1, sizeof segment, file.get()) < 4 || segment[0] != 0xFF)
                return FALSE;
            const BYTE marker = segment[1];
            if (marker == 0xFF) {   // a fill byte
                ++position;
                continue;
            }
            if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC3 || marker == 0xC9
                || marker == 0xCA || marker == 0xCB) {
                if (std::fseek(file.get(), position, SEEK_SET) != 0
                    || std::fread(segment, 1, sizeof segment, file.get()) < sizeof segment)
                    return FALSE;
                height = big16(segment + 5);
                width = big16(segment + 7);
                return TRUE;
            }
            if (marker == 0xD9 || marker == 0xDA)   // the image ends or its scan begins: no frame header
                return FALSE;
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
                position += 2;
                continue;
            }
            const int length = big16(segment + 2);
            if (length < 2)
                return FALSE;
            position += 2 + length;
        }
    }
    if (std::memcmp(head, "GIF", 3) == 0) {
        width = head[6] | head[7] << 8;
        height = head[8] | head[9] << 8;
        return TRUE;
    }
    static const BYTE kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, kPng, sizeof kPng) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        const auto big32 = [](const BYTE* p) {
            return static_cast<unsigned>(p[0]) << 24 | static_cast<unsigned>(p[1]) << 16 | p[2] << 8 | p[3];
        };
        const unsigned w = big32(head + 16), h = big32(head + 20);
        if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
            return FALSE;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return TRUE;
    }
    // The rest read further into the file.
    const auto readAt = [&](long at, BYTE* out, size_t n) {
        return at >= 0 && std::fseek(file.get(), at, SEEK_SET) == 0 && std::fread(out, 1, n, file.get()) == n;
    };
    const auto little16 = [](const BYTE* p) { return p[0] | p[1] << 8; };
    const auto little32 = [](const BYTE* p) {
        return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
               | static_cast<uint32_t>(p[3]) << 24;
    };
    const auto keep = [&](long w, long h) {
        if (w <= 0 || h <= 0 || w > 0x7FFFFFFFL || h > 0x7FFFFFFFL)
            return FALSE;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return TRUE;
    };
    if (head[0] == 'B' && head[1] == 'M') {
        // The info header's size tells the old form (16-bit sizes) from the
        // newer ones; a negative height counts rows from the top.
        BYTE info[12];
        if (!readAt(14, info, sizeof info))
            return FALSE;
        if (little32(info) == 12)
            return keep(little16(info + 4), little16(info + 6));
        const auto h = static_cast<int32_t>(little32(info + 8));
        return keep(static_cast<int32_t>(little32(info + 4)), h < 0 ? -static_cast<long>(h) : h);
    }
    if (head[0] == 0x0A && head[1] <= 5 && head[2] == 1) {
        // PCX: the window's inclusive corners.
        return keep(static_cast<long>(little16(head + 8)) - little16(head + 4) + 1,
                    static_cast<long>(little16(head + 10)) - little16(head + 6) + 1);
    }
    const bool bIntel = std::memcmp(head, "II*\0", 4) == 0;
    if (bIntel || std::memcmp(head, "MM\0*", 4) == 0) {
        // TIFF: the first directory's width and length entries.
        const auto u16 = [&](const BYTE* p) { return bIntel ? little16(p) : big16(p); };
        const auto u32 = [&](const BYTE* p) {
            return bIntel ? little32(p)
                          : static_cast<uint32_t>(big16(p)) << 16 | static_cast<uint32_t>(big16(p + 2));
        };
        const uint32_t directory = u32(head + 4);
        BYTE count[2];
        if (directory > 0x7FFFFFF0u || !readAt(static_cast<long>(directory), count, sizeof count))
            return FALSE;
        long w = 0, h = 0;
        for (int i = 0; i < u16(count) && (w == 0 || h == 0); ++i) {
            BYTE entry[12];
            if (!readAt(static_cast<long>(directory) + 2 + 12L * i, entry, sizeof entry))
                return FALSE;
            const int tag = u16(entry), type = u16(entry + 2);
            const long value = type == 3 ? u16(entry + 8) : type == 4 ? static_cast<long>(u32(entry + 8)) : 0;
            if (tag == 256)
                w = value;
            else if (tag == 257)
                h = value;
        }
        return keep(w, h);
    }
    return FALSE;
}
