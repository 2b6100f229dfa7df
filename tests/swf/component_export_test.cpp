// Components in an exported ActionScript 1/2 movie, read back by the
// independent reader: a component that shares a ready-made clip is placed
// with clip actions made from its settings and its placed size (its handler
// inside them); a component of the program's own classes is set up by a
// frame script and placed without clip actions.
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/SimpleComponents.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "swf/ExportSwf.h"
#include "support/ComponentFixtures.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "export_hooks_kept.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace component_export_test {

using qxtest::Messages;
using swftest::ReaderResult;

// The tag names of the file, in order.
std::vector<std::string> Tags(const ReaderResult& read)
{
    std::vector<std::string> names;
    const int count = read.status == 0 ? std::stoi(read.Get("tags")) : 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = read.Get("tag[" + std::to_string(i) + "]");
        names.push_back(name.substr(0, name.find('/')));
    }
    return names;
}

// Every string the action list at key pushes (constant-pool entries by their value).
std::vector<std::string> Pushed(const ReaderResult& read, const std::string& list)
{
    std::vector<std::string> pool, pushed;
    for (int a = 0; a < 400; ++a) {
        const std::string at = list + "[" + std::to_string(a) + "]";
        if (read.Get(at).rfind("ActionConstantPool", 0) == 0)
            for (int k = 0; k < std::stoi(read.Get(at + ".ConstantPool.count")); ++k)
                pool.push_back(read.Get(at + ".ConstantPool[" + std::to_string(k) + "]"));
    }
    for (const auto& [key, value] : read.values) {
        if (key.rfind(list + "[", 0) != 0)
            continue;
        if (key.find(".String") != std::string::npos || key.find(".Integer") != std::string::npos)
            pushed.push_back(value);
        else if (key.find(".Constant8") != std::string::npos && std::stoul(value) < pool.size())
            pushed.push_back(pool[std::stoul(value)]);
    }
    return pushed;
}

class ComponentExport : public ::testing::Test
{
protected:
    swftest::KeptExportHooks keptHooks;
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewCurrentDocument(doc));
        doc->m_bCompressSwf = 0;
        Messages().Clear();
    }
    void TearDown() override { QxSetDocument(nullptr); }

    // A push button placed in the first key frame at the size.
    CShapePushButton* PlaceButton(const char* name, float w, float h)
    {
        auto* pButton = new CShapePushButton;
        pButton->SetName(name);
        doc->AddShapeParent(pButton);
        pButton->AttachComponentClip(doc.get(), FALSE);
        auto* pShape = new CPushButtonByFrame(pButton);
        pShape->SetXTranslate(10);
        pShape->SetYTranslate(20);
        pShape->SetWidth(w);
        pShape->SetHeight(h);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pButton;
    }
    ReaderResult Export()
    {
        path = scratch.File("components.swf");
        EXPECT_TRUE(doc->ExportSwf(path.c_str(), TRUE, TRUE, FALSE));
        return swftest::ReadWithReaderScript("swf_read_actions.py", path, {}, true);
    }
    std::unique_ptr<CZivDoc> doc;
    swftest::ScratchFolder scratch;
    std::string path;
};

