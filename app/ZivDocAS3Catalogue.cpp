// The document's catalogue of the names the player defines for ActionScript
// 3: each built-in class or package-level function of a flash.* package,
// mapped to its package. Names that came with version 10 of the player are
// in it only while the movie is exported for version 10 or later.
#include "app/ZivDoc.h"

#include <initializer_list>

namespace {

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

} // namespace

void CZivDoc::BuildAS3Catalogue()
{
    m_AS3CatalogueVersion = GetSwfVersion() >= 10 ? 10 : 9;
    const bool bVersion10 = m_AS3CatalogueVersion == 10;
    m_AS3ApiCatalogue.RemoveAll();
    m_AS3ApiCatalogue.InitHashTable(bVersion10 ? 347 : 233);
    for (const CataloguePackage& package : kPackages) {
        for (const char* pszName : package.version9)
            m_AS3ApiCatalogue.SetAt(pszName, package.pszPackage);
        if (bVersion10)
            for (const char* pszName : package.version10)
                m_AS3ApiCatalogue.SetAt(pszName, package.pszPackage);
    }
}

void CZivDoc::ClearAS3Catalogue()
{
    m_AS3ApiCatalogue.RemoveAll();
}

BOOL CZivDoc::LookupAS3Catalogue(const CString& name, CString& package) const
{
    CString found;
    if (!m_AS3ApiCatalogue.Lookup(name, found))
        return FALSE;
    package = found;
    return TRUE;
}
