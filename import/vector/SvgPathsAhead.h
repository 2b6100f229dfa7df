// CSvgPathsAhead: the path data of a large SVG file read into outlines on
// the other cores while the importer walks the elements. The paths are
// handed over in the order of the file in runs of about 64 KB of data;
// threads take the runs in order and read them at most a few runs ahead of
// the element the walk has asked for last, so that what waits is bounded
// whatever the file holds. The walk takes a path's outlines when it comes
// to its element (reading the run itself when no thread has begun it, and
// a path itself that the thread reading its run has not come to yet, which
// the thread then passes over);
// a path it asks for again, or one whose run was dropped behind it, is
// read where it is asked, as before. Each path is read exactly as
// QxParseSvgPathData and QxReduceSvgOutline read it on the importer's own
// thread.
#pragma once

#include "import/vector/ImportSvg.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

class CSvgPathsAhead
{
public:
    // One path element: the key of its node and its path data, which must
    // stay where it is until this ends.
    struct Path
    {
        const void* key = nullptr;
        std::string_view data;
    };
    // Begins reading the paths on up to threads threads of its own.
    CSvgPathsAhead(std::vector<Path> paths, int threads);
    // Stops the threads (a run being read is finished first).
    ~CSvgPathsAhead();
    CSvgPathsAhead(const CSvgPathsAhead&) = delete;
    CSvgPathsAhead& operator=(const CSvgPathsAhead&) = delete;

    // The outlines of the path element of the key, read and thinned, moved
    // into the empty outlines, with whether its data was read to its end
    // and the message when not: FALSE when they are not at hand (the caller
    // reads the data itself).
    bool Take(const void* key, std::vector<SvgOutline>& outlines, std::string& error, bool& bRead);

    // Outlines taken and done with: their memory goes back on the thread
    // that reads ahead, where it was taken from (so that no thread's heap
    // keeps growing with what another one frees).
    void GiveBack(std::vector<SvgOutline>&& outlines) noexcept;
    // The same for the walk's thread, which gives them back a few dozen
    // paths at a time.
    void GiveBackLater(std::vector<SvgOutline>&& outlines) noexcept;

    // The least path data worth reading ahead, in bytes.
    static constexpr size_t kLeastData = 256 * 1024;

private:
    struct Result
    {
        std::vector<SvgOutline> outlines;
        std::string error;
        bool bRead = false;
        bool bReady = false;   // read, and not taken or dropped
    };
    enum : int { kFree = 0, kTaken = 1, kDone = 2 };
    // The memory of outlines given back, kept by one thread for the paths
    // it reads next: their lists and vertex lists, emptied, up to a number
    // of each (a vertex list of a long path is freed).
    struct Spare
    {
        std::vector<std::vector<SvgVertex>> vertices;
        std::vector<std::vector<SvgOutline>> lists;
        // Keeps what it has room for of the outlines, freeing the rest.
        void Keep(std::vector<SvgOutline>&& outlines) noexcept;
        // An empty list of outlines, with memory kept if there is some.
        std::vector<SvgOutline> List() noexcept;
    };
    // Reads the paths of the run into their results, their outlines in
    // the spare memory first.
    void ReadRun(size_t run, Spare& spare);
    // The threads' loop: the next run not begun, once the walk is near.
    void Work();
    // Drops the results of the finished runs that lie well behind the run
    // the walk has come to.
    void DropBehind(size_t run);

    std::vector<Path> m_Paths;
    std::unordered_map<const void*, size_t> m_Index;   // made at the first path asked out of order
    std::vector<size_t> m_RunStart;   // the first path of each run, and the end
    std::vector<size_t> m_RunOf;      // the run of each path
    std::vector<Result> m_Results;
    std::unique_ptr<std::atomic<int>[]> m_State;   // of each run
    // Each path: not begun, being read by a thread, read (its result set),
    // or taken by the walk to read where it is asked for.
    enum : unsigned char { kPathFree = 0, kPathReading = 1, kPathRead = 2, kPathWalk = 3 };
    std::unique_ptr<std::atomic<unsigned char>[]> m_PathState;
    std::atomic<size_t> m_nNextRun{0};              // the next run no thread has begun
    std::atomic<size_t> m_nWalkRun{0};              // the run the walk asked for last
    size_t m_nDroppedBelow = 0;                     // runs before it dropped (walk's thread)
    // The run of the last path asked for far ahead of the walk, if the
    // path asked for last was one (walk's thread).
    static constexpr size_t kNoRun = static_cast<size_t>(-1);
    size_t m_nFarRun = kNoRun;
    std::atomic<bool> m_bStop{false};
    // How many threads wait for the walk: its step wakes them only then.
    std::atomic<int> m_nThreadsWaiting{0};
    // The path after the one asked for last (walk's thread).
    size_t m_nCursor = 0;
    // Outlines given back, freed on a reading thread, and their lock.
    std::vector<std::vector<SvgOutline>> m_GivenBack;
    // Given back by the walk and not handed over yet (walk's thread).
    std::vector<std::vector<SvgOutline>> m_GivenLater;
    // The walk's own spare memory for the runs it reads itself (walk's
    // thread).
    Spare m_WalkSpare;
    std::mutex m_GivenMutex;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::thread> m_Threads;
};
