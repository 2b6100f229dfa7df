// Quillaxon page runtime: the easings of tweens. Each takes the fraction of
// the tween that has passed (0 to 1) and gives the fraction of the change
// that shows.
var Ease = {
    LINEAR: function (k) { return k; },
    // Slow at both ends: half a cosine wave (the half turns of spins).
    IN_OUT_COS: function (k) { return (1 - Math.cos(Math.PI * k)) / 2; },
    IN_COS: function (k) { return 1 - Math.cos(Math.PI * k / 2); },
    OUT_COS: function (k) { return Math.sin(Math.PI * k / 2); },
    IN_QUAD: function (k) { return k * k; },
    OUT_QUAD: function (k) { return k * (2 - k); },
    IN_OUT_QUAD: function (k) { return k < 0.5 ? 2 * k * k : 1 - 2 * (1 - k) * (1 - k); }
};
