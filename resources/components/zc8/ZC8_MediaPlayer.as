// The media player: a display area, a bar of controls (previous, play or
// pause, next, the entry's label and its progress) and, when the player is
// tall enough, the rows of its playlist. The clip events give the size
// (width, height), the bevel (s), the style's prefix and the colours c =
// [control base, control 1, control 2, control 3, component background,
// display background], then the entries with setPlaylist(items, start,
// paused), each {label, value}: an MP3 (or its frequency data file, ".fd",
// played from the MP3 beside it) plays as a sound, a GIF, JPG or PNG shows
// for the stills duration, anything else plays as a video in a
// "ZC8_VideoHolder" clip. Each entry goes on to the next when it ends;
// setRepeat: 0 stops after the last, 1 repeats the entry, 2 the list.
_global.ZC8MediaPlayer = function() {
    if (this.width == undefined) {
        this.width = 320;
    }
    if (this.height == undefined) {
        this.height = 240;
    }
    this.items = [];
    this.current = -1;
    this.playing = false;
    this.status = "empty";
    this.scaleMode = 0;
    this.bufferTime = 3;
    this.stillsDuration = 7000;
    this.volume = 70;
    this.repeat = 2;
    this.startedAt = 0;
    this.pausedAt = 0;
    this.createEmptyMovieClip("back_mc", 1);
    this.createEmptyMovieClip("display_mc", 2);
    this.display_mc.createEmptyMovieClip("content_mc", 1);
    this.createEmptyMovieClip("mask_mc", 3);
    this.display_mc.setMask(this.mask_mc);
    this.createEmptyMovieClip("bar_mc", 4);
    this.bar_mc.createEmptyMovieClip("previous_mc", 1);
    this.bar_mc.createEmptyMovieClip("play_mc", 2);
    this.bar_mc.createEmptyMovieClip("next_mc", 3);
    this.bar_mc.createEmptyMovieClip("progress_mc", 4);
    this.bar_mc.createTextField("title_txt", 5, 0, 0, 10, 10);
    this.bar_mc.title_txt.selectable = false;
    this.createEmptyMovieClip("rows_mc", 5);
    this.sound = new Sound(this);
    var player = this;
    this.sound.onSoundComplete = function() {
        player.ended();
    };
    this.sound.onLoad = function(ok) {
        if (!ok) {
            player.failed();
        } else if (player.status == "loading") {
            player.status = "playing";
        }
    };
    this.bar_mc.previous_mc.onRelease = function() {
        player.previous();
    };
    this.bar_mc.play_mc.onRelease = function() {
        player.togglePlay();
    };
    this.bar_mc.next_mc.onRelease = function() {
        player.next();
    };
    this.onEnterFrame = function() {
        player.tick();
    };
    this.draw();
};
ZC8MediaPlayer.prototype = new ZC8Base();
ZC8MediaPlayer.BAR = 26;
ZC8MediaPlayer.ROW = 18;

ZC8MediaPlayer.prototype.setScaleMode = function(mode, all) {
    this.scaleMode = mode;
};
ZC8MediaPlayer.prototype.setBufferTime = function(seconds) {
    this.bufferTime = seconds;
};
ZC8MediaPlayer.prototype.setStillsDuration = function(ms) {
    this.stillsDuration = ms;
};
ZC8MediaPlayer.prototype.setVolume = function(percent) {
    this.volume = percent;
    this.sound.setVolume(percent);
};
ZC8MediaPlayer.prototype.setRepeat = function(mode) {
    this.repeat = mode;
};
ZC8MediaPlayer.prototype.setPlaylist = function(items, start, paused) {
    this.stopMedia();
    this.items = items;
    this.current = items.length > 0 ? Math.max(0, Math.min(items.length - 1, start)) : -1;
    this.status = items.length > 0 ? "ready" : "empty";
    this.draw();
    if (this.current >= 0 && paused != true) {
        this.startEntry();
    }
};
ZC8MediaPlayer.prototype.getItemCount = function() {
    return this.items.length;
};
ZC8MediaPlayer.prototype.getCurrentIndex = function() {
    return this.current;
};
ZC8MediaPlayer.prototype.getStatus = function() {
    return this.status;
};
// What the entry at the index is: "audio", "still" or "video".
ZC8MediaPlayer.prototype.kindOf = function(index) {
    var value = this.items[index].value;
    var ext = value.substr(value.lastIndexOf(".") + 1).toLowerCase();
    if (ext == "mp3" || ext == "fd") {
        return "audio";
    }
    if (ext == "gif" || ext == "jpg" || ext == "png") {
        return "still";
    }
    return "video";
};
// The file the entry plays: the MP3 beside a frequency data file.
ZC8MediaPlayer.prototype.fileOf = function(index) {
    var value = this.items[index].value;
    if (value.substr(value.length - 3) == ".fd") {
        return value.substr(0, value.length - 3) + ".mp3";
    }
    return value;
};

