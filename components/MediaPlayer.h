// The media player and the spectrum analyser.
//
// CShapeMediaPlayer plays a playlist (CPlayerItem) of MP3 files, videos and
// still pictures, with optional text overlays, in the look of a media-player
// style (version 8) or of an ActionScript 3 skin (version 9). It owns its
// entries. Its six skin colours are the display background, the component
// background, the control base and three control colours.
//
// CShapeSpectrumAnalyzer draws level bars of the sound that plays; it exists
// only in ActionScript 3 movies.
#pragma once

#include "components/AS3OnlyComponents.h"

#include <memory>
#include <vector>

class CPlayerItem;

class CShapeMediaPlayer : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeMediaPlayer)
public:
    CShapeMediaPlayer();
    ~CShapeMediaPlayer() override;

    BOOL IsMediaPlayerDefinition() const override { return 1; }
    BOOL IsMediaPlayer() const { return 1; }
    BOOL ComponentTraitB() const override { return 1; }
    BOOL ComponentTraitC() const override { return 1; }
    // The ActionScript 3 build asks every object whether it needs the
    // player class.
    BOOL UsesMediaPlayerClass() const { return 1; }

    // --- the playlist (the player owns its entries)
    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    CPlayerItem* GetItem(int index) const;
    void AddItem(CPlayerItem* pItem);
    BOOL RemoveItem(CPlayerItem* pItem);
    BOOL RemoveItemAt(int index);
    void SwapItems(int i, int j);
    void DeleteAllItems();
    // The same through the definition interface; AddMediaItem takes only
    // a CPlayerItem (anything else is deleted).
    int GetMediaItemCount() const override { return GetItemCount(); }
    CObject* GetMediaItem(int index) const override;
    void AddMediaItem(CObject* pItem) override;
    BOOL RemoveMediaItem(CObject* pItem) override;
    BOOL RemoveMediaItemAt(int index) override { return RemoveItemAt(index); }
    void SwapMediaItems(int i, int j) override { SwapItems(i, j); }
    void DeleteMediaItems() override { DeleteAllItems(); }
    BOOL HasMediaList() const override { return 1; }

    // --- values
    BOOL GetItalic() const override { return m_bItalic; }
    void SetItalic(BOOL value) override { m_bItalic = value ? 1 : 0; }
    const CString& GetStyleName() const { return m_strStyle; }
    void SetStyleName(const CString& name) { m_strStyle = name; }
    void GetMediaStyle(CString& text) const override { text = m_strStyle; }
    void SetMediaStyle(LPCTSTR text) override { m_strStyle = text ? text : ""; }
    int GetMediaSb() const override { return m_bStartPaused; }
    void SetMediaSb(int value) override { m_bStartPaused = value ? 1 : 0; }
    int GetUf() const override { return m_bShuffle; }
    void SetUf(int value) override { m_bShuffle = value ? 1 : 0; }
    int GetMediaSm() const override { return m_nScaleMode; }
    void SetMediaSm(int value) override { m_nScaleMode = value; }
    int GetMediaRepeat() const override { return m_nRepeat; }
    void SetMediaRepeat(int value) override { m_nRepeat = value; }
    int GetMediaSd() const override { return m_nStillsDuration; }
    void SetMediaSd(int value) override { m_nStillsDuration = value; }
    int GetMediaFt() const override { return m_nBufferTime; }
    void SetMediaFt(int value) override { m_nBufferTime = value; }
    int GetMediaAv() const override { return m_nVolume; }
    void SetMediaAv(int value) override { m_nVolume = value; }
    // The six skin colours, 1 to 6: display background, component
    // background, control base, controls 1 to 3.
    COLORREF GetSkinColor(int n) const;
    void SetSkinColor(int n, COLORREF color);
    COLORREF GetMediaDc() const override { return m_crDisplayBackground; }
    COLORREF GetMediaCb() const override { return m_crComponentBackground; }
    COLORREF GetMediaBc() const override { return m_crControlBase; }
    COLORREF GetMediaC1() const override { return m_crControl1; }
    COLORREF GetMediaC2() const override { return m_crControl2; }
    COLORREF GetMediaC3() const override { return m_crControl3; }
    void SetMediaDc(COLORREF c) override { m_crDisplayBackground = c; }
    void SetMediaCb(COLORREF c) override { m_crComponentBackground = c; }
    void SetMediaBc(COLORREF c) override { m_crControlBase = c; }
    void SetMediaC1(COLORREF c) override { m_crControl1 = c; }
    void SetMediaC2(COLORREF c) override { m_crControl2 = c; }
    void SetMediaC3(COLORREF c) override { m_crControl3 = c; }

    // What the content editors change, copied for an undo step, and given
    // back from such a copy: the entries and the six skin colours.
    CObject* CopyContent() const override;
    void RestoreContent(const CObject* pContent) override;

    // --- record: "$smp$", "$st$", "$r$", "$sb$", "$sd$", "$ft$", "$av$",
    // "$sm$", the six colours, "$it$", "$uf$", the component record, then
    // the entries.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // Gated by the file version; files before 102 (and those whose record
    // starts with the name) hold the component record first.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // --- copies: every entry and overlay cloned, nothing shared
    CShapeComponent* NewOfKind() const override { return new CShapeMediaPlayer; }
    void CopyTo(CShapeParent* pTarget) const override;
    void CopySettingsTo(CShapeComponent& target) const override;

    // --- code
    // The size, bevel and colour arrays, the skin's statements, buffer,
    // volume, text format and the playlist XML.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    // Size, bevel and style prefix at construction; colours, the style's
    // load script and the playlist at load.
    void WriteAS2ClipEvents(CString& text, int width, int height) const override;
    // The path the exported movie loads an entry's file by: relative to the
    // project folder where possible, else to the last media folder, with
    // forward slashes.
    CString MediaPath(const CPlayerItem& item) const;

    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    std::vector<std::unique_ptr<CPlayerItem>> m_Items;
    int m_bStartPaused = 0;                 // "$sb$"
    int m_bShuffle = 0;                     // "$uf$"
    int m_bItalic = 0;                      // "$it$"
    int m_nRepeat = 2;                      // "$r$": 0 none, 1 the entry, 2 all
    int m_nStillsDuration = 7;              // "$sd$": seconds
    int m_nBufferTime = 3;                  // "$ft$": seconds
    int m_nVolume = 70;                     // "$av$": per cent
    int m_nScaleMode = 3;                   // "$sm$": 3 the style's own
    COLORREF m_crDisplayBackground;         // "$dc$"
    COLORREF m_crComponentBackground;       // "$cb$"
    COLORREF m_crControlBase;               // "$bc$"
    COLORREF m_crControl1;                  // "$c1$"
    COLORREF m_crControl2;                  // "$c2$"
    COLORREF m_crControl3;                  // "$c3$"
    CString m_strStyle = "vAruvar";         // "$st$"

