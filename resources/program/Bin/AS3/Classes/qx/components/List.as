package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import qx.components.ListRowFormat;
import qx.components.ScrollBar;
import qx.core.UIComponent;

// A list of items, each an object with a label and a value, with a
// vertical scroll bar when they do not fit. colors: [scroll track, scroll
// thumb, arrow buttons' face, arrows, background, text background, text,
// selection, selected text]. A click selects the row under the pointer
// (with Ctrl also others when allowMultipleSelection is set) and sends
// Event.CHANGE. The skin's panel is its ground and its row_select the
// selection's; its scroll bar wears the list's skin.
public class List extends UIComponent {
    public var vScrollBar:ScrollBar;
    public var listItem:ListRowFormat;
    public var allowMultipleSelection:Boolean = false;

    private var items:Array;
    private var selected:Array;
    private var rows:Sprite;
    private var rowMask:Sprite;
    private var fields:Array;
    private var drawing:Boolean = false;

    public function List() {
        super();
    }

    override protected function createChildren():void {
        items = [];
        selected = [];
        fields = [];
        listItem = new ListRowFormat();
        rows = new Sprite();
        rowMask = new Sprite();
        addChild(rows);
        addChild(rowMask);
        rows.mask = rowMask;
        vScrollBar = new ScrollBar();
        vScrollBar.lineScrollSize = 1;
        addChild(vScrollBar);
        vScrollBar.addEventListener(Event.SCROLL, scrolled);
        rows.addEventListener(MouseEvent.CLICK, clicked);
    }

    // The items, each an object with a label and a value; the selection goes.
    public function setItemArray(list:Array):void {
        items = list == null ? [] : list.concat();
        selected = [];
        vScrollBar.scrollPosition = 0;
        invalidate();
    }

    public function addItem(item:Object):void {
        items.push(item);
        invalidate();
    }

    public function get length():int {
        return items.length;
    }

    public function getItemAt(index:int):Object {
        return index >= 0 && index < items.length ? items[index] : null;
    }

    public function get selectedIndex():int {
        return selected.length > 0 ? int(selected[0]) : -1;
    }

    public function set selectedIndex(index:int):void {
        selected = index >= 0 && index < items.length ? [index] : [];
        invalidate();
    }

    public function get selectedIndices():Array {
        return selected.concat();
    }

    public function get selectedItem():Object {
        return getItemAt(selectedIndex);
    }

    // The value of the selected item, or null.
    public function get value():Object {
        var item:Object = selectedItem;
        return item == null ? null : item.value;
    }

    private function rowHeight():Number {
        return listItem.height > 0 ? listItem.height : 20;
    }

    private function visibleRows():int {
        return Math.max(1, Math.floor(componentHeight / rowHeight()));
    }

    override protected function draw():void {
        if (drawing) {
            return;
        }
        drawing = true;
        var w:Number = componentWidth;
        var h:Number = componentHeight;
        var shown:int = visibleRows();
        var barWidth:Number = 16;
        vScrollBar.wearSkin(skinPackage());
        vScrollBar.colors = [colorAt(0, 0xeeeeee), colorAt(1, 0xc0c0c0), colorAt(2, 0xd4d0c8), colorAt(3, 0)];
        vScrollBar.bevel = bevel;
        vScrollBar.setScrollProperties(shown, 0, Math.max(0, items.length - shown));
        var showBar:Boolean = !vScrollBar.autoDisable || items.length > shown;
        vScrollBar.visible = showBar;
        var textWidth:Number = showBar ? w - barWidth : w;
        vScrollBar.x = w - barWidth;
        vScrollBar.setSize(barWidth, h);

        var g:Graphics = graphics;
        g.clear();
        if (!drawSkinFrame(g, "panel_png", 0, 0, w, h, 4)) {
            g.lineStyle(1, colorAt(4, 0x808080));
            g.beginFill(colorAt(5, 0xffffff));
            g.drawRect(0, 0, w, h);
            g.endFill();
        }
        var m:Graphics = rowMask.graphics;
        m.clear();
        m.beginFill(0);
        m.drawRect(0, 0, textWidth, h);
        m.endFill();

        var first:int = int(vScrollBar.scrollPosition);
        var r:Graphics = rows.graphics;
        r.clear();
        r.beginFill(colorAt(5, 0xffffff), 0);
        r.drawRect(0, 0, textWidth, h);
        r.endFill();
        var i:int;
        for (i = 0; i <= shown; i++) {
            if (i >= fields.length) {
                var made:TextField = new TextField();
                made.selectable = false;
                made.mouseEnabled = false;
                rows.addChild(made);
                fields.push(made);
            }
            var field:TextField = fields[i];
            var index:int = first + i;
            field.visible = index < items.length;
            if (!field.visible) {
                continue;
            }
            var isSelected:Boolean = selected.indexOf(index) >= 0;
            if (isSelected && !drawSkinFrame(r, "row_select_png", 0, i * rowHeight(), textWidth, rowHeight(), 3)) {
                r.beginFill(colorAt(7, 0x3399ff));
                r.drawRect(0, i * rowHeight(), textWidth, rowHeight());
                r.endFill();
            }
            field.defaultTextFormat = listItem.label.defaultTextFormat;
            var item:Object = items[index];
            field.text = item == null || item.label == null ? "" : String(item.label);
            field.textColor = isSelected ? listItem.selectedTextColor : listItem.textColor;
            field.x = 2;
            field.y = i * rowHeight();
            field.width = Math.max(1, textWidth - 4);
            field.height = rowHeight();
        }
        drawing = false;
    }

    private function scrolled(e:Event):void {
        draw();
    }

    private function clicked(e:MouseEvent):void {
        var index:int = int(vScrollBar.scrollPosition) + Math.floor(rows.mouseY / rowHeight());
        if (index < 0 || index >= items.length) {
            return;
        }
        var at:int = selected.indexOf(index);
        if (allowMultipleSelection && e.ctrlKey) {
            if (at >= 0) {
                selected.splice(at, 1);
            } else {
                selected.push(index);
            }
        } else {
            selected = [index];
        }
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }
}
}
