#include "effects/filters/FilterEffectV8.h"

#include "effects/MotionScriptEffect.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "file/ZivTagStream.h"
#include "model/Gradient.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(CFilterEffectV8, CMotionScriptEffect)

const char* const kQxDefaultSpread = "#100|0#100|20#100|40#100|60#100|80#100|100";

namespace {

constexpr UINT kLow = 2598, kMedium = 2503, kHigh = 2599;
constexpr UINT kInner = 3426, kOuter = 3427, kFull = 3453;

// One point of a spread or band text: the number after "#" and, when the
// text gives one, the position after "|".
struct QxTextPoint
{
    long long value = 0;
    int position = 0;
    bool hasPosition = false;
};

// The C library's integer reading of a piece: blanks, a sign, digits.
long long PieceNumber(const std::string& text, size_t from, size_t to)
{
    if (from >= to)
        return 0;
    return std::strtoll(text.substr(from, to - from).c_str(), nullptr, 10);
}

// Cuts "#v|p#v|p..." into its points. The value piece runs to the next "|"
// with its first character (the "#") dropped; the position piece to the
// next "#". Every step moves past the "|" or the "#" it found, so the
// reading ends whatever the text.
std::vector<QxTextPoint> ReadPoints(const CString& text)
{
    const std::string s(static_cast<LPCTSTR>(text));
    std::vector<QxTextPoint> points;
    size_t at = 0;
    for (;;) {
        QxTextPoint point;
        const size_t bar = s.find('|', at);
        const size_t valueEnd = bar == std::string::npos ? s.size() : bar;
        point.value = PieceNumber(s, std::min(at + 1, valueEnd), valueEnd);
        if (bar == std::string::npos) {
            points.push_back(point);
            break;
        }
        const size_t hash = s.find('#', bar + 1);
        const size_t positionEnd = hash == std::string::npos ? s.size() : hash;
        point.position = static_cast<int>(PieceNumber(s, bar + 1, positionEnd));
        point.hasPosition = true;
        points.push_back(point);
        if (hash == std::string::npos)
            break;
        at = hash;
    }
    return points;
}

} // namespace

CFilterEffectV8::~CFilterEffectV8() = default;

// ---------------------------------------------------------------------------
// Spreads

float CFilterEffectV8::EvaluateSpread(const CString& spread, float t)
{
    double p = static_cast<double>(t) * 100.0;
    if (p > 100.0)
        p = 100.0;
    bool havePrevious = false;
    double a = 0.0, x = 0.0;
    for (const QxTextPoint& point : ReadPoints(spread)) {
        if (!point.hasPosition)
            break;
        const double b = point.position, y = static_cast<double>(static_cast<int>(point.value));
        if (havePrevious && a <= p && p <= b) {
            const double r = b == a ? x : x + (y - x) * (p - a) / (b - a);
            return static_cast<float>(r * 0.01);
        }
        a = b;
        x = y;
        havePrevious = true;
    }
    return 1.0f;
}

BOOL CFilterEffectV8::IsSpreadAnimated(const CString& spread)
{
    for (const QxTextPoint& point : ReadPoints(spread))
        if (static_cast<int>(point.value) != 100)
            return 1;
    return 0;
}

double CFilterEffectV8::SpreadValue(double base, const CString& spread, float t)
{
    return base * static_cast<double>(EvaluateSpread(spread, t));
}

double CFilterEffectV8::SpreadRadians(int degrees, const CString& spread, float t)
{
    double a = degrees * static_cast<double>(EvaluateSpread(spread, t));
    if (a < 0)
        a += 360.0;
    return std::fabs(a * 3.141592653 / 180.0);
}

SwfFilterColor CFilterEffectV8::AnimatedColor(int color, int alpha, const CString& spread, float t)
{
    const double scaled = std::trunc(alpha * static_cast<double>(EvaluateSpread(spread, t)));
    return {static_cast<BYTE>((color >> 16) & 0xFF), static_cast<BYTE>((color >> 8) & 0xFF),
            static_cast<BYTE>(color & 0xFF), static_cast<BYTE>(std::clamp(scaled, 0.0, 255.0))};
}

SwfFilterShadow CFilterEffectV8::ShadowAt(SpreadInt blurX, SpreadInt blurY, SpreadInt angle, SpreadInt distance,
                                           int strength, float t)
{
    SwfFilterShadow s;
    s.blurX = SpreadValue(blurX.value, blurX.spread, t);
    s.blurY = SpreadValue(blurY.value, blurY.spread, t);
    s.angle = SpreadRadians(angle.value, angle.spread, t);
    s.distance = SpreadValue(distance.value, distance.spread, t);
    s.strengthPercent = strength;
    return s;
}

void CFilterEffectV8::WriteSwfFilter(CExportSwf0& writer, float t) const
{
    QxWriteSwfFilter(writer, MakeSwfFilter(t));
}

void CFilterEffectV8::WriteFixed(CExportSwf0& writer, double value)
{
    QxWriteFilterFixed(writer, value);
}

void CFilterEffectV8::WriteSpreadFixed(CExportSwf0& writer, double base, const CString& spread, float t)
{
    QxWriteFilterFixed(writer, SpreadValue(base, spread, t));
}

void CFilterEffectV8::WriteSpreadAngle(CExportSwf0& writer, int degrees, const CString& spread, float t)
{
    QxWriteFilterFixed(writer, SpreadRadians(degrees, spread, t));
}

