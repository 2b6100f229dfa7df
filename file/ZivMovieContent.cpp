// The content block of a movie in the project stream, and the header and
// settings records that begin every stream.
#include "actions/Action.h"
#include "effects/Effect.h"
#include "file/DeferredHistoryPurge.h"
#include "file/ZivFile.h"
#include "file/ZivSettingsTable.h"
#include "file/ZivTagStream.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/Scene.h"
#include "model/ShapeParent.h"
#include "model/ShapeWV.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Cores.h"
#include "platform/LineStreamBuf.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

// Whether the key frame's record may be formatted on a thread of its own
// beside others (see ZivKeyFrameRecordOnlyReads): its look-ups are made
// before the threads start and only read meanwhile.
bool FormatsAlone(const CKeyFrame* pFrame)
{
    return ZivKeyFrameRecordOnlyReads(pFrame);
}

} // namespace

bool ZivShapeRecordOnlyReads(const ShapeByFrame* pShape)
{
    return pShape && typeid(*pShape) == typeid(NSidedByFrame) && !pShape->GetGroupParent() && !pShape->HasSkeleton()
           && DYNAMIC_DOWNCAST(ShapeWV, pShape->GetParentShape());
}

bool ZivKeyFrameRecordOnlyReads(const CKeyFrame* pFrame)
{
    if (!pFrame || typeid(*pFrame) != typeid(CKeyFrame) || pFrame->GetGroup() || pFrame->m_Sounds.GetSize() > 0
        || pFrame->m_Actions.GetSize() > 0)
        return false;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        const ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && !ZivShapeRecordOnlyReads(pShape))
            return false;
    }
    return true;
}

namespace {

// The text of some key frames, formatted into memory: the line writer's
// fast path (CLineStreamBuf) over a block that grows as it fills. Blocks
// are used again for the next pieces (Clear), so that the pieces of a large
// movie do not each cost the allocator fresh pages.
class CMemoryLines : public CLineStreamBuf
{
public:
    explicit CMemoryLines(size_t size) : m_pBytes(new char[size]), m_nSize(size) { Clear(); }
    const char* Data() const { return m_pBytes.get(); }
    size_t Size() const { return static_cast<size_t>(pptr() - m_pBytes.get()); }
    size_t Capacity() const { return m_nSize; }
    void Clear() { setp(m_pBytes.get(), m_pBytes.get() + m_nSize); }

protected:
    int_type overflow(int_type c) override
    {
        const size_t used = Size();
        const size_t size = m_nSize * 2;
        std::unique_ptr<char[]> pBytes(new char[size]);
        std::memcpy(pBytes.get(), m_pBytes.get(), used);
        m_pBytes = std::move(pBytes);
        m_nSize = size;
        Clear();
        pbump(static_cast<int>(used));
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

private:
    std::unique_ptr<char[]> m_pBytes;
    size_t m_nSize;
};

// The record context of a piece formatted on a thread: the look-ups are
// the stream's own (they only read, see FormatsAlone), what the writing
// tells or marks stays here, so that the piece is written again on the
// stream's thread when anything went wrong, telling what the writing of
// each frame in turn tells.
class CPieceContext : public ZivRecordContext
{
public:
    explicit CPieceContext(ZivRecordContext& shared) : ZivRecordContext(shared), m_Shared(shared)
    {
        m_strBugReport.Empty();
        m_bSaveProblem = 0;
    }
    bool Troubled() const { return m_bReported || m_bSaveProblem; }

