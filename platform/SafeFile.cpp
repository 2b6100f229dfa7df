#include "platform/SafeFile.h"

#include "platform/LineStreamBuf.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <condition_variable>
#include <exception>
#include <optional>
#include <mutex>
#include <thread>
#include <set>
#include <fcntl.h>
#include <streambuf>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <algorithm>
#include <atomic>
#include <cstdint>

namespace SafeFile {

namespace {

long long g_writeLimit = -1;

// A file to be written or removed: the path as written.
std::string Target(const CString& path)
{
    return SystemPath::ToSystemTarget(path).str();
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The temporary files of a save: this prefix and six letters or digits.
constexpr char kSavingPrefix[] = ".~saving.";
constexpr size_t kSavingSuffixLength = 6;

// When this program started: a temporary file older than that cannot be a
// save of this run, nor of another run still writing it.
const time_t g_processStart = ::time(nullptr);

// The file a path names once its symbolic links are followed, so that a
// save through a link writes the linked file and leaves the link a link.
// Empty when the links go round in a circle. What the last look found:
// the file itself (its status in st), nothing of that name, or neither (a
// link that could not be read, another error).
enum class LinkEnd { File, Missing, Unknown };

std::string FollowLinks(std::string path, struct stat& st, LinkEnd& end)
{
    constexpr int kMaxLinks = 40;
    end = LinkEnd::Unknown;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                end = LinkEnd::Missing;
            return path;
        }
        if (!S_ISLNK(st.st_mode)) {
            end = LinkEnd::File;
            return path;
        }
        std::vector<char> link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size())
            return path;
        const std::string to(link.data(), static_cast<size_t>(n));
        path = to[0] == '/' ? to : FolderOf(path) + "/" + to;
    }
    errno = ELOOP;
    return std::string();
}

// Where this run's names of temporary files start: random where the
// system gives randomness at once, else the time and the process.
uint64_t NameSeed()
{
    uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof seed))
        return seed;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<uint64_t>(now.tv_sec) << 32) ^ static_cast<uint64_t>(now.tv_nsec)
           ^ (static_cast<uint64_t>(::getpid()) << 16);
}

