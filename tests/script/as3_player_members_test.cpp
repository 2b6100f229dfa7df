// The unknown-member warning over the player's sealed classes: the check of
// a frame script warns of a misspelt member of each kind of player class
// the tables list (events, drawing, pictures, the stage, geometry, sound,
// loading and the network, filters, text formats, bytes, the player's
// static classes, shaders and the drawing data, Matrix3D, the text engine,
// context menus, printing, accessibility, the IME, XMLDocument and
// XMLNode, the classes of constants, the clipboard, the sampler, the
// player's interfaces, the top-level Number, int, uint, Boolean, Namespace
// and QName, a class of a player package imported whole), and stays quiet
// for a correct one, an inherited one (a Sprite's graphics, a URLLoader's
// addEventListener), a member that came with version 10 in a version 10
// movie, any member of a dynamic class, and a class imported whole with a
// package of the movie's own that could hold a class of that name.
#include "common/Globals.h"
#include "model/ZivProject.h"
#include "script/as3/As3BuildState.h"
#include "script/as3/SymbolHolder.h"
#include "support/MessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace as3_player_members_test {

namespace {

// The check's answer for a frame script of a project of that version.
std::string Check(const std::string& source, int swfVersion)
{
    qxtest::Messages().Clear();
    CZivProject project;
    project.m_nSwfVersion = swfVersion;
    const CAs3BuildStateScope build(project);
    CSymbolHolder symbols;
    int errorMark = 0;
    symbols.CheckScript(errorMark, &project, 0, source.c_str(), TRUE, TRUE);
    EXPECT_EQ(errorMark, 0) << source;
    if (qxtest::Messages().Count() != 1u) {
        ADD_FAILURE() << source << "\n" << qxtest::Messages().Texts();
        return std::string();
    }
    return qxtest::Messages().Messages()[0].text.GetString();
}

struct Case
{
    const char* source;
    const char* warned;   // the warning's words after "line N: ", or null for none
    int swfVersion;
};

TEST(As3PlayerMembers, MisspeltMembersOfSealedPlayerClassesWarnCorrectOnesDoNot)
{
    const Case cases[] = {
        // Events: instance members through the base, statics of the class alone.
        {"function f(e:MouseEvent):void { trace(e.stageX + e.localY); e.stopPropagation(); }", nullptr, 9},
        {"function f(e:MouseEvent):void { trace(e.stagex); }", "flash.events.MouseEvent has no property 'stagex'", 9},
        {"trace(MouseEvent.CLICK + Event.ENTER_FRAME + TimerEvent.TIMER);", nullptr, 9},
        {"trace(MouseEvent.CLIK);", "MouseEvent has no static property 'CLIK'", 9},
        {"trace(MouseEvent.ENTER_FRAME);", "MouseEvent has no static property 'ENTER_FRAME'", 9},
        {"function f(e:KeyboardEvent):void { trace(e.keyCode); }", nullptr, 9},
        {"function f(e:KeyboardEvent):void { trace(e.keycode); }",
         "flash.events.KeyboardEvent has no property 'keycode'", 9},
        {"function f(e:IOErrorEvent):void { trace(e.text + e.type); }", nullptr, 9},
        {"function f(e:ProgressEvent):void { trace(e.bytesLoad); }",
         "flash.events.ProgressEvent has no property 'bytesLoad'", 9},
        // Drawing, pictures and the stage.
        {"var s:Sprite = new Sprite();\ns.graphics.beginFill(0);\ns.graphics.drawRect(0, 0, 4, 4);", nullptr, 9},
        {"var s:Shape = new Shape();\ns.graphics.drawRectangle(0, 0, 4, 4);",
         "flash.display.Graphics has no method 'drawRectangle'", 9},
        {"var b:BitmapData = new BitmapData(4, 4);\nb.setPixel(0, 0, 1);\ntrace(b.width);", nullptr, 9},
        {"var b:BitmapData = new BitmapData(4, 4);\nb.setPixels2();",
         "flash.display.BitmapData has no method 'setPixels2'", 9},
        {"trace(stage.stageWidth);\nstage.addEventListener(Event.RESIZE, null);", nullptr, 9},
        {"var st:Stage = stage;\ntrace(st.stagewidth);", "flash.display.Stage has no property 'stagewidth'", 9},
        {"trace(loaderInfo.parameters);", nullptr, 9},
        // Geometry.
        {"var m:Matrix = new Matrix();\nm.translate(1, 2);\ntrace(m.tx);", nullptr, 9},
        {"var m:Matrix = new Matrix();\nm.move(1, 2);", "flash.geom.Matrix has no method 'move'", 9},
        {"var c:ColorTransform = new ColorTransform();\nc.redoffset = 1;",
         "flash.geom.ColorTransform has no property 'redoffset'", 9},
        // Sound: play and the inherited addEventListener.
        {"var s:Sound = new Sound();\nvar c:SoundChannel = s.play();\ns.addEventListener(Event.COMPLETE, null);\n"
         "c.stop();",
         nullptr, 9},
        {"var s:Sound = new Sound();\ns.start();", "flash.media.Sound has no method 'start'", 9},
        {"var t:SoundTransform = new SoundTransform();\nt.volum = 1;",
         "flash.media.SoundTransform has no property 'volum'", 9},
        {"SoundMixer.stopAll();", nullptr, 9},
        {"import flash.media.SoundMixer;\ntrace(SoundMixer.bufferTim);", "SoundMixer has no static property 'bufferTim'", 9},
        // Loading and the network.
        {"var l:URLLoader = new URLLoader();\nl.addEventListener(Event.COMPLETE, null);\n"
         "l.load(new URLRequest(\"a.txt\"));",
         nullptr, 9},
        {"var l:URLLoader = new URLLoader();\nl.loadURL(null);", "flash.net.URLLoader has no method 'loadURL'", 9},
        {"var r:URLRequest = new URLRequest(\"a\");\nr.uri = \"b\";", "flash.net.URLRequest has no property 'uri'", 9},
        {"var so:SharedObject = SharedObject.getLocal(\"x\");\nso.flush();", nullptr, 9},
        // Filters.
        {"var g:GlowFilter = new GlowFilter();\ng.blurX = 4;\ntrace(g.clone());", nullptr, 9},
        {"var g:DropShadowFilter = new DropShadowFilter();\ng.blur = 4;",
         "flash.filters.DropShadowFilter has no property 'blur'", 9},
        // Text formats and bytes.
        {"var f:TextFormat = new TextFormat();\nf.bold = true;", nullptr, 9},
        {"var f:TextFormat = new TextFormat();\nf.fontSize = 3;", "flash.text.TextFormat has no property 'fontSize'",
         9},
        {"var b:ByteArray = new ByteArray();\nb.writeInt(3);\ntrace(b.length);", nullptr, 9},
        {"var b:ByteArray = new ByteArray();\nb.writeInteger(3);", "flash.utils.ByteArray has no method 'writeInteger'",
         9},
        // The player's static classes.
        {"import flash.system.Capabilities;\ntrace(Capabilities.version + Capabilities.os);\nMouse.hide();", nullptr, 9},
        {"import flash.system.Capabilities;\ntrace(Capabilities.versions);",
         "Capabilities has no static property 'versions'", 9},
        {"import flash.external.ExternalInterface;\nimport flash.system.Security;\nExternalInterface.call(\"f\");\n"
         "Security.allowDomain(\"*\");\ntrace(ExternalInterface.available);",
         nullptr, 9},
        {"import flash.external.ExternalInterface;\ntrace(ExternalInterface.availabl);",
         "ExternalInterface has no static property 'availabl'", 9},
        {"import flash.ui.Keyboard;\ntrace(Keyboard.SPACE + Keyboard.A + Keyboard.LEFT);", nullptr, 9},
        {"import flash.ui.Keyboard;\ntrace(Keyboard.SPACEBAR);", "Keyboard has no static property 'SPACEBAR'", 9},
        {"import flash.ui.Keyboard;\ntrace(Keyboard.KEYNAME_UPARROW + Keyboard.STRING_F35);", nullptr, 10},
        {"var n:NetStream = new NetStream(new NetConnection());\nn.play(\"a.flv\");\ntrace(n.time);", nullptr, 9},
        {"var n:NetStream = new NetStream(new NetConnection());\nn.rewind();",
         "flash.net.NetStream has no method 'rewind'", 9},
        // What came with version 10: known in a version 10 movie, not in a version 9 one.
        {"var s:Sprite = new Sprite();\ns.graphics.drawPath(null, null);", nullptr, 10},
        {"var s:Sprite = new Sprite();\ns.graphics.drawPath(null, null);",
         "flash.display.Graphics has no method 'drawPath'", 9},
        // Matrix3D and the 3D helpers.
        {"var m:Matrix3D = new Matrix3D();\nm.appendRotation(90, Vector3D.Z_AXIS);\ntrace(m.determinant);", nullptr,
         10},
        {"var m:Matrix3D = new Matrix3D();\nm.rotate(90);", "flash.geom.Matrix3D has no method 'rotate'", 10},
        {"trace(Matrix3D.interpolate(null, null, 0.5));", nullptr, 10},
        {"trace(Matrix3D.identity);", "Matrix3D has no static property 'identity'", 10},
        {"trace(Utils3D.projectVector(null, null) + Orientation3D.QUATERNION);", nullptr, 10},
        {"trace(Utils3D.project(null, null));", "Utils3D has no static method 'project'", 10},
        {"trace(Orientation3D.EULER);", "Orientation3D has no static property 'EULER'", 10},
        // Shaders and the drawing data.
        {"var s:Shader = new Shader();\ns.precisionHint = ShaderPrecision.FAST;\ntrace(s.data);", nullptr, 10},
        {"var s:Shader = new Shader();\ntrace(s.precision);", "flash.display.Shader has no property 'precision'", 10},
        {"var j:ShaderJob = new ShaderJob();\nj.addEventListener(ShaderEvent.COMPLETE, null);\nj.start();", nullptr,
         10},
        {"var j:ShaderJob = new ShaderJob();\nj.run();", "flash.display.ShaderJob has no method 'run'", 10},
        {"trace(ShaderParameterType.FLOAT4);", nullptr, 10},
        {"trace(ShaderParameterType.FLOAT5);", "ShaderParameterType has no static property 'FLOAT5'", 10},
        {"trace(ShaderPrecision.EXACT);", "ShaderPrecision has no static property 'EXACT'", 10},
        {"var f:ShaderFilter = new ShaderFilter();\nf.topExtension = 2;\ntrace(f.clone());", nullptr, 10},
        {"var f:ShaderFilter = new ShaderFilter();\nf.extension = 2;",
         "flash.filters.ShaderFilter has no property 'extension'", 10},
        {"function f(e:ShaderEvent):void { trace(e.bitmapData + e.type); }", nullptr, 10},
        {"function f(e:ShaderEvent):void { trace(e.bitmap); }", "flash.events.ShaderEvent has no property 'bitmap'",
         10},
        {"function f(e:SampleDataEvent):void { e.data.writeFloat(0); trace(e.position); }", nullptr, 10},
        {"function f(e:SampleDataEvent):void { trace(e.samples); }",
         "flash.events.SampleDataEvent has no property 'samples'", 10},
        {"var p:GraphicsPath = new GraphicsPath();\np.moveTo(0, 0);\np.lineTo(4, 4);\ntrace(p.winding);", nullptr, 10},
        {"var p:GraphicsPath = new GraphicsPath();\np.closePath();",
         "flash.display.GraphicsPath has no method 'closePath'", 10},
        {"var t:GraphicsTrianglePath = new GraphicsTrianglePath();\ntrace(t.uvtData);", nullptr, 10},
        {"var t:GraphicsTrianglePath = new GraphicsTrianglePath();\ntrace(t.uvData);",
         "flash.display.GraphicsTrianglePath has no property 'uvData'", 10},
        {"var f:GraphicsSolidFill = new GraphicsSolidFill(0xff0000);\nf.alpha = 0.5;", nullptr, 10},
        {"var f:GraphicsSolidFill = new GraphicsSolidFill();\nf.colour = 1;",
         "flash.display.GraphicsSolidFill has no property 'colour'", 10},
        {"var f:GraphicsGradientFill = new GraphicsGradientFill();\nf.focalPointRatio = 0.5;", nullptr, 10},
        {"var f:GraphicsGradientFill = new GraphicsGradientFill();\nf.focalPoint = 0.5;",
         "flash.display.GraphicsGradientFill has no property 'focalPoint'", 10},
        {"var f:GraphicsBitmapFill = new GraphicsBitmapFill();\nf.smooth = true;", nullptr, 10},
        {"var f:GraphicsBitmapFill = new GraphicsBitmapFill();\nf.smoothing = true;",
         "flash.display.GraphicsBitmapFill has no property 'smoothing'", 10},
        {"var f:GraphicsShaderFill = new GraphicsShaderFill();\ntrace(f.shader);", nullptr, 10},
        {"var f:GraphicsShaderFill = new GraphicsShaderFill();\ntrace(f.shaders);",
         "flash.display.GraphicsShaderFill has no property 'shaders'", 10},
        {"var e:GraphicsEndFill = new GraphicsEndFill();\ntrace(e.toString());", nullptr, 10},
        {"var e:GraphicsEndFill = new GraphicsEndFill();\ntrace(e.fill);",
         "flash.display.GraphicsEndFill has no property 'fill'", 10},
        {"var k:GraphicsStroke = new GraphicsStroke(2);\nk.fill = new GraphicsSolidFill();\ntrace(k.miterLimit);",
         nullptr, 10},
        {"var k:GraphicsStroke = new GraphicsStroke(2);\nk.joint = null;",
         "flash.display.GraphicsStroke has no property 'joint'", 10},
        {"var d:IGraphicsData = null;\ntrace(d.toString());", nullptr, 10},
        {"var d:IGraphicsData = null;\ntrace(d.commands);",
         "flash.display.IGraphicsData has no property 'commands'", 10},
        {"trace(GraphicsPathCommand.WIDE_LINE_TO + GraphicsPathWinding.NON_ZERO + TriangleCulling.NONE);", nullptr,
         10},
        {"trace(GraphicsPathCommand.CLOSE);", "GraphicsPathCommand has no static property 'CLOSE'", 10},
        {"trace(GraphicsPathWinding.NONZERO);", "GraphicsPathWinding has no static property 'NONZERO'", 10},
        {"trace(TriangleCulling.BACK);", "TriangleCulling has no static property 'BACK'", 10},
        // The text engine.
        {"var b:TextBlock = new TextBlock();\nb.content = new TextElement(\"a\", new ElementFormat());\n"
         "var l:TextLine = b.createTextLine(null, 100);\ntrace(l.textWidth + l.ascent + l.x);",
         nullptr, 10},
        {"var b:TextBlock = new TextBlock();\nb.createLine(null, 100);",
         "flash.text.engine.TextBlock has no method 'createLine'", 10},
        {"var l:TextLine = null;\ntrace(l.validity + l.numChildren + TextLine.MAX_LINE_WIDTH);", nullptr, 10},
        {"var l:TextLine = null;\ntrace(l.lineWidth);", "flash.text.engine.TextLine has no property 'lineWidth'",
         10},
        {"trace(TextLine.MAX_WIDTH);", "TextLine has no static property 'MAX_WIDTH'", 10},
        {"var r:TextLineMirrorRegion = null;\ntrace(r.bounds + r.nextRegion);", nullptr, 10},
        {"var r:TextLineMirrorRegion = null;\ntrace(r.rect);",
         "flash.text.engine.TextLineMirrorRegion has no property 'rect'", 10},
        {"var c:ContentElement = null;\ntrace(c.rawText + ContentElement.GRAPHIC_ELEMENT);", nullptr, 10},
        {"var c:ContentElement = null;\ntrace(c.format);",
         "flash.text.engine.ContentElement has no property 'format'", 10},
        {"var t:TextElement = new TextElement(\"ab\");\nt.replaceText(0, 1, \"c\");\ntrace(t.text + t.elementFormat);",
         nullptr, 10},
        {"var t:TextElement = new TextElement(\"ab\");\nt.setText(\"c\");",
         "flash.text.engine.TextElement has no method 'setText'", 10},
        {"var g:GraphicElement = new GraphicElement(new Shape(), 10, 10);\ntrace(g.elementWidth + g.textBlock);",
         nullptr, 10},
        {"var g:GraphicElement = new GraphicElement();\ntrace(g.width);",
         "flash.text.engine.GraphicElement has no property 'width'", 10},
        {"var g:GroupElement = new GroupElement();\ntrace(g.elementCount + g.getElementAt(0).text);", nullptr, 10},
        {"var g:GroupElement = new GroupElement();\ntrace(g.numElements);",
         "flash.text.engine.GroupElement has no property 'numElements'", 10},
        {"var f:ElementFormat = new ElementFormat();\nf.fontSize = 14;\ntrace(f.getFontMetrics().emBox);", nullptr,
         10},
        {"var f:ElementFormat = new ElementFormat();\nf.size = 14;",
         "flash.text.engine.ElementFormat has no property 'size'", 10},
        {"var m:FontMetrics = null;\ntrace(m.underlineOffset);", nullptr, 10},
        {"var m:FontMetrics = null;\ntrace(m.underline);", "flash.text.engine.FontMetrics has no property 'underline'",
         10},
        {"var d:FontDescription = new FontDescription(\"_sans\");\nd.fontWeight = FontWeight.BOLD;\n"
         "trace(FontDescription.isFontCompatible(\"a\", FontWeight.NORMAL, FontPosture.ITALIC));",
         nullptr, 10},
        {"var d:FontDescription = new FontDescription();\nd.fontSize = 3;",
         "flash.text.engine.FontDescription has no property 'fontSize'", 10},
        {"trace(FontDescription.isEmbedded(\"a\"));", "FontDescription has no static method 'isEmbedded'", 10},
        {"var j:SpaceJustifier = new SpaceJustifier();\nj.letterSpacing = true;\ntrace(j.locale + j.clone());", nullptr,
         10},
        {"var j:SpaceJustifier = new SpaceJustifier();\nj.wordSpacing = 1;",
         "flash.text.engine.SpaceJustifier has no property 'wordSpacing'", 10},
        {"var j:EastAsianJustifier = new EastAsianJustifier();\nj.justificationStyle = JustificationStyle.PUSH_OUT_ONLY;",
         nullptr, 10},
        {"var j:EastAsianJustifier = new EastAsianJustifier();\nj.style = null;",
         "flash.text.engine.EastAsianJustifier has no property 'style'", 10},
        {"trace(TextJustifier.getJustifierForLocale(\"en\").lineJustification);", nullptr, 10},
        {"trace(TextJustifier.forLocale(\"en\"));", "TextJustifier has no static method 'forLocale'", 10},
        {"var s:TabStop = new TabStop(TabAlignment.DECIMAL, 20);\ntrace(s.decimalAlignmentToken);", nullptr, 10},
        {"var s:TabStop = new TabStop();\ntrace(s.align);", "flash.text.engine.TabStop has no property 'align'", 10},
        {"trace(TextBaseline.ROMAN + TextRotation.ROTATE_90 + Kerning.ON + LigatureLevel.COMMON +\n"
         "  BreakOpportunity.AUTO + CFFHinting.NONE + DigitCase.LINING + DigitWidth.TABULAR + FontLookup.DEVICE +\n"
         "  LineJustification.ALL_BUT_LAST + RenderingMode.CFF + TypographicCase.SMALL_CAPS +\n"
         "  TextLineCreationResult.SUCCESS + TextLineValidity.VALID);",
         nullptr, 10},
        {"trace(TextBaseline.ALPHABETIC);", "TextBaseline has no static property 'ALPHABETIC'", 10},
        {"trace(FontWeight.LIGHT);", "FontWeight has no static property 'LIGHT'", 10},
        {"trace(FontPosture.OBLIQUE);", "FontPosture has no static property 'OBLIQUE'", 10},
        {"trace(TabAlignment.LEFT);", "TabAlignment has no static property 'LEFT'", 10},
        {"trace(Kerning.NONE);", "Kerning has no static property 'NONE'", 10},
        {"trace(TextLineValidity.STALE);", "TextLineValidity has no static property 'STALE'", 10},
        // Context menus.
        {"var m:ContextMenu = new ContextMenu();\nm.hideBuiltInItems();\nm.customItems.push(new ContextMenuItem(\"a\"));\n"
         "m.builtInItems.print = false;\nm.addEventListener(ContextMenuEvent.MENU_SELECT, null);",
         nullptr, 9},
        {"var m:ContextMenu = new ContextMenu();\nm.hideBuiltIns();",
         "flash.ui.ContextMenu has no method 'hideBuiltIns'", 9},
        {"var m:ContextMenu = new ContextMenu();\nm.clipboardMenu = true;\nm.clipboardItems.paste = true;", nullptr, 10},
        {"var m:ContextMenu = new ContextMenu();\nm.clipboardMenu = true;",
         "flash.ui.ContextMenu has no property 'clipboardMenu'", 9},
        {"var i:ContextMenuItem = new ContextMenuItem(\"a\", true);\ni.separatorBefore = false;\ntrace(i.caption);",
         nullptr, 9},
        {"var i:ContextMenuItem = new ContextMenuItem(\"a\");\ni.label2 = \"b\";",
         "flash.ui.ContextMenuItem has no property 'label2'", 9},
        {"var b:ContextMenuBuiltInItems = new ContextMenuBuiltInItems();\nb.forwardAndBack = false;", nullptr, 9},
        {"var b:ContextMenuBuiltInItems = new ContextMenuBuiltInItems();\nb.forward = false;",
         "flash.ui.ContextMenuBuiltInItems has no property 'forward'", 9},
        {"var c:ContextMenuClipboardItems = new ContextMenuClipboardItems();\nc.selectAll = false;", nullptr, 10},
        {"var c:ContextMenuClipboardItems = new ContextMenuClipboardItems();\nc.undo = false;",
         "flash.ui.ContextMenuClipboardItems has no property 'undo'", 10},
        // Printing.
        {"import flash.printing.PrintJobOrientation;\nvar p:PrintJob = new PrintJob();\nif (p.start()) { p.addPage(new Sprite(), null, new PrintJobOptions(true));\n"
         "p.send(); }\ntrace(p.pageWidth + p.orientation + PrintJobOrientation.LANDSCAPE);",
         nullptr, 9},
        {"var p:PrintJob = new PrintJob();\np.print();", "flash.printing.PrintJob has no method 'print'", 9},
        {"trace(PrintJob.isSupported);", nullptr, 10},
        {"trace(PrintJob.supported);", "PrintJob has no static property 'supported'", 10},
        {"var o:PrintJobOptions = new PrintJobOptions();\no.printAsBitmap = true;", nullptr, 9},
        {"var o:PrintJobOptions = new PrintJobOptions();\no.asBitmap = true;",
         "flash.printing.PrintJobOptions has no property 'asBitmap'", 9},
        {"import flash.printing.PrintJobOrientation;\ntrace(PrintJobOrientation.UPRIGHT);",
         "PrintJobOrientation has no static property 'UPRIGHT'", 9},
        // Accessibility.
        {"import flash.accessibility.Accessibility;\nif (Accessibility.active) Accessibility.updateProperties();",
         nullptr, 9},
        {"import flash.accessibility.Accessibility;\nAccessibility.update();",
         "Accessibility has no static method 'update'", 9},
        {"import flash.accessibility.AccessibilityProperties;\nvar a:AccessibilityProperties = "
         "new AccessibilityProperties();\na.name = \"n\";\na.silent = true;",
         nullptr, 9},
        {"import flash.accessibility.AccessibilityProperties;\nvar a:AccessibilityProperties = "
         "new AccessibilityProperties();\na.label = \"n\";",
         "flash.accessibility.AccessibilityProperties has no property 'label'", 9},
        {"var s:Sprite = new Sprite();\ns.accessibilityProperties.description = \"d\";", nullptr, 9},
        {"import flash.accessibility.AccessibilityImplementation;\nvar a:AccessibilityImplementation = null;\n"
         "trace(a.get_accName(0) + a.errno);",
         nullptr, 9},
        {"import flash.accessibility.AccessibilityImplementation;\nvar a:AccessibilityImplementation = null;\n"
         "trace(a.accName(0));",
         "flash.accessibility.AccessibilityImplementation has no method 'accName'", 9},
        // The IME.
        {"import flash.system.IME;\nimport flash.system.IMEConversionMode;\n"
         "if (IME.enabled) IME.conversionMode = IMEConversionMode.JAPANESE_HIRAGANA;\nIME.doConversion();",
         nullptr, 9},
        {"import flash.system.IME;\nIME.convert();", "IME has no static method 'convert'", 9},
        {"import flash.system.IMEConversionMode;\ntrace(IMEConversionMode.JAPANESE);",
         "IMEConversionMode has no static property 'JAPANESE'", 9},
        // The legacy XML classes.
        {"var d:XMLDocument = new XMLDocument(\"<a><b/></a>\");\nd.ignoreWhite = true;\n"
         "var n:XMLNode = d.firstChild;\ntrace(n.nodeName + n.childNodes.length + n.toString());\n"
         "trace(n.nodeType);",
         nullptr, 9},
        {"var d:XMLDocument = new XMLDocument();\nd.parse(\"<a/>\");",
         "flash.xml.XMLDocument has no method 'parse'", 9},
        {"var d:XMLDocument = new XMLDocument();\ntrace(d.firstChild.nodeName);\nd.parseXML(\"<a/>\");", nullptr, 9},
        {"var n:XMLNode = new XMLNode(1, \"a\");\ntrace(n.children);", "flash.xml.XMLNode has no property 'children'",
         9},
        {"import flash.xml.XMLNodeType;\ntrace(XMLNodeType.ELEMENT_NODE + XMLNodeType.TEXT_NODE);", nullptr, 9},
        {"import flash.xml.XMLNodeType;\ntrace(XMLNodeType.ATTRIBUTE_NODE);",
         "XMLNodeType has no static property 'ATTRIBUTE_NODE'", 9},
        // A new player object fits a variable of its base or of a player
        // interface it implements, and takes the members of that type.
        {"var d:IEventDispatcher = new Sprite();\nd.addEventListener(Event.ADDED, null);\nvar e:IEventDispatcher;\n"
         "e = new MovieClip();\nvar t:IEventDispatcher = new Timer(10);",
         nullptr, 9},
        {"var d:IBitmapDrawable = new BitmapData(1, 1);\nvar s:IBitmapDrawable = new Shape();", nullptr, 9},
        {"var i:IDataInput = new ByteArray();\ntrace(i.bytesAvailable);\nvar o:IDataOutput = new ByteArray();", nullptr,
         9},
        {"var g:IGraphicsData = new GraphicsPath();\nvar f:IGraphicsFill = new GraphicsSolidFill();\n"
         "var p:IGraphicsPath = new GraphicsTrianglePath();\nvar k:IGraphicsStroke = new GraphicsStroke();",
         nullptr, 10},
        {"var c:ContentElement = new TextElement(\"a\");\nvar j:TextJustifier = new SpaceJustifier();\n"
         "var f:BitmapFilter = new ShaderFilter();\nvar e:Event = new ShaderEvent(ShaderEvent.COMPLETE);\n"
         "var n:XMLNode = new XMLDocument();\nvar d:EventDispatcher = new PrintJob();",
         nullptr, 10},
        // The classes of constants.
        {"import flash.display.BlendMode;\ntrace(BlendMode.ADD + StageAlign.TOP_LEFT + StageScaleMode.NO_SCALE + StageQuality.BEST);", nullptr, 9},
        {"import flash.display.BlendMode;\ntrace(BlendMode.ADDITIVE);", "BlendMode has no static property 'ADDITIVE'", 9},
        {"import flash.display.StageAlign;\ntrace(StageAlign.CENTER);", "StageAlign has no static property 'CENTER'", 9},
        {"import flash.display.StageScaleMode;\ntrace(StageScaleMode.NOSCALE);", "StageScaleMode has no static property 'NOSCALE'", 9},
        {"import flash.display.StageQuality;\ntrace(StageQuality.HIGHEST);", "StageQuality has no static property 'HIGHEST'", 9},
        {"stage.displayState = StageDisplayState.FULL_SCREEN_INTERACTIVE;", nullptr, 10},
        {"trace(StageDisplayState.FULLSCREEN);", "StageDisplayState has no static property 'FULLSCREEN'", 10},
        {"import flash.text.TextFieldAutoSize;\ntrace(TextFieldAutoSize.LEFT + TextFieldType.INPUT + TextFormatAlign.JUSTIFY + AntiAliasType.ADVANCED + "
         "GridFitType.PIXEL);",
         nullptr, 9},
        {"import flash.text.TextFieldAutoSize;\ntrace(TextFieldAutoSize.AUTO);", "TextFieldAutoSize has no static property 'AUTO'", 9},
        {"import flash.text.TextFieldType;\ntrace(TextFieldType.OUTPUT);", "TextFieldType has no static property 'OUTPUT'", 9},
        {"import flash.text.TextFormatAlign;\ntrace(TextFormatAlign.MIDDLE);", "TextFormatAlign has no static property 'MIDDLE'", 9},
        {"import flash.text.AntiAliasType;\ntrace(AntiAliasType.SMOOTH);", "AntiAliasType has no static property 'SMOOTH'", 9},
        {"import flash.text.GridFitType;\ntrace(GridFitType.SUB_PIXEL);", "GridFitType has no static property 'SUB_PIXEL'", 9},
        {"import flash.display.LineScaleMode;\nimport flash.display.CapsStyle;\n"
         "import flash.display.JointStyle;\nimport flash.display.GradientType;\nimport flash.display.SpreadMethod;\n"
         "import flash.display.InterpolationMethod;\nimport flash.display.PixelSnapping;\n"
         "import flash.display.BitmapDataChannel;\ngraphics.lineStyle(2, 0, 1, false, LineScaleMode.NONE, CapsStyle.ROUND, JointStyle.MITER);\n"
         "trace(GradientType.RADIAL + SpreadMethod.PAD + InterpolationMethod.RGB + PixelSnapping.AUTO + "
         "BitmapDataChannel.RED);",
         nullptr, 9},
        {"import flash.display.LineScaleMode;\ntrace(LineScaleMode.BOTH);", "LineScaleMode has no static property 'BOTH'", 9},
        {"import flash.display.CapsStyle;\ntrace(CapsStyle.BUTT);", "CapsStyle has no static property 'BUTT'", 9},
        {"import flash.display.JointStyle;\ntrace(JointStyle.MITRE);", "JointStyle has no static property 'MITRE'", 9},
        {"import flash.display.GradientType;\ntrace(GradientType.CONIC);", "GradientType has no static property 'CONIC'", 9},
        {"import flash.display.SpreadMethod;\ntrace(SpreadMethod.MIRROR);", "SpreadMethod has no static property 'MIRROR'", 9},
        {"import flash.display.InterpolationMethod;\ntrace(InterpolationMethod.LINEAR);", "InterpolationMethod has no static property 'LINEAR'", 9},
        {"import flash.display.PixelSnapping;\ntrace(PixelSnapping.ON);", "PixelSnapping has no static property 'ON'", 9},
        {"import flash.display.BitmapDataChannel;\ntrace(BitmapDataChannel.RGB);", "BitmapDataChannel has no static property 'RGB'", 9},
        {"import flash.ui.KeyLocation;\nimport flash.utils.Endian;\nimport flash.net.URLRequestMethod;\n"
         "trace(KeyLocation.NUM_PAD + Endian.BIG_ENDIAN + URLRequestMethod.POST + SoundCodec.SPEEX);",
         nullptr, 10},
        {"import flash.ui.KeyLocation;\ntrace(KeyLocation.NUMPAD);", "KeyLocation has no static property 'NUMPAD'", 9},
        {"import flash.utils.Endian;\ntrace(Endian.BIG);", "Endian has no static property 'BIG'", 9},
        {"import flash.net.URLRequestMethod;\ntrace(URLRequestMethod.PATCH);",
         "URLRequestMethod has no static property 'PATCH'", 9},
        {"trace(SoundCodec.MP3);", "SoundCodec has no static property 'MP3'", 10},
        // The clipboard.
        {"import flash.desktop.*;\nvar c:Clipboard = Clipboard.generalClipboard;\n"
         "c.setData(ClipboardFormats.TEXT_FORMAT, \"a\");\n"
         "trace(c.getData(ClipboardFormats.TEXT_FORMAT, ClipboardTransferMode.ORIGINAL_ONLY) + c.formats);",
         nullptr, 10},
        {"import flash.desktop.*;\nvar c:Clipboard = Clipboard.generalClipboard;\nc.setText(\"a\");",
         "flash.desktop.Clipboard has no method 'setText'", 10},
        {"import flash.desktop.*;\ntrace(Clipboard.general);", "Clipboard has no static property 'general'", 10},
        {"import flash.desktop.*;\ntrace(ClipboardFormats.PLAIN_TEXT);",
         "ClipboardFormats has no static property 'PLAIN_TEXT'", 10},
        {"import flash.desktop.*;\ntrace(ClipboardTransferMode.CLONE);",
         "ClipboardTransferMode has no static property 'CLONE'", 10},
        // The sampler.
        {"import flash.sampler.*;\nvar s:NewObjectSample = null;\ntrace(s.id + s.time + s.stack + s.type);\n"
         "var f:StackFrame = null;\ntrace(f.file + f.line + f.name);",
         nullptr, 10},
        {"import flash.sampler.*;\nvar s:NewObjectSample = null;\ntrace(s.objectId);",
         "flash.sampler.NewObjectSample has no property 'objectId'", 10},
        {"import flash.sampler.*;\nvar d:DeleteObjectSample = null;\ntrace(d.type);",
         "flash.sampler.DeleteObjectSample has no property 'type'", 10},
        {"import flash.sampler.*;\nvar f:StackFrame = null;\ntrace(f.lineNumber);",
         "flash.sampler.StackFrame has no property 'lineNumber'", 10},
        // The other display objects, text and network classes.
        {"function f(e:NetFilterEvent):void { trace(e.header + e.data + e.type); }", nullptr, 10},
        {"function f(e:NetFilterEvent):void { trace(e.body); }", "flash.events.NetFilterEvent has no property 'body'",
         10},
        {"var m:AVM1Movie = null;\nm.call(\"f\");\ntrace(m.x);", nullptr, 9},
        {"var m:AVM1Movie = null;\nm.play();", "flash.display.AVM1Movie has no method 'play'", 9},
        {"var s:MorphShape = null;\ntrace(s.x + s.alpha);", nullptr, 9},
        {"var s:MorphShape = null;\ntrace(s.graphics);", "flash.display.MorphShape has no property 'graphics'", 9},
        {"var t:StaticText = null;\ntrace(t.text + t.width);", nullptr, 9},
        {"var t:StaticText = null;\ntrace(t.htmlText);", "flash.text.StaticText has no property 'htmlText'", 9},
        {"import flash.text.TextRenderer;\nimport flash.text.AntiAliasType;\nTextRenderer.maxLevel = 4;\nTextRenderer.antiAliasType = AntiAliasType.ADVANCED;\n"
         "var c:CSMSettings = new CSMSettings(10, 0.5, -0.5);\ntrace(c.insideCutoff + c.fontSize);",
         nullptr, 9},
        {"import flash.text.TextRenderer;\nTextRenderer.level = 4;", "TextRenderer has no static property 'level'", 9},
        {"var c:CSMSettings = new CSMSettings(10, 0.5, -0.5);\ntrace(c.cutoff);",
         "flash.text.CSMSettings has no property 'cutoff'", 9},
        {"var f:FileFilter = new FileFilter(\"Images\", \"*.png\");\ntrace(f.extension + f.description + f.macType);",
         nullptr, 9},
        {"var f:FileFilter = new FileFilter(\"Images\", \"*.png\");\ntrace(f.extensions);",
         "flash.net.FileFilter has no property 'extensions'", 9},
        {"var r:Responder = new Responder(null);\ntrace(r.result);", "flash.net.Responder has no property 'result'",
         9},
        {"var i:NetStreamInfo = null;\ntrace(i.droppedFrames + i.SRTT + i.currentBytesPerSecond);", nullptr, 10},
        {"var i:NetStreamInfo = null;\ntrace(i.droppedFrame);", "flash.net.NetStreamInfo has no property 'droppedFrame'",
         10},
        {"var o:NetStreamPlayOptions = new NetStreamPlayOptions();\no.transition = NetStreamPlayTransitions.SWITCH;\n"
         "o.anything = 1;",
         nullptr, 10},
        {"trace(NetStreamPlayTransitions.CUT);", "NetStreamPlayTransitions has no static property 'CUT'", 10},
        {"import flash.system.SecurityDomain;\ntrace(SecurityDomain.currentDomain);\nvar j:JPEGLoaderContext = "
         "new JPEGLoaderContext(0.5);\nj.checkPolicyFile = true;\ntrace(j.deblockingFilter);",
         nullptr, 10},
        {"import flash.system.SecurityDomain;\ntrace(SecurityDomain.current);", "SecurityDomain has no static property 'current'",
         10},
        {"import flash.system.*;\nvar j:JPEGLoaderContext = new JPEGLoaderContext(0.5);\ntrace(j.deblocking);",
         "flash.system.JPEGLoaderContext has no property 'deblocking'", 10},
        // A value typed by a player interface reaches only what it declares.
        {"function f(d:IEventDispatcher, i:IDataInput, o:IDataOutput):void {\n"
         "  d.addEventListener(Event.ADDED, null); trace(d.willTrigger(Event.ADDED));\n"
         "  trace(i.readInt() + i.bytesAvailable + i.endian); o.writeUTF(\"a\"); o.objectEncoding = 3;\n}",
         nullptr, 9},
        {"function f(d:IEventDispatcher):void { d.x = 1; }", "flash.events.IEventDispatcher has no property 'x'", 9},
        {"function f(i:IDataInput):void { i.writeInt(1); }",
         "flash.utils.IDataInput has no method 'writeInt'", 9},
        {"function f(o:IDataOutput):void { trace(o.readInt()); }",
         "flash.utils.IDataOutput has no method 'readInt'", 9},
        {"var b:IBitmapDrawable = null;\ntrace(b.graphics);",
         "flash.display.IBitmapDrawable has no property 'graphics'", 9},
        {"var e:IExternalizable = null;\ne.writeExternal(null);\ne.readExternal(null);", nullptr, 9},
        {"var e:IExternalizable = null;\ne.serialize();", "flash.utils.IExternalizable has no method 'serialize'", 9},
        // The top-level value classes: a typed variable, a literal, and the
        // statics of the class.
        {"var n:int = 5;\ntrace(n.toFixed(2) + n.toPrecision(3) + n.toExponential(1) + n.toString(16) + n.valueOf());",
         nullptr, 9},
        {"var n:int = 5;\ntrace(n.toFixd(2));", "int has no method 'toFixd'", 9},
        {"var u:uint = 5;\ntrace(u.toFixed(1));\nvar x:Number = 1.5;\ntrace(x.toPrecision(2) + x.toLocaleString());",
         nullptr, 9},
        {"var u:uint = 5;\ntrace(u.length);", "uint has no property 'length'", 9},
        {"var x:Number = 1.5;\ntrace(x.toFixed2(1));", "Number has no method 'toFixed2'", 9},
        {"trace((2.5).toFixed(1) + (7).toString(2));", nullptr, 9},
        {"trace((7).round());", "int has no method 'round'", 9},
        {"trace(Number.MAX_VALUE + Number.MIN_VALUE + Number.NaN + Number.NEGATIVE_INFINITY + "
         "Number.POSITIVE_INFINITY);\ntrace(int.MAX_VALUE + int.MIN_VALUE + uint.MAX_VALUE + uint.MIN_VALUE);\n"
         "trace(Number.length + int.prototype);",
         nullptr, 9},
        {"trace(Number.MAX);", "Number has no static property 'MAX'", 9},
        {"trace(int.MAXVALUE);", "int has no static property 'MAXVALUE'", 9},
        {"trace(uint.NaN);", "uint has no static property 'NaN'", 9},
        {"var b:Boolean = true;\ntrace(b.toString() + b.valueOf());", nullptr, 9},
        {"var b:Boolean = true;\ntrace(b.not());", "Boolean has no method 'not'", 9},
        {"var ns:Namespace = new Namespace(\"p\", \"http://a\");\ntrace(ns.prefix + ns.uri + ns.toString());",
         nullptr, 9},
        {"var ns:Namespace = new Namespace(\"p\", \"http://a\");\ntrace(ns.url);", "Namespace has no property 'url'",
         9},
        {"var q:QName = new QName(\"http://a\", \"b\");\ntrace(q.localName + q.uri + q.toString());", nullptr, 9},
        {"var q:QName = new QName(\"http://a\", \"b\");\ntrace(q.name);", "QName has no property 'name'", 9},
        // Vector is dynamic, as Array is: any member goes.
        {"var v:Vector.<int> = new Vector.<int>();\nv.push(1);\ntrace(v.length + v.indexOf(1) + v.anything);", nullptr,
         10},
        // A class of a player package imported whole, where only one of the
        // packages imported whole holds the name and none is the movie's own.
        {"import flash.display.*;\nimport flash.ui.*;\ntrace(BlendMode.ADD + CapsStyle.ROUND + Keyboard.SPACE);",
         nullptr, 9},
        {"import flash.display.*;\ntrace(BlendMode.ADDITIVE);",
         "flash.display.BlendMode has no static property 'ADDITIVE'", 9},
        {"import flash.events.*;\nimport flash.ui.*;\ntrace(Keyboard.SPACEBAR);",
         "flash.ui.Keyboard has no static property 'SPACEBAR'", 9},
        {"import flash.display.*;\nimport my.own.*;\ntrace(BlendMode.ADDITIVE);", nullptr, 9},
        {"import flash.display.*;\nvar BlendMode:Object = {};\ntrace(BlendMode.ADDITIVE);", nullptr, 9},
        // Proxy's subclasses answer any name.
        {"var p:Proxy = null;\ntrace(p.anything);", nullptr, 9},
        // Dynamic classes take any member.
        {"var c:MovieClip = new MovieClip();\nc.anything = 1;\nvar d:Dictionary = new Dictionary();\nd.key = 2;\n"
         "var v:URLVariables = new URLVariables();\nv.name = 3;",
         nullptr, 9},
    };
    for (const Case& c : cases) {
        const std::string answer = Check(c.source, c.swfVersion);
        if (c.warned)
            EXPECT_NE(answer.find(c.warned), std::string::npos) << c.source << "\n" << answer;
        else
            EXPECT_EQ(answer.find("Warning"), std::string::npos) << c.source << "\n" << answer;
    }
}

} // namespace

}  // namespace as3_player_members_test