    void WriteBugReport(const CString&) override { m_bReported = true; }
    int GetShapeParentIndex(CShapeParent* pParent, BOOL bAllParent) override
    {
        return m_Shared.GetShapeParentIndex(pParent, bAllParent);
    }
    CShapeParent* GetShapeParent(int index) override { return m_Shared.GetShapeParent(index); }
    BOOL IsMovieShapeParent(CShapeParent* pParent) override { return m_Shared.IsMovieShapeParent(pParent); }
    int GetBitmapIndex(CShapeBitmap* pBitmap, BOOL bAllParent) override
    {
        return m_Shared.GetBitmapIndex(pBitmap, bAllParent);
    }
    CShapeBitmap* GetBitmap(int index) override { return m_Shared.GetBitmap(index); }

private:
    ZivRecordContext& m_Shared;
    bool m_bReported = false;
};

// The threads that format the pieces of a save, kept from one save to the
// next with the pieces' memory: threads started for each save and ending
// after it took that memory from the system again at every save (a hundred
// and more page faults for 100 key frames, their stacks and memory given
// back at the end) and began with empty tables of reals' texts. One save at
// a time has them; another one at the same time starts threads of its own,
// as every save did.
class CFormattingCrew
{
public:
    static CFormattingCrew& Instance()
    {
        static CFormattingCrew crew;
        return crew;
    }
    ~CFormattingCrew()
    {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_bStop = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    // Held by the save that has the crew (another one may have it).
    std::mutex& Use() { return m_use; }
    // Runs the job on up to n of the kept threads (started the first time
    // they are needed) and answers how many took it; 0 when no thread could
    // be started. Every thread that took it has ended it when Wait returns;
    // the job catches what it throws. Only for the save that has the crew.
    int Run(int n, const std::function<void()>& job)
    {
        try {
            while (static_cast<int>(m_threads.size()) < n)
                m_threads.emplace_back([this] { Serve(); });
        } catch (...) {
            // The threads that started do the work.
        }
        const int taking = std::min(n, static_cast<int>(m_threads.size()));
        if (taking == 0)
            return 0;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_pJob = &job;
            m_nWanted = taking;
            m_nTaken = 0;
            m_nRunning = taking;
            ++m_nGeneration;
        }
        m_changed.notify_all();
        return taking;
    }
    void Wait()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_done.wait(hold, [this] { return m_nRunning == 0; });
        m_pJob = nullptr;
    }

    // The pieces' memory of the saves before, for the save that has the
    // crew.
    std::vector<std::unique_ptr<CMemoryLines>>& Spares() { return m_Spares; }

private:
    CFormattingCrew() = default;

    void Serve()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        std::uint64_t seen = 0;
        for (;;) {
            m_changed.wait(hold, [&] { return m_bStop || (m_nGeneration != seen && m_nTaken < m_nWanted); });
            if (m_bStop)
                return;
            seen = m_nGeneration;
            ++m_nTaken;
            const std::function<void()>* pJob = m_pJob;
            hold.unlock();
            try {
                (*pJob)();
            } catch (...) {
            }
            hold.lock();
            if (--m_nRunning == 0)
                m_done.notify_all();
        }
    }

    std::mutex m_use;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
    const std::function<void()>* m_pJob = nullptr;
    std::uint64_t m_nGeneration = 0;
    int m_nWanted = 0;
    int m_nTaken = 0;
    int m_nRunning = 0;
    bool m_bStop = false;
    std::vector<std::unique_ptr<CMemoryLines>> m_Spares;
};

// The key frames first..last - 1 of the movie written in their order, their
// records formatted on the cores: runs of frames that format alone (above)
// are cut into pieces that threads format into memory side by side, which
// this thread writes to the stream in order as each is done (a few pieces
// ahead at most); the other frames are written here, between them. The
// bytes are those of writing each frame in turn; the pieces in memory are
// a few hundred kilobytes each, a few more than the threads. False when a frame's
// record failed (nothing after it is written).
constexpr int kFramesAPiece = 8;
// The most memory of pieces kept for the next save (a few hundred
// kilobytes a piece, a few more pieces than threads in use at once).
constexpr size_t kKeptPiecesBytes = size_t{8} << 20;

