// Values typed into the properties panel apply once: a line width typed
// into the row's drop-down waits, key by key, for Enter or for the row to be
// left, and only then changes the object (one undo step) and asks once
// whether every instance of its symbol changes. Escape drops it.
#include "tools/EditWindow.h"

#include "app/PreferencePages.h"
#include "app/PreferencesDlg.h"

#include "model/NSidedByFrame.h"
#include "model/NSidedShape.h"
#include "panels/PropertiesDlg.h"
#include "panels/PropertyItem.h"
#include "panels/PropertyList.h"
#include "support/DialogControls.h"
#include "support/SymbolFixtures.h"

#include <QComboBox>
#include <QWidget>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qxtest::Messages;
using qxtest::PumpEvents;

constexpr int kLineWidthRow = 5;

class PanelTypedValuesTest : public qxtest::EditWindowTest
{
protected:
    // The symbol question's preference on, as after ticking its box.
    void SetUp() override
    {
        OpenMovie("panel_typed_values", 1);
        m_bAskedBefore = QxEditStyle().bAskSymbolChange;
        QxEditStyle().bAskSymbolChange = 1;
        QxGetZivApp()->bChangeAllInstances = 1;
    }
    void TearDown() override
    {
        if (m_pFrame->m_pPropertiesDlg)
            m_pFrame->CloseFloatingWindow();
        QxEditStyle().bAskSymbolChange = m_bAskedBefore;
        Messages().Clear();
        EditWindowTest::TearDown();
    }
    CPropertiesDlg* Panel() const { return dynamic_cast<CPropertiesDlg*>(m_pFrame->m_pPropertiesDlg); }
    // The rectangle made an instance of a symbol, selected, and the panel
    // opened with P.
    void OpenPanelOnSymbol()
    {
        SelectRectangle();
        ASSERT_NE(nullptr, qxtest::ConvertToSymbolInPlace(*m_pDoc, Frame(0), Rect(0)));
        SelectRectangle();
        ASSERT_TRUE(Rect(0)->IsNonText());
        qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_P, Qt::NoModifier, "p");
        ASSERT_NE(nullptr, Panel());
    }
    int RowIndex(CPropertyList* pList, int nRowId) const
    {
        for (int i = 0; i < pList->GetPropertyCount(); ++i)
            if (pList->GetPropertyItem(i)->m_nID == nRowId)
                return i;
        return -1;
    }
    BOOL m_bAskedBefore = 1;
    static void Type(QWidget* pWidget, int nKey, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(pWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(pWidget, &release);
        PumpEvents();
    }
};

TEST_F(PanelTypedValuesTest, ALineWidthTypedIntoTheDropDownAppliesOnceOnEnterOrWhenTheRowIsLeft)
{
    struct Case
    {
        const char* pszDescription;
        char first, second;  // the widths typed
        int nKey;            // what ends the typing
        bool bApplies;
    };
    const Case cases[] = {
        {"Enter", '4', '6', Qt::Key_Return, true},
        {"Down to the next row", '3', '5', Qt::Key_Down, true},
        {"Escape", '7', '8', Qt::Key_Escape, false},
    };
    OpenPanelOnSymbol();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDescription);
        ASSERT_NE(nullptr, Panel());
        CPropertyList* pList = Panel()->GetAllPageList();
        const int nRow = RowIndex(pList, kLineWidthRow);
        ASSERT_GE(nRow, 0);
        const CString widthBefore = pList->GetPropertyItem(nRow)->GetValueText();
        const int nUndos = Frame(0)->GetUndoCount();
        Messages().Clear();
        pList->SelectPropertyItem(nRow);
        ASSERT_NE(nullptr, pList->GetChoiceEditor());
        auto* pCombo = qobject_cast<QComboBox*>(pList->GetChoiceEditor()->GetWidget());
        ASSERT_NE(nullptr, pCombo);
        ASSERT_TRUE(pCombo->isVisible());
        // Two widths, the second after the type-ahead's pause: two choices,
        // nothing applied.
        for (const char width : {c.first, c.second}) {
            Type(pCombo, Qt::Key_0 + (width - '0'), QString(QChar(width)));
            EXPECT_EQ(CString(std::string(1, width).c_str()), pList->GetPropertyItem(nRow)->GetValueText());
            qxtest::PumpEventsFor(QApplication::keyboardInputInterval() + 100);
        }
        EXPECT_EQ(nUndos, Frame(0)->GetUndoCount()) << "applied while typing";
        EXPECT_EQ(0u, Messages().Count()) << "asked while typing";

        if (c.bApplies)
            Messages().QueueAnswer(IDYES);
        Type(pCombo, c.nKey);
        PumpEvents();
        EXPECT_EQ(c.bApplies ? nUndos + 1 : nUndos, Frame(0)->GetUndoCount());
        // The panel, reloaded from the object, shows the width it has.
        ASSERT_NE(nullptr, Panel());
        EXPECT_EQ(c.bApplies ? CString(std::string(1, c.second).c_str()) : widthBefore,
                  Panel()->GetAllPageList()->FindPropertyItem(kLineWidthRow)->GetValueText());
        // The question comes once, for the one change of the symbol's drawing.
        ASSERT_EQ(c.bApplies ? 1u : 0u, Messages().Count());
        if (c.bApplies)
            EXPECT_NE(-1, Messages().Last().Find("This will change all instances of this symbol."));
    }
}

} // namespace

