/*
 * Implements the button, static, edit, list box and combo box classes on Qt widgets. Each Create
 * picks and configures a widget from the style bits, attaches it and applies the style; later
 * calls fetch it with GetWidget, cast it to the Qt class they need, and answer an error value or
 * do nothing when the cast fails. User actions travel the other way, from Qt signals through
 * QxNotifyParent to the parent. Methods that change the entries or selection of a list or combo
 * box block its signals, so the parent does not take them for the user's doing. Edit positions are
 * bytes for the program but UTF-16 units for Qt, and are converted on the way.
 */
#include "platform/Controls.h"

#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Gdi.h"
#include "platform/OwnerDraw.h"
#include "platform/WndQt.h"

#include <QCheckBox>
#include <QIcon>
#include <QPixmap>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QValidator>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Dynamic properties kept on an edit widget: the limit set by LimitText, and the length of a
// multi-line text after its last change, which tells growth from shortening.
const char* const kLimitProperty = "qxLimit";
const char* const kLengthProperty = "qxLength";

// Collects the children of the control's parent that have a window object, in Qt's child order;
// the control itself is among them if it has one. Helper widgets without a window object are left
// out, and without a parent the result is empty.
std::vector<QWidget*> SiblingControls(QWidget* pControl)
{
    std::vector<QWidget*> siblings;
    QWidget* pParent = pControl ? pControl->parentWidget() : nullptr;
    if (!pParent)
        return siblings;
    for (QObject* pObject : pParent->children()) {
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        if (pWidget && CWnd::FromWidget(pWidget))
            siblings.push_back(pWidget);
    }
    return siblings;
}

// A button whose face its window object draws (BS_OWNERDRAW).
class QxOwnerDrawButton : public QAbstractButton
{
public:
    explicit QxOwnerDrawButton(QWidget* pParent) : QAbstractButton(pParent) {}

protected:
    // Paints off screen first: the CButton's DrawItem draws through a CDC into a bitmap, which is
    // then copied to the widget. Nothing is painted when the widget has no CButton or the bitmap
    // cannot be created.
    void paintEvent(QPaintEvent*) override
    {
        auto* pButton = dynamic_cast<CButton*>(CWnd::FromWidget(this));
        const int w = width(), h = height();
        CDibSection bitmap;
        if (!pButton || !bitmap.Create(w, h))
            return;
        // One 32-bit word per pixel, so w * h words are filled. Whatever DrawItem leaves untouched
        // shows this window colour.
        std::fill(bitmap.GetBits(), bitmap.GetBits() + static_cast<size_t>(w) * static_cast<size_t>(h),
                  QxColorWord(palette().color(QPalette::Window)));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(pButton->GetDlgCtrlID());
        dis.itemAction = ODA_DRAWENTIRE;
        // The states combine: a button held down with the focus gets ODS_SELECTED | ODS_FOCUS,
        // while a disabled one without it gets just ODS_DISABLED.
        dis.itemState = (isDown() ? ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED) | (hasFocus() ? ODS_FOCUS : 0);
        dis.hwndItem = pButton;
        dis.hDC = &dc;
        dis.rcItem = RECT{0, 0, w, h};
        pButton->DrawItem(&dis);
        dc.SelectObject(static_cast<CDibSection*>(nullptr));
        // This QImage refers to the bits without copying them, so the bitmap must live until
        // drawImage is done. A row takes w * 4 bytes.
        const QImage image(reinterpret_cast<const uchar*>(bitmap.GetBits()), w, h, w * 4, QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
    // The hint is the present size, so resizing the button to its hint leaves the rectangle given
    // to Create unchanged.
    QSize sizeHint() const override { return size(); }

private:
    // Packs red into bits 16 to 23 and blue into the low byte, as Format_RGB32 wants and the
    // reverse of a COLORREF: red 255, green 128, blue 0 gives 0xFF8000.
    static DWORD QxColorWord(const QColor& c)
    {
        return (static_cast<DWORD>(c.red()) << 16) | (static_cast<DWORD>(c.green()) << 8) | static_cast<DWORD>(c.blue());
    }
};

// Check boxes whose state changes on a click only as their style says:
// auto boxes cycle (three-state ones unchecked, checked, indeterminate),
// the others wait for the program.
class QxCheckBox : public QCheckBox
{
public:
    QxCheckBox(const QString& text, QWidget* pParent, DWORD dwType) : QCheckBox(text, pParent), m_dwType(dwType)
    {
        // Marks the two types that have a third state. How a click moves between the states is
        // decided in nextCheckState, not by Qt's own cycle.
        setTristate(dwType == BS_3STATE || dwType == BS_AUTO3STATE);
    }

protected:
    // Qt calls this during a click, before it emits clicked, so a BN_CLICKED handler already sees
    // the new state. BS_CHECKBOX and BS_3STATE match neither test and keep their state until the
    // program sets another.
    void nextCheckState() override
    {
        if (m_dwType == BS_AUTOCHECKBOX) {
            setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        } else if (m_dwType == BS_AUTO3STATE) {
            switch (checkState()) {
            case Qt::Unchecked: setCheckState(Qt::Checked); break;
            case Qt::Checked: setCheckState(Qt::PartiallyChecked); break;
            default: setCheckState(Qt::Unchecked); break;
            }
        }
    }

private:
    DWORD m_dwType;
};

// Radio buttons grouped as on the platform (by WS_GROUP, not by parent).
class QxRadioButton : public QRadioButton
{
public:
    QxRadioButton(const QString& text, QWidget* pParent, bool bAuto) : QRadioButton(text, pParent), m_bAuto(bAuto)
    {
        // Qt's own exclusivity would treat all radio buttons of one parent as a single group. It
        // is turned off, and nextCheckState clears the others within the WS_GROUP range instead.
        setAutoExclusive(false);
    }

protected:
    // Checks the clicked button and clears the other radio buttons of its group; clicking a
    // checked button leaves it checked. A button that is not automatic keeps its state, yet the
    // click is still reported to the parent.
    void nextCheckState() override
    {
        if (!m_bAuto)
            return;
        setChecked(true);
        for (QWidget* pOther : QxControlGroup(this)) {
            // The group may hold other kinds of control as well, such as a static or an edit box;
            // they are skipped.
            auto* pRadio = qobject_cast<QRadioButton*>(pOther);
            if (pRadio && pRadio != this)
                pRadio->setChecked(false);
        }
    }

private:
    bool m_bAuto;
};

// What the user may type into a one-line edit: no more than the limit and,
// with ES_NUMBER, digits only. The program's own texts are not checked (as
// on the platform), and the user can always shorten a text that is too long.
class QxEditValidator : public QValidator
{
public:
    QxEditValidator(QLineEdit* pEdit, bool bDigitsOnly) : QValidator(pEdit), m_pEdit(pEdit), m_bDigitsOnly(bDigitsOnly)
    {
        // textChanged also comes for texts the program sets, so m_previous is the right base when
        // the user then edits a text that is already too long. The validator is a child of the
        // edit box and is deleted with it.
        QObject::connect(pEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_previous = text; });
    }

    // Judges the whole text as it would stand after the change. With a limit of 5, growing from 5
    // to 6 characters is refused, while cutting an 8-character text to 7 passes though it is still
    // too long. With digits only, a change is refused when it raises the number of other
    // characters, so "ab" may become "a" or "ab1" but not "abc".
    State validate(QString& input, int& /*pos*/) const override
    {
        if (m_pEdit->property(kQxProgramTextProperty).toBool())
            return Acceptable;
        if (m_nLimit > 0 && input.size() > m_nLimit && input.size() > m_previous.size())
            return Invalid;
        if (m_bDigitsOnly && NonDigits(input) > NonDigits(m_previous))
            return Invalid;
        return Acceptable;
    }

    // Zero means no limit. CEdit::LimitText sets it.
    int m_nLimit = 0;

private:
    static qsizetype NonDigits(const QString& text)
    {
        // Counts just ASCII 0 to 9 as digits; QChar::isDigit would also let digits of other
        // scripts through.
        return std::count_if(text.begin(), text.end(), [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    }

    QLineEdit* m_pEdit;
    bool m_bDigitsOnly;
    QString m_previous; // the text as it stands before the change being checked
};

// Tells the edit box's parent when the focus leaves the box, while the box
// is in use: not when its window is closing or it is being destroyed.
class QxEditFocusRelay : public QObject
{
public:
    explicit QxEditFocusRelay(QWidget* pEdit) : QObject(pEdit), m_pEdit(pEdit) { pEdit->installEventFilter(this); }

    // Sends EN_KILLFOCUS and returns false, so the edit box still handles the event itself. Losing
    // the focus to a popup, such as the box's own context menu, is not reported, because the user
    // has not left the box.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pEdit && pEvent->type() == QEvent::FocusOut
            && static_cast<QFocusEvent*>(pEvent)->reason() != Qt::PopupFocusReason && m_pEdit->window()->isVisible()
            && CWnd::FromWidget(m_pEdit))
            QxNotifyParent(m_pEdit, EN_KILLFOCUS);
        return false;
    }

private:
    QWidget* m_pEdit;
};

// Byte offsets of the program's text and positions in Qt's text.
int QtPosFromBytes(const QString& text, int nBytes, bool bCrLf)
{
    // A negative offset stands for the end of the text, so SetSel(0, -1) selects everything.
    if (nBytes < 0)
        return static_cast<int>(text.size());
    int bytes = 0;
    int i = 0;
    const int n = static_cast<int>(text.size());
    // Adds up UTF-8 lengths until the offset is reached. With bCrLf a line feed counts as two
    // bytes: in "a\nb" offset 3 gives position 2, just before the b. An offset inside a character
    // moves on to the position after it, and one beyond the text gives the text's length.
    while (i < n && bytes < nBytes) {
        QChar c = text[i];
        // A surrogate pair is one character of 4 bytes in UTF-8 but two positions in Qt, so both
        // halves are passed together.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            i += 2;
            continue;
        }
        char16_t u = c.unicode();
        bytes += (u == '\n' && bCrLf) ? 2 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        ++i;
    }
    return i;
}

