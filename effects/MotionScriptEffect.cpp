/*
 * Moves an effect's settings to and from an editable list of parameters. The builders turn one
 * setting each, or a linked pair, into parameter objects tagged with a numeric id and append them
 * to m_Parameters, which owns them. The readers go the other way: they look up the row with the
 * same id in a CMotionScriptParmList and write its value back to the setting. A row that is absent
 * leaves the setting as it was, so an effect can call a reader whatever the list holds. Builder
 * and reader must agree on the id and on any conversion, such as an inverted percentage, a table
 * of speeds or a shifted index.
 */
#include "effects/MotionScriptEffect.h"

#include "common/Globals.h"
#include "common/Numbers.h"
#include "effects/MotionScriptParmList.h"
#include "effects/Parameter.h"
#include "model/ExportedClips.h"
#include "platform/StringTable.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

// Registers the run-time class information that places this class under CEffect. The DYNAMIC form
// serves type checks and does not provide creation by class name.
IMPLEMENT_DYNAMIC(CMotionScriptEffect, CEffect)

namespace {

// Choice lists of the builders (string-table ids).
constexpr UINT kSpeedList[] = {2501, 2502, 2503, 2504, 2505};
// Shares its middle entry, 2503, with the speed list. Both lists need exactly five entries, since
// AddThresholdParameter takes elements 0 to 4 of whichever one the row selects.
constexpr UINT kLevelList[] = {2597, 2598, 2503, 2599, 2600};
// The order in which these pairs are handed to a choice list matters: "no" and "false" go first,
// so that a setting of 0 or 1 is itself the index of its entry.
constexpr UINT kNo = 2380, kYes = 2356, kFalse = 2758, kTrue = 2757;

// The speed and level choices by thresholds, one row a builder.
const QxThresholdChoice kThresholds[] = {
    {"AddSpeedFactorParameter", 2898, FALSE, {-0.899, -0.699, -0.499, -0.299}, {4, 3, 2, 1}, 0,
     {-0.1, -0.3, -0.5, -0.7, -0.9}},
    {"AddSpeedFramesParameter", 2898, FALSE, {4.01, 6.01, 12.01, 20.01}, {4, 3, 2, 1}, 0, {30, 20, 12, 6, 4}},
    {"AddSpeed50Parameter", 2898, FALSE, {5.001, 15.001, 30.001, 40.001}, {0, 1, 2, 3}, 4, {5, 15, 30, 40, 50}},
    {"AddSpeed70Parameter", 2898, FALSE, {10.001, 20.001, 30.001, 50.001}, {0, 1, 2, 3}, 4, {10, 20, 30, 50, 70}},
    {"AddSpeed1000Parameter", 2898, FALSE, {100.001, 200.001, 300.001, 500.001}, {0, 1, 2, 3}, 4,
     {100, 200, 300, 500, 1000}},
    {"AddIntegerSpeedFramesParameter", 2991, FALSE, {4, 6, 12, 20}, {4, 3, 2, 1}, 0, {30, 20, 12, 6, 4}},
    {"AddGravityParameter", 2906, TRUE, {0.501, 1.001, 2.001, 4.001}, {0, 1, 2, 3}, 4, {0.5, 1, 2, 4, 6}},
    {"AddDragCoefficientParameter", 2907, TRUE, {0.851, 0.901, 0.951, 0.981}, {4, 3, 2, 1}, 0,
     {0.99, 0.98, 0.95, 0.9, 0.85}},
    {"AddBounceCoefficientParameter", 2908, TRUE, {0.801, 0.851, 0.901, 0.951}, {0, 1, 2, 3}, 4,
     {0.8, 0.85, 0.9, 0.95, 0.98}},
};
// Row numbers of kThresholds, in the same order as its rows. Inserting or moving a row there
// without the same change here would make builders and readers use another row's bounds and
// values.
enum { kSpeedFactor, kSpeedFrames, kSpeed50, kSpeed70, kSpeed1000, kIntegerSpeedFrames, kGravity, kDrag, kBounce };

// The flow list, with the two snake entries in place of indices 6 and 7.
CString FlowText(int index, BOOL bSnake)
{
    // Only these two entries differ between the flow list and the snake list; the other indices
    // share their texts, so both lists keep the same length and numbering.
    if (bSnake && (index == 6 || index == 7))
        return QxLoadText(index == 6 ? 3161 : 3162);
    // The ids run on without a gap from 2955, so index 14, the last one the builders ask for,
    // loads 2969.
    return QxLoadText(2955 + index);
}

// The row value of the id, or FALSE when no row carries it.
BOOL RowValue(CMotionScriptParmList* pList, int id, int* pValue)
{
    // A null list is treated like a list without the row. The output is left untouched in both
    // cases, and the readers depend on that to keep the present setting.
    if (!pList || !pList->FindRowByParameterId(id))
        return FALSE;
    // Fetched only once the row is known to exist, so TRUE tells the caller that the list was
    // really asked for this id.
    pList->GetValueById(id, pValue);
    return TRUE;
}

// The counterpart of RowValue for rows whose content is text, namely numbers with decimals and
// colours. It keeps the same promise: FALSE means that the text was not touched.
BOOL RowText(CMotionScriptParmList* pList, int id, CString* pText)
{
    if (!pList || !pList->FindRowByParameterId(id))
        return FALSE;
    pList->GetTextById(id, pText);
    return TRUE;
}

} // namespace

// Gives code outside this file the table that the builders and readers use, so that both work from
// one set of numbers. The rows are constant and live as long as the program; the caller must not
// free them, and pCount must point to a valid int.
const QxThresholdChoice* QxThresholdChoices(int* pCount)
{
    *pCount = static_cast<int>(std::size(kThresholds));
    return kThresholds;
}

// Finds which of the five entries stands for a number. The bounds rise from left to right and the
// first one not below the number wins. For the row of AddSpeed50Parameter, 12 is above 5.001 but
// not above 15.001, so the result is entry 1; 45 passes all four bounds and gets elseIndex, 4.
int QxThresholdIndex(const QxThresholdChoice& row, double member)
{
    // The order of the tests is what makes the ranges: each bound is reached only if the number
    // exceeded the ones before it. Most bounds lie slightly above the value they stand for, so a
    // float such as 0.85, which is not exact in binary, still falls in its own range.
    for (int i = 0; i < 4; ++i)
        if (member <= row.bounds[i])
            return row.indices[i];
    return row.elseIndex;
}

// ---------------------------------------------------------------------------
// The parameters

CMotionScriptEffect::~CMotionScriptEffect()
{
    // The array holds plain pointers and does not delete what they point to, so the parameters
    // have to be freed here.
    DeleteParameters();
}

// Returns null for an index outside the array, which lets a caller walk the parameters until null.
// The effect keeps ownership; the pointer dies with DeleteParameters or with the removal of that
// parameter.
CParameter* CMotionScriptEffect::GetParameter(int index) const
{
    return index >= 0 && index < m_Parameters.GetSize() ? m_Parameters[index] : nullptr;
}

// Takes ownership: the parameter must come from new and must not be added twice, because
// DeleteParameters deletes each entry of the array.
void CMotionScriptEffect::AddParameter(CParameter* pParameter)
{
    // A null is dropped here, so the array holds no null entries and a null from GetParameter can
    // only mean a bad index.
    if (pParameter)
        m_Parameters.Add(pParameter);
}

// Frees the parameters and leaves an empty array, ready for the builders to fill again. Pointers
// handed out earlier by GetParameter are invalid afterwards.
void CMotionScriptEffect::DeleteParameters()
{
    for (int i = m_Parameters.GetSize() - 1; i >= 0; --i)
        delete m_Parameters[i];
    // Without this the array would keep pointers to deleted objects, and a second call, for
    // instance from the destructor, would delete them again.
    m_Parameters.RemoveAll();
}

