#include "import/vector/ImportEps.h"

#include "common/RunReport.h"
#include "import/vector/ImportEmfShapes.h"
#include "import/vector/SvgTokenizer.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/StringTable.h"
#include "platform/Process.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace std::string_view_literals;

namespace {

constexpr UINT kCouldNotOpenFile = 2038;

// Run before the file: each painted path is written as a line "P kind r g
// b width" (kind F for fill, O for even-odd fill, S for stroke; the width
// in page units, the default coordinates taken again for each path, as a
// file may set the page's size), its elements "M x y", "L x y", "C x1 y1 x2 y2 x3 y3" and
// "Z" in page coordinates, then "E". Texts are painted as the outlines of
// their characters; "I" stands for an image, "X" for the first path past
// QxMaxPaths. Arcs are built of 4, 8 or 16 curves by their size on the key
// frame (QxScale is the page's scale to it); an arc whose angles are
// beyond a million degrees is left out and written as "R". QxRunFile runs what follows
// it one token at a time, as the interpreter would, except that an
// operator that fails is passed over (the first failure is written as
// "Error: name"), and so is text that is no PostScript (up to a thousand
// times in a row): a file with a broken image or a misspelt operator keeps
// what comes after it.
constexpr const char* kProlog = R"PS(
/QxDefault matrix defaultmatrix def
true setglobal /QxCounter [0 0 0] def false setglobal
/QxN { 24 string cvs print } bind def
/QxP { transform QxDefault itransform exch ( ) print QxN ( ) print QxN } bind def
/QxDet { dup 0 get 1 index 3 get mul exch dup 1 get exch 2 get mul sub abs } bind def
/QxUnit { matrix currentmatrix QxDet QxDefault QxDet dup 0 eq { pop pop 1 } { div } ifelse sqrt } bind def
/QxPaint {
  QxCounter 0 get QxMaxPaths lt {
    QxCounter 0 QxCounter 0 get 1 add put
    userdict /QxDefault matrix defaultmatrix put
    (P ) print print currentrgbcolor 3 -1 roll ( ) print QxN exch ( ) print QxN ( ) print QxN
    ( ) print QxUnit currentlinewidth mul QxN (\n) print
    { (M) print QxP (\n) print }
    { (L) print QxP (\n) print }
    { (C) print 6 -2 roll QxP 4 -2 roll QxP QxP (\n) print }
    { (Z\n) print }
    pathforall (E\n) print
  } { pop (X\n) print flush quit } ifelse
} bind def
/fill { (F) QxPaint newpath } bind def
/eofill { (O) QxPaint newpath } bind def
/stroke { (S) QxPaint newpath } bind def
/QxRect { 4 -2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath } bind def
/QxRects { dup type /arraytype eq { aload length 4 idiv { QxRect } repeat } { QxRect } ifelse } bind def
/rectfill { gsave newpath QxRects (F) QxPaint grestore } bind def
/rectstroke { dup type /arraytype eq { dup length 6 eq { pop } if } if gsave newpath QxRects (S) QxPaint grestore } bind def
/QxArc {
  16 dict begin /d exch def /a1 exch def /r exch def /y exch def /x exch def
  /u QxUnit QxScale mul def
  /sx x r a1 cos mul add def /sy y r a1 sin mul add def
  /ex x r a1 d add cos mul add def /ey y r a1 d add sin mul add def
  /ch ex sx sub dup mul ey sy sub dup mul add u dup mul mul def
  /n 8 def ch 2000 lt { /n 4 def } if
  d abs 350 ge r u mul 20 gt and { /n 16 def } { d abs 180 gt r u mul 20 gt and { /n 8 def } if } ifelse
  { currentpoint } stopped { sx sy moveto } { pop pop sx sy lineto } ifelse
  /t d n div def /k t 4 div dup sin exch cos div 4 mul 3 div r mul def
  /a a1 def
  n { /b a t add def
      x r a cos mul add k a sin mul sub y r a sin mul add k a cos mul add
      x r b cos mul add k b sin mul add y r b sin mul add k b cos mul sub
      x r b cos mul add y r b sin mul add curveto
      /a b def } repeat
  end } bind def
/QxTurn { dup 0 lt { dup 360 div floor 360 mul sub } if dup 360 gt { pop 360 } if } bind def
/QxWild { 2 copy abs 1e6 gt exch abs 1e6 gt or } bind def
/arc { QxWild { 5 { pop } repeat (R\n) print } {
  1 index sub QxTurn dup 0 eq { 5 { pop } repeat } { QxArc } ifelse } ifelse } bind def
/arcn { QxWild { 5 { pop } repeat (R\n) print } {
  1 index sub neg QxTurn dup 0 eq { 5 { pop } repeat } { neg QxArc } ifelse } ifelse } bind def
/show { dup stringwidth 3 -1 roll gsave currentpoint newpath moveto false charpath (F) QxPaint grestore rmoveto } bind def
/QxChar { 1 string dup 0 4 -1 roll put } bind def
/ashow { 3 dict begin /s exch def /ay exch def /ax exch def s { QxChar show ax ay rmoveto } forall end } bind def
/widthshow { 4 dict begin /s exch def /ch exch def /cy exch def /cx exch def
  s { dup QxChar show ch eq { cx cy rmoveto } if } forall end } bind def
/awidthshow { 6 dict begin /s exch def /ay exch def /ax exch def /ch exch def /cy exch def /cx exch def
  s { dup QxChar show ch eq { cx cy rmoveto } if ax ay rmoveto } forall end } bind def
/kshow { 3 dict begin /s exch def /p exch def /prev -1 def
  s { dup prev 0 ge { prev exch p } { pop } ifelse dup /prev exch def QxChar show } forall end } bind def
/xshow { 3 dict begin /a exch def /s exch def /i 0 def
  s { QxChar currentpoint 3 -1 roll show moveto a i get 0 rmoveto /i i 1 add def } forall end } bind def
/yshow { 3 dict begin /a exch def /s exch def /i 0 def
  s { QxChar currentpoint 3 -1 roll show moveto 0 a i get rmoveto /i i 1 add def } forall end } bind def
/xyshow { 3 dict begin /a exch def /s exch def /i 0 def
  s { QxChar currentpoint 3 -1 roll show moveto a i get a i 1 add get rmoveto /i i 2 add def } forall end } bind def
/QxFailed {
  QxCounter 1 get 0 eq { (Error: ) print $error /errorname get QxN (\n) print QxCounter 1 1 put } if
  $error /newerror false put
} bind def
/QxRunFile {
  { { currentfile token } stopped {
      QxFailed QxCounter 2 QxCounter 2 get 1 add put QxCounter 2 get 1000 gt { exit } if
    } {
      QxCounter 2 0 put
      not { exit } if
      dup type /arraytype eq 1 index type /packedarraytype eq or 1 index xcheck and not {
        { exec } stopped { QxFailed } if
      } if
    } ifelse
  } loop
} bind def
/image { (I\n) print image } bind def
/colorimage { (I\n) print colorimage } bind def
/imagemask { (I\n) print imagemask } bind def
)PS";

