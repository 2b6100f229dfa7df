package qx.components {
import flash.display.DisplayObject;
import flash.display.Graphics;
import flash.events.MouseEvent;
import flash.events.TimerEvent;
import flash.geom.Point;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import flash.utils.Timer;
import qx.core.UIComponent;

// A tip: a small box with a text that shows beside the mouse once it has
// rested showDelay milliseconds on an object the tip is attached to, each
// object with a text of its own, and goes when the mouse leaves the object
// or presses it. The tip stays above its parent's other children while it
// shows and inside the stage. colors: [background, border, text]. The
// skin's tip image draws the box.
public class ToolTip extends UIComponent {
    public static const PADDING:Number = 3;

    public var showDelay:Number = 500;
    public var offsetX:Number = 10;
    public var offsetY:Number = 18;

    private var field:TextField;
    private var targets:Array;
    private var texts:Array;
    private var timer:Timer = null;
    private var waiting:int = -1;
    private var shownFor:int = -1;
    private var mouseX0:Number = 0;
    private var mouseY0:Number = 0;

    public function ToolTip() {
        super();
    }

    override protected function createChildren():void {
        targets = new Array();
        texts = new Array();
        visible = false;
        mouseEnabled = false;
        mouseChildren = false;
        field = new TextField();
        field.selectable = false;
        field.mouseEnabled = false;
        field.autoSize = TextFieldAutoSize.LEFT;
        field.defaultTextFormat = new TextFormat("_sans", 11, 0x000000);
        addChild(field);
    }

    public function get text():String {
        return field.text;
    }

    public function set text(value:String):void {
        field.text = value == null ? "" : value;
        invalidate();
    }

    public function get isShowing():Boolean {
        return visible;
    }

    // The tip shows the text for the object; attaching an object again
    // changes its text.
    public function attach(target:DisplayObject, tip:String):void {
        if (target == null) {
            return;
        }
        var index:int = targets.indexOf(target);
        if (index >= 0) {
            texts[index] = tip;
            if (index == shownFor) {
                text = tip;
            }
            return;
        }
        targets.push(target);
        texts.push(tip);
        target.addEventListener(MouseEvent.ROLL_OVER, entered);
        target.addEventListener(MouseEvent.ROLL_OUT, left);
        target.addEventListener(MouseEvent.MOUSE_DOWN, left);
    }

    public function detach(target:DisplayObject):void {
        var index:int = targets.indexOf(target);
        if (index < 0) {
            return;
        }
        target.removeEventListener(MouseEvent.ROLL_OVER, entered);
        target.removeEventListener(MouseEvent.ROLL_OUT, left);
        target.removeEventListener(MouseEvent.MOUSE_DOWN, left);
        if (index == shownFor || index == waiting) {
            hide();
        }
        targets.splice(index, 1);
        texts.splice(index, 1);
    }

    // Shows the tip with its present text beside the stage point.
    public function show(stageX:Number, stageY:Number):void {
        var at:Point = new Point(stageX + offsetX, stageY + offsetY);
        if (stage != null) {
            var w:Number = componentWidth;
            var h:Number = componentHeight;
            at.x = Math.max(0, Math.min(at.x, stage.stageWidth - w));
            at.y = Math.max(0, Math.min(at.y, stage.stageHeight - h));
        }
        if (parent != null) {
            at = parent.globalToLocal(at);
            parent.setChildIndex(this, parent.numChildren - 1);
        }
        x = at.x;
        y = at.y;
        visible = true;
    }

    public function hide():void {
        stopTimer();
        waiting = -1;
        shownFor = -1;
        visible = false;
    }

    private function entered(e:MouseEvent):void {
        var index:int = targets.indexOf(e.currentTarget);
        if (index < 0) {
            return;
        }
        stopTimer();
        waiting = index;
        mouseX0 = e.stageX;
        mouseY0 = e.stageY;
        if (showDelay <= 0) {
            showWaiting();
            return;
        }
        timer = new Timer(showDelay, 1);
        timer.addEventListener(TimerEvent.TIMER, rested);
        timer.start();
    }

    private function rested(e:TimerEvent):void {
        stopTimer();
        showWaiting();
    }

    private function showWaiting():void {
        if (waiting < 0) {
            return;
        }
        shownFor = waiting;
        waiting = -1;
        text = texts[shownFor];
        show(mouseX0, mouseY0);
    }

    private function left(e:MouseEvent):void {
        hide();
    }

    private function stopTimer():void {
        if (timer != null) {
            timer.stop();
            timer.removeEventListener(TimerEvent.TIMER, rested);
            timer = null;
        }
    }

    override protected function draw():void {
        field.textColor = colorAt(2, 0x000000);
        field.x = PADDING;
        field.y = PADDING - 1;
        componentWidth = Math.ceil(field.width) + 2 * PADDING;
        componentHeight = Math.ceil(field.height) + 2 * PADDING - 2;
        var g:Graphics = graphics;
        g.clear();
        if (!drawSkinFrame(g, "tip_png", 0, 0, componentWidth, componentHeight, 3)) {
            g.lineStyle(1, colorAt(1, 0x000000));
            g.beginFill(colorAt(0, 0xffffe1));
            g.drawRect(0, 0, componentWidth, componentHeight);
            g.endFill();
        }
    }
}
}
