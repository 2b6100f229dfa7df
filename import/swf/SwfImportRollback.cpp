/*
 * Takes a snapshot of a movie's lists, key frame contents and project settings, and can later put
 * them back by comparing object addresses. The constructor copies pointers, not the objects behind
 * them, so an undo relies on the objects listed at that moment still being alive. Afterwards
 * either Finish or Undo takes effect, whichever is called first, and m_bDone turns later calls
 * into no-ops. Undo works from the key frames outwards: versions and frames, then glyphs, then
 * definitions, fonts and media. If neither is called, the destructor gives back the history depths
 * and leaves the movie's content as it is.
 */
#include "import/swf/SwfImportRollback.h"

#include "actions/Action.h"
#include "import/ShapeBitmap.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ModifiedFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Document.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/GlyphHolder.h"
#include "text/fonts/ShapeFont.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace {

// The entries of the list that the marked copy does not hold.
template <class List>
auto AddedSince(const List& now, const List& marked)
{
    using Entry = std::remove_pointer_t<decltype(now.GetAt(0))>;
    // Entries are matched by address, so an entry that only moved to another index still counts as
    // old. Empty slots in the live list are skipped below.
    std::unordered_set<const Entry*> before;
    for (int i = 0; i < marked.GetSize(); ++i)
        before.insert(marked.GetAt(i));
    std::vector<Entry*> added;
    for (int i = 0; i < now.GetSize(); ++i)
        if (Entry* p = now.GetAt(i); p && !before.count(p))
            added.push_back(p);
    return added;
}

// Deletes from the back, so the entry that joined last goes first. The caller must have taken the
// pointers out of the movie's lists by then.
template <class T>
void DeleteEach(const std::vector<T*>& objects)
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete *it;
}

} // namespace

CSwfImportRollback::CSwfImportRollback(CZivProject& project, CZivMovie& movie)
    : m_Project(project), m_Movie(movie)
{
    // Null when the project is not a CDocument; the modified mark is then neither read here nor
    // set in Undo.
    m_pDocument = dynamic_cast<CDocument*>(&project);
    m_bWasModified = m_pDocument && m_pDocument->IsModified();
    m_nGlobalUndos = project.m_nGlobalUndos;
    m_nLocalUndos = project.m_nLocalUndos;
    m_nWidth = project.m_nMovieWidth;
    m_nHeight = project.m_nMovieHeight;
    m_nFrameRate = project.m_nFrameRate;
    m_pCurrentMovie = project.ZvDocCurrentMovie;

    m_KeyFrames.Copy(movie.m_KeyFrames);
    m_Frames.reserve(static_cast<size_t>(movie.m_KeyFrames.GetSize()));
    for (int i = 0; i < movie.m_KeyFrames.GetSize(); ++i) {
        // An empty slot gets no FrameState, but m_KeyFrames has it, so Undo puts the list back
        // with the same gaps.
        CKeyFrame* pFrame = movie.m_KeyFrames[i];
        if (!pFrame)
            continue;
        FrameState state;
        state.pFrame = pFrame;
        for (int m = 0; m < pFrame->m_Mods.GetSize(); ++m) {
            state.mods.push_back(pFrame->m_Mods[m]);
            // The version itself is held only by pointer, so its flag is saved by value in case it
            // is changed in place.
            state.globalFlags.push_back(pFrame->m_Mods[m]->m_bGlobal);
        }
        state.pCurrent = pFrame->m_pCurrentMod;
        state.pNewest = pFrame->m_pNewestMod;
        state.name = pFrame->m_strName;
        state.tweens = pFrame->m_nTweens;
        for (int s = 0; s < pFrame->m_Sounds.GetSize(); ++s)
            state.sounds.push_back(pFrame->m_Sounds[s]);
        for (int a = 0; a < pFrame->m_Actions.GetSize(); ++a)
            state.actions.push_back(pFrame->m_Actions[a]);
        m_Frames.push_back(std::move(state));
    }
    m_ShapeParents = movie.m_ShapeParents;
    m_BonesParents = movie.m_BonesParents;
    m_CharGlyphParents = movie.m_CharGlyphParents;
    m_SymbolGlyphParents = movie.m_SymbolGlyphParents;
    m_OrderedParents.Copy(movie.m_OrderedParents);
    m_ShapeFonts = movie.m_ShapeFonts;
    m_GlyphHolders = movie.m_GlyphHolders;
    m_ShapeBitmaps = movie.m_ShapeBitmaps;
    m_Sounds = movie.m_Sounds;
    for (int i = 0; i < movie.m_ShapeFonts.GetSize(); ++i)
        if (CShapeFont* pFont = movie.m_ShapeFonts[i])
            m_Fonts.push_back({pFont, pFont->GetGlyphCount()});

    // Raised last: if a copy above throws, the destructor of this half-built object does not run,
    // and nothing would lower the depths again.
    project.m_nGlobalUndos = INT_MAX;
    project.m_nLocalUndos = INT_MAX;
}

