// The answers the export takes from one walk over the key frames, against
// the look-ups that walk them for each key frame or each definition: the
// running numbers of the instances of objects with effects (the same counts,
// counters and instance numbers as numbering the key frames one at a time),
// the definitions no key frame holds, the colours drawn symbols take from
// their first instances, the frames each filtered object spans, the order
// in which the version probe writes the key frames' actions, and the pivots
// of symbols that turn rigidly between neighbouring key frames.
#include "actions/Action.h"
#include "effects/Effect.h"
#include "model/FrameGroup.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeGroup.h"
#include "model/ZivMovie.h"
#include "model/ZivMovieScripts.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"
#include "text/fonts/GlyphHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using qxtest::MatrixShape;
using qxtest::TestParent;
using qxtest::TestShape;

namespace {

class KeyFrameWalksTest : public qxtest::DocumentTest
{
protected:
    // The movie's key frames for a pattern of placings (below): one in the
    // main list for each character before '|', one in the second list for
    // each after it.
    void LayOutKeyFrames(const std::string& pattern)
    {
        const size_t bar = pattern.find('|');
        const int mainCount = static_cast<int>(bar);
        while (movie->GetKeyFrameCount() < mainCount)
            movie->AppendNewKeyFrame();
        while (movie->GetKeyFrameCount() > mainCount) {
            CKeyFrame* pLast = movie->GetKeyFrame(movie->GetKeyFrameCount() - 1);
            movie->RemoveKeyFrame(pLast);
            delete pLast;
        }
        for (size_t i = bar + 1; i < pattern.size(); ++i) {
            auto* pFrame = new CKeyFrame;
            pFrame->InitHistory();
            movie->AddAltKeyFrame(pFrame);
        }
    }
    // Puts into the key frame of column i of the pattern ('|' and '.' hold
    // none) an instance of pDef ('x') or a group of pGroupDef holding one
    // ('g'); answers the shapes added, a group before its member.
    std::vector<ShapeByFrame*> Place(const std::string& pattern, size_t i, CShapeParent* pDef,
                                     CShapeParent* pGroupDef)
    {
        const size_t bar = pattern.find('|');
        if (i == bar || pattern[i] == '.')
            return {};
        CKeyFrame* pFrame = i < bar ? movie->GetKeyFrame(static_cast<int>(i))
                                    : movie->GetAltKeyFrame(static_cast<int>(i - bar - 1));
        if (pattern[i] == 'g') {
            auto* pGroup = new CShapeGroup(pGroupDef);
            auto* pMember = new TestShape(pDef);
            pGroup->AddMember(pMember);
            EXPECT_TRUE(pFrame->AddShape(pGroup));
            return {pGroup, pMember};
        }
        auto* pShape = new TestShape(pDef);
        EXPECT_TRUE(pFrame->AddShape(pShape));
        return {pShape};
    }

    // The main list of key frames, one entry for each character: 'k' a key
    // frame, '_' an empty slot, 'f' a frame group, 'm' a plain key frame
    // that carries the mark of a frame group.
    void LayOutKeyFrameList(const std::string& kinds)
    {
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFirst = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFirst);
            delete pFirst;
        }
        for (char kind : kinds) {
            const int end = movie->GetKeyFrameCount();
            if (kind == '_') {
                movie->SetKeyFrameArraySize(end + 1);
            } else if (kind == 'f') {
                movie->AddFrameGroup(new CFrameGroup, -1);
            } else {
                auto* pFrame = new CKeyFrame;
                pFrame->InitHistory();
                pFrame->m_bMarked = kind == 'm';
                movie->InsertKeyFrameAt(end, pFrame);
            }
        }
    }

    // The look-up that the export made for each drawn symbol: walking the key
    // frames up to the first that holds an instance, there the first shape
    // that finds the symbol.
    static const ShapeByFrame* FirstInstanceByWalk(const CZivMovie& m, CShapeParent* pParent)
    {
        for (int i = 0; i < m.m_KeyFrames.GetSize(); ++i) {
            const CKeyFrame* pFrame = m.m_KeyFrames[i];
            for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s) {
                ShapeByFrame* pShape = pFrame->GetShape(s);
                if (ShapeByFrame* pFound = pShape ? pShape->FindByParent(pParent) : nullptr)
                    return pFound;
            }
        }
        return nullptr;
    }
    static bool HoldsByWalk(const CKeyFrame* pFrame, CShapeParent* pParent)
    {
        for (int s = 0; pFrame && s < pFrame->GetShapeCount(); ++s)
            if (ShapeByFrame* pShape = pFrame->GetShape(s); pShape && pShape->FindByParent(pParent))
                return true;
        return false;
    }

    // A drawn symbol (or, unflagged, another kind of definition) whose glyph
    // holder the test owns.
    class DrawnDouble : public TestParent
    {
    public:
        DrawnDouble(bool bDrawn, CGlyphHolder* pHolder) : m_bDrawn(bDrawn), m_pHolder(pHolder) {}
        BOOL IsNonTextDefinition() const override { return m_bDrawn ? 1 : 0; }
        CGlyphHolder* GetGlyphHolder() const override { return m_pHolder; }
        bool m_bDrawn;
        CGlyphHolder* m_pHolder;
    };

    // Puts a shape of pDef into the key frame as a placing character says
    // (see DrawnSymbolsTakeTheFirstInstanceAsTheWalkFindsIt); answers the
    // shapes made, each group before its members.
    std::vector<ShapeByFrame*> PlaceAs(char how, CKeyFrame* pFrame, CShapeParent* pDef, CShapeParent* pGroupDef)
    {
        std::vector<ShapeByFrame*> made;
        auto own = [&]() {
            made.push_back(new TestShape(pDef));
            EXPECT_TRUE(pFrame->AddShape(made.back()));
        };
        auto grouped = [&](int depth) {
            auto* pOuter = new CShapeGroup(pGroupDef);
            made.push_back(pOuter);
            CShapeGroup* pInner = pOuter;
            for (int d = 1; d < depth; ++d) {
                auto* pNext = new CShapeGroup(pGroupDef);
                made.push_back(pNext);
                pInner->AddMember(pNext);
                pInner = pNext;
            }
            // A member of another definition first: the find goes on past it.
            auto* pOther = new TestShape(pGroupDef);
            made.push_back(pOther);
            pInner->AddMember(pOther);
            made.push_back(new TestShape(pDef));
            pInner->AddMember(made.back());
            EXPECT_TRUE(pFrame->AddShape(pOuter));
        };
        switch (how) {
        case 'x': own(); break;
        case 'g': grouped(1); break;
        case 'n': grouped(2); break;
        case 'a': own(); grouped(1); break;
        case 'b': {
            // Added the other way round (a key frame takes no shape of a
            // definition that a group of it holds), then swapped.
            own();
            grouped(1);
            const int n = pFrame->GetShapeCount();
            ShapeByFrame* pOwn = pFrame->GetShape(n - 2);
            pFrame->SetShapeAt(pFrame->GetShape(n - 1), n - 2);
            pFrame->SetShapeAt(pOwn, n - 1);
            break;
        }
        default: break;
        }
        return made;
    }

    // An effect that makes its definition a filtered one.
    class FilterDouble : public CEffect
    {
    public:
        BOOL IsFilter() const override { return 1; }
    };
};

