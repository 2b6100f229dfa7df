// CShapeGroupParent: the definition of a group of objects. A group
// definition keeps no list of members: the members exist per frame, in the
// per-frame groups (CShapeGroup) of each key frame, and each member's
// definition points back to the group definition through m_pGroupParent.
// What the definition adds to the base is the button side of a group
// (CButtonParent): the has-states flag, the drawings of the over and down
// states, one sound per state with its loop setting, the hit area and the
// button actions, written in the group's own record.
//
// CTextGroupParent is the definition of a group of text glyphs. Its own
// values are neither copied nor written: its record is the group's, so a
// text group read back from a file is a plain group.
#pragma once

#include "model/ButtonParent.h"

class CShapeGroupParent : public CButtonParent
{
    DECLARE_DYNAMIC(CShapeGroupParent)
public:
    // Unnamed: the reader's and the clones' constructor.
    CShapeGroupParent();
    // With the instance name (the Group command passes the next "G" name).
    explicit CShapeGroupParent(LPCTSTR name);
    ~CShapeGroupParent() override;

    BOOL IsGroup() const override { return 1; }
    // The record "$sgp$": the base record, the button settings, then the
    // actions, the effects and the motion path. 0 and nothing written for
    // a broken object.
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    // Reads the base record and the button settings; the actions, effects
    // and motion path that follow are separate records of the reader.
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // A copy with the given name: the base copy, the has-states flag, deep
    // copies of the state drawings (added to the current movie), the same
    // sounds (counted), the loops, the hit area and clones of the actions.
    CShapeParent* CloneWithName(LPCTSTR name) const override;
    CShapeParent* Clone() const override;
    // The same copy into an existing definition; its actions stay and the
    // clones follow them.
    void CopyTo(CShapeParent* pTarget) const override;
    // Clearing the button flag resets the button settings: no state
    // drawings, no sounds, loops 0, hit area 100, no actions, no states.
    void ResetButtonSettings();

protected:
    // A new holder whose drawing is a copy of the current one under a copy
    // of its definition with a new name.
    CGlyphHolder* CopyStateDrawing(CGlyphHolder* pHolder) const override;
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
