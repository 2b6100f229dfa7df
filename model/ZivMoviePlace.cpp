// CZivMovie: placing a newly made object into key frames of the current
// movie. The object is first centred: on the stage centre in the main movie,
// on the clip origin in a clip's movie. Then it goes into the key frames the
// author chooses (or that the caller fixes), the given key frame taking the
// object itself and every other one an unselected copy, each key frame
// under its own "Add to Movie" version; several key frames share one edit
// number so that one undo takes the object out of all of them.
//
// A placement the author cancels changes no key frame. The object was made
// for the placement only, so it is deleted, and the clean-up takes its
// definition (and what only that used) out of the movie again.
//
// A SWF file placed as one object is a loaded-SWF definition the size of
// the file's stage with one instance, which the exported movie fills with
// the file at run time. With the slides option each label of the file's
// main timeline first becomes a key frame from the current one on, at the
// label's distance in frames, so that the movie shows the key frame while
// the file plays that stretch.
#include "model/ZivMovie.h"
#include "model/ZivMovieLibraryInsert.h"

#include "common/Globals.h"
#include "model/ImportedClip.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "model/Scene.h"
#include "model/ShapeFlv.h"
#include "model/ShapeSwf.h"
#include "model/ShapeByFrame.h"
#include "model/ZivProject.h"
#include "text/fonts/FrameLabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* kAddToMovieLabel = "Add to Movie";  // text 2815
constexpr UINT kSelectMoveCommand = 32882;   // Select/Move

// The canvas point on which the main movie's stage is centred.
constexpr int kStageCentreX = 304;
constexpr int kStageCentreY = 203;

using Mode = CModelHost::AddToMovieChoice;

// A frame label of an imported SWF, as the slides lay it out.
struct SlideLabel
{
    CString name;
    int frame;
};

float RoundHalfUp(float v)
{
    // trunc(v + 0.5), truncating toward zero: -50 becomes -49.
    return std::trunc(v + 0.5f);
}

} // namespace

void CZivMovie::CentreNewObject(ShapeByFrame* pObject) const
{
    const CZivProject* pDoc = QxProjectOfMovie(this);
    if (!pObject || !pDoc)
        return;
    QxModelHost().MarkTimelineDirty();
    float left = 0, top = 0, right = 0, bottom = 0;
    pObject->GetBoundsF(left, top, right, bottom, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                        0);
    const float cx = (left + right) / 2;
    const float cy = (top + bottom) / 2;
    const float hw = pDoc->m_nMovieWidth * 0.5f;
    const float hh = pDoc->m_nMovieHeight * 0.5f;
    const CRect stage(static_cast<int>(kStageCentreX - hw), static_cast<int>(kStageCentreY - hh),
                      static_cast<int>(kStageCentreX + hw), static_cast<int>(kStageCentreY + hh));
    const CPoint t = stage.CenterPoint();
    float dx = t.x - cx;
    float dy = t.y - cy;
    if (pDoc->GetCurrentMovie() != pDoc->GetMainMovie()) {
        // A clip's origin stands where the stage's top left corner would.
        const int stageLeft = kStageCentreX - static_cast<int>(pDoc->m_nMovieWidth * 0.5f);
        const int stageTop = kStageCentreY - static_cast<int>(pDoc->m_nMovieHeight * 0.5f);
        dx -= hw + stageLeft;
        dy -= hh + stageTop;
    }
    pObject->MoveBy(RoundHalfUp(dx), RoundHalfUp(dy));
}

