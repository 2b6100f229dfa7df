// The parameter lists driven as the author drives them: a click on a row's
// value cell opens its editor, Enter commits the typed text (checked by the
// row, which posts its command), Escape drops it. The label columns of the
// list kinds, the look-ups by parameter id, and the builders' rows with
// their read-back.
#include "app/ScriptLibraryDlg.h"
#include "effects/MotionScriptEffect.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "effects/ParameterList.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Dialog.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qxtest;

namespace {

constexpr UINT kListId = 1645;

void Pump()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A dialog holding one parameter list 301 pixels wide, which records the
// commands its rows post.
class ListHost : public CDialog
{
public:
    ListHost(CBaseParameterList& list, std::vector<CParameter*> parameters)
        : CDialog(4000), m_List(list), m_Parameters(std::move(parameters))
    {
        AddCommandEntry(LBN_SELCHANGE, kListId, kListId, [this](UINT) { m_List.OnSelectionChanged(); });
        AddCommandEntry(CBN_SELCHANGE, CBaseParameterList::kChoiceId, CBaseParameterList::kChoiceId,
                        [this](UINT) { m_List.OnChoiceSelected(); });
        for (UINT nID : {756u, 758u, 759u, 760u, 761u, 764u, 765u, 829u, 836u, 997u, 999u, 1007u})
            MapCommand(nID, [this, nID] { m_Commands.push_back(nID); });
    }

    void BuildControls() override
    {
        SetTemplate("Parameters", 260, 160, WS_POPUP | WS_CAPTION);
        AddButton("OK", IDOK, 200, 140, 50, 14, BS_DEFPUSHBUTTON);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                          LBS_NOINTEGRALHEIGHT,
                      CRect(10, 10, 311, 160), this, kListId);
        m_List.Attach(this);
        for (CParameter* p : m_Parameters)
            m_List.AddRow(QxCreateParameterRow(p, this));
        // The first paint places the columns.
        m_List.GetWidget()->grab();
        return TRUE;
    }

    CBaseParameterList& m_List;
    std::vector<CParameter*> m_Parameters;
    std::vector<UINT> m_Commands;
};

// Runs the host modally with the driver.
void RunHost(CBaseParameterList& list, std::vector<CParameter*> parameters, std::function<void(ListHost&)> drive)
{
    ListHost host(list, std::move(parameters));
    CDialog::SetModalDriver([&](CDialog& d) {
        drive(static_cast<ListHost&>(d));
        d.EndDialog(IDOK);
    });
    host.DoModal();
    CDialog::SetModalDriver(nullptr);
}

// A click on the value cell of a row.
void ClickValueCell(CBaseParameterList& list, int nRow)
{
    auto* pView = qobject_cast<QAbstractItemView*>(list.GetWidget());
    ASSERT_NE(pView, nullptr);
    const QRect row = pView->visualRect(pView->model()->index(nRow, 0));
    const QPoint at(list.GetLabelColumn() + 20, row.center().y());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(pView->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pView->viewport(), &e);
    }
    Pump();
}

// Types the text into the open line editor and presses the key.
void TypeAndPress(CBaseParameterList& list, const char* text, Qt::Key key)
{
    auto* pEdit = qobject_cast<QLineEdit*>(list.GetEditor()->GetWidget());
    ASSERT_NE(pEdit, nullptr);
    ASSERT_TRUE(pEdit->isVisible());
    pEdit->setText(text);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(pEdit, &e);
    }
    Pump();
}

