// A text-effect template read for insertion and fitted to the author's text:
// the text divided among the template's text objects as the template's own
// text is (letters, words or the whole), the template read again while the
// text needs more objects, the pieces left over dropped with their empty
// key frames, the text centred on the movie, and the stretch over more key
// frames and the speed.
#include "model/ModelFileFixtures.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "support/MessageLog.h"
#include "support/TextTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

CRect Bounds(ShapeByFrame* pShape)
{
    CRect r;
    pShape->GetBounds(r, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    return r;
}

TemplateState At(float dx, float dy = 0.0f, int transparency = 0)
{
    TemplateState s;
    s.dx = dx;
    s.dy = dy;
    s.transparency = transparency;
    return s;
}

class TextTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override { Messages().Clear(); }

    // Saves the template and reads it into the test's document.
    void Load(const TextTemplate& t)
    {
        m_Path = TestFilePath("tt_", (t.name + ".ziv").c_str());
        {
            Reopened source;
            BuildTextTemplate(*source.doc, t);
            ASSERT_TRUE(SavePlain(*source.doc, m_Path));
        }
        Doc().m_nMovieWidth = 500;
        Doc().ClearTemplateSlots();
        ASSERT_EQ(1, Doc().LoadFileForInsert(m_Path.c_str()));
        m_First = Doc().m_InsertOffsets[0];
    }
    int Apply(const char* text, int factor = 1, int speed = 2, int limit = 1000, int offsetX = 0)
    {
        return Doc().GenerateTextEffect(text, "DejaVu Sans", 400, FALSE, 0, 40, factor, offsetX, 0, speed, limit,
                                        m_Path.c_str());
    }
    CZivDoc& Doc() { return *m_Document.doc; }
    CZivMovie& Movie() { return *Doc().GetCurrentMovie(); }
    CKeyFrame* Side(int i) { return Movie().m_AltKeyFrames[i]; }
    int SideCount() { return Movie().m_AltKeyFrames.GetSize(); }
    CShapeParent* Object(int i) { return Movie().GetShapeParent(m_First + i); }
    int ObjectCount() { return Movie().GetShapeParentCount() - m_First; }
    std::string TextOf(int i)
    {
        CString text;
        Object(i)->GetText(text);
        return text.GetString();
    }
    int ShapesOf(int i)
    {
        int n = 0;
        for (int f = 0; f < SideCount(); ++f)
            n += Side(f)->FindShapeByParent(Object(i)) ? 1 : 0;
        return n;
    }

    TestDocument m_Document;
    std::string m_Path;
    int m_First = 0;
};

// Five one-letter objects over three key frames; the middle one shows only
// the last three letters.
TextTemplate FiveLetters()
{
    TemplateState hidden;
    hidden.shown = false;
    TextTemplate t{"five", "rippleL", {"A", "B", "C", "D", "E"}, 40, 6, {}};
    t.frames = {{At(0), At(0), At(0), At(0), At(0)}, {hidden, hidden, At(0), At(0, -20), At(0)},
                {At(0, -10), At(0), At(0), At(0), At(0)}};
    return t;
}

TEST_F(TextTemplatesTest, AnEmptyTextChangesNothing)
{
    Load(FiveLetters());
    const int objects = ObjectCount(), fonts = Movie().GetShapeFontCount();
    EXPECT_EQ(0, Apply(""));
    EXPECT_EQ(objects, ObjectCount());
    EXPECT_EQ(fonts, Movie().GetShapeFontCount());
    EXPECT_EQ(3, SideCount());
    EXPECT_EQ("A", TextOf(0));
}

// "Hi" on five one-letter objects: the first two take a letter each and
// are named after it; the other three lose every shape, and the middle key
// frame, left empty, goes.
TEST_F(TextTemplatesTest, ShortTextKeepsOnlyTheObjectsItNeeds)
{
    Load(FiveLetters());
    EXPECT_EQ(2, Apply("Hi"));
    EXPECT_EQ("H", TextOf(0));
    EXPECT_EQ("i", TextOf(1));
    CString name;
    Object(1)->GetName(name);
    EXPECT_EQ("i", std::string(name.GetString()));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i < 2 ? 2 : 0, ShapesOf(i)) << i;
    EXPECT_EQ(5, ObjectCount());
}

// The text's middle in the last key frame lands on the middle of the stage
// (x 304 on the canvas, whatever the stage's width) plus the offset,
// whatever the template's place.
TEST_F(TextTemplatesTest, TextIsCentredOnTheMovie)
{
    for (int offset : {0, -40}) {
        SCOPED_TRACE(offset);
        Load(FiveLetters());
        Apply("Hi", 1, 2, 1000, offset);
        CKeyFrame* pLast = Side(SideCount() - 1);
        int least = 100000, greatest = -100000;
        for (int i = 0; i < pLast->GetShapeCount(); ++i) {
            const CRect r = Bounds(pLast->GetShape(i));
            least = std::min(least, static_cast<int>(r.left));
            greatest = std::max(greatest, static_cast<int>(r.right));
        }
        EXPECT_NEAR(304 + offset, (least + greatest) / 2, 1);
    }
}

