// A clip script: handlers for the clip events.
onClipEvent (load) {
    var speed = 5;
    var direction = 1;
    this.stop();
}
onClipEvent (enterFrame) {
    _x += speed * direction;
    if (_x > 500 || _x < 0) {
        direction = -direction;
    }
    _rotation = (_rotation + 10) % 360;
}
onClipEvent (mouseDown, mouseUp) {
    pressed = !pressed;
}
onClipEvent (keyDown) {
    function react(code) {
        trace(code);
    }
    react(Key.getCode());
}
onClipEvent (unload) {
    delete speed;
}
onClipEvent (data) {
    trace(this.loaded);
}
onClipEvent (mouseMove, keyUp) {
    updateAfterEvent();
}
onClipEvent (initialize) {
    ready = true;
}
onClipEvent (construct) {
}
on (press) {
    clicked = true;
}
