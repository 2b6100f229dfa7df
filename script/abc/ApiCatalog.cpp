// The player's ActionScript 3 API as the compiler knows it: the names of
// the flash.* packages for version 9 and version 10 movies, the member
// types of the player classes whose members the compiler types, and the
// parameter types of the few player methods whose arguments it converts.
#include "script/abc/ApiCatalog.h"

#include <initializer_list>
#include <limits>

namespace {

// --- the name catalogue

struct CataloguePackage
{
    const char* pszPackage;
    std::initializer_list<const char*> version9;
    std::initializer_list<const char*> version10; // added with version 10
};

const CataloguePackage kPackages[] = {
    {"flash.accessibility", {"Accessibility", "AccessibilityProperties"}, {}},
    {"flash.desktop", {}, {"Clipboard", "ClipboardFormats", "ClipboardTransferMode"}},
    {"flash.display",
     {"ActionScriptVersion", "AVM1Movie", "Bitmap", "BitmapData", "BitmapDataChannel", "BlendMode", "CapsStyle",
      "DisplayObject", "DisplayObjectContainer", "FrameLabel", "GradientType", "Graphics", "IBitmapDrawable",
      "InteractiveObject", "InterpolationMethod", "JointStyle", "LineScaleMode", "Loader", "LoaderInfo", "MorphShape",
      "MovieClip", "PixelSnapping", "Scene", "Shape", "SimpleButton", "SpreadMethod", "Sprite", "Stage", "StageAlign",
      "StageQuality", "StageScaleMode", "SWFVersion"},
     {"ColorCorrection", "ColorCorrectionSupport", "GraphicsBitmapFill", "GraphicsEndFill", "GraphicsGradientFill",
      "GraphicsPath", "GraphicsPathCommand", "GraphicsPathWinding", "GraphicsShaderFill", "GraphicsSolidFill",
      "GraphicsStroke", "GraphicsTrianglePath", "IGraphicsData", "IGraphicsFill", "IGraphicsPath", "IGraphicsStroke",
      "Shader", "ShaderData", "ShaderInput", "ShaderJob", "ShaderParameter", "ShaderParameterType", "ShaderPrecision",
      "StageDisplayState", "TriangleCulling"}},
    {"flash.errors",
     {"EOFError", "IllegalOperationError", "InvalidSWFError", "IOError", "MemoryError", "ScriptTimeoutError",
      "StackOverflowError"},
     {}},
    {"flash.events",
     {"ActivityEvent", "AsyncErrorEvent", "ContextMenuEvent", "DataEvent", "ErrorEvent", "Event", "EventDispatcher",
      "EventPhase", "FocusEvent", "FullScreenEvent", "HTTPStatusEvent", "IMEEvent", "IOErrorEvent", "IEventDispatcher",
      "KeyboardEvent", "MouseEvent", "NetStatusEvent", "ProgressEvent", "SecurityErrorEvent", "StatusEvent",
      "SyncEvent", "TextEvent", "TimerEvent"},
     {"NetFilterEvent", "SampleDataEvent", "ShaderEvent"}},
    {"flash.external", {"ExternalInterface"}, {}},
    {"flash.filters",
     {"BevelFilter", "BitmapFilter", "BitmapFilterQuality", "BitmapFilterType", "BlurFilter", "ColorMatrixFilter",
      "ConvolutionFilter", "DisplacementMapFilter", "DisplacementMapFilterMode", "DropShadowFilter", "GlowFilter",
      "GradientBevelFilter", "GradientGlowFilter"},
     {"ShaderFilter"}},
    {"flash.geom",
     {"ColorTransform", "Matrix", "Point", "Rectangle", "Transform"},
     {"Matrix3D", "Orientation3D", "PerspectiveProjection", "Utils3D", "Vector3D"}},
    {"flash.media",
     {"Camera", "ID3Info", "Microphone", "Sound", "SoundChannel", "SoundLoaderContext", "SoundMixer", "SoundTransform",
      "Video"},
     {"SoundCodec"}},
    {"flash.net",
     {"FileFilter", "FileReference", "FileReferenceList", "IDynamicPropertyOutput", "IDynamicPropertyWriter",
      "LocalConnection", "NetConnection", "NetStream", "ObjectEncoding", "Responder", "SharedObject",
      "SharedObjectFlushStatus", "Socket", "URLLoader", "URLLoaderDataFormat", "URLRequest", "URLRequestHeader",
      "URLRequestMethod", "URLStream", "URLVariables", "XMLSocket"},
     {"NetStreamInfo", "NetStreamPlayOptions", "NetStreamPlayTransitions"}},
    {"flash.printing", {"PrintJob", "PrintJobOptions", "PrintJobOrientation"}, {}},
    {"flash.sampler",
     {},
     {"DeleteObjectSample", "NewObjectSample", "Sample", "StackFrame", "clearSamples", "getGetterInvocationCount",
      "getInvocationCount", "getMemberNames", "getSampleCount", "getSamples", "getSetterInvocationCount", "getSize",
      "isGetterSetter", "pauseSampling", "startSampling", "stopSampling"}},
    {"flash.system",
     {"ApplicationDomain", "Capabilities", "IME", "IMEConversionMode", "LoaderContext", "Security", "SecurityDomain",
      "SecurityPanel", "System"},
     {"JPEGLoaderContext"}},
    {"flash.text",
     {"AntiAliasType", "CSMSettings", "Font", "FontStyle", "FontType", "GridFitType", "StaticText", "StyleSheet",
      "TextColorType", "TextDisplayMode", "TextField", "TextFieldAutoSize", "TextFieldType", "TextFormat",
      "TextFormatAlign", "TextLineMetrics", "TextRenderer", "TextSnapshot"},
     {}},
    {"flash.text.engine",
     {},
     {"BreakOpportunity", "CFFHinting", "ContentElement", "DigitCase", "DigitWidth", "EastAsianJustifier",
      "ElementFormat", "FontDescription", "FontLookup", "FontMetrics", "FontPosture", "FontWeight", "GraphicElement",
      "GroupElement", "JustificationStyle", "Kerning", "LigatureLevel", "LineJustification", "RenderingMode",
      "SpaceJustifier", "TabAlignment", "TabStop", "TextBaseline", "TextBlock", "TextElement", "TextJustifier",
      "TextLine", "TextLineCreationResult", "TextLineMirrorRegion", "TextLineValidity", "TextRotation",
      "TypographicCase"}},
    {"flash.ui",
     {"ContextMenu", "ContextMenuBuiltInItems", "ContextMenuItem", "Keyboard", "KeyLocation", "Mouse"},
     {"ContextMenuClipboardItems", "MouseCursor"}},
    {"flash.utils", {"ByteArray", "Dictionary", "Endian", "IDataInput", "IDataOutput", "IExternalizable", "Proxy", "Timer"}, {}},
    {"flash.xml", {"XMLDocument", "XMLNode", "XMLNodeType"}, {}},
};

// --- the member types

// How a class's row ends for a member it does not list.
enum class Otherwise { Base, Stop };

struct MemberGroup
{
    std::initializer_list<const char*> members;
    const char* pszType;          // "*" the any-type
    const char* pszTypePackage;   // "" a top-level type
};

struct ClassRow
{
    const char* pszPackage;   // "" the top level
    const char* pszClass;
    Otherwise otherwise;
    std::initializer_list<MemberGroup> groups;
};

const ClassRow kMemberRows[] = {
    {"", "Object", Otherwise::Stop, {{{"clone"}, "Object", ""}, {{"width", "height"}, "int", ""}}},
    {"",
     "XML",
     Otherwise::Stop,
     {{{"ignoreComments", "ignoreProcessingInstructions", "ignoreWhitespace", "prettyPrinting", "contains",
        "hasComplexContent", "hasOwnProperty", "hasSimpleContent", "propertyIsEnumerable"},
       "Boolean",
       ""},
      {{"prettyIndent", "childIndex", "length"}, "int", ""},
      {{"nodeKind", "toString", "toXMLString"}, "String", ""},
      {{"addNamespace", "appendChild", "copy", "normalize", "prependChild", "removeNamespace", "replace",
        "setChildren", "valueOf"},
       "XML",
       ""},
      {{"attribute", "attributes", "child", "children", "comments", "descendants", "elements",
        "processingInstructions", "text"},
       "XMLList",
       ""},
      {{"inScopeNamespaces", "namespaceDeclarations"}, "Array", ""},
      {{"localName", "name", "settings"}, "Object", ""},
      {{"insertChildAfter", "insertChildBefore", "namespace", "parent"}, "*", ""}}},
    {"",
     "XMLList",
     Otherwise::Stop,
     {{{"hasComplexContent", "contains", "hasOwnProperty", "hasSimpleContent", "propertyIsEnumerable"}, "Boolean", ""},
      {{"length"}, "int", ""},
      {{"toString", "toXMLString"}, "String", ""},
      {{"parent"}, "Object", ""},
      {{"attribute", "attributes", "child", "children", "comments", "copy", "descendants", "elements", "normalize",
        "processingInstructions", "text", "valueOf"},
       "XMLList",
       ""}}},
    {"flash.events",
     "Event",
     Otherwise::Base,
     {{{"clone"}, "Event", "flash.events"},
      {{"currentTarget", "target"}, "Object", ""},
      {{"type"}, "String", ""},
      {{"bubbles", "cancelable"}, "Boolean", ""},
      {{"eventPhase"}, "uint", ""}}},
    {"flash.events",
     "EventDispatcher",
     Otherwise::Base,
     {{{"dispatchEvent", "hasEventListener", "willTrigger"}, "Boolean", ""}}},
    {"flash.events",
     "MouseEvent",
     Otherwise::Base,
     {{{"clone"}, "Event", "flash.events"},
      {{"altKey", "buttonDown", "ctrlKey", "shiftKey"}, "Boolean", ""},
      {{"localX", "localY", "stageX", "stageY"}, "Number", ""},
      {{"delta"}, "int", ""},
      {{"toString"}, "String", ""}}},
    {"flash.display",
     "MovieClip",
     Otherwise::Base,
     {{{"enabled", "trackAsMenu"}, "Boolean", ""},
      {{"currentFrame", "framesLoaded", "totalFrames"}, "int", ""},
      {{"currentLabel"}, "String", ""},
      {{"scenes", "currentLabels"}, "Array", ""},
      {{"currentScene"}, "Scene", "flash.display"}}},
    {"flash.display", "Shape", Otherwise::Base, {{{"graphics"}, "Graphics", "flash.display"}}},
    {"flash.display",
     "Sprite",
     Otherwise::Base,
     {{{"buttonMode", "useHandCursor"}, "Boolean", ""},
      {{"hitArea"}, "Sprite", "flash.display"},
      {{"graphics"}, "Graphics", "flash.display"},
      {{"soundTransform"}, "SoundTransform", "flash.media"},
      {{"dropTarget"}, "DisplayObject", "flash.display"}}},
    {"flash.display",
     "DisplayObjectContainer",
     Otherwise::Base,
     {{{"mouseChildren", "contains", "tabChildren", "areInaccessibleObjectsUnderPoint"}, "Boolean", ""},
      {{"numChildren", "getChildIndex"}, "int", ""},
      {{"addChild", "removeChild", "removeChildAt", "addChildAt", "getChildAt", "getChildByName"},
       "DisplayObject",
       "flash.display"},
      {{"getObjectsUnderPoint"}, "Array", ""}}},
    {"flash.display",
     "InteractiveObject",
     Otherwise::Base,
     {{{"doubleClickEnabled", "mouseEnabled", "tabEnabled"}, "Boolean", ""},
      {{"tabIndex"}, "int", ""},
      {{"focusRect"}, "Object", ""}}},
    {"flash.display",
     "DisplayObject",
     Otherwise::Base,
     {{{"visible", "cacheAsBitmap", "hitTestObject", "hitTestPoint"}, "Boolean", ""},
      {{"alpha", "height", "width", "mouseX", "mouseY", "rotation", "scaleX", "scaleY", "x", "y"}, "Number", ""},
      {{"opaqueBackground"}, "Object", ""},
      {{"blendMode", "name"}, "String", ""},
      {{"filters"}, "Array", ""},
      {{"loaderInfo"}, "LoaderInfo", "flash.display"},
      {{"parent"}, "DisplayObjectContainer", "flash.display"},
      {{"mask", "root"}, "DisplayObject", "flash.display"},
      {{"stage"}, "Stage", "flash.display"},
      {{"transform"}, "Transform", "flash.geom"},
      {{"scale9Grid", "scrollRect", "getBounds", "getRect"}, "Rectangle", "flash.geom"},
      {{"globalToLocal", "localToGlobal"}, "Point", "flash.geom"}}},
    {"flash.display",
     "BitmapData",
     Otherwise::Base,
     {{{"clone"}, "BitmapData", "flash.display"},
      {{"getPixel"}, "uint", ""},
      {{"copyPixels"}, "void", ""},
      {{"width", "height"}, "int", ""},
      {{"rect"}, "Rectangle", "flash.geom"}}},
    {"flash.display", "Loader", Otherwise::Base, {{{"contentLoaderInfo"}, "LoaderInfo", "flash.display"}}},
    {"flash.display",
     "LoaderInfo",
     Otherwise::Base,
     {{{"actionScriptVersion", "bytesLoaded", "bytesTotal", "swfVersion"}, "uint", ""},
      {{"height", "width"}, "int", ""},
      {{"frameRate"}, "Number", ""},
      {{"contentType", "loaderURL", "url"}, "String", ""}}},
    {"flash.display", "Stage", Otherwise::Base, {{{"focus"}, "InteractiveObject", "flash.display"}}},
    {"flash.geom", "Point", Otherwise::Base, {{{"clone"}, "Point", "flash.geom"}, {{"x", "y"}, "Number", ""}}},
    {"flash.geom",
     "Rectangle",
     Otherwise::Base,
     {{{"x", "y", "width", "height", "bottom", "top", "left", "right"}, "Number", ""},
      {{"bottomRight", "topLeft", "size"}, "Point", "flash.geom"},
      {{"clone"}, "Rectangle", "flash.geom"}}},
    {"flash.geom",
     "Matrix",
     Otherwise::Base,
     {{{"clone"}, "Matrix", "flash.geom"}, {{"a", "b", "c", "d", "tx", "ty"}, "Number", ""}}},
    {"flash.text",
     "TextField",
     Otherwise::Base,
     {{{"width", "height", "textHeight", "textWidth", "thickness", "sharpness", "scaleX", "scaleY", "x", "y"},
       "Number",
       ""},
      {{"focusRect"}, "Object", ""},
      {{"antiAliasType", "autoSize", "gridFitType", "htmlText", "restrict", "text", "type"}, "String", ""},
      {{"alwaysShowSelection", "background", "border", "condenseWhite", "displayAsPassword", "embedFonts",
        "mouseWheelEnabled", "multiline", "selectable", "useRichTextClipboard", "wordWrap", "doubleClickEnabled",
        "mouseEnabled", "tabEnabled"},
       "Boolean",
       ""},
      {{"bottomScrollV", "caretIndex", "length", "maxChars", "maxScrollH", "maxScrollV", "numLines", "scrollH",
        "scrollV", "selectionBeginIndex", "selectionEndIndex", "tabIndex"},
       "int",
       ""},
      // TextFormat is a class of flash.text, not of the top level.
      {{"defaultTextFormat"}, "TextFormat", "flash.text"},
      {{"backgroundColor", "borderColor", "textColor"}, "uint", ""}}},
    {"flash.text",
     "TextFormat",
     Otherwise::Base,
     {{{"align", "font", "target", "url"}, "String", ""},
      {{"blockIndent", "bold", "bullet", "color", "indent", "italic", "kerning", "leading", "leftMargin",
        "letterSpacing", "rightMargin", "size", "underline"},
       "Object",
       ""},
      {{"tabStops"}, "Array", ""}}},
    // Volumes and pans are numbers.
    {"flash.media",
     "SoundTransform",
     Otherwise::Base,
     {{{"leftToLeft", "leftToRight", "pan", "rightToLeft", "rightToRight", "volume"}, "Number", ""}}},
    {"flash.net",
     "URLLoader",
     Otherwise::Base,
     {{{"url", "dataFormat"}, "String", ""}, {{"data"}, "*", ""}, {{"bytesLoaded", "bytesTotal"}, "uint", ""}}},
    {"flash.net", "URLRequest", Otherwise::Base, {{{"url"}, "String", ""}}},
    {"flash.utils",
     "Timer",
     Otherwise::Base,
     {{{"currentCount"}, "int", ""},
      {{"delay"}, "Number", ""},
      {{"repeatCount"}, "int", ""},
      {{"running"}, "Boolean", ""}}},
};

// Classes without a row of their own whose members are looked up in their
// base.
struct QualifiedName
{
    const char* pszPackage;
    const char* pszClass;
};
const QualifiedName kPassToBase[] = {
    {"flash.media", "Sound"},       {"flash.filters", "ColorMatrixFilter"}, {"flash.filters", "BevelFilter"},
    {"flash.display", "Bitmap"},    {"flash.utils", "Dictionary"},
};

// The packages whose classes the member table covers; a class of any
// other package has no known members.
const char* const kMemberPackages[] = {"",          "flash.events", "flash.display", "flash.geom",
                                       "flash.text", "flash.media", "flash.filters", "flash.net",
                                       "flash.utils"};

enum class RowAnswer { Found, Base, Stop };

RowAnswer LookUpRow(const CString& package, const CString& className, const CString& member, CString& typeName,
                    CString& typePackage)
{
    for (const ClassRow& row : kMemberRows) {
        if (package != row.pszPackage || className != row.pszClass)
            continue;
        for (const MemberGroup& group : row.groups)
            for (const char* pszMember : group.members)
                if (member == pszMember) {
                    typeName = group.pszType;
                    typePackage = group.pszTypePackage;
                    return RowAnswer::Found;
                }
        return row.otherwise == Otherwise::Base ? RowAnswer::Base : RowAnswer::Stop;
    }
    for (const QualifiedName& pass : kPassToBase)
        if (package == pass.pszPackage && className == pass.pszClass)
            return RowAnswer::Base;
    return RowAnswer::Stop;
}

BOOL IsMemberPackage(const CString& package)
{
    for (const char* pszPackage : kMemberPackages)
        if (package == pszPackage)
            return TRUE;
    return FALSE;
}

// --- the parameter types

// A player method and its parameters, all of one type; a member of null
// stands for every member of the class.
struct MethodRow
{
    const char* pszPackage;
    const char* pszClass;
    const char* pszMember;
    int nParameters;
    const char* pszParameterType;
    const char* pszParameterPackage;
};

const MethodRow kMethodRows[] = {
    {"flash.geom", "Matrix", "createGradientBox", 5, "Number", ""},
    {"flash.display", "BitmapData", "clone", 0, "", ""},
    {"flash.geom", "Rectangle", nullptr, 0, "", ""},
    {"flash.text", "TextField", "width", 0, "", ""},
    {"flash.text", "TextField", "height", 0, "", ""},
    {"flash.text", "TextField", "text", 0, "", ""},
    {"flash.text", "TextField", "type", 0, "", ""},
    {"flash.net", "URLLoader", "url", 0, "", ""},
};

constexpr int kMaxBaseSteps = 100;

} // namespace

