// The walk over one timeline of a CreateJS-based page: timeline positions,
// generated names, one instance statement per object at its first key
// frame, the property and outline tween chains from key frame to key frame,
// visibility ranges, masks and the nested timelines of clips.
#include "html5/createjs/CreateJsTimelineWriter.h"

#include "actions/Action.h"
#include "actions/GoToFrame.h"
#include "common/Globals.h"
#include "components/SlideShow.h"
#include "components/SlidePage.h"
#include "effects/described/CodeTemplates.h"
#include "common/Numbers.h"
#include "common/RunReport.h"
#include "common/TextEscape.h"
#include "effects/described/CodeTemplates.h"
#include "html5/elements/Html5EffectTerms.h"
#include "html5/export/Html5Bounds.h"
#include "html5/export/Html5Tree.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/Gradient.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/ImagePixels.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>

CCreateJsTimelineWriter::CCreateJsTimelineWriter(CZivProject& project, CZivMovie& movie, CHtml5Stream& out,
                                                 CCreateJsScriptState* pShared)
    : CHtml5MovieWriter(project, movie, out), m_pShared(pShared ? pShared : &m_ownShared)
{
}

BOOL CCreateJsTimelineWriter::IsJQueryMode() const
{
    return QxApp().nSkillLevel == QX_SKILL_HTML5_JQUERY;
}

ShapeByFrame* CCreateJsTimelineWriter::FindShapeIn(int k, const CShapeParent* pParent) const
{
    const std::vector<ShapeByFrame*>& row = ShapesOf(pParent);
    return k >= 0 && k < static_cast<int>(row.size()) ? row[k] : nullptr;
}

const CKeyFrameObjectRows& CCreateJsTimelineWriter::GatheredRows() const
{
    if (!m_bRowsGathered)
    {
        std::vector<const CKeyFrame*> frames(static_cast<size_t>(std::max(m_movie.GetKeyFrameCount(), 0)));
        for (size_t k = 0; k < frames.size(); ++k)
            frames[k] = m_movie.GetKeyFrame(static_cast<int>(k));
        m_objectRows.Gather(frames);
        m_pGatheredRows = &m_objectRows;
        m_bRowsGathered = 1;
    }
    return *m_pGatheredRows;
}

const CCreateJsTimelineWriter::ShapeRow& CCreateJsTimelineWriter::RowOf(const CShapeParent* pParent) const
{
    // A walk asks about one definition many times in a row.
    if (m_pLastRow && m_pLastRowParent == pParent)
        return *m_pLastRow;
    const auto known = m_shapeRows.find(pParent);
    if (known != m_shapeRows.end())
    {
        m_pLastRowParent = pParent;
        m_pLastRow = &known->second;
        return known->second;
    }
    ShapeRow row;
    if (m_pPlaceRows)
    {
        const std::vector<const CKeyFrame*>& frames = m_pPlaceRows->frames;
        row.shapes.assign(frames.size(), nullptr);
        const auto place = m_pPlaceRows->places.find(pParent);
        if (place != m_pPlaceRows->places.end())
            for (size_t k = 0; k < frames.size(); ++k)
                row.shapes[k] = frames[k]->GetShape(place->second);
    }
    else
        GatheredRows().RowOf(const_cast<CShapeParent*>(pParent), row.shapes);
    const size_t count = row.shapes.size();
    row.bounds.resize(count);
    row.measured.assign(count, 0);
    ShapeRow& kept = m_shapeRows.emplace(pParent, std::move(row)).first->second;
    m_pLastRowParent = pParent;
    m_pLastRow = &kept;
    return kept;
}

BOOL CCreateJsTimelineWriter::GuessRowsByPlace()
{
    m_placeRows = PlaceRows();
    m_pPlaceRows = nullptr;
    const int count = m_movie.GetKeyFrameCount();
    const CKeyFrame* pFirst = count > 0 ? m_movie.GetKeyFrame(0) : nullptr;
    const int n = pFirst ? pFirst->GetShapeCount() : 0;
    if (n <= 0 || RunsForDefinitions(static_cast<size_t>(n), count) <= 1)
        return 0;
    PlaceRows guess;
    guess.frames.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        const CKeyFrame* pFrame = m_movie.GetKeyFrame(k);
        if (!pFrame || pFrame->GetShapeCount() != n)
            return 0;
        guess.frames[static_cast<size_t>(k)] = pFrame;
    }
    guess.places.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const ShapeByFrame* pShape = pFirst->GetShape(i);
        if (!pShape || pShape->GetMemberCount() > 0 || !pShape->GetParentShape()
            || !guess.places.emplace(pShape->GetParentShape(), i).second)
            return 0;
    }
    m_placeRows = std::move(guess);
    m_pPlaceRows = &m_placeRows;
    return 1;
}

BOOL CCreateJsTimelineWriter::RowsHold(CShapeParent* pParent) const
{
    if (m_pPlaceRows)
        return m_pPlaceRows->places.count(pParent) > 0;
    return GatheredRows().Holds(pParent);
}

BOOL CCreateJsTimelineWriter::ObjectsMatchGuess(const CShapeParent* pParent) const
{
    for (const ShapeByFrame* pShape : ShapesOf(pParent))
        if (!pShape || pShape->GetParentShape() != pParent || pShape->GetMemberCount() > 0)
            return 0;
    return 1;
}

void CCreateJsTimelineWriter::ForgetGuessedRows()
{
    m_placeRows = PlaceRows();
    m_pPlaceRows = nullptr;
    m_shapeRows.clear();
    m_pLastRowParent = nullptr;
    m_pLastRow = nullptr;
    m_bitmapPaths.clear();
    m_bounds.clear();
}

const std::vector<ShapeByFrame*>& CCreateJsTimelineWriter::ShapesOf(const CShapeParent* pParent) const
{
    return RowOf(pParent).shapes;
}

CRect CCreateJsTimelineWriter::GetUnitBoundsIn(const ShapeByFrame* pShape, int k) const
{
    int upright = -1;
    return GetUnitBoundsIn(pShape, k, upright);
}

CRect CCreateJsTimelineWriter::GetUnitBoundsIn(const ShapeByFrame* pShape, int k, int& upright) const
{
    upright = -1;
    if (k == kPassingShape)
        return MeasureUnitBounds(pShape);
    auto& row = const_cast<ShapeRow&>(RowOf(pShape->GetParentShape()));
    if (k < 0 || k >= static_cast<int>(row.shapes.size()) || row.shapes[k] != pShape)
        return GetUnitBounds(pShape);
    return BoundsInRow(row, static_cast<size_t>(k), upright);
}

int CCreateJsTimelineWriter::GetKeyFrameSpan(int k) const
{
    if (k >= 0 && k < static_cast<int>(m_spans.size()))
        return m_spans[k];
    CKeyFrame* pFrame = m_movie.GetKeyFrame(k);
    const int t = pFrame ? pFrame->GetTweenCount(&m_project) : 0;
    return t <= 0 ? 0 : t;
}

void CCreateJsTimelineWriter::GetKeyFrameStarts(std::vector<int>& starts, int& total) const
{
    const int count = m_movie.GetKeyFrameCount();
    starts.assign(count, 0);
    int p = 0;
    for (int k = 0; k < count; ++k)
    {
        starts[k] = p;
        p += GetKeyFrameSpan(k) + 1;
    }
    total = count > 0 ? starts[count - 1] + 1 : 0;
}

namespace
{
// The CreateJS easing of each per-frame easing index (none for linear and
// for the equations without one).
const char* const kEasingNames[] = {
    nullptr,       "quadIn",  "quadOut",  "quadInOut",  "cubicIn", "cubicOut", "cubicInOut", "quartIn",
    "quartOut",    "quartInOut", "quintIn", "quintOut", "quintInOut", "sineIn", "sineOut",  "sineInOut",
    nullptr,       nullptr,   nullptr,    "circIn",     "circOut", "circInOut", nullptr,     nullptr,
    nullptr,       nullptr,   nullptr,    nullptr,      "bounceIn", "bounceOut", "bounceInOut",
};
constexpr int kEasingCount = static_cast<int>(sizeof kEasingNames / sizeof kEasingNames[0]);

const CString kNoEasing;

// EasingSuffix's text, made once for each index when the program starts
// (every object's state asks it at every key frame): every step of a chain
// names its easing, and the chains keep the text they last stepped with.
struct EasingTexts
{
    CString texts[kEasingCount];
    EasingTexts()
    {
        for (int i = 0; i < kEasingCount; ++i)
            texts[i] = CCreateJsTimelineWriter::EasingSuffix(i);
    }
};
const EasingTexts kEasingTexts;

// The gradient of a filled shape; null for a shape without a gradient fill.
const CGradient* GradientFillOf(const ShapeByFrame* pShape)
{
    return pShape && pShape->IsFilled() ? pShape->GetGradient() : nullptr;
}

// One stop as the page's path tweens it: red, green, blue, alpha (0 to 1)
// and place.
void AddStop(std::vector<float>& stops, COLORREF colour, int transparency, double position)
{
    const int t = std::clamp(transparency, 0, 255);
    stops.insert(stops.end(), {static_cast<float>(GetRValue(colour)), static_cast<float>(GetGValue(colour)),
                               static_cast<float>(GetBValue(colour)), 1.0f - t / 255.0f,
                               static_cast<float>(position)});
}

// The stops made count long by copies of the last, which draw as it does
// (a stop at the last one's place in its colour changes nothing).
void PadStops(std::vector<float>& stops, size_t count)
{
    if (stops.empty())
        return;
    const std::vector<float> last(stops.end() - 5, stops.end());
    while (stops.size() < 5 * count)
        stops.insert(stops.end(), last.begin(), last.end());
}

// The stops of a filled shape's gradient as the page's path tweens them,
// in band order, padded to count; empty for a shape without a gradient fill.
std::vector<float> GradientStopsOf(const ShapeByFrame* pShape, size_t count)
{
    std::vector<float> stops;
    const CGradient* pGradient = GradientFillOf(pShape);
    for (int b = 0; pGradient && b < pGradient->GetBandCount(); ++b)
        if (const CGradientBand* pBand = pGradient->GetBand(b))
            AddStop(stops, pBand->m_crColor, pBand->m_nTransparency, pBand->m_fPosition);
    PadStops(stops, count);
    return stops;
}

// The stops the canvas paints at in-between frame j of n between two key
// frames' gradients: with bBlend (a smooth tween, or one of three frames or
// more) the bands the two share, by index, each mixed in 512ths, j times
// 512 / (n + 1) of the end's; else the start's bands. Padded to count.
std::vector<float> InBetweenStops(const CGradient& start, const CGradient& end, int j, int n, bool bBlend,
                                  size_t count)
{
    const int wE = j * (512 / (n + 1)), wS = 512 - wE;
    const int bands = bBlend ? std::min(start.GetBandCount(), end.GetBandCount()) : start.GetBandCount();
    std::vector<float> stops;
    for (int b = 0; b < bands; ++b)
    {
        const CGradientBand* pS = start.GetBand(b);
        const CGradientBand* pE = bBlend ? end.GetBand(b) : pS;
        if (!pS || !pE)
            continue;
        auto mix = [&](int s, int e) { return ((wS * s + wE * e) >> 9) & 0xFF; };
        const COLORREF colour = RGB(mix(GetRValue(pS->m_crColor), GetRValue(pE->m_crColor)),
                                    mix(GetGValue(pS->m_crColor), GetGValue(pE->m_crColor)),
                                    mix(GetBValue(pS->m_crColor), GetBValue(pE->m_crColor)));
        const int transparency = (wS * pS->m_nTransparency + wE * pE->m_nTransparency) >> 9;
        const double position = (static_cast<float>(wS) * static_cast<float>(pS->m_fPosition)
                                 + static_cast<float>(wE) * static_cast<float>(pE->m_fPosition))
                                / 512.0f;
        AddStop(stops, colour, transparency, bBlend ? position : pS->m_fPosition);
    }
    PadStops(stops, count);
    return stops;
}

// The tween of a gradient's stops from key frame to key frame, as the
// canvas blends the bands of two key frames' gradients: one chain of
// ".t({g0r:..,g0g:..,g0b:..,g0a:..,g0p:..,...},frames)" steps, started at
// the first key frame whose stops differ from the first's, straight
// whatever the easing (the canvas blends the bands so). The path has as
// many stops as the most bands of a key frame, a gradient of fewer padded.
// Where the canvas blends gradients of different band counts it paints
// only the bands they share from the first key frame on (the gradient of
// the tween's first frame), and the next key frame's whole gradient there;
// where it leaves a short tween's bands unblended it paints the first key
// frame's in between. There the chain steps to the canvas's first
// in-between gradient, straight on to its last (the canvas mixes the bands
// evenly from frame to frame) and to the next key frame's.
class CGradientStopChain
{
public:
    // The first key frame's shape at s, the most bands of the object's key
    // frames, and the names the chain is written with.
    void Seed(const ShapeByFrame* pShape, int s, int bands, const CString& timeline, const CString& variable)
    {
        m_count = static_cast<size_t>(std::max(bands, 0));
        m_firstCount = GradientFillOf(pShape) ? static_cast<size_t>(GradientFillOf(pShape)->GetBandCount()) : 0;
        m_last = GradientStopsOf(pShape, m_count);
        m_first = m_last;
        m_pending = m_last;
        m_pendingAt = s;
        m_timeline = timeline;
        m_variable = variable;
    }

