// The slider: a track of the placed length (length), across (horizontal 1)
// or down (0), with a thumb to drag; colours c = [track, bar, face, arrow].
// setSlider(minimum, maximum, position) sets the range and the value; moving
// the thumb, or a click on the track, calls onMove(value).
_global.ZC8Slider = function() {
    if (this.length == undefined) {
        this.length = 80;
    }
    if (this.horizontal == undefined) {
        this.horizontal = 1;
    }
    this.minimum = 0;
    this.maximum = 100;
    this.value = 0;
    this.createEmptyMovieClip("track_mc", 5);
    this.createEmptyMovieClip("thumb_mc", 6);
    var slider = this;
    this.track_mc.onPress = function() {
        var at = slider.horizontal ? this._xmouse : this._ymouse;
        slider.moveThumbTo(at - ZC8Slider.THUMB / 2);
    };
    this.thumb_mc.onPress = function() {
        slider.grab = slider.horizontal ? this._xmouse : this._ymouse;
        slider.onMouseMove = function() {
            var at = slider.horizontal ? slider._xmouse : slider._ymouse;
            slider.moveThumbTo(at - slider.grab);
        };
    };
    this.thumb_mc.onRelease = function() {
        delete slider.onMouseMove;
    };
    this.thumb_mc.onReleaseOutside = this.thumb_mc.onRelease;
    this.draw();
};
ZC8Slider.prototype = new ZC8Base();
ZC8Slider.THUMB = 10;
ZC8Slider.ACROSS = 20;
ZC8Slider.prototype.setSlider = function(minimum, maximum, position) {
    this.minimum = minimum;
    this.maximum = maximum > minimum ? maximum : minimum;
    this.setValue(position);
};
ZC8Slider.prototype.getValue = function() {
    return this.value;
};
ZC8Slider.prototype.setValue = function(v) {
    this.value = Math.max(this.minimum, Math.min(this.maximum, v));
    this.draw();
};
ZC8Slider.prototype.travel = function() {
    return Math.max(1, this.length - ZC8Slider.THUMB);
};
// Puts the thumb at the offset along the track; a changed value is reported.
ZC8Slider.prototype.moveThumbTo = function(offset) {
    var at = Math.max(0, Math.min(this.travel(), offset));
    var v = this.minimum + Math.round(at / this.travel() * (this.maximum - this.minimum));
    if (v != this.value) {
        this.setValue(v);
        if (this.onMove != undefined) {
            this.onMove(v);
        }
    }
};
ZC8Slider.prototype.draw = function() {
    var track = this.track_mc;
    var thumb = this.thumb_mc;
    track.clear();
    thumb.clear();
    var across = ZC8Slider.ACROSS;
    // The whole length answers clicks; the groove shows down its middle.
    track.lineStyle();
    track.beginFill(0xFFFFFF, 0);
    if (this.horizontal) {
        track.moveTo(0, 0);
        track.lineTo(this.length, 0);
        track.lineTo(this.length, across);
        track.lineTo(0, across);
    } else {
        track.moveTo(0, 0);
        track.lineTo(across, 0);
        track.lineTo(across, this.length);
        track.lineTo(0, this.length);
    }
    track.endFill();
    var range = this.maximum - this.minimum;
    var at = range > 0 ? Math.round((this.value - this.minimum) / range * this.travel()) : 0;
    var track0 = this.zc8Color(0, 0xEEEEEE);
    var bar = this.zc8Color(1, 0xC0C0C0);
    var face = this.zc8Color(2, 0xD4D0C8);
    var mark = this.zc8Color(3, 0x000000);
    if (this.horizontal) {
        this.zc8Box(track, 0, across / 2 - 3, this.length, 6, track0, bar, true);
        this.zc8Box(thumb, 0, 0, ZC8Slider.THUMB, across, face, mark, false);
        thumb._x = at;
        thumb._y = 0;
    } else {
        this.zc8Box(track, across / 2 - 3, 0, 6, this.length, track0, bar, true);
        this.zc8Box(thumb, 0, 0, across, ZC8Slider.THUMB, face, mark, false);
        thumb._x = 0;
        thumb._y = at;
    }
};
Object.registerClass("ZC8_Slider", ZC8Slider);
