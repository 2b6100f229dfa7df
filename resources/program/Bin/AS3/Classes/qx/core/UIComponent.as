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
        var place:Matrix = new Matrix();
        place.translate(x, y);
        g.lineStyle();
        g.beginBitmapFill(image, place, false, true);
        g.drawRect(x, y, image.width, image.height);
        g.endFill();
        return true;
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
