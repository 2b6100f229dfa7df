#include "import/vector/ImportSvg.h"

#include "common/RunReport.h"
#include "import/ShapeBitmap.h"
#include "import/bitmaps/ImageImport.h"
#include "import/vector/ImportEmfShapes.h"
#include "import/vector/ImportEpsPaint.h"
#include "import/vector/SvgMatrix.h"
#include "import/vector/SvgPathsAhead.h"
#include "import/vector/SvgRaster.h"
#include "import/vector/SvgShapesBehind.h"
#include "import/vector/SvgTokenizer.h"
#include "import/vector/VectorImportEntry.h"
#include "model/Gradient.h"
#include "model/GradientPeriods.h"
#include "model/KeyFrame.h"
#include "model/ModelHost.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/GlyphHolder.h"
#include "platform/Cores.h"
#include "platform/FaceStyles.h"
#include "platform/LargeBlock.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

#include "platform/XmlTree.h"

using namespace std::string_view_literals;

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>
#include <sstream>

namespace {

std::string_view TrimSvg(std::string_view s);

// The face of a font-family list that the system has, as other renderers
// choose it: the first family that is installed or has a substitute of its
// own (a metric-compatible face for the common proprietary ones), a
// generic family as the program's face for it; the first family when none
// is there.
std::string SvgChosenFace(std::string_view list)
{
    const auto face = [](std::string_view f) {
        f = TrimSvg(f);
        if (f.size() >= 2 && (f.front() == '\'' || f.front() == '"'))
            f = TrimSvg(f.substr(1, f.size() - 2));
        if (f == "sans-serif"sv || f.empty())
            f = "Arial";
        else if (f == "serif"sv)
            f = "Times New Roman";
        else if (f == "monospace"sv)
            f = "Courier New";
        return std::string(f);
    };
    const std::string first = face(list.substr(0, list.find(',')));
    if (list.find(',') == std::string_view::npos)
        return first;
    // What the system gives for a name no face has: a family that matches
    // only that is not there.
    static std::mutex lock;
    static std::unordered_map<std::string, bool> known;
    static const CString fallback = QxMatchFaceName(CString("Qx No Such Face 7f3a"));
    const auto present = [&](const std::string& f) {
        const std::lock_guard<std::mutex> hold(lock);
        const auto it = known.find(f);
        if (it != known.end())
            return it->second;
        const CString matched = QxMatchFaceName(CString(f.c_str()));
        const bool bThere = !matched.IsEmpty() && (matched.CompareNoCase(f.c_str()) == 0 || matched != fallback);
        known.emplace(f, bThere);
        return bThere;
    };
    for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos)
            comma = list.size();
        const std::string f = face(list.substr(start, comma - start));
        if (present(f))
            return f;
        start = comma + 1;
    }
    return first;
}

std::string_view TrimSvg(std::string_view s)
{
    return CSvgTokenizer::Trim(s);
}

// Calls apply with the name and value of each "name: value" declaration of
// a style attribute.
template <class Apply>
void ForEachDeclaration(std::string_view declarations, Apply apply)
{
    while (!declarations.empty()) {
        const size_t semi = declarations.find(';');
        const std::string_view one = declarations.substr(0, semi);
        const size_t colon = one.find(':');
        if (colon != std::string_view::npos)
            apply(TrimSvg(one.substr(0, colon)), one.substr(colon + 1));
        if (semi == std::string_view::npos)
            break;
        declarations.remove_prefix(semi + 1);
    }
}

// The element's name without a namespace prefix ("svg:rect" is a rect).
std::string_view SvgLocalName(const CXmlNode& node)
{
    // What follows the first colon, found in the one pass that finds the
    // end (names are short, and asked for several times an element).
    const char* const name = node.Name();
    const char* local = name;
    bool bColon = false;
    const char* p = name;
    for (; *p; ++p)
        if (*p == ':' && !bColon) {
            bColon = true;
            local = p + 1;
        }
    return std::string_view(local, static_cast<size_t>(p - local));
}

// The value of the element's first attribute of the name, or null when it
// has none: one pass over its attributes.
const char* SvgAttributeOrNull(const CXmlNode& node, const char* name)
{
    for (CXmlAttribute a = node.FirstAttribute(); a; a = a.Next())
        if (std::strcmp(a.Name(), name) == 0)
            return a.Value();
    return nullptr;
}

// The id a reference names: "#a" and "url(#a)" both name a.
std::string SvgReferencedId(std::string_view value)
{
    value = TrimSvg(value);
    if (value.substr(0, 4) == "url("sv) {
        const size_t close = value.find(')');
        value = TrimSvg(value.substr(4, close == std::string_view::npos ? std::string_view::npos : close - 4));
        if (!value.empty() && (value.front() == '\'' || value.front() == '"'))
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
    }
    if (!value.empty() && value.front() == '#')
        value.remove_prefix(1);
    return std::string(value);
}

const char* SvgHref(const CXmlNode& node)
{
    const char* p = node.Attribute("xlink:href");
    return *p ? p : node.Attribute("href");
}

int SvgTransparency(double opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    return 255 - static_cast<int>(opacity * 255.0);
}

// A gradient stop's transparency is the transparent share taken whole
// (0.5 gives 127, where a shape's body gives 128).
int SvgStopTransparency(double opacity)
{
    return std::clamp(static_cast<int>((1.0 - opacity) * 255.0), 0, 255);
}

// The general entities the document type of the document declares in its
// own subset, expanded where the document uses them (drawing programs
// write their style texts so; the parser expands only XML's own five):
// FALSE, the text unchanged, when there are none. Parameter and external
// entities are not followed; a value's own references stay as they are.
// The text grows by at most a few times its size (bCut is set where that
// stopped the expansion).
bool ExpandSvgEntities(const std::string& text, std::string& expanded, bool& bCut)
{
    bCut = false;
    // The document type comes before the first element: in the prolog.
    const std::string_view prolog = std::string_view(text).substr(0, 65536);
    const size_t doctype = prolog.find("<!DOCTYPE");
    if (doctype == std::string_view::npos)
        return false;
    size_t p = doctype + 9;
    while (p < text.size() && text[p] != '[' && text[p] != '>')
        ++p;
    if (p >= text.size() || text[p] != '[')
        return false;
    ++p;
    std::map<std::string, std::string, std::less<>> entities;
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto skipQuoted = [&](size_t at) {
        // From an opening quote to past its closing one.
        const size_t close = text.find(text[at], at + 1);
        return close == std::string::npos ? text.size() : close + 1;
    };
    size_t end = std::string::npos;   // past the subset's "]"
    while (p < text.size()) {
        if (isBlank(text[p])) {
            ++p;
        } else if (text[p] == ']') {
            end = p + 1;
            break;
        } else if (text.compare(p, 4, "<!--") == 0) {
            const size_t close = text.find("-->", p + 4);
            p = close == std::string::npos ? text.size() : close + 3;
        } else if (text.compare(p, 8, "<!ENTITY") == 0) {
            p += 8;
            while (p < text.size() && isBlank(text[p]))
                ++p;
            const bool bParameter = p < text.size() && text[p] == '%';
            const size_t nameStart = p;
            while (p < text.size() && !isBlank(text[p]) && text[p] != '>' && text[p] != '"' && text[p] != '\'')
                ++p;
            const std::string name = text.substr(nameStart, p - nameStart);
            while (p < text.size() && isBlank(text[p]))
                ++p;
            if (p < text.size() && (text[p] == '"' || text[p] == '\'')) {
                const size_t close = skipQuoted(p);
                // The first declaration of a name is the one that counts.
                if (!bParameter && !name.empty() && close <= text.size() && close >= p + 2)
                    entities.emplace(name, text.substr(p + 1, close - p - 2));
                p = close;
            }
            while (p < text.size() && text[p] != '>')
                p = text[p] == '"' || text[p] == '\'' ? skipQuoted(p) : p + 1;
            ++p;
        } else if (text[p] == '<') {
            // Another declaration or a processing instruction.
            while (p < text.size() && text[p] != '>')
                p = text[p] == '"' || text[p] == '\'' ? skipQuoted(p) : p + 1;
            ++p;
        } else {
            ++p;
        }
    }
    if (entities.empty() || end == std::string::npos)
        return false;
    // A value placed in an attribute must not end it: its quotes go in as
    // references (a value of markup goes in as it is).
    for (auto& e : entities)
        if (e.second.find('<') == std::string::npos) {
            std::string quoted;
            for (const char c : e.second)
                quoted += c == '"' ? std::string("&quot;") : c == '\'' ? std::string("&apos;") : std::string(1, c);
            e.second = std::move(quoted);
        }
    const size_t most = text.size() + std::min<size_t>(size_t(64) << 20, 4 * text.size());
    expanded.clear();
    expanded.reserve(text.size() + text.size() / 4);
    expanded.append(text, 0, end);
    for (size_t at = end; at < text.size();) {
        const size_t amp = text.find('&', at);
        if (amp == std::string::npos) {
            expanded.append(text, at, std::string::npos);
            break;
        }
        expanded.append(text, at, amp - at);
        const size_t semi = text.find(';', amp + 1);
        const auto found = semi == std::string::npos || semi - amp > 256
                               ? entities.end()
                               : entities.find(std::string_view(text).substr(amp + 1, semi - amp - 1));
        if (found == entities.end()) {
            expanded += '&';
            at = amp + 1;
        } else if (expanded.size() + found->second.size() + (text.size() - semi) > most) {
            bCut = true;
            expanded.append(text, amp, std::string::npos);
            break;
        } else {
            expanded += found->second;
            at = semi + 1;
        }
    }
    return true;
}

// Where the view box of a nested svg element or a symbol lies in its
// viewport of w x h at (x, y): scaled and aligned as its
// preserveAspectRatio says (by default uniformly, centred); without a view
// box only moved there.
CMatrix SvgViewportMatrix(const CXmlNode& node, double x, double y, double w, double h)
{
    double vbx = 0, vby = 0, vbw = 0, vbh = 0;
    CSvgTokenizer t(node.Attribute("viewBox"));
    if (!(t.ReadNumber(vbx) && t.ReadNumber(vby) && t.ReadNumber(vbw) && t.ReadNumber(vbh) && vbw > 0 && vbh > 0
          && w > 0 && h > 0))
        return QxSvgAffine(1, 0, 0, 1, x, y);
    std::string_view align = TrimSvg(node.Attribute("preserveAspectRatio"));
    if (align.substr(0, 5) == "defer"sv)
        align = TrimSvg(align.substr(5));
    double sx = w / vbw, sy = h / vbh;
    if (align.substr(0, 4) != "none"sv) {
        const bool bSlice = align.find("slice") != std::string_view::npos;
        sx = sy = bSlice ? std::max(sx, sy) : std::min(sx, sy);
    }
    // The share of the room left over that goes before the box.
    const auto share = [&](const char* min, const char* max) {
        return align.find(min) != std::string_view::npos ? 0.0 : align.find(max) != std::string_view::npos ? 1.0 : 0.5;
    };
    const double ex = x - vbx * sx + (w - vbw * sx) * share("xMin", "xMax");
    const double ey = y - vby * sy + (h - vbh * sy) * share("YMin", "YMax");
    return QxSvgAffine(sx, 0, 0, sy, ex, ey);
}

// Elements whose content is never drawn where it stands.
bool IsSvgHiddenContainer(std::string_view name)
{
    static constexpr std::string_view kNames[] = {"defs",     "symbol",        "clipPath",       "mask",
                                                  "pattern",  "marker",        "style",          "title",
                                                  "desc",     "metadata",      "script",         "foreignObject",
                                                  "linearGradient", "radialGradient", "filter",
                                                  // Text flowed into shapes: the shapes only say where the
                                                  // text goes.
                                                  "flowRoot"};
    // The first letters told apart before the names are (every element asks).
    return !name.empty() && std::any_of(std::begin(kNames), std::end(kNames), [&](std::string_view n) {
        return n.front() == name.front() && name == n;
    });
}

} // namespace

CImportSvg::CImportSvg(CZivProject& project, CZivMovie& movie, CKeyFrame& frame, const CString& path)
    : m_bSymbols(QxModelHost().DrawsOutlinesAsSymbols() != FALSE), m_Project(project), m_Movie(movie),
      m_Frame(frame), m_FileName(path)
{
}

CImportSvg::~CImportSvg()
{
    EnterFrame();
}

void CImportSvg::AddMessage(const std::string& text)
{
    if (m_bQuiet)
        return;
    std::string line = text;
    if (!m_LastId.empty())
        line += "\r\nLast SVG id encountered was " + m_LastId;
    m_Messages.Add(CString(line.c_str()));
}

void CImportSvg::SyntaxError(const std::string& text, const std::string& context)
{
    AddMessage(text + "\r\n\r\n" + context);
}

