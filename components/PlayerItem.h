// CPlayerItem: one entry of a media player's playlist: the media file (an
// MP3, a video or a still picture, by path or "http:" address), its label,
// whether an MP3 comes with frequency data (a ".fd" file beside it), how a
// picture fills the player, and the entry's text overlays with their
// transition and timing. The entry owns its overlays.
//
// Record "$pli$" (a child record of the media player it follows): "$la$",
// "$fi$", "$fd$", "$sm$", "$tt$", "$ot1$", "$ot2$", then the overlays'
// records ("$toi$").
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CShapeMediaPlayer;
class CTextOverlayItem;
class CZivProjectFile;
class ZivInStream;
class ZivOutStream;

class CPlayerItem : public CObject
{
    DECLARE_DYNAMIC(CPlayerItem)
public:
    CPlayerItem();
    ~CPlayerItem() override;
    CPlayerItem(const CPlayerItem&) = delete;
    CPlayerItem& operator=(const CPlayerItem&) = delete;

    // Every saved field and a copy of every overlay; not the missing mark.
    CPlayerItem* Clone() const;

    // --- overlays (the entry owns them)
    int GetOverlayCount() const { return static_cast<int>(m_Overlays.size()); }
    CTextOverlayItem* GetOverlay(int index) const;
    void AddOverlay(CTextOverlayItem* pOverlay);
    BOOL RemoveOverlay(CTextOverlayItem* pOverlay);
    BOOL RemoveOverlayAt(int index);
    void DeleteAllOverlays();

    // The playlist lists' text: the path, and " with frequency data" when
    // the entry carries it.
    void GetDisplayText(CString& text) const;
    // Lets the author edit the entry: the file alone in the HTML5 levels
    // (Video Source), else the whole entry (Media Player Content). Cancel
    // changes nothing. Always TRUE.
    BOOL Edit(CShapeMediaPlayer* pPlayer);
    // Whether the media file can be used: an "http:" address, a file that
    // exists, one of the same name in the folder where a missing file was
    // last found (the path is changed to it), or one the author locates.
    // Otherwise the entry is marked missing and FALSE.
    BOOL LocateFile(CZivProjectFile* pDoc);

    // "$pli$" and the fields, then the overlays; nothing and FALSE (with the
    // trace line "bad CPlayerItem pointer") when the entry is not valid.
    BOOL Save(ZivOutStream& out) const;
    // Reads the fields after "$pli$"; "$sm$" to "$ot2$" from file version 97.
    BOOL Load(ZivInStream& in, char* line);

    int m_nValid = 1;                   // integrity marker
    int m_bFrequencyData = 0;           // "$fd$"
    int m_bFileMissing = 0;             // not saved
    CString m_strLabel;                 // "$la$"
    CString m_strFile;                  // "$fi$"
    int m_nOverlayTransition = 1;       // "$tt$": 0 none, 1 fade, 2-5 slide from top, right, bottom, left
    int m_nScaleMode = 2;               // "$sm$": 0 scale to fit, 1 scale and crop, 2 crop
    int m_nOverlayDuration = 5;         // "$ot1$": seconds
    int m_nOverlayTransitionTime = 0;   // "$ot2$": seconds minus one
    std::vector<std::unique_ptr<CTextOverlayItem>> m_Overlays;
};
