// Merging duplicate fonts, sounds and bitmaps of a movie, keeping the names
// that scripts address unique, and converting the paths of the files a
// movie refers to when the project is saved into a folder.
#include "common/KeyGroups.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Sounds and bitmaps are the same asset when they show the same file under
// the same identity: merging two that the author told apart by name, linkage
// or export setting would lose what scripts and the export know them by.
template <class Asset>
bool SameAsset(const Asset& a, const Asset& b)
{
    return a.GetRuntimeClass() == b.GetRuntimeClass() && a.GetFileName() == b.GetFileName()
           && a.GetName() == b.GetName() && a.m_LinkageName == b.m_LinkageName && a.m_ClassName == b.m_ClassName
           && a.m_BaseClass == b.m_BaseClass && a.m_bExport == b.m_bExport;
}

// Removes and deletes, from the last entry to the first, every asset that
// nothing uses; answers whether the given one was among them.
// An asset that stands in a shared copy of the running export stays until
// the export ends: the export's lists still name it.
template <class T>
bool DeleteUnusedAssets(QxSlotList<T>& list, const T* pWatched)
{
    bool bWatchedGone = false;
    for (int i = list.GetSize() - 1; i >= 0; --i) {
        T* pAsset = list[i];
        if (!pAsset || pAsset->GetUseCount() != 0 || pAsset->m_pSharedCopy)
            continue;
        if (pAsset == pWatched)
            bWatchedGone = true;
        list.RemoveAt(i);
        delete pAsset;
    }
    return bWatchedGone;
}

// The fields that SameAsset compares, compared the same way.
template <class Asset>
auto AssetKey(const Asset& asset)
{
    return std::make_tuple(static_cast<const void*>(asset.GetRuntimeClass()), asset.GetFileName(), asset.GetName(),
                           asset.m_LinkageName, asset.m_ClassName, asset.m_BaseClass, asset.m_bExport);
}

// Calls merge(kept, duplicate) for every pair of entries of the list where
// same(kept, duplicate) holds and the kept one comes first. Every such pair is
// offered, so a later entry meets each earlier one it matches; the list
// itself is left as it is. same holds only for entries of equal key(entry),
// so each entry meets only the later entries of its key, in list order: the
// pairs and their order are those of a walk over all later entries. merge
// must leave the list and the keys of its entries as they are.
template <class T, class Key, class Same, class Merge>
void ForEachDuplicate(const QxSlotList<T>& list, Key key, Same same, Merge merge)
{
    const int count = list.GetSize();
    using KeyType = decltype(key(*list[0]));
    std::unordered_map<KeyType, std::vector<int>, QxTupleHash> byKey;
    std::vector<std::vector<int>*> groupOf(count, nullptr);
    for (int i = 0; i < count; ++i) {
        if (T* pEntry = list[i]) {
            std::vector<int>& members = byKey[key(*pEntry)];
            members.push_back(i);
            groupOf[i] = &members;
        }
    }
    for (int i = 0; i < count; ++i) {
        T* pKept = list[i];
        if (!pKept)
            continue;
        const std::vector<int>& members = *groupOf[i];
        for (auto it = std::upper_bound(members.begin(), members.end(), i); it != members.end(); ++it) {
            T* pDuplicate = list[*it];
            if (pDuplicate && pDuplicate != pKept && same(*pKept, *pDuplicate))
                merge(pKept, pDuplicate);
        }
    }
}

