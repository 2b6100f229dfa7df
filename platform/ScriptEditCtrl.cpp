#include "platform/ScriptEditCtrl.h"

#include "platform/WndQt.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

IMPLEMENT_DYNAMIC(CScriptEditCtrl, CWnd)

BOOL QxIsAlnumCode(unsigned code)
{
    if (code < 0x80)
        return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    return QChar::isLetterOrNumber(static_cast<char32_t>(code)) ? TRUE : FALSE;
}

void QxSetToolTip(CWnd* pWnd, LPCTSTR lpszTip)
{
    if (pWnd && pWnd->GetWidget())
        pWnd->GetWidget()->setToolTip(QxToQString(lpszTip));
}

namespace {

struct ColourEntry
{
    int nIndex;
    COLORREF colour;
};

// The colours of the runs; normal text keeps the palette's text colour.
constexpr ColourEntry kColours[] = {
    {COLORINDEX_KEYWORD, RGB(0, 0, 255)},   {COLORINDEX_COMMENT, RGB(128, 128, 128)},
    {COLORINDEX_NUMBER, RGB(128, 0, 0)},    {COLORINDEX_STRING, RGB(255, 0, 0)},
    {COLORINDEX_PREPROCESSOR, RGB(0, 128, 192)},
};

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QTextDocument::FindFlags FindFlags(BOOL bMatchCase, BOOL bWholeWord)
{
    QTextDocument::FindFlags flags;
    if (bMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (bWholeWord)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// The plain text layout of the control, which lays a line out again in
// place when an edit stays inside it. The plain layout finds the widest line
// again by walking every line of the text whenever the widest one gets
// shorter (one keystroke in it): here the line's layout is made the same
// way and the line is repainted, and an edited line narrower than the text
// is handed back to the plain layout a moment after the typing stops, so
// that the width of the text (the horizontal scroll range) comes out as the
// plain layout has it.
class LineLayout : public QPlainTextDocumentLayout
{
public:
    explicit LineLayout(QTextDocument* pDocument) : QPlainTextDocumentLayout(pDocument)
    {
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMs);
        QObject::connect(&m_settle, &QTimer::timeout, this, [this] { Settle(); });
    }

    // Colour changes of many lines one after another, taken as one change of
    // the stretch they cover when the last batch ends (their lines are then
    // laid out as they are drawn, not each at once).
    void BeginBatch() { ++m_nBatch; }
    void EndBatch()
    {
        if (--m_nBatch > 0 || m_nBatchFrom < 0)
            return;
        const int from = m_nBatchFrom, length = m_nBatchTo - m_nBatchFrom;
        m_nBatchFrom = -1;
        documentChanged(from, length, length);
    }

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        const QRectF bounds = QPlainTextDocumentLayout::blockBoundingRect(block);
        if (const QTextLayout* pLayout = block.isValid() ? block.layout() : nullptr; pLayout && pLayout->lineCount() > 0)
            m_lineWidth = pLayout->lineAt(0).width();
        return bounds;
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        if (m_nBatch > 0 && charsRemoved == charsAdded) {
            m_nBatchTo = m_nBatchFrom < 0 ? from + charsAdded : std::max(m_nBatchTo, from + charsAdded);
            m_nBatchFrom = m_nBatchFrom < 0 ? from : std::min(m_nBatchFrom, from);
            return;
        }
        // The text now from `from` on (what was removed is gone) lies in one
        // block, and no block came or went: the edit stayed inside a line.
        QTextDocument* pDoc = document();
        const QTextBlock block = pDoc->findBlock(from);
        const QTextBlock last = pDoc->findBlock(from + qMax(charsAdded, 1) - 1);
        if (block == last && pDoc->blockCount() == m_nBlocks && LayOutInPlace(block))
            return;
        const int before = m_nBlocks;
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        m_nBlocks = pDoc->blockCount();
        // The lines below an added or removed one move by as many.
        if (before > 0 && m_nBlocks != before) {
            const int at = pDoc->findBlock(from).blockNumber();
            for (int& number : m_shorter)
                if (number > at)
                    number = std::max(at, number + m_nBlocks - before);
        }
    }

private:
    static constexpr int kSettleMs = 300;

    static qreal LayoutWidth(const QTextLayout& layout, qreal margin)
    {
        qreal width = 0;
        for (int i = 0; i < layout.lineCount(); ++i)
            width = qMax(width, layout.lineAt(i).naturalTextWidth() + 2 * margin);
        return width;
    }

    // The width the plain layout gives the lines of a block (all have the
    // width of the text area): that of the block's own lines, else of a
    // neighbour's, else the one last seen (setting colours drops the lines
    // of a block); FALSE when none was ever laid out.
    bool LineWidthFor(const QTextBlock& block, qreal& width) const
    {
        for (const QTextBlock& near : {block, block.previous(), block.next()}) {
            const QTextLayout* pLayout = near.isValid() ? near.layout() : nullptr;
            if (pLayout && pLayout->lineCount() > 0) {
                width = m_lineWidth = pLayout->lineAt(0).width();
                return true;
            }
        }
        width = m_lineWidth;
        return m_lineWidth > 0;
    }

    // The block laid out again as the plain layout lays it out; FALSE, for
    // the plain layout to take the edit, when no line width is known, or the
    // block now has another height or line count, or is wider than the text
    // was.
    bool LayOutInPlace(const QTextBlock& block)
    {
        QTextLayout* pLayout = block.isValid() && block.length() > 0 ? block.layout() : nullptr;
        qreal lineWidth = 0;
        if (!pLayout || !LineWidthFor(block, lineWidth))
            return false;
        QTextDocument* pDoc = document();
        const qreal margin = pDoc->documentMargin();
        const bool bLaidOut = pLayout->lineCount() > 0;
        const qreal oldHeight = bLaidOut ? blockBoundingRect(block).height() : 0;
        const int oldLines = block.lineCount();
        const int lines = pDoc->lineCount();
        pLayout->setTextOption(pDoc->defaultTextOption());
        pLayout->beginLayout();
        qreal height = 0;
        for (;;) {
            QTextLine line = pLayout->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(margin, height));
            height += line.height();
            if (line.leading() < 0)
                height += qCeil(line.leading());
        }
        pLayout->endLayout();
        QTextBlock edited = block;
        edited.setLineCount(block.isVisible() ? pLayout->lineCount() : 0);
        const qreal width = LayoutWidth(*pLayout, margin);
        if (pDoc->lineCount() != lines || block.lineCount() != oldLines
            || (bLaidOut && blockBoundingRect(block).height() != oldHeight) || width > documentSize().width())
            return false;
        // The line may be the one the plain layout holds for the widest,
        // now narrower (setting its colours dropped its old lines, so its
        // former width is not known): it goes back to the plain layout.
        if (width < documentSize().width()) {
            if (std::find(m_shorter.begin(), m_shorter.end(), block.blockNumber()) == m_shorter.end())
                m_shorter.push_back(block.blockNumber());
            m_settle.start();
        }
        emit updateBlock(block);
        return true;
    }

