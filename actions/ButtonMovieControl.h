// The play and stop actions: the frame actions CPlayMovie and CStopMovie,
// their button forms CBtnPlayMovie and CBtnStopMovie, which run on the
// button's mouse events, and CPlayOnRelease and CStopOnRelease, the records
// of old project files that are button actions on release and are saved as
// their bases.
#pragma once

#include "actions/Action.h"
#include "actions/ButtonForm.h"

// What play, stop and stop sounds share as frame actions: each is one
// action record, one ActionScript 3 statement with its import line, and at
// most one HTML5 line; its kind says which.
class CPlayerControlAction : public CAction
{
    DECLARE_DYNAMIC(CPlayerControlAction)
public:
    struct Kind
    {
        UINT nameId;
        int type;
        const char* tag;
        const char* className;
        int swfAction;           // the action record
        UINT textId;             // the description
        const char* statement;   // the words ContainsWord looks in; null: none
        const char* as3Code;     // the statement, " \r\n" included
        const char* as3Import;
        int html5Stop;           // the HTML5 frame line: 0 play, 1 stop, -1 none
    };

    BOOL HasAS3Code() const override { return TRUE; }
    // The tag alone.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void WriteSwfActions(CExportSwf0* pWriter) override;

    void GetDescription(CString& text) const override;
    BOOL ContainsWord(const CString& word) const override;
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override;
    void WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out,
                               const CZivMovie* pMovie = nullptr) const override;

protected:
    explicit CPlayerControlAction(const Kind& kind);
    // The fields of the record: none.
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag) { return SaveTagOnly(out, tag); }
    int LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass)
    {
        (void)in; (void)line; (void)messageClass;
        return 1;
    }
    // The tell-target forms' records: ActionSetTarget with the target, then
    // the action.
    void WriteTargetActions(CSwfActionBuffer& actions) const;
    // The button forms' HTML5 line of play or stop.
    void WriteControlButtonLine(LPCTSTR button, CString& out) const;

private:
    const Kind& m_Kind;
};

class CPlayMovie : public CPlayerControlAction
{
    DECLARE_DYNCREATE(CPlayMovie)
public:
    // "Play movie"; ActionPlay; "play(); \r\n".
    CPlayMovie();

    BOOL IsUsableInAS3() const override { return TRUE; }
    CAction* Clone() const override { return NewWithEvents(*this); }
};

class CBtnPlayMovie : public TButtonForm<CPlayMovie>
{
    DECLARE_DYNCREATE(CBtnPlayMovie)
public:
    // "$bplm$" and the events; "play".
    CBtnPlayMovie();

    // Only the mouse events are edited, and not at the two HTML5 levels.
    BOOL HasEditor() const override;
    BOOL Edit(BOOL bNew) override;
    CAction* Clone() const override { return NewWithEvents(*this); }
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override { WriteControlButtonLine(button, out); }
};

class CPlayOnRelease : public CBtnPlayMovie
{
    DECLARE_DYNCREATE(CPlayOnRelease)
public:
    CPlayOnRelease() = default;

    // The old record is the tag alone: a play action on release.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
};

class CStopMovie : public CPlayerControlAction
{
    DECLARE_DYNCREATE(CStopMovie)
public:
    // "Stop movie"; ActionStop; "stop(); \r\n".
    CStopMovie();

    BOOL IsStopMovie() const override { return TRUE; }
    BOOL IsUsableInAS3() const override { return TRUE; }
    CAction* Clone() const override { return NewWithEvents(*this); }
};

class CBtnStopMovie : public TButtonForm<CStopMovie>
{
    DECLARE_DYNCREATE(CBtnStopMovie)
public:
    // "$bstm$" and the events; "stop".
    CBtnStopMovie();

    BOOL HasEditor() const override;
    BOOL Edit(BOOL bNew) override;
    CAction* Clone() const override { return NewWithEvents(*this); }
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override { WriteControlButtonLine(button, out); }
};

class CStopOnRelease : public CBtnStopMovie
{
    DECLARE_DYNCREATE(CStopOnRelease)
public:
    CStopOnRelease() = default;

    // The old record is the tag alone: a stop action on release.
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
};

// The tell-target forms: the button action runs on the timeline of the
// clip named by m_strTarget. "$bplmtt$" / "$bstmtt$", the events record,
// "$tt$", the target; "Play movie in " / "Stop movie in ", the target, the
// events.
class CBtnPlayMovieTellTarget : public TTellTargetForm<CBtnPlayMovie>
{
    DECLARE_DYNCREATE(CBtnPlayMovieTellTarget)
public:
    CBtnPlayMovieTellTarget();

    CAction* Clone() const override;
};

class CBtnStopMovieTellTarget : public TTellTargetForm<CBtnStopMovie>
{
    DECLARE_DYNCREATE(CBtnStopMovieTellTarget)
public:
    CBtnStopMovieTellTarget();

    BOOL HasEditor() const override { return TRUE; }
    CAction* Clone() const override;
};

// Stop sounds: all sounds of the player stop. "$sts$"; ActionStopSounds;
// "Stop sounds"; the statement "SoundMixer.stopAll(); \r\n". No HTML5 form.
class CStopSounds : public CPlayerControlAction
{
    DECLARE_DYNCREATE(CStopSounds)
public:
    CStopSounds();

    CAction* Clone() const override { return NewWithEvents(*this); }
};

class CBtnStopSounds : public TButtonForm<CStopSounds>
{
    DECLARE_DYNCREATE(CBtnStopSounds)
public:
    // "$bsts$", then the events record; "stop sounds".
    CBtnStopSounds();

    BOOL HasEditor() const override { return TRUE; }
    BOOL Edit(BOOL bNew) override;
    CAction* Clone() const override { return NewWithEvents(*this); }
};

// "$bststt$", the events record, "$tt$", the target; "Stop sounds in ",
// the target, the events.
class CBtnStopSoundsTellTarget : public TTellTargetForm<CBtnStopSounds>
{
    DECLARE_DYNCREATE(CBtnStopSoundsTellTarget)
public:
    CBtnStopSoundsTellTarget();

    CAction* Clone() const override;
};

// The button action that only reacts to the mouse ("Mouse Effect Only"):
// a condition record without actions. The export also writes one, on
// release, for a button that has no actions.
class CBtnMouseEvent : public CAction
{
    DECLARE_DYNCREATE(CBtnMouseEvent)
public:
    CBtnMouseEvent();

    BOOL HasEditor() const override { return TRUE; }
    BOOL IsMouseEventOnly() const override { return TRUE; }
    CAction* Clone() const override;
    // "$me$", then the events record.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // "On " and the events, or nothing when no event is set; "mouse event".
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
};

// Whether the application runs at one of the two HTML5 levels, where the
// movie-control button actions have nothing to edit.
BOOL QxIsHtml5SkillLevel();
