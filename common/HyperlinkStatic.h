// CHyperlinkStatic: a static text drawn as a blue underlined link. A click
// on the text (not beside it) opens the link's address in the desktop's
// program for it, or, when a help id is set, the context-help window. Over
// the text the mouse shows the link cursor.
#pragma once

#include "platform/Controls.h"
#include "platform/Cursor.h"
#include "platform/Gdi.h"

class CHyperlinkStatic : public CStatic
{
    DECLARE_DYNAMIC(CHyperlinkStatic)
public:
    CHyperlinkStatic();
    ~CHyperlinkStatic() override;

    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = IDC_STATIC);
    // Takes over the dialog's static nID; the caption is its text.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // The caption is measured again before its next use.
    void SetCaption(const CString& caption);
    void SetURL(const CString& url) { m_strURL = url; }
    // A click opens the context help of the id instead of the address.
    void SetHelpId(int nHelpId);

    const CString& GetCaption() const { return m_strCaption; }
    const CString& GetURL() const { return m_strURL; }
    // Whether a client point lies on the drawn caption.
    BOOL HitTest(CPoint point) const;
    CSize GetCaptionExtent() const { return m_sizeCaption; }

protected:
    void OnDestroy() override;

private:
    void Subclassed();
    // Opens the context-help window of the help id over the parent (with
    // the dialogs: common/dialogs/HyperlinkStaticHelp.cpp).
    void OpenHelp();
    void CreateLinkFont();
    void MeasureText();
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    LRESULT OnLButtonDown(WPARAM, LPARAM);

    BOOL m_bHelp = FALSE;
    int m_nHelpId = 0;
    CString m_strCaption;
    CString m_strURL;
    CFont m_fontLink;
    CSize m_sizeCaption;
    BYTE m_bFontCreated = 0;
    BYTE m_bHovering = 0;
    BYTE m_bMeasured = 0;
    HCURSOR m_hLinkCursor;
    HCURSOR m_hArrowCursor;
};
