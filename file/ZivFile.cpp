#include "file/ZivFile.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "common/TextFile.h"
#include "effects/Preloader.h"
#include "file/EditFile.h"
#include "file/HsBuffer.h"
#include "file/OpenFile.h"
#include "file/ZivTagStream.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/Skeleton.h"
#include "model/ZivProject.h"
#include "model/ZivMovie.h"
#include "platform/ModalGate.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"
#include "platform/Zlib.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

long long CZivFile::s_nMaxExpandedSize = 1LL << 30;

namespace {

// A failure of the open, about the file: the run's report tells it as the
// message box it was.
void TellFailure(const CString& text, const CString& path = CString())
{
    QxRunReport().Tell(text, MB_OK, ReportSeverity::kError, path);
}

// The header items in their order: tag, long form, least version, the name
// its message gives, and the range of its value: what the program lets the
// author set (the frame rate up to what the preferences and the SWF format
// take). A value outside it is no file of the program's and would overflow
// the arithmetic of the stage, the timing and the export.
struct HeaderItem
{
    enum Field { Width, Height, FrameRate, Background, TraceImage, ImageX, ImageY, Quality, SoundQuality, SoundBits,
                 DefaultTweens };
    Field field;
    const char* tag;
    const char* longTag;
    int version;
    const char* shown;
    long long least;
    long long most;
};

constexpr long long kAnyInt = 1LL << 32;
// How far the trace image may lie from the stage: far beyond any screen,
// well within the arithmetic that places it.
constexpr long long kMaxImageOffset = 1000000;

const HeaderItem kHeader[] = {
    {HeaderItem::Width, "$mw$", "$moviewidth$", 0, "$mw$", 1, 2880},
    {HeaderItem::Height, "$mh$", "$movieheight$", 0, "$mh$", 1, 2880},
    {HeaderItem::FrameRate, "$fr$", "$framerate$", 0, "$framerate$", 1, 255},
    {HeaderItem::Background, "$bgc$", "$bgcolor$", 0, "$bgcolor$", -kAnyInt, kAnyInt},
    {HeaderItem::TraceImage, "$jpeg$", nullptr, 3, "$jpeg$", 0, 0},
    {HeaderItem::ImageX, "$xi$", "$ximage$", 4, "$ximage$", -kMaxImageOffset, kMaxImageOffset},
    {HeaderItem::ImageY, "$yi$", "$yimage$", 4, "$yimage$", -kMaxImageOffset, kMaxImageOffset},
    {HeaderItem::Quality, "$q$", "$quality$", 6, "$quality$", 0, 100},
    {HeaderItem::SoundQuality, "$sq$", nullptr, 8, "$sq$", 0, 100},
    {HeaderItem::SoundBits, "$sb$", nullptr, 16, "$sb$", -kAnyInt, kAnyInt},
    {HeaderItem::DefaultTweens, "$dt$", "$defaulttweens$", 0, "$defaulttweens$", 0, 10000},
};

} // namespace

CZivFile::CZivFile(CZivProjectFile* pDoc, const CString& path)
    : m_pDoc(pDoc), m_pProject(QxProjectOf(pDoc)), m_pContext(QxRecordContextOf(pDoc)), m_strPath(path),
      m_pMovie(m_pProject ? m_pProject->GetCurrentMovie() : nullptr),
      m_pMovieHolder(m_pProject ? m_pProject->GetCurrentMovieHolder() : nullptr),
      m_Line(std::make_unique_for_overwrite<char[]>(kZivLineBufferSize))
{
    m_Line[0] = '\0';
}

CZivFile::~CZivFile() = default;

void CZivFile::RestoreCurrentMovie()
{
    if (m_pDoc)
        CCurrentMovieSaver(m_pDoc).SetMovie(m_pMovieHolder);
}

namespace {

// Waits for every expansion running on this thread before another file is
// expanded; false after the failure's message of one of them.
bool SettleRunningExpansions();

} // namespace

int CZivFile::ExpandInto(const CString& source, std::ostream& out, const CString& writeFailed)
{
    // What an expansion running on this thread writes comes before.
    if (!SettleRunningExpansions())
        return 0;
    CHsBuffer buffer(kZivGzBufferSize);
    if (!buffer.IsValid()) {
        TellFailure("Out of memory", source);
        return 0;
    }
    CGzFile gz;
    if (!gz.Open(source, "rb")) {
        TellFailure("Unable to open zlib file in CZivDoc::OnOpen\r\n" + source, source);
        return 0;
    }
    // A failure names the file and what failed: reading the compressed
    // data, or writing its expanded copy.
    const CString readFailed = "Unable to expand data using gzread\r\n" + source;
    long long total = 0;
    for (;;) {
        const int count = gz.Read(buffer.GetData(), static_cast<unsigned>(buffer.GetSize()));
        total += count > 0 ? count : 0;
        // A damaged stream, or more than a project can be.
        if (count < 0 || total > s_nMaxExpandedSize) {
            TellFailure(readFailed, source);
            return 0;
        }
        if (!out.write(reinterpret_cast<char*>(buffer.GetData()), count)) {
            TellFailure(writeFailed, source);
            return 0;
        }
        if (count < buffer.GetSize())
            break;
    }
    gz.Close();
    return 1;
}

// ---------------------------------------------------------------------------
// The expansion of a compressed project while it is read