// A single contour that ends where it began closes there instead: the
// point is kept once (a last corner goes; a last curve keeps its control
// point and the opening corner goes), and a contour of only those two
// points is dropped.
void CloseWhereItBegan(std::vector<SvgOutline>& outlines)
{
    for (size_t i = outlines.size(); i-- > 0;) {
        std::vector<SvgVertex>& v = outlines[i].vertices;
        if (v.size() < 2 || std::any_of(v.begin() + 1, v.end(), [](const SvgVertex& p) { return p.bRestart; }))
            continue;
        if (std::fabs(v.front().x - v.back().x) > 1e-4 || std::fabs(v.front().y - v.back().y) > 1e-4)
            continue;
        if (v.size() == 2) {
            outlines.erase(outlines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (v.back().bCurve && !v.front().bCurve) {
            const bool bRestart = v.front().bRestart;
            v.erase(v.begin());
            v.front().bRestart = bRestart;
        } else {
            v.pop_back();
        }
        outlines[i].bClosed = true;
    }
}

// The integer part of a colour component's 255ths.
int Component(double v)
{
    return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * 255.0);
}

} // namespace

// The page: its left and top edges and its scale to the key frame.
struct CImportEps::Page
{
    double left = 0.0, top = 500.0, scale = 1.0;
};

CImportEps::CImportEps(CZivProject& project, CZivMovie& movie, CKeyFrame& frame, const CString& path)
    : CImportSvg(project, movie, frame, path)
{
}

CImportEps::~CImportEps() = default;

