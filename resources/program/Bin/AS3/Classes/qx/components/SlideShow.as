package qx.components {
import flash.display.Bitmap;
import flash.display.BitmapData;
import flash.display.DisplayObject;
import flash.display.Loader;
import flash.display.LoaderInfo;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.filters.ColorMatrixFilter;
import flash.geom.Matrix;
import flash.geom.Point;
import flash.geom.Rectangle;
import flash.media.Sound;
import flash.net.URLRequest;
import flash.net.navigateToURL;
import flash.text.TextField;
import flash.text.TextFormat;
import flash.utils.getDefinitionByName;
import qx.core.UIComponent;

// The slide show: pictures one after the other, each brought in by its
// transition and shown for its seconds, with captions over it and back and
// next buttons along the bottom. setXMLPlaylist takes the playlist:
//
//   <playlist start='0' repeat='true|false' shuffle='true|false'>
//     <item label='...' link='...' linktarget='...' timing='still'>
//       <still asset='qx.slideimages.Image_0' | src='file.jpg' bgcolor='0xRRGGBB'
//              scalemode='0 fit|1 fill|2 crop' tid='0x...' ttime='SECONDS'
//              itime='SECONDS' effects='2 sepia|4 grey|8|16|32'/>
//       <audio src='sound.mp3' />
//       <overlays transition='N' timeframe='0,IN,STAY,ALL'>
//         <overlay x='' y='' width='' height='' text='' link='' cradius='' line='' fill='' />
//       </overlays>
//     </item>
//   </playlist>
//
// colors: [back, line one, line two, line three, controls, face]. The
// back and next buttons show the skin's mp_previous and mp_next.
//
// A transition (tid) is a move or a wipe. Read as the 32 bits it was
// written with, an identifier whose lowest four bits are 0 is a move: its
// number over 16, modulo 5, a fade or a slide in from the right, the
// bottom, the left or the top. Otherwise those bits give the number, plus
// one, of a grey mask of the transitions image (qx.transitions.
// transitions_gif, a strip of square masks side by side), and the next
// bit a wipe from the mask's light end. A wipe holds a picture of the view
// as it stood over the new slide and clears that picture's pixels where the
// mask, stretched over the view, is darker than a level rising over the
// transition's time (from the light end: lighter than a falling level).
public class SlideShow extends UIComponent {
    public static const NAVIGATION:Number = 19;
    public static const RATE:Number = 12;

    public var defaultTextFormat:TextFormat = null;
    public var navigation:Boolean = true;
    public var index:int = -1;

    private var items:Array = [];
    private var repeat:Boolean = false;
    private var slides:Sprite;
    private var masker:Shape;
    private var captions:Sprite;
    private var back:Sprite;
    private var next:Sprite;
    private var current:Sprite = null;
    private var previous:Sprite = null;
    private var step:int = 0;
    private var frames:int = 1;
    private var still:int = 48;
    private var kind:int = 0;
    private var loadMode:int = 2;
    private var wipeLevels:BitmapData = null;
    private var wipePicture:BitmapData = null;
    private var wipeReversed:Boolean = false;
    private var cover:Bitmap = null;

    public function SlideShow() {
        super();
    }

    override protected function createChildren():void {
        slides = new Sprite();
        addChild(slides);
        masker = new Shape();
        addChild(masker);
        slides.mask = masker;
        captions = new Sprite();
        addChild(captions);
        back = new Sprite();
        back.buttonMode = true;
        back.addEventListener(MouseEvent.CLICK, backClicked);
        addChild(back);
        next = new Sprite();
        next.buttonMode = true;
        next.addEventListener(MouseEvent.CLICK, nextClicked);
        addChild(next);
        addEventListener(Event.ENTER_FRAME, tick);
    }

    public function setXMLPlaylist(list:XML):void {
        items = [];
        repeat = String(list.@repeat) == "true";
        var children:XMLList = list.children();
        for (var i:int = 0; i < children.length(); i++) {
            items.push(children[i]);
        }
        if (String(list.@shuffle) == "true") {
            for (var k:int = items.length - 1; k > 0; k--) {
                var j:int = int(Math.floor(Math.random() * (k + 1)));
                var swap:Object = items[k];
                items[k] = items[j];
                items[j] = swap;
            }
        }
        index = -1;
        showNext(1);
    }

    public function getSlideCount():int {
        return items.length;
    }

    private function viewHeight():Number {
        return navigation ? componentHeight - NAVIGATION : componentHeight;
    }

    private function backClicked(e:MouseEvent):void {
        showNext(-1);
    }

    private function nextClicked(e:MouseEvent):void {
        showNext(1);
    }

    private function showNext(way:int):void {
        if (items.length == 0) {
            return;
        }
        var number:int = index + way;
        if (number >= items.length) {
            if (!repeat) {
                step = -1;
                return;
            }
            number = 0;
        }
        if (number < 0) {
            number = repeat ? items.length - 1 : 0;
        }
        showSlide(number);
    }

    private function showSlide(number:int):void {
        var item:XML = items[number];
        var picture:XML = item.still[0];
        if (picture == null) {
            return;
        }
        index = number;
        var w:Number = componentWidth;
        var h:Number = viewHeight();
        var id:Number = Number(String(picture.@tid));
        var levels:BitmapData = current == null ? null : wipeLevelsOf(id, w, h);
        var held:BitmapData = null;
        if (levels != null) {
            // What the view shows now, the picture the wipe clears.
            // The view's mask stays out of the picture, which the bitmap's
            // size bounds anyway.
            held = new BitmapData(Math.round(w), Math.round(h), true, 0);
            slides.mask = null;
            held.draw(slides);
            slides.mask = masker;
        }
        endWipe();
        if (held != null) {
            while (slides.numChildren > 0) {
                slides.removeChildAt(0);
            }
            previous = null;
            current = null;
        } else if (previous != null && previous.parent == slides) {
            slides.removeChild(previous);
        }
        previous = current;
        current = new Sprite();
        slides.addChild(current);
        if (held != null) {
            wipeLevels = levels;
            wipePicture = held;
            wipeReversed = int(Math.floor(unsignedOf(id) / 16)) % 2 == 1;
            cover = new Bitmap(held);
            slides.addChild(cover);
        }
        var background:uint = uint(Number(String(picture.@bgcolor)));
        current.graphics.beginFill(background);
        current.graphics.drawRect(0, 0, w, h);
        current.graphics.endFill();
        var mode:int = String(picture.@scalemode) == "" ? 2 : int(picture.@scalemode);
        var asset:String = String(picture.@asset);
        if (asset != "") {
            var data:BitmapData = null;
            try {
                var made:Class = getDefinitionByName(asset) as Class;
                data = new made(0, 0) as BitmapData;
            } catch (error:Error) {
                data = null;
            }
            if (data != null) {
                var bitmap:Bitmap = new Bitmap(data, "auto", true);
                current.addChild(bitmap);
                place(bitmap, data.width, data.height, mode);
            }
        } else if (String(picture.@src) != "") {
            var loader:Loader = new Loader();
            current.addChild(loader);
            loadMode = mode;
            loader.contentLoaderInfo.addEventListener(Event.COMPLETE, pictureLoaded);
            loader.load(new URLRequest(String(picture.@src)));
        }
        var effects:int = int(picture.@effects);
        if (effects == 2) {
            current.filters = [new ColorMatrixFilter([0.393, 0.769, 0.189, 0, 0, 0.349, 0.686, 0.168, 0, 0,
                                                      0.272, 0.534, 0.131, 0, 0, 0, 0, 0, 1, 0])];
        } else if (effects == 4) {
            current.filters = [new ColorMatrixFilter([0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0,
                                                      0.3, 0.59, 0.11, 0, 0, 0, 0, 0, 1, 0])];
        }
        var audio:XML = item.audio[0];
        if (audio != null && String(audio.@src) != "") {
            var sound:Sound = new Sound(new URLRequest(String(audio.@src)));
            sound.play();
        }
        showCaptions(item.overlays[0], w, h);
        kind = isNaN(id) ? 0 : int(Math.floor(Math.abs(id) / 16)) % 5;
        if (held == null && maskNumberOf(id) >= 0) {
            kind = 0;   // a wipe without its mask fades
        }
        var seconds:Number = String(picture.@ttime) == "" ? 1 : Number(picture.@ttime);
        frames = previous == null && held == null ? 1 : Math.max(1, Math.round(seconds * RATE));
        var shown:Number = String(picture.@itime) == "" ? 4 : Number(picture.@itime);
        still = Math.max(1, Math.round(shown * RATE));
        step = 0;
        move(0);
        draw();
    }

    private static function unsignedOf(id:Number):Number {
        return id < 0 ? id + 4294967296 : id;
    }

    // The number of the mask a wipe identifier names, -1 for a move.
    private static function maskNumberOf(id:Number):int {
        if (isNaN(id)) {
            return -1;
        }
        return int(Math.floor(unsignedOf(id)) % 16) - 1;
    }

    // The mask of a wipe identifier stretched over the view, null for a
    // move, a mask the transitions image lacks or a view without area.
    private function wipeLevelsOf(id:Number, w:Number, h:Number):BitmapData {
        var number:int = maskNumberOf(id);
        var width:int = Math.round(w);
        var height:int = Math.round(h);
        if (number < 0 || width < 1 || height < 1) {
            return null;
        }
        var strip:BitmapData = null;
        try {
            var made:Class = getDefinitionByName("qx.transitions.transitions_gif") as Class;
            strip = new made() as BitmapData;
        } catch (error:Error) {
            strip = null;
        }
        if (strip == null) {
            return null;
        }
        var size:int = strip.height;
        if (size < 1 || (number + 1) * size > strip.width) {
            strip.dispose();
            return null;
        }
        var cell:BitmapData = new BitmapData(size, size, false, 0);
        cell.copyPixels(strip, new Rectangle(number * size, 0, size, size), new Point(0, 0));
        strip.dispose();
        var levels:BitmapData = new BitmapData(width, height, false, 0);
        levels.draw(cell, new Matrix(width / size, 0, 0, height / size, 0, 0), null, null, null, true);
        cell.dispose();
        return levels;
    }

    // Clears the held picture where the wipe has reached at the part of its
    // time.
    private function wipeTo(part:Number):void {
        var level:int = int(Math.floor(part * 256));
        var area:Rectangle = new Rectangle(0, 0, wipePicture.width, wipePicture.height);
        if (wipeReversed) {
            wipePicture.threshold(wipeLevels, area, new Point(0, 0), ">", 255 - level, 0, 0xFF, false);
        } else {
            wipePicture.threshold(wipeLevels, area, new Point(0, 0), "<", level, 0, 0xFF, false);
        }
    }

    // The wipe under way, if any, goes with its pictures.
    private function endWipe():void {
        if (cover != null && cover.parent == slides) {
            slides.removeChild(cover);
        }
        cover = null;
        if (wipePicture != null) {
            wipePicture.dispose();
            wipeLevels.dispose();
        }
        wipePicture = null;
        wipeLevels = null;
    }

    private function pictureLoaded(e:Event):void {
        var loader:Loader = LoaderInfo(e.target).loader;
        place(loader, loader.content.width, loader.content.height, loadMode);
    }

    // Fits (0), fills (1) or centres at its size (2) a picture in the view.
    private function place(picture:DisplayObject, w:Number, h:Number, mode:int):void {
        var vw:Number = componentWidth;
        var vh:Number = viewHeight();
        var scale:Number = 1;
        if (w > 0 && h > 0) {
            if (mode == 0) {
                scale = Math.min(vw / w, vh / h);
            } else if (mode == 1) {
                scale = Math.max(vw / w, vh / h);
            }
        }
        picture.scaleX = scale;
        picture.scaleY = scale;
        picture.x = Math.round((vw - w * scale) / 2);
        picture.y = Math.round((vh - h * scale) / 2);
    }

    // The new slide at the part of its transition: a fade, or sliding in
    // from the right, the bottom, the left or the top.
    private function move(part:Number):void {
        if (current == null) {
            return;
        }
        var w:Number = componentWidth;
        var h:Number = viewHeight();
        current.alpha = 1;
        current.x = 0;
        current.y = 0;
        if (wipePicture != null) {
            if (part >= 1) {
                endWipe();
            } else {
                wipeTo(part);
            }
        } else if (kind == 0) {
            current.alpha = part;
        } else if (kind == 1) {
            current.x = Math.round(w * (1 - part));
        } else if (kind == 2) {
            current.y = Math.round(h * (1 - part));
        } else if (kind == 3) {
            current.x = Math.round(-w * (1 - part));
        } else {
            current.y = Math.round(-h * (1 - part));
        }
    }

    private function tick(e:Event):void {
        if (step < 0 || current == null) {
            return;
        }
        step++;
        move(Math.min(1, step / frames));
        if (step >= frames && previous != null && previous.parent == slides) {
            slides.removeChild(previous);
            previous = null;
        }
        if (step >= frames + still) {
            showNext(1);
        }
    }

    private function showCaptions(list:XML, w:Number, h:Number):void {
        while (captions.numChildren > 0) {
            captions.removeChildAt(0);
        }
        if (list == null) {
            return;
        }
        var boxes:XMLList = list.children();
        for (var i:int = 0; i < boxes.length(); i++) {
            var o:XML = boxes[i];
            var box:Sprite = new Sprite();
            var r:Number = Number(o.@cradius);
            var bw:Number = Number(o.@width);
            var bh:Number = Number(o.@height);
            box.x = Number(o.@x);
            box.y = Number(o.@y);
            box.graphics.lineStyle(1, uint(Number(String(o.@line))));
            box.graphics.beginFill(uint(Number(String(o.@fill))));
            box.graphics.drawRoundRect(0, 0, bw, bh, r * 2, r * 2);
            box.graphics.endFill();
            var field:TextField = new TextField();
            field.x = 2;
            field.y = 2;
            field.width = Math.max(1, bw - 4);
            field.height = Math.max(1, bh - 4);
            field.multiline = true;
            field.wordWrap = true;
            field.selectable = false;
            if (defaultTextFormat != null) {
                field.defaultTextFormat = defaultTextFormat;
            }
            field.text = String(o.@text);
            box.addChild(field);
            var link:String = String(o.@link);
            if (link != "") {
                box.buttonMode = true;
                box.mouseChildren = false;
                box.name = link;
                box.addEventListener(MouseEvent.CLICK, captionClicked);
            }
            captions.addChild(box);
        }
    }

    private function captionClicked(e:MouseEvent):void {
        navigateToURL(new URLRequest(Sprite(e.currentTarget).name), "_blank");
    }

    override protected function draw():void {
        var w:Number = componentWidth;
        var h:Number = viewHeight();
        graphics.clear();
        graphics.beginFill(colorAt(0, 0xfcfcfc));
        graphics.drawRect(0, 0, w, componentHeight);
        graphics.endFill();
        masker.graphics.clear();
        masker.graphics.beginFill(0);
        masker.graphics.drawRect(0, 0, w, h);
        masker.graphics.endFill();
        back.visible = navigation;
        next.visible = navigation;
        back.graphics.clear();
        next.graphics.clear();
        if (!navigation) {
            return;
        }
        var size:Number = NAVIGATION - 2;
        // The skin's player buttons, kept in their proportions.
        var picture:BitmapData = skinImage("mp_previous_png");
        var wide:Number = picture != null ? Math.round(size * picture.width / Math.max(1, picture.height)) : size;
        if (drawSkinImageScaled(back.graphics, "mp_previous_png", w / 2 - wide - 2, h + 1, wide, size)
            && drawSkinImageScaled(next.graphics, "mp_next_png", w / 2 + 2, h + 1, wide, size)) {
            return;
        }
        back.graphics.clear();
        var face:uint = colorAt(5, 0xdfe7f1);
        var arrow:uint = colorAt(1, 0x8399bb);
        drawBevelBox(back.graphics, w / 2 - size - 2, h + 1, size, size, face, false);
        drawBevelBox(next.graphics, w / 2 + 2, h + 1, size, size, face, false);
        back.graphics.beginFill(arrow);
        back.graphics.moveTo(w / 2 - 6, h + 5);
        back.graphics.lineTo(w / 2 - 6, h + size - 3);
        back.graphics.lineTo(w / 2 - size + 2, h + 1 + size / 2);
        back.graphics.endFill();
        next.graphics.beginFill(arrow);
        next.graphics.moveTo(w / 2 + 6, h + 5);
        next.graphics.lineTo(w / 2 + 6, h + size - 3);
        next.graphics.lineTo(w / 2 + size - 2, h + 1 + size / 2);
        next.graphics.endFill();
    }
}
}