// A worker thread expands the gzip stream and writes the expanded copy
// ("~temp.ziv") as a whole expansion would, and hands what it expands to the
// reader in chunks through a short queue; the reader takes them as its stream
// buffer. The worker touches only the compressed file, the copy and the
// queue: every message is shown by the reading thread.
//
// Nothing the read shows may come before the expansion's own failure, so
// every modal on the reading thread first waits for the worker (the gate of
// the open). The worker queues no more once it is waited for: what it has
// not queued then is read from the copy it made.
class CZivExpansionPipe final : public std::streambuf, public ZivRecordContext::SlotSource
{
public:
    CZivExpansionPipe() : m_pOuter(t_pRunning) {}
    ~CZivExpansionPipe() override;
    CZivExpansionPipe(const CZivExpansionPipe&) = delete;
    CZivExpansionPipe& operator=(const CZivExpansionPipe&) = delete;

    // Starts the worker on the opened copy and compressed file. The texts
    // are the failures' messages: the data could not be expanded, or the
    // copy could not be written.
    void Start(std::unique_ptr<SafeFile::CAtomicFile> pOut, std::unique_ptr<CGzFile> pGz, const CString& temp,
               const CString& readFailed, const CString& writeFailed);
    // Once the copy is in place, a second copy of it goes to the path (for
    // the author to read the project as text).
    void KeepPlainCopy(const CString& path) { m_strPlainCopy = path; }
    // Waits for the worker. True when it expanded the whole stream and put
    // the copy in place; false after the message of its failure (shown at
    // the first answer that is false, once).
    bool Settle();
    // Whether a modal of the read may be shown now: only once the worker has
    // ended well (its failure's message passes while it is shown).
    bool MayShowModal() { return m_bShowing || Settle(); }
    // The bytes of the stream known: those queued so far, or after Settle
    // the whole stream's.
    long long KnownSize();
    long long MoreSlots(bool bWait) override;
    // Waits for every expansion running on this thread; false after the
    // failure's message of one of them.
    static bool SettleRunning();

protected:
    int_type underflow() override;

private:
    // As many reads of the compressed file as a whole expansion makes, four
    // to a chunk; two chunks queued at most. What is in flight stays 1 MB
    // whatever the project's size: the chunks queued, the one being filled
    // and the one being read (chunks of one or two reads, with less in
    // flight, made the open of 1,000 key frames a fifth slower: the reader
    // took them from the worker twice or four times as often).
    static constexpr size_t kReadSize = kZivGzBufferSize;
    static constexpr size_t kReadsPerChunk = 4;
    static constexpr size_t kChunkSize = kReadSize * kReadsPerChunk;
    static constexpr size_t kQueuedChunks = 2;
    enum class State { Running, Done, ReadFailed, WriteFailed, OutOfMemory };
    struct Chunk
    {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };

    void Run();
    // The worker's: a chunk to fill, and the chunk filled.
    Chunk TakeSpare();
    void Queue(Chunk&& chunk);
    // Makes chunk the buffer's bytes.
    int_type Deliver(Chunk&& chunk);

    static thread_local CZivExpansionPipe* t_pRunning;

    std::unique_ptr<SafeFile::CAtomicFile> m_pOut;
    std::unique_ptr<CGzFile> m_pGz;
    CString m_strTemp;
    CString m_strReadFailed;
    CString m_strWriteFailed;
    CString m_strPlainCopy;
    std::thread m_worker;
    CZivExpansionPipe* m_pOuter;
    bool m_bStarted = false;

    // Shared with the worker, under the mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Chunk> m_queue;
    std::vector<Chunk> m_spare;
    State m_state = State::Running;
    bool m_bWaitedFor = false;        // the worker queues no more
    long long m_nQueued = 0;          // the bytes queued, in all
    long long m_nExpanded = 0;        // the stream's bytes, once the worker has ended

    // The reading thread's.
    Chunk m_current;
    bool m_bSettled = false;
    bool m_bReported = false;
    bool m_bShowing = false;
    long long m_nSlotsGiven = 0;
    // The bytes not queued, read from the copy.
    std::ifstream m_rest;
    bool m_bRest = false;
};

thread_local CZivExpansionPipe* CZivExpansionPipe::t_pRunning = nullptr;

CZivExpansionPipe::~CZivExpansionPipe()
{
    if (m_bStarted) {
        {
            std::lock_guard lock(m_mutex);
            m_bWaitedFor = true;
        }
        m_changed.notify_all();
        if (m_worker.joinable())
            m_worker.join();
    }
    if (t_pRunning == this)
        t_pRunning = m_pOuter;
}

void CZivExpansionPipe::Start(std::unique_ptr<SafeFile::CAtomicFile> pOut, std::unique_ptr<CGzFile> pGz,
                              const CString& temp, const CString& readFailed, const CString& writeFailed)
{
    m_pOut = std::move(pOut);
    m_pGz = std::move(pGz);
    m_strTemp = temp;
    m_strReadFailed = readFailed;
    m_strWriteFailed = writeFailed;
    m_bStarted = true;
    t_pRunning = this;
    try {
        m_worker = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: the whole stream is expanded first, and read
        // from the copy.
        m_bWaitedFor = true;
        Run();
    }
}

CZivExpansionPipe::Chunk CZivExpansionPipe::TakeSpare()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_spare.empty()) {
            Chunk chunk = std::move(m_spare.back());
            m_spare.pop_back();
            chunk.size = 0;
            return chunk;
        }
    }
    Chunk chunk;
    chunk.data.reset(new (std::nothrow) char[kChunkSize]);
    return chunk;
}

void CZivExpansionPipe::Queue(Chunk&& chunk)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_bWaitedFor || m_queue.size() < kQueuedChunks; });
        if (m_bWaitedFor) {
            m_spare.push_back(std::move(chunk));
            return;
        }
        m_nQueued += static_cast<long long>(chunk.size);
        m_queue.push_back(std::move(chunk));
    }
    m_changed.notify_all();
}

