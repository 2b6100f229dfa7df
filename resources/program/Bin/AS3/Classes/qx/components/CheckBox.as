package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFormat;
import qx.core.UIComponent;

// A check box with its text on the right. colors: [background, border,
// check mark]. A click turns the mark on or off and sends Event.CHANGE.
// valign places the box beside the text: "top", "middle" or "bottom".
public class CheckBox extends UIComponent {
    public static const BOX_SIZE:Number = 16;

    private var box:Sprite;
    private var field:TextField;
    private var isChecked:Boolean = false;
    private var boxAlign:String = "middle";

    public function CheckBox() {
        super();
    }

    override protected function createChildren():void {
        buttonMode = true;
        mouseChildren = false;
        box = new Sprite();
        addChild(box);
        field = new TextField();
        field.selectable = false;
        field.mouseEnabled = false;
        field.multiline = true;
        field.wordWrap = true;
        addChild(field);
        addEventListener(MouseEvent.CLICK, clicked);
    }

    public function get text():String {
        return field.text;
    }

    public function set text(value:String):void {
        field.text = value == null ? "" : value;
        invalidate();
    }

    public function get defaultTextFormat():TextFormat {
        return field.defaultTextFormat;
    }

    public function set defaultTextFormat(format:TextFormat):void {
        field.defaultTextFormat = format;
        field.setTextFormat(format);
        invalidate();
    }

    public function get checked():Boolean {
        return isChecked;
    }

    public function set checked(value:Boolean):void {
        isChecked = value;
        invalidate();
    }

    public function get valign():String {
        return boxAlign;
    }

    public function set valign(value:String):void {
        boxAlign = value;
        invalidate();
    }

    override protected function draw():void {
        var g:Graphics = box.graphics;
        g.clear();
        var boxY:Number = 0;
        var textHeight:Number = field.textHeight + 4;
        if (boxAlign == "middle") {
            boxY = Math.max(0, Math.round((textHeight - BOX_SIZE) / 2));
        } else if (boxAlign == "bottom") {
            boxY = Math.max(0, Math.round(textHeight - BOX_SIZE));
        }
        if (!drawSkinImage(g, "cb_box_png", 0, boxY)) {
            g.lineStyle(1, colorAt(1, 0x404040));
            g.beginFill(colorAt(0, 0xffffff));
            g.drawRect(0.5, boxY + 0.5, BOX_SIZE - 1, BOX_SIZE - 1);
            g.endFill();
        }
        if (isChecked && drawSkinImage(g, "cb_check_png", 0, boxY)) {
            g.lineStyle();
        } else if (isChecked) {
            g.lineStyle(2, colorAt(2, 0x000000));
            g.moveTo(4, boxY + 8);
            g.lineTo(7, boxY + 11);
            g.lineTo(12, boxY + 4);
        }
        // Nothing to press outside the box and its text.
        g.lineStyle();
        field.x = BOX_SIZE + 4;
        field.y = 0;
        field.width = Math.max(1, componentWidth - field.x);
        field.height = Math.max(BOX_SIZE, componentHeight);
    }

    private function clicked(e:MouseEvent):void {
        isChecked = !isChecked;
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }
}
}
