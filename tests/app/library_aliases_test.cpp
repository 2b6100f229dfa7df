// The library fonts, sounds and bitmaps that the publishing export merges:
// every later entry equal to an earlier one is linked to the first of them.
// The document's links against the walk over every later entry written out.
#include "app/ZivDoc.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "support/DocumentFixture.h"
#include "text/fonts/ShapeFont.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// --- the walk written out ----------------------------------------------------------------

// Each entry that no earlier one took links, in list order, every later entry
// that is not itself and is equal to it and not yet linked.
template <class Asset, class Same>
std::vector<const Asset*> LinksOfTheWalk(const std::vector<Asset*>& list, Same same)
{
    // Looking up an object not seen before inserts a null link, which reads as "not linked".
    std::map<const Asset*, const Asset*> linkOf;   // the link is the object's, wherever it is listed
    for (size_t i = 0; i < list.size(); ++i) {
        // A linked entry can be passed over: whatever equals it also equals the entry it links to,
        // and was linked in that earlier round.
        if (!list[i] || linkOf[list[i]])
            continue;
        // For the list a, b, c, a, b with b equal to a, the round of a links b, passes over c as
        // different, over the second a as the same object, and over the second b as already
        // linked. The links are null, a, null, null, a.
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j] && list[j] != list[i] && !linkOf[list[j]] && same(*list[i], *list[j]))
                linkOf[list[j]] = list[i];
    }
    // One link per position, so an object listed twice shows its link twice. Empty entries and the
    // first of each group of equals give null.
    std::vector<const Asset*> links;
    for (Asset* p : list)
        links.push_back(p ? linkOf[p] : nullptr);
    return links;
}

// Gives the document's links in the same form as LinksOfTheWalk, position by position, so the two
// vectors can be compared directly. The comparison is by address: a link to an equal but later
// object counts as a difference.
template <class Asset>
std::vector<const Asset*> LinksOf(const CTypedPtrArray<CObArray, Asset*>& list)
{
    std::vector<const Asset*> links;
    for (int i = 0; i < list.GetSize(); ++i)
        links.push_back(list[i] ? list[i]->m_pAlias : nullptr);
    return links;
}

// --- the cases ---------------------------------------------------------------------------

struct FontDesc
{
    const char* face;   // none: an empty entry
    int weight;
    BOOL bItalic;
    int charSet;
    int heightMode;
    BOOL bSmallText;
    int f2;
};

// Describes a sound or a bitmap alike; the same cases are built once as each kind.
struct AssetDesc
{
    const char* file;   // none: an empty entry
    const char* name;
    const char* linkage;
    const char* className;
    const char* baseClass;
    BOOL bExport;
};

// An entry that repeats an earlier one (the same object listed again) is
// given as the index of that earlier entry.
struct Entry
{
    // Not read when repeatOf is 0 or more.
    int desc;        // into the case's descs; -1: an empty entry
    // Counts positions in the entry list, not descs, and has to be smaller than the entry's own
    // position, because the list is looked up while it is still being built.
    int repeatOf;    // -1, or the earlier entry whose object this is
};

struct FontCase
{
    const char* name;
    std::vector<FontDesc> fonts;
    std::vector<Entry> entries;   // none: one entry per desc
};

struct AssetCase
{
    const char* name;
    std::vector<AssetDesc> assets;
    std::vector<Entry> entries;
};

// Three descs without entries become {0, -1}, {1, -1}, {2, -1}: a separate object for each, in
// order.
template <class Desc>
std::vector<Entry> EntriesOf(const std::vector<Desc>& descs, const std::vector<Entry>& entries)
{
    if (!entries.empty())
        return entries;
    std::vector<Entry> list;
    for (size_t i = 0; i < descs.size(); ++i)
        list.push_back({static_cast<int>(i), -1});
    return list;
}

// The base that the variants below change in one field at a time.
const FontDesc kA = {"A", 400, 0, 0, 0, 0, 0};