private:
    // The player's own fields after the style name.
    BOOL LoadOwnFields(ZivInStream& in, char* line);
    // One playlist element of the set-up's XML; nothing for the HTML5-only
    // formats.
    void WritePlaylistItem(CString& text, const CPlayerItem& item, int width, int height) const;
};

// Clamps a version-8 player's size to the limits of its style, when the
// document has the style and the style has limits; TRUE when it did.
BOOL QxClampToPlayerStyle(const CZivProjectFile* pDoc, const CShapeMediaPlayer& player, float& width, float& height);
// The same with the limits of a given style (when it has them).
BOOL QxClampToStyleLimits(const class CMediaPlayerStyle& style, float& width, float& height);

class CShapeSpectrumAnalyzer : public CAS3OnlyComponent
{
    DECLARE_DYNAMIC(CShapeSpectrumAnalyzer)
public:
    CShapeSpectrumAnalyzer();

    BOOL IsSpectrumAnalyzer() const override { return 1; }
    int GetAnalyzerSba() const override { return m_bSolidBars; }
    void SetAnalyzerSba(int value) override { m_bSolidBars = value ? 1 : 0; }
    int GetAnalyzerAgl() const override { return m_bAfterglow; }
    void SetAnalyzerAgl(int value) override { m_bAfterglow = value ? 1 : 0; }
    // Colour 1 is the bars', colour 2 the peak marks'.
    COLORREF GetColor1() const override { return m_crBar; }
    COLORREF GetColor2() const override { return m_crPeak; }
    void SetColor1(COLORREF color) override { m_crBar = color; }
    void SetColor2(COLORREF color) override { m_crPeak = color; }
    int GetColor1Transparency() const override { return m_nBarTransparency; }
    int GetColor2Transparency() const override { return m_nPeakTransparency; }
    void SetColor1Transparency(int value) override { m_nBarTransparency = value; }
    void SetColor2Transparency(int value) override { m_nPeakTransparency = value; }

    // "$ssz$", "$sba$", "$agl$", "$bct$", "$pct$", "$cl1$", "$cl2$" and the
    // component record.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CShapeComponent* NewOfKind() const override { return new CShapeSpectrumAnalyzer; }
    void CopySettingsTo(CShapeComponent& target) const override;
    // The skin's statements, the size, the two colours with their alpha and
    // the two switches.
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;

    int m_bSolidBars = 0;          // "$sba$"
    int m_bAfterglow = 1;          // "$agl$"
    COLORREF m_crBar;              // "$cl1$"
    COLORREF m_crPeak;             // "$cl2$"
    int m_nBarTransparency = 0;    // "$bct$"
    int m_nPeakTransparency = 0;   // "$pct$"
};