    // The edited lines narrower than the text, laid out by the plain layout
    // itself (which finds the widest line again where one of them was it).
    void Settle()
    {
        std::vector<int> shorter;
        shorter.swap(m_shorter);
        for (const int number : shorter) {
            const QTextBlock block = document()->findBlockByNumber(number);
            if (!block.isValid() || !block.layout())
                continue;
            block.layout()->clearLayout();
            ensureBlockLayout(block);
        }
    }

    int m_nBlocks = -1;   // the block count the plain layout last saw
    mutable qreal m_lineWidth = 0;
    std::vector<int> m_shorter;   // block numbers
    QTimer m_settle;
    int m_nBatch = 0;
    int m_nBatchFrom = -1, m_nBatchTo = -1;   // the stretch the batch changed
};

} // namespace

// Colours each block by the control's line parser; the block state is the
// parser's line state. An edit colours its own lines and those after them
// whose starting state changed, through the last line on screen and then for
// a short time only; where it stops, a stretch of lines whose colours may be
// out of date is left, coloured in short runs while the program is idle. A
// new edit above the stretch takes over its start when its colouring reaches
// it; lines of the stretch about to be drawn are coloured first.
//
// The stretch runs from the line at m_staleFrom to the line at m_staleTo.
// Every line before it is coloured from the right state; every line after it
// is coloured from the state its line above holds (or that line holds no
// state yet), so that colouring the stretch in order from its start, and
// going on while the states change, puts every line right.
class CScriptEditCtrl::Highlighter : public QSyntaxHighlighter
{
public:
    Highlighter(CScriptEditCtrl* pOwner, QPlainTextEdit* pEdit)
        : QSyntaxHighlighter(static_cast<QObject*>(pEdit->document())), m_pOwner(pOwner), m_pEdit(pEdit),
          m_staleFrom(pEdit->document()), m_staleTo(pEdit->document())
    {
        for (const ColourEntry& entry : kColours) {
            QTextCharFormat format;
            format.setForeground(ToQColor(entry.colour));
            m_formats[entry.nIndex] = format;
        }
        // An edit is coloured by the highlighter's own handler of the change,
        // run between these two: the first sets the run's bounds, the last
        // keeps the lines the run left.
        QTextDocument* pDocument = pEdit->document();
        connect(pDocument, &QTextDocument::contentsChange, this, [this] { BeginEdit(); });
        setDocument(pDocument);
        connect(pDocument, &QTextDocument::contentsChange, this, [this] { EndEdit(); });
        m_staleFrom.setKeepPositionOnInsert(true);
        m_idle.setInterval(0);
        connect(&m_idle, &QTimer::timeout, this, [this] { ColourOnIdle(); });
        pEdit->viewport()->installEventFilter(this);
    }