    // The key frame at s of pShape, the one at p before it (pBefore, null
    // where the object was not in it); bBlend as InBetweenStops takes it.
    void Step(const ShapeByFrame* pBefore, const ShapeByFrame* pShape, int s, int p, bool bBlend)
    {
        if (m_last.empty())
            return;
        const CGradient* pStart = GradientFillOf(pBefore);
        const CGradient* pEnd = GradientFillOf(pShape);
        const int n = s - p - 1;
        const bool bParts = pStart && pEnd && n >= 1 && pStart->GetBandCount() != pEnd->GetBandCount();
        // What the key frame before shows.
        if (bParts && bBlend && pBefore && m_pendingAt == p)
            m_pending = InBetweenStops(*pStart, *pEnd, 0, n, true, m_count);
        if (m_bFirstPending)
        {
            // The first key frame's: the path's stops from the start.
            m_last = m_pending;
            m_start = m_pending;
            m_lastAt = p;
            m_bFirstPending = false;
        }
        else
            To(m_pending, m_pendingAt);
        m_lastAt = std::max(m_lastAt, p);
        if (pStart && pEnd && n >= 1 && (bParts || !bBlend))
        {
            To(InBetweenStops(*pStart, *pEnd, 1, n, bBlend, m_count), p + 1);
            if (n > 1)
                To(InBetweenStops(*pStart, *pEnd, n, n, bBlend, m_count), p + n);
        }
        m_pending = GradientStopsOf(pShape, m_count);
        m_pendingAt = s;
    }

    void Write(CHtml5Stream& out)
    {
        if (m_last.empty())
            return;
        if (!m_bFirstPending)
            To(m_pending, m_pendingAt);
        CString path = m_variable;
        if (m_count > m_firstCount)
            path += ".padStops(" + IntToString(static_cast<int>(m_count)) + ")";
        // The first key frame's stops where they are not the gradient's.
        if (!m_bFirstPending && m_start != m_first)
            path += ".set({" + Values(m_start) + "})";
        if (m_bStarted)
            out.WriteLine(m_timeline + ".tw(Tw.get(" + path + ")" + m_text + ");");
        else if (path != m_variable)
            out.WriteLine(path + ";");
    }

private:
    // "g0r:..,g0g:..,..." of the stops.
    static CString Values(const std::vector<float>& stops)
    {
        static const char kParts[] = "rgbap";
        CString text;
        for (size_t i = 0; i < stops.size(); ++i)
        {
            if (i > 0)
                text += ",";
            text += "g" + IntToString(static_cast<int>(i / 5)) + CString(kParts[i % 5]) + ":"
                    + QxHtml5Number(stops[i]);
        }
        return text;
    }

    // A step to the stops at frame s from those at the frame of the last
    // one; none where they are the same (the next step waits so long).
    void To(const std::vector<float>& now, int s)
    {
        if (now.size() != m_last.size() || now == m_last)
        {
            m_lastAt = std::max(m_lastAt, s);
            return;
        }
        if (m_lastAt - m_lastEnd >= 1)
            m_text += ".w(" + IntToString(m_lastAt - m_lastEnd) + ")";
        m_text += ".t({" + Values(now) + "}," + IntToString(s - m_lastAt) + ")";
        m_lastEnd = s;
        m_lastAt = s;
        m_last = now;
        m_bStarted = true;
    }

    std::vector<float> m_last, m_first, m_start, m_pending;
    CString m_text, m_timeline, m_variable;
    size_t m_count = 0, m_firstCount = 0;
    // The frame the last step ended at, that of the last stops looked at,
    // and that of the key frame whose stops wait for the next one's tween.
    int m_lastEnd = 0, m_lastAt = 0, m_pendingAt = 0;
    bool m_bStarted = false, m_bFirstPending = true;
};

inline const CString& EasingText(int easing)
{
    return easing > 0 && easing < kEasingCount ? kEasingTexts.texts[easing] : kNoEasing;
}
}

BOOL CCreateJsTimelineWriter::PacedApartFromRuntime(const ShapeByFrame* pStart) const
{
    if (!Paced(pStart))
        return 0;
    const int easing = pStart->GetEasingId();
    return easing <= 0 || easing >= kEasingCount || !kEasingNames[easing];
}

CString CCreateJsTimelineWriter::EasingSuffix(int easing)
{
    if (easing <= 0 || easing >= kEasingCount || !kEasingNames[easing])
        return CString();
    return CString(",createjs.Ease.") + kEasingNames[easing];
}

// ----------------------------------------------------------------------
// One object's walk over the key frames.

namespace
{
float Round3(float v)
{
    return std::trunc(v * 1000.0f + 0.5f) / 1000.0f;
}

// The state of an object in one key frame.
struct ObjectState
{
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    // The slant of a matrix that is not a turn and two scales (a symbol
    // slanted, or a turn tweened with unequal scales in between): its axes'
    // angles in degrees, with the rotation 0.
    float skewX = 0, skewY = 0;
    COLORREF color = 0;
    BOOL colorFlag = 0;
    float fill[6] = {0, 0, 0, 0, 0, 0};
    // A vector shape's line: its width and its colour's channels.
    float line[4] = {0, 0, 0, 0};
    // The easing argument of its key frame (EasingText's).
    const CString* easing = &kNoEasing;
};

// The values of one property group (at most six), kept without an
// allocation: each object compares them key frame by key frame.
struct GroupValues
{
    float v[6] = {0, 0, 0, 0, 0, 0};
    size_t n = 0;

    size_t size() const { return n; }
    float operator[](size_t i) const { return v[i]; }
    bool operator==(const GroupValues& other) const
    {
        return n == other.n && std::equal(v, v + n, other.v);
    }
};

// A text that grows at its end, its pieces written in place: a piece asks
// for room for the longest it may be, is written there through a cursor
// and keeps what it used (a tween chain's many short steps, each copied
// through a string, cost more than their bytes).
class CGrowingText
{
public:
    char* Room(size_t n)
    {
        if (m_size + n > m_capacity)
            Grow(m_size + n);
        return m_pData.get() + m_size;
    }
    void Keep(const char* end) { m_size = static_cast<size_t>(end - m_pData.get()); }
    // Room for a text of n characters in all, made at once.
    void Reserve(size_t n)
    {
        if (n > m_capacity)
            Grow(n);
    }
    void Append(const char* text, size_t n)
    {
        std::memcpy(Room(n), text, n);
        m_size += n;
    }
    CGrowingText& operator+=(const CString& text)
    {
        Append(text.GetString(), static_cast<size_t>(text.GetLength()));
        return *this;
    }
    CGrowingText& operator+=(const char* text)
    {
        Append(text, std::strlen(text));
        return *this;
    }
    void Clear() { m_size = 0; }
    const char* Data() const { return m_pData.get(); }
    size_t Size() const { return m_size; }

private:
    void Grow(size_t need)
    {
        const size_t capacity = std::max({need, m_capacity * 2, size_t(256)});
        // Left unset: only the written part is read.
        std::unique_ptr<char[]> pData(new char[capacity]);
        if (m_size > 0)
            std::memcpy(pData.get(), m_pData.get(), m_size);
        m_pData = std::move(pData);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_pData;
    size_t m_size = 0, m_capacity = 0;
};

// The digits of every integer below 1,000, with their count in the fourth
// byte: a step's numbers (its position's whole values, its frame count) are
// mostly such, each put by one copy.
struct SmallDigits
{
    char digits[1000][4];
    SmallDigits()
    {
        for (int v = 0; v < 1000; ++v)
        {
            char* end = QxHtml5Digits(digits[v], v);
            digits[v][3] = static_cast<char>(end - digits[v]);
        }
    }
};
const SmallDigits kSmallDigits;

// The digits of "%d" as QxHtml5Digits writes them, put at `at`, which has
// room for at least 11 characters; a value below 1,000 from the table (its
// four bytes copied at once, the fourth overwritten by what follows).
inline char* PutDigits(char* at, int value)
{
    if (value >= 0 && value < 1000)
    {
        const char* entry = kSmallDigits.digits[value];
        std::memcpy(at, entry, 4);
        return at + entry[3];
    }
    return QxHtml5AnyDigits(at, value);
}

// The cursor that writes a piece in the room a growing text gave it, and
// keeps the piece when it ends. The room asked for must hold the longest
// piece its writer may put.
class CTextCursor
{
public:
    CTextCursor(CGrowingText& text, size_t room) : m_text(text), m_at(text.Room(room)) {}
    CTextCursor(const CTextCursor&) = delete;
    CTextCursor& operator=(const CTextCursor&) = delete;
    ~CTextCursor() { m_text.Keep(m_at); }

    template <size_t N>
    void Put(const char (&text)[N])
    {
        std::memcpy(m_at, text, N - 1);
        m_at += N - 1;
    }
    void Append(const char* text, int length)
    {
        std::memcpy(m_at, text, static_cast<size_t>(length));
        m_at += length;
    }
    // A short name (a property's), copied without a call for its length.
    void PutName(const char* name)
    {
        while (*name)
            *m_at++ = *name++;
    }
    CTextCursor& operator+=(const char* text)
    {
        PutName(text);
        return *this;
    }
    CTextCursor& operator+=(const CString& text)
    {
        Append(text.GetString(), text.GetLength());
        return *this;
    }
    void PutInt(int value) { m_at = PutDigits(m_at, value); }
    // A value as AppendFixed writes it, its digits put in place; a whole
    // value below 1,000 either way (most positions) without a call.
    void PutFixed(float value, int decimals)
    {
        if (value > -1000.0f && value < 1000.0f)
        {
            const int whole = static_cast<int>(value);
            if (static_cast<float>(whole) == value && (whole != 0 || !std::signbit(value)))
            {
                if (whole < 0)
                    *m_at++ = '-';
                m_at = PutDigits(m_at, whole < 0 ? -whole : whole);
                return;
            }
        }
        PutAnyFixed(value, decimals);
    }
    void PutAnyFixed(float value, int decimals);

private:
    CGrowingText& m_text;
    char* m_at;
};

// The most characters AppendFixed and QxHtml5Number write for one value
// ("%.2f" of the largest float is 42 with its sign).
constexpr size_t kNumberRoom = 48;

// An integer as "%d" appended to the text.
template <typename Text>
void AppendInt(Text& text, int value)
{
    char digits[16];
    text.Append(digits, static_cast<int>(QxHtml5Digits(digits, value) - digits));
}

// A value with one or two decimals appended to the text, as FormatFloat
// writes it (trailing "0"s and a trailing "." dropped), without its
// temporaries.
template <typename Text>
void AppendFixed(Text& text, float value, int decimals)
{
    // A float times 10 or 100 is exact in a double (24 and at most 7 bits
    // of mantissa), so rounding it to the nearest integer, a tie to the
    // even one, gives the digits "%.1f" and "%.2f" give.
    // A whole value (most positions) has no decimals to work out.
    if (std::fabs(value) < 1e9f && value == std::trunc(value))
    {
        char digits[16];
        char* p = digits;
        if (std::signbit(value))
            *p++ = '-';
        p = QxHtml5Digits(p, static_cast<int>(std::fabs(value)));
        text.Append(digits, static_cast<int>(p - digits));
        return;
    }
    if (std::isfinite(value) && std::fabs(value) < 1e15f && (decimals == 1 || decimals == 2))
    {
        const unsigned scale = decimals == 1 ? 10 : 100;
        const double units = std::nearbyint(static_cast<double>(value) * scale);
        auto whole = static_cast<unsigned long long>(std::fabs(units));
        unsigned fraction = static_cast<unsigned>(whole % scale);
        whole /= scale;
        char digits[32];
        char* p = digits + sizeof digits;
        int places = decimals;
        for (; places > 0 && fraction % 10 == 0; --places)
            fraction /= 10;
        for (int i = 0; i < places; ++i, fraction /= 10)
            *--p = static_cast<char>('0' + fraction % 10);
        if (places > 0)
            *--p = '.';
        do
        {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        if (std::signbit(value))
            *--p = '-';
        text.Append(p, static_cast<int>(digits + sizeof digits - p));
        return;
    }
    text += FormatFloat(value, decimals == 1 ? 1 : 2);
}

void CTextCursor::PutAnyFixed(float value, int decimals)
{
    // A whole value (most positions) is its integer's digits.
    if (std::fabs(value) < 1e9f && value == std::trunc(value))
    {
        if (std::signbit(value))
            *m_at++ = '-';
        m_at = QxHtml5Digits(m_at, static_cast<int>(std::fabs(value)));
        return;
    }
    AppendFixed(*this, value, decimals);
}

// AppendFixed, its digits put in place where the text is a cursor.
template <typename Text>
void PutFixedIn(Text& text, float value, int decimals)
{
    AppendFixed(text, value, decimals);
}
template <>
void PutFixedIn(CTextCursor& text, float value, int decimals)
{
    text.PutFixed(value, decimals);
}

// One tween chain: the values it last reached and the text written so far.
struct Chain
{
    GroupValues values;
    const CString* easing = &kNoEasing;
    BOOL started = 0;
    int lastEnd = 0;
    int tailStart = 0;
    CGrowingText text;
};

// A chain's wait up to frame p, where it ends before it: ".w(n)".
inline void PutWait(CTextCursor& text, const Chain& chain, int p)
{
    if (p - chain.lastEnd >= 1)
    {
        text.Put(".w(");
        text.PutInt(p - chain.lastEnd);
        text.Put(")");
    }
}

// The end of a step's ".t(...)" after its target: ",n<easing>)".
inline void PutStepEnd(CTextCursor& text, const Chain& chain, int nFrames)
{
    text.Put(",");
    text.PutInt(nFrames);
    if (!chain.easing->IsEmpty())
        text += *chain.easing;
    text.Put(")");
}
}

class CCreateJsTimelineWriter::CObjectWalk
{
public:
    CObjectWalk(CCreateJsTimelineWriter& writer, const CString& timeline, const CString& variable)
        : m_w(writer), m_out(writer.m_out), m_timeline(timeline), m_variable(variable),
          m_pathDecimals(writer.GetPathDecimals() == 1 ? 1 : 2)
    {
    }

