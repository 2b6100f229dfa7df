// Writes the animation libraries that lie beside the program, made with the
// program's own project writer and SWF export:
//
//     qx_make_galleries FOLDER
//
// FOLDER/Clip Art/<category>/<item>.ziv       six categories of drawings
// FOLDER/Buttons/<category>/<item>.ziv        four categories of buttons, each
//        with its movie <item without blanks>.swf beside it
// FOLDER/Animated Clip Art/<item>.ziv         animations of a few key frames
// FOLDER/Web Interfaces/<item>.ziv and .swf   whole small pages
//
// Every drawing is built from polygons, so that the files stay small and the
// libraries need nothing but the program.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "model/Scene.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<float, float>>;

constexpr double kPi = 3.14159265358979323846;

struct Palette
{
    const char* name;
    COLORREF fill, line;
};

const Palette kPalettes[] = {
    {"Red", RGB(210, 40, 40), RGB(120, 10, 10)},       {"Orange", RGB(240, 140, 20), RGB(150, 70, 0)},
    {"Yellow", RGB(245, 210, 30), RGB(150, 120, 0)},   {"Green", RGB(40, 160, 70), RGB(10, 90, 30)},
    {"Teal", RGB(20, 150, 150), RGB(0, 80, 80)},       {"Blue", RGB(40, 90, 210), RGB(10, 40, 120)},
    {"Purple", RGB(130, 60, 180), RGB(70, 20, 110)},   {"Pink", RGB(235, 110, 170), RGB(150, 40, 100)},
    {"Brown", RGB(140, 90, 50), RGB(80, 45, 20)},      {"Grey", RGB(130, 130, 130), RGB(60, 60, 60)},
    {"Black", RGB(30, 30, 30), RGB(0, 0, 0)},          {"Sky", RGB(120, 190, 240), RGB(40, 110, 170)},
};

Points Regular(int n, float r, double turn = 0.0)
{
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * kPi * i / n - kPi / 2;
        p.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    }
    return p;
}

Points Star(int n, float outer, float inner, double turn = 0.0)
{
    Points p;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = turn + kPi * i / n - kPi / 2;
        const float r = i % 2 ? inner : outer;
        p.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    }
    return p;
}

Points Rotated(Points p, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (auto& [x, y] : p) {
        const double nx = x * c - y * s, ny = x * s + y * c;
        x = static_cast<float>(nx);
        y = static_cast<float>(ny);
    }
    return p;
}

Points Arrow(float length, float width)
{
    const float h = length / 2, w = width / 2;
    return {{-h, -w / 2}, {h / 5, -w / 2}, {h / 5, -w}, {h, 0}, {h / 5, w}, {h / 5, w / 2}, {-h, w / 2}};
}

Points Heart(float size)
{
    Points p;
    for (int i = 0; i < 32; ++i) {
        const double t = 2 * kPi * i / 32;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        p.emplace_back(static_cast<float>(x * size / 32), static_cast<float>(y * size / 32));
    }
    return p;
}

Points Rect(float w, float h, float corner = 0.0f)
{
    if (corner <= 0.0f)
        return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    Points p;
    const float cx = w / 2 - corner, cy = h / 2 - corner;
    for (int q = 0; q < 4; ++q) {
        const float sx = (q == 0 || q == 3) ? 1.0f : -1.0f, sy = q < 2 ? 1.0f : -1.0f;
        for (int i = 0; i <= 4; ++i) {
            const double a = kPi / 2 * q + kPi / 8 * i;
            p.emplace_back(static_cast<float>(sx * cx + corner * std::cos(a)),
                           static_cast<float>(sy * cy + corner * std::sin(a)));
        }
    }
    return p;
}

// A drawn polygon at (x, y) in the key frame, on a definition of its own.
NSidedByFrame* AddPolygon(CZivDoc& doc, CKeyFrame* pFrame, const std::string& name, const Points& points, float x,
                          float y, COLORREF fill, COLORREF line)
{
    auto* pDef = new NSidedShape(name.c_str(), 1);
    pDef->AssignNextLevelIn(doc.GetCurrentMovie());
    doc.AddShapeParent(pDef);
    auto* pShape = new NSidedByFrame(pDef, fill, 1, line, 1);
    pShape->SetXTranslate(x);
    pShape->SetYTranslate(y);
    for (auto [px, py] : points)
        pShape->AddLineVertex(px, py, 0);
    if (!pFrame->AddShape(pShape)) {
        delete pShape;
        return nullptr;
    }
    return pShape;
}

