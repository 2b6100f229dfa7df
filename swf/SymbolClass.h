// CSymbolClass: one entry of the document's symbol-class list, which the
// SymbolClass records of an ActionScript 3 file write as pairs of a character
// id and a fully qualified class name. The kind of an entry decides where its
// character id comes from: a clip's class takes its timeline's export id, the
// generated clip of a motion script its object's, the main clip inside that
// clip its object's minus 1, and every other kind the id it was made with.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

class CShapeParent;
class CZivMovie;

class CSymbolClass : public CObject
{
    DECLARE_DYNAMIC(CSymbolClass)
public:
    CSymbolClass(const CString& symbolName, const CString& className, const CString& qualifiedName,
                 int characterId)
        : characterId(characterId), symbolName(symbolName), className(className), qualifiedName(qualifiedName)
    {
    }
    ~CSymbolClass() override = default;

    virtual BOOL IsMotionScriptClip() const { return 0; }
    virtual BOOL IsMotionScriptMainClip() const { return 0; }
    virtual CShapeParent* GetMotionScriptObject() const { return nullptr; }
    virtual CZivMovie* GetMovie() const { return nullptr; }

    // The character id the SymbolClass record pairs with the class.
    int GetCharacterId() const;

    int mainTimelineClass = 0;   // the entry of "MainTimeline": written ahead of a preloader
    int written = 0;             // set once a SymbolClass record holds the entry
    int characterId;
    CString symbolName;
    CString className;
    CString qualifiedName;
};

// The generated clip of an ActionScript 3 motion script, and the main clip
// inside it; both keep the object that carries the script (not owned).
class CMotionScriptMCSymbolClass : public CSymbolClass
{
    DECLARE_DYNAMIC(CMotionScriptMCSymbolClass)
public:
    CMotionScriptMCSymbolClass(const CString& symbolName, const CString& className, const CString& qualifiedName,
                               CShapeParent* pObject, int characterId)
        : CSymbolClass(symbolName, className, qualifiedName, characterId), m_pObject(pObject)
    {
    }
    BOOL IsMotionScriptClip() const override { return 1; }
    CShapeParent* GetMotionScriptObject() const override { return m_pObject; }

private:
    CShapeParent* m_pObject;
};

class CMotionScriptMainMCSymbolClass : public CSymbolClass
{
    DECLARE_DYNAMIC(CMotionScriptMainMCSymbolClass)
public:
    CMotionScriptMainMCSymbolClass(const CString& symbolName, const CString& className,
                                   const CString& qualifiedName, CShapeParent* pObject, int characterId)
        : CSymbolClass(symbolName, className, qualifiedName, characterId), m_pObject(pObject)
    {
    }
    BOOL IsMotionScriptMainClip() const override { return 1; }
    CShapeParent* GetMotionScriptObject() const override { return m_pObject; }

private:
    CShapeParent* m_pObject;
};

// A class generated from a package file, bound to the id it was made with.
class CPackageSymbolClass : public CSymbolClass
{
    DECLARE_DYNAMIC(CPackageSymbolClass)
public:
    using CSymbolClass::CSymbolClass;
};

// The class of a clip timeline (not owned).
class CMovieSymbolClass : public CSymbolClass
{
    DECLARE_DYNAMIC(CMovieSymbolClass)
public:
    CMovieSymbolClass(const CString& symbolName, const CString& className, const CString& qualifiedName,
                      CZivMovie* pMovie, int characterId)
        : CSymbolClass(symbolName, className, qualifiedName, characterId), m_pMovie(pMovie)
    {
    }
    CZivMovie* GetMovie() const override { return m_pMovie; }

private:
    CZivMovie* m_pMovie;
};

// The class of a 3D sprite definition that plays once, bound to the id it
// was made with; the clip's frame count, whose last frame the class stops
// on.
class C3DSpriteSymbolClass : public CSymbolClass
{
    DECLARE_DYNAMIC(C3DSpriteSymbolClass)
public:
    C3DSpriteSymbolClass(const CString& symbolName, const CString& className, const CString& qualifiedName,
                         int characterId, int frames)
        : CSymbolClass(symbolName, className, qualifiedName, characterId), m_nFrames(frames)
    {
    }
    int GetFrameCount() const { return m_nFrames; }

private:
    int m_nFrames;
};
