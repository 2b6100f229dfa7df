// The text of the generated class files (see GeneratedClasses.h). The skin
// look-up of the text field with a scroll bar is the project's
// (swf/As3GeneratedClasses.cpp).
#include "script/as3/GeneratedClasses.h"

#include "actions/Action.h"
#include "actions/ScriptActions.h"
#include "common/Numbers.h"
#include "components/AS3ComponentSkin.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "script/as3/ClassHierarchy.h"
#include "script/as3/SymbolHolder.h"
#include "text/shapes/TextField.h"

#include <cmath>
#include <algorithm>
#include <iterator>

namespace {

// The blank before the break is part of each line end. This is a plain char pointer, so a literal
// joined to it must first be wrapped in a CString, as in CString("}") + kLineEnd; two bare
// pointers cannot be added.
constexpr const char* kLineEnd = " \r\n";

// Words the compiler never takes as a name.
const char* const kReservedWords[] = {
    "as",        "break",      "case",   "catch",     "class",   "const",  "continue", "default",
    "delete",    "do",         "else",   "extends",   "false",   "finally", "for",     "function",
    "if",        "implements", "import", "in",        "instanceof", "interface", "internal", "is",
    "native",    "new",        "null",   "package",   "private", "protected", "public", "return",
    "super",     "switch",     "this",   "throw",     "to",      "true",   "try",      "typeof",
    "use",       "var",        "void",   "while",     "with",
};

// Bytes from 0x80 up count as letters, so a name in a multi-byte encoding passes byte by byte
// without being decoded. The parameter must be unsigned: as a signed char such a byte would be
// negative and fail the last test.
bool IsNameStart(unsigned char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '$' || ch >= 0x80;
}

bool IsNamePart(unsigned char ch)
{
    return IsNameStart(ch) || (ch >= '0' && ch <= '9');
}

// For package names: the empty text stands for the top-level package and is accepted here, while
// QxIsAS3DottedName alone refuses it.
BOOL IsEmptyOrDottedName(const CString& name)
{
    return name.IsEmpty() || QxIsAS3DottedName(name);
}

// The package of the generated class as the package record names it.
CString RecordPackage(const CPackageAS3* pPackage)
{
    // Without a record the class goes to the top-level package, written as "package  {".
    return pPackage ? pPackage->GetName() : CString();
}

} // namespace

// ---------------------------------------------------------------------------
// Text helpers

CString QxAS3StringLiteral(const CString& text, char quote)
{
    // Both kinds of quote are escaped whichever one encloses the text, so the result is valid with
    // either delimiter and the delimiter can be changed without touching the loop.
    CString literal(quote);
    for (int i = 0; i < text.GetLength(); ++i) {
        // Read as unsigned so that bytes from 0x80 up are not taken for control characters by the
        // test below and are copied unchanged.
        const auto ch = static_cast<unsigned char>(text[i]);
        switch (ch) {
        case '\\': literal += "\\\\"; break;
        case '"': literal += "\\\""; break;
        case '\'': literal += "\\'"; break;
        case '\r': literal += "\\r"; break;
        case '\n': literal += "\\n"; break;
        case '\t': literal += "\\t"; break;
        default:
            // Other control characters become two-digit hexadecimal escapes: byte 1 is written as
            // \x01 and byte 127 as \x7f. Two digits are needed, as the escape takes exactly two.
            if (ch < 0x20 || ch == 0x7F)
                literal.AppendFormat("\\x%02x", ch);
            else
                literal += static_cast<char>(ch);
        }
    }
    literal += quote;
    return literal;
}

// Tells whether a text can be written as a bare name in generated source. The writers below call
// it before they add a name to the text, so a blank, quote or brace in a name makes them fail
// instead of producing broken code.
BOOL QxIsAS3Identifier(const CString& name)
{
    if (name.IsEmpty() || !IsNameStart(static_cast<unsigned char>(name[0])))
        return FALSE;
    for (int i = 1; i < name.GetLength(); ++i)
        if (!IsNamePart(static_cast<unsigned char>(name[i])))
            return FALSE;
    // The comparison is exact and case-sensitive: "default" is refused, "Default" passes.
    for (const char* pWord : kReservedWords)
        if (name == pWord)
            return FALSE;
    return TRUE;
}