// One drawing: the polygons of a key frame, each with its colours.
struct Part
{
    Points points;
    float x = 0.0f, y = 0.0f;
    COLORREF fill = 0, line = 0;
};
using Drawing = std::vector<Part>;

// The movie exported beside a project file, and how it is named.
enum class Companion { None, WithoutBlanks, SameName };

class Writer
{
public:
    explicit Writer(std::filesystem::path root) : m_root(std::move(root)) {}

    // A project of the movie size, its key frames built by fill (frame index,
    // key frame), written as folder/name.ziv; with bSwf also exported as
    // folder/<name without blanks>.swf.
    void Write(const std::filesystem::path& folder, const std::string& name, int frames, int tweens,
               const std::function<void(CZivDoc&, int, CKeyFrame*)>& fill, Companion swf, int width = 550,
               int height = 400, COLORREF background = RGB(255, 255, 255))
    {
        std::filesystem::create_directories(m_root / folder);
        CZivDoc doc;
        QxSetDocument(&doc);
        doc.OnNewDocument();
        doc.DeleteSamples();
        doc.m_nMovieWidth = width;
        doc.m_nMovieHeight = height;
        doc.m_crBackground = background;
        doc.m_nSwfVersion = 8;
        for (int f = 0; f < frames; ++f) {
            if (f > 0)
                doc.AppendNewKeyFrame();
            CKeyFrame* pFrame = doc.GetKeyFrame(f);
            pFrame->SetTweenCount(tweens);
            fill(doc, f, pFrame);
        }
        if (doc.GetSceneCount() > 0)
            doc.GetScene(0)->SetFrameCount(frames);
        // Without a window the export measures from the canvas's corner: the
        // movie is exported while the drawings stand in stage positions.
        if (swf != Companion::None) {
            std::string bare = name;
            if (swf == Companion::WithoutBlanks)
                std::erase(bare, ' ');
            const std::string movie = (m_root / folder / (bare + ".swf")).string();
            if (!doc.ExportSwf(movie.c_str(), 0, 1, 0))
                Fail("cannot export " + movie);
        }
        // In the project the stage stands centred on the canvas, its corner
        // at (304 - width / 2, 203 - height / 2).
        const float dx = static_cast<float>(304 - width / 2), dy = static_cast<float>(203 - height / 2);
        for (int f = 0; f < doc.GetKeyFrameCount(); ++f)
            for (int i = 0; i < doc.GetKeyFrame(f)->GetShapeCount(); ++i)
                if (ShapeByFrame* pShape = doc.GetKeyFrame(f)->GetShape(i))
                    pShape->MoveBy(dx, dy);
        const std::string project = (m_root / folder / (name + ".ziv")).string();
        if (doc.OnSave(project.c_str(), 0) != 1)
            Fail("cannot write " + project);
        QxSetDocument(nullptr);
    }

    int Failures() const { return m_nFailures; }

private:
    void Fail(const std::string& what)
    {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++m_nFailures;
    }

    std::filesystem::path m_root;
    int m_nFailures = 0;
};

void DrawParts(CZivDoc& doc, CKeyFrame* pFrame, const std::string& name, const Drawing& drawing, float cx, float cy)
{
    for (size_t i = 0; i < drawing.size(); ++i) {
        const Part& p = drawing[i];
        AddPolygon(doc, pFrame, name + " " + std::to_string(i + 1), p.points, cx + p.x, cy + p.y, p.fill, p.line);
    }
}

// ---------------------------------------------------------------------------
// Clip art: each category draws its items from an index.

struct Category
{
    const char* name;
    std::vector<std::string> items;
    std::function<Drawing(int)> draw;
};

