/*
 * Provides a rich text control on top of a QTextEdit: it streams plain text or RTF through the
 * caller's callback and translates character and paragraph records to and from Qt formats.
 * Streaming holds the whole text in memory and passes it in chunks of at most m_nChunk bytes.
 * Format queries take the values of the first piece or paragraph in the selection and clear the
 * mask bit of each attribute on which another differs; the setters change just the attributes
 * whose mask bit is set. Without an attached QTextEdit the methods do nothing or answer 0, FALSE
 * or null.
 */
#include "platform/RichEditCtrl.h"

#include "platform/WndQt.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

// Paragraph helpers shared with the RTF reader (Rtf.cpp).
int QxRtfStartIndentProperty();
int QxRtfOffsetProperty();
int QxRtfRightIndentProperty();
void QxRtfSetParagraph(QTextCursor& cursor, Qt::Alignment alignment, long start, long offset, long right,
                       bool bBullet);

namespace {

QTextEdit* EditOf(const CWnd* pWnd)
{
    return qobject_cast<QTextEdit*>(pWnd->GetWidget());
}

// The character attributes the records carry, as read from a Qt format.
struct CharValues
{
    bool bold, italic, underline, strike;
    LONG height; // twips
    bool autoColour;
    QColor colour;
    QString face;
};

CharValues ValuesOf(const QTextCharFormat& format, const QFont& defaultFont)
{
    CharValues v;
    // Any weight from DemiBold up counts as bold, although SetCharFormat itself writes only Bold
    // or Normal.
    v.bold = format.fontWeight() >= QFont::DemiBold;
    v.italic = format.fontItalic();
    v.underline = format.fontUnderline();
    v.strike = format.fontStrikeOut();
    // A format without a point size of its own falls back to the default font. A twip is a
    // twentieth of a point and the 0.5 rounds to the nearest: 12 points give 240, and 8.33 points
    // (166.6) give 167.
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
    v.height = static_cast<LONG>(points * 20 + 0.5);
    // Text without a foreground of its own has the automatic colour; black only fills the record.
    v.autoColour = !format.hasProperty(QTextFormat::ForegroundBrush);
    v.colour = v.autoColour ? QColor(0, 0, 0) : format.foreground().color();
    const QStringList families = format.fontFamilies().toStringList();
    v.face = families.isEmpty() || families.first().isEmpty() ? defaultFont.family() : families.first();
    return v;
}

// The character formats of the selection, one per piece of text of its
// own format (the format at the caret when nothing is selected).
std::vector<QTextCharFormat> SelectionFormats(const QTextEdit* pEdit)
{
    std::vector<QTextCharFormat> formats;
    const QTextCursor cursor = pEdit->textCursor();
    if (!cursor.hasSelection()) {
        formats.push_back(pEdit->currentCharFormat());
        return formats;
    }
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    const QTextDocument* pDoc = pEdit->document();
    for (QTextBlock block = pDoc->findBlock(start); block.isValid() && block.position() <= end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fs = fragment.position(), fe = fs + fragment.length();
            // A fragment that merely touches the selection does not count: for a selection from 5
            // to 8, the fragment 2 to 5 is left out and 7 to 9 is taken.
            if (fe > start && fs < end)
                formats.push_back(fragment.charFormat());
        }
    }
    // A selection of nothing but a paragraph break holds no fragment. The list must not be empty,
    // because GetSelectionCharFormat takes its front().
    if (formats.empty())
        formats.push_back(cursor.charFormat());
    return formats;
}

