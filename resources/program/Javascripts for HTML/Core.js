// Quillaxon page runtime: display objects, their tweens, the main timeline
// and the frame loop that paints them on the page's canvas.
//
// A canvas with an "init" attribute gets a stage: the runtime makes the root
// object, calls the function the attribute names with this.root set to it,
// and then plays root.totalFrames frames at the canvas's "fps" (looping when
// its "loop" attribute is "true") on its "bgcolor". Frames are counted from 0.
//
// Display objects (new D(kind, ...)):
//   D.CONTAINER            children added with addChild
//   D.TEXT   (text, {x, y})  font and colour from setOptions({font, color}),
//                           and the room added after each letter from
//                           its spacing (pixels; 0 when not set); its
//                           words, where set, start each of its words
//                           (pixels; a justified line)
//   D.BITMAP (address, {x, y})
//   D.VECTOR (path)        [$s, line colour, line width, $f, fill colour,
//                           $m x y, $l x y, $c cx cy x y ..., $d]; in
//                           place of $f a gradient: $g, 1 linear or 0
//                           radial, [colours], [positions 0..1],
//                           [a, b, c, d, tx, ty] (the matrix that lays the
//                           gradient, -1 to 1 along x or of radius 1, on
//                           the path)
//   D.BUTTON               slots up, over, down (containers), action (a
//                           function run on a click; every function
//                           assigned to it runs) and setBounds(x, y,
//                           width, height)
// An object stands at x, y, turned by rotation and scaled by scaleX, scaleY
// (degrees); skewX and skewY slant it: its x axis drawn at skewY degrees,
// its y axis at skewX degrees from straight down (a matrix whose axes are
// not at right angles, with rotation 0). setShadow(colour, x, y, blur)
// gives it a drop shadow, offset on the page and not turned with it, that
// what it holds casts too.
// A property of an object follows its tweens: t(start, end, name, from, to
// [, easing [, options]]) and t2(start, end, name1, from1, to1, name2, from2,
// to2). Before its first tween a property has that tween's start value.
// A tween without an easing runs straight and stops one position before
// the key frame it runs to: after it, up to the next run, the property has
// the value one more step gives (the key frame's); after an eased tween,
// or one that ends where the property rests (alpha or a scale of 1, a whole
// turn, no slant), the property keeps its end value. setFrameProp(frame,
// name, value) holds a value from a frame on. root.addChild(object, first,
// last, first, last, ...) shows the object in those ranges of frames only
// (no numbers: always).

var $s = 's', $f = 'f', $g = 'g', $m = 'm', $l = 'l', $c = 'c', $d = 'd';

// Options of a tween: values that are colours 0xrrggbb tweened channel by
// channel, and a property name that is a path into the object ('src[4]').
var TweenOptions = { COLOR_RGB: 1, EVAL_PROP: 2 };

function D(kind, source, options) {
    this.kind = kind;
    this.x = 0;
    this.y = 0;
    this.scaleX = 1;
    this.scaleY = 1;
    this.rotation = 0;
    this.skewX = 0;
    this.skewY = 0;
    this.alpha = 1;
    // A drawn symbol's own transparency fades its fill, not its border.
    this.fa = 1;
    this.color = '#000000';
    this.font = '12px sans-serif';
    this.spacing = 0;
    this.words = null;
    this.shadow = null;
    this.children = [];
    this.tweens = [];
    this.matrix = null;
    if (kind === D.TEXT)
        this.text = String(source === undefined ? '' : source);
    else if (kind === D.BITMAP) {
        this.src = String(source === undefined ? '' : source);
        this.image = new Image();
        // A picture that arrives after its frame was painted shows at once:
        // the started stages paint their frame again.
        this.image.onload = function () {
            for (var i = 0; i < Quillaxon.stages.length; i++)
                if (Quillaxon.stages[i].timer !== null)
                    Quillaxon.stages[i].paint();
        };
        this.image.src = this.src;
    } else if (kind === D.VECTOR)
        this.src = source instanceof Array ? source : [];
    if (options) {
        if (typeof options.x === 'number')
            this.x = options.x;
        if (typeof options.y === 'number')
            this.y = options.y;
    }
    if (kind === D.BUTTON) {
        this.up = null;
        this.over = null;
        this.down = null;
        this.bounds = null;
        this.handlers = [];
        // Each of a button's actions and its press sound assigns its own
        // function to "action": every one of them runs on a click, in the
        // order assigned, and "action" stays the method that adds handlers.
        this.clicks = [];
        var clicks = this.clicks;
        Object.defineProperty(this, 'action', {
            get: function () { return D.prototype.action; },
            set: function (run) {
                if (typeof run === 'function')
                    clicks.push(run);
            }
        });
    }
}