// The way back from QtPosFromBytes: the text left of the position is turned into the program's
// form, with CR LF if asked, and its length is the offset. A position beyond the end gives the
// length of the whole text.
int BytesFromQtPos(const QString& text, int nPos, bool bCrLf)
{
    QString left = text.left(nPos);
    return QxFromQString(bCrLf ? QxToCrLf(left) : left).GetLength();
}

// Searching the entries of a list or combo box, as the platform does.
template <class TextAt>
int FindEntry(int nCount, TextAt textAt, int nStartAfter, const QString& text, bool bExact)
{
    if (nCount <= 0)
        return -1;
    // The search begins behind nStartAfter and wraps round, so that entry is looked at last: with
    // 4 entries and nStartAfter 2 the order is 3, 0, 1, 2. An index out of range, such as -1,
    // starts at entry 0.
    int nStart = (nStartAfter < 0 || nStartAfter >= nCount) ? 0 : nStartAfter + 1;
    for (int k = 0; k < nCount; ++k) {
        int i = (nStart + k) % nCount;
        QString entry = textAt(i);
        // Both ways ignore case. The text "ab" finds "Abc" as a prefix, but not in an exact
        // search.
        if (bExact ? entry.compare(text, Qt::CaseInsensitive) == 0 : entry.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    // The callers hand this on as LB_ERR or CB_ERR, so it must stay equal to both.
    return -1;
}

// Finds the place before the first entry that sorts after the text, ignoring case: "B" among "a",
// "c" gives 1. Equal texts go behind those already there, and a text that sorts last gets nCount.
// The entries are taken to be in order already.
template <class TextAt>
int SortedPosition(int nCount, TextAt textAt, const QString& text)
{
    for (int i = 0; i < nCount; ++i)
        if (textAt(i).compare(text, Qt::CaseInsensitive) > 0)
            return i;
    return nCount;
}

// Copies the text with its terminating zero, hence the + 1. No buffer size is passed, so the
// caller must provide room for the length plus one. With a null buffer just the length is
// answered.
int CopyOut(const CString& text, LPTSTR lpszBuffer)
{
    if (lpszBuffer)
        std::memcpy(lpszBuffer, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    return text.GetLength();
}

QListWidget* List(QWidget* pWidget)
{
    return qobject_cast<QListWidget*>(pWidget);
}

QComboBox* Combo(QWidget* pWidget)
{
    return qobject_cast<QComboBox*>(pWidget);
}

// Decides which calls a list accepts: SetSel, GetSelCount and GetSelItems need a multi-selection
// list, while SetCurSel and SelectString refuse one.
bool IsMultiSelect(const QListWidget* pList)
{
    return pList->selectionMode() == QAbstractItemView::MultiSelection ||
           pList->selectionMode() == QAbstractItemView::ExtendedSelection;
}

QWidget* ParentWidgetOf(CWnd* pParentWnd)
{
    return pParentWnd ? pParentWnd->GetWidget() : nullptr;
}

} // namespace

// Answers the run of siblings around the control, from the nearest one at or before it with
// WS_GROUP up to the next one with WS_GROUP. For A (group), B, C, D (group), E, the group of C is
// A, B, C and that of D is D, E. The result follows Qt's child order, which raising or lowering a
// widget changes. It is empty for a control without a parent or window object.
std::vector<QWidget*> QxControlGroup(QWidget* pControl)
{
    std::vector<QWidget*> siblings = SiblingControls(pControl);
    auto it = std::find(siblings.begin(), siblings.end(), pControl);
    if (it == siblings.end())
        return {};
    auto first = it;
    while (first != siblings.begin() && !(QxWidgetStyle(*first) & WS_GROUP))
        --first;
    // Starts behind the control, so that its own WS_GROUP does not end the group at once.
    auto last = it + 1;
    while (last != siblings.end() && !(QxWidgetStyle(*last) & WS_GROUP))
        ++last;
    return std::vector<QWidget*>(first, last);
}

// ---------------------------------------------------------------------------
// CButton

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = ParentWidgetOf(pParentWnd);
    // An object holds one widget at most and a control needs a parent; the other Create methods
    // refuse in the same way.
    if (GetWidget() || !pParent)
        return FALSE;
    QString text = QxToQString(lpszCaption);
    // The type is a number in the low bits, not a set of flags, so it is masked out and compared
    // as a whole.
    DWORD dwType = dwStyle & BS_TYPEMASK;
    QWidget* pWidget = nullptr;
    QAbstractButton* pButton = nullptr;
    switch (dwType) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        pButton = new QxCheckBox(text, pParent, dwType);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        pButton = new QxRadioButton(text, pParent, dwType == BS_AUTORADIOBUTTON);
        break;
    // A group box is no QAbstractButton: it sets pWidget directly, and the block for pButton
    // below, with its click notice, passes it by.
    case BS_GROUPBOX:
        pWidget = new QGroupBox(text, pParent);
        break;
    case BS_OWNERDRAW:
        pButton = new QxOwnerDrawButton(pParent);
        break;
    // Push buttons and types without a case of their own end up here.
    default: {
        auto* pPush = new QPushButton(text, pParent);
        pPush->setDefault(dwType == BS_DEFPUSHBUTTON);
        pButton = pPush;
        break;
    }
    }
    if (pButton) {
        // Mirroring the layout puts the words to the left of the box or circle.
        if (dwStyle & BS_LEFTTEXT)
            pButton->setLayoutDirection(Qt::RightToLeft);
        // With the button as context the connection ends when the button does. setChecked does not
        // emit clicked, so the radio buttons cleared by a click on another send no BN_CLICKED of
        // their own.
        QObject::connect(pButton, &QAbstractButton::clicked, pButton,
                         [pButton] { QxNotifyParent(pButton, BN_CLICKED); });
        pWidget = pButton;
    }
    pWidget->setGeometry(QxToQRect(rect));
    AttachWidget(pWidget, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

int CButton::GetCheck() const
{
    return static_cast<int>(QxButtonCheck(GetWidget()));
}

void CButton::SetCheck(int nCheck)
{
    QxSetButtonCheck(GetWidget(), static_cast<UINT>(nCheck));
}

UINT CButton::GetButtonStyle() const
{
    // The low word of a style holds the bits that belong to the control class; the WS_ bits lie
    // above it.
    return QxWidgetStyle(GetWidget()) & 0xFFFF;
}

void CButton::SetFaceColor(COLORREF cr)
{
    // Red is in the low byte of a COLORREF, so 0x0080FF becomes rgb(255, 128, 0). A style sheet
    // set earlier on the widget is replaced.
    if (QWidget* pWidget = GetWidget())
        pWidget->setStyleSheet(QString("background-color: rgb(%1, %2, %3);")
                                   .arg(cr & 0xFF)
                                   .arg((cr >> 8) & 0xFF)
                                   .arg((cr >> 16) & 0xFF));
}

void CButton::SetFlat(BOOL bFlat)
{
    // Works for push buttons alone; on a check box or radio button it has no effect, and IsFlat
    // answers FALSE.
    if (auto* pPush = qobject_cast<QPushButton*>(GetWidget()))
        pPush->setFlat(bFlat != FALSE);
}

BOOL CButton::IsFlat() const
{
    const auto* pPush = qobject_cast<const QPushButton*>(GetWidget());
    return pPush && pPush->isFlat();
}

// ---------------------------------------------------------------------------
// CStatic

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = ParentWidgetOf(pParentWnd);
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pLabel = new QLabel(pParent);
    // Without this QLabel guesses the format, and a text with something like <b> in it would be
    // shown as markup.
    pLabel->setTextFormat(Qt::PlainText);
    switch (dwStyle & SS_TYPEMASK) {
    case SS_CENTER:
        pLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        pLabel->setWordWrap(true);
        break;
    case SS_RIGHT:
        pLabel->setAlignment(Qt::AlignTop | Qt::AlignRight);
        pLabel->setWordWrap(true);
        break;
    // Word wrap stays off here, so a line too long for the label is cut at its edge.
    case SS_LEFTNOWORDWRAP:
        pLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        pLabel->setAutoFillBackground(true);
        // The colours are palette roles, not fixed values: the black rectangle takes the palette's
        // text colour and changes with it.
        pLabel->setBackgroundRole((dwStyle & SS_TYPEMASK) == SS_BLACKRECT  ? QPalette::WindowText
                                  : (dwStyle & SS_TYPEMASK) == SS_GRAYRECT ? QPalette::Mid
                                                                           : QPalette::Base);
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        pLabel->setFrameShape(QFrame::Box);
        break;
    case SS_ETCHEDFRAME:
        pLabel->setFrameShape(QFrame::Box);
        pLabel->setFrameShadow(QFrame::Sunken);
        break;
    // Left-aligned text with word wrap, also for the types not listed above.
    default:
        pLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        pLabel->setWordWrap(true);
        break;
    }
    pLabel->setGeometry(QxToQRect(rect));
    AttachWidget(pLabel, nID);
    ApplyCreateStyle(dwStyle);
    // Comes after AttachWidget, because the text is set through this object's window.
    SetWindowText(lpszText);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = ParentWidgetOf(pParentWnd);
    if (GetWidget() || !pParent)
        return FALSE;
    QWidget* pWidget = nullptr;
    if (dwStyle & ES_MULTILINE) {
        auto* pEdit = new QPlainTextEdit(pParent);
        // Lines wrap at the width of the box unless the style lets the text scroll sideways.
        pEdit->setLineWrapMode((dwStyle & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                                         : QPlainTextEdit::WidgetWidth);
        // Without the scroll style the bar stays hidden, but the text still scrolls with the
        // cursor.
        pEdit->setVerticalScrollBarPolicy((dwStyle & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        pEdit->setHorizontalScrollBarPolicy((dwStyle & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        pEdit->setReadOnly(dwStyle & ES_READONLY);
        // Tab moves on to the next control, as a dialog needs, instead of being typed into the
        // text.
        pEdit->setTabChangesFocus(true);
        if (!(dwStyle & WS_BORDER))
            pEdit->setFrameShape(QFrame::NoFrame);
        QObject::connect(pEdit, &QPlainTextEdit::textChanged, pEdit, [pEdit] {
            // What the user types beyond the limit is dropped again; the
            // program's own texts may be longer.
            int nLimit = pEdit->property(kLimitProperty).toInt();
            // A property that was never set reads as 0, which means no limit above and an empty
            // text here.
            int nBefore = pEdit->property(kLengthProperty).toInt();
            // characterCount includes the final paragraph separator and is 1 for an empty
            // document, so one is taken off. A line break counts as one character.
            int nNow = static_cast<int>(pEdit->document()->characterCount()) - 1;
            if (nLimit > 0 && nNow > nLimit && nNow > nBefore && !pEdit->property(kQxProgramTextProperty).toBool()) {
                // Removing text would emit textChanged again and enter this handler a second time.
                QSignalBlocker block(pEdit);
                QTextCursor cursor = pEdit->textCursor();
                cursor.clearSelection();
                // Takes the excess from the left of the cursor, where typed or pasted text ends.
                // With limit 10 and length 8, pasting 5 gives 13, and 3 are removed. If the
                // program had set 15 characters and the user types one more, max(10, 15) makes
                // sure that just this one goes and the program's text stays.
                cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, nNow - std::max(nLimit, nBefore));
                cursor.removeSelectedText();
                nNow = static_cast<int>(pEdit->document()->characterCount()) - 1;
            }
            // Stored after every change, the program's own included, since the next change is
            // measured against it.
            pEdit->setProperty(kLengthProperty, nNow);
            // Sent after the cut, so a parent that reads the text in its handler sees it as it
            // will remain.
            QxNotifyParent(pEdit, EN_UPDATE);
            QxNotifyParent(pEdit, EN_CHANGE);
        });
        pWidget = pEdit;
    } else {
        auto* pEdit = new QLineEdit(pParent);
        switch (dwStyle & (ES_CENTER | ES_RIGHT)) {
        case ES_CENTER: pEdit->setAlignment(Qt::AlignCenter); break;
        case ES_RIGHT: pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        default: break;
        }
        if (dwStyle & ES_PASSWORD)
            pEdit->setEchoMode(QLineEdit::Password);
        // QLineEdit stops at 32767 characters by default and would cut longer texts of the
        // program. What the user may type is limited by the validator instead.
        pEdit->setMaxLength(std::numeric_limits<int>::max());
        // Installed even without ES_NUMBER, because LimitText passes its limit to this validator.
        pEdit->setValidator(new QxEditValidator(pEdit, dwStyle & ES_NUMBER));
        pEdit->setReadOnly(dwStyle & ES_READONLY);
        pEdit->setFrame(dwStyle & WS_BORDER);
        // textChanged, unlike textEdited, also reports texts set by the program, so both kinds of
        // edit box notify alike.
        QObject::connect(pEdit, &QLineEdit::textChanged, pEdit, [pEdit] {
            QxNotifyParent(pEdit, EN_UPDATE);
            QxNotifyParent(pEdit, EN_CHANGE);
        });
        pWidget = pEdit;
    }
    // The relay makes itself a child of the edit box, which deletes it; no pointer needs to be
    // kept.
    new QxEditFocusRelay(pWidget);
    pWidget->setGeometry(QxToQRect(rect));
    AttachWidget(pWidget, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL /*bNoScroll*/)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(GetWidget())) {
        // A negative start removes the selection and leaves the cursor where it is.
        if (nStartChar < 0) {
            pEdit->deselect();
            return;
        }
        QString text = pEdit->text();
        // Both offsets are converted on the same text, because Qt wants a start and a length in
        // its own units: in a text of two-byte characters, bytes 2 to 6 become start 1, length 2.
        int nStart = QtPosFromBytes(text, nStartChar, false);
        int nEnd = QtPosFromBytes(text, nEndChar, false);
        pEdit->setSelection(nStart, nEnd - nStart);
    } else if (auto* pEdit = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        QTextCursor cursor = pEdit->textCursor();
        if (nStartChar < 0) {
            cursor.clearSelection();
        } else {
            QString text = pEdit->toPlainText();
            // The first call sets the anchor, the second moves the cursor to the end and selects
            // what lies between. Line breaks count as two bytes here, since the program sees them
            // as CR LF.
            cursor.setPosition(QtPosFromBytes(text, nStartChar, true));
            cursor.setPosition(QtPosFromBytes(text, nEndChar, true), QTextCursor::KeepAnchor);
        }
        // textCursor gives a copy, so the change takes effect only when it is set back.
        pEdit->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Both stay 0 when there is no edit widget.
    nStartChar = nEndChar = 0;
    if (auto* pEdit = qobject_cast<QLineEdit*>(GetWidget())) {
        QString text = pEdit->text();
        // Without a selection QLineEdit answers -1 as its start, so the cursor position serves as
        // both ends.
        int nStart = pEdit->hasSelectedText() ? pEdit->selectionStart() : pEdit->cursorPosition();
        int nEnd = pEdit->hasSelectedText() ? pEdit->selectionEnd() : nStart;
        nStartChar = BytesFromQtPos(text, nStart, false);
        nEndChar = BytesFromQtPos(text, nEnd, false);
    } else if (auto* pEdit = qobject_cast<QPlainTextEdit*>(GetWidget())) {
        QString text = pEdit->toPlainText();
        QTextCursor cursor = pEdit->textCursor();
        nStartChar = BytesFromQtPos(text, cursor.selectionStart(), true);
        nEndChar = BytesFromQtPos(text, cursor.selectionEnd(), true);
    }
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL /*bCanUndo*/)
{
    // Both Qt calls replace the selected text, or insert at the cursor when nothing is selected.
    // The multi-line box first turns CR LF into the bare line feeds that Qt keeps.
    if (auto* pEdit = qobject_cast<QLineEdit*>(GetWidget()))
        pEdit->insert(QxToQString(lpszNewText));
    else if (auto* pEdit = qobject_cast<QPlainTextEdit*>(GetWidget()))
        pEdit->insertPlainText(QxFromCrLf(QxToQString(lpszNewText)));
}

void CEdit::LimitText(int nChars)
{
    QWidget* pWidget = GetWidget();
    if (!pWidget)
        return;
    // The limit lives in two places: the property serves GetLimitText and the handler of the
    // multi-line box, while the one-line box checks the validator's copy. Zero or less is stored
    // as 0, no limit. A text that is already longer is not shortened.
    pWidget->setProperty(kLimitProperty, std::max(0, nChars));
    if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget)) {
        // QxEditValidator has no Q_OBJECT, so dynamic_cast is needed to recognise it. validator()
        // answers a const pointer, hence the const_cast.
        if (auto* pValidator = dynamic_cast<QxEditValidator*>(const_cast<QValidator*>(pEdit->validator())))
            pValidator->m_nLimit = std::max(0, nChars);
    }
}

UINT CEdit::GetLimitText() const
{
    int nLimit = GetWidget() ? GetWidget()->property(kLimitProperty).toInt() : 0;
    // A box without a limit reports this large number, not the 0 stored inside.
    return nLimit > 0 ? static_cast<UINT>(nLimit) : 0x7FFFFFFE;
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    // FALSE tells that there is no edit widget, not that the box was writable before.
    if (auto* pEdit = qobject_cast<QLineEdit*>(GetWidget()))
        pEdit->setReadOnly(bReadOnly);
    else if (auto* pEdit = qobject_cast<QPlainTextEdit*>(GetWidget()))
        pEdit->setReadOnly(bReadOnly);
    else
        return FALSE;
    return TRUE;
}

void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    // Margins are in pixels; the top and bottom ones are set to 0 each time.
    if (auto* pEdit = qobject_cast<QLineEdit*>(GetWidget()))
        pEdit->setTextMargins(static_cast<int>(nLeft), 0, static_cast<int>(nRight), 0);
    else if (auto* pEdit = qobject_cast<QPlainTextEdit*>(GetWidget()))
        pEdit->setContentsMargins(static_cast<int>(nLeft), 0, static_cast<int>(nRight), 0);
}

void CButton::SetTip(LPCTSTR lpszTip)
{
    if (QWidget* pWidget = GetWidget())
        pWidget->setToolTip(QxToQString(lpszTip));
}

CString CButton::GetTip() const
{
    QWidget* pWidget = GetWidget();
    return pWidget ? QxFromQString(pWidget->toolTip()) : CString();
}

// Cuts cell nCell out of a horizontal strip of equally wide cells and makes it the button's icon,
// with the same cell of a second strip for the disabled state. If the normal cell cannot be cut,
// the button is left as it was and FALSE is answered. A disabled cell that cannot be cut is simply
// left out, and Qt then derives a greyed picture from the normal one.
BOOL CButton::SetImage(const CBitmap* pStrip, int nCell, int nCellWidth, const CBitmap* pDisabledStrip)
{
    auto* pButton = qobject_cast<QAbstractButton*>(GetWidget());
    auto cellOf = [nCell, nCellWidth](const CBitmap* pBitmap) -> QPixmap {
        const CDibSection* pBits = pBitmap ? pBitmap->GetSection() : nullptr;
        // The cell must lie wholly inside the strip: with cells 16 wide in a strip of 64, cell 3
        // passes because 4 * 16 is 64, and cell 4 gives an empty pixmap.
        if (!pBits || !pBits->GetBits() || nCell < 0 || nCellWidth <= 0 || (nCell + 1) * nCellWidth > pBits->GetWidth())
            return QPixmap();
        const QImage strip(reinterpret_cast<const uchar*>(pBits->GetBits()), pBits->GetWidth(), pBits->GetHeight(),
                           pBits->GetWidth() * 4, QImage::Format_RGB32);
        // strip merely refers to the bitmap's bits, while copy makes pixels of its own, so the
        // icon does not depend on how long the bitmap lives.
        return QPixmap::fromImage(strip.copy(nCell * nCellWidth, 0, nCellWidth, pBits->GetHeight()));
    };
    const QPixmap normal = cellOf(pStrip);
    if (!pButton || normal.isNull())
        return FALSE;
    QIcon icon(normal);
    const QPixmap disabled = cellOf(pDisabledStrip);
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled);
    pButton->setIcon(icon);
    // Shown at the size of the cell; Qt would otherwise shrink a larger picture to its default
    // icon size.
    pButton->setIconSize(normal.size());
    // A push button's picture takes the place of its text (a check box or a
    // radio button keeps its words beside the box).
    if (qobject_cast<QPushButton*>(pButton) && !pButton->property(kQxPictureTextProperty).isValid()) {
        // Saves the words before they are cleared. The test above lets this happen once: a second
        // SetImage would otherwise overwrite them with the text that is now empty.
        pButton->setProperty(kQxPictureTextProperty, pButton->text());
        pButton->setText(QString());
    }
    return TRUE;
}

// Draws nothing, so a BS_OWNERDRAW button whose class does not override this shows just the window
// colour filled in by paintEvent.
void CButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    (void)lpDrawItemStruct;
}