void CZivExpansionPipe::Run()
{
    // The reads, their checks and the writes of a whole expansion, in its
    // order.
    long long total = 0;
    State result = State::Done;
    for (bool bEnd = false; !bEnd && result == State::Done;) {
        Chunk chunk = TakeSpare();
        if (!chunk.data) {
            result = State::OutOfMemory;
            break;
        }
        for (size_t i = 0; i < kReadsPerChunk && !bEnd; ++i) {
            const int count = m_pGz->Read(chunk.data.get() + chunk.size, static_cast<unsigned>(kReadSize));
            total += count > 0 ? count : 0;
            // A damaged stream, or more than a project can be.
            if (count < 0 || total > CZivFile::s_nMaxExpandedSize) {
                result = State::ReadFailed;
                break;
            }
            chunk.size += static_cast<size_t>(count);
            bEnd = static_cast<size_t>(count) < kReadSize;
        }
        // The copy is written from the chunk itself, not through blocks of
        // the file's own: what was read before a failed read too, so that a
        // copy that could not be written is said first, as a whole
        // expansion says it.
        if (chunk.size > 0 && !m_pOut->Write(chunk.data.get(), chunk.size)) {
            result = State::WriteFailed;
            break;
        }
        if (result == State::Done)
            Queue(std::move(chunk));
    }
    if (result == State::Done) {
        m_pGz->Close();
        // The expanded copy is read once, now: it need not reach the disk.
        // The former copy (of the project opened before) goes first: a file
        // put in place of another one has its data written out at once by
        // the file system, which costs more than the rest of the copy's
        // writing, while one put under a free name stays in memory.
        SafeFile::Remove(m_strTemp);
        if (!m_pOut->Commit(false))
            result = State::WriteFailed;
    }
    {
        std::lock_guard lock(m_mutex);
        m_state = result;
        m_nExpanded = total;
    }
    m_changed.notify_all();
}

bool CZivExpansionPipe::Settle()
{
    if (!m_bSettled) {
        {
            std::unique_lock lock(m_mutex);
            m_bWaitedFor = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_state != State::Running; });
        }
        if (m_worker.joinable())
            m_worker.join();
        m_bSettled = true;
        // What the worker did not queue is read from the copy, opened now:
        // a later read may put another copy in its place.
        if (m_state == State::Done && m_nQueued < m_nExpanded) {
            m_bRest = SafeFile::OpenInput(m_strTemp, m_rest)
                      && m_rest.seekg(static_cast<std::streamoff>(m_nQueued));
        }
        m_pGz.reset();
        m_pOut.reset();
        // A plain copy that cannot be made is said; the read goes on.
        if (m_state == State::Done && !m_strPlainCopy.IsEmpty() && !SafeFile::Copy(m_strTemp, m_strPlainCopy)) {
            ReportLastError("CopyFile");
            QxRunReport().Tell(QxLoadText(2007), MB_OK, ReportSeverity::kWarning, m_strPlainCopy);
        }
    }
    if (m_state == State::Done)
        return true;
    if (!m_bReported) {
        m_bReported = true;
        m_bShowing = true;
        TellFailure(m_state == State::ReadFailed    ? m_strReadFailed
                    : m_state == State::WriteFailed ? m_strWriteFailed
                                                    : CString("Out of memory"));
        m_bShowing = false;
    }
    return false;
}

bool CZivExpansionPipe::SettleRunning()
{
    for (CZivExpansionPipe* p = t_pRunning; p; p = p->m_pOuter)
        if (!p->Settle())
            return false;
    return true;
}

long long CZivExpansionPipe::KnownSize()
{
    std::lock_guard lock(m_mutex);
    return m_bSettled && m_state == State::Done ? m_nExpanded : m_nQueued;
}

long long CZivExpansionPipe::MoreSlots(bool bWait)
{
    if (bWait)
        Settle();
    const long long slots = KnownSize() / CZivFile::kZivMinRecordBytes;
    const long long more = slots - m_nSlotsGiven;
    m_nSlotsGiven = slots;
    return more;
}

CZivExpansionPipe::int_type CZivExpansionPipe::Deliver(Chunk&& chunk)
{
    m_current = std::move(chunk);
    char* p = m_current.data.get();
    setg(p, p, p + m_current.size);
    return traits_type::to_int_type(*p);
}

