// The object frame: a sunken frame of the placed size (width, height) that
// shows one object, a clip or a bitmap of the movie's library by its
// linkage name or a picture or SWF file beside the movie (or at an
// address), centred in it: fitted whole (mode 0), filling it (1) or at its
// own size (2), cut at the frame's inside. Colours c = [background,
// border]; s = [bevel thickness, angle].
//
// setObject(source, mode) shows the object (an empty source shows none);
// getObject() answers the clip that holds it and getStatus() "empty",
// "loading", "shown" or "failed"; onObject(mc) is called when it shows (a
// file once it has loaded), onObjectError(source) when a file cannot be had.
_global.ZC8Object = function() {
    if (this.width == undefined) {
        this.width = 100;
    }
    if (this.height == undefined) {
        this.height = 100;
    }
    this.source = "";
    this.mode = 0;
    this.status = "empty";
    this.objectWidth = 0;
    this.objectHeight = 0;
    this.createEmptyMovieClip("frame_mc", 1);
    this.createEmptyMovieClip("view_mc", 2);
    this.view_mc.createEmptyMovieClip("object_mc", 1);
    this.createEmptyMovieClip("mask_mc", 3);
    this.view_mc.setMask(this.mask_mc);
    this.draw();
};
ZC8Object.prototype = new ZC8Base();
ZC8Object.prototype.setSize = function(w, h) {
    this.width = w;
    this.height = h;
    this.draw();
};
ZC8Object.prototype.getObject = function() {
    return this.view_mc.object_mc;
};
ZC8Object.prototype.getStatus = function() {
    return this.status;
};
// The frame's edge: its border and bevel.
ZC8Object.prototype.inset = function() {
    var bevel = this.s == undefined ? 0 : Math.max(0, this.s[0]);
    return Math.min(1 + bevel, Math.floor(Math.min(this.width, this.height) / 2));
};
ZC8Object.prototype.setObject = function(source, mode) {
    this.source = source == undefined ? "" : String(source);
    this.mode = mode == undefined ? 0 : mode;
    // A new holder in place of the former object's.
    var holder = this.view_mc.createEmptyMovieClip("object_mc", 1);
    this.objectWidth = 0;
    this.objectHeight = 0;
    if (this.source == "") {
        this.status = "empty";
        this.draw();
        return;
    }
    var clip = holder.attachMovie(this.source, "symbol_mc", 1);
    if (clip != undefined) {
        // The clip's own drawing may not start at its origin.
        var bounds = clip.getBounds(clip);
        if (bounds.xMax > bounds.xMin) {
            clip._x = -bounds.xMin;
            clip._y = -bounds.yMin;
            this.shown(bounds.xMax - bounds.xMin, bounds.yMax - bounds.yMin);
        } else {
            this.shown(0, 0);
        }
        return;
    }
    var picture = flash.display.BitmapData.loadBitmap(this.source);
    if (picture != undefined) {
        holder.attachBitmap(picture, 1, "auto", true);
        this.shown(picture.width, picture.height);
        return;
    }
    this.status = "loading";
    holder.createEmptyMovieClip("file_mc", 1);
    var frame = this;
    var wanted = holder;
    var loader = new MovieClipLoader();
    loader.addListener({onLoadInit: function(mc) {
        if (frame.view_mc.object_mc == wanted) {
            frame.shown(mc._width, mc._height);
        }
    }, onLoadError: function() {
        if (frame.view_mc.object_mc == wanted) {
            frame.status = "failed";
            if (frame.onObjectError != undefined) {
                frame.onObjectError(frame.source);
            }
        }
    }});
    loader.loadClip(this.source, holder.file_mc);
    this.draw();
};
ZC8Object.prototype.shown = function(w, h) {
    this.objectWidth = w;
    this.objectHeight = h;
    this.status = "shown";
    this.draw();
    if (this.onObject != undefined) {
        this.onObject(this.view_mc.object_mc);
    }
};
ZC8Object.prototype.draw = function() {
    var inset = this.inset();
    var vw = Math.max(0, this.width - 2 * inset);
    var vh = Math.max(0, this.height - 2 * inset);
    var f = this.frame_mc;
    f.clear();
    this.zc8Box(f, 0, 0, this.width, this.height, this.zc8Color(0, 0xFFFFFF), this.zc8Color(1, 0x808080), true);
    var m = this.mask_mc;
    m.clear();
    m.beginFill(0, 100);
    m.moveTo(inset, inset);
    m.lineTo(inset + vw, inset);
    m.lineTo(inset + vw, inset + vh);
    m.lineTo(inset, inset + vh);
    m.endFill();
    this.view_mc._x = inset;
    this.view_mc._y = inset;
    var holder = this.view_mc.object_mc;
    if (this.status == "shown") {
        this.zc8Place(holder, this.objectWidth, this.objectHeight, vw, vh, this.mode);
    }
};
Object.registerClass("ZC8_Object", ZC8Object);
