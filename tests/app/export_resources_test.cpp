// The fonts, sounds and bitmaps that an export gathers from the movie tree
// and the shared copies that stand for equal ones: the document's answers
// against a walk over every pair of gathered entries, written out here.
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/MovieTree.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// --- the walks written out ---------------------------------------------------------------

// Into the first empty entry from the start, else at the end.
template <class Asset>
void AddFromStart(std::vector<Asset*>& list, Asset* pAsset)
{
    // A null asset takes the same route: it lands in an empty entry without changing it, or
    // becomes a new empty entry at the end. Adding null, a, null, b to an empty list gives [null],
    // [a], [a, null] and then [a, b].
    const auto empty = std::find(list.begin(), list.end(), nullptr);
    if (empty != list.end())
        *empty = pAsset;
    else
        list.push_back(pAsset);
}

// Each entry against every later one.
template <class Asset, class Skip>
void ShareEveryPair(const std::vector<Asset*>& list, std::vector<std::unique_ptr<Asset>>& shared, Skip skip)
{
    // The shared copies come out in the order of their groups' first entries. For a.wav, b.wav,
    // b.wav, a.wav the pass at 0 makes copy 0 and gives it to entries 0 and 3; the pass at 1 makes
    // copy 1 for entries 1 and 2.
    for (size_t i = 0; i < list.size(); ++i) {
        Asset* pFirst = list[i];
        if (!pFirst || skip(pFirst))
            continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            Asset* pOther = list[j];
            // An entry that has a copy already belongs to an earlier first entry and stays with
            // it. Nothing here excludes pOther being pFirst, so an asset listed twice matches
            // itself and gets a shared copy even when no other asset equals it. Names are compared
            // with their letter case: x.png and X.png stay apart.
            if (!pOther || pOther->m_pSharedCopy || skip(pOther) || pOther->GetFileName() != pFirst->GetFileName())
                continue;
            // The copy is made at the first match only, so an asset without an equal keeps a null
            // m_pSharedCopy.
            if (!pFirst->m_pSharedCopy) {
                shared.push_back(std::make_unique<Asset>(pFirst->GetFileName()));
                // The vector owns the copy and the assets merely point to it. The pointer stays
                // good when the vector grows, as only the unique_ptr moves, but not once the
                // vector is destroyed.
                pFirst->m_pSharedCopy = shared.back().get();
            }
            pOther->m_pSharedCopy = pFirst->m_pSharedCopy;
        }
    }
}

// Gives the shared font the glyphs whose character codes it lacks; a code it has is left alone, so
// the order of the calls decides whose glyph stays. Fonts with the codes {65, 66}, {66, 67} and
// {68, 65}, added in turn, leave 65 and 66 of the first, 67 of the second and 68 of the third.
void AddMissingGlyphs(CShapeFont& shared, const CShapeFont& font)
{
    for (int g = 0; g < font.GetGlyphCount(); ++g) {
        CCharGlyph* pGlyph = font.GetGlyph(g);
        if (pGlyph && !shared.HasGlyph(pGlyph->GetCharacterCode()))
            shared.AddGlyph(pGlyph);
    }
}

// The pair walk for fonts. It differs from the one for sounds and bitmaps in what counts as equal
// and in that each shared font also collects the glyphs of its whole group.
void ShareFontsEveryPair(const std::vector<CShapeFont*>& list, std::vector<std::unique_ptr<CShapeFont>>& shared)
{
    for (size_t i = 0; i < list.size(); ++i) {
        CShapeFont* pFirst = list[i];
        if (!pFirst)
            continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            CShapeFont* pOther = list[j];
            // The same font listed again is passed over here, so listing a font twice does not by
            // itself make a shared copy; a different font with the same look must turn up. The
            // look alone is not enough either: line heights 60 and 61 stay apart, as do two fonts
            // whose m_bFromSwf differs.
            if (!pOther || pOther == pFirst || pOther->m_pSharedCopy || !pFirst->HasSameLook(*pOther)
                || pFirst->GetLineHeight() != pOther->GetLineHeight() || pFirst->m_bFromSwf != pOther->m_bFromSwf)
                continue;
            if (!pFirst->m_pSharedCopy) {
                shared.push_back(std::make_unique<CShapeFont>(pFirst->m_strFontName, pFirst->m_nWeight,
                                                              pFirst->m_bItalic, pFirst->m_nCharSet,
                                                              pFirst->m_nHeightMode));
                // Set before the first glyph goes in, because the glyphs added below are those of
                // the gathered fonts and stay listed there too.
                shared.back()->SetGlyphsBorrowed();
                pFirst->m_pSharedCopy = shared.back().get();
                // The first font's glyphs must go in before those of pOther, or a later font would
                // win a code that both have.
                AddMissingGlyphs(*pFirst->m_pSharedCopy, *pFirst);
            }
            pOther->m_pSharedCopy = pFirst->m_pSharedCopy;
            AddMissingGlyphs(*pOther->m_pSharedCopy, *pOther);
        }
    }
}

