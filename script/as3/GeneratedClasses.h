// Package files whose ActionScript 3 source the program writes itself
// instead of reading it from the class paths: the instance classes of placed
// objects that need set-up at run time (a button without a class of its
// own, an imported SWF loaded at run time, a video, a text field with a
// scroll bar), the loader class that plays an ActionScript 1 or 2 SWF kept
// as bytes, and the classes that bind an embedded file to a player class
// (bitmap, sound, font, binary data, library font, byte array).
//
// Each kind builds its text in LoadSource; the text is then parsed and
// compiled like any class file (CPackageFile::Compile). Every line of the
// text ends with a blank and CR LF. Text that comes from the project (file
// paths, SWF parameters, skin and font names) enters the source only as
// string literals with their special characters escaped; names that the
// text uses as class, package or instance names must be identifiers, and a
// kind whose names are not answers 0 from LoadSource, so that no class is
// made of it.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"
#include "script/as3/ScriptContainer.h"

#include <vector>

class CAS3ComponentInfo;
class CAction;
class CShapeParent;
class CTextField;
class CZivMovie;

// The text as an ActionScript string literal in the quote given: the quotes
// around it, and inside a backslash before each backslash and quote of
// either kind, \r, \n and \t for those characters and \xHH for the other
// control characters. Bytes of multibyte characters are kept.
CString QxAS3StringLiteral(const CString& text, char quote = '"');
// An identifier the compiler takes as a name: a letter, "_" or "$" (or a
// multibyte character) first, then those or digits, and no reserved word.
BOOL QxIsAS3Identifier(const CString& name);
// One or more identifiers joined by single dots ("qx.components").
BOOL QxIsAS3DottedName(const CString& name);
// "0x" and the red, green and blue bytes of the colour as two lower-case
// hexadecimal digits each.
CString QxAS3ColorToHex(COLORREF color);
// The file name of a path: the text after its last "\" or "/", the whole
// path when it has neither.
CString QxAS3FileNameOfPath(const CString& path);

// One filter of the ActionScript 3 generation on a placed object: the
// statements that assign the new filter object to the variable filter, and
// whether the filter needs the size of the object it decorates.
struct QxAS3FilterSource
{
    CString creation;
    BOOL bWantsObjectSize = FALSE;
};

// The base of the kinds below: its package needs no class folder, and
// LoadSource writes the text.
class CGeneratedPackageFile : public CPackageFile
{
public:
    CGeneratedPackageFile(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName)
        : CPackageFile(pSymbols, pPackage, strClassName)
    {
        m_bGeneratedPackage = 1;
    }
    int IsGenerated() const override { return 1; }
    // The class text; 0, with the text left empty, when the kind cannot
    // write it (a missing skin, a name that is no identifier).
    BOOL LoadSource(CZivProject* pProject, CString& strSource) override;

protected:
    virtual BOOL WriteSource(CZivProject* pProject, CString& strSource) = 0;
};

// The clip of a 3D effect that plays once: a movie clip that stops on its
// last frame.
class CPackage3dClipClass : public CGeneratedPackageFile
{
public:
    CPackage3dClipClass(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName, int nFrames)
        : CGeneratedPackageFile(pSymbols, pPackage, strClassName), m_nFrames(nFrames)
    {
    }

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;

private:
    int m_nFrames;
};

// -- Instance classes, in the package of the package record (qx.instances)

// The shared frame of the instance classes: package, imports, the class
// with its constructor, the set-up function when there is a body, the
// trailing text and the two closing braces.
class CInstancePackageFile : public CGeneratedPackageFile
{
public:
    using CGeneratedPackageFile::CGeneratedPackageFile;

    // The filters of the placed object, in its order; the builder that
    // makes the file fills them.
    std::vector<QxAS3FilterSource> m_Filters;
    // The object's native filters, which each placement of the object sets
    // anew: with any, the filters above are kept behind them.
    int m_nNativeFilters = 0;

protected:
    BOOL WriteFrame(CString& strSource, const CString& strImports, const CString& strBaseClass,
                    const CString* pSetupBody, const CString& strTrailing) const;
    // "import qx.filters.*; " when the object has filters.
    void WriteFiltersImport(CString& strText) const;
    // The statements that build the object's filter list; with a size (a
    // component) the filters that want it are given the object's whole
    // pixels, or told to measure the object when both are 0.
    void WriteFiltersBlock(CString& strText, BOOL bWithSize = FALSE, float fWidth = 0, float fHeight = 0) const;
};

