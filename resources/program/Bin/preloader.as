// The gradient bar preloader of an ActionScript 1/2 movie. The export puts
// the style's settings in front of these lines (dx, dy, progress_type,
// line_thickness, text_format, text_align, display, the os_ settings of
// the bottom bar and the is_ settings of the top bar, delay_showing).
// perc is the share of the file loaded; it reaches 1 when the whole file
// has arrived, and then the movie goes on playing.
perc = 0;
_pl_tl = this;
_pl_start = getTimer();

function _pl_gradient(ft, w, h)
{
   if (ft == 2)
      return {matrixType:"box", x:0, y:0, w:w, h:h, r:0};
   if (ft == 1)
      return {matrixType:"box", x:0, y:0, w:w, h:h, r:Math.PI / 2};
   return {matrixType:"box", x:0, y:0, w:w, h:h, r:0};
}

// A bar from (0, 0) to (w, h) whose ends are rounded by roundness percent
// of half its smaller side.
function _pl_bar(mc, w, h, roundness, lineColor, lineAlpha, fillType, colors, alphas, ratios)
{
   var r = Math.min(w, h) / 2 * roundness / 100;
   mc.clear();
   mc.lineStyle(line_thickness, lineColor, lineAlpha);
   if (colors.length > 0)
      mc.beginGradientFill(fillType == 2 ? "radial" : "linear", colors, alphas, ratios, _pl_gradient(fillType, w, h));
   mc.moveTo(r, 0);
   mc.lineTo(w - r, 0);
   mc.curveTo(w, 0, w, r);
   mc.lineTo(w, h - r);
   mc.curveTo(w, h, w - r, h);
   mc.lineTo(r, h);
   mc.curveTo(0, h, 0, h - r);
   mc.lineTo(0, r);
   mc.curveTo(0, 0, r, 0);
   if (colors.length > 0)
      mc.endFill();
}

// The part of the top bar that shows: a wedge from twelve o'clock for the
// clockwise direction, else a rectangle growing right or up.
function _pl_mask(mc, w, h, p)
{
   mc.clear();
   mc.beginFill(0, 100);
   if (progress_type == 2) {
      var cx = w / 2;
      var cy = h / 2;
      var radius = w + h;
      var steps = Math.max(1, Math.ceil(p * 36));
      mc.moveTo(cx, cy);
      for (var i = 0; i <= steps; i++) {
         var a = -Math.PI / 2 + 2 * Math.PI * p * i / steps;
         mc.lineTo(cx + radius * Math.cos(a), cy + radius * Math.sin(a));
      }
      mc.lineTo(cx, cy);
   } else if (progress_type == 1) {
      mc.moveTo(0, h * (1 - p));
      mc.lineTo(w, h * (1 - p));
      mc.lineTo(w, h);
      mc.lineTo(0, h);
      mc.lineTo(0, h * (1 - p));
   } else {
      mc.moveTo(0, 0);
      mc.lineTo(w * p, 0);
      mc.lineTo(w * p, h);
      mc.lineTo(0, h);
      mc.lineTo(0, 0);
   }
   mc.endFill();
}

_pl_tl.createEmptyMovieClip("_pl_mc", 16383);
_pl_mc._x = Math.round(Stage.width / 2 + dx - os_width / 2);
_pl_mc._y = Math.round(Stage.height / 2 + dy - os_height / 2);
_pl_mc._visible = delay_showing <= 0;
_pl_mc.createEmptyMovieClip("bottom", 1);
_pl_mc.createEmptyMovieClip("top", 2);
_pl_mc.createEmptyMovieClip("shown", 3);
_pl_bar(_pl_mc.bottom, os_width, os_height, os_roundness, os_line_color, os_line_alpha, os_fill_type,
        os_fill_colors, os_fill_alphas, os_fill_ratios);
_pl_topWidth = Math.max(1, os_width - 2 * is_padding);
_pl_topHeight = Math.max(1, os_height - 2 * is_padding);
_pl_mc.top._x = is_padding;
_pl_mc.top._y = is_padding;
_pl_mc.shown._x = is_padding;
_pl_mc.shown._y = is_padding;
_pl_bar(_pl_mc.top, _pl_topWidth, _pl_topHeight, is_roundness, is_line_color, is_line_alpha, is_fill_type,
        is_fill_colors, is_fill_alphas, is_fill_ratios);
_pl_mc.top.setMask(_pl_mc.shown);

if (display > 0) {
   _pl_mc.createTextField("label", 4, 0, 0, os_width, 20);
   _pl_mc.label.selectable = false;
   _pl_mc.label.autoSize = "center";
   _pl_mc.label.setNewTextFormat(text_format);
   _pl_mc.label.text = " ";
}

function _pl_update()
{
   var total = getBytesTotal();
   var loaded = getBytesLoaded();
   _pl_tl.perc = total > 0 ? Math.min(1, loaded / total) : 1;
   if (!_pl_mc._visible && getTimer() - _pl_start >= delay_showing)
      _pl_mc._visible = true;
   _pl_mask(_pl_mc.shown, _pl_topWidth, _pl_topHeight, _pl_tl.perc);
   if (display > 0) {
      if (display == 1)
         _pl_mc.label.text = Math.floor(_pl_tl.perc * 100) + "%";
      else
         _pl_mc.label.text = Math.floor(loaded / 1024) + " KB";
      if (text_align == 0)
         _pl_mc.label._y = -_pl_mc.label._height - 2;
      else if (text_align == 1)
         _pl_mc.label._y = (os_height - _pl_mc.label._height) / 2;
      else
         _pl_mc.label._y = os_height + 2;
   }
   if (_pl_tl.perc >= 1) {
      _pl_tl.perc = 1;
      delete _pl_mc.onEnterFrame;
      _pl_mc.removeMovieClip();
      _pl_tl.play();
   }
}

_pl_mc.onEnterFrame = _pl_update;
_pl_update();
