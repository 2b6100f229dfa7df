// The slide show of the placed size (width, height): one picture after the
// other, each brought in by its transition, with back and next buttons along
// the bottom (navigation, 19 pixels) and text overlays (captions) that may
// carry links. Colours c = [scroll track, scroll bar, face, arrow,
// background]; s = [bevel thickness, angle, drop shadow].
//
// setSlides(slides, loop, overlays, format) starts the show. Each slide is
// [transition id, transition seconds, picture, seconds shown, scale mode
// (0 fit, 1 scale and crop, 2 crop), background colour, tone (0, 2 sepia,
// 4 black and white, 8 colour channels), sound, overlay numbers, overlay
// transition]. A picture (a sound) is the linkage name of an exported
// bitmap (sound) of the movie or a file beside it. loop 0 starts again after
// the last slide; any other value (or none) stops there. overlays are {x, y,
// w, h, text, cradius, line, fill, link} boxes, format their text's format.
// soundmode: 0 a slide's sound stops when its transition's time is over, 1
// it stops before the next slide, 2 the slide stays until its sound ends.
//
// A transition is a move or a wipe (transitionKind, wipeOf). A wipe shows
// the next slide through one of the grey masks of the movie's bitmap
// "ZC8_Transitions", a strip of square masks side by side: where the mask,
// stretched over the view, is darker than a level that rises over the
// transition's time, the next slide shows (from the light end: lighter than
// a falling level). What was on the view is held as a picture over the new
// slide, and the mask clears that picture's pixels as the level moves.
_global.ZC8SlideShow = function() {
    if (this.width == undefined) {
        this.width = 320;
    }
    if (this.height == undefined) {
        this.height = 240;
    }
    this.slides = new Array();
    this.index = -1;
    this.loop = -1;
    this.depth = 10;
    this.createEmptyMovieClip("frame_mc", 1);
    this.createEmptyMovieClip("stage_mc", 2);
    this.createEmptyMovieClip("mask_mc", 3);
    this.stage_mc.setMask(this.mask_mc);
    this.createEmptyMovieClip("captions_mc", 4);
    this.createEmptyMovieClip("back_mc", 5);
    this.createEmptyMovieClip("next_mc", 6);
    var show = this;
    this.back_mc.onRelease = function() {
        show.step(-1);
    };
    this.next_mc.onRelease = function() {
        show.step(1);
    };
    this.draw();
};
ZC8SlideShow.prototype = new ZC8Base();
ZC8SlideShow.NAVIGATION = 19;
ZC8SlideShow.RATE = 12;
ZC8SlideShow.prototype.setSize = function(w, h) {
    this.width = w;
    this.height = h;
    this.draw();
};
ZC8SlideShow.prototype.setSlides = function(slides, loop, overlays, format) {
    this.slides = slides == undefined ? new Array() : slides;
    this.loop = loop == undefined ? -1 : loop;
    this.overlays = overlays;
    this.format = format;
    this.index = -1;
    this.draw();
    this.step(1);
};
ZC8SlideShow.prototype.getSlideCount = function() {
    return this.slides.length;
};
// The slide shown, 1 the first (0 before the first).
ZC8SlideShow.prototype.getSlide = function() {
    return this.index + 1;
};
// The height the pictures have: the navigation keeps its strip.
ZC8SlideShow.prototype.viewHeight = function() {
    return this.navigation ? this.height - ZC8SlideShow.NAVIGATION : this.height;
};
// The next (1) or the previous (-1) slide; past the last only when looping.
ZC8SlideShow.prototype.step = function(way) {
    var count = this.slides.length;
    if (count == 0) {
        return;
    }
    var next = this.index + way;
    if (next >= count) {
        if (this.loop != 0) {
            delete this.onEnterFrame;
            return;
        }
        next = 0;
    }
    if (next < 0) {
        next = this.loop == 0 ? count - 1 : 0;
    }
    this.showSlide(next);
};
ZC8SlideShow.prototype.showSlide = function(number) {
    var slide = this.slides[number];
    if (slide == undefined) {
        return;
    }
    this.index = number;
    var old = this.current_mc;
    // A wipe keeps a picture of the view as it is, before the new slide
    // comes; the picture stands in for the slides it shows.
    var wipe = old == undefined ? null : this.prepareWipe(slide[0]);
    if (wipe != null) {
        this.clearStage();
        old = undefined;
    }
    // A wipe still under way stops where it is.
    this.endWipe();
    this.depth++;
    var holder = this.stage_mc.createEmptyMovieClip("slide" + this.depth + "_mc", this.depth);
    this.current_mc = holder;
    this.fill(holder, slide[5]);
    var picture = flash.display.BitmapData.loadBitmap(slide[2]);
    if (picture != undefined) {
        holder.createEmptyMovieClip("picture_mc", 2);
        holder.picture_mc.attachBitmap(picture, 1, "auto", true);
        this.place(holder.picture_mc, picture.width, picture.height, slide[4]);
    } else if (slide[2] != undefined && slide[2] != "") {
        holder.createEmptyMovieClip("picture_mc", 2);
        holder.picture_mc.loadMovie(slide[2]);
        this.watchLoad(holder, slide[4]);
    }
    this.tone(holder, slide[6]);
    // No slide's sound plays on into another slide.
    this.stopSound();
    if (slide[7] != undefined && slide[7] != null) {
        this.playSound(slide[7]);
    }
    this.showCaptions(slide[8]);
    this.startTransition(holder, old, slide[0], slide[1], slide[3], wipe);
    this.draw();
};
// The slide's background behind the picture.
ZC8SlideShow.prototype.fill = function(mc, color) {
    mc.clear();
    mc.beginFill(color == undefined ? 0xFFFFFF : color, 100);
    mc.moveTo(0, 0);
    mc.lineTo(this.width, 0);
    mc.lineTo(this.width, this.viewHeight());
    mc.lineTo(0, this.viewHeight());
    mc.endFill();
};
// Fits (0), fills (1) or centres at its size (2) a picture in the view.
ZC8SlideShow.prototype.place = function(mc, w, h, mode) {
    this.zc8Place(mc, w, h, this.width, this.viewHeight(), mode);
};
ZC8SlideShow.prototype.watchLoad = function(holder, mode) {
    var show = this;
    holder.onEnterFrame = function() {
        var mc = this.picture_mc;
        var total = mc.getBytesTotal();
        if (total > 0 && mc.getBytesLoaded() >= total && mc._width > 0) {
            delete this.onEnterFrame;
            mc._xscale = 100;
            mc._yscale = 100;
            show.place(mc, mc._width, mc._height, mode);
        }
    };
};
// Sepia (2), black and white (4) or the colour channels' own run (8).
ZC8SlideShow.prototype.tone = function(mc, code) {
    var matrix = null;
    if (code == 2) {
        matrix = [0.393, 0.769, 0.189, 0, 0, 0.349, 0.686, 0.168, 0, 0, 0.272, 0.534, 0.131, 0, 0, 0, 0, 0, 1, 0];
    } else if (code == 4) {
        matrix = [0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0, 0, 0, 1, 0];
    }
    if (matrix != null) {
        mc.filters = [new flash.filters.ColorMatrixFilter(matrix)];
    }
};
ZC8SlideShow.prototype.playSound = function(name) {
    this.createEmptyMovieClip("sound_mc", 9);
    var sound = new Sound(this.sound_mc);
    var show = this;
    this.sound = sound;
    this.soundPlaying = true;
    sound.onSoundComplete = function() {
        if (show.sound == this) {
            show.soundPlaying = false;
        }
    };
    sound.attachSound(name);
    if (sound.duration == undefined || sound.duration == 0) {
        // Not in the movie: a file beside it, which may fail to come.
        sound.onLoad = function(success) {
            if (!success && show.sound == this) {
                show.soundPlaying = false;
            }
        };
        sound.loadSound(name, true);
    } else {
        sound.start();
    }
};
ZC8SlideShow.prototype.stopSound = function() {
    if (this.sound != undefined) {
        this.sound.stop();
        this.sound_mc.removeMovieClip();
        this.sound = undefined;
    }
    this.soundPlaying = false;
};
// A move's kind from its transition identifier: a fade, or the new slide
// sliding in from the right, the bottom, the left or the top.
ZC8SlideShow.prototype.transitionKind = function(id) {
    if (id == undefined) {
        return 0;
    }
    return Math.abs(Math.floor(id / 16)) % 5;
};
// The wipe an identifier names, or null for a move. Read as the 32 bits it
// was written with, its lowest four bits give the mask's number in the
// strip plus one (0: a move), and the next bit a wipe from the mask's
// light end.
ZC8SlideShow.prototype.wipeOf = function(id) {
    var n = Number(id);
    if (id == undefined || isNaN(n)) {
        return null;
    }
    if (n < 0) {
        n += 4294967296;
    }
    var number = Math.floor(n) % 16;
    if (number == 0) {
        return null;
    }
    return {mask: number - 1, reversed: Math.floor(n / 16) % 2 == 1};
};
// For a wipe identifier: the mask stretched over the view and a picture of
// the view as it stands. A wipe whose mask the movie lacks is a fade (and
// a view without area shows the new slide at once): null.
ZC8SlideShow.prototype.prepareWipe = function(id) {
    var wipe = this.wipeOf(id);
    if (wipe == null) {
        return null;
    }
    var w = Math.round(this.width);
    var h = Math.round(this.viewHeight());
    var strip = flash.display.BitmapData.loadBitmap("ZC8_Transitions");
    if (strip == undefined) {
        return null;
    }
    var size = strip.height;
    if (w < 1 || h < 1 || size < 1 || (wipe.mask + 1) * size > strip.width) {
        strip.dispose();
        return null;
    }
    var cell = new flash.display.BitmapData(size, size, false, 0);
    cell.copyPixels(strip, new flash.geom.Rectangle(wipe.mask * size, 0, size, size), new flash.geom.Point(0, 0));
    strip.dispose();
    wipe.levels = new flash.display.BitmapData(w, h, false, 0);
    wipe.levels.draw(cell, new flash.geom.Matrix(w / size, 0, 0, h / size, 0, 0), null, null, null, true);
    cell.dispose();
    // The view's mask stays out of the picture, which the bitmap's size
    // bounds anyway.
    wipe.picture = new flash.display.BitmapData(w, h, true, 0);
    this.stage_mc.setMask(null);
    wipe.picture.draw(this.stage_mc);
    this.stage_mc.setMask(this.mask_mc);
    wipe.area = new flash.geom.Rectangle(0, 0, w, h);
    wipe.origin = new flash.geom.Point(0, 0);
    return wipe;
};
// Clears the picture's pixels where the wipe has reached at the part of its
// time; the whole of it goes at the end.
ZC8SlideShow.prototype.wipeTo = function(wipe, part) {
    if (part >= 1) {
        this.endWipe();
        return;
    }
    var level = Math.floor(part * 256);
    if (wipe.reversed) {
        wipe.picture.threshold(wipe.levels, wipe.area, wipe.origin, ">", 255 - level, 0, 0xFF, false);
    } else {
        wipe.picture.threshold(wipe.levels, wipe.area, wipe.origin, "<", level, 0, 0xFF, false);
    }
};
// The wipe under way, if any, goes with its pictures.
ZC8SlideShow.prototype.endWipe = function() {
    var wipe = this.wipe;
    if (wipe == undefined) {
        return;
    }
    this.wipe = undefined;
    wipe.cover.removeMovieClip();
    wipe.picture.dispose();
    wipe.levels.dispose();
};
// Every slide and wipe picture of the view goes.
ZC8SlideShow.prototype.clearStage = function() {
    for (var name in this.stage_mc) {
        if (typeof(this.stage_mc[name]) == "movieclip") {
            this.stage_mc[name].removeMovieClip();
        }
    }
    this.current_mc = undefined;
};
ZC8SlideShow.prototype.startTransition = function(holder, old, id, seconds, shown, wipe) {
    var show = this;
    var kind = this.transitionKind(id);
    if (wipe == null && this.wipeOf(id) != null) {
        kind = 0;   // a wipe without its mask fades
    }
    var frames = Math.max(1, Math.round((seconds == undefined ? 1 : seconds) * ZC8SlideShow.RATE));
    var still = Math.max(1, Math.round((shown == undefined ? 4 : shown) * ZC8SlideShow.RATE));
    // The sound of mode 0 lasts the transition's time, also on the first
    // slide, which comes at once.
    var sounding = frames;
    var step = 0;
    var w = this.width;
    var h = this.viewHeight();
    if (wipe != null) {
        this.depth++;
        wipe.cover = this.stage_mc.createEmptyMovieClip("wipe" + this.depth + "_mc", this.depth);
        wipe.cover.attachBitmap(wipe.picture, 1, "never", false);
        this.wipe = wipe;
    } else if (old == undefined) {
        frames = 1;
    }
    this.onEnterFrame = function() {
        step++;
        var part = Math.min(1, step / frames);
        if (wipe != null) {
            if (step <= frames && show.wipe == wipe) {
                show.wipeTo(wipe, part);
            }
        } else if (kind == 0) {
            holder._alpha = part * 100;
        } else if (kind == 1) {
            holder._x = Math.round(w * (1 - part));
        } else if (kind == 2) {
            holder._y = Math.round(h * (1 - part));
        } else if (kind == 3) {
            holder._x = Math.round(-w * (1 - part));
        } else {
            holder._y = Math.round(-h * (1 - part));
        }
        if (part >= 1 && old != undefined) {
            old.removeMovieClip();
            old = undefined;
        }
        if (step == sounding && show.soundmode == 0) {
            show.stopSound();
        }
        if (step >= frames + still && (show.soundmode != 2 || !show.soundPlaying)) {
            show.step(1);
        }
    };
};
// The overlays of the slide, by their numbers in the show's list.
ZC8SlideShow.prototype.showCaptions = function(numbers) {
    var holder = this.captions_mc;
    var i;
    for (i = 0; holder["caption" + i + "_mc"] != undefined; i++) {
        holder["caption" + i + "_mc"].removeMovieClip();
    }
    if (numbers == undefined || this.overlays == undefined) {
        return;
    }
    for (i = 0; i < numbers.length; i++) {
        var o = this.overlays[numbers[i]];
        if (o == undefined) {
            continue;
        }
        var box = holder.createEmptyMovieClip("caption" + i + "_mc", 10 + i);
        var r = o.cradius == undefined ? 0 : o.cradius;
        box.lineStyle(1, o.line, 100);
        box.beginFill(o.fill, 100);
        box.moveTo(o.x + r, o.y);
        box.lineTo(o.x + o.w - r, o.y);
        box.curveTo(o.x + o.w, o.y, o.x + o.w, o.y + r);
        box.lineTo(o.x + o.w, o.y + o.h - r);
        box.curveTo(o.x + o.w, o.y + o.h, o.x + o.w - r, o.y + o.h);
        box.lineTo(o.x + r, o.y + o.h);
        box.curveTo(o.x, o.y + o.h, o.x, o.y + o.h - r);
        box.lineTo(o.x, o.y + r);
        box.curveTo(o.x, o.y, o.x + r, o.y);
        box.endFill();
        box.createTextField("text_txt", 1, o.x + 2, o.y + 2, Math.max(1, o.w - 4), Math.max(1, o.h - 4));
        box.text_txt.multiline = true;
        box.text_txt.wordWrap = true;
        box.text_txt.selectable = false;
        box.text_txt.text = o.text == undefined ? "" : o.text;
        if (this.format != undefined) {
            box.text_txt.setTextFormat(this.format);
        }
        if (o.link != undefined && o.link != "") {
            box.link = o.link;
            box.onRelease = function() {
                getURL(this.link, "_blank");
            };
        }
    }
};
ZC8SlideShow.prototype.draw = function() {
    var h = this.viewHeight();
    var f = this.frame_mc;
    f.clear();
    if (this.border) {
        f.lineStyle(1, 0x808080, 100);
    }
    f.beginFill(this.zc8Color(4, 0xFFFFFF), 100);
    f.moveTo(0, 0);
    f.lineTo(this.width, 0);
    f.lineTo(this.width, this.height);
    f.lineTo(0, this.height);
    f.lineTo(0, 0);
    f.endFill();
    var m = this.mask_mc;
    m.clear();
    m.beginFill(0, 100);
    m.moveTo(0, 0);
    m.lineTo(this.width, 0);
    m.lineTo(this.width, h);
    m.lineTo(0, h);
    m.endFill();
    this.back_mc.clear();
    this.next_mc.clear();
    this.back_mc._visible = this.navigation ? true : false;
    this.next_mc._visible = this.navigation ? true : false;
    if (this.navigation) {
        var size = ZC8SlideShow.NAVIGATION - 2;
        var face = this.zc8Color(2, 0xD4D0C8);
        var arrow = this.zc8Color(3, 0x000000);
        this.zc8Box(this.back_mc, this.width / 2 - size - 2, h + 1, size, size, face, 0x808080, false);
        this.zc8Arrow(this.back_mc, this.width / 2 - size / 2 - 2, h + 1 + size / 2, 3, arrow);
        this.zc8Box(this.next_mc, this.width / 2 + 2, h + 1, size, size, face, 0x808080, false);
        this.zc8Arrow(this.next_mc, this.width / 2 + 2 + size / 2, h + 1 + size / 2, 4, arrow);
    }
};
Object.registerClass("ZC8_SlideShow", ZC8SlideShow);