ZC8MediaPlayer.prototype.play = function() {
    if (this.current < 0) {
        return;
    }
    if (this.status == "paused") {
        this.playing = true;
        this.status = "playing";
        this.startedAt = getTimer() - this.pausedAt;
        if (this.kindOf(this.current) == "audio") {
            this.sound.start(this.pausedAt / 1000);
        } else if (this.stream != undefined) {
            this.stream.pause(false);
        }
        this.draw();
    } else if (!this.playing) {
        this.startEntry();
    }
};
ZC8MediaPlayer.prototype.pause = function() {
    if (!this.playing) {
        return;
    }
    this.pausedAt = getTimer() - this.startedAt;
    this.sound.stop();
    if (this.stream != undefined) {
        this.stream.pause(true);
    }
    this.playing = false;
    this.status = "paused";
    this.draw();
};
ZC8MediaPlayer.prototype.togglePlay = function() {
    if (this.playing) {
        this.pause();
    } else {
        this.play();
    }
};
ZC8MediaPlayer.prototype.next = function() {
    if (this.items.length == 0) {
        return;
    }
    if (this.current + 1 < this.items.length) {
        this.current++;
    } else if (this.repeat == 2) {
        this.current = 0;
    } else {
        this.stopMedia();
        this.status = "ended";
        this.draw();
        return;
    }
    this.startEntry();
};
ZC8MediaPlayer.prototype.previous = function() {
    if (this.items.length == 0) {
        return;
    }
    this.current = this.current > 0 ? this.current - 1 : (this.repeat == 2 ? this.items.length - 1 : 0);
    this.startEntry();
};
ZC8MediaPlayer.prototype.playItem = function(index) {
    if (index >= 0 && index < this.items.length) {
        this.current = index;
        this.startEntry();
    }
};

