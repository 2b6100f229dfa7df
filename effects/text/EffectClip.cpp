// The clip that plays a by-character effect. For a text, one clip per
// character laid out as the text lays itself out (lines, alignment, letter
// spacing, glyph advances); for another shape, the same frame structure
// around the shape itself. Engine 1 gives every letter a clip of six frames
// that the outer clip's seven frames sequence; engine 2 puts the letters as
// "sub" clips into one "main" clip that the generated engine drives.
#include "effects/text/ByCharEffect.h"
#include "effects/text/LetterClips.h"

#include "actions/ScriptActions.h"
#include "common/Globals.h"
#include "common/RunReport.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeSprite.h"
#include "model/SpriteByFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "script/ScriptContext.h"
#include "swf/ExportSwf.h"
#include "swf/SwfShapeData.h"
#include "text/fonts/CharGlyph.h"
#include "text/fonts/ShapeFont.h"
#include "text/shapes/ShapeText.h"
#include "text/shapes/TextByFrame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace qxletters;

namespace {

// The frame scripts of the engine-1 clips, by key frame (from 0). The
// clips built as timelines and the clips written straight take them
// from here.
struct FrameScript
{
    int keyFrame;
    const char* text;
};

const FrameScript kOuterScripts[] = {
    {1, "i = 0;\r\nnow = getTimer();\r\nloopNow = 0;\r\n"},
    {2,
     "this[mcN + aLetters[i]].gotoAndPlay(3);\r\nnow = getTimer();\r\ni = i + 1;\r\nif (i == numChar){\r\n"
     "  gotoAndStop(\"end\");\r\n}\r\n"},
    {4,
     "if (waitCharEnd == 1){\r\n"
     "  if ((this[mcN + aLetters[i-1]]._currentframe == this[mcN + aLetters[i-1]]._totalframes) && "
     "(getTimer() >now + delay)){\r\n"
     "    gotoAndPlay(this._currentframe - 2);\r\n  } else {\r\n    gotoAndPlay(this._currentframe - 1);\r\n"
     "  }\r\n} else {\r\n  if (getTimer() > now + delay){\r\n    gotoAndPlay(this._currentframe - 2);\r\n"
     "  } else {\r\n    gotoAndPlay(this._currentframe - 1);\r\n  }\r\n}\r\n"},
    {6,
     "if ( loop == 1) {\r\n  if (loopNow != 1){\r\n"
     "    if ( this[mcN + aLetters[numChar-1]]._currentframe ==  "
     "this[mcN + aLetters[numChar-1]]._totalframes){\r\n"
     "      loopNow = 1;\r\n      now = getTimer();\r\n    } \r\n  }\r\n"
     "  if (getTimer() >= now + loopDelay && loopNow == 1){\r\n    gotoAndPlay(2);\r\n  } else {\r\n"
     "    prevFrame();\r\n    play();\r\n  }\r\n} else {\r\n  stop();\r\n}\r\n"},
};

const FrameScript kLetterScripts[] = {
    {1, "stop();\r\n"},
    {2, "init();\r\n"},
    {3, "doEffect();\r\n"},
    {4, "gotoAndPlay(4);\r\n"},
};

// Key frames of the engine-1 clips: the outer clip and each letter clip.
constexpr int kOuterFrames = 7, kLetterFrames = 6;

// The frame scripts of an engine-1 outer clip after its first frame.
void AddOuterScripts(CZivMovie* pMovie)
{
    for (const FrameScript& script : kOuterScripts)
        pMovie->GetKeyFrame(script.keyFrame)->AddAction(new CActionScripting(script.text));
}

// A letter clip of engine 1: six frames, each holding the inner clip
// "letter" at the origin, with its four scripts.
CShapeSprite* NewLetterClip(CZivProject* pDoc, const CString& name, CShapeSprite* pInner)
{
    CShapeSprite* pLetter = NewClip(pDoc, name, kLetterFrames, true);
    CZivMovie* pMovie = pLetter->GetClipMovie();
    pMovie->AddShapeParent(pInner);
    for (int k = 0; k < kLetterFrames; ++k)
        PlaceInstance(pMovie->GetKeyFrame(k), pInner, 0.0f, 0.0f);
    for (const FrameScript& script : kLetterScripts)
        pMovie->GetKeyFrame(script.keyFrame)->AddAction(new CActionScripting(script.text));
    return pLetter;
}

// The object's colour for an engine that draws in it, as the script takes
// a colour.
void TakeTextColour(CByCharAS& effect, COLORREF body)
{
    effect.m_strTextColour.Format("%d", static_cast<int>((GetRValue(body) << 16) | (GetGValue(body) << 8) |
                                                         GetBValue(body)));
}

// What both ways of making a text's clip start from: the letters laid out
// (engine 1 places the clip at the text's top, engine 2 at its origin),
// the effect's line texts set, and the clip's script. 0 when the engine
// file cannot be read (said); the letters are then the caller's to drop.
int PrepareTextClip(CByCharAS& effect, CShapeText* pText, COLORREF body, int transparency, bool bShared,
                    LetterLayout& layout, CString& script)
{
    const int engine = effect.m_nEngineVersion;
    CString text;
    pText->GetText(text);
    const bool bLineBreaks = text.Find('\n') >= 0 || text.Find('\r') >= 0;
    layout = LayOutLetters(pText, engine == 1 ? LetterOrigin::HalfHeight : LetterOrigin::BoxMiddle, body,
                           transparency, false, bShared);
    effect.m_strLineBreaks.Empty();
    effect.m_strLineSpacing.Empty();
    TakeTextColour(effect, body);
    if (engine == 2) {
        effect.m_strLineBreaks = layout.lineStarts;
        effect.m_strLineSpacing = layout.lineHeight;
    }
    if (!effect.WriteTextScript(pText, script, bLineBreaks ? 8 : 4))
        return 0;
    if (engine == 2)
        effect.WriteEngineScript(script);
    return 1;
}

} // namespace

