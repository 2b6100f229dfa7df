// A button script: handlers for the mouse events, with functions declared
// inside them.
on (press) {
    startDrag(this);
    _root.dragging = true;
}
on (release, releaseOutside) {
    stopDrag();
    _root.dragging = false;
    if (_root.dragging == false) {
        _root.drops++;
    }
}
on (rollOver) {
    function highlight(level) {
        _alpha = level;
        return level;
    }
    highlight(80);
}
on (rollOut, dragOut) {
    _alpha = 100;
}
on (dragOver) {
    var hovering = true;
    for (var i = 0; i < 3; i++) {
        trace(i);
    }
}