std::vector<Category> ClipArt()
{
    std::vector<Category> all;
    all.push_back({"Arrows",
                   {"Arrow East", "Arrow North East", "Arrow North", "Arrow North West", "Arrow West",
                    "Arrow South West", "Arrow South", "Arrow South East", "Double Arrow", "Arrow Pair"},
                   [](int i) -> Drawing {
                       const Palette& c = kPalettes[i % 12];
                       if (i < 8)
                           return {{Rotated(Arrow(120, 60), -kPi / 4 * i), 0, 0, c.fill, c.line}};
                       if (i == 8)
                           return {{Arrow(120, 50), 20, 0, c.fill, c.line},
                                   {Rotated(Arrow(120, 50), kPi), -20, 0, c.fill, c.line}};
                       return {{Arrow(100, 40), 0, -25, c.fill, c.line},
                               {Rotated(Arrow(100, 40), kPi), 0, 25, kPalettes[5].fill, kPalettes[5].line}};
                   }});
    all.push_back({"Badges",
                   {"Gold Seal", "Silver Seal", "Blue Ribbon", "Red Ribbon", "Green Shield", "Purple Shield",
                    "Round Badge", "Square Badge", "Hexagon Badge"},
                   [](int i) -> Drawing {
                       const COLORREF metal[] = {RGB(230, 180, 30), RGB(190, 190, 200)};
                       if (i < 2)
                           return {{Star(16, 60, 50), 0, 0, metal[i], RGB(90, 70, 10)},
                                   {Regular(24, 38), 0, 0, RGB(255, 250, 230), RGB(90, 70, 10)}};
                       if (i < 4) {
                           const Palette& c = kPalettes[i == 2 ? 5 : 0];
                           return {{Points{{-20, 10}, {-5, 10}, {-15, 80}, {-30, 65}}, 0, 0, c.fill, c.line},
                                   {Points{{5, 10}, {20, 10}, {30, 65}, {15, 80}}, 0, 0, c.fill, c.line},
                                   {Star(12, 45, 38), 0, 0, c.fill, c.line}};
                       }
                       if (i < 6) {
                           const Palette& c = kPalettes[i == 4 ? 3 : 6];
                           return {{Points{{-45, -50}, {45, -50}, {45, 0}, {0, 55}, {-45, 0}}, 0, 0, c.fill, c.line},
                                   {Star(5, 22, 9), 0, -8, RGB(255, 255, 255), c.line}};
                       }
                       const int sides[] = {32, 4, 6};
                       const Palette& c = kPalettes[(i * 3) % 12];
                       return {{Regular(sides[i - 6], 55, sides[i - 6] == 4 ? kPi / 4 : 0), 0, 0, c.fill, c.line},
                               {Regular(sides[i - 6], 38, sides[i - 6] == 4 ? kPi / 4 : 0), 0, 0,
                                RGB(255, 255, 255), c.line}};
                   }});
    all.push_back({"Flowers",
                   {"Daisy", "Sunflower", "Rose Window", "Bluebell", "Violet", "Poppy", "Tulip", "Clover"},
                   [](int i) -> Drawing {
                       const Palette& c = kPalettes[(i * 5 + 1) % 12];
                       Drawing d;
                       if (i == 6) {
                           d.push_back({Points{{-2, 20}, {2, 20}, {3, 90}, {-3, 90}}, 0, 0, kPalettes[3].fill,
                                        kPalettes[3].line});
                           d.push_back({Points{{-30, -40}, {-15, -10}, {0, -45}, {15, -10}, {30, -40}, {25, 20},
                                               {-25, 20}},
                                        0, 0, c.fill, c.line});
                           return d;
                       }
                       const int petals = 5 + i % 4;
                       const float r = i == 7 ? 26.0f : 20.0f;
                       for (int p = 0; p < petals; ++p) {
                           const double a = 2 * kPi * p / petals;
                           d.push_back({Regular(16, r), static_cast<float>(34 * std::cos(a)),
                                        static_cast<float>(34 * std::sin(a)), i == 7 ? kPalettes[3].fill : c.fill,
                                        c.line});
                       }
                       d.push_back({Regular(20, 20), 0, 0, i == 1 ? kPalettes[8].fill : kPalettes[2].fill,
                                    kPalettes[8].line});
                       return d;
                   }});
    all.push_back({"Gems",
                   {"Ruby", "Emerald", "Sapphire", "Amethyst", "Topaz", "Diamond", "Opal", "Garnet", "Jade",
                    "Onyx", "Pearl"},
                   [](int i) -> Drawing {
                       const int colour[] = {0, 3, 5, 6, 2, 11, 7, 8, 4, 10, 9};
                       const Palette& c = kPalettes[colour[i]];
                       const int sides = 5 + i % 4;
                       return {{Regular(sides, 60), 0, 0, c.fill, c.line},
                               {Regular(sides, 34, kPi / sides), 0, 0, RGB(255, 255, 255), c.line},
                               {Regular(sides, 20), 0, 0, c.fill, c.line}};
                   }});
    all.push_back({"Signs",
                   {"Stop", "Give Way", "No Entry", "Caution", "Information", "Keep Left", "Keep Right",
                    "Danger", "Crossing"},
                   [](int i) -> Drawing {
                       switch (i) {
                       case 0:
                           return {{Regular(8, 60, kPi / 8), 0, 0, kPalettes[0].fill, RGB(255, 255, 255)},
                                   {Rect(70, 14), 0, 0, RGB(255, 255, 255), RGB(255, 255, 255)}};
                       case 1:
                           return {{Rotated(Regular(3, 65), kPi), 0, 0, RGB(255, 255, 255), kPalettes[0].fill}};
                       case 2:
                           return {{Regular(32, 60), 0, 0, kPalettes[0].fill, kPalettes[0].line},
                                   {Rect(80, 16), 0, 0, RGB(255, 255, 255), RGB(255, 255, 255)}};
                       case 3:
                       case 7:
                           return {{Regular(3, 65), 0, 0, kPalettes[2].fill, RGB(0, 0, 0)},
                                   {Rect(10, 40), 0, 0, RGB(0, 0, 0), RGB(0, 0, 0)},
                                   {Regular(12, 6), 0, 28, RGB(0, 0, 0), RGB(0, 0, 0)}};
                       case 4:
                           return {{Rect(110, 110, 14), 0, 0, kPalettes[5].fill, kPalettes[5].line},
                                   {Rect(14, 50), 0, 10, RGB(255, 255, 255), RGB(255, 255, 255)},
                                   {Regular(12, 8), 0, -30, RGB(255, 255, 255), RGB(255, 255, 255)}};
                       case 5:
                       case 6:
                           return {{Regular(32, 60), 0, 0, kPalettes[5].fill, kPalettes[5].line},
                                   {Rotated(Arrow(80, 40), i == 5 ? kPi * 0.75 : kPi * 0.25), 0, 0,
                                    RGB(255, 255, 255), RGB(255, 255, 255)}};
                       default:
                           return {{Regular(3, 65), 0, 0, RGB(255, 255, 255), kPalettes[0].fill},
                                   {Rect(12, 30), -12, 10, RGB(0, 0, 0), RGB(0, 0, 0)},
                                   {Rect(12, 30), 12, 10, RGB(0, 0, 0), RGB(0, 0, 0)}};
                       }
                   }});
    all.push_back({"Stars",
                   {"Five Point Star", "Six Point Star", "Seven Point Star", "Eight Point Star", "Sparkle",
                    "Burst", "Twin Stars", "Heart", "Moon Star", "Compass Star", "Starfish", "Shooting Star"},
                   [](int i) -> Drawing {
                       const Palette& c = kPalettes[(i * 7 + 2) % 12];
                       switch (i) {
                       case 4: return {{Star(4, 65, 12), 0, 0, c.fill, c.line}};
                       case 5: return {{Star(14, 65, 42), 0, 0, c.fill, c.line}};
                       case 6:
                           return {{Star(5, 40, 16), -35, 0, c.fill, c.line},
                                   {Star(5, 30, 12), 40, -10, kPalettes[2].fill, kPalettes[2].line}};
                       case 7: return {{Heart(120), 0, 0, kPalettes[0].fill, kPalettes[0].line}};
                       case 8:
                           return {{Regular(32, 55), 0, 0, kPalettes[2].fill, kPalettes[2].line},
                                   {Regular(32, 45), 22, -10, RGB(255, 255, 255), RGB(255, 255, 255)},
                                   {Star(5, 16, 6), 10, 5, kPalettes[2].fill, kPalettes[2].line}};
                       case 9:
                           return {{Star(8, 65, 16), 0, 0, c.fill, c.line},
                                   {Star(4, 40, 8, kPi / 4), 0, 0, RGB(255, 255, 255), c.line}};
                       case 10: return {{Star(5, 65, 28), 0, 0, kPalettes[1].fill, kPalettes[1].line}};
                       case 11:
                           return {{Points{{-70, 30}, {0, -8}, {0, 8}}, 0, 0, kPalettes[11].fill,
                                    kPalettes[11].line},
                                   {Star(5, 30, 12), 20, -5, kPalettes[2].fill, kPalettes[2].line}};
                       default: return {{Star(5 + i, 65, 28), 0, 0, c.fill, c.line}};
                       }
                   }});
    return all;
}

