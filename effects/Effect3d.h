// C3dEffect: the base of the 3D text effects. An effect of this kind turns
// its object into a clip of its own whose frames a 3D script computes letter
// by letter. The base holds what every 3D effect has: the eleven common
// settings (loop, frame count, perspective, extrusion, lines, light, point
// removal, hue cycling), the common part of the project record, the copy of
// those settings, the effect's names and script folder, the "Direction of
// effect" row, and the list of named script variables (C3dParm) through
// which the program and the script talk while the script runs for every
// letter and frame (CActionScriptCompiler::RunScript). Variable names
// compare without regard to letter case; a new variable keeps the letter
// case of the name that first set it; the list keeps the order of first
// setting.
#pragma once

#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One variable of a 3D script: its name and its single-precision value.
class C3dParm : public CObject
{
    DECLARE_DYNAMIC(C3dParm)
public:
    C3dParm(const CString& name, float value) : m_strName(name), m_fValue(value) {}

    CString m_strName;
    float m_fValue = 0.0f;
};

// The common settings of a new 3D effect, and the ranges their rows offer
// (loaded values are kept inside them).
struct Qx3dCommonSettings
{
    int nLoop = 1;               // 1 loops; 0 plays once and stops
    int nFrames = 50;
    int nFocalLength = 200;      // pixels
    int nThickness = 20;         // depth of the extrusion, pixels
    int nLineThickness = 0;      // pixels; 0 draws no edges
    int nPercentAmbient = 37;
    int nLightX = 0;             // degrees
    int nLightY = 276;
    int nLightZ = 155;
    int nPointRemoval = 1;       // outline simplification distance, pixels
    float fHueCycles = 0.0f;     // turns of the letter colour's hue over the clip
};