BOOL CZivMovie::PlaceObjectInFrames(CKeyFrame* pFrame, ShapeByFrame* pObject, int mode, int firstN, BOOL bAlwaysGlobal)
{
    CZivProject* pDoc = QxProjectOfMovie(this);
    const int count = GetKeyFrameCount();
    const int j = QxMainWindow().nCurrentKeyFrame;
    const int nextLabel = QxNextLabelledKeyFrame(*this, j);
    const int sceneEnd = mode == Mode::kCurrentToSceneEnd && pDoc ? pDoc->GetCurrentSceneEndFrame() : count;
    const auto chosen = [&](int p) { return QxChoiceTakesKeyFrame(mode, p, j, nextLabel, sceneEnd); };
    const BOOL bGlobal = bAlwaysGlobal || mode != Mode::kCurrentFrame;
    const int number = pDoc ? pDoc->NewObjectNumber() : NewObjectNumber();
    BOOL bObjectPlaced = 0;
    for (int n = firstN; n < count; ++n) {
        const int p = FindNthKeyFrameIndex(n);
        if (p < 0 || (firstN == 0 && !chosen(p)))
            continue;
        CKeyFrame* pTarget = GetKeyFrame(p);
        if (!pTarget)
            continue;
        ShapeByFrame* pAdded = pObject;
        if (pTarget != pFrame || bObjectPlaced) {
            pAdded = pObject->CloneFrame();
            if (!pAdded)
                continue;
            pAdded->Deselect();
        }
        pTarget->NewModFrame(bGlobal, kAddToMovieLabel, bGlobal ? number : 0);
        pTarget->InsertShapeByLevel(pAdded);
        if (pAdded == pObject)
            bObjectPlaced = 1;
    }
    if (!bObjectPlaced) {
        // No chosen key frame was the one meant to hold the object: only the
        // copies stay, and the caller must not use the object any more.
        delete pObject;
        DeleteUnreferencedObjects();
    }
    MarkFramesChanged();
    return bObjectPlaced;
}

int QxNextLabelledKeyFrame(const CZivMovie& movie, int j)
{
    const int count = movie.GetKeyFrameCount();
    for (int k = j + 1; k < count; ++k) {
        CString name;
        if (CKeyFrame* p = movie.GetKeyFrame(k))
            p->GetName(name);
        if (!name.IsEmpty())
            return k;
    }
    return count;
}

bool QxChoiceTakesKeyFrame(int choice, int p, int j, int nextLabel, int sceneEnd)
{
    switch (choice) {
    case Mode::kAllFrames: return true;
    case Mode::kCurrentToLast: return p >= j;
    case Mode::kCurrentToNextLabel: return p >= j && p < nextLabel;
    case Mode::kCurrentToSceneEnd: return p >= j && p < sceneEnd;
    default: return p == j;
    }
}

BOOL CZivMovie::PlaceNewObject(CKeyFrame* pFrame, ShapeByFrame* pObject)
{
    if (!pFrame || !pObject)
        return 0;
    CentreNewObject(pObject);
    const CZivProject* pDoc = QxProjectOfMovie(this);
    const int skill = QxApp().nSkillLevel;
    const BOOL bAsk = QxModelHost().AsksAddToMovie();
    int mode = Mode::kCurrentFrame;
    if (skill == QX_SKILL_HTML5_KEYFRAMES && (pObject->IsMediaPlayer() || pObject->IsTextField() || pObject->IsDiv())) {
        mode = Mode::kAllFrames;
    } else if (skill == QX_SKILL_HTML5_JQUERY || GetKeyFrameCount() < 2 || !bAsk
               || (pDoc && pDoc->IsButtonMovie())) {
        mode = Mode::kCurrentFrame;
    } else {
        const BOOL bScenes = pDoc && pDoc->UsesScenes() && pDoc->GetSceneCount() > 1;
        const int choice = QxModelHost().AskAddToMovieChoice(bScenes, kAddToMovieLabel, Mode::kCurrentToLast);
        if (choice < 0) {
            // Nothing was placed: what was made for the placement goes.
            delete pObject;
            DeleteUnreferencedObjects();
            return 0;
        }
        mode = choice;
    }
    return PlaceObjectInFrames(pFrame, pObject, mode, 0, 0);
}

BOOL CZivMovie::PlaceObjectToLastFrame(CKeyFrame* pFrame, ShapeByFrame* pObject)
{
    if (!pFrame || !pObject)
        return 0;
    CentreNewObject(pObject);
    return PlaceObjectInFrames(pFrame, pObject, Mode::kCurrentToLast, 0, 0);
}

BOOL CZivMovie::PlaceObjectFromFrame(CKeyFrame* pFrame, ShapeByFrame* pObject)
{
    if (!pFrame || !pObject)
        return 0;
    const int first = GetKeyFrameIndex(pFrame);
    if (first < 0) {
        delete pObject;
        DeleteUnreferencedObjects();
        return 0;
    }
    CentreNewObject(pObject);
    return PlaceObjectInFrames(pFrame, pObject, Mode::kAllFrames, first, 1);
}

