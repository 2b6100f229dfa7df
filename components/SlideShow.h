// CShapeSlideShow: the component that plays a sequence of slides (CSlidePage):
// each a picture shown for some seconds, brought in by a transition,
// optionally toned, with a sound and text overlays that may carry links.
// Back and next buttons can be shown, the show can loop and, at version 9,
// play in random order.
//
// At version 8 it is the ready-made clip "ZC8_SlideShow" driven by its clip
// events, and the movie embeds the slides' pictures as exported bitmaps
// ("ZC8_SLIDEIMAGE_n") and sounds ("ZC8_SLIDESOUND_n"), each file once however
// many slides use it. At
// version 9 it is the ActionScript 3 class qx.components.SlideShow, fed with
// an XML playlist; embedded pictures become classes of qx.slideimages.
//
// Record: "$ssh$", "$na$", "$l$", "$it$", "$ta$", "$ss$", the six skin
// colours "$dc$", "$cb$", "$bc$", "$c1$", "$c2$", "$c3$", "$uf$", the
// component record, then the slides and the HTML5 skin ("$ch5$") as
// records of their own.
#pragma once

#include "components/ShapeComponent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CComponentSkinHtml5Parameters;
class CExportSwf0;
class CSlidePage;

// The HTML5 skin a slide show gets at the HTML5 levels: the first of the
// program's slide-show skins whose id is "VCRControls" (the shipped one is
// named so too).
constexpr char kDefaultHtml5Skin[] = "VCRControls";

class CShapeSlideShow : public CShapeComponent
{
    DECLARE_DYNAMIC(CShapeSlideShow)
public:
    CShapeSlideShow();
    ~CShapeSlideShow() override;

    BOOL IsSlideShowDefinition() const override { return 1; }
    BOOL IsSlideShow() const { return 1; }
    BOOL ComponentTraitB() const override { return 1; }
    BOOL ComponentTraitC() const override { return 1; }

    // --- slides (owned)
    int GetSlideCount() const override { return static_cast<int>(m_Slides.size()); }
    CSlidePage* GetSlidePage(int index) const;
    CObject* GetSlide(int index) const override;
    void AddSlide(CObject* pSlide) override;
    BOOL RemoveSlide(CObject* pSlide) override;
    BOOL RemoveSlideAt(int index) override;
    void SwapSlides(int i, int j) override;
    void DeleteSlides() override;
    // Slides whose embedded picture (sound) file no later slide embeds
    // again: the number of pictures (sounds) the movie holds.
    int CountEmbeddedImages() const;
    int CountEmbeddedSounds() const;
    int GetSlideImageCount() const override { return CountEmbeddedImages(); }
    int GetSlideSoundCount() const override { return CountEmbeddedSounds(); }

    // --- HTML5 skin (owned)
    CComponentSkinHtml5Parameters* GetHtml5Skin() const override { return m_pHtml5Skin.get(); }
    BOOL SetHtml5SkinParameters(CComponentSkinHtml5Parameters* pSkin) override;
    BOOL HasHtml5Skin() const { return m_pHtml5Skin != nullptr; }
    // A copy of the program's "VCRControls" skin for slide shows, read
    // through the document's skin catalogue (emptied again); 0 when the
    // program has none.
    BOOL AttachDefaultHtml5Skin(CZivProjectFile* pDoc);
    // The same read through a catalogue of its own, for writers that have
    // the project and not the document.
    BOOL AttachHtml5Skin();
    // At the HTML5 levels a show without a skin gets the default one; 0
    // only when it needed one and the program has none.
    BOOL EnsureHtml5SkinAtHtml5Level(CZivProjectFile* pDoc);

    // --- values
    BOOL GetItalic() const override { return m_bItalic; }
    void SetItalic(BOOL value) override { m_bItalic = value ? 1 : 0; }
    int GetSlideShowNa() const override { return m_bNavigation; }
    void SetSlideShowNa(int value) override { m_bNavigation = value ? 1 : 0; }
    int GetSlideShowLoop() const override { return m_bLoop; }
    void SetSlideShowLoop(int value) override { m_bLoop = value ? 1 : 0; }
    int GetSlideShowSs() const override { return m_nSoundMode; }
    void SetSlideShowSs(int value) override { m_nSoundMode = value; }
    int GetUf() const override { return m_bShuffle; }
    void SetUf(int value) override { m_bShuffle = value ? 1 : 0; }
    COLORREF GetSkinColor(int index) const { return index >= 0 && index < 6 ? m_crSkinColors[index] : 0; }
    void SetSkinColor(int index, COLORREF color)
    {
        if (index >= 0 && index < 6)
            m_crSkinColors[index] = color;
    }

    // What the content editors change, copied for an undo step, and given
    // back from such a copy: the slides and the six skin colours.
    CObject* CopyContent() const override;
    void RestoreContent(const CObject* pContent) override;

