// Each use of a component row (a switch, a colour, a typed value, a text
// dialog, Text/Html Settings, Bevel Settings, the change script, the
// version) on two selected components is one step of the key frame named
// after the row: Edit > Undo gives both components their records back to
// the byte, clip and actions included, and Edit > Redo makes the change
// again. A row that changes nothing makes no step.
#include "actions/Action.h"
#include "actions/ScriptActions.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivDoc.h"
#include "components/AS3OnlyComponents.h"
#include "components/ComponentByFrame.h"
#include "components/ComponentRowDrivers.h"
#include "components/ComponentTestText.h"
#include "components/ListComponents.h"
#include "components/MediaPlayer.h"
#include "components/ScrollPane.h"
#include "components/SimpleComponents.h"
#include "effects/dialogs/BevelSettingsDlg.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ZivMovie.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/ProgramWindow.h"
#include "text/dialogs/AddNonRichTextDlg.h"
#include "text/dialogs/TextHtmlSettings.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <vector>

namespace component_rows_undo_test {

using qxtest::DrivePicker;
using qxtest::PumpEvents;

// Handed to ChooseMenu, so that undo and redo are reached through the window's menu and not by
// calls on the key frame.
constexpr UINT kUndo = 57643, kRedo = 57644;

enum class Kind { PushButton, ListBox, ScrollPane, MediaPlayer, Analyzer };

class ComponentRowsUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the helper ends only the helper; the macro ends SetUp as well,
        // before the still null doc is used below.
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_nSwfVersion = 8;
        // The cases share one key frame, and its step count has to grow by one for each of the ten
        // cases that name a step.
        doc->m_nLocalUndos = 100;
        for (const char* clip : {"ZC8_Button", "ZC8_ComboBox", "ZC8_ContentPane", "ZC8_MediaPlayer"})
            qxtest::AddReadyMadeComponentClip(*doc, clip);
        qxtest::Messages().Clear();
    }
    // The driver is set for all dialogs at once and holds references to locals of the test body,
    // so it must not outlive the test.
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // A component placed in the first key frame, added to the selection.
    template <class Definition, class ByFrame>
    CShapeComponent* Place(const char* name)
    {
        CShapeComponent* pDef = qxtest::PlaceComponent<Definition, ByFrame>(*doc, name, 0, 0, 120, 60);
        // The helper returns the definition, but selection belongs to the shape placed in the
        // frame, which is looked up here. Select adds to the selection, so the second component
        // leaves the first one selected.
        doc->GetKeyFrame(0)->FindShapeByParent(pDef)->Select();
        return pDef;
    }
    // Two components of the kind, both selected (and nothing else).
    std::vector<CShapeComponent*> PlaceTwo(Kind kind)
    {
        // Pairs of earlier cases stay in the frame; still selected, they would take this case's
        // command too.
        doc->GetKeyFrame(0)->UnselectShapes(0);
        std::vector<CShapeComponent*> placed;
        for (const char* name : {"first", "second"}) {
            // The counter runs on over the cases, giving first1 and second2, then first3 and
            // second4, so no two definitions share a name.
            const std::string unique = std::string(name) + std::to_string(++m_nPlaced);
            switch (kind) {
            case Kind::PushButton: placed.push_back(Place<CShapePushButton, CPushButtonByFrame>(unique.c_str())); break;
            case Kind::ListBox: placed.push_back(Place<CShapeListBox, CListBoxByFrame>(unique.c_str())); break;
            case Kind::ScrollPane: placed.push_back(Place<CShapeScrollPane, CScrollPaneByFrame>(unique.c_str())); break;
            case Kind::MediaPlayer:
                placed.push_back(Place<CShapeMediaPlayer, CMediaPlayerByFrame>(unique.c_str()));
                break;
            case Kind::Analyzer:
                placed.push_back(Place<CShapeSpectrumAnalyzer, CSpectrumAnalyzerByFrame>(unique.c_str()));
                break;
            }
        }
        return placed;
    }
    // Covers the definitions of the whole movie, so a command that also altered a pair left by an
    // earlier case would show up in the comparison.
    std::string Records() { return qxtest::MovieDefinitionRecords(*doc); }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    int m_nPlaced = 0;
};

