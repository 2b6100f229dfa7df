// The cost of exporting texts with by-character effects: 100 texts of 40
// letters, half on a letter-clip engine (Spin) and half on the generated
// engine (Float to Center), exported as a SWF file; in the same run the
// frame scripts of the same effects are compiled alone (the floor: the
// compile that the export cannot avoid). The ratio export / floor is
// printed after the run.
#include "BenchExportRatio.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/text/ByCharEffect.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "script/JSCompiler.h"
#include "script/ScriptContext.h"
#include "swf/SwfActionBuffer.h"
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
#include <vector>

namespace {

constexpr int kTexts = 100, kLetters = 40;
constexpr int kSpin = 33118, kFloatToCenter = 842;

// The 40 letters of text i, in five words.
CString TextOf(int i)
{
    CString text;
    for (int k = 0; k < kLetters; ++k) {
        if (k > 0 && k % 8 == 0)
            text += ' ';
        text += static_cast<char>('a' + (i + k) % 26);
    }
    return text;
}

struct Movie
{
    std::unique_ptr<CZivDoc> doc;
    std::vector<CShapeText*> texts;
};

Movie MakeMovie()
{
    Movie m;
    m.doc = qxbench::NewExportDocument();
    CZivDoc* doc = m.doc.get();
    doc->m_nMovieWidth = 1280;
    doc->m_nMovieHeight = 720;
    CZivMovie* movie = doc->GetMainMovie();
    CString letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters += c;
    CShapeFont* pFont = qxbench::AddGlyphFont(*doc, letters + " ");
    for (int i = 0; i < kTexts; ++i) {
        auto* pText = new CShapeText(TextOf(i), TextOf(i), pFont, 12, 0);
        pText->AssignNextLevelIn(movie);
        doc->AddShapeParent(pText);
        auto* pShape = new CTextByFrame(pText, RGB(0, 0, 160), 0, 0, 1);
        pShape->SetXTranslate(static_cast<float>(20 + (i % 4) * 300));
        pShape->SetYTranslate(static_cast<float>(20 + (i / 4) * 27));
        movie->GetKeyFrame(0)->AddShape(pShape);
        pText->AddMotionScript(CByCharAS::Create(i % 2 ? kFloatToCenter : kSpin));
        m.texts.push_back(pText);
    }
    return m;
}

void BM_ExportTexts(benchmark::State& state)
{
    Movie m = MakeMovie();
    qxbench::ExportInEveryIteration(state, *m.doc, "qx-text-effects-bench.swf");
}
BENCHMARK(BM_ExportTexts)->Unit(benchmark::kMillisecond)->Iterations(5);

// The frame script of each text's effect clip, written once, compiled in
// every iteration.
void BM_CompileScripts(benchmark::State& state)
{
    Movie m = MakeMovie();
    std::vector<CString> scripts;
    for (CShapeText* pText : m.texts) {
        auto* pEffect = dynamic_cast<CByCharAS*>(pText->GetMotionScript(0));
        pEffect->m_nEngineVersion = pEffect->GetEngineVersion();
        CString script;
        if (!pEffect->WriteTextScript(pText, script, 4)) {
            state.SkipWithError("an engine file is missing");
            return;
        }
        if (pEffect->m_nEngineVersion == 2)
            pEffect->WriteEngineScript(script);
        scripts.push_back(script);
    }
    for (auto _ : state) {
        for (const CString& script : scripts) {
            CScriptContext context;
            context.nVersion = context.nSourceVersion = context.nDocumentVersion = 8;
            CSwfActionBuffer out;
            CActionScriptCompiler compiler;
            if (compiler.CompileActions(script, context, out) != 1)
                state.SkipWithError("a script did not compile");
            benchmark::DoNotOptimize(out);
        }
    }
    QxSetDocument(nullptr);
}
BENCHMARK(BM_CompileScripts)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The engine files beside the program's sources.
    return qxbench::RunAndPrintExportRatio(argc, argv, QX_SOURCE_DIR "/resources/program",
                                           "export / compiling the scripts alone",
                                           "BM_ExportTexts/iterations:5", "BM_CompileScripts/iterations:5");
}