// A placed component extends its component class; the set-up draws it
// with its skin and its current values. The skin comes from the project
// (swf/As3GeneratedClasses.cpp): a missing skin is reported and "Azure"
// taken instead; without that one too there is no class.
class CPackageComponentInstance : public CInstancePackageFile
{
public:
    CPackageComponentInstance(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                              const CString& strBaseClassName, CShapeParent* pComponent, float fWidth, float fHeight)
        : CInstancePackageFile(pSymbols, pPackage, strClassName), m_strBaseClassName(strBaseClassName),
          m_pComponent(pComponent), m_fWidth(fWidth), m_fHeight(fHeight)
    {
    }
    // The text with the skin's entry for the component (none: no imports,
    // set-up or events of the skin).
    BOOL WriteSourceWithSkin(CString& strSource, const CString& strSkinName,
                             const CAS3ComponentInfo* pInfo) const;

    CString m_strBaseClassName;
    CShapeParent* m_pComponent = nullptr;   // not owned
    float m_fWidth = 0;                     // the object's size on the stage
    float m_fHeight = 0;

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;
};

// A button without a class of its own extends GUI_Button, whose set-up
// connects each of the button's actions to the mouse events it runs on; a
// button whose clip has a class extends that class instead.
class CPackageButtonInstance : public CInstancePackageFile
{
public:
    CPackageButtonInstance(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                           CShapeParent* pButton, CZivMovie* pOwner)
        : CInstancePackageFile(pSymbols, pPackage, strClassName), m_pButton(pButton), m_pOwner(pOwner)
    {
    }
    // The name of the handler written for the button's action i
    // ("__event" and its number from 1); empty before the text is written
    // and when the button has its own class.
    CString GetHandlerName(int i) const;

    CShapeParent* m_pButton = nullptr;   // not owned
    CZivMovie* m_pOwner = nullptr;       // the timeline holding the button; not owned

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;

private:
    CStringArray m_HandlerNames;
};

// An imported SWF loaded at run time: the set-up loads its file.
class CPackageImportSwfInstance : public CInstancePackageFile
{
public:
    CPackageImportSwfInstance(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                              CShapeParent* pSwfObject)
        : CInstancePackageFile(pSymbols, pPackage, strClassName), m_pSwfObject(pSwfObject)
    {
    }
    CShapeParent* m_pSwfObject = nullptr;   // not owned

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;
};

// A video clip object: the set-up sizes the player and plays the file.
class CPackageImportFlvInstance : public CInstancePackageFile
{
public:
    CPackageImportFlvInstance(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                              CShapeParent* pVideoObject)
        : CInstancePackageFile(pSymbols, pPackage, strClassName), m_pVideoObject(pVideoObject)
    {
    }
    CShapeParent* m_pVideoObject = nullptr;   // not owned

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;
};

// A text field with a scroll bar: the set-up draws the bar in the field's
// colours and skin and ties it to the field. The skin comes from the
// project (swf/As3GeneratedClasses.cpp): a missing skin is reported and
// "Azure" taken instead; without that one too there is no class.
class CPackageTextFieldSBInstance : public CInstancePackageFile
{
public:
    CPackageTextFieldSBInstance(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                                CTextField* pTextField)
        : CInstancePackageFile(pSymbols, pPackage, strClassName), m_pTextField(pTextField)
    {
    }
    // The text of a field with the skin's scroll-bar set-up text.
    BOOL WriteSourceWithSkin(CString& strSource, const CString& strSkinName, const CString& strSkinSetup) const;

    CTextField* m_pTextField = nullptr;   // not owned
    // The name the field is placed under in the file being written, when
    // the export gave it one of its own; else the field's name is used.
    CString m_strPlacedName;

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;
};

// -- Classes in a package of their own

