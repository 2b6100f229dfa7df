// The display list of a SWF as key frames and clips: a whole imported movie
// written out (key frames, names, tween counts, the objects of each frame in
// stacking order with their positions and colours, clips with their own
// timelines) and compared with what the import has always made; sprites
// placed inside sprites, to any depth and in several parents, each a clip
// with its own key frames; the limit on the objects of one movie.
#include "common/Globals.h"
#include "import/swf/ExtractSwf.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/MovieHolder.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using qxtest::SwfFixture;

namespace {

class SwfTimeline : public qxtest::SwfImportProject
{
protected:
    // One line a key frame: index, name, tween count, then each object as
    // the index of its definition in the movie, position and body colour;
    // a clip as "clip" and the letter of its movie, whose timeline follows
    // (each movie once, lettered in the order met).
    static std::string Describe(const CZivProject& owner, CZivMovie* pTop)
    {
        std::string out;
        std::map<CZivMovie*, char> letters;
        std::vector<CZivMovie*> pending{pTop};
        letters[pTop] = 'A';
        for (size_t m = 0; m < pending.size(); ++m) {
            CZivMovie* pM = pending[m];
            out += std::string("movie ") + letters[pM] + "\n";
            std::map<const CShapeParent*, int> index;
            for (int i = 0; i < pM->GetShapeParentCount(); ++i)
                index[pM->GetShapeParent(i)] = i;
            for (int k = 0; k < pM->GetKeyFrameCount(); ++k) {
                CKeyFrame* pFrame = pM->GetKeyFrame(k);
                if (!pFrame) {
                    out += " (empty)\n";
                    continue;
                }
                CString name;
                pFrame->GetName(name);
                char head[96];
                std::snprintf(head, sizeof head, " %d '%s' +%d:", k, name.GetString(), pFrame->GetTweenCount(&owner));
                out += head;
                for (int s = 0; s < pFrame->GetShapeCount(); ++s) {
                    ShapeByFrame* pShape = pFrame->GetShape(s);
                    if (!pShape)
                        continue;
                    CShapeParent* pParent = pShape->GetParentShape();
                    char item[96];
                    std::snprintf(item, sizeof item, " %d(%g,%g)#%06lx", index.count(pParent) ? index[pParent] : -1,
                                  pShape->GetX(), pShape->GetY(), static_cast<unsigned long>(pShape->GetBodyColor()));
                    out += item;
                    if (CZivMovie* pClip = pParent ? pParent->GetClipMovie() : nullptr) {
                        if (!letters.count(pClip)) {
                            letters[pClip] = static_cast<char>('A' + letters.size());
                            pending.push_back(pClip);
                        }
                        out += std::string("clip") + letters[pClip];
                    }
                }
                out += "\n";
            }
        }
        return out;
    }

