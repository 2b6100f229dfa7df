// The preloader's first frame: it stops the movie and shows the loading
// screen until the whole file has arrived; then the movie plays on.
// This variant pretends a slow connection of 25.6 bytes a millisecond.
import qx.preloaders.GlowBarPreloader;

var _pl_:GlowBarPreloader = new GlowBarPreloader();
// customize here
_pl_.simulatedRate = 25.6;
_pl_.start(this);
