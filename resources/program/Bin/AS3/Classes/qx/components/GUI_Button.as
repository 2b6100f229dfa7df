package qx.components {
import flash.display.DisplayObjectContainer;
import flash.display.MovieClip;
import flash.display.SimpleButton;
import flash.events.MouseEvent;

// The class of a button drawn in the program: the player makes its up,
// over, down and hit states from the button's definition; this class adds
// the hand cursor and the mouse events of the button's actions. A
// generated subclass connects its handlers in __setup, which runs when the
// button is made. The actions' timeline statements (play, stop, go to a
// frame) act on the timeline that holds the button.
public class GUI_Button extends SimpleButton {
    private var dragOverHandlers:Array = [];
    private var dragOutHandlers:Array = [];

    public function GUI_Button() {
        super();
        useHandCursor = true;
        addEventListener(MouseEvent.ROLL_OVER, rolledOver);
        addEventListener(MouseEvent.ROLL_OUT, rolledOut);
        __setup();
    }

    // Connects the handlers; the generated subclass overrides it.
    protected function __setup():void {
    }

    // Pressed and released over the button.
    public function addClickListener(handler:Function):void {
        addEventListener(MouseEvent.CLICK, handler);
    }

    public function addDoubleClickListener(handler:Function):void {
        doubleClickEnabled = true;
        addEventListener(MouseEvent.DOUBLE_CLICK, handler);
    }

    public function addRollOverListener(handler:Function):void {
        addEventListener(MouseEvent.ROLL_OVER, handler);
    }

    public function addRollOutListener(handler:Function):void {
        addEventListener(MouseEvent.ROLL_OUT, handler);
    }

    // The mouse comes over the button with its button held down.
    public function addDragOverListener(handler:Function):void {
        dragOverHandlers.push(handler);
    }

    // The mouse leaves the button with its button held down.
    public function addDragOutListener(handler:Function):void {
        dragOutHandlers.push(handler);
    }

    // The timeline that holds the button, or null while it is on none.
    protected function holder():MovieClip {
        var container:DisplayObjectContainer = parent;
        return container as MovieClip;
    }

    public function play():void {
        var clip:MovieClip = holder();
        if (clip != null) {
            clip.play();
        }
    }

    public function stop():void {
        var clip:MovieClip = holder();
        if (clip != null) {
            clip.stop();
        }
    }

    public function gotoAndPlay(frame:Object, scene:String = null):void {
        var clip:MovieClip = holder();
        if (clip != null) {
            clip.gotoAndPlay(frame, scene);
        }
    }

    public function gotoAndStop(frame:Object, scene:String = null):void {
        var clip:MovieClip = holder();
        if (clip != null) {
            clip.gotoAndStop(frame, scene);
        }
    }

    public function nextFrame():void {
        var clip:MovieClip = holder();
        if (clip != null) {
            clip.nextFrame();
        }
    }

    public function prevFrame():void {
        var clip:MovieClip = holder();
        if (clip != null) {
            clip.prevFrame();
        }
    }

    private function rolledOver(e:MouseEvent):void {
        if (e.buttonDown) {
            callAll(dragOverHandlers, e);
        }
    }

    private function rolledOut(e:MouseEvent):void {
        if (e.buttonDown) {
            callAll(dragOutHandlers, e);
        }
    }

    private function callAll(handlers:Array, e:MouseEvent):void {
        for (var i:int = 0; i < handlers.length; i++) {
            var handler:Function = handlers[i];
            handler(e);
        }
    }
}
}
