// The parts that letter-by-letter effect clips are built from.
#include "effects/text/LetterClips.h"

#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "platform/Document.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One character of a UTF-8 text: its code and its bytes.
struct TextChar
{
    // The decoded code point, used for tests and glyph lookup; bytes keeps the original UTF-8 for
    // names and letter texts.
    UINT code = 0;
    CString bytes;
};

// Decodes without validating. The bytes C3 A9 give 0x03 from the lead byte, then (0x03 << 6) |
// 0x29 = 0xE9.
std::vector<TextChar> SplitCharacters(const CString& text)
{
    std::vector<TextChar> chars;
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int length = 1;
        UINT code = c;
        if (c >= 0xF0) {
            length = 4;
            code = c & 0x07;
        } else if (c >= 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xC0) {
            length = 2;
            code = c & 0x1F;
        }
        // A sequence cut off by the end of the text shrinks to the bytes left, which keeps the
        // loop below from reading past the end.
        if (i + length > n)
            length = n - i;
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        chars.push_back({code, CString(text.GetString() + i, length)});
        i += length;
    }
    return chars;
}

bool IsBlank(UINT code) { return code == ' ' || code == 0x3000; }
// These control codes get no letter, no advance and no position. The line feed is not among them,
// because the layout handles it as a line break.
bool IsSkipped(UINT code) { return code == '\r' || code == 7 || code == 8 || code == 9 || code == 11 || code == 12; }

// The object name of a letter text.
CString CharacterName(const TextChar& ch)
{
    switch (ch.code) {
    case '\'': return "single quote";
    case '"': return "double quote";
    case '\\': return "backslash";
    case '/': return "slash";
    default: return ch.bytes;
    }
}

int Truncate(double v) { return static_cast<int>(v); }

} // namespace

