// ShapeByFrame: what a per-frame shape gives the properties panel. The panel
// offers one ShapePropertyValues record to every shape of the current key
// frame; a selected, editable shape merges its values into it. The first
// merged shape sets a value, each later one confirms it or turns it into
// its mixed form (see model/ShapePropertyValues.h for the conventions).
// The values come from the shape, from its definition and from the
// document; the kind queries choose the branch of kind-specific values.
#include "model/ShapeByFrame.h"

#include "actions/Action.h"
#include "common/Globals.h"
#include "components/AS3ComponentSkin.h"
#include "components/MediaPlayerStyle.h"
#include "effects/EasingEqn.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "model/ModelHost.h"
#include "model/MotionPath.h"
#include "model/ShapeParent.h"
#include "model/ShapePropertyValues.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/MultiByte.h"
#include "platform/StringTable.h"
#include "text/fonts/GlyphHolder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <unordered_map>

// ---------------------------------------------------------------------------
// The record's start values

void ShapePropertyValues::SetStartValues()
{
    // These flags start at 1 because FillPropertyValues only clears them: a flag that is still 1
    // at the end was contradicted by no merged shape. With no shape merged they are all 1, so they
    // say something only when m_nShapeCount is above 0. A kind flag added to the record has to
    // join this list.
    for (int* p : {&m_bAllPlainShapes, &m_bAllTexts, &m_bAllTextFields, &m_bAllMovieClips, &m_bAllSwfObjects,
                   &m_bAllVideoClips, &m_bAllGifClips, &m_bAll3DClips, &m_bAllScrollBars, &m_bAllPushButtons,
                   &m_bAllCheckBoxes, &m_bAllListBoxes, &m_bAllComboBoxes, &m_bAllUnusedKind, &m_bAllSliders,
                   &m_bAllScrollPanes, &m_bAllSlideShows, &m_bAllMediaPlayers, &m_bAllColorPickers,
                   &m_bAllDateChoosers, &m_bAllKnobs, &m_bAllRichTextEditors, &m_bAllSpectrumAnalyzers,
                   &m_bAllMenus, &m_bAllTrees, &m_bAllWindows, &m_bAllDivs, &m_bAllJQueryWidgets,
                   &m_bAllJQueryButtons, &m_bAllJQueryTexts, &m_bAllJQueryToolbars, &m_bAllJQueryListViews,
                   &m_bAllJQueryNavbars, &m_bAllJQueryTextInputs, &m_bAllJQueryCheckBoxes,
                   &m_bAllJQueryRadioBoxes, &m_bAllJQueryContainers, &m_bAllGroups, &m_bAllButtons,
                   &m_bAllButtonSymbols})
        *p = 1;
    // The "any" flags work the other way round: they start at 0 and a single fitting shape raises
    // them.
    m_bAnyBonesShape = m_bAnyGlyph = m_bAnyUnlinkedNonButton = m_bAnyUnlinkedNonMask = 0;
    m_nShapeCount = 0;
    // These two are companions of the fill and border texts. 0 is also a real transparency, so
    // they count only once the text beside them holds a colour.
    m_nBodyTransparency = m_nBorderTransparency = 0;
    // -1 is the start value that MergeTriState, MergeChoice and MergeListed test for. A field left
    // at 0 would look like a stored index 0, and a first shape with index 1 would turn it into the
    // mixed value.
    for (int* p : {&m_nFilled, &m_nClosed, &m_nBorderWidthChoice, &m_nButton, &m_nHasStates, &m_nHasSkeleton,
                   &m_nSymbol, &m_nHitAreaChoice, &m_nHasLineBreaks, &m_nLineSpacingChoice, &m_nAlignmentChoice,
                   &m_nSmoothMotion, &m_nMask, &m_nFieldReadOnly, &m_nFieldXs, &m_nFieldBorder, &m_nWordWrap,
                   &m_nFieldMultiline, &m_nFieldScrollBar, &m_nFieldPassword, &m_nFieldHtml, &m_nComponentGrk,
                   &m_nComponentLik, &m_nComponentShk, &m_nVersionChoice, &m_nPaneMp, &m_nAhChoice,
                   &m_nMultiSelect, &m_nOrientation, &m_nSymbolBc, &m_nSlideShowNa, &m_nBevelOn, &m_nDsChoice,
                   &m_nLoopChoice, &m_nSsChoice, &m_nMediaSb, &m_nSmChoice, &m_nAnalyzerAgl, &m_nAnalyzerSba,
                   &m_nUf, &m_nSwfEm})
        *p = -1;
    // The text "-1" stands for unset because an empty text is a real result, for instance a text
    // field without a variable name. IsUnset recognises exactly these two characters.
    for (CString* p :
         {&m_str3dRx, &m_str3dRy, &m_str3dCx, &m_str3dCy, &m_str3dCz, &m_strMaskDepth, &m_str3dScale, &m_str3dTf,
          &m_str3dTc, &m_strBevelSpecs, &m_strSliderSpecs, &m_strFont, &m_strEmbedFonts, &m_strMaxLength,
          &m_strBorderStyle, &m_strFill, &m_strBorderColor, &m_strText, &m_strActions, &m_strSounds,
          &m_strDropShadow, &m_strTransitions, &m_strSpinRotates, &m_strMotionScripts, &m_str3dEffects,
          &m_strFilters, &m_strFiltersV10, &m_strBlendMode, &m_strSource, &m_strLibraryClip, &m_strTransparency,
          &m_strName, &m_strFieldScrollSpecs, &m_strDocumentation, &m_strExtras, &m_strComponentArk,
          &m_strComponentBgk, &m_strComponentBrk, &m_strComponentChk, &m_strComponentFak, &m_strComponentSbk,
          &m_strComponentStk, &m_strComponentSek, &m_strComponentTck, &m_strColor1, &m_strColor2,
          &m_strComponentTsk, &m_strTbg, &m_strType, &m_strVariableName, &m_strMorphHints, &m_strEase,
          &m_strMotionPath, &m_strPosition, &m_strMediaSd, &m_strMediaFt, &m_strMediaAv, &m_strMediaColors,
          &m_strSkin, &m_str3dSq, &m_str3dLp})
        *p = "-1";
    // Black here means nothing by itself: a companion colour is written together with its text and
    // compared only while that text starts with "#".
    for (COLORREF* p : {&m_crBody, &m_crBorder, &m_crComponentArk, &m_crComponentBgk, &m_crComponentBrk,
                        &m_crComponentChk, &m_crComponentFak, &m_crComponentSbk, &m_crComponentStk,
                        &m_crComponentSek, &m_crComponentTck, &m_crComponentTsk, &m_crTbg, &m_crColor1,
                        &m_crColor2})
        *p = 0;
}