ZC8MediaPlayer.prototype.startEntry = function() {
    this.stopMedia();
    this.playing = true;
    this.status = "loading";
    this.startedAt = getTimer();
    this.pausedAt = 0;
    var kind = this.kindOf(this.current);
    var file = this.fileOf(this.current);
    var content = this.display_mc.content_mc;
    var player = this;
    if (kind == "audio") {
        this.sound.loadSound(file, true);
        this.sound.setVolume(this.volume);
    } else if (kind == "still") {
        var loader = new MovieClipLoader();
        loader.addListener({onLoadInit: function(mc) {
            player.status = "playing";
            player.fit(mc);
        }, onLoadError: function() {
            player.failed();
        }});
        content.createEmptyMovieClip("picture_mc", 1);
        loader.loadClip(file, content.picture_mc);
    } else {
        content.attachMovie("ZC8_VideoHolder", "video_mc", 1);
        this.connection = new NetConnection();
        this.connection.connect(null);
        this.stream = new NetStream(this.connection);
        this.stream.setBufferTime(this.bufferTime);
        this.stream.onStatus = function(info) {
            if (info.code == "NetStream.Play.Start") {
                player.status = "playing";
            } else if (info.code == "NetStream.Play.Stop") {
                player.ended();
            } else if (info.code == "NetStream.Play.StreamNotFound") {
                player.failed();
            }
        };
        this.stream.onMetaData = function(info) {
            var holder = content.video_mc;
            if (holder != undefined && info.width > 0) {
                holder._video._width = info.width;
                holder._video._height = info.height;
                player.fit(holder);
            }
        };
        if (content.video_mc != undefined) {
            content.video_mc._video.attachVideo(this.stream);
        }
        this.stream.play(file);
    }
    this.draw();
};
ZC8MediaPlayer.prototype.stopMedia = function() {
    this.sound.stop();
    if (this.stream != undefined) {
        this.stream.close();
        delete this.stream;
    }
    this.display_mc.content_mc.picture_mc.removeMovieClip();
    this.display_mc.content_mc.video_mc.removeMovieClip();
    this.playing = false;
};
ZC8MediaPlayer.prototype.failed = function() {
    this.playing = false;
    this.status = "error";
    this.draw();
};
ZC8MediaPlayer.prototype.ended = function() {
    this.playing = false;
    if (this.repeat == 1) {
        this.startEntry();
    } else {
        this.next();
    }
};
// Places a picture or video in the display by the scale mode: 0 scaled to
// fit, 1 scaled to fill and cropped, 2 at its own size, cropped.
ZC8MediaPlayer.prototype.fit = function(mc) {
    var w = this.width;
    var h = this.displayHeight();
    var mw = mc._width;
    var mh = mc._height;
    if (mw <= 0 || mh <= 0) {
        return;
    }
    var scale = 1;
    if (this.scaleMode == 0) {
        scale = Math.min(w / mw, h / mh);
    } else if (this.scaleMode == 1) {
        scale = Math.max(w / mw, h / mh);
    }
    mc._xscale = mc._yscale = scale * 100;
    mc._x = (w - mw * scale) / 2;
    mc._y = (h - mh * scale) / 2;
};