// In the case "each field tells fonts apart" no two fonts agree in all seven fields, so no links
// are expected; a field left out of the comparison would link its variant to kA. The name is
// varied by letter case and by a trailing space.
const FontCase kFontCases[] = {
    {"all alike: each later one links to the first", {kA, kA, kA, kA}, {}},
    {"each field tells fonts apart",
     {kA, {"a", 400, 0, 0, 0, 0, 0}, {"A", 700, 0, 0, 0, 0, 0}, {"A", 400, 1, 0, 0, 0, 0}, {"A", 400, 0, 2, 0, 0, 0},
      {"A", 400, 0, 0, 1, 0, 0}, {"A", 400, 0, 0, 0, 1, 0}, {"A", 400, 0, 0, 0, 0, 1}, {"A ", 400, 0, 0, 0, 0, 0}},
     {}},
    {"alike ones far apart, the last with the first",
     {kA, {"B", 400, 0, 0, 0, 0, 0}, {"C", 400, 0, 0, 0, 0, 0}, {"B", 400, 0, 0, 0, 0, 0}, kA}, {}},
    {"empty entries first, between and last",
     {kA, kA}, {{-1, -1}, {0, -1}, {-1, -1}, {1, -1}, {-1, -1}}},
    {"a font listed twice, with one alike between",
     {kA, kA, {"B", 400, 0, 0, 0, 0, 0}}, {{0, -1}, {1, -1}, {2, -1}, {0, 0}, {1, 1}}},
    {"a font listed twice before the one alike", {{"B", 400, 0, 0, 0, 0, 0}, kA}, {{1, -1}, {1, 0}, {0, -1}}},
};

const AssetDesc kX = {"x.png", "x", "", "", "", 1};

// In the last case position 3 repeats the object of position 1, and position 4 is a separate but
// equal one. Only position 4 gets a link, to the object of position 1.
const AssetCase kAssetCases[] = {
    {"all alike", {kX, kX, kX}, {}},
    {"each field tells assets apart",
     {kX, {"X.png", "x", "", "", "", 1}, {"x.png", "y", "", "", "", 1}, {"x.png", "x", "l", "", "", 1},
      {"x.png", "x", "", "C", "", 1}, {"x.png", "x", "", "", "B", 1}, {"x.png", "x", "", "", "", 0}},
     {}},
    {"alike ones among others, the last with the first",
     {kX, {"y.png", "y", "", "", "", 1}, {"x.png", "x", "l", "", "", 1}, {"y.png", "y", "", "", "", 1},
      {"x.png", "x", "l", "", "", 1}, kX},
     {}},
    {"empty entries and an asset listed twice", {kX, kX}, {{-1, -1}, {0, -1}, {-1, -1}, {0, 1}, {1, -1}, {-1, -1}}},
};

// The returned list holds plain pointers and may name an object twice, while owned holds each
// object once and frees it. Owned therefore has to outlive every use of the list; its growth moves
// the owners, not the objects.
template <class Asset>
std::vector<Asset*> MakeAssets(const AssetCase& c, std::vector<std::unique_ptr<Asset>>& owned)
{
    std::vector<Asset*> list;
    for (const Entry& e : EntriesOf(c.assets, c.entries)) {
        if (e.repeatOf >= 0) {
            list.push_back(list[static_cast<size_t>(e.repeatOf)]);
            continue;
        }
        if (e.desc < 0) {
            list.push_back(nullptr);
            continue;
        }
        const AssetDesc& s = c.assets[static_cast<size_t>(e.desc)];
        owned.push_back(std::make_unique<Asset>(s.file));
        Asset* p = owned.back().get();
        p->SetName(s.name);
        p->m_LinkageName = s.linkage;
        p->m_ClassName = s.className;
        p->m_BaseClass = s.baseClass;
        p->m_bExport = s.bExport;
        // Starting from a non-null link makes the check stricter: an entry expected to be unlinked
        // passes only if the merge clears the field.
        p->m_pAlias = p;   // a link left from an earlier export goes
        list.push_back(p);
    }
    return list;
}

// The equality the walk uses for sounds and bitmaps. It leaves out m_pAlias, so the links set
// beforehand have no effect on the expected result.
template <class Asset>
bool SameAssetWrittenOut(const Asset& a, const Asset& b)
{
    return a.GetRuntimeClass() == b.GetRuntimeClass() && a.GetFileName() == b.GetFileName()
           && a.GetName() == b.GetName() && a.m_LinkageName == b.m_LinkageName && a.m_ClassName == b.m_ClassName
           && a.m_BaseClass == b.m_BaseClass && a.m_bExport == b.m_bExport;
}

