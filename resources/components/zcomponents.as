// The program's own ActionScript 1 components, for movies of SWF version 6
// and 7 and up to 8: their code is copied into the first frame of every
// ActionScript 1/2 movie that has components set up by frame scripts. A
// placed clip becomes a component with clip.zConvertMC(className, values);
// the frame script then sets its size, position, label, items, style
// (a ZStyleFormat shared by the movie's components) and handler (onClick of
// a push button, onChange of a check box and a list box); a scroll pane
// loads its picture or SWF file with loadContent.

if (_global.ZStyleFormat == undefined) {

_global.ZStyleFormat = function() {
    this.gradient = false;
    this.liquid = false;
    this.shaded = false;
    this.arrow = 0x000000;
    this.background = 0xFFFFFF;
    this.border = 0x808080;
    this.check = 0x000000;
    this.face = 0xD4D0C8;
    this.scrollBar = 0xC0C0C0;
    this.scrollTrack = 0xEEEEEE;
    this.selection = 0x3399FF;
    this.textColor = 0x000000;
    this.textSelected = 0xFFFFFF;
    this.textFont = "Arial";
    this.textSize = 12;
};

// The clip becomes an instance of the component class: it takes the
// class's methods, the values given, and runs the class's set-up.
MovieClip.prototype.zConvertMC = function(className, values) {
    var kind = _global[className];
    if (kind == undefined) {
        return false;
    }
    this.__proto__ = kind.prototype;
    if (values != undefined) {
        for (var key in values) {
            this[key] = values[key];
        }
    }
    this.zInit();
    return true;
};
ASSetPropFlags(MovieClip.prototype, "zConvertMC", 1);

// Shared drawing of the components.
_global.ZComponent = function() {
};
ZComponent.prototype = new MovieClip();
ZComponent.prototype.zInit = function() {
    if (this.style == undefined) {
        this.style = new ZStyleFormat();
    }
    if (this.width == undefined) {
        this.width = 100;
    }
    if (this.height == undefined) {
        this.height = 22;
    }
    this.zMakeParts();
    this.draw();
};
ZComponent.prototype.zMakeParts = function() {
};
ZComponent.prototype.draw = function() {
};
ZComponent.prototype.setSize = function(w, h) {
    this.width = w;
    this.height = h;
    this.draw();
};
ZComponent.prototype.setStyle = function(style) {
    if (style != undefined) {
        this.style = style;
        this.draw();
    }
};
ZComponent.prototype.zTextFormat = function(color) {
    var format = new TextFormat();
    format.font = this.style.textFont;
    format.size = this.style.textSize;
    format.color = color;
    return format;
};
// A filled box with a border; shaded, a lighter top edge.
ZComponent.prototype.zBox = function(mc, x, y, w, h, fill, line) {
    mc.lineStyle(1, line, 100);
    mc.beginFill(fill, 100);
    mc.moveTo(x, y);
    mc.lineTo(x + w, y);
    mc.lineTo(x + w, y + h);
    mc.lineTo(x, y + h);
    mc.lineTo(x, y);
    mc.endFill();
    if (this.style.shaded) {
        mc.lineStyle(1, 0xFFFFFF, 60);
        mc.moveTo(x + 1, y + h - 1);
        mc.lineTo(x + 1, y + 1);
        mc.lineTo(x + w - 1, y + 1);
    }
};
ZComponent.prototype.zText = function(name, depth) {
    this.createTextField(name, depth, 0, 0, 10, 10);
    var field = this[name];
    field.selectable = false;
    field.autoSize = false;
    return field;
};

// Push button: a face with a centred label; a click calls onClick.
_global.ZPushButton = function() {
};
ZPushButton.prototype = new ZComponent();
ZPushButton.prototype.zMakeParts = function() {
    this.labelText = "";
    this.zText("label_txt", 10);
    this.useHandCursor = true;
};
ZPushButton.prototype.setLabel = function(text) {
    this.labelText = text;
    this.draw();
};
ZPushButton.prototype.getLabel = function() {
    return this.labelText;
};
ZPushButton.prototype.draw = function() {
    this.clear();
    this.zBox(this, 0, 0, this.width, this.height, this.pressed ? this.style.border : this.style.face,
              this.style.border);
    var field = this.label_txt;
    var format = this.zTextFormat(this.style.textColor);
    format.align = "center";
    field.text = this.labelText;
    field.setTextFormat(format);
    field._width = this.width;
    field._height = field.textHeight + 4;
    field._y = Math.round((this.height - field._height) / 2);
};
ZPushButton.prototype.onPress = function() {
    this.pressed = true;
    this.draw();
};
ZPushButton.prototype.onRelease = function() {
    this.pressed = false;
    this.draw();
    if (this.onClick != undefined) {
        this.onClick();
    }
};
ZPushButton.prototype.onReleaseOutside = function() {
    this.pressed = false;
    this.draw();
};

// Check box: a box with a mark and the label beside it; a click turns the
// mark on or off and calls onChange.
_global.ZCheckBox = function() {
};
ZCheckBox.prototype = new ZComponent();
ZCheckBox.prototype.zMakeParts = function() {
    this.labelText = "";
    this.checked = false;
    this.createEmptyMovieClip("box_mc", 5);
    this.zText("label_txt", 10);
};
ZCheckBox.prototype.setLabel = function(text) {
    this.labelText = text;
    this.draw();
};
ZCheckBox.prototype.getLabel = function() {
    return this.labelText;
};
ZCheckBox.prototype.getValue = function() {
    return this.checked;
};
ZCheckBox.prototype.setValue = function(value) {
    this.checked = value ? true : false;
    this.draw();
};
ZCheckBox.prototype.draw = function() {
    var box = this.box_mc;
    box.clear();
    this.zBox(box, 0, 0, 12, 12, this.style.background, this.style.border);
    if (this.checked) {
        box.lineStyle(2, this.style.check, 100);
        box.moveTo(3, 6);
        box.lineTo(5, 9);
        box.lineTo(10, 3);
    }
    var field = this.label_txt;
    field.text = this.labelText;
    field.setTextFormat(this.zTextFormat(this.style.textColor));
    field._x = 16;
    field._y = -3;
    field._width = field.textWidth + 6;
    field._height = field.textHeight + 4;
};
ZCheckBox.prototype.onRelease = function() {
    this.setValue(!this.checked);
    if (this.onChange != undefined) {
        this.onChange();
    }
};

// List box: rows of items (label and value), rowcount of them shown, with
// arrows to scroll when there are more; a click selects a row and calls
// onChange.
_global.ZListBox = function() {
};
ZListBox.prototype = new ZComponent();
ZListBox.ROW_HEIGHT = 18;
ZListBox.prototype.zMakeParts = function() {
    this.items = new Array();
    this.selectedIndex = -1;
    this.top = 0;
    if (this.rowcount == undefined || this.rowcount < 1) {
        this.rowcount = 1;
    }
    this.height = this.rowcount * ZListBox.ROW_HEIGHT;
    this.createEmptyMovieClip("rows_mc", 5);
    this.createEmptyMovieClip("up_mc", 6);
    this.createEmptyMovieClip("down_mc", 7);
    var list = this;
    this.up_mc.onRelease = function() {
        list.scrollTo(list.top - 1);
    };
    this.down_mc.onRelease = function() {
        list.scrollTo(list.top + 1);
    };
    this.rows_mc.onRelease = function() {
        list.clickRow(Math.floor(this._ymouse / ZListBox.ROW_HEIGHT));
    };
};
ZListBox.prototype.addItem = function(label, value) {
    this.items.push({label: label, value: value});
    this.draw();
};
ZListBox.prototype.getLength = function() {
    return this.items.length;
};
ZListBox.prototype.getItemAt = function(index) {
    return this.items[index];
};
ZListBox.prototype.getSelectedIndex = function() {
    return this.selectedIndex;
};
ZListBox.prototype.setSelectedIndex = function(index) {
    this.selectedIndex = index >= 0 && index < this.items.length ? index : -1;
    this.draw();
};
ZListBox.prototype.getSelectedItem = function() {
    return this.selectedIndex < 0 ? undefined : this.items[this.selectedIndex];
};
ZListBox.prototype.getValue = function() {
    var item = this.getSelectedItem();
    return item == undefined ? undefined : item.value;
};
ZListBox.prototype.scrollTo = function(top) {
    var last = Math.max(0, this.items.length - this.rowcount);
    this.top = Math.max(0, Math.min(last, top));
    this.draw();
};
ZListBox.prototype.clickRow = function(row) {
    var index = this.top + row;
    if (index < 0 || index >= this.items.length) {
        return;
    }
    this.selectedIndex = index;
    this.draw();
    if (this.onChange != undefined) {
        this.onChange();
    }
};
ZListBox.prototype.draw = function() {
    var rowHeight = ZListBox.ROW_HEIGHT;
    var scrolls = this.items.length > this.rowcount;
    var arrowWidth = scrolls ? 14 : 0;
    var textWidth = this.width - arrowWidth;
    var rows = this.rows_mc;
    rows.clear();
    this.zBox(rows, 0, 0, textWidth, this.rowcount * rowHeight, this.style.background, this.style.border);
    var i;
    for (i = 0; i < this.rowcount; i++) {
        var index = this.top + i;
        var name = "row" + i + "_txt";
        if (rows[name] == undefined) {
            rows.createTextField(name, 10 + i, 0, 0, 10, 10);
            rows[name].selectable = false;
        }
        var field = rows[name];
        var chosen = index == this.selectedIndex;
        if (chosen) {
            rows.lineStyle();
            rows.beginFill(this.style.selection, 100);
            rows.moveTo(1, i * rowHeight + 1);
            rows.lineTo(textWidth - 1, i * rowHeight + 1);
            rows.lineTo(textWidth - 1, (i + 1) * rowHeight);
            rows.lineTo(1, (i + 1) * rowHeight);
            rows.endFill();
        }
        field.text = index < this.items.length ? this.items[index].label : "";
        field.setTextFormat(this.zTextFormat(chosen ? this.style.textSelected : this.style.textColor));
        field._x = 2;
        field._y = i * rowHeight;
        field._width = Math.max(1, textWidth - 4);
        field._height = rowHeight;
    }
    this.up_mc.clear();
    this.down_mc.clear();
    this.up_mc._visible = scrolls;
    this.down_mc._visible = scrolls;
    if (scrolls) {
        var half = this.rowcount * rowHeight / 2;
        this.zBox(this.up_mc, textWidth, 0, arrowWidth, half, this.style.face, this.style.border);
        this.zBox(this.down_mc, textWidth, half, arrowWidth, half, this.style.face, this.style.border);
        this.up_mc.beginFill(this.style.arrow, 100);
        this.up_mc.moveTo(textWidth + 3, half / 2 + 3);
        this.up_mc.lineTo(textWidth + 11, half / 2 + 3);
        this.up_mc.lineTo(textWidth + 7, half / 2 - 3);
        this.up_mc.endFill();
        this.down_mc.beginFill(this.style.arrow, 100);
        this.down_mc.moveTo(textWidth + 3, half * 1.5 - 3);
        this.down_mc.lineTo(textWidth + 11, half * 1.5 - 3);
        this.down_mc.lineTo(textWidth + 7, half * 1.5 + 3);
        this.down_mc.endFill();
    }
};

// Scroll pane: a framed view of a picture or SWF file (loadContent), with
// arrows at the right and at the bottom that scroll the content when it is
// larger than the pane; with allowDragging the content is dragged too.
_global.ZScrollPane = function() {
};
ZScrollPane.prototype = new ZComponent();
ZScrollPane.BAR = 14;
ZScrollPane.STEP = 20;
ZScrollPane.prototype.zMakeParts = function() {
    this.contentPath = "";
    this.scrollX = 0;
    this.scrollY = 0;
    this.createEmptyMovieClip("content_mc", 5);
    this.createEmptyMovieClip("mask_mc", 6);
    this.content_mc.setMask(this.mask_mc);
    this.createEmptyMovieClip("up_mc", 7);
    this.createEmptyMovieClip("down_mc", 8);
    this.createEmptyMovieClip("left_mc", 9);
    this.createEmptyMovieClip("right_mc", 10);
    var pane = this;
    this.up_mc.onRelease = function() {
        pane.scrollTo(pane.scrollX, pane.scrollY - ZScrollPane.STEP);
    };
    this.down_mc.onRelease = function() {
        pane.scrollTo(pane.scrollX, pane.scrollY + ZScrollPane.STEP);
    };
    this.left_mc.onRelease = function() {
        pane.scrollTo(pane.scrollX - ZScrollPane.STEP, pane.scrollY);
    };
    this.right_mc.onRelease = function() {
        pane.scrollTo(pane.scrollX + ZScrollPane.STEP, pane.scrollY);
    };
    this.content_mc.onPress = function() {
        if (!pane.allowDragging) {
            return;
        }
        var fromX = pane._xmouse + pane.scrollX;
        var fromY = pane._ymouse + pane.scrollY;
        this.onMouseMove = function() {
            pane.scrollTo(fromX - pane._xmouse, fromY - pane._ymouse);
        };
    };
    this.content_mc.onRelease = function() {
        delete this.onMouseMove;
    };
    this.content_mc.onReleaseOutside = this.content_mc.onRelease;
};
// Loads the picture or SWF file into the pane.
ZScrollPane.prototype.loadContent = function(path) {
    var pane = this;
    this.contentPath = path;
    this.scrollX = 0;
    this.scrollY = 0;
    this.content_mc.createEmptyMovieClip("holder_mc", 1);
    this.content_mc.holder_mc.loadMovie(path);
    this.onEnterFrame = function() {
        var holder = pane.content_mc.holder_mc;
        var total = holder.getBytesTotal();
        if (total > 0 && holder.getBytesLoaded() >= total && holder._width > 0) {
            delete pane.onEnterFrame;
            pane.draw();
        }
    };
    this.draw();
};
ZScrollPane.prototype.viewWidth = function() {
    return Math.max(1, this.width - 2 - (this.content_mc._height > this.height - 2 ? ZScrollPane.BAR : 0));
};
ZScrollPane.prototype.viewHeight = function() {
    return Math.max(1, this.height - 2 - (this.content_mc._width > this.width - 2 ? ZScrollPane.BAR : 0));
};
ZScrollPane.prototype.scrollTo = function(x, y) {
    this.scrollX = Math.max(0, Math.min(this.content_mc._width - this.viewWidth(), x));
    this.scrollY = Math.max(0, Math.min(this.content_mc._height - this.viewHeight(), y));
    this.content_mc._x = 1 - this.scrollX;
    this.content_mc._y = 1 - this.scrollY;
};
ZScrollPane.prototype.draw = function() {
    var bar = ZScrollPane.BAR;
    var w = this.viewWidth();
    var h = this.viewHeight();
    this.clear();
    this.zBox(this, 0, 0, this.width, this.height, this.style.background, this.style.border);
    var m = this.mask_mc;
    m.clear();
    m.beginFill(0, 100);
    m.moveTo(1, 1);
    m.lineTo(1 + w, 1);
    m.lineTo(1 + w, 1 + h);
    m.lineTo(1, 1 + h);
    m.endFill();
    this.scrollTo(this.scrollX, this.scrollY);
    var tall = this.content_mc._height > h;
    var wide = this.content_mc._width > w;
    var parts = [this.up_mc, this.down_mc, this.left_mc, this.right_mc];
    var i;
    for (i = 0; i < parts.length; i++) {
        parts[i].clear();
    }
    this.up_mc._visible = tall;
    this.down_mc._visible = tall;
    this.left_mc._visible = wide;
    this.right_mc._visible = wide;
    if (tall) {
        this.zBox(this.up_mc, 1 + w, 1, bar, h / 2, this.style.face, this.style.border);
        this.zBox(this.down_mc, 1 + w, 1 + h / 2, bar, h / 2, this.style.scrollTrack, this.style.border);
    }
    if (wide) {
        this.zBox(this.left_mc, 1, 1 + h, w / 2, bar, this.style.face, this.style.border);
        this.zBox(this.right_mc, 1 + w / 2, 1 + h, w / 2, bar, this.style.scrollTrack, this.style.border);
    }
};

}
