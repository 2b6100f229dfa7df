// Fitting a loaded text-effect template (or an inserted project) to what the
// author chose: the template's sample text becomes the author's text, the
// template is repeated while the text needs more text objects than it has,
// the pieces are spaced for their new widths and centred, and then the
// colour samples, the offsets, the stretch over the chosen key frames and
// the speed are applied to the side frames.
//
// Every step works on the side frames (m_AltKeyFrames) and on the objects
// read with them, which stand from the document's first inserted object
// index to the end of the object list.
#include "model/ZivMovie.h"

#include "app/ZivDoc.h"
#include "common/MbcsString.h"
#include "file/ZivFile.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/TweenShape.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The middle of the stage on the canvas.
constexpr int kStageCentreX = 304;
// The longest text a template takes, in characters.
constexpr int kTemplateTextLimit = 511;
// The space between pieces when the template's own cannot be measured.
constexpr int kDefaultWordGap = 20;
// How the text is divided among the template's text objects.
enum SplitMode { splitWhole = 0, splitWords = 1, splitLetters = 2 };

// The width each shape had before the text changed, or when a repetition
// added it.
using SavedWidths = std::unordered_map<const ShapeByFrame*, int>;

BOOL IsStaticText(const CShapeParent* pParent)
{
    return pParent && pParent->IsText() && !pParent->IsTextField();
}

// The bounds of the shape on the stage.
CRect StageBounds(ShapeByFrame* pShape)
{
    CRect r;
    pShape->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r;
}

// The width of a text's or text field's bounds; other kinds measure 0.
int MeasuredWidth(ShapeByFrame* pShape)
{
    const CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
    if (!pParent || !(pParent->IsText() || pParent->IsTextField()))
        return 0;
    const CRect r = StageBounds(pShape);
    return r.right - r.left;
}

int SavedWidthOf(const SavedWidths& widths, const ShapeByFrame* pShape)
{
    const auto it = widths.find(pShape);
    return it == widths.end() ? 0 : it->second;
}

void SaveWidthsOf(CKeyFrame* pFrame, SavedWidths& widths)
{
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            widths[pShape] = MeasuredWidth(pShape);
    }
}

void DeleteFrames(std::vector<CKeyFrame*>& frames)
{
    for (CKeyFrame* pFrame : frames)
        delete pFrame;
    frames.clear();
}

// Blanks (also the ideographic one) plus one in word mode, the characters
// in letter mode, nothing otherwise.
int NeededCount(const CString& text, int mode)
{
    int count = 0;
    if (mode == splitWords) {
        MbcsCountSpaces(text, count);
        return count + 1;
    }
    if (mode == splitLetters)
        MbcsGetLength(text, count);
    return count;
}

// The horizontal step from a key frame's pieces [from, to) to the next
// copy: their extent plus the right-most piece's width, plus the gap in word
// mode or a share of that width between letters.
float RepeatShift(CKeyFrame* pFrame, int from, int to, const SavedWidths& widths, int mode, int gap,
                  float letterShare)
{
    float least = 0.0f, greatest = 0.0f;
    int width = 0;
    BOOL bAny = FALSE;
    for (int i = from; pFrame && i < to; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape)
            continue;
        const float x = pShape->GetX();
        if (!bAny || x > greatest) {
            greatest = x;
            width = SavedWidthOf(widths, pShape);
        }
        if (!bAny || x < least)
            least = x;
        bAny = TRUE;
    }
    float shift = greatest - least + static_cast<float>(width);
    if (mode == splitWords)
        shift += static_cast<float>(gap);
    else if (letterShare > 0.0f)
        shift += static_cast<float>(static_cast<int>(static_cast<float>(width) * letterShare));
    return shift;
}

float RepeatShift(CKeyFrame* pFrame, const SavedWidths& widths, int mode, int gap, float letterShare)
{
    return RepeatShift(pFrame, 0, pFrame ? pFrame->GetShapeCount() : 0, widths, mode, gap, letterShare);
}

// The index of the first shape of the frame whose object stands at or after
// the given place in the movie's object list (the frame's shape count when
// none does): where a frame of a two-layer template turns to its second
// layer.
int FirstShapeFrom(const CZivMovie& movie, CKeyFrame* pFrame, int objectIndex)
{
    const int count = pFrame ? pFrame->GetShapeCount() : 0;
    for (int i = 0; i < count; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && movie.FindShapeParent(pShape->GetParentShape()) >= objectIndex)
            return i;
    }
    return count;
}

