// CFontDialog: the system's font chooser, started from a font description
// and answering the face, the size in tenths of a point, the weight, the
// italic flag and the character set chosen.
//
// Tests: a responder (SetResponder) answers DoModal instead of the system's
// window; it may set the choice (SetChoice) and returns IDOK or IDCANCEL.
#pragma once

#include "platform/Gdi.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CWnd;

// What the chooser offers.
constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_TTONLY = 0x00040000;

class CFontDialog
{
public:
    // plfInitial: the font shown first (its height in pixels at 96 per inch
    // when negative); null starts from the chooser's default.
    explicit CFontDialog(const LOGFONT* plfInitial = nullptr, DWORD dwFlags = CF_SCREENFONTS,
                         CWnd* pParentWnd = nullptr);
    virtual ~CFontDialog() = default;

    virtual INT_PTR DoModal();

    CString GetFaceName() const { return m_strFace; }
    int GetSize() const { return m_nPointTenths; }   // tenths of a point
    int GetWeight() const { return m_nWeight; }
    BOOL IsItalic() const { return m_bItalic; }
    BYTE GetCharSet() const { return m_nCharSet; }
    DWORD GetFlags() const { return m_dwFlags; }

    // The choice, as the chooser leaves it.
    void SetChoice(const CString& face, int nPointTenths, int nWeight, BOOL bItalic, BYTE nCharSet = 0);

    using Responder = std::function<INT_PTR(CFontDialog& dialog)>;
    // Installs a responder (or none); answers the previous one.
    static Responder SetResponder(Responder responder);

    LOGFONT m_lf{};

private:
    DWORD m_dwFlags;
    CWnd* m_pParent;
    CString m_strFace;
    int m_nPointTenths = 0;
    int m_nWeight = 400;
    BOOL m_bItalic = FALSE;
    BYTE m_nCharSet = 0;
};
