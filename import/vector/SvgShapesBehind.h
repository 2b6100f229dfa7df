// CSvgShapesBehind: the vertices of the outline shapes of a large SVG file
// written into the model on other cores, behind the walk over the elements.
// The walk makes each shape as before and sets aside the room of its
// vertices (ShapeWVByFrame::ReserveOutline); the outline, in element
// coordinates, comes here with the matrix of its element, and a thread maps
// each vertex into the key frame exactly as the walk maps it and makes it in
// its room. Outlines are handed to the threads a few thousand vertices at a
// time. Finish waits until every outline handed over is written: nothing may
// use those shapes before.
//
//     CSvgShapesBehind behind(pAhead, 1);
//     behind.Write(room, style.matrix, std::move(outline));
//     ...
//     behind.Finish();   // the shapes are whole
#pragma once

#include "import/vector/ImportSvg.h"
#include "import/vector/SvgMatrix.h"
#include "model/Matrix.h"
#include "model/ShapeWVByFrame.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class CSvgPathsAhead;

// A vertex of an outline mapped through the matrix into the key frame, as a
// shape takes it (a straight vertex's control point at 0).
inline void QxMapSvgVertex(const SvgMapTerms& m, const SvgVertex& v, QxOutlineVertex& out)
{
    out.x = static_cast<float>(m.m11 * v.x + m.m21 * v.y + m.dx);
    out.y = static_cast<float>(m.m12 * v.x + m.m22 * v.y + m.dy);
    out.bCurve = v.bCurve;
    out.bRestart = v.bRestart;
    if (v.bCurve) {
        out.cx = static_cast<float>(m.m11 * v.cx + m.m21 * v.cy + m.dx);
        out.cy = static_cast<float>(m.m12 * v.cx + m.m22 * v.cy + m.dy);
    } else {
        out.cx = out.cy = 0.0f;
    }
}

// Measures the outline's reach, counts its curve vertices and notes whether
// its first vertex restarts (the fields of SvgOutline that say so).
void QxMeasureSvgOutline(SvgOutline& outline);

// Whether every vertex of the measured outline, mapped through the matrix,
// lies within kSvgMostCoordinate of the key frame's origin on both axes,
// told from its reach alone: FALSE when that cannot be told (not measured,
// or too near the bound), and the vertices must be mapped to know.
bool QxSvgOutlineSurelyInRange(const SvgOutline& outline, const CMatrix& matrix);

class CSvgShapesBehind
{
public:
    // Writes on up to threads threads of its own; the outlines written go
    // back to the paths read ahead (pAhead, which must outlive this) to be
    // freed where they were made.
    CSvgShapesBehind(CSvgPathsAhead* pAhead, int threads);
    // Finishes, then the threads end.
    ~CSvgShapesBehind();
    CSvgShapesBehind(const CSvgShapesBehind&) = delete;
    CSvgShapesBehind& operator=(const CSvgShapesBehind&) = delete;

    // The outline's vertices, mapped through the matrix, into the room set
    // aside for them (the outline's vertices are taken). Written here when
    // it cannot be handed over.
    void Write(const QxOutlineRoom& room, const CMatrix& matrix, SvgOutline&& outline) noexcept;
    // Memory about to take the vertices of the next outlines written (a new
    // shared room): its pages are made in one call on the thread that
    // writes the next outline handed over, before it writes it, where each
    // page was made at its first vertex.
    void MakePagesAhead(void* p, std::size_t bytes) noexcept
    {
        m_pPages = p;
        m_nPagesBytes = bytes;
    }
    // Returns once everything handed over is written: FALSE when there was
    // no memory for the lists of some shape, which then holds none of its
    // vertices.
    bool Finish() noexcept;

private:
    struct Job
    {
        QxOutlineRoom room;
        CMatrix matrix;
        SvgOutline outline;
        bool bWritten = false;
        // The memory whose pages are made before the job is written.
        void* pPages = nullptr;
        std::size_t nPagesBytes = 0;
    };
    // Maps and makes the job's vertices: FALSE, with none made, when there
    // was no memory for the shape's lists.
    static bool WriteJob(Job& job) noexcept;
    // Writes the jobs not written yet on this thread (the walk's).
    void WriteHere(std::vector<Job>& jobs) noexcept;
    // The gathered jobs go to the threads (or are written here).
    void Hand() noexcept;
    void Work();

    CSvgPathsAhead* m_pAhead;
    // The pages to make before the next job (MakePagesAhead).
    void* m_pPages = nullptr;
    std::size_t m_nPagesBytes = 0;
    // Gathered by the walk, not handed over yet, and their vertices.
    std::vector<Job> m_Gathered;
    size_t m_nGatheredVertices = 0;
    // The jobs handed over, kept until Finish (what a thread could not
    // write is written there), and the first not taken by a thread.
    std::deque<std::vector<Job>> m_Batches;
    size_t m_nNextBatch = 0;
    bool m_bThreadFailed = false;   // a thread had no memory for some lists
    bool m_bFailed = false;         // and nor had the walk's thread
    int m_nBusy = 0;
    int m_nWaiting = 0;   // threads waiting for work
    bool m_bStop = false;
    std::mutex m_Mutex;
    std::condition_variable m_Work;
    std::condition_variable m_Done;
    std::vector<std::thread> m_Threads;
};
