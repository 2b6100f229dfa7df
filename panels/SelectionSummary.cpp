// The selection summary's copy from the merged values and its final pass:
// the rules that hide rows which do not apply, and the choice of the dialog
// kind.
#include "panels/SelectionSummary.h"

#include "model/ShapePropertyValues.h"
#include "platform/StringTable.h"

namespace {

using Fields = ShapePropertyValues;

// The merged record's fields in the summary's order.
constexpr int Fields::*kKindFields[] = {
    &Fields::m_bAllPlainShapes,     &Fields::m_bAllTexts,          &Fields::m_bAllMovieClips,
    &Fields::m_bAllSwfObjects,      &Fields::m_bAllVideoClips,     &Fields::m_bAllGifClips,
    &Fields::m_bAll3DClips,         &Fields::m_bAllScrollBars,     &Fields::m_bAllPushButtons,
    &Fields::m_bAllCheckBoxes,      &Fields::m_bAllListBoxes,      &Fields::m_bAllComboBoxes,
    &Fields::m_bAllUnusedKind,      &Fields::m_bAllSliders,        &Fields::m_bAllScrollPanes,
    &Fields::m_bAllSlideShows,      &Fields::m_bAllMediaPlayers,   &Fields::m_bAllColorPickers,
    &Fields::m_bAllDateChoosers,    &Fields::m_bAllKnobs,          &Fields::m_bAllRichTextEditors,
    &Fields::m_bAllSpectrumAnalyzers, &Fields::m_bAllMenus,        &Fields::m_bAllTrees,
    &Fields::m_bAllWindows,         &Fields::m_bAllDivs,           &Fields::m_bAllJQueryWidgets,
    &Fields::m_bAllJQueryButtons,   nullptr,                       &Fields::m_bAllJQueryToolbars,
    &Fields::m_bAllJQueryListViews, &Fields::m_bAllJQueryNavbars,  &Fields::m_bAllJQueryTextInputs,
    &Fields::m_bAllJQueryCheckBoxes, &Fields::m_bAllJQueryRadioBoxes, &Fields::m_bAllJQueryContainers,
    &Fields::m_bAllTextFields,      &Fields::m_bAllGroups,         &Fields::m_bAllButtons,
};
// The position decides the meaning: entry i fills integer 6 + i, so the null at position 28
// belongs to integer 34. The count must equal the loop bound in QxFinishSelectionSummary.
static_assert(sizeof(kKindFields) / sizeof(kKindFields[0]) == 39);

// Integers 86 to 125.
constexpr int Fields::*kRowFields[] = {
    &Fields::m_nFilled,        &Fields::m_nClosed,          &Fields::m_nBorderWidthChoice, &Fields::m_nButton,
    &Fields::m_nHasStates,     &Fields::m_nHasSkeleton,     &Fields::m_nSymbol,            &Fields::m_nHitAreaChoice,
    &Fields::m_nLineSpacingChoice, &Fields::m_nAlignmentChoice, &Fields::m_nSmoothMotion,  &Fields::m_nFieldReadOnly,
    &Fields::m_nFieldXs,       &Fields::m_nFieldBorder,     &Fields::m_nWordWrap,          &Fields::m_nFieldMultiline,
    &Fields::m_nFieldScrollBar, &Fields::m_nFieldPassword,  &Fields::m_nFieldHtml,         &Fields::m_nMask,
    &Fields::m_nComponentGrk,  &Fields::m_nComponentLik,    &Fields::m_nComponentShk,      &Fields::m_nVersionChoice,
    &Fields::m_nPaneMp,        &Fields::m_nAhChoice,        &Fields::m_nMultiSelect,       &Fields::m_nOrientation,
    &Fields::m_nSymbolBc,      &Fields::m_nSlideShowNa,     &Fields::m_nBevelOn,           &Fields::m_nDsChoice,
    &Fields::m_nLoopChoice,    &Fields::m_nSsChoice,        &Fields::m_nMediaSb,           &Fields::m_nSmChoice,
    &Fields::m_nAnalyzerAgl,   &Fields::m_nAnalyzerSba,     &Fields::m_nUf,                &Fields::m_nSwfEm,
};
// Entry i fills integer 86 + i, so m_nButton at position 3 is integer 89, the number the rules
// below test. Inserting a field in the middle would shift every later row.
static_assert(sizeof(kRowFields) / sizeof(kRowFields[0]) == 40);

// Texts 0 to 62 (31 and 41 are never filled).
constexpr CString Fields::*kTextFields[] = {
    &Fields::m_str3dRx,         &Fields::m_str3dRy,         &Fields::m_str3dCx,         &Fields::m_str3dCy,
    &Fields::m_str3dCz,         &Fields::m_strMaskDepth,    &Fields::m_str3dScale,      &Fields::m_str3dTf,
    &Fields::m_str3dTc,         &Fields::m_strBevelSpecs,   &Fields::m_strSliderSpecs,  &Fields::m_strFont,
    &Fields::m_strEmbedFonts,   &Fields::m_strMaxLength,    &Fields::m_strBorderStyle,  &Fields::m_strFill,
    &Fields::m_strBorderColor,  &Fields::m_strText,         &Fields::m_strActions,      &Fields::m_strSounds,
    &Fields::m_strFieldScrollSpecs, &Fields::m_strDropShadow, &Fields::m_strTransitions, &Fields::m_strSpinRotates,
    &Fields::m_strMotionScripts, &Fields::m_str3dEffects,   &Fields::m_strFilters,      &Fields::m_strFiltersV10,
    &Fields::m_strBlendMode,    &Fields::m_strSource,       &Fields::m_strLibraryClip,  nullptr,
    &Fields::m_strTransparency, &Fields::m_strName,         &Fields::m_strDocumentation, &Fields::m_strExtras,
    &Fields::m_strComponentArk, &Fields::m_strComponentBgk, &Fields::m_strComponentBrk, &Fields::m_strComponentChk,
    &Fields::m_strComponentFak, nullptr,                    &Fields::m_strComponentSbk, &Fields::m_strComponentStk,
    &Fields::m_strComponentSek, &Fields::m_strComponentTck, &Fields::m_strColor1,       &Fields::m_strColor2,
    &Fields::m_strComponentTsk, &Fields::m_strTbg,          &Fields::m_strType,         &Fields::m_strVariableName,
    &Fields::m_strMorphHints,   &Fields::m_strEase,         &Fields::m_strMotionPath,   &Fields::m_strPosition,
    &Fields::m_strMediaSd,      &Fields::m_strMediaFt,      &Fields::m_strMediaAv,      &Fields::m_strMediaColors,
    &Fields::m_strSkin,         &Fields::m_str3dSq,         &Fields::m_str3dLp,
};
static_assert(sizeof(kTextFields) / sizeof(kTextFields[0]) == 63);

constexpr int kMobileLevel = 6196, kJQueryLevel = 6213;

// The dialog kind flags chosen by an all-kind flag, in the order tested.
struct KindChoice
{
    int nAllKind;
    int nDialogKind;
};
// The first matching entry wins, so at most one flag comes from this table. The dialog kind is the
// all-kind number plus 41 (9 gives 50), except for 44, which gives 48. Kinds 6, 7 and 43 have
// branches of their own in the final pass, and 32 is handled after the kind is chosen.
constexpr KindChoice kOtherKinds[] = {
    {9, 50},  {10, 51}, {11, 52}, {12, 53}, {13, 54}, {14, 55}, {15, 56}, {16, 57}, {17, 58}, {19, 60},
    {18, 59}, {20, 61}, {21, 62}, {22, 63}, {23, 64}, {24, 65}, {25, 66}, {26, 67}, {27, 68}, {28, 69},
    {29, 70}, {30, 71}, {31, 72}, {33, 74}, {35, 76}, {36, 77}, {37, 78}, {38, 79}, {39, 80}, {40, 81},
    {41, 82}, {8, 49},  {42, 83}, {44, 48},
};

} // namespace

