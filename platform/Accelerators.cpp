#include "platform/Accelerators.h"

#include "platform/CmdTarget.h"
#include "platform/FrameWnd.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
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

// Takes the frame's keys before the window that has the keyboard sees them.
class QxAccelFilter : public QObject
{
public:
    QxAccelFilter(CFrameWnd* pFrame, HACCEL hAccel) : QxAccelFilter(pFrame->GetWidget(), pFrame, hAccel) {}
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
        if (!pWidget || !m_pWindow || pWidget->window() != m_pWindow)
            return false;
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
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
};

} // namespace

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
