// The glyphs of a 10,000-character text in Liberation Sans at the design
// size of text (51 units high): read through the program's glyph reader
// (the face matched, the outline read in the native quadratic form and
// converted to line and curve vertices of a glyph shape), against the floor
// of FreeType's own outline walk (FT_Load_Glyph and FT_Outline_Decompose of
// the same glyphs, collecting the points) in the same run.
//
// Three figures of the reader: every character read afresh, each distinct
// character read once (what a font asset that keeps its glyphs reads for
// the text), and the text looked up in such a set of kept glyphs.
//
// The figures and their ratios are printed after the run.
#include "BenchRuns.h"
#include "model/ShapeWVByFrame.h"
#include "platform/FontOutline.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/Glyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTextLength = 10000;

// Running text: letters of both cases, digits, punctuation and blanks, in a
// fixed mix.
std::vector<UINT> MakeText()
{
    const char* words[] = {"The", "quick", "brown", "fox", "jumps", "over", "13", "lazy", "dogs;", "Quillaxon",
                           "draws", "TEXT", "with", "glyphs,", "kerning?", "(maybe)", "-", "\"quoted\"", "2026!",
                           "Mixed", "Case", "WORDS", "and", "more."};
    std::vector<UINT> text;
    unsigned seed = 12345;
    while (static_cast<int>(text.size()) < kTextLength) {
        seed = seed * 1103515245u + 12345u;
        for (const char* p = words[(seed >> 16) % std::size(words)]; *p && text.size() < kTextLength; ++p)
            text.push_back(static_cast<unsigned char>(*p));
        if (text.size() < kTextLength)
            text.push_back(' ');
    }
    return text;
}

std::vector<UINT> Distinct(const std::vector<UINT>& text)
{
    std::vector<UINT> out;
    for (UINT ch : text)
        if (std::find(out.begin(), out.end(), ch) == out.end())
            out.push_back(ch);
    return out;
}

LOGFONT BenchFont()
{
    LOGFONT lf{};
    lf.lfHeight = 51;
    lf.lfWeight = 400;
    std::strncpy(lf.lfFaceName, "Liberation Sans", LF_FACESIZE - 1);
    return lf;
}

// A glyph shape as a font asset keeps it.
struct Glyph
{
    std::unique_ptr<CGlyphParent> definition = std::make_unique<CGlyphParent>();
    std::unique_ptr<ShapeWVByFrame> shape = std::make_unique<ShapeWVByFrame>();
    int advance = 0;
    Glyph() { shape->SetParent(definition.get()); }
    ~Glyph()
    {
        shape.reset();
        definition.reset();
    }
};

std::unique_ptr<Glyph> ReadGlyph(UINT ch, const LOGFONT& lf)
{
    auto glyph = std::make_unique<Glyph>();
    CGlyph reader;
    if (reader.LoadGlyph(ch, nullptr, &lf, nullptr))
        reader.BuildVertices(glyph->shape.get());
    glyph->advance = reader.GetCellIncX();
    return glyph;
}

void BM_ReaderEveryCharacter(benchmark::State& state)
{
    const std::vector<UINT> text = MakeText();
    const LOGFONT lf = BenchFont();
    for (auto _ : state) {
        long vertices = 0;
        for (UINT ch : text)
            vertices += ReadGlyph(ch, lf)->shape->GetVertexCount();
        benchmark::DoNotOptimize(vertices);
    }
}