// Where one definition appears: one character a key frame of the main list,
// then '|', then one for each key frame of the second list. '.' none,
// 'x' an instance, 'g' a member of an instance of the definition's group
// definition (a key frame holds one instance of a definition at most).
struct Placing
{
    int effects;   // 0 none, 1 a transition, 2 a spin, 3 both
    std::string frames;
};

struct Outcome
{
    std::vector<int> occurrences;   // every placed shape, in placing order
    std::vector<int> counts;        // every definition's count and counter
};

TEST_F(KeyFrameWalksTest, OneWalkNumbersAsFrameByFrame)
{
    struct Case
    {
        const char* what;
        int groupEffects;   // the effects of the group definitions
        std::vector<Placing> placings;
    };
    const Case cases[] = {
        {"an effect throughout", 0, {{1, "xxxxx|"}}},
        {"an effect starting and ending mid-movie", 0, {{1, ".xxx.|"}, {0, "xxxxx|"}}},
        {"a spin first used late", 0, {{2, "....x|"}, {1, "x....|"}}},
        {"gaps between instances", 0, {{3, "x.x.x.x|"}, {2, ".x.x.x.|"}}},
        {"no definition has an effect", 0, {{0, "xx.x|"}, {0, ".xxx|"}}},
        {"an unused definition with an effect", 0, {{1, "....|"}, {2, "x..x|"}}},
        {"only in the second list", 0, {{1, "...|.xx."}, {2, "x..|x..x"}}},
        {"in both lists", 0, {{1, "xx.x|x.xx"}, {3, ".xx.|xx.."}}},
        {"an empty main list", 0, {{1, "|xx.x"}}},
        {"members of groups", 1, {{2, "gg.g.|"}, {1, ".g.gg|"}}},
        {"members and instances in the same key frames", 2, {{1, "gx.g|.g"}, {2, "g.xx|g."}, {0, "xggx|.g"}}},
        {"a group without effects around members with them", 0, {{3, "g.gg|"}}},
    };
    for (const Case& c : cases) {
        auto run = [&](bool bOneWalk) {
            SetUp();
            LayOutKeyFrames(c.placings[0].frames);
            std::vector<CShapeParent*> defs, groupDefs;
            auto define = [&](const char* name, int effects) {
                auto* pDef = new TestParent(name);
                movie->AddShapeParent(pDef);
                if (effects & 1)
                    pDef->AddTransition(new CEffect);
                if (effects & 2)
                    pDef->AddSpinRotate(new CEffect);
                return pDef;
            };
            for (const Placing& p : c.placings) {
                groupDefs.push_back(define("group", c.groupEffects));
                defs.push_back(define("object", p.effects));
            }
            std::vector<ShapeByFrame*> shapes;
            for (size_t j = 0; j < c.placings.size(); ++j) {
                const std::string& f = c.placings[j].frames;
                for (size_t i = 0; i < f.size(); ++i)
                    for (ShapeByFrame* pShape : Place(f, i, defs[j], groupDefs[j]))
                        shapes.push_back(pShape);
            }
            // Values an earlier pass left.
            for (ShapeByFrame* pShape : shapes)
                pShape->SetOccurrence(-7);
            defs.insert(defs.end(), groupDefs.begin(), groupDefs.end());
            for (CShapeParent* pDef : defs) {
                pDef->m_nTweenCount = 99;
                pDef->m_nTweenCounter = 5;
            }
            Outcome out;
            for (int list : {1, 0}) {
                if (bOneWalk) {
                    movie->NumberAllEffectInstances(list);
                } else {
                    const int n = list ? movie->GetAltKeyFrameCount() : movie->GetKeyFrameCount();
                    for (int k = 0; k < n; ++k)
                        movie->NumberEffectInstances(k, list);
                }
                for (ShapeByFrame* pShape : shapes)
                    out.occurrences.push_back(pShape->GetOccurrence());
                for (CShapeParent* pDef : defs) {
                    out.counts.push_back(pDef->m_nTweenCount);
                    out.counts.push_back(pDef->m_nTweenCounter);
                }
            }
            movie->DeleteAltKeyFrames();
            return out;
        };
        const Outcome reference = run(false);
        const Outcome walked = run(true);
        EXPECT_EQ(walked.occurrences, reference.occurrences) << c.what;
        EXPECT_EQ(walked.counts, reference.counts) << c.what;
    }
}

