// The play and stop actions: the frame actions CPlayMovie and CStopMovie,
// their button forms CBtnPlayMovie and CBtnStopMovie, which run on the
// button's mouse events, and CPlayOnRelease and CStopOnRelease, the records
// of old project files that are button actions on release and are saved as
// their bases.
#pragma once

#include "actions/Action.h"

class CPlayMovie : public CAction
{
    DECLARE_DYNCREATE(CPlayMovie)
public:
    CPlayMovie();

    BOOL HasAS3Code() const override { return TRUE; }
    BOOL IsUsableInAS3() const override { return TRUE; }
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    // ActionPlay.
    void WriteSwfActions(CExportSwf0* pWriter) override;

    // "Play movie"; the statement "play(); \r\n".
    void GetDescription(CString& text) const override;
    BOOL ContainsWord(const CString& word) const override;
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override;
    void WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out,
                               const CZivMovie* pMovie = nullptr) const override;
};

class CBtnPlayMovie : public CPlayMovie
{
    DECLARE_DYNCREATE(CBtnPlayMovie)
public:
    CBtnPlayMovie() = default;

    // Only the mouse events are edited, and not at the two HTML5 levels.
    BOOL HasEditor() const override;
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    // One button condition record holding the frame form's action.
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // The frame form's text and the events; "play".
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override;
};

class CPlayOnRelease : public CBtnPlayMovie
{
    DECLARE_DYNCREATE(CPlayOnRelease)
public:
    CPlayOnRelease() = default;

    // The old record is the tag alone: a play action on release.
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
};

class CStopMovie : public CAction
{
    DECLARE_DYNCREATE(CStopMovie)
public:
    CStopMovie();

    BOOL IsStopMovie() const override { return TRUE; }
    BOOL HasAS3Code() const override { return TRUE; }
    BOOL IsUsableInAS3() const override { return TRUE; }
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    // ActionStop.
    void WriteSwfActions(CExportSwf0* pWriter) override;

    // "Stop movie"; the statement "stop(); \r\n".
    void GetDescription(CString& text) const override;
    BOOL ContainsWord(const CString& word) const override;
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override;
    void WriteHtml5FrameScript(LPCTSTR timeline, int frame, CString& out,
                               const CZivMovie* pMovie = nullptr) const override;
};

class CBtnStopMovie : public CStopMovie
{
    DECLARE_DYNCREATE(CBtnStopMovie)
public:
    CBtnStopMovie() = default;

    BOOL HasEditor() const override;
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    // One button condition record holding the frame form's action.
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // The frame form's text and the events; "stop".
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    void WriteHtml5ButtonScript(LPCTSTR button, CString& out) const override;
};

class CStopOnRelease : public CBtnStopMovie
{
    DECLARE_DYNCREATE(CStopOnRelease)
public:
    CStopOnRelease() = default;

    // The old record is the tag alone: a stop action on release.
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
};

// The tell-target forms: the button action runs on the timeline of the
// clip named by m_strTarget. "$bplmtt$" / "$bstmtt$", the events record,
// "$tt$", the target.
class CBtnPlayMovieTellTarget : public CBtnPlayMovie
{
    DECLARE_DYNCREATE(CBtnPlayMovieTellTarget)
public:
    CBtnPlayMovieTellTarget();

    BOOL AddressesTarget() const override { return TRUE; }
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    // ActionSetTarget with the target, then ActionPlay.
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // "Play movie in ", the target, the events.
    void GetDescription(CString& text) const override;
};

class CBtnStopMovieTellTarget : public CBtnStopMovie
{
    DECLARE_DYNCREATE(CBtnStopMovieTellTarget)
public:
    CBtnStopMovieTellTarget();

    BOOL HasEditor() const override { return TRUE; }
    BOOL AddressesTarget() const override { return TRUE; }
    CAction* Clone() const override;
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // "Stop movie in ", the target, the events.
    void GetDescription(CString& text) const override;
};

// Stop sounds: all sounds of the player stop.
class CStopSounds : public CAction
{
    DECLARE_DYNCREATE(CStopSounds)
public:
    CStopSounds();

    BOOL HasAS3Code() const override { return TRUE; }
    CAction* Clone() const override;
    // "$sts$".
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    // ActionStopSounds.
    void WriteSwfActions(CExportSwf0* pWriter) override;

    // "Stop sounds"; the statement "SoundMixer.stopAll(); \r\n". No HTML5 form.
    void GetDescription(CString& text) const override;
    void WriteAS3Code(CString& code, const CZivMovie* pMovie = nullptr,
                      const CAS3Frames& frames = CAS3Frames()) const override;
    void WriteAS3Imports(CString& imports) const override;
};

class CBtnStopSounds : public CStopSounds
{
    DECLARE_DYNCREATE(CBtnStopSounds)
public:
    CBtnStopSounds() = default;

    BOOL HasEditor() const override { return TRUE; }
    CAction* Clone() const override;
    // "$bsts$", then the events record.
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // "Stop sounds" and the events; "stop sounds".
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
};

class CBtnStopSoundsTellTarget : public CBtnStopSounds
{
    DECLARE_DYNCREATE(CBtnStopSoundsTellTarget)
public:
    CBtnStopSoundsTellTarget() = default;

    BOOL AddressesTarget() const override { return TRUE; }
    CAction* Clone() const override;
    // "$bststt$", the events record, "$tt$", the target.
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // "Stop sounds in ", the target, the events.
    void GetDescription(CString& text) const override;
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
    BOOL Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    void WriteSwfActions(CExportSwf0* pWriter) override;
    BOOL Edit(BOOL bNew) override;

    // "On " and the events, or nothing when no event is set; "mouse event".
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
};

// Whether the application runs at one of the two HTML5 levels, where the
// movie-control button actions have nothing to edit.
BOOL QxIsHtml5SkillLevel();
