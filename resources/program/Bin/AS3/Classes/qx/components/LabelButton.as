package qx.components {
import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import qx.core.UIComponent;

// A push button with a label. colors: [face]. The label is a text field
// whose format and text the set-up gives; it is centred on the face. A
// click sends the usual MouseEvent.CLICK.
public class LabelButton extends UIComponent {
    public var label:TextField;
    private var face:Sprite;
    private var pressed:Boolean = false;

    public function LabelButton() {
        super();
    }

    override protected function createChildren():void {
        buttonMode = true;
        useHandCursor = true;
        mouseChildren = false;
        face = new Sprite();
        addChild(face);
        label = new TextField();
        label.selectable = false;
        label.mouseEnabled = false;
        label.autoSize = TextFieldAutoSize.LEFT;
        addChild(label);
        addEventListener(MouseEvent.MOUSE_DOWN, pressedDown);
        addEventListener(MouseEvent.MOUSE_UP, released);
        addEventListener(MouseEvent.ROLL_OUT, released);
    }

    override protected function draw():void {
        face.graphics.clear();
        drawBevelBox(face.graphics, 0, 0, componentWidth, componentHeight, colorAt(0, 0xd4d0c8), pressed);
        var shift:Number = pressed ? 1 : 0;
        label.x = Math.round((componentWidth - label.width) / 2) + shift;
        label.y = Math.round((componentHeight - label.height) / 2) + shift;
    }

    private function pressedDown(e:MouseEvent):void {
        pressed = true;
        draw();
    }

    private function released(e:MouseEvent):void {
        if (pressed) {
            pressed = false;
            draw();
        }
    }
}
}
