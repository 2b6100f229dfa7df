// The go-to-frame actions: CGoToFrame, a frame action that goes to a key
// frame (and stops there or plays on), to the previous or to the next frame;
// CBtnGoToFrame, the same on a button's mouse events; and CJQueryGoToPage,
// the button action of the mobile pages mode that shows another page (a
// scene of the document).
#pragma once

#include "actions/Action.h"

class CKeyFrame;

class CGoToFrame : public CAction
{
    DECLARE_DYNCREATE(CGoToFrame)
public:
    // Go to the first key frame and stop there.
    CGoToFrame();
    CGoToFrame(int bStop, int bGoToKeyFrame, int bPrevious, int bNext, int nKeyFrame);

    // What the action goes to: the first of key frame, previous and next
    // whose flag is set, or nothing.
    enum class Target
    {
        None,
        KeyFrame,
        Previous,
        Next,
    };
    Target GetTargetKind() const;

    BOOL HasEditor() const override { return TRUE; }
    BOOL IsGoTo() const override { return TRUE; }
    BOOL HasAS3Code() const override { return TRUE; }
    int GetGoToFrame() const override { return m_nKeyFrame; }
    void ResetGoToFrame() override { m_nKeyFrame = 0; }
    BOOL GoesToPreviousFrame() const override { return GetTargetKind() == Target::Previous; }
    BOOL GoesToNextFrame() const override { return GetTargetKind() == Target::Next; }
    // Key frame d was deleted: a key-frame target after it (or on it) moves
    // down by one, not below 0.
    void FrameDeleted(int d) override;
    // The key frames were reordered (each remembers its position before the
    // move): the target follows its key frame, and stays within the list.
    void RetargetFrame(CZivMovie* pMovie) override;

    CAction* Clone() const override;
    // "$go$", then "$bf$", "$st$", "$bp$", "$bn$" and "$kf$" with their values.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // ActionGotoFrame with the target's frame (then ActionPlay when it plays
    // on), ActionPreviousFrame or ActionNextFrame.
    void WriteSwfActions(CExportSwf0* pWriter) override;

    // The 0-based frame at which key frame nKeyFrame of the movie starts,
    // counted from key frame nFirst: every key frame before it adds its
    // tweens and itself; group entries add nothing. A target past the list
    // counts the whole list.
    static int FrameNumberOf(const CZivMovie* pMovie, int nKeyFrame, int nFirst = 0);
    // The position at which key frame nKeyFrame starts on an HTML5 page's
    // timeline: both runtimes give a key frame its tweens and itself, as
    // FrameNumberOf does (the CreateJS-based runtime at least one position
    // for a key frame whose count is below 0).
    static int Html5PositionOf(const CZivMovie* pMovie, int nKeyFrame, BOOL bOwnRuntime);
    // The ActionScript 3 statement: "gotoAndStop(6); \r\n" (frames 1-based,
    // the preloader's frames ahead of the main movie's own; on the main
    // timeline of a document with several scenes, counted within the
    // target's scene and followed by the scene's name), "prevFrame(); \r\n"
    // or "nextFrame(); \r\n"; nothing without a target.
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override { imports += "import flash.display.*; \r\n"; }

    int m_bStop = 1;
    int m_bGoToKeyFrame = 1;
    int m_bPrevious = 0;
    int m_bNext = 0;
    int m_nKeyFrame = 0;
    BOOL Edit(BOOL bNew) override;

protected:
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag) const;
    int LoadFields(ZivInStream& in, char* line);
    void CopyFieldsTo(CGoToFrame* pOther) const;
    // The records of the target into the buffer, for the movie being exported.
    void FillRecords(CSwfActionBuffer& actions, CExportSwf0* pWriter) const;

public:
    // "Go to " and the target key frame's label (with its scene in a
    // document of several scenes), then " and stop" or " and play"; "Go to
    // previous frame"; "Go to next frame". A target past the movie's last
    // key frame is shown as the last one. The description names the key
    // frame of the document's current movie, the display text that of the
    // given movie.
    void GetDescription(CString& text) const override;
    void GetDisplayText(CString& text, CZivMovie* pMovie) const override;
    // The frame line: on the timeline at the frame, a jump to the target key
    // frame's first frame, or to the frame before or after the frame.
    void WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out,
                               const CZivMovie* pMovie = nullptr) const override;

protected:
    void DescribeTarget(CString& text, CZivMovie* pMovie) const;
};

class CBtnGoToFrame : public CGoToFrame
{
    DECLARE_DYNCREATE(CBtnGoToFrame)
public:
    CBtnGoToFrame() = default;
    CBtnGoToFrame(int bStop, int bGoToKeyFrame, int bPrevious, int bNext, int nKeyFrame)
        : CGoToFrame(bStop, bGoToKeyFrame, bPrevious, bNext, nKeyFrame)
    {
    }

    BOOL IsGoTo() const override { return FALSE; }
    BOOL IsButtonGoToFrame() const override { return TRUE; }

    CAction* Clone() const override;
    // "$bgo$", the fields of "$go$", then the events record.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // One button condition record around the frame form's records.
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // The frame form's texts and the events.
    void GetDescription(CString& text) const override;
    void GetDisplayText(CString& text, CZivMovie* pMovie) const override;
    // "go to frame", "previous frame" or "next frame".
    void GetShortName(CString& text) const override;
    // The button line: a jump to the target key frame of the current movie.
    // A button that goes to the previous or the next frame writes nothing:
    // the page runtimes have no call for a step from the frame shown.
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override;
};

class CJQueryGoToPage : public CAction
{
    DECLARE_DYNCREATE(CJQueryGoToPage)
public:
    CJQueryGoToPage();
    explicit CJQueryGoToPage(int nPage);

    BOOL HasEditor() const override { return TRUE; }
    BOOL HasAS3Code() const override { return TRUE; }
    virtual int GetPageIndex() const { return m_nPage; }
    // "Go to Page" on the stored page; after OK the chosen page.
    BOOL Edit(BOOL bNew) override;

    CAction* Clone() const override;
    // "$jgp$", then "$p$" and the page.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;

    int m_nPage = 0;

    // "Go to " and the page's (scene's) name, "problem - no pages" without a
    // scene; a page past the last is shown as the last. The short name is
    // the same in lower case.
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
};
