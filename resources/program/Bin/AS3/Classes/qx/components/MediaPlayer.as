package qx.components {
import flash.display.DisplayObject;
import flash.display.Graphics;
import flash.display.Loader;
import flash.display.Shape;
import flash.display.Sprite;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.MouseEvent;
import flash.events.NetStatusEvent;
import flash.events.TimerEvent;
import flash.media.Sound;
import flash.media.SoundChannel;
import flash.media.Video;
import flash.net.NetConnection;
import flash.net.NetStream;
import flash.net.URLRequest;
import flash.net.navigateToURL;
import flash.text.TextField;
import flash.text.TextFormat;
import flash.utils.Timer;
import qx.core.UIComponent;

// A media player. Its playlist comes as XML (setXMLPlaylist):
//
//   <playlist start='0' [pause ='init'] repeat='true|false' shuffle='true|false'>
//     <item label='...'><audio src='a.mp3'/></item>
//     <item label='...' timing='still'><still src='b.jpg' scalemode='0' itime='7'/></item>
//     <item label='...'><video src='c.flv' scalemode='1'/>
//       <overlays transition='0' timeframe='0,1,4,5'>
//         <overlay x='20' y='10' width='360' height='30' text='...' link='...'
//                  cradius='6' line='0x000000' fill='0xffffff' />
//       </overlays></item>
//   </playlist>
//
// An MP3 plays as a sound, a still shows for itime seconds, anything else
// plays as a video stream; each goes on to the next entry when it ends,
// round again with repeat, in a random order with shuffle. With pause the
// player waits for its play button. scalemode: 0 scale to fit, 1 scale and
// crop, 2 crop (shown at its own size). Overlays show over the picture
// from the first to the last second of timeframe, coming in and going out
// with their transition (0 fade, 1 to 4 slide from the top, right, bottom,
// left) over its second and third values.
//
// colors: [control base, control 1, control 2, control 3, component
// background, display background]. The playlist's rows are listed below
// the controls when the player is tall enough.
public class MediaPlayer extends UIComponent {
    public static const BAR_HEIGHT:Number = 26;
    public static const ROW_HEIGHT:Number = 18;

    public var videoBufferTime:Number = 3;
    public var defaultTextFormat:TextFormat = null;

    private var entries:Array = [];
    private var order:Array = [];
    private var position:int = -1;
    private var repeating:Boolean = false;
    private var playing:Boolean = false;
    private var waitsForPlay:Boolean = false;
    private var state:String = "empty";

    private var display:Sprite;
    private var displayMask:Shape;
    private var content:Sprite;
    private var overlayLayer:Sprite;
    private var controls:Sprite;
    private var playButton:Sprite;
    private var previousButton:Sprite;
    private var nextButton:Sprite;
    private var progress:Sprite;
    private var titleField:TextField;
    private var rows:Sprite;

    private var sound:Sound = null;
    private var channel:SoundChannel = null;
    private var connection:NetConnection = null;
    private var stream:NetStream = null;
    private var video:Video = null;
    private var loader:Loader = null;
    private var stillTimer:Timer = null;
    private var startedAt:Number = 0;
    private var elapsedAtPause:Number = 0;
    private var mediaWidth:Number = 0;
    private var mediaHeight:Number = 0;
    // Where each overlay stands when fully in: [x, y].
    private var overlayHomes:Array = [];

    public function MediaPlayer() {
        super();
    }

    override protected function createChildren():void {
        componentWidth = 320;
        componentHeight = 240;
        display = new Sprite();
        addChild(display);
        content = new Sprite();
        display.addChild(content);
        displayMask = new Shape();
        display.addChild(displayMask);
        content.mask = displayMask;
        overlayLayer = new Sprite();
        display.addChild(overlayLayer);
        controls = new Sprite();
        addChild(controls);
        previousButton = controlButton(previousItem);
        playButton = controlButton(togglePlay);
        nextButton = controlButton(nextItem);
        progress = new Sprite();
        controls.addChild(progress);
        titleField = new TextField();
        titleField.selectable = false;
        titleField.mouseEnabled = false;
        controls.addChild(titleField);
        rows = new Sprite();
        addChild(rows);
        addEventListener(Event.ENTER_FRAME, tick);
    }

    private function controlButton(handler:Function):Sprite {
        var b:Sprite = new Sprite();
        b.buttonMode = true;
        b.addEventListener(MouseEvent.CLICK, function(e:MouseEvent):void { handler(); });
        controls.addChild(b);
        return b;
    }

    // --- the playlist

    public function setXMLPlaylist(xml:XML):void {
        stopMedia();
        entries = [];
        for each (var item:XML in xml.item) {
            var entry:Object = new Object();
            entry.label = String(item.@label);
            entry.kind = "video";
            var media:XMLList = item.video;
            if (item.audio.length() > 0) {
                entry.kind = "audio";
                media = item.audio;
            } else if (item.still.length() > 0) {
                entry.kind = "still";
                media = item.still;
            }
            entry.src = media.length() > 0 ? String(media[0].@src) : "";
            entry.scaleMode = media.length() > 0 && String(media[0].@scalemode) != "" ? int(media[0].@scalemode) : 0;
            entry.itime = media.length() > 0 && String(media[0].@itime) != "" ? Number(media[0].@itime) : 7;
            entry.overlays = item.overlays.length() > 0 ? item.overlays[0] : null;
            entries.push(entry);
        }
        repeating = String(xml.@repeat) == "true";
        order = [];
        for (var i:int = 0; i < entries.length; i++) {
            order.push(i);
        }
        if (String(xml.@shuffle) == "true") {
            for (var j:int = order.length - 1; j > 0; j--) {
                var k:int = int(Math.random() * (j + 1));
                var t:int = order[j];
                order[j] = order[k];
                order[k] = t;
            }
        }
        var start:int = int(xml.@start);
        position = entries.length > 0 ? (start >= 0 && start < entries.length ? start : 0) : -1;
        waitsForPlay = String(xml.attribute("pause")) == "init";
        state = entries.length > 0 ? "ready" : "empty";
        invalidate();
        if (position >= 0 && !waitsForPlay) {
            startEntry();
        }
    }

    public function get itemCount():int {
        return entries.length;
    }

    // The playlist entry shown now (in list order), -1 for none.
    public function get currentIndex():int {
        return position >= 0 && position < order.length ? int(order[position]) : -1;
    }

    public function get isMediaPlaying():Boolean {
        return playing;
    }

    // What the player is doing: "empty", "ready", "loading", "playing",
    // "paused", "ended" or "error".
    public function get status():String {
        return state;
    }

    public function itemLabel(index:int):String {
        return index >= 0 && index < entries.length ? entries[index].label : null;
    }

    public function itemKind(index:int):String {
        return index >= 0 && index < entries.length ? entries[index].kind : null;
    }

    public function itemSource(index:int):String {
        return index >= 0 && index < entries.length ? entries[index].src : null;
    }

    public function get overlayCount():int {
        return overlayLayer.numChildren;
    }

    // The text of the overlay at the index shown now.
    public function overlayText(index:int):String {
        if (index < 0 || index >= overlayLayer.numChildren) {
            return null;
        }
        var box:Sprite = Sprite(overlayLayer.getChildAt(index));
        return TextField(box.getChildAt(0)).text;
    }

    // The size of the media shown now (0 x 0 before it is known).
    public function get contentWidth():Number {
        return content.width;
    }

    public function get contentHeight():Number {
        return content.height;
    }

    // --- the controls

    public function playMedia():void {
        if (position < 0) {
            return;
        }
        waitsForPlay = false;
        if (state == "paused") {
            resumeMedia();
        } else if (!playing) {
            startEntry();
        }
    }

    public function pauseMedia():void {
        if (!playing) {
            return;
        }
        elapsedAtPause = elapsed();
        if (channel != null) {
            channel.stop();
        }
        if (stream != null) {
            stream.pause();
        }
        if (stillTimer != null) {
            stillTimer.stop();
        }
        playing = false;
        state = "paused";
        invalidate();
    }

    public function togglePlay():void {
        if (playing) {
            pauseMedia();
        } else {
            playMedia();
        }
    }

    public function nextItem():void {
        if (order.length == 0) {
            return;
        }
        if (position + 1 < order.length) {
            position++;
        } else if (repeating) {
            position = 0;
        } else {
            stopMedia();
            state = "ended";
            invalidate();
            return;
        }
        startEntry();
    }

    public function previousItem():void {
        if (order.length == 0) {
            return;
        }
        position = position > 0 ? position - 1 : (repeating ? order.length - 1 : 0);
        startEntry();
    }

    // Plays the entry at the index of the list.
    public function playItem(index:int):void {
        for (var i:int = 0; i < order.length; i++) {
            if (order[i] == index) {
                position = i;
                waitsForPlay = false;
                startEntry();
                return;
            }
        }
    }

    // --- playing

    private function startEntry():void {
        stopMedia();
        var entry:Object = entries[order[position]];
        state = "loading";
        playing = true;
        startedAt = new Date().getTime();
        elapsedAtPause = 0;
        mediaWidth = 0;
        mediaHeight = 0;
        if (entry.kind == "audio") {
            sound = new Sound();
            sound.addEventListener(Event.COMPLETE, soundLoaded);
            sound.addEventListener(IOErrorEvent.IO_ERROR, failed);
            sound.load(new URLRequest(entry.src));
            channel = sound.play(0, 0, soundTransform);
            if (channel != null) {
                channel.addEventListener(Event.SOUND_COMPLETE, ended);
            }
        } else if (entry.kind == "still") {
            loader = new Loader();
            loader.contentLoaderInfo.addEventListener(Event.COMPLETE, stillLoaded);
            loader.contentLoaderInfo.addEventListener(IOErrorEvent.IO_ERROR, failed);
            content.addChild(loader);
            loader.load(new URLRequest(entry.src));
            stillTimer = new Timer(entry.itime * 1000, 1);
            stillTimer.addEventListener(TimerEvent.TIMER_COMPLETE, ended);
            stillTimer.start();
        } else {
            connection = new NetConnection();
            connection.connect(null);
            stream = new NetStream(connection);
            stream.bufferTime = videoBufferTime;
            stream.soundTransform = soundTransform;
            var client:Object = new Object();
            client.onMetaData = videoMetaData;
            stream.client = client;
            stream.addEventListener(NetStatusEvent.NET_STATUS, videoStatus);
            video = new Video(componentWidth, displayHeight());
            video.attachNetStream(stream);
            content.addChild(video);
            stream.play(entry.src);
        }
        buildOverlays(entry.overlays);
        dispatchEvent(new Event(Event.CHANGE));
        invalidate();
    }

    private function stopMedia():void {
        if (channel != null) {
            channel.removeEventListener(Event.SOUND_COMPLETE, ended);
            channel.stop();
            channel = null;
        }
        if (sound != null) {
            try {
                sound.close();
            } catch (e:Error) {
            }
            sound = null;
        }
        if (stream != null) {
            stream.removeEventListener(NetStatusEvent.NET_STATUS, videoStatus);
            stream.close();
            stream = null;
        }
        if (stillTimer != null) {
            stillTimer.stop();
            stillTimer = null;
        }
        while (content.numChildren > 0) {
            content.removeChildAt(0);
        }
        while (overlayLayer.numChildren > 0) {
            overlayLayer.removeChildAt(0);
        }
        overlayHomes = [];
        video = null;
        loader = null;
        playing = false;
    }

    private function resumeMedia():void {
        var entry:Object = entries[order[position]];
        playing = true;
        state = "playing";
        startedAt = new Date().getTime() - elapsedAtPause;
        if (sound != null) {
            channel = sound.play(elapsedAtPause, 0, soundTransform);
            if (channel != null) {
                channel.addEventListener(Event.SOUND_COMPLETE, ended);
            }
        }
        if (stream != null) {
            stream.resume();
        }
        if (stillTimer != null) {
            stillTimer.delay = entry.itime * 1000 - elapsedAtPause > 1 ? entry.itime * 1000 - elapsedAtPause : 1;
            stillTimer.reset();
            stillTimer.start();
        }
        invalidate();
    }

    private function elapsed():Number {
        return new Date().getTime() - startedAt;
    }

    private function soundLoaded(e:Event):void {
        if (state == "loading") {
            state = "playing";
        }
        invalidate();
    }

    private function stillLoaded(e:Event):void {
        mediaWidth = loader.contentLoaderInfo.width;
        mediaHeight = loader.contentLoaderInfo.height;
        if (state == "loading") {
            state = "playing";
        }
        fitContent(loader);
        dispatchEvent(new Event("mediaLoaded"));
    }

    private function videoMetaData(info:Object):void {
        if (info.width > 0 && info.height > 0) {
            mediaWidth = info.width;
            mediaHeight = info.height;
            fitContent(video);
        }
    }

    private function videoStatus(e:NetStatusEvent):void {
        var code:String = e.info.code;
        if (code == "NetStream.Play.Start" && state == "loading") {
            state = "playing";
            invalidate();
        } else if (code == "NetStream.Play.Stop") {
            ended(null);
        } else if (code == "NetStream.Play.StreamNotFound") {
            failed(null);
        }
    }

    private function failed(e:Event):void {
        state = "error";
        playing = false;
        dispatchEvent(new Event("mediaError"));
        invalidate();
    }

    private function ended(e:Event):void {
        playing = false;
        nextItem();
    }

    // Places the picture in the display by the entry's scale mode.
    private function fitContent(shown:DisplayObject):void {
        if (mediaWidth <= 0 || mediaHeight <= 0 || position < 0) {
            return;
        }
        var w:Number = componentWidth;
        var h:Number = displayHeight();
        var mode:int = entries[order[position]].scaleMode;
        var scale:Number = 1;
        if (mode == 0) {
            scale = Math.min(w / mediaWidth, h / mediaHeight);
        } else if (mode == 1) {
            scale = Math.max(w / mediaWidth, h / mediaHeight);
        }
        shown.width = mediaWidth * scale;
        shown.height = mediaHeight * scale;
        shown.x = (w - shown.width) / 2;
        shown.y = (h - shown.height) / 2;
    }

    // --- overlays

    private function buildOverlays(list:XML):void {
        if (list == null) {
            return;
        }
        for each (var o:XML in list.overlay) {
            var box:Sprite = new Sprite();
            var field:TextField = new TextField();
            field.multiline = true;
            field.wordWrap = true;
            field.selectable = false;
            var w:Number = Number(o.@width);
            var h:Number = Number(o.@height);
            if (defaultTextFormat != null) {
                field.defaultTextFormat = defaultTextFormat;
            }
            field.text = String(o.@text);
            field.x = 4;
            field.width = w - 8 > 0 ? w - 8 : 0;
            field.height = h;
            box.addChild(field);
            var g:Graphics = box.graphics;
            g.lineStyle(1, uint(o.@line));
            g.beginFill(uint(o.@fill));
            g.drawRoundRect(0, 0, w, h, 2 * Number(o.@cradius), 2 * Number(o.@cradius));
            g.endFill();
            box.x = Number(o.@x);
            box.y = Number(o.@y);
            overlayHomes.push([box.x, box.y]);
            box.name = String(o.@link);
            if (box.name != "") {
                box.buttonMode = true;
                box.mouseChildren = false;
                box.addEventListener(MouseEvent.CLICK, overlayClicked);
            }
            box.visible = false;
            overlayLayer.addChild(box);
        }
        overlayLayer.name = String(list.@transition) + "|" + String(list.@timeframe);
    }

    private function overlayClicked(e:MouseEvent):void {
        navigateToURL(new URLRequest(Sprite(e.currentTarget).name), "_blank");
    }

    // Shows, hides and moves the overlays by the time the entry has played.
    private function placeOverlays():void {
        var parts:Array = overlayLayer.name.split("|");
        var transition:int = parts[0] == "" ? -1 : int(parts[0]);
        var frame:Array = parts.length > 1 && parts[1] != "" ? parts[1].split(",") : [0, 0, 1000000, 1000000];
        var seconds:Number = (playing ? elapsed() : elapsedAtPause) / 1000;
        var inEnd:Number = Number(frame[1]);
        var outStart:Number = Number(frame[2]);
        var end:Number = Number(frame[3]);
        for (var i:int = 0; i < overlayLayer.numChildren; i++) {
            var box:Sprite = Sprite(overlayLayer.getChildAt(i));
            var part:Number = 1;
            if (seconds < Number(frame[0]) || seconds > end) {
                part = 0;
            } else if (transition >= 0 && seconds < inEnd && inEnd > 0) {
                part = seconds / inEnd;
            } else if (transition >= 0 && seconds > outStart && end > outStart) {
                part = (end - seconds) / (end - outStart);
            }
            box.visible = part > 0;
            box.alpha = transition == 0 ? part : 1;
            // Sliding in and out: from beyond the edge back to the place.
            var shift:Number = 1 - part;
            var home:Array = overlayHomes[i];
            box.x = home[0] + (transition == 2 ? shift * componentWidth : (transition == 4 ? -shift * componentWidth : 0));
            box.y = home[1] + (transition == 1 ? -shift * box.height : (transition == 3 ? shift * box.height : 0));
        }
    }

    // --- drawing

    private function displayHeight():Number {
        var h:Number = componentHeight - BAR_HEIGHT - rowsHeight();
        return h > 0 ? h : 0;
    }

    private function rowsHeight():Number {
        var room:Number = componentHeight - BAR_HEIGHT - 60;
        var wanted:Number = entries.length * ROW_HEIGHT;
        if (room <= 0) {
            return 0;
        }
        return wanted < room / 3 ? wanted : Math.floor(room / 3 / ROW_HEIGHT) * ROW_HEIGHT;
    }

    private function tick(e:Event):void {
        if (overlayLayer.numChildren > 0) {
            placeOverlays();
        }
        drawProgress();
    }

    private function drawProgress():void {
        var g:Graphics = progress.graphics;
        g.clear();
        var w:Number = componentWidth - 96 - 8;
        if (w <= 0) {
            return;
        }
        var part:Number = 0;
        if (channel != null && sound != null && sound.length > 0) {
            part = channel.position / sound.length;
        } else if (stillTimer != null && position >= 0) {
            part = (playing ? elapsed() : elapsedAtPause) / (entries[order[position]].itime * 1000);
        }
        part = part < 0 ? 0 : (part > 1 ? 1 : part);
        g.beginFill(colorAt(0, 0xfcfcfc));
        g.drawRect(0, 0, w, 6);
        g.endFill();
        g.beginFill(colorAt(1, 0x8399bb));
        g.drawRect(0, 0, w * part, 6);
        g.endFill();
        progress.x = 96;
        progress.y = BAR_HEIGHT - 9;
    }

    override protected function draw():void {
        var w:Number = componentWidth;
        var h:Number = displayHeight();
        var g:Graphics = graphics;
        g.clear();
        g.beginFill(colorAt(4, 0xd7dfe9));
        g.drawRect(0, 0, w, componentHeight);
        g.endFill();
        var d:Graphics = display.graphics;
        d.clear();
        d.beginFill(colorAt(5, 0xdfe7f1));
        d.drawRect(0, 0, w, h);
        d.endFill();
        var m:Graphics = displayMask.graphics;
        m.clear();
        m.beginFill(0);
        m.drawRect(0, 0, w, h);
        m.endFill();
        controls.y = h;
        var buttons:Array = [previousButton, playButton, nextButton];
        for (var i:int = 0; i < buttons.length; i++) {
            var b:Sprite = buttons[i];
            b.x = 4 + i * 30;
            b.y = 3;
            var bg:Graphics = b.graphics;
            bg.clear();
            var picture:String = b == playButton ? (playing ? "mp_pause_png" : "mp_play_png")
                : (b == previousButton ? "mp_previous_png" : "mp_next_png");
            if (drawSkinImage(bg, picture, 0, 0)) {
                continue;
            }
            drawBevelBox(bg, 0, 0, 26, BAR_HEIGHT - 6, colorAt(0, 0xfcfcfc), false);
            bg.lineStyle();
            bg.beginFill(colorAt(2, 0x8399bb));
            if (b == playButton && playing) {
                bg.drawRect(8, 5, 4, 10);
                bg.drawRect(14, 5, 4, 10);
            } else if (b == playButton) {
                bg.moveTo(9, 4);
                bg.lineTo(19, 10);
                bg.lineTo(9, 16);
            } else if (b == previousButton) {
                bg.moveTo(18, 4);
                bg.lineTo(8, 10);
                bg.lineTo(18, 16);
            } else {
                bg.moveTo(8, 4);
                bg.lineTo(18, 10);
                bg.lineTo(8, 16);
            }
            bg.endFill();
        }
        titleField.x = 96;
        titleField.y = 0;
        titleField.width = w - 100 > 0 ? w - 100 : 0;
        titleField.height = 16;
        if (defaultTextFormat != null) {
            titleField.defaultTextFormat = defaultTextFormat;
        }
        titleField.text = currentIndex >= 0 ? itemLabel(currentIndex) : "";
        drawProgress();
        drawRows();
        if (loader != null) {
            fitContent(loader);
        } else if (video != null) {
            fitContent(video);
        }
    }

    private function drawRows():void {
        while (rows.numChildren > 0) {
            rows.removeChildAt(0);
        }
        var shown:int = int(rowsHeight() / ROW_HEIGHT);
        rows.y = displayHeight() + BAR_HEIGHT;
        for (var i:int = 0; i < shown && i < entries.length; i++) {
            var row:Sprite = new Sprite();
            var rg:Graphics = row.graphics;
            rg.beginFill(i == currentIndex ? colorAt(3, 0xd7dfe9) : colorAt(4, 0xd7dfe9));
            rg.drawRect(0, 0, componentWidth, ROW_HEIGHT);
            rg.endFill();
            var field:TextField = new TextField();
            field.selectable = false;
            field.mouseEnabled = false;
            if (defaultTextFormat != null) {
                field.defaultTextFormat = defaultTextFormat;
            }
            field.text = entries[i].label != "" ? entries[i].label : entries[i].src;
            field.x = 4;
            field.width = componentWidth - 8;
            field.height = ROW_HEIGHT;
            row.addChild(field);
            row.y = i * ROW_HEIGHT;
            row.buttonMode = true;
            row.name = String(i);
            row.addEventListener(MouseEvent.CLICK, rowClicked);
            rows.addChild(row);
        }
    }

    private function rowClicked(e:MouseEvent):void {
        playItem(int(Sprite(e.currentTarget).name));
    }
}
}