TEST_F(ComponentExport, SharedClipComponentIsPlacedWithItsClipEvents)
{
    qxtest::AddReadyMadeComponentClip(*doc, "ZC8_Button");
    CShapePushButton* pButton = PlaceButton("ok", 90.8f, 24.0f);
    ASSERT_TRUE(pButton->IsVersion8());
    pButton->SetText("Go on");
    // The component's handler runs inside the clip events; a second action
    // is not a clip script of its own.
    pButton->AddAction(new CComponentActionScripting("handled = 7;\r\n"));
    pButton->AddAction(new CSpriteActionScripting("onClipEvent (enterFrame) { stray = 1; }\r\n"));

    const ReaderResult read = Export();
    ASSERT_EQ(read.status, 0) << Messages().Last().str();
    const auto tags = Tags(read);
    std::string events;
    int withActions = 0;
    for (size_t t = 0; t < tags.size(); ++t)
        if (tags[t] == "PlaceObject2" && read.Get("tag[" + std::to_string(t) + "].PlaceFlagHasClipActions") == "1") {
            events = "tag[" + std::to_string(t) + "].ClipActions";
            ++withActions;
        }
    ASSERT_EQ(withActions, 1);
    // Construct and load, nothing else (the stray enterFrame script is not written).
    ASSERT_EQ(read.Get(events + ".ClipActionRecords.count"), "2");
    const std::string construct = events + ".ClipActionRecords[0]";
    const std::string load = events + ".ClipActionRecords[1]";
    // The event flags as the file has them: load in the lowest bit,
    // construct in the third byte.
    constexpr unsigned kLoad = 0x1, kConstruct = 0x40000;
    EXPECT_EQ(read.Get(construct + ".EventFlags"), std::to_string(kConstruct));
    EXPECT_EQ(read.Get(load + ".EventFlags"), std::to_string(kLoad));
    EXPECT_EQ(read.Get(events + ".AllEventFlags"), std::to_string(kConstruct | kLoad));
    // The placed size, truncated, set at construction; the label and handler at load.
    const auto built = Pushed(read, construct + ".Actions");
    for (const char* value : {"width", "90", "height", "24"})
        EXPECT_NE(std::find(built.begin(), built.end(), value), built.end()) << value;
    const auto loaded = Pushed(read, load + ".Actions");
    for (const char* value : {"setLabel", "Go on", "onClick", "handled", "7"})
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), value), loaded.end()) << value;
    for (const auto& list : {built, loaded})
        EXPECT_EQ(std::find(list.begin(), list.end(), "stray"), list.end());
}

TEST_F(ComponentExport, OwnClassComponentIsSetUpByItsFrameScriptOnly)
{
    // No ready-made clip in the library: the button stays with the
    // program's own classes.
    CShapePushButton* pButton = PlaceButton("own", 80.0f, 22.0f);
    pButton->SetComponentVersion(kComponentVersion6);
    const ReaderResult read = Export();
    ASSERT_EQ(read.status, 0) << Messages().Last().str();
    const auto tags = Tags(read);
    bool setUp = false;
    for (size_t t = 0; t < tags.size(); ++t) {
        const std::string tag = "tag[" + std::to_string(t) + "]";
        EXPECT_FALSE(tags[t] == "PlaceObject2" && read.Get(tag + ".PlaceFlagHasClipActions") == "1");
        if (tags[t] == "DoAction") {
            const auto pushed = Pushed(read, tag + ".Actions");
            setUp = setUp || std::find(pushed.begin(), pushed.end(), "ZPushButton") != pushed.end();
        }
    }
    EXPECT_TRUE(setUp);
}

// In the program's window the stage's corner is not at the canvas's origin.
// A component is exported where the canvas shows it on the stage: the
// placement of a shared-clip component, and both the placement and the
// frame script's position of a component of the program's own classes,
// are measured from that corner.
class ComponentPlacement : public ::testing::Test
{
protected:
    qxtest::ProgramWindow window;
    swftest::ScratchFolder scratch;
};

