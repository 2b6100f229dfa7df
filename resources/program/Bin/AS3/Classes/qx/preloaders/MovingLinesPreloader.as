package qx.preloaders {
import flash.display.Shape;
import qx.preloaders.support.PreloaderBase;

// An outlined bar in which slanted lines run from left to right over the
// part of the movie that has arrived.
public class MovingLinesPreloader extends PreloaderBase {
    public var bar_width:int = 100;
    public var bar_height:int = 10;
    public var line_color:uint = 0x404040;

    private var lines:Shape = null;
    private var frame:Shape = null;
    private var phase:int = 0;

    public function MovingLinesPreloader() {
        super();
    }

    override protected function update(perc:Number):void {
        var left:Number = -bar_width / 2;
        var top:Number = -bar_height / 2;
        if (frame == null) {
            frame = new Shape();
            frame.graphics.lineStyle(1, line_color);
            frame.graphics.drawRect(left, top, bar_width, bar_height);
            addChild(frame);
            lines = new Shape();
            addChild(lines);
        }
        var filled:Number = bar_width * perc;
        lines.graphics.clear();
        lines.graphics.lineStyle(1, line_color);
        var step:int = Math.max(3, bar_height);
        var at:Number = (phase % step) - bar_height;
        while (at < filled) {
            var x0:Number = Math.max(0, at);
            var x1:Number = Math.min(filled, at + bar_height);
            if (x1 > x0) {
                lines.graphics.moveTo(left + x0, top + bar_height - (x0 - at));
                lines.graphics.lineTo(left + x1, top + bar_height - (x1 - at));
            }
            at += step;
        }
        phase += 1;
    }
}
}
