package qx.components {
import flash.display.BitmapData;
import flash.display.Graphics;
import flash.events.Event;
import flash.geom.Matrix;
import flash.media.SoundMixer;
import flash.utils.ByteArray;
import qx.core.UIComponent;

// Level bars of the sound that plays. Every frame the player's spectrum
// (SoundMixer.computeSpectrum, 256 levels a channel) is read and folded
// into barCount bars, each drawn in barColor up to its level, solid or
// broken into blocks; a peak mark in peakColor stays at the highest recent
// level and falls back slowly. With afterglow a bar falls back slowly too
// instead of dropping at once. Colours are 0xAARRGGBB. The skin's sa_bar,
// when it has one, fills the bars in place of barColor.
public class SpectrumAnalyzer extends UIComponent {
    public static const BLOCK:Number = 4;

    public var barColor:uint = 0xff808080;
    public var peakColor:uint = 0xff808080;
    public var solidBars:Boolean = false;
    public var afterglow:Boolean = true;
    public var barCount:int = 16;

    // The shown level of each bar and its peak, 0 to 1.
    private var levels:Array = [];
    private var peaks:Array = [];
    private var bytes:ByteArray = new ByteArray();
    private var spectrumRead:Boolean = true;

    public function SpectrumAnalyzer() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 200;
        componentHeight = 200;
        addEventListener(Event.ENTER_FRAME, tick);
    }

    public function levelAt(index:int):Number {
        return index >= 0 && index < levels.length ? levels[index] : 0;
    }

    public function peakAt(index:int):Number {
        return index >= 0 && index < peaks.length ? peaks[index] : 0;
    }

    // Whether the player let the spectrum be read.
    public function get canReadSpectrum():Boolean {
        return spectrumRead;
    }

    // Shows the given levels (0 to 1, one a bar) as the next frame.
    public function showLevels(values:Array):void {
        while (levels.length < barCount) {
            levels.push(0);
            peaks.push(0);
        }
        for (var i:int = 0; i < barCount; i++) {
            var v:Number = i < values.length ? Number(values[i]) : 0;
            v = isNaN(v) || v < 0 ? 0 : (v > 1 ? 1 : v);
            levels[i] = afterglow && v < levels[i] ? Math.max(v, levels[i] - 0.05) : v;
            peaks[i] = levels[i] >= peaks[i] ? levels[i] : Math.max(levels[i], peaks[i] - 0.01);
        }
        invalidate();
    }

    private function tick(e:Event):void {
        var values:Array = [];
        try {
            SoundMixer.computeSpectrum(bytes, true, 0);
            bytes.position = 0;
            var perBar:int = int(256 / barCount);
            for (var b:int = 0; b < barCount; b++) {
                var sum:Number = 0;
                for (var k:int = 0; k < perBar && bytes.bytesAvailable >= 4; k++) {
                    sum += bytes.readFloat();
                }
                values.push(perBar > 0 ? sum / perBar : 0);
            }
        } catch (err:Error) {
            // Sounds from another domain keep the spectrum closed.
            spectrumRead = false;
        }
        showLevels(values);
    }

    override protected function draw():void {
        var g:Graphics = graphics;
        g.clear();
        if (barCount <= 0 || componentWidth <= 0 || componentHeight <= 0) {
            return;
        }
        var slot:Number = componentWidth / barCount;
        var w:Number = slot > 2 ? slot - 1 : slot;
        var h:Number = componentHeight;
        var image:BitmapData = skinImage("sa_bar_png");
        for (var i:int = 0; i < barCount; i++) {
            var x:Number = i * slot;
            var top:Number = h * (1 - levelAt(i));
            g.lineStyle();
            if (image != null) {
                // The skin's bar image spans the full height: a level shows
                // the part of it below.
                g.beginBitmapFill(image, new Matrix(w / image.width, 0, 0, h / image.height, x, 0), false, true);
            } else {
                g.beginFill(barColor & 0xffffff, ((barColor >>> 24) & 255) / 255);
            }
            if (solidBars) {
                g.drawRect(x, top, w, h - top);
            } else {
                for (var y:Number = h - BLOCK; y >= top; y -= BLOCK + 1) {
                    g.drawRect(x, y, w, BLOCK);
                }
            }
            g.endFill();
            if (peakAt(i) > 0) {
                g.beginFill(peakColor & 0xffffff, ((peakColor >>> 24) & 255) / 255);
                g.drawRect(x, h * (1 - peakAt(i)), w, 2);
                g.endFill();
            }
        }
    }
}
}
