package qx.core {
import flash.display.BitmapData;
import flash.display.Graphics;
import flash.display.MovieClip;
import flash.geom.Matrix;

// The base of the ready-made components. A placed component is an instance
// of a generated subclass whose __setup sets the component's values (its
// colours, bevel, size, text and items) from the project; the component
// makes its parts first, runs the set-up, then draws itself.
//
// colors holds the kind's colours as 0xRRGGBB numbers in the order the
// kind names them; bevel holds the bevel's thickness in pixels and its
// angle in degrees.
public class UIComponent extends MovieClip {
    public var colors:Array = null;
    public var bevel:Array = null;

    protected var componentWidth:Number = 100;
    protected var componentHeight:Number = 22;
    private var ready:Boolean = false;
    // The package of the skin's image classes, as the set-up named it.
    private var skinPrefix:String = "";
    private var skinImages:Object = null;

    public function UIComponent() {
        super();
        createChildren();
        __setup();
        skinPrefix = AssetManager.namePrefix;
        ready = true;
        draw();
    }

    // The skin's image of the file name (its "." made "_"), or null when
    // the skin has none. Each image is looked up once.
    protected function skinImage(name:String):BitmapData {
        if (skinImages == null) {
            skinImages = new Object();
        }
        if (skinImages[name] === undefined) {
            skinImages[name] = AssetManager.getBitmapDataOf(skinPrefix, name);
        }
        return skinImages[name] as BitmapData;
    }

    // Draws the skin's image at (x, y) into g; false when the skin has none.
    protected function drawSkinImage(g:Graphics, name:String, x:Number, y:Number):Boolean {
        var image:BitmapData = skinImage(name);
        if (image == null) {
            return false;
        }
        paintImage(g, image, 0, 0, image.width, image.height, x, y, image.width, image.height);
        return true;
    }

    // Draws the skin's image stretched over the rectangle; false when the
    // skin has none.
    protected function drawSkinImageScaled(g:Graphics, name:String, x:Number, y:Number, w:Number,
                                           h:Number):Boolean {
        var image:BitmapData = skinImage(name);
        if (image == null) {
            return false;
        }
        paintImage(g, image, 0, 0, image.width, image.height, x, y, w, h);
        return true;
    }

    // Draws the skin's image of the part's state stretched over the
    // rectangle: name + "_over_png" pointed at, name + "_down_png" pressed,
    // name + "_png" at rest or when the skin has no image of the state;
    // false when the skin has none of them.
    protected function drawPartImage(g:Graphics, part:ButtonPart, name:String, x:Number, y:Number, w:Number,
                                     h:Number):Boolean {
        var state:String = part.state;
        if (state != "up" && drawSkinImageScaled(g, name + "_" + state + "_png", x, y, w, h)) {
            return true;
        }
        return drawSkinImageScaled(g, name + "_png", x, y, w, h);
    }

    // Draws the skin's image over the rectangle in nine pieces, so that its
    // corners keep their size; false when the skin has none.
    protected function drawSkinFrame(g:Graphics, name:String, x:Number, y:Number, w:Number, h:Number,
                                     edge:Number):Boolean {
        var image:BitmapData = skinImage(name);
        if (image == null) {
            return false;
        }
        paintFrame(g, image, x, y, w, h, edge);
        return true;
    }

    // The skin's package, with its final dot: what the component's parts
    // that are components themselves are told to wear (wearSkin).
    protected function skinPackage():String {
        return skinPrefix;
    }

    // Takes the images of the skin of the package (with its final dot) and
    // draws again with them. A component that is a part of another is made
    // before its owner's set-up names the skin; the owner passes it on.
    public function wearSkin(prefix:String):void {
        if (prefix == skinPrefix) {
            return;
        }
        skinPrefix = prefix;
        skinImages = null;
        invalidate();
    }

    // Draws the part (sx, sy, sw, sh) of the image over the rectangle
    // (x, y, w, h) of g.
    public static function paintImage(g:Graphics, image:BitmapData, sx:Number, sy:Number, sw:Number, sh:Number,
                                      x:Number, y:Number, w:Number, h:Number):void {
        if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
            return;
        }
        var a:Number = w / sw;
        var d:Number = h / sh;
        g.lineStyle();
        g.beginBitmapFill(image, new Matrix(a, 0, 0, d, x - sx * a, y - sy * d), false, true);
        g.drawRect(x, y, w, h);
        g.endFill();
    }

    // Draws the image over the rectangle in nine pieces: the corners, edge
    // pixels square, at their size, the sides stretched along, the middle
    // both ways. A rectangle smaller than two corners takes smaller corners.
    public static function paintFrame(g:Graphics, image:BitmapData, x:Number, y:Number, w:Number, h:Number,
                                      edge:Number):void {
        var iw:Number = image.width;
        var ih:Number = image.height;
        var ex:Number = Math.min(edge, Math.floor(iw / 2), Math.floor(w / 2));
        var ey:Number = Math.min(edge, Math.floor(ih / 2), Math.floor(h / 2));
        var sxs:Array = [0, ex, iw - ex];
        var sws:Array = [ex, iw - 2 * ex, ex];
        var dxs:Array = [x, x + ex, x + w - ex];
        var dws:Array = [ex, w - 2 * ex, ex];
        var sys:Array = [0, ey, ih - ey];
        var shs:Array = [ey, ih - 2 * ey, ey];
        var dys:Array = [y, y + ey, y + h - ey];
        var dhs:Array = [ey, h - 2 * ey, ey];
        for (var row:int = 0; row < 3; row++) {
            for (var column:int = 0; column < 3; column++) {
                paintImage(g, image, sxs[column], sys[row], sws[column], shs[row], dxs[column], dys[row],
                           dws[column], dhs[row]);
            }
        }
    }

    // The generated subclass of a placed component sets its values here.
    protected function __setup():void {
    }

    // Makes the parts of the component; kinds override it.
    protected function createChildren():void {
    }

    // Draws the component at its size; kinds override it.
    protected function draw():void {
    }

    // Draws again when the set-up has run (before, the end of the
    // constructor draws once).
    protected function invalidate():void {
        if (ready) {
            draw();
        }
    }

    public function setSize(w:Number, h:Number):void {
        componentWidth = w < 0 ? 0 : w;
        componentHeight = h < 0 ? 0 : h;
        invalidate();
    }

    public function getWidth():Number {
        return componentWidth;
    }

    public function getHeight():Number {
        return componentHeight;
    }

    // The colour at the index, or the fallback when the list has none.
    protected function colorAt(index:int, fallback:uint):uint {
        if (colors == null || index < 0 || index >= colors.length) {
            return fallback;
        }
        return uint(colors[index]);
    }

    protected function bevelThickness():Number {
        if (bevel == null || bevel.length < 1) {
            return 1;
        }
        var t:Number = Number(bevel[0]);
        return t < 0 ? 0 : t;
    }

    // A colour made lighter (amount above 0) or darker (below 0) by the
    // part of the way to white or black.
    public static function shade(color:uint, amount:Number):uint {
        var r:Number = (color >> 16) & 255;
        var g:Number = (color >> 8) & 255;
        var b:Number = color & 255;
        if (amount > 0) {
            r = r + (255 - r) * amount;
            g = g + (255 - g) * amount;
            b = b + (255 - b) * amount;
        } else {
            r = r * (1 + amount);
            g = g * (1 + amount);
            b = b * (1 + amount);
        }
        return (uint(r) << 16) | (uint(g) << 8) | uint(b);
    }

    // A raised (or, pressed, sunken) box of the face colour with a bevel of
    // the component's thickness.
    protected function drawBevelBox(g:Graphics, x:Number, y:Number, w:Number, h:Number, face:uint,
                                    pressed:Boolean):void {
        var t:Number = bevelThickness();
        var light:uint = shade(face, 0.6);
        var dark:uint = shade(face, -0.4);
        g.lineStyle();
        g.beginFill(pressed ? dark : light);
        g.drawRect(x, y, w, h);
        g.endFill();
        g.beginFill(pressed ? light : dark);
        g.drawRect(x + t, y + t, w - t, h - t);
        g.endFill();
        g.beginFill(face);
        g.drawRect(x + t, y + t, w - 2 * t, h - 2 * t);
        g.endFill();
    }
}
}
