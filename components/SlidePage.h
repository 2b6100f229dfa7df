// CTextOverlayItem: a box with text and an optional link drawn over a
// slide or a media-player entry: position, height, corner radius, fill and
// border colours. It is as wide as the component less twice its X position.
//
// Record "$toi$" "$l$" "$t$" "$r$" "$h$" "$ra$", the text ("$tx$", or
// "$txm$" ... "$txe$" for several lines), "$ur$" "$bg$" "$bo$": a child
// record of the slide or playlist entry it follows.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

class CWnd;
class ZivInStream;
class ZivOutStream;

class CTextOverlayItem : public CObject
{
public:
    CTextOverlayItem() = default;
    ~CTextOverlayItem() override = default;

    CTextOverlayItem* Clone() const { return new CTextOverlayItem(*this); }
    // Opens the "Text Overlay" dialog on the overlay; after OK its values
    // replace the overlay's. TRUE after OK.
    BOOL Edit(CWnd* pParent);
    // The first 100 characters of the text without its CRs and LFs.
    void GetListLabel(CString& label) const;

    BOOL Save(ZivOutStream& out) const;
    // Reads the fields after "$toi$".
    BOOL Load(ZivInStream& in, char* line);

    int m_nValid = 1;                  // integrity marker
    int m_nX = 20;                     // "$l$"
    int m_nY = 10;                     // "$t$": from the top, or from the bottom
    int m_nRadius = 6;                 // "$r$"
    int m_nHeight = 30;                // "$h$"
    int m_bFromBottom = 0;             // "$ra$"
    CString m_strText;                 // "$tx$"/"$txm$": lines joined by CR LF
    CString m_strLink;                 // "$ur$"
    COLORREF m_crFill = RGB(255, 255, 255);   // "$bg$"
    COLORREF m_crBorder = RGB(0, 0, 0);       // "$bo$"
};
