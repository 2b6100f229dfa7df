package qx.preloaders {
import flash.display.Shape;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import qx.preloaders.support.PreloaderBase;

// A message in the author's font, with a progress bar under it that fills
// as the movie arrives.
public class TextMessagePreloader extends PreloaderBase {
    public var text_message:String = "Loading";
    public var text_format:TextFormat = new TextFormat("_sans", 10, 0);
    public var has_progress_bar:Boolean = true;
    public var progress_bar_width:int = 80;
    public var progress_bar_height:int = 6;
    public var progress_bar_color:uint = 0;
    public var progress_bar_transparency:int = 0;

    private var label:TextField = null;
    private var bar:Shape = null;

    public function TextMessagePreloader() {
        super();
    }

    override protected function update(perc:Number):void {
        if (label == null) {
            label = new TextField();
            label.selectable = false;
            label.autoSize = TextFieldAutoSize.LEFT;
            label.defaultTextFormat = text_format;
            label.text = text_message;
            label.x = -Math.round(label.width / 2);
            label.y = -label.height - 2;
            addChild(label);
            if (has_progress_bar) {
                bar = new Shape();
                addChild(bar);
            }
        }
        if (bar == null) {
            return;
        }
        var alpha:Number = (100 - progress_bar_transparency) / 100;
        var left:Number = -progress_bar_width / 2;
        bar.graphics.clear();
        bar.graphics.lineStyle(1, progress_bar_color & 0xFFFFFF, alpha);
        bar.graphics.drawRect(left, 0, progress_bar_width, progress_bar_height);
        bar.graphics.lineStyle();
        bar.graphics.beginFill(progress_bar_color & 0xFFFFFF, alpha);
        bar.graphics.drawRect(left, 0, progress_bar_width * perc, progress_bar_height);
        bar.graphics.endFill();
    }
}
}
