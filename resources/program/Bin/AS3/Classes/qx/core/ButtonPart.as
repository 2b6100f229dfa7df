package qx.core {
import flash.display.Sprite;
import flash.display.Stage;
import flash.events.MouseEvent;

// A part of a component that acts as a button (a scroll arrow, the combo
// box's button, the window's close button). It follows the pointer: state
// is "down" while the button is held on it, "over" while the pointer is on
// it otherwise, else "up". Whenever the state changes it calls the owner's
// function given, which draws the part again (UIComponent.drawPartImage
// takes the skin's image of the state).
public class ButtonPart extends Sprite {
    private var pointedAt:Boolean = false;
    private var held:Boolean = false;
    private var changed:Function;
    // The stage that hears the button let go, while it is held.
    private var heldOn:Stage = null;

    public function ButtonPart(changed:Function) {
        super();
        this.changed = changed;
        addEventListener(MouseEvent.ROLL_OVER, rolledOver);
        addEventListener(MouseEvent.ROLL_OUT, rolledOut);
        addEventListener(MouseEvent.MOUSE_DOWN, pressedDown);
    }

    public function get state():String {
        if (held && pointedAt) {
            return "down";
        }
        return pointedAt ? "over" : "up";
    }

    public function get pressed():Boolean {
        return state == "down";
    }

    private function change(over:Boolean, down:Boolean):void {
        var before:String = state;
        pointedAt = over;
        held = down;
        if (state != before && changed != null) {
            changed();
        }
    }

    private function rolledOver(e:MouseEvent):void {
        change(true, held);
    }

    private function rolledOut(e:MouseEvent):void {
        change(false, held);
    }

    // The button is let go wherever the pointer is then: the stage hears it.
    private function pressedDown(e:MouseEvent):void {
        if (heldOn == null && stage != null) {
            heldOn = stage;
            heldOn.addEventListener(MouseEvent.MOUSE_UP, released);
        }
        change(true, true);
    }

    private function released(e:MouseEvent):void {
        if (heldOn != null) {
            heldOn.removeEventListener(MouseEvent.MOUSE_UP, released);
            heldOn = null;
        }
        change(pointedAt, false);
    }
}
}