BOOL CZivMovie::ImportVideoAsObject(const CString& path, int width, int height)
{
    CZivProjectFile* pDoc = QxProjectFileOfMovie(this);
    CKeyFrame* pCurrent = GetCurrentKeyFrame();
    if (!pDoc || !pCurrent)
        return 0;
    const CString relative = QxModelHost().MakeRelativePath(pDoc, path);
    const CString file = relative.IsEmpty() ? path : relative;
    CString name;
    MakeVideoInstanceName(name);

    // The clip that shows the video, above every object of this movie.
    auto* pClip = new CShapeFlvSprite(name);
    pClip->AssignNextLevelIn(this);
    AddShapeParent(pClip);
    pClip->InitMovie(QxProjectOf(pDoc));
    auto* pInstance = new CFlvSpriteByFrame(pClip);
    CZivMovie* pClipMovie = pClip->GetClipMovie();
    pClipMovie->AppendNewKeyFrame();
    pInstance->SetXTranslate(319.0f);
    pInstance->SetYTranslate(203.0f);

    // The video itself, centred on the clip's origin.
    CShapeFlv* pVideo = CShapeFlv::CShapeFlvFor(name, file, width, height);
    pVideo->AssignNextLevelIn(pClipMovie);
    pClipMovie->AddShapeParent(pVideo);
    pClipMovie->m_bVideoMovie = 1;
    auto* pVideoShape = new CFlvByFrame(pVideo);
    if (!pClipMovie->GetKeyFrame(0)->AddShapeAsDrawing(pVideoShape)) {
        delete pVideoShape;
    } else {
        pVideoShape->SetXTranslate(static_cast<float>(-static_cast<int>(width * 0.5)));
        pVideoShape->SetYTranslate(static_cast<float>(-static_cast<int>(height * 0.5)));
    }

    if (!PlaceNewObject(pCurrent, pInstance))
        return 0;
    QxModelHost().RefreshListWindows(1);
    pCurrent->SelectOnly(pInstance);
    QxModelHost().PostCommand(kSelectMoveCommand);
    return 1;
}