D.CONTAINER = 0;
D.TEXT = 1;
D.BITMAP = 2;
D.VECTOR = 3;
D.BUTTON = 4;

D.prototype.setOptions = function (options) {
    if (!options)
        return this;
    if (options.font !== undefined)
        this.font = String(options.font);
    if (options.color !== undefined)
        this.color = String(options.color);
    if (typeof options.spacing === 'number')
        this.spacing = options.spacing;
    if (Array.isArray(options.words))
        this.words = options.words;
    return this;
};

D.prototype.setShadow = function (color, x, y, blur) {
    this.shadow = { color: String(color), x: +x || 0, y: +y || 0, blur: +blur || 0 };
    return this;
};

// Casts the object's shadow, if it has one, from what is drawn next.
D.prototype.castShadow = function (ctx) {
    if (!this.shadow)
        return;
    ctx.shadowColor = this.shadow.color;
    ctx.shadowOffsetX = this.shadow.x;
    ctx.shadowOffsetY = this.shadow.y;
    ctx.shadowBlur = this.shadow.blur;
};

// Fills a text with room added after each letter: by the context's own
// letter spacing where it has one, else letter by letter.
D.fillSpacedText = function (ctx, text, x, y, spacing) {
    if (!spacing) {
        ctx.fillText(text, x, y);
        return;
    }
    if ('letterSpacing' in ctx) {
        var before = ctx.letterSpacing;
        ctx.letterSpacing = spacing + 'px';
        ctx.fillText(text, x, y);
        ctx.letterSpacing = before;
        return;
    }
    for (var letter of text) {
        ctx.fillText(letter, x, y);
        x += ctx.measureText(letter).width + spacing;
    }
};

// Fills a line word by word (the runs between blanks), each from where
// starts places it (pixels).
D.fillWords = function (ctx, text, starts, spacing) {
    var words = text.split(/[ \u3000]+/).filter(Boolean);
    if (words.length !== starts.length) {
        D.fillSpacedText(ctx, text, 0, 0, spacing);
        return;
    }
    for (var i = 0; i < words.length; ++i)
        D.fillSpacedText(ctx, words[i], starts[i], 0, spacing);
};

// A child, and on the root the ranges of frames in which it shows.
D.prototype.addChild = function (child) {
    if (!child)
        return this;
    var ranges = Array.prototype.slice.call(arguments, 1);
    this.children.push({ object: child, ranges: ranges });
    return this;
};

D.prototype.setBounds = function (x, y, width, height) {
    this.bounds = { x: x, y: y, width: width, height: height };
    return this;
};

D.prototype.setFrameProp = function (frame, name, value) {
    this.tweens.push({ start: frame, end: frame, name: name, from: value, to: value, ease: null, flags: 0 });
    return this;
};

D.prototype.t = function (start, end, name, from, to, ease, flags) {
    this.tweens.push({ start: start, end: end, name: name, from: from, to: to,
                       ease: typeof ease === 'function' ? ease : null, flags: flags || 0 });
    return this;
};

D.prototype.t2 = function (start, end, name1, from1, to1, name2, from2, to2) {
    this.t(start, end, name1, from1, to1);
    this.t(start, end, name2, from2, to2);
    return this;
};

// A button's handler in the form {mouse: "down" or "over", js: name of a
// page function}; the functions assigned to the slot "action" run beside
// the handlers.
D.prototype.action = function (options) {
    if (this.handlers && options)
        this.handlers.push(options);
    return this;
};

