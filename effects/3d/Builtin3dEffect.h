// The ready-made 3D effects and the user's five script slots. Each kind is
// one card of one table: its class name and record tag, its display name
// and script folder (string ids), the common settings a new effect starts
// with, its own values (script variable, record tag, default, row) in
// record order, the order of its rows and of its script variables where
// they differ, and the rows of the common block it leaves out. One class,
// driven by the card, does what every kind does: build and read back the
// rows, hand its own values to the script, save and load its record, copy
// and clone.
#pragma once

#include "effects/Effect3d.h"

#include <vector>

// What a row of an own value offers.
enum class Qx3dValueKind
{
    Direction,  // the direction row: one of the five orders
    YesNo,      // "no" (0) / "yes" (1)
    Integer,    // a titled integer with a range
};

struct Qx3dValue
{
    const char* var;        // script variable ("sub_order"); null: not handed to the script
    const char* tag;        // record tag ("$so$")
    int def;
    Qx3dValueKind kind;
    UINT titleId;           // 0: no row
    int minimum;
    int maximum;
};

// The rows of the common block a kind leaves out.
enum : unsigned
{
    kNo3dFocalRow = 1,
    kNo3dThicknessRow = 2,
};

// The kinds of card.
enum class Qx3dCardKind
{
    Scripted,   // own values and rows
    Plain,      // the common settings only, no rows
    UserSlot,   // the user's own script: a record tag only, no rows
};

struct Qx3dEffectCard
{
    const char* className;      // named in the record's messages ("CTossing3d")
    const char* recordTag;      // "$ts3d$"
    UINT nameId;                // display name, also the dialog's command id
    UINT folderId;              // "3D Scripts\Tossing"
    Qx3dCommonSettings common;  // a new effect's common settings
    std::vector<Qx3dValue> values;          // record order
    std::vector<const char*> rowOrder;      // tags of the own rows; empty: the second value, the
                                            // first, then the rest
    std::vector<const char*> scriptOrder;   // tags in script order; empty: record order
    unsigned omittedRows = 0;               // kNo3d...Row
    Qx3dCardKind kind = Qx3dCardKind::Scripted;
};

// The table, in the order the dialog lists the kinds, and look-ups in it;
// null when there is no such card.
const std::vector<Qx3dEffectCard>& Qx3dEffectCards();
const Qx3dEffectCard* QxFind3dEffectCard(UINT nameId);
const Qx3dEffectCard* QxFind3dEffectCardByTag(const char* recordTag);

class CBuiltIn3dEffect : public C3dEffect
{
    DECLARE_DYNAMIC(CBuiltIn3dEffect)
public:
    // A new effect of the card with the card's defaults.
    explicit CBuiltIn3dEffect(const Qx3dEffectCard& card);
    ~CBuiltIn3dEffect() override = default;

    // The effect of the card with that display-name id (or record tag), or none.
    static CBuiltIn3dEffect* Create(UINT nameId);
    static CBuiltIn3dEffect* CreateForTag(const char* recordTag);

    const Qx3dEffectCard& Card() const { return *m_pCard; }
    BOOL IsUserSlot() const { return m_pCard->kind == Qx3dCardKind::UserSlot; }

    BOOL HasParameters() const override { return m_pCard->kind == Qx3dCardKind::Scripted; }
    BOOL IsStandardEffect() const override { return m_pCard->kind != Qx3dCardKind::UserSlot; }

    // The record: the class tag, then (but for a user slot) the common
    // pairs and the own pairs in record order. Load reads what Save wrote
    // after the tag; a user slot reads nothing.
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    CEffect* Clone() const override;
    // The common settings, then (for an effect of the same card) every own value.
    void CopyTo(CEffect* pOther) const override;

    // The rows: "Loop", the own rows with "Number of frames *" after the
    // direction row (after the first own row when there is none), then the
    // common block less the rows the card leaves out.
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    // The own values under their script variables, in script order.
    void SetEffectParms() override;

    // Own values by record tag; a tag the card does not hold answers 0 and
    // is not stored.
    int GetValue(const char* tag) const;
    void SetValue(const char* tag, int value);

private:
    int IndexOf(const char* tag) const;
    // The own value kept inside what its row offers.
    static int Clamped(const Qx3dValue& v, int value);
    void AddValueRow(size_t index);

    const Qx3dEffectCard* m_pCard;
    std::vector<int> m_Values;  // record order
};