int QxAS3CatalogueVersion(int swfVersion)
{
    return swfVersion >= 10 ? 10 : 9;
}

UINT QxAS3CatalogueHashSize(int catalogueVersion)
{
    return catalogueVersion >= 10 ? 347 : 233;
}

void QxForEachAS3CatalogueName(int catalogueVersion, const std::function<void(const char*, const char*)>& fn)
{
    for (const CataloguePackage& package : kPackages) {
        for (const char* pszName : package.version9)
            fn(pszName, package.pszPackage);
        if (catalogueVersion >= 10)
            for (const char* pszName : package.version10)
                fn(pszName, package.pszPackage);
    }
}

void QxAppendAS3PackageNames(const CString& package, int catalogueVersion, CStringArray& names)
{
    QxForEachAS3CatalogueName(catalogueVersion, [&](const char* pszName, const char* pszPackage) {
        if (package == pszPackage)
            names.Add(pszName);
    });
}

BOOL QxIsAS3BuiltinPackage(const CString& package)
{
    return package.IsEmpty() || package.Left(6) == "flash.";
}

BOOL QxAS3BuiltinMemberType(const CString& className, const CString& package, const CString& member,
                            const QxAS3BaseOf& baseOf, CString& typeName, CString& typePackage)
{
    CString currentClass = className;
    CString currentPackage = package;
    for (int step = 0; step < kMaxBaseSteps; ++step) {
        if (step > 0) {
            CString basePackage;
            CString baseName;
            if (!baseOf || !baseOf(currentPackage, currentClass, basePackage, baseName) || baseName.IsEmpty())
                break;
            currentClass = baseName;
            currentPackage = basePackage;
        }
        if (!IsMemberPackage(currentPackage))
            break;
        CString foundType;
        CString foundPackage;
        const RowAnswer answer = LookUpRow(currentPackage, currentClass, member, foundType, foundPackage);
        if (answer == RowAnswer::Found) {
            typeName = foundType;
            typePackage = foundPackage;
            return TRUE;
        }
        if (answer == RowAnswer::Stop)
            break;
        if (step == kMaxBaseSteps - 1)
            return FALSE;   // out of steps: the outs stay as they were
    }
    typeName.Empty();
    typePackage.Empty();
    return FALSE;
}

BOOL QxAS3BuiltinParameterTypes(const CString& typeName, const CString& package, const CString& member,
                                CStringArray& types, CStringArray& typePackages)
{
    for (const MethodRow& row : kMethodRows) {
        if (package != row.pszPackage || typeName != row.pszClass)
            continue;
        if (row.pszMember && member != row.pszMember)
            continue;
        for (int i = 0; i < row.nParameters; ++i) {
            types.Add(row.pszParameterType);
            typePackages.Add(row.pszParameterPackage);
        }
        return TRUE;
    }
    return FALSE;
}

// --- the members of the sealed player classes listed in full