void CFilterEffectV8::WriteAnimatedRgba(CExportSwf0& writer, int color, int alpha, const CString& spread, float t)
{
    QxWriteFilterColor(writer, AnimatedColor(color, alpha, spread, t));
}

void CFilterEffectV8::WriteStrength(CExportSwf0& writer, int percent)
{
    QxWriteFilterStrength(writer, percent);
}

// ---------------------------------------------------------------------------
// Rows

void CFilterEffectV8::AddSpreadIntegerParameter(int value, int id, int minimum, int maximum, LPCTSTR spread)
{
    auto* pParameter = new CSpreadIntegerParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    pParameter->SetValue(value);
    pParameter->SetSpreadSigned(minimum < 0);
    pParameter->SetRange(static_cast<float>(minimum), static_cast<float>(maximum));
    pParameter->SetSpread(spread);
}

void CFilterEffectV8::ReadSpreadIntegerParameter(CMotionScriptParmList* pList, int* pValue, int id, CString* pSpread)
{
    if (!pList)
        return;
    ReadIntegerParameter(pList, pValue, id);
    if (pSpread)
        pList->GetSpreadById(id, pSpread);
}

void CFilterEffectV8::AddQualityParameter(int value, int id)
{
    AddTableChoiceParameter(value >= 0 && value <= 2 ? value : 1, id, {kLow, kMedium, kHigh});
}

void CFilterEffectV8::AddInnerOuterParameter(int value, int id)
{
    AddTableChoiceParameter(value == 0 ? 0 : 1, id, {kInner, kOuter});
}

void CFilterEffectV8::AddInnerOuterFullParameter(int value, int id)
{
    AddTableChoiceParameter(value >= 0 && value <= 2 ? value : 2, id, {kInner, kOuter, kFull});
}

// ---------------------------------------------------------------------------
// Bands

void CFilterEffectV8::AddGradientParameter(int id)
{
    const auto add = [this](COLORREF color, double position, int transparency) {
        auto* pBand = new CFilterGradientBand;
        pBand->m_crColor = color;
        pBand->m_fPosition = position;
        pBand->m_nTransparency = transparency;
        AddBand(pBand);
    };
    if (IsGradientGlow() && GetBandCount() < 2) {
        add(0xFFFFFF, 0.0, 255);
        add(0x000000, 1.0, 0);
    } else if (IsGradientBevel() && GetBandCount() < 3) {
        add(0xFFFFFF, 0.0, 0);
        add(0x0000FF, 0.5, 255);
        add(0x000000, 1.0, 0);
    }
    auto* pParameter = new CGradientParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    pParameter->SetText(GetBandText());
}

void CFilterEffectV8::ReadGradientParameter(CMotionScriptParmList* pList, int id)
{
    if (!pList || !pList->FindRowByParameterId(id))
        return;
    CString text;
    pList->GetTextById(id, &text);
    SetBandText(text);
}

CFilterGradientBand* CFilterEffectV8::GetBand(int index) const
{
    return index >= 0 && index < GetBandCount() ? m_Bands[static_cast<size_t>(index)].get() : nullptr;
}

void CFilterEffectV8::AddBand(CFilterGradientBand* pBand)
{
    if (pBand)
        m_Bands.emplace_back(pBand);
}

void CFilterEffectV8::DeleteBands()
{
    while (!m_Bands.empty())
        m_Bands.pop_back();
}

CString CFilterEffectV8::GetBandText() const
{
    CString text;
    for (const auto& pBand : m_Bands) {
        const unsigned int c = static_cast<unsigned int>(pBand->m_crColor);
        const unsigned int alpha = 255u - static_cast<unsigned int>(std::clamp(pBand->m_nTransparency, 0, 255));
        const unsigned int argb = (alpha << 24) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        CString piece;
        piece.Format("#%u|%d", argb, static_cast<int>(static_cast<float>(pBand->m_fPosition) * 10000.0f));
        text += piece;
    }
    return text;
}

void CFilterEffectV8::SetBandText(const CString& text)
{
    DeleteBands();
    for (const QxTextPoint& point : ReadPoints(text)) {
        if (!point.hasPosition)
            break;
        const auto bits = static_cast<std::uint32_t>(static_cast<unsigned long long>(point.value));
        auto* pBand = new CFilterGradientBand;
        pBand->m_nTransparency = 255 - static_cast<int>(bits >> 24);
        pBand->m_crColor = ((bits >> 16) & 0xFF) | (bits & 0xFF00) | ((bits & 0xFF) << 16);
        pBand->m_fPosition = static_cast<float>(point.position) / 10000.0f;
        AddBand(pBand);
    }
}

// ---------------------------------------------------------------------------
// Records

BOOL CFilterEffectV8::ReadClampedItem(ZivInStream& in, char* line, LPCTSTR tag, int& value, int least, int most)
{
    if (!in.ExpectTag(line, tag))
        return FALSE;
    value = std::clamp(in.ReadInt(line), least, most);
    return !in.Failed();
}

BOOL CFilterEffectV8::ReadSpreadItem(ZivInStream& in, char* line, LPCTSTR tag, CString& spread)
{
    if (!in.ExpectTag(line, tag))
        return FALSE;
    spread = in.ReadText(line);
    return !in.Failed();
}

void CFilterEffectV8::LoadName(UINT id, CString& text, BOOL bLower)
{
    text = QxLoadText(id);
    if (bLower)
        text.MakeLower();
}
