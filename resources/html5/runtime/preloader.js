/*
 * The image preloader of the CreateJS-based HTML5 export:
 * new sld.Preloader(addresses, mainTimeline, start, width, color, radius,
 * segments, lineWidth) loads every image and calls start once all have
 * loaded (or failed); the size, colour, radius, segment and line numbers of
 * the waiting wheel are kept, nothing is drawn while the images load.
 * getAsset(address) gives the image of an address (loading it when it was
 * not in the list).
 */
(function (global) {
    "use strict";
    var sld = global.sld || (global.sld = {});

    function Preloader(addresses, main, start, width, color, radius, segments, lineWidth) {
        this.main = main;
        this.start = start;
        this.assets = {};
        this.pending = 0;
        this.width = width || 100;
        this.color = (color || "'#333'").replace(/'/g, "");
        this.radius = radius || 120;
        this.segments = segments || 5;
        this.lineWidth = lineWidth || 2;
        var self = this, list = addresses || [];
        for (var i = 0; i < list.length; ++i)
            this._load(list[i]);
        if (this.pending === 0)
            this._done();
    }
    Preloader.prototype._load = function (address) {
        if (this.assets[address])
            return this.assets[address];
        var image = new Image(), self = this;
        this.assets[address] = image;
        ++this.pending;
        image.onload = image.onerror = function () {
            if (--self.pending === 0)
                self._done();
        };
        image.src = address;
        return image;
    };
    Preloader.prototype._done = function () {
        if (this._started)
            return;
        this._started = true;
        if (typeof this.start === "function")
            this.start();
    };
    Preloader.prototype.getAsset = function (address) {
        return this.assets[address] || this._load(address);
    };
    sld.Preloader = Preloader;
})(this);