    // The skin colours as the colour options of a selection give them to
    // media players and slide shows alike.
    COLORREF GetMediaDc() const override { return m_crSkinColors[0]; }
    COLORREF GetMediaCb() const override { return m_crSkinColors[1]; }
    COLORREF GetMediaBc() const override { return m_crSkinColors[2]; }
    COLORREF GetMediaC1() const override { return m_crSkinColors[3]; }
    COLORREF GetMediaC2() const override { return m_crSkinColors[4]; }
    COLORREF GetMediaC3() const override { return m_crSkinColors[5]; }
    void SetMediaDc(COLORREF c) override { m_crSkinColors[0] = c; }
    void SetMediaCb(COLORREF c) override { m_crSkinColors[1] = c; }
    void SetMediaBc(COLORREF c) override { m_crSkinColors[2] = c; }
    void SetMediaC1(COLORREF c) override { m_crSkinColors[3] = c; }
    void SetMediaC2(COLORREF c) override { m_crSkinColors[4] = c; }
    void SetMediaC3(COLORREF c) override { m_crSkinColors[5] = c; }

    // --- versions: the sound modes of the two versions differ.
    void BeforeLeaveVersion8() override;
    void BeforeLeaveVersion9() override;

    // --- record
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    // --- copies: deep, every slide and the HTML5 skin.
    CShapeComponent* NewOfKind() const override { return new CShapeSlideShow; }
    void CopyTo(CShapeParent* pTarget) const override;
    void CopySettingsTo(CShapeComponent& target) const override;

    // --- export
    // Defines the pictures of the slides that embed one, each file once
    // (under the name of the last slide that shows it), "ZC8_SLIDEIMAGE_"
    // and the running counter; the names and ids go to entries. FALSE only
    // when the writer failed.
    BOOL ExportSlideImages(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter, int& nextImage,
                           std::vector<std::pair<int, CString>>& entries);
    // The same for the sounds of the slides that embed one, each file once,
    // "ZC8_SLIDESOUND_" and the running counter.
    BOOL ExportSlideSounds(CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter, int& nextSound,
                           std::vector<std::pair<int, CString>>& entries);
    // The pictures of the version-9 playlist: each embedded picture's
    // absolute path and its class name "Image_n" under the running counter,
    // repeats kept. A missing file is told and left out (its slide then
    // names its file).
    void CollectAS3SlideImages(CZivProject* pProject, std::vector<CString>& paths, std::vector<CString>& names,
                               int& counter);
    // Raises *pFlag when a slide's transition wipes through one of the
    // masks of the transitions image: the bits 0xF80FFC00 of its
    // hexadecimal identifier are neither all clear nor all set. A raised
    // flag is left as it is.
    void NeedsTransitionsBitmap(BOOL* pFlag) const;

    // --- code
    void WriteAS2ClipEvents(CString& text, int width, int height) const override;
    // The slides' lines, when none has a text overlay, are written by
    // `written` and left empty in the text.
    void WriteAS2ClipEventActions(CString& text, int width, int height, QxWrittenStatements& written) const override;
    void WriteAS3Setup(CString& text, float width, float height, const CString& extra) const override;

    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile*, int, ShapeByFrame*, int, ShapeByFrame*, int) override { return nullptr; }

    int m_bNavigation = 1;      // "$na$"
    int m_bLoop = 0;            // "$l$"
    int m_bItalic = 0;          // "$it$"
    int m_bShuffle = 0;         // "$uf$"
    int m_nTextAlign = 1;       // "$ta$": 0 left, 1 centre, 2 right
    int m_nSoundMode = 0;       // "$ss$"
    COLORREF m_crSkinColors[6]; // "$dc$", "$cb$", "$bc$", "$c1$", "$c2$", "$c3$"
    std::vector<std::unique_ptr<CSlidePage>> m_Slides;   // "$shp$"

private:
    // Pictures (bSounds FALSE) or sounds of the slides into the movie.
    BOOL ExportSlideFiles(BOOL bSounds, CZivProjectFile* pDoc, CExportSwf0& writer, int* pCounter, int& next,
                          std::vector<std::pair<int, CString>>& entries);
    // The name a slide's picture (sound) goes by in the code: the file name
    // of an external one; for an embedded one its export name, else that of
    // the first other slide of the same file that has one (exported maps
    // each file to it); empty when the export defined none.
    CString MediaNameOf(const CSlidePage& slide, BOOL bSound, const std::map<std::string, CString>& exported) const;
    // The index of the last slide that embeds each picture (sound) file.
    std::map<std::string, size_t> LastOfEachFile(BOOL bSounds) const;
    // "[T,A,SHADOW]" with the drop shadow as a fraction.
    CString BevelShadowArray() const;
    // The clip events' text; with pWritten, the slides' lines may be left
    // empty and written by it (WriteAS2ClipEventActions).
    void WriteAS2ClipEventsText(CString& text, int width, int height, QxWrittenStatements* pWritten) const;

    std::unique_ptr<CComponentSkinHtml5Parameters> m_pHtml5Skin;   // "$ch5$"
};