// Looks the parameter up by address, not by id or content, and hands its index to
// RemoveParameterAt, which also deletes it. The caller's pointer is therefore dangling after a
// result of 1. A pointer that is not in the array, null included, gives 0 and is not deleted.
BOOL CMotionScriptEffect::RemoveParameter(CParameter* pParameter)
{
    for (int i = 0; i < m_Parameters.GetSize(); ++i)
        if (m_Parameters[i] == pParameter)
            return RemoveParameterAt(i);
    return 0;
}

// Removes and deletes one parameter; 0 means that the index was out of range and nothing changed.
// The parameters behind it move down by one, so a loop that removes several should run from the
// end.
BOOL CMotionScriptEffect::RemoveParameterAt(int index)
{
    if (index < 0 || index >= m_Parameters.GetSize())
        return 0;
    // The pointer is saved first because the array entry is gone, or holds the next parameter,
    // once RemoveAt has run.
    CParameter* pParameter = m_Parameters[index];
    m_Parameters.RemoveAt(index);
    // Deleted after it has left the array, so the array at no time refers to a deleted object.
    delete pParameter;
    return 1;
}

// ---------------------------------------------------------------------------
// Helpers of the builders

CString CMotionScriptEffect::TrimNumberText(const CString& text)
{
    // Worked on as a copy, so the caller's text stays as it is. The steps take " 2.50" to "2.5"
    // and " 2.00" first to "2." and then to "2".
    CString trimmed = text;
    // Zeros are cut only behind a decimal point. Without this test a whole number such as "100"
    // would shrink to "1".
    if (trimmed.Find('.') >= 0)
        trimmed.TrimRight('0');
    trimmed.TrimLeft(' ');
    // Has to follow the cutting of the zeros, since only then can the point be the last character.
    // The test for an empty text guards the index of length minus one.
    if (!trimmed.IsEmpty() && trimmed[trimmed.GetLength() - 1] == '.')
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    return trimmed;
}

// Keeps the text exactly as the format gives it, padding blanks and trailing zeros included;
// AddNumberParameter is the variant that trims. With "%#5.2f" the number 0.5 becomes " 0.50". The
// format must take one double. Digits beyond its precision are lost, so 0.333 is offered, and
// later read back, as 0.33.
void CMotionScriptEffect::AddFormattedNumberParameter(float f, int id, float minimum, float maximum, LPCTSTR format)
{
    auto* pParameter = new CNumericParm(static_cast<UINT>(id));
    // Handed over at once, so the effect owns the object before the rest is set up. The local
    // pointer stays valid for the calls below.
    AddParameter(pParameter);
    CString text;
    text.Format(format, static_cast<double>(f));
    pParameter->SetText(text);
    pParameter->SetRange(minimum, maximum);
}

// Builds a choice from literal texts, whereas AddTableChoiceParameter loads its texts from the
// string table. The index counts from 0 in the order of the braces and is not checked here, so the
// caller has to keep it within the list.
void CMotionScriptEffect::AddChoiceParameter(int index, int id, std::initializer_list<LPCTSTR> choices)
{
    auto* pParameter = new CCboParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    for (LPCTSTR choice : choices)
        pParameter->AddItem(choice);
    // Set after the items are in, because the index refers to them.
    pParameter->SetValue(index);
}

// Differs from AddChoiceParameter only in the source of the texts: each id is loaded through
// QxLoadText. The setting is kept as an index, so it does not depend on the wording of the loaded
// texts.
void CMotionScriptEffect::AddTableChoiceParameter(int index, int id, std::initializer_list<UINT> choices)
{
    auto* pParameter = new CCboParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    for (UINT choice : choices)
        pParameter->AddItem(QxLoadText(choice));
    pParameter->SetValue(index);
}

// Turns a free number into one of five named steps. The row must be a value of the enum above, as
// it is used as an array index without a check. The row also supplies the parameter id, which
// ReadThresholdParameter needs to find it again.
void CMotionScriptEffect::AddThresholdParameter(int row, double member)
{
    // One row holds both directions, the bounds for number to entry and the values for entry to
    // number, so the two must be changed together.
    const QxThresholdChoice& t = kThresholds[row];
    const UINT* list = t.bLevelList ? kLevelList : kSpeedList;
    AddTableChoiceParameter(QxThresholdIndex(t, member), t.titleId, {list[0], list[1], list[2], list[3], list[4]});
}

// Replaces the setting by the fixed value of the chosen entry. A round trip therefore snaps the
// number to a step: with the row of AddSpeed50Parameter, 12 is shown as entry 1 and comes back as
// 15.
void CMotionScriptEffect::ReadThresholdParameter(CMotionScriptParmList* pList, int row, float* pValue)
{
    // Starts at an invalid index, so a value counts only if the list supplies one between 0 and 4;
    // otherwise the setting is kept.
    int index = -1;
    if (RowValue(pList, kThresholds[row].titleId, &index) && index >= 0 && index < 5)
        *pValue = static_cast<float>(kThresholds[row].values[index]);
}

// ---------------------------------------------------------------------------
// Generic builders and readers

void CMotionScriptEffect::AddIntegerParameter(int value, int id, int minimum, int maximum)
{
    auto* pParameter = new CIntegerParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    // The value is passed on as it is, even when it lies outside the range; this method does not
    // clamp it.
    pParameter->SetValue(value);
    // The range is taken as floats. The limits used by the builders here, up to 100000, are whole
    // numbers that a float holds exactly.
    pParameter->SetRange(static_cast<float>(minimum), static_cast<float>(maximum));
}

// For settings without limits: SetRange is not called, so the parameter keeps the range it was
// constructed with.
void CMotionScriptEffect::AddUnrangedIntegerParameter(int value, int id)
{
    auto* pParameter = new CIntegerParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    pParameter->SetValue(value);
}

// Shows the complement of a percentage, so a setting of 30 appears as 70. It has to be paired with
// ReadInvertedPercentParameter, which undoes the inversion; the plain integer reader would store
// the 70.
void CMotionScriptEffect::AddInvertedPercentParameter(int value, int id)
{
    AddIntegerParameter(100 - value, id, 0, 100);
}

// Like AddFormattedNumberParameter, but with the text trimmed by TrimNumberText, so that 2
// formatted with "%#5.2f" appears as "2" and not as " 2.00".
void CMotionScriptEffect::AddNumberParameter(float value, int id, float minimum, float maximum, LPCTSTR format)
{
    auto* pParameter = new CNumericParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    CString text;
    text.Format(format, static_cast<double>(value));
    pParameter->SetText(TrimNumberText(text));
    pParameter->SetRange(minimum, maximum);
}

// The value is used directly as the index into no and yes, so it is expected to be 0 or 1; other
// values are not folded to 1. The plain integer reader gets the same 0 or 1 back.
void CMotionScriptEffect::AddYesNoParameter(int value, int id)
{
    AddTableChoiceParameter(value, id, {kNo, kYes});
}

// Same indexing as AddYesNoParameter, 0 for the first text and 1 for the second, with other words.
void CMotionScriptEffect::AddFalseTrueParameter(int value, int id)
{
    AddTableChoiceParameter(value, id, {kFalse, kTrue});
}

// Writes the colour as "#" and a decimal number, not as hexadecimal digits. The top byte is forced
// to FF: 0xFF0000 becomes 0xFFFF0000 and thus the text "#4294901760".
void CMotionScriptEffect::AddColorParameter(int color, int id)
{
    auto* pParameter = new CColorParm(static_cast<UINT>(id));
    AddParameter(pParameter);
    // Unsigned, so that shifting a negative setting brings in no sign bits and the result with its
    // top byte set prints as a positive number.
    const unsigned int c = static_cast<unsigned int>(color);
    const unsigned int v = 0xFF000000u | (((c >> 16) & 0xFF) << 16) | (((c >> 8) & 0xFF) << 8) | (c & 0xFF);
    CString text;
    text.Format("#%u", v);
    pParameter->SetText(text);
}

void CMotionScriptEffect::AddInvertedSpreadPercentParameter(int value, int id, LPCTSTR spread)
{
    (void)value;
    (void)id;
    (void)spread;
}

