// What an editable SWF import that fails part of the way (memory runs out)
// must give back: the movie it reads into as it was before, its key frames
// with their versions, names, tweens, sounds and actions, its definitions,
// fonts (and the glyphs a font of the movie took), glyph holders, bitmaps
// and sounds, and the project's stage size, rate and modified mark.
// Whatever joined the movie since the mark is deleted.
//
// While the mark is held, no edit history is trimmed: the versions the
// import's undo steps would push out stay until the import ends, so that a
// failure finds them all. Finish trims the key frames the import added a
// version to, as each edit does, once the import went through.
#pragma once

#include "platform/Collections.h"
#include "model/SlotList.h"

#include <vector>

class CAction;
class CDocument;
class CGlyphHolder;
class CKeyFrame;
class CModifiedFrame;
class CShapeBitmap;
class CShapeFont;
class CShapeParent;
class CSwfSound;
class CZivMovie;
class CZivProject;

class CSwfImportRollback
{
public:
    CSwfImportRollback(CZivProject& project, CZivMovie& movie);
    ~CSwfImportRollback();
    CSwfImportRollback(const CSwfImportRollback&) = delete;
    CSwfImportRollback& operator=(const CSwfImportRollback&) = delete;

    // The import went through: the history depths are back and the key
    // frames that took a version are trimmed to them.
    void Finish();
    // The import failed: the project as it was at the mark.
    void Undo();

private:
    struct FrameState
    {
        CKeyFrame* pFrame = nullptr;
        std::vector<CModifiedFrame*> mods;
        std::vector<int> globalFlags;
        CModifiedFrame* pCurrent = nullptr;
        CModifiedFrame* pNewest = nullptr;
        CString name;
        int tweens = -1;
        std::vector<CSwfSound*> sounds;
        std::vector<CAction*> actions;
    };
    struct FontState
    {
        CShapeFont* pFont = nullptr;
        int glyphs = 0;
    };
    void RestoreFrame(const FrameState& state);
    void RestoreHistoryDepths();

    CZivProject& m_Project;
    CZivMovie& m_Movie;
    CDocument* m_pDocument = nullptr;
    bool m_bWasModified = false;
    bool m_bDone = false;
    int m_nGlobalUndos = 0, m_nLocalUndos = 0;
    int m_nWidth = 0, m_nHeight = 0, m_nFrameRate = 0;
    CZivMovie* m_pCurrentMovie = nullptr;

    std::vector<FrameState> m_Frames;
    CTypedPtrArray<CObArray, CKeyFrame*> m_KeyFrames;
    QxSlotList<CShapeParent> m_ShapeParents, m_BonesParents, m_CharGlyphParents, m_SymbolGlyphParents;
    CTypedPtrArray<CObArray, CShapeParent*> m_OrderedParents;
    QxSlotList<CShapeFont> m_ShapeFonts;
    QxSlotList<CGlyphHolder> m_GlyphHolders;
    QxSlotList<CShapeBitmap> m_ShapeBitmaps;
    QxSlotList<CSwfSound> m_Sounds;
    std::vector<FontState> m_Fonts;
};
