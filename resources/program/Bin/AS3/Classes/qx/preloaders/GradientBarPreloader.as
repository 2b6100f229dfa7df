package qx.preloaders {
import flash.display.Graphics;
import flash.display.Shape;
import flash.display.Sprite;
import flash.geom.Matrix;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import qx.preloaders.support.PreloaderBase;

// A bottom bar and, inside it with a padding, a top bar that shows as much
// of itself as has arrived of the movie: growing to the right, upwards or
// clockwise. Both bars have a line, a gradient fill and rounded ends; a
// progress text in percent or kilobytes sits above, on or under the bars.
public class GradientBarPreloader extends PreloaderBase {
    public var progress_type:int = 0;        // 0 horizontal, 1 vertical, 2 clockwise
    public var line_thickness:int = 2;
    public var text_format:TextFormat = new TextFormat("Verdana", 11, 0x555555, true);
    public var text_align:int = 2;           // 0 top, 1 middle, 2 bottom
    public var display:int = 2;              // 0 none, 1 percentage, 2 kilobytes
    public var os_width:int = 100;
    public var os_height:int = 10;
    public var os_line_color:uint = 0x999999;
    public var os_line_alpha:int = 30;
    public var os_fill_type:int = 1;         // 0 horizontal, 1 vertical, 2 radial
    public var os_fill_colors:Array = [];
    public var os_fill_alphas:Array = [];
    public var os_fill_ratios:Array = [];
    public var os_roundness:int = 100;
    public var is_padding:int = 0;
    public var is_line_color:uint = 0x999999;
    public var is_line_alpha:int = 30;
    public var is_fill_type:int = 1;
    public var is_fill_colors:Array = [];
    public var is_fill_alphas:Array = [];
    public var is_fill_ratios:Array = [];
    public var is_roundness:int = 100;

    private var bars:Sprite = null;
    private var top:Shape = null;
    private var shown:Shape = null;
    private var label:TextField = null;
    private var topWidth:Number = 1;
    private var topHeight:Number = 1;

    public function GradientBarPreloader() {
        super();
    }

    // A bar from (0, 0) to (w, h) whose ends are rounded by roundness
    // percent of half its smaller side.
    private function drawBar(g:Graphics, w:Number, h:Number, roundness:int, lineColor:uint, lineAlpha:int,
                             fillType:int, colors:Array, alphas:Array, ratios:Array):void {
        var r:Number = Math.min(w, h) * roundness / 100;
        g.clear();
        g.lineStyle(line_thickness, lineColor & 0xFFFFFF, lineAlpha / 100);
        var filled:Boolean = colors.length > 0;
        if (filled) {
            var fractions:Array = [];
            for (var i:int = 0; i < alphas.length; i++) {
                fractions.push(alphas[i] / 255);
            }
            var box:Matrix = new Matrix();
            box.createGradientBox(w, h, fillType == 1 ? Math.PI / 2 : 0, 0, 0);
            g.beginGradientFill(fillType == 2 ? "radial" : "linear", colors, fractions, ratios, box);
        }
        g.drawRoundRect(0, 0, w, h, r, r);
        if (filled) {
            g.endFill();
        }
    }

    private function drawShown(perc:Number):void {
        var g:Graphics = shown.graphics;
        g.clear();
        g.beginFill(0, 1);
        if (progress_type == 2) {
            var cx:Number = topWidth / 2;
            var cy:Number = topHeight / 2;
            var radius:Number = topWidth + topHeight;
            var steps:int = Math.max(1, Math.ceil(perc * 36));
            g.moveTo(cx, cy);
            for (var i:int = 0; i <= steps; i++) {
                var a:Number = -Math.PI / 2 + 2 * Math.PI * perc * i / steps;
                g.lineTo(cx + radius * Math.cos(a), cy + radius * Math.sin(a));
            }
            g.lineTo(cx, cy);
        } else if (progress_type == 1) {
            g.drawRect(0, topHeight * (1 - perc), topWidth, topHeight * perc);
        } else {
            g.drawRect(0, 0, topWidth * perc, topHeight);
        }
        g.endFill();
    }

    override protected function update(perc:Number):void {
        if (bars == null) {
            bars = new Sprite();
            bars.x = -Math.round(os_width / 2);
            bars.y = -Math.round(os_height / 2);
            addChild(bars);
            var bottom:Shape = new Shape();
            drawBar(bottom.graphics, os_width, os_height, os_roundness, os_line_color, os_line_alpha,
                    os_fill_type, os_fill_colors, os_fill_alphas, os_fill_ratios);
            bars.addChild(bottom);
            topWidth = Math.max(1, os_width - 2 * is_padding);
            topHeight = Math.max(1, os_height - 2 * is_padding);
            top = new Shape();
            drawBar(top.graphics, topWidth, topHeight, is_roundness, is_line_color, is_line_alpha, is_fill_type,
                    is_fill_colors, is_fill_alphas, is_fill_ratios);
            top.x = is_padding;
            top.y = is_padding;
            bars.addChild(top);
            shown = new Shape();
            shown.x = is_padding;
            shown.y = is_padding;
            bars.addChild(shown);
            top.mask = shown;
            if (display > 0) {
                label = new TextField();
                label.selectable = false;
                label.autoSize = TextFieldAutoSize.CENTER;
                label.defaultTextFormat = text_format;
                label.width = os_width;
                bars.addChild(label);
            }
        }
        drawShown(perc);
        if (label != null) {
            label.text = display == 1 ? Math.floor(perc * 100) + "%" : kilobytes();
            label.x = (os_width - label.width) / 2;
            if (text_align == 0) {
                label.y = -label.height - 2;
            } else if (text_align == 1) {
                label.y = (os_height - label.height) / 2;
            } else {
                label.y = os_height + 2;
            }
        }
    }
}
}