// Where the definitions that showed each font or bitmap end up after a run
// of replacements, each of which moves every definition that shows one asset
// to another, taken in order. The definitions that showed one asset move
// together, so each asset's are kept as one set of origins; the sets that
// meet on one asset are joined, and each set knows the asset it is on.
template <class Asset>
class CReplacementChains
{
public:
    // Every definition that shows pFrom now shows pTo.
    void Replace(Asset* pFrom, Asset* pTo)
    {
        const int from = HolderOf(pFrom);
        if (from < 0 || pFrom == pTo)
            return;
        const int to = HolderOf(pTo);
        m_holder[pFrom] = -1;
        const int root = to < 0 ? from : Join(from, to);
        m_holder[pTo] = root;
        m_place[root] = pTo;
    }
    // The asset that a definition that showed pOrigin before the run shows now.
    Asset* Final(Asset* pOrigin)
    {
        const auto it = m_setOf.find(pOrigin);
        return it == m_setOf.end() ? pOrigin : m_place[Find(it->second)];
    }

private:
    // The set on the asset; an asset met for the first time holds the set
    // of its own definitions, which no replacement has moved yet.
    int HolderOf(Asset* pAsset)
    {
        const auto [it, bNew] = m_holder.emplace(pAsset, -1);
        if (bNew) {
            it->second = static_cast<int>(m_parent.size());
            m_setOf.emplace(pAsset, it->second);
            m_parent.push_back(it->second);
            m_size.push_back(1);
            m_place.push_back(pAsset);
        }
        return it->second;
    }
    int Find(int set)
    {
        while (m_parent[set] != set)
            set = m_parent[set] = m_parent[m_parent[set]];
        return set;
    }
    int Join(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        if (m_size[a] < m_size[b])
            std::swap(a, b);
        m_parent[b] = a;
        m_size[a] += m_size[b];
        return a;
    }
    std::unordered_map<Asset*, int> m_holder;   // the set on each asset met, or -1
    std::unordered_map<Asset*, int> m_setOf;    // the set of each asset's own definitions
    std::vector<int> m_parent;
    std::vector<int> m_size;
    std::vector<Asset*> m_place;   // of a set's root: the asset it is on
};

// A definition whose name scripts address, for the name look-ups: it needs
// a unique name, or a motion script or 3D effect of it asks for one.
bool IsCounted(const CShapeParent* pParent)
{
    return pParent && (pParent->NeedsUniqueName() || pParent->HasMotionScriptFlag() || pParent->Has3dEffectFlag());
}

bool IsNamedUnique(const CShapeParent* pParent)
{
    return pParent && pParent->NeedsUniqueName();
}

CString NameOf(const CShapeParent* pParent)
{
    CString name;
    pParent->GetName(name);
    return name;
}

// The instance-name generator for each kind of definition, in the order in
// which the kinds are asked; the div has no counter kind of its own.
constexpr int kDivKind = -1;
struct Renamer
{
    int kind;
    void (CZivMovie::*make)(CString&) const;
};
const Renamer kRenamers[] = {
    {CZivMovie::kindButton, &CZivMovie::MakeButtonInstanceName},
    {CZivMovie::kindSwf, &CZivMovie::MakeSwfInstanceName},
    {CZivMovie::kindVideo, &CZivMovie::MakeVideoInstanceName},
    {CZivMovie::kindGif, &CZivMovie::MakeAnimatedGifInstanceName},
    {CZivMovie::kind3dImport, &CZivMovie::Make3dImportInstanceName},
    {CZivMovie::kindTextField, &CZivMovie::MakeTextInstanceName},
    {CZivMovie::kindScrollBar, &CZivMovie::MakeScrollBarInstanceName},
    {CZivMovie::kindPushButton, &CZivMovie::MakePushButtonInstanceName},
    {CZivMovie::kindCheckBox, &CZivMovie::MakeCheckBoxInstanceName},
    {CZivMovie::kindListBox, &CZivMovie::MakeListBoxInstanceName},
    {CZivMovie::kindComboBox, &CZivMovie::MakeComboBoxInstanceName},
    {CZivMovie::kindScrollPane, &CZivMovie::MakeScrollPaneInstanceName},
    {CZivMovie::kindSlideShow, &CZivMovie::MakeSlideShowInstanceName},
    {CZivMovie::kindMediaPlayer, &CZivMovie::MakeMediaPlayerInstanceName},
    {CZivMovie::kindColorPicker, &CZivMovie::MakeColorPickerInstanceName},
    {CZivMovie::kindDateChooser, &CZivMovie::MakeDateChooserInstanceName},
    {CZivMovie::kindKnob, &CZivMovie::MakeKnobInstanceName},
    {CZivMovie::kindTextEditor, &CZivMovie::MakeTextEditorInstanceName},
    {CZivMovie::kindSpectrum, &CZivMovie::MakeSpectrumInstanceName},
    {CZivMovie::kindMenu, &CZivMovie::MakeMenuInstanceName},
    {CZivMovie::kindTree, &CZivMovie::MakeTreeInstanceName},
    {CZivMovie::kindWindow, &CZivMovie::MakeWindowInstanceName},
    {kDivKind, &CZivMovie::MakeDivInstanceName},
    {CZivMovie::kindJqText, &CZivMovie::MakeJqTextInstanceName},
    {CZivMovie::kindJqButton, &CZivMovie::MakeJqButtonInstanceName},
    {CZivMovie::kindJqToolbar, &CZivMovie::MakeJqToolbarInstanceName},
    {CZivMovie::kindJqListView, &CZivMovie::MakeJqListViewInstanceName},
    {CZivMovie::kindJqNavbar, &CZivMovie::MakeJqNavbarInstanceName},
    {CZivMovie::kindJqTextInput, &CZivMovie::MakeJqTextInputInstanceName},
    {CZivMovie::kindJqCheckBox, &CZivMovie::MakeJqCheckBoxInstanceName},
    {CZivMovie::kindJqRadio, &CZivMovie::MakeJqRadioInstanceName},
    {CZivMovie::kindJqContainer, &CZivMovie::MakeJqContainerInstanceName},
};