    static SwfFixture::Bytes SpriteTag(int id, int frames, const SwfFixture& inner)
    {
        SwfFixture::Bytes body;
        SwfFixture::Put16(body, id);
        SwfFixture::Put16(body, frames);
        SwfFixture::Append(body, inner.Tags());
        return body;
    }
    // PlaceObject2 with only a matrix (a change of the depth's objects
    // without Move), or Move with a new character (a replacement).
    static SwfFixture::Bytes PlaceTag(int flags, int depth, int id, int tx, int ty)
    {
        SwfFixture::Bytes body{BYTE(flags)};
        SwfFixture::Put16(body, depth);
        if (id)
            SwfFixture::Put16(body, id);
        SwfFixture::Append(body, SwfFixture::Matrix(tx, ty));
        return body;
    }
};

// Three shapes, a second instance of one, pending and immediate moves, a
// colour change, a label alone, a replacement, a change without Move, a
// removal by depth and by character, frames without tags, and a clip.
TEST_F(SwfTimeline, TheDisplayListBecomesTheseKeyFrames)
{
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
    swf.RectangleShape(2, 0, 0, 200, 200, 0x00FF00FF);
    swf.RectangleShape(3, 0, 0, 200, 200, 0x0000FFFF);
    // The clip's shape is its own: a shape placed in one movie is missing
    // in the others.
    swf.RectangleShape(4, 0, 0, 100, 100, 0xFFFF00FF);
    SwfFixture inner;
    inner.Place(3, 4, 0, 0);
    inner.Place(1, 4, 100, 0);
    inner.ShowFrame();
    inner.Place(3, 0, 200, 40);
    inner.ShowFrame();
    inner.ShowFrame();
    inner.End();
    swf.Tag(39, SpriteTag(10, 3, inner), true);
    // 1
    swf.FrameLabel("start");
    swf.Place(5, 3, 100, 100);
    swf.Place(2, 1, 200, 100);
    swf.Place(9, 2, 300, 100);
    swf.Place(4, 1, 400, 100);
    swf.ShowFrame();
    // 2: a move and a colour change in a frame that changed nothing before
    swf.Place(2, 0, 220, 120);
    swf.Place(9, 0, 300, 100, SwfFixture::CxformWithAlpha(256, 128, 256, 256));
    swf.ShowFrame();
    // 3
    swf.FrameLabel("alone");
    swf.ShowFrame();
    // 4: a second instance, a removal, then a move in a changed frame, a clip
    swf.Place(1, 2, 500, 500);
    swf.Remove(5);
    swf.Place(4, 0, 440, 140);
    swf.Place(7, 10, 1000, 1000);
    swf.ShowFrame();
    // 5: a replacement and a change without Move
    swf.Tag(26, PlaceTag(0x07, 9, 3, 320, 100));
    swf.Tag(26, PlaceTag(0x04, 2, 0, 260, 160));
    swf.ShowFrame();
    swf.ShowFrame();
    swf.ShowFrame();
    // 8: every placement of character 1 goes
    SwfFixture::Bytes remove;
    SwfFixture::Put16(remove, 1);
    SwfFixture::Put16(remove, 2);
    swf.Tag(5, remove);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false, 11000, 8000, 0x0C00, 8)));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    EXPECT_EQ(Describe(project, pMovie),
              "movie A\n"
              " 0 'start' +0: 1(10,5)#0000ff 3(20,5)#0000ff 0(5,5)#ff0000 2(15,5)#00ff00\n"
              " 1 '' +0: 1(11,6)#0000ff 3(20,5)#0000ff 0(5,5)#ff0000 2(15,5)#007f00\n"
              " 2 'alone' +0: 1(11,6)#0000ff 3(20,5)#0000ff 0(5,5)#ff0000 2(15,5)#007f00\n"
              " 3 '' +0: 4(25,25)#00ff00 1(11,6)#0000ff 3(22,7)#0000ff 5(50,50)#000000clipB 2(15,5)#007f00\n"
              " 4 '' +2: 4(25,25)#00ff00 1(13,8)#0000ff 3(22,7)#0000ff 5(50,50)#000000clipB 6(16,5)#ff0000\n"
              " 5 '' +0: 4(25,25)#00ff00 5(50,50)#000000clipB 6(16,5)#ff0000\n"
              "movie B\n"
              " 0 '' +0: 1(5,0)#00ffff 0(0,0)#00ffff\n"
              " 1 '' +0: 1(5,0)#00ffff 0(10,2)#00ffff\n"
              " 2 '' +0: 1(5,0)#00ffff 0(10,2)#00ffff\n");
}

// A square moved over two frames, as a sprite's timeline.
SwfFixture MovingSquareTimeline(int shapeId)
{
    SwfFixture t;
    t.Place(1, shapeId, 0, 0);
    t.ShowFrame();
    t.Place(1, 0, 100, 0);
    t.ShowFrame();
    t.End();
    return t;
}

