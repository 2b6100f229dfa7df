// The program's own ActionScript 1 components (version 6): the library the
// build compiles from resources/components/zcomponents.as, laid out as the
// export copies it, and movies of SWF version 6 and 8 exported through
// File > Export with a push button, a check box and a list box set up by
// their frame scripts, played: each component answers what its set-up gave
// it, and the button's handler runs on a click.
#include "actions/ScriptActions.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentLibraryFile.h"
#include "components/ComponentTestText.h"
#include "components/ListComponents.h"
#include "components/ScrollPane.h"
#include "components/SimpleComponents.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/As3TestRun.h"
#include "support/ComponentFixtures.h"
#include "support/MessageLog.h"
#include "support/ProgramWindow.h"
#include "swf/swf_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace component_library_test {

namespace fs = std::filesystem;
using qxtest::Messages;

constexpr UINT kExportSwf = 4000;

CString LibrarySource()
{
    return qxtest::ComponentLibrarySource();
}

TEST(ComponentLibraryFile, TheActionsLieBetweenByte32AndTheLastFive)
{
    for (int version : {6, 7}) {
        SCOPED_TRACE(version);
        CString error;
        const std::vector<BYTE> file = QxMakeComponentLibraryFile(LibrarySource(), version, error);
        ASSERT_GT(file.size(), 37u) << error.GetString();
        EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "FWS");
        EXPECT_EQ(file[3], version);
        const size_t length = file[4] | file[5] << 8 | file[6] << 16 | static_cast<size_t>(file[7]) << 24;
        EXPECT_EQ(length, file.size());
        // The DoAction's long header ends at byte 32 and its length runs to
        // the ActionEnd; then ShowFrame and End.
        EXPECT_EQ(file[26] | file[27] << 8, (12 << 6) | 0x3F);
        const size_t actions = file[28] | file[29] << 8 | file[30] << 16 | static_cast<size_t>(file[31]) << 24;
        EXPECT_EQ(32 + actions, file.size() - 4);
        EXPECT_EQ(std::vector<BYTE>(file.end() - 5, file.end()), (std::vector<BYTE>{0, 0x40, 0, 0, 0}));
    }
    CString error;
    EXPECT_TRUE(QxMakeComponentLibraryFile("function (", 6, error).empty());
    EXPECT_FALSE(error.IsEmpty());
}

class ComponentLibraryPlay : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        doc = window.Doc();
        ASSERT_NE(nullptr, doc);
        ASSERT_TRUE(doc->OnNewDocument());
        doc->m_bCompressSwf = 0;
        doc->m_nSwfVersion = GetParam();
        library = std::make_unique<qxtest::ComponentLibraryFolder>(scratch.File("program"));
        Messages().Clear();
    }
    void TearDown() override { library.reset(); }

    template <class Kind, class ByFrame>
    Kind* Place(const char* name, float x, float y, float w, float h)
    {
        auto* pComponent = new Kind;
        pComponent->SetName(name);
        doc->AddShapeParent(pComponent);
        pComponent->SetComponentVersion(kComponentVersion6);
        auto* pShape = new ByFrame(pComponent);
        pShape->SetXTranslate(x);
        pShape->SetYTranslate(y);
        pShape->SetWidth(w);
        pShape->SetHeight(h);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pComponent;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    swftest::ScratchFolder scratch;
    std::unique_ptr<qxtest::ComponentLibraryFolder> library;
};

TEST_P(ComponentLibraryPlay, ComponentsAnswerTheirSetUp)
{
    auto* pButton = Place<CShapePushButton, CPushButtonByFrame>("ok", 10, 10, 90, 24);
    pButton->SetText("Go \"on\"");
    pButton->AddAction(new CComponentActionScripting("trace(\"clicked \" + this.getLabel());\r\n"));
    auto* pCheck = Place<CShapeCheckBox, CCheckBoxByFrame>("agree", 10, 50, 100, 22);
    pCheck->SetText("I agree");
    auto* pList = Place<CShapeListBox, CListBoxByFrame>("fruit", 10, 90, 100, 54);
    pList->AddParameter(qxtest::Item("Apple", "a"));
    pList->AddParameter(qxtest::Item("Pear", "p"));
    pList->AddParameter(qxtest::Item("Plum", "3"));
    pList->AddParameter(qxtest::Item("Fig", "f"));
    // A scroll pane with its picture beside the movie (an empty movie).
    auto* pPane = Place<CShapeScrollPane, CScrollPaneByFrame>("view", 130, 10, 120, 80);
    pPane->SetSourcePath("picture.swf");
    const std::vector<BYTE> picture = {'F', 'W', 'S', 6, 18, 0, 0, 0, 0x08, 0, 0, 12, 1, 0, 0x40, 0, 0, 0};
    std::ofstream(scratch.File("picture.swf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
    doc->GetKeyFrame(0)->AddAction(new CActionScripting(
        "trace(ok.getLabel() + \"|\" + ok.width + \"x\" + ok.height);\n"
        "ok.onRelease();\n"
        "agree.onRelease();\n"
        "trace(agree.getLabel() + \"|\" + agree.getValue());\n"
        "fruit.clickRow(1);\n"
        "trace(fruit.getLength() + \"|\" + fruit.rowcount + \"|\" + fruit.getSelectedItem().label + \"|\" + "
        "fruit.getValue());\n"
        "trace(view.contentPath + \"|\" + view.width + \"x\" + view.height + \"|\" + view._x + \"|\" + "
        "(view.content_mc.holder_mc != undefined) + \"|\" + view.up_mc._visible);\n"
        "stop();\n"));

    const std::string path = scratch.File("components.swf");
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwf));
    ASSERT_TRUE(fs::exists(path)) << Messages().Last().str();
    for (const auto& message : Messages().Messages())
        ADD_FAILURE() << message.text.GetString();

    const std::string missing = as3test::MissingPlayerParts();
    ASSERT_TRUE(missing.empty()) << "the SWF player is not installed (missing:" << missing << ")";
    std::string failure;
    const std::vector<as3test::Played> played = as3test::PlayMovies({path}, scratch.File("played"), failure);
    ASSERT_EQ("", failure);
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("", played[0].errors);
    EXPECT_EQ("Go \"on\"|90x24\n"
              "clicked Go \"on\"\n"
              "I agree|true\n"
              "4|3|Pear|p\n"
              // The pane at 130 on the canvas, less the stage's corner (29
              // across for a 550-wide movie), as its placement has it.
              "picture.swf|120x80|101|true|false\n",
              as3test::Joined(played[0].trace));
}

INSTANTIATE_TEST_SUITE_P(Versions, ComponentLibraryPlay, ::testing::Values(6, 8));

} // namespace component_library_test