void CMotionScriptEffect::AddSpreadIntegerParameter(int value, int id, int minimum, int maximum, LPCTSTR spread)
{
    (void)value;
    (void)id;
    (void)minimum;
    (void)maximum;
    (void)spread;
}

// Copies the row's number without a range check. It also serves the yes/no rows and the choices
// whose setting is the plain index.
void CMotionScriptEffect::ReadIntegerParameter(CMotionScriptParmList* pList, int* pValue, int id)
{
    RowValue(pList, id, pValue);
}

// Stores the index of the chosen entry. It does the same as ReadIntegerParameter, because a choice
// row gives its index as its value.
void CMotionScriptEffect::ReadChoiceParameter(CMotionScriptParmList* pList, int* pValue, int id)
{
    RowValue(pList, id, pValue);
}

// Undoes AddInvertedPercentParameter: a row showing 70 gives a setting of 30. The local value is
// needed so that an absent row does not lead to an inversion of the present setting.
void CMotionScriptEffect::ReadInvertedPercentParameter(CMotionScriptParmList* pList, int* pValue, int id)
{
    int value = 0;
    if (RowValue(pList, id, &value))
        *pValue = 100 - value;
}

// Reads the number from the row's text, so the setting has just the precision that the builder's
// format left in it.
void CMotionScriptEffect::ReadNumberParameter(CMotionScriptParmList* pList, float* pValue, int id)
{
    CString text;
    if (RowText(pList, id, &text))
        *pValue = ParseFloat(text);
}

// Reverses AddColorParameter: the mask drops the FF that the builder put in the top byte, so
// "#4294901760" gives 0xFF0000 again. The conversion is in 64 bits because such numbers exceed a
// signed int of 32 bits.
void CMotionScriptEffect::ReadColorParameter(CMotionScriptParmList* pList, int* pColor, int id)
{
    CString text;
    // A missing row keeps the colour. A row that exists but has an empty text is different: it
    // sets the colour to 0.
    if (!RowText(pList, id, &text))
        return;
    // The digits after "#": a decimal of 64 bits, its low 24 bits the colour.
    const long long n = text.IsEmpty() ? 0 : std::strtoll(static_cast<LPCTSTR>(text) + 1, nullptr, 10);
    *pColor = static_cast<int>(static_cast<unsigned long long>(n) & 0xFFFFFFull);
}

void CMotionScriptEffect::ReadTextParameter(CMotionScriptParmList* pList, int id, CString* pText)
{
    (void)pList;
    (void)id;
    (void)pText;
}

void CMotionScriptEffect::ReadSpreadIntegerParameter(CMotionScriptParmList* pList, int* pValue, int id,
                                                     CString* pSpread)
{
    (void)pList;
    (void)pValue;
    (void)id;
    (void)pSpread;
}

// ---------------------------------------------------------------------------
// Named builders and readers with rules of their own

void CMotionScriptEffect::AddSpeedFactorParameter(float f) { AddThresholdParameter(kSpeedFactor, f); }
// The table runs against the number, since fewer frames belong to a later entry: 30 frames is
// entry 0 and 4 frames is entry 4. A setting of 10 falls under the bound 12.01 and comes back as
// 12.
void CMotionScriptEffect::AddSpeedFramesParameter(float f) { AddThresholdParameter(kSpeedFrames, f); }
// This row, like those of the speed factor, the speed in frames and the 70 and 1000 variants, uses
// id 2898. The id cannot tell them apart, so an effect has to read with the reader that matches
// its builder: entry 2 means 30 here but 300 in the 1000 variant.
void CMotionScriptEffect::AddSpeed50Parameter(float f) { AddThresholdParameter(kSpeed50, f); }
// Rises with the number, with steps 10, 20, 30, 50 and 70. A setting of 25 is shown as entry 2 and
// read back as 30.
void CMotionScriptEffect::AddSpeed70Parameter(float f) { AddThresholdParameter(kSpeed70, f); }
// Steps of 100, 200, 300, 500 and 1000; any number above 500.001 is shown as the last entry.
void CMotionScriptEffect::AddSpeed1000Parameter(float f) { AddThresholdParameter(kSpeed1000, f); }
// The bounds of this row are whole numbers without a margin, which is enough because an int
// converts to double exactly. It has its own id, 2991, apart from the other speed rows.
void CMotionScriptEffect::AddIntegerSpeedFramesParameter(int n) { AddThresholdParameter(kIntegerSpeedFrames, n); }
// Uses the level list instead of the speed list. A setting of 3 lies under the bound 4.001 and is
// shown as entry 3, which stands for 4; anything above that bound counts as 6.
void CMotionScriptEffect::AddGravityParameter(float f) { AddThresholdParameter(kGravity, f); }
// Reversed like the frame speeds: a coefficient of 0.99 is entry 0 and 0.85 is entry 4.
void CMotionScriptEffect::AddDragCoefficientParameter(float f) { AddThresholdParameter(kDrag, f); }
// Rises with the coefficient, from 0.8 at entry 0 to 0.98 at entry 4, so the same entry number
// means the opposite end compared with the drag row.
void CMotionScriptEffect::AddBounceCoefficientParameter(float f) { AddThresholdParameter(kBounce, f); }

void CMotionScriptEffect::ReadSpeedFactorParameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kSpeedFactor, pValue);
}
// Gives one of 30, 20, 12, 6 or 4 frames for entries 0 to 4.
void CMotionScriptEffect::ReadSpeedFramesParameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kSpeedFrames, pValue);
}
void CMotionScriptEffect::ReadSpeed50Parameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kSpeed50, pValue);
}
// Must be paired with AddSpeed70Parameter: the 50 variant has the same id but other values, for
// example 50 instead of 70 for the last entry.
void CMotionScriptEffect::ReadSpeed70Parameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kSpeed70, pValue);
}
void CMotionScriptEffect::ReadSpeed1000Parameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kSpeed1000, pValue);
}
// Entries 0 to 4 give 0.5, 1, 2, 4 and 6.
void CMotionScriptEffect::ReadGravityParameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kGravity, pValue);
}
// Entry 0 gives the largest coefficient, 0.99, in line with the reversed indices of the builder.
void CMotionScriptEffect::ReadDragCoefficientParameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kDrag, pValue);
}
void CMotionScriptEffect::ReadBounceCoefficientParameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadThresholdParameter(pList, kBounce, pValue);
}

// The shared reader writes a float, so the int setting goes through a temporary one.
void CMotionScriptEffect::ReadIntegerSpeedFramesParameter(CMotionScriptParmList* pList, int* pValue)
{
    // Filled with the present setting first, so that an absent row or an invalid index brings the
    // same number back.
    float value = static_cast<float>(*pValue);
    ReadThresholdParameter(pList, kIntegerSpeedFrames, &value);
    *pValue = static_cast<int>(value);
}

// Only the exact text "v" selects vertical. Null, "V" and any other text fall to horizontal, and
// the null test comes first because strcmp must not be given null.
void CMotionScriptEffect::AddSpinAxisParameter(LPCTSTR axis)
{
    AddChoiceParameter(axis && std::strcmp(axis, "v") == 0 ? 1 : 0, 2899, {"horizontal", "vertical"});
}

// Maps the index back to the letter that AddSpinAxisParameter understands. Any index other than 1
// gives "h", so the setting is normalised to one of the two letters.
void CMotionScriptEffect::ReadSpinAxisParameter(CMotionScriptParmList* pList, CString* pAxis)
{
    int index = 0;
    if (RowValue(pList, 2899, &index))
        *pAxis = index == 1 ? "v" : "h";
}

// Folds two settings into one list of three entries. Random takes precedence over the direction,
// but only when it is exactly 1, whereas any nonzero reverse counts.
void CMotionScriptEffect::AddDirectionOfEffectParameter(int reverse, int random)
{
    int index = reverse != 0 ? 1 : 0;
    if (random == 1)
        index = 2;
    AddChoiceParameter(index, 2900, {"left to right", "right to left", "random"});
}