namespace {

// The words of the panel, read once from the string table (which never
// changes while the program runs): every selected object asks for them.
const CString& Word(UINT id, const char* fallback)
{
    // The key is the id alone, so the fallback of the first call for an id is the one that counts.
    // Returning a reference into the map works because an unordered_map keeps its elements in
    // place when later insertions rehash it.
    static std::unordered_map<UINT, CString> words;
    auto it = words.find(id);
    if (it == words.end())
        it = words.emplace(id, AfxLoadStringOr(id, fallback)).first;
    return it->second;
}
const CString& None()
{
    // A static inside the function is loaded at the first call and not at program start, so the
    // string table has to be ready only by then. The other word functions below rely on the same.
    static const CString word = AfxLoadStringOr(2275, "none");
    return word;
}
const CString& Multiple()
{
    static const CString word = AfxLoadStringOr(2354, "multiple");
    return word;
}
const CString& Mixed()
{
    static const CString word = AfxLoadStringOr(2355, "mixed");
    return word;
}
const CString& Yes()
{
    static const CString word = AfxLoadStringOr(2356, "yes");
    return word;
}
const CString& MixedColors()
{
    static const CString word = AfxLoadStringOr(2357, "mixed colors");
    return word;
}
const CString& MixedType()
{
    static const CString word = AfxLoadStringOr(2358, "mixed type");
    return word;
}
const CString& MixedSpecs()
{
    static const CString word = AfxLoadStringOr(2359, "mixed specs");
    return word;
}
const CString& No()
{
    static const CString word = AfxLoadStringOr(2380, "no");
    return word;
}
const CString& DefaultSpecs()
{
    static const CString word = AfxLoadStringOr(2434, "default specs");
    return word;
}
const CString& CustomSpecs()
{
    static const CString word = AfxLoadStringOr(2435, "custom specs");
    return word;
}

// The name an equation shows in the panel, read from the string table once
// per equation.
const CString& EaseName(const CEasingEqn& equation)
{
    // Names are cached by m_nNameId, so two equations with the same id share the name that the
    // first of them gave.
    static std::unordered_map<int, CString> names;
    auto it = names.find(equation.m_nNameId);
    if (it == names.end()) {
        CString name;
        equation.GetDisplayName(name);
        it = names.emplace(equation.m_nNameId, name).first;
    }
    return it->second;
}

// The blend mode's name in lower case, made once per mode; empty for a
// mode outside the list.
const CString& BlendModeWord(const CShapeParent& parent)
{
    // One slot more than there are modes: words[0] is left empty and serves as the answer for a
    // mode outside the list.
    static CString words[kBlendModeCount + 1];
    static bool bMade = false;
    if (!bMade) {
        // The first parent that comes along supplies the names for all later ones, so a name must
        // depend on the mode alone and not on the parent asked.
        for (int mode = 1; mode <= kBlendModeCount; ++mode) {
            parent.GetBlendModeName(words[mode], mode);
            words[mode].MakeLower();
        }
        bMade = true;
    }
    // The mode is checked on both sides before it indexes the array. With 0 or a value above
    // kBlendModeCount the caller gets the empty text, which the none rule then turns into "none".
    const int mode = parent.GetBlendMode();
    return mode >= 1 && mode <= kBlendModeCount ? words[mode] : words[0];
}

// The unset text "-1", read the way a C string compare reads it (every
// object tests a few dozen fields: no call, no compare loop).
inline BOOL IsUnset(const CString& text)
{
    // The tests run from left to right and stop at the first mismatch, so an empty text ends at
    // p[0] and nothing behind its terminator is read.
    const char* p = text.GetString();
    return p[0] == '-' && p[1] == '1' && p[2] == '\0';
}

// Two texts equal byte for byte: the lengths first, most differ there.
inline bool Same(const CString& a, const CString& b)
{
    const int n = a.GetLength();
    return n == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(n)) == 0;
}

// Gives the field the word unless it holds it already (most objects find
// the word there: no copy).
void Assign(CString& field, const CString& word)
{
    // The comparison costs less than a copy when the field already holds the word, which is the
    // usual case from the second object on.
    if (!Same(field, word))
        field = word;
}

// The none rule: a text that stayed empty or unset reads "none".
void ApplyNoneRule(CString& text)
{
    // Here "-1" is treated like an empty text, so a field that went through this rule is no longer
    // unset: the next MergeText compares with "none" instead of storing its own text.
    if (text.IsEmpty() || IsUnset(text))
        text = None();
}

// -1 unset, then 0 or 1 while the shapes agree, 2 once they differ.
void MergeTriState(int& field, BOOL bValue)
{
    // Any nonzero BOOL becomes 1 first, otherwise two true values such as 1 and 4 would count as
    // different. Shapes with 1, 1, 0, 1 take the field through 1, 1, 2, 2: once it is 2 it stays
    // there.
    const int v = bValue ? 1 : 0;
    if (field == -1)
        field = v;
    else if (field != 2 && field != v)
        field = 2;
}

// An index 0..nLast: the first shape stores it (above nLast as the mixed
// value), a later one with another index stores the mixed value.
void MergeChoice(int& field, int nIndex, int nLast, int nMixed)
{
    // With nLast 4 and nMixed 5, the indexes 2, 2, 3 give 2, 2, 5. A further 2 differs from 5 and
    // stores 5 again, so the mixed value holds. A first index of 7 is above the list and gives 5
    // at once.
    if (field == -1)
        field = nIndex > nLast ? nMixed : nIndex;
    else if (field != nIndex)
        field = nMixed;
}

// A raw value looked up among the listed values: an unlisted one changes
// nothing; the first listed one stores its index, a later one with another
// index the mixed value.
void MergeListed(int& field, int nRaw, std::initializer_list<int> listed, int nMixed)
{
    // The stored value is the position in the list and not the raw value: with {0, 10, 20, 30} a
    // raw 20 stores 2. A raw 25 reaches the end of the loop without a match, so the field keeps
    // what it had, even -1.
    int nIndex = 0;
    for (int v : listed) {
        if (v == nRaw) {
            if (field == -1)
                field = nIndex;
            else if (field != nIndex)
                field = nMixed;
            return;
        }
        ++nIndex;
    }
}

// The first shape stores its text; a later one with another text stores
// the mixed word.
void MergeText(CString& field, const CString& text, const CString& mixedWord)
{
    // The mixed word needs no test of its own: a later text differs from it and stores the same
    // word again. Callers pass the word that suits their row, such as "mixed", "mixed type" or
    // "mixed specs".
    if (IsUnset(field))
        field = text;
    else if (!Same(field, text))
        field = mixedWord;
}

// "%d" of the number (every selected object formats several: no format
// string is parsed).
CString FormatInt(int v)
{
    // The longest int, -2147483648, takes 11 characters, so 16 are enough and the error code needs
    // no test. std::to_chars writes no terminator, which is why the text is built from the range
    // up to result.ptr.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, v);
    return CString(std::string(digits, result.ptr));
}

// MergeText of FormatInt(v): the digits are compared where they were
// written, a text is made only when the field takes them.
void MergeNumber(CString& field, int v, const CString& mixedWord)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, v);
    // The digits have no terminator, so length and bytes are compared separately; the length test
    // comes first and keeps memcmp within both texts.
    const size_t n = static_cast<size_t>(result.ptr - digits);
    if (IsUnset(field))
        field = CString(std::string(digits, n));
    else if (static_cast<size_t>(field.GetLength()) != n || std::memcmp(field.GetString(), digits, n) != 0)
        field = mixedWord;
}

// "%#6.1f" and the like without the leading blanks.
CString FormatTrimmed(const char* format, double v)
{
    // The width 6 pads short numbers with blanks and "#" keeps the decimal point. 3.5 under
    // "%#6.1f" becomes "   3.5" and, after the trim, "3.5".
    CString text;
    text.Format(format, v);
    text.TrimLeft();
    return text;
}