// Sprites placed in sprites: each a clip of its own movie with its own key
// frames, defined at the top of the file or inside the sprite that places
// it, three deep, and one sprite placed in two parents (two clips of one
// movie). The holder of a clip inside a clip lies under the outer clip's.
TEST_F(SwfTimeline, SpritesInSpritesBecomeClipsInClips)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> file;
        const char* movie;
    };
    std::vector<Case> cases;
    const char* const kClipInClip = "movie A\n"
                                    " 0 '' +0: 0(100,100)#000000clipB\n"
                                    "movie B\n"
                                    " 0 '' +0: 0(0,0)#000000clipC\n"
                                    " 1 '' +0: 0(0,10)#000000clipC\n"
                                    "movie C\n"
                                    " 0 '' +0: 0(0,0)#0000ff\n"
                                    " 1 '' +0: 0(5,0)#0000ff\n";
    // Clip B in clip A, B defined before A or inside it.
    for (const bool bInside : {false, true}) {
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
        const SwfFixture::Bytes b = SpriteTag(2, 2, MovingSquareTimeline(1));
        if (!bInside)
            swf.Tag(39, b, true);
        SwfFixture a;
        if (bInside)
            a.Tag(39, b, true);
        a.Place(1, 2, 0, 0);
        a.ShowFrame();
        a.Place(1, 0, 0, 200);
        a.ShowFrame();
        a.End();
        swf.Tag(39, SpriteTag(3, 2, a), true);
        swf.Place(1, 3, 2000, 2000);
        swf.ShowFrame();
        swf.End();
        cases.push_back({bInside ? "defined inside" : "defined before", swf.File(false), kClipInClip});
    }
    {
        // Three levels, each defined inside the one that places it.
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
        SwfFixture b;
        b.Tag(39, SpriteTag(2, 2, MovingSquareTimeline(1)), true);
        b.Place(1, 2, 40, 0);
        b.ShowFrame();
        b.End();
        SwfFixture a;
        a.Tag(39, SpriteTag(3, 1, b), true);
        a.Place(1, 3, 0, 60);
        a.ShowFrame();
        a.End();
        swf.Tag(39, SpriteTag(4, 1, a), true);
        swf.Place(1, 4, 2000, 2000);
        swf.ShowFrame();
        swf.End();
        cases.push_back({"three levels", swf.File(false), "movie A\n"
                             " 0 '' +0: 0(100,100)#000000clipB\n"
                             "movie B\n"
                             " 0 '' +0: 0(0,3)#000000clipC\n"
                             "movie C\n"
                             " 0 '' +0: 0(2,0)#000000clipD\n"
                             "movie D\n"
                             " 0 '' +0: 0(0,0)#0000ff\n"
                             " 1 '' +0: 0(5,0)#0000ff\n"});
    }
    {
        // B in A and in the main movie.
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
        swf.Tag(39, SpriteTag(2, 2, MovingSquareTimeline(1)), true);
        SwfFixture a;
        a.Place(1, 2, 0, 0);
        a.ShowFrame();
        a.End();
        swf.Tag(39, SpriteTag(3, 1, a), true);
        swf.Place(1, 3, 2000, 2000);
        swf.Place(2, 2, 4000, 2000);
        swf.ShowFrame();
        swf.End();
        cases.push_back({"two parents", swf.File(false), "movie A\n"
                            " 0 '' +0: 0(100,100)#000000clipB 1(200,100)#000000clipC\n"
                            "movie B\n"
                            " 0 '' +0: 0(0,0)#000000clipC\n"
                            "movie C\n"
                            " 0 '' +0: 0(0,0)#0000ff\n"
                            " 1 '' +0: 0(5,0)#0000ff\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZivProject own;
        auto* pMain = new CZivMovie;
        pMain->SetDocument(&own);
        own.m_pMainMovie = own.ZvDocCurrentMovie = pMain;
        own.m_nDefaultTweens = 10;
        QxSetProject(&own);
        qxtest::SwfReportLines lines;
        {
            CExtractSwf run(own, 0, 7, TRUE);
            run.SetReport(&lines);
            EXPECT_TRUE(run.ImportBytes(c.file));
        }
        EXPECT_TRUE(lines.lines.empty()) << lines.lines.front();
        EXPECT_EQ(Describe(own, pMain), c.movie);
        // Every clip inside a clip has its holder under a holder of the
        // movie it is in.
        std::vector<CZivMovie*> movies{pMain};
        for (size_t m = 0; m < movies.size(); ++m)
            for (int i = 0; i < movies[m]->GetShapeParentCount(); ++i)
                if (CZivMovieHolder* pHolder = movies[m]->GetShapeParent(i)->GetClipHolder()) {
                    if (m > 0) {
                        ASSERT_NE(pHolder->GetParentHolder(), nullptr);
                        EXPECT_EQ(pHolder->GetParentHolder()->GetMovie(), movies[m]);
                    }
                    if (std::find(movies.begin(), movies.end(), pHolder->GetMovie()) == movies.end())
                        movies.push_back(pHolder->GetMovie());
                }
        QxSetProject(&project);
        delete pMain;
    }
}

// One movie holds at most 1,995 objects: the one after them stops the
// import with a report line, and the frame read so far is kept; inside a
// clip the clip's own objects count, and the clip, never placed, goes.
TEST_F(SwfTimeline, AMovieOfTooManyObjectsStopsTheImportWithAReportLine)
{
    for (const bool bInClip : {false, true}) {
        SCOPED_TRACE(bInClip ? "in a clip" : "in the main movie");
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
        const auto placeMany = [](SwfFixture& timeline) {
            for (int depth = 1; depth <= CExtractSwf::kMostShapeParents + 1; ++depth)
                timeline.Place(depth, 1, depth, 0);
            timeline.ShowFrame();
            timeline.End();
        };
        if (bInClip) {
            SwfFixture clip;
            placeMany(clip);
            swf.Tag(39, SpriteTag(2, 1, clip), true);
            swf.Place(1, 2, 0, 0);
            swf.ShowFrame();
            swf.End();
        } else {
            placeMany(swf);
        }
        FreshMovie();
        ASSERT_TRUE(Import(swf.File(false)));
        EXPECT_TRUE(report.Has("More than 1995 objects in one movie; the import stops here"));
        // Stopped inside the frame: nothing after the placements is read,
        // the placements themselves stay.
        ASSERT_EQ(pMovie->GetKeyFrameCount(), bInClip ? 0 : 1);
        if (!bInClip)
            EXPECT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), CExtractSwf::kMostShapeParents + 1);
    }
}

