#include "platform/Accelerators.h"

#include "platform/CmdTarget.h"
#include "platform/FrameWnd.h"
#include "platform/Resources.h"
#include "platform/WndQt.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The keypad's Enter counts as Enter; the keypad flag itself is dropped.
// A punctuation character is its own key: the Shift that types it on a
// keyboard ("Shift+." for ">") is no part of it.
int NormalizedKey(int nKey, Qt::KeyboardModifiers modifiers)
{
    if (nKey == Qt::Key_Enter)
        nKey = Qt::Key_Return;
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool bLetterOrDigit = (nKey >= Qt::Key_A && nKey <= Qt::Key_Z) || (nKey >= Qt::Key_0 && nKey <= Qt::Key_9);
    if (nKey > Qt::Key_Space && nKey <= Qt::Key_AsciiTilde && !bLetterOrDigit)
        modifiers &= ~Qt::KeyboardModifiers(Qt::ShiftModifier);
    return nKey | static_cast<int>(modifiers.toInt());
}

// Reads the table's block; false when the resources hold none.
bool ReadTable(UINT nID, QxAccelTable& table)
{
    const char* pszText = QxFindResource("menus.txt");
    if (!pszText)
        return false;
    std::istringstream in(pszText);
    std::string raw;
    const std::string header = "ACCELERATORS " + std::to_string(nID);
    bool bInside = false;
    while (std::getline(in, raw)) {
        const std::string line = QxTrimResourceLine(raw);
        if (!bInside) {
            bInside = line == header;
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        if (line == "END")
            return true;
        // KEY "keys" command
        const size_t q1 = line.find('"');
        const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        if (line.rfind("KEY", 0) != 0 || q2 == std::string::npos)
            return false;
        const QKeySequence sequence =
            QKeySequence::fromString(QString::fromStdString(line.substr(q1 + 1, q2 - q1 - 1)), QKeySequence::PortableText);
        const unsigned long nCommand = std::strtoul(line.c_str() + q2 + 1, nullptr, 10);
        if (sequence.isEmpty() || nCommand == 0 || nCommand > 0xFFFF)
            return false;
        const QKeyCombination combination = sequence[0];
        table.entries.push_back(
            {NormalizedKey(static_cast<int>(combination.key()), combination.keyboardModifiers()), static_cast<UINT>(nCommand)});
    }
    return false;
}

const char* const kFilterName = "qx_accelerators";

// Whether the widget with the keyboard is a text box that takes the keys
// typed into it (an editable line, text or number field).
bool IsTextBox(const QWidget* pWidget)
{
    if (const auto* pLine = qobject_cast<const QLineEdit*>(pWidget))
        return !pLine->isReadOnly();
    if (const auto* pText = qobject_cast<const QTextEdit*>(pWidget))
        return !pText->isReadOnly();
    if (const auto* pPlain = qobject_cast<const QPlainTextEdit*>(pWidget))
        return !pPlain->isReadOnly();
    if (const auto* pSpin = qobject_cast<const QAbstractSpinBox*>(pWidget))
        return !pSpin->isReadOnly();
    return false;
}

// Whether the field with the keyboard keeps the key: a text box every key
// typed into it; a drop-down list, or a control marked to keep its editing
// keys, the keys it is typed with (its letters and digits pick an entry, the
// arrows and Delete are its own) and Ctrl+A, but not the main window's Ctrl
// and Alt keys or the function keys.
const char* const kKeepsEditingKeys = "qx_keeps_editing_keys";

// Whether the widget, or the control it is part of, keeps its editing keys.
bool KeepsEditingKeys(const QWidget* pWidget)
{
    for (; pWidget && !pWidget->isWindow(); pWidget = pWidget->parentWidget())
        if (pWidget->property(kKeepsEditingKeys).toBool())
            return true;
    return false;
}

bool FieldKeepsKey(const QWidget* pWidget, const QKeyEvent* pKey)
{
    if (IsTextBox(pWidget))
        return true;
    if (!qobject_cast<const QComboBox*>(pWidget) && !KeepsEditingKeys(pWidget))
        return false;
    const Qt::KeyboardModifiers modifiers = pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier && pKey->key() == Qt::Key_A)
        return true;
    return modifiers == Qt::NoModifier && !(pKey->key() >= Qt::Key_F1 && pKey->key() <= Qt::Key_F35);
}

// Whether the window is a dialog with a shown OK (or Apply) button.
bool HasOkButton(const QWidget* pWindow)
{
    if (!qobject_cast<const QDialog*>(pWindow))
        return false;
    for (const QAbstractButton* pButton : pWindow->findChildren<QAbstractButton*>())
        if (QxWidgetId(pButton) == IDOK && pButton->isVisible())
            return true;
    return false;
}

