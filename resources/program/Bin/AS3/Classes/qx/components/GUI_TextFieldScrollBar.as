package qx.components {
import flash.display.MovieClip;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.geom.Rectangle;
import flash.text.TextField;

// A vertical scroll bar beside a text field. The generated subclass gives
// it the field in __setup, which runs at the first frame the bar is on the
// stage, when the fields of that frame exist; the skin's set-up may set
// colors and sizes first.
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
        var border:int = sizes[0];
        track.graphics.clear();
        track.graphics.lineStyle(border, colors[2]);
        track.graphics.beginFill(colors[0]);
        track.graphics.drawRect(0, 0, barWidth, field.height);
        track.graphics.endFill();
        slider.graphics.clear();
        slider.graphics.lineStyle(border, colors[3]);
        slider.graphics.beginFill(colors[1]);
        slider.graphics.drawRect(0, 0, barWidth, sliderLength());
        slider.graphics.endFill();
        placeSlider();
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
