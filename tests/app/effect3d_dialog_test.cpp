// Effects > 3D... as the author uses it on a text: the list of kinds (with
// the user's slots that have a script), the chosen kind's rows, the delayed
// preview of a copy of the effect written into the run's private temporary
// folder, OK as one step of the undo history, and Cancel or the close box
// giving the object back every effect it had.
#include "app/PreviewPages.h"
#include "effects/3d/Builtin3dEffect.h"
#include "effects/Parameter.h"
#include "effects/SimpleTransition.h"
#include "effects/dialogs/Effect3dDlg.h"
#include "effects/text/ByCharEffect.h"
#include "platform/SafeFile.h"
#include "support/DialogControls.h"
#include "app/TextEffectDialogFixture.h"
#include "text/fonts/GlyphCreation.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"
#include "tools/EditWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kEffects3d = 33223;
constexpr UINT kTossing = 3577, kTurning = 3581;
constexpr int kSpin = 33118;
using D = CEffect3dDlg;

std::vector<int> RowTitles(CDialog& d)
{
    std::vector<int> titles;
    auto* pList = dynamic_cast<CMotionScriptParmList*>(d.GetDlgItem(D::IDC_PARAMETERS));
    for (int i = 0; pList && i < pList->GetRowCount(); ++i)
        titles.push_back(pList->GetRow(i)->m_pParameter->GetId());
    return titles;
}

// The display-name ids of the object's 3D effects.
std::vector<UINT> Kinds(const CShapeParent* pDef)
{
    std::vector<UINT> ids;
    for (int i = 0; i < pDef->Get3dEffectCount(); ++i) {
        const auto* p = dynamic_cast<const CBuiltIn3dEffect*>(pDef->Get3dEffect(i));
        ids.push_back(p ? p->Card().nameId : 0);
    }
    return ids;
}

class Effect3dDialogTest : public qxtest::TextEffectDialogTest<D, kEffects3d>
{
protected:
    // The text with the 3D effects and motion scripts given, and the
    // program's 3D scripts in a program folder of the test's own.
    CShapeText* OpenWithText(const std::string& name, std::vector<UINT> kinds, std::vector<int> scripts = {})
    {
        return OpenTextWith("effect3d_dialog_", name, {"3D Scripts"}, kinds, scripts);
    }
};

// The list holds "No effect", the 43 ready-made kinds by name and a user
// slot only when its script exists; Tossing shows its sixteen rows.
TEST_F(Effect3dDialogTest, TheListOffersTheKindsAndTossingShowsItsRows)
{
    OpenWithText("list", {});
    const std::filesystem::path slot3 = m_program / "3D Scripts/My Scripts/3D Script 3";
    std::filesystem::create_directories(slot3);
    std::ofstream(slot3 / "effect.txt") << "yrotate = 90;\r\n";
    std::filesystem::create_directories(m_program / "3D Scripts/My Scripts/3D Script 4");
    std::vector<CString> entries;
    std::vector<int> rows;
    RunDialog([&](D& d) {
        entries = qxtest::ListEntries(d, D::IDC_LIST);
        EXPECT_EQ(CString("No effect"), qxtest::ListSelected(d, D::IDC_LIST));
        EXPECT_TRUE(RowTitles(d).empty());
        qxtest::ChooseListEntry(d, D::IDC_LIST, "Tossing");
        PumpEvents();
        rows = RowTitles(d);
        qxtest::Click(d, IDCANCEL);
    });
    ASSERT_EQ(45u, entries.size());
    EXPECT_EQ(CString("Arch"), entries[1]);
    EXPECT_EQ(CString("ZoomY"), entries[43]);
    EXPECT_EQ(CString("My 3D Effect 3"), entries[44]);
    EXPECT_EQ((std::vector<int>{2903, 2990, 2993, 3583, 3584, 3585, 3586, 3587, 3588, 3589, 3604, 3590, 3591, 3592,
                                3593, 3605}),
              rows);
}