// Runs fn on the format of every piece of the selection and sets the
// result; with nothing selected, on the format of what is typed next.
template <class Fn>
void ChangeSelectionFormats(QTextEdit* pEdit, bool bAll, Fn fn)
{
    QTextCursor cursor = pEdit->textCursor();
    int start = cursor.selectionStart(), end = cursor.selectionEnd();
    if (bAll) {
        start = 0;
        // Qt counts the closing paragraph mark, so one less is the last position a cursor can
        // take. An empty document gives 0 and is handled as a bare caret below.
        end = pEdit->document()->characterCount() - 1;
    }
    if (start == end) {
        QTextCharFormat format = pEdit->currentCharFormat();
        fn(format);
        pEdit->setCurrentCharFormat(format);
        return;
    }
    // The pieces first: changing formats splits and merges fragments.
    std::vector<std::pair<int, int>> pieces;
    QTextDocument* pDoc = pEdit->document();
    for (QTextBlock block = pDoc->findBlock(start); block.isValid() && block.position() <= end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clipped to the selection, so that selecting 3 to 6 inside a fragment from 0 to 10
            // changes only 3 to 6.
            const int fs = std::max(start, fragment.position());
            const int fe = std::min(end, fragment.position() + fragment.length());
            if (fe > fs)
                pieces.emplace_back(fs, fe);
        }
    QTextCursor edit(pDoc);
    // The edit block turns the changes to all pieces into one undo step.
    edit.beginEditBlock();
    for (const auto& [fs, fe] : pieces) {
        // A cursor's format is that of the character before it.
        edit.setPosition(fs + 1);
        QTextCharFormat format = edit.charFormat();
        // Setting the position without KeepAnchor drops the old selection, so the next call
        // selects exactly fs to fe.
        edit.setPosition(fs);
        edit.setPosition(fe, QTextCursor::KeepAnchor);
        fn(format);
        // The attributes that fn leaves alone survive, because it worked on a copy of the piece's
        // own format.
        edit.setCharFormat(format);
    }
    edit.endEditBlock();
}

// The blocks of the selection's paragraphs.
std::vector<QTextBlock> SelectionBlocks(const QTextEdit* pEdit)
{
    std::vector<QTextBlock> blocks;
    const QTextCursor cursor = pEdit->textCursor();
    const QTextDocument* pDoc = pEdit->document();
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    for (QTextBlock block = pDoc->findBlock(start); block.isValid(); block = block.next()) {
        blocks.push_back(block);
        // The block that holds the end is included, even when the selection stops at its very
        // start. With paragraphs "ab" and "cd" at positions 0 and 3, a selection from 0 to 3
        // yields both; a bare caret yields its own paragraph.
        if (block.contains(end) || block.position() > end)
            break;
    }
    return blocks;
}

WORD AlignmentOf(const QTextBlockFormat& format)
{
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return PFA_RIGHT;
    if (a & Qt::AlignHCenter)
        return PFA_CENTER;
    // Whatever is neither right nor centred reads as left, justified text included.
    return PFA_LEFT;
}

std::string ReadStream(EDITSTREAM& es, int nChunk)
{
    std::string bytes;
    es.dwError = 0;
    if (!es.pfnCallback)
        return bytes;
    std::vector<BYTE> buffer(static_cast<size_t>(nChunk));
    for (;;) {
        LONG cb = 0;
        const DWORD error = es.pfnCallback(es.dwCookie, buffer.data(), nChunk, &cb);
        if (error != 0) {
            // The bytes read before the error are still returned; the caller learns of the failure
            // from dwError alone.
            es.dwError = error;
            break;
        }
        // A successful call that delivers no bytes marks the end of the stream.
        if (cb <= 0)
            break;
        // The count comes from the callback, and the cap keeps the copy inside the buffer when it
        // claims more than nChunk.
        bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min<LONG>(cb, nChunk)));
    }
    return bytes;
}

long WriteStream(EDITSTREAM& es, const std::string& bytes, int nChunk)
{
    es.dwError = 0;
    if (!es.pfnCallback)
        return 0;
    long written = 0;
    std::vector<BYTE> buffer;
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = std::min(bytes.size() - at, static_cast<size_t>(nChunk));
        buffer.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        LONG cb = 0;
        const DWORD error = es.pfnCallback(es.dwCookie, buffer.data(), static_cast<LONG>(n), &cb);
        if (error != 0) {
            es.dwError = error;
            break;
        }
        // A callback that takes nothing would be offered the same bytes forever, so the loop ends
        // here without an error.
        if (cb <= 0)
            break;
        written += std::min<LONG>(cb, static_cast<LONG>(n));
        // Moves on by what was taken, not by what was offered: with chunks of 4, a callback that
        // takes 3 is next offered the data from byte 3.
        at += static_cast<size_t>(std::min<LONG>(cb, static_cast<LONG>(n)));
    }
    return written;
}

} // namespace