void CSelectionSummary::SetStartValues()
{
    for (int i = 0; i < kIntCount; ++i)
        m_nInt[i] = -1;
    // The final pass leaves 0, 4 and 5 at these values; it recomputes 2 and 3 for every selection,
    // and 1 unless all objects are text fields.
    m_nInt[0] = m_nInt[4] = m_nInt[5] = 1;
    m_nInt[1] = m_nInt[2] = m_nInt[3] = 0;
    for (int i = 6; i <= 44; ++i)
        m_nInt[i] = 1;
    for (int i = 45; i <= 85; ++i)
        m_nInt[i] = 0;
    // Integer 34 has no merged field behind it, so nothing would ever clear the 1 that the loop
    // above gave it.
    m_nInt[34] = m_nInt[75] = 0;
    for (CString& text : m_strText)
        text = "-1";
}

// The result can be FALSE for a filled selection too: objects of different kinds match no entry,
// and a glyph among plain shapes or texts takes their flag away again.
BOOL CSelectionSummary::HasDialogKind() const
{
    for (int i = 45; i <= 85; ++i)
        if (m_nInt[i])
            return TRUE;
    return FALSE;
}

void QxFinishSelectionSummary(const ShapePropertyValues& v, BOOL bFrameHasShapes, const QxSummaryContext& context,
                              CSelectionSummary& s)
{
    // Resetting first lets the caller reuse a summary, and gives the entries without a merged
    // field a defined value: texts 31 and 41 stay "-1".
    s.SetStartValues();
    if (!bFrameHasShapes)
        return;
    for (int i = 0; i < 39; ++i)
        if (kKindFields[i])
            s.m_nInt[6 + i] = v.*kKindFields[i];
    for (int i = 0; i < 40; ++i)
        s.m_nInt[86 + i] = v.*kRowFields[i];
    for (int i = 0; i < 63; ++i)
        if (kTextFields[i])
            s.m_strText[i] = v.*kTextFields[i];
    s.m_nInt[2] = v.m_bAnyUnlinkedNonMask ? 1 : 0;
    s.m_nInt[3] = v.m_bAnyUnlinkedNonButton ? 1 : 0;

    // The rules below rewrite the summary in place, and later ones read what earlier ones wrote,
    // so their order matters. For yes/no rows 2 takes a row out of play; choice rows use their
    // entry count instead, such as 11 for 94, 5 for 93 and 4 for 95.
    int* n = s.m_nInt;
    CString* t = s.m_strText;
    auto all = [&](int nKind) { return n[nKind] == 1; };
    const CString empty;

    // 1 to 5: the slide show, component and text rules.
    if (all(21) && n[118] >= 3)
        n[118] = 1;
    if (n[109] == 0 && (all(14) || all(15) || all(16) || all(17) || all(19)))
        t[18] = empty;
    // Integer 1 is set only in this branch, so it stays 0 for text fields, even multi-line ones.
    // Slide shows keep their alignment row without line breaks.
    if (!all(42)) {
        n[1] = v.m_nHasLineBreaks == 1 ? 1 : 0;
        if (n[1] == 0) {
            n[94] = 11;
            if (!all(21))
                n[95] = 4;
        }
    } else {
        // A single-line field loses the line spacing, scroll bar, word wrap, HTML and maximum
        // length rows but keeps the password row; in the other case the password row is the one
        // that goes.
        if (n[101] == 0) {
            n[94] = 11;
            n[102] = n[100] = n[104] = 2;
            t[20] = empty;
            t[13] = empty;
        } else {
            n[103] = 2;
        }
        if (n[102] == 0)
            t[20] = empty;
    }
    if (all(21) && n[109] == 0)
        n[115] = n[116] = 2;
    // 6 to 8.
    const BOOL bMobile = context.nSkillLevel == kMobileLevel || context.nSkillLevel == kJQueryLevel;
    for (int i : {18, 19})
        if (t[i] == "-1")
            t[i] = empty;
    // From here on these rows no longer hold -1, so the later tests tell apart only 0, 1 and 2.
    // Row 89 is not in the list and may still be -1.
    for (int i : {90, 91, 92, 96})
        if (n[i] == -1)
            n[i] = 2;
    if (n[93] == -1)
        n[93] = 5;
    if (n[105] == -1 || n[3] == 0)
        n[105] = 2;
    if (t[5] == "-1" || n[3] == 0)
        t[5] = empty;
    if (n[2] == 0)
        t[21] = empty;
    // 9: the component version family.
    int nFamily = 8;
    if (n[109] == 0)
        nFamily = 9;
    else if (n[109] == 1)
        nFamily = all(15) ? 6 : 8;
    else if (n[109] == 2)
        nFamily = 6;
    // The two skill levels in bMobile skip the family rules altogether, so their component rows
    // keep the merged values.
    if (!bMobile) {
        const BOOL bKeepSkin = all(22) || all(42);
        if (nFamily == 9) {
            n[106] = n[107] = n[108] = 2;
        } else if (nFamily == 8) {
            n[110] = 2;
            if (all(20))
                n[111] = 4;
            t[9] = t[11] = empty;
            if (!bKeepSkin)
                t[60] = empty;
        } else {
            n[112] = n[110] = 2;
            n[111] = all(20) ? 4 : 2;
            t[9] = t[11] = t[30] = empty;
            if (!bKeepSkin)
                t[60] = empty;
        }
    }
    // 10 to 12.
    if (all(6) && n[92] != 1) {
        n[90] = 2;
        n[93] = 5;
    }
    // Being a button outranks being a symbol. This follows the plain shape test above, which still
    // needs the merged value of row 92.
    if (n[89] == 1)
        n[92] = 2;
    // Only a definite 0 counts: a mixed selection (2) or one without a value (-1) keeps its
    // states, hit area and actions rows.
    if (!all(32) && n[89] == 0) {
        if (!v.m_bAllButtonSymbols)
            n[90] = 2;
        n[93] = 5;
        if (!all(8) && !context.bButtonStateMovie && !all(14) && !all(15) && !all(16))
            t[18] = empty;
    }
    if (n[86] == 0)
        t[15] = empty;
    if (n[88] == 0) {
        t[16] = empty;
        n[87] = 2;
    }
    // The border style row needs a border and none of fill, closed outline, symbol or smooth
    // motion. Row 87 was just set to 2 where there is no border, so it cannot count as closed
    // here.
    if (n[88] == 0 || n[86] == 1 || n[87] == 1 || n[92] == 1 || n[96] == 1)
        t[14] = empty;
    // 13: the kind.
    auto clearCharacterEffects = [&] {
        n[96] = n[105] = 2;
        t[5] = empty;
        for (int i = 21; i <= 27; ++i)
            t[i] = empty;
    };
    // A skeleton selects kind 46 in place of 45. A glyph then clears 45 only, while a bones shape
    // clears 45 and sets 46, so it has to come last: a selection with both a glyph and a bones
    // shape ends as 46.
    if (all(6)) {
        if (n[91] == 1) {
            n[46] = 1;
            n[89] = n[90] = n[92] = 2;
            n[93] = 5;
            t[18] = t[19] = empty;
        } else {
            n[45] = 1;
        }
        if (v.m_bAnyGlyph) {
            n[89] = n[90] = n[91] = n[92] = 2;
            n[93] = 5;
            clearCharacterEffects();
            n[45] = 0;
        }
        if (v.m_bAnyBonesShape) {
            n[87] = n[86] = 2;
            t[14] = t[15] = empty;
            n[88] = 11;
            n[89] = n[90] = n[91] = n[92] = 2;
            n[93] = 5;
            n[96] = n[105] = 2;
            t[5] = t[18] = t[19] = empty;
            n[45] = 0;
            n[46] = 1;
        }
        // Reached with row 92 at 1 only for kind 45, as the skeleton branch has set that row to 2.
        if (n[92] == 1)
            n[91] = 2;
    } else if (all(7)) {
        n[47] = 1;
        if (v.m_bAnyGlyph) {
            n[89] = n[90] = 2;
            n[93] = 5;
            clearCharacterEffects();
            n[47] = 0;
        }
    } else if (all(43)) {
        if (n[91] == 1) {
            n[85] = 1;
            n[89] = n[90] = 2;
            n[93] = 5;
            // A group that is a button with states (89 and 90 both 1) gets neither 84 nor 85,
            // unless a bones shape sets 85 below.
            t[18] = empty;
        } else if (!(n[89] == 1 && n[90] == 1)) {
            n[84] = 1;
        }
        if (v.m_bAnyBonesShape) {
            n[89] = n[90] = n[91] = 2;
            n[93] = 5;
            t[18] = empty;
            n[84] = 0;
            n[85] = 1;
        }
        if (n[89] == 1)
            n[91] = 2;
    } else {
        for (const KindChoice& choice : kOtherKinds) {
            if (all(choice.nAllKind)) {
                n[choice.nDialogKind] = 1;
                break;
            }
        }
    }
    // 14 to 17.
    if (all(32))
        n[73] = 1;
    // These tests follow the kind rules because those may have set 89 or 92 to 2. A plain shape
    // with a skeleton has lost its symbol value by now, so its smooth motion row survives.
    if (n[92] == 1)
        n[96] = 2;
    if (n[89] == 1)
        n[105] = 2;
    // Comes after the button test, so a button, whose mask row has just become 2, loses its mask
    // depth text as well.
    if (n[105] != 1)
        t[5] = empty;
    if (context.bAS3)
        t[51] = empty;
    // Runs last so that no other rule can bring these rows back.
    if (context.bButtonStateMovie) {
        n[89] = 2;
        for (int i : {18, 19, 52, 53, 54, 56, 57, 58, 59, 21, 22, 23, 24, 25, 26, 27, 28})
            t[i] = empty;
        n[96] = n[105] = n[114] = 2;
    }
}