// Words, letters and whole texts are told apart by the template's own
// texts, and the pieces are spaced so that they do not touch.
TEST_F(TextTemplatesTest, TextIsDividedAsTheTemplateDividesItsOwn)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> texts;
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"words", {"one", "two", "six", "ten"}, "hello  big world", {"hello", "", "big", "world"}},
        {"trailing", {"one", "two", "six"}, "hi ", {"hi", ""}},
        {"whole", {"Same", "Same"}, "New text", {"New text", "New text"}},
        {"one letter each", {"x", "x"}, "ok", {"o", "k"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextTemplate t{c.name, "", c.texts, 40, 6, {}};
        t.frames.push_back(std::vector<TemplateState>(c.texts.size(), At(0)));
        Load(t);
        Apply(c.text);
        ASSERT_GE(ObjectCount(), static_cast<int>(c.pieces.size()));
        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(c.pieces[i], TextOf(static_cast<int>(i))) << i;
        // Each piece stands right of the one before it.
        CKeyFrame* pFrame = Side(0);
        for (int i = 1; i < pFrame->GetShapeCount(); ++i) {
            if (TextOf(i).empty() || TextOf(i - 1).empty() || std::string(c.name) == "whole")
                continue;
            EXPECT_GE(Bounds(pFrame->GetShape(i)).left, Bounds(pFrame->GetShape(i - 1)).right);
        }
    }
}

// A text longer than the template: each mode reads the template again
// until every letter has an object, the new letters standing right of the
// template's.
TEST_F(TextTemplatesTest, LongTextRepeatsTheTemplate)
{
    for (const char* mode : {"rippleL", "rippleF", "ripple", "", "2layers"}) {
        SCOPED_TRACE(mode);
        TextTemplate t{std::string("rep") + mode, mode, {"A", "B", "C"}, 40, 6, {}};
        t.frames = {{At(0, 0, 255), At(0, 0, 255), At(0, 0, 255)}, {At(0), At(0, -10), At(0)},
                    {At(0), At(0), At(0)}};
        Load(t);
        Apply("Letters");
        const bool bLayers = std::string(mode) == "2layers";
        ASSERT_GE(ObjectCount(), 7);
        if (bLayers)
            continue;
        std::string joined;
        for (int i = 0; i < 7; ++i)
            joined += TextOf(i);
        EXPECT_EQ("Letters", joined);
        CKeyFrame* pLast = Side(SideCount() - 1);
        ShapeByFrame* pA = pLast->FindShapeByParent(Object(0));
        ShapeByFrame* pG = pLast->FindShapeByParent(Object(6));
        ASSERT_TRUE(pA && pG);
        EXPECT_GT(pG->GetX(), pA->GetX() + 100.0f);
        EXPECT_EQ(0u, Messages().Count());
    }
}

// A template without any object cannot be repeated: the repetition stops
// at once and says so instead of reading the file for ever.
TEST_F(TextTemplatesTest, TemplateWithoutObjectsStopsTheRepetition)
{
    TextTemplate t{"empty", "rippleL", {}, 40, 6, {{}}};
    Load(t);
    Apply("abc");
    EXPECT_EQ(1u, Messages().Count());
    EXPECT_EQ(0, ObjectCount());
}

// Factor 3 on a key frame of 8 in-between frames: it keeps 3 and is
// followed by two inserted key frames of 3 each, holding the states of
// frames 3 and 6 of the movement; a limit trims the key frames at the end.
TEST_F(TextTemplatesTest, StretchInsertsTheInBetweenStatesAndTrims)
{
    TextTemplate t{"stretch", "", {"AB", "AB"}, 40, 8, {}};
    t.frames = {{At(0), At(0)}, {At(90), At(90)}};
    Load(t);
    const float x0 = Side(0)->GetShape(0)->GetX();
    ASSERT_EQ(2, Apply("AB"));
    const float start = Side(0)->GetShape(0)->GetX();
    EXPECT_FLOAT_EQ(start + 90.0f, Side(1)->GetShape(0)->GetX());
    (void)x0;
    Load(t);
    ASSERT_EQ(4, Apply("AB", 3));
    EXPECT_EQ(3, Side(0)->GetTweenCount(&Doc()));
    EXPECT_EQ(3, Side(1)->GetTweenCount(&Doc()));
    EXPECT_EQ(3, Side(2)->GetTweenCount(&Doc()));
    EXPECT_NEAR(start + 30.0f, Side(1)->GetShape(0)->GetX(), 0.01);
    EXPECT_NEAR(start + 60.0f, Side(2)->GetShape(0)->GetX(), 0.01);
    EXPECT_NEAR(start + 90.0f, Side(3)->GetShape(0)->GetX(), 0.01);
    Load(t);
    EXPECT_EQ(3, Apply("AB", 3, 2, 3));
}

// The speed scales every tween count but the last key frame's.
TEST_F(TextTemplatesTest, SpeedScalesTheTweenCounts)
{
    struct Case
    {
        int tweens, speed, expected;
    } cases[] = {{4, 0, 12}, {0, 0, 0}, {4, 1, 8}, {5, 3, 2}, {1, 3, 1}, {0, 3, 1}, {7, 4, 2}, {1, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tweens << " at " << c.speed);
        TextTemplate t{"speed", "", {"AB", "AB"}, 40, c.tweens, {}};
        t.frames = {{At(0), At(0)}, {At(10), At(10)}};
        Load(t);
        ASSERT_EQ(2, Apply("AB", 1, c.speed));
        EXPECT_EQ(c.expected, Side(0)->GetTweenCount(&Doc()));
        EXPECT_EQ(c.tweens, Side(1)->GetTweenCount(&Doc()));
    }
}

} // namespace