// The outline alone: the face matched and the native outline read, no
// vertices built.
void BM_ReaderOutlinesOnly(benchmark::State& state)
{
    const std::vector<UINT> text = MakeText();
    const LOGFONT lf = BenchFont();
    for (auto _ : state) {
        long bytes = 0;
        for (UINT ch : text) {
            CGlyph reader;
            if (reader.LoadGlyph(ch, nullptr, &lf, nullptr))
                bytes += reader.m_cbBuffer;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_ReaderDistinctCharacters(benchmark::State& state)
{
    const std::vector<UINT> chars = Distinct(MakeText());
    const LOGFONT lf = BenchFont();
    for (auto _ : state) {
        std::map<UINT, std::unique_ptr<Glyph>> kept;
        for (UINT ch : chars)
            kept.emplace(ch, ReadGlyph(ch, lf));
        benchmark::DoNotOptimize(kept.size());
    }
}

// The distinct row's fixed costs alone: for each distinct character the
// glyph shape and its definition made, kept in the map and freed, and a
// reader made and dropped, no outline read.
void BM_GlyphShapesOnly(benchmark::State& state)
{
    const std::vector<UINT> chars = Distinct(MakeText());
    for (auto _ : state) {
        std::map<UINT, std::unique_ptr<Glyph>> kept;
        for (UINT ch : chars) {
            auto glyph = std::make_unique<Glyph>();
            CGlyph reader;
            benchmark::DoNotOptimize(&reader);
            kept.emplace(ch, std::move(glyph));
        }
        benchmark::DoNotOptimize(kept.size());
    }
}

// Kept glyphs: each distinct character read once, then every character of
// the text found among them.
void BM_ReaderKeptGlyphs(benchmark::State& state)
{
    const std::vector<UINT> text = MakeText();
    const LOGFONT lf = BenchFont();
    for (auto _ : state) {
        std::map<UINT, std::unique_ptr<Glyph>> kept;
        long advance = 0;
        for (UINT ch : text) {
            auto it = kept.find(ch);
            if (it == kept.end())
                it = kept.emplace(ch, ReadGlyph(ch, lf)).first;
            advance += it->second->advance;
        }
        benchmark::DoNotOptimize(advance);
    }
}

// FreeType alone: the same face file, each glyph loaded unscaled and
// unhinted and its outline walked into a point list.
struct FloorPoints
{
    std::vector<FT_Vector> points;
};
int MoveTo(const FT_Vector* to, void* user) { static_cast<FloorPoints*>(user)->points.push_back(*to); return 0; }
int LineTo(const FT_Vector* to, void* user) { static_cast<FloorPoints*>(user)->points.push_back(*to); return 0; }
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user)
{
    auto* p = static_cast<FloorPoints*>(user);
    p->points.push_back(*c);
    p->points.push_back(*to);
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* p = static_cast<FloorPoints*>(user);
    p->points.push_back(*c1);
    p->points.push_back(*c2);
    p->points.push_back(*to);
    return 0;
}

void RunFloor(benchmark::State& state, const std::vector<UINT>& chars)
{
    COutlineFont font;
    const LOGFONT lf = BenchFont();
    if (!font.CreateFontIndirect(&lf)) {
        state.SkipWithError("no face");
        return;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, font.GetFilePath().GetString(), 0, &face)) {
        state.SkipWithError("FreeType could not open the face");
        return;
    }
    const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    for (auto _ : state) {
        FloorPoints collected;
        for (UINT ch : chars) {
            collected.points.clear();
            if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &collected);
            benchmark::DoNotOptimize(collected.points.data());
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

void BM_FloorEveryCharacter(benchmark::State& state) { RunFloor(state, MakeText()); }
void BM_FloorDistinctCharacters(benchmark::State& state) { RunFloor(state, Distinct(MakeText())); }

class RatioReporter : public qxbench::MeanTimeReporter
{
public:
    void PrintRatios() const
    {
        const double every = Time("Reader/every_character"), distinct = Time("Reader/distinct_characters");
        const double kept = Time("Reader/kept_glyphs");
        const double outlines = Time("Reader/outlines_only");
        const double shapes = Time("Reader/glyph_shapes_only");
        const double floorEvery = Time("FreeType/every_character");
        const double floorDistinct = Time("FreeType/distinct_characters");
        std::printf("\n(real time in ms, lower is better; %d characters, %zu distinct)\n", kTextLength,
                    Distinct(MakeText()).size());
        if (every > 0 && floorEvery > 0)
            std::printf("  every character read: reader %.3f, FreeType %.3f, ratio %.2f\n", every, floorEvery,
                        every / floorEvery);
        if (outlines > 0 && floorEvery > 0)
            std::printf("  every character's outline only (no vertices): reader %.3f, ratio %.2f\n", outlines,
                        outlines / floorEvery);
        if (distinct > 0 && floorDistinct > 0)
            std::printf("  distinct characters read: reader %.3f, FreeType %.3f, ratio %.2f\n", distinct,
                        floorDistinct, distinct / floorDistinct);
        if (shapes > 0 && distinct > 0 && floorDistinct > 0)
            std::printf("  of which the glyph shapes made and freed, no outline read: %.3f (%.0f%% of the reader; "
                        "the rest %.2f times FreeType)\n",
                        shapes, 100 * shapes / distinct, (distinct - shapes) / floorDistinct);
        if (kept > 0 && floorEvery > 0)
            std::printf("  the text through kept glyphs: %.3f, against FreeType on every character: ratio %.2f\n",
                        kept, kept / floorEvery);
    }
};

} // namespace

int main(int argc, char** argv)
{
    auto add = [](const char* name, void (*fn)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    add("Reader/every_character", BM_ReaderEveryCharacter);
    add("FreeType/every_character", BM_FloorEveryCharacter);
    add("Reader/outlines_only", BM_ReaderOutlinesOnly);
    add("Reader/distinct_characters", BM_ReaderDistinctCharacters);
    add("FreeType/distinct_characters", BM_FloorDistinctCharacters);
    add("Reader/glyph_shapes_only", BM_GlyphShapesOnly);
    add("Reader/kept_glyphs", BM_ReaderKeptGlyphs);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
