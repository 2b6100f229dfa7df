package qx.components {
import flash.display.BitmapData;
import flash.display.Graphics;
import flash.display.Sprite;
import flash.text.TextField;
import qx.components.ListRowFormat;
import qx.core.UIComponent;

// One item of a menu level: its face, border and label. looks holds the
// skin's images of an item at rest and pointed at, and the mark of an
// item with a sub-menu; an item whose image is null draws its colours.
public class MenuCell extends Sprite {
    public var node:XML;
    public var level:int;
    public var across:Boolean = true;
    public var cellWidth:Number;
    public var cellHeight:Number;
    private var border:uint;
    private var label:TextField;
    private var looks:Array;

    public function MenuCell(item:XML, depth:int, w:Number, h:Number, format:ListRowFormat, face:uint,
                             line:uint, images:Array = null) {
        super();
        node = item;
        level = depth;
        cellWidth = w;
        cellHeight = h;
        border = line;
        looks = images == null ? [null, null, null] : images;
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

    // The face in the colour, or the skin's image of the state.
    public function paint(face:uint, pointedAt:Boolean = false):void {
        var g:Graphics = graphics;
        g.clear();
        var image:BitmapData = looks[pointedAt ? 1 : 0];
        if (image != null) {
            UIComponent.paintFrame(g, image, 0, 0, cellWidth, cellHeight, 4);
        } else {
            g.lineStyle(1, border);
            g.beginFill(face);
            g.drawRect(0, 0, cellWidth, cellHeight);
            g.endFill();
        }
        var mark:BitmapData = looks[2];
        if (mark != null && node.children().length() > 0) {
            UIComponent.paintImage(g, mark, 0, 0, mark.width, mark.height, cellWidth - mark.width - 4,
                                   Math.round((cellHeight - mark.height) / 2), mark.width, mark.height);
        }
    }
}
}
