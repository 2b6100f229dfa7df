// Text overlays: copies, list labels and records. The dialog that edits
// one is in components/dialogs/SlideContentDlg.cpp.
#include "components/SlidePage.h"

#include "file/ZivTagStream.h"
#include "file/ZivTextLines.h"

void CTextOverlayItem::GetListLabel(CString& label) const
{
    CString text = m_strText;
    text.Remove('\r');
    text.Remove('\n');
    label = text.Left(100);
}

BOOL CTextOverlayItem::Save(ZivOutStream& out) const
{
    if (m_nValid != 1) {
        out.Context().WriteBugReport("bad CTextOverlayItem");
        return FALSE;
    }
    out.Line("$toi$");
    out.Item("$l$", m_nX);
    out.Item("$t$", m_nY);
    out.Item("$r$", m_nRadius);
    out.Item("$h$", m_nHeight);
    out.Item("$ra$", m_bFromBottom);
    if (m_strText.Find('\r') >= 0 || m_strText.Find('\n') >= 0) {
        out.Line("$txm$");
        ZivWriteTextLines(out, m_strText);
        out.Line(kZivTextLinesEnd);
    } else {
        out.Item("$tx$", m_strText);
    }
    out.Item("$ur$", m_strLink);
    out.Item("$bg$", m_crFill);
    out.Item("$bo$", m_crBorder);
    return out.Good() ? TRUE : FALSE;
}

BOOL CTextOverlayItem::Load(ZivInStream& in, char* line)
{
    // The messages name the overlay without its class prefix.
    in.Context().m_LoadingClass = "TextOverlayItem";
    if (!in.ReadIntItem(line, "$l$", nullptr, nullptr, m_nX) || !in.ReadIntItem(line, "$t$", nullptr, nullptr, m_nY)
        || !in.ReadIntItem(line, "$r$", nullptr, nullptr, m_nRadius)
        || !in.ReadIntItem(line, "$h$", nullptr, nullptr, m_nHeight)
        || !in.ReadIntItem(line, "$ra$", nullptr, nullptr, m_bFromBottom, 1))
        return FALSE;
    in.ReadLine(line);
    if (CString(line) == "$tx$") {
        m_strText = in.ReadText(line);
    } else if (CString(line) == "$txm$") {
        CString text;
        if (!ZivReadTextLines(in, text))
            return FALSE;
        m_strText = ZivTextFromCodePage(text, 0);
    } else {
        ZivTagStreamError::ExpectedTag("$tx$ or $txm$", "TextOverlayItem");
        return FALSE;
    }
    if (!in.ExpectTag(line, "$ur$"))
        return FALSE;
    m_strLink = in.ReadText(line);
    int fill = 0, border = 0;
    if (!in.ReadIntItem(line, "$bg$", nullptr, nullptr, fill) || !in.ReadIntItem(line, "$bo$", nullptr, nullptr, border))
        return FALSE;
    m_crFill = static_cast<COLORREF>(fill);
    m_crBorder = static_cast<COLORREF>(border);
    return in.Failed() ? FALSE : TRUE;
}