// Only the pointers are put in and taken out; the objects remain with the test.
template <class Asset>
void Fill(CTypedPtrArray<CObArray, Asset*>& list, const std::vector<Asset*>& entries)
{
    list.RemoveAll();
    for (Asset* p : entries)
        list.Add(p);
}

class LibraryAliasesTest : public qxtest::DocumentTest
{
protected:
    void TearDown() override
    {
        // The test owns the entries, some of which are listed twice.
        doc->m_LibFonts.RemoveAll();
        doc->m_LibSounds.RemoveAll();
        doc->m_LibBitmaps.RemoveAll();
        // Comes last, so that the base class meets lists that are already empty.
        DocumentTest::TearDown();
    }
};

} // namespace

// Each case builds its fonts, works out the links with the plain walk, lets the document merge the
// same list and compares the two position by position.
TEST_F(LibraryAliasesTest, FontsLinkAsTheWalkOverEveryLaterEntryDoes)
{
    for (const FontCase& c : kFontCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CShapeFont>> owned;
        std::vector<CShapeFont*> list;
        for (const Entry& e : EntriesOf(c.fonts, c.entries)) {
            if (e.repeatOf >= 0) {
                list.push_back(list[static_cast<size_t>(e.repeatOf)]);
                continue;
            }
            if (e.desc < 0) {
                list.push_back(nullptr);
                continue;
            }
            const FontDesc& s = c.fonts[static_cast<size_t>(e.desc)];
            // Five fields go through the constructor, the other two are set afterwards; together
            // they are the seven that the comparison below reads.
            owned.push_back(std::make_unique<CShapeFont>(s.face, s.weight, s.bItalic, s.charSet, s.heightMode));
            owned.back()->m_bSmallText = s.bSmallText;
            owned.back()->m_nF2 = s.f2;
            // A link left from an earlier export goes.
            owned.back()->m_pAlias = owned.back().get();
            list.push_back(owned.back().get());
        }
        const auto expected = LinksOfTheWalk(list, [](const CShapeFont& a, const CShapeFont& b) {
            return a.m_strFontName == b.m_strFontName && a.m_bSmallText == b.m_bSmallText && a.m_nF2 == b.m_nF2
                   && a.m_bItalic == b.m_bItalic && a.m_nWeight == b.m_nWeight && a.m_nCharSet == b.m_nCharSet
                   && a.m_nHeightMode == b.m_nHeightMode;
        });
        Fill(doc->m_LibFonts, list);

        doc->MergeDuplicateAssets();

        EXPECT_EQ(LinksOf(doc->m_LibFonts), expected);
        // The fonts are freed at the end of this round, so the document must not keep their
        // addresses into the next.
        doc->m_LibFonts.RemoveAll();
    }
}

TEST_F(LibraryAliasesTest, SoundsAndBitmapsLinkAsTheWalkOverEveryLaterEntryDoes)
{
    for (const AssetCase& c : kAssetCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CSwfSound>> sounds;
        std::vector<std::unique_ptr<CShapeBitmap>> bitmaps;
        // Two separate sets of objects from the same descriptions, one per kind.
        const std::vector<CSwfSound*> soundList = MakeAssets(c, sounds);
        const std::vector<CShapeBitmap*> bitmapList = MakeAssets(c, bitmaps);
        const auto expectedSounds = LinksOfTheWalk(soundList, SameAssetWrittenOut<CSwfSound>);
        const auto expectedBitmaps = LinksOfTheWalk(bitmapList, SameAssetWrittenOut<CShapeBitmap>);
        Fill(doc->m_LibSounds, soundList);
        Fill(doc->m_LibBitmaps, bitmapList);

        // One call handles both lists, filled at the same time, so each kind has to be linked
        // correctly with the other present.
        doc->MergeDuplicateAssets();

        EXPECT_EQ(LinksOf(doc->m_LibSounds), expectedSounds);
        EXPECT_EQ(LinksOf(doc->m_LibBitmaps), expectedBitmaps);
        // Both lists are emptied before sounds and bitmaps free their objects at the end of the
        // round.
        doc->m_LibSounds.RemoveAll();
        doc->m_LibBitmaps.RemoveAll();
    }
}
