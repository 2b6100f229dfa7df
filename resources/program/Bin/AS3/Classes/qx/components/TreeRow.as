package qx.components {
import flash.display.BitmapData;
import flash.display.Graphics;
import flash.display.Sprite;
import flash.text.TextField;
import qx.components.ListRowFormat;
import qx.core.UIComponent;

// One row of a tree: the open or close box of an element with children
// and its label, indented by the element's depth. looks holds the skin's
// images of the selection, the open and the closed box, and the icons of
// an element with and without children; null ones are drawn instead, and
// without icons the label follows the box.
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
    private var looks:Array;

    public function TreeRow(item:XML, itemPath:String, itemDepth:int, w:Number, h:Number, indent:Number,
                            format:ListRowFormat, html:Boolean, parent:Boolean, open:Boolean,
                            images:Array = null) {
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
        looks = images == null ? [null, null, null, null, null] : images;
        boxX = 4 + depth * indent;
        labelX = boxX + 14;
        if (icon() != null) {
            labelX += icon().width + 2;
        }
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

    // The skin's icon of the row's element, or null.
    private function icon():BitmapData {
        return looks[hasChildren ? 3 : 4];
    }

    // The row's background in the face colour (over the skin's ground, a
    // clear one unless selected; selected, the skin's selection), its icon,
    // and the box of an element with children: a minus when it is open, a
    // plus when closed.
    public function paint(face:uint, selected:Boolean = false):void {
        var g:Graphics = graphics;
        g.clear();
        g.lineStyle();
        if (selected && looks[0] != null) {
            UIComponent.paintFrame(g, looks[0], 1, 0, rowWidth - 2, rowHeight, 3);
        } else {
            g.beginFill(face, selected || looks[0] == null ? 1 : 0);
            g.drawRect(1, 0, rowWidth - 2, rowHeight);
            g.endFill();
        }
        var picture:BitmapData = icon();
        if (picture != null) {
            UIComponent.paintImage(g, picture, 0, 0, picture.width, picture.height, boxX + 13,
                                   Math.round((rowHeight - picture.height) / 2), picture.width, picture.height);
        }
        if (!hasChildren) {
            return;
        }
        var box:BitmapData = looks[opened ? 1 : 2];
        if (box != null) {
            UIComponent.paintImage(g, box, 0, 0, box.width, box.height, boxX - 1,
                                   Math.round((rowHeight - box.height) / 2), box.width, box.height);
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