CPropertyValues::CPropertyValues(const CSelectionSummary& summary)
{
    for (int i = 0; i < 6; ++i)
        m_nInt[i] = summary.m_nInt[i];
    // Packs the two used ranges together: summary number 86 lands in slot 6 and 125 in slot 45,
    // the last of the 46.
    for (int i = 86; i <= 125; ++i)
        m_nInt[6 + i - 86] = summary.m_nInt[i];
    for (int i = 0; i < CSelectionSummary::kTextCount; ++i)
        m_strText[i] = summary.m_strText[i];
}

// Uses the same mapping as the constructor: number 100 reads slot 20, while a kind flag such as 47
// gives -1.
int CPropertyValues::Int(int n) const
{
    if (n >= 0 && n < 6)
        return m_nInt[n];
    if (n >= 86 && n <= 125)
        return m_nInt[6 + n - 86];
    return -1;
}

// Numbers outside the two ranges are ignored silently.
void CPropertyValues::SetInt(int n, int nValue)
{
    if (n >= 0 && n < 6)
        m_nInt[n] = nValue;
    else if (n >= 86 && n <= 125)
        m_nInt[6 + n - 86] = nValue;
}

const CString& CPropertyValues::Text(int n) const
{
    // Static, so that the reference returned for a number out of range stays valid after the call.
    static const CString kNone;
    return n >= 0 && n < CSelectionSummary::kTextCount ? m_strText[n] : kNone;
}
