package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFieldType;
import flash.text.TextFormat;
import qx.core.UIComponent;

// A text editor with a bar of two buttons that make the selected text bold
// or italic (with nothing selected, the text typed next). duotone: [dark,
// light]; the bar and borders take the dark colour, the page the light one.
// Every edit sends Event.CHANGE. The skin's rte_bar and rte_button draw
// the bar and its buttons' faces.
public class RichTextEditor extends UIComponent {
    public static const BAR_HEIGHT:Number = 24;

    public var textField:TextField;
    public var boldButton:Sprite;
    public var italicButton:Sprite;
    private var bar:Sprite;
    private var tones:Array = null;
    private var lastBegin:int = 0;
    private var lastEnd:int = 0;

    public function RichTextEditor() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 300;
        componentHeight = 150;
        bar = new Sprite();
        addChild(bar);
        boldButton = makeButton("B", true, false);
        italicButton = makeButton("I", false, true);
        boldButton.x = 3;
        italicButton.x = 26;
        textField = new TextField();
        textField.type = TextFieldType.INPUT;
        textField.multiline = true;
        textField.wordWrap = true;
        textField.border = true;
        textField.background = true;
        addChild(textField);
        textField.addEventListener(Event.CHANGE, edited);
        textField.addEventListener(MouseEvent.MOUSE_UP, noteSelection);
        boldButton.addEventListener(MouseEvent.CLICK, boldClicked);
        italicButton.addEventListener(MouseEvent.CLICK, italicClicked);
    }

    private function makeButton(label:String, bold:Boolean, italic:Boolean):Sprite {
        var button:Sprite = new Sprite();
        button.buttonMode = true;
        button.mouseChildren = false;
        var caption:TextField = new TextField();
        caption.selectable = false;
        caption.mouseEnabled = false;
        caption.width = 20;
        caption.height = 18;
        caption.defaultTextFormat = new TextFormat("_sans", 12, 0x000000, bold, italic, null, null, null, "center");
        caption.text = label;
        button.addChild(caption);
        bar.addChild(button);
        return button;
    }

    public function get duotone():Array {
        return tones;
    }

    public function set duotone(value:Array):void {
        tones = value;
        invalidate();
    }

    private function dark():uint {
        return tones != null && tones.length > 0 ? uint(tones[0]) : 0x402000;
    }

    private function light():uint {
        return tones != null && tones.length > 1 ? uint(tones[1]) : 0xfff8f0;
    }

    public function get text():String {
        return textField.text;
    }

    // A line break of the project's text (CR LF) is one break of the field.
    public function set text(value:String):void {
        textField.text = value == null ? "" : value.split("\r\n").join("\r");
        invalidate();
    }

    public function get htmlText():String {
        return textField.htmlText;
    }

    public function get defaultTextFormat():TextFormat {
        return textField.defaultTextFormat;
    }

    public function set defaultTextFormat(format:TextFormat):void {
        textField.defaultTextFormat = format;
        textField.setTextFormat(format);
        invalidate();
    }

    // Bold on or off over the selection (the last one the field had when
    // the button took the focus), or for the text typed next.
    public function toggleBold():void {
        toggle(true);
    }

    public function toggleItalic():void {
        toggle(false);
    }

    private function toggle(bold:Boolean):void {
        noteSelection(null);
        var format:TextFormat;
        if (lastEnd > lastBegin) {
            format = textField.getTextFormat(lastBegin, lastEnd);
            var change:TextFormat = new TextFormat();
            if (bold) {
                change.bold = format.bold != true;
            } else {
                change.italic = format.italic != true;
            }
            textField.setTextFormat(change, lastBegin, lastEnd);
        } else {
            format = textField.defaultTextFormat;
            if (bold) {
                format.bold = format.bold != true;
            } else {
                format.italic = format.italic != true;
            }
            textField.defaultTextFormat = format;
        }
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }

    private function noteSelection(e:MouseEvent):void {
        if (textField.selectionEndIndex > textField.selectionBeginIndex) {
            lastBegin = textField.selectionBeginIndex;
            lastEnd = textField.selectionEndIndex;
        }
    }

    private function boldClicked(e:MouseEvent):void {
        toggleBold();
    }

    private function italicClicked(e:MouseEvent):void {
        toggleItalic();
    }

    private function edited(e:Event):void {
        dispatchEvent(new Event(Event.CHANGE));
    }

    override protected function draw():void {
        var g:Graphics = bar.graphics;
        g.clear();
        if (!drawSkinFrame(g, "rte_bar_png", 0, 0, componentWidth, BAR_HEIGHT, 4)) {
            g.lineStyle(1, dark());
            g.beginFill(shade(dark(), 0.75));
            g.drawRect(0, 0, componentWidth, BAR_HEIGHT);
            g.endFill();
        }
        drawButtonFace(boldButton);
        drawButtonFace(italicButton);
        textField.x = 0;
        textField.y = BAR_HEIGHT;
        textField.width = Math.max(1, componentWidth);
        textField.height = Math.max(1, componentHeight - BAR_HEIGHT);
        textField.borderColor = dark();
        textField.backgroundColor = light();
    }

    private function drawButtonFace(button:Sprite):void {
        var g:Graphics = button.graphics;
        g.clear();
        if (drawSkinImage(g, "rte_button_png", 0, 3)) {
            return;
        }
        g.lineStyle(1, dark());
        g.beginFill(light());
        g.drawRect(0, 3, 20, 18);
        g.endFill();
    }
}
}
