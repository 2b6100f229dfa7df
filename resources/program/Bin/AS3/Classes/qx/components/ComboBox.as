package qx.components {
import flash.display.Graphics;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import qx.components.List;
import qx.core.ButtonPart;
import qx.core.UIComponent;

// A box that shows the chosen item, with a button that opens the list of
// items below it. colors: as the list's. Choosing an item closes the list,
// shows its label and sends Event.CHANGE. The skin's panel is the box's
// ground, its combo_button the button (combo_button_over pointed at,
// combo_button_down pressed); the list wears the box's skin.
public class ComboBox extends UIComponent {
    public static const ROWS_SHOWN:int = 5;

    public var label:TextField;
    public var list:List;
    public var button:ButtonPart;

    public function ComboBox() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 100;
        componentHeight = 22;
        button = new ButtonPart(invalidate);
        button.buttonMode = true;
        addChild(button);
        label = new TextField();
        label.selectable = false;
        label.mouseEnabled = false;
        addChild(label);
        list = new List();
        list.visible = false;
        addChild(list);
        button.addEventListener(MouseEvent.CLICK, toggled);
        list.addEventListener(Event.CHANGE, chosen);
    }

    public function get selectedIndex():int {
        return list.selectedIndex;
    }

    public function set selectedIndex(index:int):void {
        list.selectedIndex = index;
        invalidate();
    }

    public function get selectedItem():Object {
        return list.selectedItem;
    }

    public function get value():Object {
        return list.value;
    }

    public function get isOpen():Boolean {
        return list.visible;
    }

    public function open():void {
        list.visible = true;
        invalidate();
    }

    public function close():void {
        list.visible = false;
    }

    override protected function draw():void {
        var w:Number = componentWidth;
        var h:Number = componentHeight;
        if (list.selectedIndex < 0 && list.length > 0) {
            list.selectedIndex = 0;
        }
        var g:Graphics = graphics;
        g.clear();
        var b:Graphics = button.graphics;
        b.clear();
        if (drawSkinFrame(b, "panel_png", 0, 0, w, h, 4)) {
            if (!drawPartImage(b, button, "combo_button", w - h, 0, h, h)) {
                drawComboArrow(b, w, h);
            }
        } else {
            g.lineStyle(1, colorAt(4, 0x808080));
            g.beginFill(colorAt(5, 0xffffff));
            g.drawRect(0, 0, w, h);
            g.endFill();
            drawBevelBox(b, 0, 0, w, h, colorAt(5, 0xffffff), false);
            drawComboArrow(b, w, h);
        }
        var item:Object = list.selectedItem;
        label.text = item == null || item.label == null ? "" : String(item.label);
        label.x = 2;
        label.width = Math.max(1, w - h - 4);
        label.height = h;
        label.y = Math.max(0, Math.round((h - label.textHeight - 4) / 2));
        list.colors = colors;
        list.bevel = bevel;
        list.wearSkin(skinPackage());
        var rowHeight:Number = list.listItem.height > 0 ? list.listItem.height : 20;
        list.y = h;
        list.setSize(w, rowHeight * Math.max(1, Math.min(ROWS_SHOWN, list.length)));
    }

    // The button at the right end drawn as a bevel with its arrow.
    private function drawComboArrow(b:Graphics, w:Number, h:Number):void {
        drawBevelBox(b, w - h, 0, h, h, colorAt(2, 0xd4d0c8), button.pressed);
        b.beginFill(colorAt(3, 0));
        b.moveTo(w - h * 0.75, h * 0.4);
        b.lineTo(w - h * 0.25, h * 0.4);
        b.lineTo(w - h * 0.5, h * 0.65);
        b.endFill();
    }

    private function toggled(e:MouseEvent):void {
        if (list.visible) {
            close();
        } else {
            open();
        }
    }

    private function chosen(e:Event):void {
        close();
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }
}
}