bool IsOfRenamerKind(const CShapeParent* pParent, int kind)
{
    if (kind == kDivKind)
        return pParent->IsDivDefinition();
    return CZivMovie::IsOfInstanceKind(pParent, static_cast<CZivMovie::InstanceKind>(kind));
}

// The definitions of a movie by name (each non-empty entry under the name
// it bears when the index is made), in list order. Renaming one definition
// can rename another (a video clip names its inner video alike), so the
// index is made again after every renaming.
class CNameIndex
{
public:
    explicit CNameIndex(const CZivMovie& movie) : m_movie(movie) { Make(); }
    void Make()
    {
        m_byName.clear();
        for (int i = 0; i < m_movie.GetShapeParentCount(); ++i)
            if (const CShapeParent* pParent = m_movie.GetShapeParent(i))
                m_byName[NameOf(pParent)].push_back(i);
    }
    // The entries that bear the name, in list order.
    const std::vector<int>& Bearers(const CString& name) const
    {
        static const std::vector<int> kNone;
        const auto it = m_byName.find(name);
        return it == m_byName.end() ? kNone : it->second;
    }
    // Whether a definition of the movie other than the given one bears the name.
    bool BorneByOther(const CShapeParent* pSelf, const CString& name) const
    {
        for (int i : Bearers(name))
            if (m_movie.GetShapeParent(i) != pSelf)
                return true;
        return false;
    }

private:
    const CZivMovie& m_movie;
    std::unordered_map<CString, std::vector<int>> m_byName;
};

// The generators skip only the names of definitions that key frames show, so
// two renamed definitions that no frame shows yet (a paste waiting to be
// placed) could be given one name. The generator's number then moves on to
// the next one that no definition of the movie bears; a fallback name, which
// carries no number at its end, stays as it is.
CString FreeOfOthers(const CNameIndex& names, const CShapeParent* pSelf, const CString& generated)
{
    if (!names.BorneByOther(pSelf, generated))
        return generated;
    int start = generated.GetLength();
    while (start > 0 && generated[start - 1] >= '0' && generated[start - 1] <= '9')
        --start;
    const int digits = generated.GetLength() - start;
    if (digits == 0 || digits > 3)
        return generated;
    const CString stem = generated.Left(start);
    for (int c = atoi(static_cast<LPCTSTR>(generated.Mid(start))) + 1; c < 1000; ++c) {
        CString candidate;
        candidate.Format("%s%d", static_cast<LPCTSTR>(stem), c);
        if (!names.BorneByOther(pSelf, candidate))
            return candidate;
    }
    return generated;
}

} // namespace

// ---------------------------------------------------------------------------
// Duplicate assets

