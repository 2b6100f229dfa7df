// Components in an exported ActionScript 1/2 movie, read back by the
// independent reader: a component that shares a ready-made clip is placed
// with clip actions made from its settings and its placed size (its handler
// inside them); a component of the program's own classes is set up by a
// frame script and placed without clip actions.
#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/ComponentByFrame.h"
#include "components/SimpleComponents.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "support/ComponentFixtures.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "export_hooks_kept.h"
#include "swf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace component_export_test {

using qxtest::Messages;
using swftest::ReaderResult;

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
    static std::vector<std::string> Tags(const ReaderResult& read)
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
    static std::vector<std::string> Pushed(const ReaderResult& read, const std::string& list)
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

} // namespace component_export_test
