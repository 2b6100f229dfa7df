// Printing of the script editor's text: plain text in "Arial" at the script
// font size plus 2 points, wrapped at blanks to the page width.
#include "app/ScriptEditorDlg.h"

#include "platform/Gdi.h"
#include "platform/Print.h"

#include <cstring>

void QxWrapPrintLines(const CString& text, int nPageWidth, const std::function<int(const CString&)>& measure,
                      CStringArray& lines)
{
    const int nLength = text.GetLength();
    int nPos = 0;
    while (nPos < nLength) {
        CString line;
        BOOL bFull = FALSE;
        while (nPos < nLength) {
            const char ch = text[nPos];
            if (ch == '\r') {
                ++nPos;
                if (nPos < nLength && text[nPos] == '\n')
                    ++nPos;
                break;
            }
            if (ch == '\n') {
                ++nPos;
                break;
            }
            line += ch;
            ++nPos;
            if (measure(line) >= nPageWidth) {
                bFull = TRUE;
                break;
            }
        }
        if (bFull && line[line.GetLength() - 1] != ' ') {
            const int nBlank = line.ReverseFind(' ');
            // A line keeps at least its first character, so that a glyph
            // wider than the page still moves the text on.
            int nKeep = nBlank >= 0 ? nBlank + 1 : line.GetLength() - 1;
            if (nKeep < 1)
                nKeep = 1;
            // Whole UTF-8 characters only.
            while (nKeep < line.GetLength() && (static_cast<BYTE>(line[nKeep]) & 0xC0) == 0x80)
                ++nKeep;
            nPos -= line.GetLength() - nKeep;
            line = line.Left(nKeep);
        }
        lines.Add(line);
    }
}

namespace {

int ScaleFontHeight(int nPoints, int nPixelsPerInch)
{
    return static_cast<int>((static_cast<long long>(nPoints) * nPixelsPerInch + 36) / 72);
}

} // namespace

int QxPrintScript(const CString& text, int nScriptFontSize, CWnd* pParent)
{
    CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC, pParent);
    if (dialog.DoModal() != IDOK || !dialog.MakePrinterDC())
        return 0;
    CPrinterDC* pDC = dialog.GetPrinterDC();
    if (!pDC)
        return 0;
    BOOL bGood = pDC->StartDoc("") > 0;
    const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
    const int nPageHeight = pDC->GetDeviceCaps(VERTRES);

    LOGFONT lf{};
    lf.lfHeight = -ScaleFontHeight(nScriptFontSize + 2, pDC->GetDeviceCaps(LOGPIXELSY));
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);

    CStringArray lines;
    QxWrapPrintLines(text, nPageWidth, [pDC](const CString& line) { return pDC->GetTextExtent(line).cx; }, lines);
    const int nLineHeight = pDC->GetTextExtent("A").cy;
    const int nLinesPerPage = nLineHeight > 0 ? nPageHeight / nLineHeight : 0;
    // A page that holds no line prints nothing: the job is given up.
    if (nLinesPerPage < 1)
        bGood = FALSE;
    const int nLines = static_cast<int>(lines.GetSize());
    const int nPages = bGood ? (nLines + nLinesPerPage - 1) / nLinesPerPage : 0;

    for (int nPage = 0; nPage < nPages && bGood; ++nPage) {
        if (pDC->StartPage() <= 0) {
            bGood = FALSE;
            break;
        }
        const int nFirst = nPage * nLinesPerPage;
        for (int i = nFirst; i < nLines && i < nFirst + nLinesPerPage; ++i)
            pDC->TextOut(0, (i - nFirst) * nLineHeight, lines[i]);
        bGood = pDC->EndPage() > 0;
    }
    pDC->SelectObject(pOldFont);
    if (bGood)
        pDC->EndDoc();
    else
        pDC->AbortDoc();
    return bGood ? nLinesPerPage : 0;
}
