// One SWF export run. What the steps of an export tell each other while the
// file is written (the frames the preloader and the movie's end add, the ids
// of the characters the asset list names afterwards, which shared assets and
// clips are already out) lives here, not on the document: the writer starts
// a session when it begins a file and drops it when the file is closed, so an
// export that stops half-way leaves nothing behind for the next one.
#pragma once

#include "platform/Geometry.h"
#include "platform/WinTypes.h"
#include "swf/SwfActionBuffer.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CCharGlyph;

class CSwfExportSession
{
public:
    explicit CSwfExportSession(int version) : m_nVersion(version) {}

    // The SWF version of the file being written.
    int m_nVersion;
    // The stage's top-left corner in the canvas, in twips: the main movie's
    // positions are written relative to it (a clip's or button's timeline
    // has its own origin). (0, 0) for an export without a canvas.
    POINT m_StageOrigin = {0, 0};
    // The step the export has reached (7: the frames of a timeline).
    int m_nExportStage = 0;
    // Frames the preloader writes ahead of the movie's own, and frames the
    // main movie's last key frame adds after its counted ones; both go into
    // the header's frame count.
    int m_nPreloaderFrames = 0;
    int m_nTrailingFrames = 0;
    // The script actions left out of the file because their editor found
    // errors in them; the export tells the author once it is done.
    std::set<const void*> m_ScriptsWithErrors;
    // The characters that ExportAssets names besides the library's: the
    // video holder clip and the transitions bitmap (-1: none).
    int m_nVideoHolderId = -1;
    int m_nTransitionsBitmapId = -1;
    // The slide shows' embedded pictures: character id and export name.
    std::vector<std::pair<int, CString>> m_SlideAssets;
    // Set when the placed clips were not defined ahead of the body, so that
    // the body defines them where they are first placed.
    BOOL m_bClipsNotExportedAhead = 0;
    // The library's shared fonts, sounds and bitmaps already defined.
    BOOL m_bSharedFontsWritten = 0;
    BOOL m_bSharedSoundsWritten = 0;
    BOOL m_bSharedBitmapsWritten = 0;
    void ForgetSharedAssets() { m_bSharedFontsWritten = m_bSharedSoundsWritten = m_bSharedBitmapsWritten = 0; }
    // The frame number at which each key frame of a timeline starts (one
    // more entry: the frame after the last), counted once per export for
    // the go-to-frame actions of a long movie. Keyed by the timeline.
    std::map<const void*, std::vector<int>> m_KeyFrameStarts;
    // The engine each text effect's folder holds (0 none, 1 or 2), keyed by
    // the folder's string id: the folders are looked at once per export.
    std::map<unsigned, int> m_TextEffectEngines;
    // The engine file found for a folder's string id and engine (1 or 2),
    // empty when none: looked for once per export.
    std::map<std::pair<unsigned, int>, CString> m_TextEffectEnginePaths;
    // The version from 8 up that the movie's content asks for, once worked
    // out (-1 before).
    int m_nContentVersionFrom8 = -1;
    // Frame scripts compiled without errors in this export, keyed by their
    // text and the settings their compile depends on: the code, and whether
    // it asks for players 6 and 7. The letter clips of text effects repeat
    // a few short scripts thousands of times.
    struct CompiledScript
    {
        CSwfActionBuffer code;
        BOOL bNeedsVersion6 = 0;
        BOOL bNeedsVersion7 = 0;
    };
    std::unordered_map<std::string, CompiledScript> m_CompiledScripts;
    // The glyph index of each font the static texts of this export name: the
    // font's glyphs in the order of its font tag, and each code's place in
    // that order. Made once per font (a text effect writes every letter as
    // a text of its own), again when the font's glyph list has changed;
    // keyed by the font.
    struct FontGlyphIndex
    {
        // The font's glyph list when the index was made.
        int glyphCount = -1;
        const CCharGlyph* pFirst = nullptr;
        const CCharGlyph* pLast = nullptr;
        std::vector<CCharGlyph*> order;
        std::unordered_map<UINT, int> indexOf;
    };
    std::map<const void*, FontGlyphIndex> m_FontGlyphIndexes;
    // The characters the program reserved for objects that it gives a class
    // of their own (a SWF file kept as bytes): each is written as an empty
    // sprite ahead of the embedded assets, in this order, and the frames
    // place the object under its id instead of defining one.
    std::vector<int> m_ReservedIds;
    std::map<const void*, int> m_ReservedObjectIds;
    // The character reserved for the object, 0 when it has none.
    int ReservedIdOf(const void* pObject) const
    {
        const auto found = m_ReservedObjectIds.find(pObject);
        return found != m_ReservedObjectIds.end() ? found->second : 0;
    }
    // The class of qx.instances that such an object is placed as, by the
    // object (a scroll bar's class is keyed by its text field).
    std::map<const void*, CString> m_InstanceClassNames;
    // The names that the ActionScript 3 program gave objects for this file
    // (blanks taken out, made unique), keyed by the object; the project
    // keeps its own names. Each change as "old -> new", in the order made.
    std::map<const void*, CString> m_PlacedNames;
    std::vector<CString> m_InstanceNameChanges;
    // The dynamic texts that the program reaches by the names it gave them
    // (their version-10 filters are set up by the frames that show them):
    // placed under that name also in a movie that writes its texts without
    // names.
    std::set<const void*> m_NamedTexts;
    BOOL IsNamedText(const void* pObject) const { return m_NamedTexts.count(pObject) > 0; }
    // The name the object is placed under: the one this file gave it, else
    // the name it holds (left in name).
    void GetPlacedName(const void* pObject, CString& name) const
    {
        const auto found = m_PlacedNames.find(pObject);
        if (found != m_PlacedNames.end())
            name = found->second;
    }
};
