package qx.components {
import flash.display.MovieClip;
import flash.events.MouseEvent;

// A clip that acts as a button: the hand cursor, and the mouse events of
// the button's actions. A generated subclass connects its handlers in
// __setup, which runs when the button is made.
public class GUI_Button extends MovieClip {
    private var dragOverHandlers:Array = [];
    private var dragOutHandlers:Array = [];

    public function GUI_Button() {
        super();
        buttonMode = true;
        useHandCursor = true;
        mouseChildren = false;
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
