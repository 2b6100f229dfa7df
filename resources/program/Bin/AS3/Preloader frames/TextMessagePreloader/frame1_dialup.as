// The preloader's first frame: it stops the movie and shows the loading
// screen until the whole file has arrived; then the movie plays on.
// This variant pretends a slow connection of 5.66 bytes a millisecond.
import flash.text.TextFormat;
import qx.preloaders.TextMessagePreloader;

var _pl_:TextMessagePreloader = new TextMessagePreloader();
// customize here
_pl_.simulatedRate = 5.66;
_pl_.start(this);