    // The state of the object in key frame k.
    void ComputeState(const ShapeByFrame* pShape, int k, ObjectState& state)
    {
        // A plain outline (most pictures) is read without virtual calls.
        if (QxIsHtml5PlainOutline(pShape))
            ComputeStateOf<NSidedByFrame>(pShape, k, state);
        else
            ComputeStateOf<ShapeByFrame>(pShape, k, state);
    }
    template <class Kind>
    void ComputeStateOf(const ShapeByFrame* pShape, int k, ObjectState& state)
    {
        const CShapeParent* pParent = pShape->GetParentShape();
        const DefinitionFacts& facts = FactsOf(pParent);
        // The bounds only where the state rests on them (a plain outline's
        // is its own position).
        auto bounds = [&]() -> CRect {
            // The object's own place in its definition's row (most states)
            // is read from the row without its look-up.
            if (m_pRow && k >= 0 && static_cast<size_t>(k) < m_pRow->shapes.size() && m_pRow->shapes[k] == pShape)
            {
                int upright = -1;
                return BoundsInRow(*m_pRow, static_cast<size_t>(k), upright);
            }
            return m_w.GetUnitBoundsIn(pShape, k);
        };
        const float ox = m_w.m_offsetX, oy = m_w.m_offsetY;
        if (QX_HTML5_READ(Kind, pShape, IsText))
        {
            state.x = pShape->GetX() + ox;
            if (!m_bWrapped && !GetHtml5Effect(pParent) && !pParent->HasCssEffectFlag()
                && pParent->GetTextLineCount() >= 2)
            {
                if (pParent->IsAlignCenter())
                    state.x += bounds().Width() / 2;
                else if (pParent->IsAlignRight())
                    state.x += bounds().Width();
            }
            state.y = pShape->GetY() + oy;
            if (GetHtml5Effect(pParent))
                state.y -= m_ascent;
        }
        else if (facts.bitmap && !m_bBitmapPath)
        {
            const CRect b = bounds();
            state.x = b.left + ox;
            state.y = b.top + oy - 1;
        }
        else if (facts.slideShow)
        {
            const CRect b = bounds();
            state.x = (b.left + b.right) * 0.5f + ox;
            state.y = (b.top + b.bottom) * 0.5f + oy;
        }
        else
        {
            state.x = pShape->GetX() + ox;
            state.y = pShape->GetY() + oy - 1;
        }
        if (facts.nonText || facts.vertices || facts.clip)
            state.y += 1;
        state.x += m_wrapX;
        state.y += m_wrapY;

        // The symbol matrix: (u, v) goes to (a u + c' v, b' u + d v).
        const float a = QX_HTML5_READ(Kind, pShape, GetMatrixA), d = QX_HTML5_READ(Kind, pShape, GetMatrixB);
        const float bb = QX_HTML5_READ(Kind, pShape, GetMatrixC), c = QX_HTML5_READ(Kind, pShape, GetMatrixD);
        if (bb == 0.0f)
        {
            state.rotation = 0;
            state.scaleX = a;
            state.scaleY = d;
        }
        else if (std::fabs(a) < 0.01f)
        {
            state.rotation = bb > 0 ? 90.0f : -90.0f;
            state.scaleX = bb;
            state.scaleY = -c;
        }
        else if (std::fabs(c) < 0.01f)
        {
            state.rotation = 0;
            state.scaleX = a;
            state.scaleY = d;
        }
        else
        {
            const float theta = std::atan2(bb, a);
            state.rotation = theta * 180.0f / 3.141592f;
            state.scaleX = a / std::cos(theta);
            state.scaleY = d / std::cos(theta);
        }
        state.scaleX = Round3(state.scaleX);
        state.scaleY = Round3(state.scaleY);
        // A slanting matrix is written as its axes, not as a turn and two
        // scales.
        state.skewX = state.skewY = 0;
        if (SlantOf(a, bb, c, d, state.skewX, state.skewY, state.scaleX, state.scaleY))
            state.rotation = 0;

        const int t = pShape->GetBodyTransparency();
        state.alpha = t <= 0 ? 1.0f : (t >= 255 ? 0.0f : 1.0f - t / 255.0f);
        state.color = pShape->GetBodyColor();
        // A symbol is painted in its instance's colour when its drawing is
        // filled plainly.
        const CGlyphHolder* pHolder = facts.nonText ? pParent->GetGlyphHolder() : nullptr;
        const ShapeByFrame* pDrawing = pHolder ? pHolder->GetCurrentShape() : nullptr;
        state.colorFlag = QX_HTML5_READ(Kind, pShape, IsText)
                          || (pDrawing && !facts.bitmap && pDrawing->IsFilled() && !pDrawing->GetGradient())
                          || (facts.vertices && !facts.bitmap && QX_HTML5_READ(Kind, pShape, IsFilled) && !QX_HTML5_READ(Kind, pShape, GetGradient));
        if (facts.vertices && QX_HTML5_READ(Kind, pShape, IsFilled))
        {
            if (CGradient* pGradient = QX_HTML5_READ(Kind, pShape, GetGradient))
            {
                const CRect b = bounds();
                const float w = static_cast<float>(b.Width()), h = static_cast<float>(b.Height());
                state.fill[0] = 0.5f * pGradient->m_fScaleX * w;
                state.fill[3] = 0.5f * pGradient->m_fScaleY * h;
                state.fill[1] = 0.5f * pGradient->m_fRotateB * w;
                state.fill[2] = 0.5f * pGradient->m_fRotateC * h;
                state.fill[4] = b.left + w * pGradient->m_fTranslateX - pShape->GetX();
                state.fill[5] = b.top + h * pGradient->m_fTranslateY - pShape->GetY();
                KeepFill(state);
            }
            else if (facts.bitmap)
            {
                state.fill[0] = QX_HTML5_READ(Kind, pShape, GetBitmapScaleX);
                state.fill[3] = QX_HTML5_READ(Kind, pShape, GetBitmapScaleY);
                state.fill[1] = QX_HTML5_READ(Kind, pShape, GetBitmapSkew0);
                state.fill[2] = QX_HTML5_READ(Kind, pShape, GetBitmapSkew1);
                state.fill[4] = QX_HTML5_READ(Kind, pShape, GetBitmapTx) - pShape->GetX();
                state.fill[5] = QX_HTML5_READ(Kind, pShape, GetBitmapTy) - pShape->GetY();
                KeepFill(state);
            }
            else if (m_bLastFill)
                std::copy(m_lastFill, m_lastFill + 6, state.fill);
        }
        else if (m_bLastFill)
            std::copy(m_lastFill, m_lastFill + 6, state.fill);
        if (facts.vertices)
        {
            const COLORREF border = QX_HTML5_READ(Kind, pShape, GetBorderColor);
            state.line[0] = static_cast<float>(QX_HTML5_READ(Kind, pShape, GetBorderThickness));
            state.line[1] = static_cast<float>(GetRValue(border));
            state.line[2] = static_cast<float>(GetGValue(border));
            state.line[3] = static_cast<float>(GetBValue(border));
        }
        state.easing = &EasingText(QX_HTML5_READ(Kind, pShape, GetEasingId));
    }

    // What ComputeState asks of the object's definition, asked once a
    // definition: it does not change while the object is written.
    struct DefinitionFacts
    {
        const CShapeParent* pParent = nullptr;
        bool bitmap = false, slideShow = false, nonText = false, vertices = false, clip = false;
    };
    const DefinitionFacts& FactsOf(const CShapeParent* pParent)
    {
        if (!pParent)
        {
            m_facts = DefinitionFacts();
            return m_facts;
        }
        if (m_facts.pParent != pParent)
        {
            m_facts.pParent = pParent;
            m_facts.bitmap = pParent->GetShapeBitmap() != nullptr;
            m_facts.slideShow = pParent->IsSlideShowDefinition();
            m_facts.nonText = pParent->IsNonTextDefinition();
            m_facts.vertices = pParent->HasVertices();
            m_facts.clip = pParent->IsMovieClipParent() && !pParent->IsButton() && !pParent->IsComponentDefinition();
        }
        return m_facts;
    }
    void KeepFill(const ObjectState& state)
    {
        std::copy(state.fill, state.fill + 6, m_lastFill);
        m_bLastFill = 1;
    }

    enum Group
    {
        kPosition,
        kScale,
        kRotation,
        kAlpha,
        kColor,
        kFill,
        kSkew,
        kLine,
        kGroups
    };

    static GroupValues Values(const ObjectState& s, int group)
    {
        GroupValues values;
        auto take = [&values](std::initializer_list<float> list) {
            values.n = list.size();
            std::copy(list.begin(), list.end(), values.v);
        };
        switch (group)
        {
        case kPosition: take({s.x, s.y}); break;
        case kScale: take({s.scaleX, s.scaleY}); break;
        case kRotation: take({s.rotation}); break;
        case kAlpha: take({s.alpha}); break;
        case kSkew: take({s.skewX, s.skewY}); break;
        case kColor:
            take({static_cast<float>(GetRValue(s.color)), static_cast<float>(GetGValue(s.color)),
                  static_cast<float>(GetBValue(s.color))});
            break;
        case kLine: take({s.line[0], s.line[1], s.line[2], s.line[3]}); break;
        default:
            values.n = 6;
            std::copy(s.fill, s.fill + 6, values.v);
            break;
        }
        return values;
    }

    // The names of a group's values on this object: a path's body
    // transparency is its fill's alpha.
    const char* const* NamesOf(int group) const
    {
        static const char* const kFillAlphaNames[] = {"fa"};
        return group == kAlpha && m_bFillAlpha ? kFillAlphaNames : Names(group);
    }
    static const char* const* Names(int group)
    {
        static const char* const kPositionNames[] = {"x", "y"};
        static const char* const kScaleNames[] = {"scaleX", "scaleY"};
        static const char* const kRotationNames[] = {"rotation"};
        static const char* const kAlphaNames[] = {"alpha"};
        static const char* const kColorNames[] = {"r", "g", "b"};
        static const char* const kFillNames[] = {"ta", "tb", "tc", "td", "tx", "ty"};
        static const char* const kSkewNames[] = {"skewX", "skewY"};
        static const char* const kLineNames[] = {"lineWidth", "lr", "lg", "lb"};
        static const char* const* const kAll[] = {kPositionNames, kScaleNames, kRotationNames, kAlphaNames,
                                                  kColorNames,    kFillNames,  kSkewNames,     kLineNames};
        return kAll[group];
    }

    // "{x:1,y:2}" with the chain's forms (two decimals; colour channels as
    // integers) or the stream's.
    template <typename Text>
    void AppendTarget(Text& text, int group, const GroupValues& values, BOOL bChainForm) const
    {
        const char* const* names = NamesOf(group);
        text += "{";
        for (size_t i = 0; i < values.size(); ++i)
        {
            if (i > 0)
                text += ",";
            text += names[i];
            text += ":";
            if (group == kColor || (group == kLine && i > 0))
                AppendInt(text, static_cast<int>(values[i]));
            else if (bChainForm)
                PutFixedIn(text, values[i], 2);
            else
                text += QxHtml5Number(values[i]);
        }
        text += "}";
    }