namespace {

// A sealed class of the player whose members are all listed: its base
// (another row, or none for Object), its instance members, those that came
// with version 10 (10.1 included: version 10 movies play in either), and
// its static members (with no list the statics are not known).
struct SealedClass
{
    const char* pszPackage;
    const char* pszClass;
    const char* pszBasePackage;
    const char* pszBase;   // nullptr: Object
    std::initializer_list<const char*> instance;
    std::initializer_list<const char*> instance10;
    bool bStaticsListed;
    std::initializer_list<const char*> statics;
};

const SealedClass kSealedClasses[] = {
    {"flash.events", "EventDispatcher", "", nullptr,
     {"addEventListener", "dispatchEvent", "hasEventListener", "removeEventListener", "willTrigger"}, {}, true, {}},
    {"flash.display", "DisplayObject", "flash.events", "EventDispatcher",
     {"accessibilityProperties", "alpha", "blendMode", "cacheAsBitmap", "filters", "height", "loaderInfo", "mask",
      "mouseX", "mouseY", "name", "opaqueBackground", "parent", "root", "rotation", "scale9Grid", "scaleX", "scaleY",
      "scrollRect", "stage", "transform", "visible", "width", "x", "y", "getBounds", "getRect", "globalToLocal",
      "hitTestObject", "hitTestPoint", "localToGlobal"},
     {"blendShader", "rotationX", "rotationY", "rotationZ", "scaleZ", "z", "globalToLocal3D", "local3DToGlobal"},
     true, {}},
    {"flash.display", "InteractiveObject", "flash.display", "DisplayObject",
     {"accessibilityImplementation", "contextMenu", "doubleClickEnabled", "focusRect", "mouseEnabled", "tabEnabled",
      "tabIndex"},
     {}, true, {}},
    {"flash.display", "DisplayObjectContainer", "flash.display", "InteractiveObject",
     {"mouseChildren", "numChildren", "tabChildren", "textSnapshot", "addChild", "addChildAt",
      "areInaccessibleObjectsUnderPoint", "contains", "getChildAt", "getChildByName", "getChildIndex",
      "getObjectsUnderPoint", "removeChild", "removeChildAt", "setChildIndex", "swapChildren", "swapChildrenAt"},
     {}, true, {}},
    {"flash.display", "Sprite", "flash.display", "DisplayObjectContainer",
     {"buttonMode", "dropTarget", "graphics", "hitArea", "soundTransform", "useHandCursor", "startDrag", "stopDrag"},
     {"startTouchDrag", "stopTouchDrag"}, true, {}},
    {"flash.display", "Shape", "flash.display", "DisplayObject", {"graphics"}, {}, true, {}},
    {"flash.display", "Bitmap", "flash.display", "DisplayObject", {"bitmapData", "pixelSnapping", "smoothing"}, {},
     true, {}},
    {"flash.display", "SimpleButton", "flash.display", "InteractiveObject",
     {"downState", "enabled", "hitTestState", "overState", "soundTransform", "trackAsMenu", "upState",
      "useHandCursor"},
     {}, true, {}},
    {"flash.display", "Loader", "flash.display", "DisplayObjectContainer",
     {"content", "contentLoaderInfo", "close", "load", "loadBytes", "unload"},
     {"uncaughtErrorEvents", "unloadAndStop"}, true, {}},
    {"flash.text", "TextField", "flash.display", "InteractiveObject",
     {"alwaysShowSelection", "antiAliasType", "autoSize", "background", "backgroundColor", "border", "borderColor",
      "bottomScrollV", "caretIndex", "condenseWhite", "defaultTextFormat", "displayAsPassword", "embedFonts",
      "gridFitType", "htmlText", "length", "maxChars", "maxScrollH", "maxScrollV", "mouseWheelEnabled", "multiline",
      "numLines", "restrict", "scrollH", "scrollV", "selectable", "selectedText", "selectionBeginIndex",
      "selectionEndIndex", "sharpness", "styleSheet", "text", "textColor", "textHeight", "textWidth", "thickness",
      "type", "useRichTextClipboard", "wordWrap", "appendText", "getCharBoundaries", "getCharIndexAtPoint",
      "getFirstCharInParagraph", "getImageReference", "getLineIndexAtPoint", "getLineIndexOfChar", "getLineLength",
      "getLineMetrics", "getLineOffset", "getLineText", "getParagraphLength", "getRawText", "getTextFormat",
      "getTextRuns", "getXMLText", "insertXMLText", "replaceSelectedText", "replaceText", "setSelection",
      "setTextFormat"},
     {"textInteractionMode"}, true, {"isFontCompatible"}},
    {"flash.geom", "Point", "", nullptr,
     {"length", "x", "y", "add", "clone", "equals", "normalize", "offset", "subtract"}, {"copyFrom", "setTo"}, true,
     {"distance", "interpolate", "polar"}},
    {"flash.geom", "Rectangle", "", nullptr,
     {"bottom", "bottomRight", "height", "left", "right", "size", "top", "topLeft", "width", "x", "y", "clone",
      "contains", "containsPoint", "containsRect", "equals", "inflate", "inflatePoint", "intersection",
      "intersects", "isEmpty", "offset", "offsetPoint", "setEmpty", "union"},
     {"copyFrom", "setTo"}, true, {}},
    {"flash.utils", "Timer", "flash.events", "EventDispatcher",
     {"currentCount", "delay", "repeatCount", "running", "reset", "start", "stop"}, {}, true, {}},
    {"flash.events", "Event", "", nullptr,
     {"bubbles", "cancelable", "currentTarget", "eventPhase", "target", "type", "clone", "formatToString",
      "isDefaultPrevented", "preventDefault", "stopImmediatePropagation", "stopPropagation"},
     {}, true,
     {"ACTIVATE", "ADDED", "ADDED_TO_STAGE", "BROWSER_ZOOM_CHANGE", "CANCEL", "CHANGE", "CHANNEL_MESSAGE",
      "CHANNEL_STATE", "CLEAR", "CLOSE", "CLOSING", "COMPLETE", "CONNECT", "CONTEXT3D_CREATE", "COPY", "CUT",
      "DEACTIVATE", "DISPLAYING", "ENTER_FRAME", "EXITING", "EXIT_FRAME", "FRAME_CONSTRUCTED", "FRAME_LABEL",
      "FULLSCREEN", "HTML_BOUNDS_CHANGE", "HTML_DOM_INITIALIZE", "HTML_RENDER", "ID3", "INIT", "LOCATION_CHANGE",
      "MOUSE_LEAVE", "NETWORK_CHANGE", "OPEN", "PASTE", "PREPARING", "REMOVED", "REMOVED_FROM_STAGE", "RENDER",
      "RESIZE", "SCROLL", "SELECT", "SELECT_ALL", "SOUND_COMPLETE", "STANDARD_ERROR_CLOSE", "STANDARD_INPUT_CLOSE",
      "STANDARD_OUTPUT_CLOSE", "SUSPEND", "TAB_CHILDREN_CHANGE", "TAB_ENABLED_CHANGE", "TAB_INDEX_CHANGE",
      "TEXTURE_READY", "TEXT_INTERACTION_MODE_CHANGE", "UNLOAD", "USER_IDLE", "USER_PRESENT", "VIDEO_FRAME",
      "WORKER_STATE"}},
    // The other events. Each class's statics are its own event types: a
    // subclass does not reach its base's through its name.
    {"flash.events", "MouseEvent", "flash.events", "Event",
     {"altKey", "buttonDown", "ctrlKey", "delta", "localX", "localY", "relatedObject", "shiftKey", "stageX",
      "stageY", "updateAfterEvent"},
     {"clickCount", "commandKey", "controlKey", "isRelatedObjectInaccessible", "movementX", "movementY"}, true,
     {"CLICK", "CONTEXT_MENU", "DOUBLE_CLICK", "MIDDLE_CLICK", "MIDDLE_MOUSE_DOWN", "MIDDLE_MOUSE_UP", "MOUSE_DOWN",
      "MOUSE_MOVE", "MOUSE_OUT", "MOUSE_OVER", "MOUSE_UP", "MOUSE_WHEEL", "RELEASE_OUTSIDE", "RIGHT_CLICK",
      "RIGHT_MOUSE_DOWN", "RIGHT_MOUSE_UP", "ROLL_OUT", "ROLL_OVER"}},
    {"flash.events", "KeyboardEvent", "flash.events", "Event",
     {"altKey", "charCode", "ctrlKey", "keyCode", "keyLocation", "shiftKey", "updateAfterEvent"},
     {"commandKey", "controlKey"}, true, {"KEY_DOWN", "KEY_UP"}},
    {"flash.events", "FocusEvent", "flash.events", "Event", {"keyCode", "relatedObject", "shiftKey"},
     {"direction", "isRelatedObjectInaccessible"}, true,
     {"FOCUS_IN", "FOCUS_OUT", "KEY_FOCUS_CHANGE", "MOUSE_FOCUS_CHANGE"}},
    {"flash.events", "TimerEvent", "flash.events", "Event", {"updateAfterEvent"}, {}, true,
     {"TIMER", "TIMER_COMPLETE"}},
    {"flash.events", "ProgressEvent", "flash.events", "Event", {"bytesLoaded", "bytesTotal"}, {}, true,
     {"PROGRESS", "SOCKET_DATA", "STANDARD_ERROR_DATA", "STANDARD_INPUT_PROGRESS", "STANDARD_OUTPUT_DATA"}},
    {"flash.events", "TextEvent", "flash.events", "Event", {"text"}, {}, true, {"LINK", "TEXT_INPUT"}},
    {"flash.events", "ErrorEvent", "flash.events", "TextEvent", {}, {"errorID"}, true, {"ERROR"}},
    {"flash.events", "IOErrorEvent", "flash.events", "ErrorEvent", {}, {}, true,
     {"DISK_ERROR", "IO_ERROR", "NETWORK_ERROR", "STANDARD_ERROR_IO_ERROR", "STANDARD_INPUT_IO_ERROR",
      "STANDARD_OUTPUT_IO_ERROR", "VERIFY_ERROR"}},
    {"flash.events", "SecurityErrorEvent", "flash.events", "ErrorEvent", {}, {}, true, {"SECURITY_ERROR"}},
    {"flash.events", "AsyncErrorEvent", "flash.events", "ErrorEvent", {"error"}, {}, true, {"ASYNC_ERROR"}},
    {"flash.events", "DataEvent", "flash.events", "TextEvent", {"data"}, {}, true, {"DATA", "UPLOAD_COMPLETE_DATA"}},
    {"flash.events", "HTTPStatusEvent", "flash.events", "Event", {"status"},
     {"redirected", "responseHeaders", "responseURL"}, true, {"HTTP_RESPONSE_STATUS", "HTTP_STATUS"}},
    {"flash.events", "NetStatusEvent", "flash.events", "Event", {"info"}, {}, true, {"NET_STATUS"}},
    {"flash.events", "StatusEvent", "flash.events", "Event", {"code", "level"}, {}, true, {"STATUS"}},
    {"flash.events", "ActivityEvent", "flash.events", "Event", {"activating"}, {}, true, {"ACTIVITY"}},
    {"flash.events", "FullScreenEvent", "flash.events", "ActivityEvent", {"fullScreen"}, {"interactive"}, true,
     {"FULL_SCREEN", "FULL_SCREEN_INTERACTIVE_ACCEPTED"}},
    {"flash.events", "ContextMenuEvent", "flash.events", "Event", {"contextMenuOwner", "mouseTarget"},
     {"isMouseTargetInaccessible"}, true, {"MENU_ITEM_SELECT", "MENU_SELECT"}},
    {"flash.events", "SyncEvent", "flash.events", "Event", {"changeList"}, {}, true, {"SYNC"}},
    {"flash.events", "IMEEvent", "flash.events", "TextEvent", {}, {"imeClient"}, true,
     {"IME_COMPOSITION", "IME_START_COMPOSITION"}},
    // Drawing and pictures.
    {"flash.display", "Graphics", "", nullptr,
     {"beginBitmapFill", "beginFill", "beginGradientFill", "clear", "curveTo", "drawCircle", "drawEllipse",
      "drawRect", "drawRoundRect", "drawRoundRectComplex", "endFill", "lineGradientStyle", "lineStyle", "lineTo",
      "moveTo"},
     {"beginShaderFill", "copyFrom", "cubicCurveTo", "drawGraphicsData", "drawPath", "drawTriangles",
      "lineBitmapStyle", "lineShaderStyle", "readGraphicsData"},
     true, {}},
    {"flash.display", "BitmapData", "", nullptr,
     {"height", "rect", "transparent", "width", "applyFilter", "clone", "colorTransform", "compare", "copyChannel",
      "copyPixels", "dispose", "draw", "fillRect", "floodFill", "generateFilterRect", "getColorBoundsRect",
      "getPixel", "getPixel32", "getPixels", "hitTest", "lock", "merge", "noise", "paletteMap", "perlinNoise",
      "pixelDissolve", "scroll", "setPixel", "setPixel32", "setPixels", "threshold", "unlock"},
     {"copyPixelsToByteArray", "drawWithQuality", "encode", "getVector", "histogram", "setVector"}, true, {}},
    {"flash.display", "Stage", "flash.display", "DisplayObjectContainer",
     {"align", "displayState", "focus", "frameRate", "fullScreenHeight", "fullScreenSourceRect", "fullScreenWidth",
      "quality", "scaleMode", "showDefaultContextMenu", "stageFocusRect", "stageHeight", "stageWidth", "invalidate",
      "isFocusInaccessible"},
     {"allowsFullScreen", "allowsFullScreenInteractive", "browserZoomFactor", "color", "colorCorrection",
      "colorCorrectionSupport", "contentsScaleFactor", "displayContextInfo", "mouseLock", "softKeyboardRect",
      "stage3Ds", "stageVideos", "wmodeGPU"},
     true, {}},
    {"flash.display", "LoaderInfo", "flash.events", "EventDispatcher",
     {"actionScriptVersion", "applicationDomain", "bytes", "bytesLoaded", "bytesTotal", "childAllowsParent",
      "childSandboxBridge", "content", "contentType", "frameRate", "height", "loader", "loaderURL", "parameters",
      "parentAllowsChild", "parentSandboxBridge", "sameDomain", "sharedEvents", "swfVersion", "url", "width"},
     {"isURLInaccessible", "uncaughtErrorEvents"}, true, {"getLoaderInfoByDefinition"}},
    {"flash.display", "Scene", "", nullptr, {"labels", "name", "numFrames"}, {}, true, {}},
    // Geometry.
    {"flash.geom", "Matrix", "", nullptr,
     {"a", "b", "c", "d", "tx", "ty", "clone", "concat", "createBox", "createGradientBox", "deltaTransformPoint",
      "identity", "invert", "rotate", "scale", "transformPoint", "translate"},
     {"copyColumnFrom", "copyColumnTo", "copyFrom", "copyRowFrom", "copyRowTo", "setTo"}, true, {}},
    {"flash.geom", "ColorTransform", "", nullptr,
     {"alphaMultiplier", "alphaOffset", "blueMultiplier", "blueOffset", "color", "greenMultiplier", "greenOffset",
      "redMultiplier", "redOffset", "concat"},
     {}, true, {}},
    {"flash.geom", "Transform", "", nullptr,
     {"colorTransform", "concatenatedColorTransform", "concatenatedMatrix", "matrix", "pixelBounds"},
     {"matrix3D", "perspectiveProjection", "getRelativeMatrix3D"}, true, {}},
    // Sound and video.
    {"flash.media", "Sound", "flash.events", "EventDispatcher",
     {"bytesLoaded", "bytesTotal", "id3", "isBuffering", "length", "url", "close", "load", "play"},
     {"isURLInaccessible", "extract", "loadCompressedDataFromByteArray", "loadPCMFromByteArray"}, true, {}},
    {"flash.media", "SoundChannel", "flash.events", "EventDispatcher",
     {"leftPeak", "position", "rightPeak", "soundTransform", "stop"}, {}, true, {}},
    {"flash.media", "SoundTransform", "", nullptr,
     {"leftToLeft", "leftToRight", "pan", "rightToLeft", "rightToRight", "volume"}, {}, true, {}},
    {"flash.media", "SoundMixer", "", nullptr, {}, {}, true,
     {"audioPlaybackMode", "bufferTime", "soundTransform", "useSpeakerphoneForVoice", "areSoundsInaccessible",
      "computeSpectrum", "stopAll"}},
    {"flash.media", "SoundLoaderContext", "", nullptr, {"bufferTime", "checkPolicyFile"}, {}, true, {}},
    {"flash.media", "Video", "flash.display", "DisplayObject",
     {"deblocking", "smoothing", "videoHeight", "videoWidth", "attachCamera", "attachNetStream", "clear"}, {}, true,
     {}},
    // Loading and talking to servers.
    {"flash.net", "URLLoader", "flash.events", "EventDispatcher",
     {"bytesLoaded", "bytesTotal", "data", "dataFormat", "close", "load"}, {}, true, {}},
    {"flash.net", "URLRequest", "", nullptr,
     {"authenticate", "cacheResponse", "contentType", "data", "digest", "followRedirects", "idleTimeout",
      "manageCookies", "method", "requestHeaders", "url", "useCache", "userAgent"},
     {}, true, {}},
    {"flash.net", "URLRequestHeader", "", nullptr, {"name", "value"}, {}, true, {}},
    {"flash.net", "URLStream", "flash.events", "EventDispatcher",
     {"bytesAvailable", "connected", "endian", "objectEncoding", "close", "load", "readBoolean", "readByte",
      "readBytes", "readDouble", "readFloat", "readInt", "readMultiByte", "readObject", "readShort",
      "readUnsignedByte", "readUnsignedInt", "readUnsignedShort", "readUTF", "readUTFBytes"},
     {"diskCacheEnabled", "length", "position", "stop"}, true, {}},
    {"flash.net", "NetConnection", "flash.events", "EventDispatcher",
     {"client", "connected", "connectedProxyType", "objectEncoding", "proxyType", "uri", "usingTLS", "addHeader",
      "call", "close", "connect"},
     {"farID", "farNonce", "httpIdleTimeout", "maxPeerConnections", "nearID", "nearNonce", "protocol",
      "unconnectedPeerStreams"},
     true, {"defaultObjectEncoding"}},
    {"flash.net", "SharedObject", "flash.events", "EventDispatcher",
     {"client", "data", "fps", "objectEncoding", "size", "clear", "close", "connect", "flush", "send", "setDirty",
      "setProperty"},
     {}, true, {"defaultObjectEncoding", "preventBackup", "getLocal", "getRemote"}},
    {"flash.net", "LocalConnection", "flash.events", "EventDispatcher",
     {"client", "domain", "allowDomain", "allowInsecureDomain", "close", "connect", "send"}, {"isPerUser"}, true,
     {"isSupported"}},
    {"flash.net", "FileReference", "flash.events", "EventDispatcher",
     {"creationDate", "creator", "modificationDate", "name", "size", "type", "browse", "cancel", "download",
      "upload"},
     {"data", "extension", "permissionStatus", "load", "requestPermission", "save", "uploadUnencoded"}, true,
     {"permissionStatus"}},
    {"flash.net", "Socket", "flash.events", "EventDispatcher",
     {"bytesAvailable", "connected", "endian", "objectEncoding", "close", "connect", "flush", "readBoolean",
      "readByte", "readBytes", "readDouble", "readFloat", "readInt", "readMultiByte", "readObject", "readShort",
      "readUnsignedByte", "readUnsignedInt", "readUnsignedShort", "readUTF", "readUTFBytes", "writeBoolean",
      "writeByte", "writeBytes", "writeDouble", "writeFloat", "writeInt", "writeMultiByte", "writeObject",
      "writeShort", "writeUnsignedInt", "writeUTF", "writeUTFBytes"},
     {"bytesPending", "localAddress", "localPort", "remoteAddress", "remotePort", "timeout"}, true, {}},
    {"flash.net", "XMLSocket", "flash.events", "EventDispatcher", {"connected", "close", "connect", "send"},
     {"timeout"}, true, {}},
    // Filters: each is its own final class over BitmapFilter.
    {"flash.filters", "BitmapFilter", "", nullptr, {"clone"}, {}, true, {}},
    {"flash.filters", "BlurFilter", "flash.filters", "BitmapFilter", {"blurX", "blurY", "quality"}, {}, true, {}},
    {"flash.filters", "DropShadowFilter", "flash.filters", "BitmapFilter",
     {"alpha", "angle", "blurX", "blurY", "color", "distance", "hideObject", "inner", "knockout", "quality",
      "strength"},
     {}, true, {}},
    {"flash.filters", "GlowFilter", "flash.filters", "BitmapFilter",
     {"alpha", "blurX", "blurY", "color", "inner", "knockout", "quality", "strength"}, {}, true, {}},
    {"flash.filters", "BevelFilter", "flash.filters", "BitmapFilter",
     {"angle", "blurX", "blurY", "distance", "highlightAlpha", "highlightColor", "knockout", "quality",
      "shadowAlpha", "shadowColor", "strength", "type"},
     {}, true, {}},
    {"flash.filters", "GradientBevelFilter", "flash.filters", "BitmapFilter",
     {"alphas", "angle", "blurX", "blurY", "colors", "distance", "knockout", "quality", "ratios", "strength",
      "type"},
     {}, true, {}},
    {"flash.filters", "GradientGlowFilter", "flash.filters", "BitmapFilter",
     {"alphas", "angle", "blurX", "blurY", "colors", "distance", "knockout", "quality", "ratios", "strength",
      "type"},
     {}, true, {}},
    {"flash.filters", "ColorMatrixFilter", "flash.filters", "BitmapFilter", {"matrix"}, {}, true, {}},
    {"flash.filters", "ConvolutionFilter", "flash.filters", "BitmapFilter",
     {"alpha", "bias", "clamp", "color", "divisor", "matrix", "matrixX", "matrixY", "preserveAlpha"}, {}, true, {}},
    {"flash.filters", "DisplacementMapFilter", "flash.filters", "BitmapFilter",
     {"alpha", "color", "componentX", "componentY", "mapBitmap", "mapPoint", "mode", "scaleX", "scaleY"}, {}, true,
     {}},
    // Text.
    {"flash.text", "TextFormat", "", nullptr,
     {"align", "blockIndent", "bold", "bullet", "color", "display", "font", "indent", "italic", "kerning",
      "leading", "leftMargin", "letterSpacing", "rightMargin", "size", "tabStops", "target", "underline", "url"},
     {}, true, {}},
    {"flash.text", "TextLineMetrics", "", nullptr, {"ascent", "descent", "height", "leading", "width", "x"}, {},
     true, {}},
    {"flash.text", "Font", "", nullptr, {"fontName", "fontStyle", "fontType", "hasGlyphs"}, {}, true,
     {"enumerateFonts", "registerFont"}},
    // Input, the player and the page.
    {"flash.ui", "Mouse", "", nullptr, {}, {}, true,
     {"cursor", "supportsCursor", "supportsNativeCursor", "hide", "registerCursor", "show", "unregisterCursor"}},
    {"flash.utils", "ByteArray", "", nullptr,
     {"bytesAvailable", "endian", "length", "objectEncoding", "position", "compress", "readBoolean", "readByte",
      "readBytes", "readDouble", "readFloat", "readInt", "readMultiByte", "readObject", "readShort",
      "readUnsignedByte", "readUnsignedInt", "readUnsignedShort", "readUTF", "readUTFBytes", "uncompress",
      "writeBoolean", "writeByte", "writeBytes", "writeDouble", "writeFloat", "writeInt", "writeMultiByte",
      "writeObject", "writeShort", "writeUnsignedInt", "writeUTF", "writeUTFBytes"},
     {"shareable", "atomicCompareAndSwapIntAt", "atomicCompareAndSwapLength", "clear", "deflate", "inflate"}, true,
     {"defaultObjectEncoding"}},
    {"flash.system", "Capabilities", "", nullptr, {}, {}, true,
     {"avHardwareDisable", "cpuArchitecture", "hasAccessibility", "hasAudio", "hasAudioEncoder", "hasEmbeddedVideo",
      "hasIME", "hasMP3", "hasMultiChannelAudio", "hasPrinting", "hasScreenBroadcast", "hasScreenPlayback",
      "hasStreamingAudio", "hasStreamingVideo", "hasTLS", "hasVideoEncoder", "isDebugger", "isEmbeddedInAcrobat",
      "language", "languages", "localFileReadDisable", "manufacturer", "maxLevelIDC", "os", "pixelAspectRatio",
      "playerType", "screenColor", "screenDPI", "screenResolutionX", "screenResolutionY", "serverString",
      "supports32BitProcesses", "supports64BitProcesses", "touchscreenType", "version"}},
    {"flash.system", "System", "", nullptr, {}, {}, true,
     {"freeMemory", "ime", "privateMemory", "processCPUUsage", "totalMemory", "totalMemoryNumber", "useCodePage",
      "disposeXML", "exit", "gc", "pause", "pauseForGCIfCollectionImminent", "resume", "setClipboard"}},
    {"flash.system", "Security", "", nullptr, {}, {}, true,
     {"APPLICATION", "LOCAL_TRUSTED", "LOCAL_WITH_FILE", "LOCAL_WITH_NETWORK", "REMOTE", "disableAVM1Loading",
      "exactSettings", "pageDomain", "sandboxType", "allowDomain", "allowInsecureDomain",
      "duplicateSandboxBridgeInputArguments", "duplicateSandboxBridgeOutputArguments", "loadPolicyFile",
      "showSettings"}},
    {"flash.system", "ApplicationDomain", "", nullptr,
     {"domainMemory", "parentDomain", "getDefinition", "getQualifiedDefinitionNames", "hasDefinition"}, {}, true,
     {"MIN_DOMAIN_MEMORY_LENGTH", "currentDomain"}},
    {"flash.system", "LoaderContext", "", nullptr,
     {"allowCodeImport", "allowLoadBytesCodeExecution", "applicationDomain", "checkPolicyFile",
      "imageDecodingPolicy", "parameters", "requestedContentParent", "securityDomain"},
     {}, true, {}},
    {"flash.ui", "Keyboard", "", nullptr, {}, {}, true,
     {
      "BACKSPACE", "CAPS_LOCK", "CONTROL", "DELETE", "DOWN", "END", "ENTER", "ESCAPE", "F1", "F2", "F3", "F4", "F5",
      "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "HOME", "INSERT", "LEFT", "NUMPAD",
      "NUMPAD_0", "NUMPAD_1", "NUMPAD_2", "NUMPAD_3", "NUMPAD_4", "NUMPAD_5", "NUMPAD_6", "NUMPAD_7", "NUMPAD_8",
      "NUMPAD_9", "NUMPAD_ADD", "NUMPAD_DECIMAL", "NUMPAD_DIVIDE", "NUMPAD_ENTER", "NUMPAD_MULTIPLY",
      "NUMPAD_SUBTRACT", "PAGE_DOWN", "PAGE_UP", "RIGHT", "SHIFT", "SPACE", "TAB", "UP", "A", "B", "C", "D", "E",
      "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
      "NUMBER_0", "NUMBER_1", "NUMBER_2", "NUMBER_3", "NUMBER_4", "NUMBER_5", "NUMBER_6", "NUMBER_7", "NUMBER_8",
      "NUMBER_9", "ALTERNATE", "BACKQUOTE", "BACKSLASH", "COMMA", "COMMAND", "EQUAL", "LEFTBRACKET", "MINUS",
      "PERIOD", "QUOTE", "RIGHTBRACKET", "SEMICOLON", "SLASH", "AUDIO", "BACK", "BLUE", "CHANNEL_DOWN", "CHANNEL_UP",
      "DVR", "EXIT", "FAST_FORWARD", "GREEN", "GUIDE", "HELP", "INFO", "INPUT", "LAST", "LIVE", "MASTER_SHELL",
      "MENU", "NEXT", "PAUSE", "PLAY", "PREVIOUS", "RECORD", "RED", "REWIND", "SEARCH", "SETUP", "SKIP_BACKWARD",
      "SKIP_FORWARD", "STOP", "SUBTITLE", "VOD", "YELLOW", "CharCodeStrings", "capsLock", "hasVirtualKeyboard",
      "numLock", "physicalKeyboardType", "isAccessible",
      // The device key names and the characters they type.
      "KEYNAME_BEGIN", "KEYNAME_BREAK", "KEYNAME_CLEARDISPLAY", "KEYNAME_CLEARLINE", "KEYNAME_DELETE",
      "KEYNAME_DELETECHAR", "KEYNAME_DELETELINE", "KEYNAME_DOWNARROW", "KEYNAME_END", "KEYNAME_EXECUTE", "KEYNAME_F1",
      "KEYNAME_F2", "KEYNAME_F3", "KEYNAME_F4", "KEYNAME_F5", "KEYNAME_F6", "KEYNAME_F7", "KEYNAME_F8", "KEYNAME_F9",
      "KEYNAME_F10", "KEYNAME_F11", "KEYNAME_F12", "KEYNAME_F13", "KEYNAME_F14", "KEYNAME_F15", "KEYNAME_F16",
      "KEYNAME_F17", "KEYNAME_F18", "KEYNAME_F19", "KEYNAME_F20", "KEYNAME_F21", "KEYNAME_F22", "KEYNAME_F23",
      "KEYNAME_F24", "KEYNAME_F25", "KEYNAME_F26", "KEYNAME_F27", "KEYNAME_F28", "KEYNAME_F29", "KEYNAME_F30",
      "KEYNAME_F31", "KEYNAME_F32", "KEYNAME_F33", "KEYNAME_F34", "KEYNAME_F35", "KEYNAME_FIND", "KEYNAME_HELP",
      "KEYNAME_HOME", "KEYNAME_INSERT", "KEYNAME_INSERTCHAR", "KEYNAME_INSERTLINE", "KEYNAME_LEFTARROW",
      "KEYNAME_MENU", "KEYNAME_MODESWITCH", "KEYNAME_NEXT", "KEYNAME_PAGEDOWN", "KEYNAME_PAGEUP", "KEYNAME_PAUSE",
      "KEYNAME_PREV", "KEYNAME_PRINT", "KEYNAME_PRINTSCREEN", "KEYNAME_REDO", "KEYNAME_RESET", "KEYNAME_RIGHTARROW",
      "KEYNAME_SCROLLLOCK", "KEYNAME_SELECT", "KEYNAME_STOP", "KEYNAME_SYSREQ", "KEYNAME_SYSTEM", "KEYNAME_UNDO",
      "KEYNAME_UPARROW", "KEYNAME_USER", "STRING_BEGIN", "STRING_BREAK", "STRING_CLEARDISPLAY", "STRING_CLEARLINE",
      "STRING_DELETE", "STRING_DELETECHAR", "STRING_DELETELINE", "STRING_DOWNARROW", "STRING_END", "STRING_EXECUTE",
      "STRING_F1", "STRING_F2", "STRING_F3", "STRING_F4", "STRING_F5", "STRING_F6", "STRING_F7", "STRING_F8",
      "STRING_F9", "STRING_F10", "STRING_F11", "STRING_F12", "STRING_F13", "STRING_F14", "STRING_F15", "STRING_F16",
      "STRING_F17", "STRING_F18", "STRING_F19", "STRING_F20", "STRING_F21", "STRING_F22", "STRING_F23", "STRING_F24",
      "STRING_F25", "STRING_F26", "STRING_F27", "STRING_F28", "STRING_F29", "STRING_F30", "STRING_F31", "STRING_F32",
      "STRING_F33", "STRING_F34", "STRING_F35", "STRING_FIND", "STRING_HELP", "STRING_HOME", "STRING_INSERT",
      "STRING_INSERTCHAR", "STRING_INSERTLINE", "STRING_LEFTARROW", "STRING_MENU", "STRING_MODESWITCH", "STRING_NEXT",
      "STRING_PAGEDOWN", "STRING_PAGEUP", "STRING_PAUSE", "STRING_PREV", "STRING_PRINT", "STRING_PRINTSCREEN",
      "STRING_REDO", "STRING_RESET", "STRING_RIGHTARROW", "STRING_SCROLLLOCK", "STRING_SELECT", "STRING_STOP",
      "STRING_SYSREQ", "STRING_SYSTEM", "STRING_UNDO", "STRING_UPARROW", "STRING_USER"}},
    {"flash.display", "FrameLabel", "flash.events", "EventDispatcher", {"frame", "name"}, {}, true, {}},
    {"flash.text", "TextSnapshot", "", nullptr,
     {"charCount", "findText", "getSelected", "getSelectedText", "getText", "getTextRunInfo", "hitTestTextNearPos",
      "setSelectColor", "setSelected"},
     {}, true, {}},
    {"flash.net", "FileReferenceList", "flash.events", "EventDispatcher", {"fileList", "browse"}, {}, true, {}},
    {"flash.net", "NetStream", "flash.events", "EventDispatcher",
     {"bufferLength", "bufferTime", "bytesLoaded", "bytesTotal", "checkPolicyFile", "client", "currentFPS",
      "liveDelay", "objectEncoding", "soundTransform", "time", "attachAudio", "attachCamera", "close", "pause",
      "play", "publish", "receiveAudio", "receiveVideo", "receiveVideoFPS", "resume", "seek", "send", "togglePause"},
     {"audioCodec", "audioReliable", "audioSampleAccess", "backBufferLength", "backBufferTime", "bufferTimeMax",
      "dataReliable", "decodedFrames", "farID", "farNonce", "inBufferSeek", "info", "maxPauseBufferTime",
      "multicastAvailabilitySendToAll", "multicastAvailabilityUpdatePeriod", "multicastFetchPeriod", "multicastInfo",
      "multicastPushNeighborLimit", "multicastRelayMarginDuration", "multicastWindowDuration", "nearNonce",
      "peerStreams", "useHardwareDecoder", "useJitterBuffer", "videoCodec", "videoReliable", "videoSampleAccess",
      "videoStreamSettings", "appendBytes", "appendBytesAction", "attach", "dispose", "onPeerConnect", "play2",
      "preloadEmbeddedData", "requestVideoStatus", "step"},
     true, {"CONNECT_TO_FMS", "DIRECT_CONNECTIONS", "resetDRMVouchers"}},
    {"flash.media", "Camera", "flash.events", "EventDispatcher",
     {"activityLevel", "bandwidth", "currentFPS", "fps", "height", "index", "keyFrameInterval", "loopback",
      "motionLevel", "motionTimeout", "muted", "name", "quality", "width", "setKeyFrameInterval", "setLoopback",
      "setMode", "setMotionLevel", "setQuality"},
     {"position", "copyToByteArray", "copyToVector", "drawToBitmapData", "requestPermission"}, true,
     {"isSupported", "names", "permissionStatus", "getCamera"}},
    {"flash.media", "Microphone", "flash.events", "EventDispatcher",
     {"activityLevel", "gain", "index", "muted", "name", "rate", "silenceLevel", "silenceTimeout", "soundTransform",
      "useEchoSuppression", "setLoopBack", "setSilenceLevel", "setUseEchoSuppression"},
     {"codec", "enableVAD", "encodeQuality", "enhancedOptions", "framesPerPacket", "noiseSuppressionLevel",
      "requestPermission"},
     true, {"isSupported", "names", "permissionStatus", "getEnhancedMicrophone", "getMicrophone"}},
    {"flash.geom", "Vector3D", "", nullptr,
     {"length", "lengthSquared", "w", "x", "y", "z", "add", "clone", "copyFrom", "crossProduct", "decrementBy",
      "dotProduct", "equals", "incrementBy", "nearEquals", "negate", "normalize", "project", "scaleBy", "setTo",
      "subtract"},
     {}, true, {"X_AXIS", "Y_AXIS", "Z_AXIS", "angleBetween", "distance"}},
    {"flash.geom", "PerspectiveProjection", "", nullptr,
     {"fieldOfView", "focalLength", "projectionCenter", "toMatrix3D"}, {}, true, {}},
    {"flash.geom", "Matrix3D", "", nullptr,
     {"determinant", "position", "rawData", "append", "appendRotation", "appendScale", "appendTranslation", "clone",
      "copyColumnFrom", "copyColumnTo", "copyFrom", "copyRawDataFrom", "copyRawDataTo", "copyRowFrom", "copyRowTo",
      "copyToMatrix3D", "decompose", "deltaTransformVector", "identity", "interpolateTo", "invert", "pointAt",
      "prepend", "prependRotation", "prependScale", "prependTranslation", "recompose", "transformVector",
      "transformVectors", "transpose"},
     {}, true, {"interpolate"}},
    {"flash.geom", "Utils3D", "", nullptr, {}, {}, true, {"pointTowards", "projectVector", "projectVectors"}},
    {"flash.geom", "Orientation3D", "", nullptr, {}, {}, true, {"AXIS_ANGLE", "EULER_ANGLES", "QUATERNION"}},
    // Shaders and the drawing data that Graphics.drawGraphicsData takes.
    // ShaderData, ShaderInput and ShaderParameter are dynamic (a shader's
    // own parameters and inputs are their members) and are not listed.
    {"flash.display", "Shader", "", nullptr, {"byteCode", "data", "precisionHint"}, {}, true, {}},
    {"flash.display", "ShaderJob", "flash.events", "EventDispatcher",
     {"height", "progress", "shader", "target", "width", "cancel", "start"}, {}, true, {}},
    {"flash.display", "ShaderParameterType", "", nullptr, {}, {}, true,
     {"BOOL", "BOOL2", "BOOL3", "BOOL4", "FLOAT", "FLOAT2", "FLOAT3", "FLOAT4", "INT", "INT2", "INT3", "INT4",
      "MATRIX2X2", "MATRIX3X3", "MATRIX4X4"}},
    {"flash.display", "ShaderPrecision", "", nullptr, {}, {}, true, {"FAST", "FULL"}},
    {"flash.filters", "ShaderFilter", "flash.filters", "BitmapFilter",
     {"bottomExtension", "leftExtension", "rightExtension", "shader", "topExtension"}, {}, true, {}},
    {"flash.events", "ShaderEvent", "flash.events", "Event", {"bitmapData", "byteArray", "vector"}, {}, true,
     {"COMPLETE"}},
    {"flash.events", "SampleDataEvent", "flash.events", "Event", {"data", "position"}, {}, true, {"SAMPLE_DATA"}},
    // The interfaces declare no members of their own.
    {"flash.display", "IGraphicsData", "", nullptr, {}, {}, true, {}},
    {"flash.display", "IGraphicsFill", "", nullptr, {}, {}, true, {}},
    {"flash.display", "IGraphicsPath", "", nullptr, {}, {}, true, {}},
    {"flash.display", "IGraphicsStroke", "", nullptr, {}, {}, true, {}},
    {"flash.display", "GraphicsPath", "", nullptr,
     {"commands", "data", "winding", "cubicCurveTo", "curveTo", "lineTo", "moveTo", "wideLineTo", "wideMoveTo"}, {},
     true, {}},
    {"flash.display", "GraphicsTrianglePath", "", nullptr, {"culling", "indices", "uvtData", "vertices"}, {}, true,
     {}},
    {"flash.display", "GraphicsSolidFill", "", nullptr, {"alpha", "color"}, {}, true, {}},
    {"flash.display", "GraphicsGradientFill", "", nullptr,
     {"alphas", "colors", "focalPointRatio", "interpolationMethod", "matrix", "ratios", "spreadMethod", "type"}, {},
     true, {}},
    {"flash.display", "GraphicsBitmapFill", "", nullptr, {"bitmapData", "matrix", "repeat", "smooth"}, {}, true, {}},
    {"flash.display", "GraphicsShaderFill", "", nullptr, {"matrix", "shader"}, {}, true, {}},
    {"flash.display", "GraphicsEndFill", "", nullptr, {}, {}, true, {}},
    {"flash.display", "GraphicsStroke", "", nullptr,
     {"caps", "fill", "joints", "miterLimit", "pixelHinting", "scaleMode", "thickness"}, {}, true, {}},
    {"flash.display", "GraphicsPathCommand", "", nullptr, {}, {}, true,
     {"CUBIC_CURVE_TO", "CURVE_TO", "LINE_TO", "MOVE_TO", "NO_OP", "WIDE_LINE_TO", "WIDE_MOVE_TO"}},
    {"flash.display", "GraphicsPathWinding", "", nullptr, {}, {}, true, {"EVEN_ODD", "NON_ZERO"}},
    {"flash.display", "TriangleCulling", "", nullptr, {}, {}, true, {"NEGATIVE", "NONE", "POSITIVE"}},
    // The text engine: its lines, blocks, elements and formats, and the
    // classes of constants their properties take.
    {"flash.text.engine", "TextBlock", "", nullptr,
     {"applyNonLinearFontScaling", "baselineFontDescription", "baselineFontSize", "baselineZero", "bidiLevel",
      "content", "firstInvalidLine", "firstLine", "lastLine", "lineRotation", "tabStops", "textJustifier",
      "textLineCreationResult", "userData", "createTextLine", "dump", "findNextAtomBoundary", "findNextWordBoundary",
      "findPreviousAtomBoundary", "findPreviousWordBoundary", "getTextLineAtCharIndex", "recreateTextLine",
      "releaseLineCreationData", "releaseLines"},
     {}, true, {}},
    {"flash.text.engine", "TextLine", "flash.display", "DisplayObjectContainer",
     {"ascent", "atomCount", "descent", "hasGraphicElement", "hasTabs", "mirrorRegions", "nextLine", "previousLine",
      "rawTextLength", "specifiedWidth", "textBlock", "textBlockBeginIndex", "textHeight", "textWidth",
      "totalAscent", "totalDescent", "totalHeight", "unjustifiedTextWidth", "userData", "validity", "dump",
      "flushAtomData", "getAtomBidiLevel", "getAtomBounds", "getAtomCenter", "getAtomGraphic",
      "getAtomIndexAtCharIndex", "getAtomIndexAtPoint", "getAtomTextBlockBeginIndex", "getAtomTextBlockEndIndex",
      "getAtomTextRotation", "getAtomWordBoundaryOnLeft", "getBaselinePosition", "getMirrorRegion"},
     {}, true, {"MAX_LINE_WIDTH"}},
    {"flash.text.engine", "TextLineMirrorRegion", "", nullptr,
     {"bounds", "element", "mirror", "nextRegion", "previousRegion", "textLine"}, {}, true, {}},
    {"flash.text.engine", "ContentElement", "", nullptr,
     {"elementFormat", "eventMirror", "groupElement", "rawText", "text", "textBlock", "textBlockBeginIndex",
      "textRotation", "userData"},
     {}, true, {"GRAPHIC_ELEMENT"}},
    {"flash.text.engine", "TextElement", "flash.text.engine", "ContentElement", {"replaceText"}, {}, true, {}},
    {"flash.text.engine", "GraphicElement", "flash.text.engine", "ContentElement",
     {"elementHeight", "elementWidth", "graphic"}, {}, true, {}},
    {"flash.text.engine", "GroupElement", "flash.text.engine", "ContentElement",
     {"elementCount", "getElementAt", "getElementAtCharIndex", "getElementIndex", "groupElements",
      "mergeTextElements", "replaceElements", "setElements", "splitTextElement", "ungroupElements"},
     {}, true, {}},
    {"flash.text.engine", "ElementFormat", "", nullptr,
     {"alignmentBaseline", "alpha", "baselineShift", "breakOpportunity", "color", "digitCase", "digitWidth",
      "dominantBaseline", "fontDescription", "fontSize", "kerning", "ligatureLevel", "locale", "locked",
      "textRotation", "trackingLeft", "trackingRight", "typographicCase", "clone", "getFontMetrics"},
     {}, true, {}},
    {"flash.text.engine", "FontDescription", "", nullptr,
     {"cffHinting", "fontLookup", "fontName", "fontPosture", "fontWeight", "locked", "renderingMode", "clone"}, {},
     true, {"isDeviceFontCompatible", "isFontCompatible"}},
    {"flash.text.engine", "FontMetrics", "", nullptr,
     {"emBox", "lineGap", "strikethroughOffset", "strikethroughThickness", "subscriptOffset", "subscriptScale",
      "superscriptOffset", "superscriptScale", "underlineOffset", "underlineThickness"},
     {}, true, {}},
    {"flash.text.engine", "TextJustifier", "", nullptr, {"lineJustification", "locale", "clone"}, {}, true,
     {"getJustifierForLocale"}},
    {"flash.text.engine", "SpaceJustifier", "flash.text.engine", "TextJustifier",
     {"letterSpacing", "maximumSpacing", "minimumSpacing", "optimumSpacing"}, {}, true, {}},
    {"flash.text.engine", "EastAsianJustifier", "flash.text.engine", "TextJustifier",
     {"composeTrailingIdeographicSpaces", "justificationStyle"}, {}, true, {}},
    {"flash.text.engine", "TabStop", "", nullptr, {"alignment", "decimalAlignmentToken", "position"}, {}, true, {}},
    {"flash.text.engine", "BreakOpportunity", "", nullptr, {}, {}, true, {"ALL", "ANY", "AUTO", "NONE"}},
    {"flash.text.engine", "CFFHinting", "", nullptr, {}, {}, true, {"HORIZONTAL_STEM", "NONE"}},
    {"flash.text.engine", "DigitCase", "", nullptr, {}, {}, true, {"DEFAULT", "LINING", "OLD_STYLE"}},
    {"flash.text.engine", "DigitWidth", "", nullptr, {}, {}, true, {"DEFAULT", "PROPORTIONAL", "TABULAR"}},
    {"flash.text.engine", "FontLookup", "", nullptr, {}, {}, true, {"DEVICE", "EMBEDDED_CFF"}},
    {"flash.text.engine", "FontPosture", "", nullptr, {}, {}, true, {"ITALIC", "NORMAL"}},
    {"flash.text.engine", "FontWeight", "", nullptr, {}, {}, true, {"BOLD", "NORMAL"}},
    {"flash.text.engine", "JustificationStyle", "", nullptr, {}, {}, true,
     {"PRIORITIZE_LEAST_ADJUSTMENT", "PUSH_IN_KINSOKU", "PUSH_OUT_ONLY"}},
    {"flash.text.engine", "Kerning", "", nullptr, {}, {}, true, {"AUTO", "OFF", "ON"}},
    {"flash.text.engine", "LigatureLevel", "", nullptr, {}, {}, true,
     {"COMMON", "EXOTIC", "MINIMUM", "NONE", "UNCOMMON"}},
    {"flash.text.engine", "LineJustification", "", nullptr, {}, {}, true,
     {"ALL_BUT_LAST", "ALL_BUT_MANDATORY_BREAK", "ALL_INCLUDING_LAST", "UNJUSTIFIED"}},
    {"flash.text.engine", "RenderingMode", "", nullptr, {}, {}, true, {"CFF", "NORMAL"}},
    {"flash.text.engine", "TabAlignment", "", nullptr, {}, {}, true, {"CENTER", "DECIMAL", "END", "START"}},
    {"flash.text.engine", "TextBaseline", "", nullptr, {}, {}, true,
     {"ASCENT", "DESCENT", "IDEOGRAPHIC_BOTTOM", "IDEOGRAPHIC_CENTER", "IDEOGRAPHIC_TOP", "ROMAN",
      "USE_DOMINANT_BASELINE"}},
    {"flash.text.engine", "TextLineCreationResult", "", nullptr, {}, {}, true,
     {"COMPLETE", "EMERGENCY", "INSUFFICIENT_WIDTH", "SUCCESS"}},
    {"flash.text.engine", "TextLineValidity", "", nullptr, {}, {}, true,
     {"INVALID", "POSSIBLY_INVALID", "STATIC", "VALID"}},
    {"flash.text.engine", "TextRotation", "", nullptr, {}, {}, true,
     {"AUTO", "ROTATE_0", "ROTATE_180", "ROTATE_270", "ROTATE_90"}},
    {"flash.text.engine", "TypographicCase", "", nullptr, {}, {}, true,
     {"CAPS", "CAPS_AND_SMALL_CAPS", "DEFAULT", "LOWERCASE", "SMALL_CAPS", "TITLE", "UPPERCASE"}},
    // Context menus, with the members the desktop runtime's menus add.
    {"flash.ui", "ContextMenu", "flash.events", "EventDispatcher",
     {"builtInItems", "customItems", "clone", "hideBuiltInItems"},
     {"clipboardItems", "clipboardMenu", "items", "link", "numItems", "parent", "addItem", "addItemAt", "addSubmenu",
      "addSubmenuAt", "containsItem", "display", "getItemAt", "getItemByName", "getItemIndex", "removeAllItems",
      "removeItem", "removeItemAt", "setItemIndex"},
     true, {"isSupported"}},
    {"flash.ui", "ContextMenuItem", "flash.events", "EventDispatcher",
     {"caption", "enabled", "separatorBefore", "visible", "clone"},
     {"checked", "data", "isSeparator", "keyEquivalent", "keyEquivalentModifiers", "label", "menu", "mnemonicIndex",
      "name", "submenu"},
     true, {}},
    {"flash.ui", "ContextMenuBuiltInItems", "", nullptr,
     {"forwardAndBack", "loop", "play", "print", "quality", "rewind", "save", "zoom", "clone"}, {}, true, {}},
    {"flash.ui", "ContextMenuClipboardItems", "", nullptr, {"clear", "copy", "cut", "paste", "selectAll", "clone"},
     {}, true, {}},
    // Printing, with what the desktop runtime's print jobs add.
    {"flash.printing", "PrintJob", "flash.events", "EventDispatcher",
     {"orientation", "pageHeight", "pageWidth", "paperHeight", "paperWidth", "addPage", "send", "start"},
     {"copies", "firstPage", "isColor", "jobName", "lastPage", "maxPixelsPerInch", "paperArea", "printableArea",
      "printer", "selectPaperSize", "showPageSetupDialog", "start2", "terminate"},
     true, {"active", "isSupported", "printers", "supportsPageSetup"}},
    {"flash.printing", "PrintJobOptions", "", nullptr, {"printAsBitmap"}, {"pixelsPerInch", "printMethod"}, true, {}},
    {"flash.printing", "PrintJobOrientation", "", nullptr, {}, {}, true, {"LANDSCAPE", "PORTRAIT"}},
    // Accessibility.
    {"flash.accessibility", "Accessibility", "", nullptr, {}, {}, true, {"active", "sendEvent", "updateProperties"}},
    {"flash.accessibility", "AccessibilityProperties", "", nullptr,
     {"description", "forceSimple", "name", "noAutoLabeling", "shortcut", "silent"}, {}, true, {}},
    {"flash.accessibility", "AccessibilityImplementation", "", nullptr,
     {"errno", "stub", "accDoDefaultAction", "accLocation", "accSelect", "getChildIDArray", "get_accDefaultAction",
      "get_accFocus", "get_accName", "get_accRole", "get_accSelection", "get_accState", "get_accValue",
      "isLabeledBy"},
     {"get_selectionActiveIndex", "get_selectionAnchorIndex"}, true, {}},
    // The input method editor: System.ime is its one instance.
    {"flash.system", "IME", "flash.events", "EventDispatcher", {}, {}, true,
     {"conversionMode", "enabled", "isSupported", "compositionAbandoned", "compositionSelectionChanged",
      "doConversion", "setCompositionString"}},
    {"flash.system", "IMEConversionMode", "", nullptr, {}, {}, true,
     {"ALPHANUMERIC_FULL", "ALPHANUMERIC_HALF", "CHINESE", "JAPANESE_HIRAGANA", "JAPANESE_KATAKANA_FULL",
      "JAPANESE_KATAKANA_HALF", "KOREAN", "UNKNOWN"}},
    // The legacy XML classes are sealed, unlike the top-level XML.
    {"flash.xml", "XMLNode", "", nullptr,
     {"attributes", "childNodes", "firstChild", "lastChild", "localName", "namespaceURI", "nextSibling", "nodeName",
      "nodeType", "nodeValue", "parentNode", "prefix", "previousSibling", "appendChild", "cloneNode",
      "getNamespaceForPrefix", "getPrefixForNamespace", "hasChildNodes", "insertBefore", "removeNode"},
     {}, true, {}},
    {"flash.xml", "XMLDocument", "flash.xml", "XMLNode",
     {"docTypeDecl", "idMap", "ignoreWhite", "xmlDecl", "createElement", "createTextNode", "parseXML"}, {}, true, {}},
    {"flash.xml", "XMLNodeType", "", nullptr, {}, {}, true,
     {"CDATA_NODE", "COMMENT_NODE", "DOCUMENT_TYPE_NODE", "ELEMENT_NODE", "PROCESSING_INSTRUCTION_NODE", "TEXT_NODE",
      "XML_DECLARATION"}},
    {"flash.external", "ExternalInterface", "", nullptr, {}, {}, true,
     {"available", "marshallExceptions", "objectID", "addCallback", "call"}},
    // The classes of constants: their statics are the whole of them.
    {"flash.display", "ActionScriptVersion", "", nullptr, {}, {}, true, {"ACTIONSCRIPT2", "ACTIONSCRIPT3"}},
    {"flash.display", "BitmapDataChannel", "", nullptr, {}, {}, true, {"ALPHA", "BLUE", "GREEN", "RED"}},
    {"flash.display", "BlendMode", "", nullptr, {}, {}, true,
     {"ADD", "ALPHA", "DARKEN", "DIFFERENCE", "ERASE", "HARDLIGHT", "INVERT", "LAYER", "LIGHTEN", "MULTIPLY",
      "NORMAL", "OVERLAY", "SCREEN", "SHADER", "SUBTRACT"}},
    {"flash.display", "CapsStyle", "", nullptr, {}, {}, true, {"NONE", "ROUND", "SQUARE"}},
    {"flash.display", "ColorCorrection", "", nullptr, {}, {}, true, {"DEFAULT", "OFF", "ON"}},
    {"flash.display", "ColorCorrectionSupport", "", nullptr, {}, {}, true,
     {"DEFAULT_OFF", "DEFAULT_ON", "UNSUPPORTED"}},
    {"flash.display", "GradientType", "", nullptr, {}, {}, true, {"LINEAR", "RADIAL"}},
    {"flash.display", "InterpolationMethod", "", nullptr, {}, {}, true, {"LINEAR_RGB", "RGB"}},
    {"flash.display", "JointStyle", "", nullptr, {}, {}, true, {"BEVEL", "MITER", "ROUND"}},
    {"flash.display", "LineScaleMode", "", nullptr, {}, {}, true, {"HORIZONTAL", "NONE", "NORMAL", "VERTICAL"}},
    {"flash.display", "PixelSnapping", "", nullptr, {}, {}, true, {"ALWAYS", "AUTO", "NEVER"}},
    {"flash.display", "SpreadMethod", "", nullptr, {}, {}, true, {"PAD", "REFLECT", "REPEAT"}},
    {"flash.display", "StageAlign", "", nullptr, {}, {}, true,
     {"BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT", "LEFT", "RIGHT", "TOP", "TOP_LEFT", "TOP_RIGHT"}},
    {"flash.display", "StageDisplayState", "", nullptr, {}, {}, true,
     {"FULL_SCREEN", "FULL_SCREEN_INTERACTIVE", "NORMAL"}},
    {"flash.display", "StageQuality", "", nullptr, {}, {}, true,
     {"BEST", "HIGH", "HIGH_16X16", "HIGH_16X16_LINEAR", "HIGH_8X8", "HIGH_8X8_LINEAR", "LOW", "MEDIUM"}},
    {"flash.display", "StageScaleMode", "", nullptr, {}, {}, true, {"EXACT_FIT", "NO_BORDER", "NO_SCALE", "SHOW_ALL"}},
    {"flash.display", "SWFVersion", "", nullptr, {}, {}, true,
     {"FLASH1", "FLASH2", "FLASH3", "FLASH4", "FLASH5", "FLASH6", "FLASH7", "FLASH8", "FLASH9", "FLASH10", "FLASH11",
      "FLASH12"}},
    {"flash.events", "EventPhase", "", nullptr, {}, {}, true, {"AT_TARGET", "BUBBLING_PHASE", "CAPTURING_PHASE"}},
    {"flash.filters", "BitmapFilterQuality", "", nullptr, {}, {}, true, {"HIGH", "LOW", "MEDIUM"}},
    {"flash.filters", "BitmapFilterType", "", nullptr, {}, {}, true, {"FULL", "INNER", "OUTER"}},
    {"flash.filters", "DisplacementMapFilterMode", "", nullptr, {}, {}, true, {"CLAMP", "COLOR", "IGNORE", "WRAP"}},
    {"flash.media", "SoundCodec", "", nullptr, {}, {}, true, {"NELLYMOSER", "PCMA", "PCMU", "SPEEX"}},
    {"flash.net", "ObjectEncoding", "", nullptr, {}, {}, true, {"AMF0", "AMF3", "DEFAULT", "dynamicPropertyWriter"}},
    {"flash.net", "SharedObjectFlushStatus", "", nullptr, {}, {}, true, {"FLUSHED", "PENDING"}},
    {"flash.net", "URLLoaderDataFormat", "", nullptr, {}, {}, true, {"BINARY", "TEXT", "VARIABLES"}},
    {"flash.net", "URLRequestMethod", "", nullptr, {}, {}, true, {"DELETE", "GET", "HEAD", "OPTIONS", "POST", "PUT"}},
    {"flash.net", "NetStreamPlayTransitions", "", nullptr, {}, {}, true,
     {"APPEND", "APPEND_AND_WAIT", "RESET", "RESUME", "STOP", "SWAP", "SWITCH"}},
    {"flash.system", "SecurityPanel", "", nullptr, {}, {}, true,
     {"CAMERA", "DEFAULT", "DISPLAY", "LOCAL_STORAGE", "MICROPHONE", "PRIVACY", "SETTINGS_MANAGER"}},
    {"flash.text", "AntiAliasType", "", nullptr, {}, {}, true, {"ADVANCED", "NORMAL"}},
    {"flash.text", "FontStyle", "", nullptr, {}, {}, true, {"BOLD", "BOLD_ITALIC", "ITALIC", "REGULAR"}},
    {"flash.text", "FontType", "", nullptr, {}, {}, true, {"DEVICE", "EMBEDDED", "EMBEDDED_CFF"}},
    {"flash.text", "GridFitType", "", nullptr, {}, {}, true, {"NONE", "PIXEL", "SUBPIXEL"}},
    {"flash.text", "TextColorType", "", nullptr, {}, {}, true, {"DARK_COLOR", "LIGHT_COLOR"}},
    {"flash.text", "TextDisplayMode", "", nullptr, {}, {}, true, {"CRT", "DEFAULT", "LCD"}},
    {"flash.text", "TextFieldAutoSize", "", nullptr, {}, {}, true, {"CENTER", "LEFT", "NONE", "RIGHT"}},
    {"flash.text", "TextFieldType", "", nullptr, {}, {}, true, {"DYNAMIC", "INPUT"}},
    {"flash.text", "TextFormatAlign", "", nullptr, {}, {}, true, {"CENTER", "END", "JUSTIFY", "LEFT", "RIGHT", "START"}},
    {"flash.ui", "KeyLocation", "", nullptr, {}, {}, true, {"D_PAD", "LEFT", "NUM_PAD", "RIGHT", "STANDARD"}},
    {"flash.ui", "MouseCursor", "", nullptr, {}, {}, true, {"ARM", "AUTO", "BUTTON", "HAND", "IBEAM"}},
    {"flash.utils", "Endian", "", nullptr, {}, {}, true, {"BIG_ENDIAN", "LITTLE_ENDIAN"}},
    // The clipboard, with what the desktop runtime's clipboard adds.
    {"flash.desktop", "Clipboard", "", nullptr,
     {"formats", "clear", "clearData", "getData", "hasFormat", "setData", "setDataHandler"}, {}, true,
     {"generalClipboard", "supportsFilePromise"}},
    {"flash.desktop", "ClipboardFormats", "", nullptr, {}, {}, true,
     {"BITMAP_FORMAT", "FILE_LIST_FORMAT", "FILE_PROMISE_LIST_FORMAT", "HTML_FORMAT", "RICH_TEXT_FORMAT",
      "TEXT_FORMAT", "URL_FORMAT"}},
    {"flash.desktop", "ClipboardTransferMode", "", nullptr, {}, {}, true,
     {"CLONE_ONLY", "CLONE_PREFERRED", "ORIGINAL_ONLY", "ORIGINAL_PREFERRED"}},
    // The sampler's classes (its functions are names of the package).
    {"flash.sampler", "Sample", "", nullptr, {"stack", "time"}, {}, true, {}},
    {"flash.sampler", "NewObjectSample", "flash.sampler", "Sample", {"id", "object", "size", "type"}, {}, true, {}},
    {"flash.sampler", "DeleteObjectSample", "flash.sampler", "Sample", {"id", "size"}, {}, true, {}},
    {"flash.sampler", "StackFrame", "", nullptr, {"file", "line", "name", "scriptID"}, {}, true, {}},
    // The other display objects and text classes.
    {"flash.display", "AVM1Movie", "flash.display", "DisplayObject", {"addCallback", "call"}, {}, true, {}},
    {"flash.display", "MorphShape", "flash.display", "DisplayObject", {}, {}, true, {}},
    {"flash.text", "StaticText", "flash.display", "DisplayObject", {"text"}, {}, true, {}},
    {"flash.text", "TextRenderer", "", nullptr, {}, {}, true,
     {"antiAliasType", "displayMode", "maxLevel", "setAdvancedAntiAliasingTable"}},
    {"flash.text", "CSMSettings", "", nullptr, {"fontSize", "insideCutoff", "outsideCutoff"}, {}, true, {}},
    // The network's and the system's remaining classes. NetStreamPlayOptions
    // is dynamic and is not listed.
    {"flash.events", "NetFilterEvent", "flash.events", "Event", {"data", "header"}, {}, true, {}},
    {"flash.net", "FileFilter", "", nullptr, {"description", "extension", "macType"}, {}, true, {}},
    {"flash.net", "Responder", "", nullptr, {}, {}, true, {}},
    {"flash.net", "NetStreamInfo", "", nullptr,
     {"audioBufferByteLength", "audioBufferLength", "audioByteCount", "audioBytesPerSecond", "audioLossRate",
      "byteCount", "currentBytesPerSecond", "dataBufferByteLength", "dataBufferLength", "dataByteCount",
      "dataBytesPerSecond", "droppedFrames", "isLive", "maxBytesPerSecond", "metaData", "playbackBytesPerSecond",
      "resourceName", "SRTT", "uri", "videoBufferByteLength", "videoBufferLength", "videoByteCount",
      "videoBytesPerSecond", "videoLossRate", "xmpData"},
     {}, true, {}},
    {"flash.system", "SecurityDomain", "", nullptr, {}, {"domainID"}, true, {"currentDomain"}},
    {"flash.system", "JPEGLoaderContext", "flash.system", "LoaderContext", {"deblockingFilter"}, {}, true, {}},
    // The player's interfaces: their members are what they declare (a value
    // typed by one reaches only those). Proxy is not listed: its
    // subclasses answer names of their own choosing.
    {"flash.events", "IEventDispatcher", "", nullptr,
     {"addEventListener", "dispatchEvent", "hasEventListener", "removeEventListener", "willTrigger"}, {}, true, {}},
    {"flash.display", "IBitmapDrawable", "", nullptr, {}, {}, true, {}},
    {"flash.utils", "IDataInput", "", nullptr,
     {"bytesAvailable", "endian", "objectEncoding", "readBoolean", "readByte", "readBytes", "readDouble", "readFloat",
      "readInt", "readMultiByte", "readObject", "readShort", "readUnsignedByte", "readUnsignedInt",
      "readUnsignedShort", "readUTF", "readUTFBytes"},
     {}, true, {}},
    {"flash.utils", "IDataOutput", "", nullptr,
     {"endian", "objectEncoding", "writeBoolean", "writeByte", "writeBytes", "writeDouble", "writeFloat", "writeInt",
      "writeMultiByte", "writeObject", "writeShort", "writeUnsignedInt", "writeUTF", "writeUTFBytes"},
     {}, true, {}},
    {"flash.utils", "IExternalizable", "", nullptr, {"readExternal", "writeExternal"}, {}, true, {}},
    {"flash.net", "IDynamicPropertyOutput", "", nullptr, {"writeDynamicProperty"}, {}, true, {}},
    {"flash.net", "IDynamicPropertyWriter", "", nullptr, {"writeDynamicProperties"}, {}, true, {}},
    {"", "String", "", nullptr,
     {"length", "charAt", "charCodeAt", "concat", "indexOf", "lastIndexOf", "localeCompare", "match", "replace",
      "search", "slice", "split", "substr", "substring", "toLocaleLowerCase", "toLocaleUpperCase", "toLowerCase",
      "toUpperCase"},
     {}, true, {"fromCharCode"}},
    {"", "Number", "", nullptr, {"toExponential", "toFixed", "toPrecision"}, {}, true,
     {"MAX_VALUE", "MIN_VALUE", "NaN", "NEGATIVE_INFINITY", "POSITIVE_INFINITY"}},
    {"", "int", "", nullptr, {"toExponential", "toFixed", "toPrecision"}, {}, true, {"MAX_VALUE", "MIN_VALUE"}},
    {"", "uint", "", nullptr, {"toExponential", "toFixed", "toPrecision"}, {}, true, {"MAX_VALUE", "MIN_VALUE"}},
    {"", "Boolean", "", nullptr, {}, {}, true, {}},
    {"", "Namespace", "", nullptr, {"prefix", "uri"}, {}, true, {}},
    {"", "QName", "", nullptr, {"localName", "uri"}, {}, true, {}},
    {"", "Math", "", nullptr, {}, {}, true,
     {"E", "LN10", "LN2", "LOG10E", "LOG2E", "PI", "SQRT1_2", "SQRT2", "abs", "acos", "asin", "atan", "atan2", "ceil",
      "cos", "exp", "floor", "log", "max", "min", "pow", "random", "round", "sin", "sqrt", "tan"}},
};

bool Lists(std::initializer_list<const char*> names, const CString& member)
{
    for (const char* pszName : names)
        if (member == pszName)
            return true;
    return false;
}

const SealedClass* FindSealed(const CString& package, const CString& className)
{
    for (const SealedClass& row : kSealedClasses)
        if (package == row.pszPackage && className == row.pszClass)
            return &row;
    return nullptr;
}

} // namespace