// Writes both settings or neither. Choosing random also clears reverse: settings of 1 and 1 are
// shown as entry 2 and come back as reverse 0 and random 1.
void CMotionScriptEffect::ReadDirectionOfEffectParameter(CMotionScriptParmList* pList, int* pReverse, int* pRandom)
{
    int index = -1;
    if (!RowValue(pList, 2900, &index) || index < 0 || index > 2)
        return;
    *pReverse = index == 1 ? 1 : 0;
    *pRandom = index == 2 ? 1 : 0;
}

// Any nonzero number is shown as "one at a time", and the reader returns it as 1, so a setting of
// 5 does not survive a round trip.
void CMotionScriptEffect::AddCharacterSequencingParameter(int n)
{
    AddChoiceParameter(n == 0 ? 0 : 1, 2902, {"all at once", "one at a time"});
}

void CMotionScriptEffect::ReadCharacterSequencingParameter(CMotionScriptParmList* pList, int* pValue)
{
    int index = 0;
    if (RowValue(pList, 2902, &index))
        *pValue = index == 0 ? 0 : 1;
}

// Reads the row of AddLoopParameter. Only index 1 means looping; any other index is stored as 0,
// unlike the plain integer reader, which would pass it on.
void CMotionScriptEffect::ReadLoopParameter(CMotionScriptParmList* pList, int* pValue)
{
    int index = 0;
    if (RowValue(pList, 2903, &index))
        *pValue = index == 1 ? 1 : 0;
}

// The setting is the index into 15 texts. One outside 0 to 14 is shown as entry 0, so that the
// list has a valid selection.
void CMotionScriptEffect::AddFlowDirectionParameter(int n)
{
    auto* pParameter = new CCboParm(2993);
    AddParameter(pParameter);
    for (int i = 0; i < 15; ++i)
        pParameter->AddItem(FlowText(i, FALSE));
    pParameter->SetValue(n >= 0 && n <= 14 ? n : 0);
}

// Stores the index as given; the limits are applied when AddFlowDirectionParameter shows the
// setting the next time.
void CMotionScriptEffect::ReadFlowDirectionParameter(CMotionScriptParmList* pList, int* pValue)
{
    RowValue(pList, 2993, pValue);
}

// The same 15 entries as the flow list except for indices 6 and 7, under an id of its own. Its
// reader is ReadDirectionParameter.
void CMotionScriptEffect::AddSnakeDirectionParameter(int n)
{
    auto* pParameter = new CCboParm(3104);
    AddParameter(pParameter);
    for (int i = 0; i < 15; ++i)
        pParameter->AddItem(FlowText(i, TRUE));
    pParameter->SetValue(n >= 0 && n <= 14 ? n : 0);
}

// The counterpart of AddSnakeDirectionParameter, as the shared id 3104 shows; flow directions are
// read by ReadFlowDirectionParameter.
void CMotionScriptEffect::ReadDirectionParameter(CMotionScriptParmList* pList, int* pValue)
{
    RowValue(pList, 3104, pValue);
}

void CMotionScriptEffect::AddNumberOfRotationsParameter(float f)
{
    // Half turns are the unit of the list, so the index is twice the number: 1.5 gives entry 3. A
    // number between two steps is rounded down, 1.7 also giving entry 3, and one outside 0 to 3 is
    // shown as "0".
    const int index = f < 0.0f || f > 3.0f ? 0 : static_cast<int>(2.0 * static_cast<double>(f));
    AddChoiceParameter(index, 3044, {"0", ".5", "1", "1.5", "2", "2.5", "3"});
}

// Halves the index again, so entry 5 gives 2.5. An index outside the seven entries leaves the
// setting alone.
void CMotionScriptEffect::ReadNumberOfRotationsParameter(CMotionScriptParmList* pList, float* pValue)
{
    int index = -1;
    if (RowValue(pList, 3044, &index) && index >= 0 && index <= 6)
        *pValue = static_cast<float>(index) * 0.5f;
}

// The setting is centred on zero and the list starts at 0, hence the shift by 2: -2 is the first
// entry, 0 the middle one and 2 the last. The sum is not checked here.
void CMotionScriptEffect::AddRotationSpeedParameter(int n)
{
    AddTableChoiceParameter(n + 2, 3258, {3253, 3254, 3255, 3256, 3257});
}

// Takes off the 2 that the builder added, so the setting always ends up between -2 and 2 when a
// valid entry is read.
void CMotionScriptEffect::ReadRotationSpeedParameter(CMotionScriptParmList* pList, int* pValue)
{
    int index = -1;
    if (RowValue(pList, 3258, &index) && index >= 0 && index <= 4)
        *pValue = index - 2;
}

// One setting feeds two rows: -1 means no loop, and any other number is the pause between loops, 0
// included.
void CMotionScriptEffect::AddLoopWithPauseParameters(int pause)
{
    AddYesNoParameter(pause == -1 ? 0 : 1, 2903);
    // Without a loop there is no pause to show, so the row offers 18. That is also the pause the
    // setting gets if only the first row is then switched to yes.
    AddIntegerParameter(pause == -1 ? 18 : pause, 2996, 0, 1000);
}

// Joins the two rows again. Without the loop row nothing is read, not even the pause, because the
// pause alone does not say whether there is a loop.
void CMotionScriptEffect::ReadLoopWithPauseParameters(CMotionScriptParmList* pList, int* pValue)
{
    int loop = 0;
    if (!RowValue(pList, 2903, &loop))
        return;
    RowValue(pList, 2996, pValue);
    // Comes after the pause has been read, so that "no" overrides whatever number the second row
    // still holds.
    if (loop != 1)
        *pValue = -1;
}

// The yes/no row is derived from the angle: 0 degrees means no rotation, and there is no separate
// setting for it. Negative angles are allowed down to -360.
void CMotionScriptEffect::AddRotateMaskParameters(int degrees)
{
    AddYesNoParameter(degrees == 0 ? 0 : 1, 3134);
    AddIntegerParameter(degrees, 3081, -360, 360);
}

// A "no" gives 0 degrees whatever the angle row says, and a "yes" with an angle of 0 also ends as
// 0, so it will be shown as "no" the next time.
void CMotionScriptEffect::ReadRotateMaskParameters(CMotionScriptParmList* pList, int* pValue)
{
    int rotate = 0;
    if (!RowValue(pList, 3134, &rotate))
        return;
    RowValue(pList, 3081, pValue);
    if (rotate == 0)
        *pValue = 0;
}

// The second row shows 21 minus the period, so a shorter period gives a larger number: period 1 is
// shown as 20 and period 21 as 0. A period of 0 means no blinking; the row then offers 11, which
// stands for period 10.
void CMotionScriptEffect::AddCursorBlinkParameters(int period)
{
    AddYesNoParameter(period == 0 ? 0 : 1, 3300);
    AddIntegerParameter(period == 0 ? 11 : 21 - period, 3299, 0, 20);
}

// Reverses both rules of AddCursorBlinkParameters: "no" gives period 0, and otherwise the number
// shown is taken from 21, so 15 gives a period of 6.
void CMotionScriptEffect::ReadCursorBlinkParameters(CMotionScriptParmList* pList, int* pValue)
{
    int blinks = 0;
    if (!RowValue(pList, 3300, &blinks))
        return;
    if (blinks == 0) {
        *pValue = 0;
        // The second row is ignored here, as its number has no meaning when the cursor does not
        // blink.
        return;
    }
    // Starts from the number that the present period would show. If the second row is absent, the
    // last subtraction then gives the same period back.
    int speed = 21 - *pValue;
    RowValue(pList, 3299, &speed);
    *pValue = 21 - speed;
}

