package qx.components {
import flash.display.BitmapData;
import flash.display.Graphics;
import flash.display.MovieClip;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.geom.Rectangle;
import flash.text.TextField;
import qx.core.AssetManager;
import qx.core.UIComponent;

// A vertical scroll bar beside a text field. The generated subclass gives
// it the field in __setup, which runs at the first frame the bar is on the
// stage, when the fields of that frame exist; the skin's set-up may set
// colors and sizes first. The track and the slider wear the skin's
// sb_track and sb_thumb_v images when the skin named before the field is
// given has them, else they are drawn in the colours.
public class GUI_TextFieldScrollBar extends MovieClip {
    // Track fill, slider fill, track border and slider border, as 0xRRGGBB.
    public var colors:Array = [0xeeeeee, 0x999999, 0xcccccc, 0x666666];
    // The border thickness and the least length of the slider, in pixels.
    public var sizes:Array = [2, 45];
    // The width of the bar in pixels.
    public var barWidth:int = 16;

    private var field:TextField = null;
    private var track:Sprite = null;
    private var slider:Sprite = null;
    private var dragging:Boolean = false;
    private var setUp:Boolean = false;
    // The package of the skin's image classes, as the set-up named it.
    private var skinPrefix:String = "";
    private var skinImages:Object = null;

    public function GUI_TextFieldScrollBar() {
        super();
        addEventListener(Event.ENTER_FRAME, firstFrame);
    }

    // Ties the bar to its field; the generated subclass overrides it.
    protected function __setup():void {
    }

    private function firstFrame(e:Event):void {
        removeEventListener(Event.ENTER_FRAME, firstFrame);
        if (!setUp) {
            setUp = true;
            __setup();
        }
    }

    // Places the bar at the right edge of the field and follows its
    // scrolling; null leaves the bar empty.
    public function setTextField(textField:TextField):void {
        if (field != null) {
            field.removeEventListener(Event.SCROLL, fieldScrolled);
            field.removeEventListener(Event.CHANGE, fieldScrolled);
        }
        field = textField;
        if (skinPrefix != AssetManager.namePrefix) {
            skinPrefix = AssetManager.namePrefix;
            skinImages = null;
        }
        if (field == null) {
            return;
        }
        x = field.x + field.width;
        y = field.y;
        field.addEventListener(Event.SCROLL, fieldScrolled);
        field.addEventListener(Event.CHANGE, fieldScrolled);
        draw();
    }

    private function draw():void {
        if (track == null) {
            track = new Sprite();
            slider = new Sprite();
            slider.buttonMode = true;
            slider.addEventListener(MouseEvent.MOUSE_DOWN, sliderPressed);
            addChild(track);
            addChild(slider);
        }
        drawPart(track.graphics, "sb_track_png", field.height, colors[0], colors[2]);
        drawPart(slider.graphics, "sb_thumb_v_png", sliderLength(), colors[1], colors[3]);
        placeSlider();
    }

    // The part, barWidth wide and length long: the skin's image cut in nine
    // (its corners kept), or without it a box of the fill and border colours.
    private function drawPart(g:Graphics, image:String, length:Number, fill:uint, border:uint):void {
        g.clear();
        if (skinImages == null) {
            skinImages = new Object();
        }
        if (skinImages[image] === undefined) {
            skinImages[image] = AssetManager.getBitmapDataOf(skinPrefix, image);
        }
        var picture:BitmapData = skinImages[image] as BitmapData;
        if (picture != null) {
            UIComponent.paintFrame(g, picture, 0, 0, barWidth, length, 4);
            return;
        }
        g.lineStyle(sizes[0], border);
        g.beginFill(fill);
        g.drawRect(0, 0, barWidth, length);
        g.endFill();
    }

    // The slider shows the visible part of the text, and is never
    // shorter than the least length nor longer than the track.
    private function sliderLength():Number {
        var lines:int = field.maxScrollV + field.bottomScrollV - field.scrollV;
        var length:Number = field.height;
        if (lines > 0) {
            length = field.height * (field.bottomScrollV - field.scrollV + 1) / lines;
        }
        var least:Number = sizes[1];
        if (length < least) {
            length = least;
        }
        if (length > field.height) {
            length = field.height;
        }
        return length;
    }

    private function room():Number {
        return field.height - slider.height;
    }

    private function placeSlider():void {
        if (field.maxScrollV <= 1) {
            slider.y = 0;
            return;
        }
        slider.y = room() * (field.scrollV - 1) / (field.maxScrollV - 1);
    }

    private function fieldScrolled(e:Event):void {
        if (!dragging) {
            draw();
        }
    }

    private function sliderPressed(e:MouseEvent):void {
        dragging = true;
        slider.startDrag(false, new Rectangle(0, 0, 0, room()));
        stage.addEventListener(MouseEvent.MOUSE_UP, sliderReleased);
        addEventListener(Event.ENTER_FRAME, followSlider);
    }

    private function followSlider(e:Event):void {
        var space:Number = room();
        if (space > 0) {
            field.scrollV = 1 + Math.round((field.maxScrollV - 1) * slider.y / space);
        }
    }

    private function sliderReleased(e:MouseEvent):void {
        dragging = false;
        slider.stopDrag();
        stage.removeEventListener(MouseEvent.MOUSE_UP, sliderReleased);
        removeEventListener(Event.ENTER_FRAME, followSlider);
        followSlider(null);
        placeSlider();
    }
}
}
