#include "platform/ImageFileQueue.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace {

struct ReadFile
{
    BOOL bRead = FALSE;
    ImageFilePixels image;
};

} // namespace

struct CImageFileQueue::State
{
    std::vector<CString> paths;
    size_t nAhead = 1;
    std::mutex lock;
    std::condition_variable room, ready;
    size_t nNext = 0;    // the next file a worker takes
    size_t nTaken = 0;   // the next file Next answers
    bool bStop = false;
    std::map<size_t, ReadFile> read;
    std::vector<std::thread> workers;

    void Work()
    {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            room.wait(hold, [&] { return bStop || nNext >= paths.size() || nNext < nTaken + nAhead; });
            if (bStop || nNext >= paths.size())
                return;
            const size_t n = nNext++;
            hold.unlock();
            ReadFile file;
            file.bRead = ReadImageFilePixels(paths[n], file.image);
            hold.lock();
            read.emplace(n, std::move(file));
            ready.notify_all();
        }
    }
};

CImageFileQueue::CImageFileQueue(std::vector<CString> paths) : m_p(std::make_unique<State>())
{
    State& s = *m_p;
    s.paths = std::move(paths);
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    const size_t workers = std::min(threads, s.paths.size());
    // Enough read files waiting to keep every worker busy, no more: each
    // holds a whole picture.
    s.nAhead = 2 * std::max<size_t>(workers, 1);
    for (size_t i = 0; i < workers; ++i)
        s.workers.emplace_back([&s] { s.Work(); });
}

CImageFileQueue::~CImageFileQueue()
{
    {
        const std::lock_guard<std::mutex> hold(m_p->lock);
        m_p->bStop = true;
    }
    m_p->room.notify_all();
    for (std::thread& worker : m_p->workers)
        worker.join();
}

BOOL CImageFileQueue::Next(ImageFilePixels& image)
{
    State& s = *m_p;
    std::unique_lock<std::mutex> hold(s.lock);
    if (s.nTaken >= s.paths.size()) {
        image = ImageFilePixels();
        return FALSE;
    }
    s.ready.wait(hold, [&] { return s.read.count(s.nTaken) > 0; });
    auto file = s.read.extract(s.nTaken);
    ++s.nTaken;
    hold.unlock();
    s.room.notify_all();
    image = std::move(file.mapped().image);
    return file.mapped().bRead;
}
