// The frame script of a by-character effect clip: the count line, the
// variable block, the engine file's lines and, for engine 2, the generic
// engine that drives the effect's own functions.
#include "effects/text/ByCharEffect.h"

#include "common/RunReport.h"
#include "model/ShapeParent.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The letters of a text as the engine-1 count line counts them: every
// character (a multi-byte character once) but blanks (the ASCII space and
// the ideographic space) and carriage returns and line feeds.
int CountLetters(const CString& text)
{
    // Only the ASCII space, the ideographic space and line ends are left out, so a tab still
    // counts. The text "a b", a line break and one three-byte letter give 3.
    int count = 0;
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int length = 1;
        // The lead byte alone sets the length. A stray continuation byte (0x80 to 0xBF) is below
        // 0xC0, so it is taken as one character of its own.
        if (c >= 0xF0)
            length = 4;
        else if (c >= 0xE0)
            length = 3;
        else if (c >= 0xC0)
            length = 2;
        // A character cut off by the end of the text is shortened to the bytes that are left. It
        // still counts once, and i then lands exactly on n.
        if (i + length > n)
            length = n - i;
        // This test relies on the clamp above: length is 3 here only if two more bytes exist, so
        // text[i + 2] stays inside the text.
        const bool ideographicSpace = length == 3 && static_cast<unsigned char>(text[i]) == 0xE3
                                      && static_cast<unsigned char>(text[i + 1]) == 0x80
                                      && static_cast<unsigned char>(text[i + 2]) == 0x80;
        if (c != ' ' && c != '\r' && c != '\n' && !ideographicSpace)
            ++count;
        i += length;
    }
    return count;
}

} // namespace

// Reads the whole file before touching out, so an empty path, a file that doesn't open or a read
// error returns 0 with out unchanged. An empty file is a success that adds nothing.
int CByCharAS::AppendEngineFile(const CString& path, CString& out)
{
    if (path.IsEmpty())
        return 0;
    std::ifstream file(SystemPath::ToSystem(path).GetString(), std::ios::binary);
    if (!file)
        return 0;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return 0;
    // Lines of any length; carriage returns dropped; joined by CR LF with
    // none after the last line.
    size_t start = 0;
    // With "x" already in out, the content "a\r\nb\n" gives "x\r\na\r\nb". The last line feed
    // moves start to content.size(), which ends the loop without adding an empty line.
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        std::string kept;
        kept.reserve(line.size());
        for (char c : line)
            if (c != '\r')
                kept += c;
        // The separator goes in front of a line, which also parts the file's first line from what
        // the caller wrote. While out is still empty no separator is added, so blank lines at the
        // top of the file then leave no trace.
        if (!out.IsEmpty())
            out += "\r\n";
        out += CString(kept.c_str(), static_cast<int>(kept.size()));
        start = end + 1;
    }
    return 1;
}

// The order is count line, variables, engine file. If the engine file can't be appended, the user
// gets a message and the result is 0, but the count line and the variables are already in out.
int CByCharAS::WriteTextScript(CShapeParent* pObject, CString& out, int padding)
{
    CString count;
    if (m_nEngineVersion == 1) {
        // An object that isn't a text, or no object at all, counts as one letter.
        int letters = 1;
        if (pObject && pObject->IsText()) {
            CString text;
            pObject->GetText(text);
            letters = CountLetters(text);
        }
        count.Format("numChar = %d", letters);
    } else if (m_nEngineVersion == 2) {
        // The engine from WriteEngineScript counts this variable down before it lets the effect
        // run. For a version other than 1 or 2 the count line stays empty.
        count.Format("initial_wait = %d", m_nInitialWait);
    }
    out += count;
    WriteScriptVariables(out, padding);
    const CString path = EnginePath(m_nEngineVersion);
    if (AppendEngineFile(path, out))
        return 1;
    // The message names where the file was looked for first.
    CString shown = path;
    // Without a path from EnginePath there is nothing to show, so a path is put together from the
    // first location, the card's folder with forward slashes, and the file name of the engine
    // version.
    if (shown.IsEmpty()) {
        CString folder = QxLoadText(Card().folderId);
        folder.Replace('\\', '/');
        shown = Locations().front() + "/" + folder + "/"
                + (m_nEngineVersion == 2 ? "effect2.txt" : "effect.txt");
    }
    QxRunReport().Tell(QxLoadText(2038) + " " + shown, MB_OK, ReportSeverity::kError, shown);
    return 0;
}

