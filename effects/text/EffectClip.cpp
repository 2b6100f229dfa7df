// The clip that plays a by-character effect. For a text, one clip per
// character laid out as the text lays itself out (lines, alignment, letter
// spacing, glyph advances); for another shape, the same frame structure
// around the shape itself. Engine 1 gives every letter a clip of six frames
// that the outer clip's seven frames sequence; engine 2 puts the letters as
// "sub" clips into one "main" clip that the generated engine drives.
#include "effects/text/ByCharEffect.h"
#include "effects/text/LetterClips.h"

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

using namespace qxletters;

namespace {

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
        MoveToOrigin(pShape);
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

    // A text: engine 1 places the clip at the text's top, engine 2 at its
    // origin.
    CString text;
    pText->GetText(text);
    const bool bLineBreaks = text.Find('\n') >= 0 || text.Find('\r') >= 0;
    LetterLayout layout = LayOutLetters(pText, engine == 1 ? LetterOrigin::HalfHeight : LetterOrigin::BoxMiddle,
                                        body, transparency, false);
    m_strLineBreaks.Empty();
    m_strLineSpacing.Empty();
    if (engine == 2) {
        m_strLineBreaks = layout.lineStarts;
        m_strLineSpacing = layout.lineHeight;
    }
    // The letters go to the clips or are deleted on every way out.
    const auto dropLetters = [&layout]() {
        for (Letter& letter : layout.letters) {
            delete letter.pPiece;
            delete letter.pText;
        }
        layout.letters.clear();
    };

    CString script;
    if (!WriteTextScript(pText, script, bLineBreaks ? 8 : 4)) {
        dropLetters();
        return nullptr;
    }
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
    for (const Letter& letter : layout.letters) {
        CString number;
        if (engine == 1) {
            CShapeSprite* pInner = NewClip(pDoc, "letter", 1, false);
            pInner->GetClipMovie()->AddShapeParent(letter.pText);
            pInner->GetClipMovie()->GetKeyFrame(0)->AddShape(letter.pPiece);
            number.Format("%d", letter.index);
            CShapeSprite* pLetter = NewLetterClip(pDoc, m_strLetterPrefix + number, pInner);
            AddChild(pOuter.get(), pLetter, true);
            for (int k = 0; k < 7; ++k)
                PlaceInstance(pOuterMovie->GetKeyFrame(k), pLetter, letter.x, letter.y);
        } else {
            number.Format("sub%d", letter.position);
            CShapeSprite* pSub = NewClip(pDoc, number, 1, false);
            pSub->GetClipMovie()->AddShapeParent(letter.pText);
            pSub->GetClipMovie()->GetKeyFrame(0)->AddShape(letter.pPiece);
            AddChild(pMain, pSub, true);
            PlaceInstance(pMain->GetClipMovie()->GetKeyFrame(0), pSub, letter.x, letter.y);
        }
    }
    *pX = layout.offsetX;
    *pY = layout.offsetY;
    return pOuter.release();
}
