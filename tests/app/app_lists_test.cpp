// The lists the application keeps for other parts: entries put at an index
// grow the list and replace (and delete) what was there, emptying deletes
// every entry, and the lookups by preset key and by script keyword.
#include "app/AppLists.h"
#include "app/ZivApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int g_nLiveTransitions = 0;

// A transition that counts the entries alive.
class CountedTransition : public CTransitionID
{
public:
    CountedTransition(const char* id, const char* name) : CTransitionID(id, name) { ++g_nLiveTransitions; }
    ~CountedTransition() override { --g_nLiveTransitions; }
};

class AppListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        app = QxGetZivApp();
        ASSERT_NE(app, nullptr);
        g_nLiveTransitions = 0;
    }
    void TearDown() override
    {
        app->DeleteTransitionIds();
        app->DeleteConvolutionMatrices();
        m_pOwnApp.reset();
    }

    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* app = nullptr;
};

TEST_F(AppListsTest, EntriesPutAtAnIndexGrowTheListAndReplaceWhatWasThere)
{
    app->PutTransitionId(2, new CountedTransition("fade", "Fade"));
    ASSERT_EQ(app->GetTransitionIdCount(), 3);
    EXPECT_EQ(app->GetTransitionId(0), nullptr);
    EXPECT_EQ(app->GetTransitionId(1), nullptr);
    EXPECT_EQ(app->GetTransitionId(2)->m_strId, CString("fade"));
    app->PutTransitionId(0, new CountedTransition("wipe", "Wipe"));
    app->PutTransitionId(2, new CountedTransition("zoom", "Zoom"));
    EXPECT_EQ(app->GetTransitionIdCount(), 3);
    EXPECT_EQ(app->GetTransitionId(2)->m_strName, CString("Zoom"));
    // The replaced entry went; two are alive.
    EXPECT_EQ(g_nLiveTransitions, 2);
    app->DeleteTransitionIds();
    EXPECT_EQ(app->GetTransitionIdCount(), 0);
    EXPECT_EQ(g_nLiveTransitions, 0);
}

TEST_F(AppListsTest, PresetsAreFoundByTheirKey)
{
    const float sharpen[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    const float blur[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    app->PutConvolutionMatrix(0, new CConvolutionMatrix(7, 0, sharpen, "Sharpen"));
    app->PutConvolutionMatrix(1, new CConvolutionMatrix(3, 2, blur, "Blur"));
    ASSERT_EQ(app->GetConvolutionMatrixCount(), 2);
    CConvolutionMatrix* pFound = app->FindConvolutionMatrix(3);
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->m_strName, CString("Blur"));
    EXPECT_EQ(pFound->m_nBias, 2);
    EXPECT_EQ(app->FindConvolutionMatrix(7)->m_fCells[4], 5.0f);
    EXPECT_EQ(app->FindConvolutionMatrix(4), nullptr);
    // A new preset is all 0 with no name.
    const CConvolutionMatrix empty;
    EXPECT_EQ(empty.m_nKey, 0);
    EXPECT_EQ(empty.m_fCells[8], 0.0f);
    EXPECT_TRUE(empty.m_strName.IsEmpty());
}

TEST_F(AppListsTest, ScriptLibraryItemsAndTheirKeywords)
{
    const int before = app->GetScriptLibraryItemCount();
    auto* pFade = new CScriptLibraryTreeItem("/lib/Effects/Fade In.as");
    auto* pSnow = new CScriptLibraryTreeItem("C:\\lib\\Weather\\snow");
    app->AddScriptLibraryItem(pFade);
    app->AddScriptLibraryItem(pSnow);
    ASSERT_EQ(app->GetScriptLibraryItemCount(), before + 2);
    EXPECT_EQ(app->GetScriptLibraryItem(before), pFade);
    EXPECT_EQ(pFade->m_strName, CString("Fade In.as"));
    EXPECT_EQ(pFade->m_strTitle, CString("Fade In"));
    EXPECT_EQ(pSnow->m_strName, CString("snow"));
    EXPECT_EQ(pSnow->m_strTitle, CString("snow"));

    app->AddScriptLibraryIndex(new CScriptLibraryIndex("alpha", pFade));
    app->AddScriptLibraryIndex(new CScriptLibraryIndex("particles", pSnow));
    app->AddScriptLibraryIndex(new CScriptLibraryIndex("Alpha", pSnow));
    CTypedPtrArray<CObArray, CScriptLibraryTreeItem*> found;
    app->FindScriptLibraryKeyword("ALPHA", found);
    ASSERT_EQ(found.GetSize(), 2);
    EXPECT_EQ(found[0], pFade);
    EXPECT_EQ(found[1], pSnow);
    found.RemoveAll();
    app->FindScriptLibraryKeyword("rain", found);
    EXPECT_EQ(found.GetSize(), 0);
}

} // namespace
