// A button whose up state leads back to itself, directly or through another
// button, is reported as a button without its up state: the import ends
// instead of placing the same buttons into each other without end.
#include "import/swf/SwfImportReport.h"
#include "model/KeyFrame.h"
#include "support/SwfFixture.h"
#include "support/SwfImportProject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qxtest::SwfFixture;

class SwfImportButtonCycle : public qxtest::SwfImportProject
{
};

TEST_F(SwfImportButtonCycle, AButtonThatIsItsOwnUpStateIsNotPlaced)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> buttons;   // id, up-state id
    } const cases[] = {
        {"itself", {{2, 2}}},
        {"each other", {{2, 3}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pMovie->DeleteContents();
        report.lines.clear();
        SwfFixture swf;
        for (const auto& [id, up] : c.buttons)
            swf.Button(id, up, {});
        swf.Place(1, 2, 0, 0);
        swf.ShowFrame();
        swf.End();
        ASSERT_TRUE(Import(swf.File(false)));
        CKeyFrame* pFrame = pMovie->GetKeyFrame(0);
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->GetShapeCount(), 0);
        bool bReported = false;
        for (const auto& line : report.lines)
            bReported = bReported || std::string(line).find("Missing button up state") != std::string::npos;
        EXPECT_TRUE(bReported);
    }
}

} // namespace
