#include "import/swf/ExtractSwf.h"

#include "import/swf/SwfImportMorphs.h"
#include "import/swf/SwfImportReport.h"
#include "model/Gradient.h"
#include "model/GradientPeriods.h"
#include "model/KeyFrame.h"
#include "model/MasksWithSelection.h"
#include "model/ModelHost.h"
#include "model/MovieHolder.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeParent.h"
#include "model/SpriteByFrame.h"
#include "model/VertexByFrame.h"
#include "model/VertexParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"
#include "text/shapes/TextByFrame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr double kPixelsPerTwip = 0.05;


// The names of the tags the import does not turn into objects, for the
// report.
const char* TagName(int code)
{
    switch (code) {
    case 6: return "DefineBits";
    case 7: return "DefineButton";
    case 8: return "JPEGTables";
    case 10: return "DefineFont";
    case 11: return "DefineText";
    case 12: return "DoAction";
    case 13: return "DefineFontInfo";
    case 14: return "DefineSound";
    case 15: return "StartSound";
    case 18: return "SoundStreamHead";
    case 19: return "SoundStreamBlock";
    case 20: return "DefineBitsLossless";
    case 21: return "DefineBitsJPEG2";
    case 24: return "Protect";
    case 33: return "DefineText2";
    case 34: return "DefineButton2";
    case 35: return "DefineBitsJPEG3";
    case 36: return "DefineBitsLossless2";
    case 37: return "DefineEditText";
    case 39: return "DefineSprite";
    case 41: return "ProductInfo";
    case 45: return "SoundStreamHead2";
    case 46: return "DefineMorphShape";
    case 48: return "DefineFont2";
    case 56: return "ExportAssets";
    case 57: return "ImportAssets";
    case 58: return "EnableDebugger";
    case 59: return "DoInitAction";
    case 60: return "DefineVideoStream";
    case 61: return "VideoFrame";
    case 62: return "DefineFontInfo2";
    case 64: return "EnableDebugger2";
    case 65: return "ScriptLimits";
    case 66: return "SetTabIndex";
    case 69: return "FileAttributes";
    case 71: return "ImportAssets2";
    case 73: return "DefineFontAlignZones";
    case 74: return "CSMTextSettings";
    case 75: return "DefineFont3";
    case 76: return "SymbolClass";
    case 77: return "Metadata";
    case 78: return "DefineScalingGrid";
    case 82: return "DoABC";
    case 83: return "DefineShape4";
    case 86: return "DefineSceneAndFrameLabelData";
    case 87: return "DefineBinaryData";
    case 88: return "DefineFontName";
    case 91: return "DefineFont4";
    default: return nullptr;
    }
}

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// A gradient record: its ratio (0 to 1), colour and transparency.
struct GradientStop
{
    double position;
    COLORREF color;
    int transparency;
};

// The most periods a reflected or repeated gradient is laid out over: the
// program's gradients are tables of 256 colours from end to end.
constexpr int kMostSpreadPeriods = 16;

// A reflected or repeated gradient becomes its stops over the periods from
// first on, each period's ends given. A repeat's turn from the last stop
// back to the first takes one step of the table.
void AddSpreadBands(CGradient& gradient, std::vector<GradientStop> stops, bool bReflect, int first, int periods)
{
    if (stops.front().position > 0.0)
        stops.insert(stops.begin(), {0.0, stops.front().color, stops.front().transparency});
    if (stops.back().position < 1.0)
        stops.push_back({1.0, stops.back().color, stops.back().transparency});
    const std::vector<GradientStop> laid = QxStopsOverPeriods(
        stops, bReflect, first, periods, [](GradientStop& s) -> double& { return s.position; },
        [](const GradientStop& a, const GradientStop& b) {
            return a.color == b.color && a.transparency == b.transparency;
        });
    const CGradientBand* pLast = nullptr;
    for (const GradientStop& stop : laid) {
        double at = stop.position;
        if (pLast && at <= pLast->m_fPosition + 1e-9)
            at = pLast->m_fPosition + 1.0 / 255.0;
        auto* pBand = new CGradientBand;
        pBand->m_fPosition = std::min(at, 1.0);
        pBand->m_crColor = stop.color;
        pBand->m_nTransparency = stop.transparency;
        gradient.AddBand(pBand);
        pLast = pBand;
    }
}

// A matrix term or translation within int.
int ClampedTerm(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, -2147483647.0, 2147483647.0)));
}

} // namespace

CExtractSwf::CExtractSwf(CZivProject& project, int startFrame, int objectNumber, BOOL bUseSwfSize)
    : m_project(project), m_nStartFrame(std::max(startFrame, 0)), m_nObjectNumber(objectNumber),
      m_bUseSwfSize(bUseSwfSize)
{
    m_bFullImport = TRUE;
}

CExtractSwf::~CExtractSwf()
{
    ClearWorkFrame();
    ReleaseUnusedAssets();
}

void CExtractSwf::ClearWorkFrame()
{
    for (ShapeByFrame* pShape : m_WorkFrame)
        delete pShape;
    StartWorkFrame();
    m_WorkSounds.clear();
}

void CExtractSwf::StartWorkFrame()
{
    m_WorkFrame.clear();
    m_WorkPlacements.clear();
    m_nWorkNumber = ++m_nLastWorkNumber;
}

CZivMovieHolder* CExtractSwf::TargetMovieHolder() const
{
    return m_pMovie == m_project.GetCurrentMovie() ? m_project.GetCurrentMovieHolder() : nullptr;
}

BOOL CExtractSwf::BeginTags()
{
    m_bMainEnded = FALSE;
    m_pMovie = m_project.GetCurrentMovie();
    if (!m_pMovie) {
        ShowMessage("There is no movie to import into");
        return FALSE;
    }
    if (m_pReport)
        m_pReport->Begin(GetDataLength());
    if (m_pMovie->GetKeyFrameCount() < m_nStartFrame + m_nFrameCount)
        m_pMovie->SetKeyFrameArraySize(m_nStartFrame + m_nFrameCount);
    m_project.SetModifiedFlag();
    if (m_bUseSwfSize && m_nWidth > 0 && m_nHeight > 0) {
        m_project.m_nMovieWidth = m_nWidth;
        m_project.m_nMovieHeight = m_nHeight;
        if (m_nFrameRate > 0)
            m_project.m_nFrameRate = m_nFrameRate;
        QxModelHost().ShowImportedStageSize(m_nWidth, m_nHeight);
    }
    // In a clip the centre of the SWF's stage becomes the clip's origin;
    // the main movie's positions are measured from the stage's corner on
    // the canvas, as the export measures them.
    if (m_pMovie != m_project.GetMainMovie()) {
        m_nOriginX = -static_cast<int>(m_nWidth * 0.5 * 20);
        m_nOriginY = -static_cast<int>(m_nHeight * 0.5 * 20);
    } else if (POINT origin; QxModelHost().UpdateExportStageOrigin(origin)) {
        m_nOriginX = origin.x;
        m_nOriginY = origin.y;
    }
    m_nFrameBase = m_nStartFrame;
    m_Actions.SetVersion(m_nVersion);
    m_Actions.SetReportSink([this](const CString& line) { AddWarning(line); });
    m_Actions.ResetTimeline();
    return TRUE;
}

void CExtractSwf::EndTags()
{
    // A run stopped before the main timeline's End keeps the frame it was
    // building.
    if (!m_bMainEnded) {
        BOOL bShown = FALSE;
        for (const auto& p : m_Placements)
            bShown = bShown || p->shape != nullptr;
        if (m_bFrameChanged && (bShown || !m_WorkFrame.empty()))
            ShowFrame();
        ClearWorkFrame();
        ClearPlacements();
    }
    FinishClipMasks(m_pMovie);
    if (m_nDefinitionsLeftOut)
        AddWarning(SwfText("Objects past the limit of %d, left out: %d definitions and %d of their placements",
                           static_cast<int>(kMostObjects), m_nDefinitionsLeftOut, m_nPlacementsLeftOut));
    FinishStreamSound();
    ReleaseUnusedAssets();
    for (const auto& [code, times] : m_Skipped) {
        const char* name = TagName(code);
        AddWarning(SwfText("Not imported: %s (tag %d), %d time%s", name ? name : "unknown tag", code, times,
                           times == 1 ? "" : "s"));
    }
    if (m_nSquareLineEnds)
        AddWarning(SwfText("Borders with square or flat ends or corners (drawn round): %d", m_nSquareLineEnds));
    if (m_nPatternLines)
        AddWarning(SwfText("Borders filled with a gradient or bitmap (drawn black): %d", m_nPatternLines));
    if (m_nBitmapsPastLimit)
        AddWarning(SwfText("Bitmaps past %zu pixels in all, left out: %d",
                           m_nMostImportPixels, m_nBitmapsPastLimit));
    if (m_nBitmapFills)
        AddWarning(SwfText("Bitmap fills without their bitmap (white instead): %d", m_nBitmapFills));
    if (m_nScriptsLost)
        AddWarning(SwfText("Scripts not imported: %d", m_nScriptsLost));
    if (m_nPlacementExtrasLost)
        AddWarning(SwfText("Placements whose filters, blend mode or hiding were not imported: %d",
                           m_nPlacementExtrasLost));
    if (m_nSpritesTooDeep)
        AddWarning(SwfText("Sprites defined more than %d deep inside sprites, left out: %d", kMostSpriteNesting,
                           m_nSpritesTooDeep));
    m_pMovie->CompactKeyFrames();
    m_pMovie->MarkFramesChanged();
    if (m_pReport)
        m_pReport->SetDone();
    ShowProgress(GetDataLength());
}

void CExtractSwf::OnTag(int code, BOOL bSprite, int depth)
{
    (void)depth;
    switch (code) {
    case SwfTag::End:
        OnEnd();
        if (!bSprite)
            m_bMainEnded = TRUE;
        break;
    case SwfTag::ShowFrame:
        ShowFrame();
        break;
    case SwfTag::DefineShape:
        OnDefineShape(FALSE, 1);
        break;
    case SwfTag::DefineShape2:
        OnDefineShape(FALSE, 2);
        break;
    case SwfTag::DefineShape3:
        OnDefineShape(TRUE, 3);
        break;
    case SwfTag::DefineShape4:
        OnDefineShape(TRUE, 4);
        break;
    case SwfTag::PlaceObject:
        OnPlaceObject();
        break;
    case SwfTag::PlaceObject2:
        OnPlaceObject2(FALSE);
        break;
    case SwfTag::PlaceObject3:
        OnPlaceObject2(TRUE);
        break;
    case SwfTag::RemoveObject:
        OnRemoveObject(FALSE);
        break;
    case SwfTag::RemoveObject2:
        OnRemoveObject(TRUE);
        break;
    case SwfTag::FrameLabel:
        OnFrameLabel();
        break;
    case SwfTag::DoAction:
        OnDoAction();
        break;
    case SwfTag::DefineButton:
        OnDefineButton(FALSE);
        break;
    case SwfTag::DefineButton2:
        OnDefineButton(TRUE);
        break;
    case SwfTag::DefineFont:
        OnDefineFont();
        break;
    case SwfTag::DefineFontInfo:
        OnDefineFontInfo(FALSE);
        break;
    case SwfTag::DefineFontInfo2:
        OnDefineFontInfo(TRUE);
        break;
    case SwfTag::DefineFont2:
        OnDefineFont2(FALSE);
        break;
    case SwfTag::DefineFont3:
        OnDefineFont2(TRUE);
        break;
    case SwfTag::DefineSprite:
        // A sprite defined inside a sprite is read as one at the top.
        if (depth >= kMostSpriteNesting)
            ++m_nSpritesTooDeep;
        else
            OnDefineSprite(depth);
        break;
    case SwfTag::SetBackgroundColor: {
        const int red = GetByte(), green = GetByte(), blue = GetByte();
        m_crBackground = red | green << 8 | blue << 16;
        break;
    }
    case SwfTag::JpegTables:
        OnJpegTables();
        break;
    case SwfTag::DefineBits:
    case SwfTag::DefineBitsJpeg2:
    case SwfTag::DefineBitsJpeg3:
    case SwfTag::DefineBitsLossless:
    case SwfTag::DefineBitsLossless2:
        OnDefineBitsTag(code);
        break;
    case SwfTag::DefineSound:
        OnDefineSound();
        break;
    case SwfTag::StartSound:
        OnStartSound();
        break;
    case SwfTag::SoundStreamHead:
    case SwfTag::SoundStreamHead2:
        OnSoundStreamHead();
        break;
    case SwfTag::SoundStreamBlock:
        OnSoundStreamBlock();
        break;
    case SwfTag::DefineText:
        OnDefineText(FALSE);
        break;
    case SwfTag::DefineText2:
        OnDefineText(TRUE);
        break;
    case SwfTag::DefineEditText:
        OnDefineEditText();
        break;
    case SwfTag::DefineMorphShape:
        OnDefineMorphShape(1);
        break;
    case SwfTag::DefineMorphShape2:
        OnDefineMorphShape(2);
        break;
    // Tags whose content the import leaves out, one report line each.
    case 3:
        AddWarning("Missing free character");
        break;
    case 17:
        AddWarning("Missing button sound");
        break;
    case 23:
        AddWarning("Missing button color transform");
        break;
    case 40:
        AddWarning("Missing character name");
        break;
    default:
        OnSkipped(code);
        break;
    }
}

