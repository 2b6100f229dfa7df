// The slide-show transition table read from the program folder: each line's
// identifier and name, once a run, a missing file reported once, a line too
// long for the reader ending the reading, and the look-up by identifier.
#include "app/AppLists.h"
#include "app/ZivApp.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

using qxtest::Messages;

class TransitionIdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QxGetZivApp())
            m_pOwnApp = std::make_unique<CZivApp>();
        app = QxGetZivApp();
        ASSERT_NE(app, nullptr);
        m_savedFolder = app->m_strProgramFolder;
        app->m_strProgramFolder = m_dir.path().toStdString().c_str();
        app->DeleteTransitionIds();
        app->m_bTransitionIdsLoaded = 0;
        Messages().Clear();
    }
    void TearDown() override
    {
        app->DeleteTransitionIds();
        app->m_bTransitionIdsLoaded = 0;
        app->m_strProgramFolder = m_savedFolder;
        m_pOwnApp.reset();
    }
    void WriteTable(const std::string& text)
    {
        std::filesystem::create_directories(m_dir.path().toStdString() + "/Bin");
        std::ofstream(m_dir.path().toStdString() + "/Bin/transition_id_table.txt", std::ios::binary) << text;
    }
    std::string Id(int i) const { return app->GetTransitionId(i)->m_strId.GetString(); }
    std::string Name(int i) const { return app->GetTransitionId(i)->m_strName.GetString(); }

    QTemporaryDir m_dir;
    CString m_savedFolder;
    std::unique_ptr<CZivApp> m_pOwnApp;
    CZivApp* app = nullptr;
};

TEST_F(TransitionIdsTest, EachLineGivesAnIdentifierAndAName)
{
    WriteTable("fade |Fade\r\nwipe  Wipe left\nnospace\n\nlast |Last one");
    app->LoadTransitionIds();
    ASSERT_EQ(5, app->GetTransitionIdCount());
    const struct
    {
        const char* id;
        const char* name;
    } expected[] = {{"fade", "Fade"}, {"wipe", "Wipe left"}, {"", "ospace"}, {"", ""}, {"last", "Last one"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i].id, Id(i)) << i;
        EXPECT_EQ(expected[i].name, Name(i)) << i;
    }
    EXPECT_EQ(nullptr, app->GetTransitionId(5));
    EXPECT_EQ(nullptr, app->GetTransitionId(159));
    EXPECT_EQ(1, app->FindTransitionId("wipe"));
    EXPECT_EQ(-1, app->FindTransitionId("../Bin/wipe"));

    // Read once a run: a changed file is not read again.
    WriteTable("other |Other\n");
    app->LoadTransitionIds();
    EXPECT_EQ(5, app->GetTransitionIdCount());
    EXPECT_EQ(0u, Messages().Count());
}

TEST_F(TransitionIdsTest, AMissingFileIsReportedOnceAndALongLineEndsTheReading)
{
    app->LoadTransitionIds();
    app->LoadTransitionIds();
    ASSERT_EQ(1u, Messages().Count());
    EXPECT_STREQ(Messages().Last(), "can't find transition_id_table.txtin Bin folder");
    EXPECT_EQ(0, app->GetTransitionIdCount());

    app->m_bTransitionIdsLoaded = 0;
    WriteTable("a |A\nlong |" + std::string(600, 'x') + "\nb |B\n");
    app->LoadTransitionIds();
    ASSERT_EQ(1, app->GetTransitionIdCount());
    EXPECT_EQ("A", Name(0));

    // No more entries than the table's 160 slots.
    app->m_bTransitionIdsLoaded = 0;
    std::string many;
    for (int i = 0; i < 170; ++i)
        many += "t" + std::to_string(i) + " |T\n";
    WriteTable(many);
    app->LoadTransitionIds();
    EXPECT_EQ(160, app->GetTransitionIdCount());
    EXPECT_EQ("t159", Id(159));
}

// The table the program ships: every line has an identifier of its own
// and a name; the identifiers are the hexadecimal numbers the slide shows'
// clips decode. One whose lowest four bits are clear is a move (each a
// different one of the five: the number over 16, modulo 5); any other is a
// wipe through the mask those bits (less one) number in the transitions
// image, from its light end when bit 4 is set: each a different wipe, its
// mask in the image, and the export puts the image in a movie that plays
// it. A new slide's transition is among the moves.
TEST_F(TransitionIdsTest, TheShippedTableHasNamedDistinctIdentifiers)
{
    app->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
    app->LoadTransitionIds();
    EXPECT_EQ(0u, Messages().Count());
    ASSERT_GE(app->GetTransitionIdCount(), 5);
    const QImage masks(QX_SOURCE_DIR "/resources/program/Bin/transitions.gif");
    ASSERT_FALSE(masks.isNull());
    ASSERT_GT(masks.height(), 0);
    const unsigned long maskCount = static_cast<unsigned long>(masks.width() / masks.height());
    std::set<unsigned long> moves;
    std::set<unsigned long> wipes;
    for (int i = 0; i < app->GetTransitionIdCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Name(i).empty());
        EXPECT_EQ(i, app->FindTransitionId(Id(i).c_str()));
        ASSERT_EQ(Id(i).size(), 10u);
        ASSERT_EQ(Id(i).substr(0, 2), "0x");
        size_t used = 0;
        const unsigned long value = std::stoul(Id(i).substr(2), &used, 16);
        EXPECT_EQ(used, 8u);
        if (value % 16 == 0) {
            moves.insert(value / 16 % 5);
            continue;
        }
        EXPECT_LE(value % 16, maskCount) << Name(i);
        EXPECT_TRUE(wipes.insert(value % 32).second) << Name(i);
        CShapeSlideShow show;
        auto* pSlide = new CSlidePage;
        pSlide->m_strTransition = Id(i).c_str();
        show.AddSlide(pSlide);
        BOOL bNeeded = 0;
        show.NeedsTransitionsBitmap(&bNeeded);
        EXPECT_TRUE(bNeeded) << Name(i);
    }
    EXPECT_EQ(moves.size(), 5u);
    EXPECT_FALSE(wipes.empty());
    const int nDefault = app->FindTransitionId(kDefaultSlideTransition);
    ASSERT_GE(nDefault, 0);
    EXPECT_EQ("Slide in from below", Name(nDefault));
}

} // namespace