// Creates a temporary file of a save in the folder, for writing: the
// prefix and six letters or digits, drawn again while the name is taken.
// The permissions given are those of a new file (the creation mask
// applies), so that a new file needs no second call to get them, as one
// made only for its owner (mkstemp) would.
int CreateTemporary(const std::string& folder, mode_t mode, std::string& path)
{
    static const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr uint64_t kCount = sizeof(kCharacters) - 1;
    constexpr int kAttempts = 62 * 62 * 62;
    static std::atomic<uint64_t> next{NameSeed()};
    path.clear();
    path.reserve(folder.size() + sizeof(kSavingPrefix) + kSavingSuffixLength);
    path.append(folder).append("/").append(kSavingPrefix).append(kSavingSuffixLength, 'X');
    const size_t suffix = path.size() - kSavingSuffixLength;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A step of a 64-bit mixing sequence (splitmix64) per name.
        uint64_t bits = next.fetch_add(0x9E3779B97F4A7C15ull, std::memory_order_relaxed) + 0x9E3779B97F4A7C15ull;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ull;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBull;
        bits ^= bits >> 31;
        for (size_t i = 0; i < kSavingSuffixLength; ++i, bits /= kCount)
            path[suffix + i] = kCharacters[bits % kCount];
        int fd;
        do {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Whether this is the first time this run cleans the folder of leftovers. A
// commit may run on a thread of its own (the expanded copy of a compressed
// project is written beside its read).
bool FirstCleaningOf(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> folders;
    const std::lock_guard lock(mutex);
    return folders.insert(folder).second;
}

// Removes what saves interrupted in an earlier run left in the folder: the
// temporary files of this program's own pattern, regular files of this
// user, last written before this run began. Such a file was there at the
// first save of this run into the folder, so the folder is read once: a
// later save there would read the whole listing again for nothing.
void RemoveLeftTemporaries(const std::string& folder)
{
    if (!FirstCleaningOf(folder))
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const size_t prefixLength = sizeof(kSavingPrefix) - 1;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefixLength + kSavingSuffixLength || name.compare(0, prefixLength, kSavingPrefix) != 0)
            continue;
        const std::string path = folder + "/" + name;
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_mtime >= g_processStart)
            continue;
        ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// A block of memory a file is read or written through, kept for the next
// file once this one is done: every open, save and export goes through
// one, and a fresh block each time would cost the allocator fresh pages.
template <size_t Size>
class SpareBlock
{
public:
    static constexpr size_t kSize = Size;
    static char* Take()
    {
        char* block = s_spare.exchange(nullptr, std::memory_order_acquire);
        return block ? block : new char[Size];
    }
    static void GiveBack(char* block) { delete[] s_spare.exchange(block, std::memory_order_acq_rel); }

private:
    static inline std::atomic<char*> s_spare{nullptr};
};

// A file is written a megabyte at a time: a project's save puts its lines
// straight into the block and writes it in one call, a sixteenth of the
// calls (and of the breaks in the formatting) blocks of 64 KB took.
using WriteBlock = SpareBlock<1 << 20>;
using ReadBlock = SpareBlock<8192>;

// A stream buffer over a file descriptor that honours the test write limit.
// A file that fills its first block is written behind the writer: each full
// block goes to a thread of the file's own, which writes it while the
// writer fills the other block, so that the formatting of a large file and
// the system's copying of its bytes run at the same time. A file of one
// block is written on the calling thread, with no thread started for it.
// A write that fails is known by the next block handed over, and by the
// flush that ends the file.
class FdBuf : public CLineStreamBuf
{
public:
    explicit FdBuf(int fd) : m_fd(fd)
    {
        m_buffers[0] = WriteBlock::Take();
        setp(m_buffers[0], m_buffers[0] + WriteBlock::kSize);
    }
    ~FdBuf() override
    {
        sync();
        if (m_worker.joinable()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_bStop = true;
            }
            m_ready.notify_all();
            m_worker.join();
        }
        for (char* block : m_buffers)
            if (block)
                WriteBlock::GiveBack(block);
    }
    FdBuf(const FdBuf&) = delete;
    FdBuf& operator=(const FdBuf&) = delete;

    bool Failed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failed;
    }
    int Fd() const { return m_fd; }
    // Writes the bytes from where they lie, after everything put before
    // them; false once a write has failed.
    bool WriteThrough(const char* s, size_t count)
    {
        if (sync() != 0)
            return false;
        // Nothing is pending now: the worker, if any, waits for a block.
        return Succeeded(WriteAll(s, count));
    }

    // Cuts the file back to its first size bytes and goes on writing
    // there; false once a write has failed.
    bool Truncate(long long size)
    {
        if (sync() != 0)
            return false;
        const bool ok = ::ftruncate(m_fd, static_cast<off_t>(size)) == 0
                        && ::lseek(m_fd, static_cast<off_t>(size), SEEK_SET) == static_cast<off_t>(size);
        if (ok)
            m_written = size;
        return Succeeded(ok);
    }

protected:
    int_type overflow(int_type ch) override
    {
        if (!Hand())
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    // A large piece (a run of a project's key frames formatted apart) is
    // written from where it lies once what was put before it is written:
    // copied into the blocks first, its bytes would be gone over twice.
    std::streamsize xsputn(const char* s, std::streamsize count) override
    {
        constexpr std::streamsize kWrittenWhere = 1 << 16;
        if (count < kWrittenWhere || count <= epptr() - pptr())
            return CLineStreamBuf::xsputn(s, count);
        return WriteThrough(s, static_cast<size_t>(count)) ? count : 0;
    }
    // Everything put is written when it returns.
    int sync() override
    {
        if (!m_worker.joinable()) {
            const bool ok = !m_failed && WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
            if (!ok)
                m_failed = true;
            setp(pbase(), epptr());
            return ok ? 0 : -1;
        }
        if (pptr() > pbase() && !Hand())
            return -1;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_pending == nullptr; });
        if (m_failed)
            errno = m_error;
        return m_failed ? -1 : 0;
    }