// Exchanges the y positions of the shapes [from, to) pairwise from both ends.
void MirrorShapes(CKeyFrame* pFrame, int from, int to)
{
    for (int a = from, b = to - 1; a < b; ++a, --b) {
        ShapeByFrame* pA = pFrame->GetShape(a);
        ShapeByFrame* pB = pFrame->GetShape(b);
        if (!pA || !pB)
            continue;
        const float y = pA->GetY();
        pA->SetYTranslate(pB->GetY());
        pB->SetYTranslate(y);
    }
}

// The repetition of a template for a text longer than it: each pass reads
// the template again as a fresh copy and lays it beside what is there,
// until the movie holds an object for every piece of the text. The file is
// read (and expanded) once; the passes read its text from memory.
class CTemplateRepeater
{
public:
    CTemplateRepeater(CZivMovie& movie, SavedWidths& widths, const CString& path, int mode, int gap, int baseCount,
                      int frameCount)
        : m_Movie(movie), m_Widths(widths), m_Path(path), m_nMode(mode), m_nGap(gap), m_nBase(baseCount),
          m_nFrames(frameCount)
    {
    }

    void RepeatRipple(const CString& text, BOOL bFromFirst)
    {
        const int needed = NeededCount(text, m_nMode);
        while (m_Movie.GetShapeParentCount() - m_nBase < needed) {
            auto& side = m_Movie.m_AltKeyFrames;
            std::vector<CKeyFrame*> fresh;
            const int t = ExtendAndReload(bFromFirst, m_nFrames, fresh);
            if (t < 0)
                return;
            const float shift = RepeatShift(side[t - 1], m_Widths, m_nMode, m_nGap, 0.3f);
            for (int i = 0; i < static_cast<int>(fresh.size()) && t + i < side.GetSize(); ++i)
                MoveShapes(fresh[i], side[t + i], shift, FALSE);
            DeleteFrames(fresh);
            // The earlier frames show the new objects as the first appended
            // frame does.
            CKeyFrame* pFirstAdded = t < side.GetSize() ? side[t] : nullptr;
            for (int j = 0; pFirstAdded && j < t; ++j) {
                CKeyFrame* pFrame = side[j];
                for (int i = pFrame->GetShapeCount(); i < pFirstAdded->GetShapeCount(); ++i)
                    AddCopy(pFirstAdded->GetShape(i), pFrame, 0.0f, -1);
            }
        }
    }

    void RepeatWave(const CString& text)
    {
        const int needed = NeededCount(text, m_nMode);
        while (m_Movie.GetShapeParentCount() - m_nBase < needed) {
            auto& side = m_Movie.m_AltKeyFrames;
            std::vector<CKeyFrame*> fresh;
            const int t = ExtendAndReload(FALSE, m_nFrames - 2, fresh);
            if (t < 0)
                return;
            const float shift = RepeatShift(side[t - 1], m_Widths, m_nMode, m_nGap, 0.6f);
            for (int i = 0; i < static_cast<int>(fresh.size()) && t - 2 + i < side.GetSize(); ++i) {
                if (t - 2 + i >= 0)
                    MoveShapes(fresh[i], side[t - 2 + i], shift, TRUE);
            }
            DeleteFrames(fresh);
        }
    }