// The value of one property at a frame, from its tweens; undefined when no
// tween names it.
D.tweenValue = function (tweens, name, frame) {
    var inside = null, before = null, after = null;
    for (var i = 0; i < tweens.length; i++) {
        var tw = tweens[i];
        if (tw.name !== name)
            continue;
        if (tw.start <= frame && frame <= tw.end)
            inside = tw;
        else if (tw.end < frame) {
            if (!before || tw.end >= before.end)
                before = tw;
        } else if (!after || tw.start < after.start)
            after = tw;
    }
    if (inside) {
        var k = inside.end > inside.start ? (frame - inside.start) / (inside.end - inside.start) : 1;
        if (inside.ease)
            k = inside.ease(k);
        return D.between(inside.from, inside.to, k, inside.flags);
    }
    if (before) {
        // A straight run ends one position short of the key frame it runs
        // to; past its end the property has the run's next value, the one
        // of that key frame. An eased run (a half turn) keeps its end, and
        // so does a run that arrives where the property rests (a fade in, a
        // zoom in, whole turns).
        var past = 1;
        if (!before.ease && before.end > before.start && !D.restsAt(name, before.to))
            past += 1 / (before.end - before.start);
        return D.between(before.from, before.to, past, before.flags);
    }
    if (after)
        return D.between(after.from, after.to, 0, after.flags);
    return undefined;
};

// The values at which a property rests: full opacity and scale, a whole
// turn, no slant.
D.restsAt = function (name, value) {
    if (name === 'alpha' || name === 'scaleX' || name === 'scaleY')
        return value === 1;
    if (name === 'rotation')
        return value % 360 === 0;
    if (name === 'skewX' || name === 'skewY')
        return value === 0;
    return false;
};

D.between = function (from, to, k, flags) {
    if (flags & TweenOptions.COLOR_RGB) {
        var rgb = 0;
        for (var shift = 16; shift >= 0; shift -= 8) {
            var a = (from >> shift) & 255, b = (to >> shift) & 255;
            rgb |= Math.max(0, Math.min(255, Math.round(a + (b - a) * k))) << shift;
        }
        var text = rgb.toString(16);
        return '#' + '000000'.substring(text.length) + text;
    }
    return from + (to - from) * k;
};

// Sets a property by its name or, with TweenOptions.EVAL_PROP, by a path
// such as 'src[4]' (a path that leads nowhere is left alone).
D.prototype.setProperty = function (name, value, flags) {
    if (!(flags & TweenOptions.EVAL_PROP) || name.indexOf('[') < 0) {
        this[name] = value;
        return;
    }
    var parts = name.replace(/\]/g, '').split('[');
    var target = this;
    for (var i = 0; i < parts.length - 1; i++) {
        target = target[parts[i]];
        if (target === null || typeof target !== 'object')
            return;
    }
    target[parts[parts.length - 1]] = value;
};

// Brings every tweened property to its value at the frame.
// A container (the lines of a text, or the object wrapped to turn and
// scale about its centre) hands its colour to what it holds: its texts'
// colour, its paths' fill colour ('src[4]'), unless a child tweens its own.
D.prototype.applyFrame = function (frame) {
    var names = {};
    for (var i = 0; i < this.tweens.length; i++)
        names[this.tweens[i].name] = this.tweens[i].flags;
    for (var name in names) {
        var value = D.tweenValue(this.tweens, name, frame);
        if (value === undefined)
            continue;
        this.setProperty(name, value, names[name]);
        if (this.kind === D.CONTAINER && (name === 'color' || name.indexOf('[') >= 0))
            for (var k = 0; k < this.children.length; k++)
                this.children[k].object.setProperty(name, value, names[name]);
    }
    for (var j = 0; j < this.children.length; j++)
        this.children[j].object.applyFrame(frame);
    if (this.kind === D.BUTTON)
        for (var state of [this.up, this.over, this.down])
            if (state)
                state.applyFrame(frame);
};

D.isShownAt = function (ranges, frame) {
    if (!ranges.length)
        return true;
    for (var i = 0; i < ranges.length; i += 2) {
        var last = i + 1 < ranges.length ? ranges[i + 1] : Infinity;
        if (ranges[i] <= frame && frame <= last)
            return true;
    }
    return false;
};