bool WriteKeyFrames(ZivOutStream& out, CZivProjectFile* pDoc, const CTypedPtrArray<CObArray, CKeyFrame*>& frames)
{
    const int count = frames.GetSize();
    int threads = ZivSaveThreads();
    if (threads <= 0)
        threads = QxUsableCores();
    threads = std::min(threads, 16);
    int i = 0;
    while (i < count) {
        // A frame that does not format alone, or a run too short to share.
        // The look whether the frames format alone fetches every shape from
        // memory (over a millisecond at 1,000 key frames): the first two
        // pieces' frames are looked at here, the rest of a longer run while
        // the threads format (bLooked once its end is known).
        int end = i;
        const int firstLook = threads < 2 ? count : std::min(count, i + 2 * kFramesAPiece);
        while (end < firstLook && FormatsAlone(frames[end]))
            ++end;
        bool bLooked = end < firstLook || end == count;
        if (threads < 2 || end - i < 2 * kFramesAPiece) {
            const int stop = std::max(end, i + 1);
            for (; i < stop && i < count; ++i) {
                CKeyFrame* pFrame = frames[i];
                if (!pFrame || !pFrame->Save(out, pDoc, 0))
                    return false;
            }
            continue;
        }
        // The definitions' look-up maps are made here, before the threads
        // read them (the whole run looked at first when its first frames
        // hold no shape).
        bool bPrimed = false;
        const auto prime = [&](int from) {
            for (int f = from; f < end && !bPrimed; ++f) {
                const CKeyFrame* pFrame = frames[f];
                for (int n = 0; n < pFrame->GetShapeCount() && !bPrimed; ++n) {
                    if (const ShapeByFrame* pShape = pFrame->GetShape(n)) {
                        out.Context().GetShapeParentIndex(pShape->GetParentShape(), TRUE);
                        bPrimed = true;
                    }
                }
            }
        };
        prime(i);
        if (!bPrimed && !bLooked) {
            const int from = end;
            while (end < count && FormatsAlone(frames[end]))
                ++end;
            bLooked = true;
            prime(from);
        }
        struct Piece
        {
            std::unique_ptr<CMemoryLines> pLines;
            bool bDone = false;
            bool bGood = false;
        };
        const int first = i;
        // The pieces whose frames are all looked at (end and bLooked change
        // on this thread only, under the lock).
        const auto known = [&] {
            return bLooked ? (end - first + kFramesAPiece - 1) / kFramesAPiece : (end - first) / kFramesAPiece;
        };
        std::vector<Piece> made(static_cast<size_t>((count - first + kFramesAPiece - 1) / kFramesAPiece));
        std::mutex lock;
        std::condition_variable changed;
        std::vector<std::unique_ptr<CMemoryLines>> spare;
        // The kept threads take the work; a save that finds them busy
        // starts threads of its own.
        CFormattingCrew& crew = CFormattingCrew::Instance();
        std::unique_lock<std::mutex> crewHeld(crew.Use(), std::try_to_lock);
        const bool bCrew = crewHeld.owns_lock();
        if (bCrew)
            spare.swap(crew.Spares());
        int next = 0, written = 0;
        bool bStop = false;
        const int ahead = threads + 2;
        // Formats a piece taken (next), its frames up to to, into memory:
        // called without the lock, in read-only look-ups.
        const auto format = [&](int piece, int to) {
            std::unique_ptr<CMemoryLines> pLines;
            {
                std::lock_guard<std::mutex> hold(lock);
                if (!spare.empty()) {
                    pLines = std::move(spare.back());
                    spare.pop_back();
                }
            }
            bool bGood = true;
            // A piece that runs out of memory here is written again on
            // the stream's thread, where the failure goes as it goes
            // there.
            try {
                if (!pLines)
                    pLines = std::make_unique<CMemoryLines>(size_t{1} << 19);
                pLines->Clear();
                CPieceContext context(out.Context());
                std::ostream stream(pLines.get());
                ZivOutStream text(stream, context);
                for (int f = first + piece * kFramesAPiece; f < to && bGood; ++f)
                    bGood = frames[f]->Save(text, pDoc, 0) != 0;
                bGood = bGood && text.Good() && !context.Troubled();
            } catch (...) {
                bGood = false;
            }
            std::lock_guard<std::mutex> hold(lock);
            made[static_cast<size_t>(piece)].pLines = std::move(pLines);
            made[static_cast<size_t>(piece)].bGood = bGood;
            made[static_cast<size_t>(piece)].bDone = true;
            changed.notify_all();
        };
        const auto work = [&] {
            const ShapeWV::CReadOnlyLookups readOnly;
            for (;;) {
                int piece, to;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    changed.wait(hold, [&] {
                        return bStop || (bLooked && next >= known()) || (next < known() && next < written + ahead);
                    });
                    if (bStop || next >= known())
                        return;
                    piece = next++;
                    to = std::min(end, first + (piece + 1) * kFramesAPiece);
                }
                format(piece, to);
            }
        };
        const std::function<void()> job = work;
        // This thread formats too (below): one thread fewer is started.
        const int helpers = threads - 1;
        int crewThreads = 0;
        if (bCrew)
            crewThreads = crew.Run(helpers, job);
        std::vector<std::thread> workers;
        if (crewThreads == 0) {
            try {
                for (int t = 0; t < helpers; ++t)
                    workers.emplace_back(work);
            } catch (...) {
                // The threads that started do the work; with none, it is done here.
            }
        }
        // Whatever happens here, the crew is stopped and has ended this job
        // before what it works on goes.
        struct CrewEnd
        {
            CFormattingCrew& crew;
            std::mutex& lock;
            std::condition_variable& changed;
            bool& bStop;
            bool bRunning;
            ~CrewEnd()
            {
                if (!bRunning)
                    return;
                {
                    std::lock_guard<std::mutex> hold(lock);
                    bStop = true;
                }
                changed.notify_all();
                crew.Wait();
            }
        } crewEnd{crew, lock, changed, bStop, crewThreads > 0};
        if (workers.empty() && crewThreads == 0) {
            while (!bLooked && end < count && FormatsAlone(frames[end]))
                ++end;
            for (; i < end; ++i) {
                if (!frames[i]->Save(out, pDoc, 0))
                    return false;
            }
            continue;
        }
        bool bGood = true;
        for (int piece = 0; bGood; ++piece) {
            std::unique_ptr<CMemoryLines> pLines;
            bool bFormatted = false;
            bool bRunDone = false;
            {
                std::unique_lock<std::mutex> hold(lock);
                // While the piece to write next is not done, this thread
                // formats the next piece no thread has taken instead of
                // waiting: on two cores the threads woken together while
                // this one runs often queue for the same core, one waiting
                // behind the other for the whole save, and this thread's
                // core would stay idle between its writes.
                // The rest of the run is looked at first, a piece at a time,
                // as the pieces known are what the threads may take.
                for (;;) {
                    if (bLooked && piece >= known()) {
                        bRunDone = true;
                        break;
                    }
                    if (piece < known() && made[static_cast<size_t>(piece)].bDone)
                        break;
                    if (!bLooked) {
                        const int stop = std::min(count, end + kFramesAPiece);
                        int look = end;
                        hold.unlock();
                        while (look < stop && FormatsAlone(frames[look]))
                            ++look;
                        hold.lock();
                        end = look;
                        bLooked = look < stop || look == count;
                        changed.notify_all();
                        continue;
                    }
                    if (!bStop && next < known() && next < written + ahead) {
                        const int mine = next++;
                        const int to = std::min(end, first + (mine + 1) * kFramesAPiece);
                        hold.unlock();
                        {
                            const ShapeWV::CReadOnlyLookups readOnly;
                            format(mine, to);
                        }
                        hold.lock();
                        continue;
                    }
                    changed.wait(hold);
                }
                if (!bRunDone) {
                    bFormatted = made[static_cast<size_t>(piece)].bGood;
                    pLines = std::move(made[static_cast<size_t>(piece)].pLines);
                }
            }
            if (bRunDone)
                break;
            if (bFormatted) {
                bGood = static_cast<bool>(
                    out.Stream().write(pLines->Data(), static_cast<std::streamsize>(pLines->Size())));
            } else {
                // Written again here, frame by frame, as a save writes them
                // one after the other: the same bytes, reports and marks.
                const int from = first + piece * kFramesAPiece, to = std::min(end, from + kFramesAPiece);
                for (int f = from; f < to && bGood; ++f)
                    bGood = frames[f]->Save(out, pDoc, 0) != 0;
            }
            std::lock_guard<std::mutex> hold(lock);
            if (pLines)
                spare.push_back(std::move(pLines));
            ++written;
            if (!bGood)
                bStop = true;
            changed.notify_all();
        }
        for (std::thread& worker : workers)
            worker.join();
        if (crewEnd.bRunning) {
            crew.Wait();
            crewEnd.bRunning = false;
        }
        if (bCrew) {
            // The next save's pieces take this one's memory: as many blocks
            // as were in use at once, of the size they grew to.
            std::vector<std::unique_ptr<CMemoryLines>>& kept = crew.Spares();
            kept.clear();
            size_t keptBytes = 0;
            for (std::unique_ptr<CMemoryLines>& pLines : spare) {
                if (pLines && keptBytes + pLines->Capacity() <= kKeptPiecesBytes) {
                    keptBytes += pLines->Capacity();
                    kept.push_back(std::move(pLines));
                }
            }
        }
        if (!bGood)
            return false;
        i = end;
    }
    return true;
}

} // namespace

