// C3dEffect: the base of the 3D text effects. What is here is the part the
// 3D script talks through: the effect's list of named script variables
// (C3dParm), which the script reads and assigns while it runs for every
// letter and frame (CActionScriptCompiler::RunScript). Names compare
// without regard to letter case; a new variable keeps the letter case of
// the name that first set it; the list keeps the order of first setting.
#pragma once

#include "effects/Effect.h"

#include <memory>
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

class C3dEffect : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(C3dEffect)
public:
    C3dEffect() = default;
    ~C3dEffect() override { ClearParms(); }

    // A 3D effect is not one of the motion scripts generated as ActionScript.
    BOOL IsMotionScript() const override { return 0; }
    BOOL Is3dEffect() const override { return 1; }
    int GetMinPlayerVersion() const override { return 6; }

    // The value of the named variable; 0.0 when there is none.
    float GetParm(const CString& name) const;
    // Sets the named variable, or appends it when there is none.
    void SetParm(const CString& name, float value);
    // Deletes every variable, the last first.
    void ClearParms();
    int GetParmCount() const { return static_cast<int>(m_Parms.size()); }
    const C3dParm* GetParmAt(int index) const;

    // The names the script interpreter uses.
    float GetScriptVariable(const CString& name) const { return GetParm(name); }
    void SetScriptVariable(const CString& name, float value) { SetParm(name, value); }

    // --- the effect's clip in the SWF export (called by the 3D pre-pass,
    // swf/ExportClipPrepass.cpp): defines the shape of each step and the
    // sprite that shows them (CExportSwf0::Write3dEffectSprite), taking ids
    // from the running counter, which is left at the sprite's id. pShape is
    // the object's per-frame shape in the first key frame that holds it.
    // The base writes nothing.
    virtual void WriteSwfClip(class CExportSwf0* pWriter, class ShapeByFrame* pShape, int* pCounter)
    {
        (void)pWriter; (void)pShape; (void)pCounter;
    }

private:
    // The index of the variable whose lowered name equals the lowered name; -1.
    int Find(const CString& name) const;

    std::vector<std::unique_ptr<C3dParm>> m_Parms;
};
