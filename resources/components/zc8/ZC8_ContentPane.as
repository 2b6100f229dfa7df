// The content pane of the placed size (width, height): a framed view with
// scroll bars of one page of content, or of several pages with numbered
// page buttons. Colours c = [scroll track, scroll bar, face, arrow,
// background, text background, page number]; autoHide names the bars hidden
// while the content fits (0 none, 1 vertical, 2 horizontal, 3 both).
//
// setNewTextFormat(format) sets the text's format; ignoreCR drops carriage
// returns from texts, wordWrap wraps them at the pane's width.
// setContent(type, content, transition, duration, rect) shows one page:
// type 0 text, 1 HTML, 2 text file, 3 HTML file, 4 picture or SWF file,
// 5 library clip, 6 library bitmap (content: the text, the file or the
// linkage name). setContent(pages, first) takes a list of such pages (each
// an array of those arguments) and shows page first (1 the first).
_global.ZC8ContentPane = function() {
    if (this.width == undefined) {
        this.width = 200;
    }
    if (this.height == undefined) {
        this.height = 200;
    }
    if (this.autoHide == undefined) {
        this.autoHide = 1;
    }
    this.format = new TextFormat();
    this.pages = new Array();
    this.page = 0;
    this.contentType = -1;
    this.scrollX = 0;
    this.scrollY = 0;
    this.fadeStep = 0;
    this.createEmptyMovieClip("content_mc", 5);
    this.createEmptyMovieClip("mask_mc", 6);
    this.content_mc.setMask(this.mask_mc);
    this.createTextField("text_txt", 7, 0, 0, 10, 10);
    this.text_txt.multiline = true;
    this.text_txt.selectable = true;
    this.createEmptyMovieClip("up_mc", 8);
    this.createEmptyMovieClip("down_mc", 9);
    this.createEmptyMovieClip("left_mc", 10);
    this.createEmptyMovieClip("right_mc", 11);
    this.createEmptyMovieClip("buttons_mc", 12);
    var pane = this;
    this.up_mc.onRelease = function() {
        pane.scrollBy(0, -1);
    };
    this.down_mc.onRelease = function() {
        pane.scrollBy(0, 1);
    };
    this.left_mc.onRelease = function() {
        pane.scrollBy(-1, 0);
    };
    this.right_mc.onRelease = function() {
        pane.scrollBy(1, 0);
    };
    this.draw();
};
ZC8ContentPane.prototype = new ZC8Base();
ZC8ContentPane.BAR = 16;
ZC8ContentPane.STEP = 20;
ZC8ContentPane.BUTTON = 18;
ZC8ContentPane.prototype.setNewTextFormat = function(format) {
    if (format != undefined) {
        this.format = format;
    }
    this.draw();
};
ZC8ContentPane.prototype.setSize = function(w, h) {
    this.width = w;
    this.height = h;
    this.draw();
};
ZC8ContentPane.prototype.getPageCount = function() {
    return this.pages.length;
};
// The page shown, 1 the first.
ZC8ContentPane.prototype.getPage = function() {
    return this.page + 1;
};
ZC8ContentPane.prototype.setContent = function(type, content, transition, duration, rect) {
    if (typeof(type) == "object") {
        this.pages = type;
        this.showPage(content == undefined ? 1 : content);
        return;
    }
    this.pages = [[type, content, transition, duration, rect]];
    this.showPage(1);
};
// Shows the page (1 the first), with its transition when it has one.
ZC8ContentPane.prototype.showPage = function(number) {
    var index = Math.max(0, Math.min(this.pages.length - 1, number - 1));
    var entry = this.pages[index];
    if (entry == undefined) {
        return;
    }
    this.page = index;
    this.scrollX = 0;
    this.scrollY = 0;
    this.contentRect = entry[4];
    this.load(entry[0], entry[1]);
    this.startTransition(entry[2], entry[3]);
    this.draw();
};
ZC8ContentPane.prototype.cleanText = function(text) {
    if (text == undefined) {
        return "";
    }
    return this.ignoreCR ? text.split("\r").join("") : text;
};
ZC8ContentPane.prototype.load = function(type, content) {
    var pane = this;
    this.contentType = type;
    this.content_mc.clear();
    this.content_mc.symbol_mc.removeMovieClip();
    this.content_mc.holder_mc.removeMovieClip();
    this.text_txt.htmlText = "";
    this.text_txt.text = "";
    this.text_txt.html = type == 1 || type == 3;
    if (type == 0) {
        this.text_txt.text = this.cleanText(content);
    } else if (type == 1) {
        this.text_txt.htmlText = this.cleanText(content);
    } else if (type == 2 || type == 3) {
        var file = new LoadVars();
        file.onData = function(source) {
            if (source == undefined) {
                return;
            }
            if (pane.contentType == 3) {
                pane.text_txt.htmlText = pane.cleanText(source);
            } else {
                pane.text_txt.text = pane.cleanText(source);
            }
            pane.loaded = true;
            pane.draw();
        };
        file.load(content);
    } else if (type == 4) {
        this.content_mc.createEmptyMovieClip("holder_mc", 1);
        this.content_mc.holder_mc.loadMovie(content);
        this.watchLoad();
    } else if (type == 5) {
        this.content_mc.attachMovie(content, "symbol_mc", 2);
    } else if (type == 6) {
        var picture = flash.display.BitmapData.loadBitmap(content);
        if (picture != undefined) {
            this.content_mc.createEmptyMovieClip("holder_mc", 1);
            this.content_mc.holder_mc.attachBitmap(picture, 1);
        }
    }
    this.text_txt._visible = type >= 0 && type <= 3;
};
// Draws again once a loaded file has its size.
ZC8ContentPane.prototype.watchLoad = function() {
    var pane = this;
    this.loaded = false;
    this.onEnterFrame = function() {
        var holder = pane.content_mc.holder_mc;
        var total = holder.getBytesTotal();
        if (total > 0 && holder.getBytesLoaded() >= total && holder._width > 0) {
            delete pane.onEnterFrame;
            pane.loaded = true;
            pane.draw();
        }
    };
};
// Cross fade (0) and dissolve (1) fade the page in; left to right (2) and
// top to bottom (3) uncover it; over the duration in seconds.
ZC8ContentPane.prototype.startTransition = function(transition, duration) {
    delete this.onEnterFrame;
    this.content_mc._alpha = 100;
    this.text_txt._alpha = 100;
    if (transition == undefined || duration == undefined || duration <= 0 || this.pages.length < 2) {
        this.reveal = 1;
        return;
    }
    var pane = this;
    var frames = Math.max(1, Math.round(duration * 12));
    var step = 0;
    this.reveal = 0;
    if (transition == 0 || transition == 1) {
        this.content_mc._alpha = 0;
        this.text_txt._alpha = 0;
    }
    this.onEnterFrame = function() {
        step++;
        var part = Math.min(1, step / frames);
        if (transition == 0 || transition == 1) {
            pane.content_mc._alpha = part * 100;
            pane.text_txt._alpha = part * 100;
        } else {
            pane.reveal = part;
            pane.drawMask();
        }
        if (part >= 1) {
            pane.reveal = 1;
            delete pane.onEnterFrame;
            pane.draw();
        }
    };
};
// The size of the page's content.
ZC8ContentPane.prototype.contentSize = function() {
    if (this.text_txt._visible) {
        return {w: this.text_txt.textWidth + 4, h: this.text_txt.textHeight + 4};
    }
    if (this.contentRect != undefined) {
        return {w: this.contentRect.width, h: this.contentRect.height};
    }
    return {w: this.content_mc._width, h: this.content_mc._height};
};
ZC8ContentPane.prototype.scrollBy = function(dx, dy) {
    if (this.text_txt._visible) {
        this.text_txt.scroll = Math.max(1, Math.min(this.text_txt.maxscroll, this.text_txt.scroll + dy));
        this.text_txt.hscroll = Math.max(0, Math.min(this.text_txt.maxhscroll,
                                                      this.text_txt.hscroll + dx * ZC8ContentPane.STEP));
        return;
    }
    var view = this.viewSize();
    var size = this.contentSize();
    this.scrollX = Math.max(0, Math.min(size.w - view.w, this.scrollX + dx * ZC8ContentPane.STEP));
    this.scrollY = Math.max(0, Math.min(size.h - view.h, this.scrollY + dy * ZC8ContentPane.STEP));
    this.content_mc._x = 1 - this.scrollX;
    this.content_mc._y = 1 - this.scrollY;
};
// The inside of the frame less the bars and the page buttons.
ZC8ContentPane.prototype.viewSize = function() {
    var size = this.contentSize();
    var bar = ZC8ContentPane.BAR;
    var buttons = this.pages.length > 1 ? ZC8ContentPane.BUTTON + 2 : 0;
    var w = this.width - 2;
    var h = this.height - 2 - buttons;
    var hideV = this.autoHide == 1 || this.autoHide == 3;
    var hideH = this.autoHide == 2 || this.autoHide == 3;
    var textShown = this.text_txt._visible;
    this.showV = !hideV || (textShown ? this.text_txt.maxscroll > 1 : size.h > h);
    this.showH = !hideH || (textShown ? this.text_txt.maxhscroll > 0 : size.w > w);
    if (this.showV) {
        w -= bar;
    }
    if (this.showH) {
        h -= bar;
    }
    return {w: Math.max(1, w), h: Math.max(1, h)};
};
ZC8ContentPane.prototype.drawMask = function() {
    var view = this.viewSize();
    var w = view.w;
    var h = view.h;
    var entry = this.pages[this.page];
    if (this.reveal < 1 && entry != undefined) {
        if (entry[2] == 2) {
            w = view.w * this.reveal;
        } else if (entry[2] == 3) {
            h = view.h * this.reveal;
        }
    }
    var m = this.mask_mc;
    m.clear();
    m.beginFill(0, 100);
    m.moveTo(1, 1);
    m.lineTo(1 + Math.max(1, w), 1);
    m.lineTo(1 + Math.max(1, w), 1 + Math.max(1, h));
    m.lineTo(1, 1 + Math.max(1, h));
    m.endFill();
};
ZC8ContentPane.prototype.draw = function() {
    var bar = ZC8ContentPane.BAR;
    this.clear();
    this.zc8Box(this, 0, 0, this.width, this.height, this.zc8Color(4, 0xFFFFFF), 0x808080, true);
    var field = this.text_txt;
    field.wordWrap = this.wordWrap ? true : false;
    field.setNewTextFormat(this.format);
    if (!field.html) {
        field.setTextFormat(this.format);
    }
    field.background = true;
    field.backgroundColor = this.zc8Color(5, 0xFFFCF0);
    var view = this.viewSize();
    field._x = 1;
    field._y = 1;
    field._width = view.w;
    field._height = view.h;
    view = this.viewSize();
    this.drawMask();
    this.content_mc._x = 1 - this.scrollX;
    this.content_mc._y = 1 - this.scrollY;
    var parts = [this.up_mc, this.down_mc, this.left_mc, this.right_mc];
    var i;
    for (i = 0; i < parts.length; i++) {
        parts[i].clear();
    }
    var track = this.zc8Color(0, 0xEEEEEE);
    var face = this.zc8Color(2, 0xD4D0C8);
    var arrow = this.zc8Color(3, 0x000000);
    var line = this.zc8Color(1, 0xC0C0C0);
    this.up_mc._visible = this.showV;
    this.down_mc._visible = this.showV;
    if (this.showV) {
        var half = view.h / 2;
        this.zc8Box(this.up_mc, 1 + view.w, 1, bar, half, face, line, false);
        this.zc8Box(this.down_mc, 1 + view.w, 1 + half, bar, half, track, line, false);
        this.zc8Arrow(this.up_mc, 1 + view.w + bar / 2, 1 + half / 2, 1, arrow);
        this.zc8Arrow(this.down_mc, 1 + view.w + bar / 2, 1 + half * 1.5, 2, arrow);
    }
    this.left_mc._visible = this.showH;
    this.right_mc._visible = this.showH;
    if (this.showH) {
        var across = view.w / 2;
        this.zc8Box(this.left_mc, 1, 1 + view.h, across, bar, face, line, false);
        this.zc8Box(this.right_mc, 1 + across, 1 + view.h, across, bar, track, line, false);
        this.zc8Arrow(this.left_mc, 1 + across / 2, 1 + view.h + bar / 2, 3, arrow);
        this.zc8Arrow(this.right_mc, 1 + across * 1.5, 1 + view.h + bar / 2, 4, arrow);
    }
    this.drawButtons();
};
// The numbered page buttons along the bottom, the page shown pressed.
ZC8ContentPane.prototype.drawButtons = function() {
    var holder = this.buttons_mc;
    var size = ZC8ContentPane.BUTTON;
    var i;
    for (i = 0; holder["page" + i + "_mc"] != undefined; i++) {
        holder["page" + i + "_mc"].removeMovieClip();
    }
    if (this.pages.length < 2) {
        return;
    }
    var pane = this;
    var x = this.width - 1 - this.pages.length * (size + 2);
    for (i = 0; i < this.pages.length; i++) {
        var button = holder.createEmptyMovieClip("page" + i + "_mc", 10 + i);
        button._x = x + i * (size + 2);
        button._y = this.height - 1 - size;
        this.zc8Box(button, 0, 0, size, size, this.zc8Color(2, 0xD4D0C8), 0x808080, i == this.page);
        button.createTextField("number_txt", 1, 0, 0, size, size);
        button.number_txt.selectable = false;
        button.number_txt.text = String(i + 1);
        var format = new TextFormat();
        format.align = "center";
        format.size = 10;
        format.color = this.zc8Color(6, 0x602000);
        button.number_txt.setTextFormat(format);
        button.number = i + 1;
        button.onRelease = function() {
            pane.showPage(this.number);
        };
    }
};
Object.registerClass("ZC8_ContentPane", ZC8ContentPane);