    // The control goes: nothing is coloured any more.
    void Detach()
    {
        m_pOwner = nullptr;
        m_bStale = false;
        m_idle.stop();
    }

    // Runs the change (a new text, a colouring of every line), which colours
    // every line it touches at once.
    void ColourWhole(const std::function<void()>& change)
    {
        m_bWhole = true;
        change();
        m_bWhole = false;
        m_bStale = false;
        m_idle.stop();
        ForgetScreen();
    }

    bool IsStale() const { return m_bStale; }

protected:
    void highlightBlock(const QString& text) override
    {
        if (!m_pOwner)
            return;
        if (m_bRun) {
            const int nBlock = currentBlock().blockNumber();
            if (m_nFirstSeen < 0)
                m_nFirstSeen = nBlock;
            m_nLastSeen = nBlock;
            if (m_nCut < 0 && nBlock > m_nThrough && (m_nLinesLeft <= 0 || m_clock.nsecsElapsed() > m_nBudgetNs))
                m_nCut = nBlock;
            if (m_nCut >= 0) {
                // The line keeps its colours and state until its turn.
                for (const QTextLayout::FormatRange& range : currentBlock().layout()->formats())
                    setFormat(range.start, range.length, range.format);
                return;
            }
            if (nBlock > m_nThrough)
                --m_nLinesLeft;
        }
        const int previous = previousBlockState();
        const DWORD dwIn = previous < 0 ? 0 : static_cast<DWORD>(previous);
        m_blocks.clear();
        const DWORD dwOut = m_pOwner->ParseLine(dwIn, reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<int>(text.size()), &m_blocks);
        const int nLength = static_cast<int>(text.size());
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            const int nStart = m_blocks[i].nPos;
            const int nEnd = i + 1 < m_blocks.size() ? m_blocks[i + 1].nPos : nLength;
            const int nColour = m_blocks[i].nColour;
            if (nEnd > nStart && nColour >= 0 && nColour < 16 && m_formats[nColour].isValid())
                setFormat(nStart, nEnd - nStart, m_formats[nColour]);
        }
        setCurrentBlockState(static_cast<int>(dwOut & 0x7FFFFFFF));
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && m_bStale && !m_bBusy && m_nDepth == 0 && m_pOwner)
            ColourScreen();
        return QSyntaxHighlighter::eventFilter(pWatched, pEvent);
    }