TEST_F(ComponentPlacement, ExportedWhereTheCanvasShowsItOnTheStage)
{
    constexpr UINT kExportSwf = 4000;
    CZivDoc* doc = window.Doc();
    CMainFrame* pFrame = window.Frame();
    ASSERT_TRUE(doc && pFrame);
    ASSERT_TRUE(doc->OnNewDocument());
    doc->m_bCompressSwf = 0;
    doc->m_nSwfVersion = 8;
    // The program's own component library, whose code opens the movie:
    // one without actions will do.
    const std::filesystem::path program = scratch.File("program");
    std::filesystem::create_directories(program / "Bin");
    std::vector<BYTE> library = {'F', 'W', 'S', 7, 37, 0, 0, 0};
    library.resize(37, 0);
    std::ofstream(program / "Bin" / "zcomponents7.swf", std::ios::binary)
        .write(reinterpret_cast<const char*>(library.data()), static_cast<std::streamsize>(library.size()));
    QxGetZivApp()->m_strProgramFolder = program.string().c_str();
    doc->m_strExportProgramFolder = QxGetZivApp()->m_strProgramFolder;
    Messages().Clear();
    qxtest::AddReadyMadeComponentClip(*doc, "ZC8_Button");
    auto* pShared = qxtest::PlaceComponent<CShapePushButton, CPushButtonByFrame>(*doc, "shared", 120.7f, 100.2f, 90, 22);
    ASSERT_TRUE(pShared->IsVersion8());
    auto* pOwn = qxtest::PlaceComponent<CShapePushButton, CPushButtonByFrame>(*doc, "own", 240.0f, 150.6f, 80, 22);
    pOwn->SetComponentVersion(kComponentVersion6);

    // Where the canvas paints each, in stage pixels from the stage's corner.
    pFrame->UpdateMovieFrameRect(pFrame->m_ptMovieOrigin, pFrame->m_fZoom);
    const auto shown = [&](CShapePushButton* pButton) {
        CRect box;
        doc->GetKeyFrame(0)->FindShapeByParent(pButton)->GetBounds(box, pFrame->m_ptMovieOrigin, pFrame->m_fZoom, 1.0f,
                                                                   1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
        return CPoint(static_cast<int>((box.left - pFrame->m_rcMovieFrame.left) / pFrame->m_fZoom),
                      static_cast<int>((box.top - pFrame->m_rcMovieFrame.top) / pFrame->m_fZoom));
    };
    const CPoint sharedAt = shown(pShared), ownAt = shown(pOwn);
    // The finding this guards: the corner is well away from the origin.
    EXPECT_NE(ownAt, CPoint(240, 150));

    const std::string path = scratch.File("placed.swf");
    qxtest::Choosers().QueuePath(path.c_str());
    ASSERT_TRUE(window.ChooseMenu(kExportSwf));
    for (const auto& message : Messages().Messages())
        ADD_FAILURE() << message.text.GetString();
    const ReaderResult read = swftest::ReadWithReaderScript("swf_read_actions.py", path, {}, true);
    ASSERT_EQ(read.status, 0);
    const auto tags = Tags(read);
    std::map<std::string, CPoint> placed;   // name -> translation in whole pixels
    std::vector<std::string> scripted;
    for (size_t t = 0; t < tags.size(); ++t) {
        const std::string tag = "tag[" + std::to_string(t) + "]";
        if (tags[t] == "PlaceObject2" && read.Get(tag + ".PlaceFlagHasName") == "1")
            placed[read.Get(tag + ".Name")] = CPoint(std::stoi(read.Get(tag + ".Matrix.TranslateX")) / 20,
                                                     std::stoi(read.Get(tag + ".Matrix.TranslateY")) / 20);
        if (tags[t] == "DoAction")
            for (const std::string& value : Pushed(read, tag + ".Actions"))
                scripted.push_back(value);
    }
    ASSERT_TRUE(placed.count("shared") && placed.count("own"));
    EXPECT_EQ(placed["shared"], sharedAt);
    EXPECT_EQ(placed["own"], ownAt);
    // own._x = X; own._y = Y: the frame script moves it to the same place,
    // not to its position on the canvas.
    const auto pushed = [&](int value) {
        return std::find(scripted.begin(), scripted.end(), std::to_string(value)) != scripted.end();
    };
    EXPECT_TRUE(pushed(ownAt.x) && pushed(ownAt.y));
    EXPECT_FALSE(pushed(240) || pushed(150));
}

} // namespace component_export_test
