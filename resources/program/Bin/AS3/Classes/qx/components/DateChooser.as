package qx.components {
import flash.display.Graphics;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.MouseEvent;
import flash.text.TextField;
import flash.text.TextFormat;
import qx.core.UIComponent;

// A calendar of one month: a title with the month and year between two
// arrows that turn the month, the initials of the week days and a grid of
// six weeks. A click on a day selects it and sends Event.CHANGE. duotone:
// [dark, light]; the title bar and the selected day take the dark colour,
// the page the light one. The skin's dc_title, dc_previous, dc_next and
// dc_select draw the title bar, its arrows and the selected day.
public class DateChooser extends UIComponent {
    public static const MONTH_NAMES:Array = ["January", "February", "March", "April", "May", "June", "July",
                                             "August", "September", "October", "November", "December"];
    public static const DAY_INITIALS:Array = ["S", "M", "T", "W", "T", "F", "S"];
    public static const TITLE_HEIGHT:Number = 24;
    public static const HEADER_HEIGHT:Number = 18;

    public var selectedDate:Date = null;
    public var titleField:TextField;
    public var previousButton:Sprite;
    public var nextButton:Sprite;
    private var tones:Array = null;
    private var year:int;
    private var month:int;
    private var page:Sprite;
    private var cells:Array = [];
    private var initials:Array = [];

    public function DateChooser() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 176;
        componentHeight = 176;
        var today:Date = new Date();
        year = today.fullYear;
        month = today.month;
        page = new Sprite();
        addChild(page);
        titleField = label(true);
        addChild(titleField);
        previousButton = arrowButton();
        nextButton = arrowButton();
        previousButton.addEventListener(MouseEvent.CLICK, previousClicked);
        nextButton.addEventListener(MouseEvent.CLICK, nextClicked);
        for (var d:int = 0; d < 7; d++) {
            var initial:TextField = label(true);
            initial.text = DAY_INITIALS[d];
            addChild(initial);
            initials.push(initial);
        }
        for (var i:int = 0; i < 42; i++) {
            var cell:Sprite = new Sprite();
            cell.buttonMode = true;
            cell.mouseChildren = false;
            cell.addChild(label(false));
            cell.addEventListener(MouseEvent.CLICK, dayClicked);
            addChild(cell);
            cells.push(cell);
        }
    }

    private function label(bold:Boolean):TextField {
        var field:TextField = new TextField();
        field.selectable = false;
        field.mouseEnabled = false;
        field.defaultTextFormat = new TextFormat("_sans", 11, 0x000000, bold, false, null, null, null, "center");
        return field;
    }

    private function arrowButton():Sprite {
        var button:Sprite = new Sprite();
        button.buttonMode = true;
        addChild(button);
        return button;
    }

    public function get duotone():Array {
        return tones;
    }

    public function set duotone(value:Array):void {
        tones = value;
        invalidate();
    }

    private function dark():uint {
        return tones != null && tones.length > 0 ? uint(tones[0]) : 0x402000;
    }

    private function light():uint {
        return tones != null && tones.length > 1 ? uint(tones[1]) : 0xfff8f0;
    }

    public function get displayedYear():int {
        return year;
    }

    public function get displayedMonth():int {
        return month;
    }

    // Shows the month (0 for January) of the year.
    public function showMonth(y:int, m:int):void {
        var first:Date = new Date(y, m, 1);
        year = first.fullYear;
        month = first.month;
        invalidate();
    }

    public function get daysInMonth():int {
        return new Date(year, month + 1, 0).date;
    }

    // The week day (0 for Sunday) of the first of the month shown.
    public function get firstWeekday():int {
        return new Date(year, month, 1).day;
    }

    // The cell of a day of the month shown; null for no such day.
    public function dayCell(day:int):Sprite {
        if (day < 1 || day > daysInMonth) {
            return null;
        }
        return cells[firstWeekday + day - 1];
    }

    private function previousClicked(e:MouseEvent):void {
        showMonth(year, month - 1);
    }

    private function nextClicked(e:MouseEvent):void {
        showMonth(year, month + 1);
    }

    private function dayClicked(e:MouseEvent):void {
        var day:int = cells.indexOf(e.currentTarget) - firstWeekday + 1;
        if (day < 1 || day > daysInMonth) {
            return;
        }
        selectedDate = new Date(year, month, day);
        draw();
        dispatchEvent(new Event(Event.CHANGE));
    }

    private function isSelected(day:int):Boolean {
        return selectedDate != null && selectedDate.fullYear == year && selectedDate.month == month
            && selectedDate.date == day;
    }

    override protected function draw():void {
        var w:Number = componentWidth;
        var h:Number = componentHeight;
        var g:Graphics = page.graphics;
        g.clear();
        g.lineStyle(1, dark());
        g.beginFill(light());
        g.drawRect(0, 0, w, h);
        g.endFill();
        g.lineStyle();
        if (!drawSkinFrame(g, "dc_title_png", 0, 0, w, TITLE_HEIGHT, 4)) {
            g.beginFill(dark());
            g.drawRect(0, 0, w, TITLE_HEIGHT);
            g.endFill();
        }
        titleField.text = MONTH_NAMES[month] + " " + year;
        titleField.textColor = light();
        titleField.x = TITLE_HEIGHT;
        titleField.y = 4;
        titleField.width = Math.max(1, w - 2 * TITLE_HEIGHT);
        titleField.height = TITLE_HEIGHT - 4;
        drawArrow(previousButton, 0, true);
        drawArrow(nextButton, w - TITLE_HEIGHT, false);
        var cellWidth:Number = w / 7;
        var cellHeight:Number = (h - TITLE_HEIGHT - HEADER_HEIGHT) / 6;
        for (var d:int = 0; d < 7; d++) {
            var initial:TextField = initials[d];
            initial.x = d * cellWidth;
            initial.y = TITLE_HEIGHT + 1;
            initial.width = cellWidth;
            initial.height = HEADER_HEIGHT;
            initial.textColor = dark();
        }
        var first:int = firstWeekday;
        var days:int = daysInMonth;
        for (var i:int = 0; i < 42; i++) {
            var cell:Sprite = cells[i];
            var day:int = i - first + 1;
            var field:TextField = TextField(cell.getChildAt(0));
            cell.x = (i % 7) * cellWidth;
            cell.y = TITLE_HEIGHT + HEADER_HEIGHT + Math.floor(i / 7) * cellHeight;
            cell.graphics.clear();
            cell.visible = day >= 1 && day <= days;
            if (!cell.visible) {
                continue;
            }
            var chosen:Boolean = isSelected(day);
            if (!chosen || !drawSkinFrame(cell.graphics, "dc_select_png", 1, 1, cellWidth - 2, cellHeight - 2, 4)) {
                cell.graphics.beginFill(chosen ? dark() : light());
                cell.graphics.drawRect(1, 1, cellWidth - 2, cellHeight - 2);
                cell.graphics.endFill();
            }
            field.text = String(day);
            field.textColor = chosen ? light() : dark();
            field.width = cellWidth;
            field.height = cellHeight;
            field.y = Math.max(0, (cellHeight - 17) / 2);
        }
    }

    private function drawArrow(button:Sprite, left:Number, pointsBack:Boolean):void {
        var g:Graphics = button.graphics;
        g.clear();
        g.beginFill(dark(), 0);
        g.drawRect(left, 0, TITLE_HEIGHT, TITLE_HEIGHT);
        g.endFill();
        if (drawSkinImageScaled(g, pointsBack ? "dc_previous_png" : "dc_next_png", left, 0, TITLE_HEIGHT,
                                TITLE_HEIGHT)) {
            return;
        }
        var c:Number = left + TITLE_HEIGHT / 2;
        g.beginFill(light());
        if (pointsBack) {
            g.moveTo(c - 4, TITLE_HEIGHT / 2);
            g.lineTo(c + 3, TITLE_HEIGHT / 2 - 6);
            g.lineTo(c + 3, TITLE_HEIGHT / 2 + 6);
        } else {
            g.moveTo(c + 4, TITLE_HEIGHT / 2);
            g.lineTo(c - 3, TITLE_HEIGHT / 2 - 6);
            g.lineTo(c - 3, TITLE_HEIGHT / 2 + 6);
        }
        g.endFill();
    }
}
}
