package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import qx.core.UIComponent;

// A group of radio buttons, one under the other (side by side when
// horizontal), of which at most one is chosen. A click on a button or its
// text chooses it and sends Event.CHANGE; choosing through selectedIndex
// sends nothing. colors: [inside of the circles, their border, the dot,
// the text]. The skin's rb_box and rb_dot draw the circle and the dot.
public class RadioGroup extends UIComponent {
    public static const CIRCLE_SIZE:Number = 14;
    public static const ROW_HEIGHT:Number = 20;

    private var labels:Array;
    private var rows:Array;
    private var chosen:int = -1;
    private var isHorizontal:Boolean = false;

    public function RadioGroup() {
        super();
    }

    override protected function createChildren():void {
        labels = new Array();
        rows = new Array();
        componentWidth = 120;
        componentHeight = 60;
    }

    // Adds a button with the text at the end; answers its index.
    public function addItem(label:String):int {
        labels.push(label == null ? "" : label);
        var row:Sprite = new Sprite();
        row.buttonMode = true;
        row.mouseChildren = false;
        var field:TextField = new TextField();
        field.selectable = false;
        field.mouseEnabled = false;
        row.addChild(field);
        row.addEventListener(MouseEvent.CLICK, rowClicked);
        addChild(row);
        rows.push(row);
        invalidate();
        return labels.length - 1;
    }

    public function removeAll():void {
        for (var i:int = 0; i < rows.length; i++) {
            var row:Sprite = rows[i];
            row.removeEventListener(MouseEvent.CLICK, rowClicked);
            removeChild(row);
        }
        labels = new Array();
        rows = new Array();
        chosen = -1;
        invalidate();
    }

    public function get length():int {
        return labels.length;
    }

    public function getItemAt(index:int):String {
        return index < 0 || index >= labels.length ? null : labels[index];
    }

    public function get items():Array {
        return labels.concat();
    }

    public function set items(value:Array):void {
        removeAll();
        if (value == null) {
            return;
        }
        for (var i:int = 0; i < value.length; i++) {
            addItem(String(value[i]));
        }
    }

    // The button of the index (its circle and its text), or null.
    public function itemButton(index:int):Sprite {
        return index < 0 || index >= rows.length ? null : rows[index];
    }

    public function get selectedIndex():int {
        return chosen;
    }

    // An index outside the buttons chooses none.
    public function set selectedIndex(value:int):void {
        chosen = value < 0 || value >= labels.length ? -1 : value;
        invalidate();
    }

    public function get selectedLabel():String {
        return chosen < 0 ? null : labels[chosen];
    }

    public function get horizontal():Boolean {
        return isHorizontal;
    }

    public function set horizontal(value:Boolean):void {
        isHorizontal = value;
        invalidate();
    }

    private function rowClicked(e:MouseEvent):void {
        var index:int = rows.indexOf(e.currentTarget);
        if (index < 0 || index == chosen) {
            return;
        }
        chosen = index;
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }

    override protected function draw():void {
        var count:int = rows.length;
        var cellWidth:Number = componentWidth;
        if (isHorizontal && count > 0) {
            cellWidth = Math.floor(componentWidth / count);
        }
        var top:Number = Math.round((ROW_HEIGHT - CIRCLE_SIZE) / 2);
        for (var i:int = 0; i < count; i++) {
            var row:Sprite = rows[i];
            row.x = isHorizontal ? i * cellWidth : 0;
            row.y = isHorizontal ? 0 : i * ROW_HEIGHT;
            var g:Graphics = row.graphics;
            g.clear();
            // The whole cell answers the mouse, not only the circle.
            g.beginFill(0xffffff, 0);
            g.drawRect(0, 0, cellWidth, ROW_HEIGHT);
            g.endFill();
            if (!drawSkinImage(g, "rb_box_png", 0, top)) {
                g.lineStyle(1, colorAt(1, 0x404040));
                g.beginFill(colorAt(0, 0xffffff));
                g.drawCircle(CIRCLE_SIZE / 2, top + CIRCLE_SIZE / 2, CIRCLE_SIZE / 2 - 0.5);
                g.endFill();
                g.lineStyle();
            }
            if (i == chosen && !drawSkinImage(g, "rb_dot_png", 0, top)) {
                g.beginFill(colorAt(2, 0x000000));
                g.drawCircle(CIRCLE_SIZE / 2, top + CIRCLE_SIZE / 2, CIRCLE_SIZE / 2 - 4);
                g.endFill();
            }
            var field:TextField = TextField(row.getChildAt(0));
            field.text = labels[i];
            field.textColor = colorAt(3, 0x000000);
            field.x = CIRCLE_SIZE + 4;
            field.y = 0;
            field.width = Math.max(1, cellWidth - field.x);
            field.height = ROW_HEIGHT;
        }
    }
}
}
