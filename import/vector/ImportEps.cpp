#include "import/vector/ImportEps.h"

#include "import/vector/ImportEmfShapes.h"
#include "import/vector/SvgTokenizer.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

using namespace std::string_view_literals;

namespace {

constexpr double kEpsPi = 3.14159265358979323846;
constexpr UINT kCouldNotOpenFile = 2038;

// A value of the operand stack: a number, or a procedure's body.
struct EpsValue
{
    double number = 0.0;
    bool bProcedure = false;
    std::vector<std::string> body;
};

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

} // namespace

struct CImportEps::State
{
    std::vector<EpsValue> stack;
    std::map<std::string, std::vector<std::string>> procedures;
    std::string pending;         // a literal name waiting for its def
    std::string path;            // the current path as SVG path data
    bool bHasPoint = false;
    double x = 0.0, y = 0.0;     // the current point, page units
    double sx = 0.0, sy = 0.0;   // the start of the sub-path
    bool bSubpathOpen = false;   // the sub-path has drawing not yet closed
    struct Graphics
    {
        COLORREF color = 0;
        double lineWidth = 1.0;
    } g;
    std::vector<std::pair<Graphics, std::string>> saved;
    long operations = 0;   // words run, procedures' words included
    double top = 500.0, left = 0.0;   // the page's top and left edges
    double scale = 1.0;               // page units to the key frame's
    int depth = 0;
    // An image whose samples follow it in the file: what was seen of its
    // data source, and then the kind of data the lines after it hold.
    bool bReadsFile = false, bAscii85 = false;
    enum class ImageData { kNone, kHex, kAscii85 } imageData = ImageData::kNone;
    int stringNest = 0;   // inside a string of text, which may go on over lines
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
        AfxMessageBox(AfxLoadStringOr(kCouldNotOpenFile, "Could not open the file") + " " + m_FileName, MB_OK);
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
    Run(text);
    EnterFrame();
    return 1;
}

