package qx.components {
import flash.display.DisplayObject;
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import qx.components.ScrollBar;
import qx.core.UIComponent;

// A framed view of one display object (source) with a vertical and a
// horizontal scroll bar that move it when it is larger than the view.
// colors: [scroll track, scroll thumb, arrow buttons' face, arrows,
// background, ...]; the view's own surface is backgroundColor. The skin's
// panel frames the view; the bars wear the pane's skin.
public class ScrollPane extends UIComponent {
    public var vScrollBar:ScrollBar;
    public var hScrollBar:ScrollBar;
    public var backgroundColor:uint = 0xffffff;

    protected var view:Sprite;
    private var viewMask:Sprite;
    private var shown:DisplayObject = null;
    private var drawing:Boolean = false;

    public function ScrollPane() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 200;
        componentHeight = 200;
        view = new Sprite();
        viewMask = new Sprite();
        addChild(view);
        addChild(viewMask);
        view.mask = viewMask;
        vScrollBar = new ScrollBar();
        hScrollBar = new ScrollBar();
        hScrollBar.orientation = ScrollBar.HORIZONTAL;
        vScrollBar.lineScrollSize = 20;
        hScrollBar.lineScrollSize = 20;
        addChild(vScrollBar);
        addChild(hScrollBar);
        vScrollBar.addEventListener(Event.SCROLL, scrolled);
        hScrollBar.addEventListener(Event.SCROLL, scrolled);
    }

    // What the pane shows; the former one goes.
    public function get source():DisplayObject {
        return shown;
    }

    public function set source(value:DisplayObject):void {
        if (shown != null && shown.parent == view) {
            view.removeChild(shown);
        }
        shown = value;
        if (shown != null) {
            view.addChild(shown);
        }
        vScrollBar.scrollPosition = 0;
        hScrollBar.scrollPosition = 0;
        invalidate();
    }

    // Draws again, for content whose size changed.
    public function update():void {
        invalidate();
    }

    // The size of what is shown.
    protected function contentWidth():Number {
        return shown == null ? 0 : shown.width;
    }

    protected function contentHeight():Number {
        return shown == null ? 0 : shown.height;
    }

    override protected function draw():void {
        if (drawing) {
            return;
        }
        drawing = true;
        var bar:Number = 16;
        var w:Number = componentWidth - 2;
        var h:Number = componentHeight - 2;
        var tall:Boolean = contentHeight() > h;
        var wide:Boolean = contentWidth() > (tall ? w - bar : w);
        if (wide && !tall) {
            tall = contentHeight() > h - bar;
        }
        var viewWidth:Number = Math.max(1, tall ? w - bar : w);
        var viewHeight:Number = Math.max(1, wide ? h - bar : h);
        var g:Graphics = graphics;
        g.clear();
        if (!drawSkinFrame(g, "panel_png", 0, 0, componentWidth, componentHeight, 4)) {
            g.lineStyle(1, 0x808080);
            g.beginFill(colorAt(4, 0xffffff));
            g.drawRect(0, 0, componentWidth, componentHeight);
            g.endFill();
        }
        g.lineStyle();
        g.beginFill(backgroundColor);
        g.drawRect(1, 1, viewWidth, viewHeight);
        g.endFill();
        var m:Graphics = viewMask.graphics;
        m.clear();
        m.beginFill(0);
        m.drawRect(1, 1, viewWidth, viewHeight);
        m.endFill();
        var barColors:Array = [colorAt(0, 0xeeeeee), colorAt(1, 0xc0c0c0), colorAt(2, 0xd4d0c8), colorAt(3, 0)];
        vScrollBar.wearSkin(skinPackage());
        hScrollBar.wearSkin(skinPackage());
        vScrollBar.colors = barColors;
        hScrollBar.colors = barColors;
        vScrollBar.bevel = bevel;
        hScrollBar.bevel = bevel;
        vScrollBar.visible = tall;
        hScrollBar.visible = wide;
        vScrollBar.x = 1 + viewWidth;
        vScrollBar.y = 1;
        vScrollBar.setSize(bar, viewHeight);
        vScrollBar.setScrollProperties(viewHeight, 0, Math.max(0, contentHeight() - viewHeight));
        hScrollBar.x = 1;
        hScrollBar.y = 1 + viewHeight;
        hScrollBar.setSize(viewWidth, bar);
        hScrollBar.setScrollProperties(viewWidth, 0, Math.max(0, contentWidth() - viewWidth));
        view.x = 1 - hScrollBar.scrollPosition;
        view.y = 1 - vScrollBar.scrollPosition;
        drawing = false;
    }

    private function scrolled(e:Event):void {
        view.x = 1 - hScrollBar.scrollPosition;
        view.y = 1 - vScrollBar.scrollPosition;
    }
}
}
