// The components of a movie follow a change of the export version made in
// File > Export Settings: up to ActionScript 3 every component becomes a
// class component (its old handler goes into the report of removed code);
// back down, each takes the highest version its kind has (the program's own
// classes when the ready-made clip is missing), and a kind without an
// ActionScript 1/2 form leaves the key frames in one step that Undo
// brings back. No or Cancel changes nothing.
#include "actions/ScriptActions.h"
#include "app/ExportSettingsDlg.h"
#include "app/RemovedCodeDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "components/ComponentByFrame.h"
#include "components/SimpleComponents.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "support/ComponentFixtures.h"
#include "support/DialogControls.h"
#include "support/MessageLog.h"
#include "support/NewDocument.h"
#include "support/PanelRows.h"
#include "support/ProgramWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace component_version_change_test {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr UINT kExportSettingsCommand = 33181, kUndoCommand = 57643;
constexpr const char* kAS3Entry = "9 - ActionScript 3.0";
constexpr const char* kAS1Entry = "8 - ActionScript 1.0";

// A kind that only exists as a class component.
class ClassOnlyComponent : public CShapePushButton
{
public:
    int GetHighestAS2Version() const override { return -1; }
};

class ComponentVersionChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(qxtest::NewWindowDocument(window, doc));
        doc->m_nSwfVersion = 8;
        Messages().Clear();
    }
    void TearDown() override { CDialog::SetModalDriver(nullptr); }

    // Chooses the version entry in the settings, answers the question and
    // closes the settings with the button.
    void ChangeVersion(const char* entry, int answer, UINT button)
    {
        reportShown = false;
        CDialog::SetModalDriver([&](CDialog& d) {
            if (auto* pSettings = dynamic_cast<CExportSettingsDlg*>(&d)) {
                Messages().Clear();
                Messages().QueueAnswer(answer);
                qxtest::Choose(pSettings->m_sheet.m_swfPage, CSwfSettingsPage::IDC_VERSION, entry);
                qxtest::Click(d, button);
            } else if (dynamic_cast<CRemovedAS1Code*>(&d)) {
                reportShown = true;
            }
        });
        ASSERT_TRUE(window.ChooseMenu(kExportSettingsCommand));
        CDialog::SetModalDriver(nullptr);
    }
    template <class T, class ByFrame>
    T* Place(T* pComponent, const char* name)
    {
        pComponent->SetName(name);
        doc->AddShapeParent(pComponent);
        pComponent->SetComponentVersion(kComponentVersion6);
        auto* pShape = new ByFrame(pComponent);
        pShape->SetWidth(80);
        pShape->SetHeight(22);
        EXPECT_TRUE(doc->GetKeyFrame(0)->AddShape(pShape));
        return pComponent;
    }

    qxtest::ProgramWindow window;
    CZivDoc* doc = nullptr;
    bool reportShown = false;
};

TEST_F(ComponentVersionChange, ComponentsFollowTheMovieAcrossTheRoads)
{
    auto* pButton = Place<CShapePushButton, CPushButtonByFrame>(new CShapePushButton, "go");
    pButton->AddAction(new CComponentActionScripting("clicked = 1;\r\n"));
    auto* pCheck = Place<CShapeCheckBox, CCheckBoxByFrame>(new CShapeCheckBox, "tick");

    // No, or Cancel after yes: nothing changes.
    for (auto [answer, button] : {std::pair{IDNO, IDOK}, std::pair{IDYES, IDCANCEL}}) {
        ChangeVersion(kAS3Entry, answer, button);
        EXPECT_EQ(doc->m_nSwfVersion, 8);
        EXPECT_TRUE(pButton->IsVersion6());
        EXPECT_TRUE(pCheck->IsVersion6());
        EXPECT_EQ(pButton->GetActionCount(), 1);
    }

    // Up: both become class components with a timeline each; the handler
    // is reported and goes.
    ChangeVersion(kAS3Entry, IDYES, IDOK);
    EXPECT_EQ(doc->m_nSwfVersion, 9);
    for (CShapeComponent* p : {static_cast<CShapeComponent*>(pButton), static_cast<CShapeComponent*>(pCheck)}) {
        EXPECT_TRUE(p->IsVersion9());
        EXPECT_TRUE(p->HasClipMovie());
    }
    EXPECT_NE(pButton->GetClipMovie(), pCheck->GetClipMovie());
    EXPECT_EQ(pButton->GetActionCount(), 0);
    EXPECT_TRUE(reportShown);

    // Down without the ready-made button clip: the button takes the
    // program's own classes rather than a version without a clip, without a
    // message of its own; the check box has no other form.
    ChangeVersion(kAS1Entry, IDYES, IDOK);
    for (const auto& shown : Messages().Messages())
        EXPECT_EQ(std::string(shown.text).find("AttachZC8"), std::string::npos) << shown.text;
    EXPECT_EQ(doc->m_nSwfVersion, 8);
    EXPECT_TRUE(pButton->IsVersion6());
    EXPECT_FALSE(pButton->HasClipMovie());
    EXPECT_TRUE(pCheck->IsVersion6());
    EXPECT_FALSE(pCheck->HasClipMovie());

    // Up and down again with the ready-made clip: the button shares it.
    qxtest::AddReadyMadeComponentClip(*doc, "ZC8_Button");
    ChangeVersion(kAS3Entry, IDYES, IDOK);
    ChangeVersion(kAS1Entry, IDYES, IDOK);
    EXPECT_TRUE(pButton->IsVersion8());
    ASSERT_TRUE(pButton->HasClipMovie());
    EXPECT_EQ(pButton->GetClipMovie()->m_LinkageName, CString("ZC8_Button"));
    EXPECT_TRUE(pCheck->IsVersion6());
}

