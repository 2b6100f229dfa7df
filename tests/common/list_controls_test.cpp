// The "List Box Items" editor of a list's items, its item dialog, and the
// owner-drawn list box with check marks.
#include "app/ListBoxItemsDlg.h"
#include "common/CheckedListBox.h"
#include "common/ListItemDlg.h"
#include "effects/Parameter.h"
#include "model/ShapeSprite.h"
#include "platform/Dialog.h"
#include "platform/View.h"
#include "platform/WndQt.h"
#include "support/MessageLog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace {

// A definition holding items "text=value".
void AddItems(CShapeParent& parent, const std::vector<std::pair<const char*, const char*>>& items)
{
    for (const auto& [text, value] : items) {
        auto* pItem = new CTextParmNoHelp;
        pItem->SetName(text);
        pItem->SetText(value);
        // The pointer is given away here and must not be used afterwards: a parent that keeps no
        // list deletes the item at once.
        parent.AddItem(pItem);
    }
}

// Flattens the definition into one comparable string: the items one=1 and three=3 give
// "one=1|three=3", and a definition without items gives an empty string.
CString Items(const CShapeParent& parent)
{
    CString all;
    for (int i = 0; i < parent.GetItemCount(); ++i) {
        CString text, value;
        parent.GetItem(i)->GetName(text);
        parent.GetItem(i)->GetValueText(value);
        all += (i ? "|" : "") + text + "=" + value;
    }
    return all;
}

// Runs the editor on the definition: each step acts on the open dialog;
// the "List Item" dialogs it opens are answered from itemAnswers (text,
// value, OK) in order.
struct ItemAnswer
{
    const char* text;
    const char* value;
    // When false, the text and value are still typed before Cancel is pressed, which shows that
    // they are dropped.
    bool bOk;
};

// Plays a whole editing session without a user. DoModal hands the editor to the modal driver,
// which runs all the steps inside that one call and then presses OK. A step that opens an item
// dialog re-enters the same driver, which answers it before the step goes on.
class ListItemsRun
{
public:
    ListItemsRun(CShapeParent& parent, std::vector<std::function<void(CListBoxItems&)>> steps,
                 std::deque<ItemAnswer> answers)
        : m_parent(parent), m_steps(std::move(steps)), m_answers(std::move(answers))
    {
    }

    void Run()
    {
        // Serves both levels of dialog. The item dialog is tested for first, since it appears
        // while the call for the editor is still in progress.
        CDialog::SetModalDriver([this](CDialog& d) {
            if (auto* pItem = dynamic_cast<CListItem*>(&d)) {
                // Recorded before anything is typed, so each entry is what an item dialog showed
                // on opening, cancelled ones included.
                m_shownItems.push_back(QxItemText(*pItem));
                // An item dialog with no answer left is cancelled, so a step that opens one too
                // many does not wait for input.
                if (m_answers.empty()) {
                    d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK);
                    return;
                }
                // Copied, because pop_front destroys the element a reference would point to.
                const ItemAnswer answer = m_answers.front();
                m_answers.pop_front();
                d.SetDlgItemText(CListItem::IDC_ITEM, answer.text);
                d.SetDlgItemText(CListItem::IDC_VALUE, answer.value);
                d.GetDlgItem(answer.bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
                return;
            }
            // A cast to a reference throws std::bad_cast if some third kind of dialog turns up, so
            // it cannot be taken for the editor.
            auto& dlg = dynamic_cast<CListBoxItems&>(d);
            for (auto& step : m_steps)
                step(dlg);
            d.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        });
        CListBoxItems dlg(&m_parent, nullptr);
        dlg.DoModal();
        // The driver captures this and must not outlive the run.
        CDialog::SetModalDriver(nullptr);
    }

    // Joins the dialog's two fields the way Items() joins an item, so an item dialog with both
    // fields empty reads "=".
    static CString QxItemText(CDialog& d)
    {
        CString text, value;
        d.GetDlgItemText(CListItem::IDC_ITEM, text);
        d.GetDlgItemText(CListItem::IDC_VALUE, value);
        return text + "=" + value;
    }

    std::vector<CString> m_shownItems;

private:
    // Held by reference: the definition has to outlive the run, and the tests inspect it
    // afterwards.
    CShapeParent& m_parent;
    std::vector<std::function<void(CListBoxItems&)>> m_steps;
    // Used up from the front, one answer for each item dialog.
    std::deque<ItemAnswer> m_answers;
};

// SendMessage returns after the button's handler has run, including any item dialog it opened, so
// the next step sees the finished result.
void Press(CListBoxItems& dlg, UINT nID)
{
    dlg.GetDlgItem(static_cast<int>(nID))->SendMessage(BM_CLICK);
}