    // With bLayers the template is two layers of letters (the first half of
    // its objects under the second half): each layer is repeated on its own,
    // until each holds an object for every character, and the object list
    // and every frame's shapes keep the first layer before the second.
    void RepeatMirrored(const CString& text, BOOL bLayers)
    {
        const int needed = bLayers ? 2 * NeededCount(text, splitLetters) : NeededCount(text, m_nMode);
        BOOL bMirror = TRUE;
        while (m_Movie.GetShapeParentCount() - m_nBase < needed) {
            const int oldEnd = m_Movie.GetShapeParentCount();
            std::vector<CKeyFrame*> fresh;
            if (!Reload(fresh, bMirror, bLayers))
                return;
            const int oldMiddle = m_nBase + (oldEnd - m_nBase) / 2;
            const int freshMiddle = oldEnd + (m_Movie.GetShapeParentCount() - oldEnd) / 2;
            auto& side = m_Movie.m_AltKeyFrames;
            for (int j = 0; j < side.GetSize() && j < static_cast<int>(fresh.size()); ++j) {
                CKeyFrame* pFrame = side[j];
                CKeyFrame* pFresh = fresh[j];
                if (!bLayers) {
                    const float shift = RepeatShift(pFrame, m_Widths, m_nMode, m_nGap, 0.0f);
                    for (int i = 0; i < pFresh->GetShapeCount(); ++i)
                        AddCopy(pFresh->GetShape(i), pFrame, shift, -1);
                    continue;
                }
                // The first layer's copies go after its own shapes, the
                // second layer's at the end, each beside its own layer.
                int split = FirstShapeFrom(m_Movie, pFrame, oldMiddle);
                const float firstShift = RepeatShift(pFrame, 0, split, m_Widths, m_nMode, m_nGap, 0.0f);
                const float secondShift =
                    RepeatShift(pFrame, split, pFrame->GetShapeCount(), m_Widths, m_nMode, m_nGap, 0.0f);
                for (int i = 0; i < pFresh->GetShapeCount(); ++i) {
                    ShapeByFrame* pShape = pFresh->GetShape(i);
                    if (!pShape)
                        continue;
                    if (m_Movie.FindShapeParent(pShape->GetParentShape()) < freshMiddle) {
                        if (AddCopy(pShape, pFrame, firstShift, split))
                            ++split;
                    } else {
                        AddCopy(pShape, pFrame, secondShift, -1);
                    }
                }
            }
            DeleteFrames(fresh);
            if (bLayers)
                MoveObjects(oldEnd, freshMiddle, oldMiddle);
            bMirror = !bMirror;
        }
    }

private:
    // Appends n copies of the first or the last side frame, then reads a
    // fresh copy of the template; the number of side frames before the
    // copies, or -1 when there is nothing to repeat.
    int ExtendAndReload(BOOL bFromFirst, int n, std::vector<CKeyFrame*>& fresh)
    {
        auto& side = m_Movie.m_AltKeyFrames;
        const int t = side.GetSize();
        if (t == 0)
            return -1;
        CKeyFrame* pSource = bFromFirst ? side[0] : side[t - 1];
        for (int k = 0; k < n; ++k)
            AppendCopy(pSource);
        return Reload(fresh, FALSE, FALSE) ? t : -1;
    }

    void AppendCopy(CKeyFrame* pSource)
    {
        CKeyFrame* pCopy = pSource->Duplicate(FALSE);
        for (int i = 0; i < pCopy->GetShapeCount() && i < pSource->GetShapeCount(); ++i)
            m_Widths[pCopy->GetShape(i)] = SavedWidthOf(m_Widths, pSource->GetShape(i));
        m_Movie.m_AltKeyFrames.Add(pCopy);
    }

    // A copy of the shape moved right by dx, put into the target at the
    // index (-1: added); FALSE when it could not be.
    BOOL AddCopy(ShapeByFrame* pShape, CKeyFrame* pTarget, float dx, int index)
    {
        ShapeByFrame* pCopy = pShape ? pShape->CloneFrame() : nullptr;
        if (!pCopy)
            return FALSE;
        pCopy->SetXTranslate(pCopy->GetX() + dx);
        if (!pTarget->InsertShape(pCopy, index)) {
            delete pCopy;
            return FALSE;
        }
        m_Widths[pCopy] = SavedWidthOf(m_Widths, pShape);
        return TRUE;
    }

    // Moves the objects [from, to) of the movie's list to stand at the index
    // given (before from), in their order.
    void MoveObjects(int from, int to, int at)
    {
        std::vector<CShapeParent*> moved;
        for (int i = from; i < to; ++i)
            moved.push_back(m_Movie.m_ShapeParents[i]);
        if (moved.empty())
            return;
        m_Movie.m_ShapeParents.RemoveAt(from, to - from);
        for (size_t k = 0; k < moved.size(); ++k)
            m_Movie.m_ShapeParents.InsertAt(at + static_cast<int>(k), moved[k]);
    }

