// CMemberInfoAS3: what every member of the class model that becomes an ABC
// trait has in common: a slot or constant (CSlotInfoAS3, TraitsAS3.h), a
// method (CMethodInfoAS3, MethodInfoAS3.h) or a package file's definition
// (CPackageFile, ScriptContainer.h). The name is the trait's name; the kind
// and the attribute bits are the trait's as the ABC format numbers them, the
// attributes already shifted into the upper half of the kind byte, so that
// the block writer adds the two.
#pragma once

#include "script/abc/AbcNames.h"

#include "platform/Object.h"

#include <vector>

// Trait kinds.
enum AbcTraitKind {
    kAbcTraitSlot = 0,
    kAbcTraitMethod = 1,
    kAbcTraitGetter = 2,
    kAbcTraitSetter = 3,
    kAbcTraitClass = 4,
    kAbcTraitFunction = 5,
    kAbcTraitConst = 6,
};

// Trait attributes, as they stand in the kind byte.
enum AbcTraitAttribute {
    kAbcTraitFinal = 0x10,
    kAbcTraitOverride = 0x20,
    kAbcTraitMetadata = 0x40,
};

class CMemberInfoAS3 : public CObject
{
public:
    CMemberInfoAS3() = default;
    // The related objects are not owned.
    ~CMemberInfoAS3() override = default;
    CMemberInfoAS3(const CMemberInfoAS3&) = delete;
    CMemberInfoAS3& operator=(const CMemberInfoAS3&) = delete;

    // A slot or constant record answers 1 to IsSlot, a method record to IsMethod.
    virtual int IsSlot() const { return 0; }
    virtual int IsMethod() const { return 0; }
    // A slot whose type is a private class of its file moves that type
    // into the private namespace; other members stay as they are.
    virtual void MakePrivate() {}
    // A method's return type, a slot's type; none for other members.
    virtual const CQNameAS3* GetTypeName() const { return nullptr; }

    int m_bUsed = 1;
    int m_bReserved = 0;        // the activation slots of nested functions set it
    int m_nSlotId = 0;          // the trait's slot_id or disp_id
    int m_nTraitKind = kAbcTraitSlot;
    int m_nTraitAttributes = 0; // kAbcTrait* attribute bits; instance traits keep their flags here
    CQNameAS3 m_Name;           // the member's name; kind 0 until it is given one
    std::vector<CObject*> m_Related;   // not owned
};
