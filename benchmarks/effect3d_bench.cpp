// The cost of a 3D text effect: a text of 20 letters with Tossing over 200
// frames (4,000 projected letters) exported as a SWF file; in the same run
// the same glyph outlines written flat into 200 shapes (the floor: the
// shape records the export cannot avoid). The ratio export / floor is
// printed after the run.
#include "BenchExportRatio.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/3d/Builtin3dEffect.h"
#include "model/KeyFrame.h"
#include "model/VertexByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "swf/ExportSwf.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// Serves as the effect's length and as the number of flat shapes, which keeps the two benchmarks
// comparable.
constexpr int kFrames = 200;
constexpr UINT kTossing = 3577;

// The document is owned here, while text is a plain pointer to the object handed to that document,
// kept so that the floor can read its font, scale and spacing.
struct Movie
{
    std::unique_ptr<CZivDoc> doc;
    CShapeText* text = nullptr;
};

// The 20 letters of the text, without blanks.
CString Letters()
{
    return "QuillaxonTossingText";
}

// Both benchmarks build their movie here, so they work on the same letters and font. The order
// matters: the font exists before the text made from it, and the effect has its frame count before
// the text receives it.
Movie MakeMovie()
{
    Movie m;
    m.doc = qxbench::NewExportDocument();
    CZivDoc* doc = m.doc.get();
    CZivMovie* movie = doc->GetMainMovie();
    CShapeFont* pFont = qxbench::AddGlyphFont(*doc, Letters());
    m.text = new CShapeText(Letters(), Letters(), pFont, 30, 0);
    m.text->AssignNextLevelIn(movie);
    doc->AddShapeParent(m.text);
    auto* pShape = new CTextByFrame(m.text, RGB(0, 0, 160), 0, 0, 1);
    pShape->SetXTranslate(60);
    pShape->SetYTranslate(200);
    movie->GetKeyFrame(0)->AddShape(pShape);
    CBuiltIn3dEffect* pEffect = CBuiltIn3dEffect::Create(kTossing);
    pEffect->SetFrameCount(kFrames);
    m.text->Add3dEffect(pEffect);
    return m;
}

// The movie is built once, ahead of the measured iterations, and m keeps the document alive until
// they are over.
void BM_Export3dText(benchmark::State& state)
{
    Movie m = MakeMovie();
    qxbench::ExportInEveryIteration(state, *m.doc, "qx-effect3d-bench.swf");
}
// The fixed count becomes part of the benchmark's name as "/iterations:5", and main looks the
// result up by that full name.
BENCHMARK(BM_Export3dText)->Unit(benchmark::kMillisecond)->Iterations(5);

// The text's glyph outlines, unturned and unlit, one shape per frame.
void BM_WriteFlatOutlines(benchmark::State& state)
{
    Movie m = MakeMovie();
    const double scale = m.text->GetScale();
    CString text;
    m.text->GetText(text);
    for (auto _ : state) {
        CExportSwf0 w;
        if (!w.Begin(8)) {
            state.SkipWithError("the writer did not start");
            return;
        }
        for (int f = 0; f < kFrames; ++f) {
            w.Begin3DShape(1 + f);
            // Reset for every shape, since the edges of a SWF shape are stored relative to the
            // previous point and start from the origin. The same goes for first, as each shape
            // needs its own opening styles.
            int penX = 0, penY = 0;
            bool first = true;
            double x = 0.0, y = 0.0;
            // The walk calls the first function for each glyph with its place in the text. That
            // place is added before scaling: a vertex at 10 in a glyph placed at 50, with a scale
            // of 0.5, lands at 30.
            CShapeText::WalkText(
                m.text->GetFont(), text, m.text->GetLetterSpacing(), 0.0, x, y,
                [&](CCharGlyph* pGlyph, UINT, double& px, double py) {
                    for (int i = 0; i < pGlyph->GetVertexCount(); ++i) {
                        const CVertexByFrame* v = pGlyph->GetVertex(i);
                        const double vx = (v->GetX() + px) * scale, vy = (v->GetY() + py) * scale;
                        // A contour starts at a glyph's first vertex, flagged or not, and at each
                        // restart vertex. The shape's first contour writes the opening styles, a
                        // later glyph new styles, and a restart within a glyph only a move, so
                        // that all contours of one letter share a fill and inner ones can cut
                        // holes.
                        if (i == 0 || v->IsRestart()) {
                            if (first)
                                w.Write3DFirstStyles(RGB(0, 0, 160), 0, 0, 0, 0.0, vx, vy, 0, 0, penX, penY);
                            else if (i == 0)
                                w.Write3DNewStyles(RGB(0, 0, 160), 0, 0, 0, 0.0, vx, vy, 0, 0, penX, penY);
                            else
                                w.Write3DMoveTo(vx, vy, 0, 0, penX, penY);
                            first = false;
                        } else if (v->IsSpline()) {
                            // The vertex that ends a curve also holds its control point, which
                            // needs the same offset and scale as the end point or the curve would
                            // be bent out of shape.
                            w.Write3DCurveTo(vx, vy, (v->GetControlX() + px) * scale, (v->GetControlY() + py) * scale,
                                             0, 0, penX, penY);
                        } else {
                            w.Write3DLineTo(vx, vy, 0, 0, penX, penY);
                        }
                    }
                },
                [](size_t) {});
            w.End3DShape();
        }
        benchmark::DoNotOptimize(w.GetBufferPosition());
        w.Close(TRUE);
    }
    // The program-wide document pointer is cleared before m goes out of scope and destroys the
    // document.
    QxSetDocument(nullptr);
}
BENCHMARK(BM_WriteFlatOutlines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The last two strings must equal the registered names, iteration suffix included, so a changed
// Iterations count has to be repeated here. QX_SOURCE_DIR is a string literal joined to the path
// at compile time.
int main(int argc, char** argv)
{
    // The 3D scripts beside the program's sources.
    return qxbench::RunAndPrintExportRatio(argc, argv, QX_SOURCE_DIR "/resources/program",
                                           "export / the outlines written flat",
                                           "BM_Export3dText/iterations:5", "BM_WriteFlatOutlines/iterations:5");
}