D.prototype.localTransform = function (ctx) {
    ctx.translate(this.x, this.y);
    if (this.skewX || this.skewY) {
        var sx = this.skewX * Math.PI / 180, sy = this.skewY * Math.PI / 180;
        ctx.transform(Math.cos(sy), Math.sin(sy), -Math.sin(sx), Math.cos(sx), 0, 0);
    }
    if (this.rotation)
        ctx.rotate(this.rotation * Math.PI / 180);
    if (this.scaleX !== 1 || this.scaleY !== 1)
        ctx.scale(this.scaleX, this.scaleY);
    ctx.globalAlpha *= Math.max(0, Math.min(1, this.alpha));
};

D.prototype.draw = function (ctx, stage) {
    ctx.save();
    this.localTransform(ctx);
    this.castShadow(ctx);
    this.matrix = ctx.getTransform();
    this.drawContent(ctx, stage);
    ctx.restore();
};

D.prototype.drawContent = function (ctx, stage) {
    switch (this.kind) {
    case D.TEXT:
        ctx.font = this.font;
        ctx.fillStyle = this.color;
        ctx.textBaseline = 'alphabetic';
        if (this.words)
            D.fillWords(ctx, this.text, this.words, this.spacing);
        else
            D.fillSpacedText(ctx, this.text, 0, 0, this.spacing);
        break;
    case D.BITMAP:
        if (this.image.complete && this.image.naturalWidth > 0)
            ctx.drawImage(this.image, 0, 0);
        break;
    case D.VECTOR:
        D.drawPath(ctx, this.src, this.fa);
        break;
    case D.BUTTON:
        stage.buttons.push(this);
        var state = this.up;
        if (stage.hover === this)
            state = (stage.pressed === this ? this.down : this.over) || this.up;
        if (state)
            state.draw(ctx, stage);
        break;
    }
    for (var i = 0; i < this.children.length; i++)
        this.children[i].object.draw(ctx, stage);
};

D.drawPath = function (ctx, path, fillAlpha) {
    var line = null, width = 0, fill = null, shape = null;
    var finish = function () {
        if (!shape)
            return;
        ctx.save();
        if (fillAlpha !== undefined)
            ctx.globalAlpha *= Math.max(0, Math.min(1, fillAlpha));
        if (fill && typeof fill === 'object')
            D.fillGradient(ctx, shape, fill);
        else if (fill) {
            // The even-odd rule, as the program's canvas fills: a contour
            // within another is a hole whichever way it turns.
            ctx.fillStyle = fill;
            ctx.fill(shape, "evenodd");
        }
        ctx.restore();
        if (line && width > 0) {
            // The program's canvas centres a line of odd width on the
            // pixels right of and below the outline, a line of even width
            // on the outline: the line is drawn so.
            // The half pixel is one of the canvas's pixels, however the
            // objects holding the path turn or grow it.
            ctx.save();
            if (Math.round(width) % 2 === 1) {
                var toCanvas = ctx.getTransform().inverse();
                if (isFinite(toCanvas.a) && isFinite(toCanvas.b) && isFinite(toCanvas.c) && isFinite(toCanvas.d))
                    ctx.translate(0.5 * (toCanvas.a + toCanvas.c), 0.5 * (toCanvas.b + toCanvas.d));
                else
                    ctx.translate(0.5, 0.5);
            }
            ctx.strokeStyle = line;
            ctx.lineWidth = width;
            ctx.stroke(shape);
            ctx.restore();
        }
        shape = null;
    };
    for (var i = 0; i < path.length;) {
        switch (path[i]) {
        case $s:
            line = path[i + 1];
            width = path[i + 2];
            i += 3;
            break;
        case $f:
            fill = path[i + 1];
            i += 2;
            break;
        case $g:
            fill = { linear: path[i + 1] === 1, colours: path[i + 2], positions: path[i + 3], matrix: path[i + 4] };
            i += 5;
            break;
        case $m:
            if (!shape)
                shape = new Path2D();
            shape.moveTo(path[i + 1], path[i + 2]);
            i += 3;
            break;
        case $l:
            if (shape)
                shape.lineTo(path[i + 1], path[i + 2]);
            i += 3;
            break;
        case $c:
            if (shape)
                shape.quadraticCurveTo(path[i + 1], path[i + 2], path[i + 3], path[i + 4]);
            i += 5;
            break;
        case $d:
            finish();
            i += 1;
            break;
        default:
            i += 1;
        }
    }
    finish();
};