BOOL QxAS3IsObjectMember(const CString& member, BOOL bClassObject)
{
    return Lists({"constructor", "hasOwnProperty", "isPrototypeOf", "propertyIsEnumerable", "setPropertyIsEnumerable",
                  "toLocaleString", "toString", "valueOf"},
                 member) ||
           (bClassObject && Lists({"prototype", "length"}, member));
}

BOOL QxAS3IsListedSealedClass(const CString& className, const CString& package)
{
    return FindSealed(package, className) != nullptr;
}

BOOL QxAS3PlayerClassExtends(const CString& className, const CString& baseName)
{
    CString current = className;
    for (int step = 0; step < kMaxBaseSteps && !current.IsEmpty(); ++step) {
        if (current == baseName)
            return TRUE;
        const SealedClass* pFound = nullptr;
        for (const SealedClass& row : kSealedClasses)
            if (current == row.pszClass) {
                pFound = &row;
                break;
            }
        current = pFound && pFound->pszBase ? pFound->pszBase : "";
    }
    return FALSE;
}

BOOL QxAS3PlayerInterfaceImplementers(const CString& interfaceName, CStringArray& classes)
{
    struct PlayerInterface
    {
        const char* pszInterface;
        std::initializer_list<const char*> implementers;
    };
    static const PlayerInterface kInterfaces[] = {
        {"IEventDispatcher", {"EventDispatcher"}},
        {"IBitmapDrawable", {"BitmapData", "DisplayObject"}},
        {"IGraphicsData",
         {"GraphicsBitmapFill", "GraphicsEndFill", "GraphicsGradientFill", "GraphicsPath", "GraphicsShaderFill",
          "GraphicsSolidFill", "GraphicsStroke", "GraphicsTrianglePath"}},
        {"IGraphicsFill",
         {"GraphicsBitmapFill", "GraphicsEndFill", "GraphicsGradientFill", "GraphicsShaderFill", "GraphicsSolidFill"}},
        {"IGraphicsPath", {"GraphicsPath", "GraphicsTrianglePath"}},
        {"IGraphicsStroke", {"GraphicsStroke"}},
        {"IDataInput", {"ByteArray", "Socket", "URLStream"}},
        {"IDataOutput", {"ByteArray", "Socket"}},
    };
    for (const PlayerInterface& entry : kInterfaces)
        if (interfaceName == entry.pszInterface) {
            for (const char* pszClass : entry.implementers)
                classes.Add(pszClass);
            return TRUE;
        }
    return FALSE;
}

