// Duplicate fonts, sounds and bitmaps merged into the first of them, unique
// instance names, and asset paths converted when the project is saved.
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using qxtest::TestShape;

namespace {

// A definition of the kind a test chooses, with the files of the imported
// clip kinds.
class KindParent : public CShapeParent
{
public:
    // The defaults below leave each kind flag at 0, so a KindParent made with a name alone stands
    // for a plain shape.
    explicit KindParent(LPCTSTR name = "") : CShapeParent(name) {}
    BOOL IsMovieClipParent() const override { return m_bClip; }
    BOOL IsTextField() const override { return m_bField; }
    // One flag answers two questions here: a slider is also a component definition. m_bJqText does
    // the same for the two jQuery queries, so a test cannot set one answer without the other.
    BOOL IsSlider() const override { return m_bSlider; }
    BOOL IsComponentDefinition() const override { return m_bSlider; }
    BOOL IsSwfDefinition() const override { return m_bSwf; }
    BOOL Is3DClipParent() const override { return m_b3D; }
    BOOL IsJQueryKind() const override { return m_bJqText; }
    BOOL IsJQueryText() const override { return m_bJqText; }
    // The clip is returned whether or not m_bClip is set. SaveMergesInEveryClipOnce relies on
    // this: its definition "self" sets m_pClip alone and still leads the walk back into the clip.
    CZivMovie* GetClipMovie() const override { return m_pClip; }
    // The two paths are kept apart so that a test can tell which of them a conversion touched: the
    // path tests fill m_File for an SWF definition and m_File2 for a 3D one.
    void GetFilePath(CString& path) const override { path = m_File; }
    void SetFilePath(const CString& path) override { m_File = path; }
    void GetSecondFilePath(CString& path) const override { path = m_File2; }
    void SetSecondFilePath(const CString& path) override { m_File2 = path; }

    BOOL m_bClip = 0, m_bField = 0, m_bSlider = 0, m_bSwf = 0, m_b3D = 0, m_bJqText = 0;
    CZivMovie* m_pClip = nullptr;   // not owned
    CString m_File, m_File2;
};

// An effect that only answers that it is 3D. Added to a KindParent with no flag set, it is enough
// to make scripts address that definition, as the "plain3d" query expects.
class ThreeDEffect : public CEffect
{
public:
    BOOL Is3dEffect() const override { return 1; }
};

class MovieMergeTest : public qxtest::DocumentTest
{
protected:
    // Table tests call this again at the start of each case, and they count on it for a fresh
    // document with an empty movie. Pointers taken from the previous case must not be used after
    // the call.
    void SetUp() override
    {
        // An ASSERT that fails in the base leaves only the base's own function. Hence the check
        // that follows, before doc and movie are dereferenced.
        DocumentTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(doc->GetCurrentMovie(), movie);
    }
    void TearDown() override
    {
        // The clips are emptied while the document they were given by SetDocument still exists,
        // and the document goes before the base cleans up. The clip objects themselves live on in
        // the vector until the fixture is destroyed, so a definition's m_pClip stays valid while
        // the document is deleted.
        for (auto& clip : clips)
            clip->DeleteContents();
        doc.reset();
        DocumentTest::TearDown();
    }

    // Creates a definition, gives it its kind, then lists it in the movie, which deletes it later;
    // the returned pointer is only borrowed. With placed false the definition is listed but no key
    // frame shows it, a difference that several name queries depend on.
    KindParent* Add(LPCTSTR name, const std::function<void(KindParent&)>& kind = nullptr, bool placed = true)
    {
        auto* p = new KindParent(name);
        // A null function pointer from an Object row turns into an empty std::function. Calling
        // that would throw std::bad_function_call, so plain shapes skip the step.
        if (kind)
            kind(*p);
        movie->AddShapeParent(p);
        if (placed)
            movie->GetKeyFrame(0)->AddShape(new TestShape(p));
        return p;
    }
    // Makes a clip owned by the fixture, not by the definitions that point at it, so two
    // definitions can share it without a double delete. It gets one key frame, which the tests
    // reach as GetKeyFrame(0).
    CZivMovie* NewClip()
    {
        clips.push_back(std::make_unique<CZivMovie>());
        CZivMovie* pClip = clips.back().get();
        pClip->SetDocument(doc.get());
        pClip->m_bMainMovie = 0;
        pClip->AppendNewKeyFrame();
        return pClip;
    }
    // Turns the out parameter of GetName into a return value, so that names can be compared inside
    // one expression.
    static CString Name(const CShapeParent* p)
    {
        CString name;
        p->GetName(name);
        return name;
    }

