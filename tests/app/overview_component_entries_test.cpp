// Components in the Movie Overview: each placed component is an entry under
// its key frame's objects, named by its instance name and shown with its
// kind's picture of the tree strip; the media player has none of its own
// and shows the slide show's.
#include "app/AllObjectsDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/MediaPlayer.h"
#include "components/SimpleComponents.h"
#include "components/SlideShow.h"
#include "model/KeyFrame.h"
#include "support/ListWindowClicks.h"
#include "tools/ToolWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

template <class Definition, class ByFrame>
void PlaceNamed(CZivDoc& doc, const char* name)
{
    auto* pDef = new Definition;
    pDef->SetName(name);
    doc.AddShapeParent(pDef);
    auto* pShape = new ByFrame(pDef);
    pShape->SetWidth(100);
    pShape->SetHeight(50);
    EXPECT_TRUE(doc.GetKeyFrame(0)->AddShape(pShape));
}

TEST(OverviewComponentEntries, EachKindShowsItsPictureAndThePlayerTheSlideShows)
{
    qxtest::ToolWindow w;
    CZivDoc* doc = w.Doc();
    PlaceNamed<CShapePushButton, CPushButtonByFrame>(*doc, "button1");
    PlaceNamed<CShapeSlider, CSliderByFrame>(*doc, "slider1");
    PlaceNamed<CShapeSlideShow, CSlideShowByFrame>(*doc, "show1");
    PlaceNamed<CShapeMediaPlayer, CMediaPlayerByFrame>(*doc, "player1");
    doc->GetKeyFrame(0)->SetOverviewFlag(1);
    ASSERT_TRUE(w.ChooseMenu(33150));   // Views > Movie Overview...
    qxtest::PumpPostedAndDeleted();
    auto* pOverview = dynamic_cast<CAllObjectsDlg*>(w.Frame()->m_pAllObjectsDlg);
    ASSERT_NE(nullptr, pOverview);
    CTreeCtrl& tree = pOverview->GetOverviewTree();
    // The objects of the first key frame, wherever the branch puts them.
    std::vector<std::pair<CString, int>> shown;
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM h) {
        for (; h; h = tree.GetNextSiblingItem(h)) {
            int nImage = -1, nSelected = -1;
            tree.GetItemImage(h, nImage, nSelected);
            EXPECT_EQ(nImage, nSelected);
            shown.emplace_back(tree.GetItemText(h), nImage);
            walk(tree.GetChildItem(h));
        }
    };
    walk(tree.GetRootItem());
    const std::pair<const char*, int> expected[] = {{"button1", 16}, {"slider1", 21}, {"show1", 22}, {"player1", 22}};
    for (const auto& [name, nImage] : expected) {
        SCOPED_TRACE(name);
        int nFound = -1;
        for (const auto& [text, image] : shown)
            if (text == name)
                nFound = image;
        EXPECT_EQ(nFound, nImage);
    }
}

} // namespace
