package qx.components {
import flash.text.TextField;
import flash.text.TextFormat;

// How the rows of a list look: the label's text format (set through
// label.defaultTextFormat), the text colours of a plain, a pointed-at and
// a selected row, and the width and height of a row in pixels (a list's
// rows are as wide as the list; a menu's items take the width).
public class ListRowFormat {
    public var label:TextField;
    public var width:Number = 100;
    public var height:Number = 20;
    public var textColor:uint = 0x000000;
    public var overTextColor:uint = 0x000000;
    public var selectedTextColor:uint = 0xffffff;

    public function ListRowFormat() {
        label = new TextField();
        label.defaultTextFormat = new TextFormat("Arial", 12, 0x000000);
    }

    public function setSize(w:Number, h:Number):void {
        width = w;
        height = h;
    }

    public function setLabelTextColors(normal:uint, over:uint, selected:uint):void {
        textColor = normal;
        overTextColor = over;
        selectedTextColor = selected;
    }
}
}