// Unlike WriteTextScript, this writes no count line and shows no message: a file that can't be
// read shows only in the returned 0.
int CByCharAS::WriteShapeScript(CString& out, int padding)
{
    WriteScriptVariables(out, padding);
    return AppendEngineFile(EnginePath(m_nEngineVersion), out);
}

// Appends the generic engine, which calls main_init, sub_init, sub_effect, main_effect, onLoop and
// onEnd, so the script in front has to supply them along with variables such as sub_delay and
// loop_delay. Sub clip $i starts $i * sub_delay frames late: with a delay of 2, the third clip
// gets its first sub_effect call in frame 5 (5 - 2 * 2 = 1). Once end_effect is set, a negative
// loop_delay stops the engine; otherwise it waits loop_delay frames, resets the clips and starts
// again.
void CByCharAS::WriteEngineScript(CString& out) const
{
    // $ord sorts $smc by a key picked by pairs of sub_order: index, squared distance, x, y, x + y,
    // x - y. An order that is already in place is not sorted again, except above 13. sortOn
    // compares keys as strings, so the large offset matters: 20000005 sorts before 20000010,
    // whereas "5" would sort after "10".
    static const char* const kHead[] = {
        "",
        "//****************************************",
        "// generic engine: orders the sub clips and runs the effect's functions",
        "//****************************************",
        "// [ functions ]",
        "function $av(mc){ mc._visible = mc._alpha > 1 }",
        "function $ord(o){",
        " if (o != $pr_ord || o > 13){",
        "  $pr_ord = o;",
        "  $ta = new Array();",
        "  for (var $i=0; $i<$sub_cnt; $i++){",
        "   mc = $smc[$i];",
        "   $ta[$i] = {$i:+$i};",
        "   $ta[$i].s = 20000000 + (o < 2 ? mc._i : o < 4 ? mc.__x*mc.__x+mc.__y*mc.__y : o < 6 ? mc.__x : o < 8 ? "
        "mc.__y : o < 10 ? mc.__x+mc.__y : mc.__x-mc.__y);",
    };
    // For orders 12 and 13 the key is an angle that grows clockwise from straight up, as y points
    // down: a clip to the right gets about 1.57, one below about 3.14. Higher orders draw a new
    // random key on each call of $ord.
    static const char* const kRandomOrder =
        "   $ta[$i].s = o < 12 ? $ta[$i].s : o < 14 ? (7.8534+Math.atan2(mc.__y,mc.__x))%6.2832 : Math.random();";
    // The same line without Math.random: orders from 14 up give each clip the key 1.
    static const char* const kFixedOrder =
        "   $ta[$i].s = o < 12 ? $ta[$i].s : o < 14 ? (7.8534+Math.atan2(mc.__y,mc.__x))%6.2832 : 1;";
    // An odd order reverses the sorted list. Sorting moves clips within $smc, so depths and glow
    // names use mc._i, the index from before sorting: clip 3 sits at depth 35 and its glow copy
    // $gm3 at 30, just beneath. $buf is a ring of glow_delay rows: with a delay of 3, frame 8
    // reads the row that frame 5 filled, then overwrites it, so the read must come first.
    static const char* const kTail[] = {
        "  }",
        "  $ta.sortOn('s');",
        "  if (o % 2) $ta.reverse();",
        "  for (var $i=0; $i<$sub_cnt; $i++) $ta[$i]=$smc[$ta[$i].$i];",
        "  $smc = $ta;",
        " }",
        "}",
        "// [ find main mc ]",
        "for ($i in this) if (typeof(this[$i])=='movieclip') $mmc = this[$i]; $mmc.swapDepths(5);",
        "// [ find sub mc's ]",
        "$smc = new Array(); for ($i in $mmc) if (typeof($mmc[$i])=='movieclip') $smc.push ($mmc[$i]); "
        "$smc.reverse();",
        "// [ count sub mc's ]",
        "$sub_cnt = $smc.length;",
        "// [ if glow_factor isn't between .1 and .9 set it to .5 ]",
        "glow_factor = glow_factor < .1 ? .5 : glow_factor > .9 ? .5 : glow_factor;",
        "// [ assign some predefined values ]",
        "for ($i = 0; $i <= 360; $i += 15) this['deg'+$i] = $i * Math.PI / 180;",
        "// [ initialize main mc ]",
        "$mmc.__x = $mmc._x; $mmc.__y = $mmc._y; main_init ($mmc); $av($mmc);",
        "// [ initialize sub mc's ]",
        "$buf = new Array();",
        "for ($i=0; $i<$sub_cnt; $i++){",
        " mc = $smc[$i]; mc._i = $i; mc.done = mc.$gd = 0;",
        " mc.__x = mc._x; mc.__y = mc._y;",
        " mc.swapDepths($i*10+5); sub_init (mc); $av(mc);",
        " if ((glow_delay > 0)&&(mc._alpha > 1)){",
        "  mc.duplicateMovieClip('$gm'+$i,$i*10);",
        "  $mmc['$gm'+$i]._alpha *= glow_factor;",
        " }",
        "}",
        "$ord(sub_order);",
        "",
        "// [ run effect ]",
        "frame = 0; $loop_tm = loop_delay;",
        "onEnterFrame = function(){",
        " if (end_effect){",
        "  if (loop_delay<0){ onEnterFrame=null; onEnd();",
        "  } else if ($loop_tm > 0){ $loop_tm--;",
        "  } else {",
        "   $mmc._x = $mmc.__x; $mmc._y = $mmc.__y;",
        "   $mmc._xscale = $mmc._yscale = $mmc._alpha = 100;",
        "   $mmc._rotation = subs_done = end_effect = 0;",
        "   main_init($mmc); $av($mmc);",
        "   for ($i=0;$i < $sub_cnt; $i++){",
        "    mc = $smc[$i]; $j = mc._i;",
        "    mc._x = mc.__x; mc._y = mc.__y;",
        "    mc._xscale = mc._yscale = mc._alpha = 100;",
        "    mc._rotation = mc.done = mc.$gd = 0;",
        "    sub_init (mc); $av(mc);",
        "    if (glow_delay > 0) if(mc._alpha > 1){",
        "     mc.duplicateMovieClip('$gm'+$j,$j*10);",
        "     $mmc['$gm'+$j]._alpha *= glow_factor;",
        "    } else $mmc['$gm'+$j].removeMovieClip();",
        "   }",
        "   $ord(sub_order);",
        "   frame = 0; $loop_tm = loop_delay; onLoop();",
        "  }",
        " } else {",
        "  frame++;",
        "  if (!subs_done){",
        "   $done_cnt = 0;",
        "   $buf_idx = (frame % glow_delay) * $sub_cnt;",
        "   for ($i=0;$i < $sub_cnt; $i++){",
        "    mc = $smc[$i]; $j = mc._i;",
        "    if (mc.done){",
        "     if ((glow_delay > 0)&&(mc.$gd < glow_delay)){",
        "      mc.$gd++;",
        "      if ((mc.$gd == glow_delay)&&(mc._alpha >= 99)){",
        "       $mmc['$gm'+$j].removeMovieClip();",
        "      } else { mc.duplicateMovieClip('$gm'+$j,$j*10,$buf[$buf_idx]); $av($mmc['$gm'+$j]); }",
        "     } else $done_cnt++;",
        "    } else {",
        "     $sub_fr = frame -$i * sub_delay;",
        "     if ($sub_fr > 0){",
        "      sub_effect (mc,$sub_fr); $av(mc);",
        "      if (glow_delay > 0){",
        "       if ($sub_fr - glow_delay > 0) { mc.duplicateMovieClip('$gm'+$j,$j*10,$buf[$buf_idx]); "
        "$av($mmc['$gm'+$j]); }",
        "       $buf[$buf_idx] = {_x:mc._x,_y:mc._y,_xscale:mc._xscale,_yscale:mc._yscale,_rotation:mc._rotation,"
        "_alpha:mc._alpha*glow_factor};",
        "      }",
        "     }",
        "    }",
        "    $buf_idx++;",
        "   }",
        "   if ($sub_cnt == $done_cnt) subs_done = true;",
        "  }",
        "  main_effect ($mmc,frame); $av($mmc);",
        " }",
        "}",
        "",
        "if (initial_wait > 0){",
        " $e = onEnterFrame;",
        " onEnterFrame = function(){",
        "  initial_wait--;",
        "  if (initial_wait == 0) onEnterFrame = $e;",
        " }",
        "}",
        "// ****************************************",
    };
    // The first entry is empty: its line end closes the engine file's last
    // line.
    for (const char* line : kHead) {
        out += line;
        out += "\r\n";
    }
    // The key line has to land between the two tables, inside the loop that kHead opens and kTail
    // closes.
    out += UsesRandomSubOrder() ? kRandomOrder : kFixedOrder;
    out += "\r\n";
    for (const char* line : kTail) {
        out += line;
        out += "\r\n";
    }
}