// Entry 0 is a fixed text for "no clip selected", and the exported clips follow from entry 1 on. A
// linkage name that is null or matches no clip selects entry 0.
void CMotionScriptEffect::AddSymbolLibraryLinkageIdParameter(LPCTSTR linkage)
{
    auto* pParameter = new CCboParm(3232);
    AddParameter(pParameter);
    pParameter->AddItem(QxLoadText(3260));
    int selected = 0;
    // Null becomes an empty text, so the comparison below needs no case of its own.
    const CString wanted = linkage ? linkage : "";
    const std::vector<CString> clips = QxExportedClipLinkageNames();
    for (size_t i = 0; i < clips.size(); ++i) {
        const CString name = clips[i];
        pParameter->AddItem(name);
        // The added 1 makes room for the fixed first entry. The loop does not stop at a match, so
        // if two clips have the same name the later one is selected.
        if (name == wanted)
            selected = static_cast<int>(i) + 1;
    }
    pParameter->SetValue(selected);
}

// Reads an index, not a name, and looks it up in a newly fetched list of clips. The result is
// right only if the clips and their order are the same as when the builder ran.
void CMotionScriptEffect::ReadSymbolLibraryLinkageIdParameter(CMotionScriptParmList* pList, CString* pLinkage)
{
    int index = -1;
    if (!RowValue(pList, 3232, &index))
        return;
    // Emptied as soon as the row is known to exist, so entry 0 or an index beyond the clips gives
    // an empty name, while an absent row keeps the old one.
    pLinkage->Empty();
    const std::vector<CString> clips = QxExportedClipLinkageNames();
    // Undoes the shift by one: entry 1 is the first clip, at position 0, and the last valid entry
    // equals the number of clips.
    if (index >= 1 && index <= static_cast<int>(clips.size()))
        *pLinkage = clips[static_cast<size_t>(index) - 1];
}

// ---------------------------------------------------------------------------
// Named builders and readers of one parameter each

void CMotionScriptEffect::AddSpinsPerCharacterParameter(int n)
{
    // As in the integer builders that follow, the last two arguments are the limits offered to the
    // author; a setting outside them is handed over unchanged.
    AddIntegerParameter(n, 2901, 1, 100);
}

void CMotionScriptEffect::AddPauseBetweenCharactersParameter(int n)
{
    AddIntegerParameter(n, 2905, 0, 5000);
}

// Uses the same id, 2903, as the first row of AddLoopWithPauseParameters, so an effect should
// build only one of the two forms.
void CMotionScriptEffect::AddLoopParameter(int n)
{
    AddYesNoParameter(n, 2903);
}

void CMotionScriptEffect::AddPauseBetweenLoopsParameter(int n)
{
    AddIntegerParameter(n, 2904, 0, 5000);
}

void CMotionScriptEffect::AddMaxBounceHeightParameter(int n)
{
    AddIntegerParameter(n, 2909, 5, 999);
}

void CMotionScriptEffect::AddHeightOfEffectParameter(int n)
{
    AddIntegerParameter(n, 2933, 1, 300);
}

void CMotionScriptEffect::AddHorizontalScaleAmplitudeParameter(int n)
{
    AddIntegerParameter(n, 2914, 0, 50);
}

void CMotionScriptEffect::AddVerticalScaleAmplitudeParameter(int n)
{
    AddIntegerParameter(n, 2916, 0, 50);
}

void CMotionScriptEffect::AddHorizontalPositionAmplitudeParameter(int n)
{
    AddIntegerParameter(n, 2913, 0, 20);
}

void CMotionScriptEffect::AddVerticalPositionAmplitudeParameter(int n)
{
    AddIntegerParameter(n, 2915, 0, 20);
}

void CMotionScriptEffect::AddDecodesPerCharacterParameter(int n)
{
    AddIntegerParameter(n, 2917, 1, 100);
}

void CMotionScriptEffect::AddInitialScaleParameter(int n)
{
    AddIntegerParameter(n, 2910, 100, 20000);
}

void CMotionScriptEffect::AddFinalScaleParameter(int n)
{
    // The lower limit is 300, whereas the initial scale may go down to 100.
    AddIntegerParameter(n, 2912, 300, 20000);
}

// The setting is the complement of what is shown: 100 appears as 0 and 0 as 100.
void CMotionScriptEffect::AddInitialTransparencyParameter(int n)
{
    AddInvertedPercentParameter(n, 2911);
}

void CMotionScriptEffect::AddInitialAngleParameter(int n)
{
    AddIntegerParameter(n, 2918, -5000, 5000);
}

void CMotionScriptEffect::AddInitialVerticalOffsetParameter(int n)
{
    AddIntegerParameter(n, 2934, -900, 900);
}

void CMotionScriptEffect::AddInitialHorizontalOffsetParameter(int n)
{
    AddIntegerParameter(n, 2935, -2000, 2000);
}

void CMotionScriptEffect::AddInitialOffsetParameter(int n)
{
    AddIntegerParameter(n, 2931, -900, 900);
}

void CMotionScriptEffect::AddInitialVerticalScaleParameter(int n)
{
    AddIntegerParameter(n, 2921, 0, 20000);
}

void CMotionScriptEffect::AddInitialHorizontalScaleParameter(int n)
{
    AddIntegerParameter(n, 2924, 0, 20000);
}

void CMotionScriptEffect::AddEllipseSemimajorAxisParameter(int n)
{
    AddIntegerParameter(n, 2922, 5, 1000);
}

void CMotionScriptEffect::AddEllipseSemiminorAxisParameter(int n)
{
    AddIntegerParameter(n, 2923, 5, 1000);
}

void CMotionScriptEffect::AddInitialPolarAngleParameter(int n)
{
    // This range and that of the final polar angle meet at 0: the initial angle is 0 to 90 and the
    // final one -90 to 0.
    AddIntegerParameter(n, 2925, 0, 90);
}

void CMotionScriptEffect::AddFinalPolarAngleParameter(int n)
{
    AddIntegerParameter(n, 2926, -90, 0);
}

void CMotionScriptEffect::AddInitialCharacterTiltParameter(int n)
{
    AddIntegerParameter(n, 2927, -90, 90);
}

void CMotionScriptEffect::AddMaxVerticalOffsetParameter(int n)
{
    AddIntegerParameter(n, 2928, -900, 900);
}

void CMotionScriptEffect::AddMaxVerticalScaleParameter(int n)
{
    AddIntegerParameter(n, 2929, 0, 20000);
}

void CMotionScriptEffect::AddMaxHorizontalScaleParameter(int n)
{
    AddIntegerParameter(n, 2930, 0, 20000);
}

void CMotionScriptEffect::AddPauseBeforeZoomOutParameter(int n)
{
    AddIntegerParameter(n, 2932, 0, 100000);
}

void CMotionScriptEffect::AddReverseEffectParameter(int n)
{
    AddYesNoParameter(n, 2990);
}

void CMotionScriptEffect::AddFramesBetweenCharactersParameter(int n)
{
    AddIntegerParameter(n, 2992, 0, 100);
}

void CMotionScriptEffect::AddAfterImageDelayParameter(int n)
{
    AddIntegerParameter(n, 2994, 0, 100);
}

// A fraction from 0 to 1 with two decimals, shown as it is. The other transparencies are whole
// percentages and are inverted, so their reader cannot be used for this row.
void CMotionScriptEffect::AddAfterImageTransparencyParameter(float f)
{
    AddFormattedNumberParameter(f, 2995, 0, 1, "%#5.2f");
}

void CMotionScriptEffect::AddShadowOffsetParameter(int n)
{
    AddIntegerParameter(n, 2998, 0, 100);
}

void CMotionScriptEffect::AddShadowDirectionParameter(int n)
{
    AddIntegerParameter(n, 2999, 0, 360);
}

void CMotionScriptEffect::AddShadowTransparencyParameter(int n)
{
    AddInvertedPercentParameter(n, 3000);
}

void CMotionScriptEffect::AddLinearSpeedParameter(int n)
{
    AddYesNoParameter(n, 3001);
}

void CMotionScriptEffect::AddBlindsSizeParameter(int n)
{
    AddIntegerParameter(n, 3002, 2, 100);
}

void CMotionScriptEffect::AddMaximumAmplitudeParameter(int n)
{
    AddIntegerParameter(n, 2997, 100, 5000);
}