// --- what a case holds ---------------------------------------------------------------------

// An entry of a movie's asset lists; a null name stands for an empty entry,
// "=n" for the entry n of the same list of the main movie listed again.
struct FontDesc
{
    const char* name;
    // The defaults let a case spell out just what matters to it: {"Serif"} is a font of weight 400
    // and line height 60 without glyphs.
    int weight = 400;
    int lineHeight = 60;
    BOOL bFromSwf = 0;
    std::vector<UINT> codes = {};
};
// The order within each list is the order of the slots, which is what the number after "=" counts,
// from 0 and with empty entries included.
struct MovieDesc
{
    std::vector<FontDesc> fonts;
    std::vector<const char*> sounds;    // file names
    std::vector<const char*> bitmaps;   // file names
};

// Which shared copy (by its place in the shared list) each gathered entry
// has, -1 for none, and the glyphs of each shared font.
struct Sharing
{
    std::vector<int> copyOf;
    // Glyphs are held by address, so two results are equal only if both sides chose the very same
    // glyph objects, not just the same character codes.
    std::vector<std::vector<const CCharGlyph*>> glyphs;
    bool operator==(const Sharing&) const = default;
};

// Turns the links into places in the shared list, because the document and the walk here make
// different copy objects whose addresses could never agree. The result no longer depends on
// m_pSharedCopy, so it outlasts the clearing of the links.
template <class Asset, class SharedAt>
Sharing SharingOf(const std::vector<Asset*>& list, int sharedCount, SharedAt sharedAt)
{
    Sharing sharing;
    for (Asset* pAsset : list) {
        int place = -1;
        // The test of pAsset keeps an empty entry from being read; it gets -1, like an asset
        // without a copy.
        for (int k = 0; pAsset && k < sharedCount; ++k)
            if (sharedAt(k) == pAsset->m_pSharedCopy)
                place = k;
        sharing.copyOf.push_back(place);
    }
    // Sounds and bitmaps have no glyphs; if constexpr keeps this block from being compiled for
    // them.
    if constexpr (std::is_same_v<Asset, CShapeFont>) {
        for (int k = 0; k < sharedCount; ++k) {
            sharing.glyphs.emplace_back();
            for (int g = 0; g < sharedAt(k)->GetGlyphCount(); ++g)
                sharing.glyphs.back().push_back(sharedAt(k)->GetGlyph(g));
        }
    }
    return sharing;
}

class ExportResourcesTest : public qxtest::DocumentTest
{
protected:
    // Also called by the test itself between its cases, so it has to leave the fixture ready for
    // another SetUp. The second places are emptied before the base class runs, so that no asset is
    // in two lists when the movies go.
    void TearDown() override
    {
        doc->ClearExportResources();
        // An entry listed twice goes from its second place before the movies go.
        for (auto& [pMovie, place] : repeatedFonts)
            pMovie->m_ShapeFonts.SetAt(place, nullptr);
        for (auto& [pMovie, place] : repeatedSounds)
            pMovie->m_Sounds.SetAt(place, nullptr);
        for (auto& [pMovie, place] : repeatedBitmaps)
            pMovie->m_ShapeBitmaps.SetAt(place, nullptr);
        // The pairs point to movies of the document being torn down; left in place, they would be
        // followed again at the next tear-down.
        repeatedFonts.clear();
        repeatedSounds.clear();
        repeatedBitmaps.clear();
        DocumentTest::TearDown();
        holders.clear();
    }