class C3dEffect : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(C3dEffect)
public:
    // The row ranges of the common settings.
    static constexpr int kMinFrames = 5, kMaxFrames = 200;
    static constexpr int kMinFocalLength = 100, kMaxFocalLength = 1000;
    static constexpr int kMinThickness = 1, kMaxThickness = 100;
    static constexpr int kMaxLineThickness = 10;
    static constexpr int kMaxPercentAmbient = 100;
    static constexpr int kMaxLightAngle = 360;
    static constexpr int kMaxPointRemoval = 10;
    static constexpr float kMaxHueCycles = 5.0f;

    C3dEffect() = default;
    ~C3dEffect() override { ClearParms(); }

    // A 3D effect is not one of the motion scripts generated as ActionScript.
    BOOL IsMotionScript() const override { return 0; }
    BOOL Is3dEffect() const override { return 1; }
    int GetMinPlayerVersion() const override { return 6; }

    // --- the common settings
    int GetLoop() const { return m_Common.nLoop; }
    BOOL IsLooping() const { return m_Common.nLoop == 1; }
    // The clip's frame count; CEffect::GetFrameCount answers it too.
    int GetTransitionFrames() const override { return m_Common.nFrames; }
    int GetFocalLength() const { return m_Common.nFocalLength; }
    int GetThickness() const { return m_Common.nThickness; }
    int GetLineThickness() const { return m_Common.nLineThickness; }
    int GetPercentAmbient() const { return m_Common.nPercentAmbient; }
    int GetLightAngleX() const { return m_Common.nLightX; }
    int GetLightAngleY() const { return m_Common.nLightY; }
    int GetLightAngleZ() const { return m_Common.nLightZ; }
    int GetPointRemovalDistance() const { return m_Common.nPointRemoval; }
    float GetHueCycles() const { return m_Common.fHueCycles; }
    const Qx3dCommonSettings& GetCommonSettings() const { return m_Common; }

    virtual void SetLoop(int n) { m_Common.nLoop = n; }
    void SetFrameCount(int n) override { m_Common.nFrames = n; }
    virtual void SetFocalLength(int n) { m_Common.nFocalLength = n; }
    virtual void SetThickness(int n) { m_Common.nThickness = n; }
    virtual void SetLineThickness(int n) { m_Common.nLineThickness = n; }
    virtual void SetPercentAmbient(int n) { m_Common.nPercentAmbient = n; }
    virtual void SetLightAngleX(int n) { m_Common.nLightX = n; }
    virtual void SetLightAngleY(int n) { m_Common.nLightY = n; }
    virtual void SetLightAngleZ(int n) { m_Common.nLightZ = n; }
    virtual void SetPointRemovalDistance(int n) { m_Common.nPointRemoval = n; }
    virtual void SetHueCycles(float f) { m_Common.fHueCycles = f; }

    // --- names and script
    // The display name's text ("Tossing") and the same in lower case; empty
    // while the effect has no display name.
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    // The folder of the effect's script, relative to the program folder
    // ("3D Scripts\Tossing", one backslash); empty in the base.
    const CString& GetScriptFolder() const { return m_strScriptFolder; }

    // --- where the clip goes, written by each run of the script: the clip
    // origin (also the stage point of CEffect::Get3dPosition) and the
    // preview's anchor; (0, 0) until a run.
    POINT GetClipOrigin() const { return m_ClipOrigin; }
    POINT GetPreviewAnchor() const { return m_PreviewAnchor; }
    void SetClipOrigin(POINT point) { m_ClipOrigin = point; }
    void SetPreviewAnchor(POINT point) { m_PreviewAnchor = point; }
    void Get3dPosition(POINT* pPoint) const override { *pPoint = m_ClipOrigin; }

    // --- the project record: the eleven pairs of the common settings, from
    // "$nf$" to "$hf$". A subclass writes its class tag before them and its
    // own pairs after them. Load takes the pairs back: files before version
    // 82 kept the light in another frame (x becomes 0, y turns by 270
    // degrees), files before version 78 end after "$lz$". A line that is not
    // the expected tag shows "expected <tag> in C3dEffect" and fails; each
    // value is kept inside its row's range.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Hands the common settings to the other effect through its setters;
    // names, folder, points and script variables stay the target's.
    void CopyTo(CEffect* pOther) const override;

    // The "Direction of effect" row of a 3D effect: "left to right", "right
    // to left", "first/last to middle", "middle to first/last", "all at
    // once" in place of the fifteen flows of the other scripted effects, the
    // value's choice selected (the first for a value outside them).
    void AddFlowDirectionParameter(int value) override;
    static constexpr int kDirectionCount = 5;

    // --- the script variables
    // The value of the named variable; 0.0 when there is none.
    float GetParm(const CString& name) const;
    float GetParm(const char* name) const;
    // Sets the named variable, or appends it when there is none.
    void SetParm(const CString& name, float value);
    void SetParm(const char* name, float value);
    // Deletes every variable, the last first.
    void ClearParms();
    int GetParmCount() const { return static_cast<int>(m_Parms.size()); }
    const C3dParm* GetParmAt(int index) const;
    // Sets the effect's own variables after the common ones; none here.
    virtual void SetEffectParms() {}

    // The names the script interpreter uses.
    float GetScriptVariable(const CString& name) const { return GetParm(name); }
    void SetScriptVariable(const CString& name, float value) { SetParm(name, value); }

    // --- the effect's clip in the SWF export (called by the 3D pre-pass,
    // swf/ExportClipPrepass.cpp): reads and compiles the effect's script,
    // runs it for every frame and letter, defines the shape of each frame
    // and the sprite that shows them (CExportSwf0::Write3dEffectSprite),
    // taking ids from the running counter, which is left at the sprite's
    // id. pShape is the object's per-frame shape in the first key frame
    // that holds it. A script that cannot be read is told to the user and
    // fails the writer: nothing of the effect is written.
    virtual void WriteSwfClip(class CExportSwf0* pWriter, class ShapeByFrame* pShape, int* pCounter);

    // The full path of the effect's script ("effect.txt" in its folder
    // below the program folder).
    CString GetScriptPath() const;

    // --- colours of the letters
    // Hue (0 to 359), saturation and value (0 to 255) of a colour, as integers.
    static void RgbToHsv(int red, int green, int blue, int& hue, int& saturation, int& value);
    static void HsvToRgb(int hue, int saturation, int value, int& red, int& green, int& blue);
    // Pulls a colour toward mid grey, the more the nearer it is to black or white.
    static void SoftenColor(int& red, int& green, int& blue);
    // The colour a letter of the body colour is drawn in at frame f.
    COLORREF LetterColour(COLORREF body, int frame) const;

protected:
    // A subclass names itself: the display name's string id and the
    // string-table text of its script folder.
    void SetIdentity(UINT nameId, UINT folderId);
    Qx3dCommonSettings m_Common;

private:
    // The index of the variable whose name equals the name, case aside; -1.
    int Find(std::string_view name) const;
    float GetParm(std::string_view name) const;
    void SetParm(std::string_view name, float value);

    CString m_strScriptFolder;
    POINT m_ClipOrigin{0, 0};
    POINT m_PreviewAnchor{0, 0};
    std::vector<std::unique_ptr<C3dParm>> m_Parms;
    // Names match whatever their case; a name is looked up as it is given,
    // without a lowered copy (the script asks for variables all the time).
    struct ParmNameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept;
    };
    struct ParmNameEqual
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    // Each variable's index by its name.
    std::unordered_map<std::string, int, ParmNameHash, ParmNameEqual> m_ParmIndex;
    // The index last found for a name's text, by where the text lies: the
    // script's names keep their place while it runs. An entry counts only
    // while the variable at its index has that name.
    struct ParmCacheEntry
    {
        const char* text = nullptr;
        int index = -1;
    };
    mutable std::array<ParmCacheEntry, 256> m_ParmCache{};
};