// ---------------------------------------------------------------------------
// Buttons: a face made a button symbol, with a caption bar over it.

struct ButtonKind
{
    const char* name;
    int count;
    std::function<Points(void)> face;
};

std::vector<ButtonKind> ButtonKinds()
{
    return {
        {"Round", 8, [] { return Regular(32, 30); }},
        {"Square", 6, [] { return Rect(90, 36, 4); }},
        {"Pill", 10, [] { return Rect(110, 36, 18); }},
        {"Arrows", 6, [] { return Arrow(80, 40); }},
    };
}

// The button stands at (x, y) of the stage.
void BuildButton(CZivDoc& doc, CKeyFrame* pFrame, const std::string& name, const Points& face, const Palette& c,
                 float x, float y)
{
    NSidedByFrame* pFace = AddPolygon(doc, pFrame, name, face, x, y, c.fill, c.line);
    if (!pFace)
        return;
    pFace->Select();
    BOOL bAsk = 0;
    int answer = IDYES;
    CShapeParent* pDefinition = pFace->GetParentShape();
    ShapeByFrame* pInstance = pFace->ConvertSelectedToSymbol(&bAsk, &answer);
    if (!pInstance)
        return;
    pFrame->SetShapeAt(pInstance, pFrame->IndexOfShape(pFace));
    delete pFace;
    if (pDefinition->GetRefCount() == 0 && doc.GetCurrentMovie()->RemoveShapeParent(pDefinition))
        delete pDefinition;
    pInstance->Deselect();
    CShapeParent* pButton = pInstance->GetParentShape();
    pButton->m_bBt = 1;
    pButton->SetName(name.c_str());
}