int CImportEps::Import()
{
    std::vector<unsigned char> bytes;
    if (!QxReadWholeFile(m_FileName, bytes)) {
        QxRunReport().Tell(AfxLoadStringOr(kCouldNotOpenFile, "Could not open the file") + " " + m_FileName, MB_OK,
                           ReportSeverity::kError, m_FileName);
        return 0;
    }
    return ImportText(std::string(bytes.begin(), bytes.end()));
}

int CImportEps::ImportText(const std::string& content)
{
    std::string text = content;
    // A DOS EPS header points to the PostScript section.
    if (text.size() > 30 && static_cast<unsigned char>(text[0]) == 0xC5 && static_cast<unsigned char>(text[1]) == 0xD0) {
        auto word = [&](size_t at) {
            return static_cast<size_t>(static_cast<unsigned char>(text[at]))
                   | static_cast<size_t>(static_cast<unsigned char>(text[at + 1])) << 8
                   | static_cast<size_t>(static_cast<unsigned char>(text[at + 2])) << 16
                   | static_cast<size_t>(static_cast<unsigned char>(text[at + 3])) << 24;
        };
        const size_t start = word(4), length = word(8);
        text = start < text.size() ? text.substr(start, std::min(length, text.size() - start)) : std::string();
    }
    for (int i = 0; i < m_Frame.GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = m_Frame.GetShape(i))
            pShape->Deselect();
    Page page;
    // The bounding box sets the page: its top edge becomes y 0. One given
    // "(atend)" is the one at the end of the file.
    for (size_t at = text.find("%%BoundingBox:"); at != std::string::npos; at = text.find("%%BoundingBox:", at + 1)) {
        const size_t end = text.find_first_of("\r\n", at);
        CSvgTokenizer t(std::string_view(text).substr(at + 14, (end == std::string::npos ? text.size() : end) - at - 14));
        double x1, y1, x2, y2;
        if (t.ReadNumber(x1) && t.ReadNumber(y1) && t.ReadNumber(x2) && t.ReadNumber(y2) && std::isfinite(x1)
            && std::isfinite(y2) && std::fabs(x2 - x1) < 1e9 && std::fabs(y2 - y1) < 1e9) {
            page.left = x1;
            page.top = y2;
            // A page over 1,300 wide, or else over 1,300 high, is made that size.
            const int width = static_cast<int>(x2 - x1), height = static_cast<int>(y2 - y1);
            if (width > 1300)
                page.scale = 1300.0 / width;
            else if (height > 1300)
                page.scale = 1300.0 / height;
            break;
        }
    }
    m_fViewportWidth = m_fViewportHeight = 500.0;
    Read(text, page);
    EnterFrame();
    return 1;
}

