// The preloader's first frame: it stops the movie and shows the loading
// screen until the whole file has arrived; then the movie plays on.
import qx.preloaders.MovingLinesPreloader;

var _pl_:MovingLinesPreloader = new MovingLinesPreloader();
// customize here
_pl_.start(this);