    void Seed(const ObjectState& state, int start)
    {
        // The groups the walk compares: none that an effect drives (set
        // before the walk is seeded).
        m_groupCount = 0;
        std::fill(m_compared, m_compared + kGroups, 0);
        for (int g = 0; g < kGroups; ++g)
            if (!((g == kScale && m_bScaleEffect) || (g == kRotation && m_bRotateEffect)
                  || (g == kAlpha && m_bFade && !m_bFillAlpha) || (g == kSkew && (m_bScaleEffect || m_bRotateEffect))))
            {
                m_groups[m_groupCount++] = g;
                m_compared[g] = 1;
            }
        for (int g = 0; g < kGroups; ++g)
        {
            m_chains[g].values = Values(state, g);
            m_chains[g].easing = state.easing;
            m_chains[g].tailStart = start;
        }
        m_seed = state;
        m_firstColor = state.color;
    }

    // The state at fraction f between two key frames' states: the
    // placement (position, angle and scales) that of the shape placed there,
    // the other values tweened straight; the angle within half a turn of
    // the start's.
    static ObjectState Between(const ObjectState& from, const ObjectState& to, const ObjectState& placed, float f)
    {
        ObjectState s = from;
        s.x = placed.x;
        s.y = placed.y;
        s.scaleX = placed.scaleX;
        s.scaleY = placed.scaleY;
        s.rotation = placed.rotation;
        s.skewX = placed.skewX;
        s.skewY = placed.skewY;
        while (s.rotation - from.rotation > 180.0f)
            s.rotation -= 360.0f;
        while (s.rotation - from.rotation < -180.0f)
            s.rotation += 360.0f;
        const float fc = std::clamp(f, 0.0f, 1.0f);
        auto blend = [fc](float u, float v) { return u + fc * (v - u); };
        s.alpha = blend(from.alpha, to.alpha);
        auto channel = [&](int u, int v) { return static_cast<int>(std::lround(blend(float(u), float(v)))); };
        s.color = RGB(channel(GetRValue(from.color), GetRValue(to.color)),
                      channel(GetGValue(from.color), GetGValue(to.color)),
                      channel(GetBValue(from.color), GetBValue(to.color)));
        for (int i = 0; i < 6; ++i)
            s.fill[i] = blend(from.fill[i], to.fill[i]);
        // The canvas steps a line's width and colour in whole units from
        // the start's.
        for (int i = 0; i < 4; ++i)
            s.line[i] = from.line[i] + std::trunc(fc * (to.line[i] - from.line[i]));
        return s;
    }

    BOOL Differs(int group, const GroupValues& now) const { return !(now == m_chains[group].values); }

    // Whether the state's values of the group are the ones given, as
    // Values(s, group) == values answers, without taking them.
    static bool SameAs(const ObjectState& s, int group, const GroupValues& values)
    {
        const float* v = values.v;
        switch (group)
        {
        case kPosition: return values.n == 2 && s.x == v[0] && s.y == v[1];
        case kScale: return values.n == 2 && s.scaleX == v[0] && s.scaleY == v[1];
        case kRotation: return values.n == 1 && s.rotation == v[0];
        case kAlpha: return values.n == 1 && s.alpha == v[0];
        case kSkew: return values.n == 2 && s.skewX == v[0] && s.skewY == v[1];
        case kColor:
            return values.n == 3 && static_cast<float>(GetRValue(s.color)) == v[0]
                   && static_cast<float>(GetGValue(s.color)) == v[1] && static_cast<float>(GetBValue(s.color)) == v[2];
        case kLine: return values.n == 4 && std::equal(s.line, s.line + 4, v);
        default: return values.n == 6 && std::equal(s.fill, s.fill + 6, v);
        }
    }

    // Whether every group but the position would pass over the state in
    // Compare: none has started, and each has the values it was seeded with
    // (the colour of an object not painted in it passed over as there).
    // Until a group other than the position steps, every such chain holds
    // the values of the state it was seeded with: compared with that state
    // field by field (the colour by its three channels, as its values hold
    // them), without taking the groups' values.
    bool RestQuiet(const ObjectState& state) const
    {
        if (m_bOthersStarted)
            return false;
        const ObjectState& seed = m_seed;
        return (!m_compared[kScale] || (state.scaleX == seed.scaleX && state.scaleY == seed.scaleY))
               && (!m_compared[kRotation] || state.rotation == seed.rotation)
               && (!m_compared[kAlpha] || state.alpha == seed.alpha)
               && (!m_compared[kColor] || !state.colorFlag || (state.color & 0xFFFFFF) == (seed.color & 0xFFFFFF))
               && (!m_compared[kFill]
                   || (state.fill[0] == seed.fill[0] && state.fill[1] == seed.fill[1] && state.fill[2] == seed.fill[2]
                       && state.fill[3] == seed.fill[3] && state.fill[4] == seed.fill[4]
                       && state.fill[5] == seed.fill[5]))
               && (!m_compared[kSkew] || (state.skewX == seed.skewX && state.skewY == seed.skewY))
               && (!m_compared[kLine] || std::equal(state.line, state.line + 4, seed.line));
    }

    void Compare(const ObjectState& state, int s, int p)
    {
        // An object that only moves (most steps): its position steps, the
        // other groups stay as they were.
        if (m_groupCount > 0 && m_groups[0] == kPosition && m_chains[kPosition].started && RestQuiet(state))
        {
            StepPosition(m_chains[kPosition], state, s, p);
            return;
        }
        // The groups an effect drives were left out when the walk was
        // seeded, in their order.
        for (int i = 0; i < m_groupCount; ++i)
        {
            const int g = m_groups[i];
            // The colour of an object not painted in it is passed over
            // before its values are taken.
            if (g == kColor && !state.colorFlag)
                continue;
            Chain& chain = m_chains[g];
            // A position whose chain has started (most steps) steps at every
            // key frame: written without the groups' general forms.
            if (g == kPosition && chain.started)
            {
                StepPosition(chain, state, s, p);
                continue;
            }
            if (!chain.started)
            {
                // An object that has not slanted yet and does not slant
                // here (most objects) has no slant to step.
                if (g == kSkew && state.skewX == 0.0f && state.skewY == 0.0f && chain.values[0] == 0.0f
                    && chain.values[1] == 0.0f)
                    continue;
                // A chain not started steps only where the values change.
                if (SameAs(state, g, chain.values))
                    continue;
            }
            const GroupValues now = Values(state, g);
            const BOOL differs = Differs(g, now);
            BOOL step = 0;
            switch (g)
            {
            case kPosition: step = differs || chain.started; break;
            case kScale:
                step = !m_bScaleEffect
                       && (differs || (chain.started && (state.scaleX != 1.0f || state.scaleY != 1.0f)));
                break;
            case kRotation: step = !m_bRotateEffect && (differs || (chain.started && state.rotation != 0.0f)); break;
            case kAlpha: step = (!m_bFade || m_bFillAlpha) && (differs || (chain.started && state.alpha < 1.0f)); break;
            case kColor:
                step = state.colorFlag && (differs || (chain.started && state.color != m_firstColor));
                break;
            case kSkew:
                step = !m_bScaleEffect && !m_bRotateEffect
                       && (differs || (chain.started && (state.skewX != 0.0f || state.skewY != 0.0f)));
                break;
            default: step = differs || chain.started; break;
            }
            if (!step)
                continue;
            if (!chain.started)
            {
                // A slant the object has from its first key frame is set
                // before its tween starts from it.
                if (g <= kAlpha || (g == kSkew && (chain.values[0] != 0.0f || chain.values[1] != 0.0f)))
                {
                    const char* const* names = NamesOf(g);
                    CString line = m_variable + ".set({";
                    for (size_t i = 0; i < chain.values.size(); ++i)
                        line += CString(i ? "," : "") + names[i] + ":" + QxHtml5Number(chain.values[i]);
                    m_out.WriteLine(line + "});");
                    if (g == kPosition)
                        m_bPositionSet = 1;
                }
                chain.text.Clear();
                // A position steps at most once a key frame: its text is
                // made room for once, not grown step by step.
                if (g == kPosition)
                    chain.text.Reserve(m_positionRoom);
                chain.text += m_timeline;
                chain.text += ".tw(Tw.get(";
                chain.text += m_variable;
                chain.text += ")";
            }
            {
                // ".w(n)" and ".t({names:values},n<easing>)": at most six
                // values with their names, three integers and the easing.
                CTextCursor text(chain.text,
                                 64 + 6 * (16 + kNumberRoom) + static_cast<size_t>(chain.easing->GetLength()));
                PutWait(text, chain, p);
                text.Put(".t(");
                AppendTarget(text, g, now, 1);
                PutStepEnd(text, chain, s - p);
            }
            chain.lastEnd = s;
            chain.tailStart = s;
            chain.values = now;
            chain.easing = state.easing;
            if (g != kPosition)
                m_bOthersStarted = 1;
            chain.started = 1;
        }
    }

    // Compare's step of a started position chain: the same text and the
    // same chain as the general step gives.
    void StepPosition(Chain& chain, const ObjectState& state, int s, int p)
    {
        {
            CTextCursor text(chain.text, 64 + 2 * (16 + kNumberRoom) + static_cast<size_t>(chain.easing->GetLength()));
            PutWait(text, chain, p);
            text.Put(".t({x:");
            text.PutFixed(state.x, 2);
            text.Put(",y:");
            text.PutFixed(state.y, 2);
            text.Put("}");
            PutStepEnd(text, chain, s - p);
        }
        chain.lastEnd = s;
        chain.tailStart = s;
        chain.values.n = 2;
        chain.values.v[0] = state.x;
        chain.values.v[1] = state.y;
        chain.easing = state.easing;
    }

    void Absent(int after)
    {
        for (Chain& chain : m_chains)
            chain.tailStart = after;
    }

    void WriteChains()
    {
        for (const Chain& chain : m_chains)
            if (chain.started)
            {
                m_out.Write(chain.text.Data(), chain.text.Size());
                m_out.WriteLine(");");
            }
    }

    void WriteTailLine(int group, const GroupValues& values, int s, const Chain& chain)
    {
        const int t = chain.tailStart;
        CString line = m_timeline + ".tw(Tw.get(" + m_variable + ")";
        if (t != 0)
            line += ".w(" + IntToString(t) + ")";
        line += ".t(";
        AppendTarget(line, group, values, 0);
        line += "," + IntToString(s - t) + *chain.easing + "));";
        m_out.WriteLine(line);
    }

    void WriteTails(const ObjectState& current, int lastStart)
    {
        // The tails go in their own order, not in that of the chains.
        for (const int g : {kPosition, kAlpha, kRotation, kScale, kColor, kFill, kSkew, kLine})
        {
            const Chain& chain = m_chains[g];
            if (chain.started || !(lastStart != 0 || chain.tailStart == 0))
                continue;
            const GroupValues now = Values(current, g);
            switch (g)
            {
            case kPosition:
                if (!m_bPositionSet)
                    m_out.WriteLine(m_variable + ".set({x:" + QxHtml5Number(chain.values[0])
                                    + ",y:" + QxHtml5Number(chain.values[1]) + "});");
                if (m_bJQuery)
                    return;
                if (!(now == chain.values))
                    WriteTailLine(g, now, lastStart, chain);
                break;
            case kAlpha:
                if ((!m_bFade || m_bFillAlpha) && chain.values[0] < 1.0f)
                {
                    m_out.WriteLine(m_variable + "." + NamesOf(g)[0] + " = " + QxHtml5Number(chain.values[0]) + ";");
                    WriteTailLine(g, now, lastStart, chain);
                }
                break;
            case kRotation:
                if (!m_bRotateEffect && current.rotation != 0.0f)
                {
                    m_out.WriteLine(m_variable + ".rotation = " + QxHtml5Number(chain.values[0]) + ";");
                    WriteTailLine(g, now, lastStart, chain);
                }
                break;
            case kScale:
                if (!m_bScaleEffect && (current.scaleX != 1.0f || current.scaleY != 1.0f))
                {
                    m_out.WriteLine(m_variable + ".scaleX = " + QxHtml5Number(chain.values[0]) + ";");
                    m_out.WriteLine(m_variable + ".scaleY = " + QxHtml5Number(chain.values[1]) + ";");
                    WriteTailLine(g, now, lastStart, chain);
                }
                break;
            case kColor:
                if (current.colorFlag && current.color != m_firstColor)
                    WriteTailLine(g, now, lastStart, chain);
                break;
            case kSkew:
                if (!m_bScaleEffect && !m_bRotateEffect && (current.skewX != 0.0f || current.skewY != 0.0f))
                {
                    m_out.WriteLine(m_variable + ".skewX = " + QxHtml5Number(chain.values[0]) + ";");
                    m_out.WriteLine(m_variable + ".skewY = " + QxHtml5Number(chain.values[1]) + ";");
                    WriteTailLine(g, now, lastStart, chain);
                }
                break;
            default:
                if (!(now == chain.values))
                    WriteTailLine(g, now, lastStart, chain);
                break;
            }
        }
    }

    // --- the outline values of a vector shape (one chain per value)
    struct ValueChain
    {
        float current = 0, last = 0;
        const CString* easing = &kNoEasing;
        int tailStart = 0, lastEnd = 0, run = 0, hold = 0;
        BOOL started = 0, active = 0;
        CGrowingText text;
    };