BOOL QxAS3SealedClassLacksMember(const CString& className, const CString& package, const CString& member,
                                 BOOL bStatic, int catalogueVersion)
{
    const SealedClass* pRow = FindSealed(package, className);
    if (!pRow || member.IsEmpty() || QxAS3IsObjectMember(member, bStatic))
        return FALSE;
    // A class's statics are its own: a base's are not reached through it.
    if (bStatic)
        return pRow->bStaticsListed && !Lists(pRow->statics, member);
    for (int step = 0; pRow && step < kMaxBaseSteps; ++step) {
        if (Lists(pRow->instance, member) || (catalogueVersion >= 10 && Lists(pRow->instance10, member)))
            return FALSE;
        if (!pRow->pszBase)
            return TRUE;
        pRow = FindSealed(pRow->pszBasePackage, pRow->pszBase);
    }
    return FALSE;
}

namespace {

// --- constants of the player's classes

struct NumberConstant
{
    const char* owner;
    const char* name;
    double value;
};
const NumberConstant kNumberConstants[] = {
    {"Number", "MAX_VALUE", std::numeric_limits<double>::max()},
    {"Number", "MIN_VALUE", std::numeric_limits<double>::denorm_min()},
    {"Number", "POSITIVE_INFINITY", std::numeric_limits<double>::infinity()},
    {"Number", "NEGATIVE_INFINITY", -std::numeric_limits<double>::infinity()},
    {"Number", "NaN", std::numeric_limits<double>::quiet_NaN()},
    {"int", "MAX_VALUE", 2147483647.0},
    {"int", "MIN_VALUE", -2147483648.0},
    {"uint", "MAX_VALUE", 4294967295.0},
    {"uint", "MIN_VALUE", 0.0},
    {"Math", "PI", 3.141592653589793},
    {"Math", "E", 2.718281828459045},
    {"Math", "LN2", 0.6931471805599453},
    {"Math", "LN10", 2.302585092994046},
    {"Math", "LOG2E", 1.4426950408889634},
    {"Math", "LOG10E", 0.4342944819032518},
    {"Math", "SQRT1_2", 0.7071067811865476},
    {"Math", "SQRT2", 1.4142135623730951},
    {"Keyboard", "BACKSPACE", 8},
    {"Keyboard", "TAB", 9},
    {"Keyboard", "ENTER", 13},
    {"Keyboard", "SHIFT", 16},
    {"Keyboard", "CONTROL", 17},
    {"Keyboard", "CAPS_LOCK", 20},
    {"Keyboard", "ESCAPE", 27},
    {"Keyboard", "SPACE", 32},
    {"Keyboard", "PAGE_UP", 33},
    {"Keyboard", "PAGE_DOWN", 34},
    {"Keyboard", "END", 35},
    {"Keyboard", "HOME", 36},
    {"Keyboard", "LEFT", 37},
    {"Keyboard", "UP", 38},
    {"Keyboard", "RIGHT", 39},
    {"Keyboard", "DOWN", 40},
    {"Keyboard", "INSERT", 45},
    {"Keyboard", "DELETE", 46},
    {"Keyboard", "NUMPAD_0", 96},
    {"Keyboard", "NUMPAD_1", 97},
    {"Keyboard", "NUMPAD_2", 98},
    {"Keyboard", "NUMPAD_3", 99},
    {"Keyboard", "NUMPAD_4", 100},
    {"Keyboard", "NUMPAD_5", 101},
    {"Keyboard", "NUMPAD_6", 102},
    {"Keyboard", "NUMPAD_7", 103},
    {"Keyboard", "NUMPAD_8", 104},
    {"Keyboard", "NUMPAD_9", 105},
    {"Keyboard", "NUMPAD_MULTIPLY", 106},
    {"Keyboard", "NUMPAD_ADD", 107},
    {"Keyboard", "NUMPAD_ENTER", 108},
    {"Keyboard", "NUMPAD_SUBTRACT", 109},
    {"Keyboard", "NUMPAD_DECIMAL", 110},
    {"Keyboard", "NUMPAD_DIVIDE", 111},
    {"Keyboard", "F1", 112},
    {"Keyboard", "F2", 113},
    {"Keyboard", "F3", 114},
    {"Keyboard", "F4", 115},
    {"Keyboard", "F5", 116},
    {"Keyboard", "F6", 117},
    {"Keyboard", "F7", 118},
    {"Keyboard", "F8", 119},
    {"Keyboard", "F9", 120},
    {"Keyboard", "F10", 121},
    {"Keyboard", "F11", 122},
    {"Keyboard", "F12", 123},
    {"Keyboard", "F13", 124},
    {"Keyboard", "F14", 125},
    {"Keyboard", "F15", 126},
    {"KeyLocation", "STANDARD", 0},
    {"KeyLocation", "LEFT", 1},
    {"KeyLocation", "RIGHT", 2},
    {"KeyLocation", "NUM_PAD", 3},
};

struct StringConstant
{
    const char* owner;
    const char* name;
    const char* value;
};
const StringConstant kStringConstants[] = {
    {"StageAlign", "TOP", "T"},
    {"StageAlign", "BOTTOM", "B"},
    {"StageAlign", "LEFT", "L"},
    {"StageAlign", "RIGHT", "R"},
    {"StageAlign", "TOP_LEFT", "TL"},
    {"StageAlign", "TOP_RIGHT", "TR"},
    {"StageAlign", "BOTTOM_LEFT", "BL"},
    {"StageAlign", "BOTTOM_RIGHT", "BR"},
    {"StageScaleMode", "EXACT_FIT", "exactFit"},
    {"StageScaleMode", "NO_BORDER", "noBorder"},
    {"StageScaleMode", "NO_SCALE", "noScale"},
    {"StageScaleMode", "SHOW_ALL", "showAll"},
    {"StageQuality", "LOW", "low"},
    {"StageQuality", "MEDIUM", "medium"},
    {"StageQuality", "HIGH", "high"},
    {"StageQuality", "BEST", "best"},
    {"StageDisplayState", "FULL_SCREEN", "fullScreen"},
    {"StageDisplayState", "NORMAL", "normal"},
    {"BlendMode", "ADD", "add"},
    {"BlendMode", "ALPHA", "alpha"},
    {"BlendMode", "DARKEN", "darken"},
    {"BlendMode", "DIFFERENCE", "difference"},
    {"BlendMode", "ERASE", "erase"},
    {"BlendMode", "HARDLIGHT", "hardlight"},
    {"BlendMode", "INVERT", "invert"},
    {"BlendMode", "LAYER", "layer"},
    {"BlendMode", "LIGHTEN", "lighten"},
    {"BlendMode", "MULTIPLY", "multiply"},
    {"BlendMode", "NORMAL", "normal"},
    {"BlendMode", "OVERLAY", "overlay"},
    {"BlendMode", "SCREEN", "screen"},
    {"BlendMode", "SUBTRACT", "subtract"},
    {"TextFieldAutoSize", "CENTER", "center"},
    {"TextFieldAutoSize", "LEFT", "left"},
    {"TextFieldAutoSize", "NONE", "none"},
    {"TextFieldAutoSize", "RIGHT", "right"},
    {"TextFieldType", "DYNAMIC", "dynamic"},
    {"TextFieldType", "INPUT", "input"},
    {"TextFormatAlign", "CENTER", "center"},
    {"TextFormatAlign", "JUSTIFY", "justify"},
    {"TextFormatAlign", "LEFT", "left"},
    {"TextFormatAlign", "RIGHT", "right"},
    {"Event", "ACTIVATE", "activate"},
    {"Event", "ADDED", "added"},
    {"Event", "ADDED_TO_STAGE", "addedToStage"},
    {"Event", "CANCEL", "cancel"},
    {"Event", "CHANGE", "change"},
    {"Event", "CLOSE", "close"},
    {"Event", "COMPLETE", "complete"},
    {"Event", "CONNECT", "connect"},
    {"Event", "DEACTIVATE", "deactivate"},
    {"Event", "ENTER_FRAME", "enterFrame"},
    {"Event", "ID3", "id3"},
    {"Event", "INIT", "init"},
    {"Event", "MOUSE_LEAVE", "mouseLeave"},
    {"Event", "OPEN", "open"},
    {"Event", "REMOVED", "removed"},
    {"Event", "REMOVED_FROM_STAGE", "removedFromStage"},
    {"Event", "RENDER", "render"},
    {"Event", "RESIZE", "resize"},
    {"Event", "SCROLL", "scroll"},
    {"Event", "SELECT", "select"},
    {"Event", "SOUND_COMPLETE", "soundComplete"},
    {"Event", "TAB_CHILDREN_CHANGE", "tabChildrenChange"},
    {"Event", "TAB_ENABLED_CHANGE", "tabEnabledChange"},
    {"Event", "TAB_INDEX_CHANGE", "tabIndexChange"},
    {"Event", "UNLOAD", "unload"},
    {"MouseEvent", "CLICK", "click"},
    {"MouseEvent", "DOUBLE_CLICK", "doubleClick"},
    {"MouseEvent", "MOUSE_DOWN", "mouseDown"},
    {"MouseEvent", "MOUSE_MOVE", "mouseMove"},
    {"MouseEvent", "MOUSE_OUT", "mouseOut"},
    {"MouseEvent", "MOUSE_OVER", "mouseOver"},
    {"MouseEvent", "MOUSE_UP", "mouseUp"},
    {"MouseEvent", "MOUSE_WHEEL", "mouseWheel"},
    {"MouseEvent", "ROLL_OUT", "rollOut"},
    {"MouseEvent", "ROLL_OVER", "rollOver"},
    {"KeyboardEvent", "KEY_DOWN", "keyDown"},
    {"KeyboardEvent", "KEY_UP", "keyUp"},
    {"TimerEvent", "TIMER", "timer"},
    {"TimerEvent", "TIMER_COMPLETE", "timerComplete"},
    {"FocusEvent", "FOCUS_IN", "focusIn"},
    {"FocusEvent", "FOCUS_OUT", "focusOut"},
    {"TextEvent", "LINK", "link"},
    {"TextEvent", "TEXT_INPUT", "textInput"},
    {"IOErrorEvent", "IO_ERROR", "ioError"},
    {"ProgressEvent", "PROGRESS", "progress"},
};

} // namespace

BOOL QxAS3BuiltinConstant(const CString& className, const CString& name, double& number, CString& text,
                          BOOL& bString)
{
    for (const NumberConstant& constant : kNumberConstants)
        if (className == constant.owner && name == constant.name) {
            number = constant.value;
            bString = FALSE;
            return TRUE;
        }
    for (const StringConstant& constant : kStringConstants)
        if (className == constant.owner && name == constant.name) {
            text = constant.value;
            bString = TRUE;
            return TRUE;
        }
    return FALSE;
}