TEST_F(ComponentRowsUndo, EachRowIsOneStepUndoneAndRedoneWhole)
{
    struct Case
    {
        const char* name;
        Kind kind;
        UINT command;
        // Empty also means that the row must open no dialog at all.
        std::function<void(CDialog&)> drive;   // the dialog the row opens, if any
        const char* typed;                     // the row's committed text, or null
        const char* label;                     // the step's name; null: no step
        // Runs before the records are first read, so what it sets up is not part of the step under
        // test.
        std::function<void(const std::vector<CShapeComponent*>&)> prepare;
    };
    // The loop calls prepare without a check, and calling an empty std::function throws.
    const auto none = [](const std::vector<CShapeComponent*>&) {};
    const Case cases[] = {
        {"a style switch", Kind::PushButton, 801, nullptr, nullptr, "Has gradient style", none},
        {"the scroll bars of lists", Kind::ListBox, 970, nullptr, nullptr, "Hide scrollbars", none},
        {"a style colour", Kind::PushButton, 810, [](CDialog& d) { DrivePicker(d, IDOK); }, nullptr, "Button color",
         none},
        {"the analysers' bar colour and transparency", Kind::Analyzer, 6154, [](CDialog& d) { DrivePicker(d, IDOK); },
         nullptr, "Bar color", none},
        {"a typed volume", Kind::MediaPlayer, 6096, nullptr, "45", "Starting volume", none},
        {"the label dialog", Kind::PushButton, 817,
         [](CDialog& d) {
             d.SetDlgItemText(CAddNonRichTextDlg::IDC_SIZE, "30");
             d.GetDlgItem(CAddNonRichTextDlg::IDC_TEXT)->SetWindowText("Go on");
             qxtest::Click(d, IDOK);
         },
         nullptr, "Label Text", none},
        {"Text/Html Settings of panes", Kind::ScrollPane, 964,
         [](CDialog& d) {
             d.SetDlgItemText(CTextHtmlSettings::IDC_TYPE_SIZE, "30");
             qxtest::Click(d, CTextHtmlSettings::IDC_IGNORE_CR);
             qxtest::Click(d, IDOK);
         },
         nullptr, "Text/Html Settings", none},
        {"Bevel Settings", Kind::PushButton, 965,
         [](CDialog& d) {
             qxtest::Choose(d, CBevelSettings::IDC_ANGLE, "30");
             qxtest::Choose(d, CBevelSettings::IDC_THICKNESS, "4");
             qxtest::Click(d, IDOK);
         },
         nullptr, "Bevel Settings", none},
        {"a change script edited on the topmost", Kind::PushButton, 820,
         [](CDialog& d) {
             // Replaces the whole text, here the trace(1); that prepare put in. The cast is
             // unchecked and relies on command 820 opening the script editor.
             static_cast<CScriptEditorDlg&>(d).GetEditCtrl().GetEdit()->setPlainText("trace(2);");
             qxtest::Click(d, IDOK);
         },
         nullptr, "On change",
         [](const std::vector<CShapeComponent*>& placed) {
             // With a script already present the row edits an existing action and does not add a
             // new one. Each component gets an action object of its own.
             for (CShapeComponent* p : placed)
                 p->AddAction(new CComponentActionScripting("trace(1);"));
         }},
        {"version 8 to version 6: the clips go", Kind::PushButton, 967, nullptr, nullptr, "Version", none},
        // No step: a picker cancelled, a value the components hold already,
        // the list font dialog cancelled (it gives the settings it read).
        {"a picker cancelled", Kind::PushButton, 810, [](CDialog& d) { DrivePicker(d, IDCANCEL); }, nullptr, nullptr,
         none},
        {"a value held already", Kind::PushButton, 800, nullptr, nullptr, nullptr, none},
        {"the list font cancelled", Kind::ListBox, 818, [](CDialog& d) { qxtest::Click(d, IDCANCEL); }, nullptr,
         nullptr, none},
    };
    CKeyFrame* pFrame = doc->GetKeyFrame(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Redo leaves each change in place, so a fresh pair is needed for a case to start from the
        // default values.
        const std::vector<CShapeComponent*> placed = PlaceTwo(c.kind);
        c.prepare(placed);
        if (c.typed) {
            // The typed text has to be in the panel before the command is sent, since the command
            // itself carries no value.
            ASSERT_NO_FATAL_FAILURE(qxtest::CommitRowText(*window.Frame(), c.typed));
        }
        // Read after the preparation, so that any difference from here on comes from the command.
        const std::string before = Records();
        const int steps = pFrame->GetUndoCount();
        const BOOL bClips = placed[0]->HasClipMovie();
        int nDialogs = 0;
        // Every dialog is counted, even when the case has no answer for it, so an unexpected one
        // fails the count below.
        CDialog::SetModalDriver([&](CDialog& d) {
            PumpEvents();
            ++nDialogs;
            if (c.drive)
                c.drive(d);
        });
        // SendMessage returns only when the command is done, dialogs included, so the driver can
        // be removed right afterwards.
        window.Frame()->SendMessage(WM_COMMAND, c.command, 0);
        PumpEvents();
        CDialog::SetModalDriver(nullptr);
        EXPECT_EQ(nDialogs, c.drive ? 1 : 0);
        const std::string after = Records();
        // Such a case must stop here: choosing Undo would take back the step of an earlier case.
        if (!c.label) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(pFrame->GetUndoCount(), steps);
            continue;
        }
        // Fatal, because without exactly one new step the index below would be wrong and Undo
        // would hit another case's step.
        ASSERT_NE(after, before);
        ASSERT_EQ(pFrame->GetUndoCount(), steps + 1);
        // The count before the command is the index of the new step: with 3 steps before it there
        // are 4 now, and the new one is at 3.
        EXPECT_EQ(CString(c.label), pFrame->GetUndoModAt(steps)->m_strLabel);
        // Read before Undo, while the change still stands, for the check after Redo.
        const BOOL bClipsAfter = placed[0]->HasClipMovie();
        ASSERT_TRUE(window.ChooseMenu(kUndo));
        EXPECT_EQ(Records(), before);
        // The second component is held against the first one's state; both are of one kind and
        // were placed alike. This matters most in the version case, where the clips go and must
        // come back.
        EXPECT_EQ(placed[1]->HasClipMovie(), bClips);
        ASSERT_TRUE(window.ChooseMenu(kRedo));
        EXPECT_EQ(Records(), after);
        EXPECT_EQ(placed[1]->HasClipMovie(), bClipsAfter);
    }
}

} // namespace component_rows_undo_test