    // The list's length, from the outline's points in the object's first
    // key frame (one per vertex of the definition, unless the outlines are
    // matched by position).
    void SizeOutline(const ShapeByFrame* pFirstShape)
    {
        int n = 0;
        m_w.BuildShapeTweenPath(pFirstShape);
        const int vertices = m_w.GetTweenVertexCount();
        BOOL firstCurve = 0;
        if (vertices > 0)
        {
            n = 3;
            for (int i = 0; i < vertices; ++i)
            {
                const TweenPoint& p = m_w.GetTweenVertex(i);
                if (i == 0)
                    firstCurve = p.curve && !p.restart;
                if (!p.curve || (i > 0 && p.restart))
                    n += 3;
                else if (i > 0)
                    n += 5;
            }
            n += firstCurve ? 5 : 3;
        }
        m_values.clear();
        m_values.resize(static_cast<size_t>(n));
        m_activeValues.clear();
        m_bValuesMoved = false;
        // The kinds of the definition's vertices, which the points of every
        // key frame take while its outline is matched through them.
        m_pKindsOf = nullptr;
        m_pointKinds.clear();
        const CShapeParent* pParent = pFirstShape ? pFirstShape->GetParentShape() : nullptr;
        if (pParent && !m_w.m_bOutlineByPosition && vertices == pParent->GetVertexParentCount())
        {
            m_pKindsOf = pParent;
            m_pointKinds.resize(static_cast<size_t>(vertices));
            for (int i = 0; i < vertices; ++i)
            {
                const TweenPoint& p = m_w.GetTweenVertex(i);
                m_pointKinds[static_cast<size_t>(i)] = {p.curve, p.restart};
            }
        }
    }

    // The outline's values of the key frame's object: as BuildShapeTweenPath
    // and FillOutline give them, read straight from the object's vertices
    // where it holds one for each of the definition's (the points are then
    // its vertices in their order, of the definition's kinds).
    void FillOutlineOf(const ShapeByFrame* pShape)
    {
        const int n = static_cast<int>(m_pointKinds.size());
        if (!m_pKindsOf || m_w.m_bOutlineByPosition || pShape->GetParentShape() != m_pKindsOf
            || m_pKindsOf->GetVertexParentCount() != n || pShape->GetVertexCount() != n)
        {
            m_w.BuildShapeTweenPath(pShape);
            FillOutline();
            return;
        }
        m_vertices.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            m_vertices[static_cast<size_t>(i)] = pShape->GetVertex(i);
            if (!m_vertices[static_cast<size_t>(i)])
            {
                m_w.BuildShapeTweenPath(pShape);
                FillOutline();
                return;
            }
        }
        FillPoints(n, [this](int i) {
            const PointKind& kind = m_pointKinds[static_cast<size_t>(i)];
            const CVertexByFrame* pVertex = m_vertices[static_cast<size_t>(i)];
            TweenPoint point;
            point.x = pVertex->GetX();
            point.y = pVertex->GetY();
            point.curve = kind.curve;
            point.restart = kind.restart;
            if (kind.curve)
            {
                point.cx = pVertex->GetControlX();
                point.cy = pVertex->GetControlY();
            }
            return point;
        });
    }

    void FillOutline()
    {
        FillPoints(m_w.GetTweenVertexCount(), [this](int i) -> const TweenPoint& { return m_w.GetTweenVertex(i); });
    }

    // The outline's values from its count points, point(i) the i-th.
    template <typename Point>
    void FillPoints(const int count, Point point)
    {
        // The list's values go straight to their chains, in the list's
        // order: a key frame whose outline gives another length fills what
        // fits.
        // They are first put in a list of their own (a point puts at most
        // six, the closing one five, and a point is begun only while the
        // list has room left), then handed to the chains in one pass.
        const size_t size = m_values.size();
        if (m_filled.size() < size + 11)
            m_filled.resize(size + 11);
        float* const filled = m_filled.data();
        size_t at = 0;
        auto put = [&](float value) { filled[at++] = value; };
        float fx = 0, fy = 0, fcx = 0, fcy = 0;
        BOOL firstCurve = 0, firstRestart = 0;
        for (int i = 0; i < count && at < size; ++i)
        {
            const TweenPoint& p = point(i);
            if (i == 0)
            {
                fx = p.x;
                fy = p.y;
                firstRestart = p.restart;
                put(0.0f);
                put(p.x);
                put(p.y);
                if (p.curve)
                {
                    firstCurve = !p.restart;
                    fcx = p.cx;
                    fcy = p.cy;
                    continue;
                }
            }
            else if (p.restart)
            {
                put(0.0f);
                put(p.x);
                put(p.y);
                continue;
            }
            if (p.curve)
            {
                put(2.0f);
                put(p.cx);
                put(p.cy);
            }
            else
                put(1.0f);
            put(p.x);
            put(p.y);
        }
        if (count > 0 && at < size)
        {
            if (firstCurve)
            {
                put(2.0f);
                put(fcx);
                put(fcy);
            }
            else
                put(firstRestart ? 0.0f : 1.0f);
            put(fx);
            put(fy);
        }
        bool moved = false;
        const size_t filledCount = std::min(at, size);
        for (size_t i = 0; i < filledCount; ++i)
        {
            ValueChain& v = m_values[i];
            v.current = filled[i];
            moved |= !v.active & (v.current != v.last);
        }
        m_bValuesMoved = moved;
    }

    void SeedOutline(const CString* easing, int start)
    {
        for (ValueChain& v : m_values)
        {
            v.last = v.current;
            v.easing = easing;
            v.tailStart = start;
            v.run = 0;
            v.hold = 0;
        }
    }

    // ".m(value,frames<easing>)" with the path decimals.
    void AppendMove(CGrowingText& text, float value, int frames, const CString& easing) const
    {
        CTextCursor piece(text, 32 + kNumberRoom + static_cast<size_t>(easing.GetLength()));
        piece.Put(".m(");
        piece.PutFixed(value, m_pathDecimals);
        piece.Put(",");
        piece.PutInt(frames);
        if (!easing.IsEmpty())
            piece += easing;
        piece.Put(")");
    }

    void AppendWait(CGrowingText& text, int frames) const
    {
        CTextCursor piece(text, 16);
        piece.Put(".w(");
        piece.PutInt(frames);
        piece.Put(")");
    }

    // Each value steps on its own chain: those that have stepped before
    // and those the outline just filled moved, the rest stay as they are.
    void CompareOutline(const CString* easing, int s, int p)
    {
        for (const size_t i : m_activeValues)
            CompareValue(i, easing, s, p);
        if (!m_bValuesMoved)
            return;
        m_bValuesMoved = false;
        for (size_t i = 0; i < m_values.size(); ++i)
        {
            ValueChain& v = m_values[i];
            if (!v.active && v.current != v.last)
            {
                CompareValue(i, easing, s, p);
                m_activeValues.push_back(i);
            }
        }
    }

    void CompareValue(size_t i, const CString* easing, int s, int p)
    {
        const int d = s - p;
        {
            ValueChain& v = m_values[i];
            v.active = 1;
            v.tailStart = s;
            if (!v.started)
            {
                v.text.Clear();
                v.text += m_timeline;
                v.text += ".tw(Tw.get(";
                v.text += m_variable;
                {
                    CTextCursor piece(v.text, 24);
                    piece.Put(",{$:");
                    piece.PutInt(static_cast<int>(i));
                    piece.Put("})");
                }
                if (p != v.lastEnd)
                    AppendWait(v.text, p - v.lastEnd);
                AppendMove(v.text, v.current, d, *v.easing);
                v.run = 0;
                v.hold = 0;
            }
            else
            {
                v.run = v.current == v.last ? v.run + 1 : 0;
                if (v.run > 1)
                    v.hold += d;
                else if (v.run == 1)
                    v.hold = d;
                else
                {
                    if (v.hold)
                    {
                        AppendMove(v.text, v.last, v.hold, *v.easing);
                        v.hold = 0;
                    }
                    if (p != v.lastEnd)
                        AppendWait(v.text, p - v.lastEnd);
                    AppendMove(v.text, v.current, d, *v.easing);
                }
            }
            v.lastEnd = s;
            v.started = 1;
            v.last = v.current;
            v.easing = easing;
        }
    }

    void AbsentOutline(int after)
    {
        for (ValueChain& v : m_values)
            v.tailStart = after;
    }

    void WriteOutlineChains()
    {
        for (ValueChain& v : m_values)
        {
            if (!v.started)
                continue;
            if (v.hold)
                AppendMove(v.text, v.last, v.hold, *v.easing);
            m_out.Write(v.text.Data(), v.text.Size());
            m_out.WriteLine(");");
        }
    }

    void WriteOutlineTails(int lastStart)
    {
        for (size_t i = 0; i < m_values.size(); ++i)
        {
            const ValueChain& v = m_values[i];
            if (v.active || !(lastStart != 0 || v.tailStart == 0) || v.last == v.current)
                continue;
            CString line = m_timeline + ".tw(Tw.get(" + m_variable;
            line += v.tailStart != 0 ? ").w(" + IntToString(v.tailStart) + ").t({" : CString(").t({");
            line += IntToString(static_cast<int>(i)) + ":" + QxHtml5Number(v.current) + "},"
                    + IntToString(lastStart - v.tailStart) + *v.easing + "));";
            m_out.WriteLine(line);
        }
    }

    // --- transitions and spin and rotate effects, at the first key frame
    static BOOL IsScaleTransition(const CEffect* pEffect)
    {
        return pEffect->IsExpand() || pEffect->IsShrink() || pEffect->IsZoomIn() || pEffect->IsZoomOut();
    }

    // One alpha chain for the object's fades: a straight step over each of
    // its key frames' spans to the next key frame's share, a wait where the
    // share stays or the object is away. Where the object's alpha carries
    // its own transparency (not its fill), the chain carries the product of
    // the two, as the canvas multiplies them: a step per position where
    // both change.
    void WriteFades(const CShapeParent* pParent)
    {
        BOOL bFaded = 0;
        for (int i = 0; i < pParent->GetTransitionCount() && !bFaded; ++i)
            if (const CEffect* pEffect = pParent->GetTransition(i))
                bFaded = pEffect->IsFadeIn() || pEffect->IsFadeOut();
        if (!bFaded || !m_pHeld || !m_pStarts)
            return;
        m_bFade = 1;
        const std::vector<ShapeByFrame*>& held = *m_pHeld;
        std::vector<int> frames;
        for (int k = m_first; k <= m_last; ++k)
            if (held[k])
                frames.push_back(k);
        const int count = static_cast<int>(frames.size());
        const int keyFrames = static_cast<int>(m_pStarts->size());
        // The object's own opacity in key frame k, where its alpha carries it.
        auto own = [&](int k) {
            return m_bFillAlpha ? 1.0 : std::clamp(1.0 - held[k]->GetBodyTransparency() / 255.0, 0.0, 1.0);
        };
        double value = QxHtml5FadeShare(*pParent, 0, count) * own(frames[0]);
        if (value != 1.0)
            m_out.WriteLine(m_variable + ".alpha = " + QxHtml5Number(value) + ";");
        // The chain's position: it starts at the timeline's.
        CString chain;
        int at = 0;
        auto step = [&](int start, double to, int steps) {
            if (chain.IsEmpty() || start != at)
                chain += ".w(" + IntToString(start - at) + ")";
            chain += ".t({alpha:" + QxHtml5Number(to) + "}," + IntToString(steps) + ")";
            at = start + steps;
            value = to;
        };
        for (int i = 0; i < count; ++i)
        {
            const int k = frames[static_cast<size_t>(i)];
            if (k == keyFrames - 1)
                break;
            const int start = (*m_pStarts)[k], steps = m_w.GetKeyFrameSpan(k) + 1;
            // The share from this key frame to the next; the own opacity to
            // the next key frame's, or held when the object is away there.
            const double a0 = QxHtml5FadeShare(*pParent, i, count), a1 = QxHtml5FadeShare(*pParent, i + 1, count);
            const double o0 = own(k), o1 = held[k + 1] ? own(k + 1) : o0;
            if (a0 * o0 != value)
                step(start, a0 * o0, 0);
            if (a0 != a1 && o0 != o1)
                for (int j = 1; j <= steps; ++j)
                {
                    const double f = static_cast<double>(j) / steps;
                    step(start + j - 1, (a0 + (a1 - a0) * f) * (o0 + (o1 - o0) * f), 1);
                }
            else if (a1 * o1 != value)
                step(start, a1 * o1, steps);
        }
        if (!chain.IsEmpty())
            m_out.WriteLine(m_timeline + ".tw(Tw.get(" + m_variable + ")" + chain + ");");
    }

