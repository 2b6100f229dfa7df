// CSetDpi: gives an existing dialog a font scaled by a pixels-per-inch value
// of the program's choosing, and lays the dialog and its controls out again
// for that font from the dialog's own template. The tool palettes and their
// option pages attach one when they are initialised, with the application's
// palette font scale, so that their text follows the icon size and spacing
// preferences rather than the screen's resolution. Detaching puts the
// dialog's previous font back (positions stay scaled).
//
// The font's height in pixels is the template's point size times the scale
// over 72, rounded; dialog units become pixels by the scaled font's average
// character width (a quarter of it per horizontal unit) and height (an
// eighth per vertical unit). A template without a font of its own is taken
// as 8-point "Tahoma" of weight 400.
//
// Controls are matched to the template's items in order: each item's window
// is looked for among the children after the previous item's window, by its
// control id; an item without a window ends the layout there. Controls that
// the template does not list keep their places and fonts.
#pragma once

#include "platform/Dialog.h"
#include "platform/Gdi.h"

#include <memory>

class CSetDpi
{
public:
    CSetDpi();
    // Detaches.
    ~CSetDpi();
    CSetDpi(const CSetDpi&) = delete;
    CSetDpi& operator=(const CSetDpi&) = delete;

    // Scales hWnd (after its controls exist) from template nTemplateId of the
    // module hInstance, for dDpi pixels per inch. Attaching again detaches first.
    void Attach(HINSTANCE hInstance, HWND hWnd, UINT nTemplateId, double dDpi);
    // Gives the dialog and the controls of its template their previous font
    // back and deletes the scaled font; nothing when not attached.
    void Detach();

    BOOL IsAttached() const { return m_hWnd != nullptr; }
    // The scaled font while attached, else null.
    const CFont* GetScaledFont() const { return m_pScaledFont.get(); }

    // The character height in pixels (the font's negative height) that a
    // template font of nPointSize points gets at dDpi.
    static int ScaledFontHeight(int nPointSize, double dDpi);

private:
    UINT m_nTemplateId = 0;
    HINSTANCE m_hInstance = nullptr;
    HWND m_hWnd = nullptr;
    std::unique_ptr<CFont> m_pScaledFont;
    CSavedFont m_PreviousFont;
};
