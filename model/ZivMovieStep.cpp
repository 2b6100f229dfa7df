// The tween shapes of single stepping and play: the count each key frame
// plays, the passes run before a build, and the frame a 3D effect's clip
// has reached. The canvas's stepping and its play loop are the window's
// (app/ZivMovieStep.cpp, app/ZivMoviePlay.cpp).
#include "model/ZivMovie.h"

#include "model/KeyFrame.h"
#include "model/TweenShape.h"
#include "model/ZivProject.h"

#include <algorithm>

void CZivMovie::DeleteTweenShapes()
{
    for (int i = m_TweenShapes.GetSize() - 1; i >= 0; --i) {
        if (m_bOwnsContents)
            delete m_TweenShapes[i];
        m_TweenShapes[i] = nullptr;
    }
    m_TweenShapes.RemoveAll();
    m_nTweenShapeCount = 0;
}

int CZivMovie::GetPlayedPictureCount() const
{
    int total = 0;
    const int shown = GetVisibleFrameCount();
    for (int n = 0; n < shown; ++n)
        total += GetPlayedTweenCount(n) + 1;
    return total;
}

int CZivMovie::GetPlayedTweenCount(int n) const
{
    const CKeyFrame* pKey = GetKeyFrame(FindNthKeyFrameIndex(n));
    if (!pKey || n < 0)
        return 0;
    // The last of several key frames plays no in-between frames.
    if (n > 0 && n + 1 == GetVisibleFrameCount())
        return 0;
    return std::max(pKey->GetTweenCount(QxProjectOfMovie(this)), 0);
}

void CZivMovie::RunPlayPasses()
{
    NumberAllEffectInstances(0);
    FindRotationPivots(0);
    CountTransitionAppearances(0);
}

int CZivMovie::Get3dClipFrame(CShapeParent* pParent, int step) const
{
    // The clip is placed once and plays on while the object stays in the
    // key frames that follow each other.
    int frame = step;
    for (int m = m_nPreparedKeyFrame - 1; m >= 0; --m) {
        const CKeyFrame* pKey = GetKeyFrame(FindNthKeyFrameIndex(m));
        if (!pKey || !pKey->UsesParent(pParent))
            break;
        frame += GetPlayedTweenCount(m) + 1;
    }
    return frame;
}