    // Every shape of the fresh frame goes to the target, moved right by the
    // shift (with bRightOnly only those standing right of the origin).
    static void MoveShapes(CKeyFrame* pFresh, CKeyFrame* pTarget, float shift, BOOL bRightOnly)
    {
        while (pFresh->GetShapeCount() > 0) {
            ShapeByFrame* pShape = pFresh->GetShape(0);
            pFresh->RemoveShape(pShape);
            if (!pShape)
                continue;
            if (!bRightOnly || pShape->GetX() > 0.0f)
                pShape->SetXTranslate(pShape->GetX() + shift);
            if (!pTarget->AddShape(pShape))
                delete pShape;
        }
    }

    // Reads the template again beside the frames there: the fresh copy's
    // key frames come out in order, with their widths measured (and, with
    // bMirror, the y positions of each frame's shapes exchanged from both
    // ends, of each layer's shapes with bLayers). FALSE, after saying so,
    // when the read brings no new object: the text cannot be given objects
    // by repeating.
    BOOL Reload(std::vector<CKeyFrame*>& fresh, BOOL bMirror, BOOL bLayers)
    {
        CZivDoc* pDoc = QxDocumentOf(m_Movie.GetDocument());
        if (!pDoc)
            return FALSE;
        auto& side = m_Movie.m_AltKeyFrames;
        std::vector<CKeyFrame*> held;
        for (int i = 0; i < side.GetSize(); ++i)
            held.push_back(side[i]);
        side.RemoveAll();
        const int before = m_Movie.GetShapeParentCount();
        int offsets[8];
        std::memcpy(offsets, pDoc->m_InsertOffsets, sizeof offsets);
        const CString mode = pDoc->m_strTemplateMode;
        // The caller may hold the template's text already.
        if (!m_pContent && !CZivFile::CHeldContent::IsHeldFor(m_Path))
            m_pContent = std::make_unique<CZivFile::CHeldContent>(m_Path);
        const int ok = (!m_pContent || m_pContent->IsHeld()) && m_Movie.ClearForInsert(m_Path, 0, 1, 1, 1, 0);
        std::memcpy(pDoc->m_InsertOffsets, offsets, sizeof offsets);
        pDoc->m_strTemplateMode = mode;
        for (int i = 0; i < side.GetSize(); ++i) {
            CKeyFrame* pFrame = side[i];
            if (!pFrame)
                continue;
            SaveWidthsOf(pFrame, m_Widths);
            if (bMirror) {
                const int count = pFrame->GetShapeCount();
                const int split =
                    bLayers ? FirstShapeFrom(m_Movie, pFrame, before + (m_Movie.GetShapeParentCount() - before) / 2)
                            : count;
                MirrorShapes(pFrame, 0, split);
                MirrorShapes(pFrame, split, count);
            }
            fresh.push_back(pFrame);
        }
        side.RemoveAll();
        for (CKeyFrame* pFrame : held)
            side.Add(pFrame);
        if (!ok || m_Movie.GetShapeParentCount() <= before) {
            DeleteFrames(fresh);
            AfxMessageBox(CString("The template \"") + m_Path
                          + "\" brings no object to repeat: the text is shown only as far as the template reaches.");
            return FALSE;
        }
        return TRUE;
    }

    CZivMovie& m_Movie;
    SavedWidths& m_Widths;
    CString m_Path;
    std::unique_ptr<CZivFile::CHeldContent> m_pContent;   // the template's text, from the first pass on
    int m_nMode;
    int m_nGap;
    int m_nBase;
    int m_nFrames;
};

// Removes every shape of the object from every side frame and deletes them;
// the object stays in the list.
void TakeTextAway(CZivMovie& movie, CShapeParent* pParent)
{
    for (int f = 0; f < movie.m_AltKeyFrames.GetSize(); ++f) {
        CKeyFrame* pFrame = movie.m_AltKeyFrames[f];
        for (int i = pFrame ? pFrame->GetShapeCount() - 1 : -1; i >= 0; --i) {
            ShapeByFrame* pShape = pFrame->GetShape(i);
            if (pShape && pShape->GetParentShape() == pParent && pFrame->RemoveShape(pShape))
                delete pShape;
        }
    }
}

void GiveText(CShapeParent* pParent, const CString& piece, CShapeFont* pFont, int size)
{
    auto* pText = dynamic_cast<CShapeText*>(pParent);
    if (!pText)
        return;
    CString name;
    MbcsMid(piece, name, 0, 12);
    pText->SetContents(name, piece, pFont, size, 0);
}

