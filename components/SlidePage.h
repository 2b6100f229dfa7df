// CSlidePage: one picture of a slide show: its image file, how it is scaled
// and toned, how long it stays, the transition that brings it in, an
// optional sound, link and label, and its text overlays (captions).
//
// CTextOverlayItem: a box with text and an optional link drawn over a slide:
// position, height, corner radius, fill and border colours. It is as wide as
// the component less twice its X position.
//
// Records, child records of the slide show they follow:
//   "$shp$" "$em$" "$tr$" "$sm$" "$tt$" "$it$" "$to$" "$tt$" "$ei$" "$es$"
//           "$im$" "$au$" "$bg$" "$lab$" "$ot1$" "$ot2$" "$hyp$" "$tar$",
//   then the slide's HTML5 transition ("$th5$") and its overlays;
//   "$toi$" "$l$" "$t$" "$r$" "$h$" "$ra$", the text ("$tx$", or "$txm$" ...
//           "$txe$" for several lines), "$ur$" "$bg$" "$bo$".
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CExportSwf0;
class CShapeSlideShow;
class CTransitionHtml5Parameters;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

// The transition a new slide starts with.
constexpr char kDefaultSlideTransition[] = "0x4013ff40";

class CTextOverlayItem : public CObject
{
public:
    CTextOverlayItem() = default;
    ~CTextOverlayItem() override = default;

    CTextOverlayItem* Clone() const { return new CTextOverlayItem(*this); }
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

class CSlidePage : public CObject
{
public:
    CSlidePage();
    ~CSlidePage() override;

    // A copy of the slide's settings, HTML5 transition and overlays; the
    // missing flag, export names, asset name and ids stay behind.
    CSlidePage* Clone() const;

    // --- HTML5 transition (owned)
    BOOL HasHtml5Transition() const { return m_pHtml5Transition != nullptr; }
    CTransitionHtml5Parameters* GetHtml5Transition() const { return m_pHtml5Transition.get(); }
    // Deletes the present transition and keeps the given one (none: only
    // deletes).
    void SetHtml5Transition(CTransitionHtml5Parameters* pTransition);
    void DeleteHtml5Transition() { SetHtml5Transition(nullptr); }
    // Hands the transition over to the caller, the slide keeping none.
    CTransitionHtml5Parameters* ReleaseHtml5Transition() { return m_pHtml5Transition.release(); }

    // --- overlays (owned)
    int GetOverlayCount() const { return static_cast<int>(m_Overlays.size()); }
    CTextOverlayItem* GetOverlay(int index) const;
    void AddOverlay(CTextOverlayItem* pOverlay);
    BOOL RemoveOverlay(CTextOverlayItem* pOverlay);
    BOOL RemoveOverlayAt(int index);
    void DeleteAllOverlays() { m_Overlays.clear(); }

    // The image path, and " [link]" when the slide has a link.
    void GetListLabel(CString& label) const;

    // Makes sure the picture's file can be found: as stored, in the folder
    // where missing files were last found, or where the author points to it
    // ("Can't find image file  " and the path); the path follows the file.
    // FALSE, and the slide marked missing, when it stays missing.
    BOOL CheckImageFile(CZivProjectFile* pDoc);

    // The slide's picture as a bitmap character under the next id of the
    // counter; "Can't find slide image ..." and nothing defined when the
    // file is missing or unreadable. FALSE only when the writer failed.
    BOOL ExportImage(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter);
    // The slide's sound (WAV or MP3) as a sound character under the next id
    // of the counter; "Can't find slide sound ..." when the file is missing,
    // and a message when it is of a kind a movie cannot embed; nothing is
    // defined then. FALSE only when the writer failed (an unreadable file
    // stops the export as any sound does).
    BOOL ExportSound(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter);

    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) const;
    // Reads the fields after "$shp$", gated by the file version.
    BOOL Load(ZivInStream& in, char* line);

    int m_nValid = 1;                  // integrity marker
    int m_bEm = 1;                     // "$em$": stored and copied
    int m_bImageMissing = 0;
    int m_nScaleMode = 2;              // "$sm$": 0 fit, 1 scale and crop, 2 crop
    int m_nTransitionTime = 1;         // "$tt$": seconds - 1
    int m_nOverlayDuration = 4;        // "$ot1$"
    int m_nOverlayTransitionTime = 0;  // "$ot2$": seconds - 1
    int m_nSlideDuration = 4;          // "$it$"
    int m_nTone = 0;                   // "$to$": normal, sepia, B/W, colour channels, ease out, bounce
    int m_bExternalImage = 0;          // "$ei$": loaded beside the movie
    int m_bExternalSound = 1;          // "$es$"
    int m_nOverlayTransition = 1;      // second "$tt$": none, fade, slide from top/right/bottom/left
    CString m_strLabel;                // "$lab$"
    CString m_strTransition;           // "$tr$": hexadecimal identifier
    CString m_strImage;                // "$im$"
    CString m_strImageExportName;      // "ZC8_SLIDEIMAGE_n" of the last ActionScript 1/2 export
    CString m_strImageAsset;           // "Image_n" of the last ActionScript 3 export
    CString m_strHtml5ClassName;       // the transition's class in the last HTML5 page
    CString m_strSound;                // "$au$"
    CString m_strSoundExportName;
    CString m_strLink;                 // "$hyp$"
    CString m_strLinkTarget;           // "$tar$"
    COLORREF m_crBackground = RGB(255, 255, 255);   // "$bg$"
    WORD m_nImageId = 0;               // character ids of the last export
    WORD m_nSoundId = 0;
    std::vector<std::unique_ptr<CTextOverlayItem>> m_Overlays;

private:
    std::unique_ptr<CTransitionHtml5Parameters> m_pHtml5Transition;   // "$th5$"
};