CRichEditCtrl::CRichEditCtrl() = default;
CRichEditCtrl::~CRichEditCtrl() = default;

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* pParent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    // A control that already has a widget is refused, as is a parent without one.
    if (GetWidget() || !pParent)
        return FALSE;
    auto* pEdit = new QTextEdit(pParent);
    pEdit->setAcceptRichText(false); // pasted text comes in as text
    pEdit->setReadOnly((dwStyle & 0x0800) != 0);
    pEdit->setGeometry(QxToQRect(rect));
    // Sizes are points: a font given in pixels gets a point size.
    QFont font = pEdit->font();
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(10);
    // This font is the fallback for text without its own size or face, so the point size ensured
    // above is what ValuesOf relies on.
    pEdit->document()->setDefaultFont(font);
    AttachWidget(pEdit, nID);
    ApplyCreateStyle(dwStyle);
    return TRUE;
}

QTextDocument* CRichEditCtrl::GetDocument() const
{
    QTextEdit* pEdit = EditOf(this);
    return pEdit ? pEdit->document() : nullptr;
}

long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es)
{
    QTextEdit* pEdit = EditOf(this);
    if (!pEdit)
        return 0;
    const std::string bytes = ReadStream(es, m_nChunk);
    QTextDocument* pDoc = pEdit->document();
    // Held across the load and set again afterwards, so that the fallback size and face stay the
    // same whatever the load does to them.
    const QFont font = pDoc->defaultFont();
    if (nFormat & SF_RTF) {
        // RTF that cannot be read leaves an empty document, not a partly filled one.
        if (!QxReadRtf(bytes, *pDoc))
            pDoc->clear();
    } else {
        pDoc->setPlainText(QxFromCrLf(QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()))));
    }
    pDoc->setDefaultFont(font);
    // A new cursor stands at position 0, so loading drops the old selection and puts the caret at
    // the start.
    QTextCursor cursor(pDoc);
    pEdit->setTextCursor(cursor);
    // The answer counts characters of the document, not bytes taken from the stream.
    return pDoc->characterCount() - 1;
}