namespace qxletters {

// Needs frames to be at least 1 when bEndLabel is set, as the label goes on key frame frames - 1.
CShapeSprite* NewClip(CZivProject* pDoc, const CString& name, int frames, bool bEndLabel)
{
    auto* pClip = new CShapeSprite(name);
    pClip->InitMovie(pDoc);
    CZivMovie* pMovie = pClip->GetClipMovie();
    // Only tops up the movie, so key frames that InitMovie may have made are counted in.
    while (pMovie->GetKeyFrameCount() < frames)
        pMovie->AppendNewKeyFrame();
    for (int i = 0; i < frames; ++i)
        pMovie->GetKeyFrame(i)->SetTweenCountRaw(0);
    if (bEndLabel)
        pMovie->GetKeyFrame(frames - 1)->SetName("end");
    return pClip;
}

void AddChild(CShapeSprite* pContainer, CShapeSprite* pChild, bool bLink)
{
    pContainer->GetClipMovie()->AddShapeParent(pChild);
    // The link joins the two clip holders, so it is skipped for a child without one; the child is
    // added to the container's movie either way.
    if (bLink && pChild->GetClipHolder())
        pChild->GetClipHolder()->SetParentHolder(pContainer->GetClipHolder());
}

void PlaceInstance(CKeyFrame* pFrame, CShapeParent* pClip, float x, float y)
{
    auto* pInstance = new CSpriteByFrame(pClip);
    pInstance->SetXTranslate(x);
    pInstance->SetYTranslate(y);
    pFrame->AddShape(pInstance);
}


// A sprite is moved so that its own position becomes 0, 0. Another shape is moved by the rounded
// centre of its bounds, so it shifts by whole units and its centre may stay a fraction off the
// origin.
void MoveToOrigin(ShapeByFrame* pShape)
{
    if (dynamic_cast<CSpriteByFrame*>(pShape)) {
        pShape->MoveBy(-pShape->GetX(), -pShape->GetY());
        return;
    }
    float l = 0, t = 0, r = 0, b = 0;
    pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    pShape->MoveBy(-static_cast<float>(Truncate((l + r) / 2.0 + 0.5)),
                   -static_cast<float>(Truncate((t + b) / 2.0 + 0.5)));
}

SharedLetter::SharedLetter(CShapeText* pNewText, CTextByFrame* pNewPiece) : pText(pNewText), pPiece(pNewPiece) {}
// Defaulted here, where the headers of CShapeText and CTextByFrame are included, since destroying
// the held objects needs their full types.
SharedLetter::~SharedLetter() = default;
SharedLetter::SharedLetter(SharedLetter&&) noexcept = default;

LetterLayout::LetterLayout() = default;
LetterLayout::~LetterLayout() = default;
LetterLayout::LetterLayout(LetterLayout&&) noexcept = default;
LetterLayout& LetterLayout::operator=(LetterLayout&&) noexcept = default;

// Walks the characters with a pen at x, y and records a letter with its centre for each one that
// gets a clip. With bShared, equal characters use one text and one piece held in layout.shared;
// without it, each letter gets new objects that the layout holds only as plain pointers.
LetterLayout LayOutLetters(CShapeText* pText, LetterOrigin origin, COLORREF body, int transparency,
                           bool bSkipGlyphless, bool bShared)
{
    LetterLayout layout;
    CString text;
    pText->GetText(text);
    CShapeFont* pFont = pText->GetFont();
    const int size = pText->GetFontSize();
    const int spacing = pText->GetLetterSpacing();
    const double glyphScale = size / CShapeText::kDesignHeight;
    // Line spacing is a percentage, so 150 makes lines half as high again. Without a font the
    // height is 0 and line breaks don't move the pen down.
    const int h = pFont ? Truncate(pFont->GetLineHeight() * (pText->GetLineSpacing() / 100.0) * size
                                   / CShapeText::kDesignHeight)
                        : 0;
    CRect bounds(0, 0, 0, 0);
    pText->GetTextBounds(bounds);
    const int W = bounds.right - bounds.left;   // the text's width, measured once
    const double halfWidth = (bounds.right - bounds.left) * 0.5;
    const bool bMiddle = origin == LetterOrigin::BoxMiddle;
    // With bounds from 4 to 24, BoxMiddle subtracts 14, the middle of the box, and starts offsetY
    // at 4. The other origin subtracts 10, half the height, and starts at 0.
    const double verticalTerm = bMiddle ? (bounds.bottom + bounds.top) * 0.5 : (bounds.bottom - bounds.top) * 0.5;
    const std::vector<TextChar> chars = SplitCharacters(text);
    layout.offsetY = bMiddle ? static_cast<float>(bounds.top) : 0.0f;

    // The letters before each line break, blanks left out.
    int running = 0;
    // The count runs on across lines, so "ab c", "de" and "f" on three lines give "3,5". Without a
    // line break both lineStarts and lineHeight stay empty.
    for (const TextChar& ch : chars) {
        if (IsSkipped(ch.code) || IsBlank(ch.code))
            continue;
        if (ch.code == '\n') {
            CString number;
            number.Format("%d", running);
            if (!layout.lineStarts.IsEmpty())
                layout.lineStarts += ",";
            layout.lineStarts += number;
            layout.lineHeight.Format("%d", h);
            continue;
        }
        ++running;
    }

    // A line's start by the alignment, and the widening of its blanks.
    double x = 0.0, y = 0.0, blankStep = 0.0;
    // Sets x and blankStep for the line that begins at character from, and returns its width. With
    // W = 100, w = 80 and 3 blanks, right alignment starts at 20, centring at 10, and justifying
    // widens each blank by 6, as the divisions are between whole numbers. A justified line without
    // a break after it, such as the last one, is not stretched.
    auto alignLine = [&](size_t from) {
        CString line;
        size_t end = from;
        int blanks = 0;
        bool followedByBreak = false;
        for (; end < chars.size(); ++end) {
            if (chars[end].code == '\n') {
                followedByBreak = true;
                break;
            }
            if (IsBlank(chars[end].code))
                ++blanks;
            line += chars[end].bytes;
        }
        const int w = pText->GetLineWidth(line);
        x = 0.0;
        blankStep = 0.0;
        if (pText->IsAlignRight())
            x = W - w;
        else if (pText->IsAlignCenter())
            x = (W - w) / 2;
        else if (pText->IsJustified() && followedByBreak && blanks > 0)
            blankStep = (W - w) / blanks;
        return w;
    };
    bool hasLineFeed = false;
    for (const TextChar& ch : chars)
        hasLineFeed = hasLineFeed || ch.code == '\n';
    // A text without a line feed skips alignment altogether and starts at x = 0.
    if (hasLineFeed) {
        // The first line is aligned only when it has a width.
        const double keepX = x;
        if (alignLine(0) <= 0) {
            x = keepX;
            blankStep = 0.0;
        }
    }

    const bool bMultiline = pText->IsMultiline();
    // Of each character: the centre of its letter's box, and its shared
    // objects (an index into layout.shared) when asked.
    struct Known
    {
        int cx = 0;
        int cy = 0;
        size_t shared = 0;
    };
    // Keyed by the character's bytes, so each different character is measured once, even when the
    // objects aren't shared.
    std::map<std::string, Known> centres;
    bool placed = false;
    int letterNumber = 0;
    int position = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const TextChar& ch = chars[i];
        if (IsSkipped(ch.code))
            continue;
        if (ch.code == '\n') {
            x = 0.0;
            y += h;
            if (!placed)
                layout.offsetY += static_cast<float>(h);
            // A line feed that ends the text has no line after it to align.
            if (i + 1 >= chars.size())
                break;
            alignLine(i + 1);
            continue;
        }
        // Position counts blanks and characters without a glyph, while letterNumber counts only
        // recorded letters: in "a b", the b has number 1 and position 3.
        ++position;
        CCharGlyph* pGlyph = pFont ? pFont->FindGlyph(ch.code) : nullptr;
        if (!pGlyph && bSkipGlyphless && !IsBlank(ch.code))
            continue;
        // An ASCII space gets no clip, only the widening of a justified line; its normal advance
        // is added further down.
        if (ch.code == ' ') {
            x += blankStep;
        } else {
            // Every letter of the text is set in one font, size and spacing:
            // a letter that came before has the same box.
            const std::string key(ch.bytes.GetString(), static_cast<size_t>(ch.bytes.GetLength()));
            auto known = centres.find(key);
            CShapeText* pLetterText = nullptr;
            CTextByFrame* pPiece = nullptr;
            // A character not met before always gets objects here, which the measuring below
            // depends on.
            if (known == centres.end() || !bShared) {
                pLetterText = new CShapeText(CharacterName(ch), ch.bytes, pFont, size, spacing);
                pLetterText->m_bWideBounds = bMultiline;
                pPiece = new CTextByFrame(pLetterText, body, 0, 0, 1);
            }
            if (known == centres.end()) {
                float l = 0, t = 0, r = 0, b = 0;
                pPiece->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
                // The index is the size of layout.shared before the new entry goes in, so it
                // points at that entry. It is used only when bShared is set.
                known = centres.emplace(key, Known{Truncate((l + r) / 2.0 + 0.5), Truncate((t + b) / 2.0 + 0.5),
                                                   layout.shared.size()})
                            .first;
                if (bShared)
                    layout.shared.emplace_back(pLetterText, pPiece);
            }
            const int cx = known->second.cx;
            const int cy = known->second.cy;
            // The pointers lead to the objects themselves, not to entries of the vector, so they
            // stay valid when layout.shared grows or the layout is moved.
            if (bShared) {
                pLetterText = layout.shared[known->second.shared].pText.get();
                pPiece = layout.shared[known->second.shared].pPiece.get();
            }
            // Shifts the piece so that the centre of its box lies on the origin of the letter's
            // clip. The box has to be measured before this, or the shift would be part of it.
            pPiece->SetXTranslate(static_cast<float>(-cx));
            pPiece->SetYTranslate(static_cast<float>(-cy));
            pPiece->SetBodyTransparency(transparency);
            // The clip goes where the centre of the box belongs, relative to the text's middle: x
            // = 20, cx = 6 and a half width of 50 give -24.
            layout.letters.push_back({pLetterText, pPiece, letterNumber++, position,
                                      static_cast<float>(x + cx - halfWidth), static_cast<float>(y + cy - verticalTerm)});
        }
        // The advance; leading blanks move the clip, not the letters.
        if (!IsBlank(ch.code))
            placed = true;
        // Two leading blanks with an advance of 5 leave x alone and make offsetX 10. Once a letter
        // is placed, placed stays true, so blanks at the start of later lines do move x. A
        // character without a glyph advances by 0.
        const double advance = pGlyph ? (spacing + pGlyph->GetAdvance()) * glyphScale : 0.0;
        if (placed)
            x += advance;
        else
            layout.offsetX += static_cast<float>(advance);
    }
    return layout;
}

// Remembers the modified flag for the lifetime of this object, so changes to the project in that
// scope leave the flag as it was. If the project is null or not a CDocument, m_bWas stays 0.
ModifiedFlagKeeper::ModifiedFlagKeeper(CZivProject* pProject) : m_pProject(pProject), m_bWas(0)
{
    if (auto* pDocument = dynamic_cast<CDocument*>(pProject))
        m_bWas = pDocument->IsModified();
}

ModifiedFlagKeeper::~ModifiedFlagKeeper()
{
    // Runs on every way out of the scope, including an early return; a null project is left alone.
    if (m_pProject)
        m_pProject->SetModifiedFlag(m_bWas);
}

} // namespace qxletters