ZC8MediaPlayer.prototype.rowsHeight = function() {
    var room = this.height - ZC8MediaPlayer.BAR - 60;
    if (room <= 0) {
        return 0;
    }
    var wanted = this.items.length * ZC8MediaPlayer.ROW;
    return wanted < room / 3 ? wanted : Math.floor(room / 3 / ZC8MediaPlayer.ROW) * ZC8MediaPlayer.ROW;
};
ZC8MediaPlayer.prototype.displayHeight = function() {
    return Math.max(0, this.height - ZC8MediaPlayer.BAR - this.rowsHeight());
};
ZC8MediaPlayer.prototype.tick = function() {
    var part = 0;
    if (this.current >= 0 && this.kindOf(this.current) == "audio" && this.sound.duration > 0) {
        part = this.sound.position / this.sound.duration;
    } else if (this.current >= 0 && this.kindOf(this.current) == "still") {
        var at = this.playing ? getTimer() - this.startedAt : this.pausedAt;
        part = at / this.stillsDuration;
        if (this.playing && at >= this.stillsDuration) {
            this.ended();
            return;
        }
    }
    this.drawProgress(Math.max(0, Math.min(1, part)));
};
ZC8MediaPlayer.prototype.drawProgress = function(part) {
    var mc = this.bar_mc.progress_mc;
    var w = this.width - 104;
    mc.clear();
    if (w <= 0) {
        return;
    }
    mc._x = 96;
    mc._y = ZC8MediaPlayer.BAR - 9;
    this.zc8Box(mc, 0, 0, w, 6, this.zc8Color(0, 0xFCFCFC), this.zc8Color(2, 0x8399BB), true);
    mc.lineStyle();
    mc.beginFill(this.zc8Color(1, 0x8399BB), 100);
    mc.moveTo(0, 0);
    mc.lineTo(w * part, 0);
    mc.lineTo(w * part, 6);
    mc.lineTo(0, 6);
    mc.endFill();
};
// The image of the player's style with the name (exported under the
// style's prefix), or null when the style has none. Images are looked up
// once.
ZC8MediaPlayer.prototype.skinImage = function(name) {
    if (this.prefix == undefined || this.prefix == "") {
        return null;
    }
    if (this.skinImages == undefined) {
        this.skinImages = {};
    }
    if (this.skinImages[name] == undefined) {
        var image = flash.display.BitmapData.loadBitmap(this.prefix + name);
        this.skinImages[name] = image == undefined ? "none" : image;
    }
    return this.skinImages[name] == "none" ? null : this.skinImages[name];
};
ZC8MediaPlayer.prototype.drawBox = function(mc, x, y, w, h, color) {
    mc.lineStyle();
    mc.beginFill(color, 100);
    mc.moveTo(x, y);
    mc.lineTo(x + w, y);
    mc.lineTo(x + w, y + h);
    mc.lineTo(x, y + h);
    mc.endFill();
};
ZC8MediaPlayer.prototype.draw = function() {
    var w = this.width;
    var dh = this.displayHeight();
    this.back_mc.clear();
    this.drawBox(this.back_mc, 0, 0, w, this.height, this.zc8Color(4, 0xD7DFE9));
    this.drawBox(this.back_mc, 0, 0, w, dh, this.zc8Color(5, 0xDFE7F1));
    this.mask_mc.clear();
    this.drawBox(this.mask_mc, 0, 0, w, dh, 0x000000);
    var bar = this.bar_mc;
    bar._y = dh;
    var names = ["previous_mc", "play_mc", "next_mc"];
    var pictures = ["previous", this.playing ? "pause" : "play", "next"];
    var i;
    for (i = 0; i < names.length; i++) {
        var b = bar[names[i]];
        b.clear();
        b._x = 4 + i * 30;
        b._y = 3;
        // A style with an image for the button shows the image; the
        // button keeps a clear box of its size to be pressed on.
        var art = b.createEmptyMovieClip("art_mc", 1);
        var picture = this.skinImage(pictures[i]);
        if (picture != null) {
            art.attachBitmap(picture, 1, "auto", true);
            b.lineStyle();
            b.beginFill(0xFFFFFF, 0);
            b.moveTo(0, 0);
            b.lineTo(26, 0);
            b.lineTo(26, ZC8MediaPlayer.BAR - 6);
            b.lineTo(0, ZC8MediaPlayer.BAR - 6);
            b.endFill();
            continue;
        }
        this.zc8Box(b, 0, 0, 26, ZC8MediaPlayer.BAR - 6, this.zc8Color(0, 0xFCFCFC), this.zc8Color(2, 0x8399BB),
                    false);
        var mark = this.zc8Color(3, 0x8399BB);
        if (i == 1 && this.playing) {
            this.drawBox(b, 8, 5, 4, 10, mark);
            this.drawBox(b, 14, 5, 4, 10, mark);
        } else {
            this.zc8Arrow(b, 13, 10, i == 0 ? 3 : 4, mark);
        }
    }
    bar.title_txt._x = 96;
    bar.title_txt._width = Math.max(0, w - 100);
    bar.title_txt._height = 16;
    bar.title_txt.text = this.current >= 0 ? this.items[this.current].label : "";
    this.drawRows();
};
ZC8MediaPlayer.prototype.drawRows = function() {
    var rows = this.rows_mc;
    var shown = Math.floor(this.rowsHeight() / ZC8MediaPlayer.ROW);
    rows._y = this.displayHeight() + ZC8MediaPlayer.BAR;
    var player = this;
    var i;
    for (i = 0; i < this.items.length; i++) {
        rows["row" + i + "_mc"].removeMovieClip();
    }
    for (i = 0; i < shown && i < this.items.length; i++) {
        var row = rows.createEmptyMovieClip("row" + i + "_mc", i + 1);
        row._y = i * ZC8MediaPlayer.ROW;
        this.drawBox(row, 0, 0, this.width, ZC8MediaPlayer.ROW,
                     i == this.current ? this.zc8Color(3, 0xD7DFE9) : this.zc8Color(4, 0xD7DFE9));
        row.createTextField("label_txt", 1, 4, 0, Math.max(0, this.width - 8), ZC8MediaPlayer.ROW);
        row.label_txt.selectable = false;
        row.label_txt.text = this.items[i].label != "" ? this.items[i].label : this.items[i].value;
        row.index = i;
        row.onRelease = function() {
            player.playItem(this.index);
        };
    }
};
Object.registerClass("ZC8_MediaPlayer", ZC8MediaPlayer);