// A definition counts as shown by the one walk only where the walk over the
// key frames finds it; the others are left to that walk.
TEST_F(KeyFrameWalksTest, ShownDefinitionsAreUsedOnes)
{
    // As above: '.' none, 'x' an instance, 'g' a member of a group instance.
    struct Case
    {
        const char* what;
        std::vector<std::string> placings;
    };
    const Case cases[] = {
        {"used in every key frame", {"xxx|"}},
        {"unused", {"...|", "x..|"}},
        {"first used late", {"....x|", "x....|"}},
        {"only in the second list", {"..|.x", "x.|.."}},
        {"only as a group member", {"g.g|", ".x.|"}},
        {"only as a member in the second list", {"..|g", "x.|."}},
        {"no key frames", {"|"}},
    };
    for (const Case& c : cases) {
        SetUp();
        LayOutKeyFrames(c.placings[0]);
        std::vector<CShapeParent*> defs;
        for (const std::string& f : c.placings) {
            auto* pDef = new TestParent("object");
            auto* pGroupDef = new TestParent("group");
            movie->AddShapeParent(pDef);
            movie->AddShapeParent(pGroupDef);
            defs.push_back(pDef);
            defs.push_back(pGroupDef);
            for (size_t i = 0; i < f.size(); ++i)
                Place(f, i, pDef, pGroupDef);
        }
        auto* pUnplaced = new TestParent("unplaced");
        movie->AddShapeParent(pUnplaced);
        defs.push_back(pUnplaced);
        const auto shown = movie->DefinitionsShownInKeyFrames();
        for (size_t k = 0; k < defs.size(); ++k)
            EXPECT_EQ(!shown.count(defs[k]) && defs[k]->IsUnusedInMovie(movie), defs[k]->IsUnusedInMovie(movie))
                << c.what << " " << k;
        movie->DeleteAltKeyFrames();
    }
}

