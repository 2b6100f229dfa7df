// Quillaxon page runtime: an image driven by an HTML5 motion script.
//
// new ImageEffect(address) is a bitmap display object whose timeline (its
// tweens, as for any D) places it, and on which the motion script's code
// works with its own properties, applied about the image's centre on top
// of the timeline's: x, y (pixels), alpha (0 to 1), rotation (degrees),
// scaleX, scaleY; and every(delay, step), which from delay milliseconds
// after the image first showed calls step(elapsed) on each painted frame
// with the milliseconds since the delay ended, until step answers false
// (as the CreateJS-based runtime's objects and slide effects do).
function ImageEffect(address) {
    D.call(this, D.BITMAP, address);
    this.effect = { x: 0, y: 0, alpha: 1, rotation: 0, scaleX: 1, scaleY: 1 };
    this.steps = [];
    this.shownAt = -1;
    var self = this;
    ['x', 'y', 'alpha', 'rotation', 'scaleX', 'scaleY'].forEach(function (name) {
        Object.defineProperty(self, name, {
            get: function () { return self.effect[name]; },
            set: function (value) { self.effect[name] = value; }
        });
    });
    this.timeline = { x: 0, y: 0, alpha: 1, rotation: 0, scaleX: 1, scaleY: 1 };
}
ImageEffect.prototype = Object.create(D.prototype);
ImageEffect.prototype.constructor = ImageEffect;

ImageEffect.prototype.every = function (delay, step) {
    if (typeof step === 'function')
        this.steps.push({ from: Math.max(0, +delay || 0), step: step });
    return this;
};

// The timeline's tweens set the timeline's values, not the script's.
ImageEffect.prototype.setProperty = function (name, value, flags) {
    if (name in this.timeline)
        this.timeline[name] = value;
    else
        D.prototype.setProperty.call(this, name, value, flags);
};

ImageEffect.prototype.draw = function (ctx, stage) {
    var now = stage.frameTime;
    if (this.shownAt < 0)
        this.shownAt = now;
    var elapsed = now - this.shownAt;
    this.steps = this.steps.filter(function (s) {
        if (elapsed < s.from)
            return true;
        return s.step(elapsed - s.from) !== false;
    });
    var t = this.timeline, e = this.effect;
    ctx.save();
    D.prototype.localTransform.call(t, ctx);
    var w = this.image.naturalWidth || 0, h = this.image.naturalHeight || 0;
    ctx.translate(e.x + w / 2, e.y + h / 2);
    if (e.rotation)
        ctx.rotate(e.rotation * Math.PI / 180);
    ctx.scale(e.scaleX, e.scaleY);
    ctx.translate(-w / 2, -h / 2);
    ctx.globalAlpha *= Math.max(0, Math.min(1, e.alpha));
    this.matrix = ctx.getTransform();
    this.drawContent(ctx, stage);
    ctx.restore();
};
