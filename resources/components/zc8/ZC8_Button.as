// The push button: a bevelled face of the placed size (width, height) in the
// face colour (c[0]) with a centred label; setLabel(text, format) sets the
// label, a click calls onClick.
_global.ZC8Button = function() {
    if (this.width == undefined) {
        this.width = 100;
    }
    if (this.height == undefined) {
        this.height = 22;
    }
    this.labelText = "";
    this.format = new TextFormat();
    this.format.align = "center";
    this.pressed = false;
    this.zc8Field("label_txt", 10);
    this.useHandCursor = true;
    this.draw();
};
ZC8Button.prototype = new ZC8Base();
ZC8Button.prototype.setLabel = function(text, format) {
    this.labelText = text;
    if (format != undefined) {
        this.format = format;
    }
    this.draw();
};
ZC8Button.prototype.getLabel = function() {
    return this.labelText;
};
ZC8Button.prototype.setSize = function(w, h) {
    this.width = w;
    this.height = h;
    this.draw();
};
ZC8Button.prototype.draw = function() {
    this.clear();
    this.zc8Box(this, 0, 0, this.width, this.height, this.zc8Color(0, 0xD4D0C8), 0x808080, this.pressed);
    var field = this.label_txt;
    field.text = this.labelText;
    field.setTextFormat(this.format);
    field._x = 0;
    field._width = this.width;
    field._height = field.textHeight + 4;
    field._y = Math.round((this.height - field._height) / 2) + (this.pressed ? 1 : 0);
};
ZC8Button.prototype.onPress = function() {
    this.pressed = true;
    this.draw();
};
ZC8Button.prototype.onRelease = function() {
    this.pressed = false;
    this.draw();
    if (this.onClick != undefined) {
        this.onClick();
    }
};
ZC8Button.prototype.onReleaseOutside = function() {
    this.pressed = false;
    this.draw();
};
Object.registerClass("ZC8_Button", ZC8Button);
