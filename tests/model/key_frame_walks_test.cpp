// The answers the export takes from one walk over the key frames, against
// the look-ups that walk them for each key frame or each definition: the
// running numbers of the instances of objects with effects (the same counts,
// counters and instance numbers as numbering the key frames one at a time),
// and the definitions no key frame holds.
#include "effects/Effect.h"
#include "model/KeyFrame.h"
#include "model/ShapeGroup.h"
#include "model/ZivMovie.h"
#include "support/DocumentFixture.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