void CEdit::SetTip(LPCTSTR lpszTip)
{
    if (QWidget* pWidget = GetWidget())
        pWidget->setToolTip(QxToQString(lpszTip));
}

CString CEdit::GetTip() const
{
    QWidget* pWidget = GetWidget();
    return pWidget ? QxFromQString(pWidget->toolTip()) : CString();
}

void CComboBox::SetTip(LPCTSTR lpszTip)
{
    if (QWidget* pWidget = GetWidget())
        pWidget->setToolTip(QxToQString(lpszTip));
}

CString CComboBox::GetTip() const
{
    QWidget* pWidget = GetWidget();
    return pWidget ? QxFromQString(pWidget->toolTip()) : CString();
}

// ---------------------------------------------------------------------------
// CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = ParentWidgetOf(pParentWnd);
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pList = new QListWidget(pParent);
    // The order of the tests settles combined styles: LBS_NOSEL wins over the others, and
    // LBS_EXTENDEDSEL over LBS_MULTIPLESEL.
    if (dwStyle & LBS_NOSEL)
        pList->setSelectionMode(QAbstractItemView::NoSelection);
    else if (dwStyle & LBS_EXTENDEDSEL)
        pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (dwStyle & LBS_MULTIPLESEL)
        pList->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        pList->setSelectionMode(QAbstractItemView::SingleSelection);
    pList->setVerticalScrollBarPolicy((dwStyle & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    pList->setHorizontalScrollBarPolicy((dwStyle & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (!(dwStyle & WS_BORDER))
        pList->setFrameShape(QFrame::NoFrame);
    if (dwStyle & LBS_NOTIFY) {
        // itemSelectionChanged also comes when the program changes the selection, which is why the
        // methods below block the list's signals while they do so.
        QObject::connect(pList, &QListWidget::itemSelectionChanged, pList,
                         [pList] { QxNotifyParent(pList, LBN_SELCHANGE); });
        QObject::connect(pList, &QListWidget::itemDoubleClicked, pList,
                         [pList] { QxNotifyParent(pList, LBN_DBLCLK); });
    }
    pList->setGeometry(QxToQRect(rect));
    if (dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
        // Entries of a fixed height share one measured height; Qt then
        // lays the list out as uniform rows.
        pList->setUniformItemSizes(!(dwStyle & LBS_OWNERDRAWVARIABLE));
        QxInstallOwnerDraw(pList, pList, ODT_LISTBOX, (dwStyle & LBS_OWNERDRAWVARIABLE) != 0);
    }
    AttachWidget(pList, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

int CListBox::GetCount() const
{
    QListWidget* pList = List(GetWidget());
    return pList ? pList->count() : LB_ERR;
}

int CListBox::AddString(LPCTSTR lpszItem)
{
    QListWidget* pList = List(GetWidget());
    if (!pList)
        return LB_ERR;
    QString text = QxToQString(lpszItem);
    int nIndex = pList->count();
    // The style is looked up on each call. A sorted list chooses the place itself, and the index
    // answered is the one the entry really got.
    if (QxWidgetStyle(pList) & LBS_SORT)
        nIndex = SortedPosition(pList->count(), [pList](int i) { return pList->item(i)->text(); }, text);
    QSignalBlocker block(pList);
    pList->insertItem(nIndex, text);
    return nIndex;
}

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    QListWidget* pList = List(GetWidget());
    if (!pList || nIndex < -1 || nIndex > pList->count())
        return LB_ERR;
    // -1 appends, as does an index equal to the count. LBS_SORT is not consulted, so entries
    // placed here can break the order AddString relies on.
    if (nIndex == -1)
        nIndex = pList->count();
    QSignalBlocker block(pList);
    pList->insertItem(nIndex, QxToQString(lpszItem));
    return nIndex;
}

int CListBox::DeleteString(UINT nIndex)
{
    QListWidget* pList = List(GetWidget());
    // The unsigned comparison also turns away a -1 from the caller, which arrives as the largest
    // UINT.
    if (!pList || nIndex >= static_cast<UINT>(pList->count()))
        return LB_ERR;
    QSignalBlocker block(pList);
    int nRow = static_cast<int>(nIndex);
    // Must be read before the item is taken out and deleted.
    bool bWasSelected = pList->item(nRow)->isSelected();
    // takeItem only detaches the item and leaves its ownership to the caller, so it is deleted
    // here.
    delete pList->takeItem(nRow);
    // The selection does not move to a neighbour.
    if (bWasSelected && !IsMultiSelect(pList)) {
        pList->clearSelection();
        // Qt keeps a current row apart from the selection. It is reset as well, with NoUpdate so
        // that the reset does not select anything.
        pList->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
    return pList->count();
}

void CListBox::ResetContent()
{
    if (QListWidget* pList = List(GetWidget())) {
        QSignalBlocker block(pList);
        // The stored item data goes with the items, but objects behind pointers from
        // SetItemDataPtr are not deleted; they remain the program's to free.
        pList->clear();
    }
}

int CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* pList = List(GetWidget());
    if (!pList || nIndex < 0 || nIndex >= pList->count()) {
        // The string is emptied on failure, but an empty entry also gives an empty string, with
        // length 0. The return value, not the text, tells the two apart.
        rString.Empty();
        return LB_ERR;
    }
    rString = QxFromQString(pList->item(nIndex)->text());
    return rString.GetLength();
}

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    CString text;
    // On a bad index the buffer is left untouched.
    if (GetText(nIndex, text) == LB_ERR)
        return LB_ERR;
    return CopyOut(text, lpszBuffer);
}

int CListBox::GetTextLen(int nIndex) const
{
    CString text;
    // Measures the text in the program's own form, so the result plus one is the room the buffer
    // version of GetText needs.
    return GetText(nIndex, text);
}

int CListBox::GetCurSel() const
{
    QListWidget* pList = List(GetWidget());
    if (!pList)
        return LB_ERR;
    // A multi-selection list has no single choice: this answers the current row, or 0 when nothing
    // is selected, and not LB_ERR. SelCount and SelItems tell what is really selected.
    if (IsMultiSelect(pList))
        return pList->selectedItems().isEmpty() ? 0 : std::max(0, pList->currentRow());
    // Goes by the selection, not by currentRow, since Qt can have a current row that is not
    // selected.
    const QList<QListWidgetItem*> selected = pList->selectedItems();
    return selected.isEmpty() ? LB_ERR : pList->row(selected.front());
}

int CListBox::SetCurSel(int nSelect)
{
    QListWidget* pList = List(GetWidget());
    if (!pList || IsMultiSelect(pList))
        return LB_ERR;
    QSignalBlocker block(pList);
    // An index out of range, -1 included, clears the selection. LB_ERR is the answer even then, so
    // it does not mean that nothing was done.
    if (nSelect < 0 || nSelect >= pList->count()) {
        pList->clearSelection();
        pList->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return LB_ERR;
    }
    pList->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
    pList->scrollToItem(pList->item(nSelect));
    return nSelect;
}

int CListBox::GetSelCount() const
{
    QListWidget* pList = List(GetWidget());
    if (!pList || !IsMultiSelect(pList))
        return LB_ERR;
    return static_cast<int>(pList->selectedItems().size());
}

int CListBox::GetSel(int nIndex) const
{
    QListWidget* pList = List(GetWidget());
    if (!pList || nIndex < 0 || nIndex >= pList->count())
        return LB_ERR;
    return pList->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    QListWidget* pList = List(GetWidget());
    if (!pList || !IsMultiSelect(pList) || nIndex < -1 || nIndex >= pList->count())
        return LB_ERR;
    QSignalBlocker block(pList);
    // -1 addresses all entries at once and selects or clears each of them.
    if (nIndex == -1) {
        for (int i = 0; i < pList->count(); ++i)
            pList->item(i)->setSelected(bSelect);
    } else {
        pList->item(nIndex)->setSelected(bSelect);
    }
    return LB_OKAY;
}

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    QListWidget* pList = List(GetWidget());
    if (!pList || !IsMultiSelect(pList))
        return LB_ERR;
    int n = 0;
    // Writes the selected indices in ascending order and stops at nMaxItems, so rgIndex needs room
    // for that many at most. The return value is the number written.
    for (int i = 0; i < pList->count() && n < nMaxItems; ++i)
        if (pList->item(i)->isSelected())
            rgIndex[n++] = i;
    return n;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QListWidget* pList = List(GetWidget());
    if (!pList || nIndex < 0 || nIndex >= pList->count())
        return LB_ERR;
    // Kept as a 64-bit number, wide enough for a pointer. An entry that never got data reads back
    // as 0.
    pList->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
    return LB_OKAY;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    QListWidget* pList = List(GetWidget());
    // A stored value equal to LB_ERR cannot be told from this failure answer.
    if (!pList || nIndex < 0 || nIndex >= pList->count())
        return static_cast<DWORD_PTR>(LB_ERR);
    return static_cast<DWORD_PTR>(pList->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

void* CListBox::GetItemDataPtr(int nIndex) const
{
    // A bad index gives LB_ERR cast to a pointer, not null, so a null test alone does not catch
    // it.
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    QListWidget* pList = List(GetWidget());
    if (!pList)
        return LB_ERR;
    // The lambda hides where the texts come from, so list and combo boxes share one search. The
    // final false asks for a prefix match.
    return FindEntry(pList->count(), [pList](int i) { return pList->item(i)->text(); }, nStartAfter,
                     QxToQString(lpszItem), false);
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    QListWidget* pList = List(GetWidget());
    if (!pList)
        return LB_ERR;
    return FindEntry(pList->count(), [pList](int i) { return pList->item(i)->text(); }, nIndexStart,
                     QxToQString(lpszFind), true);
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    QListWidget* pList = List(GetWidget());
    if (!pList || IsMultiSelect(pList))
        return LB_ERR;
    // Without a match the old selection stays. With one, SetCurSel selects and scrolls to it, and
    // the parent gets no LBN_SELCHANGE.
    int nIndex = FindString(nStartAfter, lpszItem);
    if (nIndex == LB_ERR)
        return LB_ERR;
    return SetCurSel(nIndex);
}

// ---------------------------------------------------------------------------
// CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = ParentWidgetOf(pParentWnd);
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pCombo = new QComboBox(pParent);
    // The low two bits hold the type as a number: 1 for CBS_SIMPLE, 2 for CBS_DROPDOWN, 3 for
    // CBS_DROPDOWNLIST. Testing them as flags would mix up 3 with the others.
    DWORD dwType = dwStyle & 0x3;
    if (dwType == CBS_DROPDOWN || dwType == CBS_SIMPLE) {
        pCombo->setEditable(true);
        // By default Qt adds the typed text to the list on Enter and completes it from the entries
        // while typing; both are turned off here and in the next line.
        pCombo->setInsertPolicy(QComboBox::NoInsert);
        pCombo->setCompleter(nullptr);
        // textEdited comes for the user's typing alone, so texts set by the program cause no
        // CBN_EDITCHANGE.
        QObject::connect(pCombo->lineEdit(), &QLineEdit::textEdited, pCombo, [pCombo] {
            QxNotifyParent(pCombo, CBN_EDITUPDATE);
            QxNotifyParent(pCombo, CBN_EDITCHANGE);
        });
    }
    // activated is emitted when the user picks an entry, even the one already selected, but not
    // for setCurrentIndex.
    QObject::connect(pCombo, &QComboBox::activated, pCombo, [pCombo] { QxNotifyParent(pCombo, CBN_SELCHANGE); });
    // The height in a template includes the dropped list; the box itself
    // has the height of one line.
    QRect geometry = QxToQRect(rect);
    geometry.setHeight(pCombo->sizeHint().height());
    pCombo->setGeometry(geometry);
    if (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        // The entries appear in the dropped view, a widget of its own, so view and control are
        // passed separately; for a list box both are the same.
        QxInstallOwnerDraw(pCombo->view(), pCombo, ODT_COMBOBOX, (dwStyle & CBS_OWNERDRAWVARIABLE) != 0);
        QxInstallComboFace(pCombo);
    }
    AttachWidget(pCombo, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

namespace {

// Inserts without the combo box choosing an entry by itself (Qt selects the
// first entry of an empty box; the platform leaves the box unselected).
void InsertComboEntry(QComboBox* pCombo, int nIndex, const QString& text)
{
    QSignalBlocker block(pCombo);
    bool bUnselected = pCombo->currentIndex() < 0;
    // Qt overwrites the edit field when it selects the new entry, so the text the user may have
    // typed is saved first and put back below.
    QString editText = pCombo->isEditable() ? pCombo->currentText() : QString();
    pCombo->insertItem(nIndex, text);
    // True only if Qt chose an entry by itself. An entry selected before the insertion stays
    // selected, and Qt adjusts its index.
    if (bUnselected && pCombo->currentIndex() >= 0) {
        pCombo->setCurrentIndex(-1);
        if (pCombo->isEditable())
            pCombo->setEditText(editText);
    }
}

} // namespace

int CComboBox::GetCount() const
{
    QComboBox* pCombo = Combo(GetWidget());
    return pCombo ? pCombo->count() : CB_ERR;
}

int CComboBox::AddString(LPCTSTR lpszString)
{
    QComboBox* pCombo = Combo(GetWidget());
    if (!pCombo)
        return CB_ERR;
    QString text = QxToQString(lpszString);
    int nIndex = pCombo->count();
    if (QxWidgetStyle(pCombo) & CBS_SORT)
        nIndex = SortedPosition(pCombo->count(), [pCombo](int i) { return pCombo->itemText(i); }, text);
    InsertComboEntry(pCombo, nIndex, text);
    return nIndex;
}

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    QComboBox* pCombo = Combo(GetWidget());
    // As in the list box, -1 and the count itself both append, and the sort style is not
    // consulted.
    if (!pCombo || nIndex < -1 || nIndex > pCombo->count())
        return CB_ERR;
    if (nIndex == -1)
        nIndex = pCombo->count();
    InsertComboEntry(pCombo, nIndex, QxToQString(lpszString));
    return nIndex;
}

int CComboBox::DeleteString(UINT nIndex)
{
    QComboBox* pCombo = Combo(GetWidget());
    if (!pCombo || nIndex >= static_cast<UINT>(pCombo->count()))
        return CB_ERR;
    QSignalBlocker block(pCombo);
    int nRow = static_cast<int>(nIndex);
    bool bWasSelected = pCombo->currentIndex() == nRow;
    // Removing the selected entry would change the edit field too. The text is saved here and
    // restored below, so an editable box keeps its words without a selected entry.
    QString editText = pCombo->isEditable() ? pCombo->currentText() : QString();
    pCombo->removeItem(nRow);
    // The selection does not move to a neighbour.
    if (bWasSelected) {
        pCombo->setCurrentIndex(-1);
        if (pCombo->isEditable())
            pCombo->setEditText(editText);
    }
    return pCombo->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* pCombo = Combo(GetWidget())) {
        QSignalBlocker block(pCombo);
        pCombo->clear();
    }
}

int CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* pCombo = Combo(GetWidget());
    if (!pCombo || nIndex < 0 || nIndex >= pCombo->count()) {
        rString.Empty();
        return CB_ERR;
    }
    rString = QxFromQString(pCombo->itemText(nIndex));
    return rString.GetLength();
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    CString text;
    // GetLBText reports the failure before anything is copied, so the buffer keeps its content.
    if (GetLBText(nIndex, text) == CB_ERR)
        return CB_ERR;
    return CopyOut(text, lpszText);
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    CString text;
    return GetLBText(nIndex, text);
}

int CComboBox::GetCurSel() const
{
    QComboBox* pCombo = Combo(GetWidget());
    return pCombo && pCombo->currentIndex() >= 0 ? pCombo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    QComboBox* pCombo = Combo(GetWidget());
    if (!pCombo)
        return CB_ERR;
    QSignalBlocker block(pCombo);
    // An index out of range, -1 included, removes the selection and empties the edit field, and
    // CB_ERR is answered although that worked.
    if (nSelect < 0 || nSelect >= pCombo->count()) {
        pCombo->setCurrentIndex(-1);
        if (pCombo->isEditable())
            pCombo->setEditText(QString());
        return CB_ERR;
    }
    pCombo->setCurrentIndex(nSelect);
    return nSelect;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QComboBox* pCombo = Combo(GetWidget());
    if (!pCombo || nIndex < 0 || nIndex >= pCombo->count())
        return CB_ERR;
    pCombo->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData), Qt::UserRole);
    return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    QComboBox* pCombo = Combo(GetWidget());
    // As in the list box, the failure answer can also be a stored value, so check the index first
    // where that matters.
    if (!pCombo || nIndex < 0 || nIndex >= pCombo->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(pCombo->itemData(nIndex, Qt::UserRole).toULongLong());
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

void* CComboBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    QComboBox* pCombo = Combo(GetWidget());
    if (!pCombo)
        return CB_ERR;
    return FindEntry(pCombo->count(), [pCombo](int i) { return pCombo->itemText(i); }, nStartAfter,
                     QxToQString(lpszString), false);
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    QComboBox* pCombo = Combo(GetWidget());
    if (!pCombo)
        return CB_ERR;
    return FindEntry(pCombo->count(), [pCombo](int i) { return pCombo->itemText(i); }, nIndexStart,
                     QxToQString(lpszFind), true);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    // Finds an entry by its beginning. Without a match selection and edit text stay; with one, an
    // editable box shows the entry's full text.
    int nIndex = FindString(nStartAfter, lpszString);
    if (nIndex == CB_ERR)
        return CB_ERR;
    return SetCurSel(nIndex);
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    QComboBox* pCombo = Combo(GetWidget());
    // A box of type CBS_DROPDOWNLIST has no line edit and so nothing to limit.
    if (!pCombo || !pCombo->lineEdit())
        return FALSE;
    // Zero or less brings back Qt's default of 32767. Unlike the limit of CEdit, setMaxLength also
    // cuts texts set by the program, and the present one if it is too long.
    pCombo->lineEdit()->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Owner drawing: the defaults draw an entry's text.

namespace {

void DrawEntryText(CDC* pDC, const RECT& rcItem, const CString& text, UINT itemState)
{
    const bool bSelected = (itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(rcItem, GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // A copy, so that the text starts 2 pixels inside while the background above fills the whole
    // item.
    RECT rc = rcItem;
    rc.left += 2;
    // DT_NOPREFIX shows an & in an entry as it is instead of underlining the next letter.
    pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

void CListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An itemID of -1 stands for no entry; as a UINT it is huge, and the cast makes it negative
    // again.
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CString text;
    // The result needs no check: for an index that no longer exists GetText empties the string,
    // and just the background is drawn.
    GetText(static_cast<int>(lpDrawItemStruct->itemID), text);
    DrawEntryText(lpDrawItemStruct->hDC, lpDrawItemStruct->rcItem, text, lpDrawItemStruct->itemState);
}

// Leaves the structure as the caller filled it, so the height set there stands unless a derived
// class changes it.
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    (void)lpMeasureItemStruct;
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The same guard as in the list box: without a DC or a real entry nothing is drawn.
    if (!lpDrawItemStruct || !lpDrawItemStruct->hDC || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CString text;
    GetLBText(static_cast<int>(lpDrawItemStruct->itemID), text);
    DrawEntryText(lpDrawItemStruct->hDC, lpDrawItemStruct->rcItem, text, lpDrawItemStruct->itemState);
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    (void)lpMeasureItemStruct;
}
