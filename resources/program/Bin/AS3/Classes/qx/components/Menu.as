package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import qx.components.ListRowFormat;
import qx.components.MenuCell;
import qx.core.UIComponent;

// A menu bar. Its items come from an XML list (setDataXML): each <item>
// has a label and a value; an item with <item> children opens a sub-menu
// of them when clicked, laid out by its orientation attribute (1 in a row,
// 0 in a column) with items subwidth pixels wide and subHeight high. A
// click on an item without children closes the open sub-menus, makes it
// the chosen item (selectedLabel, selectedValue, selectedItem) and sends
// Event.SELECT.
//
// colors: [bar face, highlighted face, border]; listItem gives the size and
// text format of the bar's items, subStyle (when set, an object with a
// listItem of its own) the text format of the sub-menus'. The skin's
// menu_item and menu_over draw the items at rest and pointed at, menu_sub
// marks an item with a sub-menu.
public class Menu extends UIComponent {
    // 1: the bar's items in a row; 0: in a column.
    public var _orientation:int = 1;
    public var listItem:ListRowFormat;
    public var subStyle:Object = null;
    public var subHeight:Number = 30;

    public var selectedLabel:String = null;
    public var selectedValue:String = null;
    public var selectedItem:XML = null;

    private var data:XML = null;
    private var bar:Sprite;
    // The open levels, the bar's sub-menu first, each a Sprite; and the
    // item each was opened from.
    private var open:Array;
    private var openFrom:Array;

    public function Menu() {
        super();
    }

    override protected function createChildren():void {
        listItem = new ListRowFormat();
        listItem.setSize(100, 30);
        open = [];
        openFrom = [];
        bar = new Sprite();
        addChild(bar);
    }

    // The menu's items: the <item> children of the XML's top element.
    public function setDataXML(xml:XML):void {
        data = xml;
        closeFrom(0);
        invalidate();
    }

    // The <item> elements of the bar.
    public function get items():XMLList {
        return data == null ? null : data.children();
    }

    // The menu's items as a list of texts: "label=value", sub-menus in
    // brackets after their item.
    public function describe():String {
        return data == null ? "" : describeList(data.children());
    }

    private function describeList(list:XMLList):String {
        var text:String = "";
        var i:int;
        for (i = 0; i < list.length(); i++) {
            var node:XML = list[i];
            if (i > 0) {
                text += ",";
            }
            text += String(node.@label) + "=" + String(node.@value);
            if (node.children().length() > 0) {
                text += "[" + describeList(node.children()) + "]";
            }
        }
        return text;
    }

    override protected function draw():void {
        while (bar.numChildren > 0) {
            bar.removeChildAt(0);
        }
        if (data == null) {
            return;
        }
        buildLevel(bar, data.children(), _orientation == 1, listItem.width, listItem.height, listItem, -1);
    }

    // The items of a level as clickable cells in a row or a column.
    private function buildLevel(holder:Sprite, list:XMLList, across:Boolean, w:Number, h:Number,
                                format:ListRowFormat, level:int):void {
        var i:int;
        for (i = 0; i < list.length(); i++) {
            var node:XML = list[i];
            var cell:MenuCell = new MenuCell(node, level, w, h, format, colorAt(0, 0xe6d8b8), colorAt(2, 0x808080),
                                             [skinImage("menu_item_png"), skinImage("menu_over_png"),
                                              skinImage("menu_sub_png")]);
            cell.x = across ? i * w : 0;
            cell.y = across ? 0 : i * h;
            cell.addEventListener(MouseEvent.CLICK, cellClicked);
            cell.addEventListener(MouseEvent.ROLL_OVER, cellOver);
            cell.addEventListener(MouseEvent.ROLL_OUT, cellOut);
            holder.addChild(cell);
        }
    }

    private function subFormat():ListRowFormat {
        if (subStyle != null && subStyle.listItem != null) {
            return subStyle.listItem;
        }
        return listItem;
    }

    private function cellOver(e:MouseEvent):void {
        var cell:MenuCell = e.currentTarget as MenuCell;
        cell.paint(colorAt(1, 0xc1b8a3), true);
    }

    private function cellOut(e:MouseEvent):void {
        var cell:MenuCell = e.currentTarget as MenuCell;
        cell.paint(colorAt(0, 0xe6d8b8));
    }

    private function cellClicked(e:MouseEvent):void {
        var cell:MenuCell = e.currentTarget as MenuCell;
        var node:XML = cell.node;
        var depth:int = cell.level + 1;
        if (node.children().length() > 0) {
            // A second click on the item that opened a level closes it.
            var wasOpen:Boolean = depth < openFrom.length && openFrom[depth] == node;
            closeFrom(depth);
            if (!wasOpen) {
                openLevel(cell, depth);
            }
            return;
        }
        closeFrom(0);
        selectedItem = node;
        selectedLabel = String(node.@label);
        selectedValue = String(node.@value);
        dispatchEvent(new Event(Event.SELECT));
    }

    // Opens the sub-menu of a cell beside it: below an item of a row, to
    // the right of an item of a column.
    private function openLevel(cell:MenuCell, depth:int):void {
        var node:XML = cell.node;
        var across:Boolean = String(node.@orientation) != "0";
        var w:Number = Number(node.@subwidth);
        if (!(w > 0)) {
            w = listItem.width;
        }
        var level:Sprite = new Sprite();
        var parentAcross:Boolean = depth == 0 ? _orientation == 1 : cell.across;
        var px:Number = cell.x + cell.parent.x;
        var py:Number = cell.y + cell.parent.y;
        if (parentAcross) {
            level.x = px;
            level.y = py + cell.cellHeight;
        } else {
            level.x = px + cell.cellWidth;
            level.y = py;
        }
        buildLevel(level, node.children(), across, w, subHeight, subFormat(), depth);
        var i:int;
        for (i = 0; i < level.numChildren; i++) {
            MenuCell(level.getChildAt(i)).across = across;
        }
        addChild(level);
        open[depth] = level;
        openFrom[depth] = node;
    }

    // Closes the open levels from the depth on.
    private function closeFrom(depth:int):void {
        while (open.length > depth) {
            var level:Sprite = open.pop();
            openFrom.pop();
            if (level.parent != null) {
                level.parent.removeChild(level);
            }
        }
    }

    // How many levels are open (0: only the bar shows).
    public function get openLevels():int {
        return open.length;
    }
}
}