TEST_F(ComponentVersionChange, AClassOnlyKindLeavesTheFramesInOneUndoableStep)
{
    doc->m_nSwfVersion = 9;
    auto* pOnly = Place<ClassOnlyComponent, CPushButtonByFrame>(new ClassOnlyComponent, "only");
    pOnly->ConvertComponentVersion(doc, 9);
    ASSERT_TRUE(pOnly->IsVersion9());
    auto* pButton = Place<CShapePushButton, CPushButtonByFrame>(new CShapePushButton, "kept");
    pButton->ConvertComponentVersion(doc, 9);
    // A second key frame showing it too.
    doc->GetMainMovie()->AppendNewKeyFrame();
    CKeyFrame* pSecond = doc->GetKeyFrame(1);
    ASSERT_NE(nullptr, pSecond);
    auto* pShape = new CPushButtonByFrame(pOnly);
    ASSERT_TRUE(pSecond->AddShape(pShape));

    ChangeVersion(kAS1Entry, IDYES, IDOK);
    ASSERT_EQ(doc->m_nSwfVersion, 8);
    EXPECT_EQ(doc->GetKeyFrame(0)->FindShapeByParent(pOnly), nullptr);
    EXPECT_EQ(doc->GetKeyFrame(1)->FindShapeByParent(pOnly), nullptr);
    EXPECT_NE(doc->GetKeyFrame(0)->FindShapeByParent(pButton), nullptr);
    EXPECT_TRUE(pButton->IsVersion6());

    ASSERT_TRUE(window.ChooseMenu(kUndoCommand));
    EXPECT_NE(doc->GetKeyFrame(0)->FindShapeByParent(pOnly), nullptr);
    EXPECT_NE(doc->GetKeyFrame(1)->FindShapeByParent(pOnly), nullptr);
}

} // namespace component_version_change_test

namespace component_version_change_test {

// The component version row changes the movie's road when its choice
// crosses it, after the document's question of what the change means; a
// No leaves the movie as it was.
TEST_F(ComponentVersionChange, TheVersionRowMovesTheWholeMovieAcrossTheRoadsAfterAsking)
{
    QxGetZivApp()->nSkillLevel = QX_SKILL_ADVANCED;
    qxtest::AddReadyMadeComponentClip(*doc, "ZC8_Button");
    // Opens the panel on the object and picks the choice of its version row.
    const auto chooseVersion = [this](CShapeComponent* pComponent, const char* choice) {
        CKeyFrame* pFrame = doc->GetKeyFrame(0);
        pFrame->SelectOnly(pFrame->FindShapeByParent(pComponent));
        CPropertyList* pList = qxtest::SelectionAllPage(
            *window.Frame(), [this] { window.PressKey(Qt::Key_P, Qt::NoModifier, "p"); });
        ASSERT_NE(pList, nullptr);
        ASSERT_NO_FATAL_FAILURE(qxtest::PickRowChoice(pList, qxtest::RowIndexOf(pList, 114), choice));
        PumpEvents();
    };

    // Up from an ActionScript 1/2 movie: the document's question, not the
    // one of an element that needs version 9.
    auto* pButton = Place<CShapePushButton, CPushButtonByFrame>(new CShapePushButton, "kept");
    pButton->ConvertComponentVersion(doc, 8);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Messages().Clear();
        Messages().QueueAnswer(answer);
        ASSERT_NO_FATAL_FAILURE(chooseVersion(pButton, "Flash 9"));
        ASSERT_EQ(Messages().Count(), 1u) << Messages().Texts();
        EXPECT_NE(Messages().Texts().find("Do you want to proceed with changing the Flash version to 9?"),
                  std::string::npos);
        EXPECT_EQ(Messages().Texts().find("You have chosen to add an element"), std::string::npos);
        EXPECT_EQ(doc->m_nSwfVersion, answer == IDYES ? 9 : 8);
        // After a No the row shows the version the component kept.
        if (answer == IDNO) {
            auto* pPanel = dynamic_cast<CPropertiesDlg*>(window.Frame()->m_pPropertiesDlg);
            ASSERT_NE(pPanel, nullptr);
            CPropertyItem* pRow = pPanel->GetAllPageList()->FindPropertyItem(114);
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(CString("Flash 8"), pRow->GetValueText());
        }
    }

    // Down from an ActionScript 3 movie: a kind with no earlier form leaves
    // the frames, in one undo step.
    auto* pOnly = Place<ClassOnlyComponent, CPushButtonByFrame>(new ClassOnlyComponent, "only");
    for (CShapeComponent* p : {static_cast<CShapeComponent*>(pOnly), static_cast<CShapeComponent*>(pButton)}) {
        p->ConvertComponentVersion(doc, 9);
        ASSERT_TRUE(p->IsVersion9());
    }
    Messages().Clear();
    Messages().QueueAnswer(IDYES);
    ASSERT_NO_FATAL_FAILURE(chooseVersion(pButton, "Flash 8"));
    ASSERT_EQ(doc->m_nSwfVersion, 8);
    EXPECT_EQ(doc->GetKeyFrame(0)->FindShapeByParent(pOnly), nullptr);
    EXPECT_TRUE(pButton->IsVersion8());

    ASSERT_TRUE(window.ChooseMenu(kUndoCommand));
    EXPECT_NE(doc->GetKeyFrame(0)->FindShapeByParent(pOnly), nullptr);
}

} // namespace component_version_change_test
