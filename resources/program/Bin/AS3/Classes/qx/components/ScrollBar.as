package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import qx.core.ButtonPart;
import qx.core.UIComponent;

// A scroll bar, also used as a slider: two arrow buttons, a track and a
// thumb that shows scrollPosition between minScrollPosition and
// maxScrollPosition. orientation 0 is vertical, 1 horizontal. colors:
// [track, thumb, arrow buttons' face, arrows]. Every change of the
// position sends Event.SCROLL. The arrows wear the skin's sb_up, sb_down,
// sb_left and sb_right, with their _over and _down images while pointed at
// and pressed.
public class ScrollBar extends UIComponent {
    public static const VERTICAL:int = 0;
    public static const HORIZONTAL:int = 1;

    public var lineScrollSize:Number = 1;
    public var pageSize:Number = 0;
    // Without room to scroll, the bar shows no thumb and takes no clicks.
    public var autoDisable:Boolean = true;

    private var barOrientation:int = 0;
    private var minimum:Number = 0;
    private var maximum:Number = 100;
    private var position:Number = 0;
    private var track:Sprite;
    // The arrow at the start (up or left) and at the end (down or right).
    public var upArrow:ButtonPart;
    public var downArrow:ButtonPart;
    private var thumb:Sprite;
    private var dragOffset:Number = 0;