// ---------------------------------------------------------------------------
// Animated clip art: a shape with a motion over a few key frames.

struct Motion
{
    const char* name;
    int frames;
    // The place, scale and turn of the shape in key frame f.
    std::function<void(int f, float& dx, float& dy, float& scale, double& turn)> at;
};

std::vector<Motion> Motions()
{
    return {
        {"Bouncing", 4,
         [](int f, float&, float& dy, float&, double&) { dy = (f % 2) ? 80.0f : -80.0f; }},
        {"Spinning", 5, [](int f, float&, float&, float&, double& turn) { turn = kPi / 2 * f; }},
        {"Pulsing", 4, [](int f, float&, float&, float& scale, double&) { scale = (f % 2) ? 1.5f : 0.8f; }},
        {"Sliding", 3, [](int f, float& dx, float&, float&, double&) { dx = -150.0f + 150.0f * f; }},
    };
}

struct AnimatedShape
{
    const char* name;
    std::function<Points(void)> points;
    int colour;
};

std::vector<AnimatedShape> AnimatedShapes()
{
    return {
        {"Ball", [] { return Regular(32, 40); }, 0},      {"Star", [] { return Star(5, 50, 20); }, 2},
        {"Heart", [] { return Heart(90); }, 7},           {"Arrow", [] { return Arrow(100, 50); }, 5},
        {"Diamond", [] { return Regular(4, 50); }, 4},    {"Gear", [] { return Star(10, 50, 38); }, 9},
    };
}

Points Transformed(const Points& points, float scale, double turn)
{
    Points p = Rotated(points, turn);
    for (auto& [x, y] : p) {
        x *= scale;
        y *= scale;
    }
    return p;
}

// ---------------------------------------------------------------------------
// Web interfaces: a page of a given size with a header, buttons and a panel.

struct Interface
{
    const char* name;
    int width, height;
    COLORREF background, header, panel;
    int buttons;
};

const Interface kInterfaces[] = {
    {"Blue Header", 550, 400, RGB(235, 240, 250), RGB(40, 90, 210), RGB(255, 255, 255), 4},
    {"Green Sidebar", 600, 400, RGB(240, 248, 240), RGB(40, 160, 70), RGB(255, 255, 255), 5},
    {"Dark Portfolio", 640, 480, RGB(30, 30, 35), RGB(90, 90, 100), RGB(60, 60, 70), 3},
    {"Orange Banner", 728, 90, RGB(255, 245, 230), RGB(240, 140, 20), RGB(255, 255, 255), 3},
    {"Purple Menu", 500, 300, RGB(245, 240, 250), RGB(130, 60, 180), RGB(255, 255, 255), 4},
    {"Grey Tabs", 550, 400, RGB(245, 245, 245), RGB(130, 130, 130), RGB(255, 255, 255), 5},
};