// Two key frames match when every pair of their shapes of one object has
// the same colour, transparency, matrix and place.
BOOL FramesMatch(CKeyFrame* a, CKeyFrame* b)
{
    for (int i = 0; i < a->GetShapeCount(); ++i) {
        ShapeByFrame* p = a->GetShape(i);
        for (int j = 0; p && j < b->GetShapeCount(); ++j) {
            ShapeByFrame* q = b->GetShape(j);
            if (!q || q->GetParentShape() != p->GetParentShape())
                continue;
            if (p->GetBodyColor() != q->GetBodyColor() || p->GetBodyTransparency() != q->GetBodyTransparency()
                || p->GetMatrixA() != q->GetMatrixA() || p->GetMatrixB() != q->GetMatrixB()
                || p->GetMatrixC() != q->GetMatrixC() || p->GetMatrixD() != q->GetMatrixD() || p->GetX() != q->GetX()
                || p->GetY() != q->GetY())
                return FALSE;
        }
    }
    return TRUE;
}

void DeleteSideFrameAt(CZivMovie& movie, int index)
{
    CKeyFrame* pFrame = movie.m_AltKeyFrames[index];
    movie.RemoveAltKeyFrame(pFrame);
    delete pFrame;
}

// The places in the object list of the objects [first, end).
using ObjectPlaces = std::unordered_map<const CShapeParent*, int>;

ObjectPlaces PlacesOf(const CZivMovie& movie, int first, int end)
{
    ObjectPlaces places;
    for (int i = first; i < end; ++i)
        places[movie.GetShapeParent(i)] = i;
    return places;
}

// One spacing pass over the shapes [from, to) of a key frame for the
// objects [firstObject, endObject): each piece pushes the pieces after it
// by how much it grew, and by 3 more where the pieces would touch.
void RespacePass(CZivMovie& movie, const SavedWidths& widths, const ObjectPlaces& places, CKeyFrame* pFrame,
                 int from, int to, int firstObject, int endObject, int size, int templateSize)
{
    // The place of each shape's object, found once for the pass (-1 for an
    // object that was not read with the template).
    std::vector<int> placeOf;
    for (int i = from; i < to; ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        const auto it = pShape ? places.find(pShape->GetParentShape()) : places.end();
        placeOf.push_back(it == places.end() ? -1 : it->second);
    }
    const auto firstShapeOf = [&](int object) -> ShapeByFrame* {
        for (size_t k = 0; k < placeOf.size(); ++k)
            if (placeOf[k] == object)
                return pFrame->GetShape(from + static_cast<int>(k));
        return nullptr;
    };
    const float ratio = templateSize != 0
                            ? static_cast<float>(size - templateSize) / static_cast<float>(templateSize)
                            : 0.0f;
    for (int j = firstObject; j < endObject; ++j) {
        if (!IsStaticText(movie.GetShapeParent(j)))
            continue;
        ShapeByFrame* sj = firstShapeOf(j);
        if (!sj)
            continue;
        ShapeByFrame* sn = firstShapeOf(j + 1 < endObject ? j + 1 : j);
        const int saved = SavedWidthOf(widths, sj);
        int shift = MeasuredWidth(sj) - saved;
        // Without a next piece there is no gap to measure: the pieces after
        // keep the plain 3.
        const int gap = sn ? static_cast<int>(sn->GetX()) - static_cast<int>(sj->GetX()) - saved : 0;
        const int scaled = ratio > 0.0f ? static_cast<int>(static_cast<float>(gap) * ratio) : 0;
        if (scaled < 3 || gap < 3)
            shift += 3;
        for (size_t k = 0; k < placeOf.size(); ++k) {
            if (placeOf[k] > j) {
                ShapeByFrame* pShape = pFrame->GetShape(from + static_cast<int>(k));
                pShape->SetXTranslate(pShape->GetX() + static_cast<float>(shift));
            }
        }
    }
}

void ApplySamples(CZivMovie& movie)
{
    CZivDoc* pDoc = QxDocumentOf(movie.GetDocument());
    for (int i = 0; pDoc && i < 12 && pDoc->m_TemplateSlots[i][0]; ++i)
        movie.ApplySampleToShapes(i);
}