// Sprites defined inside sprites inside sprites, deeper than the import
// follows: the deepest are left out with one report line, the rest stays.
TEST_F(SwfTimeline, SpritesDefinedTooDeepAreLeftOutWithAReportLine)
{
    SwfFixture innermost;
    innermost.ShowFrame();
    innermost.End();
    SwfFixture::Bytes sprite = SpriteTag(100, 1, innermost);
    for (int level = 1; level <= CExtractSwf::kMostSpriteNesting + 3; ++level) {
        SwfFixture outer;
        outer.Tag(39, sprite, true);
        outer.ShowFrame();
        outer.End();
        sprite = SpriteTag(100 + level, 1, outer);
    }
    SwfFixture swf;
    swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
    swf.Tag(39, sprite, true);
    swf.Place(1, 1, 0, 0);
    swf.ShowFrame();
    swf.End();
    ASSERT_TRUE(Import(swf.File(false)));
    EXPECT_EQ(report.lines, std::vector<std::string>{"Sprites defined more than 32 deep inside sprites, left out: 1"});
    ASSERT_NE(pMovie->GetKeyFrame(0), nullptr);
    EXPECT_EQ(pMovie->GetKeyFrame(0)->GetShapeCount(), 1);
}

// An import into key frames that already hold objects puts the SWF's above
// them, from the start frame on, and appends the frames past the last.
TEST_F(SwfTimeline, ImportedObjectsGoAboveTheKeyFramesObjects)
{
    SwfFixture first;
    first.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
    first.Place(1, 1, 0, 0);
    first.ShowFrame();
    first.Place(1, 0, 20, 0);
    first.ShowFrame();
    first.End();
    ASSERT_TRUE(Import(first.File(false, 11000, 8000, 0x0C00, 2)));
    SwfFixture second;
    second.RectangleShape(1, 0, 0, 200, 200, 0x00FF00FF);
    second.RectangleShape(2, 0, 0, 200, 200, 0x0000FFFF);
    second.Place(2, 2, 0, 100);
    second.Place(1, 1, 0, 60);
    for (int f = 1; f <= 3; ++f) {
        second.Place(1, 0, 0, 60 + 20 * f);
        second.ShowFrame();
    }
    second.End();
    ASSERT_TRUE(Import(second.File(false, 11000, 8000, 0x0C00, 3), 1));
    EXPECT_TRUE(report.lines.empty()) << report.lines.front();
    EXPECT_EQ(Describe(project, pMovie), "movie A\n"
                                         " 0 '' +0: 0(0,0)#0000ff\n"
                                         " 1 '' +0: 0(1,0)#0000ff 2(0,4)#00ff00 1(0,5)#ff0000\n"
                                         " 2 '' +0: 2(0,5)#00ff00 1(0,5)#ff0000\n"
                                         " 3 '' +0: 2(0,6)#00ff00 1(0,5)#ff0000\n");
}

