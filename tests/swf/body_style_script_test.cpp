// The style script of the ActionScript 1/2 body: a key frame in which a
// first-generation component first shows carries the shared style object and
// the component's set-up lines in a DoAction of their own, after the
// component library's code and before the frame's own actions. A component
// that the nearest played key frame before already holds is set up there,
// not again; the later component generations set themselves up.
#include "actions/ButtonMovieControl.h"
#include "preloader_test_support.h"
#include "support/ModelDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A component definition of a chosen generation (0 sets up by script).
class ComponentParent : public qxtest::TestParent
{
public:
    ComponentParent(const char* name, int generation) : TestParent(name), m_nGeneration(generation) {}
    BOOL IsComponentDefinition() const override { return 1; }
    BOOL IsVersion0() const override { return m_nGeneration == 0; }
    BOOL IsVersion1() const override { return m_nGeneration == 1; }
    BOOL IsVersion2() const override { return m_nGeneration == 2; }
    int m_nGeneration;
};

// A component on a key frame: its set-up line places it by its name.
class ComponentShape : public qxtest::TestShape
{
public:
    ComponentShape(CShapeParent* pParent, const char* member) : TestShape(pParent), m_strMember(member) {}
    BOOL IsComponent() const override { return 1; }
    ShapeByFrame* CloneFrame() override
    {
        auto* pCopy = new ComponentShape(nullptr, m_strMember);
        CopyTo(pCopy);
        return pCopy;
    }
    void WriteFrameScript(CString& text) override
    {
        CString name;
        GetParentShape()->GetName(name);
        text = name + "." + m_strMember + " = 20;\r\n";
    }
    CString m_strMember;
};

constexpr const char* kStyle = "myStyle = new ZStyleFormat();\r\n";

class StyleScript : public preloadertest::MenuExport
{
protected:
    CShapeParent* AddComponent(const char* name, int generation)
    {
        auto* pParent = new ComponentParent(name, generation);
        pParent->AddRef();
        movie->AddShapeParent(pParent);
        return pParent;
    }
    static void Place(CKeyFrame* pFrame, CShapeParent* pParent, const char* member = "_x")
    {
        pFrame->AddShape(new ComponentShape(pParent, member));
    }
};

