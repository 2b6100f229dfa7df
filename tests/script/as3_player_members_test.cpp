// The unknown-member warning over the player's sealed classes: the check of
// a frame script warns of a misspelt member of each kind of player class
// the tables list (events, drawing, pictures, the stage, geometry, sound,
// loading and the network, filters, text formats, bytes, the player's
// static classes), and stays quiet for a correct one, an inherited one
// (a Sprite's graphics, a URLLoader's addEventListener), a member that came
// with version 10 in a version 10 movie, and any member of a dynamic class.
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
