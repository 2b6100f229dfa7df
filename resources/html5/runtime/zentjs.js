/*
 * The page runtime of the CreateJS-based HTML5 export: the display objects,
 * timelines and tween shorthands that the generated script calls. Runs over
 * EaselJS and TweenJS 1.0 ("easeljs.min.js", "tweenx.min.js").
 *
 * Timelines count positions (frames). A timeline plays its tweens and shows
 * its objects at the current position; every tick of the page advances the
 * root timeline, and each timeline advances the clips placed in it.
 */
(function (global) {
    "use strict";
    var cjs = global.createjs;

    // ------------------------------------------------------------------
    // What the page's start function calls of CreateJS by its older names.
    // The colour, outline and transform tweens are this runtime's own (the
    // tween shorthands and display objects below carry them), so installing
    // the three plug-ins marks them installed and changes nothing else.
    ["ColorPlugin", "ShapeTweenPlugin", "TransformPlugin"].forEach(function (name) {
        if (!cjs[name]) {
            cjs[name] = { installed: false, install: function () { this.installed = true; } };
        }
    });
    // The frame rate of the page's ticker.
    if (!cjs.Ticker.setFPS) {
        cjs.Ticker.setFPS = function (fps) { cjs.Ticker.framerate = fps; };
    }
    // A listener updated at every tick: a stage redraws itself (its
    // handleEvent answers "tick"); an object with a tick method is called.
    if (!cjs.Ticker.addListener) {
        cjs.Ticker.addListener = function (listener) {
            var listening = cjs.Ticker._listeners && cjs.Ticker._listeners.tick;
            if (listening && listening.indexOf(listener) >= 0)
                return;   // already updated at every tick
            if (listener && typeof listener.handleEvent === "function") {
                cjs.Ticker.addEventListener("tick", listener);
            } else if (listener && typeof listener.tick === "function") {
                cjs.Ticker.addEventListener("tick", function (event) { listener.tick(event); });
            }
        };
    }

    // Segment codes of a path array: move, line, quadratic curve.
    global.M = 0;
    global.L = 1;
    global.Q = 2;

    // ------------------------------------------------------------------
    // Tweens: Tw.get(target[, {$: index}]) gives a paused tween counted in
    // positions; w waits, t tweens to a property object, m tweens the value
    // of a path array at the index given to get.
    // A page's script may also take createjs.Tween itself as its Tw: its
    // get keeps the path index too, and a timeline pauses the tweens handed
    // to it (it sets their position itself).
    var tweenGet = cjs.Tween.get;
    cjs.Tween.get = function (target, options) {
        var tween = tweenGet.call(cjs.Tween, target, options);
        tween._qxIndex = options && options.$ !== undefined ? options.$ : null;
        return tween;
    };
    var Tw = {};
    Tw.get = function (target, options) {
        var tween = tweenGet.call(cjs.Tween, target, { paused: true, useTicks: true });
        tween._qxIndex = options && options.$ !== undefined ? options.$ : null;
        return tween;
    };
    cjs.Tween.prototype.w = function (duration) {
        return this.wait(duration);
    };
    cjs.Tween.prototype.t = function (props, duration, ease) {
        return this.to(props, duration, ease);
    };
    cjs.Tween.prototype.m = function (value, duration, ease) {
        var props = {};
        props[String(this._qxIndex)] = value;
        return this.to(props, duration, ease);
    };
    global.Tw = Tw;

    // ------------------------------------------------------------------
    // Timelines.
    function MC(paused, labels) {
        this.Container_constructor();
        this.paused = !!paused;
        this.labels = labels || null;
        this.position = 0;
        this.totalFrames = 1;
        this._tweens = [];
        this._ranges = [];
        this._actions = [];
        this._sounds = [];
        this._started = false;
    }
    var mc = cjs.extend(MC, cjs.Container);

    mc._grow = function (frames) {
        if (frames > this.totalFrames)
            this.totalFrames = frames;
    };
    // Properties of the timeline itself.
    mc.set = function (props) {
        for (var k in props)
            this[k] = props[k];
        return this;
    };
    // An object of the timeline; the list alternates the positions where
    // it is shown and where it is hidden. The timeline's objects come from
    // the top one down: each goes beneath those before it.
    mc.add = function (object, positions) {
        this.addChildAt(object, 0);
        this._ranges.push({ object: object, positions: positions || null });
        if (positions && positions.length)
            this._grow(positions[positions.length - 1] + 1);
        return object;
    };
    mc.tw = function (tween) {
        tween.paused = true;
        this._tweens.push(tween);
        this._grow(Math.round(tween.duration) + 1);
        return tween;
    };
    mc.sound = function (props) {
        this._sounds.push(props);
        this._grow(props.at + 1);
    };
    mc.action = function (props) {
        this._actions.push(props);
        this._grow(props.at + 1);
    };
    mc.gotoAndPlay = function (position) {
        this.position = this._resolve(position);
        this.paused = false;
        this._show();
    };
    mc.gotoAndStop = function (position) {
        this.position = this._resolve(position);
        this.paused = true;
        this._show();
    };
    mc.play = function () { this.paused = false; };
    mc.stop = function () { this.paused = true; };
    mc._resolve = function (position) {
        if (typeof position === "string" && this.labels && this.labels[position] !== undefined)
            return this.labels[position];
        return Math.max(0, Math.min(this.totalFrames - 1, position | 0));
    };
    // Places every object as the current position has it.
    mc._show = function () {
        var p = this.position, i;
        for (i = 0; i < this._tweens.length; ++i)
            this._tweens[i].setPosition(p, true);
        for (i = 0; i < this._ranges.length; ++i) {
            var range = this._ranges[i], shown = true;
            if (range.positions) {
                shown = false;
                for (var j = 0; j < range.positions.length && range.positions[j] <= p; ++j)
                    shown = j % 2 === 0;
            }
            range.object.visible = shown;
        }
    };
    mc._run = function () {
        var p = this.position, i;
        for (i = 0; i < this._sounds.length; ++i)
            if (this._sounds[i].at === p) {
                var element = global.document && global.document.getElementById(this._sounds[i].id);
                if (element && element.play) {
                    // The browser may refuse to play before the visitor
                    // has touched the page: its answer comes later.
                    try {
                        element.currentTime = 0;
                        var playing = element.play();
                        if (playing && playing.catch)
                            playing.catch(function () {});
                    } catch (e) { /* the page may not allow it */ }
                }
            }
        for (i = 0; i < this._actions.length; ++i) {
            var a = this._actions[i];
            if (a.at !== p)
                continue;
            if (a.reset && a.reset.reset)
                a.reset.reset();
            if (typeof a.fn === "function")
                a.fn.call(this);
            if (a.js && typeof global[a.js] === "function")
                global[a.js].call(this);
            // A jump: {at, gotoframe, stop:true | play:true}.
            if (a.gotoframe !== undefined) {
                this.position = this._resolve(a.gotoframe);
                this.paused = !!a.stop;
                this._show();
                return true;
            }
            if (a.stop)
                this.paused = true;
        }
        return false;
    };
    // The root timeline (the one on the stage) advances at each tick of its
    // stage, before the stage draws; it advances the timelines in it.
    mc._tick = function (evtObj) {
        if (cjs.Stage && this.parent instanceof cjs.Stage)
            this.advance();
        cjs.Container.prototype._tick.call(this, evtObj);
    };
    // One tick: show the current position, run its actions, move on. The
    // root timeline stops at its last position (a looping movie jumps back
    // by the action of its last frame); a clip inside it starts over.
    mc.advance = function () {
        if (!this._started) {
            this._started = true;
            this._show();
            this._run();
        } else if (!this.paused) {
            var next = this.position + 1;
            if (next >= this.totalFrames && cjs.Stage && this.parent instanceof cjs.Stage) {
                this.paused = true;
            } else {
                this.position = next >= this.totalFrames ? 0 : next;
                this._show();
                this._run();
            }
        }
        for (var i = 0; i < this.children.length; ++i) {
            var child = this.children[i];
            if (child instanceof MC)
                child.advance();
            else if (child._qxClips)
                child._qxClips();
        }
    };
    global.MC = cjs.promote(MC, "Container");

    // ------------------------------------------------------------------
    // What motion scripts call on the object they animate: every(delay,
    // step) calls step(elapsed milliseconds) on each tick from the delay on,
    // until step answers false.
    cjs.DisplayObject.prototype.every = function (delay, step) {
        var start = null, self = this;
        var listener = cjs.Ticker.on("tick", function (event) {
            var now = event.time !== undefined ? event.time : Date.now();
            if (start === null)
                start = now + (delay || 0);
            if (now < start)
                return;
            if (step.call(self, now - start) === false)
                cjs.Ticker.off("tick", listener);
        });
        return listener;
    };

    // ------------------------------------------------------------------
    // Display objects.
    function colorOf(r, g, b, a) {
        if (a !== undefined && a < 1)
            return "rgba(" + Math.round(r) + "," + Math.round(g) + "," + Math.round(b) + "," + Math.max(0, a) + ")";
        return "rgb(" + Math.round(r) + "," + Math.round(g) + "," + Math.round(b) + ")";
    }
    // "#RGB", "#RRGGBB" or "rgba(r,g,b,a)" as its channels and alpha.
    function parseColor(text) {
        if (!text)
            return null;
        if (text.indexOf("rgba(") === 0) {
            var parts = text.substring(5, text.length - 1).split(",");
            return { r: +parts[0], g: +parts[1], b: +parts[2], a: +parts[3] };
        }
        var hex = text.charAt(0) === "#" ? text.substring(1) : text;
        if (hex.length === 3)
            hex = hex.charAt(0) + hex.charAt(0) + hex.charAt(1) + hex.charAt(1) + hex.charAt(2) + hex.charAt(2);
        var n = parseInt(hex, 16);
        return { r: (n >> 16) & 255, g: (n >> 8) & 255, b: n & 255, a: 1 };
    }

    function finiteMatrix(m) {
        return isFinite(m.a) && isFinite(m.b) && isFinite(m.c) && isFinite(m.d);
    }

    // Follows a path array on a canvas context or an EaselJS graphics:
    // codes 0 move, 1 line, 2 curve.
    function followPath(target, values) {
        for (var i = 0; i < values.length;) {
            var code = values[i];
            if (code === 0) { target.moveTo(values[i + 1], values[i + 2]); i += 3; }
            else if (code === 1) { target.lineTo(values[i + 1], values[i + 2]); i += 3; }
            else if (code === 2) { target.quadraticCurveTo(values[i + 1], values[i + 2], values[i + 3], values[i + 4]); i += 5; }
            else break;
        }
    }
    function tracePath(ctx, values) {
        ctx.beginPath();
        followPath(ctx, values);
    }

    // A vector path: the path array, its closing data (0,0 for a closed
    // outline, else the entries and whether it closes with a curve), fill
    // colour, line width and colour, gradient colours, ratios and linear
    // flag, the matrix of the gradient or of the bitmap fill, and the bitmap
    // fill's image (a bitmap fill leaves the three gradient values null).
    function VectorPath(values, entries, closingCurve, fill, lineWidth, lineColor, gradColors, gradRatios, linear,
                        matrix, image) {
        this.DisplayObject_constructor();
        this.values = values.slice();
        this.entries = entries || 0;
        this.closingCurve = closingCurve || 0;
        var fillColor = parseColor(fill);
        this.fillOn = !!fillColor;
        this.r = fillColor ? fillColor.r : 0;
        this.g = fillColor ? fillColor.g : 0;
        this.b = fillColor ? fillColor.b : 0;
        // The fill's own alpha (the body's transparency), apart from the
        // object's, which fades its line too.
        this.fa = fillColor ? fillColor.a : 1;
        this.lineWidth = lineWidth || 0;
        this.lineColor = lineColor || null;
        // The line's colour tweens by its channels (lr, lg and lb), its
        // alpha kept.
        this._line = parseColor(this.lineColor) || { r: 0, g: 0, b: 0, a: 1 };
        this.gradColors = gradColors || null;
        this.gradRatios = gradRatios || null;
        this.linear = linear;
        // Every stop of a gradient can be tweened by its channels and its
        // place: g0r, g0g, g0b, g0a and g0p for the first.
        this.stops = [];
        for (var s = 0; this.gradColors && s < this.gradColors.length; ++s) {
            var c = parseColor(this.gradColors[s]) || { r: 0, g: 0, b: 0, a: 1 };
            this._addStop({ r: c.r, g: c.g, b: c.b, a: c.a, p: this.gradRatios ? +this.gradRatios[s] : 0 });
        }
        var m = matrix || { ta: 1, tb: 0, tc: 0, td: 1, tx: 0, ty: 0 };
        this.ta = m.ta; this.tb = m.tb; this.tc = m.tc; this.td = m.td; this.tx = m.tx; this.ty = m.ty;
        this.image = image || null;
        this.bitmapFill = !this.gradColors && !!image;
        // Every value of the path can be tweened by its index.
        var self = this;
        for (var i = 0; i < this.values.length; ++i)
            (function (index) {
                Object.defineProperty(self, String(index), {
                    get: function () { return self.values[index]; },
                    set: function (v) { self.values[index] = v; },
                });
            })(i);
    }
    var vp = cjs.extend(VectorPath, cjs.DisplayObject);
    ["r", "g", "b"].forEach(function (channel) {
        Object.defineProperty(vp, "l" + channel, {
            get: function () { return this._line[channel]; },
            set: function (v) {
                this._line[channel] = Math.max(0, Math.min(255, v));
                this.lineColor = colorOf(this._line.r, this._line.g, this._line.b, this._line.a);
            },
        });
    });
    vp._addStop = function (stop) {
        var index = this.stops.length;
        this.stops.push(stop);
        ["r", "g", "b", "a", "p"].forEach(function (part) {
            Object.defineProperty(this, "g" + index + part, {
                get: function () { return stop[part]; },
                set: function (v) { stop[part] = v; },
            });
        }, this);
    };
    // Stops up to count, each a copy of the last, which draw as it does: a
    // gradient tweened to one of more bands tweens them from there.
    vp.padStops = function (count) {
        while (this.stops.length > 0 && this.stops.length < count) {
            var last = this.stops[this.stops.length - 1];
            this._addStop({ r: last.r, g: last.g, b: last.b, a: last.a, p: last.p });
        }
        return this;
    };
    vp.isVisible = function () {
        return this.visible && this.alpha > 0 && this.scaleX !== 0 && this.scaleY !== 0;
    };
    vp.draw = function (ctx, ignoreCache) {
        if (this.DisplayObject_draw(ctx, ignoreCache))
            return true;
        var values = this.values;
        // An open outline drawn with a line leaves the closing segment out.
        var drawn = this.entries > 0 ? values.slice(0, this.entries) : values;
        // Filled by the even-odd rule, as the program's canvas fills: a
        // contour within another is a hole whichever way it turns.
        tracePath(ctx, values);
        if (this.gradColors || this.bitmapFill) {
            // The fill's own space: a gradient runs from -1 to 1, a bitmap
            // from its corner; the matrix places it on the shape.
            // The body's own alpha (fa) goes into the stops' colours of a
            // gradient and onto the picture of a bitmap fill alone: the
            // line keeps its own.
            var style = null, fa = Math.max(0, Math.min(1, this.fa));
            if (this.bitmapFill && this.image)
                style = ctx.createPattern(this.image, "repeat");
            else if (this.gradColors) {
                style = this.linear ? ctx.createLinearGradient(-1, 0, 1, 0) : ctx.createRadialGradient(0, 0, 0, 0, 0, 1);
                for (var i = 0; i < this.stops.length; ++i) {
                    var stop = this.stops[i];
                    style.addColorStop(Math.max(0, Math.min(1, stop.p)),
                                       colorOf(Math.max(0, Math.min(255, stop.r)), Math.max(0, Math.min(255, stop.g)),
                                               Math.max(0, Math.min(255, stop.b)),
                                               Math.max(0, Math.min(1, stop.a)) * fa));
                }
            }
            if (style) {
                ctx.save();
                if (this.bitmapFill)
                    ctx.globalAlpha *= fa;
                ctx.transform(this.ta, this.tb, this.tc, this.td, this.tx, this.ty);
                ctx.fillStyle = style;
                ctx.fill("evenodd");
                ctx.restore();
            }
        } else if (this.fillOn) {
            ctx.fillStyle = colorOf(this.r, this.g, this.b, this.fa);
            ctx.fill("evenodd");
        }
        if (this.lineWidth && this.lineColor) {
            // The program's canvas centres a line of odd width on the pixels
            // right of and below the outline, a line of even width on the
            // outline: the line is drawn so.
            var odd = Math.round(this.lineWidth) % 2 === 1;
            ctx.save();
            // The canvas keeps a line's width while its shape grows, shrinks
            // or turns: in such a container the path is traced where the
            // container puts it and stroked in the space of the container's
            // parent.
            var centre = this.parent && this.parent._qxCentre ? this.parent : null;
            var undo = centre ? centre.getMatrix().appendMatrix(this.getMatrix()).invert() : null;
            if (undo && !finiteMatrix(undo))
                undo = null;
            // The half pixel is one of the stage's pixels, wherever the
            // timelines holding the path turn or grow it.
            if (odd) {
                var toStage = this.getConcatenatedMatrix(new cjs.Matrix2D()).invert();
                if (finiteMatrix(toStage))
                    ctx.translate(0.5 * (toStage.a + toStage.c), 0.5 * (toStage.b + toStage.d));
                else
                    ctx.translate(0.5, 0.5);
            }
            if (drawn !== values || odd || undo)
                tracePath(ctx, drawn);
            if (undo)
                ctx.transform(undo.a, undo.b, undo.c, undo.d, undo.tx, undo.ty);
            // Round where its segments meet and at its ends (an outline's
            // first corner among them), as the canvas paints a line.
            ctx.lineJoin = "round";
            ctx.lineCap = "round";
            ctx.lineWidth = this.lineWidth;
            ctx.strokeStyle = this.lineColor;
            ctx.stroke();
            ctx.restore();
        }
        return true;
    };
    global.VectorPath = cjs.promote(VectorPath, "DisplayObject");

    var D = {};
    // The container a shape grows, shrinks or turns in, about its centre:
    // its fa (the body's fill alpha; the container's own alpha would fade
    // the body's line too) and its colour channels r, g and b are those of
    // the body it holds.
    D.c = function () {
        var c = new cjs.Container();
        c._qxCentre = true;
        ["fa", "r", "g", "b"].forEach(function (name) {
            Object.defineProperty(c, name, {
                get: function () {
                    var body = c.children[0];
                    return body && body[name] !== undefined ? body[name] : name === "fa" ? 1 : 0;
                },
                set: function (v) {
                    c.children.forEach(function (body) {
                        if (body[name] !== undefined)
                            body[name] = v;
                    });
                },
            });
        });
        return c;
    };
    // Room added after each letter of a text (pixels): by the context's own
    // letter spacing where it has one, else letter by letter.
    function spaceLetters(t, spacing) {
        t.letterSpacing = spacing;
        t._drawTextLine = function (ctx, text, y) {
            if ("letterSpacing" in ctx) {
                var before = ctx.letterSpacing;
                ctx.letterSpacing = spacing + "px";
                cjs.Text.prototype._drawTextLine.call(this, ctx, text, y);
                ctx.letterSpacing = before;
                return;
            }
            var letters = Array.from(text), x = 0, widths = [], whole = 0, i;
            for (i = 0; i < letters.length; ++i) {
                widths.push(ctx.measureText(letters[i]).width);
                whole += widths[i] + spacing;
            }
            var align = ctx.textAlign;
            if (align === "center")
                x = -whole / 2;
            else if (align === "right" || align === "end")
                x = -whole;
            ctx.textAlign = "left";
            for (i = 0; i < letters.length; ++i) {
                ctx.fillText(letters[i], x, y);
                x += widths[i] + spacing;
            }
            ctx.textAlign = align;
        };
        t._getMeasuredWidth = function (text) {
            return cjs.Text.prototype._getMeasuredWidth.call(this, text) + spacing * Array.from(String(text)).length;
        };
    }

    // A line of a justified text: its words (the runs between blanks)
    // drawn by drawLine where the line's list in words starts them
    // (pixels); a line without a list is drawn as it is.
    function justifyLine(t, ctx, text, y, drawLine) {
        var starts = t.words[Math.round(y / (t.lineHeight || t.getMeasuredLineHeight()))];
        var words = text.split(/[ \u3000]+/).filter(Boolean);
        if (!starts || starts.length !== words.length)
            return drawLine.call(t, ctx, text, y);
        ctx.textAlign = "left";
        for (var i = 0; i < words.length; ++i) {
            ctx.translate(starts[i], 0);
            drawLine.call(t, ctx, words[i], y);
            ctx.translate(-starts[i], 0);
        }
    }

    // A text: the text, the width of M, the size, its unit, the style
    // ("italic bold "), the family, the colour and the room added after
    // each letter (pixels, none when not given). Its words, set for a
    // justified text, place the words of each line.
    D.t = function (text, mWidth, size, unit, style, family, color, spacing) {
        var t = new cjs.Text(text, (style || "") + size + unit + " " + family, color);
        t.textBaseline = "alphabetic";
        t.mWidth = mWidth;
        if (spacing)
            spaceLetters(t, spacing);
        var drawLine = t._drawTextLine;
        t._drawTextLine = function (ctx, line, y) {
            if (this.words)
                return justifyLine(this, ctx, line, y, drawLine);
            drawLine.call(this, ctx, line, y);
        };
        // The colour tweens by its channels.
        var rgb = parseColor(color) || { r: 0, g: 0, b: 0 };
        ["r", "g", "b"].forEach(function (channel) {
            Object.defineProperty(t, channel, {
                get: function () { return rgb[channel]; },
                set: function (v) { rgb[channel] = v; t.color = colorOf(rgb.r, rgb.g, rgb.b); },
            });
        });
        return t;
    };
    D.i = function (image) {
        return new cjs.Bitmap(image);
    };
    D.v = function () {
        var path = Object.create(VectorPath.prototype);
        VectorPath.apply(path, arguments);
        return path;
    };
    // A mask: a shape of the path's outline, cutting by the even-odd rule
    // as the canvas cuts: a contour within another (a frame's hole) lets
    // nothing through.
    D.mask = function (values) {
        var shape = new cjs.Shape();
        var g = shape.graphics.beginFill("#000");
        followPath(g, values);
        g.closePath();
        shape._qxEvenOdd = true;
        return shape;
    };
    // EaselJS cuts by its mask with the context's clip of the nonzero rule.
    var updateContext = cjs.DisplayObject.prototype.updateContext;
    cjs.DisplayObject.prototype.updateContext = function (ctx) {
        if (!this.mask || !this.mask._qxEvenOdd)
            return updateContext.call(this, ctx);
        var clip = ctx.clip;
        ctx.clip = function () { return clip.call(ctx, "evenodd"); };
        try {
            updateContext.call(this, ctx);
        } finally {
            delete ctx.clip;
        }
    };
    global.D = D;

    // ------------------------------------------------------------------
    // Buttons: a hit box of the given size centred on (x, y) of the
    // button, with up, over and down states.
    function Btn(x, y, width, height) {
        this.Container_constructor();
        this.hitX = x;
        this.hitY = y;
        this.hitWidth = width;
        this.hitHeight = height;
        this._states = { up: new cjs.Container(), over: new cjs.Container(), down: new cjs.Container() };
        this.cursor = "pointer";
    }
    var btn = cjs.extend(Btn, cjs.Container);
    // A state's objects come from the top one down, as the timeline's.
    function fill(container, objects) {
        for (var i = 0; i < objects.length; ++i)
            container.addChildAt(objects[i], 0);
    }
    btn.up = function (objects) { fill(this._states.up, objects); };
    btn.over = function (objects) { fill(this._states.over, objects); };
    btn.down = function (objects) { fill(this._states.down, objects); };
    btn._showState = function (name) {
        this._states.up.visible = name === "up";
        this._states.over.visible = name === "over";
        this._states.down.visible = name === "down";
        this.state = name;
    };
    // Button actions and sounds: {mouse: "over" | "down", ...} with a jump
    // (gotoframe and stop or play on the timeline holding the button), a
    // page address (url), a function name (js), or the id of an audio
    // element (sound).
    btn.action = function (props) {
        (this._actions || (this._actions = [])).push(props);
    };
    btn.sound = function (props) {
        (this._sounds || (this._sounds = [])).push(props);
    };
    btn._timeline = function () {
        for (var p = this.parent; p; p = p.parent)
            if (p instanceof MC)
                return p;
        return null;
    };
    btn._mouse = function (word) {
        var i, list = this._actions || [];
        for (i = 0; i < list.length; ++i) {
            var a = list[i];
            if (a.mouse !== word)
                continue;
            var timeline = this._timeline();
            if (a.gotoframe !== undefined && timeline) {
                if (a.stop)
                    timeline.gotoAndStop(a.gotoframe);
                else
                    timeline.gotoAndPlay(a.gotoframe);
            } else if (timeline && (a.stop || a.play)) {
                timeline.paused = !!a.stop;
            }
            if (a.url)
                global.location = a.url;
            if (a.js && typeof global[a.js] === "function")
                global[a.js].call(this);
        }
        var sounds = this._sounds || [];
        for (i = 0; i < sounds.length; ++i) {
            var element = sounds[i].mouse === word && global.document && global.document.getElementById(sounds[i].id);
            if (element && element.play) {
                try { element.currentTime = 0; element.play(); } catch (e) { /* the page may not allow it */ }
            }
        }
    };
    btn.init = function () {
        this.addChild(this._states.up, this._states.over, this._states.down);
        var hit = new cjs.Shape();
        hit.graphics.beginFill("#000").drawRect(this.hitX - this.hitWidth / 2, this.hitY - this.hitHeight / 2,
                                                this.hitWidth, this.hitHeight);
        this.hitArea = hit;
        var self = this;
        this.on("mouseover", function () { self._showState("over"); self._mouse("over"); });
        this.on("mouseout", function () { self._showState("up"); });
        this.on("mousedown", function () { self._showState("down"); self._mouse("down"); });
        this.on("pressup", function () { self._showState("over"); });
        this._showState("up");
    };
    global.Btn = cjs.promote(Btn, "Container");

    // ------------------------------------------------------------------
    // Objects driven by an HTML5 motion script: the script's code animates
    // them; these hold what it needs.
    // The letters stand apart by their widths and the room added after each
    // (pixels, none when not given); words, given for a justified, centred
    // or right-aligned text, hold for each line where its words (the runs
    // between blanks) start, pixels from the line's start, or 0 for a line
    // left as it is.
    function TextEffect(width, top, bottom, ascent, mWidth, size, unit, style, family, color, chars, lineStarts,
                        lineOffsets, spacing, words) {
        this.Container_constructor();
        this.effectWidth = width;
        this.effectTop = top;
        this.effectBottom = bottom;
        this.chars = [];
        var font = (style || "") + size + unit + " " + family, line = 0, x = 0;
        var blank = /^[ \u3000]$/, starts = lineWords(0), word = 0, afterBlank = true;
        // The line's word starts, where they are as many as its words.
        function lineWords(l) {
            var list = words && words[l], end = l + 1 < lineStarts.length ? lineStarts[l + 1] : chars.length;
            if (!Array.isArray(list))
                return null;
            var count = 0;
            for (var c = lineStarts[l], after = true; c < end; ++c) {
                if (after && !blank.test(chars[c]))
                    ++count;
                after = blank.test(chars[c]);
            }
            return count === list.length ? list : null;
        }
        for (var i = 0; i < chars.length; ++i) {
            while (line + 1 < lineStarts.length && lineStarts[line + 1] <= i) {
                ++line;
                x = 0;
                starts = lineWords(line);
                word = 0;
                afterBlank = true;
            }
            if (starts && afterBlank && !blank.test(chars[i]))
                x = starts[word++];
            afterBlank = blank.test(chars[i]);
            var t = new cjs.Text(chars[i], font, color);
            t.textBaseline = "alphabetic";
            t.x = x;
            t.y = ascent + lineOffsets[line];
            x += t.getMeasuredWidth() + (spacing || 0);
            this.addChild(t);
            this.chars.push(t);
        }
        var bounds = this.getBounds();
        this.width = bounds ? bounds.width : 0;
        this.height = bounds ? bounds.height : 0;
    }
    cjs.extend(TextEffect, cjs.Container);
    global.TextEffect = cjs.promote(TextEffect, "Container");

    function BitmapEffect(image) {
        this.Container_constructor();
        this.bitmap = new cjs.Bitmap(image);
        this.addChild(this.bitmap);
    }
    var be = cjs.extend(BitmapEffect, cjs.Container);
    be.reset = function () {
        if (this.onReset)
            this.onReset();
    };
    global.BitmapEffect = cjs.promote(BitmapEffect, "Container");
})(this);
