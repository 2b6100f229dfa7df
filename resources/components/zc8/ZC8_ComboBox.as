// The list box (boxStyle 1) and the combo box (boxStyle 0) of the placed size
// (width, height). Colours c = [scroll track, scroll bar, face, arrow,
// background, text background, text, selection, selected text]; autoHide 1
// hides the scroll bar while every item shows. setItems(items, multiple,
// format) fills it with {label, value} items; choosing an item calls
// onChange(value). The combo box shows the chosen label and opens its list
// below itself.
_global.ZC8ComboBox = function() {
    if (this.width == undefined) {
        this.width = 100;
    }
    if (this.height == undefined) {
        this.height = this.boxStyle == 0 ? 22 : 100;
    }
    if (this.boxStyle == undefined) {
        this.boxStyle = 1;
    }
    this.items = new Array();
    this.multiple = false;
    this.chosen = new Array();
    this.selectedIndex = -1;
    this.top = 0;
    this.opened = false;
    this.format = new TextFormat();
    this.createEmptyMovieClip("face_mc", 5);
    this.createEmptyMovieClip("rows_mc", 20);
    this.createEmptyMovieClip("up_mc", 21);
    this.createEmptyMovieClip("down_mc", 22);
    this.zc8Field("label_txt", 10);
    var box = this;
    this.face_mc.onRelease = function() {
        if (box.opened) {
            box.close();
        } else {
            box.open();
        }
    };
    this.rows_mc.onRelease = function() {
        box.clickRow(Math.floor(this._ymouse / ZC8ComboBox.ROW));
    };
    this.up_mc.onRelease = function() {
        box.scrollTo(box.top - 1);
    };
    this.down_mc.onRelease = function() {
        box.scrollTo(box.top + 1);
    };
    this.draw();
};
ZC8ComboBox.prototype = new ZC8Base();
ZC8ComboBox.ROW = 20;
ZC8ComboBox.DROPPED = 6;
ZC8ComboBox.prototype.setItems = function(items, multiple, format) {
    this.items = items == undefined ? new Array() : items;
    this.multiple = multiple && this.boxStyle != 0;
    if (format != undefined) {
        this.format = format;
    }
    this.chosen = new Array();
    this.selectedIndex = this.boxStyle == 0 && this.items.length > 0 ? 0 : -1;
    this.top = 0;
    this.draw();
};
ZC8ComboBox.prototype.getLength = function() {
    return this.items.length;
};
ZC8ComboBox.prototype.getItemAt = function(index) {
    return this.items[index];
};
ZC8ComboBox.prototype.getSelectedIndex = function() {
    return this.selectedIndex;
};
ZC8ComboBox.prototype.getSelectedIndices = function() {
    var list = new Array();
    var i;
    for (i = 0; i < this.items.length; i++) {
        if (this.chosen[i] || (!this.multiple && i == this.selectedIndex)) {
            list.push(i);
        }
    }
    return list;
};
ZC8ComboBox.prototype.getSelectedItem = function() {
    return this.selectedIndex < 0 ? undefined : this.items[this.selectedIndex];
};
ZC8ComboBox.prototype.getValue = function() {
    var item = this.getSelectedItem();
    return item == undefined ? undefined : item.value;
};
ZC8ComboBox.prototype.setSelectedIndex = function(index) {
    this.selectedIndex = index >= 0 && index < this.items.length ? index : -1;
    this.chosen = new Array();
    if (this.selectedIndex >= 0) {
        this.chosen[this.selectedIndex] = true;
    }
    this.draw();
};
// The number of rows the list shows: all of the list box's height, or up to
// six below a combo box.
ZC8ComboBox.prototype.rowCount = function() {
    if (this.boxStyle == 0) {
        return Math.max(1, Math.min(ZC8ComboBox.DROPPED, this.items.length));
    }
    return Math.max(1, Math.floor(this.height / ZC8ComboBox.ROW));
};
ZC8ComboBox.prototype.scrollTo = function(top) {
    var last = Math.max(0, this.items.length - this.rowCount());
    this.top = Math.max(0, Math.min(last, top));
    this.draw();
};
ZC8ComboBox.prototype.open = function() {
    if (this.boxStyle != 0) {
        return;
    }
    this.opened = true;
    this.scrollTo(this.selectedIndex - Math.floor(this.rowCount() / 2));
};
ZC8ComboBox.prototype.close = function() {
    this.opened = false;
    this.draw();
};
// A click on a shown row (0 the top one) chooses its item; in a list box that
// takes several, it turns the item's choice on or off.
ZC8ComboBox.prototype.clickRow = function(row) {
    var index = this.top + row;
    if (row < 0 || row >= this.rowCount() || index >= this.items.length) {
        return;
    }
    if (this.multiple) {
        this.chosen[index] = !this.chosen[index];
        this.selectedIndex = this.chosen[index] ? index : -1;
    } else {
        this.chosen = new Array();
        this.chosen[index] = true;
        this.selectedIndex = index;
    }
    this.opened = false;
    this.draw();
    if (this.onChange != undefined) {
        this.onChange(this.getValue());
    }
};
ZC8ComboBox.prototype.drawRows = function(y0, rows) {
    var mc = this.rows_mc;
    var row = ZC8ComboBox.ROW;
    var scrolls = this.items.length > rows;
    var barShown = scrolls || (this.autoHide == 0 && this.boxStyle != 0);
    var bar = barShown ? 16 : 0;
    var textWidth = this.width - bar;
    mc._y = y0;
    this.up_mc._y = y0;
    this.down_mc._y = y0;
    this.zc8Box(mc, 0, 0, textWidth, rows * row, this.zc8Color(5, 0xFFFFFF), 0x808080, true);
    var i;
    for (i = 0; i < rows; i++) {
        var index = this.top + i;
        var name = "row" + i + "_txt";
        if (mc[name] == undefined) {
            mc.createTextField(name, 10 + i, 0, 0, 10, 10);
            mc[name].selectable = false;
        }
        var field = mc[name];
        field._visible = true;
        var picked = index < this.items.length && (this.chosen[index] || index == this.selectedIndex);
        if (picked) {
            mc.lineStyle();
            mc.beginFill(this.zc8Color(7, 0x3399FF), 100);
            mc.moveTo(1, i * row + 1);
            mc.lineTo(textWidth - 1, i * row + 1);
            mc.lineTo(textWidth - 1, (i + 1) * row);
            mc.lineTo(1, (i + 1) * row);
            mc.endFill();
        }
        field.text = index < this.items.length ? this.items[index].label : "";
        this.format.color = picked ? this.zc8Color(8, 0xFFFFFF) : this.zc8Color(6, 0x000000);
        field.setTextFormat(this.format);
        field._x = 2;
        field._y = i * row;
        field._width = Math.max(1, textWidth - 4);
        field._height = row;
    }
    for (i = rows; mc["row" + i + "_txt"] != undefined; i++) {
        mc["row" + i + "_txt"]._visible = false;
    }
    this.up_mc._visible = barShown;
    this.down_mc._visible = barShown;
    if (barShown) {
        var half = rows * row / 2;
        var track = this.zc8Color(0, 0xEEEEEE);
        var face = scrolls ? this.zc8Color(2, 0xD4D0C8) : track;
        this.zc8Box(this.up_mc, textWidth, 0, bar, half, face, this.zc8Color(1, 0xC0C0C0), false);
        this.zc8Box(this.down_mc, textWidth, half, bar, half, face, this.zc8Color(1, 0xC0C0C0), false);
        this.zc8Arrow(this.up_mc, textWidth + bar / 2, half / 2, 1, this.zc8Color(3, 0x000000));
        this.zc8Arrow(this.down_mc, textWidth + bar / 2, half * 1.5, 2, this.zc8Color(3, 0x000000));
    }
};
ZC8ComboBox.prototype.draw = function() {
    this.face_mc.clear();
    this.rows_mc.clear();
    this.up_mc.clear();
    this.down_mc.clear();
    var field = this.label_txt;
    if (this.boxStyle != 0) {
        field._visible = false;
        this.clear();
        this.zc8Box(this, 0, 0, this.width, this.height, this.zc8Color(4, 0xFFFFFF), 0x808080, true);
        this.drawRows(0, this.rowCount());
        return;
    }
    // The closed combo box: the chosen label and the button that opens the list.
    var h = this.height;
    var button = Math.min(h, 20);
    this.clear();
    this.zc8Box(this, 0, 0, this.width - button, h, this.zc8Color(5, 0xFFFFFF), 0x808080, true);
    this.zc8Box(this.face_mc, this.width - button, 0, button, h, this.zc8Color(2, 0xD4D0C8), 0x808080, this.opened);
    this.zc8Arrow(this.face_mc, this.width - button / 2, h / 2, 2, this.zc8Color(3, 0x000000));
    var item = this.getSelectedItem();
    field._visible = true;
    field.text = item == undefined ? "" : item.label;
    this.format.color = this.zc8Color(6, 0x000000);
    field.setTextFormat(this.format);
    field._x = 2;
    field._width = Math.max(1, this.width - button - 4);
    field._height = field.textHeight + 4;
    field._y = Math.round((h - field._height) / 2);
    this.rows_mc._visible = this.opened;
    this.up_mc._visible = false;
    this.down_mc._visible = false;
    if (this.opened) {
        this.drawRows(h, this.rowCount());
    }
};
Object.registerClass("ZC8_ComboBox", ZC8ComboBox);
