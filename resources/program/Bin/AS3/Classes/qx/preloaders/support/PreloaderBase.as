package qx.preloaders.support {
import flash.display.MovieClip;
import flash.display.Sprite;
import flash.events.Event;
import flash.utils.getTimer;

// The common part of the program's preloaders: a sprite that the first
// frame of the movie puts on the main timeline, which it stops. Every frame
// it measures how much of the movie file has arrived and redraws itself;
// once the whole file is there it takes itself away and lets the timeline
// play on into the movie.
//
// A preview pretends a slow connection: simulatedRate is the number of
// bytes that arrive each millisecond (0 for the real download).
public class PreloaderBase extends Sprite {
    public var dx:int = 0;
    public var dy:int = 0;
    public var simulatedRate:Number = 0;
    public var complete:Boolean = false;

    protected var timeline:MovieClip = null;
    protected var bytesLoaded:Number = 0;
    protected var bytesTotal:Number = 0;
    private var startTime:int = 0;

    public function PreloaderBase() {
        super();
    }

    // Shows the preloader on the timeline and follows the download.
    public function start(main:MovieClip):void {
        timeline = main;
        startTime = getTimer();
        main.stop();
        main.addChild(this);
        x = Math.round(main.loaderInfo.width / 2) + dx;
        y = Math.round(main.loaderInfo.height / 2) + dy;
        addEventListener(Event.ENTER_FRAME, tick);
        tick(null);
    }

    // The share of the file that has arrived, 0 to 1.
    public function fraction():Number {
        bytesTotal = timeline.loaderInfo.bytesTotal;
        bytesLoaded = timeline.loaderInfo.bytesLoaded;
        if (simulatedRate > 0) {
            bytesLoaded = Math.min(bytesTotal, (getTimer() - startTime) * simulatedRate);
        }
        if (bytesTotal <= 0) {
            return 1;
        }
        return Math.min(1, bytesLoaded / bytesTotal);
    }

    private function tick(e:Event):void {
        var perc:Number = fraction();
        update(perc);
        if (perc >= 1) {
            finish();
        }
    }

    // Draws the state of the download; each style its own way.
    protected function update(perc:Number):void {
    }

    // Removes the preloader and plays the movie.
    public function finish():void {
        if (complete) {
            return;
        }
        complete = true;
        removeEventListener(Event.ENTER_FRAME, tick);
        if (parent != null) {
            parent.removeChild(this);
        }
        timeline.play();
    }

    // The kilobytes loaded as the progress text shows them.
    protected function kilobytes():String {
        return Math.floor(bytesLoaded / 1024) + " KB";
    }
}
}
