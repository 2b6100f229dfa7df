// CDefinitionStates: the stacking levels and rotation centres of a movie's
// definitions, and the current drawings of its symbols (the glyph holders'
// current states), at one moment. These belong to the movie, not to the key
// frames' versions, so an edit that changes them takes them before it
// starts and, when it is done, has the versions it made note what changed
// (CModifiedFrame::NoteDefinitionChange, NoteSymbolChange), for undo and
// redo.
// A query that has to number the levels to read them puts them back with
// RestoreLevels, so that it changes nothing.
#pragma once

#include "model/ModifiedFrame.h"

#include <unordered_map>

class CGlyphHolder;
class CKeyFrame;
class CModifiedGlyph;
class CShapeParent;
class CZivMovie;

class CDefinitionStates
{
public:
    // Takes the definitions of the movie's shape and bones lists and the
    // movie's glyph holders (none for null).
    explicit CDefinitionStates(const CZivMovie* pMovie);

    static CModifiedFrame::DefinitionState StateOf(const CShapeParent* pParent);

    // Gives every definition taken its level as taken.
    void RestoreLevels() const;

    // Notes, in the current version of pCurrent and, when that version
    // belongs to a multi-frame edit, in the current versions of the movie's
    // other key frames that belong to the same edit, every definition of the
    // movie whose state now differs from its state before the edit, and
    // every glyph holder whose current state changed. The state before is
    // what an earlier step of the same edit noted, else what was taken here;
    // a definition made during the edit was unnumbered.
    void NoteChanges(const CZivMovie* pMovie, CKeyFrame* pCurrent) const;

private:
    std::unordered_map<CShapeParent*, CModifiedFrame::DefinitionState> m_States;
    std::unordered_map<CGlyphHolder*, const CModifiedGlyph*> m_Drawings;
};
