// CButtonParent: the button side shared by the group definition
// (CShapeGroupParent) and the symbol definitions (CShapeSymbol): the
// has-states flag, the drawings of the over and down states, one sound per
// state with its loop setting, the hit area, the button settings and the
// button actions. Each kind writes and reads these values in its own
// record; this class holds and copies them.
//
// Ownership: the state drawings live in the movie's glyph-holder list and
// the sounds in the movie's sound list; the definition holds one counted
// use of each. The actions are owned.
#pragma once

#include "model/ShapeParent.h"

class CButtonParent : public CShapeParent
{
    DECLARE_DYNAMIC(CButtonParent)
public:
    CButtonParent() = default;
    explicit CButtonParent(LPCTSTR name) : CShapeParent(name) {}
    // Gives back the uses of the state drawings and sounds (never deletes
    // them) and deletes the actions, from the last to the first.
    ~CButtonParent() override;

    CButtonParent(const CButtonParent&) = delete;
    CButtonParent& operator=(const CButtonParent&) = delete;

    int GetActionCount() const override { return m_Actions.GetSize(); }
    CObject* GetButtonRef1() const override { return m_pButtonRef1; }
    CObject* GetButtonRef2() const override { return m_pButtonRef2; }
    BOOL HasStates() const override { return m_bHasStates; }
    // Remove and delete one action; 1 when it was there.
    BOOL RemoveAction(CAction* pAction) override;
    BOOL RemoveActionAt(int index) override;
    // 1 when the flag changed.
    BOOL SetStatesOn() override;
    BOOL SetStatesOff() override;
    int GetUpSoundLoop() const override { return m_nUpSoundLoop; }
    int GetOverSoundLoop() const override { return m_nOverSoundLoop; }
    int GetDownSoundLoop() const override { return m_nDownSoundLoop; }
    int GetHitArea() const override { return m_nHitArea; }
    int GetButtonSetting1() const override { return m_nButtonSettings[0]; }
    int GetButtonSetting2() const override { return m_nButtonSettings[1]; }
    int GetButtonSetting3() const override { return m_nButtonSettings[2]; }
    int GetButtonSetting4() const override { return m_nButtonSettings[3]; }
    int GetButtonSetting5() const override { return m_nButtonSettings[4]; }
    void SetHasStates(BOOL bHasStates) override { m_bHasStates = bHasStates; }
    // Count the new drawing or sound, give back the old one's use; the same
    // one given again changes no count.
    void SetOverState(CGlyphHolder* pHolder) override;
    void SetDownState(CGlyphHolder* pHolder) override;
    void SetUpSound(CSwfSound* pSound) override;
    void SetOverSound(CSwfSound* pSound) override;
    void SetDownSound(CSwfSound* pSound) override;
    void SetUpSoundLoop(int value) override { m_nUpSoundLoop = value; }
    void SetOverSoundLoop(int value) override { m_nOverSoundLoop = value; }
    void SetDownSoundLoop(int value) override { m_nDownSoundLoop = value; }
    void SetHitArea(int value) override { m_nHitArea = value; }
    void SetButtonSetting1(int value) override { m_nButtonSettings[0] = value; }
    void SetButtonSetting2(int value) override { m_nButtonSettings[1] = value; }
    void SetButtonSetting3(int value) override { m_nButtonSettings[2] = value; }
    void SetButtonSetting4(int value) override { m_nButtonSettings[3] = value; }
    void SetButtonSetting5(int value) override { m_nButtonSettings[4] = value; }
    void SetButtonRef1(CObject* pRef) override { m_pButtonRef1 = pRef; }
    void SetButtonRef2(CObject* pRef) override { m_pButtonRef2 = pRef; }
    // The list takes the action.
    void AddAction(CAction* pAction) override;
    // Nothing when either index lies outside the list.
    void SwapActions(int i, int j) override;
    void DeleteActions() override;
    CGlyphHolder* GetOverState() const override { return m_pOverState; }
    CGlyphHolder* GetDownState() const override { return m_pDownState; }
    // Entry i, or none outside the list.
    CAction* GetAction(int index) const override;
    CSwfSound* GetUpSound() const override { return m_pUpSound; }
    CSwfSound* GetOverSound() const override { return m_pOverSound; }
    CSwfSound* GetDownSound() const override { return m_pDownSound; }

    int m_bHasStates = 0;                  // "$hs$"
    CObject* m_pButtonRef1 = nullptr;      // kept for the button interface; not owned, saved or copied
    CObject* m_pButtonRef2 = nullptr;
    int m_nUpSoundLoop = 0;                // "$ul$"
    int m_nOverSoundLoop = 0;              // "$ol$"
    int m_nDownSoundLoop = 0;              // "$dl$"
    int m_nHitArea = 100;                  // "$ha$": percent of the up state's area
    int m_nButtonSettings[5] = {};         // kept only; neither saved nor copied
    CGlyphHolder* m_pOverState = nullptr;  // "$oh$", counted
    CGlyphHolder* m_pDownState = nullptr;  // "$dh$", counted
    CSwfSound* m_pUpSound = nullptr;       // "$us$", counted
    CSwfSound* m_pOverSound = nullptr;     // "$os$", counted
    CSwfSound* m_pDownSound = nullptr;     // "$ds$", counted
    CTypedPtrArray<CObArray, CAction*> m_Actions;   // owned

protected:
    // The action records, in list order; 0 at the first that fails (or at
    // an empty entry).
    int SaveActionRecords(ZivOutStream& out, CZivProjectFile* pDoc) const;
    // The button side of a copy, through the target's operations: the
    // has-states flag, a copy of each state drawing (CopyStateDrawing), the
    // same sounds (counted), the loops, the hit area, then clones of the
    // actions after the target's own.
    void CopyButtonSideTo(CShapeParent* pTarget) const;
    // A holder of its own for a copied state drawing, listed in the current
    // movie; none when there is nothing to copy.
    virtual CGlyphHolder* CopyStateDrawing(CGlyphHolder* pHolder) const = 0;
};
