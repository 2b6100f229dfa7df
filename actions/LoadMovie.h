// Loading another SWF movie into a level of the player (CLoadMovie) and
// unloading the movie of a level (CUnloadMovie), as frame actions and as
// button actions. Both are ActionGetURL records whose window is the level,
// "_level" and its number; they have no ActionScript 3 or HTML5 form.
#pragma once

#include "actions/Action.h"
#include "actions/ButtonForm.h"

class CLoadMovie : public CAction
{
    DECLARE_DYNCREATE(CLoadMovie)
public:
    CLoadMovie();

    BOOL HasEditor() const override { return TRUE; }
    BOOL AddressesTarget() const override { return TRUE; }
    BOOL IsLoadMovie() const override { return TRUE; }
    int GetLevel() const override { return m_nLevel; }
    void SetLevel(int level) override { m_nLevel = level; }
    void GetURL(CString& url) const override { url = m_strURL; }
    void SetURL(LPCTSTR url) override { m_strURL = url; }
    CAction* Clone() const override;
    // "$lom$", "$url$", the URL, "$lev$", the level.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // ActionGetURL of the URL into "_level<n>".
    void WriteSwfActions(CExportSwf0* pWriter) override;

    CString m_strURL;
    int m_nLevel = 1;
    BOOL Edit(BOOL bNew) override;

protected:
    // The record under the tag; both load-movie classes name CLoadMovie
    // in their messages.
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag) const;
    int LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass = nullptr);

public:
    // "Load ", the URL, " at level " and the level.
    void GetDescription(CString& text) const override;
};

// "$blom$", the fields, the events record; the frame form's text and the
// events; "load".
class CBtnLoadMovie : public TButtonForm<CLoadMovie>
{
    DECLARE_DYNCREATE(CBtnLoadMovie)
public:
    CBtnLoadMovie();

    CAction* Clone() const override;
    BOOL Edit(BOOL bNew) override;
};

class CUnloadMovie : public CAction
{
    DECLARE_DYNCREATE(CUnloadMovie)
public:
    CUnloadMovie();

    BOOL HasEditor() const override { return TRUE; }
    int GetLevel() const override { return m_nLevel; }
    void SetLevel(int level) override { m_nLevel = level; }
    CAction* Clone() const override;
    // "$ulm$", "$lev$", the level.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // ActionGetURL of an empty URL into "_level<n>".
    void WriteSwfActions(CExportSwf0* pWriter) override;

    int m_nLevel = 1;
    BOOL Edit(BOOL bNew) override;

protected:
    // The record under the tag: "$lev$", the level; both unload-movie
    // classes name CUnloadMovie in their messages.
    BOOL SaveFields(ZivOutStream& out, LPCTSTR tag) const;
    int LoadFields(ZivInStream& in, char* line, LPCTSTR messageClass = nullptr);

public:
    // "Unload movie at level " and the level.
    void GetDescription(CString& text) const override;
};

// "$bulm$", "$lev$", the level, the events record; the frame form's text
// and the events; "unload".
class CBtnUnloadMovie : public TButtonForm<CUnloadMovie>
{
    DECLARE_DYNCREATE(CBtnUnloadMovie)
public:
    CBtnUnloadMovie();

    CAction* Clone() const override;
    BOOL Edit(BOOL bNew) override;
};

// "_level" and the level in decimal.
CString QxLevelTarget(int level);