// Fills the path with a gradient laid on it by its matrix: the path is
// taken into the gradient's own space and filled there.
D.fillGradient = function (ctx, shape, gradient) {
    var m = gradient.matrix || [1, 0, 0, 1, 0, 0];
    var lay = new DOMMatrix([m[0], m[1], m[2], m[3], m[4], m[5]]);
    if (m[0] * m[3] - m[1] * m[2] === 0)
        return;
    var style = gradient.linear ? ctx.createLinearGradient(-1, 0, 1, 0) : ctx.createRadialGradient(0, 0, 0, 0, 0, 1);
    for (var k = 0; k < gradient.colours.length; k++)
        style.addColorStop(Math.max(0, Math.min(1, gradient.positions[k])), gradient.colours[k]);
    var local = new Path2D();
    local.addPath(shape, lay.inverse());
    ctx.save();
    ctx.transform(m[0], m[1], m[2], m[3], m[4], m[5]);
    ctx.fillStyle = style;
    ctx.fill(local, "evenodd");
    ctx.restore();
};

// Whether a canvas point falls inside a button's bounds as it was drawn.
D.prototype.hits = function (px, py) {
    if (!this.bounds || !this.matrix)
        return false;
    var p = this.matrix.inverse().transformPoint(new DOMPoint(px, py));
    var b = this.bounds;
    return p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height;
};

D.prototype.runHandlers = function (mouse) {
    if (mouse === 'down')
        for (var c = 0; c < (this.clicks || []).length; c++)
            this.clicks[c].call(this);
    for (var i = 0; i < (this.handlers || []).length; i++) {
        var h = this.handlers[i];
        if ((h.mouse || 'down') === mouse && h.js && typeof window[h.js] === 'function')
            window[h.js]();
    }
};

// The root of a stage: the main timeline with its frame actions.
function Root(stage) {
    D.call(this, D.CONTAINER);
    this.stage = stage;
    this.totalFrames = 1;
    this.currentFrame = 0;
    this.playing = true;
    this.frameActions = [];
}
Root.prototype = Object.create(D.prototype);
Root.prototype.constructor = Root;

// At frame `at`: go to `target` (-1: stay) and stop (1) or play (0).
Root.prototype.gf2 = function (at, target, stop) {
    this.frameActions.push({ at: at, target: target, stop: stop });
    return this;
};

// At once: go to `target` (-1: stay) and stop (1) or play (0).
Root.prototype.gf = function (target, stop) {
    this.playing = !stop;
    if (target >= 0)
        this.stage.enterFrame(target, 1);
    else
        this.stage.paint();
    return this;
};

// A frame's page function: {at: frame, js: name of a page function}.
Root.prototype.action = function (options) {
    if (options && typeof options.at === 'number')
        this.frameActions.push({ at: options.at, js: options.js });
    return this;
};

// The timeline places a picture, a container that wraps one and a button by
// the row above its top (inside a button its pictures and texts stand by
// their own tops): they are drawn that row lower, where the program's canvas
// paints them.
Root.placedAbove = function (object) {
    if (object.kind === D.BITMAP || object.kind === D.BUTTON)
        return true;
    return object.kind === D.CONTAINER && object.children.length === 1 &&
           object.children[0].object.kind === D.BITMAP;
};

Root.prototype.draw = function (ctx, stage) {
    for (var i = 0; i < this.children.length; i++) {
        var child = this.children[i];
        if (!D.isShownAt(child.ranges, this.currentFrame)) {
            child.object.matrix = null;
            continue;
        }
        var lower = Root.placedAbove(child.object);
        if (lower) {
            ctx.save();
            ctx.translate(0, 1);
        }
        child.object.draw(ctx, stage);
        if (lower)
            ctx.restore();
    }
};