// Which key frames set a component up, and with what text. Each case is a
// row of key frames: whether the frame holds the component, whether it is
// passed over in play; then the frames expected to answer with the set-up.
TEST_F(StyleScript, AComponentIsSetUpWhereItFirstShows)
{
    struct Frame
    {
        bool bHolds;
        bool bSkipped;
    };
    struct Case
    {
        const char* name;
        int generation;
        std::vector<Frame> frames;
        std::vector<int> expected;   // 1 where the frame's shapes added a set-up
    };
    const Case cases[] = {
        {"shows in the first frame", 0, {{true, false}}, {1}},
        {"stays in the next frame", 0, {{true, false}, {true, false}}, {1, 0}},
        {"comes back after a frame without it", 0, {{true, false}, {false, false}, {true, false}}, {1, 0, 1}},
        {"a skipped frame between is passed over", 0, {{true, false}, {false, true}, {true, false}}, {1, 0, 0}},
        {"a skipped frame holding it does not count", 0, {{false, false}, {true, true}, {true, false}}, {0, 1, 1}},
        {"every earlier frame skipped", 0, {{true, true}, {true, false}}, {1, 1}},
        {"second generation sets itself up", 1, {{true, false}}, {0}},
        {"third generation sets itself up", 2, {{true, false}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (movie->GetKeyFrameCount() > 0) {
            CKeyFrame* pFrame = movie->GetKeyFrame(0);
            movie->RemoveKeyFrame(pFrame);
            delete pFrame;
        }
        MakeKeyFrames(std::vector<int>(c.frames.size(), 0));
        CShapeParent* pParent = AddComponent("b1", c.generation);
        for (size_t k = 0; k < c.frames.size(); ++k) {
            CKeyFrame* pFrame = movie->GetKeyFrame(static_cast<int>(k));
            pFrame->m_bSkipInPlay = c.frames[k].bSkipped;
            if (c.frames[k].bHolds)
                Place(pFrame, pParent);
        }
        for (size_t k = 0; k < c.frames.size(); ++k) {
            CString text = kStyle;
            const int added = movie->CollectStyleScripts(text, static_cast<int>(k));
            EXPECT_EQ(added, c.expected[k]) << "key frame " << k;
            EXPECT_STREQ(text, added ? "myStyle = new ZStyleFormat();\r\nb1._x = 20;\r\n" : kStyle)
                << "key frame " << k;
        }
    }
}

// Two components new in one frame add their lines in the frame's order; an
// object that is not a component adds nothing; the current movie of the
// document is left as it was.
TEST_F(StyleScript, EveryNewComponentOfAFrameAddsItsLines)
{
    MakeKeyFrames({0});
    Place(movie->GetKeyFrame(0), AddComponent("b1", 0), "_x");
    auto* pBox = new qxtest::TestParent("box");
    pBox->AddRef();
    movie->AddShapeParent(pBox);
    movie->GetKeyFrame(0)->AddShape(new qxtest::TestShape(pBox));
    Place(movie->GetKeyFrame(0), AddComponent("c2", 0), "_y");
    CZivMovie other;
    doc->ZvDocCurrentMovie = &other;
    CString text = kStyle;
    EXPECT_EQ(movie->CollectStyleScripts(text, 0), 1);
    EXPECT_STREQ(text, "myStyle = new ZStyleFormat();\r\nb1._x = 20;\r\nc2._y = 20;\r\n");
    EXPECT_EQ(doc->ZvDocCurrentMovie, &other);
    doc->ZvDocCurrentMovie = movie;
}

// In the exported file the style script is a DoAction of its own in the
// component's first frame: after the library's code, before the frame's own
// actions, compiled (the style object made, the component's line run). The
// next frame, which still holds the component, has no style script.
TEST_F(StyleScript, TheExportWritesTheStyleScriptBeforeTheFrameActions)
{
    // A library whose action records are one ActionNextFrame.
    std::vector<BYTE> library = {'F', 'W', 'S', 7, 0, 0, 0, 0};
    library.resize(32, 0);
    library.push_back(0x04);
    library.insert(library.end(), {0x00, 0x40, 0x00, 0x00, 0x00});
    library[4] = static_cast<BYTE>(library.size());
    mediatest::WriteBytes((programFolder / "Bin" / "zcomponents7.swf").string(), library);

    MakeKeyFrames({0, 0});
    CShapeParent* pParent = AddComponent("b1", 0);
    for (int k = 0; k < 2; ++k) {
        Place(movie->GetKeyFrame(k), pParent);
        movie->GetKeyFrame(k)->AddAction(new CStopMovie);
    }

    const std::string path = ExportThroughMenu();
    ASSERT_FALSE(path.empty());
    for (const auto& message : qxtest::Messages().Messages())
        ADD_FAILURE() << message.text.GetString();
    const swftest::ReaderResult read = swftest::ReadWithIndependentReader(path);
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    const auto shows = Indexes(tags, "ShowFrame");
    ASSERT_EQ(shows.size(), 2U);
    std::vector<size_t> first, second;
    for (size_t a : Indexes(tags, "DoAction"))
        (a < shows[0] ? first : second).push_back(a);
    ASSERT_EQ(first.size(), 3U);
    EXPECT_EQ(ActionNames(read, first[0]), std::vector<std::string>{"ActionNextFrame"});
    EXPECT_EQ(ActionNames(read, first[1]),
              (std::vector<std::string>{"ActionPush", "ActionPush", "ActionPush", "ActionNewObject",
                                        "ActionSetVariable", "ActionPush", "ActionGetVariable", "ActionPush",
                                        "ActionPush", "ActionSetMember"}));
    std::vector<std::string> pushed;
    const std::string list = "tag[" + std::to_string(first[1]) + "].Actions";
    for (int a = 0; a < 10; ++a)
        if (read.values.count(list + "[" + std::to_string(a) + "].String"))
            pushed.push_back(read.Get(list + "[" + std::to_string(a) + "].String"));
    EXPECT_EQ(pushed, (std::vector<std::string>{"myStyle", "ZStyleFormat", "b1", "_x"}));
    EXPECT_EQ(ActionNames(read, first[2]), std::vector<std::string>{"ActionStop"});
    // The second frame: its own actions only.
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(ActionNames(read, second[0]), std::vector<std::string>{"ActionStop"});
}

} // namespace