CSwfImportRollback::~CSwfImportRollback()
{
    if (!m_bDone)
        RestoreHistoryDepths();
}

void CSwfImportRollback::RestoreHistoryDepths()
{
    m_Project.m_nGlobalUndos = m_nGlobalUndos;
    m_Project.m_nLocalUndos = m_nLocalUndos;
}

void CSwfImportRollback::Finish()
{
    if (m_bDone)
        return;
    m_bDone = true;
    RestoreHistoryDepths();
    // As a new version trims the history: past the depth of edits of the
    // whole movie, every key frame keeps that many; else past the depth of
    // edits of one key frame, the frame keeps that many.
    for (const FrameState& state : m_Frames) {
        CKeyFrame* pFrame = state.pFrame;
        // An unchanged count means the frame took no version. Frames created since the mark are
        // not in m_Frames and are not looked at.
        if (pFrame->m_Mods.GetSize() == static_cast<int>(state.mods.size()))
            continue;
        // Counts versions up to and including the current one; those behind it do not count
        // towards the depth.
        int nGlobal = 0, nLocal = 0;
        for (int i = 0; i < pFrame->m_Mods.GetSize(); ++i) {
            (pFrame->m_Mods[i]->m_bGlobal ? nGlobal : nLocal) += 1;
            if (pFrame->m_Mods[i] == pFrame->m_pCurrentMod)
                break;
        }
        // With a depth of 20, the 21st whole-movie version trims and the 20th does not. The local
        // depth is tested only when the global one holds.
        if (nGlobal > m_nGlobalUndos) {
            m_Project.TrimHistory(m_nGlobalUndos);
            pFrame->TrimHistory(m_nGlobalUndos);
        } else if (nLocal > m_nLocalUndos) {
            pFrame->TrimHistory(m_nLocalUndos);
        }
    }
}

void CSwfImportRollback::RestoreFrame(const FrameState& state)
{
    CKeyFrame* pFrame = state.pFrame;
    const std::unordered_set<const CModifiedFrame*> before(state.mods.begin(), state.mods.end());
    // Collected before m_Mods is overwritten, which would lose the new pointers. Example: the mark
    // holds A and B, the list now A, B, C and D with D current. Then added is C and D, D takes
    // back its changes, the list shrinks to A and B, and D is deleted before C.
    std::vector<CModifiedFrame*> added;
    for (int i = 0; i < pFrame->m_Mods.GetSize(); ++i)
        if (!before.count(pFrame->m_Mods[i]))
            added.push_back(pFrame->m_Mods[i]);
    // A version made since that became the current one takes back what it
    // set on its definitions, as an undo of it would.
    if (pFrame->m_pCurrentMod && !before.count(pFrame->m_pCurrentMod)) {
        pFrame->m_pCurrentMod->ApplyClosedFlags(FALSE);
        pFrame->m_pCurrentMod->ApplyDefinitionChanges(FALSE);
    }
    pFrame->m_Mods.SetSize(static_cast<int>(state.mods.size()));
    for (size_t m = 0; m < state.mods.size(); ++m) {
        pFrame->m_Mods[static_cast<int>(m)] = state.mods[m];
        state.mods[m]->m_bGlobal = state.globalFlags[m];
    }
    pFrame->m_pCurrentMod = state.pCurrent;
    pFrame->m_pNewestMod = state.pNewest;
    // Only now, when neither the list nor the current and newest pointers can still lead to a
    // deleted version.
    DeleteEach(added);
    pFrame->m_strName = state.name;
    pFrame->m_nTweens = state.tweens;
    // Sounds are only unlinked from the frame; Undo deletes the new ones through the movie's sound
    // list. New actions, by contrast, are deleted here.
    pFrame->m_Sounds.SetSize(static_cast<int>(state.sounds.size()));
    for (size_t s = 0; s < state.sounds.size(); ++s)
        pFrame->m_Sounds[static_cast<int>(s)] = state.sounds[s];
    const std::unordered_set<const CAction*> actions(state.actions.begin(), state.actions.end());
    std::vector<CAction*> addedActions;
    for (int a = 0; a < pFrame->m_Actions.GetSize(); ++a)
        if (!actions.count(pFrame->m_Actions[a]))
            addedActions.push_back(pFrame->m_Actions[a]);
    pFrame->m_Actions.SetSize(static_cast<int>(state.actions.size()));
    for (size_t a = 0; a < state.actions.size(); ++a)
        pFrame->m_Actions[static_cast<int>(a)] = state.actions[a];
    DeleteEach(addedActions);
    pFrame->m_bContentChanged = 1;
    pFrame->m_bOverviewChanged = 1;
}

