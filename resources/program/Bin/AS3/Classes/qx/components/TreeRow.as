package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.text.TextField;
import qx.components.ListRowFormat;

// One row of a tree: the open or close box of an element with children
// and its label, indented by the element's depth.
public class TreeRow extends Sprite {
    public var node:XML;
    public var path:String;
    public var depth:int;
    public var hasChildren:Boolean;
    public var labelX:Number;
    private var rowWidth:Number;
    private var rowHeight:Number;
    private var boxX:Number;
    private var opened:Boolean;
    private var label:TextField;

    public function TreeRow(item:XML, itemPath:String, itemDepth:int, w:Number, h:Number, indent:Number,
                            format:ListRowFormat, html:Boolean, parent:Boolean, open:Boolean) {
        super();
        node = item;
        path = itemPath;
        depth = itemDepth;
        hasChildren = parent;
        rowWidth = w;
        rowHeight = h;
        buttonMode = true;
        mouseChildren = false;
        opened = open;
        boxX = 4 + depth * indent;
        labelX = boxX + 14;
        paint(0xffffff);
        label = new TextField();
        label.selectable = false;
        label.mouseEnabled = false;
        label.defaultTextFormat = format.label.defaultTextFormat;
        if (html) {
            label.htmlText = String(item.@label);
        } else {
            label.text = String(item.@label);
        }
        label.x = labelX;
        label.width = Math.max(1, w - labelX - 2);
        label.height = h;
        addChild(label);
    }

    // The row's background in the face colour, and the box of an element
    // with children: a minus when it is open, a plus when closed.
    public function paint(face:uint):void {
        var g:Graphics = graphics;
        g.clear();
        g.lineStyle();
        g.beginFill(face);
        g.drawRect(1, 0, rowWidth - 2, rowHeight);
        g.endFill();
        if (!hasChildren) {
            return;
        }
        var top:Number = (rowHeight - 9) / 2;
        g.lineStyle(1, 0x808080);
        g.beginFill(0xffffff);
        g.drawRect(boxX, top, 9, 9);
        g.endFill();
        g.moveTo(boxX + 2, top + 4.5);
        g.lineTo(boxX + 7, top + 4.5);
        if (!opened) {
            g.moveTo(boxX + 4.5, top + 2);
            g.lineTo(boxX + 4.5, top + 7);
        }
    }
}
}
