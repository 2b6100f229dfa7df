// The parts that the clips of letter-by-letter effects are built from,
// shared by the ActionScript 1/2 effects and the ActionScript 3 motion
// scripts: new clips with their own timelines, placing one clip in
// another, and a text taken apart into one centred text per letter, laid
// out as the text lays itself out (lines, alignment, justified blanks,
// letter spacing, glyph advances).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class CKeyFrame;
class CShapeParent;
class CShapeSprite;
class CShapeText;
class CTextByFrame;
class CZivProject;
class ShapeByFrame;

namespace qxletters {

// A new clip with its own timeline of n one-frame key frames, the last
// labelled "end" when asked.
CShapeSprite* NewClip(CZivProject* pDoc, const CString& name, int frames, bool bEndLabel);
// Puts a clip into the timeline of its container (which owns it from then
// on), its holder a child of the container's when linked.
void AddChild(CShapeSprite* pContainer, CShapeSprite* pChild, bool bLink);
// One instance of the clip in the key frame at (x, y).
void PlaceInstance(CKeyFrame* pFrame, CShapeParent* pClip, float x, float y);
// Moves a shape so that its reference point is the origin: a placed clip
// by its position, any other shape by the rounded centre of its bounds.
void MoveToOrigin(ShapeByFrame* pShape);

// One letter of the text: its own text of one character and that text's
// per-frame shape, centred on the origin. Neither is owned by anything
// yet: the caller puts them into a clip.
struct Letter
{
    CShapeText* pText = nullptr;
    CTextByFrame* pPiece = nullptr;
    int index = 0;      // counted over the letters, from 0
    int position = 0;   // counted over letters and blanks, from 1
    float x = 0.0f;     // where the letter's centre goes, from the clip's origin
    float y = 0.0f;
};

// The text and per-frame text of one character that all its letters share.
struct SharedLetter
{
    SharedLetter(CShapeText* pText, CTextByFrame* pPiece);
    ~SharedLetter();
    SharedLetter(SharedLetter&&) noexcept;
    std::unique_ptr<CShapeText> pText;
    std::unique_ptr<CTextByFrame> pPiece;
};

// Where the letters go relative to the clip's origin: from the middle of
// the text's width and, vertically, from half its height (the clip is
// placed at the text's top) or from the middle of its box (placed at the
// text's own origin).
enum class LetterOrigin { HalfHeight, BoxMiddle };

struct LetterLayout
{
    LetterLayout();
    ~LetterLayout();
    LetterLayout(LetterLayout&&) noexcept;
    LetterLayout& operator=(LetterLayout&&) noexcept;

    std::vector<Letter> letters;
    // With shared letters, the objects of each character, which the letters
    // point to.
    std::vector<SharedLetter> shared;
    float offsetX = 0.0f;   // where the clip goes from the text's place
    float offsetY = 0.0f;
    CString lineStarts;     // the letter count before each line break, comma-separated
    CString lineHeight;     // the line height when the text has a line break
};

// The text taken apart into its letters, each coloured and as transparent
// as given. Blanks get no letter (a justified line widens them); blanks
// before the first letter move the clip instead of the letters. A character
// that the font has no glyph for gets no letter and no advance when
// bSkipGlyphless, as the text itself shows it. Each letter's text and
// per-frame text are new and the caller's; with bShared (for a writer that
// only reads them) the letters of one character share one pair, which the
// layout keeps.
LetterLayout LayOutLetters(CShapeText* pText, LetterOrigin origin, COLORREF body, int transparency,
                           bool bSkipGlyphless, bool bShared = false);

// Sets the project's modified flag back to what it was when the building
// began, on every way out (a project without a document has none).
class ModifiedFlagKeeper
{
public:
    explicit ModifiedFlagKeeper(CZivProject* pProject);
    ~ModifiedFlagKeeper();
    ModifiedFlagKeeper(const ModifiedFlagKeeper&) = delete;
    ModifiedFlagKeeper& operator=(const ModifiedFlagKeeper&) = delete;

private:
    CZivProject* m_pProject;
    BOOL m_bWas;
};

} // namespace qxletters
