// CRichEditCtrl: an edit control for formatted text. Its text has
// character formats (bold, italic, underline, size, colour, face) and
// paragraph formats (alignment, bullets, indents), read and changed for the
// selection; the whole content streams out and in as RTF or plain text.
//
// Sizes: character heights in twips (20 a point); indents in twips.
// Positions of SetSel / GetSel count characters (UTF-16 units).
//
// The RTF written is the control's own: one font table and one colour
// table, each character run with its full format, paragraphs with their
// alignment, indents and bullets; characters outside ASCII as \uN. The
// reader takes that and the common forms of other writers; what it does not
// know it skips; nesting deeper than it allows, it skips too.
#pragma once

#include "platform/Wnd.h"

#include <string>

class QTextDocument;

// Character format masks and effects.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
constexpr DWORD CFE_STRIKEOUT = 0x0008;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
// Where a character format applies.
constexpr UINT SCF_DEFAULT = 0x0000;
constexpr UINT SCF_SELECTION = 0x0001;
constexpr UINT SCF_ALL = 0x0004;

// Paragraph format masks and values.
constexpr DWORD PFM_STARTINDENT = 0x00000001;
constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
constexpr DWORD PFM_OFFSET = 0x00000004;
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr DWORD PFM_NUMBERING = 0x00000020;
constexpr WORD PFN_BULLET = 1;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;

struct CHARFORMAT
{
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[32];
};

constexpr int MAX_TAB_STOPS = 32;
struct PARAFORMAT
{
    UINT cbSize;
    DWORD dwMask;
    WORD wNumbering;
    WORD wReserved;
    LONG dxStartIndent;
    LONG dxRightIndent;
    LONG dxOffset;
    WORD wAlignment;
    SHORT cTabCount;
    LONG rgxTabs[MAX_TAB_STOPS];
};

// Streaming: the control calls the callback for bytes (stream in: fill at
// most cb bytes of pbBuff and say how many in *pcb, 0 at the end; stream
// out: take cb bytes). A non-zero answer stops the stream and is kept in
// dwError.
typedef DWORD (*EDITSTREAMCALLBACK)(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM
{
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};
constexpr int SF_TEXT = 0x0001;
constexpr int SF_RTF = 0x0002;

class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    // ES_READONLY and ES_MULTILINE as for an edit box.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Replaces the whole content by the stream; answers the number of
    // characters read in. An RTF stream that cannot be read leaves the
    // content empty.
    long StreamIn(int nFormat, EDITSTREAM& es);
    // Hands the whole content to the stream; answers the bytes written.
    long StreamOut(int nFormat, EDITSTREAM& es);

    void SetSel(long nStartChar, long nEndChar); // (0, -1): everything
    void GetSel(long& nStartChar, long& nEndChar) const;
    long GetTextLength() const;
    void ReplaceSel(LPCTSTR lpszNewText);

    // The selection's character format: the mask tells the attributes that
    // are the same over the whole selection (their values in the record).
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    // Applies the attributes of cf.dwMask to the selection (SCF_SELECTION)
    // or to all the text (SCF_ALL). FALSE without a window.
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    BOOL SetCharFormat(CHARFORMAT& cf, UINT nFlags);
    // The paragraph format of the selection's paragraphs (mask as above).
    DWORD GetParaFormat(PARAFORMAT& pf) const;
    BOOL SetParaFormat(PARAFORMAT& pf);

    // Tests: the most bytes the control asks for or hands over at a time.
    void SetStreamChunkSize(int nBytes) { m_nChunk = nBytes > 0 ? nBytes : 4096; }

    // Layer code.
    QTextDocument* GetDocument() const;

private:
    int m_nChunk = 4096;
};

// Layer code, also for the reader's fuzz target: RTF bytes into a document
// (FALSE when the bytes are not RTF) and a document into RTF bytes.
bool QxReadRtf(const std::string& rtf, QTextDocument& document);
std::string QxWriteRtf(const QTextDocument& document);