void BuildInterface(CZivDoc& doc, CKeyFrame* pFrame, const Interface& w)
{
    const float W = static_cast<float>(w.width), H = static_cast<float>(w.height);
    const float headerHeight = std::min(50.0f, H / 3);
    AddPolygon(doc, pFrame, "Header", Rect(W, headerHeight), W / 2, headerHeight / 2, w.header, w.header);
    const float buttonWidth = std::min(90.0f, (W - 20) / w.buttons - 10);
    for (int b = 0; b < w.buttons; ++b) {
        const float x = 10 + buttonWidth / 2 + b * (buttonWidth + 10);
        BuildButton(doc, pFrame, "Menu " + std::to_string(b + 1), Rect(buttonWidth, headerHeight * 0.5f, 5),
                    kPalettes[(b * 5 + 2) % 12], x, headerHeight / 2);
    }
    if (H > headerHeight + 40)
        AddPolygon(doc, pFrame, "Panel", Rect(W - 40, H - headerHeight - 40, 8), W / 2,
                   headerHeight + (H - headerHeight) / 2, w.panel, w.header);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int messages = 0;
    // A build step shows no window: a message fails the step.
    SetMessageBoxResponder([&messages](const CString& text, const CString&, UINT) {
        std::fprintf(stderr, "%s\n", text.GetString());
        ++messages;
        return IDOK;
    });
    Writer writer(argv[1]);
    for (const Category& category : ClipArt())
        for (size_t i = 0; i < category.items.size(); ++i) {
            const Drawing drawing = category.draw(static_cast<int>(i));
            writer.Write(std::filesystem::path("Clip Art") / category.name, category.items[i], 1, 6,
                         [&](CZivDoc& doc, int, CKeyFrame* pFrame) {
                             DrawParts(doc, pFrame, category.items[i], drawing, 275, 200);
                         },
                         Companion::None);
        }
    for (const ButtonKind& kind : ButtonKinds())
        for (int i = 0; i < kind.count; ++i) {
            const Palette& c = kPalettes[i % 12];
            const std::string name = std::string(c.name) + " " + kind.name;
            writer.Write(std::filesystem::path("Buttons") / kind.name, name, 1, 6,
                         [&](CZivDoc& doc, int, CKeyFrame* pFrame) {
                             BuildButton(doc, pFrame, name, kind.face(), c, 80, 50);
                         },
                         Companion::WithoutBlanks, 160, 100);
        }
    for (const Motion& motion : Motions())
        for (const AnimatedShape& shape : AnimatedShapes()) {
            const std::string name = std::string(motion.name) + " " + shape.name;
            const Palette& c = kPalettes[shape.colour];
            // One definition in every key frame, so that the states tween.
            NSidedShape* pDef = nullptr;
            writer.Write("Animated Clip Art", name, motion.frames, 8,
                         [&](CZivDoc& doc, int f, CKeyFrame* pFrame) {
                             float dx = 0, dy = 0, scale = 1;
                             double turn = 0;
                             motion.at(f, dx, dy, scale, turn);
                             const Points points = Transformed(shape.points(), scale, turn);
                             if (f == 0) {
                                 NSidedByFrame* pFirst =
                                     AddPolygon(doc, pFrame, shape.name, points, 275 + dx, 200 + dy, c.fill, c.line);
                                 pDef = pFirst ? static_cast<NSidedShape*>(pFirst->GetParentShape()) : nullptr;
                                 return;
                             }
                             if (!pDef)
                                 return;
                             auto* pState = new NSidedByFrame(pDef, c.fill, 1, c.line, 1);
                             pState->SetXTranslate(275 + dx);
                             pState->SetYTranslate(200 + dy);
                             for (auto [px, py] : points)
                                 pState->AddLineVertex(px, py, 0);
                             if (!pFrame->AddShape(pState))
                                 delete pState;
                         },
                         Companion::None);
        }
    for (const Interface& w : kInterfaces)
        writer.Write("Web Interfaces", w.name, 1, 6,
                     [&](CZivDoc& doc, int, CKeyFrame* pFrame) { BuildInterface(doc, pFrame, w); },
                     Companion::SameName, w.width,
                     w.height, w.background);
    return writer.Failures() || messages ? 1 : 0;
}
