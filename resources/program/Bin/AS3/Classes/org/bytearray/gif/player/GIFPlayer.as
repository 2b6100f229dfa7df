// GIFPlayer: plays an animated GIF as a bitmap. Give it the file with
// load() (read over the network or from beside the movie) or the bytes with
// loadBytes(); it decodes every frame (GIF87a and GIF89a: global and local
// colour tables, interlaced images, transparency, the disposal methods and
// the frame delays) and then shows them in turn, as often as the file's
// loop count says (0: for ever).
package org.bytearray.gif.player
{
    import flash.display.Bitmap;
    import flash.display.BitmapData;
    import flash.events.Event;
    import flash.events.IOErrorEvent;
    import flash.events.TimerEvent;
    import flash.geom.Rectangle;
    import flash.net.URLLoader;
    import flash.net.URLRequest;
    import flash.utils.ByteArray;
    import flash.utils.Timer;

    public class GIFPlayer extends Bitmap
    {
        // The decoded frames (BitmapData, each the whole screen) and how
        // long each stays, in milliseconds.
        public var frames:Array;
        public var delays:Array;
        // How many times the animation runs; 0 for ever.
        public var loopCount:int;
        public var screenWidth:int;
        public var screenHeight:int;
        // Why the last file could not be read; empty when it could.
        public var error:String;

        private var current:int;
        private var rounds:int;
        private var timer:Timer;
        private var loader:URLLoader;
        private var autoPlay:Boolean;

        public function GIFPlayer(playAtOnce:Boolean = true)
        {
            super();
            autoPlay = playAtOnce;
            frames = [];
            delays = [];
            error = "";
        }

        public function load(request:URLRequest):void
        {
            loader = new URLLoader();
            loader.dataFormat = "binary";
            loader.addEventListener(Event.COMPLETE, onLoaded);
            loader.addEventListener(IOErrorEvent.IO_ERROR, onLoadFailed);
            loader.load(request);
        }

        private function onLoaded(event:Event):void
        {
            loadBytes(ByteArray(loader.data));
        }

        private function onLoadFailed(event:IOErrorEvent):void
        {
            error = "The GIF file could not be loaded: " + event.text;
        }

        // Decodes the file; false (with the reason in error) when it is not
        // a GIF that can be read.
        public function loadBytes(bytes:ByteArray):Boolean
        {
            stop();
            frames = [];
            delays = [];
            error = "";
            try {
                decode(bytes);
            } catch (e:Error) {
                error = e.message;
            }
            if (frames.length == 0) {
                if (error == "")
                    error = "The GIF file holds no image.";
                return false;
            }
            current = 0;
            rounds = 0;
            this.bitmapData = BitmapData(frames[0]);
            if (autoPlay && frames.length > 1)
                play();
            this.dispatchEvent(new Event(Event.COMPLETE));
            return true;
        }

        public function get frameCount():int
        {
            return frames.length;
        }

        public function get currentFrame():int
        {
            return current;
        }

        // Shows frame n (from 0) and stays there.
        public function gotoAndStop(n:int):void
        {
            stop();
            show(n);
        }

        public function play():void
        {
            if (frames.length < 2)
                return;
            if (timer == null) {
                timer = new Timer(Math.max(20, int(delays[current])), 1);
                timer.addEventListener(TimerEvent.TIMER_COMPLETE, onTimer);
            }
            timer.reset();
            timer.delay = Math.max(20, int(delays[current]));
            timer.start();
        }

        public function stop():void
        {
            if (timer != null)
                timer.stop();
        }

        private function show(n:int):void
        {
            if (n < 0 || n >= frames.length)
                return;
            current = n;
            this.bitmapData = BitmapData(frames[n]);
        }

        private function onTimer(event:TimerEvent):void
        {
            var next:int = current + 1;
            if (next >= frames.length) {
                rounds++;
                if (loopCount > 0 && rounds >= loopCount)
                    return;
                next = 0;
            }
            show(next);
            play();
        }

        private static function word(bytes:ByteArray):int
        {
            var low:int = bytes.readUnsignedByte();
            return low | (bytes.readUnsignedByte() << 8);
        }

        private static function colourTable(bytes:ByteArray, count:int):Array
        {
            var table:Array = [];
            for (var i:int = 0; i < count; i++) {
                var r:int = bytes.readUnsignedByte();
                var g:int = bytes.readUnsignedByte();
                var b:int = bytes.readUnsignedByte();
                table.push(0xFF000000 | (r << 16) | (g << 8) | b);
            }
            return table;
        }

        // The data of a run of sub-blocks, up to the empty one.
        private static function subBlocks(bytes:ByteArray):ByteArray
        {
            var data:ByteArray = new ByteArray();
            var size:int = bytes.readUnsignedByte();
            while (size > 0) {
                bytes.readBytes(data, data.length, size);
                size = bytes.readUnsignedByte();
            }
            return data;
        }

        private function decode(bytes:ByteArray):void
        {
            bytes.position = 0;
            if (bytes.length < 13 || bytes.readUTFBytes(3) != "GIF")
                throw new Error("Not a GIF file.");
            bytes.position = 6;
            screenWidth = word(bytes);
            screenHeight = word(bytes);
            var packed:int = bytes.readUnsignedByte();
            var background:int = bytes.readUnsignedByte();
            bytes.readUnsignedByte();
            var globalTable:Array = null;
            if ((packed & 0x80) != 0)
                globalTable = colourTable(bytes, 1 << ((packed & 7) + 1));
            if (screenWidth < 1 || screenHeight < 1)
                throw new Error("The GIF file has no size.");

            var canvas:BitmapData = new BitmapData(screenWidth, screenHeight, true, 0);
            var saved:BitmapData = null;
            var transparent:int = -1;
            var delay:int = 100;
            var disposal:int = 0;
            loopCount = 1;
            while (bytes.bytesAvailable > 0) {
                var block:int = bytes.readUnsignedByte();
                if (block == 0x3B)
                    break;
                if (block == 0x21) {
                    var label:int = bytes.readUnsignedByte();
                    var ext:ByteArray = subBlocks(bytes);
                    ext.position = 0;
                    if (label == 0xF9 && ext.length >= 4) {
                        var flags:int = ext.readUnsignedByte();
                        delay = word(ext) * 10;
                        var index:int = ext.readUnsignedByte();
                        disposal = (flags >> 2) & 7;
                        transparent = (flags & 1) != 0 ? index : -1;
                    } else if (label == 0xFF && ext.length >= 14) {
                        if (ext.readUTFBytes(11) == "NETSCAPE2.0" && ext.readUnsignedByte() == 1)
                            loopCount = word(ext);
                    }
                    continue;
                }
                if (block != 0x2C)
                    throw new Error("The GIF file is damaged.");
                var left:int = word(bytes);
                var top:int = word(bytes);
                var width:int = word(bytes);
                var height:int = word(bytes);
                var imageFlags:int = bytes.readUnsignedByte();
                var table:Array = globalTable;
                if ((imageFlags & 0x80) != 0)
                    table = colourTable(bytes, 1 << ((imageFlags & 7) + 1));
                if (table == null)
                    throw new Error("The GIF image has no colours.");
                var minSize:int = bytes.readUnsignedByte();
                var pixels:Array = lzw(subBlocks(bytes), minSize, width * height);
                if (disposal == 3)
                    saved = canvas.clone();
                drawImage(canvas, pixels, table, transparent, left, top, width, height, (imageFlags & 0x40) != 0);
                frames.push(canvas.clone());
                delays.push(delay);
                if (disposal == 2) {
                    canvas.fillRect(new Rectangle(left, top, width, height), 0);
                } else if (disposal == 3 && saved != null) {
                    canvas = saved;
                    saved = null;
                }
                transparent = -1;
                delay = 100;
                disposal = 0;
            }
        }

        private static function drawImage(canvas:BitmapData, pixels:Array, table:Array, transparent:int, left:int,
                                          top:int, width:int, height:int, interlaced:Boolean):void
        {
            // Rows of an interlaced image come in four passes.
            var rows:Array = [];
            var y:int;
            if (interlaced) {
                var starts:Array = [0, 4, 2, 1];
                var steps:Array = [8, 8, 4, 2];
                for (var pass:int = 0; pass < 4; pass++)
                    for (y = int(starts[pass]); y < height; y += int(steps[pass]))
                        rows.push(y);
            } else {
                for (y = 0; y < height; y++)
                    rows.push(y);
            }
            canvas.lock();
            var n:int = 0;
            for (var r:int = 0; r < height; r++) {
                var row:int = int(rows[r]) + top;
                for (var x:int = 0; x < width; x++) {
                    var p:int = n < pixels.length ? int(pixels[n]) : 0;
                    n++;
                    if (p == transparent || p >= table.length)
                        continue;
                    canvas.setPixel32(left + x, row, uint(table[p]));
                }
            }
            canvas.unlock();
        }

        // The colour indexes of an image: the LZW codes of the data read
        // with growing code sizes, the table rebuilt at each clear code.
        private static function lzw(data:ByteArray, minSize:int, count:int):Array
        {
            var out:Array = [];
            if (minSize < 1 || minSize > 11)
                return out;
            var clear:int = 1 << minSize;
            var end:int = clear + 1;
            var size:int = minSize + 1;
            var available:int = clear + 2;
            var prefix:Array = new Array(4096);
            var suffix:Array = new Array(4096);
            var stack:Array = [];
            for (var i:int = 0; i < clear; i++) {
                prefix[i] = 0;
                suffix[i] = i;
            }
            var old:int = -1;
            var first:int = 0;
            var datum:int = 0;
            var bits:int = 0;
            data.position = 0;
            while (out.length < count) {
                while (bits < size) {
                    if (data.bytesAvailable == 0)
                        return out;
                    datum |= data.readUnsignedByte() << bits;
                    bits += 8;
                }
                var code:int = datum & ((1 << size) - 1);
                datum >>= size;
                bits -= size;
                if (code == clear) {
                    size = minSize + 1;
                    available = clear + 2;
                    old = -1;
                    continue;
                }
                if (code == end)
                    break;
                if (old == -1) {
                    if (code >= clear)
                        break;
                    out.push(code);
                    old = code;
                    first = code;
                    continue;
                }
                var incoming:int = code;
                if (code >= available) {
                    if (code > available)
                        break;
                    stack.push(first);
                    code = old;
                }
                while (code > clear) {
                    stack.push(suffix[code]);
                    code = int(prefix[code]);
                }
                first = int(suffix[code]);
                stack.push(first);
                if (available < 4096) {
                    prefix[available] = old;
                    suffix[available] = first;
                    available++;
                    if (available == (1 << size) && size < 12)
                        size++;
                }
                old = incoming;
                while (stack.length > 0)
                    out.push(stack.pop());
            }
            return out;
        }
    }
}
