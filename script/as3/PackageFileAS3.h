// What the build of a class file offers beyond its package file
// (ScriptContainer.h): the signature of a method record taken from its
// function's declared variables, the embedded asset that Embed metadata on
// a Class variable asks for, and the check for class files that failed.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <functional>

class CMethodInfoAS3;
class CPackageFile;
class CSymbolHolder;
class CZivProject;
class Cfunction_general;

// The parameter types, optional values, need-rest and need-arguments flags
// and, when the function needs an activation object, its activation traits
// (one slot per parameter and declared local, numbered from 1 in
// declaration order, named in the package-internal namespace of strPackage).
// A string default that names a constant of the symbol table's script
// takes that constant's value. Nothing without a function.
void QxBuildMethodSignature(CMethodInfoAS3* pMethod, Cfunction_general* pFunction, CSymbolHolder* pSymbols,
                            const CString& strPackage);

// The class an embedded file becomes: its name, the file, the package, and
// the player class it extends, chosen by the file's extension.
struct QxEmbeddedAsset
{
    enum Kind { kBinary, kSound, kBitmap, kFont };
    Kind kind = kBinary;
    CString className;      // the declaring class, "_", the file title (first letter upper-case)
    CString path;           // where the file was found
    CString package;
    CString baseName;       // ByteArray, Sound, BitmapData or Font
    CString basePackage;
    CString qualifiedBase;  // basePackage "." baseName
    CString fontName;
};

// Finds the file of an Embed source for class strClass of package
// strPackage: under the document's folder as written, then under the
// package's folder there, then under the application's core-classes
// folder. FALSE, after the message "Can't find binary file" with the last
// path tried, when it is in none of them.
BOOL QxResolveEmbeddedAsset(CZivProject* pProject, const CString& strSource, const CString& strFontName,
                            const CString& strClass, const CString& strPackage, QxEmbeddedAsset& asset);

// The declaration of the generated class of an embedded asset (the
// generated-classes builder installs it); without one the asset is only
// kept in the document's embed list.
using QxAssetClassDeclarer = std::function<void(CZivProject*, const QxEmbeddedAsset&)>;
void QxSetAssetClassDeclarer(QxAssetClassDeclarer declarer);

// The first class file of the document's build that did not compile (its
// first error has been shown), or none.
CPackageFile* QxFindFailedPackageFile(const CZivProject* pProject);