void CSwfImportRollback::Undo()
{
    if (m_bDone)
        return;
    m_bDone = true;
    RestoreHistoryDepths();
    m_Project.ZvDocCurrentMovie = m_pCurrentMovie;
    // The key frames first: their new versions and the new frames hold the
    // new definitions. Then what joined the lists, in the order the movie
    // deletes its own: the holders' drawings use vertex definitions of
    // their own definitions.
    for (const FrameState& state : m_Frames)
        RestoreFrame(state);
    const std::vector<CKeyFrame*> frames = AddedSince(m_Movie.m_KeyFrames, m_KeyFrames);
    m_Movie.m_KeyFrames.Copy(m_KeyFrames);
    DeleteEach(frames);

    // The glyphs a font of the movie took for the import's texts.
    for (const FontState& font : m_Fonts) {
        CShapeFont* pFont = font.pFont;
        // Example: a font with 40 glyphs at the mark and 43 now gets glyphs 0 to 39 marked and
        // loses 40 to 42. The marks are cleared first because a leftover one would keep a new
        // glyph. This comes before the glyph definitions are deleted, since a glyph refers to its
        // definition.
        if (pFont->GetGlyphCount() > font.glyphs) {
            pFont->ClearGlyphMarks();
            for (int i = 0; i < font.glyphs; ++i)
                if (CCharGlyph* pGlyph = pFont->GetGlyph(i))
                    pGlyph->SetMarked(1);
            pFont->DeleteUnmarkedGlyphs();
            pFont->MeasureLineHeight();
        }
    }

    // All differences are taken before the first list is put back; afterwards live and saved lists
    // would match and nothing would be found.
    const auto holders = AddedSince(m_Movie.m_GlyphHolders, m_GlyphHolders);
    const auto bones = AddedSince(m_Movie.m_BonesParents, m_BonesParents);
    const auto parents = AddedSince(m_Movie.m_ShapeParents, m_ShapeParents);
    const auto symbolGlyphs = AddedSince(m_Movie.m_SymbolGlyphParents, m_SymbolGlyphParents);
    const auto fonts = AddedSince(m_Movie.m_ShapeFonts, m_ShapeFonts);
    const auto charGlyphs = AddedSince(m_Movie.m_CharGlyphParents, m_CharGlyphParents);
    const auto sounds = AddedSince(m_Movie.m_Sounds, m_Sounds);
    const auto bitmaps = AddedSince(m_Movie.m_ShapeBitmaps, m_ShapeBitmaps);
    m_Movie.m_GlyphHolders = m_GlyphHolders;
    m_Movie.m_BonesParents = m_BonesParents;
    m_Movie.m_ShapeParents = m_ShapeParents;
    m_Movie.m_SymbolGlyphParents = m_SymbolGlyphParents;
    // Only copied back: no difference is taken for this list, and nothing is deleted through it.
    m_Movie.m_OrderedParents.Copy(m_OrderedParents);
    m_Movie.m_ShapeFonts = m_ShapeFonts;
    m_Movie.m_CharGlyphParents = m_CharGlyphParents;
    m_Movie.m_Sounds = m_Sounds;
    m_Movie.m_ShapeBitmaps = m_ShapeBitmaps;
    // Drawings go while the new definitions still exist; the holders themselves follow after the
    // definitions.
    for (CGlyphHolder* pHolder : holders)
        pHolder->DeleteDrawings();
    DeleteEach(bones);
    DeleteEach(parents);
    DeleteEach(holders);
    DeleteEach(symbolGlyphs);
    DeleteEach(fonts);
    DeleteEach(charGlyphs);
    DeleteEach(sounds);
    DeleteEach(bitmaps);

    m_Project.m_nMovieWidth = m_nWidth;
    m_Project.m_nMovieHeight = m_nHeight;
    m_Project.m_nFrameRate = m_nFrameRate;
    m_Movie.MarkFramesChanged();
    // Set last, so that no earlier step of the undo can leave its own value in the mark.
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(m_bWasModified);
}
