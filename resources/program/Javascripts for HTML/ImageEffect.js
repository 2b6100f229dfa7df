// Quillaxon page runtime: an image or a text driven by an HTML5 motion
// script.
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

// Each step runs from its delay on, counted from the frame the object was
// first shown in, until it answers false.
ImageEffect.prototype.runSteps = function (stage) {
    var now = stage.frameTime;
    if (this.shownAt < 0)
        this.shownAt = now;
    var elapsed = now - this.shownAt;
    this.steps = this.steps.filter(function (s) {
        if (elapsed < s.from)
            return true;
        return s.step(elapsed - s.from) !== false;
    });
};

// The timeline's tweens set the timeline's values, not the script's.
ImageEffect.prototype.setProperty = function (name, value, flags) {
    if (name in this.timeline)
        this.timeline[name] = value;
    else
        D.prototype.setProperty.call(this, name, value, flags);
};

ImageEffect.prototype.draw = function (ctx, stage) {
    this.runSteps(stage);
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
    this.castShadow(ctx);
    this.matrix = ctx.getTransform();
    this.drawContent(ctx, stage);
    ctx.restore();
};

// new TextEffect(text, {x, y}, line height, x, y) is a text display object
// standing at the first x, y and placed by its timeline, as any D, whose
// letters a text motion script
// moves: effect.chars, one for each letter in the order of the text (line
// breaks take none), each with x, y (its baseline's left end, in the
// text's own pixels), alpha, rotation (degrees, about that point), scaleX
// and scaleY; effect.width and effect.height, the box of its lines; and
// every(delay, step) as for an ImageEffect. The first line's baseline
// starts at (x, y), each further line a line height lower. setOptions sets
// the font, colour and letter spacing as for a text and lays the letters
// out; its words, for a justified, centred or right-aligned text, hold for
// each line where its words (the runs between blanks) start, pixels from
// the line's start, or 0 for a line whose letters follow each other. clipToBox(left, top, right, bottom)
// shows the letters only inside the box from (left, top) to (right + width,
// bottom + height).
function TextEffect(text, options, lineHeight, x, y) {
    D.call(this, D.TEXT, text, options);
    this.lineHeight = +lineHeight || 0;
    this.origin = { x: +x || 0, y: +y || 0 };
    this.chars = [];
    this.width = 0;
    this.height = 0;
    this.box = null;
    this.steps = [];
    this.shownAt = -1;
    this.layOut();
}
TextEffect.prototype = Object.create(D.prototype);
TextEffect.prototype.constructor = TextEffect;

TextEffect.measure = null;

TextEffect.prototype.layOut = function () {
    if (!TextEffect.measure)
        TextEffect.measure = document.createElement('canvas').getContext('2d');
    var ctx = TextEffect.measure;
    ctx.font = this.font;
    var lines = this.text.split('\n');
    this.chars = [];
    this.width = 0;
    var blank = /^[ \u3000]$/;
    for (var l = 0; l < lines.length; l++) {
        var x = this.origin.x, y = this.origin.y + l * this.lineHeight, right = x;
        var starts = Array.isArray(this.words) && Array.isArray(this.words[l]) ? this.words[l] : null;
        if (starts && starts.length !== lines[l].split(/[ \u3000]+/).filter(Boolean).length)
            starts = null;
        var word = 0, afterBlank = true;
        for (var letter of lines[l]) {
            if (letter === '\r')
                continue;
            if (starts && afterBlank && !blank.test(letter))
                x = this.origin.x + starts[word++];
            afterBlank = blank.test(letter);
            this.chars.push({ text: letter, x: x, y: y, alpha: 1, rotation: 0, scaleX: 1, scaleY: 1 });
            right = x + ctx.measureText(letter).width;
            x = right + this.spacing;
        }
        this.width = Math.max(this.width, right - this.origin.x);
    }
    // A line stands in a box 1.2 times the width of "M" high.
    this.height = (lines.length - 1) * this.lineHeight + 1.2 * ctx.measureText('M').width;
};

TextEffect.prototype.setOptions = function (options) {
    D.prototype.setOptions.call(this, options);
    this.layOut();
    return this;
};

TextEffect.prototype.every = ImageEffect.prototype.every;
TextEffect.prototype.runSteps = ImageEffect.prototype.runSteps;

TextEffect.prototype.clipToBox = function (left, top, right, bottom) {
    this.box = { left: left, top: top, right: right, bottom: bottom };
    return this;
};

TextEffect.prototype.drawContent = function (ctx, stage) {
    this.runSteps(stage);
    ctx.save();
    if (this.box) {
        var b = this.box;
        ctx.beginPath();
        ctx.rect(b.left, b.top, b.right + this.width - b.left, b.bottom + this.height - b.top);
        ctx.clip();
    }
    ctx.font = this.font;
    ctx.fillStyle = this.color;
    ctx.textBaseline = 'alphabetic';
    for (var i = 0; i < this.chars.length; i++) {
        var c = this.chars[i];
        ctx.save();
        ctx.translate(c.x, c.y);
        if (c.rotation)
            ctx.rotate(c.rotation * Math.PI / 180);
        if (c.scaleX !== 1 || c.scaleY !== 1)
            ctx.scale(c.scaleX, c.scaleY);
        ctx.globalAlpha *= Math.max(0, Math.min(1, c.alpha));
        ctx.fillText(c.text, 0, 0);
        ctx.restore();
    }
    ctx.restore();
};