namespace {

// Ctrl+A, Delete and the arrows with Shift (the main window's Select All,
// Delete and nudges) typed into the panel's drop-down, or on its list with a
// row current, are the panel's: the canvas's objects stay where and as they
// are.
TEST_F(PanelTypedValuesTest, TheMainWindowsEditingKeysTypedIntoAPanelFieldLeaveTheObjectsAlone)
{
    // A second, unselected object, which Select All would select.
    auto* pDef = new NSidedShape("S2", 1);
    m_pDoc->AddShapeParent(pDef);
    auto* pOther = new NSidedByFrame(pDef, RGB(0, 200, 0), 1, RGB(0, 0, 0), 1);
    for (auto [x, y] : {std::pair{0, 0}, {30, 0}, {30, 20}, {0, 20}})
        pOther->AddLineVertex(static_cast<float>(x), static_cast<float>(y), 0);
    pOther->SetXTranslate(300.0f);
    ASSERT_TRUE(Frame(0)->AddShape(pOther));
    SelectRectangle();
    qxtest::PressKeyOn(m_pView->GetWidget(), Qt::Key_P, Qt::NoModifier, "p");
    ASSERT_NE(nullptr, Panel());
    CPropertyList* pList = Panel()->GetAllPageList();
    const int nRow = RowIndex(pList, kLineWidthRow);
    ASSERT_GE(nRow, 0);
    pList->SelectPropertyItem(nRow);
    ASSERT_NE(nullptr, pList->GetChoiceEditor());
    auto* pCombo = qobject_cast<QComboBox*>(pList->GetChoiceEditor()->GetWidget());
    ASSERT_NE(nullptr, pCombo);
    const std::string before = SavedBytes();
    const int nUndos = Frame(0)->GetUndoCount();
    const struct
    {
        const char* pszKey;
        int nKey;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},     {"Delete", Qt::Key_Delete, Qt::NoModifier},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier}, {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier},     {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
    };
    // The drop-down, and the list itself with the row current.
    struct Field
    {
        const char* name;
        std::function<QWidget*()> focus;
    };
    const Field fields[] = {
        {"drop-down", [&] { pList->SelectPropertyItem(nRow); return pCombo; }},
        {"row", [&] { pList->SelectPropertyItem(nRow); return pList->GetWidget(); }},
    };
    for (const Field& field : fields)
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(field.name) + " " + key.pszKey);
            QWidget* pField = field.focus();
            pField->setFocus();
            qxtest::PressKeyOn(pField, key.nKey, key.modifiers);
            EXPECT_EQ(2, Frame(0)->GetShapeCount());
            EXPECT_FALSE(Frame(0)->GetShape(1)->IsSelected());
            EXPECT_EQ(nUndos, Frame(0)->GetUndoCount());
            EXPECT_EQ(before, SavedBytes());
        }
}

} // namespace

namespace {

// Messages/Warnings' "This will change all instances of this symbol" box
// decides whether a change of a symbol's drawing asks first: ticked, the
// line width picked in the panel asks once; unticked, never.
TEST_F(PanelTypedValuesTest, TheSymbolQuestionComesOnlyWhileItsPreferenceIsOn)
{
    OpenPanelOnSymbol();
    const struct
    {
        const char* pszDescription;
        BOOL bTicked;
        const char* pszWidth;
    } cases[] = {{"unticked", FALSE, "5"}, {"ticked", TRUE, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszDescription);
        CDialog::SetModalDriver([&](CDialog& d) {
            auto* pDlg = dynamic_cast<CPreferencesDlg*>(&d);
            ASSERT_NE(nullptr, pDlg);
            CPreferencesSheet& sheet = pDlg->GetSheet();
            ASSERT_TRUE(sheet.SetActivePage(&sheet.m_warningsPage));
            auto* pBox = dynamic_cast<CButton*>(sheet.m_warningsPage.GetDlgItem(CWarningsPage::IDC_CHANGE_ALL));
            ASSERT_NE(nullptr, pBox);
            if ((pBox->GetCheck() == BST_CHECKED) != static_cast<bool>(c.bTicked))
                qxtest::Click(sheet.m_warningsPage, CWarningsPage::IDC_CHANGE_ALL);
            qxtest::Click(d, IDOK);
        });
        const bool bChosen = ChooseMenu(32908); // File > Preferences...
        CDialog::SetModalDriver(nullptr);
        ASSERT_TRUE(bChosen);
        ASSERT_EQ(c.bTicked, QxGetZivApp()->bChangeAllInstances);

        ASSERT_NE(nullptr, Panel());
        CPropertyList* pList = Panel()->GetAllPageList();
        pList->SelectPropertyItem(RowIndex(pList, kLineWidthRow));
        ASSERT_NE(nullptr, pList->GetChoiceEditor());
        auto* pCombo = qobject_cast<QComboBox*>(pList->GetChoiceEditor()->GetWidget());
        const int nEntry = pCombo->findText(c.pszWidth, Qt::MatchExactly);
        ASSERT_GE(nEntry, 0);
        Messages().Clear();
        Messages().QueueAnswer(IDYES);
        // Picked in the opened list, as a click picks it.
        pCombo->setCurrentIndex(nEntry);
        Q_EMIT pCombo->activated(nEntry);
        PumpEvents();
        EXPECT_EQ(c.bTicked ? 1u : 0u, Messages().Count());
        ASSERT_NE(nullptr, Panel());
        EXPECT_EQ(CString(c.pszWidth), Panel()->GetAllPageList()->FindPropertyItem(kLineWidthRow)->GetValueText());
    }
}

} // namespace