    // The main movie is the first of the list; each other one is a clip
    // placed in the main movie.
    void Build(const std::vector<MovieDesc>& movies)
    {
        // The main movie has to be filled first, since "=n" in a clip is looked up in the main
        // movie's lists.
        for (size_t m = 0; m < movies.size(); ++m) {
            CZivMovie* pMovie = movie;
            if (m > 0) {
                CZivMovieHolder* pHolder = NewClipHolder();
                auto* pParent = new qxtest::TestParent("clip");
                pParent->m_pHolder = pHolder;
                movie->AddShapeParent(pParent);
                movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pParent));
                pMovie = pHolder->GetMovie();
            }
            // The entry is made through a lambda that AddEntry calls only for a real name, so a
            // null name or "=n" never reaches a constructor.
            for (const FontDesc& f : movies[m].fonts)
                AddEntry(pMovie->m_ShapeFonts, f.name, movie->m_ShapeFonts, repeatedFonts, pMovie, [&] {
                    auto* pFont = new CShapeFont(f.name, f.weight, 0, 0);
                    pFont->SetLineHeight(f.lineHeight);
                    pFont->m_bFromSwf = f.bFromSwf;
                    for (UINT code : f.codes)
                        pFont->AddGlyph(new CCharGlyph(nullptr, code, 0, 1, 0, 1));
                    return pFont;
                });
            for (const char* file : movies[m].sounds)
                AddEntry(pMovie->m_Sounds, file, movie->m_Sounds, repeatedSounds, pMovie,
                         [&] { return new CSwfSound(file); });
            for (const char* file : movies[m].bitmaps)
                AddEntry(pMovie->m_ShapeBitmaps, file, movie->m_ShapeBitmaps, repeatedBitmaps, pMovie,
                         [&] { return new CShapeBitmap(file); });
        }
    }

    // What the walk of the movie tree gathers, entry by entry from the start.
    template <class Asset, class Each>
    std::vector<Asset*> Gathered(Each each, std::vector<Asset*> list = {})
    {
        // The order of the movies is that of WalkMovieTree; what is written out independently is
        // where each entry lands. The list comes in by value, so a caller can start from entries
        // gathered before.
        WalkMovieTree(movie, [&](CZivMovie& m) { each(m, [&](Asset* p) { AddFromStart(list, p); }); });
        return list;
    }
    std::vector<CShapeFont*> GatheredFonts(std::vector<CShapeFont*> list = {})
    {
        return Gathered<CShapeFont>(
            [](CZivMovie& m, auto add) {
                for (int i = 0; i < m.GetShapeFontCount(); ++i)
                    add(m.GetShapeFont(i));
            },
            std::move(list));
    }
    std::vector<CSwfSound*> GatheredSounds(std::vector<CSwfSound*> list = {})
    {
        return Gathered<CSwfSound>(
            [](CZivMovie& m, auto add) {
                for (int i = 0; i < m.GetSoundCount(); ++i)
                    add(m.GetSound(i));
            },
            std::move(list));
    }
    std::vector<CShapeBitmap*> GatheredBitmaps(std::vector<CShapeBitmap*> list = {})
    {
        return Gathered<CShapeBitmap>(
            [](CZivMovie& m, auto add) {
                for (int i = 0; i < m.GetShapeBitmapCount(); ++i)
                    add(m.GetShapeBitmap(i));
            },
            std::move(list));
    }
    // Copies the document's list with its empty entries, so that a comparison also checks where
    // those stand.
    std::vector<CShapeFont*> ExportFonts() const
    {
        std::vector<CShapeFont*> list;
        for (int i = 0; i < doc->GetExportFontCount(); ++i)
            list.push_back(doc->GetExportFont(i));
        return list;
    }
    std::vector<CSwfSound*> ExportSounds() const
    {
        std::vector<CSwfSound*> list;
        for (int i = 0; i < doc->GetExportSoundCount(); ++i)
            list.push_back(doc->GetExportSound(i));
        return list;
    }
    std::vector<CShapeBitmap*> ExportBitmaps() const
    {
        std::vector<CShapeBitmap*> list;
        for (int i = 0; i < doc->GetExportBitmapCount(); ++i)
            list.push_back(doc->GetExportBitmap(i));
        return list;
    }

    // The slots filled from "=n", as movie and index; AddEntry records them and TearDown empties
    // them.
    std::vector<std::pair<CZivMovie*, int>> repeatedFonts, repeatedSounds, repeatedBitmaps;