CShapeParent* CByCharAS::BuildTextEffectClip(CZivMovie* pMovie, CShapeParent* pObject, float* pX, float* pY,
                                             COLORREF body, int transparency, ShapeByFrame* pShape)
{
    m_nEngineVersion = GetEngineVersion();
    if (m_nEngineVersion == 0) {
        QxRunReport().Tell("Effect uses undefined motion script engine", MB_OK, ReportSeverity::kError, m_name);
        return nullptr;
    }
    if (!pObject)
        return nullptr;
    CZivProject* pDoc = QxProjectOf(QxProjectFileOfMovie(pMovie));
    ModifiedFlagKeeper keeper(pDoc);
    const int engine = m_nEngineVersion;
    auto* pText = dynamic_cast<CShapeText*>(pObject);
    CString outerName;
    if (CZivMovie* pCurrent = QxCurrentMovieOf(pDoc))
        pCurrent->MakeClipInstanceName(outerName);

    if (!pText) {
        // Any other shape: the clip's structure around the shape itself.
        if (!pShape)
            return nullptr;
        CString script;
        TakeTextColour(*this, body);
        if (!WriteTextScript(pObject, script, 0))
            return nullptr;
        if (engine == 2)
            WriteEngineScript(script);
        std::unique_ptr<CShapeSprite> pOuter(NewClip(pDoc, outerName, engine == 1 ? kOuterFrames : 1, engine == 1));
        CZivMovie* pOuterMovie = pOuter->GetClipMovie();
        pOuterMovie->GetKeyFrame(0)->AddAction(new CActionScripting(script));
        CShapeSprite* pHolderClip = nullptr;   // the clip whose movie borrows the shape
        if (engine == 1) {
            pHolderClip = NewClip(pDoc, "letter", 1, false);
            CShapeSprite* pLetter = NewLetterClip(pDoc, m_strLetterPrefix + "0", pHolderClip);
            AddChild(pOuter.get(), pLetter, true);
            for (int k = 0; k < kOuterFrames; ++k)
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

    // A text.
    LetterLayout layout;
    CString script;
    if (!PrepareTextClip(*this, pText, body, transparency, false, layout, script)) {
        // The letters go to the clips or are deleted on every way out.
        for (Letter& letter : layout.letters) {
            delete letter.pPiece;
            delete letter.pText;
        }
        return nullptr;
    }

    std::unique_ptr<CShapeSprite> pOuter(NewClip(pDoc, outerName, engine == 1 ? kOuterFrames : 1, engine == 1));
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
            for (int k = 0; k < kOuterFrames; ++k)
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

namespace {

// The writer of a text's effect clip, written as exporting the clip that
// BuildTextEffectClip builds writes it: for each letter its text and the
// clip holding it (and on engine 1 the letter clip around that), then the
// clips that place them, each a DefineSprite whose frames carry the key
// frames' labels, scripts and placements; the ids taken from the counter
// as the clip export takes them (the font of a text takes a number it
// does not use).
class CTextClipWriter
{
public:
    CTextClipWriter(CExportSwf0& writer, int* pCounter) : m_W(writer), m_pCounter(pCounter) {}

    // Whether the export of the built clip writes what this writer writes:
    // the text's font is in the file, every id fits in 16 bits and every
    // placement stays within reach of the stage, and the clip bodies write
    // nothing else (no background image, no sound stream, no ActionScript 3
    // road).
    static bool Covers(CZivProject& doc, CExportSwf0& writer, const CShapeText& text, int fontId)
    {
        return !doc.IsAS3() && !(doc.m_bBackgroundBitmapSet && doc.m_pBackgroundBitmap) && !writer.IsMp3StreamOpen()
               && !writer.HasFailed() && text.GetFont() && fontId >= 0;
    }
    static bool Fits(const LetterLayout& layout, int engine, int counter)
    {
        const long long letters = static_cast<long long>(layout.letters.size());
        if (counter + (engine == 1 ? 4 * letters + 1 : 3 * letters + 2) > 65535)
            return false;
        const auto near = [](double v) { return v <= 70000 && v >= -70000; };
        for (const Letter& letter : layout.letters) {
            if (!near(SwfTrunc(letter.x * 20.0)) || !near(SwfTrunc(letter.y * 20.0))
                || !near(SwfTrunc(letter.pPiece->GetX() * 20.0)) || !near(SwfTrunc(letter.pPiece->GetY() * 20.0)))
                return false;
        }
        return true;
    }

    // The letter's text and the one-frame clip that places it at its
    // centre; the clip's id.
    int WriteLetter(const Letter& letter, int fontId, COLORREF body, int transparency)
    {
        TakeId();   // the font's, defined before
        const int text = TakeId();
        m_W.WriteTextDefinition(letter.pText, text, fontId, body, transparency);
        const int clip = TakeId();
        m_W.BeginDefineSprite(clip, 1);
        m_W.WritePlaceWithMatrix(text, 1, SwfTrunc(letter.pPiece->GetX() * 20.0),
                                 SwfTrunc(letter.pPiece->GetY() * 20.0), 65536, 65536, 0, 0, 0);
        m_W.WriteShowFrame();
        m_W.EndDefineSprite();
        return clip;
    }

    // A clip of one-frame key frames: each key frame's label and script,
    // then (in the first) the instances, then the frame's end.
    struct Instance
    {
        int id;
        CString name;
        float x, y;
    };
    bool WriteClip(int frames, const char* endLabel, const std::vector<std::pair<int, CActionScripting*>>& scripts,
                   const std::vector<Instance>& instances)
    {
        const int id = TakeId();
        // The scripts go to frames of this clip.
        CScriptFrameTable table;
        table.keyFrames.resize(static_cast<size_t>(frames));
        if (endLabel)
            table.keyFrames.back().strLabel = endLabel;
        m_W.m_pScriptFrames = &table;
        const bool ok = WriteFrames(id, frames, endLabel, scripts, instances);
        m_W.m_pScriptFrames = nullptr;
        return ok;
    }
    int LastId() const { return m_nLastId; }

private:
    int TakeId() { return ++*m_pCounter; }
    bool WriteFrames(int id, int frames, const char* endLabel,
                     const std::vector<std::pair<int, CActionScripting*>>& scripts, const std::vector<Instance>& instances)
    {
        m_W.BeginDefineSprite(id, frames);
        for (int k = 0; k < frames; ++k) {
            const bool bLast = k == frames - 1;
            CString keyFrame;
            if (bLast && endLabel)
                keyFrame = endLabel;
            else
                keyFrame.Format("%d", k + 1);
            m_W.m_strScriptKeyFrame = keyFrame;
            if (bLast && endLabel)
                m_W.WriteFrameLabel(endLabel);
            for (const auto& [keyFrameIndex, pScript] : scripts) {
                if (keyFrameIndex != k)
                    continue;
                m_W.BeginDoAction();
                pScript->WriteSwfActions(&m_W);
                m_W.EndActionsUnlessEmpty();
                if (m_W.HasFailed())
                    return false;
            }
            if (k == 0) {
                int depth = 0;
                for (const Instance& instance : instances)
                    m_W.WritePlaceObject2(instance.id, ++depth, instance.name, nullptr, SwfTrunc(instance.x * 20.0),
                                          SwfTrunc(instance.y * 20.0), 65536, 65536, 0, 0, 0);
            }
            m_W.WriteShowFrame();
            if (m_W.HasFailed())
                return false;
        }
        m_W.EndDefineSprite();
        m_nLastId = id;
        return !m_W.HasFailed();
    }

    CExportSwf0& m_W;
    int* m_pCounter;
    int m_nLastId = 0;
};

} // namespace

CEffect::ClipWrite CByCharAS::WriteEffectClipSwf(CZivMovie* pMovie, CShapeParent* pObject, float* pX, float* pY,
                                                 COLORREF body, int transparency, CExportSwf0& writer,
                                                 int* pCounter, int* pClipId)
{
    auto* pText = dynamic_cast<CShapeText*>(pObject);
    CZivProject* pDoc = QxProjectOf(QxProjectFileOfMovie(pMovie));
    if (!pText || !pDoc || !pCounter)
        return ClipWrite::NotWritten;
    // The font as the text's records name it (that of a merged font).
    const CShapeFont* pFont = pText->GetFont();
    if (pFont && pFont->m_pAlias)
        pFont = pFont->m_pAlias;
    const int fontId = pFont ? pFont->m_nExportId : -1;
    if (!CTextClipWriter::Covers(*pDoc, writer, *pText, fontId))
        return ClipWrite::NotWritten;
    m_nEngineVersion = GetEngineVersion();
    if (m_nEngineVersion == 0) {
        QxRunReport().Tell("Effect uses undefined motion script engine", MB_OK, ReportSeverity::kError, m_name);
        return ClipWrite::NoClip;
    }
    const int engine = m_nEngineVersion;
    if (engine != 1 && engine != 2)
        return ClipWrite::NotWritten;
    ModifiedFlagKeeper keeper(pDoc);
    LetterLayout layout;
    CString script;
    // The layout first, as the built clip has it: its line texts go into
    // the script.
    const int prepared = PrepareTextClip(*this, pText, body, transparency, true, layout, script);
    if (prepared && !CTextClipWriter::Fits(layout, engine, *pCounter))
        return ClipWrite::NotWritten;
    if (!prepared)
        return ClipWrite::NoClip;

    // What the body of every clip sets up.
    writer.Session().m_nExportStage = 7;
    writer.m_bTemplate = FALSE;
    writer.m_strFrameScriptPrefix.Empty();
    const int fade = std::clamp(transparency, 0, 255);
    CTextClipWriter clips(writer, pCounter);
    CActionScripting clipScript(script);
    bool ok = true;
    if (engine == 1) {
        std::vector<std::unique_ptr<CActionScripting>> scripts;
        std::vector<std::pair<int, CActionScripting*>> letterFrames, outerFrames;
        for (const FrameScript& frame : kLetterScripts) {
            scripts.push_back(std::make_unique<CActionScripting>(frame.text));
            letterFrames.emplace_back(frame.keyFrame, scripts.back().get());
        }
        outerFrames.emplace_back(0, &clipScript);
        for (const FrameScript& frame : kOuterScripts) {
            scripts.push_back(std::make_unique<CActionScripting>(frame.text));
            outerFrames.emplace_back(frame.keyFrame, scripts.back().get());
        }
        std::vector<CTextClipWriter::Instance> letters;
        letters.reserve(layout.letters.size());
        for (size_t i = 0; ok && i < layout.letters.size(); ++i) {
            const Letter& letter = layout.letters[i];
            const int inner = clips.WriteLetter(letter, fontId, body, fade);
            ok = clips.WriteClip(kLetterFrames, "end", letterFrames, {{inner, "letter", 0.0f, 0.0f}});
            CString name;
            name.Format("%d", letter.index);
            letters.push_back({clips.LastId(), m_strLetterPrefix + name, letter.x, letter.y});
        }
        ok = ok && clips.WriteClip(kOuterFrames, "end", outerFrames, letters);
    } else {
        std::vector<CTextClipWriter::Instance> subs;
        subs.reserve(layout.letters.size());
        for (const Letter& letter : layout.letters) {
            CString name;
            name.Format("sub%d", letter.position);
            subs.push_back({clips.WriteLetter(letter, fontId, body, fade), name, letter.x, letter.y});
        }
        ok = clips.WriteClip(1, nullptr, {}, subs);
        const int main = clips.LastId();
        ok = ok && clips.WriteClip(1, nullptr, {{0, &clipScript}}, {{main, "main", 0.0f, 0.0f}});
    }
    writer.m_strFrameScriptPrefix.Empty();
    if (!ok) {
        // As the body of a clip gives up.
        QxRunReport().Tell("SWF file was not created.", MB_OK, ReportSeverity::kError);
        writer.Close(TRUE);
        return ClipWrite::Failed;
    }
    *pClipId = clips.LastId();
    *pX = layout.offsetX;
    *pY = layout.offsetY;
    return ClipWrite::Written;
}