function Stage(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.fps = Math.max(1, parseFloat(canvas.getAttribute('fps')) || 12);
    this.loop = canvas.getAttribute('loop') === 'true';
    this.background = canvas.getAttribute('bgcolor') || '#ffffff';
    this.root = new Root(this);
    this.buttons = [];
    this.hover = null;
    this.pressed = null;
    this.timer = null;
    this.frameTime = 0;
    var stage = this;
    canvas.addEventListener('mousemove', function (event) { stage.mouse('move', event); });
    canvas.addEventListener('mousedown', function (event) { stage.mouse('down', event); });
    canvas.addEventListener('mouseup', function (event) { stage.mouse('up', event); });
    canvas.addEventListener('mouseleave', function () { stage.hover = stage.pressed = null; stage.paint(); });
}

Stage.prototype.start = function () {
    var stage = this;
    this.enterFrame(0, 0);
    this.timer = setInterval(function () { stage.tick(); }, 1000 / this.fps);
};

Stage.prototype.tick = function () {
    var root = this.root;
    if (root.playing) {
        var next = root.currentFrame + 1;
        if (next >= root.totalFrames) {
            if (!this.loop) {
                root.playing = false;
                this.paint();
                return;
            }
            next = 0;
        }
        this.enterFrame(next, 0);
    } else
        this.paint();
};

// Enters a frame: its frame actions run (a jump they make enters its target
// once more, up to a few jumps deep), then the frame is painted.
Stage.prototype.enterFrame = function (frame, depth) {
    var root = this.root;
    root.currentFrame = Math.max(0, Math.min(frame, root.totalFrames - 1));
    var jump = -1;
    for (var i = 0; i < root.frameActions.length; i++) {
        var a = root.frameActions[i];
        if (a.at !== root.currentFrame)
            continue;
        if (a.js !== undefined) {
            if (typeof window[a.js] === 'function')
                window[a.js]();
            continue;
        }
        root.playing = !a.stop;
        if (a.target >= 0 && a.target !== root.currentFrame)
            jump = a.target;
    }
    if (jump >= 0 && depth < 4) {
        this.enterFrame(jump, depth + 1);
        return;
    }
    this.paint();
};

Stage.prototype.paint = function () {
    var ctx = this.context, root = this.root;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = this.background;
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.buttons = [];
    this.frameTime = Date.now();
    root.applyFrame(root.currentFrame);
    root.draw(ctx, this);
};

Stage.prototype.mouse = function (what, event) {
    var rect = this.canvas.getBoundingClientRect();
    var px = (event.clientX - rect.left) * (this.canvas.width / (rect.width || 1));
    var py = (event.clientY - rect.top) * (this.canvas.height / (rect.height || 1));
    var hit = null;
    for (var i = this.buttons.length - 1; i >= 0 && !hit; i--)
        if (this.buttons[i].hits(px, py))
            hit = this.buttons[i];
    if (hit !== this.hover && hit)
        hit.runHandlers('over');
    this.hover = hit;
    if (what === 'down')
        this.pressed = hit;
    else if (what === 'up') {
        if (hit && this.pressed === hit)
            hit.runHandlers('down');
        this.pressed = null;
    }
    this.canvas.style.cursor = hit ? 'pointer' : 'default';
    this.paint();
};

var Quillaxon = { stages: [], D: D, Stage: Stage };

Quillaxon.startCanvas = function (canvas) {
    var start = window[canvas.getAttribute('init')];
    if (typeof start !== 'function')
        return null;
    var stage = new Stage(canvas);
    Quillaxon.stages.push(stage);
    start.call(stage);
    stage.root.totalFrames = Math.max(1, stage.root.totalFrames | 0);
    stage.start();
    return stage;
};

window.addEventListener('load', function () {
    var canvases = document.querySelectorAll('canvas[init]');
    for (var i = 0; i < canvases.length; i++)
        Quillaxon.startCanvas(canvases[i]);
});
