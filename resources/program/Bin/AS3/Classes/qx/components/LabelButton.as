package qx.components {
import flash.display.Sprite;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import qx.core.UIComponent;

// A push button with a label. colors: [face]. The label is a text field
// whose format and text the set-up gives; it is centred on the face. A
// click sends the usual MouseEvent.CLICK. The skin's faces (btn_up,
// btn_over, btn_down, btn_disabled) show the button at rest, pointed at,
// pressed and disabled (enabled false); without them it draws a bevel.
public class LabelButton extends UIComponent {
    public var label:TextField;
    private var face:Sprite;
    private var pressed:Boolean = false;
    private var pointedAt:Boolean = false;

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
        addEventListener(MouseEvent.ROLL_OVER, rolledOver);
        addEventListener(MouseEvent.ROLL_OUT, rolledOut);
    }

    // A disabled button shows its disabled face and takes no mouse events.
    override public function set enabled(value:Boolean):void {
        super.enabled = value;
        mouseEnabled = value;
        if (!value) {
            pressed = false;
        }
        invalidate();
    }

    // The skin's face of the button's state.
    public function get faceName():String {
        if (!enabled) {
            return "btn_disabled_png";
        }
        return pressed ? "btn_down_png" : (pointedAt ? "btn_over_png" : "btn_up_png");
    }

    override protected function draw():void {
        face.graphics.clear();
        if (!drawSkinFrame(face.graphics, faceName, 0, 0, componentWidth, componentHeight, 6)) {
            drawBevelBox(face.graphics, 0, 0, componentWidth, componentHeight, colorAt(0, 0xd4d0c8), pressed);
        }
        label.alpha = enabled ? 1 : 0.5;
        var shift:Number = pressed ? 1 : 0;
        label.x = Math.round((componentWidth - label.width) / 2) + shift;
        label.y = Math.round((componentHeight - label.height) / 2) + shift;
    }

    private function pressedDown(e:MouseEvent):void {
        if (!enabled) {
            return;
        }
        pressed = true;
        draw();
    }

    private function released(e:MouseEvent):void {
        if (pressed) {
            pressed = false;
            draw();
        }
    }

    private function rolledOver(e:MouseEvent):void {
        pointedAt = true;
        draw();
    }

    private function rolledOut(e:MouseEvent):void {
        pointedAt = false;
        pressed = false;
        draw();
    }
}
}