private:
    // An edit colours through the screen, then this many more lines at most,
    // for this long at most; a run on idle lasts this long.
    static constexpr int kEditLines = 400;
    static constexpr qint64 kEditNs = 3'000'000;
    static constexpr qint64 kIdleNs = 4'000'000;

    int FirstOnScreen() const { return m_pEdit->verticalScrollBar()->value(); }
    int LastOnScreen() const
    {
        const int nLineHeight = std::max(1, m_pEdit->fontMetrics().lineSpacing());
        return FirstOnScreen() + m_pEdit->viewport()->height() / nLineHeight + 1;
    }

    void BeginEdit()
    {
        if (m_nDepth++ > 0 || m_bBusy)
            return;
        ForgetScreen();
        if (!m_bWhole && m_pOwner)
            StartRun(LastOnScreen(), kEditLines, kEditNs);
    }

    void EndEdit()
    {
        if (--m_nDepth > 0 || m_bBusy || !m_bRun)
            return;
        FinishRun();
        if (m_bStale)
            m_idle.start();
    }

    // The next colouring the highlighter runs may leave the lines from the
    // first after nThrough on to idle time, once nLines lines after it are
    // coloured or nBudgetNs have passed.
    void StartRun(int nThrough, int nLines, qint64 nBudgetNs)
    {
        m_bRun = true;
        m_nThrough = nThrough;
        m_nLinesLeft = nLines;
        m_nBudgetNs = nBudgetNs;
        m_nFirstSeen = m_nLastSeen = m_nCut = -1;
        m_clock.start();
    }

    // The stretch after the run: a run that began where the lines above it
    // were right leaves right every line it coloured; the lines it left
    // join the stretch.
    void FinishRun()
    {
        m_bRun = false;
        if (m_nFirstSeen < 0)
            return;
        int nFrom = m_bStale ? m_staleFrom.blockNumber() : INT_MAX;
        int nTo = m_bStale ? m_staleTo.blockNumber() : -1;
        const int nRight = m_nCut >= 0 ? m_nCut : m_nLastSeen + 1;
        if (m_nFirstSeen <= nFrom && nRight > nFrom)
            nFrom = nRight;
        if (m_nCut >= 0) {
            nFrom = std::min(nFrom, m_nCut);
            nTo = std::max(nTo, m_nLastSeen);
        }
        SetStale(nFrom, nTo);
    }

    void SetStale(int nFrom, int nTo)
    {
        m_bStale = nFrom <= nTo;
        if (!m_bStale)
            return;
        m_staleFrom.setPosition(document()->findBlockByNumber(nFrom).position());
        m_staleTo.setPosition(document()->findBlockByNumber(nTo).position());
    }

    // One run on idle: the stretch coloured from its start for a while.
    void ColourOnIdle()
    {
        if (!m_pOwner || !m_bStale) {
            m_idle.stop();
            return;
        }
        QElapsedTimer clock;
        clock.start();
        m_bBusy = true;
        auto* pLayout = dynamic_cast<LineLayout*>(document()->documentLayout());
        if (pLayout)
            pLayout->BeginBatch();
        while (m_bStale && clock.nsecsElapsed() < kIdleNs) {
            const QTextBlock from = m_staleFrom.block();
            StartRun(from.blockNumber(), INT_MAX, kIdleNs - clock.nsecsElapsed());
            rehighlightBlock(from);
            FinishRun();
        }
        if (pLayout)
            pLayout->EndBatch();
        m_bBusy = false;
        if (!m_bStale)
            m_idle.stop();
    }

    // The lines on screen that lie in the stretch or after it, coloured
    // before they are drawn: the states of the stretch's lines above the
    // screen first (their colours follow on idle), then each line on screen
    // from the one above it. Until the next edit, the lines from the
    // stretch's start through the screen keep right states, and the same
    // screen is not coloured again.
    void ColourScreen()
    {
        const int nFirst = FirstOnScreen(), nLast = LastOnScreen();
        const int nFrom = m_staleFrom.blockNumber();
        if (nLast < nFrom || (nFirst >= m_nShownFrom && nLast <= m_nShownTo))
            return;
        m_bBusy = true;
        int nBlock = std::max(nFrom, m_nStatesTo + 1);
        QTextBlock block = document()->findBlockByNumber(nBlock);
        if (nBlock < nFirst) {
            const int previous = block.previous().isValid() ? block.previous().userState() : -1;
            DWORD dwState = previous < 0 ? 0 : static_cast<DWORD>(previous);
            for (; block.isValid() && nBlock < nFirst; block = block.next(), ++nBlock) {
                const QString text = block.text();
                dwState = m_pOwner->ParseLine(dwState, reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<int>(text.size()), nullptr) & 0x7FFFFFFF;
                block.setUserState(static_cast<int>(dwState));
            }
        }
        block = document()->findBlockByNumber(std::max(nFirst, nFrom));
        int nTo = std::max(m_staleTo.blockNumber(), nLast);
        while (block.isValid() && block.blockNumber() <= nLast) {
            StartRun(nLast, 0, 0);
            rehighlightBlock(block);
            m_bRun = false;
            nTo = std::max(nTo, m_nLastSeen);
            block = m_nCut >= 0 || m_nLastSeen < 0 ? QTextBlock() : document()->findBlockByNumber(m_nLastSeen + 1);
        }
        SetStale(nFrom, nTo);
        m_nStatesTo = std::max(m_nStatesTo, nLast);
        m_nShownFrom = nFirst;
        m_nShownTo = nLast;
        m_bBusy = false;
    }

    // After an edit, no line is known to hold a right state past the
    // stretch's start, and the screen is coloured again before it is drawn.
    void ForgetScreen()
    {
        m_nStatesTo = -1;
        m_nShownFrom = 1;
        m_nShownTo = 0;
    }

    CScriptEditCtrl* m_pOwner;
    QPlainTextEdit* m_pEdit;
    QTextCharFormat m_formats[16];
    std::vector<QxColourBlock> m_blocks;

    bool m_bWhole = false;   // every line is coloured at once
    bool m_bBusy = false;    // colouring on idle or for the screen
    int m_nDepth = 0;        // edits being coloured, one inside another
    // The run under way.
    bool m_bRun = false;
    QElapsedTimer m_clock;
    int m_nThrough = 0, m_nLinesLeft = 0;
    qint64 m_nBudgetNs = 0;
    int m_nFirstSeen = -1, m_nLastSeen = -1, m_nCut = -1;   // block numbers
    // The stretch that waits.
    bool m_bStale = false;
    QTextCursor m_staleFrom, m_staleTo;
    // Since the last edit: the lines from the stretch's start through this
    // one hold right states; the screen of these lines was coloured.
    int m_nStatesTo = -1;
    int m_nShownFrom = 1, m_nShownTo = 0;
    QTimer m_idle;
};

