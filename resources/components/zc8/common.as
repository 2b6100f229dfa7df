// What the ready-made clips of the components project share: the colours and
// bevel their clip events give them (c and s), a bevelled box and a label
// field. Each clip's own class follows it in the same #initclip block, so a
// movie that uses only one of the clips still has all it needs.
if (_global.ZC8Base == undefined) {

_global.ZC8Base = function() {
};
ZC8Base.prototype = new MovieClip();
// The colour at the index of the clip's colour list, or the fallback.
ZC8Base.prototype.zc8Color = function(index, fallback) {
    if (this.c == undefined || this.c[index] == undefined) {
        return fallback;
    }
    return this.c[index];
};
// A filled box with a border; with a bevel (s = [thickness, angle]) a light
// and a dark edge, the light one on the side the angle points to.
ZC8Base.prototype.zc8Box = function(mc, x, y, w, h, fill, line, sunken) {
    mc.lineStyle(1, line, 100);
    mc.beginFill(fill, 100);
    mc.moveTo(x, y);
    mc.lineTo(x + w, y);
    mc.lineTo(x + w, y + h);
    mc.lineTo(x, y + h);
    mc.lineTo(x, y);
    mc.endFill();
    var depth = this.s == undefined ? 0 : Math.min(this.s[0], Math.floor(Math.min(w, h) / 2) - 1);
    var angle = this.s == undefined ? 45 : this.s[1];
    var lightTop = (angle >= 0 && angle < 180) != sunken;
    var i;
    for (i = 1; i <= depth; i++) {
        mc.lineStyle(1, lightTop ? 0xFFFFFF : 0x000000, 50);
        mc.moveTo(x + i, y + h - i);
        mc.lineTo(x + i, y + i);
        mc.lineTo(x + w - i, y + i);
        mc.lineStyle(1, lightTop ? 0x000000 : 0xFFFFFF, 30);
        mc.moveTo(x + w - i, y + i);
        mc.lineTo(x + w - i, y + h - i);
        mc.lineTo(x + i, y + h - i);
    }
};
// Sizes a clip that shows w x h of content in a view of vw x vh, centred:
// fitted whole (mode 0), filling the view (1) or at its own size (2).
ZC8Base.prototype.zc8Place = function(mc, w, h, vw, vh, mode) {
    var scale = 1;
    if (w > 0 && h > 0) {
        if (mode == 0) {
            scale = Math.min(vw / w, vh / h);
        } else if (mode == 1) {
            scale = Math.max(vw / w, vh / h);
        }
    }
    mc._xscale = scale * 100;
    mc._yscale = scale * 100;
    mc._x = Math.round((vw - w * scale) / 2);
    mc._y = Math.round((vh - h * scale) / 2);
};
ZC8Base.prototype.zc8Field = function(name, depth) {
    this.createTextField(name, depth, 0, 0, 10, 10);
    var field = this[name];
    field.selectable = false;
    field.autoSize = false;
    return field;
};
// A small filled triangle pointing up (1), down (2), left (3) or right (4)
// around (x, y).
ZC8Base.prototype.zc8Arrow = function(mc, x, y, way, color) {
    mc.lineStyle();
    mc.beginFill(color, 100);
    if (way == 1) {
        mc.moveTo(x - 4, y + 2);
        mc.lineTo(x + 4, y + 2);
        mc.lineTo(x, y - 2);
    } else if (way == 2) {
        mc.moveTo(x - 4, y - 2);
        mc.lineTo(x + 4, y - 2);
        mc.lineTo(x, y + 2);
    } else if (way == 3) {
        mc.moveTo(x + 2, y - 4);
        mc.lineTo(x + 2, y + 4);
        mc.lineTo(x - 2, y);
    } else {
        mc.moveTo(x - 2, y - 4);
        mc.lineTo(x - 2, y + 4);
        mc.lineTo(x + 2, y);
    }
    mc.endFill();
};

}