void CExtractSwf::OnSkipped(int code)
{
    // Tags that carry nothing to import.
    if (code == 69 || code == 24 || code == 77)
        return;
    ++m_Skipped[code];
}

BOOL CExtractSwf::AddTagObject(std::unique_ptr<CTagObject> pTag)
{
    // Past the limit a definition is left out and the import goes on, so
    // that what was defined before keeps its placements.
    if (m_TagObjects.size() >= kMostObjects) {
        if (m_LeftOutIds.empty())
            AddWarning("Exceeded number of objects that Quillaxon can effectively handle");
        m_LeftOutIds.insert(pTag ? pTag->m_Id : 0);
        ++m_nDefinitionsLeftOut;
        return FALSE;
    }
    CTagObject* pAdded = pTag.get();
    m_TagObjects.push_back(std::move(pTag));
    try {
        m_TagObjectsById[pAdded->m_Id].push_back(pAdded);
    } catch (...) {
        m_TagObjects.pop_back();
        throw;
    }
    return TRUE;
}

void CExtractSwf::EraseTagObject(size_t index)
{
    CTagObject* pTag = m_TagObjects[index].get();
    const auto found = m_TagObjectsById.find(pTag->m_Id);
    if (found != m_TagObjectsById.end()) {
        std::erase(found->second, pTag);
        if (found->second.empty())
            m_TagObjectsById.erase(found);
    }
    m_TagObjects.erase(m_TagObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

CPlaceObject* CExtractSwf::AddPlacement(int depth, int characterId)
{
    if (m_Placements.size() >= kMostObjects) {
        AddWarning("Exceeded number of objects that Quillaxon can effectively handle");
        StopImport();
        return nullptr;
    }
    m_Placements.push_back(std::make_unique<CPlaceObject>(depth, characterId));
    CPlaceObject* pPlacement = m_Placements.back().get();
    m_PlacementsAtDepth[depth].push_back(pPlacement);
    return pPlacement;
}

const std::vector<CPlaceObject*>& CExtractSwf::PlacementsAt(int depth) const
{
    static const std::vector<CPlaceObject*> none;
    const auto found = m_PlacementsAtDepth.find(depth);
    return found == m_PlacementsAtDepth.end() ? none : found->second;
}

void CExtractSwf::ClearPlacements()
{
    m_Placements.clear();
    m_PlacementsAtDepth.clear();
    m_Removed.clear();
}

unsigned CExtractSwf::CFrameOfParent::PlaceOf(const CShapeParent* pParent)
{
    // Half full at most, so that a probe ends soon at the key or a free slot.
    if (2 * (m_nUsed + 1) > m_Slots.size()) {
        std::vector<std::pair<const CShapeParent*, unsigned>> old(std::max<size_t>(64, 2 * m_Slots.size()));
        old.swap(m_Slots);
        const size_t mask = m_Slots.size() - 1;
        for (const auto& entry : old) {
            if (!entry.first)
                continue;
            size_t at = (reinterpret_cast<uintptr_t>(entry.first) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
            while (m_Slots[at].first)
                at = (at + 1) & mask;
            m_Slots[at] = entry;
        }
    }
    const size_t mask = m_Slots.size() - 1;
    size_t at = (reinterpret_cast<uintptr_t>(pParent) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (m_Slots[at].first && m_Slots[at].first != pParent)
        at = (at + 1) & mask;
    if (!m_Slots[at].first) {
        m_Slots[at] = {pParent, static_cast<unsigned>(m_Frames.size())};
        m_Frames.push_back(0);
        ++m_nUsed;
    }
    return m_Slots[at].second;
}

void CExtractSwf::RefuseSecondUse()
{
    AddWarning("Cannot add this shape -- parent is not unique");
    StopImport();
}

BOOL CExtractSwf::AddToFrame(ShapeByFrame* pShape, CPlaceObject* pPlacement)
{
    unsigned& frame = pPlacement ? m_FrameOfParent.ForPlacement(*pPlacement, pShape->GetParentShape())
                                 : m_FrameOfParent[pShape->GetParentShape()];
    if (frame == m_nWorkNumber) {
        RefuseSecondUse();
        return FALSE;
    }
    // Both lists take it or neither does (the caller keeps the shape when
    // memory runs out).
    m_WorkPlacements.push_back(pPlacement);
    try {
        m_WorkFrame.push_back(pShape);
    } catch (...) {
        m_WorkPlacements.pop_back();
        throw;
    }
    frame = m_nWorkNumber;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Matrices and colour transforms

SwfMatrix CExtractSwf::WithOrigin(SwfMatrix m) const
{
    m.translateX += m_nOriginX;
    m.translateY += m_nOriginY;
    return m;
}

void CExtractSwf::ApplyMatrix(ShapeByFrame* pShape, const SwfMatrix& m)
{
    pShape->SetScaleX(m.scaleX);
    pShape->SetScaleY(m.scaleY);
    pShape->SetRotateSkew0(m.rotateSkew0);
    pShape->SetRotateSkew1(m.rotateSkew1);
    pShape->SetXTranslate(static_cast<float>(m.translateX * kPixelsPerTwip));
    pShape->SetYTranslate(static_cast<float>(m.translateY * kPixelsPerTwip));
}

void CExtractSwf::ApplyColorTransform(ShapeByFrame* pShape, const SwfCxform& c) const
{
    COLORREF base = pShape->GetBodyColor();
    int transparency = pShape->GetBodyTransparency();
    if (auto* pInstance = dynamic_cast<CNonTextByFrame*>(pShape)) {
        ShapeByFrame* pMaster = pInstance->GetMaster();
        if (!pMaster)
            return;
        base = pMaster->GetBodyColor();
        transparency = pMaster->GetBodyTransparency();
    } else if (const auto found = m_BaseColors.find(pShape->GetParentShape()); found != m_BaseColors.end()) {
        base = found->second.first;
        transparency = found->second.second;
    }
    auto channel = [](int value, int mul, int add) { return Clamp255(value * mul / 256 + add); };
    const int red = channel(GetRValue(base), c.mulRed, c.addRed);
    const int green = channel(GetGValue(base), c.mulGreen, c.addGreen);
    const int blue = channel(GetBValue(base), c.mulBlue, c.addBlue);
    const int opacity = channel(255 - transparency, c.mulAlpha, c.addAlpha);
    pShape->SetBodyColor(RGB(red, green, blue));
    pShape->SetBodyTransparency(255 - opacity);
}

// ---------------------------------------------------------------------------
// Shapes

void CExtractSwf::OnDefineShape(BOOL bAlpha, int version)
{
    m_nDefinitionId = GetWord();
    m_FillStyles.clear();
    m_LineStyles.clear();
    m_nFillBase = m_nLineBase = 0;
    m_pFillStyle = m_pFill0Side = m_pFill1Side = nullptr;
    m_pLineStyle = nullptr;
    m_pCurrentShape = nullptr;
    m_Outline.clear();
    int xMin, xMax, yMin, yMax;
    GetRect(xMin, xMax, yMin, yMax);
    m_ShapeBounds[0] = xMin;
    m_ShapeBounds[1] = xMax;
    m_ShapeBounds[2] = yMin;
    m_ShapeBounds[3] = yMax;
    if (version >= 4) {
        // The edge bounds (the outline without its borders), then the
        // flags: winding rule, scaling and non-scaling strokes.
        GetRect(xMin, xMax, yMin, yMax);
        GetByte();
    }
    int penX = 0, penY = 0;
    m_bPathStarted = FALSE;
    m_bFilled = FALSE;
    m_fStartX = m_fStartY = 0.0f;
    ReadStyles(bAlpha, version);
    InitBits();
    m_nFillBits = static_cast<int>(GetBits(4));
    m_nLineBits = static_cast<int>(GetBits(4));
    // An overrun is the end of the records: the tag ends there.
    do {
        ReadEdgeRun(penX, penY);
    } while (!ReadShapeRecord(penX, penY, bAlpha, version) && !IsOverrun());
    if (m_pCurrentShape)
        FinishPath();
    m_pCurrentShape = nullptr;
    m_pFillStyle = nullptr;
    m_pLineStyle = nullptr;
    m_FillStyles.clear();
    m_LineStyles.clear();
}

std::unique_ptr<CFillStyle> CExtractSwf::ReadFillStyle(BOOL bAlpha)
{
    const int type = GetByte();
    if (type & 0x10) {
        const SwfMatrix m = GetMatrix();
        // The low nibble is the record count; the high bits are the
        // spread mode (0 pad, 1 reflect, 2 repeat) and the interpolation
        // mode of later versions.
        const int head = GetByte();
        const int records = head & 0x0f;
        const int spread = head >> 6;
        auto* pGradient = new CGradient;
        pGradient->SetLinear(type == 0x10);
        std::vector<GradientStop> stops;
        for (int r = 0; r < records; ++r) {
            const int ratio = GetByte();
            const int red = GetByte(), green = GetByte(), blue = GetByte();
            const int alpha = bAlpha ? GetByte() : 255;
            stops.push_back({ratio * (1.0 / 255.0), RGB(red, green, blue), 255 - alpha});
        }
        // A reflected or repeated gradient: the periods of its ramp (its
        // x from -16384 to 16384, a radial one's distance to 16384) that the
        // shape's bounds reach.
        SwfMatrix spreadMatrix = m;
        int first = 0, periods = 1;
        const double det = m.scaleX * m.scaleY - m.rotateSkew0 * m.rotateSkew1;
        const bool bSpread = (spread == 1 || spread == 2) && !stops.empty() && std::abs(det) > 1e-12;
        if (bSpread) {
            double low = 1e300, high = -1e300;
            for (int corner = 0; corner < 4; ++corner) {
                const double px = m_ShapeBounds[corner & 1] - m.translateX;
                const double py = m_ShapeBounds[2 + (corner >> 1)] - m.translateY;
                const double gx = (m.scaleY * px - m.rotateSkew1 * py) / det;
                const double gy = (m.scaleX * py - m.rotateSkew0 * px) / det;
                const double t = type == 0x10 ? (gx + 16384.0) / 32768.0 : std::hypot(gx, gy) / 16384.0;
                low = std::min(low, t);
                high = std::max(high, t);
            }
            if (type != 0x10)
                low = 0.0;   // a corner's distance says nothing of the shape's nearest point
            first = static_cast<int>(std::floor(std::clamp(low, -1e6, 1e6)));
            const int last = static_cast<int>(std::ceil(std::clamp(high, -1e6, 1e6)));
            periods = std::clamp(last - first, 1, kMostSpreadPeriods);
            // Past the most periods the outer ones pad: keep the middle.
            if (last - first > kMostSpreadPeriods)
                first += (last - first - kMostSpreadPeriods) / 2;
            if (type != 0x10)
                first = 0;
            AddSpreadBands(*pGradient, stops, spread == 1, first, periods);
            // The ramp's square over the periods: x = periods × x' + offset,
            // the offset putting the first period's start at -16384.
            const double offset = type == 0x10 ? 16384.0 * (periods - 1) + 32768.0 * first : 0.0;
            spreadMatrix.translateX = ClampedTerm(m.translateX + m.scaleX * offset);
            spreadMatrix.translateY = ClampedTerm(m.translateY + m.rotateSkew0 * offset);
            spreadMatrix.scaleX = static_cast<float>(m.scaleX * periods);
            spreadMatrix.rotateSkew0 = static_cast<float>(m.rotateSkew0 * periods);
            if (type != 0x10) {
                spreadMatrix.scaleY = static_cast<float>(m.scaleY * periods);
                spreadMatrix.rotateSkew1 = static_cast<float>(m.rotateSkew1 * periods);
            }
        } else {
            for (const GradientStop& stop : stops) {
                auto* pBand = new CGradientBand;
                pBand->m_fPosition = stop.position;
                pBand->m_crColor = stop.color;
                pBand->m_nTransparency = stop.transparency;
                pGradient->AddBand(pBand);
            }
        }
        // A focal gradient's focal point follows its records.
        if (type == 0x13)
            GetWord();
        const SwfMatrix& g = spreadMatrix;
        const int terms[6] = {ClampedTerm(g.scaleX * 65536.0),     ClampedTerm(g.rotateSkew0 * 65536.0),
                              ClampedTerm(g.rotateSkew1 * 65536.0), ClampedTerm(g.scaleY * 65536.0),
                              g.translateX,                         g.translateY};
        return std::make_unique<CGradientFillStyle>(pGradient, terms);
    }
    if (type & 0x40) {
        const int bitmapId = GetWord();
        const SwfMatrix m = GetMatrix();
        CShapeBitmap* pBitmap = FindBitmap(bitmapId);
        auto pStyle = std::make_unique<CBitmapFillStyle>(bitmapId, pBitmap, m);
        if (!pBitmap)
            ++m_nBitmapFills;
        // Some writers define a shape before the bitmap it fills with: the
        // shapes it fills take the bitmap when it comes (as many fills as
        // the tables hold objects).
        if (!pBitmap && m_LateBitmapFills.size() < kMostObjects) {
            m_LateBitmapFills.push_back({bitmapId, m, {}});
            const size_t index = m_LateBitmapFills.size() - 1;
            pStyle->m_OnWithoutBitmap = [this, index](ShapeByFrame* pShape) {
                if (m_LateBitmapFills[index].drawings.size() < kMostObjects)
                    m_LateBitmapFills[index].drawings.push_back(pShape);
            };
        }
        return pStyle;
    }
    const int red = GetByte(), green = GetByte(), blue = GetByte();
    const int alpha = bAlpha ? GetByte() : 255;
    return std::make_unique<CSolidFillStyle>(255 - alpha, RGB(red, green, blue));
}

void CExtractSwf::ReadStyles(BOOL bAlpha, int version)
{
    m_nFillBase = m_FillStyles.size();
    m_nLineBase = m_LineStyles.size();
    const int fillCount = ReadStyleCount();
    for (int i = 0; i < fillCount && !IsOverrun(); ++i)
        m_FillStyles.push_back(ReadFillStyle(bAlpha));
    const int lineCount = ReadStyleCount();
    for (int i = 0; i < lineCount && !IsOverrun(); ++i) {
        CLineStyle style;
        style.width = GetWord();
        if (version < 4) {
            const int red = GetByte(), green = GetByte(), blue = GetByte();
            style.transparency = 255 - (bAlpha ? GetByte() : 255);
            style.color = RGB(red, green, blue);
            m_LineStyles.push_back(style);
            continue;
        }
        // The later record: caps, join and flags, a miter limit for a
        // miter join, then a colour or a whole fill style.
        InitBits();
        const int startCap = static_cast<int>(GetBits(2));
        const int join = static_cast<int>(GetBits(2));
        const BOOL bHasFill = GetBits(1);
        GetBits(3);   // no horizontal, no vertical scaling, pixel hinting
        GetBits(5);   // reserved
        GetBits(1);   // no close
        const int endCap = static_cast<int>(GetBits(2));
        if (join == 2)
            GetWord();   // miter limit, 8.8
        // Borders are drawn with round caps and joins.
        if (startCap != 0 || endCap != 0 || join != 0)
            ++m_nSquareLineEnds;
        if (bHasFill) {
            const std::unique_ptr<CFillStyle> pFill = ReadFillStyle(TRUE);
            if (const auto* pSolid = dynamic_cast<const CSolidFillStyle*>(pFill.get())) {
                style.color = pSolid->m_crColor;
                style.transparency = pSolid->m_nTransparency;
            } else {
                // A border has one colour: a gradient or bitmap line is
                // black, as the gradient borders the editor draws.
                style.color = RGB(0, 0, 0);
                style.transparency = 0;
                ++m_nPatternLines;
            }
        } else {
            const int red = GetByte(), green = GetByte(), blue = GetByte();
            style.transparency = 255 - GetByte();
            style.color = RGB(red, green, blue);
        }
        m_LineStyles.push_back(style);
    }
}

void CExtractSwf::StartPath()
{
    m_bOutlines = FALSE;
    auto pParent = std::make_unique<CNonTextGlyphParent>("glyph", TRUE);
    auto pDrawing = std::make_unique<CNonTextGlyph>(pParent.get(), RGB(255, 255, 255), 0, RGB(0, 0, 0), TRUE);
    auto pHolder = std::make_unique<CGlyphHolder>();
    CNonTextGlyph* pShape = pDrawing.get();
    pHolder->SetShape(pDrawing.release());
    // The tag object frees the holder, its drawing and the drawing's
    // definition until a movie takes them.
    auto pTag = std::make_unique<CNonTextTagObject>(m_nDefinitionId, pHolder.get());
    pHolder.release();
    pParent.release();
    m_pCurrentShape = pShape;
    // A tag object refused by the full table frees the drawing with itself.
    if (!AddTagObject(std::move(pTag))) {
        m_pCurrentShape = nullptr;
        return;
    }
    pShape->SetBodyColor(RGB(255, 255, 255));
    pShape->SetBodyTransparency(0);
    pShape->SetBorderColor(RGB(0, 0, 0));
    pShape->SetBorderTransparency(0);
    pShape->SetBorderThickness(0);
}

void CExtractSwf::ApplyLineStyle(const CLineStyle& style)
{
    if (!m_pCurrentShape)
        return;
    const double width = style.width * kPixelsPerTwip;
    m_pCurrentShape->SetBorderColor(style.color);
    m_pCurrentShape->SetBorderTransparency(style.transparency);
    m_pCurrentShape->SetBorderThickness(style.width == 0 ? 0 : (width < 1.0 ? 1 : static_cast<int>(width)));
}

BOOL CExtractSwf::BorderGoesHalfAPixelUpAndLeft(const ShapeWVByFrame* pShape) const
{
    // The player centres a border on its outline; the canvas draws the
    // middle pixel of a border of an odd width just right of and below it.
    // A border drawn on its own (no fill beside it to keep in place) moves
    // half a pixel up and left, so that it covers the player's pixels.
    return !m_bFilled && pShape->GetBorderThickness() % 2 == 1;
}

BOOL CExtractSwf::CloseAndFill(ShapeWVByFrame* pShape) const
{
    const int n = pShape->GetVertexCount();
    if (n == 0)
        return FALSE;
    const CVertexByFrame* pLast = pShape->GetVertex(n - 1);
    if (pLast && std::fabs(pLast->GetX() - m_fStartX) < 0.001f && std::fabs(pLast->GetY() - m_fStartY) < 0.001f)
        pShape->SetClosed();
    else
        pShape->SetOpen();
    if (m_bFilled)
        pShape->SetFilled();
    else
        pShape->SetUnfilled();
    return TRUE;
}

void CExtractSwf::AddEdgeVertex(float x, float y, float cx, float cy, bool bCurve, bool bRestart)
{
    QxOutlineVertex v;
    v.x = x;
    v.y = y;
    v.cx = cx;
    v.cy = cy;
    v.bCurve = bCurve;
    v.bRestart = bRestart;
    m_Outline.push_back(v);
}

void CExtractSwf::FinishPath()
{
    ShapeWVByFrame* pShape = m_pCurrentShape;
    if (BorderGoesHalfAPixelUpAndLeft(pShape)) {
        for (QxOutlineVertex& v : m_Outline) {
            v.x -= kHalfPixel;
            v.y -= kHalfPixel;
            if (v.bCurve) {
                v.cx -= kHalfPixel;
                v.cy -= kHalfPixel;
            }
        }
        m_fStartX -= kHalfPixel;
        m_fStartY -= kHalfPixel;
    }
    // A line of one outline that does not come back to its start is open:
    // its first edge runs from the start.
    if (!m_bFilled && !m_bOutlines && !m_Outline.empty()
        && (std::fabs(m_Outline.back().x - m_fStartX) >= 0.001f || std::fabs(m_Outline.back().y - m_fStartY) >= 0.001f)) {
        m_Outline.insert(m_Outline.begin(), QxOutlineVertex{m_fStartX, m_fStartY});
    }
    // The vertices read go in at once (as one by one they would).
    pShape->AppendOutline(m_Outline.data(), static_cast<int>(m_Outline.size()));
    m_Outline.clear();
    if (CloseAndFill(pShape))
        return;
    // A path without an edge leaves nothing behind.
    for (size_t i = m_TagObjects.size(); i-- > 0;) {
        auto* pTag = dynamic_cast<CNonTextTagObject*>(m_TagObjects[i].get());
        if (pTag && pTag->GetDrawing() == pShape) {
            EraseTagObject(i);
            break;
        }
    }
}

void CExtractSwf::ApplyFill(const CFillStyle& style)
{
    style.Apply(m_pCurrentShape);
    const auto* pBitmapFill = dynamic_cast<const CBitmapFillStyle*>(&style);
    if (!pBitmapFill || !pBitmapFill->m_pBitmap)
        return;
    for (size_t i = m_TagObjects.size(); i-- > 0;) {
        auto* pTag = dynamic_cast<CNonTextTagObject*>(m_TagObjects[i].get());
        if (pTag && pTag->GetDrawing() == m_pCurrentShape) {
            pTag->SetBitmapFillTranslation(pBitmapFill->m_Matrix.translateX, pBitmapFill->m_Matrix.translateY);
            return;
        }
    }
}

void CExtractSwf::ReadSignedPair(int bits, int& first, int& second)
{
    if (bits > 16) {
        first = GetSBits(bits);
        second = GetSBits(bits);
        return;
    }
    // Both in one read.
    const DWORD both = GetBits(2 * bits);
    const auto signedField = [bits](DWORD value) {
        if (bits > 0 && (value & (1u << (bits - 1))))
            value |= ~((1u << bits) - 1);
        return static_cast<int>(value);
    };
    first = signedField(both >> bits);
    second = signedField(both & ((1u << bits) - 1));
}

BOOL CExtractSwf::ReadEdge(int& penX, int& penY, int& controlX, int& controlY)
{
    return ReadEdgeBody(GetBits(5), penX, penY, controlX, controlY);
}

BOOL CExtractSwf::ReadEdgeBody(DWORD head, int& penX, int& penY, int& controlX, int& controlY)
{
    const BOOL bStraight = (head >> 4) & 1;
    const int n = static_cast<int>(head & 15) + 2;
    int dx = 0, dy = 0;
    if (!bStraight) {
        ReadSignedPair(n, dx, dy);
        controlX = penX + dx;
        controlY = penY + dy;
        ReadSignedPair(n, dx, dy);
        penX = controlX + dx;
        penY = controlY + dy;
        return TRUE;
    }
    if (GetBits(1)) {
        ReadSignedPair(n, dx, dy);
        penX += dx;
        penY += dy;
    } else if (GetBits(1)) {
        penY += GetSBits(n);
    } else {
        penX += GetSBits(n);
    }
    return FALSE;
}

namespace {

// The count bits (up to 57) from the bit index on, most significant first;
// the eight bytes from the bit's byte are read.
inline uint64_t BitsAt(const BYTE* data, size_t bit, int count)
{
    uint64_t word;
    std::memcpy(&word, data + (bit >> 3), sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word << (bit & 7) >> (64 - count);
}

// The same as a signed field of 2 to 32 bits.
inline int SignedBitsAt(const BYTE* data, size_t bit, int count)
{
    DWORD value = static_cast<DWORD>(BitsAt(data, bit, count));
    if (value & (1u << (count - 1)))
        value |= ~((1u << (count - 1) << 1) - 1);
    return static_cast<int>(value);
}

} // namespace

void CExtractSwf::ReadEdgeRun(int& penX, int& penY)
{
    size_t first = 0;
    if (!m_bPathStarted || !m_pCurrentShape || !BeginBitRun(first))
        return;
    size_t bit = first;
    const BYTE* data = DataBytes();
    // The longest edge record takes 74 bits, and its last field's read the
    // eight bytes from its byte: every bit read lies inside the tag.
    const size_t limit = std::min(GetLimit(), GetDataLength());
    int x = penX, y = penY;
    // The vertices go to the path's list a batch at a time; the batch is
    // filled by a loop of its own that calls nothing, so that the pen and
    // the bit place stay in registers.
    QxOutlineVertex batch[64];
    bool bMore = true;
    while (bMore) {
        size_t inBatch = 0;
        while (inBatch < std::size(batch)) {
            if ((bit >> 3) + 24 > limit) {
                bMore = false;
                break;
            }
            // The eight bytes from the record's byte, its first bit at the
            // top: a record of up to 57 bits is read from this word alone.
            uint64_t word;
            std::memcpy(&word, data + (bit >> 3), sizeof word);
            if constexpr (std::endian::native == std::endian::little)
                word = __builtin_bswap64(word);
            word <<= bit & 7;
            if (!(word >> 63)) {
                bMore = false;
                break;
            }
            const int n = static_cast<int>(word >> 58 & 15) + 2;
            // The signed field of n bits that starts at bit at of the word.
            const auto field = [&word, n](int at) {
                return static_cast<int>(static_cast<int64_t>(word << at) >> (64 - n));
            };
            QxOutlineVertex& v = batch[inBatch++];
            v.bRestart = false;
            if (!(word >> 62 & 1)) {
                int cx, cy;
                if (6 + 4 * n <= 57) {
                    cx = x + field(6);
                    cy = y + field(6 + n);
                    x = cx + field(6 + 2 * n);
                    y = cy + field(6 + 3 * n);
                } else {
                    bit += 6;
                    cx = x + SignedBitsAt(data, bit, n);
                    cy = y + SignedBitsAt(data, bit + n, n);
                    x = cx + SignedBitsAt(data, bit + 2 * n, n);
                    y = cy + SignedBitsAt(data, bit + 3 * n, n);
                    bit -= 6;
                }
                bit += 6 + 4 * static_cast<size_t>(n);
                v.x = static_cast<float>(x * kPixelsPerTwip);
                v.y = static_cast<float>(y * kPixelsPerTwip);
                v.cx = static_cast<float>(cx * kPixelsPerTwip);
                v.cy = static_cast<float>(cy * kPixelsPerTwip);
                v.bCurve = true;
                continue;
            }
            // A straight edge's fields fit the word (7 + 2 × 17 bits at most).
            if (word >> 57 & 1) {
                x += field(7);
                y += field(7 + n);
                bit += 7 + 2 * static_cast<size_t>(n);
            } else if (word >> 56 & 1) {
                y += field(8);
                bit += 8 + static_cast<size_t>(n);
            } else {
                x += field(8);
                bit += 8 + static_cast<size_t>(n);
            }
            v.x = static_cast<float>(x * kPixelsPerTwip);
            v.y = static_cast<float>(y * kPixelsPerTwip);
            v.cx = 0.0f;
            v.cy = 0.0f;
            v.bCurve = false;
        }
        m_Outline.insert(m_Outline.end(), batch, batch + inBatch);
    }
    penX = x;
    penY = y;
    EndBitRun(bit);
}

BOOL CExtractSwf::ReadShapeRecord(int& penX, int& penY, BOOL bAlpha, int version)
{
    // The edge flag with the five bits after it: an edge's straight flag
    // and bit count, or a change's flags.
    const DWORD head = GetBits(6);
    if (head & 0x20) {
        // An edge.
        int cx = 0, cy = 0;
        const BOOL bCurve = ReadEdgeBody(head & 0x1f, penX, penY, cx, cy);
        if (m_bPathStarted && m_pCurrentShape) {
            if (bCurve)
                AddEdgeVertex(static_cast<float>(penX * kPixelsPerTwip), static_cast<float>(penY * kPixelsPerTwip),
                              static_cast<float>(cx * kPixelsPerTwip), static_cast<float>(cy * kPixelsPerTwip), true,
                              false);
            else
                AddEdgeVertex(static_cast<float>(penX * kPixelsPerTwip), static_cast<float>(penY * kPixelsPerTwip),
                              0.0f, 0.0f, false, false);
        }
        return FALSE;
    }
    const DWORD flags = head & 0x1f;
    if (flags == 0)
        return TRUE;
    // The record's fields in their order: the move, the fill indices, the
    // line index; what they select is applied below.
    int moveX = penX, moveY = penY;
    if (flags & 0x01) {
        const int m = static_cast<int>(GetBits(5));
        moveX = GetSBits(m);
        moveY = GetSBits(m);
    }
    const DWORD fill0 = (flags & 0x02) ? GetBits(m_nFillBits) : 0;
    const DWORD fill1 = (flags & 0x04) ? GetBits(m_nFillBits) : 0;
    const DWORD line = (flags & 0x08) ? GetBits(m_nLineBits) : 0;
    auto fillAt = [this](DWORD index) -> const CFillStyle* {
        return index >= 1 && m_nFillBase + index <= m_FillStyles.size() ? m_FillStyles[m_nFillBase + index - 1].get()
                                                                          : nullptr;
    };
    const auto lineAt = [this](DWORD index) -> const CLineStyle* {
        return index >= 1 && m_nLineBase + index <= m_LineStyles.size() ? &m_LineStyles[m_nLineBase + index - 1]
                                                                          : nullptr;
    };
    const CFillStyle* pFill0 = (flags & 0x02) ? fillAt(fill0) : nullptr;
    const CFillStyle* pFill1 = (flags & 0x04) ? fillAt(fill1) : nullptr;
    // A move that keeps the filled path's fill and border starts another
    // outline of the same shape, so that the holes of one fill (a ring, a
    // letter, a border drawn as its outline) stay holes. The first outline
    // then begins at its first vertex and is closed by an edge of its own,
    // as the later ones are by their starts.
    const CFillStyle* pNextFill = pFill1 ? pFill1 : pFill0 ? pFill0 : (flags & 0x06) ? nullptr : m_pFillStyle;
    const CLineStyle* pNextLine = (flags & 0x08) ? lineAt(line) : m_pLineStyle;
    if ((flags & 0x01) && !(flags & 0x10) && m_pCurrentShape && m_bFilled && pNextFill &&
        pNextFill == m_pFillStyle && pNextLine == m_pLineStyle && m_Outline.size() > 1) {
        if (!m_bOutlines) {
            QxOutlineVertex first = m_Outline.front();
            first.bRestart = false;
            m_Outline.push_back(first);
            m_Outline.front().bRestart = true;
            m_bOutlines = TRUE;
        }
        penX = moveX;
        penY = moveY;
        AddEdgeVertex(static_cast<float>(penX * kPixelsPerTwip), static_cast<float>(penY * kPixelsPerTwip), 0.0f,
                      0.0f, false, true);
        m_fStartX = static_cast<float>(penX * kPixelsPerTwip);
        m_fStartY = static_cast<float>(penY * kPixelsPerTwip);
        return !m_bKeepGoing;
    }
    // The fill of each side of the paths that follow; a record that leaves
    // both without one (index 0) ends the fill, and the paths after it are
    // borders on their own.
    if (flags & 0x02)
        m_pFill0Side = pFill0;
    if (flags & 0x04)
        m_pFill1Side = pFill1;
    if ((flags & 0x06) && !m_pFill0Side && !m_pFill1Side)
        m_pFillStyle = nullptr;
    if (flags & 0x01) {
        penX = moveX;
        penY = moveY;
        if (m_pCurrentShape)
            FinishPath();
        m_pCurrentShape = nullptr;
        m_bFilled = FALSE;
        m_bPathStarted = TRUE;
        StartPath();
        if (!m_pCurrentShape)
            return TRUE;
        if (m_pFillStyle) {
            ApplyFill(*m_pFillStyle);
            m_bFilled = TRUE;
        }
        if (m_pLineStyle)
            ApplyLineStyle(*m_pLineStyle);
        m_fStartX = static_cast<float>(penX * kPixelsPerTwip);
        m_fStartY = static_cast<float>(penY * kPixelsPerTwip);
    }
    // A path begun by a style without a move starts where the pen is.
    const auto startAtPen = [this, &penX, &penY]() {
        if (m_pCurrentShape || m_bPathStarted)
            return;
        m_bPathStarted = TRUE;
        StartPath();
        m_fStartX = static_cast<float>(penX * kPixelsPerTwip);
        m_fStartY = static_cast<float>(penY * kPixelsPerTwip);
    };
    auto selectFill = [this, &startAtPen](const CFillStyle* pStyle) {
        m_pFillStyle = pStyle;
        startAtPen();
        if (m_pCurrentShape)
            ApplyFill(*pStyle);
    };
    // Fill index 0 is no fill: a path that selects only that (a border
    // drawn on its own) stays unfilled.
    if (pFill0)
        m_bFilled = TRUE;
    if (pFill1) {
        selectFill(pFill1);
        m_bFilled = TRUE;
    }
    // A path filled on its other side only takes that side's fill.
    if (!pFill1 && pFill0)
        selectFill(pFill0);
    if (const CLineStyle* pLine = (flags & 0x08) ? lineAt(line) : nullptr) {
        m_pLineStyle = pLine;
        startAtPen();
        ApplyLineStyle(*m_pLineStyle);
    } else if (flags & 0x08) {
        // No line from here on. A path without a fill draws nothing more:
        // it ends where the pen is, so that the edges after it (an open
        // line's way back to its start, say) are not drawn as its border.
        m_pLineStyle = nullptr;
        if (m_pCurrentShape && !m_bFilled) {
            FinishPath();
            m_pCurrentShape = nullptr;
            m_bPathStarted = FALSE;
        }
    }
    if (flags & 0x10) {
        // The styles read before stay alive for the paths that use them.
        ReadStyles(bAlpha, version);
        InitBits();
        m_nFillBits = static_cast<int>(GetBits(4));
        m_nLineBits = static_cast<int>(GetBits(4));
    }
    return !m_bKeepGoing;
}

// ---------------------------------------------------------------------------
// Placement

void CExtractSwf::OnPlaceObject()
{
    const int id = GetWord();
    const int depth = GetWord();
    SwfPlacement args;
    args.bMatrix = TRUE;
    args.matrix = GetMatrix();
    SwfCxform cxform;
    const BOOL bCxform = TagBytesLeft() > 0;
    if (bCxform)
        cxform = GetCxform(FALSE);
    PlaceCharacter(id, depth, args, bCxform, cxform, FALSE, FALSE);
}

void CExtractSwf::OnPlaceObject2(BOOL bPlace3)
{
    const int flags = GetByte();
    // PlaceObject3's second flag byte: filters (0x01), blend mode (0x02),
    // bitmap caching (0x04), class name (0x08), image (0x10), visibility
    // (0x20), background colour (0x40).
    const int extras = bPlace3 ? GetByte() : 0;
    const int depth = GetWord();
    if (extras & 0x08 || (extras & 0x10 && flags & 0x02))
        GetString();
    BOOL bMove = flags & 0x01;
    int id = 0;
    if (flags & 0x02) {
        id = GetWord();
        if (bMove)
            RemovePlacementsWhere([](const CPlaceObject& p, int d) { return p.depth == d; }, depth);
        bMove = FALSE;
    }
    SwfPlacement args;
    if (flags & 0x04) {
        args.bMatrix = TRUE;
        args.matrix = GetMatrix();
    }
    SwfCxform cxform;
    const BOOL bCxform = (flags & 0x08) != 0;
    if (bCxform)
        cxform = GetCxform(TRUE);
    const BOOL bRatio = (flags & 0x10) != 0;
    const int ratio = bRatio ? GetWord() : 0;
    if (flags & 0x20)
        args.name = FileText(GetString());
    const int clipDepth = (flags & 0x40) ? GetWord() : 0;
    // The extras before the clip actions; the objects are drawn without
    // them.
    int filters = 0;
    const BOOL bRead = !(extras & 0x01) || SkipFilterList(filters);
    BOOL bLost = filters > 0;
    if (bRead) {
        if (extras & 0x02 && GetByte() > 1)
            bLost = TRUE;   // a blend mode other than normal
        if (extras & 0x04)
            GetByte();
        if (extras & 0x20 && GetByte() == 0)
            bLost = TRUE;   // hidden
        if (extras & 0x40)
            GetRGB(TRUE);
    }
    m_nPlacementExtrasLost += bLost ? 1 : 0;
    if (bRead && flags & 0x80)
        args.clipActions = ReadClipActions();
    // A step of a shown morph; a new one's ratio leaves its start outline.
    if (bRatio && id == 0)
        StepMorphs(depth, ratio);
    if (id != 0 && clipDepth > depth)
        args.clipDepth = clipDepth;
    const size_t before = PlacementsAt(depth).size();
    PlaceCharacter(id, depth, args, bCxform, cxform, bRatio, bMove);
    // A new object's clip depth makes it a mask (each placement the
    // character made here); one given to an object already placed, or one
    // that reaches no depth above, is not followed.
    if (clipDepth != 0) {
        const std::vector<CPlaceObject*>& placed = PlacementsAt(depth);
        if (id == 0 || clipDepth <= depth)
            AddWarning("Clip depth");
        else
            for (size_t i = before; i < placed.size(); ++i)
                placed[i]->clipDepth = clipDepth;
    }
}

BOOL CExtractSwf::SkipFilterList(int& count)
{
    count = GetByte();
    for (int i = 0; i < count; ++i) {
        // Each filter's size after its id byte, by id: drop shadow, blur,
        // glow, bevel; the gradient ones and the convolution are counted.
        static constexpr size_t kSizes[] = {23, 9, 15, 27, 0, 0, 80, 0};
        const int kind = GetByte();
        size_t size = kind < static_cast<int>(std::size(kSizes)) ? kSizes[kind] : 0;
        if (kind == 4 || kind == 7) {
            size = 5u * GetByte() + 19u;   // colours and ratios, then the glow's or bevel's terms
        } else if (kind == 5) {
            const size_t columns = GetByte(), rows = GetByte();
            size = 8u + 4u * columns * rows + 5u;
        }
        if (size == 0 || TagBytesLeft() < size) {
            AddWarning(SwfText("A placement's filter list cannot be read (filter %d): the rest of its tag is left out",
                               kind));
            return FALSE;
        }
        SetPosition(GetPosition() + size);
    }
    return TRUE;
}

void CExtractSwf::RemovePlacementsWhere(bool (*match)(const CPlaceObject&, int), int value)
{
    // From the last to the first, in one pass over the table.
    for (size_t i = m_Placements.size(); i-- > 0;)
        if (match(*m_Placements[i], value)) {
            CPlaceObject* pGone = m_Placements[i].get();
            if (pGone->placed)
                TakeOutOfFrame(*pGone);
            const auto atDepth = m_PlacementsAtDepth.find(pGone->depth);
            if (atDepth != m_PlacementsAtDepth.end()) {
                std::erase(atDepth->second, pGone);
                if (atDepth->second.empty())
                    m_PlacementsAtDepth.erase(atDepth);
            }
            m_Removed.push_back(std::move(m_Placements[i]));
        }
    std::erase_if(m_Placements, [](const std::unique_ptr<CPlaceObject>& p) { return !p; });
}

void CExtractSwf::TakeOutOfFrame(CPlaceObject& placement)
{
    // A placement removed in the frame that placed or changed it leaves
    // nothing in that frame; it keeps its shape of the frame before.
    for (size_t i = 0; i < m_WorkFrame.size(); ++i) {
        if (m_WorkPlacements[i] != &placement || m_WorkFrame[i] != placement.shape)
            continue;
        m_FrameOfParent[placement.shape->GetParentShape()] = 0;
        delete placement.shape;
        m_WorkFrame.erase(m_WorkFrame.begin() + static_cast<std::ptrdiff_t>(i));
        m_WorkPlacements.erase(m_WorkPlacements.begin() + static_cast<std::ptrdiff_t>(i));
        placement.shape = placement.previous;
        placement.placed = FALSE;
        return;
    }
}

BOOL CExtractSwf::CloneIntoFrame(CPlaceObject& placement)
{
    std::unique_ptr<ShapeByFrame> pHeld(placement.shape->CloneFrame());
    ShapeByFrame* pClone = pHeld.get();
    if (!pClone || !AddToFrame(pClone, &placement))
        return FALSE;
    pHeld.release();
    placement.placed = TRUE;
    placement.previous = placement.shape;
    placement.shape = pClone;
    return TRUE;
}

void CExtractSwf::OnRemoveObject(BOOL bByDepth)
{
    if (bByDepth) {
        const int depth = GetWord();
        // What a placement at the depth later in the frame puts there may
        // go on from the morph, and end its tween.
        if (!FramePlacesLaterAt(depth))
            EndMorphTween(depth);
        RemovePlacementsWhere([](const CPlaceObject& p, int d) { return p.depth == d; }, depth);
    } else {
        const int id = GetWord();
        GetWord();
        // Each placement of the character goes, as by its depth above.
        std::vector<int> depths;
        for (const auto& p : m_Placements)
            if (p->characterId == id)
                depths.push_back(p->depth);
        for (int depth : depths)
            if (!FramePlacesLaterAt(depth))
                EndMorphTween(depth);
        RemovePlacementsWhere([](const CPlaceObject& p, int c) { return p.characterId == c; }, id);
    }
    m_bFrameChanged = TRUE;
}

void CExtractSwf::OnDefineSprite(int depth)
{
    const int id = GetWord();
    const int frames = GetWord();
    // The sprite's movie is its tag object's once the sprite is read; until
    // then it is this reading's.
    struct MovieDeleter
    {
        void operator()(CZivMovie* pMovie) const
        {
            pMovie->DeleteContents();
            delete pMovie;
        }
    };
    std::unique_ptr<CZivMovie, MovieDeleter> pHeldSprite(new CZivMovie);
    CZivMovie* const pSprite = pHeldSprite.get();
    pSprite->SetDocument(&m_project);
    pSprite->m_bMainMovie = 0;
    pSprite->m_nMovieNumber = m_project.NextMovieNumber();
    pSprite->SetKeyFrameArraySize(std::max(frames, 1));

    // The outer timeline waits while the sprite's own is read into its movie,
    // measured from the clip's origin; so does the frame script read so far.
    const CString script = m_Actions.ScriptText(), lastLine = m_Actions.LastLine();
    const int scriptIndent = m_Actions.ScriptIndent();
    m_Actions.ResetTimeline();
    CZivMovie* const pOuter = m_pMovie;
    std::vector<std::unique_ptr<CPlaceObject>> placements = std::move(m_Placements);
    std::map<int, std::vector<CPlaceObject*>> atDepth = std::move(m_PlacementsAtDepth);
    std::vector<std::unique_ptr<CPlaceObject>> removed = std::move(m_Removed);
    std::vector<ShapeByFrame*> work = std::move(m_WorkFrame);
    // The outer frame under construction, set aside, is deleted unless it
    // comes back.
    struct ShapesAside
    {
        std::vector<ShapeByFrame*>& shapes;
        ~ShapesAside()
        {
            for (ShapeByFrame* pShape : shapes)
                delete pShape;
        }
    } aside{work};
    std::vector<CPlaceObject*> workPlacements = std::move(m_WorkPlacements);
    const unsigned workNumber = m_nWorkNumber;
    ClearPlacements();
    StartWorkFrame();
    const BOOL bChanged = m_bFrameChanged, bMorphPaced = m_bMorphPaced, bStepsInFrame = m_bStepsInFrame;
    const int framesSinceKey = m_nFramesSinceKey, keyFramesMade = m_nKeyFramesMade, frameBase = m_nFrameBase;
    const int originX = m_nOriginX, originY = m_nOriginY;
    const CString label = m_strFrameLabel;
    m_pMovie = pSprite;
    m_bFrameChanged = TRUE;
    m_bMorphPaced = m_bStepsInFrame = FALSE;
    m_nFramesSinceKey = m_nKeyFramesMade = m_nFrameBase = 0;
    m_nOriginX = m_nOriginY = 0;
    m_strFrameLabel.Empty();

    try {
        ParseTags(TRUE, depth + 1);
        FinishClipMasks(pSprite);
        pSprite->CompactKeyFrames();
    } catch (...) {
        // The sprite's timeline goes with its movie.
        std::erase_if(m_ClipMasks, [pSprite](const ClipMask& m) { return m.movie == pSprite; });
        m_ClipMaskAt.clear();
        for (size_t i = 0; i < m_ClipMasks.size(); ++i)
            m_ClipMaskAt[m_ClipMasks[i].mask] = i;
        ClearWorkFrame();
        ClearPlacements();
        m_pMovie = pOuter;
        throw;
    }

    ClearWorkFrame();
    ClearPlacements();
    m_pMovie = pOuter;
    m_Placements = std::move(placements);
    m_PlacementsAtDepth = std::move(atDepth);
    m_Removed = std::move(removed);
    m_WorkFrame = std::move(work);
    work.clear();
    m_WorkPlacements = std::move(workPlacements);
    m_nWorkNumber = workNumber;
    m_bFrameChanged = bChanged;
    m_bMorphPaced = bMorphPaced;
    m_bStepsInFrame = bStepsInFrame;
    m_nFramesSinceKey = framesSinceKey;
    m_nKeyFramesMade = keyFramesMade;
    m_nFrameBase = frameBase;
    m_nOriginX = originX;
    m_nOriginY = originY;
    m_strFrameLabel = label;
    m_Actions.ResetTimeline();
    m_Actions.ScriptText() = script;
    m_Actions.LastLine() = lastLine;
    m_Actions.ScriptIndent() = scriptIndent;
    auto pTag = std::make_unique<CSpriteTagObject>(id, pSprite);
    pHeldSprite.release();
    AddTagObject(std::move(pTag));
}

void CExtractSwf::OnFrameLabel()
{
    m_bFrameChanged = TRUE;
    m_strFrameLabel = FileText(GetString());
}

void CExtractSwf::PlaceCharacter(int characterId, int depth, const SwfPlacement& args, BOOL bCxform,
                                 const SwfCxform& cxform, BOOL bRatio, BOOL bMove)
{
    // Frames shown unchanged before a move keep the object still (a morph
    // step goes on with its tween).
    if (bMove && !bRatio && (args.bMatrix || bCxform || characterId != 0))
        EndHeldFrames(depth);
    // A morph step (a ratio without a character) changes neither the frame
    // nor the outline: the morph's start and end key frames tween.
    // A move in a frame that changed nothing yet waits for the frame's
    // clone of each object.
    if (!m_bFrameChanged && bMove && characterId == 0) {
        for (CPlaceObject* p : PlacementsAt(depth)) {
            if (args.bMatrix) {
                p->matrix = WithOrigin(args.matrix);
                p->matrixPending = TRUE;
            }
            if (bCxform) {
                p->cxform = cxform;
                p->cxformPending = TRUE;
            }
        }
    } else if (bMove && characterId == 0 && (args.bMatrix || bCxform)) {
        for (CPlaceObject* p : PlacementsAt(depth)) {
            if (!p->shape)
                continue;
            if (!p->placed && !CloneIntoFrame(*p))
                return;
            if (args.bMatrix)
                MovePlacedShape(*p, p->shape, WithOrigin(args.matrix));
            if (bCxform)
                ApplyColorTransform(p->shape, cxform);
        }
        m_bFrameChanged = TRUE;
        return;
    }
    if (bRatio && characterId == 0)
        return;
    if (!bRatio || bCxform)
        m_bFrameChanged = TRUE;
    if (characterId != 0) {
        SwfPlacement placed = args;
        placed.matrix = WithOrigin(args.matrix);
        // Every path of the definition: first the ones no movie took yet,
        // else a further instance of the ones this movie took, else a clip
        // of a sprite that another movie took (a sprite placed in several
        // parents), else a copy for this movie of the drawings the first
        // movie that placed them took.
        enum class Owner { None, This, Shared, Copy };
        CZivMovie* pFirstMovie = nullptr;
        const auto takes = [this, &pFirstMovie](const CTagObject& tag, Owner owner) {
            switch (owner) {
            case Owner::None: return tag.m_Movie == nullptr;
            case Owner::This: return tag.m_Movie == m_pMovie;
            case Owner::Shared: return tag.m_Movie != nullptr && tag.PlacesInAnyMovie();
            case Owner::Copy:
                if (!pFirstMovie && tag.m_Movie != m_pMovie)
                    pFirstMovie = tag.m_Movie;
                return tag.m_Movie != nullptr && tag.m_Movie == pFirstMovie && !tag.PlacesInAnyMovie();
            }
            return false;
        };
        bool bFound = false;
        const auto ofId = m_TagObjectsById.find(characterId);
        for (Owner owner : {Owner::None, Owner::This, Owner::Shared, Owner::Copy}) {
            if (ofId == m_TagObjectsById.end())
                break;
            // A copy made on the way joins the list (and is looked at
            // in its turn, as the table's later entries are).
            const std::vector<CTagObject*>& tags = ofId->second;
            for (size_t i = 0; i < tags.size(); ++i) {
                CTagObject* pTag = tags[i];
                if (!takes(*pTag, owner))
                    continue;
                if (owner == Owner::Copy) {
                    std::unique_ptr<CTagObject> pCopy = pTag->CopyForMovie();
                    if (!pCopy)
                        continue;
                    pTag = pCopy.get();
                    if (!AddTagObject(std::move(pCopy)))
                        return;
                }
                bFound = true;
                CPlaceObject* pPlacement = AddPlacement(depth, characterId);
                if (!pPlacement)
                    return;
                ShapeByFrame* pShape = pTag->Place(*this, *pPlacement, placed);
                if (pShape && bCxform)
                    ApplyColorTransform(pShape, cxform);
                if (!m_bKeepGoing)
                    return;
            }
            if (bFound)
                break;
        }
        if (!bFound && m_LeftOutIds.count(characterId))
            ++m_nPlacementsLeftOut;
        else if (!bFound)
            AddWarning("Missing shape/text");
    } else if (!bMove && !bRatio) {
        // A change of the depth's objects without Move.
        for (CPlaceObject* p : PlacementsAt(depth)) {
            if (!p->shape)
                continue;
            if (!CloneIntoFrame(*p))
                return;
            if (args.bMatrix)
                MovePlacedShape(*p, p->shape, args.matrix);
            if (bCxform)
                ApplyColorTransform(p->shape, cxform);
        }
    }
    if (m_pMovie->GetShapeParentCount() > kMostShapeParents) {
        AddWarning(SwfText("More than %d objects in one movie; the import stops here", kMostShapeParents));
        StopImport();
    }
}

// ---------------------------------------------------------------------------
// Frames

void CExtractSwf::ShowFrame()
{
    if (!m_bFrameChanged)
        EndStandingMorphTween();
    m_Removed.clear();
    const BOOL bKey = m_bFrameChanged;
    if (m_bFrameChanged) {
        // The frame takes a copy of each object carried over: as AddToFrame
        // adds it, written out here, the lists grown once.
        m_WorkFrame.reserve(m_WorkFrame.size() + m_Placements.size());
        m_WorkPlacements.reserve(m_WorkPlacements.size() + m_Placements.size());
        for (auto& p : m_Placements) {
            if (p->placed || !p->shape)
                continue;
            std::unique_ptr<ShapeByFrame> pHeld(p->shape->CloneFrame());
            ShapeByFrame* pClone = pHeld.get();
            if (!pClone)
                continue;
            if (p->matrixPending)
                MovePlacedShape(*p, pClone, p->matrix);
            if (p->cxformPending)
                ApplyColorTransform(pClone, p->cxform);
            unsigned& frame = m_FrameOfParent.ForPlacement(*p, pClone->GetParentShape());
            if (frame == m_nWorkNumber) {
                p->shape = nullptr;
                RefuseSecondUse();
                return;
            }
            // Room for both was made above.
            m_WorkPlacements.push_back(p.get());
            m_WorkFrame.push_back(pHeld.release());
            p->shape = pClone;
            frame = m_nWorkNumber;
        }
        for (auto& p : m_Placements) {
            p->keyRatio = p->shownRatio;
            p->lastShownRatio = p->stepped ? p->ratioBefore : p->ratio;
        }
        TakeMorphRatios();
        SortWorkFrameByDepth();
        NoteClipMasks();
        CommitFrame();
        ShowProgress(GetPosition());
        m_nFramesSinceKey = 0;
        for (auto& p : m_Placements) {
            p->placed = FALSE;
            // A placement's matrix and colour transform are set only with
            // their pending flags.
            if (p->matrixPending || p->cxformPending)
                p->ClearPending();
        }
    }
    // The first frame after a key frame sets the pace of each morph's
    // steps; the steps of the frame are taken.
    if (bKey) {
        m_bMorphPaced = FALSE;
    } else if (m_nFramesSinceKey == 1) {
        for (auto& p : m_Placements) {
            p->pace = p->ratio - p->shownRatio;
            m_bMorphPaced = m_bMorphPaced || p->pace != 0;
        }
    }
    if (m_bStepsInFrame)
        for (auto& p : m_Placements)
            p->stepped = FALSE;
    m_bStepsInFrame = FALSE;
    m_bFrameChanged = FALSE;
    m_Actions.ScriptText().Empty();
    m_Actions.LastLine().Empty();
    if (m_nKeyFramesMade > 0)
        if (CKeyFrame* pFrame = m_pMovie->GetKeyFrame(m_nFrameBase + m_nKeyFramesMade - 1))
            pFrame->SetTweenCount(m_nFramesSinceKey);
    ++m_nFramesSinceKey;
}

void CExtractSwf::SortWorkFrameByDepth()
{
    // Objects stack by the depth of the placement that holds them (in the
    // frame's order at one depth); a shape no placement holds goes below.
    // Each shape's depth is worked out once, into room kept from frame to
    // frame.
    const size_t count = m_WorkFrame.size();
    std::vector<int>& depths = m_WorkDepths;
    depths.resize(count);
    const auto own = [this](size_t i) {
        return m_WorkPlacements[i] && m_WorkPlacements[i]->shape == m_WorkFrame[i];
    };
    size_t i = 0;
    for (; i < count && own(i); ++i)
        depths[i] = m_WorkPlacements[i]->depth;
    if (i < count) {
        std::unordered_map<const ShapeByFrame*, int> depthOf;
        for (auto& p : m_Placements)
            if (p->shape)
                depthOf[p->shape] = p->depth;
        for (; i < count; ++i) {
            if (own(i)) {
                depths[i] = m_WorkPlacements[i]->depth;
                continue;
            }
            const auto found = depthOf.find(m_WorkFrame[i]);
            depths[i] = found == depthOf.end() ? 0 : found->second;
        }
    }
    // Mostly the frame is in order already, else a few runs in order (the
    // objects changed in the frame, then the ones carried over): each merged
    // into those before it, which keeps the order at one depth as a stable
    // sort does (a merge takes the earlier run's entry first among equal
    // depths).
    std::vector<size_t>& runEnds = m_DepthRunEnds;
    runEnds.clear();
    for (size_t k = 1; k < count && runEnds.size() <= 8; ++k)
        if (depths[k - 1] > depths[k])
            runEnds.push_back(k);
    if (runEnds.empty())
        return;
    if (runEnds.size() <= 8) {
        runEnds.push_back(count);
        // Each run merged into the ones before it in place: the entries
        // before the run are set aside and put back in their places among
        // the run's, each after the block of the run's entries of smaller
        // depths, moved up whole; the run's entries past the last one set
        // aside are already in their places.
        std::vector<DepthEntry>& before = m_DepthMerged;
        for (size_t k = 1; k < runEnds.size(); ++k) {
            const size_t middle = runEnds[k - 1], end = runEnds[k];
            before.resize(middle);
            for (size_t j = 0; j < middle; ++j)
                before[j] = {depths[j], m_WorkFrame[j], m_WorkPlacements[j]};
            size_t out = 0, right = middle;
            for (const DepthEntry& e : before) {
                const size_t stop = static_cast<size_t>(
                    std::lower_bound(depths.begin() + static_cast<std::ptrdiff_t>(right),
                                     depths.begin() + static_cast<std::ptrdiff_t>(end), e.depth)
                    - depths.begin());
                const auto block = [&](auto& list) {
                    std::copy(list.begin() + static_cast<std::ptrdiff_t>(right),
                              list.begin() + static_cast<std::ptrdiff_t>(stop),
                              list.begin() + static_cast<std::ptrdiff_t>(out));
                };
                block(depths);
                block(m_WorkFrame);
                block(m_WorkPlacements);
                out += stop - right;
                right = stop;
                depths[out] = e.depth;
                m_WorkFrame[out] = e.shape;
                m_WorkPlacements[out] = e.placement;
                ++out;
            }
        }
        return;
    }
    std::vector<DepthEntry>& entries = m_DepthEntries;
    entries.resize(count);
    for (size_t k = 0; k < count; ++k)
        entries[k] = {depths[k], m_WorkFrame[k], m_WorkPlacements[k]};
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DepthEntry& a, const DepthEntry& b) { return a.depth < b.depth; });
    for (size_t k = 0; k < count; ++k) {
        m_WorkFrame[k] = entries[k].shape;
        m_WorkPlacements[k] = entries[k].placement;
    }
}

CKeyFrame* CExtractSwf::NextKeyFrame(size_t objects)
{
    if (m_nFrameObjects + objects > m_nMostFrameObjects) {
        // Said once, though a clip's timeline and then the main one may
        // each still try to end their frame.
        if (!m_bPastFrameObjects)
            AddWarning(SwfText("More than %zu objects in the key frames of the movie and its clips; the import "
                               "stops here",
                               m_nMostFrameObjects));
        m_bPastFrameObjects = TRUE;
        StopImport();
        return nullptr;
    }
    m_nFrameObjects += objects;
    const int index = m_nFrameBase + m_nKeyFramesMade;
    if (m_pMovie->GetKeyFrameCount() <= index)
        m_pMovie->SetKeyFrameArraySize(index + 1);
    CKeyFrame* pFrame = m_pMovie->GetKeyFrame(index);
    if (!pFrame) {
        auto pNew = std::make_unique<CKeyFrame>();
        pNew->InitHistory();
        pFrame = pNew.get();
        m_pMovie->SetKeyFrameAt(index, pNew.release());
    }
    ++m_nKeyFramesMade;
    // Every imported frame is one undo step.
    pFrame->NewModFrame(FALSE, "Import SWF", m_nObjectNumber);
    return pFrame;
}

void CExtractSwf::CommitFrame()
{
    CKeyFrame* pFrame = NextKeyFrame(m_WorkFrame.size() + kKeyFrameWeight);
    if (!pFrame)
        return;
    if (!m_strFrameLabel.IsEmpty()) {
        pFrame->SetName(m_strFrameLabel);
        m_strFrameLabel.Empty();
    }
    CommitFrameScript(pFrame);
    // The frame's definitions differ from each other (AddToFrame saw to
    // it).
    std::vector<ShapeByFrame*> refused;
    try {
        refused = pFrame->AddDistinctShapes(m_WorkFrame);
    } catch (...) {
        // Those the key frame took are its own: they leave the frame under
        // construction (which deletes the rest).
        TakeOutShapesOf(*pFrame);
        throw;
    }
    for (ShapeByFrame* pShape : refused) {
        for (auto& p : m_Placements)
            if (p->shape == pShape)
                p->shape = nullptr;
        delete pShape;
        StopImport();
    }
    StartWorkFrame();
    CommitFrameSounds(pFrame);
}

void CExtractSwf::TakeOutShapesOf(const CKeyFrame& frame)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_WorkFrame.size(); ++i) {
        bool bTaken = false;
        for (int k = 0; k < frame.GetShapeCount() && !bTaken; ++k)
            bTaken = frame.GetShape(k) == m_WorkFrame[i];
        if (bTaken)
            continue;
        m_WorkFrame[kept] = m_WorkFrame[i];
        m_WorkPlacements[kept] = m_WorkPlacements[i];
        ++kept;
    }
    m_WorkFrame.resize(kept);
    m_WorkPlacements.resize(kept);
}

void CExtractSwf::OnEnd()
{
    EndMorphTween();
    EndStillFrames();
    if (m_nKeyFramesMade == 0 || m_bFrameChanged)
        ShowFrame();
    ClearWorkFrame();
    ClearPlacements();
    m_bFrameChanged = TRUE;
    m_nKeyFramesMade = 0;
    m_nFramesSinceKey = 0;
    m_strFrameLabel.Empty();
    m_Actions.ResetTimeline();
}

// ---------------------------------------------------------------------------
// Masks

void CExtractSwf::NoteClipMasks()
{
    // Each frame's work is in its number of shapes: the places and depths
    // are looked up, and a mask's shapes end at the next mask.
    std::unordered_map<const ShapeByFrame*, int> depthOf;
    std::unordered_map<const ShapeByFrame*, size_t> placeOf;
    std::unordered_set<const ShapeByFrame*> masks;
    BOOL bKeyedBefore = FALSE;
    for (const auto& p : m_Placements) {
        if (p->clipDepth == 0 || !p->shape)
            continue;
        if (depthOf.empty()) {
            for (const auto& q : m_Placements)
                if (q->shape) {
                    depthOf[q->shape] = q->depth;
                    if (q->clipDepth != 0)
                        masks.insert(q->shape);
                }
            for (size_t i = 0; i < m_WorkFrame.size(); ++i)
                placeOf[m_WorkFrame[i]] = i;
        }
        CShapeParent* pMask = p->shape->GetParentShape();
        const auto place = placeOf.find(p->shape);
        if (!pMask || place == placeOf.end())
            continue;
        // The mask is one drawing, morph, text or clip: a definition that
        // became several shapes at its depth, or a text field, stays plain.
        BOOL bPlain = !dynamic_cast<CNonTextByFrame*>(p->shape) && !dynamic_cast<CTextByFrame*>(p->shape)
                      && !dynamic_cast<CSpriteByFrame*>(p->shape) && !dynamic_cast<NSidedByFrame*>(p->shape);
        for (const CPlaceObject* q : PlacementsAt(p->depth))
            bPlain = bPlain || (q != p.get() && q->shape);
        // What it covers: the shapes just above it (the frame is in the
        // order of depth) up to its clip depth, each one it counts; a mask
        // among them leaves it plain.
        std::vector<CShapeParent*> members;
        for (size_t i = place->second + 1; i < m_WorkFrame.size(); ++i) {
            const ShapeByFrame* pShape = m_WorkFrame[i];
            const auto found = depthOf.find(pShape);
            const int depth = found == depthOf.end() ? 0 : found->second;
            if (depth <= p->depth || depth > p->clipDepth || !pShape->GetParentShape())
                break;
            if (masks.count(pShape)) {
                bPlain = TRUE;
                break;
            }
            members.push_back(pShape->GetParentShape());
        }
        bPlain = bPlain || members.empty();
        const auto known = m_ClipMaskAt.find(pMask);
        if (known == m_ClipMaskAt.end()) {
            m_ClipMaskAt[pMask] = m_ClipMasks.size();
            m_ClipMasks.push_back({m_pMovie, pMask, std::move(members), bPlain, pMask});
            continue;
        }
        ClipMask& m = m_ClipMasks[known->second];
        if (m.bPlain == bPlain && (bPlain || m.members == members))
            continue;
        // The key frame reaches other shapes than the one before: the
        // placement goes on as a mask of its own over them. A morph that
        // stepped over the tween frames before steps under its definition
        // there: the frame shown last ends that tween.
        if (!bKeyedBefore && dynamic_cast<NSidedByFrame*>(p->shape) && p->keyRatio != p->lastShownRatio)
            bKeyedBefore = KeyTheFrameShownLast();
        const CShapeParent* family = m.family;
        ShapeByFrame* pOld = p->shape;
        const size_t at = place->second;
        ShapeByFrame* pCopy = ShowUnderNewDefinition(*p, at);
        if (!pCopy) {
            m_ClipMasks[known->second].bPlain = TRUE;
            continue;
        }
        depthOf.erase(pOld);
        masks.erase(pOld);
        placeOf.erase(place);
        depthOf[pCopy] = p->depth;
        masks.insert(pCopy);
        placeOf[pCopy] = at;
        m_ClipMaskAt[pCopy->GetParentShape()] = m_ClipMasks.size();
        m_ClipMasks.push_back({m_pMovie, pCopy->GetParentShape(), std::move(members), bPlain, family});
    }
}

ShapeByFrame* CExtractSwf::ShowUnderNewDefinition(CPlaceObject& placement, size_t place)
{
    ShapeByFrame* pShape = placement.shape;
    CShapeParent* pOld = pShape ? pShape->GetParentShape() : nullptr;
    if (!pOld || place >= m_WorkFrame.size() || m_WorkFrame[place] != pShape)
        return nullptr;
    std::unique_ptr<CShapeParent> pParent(pOld->Clone());
    if (!pParent)
        return nullptr;
    CString name;
    m_pMovie->MakeDefaultShapeName(name);
    pParent->SetName(name);
    pParent->AssignNextLevelIn(m_pMovie);
    // A shape with vertices takes vertex identities of the new definition;
    // another kind only changes its definition.
    std::unique_ptr<ShapeByFrame> pCopy(pShape->CloneUnderParent(pParent.get()));
    if (!pCopy) {
        pCopy.reset(pShape->CloneFrame());
        if (!pCopy)
            return nullptr;
        pCopy->SetParent(pParent.get());
    }
    if (pCopy->GetParentShape() != pParent.get())
        return nullptr;
    m_pMovie->AddShapeParent(pParent.get());
    if (const auto found = m_BaseColors.find(pOld); found != m_BaseColors.end())
        m_BaseColors[pParent.get()] = found->second;
    pParent.release();
    // The frame under construction owns its shapes: the old one goes.
    m_WorkFrame[place] = pCopy.get();
    delete pShape;
    placement.shape = pCopy.release();
    return placement.shape;
}

BOOL CExtractSwf::KeyTheFrameShownLast()
{
    CKeyFrame* pKey = m_nKeyFramesMade > 0 ? m_pMovie->GetKeyFrame(m_nFrameBase + m_nKeyFramesMade - 1) : nullptr;
    if (!pKey || m_nFramesSinceKey < 2)
        return FALSE;
    // The frame shown last is the key frame's shapes, its morphs stepped
    // (a key frame holds a definition once).
    std::unordered_map<const CShapeParent*, const CPlaceObject*> stepped;
    for (const auto& p : m_Placements)
        if (p->shape && p->keyRatio != p->lastShownRatio && dynamic_cast<NSidedByFrame*>(p->shape))
            stepped[p->shape->GetParentShape()] = p.get();
    std::vector<std::unique_ptr<ShapeByFrame>> held;
    std::vector<ShapeByFrame*> shapes;
    held.reserve(static_cast<size_t>(pKey->GetShapeCount()));
    shapes.reserve(static_cast<size_t>(pKey->GetShapeCount()));
    for (int i = 0; i < pKey->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pKey->GetShape(i);
        std::unique_ptr<ShapeByFrame> pClone(pShape ? pShape->CloneFrame() : nullptr);
        if (!pClone)
            continue;
        const auto found = stepped.find(pClone->GetParentShape());
        if (found != stepped.end())
            if (const auto ofId = m_TagObjectsById.find(found->second->characterId); ofId != m_TagObjectsById.end())
                for (CTagObject* pTag : ofId->second)
                    if (const auto* pMorph = dynamic_cast<const CNSidedTagObject*>(pTag)) {
                        pMorph->StepRatio(pClone.get(), *found->second, found->second->keyRatio,
                                          found->second->lastShownRatio);
                        break;
                    }
        shapes.push_back(pClone.get());
        held.push_back(std::move(pClone));
    }
    CKeyFrame* pFrame = NextKeyFrame(shapes.size() + kKeyFrameWeight);
    if (!pFrame)
        return FALSE;
    pKey->SetTweenCount(m_nFramesSinceKey - 2);
    pFrame->SetTweenCount(0);
    std::vector<ShapeByFrame*> refused;
    try {
        refused = pFrame->AddDistinctShapes(shapes);
    } catch (...) {
        // Those the key frame took are its own.
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            for (auto& pHeld : held)
                if (pHeld.get() == pFrame->GetShape(i))
                    pHeld.release();
        throw;
    }
    for (auto& pHeld : held)
        pHeld.release();
    for (ShapeByFrame* pShape : refused)
        delete pShape;
    return TRUE;
}

void CExtractSwf::FinishClipMasks(CZivMovie* pMovie)
{
    std::vector<ClipMask> masks;
    for (ClipMask& m : m_ClipMasks)
        if (m.movie == pMovie)
            masks.push_back(std::move(m));
    std::erase_if(m_ClipMasks, [pMovie](const ClipMask& m) { return m.movie == pMovie; });
    m_ClipMaskAt.clear();
    for (size_t i = 0; i < m_ClipMasks.size(); ++i)
        m_ClipMaskAt[m_ClipMasks[i].mask] = i;
    if (masks.empty())
        return;
    // A shape under two masks, or a mask under another, leaves both plain;
    // the masks of one placement (each over the shapes of its own key
    // frames) count a shape once.
    std::unordered_map<const CShapeParent*, int> uses;
    std::set<std::pair<const CShapeParent*, const CShapeParent*>> counted;
    for (const ClipMask& m : masks) {
        ++uses[m.mask];
        for (const CShapeParent* pMember : m.members)
            if (counted.insert({m.family, pMember}).second)
                ++uses[pMember];
    }
    std::unordered_map<const CShapeParent*, size_t> maskAt;
    std::vector<BOOL> refused(masks.size(), FALSE);
    for (size_t k = 0; k < masks.size(); ++k) {
        ClipMask& m = masks[k];
        refused[k] = m.bPlain || !pMovie || uses[m.mask] > 1;
        for (const CShapeParent* pMember : m.members)
            refused[k] = refused[k] || uses[pMember] > 1;
        maskAt[m.mask] = k;
    }
    // The levels as they came, for another try when the levels given
    // reach a shape a mask does not count.
    std::vector<std::pair<CShapeParent*, int>> levelsBefore;
    for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
        if (CShapeParent* pParent = pMovie->GetShapeParent(i))
            levelsBefore.emplace_back(pParent, pParent->GetLevel());
    // Levels given for one mask may reach into another's range (a shape in
    // front of one mask's shapes taken among another's): the levels are
    // arranged again from where they stand, a few rounds; the masks that
    // still do not hold are left plain and the rest tried again from the
    // levels as they came.
    constexpr int kTries = 3, kRounds = 4;
    std::vector<BOOL> failing;
    for (int attempt = 0;; ++attempt) {
        BOOL bHeld = FALSE;
        for (int round = 0; round < kRounds && !bHeld; ++round) {
            for (size_t k = 0; k < masks.size(); ++k)
                masks[k].bPlain = refused[k] || attempt == kTries;
            bHeld = attempt == kTries || ArrangeMaskLevels(pMovie, masks, uses, maskAt, failing);
        }
        if (bHeld)
            break;
        for (size_t k = 0; k < masks.size(); ++k)
            refused[k] = refused[k] || failing[k];
        for (const auto& [pParent, level] : levelsBefore)
            pParent->SetLevel(level);
    }
    std::vector<CShapeParent*> made;
    for (ClipMask& m : masks) {
        if (m.bPlain) {
            AddWarning("Clip depth");
            continue;
        }
        m.mask->SetIsMask(1);
        m.mask->SetMaskDepth(static_cast<int>(m.members.size()));
        made.push_back(m.mask);
    }
    // In each frame a mask moves up over the shapes it covers.
    for (int f = 0; pMovie && f < pMovie->GetKeyFrameCount(); ++f) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        const int count = pFrame ? pFrame->GetShapeCount() : 0;
        for (int i = 0; i < count; ++i) {
            ShapeByFrame* const pMask = pFrame->GetShape(i);
            const auto found = pMask ? maskAt.find(pMask->GetParentShape()) : maskAt.end();
            if (found == maskAt.end() || masks[found->second].bPlain)
                continue;
            const int members = static_cast<int>(masks[found->second].members.size());
            for (int k = 0; k < members; ++k)
                pFrame->SetShapeAt(pFrame->GetShape(i + 1 + k), i + k);
            pFrame->SetShapeAt(pMask, i + members);
            i += members;
        }
    }
    // The masks show their masking as those of the vector imports do: in the
    // movie being edited the window's Show All Masking turns on with them.
    if (pMovie)
        QxShowImportedMasks(*pMovie, made);
}

BOOL CExtractSwf::ArrangeMaskLevels(CZivMovie* pMovie, std::vector<ClipMask>& masks,
                                    const std::unordered_map<const CShapeParent*, int>& uses,
                                    const std::unordered_map<const CShapeParent*, size_t>& maskAt,
                                    std::vector<BOOL>& failing)
{
    // Each mask's range of levels, from the lowest of its shapes to its own.
    std::vector<std::pair<int, int>> ranges(masks.size());
    for (size_t k = 0; k < masks.size(); ++k) {
        int low = masks[k].mask->GetLevel(), high = low;
        for (const CShapeParent* pMember : masks[k].members) {
            low = std::min(low, pMember->GetLevel());
            high = std::max(high, pMember->GetLevel());
        }
        ranges[k] = {low, high};
    }
    // In each key frame that holds a mask, its shapes lie just above it.
    // The program's mask covers the shapes whose levels lie between the
    // lowest it counts and its own: another shape of the frame whose level
    // lies there is behind the mask or in front of its shapes by its depth,
    // and takes a level below or above them (one that is behind in a frame
    // and in front in another, or a mask or a masked shape, leaves the mask
    // plain).
    std::vector<std::unordered_set<CShapeParent*>> behind(masks.size()), inFront(masks.size());
    std::vector<int> levels;
    for (int f = 0; pMovie && f < pMovie->GetKeyFrameCount(); ++f) {
        const CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        const int count = pFrame ? pFrame->GetShapeCount() : 0;
        levels.clear();
        for (int i = 0; i < count; ++i)
            if (const ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->GetParentShape())
                levels.push_back(pShape->GetParentShape()->GetLevel());
        std::sort(levels.begin(), levels.end());
        for (int i = 0; i < count; ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            const auto found = pShape ? maskAt.find(pShape->GetParentShape()) : maskAt.end();
            if (found == maskAt.end() || masks[found->second].bPlain)
                continue;
            const size_t k = found->second;
            ClipMask& m = masks[k];
            const int members = static_cast<int>(m.members.size());
            BOOL bFits = i + members < count;
            for (int j = 0; bFits && j < members; ++j) {
                const ShapeByFrame* pMember = pFrame->GetShape(i + 1 + j);
                bFits = pMember && pMember->GetParentShape() == m.members[static_cast<size_t>(j)];
            }
            // The frame's other shapes are looked at only where the range
            // holds more levels than the mask's own.
            const auto [low, high] = ranges[k];
            const auto inRange = std::upper_bound(levels.begin(), levels.end(), high)
                                 - std::lower_bound(levels.begin(), levels.end(), low);
            for (int j = 0; bFits && inRange != members + 1 && j < count; ++j) {
                const ShapeByFrame* pOther = pFrame->GetShape(j);
                CShapeParent* pParent = pOther ? pOther->GetParentShape() : nullptr;
                if (!pParent || (j >= i && j <= i + members) || pParent->GetLevel() < low
                    || pParent->GetLevel() > high)
                    continue;
                bFits = !uses.count(pParent);
                (j < i ? behind : inFront)[k].insert(pParent);
            }
            m.bPlain = !bFits;
        }
    }
    // A mask whose shapes take new levels holds a range of levels no other
    // placement's masks meet, so that the new levels leave the others'
    // shapes as they are (the masks of one placement share their shapes).
    std::unordered_map<const CShapeParent*, std::pair<int, int>> familyRange;
    for (size_t k = 0; k < masks.size(); ++k) {
        for (CShapeParent* pParent : behind[k])
            masks[k].bPlain = masks[k].bPlain || inFront[k].count(pParent);
        if (masks[k].bPlain)
            continue;
        const auto [at, bNew] = familyRange.try_emplace(masks[k].family, ranges[k]);
        if (!bNew)
            at->second = {std::min(at->second.first, ranges[k].first), std::max(at->second.second, ranges[k].second)};
    }
    std::vector<std::pair<std::pair<int, int>, const CShapeParent*>> byLow;
    for (const auto& [family, range] : familyRange)
        byLow.push_back({range, family});
    std::sort(byLow.begin(), byLow.end());
    // Sorted by their lowest levels, a range meets one before it when it
    // starts no higher than the highest end before it, one after it when
    // it ends no lower than the next one's start.
    std::unordered_set<const CShapeParent*> meets;
    int highest = 0;
    for (size_t n = 0; n < byLow.size(); ++n) {
        const auto [low, high] = byLow[n].first;
        if ((n > 0 && low <= highest) || (n + 1 < byLow.size() && high >= byLow[n + 1].first.first))
            meets.insert(byLow[n].second);
        highest = n == 0 ? high : std::max(highest, high);
    }
    for (size_t k = 0; k < masks.size(); ++k)
        if (meets.count(masks[k].family) && (!behind[k].empty() || !inFront[k].empty()))
            masks[k].bPlain = TRUE;
    const auto byLevel = [](const CShapeParent* a, const CShapeParent* b) { return a->GetLevel() < b->GetLevel(); };
    for (size_t k = 0; k < masks.size(); ++k) {
        ClipMask& m = masks[k];
        if (m.bPlain)
            continue;
        // The levels the mask, its shapes and the others in its range hold,
        // the lowest to the shapes behind it, then to its shapes from the
        // bottom, then to the mask, then to the shapes in front.
        std::vector<CShapeParent*> back(behind[k].begin(), behind[k].end()),
            front(inFront[k].begin(), inFront[k].end());
        std::sort(back.begin(), back.end(), byLevel);
        std::sort(front.begin(), front.end(), byLevel);
        std::vector<CShapeParent*> order = back;
        order.insert(order.end(), m.members.begin(), m.members.end());
        order.push_back(m.mask);
        order.insert(order.end(), front.begin(), front.end());
        std::vector<int> held;
        for (const CShapeParent* pParent : order)
            held.push_back(pParent->GetLevel());
        std::sort(held.begin(), held.end());
        for (size_t q = 0; q < order.size(); ++q)
            order[q]->SetLevel(held[q]);
    }
    // Each mask as the program will read it: in each key frame that holds
    // it, its shapes (which it will lie just above) from the lowest of them
    // up to its own level, and no other shape of the frame.
    std::vector<int> lowest(masks.size(), 0);
    for (size_t k = 0; k < masks.size(); ++k)
        if (!masks[k].bPlain && !masks[k].members.empty())
            lowest[k] = masks[k].members.front()->GetLevel();
    failing.assign(masks.size(), FALSE);
    BOOL bHeld = TRUE;
    for (int f = 0; pMovie && f < pMovie->GetKeyFrameCount(); ++f) {
        const CKeyFrame* pFrame = pMovie->GetKeyFrame(f);
        const int count = pFrame ? pFrame->GetShapeCount() : 0;
        BOOL bAnyMask = FALSE;
        for (int i = 0; i < count && !bAnyMask; ++i)
            if (const ShapeByFrame* pShape = pFrame->GetShape(i))
                if (const auto found = maskAt.find(pShape->GetParentShape()); found != maskAt.end())
                    bAnyMask = !masks[found->second].bPlain;
        if (!bAnyMask)
            continue;
        levels.clear();
        for (int i = 0; i < count; ++i)
            if (const ShapeByFrame* pShape = pFrame->GetShape(i); pShape && pShape->GetParentShape())
                levels.push_back(pShape->GetParentShape()->GetLevel());
        std::sort(levels.begin(), levels.end());
        for (int i = 0; i < count; ++i) {
            const ShapeByFrame* pShape = pFrame->GetShape(i);
            const auto found = pShape ? maskAt.find(pShape->GetParentShape()) : maskAt.end();
            if (found == maskAt.end() || masks[found->second].bPlain || failing[found->second])
                continue;
            const size_t k = found->second;
            const ClipMask& m = masks[k];
            const int low = lowest[k], top = m.mask->GetLevel();
            // Its shapes (just above it in the frame) each in the range, and
            // as many of the frame's levels in it as it has shapes.
            const int members = static_cast<int>(m.members.size());
            BOOL bHolds = std::lower_bound(levels.begin(), levels.end(), top)
                              - std::lower_bound(levels.begin(), levels.end(), low)
                          == members;
            for (int j = i + 1; bHolds && j <= i + members; ++j) {
                const ShapeByFrame* pMember = j < count ? pFrame->GetShape(j) : nullptr;
                const CShapeParent* pParent = pMember ? pMember->GetParentShape() : nullptr;
                bHolds = pParent && pParent->GetLevel() >= low && pParent->GetLevel() < top;
            }
            if (!bHolds) {
                failing[k] = TRUE;
                bHeld = FALSE;
            }
        }
    }
    return bHeld;
}