private:
    // A write of the caller's that failed marks the file failed, with its
    // reason.
    bool Succeeded(bool ok)
    {
        if (ok)
            return true;
        const int error = errno;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failed = true;
        m_error = error;
        return false;
    }

    // Hands the filled block to the worker once it has written the one
    // before, and goes on in the other block. The worker and the second
    // block are made the first time.
    bool Hand()
    {
        if (!m_worker.joinable()) {
            if (m_failed)
                return false;
            try {
                if (!m_buffers[1])
                    m_buffers[1] = WriteBlock::Take();
                m_worker = std::thread([this] { Run(); });
            } catch (const std::exception&) {
                // No thread or no second block: the block is written here.
                const bool ok = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
                m_failed = !ok;
                setp(pbase(), epptr());
                return ok;
            }
        }
        char* const block = pbase();
        const size_t count = static_cast<size_t>(pptr() - pbase());
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_ready.wait(lock, [this] { return m_pending == nullptr; });
            if (m_failed) {
                errno = m_error;
                return false;
            }
            m_pending = block;
            m_pendingCount = count;
        }
        m_ready.notify_all();
        char* const next = block == m_buffers[0] ? m_buffers[1] : m_buffers[0];
        setp(next, next + WriteBlock::kSize);
        return true;
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_ready.wait(lock, [this] { return m_pending != nullptr || m_bStop; });
            if (m_pending == nullptr)
                return;
            const char* block = m_pending;
            const size_t count = m_pendingCount;
            lock.unlock();
            const bool ok = WriteAll(block, count);
            const int error = errno;
            lock.lock();
            if (!ok) {
                // The writer learns why, as if it had written the block.
                m_failed = true;
                m_error = error;
            }
            m_pending = nullptr;
            m_ready.notify_all();
        }
    }

    // On one thread at a time: the caller's before the worker starts and
    // while no block is pending (a large piece), the worker's otherwise.
    bool WriteAll(const char* p, size_t left)
    {
        while (left > 0) {
            size_t chunk = left;
            if (g_writeLimit >= 0) {
                if (m_written >= g_writeLimit) {
                    errno = ENOSPC;
                    return false;
                }
                chunk = std::min<size_t>(chunk, static_cast<size_t>(g_writeLimit - m_written));
            }
            ssize_t n = ::write(m_fd, p, chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            p += n;
            left -= static_cast<size_t>(n);
            m_written += n;
        }
        return true;
    }

    int m_fd;
    char* m_buffers[2] = {nullptr, nullptr};
    long long m_written = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    const char* m_pending = nullptr;   // the block the worker is to write
    size_t m_pendingCount = 0;
    bool m_failed = false;
    int m_error = 0;
    bool m_bStop = false;
    std::thread m_worker;
};

// A stream buffer reading a file descriptor in small blocks; a read of a
// block or more goes straight into the reader's memory.
class FdInBuf : public std::streambuf
{
public:
    explicit FdInBuf(int fd) : m_fd(fd), m_buffer(ReadBlock::Take()) { setg(m_buffer, m_buffer, m_buffer); }
    ~FdInBuf() override { ReadBlock::GiveBack(m_buffer); }
    FdInBuf(const FdInBuf&) = delete;
    FdInBuf& operator=(const FdInBuf&) = delete;

    // Before the stream's first read: up to count bytes from the start of
    // the file, read as the stream's first block so that the stream does
    // not read them again. -1 once the stream has read.
    int ReadStart(char* to, int count)
    {
        if (m_bStarted)
            return -1;
        underflow();
        const int n = static_cast<int>(std::min<std::streamsize>(count, egptr() - gptr()));
        std::memcpy(to, gptr(), static_cast<size_t>(n));
        return n;
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const ssize_t n = Read(m_buffer, ReadBlock::kSize);
        if (n <= 0)
            return traits_type::eof();
        setg(m_buffer, m_buffer, m_buffer + n);
        return traits_type::to_int_type(*gptr());
    }