// Which of edit, delete, up, down are enabled, as "EDUW" letters or '-'.
CString Enabled(CListBoxItems& dlg)
{
    // Each button keeps its place in the string: "EDU-" means that only down is disabled, "ED-W"
    // that only up is.
    CString s;
    const UINT ids[] = {CListBoxItems::IDC_EDIT, CListBoxItems::IDC_DELETE, CListBoxItems::IDC_UP,
                        CListBoxItems::IDC_DOWN};
    const char letters[] = "EDUW";
    for (int i = 0; i < 4; ++i)
        s += dlg.GetDlgItem(static_cast<int>(ids[i]))->IsWindowEnabled() ? letters[i] : '-';
    return s;
}

// A press of the mouse at a point of the list's rows.
void ClickList(CListBoxItems& dlg, QPoint point)
{
    auto* pTree = qobject_cast<QTreeWidget*>(dlg.m_List.GetWidget());
    // A failed ASSERT leaves only this helper; the step that called it carries on.
    ASSERT_NE(nullptr, pTree);
    // The press goes to the viewport, since an item view gets its mouse input there and row
    // rectangles are measured in its coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, point, pTree->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTree->viewport(), &press);
    // On release the button that caused the event no longer counts as held, hence Qt::NoButton
    // where the press has Qt::LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, point, pTree->viewport()->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pTree->viewport(), &release);
}

// Asks the tree for the row's present rectangle, so it has to be called when the click is due and
// not before rows are added or moved. The row must exist: topLevelItem returns null for one that
// does not.
QPoint RowPoint(CListBoxItems& dlg, int nRow)
{
    auto* pTree = qobject_cast<QTreeWidget*>(dlg.m_List.GetWidget());
    return pTree->visualItemRect(pTree->topLevelItem(nRow)).center();
}

} // namespace

TEST(ListBoxItems, AddsEditsDeletesAndMovesItemsInTheDefinition)
{
    // Unlike the plain CShapeParent used further down, this definition keeps a list of items.
    CShapeSprite clip("list");
    // Gets one group of four letters for each Enabled() call and is compared as a whole after the
    // run.
    CString states;
    ListItemsRun run(clip,
                     {
                         [&](CListBoxItems& d) { states += Enabled(d) + ";"; },
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_ADD); },  // cancelled
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_ADD); },  // "one"
                         [&](CListBoxItems& d) {
                             // The first item added does not become selected by itself.
                             EXPECT_EQ(-1, d.m_nSelected);
                             states += Enabled(d) + ";";
                         },
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_ADD); },  // "two"
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_ADD); },  // "three"
                         [&](CListBoxItems& d) { ClickList(d, RowPoint(d, 1)); },
                         [&](CListBoxItems& d) {
                             // The rows are now one, two, three, so row 1 is "two", with a
                             // neighbour on either side.
                             EXPECT_EQ(1, d.m_nSelected);
                             states += Enabled(d) + ";";
                         },
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_EDIT); }, // two -> deux
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_DOWN); },
                         [&](CListBoxItems& d) {
                             // The rows are now one, three, deux: the selection went along with
                             // the moved item from row 1 to row 2.
                             EXPECT_EQ(2, d.m_nSelected);
                             states += Enabled(d) + ";"; // the last row cannot go down
                         },
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_UP); },
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_UP); },
                         [&](CListBoxItems& d) {
                             // Two moves up took the item from row 2 over row 1 to row 0, which
                             // gives deux, one, three.
                             EXPECT_EQ(0, d.m_nSelected);
                             states += Enabled(d) + ";"; // the first row cannot go up
                             // The list shows the definition's items, selected row included.
                             EXPECT_EQ("deux", d.m_List.GetItemText(0, 0));
                             EXPECT_EQ("2", d.m_List.GetItemText(0, 1));
                             EXPECT_EQ(LVIS_SELECTED, d.m_List.GetItemState(0, LVIS_SELECTED));
                         },
                         [&](CListBoxItems& d) { Press(d, CListBoxItems::IDC_DELETE); },
                         [&](CListBoxItems& d) {
                             // Deleting the first item leaves no selection.
                             EXPECT_EQ(-1, d.m_nSelected);
                             states += Enabled(d) + ";";
                         },
                     },
                     {{"x", "", false}, {"one", "1", true}, {"two", "", true}, {"three", "3", true},
                      {"deux", "2", true}});
    run.Run();
    // In order: the empty list, one item but no selection, the middle row, the last row, the first
    // row, and no selection after the delete.
    EXPECT_EQ("----;----;EDUW;EDU-;ED-W;----;", states);
    // The edit dialog started from the item's own text and value.
    ASSERT_EQ(5u, run.m_shownItems.size());
    // An add starts with both fields empty.
    EXPECT_EQ("=", run.m_shownItems[0]);
    // "two" was confirmed with an empty value, so nothing follows the equals sign.
    EXPECT_EQ("two=", run.m_shownItems[4]);
    // The cancelled "x" never reached the definition, and "deux" was deleted from it.
    EXPECT_EQ("one=1|three=3", Items(clip));
}