    // One scale chain for the object's grow, shrink and zoom transitions: a
    // straight step over each of its key frames' spans to the next key
    // frame's scale, a wait where it stays or the object is away; an axis a
    // spin narrows (bit 0 x, bit 1 y of spun) is left to the spin's steps,
    // which carry the scale. Whether the object has any.
    BOOL WriteScaleTransitions(const CShapeParent* pParent, int spun)
    {
        BOOL bScaled = 0;
        for (int i = 0; i < pParent->GetTransitionCount() && !bScaled; ++i)
            if (const CEffect* pEffect = pParent->GetTransition(i))
                bScaled = IsScaleTransition(pEffect);
        if (!bScaled)
            return 0;
        m_bScaleEffect = 1;
        if (!m_pHeld || !m_pStarts)
            return 1;
        std::vector<int> frames;
        for (int k = m_first; k <= m_last; ++k)
            if ((*m_pHeld)[k])
                frames.push_back(k);
        const int count = static_cast<int>(frames.size());
        const int keyFrames = static_cast<int>(m_pStarts->size());
        if ((spun & 3) == 3)
            return 1;
        auto props = [&](double v, const char* between) {
            const CString n = QxHtml5Number(v);
            if (spun & 1)
                return "scaleY:" + n;
            if (spun & 2)
                return "scaleX:" + n;
            return "scaleX:" + n + between + "scaleY:" + n;
        };
        double value = QxHtml5TransitionScale(*pParent, 0, count);
        if (value != 1.0)
            m_out.WriteLine(m_variable + ".set({" + props(value, ", ") + "});");
        CString chain;
        int at = 0;
        for (int i = 0; i < count; ++i)
        {
            const int k = frames[static_cast<size_t>(i)];
            if (k == keyFrames - 1)
                break;
            const int start = (*m_pStarts)[k], steps = m_w.GetKeyFrameSpan(k) + 1;
            const double next = QxHtml5TransitionScale(*pParent, i + 1, count);
            if (next == value)
                continue;
            if (chain.IsEmpty() || start != at)
                chain += ".w(" + IntToString(start - at) + ")";
            chain += ".t({" + props(next, ",") + "}," + IntToString(steps) + ")";
            at = start + steps;
            value = next;
        }
        if (!chain.IsEmpty())
            m_out.WriteLine(m_timeline + ".tw(Tw.get(" + m_variable + ")" + chain + ");");
        return 1;
    }

    void WriteEffects(const CShapeParent* pParent)
    {
        // Fades.
        WriteFades(pParent);

        // Growing and shrinking; the axes the spins narrow carry it in
        // their steps.
        int spun = 0;
        for (int i = 0; i < pParent->GetSpinRotateCount(); ++i)
            if (const CEffect* pEffect = pParent->GetSpinRotate(i); pEffect && pEffect->IsSpin())
                spun |= pEffect->GetDirection() == 1 ? 2 : 1;
        const BOOL bScaleWritten = WriteScaleTransitions(pParent, spun);

        // Rotations.
        for (int i = 0; i < pParent->GetSpinRotateCount(); ++i)
        {
            const CEffect* pEffect = pParent->GetSpinRotate(i);
            if (!pEffect || !pEffect->IsRotate())
                continue;
            m_bRotateEffect = 1;
            WriteTurnSteps("rotation", TurnTerms(pEffect, 2, nullptr), 0.0, 0.25);
        }

        // Spins, times the growing on their axis.
        for (int i = 0; i < pParent->GetSpinRotateCount(); ++i)
        {
            const CEffect* pEffect = pParent->GetSpinRotate(i);
            if (!pEffect || !pEffect->IsSpin())
                continue;
            m_bScaleEffect = 1;
            const BOOL bVertical = pEffect->GetDirection() == 1;
            WriteTurnSteps(bVertical ? "scaleY" : "scaleX",
                           TurnTerms(pEffect, bVertical ? 1 : 0, bScaleWritten ? pParent : nullptr), 1.0, 0.01);
        }
    }

    // A spin or rotate effect's term at each position of the object's life
    // (its key frames from the first, each with its in-betweens, its last
    // key frame's up to its end); which and pScaled as for
    // QxHtml5TurnTerms.
    std::vector<Html5TurnTerm> TurnTerms(const CEffect* pEffect, int which, const CShapeParent* pScaled) const
    {
        auto held = [&](int k) {
            return !m_pRow || (k >= 0 && static_cast<size_t>(k) < m_pRow->shapes.size() && m_pRow->shapes[k]);
        };
        int lastPosition = m_firstStart;
        for (int k = m_first; k < m_last; ++k)
            lastPosition += m_w.GetKeyFrameSpan(k) + 1;
        std::vector<Html5TurnSpan> spans;
        for (int k = m_first; k <= m_last; ++k)
            spans.push_back(
                {held(k), k == m_last ? std::max(m_endPosition - lastPosition, 0) : m_w.GetKeyFrameSpan(k)});
        return QxHtml5TurnTerms(*pEffect, which, spans, pScaled);
    }

    // The terms as straight steps from the object's first position (the
    // property starts at the first term; rest is its value untouched): a
    // step ends at every key frame and wherever a straight run would part
    // from a term by more than `within`.
    void WriteTurnSteps(const char* name, const std::vector<Html5TurnTerm>& terms, double rest, double within)
    {
        if (terms.empty()
            || std::all_of(terms.begin(), terms.end(), [&](const Html5TurnTerm& t) { return t.value == rest; }))
            return;
        auto number = [](double v) { return QxHtml5Number(std::round(v * 1000.0) / 1000.0 + 0.0); };
        if (terms[0].value != rest)
            m_out.WriteLine(m_variable + "." + name + " = " + number(terms[0].value) + ";");
        CString line = m_timeline + ".tw(Tw.get(" + m_variable + ").w(" + IntToString(m_firstStart) + ")";
        for (const auto& [i, j] : QxHtml5StraightRuns(terms, within))
            line += ".t({" + CString(name) + ":" + number(terms[j].value) + "}," + IntToString(static_cast<int>(j - i))
                    + ")";
        m_out.WriteLine(line + ");");
    }