void MoveSideShapes(CZivMovie& movie, float dx, float dy)
{
    for (int f = 0; f < movie.m_AltKeyFrames.GetSize(); ++f) {
        CKeyFrame* pFrame = movie.m_AltKeyFrames[f];
        for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                pShape->MoveBy(dx, dy);
        }
    }
}

// Each key-frame step of n + 1 frames becomes factor steps of s frames,
// the key frames between holding the in-between states; then the side
// frames beyond the limit go.
void StretchAndTrim(CZivMovie& movie, int factor, int keyFrameLimit)
{
    CZivDoc* pDoc = QxDocumentOf(movie.GetDocument());
    auto& side = movie.m_AltKeyFrames;
    const float floats[6] = {kTweenUnsetFloat, kTweenUnsetFloat, kTweenUnsetFloat,
                             kTweenUnsetFloat, kTweenUnsetFloat, kTweenUnsetFloat};
    int ints[12];
    std::fill(std::begin(ints), std::end(ints), kTweenUnsetInt);
    const int settings[4] = {0, 1, 0, 1};
    for (int i = side.GetSize() - 1; i >= 1; --i) {
        CKeyFrame* pPrev = side[i - 1];
        CKeyFrame* pNext = side[i];
        movie.DeleteTweenShapes();
        const int n = pPrev->GetTweenCount(pDoc);
        const int s = std::max(1, (n + 1) / factor);
        const int tweens = factor * s - 1;
        pPrev->SetTweenCount(tweens);
        int needed = 0;
        for (int k = 0; k < pPrev->GetShapeCount(); ++k) {
            ShapeByFrame* pShape = pPrev->GetShape(k);
            if (pShape && pShape->GetParentShape() && !pShape->GetParentShape()->IsJQueryKind())
                pShape->CountTweenShapes(&needed, 0);
        }
        movie.SetTweenShapeCount(needed);
        for (int k = 0; k < pPrev->GetShapeCount(); ++k) {
            ShapeByFrame* pShape = pPrev->GetShape(k);
            if (pShape && pShape->GetParentShape() && !pShape->GetParentShape()->IsJQueryKind())
                pShape->BuildTweenShapes(pDoc, tweens, pNext, 0, nullptr, 0, nullptr, nullptr, 0, nullptr, 0,
                                         nullptr, 0, settings, settings, 0, 1, 0, floats, ints);
        }
        pPrev->SetTweenCount(s);
        for (int t = 1; t < factor; ++t) {
            CKeyFrame* pCopy = pPrev->Duplicate(FALSE);
            pCopy->SetTweenCount(s);
            side.InsertAt(i - 1 + t, pCopy);
            for (int k = 0; k < movie.GetTweenShapeCount(); ++k) {
                CTweenShape* pTween = movie.GetTweenShape(k);
                if (!pTween || pTween->IsMask())
                    continue;
                ShapeByFrame* pState = pTween->MakeShapeByFrame(t * s);
                if (!pState)
                    continue;
                if (ShapeByFrame* pOld = pCopy->ReplaceShapeOfParent(pTween->GetParent(), pState))
                    delete pOld;
                else
                    delete pState;
            }
        }
    }
    movie.DeleteTweenShapes();
    while (side.GetSize() > keyFrameLimit && side.GetSize() > 0)
        DeleteSideFrameAt(movie, side.GetSize() - 1);
}

int SpedUp(int n, int speed)
{
    switch (speed) {
    case 0: return 3 * n;
    case 1: return 2 * n;
    case 2: return n;
    case 3: return std::max(1, n / 2);
    default: return std::max(1, n / 3);
    }
}

void ChangeSpeed(CZivMovie& movie, int speed)
{
    CZivDoc* pDoc = QxDocumentOf(movie.GetDocument());
    auto& side = movie.m_AltKeyFrames;
    for (int i = side.GetSize() - 2; i >= 0; --i) {
        if (CKeyFrame* pFrame = side[i])
            pFrame->SetTweenCount(SpedUp(pFrame->GetTweenCount(pDoc), speed));
    }
}

void ApplySharedSettings(CZivMovie& movie, int factor, int speed, int keyFrameLimit)
{
    if (factor > 1)
        StretchAndTrim(movie, factor, keyFrameLimit);
    if (speed != 2)
        ChangeSpeed(movie, speed);
}

} // namespace