TEST(ListBoxItems, SelectionFollowsClicksAndDeleteMovesItUp)
{
    CShapeSprite clip("list");
    AddItems(clip, {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}});
    CString states;
    ListItemsRun run(clip,
                     {
                         [&](CListBoxItems& d) {
                             // A definition with items starts at the first one.
                             EXPECT_EQ(0, d.m_nSelected);
                             // Row 3 is "d", with "e" still below it, so the delete that follows
                             // is not a delete of the last row.
                             ClickList(d, RowPoint(d, 3));
                             EXPECT_EQ(3, d.m_nSelected);
                             Press(d, CListBoxItems::IDC_DELETE); // deleting item 3 selects item 2
                             // The rows left are a, b, c, e. The selection goes to the row above
                             // the deleted one and not to "e", which has moved into row 3.
                             EXPECT_EQ(2, d.m_nSelected);
                             EXPECT_EQ("c", d.m_List.GetItemText(2, 0));
                             // Below the last row: no selection, nothing to act on.
                             auto* pTree = qobject_cast<QTreeWidget*>(d.m_List.GetWidget());
                             // Two pixels above the lower edge of the viewport, a point that has
                             // to lie below the four remaining rows.
                             ClickList(d, QPoint(5, pTree->viewport()->height() - 2));
                             EXPECT_EQ(-1, d.m_nSelected);
                             states = Enabled(d);
                             // With nothing selected, neither press may change the definition; the
                             // four items compared after the run show that.
                             Press(d, CListBoxItems::IDC_DELETE);
                             Press(d, CListBoxItems::IDC_UP);
                         },
                     },
                     {});
    // No answers are given, as none of these steps opens an item dialog.
    run.Run();
    EXPECT_EQ("----", states);
    EXPECT_EQ("a=|b=|c=|e=", Items(clip));
}

TEST(ListBoxItems, ADefinitionWithoutAListKeepsNoItem)
{
    // A plain definition has no item list: an item handed to it is deleted
    // (the leak checker of the sanitized build would see one kept).
    CShapeParent parent;
    AddItems(parent, {{"a", "1"}});
    EXPECT_EQ(0, parent.GetItemCount());
    // Index 0 is already past the end here, and removal reports that by its result.
    EXPECT_FALSE(parent.RemoveItem(0));
}