int CImportSvg::Import()
{
    std::ifstream in(static_cast<const char*>(m_FileName), std::ios::binary);
    if (!in) {
        QxRunReport().Tell(QxLoadText(2038) + " " + m_FileName, MB_OK, ReportSeverity::kError, m_FileName);
        return 0;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ImportText(buffer.str());
}

int CImportSvg::ImportText(const std::string& text)
{
    SetClipBudget(text.size());
    // Drawings that keep their artwork in a block of the drawing program's
    // own code hold nothing this reader can draw.
    if (text.find("<i:pgf id=\"adobe_illustrator_pgf\">") != std::string::npos) {
        QxRunReport().Tell("This SVG file contains contains a block of Adobe Illustrator pgf code. It can't be imported.",
                           MB_OK, ReportSeverity::kError, m_FileName);
        return 1;
    }
    for (int i = 0; i < m_Frame.GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = m_Frame.GetShape(i))
            pShape->Deselect();

    // The ids and gradients of a document read before by this importer
    // (the EPS reader hands it one small document for each picture) go
    // with it: the nodes they name are freed with their document.
    EndPathsAhead();
    m_Ids.clear();
    m_Gradients.clear();
    m_pDocument = std::make_unique<CXmlTree>();
    std::string expanded;
    bool bEntitiesCut = false;
    const bool bExpanded = ExpandSvgEntities(text, expanded, bEntitiesCut);
    if (bEntitiesCut)
        AddMessage("The document's entities would make it too large; those past that are not expanded.");
    // A document cut short keeps what was read before the fault.
    std::string error;
    const bool result = m_pDocument->Parse(bExpanded ? expanded : text, error);
    if (!result)
        AddMessage("The file is not a well-formed SVG document: " + error);
    const CXmlNode root = m_pDocument->Root();
    if (SvgLocalName(root) != "svg"sv) {
        if (result)
            AddMessage("The file holds no svg element.");
        return 0;
    }
    std::vector<std::pair<const void*, std::string_view>> paths;
    std::vector<CXmlNode> styles;
    m_StyleRules.clear();
    IndexIds(root, paths, styles);
    StartPathsAhead(paths);
    for (const CXmlNode& sheet : styles) {
        std::string text;
        for (CXmlNode t = sheet.FirstChild(); t; t = t.NextSibling())
            if (t.IsText())
                text += t.Value();
        ReadStyleSheet(text);
    }

    Style style;
    // The viewport: width and height (percentages of a 500-unit page), and
    // the view box mapped into it, centred and scaled uniformly.
    double vbx = 0, vby = 0, vbw = 0, vbh = 0;
    bool bViewBox = false;
    {
        CSvgTokenizer t(root.Attribute("viewBox"));
        bViewBox = t.ReadNumber(vbx) && t.ReadNumber(vby) && t.ReadNumber(vbw) && t.ReadNumber(vbh) && vbw > 0
                   && vbh > 0;
    }
    double w = 0, h = 0;
    const bool bWidth = ParseLength(root.Attribute("width"), w, style, SvgAxis::X) && w > 0;
    const bool bHeight = ParseLength(root.Attribute("height"), h, style, SvgAxis::Y) && h > 0;
    if (!bWidth)
        w = bViewBox ? vbw : 500.0;
    if (!bHeight)
        h = bViewBox ? vbh : 500.0;
    // A width or height in per cent of a window the drawing is not shown
    // in, or none, takes the view box's proportions: from the other one
    // when that is a length, else the view box's own size.
    if (bViewBox) {
        const auto percent = [&](const char* name) {
            const std::string_view v = TrimSvg(root.Attribute(name));
            return v.empty() || v.back() == '%';
        };
        const bool bWidthPercent = percent("width"), bHeightPercent = percent("height");
        if (bWidthPercent && bHeightPercent) {
            w = vbw;
            h = vbh;
        } else if (bWidthPercent) {
            w = h * vbw / vbh;
        } else if (bHeightPercent) {
            h = w * vbh / vbw;
        }
    }
    if (bViewBox) {
        const double s = std::min(w / vbw, h / vbh);
        style.matrix.m11 = style.matrix.m22 = static_cast<float>(s);
        style.matrix.dx = static_cast<float>((w - vbw * s) / 2.0 - vbx * s);
        style.matrix.dy = static_cast<float>((h - vbh * s) / 2.0 - vby * s);
        m_fViewportWidth = vbw;
        m_fViewportHeight = vbh;
    } else {
        m_fViewportWidth = w;
        m_fViewportHeight = h;
    }
    ApplyPresentation(root, style);
    ApplyClip(style, root);
    ApplyMask(style, root);
    if (style.bClippedAway) {
        EndPathsAhead();
        EnterFrame();
        ReportLeftOut();
        return result ? 1 : 0;
    }
    WalkChildren(root, style, 0);
    EndPathsAhead();
    EnterFrame();
    ReportLeftOut();
    return result ? 1 : 0;
}

void CImportSvg::EndPathsAhead()
{
    const bool bWhole = !m_pShapesBehind || m_pShapesBehind->Finish();
    m_pShapesBehind.reset();
    m_pPathsAhead.reset();
    m_pRuns.reset();
    // A shape left without its vertices for want of memory fails the
    // import as the want of memory anywhere else does.
    if (!bWhole)
        throw std::bad_alloc();
}

QxVertexBlock* CImportSvg::RunsFor(size_t bytes)
{
    // A few hundred shapes' vertices a room: the system is asked for memory
    // seldom (in a new process each request grew the heap, while the
    // threads writing behind touched its new pages); a room goes back when
    // the last of its shapes' vertices does.
    constexpr size_t kRunsBytes = 512 * 1024;
    if (bytes > kRunsBytes / 4)
        return nullptr;
    if (!m_pRuns || m_pRuns->RoomLeft() < bytes) {
        const bool bFilledOne = m_pRuns != nullptr;
        m_pRuns.reset();
        m_pRuns = std::make_unique<QxVertexBlock>(kRunsBytes, QxVertexBlock::Runs{});
        // Its pages are made in one call, which costs a fifth less than a
        // fault at each page of a room new to the process: on the thread
        // that writes behind the walk, before the first outline it writes
        // there, or here when the walk writes the vertices itself and has
        // filled a room already (a drawing of a few shapes touches only the
        // pages it uses). (A run of no bytes is where its room begins.)
        void* pRoom = m_pRuns->TakeRunHere(0, 0);
        if (m_pShapesBehind)
            m_pShapesBehind->MakePagesAhead(pRoom, m_pRuns->RoomLeft());
        else if (bFilledOne)
            QxMakePages(pRoom, m_pRuns->RoomLeft());
    }
    return m_pRuns.get();
}

void CImportSvg::PutOutline(ShapeWVByFrame& shape, const QxOutlineVertex* pOutline, int count)
{
    // The vertex objects in a run of the shared room, as behind the walk,
    // where a block of their own was asked of the system for each shape.
    int curves = 0;
    for (int i = 0; i < count; ++i)
        curves += pOutline[i].bCurve ? 1 : 0;
    QxOutlineRoom room;
    if (count > 0 && shape.ReserveOutline(count, curves, room, RunsFor(ShapeWVByFrame::OutlineBytes(count, curves))))
        room.Put(pOutline, count);
    else
        shape.AppendOutline(pOutline, count);
}

void CImportSvg::StartPathsAhead(const std::vector<std::pair<const void*, std::string_view>>& paths)
{
    EndPathsAhead();
    size_t bytes = 0;
    for (const auto& p : paths)
        bytes += p.second.size();
    const int threads = std::min(QxUsableCores() - 1, 3);
    if (bytes < CSvgPathsAhead::kLeastData || threads < 1)
        return;
    std::vector<CSvgPathsAhead::Path> list;
    list.reserve(paths.size());
    for (const auto& p : paths)
        list.push_back({p.first, p.second});
    m_pPathsAhead = std::make_unique<CSvgPathsAhead>(std::move(list), threads);
    // Their shapes' vertices are written behind the walk.
    m_pShapesBehind = std::make_unique<CSvgShapesBehind>(m_pPathsAhead.get(), std::min(QxUsableCores() - 1, 2));
}

void CImportSvg::IndexIds(const CXmlNode& node, std::vector<std::pair<const void*, std::string_view>>& paths,
                          std::vector<CXmlNode>& styles)
{
    for (CXmlNode n = node; n;) {
        if (n.IsElement()) {
            const char* id = n.Attribute("id");
            if (*id)
                m_Ids.emplace(id, n);
            const std::string_view name = SvgLocalName(n);
            if (name == "path"sv)
                paths.emplace_back(n.Key(), n.Attribute("d"));
            else if (name == "style"sv)
                styles.push_back(n);
        }
        // Depth first without recursion: deep documents cannot exhaust the stack.
        if (n.FirstChild()) {
            n = n.FirstChild();
            continue;
        }
        while (n && n != node && !n.NextSibling())
            n = n.Parent();
        if (!n || n == node)
            break;
        n = n.NextSibling();
    }
}

bool CImportSvg::ParseLength(std::string_view text, double& value, const Style& style, SvgAxis axis) const
{
    std::string_view rest;
    if (!CSvgTokenizer::ParseLeadingNumber(text, value, &rest))
        return false;
    rest = TrimSvg(rest);
    double factor = 1.0;
    if (rest.empty() || rest == "px"sv)
        factor = 1.0;
    else if (rest == "pt"sv)
        factor = 1.25;
    else if (rest == "pc"sv)
        factor = 15.0;
    else if (rest == "mm"sv)
        factor = 3.543307;
    else if (rest == "cm"sv)
        factor = 35.43307;
    else if (rest == "in"sv)
        factor = 90.0;
    else if (rest == "em"sv)
        factor = style.fontSize;
    else if (rest == "ex"sv)
        factor = style.fontSize / 2.0;
    else if (rest == "%"sv) {
        const double reference = axis == SvgAxis::X   ? m_fViewportWidth
                                 : axis == SvgAxis::Y ? m_fViewportHeight
                                                      : std::sqrt((m_fViewportWidth * m_fViewportWidth
                                                                   + m_fViewportHeight * m_fViewportHeight)
                                                                  / 2.0);
        factor = reference / 100.0;
    } else {
        return false;
    }
    value *= factor;
    return true;
}

double CImportSvg::Length(const CXmlNode& node, const char* name, const Style& style, SvgAxis axis,
                          double fallback)
{
    const char* a = SvgAttributeOrNull(node, name);
    if (!a)
        return fallback;
    double v = fallback;
    if (!ParseLength(a, v, style, axis)) {
        AddMessage(std::string("The value \"") + a + "\" of " + name + " is no length.");
        return fallback;
    }
    return v;
}

void CImportSvg::ApplyFontShorthand(std::string_view value, Style& style, bool bDeclaration)
{
    // [style] [variant] [weight] [stretch] size[/line-height] family, as
    // plotting programs write their texts' faces: what comes before the
    // size, in any order, then the size, then the faces. What it leaves
    // out is normal; a value without a size and faces (a system font's
    // name) changes nothing.
    bool bItalic = false;
    int weight = 400;
    auto nextWord = [](std::string_view& rest) {
        const size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
        const std::string_view word = rest.substr(0, end);
        rest = TrimSvg(rest.substr(end));
        return word;
    };
    for (std::string_view rest = TrimSvg(value); !rest.empty();) {
        const std::string_view word = nextWord(rest);
        if (word == "italic"sv || word == "oblique"sv) {
            bItalic = true;
            continue;
        }
        if (word == "bold"sv || word == "bolder"sv || word == "700"sv || word == "800"sv || word == "900"sv) {
            weight = 700;
            continue;
        }
        if (word == "normal"sv || word == "small-caps"sv || word == "lighter"sv
            || (word.size() == 3 && word[0] >= '1' && word[0] <= '6' && word.substr(1) == "00"sv)
            || word.find("condensed"sv) != std::string_view::npos || word.find("expanded"sv) != std::string_view::npos)
            continue;
        // The size, then a line height after a slash (blanks about it or
        // not), which texts here do not use.
        const size_t slash = word.find('/');
        double size = 0.0;
        if (!ParseLength(word.substr(0, slash), size, style, SvgAxis::Other))
            return;
        bool bHeightNext = slash == word.size() - 1;
        if (slash == std::string_view::npos && !rest.empty() && rest.front() == '/') {
            rest = TrimSvg(rest.substr(1));
            bHeightNext = true;
        }
        if (bHeightNext)
            nextWord(rest);
        if (rest.empty())
            return;
        ApplyProperty("font-size"sv, word.substr(0, slash), style, bDeclaration);
        style.bItalic = bItalic;
        style.fontWeight = weight;
        ApplyProperty("font-family"sv, rest, style, bDeclaration);
        return;
    }
}

void CImportSvg::ApplyProperty(std::string_view name, std::string_view value, Style& style, bool bDeclaration)
{
    value = TrimSvg(value);
    // An empty fill or stroke attribute is grey, as an unknown colour is.
    if (value == "inherit"sv || (value.empty() && (bDeclaration || (name != "fill"sv && name != "stroke"sv))))
        return;
    auto paint = [&](bool& bOn, COLORREF& color, bool& bCurrent, std::string* pUrl) {
        bCurrent = value == "currentColor"sv;
        // transparent is no paint at all, as none is.
        if (value == "none"sv || value == "transparent"sv) {
            bOn = false;
            if (pUrl)
                pUrl->clear();
        } else if (value.substr(0, 4) == "url("sv) {
            if (pUrl) {
                *pUrl = SvgReferencedId(value);
                bOn = true;
            }
        } else if (value == "currentColor"sv) {
            color = style.crColor;
            bOn = true;
            if (pUrl)
                pUrl->clear();
        } else {
            // A value that is no colour reads as grey, without a word.
            if (!QxParseSvgColor(value, color))
                color = RGB(128, 128, 128);
            bOn = true;
            if (pUrl)
                pUrl->clear();
        }
    };
    auto number = [&](double& target) {
        double v;
        if (CSvgTokenizer::ParseLeadingNumber(value, v))
            target = std::clamp(v, 0.0, 1.0);
    };
    if (name == "color"sv) {
        COLORREF color = 0;
        if (value != "currentColor"sv && QxParseSvgColor(value, color))
            style.crColor = color;
    } else if (name == "fill"sv) {
        paint(style.bFill, style.crFill, style.bFillCurrent, &style.fillUrl);
    } else if (name == "stroke"sv) {
        paint(style.bStroke, style.crStroke, style.bStrokeCurrent, &style.strokeUrl);
    } else if (name == "stroke-width"sv) {
        double v;
        if (ParseLength(value, v, style, SvgAxis::Other))
            style.strokeWidth = std::max(v, 0.0);
    } else if (name == "fill-opacity"sv) {
        number(style.fillOpacity);
    } else if (name == "stroke-opacity"sv) {
        number(style.strokeOpacity);
    } else if (name == "opacity"sv) {
        // The element's own: the last that gives it counts (ApplyPresentation
        // takes the groups' in).
        number(style.opacity);
    } else if (name == "font-size"sv) {
        // Whole sizes: an attribute's integer part, a declaration's nearest.
        double v;
        if (ParseLength(value, v, style, SvgAxis::Other)) {
            v = std::floor(bDeclaration ? v + 0.5 : v);
            if (v > 0)
                style.fontSize = v;
        }
    } else if (name == "font"sv) {
        ApplyFontShorthand(value, style, bDeclaration);
    } else if (name == "font-weight"sv) {
        if (value == "bold"sv || value == "bolder"sv || value == "700"sv || value == "800"sv || value == "900"sv)
            style.fontWeight = 700;
        else
            style.fontWeight = 400;
    } else if (name == "font-style"sv) {
        style.bItalic = value == "italic"sv || value == "oblique"sv;
    } else if (name == "font-family"sv) {
        style.fontFamily = SvgChosenFace(value);
    } else if (name == "text-anchor"sv) {
        style.textAnchor = std::string(value);
    } else if (name == "fill-rule"sv) {
        if (value == "evenodd"sv)
            style.bEvenOdd = true;
        else if (value == "nonzero"sv)
            style.bEvenOdd = false;
    } else if (name == "clip-path"sv) {
        // Applied once the element's transform is known.
        style.clipUrl = value == "none"sv ? std::string() : SvgReferencedId(value);
        if (value != "none"sv && style.clipUrl.empty())
            ++m_nClipped;
    } else if (name == "mask"sv) {
        // Applied once the element's transform is known.
        style.maskUrl = value == "none"sv ? std::string() : SvgReferencedId(value);
        if (value != "none"sv && style.maskUrl.empty())
            ++m_nMasked;
    } else if (name.substr(0, 6) == "marker"sv) {
        const std::string id = value == "none"sv ? std::string() : SvgReferencedId(value);
        if (name == "marker"sv || name == "marker-start"sv)
            style.markerStart = id;
        if (name == "marker"sv || name == "marker-mid"sv)
            style.markerMid = id;
        if (name == "marker"sv || name == "marker-end"sv)
            style.markerEnd = id;
    } else if (name == "stroke-dasharray"sv) {
        // Lengths apart by blanks or commas; none, or one that is not a
        // length of 0 or more, is a solid stroke.
        std::vector<double> lengths;
        bool bRead = value != "none"sv;
        for (std::string_view rest = value; bRead && !rest.empty();) {
            const size_t end = std::min(rest.find_first_of(" \t\r\n,"), rest.size());
            const std::string_view one = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            double v = 0.0;
            if (one.empty())
                continue;
            bRead = ParseLength(one, v, style, SvgAxis::Other) && v >= 0.0 && lengths.size() < 64;
            lengths.push_back(v);
        }
        style.pDashes = bRead && !lengths.empty() ? std::make_shared<const std::vector<double>>(std::move(lengths))
                                                  : nullptr;
    } else if (name == "stroke-dashoffset"sv) {
        double v;
        if (ParseLength(value, v, style, SvgAxis::Other))
            style.dashOffset = v;
    } else if (name == "filter"sv) {
        // The element's own, as its opacity is.
        style.filterUrl = value == "none"sv ? std::string() : SvgReferencedId(value);
        if (value != "none"sv && style.filterUrl.empty())
            style.filterUrl = std::string(value);
    } else if (name == "display"sv) {
        if (value == "none"sv)
            style.bVisible = false;
    } else if (name == "visibility"sv) {
        style.bVisible = value == "visible"sv;
    }
}

namespace {

// The presentation attributes, in the order they are applied; then the
// style attribute, whose declarations outrank them.
enum SvgPresentation {
    kSvgColor, kSvgFill, kSvgStroke, kSvgStrokeWidth, kSvgFillOpacity, kSvgStrokeOpacity, kSvgOpacity, kSvgFontSize,
    kSvgFontWeight, kSvgFontStyle, kSvgFontFamily, kSvgTextAnchor, kSvgDisplay, kSvgVisibility, kSvgFillRule,
    kSvgClipPath, kSvgMask, kSvgMarker, kSvgMarkerStart, kSvgMarkerMid, kSvgMarkerEnd, kSvgStrokeDasharray,
    kSvgStrokeDashoffset, kSvgFilter, kSvgStyle,
    kSvgPresentationCount
};

constexpr std::string_view kSvgPresentationNames[kSvgPresentationCount] = {
    "color",       "fill",        "stroke",      "stroke-width", "fill-opacity", "stroke-opacity", "opacity",    "font-size",
    "font-weight", "font-style",  "font-family",  "text-anchor",  "display",        "visibility", "fill-rule",
    "clip-path",   "mask",        "marker",       "marker-start", "marker-mid",     "marker-end",
    "stroke-dasharray", "stroke-dashoffset", "filter", "style"};

// Which of them an attribute's name is; -1 for another. The first letter
// leads to the few names it may begin.
int SvgPresentationIndex(std::string_view name)
{
    auto among = [&](std::initializer_list<SvgPresentation> candidates) {
        for (const SvgPresentation i : candidates)
            if (name == kSvgPresentationNames[i])
                return static_cast<int>(i);
        return -1;
    };
    switch (name.empty() ? '\0' : name.front()) {
    case 'f':
        return among({kSvgFill, kSvgFillOpacity, kSvgFontSize, kSvgFontWeight, kSvgFontStyle, kSvgFontFamily,
                      kSvgFillRule, kSvgFilter});
    case 'c':
        return among({kSvgColor, kSvgClipPath});
    case 'm':
        return among({kSvgMask, kSvgMarker, kSvgMarkerStart, kSvgMarkerMid, kSvgMarkerEnd});
    case 's':
        return among({kSvgStroke, kSvgStrokeWidth, kSvgStrokeOpacity, kSvgStrokeDasharray, kSvgStrokeDashoffset,
                      kSvgStyle});
    case 'o':
        return among({kSvgOpacity});
    case 't':
        return among({kSvgTextAnchor});
    case 'd':
        return among({kSvgDisplay});
    case 'v':
        return among({kSvgVisibility});
    default:
        return -1;
    }
}

} // namespace

namespace {

// Every paint of the style black (its fill and stroke on or off as they are).
void BlackenSvgPaint(CImportSvg::Style& style)
{
    style.crFill = style.crStroke = style.crColor = RGB(0, 0, 0);
    style.fillUrl.clear();
    style.strokeUrl.clear();
}

} // namespace

void CImportSvg::ApplyPresentation(const CXmlNode& node, Style& style)
{
    // One walk over the element's attributes; the first of each name counts.
    const char* values[kSvgPresentationCount] = {};
    for (CXmlAttribute a = node.FirstAttribute(); a; a = a.Next()) {
        const int i = SvgPresentationIndex(a.Name());
        if (i >= 0 && !values[i])
            values[i] = a.Value();
    }
    // Opacity belongs to the element; it reaches the content as a factor
    // of the groups' (an attribute, a rule and a declaration each giving it
    // give it once). font-size first, and once (an em size is of the
    // parent's size): em lengths of the same element use it.
    const double inherited = style.opacity;
    style.opacity = 1.0;
    if (values[kSvgFontSize])
        ApplyProperty(kSvgPresentationNames[kSvgFontSize], values[kSvgFontSize], style, false);
    for (int i = 0; i < kSvgStyle; ++i)
        if (values[i] && i != kSvgFontSize)
            ApplyProperty(kSvgPresentationNames[i], values[i], style, false);
    // The style sheet's rules outrank the attributes.
    for (const StyleRule& rule : m_StyleRules)
        if (RuleMatches(rule, node))
            ForEachDeclaration(rule.declarations, [&](std::string_view name, std::string_view value) {
                ApplyProperty(name, value, style, true);
            });
    // The style attribute's declarations outrank them.
    if (values[kSvgStyle])
        ForEachDeclaration(values[kSvgStyle], [&](std::string_view name, std::string_view value) {
            ApplyProperty(name, value, style, true);
        });
    style.opacity *= inherited;
    if (style.bFillCurrent)
        style.crFill = style.crColor;
    if (style.bStrokeCurrent)
        style.crStroke = style.crColor;
    if (style.bSilhouette)
        BlackenSvgPaint(style);
}

bool CImportSvg::FilterDrawsAlphaOnly(const std::string& id) const
{
    const auto it = m_Ids.find(id);
    if (it == m_Ids.end() || SvgLocalName(it->second) != "filter"sv)
        return false;
    bool bAny = false;
    for (CXmlNode p = CXmlNode(it->second).FirstChild(); p; p = p.NextSibling()) {
        if (!p.IsElement())
            continue;
        const std::string_view name = SvgLocalName(p);
        if (name != "feGaussianBlur"sv && name != "feOffset"sv)
            return false;
        // The first reads the alpha; the others what came before.
        const std::string_view in = TrimSvg(p.Attribute("in"));
        if (bAny ? in == "SourceGraphic"sv || in == "BackgroundImage"sv || in == "FillPaint"sv
                       || in == "StrokePaint"sv
                 : in != "SourceAlpha"sv)
            return false;
        bAny = true;
    }
    return bAny;
}

void CImportSvg::ReadStyleSheet(std::string_view text)
{
    // Comments out first.
    std::string sheet;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find("/*", at);
        sheet.append(text.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
        if (open == std::string_view::npos)
            break;
        const size_t close = text.find("*/", open + 2);
        at = close == std::string_view::npos ? text.size() : close + 2;
    }
    constexpr size_t kMostRules = 10000;
    std::string_view rest = sheet;
    while (!rest.empty() && m_StyleRules.size() < kMostRules) {
        const size_t open = rest.find('{');
        if (open == std::string_view::npos)
            break;
        const std::string_view selectors = TrimSvg(rest.substr(0, open));
        // The block's end, blocks within it (of an at-rule) counted.
        size_t close = open + 1;
        for (int depth = 1; close < rest.size() && depth > 0; ++close)
            depth += rest[close] == '{' ? 1 : rest[close] == '}' ? -1 : 0;
        const std::string_view declarations = rest.substr(open + 1, close - open - 2 < rest.size() ? close - open - 2 : 0);
        rest.remove_prefix(std::min(close, rest.size()));
        if (!selectors.empty() && selectors.front() == '@')
            continue;   // at-rules (media, font faces) are not followed
        std::string_view list = selectors;
        while (!list.empty()) {
            const size_t comma = std::min(list.find(','), list.size());
            const std::string_view one = TrimSvg(list.substr(0, comma));
            list.remove_prefix(std::min(comma + 1, list.size()));
            // An element name (or *), then classes and an id, nothing else.
            StyleRule rule;
            size_t i = 0;
            const auto word = [&] {
                const size_t start = i;
                while (i < one.size() && (std::isalnum(static_cast<unsigned char>(one[i])) || one[i] == '-'
                                          || one[i] == '_' || one[i] == ':'))
                    ++i;
                return std::string(one.substr(start, i - start));
            };
            if (i < one.size() && one[i] == '*')
                ++i;
            else
                rule.element = word();
            bool bSimple = !one.empty();
            while (bSimple && i < one.size()) {
                const char kind = one[i++];
                const std::string name = word();
                if (name.empty() || (kind != '.' && kind != '#') || (kind == '#' && !rule.id.empty()))
                    bSimple = false;
                else if (kind == '.')
                    rule.classes.push_back(name);
                else
                    rule.id = name;
            }
            if (!bSimple)
                continue;
            // An important declaration is taken as any other.
            rule.declarations = std::string(declarations);
            for (size_t at; (at = rule.declarations.find("!important")) != std::string::npos;)
                rule.declarations.erase(at, 10);
            m_StyleRules.push_back(std::move(rule));
        }
    }
    // By rank, and as written within one (a sheet read later after those
    // read before).
    const auto rankOf = [](const StyleRule& r) {
        return (r.id.empty() ? 0 : 10000) + 100 * static_cast<int>(r.classes.size()) + (r.element.empty() ? 0 : 1);
    };
    std::stable_sort(m_StyleRules.begin(), m_StyleRules.end(),
                     [&](const StyleRule& a, const StyleRule& b) { return rankOf(a) < rankOf(b); });
}

bool CImportSvg::RuleMatches(const StyleRule& rule, const CXmlNode& node) const
{
    if (!rule.element.empty() && SvgLocalName(node) != std::string_view(rule.element) && rule.element != node.Name())
        return false;
    if (!rule.id.empty() && rule.id != node.Attribute("id"))
        return false;
    const std::string_view classes = node.Attribute("class");
    for (const std::string& wanted : rule.classes) {
        bool bFound = false;
        for (std::string_view rest = classes; !rest.empty() && !bFound;) {
            const size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
            bFound = rest.substr(0, end) == std::string_view(wanted);
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        if (!bFound)
            return false;
    }
    return true;
}

bool CImportSvg::ApplyTransformAttribute(const CXmlNode& node, Style& style)
{
    const char* a = SvgAttributeOrNull(node, "transform");
    if (!a)
        return true;
    std::string error;
    CMatrix local;
    if (!QxParseSvgTransform(a, local, error)) {
        AddMessage(error);
        return false;
    }
    style.matrix = QxMatrixThen(local, style.matrix);
    return true;
}

void CImportSvg::ApplyClip(Style& style, const CXmlNode& element)
{
    if (style.clipUrl.empty())
        return;
    const std::string id = std::move(style.clipUrl);
    style.clipUrl.clear();
    const auto it = m_Ids.find(id);
    const CXmlNode clip = it == m_Ids.end() ? CXmlNode() : CXmlNode(it->second);
    if (!clip || SvgLocalName(clip) != "clipPath"sv) {
        ++m_nClipped;
        return;
    }
    // One rectangle, without rounded corners, in the user space of the
    // element that names the clip, that stays upright: the shapes are cut.
    CXmlNode rect;
    int nChildren = 0;
    for (CXmlNode child = clip.FirstChild(); child; child = child.NextSibling())
        if (child.IsElement()) {
            ++nChildren;
            rect = child;
        }
    Style local = style;
    const std::string_view units = TrimSvg(clip.Attribute("clipPathUnits"));
    const bool bRect = nChildren == 1 && SvgLocalName(rect) == "rect"sv && units != "objectBoundingBox"sv
                       && !rect.HasAttribute("clip-path") && !clip.HasAttribute("clip-path")
                       && Length(rect, "rx", style, SvgAxis::X, 0.0) <= 0.0
                       && Length(rect, "ry", style, SvgAxis::Y, 0.0) <= 0.0 && ApplyTransformAttribute(clip, local)
                       && ApplyTransformAttribute(rect, local);
    const CMatrix& m = local.matrix;
    const auto small = [](double a) { return std::fabs(a) < 1e-9; };
    if (!bRect || !((small(m.m12) && small(m.m21)) || (small(m.m11) && small(m.m22)))) {
        // Any other clip masks what it clips (in a pattern's tile, drawn as
        // a picture, it limits what the picture takes). One that is an
        // upright rectangle after all (a path of four corners, a turn by a
        // right angle) cuts the shapes too.
        if (std::shared_ptr<SvgClipRegion> region = ClipRegionOf(clip, style, element))
            ClipToArea(style, std::move(region));
        else
            ++m_nClipped;
        return;
    }
    double x0 = Length(rect, "x", style, SvgAxis::X, 0.0), y0 = Length(rect, "y", style, SvgAxis::Y, 0.0);
    double x1 = x0 + std::max(Length(rect, "width", style, SvgAxis::X, 0.0), 0.0);
    double y1 = y0 + std::max(Length(rect, "height", style, SvgAxis::Y, 0.0), 0.0);
    QxMapPoint(m, x0, y0);
    QxMapPoint(m, x1, y1);
    NarrowClipRectangle(style, x0, y0, x1, y1);
}

void CImportSvg::Walk(const CXmlNode& node, const Style& parent, int depth)
{
    if (!node.IsElement())
        return;
    if (depth > kSvgMostNesting) {
        if (!m_bTooDeep)
            AddMessage("The drawing's elements are nested more than " + std::to_string(kSvgMostNesting)
                       + " deep; what lies deeper is left out.");
        m_bTooDeep = true;
        return;
    }
    // Elements drawn again through use elements are bounded on their own.
    constexpr long kMostElements = 1000000, kMostUsed = 10000;
    ++m_nElementsDrawn;
    if (m_nUseDepth > 0)
        ++m_nElementsUsed;
    // Past the bound of elements drawn again, only they are left out: what
    // the file itself holds after them still comes in.
    if (m_nElementsDrawn > kMostElements || (m_nUseDepth > 0 && m_nElementsUsed > kMostUsed)) {
        if (!m_bTooMany)
            AddMessage("The drawing has too many elements; the rest is left out.");
        m_bTooMany = true;
        return;
    }
    const std::string_view name = SvgLocalName(node);
    if (IsSvgHiddenContainer(name)) {
        m_nForeign += name == "foreignObject"sv ? 1 : 0;
        m_nFlowed += name == "flowRoot"sv ? 1 : 0;
        return;
    }
    if (const char* id = node.Attribute("id"); *id)
        m_LastId = id;
    Style style = parent;
    style.opacity = parent.opacity;
    style.filterUrl.clear();
    ApplyPresentation(node, style);
    if (!style.bVisible && name != "g"sv)
        return;
    if (!ApplyTransformAttribute(node, style))
        return;
    // A filter paints before the clip, the mask and the opacity take what
    // it painted.
    const bool bFiltered = !style.filterUrl.empty() && style.bVisible;
    std::optional<Style> unclipped;
    if (bFiltered)
        unclipped.emplace(style);
    ApplyClip(style, node);
    ApplyMask(style, node);
    // A clip or mask that leaves nothing draws nothing.
    if (style.bClippedAway)
        return;
    if (bFiltered) {
        // A filter of the common primitives comes in as a picture of what
        // it paints; one that paints the element over what it made leaves
        // the element to be drawn over that picture as it stands.
        const FilterDrawn drawn = DrawFiltered(node, name, *unclipped, style, depth);
        if (drawn == FilterDrawn::kWhole)
            return;
        if (drawn == FilterDrawn::kLeftOut) {
            // Any other is left out: the element is drawn as it stands
            // (counted for the report), a shadow of the alpha alone in its
            // black, unblurred.
            ++m_nFiltered;
            if (!style.bSilhouette && FilterDrawsAlphaOnly(style.filterUrl)) {
                style.bSilhouette = true;
                BlackenSvgPaint(style);
            }
        }
        style.filterUrl.clear();
    }
    DrawElementContent(node, name, style, parent, depth);
}

void CImportSvg::DrawElementContent(const CXmlNode& node, std::string_view name, Style& style, const Style& parent,
                                    int depth)
{
    if (name == "switch"sv) {
        // The first child whose conditions hold and that is drawn here.
        if (const CXmlNode chosen = ChooseSwitchChild(node)) {
            Walk(chosen, style, depth + 1);
        } else {
            // Nothing to draw in its place: its foreign content is told.
            for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling())
                m_nForeign += child.IsElement() && SvgLocalName(child) == "foreignObject"sv ? 1 : 0;
        }
        return;
    }
    if (name == "g"sv || name == "a"sv || name == "svg"sv) {
        if (name == "g"sv && *node.Attribute("id"))
            style.groupId = node.Attribute("id");
        if (name == "svg"sv) {
            // Its view box fills its viewport (by default the whole of the
            // drawing's).
            const double x = Length(node, "x", style, SvgAxis::X, 0.0);
            const double y = Length(node, "y", style, SvgAxis::Y, 0.0);
            const double w = Length(node, "width", style, SvgAxis::X, m_fViewportWidth);
            const double h = Length(node, "height", style, SvgAxis::Y, m_fViewportHeight);
            style.matrix = QxMatrixThen(SvgViewportMatrix(node, x, y, w, h), style.matrix);
        }
        // A group that fades as one (of an opacity of its own, or inside
        // one) shows none of what lies below its opaque fills: each of its
        // children is drawn masked to what the children after it leave.
        const bool bFades = !m_pRaster && parent.opacity > 0.0 && (style.opacity < parent.opacity || m_nFading > 0);
        if (bFades) {
            WalkFaded(node, style, depth);
            return;
        }
        WalkChildren(node, style, depth);
        return;
    }
    if (!style.bVisible)
        return;
    if (name == "use"sv) {
        // A use of an opacity of its own fades as one, as a group does:
        // what it places fades as the children of such a group.
        const bool bFades = !m_pRaster && parent.opacity > 0.0 && style.opacity < parent.opacity;
        m_nFading += bFades ? 1 : 0;
        ImportUse(node, style, depth);
        m_nFading -= bFades ? 1 : 0;
    } else if (name == "text"sv)
        ImportText(node, style);
    else if (name == "image"sv)
        ImportImage(node, style);
    else
        ImportElementShape(node, style, depth);
}

void CImportSvg::WalkChildren(const CXmlNode& container, const Style& style, int depth)
{
    m_WalkLevels.push_back({container, CXmlNode(), &style, m_pRaster});
    for (CXmlNode child = container.FirstChild(); child;) {
        // The next element's start tag is fetched while this one is
        // drawn: in a large file it lies far from the last one read.
        const CXmlNode next = child.NextSibling();
        if (next)
            __builtin_prefetch(next.Name());
        m_WalkLevels.back().child = child;
        Walk(child, style, depth + 1);
        child = next;
    }
    m_WalkLevels.pop_back();
}

void CImportSvg::WalkFaded(const CXmlNode& container, const Style& style, int depth)
{
    const std::vector<std::shared_ptr<SvgClipRegion>> cuts = FadedGroupCuts(container, style, depth);
    ++m_nFading;
    m_WalkLevels.push_back({container, CXmlNode(), &style, m_pRaster});
    size_t k = 0;
    for (CXmlNode child = container.FirstChild(); child; child = child.NextSibling()) {
        if (!child.IsElement())
            continue;
        m_WalkLevels.back().child = child;
        if (cuts[k]) {
            Style cut = style;
            NarrowRegion(cut, std::const_pointer_cast<SvgClipRegion>(cuts[k]));
            if (!cut.bClippedAway)
                Walk(child, cut, depth + 1);
        } else {
            Walk(child, style, depth + 1);
        }
        ++k;
    }
    m_WalkLevels.pop_back();
    --m_nFading;
}

namespace {

// The elements a switch may choose: those drawn here.
bool IsSvgDrawnElement(std::string_view name)
{
    static const char* const kNames[] = {"g",    "a",      "svg",     "switch",   "use",     "text",
                                         "rect", "circle", "ellipse", "line",     "polyline", "polygon",
                                         "path"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* p) { return name == std::string_view(p); });
}

// Whether each word of the list passes the test; an empty list fails.
template <class Test>
bool SvgEveryWord(std::string_view list, Test test, char separator = ' ')
{
    bool bAny = false;
    while (!list.empty()) {
        const size_t end = std::min(list.find(separator), list.size());
        const std::string_view word = TrimSvg(list.substr(0, end));
        if (!word.empty()) {
            if (!test(word))
                return false;
            bAny = true;
        }
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return bAny;
}

// The bytes of base64 text (white space skipped); empty for text that is
// not base64.
std::string DecodeSvgBase64(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned int bits = 0;
    int count = 0;
    for (const char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+' || c == '-')
            v = 62;
        else if (c == '/' || c == '_')
            v = 63;
        else if (c == '=')
            break;
        else if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        else
            return std::string();
        bits = (bits << 6) | static_cast<unsigned int>(v);
        if (++count == 4) {
            bytes.push_back(static_cast<char>(bits >> 16));
            bytes.push_back(static_cast<char>(bits >> 8));
            bytes.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 3) {
        bytes.push_back(static_cast<char>(bits >> 10));
        bytes.push_back(static_cast<char>(bits >> 2));
    } else if (count == 2) {
        bytes.push_back(static_cast<char>(bits >> 4));
    }
    return bytes;
}

// Whether a file reference stays in the SVG file's folder or below it: a
// relative path without ".." parts, no scheme, no drive.
bool IsSvgLocalReference(std::string_view href)
{
    if (href.empty() || href.front() == '/' || href.front() == '\\' || href.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= href.size()) {
        const size_t end = std::min(href.find_first_of("/\\", start), href.size());
        if (href.substr(start, end - start) == ".."sv)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string QxDecodeSvgBase64(std::string_view text) { return DecodeSvgBase64(text); }

bool QxIsSvgLocalReference(std::string_view href) { return IsSvgLocalReference(href); }

bool CImportSvg::WritePictureFile(const CString& file, const std::string& bytes)
{
    std::ofstream out;
    if (!SafeFile::OpenOutput(file, out)) {
        QxRunReport().Tell("Cannot open file for writing!", MB_OK, ReportSeverity::kError, file);
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        QxRunReport().Tell("Cannot write to file!", MB_OK, ReportSeverity::kError, file);
        SafeFile::Remove(file);
        return false;
    }
    return true;
}

void CImportSvg::ImportImage(const CXmlNode& node, const Style& style)
{
    const std::string_view href = TrimSvg(SvgHref(node));
    CString file;
    if (href.substr(0, 5) == "data:"sv) {
        // An embedded PNG or JPEG picture is written beside the SVG file,
        // under a name of its own (another file is never replaced).
        const size_t comma = href.find(',');
        const std::string_view head = href.substr(5, comma == std::string_view::npos ? 0 : comma - 5);
        const char* extension = head == "image/png;base64"sv                                  ? "png"
                                : head == "image/jpeg;base64"sv || head == "image/jpg;base64"sv ? "jpg"
                                                                                                : nullptr;
        const std::string bytes = extension ? DecodeSvgBase64(href.substr(comma + 1)) : std::string();
        if (bytes.empty()) {
            ++m_nImages;
            return;
        }
        if (m_pRaster) {
            DrawPictureInRaster(node, style, bytes, CString());
            return;
        }
        file = PictureFileFor(bytes, extension);
        if (file.IsEmpty()) {
            ++m_nImages;
            return;
        }
    } else if (IsSvgLocalReference(href)) {
        // A picture file in the SVG file's folder (or below it).
        const CString folder = SystemPath::FolderOf(m_FileName);
        file = folder.IsEmpty() ? CString(std::string(href).c_str()) : folder + "/" + std::string(href).c_str();
        if (!QxIsImageFileName(file) || !SafeFile::Exists(file)) {
            ++m_nImages;
            return;
        }
        if (m_pRaster) {
            DrawPictureInRaster(node, style, std::string(), file);
            return;
        }
    } else {
        ++m_nImages;
        return;
    }
    CString relative = m_Project.MakeRelativePath(file);
    if (relative.IsEmpty())
        relative = file;
    CShapeBitmap* pBitmap = QxGetBitmap(m_Project, m_Movie, relative);
    if (!pBitmap || pBitmap->GetWidth() <= 0 || pBitmap->GetHeight() <= 0) {
        ++m_nImages;
        return;
    }
    // The picture's pixels into the element's box, scaled uniformly and
    // centred unless preserveAspectRatio says "none", then through the
    // element's transform.
    const double pw = pBitmap->GetWidth(), ph = pBitmap->GetHeight();
    CMatrix m;
    if (!PicturePlacement(node, style, pw, ph, m))
        return;
    std::vector<QxOutlineVertex> corners(4);
    const double px[4] = {0, pw, pw, 0}, py[4] = {0, 0, ph, ph};
    for (int i = 0; i < 4; ++i) {
        double cx = px[i], cy = py[i];
        QxMapPoint(m, cx, cy);
        if (!(std::fabs(cx) <= kSvgMostCoordinate && std::fabs(cy) <= kSvgMostCoordinate)) {
            if (!m_bOutOfRange)
                AddMessage("A shape lies beyond the drawing's range (or has a value that is no number); it is left out.");
            m_bOutOfRange = true;
            return;
        }
        corners[i].x = static_cast<float>(cx);
        corners[i].y = static_cast<float>(cy);
    }
    AddPictureShape(pBitmap, corners, m, style);
}

void CImportSvg::AddPictureShape(CShapeBitmap* pBitmap, const std::vector<QxOutlineVertex>& box, const CMatrix& m,
                                 const Style& style)
{
    std::vector<QxOutlineVertex> corners = box;
    if (style.bClip) {
        // The part of the picture inside the clip.
        std::vector<std::vector<QxOutlineVertex>> pieces = CutToStyleClip(corners, true, style);
        if (pieces.empty() || pieces.front().size() < 3)
            return;
        corners = std::move(pieces.front());
    }
    auto* pParent = new NSidedShape(NextShapeName(), TRUE);
    pParent->SetLevel(NextLevel());
    m_Movie.AddShapeParent(pParent);
    pParent->SetShapeBitmap(pBitmap);
    auto* pShape = new NSidedByFrame(pParent, RGB(255, 255, 255), 0, RGB(0, 0, 0), 1);
    pShape->AppendOutline(corners.data(), static_cast<int>(corners.size()));
    pShape->SetFilled();
    pShape->SetBitmapScaleX(m.m11);
    pShape->SetBitmapSkew0(m.m12);
    pShape->SetBitmapSkew1(m.m21);
    pShape->SetBitmapScaleY(m.m22);
    pShape->SetBitmapTx(m.dx);
    pShape->SetBitmapTy(m.dy);
    if (style.opacity < 1.0)
        pShape->SetBodyTransparency(SvgTransparency(style.opacity));
    m_Movie.ForEachShapeInFrames(pParent);
    AddToFrame(pShape, &style);
}

CXmlNode CImportSvg::ChooseSwitchChild(const CXmlNode& node) const
{
    for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
        if (!child.IsElement() || !IsSvgDrawnElement(SvgLocalName(child)))
            continue;
        // No extension is supported; the features of the language are; the
        // language is English, any of its regions.
        if (child.HasAttribute("requiredExtensions"))
            continue;
        if (child.HasAttribute("requiredFeatures")
            && !SvgEveryWord(child.Attribute("requiredFeatures"), [](std::string_view feature) {
                   return feature.substr(0, 35) == "http://www.w3.org/TR/SVG11/feature#"sv;
               }))
            continue;
        if (child.HasAttribute("systemLanguage")) {
            bool bEnglish = false;
            SvgEveryWord(
                child.Attribute("systemLanguage"),
                [&](std::string_view tag) {
                    bEnglish = bEnglish || tag == "en"sv || tag.substr(0, 3) == "en-"sv;
                    return true;
                },
                ',');
            if (!bEnglish)
                continue;
        }
        return child;
    }
    return CXmlNode();
}

void CImportSvg::ImportUse(const CXmlNode& node, const Style& style, int depth)
{
    const std::string id = SvgReferencedId(SvgHref(node));
    const auto it = m_Ids.find(id);
    if (id.empty() || it == m_Ids.end()) {
        AddMessage("The use element refers to \"" + id + "\", which the file does not hold.");
        return;
    }
    // A use that leads back to itself is followed a few levels only.
    if (m_nUseDepth >= 16) {
        // Said once: a file of many such uses gives one line, not one each.
        if (!m_bUsesTooDeep)
            AddMessage("The use elements refer to each other in a circle.");
        m_bUsesTooDeep = true;
        return;
    }
    Style placed = style;
    CMatrix move;
    move.dx = static_cast<float>(Length(node, "x", style, SvgAxis::X, 0.0));
    move.dy = static_cast<float>(Length(node, "y", style, SvgAxis::Y, 0.0));
    placed.matrix = QxMatrixThen(move, style.matrix);
    const CXmlNode target(it->second);
    ++m_nUseDepth;
    if (SvgLocalName(target) == "symbol"sv) {
        // The symbol's view box fills the use's width and height (by
        // default the whole drawing's).
        const double w = Length(node, "width", style, SvgAxis::X, m_fViewportWidth);
        const double h = Length(node, "height", style, SvgAxis::Y, m_fViewportHeight);
        placed.matrix = QxMatrixThen(SvgViewportMatrix(target, 0.0, 0.0, w, h), placed.matrix);
        // Inside what fades as one its children fade as a group's do.
        if (m_nFading > 0 && !m_pRaster) {
            WalkFaded(target, placed, depth);
        } else {
            WalkChildren(target, placed, depth);
        }
    } else {
        // The referenced element is drawn as if it stood here, even inside defs.
        const std::string_view name = SvgLocalName(target);
        if (name == "defs"sv || IsSvgHiddenContainer(name)) {
            --m_nUseDepth;
            return;
        }
        Walk(target, placed, depth + 1);
    }
    --m_nUseDepth;
}

bool CImportSvg::ElementOutlines(const CXmlNode& node, const Style& style, std::vector<SvgOutline>& outlines,
                                 std::vector<SvgPathVertex>* pVertices)
{
    const std::string_view name = SvgLocalName(node);
    std::string error;
    const Style& s = style;
    auto addPolygon = [&](const std::vector<double>& pts, bool bClose) {
        SvgOutline o;
        for (size_t i = 0; i + 1 < pts.size(); i += 2) {
            SvgVertex v;
            v.x = pts[i];
            v.y = pts[i + 1];
            o.vertices.push_back(v);
        }
        o.bClosed = bClose;
        if (static_cast<int>(o.vertices.size()) > kSvgMaxShapeVertices) {
            o.vertices.resize(kSvgMaxShapeVertices);
            o.bTruncated = true;
        }
        outlines.push_back(std::move(o));
    };
    // The vertices of points in a row, as markers stand on them; a closed
    // row ends back at its first point.
    auto markPoints = [&](const std::vector<double>& pts, bool bClose) {
        if (!pVertices || pts.size() < 2)
            return;
        const size_t first = pVertices->size();
        for (size_t i = 0; i + 1 < pts.size(); i += 2) {
            SvgPathVertex v;
            v.x = pts[i];
            v.y = pts[i + 1];
            if (i >= 2) {
                v.inX = v.x - pts[i - 2];
                v.inY = v.y - pts[i - 1];
                v.bIn = true;
                SvgPathVertex& prev = pVertices->back();
                prev.outX = v.inX;
                prev.outY = v.inY;
                prev.bOut = true;
            }
            pVertices->push_back(v);
        }
        if (bClose && pVertices->size() - first >= 2) {
            SvgPathVertex end = (*pVertices)[first];
            SvgPathVertex& prev = pVertices->back();
            end.inX = end.x - prev.x;
            end.inY = end.y - prev.y;
            end.bIn = true;
            prev.outX = end.inX;
            prev.outY = end.inY;
            prev.bOut = true;
            (*pVertices)[first].inX = end.inX;
            (*pVertices)[first].inY = end.inY;
            (*pVertices)[first].bIn = true;
            pVertices->push_back(end);
        }
    };
    auto ellipse = [&](double cx, double cy, double rx, double ry) {
        char d[256];
        std::snprintf(d, sizeof d, "M%.9g %.9gA%.9g %.9g 0 0 1 %.9g %.9gA%.9g %.9g 0 0 1 %.9g %.9gZ", cx - rx, cy, rx,
                      ry, cx + rx, cy, rx, ry, cx - rx, cy);
        QxParseSvgPathData(d, outlines, error);
    };
    if (name == "rect"sv) {
        const double x = Length(node, "x", s, SvgAxis::X, 0.0), y = Length(node, "y", s, SvgAxis::Y, 0.0);
        const double w = Length(node, "width", s, SvgAxis::X, 0.0), h = Length(node, "height", s, SvgAxis::Y, 0.0);
        if (w <= 0.0 || h <= 0.0)
            return true;
        double rx = Length(node, "rx", s, SvgAxis::X, -1.0), ry = Length(node, "ry", s, SvgAxis::Y, -1.0);
        if (rx < 0.0)
            rx = ry;
        if (ry < 0.0)
            ry = rx;
        rx = std::clamp(rx, 0.0, w / 2.0);
        ry = std::clamp(ry, 0.0, h / 2.0);
        if (rx > 0.0 && ry > 0.0) {
            char d[512];
            std::snprintf(d, sizeof d,
                          "M%.9g %.9gH%.9gA%.9g %.9g 0 0 1 %.9g %.9gV%.9gA%.9g %.9g 0 0 1 %.9g %.9gH%.9g"
                          "A%.9g %.9g 0 0 1 %.9g %.9gV%.9gA%.9g %.9g 0 0 1 %.9g %.9gZ",
                          x + rx, y, x + w - rx, rx, ry, x + w, y + ry, y + h - ry, rx, ry, x + w - rx, y + h, x + rx,
                          rx, ry, x, y + h - ry, y + ry, rx, ry, x + rx, y);
            QxParseSvgPathData(d, outlines, error);
        } else {
            addPolygon({x, y, x + w, y, x + w, y + h, x, y + h}, true);
        }
    } else if (name == "circle"sv) {
        const double r = Length(node, "r", s, SvgAxis::Other, 0.0);
        if (r <= 0.0)
            return true;
        ellipse(Length(node, "cx", s, SvgAxis::X, 0.0), Length(node, "cy", s, SvgAxis::Y, 0.0), r, r);
    } else if (name == "ellipse"sv) {
        const double rx = Length(node, "rx", s, SvgAxis::X, 0.0), ry = Length(node, "ry", s, SvgAxis::Y, 0.0);
        if (rx <= 0.0 || ry <= 0.0)
            return true;
        ellipse(Length(node, "cx", s, SvgAxis::X, 0.0), Length(node, "cy", s, SvgAxis::Y, 0.0), rx, ry);
    } else if (name == "line"sv) {
        const std::vector<double> pts = {Length(node, "x1", s, SvgAxis::X, 0.0), Length(node, "y1", s, SvgAxis::Y, 0.0),
                                         Length(node, "x2", s, SvgAxis::X, 0.0), Length(node, "y2", s, SvgAxis::Y, 0.0)};
        addPolygon(pts, false);
        markPoints(pts, false);
    } else if (name == "polyline"sv || name == "polygon"sv) {
        // Pairs up to the first value that is no number, or up to an x
        // without its y; the pairs before it are drawn.
        std::vector<double> pts;
        CSvgTokenizer t(node.Attribute("points"));
        double v;
        while (t.ReadNumber(v))
            pts.push_back(CSvgTokenizer::SnapZero(v));
        if (!t.AtEnd() || pts.size() % 2) {
            SyntaxError("expecting float or integer", t.Context());
            if (pts.size() % 2)
                pts.pop_back();
        }
        markPoints(pts, name == "polygon"sv);
        // A last point that repeats the first closes the outline in its
        // place; two points that are one make nothing.
        bool bClose = name == "polygon"sv;
        const size_t n = pts.size();
        if (n >= 4 && pts[0] == pts[n - 2] && pts[1] == pts[n - 1]) {
            pts.resize(n - 2);
            bClose = true;
        }
        if (pts.size() < 4)
            return true;
        addPolygon(pts, bClose);
    } else if (name == "path"sv) {
        // Read on another core already, unless its markers need the vertices.
        bool bRead = true;
        if (pVertices || !m_pPathsAhead || !m_pPathsAhead->Take(node.Key(), outlines, error, bRead)) {
            bRead = QxParseSvgPathData(node.Attribute("d"), outlines, error, pVertices, &m_SpareVertices);
            for (SvgOutline& outline : outlines)
                QxReduceSvgOutline(outline);
        }
        if (!bRead)
            AddMessage(error);
    } else {
        return false;
    }
    return true;
}

namespace {

// Whether a contour of the outlines ends elsewhere than where it starts
// (a sub-path that was not closed).
bool HasOpenSvgContour(const std::vector<SvgOutline>& outlines)
{
    for (const SvgOutline& o : outlines) {
        if (o.bClosed)
            continue;
        for (size_t i = 0, start = 0; i < o.vertices.size(); ++i) {
            if (i > 0 && o.vertices[i].bRestart)
                start = i;
            const bool bLast = i + 1 == o.vertices.size() || o.vertices[i + 1].bRestart;
            if (bLast && i > start
                && (o.vertices[i].x != o.vertices[start].x || o.vertices[i].y != o.vertices[start].y))
                return true;
        }
    }
    return false;
}

// Whether every contour of the outlines lies on one straight line (its
// control points too), so that filling them covers nothing.
bool SvgOutlinesEncloseNothing(const std::vector<SvgOutline>& outlines)
{
    std::vector<std::pair<double, double>> points;
    const auto flat = [&points]() {
        if (points.size() < 3)
            return true;
        const auto& a = points.front();
        auto far = a;
        double most = 0.0;
        for (const auto& p : points)
            if (const double d = std::hypot(p.first - a.first, p.second - a.second); d > most)
                most = d, far = p;
        const double dx = far.first - a.first, dy = far.second - a.second;
        for (const auto& p : points)
            if (std::fabs(dx * (p.second - a.second) - dy * (p.first - a.first)) > 1e-9 * most * most)
                return false;
        return true;
    };
    for (const SvgOutline& o : outlines)
        for (size_t i = 0; i < o.vertices.size(); ++i) {
            if (i == 0 || o.vertices[i].bRestart) {
                if (!flat())
                    return false;
                points.clear();
            }
            if (o.vertices[i].bCurve)
                points.emplace_back(o.vertices[i].cx, o.vertices[i].cy);
            points.emplace_back(o.vertices[i].x, o.vertices[i].y);
        }
    return flat();
}

} // namespace

void CImportSvg::ImportElementShape(const CXmlNode& node, const Style& style, int depth)
{
    const std::string_view name = SvgLocalName(node);
    std::vector<SvgOutline> outlines;
    std::vector<SvgPathVertex> vertices;
    const bool bMarkers = !style.markerStart.empty() || !style.markerMid.empty() || !style.markerEnd.empty();
    if (!ElementOutlines(node, style, outlines, bMarkers ? &vertices : nullptr)) {
        // Unknown elements may still hold drawable content.
        for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling())
            Walk(child, style, depth + 1);
        return;
    }
    // A path's outlines read ahead go back to be freed where they were made.
    struct GiveBack
    {
        CSvgPathsAhead* pAhead;
        std::vector<SvgOutline>& outlines;
        ~GiveBack()
        {
            if (pAhead)
                pAhead->GiveBackLater(std::move(outlines));
        }
    } giveBack{name == "path"sv ? m_pPathsAhead.get() : nullptr, outlines};
    // Else their vertex lists serve the next paths the walk reads itself.
    struct KeepSpare
    {
        bool bKeep;
        std::vector<SvgOutline>& outlines;
        std::vector<std::vector<SvgVertex>>& spare;
        ~KeepSpare()
        {
            if (!bKeep)
                return;
            try {
                spare.reserve(kSpareLists);
            } catch (...) {
                return;
            }
            for (SvgOutline& o : outlines)
                if (o.vertices.capacity() > 0 && o.vertices.capacity() <= kSpareVertices
                    && spare.size() < kSpareLists) {
                    o.vertices.clear();
                    spare.push_back(std::move(o.vertices));
                }
        }
    } keepSpare{!giveBack.pAhead, outlines, m_SpareVertices};
    // A dashed stroke is its dashes, each an open outline of its own above
    // the fill.
    std::vector<SvgOutline> dashes;
    if (style.bStroke && style.pDashes && DashOutlines(outlines, style, dashes)) {
        const bool bLine = name == "line"sv;
        if (style.bFill && !bLine) {
            Style fillStyle = style;
            fillStyle.bStroke = false;
            if (name == "path"sv)
                QxJoinSvgContours(outlines, style.bEvenOdd);
            AddOutlineShapes(outlines, fillStyle, node.Attribute("id"), name == "path"sv);
        }
        Style strokeStyle = style;
        strokeStyle.bFill = false;
        strokeStyle.fillUrl.clear();
        AddOutlineShapes(dashes, strokeStyle, style.bFill && !bLine ? std::string() : std::string(node.Attribute("id")),
                         name == "path"sv);
        if (bMarkers && (name == "path"sv || bLine || name == "polyline"sv || name == "polygon"sv))
            DrawMarkers(style, vertices, depth);
        return;
    }
    // A filled path is one shape of all its sub-paths, by its fill rule.
    // The fill closes the open ones, but their stroke ends where they end:
    // it goes above the fill as an unfilled shape of the sub-paths as read.
    if (name == "path"sv && style.bFill && style.bStroke && HasOpenSvgContour(outlines)) {
        std::vector<SvgOutline> strokes = outlines;
        QxJoinSvgContours(outlines, style.bEvenOdd);
        Style fillStyle = style;
        fillStyle.bStroke = false;
        // The id names the fill (the stroke when nothing is filled).
        const bool bFilled = !SvgOutlinesEncloseNothing(outlines);
        if (bFilled)
            AddOutlineShapes(outlines, fillStyle, node.Attribute("id"), true);
        Style strokeStyle = style;
        strokeStyle.bFill = false;
        strokeStyle.fillUrl.clear();
        AddOutlineShapes(strokes, strokeStyle, bFilled ? std::string() : std::string(node.Attribute("id")), true);
        if (bMarkers)
            DrawMarkers(style, vertices, depth);
        return;
    }
    if (name == "path"sv && style.bFill)
        QxJoinSvgContours(outlines, style.bEvenOdd);
    if (name == "line"sv) {
        // A line's own style: it is never filled.
        Style lineStyle = style;
        lineStyle.bFill = false;
        lineStyle.fillUrl.clear();
        AddOutlineShapes(outlines, lineStyle, node.Attribute("id"));
    } else {
        AddOutlineShapes(outlines, style, node.Attribute("id"), name == "path"sv);
    }
    // Markers belong to paths, lines, polylines and polygons, drawn above them.
    if (bMarkers && (name == "path"sv || name == "line"sv || name == "polyline"sv || name == "polygon"sv))
        DrawMarkers(style, vertices, depth);
}

bool CImportSvg::DashOutlines(const std::vector<SvgOutline>& outlines, const Style& style,
                               std::vector<SvgOutline>& dashes)
{
    // The outlines as a painted path ('M', 'L', and each quadratic curve
    // as the cubic it is), cut by the EPS import's dasher in element units.
    std::vector<EpsPathElement> path;
    for (const SvgOutline& outline : outlines) {
        double atX = 0.0, atY = 0.0;
        for (size_t i = 0; i < outline.vertices.size(); ++i) {
            const SvgVertex& v = outline.vertices[i];
            EpsPathElement e;
            if (i == 0 || v.bRestart) {
                if (i > 0 && outline.bClosed)
                    path.push_back(EpsPathElement{'Z', {}});
                e.op = 'M';
                e.p[0] = v.x, e.p[1] = v.y;
            } else if (v.bCurve) {
                e.op = 'C';
                e.p[0] = atX + 2.0 / 3.0 * (v.cx - atX), e.p[1] = atY + 2.0 / 3.0 * (v.cy - atY);
                e.p[2] = v.x + 2.0 / 3.0 * (v.cx - v.x), e.p[3] = v.y + 2.0 / 3.0 * (v.cy - v.y);
                e.p[4] = v.x, e.p[5] = v.y;
            } else {
                e.op = 'L';
                e.p[0] = v.x, e.p[1] = v.y;
            }
            path.push_back(e);
            atX = v.x, atY = v.y;
        }
        if (outline.bClosed && !outline.vertices.empty())
            path.push_back(EpsPathElement{'Z', {}});
    }
    EpsDash dash;
    dash.lengths = *style.pDashes;
    dash.offset = style.dashOffset;
    // The dashes of the whole file count against one bound, so that many
    // finely dashed strokes do not make millions of shapes.
    if (path.empty() || !QxDashEpsPath(path, dash))
        return false;
    const size_t pieces = static_cast<size_t>(
        std::count_if(path.begin(), path.end(), [](const EpsPathElement& e) { return e.op == 'M'; }));
    if (m_nDashPieces + pieces > kEpsMostDashPiecesInAll)
        return false;
    m_nDashPieces += pieces;
    // Back to outlines: a cut cubic of a quadratic is a quadratic, whose
    // control point its first control point gives.
    double atX = 0.0, atY = 0.0;
    for (const EpsPathElement& e : path) {
        SvgVertex v;
        if (e.op == 'M') {
            dashes.emplace_back();
        } else if (dashes.empty()) {
            continue;
        } else if (e.op == 'C') {
            v.bCurve = true;
            v.cx = atX + 1.5 * (e.p[0] - atX);
            v.cy = atY + 1.5 * (e.p[1] - atY);
            v.x = e.p[4], v.y = e.p[5];
        }
        if (e.op == 'M' || e.op == 'L')
            v.x = e.p[0], v.y = e.p[1];
        if (e.op == 'M' || e.op == 'L' || e.op == 'C') {
            dashes.back().vertices.push_back(v);
            atX = v.x, atY = v.y;
        }
    }
    return true;
}

const CImportSvg::Gradient* CImportSvg::FindGradient(const std::string& id)
{
    if (const auto found = m_Gradients.find(id); found != m_Gradients.end())
        return found->second.get();
    const auto it = m_Ids.find(id);
    if (it == m_Ids.end())
        return nullptr;
    const CXmlNode node(it->second);
    const std::string_view name = SvgLocalName(node);
    if (name != "linearGradient"sv && name != "radialGradient"sv)
        return nullptr;
    auto g = std::make_unique<Gradient>();
    ReadGradient(node, *g, 0);
    return (m_Gradients[id] = std::move(g)).get();
}

// A gradient's values: those of the gradients its href leads to first, then
// its own; stops come from the first element in the chain that has any.
void CImportSvg::ReadGradient(const CXmlNode& node, Gradient& g, int depth)
{
    const std::string_view name = SvgLocalName(node);
    if (depth < 16) {
        const std::string ref = SvgReferencedId(SvgHref(node));
        const auto it = m_Ids.find(ref);
        if (!ref.empty() && it != m_Ids.end()) {
            const CXmlNode base(it->second);
            const std::string_view baseName = SvgLocalName(base);
            if (baseName == "linearGradient"sv || baseName == "radialGradient"sv)
                ReadGradient(base, g, depth + 1);
        }
    }
    g.bLinear = name == "linearGradient"sv;
    Style none;
    auto fraction = [&](const char* attribute, double& target, SvgAxis axis) {
        const char* a = node.HasAttribute(attribute) ? node.Attribute(attribute) : nullptr;
        if (!a)
            return;
        std::string_view text = TrimSvg(a);
        double v;
        if (!text.empty() && text.back() == '%') {
            if (CSvgTokenizer::ParseLeadingNumber(text, v))
                target = g.bUserSpace ? v / 100.0 * (axis == SvgAxis::Y ? m_fViewportHeight : m_fViewportWidth)
                                      : v / 100.0;
        } else if (ParseLength(text, v, none, axis)) {
            target = v;
        }
    };
    if (const char* units = node.HasAttribute("gradientUnits") ? node.Attribute("gradientUnits") : nullptr)
        g.bUserSpace = std::string_view(units) == "userSpaceOnUse"sv;
    if (g.bLinear) {
        fraction("x1", g.x1, SvgAxis::X);
        fraction("y1", g.y1, SvgAxis::Y);
        fraction("x2", g.x2, SvgAxis::X);
        fraction("y2", g.y2, SvgAxis::Y);
    } else {
        fraction("cx", g.cx, SvgAxis::X);
        fraction("cy", g.cy, SvgAxis::Y);
        fraction("r", g.r, SvgAxis::Other);
    }
    if (node.HasAttribute("spreadMethod")) {
        const std::string_view spread = TrimSvg(node.Attribute("spreadMethod"));
        g.spread = spread == "reflect"sv  ? Gradient::Spread::Reflect
                   : spread == "repeat"sv ? Gradient::Spread::Repeat
                                          : Gradient::Spread::Pad;
    }
    if (const char* t = node.HasAttribute("gradientTransform") ? node.Attribute("gradientTransform") : nullptr) {
        std::string error;
        CMatrix m;
        if (QxParseSvgTransform(t, m, error))
            g.transform = m;
        else
            AddMessage(error);
    }
    std::vector<Gradient::Stop> stops;
    double last = 0.0;
    for (CXmlNode stop = node.FirstChild(); stop; stop = stop.NextSibling()) {
        if (!stop.IsElement() || SvgLocalName(stop) != "stop"sv)
            continue;
        Style s;
        s.crFill = 0;
        COLORREF color = 0;
        double opacity = 1.0;
        auto apply = [&](std::string_view property, std::string_view value) {
            value = TrimSvg(value);
            if (property == "stop-color"sv) {
                if (!QxParseSvgColor(value, color))
                    AddMessage("Unknown colour \"" + std::string(value) + "\".");
            } else if (property == "stop-opacity"sv) {
                double v;
                if (CSvgTokenizer::ParseLeadingNumber(value, v))
                    opacity = std::clamp(v, 0.0, 1.0);
            }
        };
        apply("stop-color", stop.HasAttribute("stop-color") ? stop.Attribute("stop-color") : "black");
        if (stop.HasAttribute("stop-opacity"))
            apply("stop-opacity", stop.Attribute("stop-opacity"));
        ForEachDeclaration(stop.Attribute("style"), apply);
        double offset = 0.0;
        std::string_view text = TrimSvg(stop.Attribute("offset"));
        if (CSvgTokenizer::ParseLeadingNumber(text, offset) && !text.empty() && text.back() == '%')
            offset /= 100.0;
        // Offsets never fall back: a smaller one is taken as the one before.
        offset = std::max(std::clamp(offset, 0.0, 1.0), last);
        last = offset;
        stops.push_back({offset, color, opacity});
    }
    if (!stops.empty())
        g.stops = std::move(stops);
}

CString CImportSvg::NextShapeName()
{
    if (m_nNextShapeNumber < 0) {
        CString first;
        m_Movie.MakeDefaultShapeName(first);
        m_nNextShapeNumber = std::atoi(static_cast<const char*>(first) + 1);
    }
    // "S" and the number, without the general formatter (one per shape).
    char text[16] = "S";
    const auto written = std::to_chars(text + 1, text + sizeof text - 1, m_nNextShapeNumber++);
    *written.ptr = '\0';
    return CString(text);
}

int CImportSvg::NextLevel()
{
    if (m_nNextLevel < 0) {
        int top = -1;
        for (int i = 0; i < m_Movie.GetShapeParentCount(); ++i)
            if (const CShapeParent* p = m_Movie.GetShapeParent(i))
                top = std::max(top, p->GetLevel());
        m_nNextLevel = top + 1;
    }
    return m_nNextLevel++;
}

void CImportSvg::AddOutlineShapes(std::vector<SvgOutline>& outlines, const Style& style, const std::string& id,
                                  bool bPath)
{
    const Gradient* pGradient = style.bFill && !style.fillUrl.empty() ? FindGradient(style.fillUrl) : nullptr;
    // A pattern fills with the picture of its tile, which repeats.
    CShapeBitmap* pPicture = nullptr;
    CMatrix pictureMatrix;
    // Within a pattern's own tile a pattern fill is a tile drawn inside it.
    CXmlNode nestedPattern;
    if (style.bFill && !style.fillUrl.empty() && !pGradient) {
        const auto it = m_Ids.find(style.fillUrl);
        if (it != m_Ids.end() && SvgLocalName(CXmlNode(it->second)) == "pattern"sv) {
            if (m_pRaster)
                nestedPattern = CXmlNode(it->second);
            else
                pPicture = PatternPicture(CXmlNode(it->second), outlines, style, pictureMatrix);
        } else {
            AddMessage("The fill refers to \"" + style.fillUrl + "\", which is no gradient of the file.");
        }
    }
    const bool bFill = style.bFill && (style.fillUrl.empty() || pGradient || pPicture);
    int thickness = 0;
    // A stroke of half a unit or less is drawn one unit wide, as faint as
    // its width is a share of the unit: as much of its colour as the
    // file's, where the unit would give it twice as much or more.
    double thinShare = 1.0;
    if (style.bStroke && style.bWholeWidth) {
        thickness = static_cast<int>(std::clamp(style.strokeWidth, 0.0, double(kMaxReadBorderThickness)));
    } else if (style.bStroke) {
        // The width as the element's transform draws it, in whole units, a
        // fraction of a tenth or more counting as one more. An outline
        // without fill keeps a thin border where its positive width came to
        // nothing.
        const double width = QxScaledStrokeWidth(style.matrix, style.strokeWidth);
        thickness = static_cast<int>(std::clamp(width + 0.9, 0.0, double(kMaxReadBorderThickness)));
        if (thickness == 0 && !bFill && style.strokeWidth > 0.0)
            thickness = 1;
        if (thickness == 1 && width > 0.0 && width <= 0.5)
            thinShare = width;
    }
    if (!bFill && thickness == 0 && !(style.bStroke && style.bWholeWidth) && !m_pRaster)
        return;   // nothing of it would show
    // Paths are drawn as symbols when the program draws its outlines so: an
    // instance in the key frame of a symbol whose drawing holds the outline.
    const bool bSymbols = bPath && m_bSymbols;
    // A stroke that names a gradient is drawn in the mean of its stops'
    // colours and opacities (black when it names none).
    // The mean colour of a gradient's stops, and its opacity's factor.
    const auto takeMeanStop = [](const Gradient& gradient, COLORREF& color, double& opacity) {
        double r = 0, g = 0, b = 0, a = 0;
        for (const Gradient::Stop& stop : gradient.stops) {
            r += GetRValue(stop.color), g += GetGValue(stop.color), b += GetBValue(stop.color);
            a += stop.opacity;
        }
        const double n = static_cast<double>(gradient.stops.size());
        color = RGB(static_cast<int>(r / n + 0.5), static_cast<int>(g / n + 0.5), static_cast<int>(b / n + 0.5));
        opacity *= a / n;
    };
    COLORREF crStroke = style.crStroke;
    double strokeOpacity = style.strokeOpacity * style.opacity;
    if (style.bStroke && !style.strokeUrl.empty()) {
        crStroke = 0;
        const Gradient* pStroke = FindGradient(style.strokeUrl);
        if (pStroke && !pStroke->stops.empty())
            takeMeanStop(*pStroke, crStroke, strokeOpacity);
    }
    const auto addShape = [&](const SvgOutline& outline, const std::vector<QxOutlineVertex>& points,
                              SvgOutline* pBehind = nullptr) {
        if (m_pRaster) {
            // Into the pattern's tile (or the filter's picture).
            COLORREF crFill = style.crFill;
            double fillOpacity = style.fillOpacity * style.opacity;
            SetRasterClip(style);
            const bool bPainted = bFill && pGradient && !nestedPattern
                                  && FillGradientInRaster(*pGradient, outline, points, style, fillOpacity);
            if (nestedPattern)
                FillWithNestedPattern(nestedPattern, outlines, style, points);
            SetRasterClip(style);
            DrawInRaster(points, outline.bClosed, bFill && !bPainted, crFill, fillOpacity, style.bEvenOdd,
                         style.bStroke ? QxScaledStrokeWidth(style.matrix, style.strokeWidth) : 0.0, crStroke,
                         strokeOpacity);
            return;
        }
        AddOutlineShape(outline, points, style, id, bSymbols && !pPicture, bFill, thickness, crStroke,
                        strokeOpacity * thinShare,
                        pGradient, pPicture, pPicture ? &pictureMatrix : nullptr, pBehind);
    };
    // The walk's own memory for the mapped outlines (a pattern's tile drawn
    // in the middle takes another).
    std::vector<QxOutlineVertex> mapped = std::move(m_Mapped);
    struct KeepMapped
    {
        std::vector<QxOutlineVertex>& mine;
        std::vector<QxOutlineVertex>& kept;
        ~KeepMapped() { kept = std::move(mine); }
    } keepMapped{mapped, m_Mapped};
    for (SvgOutline& outline : outlines) {
        // A contour needs two points to show.
        if (outline.vertices.size() < 2)
            continue;
        // A path read ahead that lies surely within the frame's range, shown
        // unclipped in the key frame: its vertices are written behind the
        // walk.
        if (m_pShapesBehind && !style.bClip && !m_pRaster && !pPicture
            && QxSvgOutlineSurelyInRange(outline, style.matrix)) {
            mapped.clear();
            addShape(outline, mapped, &outline);
            continue;
        }
        // The outline mapped into the frame, handed to the shape whole; one
        // that reaches beyond the frame's range, or holds a value that is no
        // number, is left out.
        mapped.resize(outline.vertices.size());
        QxOutlineVertex* pMapped = mapped.data();
        // (A value that is no number fails the comparison too.)
        bool bBeyond = false;
        auto beyond = [](double a) { return !(std::fabs(a) <= kSvgMostCoordinate); };
        const SvgMapTerms terms(style.matrix);
        for (SvgVertex v : outline.vertices) {
            terms.Map(v.x, v.y);
            QxOutlineVertex& m = *pMapped++;
            m.x = static_cast<float>(v.x);
            m.y = static_cast<float>(v.y);
            m.bCurve = v.bCurve;
            m.bRestart = v.bRestart;
            bBeyond = bBeyond || beyond(v.x) || beyond(v.y);
            if (v.bCurve) {
                terms.Map(v.cx, v.cy);
                m.cx = static_cast<float>(v.cx);
                m.cy = static_cast<float>(v.cy);
                bBeyond = bBeyond || beyond(v.cx) || beyond(v.cy);
            } else {
                m.cx = m.cy = 0.0f;
            }
        }
        if (bBeyond) {
            if (!m_bOutOfRange)
                AddMessage("A shape lies beyond the drawing's range (or has a value that is no number); it is left out.");
            m_bOutOfRange = true;
            continue;
        }
        if (style.bClip && !m_pRaster) {
            // The pieces of the outline inside the clip, each a shape (a
            // pattern's tile takes the clip as it draws).
            for (const std::vector<QxOutlineVertex>& piece : CutToStyleClip(mapped, outline.bClosed, style))
                if (piece.size() >= 2)
                    addShape(outline, piece);
        } else {
            addShape(outline, mapped);
        }
    }
}

void CImportSvg::AddOutlineShape(const SvgOutline& outline, const std::vector<QxOutlineVertex>& mapped,
                                 const Style& style, const std::string& id, bool bSymbols, bool bFill, int thickness,
                                 COLORREF crStroke, double strokeOpacity, const Gradient* pGradient,
                                 CShapeBitmap* pPicture, const CMatrix* pPictureMatrix, SvgOutline* pBehind)
{
    {
        const BOOL bClosed = outline.bClosed ? TRUE : FALSE;
        NSidedByFrame* pShape = nullptr;   // the outline's holder
        ShapeByFrame* pPlaced = nullptr;   // what enters the key frame
        CString name;
        if (bSymbols) {
            CString drawingName;
            m_Movie.MakeDefaultSpriteName(drawingName);
            auto* pDrawing = new CNonTextGlyphParent(drawingName, bClosed);
            pDrawing->SetLevel(NextLevel());
            m_Movie.AddSymbolGlyphParent(pDrawing);
            pShape = new CNonTextGlyph(pDrawing, style.crFill, thickness, crStroke, bFill ? 1 : 0);
            auto* pHolder = new CGlyphHolder;
            m_Movie.AddGlyphHolder(pHolder);
            pHolder->SetShape(pShape);
            name = NextShapeName();
            auto* pSymbol = new CShapeNonText(name, pHolder);
            pSymbol->SetLevel(NextLevel());
            m_Movie.AddShapeParent(pSymbol);
            pPlaced = new CNonTextByFrame(pSymbol, style.crFill, thickness, crStroke, bFill ? 1 : 0);
        } else {
            name = NextShapeName();
            auto* pParent = new NSidedShape(name, bClosed);
            pParent->SetLevel(NextLevel());
            m_Movie.AddShapeParent(pParent);
            pShape = new NSidedByFrame(pParent, style.crFill, thickness, crStroke, bFill ? 1 : 0);
            pPlaced = pShape;
        }
        // The id names the definition of the outline's holder.
        if (!id.empty() && std::isalpha(static_cast<unsigned char>(id[0])) && id.find(' ') == std::string::npos
            && QxModelHost().IsInstanceNameFree(id.c_str()))
            pShape->GetParentShape()->SetName(id.c_str());
        // The room of the vertices written behind the walk, once the
        // outline has served here.
        QxOutlineRoom room;
        const int count = pBehind ? static_cast<int>(pBehind->vertices.size()) : 0;
        const bool bBehind
            = pBehind && pBehind->curves >= 0
              && pShape->ReserveOutline(count, pBehind->curves, room,
                                        RunsFor(ShapeWVByFrame::OutlineBytes(count, pBehind->curves)), true);
        // Handed over as the shape is done (or left on a failure), so that
        // no room stays unwritten.
        struct WriteBehind
        {
            CSvgShapesBehind* pBehind;
            const QxOutlineRoom& room;
            const CMatrix& matrix;
            SvgOutline* pOutline;
            ~WriteBehind()
            {
                if (pBehind)
                    pBehind->Write(room, matrix, std::move(*pOutline));
            }
        } writeBehind{bBehind ? m_pShapesBehind.get() : nullptr, room, style.matrix, pBehind};
        if (!bBehind && pBehind) {
            // Mapped here instead.
            std::vector<QxOutlineVertex> here(pBehind->vertices.size());
            const SvgMapTerms terms(style.matrix);
            for (size_t i = 0; i < here.size(); ++i)
                QxMapSvgVertex(terms, pBehind->vertices[i], here[i]);
            PutOutline(*pShape, here.data(), count);
        } else if (!pBehind) {
            PutOutline(*pShape, mapped.data(), static_cast<int>(mapped.size()));
        }
        if (outline.bTruncated)
            AddMessage("There are too many vertices for this shape so skipping the rest. - shape "
                       + std::string(static_cast<const char*>(name)));
        for (ShapeByFrame* p : {static_cast<ShapeByFrame*>(pShape), pPlaced}) {
            if (bFill)
                p->SetFilled();
            else
                p->SetUnfilled();
        }
        if (style.fillOpacity * style.opacity < 1.0)
            pPlaced->SetBodyTransparency(SvgTransparency(style.fillOpacity * style.opacity));
        if (strokeOpacity < 1.0)
            pShape->SetBorderTransparency(SvgTransparency(strokeOpacity));
        if (pGradient) {
            if (CGradient* p = MakeGradient(*pGradient, outline, style, style.bClip ? &mapped : nullptr))
                pShape->SetGradient(p);
        }
        if (pPicture && pPictureMatrix) {
            // The picture's pixels lie in the key frame as the pattern's tile.
            CShapeParent* pParent = pShape->GetParentShape();
            pParent->SetShapeBitmap(pPicture);
            const CMatrix& m = *pPictureMatrix;
            pShape->SetBitmapScaleX(m.m11);
            pShape->SetBitmapSkew0(m.m12);
            pShape->SetBitmapSkew1(m.m21);
            pShape->SetBitmapScaleY(m.m22);
            pShape->SetBitmapTx(m.dx);
            pShape->SetBitmapTy(m.dy);
            m_Movie.ForEachShapeInFrames(pParent);
        }
        AddToFrame(pPlaced, &style);
    }
}

void CImportSvg::ReportLeftOut()
{
    // Said once the file is read, without the last id (they are totals).
    const struct
    {
        int count;
        const char* text;
    } parts[] = {
        {m_nImages, "Images left out (only embedded PNG or JPEG pictures and picture files in the drawing's folder are imported): "},
        {m_nPatterns, "Pattern fills left out (the tile could not be written, or the tiles would take too many "
                      "pixels; the shapes are not filled): "},
        {m_nPatternsApproximated, "Pattern fills drawn in part (patterns inside pattern tiles more than three "
                                  "deep are left out of them): "},
        {m_nClipped, "Clipping paths not applied (the clip path is not in the file or holds nothing to measure; the "
                     "shapes are imported whole): "},
        {m_nClipsApproximated, "Clipping paths drawn in part (text in a clip path is left out, and clips of clips "
                               "more than eight deep; a clip within a clip past the work the file's size allows, or "
                               "whose overlap has more points than a shape holds, is taken within the other's box): "},
        {m_nMasked, "Masks not applied (the shapes are imported whole): "},
        {m_nMasksApproximated, "Masks drawn in part (a mask is taken as the area of its shapes at one opacity: its "
                               "gradients and pictures by their mean lightness, its black shapes, strokes and text "
                               "left out): "},
        {m_nMarked, "Markers left out (the marker is not in the file): "},
        {m_nForeign, "Foreign objects left out: "},
        {m_nFadesApproximated, "Groups that fade as one drawn in part (where their shapes cannot be cut to what "
                               "covers them, past the work the file's size allows or under text, they fade one by "
                               "one and show through one another): "},
        {m_nFiltered, "Filters left out (the elements are drawn without their blur, shadow or other effect): "},
        {m_nFlowed, "Flowed text left out (text flowed into a shape, which SVG viewers do not draw): "},
    };
    for (const auto& p : parts)
        if (p.count > 0)
            m_Messages.Add(CString((p.text + std::to_string(p.count) + ".").c_str()));
}

void CImportSvg::AddToFrame(ShapeByFrame* pShape, const Style* pStyle)
{
    // Shapes in a row under the same clip area share one mask shape above them.
    const std::shared_ptr<const SvgClipRegion>& region = pStyle ? pStyle->pRegion : std::shared_ptr<const SvgClipRegion>();
    if (region != m_pRunRegion) {
        CloseClipRun(pShape);
        m_pRunRegion = region;
        m_nRunShapes = 0;
    }
    if (region)
        ++m_nRunShapes;
    pShape->Select();
    m_ToEnter.push_back(pShape);
    m_Shapes.push_back(pShape);
}

void CImportSvg::CloseClipRun(ShapeByFrame* pNext)
{
    if (!m_pRunRegion || m_nRunShapes == 0 || m_pRunRegion->IsEmpty())
        return;
    // The mask takes the level the next shape took, which takes the next one.
    CShapeParent* pNextParent = pNext ? pNext->GetParentShape() : nullptr;
    const int level = pNextParent ? pNextParent->GetLevel() : NextLevel();
    if (pNextParent)
        pNextParent->SetLevel(NextLevel());
    std::vector<QxOutlineVertex> outline(m_pRunRegion->vertices.size());
    int contours = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const SvgVertex& v = m_pRunRegion->vertices[i];
        outline[i].x = static_cast<float>(v.x);
        outline[i].y = static_cast<float>(v.y);
        outline[i].cx = static_cast<float>(v.cx);
        outline[i].cy = static_cast<float>(v.cy);
        outline[i].bCurve = v.bCurve;
        outline[i].bRestart = v.bRestart;
        contours += v.bRestart ? 1 : 0;
    }
    // One contour is a plain outline.
    if (contours <= 1)
        outline.front().bRestart = false;
    auto* pParent = new NSidedShape(NextShapeName(), TRUE);
    pParent->SetLevel(level);
    m_Movie.AddShapeParent(pParent);
    // It masks the shapes of the run.
    pParent->SetIsMask(1);
    pParent->SetMaskDepth(m_nRunShapes);
    m_MaskParents.push_back(pParent);
    auto* pMask = new NSidedByFrame(pParent, RGB(0, 0, 0), 0, RGB(0, 0, 0), 1);
    pMask->AppendOutline(outline.data(), static_cast<int>(outline.size()));
    pMask->SetFilled();
    pMask->Select();
    // The shapes of the run are linked to it (the links its own pass of the
    // key frame would give them).
    for (size_t i = m_ToEnter.size() - static_cast<size_t>(std::min<size_t>(m_nRunShapes, m_ToEnter.size()));
         i < m_ToEnter.size(); ++i)
        m_ToEnter[i]->SetLinkedShape(pMask);
    m_ToEnter.push_back(pMask);
    m_Shapes.push_back(pMask);
    m_nRunShapes = 0;
}

void CImportSvg::EnterFrame()
{
    // The shapes' vertices written behind the walk are whole first.
    if (m_pShapesBehind)
        m_pShapesBehind->Finish();
    CloseClipRun(nullptr);
    m_pRunRegion.reset();
    m_nRunShapes = 0;
    // As AddShape one after another; an empty key frame takes them without
    // a look at what it holds.
    if (!m_ToEnter.empty())
        m_Frame.AddDistinctShapes(m_ToEnter);
    m_ToEnter.clear();
}

CMatrix CImportSvg::GradientToFrame(const Gradient& g, const std::array<double, 4>& box, const Style& style)
{
    // Gradient coordinates to element coordinates.
    CMatrix toElement = g.transform;
    if (!g.bUserSpace) {
        CMatrix unitBox;
        unitBox.m11 = static_cast<float>(std::max(box[2] - box[0], 1e-6));
        unitBox.m22 = static_cast<float>(std::max(box[3] - box[1], 1e-6));
        unitBox.dx = static_cast<float>(box[0]);
        unitBox.dy = static_cast<float>(box[1]);
        toElement = QxMatrixThen(toElement, unitBox);
    }
    return QxMatrixThen(toElement, style.matrix);
}

// The gradient placed on the shape: the model's gradient is a square of
// unit size (-0.5 to 0.5 on each axis; a linear ramp along its x, a radial
// one reaching its edge at radius 0.5) mapped into the shape's box, its
// terms as fractions of the box.
CGradient* CImportSvg::MakeGradient(const Gradient& g, const SvgOutline& local, const Style& style,
                                    const std::vector<QxOutlineVertex>* pCut) const
{
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    double lleft = 1e300, ltop = 1e300, lright = -1e300, lbottom = -1e300;
    for (const SvgVertex& v0 : local.vertices) {
        SvgVertex v = v0;
        lleft = std::min(lleft, v.x);
        lright = std::max(lright, v.x);
        ltop = std::min(ltop, v.y);
        lbottom = std::max(lbottom, v.y);
        QxMapPoint(style.matrix, v.x, v.y);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    if (left > right)
        return nullptr;
    // A shape the clip cut has the box of what is left.
    if (pCut && !pCut->empty()) {
        left = top = 1e300;
        right = bottom = -1e300;
        for (const QxOutlineVertex& v : *pCut) {
            left = std::min(left, double(v.x));
            right = std::max(right, double(v.x));
            top = std::min(top, double(v.y));
            bottom = std::max(bottom, double(v.y));
        }
    }
    const double w = std::max(right - left, 1.0), h = std::max(bottom - top, 1.0);
    const CMatrix toFrame = GradientToFrame(g, {lleft, ltop, lright, lbottom}, style);
    // The unit square in gradient coordinates.
    CMatrix unit;
    if (g.bLinear) {
        const double dx = g.x2 - g.x1, dy = g.y2 - g.y1;
        unit.m11 = static_cast<float>(dx);
        unit.m12 = static_cast<float>(dy);
        unit.m21 = static_cast<float>(-dy);
        unit.m22 = static_cast<float>(dx);
        unit.dx = static_cast<float>((g.x1 + g.x2) / 2.0);
        unit.dy = static_cast<float>((g.y1 + g.y2) / 2.0);
        if (dx == 0.0 && dy == 0.0)
            unit.m11 = unit.m22 = 1e-6f;
    } else {
        unit.m11 = unit.m22 = static_cast<float>(2.0 * g.r);
        unit.dx = static_cast<float>(g.cx);
        unit.dy = static_cast<float>(g.cy);
    }
    CMatrix m = QxMatrixThen(unit, toFrame);
    // A gradient that reflects or repeats is drawn as one that pads over
    // the periods the shape's box reaches (the stops taken again in each),
    // when they take few enough bands.
    std::vector<Gradient::Stop> stops = g.stops;
    CMatrix toUnit = m;
    toUnit.Invert();
    const double det = static_cast<double>(m.m11) * m.m22 - static_cast<double>(m.m21) * m.m12;
    constexpr int kMostBands = 15;
    const bool bSpreads = g.spread != Gradient::Spread::Pad && !stops.empty() && std::isfinite(det)
                          && std::fabs(det) > 1e-12;
    if (bSpreads && !g.bLinear) {
        // A radial one's periods are rings about its centre, out to the
        // box's farthest corner (the farthest point of the box).
        double farthest = 0.0;
        for (const auto& corner : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
            double u = corner.first, v = corner.second;
            QxMapPoint(toUnit, u, v);
            farthest = std::max(farthest, 2.0 * std::hypot(u, v));
        }
        const double periods = std::ceil(farthest);
        if (std::isfinite(periods) && periods > 1.0 && periods * static_cast<double>(stops.size()) <= kMostBands) {
            stops = QxStopsOverPeriods(
                stops, g.spread == Gradient::Spread::Reflect, 0, static_cast<int>(periods),
                [](Gradient::Stop& s) -> double& { return s.offset; },
                [](const Gradient::Stop& a, const Gradient::Stop& b) {
                    return a.color == b.color && a.opacity == b.opacity;
                });
            // The unit square now reaches the last ring.
            m = QxMatrixThen(QxSvgAffine(periods, 0, 0, periods, 0, 0), m);
        }
    }
    if (bSpreads && g.bLinear) {
        // Where along the gradient (0 at its start, 1 at its end) the box's
        // corners lie.
        double lowest = 1e300, highest = -1e300;
        for (const auto& corner : {std::pair{left, top}, {right, top}, {right, bottom}, {left, bottom}}) {
            double u = corner.first, v = corner.second;
            QxMapPoint(toUnit, u, v);
            const double t = u + 0.5;
            lowest = std::min(lowest, t);
            highest = std::max(highest, t);
        }
        const double first = std::floor(lowest), last = std::ceil(highest);
        const double periods = last - first;
        if (std::isfinite(periods) && periods > 1.0 && periods * static_cast<double>(stops.size()) <= kMostBands) {
            // Of the first period only its parity matters (which way a
            // reflection starts), and first may lie past an int.
            const int parity = static_cast<int>(std::fmod(first, 2.0));
            stops = QxStopsOverPeriods(
                stops, g.spread == Gradient::Spread::Reflect, parity, static_cast<int>(periods),
                [](Gradient::Stop& s) -> double& { return s.offset; },
                [](const Gradient::Stop& a, const Gradient::Stop& b) {
                    return a.color == b.color && a.opacity == b.opacity;
                });
            // The unit square now spans those periods.
            m = QxMatrixThen(QxSvgAffine(periods, 0, 0, 1, (first + last) / 2.0 - 0.5, 0), m);
        }
    }
    auto* p = new CGradient;
    p->SetLinear(g.bLinear ? 1 : 0);
    p->m_fScaleX = static_cast<float>(m.m11 / w);
    p->m_fScaleY = static_cast<float>(m.m22 / h);
    p->m_fRotateB = static_cast<float>(m.m12 / w);
    p->m_fRotateC = static_cast<float>(m.m21 / h);
    p->m_fTranslateX = static_cast<float>((m.dx - left) / w);
    p->m_fTranslateY = static_cast<float>((m.dy - top) / h);
    // A stop at the place of the one before (a hard edge between two
    // colours) goes one entry of the gradient's table further: the table
    // skips a band that does not advance.
    int lastEntry = -1;
    for (const Gradient::Stop& s : stops) {
        CGradientBand& band = p->NewBand();
        band.m_crColor = s.color;
        double position = s.offset;
        if (lastEntry >= 0 && lastEntry < 255 && static_cast<int>(255 * position) <= lastEntry)
            position = (lastEntry + 1.5) / 255.0;
        band.m_fPosition = static_cast<float>(position);
        lastEntry = std::max(lastEntry, static_cast<int>(255 * band.m_fPosition));
        band.m_nTransparency = SvgStopTransparency(s.opacity);
    }
    return p;
}

void QxRunOutlineImport(CZivProject& project, CZivMovie& movie, const char* label,
                        const std::function<std::unique_ptr<CImportSvg>(CKeyFrame&)>& make)
{
    CStringArray messages;
    std::vector<CShapeParent*> masks;
    QxRunVectorImport(project, movie, label, [&](CKeyFrame& frame) {
        const std::unique_ptr<CImportSvg> pImport = make(frame);
        pImport->Import();
        messages.Copy(pImport->m_Messages);
        masks = pImport->m_MaskParents;
    });
    QxShowImportedMasks(movie, masks);
    if (messages.GetSize() > 0)
        QxModelHost().ShowImportMessages(messages, label);
}

void QxImportSvgFile(CZivProject& project, CZivMovie& movie, const CString& path)
{
    QxRunOutlineImport(project, movie, "Import SVG", [&](CKeyFrame& frame) {
        // Paths come in as outlines whatever the program's setting for new
    // outlines says; the setting itself is left as it is.
    auto pImport = std::make_unique<CImportSvg>(project, movie, frame, path);
    pImport->m_bSymbols = false;
    return pImport;
    });
}

bool CImportSvg::PicturePlacement(const CXmlNode& node, const Style& style, double pw, double ph, CMatrix& m)
{
    const double x = Length(node, "x", style, SvgAxis::X, 0.0), y = Length(node, "y", style, SvgAxis::Y, 0.0);
    const double w = Length(node, "width", style, SvgAxis::X, pw), h = Length(node, "height", style, SvgAxis::Y, ph);
    if (!(w > 0.0) || !(h > 0.0))
        return false;
    double sx = w / pw, sy = h / ph, ox = x, oy = y;
    const std::string_view aspect = TrimSvg(node.Attribute("preserveAspectRatio"));
    if (aspect.substr(0, 4) != "none"sv) {
        const bool bSlice = aspect.find("slice") != std::string_view::npos;
        const double s = bSlice ? std::max(sx, sy) : std::min(sx, sy);
        const auto align = [&](std::string_view axis) {
            return aspect.find(std::string(axis) + "Min") != std::string_view::npos   ? 0.0
                   : aspect.find(std::string(axis) + "Max") != std::string_view::npos ? 1.0
                                                                                    : 0.5;
        };
        ox += (w - pw * s) * align("x");
        oy += (h - ph * s) * align("Y");
        sx = sy = s;
    }
    m = QxMatrixThen(QxSvgAffine(sx, 0, 0, sy, ox, oy), style.matrix);
    return true;
}