void CZivMovie::MergeDuplicateFonts()
{
    if (m_ShapeFonts.GetSize() == 0)
        return;
    CShapeFont* pCurrentMerged = nullptr;   // where the text tools' font went
    // The character glyph parents in use before glyphs go: a parent whose
    // last glyph the sweep or a deleted font takes goes with it, so the
    // project saved next holds no definition of a glyph it lacks.
    std::vector<const CShapeParent*> usedGlyphParents;
    for (int i = 0; i < m_CharGlyphParents.GetSize(); ++i) {
        if (m_CharGlyphParents[i] && m_CharGlyphParents[i]->GetRefCount() > 0)
            usedGlyphParents.push_back(m_CharGlyphParents[i]);
    }
    // A font read from an imported movie is never merged away.
    const auto same = [](const CShapeFont& kept, const CShapeFont& other) {
        return !other.m_bFromSwf && kept.HasSameLook(other);
    };
    const auto look = [](const CShapeFont& font) {
        return std::make_tuple(font.m_strFontName, font.m_bSmallText, font.m_nF2, font.m_bItalic, font.m_nWeight,
                               font.m_nCharSet, font.m_nHeightMode);
    };
    CReplacementChains<CShapeFont> fonts;
    ForEachDuplicate(m_ShapeFonts, look, same, [this, &fonts, &pCurrentMerged](CShapeFont* pKept, CShapeFont* pDuplicate) {
        // The kept font takes copies of the characters only the other has.
        for (int g = 0; g < pDuplicate->GetGlyphCount(); ++g) {
            CCharGlyph* pGlyph = pDuplicate->GetGlyph(g);
            if (!pGlyph || pKept->HasGlyph(pGlyph->GetCharacterCode()))
                continue;
            if (auto* pCopy = DYNAMIC_DOWNCAST(CCharGlyph, pGlyph->CloneFrame()))
                pKept->AddGlyph(pCopy);
        }
        // The texts that show the duplicate go to the kept font below.
        fonts.Replace(pDuplicate, pKept);
        if (m_pCurrentFont == pDuplicate && !pCurrentMerged)
            pCurrentMerged = pKept;
    });
    // Each text takes, in one call, the font that the merges one after the
    // other would have left it with. A font's use count and a text's font
    // are all that ReplaceFont changes, and nothing in the merges reads
    // them, so only the counts in between differ; Release never deletes. A
    // text listed twice is moved once, as the merges move it.
    std::unordered_set<const CShapeParent*> moved;
    for (const auto* pList : {&m_ShapeParents, &m_SymbolGlyphParents}) {
        for (int d = 0; d < pList->GetSize(); ++d) {
            CShapeParent* pParent = (*pList)[d];
            CShapeFont* pFont = pParent ? pParent->GetTextFont() : nullptr;
            if (!pFont || moved.count(pParent))
                continue;
            if (CShapeFont* pFinal = fonts.Final(pFont); pFinal != pFont) {
                moved.insert(pParent);
                pParent->ReplaceFont(pFont, pFinal);
            }
        }
    }
    // Each font keeps the glyphs of the characters its texts show. A font
    // that stands in a shared font of the running export keeps them all: the
    // shared font borrows its glyphs until the export ends. The texts of
    // every font are gathered in one walk, in the order of the definitions:
    // sweeping a font deletes only glyphs of its own, which changes no
    // definition's text, font or place in the lists.
    std::unordered_map<const CShapeFont*, std::vector<CString>> textsOf;
    for (const auto* pList : {&m_ShapeParents, &m_SymbolGlyphParents}) {
        for (int d = 0; d < pList->GetSize(); ++d) {
            CShapeParent* pParent = (*pList)[d];
            if (const CShapeFont* pFont = pParent ? pParent->GetTextFont() : nullptr) {
                std::vector<CString>& texts = textsOf[pFont];
                texts.emplace_back();
                pParent->GetText(texts.back());
            }
        }
    }
    const std::vector<CString> noTexts;
    for (int f = 0; f < m_ShapeFonts.GetSize(); ++f) {
        CShapeFont* pFont = m_ShapeFonts[f];
        if (!pFont || pFont->m_pSharedCopy)
            continue;
        const auto texts = textsOf.find(pFont);
        pFont->SweepGlyphs(texts == textsOf.end() ? noTexts : texts->second);
    }
    // The text tools' font must not outlive its deletion: it follows the font
    // it was merged into, or is forgotten.
    if (DeleteUnusedAssets(m_ShapeFonts, m_pCurrentFont))
        m_pCurrentFont = pCurrentMerged && FindFontIndex(pCurrentMerged) >= 0 ? pCurrentMerged : nullptr;
    // A parent another glyph still uses stays; one that had no use before
    // is left to the movie's clean-up.
    for (int i = m_CharGlyphParents.GetSize() - 1; i >= 0; --i) {
        CShapeParent* pParent = m_CharGlyphParents[i];
        if (!pParent || pParent->GetRefCount() != 0
            || std::find(usedGlyphParents.begin(), usedGlyphParents.end(), pParent) == usedGlyphParents.end())
            continue;
        m_CharGlyphParents.RemoveAt(i);
        delete pParent;
    }
}