TEST(ListItem, EditReportsAChangeOnlyWhenConfirmed)
{
    struct Case
    {
        const char* text;
        const char* value;
        bool bOk;
        // Passed on to Edit(). The first two cases differ in this alone: "a=1" confirmed unchanged
        // returns FALSE for an existing item and TRUE for a new one.
        BOOL bNew;
        BOOL expected;
        // The item's text and value after the dialog closed. In the cancelled case "b" and "2"
        // were typed, yet the item still reads "a=1".
        const char* after;
    };
    const Case cases[] = {
        {"a", "1", true, FALSE, FALSE, "a=1"},  // unchanged
        {"a", "1", true, TRUE, TRUE, "a=1"},    // unchanged but new
        {"b", "1", true, FALSE, TRUE, "b=1"},   // text changed
        {"a", "2", true, FALSE, TRUE, "a=2"},   // value changed
        {"b", "2", false, FALSE, FALSE, "a=1"}, // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + c.value);
        // Built anew for each case, so that an edit made in one does not change the starting point
        // of the next.
        CTextParmNoHelp item;
        item.SetName("a");
        item.SetText("1");
        // Runs inside item.Edit() and refers to the loop's c, which is why it is removed again in
        // the same round.
        CDialog::SetModalDriver([&](CDialog& d) {
            d.SetDlgItemText(CListItem::IDC_ITEM, c.text);
            d.SetDlgItemText(CListItem::IDC_VALUE, c.value);
            d.GetDlgItem(c.bOk ? IDOK : IDCANCEL)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(c.expected, item.Edit(c.bNew));
        CDialog::SetModalDriver(nullptr);
        CString text, value;
        item.GetName(text);
        item.GetValueText(value);
        EXPECT_EQ(c.after, text + "=" + value);
    }
}

namespace {

// Supplies the parent window that the list controls of these tests are created in.
class CheckedListBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create(nullptr, "host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    }
    CWnd m_host;
};

} // namespace

TEST_F(CheckedListBoxTest, EntriesAreAtLeastSixteenHighAndTallEnoughForTheirWrappedText)
{
    CCheckedListBox list;
    // With LBS_OWNERDRAWVARIABLE each entry has a height of its own, so the measuring below is
    // done entry by entry.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                            CRect(0, 0, 150, 200), &m_host, 1698));
    list.AddString("Fade");
    list.AddString("A name long enough to wrap onto several lines of this narrow list");
    MEASUREITEMSTRUCT mis{};
    mis.itemWidth = 150;
    mis.itemID = 0;
    list.MeasureItem(&mis);
    // Saved now, since the same structure is filled again for the second entry.
    const UINT nShort = mis.itemHeight;
    EXPECT_GE(nShort, 16u);
    mis.itemID = 1;
    list.MeasureItem(&mis);
    // The bound is twice the short entry less 2: with a short entry of 16 it is 30, so a second
    // line may add slightly less than a whole entry.
    EXPECT_GE(mis.itemHeight, 2 * nShort - 2); // at least two lines
}

TEST_F(CheckedListBoxTest, SelectedEntryIsHighlightedAndLabelsOfAnyLengthStayWhole)
{
    CCheckedListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                            CRect(0, 0, 150, 200), &m_host, 1698));
    // Mixes characters of one to four bytes and comes to more than 5,000 bytes, so both a
    // fixed-size buffer and a cut inside a character would show in the text read back.
    CString longLabel;
    for (int i = 0; i < 200; ++i)
        longLabel += "Ünïcødé ✓ 日本 🎞 ";
    list.AddString("Plain");
    list.AddString(longLabel);
    list.SetCurSel(1);
    CString back;
    list.GetText(1, back);
    EXPECT_EQ(longLabel, back);

    // Drawn: the selected entry in the highlight colour with its check mark,
    // the other in the window colour.
    for (int nItem : {0, 1}) {
        CDibSection bitmap;
        ASSERT_TRUE(bitmap.Create(150, 18));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.SetBkColor(GetSysColor(COLOR_WINDOW));
        // Filled in by hand and passed straight to DrawItem, so the result depends neither on a
        // repaint nor on the list's own selection: itemState alone says which entry is selected.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = static_cast<UINT>(nItem);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = nItem == 1 ? ODS_SELECTED : 0;
        dis.hDC = &dc;
        dis.rcItem = RECT{0, 0, 150, 18};
        list.DrawItem(&dis);
        const COLORREF expected = GetSysColor(nItem == 1 ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        // A COLORREF holds red in its low byte while the bitmap's word holds it in bits 16 to 23,
        // so the bytes are put in the other order: pure red turns from 0x0000FF into 0xFF0000.
        const DWORD word = (static_cast<DWORD>(GetRValue(expected)) << 16) |
                           (static_cast<DWORD>(GetGValue(expected)) << 8) | GetBValue(expected);
        // Index 17 * 150 + 149 = 2699 is the bottom right pixel, so the background has to fill the
        // whole rectangle and not just the part behind the text.
        EXPECT_EQ(word, bitmap.GetBits()[17 * 150 + 149] & 0xFFFFFF) << nItem;
        // The check mark only on the selected entry, between x 4 and 19.
        int nMarks = 0;
        // Counts the pixels that differ from the background in columns 4 to 18. The zero wanted
        // for the unselected entry also means that its label starts no further left than column
        // 19.
        for (int y = 0; y < 18; ++y)
            for (int x = 4; x < 19; ++x)
                nMarks += (bitmap.GetBits()[y * 150 + x] & 0xFFFFFF) != word;
        if (nItem == 1)
            EXPECT_GT(nMarks, 6);
        else
            EXPECT_EQ(0, nMarks);
    }
    // An entry wider than the list shows its whole text as a tip.
    auto* pView = qobject_cast<QListWidget*>(list.GetWidget());
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(longLabel, QxFromQString(pView->item(1)->text()));
}

TEST_F(CheckedListBoxTest, ReportListKeepsLabelsOfAnyLengthWholeAndShowsThemInTips)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &m_host, 1716));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Value", LVCFMT_LEFT, 100);
    CString label;
    // About 8,000 bytes of one- to four-byte characters, far more than a short fixed buffer for
    // cell text would hold.
    for (int i = 0; i < 500; ++i)
        label += "ß→日本🎬 ";
    ASSERT_EQ(0, list.InsertItem(0, label));
    // The added "!" tells the two columns apart, so a text or tip taken from the wrong column is
    // noticed.
    list.SetItemText(0, 1, label + "!");
    EXPECT_EQ(label, list.GetItemText(0, 0));
    EXPECT_EQ(label + "!", list.GetItemText(0, 1));
    auto* pTree = qobject_cast<QTreeWidget*>(list.GetWidget());
    ASSERT_NE(nullptr, pTree);
    // Tips belong to single cells: each column's tip has to repeat that column's full text.
    EXPECT_EQ(label, QxFromQString(pTree->topLevelItem(0)->toolTip(0)));
    EXPECT_EQ(label + "!", QxFromQString(pTree->topLevelItem(0)->toolTip(1)));
}
