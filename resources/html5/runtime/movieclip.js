/*
 * movieclip.min.js - part of the program's CreateJS-based page runtime.
 *
 * Pages load this file after easeljs.min.js and tweenx.min.js. From CreateJS
 * 1.0 on, createjs.MovieClip ships inside easeljs.min.js itself, so nothing
 * needs defining here; the file stays in the page's script list so that
 * pages and upload lists keep one set of names. It tells the console when
 * the page's EaselJS lacks MovieClip, which is what a timeline needs.
 */
(function (createjs) {
    "use strict";
    if (!createjs || typeof createjs.MovieClip !== "function") {
        if (typeof console !== "undefined" && console.error) {
            console.error("movieclip.min.js: createjs.MovieClip is missing; load easeljs.min.js 1.0 or later first");
        }
    }
}(this.createjs));
