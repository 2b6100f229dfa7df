// The clip that plays a by-character effect. For a text, one clip per
// character laid out as the text lays itself out (lines, alignment, letter
// spacing, glyph advances); for another shape, the same frame structure
// around the shape itself. Engine 1 gives every letter a clip of six frames
// that the outer clip's seven frames sequence; engine 2 puts the letters as
// "sub" clips into one "main" clip that the generated engine drives.
#include "effects/text/ByCharEffect.h"

#include "actions/ScriptActions.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// One character of a UTF-8 text: its code and its bytes.
struct TextChar
{
    UINT code = 0;
    CString bytes;
};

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

// A new clip with its own timeline of n one-frame key frames, the last
// labelled "end" when asked.
CShapeSprite* NewClip(CZivDoc* pDoc, const CString& name, int frames, bool bEndLabel)
{
    auto* pClip = new CShapeSprite(name);
    pClip->InitMovie(pDoc);
    CZivMovie* pMovie = pClip->GetClipMovie();
    while (pMovie->GetKeyFrameCount() < frames)
        pMovie->AppendNewKeyFrame();
    for (int i = 0; i < frames; ++i)
        pMovie->GetKeyFrame(i)->SetTweenCountRaw(0);
    if (bEndLabel)
        pMovie->GetKeyFrame(frames - 1)->SetName("end");
    return pClip;
}

// Puts a clip into the timeline of its container, linked to it.
void AddChild(CShapeSprite* pContainer, CShapeSprite* pChild, bool bLink)
{
    pContainer->GetClipMovie()->AddShapeParent(pChild);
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

void AddScript(CZivMovie* pMovie, int frame, std::initializer_list<const char*> lines)
{
    CString script;
    for (const char* line : lines) {
        script += line;
        script += "\r\n";
    }
    pMovie->GetKeyFrame(frame)->AddAction(new CActionScripting(script));
}

// The frame scripts of an engine-1 outer clip after its first frame.
void AddOuterScripts(CZivMovie* pMovie)
{
    AddScript(pMovie, 1, {"i = 0;", "now = getTimer();", "loopNow = 0;"});
    AddScript(pMovie, 2,
              {"this[mcN + aLetters[i]].gotoAndPlay(3);", "now = getTimer();", "i = i + 1;", "if (i == numChar){",
               "  gotoAndStop(\"end\");", "}"});
    AddScript(pMovie, 4,
              {"if (waitCharEnd == 1){",
               "  if ((this[mcN + aLetters[i-1]]._currentframe == this[mcN + aLetters[i-1]]._totalframes) && "
               "(getTimer() >now + delay)){",
               "    gotoAndPlay(this._currentframe - 2);", "  } else {", "    gotoAndPlay(this._currentframe - 1);",
               "  }", "} else {", "  if (getTimer() > now + delay){", "    gotoAndPlay(this._currentframe - 2);",
               "  } else {", "    gotoAndPlay(this._currentframe - 1);", "  }", "}"});
    AddScript(pMovie, 6,
              {"if ( loop == 1) {", "  if (loopNow != 1){",
               "    if ( this[mcN + aLetters[numChar-1]]._currentframe ==  "
               "this[mcN + aLetters[numChar-1]]._totalframes){",
               "      loopNow = 1;", "      now = getTimer();", "    } ", "  }",
               "  if (getTimer() >= now + loopDelay && loopNow == 1){", "    gotoAndPlay(2);", "  } else {",
               "    prevFrame();", "    play();", "  }", "} else {", "  stop();", "}"});
}

// A letter clip of engine 1: six frames, each holding the inner clip
// "letter" at the origin, with its four scripts.
CShapeSprite* NewLetterClip(CZivDoc* pDoc, const CString& name, CShapeSprite* pInner)
{
    CShapeSprite* pLetter = NewClip(pDoc, name, 6, true);
    CZivMovie* pMovie = pLetter->GetClipMovie();
    pMovie->AddShapeParent(pInner);
    for (int k = 0; k < 6; ++k)
        PlaceInstance(pMovie->GetKeyFrame(k), pInner, 0.0f, 0.0f);
    AddScript(pMovie, 1, {"stop();"});
    AddScript(pMovie, 2, {"init();"});
    AddScript(pMovie, 3, {"doEffect();"});
    AddScript(pMovie, 4, {"gotoAndPlay(4);"});
    return pLetter;
}

// Restores the document's modified flag when the building ends.
class ModifiedFlagKeeper
{
public:
    explicit ModifiedFlagKeeper(CZivDoc* pDoc) : m_pDoc(pDoc), m_bWas(pDoc ? pDoc->IsModified() : 0) {}
    ~ModifiedFlagKeeper()
    {
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(m_bWas);
    }

private:
    CZivDoc* m_pDoc;
    BOOL m_bWas;
};

} // namespace