CZivExpansionPipe::int_type CZivExpansionPipe::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    setg(nullptr, nullptr, nullptr);
    Chunk chunk;
    {
        std::unique_lock lock(m_mutex);
        if (m_current.data)
            m_spare.push_back(std::move(m_current));
        for (;;) {
            if (m_state != State::Running && m_state != State::Done)
                return traits_type::eof();
            if (!m_queue.empty()) {
                chunk = std::move(m_queue.front());
                m_queue.pop_front();
                break;
            }
            if (m_state == State::Done)
                break;
            m_changed.notify_all();
            m_changed.wait(lock);
        }
        if (!chunk.data && m_bRest && !m_spare.empty()) {
            chunk = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    m_changed.notify_all();
    if (chunk.size > 0)
        return Deliver(std::move(chunk));
    if (!m_bRest)
        return traits_type::eof();
    if (!chunk.data)
        chunk.data = std::make_unique_for_overwrite<char[]>(kChunkSize);
    m_rest.read(chunk.data.get(), static_cast<std::streamsize>(kChunkSize));
    chunk.size = static_cast<size_t>(std::max<std::streamsize>(m_rest.gcount(), 0));
    if (chunk.size == 0) {
        m_bRest = false;
        return traits_type::eof();
    }
    return Deliver(std::move(chunk));
}

namespace {

bool SettleRunningExpansions()
{
    return CZivExpansionPipe::SettleRunning();
}

} // namespace

int CZivFile::StartExpansion(CZivExpansionPipe& expansion)
{
    // An expansion that runs on this thread (of the project whose read this
    // one is part of) ends first: its copy comes before this one's.
    if (!SettleRunningExpansions())
        return 0;
    const CString folder = UserFolders::TempFolder();
    const CString temp = folder + "/~temp.ziv";
    auto pOut = std::make_unique<SafeFile::CAtomicFile>();
    if (folder.IsEmpty() || !pOut->Open(temp)) {
        CString text;
        text.Format("CZivFile: unable to open for writing file\r\n%s\r\nError number = %d", static_cast<LPCTSTR>(temp),
                    errno);
        TellFailure(text, temp);
        return 0;
    }
    const CString writeFailed = "CZivFile: unable to write the expanded copy\r\n" + temp + "\r\nof\r\n" + m_strPath;
    {
        const CHsBuffer buffer(kZivGzBufferSize);
        if (!buffer.IsValid()) {
            TellFailure("Out of memory", m_strPath);
            return 0;
        }
    }
    auto pGz = std::make_unique<CGzFile>();
    if (!pGz->Open(m_strPath, "rb")) {
        TellFailure("Unable to open zlib file in CZivDoc::OnOpen\r\n" + m_strPath, m_strPath);
        return 0;
    }
    // The option file of the program may ask for a plain copy of every
    // expanded project beside the expansion.
    if (const CAppValues* pValues = QxAppValues(); pValues && pValues->KeepsPlainProjectCopy())
        expansion.KeepPlainCopy(folder + "/~ascii.ziv");
    // A failure names the file and what failed: reading the compressed
    // data, or writing its expanded copy.
    expansion.Start(std::move(pOut), std::move(pGz), temp, "Unable to expand data using gzread\r\n" + m_strPath,
                    writeFailed);
    return 1;
}

bool CZivFile::FitsStream(long long n)
{
    if (n <= MaxCount())
        return true;
    if (!m_pExpansion)
        return false;
    m_nStreamSize = m_pExpansion->KnownSize();
    if (n <= MaxCount())
        return true;
    m_pExpansion->Settle();
    m_nStreamSize = m_pExpansion->KnownSize();
    return n <= MaxCount();
}

int CZivFile::Recognise(const CString& path, SafeFile::CInputFile& file)
{
    char head[9] = {};
    if (!file.Open(path)) {
        const int error = errno;
        TellFailure("Unable to open sFile in CZivDoc before expansion\r\n" + path, path);
        CString text;
        text.Format("Error number = %d", error);
        TellFailure(text, path);
        return 0;
    }
    const int read = file.ReadHead(head, sizeof(head));
    if ((read >= 3 && std::memcmp(head, "$v$", 3) == 0) || (read >= 9 && std::memcmp(head, "$version$", 9) == 0))
        return 1;
    if (read >= 3 && static_cast<unsigned char>(head[0]) == 0x1F && static_cast<unsigned char>(head[1]) == 0x8B
        && head[2] == 0x08)
        return 2;
    TellFailure(QxLoadText(3652) + "\r\n" + path, path);
    return 0;
}

int CZivFile::ReadWhole(const CString& path, std::string& content)
{
    content.clear();
    if (!SettleRunningExpansions())
        return 0;
    SafeFile::CInputFile file;
    const int kind = Recognise(path, file);
    if (kind == 0)
        return 0;
    std::ostringstream text;
    if (kind == 2) {
        file.Close();
        if (!ExpandInto(path, text, "Out of memory"))
            return 0;
    } else if (!(text << file.Stream().rdbuf())) {
        TellFailure(QxLoadText(2038) + " " + path, path);
        return 0;
    }
    content = std::move(text).str();
    return 1;
}

int CZivFile::Open()
{
    if (!m_pDoc)
        return 0;
    // Nothing of an earlier read (its line count, the class it was in)
    // may reach the messages about this file.
    m_pContext->m_FileLineNumber = 0;
    m_pContext->m_LoadingClass.Empty();
    m_bParsing = 0;
    int ok = 0;
    try {
        ok = OpenAndRead();
    } catch (const std::bad_alloc&) {
        // Counts that passed every check can still ask for more memory than
        // there is: the read ends as a damaged file's does, and this is the
        // one message about it (the records were not at fault).
        m_bParsing = 0;
        ok = 0;
        TellFailure("Out of memory while reading the file\r\n" + m_strPath, m_strPath);
    }
    if (!ok)
        RestoreCurrentMovie();
    m_pReadPreloader.reset();
    m_pReadJQueryScript.reset();
    return ok;
}

namespace {

// The innermost content held on this thread.
thread_local CZivFile::CHeldContent* t_pHeldContent = nullptr;

} // namespace

CZivFile::CHeldContent::CHeldContent(const CString& path) : m_strPath(path), m_pOuter(t_pHeldContent)
{
    m_bHeld = ReadWhole(path, m_Content) ? TRUE : FALSE;
    t_pHeldContent = this;
}

CZivFile::CHeldContent::~CHeldContent()
{
    // Holders usually end innermost first; one that ends earlier is taken
    // out of the chain where it stands.
    if (t_pHeldContent == this) {
        t_pHeldContent = m_pOuter;
        return;
    }
    for (CHeldContent* p = t_pHeldContent; p; p = p->m_pOuter) {
        if (p->m_pOuter == this) {
            p->m_pOuter = m_pOuter;
            return;
        }
    }
}

BOOL CZivFile::CHeldContent::IsHeldFor(const CString& path)
{
    for (const CHeldContent* p = t_pHeldContent; p; p = p->m_pOuter)
        if (p->m_bHeld && p->m_strPath == path)
            return TRUE;
    return FALSE;
}

int CZivFile::OpenAndRead()
{
    SafeFile::CInputFile file;
    // Made only for content held in memory: a stream costs more to make
    // than a small project takes to read.
    std::optional<std::istringstream> held;
    // A compressed project is read as it is expanded.
    std::optional<CZivExpansionPipe> expansion;
    std::optional<std::istream> expanded;
    std::istream* pSource = nullptr;
    long long nSizeHint = -1;
    const CHeldContent* pHeld = t_pHeldContent;
    while (pHeld && !(pHeld->m_bHeld && pHeld->m_strPath == m_strPath))
        pHeld = pHeld->m_pOuter;
    if (pHeld) {
        held.emplace(pHeld->m_Content);
        pSource = &*held;
        m_nStreamSize = static_cast<long long>(pHeld->m_Content.size());
        nSizeHint = m_nStreamSize;
    } else {
        // The project is opened once: its first bytes tell its kind, and a
        // plain one is read from there. A compressed one is read from its
        // expansion, which goes into the expanded copy at the same time.
        const int kind = Recognise(m_strPath, file);
        if (kind == 0)
            return 0;
        if (kind == 2) {
            file.Close();
            expansion.emplace();
            if (!StartExpansion(*expansion))
                return 0;
            expanded.emplace(&*expansion);
            pSource = &*expanded;
            m_nStreamSize = 0;
        } else {
            pSource = &file.Stream();
            m_nStreamSize = file.Size();
            nSizeHint = m_nStreamSize;
        }
    }
    // Every count of this read, in the reader and in the records' own
    // readers, reserves from one budget; a read inside this one (the
    // components project) has its own, and this one's comes back after it.
    // While the stream is being expanded, the budget grows with it.
    struct BudgetScope
    {
        ZivRecordContext& context;
        long long former;
        ZivRecordContext::SlotSource* pFormerSource;
        BudgetScope(ZivRecordContext& c, long long budget, ZivRecordContext::SlotSource* pSource)
            : context(c), former(c.m_nSlotBudget), pFormerSource(c.m_pSlotSource)
        {
            context.m_nSlotBudget = budget;
            context.m_pSlotSource = pSource;
        }
        ~BudgetScope()
        {
            context.m_nSlotBudget = former;
            context.m_pSlotSource = pFormerSource;
        }
    } budget(*m_pContext, MaxCount(), expansion ? &*expansion : nullptr);
    struct ExpansionScope
    {
        CZivExpansionPipe*& pCurrent;
        CZivExpansionPipe* pFormer;
        ExpansionScope(CZivExpansionPipe*& p, CZivExpansionPipe* pNew) : pCurrent(p), pFormer(p) { pCurrent = pNew; }
        ~ExpansionScope() { pCurrent = pFormer; }
    } expansionScope(m_pExpansion, expansion ? &*expansion : nullptr);
    // Nothing of the read is shown before the expansion has ended well (what
    // the read tells the run's report passes the gate too, whoever answers).
    std::optional<CModalGate> gate;
    if (expansion)
        gate.emplace([&expansion] { return expansion->MayShowModal(); });
    // What the read sets that a failed expansion leaves as it was.
    CZivProject& doc = *m_pProject;
    ZivRecordContext& context = *m_pContext;
    const BOOL oldBonesBefore = context.m_bOldBones;
    const int fileVersionBefore = context.m_FileVersion;
    const int fileWidthBefore = doc.m_FileMovieWidth;
    const int fileHeightBefore = doc.m_FileMovieHeight;
    const COLORREF fileBackgroundBefore = doc.m_FileBackgroundColor;
    const CString projectFolderBefore = doc.m_strProjectFolder;
    const POINT imageOffsetBefore = doc.m_BackgroundImageOffset;
    const int imageQualityBefore = doc.m_nBackgroundJpegQuality;
    const auto expansionFailed = [&] {
        if (!expansion || expansion->Settle())
            return false;
        m_bParsing = 0;
        context.m_FileLineNumber = 0;
        context.m_LoadingClass.Empty();
        context.m_bOldBones = oldBonesBefore;
        context.m_FileVersion = fileVersionBefore;
        doc.m_FileMovieWidth = fileWidthBefore;
        doc.m_FileMovieHeight = fileHeightBefore;
        doc.m_FileBackgroundColor = fileBackgroundBefore;
        doc.m_strProjectFolder = projectFolderBefore;
        doc.m_BackgroundImageOffset = imageOffsetBefore;
        doc.m_nBackgroundJpegQuality = imageQualityBefore;
        return true;
    };
    if (IsOpenFile()) {
        // The files that the project refers to (sounds, bitmaps) are looked
        // for while it is read, relative to the project's own folder.
        const int slash = std::max(m_strPath.ReverseFind('/'), m_strPath.ReverseFind('\\'));
        if (slash >= 0)
            m_pProject->m_strProjectFolder = m_strPath.Left(slash + 1);
    }
    int ok = 0;
    {
        ZivInStream in(*pSource, *m_pContext, nSizeHint);
        m_pContext->m_bOldBones = 0;
        m_bParsing = 1;
        try {
            ok = ReadHeader(in) && ReadBody(in);
        } catch (const std::bad_alloc&) {
            // The expansion's failure, when it failed, is the open's.
            gate.reset();
            if (expansionFailed())
                return 0;
            throw;
        }
    }
    // The read ends with its expansion: the expansion's failure is the
    // open's, whatever the read made of the bytes it had.
    gate.reset();
    if (expansionFailed())
        return 0;
    if (m_pContext->m_bOldBones)
        m_pProject->m_bOldBonesFlag = 1;
    // An opened project brings its own preloader and page script, or none;
    // a failed read leaves the document's.
    if (ok && IsOpenFile()) {
        m_pProject->SetPreloader(m_pReadPreloader.release());
        m_pProject->SetJQueryScript(m_pReadJQueryScript.release());
    }
    return ok;
}

bool CZivFile::TakeSlots(long long n)
{
    return m_pContext->TakeSlots(n);
}

int CZivFile::ReadHeader(ZivInStream& in)
{
    CZivProject& doc = *m_pProject;
    ZivRecordContext& context = *m_pContext;
    char* line = m_Line.get();
    context.m_FileLineNumber = 0;
    context.m_LoadingClass = "CZivDoc";
    in.ReadLine(line, kZivLineLimit);
    if (std::strcmp(line, "$v$") != 0 && std::strcmp(line, "$version$") != 0) {
        TellFailure(QxLoadText(2586), m_strPath);
        return 0;
    }
    context.m_FileVersion = in.ReadInt(line, kZivLineLimit);
    if (context.m_FileVersion > doc.m_nProjectFileVersion)
        QxRunReport().Tell(QxLoadText(2044), MB_OK, ReportSeverity::kWarning, m_strPath);
    in.ReadLine(line, kZivLineLimit);
    if (std::strcmp(line, "$lang$") == 0) {
        in.ReadLine(line, kZivLineLimit);
        in.ReadLine(line, kZivLineLimit);
    }
    const bool apply = IsOpenFile() != 0;
    bool first = true;
    for (const HeaderItem& item : kHeader) {
        if (item.version > context.m_FileVersion)
            continue;
        if (!first)
            in.ReadLine(line, kZivLineLimit);
        first = false;
        if (std::strcmp(line, item.tag) != 0 && !(item.longTag && std::strcmp(line, item.longTag) == 0)) {
            ZivTagStreamError::ExpectedTag(item.shown, "CZivDoc");
            return 0;
        }
        if (item.field == HeaderItem::TraceImage) {
            CString file = in.ReadText(line, kZivLineLimit);
            // Written relative to the project's folder where it could be;
            // the document keeps the full path.
            if (apply && !file.IsEmpty())
                doc.MakeAbsolutePath(file);
            if (apply)
                doc.m_strBackgroundImageFile = file;
            continue;
        }
        const int v = in.ReadInt(line, kZivLineLimit);
        if (v < item.least || v > item.most) {
            ZivTagStreamError::BadValue(item.shown, "CZivDoc");
            return 0;
        }
        switch (item.field) {
        case HeaderItem::Width:
            doc.m_FileMovieWidth = v;
            if (apply)
                doc.m_nMovieWidth = v;
            break;
        case HeaderItem::Height:
            doc.m_FileMovieHeight = v;
            if (apply)
                doc.m_nMovieHeight = v;
            break;
        case HeaderItem::Background:
            doc.m_FileBackgroundColor = static_cast<COLORREF>(v);
            if (apply)
                doc.m_crBackground = static_cast<COLORREF>(v);
            break;
        case HeaderItem::FrameRate:
            if (apply)
                doc.m_nFrameRate = v;
            break;
        case HeaderItem::ImageX:
            if (apply)
                doc.m_TraceImageX = doc.m_BackgroundImageOffset.x = v;
            break;
        case HeaderItem::ImageY:
            if (apply)
                doc.m_TraceImageY = doc.m_BackgroundImageOffset.y = v;
            break;
        case HeaderItem::Quality:
            if (apply)
                doc.m_Quality = doc.m_nBackgroundJpegQuality = v > 95 ? 95 : v;
            break;
        case HeaderItem::SoundQuality:
            if (apply)
                doc.m_JpegQuality = v;
            break;
        case HeaderItem::SoundBits:
            if (apply)
                doc.m_WavCompressionBits = v;
            break;
        case HeaderItem::DefaultTweens:
            if (apply)
                doc.m_nDefaultTweens = v;
            break;
        case HeaderItem::TraceImage:
            break;
        }
    }
    if (context.m_FileVersion < 72)
        return ReadLegacyPreloader(in);
    return 1;
}

int CZivFile::ReadLegacyPreloader(ZivInStream& in)
{
    // Old files keep the preloader's settings in the header. Only a project
    // being opened takes them; every other reader reads them past.
    const int version = m_pContext->m_FileVersion;
    const bool apply = IsOpenFile() != 0;
    char* line = m_Line.get();
    int percent = 100;
    bool on = false;
    int style = 0;
    CString file;
    CString message = QxLoadText(2255);   // "Loading"
    COLORREF textColor = 0;
    int fontSize = 10;
    BYTE charSet = 0;
    CString fontFace;
    int weight = 500;
    int italic = 0;
    int bar = 0;
    COLORREF barColor = 0;
    int barTransparency = 0;
    int barWidth = 80;
    int barHeight = 6;
    int barX = 0;
    int barY = 0;

    auto intItem = [&](const char* tag, auto& value) {
        if (!in.ExpectTag(line, tag))
            return false;
        const int v = in.ReadInt(line, kZivLineLimit);
        if (apply)
            value = static_cast<std::remove_reference_t<decltype(value)>>(v);
        return true;
    };
    auto textItem = [&](const char* tag, CString& value, bool bAsWritten = false) {
        if (!in.ExpectTag(line, tag))
            return false;
        CString v = bAsWritten ? in.ReadTextAsWritten(line, kZivLineLimit) : in.ReadText(line, kZivLineLimit);
        if (apply)
            value = v;
        return true;
    };

    m_pContext->m_LoadingClass = "CZivDoc";
    if (version >= 10) {
        int loaded = 100;
        if (!intItem("$ldp$", loaded))
            return 0;
        // From version 12 on, 0 says there is no preloader; before, there
        // never was one.
        if (version >= 12) {
            on = loaded != 0;
            percent = loaded != 0 ? loaded : 100;
        } else {
            percent = loaded;
        }
    }
    if (version >= 17 && !intItem("$sty$", style))
        return 0;
    // Files before the style item knew only the text message.
    std::unique_ptr<CEffect> pPreloader;
    if (apply && on) {
        if (style == 0)
            pPreloader = std::make_unique<CTextPreloader>();
        else if (style == 1)
            pPreloader = std::make_unique<CZivFilePreloader>();
    }
    if (version >= 17) {
        if (!textItem("$pf$", file))
            return 0;
        if (pPreloader && pPreloader->IsZivFilePreloader() && !file.IsEmpty()) {
            if (pPreloader->CheckPreloaderFile(file, m_pDoc))
                m_pProject->MakeAbsolutePath(file);
            else
                file = CZivFilePreloader::AskForPreloaderFile();
        }
    }
    if (version >= 10
        && (!textItem("$lds$", message, true) || !intItem("$ldc$", textColor) || !intItem("$ldz$", fontSize)))
        return 0;
    if (version >= 34) {
        m_pContext->m_LoadingClass = "CZivFile";
        if (!in.ExpectTag(line, "$lcs$"))
            return 0;
        // The character set's value line may be missing: the next line is
        // then already the font name's tag.
        in.ReadLine(line, kZivLineLimit);
        if (std::strcmp(line, "$ltf$") != 0) {
            if (apply)
                charSet = static_cast<BYTE>(ZivAtoi(line));
            if (!in.ExpectTag(line, "$ltf$"))
                return 0;
        } else if (apply) {
            charSet = 0;
        }
        CString face = in.ReadTextAsWritten(line, kZivLineLimit);
        if (apply)
            fontFace = face;
        if (!intItem("$ltw$", weight) || !intItem("$lti$", italic))
            return 0;
        m_pContext->m_LoadingClass = "CZivDoc";
    }
    // The message shows in the preloader's face: both are in the code page
    // of its character set.
    message = ZivTextFromCodePage(message, charSet);
    fontFace = ZivTextFromCodePage(fontFace, charSet);
    if (version >= 24) {
        // The switch decides whether its items follow in every reader.
        if (!in.ExpectTag(line, "$pb$"))
            return 0;
        const int hasBar = in.ReadInt(line, kZivLineLimit);
        if (apply)
            bar = hasBar;
        if (hasBar != 0
            && (!intItem("$pbc$", barColor) || !intItem("$pbt$", barTransparency) || !intItem("$pbw$", barWidth)
                || !intItem("$pbh$", barHeight) || !intItem("$pbx$", barX) || !intItem("$pby$", barY)))
            return 0;
    }

    if (!pPreloader)
        return 1;
    if (pPreloader->IsTextPreloader()) {
        pPreloader->SetTextPreloaderValues(percent, message, fontSize, textColor, fontFace, weight, italic, charSet,
                                           bar, barWidth, barHeight, barColor, barTransparency, barX, barY);
    } else if (!file.IsEmpty()) {
        pPreloader->SetZivFilePreloaderValues(percent, file, bar, barWidth, barHeight, barColor, barTransparency,
                                              barX, barY);
    } else {
        // A project-file preloader without its file is no preloader.
        return 1;
    }
    KeepReadPreloader(pPreloader.release());
    return 1;
}

// ---------------------------------------------------------------------------
// Context operations

int CZivFile::ParseKeyFrameDetails(ZivInStream& in)
{
    char line[kZivLineLimit];
    const int version = m_pContext->m_FileVersion;
    struct Field { const char* tag; const char* longTag; const char* shown; int version; int limit; };
    const Field fields[] = {
        {"$n$", "$name$", "$name$", 0, kZivLineLimit},  {"$g$", "$group$", "$group$", 0, kZivLineLimit},
        {"$t$", "$ntweens$", "$t$", 0, kZivLineLimit},  {"$tu$", nullptr, "$tu$", 43, kZivLineLimit},
        {"$sl$", nullptr, "$sl$", 13, kZivLineLimit},   {"$ss$", nullptr, "$ss$", 39, kZivShortLineLimit},
        {"$nsh$", nullptr, "$nsh$", 35, kZivShortLineLimit},
    };
    for (const Field& f : fields) {
        if (version < f.version)
            continue;
        in.ReadLine(line, f.limit);
        if (std::strcmp(line, f.tag) != 0 && !(f.longTag && std::strcmp(line, f.longTag) == 0)) {
            ZivTagStreamError::ExpectedTag(f.shown, "ParseKeyFrameDetails");
            return 0;
        }
        in.ReadText(line, f.limit);
    }
    return 1;
}

struct CZivFile::ReadShapes
{
    CKeyFrame::CShapeUses uses;
    // The side list's entry after the last side frame this read put there,
    // and the movie it was put into.
    const CZivMovie* pAltMovie = nullptr;
    int nAltNext = 0;
};

int CZivFile::AddShapeToGroup(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    CShapeParent* pGroup = pShape ? pShape->GetGroupParent() : nullptr;
    if (!pGroup || !pFrame)
        return 0;
    // A key frame of many shapes is not walked for every member read.
    if (!m_pReadShapes)
        m_pReadShapes = std::make_unique<ReadShapes>();
    if (m_pReadShapes->uses.Follows(pFrame))
        return m_pReadShapes->uses.AddToGroup(pFrame, pShape, pGroup) ? 1 : 0;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pEach = pFrame->GetShape(i);
        if (ShapeByFrame* pFound = pEach ? pEach->FindGroupOfParent(pGroup) : nullptr) {
            pFound->AddGroupMember(pShape);
            return 1;
        }
    }
    return 0;
}