private:
    template <class Asset, class Make>
    static void AddEntry(QxSlotList<Asset>& list, const char* name, const QxSlotList<Asset>& mainList,
                         std::vector<std::pair<CZivMovie*, int>>& repeated, CZivMovie* pMovie, Make make)
    {
        if (!name) {
            list.Add(nullptr);
        } else if (name[0] == '=') {
            // The size before the Add is the index the entry is about to get: for "a.wav", "=0" it
            // is 1.
            repeated.emplace_back(pMovie, list.GetSize());
            list.Add(mainList[std::stoi(name + 1)]);
        } else {
            list.Add(make());
        }
    }
};

TEST_F(ExportResourcesTest, GatheredAndSharedAsEveryPairWalkHasThem)
{
    struct Case
    {
        const char* name;
        std::vector<MovieDesc> movies;
    };
    // The expected sharing is computed, not listed. In the case of the equal font that comes last,
    // with the movies visited as written, entries 0 to 6 get the copies 0, 1, 2, 2, 1, -1, 0, and
    // copy 0 holds the codes 65 and 71.
    const Case cases[] = {
        {"nothing", {{}}},
        {"one movie, all different",
         {{{{"Serif", 400, 60, 0, {65}}, {"Sans", 400, 60, 0, {66}}}, {"a.wav", "b.wav"}, {"a.png", "b.png"}}}},
        {"the same font in three movies, the earliest glyph of a code wins",
         {{{{"Sans", 400, 60, 0, {65, 66}}}, {}, {}},
          {{{"Sans", 400, 60, 0, {66, 67}}}, {}, {}},
          {{{"Sans", 400, 60, 0, {68, 65}}}, {}, {}}}},
        {"fonts that differ in weight, line height, import or the case of the name",
         {{{{"Sans", 400, 60, 0, {65}}, {"Sans", 700, 60, 0, {65}}, {"Sans", 400, 61, 0, {65}}}, {}, {}},
          {{{"Sans", 400, 60, 1, {65}}, {"sans", 400, 60, 0, {65}}, {"Sans", 400, 60, 0, {69}}}, {}, {}}}},
        {"an equal font that comes last, after others of its name",
         {{{{"Sans", 400, 60, 0, {65}}, {"Sans", 700, 60, 0, {66}}, {"Serif", 400, 60, 0, {67}}}, {}, {}},
          {{{"Serif", 400, 60, 0, {68}}, {"Sans", 700, 60, 0, {69}}}, {}, {}},
          {{{"Mono", 400, 60, 0, {70}}, {"Sans", 400, 60, 0, {71, 65}}}, {}, {}}}},
        {"empty entries first, between and last",
         {{{{nullptr}, {"Sans", 400, 60, 0, {65}}, {nullptr}}, {nullptr, "a.wav", nullptr}, {nullptr, "x.png"}},
          {{{nullptr}, {"Sans", 400, 60, 0, {66}}, {"Serif"}}, {"a.wav", nullptr, "c.wav"}, {nullptr, nullptr}},
          {{{"Sans", 400, 60, 0, {67}}}, {nullptr}, {"x.png", nullptr, "y.png"}}}},
        {"an entry listed twice",
         {{{{"Sans", 400, 60, 0, {65}}, {"=0"}, {"Serif"}}, {"a.wav", "=0"}, {"x.png", "=0"}},
          {{{"=0"}, {"Sans", 400, 60, 0, {66}}, {"=2"}}, {"=0", "a.wav"}, {"=0"}}}},
        {"sounds by file, MP3 and OGG files never shared, bitmaps of one file name",
         {{{}, {"a.wav", "m.mp3", "o.ogg", "b.wav"}, {"x.png", "X.png", ""}},
          {{}, {"m.mp3", "b.wav", "o.ogg", "a.wav"}, {"", "x.png"}},
          {{}, {"a.wav", "m.mp3", "a.WAV"}, {"X.png", "x.png"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has run SetUp before the body, so tearing down first gives each case a
        // fresh document, and the framework's own TearDown clears up after the last one.
        TearDown();
        SetUp();
        Build(c.movies);
        const std::vector<CShapeFont*> fonts = GatheredFonts();
        const std::vector<CSwfSound*> sounds = GatheredSounds();
        const std::vector<CShapeBitmap*> bitmaps = GatheredBitmaps();

        doc->BuildExportResources();

        // A failure here ends the whole test, as the sharing below is read through these lists and
        // would mean nothing if they differed.
        ASSERT_EQ(ExportFonts(), fonts);
        ASSERT_EQ(ExportSounds(), sounds);
        ASSERT_EQ(ExportBitmaps(), bitmaps);
        const Sharing fontSharing =
            SharingOf(fonts, doc->GetSharedFontCount(), [&](int k) { return doc->GetSharedFont(k); });
        const Sharing soundSharing =
            SharingOf(sounds, doc->GetSharedSoundCount(), [&](int k) { return doc->GetSharedSound(k); });
        const Sharing bitmapSharing =
            SharingOf(bitmaps, doc->GetSharedBitmapCount(), [&](int k) { return doc->GetSharedBitmap(k); });

        // Both walks write to m_pSharedCopy of the same assets. The document's links are recorded
        // above and must go now, or the walks here would take the entries as already shared and
        // pass over them.
        doc->ClearSharedExportLinks();
        std::vector<std::unique_ptr<CShapeFont>> sharedFonts;
        std::vector<std::unique_ptr<CSwfSound>> sharedSounds;
        std::vector<std::unique_ptr<CShapeBitmap>> sharedBitmaps;
        ShareFontsEveryPair(fonts, sharedFonts);
        ShareEveryPair(sounds, sharedSounds, [](const CSwfSound* p) {
            // The ending is compared in any letter case, unlike the file names themselves: a.wav
            // and a.WAV are not shared. Two entries of m.mp3 both keep -1.
            const CString ext = p->GetFileName().Right(4);
            return ext.CompareNoCase(".ogg") == 0 || ext.CompareNoCase(".mp3") == 0;
        });
        ShareEveryPair(bitmaps, sharedBitmaps, [](const CShapeBitmap*) { return false; });
        EXPECT_EQ(fontSharing, SharingOf(fonts, static_cast<int>(sharedFonts.size()),
                                         [&](int k) { return sharedFonts[static_cast<size_t>(k)].get(); }));
        EXPECT_EQ(soundSharing, SharingOf(sounds, static_cast<int>(sharedSounds.size()),
                                          [&](int k) { return sharedSounds[static_cast<size_t>(k)].get(); }));
        EXPECT_EQ(bitmapSharing, SharingOf(bitmaps, static_cast<int>(sharedBitmaps.size()),
                                           [&](int k) { return sharedBitmaps[static_cast<size_t>(k)].get(); }));
        // The shared copies take the first entry's description.
        for (int k = 0; k < doc->GetSharedFontCount(); ++k) {
            EXPECT_EQ(doc->GetSharedFont(k)->m_strFontName, sharedFonts[static_cast<size_t>(k)]->m_strFontName);
            EXPECT_EQ(doc->GetSharedFont(k)->m_nWeight, sharedFonts[static_cast<size_t>(k)]->m_nWeight);
        }
        for (int k = 0; k < doc->GetSharedSoundCount(); ++k)
            EXPECT_EQ(doc->GetSharedSound(k)->GetFileName(), sharedSounds[static_cast<size_t>(k)]->GetFileName());
        // The assets now point to copies owned by the vectors of this pass, which end with it; the
        // links have to be cleared before the next tear-down meets them.
        doc->ClearSharedExportLinks();
    }
}

// A second gathering into lists that hold the first one's entries fills
// their empty entries first, as adding from the start does.
TEST_F(ExportResourcesTest, GatheringAgainFillsTheEmptyEntriesFirst)
{
    // The first gathering gives the fonts Sans, Serif, empty, with the main movie visited first.
    // In the second, the main movie's null leaves that empty entry as it is and Sans fills it, so
    // the result is Sans, Serif, Sans, Serif, empty.
    Build({{{{nullptr}, {"Sans"}}, {"a.wav", nullptr}, {nullptr}}, {{{"Serif"}, {nullptr}}, {nullptr, "b.wav"}, {"x.png"}}});
    doc->ClearExportResources();
    doc->CollectExportResources(movie);
    // The expected lists start from the document's present ones, so they have to be taken before
    // it gathers again.
    const std::vector<CShapeFont*> fonts = GatheredFonts(ExportFonts());
    const std::vector<CSwfSound*> sounds = GatheredSounds(ExportSounds());
    const std::vector<CShapeBitmap*> bitmaps = GatheredBitmaps(ExportBitmaps());

    doc->CollectExportResources(movie);

    EXPECT_EQ(ExportFonts(), fonts);
    EXPECT_EQ(ExportSounds(), sounds);
    EXPECT_EQ(ExportBitmaps(), bitmaps);
}

} // namespace