int CZivMovie::ApplyTemplateText(const CString& textIn, const CString& faceName, int weight, BOOL bItalic,
                                 int charSet, int size, int factor, int offsetX, int offsetY, int speed,
                                 int keyFrameLimit, const CString& templatePath)
{
    CZivDoc* pDoc = QxDocumentOf(m_pDocument);
    if (textIn.IsEmpty() || !pDoc)
        return 0;
    CString text;
    MbcsMid(textIn, text, 0, kTemplateTextLimit);

    int first = std::max(0, pDoc->m_InsertOffsets[0]);
    int end = GetShapeParentCount();
    SavedWidths widths;
    for (int f = 0; f < m_AltKeyFrames.GetSize(); ++f)
        SaveWidthsOf(m_AltKeyFrames[f], widths);

    // How the template divides its own text decides how the new one is
    // divided: one letter each, the same text each, or a word each.
    BOOL bOneLetter = TRUE, bAllSame = TRUE, bSeen = FALSE;
    int templateSize = 0;
    CString previous;
    for (int i = first; i < end; ++i) {
        CShapeParent* pObject = GetShapeParent(i);
        if (!IsStaticText(pObject))
            continue;
        CString own;
        pObject->GetText(own);
        int length = 0;
        MbcsGetLength(own, length);
        if (length > 1)
            bOneLetter = FALSE;
        if (bSeen && own != previous)
            bAllSame = FALSE;
        if (!bSeen)
            templateSize = pObject->GetFontSize();
        previous = own;
        bSeen = TRUE;
    }
    const int split = bOneLetter ? splitLetters : (bAllSame ? splitWhole : splitWords);

    int gap = kDefaultWordGap;
    if (split == splitWords && m_AltKeyFrames.GetSize() > 0) {
        CKeyFrame* pLast = m_AltKeyFrames[m_AltKeyFrames.GetSize() - 1];
        if (pLast && pLast->GetShapeCount() >= 2 && pLast->GetShape(0) && pLast->GetShape(1))
            gap = static_cast<int>(pLast->GetShape(1)->GetX() - pLast->GetShape(0)->GetX()
                                   - static_cast<float>(SavedWidthOf(widths, pLast->GetShape(0))) + 0.9f);
    }

    const CString mode = pDoc->m_strTemplateMode;
    const BOOL bTwoLayers = mode == "2layers";
    if (split != splitWhole) {
        CTemplateRepeater repeater(*this, widths, templatePath, split, gap, first, m_AltKeyFrames.GetSize());
        if (mode == "rippleL" || mode == "rippleF")
            repeater.RepeatRipple(text, mode == "rippleF");
        else if (mode == "ripple")
            repeater.RepeatWave(text);
        else
            repeater.RepeatMirrored(text, bTwoLayers);
        end = GetShapeParentCount();
    }

    ApplySamples(*this);

    // The font, found among the movie's or added, with the text's glyphs.
    LOGFONT logFont;
    std::memset(&logFont, 0, sizeof logFont);
    logFont.lfWeight = weight;
    logFont.lfItalic = bItalic ? 1 : 0;
    logFont.lfCharSet = static_cast<BYTE>(charSet);
    logFont.lfQuality = 2;
    const CString face = faceName.Left(LF_FACESIZE - 1);
    std::strncpy(logFont.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    CShapeFont* pFont = FindFont(face, weight, bItalic ? 1 : 0, charSet, 0, 0, 0);
    if (!pFont) {
        pFont = new CShapeFont(face, weight, bItalic ? 1 : 0, charSet, 0);
        AddShapeFont(pFont);
    }
    QxCreateGlyphs(pDoc, logFont, pFont, text, FALSE);

    int characters = 0;
    MbcsGetLength(text, characters);
    const int middle = first + (end - first) / 2;
    if (bTwoLayers) {
        for (int layer = 0; layer < 2; ++layer) {
            int next = 0;
            for (int i = layer == 0 ? first : middle; i < (layer == 0 ? middle : end); ++i) {
                CShapeParent* pObject = GetShapeParent(i);
                if (!IsStaticText(pObject))
                    continue;
                if (next < characters) {
                    CString piece;
                    MbcsMid(text, piece, next++, 1);
                    GiveText(pObject, piece, pFont, size);
                } else {
                    TakeTextAway(*this, pObject);
                }
            }
        }
    } else {
        int position = 0;
        BOOL bUsedUp = FALSE;
        for (int i = first; i < end; ++i) {
            CShapeParent* pObject = GetShapeParent(i);
            if (!IsStaticText(pObject))
                continue;
            if (split == splitWhole) {
                GiveText(pObject, text, pFont, size);
            } else if (bUsedUp || (split == splitLetters && position >= characters)) {
                TakeTextAway(*this, pObject);
            } else if (split == splitLetters) {
                CString piece;
                MbcsMid(text, piece, position++, 1);
                GiveText(pObject, piece, pFont, size);
            } else {
                const int blank = MbcsFindSpace(text, position);
                CString piece;
                if (blank < 0) {
                    MbcsMid(text, piece, position, characters - position);
                    bUsedUp = TRUE;
                } else {
                    MbcsMid(text, piece, position, blank - position);
                    position = blank + 1;
                }
                GiveText(pObject, piece, pFont, size);
            }
        }
    }

    // Key frames left empty go, and so does the third of three alike.
    for (int f = m_AltKeyFrames.GetSize() - 1; f >= 0; --f) {
        if (!m_AltKeyFrames[f] || m_AltKeyFrames[f]->GetShapeCount() == 0)
            DeleteSideFrameAt(*this, f);
    }
    for (int i = m_AltKeyFrames.GetSize() - 1; i >= 2; --i) {
        CKeyFrame* a = m_AltKeyFrames[i];
        CKeyFrame* b = m_AltKeyFrames[i - 1];
        CKeyFrame* c = m_AltKeyFrames[i - 2];
        if (a->GetShapeCount() == b->GetShapeCount() && b->GetShapeCount() == c->GetShapeCount()
            && FramesMatch(a, b) && FramesMatch(b, c))
            DeleteSideFrameAt(*this, i);
    }

    if (split != splitWhole || bTwoLayers) {
        const ObjectPlaces places = PlacesOf(*this, first, end);
        for (int f = 0; f < m_AltKeyFrames.GetSize(); ++f) {
            CKeyFrame* pFrame = m_AltKeyFrames[f];
            const int count = pFrame->GetShapeCount();
            if (bTwoLayers) {
                RespacePass(*this, widths, places, pFrame, 0, count / 2, first, middle, size, templateSize);
                RespacePass(*this, widths, places, pFrame, count / 2, count, middle, end, size, templateSize);
            } else {
                RespacePass(*this, widths, places, pFrame, 0, count, first, end, size, templateSize);
            }
        }
    }

    // The text's middle in the last key frame goes to the middle of the
    // stage (plus the offset), which the canvas keeps at x 304 whatever the
    // stage's width; heights only move by the offset. A piece that covers
    // nothing (a blank letter has no glyph) has no place to count: its
    // empty bounds would stand at the origin and pull the middle left.
    if (m_AltKeyFrames.GetSize() > 0) {
        CKeyFrame* pLast = m_AltKeyFrames[m_AltKeyFrames.GetSize() - 1];
        int least = 0, greatest = 0;
        BOOL bAny = FALSE;
        for (int i = 0; i < pLast->GetShapeCount(); ++i) {
            ShapeByFrame* pShape = pLast->GetShape(i);
            if (!pShape)
                continue;
            const CRect r = StageBounds(pShape);
            if (r.IsRectEmpty())
                continue;
            least = bAny ? std::min(least, static_cast<int>(r.left)) : static_cast<int>(r.left);
            greatest = bAny ? std::max(greatest, static_cast<int>(r.right)) : static_cast<int>(r.right);
            bAny = TRUE;
        }
        // Nothing that covers anything: only the offset moves it.
        const int centre = bAny ? (least + greatest) / 2 : kStageCentreX;
        MoveSideShapes(*this, static_cast<float>(offsetX + kStageCentreX - centre), static_cast<float>(offsetY));
    }

    ApplySharedSettings(*this, factor, speed, keyFrameLimit);
    return m_AltKeyFrames.GetSize();
}

int CZivMovie::ApplyInsertSettings(int factor, int offsetX, int offsetY, int speed, int keyFrameLimit)
{
    ApplySamples(*this);
    MoveSideShapes(*this, static_cast<float>(offsetX), static_cast<float>(offsetY));
    ApplySharedSettings(*this, factor, speed, keyFrameLimit);
    return m_AltKeyFrames.GetSize();
}