    std::vector<std::unique_ptr<CZivMovie>> clips;
};

// These are plain functions so that they fit both the function pointer in Object and the
// std::function taken by Add. A lambda that captures something fits only the latter, which is why
// tests that need a clip pointer pass one directly to Add.
void Clip(KindParent& p) { p.m_bClip = 1; }
void Field(KindParent& p) { p.m_bField = 1; }
void Slider(KindParent& p) { p.m_bSlider = 1; }
void JqText(KindParent& p) { p.m_bJqText = 1; }

// One definition of a table of cases: its name, its kind and whether a key
// frame shows it.
struct Object {
    const char* name;
    void (*kind)(KindParent&);   // none: a plain shape
    bool placed;
};

// ---------------------------------------------------------------------------
// Fonts

TEST_F(MovieMergeTest, FontsAlikeInAllSevenAttributesAreMergedUnlessTheLaterCameFromSwf)
{
    // Each row changes one attribute of one of two otherwise equal fonts. The last two rows show
    // that the SWF flag counts on one side only: a later imported font is not merged away, but an
    // earlier one may still take in a later font. A difference in weight is covered by
    // FontsMergeAsTheWalkOverEveryPairDoes, with A at 400 and 700.
    struct Case {
        const char* name;
        std::function<void(CShapeFont& first, CShapeFont& second)> differ;
        bool merged;
    };
    const Case cases[] = {
        {"alike", [](CShapeFont&, CShapeFont&) {}, true},
        {"italic differs", [](CShapeFont&, CShapeFont& b) { b.m_bItalic = 1; }, false},
        {"character set differs", [](CShapeFont&, CShapeFont& b) { b.m_nCharSet = 128; }, false},
        {"face name differs in case", [](CShapeFont&, CShapeFont& b) { b.m_strFontName = "dejavu sans"; }, false},
        {"height mode differs", [](CShapeFont&, CShapeFont& b) { b.m_nHeightMode = 1; }, false},
        {"small text differs", [](CShapeFont&, CShapeFont& b) { b.m_bSmallText = 1; }, false},
        {"later font came from SWF", [](CShapeFont&, CShapeFont& b) { b.m_bFromSwf = 1; }, false},
        {"earlier font came from SWF", [](CShapeFont& a, CShapeFont&) { a.m_bFromSwf = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* pFirst = new CShapeFont("DejaVu Sans", 700, 0, 0);
        auto* pSecond = new CShapeFont("DejaVu Sans", 700, 0, 0);
        c.differ(*pFirst, *pSecond);
        movie->AddShapeFont(pFirst);
        movie->AddShapeFont(pSecond);
        auto* pA = new CShapeText("a", "ab", pFirst, 20, 0);
        auto* pB = new CShapeText("b", "bc", pSecond, 20, 0);
        // This text goes into the symbol glyph list instead of the shape list, so the case fails
        // if the merge repoints the texts of one list only.
        auto* pGlyph = new CShapeText("g", "c", pSecond, 20, 0);
        movie->AddShapeParent(pA);
        movie->AddShapeParent(pB);
        movie->AddSymbolGlyphParent(pGlyph);
        // The current font is set to the one that a merge deletes, the case in which the movie
        // would be left with a dangling pointer.
        movie->SetCurrentFont(pSecond);

        doc->MergeDuplicateFonts();

        ASSERT_EQ(movie->GetShapeFontCount(), c.merged ? 1 : 2);
        EXPECT_EQ(movie->GetShapeFont(0), pFirst);
        CShapeFont* pExpected = c.merged ? pFirst : pSecond;
        EXPECT_EQ(pB->GetTextFont(), pExpected);
        EXPECT_EQ(pGlyph->GetTextFont(), pExpected);
        // Only texts count as uses here: three after a merge (pA, pB and pGlyph), otherwise just
        // pA. Neither the movie's font list nor its current font adds to the number.
        EXPECT_EQ(pFirst->GetUseCount(), c.merged ? 3 : 1);
        // The text tools' font never points at a deleted font.
        EXPECT_EQ(movie->GetCurrentFont(), pExpected);
    }
}

TEST_F(MovieMergeTest, FontsThatNothingUsesGoEvenWithoutDuplicates)
{
    auto* pUsed = new CShapeFont("A", 400, 0, 0);
    auto* pUnused = new CShapeFont("B", 400, 0, 0);
    // The unused font is listed first, so its removal also has to move the used one down to index
    // 0. Being the current font does not keep it alive; the current font becomes null instead.
    movie->AddShapeFont(pUnused);
    movie->AddShapeFont(pUsed);
    movie->AddShapeParent(new CShapeText("t", "x", pUsed, 10, 0));
    movie->SetCurrentFont(pUnused);
    movie->MergeDuplicateFonts();
    ASSERT_EQ(movie->GetShapeFontCount(), 1);
    EXPECT_EQ(movie->GetShapeFont(0), pUsed);
    EXPECT_EQ(movie->GetCurrentFont(), nullptr);
}

// ---------------------------------------------------------------------------
// Sounds and bitmaps

TEST_F(MovieMergeTest, SoundsOfTheSameFileAndIdentityAreMergedInFramesAndFrameBuffer)
{
    // A null differ means that the file name in the row is the whole difference. Sounds are merged
    // only when file, name and linkage name all match, and the file is compared with case:
    // "/s/A.wav" stays apart from "/s/a.wav".
    struct Case {
        const char* name;
        const char* secondFile;
        std::function<void(CSwfSound&)> differ;
        bool merged;
    };
    const Case cases[] = {
        {"same file", "/s/a.wav", nullptr, true},
        {"file differs in case", "/s/A.wav", nullptr, false},
        {"linkage name differs", "/s/a.wav", [](CSwfSound& s) { s.m_LinkageName = "boom"; }, false},
        {"name differs", "/s/a.wav", [](CSwfSound& s) { s.SetName("other"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto* pFirst = new CSwfSound("/s/a.wav");
        auto* pSecond = new CSwfSound(c.secondFile);
        // No frame plays this sound, so it disappears in every case. That is why the expected
        // counts are 1 and 2 rather than 2 and 3.
        auto* pUnused = new CSwfSound("/s/unused.wav");
        if (c.differ)
            c.differ(*pSecond);
        movie->AddSound(pFirst);
        movie->AddSound(pSecond);
        movie->AddSound(pUnused);
        movie->AppendNewKeyFrame();
        movie->GetKeyFrame(0)->AddSound(pFirst);
        movie->GetKeyFrame(1)->AddSound(pSecond);
        // A frame in the frame buffer is outside the timeline but still points at the sound. If
        // the merge passed over it, the frame would keep a pointer to a deleted sound. The test
        // owns this frame; the movie only refers to it.
        auto copied = std::make_unique<CKeyFrame>();
        copied->AddSound(pSecond);
        movie->AddFrameBufferFrame(copied.get());

        doc->MergeDuplicateSounds();
        // The movie has to drop its reference before the test deletes the frame. The frame itself
        // survives the call, since its sound is checked below.
        movie->ForgetFrameBuffer();

        ASSERT_EQ(movie->GetSoundCount(), c.merged ? 1 : 2);
        CSwfSound* pExpected = c.merged ? pFirst : pSecond;
        EXPECT_EQ(movie->GetKeyFrame(1)->GetSound(0), pExpected);
        EXPECT_EQ(copied->GetSound(0), pExpected);
        // The three uses after a merge are key frame 0, key frame 1 and the buffered frame.
        // Without a merge only key frame 0 plays the first sound.
        EXPECT_EQ(pFirst->GetUseCount(), c.merged ? 3 : 1);
        copied.reset();
    }
}

// Three bitmaps of one file have two users in the shape list and one in the symbol glyph list. A
// fourth bitmap of another file has a user of its own, because without one it would be deleted as
// unused and could not show that a different file is left alone.
TEST_F(MovieMergeTest, BitmapsOfOneFileAllPointAtTheFirst)
{
    CShapeBitmap* bitmaps[3];
    NSidedShape* users[3];
    for (int i = 0; i < 3; ++i) {
        bitmaps[i] = new CShapeBitmap("/p/x.png");
        movie->AddShapeBitmap(bitmaps[i]);
        users[i] = i == 2 ? new CNonTextGlyphParent : new NSidedShape("n", 1);
        users[i]->SetShapeBitmap(bitmaps[i]);
        if (i == 2)
            movie->AddSymbolGlyphParent(users[i]);
        else
            movie->AddShapeParent(users[i]);
    }
    auto* pOther = new CShapeBitmap("/p/y.png");
    movie->AddShapeBitmap(pOther);
    auto* pOtherUser = new NSidedShape("o", 1);
    pOtherUser->SetShapeBitmap(pOther);
    movie->AddShapeParent(pOtherUser);

    doc->MergeDuplicateBitmaps();

    ASSERT_EQ(movie->GetShapeBitmapCount(), 2);
    EXPECT_EQ(movie->GetShapeBitmap(0), bitmaps[0]);
    EXPECT_EQ(movie->GetShapeBitmap(1), pOther);
    for (NSidedShape* pUser : users)
        EXPECT_EQ(pUser->GetShapeBitmap(), bitmaps[0]);
    EXPECT_EQ(bitmaps[0]->GetUseCount(), 3);
    EXPECT_EQ(pOtherUser->GetShapeBitmap(), pOther);
}

// The save's walk merges in the clips below the movie too.
TEST_F(MovieMergeTest, SaveMergesInEveryClipOnce)
{
    // Both definitions lead to the same clip, so the walk meets it twice from the movie and a
    // third time from inside itself. The walk has to remember the clips it has visited, or it
    // would never end.
    CZivMovie* pClip = NewClip();
    Add("mc1", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    Add("mc2", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    // The clip holds itself as well: the walk still ends.
    auto* pSelf = new KindParent("self");
    pSelf->m_pClip = pClip;
    pClip->AddShapeParent(pSelf);
    auto* pA = new CSwfSound("/s/a.wav");
    auto* pB = new CSwfSound("/s/a.wav");
    pClip->AddSound(pA);
    pClip->AddSound(pB);
    // The frame plays the second of the two equal sounds, so the test sees both effects of the
    // merge: the list shrinks to one entry and the frame now plays pA.
    pClip->GetKeyFrame(0)->AddSound(pB);
    doc->MergeDuplicatesInMovieTree(movie);
    ASSERT_EQ(pClip->GetSoundCount(), 1);
    EXPECT_EQ(pClip->GetKeyFrame(0)->GetSound(0), pA);
}

// ---------------------------------------------------------------------------
// Instance names

TEST_F(MovieMergeTest, NameQueriesCountOnlyObjectsThatScriptsAddress)
{
    // The five definitions separate two conditions: being of a kind that scripts address, and
    // being shown in a frame. "txt1" has the kind but no frame, "shape" has a frame but not the
    // kind, and both names count as free.
    KindParent* pClip = Add("mc1", Clip);
    Add("mc1", Clip, false);                 // a copy no frame shows
    KindParent* pField = Add("txt1", Field, false);
    Add("shape", nullptr);                   // a plain shape
    Add("plain3d", [](KindParent& p) { p.Add3dEffect(new ThreeDEffect); });

    struct Query { const char* name; bool taken; };
    const Query queries[] = {
        {"mc1", true}, {"txt1", false}, {"shape", false}, {"plain3d", true}, {"MC1", false},
    };
    for (const Query& q : queries)
        EXPECT_EQ(movie->IsInstanceNameTaken(q.name), q.taken) << q.name;

    // The only other bearer of "mc1" is the copy that no frame shows, and it still counts as a
    // duplicate. So the definition asked about must be shown, as pField's answer proves, while the
    // one it clashes with need not be.
    EXPECT_TRUE(movie->HasDuplicateInstanceName(pClip));
    EXPECT_FALSE(movie->HasDuplicateInstanceName(pField));   // not shown in a frame
    EXPECT_TRUE(movie->HasDuplicateUniqueNames());
}

// The look-up of a repeated name among the definitions that need a unique
// one answers as comparing every pair of them does: names compare byte for
// byte (case and spaces count), and a plain shape's name repeats nothing.
TEST_F(MovieMergeTest, DuplicateUniqueNamesAnswerAsEveryPairDoes)
{
    // No expected answer is written in the rows: the test works it out by comparing every pair.
    // With plain, clip and plain all named "mc1", just one entry needs a unique name, so the
    // answer is no. Two empty names are equal like any others.
    struct Case {
        const char* name;
        std::vector<Object> objects;
    };
    const Case cases[] = {
        {"none", {}},
        {"distinct", {{"mc1", Clip, true}, {"mc2", Clip, true}, {"txt1", Field, false}}},
        {"repeated far apart", {{"mc1", Clip, true}, {"a", Clip, true}, {"b", Field, true}, {"mc1", Slider, false}}},
        {"case differs", {{"mc1", Clip, true}, {"MC1", Clip, true}}},
        {"a trailing space differs", {{"mc1", Clip, true}, {"mc1 ", Field, true}}},
        {"a plain shape repeats nothing", {{"mc1", nullptr, true}, {"mc1", Clip, true}, {"mc1", nullptr, false}}},
        {"two empty names", {{"", Clip, true}, {"", Field, false}}},
        {"three alike after plain ones", {{"s", nullptr, true}, {"x", Clip, true}, {"x", Clip, true}, {"x", Clip, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Object& o : c.objects)
            Add(o.name, o.kind, o.placed);
        bool bPair = false;
        for (int i = 0; i < movie->GetShapeParentCount(); ++i) {
            for (int j = i + 1; j < movie->GetShapeParentCount(); ++j) {
                const CShapeParent* a = movie->GetShapeParent(i);
                const CShapeParent* b = movie->GetShapeParent(j);
                // Both entries must need a unique name before their names are compared. Once a
                // pair has been found the result stays true for the remaining pairs.
                bPair = bPair || (a->NeedsUniqueName() && b->NeedsUniqueName() && Name(a) == Name(b));
            }
        }
        // The movie answers with a BOOL, where any value but 0 means yes, so it is reduced to a
        // bool before the comparison.
        EXPECT_EQ(movie->HasDuplicateUniqueNames() != 0, bPair);
    }
}

// The first bearer of a name keeps it and the later ones are renamed. In the three text fields row
// the results are txt4 and txt5 although txt2 and txt3 are free: the numbers come from the
// generator, not from the first gap. A slider takes its new name from the clip generator, and a
// jQuery text has a prefix of its own.
TEST_F(MovieMergeTest, LaterDuplicatesTakeNamesFromTheGeneratorOfTheirKind)
{
    struct Case {
        const char* name;
        std::vector<Object> objects;
        std::vector<const char*> expected;   // the names in list order afterwards
    };
    const Case cases[] = {
        {"two clips", {{"mc1", Clip, true}, {"mc1", Clip, true}}, {"mc1", "mc2"}},
        {"three text fields", {{"txt1", Field, true}, {"txt1", Field, true}, {"txt1", Field, true}},
         {"txt1", "txt4", "txt5"}},
        {"a slider is named like a clip", {{"s", Slider, true}, {"s", Slider, true}}, {"s", "mc1"}},
        {"two jQuery texts", {{"jtxt1", JqText, true}, {"jtxt1", JqText, true}}, {"jtxt1", "jtxt3"}},
        {"plain shapes keep their names", {{"mc1", Clip, true}, {"mc1", nullptr, true}}, {"mc1", "mc1"}},
        {"copies no frame shows yet get distinct names",
         {{"mc1", Clip, true}, {"mc2", Clip, true}, {"mc1", Clip, false}, {"mc2", Clip, false}},
         {"mc1", "mc2", "mc3", "mc4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Object& o : c.objects)
            Add(o.name, o.kind, o.placed);
        doc->MakeInstanceNamesUnique();
        ASSERT_EQ(movie->GetShapeParentCount(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < movie->GetShapeParentCount(); ++i)
            EXPECT_EQ(Name(movie->GetShapeParent(i)), c.expected[static_cast<size_t>(i)]) << i;
        EXPECT_FALSE(movie->HasDuplicateUniqueNames());
    }
}

// The merges and the renaming meet the pairs of entries that a walk over every
// pair meets, in its order: what the movie holds afterwards is compared with
// that walk written out over descriptions of the entries.
TEST_F(MovieMergeTest, FontsMergeAsTheWalkOverEveryPairDoes)
{
    // The codes give the glyphs in order, and the order matters: a kept font appends the glyphs it
    // lacks behind its own, and the test compares the resulting strings exactly.
    struct FontCase {
        const char* face;   // none: an empty entry
        int weight;
        BOOL bFromSwf;
        const char* codes;   // the characters of its glyphs, in order
    };
    struct Case {
        const char* name;
        std::vector<FontCase> fonts;
    };
    const Case cases[] = {
        {"all different", {{"A", 400, 0, "ab"}, {"B", 400, 0, "bc"}, {"A", 700, 0, "cd"}}},
        {"three alike: the kept one takes glyphs from the second, then the third",
         {{"A", 400, 0, "a"}, {"A", 400, 0, "bc"}, {"A", 400, 0, "dcb"}}},
        {"alike ones far apart among others",
         {{"B", 400, 0, "x"}, {"A", 400, 0, "a"}, {"C", 400, 0, "y"}, {"B", 700, 0, "z"}, {"A", 400, 0, "ba"},
          {"C", 400, 0, "w"}}},
        {"an imported font is kept and merged into, never merged away",
         {{"A", 400, 1, "a"}, {"A", 400, 0, "b"}, {"A", 400, 1, "c"}, {"A", 400, 0, "d"}}},
        {"empty entries first, between and last",
         {{nullptr, 0, 0, ""}, {"A", 400, 0, "a"}, {nullptr, 0, 0, ""}, {"A", 400, 0, "b"}, {nullptr, 0, 0, ""}}},
        {"the last one alike with the first", {{"A", 400, 0, "a"}, {"B", 400, 0, "b"}, {"C", 400, 0, "c"},
                                               {"D", 400, 0, "d"}, {"A", 400, 0, "e"}}},
    };
    // Each text shows the whole alphabet, so the removal of glyphs that no text needs takes
    // nothing away. The glyphs left are then exactly the result of the merge.
    const CString kAllCharacters = "abcdefghijklmnopqrstuvwxyz";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The walk written out: which font each font's text ends with and
        // the characters of each font's glyphs.
        const size_t count = c.fonts.size();
        // textFont[i] is the index of the font that the text made for font i ends with. A font
        // that no entry names any more has lost its text and is expected to be deleted.
        std::vector<size_t> textFont(count);
        std::vector<std::string> codes(count);
        for (size_t i = 0; i < count; ++i) {
            textFont[i] = i;
            codes[i] = c.fonts[i].codes;
        }
        // Only the later font's SWF flag is asked. Neither face may be null, because a std::string
        // cannot be built from a null pointer; the loops below check both before they call this.
        const auto alike = [&](size_t kept, size_t other) {
            const FontCase& a = c.fonts[kept];
            const FontCase& b = c.fonts[other];
            return !b.bFromSwf && std::string(a.face) == b.face && a.weight == b.weight;
        };
        // Fonts merged away stay in the walk, both as i and as j, since deletion comes only at the
        // end. In the imported font row, font 3 has already given its text to font 0 when i
        // reaches 2, yet font 2 still copies its glyph: font 0 ends with "abd" and font 2 with
        // "cd".
        for (size_t i = 0; i < count; ++i) {
            for (size_t j = i + 1; c.fonts[i].face && j < count; ++j) {
                if (!c.fonts[j].face || !alike(i, j))
                    continue;
                // Glyphs already present are skipped. In the row of three alike, "a" takes "bc" to
                // become "abc", then takes only "d" from "dcb", giving "abcd".
                for (char code : codes[j])
                    if (codes[i].find(code) == std::string::npos)
                        codes[i] += code;
                for (size_t& f : textFont)
                    if (f == j)
                        f = i;
            }
        }

        std::vector<CShapeFont*> fonts(count, nullptr);
        std::vector<CShapeText*> texts;
        for (size_t i = 0; i < count; ++i) {
            const FontCase& f = c.fonts[i];
            if (!f.face) {
                // An empty entry is put straight into the list and gets no text. From here on
                // texts is shorter than fonts, so the checks below need the separate index t.
                movie->m_ShapeFonts.Add(nullptr);
                continue;
            }
            fonts[i] = new CShapeFont(f.face, f.weight, 0, 0);
            fonts[i]->m_bFromSwf = f.bFromSwf;
            for (const char* p = f.codes; *p; ++p)
                fonts[i]->AddGlyph(new CCharGlyph(nullptr, static_cast<UINT>(*p), 0, 1, 0, 1));
            movie->m_ShapeFonts.Add(fonts[i]);
            // Each real font starts with exactly one text, so a font can end up unused only by
            // being merged away.
            texts.push_back(new CShapeText("t", kAllCharacters, fonts[i], 20, 0));
            movie->AddShapeParent(texts.back());
        }

        doc->MergeDuplicateFonts();

        std::vector<CShapeFont*> expectedList;
        size_t t = 0;
        for (size_t i = 0; i < count; ++i) {
            // A font is kept while some text still ends with it. Empty entries are expected to
            // stay in the list as null, in their old places.
            const bool bKept = c.fonts[i].face && std::count(textFont.begin(), textFont.end(), i) > 0;
            if (bKept || !c.fonts[i].face)
                expectedList.push_back(fonts[i]);
            if (!c.fonts[i].face)
                continue;
            EXPECT_EQ(texts[t++]->GetTextFont(), fonts[textFont[i]]) << i;
            // A font that was merged away has been deleted. Its pointer may still be compared, but
            // its glyphs must not be read, so the loop moves on here.
            if (!bKept)
                continue;
            std::string glyphs;
            for (int g = 0; g < fonts[i]->GetGlyphCount(); ++g)
                glyphs += static_cast<char>(fonts[i]->GetGlyph(g)->GetCharacterCode());
            EXPECT_EQ(glyphs, codes[i]) << i;
        }
        std::vector<CShapeFont*> list;
        for (int i = 0; i < movie->GetShapeFontCount(); ++i)
            list.push_back(movie->GetShapeFont(i));
        EXPECT_EQ(list, expectedList);
    }
}

// The same check for sounds, with one key frame for each entry. In the row of alike ones far
// apart, the frames end up playing sounds 0, 1, 2, 1 and 0: "A.wav" at index 2 differs by case and
// stays, so the first three sounds remain in the list.
TEST_F(MovieMergeTest, SoundsMergeAsTheWalkOverEveryPairDoes)
{
    struct SoundCase {
        const char* file;   // none: an empty entry
        const char* name;
        const char* linkage;
    };
    struct Case {
        const char* name;
        std::vector<SoundCase> sounds;
    };
    const Case cases[] = {
        {"all different", {{"a.wav", "a", ""}, {"b.wav", "b", ""}, {"a.wav", "c", ""}, {"a.wav", "a", "l"}}},
        {"three alike", {{"a.wav", "a", ""}, {"a.wav", "a", ""}, {"a.wav", "a", ""}}},
        {"alike ones far apart, the last with the first",
         {{"a.wav", "a", ""}, {"b.wav", "b", ""}, {"A.wav", "a", ""}, {"b.wav", "b", ""}, {"a.wav", "a", ""}}},
        {"empty entries", {{nullptr, "", ""}, {"a.wav", "a", ""}, {nullptr, "", ""}, {"a.wav", "a", ""}, {nullptr, "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const size_t count = c.sounds.size();
        // The walk written out: the sound each key frame plays afterwards.
        std::vector<size_t> played(count);
        for (size_t i = 0; i < count; ++i)
            played[i] = i;
        // Both files must be non-null here, which the loops below make sure of before the call.
        const auto alike = [&](size_t a, size_t b) {
            return std::string(c.sounds[a].file) == c.sounds[b].file && std::string(c.sounds[a].name) == c.sounds[b].name
                   && std::string(c.sounds[a].linkage) == c.sounds[b].linkage;
        };
        for (size_t i = 0; i < count; ++i)
            for (size_t j = i + 1; c.sounds[i].file && j < count; ++j)
                if (c.sounds[j].file && alike(i, j))
                    for (size_t& s : played)
                        if (s == j)
                            s = i;

        std::vector<CSwfSound*> sounds(count, nullptr);
        for (size_t i = 0; i < count; ++i) {
            // The movie already has key frame 0, so frames are added from the second entry on. The
            // frame is added for an empty entry too, which keeps frame i matched with sound i for
            // every index.
            if (i > 0)
                movie->AppendNewKeyFrame();
            if (!c.sounds[i].file) {
                movie->m_Sounds.Add(nullptr);
                continue;
            }
            sounds[i] = new CSwfSound(c.sounds[i].file);
            sounds[i]->SetName(c.sounds[i].name);
            sounds[i]->m_LinkageName = c.sounds[i].linkage;
            movie->m_Sounds.Add(sounds[i]);
            movie->GetKeyFrame(static_cast<int>(i))->AddSound(sounds[i]);
        }

        doc->MergeDuplicateSounds();

        std::vector<CSwfSound*> expectedList;
        for (size_t i = 0; i < count; ++i) {
            if (!c.sounds[i].file) {
                expectedList.push_back(nullptr);
                continue;
            }
            EXPECT_EQ(movie->GetKeyFrame(static_cast<int>(i))->GetSound(0), sounds[played[i]]) << i;
            // A sound that no frame is expected to play has been merged into an earlier one and
            // drops out of the list, while empty entries keep their places.
            if (std::count(played.begin(), played.end(), i) > 0)
                expectedList.push_back(sounds[i]);
        }
        std::vector<CSwfSound*> list;
        for (int i = 0; i < movie->GetSoundCount(); ++i)
            list.push_back(movie->GetSound(i));
        EXPECT_EQ(list, expectedList);
    }
}

// The renaming against the walk over every later entry written out, with the
// generators of the kinds these definitions are of.
TEST_F(MovieMergeTest, DuplicatesAreRenamedAsTheWalkOverEveryPairDoes)
{
    struct Case {
        const char* name;
        std::vector<Object> objects;
    };
    const Case cases[] = {
        {"no repeats", {{"mc1", Clip, true}, {"mc2", Clip, true}, {"txt1", Field, true}}},
        {"a name repeated by the last entry", {{"a", Clip, true}, {"b", Clip, true}, {"c", Field, true}, {"a", Clip, true}}},
        {"a new name that an entry further on bears",
         {{"mc1", Clip, true}, {"mc1", Clip, true}, {"mc2", Clip, false}, {"mc2", Clip, false}}},
        {"repeats among plain shapes and unplaced copies",
         {{"x", nullptr, true}, {"x", Clip, true}, {"x", nullptr, false}, {"x", Field, false}, {"x", Clip, true}}},
        {"names that differ in case or by a space", {{"mc1", Clip, true}, {"MC1", Clip, true}, {"mc1 ", Clip, true}}},
        {"two empty names and a fallback name", {{"", Clip, true}, {"", Field, true}, {"", Clip, false}}},
    };
    // The lambda captures the fixture and not the movie, so each call reads the movie of that
    // moment. It serves both the document renamed by the walk and the fresh one made after it.
    const auto names = [this] {
        std::vector<std::string> list;
        for (int i = 0; i < movie->GetShapeParentCount(); ++i)
            list.emplace_back(Name(movie->GetShapeParent(i)).GetString());
        return list;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Object& o : c.objects)
            Add(o.name, o.kind, o.placed);
        // The walk written out, on this document.
        const int count = movie->GetShapeParentCount();
        // Every other definition is asked, plain shapes included, although a plain shape's name
        // never causes a renaming. A new name therefore avoids theirs as well. The definition
        // being renamed is passed over, or its own old name would count as taken.
        const auto borneByOther = [&](const CShapeParent* pSelf, const CString& name) {
            for (int k = 0; k < count; ++k)
                if (movie->GetShapeParent(k) != pSelf && Name(movie->GetShapeParent(k)) == name)
                    return true;
            return false;
        };
        for (int i = 0; i < count; ++i) {
            if (!movie->GetShapeParent(i)->NeedsUniqueName())
                continue;
            // Reading the name once is enough: the inner loop renames entries after i only.
            const CString name = Name(movie->GetShapeParent(i));
            for (int j = i + 1; j < count; ++j) {
                CShapeParent* pLater = movie->GetShapeParent(j);
                if (!pLater->NeedsUniqueName() || Name(pLater) != name)
                    continue;
                // The generator is asked while the later definition still bears its old name. Only
                // two generators are needed because this table holds clips, fields and plain
                // shapes; jQuery texts and sliders are tested by their expected names above.
                CString generated;
                if (pLater->IsTextField())
                    movie->MakeTextInstanceName(generated);
                else
                    movie->MakeClipInstanceName(generated);
                // The generated name stands unless it is borne by another definition and ends in
                // one to three digits. For "mc12", start stops at 2 and digits is 2, so the first
                // candidate is "mc13" and the last "mc999". If none of them is free, the generated
                // name is used after all.
                CString chosen = generated;
                int start = generated.GetLength();
                while (start > 0 && generated[start - 1] >= '0' && generated[start - 1] <= '9')
                    --start;
                const int digits = generated.GetLength() - start;
                if (borneByOther(pLater, generated) && digits > 0 && digits <= 3) {
                    for (int n = atoi(static_cast<LPCTSTR>(generated.Mid(start))) + 1; n < 1000; ++n) {
                        CString candidate;
                        // The casts to LPCTSTR matter: Format takes variable arguments, and %s
                        // expects a plain character pointer, not a string object.
                        candidate.Format("%s%d", static_cast<LPCTSTR>(generated.Left(start)), n);
                        if (!borneByOther(pLater, candidate)) {
                            chosen = candidate;
                            break;
                        }
                    }
                }
                // The name is set at once, so the generator and borneByOther see it when the next
                // duplicate is handled. Without this, two later duplicates could receive the same
                // new name.
                pLater->SetName(chosen);
            }
        }
        // The names are copied out as strings before SetUp replaces the document that the walk has
        // renamed.
        const std::vector<std::string> expected = names();

        SetUp();
        for (const Object& o : c.objects)
            Add(o.name, o.kind, o.placed);
        doc->MakeInstanceNamesUnique();

        EXPECT_EQ(names(), expected);
    }
}

// ---------------------------------------------------------------------------
// Asset paths

TEST_F(MovieMergeTest, PathsBecomeRelativeToTheNewProjectFolder)
{
    // The path is read against the old folder and rewritten against the new one. "x.png" under
    // "/p/" is "/p/x.png", which seen from "/p/q/" is "../x.png". When the folder does not change,
    // the path is left as it stands, even an absolute one, and an empty path stays empty.
    struct Case {
        const char* name;
        const char* oldFolder;
        const char* newFolder;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"first save", "", "/work/", "/work/pics/x.png", "pics/x.png"},
        {"first save, file elsewhere", "", "/work/", "/srv/x.png", "../srv/x.png"},
        {"save as elsewhere", "/work/", "/other/", "pics/x.png", "../work/pics/x.png"},
        {"save as above the file", "/p/", "/p/q/", "x.png", "../x.png"},
        {"saved again in place", "/work/", "/work/", "/work/pics/x.png", "/work/pics/x.png"},
        {"no file", "/work/", "/other/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        doc->m_strProjectFolder = c.oldFolder;
        auto* pBitmap = new CShapeBitmap(c.path);
        movie->AddShapeBitmap(pBitmap);
        auto* pSound = new CSwfSound(c.path);
        movie->AddSound(pSound);
        auto* pLibrary = new CSwfSound(c.path);
        doc->AddLibSound(pLibrary);
        // Three definitions hold the path in different fields: the SWF one in its first path, the
        // 3D one in its second, and a plain shape in its first. The plain shape's path must come
        // out unchanged, because its kind names no file to convert.
        KindParent* pSwf = Add("swf1", [&](KindParent& p) { p.m_bSwf = 1; p.m_File = c.path; });
        KindParent* p3D = Add("3Dimport1", [&](KindParent& p) { p.m_b3D = 1; p.m_File2 = c.path; });
        KindParent* pPlain = Add("shape", [&](KindParent& p) { p.m_File = c.path; });

        movie->AdjustPaths(c.newFolder);

        for (const CString& path : {pBitmap->GetFileName(), pSound->GetFileName(), pLibrary->GetFileName(),
                                    pSwf->m_File, p3D->m_File2})
            EXPECT_EQ(path, c.expected);
        EXPECT_EQ(pPlain->m_File, c.path);
        // The conversion reads the old folder from the document but does not store the new one
        // there.
        EXPECT_EQ(doc->m_strProjectFolder, c.oldFolder);
        // RemoveLibSound only takes the sound off the library's list, so the test has to delete it
        // itself.
        doc->RemoveLibSound(pLibrary);
        delete pLibrary;
    }
}

// A saved folder change converts every asset once, though it is reached
// twice: a clip shared by two definitions, a library sound or bitmap that a
// movie lists too. The library's assets go with the main movie only.
TEST_F(MovieMergeTest, SaveConvertsEachAssetOnce)
{
    // Relative paths make a second conversion visible. Against the old folder "/p/", "x.png"
    // becomes "../x.png"; converting that again would read it as "/x.png" and give "../../x.png".
    doc->m_strProjectFolder = "/p/";
    CZivMovie* pClip = NewClip();
    Add("mc1", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    Add("mc2", [&](KindParent& p) { p.m_bClip = 1; p.m_pClip = pClip; });
    auto* pClipBitmap = new CShapeBitmap("x.png");
    pClip->AddShapeBitmap(pClipBitmap);
    auto* pShared = new CSwfSound("x.wav");
    // The same sound is listed by the movie and by the library, and the bitmap below likewise, so
    // one save reaches each of them by two ways.
    movie->AddSound(pShared);
    doc->AddLibSound(pShared);
    auto* pLibBitmap = new CShapeBitmap("y.png");
    movie->AddShapeBitmap(pLibBitmap);
    doc->AddLibBitmap(pLibBitmap);

    pClip->AdjustPaths("/p/q/");   // a clip alone leaves the library alone
    EXPECT_EQ(pShared->GetFileName(), "x.wav");
    // The call on the clip alone has already converted this path. It is put back so that the save
    // below starts from the unconverted name.
    pClipBitmap->SetFileName("x.png");

    doc->AdjustPaths(movie, "/p/q/");
    EXPECT_EQ(pClipBitmap->GetFileName(), "../x.png");
    EXPECT_EQ(pShared->GetFileName(), "../x.wav");
    EXPECT_EQ(pLibBitmap->GetFileName(), "../y.png");
    // Both assets are taken off the library again, so that each is listed only by the movie when
    // the document is deleted.
    doc->RemoveLibSound(pShared);
    doc->RemoveLibBitmap(pLibBitmap);
}

} // namespace

namespace {

// The font and bitmap merges as they were written with a walk over every
// definition for each merged pair, and a walk over every definition for
// each font's texts: the reference for the merges below. (The glyph parents
// and the text tools' font, which the cases leave out, are not written.)
template <class T>
void DeleteUnusedAsTheWalk(QxSlotList<T>& list)
{
    // The list is walked from its end because RemoveAt moves the later entries down; going forward
    // would skip the entry after each removal. An asset listed twice must still have a use at this
    // point, or the other listing would be read after the delete.
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        T* pAsset = list[i];
        // Empty entries stay in place, and an asset with m_pSharedCopy set is left alone even when
        // nothing uses it.
        if (!pAsset || pAsset->GetUseCount() != 0 || pAsset->m_pSharedCopy)
            continue;
        list.RemoveAt(i);
        delete pAsset;
    }
}

// Works in three stages whose order matters: all pairs are merged, then each font's glyphs are
// swept by the texts it has now, then fonts without uses are deleted. Sweeping before the merges
// ended would judge a kept font without the texts it was still to receive.
void MergeFontsAsTheWalk(CZivMovie& m)
{
    const auto lists = {&m.m_ShapeParents, &m.m_SymbolGlyphParents};
    for (int i = 0; i < m.m_ShapeFonts.GetSize(); ++i) {
        CShapeFont* pKept = m.m_ShapeFonts[i];
        // A font may stand in the list twice, so it can be both kept and duplicate. For the list
        // 0, 1, 2, 0 with 0 and 1 alike, font 0 first takes the texts of font 1; then font 1 meets
        // font 0 again at the last entry and takes them all. The texts end at font 1.
        for (int j = i + 1; pKept && j < m.m_ShapeFonts.GetSize(); ++j) {
            CShapeFont* pDuplicate = m.m_ShapeFonts[j];
            if (!pDuplicate || pDuplicate == pKept || pDuplicate->m_bFromSwf || !pKept->HasSameLook(*pDuplicate))
                continue;
            for (int g = 0; g < pDuplicate->GetGlyphCount(); ++g) {
                CCharGlyph* pGlyph = pDuplicate->GetGlyph(g);
                // The glyph is cloned rather than moved, because the duplicate still holds its own
                // glyphs and may stay in the movie if something besides the texts uses it.
                if (pGlyph && !pKept->HasGlyph(pGlyph->GetCharacterCode()))
                    pKept->AddGlyph(DYNAMIC_DOWNCAST(CCharGlyph, pGlyph->CloneFrame()));
            }
            for (const auto* pList : lists)
                for (int d = 0; d < pList->GetSize(); ++d)
                    if (CShapeParent* pParent = (*pList)[d]; pParent && pParent->GetTextFont() == pDuplicate)
                        pParent->ReplaceFont(pDuplicate, pKept);
        }
    }
    // Sweeping runs once for each list entry, so a font listed twice is swept twice, and a font
    // that has lost all its texts is swept with an empty list.
    for (int f = 0; f < m.m_ShapeFonts.GetSize(); ++f) {
        CShapeFont* pFont = m.m_ShapeFonts[f];
        if (!pFont || pFont->m_pSharedCopy)
            continue;
        std::vector<CString> texts;
        for (const auto* pList : lists)
            for (int d = 0; d < pList->GetSize(); ++d)
                if (CShapeParent* pParent = (*pList)[d]; pParent && pParent->GetTextFont() == pFont) {
                    texts.emplace_back();
                    pParent->GetText(texts.back());
                }
        pFont->SweepGlyphs(texts);
    }
    DeleteUnusedAsTheWalk(m.m_ShapeFonts);
}

// Bitmaps are alike when file name, name and linkage name all match; there is no exception for
// imported ones and nothing to sweep. Every definition is offered each replacement without first
// being asked which bitmap it draws, unlike the texts in the font walk.
void MergeBitmapsAsTheWalk(CZivMovie& m)
{
    for (int i = 0; i < m.m_ShapeBitmaps.GetSize(); ++i) {
        CShapeBitmap* pKept = m.m_ShapeBitmaps[i];
        for (int j = i + 1; pKept && j < m.m_ShapeBitmaps.GetSize(); ++j) {
            CShapeBitmap* pDuplicate = m.m_ShapeBitmaps[j];
            if (!pDuplicate || pDuplicate == pKept || pDuplicate->GetFileName() != pKept->GetFileName()
                || pDuplicate->GetName() != pKept->GetName() || pDuplicate->m_LinkageName != pKept->m_LinkageName)
                continue;
            for (const auto* pList : {&m.m_ShapeParents, &m.m_SymbolGlyphParents})
                for (int d = 0; d < pList->GetSize(); ++d)
                    if (CShapeParent* pParent = (*pList)[d])
                        pParent->ReplaceShapeBitmap(pDuplicate, pKept);
        }
    }
    DeleteUnusedAsTheWalk(m.m_ShapeBitmaps);
}

// Where a definition stands: in the list of definitions, in the list of
// symbol glyphs, in both, or twice in the first.
enum Place { InShapes, InSymbols, InBoth, TwiceInShapes };

// InBoth leads to one entry in each list and TwiceInShapes to two in the first. The definition is
// a single object in either case, so it holds one use of its font or bitmap however often it is
// listed.
void AddDefinition(CZivMovie& m, CShapeParent* pParent, Place place)
{
    if (place != InSymbols)
        m.AddShapeParent(pParent);
    if (place == InSymbols || place == InBoth)
        m.AddSymbolGlyphParent(pParent);
    if (place == TwiceInShapes)
        m.AddShapeParent(pParent);
}

// The second listing of a definition goes before the movie deletes its
// definitions.
void DropRepeatedListings(CZivMovie& m)
{
    // The record spans both lists, so the first listing met stays and any later one is set to
    // null. Entries are blanked and not removed, which keeps the indices valid during the loop.
    // Without this step a definition listed twice would be deleted twice.
    std::vector<const CShapeParent*> seen;
    for (auto* pList : {&m.m_ShapeParents, &m.m_SymbolGlyphParents}) {
        for (int d = 0; d < pList->GetSize(); ++d) {
            if (std::find(seen.begin(), seen.end(), (*pList)[d]) != seen.end())
                pList->SetAt(d, nullptr);
            else
                seen.push_back((*pList)[d]);
        }
    }
}

// The index of an object among those made for a case, or -1.
template <class T>
int IndexOf(const std::vector<T*>& made, const void* p)
{
    // Only addresses are compared, so pointers in the list to objects already deleted do no harm.
    // A null pointer gives -1, the same mark that the case tables use for an empty entry.
    const auto it = std::find(made.begin(), made.end(), p);
    return it == made.end() ? -1 : static_cast<int>(it - made.begin());
}

} // namespace

// Each case is run twice on fresh documents, once through the reference walk and once through the
// document's own merge, and the outcomes are compared. No expected values are written down, so the
// cases are free to hold odd layouts such as repeated listings.
TEST_F(MovieMergeTest, FontMergeMovesTextsAndSweepsGlyphsAsTheWalkPerPairDoes)
{
    struct FontCase {
        const char* face;
        BOOL bFromSwf;
        const char* codes;   // the characters of its glyphs
        int extraUses;       // uses besides its texts
    };
    struct TextCase {
        int font;   // -1: no font
        const char* text;
        Place place;
    };
    struct Case {
        const char* name;
        std::vector<FontCase> fonts;
        std::vector<int> list;   // the font list by font; -1: an empty entry; a font may come twice
        std::vector<TextCase> texts;
    };
    // In the row of two families, text 0 moves from font 4 to font 0 and text 1 from font 3 to
    // font 1. Font 2 is imported and keeps its own text. The texts end at fonts 0, 1, 2, 0 and 1,
    // and the list keeps fonts 0, 1 and 2.
    const Case cases[] = {
        {"three alike, with texts in both lists and one listed twice",
         {{"A", 0, "ab", 0}, {"A", 0, "cd", 0}, {"A", 0, "ef", 0}},
         {0, 1, 2},
         {{0, "a", InShapes}, {1, "c", InSymbols}, {2, "f", InBoth}, {1, "d", TwiceInShapes}, {0, "b", InShapes}}},
        {"two families interleaved, an imported one merged into and kept",
         {{"A", 0, "a", 0}, {"B", 0, "b", 0}, {"A", 1, "c", 0}, {"B", 0, "d", 0}, {"A", 0, "e", 0}},
         {0, 1, 2, 3, 4},
         {{4, "ea", InShapes}, {3, "db", InSymbols}, {2, "c", InShapes}, {0, "", InShapes}, {1, "x", InShapes}}},
        {"a font no text shows, between alike ones, and the last alike with the first",
         {{"A", 0, "xy", 0}, {"C", 0, "q", 0}, {"A", 0, "y", 0}, {"D", 0, "r", 0}, {"A", 0, "zw", 0}},
         {0, 1, 2, 3, 4},
         {{2, "y", InShapes}, {4, "z", InShapes}, {1, "q", InBoth}, {3, "", InSymbols}}},
        {"a font listed twice with nothing alike: its glyphs swept twice",
         {{"A", 0, "abc", 0}, {"B", 0, "abc", 0}},
         {0, 1, 0},
         {{0, "b", InShapes}, {1, "ca", InSymbols}}},
        {"empty entries, a text without a font, and a font of more uses than texts",
         {{"A", 0, "ab", 1}, {"A", 0, "cd", 0}, {"B", 0, "ef", 1}},
         {-1, 0, -1, 1, 2, -1},
         {{-1, "abc", InShapes}, {1, "c", InShapes}, {2, "e", InBoth}}},
        {"a font listed again after one alike: its texts go there and those of the other come back",
         {{"A", 0, "ab", 1}, {"A", 0, "cd", 0}, {"B", 0, "e", 0}},
         {0, 1, 2, 0},
         {{0, "a", InShapes}, {1, "d", InSymbols}, {2, "e", InShapes}, {0, "c", InBoth}}},
    };
    // Fonts are recorded by their index in the case, because the two runs create different objects
    // whose addresses cannot be compared. The use counts and glyphs skip empty entries, so those
    // vectors can be shorter than list.
    struct Outcome {
        std::vector<int> list;            // the fonts left, by font
        std::vector<int> uses;            // of each font left
        std::vector<std::string> glyphs;  // of each font left
        std::vector<int> textFonts;       // the font of each text
        bool operator==(const Outcome&) const = default;
    };
    const auto run = [this](const Case& c, bool bReference) {
        SetUp();
        std::vector<CShapeFont*> fonts;
        for (const FontCase& f : c.fonts) {
            fonts.push_back(new CShapeFont(f.face, 400, 0, 0));
            fonts.back()->m_bFromSwf = f.bFromSwf;
            // An extra use keeps a font alive when its texts move away. The row that lists font 0
            // twice needs this: all its texts end at font 1, and with no use left it would be
            // deleted through one entry while the other still pointed at it.
            for (int u = 0; u < f.extraUses; ++u)
                fonts.back()->AddRef();
            for (const char* p = f.codes; *p; ++p)
                fonts.back()->AddGlyph(new CCharGlyph(nullptr, static_cast<UINT>(*p), 0, 1, 0, 1));
        }
        // The entries go straight into the list, so that empty and repeated ones stand exactly as
        // the case gives them.
        for (int f : c.list)
            movie->m_ShapeFonts.Add(f < 0 ? nullptr : fonts[static_cast<size_t>(f)]);
        std::vector<CShapeText*> texts;
        for (const TextCase& t : c.texts) {
            texts.push_back(new CShapeText("t", t.text, t.font < 0 ? nullptr : fonts[static_cast<size_t>(t.font)], 20, 0));
            AddDefinition(*movie, texts.back(), t.place);
        }

        if (bReference)
            MergeFontsAsTheWalk(*movie);
        else
            doc->MergeDuplicateFonts();

        Outcome outcome;
        // The outcome has to be taken before the clean-up below, which blanks repeated entries and
        // would change the list being compared.
        for (int i = 0; i < movie->GetShapeFontCount(); ++i) {
            CShapeFont* pFont = movie->GetShapeFont(i);
            outcome.list.push_back(IndexOf(fonts, pFont));
            if (!pFont)
                continue;
            outcome.uses.push_back(pFont->GetUseCount());
            std::string glyphs;
            for (int g = 0; g < pFont->GetGlyphCount(); ++g)
                glyphs += static_cast<char>(pFont->GetGlyph(g)->GetCharacterCode());
            outcome.glyphs.push_back(glyphs);
        }
        for (const CShapeText* pText : texts)
            outcome.textFonts.push_back(IndexOf(fonts, pText->GetTextFont()));
        DropRepeatedListings(*movie);
        // A font listed twice is deleted once.
        for (int i = 0; i < movie->GetShapeFontCount(); ++i)
            for (int k = 0; k < i; ++k)
                if (movie->GetShapeFont(i) && movie->GetShapeFont(i) == movie->GetShapeFont(k))
                    movie->m_ShapeFonts.SetAt(i, nullptr);
        return outcome;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runs must follow one another: each starts with SetUp, which replaces the document of
        // the run before. Only the Outcome, which holds no pointers, is carried over.
        const Outcome expected = run(c, true);
        const Outcome merged = run(c, false);
        EXPECT_EQ(merged.list, expected.list);
        EXPECT_EQ(merged.uses, expected.uses);
        EXPECT_EQ(merged.glyphs, expected.glyphs);
        EXPECT_EQ(merged.textFonts, expected.textFonts);
    }
}

// The counterpart for bitmaps. In the row with empty entries the list is -1, 0, -1, 1, 2, -1:
// bitmap 1 is merged into 0 and bitmap 2 has no user, so both go and -1, 0, -1, -1 remains, with
// one use for bitmap 0.
TEST_F(MovieMergeTest, BitmapMergeRepointsDrawingsAsTheWalkPerPairDoes)
{
    struct BitmapCase {
        const char* file;
        const char* linkage;
        int extraUses;   // uses besides its drawings
    };
    struct UserCase {
        int bitmap;   // -1: none
        Place place;
        bool bGlyph;   // a symbol glyph drawing rather than a plain one
    };
    struct Case {
        const char* name;
        std::vector<BitmapCase> bitmaps;
        std::vector<int> list;   // the bitmap list by bitmap; -1: an empty entry
        std::vector<UserCase> users;
    };
    const Case cases[] = {
        {"three alike, drawings in both lists and one listed twice",
         {{"x.png", "", 0}, {"x.png", "", 0}, {"x.png", "", 0}},
         {0, 1, 2},
         {{2, InShapes, false}, {1, InSymbols, true}, {2, InBoth, true}, {1, TwiceInShapes, false}, {0, InShapes, false}}},
        {"two files interleaved, a linked one apart, the last alike with the first",
         {{"x.png", "", 0}, {"y.png", "", 0}, {"x.png", "l", 0}, {"y.png", "", 0}, {"x.png", "", 0}},
         {0, 1, 2, 3, 4},
         {{4, InShapes, false}, {3, InSymbols, true}, {2, InShapes, false}, {1, InShapes, false}}},
        {"empty entries, a drawing without a bitmap, a bitmap nothing uses",
         {{"x.png", "", 0}, {"x.png", "", 0}, {"z.png", "", 0}},
         {-1, 0, -1, 1, 2, -1},
         {{-1, InShapes, false}, {1, InBoth, false}}},
        {"a bitmap listed again after one alike: its drawings go there and those of the other come back",
         {{"x.png", "", 1}, {"x.png", "", 0}, {"y.png", "", 0}},
         {0, 1, 2, 0},
         {{0, InShapes, false}, {1, InSymbols, true}, {2, InShapes, false}, {0, InBoth, false}}},
    };
    struct Outcome {
        std::vector<int> list;
        std::vector<int> uses;
        std::vector<int> userBitmaps;
        bool operator==(const Outcome&) const = default;
    };
    const auto run = [this](const Case& c, bool bReference) {
        SetUp();
        std::vector<CShapeBitmap*> bitmaps;
        for (const BitmapCase& b : c.bitmaps) {
            bitmaps.push_back(new CShapeBitmap(b.file));
            bitmaps.back()->m_LinkageName = b.linkage;
            // As with the fonts, the bitmap that is listed twice needs a use of its own, because
            // all its drawings end at the bitmap alike with it.
            for (int u = 0; u < b.extraUses; ++u)
                bitmaps.back()->AddRef();
        }
        for (int b : c.list)
            movie->m_ShapeBitmaps.Add(b < 0 ? nullptr : bitmaps[static_cast<size_t>(b)]);
        std::vector<NSidedShape*> users;
        for (const UserCase& u : c.users) {
            users.push_back(u.bGlyph ? new CNonTextGlyphParent : new NSidedShape("n", 1));
            // For a user without a bitmap the setter is not called at all. Its recorded index must
            // be -1 in both runs, which shows that a replacement gives no bitmap to a drawing that
            // had none.
            if (u.bitmap >= 0)
                users.back()->SetShapeBitmap(bitmaps[static_cast<size_t>(u.bitmap)]);
            AddDefinition(*movie, users.back(), u.place);
        }
        // A definition of another kind answers every replacement.
        movie->AddShapeParent(new KindParent("k"));

        if (bReference)
            MergeBitmapsAsTheWalk(*movie);
        else
            doc->MergeDuplicateBitmaps();

        Outcome outcome;
        for (int i = 0; i < movie->GetShapeBitmapCount(); ++i) {
            CShapeBitmap* pBitmap = movie->GetShapeBitmap(i);
            outcome.list.push_back(IndexOf(bitmaps, pBitmap));
            if (pBitmap)
                outcome.uses.push_back(pBitmap->GetUseCount());
        }
        // The users are read through the test's own vector, one result each, however many lists a
        // definition stands in.
        for (const NSidedShape* pUser : users)
            outcome.userBitmaps.push_back(IndexOf(bitmaps, pUser->GetShapeBitmap()));
        DropRepeatedListings(*movie);
        // A bitmap listed twice is deleted once.
        for (int i = 0; i < movie->GetShapeBitmapCount(); ++i)
            for (int k = 0; k < i; ++k)
                if (movie->GetShapeBitmap(i) && movie->GetShapeBitmap(i) == movie->GetShapeBitmap(k))
                    movie->m_ShapeBitmaps.SetAt(i, nullptr);
        return outcome;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome expected = run(c, true);
        const Outcome merged = run(c, false);
        // The parts are compared one at a time, so a failure shows whether the list, the use
        // counts or the drawings differ.
        EXPECT_EQ(merged.list, expected.list);
        EXPECT_EQ(merged.uses, expected.uses);
        EXPECT_EQ(merged.userBitmaps, expected.userBitmaps);
    }
}