// "#" and the decimal value of alpha << 24 | red << 16 | green << 8 | blue.
CString ColourText(COLORREF cr, int nAlpha)
{
    // The clamp keeps the opacity within one byte, so the shift by 24 cannot lose or smear bits.
    nAlpha = std::max(0, std::min(255, nAlpha));
    // A COLORREF holds red in its lowest byte while this number wants it above green and blue, so
    // the parts are taken out and put together anew. The arithmetic is unsigned because an opaque
    // colour exceeds the int range: pure red with alpha 255 is 0xFF FF 00 00, shown as
    // "#4294901760".
    const unsigned v = (static_cast<unsigned>(nAlpha) << 24) | (static_cast<unsigned>(GetRValue(cr)) << 16)
                       | (static_cast<unsigned>(GetGValue(cr)) << 8) | GetBValue(cr);
    char digits[16] = {'#'};
    const auto result = std::to_chars(digits + 1, digits + sizeof digits, v);
    return CString(std::string(digits, result.ptr));
}

// Tells a stored colour from the words that can stand in the same field ("gradient", "mixed
// colors", "-1"). It depends on no such word starting with "#".
BOOL IsColourText(const CString& text)
{
    return !text.IsEmpty() && text[0] == '#';
}

// A colour text with its companion: the first shape stores both; a later
// one turns a stored colour into "mixed colors" when its colour differs.
void MergeColour(CString& field, COLORREF& companion, COLORREF cr, int nAlpha)
{
    // The comparison uses only the companion colour. nAlpha goes into the text of the first shape
    // and is not looked at again, so shapes of the same colour with different alpha keep the first
    // text. Once the field holds a word it is left alone.
    if (IsUnset(field)) {
        field = ColourText(cr, nAlpha);
        companion = cr;
    } else if (IsColourText(field) && cr != companion) {
        field = MixedColors();
    }
}

// The effect-list rule: one effect gives its name, several "multiple";
// shapes without effects do not count, so that a stored "none" is still
// open to the first named effect.
void MergeEffectList(CString& field, int nCount, const CString& name)
{
    // Shapes with no effect, one "fade", no effect and one "wipe" take the field through "none",
    // "fade", "fade", "mixed". A shape with several effects stores "multiple" whatever stood
    // there; a single named effect after it differs from that word and gives "mixed".
    if (nCount == 1) {
        if (IsUnset(field) || Same(field, None()))
            field = name;
        else if (!Same(field, name))
            field = Mixed();
    } else if (nCount > 1) {
        field = Multiple();
    }
    // Needed for two cases: a first shape without effects leaves the field unset, and a single
    // effect without a name leaves it empty. Both then read "none".
    ApplyNoneRule(field);
}

CString EffectName(const CEffect* pEffect)
{
    // A null effect gives an empty name, which MergeEffectList shows as "none" when no other name
    // has been stored.
    CString name;
    if (pEffect)
        pEffect->GetShortName(name);
    return name;
}

BOOL IsHtml5Workspace()
{
    // Both HTML5 workspaces count alike here. The answer picks the effect lists that are merged
    // and switches off the skin lookup for components.
    const int nLevel = QxApp().nSkillLevel;
    return nLevel == QX_SKILL_HTML5_KEYFRAMES || nLevel == QX_SKILL_HTML5_JQUERY;
}

// A text cut to its first nChars characters, followed by "...", when it is
// longer; the cut falls between whole UTF-8 sequences.
CString CutText(const CString& text, int nChars)
{
    const char* p = text.GetString();
    const int nBytes = text.GetLength();
    // nAt counts bytes while the loop counts characters, so a character of several bytes is passed
    // in one step. With nChars 9, "progressbar" becomes "progressb...", while "accordion" ends
    // exactly at the limit and is returned whole.
    int nAt = 0;
    for (int n = 0; n < nChars; ++n) {
        if (nAt >= nBytes)
            return text;
        // At least one byte is taken per step, so the loop moves on even where CharLength reports
        // no valid sequence. The remaining length is passed along to bound the look at the last
        // character.
        nAt += std::max(1, CharLength(p + nAt, static_cast<size_t>(nBytes - nAt)));
    }
    if (nAt >= nBytes)
        return text;
    return text.Left(nAt) + "...";
}

// The body transparency in percent: "50 %".
CString TransparencyText(int nTransparency)
{
    // Integer arithmetic that cuts the fraction: 255 gives "100 %", 128 gives "50 %" and 127 gives
    // "49 %". The product comes before the division, otherwise every value below 255 would give 0.
    return FormatInt(nTransparency * 100 / 255) + " %";
}

// Values are not compared here: the first shape shows its percentage and a second one turns the
// row into "mixed", even with the same transparency.
void MergeTransparency(CString& field, int nTransparency)
{
    if (IsUnset(field))
        field = TransparencyText(nTransparency);
    else
        Assign(field, Mixed());
}

// The display text of a key among the document's skins or styles: the
// first entry whose name is the key gives its title; empty when none.
template <class Get>
BOOL FindCatalogueTitle(const CString& key, int nCount, Get get, CString& title)
{
    // A null entry is skipped. When nothing matches, title is left as the caller passed it, so
    // callers start with an empty text and go by the return value.
    for (int i = 0; i < nCount; ++i) {
        if (auto* pEntry = get(i); pEntry && pEntry->m_strName == key) {
            title = pEntry->m_strTitle;
            return 1;
        }
    }
    return 0;
}

// The first shape stores the found text (nothing when nothing is found); a
// later one compares its own (empty when nothing is found).
void MergeFoundText(CString& field, BOOL bFound, const CString& text)
{
    // A first shape without a hit leaves the field unset, and the next shape is treated as the
    // first. Nothing found, then "Plain", gives "Plain"; the other way round, the missing entry
    // counts as an empty text, differs from "Plain" and gives "mixed".
    if (IsUnset(field)) {
        if (bFound)
            field = text;
    } else if (bFound ? !Same(field, text) : !field.IsEmpty()) {
        field = Mixed();
    }
}

// Looks up the parent's skin name among the project's component skins and hands back the title to
// display. Without a project it reports nothing found and leaves title alone, so callers need no
// null check of their own.
BOOL FindAS3Skin(const CZivProject* pProject, const CShapeParent* pParent, CString& title)
{
    if (!pProject)
        return 0;
    CString key;
    pParent->GetSkinName(key);
    return FindCatalogueTitle(key, pProject->GetAS3ComponentSkinCount(),
                                    [pProject](int i) { return pProject->GetAS3ComponentSkin(i); }, title);
}

// The counterpart of FindAS3Skin for media players, with the same result when there is no project:
// the key is the parent's media style and the list is the project's player styles.
BOOL FindMediaStyle(const CZivProject* pProject, const CShapeParent* pParent, CString& title)
{
    if (!pProject)
        return 0;
    CString key;
    pParent->GetMediaStyle(key);
    return FindCatalogueTitle(key, pProject->GetMediaPlayerStyleCount(),
                                    [pProject](int i) { return pProject->GetMediaPlayerStyle(i); }, title);
}