long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es)
{
    QTextEdit* pEdit = EditOf(this);
    if (!pEdit)
        return 0;
    std::string bytes;
    if (nFormat & SF_RTF) {
        bytes = QxWriteRtf(*pEdit->document());
    } else {
        QString text = pEdit->document()->toPlainText();
        // U+2028 is the line separator, which Qt uses for a line break inside a paragraph; it goes
        // out as an ordinary line end.
        text.replace(QChar(0x2028), QLatin1Char('\n'));
        const QByteArray utf8 = QxToCrLf(text).toUtf8();
        bytes.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    // Answers the bytes the callback accepted, which can be fewer than the text has.
    return WriteStream(es, bytes, m_nChunk);
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    QTextEdit* pEdit = EditOf(this);
    if (!pEdit)
        return;
    const long nLength = GetTextLength();
    QTextCursor cursor(pEdit->document());
    // A negative start removes the selection and leaves the caret where it is.
    if (nStartChar < 0) {
        cursor.setPosition(pEdit->textCursor().position());
    } else {
        // A negative end stands for the end of the text, so 0 and -1 select everything. Both ends
        // are capped because QTextCursor does not move to a position outside the document.
        if (nEndChar < 0 || nEndChar > nLength)
            nEndChar = nLength;
        cursor.setPosition(static_cast<int>(std::min(nStartChar, nLength)));
        cursor.setPosition(static_cast<int>(nEndChar), QTextCursor::KeepAnchor);
    }
    pEdit->setTextCursor(cursor);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    QTextEdit* pEdit = EditOf(this);
    // The smaller position comes first, whichever end the caret is at; without a selection both
    // are the caret.
    nStartChar = pEdit ? pEdit->textCursor().selectionStart() : 0;
    nEndChar = pEdit ? pEdit->textCursor().selectionEnd() : 0;
}

long CRichEditCtrl::GetTextLength() const
{
    QTextEdit* pEdit = EditOf(this);
    // Leaves out Qt's closing paragraph mark. A break between paragraphs counts as one character,
    // so "ab" and "cd" make 5, in step with the positions of SetSel and GetSel.
    return pEdit ? pEdit->document()->characterCount() - 1 : 0;
}

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText)
{
    if (QTextEdit* pEdit = EditOf(this)) {
        // textCursor() hands out a copy. insertText replaces its selection, and setting it back
        // moves the visible caret behind the new text.
        QTextCursor cursor = pEdit->textCursor();
        cursor.insertText(QxFromCrLf(QxToQString(lpszNewText)));
        pEdit->setTextCursor(cursor);
    }
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    QTextEdit* pEdit = EditOf(this);
    // Has to be saved first, because the memset wipes the caller's mask.
    const DWORD dwAsked = cf.dwMask;
    std::memset(&cf, 0, sizeof(cf));
    cf.cbSize = sizeof(CHARFORMAT);
    if (!pEdit)
        return 0;
    const QFont font = pEdit->document()->defaultFont();
    const std::vector<QTextCharFormat> formats = SelectionFormats(pEdit);
    const CharValues first = ValuesOf(formats.front(), font);
    DWORD dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE;
    for (size_t i = 1; i < formats.size(); ++i) {
        const CharValues v = ValuesOf(formats[i], font);
        if (v.bold != first.bold)
            dwMask &= ~CFM_BOLD;
        if (v.italic != first.italic)
            dwMask &= ~CFM_ITALIC;
        if (v.underline != first.underline)
            dwMask &= ~CFM_UNDERLINE;
        if (v.strike != first.strike)
            dwMask &= ~CFM_STRIKEOUT;
        if (v.height != first.height)
            dwMask &= ~CFM_SIZE;
        // Automatic colour and an explicit black both carry black, so the flag is compared as well
        // as the colour.
        if (v.autoColour != first.autoColour || v.colour != first.colour)
            dwMask &= ~CFM_COLOR;
        if (v.face != first.face)
            dwMask &= ~CFM_FACE;
    }
    // A mask of 0 asks for everything. Otherwise only what is both asked for and uniform remains:
    // bold and size asked over text of mixed sizes but one weight answers CFM_BOLD.
    if (dwAsked)
        dwMask &= dwAsked;
    cf.dwMask = dwMask;
    // The values are those of the first piece even where the mask bit was cleared, so a caller has
    // to test dwMask before using one.
    cf.dwEffects = (first.bold ? CFE_BOLD : 0) | (first.italic ? CFE_ITALIC : 0) |
                   (first.underline ? CFE_UNDERLINE : 0) | (first.strike ? CFE_STRIKEOUT : 0) |
                   (first.autoColour ? CFE_AUTOCOLOR : 0);
    cf.yHeight = first.height;
    cf.crTextColor = RGB(first.colour.red(), first.colour.green(), first.colour.blue());
    const QByteArray face = first.face.toUtf8();
    // The last byte is never written and stays zero from the memset, which ends a name that was
    // cut.
    std::strncpy(cf.szFaceName, face.constData(), sizeof(cf.szFaceName) - 1);
    return dwMask;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    return SetCharFormat(cf, SCF_SELECTION);
}