int CZivMovie::SaveContent(ZivOutStream& out, CZivMovieHolder* pHolder)
{
    if (m_bComponentMovie)
        return 1;
    CZivProjectFile* pDoc = QxProjectFileOf(m_pDocument);
    if (pDoc)
        m_nSaveIndex = ++QxProjectOf(pDoc)->m_nMovieSaveCounter;
    CCurrentMovieSaver saver(pDoc);
    if (pDoc)
        saver.SetMovie(pHolder);
    // The history ends here, unless the save defers its end until its
    // file is in place.
    if (!CDeferredHistoryPurge::SetAsideFor(*this))
        PurgeUnusedVertexParents();
    // Every shape, glyph and asset record names its definition by its index.
    CIndexedLookups lookups(*this);

    out.Line("$fnm$");
    out.Item("$si$", m_nSaveIndex);
    out.Item("$nr$", GetVisibleFrameCount());
    out.Item("$des$", m_Description);
    out.Item("$lnk$", m_LinkageName);
    out.Item("$cl$", m_ClassName);
    out.Item("$bc$", m_BaseClassName);
    out.Item("$ex$", m_bIncludeInExport ? 1 : 0);

    out.Item("$nso$", GetSoundCount());
    out.Item("$nbi$", GetShapeBitmapCount());
    out.Item("$ncp$", GetCharGlyphParentCount());
    out.Item("$nfo$", GetShapeFontCount());
    out.Item("$ngp$", GetSymbolGlyphParentCount());
    out.Item("$nho$", GetGlyphHolderCount());
    out.Item("$nbp$", GetBonesParentCount());
    out.Item("$nsp$", GetShapeParentCount());
    out.Item("$nfr$", GetKeyFrameCount());

    auto fail = [&](const char* text) {
        if (pDoc)
            QxRecordContextOf(pDoc)->WriteBugReport(text);
        else
            out.Context().WriteBugReport(text);
        if (pDoc)
            saver.Restore();
        return 0;
    };
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        CSwfSound* pSound = m_Sounds[i];
        if (!pSound || !pSound->Save(out, pDoc))
            return fail("saving m_Sounds -- pSound->Save(out)");
    }
    for (int i = 0; i < m_ShapeBitmaps.GetSize(); ++i) {
        CShapeBitmap* pBitmap = m_ShapeBitmaps[i];
        if (!pBitmap || !pBitmap->Save(out, pDoc))
            return fail("saving m_ShapeBitmaps -- pBitmap->Save(out)");
    }
    // Each list after the ones its records refer to: glyphs name their
    // parents, texts their fonts, symbols their holders.
    const auto saveParents = [&](const QxSlotList<CShapeParent>& list) {
        for (int i = 0; i < list.GetSize(); ++i) {
            CShapeParent* pShape = list.GetAt(i);
            if (!pShape || !pShape->SaveParent(out, pDoc, 1))
                return false;
        }
        return true;
    };
    if (!saveParents(m_CharGlyphParents))
        return fail("saving m_CharGlyphParents -- pShape->Save(out)");
    for (int i = 0; i < m_ShapeFonts.GetSize(); ++i) {
        CShapeFont* pFont = m_ShapeFonts[i];
        if (!pFont || !pFont->Save(out, pDoc, 1))
            return fail("saving m_ShapeFonts -- pFont->Save(out)");
    }
    if (!saveParents(m_SymbolGlyphParents))
        return fail("saving m_SymbolGlyphParents -- pShape->Save(out)");
    for (int i = 0; i < m_GlyphHolders.GetSize(); ++i) {
        CGlyphHolder* pHolder = m_GlyphHolders[i];
        if (!pHolder || !pHolder->Save(out, pDoc, 1))
            return fail("saving m_GlyphHolders -- pHolder->Save(out)");
    }
    if (!saveParents(m_BonesParents))
        return fail("saving m_BonesParents -- pShape->Save(out)");
    if (!saveParents(m_ShapeParents))
        return fail("saving m_ShapeParents -- pShape->Save(out)");
    if (!WriteKeyFrames(out, pDoc, m_KeyFrames))
        return fail("saving m_KeyFrames -- pFrame->Save(out)");
    if (pDoc)
        saver.Restore();
    return out.Good() ? 1 : 0;
}