// Checks each part between dots as an identifier of its own. For "a.b" the first dot is at 1, so
// "a" is tested and start becomes 2; no further dot is found, "b" is tested and the answer is
// TRUE. An empty part fails, which rules out "", ".a", "a." and "a..b", and so does a reserved
// word in any place, as in "a.default".
BOOL QxIsAS3DottedName(const CString& name)
{
    int start = 0;
    for (;;) {
        const int dot = name.Find('.', start);
        const CString part = dot < 0 ? name.Mid(start) : name.Mid(start, dot - start);
        if (!QxIsAS3Identifier(part))
            return FALSE;
        if (dot < 0)
            return TRUE;
        start = dot + 1;
    }
}

// The helper gives the digits; the 0x in front makes them an ActionScript number literal that can
// stand directly in generated code.
CString QxAS3ColorToHex(COLORREF color)
{
    CString digits;
    ColorToHexString(color, digits);
    return "0x" + digits;
}

CString QxAS3FileNameOfPath(const CString& path)
{
    // Both separators are searched because a path may mix them, and the later one counts: in
    // a\b/c.swf they are at 1 and 3, so the result is c.swf. When neither occurs both searches
    // give -1 and the whole path is returned; a path ending in a separator gives an empty name.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

// ---------------------------------------------------------------------------
// CGeneratedPackageFile

BOOL CGeneratedPackageFile::LoadSource(CZivProject* pDoc, CString& strSource)
{
    // The writers append to the string they are given, so it has to be emptied first. It is
    // emptied again on failure, so the caller gets either a whole class or no text at all.
    strSource.Empty();
    if (WriteSource(pDoc, strSource))
        return TRUE;
    strSource.Empty();
    return FALSE;
}

// ---------------------------------------------------------------------------
// CInstancePackageFile

BOOL CInstancePackageFile::WriteFrame(CString& strSource, const CString& strImports, const CString& strBaseClass,
                                      const CString* pSetupBody, const CString& strTrailing) const
{
    // Builds the class around the parts its callers prepare: imports inside the package block, a
    // constructor that only calls super, an optional __setup override, then strTrailing. The names
    // are checked before the first append, so a failure leaves strSource as it was. The base class
    // must be a bare name, without a package; its package has to be covered by strImports.
    const CString strPackage = RecordPackage(m_pPackageRecord);
    if (!IsEmptyOrDottedName(strPackage) || !QxIsAS3Identifier(m_strClassName) || !QxIsAS3Identifier(strBaseClass))
        return FALSE;
    strSource += "package " + strPackage + " {" + kLineEnd;
    strSource += strImports;
    strSource += "public class " + m_strClassName + " extends " + strBaseClass + " {" + kLineEnd;
    strSource += "public function " + m_strClassName + "():void {" + kLineEnd;
    strSource += CString("  super();") + kLineEnd;
    strSource += CString("}") + kLineEnd;
    // A null pointer and an empty text differ here: null leaves the override out, while an empty
    // body still writes an empty __setup.
    if (pSetupBody) {
        strSource += CString("override protected function __setup():void {") + kLineEnd;
        strSource += *pSetupBody;
        strSource += CString("}") + kLineEnd;
    }
    // Still inside the class body, so this text has to consist of whole members, such as event
    // handler functions. The two braces after it close the class and the package.
    strSource += strTrailing;
    strSource += CString("}") + kLineEnd;
    strSource += CString("}") + kLineEnd;
    return TRUE;
}

void CInstancePackageFile::WriteFiltersImport(CString& strText) const
{
    // Same condition as in WriteFiltersBlock: a class that writes the block needs this import
    // among its imports.
    if (!m_Filters.empty())
        strText += CString("import qx.filters.*;") + kLineEnd;
}

// Writes statements for the body of __setup. They take the object's present filters, push the new
// ones behind them and assign the array back. The assignment matters: reading filters of a display
// object gives a copy, so pushing alone would change nothing on screen.
void CInstancePackageFile::WriteFiltersBlock(CString& strText, BOOL bWithSize, float fWidth, float fHeight) const
{
    if (m_Filters.empty())
        return;
    strText += CString("var filterArray:Array = filters;") + kLineEnd;
    strText += CString("var filter:*;") + kLineEnd;
    // Only whole pixels count: an object of 0.4 by 0.7 measures itself.
    const int nWidth = static_cast<int>(std::trunc(fWidth));
    const int nHeight = static_cast<int>(std::trunc(fHeight));
    for (const QxAS3FilterSource& filter : m_Filters) {
        // Nothing is added after the creation text, and the lines that follow work on the variable
        // filter, so the text must end its own statement and leave the new object in that
        // variable.
        strText += filter.creation;
        if (bWithSize && filter.bWantsObjectSize) {
            // One whole pixel in either direction is enough: 100.9 by 0.5 writes 100 and 0. Only
            // when both are cut to 0 is the object measured at run time through sizeTo.
            if (nWidth != 0 || nHeight != 0) {
                strText.AppendFormat("filter.objectWidth = %d;%s", nWidth, kLineEnd);
                strText.AppendFormat("filter.objectHeight = %d;%s", nHeight, kLineEnd);
            } else {
                strText += CString("filter.sizeTo(this);") + kLineEnd;
            }
        }
        strText += CString("filterArray.push(filter);") + kLineEnd;
    }
    strText += CString("filters = filterArray;") + kLineEnd;
    // m_nNativeFilters only decides whether the call is written; the number passed is that of all
    // filters pushed above. The array may begin with filters the object already had, so this
    // number marks how many at its end came from this block.
    if (m_nNativeFilters > 0)
        strText.AppendFormat("FilterKeeper.keep(this, filterArray, %d);%s", static_cast<int>(m_Filters.size()),
                             kLineEnd);
}

// ---------------------------------------------------------------------------
// CPackageComponentInstance

BOOL CPackageComponentInstance::WriteSourceWithSkin(CString& strSource, const CString& strSkinName,
                                                    const CAS3ComponentInfo* pInfo) const
{
    // The skin's three texts go to three places: the imports to the head of the file, the setup to
    // MakeSetupCode, and the events behind __setup as members of the class. Without pInfo all
    // three stay empty and the class is still written.
    if (!m_pComponent)
        return FALSE;
    CString strSkinImports;
    CString strSkinSetup;
    CString strSkinEvents;
    if (pInfo) {
        strSkinImports = pInfo->m_strImports;
        strSkinSetup = pInfo->m_strSetup;
        strSkinEvents = pInfo->m_strEvents;
        CString strComponentClass;
        // A media player gets the flash.media import in addition to the skin's. It starts with a
        // line break of its own, so it does not depend on how the skin's import text ends.
        m_pComponent->GetAS3ComponentClass(strComponentClass);
        if (strComponentClass == "MediaPlayer")
            strSkinImports += "\r\nimport flash.media.*; ";
    }
    CString strSetupCode;
    // The skin's setup text reaches the generated class only through this call; it is not added to
    // strSetup separately.
    m_pComponent->MakeSetupCode(strSetupCode, m_fWidth, m_fHeight, strSkinSetup);

    CString strImports = CString("import qx.core.*;") + kLineEnd + "import qx.components.*;" + kLineEnd;
    WriteFiltersImport(strImports);
    if (!strSkinImports.IsEmpty())
        strImports += strSkinImports + kLineEnd;
    CString strSetup;
    WriteFiltersBlock(strSetup, TRUE, m_fWidth, m_fHeight);
    // Placed before the component's setup code, so that code already runs with the prefix set. A
    // skin named Blue gives the prefix "qx.skins.Blue.", with the closing dot to which a class
    // name can be joined.
    strSetup += "AssetManager.namePrefix = " + QxAS3StringLiteral("qx.skins." + strSkinName + ".") + ";" + kLineEnd;
    if (!strSetupCode.IsEmpty())
        strSetup += strSetupCode + kLineEnd;
    return WriteFrame(strSource, strImports, m_strBaseClassName, &strSetup, strSkinEvents);
}

// ---------------------------------------------------------------------------
// CPackageButtonInstance

CString CPackageButtonInstance::GetHandlerName(int i) const
{
    // The index is that of the button's action. The names exist only after WriteSource has run; an
    // index out of range and an action without a handler both give an empty name.
    return i >= 0 && i < m_HandlerNames.GetSize() ? m_HandlerNames[i] : CString();
}

BOOL CPackage3dClipClass::WriteSource(CZivProject*, CString& strSource)
{
    const CString strPackage = RecordPackage(m_pPackageRecord);
    // At least one frame is required because the frame script below is placed at m_nFrames - 1,
    // which would be -1 for an empty clip.
    if (!IsEmptyOrDottedName(strPackage) || !QxIsAS3Identifier(m_strClassName) || m_nFrames < 1)
        return FALSE;
    strSource += "package " + strPackage + " {" + kLineEnd;
    strSource += CString("import flash.display.MovieClip;") + kLineEnd;
    strSource += "public class " + m_strClassName + " extends MovieClip {" + kLineEnd;
    strSource += "public function " + m_strClassName + "() {" + kLineEnd;
    strSource += CString("  super();") + kLineEnd;
    // addFrameScript counts frames from 0: a clip of 10 frames gets its script at index 9 and
    // stops on the tenth.
    strSource.AppendFormat("  addFrameScript(%d, stopAtLastFrame);%s", m_nFrames - 1, kLineEnd);
    strSource += CString("}") + kLineEnd;
    strSource += CString("public function stopAtLastFrame():void {") + kLineEnd;
    strSource += CString("  stop();") + kLineEnd;
    strSource += CString("}") + kLineEnd;
    strSource += CString("}") + kLineEnd;
    strSource += CString("}") + kLineEnd;
    return TRUE;
}

BOOL CPackageButtonInstance::WriteSource(CZivProject*, CString& strSource)
{
    // Cleared before anything can fail, so a second run does not add to the names of the first and
    // a failed run leaves no old ones behind.
    m_HandlerNames.RemoveAll();
    if (!m_pButton)
        return FALSE;
    const CZivMovie* pClip = m_pButton->GetClipMovie();
    const CString strClipClass = pClip ? pClip->m_ClassName : CString();

    CString strImports;
    CString strBaseClass;
    if (!strClipClass.IsEmpty()) {
        // Splits the class name at its last dot: a.b.Clip gives the base class Clip and the
        // package a.b. Without a dot the position is -1, so Mid(0) takes the whole name and the
        // package is empty.
        const int dot = strClipClass.ReverseFind('.');
        strBaseClass = strClipClass.Mid(dot + 1);
        const CString strPackage = dot < 0 ? CString() : strClipClass.Left(dot);
        if (!IsEmptyOrDottedName(strPackage))
            return FALSE;
        if (!strPackage.IsEmpty())
            strImports = "import " + strPackage + ".*;" + kLineEnd;
        else if (m_pSymbolTable && QxIsAS3Identifier(strBaseClass))
            // A class of the top-level package is named without an import
            // line; the compiler is told where to find it.
            m_pSymbolTable->AddPackageImport(CString(), strBaseClass, 0);
    } else {
        strImports = CString("import qx.components.*;") + kLineEnd;
        strBaseClass = "GUI_Button";
    }
    WriteFiltersImport(strImports);
    // Any other base class gets no __setup, since an override of a method the base lacks does not
    // compile. No handlers are written on this path and m_HandlerNames stays empty. The test looks
    // at the bare name only, so a clip class called GUI_Button in another package takes the full
    // path below.
    if (strBaseClass != "GUI_Button")
        return WriteFrame(strSource, strImports, strBaseClass, nullptr, CString());

    CString strSetup;
    WriteFiltersBlock(strSetup);
    CString strHandlers;
    const int nCount = m_pButton->GetActionCount();
    for (int i = 0; i < nCount; ++i) {
        const CAction* pAction = m_pButton->GetAction(i);
        // A script of on() handlers is ActionScript 1/2 code, which this
        // class cannot hold; the button keeps it unwritten.
        if (!pAction || dynamic_cast<const CBtnActionScripting*>(pAction)) {
            // An empty entry keeps the list in step with the action indexes that GetHandlerName is
            // asked for. With a script at 0 and another action at 1 the names are "" and
            // "__event2".
            m_HandlerNames.Add(CString());
            continue;
        }
        CString strName;
        strName.Format("__event%d", i + 1);
        m_HandlerNames.Add(strName);
        // Each row pairs an event of the action with the call that listens for it. Press and
        // release share one row, so an action with both set is registered for the click once. The
        // same handler serves every event the action has.
        const struct
        {
            bool on;
            const char* call;
        } listeners[] = {
            {pAction->m_bPress || pAction->m_bRelease, " addClickListener("},
            {pAction->m_bDoubleClick != 0, " addDoubleClickListener("},
            {pAction->m_bRollOver != 0, " addRollOverListener("},
            {pAction->m_bRollOut != 0, " addRollOutListener("},
            {pAction->m_bDragOver != 0, " addDragOverListener("},
            {pAction->m_bDragOut != 0, " addDragOutListener("},
        };
        for (const auto& listener : listeners)
            if (listener.on)
                strSetup += listener.call + strName + ");" + kLineEnd;

        CString strScript;
        pAction->WriteAS3Code(strScript, m_pOwner);
        // The handler is private, yet __setup can pass it to the listener calls because both are
        // members of the same class. Its parameter has no type, so it takes whatever event object
        // a listener delivers.
        strHandlers += "private function " + strName + "(e):void {" + kLineEnd;
        strHandlers += strScript;
        // A script whose last line is a comment would swallow the brace.
        if (!strScript.IsEmpty() && strScript[strScript.GetLength() - 1] != '\n')
            strHandlers += "\r\n";
        strHandlers += CString("}") + kLineEnd;
    }
    // The listener calls go into __setup and the handler functions behind it, as members of the
    // class.
    return WriteFrame(strSource, strImports, strBaseClass, &strSetup, strHandlers);
}

// ---------------------------------------------------------------------------
// CPackageImportSwfInstance

BOOL CPackageImportSwfInstance::WriteSource(CZivProject*, CString& strSource)
{
    if (!m_pSwfObject)
        return FALSE;
    CString strPath;
    m_pSwfObject->GetFilePath(strPath);
    CString strParameters;
    m_pSwfObject->GetSwfParameters(strParameters);
    // Only the file name is kept, so the folder on the author's disk does not get into the movie.
    // The parameters are joined directly to it and must bring their own separator. Name and
    // parameters are escaped together as one literal.
    const CString strSetup = " load(" + QxAS3StringLiteral(QxAS3FileNameOfPath(strPath) + strParameters, '\'') +
                             ");" + kLineEnd;
    return WriteFrame(strSource, CString("import qx.components.*;") + kLineEnd, "GUI_MovieObject", &strSetup,
                      CString());
}

// ---------------------------------------------------------------------------
// CPackageImportFlvInstance

BOOL CPackageImportFlvInstance::WriteSource(CZivProject*, CString& strSource)
{
    if (!m_pVideoObject)
        return FALSE;
    CString strImports = CString("import qx.components.*;") + kLineEnd;
    WriteFiltersImport(strImports);
    CString strPath;
    m_pVideoObject->GetFilePath(strPath);
    // The source path is only a fallback, for a video object that has no file path.
    if (strPath.IsEmpty())
        m_pVideoObject->GetSourcePath(strPath);
    CString strSetup;
    WriteFiltersBlock(strSetup);
    // The size is set before play is called, so playback starts at the content's dimensions.
    strSetup.AppendFormat("setSize(%d,%d);%s", m_pVideoObject->GetContentWidth(), m_pVideoObject->GetContentHeight(),
                          kLineEnd);
    strSetup += " play(" + QxAS3StringLiteral(QxAS3FileNameOfPath(strPath), '\'') + ");" + kLineEnd;
    return WriteFrame(strSource, strImports, "GUI_VideoObject", &strSetup, CString());
}

// ---------------------------------------------------------------------------
// CPackageTextFieldSBInstance

BOOL CPackageTextFieldSBInstance::WriteSourceWithSkin(CString& strSource, const CString& strSkinName,
                                                      const CString& strSkinSetup) const
{
    if (!m_pTextField)
        return FALSE;
    // GetScrollBarMetrics gets no length, so this array has to be as large as what it fills in;
    // the indexes used below reach up to 12.
    int values[14];
    m_pTextField->GetScrollBarMetrics(values);
    // The name given at placement goes before the field's own name, which is asked for only when
    // the first is empty.
    CString strName = m_strPlacedName;
    if (strName.IsEmpty())
        m_pTextField->GetName(strName);

    // Of the text built here, only strSkinSetup can make use of the arrays c and s. It is appended
    // after them into the same function body, so they must keep their names and stay ahead of it.
    CString strSetup = "var c:Array = [";
    // Track fill, slider fill, track border and slider border.
    const int colours[] = {values[12], values[5], values[9], values[2]};
    for (size_t i = 0; i < std::size(colours); ++i)
        strSetup += (i ? "," : "") + QxAS3ColorToHex(static_cast<COLORREF>(colours[i]));
    strSetup += "];\r\n";
    strSetup += "var s:Array = [2,45];\r\n";
    strSetup += "AssetManager.namePrefix = " + QxAS3StringLiteral("qx.skins." + strSkinName + ".") + ";" + kLineEnd;
    strSetup += strSkinSetup;
    strSetup += "\r\n";
    // A name that is no identifier is reached by its text.
    const CString strField =
        QxIsAS3Identifier(strName) ? "parent." + strName : "parent[" + QxAS3StringLiteral(strName) + "]";
    // A field called title becomes parent.title, one called "my field" becomes parent["my field"].
    // A reserved word such as default also takes the bracket form.
    strSetup += "setTextField(" + strField + ");" + kLineEnd;
    const CString strImports = CString("import qx.core.*;") + kLineEnd + "import qx.components.*;" + kLineEnd;
    return WriteFrame(strSource, strImports, "GUI_TextFieldScrollBar", &strSetup, CString());
}

// ---------------------------------------------------------------------------
// CPackageAS1SwfInstance

BOOL CPackageAS1SwfInstance::WriteSource(CZivProject*, CString& strSource)
{
    // All four names are checked before anything is written. Both packages may be empty, the two
    // class names may not. The class is written out here in full because WriteFrame has no place
    // for a dynamic class or a frame script.
    if (!IsEmptyOrDottedName(m_strOwnPackage) || !QxIsAS3Identifier(m_strClassName) ||
        !QxIsAS3Identifier(m_strBytesClassName) || !IsEmptyOrDottedName(m_strBytesPackage))
        return FALSE;
    // A CString copy of the line end, so that plain literals can be joined to it without wrapping
    // each one.
    const CString strEnd = kLineEnd;
    strSource += "package " + m_strOwnPackage + " {" + strEnd;
    strSource += "import flash.display.Loader;" + strEnd;
    strSource += "import flash.system.LoaderContext;" + strEnd;
    // A class of the top-level package needs no import.
    if (!m_strBytesPackage.IsEmpty())
        strSource += "import " + m_strBytesPackage + "." + m_strBytesClassName + ";" + strEnd;
    strSource += "import flash.display.MovieClip;" + strEnd;
    strSource += "public dynamic class " + m_strClassName + " extends MovieClip {" + strEnd;
    strSource += "public function " + m_strClassName + "():void {" + strEnd;
    strSource += "  super();" + strEnd;
    // Index 0 is the first frame, so the embedded movie is loaded when the clip reaches that frame
    // and not in the constructor.
    strSource += "  addFrameScript(0, frame1); " + strEnd;
    strSource += "}" + strEnd;
    strSource += "internal function frame1() {";
    strSource += "  var _local1:Loader;" + strEnd;
    strSource += "  _local1 = new Loader();" + strEnd;
    // loadBytes takes a ByteArray, so the class named here has to extend it, as the ByteArray
    // kinds of CPackageEmbedAsset do. Loading runs on after the call; the loader is added to the
    // clip at once and shows its content when it is ready.
    strSource += "  _local1.loadBytes(new " + m_strBytesClassName + "(), new LoaderContext());" + strEnd;
    strSource += "addChild(_local1);" + strEnd;
    // Closes frame1, the class and the package.
    for (int i = 0; i < 3; ++i)
        strSource += "}" + strEnd;
    return TRUE;
}

// ---------------------------------------------------------------------------
// CPackageEmbedAsset

BOOL CPackageEmbedAsset::WriteSource(CZivProject*, CString& strSource)
{
    // Unlike the package, the import name may not be empty: an import line is written for every
    // kind.
    if (!IsEmptyOrDottedName(m_strOwnPackage) || !QxIsAS3Identifier(m_strClassName) ||
        !QxIsAS3DottedName(m_strImportName))
        return FALSE;
    struct Row
    {
        const char* extends;
        const char* head;
        const char* body;
    };
    // Indexed by m_nKind, so the rows must keep the order of the kinds, and a new kind needs its
    // row at the same position. The head holds the constructor's parameters and opening brace, the
    // body its super call. A plain bitmap passes 0, 0 while the sized one hands on the width and
    // height it is given.
    static const Row kRows[] = {
        {" extends BitmapData {", "():void {", "  super(0, 0);"},        // bitmap
        {" extends BitmapData {", "(w:Number, h:Number) {", "  super(w, h);"},   // sized bitmap
        {" extends Sound {", "():void {", "  super();"},                 // sound
        {" extends Font {", "():void {", "  super();"},                  // font
        {" extends ByteArray {", "():void {", "  super();"},             // binary
        {" extends Font {", "() {", "  super();"},                       // library font
        {" extends ByteArray {", "() {", "  super();"},                  // byte array
    };
    // The kind has to lie between 0 and 6. m_strImportName must name the class this row extends,
    // for instance flash.display.BitmapData for the first row.
    const Row& row = kRows[m_nKind];
    const CString strEnd = kLineEnd;
    strSource += "package " + m_strOwnPackage + " {" + strEnd;
    strSource += "import " + m_strImportName + ";" + strEnd;
    // The Embed tag applies to the declaration that follows it, so nothing may be written between
    // it and the class line.
    strSource += "[Embed(source=" + QxAS3StringLiteral(m_strSource);
    // Only this kind names its font in the tag; the library font row also extends Font but gets no
    // fontName.
    if (m_nKind == kindFont)
        strSource += ", fontName=" + QxAS3StringLiteral(m_strFontName);
    strSource += ")]" + strEnd;
    strSource += "public dynamic class " + m_strClassName + row.extends + strEnd;
    strSource += "public function " + m_strClassName + row.head + strEnd;
    strSource += row.body + strEnd;
    // Closes the constructor, the class and the package.
    for (int i = 0; i < 3; ++i)
        strSource += "}" + strEnd;
    return TRUE;
}