int CZivFile::AddShape(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    if (!pFrame)
        return 0;
    // Nor for every shape read: the read keeps what its shapes stand on.
    if (!m_pReadShapes)
        m_pReadShapes = std::make_unique<ReadShapes>();
    return m_pReadShapes->uses.AddShape(pFrame, pShape) ? 1 : 0;
}

void CZivFile::AddBoneToSkeleton(ShapeByFrame* pShape, CSkeleton* pSkeleton)
{
    if (pSkeleton)
        pSkeleton->AddBone(pShape);
}

void CZivFile::ReserveKeyFrames(int n)
{
    (void)n;
}

CKeyFrame* CZivFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    (void)in;
    ok = 1;
    return nullptr;
}

CKeyFrame* CZivFile::LoadKeyFrame(ZivInStream& in, int& ok, BOOL bAlternate)
{
    ok = 1;
    // What the former key frame's shapes stand on goes with it.
    if (m_pReadShapes)
        m_pReadShapes->uses.Forget();
    // The key frame is the movie's once it is in its list; a failed
    // allocation before then (its history, the lists' growth) takes it back.
    auto pNewFrame = std::make_unique<CKeyFrame>();
    CKeyFrame* pFrame = pNewFrame.get();
    pFrame->InitHistory();
    if (bAlternate) {
        // Side frames too: nothing but this read adds to the side list while
        // it runs, so the entries before the last one filled stay taken.
        if (CZivMovie* pMovie = m_pProject->GetCurrentMovie()) {
            if (!m_pReadShapes)
                m_pReadShapes = std::make_unique<ReadShapes>();
            ReadShapes& r = *m_pReadShapes;
            if (r.pAltMovie != pMovie) {
                r.pAltMovie = pMovie;
                r.nAltNext = 0;
            }
            r.nAltNext = pMovie->AddAltKeyFrameFrom(r.nAltNext, pFrame) + 1;
        }
    } else if (CZivMovie* pMovie = m_pProject->GetCurrentMovie()) {
        // Each movie's key frames fill its reserved entries in order: the
        // next one is looked for after the last one this read filled.
        int& nNext = m_KeyFrameFill[pMovie];
        nNext = pMovie->AddKeyFrameFrom(nNext, pFrame) + 1;
    } else {
        m_pProject->AddKeyFrame(pFrame);
    }
    pNewFrame.release();
    if (!pFrame->Load(in, m_pDoc)) {
        RestoreCurrentMovie();
        return nullptr;
    }
    // A frame-group index names a key frame read before this one; anything
    // else (a damaged file) leaves the frame ungrouped.
    return pFrame;
}

