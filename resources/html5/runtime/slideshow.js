/*
 * Slide shows of the CreateJS-based HTML5 export:
 * new sld.SlideShow(width, height, pictures, transitions, framesPerSlide,
 * left, right, bullet, play, pause, options) shows the pictures one after
 * another, framesPerSlide positions each; the six names are the skin's
 * control elements (the skin's own code makes them). A slide's transition
 * name names the class derived from sld.SlideEffect that the page's script
 * defines for it; null shows the slide at once.
 */
(function (global) {
    "use strict";
    var cjs = global.createjs;
    var sld = global.sld || (global.sld = {});

    // The base of the page's slide transition classes. A class's
    // initialize(src) gets src = {slide, previous, width, height}: its code
    // moves the slide coming in through x, y, alpha, scaleX, scaleY and
    // rotation (offsets from its place), reads the slide size as width and
    // height and the slide going as previous, and asks every(delay, step)
    // to call step(elapsed milliseconds), with the effect as this, at each
    // position of the slide show from the delay on until step answers false.
    function SlideEffect() {}
    var se = SlideEffect.prototype;
    se.initialize = function (src) {
        src = src || {};
        this.slide = src.slide || null;
        this.previous = src.previous || null;
        this.width = src.width || 0;
        this.height = src.height || 0;
        this.elapsed = 0;
        this.steps = [];
    };
    ["x", "y", "alpha", "scaleX", "scaleY", "rotation"].forEach(function (name) {
        Object.defineProperty(se, name, {
            get: function () { return this.slide ? this.slide[name] : undefined; },
            set: function (value) {
                if (this.slide)
                    this.slide[name] = value;
            }
        });
    });
    se.every = function (delay, step) {
        if (this.steps && typeof step === "function")
            this.steps.push({ from: Math.max(0, +delay || 0), step: step });
    };
    // One position of ms milliseconds; true while a step goes on.
    se.advance = function (ms) {
        this.elapsed += ms;
        var going = [];
        for (var i = 0; i < this.steps.length; ++i) {
            var s = this.steps[i];
            if (this.elapsed < s.from || s.step.call(this, this.elapsed - s.from) !== false)
                going.push(s);
        }
        this.steps = going;
        return going.length > 0;
    };
    sld.SlideEffect = SlideEffect;

    // A skin's control bar is a page element named after the skin; its code
    // gives the bar its options ("##.bar({...})"), which the element keeps
    // for the slide show whose controls it holds.
    if (global.HTMLElement && !global.HTMLElement.prototype.bar)
        global.HTMLElement.prototype.bar = function (options) {
            this.sldBar = options || {};
            if (this.sldBar.bar)
                this.style.backgroundColor = this.sldBar.bar;
            if (this.sldBar.height)
                this.style.height = this.sldBar.height + "px";
            return this;
        };

    // The element of a skin's control bar: the page's own element of that
    // id, else a new one just below the page's canvas (never over the
    // movie); the skin's code then names it as a global.
    sld.controls = function (id) {
        var doc = global.document;
        if (!doc)
            return null;
        var e = doc.getElementById(id);
        if (!e) {
            e = doc.createElement("div");
            e.id = id;
            e.style.position = "absolute";
            e.style.left = "0";
            e.style.top = "100%";
            e.style.width = "100%";
            var canvas = doc.getElementsByTagName("canvas")[0];
            (canvas && canvas.parentNode ? canvas.parentNode : doc.body || doc.documentElement).appendChild(e);
        }
        global[id] = e;
        return e;
    };

    function SlideShow(width, height, pictures, transitions, framesPerSlide, left, right, bullet, play, pause, options) {
        this.Container_constructor();
        this.slideWidth = width;
        this.slideHeight = height;
        this.transitions = transitions || [];
        this.framesPerSlide = Math.max(1, framesPerSlide | 0);
        this.controls = { left: left, right: right, bullet: bullet, play: play, pause: pause, options: options };
        this.slides = [];
        for (var i = 0; i < (pictures || []).length; ++i) {
            var b = new cjs.Bitmap(pictures[i]);
            b.regX = width / 2;
            b.regY = height / 2;
            b.visible = i === 0;
            this.slides.push(b);
            this.addChild(b);
        }
        this.current = 0;
        this.counter = 0;
        this.playing = true;
        this.effect = null;
        this._bind();
    }
    var ss = cjs.extend(SlideShow, cjs.Container);
    ss._bind = function () {
        var doc = global.document, self = this;
        if (!doc)
            return;
        function on(name, fn) {
            var e = typeof name === "string" ? doc.getElementById(name) : name;
            if (e)
                e.addEventListener("click", fn);
        }
        on(this.controls.left, function () { self.show(self.current - 1); });
        on(this.controls.right, function () { self.show(self.current + 1); });
        on(this.controls.play, function () { self.playing = true; });
        on(this.controls.pause, function () { self.playing = false; });
    };
    // Every slide at its place, the current one alone shown.
    ss._rest = function () {
        for (var i = 0; i < this.slides.length; ++i) {
            var b = this.slides[i];
            b.x = b.y = b.rotation = 0;
            b.alpha = b.scaleX = b.scaleY = 1;
            b.visible = i === this.current;
        }
        this.effect = null;
    };
    ss.show = function (index) {
        var n = this.slides.length;
        if (!n)
            return;
        index = ((index % n) + n) % n;
        this._rest();
        var from = this.slides[this.current], to = this.slides[index];
        var name = this.transitions[index], Effect = name && global[name];
        this.current = index;
        this.counter = 0;
        if (typeof Effect !== "function" || from === to) {
            this._rest();
            return;
        }
        // The slide coming in lies above the one going.
        this.setChildIndex(to, this.children.length - 1);
        from.visible = to.visible = true;
        try {
            this.effect = new Effect({ slide: to, previous: from, width: this.slideWidth, height: this.slideHeight });
        } catch (e) {
            this.effect = null;
        }
        if (!this.effect || !this.effect.steps || !this.effect.steps.length)
            this._rest();
    };
    // One position of the timeline the slide show is placed in.
    ss._qxClips = function () {
        if (this.effect && !this.effect.advance(1000 / (cjs.Ticker.framerate || 24)))
            this._rest();
        if (this.playing && ++this.counter >= this.framesPerSlide)
            this.show(this.current + 1);
    };
    sld.SlideShow = cjs.promote(SlideShow, "Container");
})(this);
