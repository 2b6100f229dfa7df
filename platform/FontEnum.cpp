// The installed font families, as the system's font configuration lists
// them: a family is offered in a character set when one of its faces covers
// the language that stands for the set.
#include "platform/Gdi.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct CharSetLanguage
{
    BYTE charSet;
    const char* lang;  // a language the set is made for
    bool bExact;       // the territory must match too
};

// In the order the families report their sets when all are asked for.
constexpr CharSetLanguage kCharSetLanguages[] = {
    {0, "de", false},     {186, "lt", false},   {238, "cs", false},   {161, "el", false},
    {162, "tr", false},   {129, "ko", false},   {204, "ru", false},   {134, "zh-cn", true},
    {136, "zh-tw", true}, {128, "ja", false},   {177, "he", false},   {178, "ar", false},
    {222, "th", false},   {163, "vi", false},
};
constexpr BYTE kSymbolCharSet = 2;

struct Family
{
    std::vector<BYTE> charSets;  // in the order of kCharSetLanguages, then Symbol
    bool bFixed = true;          // every face of the family is fixed-pitch
    bool bOutline = false;       // one face at least is an outline face
};

bool Covers(const FcLangSet* pLangs, const CharSetLanguage& row)
{
    const FcLangResult r = FcLangSetHasLang(pLangs, reinterpret_cast<const FcChar8*>(row.lang));
    return r == FcLangEqual || (!row.bExact && r == FcLangDifferentTerritory);
}

void AddCharSet(Family& family, BYTE charSet)
{
    if (std::find(family.charSets.begin(), family.charSets.end(), charSet) == family.charSets.end())
        family.charSets.push_back(charSet);
}

// Families by name, each with the sets it is offered in.
std::map<std::string, Family> ListFamilies()
{
    std::map<std::string, Family> families;
    if (FcInit() != FcTrue)
        return families;
    FcPattern* pPattern = FcPatternCreate();
    FcObjectSet* pObjects = FcObjectSetBuild(FC_FAMILY, FC_LANG, FC_SPACING, FC_OUTLINE, FC_SYMBOL, nullptr);
    FcFontSet* pSet = FcFontList(nullptr, pPattern, pObjects);
    for (int i = 0; pSet && i < pSet->nfont; ++i) {
        FcPattern* pFont = pSet->fonts[i];
        FcChar8* pName = nullptr;
        if (FcPatternGetString(pFont, FC_FAMILY, 0, &pName) != FcResultMatch || !pName || pName[0] == '.')
            continue;
        Family& family = families[reinterpret_cast<const char*>(pName)];
        FcBool bOutline = FcFalse, bSymbol = FcFalse;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetBool(pFont, FC_OUTLINE, 0, &bOutline);
        FcPatternGetBool(pFont, FC_SYMBOL, 0, &bSymbol);
        FcPatternGetInteger(pFont, FC_SPACING, 0, &spacing);
        family.bOutline = family.bOutline || bOutline;
        family.bFixed = family.bFixed && spacing >= FC_MONO;
        FcLangSet* pLangs = nullptr;
        if (FcPatternGetLangSet(pFont, FC_LANG, 0, &pLangs) == FcResultMatch && pLangs)
            for (const CharSetLanguage& row : kCharSetLanguages)
                if (Covers(pLangs, row))
                    AddCharSet(family, row.charSet);
        if (bSymbol)
            AddCharSet(family, kSymbolCharSet);
    }
    if (pSet)
        FcFontSetDestroy(pSet);
    FcObjectSetDestroy(pObjects);
    FcPatternDestroy(pPattern);
    // Reports follow the table's order whatever order the faces came in.
    auto rank = [](BYTE charSet) {
        for (size_t k = 0; k < std::size(kCharSetLanguages); ++k)
            if (kCharSetLanguages[k].charSet == charSet)
                return static_cast<int>(k);
        return static_cast<int>(std::size(kCharSetLanguages));
    };
    for (auto& entry : families)
        std::stable_sort(entry.second.charSets.begin(), entry.second.charSets.end(),
                         [&](BYTE a, BYTE b) { return rank(a) < rank(b); });
    return families;
}

} // namespace

int EnumFontFamiliesEx(const LOGFONT* lpLogFont, FONTENUMPROC lpProc, LPARAM lParam)
{
    if (!lpLogFont || !lpProc)
        return 0;
    const bool bAll = lpLogFont->lfCharSet == DEFAULT_CHARSET;
    const bool bFixedOnly = (lpLogFont->lfPitchAndFamily & FIXED_PITCH) != 0;
    int result = 1;
    for (const auto& [name, family] : ListFamilies()) {
        if (bFixedOnly && !family.bFixed)
            continue;
        std::vector<BYTE> reports;
        if (bAll) {
            reports = family.charSets;
            if (reports.empty())
                reports.push_back(DEFAULT_CHARSET);  // offered in no set of the table
        } else if (std::find(family.charSets.begin(), family.charSets.end(), lpLogFont->lfCharSet)
                   != family.charSets.end()) {
            reports.push_back(lpLogFont->lfCharSet);
        }
        for (BYTE charSet : reports) {
            LOGFONT lf{};
            lf.lfCharSet = charSet;
            lf.lfPitchAndFamily = family.bFixed ? FIXED_PITCH : 0;
            lf.lfWeight = 400;
            std::strncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
            result = lpProc(&lf, nullptr, family.bOutline ? TRUETYPE_FONTTYPE : 0, lParam);
            if (!result)
                return result;
        }
    }
    return result;
}
