/*
 * Builds one constant table that ties each settings tag to a kind and to an accessor returning a
 * reference into a CZivProject, so the same row can serve reading and writing. ZivSettings hands
 * out the table in order, and ZivFindSetting indexes its rows by tag on first use.
 */
#include "file/ZivSettingsTable.h"

#include "model/ZivProject.h"

#include <iterator>
#include <string_view>
#include <unordered_map>

// The lambda captures nothing, so it converts to a plain function pointer. The text accessor stays
// null, so check kind before calling either one.
#define QX_INT(tag, kind, member) \
    {tag, ZivSetting::kind, false, [](CZivProject& d) -> int& { return d.member; }, nullptr}
#define QX_TEXT(tag, longText, member) \
    {tag, ZivSetting::Text, longText, nullptr, [](CZivProject& d) -> CString& { return d.member; }}

const std::vector<ZivSetting>& ZivSettings()
{
    // Row order is the order in which records are written, so a new row's position matters.
    static const ZivSetting kSettings[] = {
        QX_INT("$loop$", Flag, m_Loop),
        QX_INT("$wm$", Flag, m_TransparentBackground),
        QX_INT("$fu$", Flag, m_AllowFullScreen),
        QX_INT("$mv$", Flag, m_ViewportMeta),
        QX_INT("$eb$", Int, m_EmbedScript),
        QX_INT("$j32$", Flag, m_AlphaImagesAsJpeg),
        QX_INT("$sjq$", Int, m_SkinJpegQuality),
        QX_TEXT("$fva$", true, m_FlashVars),
        QX_TEXT("$mdt$", true, m_MetaTitle),
        QX_TEXT("$mdd$", true, m_MetaDescription),
        QX_TEXT("$fol$", true, m_SwfSubfolder),
        QX_INT("$ldf$", Flag, m_MediaAtStart),
        QX_INT("$lcp$", Flag, m_bIncludeVersion6Components),
        QX_INT("$lcp8$", Flag, m_bIncludeVersion8Components),
        QX_INT("$ltg$", Flag, m_ExportTransitionsGif),
        QX_INT("$pk1$", Flag, m_DefaultImports[0]),
        QX_INT("$pk2$", Flag, m_DefaultImports[1]),
        QX_INT("$pk3$", Flag, m_DefaultImports[2]),
        QX_INT("$pk4$", Flag, m_DefaultImports[3]),
        QX_INT("$pk5$", Flag, m_DefaultImports[4]),
        QX_INT("$pk6$", Flag, m_DefaultImports[5]),
        QX_INT("$dt8$", Flag, m_HtmlTextNeedsV8),
        QX_TEXT("$doc$", true, m_strAS3DocClass),
        QX_INT("$zc$", Flag, m_CompressSwf),
        QX_INT("$fv$", Int, m_nSwfVersion),
        QX_INT("$vo$", Int, m_TextVarIsName),
        QX_INT("$los$", Int, m_LocalPlayback),
        QX_INT("$h5e$", Int, m_Html5Library),
        QX_INT("$h5p$", Int, m_Html5P),
        QX_TEXT("$rmode$", false, m_RMode),
    };
    // Adding a row without raising the count in the header stops the build here.
    static_assert(std::size(kSettings) == kZivSettingCount);
    static const std::vector<ZivSetting> settings(std::begin(kSettings), std::end(kSettings));
    return settings;
}

const ZivSetting* ZivFindSetting(const char* tag)
{
    // Every setting line of a project is looked up: by hash, not by a walk
    // of the table.
    static const std::unordered_map<std::string_view, const ZivSetting*> byTag = [] {
        std::unordered_map<std::string_view, const ZivSetting*> map;
        // Takes the address of the vector's own element, which stays valid because the vector is
        // const and static. A duplicate tag would keep its first row.
        for (const ZivSetting& s : ZivSettings())
            map.emplace(s.tag, &s);
        return map;
    }();
    // Building a string_view from a null pointer is undefined, so null is answered before the
    // lookup.
    if (!tag)
        return nullptr;
    // The whole tag must match, dollar signs included: "$lcp$" does not find "$lcp8$".
    const auto found = byTag.find(tag);
    return found == byTag.end() ? nullptr : found->second;
}
