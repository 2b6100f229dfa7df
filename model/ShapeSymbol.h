// CShapeSymbol: the base of every definition placed as one unit in each key
// frame (texts, clips, buttons, components, loaded SWF files, ...). Besides
// the definition it holds the button side of an object: the has-states
// flag, the drawings of the over and down states, one sound per state with
// its loop setting, the hit area and the button actions, which it owns. The
// state drawings and the sounds are shared and counted.
#pragma once

#include "model/ShapeParent.h"

class CShapeSymbol : public CShapeParent
{
    DECLARE_DYNAMIC(CShapeSymbol)
public:
    CShapeSymbol() = default;
    explicit CShapeSymbol(LPCTSTR name) : CShapeParent(name) {}
    // Gives back the uses of the state drawings and sounds and deletes the
    // actions, from the last to the first.
    ~CShapeSymbol() override;

    int GetActionCount() const override { return m_Actions.GetSize(); }
    CObject* GetButtonRef1() const override { return m_pButtonRef1; }
    CObject* GetButtonRef2() const override { return m_pButtonRef2; }
    BOOL HasStates() const override { return m_bHasStates; }
    int GetMorphHintPu() const override { return m_bMorphHintPu; }
    int GetMorphHintNu() const override { return m_bMorphHintNu; }
    int GetSymbolBc() const override { return m_bBc; }
    // Remove and delete one action; 1 when it was found.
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
    void SetMorphHintPu(int hint) override { m_bMorphHintPu = hint; }
    void SetMorphHintNu(int hint) override { m_bMorphHintNu = hint; }
    void SetSymbolBc(int value) override { m_bBc = value; }
    void SetHasStates(BOOL bHasStates) override { m_bHasStates = bHasStates; }
    // Count the new drawing or sound, give back the old one's use.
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
    // The list takes the action.
    void AddAction(CAction* pAction) override;
    // Nothing when either index is outside the list.
    void SwapActions(int i, int j) override;
    void DeleteActions() override;
    void SetButtonRef1(CObject* pRef) override { m_pButtonRef1 = pRef; }
    void SetButtonRef2(CObject* pRef) override { m_pButtonRef2 = pRef; }
    CGlyphHolder* GetOverState() const override { return m_pOverState; }
    CGlyphHolder* GetDownState() const override { return m_pDownState; }
    // Entry i, or none outside the list.
    CAction* GetAction(int index) const override;
    CSwfSound* GetUpSound() const override { return m_pUpSound; }
    CSwfSound* GetOverSound() const override { return m_pOverSound; }
    CSwfSound* GetDownSound() const override { return m_pDownSound; }

    // The symbol record that follows the record tag of every symbol kind:
    // the definition's base record, then the button side ("$hs$", the over
    // and down drawings "$oh$" "$dh$" and the sounds "$us$" "$os$" "$ds$"
    // by their list positions, -1 for none, their loops and "$ha$"). The
    // positions are those of the movie's lists (bAllParent set) or of the
    // clipboard's (clear). 0 on failure.
    int SaveSymbol(ZivOutStream& out, CZivDoc* pDoc, BOOL bAllParent);
    // Reads the same fields; a position outside its list fails the read
    // with "bad value for <tag> in <class>".
    int LoadSymbol(ZivInStream& in, CZivDoc* pDoc, char* line);

    int m_bHasStates = 0;                // "$hs$"
    CObject* m_pButtonRef1 = nullptr;    // kept for the kinds; not owned
    CObject* m_pButtonRef2 = nullptr;
    int m_bMorphHintPu = 0;              // "$pu$"
    int m_bMorphHintNu = 0;              // "$nu$": the motion is not principally a rotation
    int m_bBc = 0;                       // bitmap caching; the clip kinds save it
    int m_nUpSoundLoop = 0;              // "$ul$"
    int m_nOverSoundLoop = 0;            // "$ol$"
    int m_nDownSoundLoop = 0;            // "$dl$"
    int m_nHitArea = 100;                // "$ha$": percent of the up state's area
    int m_nButtonSettings[5] = {};
    CString m_strId;                     // "$id$"
    CGlyphHolder* m_pOverState = nullptr;   // counted
    CGlyphHolder* m_pDownState = nullptr;   // counted
    CSwfSound* m_pUpSound = nullptr;        // counted
    CSwfSound* m_pOverSound = nullptr;      // counted
    CSwfSound* m_pDownSound = nullptr;      // counted
    CTypedPtrArray<CObArray, CAction*> m_Actions;

private:
    static void ReplaceHolder(CGlyphHolder*& pField, CGlyphHolder* pHolder);
    static void ReplaceSound(CSwfSound*& pField, CSwfSound* pSound);
};