void CZivMovie::MergeDuplicateSounds()
{
    if (m_Sounds.GetSize() == 0)
        return;
    ForEachDuplicate(m_Sounds, AssetKey<CSwfSound>, SameAsset<CSwfSound>, [this](CSwfSound* pKept, CSwfSound* pDuplicate) {
        for (const auto* pList : {&m_KeyFrames, &m_FrameBuffer}) {
            for (int f = 0; f < pList->GetSize(); ++f) {
                if (CKeyFrame* pFrame = (*pList)[f])
                    pFrame->ReplaceSound(pDuplicate, pKept);
            }
        }
    });
    DeleteUnusedAssets(m_Sounds, static_cast<const CSwfSound*>(nullptr));
}

void CZivMovie::MergeDuplicateBitmaps()
{
    if (m_ShapeBitmaps.GetSize() == 0)
        return;
    CReplacementChains<CShapeBitmap> bitmaps;
    ForEachDuplicate(m_ShapeBitmaps, AssetKey<CShapeBitmap>, SameAsset<CShapeBitmap>,
                     [&bitmaps](CShapeBitmap* pKept, CShapeBitmap* pDuplicate) { bitmaps.Replace(pDuplicate, pKept); });
    // Each drawing takes, in one call, the bitmap that the merges one after
    // the other would have left it with. Only drawings replace a bitmap, by
    // the bitmap they are filled with (which a symbol's GetShapeBitmap need
    // not be); a replacement changes nothing but the drawing's bitmap and the
    // two use counts, which nothing in the merges reads, and Release never
    // deletes. A drawing listed twice is moved once, as the merges move it.
    std::unordered_set<const CShapeParent*> moved;
    for (const auto* pList : {&m_ShapeParents, &m_SymbolGlyphParents}) {
        for (int d = 0; d < pList->GetSize(); ++d) {
            CShapeParent* pParent = (*pList)[d];
            const NSidedShape* pDrawing = DYNAMIC_DOWNCAST(NSidedShape, pParent);
            CShapeBitmap* pBitmap = pDrawing ? pDrawing->NSidedShape::GetShapeBitmap() : nullptr;
            if (!pBitmap || moved.count(pParent))
                continue;
            if (CShapeBitmap* pFinal = bitmaps.Final(pBitmap); pFinal != pBitmap) {
                moved.insert(pParent);
                pParent->ReplaceShapeBitmap(pBitmap, pFinal);
            }
        }
    }
    DeleteUnusedAssets(m_ShapeBitmaps, static_cast<const CShapeBitmap*>(nullptr));
}

// ---------------------------------------------------------------------------
// Unique instance names

BOOL CZivMovie::IsInstanceNameTaken(const CString& name) const
{
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pParent = m_ShapeParents[i];
        if (IsCounted(pParent) && NameOf(pParent) == name)
            return IsShapeParentUsed(pParent);
    }
    return FALSE;
}

BOOL CZivMovie::HasDuplicateInstanceName(CShapeParent* pParent) const
{
    if (!pParent || !IsShapeParentUsed(pParent))
        return FALSE;
    const CString name = NameOf(pParent);
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        const CShapeParent* pOther = m_ShapeParents[i];
        if (pOther != pParent && IsCounted(pOther) && NameOf(pOther) == name)
            return TRUE;
    }
    return FALSE;
}

BOOL CZivMovie::HasDuplicateUniqueNames() const
{
    // Names compare byte for byte, as CString's == does.
    std::unordered_set<CString> names;
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        if (IsNamedUnique(m_ShapeParents[i]) && !names.insert(NameOf(m_ShapeParents[i])).second)
            return TRUE;
    }
    return FALSE;
}

