import flash.text.TextFormat;