    float m_ascent = 0.0f;
    int m_first = 0;
    int m_last = 0;
    int m_firstStart = 0;
    int m_endPosition = 0;
    CCreateJsTimelineWriter& m_w;
    CHtml5Stream& m_out;
    CString m_timeline;
    CString m_variable;
    // The decimals of the outline values' steps.
    int m_pathDecimals;
    BOOL m_bWrapped = 0;
    BOOL m_bBitmapPath = 0;
    BOOL m_bScaleEffect = 0;
    BOOL m_bRotateEffect = 0;
    BOOL m_bFade = 0;
    // The body's transparency is tweened in the path's fill ("fa"), apart
    // from the alpha a fade drives.
    BOOL m_bFillAlpha = 0;
    BOOL m_bPositionSet = 0;
    BOOL m_bJQuery = 0;
    int m_wrapX = 0;
    int m_wrapY = 0;
    COLORREF m_firstColor = 0;
    Chain m_chains[kGroups];
    int m_groups[kGroups] = {};
    int m_groupCount = 0;
    // Which groups are in m_groups, and whether a chain other than the
    // position's has started.
    BOOL m_compared[kGroups] = {};
    BOOL m_bOthersStarted = 0;
    // The state the chains were seeded with (RestQuiet).
    ObjectState m_seed;
    // The room a position chain's text is given when it starts.
    size_t m_positionRoom = 0;
    std::vector<ValueChain> m_values;
    // The values that have stepped, and whether the last filled outline
    // moved one of the others from where its chain stands.
    std::vector<size_t> m_activeValues;
    bool m_bValuesMoved = false;
    // The definition whose vertices' kinds SizeOutline noted (none while
    // the outlines are matched by position), the kinds, and the vertices of
    // the key frame being filled.
    struct PointKind
    {
        BOOL curve = 0, restart = 0;
    };
    const CShapeParent* m_pKindsOf = nullptr;
    std::vector<PointKind> m_pointKinds;
    std::vector<const CVertexByFrame*> m_vertices;
    // The values FillPoints puts before it hands them to their chains.
    std::vector<float> m_filled;
    // The fill transform of the last key frame that had one to compute.
    float m_lastFill[6] = {0, 0, 0, 0, 0, 0};
    BOOL m_bLastFill = 0;
    DefinitionFacts m_facts;
    // The row of the definition walked, where the states read their boxes.
    ShapeRow* m_pRow = nullptr;
    // The definition's object in each key frame and the key frames' first
    // positions.
    const std::vector<ShapeByFrame*>* m_pHeld = nullptr;
    const std::vector<int>* m_pStarts = nullptr;
};

// ----------------------------------------------------------------------
// Buttons.

void CCreateJsTimelineWriter::WriteButton(CCreateJsCounters& counters, const ShapeByFrame* pShape,
                                          const CString& name)
{
    const CShapeParent* pParent = pShape->GetParentShape();
    const CRect b = GetUnitBounds(pShape);
    const float scale = 1.0f;
    m_out.WriteLine("var " + name + "=new Btn(" + IntToString(b.CenterPoint().x - static_cast<int>(pShape->GetX()))
                    + "," + IntToString(b.CenterPoint().y - static_cast<int>(pShape->GetY())) + ","
                    + IntToString(static_cast<int>(b.Width() * scale)) + ","
                    + IntToString(static_cast<int>(b.Height() * scale)) + ");");
    CZivMovie* pButtonMovie = pParent->GetClipMovie();
    if (pButtonMovie && pButtonMovie->GetKeyFrameCount() > 0)
    {
        auto frameAt = [&](int k) { return pButtonMovie->GetKeyFrame(std::min(k, pButtonMovie->GetKeyFrameCount() - 1)); };
        CKeyFrame* pUp = frameAt(0);
        const struct
        {
            CKeyFrame* pFrame;
            const char* suffix;
            const char* call;
        } states[] = {{pUp, "_u", ".up(["}, {frameAt(1), "_o", ".over(["}, {frameAt(2), "_d", ".down(["}};
        for (const auto& state : states)
        {
            CKeyFrame* pFrame = state.pFrame && state.pFrame->GetShapeCount() > 0 ? state.pFrame : nullptr;
            if (!pFrame && state.pFrame != pUp && pUp->GetShapeCount() > 0)
                pFrame = pUp;
            if (!pFrame)
                continue;
            // The state's shapes are written by the button's own writer.
            CCreateJsTimelineWriter stateWriter(m_project, *pButtonMovie, m_out, m_pShared);
            counters.stateShapes = 0;
            CString names;
            for (int i = pFrame->GetShapeCount() - 1; i >= 0; --i)
            {
                ShapeByFrame* pStateShape = pFrame->GetShape(i);
                const CShapeParent* pStateParent = pStateShape ? pStateShape->GetParentShape() : nullptr;
                if (!pStateParent || !IsCreateJSShape(pStateShape) || pStateParent->HasCssEffectFlag()
                    || pStateParent->HasTextillateFlag())
                    continue;
                const CString shapeName = name + state.suffix + IntToString(counters.stateShapes++);
                CString color;
                ColorToHexString(pStateShape->GetBodyColor(), color);
                stateWriter.PrepareHtml5Shape(pStateShape);
                if (!stateWriter.WriteCreateJsStateObject(pStateShape, shapeName, color))
                    continue;
                if (!names.IsEmpty())
                    names += ",";
                names += shapeName;
            }
            m_out.WriteLine(name + state.call + names + "]);");
        }
        m_out.WriteLine(name + ".init();");
    }
    for (int i = 0; i < pParent->GetActionCount(); ++i)
        if (const CAction* pAction = pParent->GetAction(i))
        {
            CString code;
            pAction->WriteHtml5ButtonScript(name, code);
            m_out.Write(code);
        }
    const struct
    {
        CSwfSound* pSound;
        const char* state;
    } sounds[] = {{pParent->GetOverSound(), "over"}, {pParent->GetDownSound(), "down"}};
    for (const auto& sound : sounds)
        if (sound.pSound)
        {
            CString code;
            CSwfSound::WriteHtml5ButtonSound(name, "aud" + IntToString(sound.pSound->m_Html5Number), sound.state,
                                             m_project.m_bHtml5OwnRuntime, code);
            m_out.Write(code);
        }
}

// ----------------------------------------------------------------------
// Slide shows.

BOOL CCreateJsTimelineWriter::WriteSlideShow(const ShapeByFrame* pShape, const CString& name, int number,
                                             BOOL& bDeclared)
{
    bDeclared = 0;
    auto* pShow = dynamic_cast<CShapeSlideShow*>(pShape->GetParentShape());
    if (!pShow)
        return TRUE;
    CString pictures = "[", transitions = "[";
    unsigned seconds = 0;
    int width = 0, height = 0;
    BOOL bSizeMessage = 0;
    const int count = pShow->GetSlideCount();
    for (int i = 0; i < count; ++i)
    {
        const CSlidePage* pPage = pShow->GetSlidePage(i);
        if (!pPage)
            continue;
        seconds += static_cast<unsigned>(std::max(pPage->m_nSlideDuration, 0));
        if (i >= 1)
        {
            pictures += ",";
            transitions += ",";
        }
        CString absolute = pPage->m_strImage;
        m_project.MakeAbsolutePath(absolute);
        // The size from the picture file's head; its pixels are not needed.
        int w = 0, h = 0;
        CShapeBitmap::GetImageSize(absolute, w, h);
        if (width > 0 && height > 0 && (w != width || h != height) && !bSizeMessage)
        {
            QxRunReport().Tell("At least one of the slides in the slide show has a different width/height than the rest.",
                               MB_OK, ReportSeverity::kWarning, pPage->m_strImage);
            bSizeMessage = 1;
        }
        width = w;
        height = h;
        const CString address = QxEscapeScriptString(QxGetPublishedMediaUrl(m_project, pPage->m_strImage));
        pictures += "_preloader.getAsset('" + address + "')";
        // The class the page's script wrote for the slide's transition.
        if (pPage->HasHtml5Transition() && !pPage->m_strHtml5ClassName.IsEmpty())
            transitions += "'" + pPage->m_strHtml5ClassName + "'";
        else
            transitions += "null";
    }
    if (count == 0)
        return TRUE;
    // The show's state takes the last slide's size; a last slide whose
    // picture cannot be read leaves the state as large as it was.
    auto* pState = const_cast<ShapeByFrame*>(pShape);
    if (width > 0 && height > 0)
    {
        pState->SetBoxWidth(static_cast<float>(width));
        pState->SetBoxHeight(static_cast<float>(height));
    }
    else
    {
        width = static_cast<int>(pState->GetBoxWidth());
        height = static_cast<int>(pState->GetBoxHeight());
    }
    // Positions per slide: the show's length in positions shared by its
    // slides, less one; at least 1 (slides of no length would otherwise
    // give 0 or, counted unsigned, a huge number).
    const int framesPerSlide =
        std::max(static_cast<int>(static_cast<unsigned>(std::max(m_project.m_nFrameRate, 0)) * seconds
                                  / static_cast<unsigned>(count))
                     - 1,
                 1);
    pictures += "]";
    transitions += "]";

    if (!pShow->GetHtml5Skin())
        pShow->AttachHtml5Skin();
    CComponentSkinHtml5Parameters* pSkin = pShow->GetHtml5Skin();
    if (!pSkin)
    {
        QxRunReport().Tell("Html5 was not successfully attached to slideshow in ExportHtml5ComponentSkins", MB_OK,
                           ReportSeverity::kError);
        return FALSE;
    }
    // The skin's controls are page elements named after the skin and the
    // slide show's number; the skin's code addresses them first. The skin's
    // id may come from a project file: it keeps only the characters of a
    // name.
    CString skinName;
    const CString id = pSkin->GetId();
    for (int i = 0; i < id.GetLength(); ++i)
    {
        const char c = id[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            skinName += c;
    }
    skinName += IntToString(number);
    std::ostringstream code;
    pSkin->WriteHtml5Code(code, skinName);
    if (!code.str().empty())
    {
        m_out.WriteLine("sld.controls(\"" + skinName + "\");");
        m_out.WriteLine(code.str().c_str());
    }
    m_out.WriteLine("var " + name + "=new sld.SlideShow(" + IntToString(width) + "," + IntToString(height) + ","
                    + pictures + "," + transitions + "," + IntToString(framesPerSlide) + ",\"sldLeftBtn"
                    + skinName + "\",\"sldRightBtn" + skinName + "\",\"sldBulletBtn" + skinName + "\",\"sldPlayBtn"
                    + skinName + "\",\"sldPauseBtn" + skinName + "\",\"sldOptions" + skinName + "\");");
    bDeclared = 1;
    return TRUE;
}

// ----------------------------------------------------------------------
// The timeline.

BOOL CCreateJsTimelineWriter::ExportHtml5ComponentSkins(CCreateJsCounters& counters, const CString& timelineName,
                                                        int stageX, int stageY, CScene* pScene)
{
    const int count = m_movie.GetKeyFrameCount();
    if (count <= 0)
        return TRUE;
    PrepareTimeline();
    m_bRowsGathered = 0;
    ForgetGuessedRows();
    m_spans.clear();
    std::vector<int> spans(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        spans[k] = GetKeyFrameSpan(k);
    m_spans = std::move(spans);
    const BOOL bJQuery = IsJQueryMode();

    // Offsets of every position of this timeline.
    m_offsetX = static_cast<float>(-stageX);
    m_offsetY = static_cast<float>(-stageY);
    if (m_movie.m_bMainMovie)
    {
        POINT origin = {0, 0};
        if (QxModelHost().UpdateExportStageOrigin(origin))
        {
            m_offsetX -= origin.x / 20.0f;
            m_offsetY -= origin.y / 20.0f;
        }
    }

    std::vector<int> starts;
    int total = 0;
    GetKeyFrameStarts(starts, total);

    // Frame actions and frame sounds, key frame by key frame.
    for (int k = 0; k < count && !bJQuery; ++k)
    {
        CKeyFrame* pFrame = m_movie.GetKeyFrame(k);
        const int p = starts[k];
        for (int a = 0; a < pFrame->GetActionCount(); ++a)
        {
            CAction* pAction = pFrame->GetAction(a);
            if (!pAction)
                continue;
            int at = p;
            if (pAction->IsGoTo() && k == count - 1)
                at = p + GetKeyFrameSpan(k);
            CString code;
            pAction->WriteHtml5FrameScript(timelineName, at, code, &m_movie);
            m_out.Write(code);
        }
        for (int i = 0; i < pFrame->GetSoundCount(); ++i)
        {
            CSwfSound* pSound = pFrame->GetSound(i);
            if (!pSound)
                continue;
            CString code;
            CSwfSound::WriteHtml5FrameSound(timelineName, "aud" + IntToString(pSound->m_Html5Number), p, code);
            m_out.Write(code);
        }
    }
    if (m_movie.m_bMainMovie)
    {
        m_pShared->mainFrameCount = starts[count - 1] + 1;
        m_pShared->mainTimeline = timelineName;
    }

    // The objects in save order, the highest first.
    TimelineDefinitions c;
    c.timelineName = timelineName;
    for (int i = 0; i < m_movie.GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = m_movie.GetShapeParent(i))
            c.parents.push_back(pParent);
    std::stable_sort(c.parents.begin(), c.parents.end(),
                     [](const CShapeParent* a, const CShapeParent* b) { return a->GetLevel() > b->GetLevel(); });
    CZivMovie::CObjectUse use(m_movie);
    auto markExported = [&] {
        // A definition some key frame holds is used: the gathering of the
        // movie's use is asked only of the others.
        auto used = [&](CShapeParent* pParent) { return RowsHold(pParent) || !use.IsUnused(*pParent); };
        c.exported.clear();
        c.exported.reserve(c.parents.size());
        for (CShapeParent* pParent : c.parents)
            c.exported.push_back(!pParent->IsJQueryKind() && !pParent->IsJQueryGroup() && used(pParent)
                                 && IsCreateJSParent(pParent) && !pParent->HasCssEffectFlag()
                                 && !pParent->HasTextillateFlag());
    };
    // A movie of many objects is first written from its objects' places
    // (checked as they are read).
    const BOOL bGuessed = !pScene && GuessRowsByPlace();
    markExported();

    // A page of its own (one scene) shows the objects of the scene's first
    // key frame.
    c.pScene = pScene;
    if (pScene)
    {
        const int n = m_project.GetSceneIndex(pScene);
        c.sceneFirst = m_project.GetSceneFirstFrame(n);
        c.sceneEnd = m_project.GetSceneEndFrame(n);
    }
    c.starts = std::move(starts);
    c.total = total;
    c.count = count;
    c.bJQuery = bJQuery;

    BOOL bOnCores = WriteDefinitionsOnCores(counters, c);
    if (!bOnCores && bGuessed)
    {
        ForgetGuessedRows();
        markExported();
        bOnCores = WriteDefinitionsOnCores(counters, c);
    }
    if (!bOnCores)
        for (size_t index = 0; index < c.parents.size(); ++index)
            if (!WriteDefinition(counters, c, index))
                return FALSE;
    ClearTweenVertices();

    // The main timeline goes back to its start.
    if (m_movie.m_bMainMovie && m_project.m_Loop && !bJQuery)
    {
        CGoToFrame loop(0, 1, 0, 0, 0);
        CString code;
        loop.WriteHtml5FrameScript(m_pShared->mainTimeline, m_pShared->mainFrameCount + GetKeyFrameSpan(count - 1),
                                   code, &m_movie);
        m_out.Write(code);
    }
    return TRUE;
}

BOOL CCreateJsTimelineWriter::WriteDefinition(CCreateJsCounters& counters, TimelineDefinitions& c, size_t index)
{
    CShapeParent* pParent = c.parents[index];
    if (!c.exported[index])
        return TRUE;
    if (c.pScene)
    {
        BOOL bInScene = 0;
        for (int k = std::max(c.sceneFirst, 0); k < c.sceneEnd && k < c.count && !bInScene; ++k)
            bInScene = FindShapeIn(k, pParent) != nullptr;
        if (!bInScene)
            return TRUE;
    }

    // Its shape in each key frame, and the range of key frames that
    // hold it.
    if (c.pScene)
    {
        c.held.resize(c.count);
        for (int k = 0; k < c.count; ++k)
            c.held[k] = k == c.sceneFirst ? FindShapeIn(k, pParent) : nullptr;
    }
    else
        c.held = ShapesOf(pParent);
    int first = -1, last = -1;
    for (int k = 0; k < c.count; ++k)
        if (c.held[k])
        {
            if (first < 0)
                first = k;
            last = k;
        }
    if (last < 0)
        return TRUE;
    ShapeByFrame* pFirstShape = c.held[first];
    const int endSpan = (last == c.count - 1 || c.count == 1) ? 0 : GetKeyFrameSpan(last);
    const int endPosition = c.starts[last] + endSpan;

    // Its name, by kind.
    CString variable, childName;
    const BOOL bButton = pParent->IsButton();
    const BOOL bClip = pParent->IsMovieClipParent() && !bButton && !pParent->IsSlideShowDefinition();
    int slideShowNumber = -1;
    if (pParent->IsSlideShowDefinition())
    {
        slideShowNumber = counters.slideShows++;
        variable = "slides" + IntToString(slideShowNumber);
    }
    else if (bClip)
        variable = "mc" + IntToString(counters.clips++);
    else if (bButton)
        variable = "btn" + IntToString(counters.buttons++);
    else if ((pParent->GetShapeBitmap() || pFirstShape->IsText()) && GetHtml5Effect(pParent))
        variable = "e" + IntToString(counters.motionScripted++);
    else
        variable = "v" + IntToString(counters.objects++);

    // An object that grows, shrinks or turns does so about its centre:
    // it goes into a container whose origin is there.
    BOOL bWrapped = pParent->HasSpinRotate();
    for (int i = 0; i < pParent->GetTransitionCount() && !bWrapped; ++i)
        if (const CEffect* pEffect = pParent->GetTransition(i))
            bWrapped = CObjectWalk::IsScaleTransition(pEffect);
    int wrapX = 0, wrapY = 0;
    if (bWrapped)
    {
        childName = "v_" + IntToString(counters.inContainer++);
        const CRect b = GetUnitBounds(pFirstShape);
        wrapX = b.Width() / 2;
        wrapY = b.Height() / 2;
        if (pFirstShape->IsText())
        {
            const int lines = std::max(pParent->GetTextLineCount(), 1);
            wrapY = lines == 1 ? -wrapY : wrapY / lines;
        }
    }

    CObjectWalk walk(*this, c.timelineName, variable);
    walk.m_pRow = &const_cast<ShapeRow&>(RowOf(pParent));
    walk.m_pHeld = &c.held;
    walk.m_pStarts = &c.starts;
    walk.m_bWrapped = bWrapped;
    walk.m_bJQuery = c.bJQuery;
    walk.m_wrapX = wrapX;
    walk.m_wrapY = wrapY;
    walk.m_first = first;
    walk.m_last = last;
    walk.m_firstStart = c.starts[first];
    walk.m_endPosition = endPosition;
    // Most steps of a moving picture: ".t({x:-264,y:-31},5)".
    walk.m_positionRoom = 64 + static_cast<size_t>(c.timelineName.GetLength() + variable.GetLength())
                          + static_cast<size_t>(last - first + 1) * 24;
    if (pFirstShape->IsText() && GetHtml5Effect(pParent))
        walk.m_ascent = GetTextAscent(pParent);
    walk.m_bBitmapPath = IsBitmapDrawnAsPath(pParent);
    const BOOL bOutline = pParent->HasVertices() && (!pParent->GetShapeBitmap() || walk.m_bBitmapPath);
    if (pParent->HasVertices() || pParent->IsNonTextDefinition())
        PrepareHtml5Shape(pFirstShape);
    // As its path statement decides (a container's fa is its body's).
    walk.m_bFillAlpha = !bClip && !bButton && !pParent->IsSlideShowDefinition() && IsBodyAlphaInFill(pFirstShape);
    m_bOutlineByPosition = 0;
    if (bOutline)
    {
        // The outline's values are matched on the export's thread only.
        if (bool* pFault = OffThreadFault())
        {
            *pFault = true;
            return TRUE;
        }
        MatchOutlinesByPosition(pParent);
        walk.SizeOutline(pFirstShape);
    }

    // A drawn shape's gradient tweens its stops (a mask's path has none).
    CGradientStopChain gradientStops;
    const bool bGradientStops = bOutline && !c.bJQuery && !pParent->IsMask() && !bWrapped;

    int firstAppearance = 0;
    BOOL bAppeared = 0;
    // Whether the instance statement declared the variable: the lines
    // after it name it.
    BOOL bDeclared = 1;
    std::vector<std::pair<int, int>> absences;
    ObjectState current;
    // The state of the key frame before, kept only where the object may be
    // turned apart from the runtime's tween (below).
    ObjectState before;
    int previousStart = 0;
    for (int k = 0; k <= last; ++k)
    {
        const int s = c.starts[k];
        ShapeByFrame* pShape = c.held[k];
        if (!pShape)
        {
            const int span = (k == c.count - 1) ? 0 : GetKeyFrameSpan(k);
            if (!bAppeared)
                firstAppearance = s + span + 1;
            else
            {
                absences.emplace_back(s, s + span);
                walk.Absent(s + span + 1);
                walk.AbsentOutline(s + span + 1);
            }
            previousStart = s;
            continue;
        }
        // The object of the key frame before, where it tweens from it; two
        // plain outlines (most steps) have no rotate-skews to turn by.
        const ShapeByFrame* pBefore = k > 0 && previousStart == c.starts[k - 1] ? c.held[k - 1] : nullptr;
        // Where the canvas eases the tween by an equation CreateJS has no
        // counterpart of, or where a drawing's line changes its width or
        // colour (the canvas takes them in whole steps from the start's),
        // each in-between position gets the placement and the values the
        // canvas paints.
        const bool bPacedApart =
            pBefore && !c.bJQuery
            && (PacedApartFromRuntime(pBefore)
                || (pShape->GetVertexCount() > 0 && !pParent->IsNonTextDefinition()
                    && (pBefore->GetBorderThickness() > 0 || pShape->GetBorderThickness() > 0)
                    && (pBefore->GetBorderThickness() != pShape->GetBorderThickness()
                        || pBefore->GetBorderColor() != pShape->GetBorderColor())));
        const bool bMayTurn =
            pBefore && (bPacedApart || !(QxIsHtml5PlainOutline(pBefore) && QxIsHtml5PlainOutline(pShape)));
        const bool bSmooth = pBefore && !c.bJQuery && pParent->IsSmoothMotion();
        if (bMayTurn || bSmooth)
            before = current;
        // Whether the canvas tweens from the key frame before on a smooth
        // curve, which blends the gradients' bands however short.
        bool bCubic = false;
        walk.ComputeState(pShape, k, current);
        if (bOutline)
            walk.FillOutlineOf(pShape);
        if (!bAppeared)
        {
            bAppeared = 1;
            CString color;
            ColorToHexString(pShape->GetBodyColor(), color);
            if (bClip && !c.bJQuery)
                m_out.WriteLine("var " + variable + "=new MC(false, null);");
            else if (bButton && !c.bJQuery)
                WriteButton(counters, pShape, variable);
            else if (pParent->IsSlideShowDefinition())
            {
                if (!WriteSlideShow(pShape, variable, slideShowNumber, bDeclared))
                    return FALSE;
            }
            else
                bDeclared = WriteCreateJsTimelineObject(pShape, variable, childName, color, bWrapped, wrapX, wrapY);
            // An object without a statement (a slide show without
            // slides, a clip or a button on a still page) is left out:
            // a line naming it would stop the page's script there.
            if (!bDeclared)
                break;
            if (!c.bJQuery)
                walk.WriteEffects(pParent);
            walk.Seed(current, s);
            if (bOutline)
                walk.SeedOutline(current.easing, s);
            if (bGradientStops)
            {
                int bands = 0;
                for (int q = k; q <= last; ++q)
                    if (const CGradient* pGradient = GradientFillOf(c.held[q]))
                        bands = std::max(bands, pGradient->GetBandCount());
                gradientStops.Seed(pShape, s, bands, c.timelineName, variable);
            }
        }
        else if (!c.bJQuery)
        {
            // Where the canvas turns the object apart from a straight
            // tween of its angle and scales, each in-between position
            // gets the placement the canvas paints.
            // A drawn object of smooth motion gets the places on the
            // canvas's curve in between.
            std::vector<std::unique_ptr<ShapeByFrame>> smooth;
            if (bSmooth)
            {
                if (bool* pFault = OffThreadFault())
                {
                    *pFault = true;
                    return TRUE;
                }
                std::vector<int> spans(static_cast<size_t>(c.count));
                for (size_t q = 0; q + 1 < spans.size(); ++q)
                    spans[q] = c.starts[q + 1] - c.starts[q] - 1;
                smooth = SmoothPlacements(c.held, spans, k - 1);
                bCubic = !smooth.empty();
            }
            if (!smooth.empty() && static_cast<int>(smooth.size()) == s - previousStart - 1)
            {
                const int n = s - previousStart - 1;
                // An outline that changes on the way steps frame by frame
                // through the outlines the canvas paints.
                const bool bOutlineSteps = bOutline && OutlineDiffers(pBefore, pShape);
                for (int j = 1; j <= n; ++j)
                {
                    const float f = TweenFraction(pBefore, j, n);
                    ObjectState placed;
                    const ShapeByFrame* pPlaced = smooth[static_cast<size_t>(j) - 1].get();
                    walk.ComputeState(pPlaced, kPassingShape, placed);
                    walk.Compare(CObjectWalk::Between(before, current, placed, f), previousStart + j,
                                 previousStart + j - 1);
                    if (bOutlineSteps)
                    {
                        walk.FillOutlineOf(pPlaced);
                        walk.CompareOutline(&EasingText(0), previousStart + j, previousStart + j - 1);
                    }
                }
                walk.Compare(current, s, s - 1);
                if (bOutlineSteps)
                {
                    walk.FillOutlineOf(pShape);
                    walk.CompareOutline(&EasingText(0), s, s - 1);
                    if (bGradientStops)
                        gradientStops.Step(pBefore, pShape, s, previousStart, bCubic || s - previousStart - 1 >= 3);
                    previousStart = s;
                    continue;
                }
            }
            else if (bMayTurn && (bPacedApart || TurnsApartFromRuntime(pBefore, pShape)))
            {
                // The placements are new objects of the model: made on the
                // export's thread only.
                if (bool* pFault = OffThreadFault())
                {
                    *pFault = true;
                    return TRUE;
                }
                const int n = s - previousStart - 1;
                for (int j = 1; j <= n; ++j)
                {
                    const float f = TweenFraction(pBefore, j, n);
                    ObjectState placed;
                    if (const auto pPlaced = InBetweenPlacement(pBefore, pShape, f))
                        walk.ComputeState(pPlaced.get(), kPassingShape, placed);
                    walk.Compare(CObjectWalk::Between(before, current, placed, f), previousStart + j,
                                 previousStart + j - 1);
                }
                walk.Compare(current, s, s - 1);
            }
            else
                walk.Compare(current, s, previousStart);
            if (bOutline)
                walk.CompareOutline(current.easing, s, previousStart);
        }
        if (bGradientStops && k > first)
            gradientStops.Step(pBefore, pShape, s, previousStart, bCubic || s - previousStart - 1 >= 3);
        previousStart = s;
    }

    if (!bDeclared)
    {
        ClearTweenVertices();
        return TRUE;
    }
    walk.WriteChains();
    gradientStops.Write(m_out);
    if (bOutline)
        walk.WriteOutlineChains();
    walk.WriteTails(current, c.starts[last]);
    if (bOutline && !c.bJQuery)
        walk.WriteOutlineTails(c.starts[last]);

    // Where it shows and hides.
    std::vector<int> positions;
    if (firstAppearance != 0 || !absences.empty() || last != c.count - 1)
    {
        positions.push_back(firstAppearance);
        for (const auto& absence : absences)
        {
            positions.push_back(absence.first);
            positions.push_back(absence.second + 1);
        }
        if (positions.back() - 1 < endPosition && endPosition + 1 != c.total)
            positions.push_back(endPosition + 1);
    }
    const BOOL bMask = pParent->IsMask() && (pParent->IsNonTextDefinition() || pParent->HasVertices())
                       && !pParent->GetShapeBitmap() && !bButton;
    if (bMask)
    {
        const int layers = std::max(pParent->GetMaskDepth(), 0);
        for (size_t below = index + 1; below < c.parents.size() && below <= index + layers; ++below)
            if (c.exported[below])
                c.maskNames[c.parents[below]] = variable;
    }
    else
    {
        CString line = c.timelineName + ".add(" + variable;
        if (!positions.empty() && !c.bJQuery)
        {
            line += ",[";
            for (size_t i = 0; i < positions.size(); ++i)
                line += (i ? "," : "") + IntToString(positions[i]);
            line += "]";
        }
        m_out.WriteLine(line + ");");
    }
    auto mask = c.maskNames.find(pParent);
    if (mask != c.maskNames.end() && !mask->second.IsEmpty())
        m_out.WriteLine(variable + ".mask = " + mask->second + ";");

    // A clip's own timeline.
    if (!c.bJQuery && pParent->IsMovieClipParent() && !bButton)
    {
        CZivMovie* pClip = pParent->GetClipMovie();
        if (pClip && pClip != &m_movie)
        {
            CCreateJsTimelineWriter nested(m_project, *pClip, m_out, m_pShared);
            if (!nested.ExportHtml5ComponentSkins(counters, variable, 0, 0, nullptr))
                return FALSE;
        }
    }
    ClearTweenVertices();
    return TRUE;
}

BOOL CCreateJsTimelineWriter::WriteDefinitionsOnCores(CCreateJsCounters& counters, const TimelineDefinitions& c)
{
    if (c.pScene)
        return 0;
    std::vector<CShapeParent*> written;
    for (size_t i = 0; i < c.parents.size(); ++i)
        if (c.exported[i])
            written.push_back(c.parents[i]);
    const int runs = RunsForDefinitions(written.size(), c.count);
    if (runs <= 1)
        return 0;
    for (const CShapeParent* pParent : written)
        if (!pParent->GetShapeBitmap() || pParent->IsText() || pParent->IsButton() || pParent->IsMovieClipParent()
            || pParent->IsSlideShowDefinition() || pParent->IsMask() || pParent->GetTransitionCount() > 0
            || pParent->HasSpinRotate() || pParent->GetSpinRotateCount() > 0 || pParent->GetMotionScriptCount() > 0)
            return 0;
    // Each definition a key frame holds takes the next object number; the
    // addresses of the pictures are worked out here.
    // Guessed rows are checked only where a run reads them: every place
    // of the first key frame must be a definition written here.
    if (m_pPlaceRows)
    {
        size_t held = 0;
        for (CShapeParent* pParent : written)
            held += RowsHold(pParent) ? 1 : 0;
        if (held != written.size() || held != m_pPlaceRows->places.size())
            return 0;
    }
    std::vector<int> numbers(written.size());
    int number = counters.objects;
    for (size_t i = 0; i < written.size(); ++i)
    {
        numbers[i] = number;
        if (RowsHold(written[i]))
            ++number;
        ImageScriptAddress(written[i]);
    }
    const BOOL bWritten = WriteRunsOnCores(
        written.size(), runs,
        [&](size_t from, size_t to, CHtml5Stream& text) {
            CCreateJsTimelineWriter writer(m_project, m_movie, text, m_pShared);
            writer.TakeImageAddressesOf(*this);
            if (m_pPlaceRows)
                writer.m_pPlaceRows = m_pPlaceRows;
            else
            {
                writer.m_pGatheredRows = &GatheredRows();
                writer.m_bRowsGathered = 1;
            }
            writer.m_spans = m_spans;
            writer.m_offsetX = m_offsetX;
            writer.m_offsetY = m_offsetY;
            TimelineDefinitions run;
            run.timelineName = c.timelineName;
            run.parents.assign(written.begin() + static_cast<std::ptrdiff_t>(from),
                               written.begin() + static_cast<std::ptrdiff_t>(to));
            run.exported.assign(run.parents.size(), 1);
            run.starts = c.starts;
            run.total = c.total;
            run.count = c.count;
            run.bJQuery = c.bJQuery;
            CCreateJsCounters runCounters = counters;
            runCounters.objects = numbers[from];
            bool* const pFault = OffThreadFault();
            for (size_t i = 0; i < run.parents.size() && !*pFault; ++i)
            {
                if (writer.m_pPlaceRows && !writer.ObjectsMatchGuess(run.parents[i]))
                    *pFault = true;
                else
                    writer.WriteDefinition(runCounters, run, i);
            }
        },
        {});
    if (bWritten)
        counters.objects = number;
    return bWritten;
}
