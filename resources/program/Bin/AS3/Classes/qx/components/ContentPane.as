package qx.components {
import flash.display.Bitmap;
import flash.display.BitmapData;
import flash.display.DisplayObject;
import flash.display.Loader;
import flash.events.Event;
import flash.net.URLLoader;
import flash.net.URLRequest;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import flash.utils.getDefinitionByName;
import qx.components.ScrollPane;

// The content pane: a scroll pane that shows one page of content.
// setContent2(type, content) chooses it: 0 text, 1 HTML, 2 text file,
// 3 HTML file, 4 picture or SWF file, 5 library clip, 6 library bitmap (the
// content is the text, the file or the class name). Texts take
// defaultTextFormat and wrap at the pane's width. colors: [scroll track,
// scroll thumb, arrow buttons' face, arrows, background, text background,
// page number].
public class ContentPane extends ScrollPane {
    public var defaultTextFormat:TextFormat = null;
    public var textField:TextField;
    public var contentType:int = -1;
    public var content:DisplayObject = null;

    public function ContentPane() {
        super();
    }

    override protected function createChildren():void {
        super.createChildren();
        textField = new TextField();
        textField.multiline = true;
        textField.wordWrap = true;
        textField.autoSize = TextFieldAutoSize.LEFT;
    }

    public function setContent2(type:int, text:String):void {
        contentType = type;
        content = null;
        if (type <= 3) {
            if (defaultTextFormat != null) {
                textField.defaultTextFormat = defaultTextFormat;
            }
            textField.background = true;
            textField.backgroundColor = colorAt(5, 0xfffcf0);
            showText(text);
            source = textField;
            content = textField;
            if (type == 2 || type == 3) {
                showText("");
                var file:URLLoader = new URLLoader();
                file.addEventListener(Event.COMPLETE, fileLoaded);
                file.load(new URLRequest(text));
            }
        } else if (type == 4) {
            var loader:Loader = new Loader();
            loader.contentLoaderInfo.addEventListener(Event.COMPLETE, pictureLoaded);
            loader.load(new URLRequest(text));
            content = loader;
            source = loader;
        } else if (type == 5 || type == 6) {
            var made:Object = null;
            try {
                var kind:Class = getDefinitionByName(text) as Class;
                made = type == 6 ? new Bitmap(new kind(0, 0) as BitmapData) : new kind();
            } catch (error:Error) {
                made = null;
            }
            content = made as DisplayObject;
            source = content;
        }
    }

    private function showText(text:String):void {
        if (contentType == 1 || contentType == 3) {
            textField.htmlText = text;
        } else {
            textField.text = text;
        }
        fitText();
    }

    private function fitText():void {
        textField.width = Math.max(1, componentWidth - 2 - 16);
        update();
    }

    override public function setSize(w:Number, h:Number):void {
        super.setSize(w, h);
        if (content == textField) {
            textField.width = Math.max(1, componentWidth - 2 - 16);
        }
    }

    private function fileLoaded(e:Event):void {
        showText(String(URLLoader(e.target).data));
    }

    private function pictureLoaded(e:Event):void {
        update();
    }
}
}