void CImportEps::Read(const std::string& postscript, const Page& page)
{
    // No font cache: the glyphs of fonts that draw their characters with
    // their own procedures are then painted where they stand on the page,
    // not into the cache's bitmaps.
    char scale[64];
    std::snprintf(scale, sizeof scale, "-dQxScale=%.9g", page.scale);
    const std::vector<CString> arguments = {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOPROMPT", "-dNOCACHE",
                                            "-sDEVICE=nullpage", "-r72", scale,
                                            ("-dQxMaxPaths=" + std::to_string(kMaxPaths)).c_str(), "-"};
    // Seconds in the file's size: five, and one more for every 100 KB, at
    // most a minute.
    QxToolLimits limits;
    limits.nMilliseconds = static_cast<int>(std::min<size_t>(60000, 5000 + postscript.size() / 100));
    limits.nMaxOutput = std::min<size_t>(256u << 20, (16u << 20) + postscript.size() * 8);
    QxToolResult run;
    QxRunTool("gs", arguments, std::string(kProlog) + "\nQxRunFile\n" + postscript + "\n", limits, run);
    if (!run.bStarted) {
        AddMessage("EPS files are read by Ghostscript (gs), which could not be started: " + run.error.str());
        return;
    }

    const auto mapX = [&](double v) { return (v - page.left) * page.scale; };
    const auto mapY = [&](double v) { return (page.top - v) * page.scale; };
    std::istringstream in(run.output);
    std::string line;
    int images = 0, wildArcs = 0;
    bool bTooMany = false, bInPath = false, bOpen = false, bFill = false;
    Style style;
    std::string data, error;
    char number[64];
    const auto put = [&](double x, double y) {
        std::snprintf(number, sizeof number, " %.9g %.9g", mapX(x), mapY(y));
        data += number;
    };
    while (std::getline(in, line)) {
        if (!bInPath) {
            if (line.rfind("P ", 0) == 0) {
                char kind = 0;
                double r = 0, g = 0, b = 0, w = 0;
                if (std::sscanf(line.c_str(), "P %c %lf %lf %lf %lf", &kind, &r, &g, &b, &w) != 5)
                    continue;
                bInPath = true;
                bOpen = false;
                bFill = kind != 'S';
                data.clear();
                style = Style();
                const COLORREF color = RGB(Component(r), Component(g), Component(b));
                style.bFill = bFill;
                style.crFill = color;
                style.bStroke = !bFill;
                style.crStroke = color;
                // Whole widths, half a unit and more rounding up; the page's
                // scale does not apply to them.
                style.strokeWidth = std::floor(std::clamp(std::isfinite(w) ? w : 0.0, 0.0, 1000.0) + 0.5);
                style.bWholeWidth = true;
            } else if (line == "I") {
                ++images;
            } else if (line == "R") {
                ++wildArcs;
            } else if (line == "X") {
                bTooMany = true;
            } else if (line.rfind("Error: ", 0) == 0 && error.empty()) {
                error = line.substr(7);
            }
            continue;
        }
        double v[6];
        if (line.empty())
            continue;
        switch (line[0]) {
        case 'M':
            if (std::sscanf(line.c_str() + 1, "%lf %lf", &v[0], &v[1]) == 2) {
                // A filled path closes every sub-path, so a further moveto
                // starts a new contour of the same outline.
                if (bFill && bOpen)
                    data += 'Z';
                data += 'M';
                put(v[0], v[1]);
                bOpen = false;
            }
            break;
        case 'L':
            if (std::sscanf(line.c_str() + 1, "%lf %lf", &v[0], &v[1]) == 2) {
                data += 'L';
                put(v[0], v[1]);
                bOpen = true;
            }
            break;
        case 'C':
            if (std::sscanf(line.c_str() + 1, "%lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6) {
                data += 'C';
                put(v[0], v[1]);
                put(v[2], v[3]);
                put(v[4], v[5]);
                bOpen = true;
            }
            break;
        case 'Z':
            data += 'Z';
            bOpen = false;
            break;
        case 'E': {
            bInPath = false;
            if (data.empty())
                break;
            if (bFill && bOpen)
                data += 'Z';
            std::vector<SvgOutline> outlines;
            std::string syntax;
            if (!QxParseSvgPathData(data, outlines, syntax))
                AddMessage("Bad path: " + syntax);
            CloseWhereItBegan(outlines);
            AddOutlineShapes(outlines, style, std::string());
            break;
        }
        default:
            break;
        }
    }
    if (!error.empty())
        AddMessage("The PostScript has errors, which were passed over; the first: " + error);
    if (bTooMany)
        AddMessage("Too many shapes so some not imported.");
    if (wildArcs > 0)
        AddMessage(std::to_string(wildArcs)
                   + (wildArcs == 1 ? " arc was left out: its angles are" : " arcs were left out: their angles are")
                   + " out of range.");
    if (images > 0)
        AddMessage(std::to_string(images) + (images == 1 ? " image was" : " images were")
                   + " left out: only paths with vector data are imported.");
    if (run.bTimedOut)
        AddMessage("Reading the file took more than " + std::to_string(limits.nMilliseconds / 1000)
                   + " seconds; what was read until then is kept.");
    else if (run.bOutputCut)
        AddMessage("The file draws more than can be imported; what was read until then is kept.");
    else if (run.nExitCode != 0 && error.empty())
        AddMessage("Ghostscript stopped reading the file before its end (it ran out of memory or time, or "
                   "failed); what was read until then is kept.");
}

void QxImportEpsFile(CZivProject& project, CZivMovie& movie, const CString& path)
{
    QxRunOutlineImport(project, movie, "Import EPS", [&](CKeyFrame& frame) {
        QxRunReport().Tell("Importing eps files is under development. So far, only paths with vector data can be "
                           "imported.",
                           MB_OK, ReportSeverity::kNote, path);
        return std::make_unique<CImportEps>(project, movie, frame, path);
    });
}