CShapeParent* CByCharAS::BuildTextEffectClip(CZivMovie* pMovie, CShapeParent* pObject, float* pX, float* pY,
                                             COLORREF body, int transparency, ShapeByFrame* pShape)
{
    m_nEngineVersion = GetEngineVersion();
    if (m_nEngineVersion == 0) {
        AfxMessageBox("Effect uses undefined motion script engine", MB_OK);
        return nullptr;
    }
    if (!pObject)
        return nullptr;
    CZivDoc* pDoc = pMovie && pMovie->GetDocument() ? pMovie->GetDocument() : QxGetDocument();
    ModifiedFlagKeeper keeper(pDoc);
    const int engine = m_nEngineVersion;
    auto* pText = dynamic_cast<CShapeText*>(pObject);
    CString outerName;
    if (pDoc)
        pDoc->GetNewMovieClipInstanceName(outerName);

    if (!pText) {
        // Any other shape: the clip's structure around the shape itself.
        if (!pShape)
            return nullptr;
        CString script;
        if (!WriteTextScript(pObject, script, 0))
            return nullptr;
        if (engine == 2)
            WriteEngineScript(script);
        std::unique_ptr<CShapeSprite> pOuter(NewClip(pDoc, outerName, engine == 1 ? 7 : 1, engine == 1));
        CZivMovie* pOuterMovie = pOuter->GetClipMovie();
        pOuterMovie->GetKeyFrame(0)->AddAction(new CActionScripting(script));
        CShapeSprite* pHolderClip = nullptr;   // the clip whose movie borrows the shape
        if (engine == 1) {
            pHolderClip = NewClip(pDoc, "letter", 1, false);
            CShapeSprite* pLetter = NewLetterClip(pDoc, m_strLetterPrefix + "0", pHolderClip);
            AddChild(pOuter.get(), pLetter, true);
            for (int k = 0; k < 7; ++k)
                PlaceInstance(pOuterMovie->GetKeyFrame(k), pLetter, 0.0f, 0.0f);
            AddOuterScripts(pOuterMovie);
        } else {
            CShapeSprite* pMain = NewClip(pDoc, "main", 1, false);
            AddChild(pOuter.get(), pMain, true);
            PlaceInstance(pOuterMovie->GetKeyFrame(0), pMain, 0.0f, 0.0f);
            pHolderClip = NewClip(pDoc, "sub1", 1, false);
            AddChild(pMain, pHolderClip, true);
            PlaceInstance(pMain->GetClipMovie()->GetKeyFrame(0), pHolderClip, 0.0f, 0.0f);
        }
        // The shape to the origin: a clip instance by its position, any
        // other shape by the centre of its bounds.
        if (dynamic_cast<CSpriteByFrame*>(pShape)) {
            pShape->MoveBy(-pShape->GetX(), -pShape->GetY());
        } else {
            float l = 0, t = 0, r = 0, b = 0;
            pShape->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            pShape->MoveBy(-static_cast<float>(Truncate((l + r) / 2.0 + 0.5)),
                           -static_cast<float>(Truncate((t + b) / 2.0 + 0.5)));
        }
        // The shape and its object are borrowed: the holder's timeline lists
        // them without owning them.
        CZivMovie* pBorrower = pHolderClip->GetClipMovie();
        const int listKind = pObject->m_nListKind;
        pBorrower->DisownContents();
        pBorrower->AddShapeParent(pObject);
        pObject->m_nListKind = listKind;
        CKeyFrame* pFrame = pBorrower->GetKeyFrame(0);
        pFrame->ResetHistoryEntries();
        pFrame->AddShape(pShape);
        *pX = 0.0f;
        *pY = 0.0f;
        return pOuter.release();
    }

    // A text.
    CString text;
    pText->GetText(text);
    CShapeFont* pFont = pText->GetFont();
    const int size = pText->GetFontSize();
    const int spacing = pText->GetLetterSpacing();
    const double glyphScale = size / CShapeText::kDesignHeight;
    const int h = pFont ? Truncate(pFont->GetLineHeight() * (pText->GetLineSpacing() / 100.0) * size
                                   / CShapeText::kDesignHeight)
                        : 0;
    CRect bounds(0, 0, 0, 0);
    pText->GetTextBounds(bounds);
    const int W = pText->GetTextWidth();
    const double halfWidth = (bounds.right - bounds.left) * 0.5;
    const double verticalTerm =
        engine == 1 ? (bounds.bottom - bounds.top) * 0.5 : (bounds.bottom + bounds.top) * 0.5;
    const bool bLineBreaks = text.Find('\n') >= 0 || text.Find('\r') >= 0;
    const std::vector<TextChar> chars = SplitCharacters(text);
    float offsetX = 0.0f;
    float offsetY = engine == 2 ? static_cast<float>(bounds.top) : 0.0f;

    m_strLineBreaks.Empty();
    m_strLineSpacing.Empty();
    if (engine == 2) {
        int running = 0;
        for (const TextChar& ch : chars) {
            if (IsSkipped(ch.code) || IsBlank(ch.code))
                continue;
            if (ch.code == '\n') {
                CString number;
                number.Format("%d", running);
                if (!m_strLineBreaks.IsEmpty())
                    m_strLineBreaks += ",";
                m_strLineBreaks += number;
                m_strLineSpacing.Format("%d", h);
                continue;
            }
            ++running;
        }
    }

    CString script;
    if (!WriteTextScript(pText, script, bLineBreaks ? 8 : 4))
        return nullptr;
    if (engine == 2)
        WriteEngineScript(script);

    std::unique_ptr<CShapeSprite> pOuter(NewClip(pDoc, outerName, engine == 1 ? 7 : 1, engine == 1));
    CZivMovie* pOuterMovie = pOuter->GetClipMovie();
    pOuterMovie->GetKeyFrame(0)->AddAction(new CActionScripting(script));
    CShapeSprite* pMain = nullptr;
    if (engine == 1) {
        AddOuterScripts(pOuterMovie);
    } else {
        pMain = NewClip(pDoc, "main", 1, false);
        AddChild(pOuter.get(), pMain, true);
        PlaceInstance(pOuterMovie->GetKeyFrame(0), pMain, 0.0f, 0.0f);
    }

    // A line's start by the alignment, and the widening of its blanks.
    double x = 0.0, y = 0.0, blankStep = 0.0;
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
    if (hasLineFeed) {
        // The first line is aligned only when it has a width.
        const double keepX = x;
        if (alignLine(0) <= 0) {
            x = keepX;
            blankStep = 0.0;
        }
    }

    bool placed = false;
    int letterNumber = 0;
    int charNumber = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const TextChar& ch = chars[i];
        if (IsSkipped(ch.code))
            continue;
        if (ch.code == '\n') {
            x = 0.0;
            y += h;
            if (!placed)
                offsetY += static_cast<float>(h);
            if (i + 1 >= chars.size())
                break;
            alignLine(i + 1);
            continue;
        }
        if (engine == 2)
            ++charNumber;
        if (ch.code == ' ') {
            x += blankStep;
        } else {
            auto* pLetterText = new CShapeText(CharacterName(ch), ch.bytes, pFont, size, spacing);
            pLetterText->m_bWideBounds = pText->IsMultiline();
            auto* pPiece = new CTextByFrame(pLetterText, body, 0, 0, 1);
            float l = 0, t = 0, r = 0, b = 0;
            pPiece->GetBoundsF(l, t, r, b, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
            const int cx = Truncate((l + r) / 2.0 + 0.5);
            const int cy = Truncate((t + b) / 2.0 + 0.5);
            pPiece->SetXTranslate(static_cast<float>(-cx));
            pPiece->SetYTranslate(static_cast<float>(-cy));
            pPiece->SetBodyTransparency(transparency);
            const float px = static_cast<float>(x + cx - halfWidth);
            const float py = static_cast<float>(y + cy - verticalTerm);
            CString number;
            if (engine == 1) {
                CShapeSprite* pInner = NewClip(pDoc, "letter", 1, false);
                pInner->GetClipMovie()->AddShapeParent(pLetterText);
                pInner->GetClipMovie()->GetKeyFrame(0)->AddShape(pPiece);
                number.Format("%d", letterNumber++);
                CShapeSprite* pLetter = NewLetterClip(pDoc, m_strLetterPrefix + number, pInner);
                AddChild(pOuter.get(), pLetter, true);
                for (int k = 0; k < 7; ++k)
                    PlaceInstance(pOuterMovie->GetKeyFrame(k), pLetter, px, py);
            } else {
                number.Format("sub%d", charNumber);
                CShapeSprite* pSub = NewClip(pDoc, number, 1, false);
                pSub->GetClipMovie()->AddShapeParent(pLetterText);
                pSub->GetClipMovie()->GetKeyFrame(0)->AddShape(pPiece);
                AddChild(pMain, pSub, true);
                PlaceInstance(pMain->GetClipMovie()->GetKeyFrame(0), pSub, px, py);
            }
        }
        // The advance; leading blanks move the clip, not the letters.
        const bool bBlank = IsBlank(ch.code);
        if (!bBlank)
            placed = true;
        double advance = 0.0;
        if (CCharGlyph* pGlyph = pFont ? pFont->FindGlyph(ch.code) : nullptr)
            advance = (spacing + pGlyph->GetAdvance()) * glyphScale;
        if (placed)
            x += advance;
        else
            offsetX += static_cast<float>(advance);
    }
    *pX = offsetX;
    *pY = offsetY;
    return pOuter.release();
}
