// SVG text: each run of characters (the text before a tspan, each tspan, the
// text after it) becomes one static text of the key frame, the runs laid
// out on one line from the text element's position, each starting where
// the previous one ended. A tspan's own x or y starts its run there. The
// text stands at its size and place and is turned, skewed or stretched by
// the element's transform.
#include "import/vector/ImportSvg.h"

#include "import/vector/SvgMatrix.h"
#include "import/vector/SvgRaster.h"
#include "import/vector/SvgTokenizer.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include "platform/XmlTree.h"

using namespace std::string_view_literals;

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// XML's default white space handling: line ends go, tabs become blanks and
// runs of blanks shrink to one.
std::string CollapseSvgBlanks(std::string_view text, bool& bAfterBlank)
{
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            continue;
        if (c == '\t' || c == ' ') {
            if (!bAfterBlank)
                out += ' ';
            bAfterBlank = true;
            continue;
        }
        out += c;
        bAfterBlank = false;
    }
    return out;
}

} // namespace

void CImportSvg::ImportText(const CXmlNode& node, const Style& style)
{
    // Text is drawn whole: its clip is told (a pattern's tile takes it).
    if (style.bClip && !m_pRaster)
        ++m_nClipped;
    // A list of positions places each character: the runs start at the
    // first.
    const auto position = [&](const CXmlNode& n, const char* name, const Style& s, SvgAxis axis) {
        std::string_view value = CSvgTokenizer::Trim(n.Attribute(name));
        value = value.substr(0, value.find_first_of(" \t\r\n,"));
        double v = 0.0;
        if (!value.empty() && !ParseLength(value, v, s, axis)) {
            AddMessage(std::string("The value \"") + n.Attribute(name) + "\" of " + name + " is no length.");
            v = 0.0;
        }
        return v;
    };
    double x = position(node, "x", style, SvgAxis::X);
    const double y0 = position(node, "y", style, SvgAxis::Y);
    double y = y0;
    // Runs in order with their styles and any position of their own.
    struct Run
    {
        std::string text;
        Style style;
        bool bX = false, bY = false;
        double x = 0.0, y = 0.0;
    };
    std::vector<Run> runs;
    bool bAfterBlank = true;   // leading blanks of the text go
    // A tspan's position, when it has one, is where its content starts; a
    // tspan inside a tspan (as office programs write them, a run in a
    // positioned line) is followed as deep as text nests.
    const std::function<void(const CXmlNode&, const Style&, int)> collect = [&](const CXmlNode& within,
                                                                                const Style& outer, int depth) {
        for (CXmlNode child = within.FirstChild(); child; child = child.NextSibling()) {
            if (child.IsText()) {
                Run r;
                r.text = CollapseSvgBlanks(child.Value(), bAfterBlank);
                r.style = outer;
                runs.push_back(std::move(r));
            } else if (child.IsElement() && std::strcmp(child.Name(), "tspan") == 0 && depth < kSvgMostNesting) {
                Run r;
                r.style = outer;
                ApplyPresentation(child, r.style);
                if (child.HasAttribute("x")) {
                    r.bX = true;
                    r.x = position(child, "x", r.style, SvgAxis::X);
                }
                if (child.HasAttribute("y")) {
                    r.bY = true;
                    r.y = position(child, "y", r.style, SvgAxis::Y);
                }
                r.x += position(child, "dx", r.style, SvgAxis::X);
                r.y += position(child, "dy", r.style, SvgAxis::Y);
                const Style inner = r.style;
                // Its position first, then its content.
                runs.push_back(std::move(r));
                collect(child, inner, depth + 1);
            }
        }
    };
    collect(node, style, 0);
    // Trailing blanks of the text go too.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        while (!it->text.empty() && it->text.back() == ' ')
            it->text.pop_back();
        if (!it->text.empty())
            break;
    }
    // A blank between two runs opens the later one, so that it keeps its
    // width between the two texts.
    for (size_t i = 0; i + 1 < runs.size(); ++i)
        if (!runs[i].text.empty() && runs[i].text.back() == ' ' && !runs[i + 1].bX) {
            runs[i].text.pop_back();
            runs[i + 1].text.insert(0, 1, ' ');
        }
    for (Run& r : runs) {
        if (r.bX)
            x = r.x;
        else
            x += r.x;
        if (r.bY)
            y = r.y;
        else
            y += r.y;
        if (!r.style.bVisible || !r.style.bFill)
            continue;
        AddTextRun(r.text, x, y, r.style);
    }
}