// An object placed, or changed, and removed again before the frame is shown
// is not in that frame; in the frame before, the changed one stays as it
// was.
TEST_F(SwfTimeline, AnObjectRemovedInTheFrameThatPlacedItIsNotInIt)
{
    struct Case
    {
        const char* name;
        void (*frames)(SwfFixture& swf);
        const char* movie;
    };
    const Case cases[] = {
        {"placed, removed",
         [](SwfFixture& swf) {
             swf.Place(1, 1, 0, 0);
             swf.Remove(1);
             swf.Place(2, 2, 100, 0);
             swf.ShowFrame();
         },
         "movie A\n 0 '' +0: 1(5,0)#00ff00\n"},
        {"moved, removed",
         [](SwfFixture& swf) {
             swf.Place(1, 1, 0, 0);
             swf.ShowFrame();
             swf.Place(2, 2, 100, 0);
             swf.Place(1, 0, 40, 0);
             swf.Remove(1);
             swf.ShowFrame();
         },
         "movie A\n 0 '' +0: 0(0,0)#0000ff\n 1 '' +0: 1(5,0)#00ff00\n"},
        {"moved, removed, placed again",
         [](SwfFixture& swf) {
             swf.Place(1, 1, 0, 0);
             swf.ShowFrame();
             swf.Place(1, 0, 40, 0);
             swf.Remove(1);
             swf.Place(1, 1, 60, 0);
             swf.ShowFrame();
         },
         "movie A\n 0 '' +0: 0(0,0)#0000ff\n 1 '' +0: 1(3,0)#0000ff\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfFixture swf;
        swf.RectangleShape(1, 0, 0, 200, 200, 0xFF0000FF);
        swf.RectangleShape(2, 0, 0, 200, 200, 0x00FF00FF);
        c.frames(swf);
        swf.End();
        CZivProject own;
        auto* pMain = new CZivMovie;
        pMain->SetDocument(&own);
        own.m_pMainMovie = own.ZvDocCurrentMovie = pMain;
        QxSetProject(&own);
        qxtest::SwfReportLines lines;
        {
            CExtractSwf run(own, 0, 7, TRUE);
            run.SetReport(&lines);
            EXPECT_TRUE(run.ImportBytes(swf.File(false, 11000, 8000, 0x0C00, 2)));
        }
        EXPECT_TRUE(lines.lines.empty()) << lines.lines.front();
        EXPECT_EQ(Describe(own, pMain), c.movie);
        QxSetProject(&project);
        delete pMain;
    }
}

} // namespace
