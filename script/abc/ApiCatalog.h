// What the ActionScript 3 compiler knows of the player's own API, as fixed
// tables compiled into the program:
//
// - the name catalogue: every class and package-level function of the
//   player's flash.* packages with its package, for version 9 movies and,
//   with the names that came with version 10, for version 10 movies. The
//   project keeps a hash map built from it (CZivProject::BuildAS3Catalogue);
//   the top-level classes (Object, Array, XML ...) are not in it;
// - the member types: the declared type of a property or method result of
//   a player class, found by walking up the class's bases; the bases come
//   from the caller (the document's class registry);
// - the parameter types of the few player methods whose arguments the
//   compiler converts.
//
// A type of the top-level package (empty) or of a flash.* package counts as
// the player's: its members are public, so their namespace is empty, and
// the compiler asks these tables, not a symbol table, about them.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"

#include <functional>

// The catalogue a movie of that SWF version uses: 10 from version 10 on,
// else 9.
int QxAS3CatalogueVersion(int swfVersion);
// The bucket count of the document's hash map of that catalogue.
UINT QxAS3CatalogueHashSize(int catalogueVersion);
// Calls fn (name, package) for every name of the catalogue of that version
// (9 or 10), package by package.
void QxForEachAS3CatalogueName(int catalogueVersion, const std::function<void(const char*, const char*)>& fn);
// Appends the names that exactly that package holds at that version, in
// the catalogue's order: what an import of package.* makes known. A
// package is not a prefix of another (flash.text holds no name of
// flash.text.engine).
void QxAppendAS3PackageNames(const CString& package, int catalogueVersion, CStringArray& names);

// Whether a type of that package is one of the player's: the top-level
// package (empty) or a package beginning with "flash.".
BOOL QxIsAS3BuiltinPackage(const CString& package);

// Gives the base of a class (package, name) through the outs and answers
// TRUE, or answers FALSE when the class has no registered base.
using QxAS3BaseOf = std::function<BOOL(const CString& package, const CString& className, CString& basePackage,
                                       CString& baseName)>;

// The declared type of a member of a player class: TRUE with the type's
// name and package (empty for a top-level type, "*" for the any-type);
// FALSE with both outs emptied when the tables do not know the member. The
// walk goes to the base where a class's row says so, at most 100 steps;
// when it runs out of steps it answers FALSE and leaves the outs as they
// were.
BOOL QxAS3BuiltinMemberType(const CString& className, const CString& package, const CString& member,
                            const QxAS3BaseOf& baseOf, CString& typeName, CString& typePackage);

// The parameter types of a member function of a player class, where the
// tables hold the member: TRUE, with one type name and package appended per
// parameter (none for the members whose arguments stay as they are); FALSE
// when the tables do not hold that member.
BOOL QxAS3BuiltinParameterTypes(const CString& typeName, const CString& package, const CString& member,
                                CStringArray& types, CStringArray& typePackages);

// The value of a constant of a player class that a parameter default may
// name (Number.MAX_VALUE, StageAlign.TOP_LEFT, Keyboard.SPACE): TRUE with
// a number, or with bString set a string in text; FALSE when the tables
// do not hold it.
BOOL QxAS3BuiltinConstant(const CString& className, const CString& name, double& number, CString& text,
                          BOOL& bString);

// Whether every object has a member of that name (Object's methods and
// constructor); with bClassObject, also every class object (prototype,
// length).
BOOL QxAS3IsObjectMember(const CString& member, BOOL bClassObject);
// The sealed player classes whose members the tables list in full: the
// display objects and drawing, shaders and the drawing data, the events,
// geometry (Matrix3D and the 3D helpers too), sound and video, loading and
// the network, filters, text fields and formats, the text engine, context
// menus, printing, accessibility, the IME, the legacy XML classes
// (XMLDocument, XMLNode), ByteArray, Timer, the player's static classes
// (Capabilities, Security, System, Mouse, Keyboard, ExternalInterface),
// the classes of constants (BlendMode, StageAlign, Endian ...), the
// clipboard, the sampler's classes, the player's interfaces
// (IEventDispatcher, IDataInput ...), String, Math, Number, int, uint,
// Boolean, Namespace and QName. Dynamic classes (MovieClip, Dictionary,
// URLVariables, StyleSheet, ID3Info, NetStreamPlayOptions, ShaderData,
// ShaderInput, ShaderParameter, the errors, XML, Array, Vector) take any
// member and are not listed, nor is Proxy, whose subclasses answer names of
// their own choosing.
BOOL QxAS3IsListedSealedClass(const CString& className, const CString& package);
// Whether a player class is, through the bases the sealed classes' list
// gives them, that class or a subclass of it (by names, as the parser
// compares them): TextElement is a ContentElement, ShaderFilter a
// BitmapFilter.
BOOL QxAS3PlayerClassExtends(const CString& className, const CString& baseName);
// The player classes that implement a player interface (IEventDispatcher,
// IBitmapDrawable, the drawing data's interfaces, IDataInput, IDataOutput),
// appended; their subclasses implement it too. FALSE, nothing appended,
// when the name is no player interface.
BOOL QxAS3PlayerInterfaceImplementers(const CString& interfaceName, CStringArray& classes);
// Whether such a class surely has no member of that name at that catalogue
// version (9 or 10): instance members are looked for in the class and its
// bases, up to Object; static ones (bStatic) in the class alone, where its
// statics are listed. FALSE for any class the tables do not list in full.
BOOL QxAS3SealedClassLacksMember(const CString& className, const CString& package, const CString& member,
                                 BOOL bStatic, int catalogueVersion);