int COpenFile::ParseKeyFrameDetails(ZivInStream& in)
{
    (void)in;
    return 1;
}

void COpenFile::ReserveKeyFrames(int n)
{
    // Only grows the list: key frames already read are never dropped.
    if (m_pDoc && n > 0 && n > m_pProject->GetKeyFrameCount())
        m_pProject->SetKeyFrameArraySize(n);
}

CKeyFrame* COpenFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    return LoadKeyFrame(in, ok, 0);
}

CKeyFrame* CPreviewMovie::ReadKeyFrame(ZivInStream& in, int& ok)
{
    return LoadKeyFrame(in, ok, m_pProject->GetCurrentMovie() == m_pMovie);
}

BOOL CIntermovieShapeEditFile::IntoClipboard() const
{
    return m_pProject->GetCurrentMovie() == m_pMovie;
}

int CIntermovieShapeEditFile::AddShapeToGroup(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    if (!IntoClipboard())
        return CEditFile::AddShapeToGroup(pShape, pFrame);
    CShapeParent* pGroup = pShape ? pShape->GetGroupParent() : nullptr;
    if (!pGroup)
        return 0;
    for (int i = 0; i < m_pProject->GetCopiedShapeCount(); ++i) {
        ShapeByFrame* pEach = m_pProject->GetCopiedShape(i);
        if (ShapeByFrame* pFound = pEach ? pEach->FindGroupOfParent(pGroup) : nullptr) {
            pFound->AddGroupMember(pShape);
            return 1;
        }
    }
    return 0;
}