BOOL CRichEditCtrl::SetCharFormat(CHARFORMAT& cf, UINT nFlags)
{
    QTextEdit* pEdit = EditOf(this);
    if (!pEdit)
        return FALSE;
    const CHARFORMAT record = cf;
    ChangeSelectionFormats(pEdit, (nFlags & SCF_ALL) != 0, [&record](QTextCharFormat& format) {
        if (record.dwMask & CFM_BOLD)
            format.setFontWeight((record.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
        if (record.dwMask & CFM_ITALIC)
            format.setFontItalic((record.dwEffects & CFE_ITALIC) != 0);
        if (record.dwMask & CFM_UNDERLINE)
            format.setFontUnderline((record.dwEffects & CFE_UNDERLINE) != 0);
        if (record.dwMask & CFM_STRIKEOUT)
            format.setFontStrikeOut((record.dwEffects & CFE_STRIKEOUT) != 0);
        // A height of 0 or less is ignored; 240 twips set 12 points.
        if ((record.dwMask & CFM_SIZE) && record.yHeight > 0)
            format.setFontPointSize(record.yHeight / 20.0);
        if (record.dwMask & CFM_COLOR) {
            // Removing the foreground, instead of setting black, is what lets ValuesOf recognise
            // the automatic colour again.
            if (record.dwEffects & CFE_AUTOCOLOR)
                format.clearForeground();
            else
                format.setForeground(QColor(GetRValue(record.crTextColor), GetGValue(record.crTextColor),
                                            GetBValue(record.crTextColor)));
        }
        if (record.dwMask & CFM_FACE) {
            // The name ends at its terminator or after 32 bytes, whichever comes first.
            const QString face = QString::fromUtf8(record.szFaceName, static_cast<int>(strnlen(record.szFaceName, 32)));
            format.setFontFamilies(QStringList{face});
        }
    });
    return TRUE;
}

DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const
{
    QTextEdit* pEdit = EditOf(this);
    std::memset(&pf, 0, sizeof(pf));
    pf.cbSize = sizeof(PARAFORMAT);
    if (!pEdit)
        return 0;
    const std::vector<QTextBlock> blocks = SelectionBlocks(pEdit);
    if (blocks.empty())
        return 0;
    auto valuesOf = [](const QTextBlock& block, PARAFORMAT& out) {
        const QTextBlockFormat format = block.blockFormat();
        out.wAlignment = AlignmentOf(format);
        // Membership in any list reads as a bullet, whatever the list's style.
        out.wNumbering = block.textList() ? PFN_BULLET : 0;
        // The indents live in block properties of their own; one that was never set converts to 0.
        out.dxStartIndent = format.property(QxRtfStartIndentProperty()).toInt();
        out.dxOffset = format.property(QxRtfOffsetProperty()).toInt();
        out.dxRightIndent = format.property(QxRtfRightIndentProperty()).toInt();
    };
    valuesOf(blocks.front(), pf);
    DWORD dwMask = PFM_ALIGNMENT | PFM_NUMBERING | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT;
    for (size_t i = 1; i < blocks.size(); ++i) {
        PARAFORMAT other{};
        valuesOf(blocks[i], other);
        if (other.wAlignment != pf.wAlignment)
            dwMask &= ~PFM_ALIGNMENT;
        if (other.wNumbering != pf.wNumbering)
            dwMask &= ~PFM_NUMBERING;
        if (other.dxStartIndent != pf.dxStartIndent)
            dwMask &= ~PFM_STARTINDENT;
        if (other.dxOffset != pf.dxOffset)
            dwMask &= ~PFM_OFFSET;
        if (other.dxRightIndent != pf.dxRightIndent)
            dwMask &= ~PFM_RIGHTINDENT;
    }
    // As with characters, a field whose bit is missing here holds just the first paragraph's
    // value.
    pf.dwMask = dwMask;
    return dwMask;
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf)
{
    QTextEdit* pEdit = EditOf(this);
    if (!pEdit)
        return FALSE;
    const std::vector<QTextBlock> blocks = SelectionBlocks(pEdit);
    QTextCursor cursor(pEdit->document());
    // Groups the changes to all paragraphs into one undo step.
    cursor.beginEditBlock();
    for (const QTextBlock& block : blocks) {
        cursor.setPosition(block.position());
        // QxRtfSetParagraph takes all values of a paragraph together, so the present ones are read
        // first and the masked fields laid over them. A call that sets only the alignment thus
        // passes the old indents and bullet on unchanged.
        const QTextBlockFormat format = block.blockFormat();
        Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        long start = format.property(QxRtfStartIndentProperty()).toInt();
        long offset = format.property(QxRtfOffsetProperty()).toInt();
        long right = format.property(QxRtfRightIndentProperty()).toInt();
        bool bBullet = block.textList() != nullptr;
        // An alignment code other than right or centre becomes left.
        if (pf.dwMask & PFM_ALIGNMENT)
            alignment = pf.wAlignment == PFA_RIGHT ? Qt::AlignRight : pf.wAlignment == PFA_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
        if (pf.dwMask & PFM_STARTINDENT)
            start = pf.dxStartIndent;
        if (pf.dwMask & PFM_OFFSET)
            offset = pf.dxOffset;
        if (pf.dwMask & PFM_RIGHTINDENT)
            right = pf.dxRightIndent;
        // Any numbering other than PFN_BULLET asks for a paragraph without a bullet.
        if (pf.dwMask & PFM_NUMBERING)
            bBullet = pf.wNumbering == PFN_BULLET;
        QxRtfSetParagraph(cursor, alignment, start, offset, right, bBullet);
    }
    cursor.endEditBlock();
    return TRUE;
}
