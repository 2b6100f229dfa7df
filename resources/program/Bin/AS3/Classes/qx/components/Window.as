package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFormat;
import qx.core.ButtonPart;
import qx.core.UIComponent;

// A window: a title bar with the title and a close button over a pane
// that holds the window's content (add children to content). Dragging the
// title bar moves the window; the close button hides it and sends
// Event.CLOSE. The title is the instance name until one is given. The
// skin's panel, win_title and win_close draw the pane, the bar and the
// button (win_close_over pointed at, win_close_down pressed).
public class Window extends UIComponent {
    public static const TITLE_HEIGHT:Number = 22;

    public var titleBar:Sprite;
    public var closeButton:ButtonPart;
    public var content:Sprite;
    private var pane:Sprite;
    private var titleField:TextField;
    private var titleText:String = null;
    private var grabX:Number = 0;
    private var grabY:Number = 0;
    private var dragging:Boolean = false;

    public function Window() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 75;
        componentHeight = 150;
        pane = new Sprite();
        addChild(pane);
        content = new Sprite();
        content.y = TITLE_HEIGHT;
        addChild(content);
        titleBar = new Sprite();
        addChild(titleBar);
        titleField = new TextField();
        titleField.selectable = false;
        titleField.mouseEnabled = false;
        titleField.defaultTextFormat = new TextFormat("_sans", 12, 0xffffff, true);
        titleBar.addChild(titleField);
        closeButton = new ButtonPart(invalidate);
        closeButton.buttonMode = true;
        addChild(closeButton);
        titleBar.addEventListener(MouseEvent.MOUSE_DOWN, grabbed);
        closeButton.addEventListener(MouseEvent.CLICK, closeClicked);
    }

    public function get title():String {
        return titleText == null ? name : titleText;
    }

    public function set title(value:String):void {
        titleText = value;
        invalidate();
    }

    public function get isDragging():Boolean {
        return dragging;
    }

    public function close():void {
        visible = false;
        dispatchEvent(new Event(Event.CLOSE));
    }

    private function closeClicked(e:MouseEvent):void {
        close();
    }

    private function grabbed(e:MouseEvent):void {
        dragging = true;
        grabX = e.stageX - x;
        grabY = e.stageY - y;
        if (stage != null) {
            stage.addEventListener(MouseEvent.MOUSE_MOVE, dragged);
            stage.addEventListener(MouseEvent.MOUSE_UP, dropped);
        }
    }

    private function dragged(e:MouseEvent):void {
        if (dragging) {
            x = e.stageX - grabX;
            y = e.stageY - grabY;
        }
    }

    private function dropped(e:MouseEvent):void {
        dragging = false;
        if (stage != null) {
            stage.removeEventListener(MouseEvent.MOUSE_MOVE, dragged);
            stage.removeEventListener(MouseEvent.MOUSE_UP, dropped);
        }
    }

    override protected function draw():void {
        var w:Number = componentWidth;
        var h:Number = componentHeight;
        var g:Graphics = pane.graphics;
        g.clear();
        if (!drawSkinFrame(g, "panel_png", 0, 0, w, h, 4)) {
            g.lineStyle(1, 0x203050);
            g.beginFill(0xf4f4f4);
            g.drawRect(0, 0, w, h);
            g.endFill();
        }
        g = titleBar.graphics;
        g.clear();
        if (!drawSkinFrame(g, "win_title_png", 0, 0, w, TITLE_HEIGHT, 5)) {
            g.lineStyle(1, 0x203050);
            g.beginFill(0x305080);
            g.drawRect(0, 0, w, TITLE_HEIGHT);
            g.endFill();
        }
        titleField.text = title == null ? "" : title;
        titleField.x = 4;
        titleField.y = 2;
        titleField.width = Math.max(1, w - TITLE_HEIGHT - 6);
        titleField.height = TITLE_HEIGHT - 2;
        g = closeButton.graphics;
        g.clear();
        var left:Number = w - TITLE_HEIGHT + 3;
        if (drawPartImage(g, closeButton, "win_close", left, 3, TITLE_HEIGHT - 6, TITLE_HEIGHT - 6)) {
            return;
        }
        drawBevelBox(g, left, 3, TITLE_HEIGHT - 6, TITLE_HEIGHT - 6, 0xd4d0c8, closeButton.pressed);
        g.lineStyle(2, 0x000000);
        g.moveTo(left + 4, 7);
        g.lineTo(left + TITLE_HEIGHT - 10, TITLE_HEIGHT - 7);
        g.moveTo(left + TITLE_HEIGHT - 10, 7);
        g.lineTo(left + 4, TITLE_HEIGHT - 7);
    }
}
}