// The control's keys that the text widget does not take itself, or that
// its dialog would otherwise take.
class CScriptEditCtrl::KeyRelay : public QObject
{
public:
    KeyRelay(CScriptEditCtrl* pOwner, QPlainTextEdit* pEdit) : QObject(pEdit), m_pOwner(pOwner)
    {
        pEdit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(pWatched, pEvent);
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const Qt::KeyboardModifiers modifiers =
            pKey->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        std::function<void()> act;
        if (pKey->key() == Qt::Key_Escape && modifiers == Qt::NoModifier)
            act = [] {};
        else if (pKey->key() == Qt::Key_F && modifiers == Qt::ControlModifier)
            act = [this] { PostToParent(ID_EDIT_FIND); };
        else if (pKey->key() == Qt::Key_H && modifiers == Qt::ControlModifier)
            act = [this] { PostToParent(ID_EDIT_REPLACE); };
        else if (pKey->key() == Qt::Key_F3 && modifiers == Qt::NoModifier)
            act = [this] { PostToParent(ID_EDIT_REPEAT); };
        else if (pKey->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
            act = [this] { m_pOwner->Redo(); };
        else if (pKey->key() == Qt::Key_Backspace && modifiers == Qt::AltModifier)
            act = [this] { m_pOwner->Undo(); };
        if (!act)
            return QObject::eventFilter(pWatched, pEvent);
        // The key is the control's: no shortcut of a window takes it first.
        if (pEvent->type() == QEvent::ShortcutOverride) {
            pEvent->accept();
            return true;
        }
        act();
        return true;
    }

private:
    void PostToParent(UINT nCommand)
    {
        if (CWnd* pParent = m_pOwner->GetParent())
            pParent->PostMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    }

    CScriptEditCtrl* m_pOwner;
};

CScriptEditCtrl::CScriptEditCtrl() = default;

CScriptEditCtrl::~CScriptEditCtrl()
{
    // The text widget, and the colouring its document owns, may outlast
    // the control by a moment.
    if (GetEdit() && m_pHighlighter)
        m_pHighlighter->Detach();
}

QPlainTextEdit* CScriptEditCtrl::GetEdit() const
{
    return qobject_cast<QPlainTextEdit*>(GetWidget());
}

BOOL CScriptEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pEdit = new QPlainTextEdit(pParent);
    auto* pDocument = new QTextDocument(pEdit);
    pDocument->setDocumentLayout(new LineLayout(pDocument));
    pEdit->setDocument(pDocument);
    pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    pEdit->setTabChangesFocus(false);
    pEdit->setGeometry(QxToQRect(rect));
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    pEdit->setFont(font);
    m_pHighlighter = new Highlighter(this, pEdit);
    new KeyRelay(this, pEdit);   // owned by the widget
    AttachWidget(pEdit, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

void CScriptEditCtrl::LoadText(const CString& text)
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit)
        return;
    QString plain = QxToQString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QChar('\r'), QChar('\n'));
    pEdit->document()->setUndoRedoEnabled(false);
    m_pHighlighter->ColourWhole([&] { pEdit->setPlainText(plain); });
    pEdit->document()->setUndoRedoEnabled(true);
    pEdit->document()->setModified(false);
    pEdit->moveCursor(QTextCursor::Start);
}