// A clip that loads an ActionScript 1 or 2 SWF from the bytes of the
// class bytesPackage.bytesClassName and shows it.
class CPackageAS1SwfInstance : public CGeneratedPackageFile
{
public:
    CPackageAS1SwfInstance(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                           const CString& strOwnPackage, const CString& strBytesClassName,
                           const CString& strBytesPackage)
        : CGeneratedPackageFile(pSymbols, pPackage, strClassName), m_strOwnPackage(strOwnPackage),
          m_strBytesClassName(strBytesClassName), m_strBytesPackage(strBytesPackage)
    {
    }
    CString m_strOwnPackage;
    CString m_strBytesClassName;
    CString m_strBytesPackage;

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;
};

// The class of an embedded file: an Embed tag naming the file above a
// class that extends the player class importName.
class CPackageEmbedAsset : public CGeneratedPackageFile
{
public:
    enum Kind { kindBitmap, kindSizedBitmap, kindSound, kindFont, kindBinary, kindFontLibrary, kindByteArray };

    CPackageEmbedAsset(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName, Kind kind,
                       const CString& strSource, const CString& strOwnPackage, const CString& strImportName,
                       const CString& strFontName = CString())
        : CGeneratedPackageFile(pSymbols, pPackage, strClassName), m_nKind(kind), m_strSource(strSource),
          m_strOwnPackage(strOwnPackage), m_strImportName(strImportName), m_strFontName(strFontName)
    {
    }
    Kind m_nKind;
    CString m_strSource;       // the embedded file's path (a library font: its description)
    CString m_strOwnPackage;   // the dotted package of the class
    CString m_strImportName;   // the player class it extends, qualified
    CString m_strFontName;     // fonts: the name the Embed tag gives the font

protected:
    BOOL WriteSource(CZivProject* pProject, CString& strSource) override;
};

class CPackageEmbedBitmap : public CPackageEmbedAsset
{
public:
    // bSized: the constructor takes the width and height of the bitmap.
    CPackageEmbedBitmap(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                        const CString& strSource, const CString& strOwnPackage, const CString& strImportName,
                        int bSized)
        : CPackageEmbedAsset(pSymbols, pPackage, strClassName, bSized ? kindSizedBitmap : kindBitmap, strSource,
                             strOwnPackage, strImportName)
    {
    }
};

class CPackageEmbedSound : public CPackageEmbedAsset
{
public:
    CPackageEmbedSound(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                       const CString& strSource, const CString& strOwnPackage, const CString& strImportName)
        : CPackageEmbedAsset(pSymbols, pPackage, strClassName, kindSound, strSource, strOwnPackage, strImportName)
    {
    }
};

class CPackageEmbedFont : public CPackageEmbedAsset
{
public:
    CPackageEmbedFont(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                      const CString& strSource, const CString& strOwnPackage, const CString& strImportName,
                      const CString& strFontName)
        : CPackageEmbedAsset(pSymbols, pPackage, strClassName, kindFont, strSource, strOwnPackage, strImportName,
                             strFontName)
    {
    }
};

class CPackageEmbedBinary : public CPackageEmbedAsset
{
public:
    CPackageEmbedBinary(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                        const CString& strSource, const CString& strOwnPackage, const CString& strImportName)
        : CPackageEmbedAsset(pSymbols, pPackage, strClassName, kindBinary, strSource, strOwnPackage, strImportName)
    {
    }
};

// A font of the document's library; the source is the font's description
// (face, weight, italic flag and character set joined by "#", then ".fon").
class CPackageFontLibrary : public CPackageEmbedAsset
{
public:
    CPackageFontLibrary(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                        const CString& strSource, const CString& strOwnPackage, const CString& strImportName)
        : CPackageEmbedAsset(pSymbols, pPackage, strClassName, kindFontLibrary, strSource, strOwnPackage,
                             strImportName)
    {
    }
};

class CPackageEmbedByteArray : public CPackageEmbedAsset
{
public:
    CPackageEmbedByteArray(CSymbolHolder* pSymbols, CPackageAS3* pPackage, const CString& strClassName,
                           const CString& strSource, const CString& strOwnPackage, const CString& strImportName)
        : CPackageEmbedAsset(pSymbols, pPackage, strClassName, kindByteArray, strSource, strOwnPackage,
                             strImportName)
    {
    }
};