TEST(ParameterLists, TypedValuesAreCheckedCommittedWithEnterAndDroppedWithEscape)
{
    CNumericParm number(2905);
    number.SetRange(0.0f, 5000.0f);
    number.SetText("100");
    CIntegerParm integer(2904);
    integer.SetRange(0.0f, 5000.0f);
    integer.SetValue(7);
    struct Case
    {
        int row;
        const char* typed;
        Qt::Key key;
        const char* message;  // "" for none
        const char* value;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {0, "6000", Qt::Key_Return, "Value cannot be greater than 5000.000", "5000.000", {760}},
        {1, "6000", Qt::Key_Return, "Value cannot be greater than 5000", "5000", {836}},
        {0, "-20", Qt::Key_Return, "Value cannot be less than 0.000", "0.000", {760}},
        {0, "1a", Qt::Key_Return, "Value is not a number. Re-enter.", "0", {760}},
        {1, "2.5", Qt::Key_Return, "Value is not an integer. Re-enter.", "0", {836}},
        {0, "42", Qt::Key_Return, "", "42", {760}},
        {0, "77", Qt::Key_Escape, "", "100", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CMotionScriptParmList list;
        Messages().Clear();
        RunHost(list, {&number, &integer}, [&](ListHost& host) {
            ClickValueCell(list, c.row);
            EXPECT_EQ(list.GetEditRow(), c.row);
            TypeAndPress(list, c.typed, c.key);
            EXPECT_EQ(list.GetRow(c.row)->m_Value.str(), c.value);
            EXPECT_EQ(host.m_Commands, c.commands);
            EXPECT_EQ(Messages().Count() ? Messages().Last().str() : std::string(), c.message);
        });
    }
}

TEST(ParameterLists, ChoicesPostTheirCommandsOnlyWhenTheValueIsShown)
{
    struct Case
    {
        BOOL bShown;
        int picked;
        std::vector<UINT> commands;
        bool bEditor;
    };
    const Case cases[] = {
        {TRUE, 1, {765}, true},
        {TRUE, 0, {764}, true},
        {FALSE, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        CBooleanParm flag;
        flag.SetName("loop");
        flag.SetValue(c.picked == 0 ? 1 : 0);
        CMotionScriptParmList list;
        RunHost(list, {&flag}, [&](ListHost& host) {
            list.GetRow(0)->m_bValueShown = c.bShown;
            ClickValueCell(list, 0);
            auto* pCombo = qobject_cast<QComboBox*>(list.GetChoiceEditor()->GetWidget());
            ASSERT_NE(pCombo, nullptr);
            EXPECT_EQ(pCombo->isVisible(), c.bEditor);
            if (c.bEditor) {
                pCombo->setCurrentIndex(c.picked);
                Q_EMIT pCombo->activated(c.picked);
                Pump();
            } else {
                // What a row posts without an editor: nothing either.
                list.GetRow(0)->m_nChoice = c.picked;
                list.GetRow(0)->Apply();
                Pump();
            }
            EXPECT_EQ(host.m_Commands, c.commands);
        });
    }
}

TEST(ParameterLists, EachListKindPlacesItsLabelColumn)
{
    struct Case
    {
        std::function<CBaseParameterList*()> make;
        int label;
        int spread;
    };
    const Case cases[] = {
        {[] { return new CMotionScriptParmList; }, 195, 0},
        {[] { return new CCSSEffectParmList; }, 135, 0},
        {[] { return new CTextillateInParmList; }, 165, 0},
        {[] { return new CTextillateOptionsParmList; }, 165, 0},
        {[] { return new CFilterEffectParmList; }, 105, 195},
        {[] { return new CFilterEffectParmListV10; }, 105, 0},
        {[] { return new CParameterList; }, 107, 0},
        {[] { return new CScriptLibraryParmList; }, 195, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CBaseParameterList> pList(c.make());
        SCOPED_TRACE(pList->GetRuntimeClass()->m_lpszClassName);
        CTextParm text;
        RunHost(*pList, {&text}, [&](ListHost&) {
            EXPECT_EQ(pList->GetLabelColumn(), c.label);
            EXPECT_EQ(pList->GetSpreadColumn(), c.spread);
            // Resizing after the first paint keeps the divider.
            pList->MoveWindow(10, 10, 400, 150);
            pList->GetWidget()->grab();
            EXPECT_EQ(pList->GetLabelColumn(), c.label);
        });
    }
}

TEST(ParameterLists, LookUpsByIdReportTheLastRowAndFindTheFirst)
{
    CTextParm first(3023), second(3023);
    first.SetText("one");
    second.SetText("two");
    CCboParm choice(3099);
    choice.AddItemWithValue("rectangle", 10);
    choice.AddItemWithValue("oval", 20);
    choice.SetValue(1);
    CBooleanIntParm flag;
    flag.SetId(3019);
    flag.SetValue(1);
    CMotionScriptParmList list;
    RunHost(list, {&first, &second, &choice, &flag}, [&](ListHost&) {
        CString text = "untouched";
        int value = 99;
        list.GetTextById(3023, &text);
        EXPECT_STREQ(text, "two");
        EXPECT_EQ(list.FindRowByParameterId(3023)->m_Value.str(), "one");
        list.GetValueById(3023, &value);
        EXPECT_EQ(value, -1);
        list.GetValueById(3099, &value);
        EXPECT_EQ(value, 1);
        list.GetTextById(3099, &text);
        EXPECT_STREQ(text, "oval");
        list.GetReportedTextById(3099, &text);
        EXPECT_STREQ(text, "1");
        EXPECT_TRUE(list.GetChoiceValueById(3099, &value));
        EXPECT_EQ(value, 20);
        list.GetReportedTextById(3019, &text);
        EXPECT_STREQ(text, "0");
        // A choice index past the last choice: the index, the first text.
        list.GetRow(2)->m_nChoice = 5;
        list.GetValueById(3099, &value);
        EXPECT_EQ(value, 5);
        list.GetTextById(3099, &text);
        EXPECT_STREQ(text, "rectangle");
        text = "untouched";
        value = 99;
        list.GetTextById(1, &text);
        list.GetValueById(1, &value);
        EXPECT_STREQ(text, "untouched");
        EXPECT_EQ(value, 99);
    });
}

TEST(ParameterRows, HexColourAndSpreadCellsPaintWhatTheyName)
{
    struct Case
    {
        const char* value;
        QRgb pixel;   // the middle of the cell's right half
    };
    const Case cases[] = {
        {"#FFF", qRgb(255, 255, 255)},
        {"#ffffff", qRgb(255, 255, 255)},
        {"#FF0000", qRgb(255, 0, 0)},
        {"#0a0", qRgb(0, 170, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CHexColorParm hex;
        hex.SetText(c.value);
        auto pRow = QxCreateParameterRow(&hex, nullptr);
        int r = -1, g = -1, b = -1;
        ASSERT_TRUE(QxParseHexColor(c.value, r, g, b));
        EXPECT_EQ(qRgb(r, g, b), c.pixel);
        CDibSection pixels;
        ASSERT_TRUE(pixels.Create(100, 19));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&pixels);
        dc.FillSolidRect(0, 0, 100, 19, RGB(0, 0, 0));
        pRow->PaintValue(&dc, CRect(10, 0, 100, 19));
        dc.SelectObject(static_cast<CDibSection*>(nullptr));
        EXPECT_EQ(pixels.GetBits()[9 * 100 + 90] & 0xFFFFFF, c.pixel & 0xFFFFFF);
    }
    CSpreadIntegerParm spread;
    auto pRow = QxCreateParameterRow(&spread, nullptr);
    EXPECT_STREQ(pRow->GetSpreadSummary(), "varies by frame");
    spread.SetSpread("#100|0");
    EXPECT_STREQ(pRow->GetSpreadSummary(), "100% all frames");
    spread.SetSpread("#100|0#80|255");
    EXPECT_STREQ(pRow->GetSpreadSummary(), "varies by frame");
}

// ---------------------------------------------------------------------------
// Builders and readers

// Builds through the effect, shows the rows in a list, lets the driver
// edit them and read them back.
void WithRows(CMotionScriptEffect& effect, std::function<void(CMotionScriptParmList&)> drive)
{
    std::vector<CParameter*> parameters;
    for (int i = 0; i < effect.GetParameterCount(); ++i)
        parameters.push_back(effect.GetParameter(i));
    CMotionScriptParmList list;
    RunHost(list, parameters, [&](ListHost&) { drive(list); });
}

TEST(ParameterBuilders, ThresholdChoicesSelectAndReadBackByTheirTable)
{
    using FloatBuilder = void (CMotionScriptEffect::*)(float);
    using FloatReader = void (CMotionScriptEffect::*)(CMotionScriptParmList*, float*);
    struct Case
    {
        FloatBuilder build;
        FloatReader read;
        float member;
        int index;       // the index the member selects
        int picked;      // the index the author then picks
        float stored;    // what reading it back stores
    };
    using E = CMotionScriptEffect;
    const Case cases[] = {
        {&E::AddSpeedFactorParameter, &E::ReadSpeedFactorParameter, -0.5f, 2, 2, -0.5f},
        {&E::AddSpeedFactorParameter, &E::ReadSpeedFactorParameter, -0.95f, 4, 0, -0.1f},
        {&E::AddSpeedFactorParameter, &E::ReadSpeedFactorParameter, 0.0f, 0, 4, -0.9f},
        {&E::AddSpeedFramesParameter, &E::ReadSpeedFramesParameter, 12.0f, 2, 3, 6.0f},
        {&E::AddSpeedFramesParameter, &E::ReadSpeedFramesParameter, 25.0f, 0, 0, 30.0f},
        {&E::AddSpeedFramesParameter, &E::ReadSpeedFramesParameter, 1.0f, 4, 4, 4.0f},
        {&E::AddSpeed50Parameter, &E::ReadSpeed50Parameter, 15.0f, 1, 4, 50.0f},
        {&E::AddSpeed70Parameter, &E::ReadSpeed70Parameter, 60.0f, 4, 3, 50.0f},
        {&E::AddSpeed1000Parameter, &E::ReadSpeed1000Parameter, 100.0f, 0, 2, 300.0f},
        {&E::AddGravityParameter, &E::ReadGravityParameter, 3.0f, 3, 0, 0.5f},
        {&E::AddDragCoefficientParameter, &E::ReadDragCoefficientParameter, 0.99f, 0, 0, 0.99f},
        {&E::AddBounceCoefficientParameter, &E::ReadBounceCoefficientParameter, 0.9f, 2, 4, 0.98f},
        {&E::AddNumberOfRotationsParameter, &E::ReadNumberOfRotationsParameter, 1.3f, 2, 5, 2.5f},
        {&E::AddNumberOfRotationsParameter, &E::ReadNumberOfRotationsParameter, 3.5f, 0, 0, 0.0f},
        {&E::AddNumberOfRotationsParameter, &E::ReadNumberOfRotationsParameter, -1.0f, 0, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member);
        CMotionScriptEffect effect;
        (effect.*c.build)(c.member);
        ASSERT_EQ(effect.GetParameterCount(), 1);
        int index = -1;
        effect.GetParameter(0)->GetValue(index);
        EXPECT_EQ(index, c.index);
        WithRows(effect, [&](CMotionScriptParmList& list) {
            list.GetRow(0)->m_nChoice = c.picked;
            float member = 12345.0f;
            (effect.*c.read)(&list, &member);
            EXPECT_FLOAT_EQ(member, c.stored);
        });
    }
    // The table itself: each row's bounds pick its listed indices.
    int count = 0;
    const QxThresholdChoice* rows = QxThresholdChoices(&count);
    ASSERT_EQ(count, 9);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(QxThresholdIndex(rows[i], rows[i].bounds[k]), rows[i].indices[k]) << rows[i].builder;
}

TEST(ParameterBuilders, IntegerChoiceAndPairRules)
{
    using E = CMotionScriptEffect;
    using IntBuilder = void (E::*)(int);
    using IntReader = void (E::*)(CMotionScriptParmList*, int*);
    struct Case
    {
        IntBuilder build;
        IntReader read;
        int member;
        std::vector<std::string> shown;   // each row's value text
        std::vector<int> picked;          // the rows' new choices or integers (-1 keeps)
        int stored;
    };
    const Case cases[] = {
        {&E::AddIntegerSpeedFramesParameter, &E::ReadIntegerSpeedFramesParameter, 7, {"medium"}, {3}, 6},
        {&E::AddIntegerSpeedFramesParameter, &E::ReadIntegerSpeedFramesParameter, 6, {"fast"}, {-1}, 6},
        {&E::AddRotationSpeedParameter, &E::ReadRotationSpeedParameter, -2, {"fast clockwise"}, {2}, 0},
        {&E::AddFlowDirectionParameter, &E::ReadFlowDirectionParameter, 15, {"normal flow"}, {-1}, 0},
        {&E::AddFlowDirectionParameter, &E::ReadFlowDirectionParameter, -1, {"normal flow"}, {14}, 14},
        {&E::AddSnakeDirectionParameter, &E::ReadDirectionParameter, 6, {"Snake in"}, {-1}, 6},
        {&E::AddLoopWithPauseParameters, &E::ReadLoopWithPauseParameters, -1, {"no", "18"}, {1, -1}, 18},
        {&E::AddLoopWithPauseParameters, &E::ReadLoopWithPauseParameters, 40, {"yes", "40"}, {0, -1}, -1},
        {&E::AddCursorBlinkParameters, &E::ReadCursorBlinkParameters, 5, {"yes", "16"}, {-1, -1}, 5},
        {&E::AddCursorBlinkParameters, &E::ReadCursorBlinkParameters, 0, {"no", "11"}, {1, 20}, 1},
        {&E::AddRotateMaskParameters, &E::ReadRotateMaskParameters, 0, {"no", "0"}, {1, 45}, 45},
        {&E::AddInitialTransparencyParameter, &E::ReadInitialTransparencyParameter, 30, {"70"}, {100}, 0},
        {&E::AddPauseBetweenLoopsParameter, &E::ReadPauseBetweenLoopsParameter, 250, {"250"}, {-1}, 250},
        {&E::AddLoopParameter, &E::ReadLoopParameter, 1, {"yes"}, {5}, 0},
        {&E::AddShapeParameter, &E::ReadShapeParameter, 2, {"diamond"}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown[0] << " " << c.member);
        CMotionScriptEffect effect;
        (effect.*c.build)(c.member);
        ASSERT_EQ(effect.GetParameterCount(), static_cast<int>(c.shown.size()));
        WithRows(effect, [&](CMotionScriptParmList& list) {
            for (size_t i = 0; i < c.shown.size(); ++i) {
                CParameterRow* pRow = list.GetRow(static_cast<int>(i));
                EXPECT_EQ(pRow->GetValueText().str(), c.shown[i]);
                if (c.picked[i] < 0)
                    continue;
                if (pRow->m_editor == QxParmEditor::Choice)
                    pRow->m_nChoice = c.picked[i];
                else
                    pRow->m_Value.Format("%d", c.picked[i]);
            }
            int member = c.member;
            (effect.*c.read)(&list, &member);
            EXPECT_EQ(member, c.stored);
        });
    }
}

TEST(ParameterBuilders, NumbersColoursAndTheOtherKinds)
{
    CMotionScriptEffect effect;
    effect.AddNumberParameter(10.0f, 3233, 0.0f, 1000.0f, "%#4.1f");
    effect.AddNumberParameter(-0.5f, 3234, -1.0f, 1.0f, "%#4.1f");
    effect.AddNumberParameter(0.0f, 3235, 0.0f, 1.0f, "%#4.1f");
    effect.AddNumberParameter(0.125f, 3236, 0.0f, 1.0f, "%#9.4f");
    effect.AddAfterImageTransparencyParameter(0.5f);
    effect.AddColorParameter(0x12FF8000, 3023);
    effect.AddIntegerParameter(250, 2905, 0, 100);
    effect.AddSpinAxisParameter("V");
    effect.AddDirectionOfEffectParameter(1, 1);
    const char* texts[] = {"10", "-0.5", "0", "0.125", " 0.50", "#4294934528", "250"};
    for (int i = 0; i < 7; ++i) {
        CString text;
        effect.GetParameter(i)->GetText(text);
        EXPECT_STREQ(text, texts[i]) << i;
    }
    CString maximum;
    effect.GetParameter(6)->GetMax(maximum);
    EXPECT_STREQ(maximum, "100.000");
    int index = -1;
    effect.GetParameter(7)->GetValue(index);
    EXPECT_EQ(index, 0);
    effect.GetParameter(8)->GetValue(index);
    EXPECT_EQ(index, 2);
    WithRows(effect, [&](CMotionScriptParmList& list) {
        // The integer row brought its parameter into range when it was made.
        EXPECT_STREQ(list.GetRow(6)->m_Value, "100.000");
        list.GetRow(0)->m_Value = "1,5";
        float f = 0.0f;
        effect.ReadNumberParameter(&list, &f, 3233);
        EXPECT_FLOAT_EQ(f, 1.5f);
        int colour = -1;
        effect.ReadColorParameter(&list, &colour, 3023);
        EXPECT_EQ(colour, 0xFF8000);
        list.GetRow(5)->m_Value = "#16711680";
        effect.ReadColorParameter(&list, &colour, 3023);
        EXPECT_EQ(colour, 0xFF0000);
        list.GetRow(7)->m_nChoice = 1;
        CString axis = "h";
        effect.ReadSpinAxisParameter(&list, &axis);
        EXPECT_STREQ(axis, "v");
        list.GetRow(8)->m_nChoice = 2;
        int reverse = 1, random = 0;
        effect.ReadDirectionOfEffectParameter(&list, &reverse, &random);
        EXPECT_EQ(reverse, 0);
        EXPECT_EQ(random, 1);
        // No row of the id: the member stays.
        int untouched = 7;
        effect.ReadIntegerParameter(&list, &untouched, 9999);
        EXPECT_EQ(untouched, 7);
    });
}

TEST(MotionScriptEffect, OwnsAppendsAndRemovesItsParameters)
{
    CMotionScriptEffect effect;
    EXPECT_EQ(effect.GetParameterCount(), 0);
    EXPECT_EQ(effect.GetParameter(0), nullptr);
    effect.AddLoopParameter(1);
    effect.AddLoopParameter(0);   // builders append
    EXPECT_EQ(effect.GetParameterCount(), 2);
    CParameter* pFirst = effect.GetParameter(0);
    EXPECT_TRUE(effect.RemoveParameter(pFirst));
    EXPECT_FALSE(effect.RemoveParameter(pFirst));
    EXPECT_FALSE(effect.RemoveParameterAt(1));
    EXPECT_TRUE(effect.RemoveParameterAt(0));
    EXPECT_EQ(effect.GetParameterCount(), 0);
    effect.AddReverseEffectParameter(1);
    effect.DeleteParameters();
    EXPECT_EQ(effect.GetParameterCount(), 0);
    // The base of all effects keeps no parameter: the one handed over goes.
    CEffect plain;
    plain.AddParameter(new CTextParm);
    EXPECT_EQ(plain.GetParameterCount(), 0);
}

} // namespace