void CZivMovie::GiveDuplicatesNewNames()
{
    const int count = m_ShapeParents.GetSize();
    // Each entry meets the later entries of its name in list order; between
    // two renamings no name changes, and after one the index is made again.
    CNameIndex names(*this);
    for (int i = 0; i < count; ++i) {
        if (!IsNamedUnique(m_ShapeParents[i]))
            continue;
        const CString name = NameOf(m_ShapeParents[i]);
        int j = i;
        for (;;) {
            const std::vector<int>& bearers = names.Bearers(name);
            auto next = std::upper_bound(bearers.begin(), bearers.end(), j);
            while (next != bearers.end() && *next < count && !IsNamedUnique(m_ShapeParents[*next]))
                ++next;
            if (next == bearers.end() || *next >= count)
                break;
            j = *next;
            CShapeParent* pLater = m_ShapeParents[j];
            void (CZivMovie::*make)(CString&) const = &CZivMovie::MakeClipInstanceName;
            for (const Renamer& renamer : kRenamers) {
                if (IsOfRenamerKind(pLater, renamer.kind)) {
                    make = renamer.make;
                    break;
                }
            }
            CString newName;
            (this->*make)(newName);
            pLater->SetName(FreeOfOthers(names, pLater, newName));
            names.Make();
        }
    }
}

// ---------------------------------------------------------------------------
// Asset paths on save

CString CZivMovie::AdjustedPath(const CString& path, const CString& newFolder) const
{
    CZivProject* pProject = m_pDocument;
    // An asset made by the program has no file: it must not be given one.
    if (!pProject || path.IsEmpty())
        return path;
    const CString oldFolder = pProject->m_strProjectFolder;
    CString result = path;
    if (oldFolder.IsEmpty()) {
        pProject->m_strProjectFolder = newFolder;
        result = pProject->MakeRelativePath(path);
    } else if (oldFolder != newFolder) {
        pProject->MakeAbsolutePath(result);
        pProject->m_strProjectFolder = newFolder;
        result = pProject->MakeRelativePath(result);
    }
    pProject->m_strProjectFolder = oldFolder;
    return result.IsEmpty() ? path : result;
}

void CZivMovie::AdjustPaths(const CString& newFolder)
{
    CPtrArray converted;
    AdjustPaths(newFolder, converted);
}

void CZivMovie::AdjustPaths(const CString& newFolder, CPtrArray& converted)
{
    CZivProject* pProject = m_pDocument;
    if (!pProject)
        return;
    const CString oldFolder = pProject->m_strProjectFolder;
    if (!oldFolder.IsEmpty() && oldFolder == newFolder)
        return;
    // In the folder-change form a path converted twice would be resolved
    // against the wrong folder, so each object is converted once.
    auto firstVisit = [&converted](const void* pObject) {
        for (int i = 0; i < converted.GetSize(); ++i) {
            if (converted[i] == pObject)
                return false;
        }
        converted.Add(const_cast<void*>(pObject));
        return true;
    };
    for (int i = 0; i < m_ShapeParents.GetSize(); ++i) {
        CShapeParent* pParent = m_ShapeParents[i];
        if (!pParent || !(pParent->IsSwfDefinition() || pParent->IsVideoClipParent() || pParent->IsGifClipParent()
                          || pParent->Is3DClipParent()))
            continue;
        // A video clip's file is its inner video's, which the clip's copies
        // share with it.
        const bool bVideo = pParent->IsVideoClipParent() && pParent->GetClipMovie();
        if (!firstVisit(bVideo ? static_cast<const void*>(pParent->GetClipMovie()) : pParent))
            continue;
        CString path;
        pParent->GetFilePath(path);
        pParent->SetFilePath(AdjustedPath(path, newFolder));
        if (pParent->Is3DClipParent()) {
            pParent->GetSecondFilePath(path);
            pParent->SetSecondFilePath(AdjustedPath(path, newFolder));
        }
    }
    if (pProject->GetMainMovie() == this) {
        for (int i = 0; i < pProject->GetLibSoundCount(); ++i) {
            CSwfSound* pSound = pProject->GetLibSound(i);
            if (pSound && firstVisit(pSound))
                pSound->SetFileName(AdjustedPath(pSound->GetFileName(), newFolder));
        }
    }
    for (int i = 0; i < m_Sounds.GetSize(); ++i) {
        CSwfSound* pSound = m_Sounds[i];
        if (pSound && firstVisit(pSound))
            pSound->SetFileName(AdjustedPath(pSound->GetFileName(), newFolder));
    }
    for (int i = 0; i < m_ShapeBitmaps.GetSize(); ++i) {
        CShapeBitmap* pBitmap = m_ShapeBitmaps[i];
        if (pBitmap && firstVisit(pBitmap))
            pBitmap->SetFileName(AdjustedPath(pBitmap->GetFileName(), newFolder));
    }
    pProject->m_strProjectFolder = oldFolder;
}