// Each drawn symbol's holder takes the colour and transparency of the
// instance that the walk over the key frames finds first, symbol by symbol
// in the order of the list, the colours read as each symbol takes them.
TEST_F(KeyFrameWalksTest, DrawnSymbolsTakeTheFirstInstanceAsTheWalkFindsIt)
{
    // The key frame list as LayOutKeyFrameList reads it, with 'e' for a key
    // frame whose first shape entry is empty. Per definition one character
    // a key frame: '.' none, 'x' an instance, 'g' a member of a group, 'n' a
    // member of a group inside a group, 'b' a group holding one before an
    // instance of its own, 'a' an instance before such a group.
    struct Symbol
    {
        bool drawn;
        int holder;   // the definitions that name one holder share it
        std::string frames;
    };
    struct Case
    {
        const char* what;
        std::string frames;
        std::vector<Symbol> symbols;
        bool listedTwice = false;     // the first definition listed again at the end
        bool emptySlotFirst = false;  // an empty entry before the definitions
        bool heldIsPlaced = false;    // the first holder's shape is placed first of all, as the second symbol's
    };
    const Case cases[] = {
        {"in every key frame", "kkk", {{true, 0, "xxx"}}},
        {"first used late, past empty slots", "k_k_k", {{true, 0, "....x"}, {true, 1, "x...."}}},
        {"never placed", "kk", {{true, 0, ".."}, {true, 1, "x."}}},
        {"a group before the own instance", "kk", {{true, 0, ".b"}, {true, 1, "a."}}},
        {"only inside nested groups", "kkk", {{true, 0, "..n"}, {true, 1, ".g."}}},
        {"other kinds between", "kk", {{false, 0, "xx"}, {true, 1, ".x"}, {false, 2, "x."}}},
        {"a shared holder: the later symbol's colour stays", "kk", {{true, 0, "x."}, {true, 0, ".x"}}},
        {"listed twice", "kk", {{true, 0, ".x"}, {true, 1, "x."}}, true},
        {"an empty definition entry", "kk", {{true, 0, "x."}}, false, true},
        {"an empty shape entry and a frame group", "efek", {{true, 0, "..x."}, {true, 1, "x..x"}}},
        {"the held shape is a later symbol's first instance", "kk", {{true, 0, "x."}, {true, 1, ".x"}}, false, false,
         true},
        {"the last key frame only", "kkkk", {{true, 0, "...b"}, {true, 1, "..n."}}},
    };
    using Look = std::pair<COLORREF, int>;
    for (const Case& c : cases) {
        auto run = [&](bool bOneWalk) {
            SetUp();
            std::deque<CGlyphHolder> holders;
            int serial = 0;
            auto paint = [&serial](ShapeByFrame* pShape) {
                ++serial;
                pShape->SetBodyColor(RGB(serial, 3 * serial, 250 - serial));
                pShape->SetBodyTransparency(serial);
            };
            std::string kinds = c.frames;
            for (char& k : kinds)
                k = k == 'e' ? 'k' : k;
            LayOutKeyFrameList(kinds);
            std::vector<ShapeByFrame*> placed;
            if (c.emptySlotFirst)
                movie->m_ShapeParents.Add(nullptr);
            std::vector<DrawnDouble*> defs;
            std::vector<CShapeParent*> groupDefs;
            for (const Symbol& sym : c.symbols) {
                while (static_cast<int>(holders.size()) <= sym.holder) {
                    holders.emplace_back();
                    auto* pHeld = new TestShape;
                    paint(pHeld);
                    holders.back().SetShape(pHeld);
                }
                defs.push_back(new DrawnDouble(sym.drawn, &holders[static_cast<size_t>(sym.holder)]));
                movie->AddShapeParent(defs.back());
                groupDefs.push_back(new TestParent("group"));
                movie->AddShapeParent(groupDefs.back());
            }
            ShapeByFrame* pHeldPlaced = nullptr;
            if (c.heldIsPlaced) {
                pHeldPlaced = holders[0].GetCurrentShape();
                pHeldPlaced->SetParent(defs[1]);
                EXPECT_TRUE(movie->GetKeyFrame(0)->InsertShape(pHeldPlaced, 0));
            }
            for (size_t j = 0; j < c.symbols.size(); ++j) {
                const std::string& f = c.symbols[j].frames;
                for (size_t i = 0; i < f.size(); ++i) {
                    CKeyFrame* pFrame = movie->GetKeyFrame(static_cast<int>(i));
                    if (!pFrame || c.frames[i] == '_' || c.frames[i] == 'f')
                        continue;
                    for (ShapeByFrame* pShape : PlaceAs(f[i], pFrame, defs[j], groupDefs[j])) {
                        paint(pShape);
                        placed.push_back(pShape);
                    }
                }
            }
            // An empty first entry in the key frames marked 'e'.
            std::vector<std::pair<CKeyFrame*, ShapeByFrame*>> cleared;
            for (size_t i = 0; i < c.frames.size(); ++i) {
                if (c.frames[i] != 'e')
                    continue;
                auto* pFiller = new TestShape;
                CKeyFrame* pFrame = movie->GetKeyFrame(static_cast<int>(i));
                EXPECT_TRUE(pFrame->InsertShape(pFiller, 0));
                pFrame->SetShapeAt(nullptr, 0);
                cleared.emplace_back(pFrame, pFiller);
            }
            const int twice = c.listedTwice ? movie->m_ShapeParents.Add(defs[0]) : -1;
            if (bOneWalk) {
                movie->ResolveNonTextParents();
            } else {
                for (int k = 0; k < movie->GetShapeParentCount(); ++k) {
                    CShapeParent* P = movie->GetShapeParent(k);
                    if (!P || !P->IsNonTextDefinition())
                        continue;
                    const ShapeByFrame* pInstance = FirstInstanceByWalk(*movie, P);
                    if (!pInstance)
                        continue;
                    CGlyphHolder* pHolder = P->GetGlyphHolder();
                    if (ShapeByFrame* pHeld = pHolder ? pHolder->GetCurrentShape() : nullptr) {
                        pHeld->SetBodyColor(pInstance->GetBodyColor());
                        pHeld->SetBodyTransparency(pInstance->GetBodyTransparency());
                    }
                }
            }
            std::vector<Look> looks;
            for (const CGlyphHolder& h : holders)
                looks.emplace_back(h.GetCurrentShape()->GetBodyColor(), h.GetCurrentShape()->GetBodyTransparency());
            for (const ShapeByFrame* pShape : placed)
                looks.emplace_back(pShape->GetBodyColor(), pShape->GetBodyTransparency());
            // Back to one owner each before the document and the holders go:
            // the document first, as its definitions point to the holders.
            if (twice >= 0)
                movie->m_ShapeParents.SetAt(twice, nullptr);
            if (pHeldPlaced)
                movie->GetKeyFrame(0)->RemoveShape(pHeldPlaced);
            for (const auto& [pFrame, pFiller] : cleared)
                pFrame->SetShapeAt(pFiller, 0);
            if (pHeldPlaced) {
                // Its definition goes with the document; the holder deletes it after.
                auto* pKeeper = new TestParent("keeper");
                pHeldPlaced->SetParent(pKeeper);
                doc.reset();
                holders.clear();
                delete pKeeper;
            } else {
                doc.reset();
            }
            return looks;
        };
        const std::vector<Look> reference = run(false);
        const std::vector<Look> walked = run(true);
        EXPECT_EQ(walked, reference) << c.what;
    }
}