// The colour builders differ only in the id; AddColorParameter turns the number into the text that
// the row holds.
void CMotionScriptEffect::AddEffectColorParameter(int n)
{
    AddColorParameter(n, 3023);
}

void CMotionScriptEffect::AddColor1Parameter(int n)
{
    AddColorParameter(n, 3004);
}

void CMotionScriptEffect::AddColor2Parameter(int n)
{
    AddColorParameter(n, 3005);
}

void CMotionScriptEffect::AddTransparency1Parameter(int n)
{
    AddInvertedPercentParameter(n, 3006);
}

void CMotionScriptEffect::AddTransparency2Parameter(int n)
{
    AddInvertedPercentParameter(n, 3007);
}

void CMotionScriptEffect::AddSpectrumSizeParameter(int n)
{
    AddIntegerParameter(n, 3008, 6, 1000);
}

void CMotionScriptEffect::AddSpectrumStartParameter(int n)
{
    AddIntegerParameter(n, 3009, 0, 1000);
}

void CMotionScriptEffect::AddRainbowSpectrumParameter(int n)
{
    AddYesNoParameter(n, 3010);
}

void CMotionScriptEffect::AddVerticalEffectParameter(int n)
{
    AddYesNoParameter(n, 3011);
}

void CMotionScriptEffect::AddCycleSpeedParameter(int n)
{
    AddIntegerParameter(n, 3003, 0, 100);
}

// Id and limits are the same as in AddCycleSpeedParameter. A list holding both rows could not be
// read apart, so an effect should use one of them.
void CMotionScriptEffect::AddCycleSpeed2Parameter(int n)
{
    AddIntegerParameter(n, 3003, 0, 100);
}

void CMotionScriptEffect::AddColorDueToEffectParameter(int n)
{
    AddInvertedPercentParameter(n, 3012);
}

void CMotionScriptEffect::AddVisibleCharactersParameter(int n)
{
    AddIntegerParameter(n, 3018, 1, 200);
}

void CMotionScriptEffect::AddStartBlankParameter(int n)
{
    AddYesNoParameter(n, 3019);
}

void CMotionScriptEffect::AddOriginalTextVisibleParameter(int n)
{
    AddYesNoParameter(n, 3020);
}

void CMotionScriptEffect::AddAlphaDecreaseSpeedParameter(int n)
{
    AddIntegerParameter(n, 3021, 0, 10);
}

void CMotionScriptEffect::AddPixelSpeedParameter(int n)
{
    AddIntegerParameter(n, 3022, 0, 20);
}

// The setting is the index itself, 0 or 1, unlike the spin axis, which has the same two texts but
// is kept as a letter.
void CMotionScriptEffect::AddAxisDirectionParameter(int n)
{
    AddChoiceParameter(n, 3017, {"horizontal", "vertical"});
}

void CMotionScriptEffect::AddSpaceBetweenColumnsParameter(int n)
{
    AddIntegerParameter(n, 3024, 0, 200);
}

void CMotionScriptEffect::AddFadeInParameter(int n)
{
    AddYesNoParameter(n, 3031);
}

void CMotionScriptEffect::AddRotationMotionParameter(int n)
{
    AddYesNoParameter(n, 3032);
}

void CMotionScriptEffect::AddOriginateFromCenterParameter(int n)
{
    AddYesNoParameter(n, 3033);
}

void CMotionScriptEffect::AddMinimumOffsetParameter(int n)
{
    AddIntegerParameter(n, 3034, 0, 200);
}

void CMotionScriptEffect::AddMaximumOffsetParameter(int n)
{
    AddIntegerParameter(n, 3035, 0, 200);
}

void CMotionScriptEffect::AddRightToLeftParameter(int n)
{
    AddYesNoParameter(n, 2960);
}

void CMotionScriptEffect::AddAngleParameter(int n)
{
    AddIntegerParameter(n, 3040, -45, 45);
}

void CMotionScriptEffect::AddWidthParameter(int n)
{
    AddIntegerParameter(n, 3039, 1, 1000);
}

void CMotionScriptEffect::AddCyclesParameter(int n)
{
    AddIntegerParameter(n, 3038, 1, 100);
}

void CMotionScriptEffect::AddZoomInParameter(int n)
{
    AddYesNoParameter(n, 3043);
}

void CMotionScriptEffect::AddReverseRotationParameter(int n)
{
    AddYesNoParameter(n, 3045);
}

void CMotionScriptEffect::AddAngleOfEntryParameter(int n)
{
    AddIntegerParameter(n, 3046, 0, 360);
}

void CMotionScriptEffect::AddMarginParameter(int n)
{
    AddIntegerParameter(n, 3051, 0, 100);
}

void CMotionScriptEffect::AddBackgroundColorParameter(int n)
{
    AddColorParameter(n, 3052);
}

void CMotionScriptEffect::AddBackgroundTransparencyParameter(int n)
{
    AddInvertedPercentParameter(n, 3053);
}

void CMotionScriptEffect::AddDoubleFlamesInHeightParameter(int n)
{
    AddYesNoParameter(n, 3056);
}

void CMotionScriptEffect::AddCalmFlamesParameter(int n)
{
    AddYesNoParameter(n, 3057);
}

void CMotionScriptEffect::AddTransparencyParameter(int n)
{
    AddInvertedPercentParameter(n, 3061);
}

// Two decimals are kept, so a ratio of 0.333 is shown as 0.33 and that is what
// ReadYXRatioParameter brings back.
void CMotionScriptEffect::AddYXRatioParameter(float f)
{
    AddFormattedNumberParameter(f, 3060, 0, 1, "%#5.2f");
}

void CMotionScriptEffect::AddQuickReturnParameter(int n)
{
    AddYesNoParameter(n, 3062);
}

void CMotionScriptEffect::AddDistanceParameter(int n)
{
    AddIntegerParameter(n, 3068, 0, 500);
}

void CMotionScriptEffect::AddEffectAngleParameter(int n)
{
    AddIntegerParameter(n, 3067, 0, 360);
}

void CMotionScriptEffect::AddRotateParameter(int n)
{
    AddYesNoParameter(n, 2225);
}

void CMotionScriptEffect::AddHorizontalOffsetParameter(int n)
{
    AddIntegerParameter(n, 3071, -200, 200);
}

void CMotionScriptEffect::AddVerticalOffsetParameter(int n)
{
    AddIntegerParameter(n, 3072, -200, 200);
}

void CMotionScriptEffect::AddEffectIntensityParameter(int n)
{
    AddIntegerParameter(n, 3073, 1, 4);
}

void CMotionScriptEffect::AddEffectScaleParameter(int n)
{
    AddIntegerParameter(n, 3074, 100, 1000);
}

void CMotionScriptEffect::AddFourPartEffectParameter(int n)
{
    AddYesNoParameter(n, 3079);
}

void CMotionScriptEffect::AddZoomMaskParameter(int n)
{
    AddYesNoParameter(n, 3080);
}

// Shares id 3081 with the angle row of AddRotateMaskParameters but has no yes/no row and allows no
// negative angles.
void CMotionScriptEffect::AddRotateDegreesParameter(int n)
{
    AddIntegerParameter(n, 3081, 0, 360);
}

void CMotionScriptEffect::AddRowsParameter(int n)
{
    AddIntegerParameter(n, 3097, 1, 20);
}

void CMotionScriptEffect::AddColumnsParameter(int n)
{
    AddIntegerParameter(n, 3098, 1, 20);
}

// Both shape builders use id 3099, but their order differs: index 1 is "oval" here and "diamond"
// in the extended list. A stored index has a meaning only together with the builder the effect
// uses.
void CMotionScriptEffect::AddShapeParameter(int n)
{
    AddChoiceParameter(n, 3099, {"rectangle", "oval", "diamond"});
}

// Adds two shapes and swaps the second and third of the short list, so the two builders cannot be
// exchanged without converting the stored index.
void CMotionScriptEffect::AddExtendedShapeParameter(int n)
{
    AddChoiceParameter(n, 3099, {"rectangle", "diamond", "oval", "Star", "Flower"});
}