int CZivMovie::ReadClipFields(ZivInStream& in)
{
    ZivRecordContext& ctx = in.Context();
    ctx.m_LoadingClass = "CZivMovie";
    char line[kZivTextLimit + 1];
    if (!in.ExpectTag(line, "$si$"))
        return 0;
    m_nSaveIndex = in.ReadInt(line);
    if (!in.ExpectTag(line, "$nr$"))
        return 0;
    in.ReadInt(line);
    if (m_pDocument)
        m_pDocument->m_NumberedMovies.push_back(this);
    if (!in.ExpectTag(line, "$des$"))
        return 0;
    m_Description = in.ReadText(line);
    if (!in.ExpectTag(line, "$lnk$"))
        return 0;
    m_LinkageName = in.ReadText(line);
    if (ctx.m_FileVersion >= 96) {
        if (!in.ExpectTag(line, "$cl$"))
            return 0;
        m_ClassName = in.ReadText(line, kZivTextLimit + 1);
        if (!in.ExpectTag(line, "$bc$"))
            return 0;
        m_BaseClassName = in.ReadText(line, kZivTextLimit + 1);
        int flag = 1;
        if (!in.ReadIntItem(line, "$ex$", nullptr, nullptr, flag, 1))
            return 0;
        m_bIncludeInExport = flag;
    }
    return 1;
}

