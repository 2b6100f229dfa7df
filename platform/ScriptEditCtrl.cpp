#include "platform/ScriptEditCtrl.h"

#include "platform/WndQt.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include <algorithm>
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
};

} // namespace

// Colours each block by the control's line parser; the block state is the
// parser's line state.
class CScriptEditCtrl::Highlighter : public QSyntaxHighlighter
{
public:
    Highlighter(CScriptEditCtrl* pOwner, QTextDocument* pDocument) : QSyntaxHighlighter(pDocument), m_pOwner(pOwner)
    {
        for (const ColourEntry& entry : kColours) {
            QTextCharFormat format;
            format.setForeground(ToQColor(entry.colour));
            m_formats[entry.nIndex] = format;
        }
    }

protected:
    void highlightBlock(const QString& text) override
    {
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

private:
    CScriptEditCtrl* m_pOwner;
    QTextCharFormat m_formats[16];
    std::vector<QxColourBlock> m_blocks;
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
CScriptEditCtrl::~CScriptEditCtrl() = default;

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
    m_pHighlighter = new Highlighter(this, pEdit->document());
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
    pEdit->setPlainText(plain);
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
        m_pHighlighter->rehighlight();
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
