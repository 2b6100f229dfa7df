// The run of a 3D effect's script over the frames and letters of its
// object, and the clip the SWF export writes from it.
#include "effects/3d/Effect3dScene.h"

#include "common/Globals.h"
#include "common/RunReport.h"
#include "effects/Effect3d.h"
#include "effects/EffectHost.h"
#include "model/NonTextSymbol.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "model/ShapeWVByFrame.h"
#include "model/VertexByFrame.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/UserFolders.h"
#include "script/JSCompiler.h"
#include "swf/ExportSwf.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>

namespace {

// Where the shapes of a frame go in the export.
class SwfFaceSink : public Qx3dFaceSink
{
public:
    explicit SwfFaceSink(CExportSwf0& writer) : m_Writer(writer) {}
    void SetOffset(int offsetX, int offsetY) override
    {
        m_OffsetX = offsetX;
        m_OffsetY = offsetY;
    }
    void StylesAndMove(bool bFirst, COLORREF fill, int transparency, int lineWidth, COLORREF line, double x,
                       double y) override
    {
        if (bFirst)
            m_Writer.Write3DFirstStyles(fill, transparency, line, 0, lineWidth, x, y, m_OffsetX, m_OffsetY, m_PenX,
                                        m_PenY);
        else
            m_Writer.Write3DNewStyles(fill, transparency, line, 0, lineWidth, x, y, m_OffsetX, m_OffsetY, m_PenX,
                                      m_PenY);
    }
    void MoveTo(double x, double y) override { m_Writer.Write3DMoveTo(x, y, m_OffsetX, m_OffsetY, m_PenX, m_PenY); }
    void LineTo(double x, double y) override { m_Writer.Write3DLineTo(x, y, m_OffsetX, m_OffsetY, m_PenX, m_PenY); }
    void CurveTo(double cx, double cy, double x, double y) override
    {
        m_Writer.Write3DCurveTo(x, y, cx, cy, m_OffsetX, m_OffsetY, m_PenX, m_PenY);
    }

private:
    CExportSwf0& m_Writer;
    int m_OffsetX = 0, m_OffsetY = 0, m_PenX = 0, m_PenY = 0;
};

// The outline of a shape with points, its points closer than the distance
// (outline units) merged into the one before; the first and last vertex of
// a contour always stay.
Qx3dOutline CopyOutline(const ShapeWVByFrame& shape, double distance)
{
    Qx3dOutline out;
    out.x = shape.GetX();
    out.y = shape.GetY();
    const int n = shape.GetVertexCount();
    out.vertices.reserve(static_cast<size_t>(std::max(0, n)));
    const double limit2 = distance * distance;
    for (int i = 0; i < n; ++i) {
        const CVertexByFrame* v = shape.GetVertex(i);
        if (!v)
            continue;
        Qx3dOutlineVertex q;
        q.x = v->GetX();
        q.y = v->GetY();
        q.restart = v->IsRestart() != 0;
        q.spline = v->IsSpline() != 0;
        if (q.spline) {
            q.cx = v->GetControlX();
            q.cy = v->GetControlY();
        }
        const bool bKeep = out.vertices.empty() || q.restart || q.spline || i == n - 1
                           || (i + 1 < n && shape.GetVertex(i + 1) && shape.GetVertex(i + 1)->IsRestart());
        if (!bKeep && limit2 > 0.0) {
            const Qx3dOutlineVertex& p = out.vertices.back();
            const double dx = q.x - p.x, dy = q.y - p.y;
            if (dx * dx + dy * dy < limit2)
                continue;
        }
        out.vertices.push_back(q);
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Colours

void C3dEffect::RgbToHsv(int red, int green, int blue, int& hue, int& saturation, int& value)
{
    const int hi = std::max({red, green, blue});
    const int lo = std::min({red, green, blue});
    value = hi;
    if (hi == lo || hi == 0) {
        saturation = 0;
        hue = 0;
        return;
    }
    const double range = hi - lo;
    saturation = static_cast<int>(range / hi * 255.0);
    double h;
    if (red == hi)
        h = 60.0 * (green - blue) / range;
    else if (green == hi)
        h = 60.0 * ((blue - red) / range + 2.0);
    else
        h = 60.0 * ((red - green) / range + 4.0);
    if (h < 0.0)
        h += 360.0;
    if (h == 360.0)
        h = 0.0;
    hue = static_cast<int>(h);
}

void C3dEffect::HsvToRgb(int hue, int saturation, int value, int& red, int& green, int& blue)
{
    const double c = saturation * value / 255.0;
    const double m = value - c;
    const double h = hue;
    double r, g, b;
    if (h <= 60.0) {
        r = value; b = m; g = m + h / 60.0 * c;
    } else if (h < 120.0) {
        g = value; b = m; r = m - (h / 60.0 - 2.0) * c;
    } else if (h < 180.0) {
        g = value; r = m; b = m + (h / 60.0 - 2.0) * c;
    } else if (h < 240.0) {
        b = value; r = m; g = m - (h / 60.0 - 4.0) * c;
    } else if (h <= 300.0) {
        b = value; g = m; r = m + (h / 60.0 - 4.0) * c;
    } else {
        r = value; g = m; b = m - (h - 360.0) / 60.0 * c;
    }
    red = static_cast<int>(r);
    green = static_cast<int>(g);
    blue = static_cast<int>(b);
}

void C3dEffect::SoftenColor(int& red, int& green, int& blue)
{
    const int s = red + green + blue;
    double a = 0.0;
    if (s < 382)
        a = std::exp(static_cast<double>(-s / 100)) * 0.6;
    else if (s > 382)
        a = std::exp(static_cast<double>(-(765 - s) / 100)) * 0.1;
    auto soften = [a](int& x) { x = std::clamp(x - static_cast<int>((x - 128) * a), 0, 255); };
    soften(red);
    soften(green);
    soften(blue);
}

COLORREF C3dEffect::LetterColour(COLORREF body, int frame) const
{
    int red = body & 0xFF, green = (body >> 8) & 0xFF, blue = (body >> 16) & 0xFF;
    const float cycles = GetHueCycles();
    if (cycles != 0.0f && GetTransitionFrames() > 0) {
        int hue, saturation, value;
        RgbToHsv(red, green, blue, hue, saturation, value);
        int turned = static_cast<int>(hue + cycles * 360.0 * frame / GetTransitionFrames());
        turned %= 360;
        if (turned < 0)
            turned += 360;
        HsvToRgb(turned, saturation, value, red, green, blue);
    }
    SoftenColor(red, green, blue);
    return static_cast<COLORREF>(red | (green << 8) | (blue << 16));
}

// ---------------------------------------------------------------------------
// The script

CString C3dEffect::GetScriptPath() const
{
    CString folder = GetScriptFolder();
    folder.Replace('\\', '/');
    std::vector<CString> locations;
    // The user's own scripts live in the user's data folder.
    if (!IsStandardEffect()) {
        const CString data = UserFolders::DataFolder();
        if (!data.IsEmpty())
            locations.push_back(data);
    }
    if (const CAppValues* pApp = QxAppValues(); pApp && !pApp->ProgramFolder().IsEmpty())
        locations.push_back(pApp->ProgramFolder());
    else
        locations.push_back(SystemPath::ProgramFolder());
    CString first;
    for (const CString& location : locations) {
        CString path = location;
        if (!path.IsEmpty() && !SystemPath::IsSeparator(path[path.GetLength() - 1]))
            path += "/";
        path += folder + "/effect.txt";
        if (first.IsEmpty())
            first = path;
        if (SystemPath::Exists(path))
            return path;
    }
    return locations.size() > 1 ? CString(locations.back() + "/" + folder + "/effect.txt") : first;
}

Qx3dScene::Qx3dScene(C3dEffect& effect, CZivProject* pDoc, ShapeByFrame* pShape)
    : m_Effect(effect), m_pDoc(pDoc), m_pShape(pShape)
{
}

Qx3dScene::~Qx3dScene() = default;

const CString& Qx3dScene::GetScriptText() const { return m_strScript; }

bool Qx3dScene::LoadScript()
{
    const CString path = m_Effect.GetScriptPath();
    std::ifstream file(SystemPath::ToSystem(path).GetString(), std::ios::binary);
    if (!file)
        return false;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    // Lines of any length, carriage returns dropped, joined by CR LF.
    std::string text;
    text.reserve(content.size() + content.size() / 16);
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        if (!text.empty())
            text += "\r\n";
        for (size_t i = start; i < end; ++i)
            if (content[i] != '\r')
                text += content[i];
        start = end + 1;
    }
    m_strScript = CString(text.c_str());
    m_pCompiler = std::make_unique<C3dScriptCompiler>(m_pDoc);
    m_pCompiler->Compile(m_strScript);
    return true;
}

// ---------------------------------------------------------------------------
// The object

void Qx3dScene::Prepare()
{
    m_Letters.clear();
    m_Shape = Qx3dOutline();
    m_bText = false;
    if (!m_pShape)
        return;
    CRect bounds(0, 0, 0, 0);
    m_pShape->GetBounds(bounds, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    m_Centre = POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    // The script sees the bounds on the stage: in a top-level movie the
    // positions are the canvas's, whose origin lies (movie origin - grid
    // origin) / zoom from the stage's corner.
    float shiftX = 0.0f, shiftY = 0.0f;
    const CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    if (pMovie && pMovie->m_bMainMovie)
        QxEffectHost().GetCanvasStageShift(shiftX, shiftY);
    m_Bounds[0] = std::trunc(static_cast<float>(bounds.left) + shiftX);
    m_Bounds[1] = std::trunc(static_cast<float>(bounds.top) + shiftY);
    m_Bounds[2] = std::trunc(static_cast<float>(bounds.right) + shiftX);
    m_Bounds[3] = std::trunc(static_cast<float>(bounds.bottom) + shiftY);
    m_Body = m_pShape->GetBodyColor();
    if (m_pShape->IsText())
        PrepareText();
    else
        PrepareShape();
}

void Qx3dScene::PrepareShape()
{
    // An instance of a drawn symbol has no points of its own: the symbol's
    // drawing is drawn where the instance stands.
    const ShapeByFrame* pDrawn = m_pShape;
    if (m_pShape->IsNonText()) {
        const auto* pSymbol = dynamic_cast<const CShapeNonText*>(m_pShape->GetParentShape());
        pDrawn = pSymbol ? pSymbol->GetMaster() : nullptr;
    }
    const auto* pOutline = dynamic_cast<const ShapeWVByFrame*>(pDrawn);
    if (!pOutline)
        return;
    m_Shape = CopyOutline(*pOutline, m_Effect.GetPointRemovalDistance());
    if (pDrawn != m_pShape) {
        m_Shape.x = m_pShape->GetX();
        m_Shape.y = m_pShape->GetY();
    }
}

void Qx3dScene::PrepareText()
{
    auto* pFrame = dynamic_cast<CTextByFrame*>(m_pShape);
    CShapeText* pText = pFrame ? pFrame->GetText() : nullptr;
    CShapeFont* pFont = pText ? pText->GetFont() : nullptr;
    if (!pText || !pFont)
        return;
    m_bText = true;
    CString text;
    pText->GetText(text);
    const double R = pText->GetScale();
    m_fScale = static_cast<float>(R);
    const int lineAdvance = static_cast<int>(pFont->GetLineHeight() * pText->GetLinePitch() / 100.0);
    const int U = pText->GetTextWidth();
    m_TextWidth = static_cast<float>(U);
    m_TextHeight = static_cast<float>(pText->GetTextHeight());
    const double distance = R > 0.0 ? m_Effect.GetPointRemovalDistance() / R : 0.0;

    // Where each line starts and how much each blank adds.
    int extra = 0;
    auto startLine = [&](const CString& rest, double& x) {
        x = 0.0;
        extra = 0;
        const int feed = rest.Find('\n');
        const bool bLast = feed < 0;
        const CString line = bLast ? rest : rest.Left(feed);
        // A text of one line starts at 0 whatever its alignment.
        if (text.Find('\n') < 0 || R <= 0.0)
            return;
        const int V = pText->GetLineWidth(line);
        if (V <= 0)
            return;
        if (pText->IsAlignRight()) {
            x = (U - V) / R;
        } else if (pText->IsAlignCenter()) {
            x = (U - V) / 2.0 / R;
        } else if (pText->IsJustified() && !bLast) {
            int blanks = 0;
            MbcsCountSpaces(line, blanks);
            if (blanks > 0)
                extra = static_cast<int>(((U - V) / blanks) / R);
        }
    };
    double penX = 0.0, penY = 0.0;
    startLine(text, penX);
    const char* begin = text.GetString();
    CShapeText::WalkText(
        pFont, text, pText->GetLetterSpacing(), lineAdvance, penX, penY,
        [&](CCharGlyph* pGlyph, UINT, double& px, double py) {
            if (!CShapeText::GlyphHasOutline(pGlyph)) {
                px += extra;
                return;
            }
            Letter letter;
            letter.outline = CopyOutline(*pGlyph, distance);
            letter.outline.x = m_pShape->GetX();
            letter.outline.y = m_pShape->GetY();
            if (letter.outline.vertices.empty())
                return;
            float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
            for (const Qx3dOutlineVertex& v : letter.outline.vertices) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
            letter.hw = (maxX - minX) / 2.0f;
            letter.hh = (minY - maxY) / 2.0f;
            letter.x = static_cast<float>(px);
            letter.y = static_cast<float>(py);
            m_Letters.push_back(std::move(letter));
        },
        [&](size_t at) {
            const CString rest(begin + at, static_cast<int>(text.GetLength() - at));
            startLine(rest, penX);
        });
}

// ---------------------------------------------------------------------------
// Frames

void Qx3dScene::Evaluate()
{
    if (m_pCompiler)
        m_pCompiler->RunScript(&m_Effect);
}

Qx3dTransform Qx3dScene::ReadTransform() const
{
    const C3dEffect& e = m_Effect;
    Qx3dTransform t;
    t.xscale = e.GetParm("xscale");
    t.yscale = e.GetParm("yscale");
    t.zscale = e.GetParm("zscale");
    t.xrotate = e.GetParm("xrotate");
    t.yrotate = e.GetParm("yrotate");
    t.zrotate = e.GetParm("zrotate");
    t.tx = e.GetParm("tx");
    t.ty = e.GetParm("ty");
    t.tz = e.GetParm("tz");
    t.focallength = e.GetParm("focallength");
    return t;
}

Qx3dLook Qx3dScene::ReadLook() const
{
    const C3dEffect& e = m_Effect;
    Qx3dLook look;
    look.alpha = e.GetParm("alpha");
    look.lineThickness = static_cast<int>(e.GetParm("linethickness"));
    look.perAmbient = e.GetParm("perAmbient");
    look.lightX = e.GetParm("lightAng_x");
    look.lightY = e.GetParm("lightAng_y");
    look.lightZ = e.GetParm("lightAng_z");
    return look;
}

void Qx3dScene::SetFrameInputs(int frame)
{
    C3dEffect& e = m_Effect;
    (void)frame;
    e.ClearParms();
    e.SetParm("xscale", 1.0f);
    e.SetParm("yscale", 1.0f);
    e.SetParm("zscale", 1.0f);
    e.SetParm("xrotate", 0.0f);
    e.SetParm("yrotate", 0.0f);
    e.SetParm("zrotate", 0.0f);
    e.SetParm("tx", 0.0f);
    e.SetParm("ty", 0.0f);
    e.SetParm("tz", 0.0f);
    e.SetParm("focallength", static_cast<float>(e.GetFocalLength()));
    e.SetParm("thickness", static_cast<float>(e.GetThickness()));
    e.SetParm("bGlyphCentered", 1.0f);
    e.SetParm("linethickness", static_cast<float>(e.GetLineThickness()));
    e.SetParm("deg90", static_cast<float>(3.14159265358979 / 2.0));
    e.SetParm("moviewidth", m_pDoc ? static_cast<float>(m_pDoc->m_nMovieWidth) : 0.0f);
    e.SetParm("movieheight", m_pDoc ? static_cast<float>(m_pDoc->m_nMovieHeight) : 0.0f);
    e.SetParm("lastsubframe", static_cast<float>(e.GetTransitionFrames() - 1));
    e.SetParm("left", m_Bounds[0]);
    e.SetParm("top", m_Bounds[1]);
    e.SetParm("right", m_Bounds[2]);
    e.SetParm("bottom", m_Bounds[3]);
    e.SetParm("width", m_Bounds[2] - m_Bounds[0]);
    e.SetParm("height", m_Bounds[3] - m_Bounds[1]);
    e.SetParm("__x", 0.0f);
    e.SetParm("__y", 0.0f);
    e.SetParm("alpha", 100.0f);
    e.SetParm("perAmbient", static_cast<float>(e.GetPercentAmbient()));
    e.SetParm("lightAng_x", static_cast<float>(e.GetLightAngleX()));
    e.SetParm("lightAng_y", static_cast<float>(e.GetLightAngleY()));
    e.SetParm("lightAng_z", static_cast<float>(e.GetLightAngleZ()));
    e.SetEffectParms();
}

void Qx3dScene::DrawFrame(int frame, Qx3dFaceSink& sink)
{
    C3dEffect& e = m_Effect;
    C3dOutlineProjector projector(sink, m_Centre);
    SetFrameInputs(frame);
    const COLORREF colour = e.LetterColour(m_Body, frame);
    if (!m_bText) {
        e.SetParm("letter", 0.0f);
        e.SetParm("numletters", 1.0f);
        e.SetParm("frame", static_cast<float>(frame));
        Evaluate();
        projector.DrawPlaced(m_Shape, 1.0f, 0.0f, 0.0f, colour, static_cast<int>(e.GetParm("thickness")),
                             ReadTransform(), ReadLook());
        return;
    }
    const int n = static_cast<int>(m_Letters.size());
    const float R = m_fScale;
    auto inputs = [&](int index) {
        const Letter& l = m_Letters[static_cast<size_t>(index)];
        e.SetParm("letter", static_cast<float>(index));
        e.SetParm("numletters", static_cast<float>(n));
        e.SetParm("frame", static_cast<float>(frame));
        e.SetParm("__x", (l.x + l.hw) * R - m_TextWidth * 0.5f);
        e.SetParm("__y", (l.y - l.hh) * R - m_TextHeight * 0.5f);
    };
    // Pass 1: every letter's distance from the eye.
    std::vector<float> depth(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Letter& l = m_Letters[static_cast<size_t>(i)];
        inputs(i);
        Evaluate();
        const bool bCentred = static_cast<int>(e.GetParm("bGlyphCentered")) != 0;
        depth[static_cast<size_t>(i)] = projector.EyeDistanceSquared(
            l.outline, bCentred, l.hw, l.hh, R, l.x, l.y, static_cast<int>(e.GetParm("thickness")), ReadTransform());
    }
    // Farthest first; letters at the same distance in text order.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return depth[static_cast<size_t>(a)] > depth[static_cast<size_t>(b)]; });
    // Pass 2: the letters drawn.
    for (int index : order) {
        const Letter& l = m_Letters[static_cast<size_t>(index)];
        inputs(index);
        Evaluate();
        const int thickness = static_cast<int>(e.GetParm("thickness"));
        if (static_cast<int>(e.GetParm("bGlyphCentered")) != 0)
            projector.DrawCentred(l.outline, l.hw, l.hh, R, l.x, l.y, colour, thickness, ReadTransform(), ReadLook());
        else
            projector.DrawPlaced(l.outline, R, l.x, 19.0f, colour, thickness, ReadTransform(), ReadLook());
    }
}

// ---------------------------------------------------------------------------
// The clip in the export

void C3dEffect::WriteSwfClip(CExportSwf0* pWriter, ShapeByFrame* pShape, int* pCounter)
{
    if (!pWriter || !pCounter)
        return;
    // The document's project: a project exported on its own gives the
    // script no movie size, as before.
    CZivProject* pDoc = pWriter->GetProject();
    Qx3dScene scene(*this, pDoc, pShape);
    if (!scene.LoadScript()) {
        // Without its script the effect has nothing to draw: the export
        // stops rather than place a clip that was never defined.
        QxRunReport().Tell(QxLoadText(2038) + " " + GetScriptPath(), MB_OK, ReportSeverity::kError, GetScriptPath());
        pWriter->SetFailed();
        return;
    }
    const BOOL bAS3 = pWriter->GetVersion() >= 9 || (pDoc && pDoc->IsAS3());
    scene.Prepare();
    POINT origin = scene.GetCentre();
    SetClipOrigin(origin);
    const int frames = std::max(0, GetTransitionFrames());
    for (int f = 0; f < frames; ++f) {
        pWriter->Begin3DShape(*pCounter + f);
        SwfFaceSink frameSink(*pWriter);
        scene.DrawFrame(f, frameSink);
        pWriter->End3DShape();
        if (f == frames - 1) {
            RECT extent;
            pWriter->Get3DExtent(extent);
            const int cx = static_cast<int>((extent.left + extent.right) * 0.5 * 0.05);
            const int cy = static_cast<int>((extent.top + extent.bottom) * 0.5 * 0.05);
            SetPreviewAnchor(POINT{origin.x - 304, origin.y - 203});
            SetClipOrigin(POINT{origin.x - cx, origin.y - cy});
        }
        if (pWriter->HasFailed())
            return;
    }
    CString name;
    name.Format("Effect3d_%d", *pCounter + frames);
    pWriter->Write3dEffectSprite(pCounter, frames, IsLooping(), bAS3, name);
}
