// The movie's registries (definitions, fonts, sounds, bitmaps...) remember
// where their first empty entry lies. Through paste, undo, redo and cut
// chosen from the window's menus and keys, with empty entries in the
// definitions as a reader leaves them while it fills a registry, every
// registry answers the entry a scan from its start finds, and each new
// definition takes that entry.
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/CmdTarget.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kUndoEntry = 57643, kRedoEntry = 57644, kPasteEntry = 57637, kCutFramesEntry = 32936;

template <class T>
int FreshScan(const QxSlotList<T>& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (!list.GetAt(i))
            return i;
    return list.GetSize();
}

class RegistrySlotsTest : public qxtest::EditWindowTest
{
protected:
    void SetUp() override
    {
        OpenMovie("registry_slots", 3);
        ASSERT_NE(nullptr, m_pFrame);
    }
    CZivMovie& Movie() const { return *m_pDoc->GetCurrentMovie(); }

    // Every registry's first empty entry against a fresh scan.
    void ExpectFirstEmptyAsScanned(const std::string& after) const
    {
        const CZivMovie& m = Movie();
        EXPECT_EQ(m.m_ShapeParents.FirstEmpty(), FreshScan(m.m_ShapeParents)) << after;
        EXPECT_EQ(m.m_BonesParents.FirstEmpty(), FreshScan(m.m_BonesParents)) << after;
        EXPECT_EQ(m.m_CharGlyphParents.FirstEmpty(), FreshScan(m.m_CharGlyphParents)) << after;
        EXPECT_EQ(m.m_SymbolGlyphParents.FirstEmpty(), FreshScan(m.m_SymbolGlyphParents)) << after;
        EXPECT_EQ(m.m_ShapeFonts.FirstEmpty(), FreshScan(m.m_ShapeFonts)) << after;
        EXPECT_EQ(m.m_GlyphHolders.FirstEmpty(), FreshScan(m.m_GlyphHolders)) << after;
        EXPECT_EQ(m.m_ShapeBitmaps.FirstEmpty(), FreshScan(m.m_ShapeBitmaps)) << after;
        EXPECT_EQ(m.m_Sounds.FirstEmpty(), FreshScan(m.m_Sounds)) << after;
    }

    // The author steps to key frame i.
    void ShowFrame(int i)
    {
        m_pFrame->SetCurrentKeyFrame(i, 0, 1, 0, 1, 1, 0);
        qxtest::PumpEvents();
    }

    // Pastes the copied rectangle into key frame i, which holds its
    // definition: the copy gets a definition of its own, in the entry a scan
    // found before the paste.
    void PasteIntoFirstEmpty(int i, const std::string& when)
    {
        const int expected = FreshScan(Movie().m_ShapeParents);
        const int shapes = Frame(i)->GetShapeCount();
        ASSERT_TRUE(ChooseMenu(kPasteEntry)) << when;
        ASSERT_EQ(Frame(i)->GetShapeCount(), shapes + 1) << when;
        CShapeParent* pNew = Frame(i)->GetShape(shapes)->GetParentShape();
        EXPECT_EQ(Movie().FindShapeParent(pNew), expected) << when;
        ExpectFirstEmptyAsScanned(when);
    }

    // Cuts key frame i as the key-frame lists do.
    void CutFrame(int i, const std::string& when)
    {
        for (int f = 0; f < m_pDoc->GetKeyFrameCount(); ++f)
            Frame(f)->Deselect();
        Frame(i)->Select();
        ASSERT_TRUE(QxIsCommandEnabled(m_pFrame, kCutFramesEntry)) << when;
        m_pFrame->SendMessage(WM_COMMAND, kCutFramesEntry, 0);
        qxtest::PumpEvents();
        ExpectFirstEmptyAsScanned(when);
    }
};

TEST_F(RegistrySlotsTest, FirstEmptyEntryFollowsPasteUndoRedoAndDeletion)
{
    // The rectangle's definition, then empty entries a reader reserved.
    QxSlotList<CShapeParent>& definitions = Movie().m_ShapeParents;
    ASSERT_EQ(definitions.GetSize(), 1);
    definitions.SetSize(4);
    ExpectFirstEmptyAsScanned("reserved");

    ShowFrame(1);
    SelectRectangle();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    PasteIntoFirstEmpty(1, "first paste");
    PasteIntoFirstEmpty(1, "second paste");
    ASSERT_EQ(FreshScan(definitions), 3);

    ASSERT_TRUE(ChooseMenu(kUndoEntry));
    ExpectFirstEmptyAsScanned("undo");
    ASSERT_TRUE(ChooseMenu(kRedoEntry));
    ExpectFirstEmptyAsScanned("redo");

    // The frame with the copies goes to the frame clipboard, and leaves it
    // when the next frame is cut: the copies' definitions are deleted, and
    // the empty entry after them moves down to their place.
    CutFrame(1, "frame with the copies cut");
    CutFrame(1, "next frame cut");
    ASSERT_EQ(definitions.GetSize(), 2);
    EXPECT_EQ(FreshScan(definitions), 1);

    ShowFrame(0);
    SelectRectangle();
    PressKey(Qt::Key_C, Qt::ControlModifier);
    PasteIntoFirstEmpty(0, "paste after the deletion");
    PasteIntoFirstEmpty(0, "paste after the deletion, again");
}

} // namespace
