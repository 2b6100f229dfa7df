package qx.components {
import flash.display.Graphics;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.geom.Point;
import qx.core.UIComponent;

// A round knob that turns through 270 degrees, from the lower left (the
// minimum) over the top to the lower right (the maximum). Pressing it and
// moving the mouse points the knob at the pointer; every change of value
// sends Event.CHANGE. The skin's knob image is the face, stretched to the
// knob's size; the mark is drawn over it.
public class Knob extends UIComponent {
    public static const SWEEP:Number = 270;

    private var minimum:Number = 0;
    private var maximum:Number = 100;
    private var current:Number = 0;
    private var turning:Boolean = false;

    public function Knob() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 50;
        componentHeight = 50;
        buttonMode = true;
        addEventListener(MouseEvent.MOUSE_DOWN, pressed);
    }

    public function get minValue():Number {
        return minimum;
    }

    public function set minValue(v:Number):void {
        minimum = v;
        value = current;
    }

    public function get maxValue():Number {
        return maximum;
    }

    public function set maxValue(v:Number):void {
        maximum = v < minimum ? minimum : v;
        value = current;
    }

    public function get value():Number {
        return current;
    }

    public function set value(v:Number):void {
        var next:Number = isNaN(v) || v < minimum ? minimum : (v > maximum ? maximum : v);
        if (next == current) {
            invalidate();
            return;
        }
        current = next;
        invalidate();
        dispatchEvent(new Event(Event.CHANGE));
    }

    public function get isTurning():Boolean {
        return turning;
    }

    // The angle of the knob's mark in degrees from straight up, clockwise.
    public function get angle():Number {
        var range:Number = maximum - minimum;
        var part:Number = range > 0 ? (current - minimum) / range : 0;
        return part * SWEEP - SWEEP / 2;
    }

    // Points the knob at a point of the stage.
    public function turnTowards(stageX:Number, stageY:Number):void {
        var p:Point = globalToLocal(new Point(stageX, stageY));
        var degrees:Number = Math.atan2(p.x - componentWidth / 2, componentHeight / 2 - p.y) * 180 / Math.PI;
        if (degrees < -SWEEP / 2) {
            degrees = -SWEEP / 2;
        } else if (degrees > SWEEP / 2) {
            degrees = SWEEP / 2;
        }
        value = minimum + (degrees + SWEEP / 2) / SWEEP * (maximum - minimum);
    }

    private function pressed(e:MouseEvent):void {
        turning = true;
        turnTowards(e.stageX, e.stageY);
        if (stage != null) {
            stage.addEventListener(MouseEvent.MOUSE_MOVE, moved);
            stage.addEventListener(MouseEvent.MOUSE_UP, released);
        }
    }

    private function moved(e:MouseEvent):void {
        if (turning) {
            turnTowards(e.stageX, e.stageY);
        }
    }

    private function released(e:MouseEvent):void {
        turning = false;
        if (stage != null) {
            stage.removeEventListener(MouseEvent.MOUSE_MOVE, moved);
            stage.removeEventListener(MouseEvent.MOUSE_UP, released);
        }
    }

    override protected function draw():void {
        var g:Graphics = graphics;
        var cx:Number = componentWidth / 2;
        var cy:Number = componentHeight / 2;
        var r:Number = Math.max(1, Math.min(cx, cy) - 1);
        g.clear();
        if (!drawSkinImageScaled(g, "knob_png", cx - r - 1, cy - r - 1, 2 * r + 2, 2 * r + 2)) {
            g.lineStyle(1, 0x404040);
            g.beginFill(0xd4d0c8);
            g.drawCircle(cx, cy, r);
            g.endFill();
            g.lineStyle();
            g.beginFill(0xeeeeee);
            g.drawCircle(cx - r * 0.1, cy - r * 0.1, r * 0.75);
            g.endFill();
        }
        var a:Number = angle * Math.PI / 180;
        g.lineStyle(Math.max(2, r / 8), 0x802000);
        g.moveTo(cx + Math.sin(a) * r * 0.2, cy - Math.cos(a) * r * 0.2);
        g.lineTo(cx + Math.sin(a) * r * 0.85, cy - Math.cos(a) * r * 0.85);
    }
}
}
