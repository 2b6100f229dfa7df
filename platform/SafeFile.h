// Files written so that a failure never damages what was there before: the
// new content goes to a temporary file beside the target, is flushed to the
// disk and only then takes the target's name in one step. Also the plain
// byte-stream files the project reader and writer use, opened from program
// paths.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <fstream>
#include <istream>
#include <memory>

struct stat;

namespace SystemPath {
struct TargetStatus;
}

namespace SafeFile {

// Opens a file for reading or for writing (truncated) in binary mode. A file
// read may be a path from a project file (see SystemPath::ToSystem) and opens
// only when it is a regular file (never a pipe, a device or a folder); a file
// written, replaced or removed is always the path as written
// (SystemPath::ToSystemTarget).
bool OpenInput(const CString& path, std::ifstream& in);

// Opens a system path (already converted) for reading, with the extra open
// flags given, and keeps it open only when it names a regular file: a pipe, a
// device or a socket is refused without waiting for a writer (errno EINVAL),
// a folder with EISDIR. Answers the descriptor, ready for blocking reads, or
// -1 with errno set. Every reader of outside files goes through it. The
// file's status, read to tell what it is, is given in info when asked for.
int OpenRegularFile(const char* systemPath, int flags = 0, struct stat* info = nullptr);
bool OpenOutput(const CString& path, std::ofstream& out);

// Whether a file exists / its size in bytes (-1 when it cannot be read).
bool Exists(const CString& path);
long long Size(const CString& path);
// Up to count first bytes of a file; false when it cannot be opened.
bool ReadHead(const CString& path, char* buffer, int count, int& read);

// Deletes a file; false when it could not be deleted (a missing file is no failure).
bool Remove(const CString& path);

// Copies a file over another: the copy is written beside the target and
// renamed over it, so the target is either the old or the complete new file.
bool Copy(const CString& from, const CString& to);

// A regular file opened once for reading (as OpenInput opens it): its size,
// its first bytes and its content as a stream, all through one descriptor.
class CInputFile
{
public:
    CInputFile();
    ~CInputFile();
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;

    // False (errno set) when the path names no regular file that can be read.
    bool Open(const CString& path);
    void Close();
    // The size in bytes when it was opened.
    long long Size() const;
    // Up to count bytes from the start of the file, whatever the stream has
    // read; the stream's place is left where it was.
    int ReadHead(char* buffer, int count);
    // The content from the start; a failed stream when not open.
    std::istream& Stream();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A test hook standing in for a full disk: every file written through this
// namespace fails once the given number of bytes has been written to it
// (negative: no limit).
void SetWriteLimitForTesting(long long bytes);

// An output file that takes its name only when it is committed.
class CAtomicFile
{
public:
    CAtomicFile();
    ~CAtomicFile();   // abandons an uncommitted file
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file beside the target; false when the target's
    // folder cannot be written, or when the target exists and may not be
    // written (errno EACCES): a read-only file is never replaced. The new
    // file gets the permissions of the file it replaces. A target that is a
    // symbolic link is written where the link points (beside that file,
    // renamed in its own folder): the link stays a link.
    bool Open(const CString& target);
    // The same for a target the caller has just looked at
    // (SystemPath::LookAtTarget): where that look found no link, what it
    // found is taken instead of looking again.
    bool Open(const CString& target, const SystemPath::TargetStatus& looked);
    std::ostream& Stream();
    // Writes the bytes to the file from where they lie, after what was put
    // into the stream, without copying them through the stream's blocks: for
    // a writer that fills large blocks of its own. False once a write has
    // failed (the commit then fails too).
    bool Write(const char* data, size_t size);
    // Takes back what was written after the first size bytes: the file is
    // cut there and the next bytes go there. False once a write has failed.
    bool Truncate(long long size);
    // Flushes, syncs and renames the file over the target; false (and the
    // target untouched) when any of it fails. After the run's first commit
    // into a folder, the temporary files that saves into that folder left
    // when they were cut short in an earlier run are removed. A scratch copy
    // that only this run reads (bSync false), and any file of the run's
    // temporary folder, is renamed without being forced to the disk first.
    bool Commit(bool bSync = true);
    // Deletes the temporary file.
    void Abandon();

private:
    bool Open(const CString& target, const SystemPath::TargetStatus* looked);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace SafeFile
