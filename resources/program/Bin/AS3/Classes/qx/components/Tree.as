package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import qx.components.ListRowFormat;
import qx.components.TreeRow;
import qx.core.UIComponent;

// A tree of labelled elements. The elements come from an XML list
// (setDataXML): each <item> has a label and an id, and its <item> children
// are its elements. Every element shows as a row, indented by its depth;
// an element with children has a box before its label that opens or closes
// it (Event.OPEN, Event.CLOSE, with the element in toggledItem and its
// label in toggledLabel). A click on
// a label selects the element (selectedLabel, selectedId, selectedItem) and
// sends Event.CHANGE.
//
// colors: [face, selection, lines]; listItem gives the rows' height and
// the labels' text format; htmlLabels shows the labels as HTML text. The
// skin's panel is the ground, row_select the selection, tree_open and
// tree_closed the boxes, tree_folder and tree_leaf the elements' icons.
public class Tree extends UIComponent {
    public var listItem:ListRowFormat;
    public var htmlLabels:Boolean = false;
    public var indent:Number = 16;

    public var selectedLabel:String = null;
    public var selectedId:String = null;
    public var selectedItem:XML = null;
    public var toggledItem:XML = null;
    public var toggledLabel:String = null;

    private var data:XML = null;
    // The paths ("0/2/1": the child indexes from the top) of the open
    // elements, and the path of the selected one.
    private var opened:Array;
    private var selectedPath:String = null;
    private var rows:Sprite;

    public function Tree() {
        super();
    }

    override protected function createChildren():void {
        listItem = new ListRowFormat();
        listItem.setSize(100, 20);
        opened = [];
        rows = new Sprite();
        addChild(rows);
    }

    // The tree's elements: the <item> children of the XML's top element.
    // With openAll every element that has children opens.
    public function setDataXML(xml:XML, openAll:Boolean):void {
        data = xml;
        opened = [];
        selectedPath = null;
        if (openAll && data != null) {
            openEvery(data.children(), "");
        }
        invalidate();
    }

    private function openEvery(list:XMLList, prefix:String):void {
        var i:int;
        for (i = 0; i < list.length(); i++) {
            var node:XML = list[i];
            if (node.children().length() > 0) {
                var path:String = prefix + String(i);
                opened.push(path);
                openEvery(node.children(), path + "/");
            }
        }
    }

    // Opens (or closes) the first element whose attribute has the value;
    // opening also opens the elements above it, so that it shows.
    public function expand(attribute:String, value:String, open:Boolean):void {
        if (data == null) {
            return;
        }
        var path:String = findPath(data.children(), "", attribute, value);
        if (path == null) {
            return;
        }
        if (open) {
            var parts:Array = path.split("/");
            var i:int;
            for (i = 1; i <= parts.length; i++) {
                setOpen(parts.slice(0, i).join("/"), true);
            }
        } else {
            setOpen(path, false);
        }
        invalidate();
    }

    private function findPath(list:XMLList, prefix:String, attribute:String, value:String):String {
        var i:int;
        for (i = 0; i < list.length(); i++) {
            var node:XML = list[i];
            var path:String = prefix + String(i);
            if (String(node.attribute(attribute)) == value) {
                return path;
            }
            var below:String = findPath(node.children(), path + "/", attribute, value);
            if (below != null) {
                return below;
            }
        }
        return null;
    }

    private function setOpen(path:String, open:Boolean):void {
        var at:int = opened.indexOf(path);
        if (open && at < 0) {
            opened.push(path);
        } else if (!open && at >= 0) {
            opened.splice(at, 1);
        }
    }

    public function isOpen(path:String):Boolean {
        return opened.indexOf(path) >= 0;
    }

    // The rows that show, top to bottom, as "label" texts indented with a
    // "." per level, separated by commas.
    public function describe():String {
        var text:String = "";
        var i:int;
        for (i = 0; i < rows.numChildren; i++) {
            var row:TreeRow = TreeRow(rows.getChildAt(i));
            var dots:String = "";
            var d:int;
            for (d = 0; d < row.depth; d++) {
                dots += ".";
            }
            if (i > 0) {
                text += ",";
            }
            text += dots + String(row.node.@label);
        }
        return text;
    }

    override protected function draw():void {
        var g:Graphics = graphics;
        g.clear();
        if (!drawSkinFrame(g, "panel_png", 0, 0, componentWidth, componentHeight, 4)) {
            g.lineStyle(1, colorAt(2, 0x808080));
            g.beginFill(colorAt(0, 0xffffff));
            g.drawRect(0, 0, componentWidth, componentHeight);
            g.endFill();
        }
        while (rows.numChildren > 0) {
            rows.removeChildAt(0);
        }
        if (data != null) {
            addRows(data.children(), "", 0);
        }
    }

    // The rows of a list of elements and, below each open one, of its
    // children; rows past the bottom are left out.
    private function addRows(list:XMLList, prefix:String, depth:int):void {
        var i:int;
        for (i = 0; i < list.length(); i++) {
            var y:Number = rows.numChildren * listItem.height;
            if (y + listItem.height > componentHeight) {
                return;
            }
            var node:XML = list[i];
            var path:String = prefix + String(i);
            var parent:Boolean = node.children().length() > 0;
            var open:Boolean = parent && isOpen(path);
            var row:TreeRow = new TreeRow(node, path, depth, componentWidth, listItem.height, indent, listItem,
                                          htmlLabels, parent, open,
                                          [skinImage("row_select_png"), skinImage("tree_open_png"),
                                           skinImage("tree_closed_png"), skinImage("tree_folder_png"),
                                           skinImage("tree_leaf_png")]);
            row.y = y;
            if (path == selectedPath) {
                row.paint(colorAt(1, 0xc1b8a3), true);
            }
            row.addEventListener(MouseEvent.CLICK, rowClicked);
            rows.addChild(row);
            if (open) {
                addRows(node.children(), path + "/", depth + 1);
            }
        }
    }

    private function rowClicked(e:MouseEvent):void {
        var row:TreeRow = e.currentTarget as TreeRow;
        if (row.hasChildren && row.mouseX < row.labelX) {
            var open:Boolean = !isOpen(row.path);
            setOpen(row.path, open);
            toggledItem = row.node;
            toggledLabel = String(row.node.@label);
            draw();
            dispatchEvent(new Event(open ? Event.OPEN : Event.CLOSE));
            return;
        }
        selectedPath = row.path;
        selectedItem = row.node;
        selectedLabel = String(row.node.@label);
        selectedId = String(row.node.@id);
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }
}
}