CString CScriptEditCtrl::GetText() const
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit)
        return CString();
    QString joined;
    for (QTextBlock block = pEdit->document()->begin(); block.isValid(); block = block.next()) {
        if (block != pEdit->document()->begin())
            joined += QStringLiteral("\r\n");
        joined += block.text();
    }
    return QxFromQString(joined);
}

int CScriptEditCtrl::GetLineCount() const
{
    QPlainTextEdit* pEdit = GetEdit();
    return pEdit ? pEdit->document()->blockCount() : 0;
}

int CScriptEditCtrl::GetLineLength(int nLine) const
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit)
        return 0;
    QTextBlock block = pEdit->document()->findBlockByNumber(nLine);
    return block.isValid() ? block.length() - 1 : 0;
}

void CScriptEditCtrl::InsertAtCaret(const CString& text)
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit)
        return;
    pEdit->setFocus();
    QString plain = QxToQString(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(QChar('\r'), QChar('\n'));
    QTextCursor cursor = pEdit->textCursor();
    cursor.setPosition(cursor.position());   // keeps a selection's text in place
    cursor.insertText(plain);
    pEdit->setTextCursor(cursor);
    pEdit->ensureCursorVisible();
}

void CScriptEditCtrl::GetCaret(int& nLine, int& nChar) const
{
    nLine = nChar = 0;
    if (QPlainTextEdit* pEdit = GetEdit()) {
        const QTextCursor cursor = pEdit->textCursor();
        nLine = cursor.blockNumber();
        nChar = cursor.positionInBlock();
    }
}

void CScriptEditCtrl::SetCaret(int nLine, int nChar)
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit)
        return;
    QTextBlock block = pEdit->document()->findBlockByNumber(nLine);
    if (!block.isValid())
        block = pEdit->document()->lastBlock();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::clamp(nChar, 0, block.length() - 1));
    pEdit->setTextCursor(cursor);
    pEdit->ensureCursorVisible();
}

BOOL CScriptEditCtrl::IsModified() const
{
    QPlainTextEdit* pEdit = GetEdit();
    return pEdit && pEdit->document()->isModified();
}

void CScriptEditCtrl::SetModified(BOOL bModified)
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->document()->setModified(bModified != FALSE);
}

void CScriptEditCtrl::EmptyUndoBuffer()
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->document()->clearUndoRedoStacks();
}

BOOL CScriptEditCtrl::HasSelection() const
{
    QPlainTextEdit* pEdit = GetEdit();
    return pEdit && pEdit->textCursor().hasSelection();
}

BOOL CScriptEditCtrl::CanPaste() const
{
    QPlainTextEdit* pEdit = GetEdit();
    return pEdit && !pEdit->isReadOnly() && pEdit->canPaste();
}

BOOL CScriptEditCtrl::CanUndo() const
{
    QPlainTextEdit* pEdit = GetEdit();
    return pEdit && pEdit->document()->isUndoAvailable();
}

BOOL CScriptEditCtrl::CanRedo() const
{
    QPlainTextEdit* pEdit = GetEdit();
    return pEdit && pEdit->document()->isRedoAvailable();
}

void CScriptEditCtrl::Cut()
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->cut();
}

void CScriptEditCtrl::Copy()
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->copy();
}

void CScriptEditCtrl::Paste()
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->paste();
}