namespace {

void ClearSaveNumbers(CZivMovie* pMovie, std::set<const CZivMovie*>& visited)
{
    if (pMovie == nullptr || !visited.insert(pMovie).second)
        return;
    pMovie->SetSaveIndexUnlessComponent(0);
    const auto clips = [&](const QxSlotList<CShapeParent>& list) {
        for (int i = 0; i < list.GetSize(); ++i) {
            if (CShapeParent* pParent = list.GetAt(i))
                ClearSaveNumbers(pParent->GetClipMovie(), visited);
        }
    };
    clips(pMovie->m_ShapeParents);
    clips(pMovie->m_SymbolGlyphParents);
}

} // namespace

void ZivClearMovieSaveNumbers(CZivProjectFile* pDoc)
{
    const CZivProject* pProject = QxProjectOf(pDoc);
    if (pProject == nullptr)
        return;
    std::set<const CZivMovie*> visited;
    ClearSaveNumbers(pProject->GetMainMovie(), visited);
    for (int i = 0; i < pProject->GetLibMovieClipCount(); ++i)
        ClearSaveNumbers(pProject->GetLibMovieClip(i), visited);
}

// ---------------------------------------------------------------------------
// Header and settings

int ZivWriteHeader(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bTraceImage)
{
    const CZivProject& project = *QxProjectOf(pDoc);
    out.Item("$v$", project.m_nProjectFileVersion);
    out.Item("$mw$", project.m_nMovieWidth);
    out.Item("$mh$", project.m_nMovieHeight);
    out.Item("$fr$", project.m_nFrameRate);
    out.Item("$bgc$", project.m_crBackground);
    // The tracing image is kept with its full path; the file names it
    // relative to the project's folder when it lies below it.
    out.Item("$jpeg$", bTraceImage ? project.MakeRelativePath(project.m_strBackgroundImageFile) : CString());
    // The background image's offset from the movie origin and the JPEG
    // quality the exports give it.
    out.Item("$xi$", static_cast<int>(project.m_BackgroundImageOffset.x));
    out.Item("$yi$", static_cast<int>(project.m_BackgroundImageOffset.y));
    out.Item("$q$", project.m_nBackgroundJpegQuality);
    out.Item("$sq$", project.m_JpegQuality);
    out.Item("$sb$", project.m_WavCompressionBits);
    out.Item("$dt$", project.m_nDefaultTweens);
    return out.Good() ? 1 : 0;
}

void ZivWriteDocumentObjects(ZivOutStream& out, CZivProjectFile* pDoc)
{
    const CZivProject& project = *QxProjectOf(pDoc);
    // Each object writes its own record, its tag first. A failed write
    // leaves the rest of the project to be saved.
    if (auto* pPreloader = dynamic_cast<CEffect*>(project.GetPreloader()))
        pPreloader->Save(out, pDoc);
    if (auto* pScript = dynamic_cast<CAction*>(project.GetJQueryScript()))
        pScript->Save(out, pDoc);
}

void ZivWriteSettings(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bRMode)
{
    CZivProject& project = *QxProjectOf(pDoc);
    if (bRMode && !project.m_RMode.IsEmpty())
        out.Item("$rmode$", project.m_RMode);
    for (const ZivSetting& s : ZivSettings()) {
        if (std::strcmp(s.tag, "$rmode$") == 0)
            continue;
        if (s.kind == ZivSetting::Text)
            out.Item(s.tag, s.text(project));
        else
            out.Item(s.tag, s.number(project));
    }
}
