// The preloader's second frame: the movie's own frames follow once the
// preloader has finished; until then the timeline waits here.
if (!_pl_.complete) {
    stop();
}