    std::streamsize xsgetn(char* s, std::streamsize count) override
    {
        std::streamsize done = std::min<std::streamsize>(count, egptr() - gptr());
        std::memcpy(s, gptr(), static_cast<size_t>(done));
        gbump(static_cast<int>(done));
        while (done < count) {
            if (count - done < static_cast<std::streamsize>(ReadBlock::kSize))
                return underflow() == traits_type::eof() ? done : done + xsgetn(s + done, count - done);
            const ssize_t n = Read(s + done, static_cast<size_t>(count - done));
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    }

private:
    ssize_t Read(char* to, size_t count)
    {
        m_bStarted = true;
        ssize_t n;
        do {
            n = ::read(m_fd, to, count);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    int m_fd;
    bool m_bStarted = false;
    char* m_buffer;
};

} // namespace

void SetWriteLimitForTesting(long long bytes) { g_writeLimit = bytes; }

int OpenRegularFile(const char* systemPath, int flags, struct stat* info)
{
    // Non-blocking, so that a pipe named like a project does not wait for a
    // writer before fstat can tell what it is.
    int fd;
    do {
        fd = ::open(systemPath, flags | O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The status flags are those it was opened with: only O_NONBLOCK of
    // them can change, and it goes.
    ::fcntl(fd, F_SETFL, (flags | O_RDONLY) & ~O_NONBLOCK);
    if (info)
        *info = st;
    return fd;
}

bool OpenInput(const CString& path, std::ifstream& in)
{
    // The stream opens the file only after it has been seen to be a regular
    // one: opening a pipe or a device would wait for a writer that never
    // comes.
    std::string sys;
    int fd = -1;
    if (!SystemPath::WithSystemPath(path, [&](const char* system) {
            fd = OpenRegularFile(system);
            sys = system;
            return fd >= 0;
        }))
        return false;
    in.open(sys, std::ios::in | std::ios::binary);
    ::close(fd);
    return in.is_open();
}

bool OpenOutput(const CString& path, std::ofstream& out)
{
    out.open(Target(path), std::ios::out | std::ios::binary | std::ios::trunc);
    return out.is_open();
}

bool Exists(const CString& path)
{
    struct stat st{};
    return SystemPath::WithSystemPath(path, [&st](const char* system) { return ::stat(system, &st) == 0; })
           && S_ISREG(st.st_mode);
}

long long Size(const CString& path)
{
    struct stat st{};
    if (!SystemPath::WithSystemPath(path, [&st](const char* system) { return ::stat(system, &st) == 0; })
        || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

bool ReadHead(const CString& path, char* buffer, int count, int& read)
{
    // Read from the descriptor itself: a stream and its buffer would cost
    // more than the few bytes asked for.
    read = 0;
    int fd = -1;
    if (!SystemPath::WithSystemPath(path, [&fd](const char* system) { return (fd = OpenRegularFile(system)) >= 0; }))
        return false;
    while (read < count) {
        const ssize_t n = ::read(fd, buffer + read, static_cast<size_t>(count - read));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        read += static_cast<int>(n);
    }
    ::close(fd);
    return true;
}

bool Remove(const CString& path)
{
    const std::string p = Target(path);
    return ::unlink(p.c_str()) == 0 || errno == ENOENT;
}

bool Copy(const CString& from, const CString& to)
{
    CInputFile input;
    if (!input.Open(from))
        return false;
    std::istream& in = input.Stream();
    CAtomicFile out;
    if (!out.Open(to))
        return false;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof(buffer));
        const std::streamsize n = in.gcount();
        if (n > 0 && !out.Stream().write(buffer, n))
            return false;
    }
    if (in.bad())
        return false;
    return out.Commit();
}

// ---------------------------------------------------------------------------

// The buffer and the stream live in place while the file is open.
struct CInputFile::Impl
{
    int fd = -1;
    long long size = -1;
    std::optional<FdInBuf> buf;
    std::optional<std::istream> stream;
};

CInputFile::CInputFile() : m_impl(std::make_unique<Impl>()) {}

CInputFile::~CInputFile() { Close(); }

bool CInputFile::Open(const CString& path)
{
    Close();
    struct stat st{};
    int fd = -1;
    if (!SystemPath::WithSystemPath(path,
                                    [&](const char* system) { return (fd = OpenRegularFile(system, 0, &st)) >= 0; }))
        return false;
    m_impl->fd = fd;
    m_impl->size = static_cast<long long>(st.st_size);
    m_impl->buf.emplace(fd);
    m_impl->stream.emplace(&*m_impl->buf);
    return true;
}

void CInputFile::Close()
{
    if (m_impl->fd < 0)
        return;
    m_impl->stream.reset();
    m_impl->buf.reset();
    ::close(m_impl->fd);
    m_impl->fd = -1;
    m_impl->size = -1;
}

long long CInputFile::Size() const { return m_impl->size; }

int CInputFile::ReadHead(char* buffer, int count)
{
    // Served by the stream's first block while it has not read; what that
    // block lacks, and every head asked for later, is read where it lies.
    int read = m_impl->buf && count > 0 ? std::max(0, m_impl->buf->ReadStart(buffer, count)) : 0;
    while (m_impl->fd >= 0 && read < count) {
        const ssize_t n = ::pread(m_impl->fd, buffer + read, static_cast<size_t>(count - read), read);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        read += static_cast<int>(n);
    }
    return read;
}

std::istream& CInputFile::Stream()
{
    static std::istream failed(nullptr);
    if (!m_impl->stream)
        return failed;
    return *m_impl->stream;
}

// ---------------------------------------------------------------------------

// The buffer and the stream live in place while the file is open: one
// allocation for the file, not three.
struct CAtomicFile::Impl
{
    std::string target;
    std::string folder;   // the target's
    std::string temp;
    std::optional<FdBuf> buf;
    std::optional<std::ostream> stream;
    bool open = false;
};

CAtomicFile::CAtomicFile() : m_impl(std::make_unique<Impl>()) {}

CAtomicFile::~CAtomicFile() { Abandon(); }

bool CAtomicFile::Open(const CString& target) { return Open(target, nullptr); }

bool CAtomicFile::Open(const CString& target, const SystemPath::TargetStatus& looked)
{
    return Open(target, &looked);
}

bool CAtomicFile::Open(const CString& target, const SystemPath::TargetStatus* looked)
{
    Abandon();
    struct stat former{};
    LinkEnd end = LinkEnd::Unknown;
    if (looked && looked->bNoLink) {
        // The caller's look is the one FollowLinks would make: the path
        // itself, no link to follow.
        m_impl->target = Target(target);
        end = looked->bExists ? LinkEnd::File : LinkEnd::Missing;
        former.st_mode = static_cast<mode_t>(looked->nMode);
    } else {
        m_impl->target = FollowLinks(Target(target), former, end);
        looked = nullptr;
    }
    if (m_impl->target.empty())
        return false;
    // A file its owner made read-only is not replaced behind their back.
    // Where the links were not followed to the file or to nothing, the
    // system's own following says whether there is one. The status read
    // here, the file's own, tells a read-only file and gives the
    // permissions to keep: the file is not looked at again.
    const bool replacing = end == LinkEnd::File
                           || (end == LinkEnd::Unknown && ::stat(m_impl->target.c_str(), &former) == 0);
    if (replacing
        && (looked ? looked->bReadOnly
                   : (former.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
                         || ::access(m_impl->target.c_str(), W_OK) != 0)) {
        errno = EACCES;
        return false;
    }
    // A new file is read by others as a newly created file would be; the
    // new content of a file replaced keeps that file's permissions.
    m_impl->folder = FolderOf(m_impl->target);
    std::string temp;
    const int fd = CreateTemporary(m_impl->folder, replacing ? 0600 : 0666, temp);
    if (fd < 0)
        return false;
    if (replacing)
        ::fchmod(fd, former.st_mode & 07777);
    m_impl->temp = std::move(temp);
    m_impl->buf.emplace(fd);
    m_impl->stream.emplace(&*m_impl->buf);
    m_impl->open = true;
    return true;
}

std::ostream& CAtomicFile::Stream()
{
    static std::ostream failed(nullptr);
    if (!m_impl->open)
        return failed;
    return *m_impl->stream;
}

bool CAtomicFile::Write(const char* data, size_t size)
{
    return m_impl->open && m_impl->stream->good() && m_impl->buf->WriteThrough(data, size);
}

bool CAtomicFile::Truncate(long long size)
{
    return m_impl->open && m_impl->stream->good() && m_impl->buf->Truncate(size);
}

bool CAtomicFile::Commit(bool bSync)
{
    if (!m_impl->open)
        return false;
    // A file of the run's own temporary folder goes with the run: forcing
    // it to the disk buys nothing.
    if (UserFolders::IsInRunTempFolder(m_impl->target))
        bSync = false;
    std::ostream& out = *m_impl->stream;
    out.flush();
    const int fd = m_impl->buf->Fd();
    bool ok = out.good() && !m_impl->buf->Failed() && (!bSync || ::fsync(fd) == 0);
    m_impl->stream.reset();
    m_impl->buf.reset();
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(m_impl->temp.c_str(), m_impl->target.c_str()) != 0)
        ok = false;
    if (!ok) {
        ::unlink(m_impl->temp.c_str());
        m_impl->open = false;
        return false;
    }
    // The new name is made durable with the folder.
    const std::string& folder = m_impl->folder;
    int dir = bSync ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    m_impl->open = false;
    RemoveLeftTemporaries(folder);
    return true;
}

void CAtomicFile::Abandon()
{
    if (!m_impl || !m_impl->open)
        return;
    const int fd = m_impl->buf->Fd();
    m_impl->stream.reset();
    m_impl->buf.reset();
    ::close(fd);
    ::unlink(m_impl->temp.c_str());
    m_impl->open = false;
}

} // namespace SafeFile