void CImportEps::Run(std::string_view text)
{
    State st;
    // The bounding box sets the page: its top edge becomes y 0.
    if (const size_t at = text.find("%%BoundingBox:"); at != std::string_view::npos) {
        CSvgTokenizer t(text.substr(at + 14, text.find('\n', at) - at - 14));
        double x1, y1, x2, y2;
        if (t.ReadNumber(x1) && t.ReadNumber(y1) && t.ReadNumber(x2) && t.ReadNumber(y2)) {
            st.left = x1;
            st.top = y2;
            // A page over 1,300 wide, or else over 1,300 high, is made that size.
            const int width = static_cast<int>(x2 - x1), height = static_cast<int>(y2 - y1);
            if (width > 1300)
                st.scale = 1300.0 / width;
            else if (height > 1300)
                st.scale = 1300.0 / height;
        }
    }
    m_fViewportWidth = m_fViewportHeight = 500.0;
    auto fmt = [&](char cmd, std::initializer_list<double> values) {
        char part[64];
        st.path += cmd;
        for (double v : values) {
            std::snprintf(part, sizeof part, " %.9g", v);
            st.path += part;
        }
    };
    auto mapX = [&](double v) { return (v - st.left) * st.scale; };
    auto mapY = [&](double v) { return (st.top - v) * st.scale; };
    auto pop = [&](int n, double* out) {
        if (static_cast<int>(st.stack.size()) < n) {
            st.stack.clear();
            return false;
        }
        for (int i = 0; i < n; ++i)
            out[i] = st.stack[st.stack.size() - static_cast<size_t>(n) + static_cast<size_t>(i)].number;
        st.stack.resize(st.stack.size() - static_cast<size_t>(n));
        return true;
    };
    auto moveTo = [&](double x, double y) {
        // A filled path closes every sub-path, so a further moveto starts a
        // new contour of the same outline.
        if (st.bSubpathOpen)
            st.path += 'Z';
        fmt('M', {mapX(x), mapY(y)});
        st.x = st.sx = x;
        st.y = st.sy = y;
        st.bHasPoint = true;
        st.bSubpathOpen = false;
    };
    auto lineTo = [&](double x, double y) {
        if (!st.bHasPoint)
            return;
        fmt('L', {mapX(x), mapY(y)});
        st.x = x;
        st.y = y;
        st.bSubpathOpen = true;
    };
    auto paint = [&](bool bFill) {
        if (!st.path.empty()) {
            std::vector<SvgOutline> outlines;
            std::string error;
            std::string data = st.path;
            if (bFill && st.bSubpathOpen)
                data += 'Z';
            if (!QxParseSvgPathData(data, outlines, error))
                AddMessage("Bad path: " + error);
            CloseWhereItBegan(outlines);
            Style style;
            style.bFill = bFill;
            style.crFill = st.g.color;
            style.bStroke = !bFill;
            style.crStroke = st.g.color;
            style.strokeWidth = st.g.lineWidth;
            style.bWholeWidth = true;
            AddOutlineShapes(outlines, style, std::string());
        }
        st.path.clear();
        st.bHasPoint = false;
        st.bSubpathOpen = false;
    };
    auto arc = [&](bool bClockwise) {
        double v[5];
        if (!pop(5, v))
            return;
        const double cx = v[0], cy = v[1], r = std::fabs(v[2]);
        double a1 = v[3], a2 = v[4];
        if (!bClockwise) {
            while (a2 < a1)
                a2 += 360.0;
        } else {
            while (a2 > a1)
                a2 -= 360.0;
        }
        const double px = cx + r * std::cos(a1 * kEpsPi / 180.0), py = cy + r * std::sin(a1 * kEpsPi / 180.0);
        if (st.bHasPoint)
            lineTo(px, py);
        else
            moveTo(px, py);
        // In pieces of at most 180 degrees; the page's counter-clockwise turn
        // is clockwise once y points down.
        double from = a1;
        const double span = a2 - a1;
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / 180.0 - 1e-9)));
        for (int i = 1; i <= pieces; ++i) {
            const double to = a1 + span * i / pieces;
            const double ex = cx + r * std::cos(to * kEpsPi / 180.0), ey = cy + r * std::sin(to * kEpsPi / 180.0);
            fmt('A', {r * st.scale, r * st.scale, 0.0, 0.0, bClockwise ? 0.0 : 1.0, mapX(ex), mapY(ey)});
            from = to;
            st.x = ex;
            st.y = ey;
        }
        (void)from;
        st.bSubpathOpen = true;
    };

    std::function<void(const std::string&)> execute;
    execute = [&](const std::string& word) {
        double v[6];
        // Procedures that call each other many times over end at a bound.
        if (++st.operations > 1000000)
            return;
        if (const auto it = st.procedures.find(word); it != st.procedures.end()) {
            if (st.depth >= 32)
                return;
            ++st.depth;
            const std::vector<std::string> body = it->second;
            for (const std::string& w : body) {
                double number;
                std::string_view rest;
                if (CSvgTokenizer::ParseLeadingNumber(w, number, &rest) && rest.empty())
                    st.stack.push_back({number});
                else
                    execute(w);
            }
            --st.depth;
            return;
        }
        if (word == "newpath"sv) {
            st.path.clear();
            st.bHasPoint = st.bSubpathOpen = false;
        } else if (word == "moveto"sv) {
            if (pop(2, v))
                moveTo(v[0], v[1]);
        } else if (word == "rmoveto"sv) {
            if (pop(2, v) && st.bHasPoint)
                moveTo(st.x + v[0], st.y + v[1]);
        } else if (word == "lineto"sv) {
            if (pop(2, v))
                lineTo(v[0], v[1]);
        } else if (word == "rlineto"sv) {
            if (pop(2, v))
                lineTo(st.x + v[0], st.y + v[1]);
        } else if (word == "curveto"sv || word == "rcurveto"sv) {
            if (pop(6, v) && st.bHasPoint) {
                const double ox = word == "rcurveto"sv ? st.x : 0.0, oy = word == "rcurveto"sv ? st.y : 0.0;
                fmt('C', {mapX(v[0] + ox), mapY(v[1] + oy), mapX(v[2] + ox), mapY(v[3] + oy), mapX(v[4] + ox),
                          mapY(v[5] + oy)});
                st.x = v[4] + ox;
                st.y = v[5] + oy;
                st.bSubpathOpen = true;
            }
        } else if (word == "closepath"sv) {
            if (st.bHasPoint && st.bSubpathOpen) {
                st.path += 'Z';
                st.x = st.sx;
                st.y = st.sy;
                st.bSubpathOpen = false;
            }
        } else if (word == "arc"sv || word == "arcn"sv) {
            arc(word == "arcn"sv);
        } else if (word == "fill"sv || word == "eofill"sv) {
            paint(true);
        } else if (word == "stroke"sv) {
            paint(false);
        } else if (word == "setrgbcolor"sv) {
            // The integer parts of the components' 255ths.
            if (pop(3, v))
                st.g.color = RGB(static_cast<int>(std::clamp(v[0], 0.0, 1.0) * 255.0),
                                 static_cast<int>(std::clamp(v[1], 0.0, 1.0) * 255.0),
                                 static_cast<int>(std::clamp(v[2], 0.0, 1.0) * 255.0));
        } else if (word == "setgray"sv) {
            if (pop(1, v)) {
                const int g = static_cast<int>(std::clamp(v[0], 0.0, 1.0) * 255.0 + 0.5);
                st.g.color = RGB(g, g, g);
            }
        } else if (word == "setcmykcolor"sv) {
            if (pop(4, v)) {
                auto c = [&](double x) { return static_cast<int>((1.0 - std::clamp(x + v[3], 0.0, 1.0)) * 255.0 + 0.5); };
                st.g.color = RGB(c(v[0]), c(v[1]), c(v[2]));
            }
        } else if (word == "setlinewidth"sv) {
            // Whole widths, half a unit and more rounding up; the page's
            // scale does not apply to them.
            if (pop(1, v))
                st.g.lineWidth = std::floor(std::max(v[0], 0.0) + 0.5);
        } else if (word == "gsave"sv) {
            st.saved.emplace_back(st.g, st.path);
        } else if (word == "grestore"sv) {
            if (!st.saved.empty()) {
                st.g = st.saved.back().first;
                st.path = st.saved.back().second;
                st.bHasPoint = !st.path.empty();
                st.saved.pop_back();
            }
        } else if (word == "pop"sv) {
            if (!st.stack.empty())
                st.stack.pop_back();
        } else if (word == "def"sv || word == "bind"sv) {
        } else if (word == "image"sv || word == "colorimage"sv || word == "imagemask"sv) {
            // Samples read from the file itself follow the operator: they
            // are data, not program text.
            if (st.bReadsFile)
                st.imageData = st.bAscii85 ? State::ImageData::kAscii85 : State::ImageData::kHex;
            st.bReadsFile = st.bAscii85 = false;
            st.stack.clear();
        } else if (word == "currentfile"sv) {
            st.bReadsFile = true;
            st.stack.clear();
        } else {
            // Operators this reader does not know leave what they would take.
            st.stack.clear();
        }
    };

    size_t pos = 0;
    bool bSkipping = false;
    std::string skipUntil;
    // A procedure that reads the file itself, or calls one that does.
    auto readsFile = [&](const std::vector<std::string>& body) {
        return std::any_of(body.begin(), body.end(), [&](const std::string& w) {
            if (w == "currentfile"sv)
                return true;
            const auto it = st.procedures.find(w);
            return it != st.procedures.end()
                   && std::find(it->second.begin(), it->second.end(), "currentfile") != it->second.end();
        });
    };
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (st.imageData == State::ImageData::kAscii85) {
            // Up to and with the line of the end mark.
            if (line.find("~>") != std::string_view::npos)
                st.imageData = State::ImageData::kNone;
            continue;
        }
        if (st.imageData == State::ImageData::kHex) {
            // Lines of hexadecimal digits, the last perhaps closed by ">";
            // the first other line is program text again.
            const size_t other = line.find_first_not_of("0123456789abcdefABCDEF \t\f");
            if (other == std::string_view::npos)
                continue;
            st.imageData = State::ImageData::kNone;
            if (line[other] == '>' && line.find_first_not_of(" \t\f", other + 1) == std::string_view::npos)
                continue;
        }
        if (bSkipping) {
            if (line.substr(0, skipUntil.size()) == skipUntil)
                bSkipping = false;
            continue;
        }
        if (line.substr(0, 13) == "%%BeginBinary"sv || line.substr(0, 13) == "%%BeginPreview"sv
            || line.substr(0, 15) == "%BeginPhotoshop"sv || line.substr(0, 11) == "%%BeginData"sv) {
            bSkipping = true;
            skipUntil = line.substr(0, 2) == "%%"sv ? "%%End" : "%EndPhotoshop";
            continue;
        }
        // Tokens of the line: comments, strings and hex strings are dropped.
        size_t i = 0;
        // A string goes on to its closing parenthesis, over lines too; a
        // backslash escapes the character after it.
        auto skipString = [&] {
            for (; i < line.size() && st.stringNest > 0; ++i) {
                if (line[i] == '\\')
                    ++i;
                else if (line[i] == '(')
                    ++st.stringNest;
                else if (line[i] == ')')
                    --st.stringNest;
            }
        };
        if (st.stringNest > 0)
            skipString();
        while (i < line.size() && st.imageData == State::ImageData::kNone) {
            const char c = line[i];
            if (c == '%')
                break;
            if (c == ' ' || c == '\t' || c == '\f') {
                ++i;
                continue;
            }
            if (c == '(') {
                st.stringNest = 1;
                ++i;
                skipString();
                st.stack.clear();
                continue;
            }
            if (c == '<' || c == '>' || c == '[' || c == ']') {
                ++i;
                continue;
            }
            if (c == '{') {
                // A procedure: its words up to the matching brace, on this line.
                int nest = 0;
                EpsValue proc;
                proc.bProcedure = true;
                std::string wordText;
                for (; i < line.size(); ++i) {
                    const char d = line[i];
                    if (d == '{' || d == '}' || d == ' ' || d == '\t') {
                        if (!wordText.empty())
                            proc.body.push_back(wordText);
                        wordText.clear();
                        if (d == '{')
                            ++nest;
                        else if (d == '}' && --nest == 0)
                            break;
                        continue;
                    }
                    wordText += d;
                }
                ++i;
                if (nest != 0)
                    proc.body.clear();
                if (readsFile(proc.body))
                    st.bReadsFile = true;
                if (std::find(proc.body.begin(), proc.body.end(), "/ASCII85Decode") != proc.body.end())
                    st.bAscii85 = true;
                st.stack.push_back(std::move(proc));
                continue;
            }
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '%' && line[j] != '('
                   && line[j] != '{' && line[j] != '[' && line[j] != ']' && line[j] != '<')
                ++j;
            const std::string word(line.substr(i, j - i));
            i = j;
            double number;
            std::string_view rest;
            if (CSvgTokenizer::ParseLeadingNumber(word, number, &rest) && rest.empty()) {
                st.stack.push_back({number});
            } else if (word[0] == '/') {
                st.pending = word.substr(1);
                st.stack.clear();
                if (word == "/ASCII85Decode"sv)
                    st.bAscii85 = true;
            } else if (word == "def"sv && !st.pending.empty()) {
                if (!st.stack.empty() && st.stack.back().bProcedure)
                    st.procedures[st.pending] = st.stack.back().body;
                st.pending.clear();
                st.stack.clear();
                // A procedure that reads the file, defined: not yet an image's data source.
                st.bReadsFile = st.bAscii85 = false;
            } else {
                execute(word);
            }
        }
    }
}

void QxImportEpsFile(CZivProject& project, CZivMovie& movie, const CString& path)
{
    QxRunOutlineImport(project, movie, "Import EPS", [&](CKeyFrame& frame) {
        AfxMessageBox("Importing eps files is under development. So far, only paths with vector data can be "
                      "imported.",
                      MB_OK);
        return std::make_unique<CImportEps>(project, movie, frame, path);
    });
}