void CImportSvg::AddTextRun(const std::string& text, double& x, double y, const Style& style)
{
    if (text.empty())
        return;
    const double scale = QxMatrixLengthScale(style.matrix);
    {
        double px = x, py = y;
        QxMapPoint(style.matrix, px, py);
        const double height = style.fontSize * scale;
        if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(height) || std::fabs(px) > kSvgMostCoordinate
            || std::fabs(py) > kSvgMostCoordinate || height > kSvgMostCoordinate) {
            if (!m_bOutOfRange)
                AddMessage("A shape lies beyond the drawing's range (or has a value that is no number); it is left out.");
            m_bOutOfRange = true;
            return;
        }
    }
    if (m_pTextBox) {
        std::vector<std::vector<SvgRasterPoint>> contours;
        if (TextRunContours(text, x, y, style, contours))
            for (const auto& contour : contours)
                for (const SvgRasterPoint& p : contour) {
                    m_pTextBox[0] = std::min(m_pTextBox[0], p.x);
                    m_pTextBox[1] = std::min(m_pTextBox[1], p.y);
                    m_pTextBox[2] = std::max(m_pTextBox[2], p.x);
                    m_pTextBox[3] = std::max(m_pTextBox[3], p.y);
                }
        return;
    }
    if (m_pRaster) {
        DrawTextInRaster(text, x, y, style);
        return;
    }
    const CString face(style.fontFamily.c_str());
    const BOOL bItalic = style.bItalic ? TRUE : FALSE;
    LOGFONT logFont{};
    logFont.lfWeight = style.fontWeight;
    logFont.lfItalic = static_cast<BYTE>(bItalic);
    std::strncpy(logFont.lfFaceName, style.fontFamily.c_str(), sizeof logFont.lfFaceName - 1);
    // A text's size is the face's line height, SVG's font-size its em.
    LOGFONT em = logFont;
    em.lfHeight = -1000;
    const int lineHeight = QxMeasureLineHeight(em);
    const double perEm = lineHeight > 0 ? lineHeight / 1000.0 : 1.0;
    const int size = std::max(1, static_cast<int>(style.fontSize * scale * perEm + 0.5));
    CShapeFont* pFont = m_Project.FindFont(face, style.fontWeight, bItalic, 0, 0, FALSE, 0);
    if (!pFont) {
        pFont = new CShapeFont(face, style.fontWeight, bItalic, 0, 0);
        m_Project.AddFont(pFont);
    }
    const CString content(text.c_str());
    QxCreateGlyphs(QxProjectFileOf(&m_Project), logFont, pFont, content, FALSE);
    auto* pText = new CShapeText;
    // A text is named by its first characters.
    pText->SetContents(CString(text.substr(text.find_first_not_of(' ') == std::string::npos
                                               ? 0
                                               : text.find_first_not_of(' '),
                                           12)
                                   .c_str()),
                       content, pFont, size, 0);
    // The advance in element units, for the run after this one.
    const double advance = pText->GetTextAdvanceWidth() / (scale > 0.0 ? scale : 1.0);
    double px = x, py = y;
    if (style.textAnchor == "middle"sv)
        px -= advance / 2.0;
    else if (style.textAnchor == "end"sv)
        px -= advance;
    QxMapPoint(style.matrix, px, py);
    pText->SetLevel(NextLevel());
    m_Movie.AddShapeParent(pText);
    auto* pShape = new CTextByFrame(pText, style.crFill, 1, style.crFill, 1);
    pShape->SetXTranslate(static_cast<float>(px));
    pShape->SetYTranslate(static_cast<float>(py));
    // The letters turn, skew, stretch or mirror as the element's matrix
    // does: the text keeps that matrix less the mean scale its size took.
    if (scale > 0.0) {
        const CMatrix& m = style.matrix;
        pShape->SetScaleX(static_cast<float>(m.m11 / scale));
        pShape->SetScaleY(static_cast<float>(m.m22 / scale));
        pShape->SetRotateSkew0(static_cast<float>(m.m12 / scale));
        pShape->SetRotateSkew1(static_cast<float>(m.m21 / scale));
    }
    if (style.fillOpacity * style.opacity < 1.0)
        pShape->SetBodyTransparency(
            255 - static_cast<int>(std::clamp(style.fillOpacity * style.opacity, 0.0, 1.0) * 255.0));
    AddToFrame(pShape, &style);
    x += advance;
}
