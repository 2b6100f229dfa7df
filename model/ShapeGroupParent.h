// CShapeGroupParent: the definition of a group of objects. A group
// definition keeps no list of members: the members exist per frame, in the
// per-frame groups (CShapeGroup) of each key frame, and each member's
// definition points back to the group definition through m_pGroupParent.
// What the definition adds to the base is the button side of a group: the
// has-states flag, the drawings of the over and down states, one sound per
// state with its loop setting, the hit area and the button actions.
//
// Ownership: the state drawings live in the movie's glyph-holder list and
// the sounds in the movie's sound list; the group holds one counted use of
// each. The actions are owned.
//
// CTextGroupParent is the definition of a group of text glyphs. Its own
// values are neither copied nor written: its record is the group's, so a
// text group read back from a file is a plain group.
#pragma once

#include "model/ShapeParent.h"

class CShapeGroupParent : public CShapeParent
{
    DECLARE_DYNAMIC(CShapeGroupParent)
public:
    // Unnamed: the reader's and the clones' constructor.
    CShapeGroupParent();
    // With the instance name (the Group command passes the next "G" name).
    explicit CShapeGroupParent(LPCTSTR name);
    // Gives back the uses of the state drawings and sounds (never deletes
    // them) and deletes the actions, from the last to the first.
    ~CShapeGroupParent() override;

    CShapeGroupParent(const CShapeGroupParent&) = delete;
    CShapeGroupParent& operator=(const CShapeGroupParent&) = delete;

    int GetActionCount() const override { return m_Actions.GetSize(); }
    CObject* GetButtonRef1() const override { return m_pButtonRef1; }
    CObject* GetButtonRef2() const override { return m_pButtonRef2; }
    BOOL HasStates() const override { return m_bHasStates; }
    BOOL IsGroup() const override { return 1; }
    // The record "$sgp$": the base record, the button settings, then the
    // actions, the effects and the motion path. 0 and nothing written for
    // a broken object.
    int SaveParent(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent) override;
    // Reads the base record and the button settings; the actions, effects
    // and motion path that follow are separate records of the reader.
    int LoadParent(ZivInStream& in, CZivDoc* pDoc, char* line) override;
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
    // A copy with the given name: the base copy, the has-states flag, deep
    // copies of the state drawings (added to the current movie), the same
    // sounds (counted), the loops, the hit area and clones of the actions.
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    // The same copy into an existing definition; its actions stay and the
    // clones follow them.
    void CopyTo(CShapeParent* pTarget) const override;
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
    // Clearing the button flag resets the button settings: no state
    // drawings, no sounds, loops 0, hit area 100, no actions, no states.
    void ResetButtonSettings();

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
    // Steps 2 to 6 of the group copy, through the target's operations.
    void CopyButtonSideTo(CShapeParent* pTarget) const;
};

class CTextGroupParent : public CShapeGroupParent
{
    DECLARE_DYNAMIC(CTextGroupParent)
public:
    CTextGroupParent() = default;

    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;

    BOOL IsTextKind0() const { return m_nTextKind == 0; }
    BOOL IsTextKind1() const { return m_nTextKind == 1; }
    BOOL IsTextKind2() const { return m_nTextKind == 2; }
    BOOL IsTextKind3() const { return m_nTextKind == 3; }
    int GetTextKind() const { return m_nTextKind; }
    void SetTextKind(int value) { m_nTextKind = value; }
    int GetTextValue1() const { return m_nTextValue1; }
    void SetTextValue1(int value) { m_nTextValue1 = value; }
    int GetTextValue2() const { return m_nTextValue2; }
    void SetTextValue2(int value) { m_nTextValue2 = value; }
    int GetTextValue3() const { return m_nTextValue3; }
    void SetTextValue3(int value) { m_nTextValue3 = value; }

    int m_nTextKind = 0;       // 0 to 3
    int m_nTextValue1 = 0;
    int m_nTextValue2 = 0;
    int m_nTextValue3 = 0;
    CString m_strText1;
    CString m_strText2;
};