// The position of the selection in stage units, from the main window's
// selection rectangle (view pixels); empty without one.
CString SelectionPosition()
{
    // The answer belongs to the selection as a whole and not to one shape. A position of 12 and
    // 7.5 reads "(12.0, 7.5)".
    double left = 0.0, top = 0.0;
    if (!QxModelHost().GetSelectionStagePosition(left, top))
        return CString();
    return "(" + FormatTrimmed("%#6.1f", left) + ", " + FormatTrimmed("%#6.1f", top) + ")";
}

// The index of a border width in the panel's list.
int BorderWidthIndex(float w)
{
    // The limits lie a little below 0.5 and 1, and 0.1 is added before cutting, so a scaled width
    // just under a step still reaches it: 1.95 becomes 2.05, then 2, index 4. Likewise 0.5 gives
    // 2, 1 gives 3 and 8 gives 10. A width of 9 gives 11, which is past the list's last index and
    // is stored as the mixed value by MergeChoice.
    if (w > 0.99f)
        return static_cast<int>(std::trunc(w + 0.1f)) + 2;
    if (w > 0.48f)
        return 2;
    if (w > 0.2f)
        return 1;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// The merge

void ShapeByFrame::FillPropertyValues(ShapePropertyValues& v)
{
    // A shape that fails one of these tests leaves the record completely untouched, its count
    // included. The tests also guarantee the parent that the rest of this method and the three
    // Merge...Values methods use without checking.
    if (!IsEditable() || !IsSelected() || !m_pParent)
        return;
    CShapeParent* pParent = m_pParent;
    // The project can be null here; the easing and library lookups below and the skin helpers each
    // test for it.
    CZivProject* pProject = QxGetProject();
    const BOOL bHtml5 = IsHtml5Workspace();
    ++v.m_nShapeCount;
    // Only the name row needs this. A single shape shows its name, and a second one empties the
    // field instead of writing a mixed word. The count has to be raised before the test, and once
    // per shape.
    const BOOL bFirst = v.m_nShapeCount == 1;

    // Kind flags.
    const BOOL bGroup = IsMarked();
    // The lambda can only clear a flag, so the order of the shapes does not matter for the flags
    // set through it.
    auto all = [](int& flag, BOOL bKind) {
        if (!bKind)
            flag = 0;
    };
    all(v.m_bAllTextFields, IsTextField());
    // Movie clips and sprites of every kind, and every component: a mixture
    // of them still shares the movie clip's rows.
    all(v.m_bAllMovieClips, (IsMovieClip() || IsComponent()) && !IsButton());
    all(v.m_bAllSwfObjects, IsSwf());
    all(v.m_bAllVideoClips, IsFlvSprite());
    all(v.m_bAllGifClips, IsGifSprite());
    all(v.m_bAll3DClips, IsImported3DSprite());
    all(v.m_bAllScrollBars, IsScrollBar());
    all(v.m_bAllPushButtons, IsPushButton());
    all(v.m_bAllCheckBoxes, IsCheckBox());
    // A combo box is kept out of the list-box flag even where IsListBox says yes to it, so that
    // the two flags cannot both stay 1.
    all(v.m_bAllListBoxes, IsListBox() && !IsComboBox());
    all(v.m_bAllComboBoxes, IsComboBox());
    // Every merged shape clears this flag, so it is 1 only in a record without shapes.
    all(v.m_bAllUnusedKind, 0);
    all(v.m_bAllSliders, IsSlider());
    all(v.m_bAllScrollPanes, IsScrollPane());
    all(v.m_bAllSlideShows, IsSlideShow());
    all(v.m_bAllMediaPlayers, IsMediaPlayer());
    all(v.m_bAllColorPickers, IsColorPicker());
    all(v.m_bAllDateChoosers, IsDateChooser());
    all(v.m_bAllKnobs, IsKnob());
    all(v.m_bAllRichTextEditors, IsRichTextEditor());
    all(v.m_bAllSpectrumAnalyzers, IsSpectrumAnalyzer());
    all(v.m_bAllMenus, IsMenu());
    all(v.m_bAllTrees, IsTree());
    all(v.m_bAllWindows, IsWindow());
    all(v.m_bAllDivs, IsDiv());
    all(v.m_bAllJQueryWidgets, IsJQuery());
    all(v.m_bAllJQueryButtons, IsJQueryButton());
    all(v.m_bAllJQueryTexts, IsJQueryText());
    all(v.m_bAllJQueryToolbars, IsJQueryToolbar());
    all(v.m_bAllJQueryListViews, IsJQueryListView());
    all(v.m_bAllJQueryNavbars, IsJQueryNavbar());
    all(v.m_bAllJQueryTextInputs, IsJQueryTextInput());
    all(v.m_bAllJQueryCheckBoxes, IsJQueryCheckBox());
    all(v.m_bAllJQueryRadioBoxes, IsJQueryRadioBox());
    all(v.m_bAllJQueryContainers, IsJQueryContainer());
    all(v.m_bAllGroups, bGroup);
    all(v.m_bAllButtons, IsButton());
    all(v.m_bAllButtonSymbols, (IsSymbol() || bGroup) && pParent->IsBt());
    // This goes further than the branch tests below. A text field takes the text branch and a
    // group or button can take the plain one, yet none of them counts as a plain text or plain
    // shape, so the flags are cleared here as well.
    if (IsSwf() || IsFlvSprite() || IsGifSprite() || IsImported3DSprite() || IsMovieClip() || IsTextField()
        || bGroup || IsButton() || IsComponent() || IsDiv() || IsJQuery()) {
        v.m_bAllPlainShapes = 0;
        v.m_bAllTexts = 0;
    }
    if (IsBones())
        v.m_bAnyBonesShape = 1;
    if (IsGlyph())
        v.m_bAnyGlyph = 1;
    // A shape for which HasMask holds raises neither this flag nor the mask flag further down,
    // whatever its kind.
    if (!IsButton() && !HasMask())
        v.m_bAnyUnlinkedNonButton = 1;
    if (bHtml5 && pParent->GetShapeBitmap() && (IsNonText() || pParent->HasVertices()))
        v.m_bAnyUnlinkedNonButton = 0;
    if (!IsMask() && !HasMask())
        v.m_bAnyUnlinkedNonMask = 1;

    // Common values.
    if (bFirst)
        pParent->GetName(v.m_strName);
    else
        v.m_strName.Empty();
    // The position is the same for each shape of the selection, so it is stored without a merge.
    // When there is none, the field keeps its previous text.
    if (CString position = SelectionPosition(); !position.IsEmpty())
        v.m_strPosition = position;
    {
        // Without a project, or with an equation the project does not know, the pointer is null
        // and the shape counts as having nothing found. The None() in the next call only fills the
        // argument: MergeFoundText does not read the text in that case.
        const CEasingEqn* pEase = pProject ? pProject->FindEasingEquation(GetEase()) : nullptr;
        MergeFoundText(v.m_strEase, pEase != nullptr, pEase ? EaseName(*pEase) : None());
    }
    if (CMotionPath* pPath = pParent->GetMotionPath()) {
        // The text starts as "none" so that the row still has a word if the path supplies no name.
        CString path = None();
        pPath->GetDisplayName(path);
        MergeText(v.m_strMotionPath, path, Mixed());
    } else {
        MergeText(v.m_strMotionPath, None(), Mixed());
    }
    // One shape that is not a movie clip turns this row to "mixed", even as the first, and a later
    // clip cannot undo it because the field is no longer unset.
    if (IsMovieClip()) {
        if (IsUnset(v.m_strLibraryClip)) {
            // The clip is looked up by identity of the movie object, and a match shows that
            // movie's description. The word stays "no" when the clip has no movie, there is no
            // project or the library does not hold it. Later clips are not looked up: the first
            // one decides.
            CString text = No();
            CZivMovie* pMovie = pParent->GetClipMovie();
            for (int i = 0; pMovie && pProject && i < pProject->GetLibMovieClipCount(); ++i) {
                if (pProject->GetLibMovieClip(i) == pMovie) {
                    text = pMovie->m_Description;
                    break;
                }
            }
            v.m_strLibraryClip = text;
        }
    } else {
        Assign(v.m_strLibraryClip, Mixed());
    }
    {
        int nCount = 0;
        CString label;
        // For these four jQuery kinds the actions row describes the members instead of the
        // actions. A single member gives its widget summary, several give "multiple". A missing
        // member or parent leaves the label empty, which ends as "none" if no name was stored
        // before.
        if (IsJQueryToolbar() || IsJQueryContainer() || IsJQueryListView() || IsJQueryNavbar()) {
            nCount = GetMemberCount();
            if (nCount == 1)
                if (ShapeByFrame* pMember = GetMember(0); pMember && pMember->GetParentShape())
                    pMember->GetParentShape()->GetWidgetSummary(label);
        } else {
            nCount = pParent->GetActionCount();
            if (nCount == 1)
                if (CAction* pAction = pParent->GetAction(0))
                    pAction->GetShortName(label);
        }
        MergeEffectList(v.m_strActions, nCount, label);
    }
    // A SWF is left out because its own branch below puts its parameters into this field and takes
    // them directly only while it is unset. The none rule applied here would store "none" first,
    // and the parameters would then be compared with that word. For the other shapes "yes" sticks
    // once one of them has parameters.
    if (!pParent->IsSwfDefinition()) {
        if (pParent->GetParameterCount() > 0)
            v.m_strExtras = Yes();
        ApplyNoneRule(v.m_strExtras);
    }
    {
        // A documentation text of "-1" counts as no documentation, just like an empty one.
        CString doc;
        pParent->GetDocumentation(doc);
        Assign(v.m_strDocumentation, !doc.IsEmpty() && !IsUnset(doc) ? Yes() : None());
    }
    // The effect is fetched only when there is exactly one, since MergeEffectList uses the name in
    // that case alone. The effect rows below follow the same pattern.
    MergeEffectList(v.m_strTransitions, pParent->GetTransitionCount(), EffectName(pParent->GetTransitionCount() == 1 ? pParent->GetTransition(0) : nullptr));
    MergeEffectList(v.m_strSpinRotates, pParent->GetSpinRotateCount(), EffectName(pParent->GetSpinRotateCount() == 1 ? pParent->GetSpinRotate(0) : nullptr));
    if (pParent->GetMotionScriptCount() == 1) {
        CString name = EffectName(pParent->GetMotionScript(0));
        // Asterisks are removed before the merge, so they neither show in the panel nor make two
        // otherwise equal names differ.
        name.Remove('*');
        MergeEffectList(v.m_strMotionScripts, 1, name);
    } else {
        MergeEffectList(v.m_strMotionScripts, pParent->GetMotionScriptCount(), CString());
    }
    // The two rows have other sources in the HTML5 workspaces: CSS effects fill the 3D row and
    // Textillate effects the filter row. The filter row then shows "yes" instead of a name, so
    // shapes with one such effect each agree even if the effects differ.
    if (bHtml5) {
        MergeEffectList(v.m_str3dEffects, pParent->GetCssEffectCount(), EffectName(pParent->GetCssEffectCount() == 1 ? pParent->GetCssEffect(0) : nullptr));
        MergeEffectList(v.m_strFilters, pParent->GetTextillateEffectCount(), Yes());
    } else {
        MergeEffectList(v.m_str3dEffects, pParent->Get3dEffectCount(), EffectName(pParent->Get3dEffectCount() == 1 ? pParent->Get3dEffect(0) : nullptr));
        MergeEffectList(v.m_strFilters, pParent->GetFilterEffectCount(), EffectName(pParent->GetFilterEffectCount() == 1 ? pParent->GetFilterEffect(0) : nullptr));
    }
    MergeEffectList(v.m_strFiltersV10, pParent->GetFilterEffectV10Count(), EffectName(pParent->GetFilterEffectV10Count() == 1 ? pParent->GetFilterEffectV10(0) : nullptr));
    MergeText(v.m_strBlendMode, BlendModeWord(*pParent), Mixed());
    ApplyNoneRule(v.m_strBlendMode);
    MergeText(v.m_strDropShadow, pParent->HasShadow() ? Yes() : None(), Mixed());
    ApplyNoneRule(v.m_strDropShadow);
    // One sound for any of the three button states is enough for "yes"; which one it is does not
    // show.
    MergeText(v.m_strSounds, pParent->GetUpSound() || pParent->GetDownSound() || pParent->GetOverSound() ? Yes() : None(), Mixed());
    ApplyNoneRule(v.m_strSounds);
    MergeTriState(v.m_nHasStates, HasStates());
    MergeTriState(v.m_nHasSkeleton, HasSkeleton());
    MergeTriState(v.m_nButton, IsButton());
    MergeTriState(v.m_nSmoothMotion, pParent->m_bSmoothMotion);
    MergeTriState(v.m_nMask, IsMask());
    MergeTriState(v.m_nSymbolBc, pParent->GetSymbolBc() != 0);
    MergeNumber(v.m_strMaskDepth, pParent->m_nMaskDepth, Mixed());
    // Steps of 25 from 100 on: 100 gives index 0, 125 gives 1 and 200 gives 4. 225 would be 5,
    // past the last index, and is stored as the mixed value. The division cuts, so 110 still gives
    // 0.
    MergeChoice(v.m_nHitAreaChoice, pParent->GetHitArea() / 25 - 4, 4, 5);
    MergeText(v.m_strMorphHints, pParent->GetMorphHintPu() || pParent->GetMorphHintNu() ? Yes() : None(), Mixed());

    // The kind's own values: exactly one branch.
    const BOOL bTextBranch = IsText() || IsTextField();
    // Plain is whatever none of the other branches takes. The list has to stay in step with the
    // else-if chain below: a kind added there but not here would keep m_bAllPlainShapes at 1
    // although its shape never reaches MergePlainShapeValues.
    const BOOL bPlainBranch = !bTextBranch && !IsSwf() && !IsFlvSprite() && !IsGifSprite()
                              && !IsImported3DSprite() && !IsJQuery() && !IsDiv() && !IsComponent()
                              && !IsMovieClip();
    if (!bTextBranch)
        v.m_bAllTexts = 0;
    if (!bPlainBranch)
        v.m_bAllPlainShapes = 0;
    // The order of the tests matters where a shape answers yes to more than one query: a component
    // that is also a movie clip gets the component values because that test comes earlier.
    if (bTextBranch)
        MergeTextValues(v);
    else if (IsSwf()) {
        CString path;
        pParent->GetSourcePath(path);
        // Only the part behind the last backslash is shown: "clips\intro.swf" gives "intro.swf",
        // and a path without a backslash is taken whole. A further shape gives "mixed" without
        // comparing the paths.
        if (IsUnset(v.m_strSource)) {
            const int nSlash = path.ReverseFind('\\');
            v.m_strSource = nSlash >= 0 ? path.Mid(nSlash + 1) : path;
        } else {
            v.m_strSource = Mixed();
        }
        CString parameters;
        pParent->GetSwfParameters(parameters);
        if (IsUnset(v.m_strExtras)) {
            v.m_strExtras = parameters;
            ApplyNoneRule(v.m_strExtras);
        } else if (v.m_strExtras != parameters) {
            v.m_strExtras = Mixed();
        }
        MergeTransparency(v.m_strTransparency, m_nBodyTransparency);
        MergeTriState(v.m_nSwfEm, pParent->GetSwfEm());
    } else if (IsFlvSprite() || IsGifSprite() || IsImported3DSprite()) {
        CString path;
        pParent->GetSourcePath(path);
        // Unlike a SWF, these kinds show the full path. Here too a second shape gives "mixed"
        // without a comparison.
        v.m_strSource = IsUnset(v.m_strSource) ? path : Mixed();
        MergeTransparency(v.m_strTransparency, m_nBodyTransparency);
    } else if (IsJQuery()) {
        CString text;
        pParent->GetText(text);
        MergeText(v.m_strType, text, MixedType());
    } else if (IsDiv()) {
        CString text;
        pParent->GetText(text);
        // The text is cut before it is merged, so two long texts with the same first nine
        // characters count as equal and do not give "mixed type".
        MergeText(v.m_strType, CutText(text, 9), MixedType());
    } else if (IsComponent()) {
        MergeComponentValues(v, pProject, bHtml5);
    } else if (IsMovieClip()) {
        MergeTransparency(v.m_strTransparency, m_nBodyTransparency);
    } else {
        MergePlainShapeValues(v);
    }

    // The common tail.
    if (IsMenu()) {
        // Menus store their number in the field that text fields use for their maximum length. A
        // selection with both compares the two numbers as if they were the same setting.
        MergeNumber(v.m_strMaxLength, pParent->GetMenuIh(), Mixed());
    }
    if (IsImported3DSprite()) {
        CString text;
        MergeNumber(v.m_str3dRx, pParent->Get3dRx(), Mixed());
        MergeNumber(v.m_str3dRy, pParent->Get3dRy(), Mixed());
        MergeNumber(v.m_str3dCx, pParent->Get3dCx(), Mixed());
        MergeNumber(v.m_str3dCy, pParent->Get3dCy(), Mixed());
        MergeNumber(v.m_str3dCz, pParent->Get3dCz(), Mixed());
        MergeNumber(v.m_str3dLp, pParent->Get3dLp(), Mixed());
        // The scale is compared as the text shown, so values that agree to three decimals count as
        // equal: 1.0001 and 1.0002 both read "1.000".
        MergeText(v.m_str3dScale, FormatTrimmed("%#6.3f", pParent->Get3dScale()), Mixed());
        // The same variable serves three getters. It is emptied before each one so that a getter
        // that writes nothing cannot pass on the previous value.
        text.Empty();
        pParent->Get3dSq(text);
        MergeText(v.m_str3dSq, text, Mixed());
        text.Empty();
        pParent->Get3dTf(text);
        MergeText(v.m_str3dTf, text, Mixed());
        text.Empty();
        pParent->Get3dTc(text);
        MergeText(v.m_str3dTc, text, Mixed());
    }
}

// Texts and text fields.
void ShapeByFrame::MergeTextValues(ShapePropertyValues& v)
{
    CShapeParent* pParent = m_pParent;
    // Steps of 10 from 60 on: 60 gives index 0, 100 gives 4 and 160 gives 10. 170 would be 11,
    // which is also the mixed value.
    MergeChoice(v.m_nLineSpacingChoice, pParent->GetLineSpacing() / 10 - 6, 10, 11);
    MergeChoice(v.m_nAlignmentChoice, pParent->GetAlignment(), 3, 4);
    MergeTriState(v.m_nHasLineBreaks, pParent->HasLineBreaks());
    // Colour and transparency of the first shape are kept beside the text, and later shapes are
    // compared with these two. The text itself holds opacity, so a transparency of 55 is written
    // as alpha 200.
    if (IsUnset(v.m_strFill)) {
        v.m_strFill = ColourText(m_crBody, 255 - m_nBodyTransparency);
        v.m_crBody = m_crBody;
        v.m_nBodyTransparency = m_nBodyTransparency;
    } else if (IsColourText(v.m_strFill)) {
        if (m_crBody != v.m_crBody || m_nBodyTransparency != v.m_nBodyTransparency)
            v.m_strFill = MixedColors();
    } else if (!Same(v.m_strFill, MixedColors())) {
        // A gradient or bitmap fill met first: the kinds of fill differ.
        v.m_strFill = MixedType();
    }
    {
        CString text;
        pParent->GetText(text);
        // Each line break becomes one blank, because the text is shown as a single line. Two texts
        // that differ only by a break or a blank at the same place therefore count as equal.
        text.Replace("\r\n", " ");
        MergeText(v.m_strText, text, MixedType());
    }
    // Plain texts stop here and leave the field settings as they are, so in a selection of texts
    // and text fields those rows speak for the text fields alone.
    if (!IsTextField())
        return;
    CString text;
    pParent->GetVariableName(text);
    // Different names leave the field empty, as a mixed word could be taken for a variable name.
    // It stays empty afterwards, since a later name that differs only empties it again.
    if (IsUnset(v.m_strVariableName))
        v.m_strVariableName = text;
    else if (v.m_strVariableName != text)
        v.m_strVariableName.Empty();
    MergeText(v.m_strEmbedFonts, pParent->GetFieldEmbedFlags() > 0 ? Yes() : No(), MixedSpecs());
    MergeNumber(v.m_strMaxLength, pParent->GetFieldMaxLength(), MixedSpecs());
    text.Empty();
    pParent->GetFieldScrollSpecs(text);
    MergeText(v.m_strFieldScrollSpecs, text, MixedSpecs());
    MergeTriState(v.m_nFieldReadOnly, pParent->GetFieldReadOnly());
    MergeTriState(v.m_nFieldXs, pParent->GetFieldXs());
    MergeTriState(v.m_nWordWrap, pParent->GetWordWrap());
    MergeTriState(v.m_nFieldPassword, pParent->GetFieldPassword());
    MergeTriState(v.m_nFieldHtml, pParent->GetFieldHtml());
    MergeTriState(v.m_nFieldScrollBar, pParent->GetFieldScrollBar());
    // The skin belongs to the scroll bar, so a field without one takes no part in this row and
    // does not turn it to "mixed".
    if (pParent->GetFieldScrollBar()) {
        CString title;
        const BOOL bFound = FindAS3Skin(QxGetProject(), pParent, title);
        MergeFoundText(v.m_strSkin, bFound, title);
    }
    MergeTriState(v.m_nFieldBorder, pParent->GetFieldBorder());
    MergeTriState(v.m_nFieldMultiline, pParent->GetFieldMultiline());
}

// Drawn shapes, non-text objects, symbol instances and glyphs; a symbol
// instance shows its drawing's outline values.
void ShapeByFrame::MergePlainShapeValues(ShapePropertyValues& v)
{
    // For a symbol the values are read from its current drawing. If the holder or the drawing is
    // missing, pSource stays this shape, so it is never null below.
    ShapeByFrame* pSource = this;
    if (IsSymbol())
        if (CGlyphHolder* pHolder = m_pParent->GetGlyphHolder())
            if (ShapeByFrame* pDrawing = pHolder->GetCurrentShape())
                pSource = pDrawing;
    MergeTriState(v.m_nSymbol, IsSymbol());
    MergeTriState(v.m_nFilled, pSource->IsFilled());
    MergeTriState(v.m_nClosed, pSource->IsClosed());
    // BorderWidthIndex reaches 10 at a width of 8; anything from index 11 on is stored as the
    // mixed value.
    MergeChoice(v.m_nBorderWidthChoice, BorderWidthIndex(pSource->GetScaledBorderWidth()), 10, 11);
    MergeText(v.m_strBorderStyle, pSource->GetBorderStyle() != 0 ? Yes() : None(), Mixed());

    // The gradient comes from pSource, while the bitmap is the parent's and the solid colour below
    // is this shape's own.
    const BOOL bGradient = pSource->GetGradient() != nullptr;
    const BOOL bBitmap = m_pParent->GetShapeBitmap() != nullptr;
    CString& fill = v.m_strFill;
    // The first three branches serve the first shape: a gradient goes before a bitmap, and a
    // bitmap before the solid colour. The colour companions are written only in the solid case, so
    // later code may read them only while the field holds a colour text. A second gradient finds
    // its own word, fits no branch and leaves the field as it is.
    if (bGradient && IsUnset(fill)) {
        fill = Word(2360, "gradient");
    } else if (bBitmap && IsUnset(fill)) {
        fill = Word(2361, "bitmap");
    } else if (IsUnset(fill)) {
        fill = ColourText(m_crBody, 255 - m_nBodyTransparency);
        v.m_crBody = m_crBody;
        v.m_nBodyTransparency = m_nBodyTransparency;
    } else if (!bGradient && !bBitmap && IsColourText(fill)) {
        // Two solid fills differ if either colour or transparency differs; both are compared with
        // the first shape's values.
        if (m_crBody != v.m_crBody || m_nBodyTransparency != v.m_nBodyTransparency)
            fill = MixedColors();
    } else if (bGradient && !Same(fill, Word(2360, "gradient"))) {
        fill = MixedType();
    } else if (bBitmap && !Same(fill, Word(2361, "bitmap"))) {
        fill = MixedType();
    } else if (!bGradient && !bBitmap && !fill.IsEmpty() && !IsColourText(fill) && !Same(fill, MixedColors())) {
        // A solid colour has met "gradient", "bitmap" or "mixed type". The word "mixed colors" is
        // excluded in the condition because it still holds when one more solid colour joins.
        fill = MixedType();
    }

    const COLORREF crBorder = pSource->GetBorderColor();
    const int nBorderTransparency = pSource->GetBorderTransparency();
    // A border has no gradient or bitmap case, so the field holds either a colour or "mixed
    // colors". Unlike MergeColour, this compares the transparency too, which is why it is stored
    // with the colour.
    if (IsUnset(v.m_strBorderColor)) {
        v.m_strBorderColor = ColourText(crBorder, 255 - nBorderTransparency);
        v.m_crBorder = crBorder;
        v.m_nBorderTransparency = nBorderTransparency;
    } else if (IsColourText(v.m_strBorderColor)
               && (crBorder != v.m_crBorder || nBorderTransparency != v.m_nBorderTransparency)) {
        v.m_strBorderColor = MixedColors();
    }
}

// Components: the settings of their kinds.
void ShapeByFrame::MergeComponentValues(ShapePropertyValues& v, CZivProject* pProject, BOOL bHtml5)
{
    CShapeParent* pParent = m_pParent;
    const BOOL bVersion0 = pParent->IsVersion0();
    const BOOL bVersion12 = pParent->IsVersion1() || pParent->IsVersion2();
    // Slide shows use indexes 0 to 2 with 3 as the mixed value, whereas texts use 0 to 3 with 4 in
    // the same field. The number can be read only together with the kind.
    if (IsSlideShow())
        MergeChoice(v.m_nAlignmentChoice, pParent->GetAlignment(), 2, 3);
    // The source.
    if (bVersion0) {
        CString path;
        pParent->GetSourcePath(path);
        v.m_strSource = IsUnset(v.m_strSource) ? path : Mixed();
    } else if (bVersion12) {
        // Each component after one that stored a source gives "mixed", whatever its own source is.
        // Kinds with no branch here store nothing, and the field stays unset for the next shape
        // and for the menu step at the end.
        if (!IsUnset(v.m_strSource)) {
            v.m_strSource = Mixed();
        } else if (IsScrollPane()) {
            // A pane with exactly one item matches neither test, so the field stays unset and the
            // next component is treated as the first.
            const int n = pParent->GetPaneItemCount();
            if (n == 0)
                v.m_strSource = None();
            else if (n > 1)
                v.m_strSource = Multiple();
        } else if (IsSlideShow()) {
            const int n = pParent->GetSlideCount();
            v.m_strSource = n == 0 ? None() : n == 1 ? Word(3572, "single slide") : Word(3573, "multiple slides");
        } else if (IsMediaPlayer()) {
            v.m_strSource = pParent->GetMediaItemCount() == 0 ? Word(3823, "empty") : Word(3783, "has items");
        }
    }
    // This runs for every component and not just for sliders, so a component with other values
    // turns the row even if it is of another kind. The default is a range of 0 to 100 with a step
    // of 0.
    MergeText(v.m_strSliderSpecs,
              pParent->GetSliderMin() == 0 && pParent->GetSliderMax() == 100 && pParent->GetSliderStep() == 0
                  ? DefaultSpecs()
                  : CustomSpecs(),
              Mixed());
    if (bVersion12) {
        // Both values must be the usual ones, angle 45 and thickness 2; changing one of them is
        // enough for "custom specs".
        MergeText(v.m_strBevelSpecs,
                  pParent->GetBevelAngle() == 45 && pParent->GetBevelThickness() == 2 ? DefaultSpecs() : CustomSpecs(),
                  Mixed());
        CString font;
        pParent->GetFontName(font);
        // Name and size form one text, such as "Sans 12", so a difference in size alone already
        // gives "mixed".
        MergeText(v.m_strFont, font + " " + FormatInt(pParent->GetFontSize()), Mixed());
    } else if (bVersion0) {
        // Version 0 components empty these two rows outright. Empty is not unset, so a version 1
        // or 2 component that follows differs from it and gives "mixed".
        v.m_strBevelSpecs.Empty();
        v.m_strFont.Empty();
        v.m_strLibraryClip = Mixed();
    }
    {
        CString type;
        // These kinds take the type text from GetFontAlias, the others from GetText. Both end in
        // the same field, so a selection across the two groups is compared by the text alone.
        if (IsSlideShow() || IsListBox() || IsComboBox() || IsMenu() || IsTree() || IsWindow())
            pParent->GetFontAlias(type);
        else
            pParent->GetText(type);
        MergeText(v.m_strType, type, MixedType());
    }
    {
        // Version 2 gives 0, and version 0 gives 2 if the component offers three versions. All the
        // rest give 1, including a version 0 component that does not offer three. 3 is the mixed
        // value.
        int nChoice = 1;
        if (pParent->IsVersion2())
            nChoice = 0;
        else if (bVersion0 && pParent->OffersThreeVersions())
            nChoice = 2;
        MergeChoice(v.m_nVersionChoice, nChoice, 2, 3);
    }
    MergeTriState(v.m_nPaneMp, pParent->GetPaneMp());
    // Scroll panes have four choices with 4 as the mixed value. List and combo boxes further down
    // use the same field with two choices and 2 as the mixed value, so its meaning depends on the
    // kind.
    if (IsScrollPane())
        MergeListed(v.m_nAhChoice, pParent->GetAh(), {0, 1, 2, 3}, 4);
    if (IsSlideShow()) {
        MergeTriState(v.m_nSlideShowNa, pParent->GetSlideShowNa());
        // For a slide show this is a tri-state in which 2 means mixed. Media players store a list
        // index in the same field, where 2 is a real choice and 3 means mixed.
        MergeTriState(v.m_nLoopChoice, pParent->GetSlideShowLoop());
        MergeListed(v.m_nSsChoice, pParent->GetSlideShowSs(), {0, 1, 2}, 3);
    }
    if (IsMediaPlayer())
        MergeListed(v.m_nLoopChoice, pParent->GetMediaRepeat(), {0, 1, 2}, 3);
    if (IsMediaPlayer() || IsSlideShow()) {
        MergeTriState(v.m_nMediaSb, pParent->GetMediaSb());
        MergeTriState(v.m_nUf, pParent->GetUf());
        MergeListed(v.m_nSmChoice, pParent->GetMediaSm(), {0, 1, 2, 3}, 4);
        // All six colours have to match for "default specs"; a single changed one makes the whole
        // set "custom specs".
        const BOOL bDefault = pParent->GetMediaDc() == RGB(223, 231, 241) && pParent->GetMediaCb() == RGB(215, 223, 233)
                              && pParent->GetMediaBc() == RGB(252, 252, 252)
                              && pParent->GetMediaC1() == RGB(131, 153, 187)
                              && pParent->GetMediaC2() == RGB(131, 153, 187)
                              && pParent->GetMediaC3() == RGB(215, 223, 233);
        MergeText(v.m_strMediaColors, bDefault ? DefaultSpecs() : CustomSpecs(), Mixed());
        MergeNumber(v.m_strMediaSd, pParent->GetMediaSd(), Mixed());
        MergeNumber(v.m_strMediaFt, pParent->GetMediaFt(), Mixed());
        MergeNumber(v.m_strMediaAv, pParent->GetMediaAv(), Mixed());
    }
    MergeTriState(v.m_nBevelOn, pParent->GetBevelOn());
    // Raw values in steps of 10 become indexes: 20 is stored as 2. A value between the steps is
    // ignored and leaves the field unchanged.
    MergeListed(v.m_nDsChoice, pParent->GetComponentDs(), {0, 10, 20, 30}, 4);
    if (IsListBox() || IsComboBox())
        MergeListed(v.m_nAhChoice, pParent->GetAh(), {0, 1}, 2);
    // MergeListed and not MergeTriState: a value other than 0 or 1 is passed over here, while the
    // tri-state would read it as 1.
    MergeListed(v.m_nMultiSelect, pParent->GetMultiSelect(), {0, 1}, 2);
    // Horizontal is index 0 and the other direction 1, so 2 is free for the mixed value.
    MergeChoice(v.m_nOrientation, pParent->IsHorizontal() ? 0 : 1, 1, 2);
    MergeTriState(v.m_nComponentGrk, pParent->GetComponentGrk());
    MergeTriState(v.m_nComponentLik, pParent->GetComponentLik());
    MergeTriState(v.m_nComponentShk, pParent->GetComponentShk());
    // The component colours carry no transparency, so 255 writes them as opaque.
    MergeColour(v.m_strComponentArk, v.m_crComponentArk, pParent->GetComponentArk(), 255);
    // The skin: slide-show transitions in the page workspaces, media-player
    // styles and component skins otherwise.
    if (!(IsSlideShow() && bHtml5)) {
        CString title;
        // In the HTML5 workspaces both tests fail and the skin row is left alone. Otherwise a
        // version 1 media player looks up a player style, and any version 2 component looks up a
        // component skin. Other components do not touch the row, so they cannot make it "mixed".
        if (IsMediaPlayer() && pParent->IsVersion1() && !bHtml5) {
            const BOOL bFound = FindMediaStyle(pProject, pParent, title);
            MergeFoundText(v.m_strSkin, bFound, title);
        } else if (pParent->IsVersion2() && !bHtml5) {
            const BOOL bFound = FindAS3Skin(pProject, pParent, title);
            MergeFoundText(v.m_strSkin, bFound, title);
        }
    }
    MergeTriState(v.m_nAnalyzerAgl, pParent->GetAnalyzerAgl());
    MergeTriState(v.m_nAnalyzerSba, pParent->GetAnalyzerSba());
    MergeColour(v.m_strComponentBgk, v.m_crComponentBgk, pParent->GetComponentBgk(), 255);
    MergeColour(v.m_strComponentBrk, v.m_crComponentBrk, pParent->GetComponentBrk(), 255);
    MergeColour(v.m_strComponentChk, v.m_crComponentChk, pParent->GetComponentChk(), 255);
    MergeColour(v.m_strComponentFak, v.m_crComponentFak, pParent->GetComponentFak(), 255);
    MergeColour(v.m_strComponentSbk, v.m_crComponentSbk, pParent->GetComponentSbk(), 255);
    MergeColour(v.m_strComponentStk, v.m_crComponentStk, pParent->GetComponentStk(), 255);
    MergeColour(v.m_strComponentSek, v.m_crComponentSek, pParent->GetComponentSek(), 255);
    MergeColour(v.m_strComponentTck, v.m_crComponentTck, pParent->GetComponentTck(), 255);
    // These two colours have a transparency of their own, turned into opacity for the text: 55
    // gives alpha 200. As MergeColour compares colours only, the text keeps the first shape's
    // opacity.
    MergeColour(v.m_strColor1, v.m_crColor1, pParent->GetColor1(), 255 - pParent->GetColor1Transparency());
    MergeColour(v.m_strColor2, v.m_crColor2, pParent->GetColor2(), 255 - pParent->GetColor2Transparency());
    MergeColour(v.m_strComponentTsk, v.m_crComponentTsk, pParent->GetComponentTsk(), 255);
    MergeColour(v.m_strTbg, v.m_crTbg, pParent->GetTbg(), 255);
    // The extras of menus and trees, while no source was stored.
    if (bVersion12 && IsUnset(v.m_strSource)) {
        // For menus this replaces the word that the common part derived from the parameter count:
        // the row then tells whether the menu has items. It is a plain assignment, so an earlier
        // shape's word is not compared.
        if (IsMenu())
            v.m_strExtras = pParent->GetMenuItemCount() > 0 ? Yes() : None();
    }
}