    public function ScrollBar() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 16;
        componentHeight = 100;
        track = new Sprite();
        upArrow = new ButtonPart(invalidate);
        downArrow = new ButtonPart(invalidate);
        thumb = new Sprite();
        addChild(track);
        addChild(upArrow);
        addChild(downArrow);
        addChild(thumb);
        upArrow.addEventListener(MouseEvent.MOUSE_DOWN, upPressed);
        downArrow.addEventListener(MouseEvent.MOUSE_DOWN, downPressed);
        track.addEventListener(MouseEvent.MOUSE_DOWN, trackPressed);
        thumb.addEventListener(MouseEvent.MOUSE_DOWN, thumbPressed);
    }

    public function get orientation():int {
        return barOrientation;
    }

    public function set orientation(value:int):void {
        barOrientation = value == HORIZONTAL ? HORIZONTAL : VERTICAL;
        invalidate();
    }

    public function get minScrollPosition():Number {
        return minimum;
    }

    public function get maxScrollPosition():Number {
        return maximum;
    }

    // The page size (0 for a slider), the least and the greatest position.
    public function setScrollProperties(page:Number, min:Number, max:Number):void {
        pageSize = page;
        minimum = min;
        maximum = max < min ? min : max;
        position = clamp(position);
        invalidate();
    }

    public function get scrollPosition():Number {
        return position;
    }

    public function set scrollPosition(value:Number):void {
        var next:Number = clamp(value);
        if (next == position) {
            return;
        }
        position = next;
        invalidate();
        dispatchEvent(new Event(Event.SCROLL));
    }

    private function clamp(value:Number):Number {
        if (isNaN(value) || value < minimum) {
            return minimum;
        }
        return value > maximum ? maximum : value;
    }

    private function barLength():Number {
        return barOrientation == HORIZONTAL ? componentWidth : componentHeight;
    }

    private function barBreadth():Number {
        return barOrientation == HORIZONTAL ? componentHeight : componentWidth;
    }

    private function thumbSize():Number {
        var room:Number = barLength() - 2 * barBreadth();
        var range:Number = maximum - minimum;
        var size:Number = barBreadth();
        if (pageSize > 0 && range + pageSize > 0) {
            size = Math.max(barBreadth() / 2, room * pageSize / (range + pageSize));
        }
        return Math.min(size, room);
    }

    private function thumbStart():Number {
        var range:Number = maximum - minimum;
        var room:Number = barLength() - 2 * barBreadth() - thumbSize();
        return barBreadth() + (range > 0 ? room * (position - minimum) / range : 0);
    }

    // A rectangle along the bar: at the offset along it and the length.
    private function along(g:Graphics, offset:Number, size:Number):void {
        if (barOrientation == HORIZONTAL) {
            g.drawRect(offset, 0, size, componentHeight);
        } else {
            g.drawRect(0, offset, componentWidth, size);
        }
    }

    private function drawArrow(s:ButtonPart, offset:Number, pointsBack:Boolean):void {
        var g:Graphics = s.graphics;
        var b:Number = barBreadth();
        g.clear();
        // The skin's arrow images of the arrow's state, stretched to the
        // bar's breadth.
        var picture:String = barOrientation == HORIZONTAL ? (pointsBack ? "sb_left" : "sb_right")
            : (pointsBack ? "sb_up" : "sb_down");
        if (barOrientation == HORIZONTAL ? drawPartImage(g, s, picture, offset, 0, b, b)
            : drawPartImage(g, s, picture, 0, offset, b, b)) {
            return;
        }
        if (barOrientation == HORIZONTAL) {
            drawBevelBox(g, offset, 0, b, b, colorAt(2, 0xd4d0c8), s.pressed);
        } else {
            drawBevelBox(g, 0, offset, b, b, colorAt(2, 0xd4d0c8), s.pressed);
        }
        var c:Number = offset + b / 2;
        var q:Number = b / 4;
        g.beginFill(colorAt(3, 0x000000));
        var tip:Number = pointsBack ? c - q : c + q;
        var back:Number = pointsBack ? c + q : c - q;
        if (barOrientation == HORIZONTAL) {
            g.moveTo(tip, b / 2);
            g.lineTo(back, b / 2 - q);
            g.lineTo(back, b / 2 + q);
        } else {
            g.moveTo(b / 2, tip);
            g.lineTo(b / 2 - q, back);
            g.lineTo(b / 2 + q, back);
        }
        g.endFill();
    }

    override protected function draw():void {
        var g:Graphics = track.graphics;
        g.clear();
        var horizontal:Boolean = barOrientation == HORIZONTAL;
        if (!drawSkinFrame(g, "sb_track_png", 0, 0, horizontal ? barLength() : barBreadth(),
                           horizontal ? barBreadth() : barLength(), 4)) {
            g.beginFill(colorAt(0, 0xeeeeee));
            along(g, 0, barLength());
            g.endFill();
        }
        drawArrow(upArrow, 0, true);
        drawArrow(downArrow, barLength() - barBreadth(), false);
        var enabled:Boolean = !autoDisable || maximum > minimum;
        thumb.graphics.clear();
        thumb.visible = enabled && thumbSize() > 0;
        if (thumb.visible) {
            var start:Number = thumbStart();
            if (horizontal) {
                if (!drawSkinFrame(thumb.graphics, "sb_thumb_h_png", start, 0, thumbSize(), barBreadth(), 4)) {
                    drawBevelBox(thumb.graphics, start, 0, thumbSize(), barBreadth(), colorAt(1, 0xc0c0c0), false);
                }
            } else if (!drawSkinFrame(thumb.graphics, "sb_thumb_v_png", 0, start, barBreadth(), thumbSize(), 4)) {
                drawBevelBox(thumb.graphics, 0, start, barBreadth(), thumbSize(), colorAt(1, 0xc0c0c0), false);
            }
        }
    }

    private function upPressed(e:MouseEvent):void {
        scrollPosition = position - lineScrollSize;
    }

    private function downPressed(e:MouseEvent):void {
        scrollPosition = position + lineScrollSize;
    }

    private function pointer():Number {
        return barOrientation == HORIZONTAL ? mouseX : mouseY;
    }

    private function trackPressed(e:MouseEvent):void {
        var page:Number = pageSize > 0 ? pageSize : (maximum - minimum) / 10;
        scrollPosition = pointer() < thumbStart() ? position - page : position + page;
    }

    private function thumbPressed(e:MouseEvent):void {
        if (stage == null) {
            return;
        }
        dragOffset = pointer() - thumbStart();
        stage.addEventListener(MouseEvent.MOUSE_MOVE, dragged);
        stage.addEventListener(MouseEvent.MOUSE_UP, dropped);
    }

    private function dragged(e:MouseEvent):void {
        var room:Number = barLength() - 2 * barBreadth() - thumbSize();
        if (room <= 0) {
            return;
        }
        var part:Number = (pointer() - dragOffset - barBreadth()) / room;
        scrollPosition = minimum + part * (maximum - minimum);
    }

    private function dropped(e:MouseEvent):void {
        stage.removeEventListener(MouseEvent.MOUSE_MOVE, dragged);
        stage.removeEventListener(MouseEvent.MOUSE_UP, dropped);
    }
}
}