void CZivMovie::LayOutSwfSlides(int frameCount, BOOL bNameFrames, int tweenMode)
{
    CZivProject* pProject = m_pDocument;
    if (!pProject)
        return;
    std::vector<SlideLabel> labels;
    for (int i = 0; i < pProject->GetLabelFrameCount(); ++i)
        if (const auto* pLabel = dynamic_cast<const CLabelFrame*>(pProject->GetLabelFrame(i)))
            labels.push_back({pLabel->GetName(), pLabel->GetFrame()});
    if (labels.empty())
        return;
    // The file's first and last frames begin and end the slides.
    if (labels.front().frame > 0)
        labels.insert(labels.begin(), {"beginslides", 0});
    if (labels.back().frame < frameCount - 1)
        labels.push_back({"endslides", frameCount - 1});

    const int L = static_cast<int>(labels.size());
    const int c = std::max(0, QxMainWindow().nCurrentKeyFrame);
    int N = GetKeyFrameCount();
    if (c >= N)
        return;
    const auto tweensOf = [pProject](CKeyFrame* pFrame) { return pFrame ? pFrame->GetTweenCount(pProject) : 0; };
    // The distance in frames from key frame c to the last key frame.
    const auto distanceToLast = [&]() {
        int p = 0;
        for (int i = c; i <= N - 2; ++i)
            p += tweensOf(GetKeyFrame(i)) + 1;
        return p;
    };
    int P = distanceToLast();
    int Q = 0;
    bool bFirst = true;
    int g0 = 0;
    for (int D = c; D < N; ++D) {
        CKeyFrame* E = GetKeyFrame(D);
        const int T0 = tweensOf(E);
        for (int G = g0; G < L; ++G) {
            const int H = labels[G].frame;
            const int V = G + 1 < L ? labels[G + 1].frame : 0;
            int R = G + 1 < L ? V - H - 1 : 0;
            int M = H;
            CString name = labels[G].name;
            bool bLeft = false;
            do {
                const int T = tweenMode == 0 ? 0 : tweenMode == 1 ? R : std::min(pProject->m_nDefaultTweens, R);
                // The key frame at the label's own distance takes its name
                // (under the naming option) and, when shorter, its length.
                const auto takeHere = [&](CKeyFrame* pHere) {
                    if (!pHere)
                        return;
                    if (bNameFrames && !name.IsEmpty())
                        pHere->SetName(name);
                    if (T < T0 || D == N - 1) {
                        pHere->SetTweenCount(std::max(T, 0));
                        P = distanceToLast();
                    }
                };
                if (bFirst) {
                    takeHere(GetKeyFrame(D));
                    bFirst = false;
                } else if (M < Q) {
                    InsertKeyFrameCopy(D, 0);
                    --R;
                    if (CKeyFrame* pCopy = GetKeyFrame(D + 1)) {
                        pCopy->SetTweenCount(std::max(T, 0));
                        if (!name.IsEmpty())
                            pCopy->SetName(name);
                    }
                    ++N;
                    ++D;
                } else if (M == Q) {
                    takeHere(GetKeyFrame(D));
                } else if (D < N - 1) {
                    // The next key frame resumes at this label.
                    g0 = G;
                    bLeft = true;
                    break;
                } else if (M > P) {
                    InsertKeyFrameCopy(N - 1, 1);
                    --R;
                    if (CKeyFrame* pLast = GetKeyFrame(N - 1))
                        pLast->SetTweenCount(M - P - 1);
                    if (CKeyFrame* pCopy = GetKeyFrame(N)) {
                        pCopy->SetTweenCount(std::max(T, 0));
                        if (!name.IsEmpty())
                            pCopy->SetName(name);
                    }
                    ++N;
                    ++D;
                    P = M;
                }
                R -= T;
                M += T + 1;
                name.Empty();
            } while (M < V);
            if (bLeft)
                break;
        }
        Q += tweensOf(E) + 1;
    }
    // One scene follows the movie's new length.
    if (pProject->UsesScenes() && pProject->GetSceneCount() == 1)
        if (CScene* pScene = pProject->GetScene(0); pScene && pScene->GetFrameCount() != GetKeyFrameCount())
            pScene->SetFrameCount(GetKeyFrameCount());
    RelabelKeyFrames();
    MarkFramesChanged();
    QxModelHost().MarkTimelineDirty();
}

BOOL CZivMovie::ImportSwfAsObject(const CString& path, int width, int height, int frameCount, BOOL bSlides,
                                  BOOL bNameFrames, int tweenMode)
{
    CZivProjectFile* pDoc = QxProjectFileOfMovie(this);
    CKeyFrame* pCurrent = GetCurrentKeyFrame();
    if (!pDoc || !pCurrent)
        return 0;
    CString name;
    MakeSwfInstanceName(name);
    const CString relative = QxModelHost().MakeRelativePath(pDoc, path);
    const CString file = relative.IsEmpty() ? path : relative;

    // The file's stage, centred on the canvas point (319, 203) until the
    // placement centres it on the stage.
    CShapeSwf* pSwf = CShapeSwf::CShapeSwfFor(name, file, CRect(0, 0, width, height));
    pSwf->AssignNextLevelIn(this);
    AddShapeParent(pSwf);
    auto* pInstance = new CSwfByFrame(pSwf);
    pInstance->SetXTranslate(static_cast<float>(319 - static_cast<int>(std::trunc(width * 0.5))));
    pInstance->SetYTranslate(static_cast<float>(203 - static_cast<int>(std::trunc(height * 0.5))));

    BOOL bPlaced;
    if (bSlides) {
        LayOutSwfSlides(frameCount, bNameFrames, tweenMode);
        pCurrent = GetCurrentKeyFrame();
        bPlaced = pCurrent && PlaceObjectFromFrame(pCurrent, pInstance);
    } else {
        bPlaced = PlaceNewObject(pCurrent, pInstance);
    }
    if (!bPlaced)
        return 0;
    QxModelHost().RefreshListWindows(1);
    pCurrent->SelectOnly(pInstance);
    QxModelHost().PostCommand(kSelectMoveCommand);
    return 1;
}
