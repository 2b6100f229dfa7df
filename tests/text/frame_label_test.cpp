// Frame labels: the labels an imported file brings (one per frame) and the
// slide boundaries added around them.
#include "text/fonts/FrameLabel.h"

#include "file/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace qxtest;

namespace {

std::vector<std::pair<std::string, int>> Labels(const CZivDoc& doc)
{
    std::vector<std::pair<std::string, int>> labels;
    for (int i = 0; i < doc.GetLabelFrameCount(); ++i) {
        CLabelFrame* pLabel = QxGetLabelFrame(doc, i);
        labels.emplace_back(pLabel->GetName().str(), pLabel->GetFrame());
    }
    return labels;
}

TEST(FrameLabel, AnImportedFrameKeepsItsFirstLabel)
{
    TestDocument built;
    CZivDoc& doc = *built.doc;
    EXPECT_TRUE(QxAddImportedFrameLabel(doc, "intro", 3));
    EXPECT_FALSE(QxAddImportedFrameLabel(doc, "again", 3));
    EXPECT_TRUE(QxAddImportedFrameLabel(doc, "end", 7));
    EXPECT_EQ(Labels(doc), (std::vector<std::pair<std::string, int>>{{"intro", 3}, {"end", 7}}));
    EXPECT_EQ(QxGetLabelFrame(doc, 2), nullptr);
}

TEST(FrameLabel, SlideBoundariesAreAddedOnlyWhereTheLabelsStopShort)
{
    using Labelled = std::vector<std::pair<std::string, int>>;
    struct Case
    {
        const char* label;
        Labelled given;
        Labelled expected;
    };
    const Case cases[] = {
        {"no labels", {}, {}},
        {"inside", {{"a", 2}, {"b", 5}}, {{"beginslides", 0}, {"a", 2}, {"b", 5}, {"endslides", 9}}},
        {"from first to last frame", {{"a", 0}, {"b", 9}}, {{"a", 0}, {"b", 9}}},
        {"one label at the start", {{"a", 0}}, {{"a", 0}, {"endslides", 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestDocument built;
        CZivDoc& doc = *built.doc;
        for (const auto& [name, frame] : c.given)
            QxAddImportedFrameLabel(doc, name.c_str(), frame);
        QxAddSlideBoundaryLabels(doc, 10);
        EXPECT_EQ(Labels(doc), c.expected);
        doc.DeleteLabelFrames();
    }
}

} // namespace