int CIntermovieShapeEditFile::AddShape(ShapeByFrame* pShape, CKeyFrame* pFrame)
{
    if (!IntoClipboard())
        return CEditFile::AddShape(pShape, pFrame);
    m_pProject->AddCopiedShape(pShape);
    return 1;
}

CKeyFrame* CIntermovieShapeEditFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    if (IntoClipboard()) {
        ParseKeyFrameDetails(in);
        ok = 0;
        return nullptr;
    }
    return LoadKeyFrame(in, ok, 0);
}

CKeyFrame* CIntermovieFrameEditFile::ReadKeyFrame(ZivInStream& in, int& ok)
{
    if (m_pProject->GetCurrentMovie() == m_pMovie) {
        if (m_pReadShapes)
            m_pReadShapes->uses.Forget();
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        m_pProject->AddCopiedKeyFrame(pFrame);
        ParseKeyFrameDetails(in);
        ok = 1;
        return pFrame;
    }
    return LoadKeyFrame(in, ok, 0);
}

namespace {

// 0: the machine's cores.
std::atomic<int> g_nZivSaveThreads{0};

} // namespace

int ZivSaveThreads()
{
    return g_nZivSaveThreads.load();
}

void ZivSetSaveThreads(int nThreads)
{
    g_nZivSaveThreads = nThreads < 0 ? 0 : nThreads;
}

BOOL ZivHasExtension(const CString& path, LPCTSTR extension)
{
    const std::string& s = path.str();
    const size_t dot = s.find_last_of('.');
    if (dot == std::string::npos || s.size() - dot - 1 != 3 || std::strlen(extension) != 3)
        return 0;
    for (size_t i = 0; i < 3; ++i) {
        const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(s[dot + 1 + i])));
        const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(extension[i])));
        if (a != b)
            return 0;
    }
    return 1;
}
