package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import qx.core.UIComponent;

// A colour chooser: a swatch of the selected colour that opens, when
// clicked, a grid of swatches below it (the 216 colours whose red, green
// and blue are each a multiple of 0x33, and a column of greys). A click on
// the grid selects its colour, closes the grid and sends Event.CHANGE; a
// second click on the swatch closes the grid unchanged. The skin's
// cp_swatch frames the chosen colour.
public class ColorPicker extends UIComponent {
    public static const SWATCH:Number = 22;
    public static const CELL:Number = 8;
    public static const COLUMNS:int = 18;
    public static const ROWS:int = 12;

    public var swatch:Sprite;
    public var palette:Sprite;
    private var chosen:uint = 0x000000;

    public function ColorPicker() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = SWATCH;
        componentHeight = SWATCH;
        swatch = new Sprite();
        swatch.buttonMode = true;
        addChild(swatch);
        palette = new Sprite();
        palette.visible = false;
        palette.y = SWATCH + 2;
        addChild(palette);
        swatch.addEventListener(MouseEvent.CLICK, swatchClicked);
        palette.addEventListener(MouseEvent.CLICK, paletteClicked);
        drawPalette();
    }

    public function get selectedColor():uint {
        return chosen;
    }

    public function set selectedColor(value:uint):void {
        chosen = value & 0xffffff;
        invalidate();
    }

    public function get isOpen():Boolean {
        return palette.visible;
    }

    public function open():void {
        palette.visible = true;
    }

    public function close():void {
        palette.visible = false;
    }

    // The colour of the grid's cell in the column and row.
    public static function colorAtCell(column:int, row:int):uint {
        if (column == 0) {
            var grey:uint = uint(Math.round(row * 255 / (ROWS - 1)));
            return (grey << 16) | (grey << 8) | grey;
        }
        var c:int = column - 1;
        if (c >= 17) {
            return 0xffffff;
        }
        // Six blocks of six by six: red picks the block, green the column
        // in it, blue the row.
        var red:int = int(c / 6) + (row >= 6 ? 3 : 0);
        var green:int = c % 6;
        var blue:int = row % 6;
        return (uint(red * 0x33) << 16) | (uint(green * 0x33) << 8) | uint(blue * 0x33);
    }

    private function drawPalette():void {
        var g:Graphics = palette.graphics;
        g.clear();
        g.lineStyle(1, 0x000000);
        g.beginFill(0x000000);
        g.drawRect(0, 0, COLUMNS * CELL + 1, ROWS * CELL + 1);
        g.endFill();
        g.lineStyle();
        for (var row:int = 0; row < ROWS; row++) {
            for (var column:int = 0; column < COLUMNS; column++) {
                g.beginFill(colorAtCell(column, row));
                g.drawRect(column * CELL + 1, row * CELL + 1, CELL - 1, CELL - 1);
                g.endFill();
            }
        }
    }

    override protected function draw():void {
        var g:Graphics = swatch.graphics;
        g.clear();
        if (!drawSkinImage(g, "cp_swatch_png", 0, 0)) {
            drawBevelBox(g, 0, 0, SWATCH, SWATCH, 0xd4d0c8, false);
        }
        g.lineStyle(1, 0x000000);
        g.beginFill(chosen);
        g.drawRect(4, 4, SWATCH - 8, SWATCH - 8);
        g.endFill();
    }

    private function swatchClicked(e:MouseEvent):void {
        if (palette.visible) {
            close();
        } else {
            open();
        }
    }

    private function paletteClicked(e:MouseEvent):void {
        var column:int = int((e.localX - 1) / CELL);
        var row:int = int((e.localY - 1) / CELL);
        if (column < 0 || column >= COLUMNS || row < 0 || row >= ROWS) {
            return;
        }
        chosen = colorAtCell(column, row);
        close();
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }
}
}