// Each used definition with a filter spans the frames from its first key
// frame to its last, as walking the key frames for each definition counts
// them: the tweens plus one of each key frame between, those of the final
// key frame not counted when it is the movie's last.
TEST_F(KeyFrameWalksTest, FilterSpansAreThoseOfTheWalkPerDefinition)
{
    // The key frame list and the placings as above; tweens one number a key
    // frame (-1 the document's default), none for an empty slot.
    struct Definition
    {
        bool filtered;
        std::string frames;
    };
    struct Case
    {
        const char* what;
        std::string frames;
        std::vector<int> tweens;
        std::vector<Definition> defs;
        bool listedTwice = false;
    };
    const Case cases[] = {
        {"throughout", "kkk", {3, 4, 5}, {{true, "xxx"}, {true, "x.."}}},
        {"the final key frame only", "kkk", {3, 4, 5}, {{true, "..x"}, {false, "xxx"}}},
        {"first used late", "kkkkk", {1, 2, 3, 4, 5}, {{true, "...x."}, {true, "x...."}}},
        {"gaps and empty slots between", "k_k_kk", {2, 0, 7, 0, 1, 6}, {{true, "x.x..."}, {true, "..x.x."}}},
        {"an empty slot last", "kk_", {3, 4, 0}, {{true, ".x."}, {true, "x.."}}},
        {"inside groups", "kkkk", {1, 1, 1, 1}, {{true, ".gn."}, {true, "b..a"}}},
        {"frame groups", "kfkfk", {2, 0, 3, 0, 4}, {{true, "x.x.."}, {true, "....x"}}},
        {"the default tweens", "kkk", {-1, 2, -1}, {{true, "xx."}, {true, ".xx"}}},
        {"unused with a filter", "kk", {1, 1}, {{true, ".."}, {true, "x."}}},
        {"no key frame tweens", "kk", {0, 0}, {{true, ".x"}, {true, "x."}}},
        {"listed twice", "kkk", {2, 3, 4}, {{true, ".x."}, {true, "x.x"}}, true},
    };
    for (const Case& c : cases) {
        auto run = [&](bool bOneWalk) {
            SetUp();
            LayOutKeyFrameList(c.frames);
            for (size_t i = 0; i < c.frames.size(); ++i)
                if (CKeyFrame* pFrame = movie->m_KeyFrames[static_cast<int>(i)]; pFrame && c.frames[i] == 'k')
                    pFrame->SetTweenCountRaw(c.tweens[i]);
            doc->m_nDefaultTweens = 9;
            // Each definition with a group definition of its own, filtered.
            std::vector<CShapeParent*> defs;
            for (const Definition& d : c.defs) {
                auto* pDef = new TestParent("object");
                if (d.filtered)
                    pDef->AddFilterEffect(new FilterDouble);
                auto* pGroupDef = new TestParent("group");
                pGroupDef->AddFilterEffect(new FilterDouble);
                movie->AddShapeParent(pDef);
                movie->AddShapeParent(pGroupDef);
                defs.push_back(pDef);
                defs.push_back(pGroupDef);
                for (size_t i = 0; i < d.frames.size(); ++i)
                    if (c.frames[i] == 'k')
                        PlaceAs(d.frames[i], movie->GetKeyFrame(static_cast<int>(i)), pDef, pGroupDef);
            }
            const int twice = c.listedTwice ? movie->m_ShapeParents.Add(defs[0]) : -1;
            for (CShapeParent* pDef : defs)
                pDef->m_nFilterSpan = -5;
            if (bOneWalk) {
                movie->ComputeFilterSpans();
            } else {
                const CZivMovie& m = *movie;
                const int lastFrame = m.m_KeyFrames.GetSize() - 1;
                for (int k = 0; k < m.GetShapeParentCount(); ++k) {
                    CShapeParent* P = m.GetShapeParent(k);
                    if (!P || !P->HasFilterFlag() || P->GetRefCount() <= 0)
                        continue;
                    int count = 0, first = -1, last = -1;
                    for (int f = 0; f <= lastFrame; ++f) {
                        if (!HoldsByWalk(m.m_KeyFrames[f], P))
                            continue;
                        first = count++ == 0 ? f : first;
                        last = f;
                    }
                    if (count == 0)
                        continue;
                    int span = 0;
                    for (int f = first; f <= last; ++f)
                        if (const CKeyFrame* pFrame = m.m_KeyFrames[f])
                            span += pFrame->GetTweenCount() + 1;
                    if (last == lastFrame && m.m_KeyFrames[last])
                        span -= m.m_KeyFrames[last]->GetTweenCount();
                    P->m_nFilterSpan = span == 0 ? 1 : span;
                }
            }
            std::vector<int> spans;
            for (CShapeParent* pDef : defs)
                spans.push_back(pDef->m_nFilterSpan);
            if (twice >= 0)
                movie->m_ShapeParents.SetAt(twice, nullptr);
            return spans;
        };
        const std::vector<int> reference = run(false);
        const std::vector<int> walked = run(true);
        EXPECT_EQ(walked, reference) << c.what;
    }
}

