// CPreloaderEffect: the loading screen that the SWF export puts in front of
// the movie. A preloader is a scripted effect without the motion-script
// kind; each style names the folder of its frame scripts in m_name.
//
// CUserDefinedPreloader: a preloader whose frame scripts come from the
// author's own script class, named by m_name; it has no settings.
#pragma once

#include "effects/Effect.h"

class CPreloaderEffect : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(CPreloaderEffect)
public:
    CPreloaderEffect() = default;
    ~CPreloaderEffect() override = default;

    BOOL HasParameters() const override { return 1; }
    BOOL IsMotionScript() const override { return 0; }
    BOOL IsPreloader() const override { return 1; }
    // The styles write their tag line first and their own fields after
    // this; the base writes and reads nothing.
    int Save(ZivOutStream& out, CZivDoc* pDoc) override { (void)out; (void)pDoc; return 1; }
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override { (void)in; (void)pDoc; (void)line; return 1; }
    void GetClassName(CString& name) const override { name = m_name; }
    // Puts the style's settings in place of every marker line
    // "// customize here" of a frame script; nothing in the base.
    virtual void CustomizeScript(CString& script) const { (void)script; }
    // The style's kind and the settings that the ActionScript 1/2 export
    // reads: a style taken from another project file names the file, the
    // percentage of the movie to load before it plays and whether a
    // progress bar is shown; the base is none of these.
    virtual BOOL IsFilePreloader() const { return 0; }
    virtual CString GetPreloaderFile() const { return CString(); }
    virtual int GetLoadPercentage() const { return 100; }
    virtual BOOL HasProgressBar() const { return 0; }

    CString m_name;
};

class CUserDefinedPreloader : public CPreloaderEffect
{
    DECLARE_DYNCREATE(CUserDefinedPreloader)
public:
    CUserDefinedPreloader() = default;
    explicit CUserDefinedPreloader(LPCTSTR className) { m_name = className; }
    ~CUserDefinedPreloader() override = default;

    BOOL HasParameters() const override { return 0; }
    BOOL IsUserDefinedPreloader() const override { return 1; }
    // "$upr$", then "$cl$" and the class name.
    int Save(ZivOutStream& out, CZivDoc* pDoc) override;
    int Load(ZivInStream& in, CZivDoc* pDoc, char* line) override;
    int GetMinPlayerVersion() const override { return 9; }
    CEffect* Clone() const override { return new CUserDefinedPreloader(m_name); }
    void GetDescription(CString& text) const override { text = m_name; }
    void GetShortName(CString& text) const override { text = m_name; }
};
