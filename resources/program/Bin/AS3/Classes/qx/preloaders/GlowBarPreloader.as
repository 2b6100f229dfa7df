package qx.preloaders {
import flash.display.Shape;
import flash.filters.DropShadowFilter;
import flash.filters.GlowFilter;
import qx.preloaders.support.PreloaderBase;

// A bar outlined in one colour that fills with another, the filled part
// glowing; a soft shadow under the bar when asked.
public class GlowBarPreloader extends PreloaderBase {
    public var bar_width:int = 100;
    public var bar_height:int = 10;
    public var line_color:uint = 0x008000;
    public var fill_color:uint = 0x00C080;
    public var glow_color:uint = 0x00FF80;
    public var shadow:Boolean = true;

    private var frame:Shape = null;
    private var fill:Shape = null;

    public function GlowBarPreloader() {
        super();
    }

    override protected function update(perc:Number):void {
        var left:Number = -bar_width / 2;
        var top:Number = -bar_height / 2;
        if (frame == null) {
            frame = new Shape();
            frame.graphics.lineStyle(1, line_color);
            frame.graphics.drawRect(left, top, bar_width, bar_height);
            if (shadow) {
                frame.filters = [new DropShadowFilter(3, 45, 0, 0.5, 4, 4)];
            }
            addChild(frame);
            fill = new Shape();
            fill.filters = [new GlowFilter(glow_color, 0.8, 8, 8, 2)];
            addChild(fill);
        }
        fill.graphics.clear();
        fill.graphics.beginFill(fill_color);
        fill.graphics.drawRect(left + 1, top + 1, Math.max(0, (bar_width - 2) * perc), bar_height - 2);
        fill.graphics.endFill();
    }
}
}