// The version probe writes the actions of the key frames in the order of
// FindNthKeyFrameIndex, counted afresh for each number: empty slots, frame
// groups and marked key frames passed over, a key frame listed twice
// written twice.
TEST_F(KeyFrameWalksTest, TheProbeWritesKeyFrameActionsInNumberedOrder)
{
    // An action that notes, when written, which one it is.
    class NotedAction : public CAction
    {
    public:
        NotedAction(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
        CAction* Clone() const override { return new NotedAction(m_log, m_id); }
        BOOL Save(ZivOutStream&, CZivProjectFile*) override { return TRUE; }
        void WriteSwfActions(CExportSwf0*) override { m_log.push_back(m_id); }
        std::vector<int>& m_log;
        int m_id;
    };
    // The key frame list as LayOutKeyFrameList reads it, and per entry the
    // number of actions of a key frame ('m' included); 'r' lists the key
    // frame before it again.
    struct Case
    {
        const char* what;
        std::string frames;
        std::vector<int> actions;
    };
    const Case cases[] = {
        {"plain key frames", "kkk", {1, 2, 1}},
        {"empty slots first, between and last", "_k_k_", {0, 2, 0, 1, 0}},
        {"frame groups", "fkfk", {0, 1, 0, 3}},
        {"a marked key frame", "kmk", {1, 2, 1}},
        {"a key frame listed twice", "kkr", {1, 2, 0}},
        {"actions only at the end", "kkkk", {0, 0, 0, 2}},
        {"actions only in the first", "kkkk", {3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::string kinds = c.frames;
        for (char& k : kinds)
            k = k == 'r' ? '_' : k;
        LayOutKeyFrameList(kinds);
        std::vector<int> log;
        int id = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            CKeyFrame* pFrame = movie->m_KeyFrames[static_cast<int>(i)];
            if (c.frames[i] == 'r')
                movie->SetKeyFrameAt(static_cast<int>(i), movie->m_KeyFrames[static_cast<int>(i) - 1]);
            for (int a = 0; pFrame && a < c.actions[i]; ++a)
                pFrame->AddAction(new NotedAction(log, ++id));
        }
        std::vector<int> reference;
        for (int n = 0; n < movie->GetKeyFrameCount(); ++n)
            if (const CKeyFrame* pFrame = movie->GetKeyFrame(movie->FindNthKeyFrameIndex(n)))
                for (int a = 0; a < pFrame->GetActionCount(); ++a)
                    reference.push_back(static_cast<const NotedAction*>(pFrame->GetAction(a))->m_id);
        QxRunScriptProbe(*doc, FALSE);
        EXPECT_EQ(log, reference) << c.what;
        EXPECT_FALSE(reference.empty()) << c.what;
        for (size_t i = 0; i < c.frames.size(); ++i)
            if (c.frames[i] == 'r')
                movie->SetKeyFrameAt(static_cast<int>(i), nullptr);
    }
}

// Every symbol's rigid turn, as the walk over every pair of neighbouring key
// frames of the list finds it, asking both key frames for the last shape
// that finds the symbol: the same pivots, the same failures, the same
// definitions left alone, over empty slots, frame groups, marked key frames,
// a key frame listed twice, groups, several instances in one key frame (the
// last counts), key frames of many shapes, and symbols first used late.
TEST_F(KeyFrameWalksTest, RotationPivotsAreThoseOfTheWalkOverEveryPair)
{
    // A definition whose kind the test chooses: 'S' a symbol, 'B' a button,
    // 'P' no symbol, 'N' a symbol marked as no rotation, 'T' a text symbol of
    // size 102.
    class SymbolDouble : public TestParent
    {
    public:
        explicit SymbolDouble(char kind) : m_kind(kind)
        {
            m_bButton = kind == 'B';
            m_bText = kind == 'T';
        }
        BOOL IsSymbolDefinition() const override { return m_kind != 'P'; }
        int GetMorphHintNu() const override { return m_kind == 'N'; }
        int GetFontSize() const override { return m_kind == 'T' ? 102 : 0; }
        char m_kind;
    };
    // What a definition is left with.
    struct Pivot
    {
        BOOL rigid;
        float u, v, x, y;
        bool operator==(const Pivot&) const = default;
    };
    // The walk the export made for each definition.
    const auto walk = [](const CTypedPtrArray<CObArray, CKeyFrame*>& frames, CShapeParent& P) {
        if (!P.IsSymbolDefinition() || P.IsButton() || P.GetMorphHintNu())
            return Pivot{0, P.m_fPivotSymbolX, P.m_fPivotSymbolY, P.m_fPivotX, P.m_fPivotY};
        const double s = P.IsText() ? P.GetFontSize() / 51.0 : 1.0;
        BOOL bHavePrevious = 0, bFound = 0, bFailed = 0;
        double u0 = 0, v0 = 0, px0 = 0, py0 = 0;
        for (int j = 0; j + 1 < frames.GetSize(); ++j) {
            const ShapeByFrame* pA = frames[j] ? frames[j]->FindLastShapeByParent(&P) : nullptr;
            const ShapeByFrame* pB = frames[j + 1] ? frames[j + 1]->FindLastShapeByParent(&P) : nullptr;
            if (!pA || !pB)
                continue;
            double a[2][6];
            for (int k = 0; k < 2; ++k) {
                const ShapeByFrame& m = *(k ? pB : pA);
                const double row[6] = {m.GetMatrixA(), m.GetMatrixB(), m.GetMatrixC(),
                                       m.GetMatrixD(), m.GetX(),       m.GetY()};
                std::copy(row, row + 6, a[k]);
            }
            const double detA = a[0][0] * a[0][1] - a[0][2] * a[0][3];
            const double detB = a[1][0] * a[1][1] - a[1][2] * a[1][3];
            if (std::fabs(a[0][2] + a[0][3]) >= 0.05 || std::fabs(a[1][2] + a[1][3]) >= 0.05
                || std::fabs(a[0][2]) > 1.05 || std::fabs(a[1][2]) > 1.05
                || 0.05 * std::fabs(detA) <= std::fabs(detA - detB)) {
                bFailed = 1;
                break;
            }
            if (std::fabs(a[0][2] - a[1][2]) < 0.1 || std::fabs(a[0][3] - a[1][3]) < 0.1
                || std::fabs(a[0][0] - a[1][0]) < 0.1 || std::fabs(a[0][1] - a[1][1]) < 0.1)
                break;
            for (auto& m : a)
                for (int e = 0; e < 4; ++e)
                    m[e] *= s;
            const double dx = a[0][4] - a[1][4], dy = a[0][5] - a[1][5];
            const double da = a[0][0] - a[1][0], db = a[0][1] - a[1][1];
            const double dc = a[0][2] - a[1][2], dd = a[0][3] - a[1][3];
            const double u = -(dx / dd - dy / db) / (da / dd - dc / db);
            const double v = -(dx / da - dy / dc) / (dd / da - db / dc);
            const double px = u * a[0][0] + v * a[0][3] + a[0][4];
            const double py = v * a[0][1] + u * a[0][2] + a[0][5];
            if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(px) || !std::isfinite(py)) {
                bFailed = 1;
                break;
            }
            if (bHavePrevious) {
                if (std::fabs(u - u0) > 5 || std::fabs(v - v0) > 5 || std::fabs(px - px0) > 5
                    || std::fabs(py - py0) > 5) {
                    bFailed = 1;
                    break;
                }
                bFound = 1;
            }
            bHavePrevious = 1;
            u0 = u;
            v0 = v;
            px0 = px;
            py0 = py;
        }
        if (!bFailed && bFound)
            return Pivot{1, static_cast<float>(u0), static_cast<float>(v0), static_cast<float>(px0),
                         static_cast<float>(py0)};
        return Pivot{0, 0.0f, 0.0f, 0.0f, 0.0f};
    };

    // The key frame list walked: 'k' a key frame, '_' an empty slot, 'f' a
    // frame group, 'm' a key frame with a frame group's mark, 'r' the entry
    // before it listed again. Each definition a kind (above) and one placing
    // a column; an instance in column i turns by i quarter turns about point
    // 0 or point 1 (local point (30, -12) on the stage point given):
    // '.' none, 'x' one about point 0, 'y' one about point 1, 's' one turned
    // as in the column before (hardly a turn), 'k' a skewed one, 'g' a member
    // of a group, 'n' a member of a group inside a group, 'a' one about point
    // 1 then a group holding one, 'b' a group holding one about point 1 then
    // one, 't' one about point 1 then another, 'e' one behind an empty
    // entry; 'w', 'h' and 'G' are 'x', 't' and 'a' behind twelve shapes of
    // other definitions.
    struct Definition
    {
        char kind;
        std::string placings;
    };
    struct Case
    {
        const char* what;
        int list;
        std::string frames;
        std::vector<Definition> defs;
        bool listedTwice = false;
    };
    const Case cases[] = {
        {"a turn in every key frame", 0, "kkkk", {{'S', "xxxx"}, {'S', "yyyy"}}},
        {"empty slots, frame groups and marks between", 0, "kk_kkfkmk",
         {{'S', "xx.xx.xxx"}, {'S', "x..xx.x.x"}, {'S', ".x.x..xx."}}},
        {"pairs only of neighbours", 0, "kkkkkk", {{'S', "xx.x.."}, {'S', ".x.x.x"}, {'S', "xx.xx."}, {'S', "xx.yy."}}},
        {"inside groups", 0, "kkkkk", {{'S', "xgnxg"}, {'S', "gxnn."}, {'S', "nnnnn"}}},
        {"the last instance of a key frame", 0, "kkkk", {{'S', "atbt"}, {'S', "xbax"}, {'S', "tttt"}}},
        {"key frames of many shapes", 0, "kkkkk", {{'S', "wwhhw"}, {'S', "xGwGx"}, {'S', "hhhhh"}}},
        {"skewed, hardly turning", 0, "kkkkkk", {{'S', "xxkxxx"}, {'S', "xxsxxx"}, {'S', "xxxxss"}, {'S', "kxxxxx"}}},
        {"first used late", 0, "kkkkkk", {{'S', "....xx"}, {'S', ".....x"}, {'S', "......"}, {'S', "...xxx"}}},
        {"behind empty entries", 0, "kkkk", {{'S', "exex"}, {'S', "eeee"}}},
        {"definitions not searched", 0, "kkkk",
         {{'B', "xxxx"}, {'P', "xxxx"}, {'N', "xxxx"}, {'T', "xxxx"}, {'S', "xxxx"}}},
        {"a symbol listed twice", 0, "kkkk", {{'S', "xxxx"}, {'S', "x.xx"}}, true},
        {"a key frame listed twice", 0, "kkrkkk", {{'S', "xx.xxx"}, {'S', "x..xxx"}}},
        {"the second list", 1, "k_kkfkk", {{'S', "x.xx.xx"}, {'S', "g.ab.hx"}, {'T', "x.xx.xx"}}},
    };
    const double points[2][2] = {{200, 150}, {260, 90}};
    for (const Case& c : cases) {
        SetUp();
        CTypedPtrArray<CObArray, CKeyFrame*>& frames = c.list ? movie->m_AltKeyFrames : movie->m_KeyFrames;
        if (c.list == 0) {
            std::string kinds = c.frames;
            for (char& k : kinds)
                k = k == 'r' ? '_' : k;
            LayOutKeyFrameList(kinds);
        } else {
            for (char kind : c.frames) {
                CKeyFrame* pFrame = kind == 'f' ? new CFrameGroup : kind == 'k' ? new CKeyFrame : nullptr;
                if (kind == 'k')
                    pFrame->InitHistory();
                frames.Add(pFrame);
            }
        }
        for (size_t i = 0; i < c.frames.size(); ++i)
            if (c.frames[i] == 'r')
                frames.SetAt(static_cast<int>(i), frames[static_cast<int>(i) - 1]);
        auto* pGroupDef = new TestParent("group");
        auto* pFillerDef = new TestParent("filler");
        movie->AddShapeParent(pGroupDef);
        movie->AddShapeParent(pFillerDef);
        std::vector<CShapeParent*> defs;
        for (const Definition& d : c.defs) {
            auto* pDef = new SymbolDouble(d.kind);
            movie->AddShapeParent(pDef);
            defs.push_back(pDef);
            // Values left by an earlier pass.
            pDef->m_bRigidRotation = 1;
            pDef->m_fPivotSymbolX = pDef->m_fPivotSymbolY = pDef->m_fPivotX = pDef->m_fPivotY = 7.0f;
            const double scale = d.kind == 'T' ? 2.0 : 1.0;
            for (size_t i = 0; i < d.placings.size(); ++i) {
                const char how = d.placings[i];
                CKeyFrame* pFrame = frames[static_cast<int>(i)];
                if (how == '.' || !pFrame || (c.frames[i] != 'k' && c.frames[i] != 'm'))
                    continue;
                auto& shapes = pFrame->GetCurrentMod()->m_Shapes;
                const auto turned = [&](int point, int quarters, double skew) {
                    auto* pShape = new MatrixShape(pDef);
                    const double r = quarters * 3.14159265358979 / 2.0;
                    pShape->a = pShape->b = static_cast<float>(std::cos(r));
                    pShape->c = static_cast<float>(std::sin(r) + skew);
                    pShape->d = static_cast<float>(-std::sin(r));
                    const double u = 30, v = -12;
                    pShape->SetXTranslate(
                        static_cast<float>(points[point][0] - scale * (pShape->a * u + pShape->d * v)));
                    pShape->SetYTranslate(
                        static_cast<float>(points[point][1] - scale * (pShape->c * u + pShape->b * v)));
                    return pShape;
                };
                const int q = static_cast<int>(i);
                const auto grouped = [&](int point, int depth) {
                    auto* pOuter = new CShapeGroup(pGroupDef);
                    CShapeGroup* pInner = pOuter;
                    for (int k = 1; k < depth; ++k) {
                        auto* pNext = new CShapeGroup(pGroupDef);
                        pInner->AddMember(pNext);
                        pInner = pNext;
                    }
                    pInner->AddMember(new TestShape(pFillerDef));
                    pInner->AddMember(turned(point, q, 0));
                    return pOuter;
                };
                if (how == 'w' || how == 'h' || how == 'G')
                    for (int k = 0; k < 12; ++k)
                        shapes.Add(new TestShape(pFillerDef));
                switch (how) {
                case 'x': case 'w': shapes.Add(turned(0, q, 0)); break;
                case 'y': shapes.Add(turned(1, q, 0)); break;
                case 's': shapes.Add(turned(0, q - 1, 0)); break;
                case 'k': shapes.Add(turned(0, q, 0.06)); break;
                case 'g': shapes.Add(grouped(0, 1)); break;
                case 'n': shapes.Add(grouped(0, 2)); break;
                case 'a': case 'G': shapes.Add(turned(1, q, 0)); shapes.Add(grouped(0, 1)); break;
                case 'b': shapes.Add(grouped(1, 1)); shapes.Add(turned(0, q, 0)); break;
                case 't': case 'h': shapes.Add(turned(1, q, 0)); shapes.Add(turned(0, q, 0)); break;
                case 'e': shapes.Add(nullptr); shapes.Add(turned(0, q, 0)); break;
                default: break;
                }
            }
        }
        const int twice = c.listedTwice ? movie->m_ShapeParents.Add(defs[0]) : -1;
        std::vector<Pivot> reference;
        for (CShapeParent* pDef : defs)
            reference.push_back(walk(frames, *pDef));
        movie->FindRotationPivots(c.list);
        std::vector<Pivot> found;
        for (CShapeParent* pDef : defs)
            found.push_back({pDef->m_bRigidRotation, pDef->m_fPivotSymbolX, pDef->m_fPivotSymbolY, pDef->m_fPivotX,
                             pDef->m_fPivotY});
        EXPECT_EQ(found, reference) << c.what;
        int rigid = 0;
        for (const Pivot& p : reference)
            rigid += p.rigid;
        EXPECT_GT(rigid, 0) << c.what;
        if (twice >= 0)
            movie->m_ShapeParents.SetAt(twice, nullptr);
        for (size_t i = 0; i < c.frames.size(); ++i)
            if (c.frames[i] == 'r')
                frames.SetAt(static_cast<int>(i), nullptr);
    }
}

} // namespace