void CMotionScriptEffect::AddVariableBlockSizeParameter(int n)
{
    AddYesNoParameter(n, 3103);
}

void CMotionScriptEffect::AddMouseSensitiveParameter(int n)
{
    AddYesNoParameter(n, 3105);
}

void CMotionScriptEffect::AddStrongnessOfEffectParameter(int n)
{
    AddIntegerParameter(n, 3106, 1, 40);
}

// What is stored is the position in this list, not the text. Entries can be reworded freely, but
// moving one would change the path of effects already set.
void CMotionScriptEffect::AddMotionPathParameter(int n)
{
    AddChoiceParameter(n, 3107, {"S shape", "swerm", "number 6", "circular 1", "circular 2"});
}

void CMotionScriptEffect::AddMaximumRadiusParameter(int n)
{
    AddIntegerParameter(n, 3113, 2, 300);
}

void CMotionScriptEffect::AddUseCenterParameter(int n)
{
    AddYesNoParameter(n, 3114);
}

// The numbers are 0 for none, 1 for horizontal, 2 for vertical and 3 for both, given purely by the
// order of the texts.
void CMotionScriptEffect::AddMotionPathFlipParameter(int n)
{
    AddChoiceParameter(n, 3115, {"None", "Horizontal", "Vertical", "Horizontal and vertical"});
}

void CMotionScriptEffect::AddScalingParameter(int n)
{
    AddChoiceParameter(n, 3120, {"none", "0% to 100%", "0% to 141% to 100%", "141% to 100%"});
}

void CMotionScriptEffect::AddNumberOfFramesToFadeParameter(int n)
{
    AddIntegerParameter(n, 3125, 0, 80);
}

void CMotionScriptEffect::AddNumberOfFramesForMaxAlphaParameter(int n)
{
    AddIntegerParameter(n, 3126, 0, 80);
}

// Index 0 is "left to right" here but "right to left" in the wipe-out list, so equal numbers in
// the two settings mean opposite directions.
void CMotionScriptEffect::AddWipeInDirectionParameter(int n)
{
    AddChoiceParameter(n, 3127, {"left to right", "From center outwards", "right to left"});
}

void CMotionScriptEffect::AddWipeOutDirectionParameter(int n)
{
    AddChoiceParameter(n, 3131, {"right to left", "From outside to center", "left to right"});
}

void CMotionScriptEffect::AddNumberOfFramesForWipeParameter(int n)
{
    AddIntegerParameter(n, 3132, 2, 80);
}

void CMotionScriptEffect::AddBarTransparencyParameter(int n)
{
    AddInvertedPercentParameter(n, 3133);
}

void CMotionScriptEffect::AddMaskWidthAndHeightEqualParameter(int n)
{
    AddYesNoParameter(n, 3152);
}

void CMotionScriptEffect::AddRadiusParameter(int n)
{
    AddIntegerParameter(n, 3135, 2, 400);
}

void CMotionScriptEffect::AddStartingAngleParameter(int n)
{
    AddIntegerParameter(n, 3136, -360, 360);
}

void CMotionScriptEffect::AddFinalAngleParameter(int n)
{
    AddIntegerParameter(n, 3137, -360, 360);
}

void CMotionScriptEffect::AddTrailMotionParameter(int n)
{
    AddChoiceParameter(n, 3249, {"horizontal", "circular", "figure 8"});
}

// The width of 7 pads with blanks on the left: 12.5 becomes "  12.50". The text goes into the row
// untrimmed.
void CMotionScriptEffect::AddTimeOfFirstEmissionParameter(float f)
{
    AddFormattedNumberParameter(f, 3233, 0, 1000, "%#7.2f");
}

void CMotionScriptEffect::AddMinTimeBetweenEmissionsParameter(float f)
{
    AddFormattedNumberParameter(f, 3234, 0, 1, "%#5.2f");
}

void CMotionScriptEffect::AddTimeOfLastEmissionParameter(float f)
{
    AddFormattedNumberParameter(f, 3235, 0, 1000, "%#7.2f");
}

// Four decimals instead of two, because the change per emission can be small: -0.0125 would be
// rounded to -0.01 with the format of the other times.
void CMotionScriptEffect::AddChangeInMinTimeAfterEachEmissionParameter(float f)
{
    AddFormattedNumberParameter(f, 3236, -1, 1, "%#8.4f");
}

// The limits end at 0, where those of the maximum begin, so within the ranges the minimum X
// velocity cannot exceed the maximum.
void CMotionScriptEffect::AddMinXVelocityParameter(float f)
{
    AddFormattedNumberParameter(f, 3237, -20, 0, "%#8.3f");
}

void CMotionScriptEffect::AddMaxXVelocityParameter(float f)
{
    AddFormattedNumberParameter(f, 3238, 0, 20, "%#8.3f");
}

// Unlike the X pair, the ranges of the two Y velocities overlap, from -10 to 10, so both can have
// the same sign.
void CMotionScriptEffect::AddMinYVelocityParameter(float f)
{
    AddFormattedNumberParameter(f, 3239, -20, 10, "%#8.3f");
}

void CMotionScriptEffect::AddMaxYVelocityParameter(float f)
{
    AddFormattedNumberParameter(f, 3240, -10, 20, "%#8.3f");
}

void CMotionScriptEffect::AddMinParticleLifetimeParameter(float f)
{
    AddFormattedNumberParameter(f, 3243, 0, 1, "%#6.3f");
}

// The upper limit is 5, against 1 for the minimum lifetime; both keep three decimals.
void CMotionScriptEffect::AddMaxParticleLifetimeParameter(float f)
{
    AddFormattedNumberParameter(f, 3244, 0, 5, "%#6.3f");
}

void CMotionScriptEffect::AddCursorVisibilityParameter(int n)
{
    AddChoiceParameter(n, 3301, {"no cursor", "normal", "Cursor remains after effect"});
}

// From here on each reader names the id of its builder and the conversion that undoes it. A
// changed id has to be changed in both places, or the setting silently keeps its old value.
void CMotionScriptEffect::ReadPauseBetweenLoopsParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2904);
}

void CMotionScriptEffect::ReadSpinsPerCharacterParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2901);
}

void CMotionScriptEffect::ReadPauseBetweenCharactersParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2905);
}

void CMotionScriptEffect::ReadMaxBounceHeightParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2909);
}

void CMotionScriptEffect::ReadHeightOfEffectParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2933);
}

void CMotionScriptEffect::ReadHorizontalScaleAmplitudeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2914);
}

void CMotionScriptEffect::ReadVerticalScaleAmplitudeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2916);
}

void CMotionScriptEffect::ReadHorizontalPositionAmplitudeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2913);
}

void CMotionScriptEffect::ReadVerticalPositionAmplitudeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2915);
}

void CMotionScriptEffect::ReadDecodesPerCharacterParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2917);
}

void CMotionScriptEffect::ReadInitialScaleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2910);
}

void CMotionScriptEffect::ReadFinalScaleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2912);
}

// Needs the inverted reader because the builder shows 100 minus the setting; a row of 80 gives 20.
void CMotionScriptEffect::ReadInitialTransparencyParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 2911);
}

void CMotionScriptEffect::ReadInitialAngleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2918);
}

void CMotionScriptEffect::ReadInitialVerticalOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2934);
}

void CMotionScriptEffect::ReadInitialHorizontalOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2935);
}

void CMotionScriptEffect::ReadInitialOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2931);
}

void CMotionScriptEffect::ReadInitialVerticalScaleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2921);
}

void CMotionScriptEffect::ReadInitialHorizontalScaleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2924);
}

void CMotionScriptEffect::ReadEllipseSemimajorAxisParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2922);
}

void CMotionScriptEffect::ReadEllipseSemiminorAxisParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2923);
}

void CMotionScriptEffect::ReadInitialPolarAngleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2925);
}

void CMotionScriptEffect::ReadFinalPolarAngleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2926);
}

void CMotionScriptEffect::ReadInitialCharacterTiltParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2927);
}