void CScriptEditCtrl::Undo()
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->undo();
}

void CScriptEditCtrl::Redo()
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->redo();
}

void CScriptEditCtrl::SelectAll()
{
    if (QPlainTextEdit* pEdit = GetEdit())
        pEdit->selectAll();
}

BOOL CScriptEditCtrl::Find(const CString& what, BOOL bMatchCase, BOOL bWholeWord, BOOL bBackward)
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit || what.IsEmpty())
        return FALSE;
    m_strLastFind = what;
    m_bLastMatchCase = bMatchCase;
    m_bLastWholeWord = bWholeWord;
    m_bLastBackward = bBackward;
    const QString needle = QxToQString(what);
    QTextDocument::FindFlags flags = FindFlags(bMatchCase, bWholeWord);
    if (bBackward)
        flags |= QTextDocument::FindBackward;
    // From the selection on (after it, or before it backwards), then once
    // from the other end of the text.
    QTextCursor found = pEdit->document()->find(needle, pEdit->textCursor(), flags);
    if (found.isNull())
        found = pEdit->document()->find(needle, bBackward ? pEdit->document()->characterCount() - 1 : 0, flags);
    if (found.isNull())
        return FALSE;
    pEdit->setTextCursor(found);
    pEdit->ensureCursorVisible();
    return TRUE;
}

BOOL CScriptEditCtrl::FindAgain()
{
    if (m_strLastFind.IsEmpty())
        return FALSE;
    const CString what = m_strLastFind;
    return Find(what, m_bLastMatchCase, m_bLastWholeWord, m_bLastBackward);
}

int CScriptEditCtrl::ReplaceAll(const CString& what, const CString& with, BOOL bMatchCase, BOOL bWholeWord)
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit || what.IsEmpty())
        return 0;
    const QString needle = QxToQString(what);
    const QString replacement = QxToQString(with);
    const QTextDocument::FindFlags flags = FindFlags(bMatchCase, bWholeWord);
    QTextCursor edit(pEdit->document());
    edit.beginEditBlock();
    int nCount = 0;
    QTextCursor found = pEdit->document()->find(needle, 0, flags);
    while (!found.isNull()) {
        found.insertText(replacement);
        ++nCount;
        found = pEdit->document()->find(needle, found.position(), flags);
    }
    edit.endEditBlock();
    return nCount;
}

void CScriptEditCtrl::SetEditFont(const CString& face, int nPointSize, int nWeight)
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit)
        return;
    QFont font(QxToQString(face));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(std::max(1, nPointSize));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(nWeight, 100, 900)));
    pEdit->setFont(font);
}

DWORD CScriptEditCtrl::ParseLine(DWORD dwCookie, const char16_t* pText, int nLength,
                                 std::vector<QxColourBlock>* pBlocks)
{
    (void)pText;
    (void)nLength;
    if (pBlocks)
        pBlocks->push_back({0, COLORINDEX_NORMALTEXT});
    return dwCookie;
}

void CScriptEditCtrl::Recolour()
{
    if (m_pHighlighter)
        m_pHighlighter->ColourWhole([this] { m_pHighlighter->rehighlight(); });
}

BOOL CScriptEditCtrl::IsColouring() const
{
    return m_pHighlighter && m_pHighlighter->IsStale();
}

COLORREF CScriptEditCtrl::GetColour(int nColourIndex)
{
    for (const ColourEntry& entry : kColours)
        if (entry.nIndex == nColourIndex)
            return entry.colour;
    const QColor text = QApplication::palette().color(QPalette::Text);
    return RGB(text.red(), text.green(), text.blue());
}

int CScriptEditCtrl::GetColourAt(int nLine, int nChar) const
{
    QPlainTextEdit* pEdit = GetEdit();
    if (!pEdit)
        return -1;
    const QTextBlock block = pEdit->document()->findBlockByNumber(nLine);
    if (!block.isValid() || nChar < 0 || nChar >= block.length() - 1)
        return -1;
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (nChar < range.start || nChar >= range.start + range.length)
            continue;
        const QColor colour = range.format.foreground().color();
        for (const ColourEntry& entry : kColours)
            if (ToQColor(entry.colour) == colour)
                return entry.nIndex;
    }
    return COLORINDEX_NORMALTEXT;
}
