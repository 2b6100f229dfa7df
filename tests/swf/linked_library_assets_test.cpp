// The library sounds and bitmaps that scripts reach by linkage name, defined
// by the export's library step: the definitions and the ids that every asset
// holds at each of them, against the step written out with a walk of the
// export's assets and of the movie tree for every library asset.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "swf/ExportDriver.h"
#include "export_document.h"
#include "export_hooks_kept.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A definition: the id, the asset, and the ids of all the case's assets then.
struct AssetDefinition
{
    int id;
    const void* pAsset;
    std::vector<int> ids;
    bool operator==(const AssetDefinition&) const = default;
};

struct LinkedAsset
{
    const char* file;
    const char* linkage;
};

struct LinkedCase
{
    const char* name;
    std::vector<LinkedAsset> library;
    std::vector<const char*> mainAssets;   // assets of the main movie: the export's list
    std::vector<const char*> clipAssets;   // assets of a library clip: the movie tree only
};

// What differs between sounds and bitmaps.
struct SoundKind
{
    using Asset = CSwfSound;
    static void AddToLibrary(CZivDoc& doc, Asset* p) { doc.AddLibSound(p); }
    static void AddToMovie(CZivMovie& movie, Asset* p) { movie.AddSound(p); }
    static bool IsMissing(const Asset& a) { return a.IsMissing(); }
    template <class Record>
    static void Hook(Record record)
    {
        QxExport().defineSound = [record](CExportSwf0&, int id, Asset* p, const CString&) {
            record(id, p);
            return TRUE;
        };
    }
};
struct BitmapKind
{
    using Asset = CShapeBitmap;
    static void AddToLibrary(CZivDoc& doc, Asset* p) { doc.AddLibBitmap(p); }
    static void AddToMovie(CZivMovie& movie, Asset* p) { movie.AddShapeBitmap(p); }
    static bool IsMissing(const Asset& a) { return a.m_bFileMissing; }
    template <class Record>
    static void Hook(Record record)
    {
        QxExport().defineBitmap = [record](CExportSwf0&, int id, Asset* p) {
            record(id, p);
            return TRUE;
        };
    }
};

template <class Kind>
void CheckLinkedLibraryAssets(const LinkedCase& c)
{
    using Asset = typename Kind::Asset;
    swftest::KeptExportHooks keptHooks;
    QxMainWindow() = QxMainWindowState();
    auto doc = swftest::NewEmptyExportDocument();
    ASSERT_NE(doc, nullptr);
    doc->m_nSwfVersion = 8;
    doc->m_bLoadDefinitionsFirst = 0;
    CZivMovie* movie = doc->GetMainMovie();
    movie->AppendNewKeyFrame();
    std::vector<Asset*> library, exported, tree;
    // A last asset of a file of its own is defined after all the others:
    // its definition shows the ids they were left with.
    std::vector<LinkedAsset> libraryAssets = c.library;
    libraryAssets.push_back({"last.ogg", "last"});
    for (const LinkedAsset& a : libraryAssets) {
        auto* pAsset = new Asset(a.file);
        pAsset->m_LinkageName = a.linkage;
        Kind::AddToLibrary(*doc, pAsset);
        library.push_back(pAsset);
    }
    for (const char* file : c.mainAssets) {
        auto* pAsset = new Asset(file);
        pAsset->AddRef();   // in use, so that the clean-up before the export keeps it
        Kind::AddToMovie(*movie, pAsset);
        exported.push_back(pAsset);
    }
    auto* pClip = new CZivMovie;
    pClip->SetDocument(doc.get());
    pClip->m_bMainMovie = 0;
    pClip->AppendNewKeyFrame();
    for (const char* file : c.clipAssets) {
        auto* pAsset = new Asset(file);
        pAsset->AddRef();
        Kind::AddToMovie(*pClip, pAsset);
        tree.push_back(pAsset);
    }
    doc->AddLibMovieClip(pClip);
    std::vector<Asset*> all = library;
    all.insert(all.end(), exported.begin(), exported.end());
    all.insert(all.end(), tree.begin(), tree.end());
    const auto ids = [&] {
        std::vector<int> list;
        for (const Asset* p : all)
            list.push_back(p->m_nExportId);
        return list;
    };
    // The definitions up to the last asset's (the export's first pass).
    std::vector<AssetDefinition> defined;
    bool bLastDefined = false;
    Kind::Hook([&](int id, const Asset* p) {
        if (!bLastDefined)
            defined.push_back({id, p, ids()});
        bLastDefined = bLastDefined || p == library.back();
    });
    swftest::ScratchFolder scratch;
    const std::string path = scratch.File("linked.swf");
    EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
    ASSERT_TRUE(bLastDefined);

    // The step written out, from the ids all assets have before it.
    std::vector<AssetDefinition> expected;
    for (Asset* p : all)
        p->m_nExportId = -1;
    std::vector<Asset*> inTree = exported;
    inTree.insert(inTree.end(), tree.begin(), tree.end());
    int counter = defined.front().id - 1;
    for (Asset* pAsset : library) {
        if (pAsset->m_LinkageName.IsEmpty())
            continue;
        for (const Asset* pSame : exported)
            if (pSame->GetFileName() == pAsset->GetFileName())
                pAsset->m_nExportId = pSame->m_nExportId;
        if (pAsset->m_nExportId >= 0 || Kind::IsMissing(*pAsset))
            continue;
        pAsset->m_nExportId = ++counter;
        expected.push_back({counter, pAsset, ids()});
        for (Asset* pOther : inTree)
            if (pOther->GetFileName() == pAsset->GetFileName())
                pOther->m_nExportId = counter;
    }
    EXPECT_EQ(defined, expected);
    QxSetDocument(nullptr);
}

// Files of kinds that no step before the library step defines (OGG sounds;
// bitmaps that no shape fills with).
const LinkedCase kLinkedCases[] = {
    {"one linked asset of its own file", {{"a.ogg", "boom"}}, {}, {}},
    {"an asset without linkage is passed by", {{"a.ogg", ""}, {"b.ogg", "b"}}, {"a.ogg"}, {}},
    {"a later linked asset of an earlier one's file borrows its id",
     {{"a.ogg", "one"}, {"b.ogg", "b"}, {"a.ogg", "two"}}, {"a.ogg", "c.ogg"}, {"a.ogg"}},
    {"the file's last asset in the export's list lends, late in the list",
     {{"c.ogg", "c"}, {"a.ogg", "a"}, {"c.ogg", "again"}}, {"a.ogg", "b.ogg", "c.ogg", "a.ogg", "c.ogg"},
     {"c.ogg", "b.ogg"}},
    {"files that differ in case are different files", {{"a.ogg", "x"}, {"A.ogg", "y"}}, {"A.ogg"}, {"a.OGG"}},
    {"the tree's assets of a file, none in the export's list", {{"z.ogg", "z"}, {"z.ogg", "z2"}}, {"a.ogg"},
     {"z.ogg", "z.ogg"}},
};

TEST(LinkedLibraryAssetsTest, SoundsDefinedAndLentAsTheWalkPerLibrarySoundHasThem)
{
    for (const LinkedCase& c : kLinkedCases) {
        SCOPED_TRACE(c.name);
        CheckLinkedLibraryAssets<SoundKind>(c);
    }
}

TEST(LinkedLibraryAssetsTest, BitmapsDefinedAndLentAsTheWalkPerLibraryBitmapHasThem)
{
    for (const LinkedCase& c : kLinkedCases) {
        SCOPED_TRACE(c.name);
        CheckLinkedLibraryAssets<BitmapKind>(c);
    }
}

} // namespace