void CMotionScriptEffect::ReadMaxVerticalOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2928);
}

void CMotionScriptEffect::ReadMaxVerticalScaleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2929);
}

void CMotionScriptEffect::ReadMaxHorizontalScaleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2930);
}

void CMotionScriptEffect::ReadPauseBeforeZoomOutParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2932);
}

// A yes/no row gives its index, so the plain integer reader yields 0 for no and 1 for yes.
void CMotionScriptEffect::ReadReverseEffectParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2990);
}

void CMotionScriptEffect::ReadFramesBetweenCharactersParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2992);
}

void CMotionScriptEffect::ReadAfterImageDelayParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2994);
}

// Reads the text as a number without inversion, since the builder shows the fraction directly.
void CMotionScriptEffect::ReadAfterImageTransparencyParameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadNumberParameter(pList, pValue, 2995);
}

void CMotionScriptEffect::ReadMaximumAmplitudeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2997);
}

void CMotionScriptEffect::ReadShadowOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2998);
}

void CMotionScriptEffect::ReadShadowDirectionParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2999);
}

void CMotionScriptEffect::ReadShadowTransparencyParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 3000);
}

void CMotionScriptEffect::ReadLinearSpeedParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3001);
}

void CMotionScriptEffect::ReadBlindsSizeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3002);
}

// Colours are held as text, so they go through ReadColorParameter, which leaves only the low 24
// bits.
void CMotionScriptEffect::ReadEffectColorParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadColorParameter(pList, pValue, 3023);
}

void CMotionScriptEffect::ReadColor1Parameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadColorParameter(pList, pValue, 3004);
}

void CMotionScriptEffect::ReadColor2Parameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadColorParameter(pList, pValue, 3005);
}

void CMotionScriptEffect::ReadTransparency1Parameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 3006);
}

void CMotionScriptEffect::ReadTransparency2Parameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 3007);
}

// Reads the same row as ReadCycleSpeedParameter, so the two are interchangeable.
void CMotionScriptEffect::ReadCycleSpeed2Parameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3003);
}

void CMotionScriptEffect::ReadCycleSpeedParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3003);
}

void CMotionScriptEffect::ReadSpectrumSizeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3008);
}

void CMotionScriptEffect::ReadSpectrumStartParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3009);
}

void CMotionScriptEffect::ReadRainbowSpectrumParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3010);
}

void CMotionScriptEffect::ReadVerticalEffectParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3011);
}

void CMotionScriptEffect::ReadColorDueToEffectParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 3012);
}

void CMotionScriptEffect::ReadVisibleCharactersParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3018);
}

void CMotionScriptEffect::ReadStartBlankParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3019);
}

void CMotionScriptEffect::ReadOriginalTextVisibleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3020);
}

void CMotionScriptEffect::ReadAlphaDecreaseSpeedParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3021);
}

void CMotionScriptEffect::ReadPixelSpeedParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3022);
}

// The index is stored directly, 0 for horizontal and 1 for vertical, without the conversion to
// letters that the spin axis needs.
void CMotionScriptEffect::ReadAxisDirectionParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3017);
}

void CMotionScriptEffect::ReadSpaceBetweenColumnsParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3024);
}

void CMotionScriptEffect::ReadFadeInParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3031);
}

void CMotionScriptEffect::ReadRotationMotionParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3032);
}

void CMotionScriptEffect::ReadOriginateFromCenterParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3033);
}

void CMotionScriptEffect::ReadMinimumOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3034);
}

void CMotionScriptEffect::ReadMaximumOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3035);
}

void CMotionScriptEffect::ReadRightToLeftParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2960);
}

void CMotionScriptEffect::ReadAngleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3040);
}

void CMotionScriptEffect::ReadWidthParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3039);
}

void CMotionScriptEffect::ReadCyclesParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3038);
}

void CMotionScriptEffect::ReadZoomInParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3043);
}

void CMotionScriptEffect::ReadReverseRotationParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3045);
}

void CMotionScriptEffect::ReadAngleOfEntryParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3046);
}

void CMotionScriptEffect::ReadMarginParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3051);
}

void CMotionScriptEffect::ReadBackgroundColorParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadColorParameter(pList, pValue, 3052);
}

void CMotionScriptEffect::ReadBackgroundTransparencyParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 3053);
}

void CMotionScriptEffect::ReadDoubleFlamesInHeightParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3056);
}

void CMotionScriptEffect::ReadCalmFlamesParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3057);
}

void CMotionScriptEffect::ReadTransparencyParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 3061);
}

// The ratio is a number with decimals, so it is parsed from the row's text and not taken as an
// integer value.
void CMotionScriptEffect::ReadYXRatioParameter(CMotionScriptParmList* pList, float* pValue)
{
    ReadNumberParameter(pList, pValue, 3060);
}

void CMotionScriptEffect::ReadQuickReturnParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3062);
}

void CMotionScriptEffect::ReadDistanceParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3068);
}

void CMotionScriptEffect::ReadEffectAngleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3067);
}

void CMotionScriptEffect::ReadRotateParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 2225);
}

void CMotionScriptEffect::ReadHorizontalOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3071);
}

void CMotionScriptEffect::ReadVerticalOffsetParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3072);
}

void CMotionScriptEffect::ReadEffectIntensityParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3073);
}

void CMotionScriptEffect::ReadEffectScaleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3074);
}

void CMotionScriptEffect::ReadFourPartEffectParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3079);
}

void CMotionScriptEffect::ReadZoomMaskParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3080);
}

// Takes the angle alone. For an effect built with AddRotateMaskParameters,
// ReadRotateMaskParameters is the right one, as it also heeds the yes/no row.
void CMotionScriptEffect::ReadRotateDegreesParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3081);
}

void CMotionScriptEffect::ReadRowsParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3097);
}

void CMotionScriptEffect::ReadColumnsParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3098);
}

// Serves the short and the extended shape list alike, because both use id 3099; it returns the
// bare index and cannot tell which list it came from.
void CMotionScriptEffect::ReadShapeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3099);
}

void CMotionScriptEffect::ReadVariableBlockSizeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3103);
}

void CMotionScriptEffect::ReadMouseSensitiveParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3105);
}

void CMotionScriptEffect::ReadStrongnessOfEffectParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3106);
}

void CMotionScriptEffect::ReadMotionPathParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3107);
}

void CMotionScriptEffect::ReadMaximumRadiusParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3113);
}

void CMotionScriptEffect::ReadUseCenterParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3114);
}

void CMotionScriptEffect::ReadMotionPathFlipParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3115);
}

void CMotionScriptEffect::ReadScalingParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3120);
}

void CMotionScriptEffect::ReadNumberOfFramesToFadeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3125);
}

void CMotionScriptEffect::ReadNumberOfFramesForMaxAlphaParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3126);
}

void CMotionScriptEffect::ReadWipeInDirectionParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3127);
}

// The index follows the order of the wipe-out list, where 0 is "right to left", so it must not be
// interpreted with the wipe-in texts.
void CMotionScriptEffect::ReadWipeOutDirectionParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3131);
}

void CMotionScriptEffect::ReadNumberOfFramesForWipeParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3132);
}

// Inverts like the other percentage transparencies, in step with AddBarTransparencyParameter.
void CMotionScriptEffect::ReadBarTransparencyParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadInvertedPercentParameter(pList, pValue, 3133);
}

void CMotionScriptEffect::ReadMaskWidthAndHeightEqualParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3152);
}

void CMotionScriptEffect::ReadRadiusParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3135);
}

void CMotionScriptEffect::ReadStartingAngleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3136);
}

// Negative angles come through unchanged, as the builder allows -360 to 360 and nothing is
// normalised here.
void CMotionScriptEffect::ReadFinalAngleParameter(CMotionScriptParmList* pList, int* pValue)
{
    ReadIntegerParameter(pList, pValue, 3137);
}