// OK keeps the chosen kind as one undoable step; Cancel and the close box
// give back every 3D effect and motion script the object had; a kind is
// refused on an object with a motion script.
TEST_F(Effect3dDialogTest, OkIsOneUndoStepAndCancelGivesEveryEffectBack)
{
    struct Case
    {
        const char* name;
        std::vector<UINT> opening;
        std::vector<int> scripts;
        const char* shown;
        const char* choose;
        UINT button;
        std::vector<UINT> after;
        std::vector<int> scriptsAfter;
    };
    const Case cases[] = {
        {"tossing_ok", {}, {}, "No effect", "Tossing", IDOK, {kTossing}, {}},
        {"tossing_cancel", {}, {}, "No effect", "Tossing", IDCANCEL, {}, {}},
        {"close_box", {kTurning}, {}, "Turning", "Tossing", WM_CLOSE, {kTurning}, {}},
        {"two_back", {kTurning, kTossing}, {}, "Turning", "No effect", IDCANCEL, {kTurning, kTossing}, {}},
        {"to_none", {kTurning}, {}, "Turning", "No effect", IDOK, {}, {}},
        {"script_kept", {}, {kSpin}, "No effect", "Tossing", IDCANCEL, {}, {kSpin}},
        {"script_ok", {}, {kSpin}, "No effect", "Tossing", IDOK, {}, {kSpin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShapeText* pText = OpenWithText(c.name, c.opening, c.scripts);
        const size_t undos = m_pFrame->m_DefinitionUndos.size();
        std::vector<UINT> whileOpen;
        RunDialog([&](D& d) {
            EXPECT_EQ(CString(c.shown), qxtest::ListSelected(d, D::IDC_LIST));
            qxtest::ChooseListEntry(d, D::IDC_LIST, c.choose);
            PumpEvents();
            whileOpen = Kinds(pText);
            if (c.button == WM_CLOSE)
                d.SendMessage(WM_CLOSE);
            else
                qxtest::Click(d, c.button);
        });
        if (!c.scripts.empty()) {
            // Refused: the motion script stays and the list goes back.
            EXPECT_TRUE(whileOpen.empty());
            bool bRefused = false;
            for (const auto& shown : Messages().Messages())
                bRefused = bRefused || shown.text == CString("Motion scripts cannot be used with regular fade, "
                                                             "size, rotate, or spin effects.");
            EXPECT_TRUE(bRefused);
        } else if (std::string(c.choose) == "Tossing") {
            EXPECT_EQ(whileOpen, std::vector<UINT>{kTossing});
        }
        EXPECT_EQ(c.after, Kinds(pText));
        std::vector<int> scripts;
        for (int i = 0; i < pText->GetMotionScriptCount(); ++i)
            if (auto* p = dynamic_cast<CByCharAS*>(pText->GetMotionScript(i)))
                scripts.push_back(p->Card().effectId);
        EXPECT_EQ(c.scriptsAfter, scripts);
        ASSERT_EQ(undos + (c.button == IDOK ? 1 : 0), m_pFrame->m_DefinitionUndos.size());
        if (c.button == IDOK) {
            ASSERT_TRUE(ChooseMenu(kEditUndo));
            EXPECT_EQ(c.opening, Kinds(pText));
            ASSERT_TRUE(ChooseMenu(kEditRedo));
            EXPECT_EQ(c.after, Kinds(pText));
        }
        TearDown();
    }
}

// A chosen kind is previewed a second later: a copy of the effect is
// exported into the run's private temporary folder while the object keeps
// its own effect, with its rows' values.
TEST_F(Effect3dDialogTest, ThePreviewExportsACopyIntoThePrivateFolder)
{
    CShapeText* pText = OpenWithText("preview", {});
    SafeFile::Remove(QxPreviewMoviePath());
    int opened = -1, settled = -1;
    CEffect* pBefore = nullptr;
    CEffect* pAfter = nullptr;
    RunDialog([&](D& d) {
        PumpEvents();
        opened = d.m_nPreviewsBuilt;
        qxtest::ChooseListEntry(d, D::IDC_LIST, "Tossing");
        PumpEvents();
        pBefore = pText->Get3dEffectCount() ? pText->Get3dEffect(0) : nullptr;
        RunFor(1400);
        settled = d.m_nPreviewsBuilt;
        pAfter = pText->Get3dEffectCount() ? pText->Get3dEffect(0) : nullptr;
        qxtest::Click(d, IDOK);
    });
    EXPECT_TRUE(Messages().Messages().empty()) << Messages().Last().GetString();
    EXPECT_EQ(opened + 1, settled);
    ASSERT_NE(nullptr, pBefore);
    EXPECT_EQ(pBefore, pAfter);
    EXPECT_EQ(1, pText->Get3dEffectCount());
    EXPECT_EQ(0, QxPreviewMoviePath().Find(QxPreviewFolder()));
    EXPECT_TRUE(SafeFile::Exists(QxPreviewMoviePath()));
}

} // namespace
