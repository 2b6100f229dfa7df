// The switch: a two-state control of the placed size (width, height), a
// sunken track with a knob that sits at its left end when off and at its
// right end when on, and a label beside it. Colours c = [track, border,
// track when on, knob]; s = [bevel thickness, angle]; state (1 or 0) is the
// state it starts in.
//
// setLabel(text, format) sets the label; setState(flag) and getState() the
// state; a click turns it over and calls onChange(state); setEnabled(flag)
// takes clicks or not (a disabled switch is drawn faded).
_global.ZC8Switch = function() {
    if (this.width == undefined) {
        this.width = 80;
    }
    if (this.height == undefined) {
        this.height = 20;
    }
    this.isOn = this.state == 1 || this.state == true;
    this.labelText = "";
    this.format = new TextFormat();
    this.createEmptyMovieClip("track_mc", 1);
    this.createEmptyMovieClip("knob_mc", 2);
    this.zc8Field("label_txt", 3);
    this.useHandCursor = true;
    this.draw();
};
ZC8Switch.prototype = new ZC8Base();
ZC8Switch.GAP = 4;
ZC8Switch.prototype.setLabel = function(text, format) {
    this.labelText = text == undefined ? "" : text;
    if (format != undefined) {
        this.format = format;
    }
    this.draw();
};
ZC8Switch.prototype.getLabel = function() {
    return this.labelText;
};
ZC8Switch.prototype.setState = function(flag) {
    this.isOn = flag ? true : false;
    this.draw();
};
ZC8Switch.prototype.getState = function() {
    return this.isOn;
};
ZC8Switch.prototype.setEnabled = function(flag) {
    this.enabled = flag ? true : false;
    this._alpha = this.enabled ? 100 : 50;
};
ZC8Switch.prototype.setSize = function(w, h) {
    this.width = w;
    this.height = h;
    this.draw();
};
ZC8Switch.prototype.onRelease = function() {
    this.toggle();
};
// Turns the switch over as a click does.
ZC8Switch.prototype.toggle = function() {
    if (this.enabled == false) {
        return;
    }
    this.setState(!this.isOn);
    if (this.onChange != undefined) {
        this.onChange(this.isOn);
    }
};
// The track is twice as long as it is high, and never longer than the
// switch is wide.
ZC8Switch.prototype.trackLength = function() {
    return Math.max(2, Math.min(this.width, this.height * 2));
};
ZC8Switch.prototype.draw = function() {
    var length = this.trackLength();
    var knob = Math.max(1, Math.round(length / 2));
    var border = this.zc8Color(1, 0x808080);
    this.track_mc.clear();
    this.knob_mc.clear();
    this.zc8Box(this.track_mc, 0, 0, length, this.height,
                this.isOn ? this.zc8Color(2, 0x3C8C3C) : this.zc8Color(0, 0xE0E0E0), border, true);
    this.zc8Box(this.knob_mc, 0, 0, knob, this.height, this.zc8Color(3, 0xF4F4F4), border, false);
    this.knob_mc._x = this.isOn ? length - knob : 0;
    var field = this.label_txt;
    field.text = this.labelText;
    field.setTextFormat(this.format);
    field._x = length + ZC8Switch.GAP;
    field._width = Math.max(1, this.width - length - ZC8Switch.GAP);
    field._height = field.textHeight + 4;
    field._y = Math.round((this.height - field._height) / 2);
    field._visible = this.labelText != "";
};
Object.registerClass("ZC8_Switch", ZC8Switch);
