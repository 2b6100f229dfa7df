package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.text.TextField;
import qx.components.ListRowFormat;

// One item of a menu level: its face, border and label.
public class MenuCell extends Sprite {
    public var node:XML;
    public var level:int;
    public var across:Boolean = true;
    public var cellWidth:Number;
    public var cellHeight:Number;
    private var border:uint;
    private var label:TextField;

    public function MenuCell(item:XML, depth:int, w:Number, h:Number, format:ListRowFormat, face:uint,
                             line:uint) {
        super();
        node = item;
        level = depth;
        cellWidth = w;
        cellHeight = h;
        border = line;
        buttonMode = true;
        useHandCursor = true;
        mouseChildren = false;
        label = new TextField();
        label.selectable = false;
        label.mouseEnabled = false;
        label.defaultTextFormat = format.label.defaultTextFormat;
        label.htmlText = String(item.@label);
        label.x = 4;
        label.width = Math.max(1, w - 8);
        label.height = h;
        label.y = Math.max(0, (h - label.textHeight - 4) / 2);
        addChild(label);
        paint(face);
    }

    public function paint(face:uint):void {
        var g:Graphics = graphics;
        g.clear();
        g.lineStyle(1, border);
        g.beginFill(face);
        g.drawRect(0, 0, cellWidth, cellHeight);
        g.endFill();
    }
}
}