// Whether the top-level window is one of the frame's own floating windows
// (a palette, the timeline, a list window, a modeless dialog): a window that
// the frame's window owns, directly or through another such window. Modal
// dialogs and pop-up menus keep their keys.
bool IsOwnedFloatingWindow(const QWidget* pWindow, const QWidget* pFrameWindow)
{
    if (!pWindow || !pFrameWindow || pWindow == pFrameWindow || pWindow->isModal()
        || pWindow->property(kQxModalProperty).toBool() || pWindow->windowType() == Qt::Popup)
        return false;
    for (const QWidget* pOwner = pWindow->parentWidget(); pOwner; pOwner = pOwner->parentWidget())
        if (pOwner->window() == pFrameWindow)
            return true;
    return false;
}

// Takes the frame's keys before the window that has the keyboard sees them.
class QxAccelFilter : public QObject
{
public:
    // The frame's own keys: they work in its window and in every floating
    // window it owns, except in a text box.
    QxAccelFilter(CFrameWnd* pFrame, HACCEL hAccel) : QxAccelFilter(pFrame->GetWidget(), pFrame, hAccel)
    {
        m_bOwnedWindows = true;
    }
    // The keys of another top-level window (a palette) go to the frame.
    QxAccelFilter(QWidget* pWindow, CFrameWnd* pFrame, HACCEL hAccel)
        : QObject(pWindow), m_pFrame(pFrame), m_hAccel(hAccel)
    {
        m_pWindow = pWindow;
        setObjectName(kFilterName);
        qApp->installEventFilter(this);
    }
    ~QxAccelFilter() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }
    void SetTable(HACCEL hAccel) { m_hAccel = hAccel; }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::ShortcutOverride)
            return false;
        auto* pWidget = qobject_cast<QWidget*>(pWatched);
        if (!pWidget || !m_pWindow)
            return false;
        // In a floating window a field keeps the keys typed into it, also
        // those it leaves to the window around it.
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const QWidget* pField = pWidget;
        if (QWidget* pFocus = pWidget->window()->focusWidget(); pFocus && pWidget->isAncestorOf(pFocus))
            pField = pFocus;
        if (pWidget->window() != m_pWindow
            && !(m_bOwnedWindows && IsOwnedFloatingWindow(pWidget->window(), m_pWindow)
                 && !FieldKeepsKey(pField, pKey)))
            return false;
        // Escape in a floating dialog that is confirmed with OK cancels it.
        if (pKey->key() == Qt::Key_Escape && !pKey->modifiers() && pWidget->window() != m_pWindow
            && HasOkButton(pWidget->window()))
            return false;
        const UINT nCommand = QxFindAccelerator(m_hAccel, NormalizedKey(pKey->key(), pKey->modifiers()));
        if (nCommand == 0)
            return false;
        // A key whose command nothing handles yet stays an ordinary key of
        // the window that has the keyboard.
        AFX_CMDHANDLERINFO info;
        if (!m_pFrame->OnCmdMsg(nCommand, CN_COMMAND, nullptr, &info))
            return false;
        if (pEvent->type() == QEvent::ShortcutOverride) {
            // The key is ours: no shortcut of a child takes it.
            pEvent->accept();
            return true;
        }
        // The command runs only when its update handler enables it.
        if (QxIsCommandEnabled(m_pFrame, nCommand))
            m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nCommand), 1), 0);
        return true;
    }

private:
    CFrameWnd* m_pFrame;
    QPointer<QWidget> m_pWindow;
    HACCEL m_hAccel;
    bool m_bOwnedWindows = false;
};

} // namespace

void QxKeepEditingKeys(CWnd* pControl)
{
    if (QWidget* pWidget = pControl ? pControl->GetWidget() : nullptr)
        pWidget->setProperty(kKeepsEditingKeys, true);
}

HACCEL LoadAccelerators(UINT nIDResource)
{
    static std::map<UINT, std::unique_ptr<QxAccelTable>> tables;
    auto it = tables.find(nIDResource);
    if (it != tables.end())
        return it->second.get();
    auto pTable = std::make_unique<QxAccelTable>();
    pTable->nID = nIDResource;
    if (!ReadTable(nIDResource, *pTable))
        pTable.reset();
    HACCEL hAccel = pTable.get();
    tables.emplace(nIDResource, std::move(pTable));
    return hAccel;
}

UINT QxFindAccelerator(HACCEL hAccel, int nKey)
{
    if (!hAccel)
        return 0;
    for (const QxAccelEntry& entry : hAccel->entries)
        if (entry.nKey == nKey)
            return entry.nCommand;
    return 0;
}

void QxRelayAccelerators(CWnd* pWindow, CFrameWnd* pFrame, HACCEL hAccel)
{
    QWidget* pWidget = pWindow ? pWindow->GetWidget() : nullptr;
    if (!pWidget || !pFrame)
        return;
    delete pWidget->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly);
    if (hAccel)
        new QxAccelFilter(pWidget, pFrame, hAccel);
}

void QxInstallAccelerators(CFrameWnd* pFrame, HACCEL hAccel)
{
    QWidget* pWindow = pFrame ? pFrame->GetWidget() : nullptr;
    if (!pWindow)
        return;
    auto* pFilter = static_cast<QxAccelFilter*>(pWindow->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly));
    if (!hAccel) {
        delete pFilter;
        return;
    }
    if (pFilter)
        pFilter->SetTable(hAccel);
    else
        new QxAccelFilter(pFrame, hAccel);
}
