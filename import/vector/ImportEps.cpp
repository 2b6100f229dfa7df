#include "import/vector/ImportEps.h"

#include "common/RunReport.h"
#include "import/vector/AreaBoolean.h"
#include "import/vector/ImportEmfShapes.h"
#include "import/vector/ImportEpsPaint.h"
#include "import/vector/SvgTokenizer.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ZivProject.h"
#include "platform/Dib.h"
#include "platform/ImagePixels.h"
#include "platform/Process.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace std::string_view_literals;

namespace {

constexpr UINT kCouldNotOpenFile = 2038;

// The widest line (on the key frame) that stays one of the program's lines
// whatever its cap: a wider one whose ends are not round is outlined, as
// the program's lines end round, half their width past the line's ends.
constexpr double kWideStroke = 5.0;

// The most clipping paths one clip is intersected of, and the most points
// one of them may have, that are applied; the others are not (and counted).
constexpr size_t kMostClipParts = 16;
constexpr size_t kMostClipVertices = 20000;

// Run before the file: each painted path is written as a line "P kind r g
// b width cap join miter" (kind F for fill, O for even-odd fill, S for
// stroke; the width in page units, the default coordinates taken again for
// each path, as a file may set the page's size; the line cap and join 0, 1
// or 2, and the miter limit), its elements
// "M x y", "L x y", "C x1 y1 x2 y2 x3 y3" and "Z" in page coordinates, then
// "E"; a dashed stroke has a line "D a b c d offset lengths..." after its
// "P" (a b c d: the linear part of its user space's map to the page).
// Colours of CIE-based and special spaces are as a one-pixel picture of
// them takes them. Before what is painted under another clip than the last
// one told, the clip is told: "K0" for none (the page's own), or "K", the
// clipping paths intersected to make it, each "KN" (nonzero) or "KO"
// (even-odd) with its elements as "KM", "KL", "KC", "KZ" lines, and "KE".
// The clipping operators keep the paths of each clip they make, by a key
// of the clip itself (its elements' count, sum and box), so that grestore,
// setgstate or restore bring the paths of the clip they bring back; a clip
// made otherwise is told as Ghostscript gives it (for a clip within a
// clip, its pixels' outline). An image is "I kind width height bits m0 ..
// m5" (kind C colours, M a stencil mask; m the map of its sample space to
// the page), its colour space "S G", "S R", "S K", "S M r g b" (a mask's
// colour) or "S X base highest" with its table as "L hex", its decode
// array "Q values...", its samples as "H source hex" lines (as many as it
// needs, as far as its data reaches), then "E". An image of another colour
// space is drawn by Ghostscript into a picture of its own size and told as
// RGB ("S R", 8 bits); one with a mask of its own (types 3 and 4) is drawn
// twice, on white (source 0) and on black (source 1), "S A", from its data
// read ahead (at most QxMostBuffered bytes). A fill of a pattern, and a
// shading that shfill paints, is drawn the same way into a picture of its
// box on the page within the clip's box, a pixel a point ("I C" and "S
// A"), the pattern made again for that picture from the place makepattern
// gave it; what the pattern's or the picture's own procedures paint goes
// into the picture alone. "J" stands for an image left
// out (with its width and height when it has too many pixels); it is still
// run, so that its data is read past. Texts are painted
// as the outlines of their characters; "X" stands for the first path past
// QxMaxPaths. Arcs are built of 4, 8 or 16 curves by their size on the key
// frame (QxScale is the page's scale to it); an arc whose angles are
// beyond a million degrees is left out and written as "R". QxRunFile runs what follows
// it one token at a time, as the interpreter would, except that an
// operator that fails is passed over (the first failure is written as
// "Error: name"), and so is text that is no PostScript (up to a thousand
// times in a row): a file with a broken image or a misspelt operator keeps
// what comes after it. A page size the file sets is told as "G width
// height"; the run ends at the first showpage after something was painted,
// so that a file of several pages gives its first page alone.
constexpr const char* kProlog = R"PS(
/QxDefault matrix defaultmatrix def
true setglobal /QxCounter [0 0 0 0] def /QxLast [/none] def /QxClips 64 dict def false setglobal
/QxMostPixels 16777216 def
/QxMostBuffered 67108864 def
/QxN { 24 string cvs print } bind def
/QxP { transform QxDefault itransform exch ( ) print QxN ( ) print QxN } bind def
/QxXY { exch ( ) print QxN ( ) print QxN } bind def
/QxDet { dup 0 get 1 index 3 get mul exch dup 1 get exch 2 get mul sub abs } bind def
/QxUnit { matrix currentmatrix QxDet QxDefault QxDet dup 0 eq { pop pop 1 } { div } ifelse sqrt } bind def
/QxSysRectFill systemdict /rectfill get def
/QxSysClip systemdict /clip get def
/QxSysEoClip systemdict /eoclip get def
/QxProbe matrix 1 1 null makeimagedevice def
mark /UseFastColor true QxProbe putdeviceprops pop
/QxRGB {
  currentcolorspace 0 get dup /DeviceGray eq 1 index /DeviceRGB eq or 1 index /DeviceCMYK eq or exch /Pattern eq or
  { currentrgbcolor } {
    currentcolorspace mark currentcolor counttomark array astore exch pop mark 3 1 roll
    gsave { QxProbe setdevice exch setcolorspace aload pop setcolor 0 0 1 1 QxSysRectFill
      QxProbe 0 3 string copyscanlines } stopped grestore
    { cleartomark currentrgbcolor } { exch pop { 255 div } forall } ifelse
  } ifelse
} bind def
/QxInArea false def
/QxSysFill systemdict /fill get def
/QxSysEoFill systemdict /eofill get def
/QxSysStroke systemdict /stroke get def
/QxPaint { QxInArea { dup (F) eq { pop QxSysFill } { (O) eq { QxSysEoFill } { QxSysStroke } ifelse } ifelse } {
  QxCounter 0 get QxMaxPaths lt {
    QxCounter 0 QxCounter 0 get 1 add put
    userdict /QxDefault matrix defaultmatrix put
    QxClip
    (P ) print dup print QxRGB 3 -1 roll ( ) print QxN exch ( ) print QxN ( ) print QxN
    ( ) print QxUnit currentlinewidth mul QxN ( ) print currentlinecap QxN
    ( ) print currentlinejoin QxN ( ) print currentmiterlimit QxN (\n) print
    (S) eq { currentdash exch dup length 0 gt {
      (D) print matrix currentmatrix QxDefault matrix invertmatrix matrix concatmatrix
      0 4 getinterval { ( ) print QxN } forall ( ) print exch QxN { ( ) print QxN } forall (\n) print
    } { pop pop } ifelse } if
    { (M) print QxP (\n) print }
    { (L) print QxP (\n) print }
    { (C) print 6 -2 roll QxP 4 -2 roll QxP QxP (\n) print }
    { (Z\n) print }
    pathforall (E\n) print
  } { pop (X\n) print flush quit } ifelse
} ifelse } bind def
/QxClipKey {
  gsave initmatrix clippath
  0 0 { add add exch 1 add exch } { add add exch 1 add exch } { 6 { add } repeat exch 1 add exch } { exch 1 add exch }
  pathforall { pathbbox } stopped { 0 0 0 0 } if grestore 6 array astore
} bind def
/QxKeyBuf 256 string def
/QxKeyName {
  QxKeyBuf 0 3 -1 roll { 24 string cvs 2 index 2 index 2 index putinterval length add 2 copy 32 put 1 add } forall
  0 exch getinterval cvn
} bind def
/QxInitName { gsave initclip QxClipKey grestore QxKeyName } bind def
/QxPg { transform QxDefault itransform } bind def
/QxPathArray {
  currentglobal true setglobal exch
  [ exch { QxPg /m } { QxPg /l } { 6 -2 roll QxPg 6 -2 roll QxPg 6 -2 roll QxPg /c } { /z } pathforall ]
  exch setglobal
} bind def
/QxPathCount { 0 { pop pop 1 add } { pop pop 1 add } { 6 { pop } repeat 1 add } { 1 add } pathforall } bind def
/QxOwnClip { [ gsave clippath /N QxPathArray grestore ] } bind def
/QxParts {
  dup QxInitName eq { pop [ ] } { QxClips 1 index known { QxClips exch get } { pop QxOwnClip } ifelse } ifelse
} bind def
/QxClipWith {
  8 dict begin /op exch def /rule exch def
  userdict /QxDefault matrix defaultmatrix put
  QxClips length 4096 lt QxPathCount 8000 le and {
    /parent QxClipKey QxKeyName QxParts def
    /part rule QxPathArray def
    op
    currentglobal true setglobal
    /new parent length 1 add array def
    new 0 parent putinterval new parent length part put
    setglobal
    QxClips QxClipKey QxKeyName new put
  } { op } ifelse
  end
} bind def
/clip { /N /QxSysClip load QxClipWith } bind def
/eoclip { /O /QxSysEoClip load QxClipWith } bind def
/QxTellPart {
  dup 0 get /O eq { (KO\n) } { (KN\n) } ifelse print
  dup length 1 sub 1 exch getinterval {
    dup type /nametype eq {
      dup /m eq { pop (KM) print QxXY (\n) print } {
      dup /l eq { pop (KL) print QxXY (\n) print } {
      /c eq { (KC) print 6 -2 roll QxXY 4 -2 roll QxXY QxXY (\n) print } { (KZ\n) print } ifelse } ifelse } ifelse
    } if
  } forall
} bind def
/QxClip {
  QxCounter 3 1 put
  QxClipKey QxKeyName dup QxLast 0 get eq { pop } {
    dup QxLast exch 0 exch put
    dup QxInitName eq { pop (K0\n) print } {
      (K\n) print QxParts { QxTellPart } forall (KE\n) print
    } ifelse
  } ifelse
} bind def
/fill { (F) QxPaint newpath } bind def
/eofill { (O) QxPaint newpath } bind def
/stroke { QxInArea { QxSysStroke } { (S) QxPaint newpath } ifelse } bind def
/QxRect { 4 -2 roll moveto 1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath } bind def
/QxRects { dup type /arraytype eq { aload length 4 idiv { QxRect } repeat } { QxRect } ifelse } bind def
/rectfill { gsave newpath QxRects fill grestore } bind def
/rectclip { newpath QxRects clip newpath } bind def
/rectstroke { dup type /arraytype eq { dup length 6 eq { pop } if } if gsave newpath QxRects (S) QxPaint grestore } bind def
/QxArc {
  16 dict begin /d exch def /a1 exch def /r exch def /y exch def /x exch def
  /u QxUnit QxScale mul def
  /sx x r a1 cos mul add def /sy y r a1 sin mul add def
  /ex x r a1 d add cos mul add def /ey y r a1 d add sin mul add def
  /ch ex sx sub dup mul ey sy sub dup mul add u dup mul mul def
  /n 8 def ch 2000 lt { /n 4 def } if
  d abs 350 ge r u mul 20 gt and { /n 16 def } { d abs 180 gt r u mul 20 gt and { /n 8 def } if } ifelse
  { currentpoint } stopped { sx sy moveto } { pop pop sx sy lineto } ifelse
  /t d n div def /k t 4 div dup sin exch cos div 4 mul 3 div r mul def
  /a a1 def
  n { /b a t add def
      x r a cos mul add k a sin mul sub y r a sin mul add k a cos mul add
      x r b cos mul add k b sin mul add y r b sin mul add k b cos mul sub
      x r b cos mul add y r b sin mul add curveto
      /a b def } repeat
  end } bind def
/QxTurn { dup 0 lt { dup 360 div floor 360 mul sub } if dup 360 gt { pop 360 } if } bind def
/QxWild { 2 copy abs 1e6 gt exch abs 1e6 gt or } bind def
/arc { QxWild { 5 { pop } repeat (R\n) print } {
  1 index sub QxTurn dup 0 eq { 5 { pop } repeat } { QxArc } ifelse } ifelse } bind def
/arcn { QxWild { 5 { pop } repeat (R\n) print } {
  1 index sub neg QxTurn dup 0 eq { 5 { pop } repeat } { neg QxArc } ifelse } ifelse } bind def
/QxSysShow systemdict /show get def
/show { QxInArea { QxSysShow } {
  gsave currentpoint newpath moveto userdict /QxInArea true put mark exch false charpath cleartomark
  userdict /QxInArea false put currentpoint (F) QxPaint grestore moveto
} ifelse } bind def
/QxChar { 1 string dup 0 4 -1 roll put } bind def
/ashow { 3 dict begin /s exch def /ay exch def /ax exch def s { QxChar show ax ay rmoveto } forall end } bind def
/widthshow { 4 dict begin /s exch def /ch exch def /cy exch def /cx exch def
  s { dup QxChar show ch eq { cx cy rmoveto } if } forall end } bind def
/awidthshow { 6 dict begin /s exch def /ay exch def /ax exch def /ch exch def /cy exch def /cx exch def
  s { dup QxChar show ch eq { cx cy rmoveto } if ax ay rmoveto } forall end } bind def
/kshow { 3 dict begin /s exch def /p exch def /prev -1 def
  s { dup prev 0 ge { prev exch p } { pop } ifelse dup /prev exch def QxChar show } forall end } bind def
/xshow { 3 dict begin /a exch def /s exch def /i 0 def
  s { QxChar currentpoint 3 -1 roll show moveto a i get 0 rmoveto /i i 1 add def } forall end } bind def
/yshow { 3 dict begin /a exch def /s exch def /i 0 def
  s { QxChar currentpoint 3 -1 roll show moveto 0 a i get rmoveto /i i 1 add def } forall end } bind def
/xyshow { 3 dict begin /a exch def /s exch def /i 0 def
  s { QxChar currentpoint 3 -1 roll show moveto a i get a i 1 add get rmoveto /i i 2 add def } forall end } bind def
/QxSysGlyphShow systemdict /glyphshow get def
/QxGlyphFont {
  currentfont dup length 1 add dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall
  /Encoding 256 array 0 1 255 { 1 index exch /.notdef put } for dup 0 5 -1 roll put def
  /QxGlyph currentdict end definefont
} bind def
/glyphshow {
  dup type /nametype eq currentfont /FontType get dup 0 ne 1 index 9 lt and exch 42 eq or and {
    QxGlyphFont gsave setfont (\000) show currentpoint grestore moveto
  } { QxSysGlyphShow } ifelse
} bind def
/QxSysSetPageDevice systemdict /setpagedevice get def
/setpagedevice {
  dup type /dicttype eq { dup /PageSize known { dup /PageSize get dup type /arraytype eq {
    dup length 2 eq { (G) print { ( ) print QxN } forall (\n) print } { pop } ifelse } { pop } ifelse } if } if
  QxSysSetPageDevice
} bind def
/QxSysShowPage systemdict /showpage get def
/showpage { QxCounter 3 get 0 eq { QxSysShowPage } { flush quit } ifelse } bind def
/QxFailed {
  QxCounter 1 get 0 eq { (Error: ) print $error /errorname get QxN (\n) print QxCounter 1 1 put } if
  $error /newerror false put
} bind def
/QxRunFile {
  { { currentfile token } stopped {
      QxFailed QxCounter 2 QxCounter 2 get 1 add put QxCounter 2 get 1000 gt { exit } if
    } {
      QxCounter 2 0 put
      not { exit } if
      dup type /arraytype eq 1 index type /packedarraytype eq or 1 index xcheck and not {
        { exec } stopped { QxFailed } if
      } if
    } ifelse
  } loop
} bind def
/QxOut (%stdout) (w) file def
/QxBuf 4096 string def
/QxSysImage systemdict /image get def
/QxSysColorImage systemdict /colorimage get def
/QxSysImageMask systemdict /imagemask get def
/QxBase {
  dup type /nametype eq { 1 array astore } if dup 0 get
  dup /DeviceGray eq 1 index /CalGray eq or { pop pop (G) 1 } {
  dup /DeviceRGB eq 1 index /CalRGB eq or { pop pop (R) 3 } {
  dup /DeviceCMYK eq { pop pop (K) 4 } {
  dup /ICCBased eq { pop 1 get /N get dup 1 eq { pop (G) 1 } { dup 3 eq { pop (R) 3 } {
    dup 4 eq { pop (K) 4 } { pop () 0 } ifelse } ifelse } ifelse } {
  pop pop () 0 } ifelse } ifelse } ifelse } ifelse
} bind def
/QxSpace {
  dup type /nametype eq { 1 array astore } if
  dup 0 get /Indexed eq {
    dup 1 get QxBase dup 0 eq { pop pop pop 0 } {
      userdict /QxX 4 dict put QxX /m 3 -1 roll put QxX /b 3 -1 roll put QxX /s 3 -1 roll put
      (S X ) print QxX /b get print ( ) print QxX /s get 2 get cvi dup QxX /h 3 -1 roll put QxN (\nL ) print
      QxX /s get 3 get dup type /stringtype eq { QxOut exch writehexstring } {
        0 1 QxX /h get { 1 index exec QxX /m get array astore {
          255 mul cvi 0 max 255 min 1 string dup 0 4 -1 roll put QxOut exch writehexstring } forall } for pop
      } ifelse (\n) print 1
    } ifelse
  } { QxBase exch (S ) print print (\n) print } ifelse
} bind def
/QxSend {
  userdict /QxS 8 dict put QxS /left 3 -1 roll put QxS /srcs 3 -1 roll put
  QxS /n QxS /srcs get length put
  QxS /need [ QxS /n get { QxS /left get } repeat ] put
  QxS /done [ QxS /n get { false } repeat ] put
  {
    QxS /any false put
    0 1 QxS /n get 1 sub {
      QxS /i 3 -1 roll put
      QxS /done get QxS /i get get not QxS /need get QxS /i get get 0 gt and {
        QxS /srcs get QxS /i get get
        dup type /filetype eq { QxBuf 0 QxS /need get QxS /i get get 4096 min getinterval readstring not { QxS /done get QxS /i get true put } if } {
          dup type /stringtype eq { QxS /done get QxS /i get true put } { exec } ifelse } ifelse
        dup length 0 eq { pop QxS /done get QxS /i get true put } {
          dup length QxS /need get QxS /i get get gt { 0 QxS /need get QxS /i get get getinterval } if
          QxS /need get QxS /i get 2 copy get 3 index length sub put
          (H ) print QxS /i get QxN ( ) print QxOut exch writehexstring (\n) print QxS /any true put
        } ifelse
      } if
    } for
    QxS /any get not { exit } if
  } loop
} bind def
/QxPlace {
  matrix invertmatrix matrix currentmatrix matrix concatmatrix
  QxDefault matrix invertmatrix matrix concatmatrix { ( ) print QxN } forall (\n) print
} bind def
/QxReadable {
  dup type /nametype eq { 1 array astore } if dup 0 get /Indexed eq { 1 get } if QxBase exch pop 0 ne
} bind def
/QxComps { gsave mark exch { setcolorspace [ currentcolor ] length } stopped { cleartomark 1 } { exch pop } ifelse grestore } bind def
/QxRowBytes { 1 index /Width get mul exch /BitsPerComponent get mul 7 add 8 idiv } bind def
/QxMulti { dup /MultipleDataSources known { /MultipleDataSources get } { pop false } ifelse } bind def
/QxNeed {
  4 dict begin /extra exch def /n exch def /d exch def
  d QxMulti { d 1 QxRowBytes d /Height get mul n mul } { d n QxRowBytes d /Height get mul } ifelse extra add
  end
} bind def
/QxTake {
  3 dict begin /need exch def /src exch def
  [ {
      need 0 le { exit } if
      src type /filetype eq { src need 65535 min string readstring pop } {
        src type /stringtype eq { src /src () def } { src exec dup length string copy } ifelse } ifelse
      dup length 0 eq { pop exit } if
      dup length need gt { 0 need getinterval } if
      /need need 2 index length sub def
    } loop ]
  end
} bind def
/QxTakeAll {
  4 dict begin /extra exch def /n exch def /d exch dup length 1 add dict copy def
  d /QxChunks
  d QxMulti { /need d 1 QxRowBytes d /Height get mul def [ d /DataSource get { need QxTake } forall ] }
    { [ d /DataSource get d n QxRowBytes d /Height get mul extra add QxTake ] } ifelse
  put d end
} bind def
/QxFeed {
  dup 0 get 2 index length lt { dup 0 get 2 index exch get exch dup 0 get 1 add 0 exch put exch pop } { pop pop () } ifelse
} bind def
/QxFeeder { [ exch [0] /QxFeed cvx ] cvx } bind def
/QxFed {
  dup length dict copy dup /QxChunks get 1 index QxMulti { [ exch { QxFeeder } forall ] } { 0 get QxFeeder } ifelse
  1 index /DataSource 3 -1 roll put dup /QxChunks undef
} bind def
/QxBufferImage {
  8 dict begin /d exch def /n currentcolorspace QxComps def
  d /ImageType get 4 eq {
    d n 0 QxNeed QxMostBuffered le { d n 0 QxTakeAll } { null } ifelse
  } {
    /dd d /DataDict get def /md d /MaskDict get def /it d /InterleaveType get def
    /mneed md 1 QxRowBytes md /Height get mul def
    it 1 eq { dd n 1 add 0 QxNeed } { dd n 0 QxNeed mneed add } ifelse QxMostBuffered le {
      d dup length dict copy
      it 1 eq { dup /DataDict dd n 1 add 0 QxTakeAll put } {
      it 2 eq { dup /DataDict dd n mneed QxTakeAll put } {
        dup /DataDict dd n 0 QxTakeAll put dup /MaskDict md 1 0 QxTakeAll put } ifelse } ifelse
    } { null } ifelse
  } ifelse
  end
} bind def
/QxFedImage {
  dup /ImageType get 4 eq { QxFed } {
    dup length dict copy
    dup /DataDict get QxFed 1 index exch /DataDict exch put
    dup /MaskDict get dup /QxChunks known { QxFed 1 index exch /MaskDict exch put } { pop } ifelse
  } ifelse
} bind def
/QxRenderOn {
  3 dict begin /paint exch def /src exch def /bg exch def
  gsave QxI /Dev get setdevice
    bg 0 eq { 0 setgray 0 0 QxI /W get QxI /H get QxSysRectFill } if
    QxI /M get setmatrix QxI /Space get setcolorspace
    mark { paint } stopped cleartomark
  grestore
  /row QxI /W get 3 mul string def
  0 1 QxI /H get 1 sub {
    QxI /Dev get exch row copyscanlines (H ) print src QxN ( ) print QxOut exch writehexstring (\n) print
  } for
  end
} bind def
/QxRenderImage {
  QxI /Dev matrix QxI /W get QxI /H get null makeimagedevice put
  { mark /UseFastColor true QxI /Dev get putdeviceprops pop } stopped pop
  (I C ) print QxI /W get QxN ( ) print QxI /H get QxN ( 8) print QxI /M get QxPlace
  QxI /Buffered known {
    (S A\n) print
    1 0 { QxI /Buffered get QxFedImage QxSysImage } QxRenderOn
    0 1 { QxI /Buffered get QxFedImage QxSysImage } QxRenderOn
  } {
    (S R\n) print 1 0 QxI /Orig get QxRenderOn
  } ifelse
  (E\n) print QxI /Dev undef
} bind def
/QxSysShfill systemdict /shfill known { systemdict /shfill get } { { pop } } ifelse def
/QxPatterned { currentcolorspace 0 get /Pattern eq } bind def
/QxSysMakePattern systemdict /makepattern get def
/QxPatternPlaces 64 dict def
/makepattern {
  dup matrix currentmatrix matrix concatmatrix QxDefault matrix invertmatrix matrix concatmatrix
  3 1 roll QxSysMakePattern dup 3 -1 roll QxPatternPlaces 3 1 roll put
} bind def
/QxPatternHere {
  dup QxPatternPlaces exch known {
    dup length dict begin dup { 1 index /Implementation eq { pop pop } { def } ifelse } forall
    QxPatternPlaces exch get [ 1 0 0 -1 x0 neg y1 ] matrix concatmatrix currentdict end exch
    gsave matrix setmatrix QxSysMakePattern grestore
  } if
} bind def
/QxBoxOf {
  8 dict begin /t exch def /r exch def /b exch def /l exch def
  /p [ l b QxPg r b QxPg l t QxPg r t QxPg ] def
  /x0 p 0 get def /x1 x0 def /y0 p 1 get def /y1 y0 def
  0 2 6 { dup p exch get dup x0 lt { /x0 1 index def } if dup x1 gt { /x1 1 index def } if pop
    1 add p exch get dup y0 lt { /y0 1 index def } if dup y1 gt { /y1 1 index def } if pop } for
  x0 y0 x1 y1 end
} bind def
/QxClipBox { gsave clippath { pathbbox } stopped { 0 0 0 0 } if grestore QxBoxOf } bind def
/QxAreaPicture { QxInArea { pop pop pop pop exec } {
  16 dict begin /y1 exch def /x1 exch def /y0 exch def /x0 exch def /paint exch def
  QxClipBox /cy1 exch def /cx1 exch def /cy0 exch def /cx0 exch def
  /x0 x0 cx0 max floor def /y0 y0 cy0 max floor def /x1 x1 cx1 min ceiling def /y1 y1 cy1 min ceiling def
  /w x1 x0 sub cvi def /h y1 y0 sub cvi def
  w 0 gt h 0 gt and {
    QxCounter 0 get QxMaxPaths ge { (X\n) print flush quit } if
    QxCounter 0 QxCounter 0 get 1 add put
    QxClip
    w h mul QxMostPixels gt { (J ) print w QxN ( ) print h QxN (\n) print } {
      /path [ { [ 3 1 roll /moveto cvx ] cvx } { [ 3 1 roll /lineto cvx ] cvx }
        { [ 7 1 roll /curveto cvx ] cvx } { [ /closepath cvx ] cvx } pathforall ] def
      /ctm matrix currentmatrix QxDefault matrix invertmatrix matrix concatmatrix
        [ 1 0 0 -1 x0 neg y1 ] matrix concatmatrix def
      /space currentcolorspace def /color [ currentcolor ] def
      /dev matrix w h null makeimagedevice def
      { mark /UseFastColor true dev putdeviceprops pop } stopped pop
      (I C ) print w QxN ( ) print h QxN ( 8 1 0 0 -1 ) print x0 QxN ( ) print y1 QxN (\nS A\n) print
      /row w 3 mul string def
      0 1 1 { /src exch def
        gsave dev setdevice
          src 1 eq { 0 setgray 0 0 w h QxSysRectFill } if
          userdict /QxInArea true put
          mark { space setcolorspace color aload pop space 0 get /Pattern eq { QxPatternHere } if setcolor
            ctm setmatrix newpath path { exec } forall paint } stopped
          cleartomark userdict /QxInArea false put
        grestore
        0 1 h 1 sub { dev exch row copyscanlines (H ) print src QxN ( ) print QxOut exch writehexstring (\n) print } for
      } for
      (E\n) print
    } ifelse
  } if
  end
} ifelse } bind def
/QxAreaFill {
  userdict /QxDefault matrix defaultmatrix put
  1 array astore cvx { pathbbox } stopped { pop } { QxBoxOf QxAreaPicture } ifelse
} bind def
/fill { QxInArea { QxSysFill } { QxPatterned { /QxSysFill load QxAreaFill } { (F) QxPaint } ifelse newpath } ifelse } bind def
/eofill { QxInArea { QxSysEoFill } { QxPatterned { /QxSysEoFill load QxAreaFill } { (O) QxPaint } ifelse newpath } ifelse } bind def
/shfill {
  userdict /QxDefault matrix defaultmatrix put
  dup type /dicttype eq {
    dup /BBox known { dup /BBox get aload pop QxBoxOf } { QxClipBox } ifelse
    5 -1 roll [ exch /QxSysShfill load ] cvx 5 1 roll gsave newpath QxAreaPicture grestore
  } { pop } ifelse
} bind def
/QxImg {
  userdict /QxI 3 -1 roll put
  QxInArea { QxI /Orig get exec } {
  userdict /QxDefault matrix defaultmatrix put
  QxClip
  QxI /W get QxI /H get 2 copy 0 le exch 0 le or 3 1 roll mul QxMostPixels gt or {
    (J ) print QxI /W get QxN ( ) print QxI /H get QxN (\n) print QxI /Orig get exec
  } {
    QxI /Render known {
      QxI /Dict get QxBufferImage dup null eq { pop (J\n) print QxI /Orig get exec } {
        QxI /Buffered 3 -1 roll put QxRenderImage } ifelse
    } {
      QxI /Kind get (M) ne { QxI /Space get QxReadable not } { false } ifelse { QxRenderImage } {
        (I ) print QxI /Kind get print ( ) print QxI /W get QxN ( ) print QxI /H get QxN ( ) print QxI /B get QxN
        QxI /M get QxPlace
        QxI /Kind get (M) eq { (S M) print QxRGB 3 -1 roll ( ) print QxN exch ( ) print QxN ( ) print QxN (\n) print 1 }
          { QxI /Space get QxSpace } ifelse
        dup 0 eq { pop (U\n) print QxI /Orig get exec } {
          QxI /Dec get dup null ne { (Q) print { ( ) print QxN } forall (\n) print } { pop } ifelse
          QxI /Multi get { pop 1 } if QxI /W get mul QxI /B get mul 7 add 8 idiv QxI /H get mul
          QxI /Src get exch QxSend (E\n) print
        } ifelse
      } ifelse
    } ifelse
  } ifelse
} ifelse } bind def
/QxDictImage {
  dup /ImageType get dup 3 eq exch 4 eq or {
    16 dict begin /Orig [ 2 index /QxSysImage cvx ] cvx def /Dict 1 index def
    dup /ImageType get 3 eq { /DataDict get } if
    dup /Width get /W exch def dup /Height get /H exch def /ImageMatrix get /M exch def
    /Space currentcolorspace def /Kind (C) def /Render true def
    currentdict end QxImg
  } {
  dup /ImageType get 1 ne { (J\n) print QxSysImage } {
    16 dict begin /Orig [ 2 index /QxSysImage cvx ] cvx def
    dup /Width get /W exch def dup /Height get /H exch def dup /BitsPerComponent get /B exch def
    dup /ImageMatrix get /M exch def dup /Decode known { dup /Decode get } { null } ifelse /Dec exch def
    dup /MultipleDataSources known { dup /MultipleDataSources get } { false } ifelse /Multi exch def
    /DataSource get Multi not { 1 array astore } if /Src exch def
    /Space currentcolorspace def /Kind (C) def
    currentdict end QxImg
  } ifelse } ifelse
} bind def
/image {
  dup type /dicttype eq { QxDictImage } {
    12 dict begin /Src exch 1 array astore def /M exch def /B exch def /H exch def /W exch def
    /Orig [ W H B M Src 0 get /QxSysImage cvx ] cvx def
    /Dec null def /Multi false def /Space [/DeviceGray] def /Kind (C) def
    currentdict end QxImg
  } ifelse
} bind def
/colorimage {
  12 dict begin /N exch def /Multi exch def Multi { N array astore } { 1 array astore } ifelse /Src exch def
  /M exch def /B exch def /H exch def /W exch def
  /Orig [ W H B M Src aload pop Multi N /QxSysColorImage cvx ] cvx def
  /Space N 1 eq { [/DeviceGray] } { N 3 eq { [/DeviceRGB] } { [/DeviceCMYK] } ifelse } ifelse def
  /Dec null def /Kind (C) def
  currentdict end QxImg
} bind def
/imagemask {
  dup type /dicttype eq {
    12 dict begin /Orig [ 2 index /QxSysImageMask cvx ] cvx def
    dup /Width get /W exch def dup /Height get /H exch def /B 1 def
    dup /ImageMatrix get /M exch def dup /Decode known { dup /Decode get } { [0 1] } ifelse /Dec exch def
    /DataSource get 1 array astore /Src exch def
  } {
    12 dict begin /Src exch 1 array astore def /M exch def { [1 0] } { [0 1] } ifelse /Dec exch def
    /H exch def /W exch def /B 1 def
    /Orig [ W H Dec 0 get 1 eq M Src 0 get /QxSysImageMask cvx ] cvx def
  } ifelse
  /Multi false def /Space null def /Kind (M) def
  currentdict end QxImg
} bind def
)PS";

// The end of the contour that starts at vertex start: the next restart
// vertex, or the end.
size_t ContourEnd(const std::vector<SvgVertex>& v, size_t start)
{
    size_t end = start + 1;
    while (end < v.size() && !v[end].bRestart)
        ++end;
    return end;
}

// A single contour that ends where it began closes there instead: the
// point is kept once (a last corner goes; a last curve keeps its control
// point and the opening corner goes), and a contour of only those two
// points is dropped.
void CloseWhereItBegan(std::vector<SvgOutline>& outlines)
{
    for (size_t i = outlines.size(); i-- > 0;) {
        std::vector<SvgVertex>& v = outlines[i].vertices;
        if (v.size() < 2 || std::any_of(v.begin() + 1, v.end(), [](const SvgVertex& p) { return p.bRestart; }))
            continue;
        if (std::fabs(v.front().x - v.back().x) > 1e-4 || std::fabs(v.front().y - v.back().y) > 1e-4)
            continue;
        if (v.size() == 2) {
            outlines.erase(outlines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (v.back().bCurve && !v.front().bCurve) {
            const bool bRestart = v.front().bRestart;
            v.erase(v.begin());
            v.front().bRestart = bRestart;
        } else {
            v.pop_back();
        }
        outlines[i].bClosed = true;
    }
}

// The contours of outlines as polygons, their curves followed in eight
// straight steps (a closed outline's first vertex may be a curve from its
// last).
std::vector<std::vector<AreaPoint>> ContourPolygons(const std::vector<SvgOutline>& outlines)
{
    std::vector<std::vector<AreaPoint>> polygons;
    for (const SvgOutline& o : outlines) {
        const std::vector<SvgVertex>& v = o.vertices;
        for (size_t start = 0; start < v.size();) {
            const size_t end = ContourEnd(v, start);
            std::vector<AreaPoint> polygon;
            for (size_t k = start; k < end; ++k) {
                const SvgVertex& p = v[k];
                if (p.bCurve) {
                    const SvgVertex& from = k > start ? v[k - 1] : v[end - 1];
                    for (int s = 1; s < 8; ++s) {
                        const double t = s / 8.0, u = 1.0 - t;
                        polygon.push_back({u * u * from.x + 2 * u * t * p.cx + t * t * p.x,
                                           u * u * from.y + 2 * u * t * p.cy + t * t * p.y});
                    }
                }
                polygon.push_back({p.x, p.y});
            }
            if (polygon.size() >= 3)
                polygons.push_back(std::move(polygon));
            start = end;
        }
    }
    return polygons;
}

// Whether two sides of the polygon (closed from its last point to its
// first) cross. A polygon of very many points is taken as one that does
// not.
bool CrossesItself(const std::vector<AreaPoint>& p)
{
    const size_t n = p.size();
    if (n < 4 || n > 2000)
        return false;
    const auto side = [](const AreaPoint& a, const AreaPoint& b, const AreaPoint& c) {
        const double d = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        return d > 0.0 ? 1 : d < 0.0 ? -1 : 0;
    };
    for (size_t i = 0; i < n; ++i) {
        const AreaPoint& a = p[i];
        const AreaPoint& b = p[(i + 1) % n];
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const AreaPoint& c = p[j];
            const AreaPoint& d = p[(j + 1) % n];
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0)
                return true;
        }
    }
    return false;
}

// The key frame fills by the even-odd rule: a contour filled by the
// nonzero rule that crosses itself (a star of one line) becomes the outline
// of the area it covers instead, in straight steps; the other contours stay
// as they are.
void CoverAsNonzero(std::vector<SvgOutline>& outlines)
{
    std::vector<SvgOutline> result;
    for (SvgOutline& o : outlines) {
        SvgOutline rebuilt;
        bool bChanged = false;
        const std::vector<SvgVertex>& v = o.vertices;
        for (size_t start = 0; start < v.size();) {
            const size_t end = ContourEnd(v, start);
            SvgOutline contour;
            contour.vertices.assign(v.begin() + static_cast<std::ptrdiff_t>(start), v.begin() + static_cast<std::ptrdiff_t>(end));
            const std::vector<std::vector<AreaPoint>> polygons = ContourPolygons({contour});
            std::vector<std::vector<AreaPoint>> covered;
            if (polygons.size() == 1 && CrossesItself(polygons[0])) {
                const AreaSet area{polygons, true};
                long long budget = 4000000;
                if (!QxCombineAreas({&area}, [](unsigned in) { return in == 1; }, budget, covered))
                    covered.clear();
            }
            if (covered.empty()) {
                rebuilt.vertices.insert(rebuilt.vertices.end(), contour.vertices.begin(), contour.vertices.end());
                if (start == 0 && v.size() > end)
                    rebuilt.vertices.front().bRestart = true;
            } else {
                bChanged = true;
                for (const std::vector<AreaPoint>& c : covered)
                    for (size_t k = 0; k <= c.size(); ++k) {
                        const AreaPoint& p = c[k % c.size()];
                        rebuilt.vertices.push_back({p.x, p.y, 0.0, 0.0, false, k == 0});
                    }
            }
            start = end;
        }
        if (!bChanged) {
            result.push_back(std::move(o));
            continue;
        }
        if (!rebuilt.vertices.empty())
            rebuilt.vertices.front().bRestart = true;
        std::vector<SvgOutline> joined{std::move(rebuilt)};
        QxJoinSvgContours(joined, true);
        for (SvgOutline& j : joined)
            result.push_back(std::move(j));
    }
    outlines = std::move(result);
}

// The most vertices of one strip of a fill too large for one shape (below
// what one shape holds, leaving room for the vertices that close its
// contours).
constexpr size_t kMostStripVertices = 3000;

// A part of a filled path: its elements, and whether they are contours of
// the area it fills that the even-odd rule fills the same.
struct FillStrip
{
    std::vector<EpsPathElement> elements;
    bool bResolved = false;
};

// A filled path of more vertices than one shape holds, cut into upright
// strips that each hold few enough. A shape keeps no more vertices than
// that, and the contours past them would be lost: a hole among them would
// be filled over. Each strip holds the part of every contour within it,
// its curves followed in straight steps, taken as the area that the fill
// rule fills there (as it stands, past the work the path's size allows); a
// path that fits stays one part as it is.
std::vector<FillStrip> StripsOfFill(std::vector<EpsPathElement> path, bool bEvenOdd)
{
    std::vector<FillStrip> strips;
    // The vertices the path becomes: a cubic curve is four.
    size_t count = 0;
    for (const EpsPathElement& e : path)
        count += e.op == 'C' ? 4 : 1;
    if (count + 8 <= static_cast<size_t>(kSvgMaxShapeVertices)) {
        strips.push_back({std::move(path), false});
        return strips;
    }
    std::vector<QxOutlineVertex> all;
    all.reserve(count * 2);
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    double x = 0, y = 0;
    const auto put = [&](double px, double py, bool bRestart) {
        all.push_back({static_cast<float>(px), static_cast<float>(py), 0.0f, 0.0f, false, bRestart});
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
        x = px, y = py;
    };
    for (const EpsPathElement& e : path) {
        if (e.op == 'M') {
            put(e.p[0], e.p[1], true);
        } else if (e.op == 'L') {
            put(e.p[0], e.p[1], false);
        } else if (e.op == 'C') {
            const double x0 = x, y0 = y;
            const double hull = std::hypot(e.p[0] - x0, e.p[1] - y0) + std::hypot(e.p[2] - e.p[0], e.p[3] - e.p[1])
                                + std::hypot(e.p[4] - e.p[2], e.p[5] - e.p[3]);
            const int steps = std::isfinite(hull) ? static_cast<int>(std::clamp(std::ceil(hull), 4.0, 16.0)) : 4;
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps, u = 1.0 - t;
                put(u * u * u * x0 + 3 * u * u * t * e.p[0] + 3 * u * t * t * e.p[2] + t * t * t * e.p[4],
                    u * u * u * y0 + 3 * u * u * t * e.p[1] + 3 * u * t * t * e.p[3] + t * t * t * e.p[5], false);
            }
        }
    }
    if (!(left <= right && top <= bottom) || !std::isfinite(right - left) || !std::isfinite(bottom - top)) {
        strips.push_back({std::move(path), false});
        return strips;
    }
    // The work of finding the area each strip fills, for the whole path.
    long long budget = 4000000 + 64 * static_cast<long long>(all.size());
    const auto asPath = [](const std::vector<QxOutlineVertex>& v) {
        std::vector<EpsPathElement> elements;
        for (size_t k = 0; k < v.size(); ++k) {
            if (v[k].bRestart && k > 0)
                elements.push_back({'Z', {}});
            elements.push_back({k == 0 || v[k].bRestart ? 'M' : 'L', {v[k].x, v[k].y, 0, 0, 0, 0}});
        }
        elements.push_back({'Z', {}});
        return elements;
    };
    // Halved along its longer side until each part holds few enough (at
    // most twelve times: a part past that stays as it is).
    const std::function<void(const std::vector<QxOutlineVertex>&, double, double, double, double, int)> cut =
        [&](const std::vector<QxOutlineVertex>& vertices, double l, double t, double r, double b, int depth) {
            MetaClip box;
            box.Intersect({l, t}, {r, b});
            std::vector<QxOutlineVertex> inside;
            for (std::vector<QxOutlineVertex>& piece : QxClipOutline(vertices, true, box)) {
                if (piece.size() < 3)
                    continue;
                piece.front().bRestart = true;
                inside.insert(inside.end(), piece.begin(), piece.end());
            }
            if (inside.empty())
                return;
            if (inside.size() <= kMostStripVertices || depth >= 12) {
                // The contours cut along the strip's sides run along one
                // another there: the area they fill, as contours that the
                // key frame's even-odd rule fills the same, when they are
                // few enough (else the strip is halved again).
                AreaSet area;
                area.bNonzero = !bEvenOdd;
                for (const QxOutlineVertex& v : inside) {
                    if (v.bRestart)
                        area.contours.emplace_back();
                    area.contours.back().push_back({v.x, v.y});
                }
                std::vector<std::vector<AreaPoint>> covered;
                size_t points = 0;
                if (QxCombineAreas({&area}, [](unsigned in) { return in == 1; }, budget, covered)) {
                    for (const std::vector<AreaPoint>& c : covered)
                        points += c.size() + 1;
                    if (points <= kMostStripVertices) {
                        std::vector<QxOutlineVertex> resolved;
                        for (const std::vector<AreaPoint>& c : covered)
                            for (size_t k = 0; k < c.size(); ++k)
                                resolved.push_back({static_cast<float>(c[k].x), static_cast<float>(c[k].y), 0.0f,
                                                    0.0f, false, k == 0});
                        if (!resolved.empty())
                            strips.push_back({asPath(resolved), true});
                        return;
                    }
                }
                if (depth >= 12 || budget <= 0) {
                    strips.push_back({asPath(inside), false});
                    return;
                }
            }
            if (r - l >= b - t) {
                cut(inside, l, t, (l + r) / 2, b, depth + 1);
                cut(inside, (l + r) / 2, t, r, b, depth + 1);
            } else {
                cut(inside, l, t, r, (t + b) / 2, depth + 1);
                cut(inside, l, (t + b) / 2, r, b, depth + 1);
            }
        };
    cut(all, left - 1, top - 1, right + 1, bottom + 1, 0);
    return strips;
}

bool Finite4(const double v[4])
{
    return std::all_of(v, v + 4, [](double x) { return std::isfinite(x) && std::fabs(x) < 1e9; });
}

// The integer part of a colour component's 255ths.
int Component(double v)
{
    return static_cast<int>(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0) * 255.0);
}

// Appends the bytes of hexadecimal digits (anything else passed over; an
// odd last digit is taken as followed by 0).
void QxAppendHexBytes(const char* text, std::string& bytes)
{
    int high = -1;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            bytes += static_cast<char>(high << 4 | v);
            high = -1;
        }
    }
    if (high >= 0)
        bytes += static_cast<char>(high << 4);
}

// A number for SVG text.
std::string SvgNumber(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", std::isfinite(v) ? v : 0.0);
    return text;
}

} // namespace

// The page: its left and top edges and its scale to the key frame.
struct CImportEps::Page
{
    double left = 0.0, top = 500.0, scale = 1.0;
    // The bounding box's right edge.
    double right = 0.0;
    // The box that cuts what the file paints, in page coordinates: the
    // header's high-resolution bounding box, else its bounding box.
    bool bCut = false;
    double cut[4] = {0.0, 0.0, 0.0, 0.0};
};

namespace {

// The box of the file's header (the comments before its prolog or setup)
// that Ghostscript crops the page to, as programs that place an EPS file
// do: a high-resolution bounding box before a bounding box, whichever
// comes first. One given "(atend)" is not the header's: Ghostscript crops
// nothing then, and neither does the import.
bool HeaderBox(const std::string& text, double box[4])
{
    bool bFound = false, bHiRes = false;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = std::string_view(text).substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        if (line[0] != '%' || line.rfind("%%EndComments", 0) == 0 || line.rfind("%%BeginProlog", 0) == 0
            || line.rfind("%%BeginSetup", 0) == 0)
            break;
        const bool bHigh = line.rfind("%%HiResBoundingBox:", 0) == 0;
        if ((!bHigh && line.rfind("%%BoundingBox:", 0) != 0) || bHiRes || (bFound && !bHigh))
            continue;
        CSvgTokenizer t(line.substr(bHigh ? 19 : 14));
        double v[4];
        if (t.ReadNumber(v[0]) && t.ReadNumber(v[1]) && t.ReadNumber(v[2]) && t.ReadNumber(v[3])
            && Finite4(v) && v[2] > v[0] && v[3] > v[1]) {
            std::copy(v, v + 4, box);
            bFound = true;
            bHiRes = bHigh;
        }
    }
    return bFound;
}

} // namespace

CImportEps::CImportEps(CZivProject& project, CZivMovie& movie, CKeyFrame& frame, const CString& path)
    : CImportSvg(project, movie, frame, path)
{
}

CImportEps::~CImportEps() = default;

int CImportEps::Import()
{
    std::vector<unsigned char> bytes;
    if (!QxReadWholeFile(m_FileName, bytes)) {
        QxRunReport().Tell(AfxLoadStringOr(kCouldNotOpenFile, "Could not open the file") + " " + m_FileName, MB_OK,
                           ReportSeverity::kError, m_FileName);
        return 0;
    }
    return ImportText(std::string(bytes.begin(), bytes.end()));
}

int CImportEps::ImportText(const std::string& content)
{
    SetClipBudget(content.size());
    std::string text = content;
    // A DOS EPS header points to the PostScript section.
    if (text.size() > 30 && static_cast<unsigned char>(text[0]) == 0xC5 && static_cast<unsigned char>(text[1]) == 0xD0) {
        auto word = [&](size_t at) {
            return static_cast<size_t>(static_cast<unsigned char>(text[at]))
                   | static_cast<size_t>(static_cast<unsigned char>(text[at + 1])) << 8
                   | static_cast<size_t>(static_cast<unsigned char>(text[at + 2])) << 16
                   | static_cast<size_t>(static_cast<unsigned char>(text[at + 3])) << 24;
        };
        const size_t start = word(4), length = word(8);
        text = start < text.size() ? text.substr(start, std::min(length, text.size() - start)) : std::string();
    }
    for (int i = 0; i < m_Frame.GetShapeCount(); ++i)
        if (ShapeByFrame* pShape = m_Frame.GetShape(i))
            pShape->Deselect();
    Page page;
    // The bounding box sets the page: its top edge becomes y 0. One given
    // "(atend)" is the one at the end of the file.
    for (size_t at = text.find("%%BoundingBox:"); at != std::string::npos; at = text.find("%%BoundingBox:", at + 1)) {
        const size_t end = text.find_first_of("\r\n", at);
        CSvgTokenizer t(std::string_view(text).substr(at + 14, (end == std::string::npos ? text.size() : end) - at - 14));
        double x1, y1, x2, y2;
        if (t.ReadNumber(x1) && t.ReadNumber(y1) && t.ReadNumber(x2) && t.ReadNumber(y2) && std::isfinite(x1)
            && std::isfinite(y2) && std::fabs(x2 - x1) < 1e9 && std::fabs(y2 - y1) < 1e9) {
            page.left = x1;
            page.top = y2;
            page.right = x2;
            // A page over 1,300 wide, or else over 1,300 high, is made that size.
            const int width = static_cast<int>(x2 - x1), height = static_cast<int>(y2 - y1);
            if (width > 1300)
                page.scale = 1300.0 / width;
            else if (height > 1300)
                page.scale = 1300.0 / height;
            break;
        }
    }
    page.bCut = HeaderBox(text, page.cut);
    m_fViewportWidth = m_fViewportHeight = 500.0;
    Read(text, page);
    EnterFrame();
    return 1;
}

void CImportEps::Read(const std::string& postscript, const Page& page)
{
    // No font cache: the glyphs of fonts that draw their characters with
    // their own procedures are then painted where they stand on the page,
    // not into the cache's bitmaps.
    char scale[64];
    std::snprintf(scale, sizeof scale, "-dQxScale=%.9g", page.scale);
    // The media is fixed, a letter page or as large as the bounding box
    // reaches: a page size that the file sets would otherwise be put on the
    // device again whenever a state saved before a picture was drawn (on a
    // device of its own) is restored, which takes the coordinates back to
    // the page's default.
    const auto media = [](double edge, int least) {
        return std::to_string(std::isfinite(edge) ? std::clamp(static_cast<int>(std::ceil(edge)) + 1, least, 20000)
                                                  : least);
    };
    const std::vector<CString> arguments = {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOPROMPT", "-dNOCACHE",
                                            "-sDEVICE=nullpage", "-r72", "-dFIXEDMEDIA",
                                            ("-dDEVICEWIDTHPOINTS=" + media(page.right, 612)).c_str(),
                                            ("-dDEVICEHEIGHTPOINTS=" + media(page.top, 792)).c_str(), scale,
                                            ("-dQxMaxPaths=" + std::to_string(kMaxPathsRead)).c_str(), "-"};
    // Seconds in the file's size: five, and one more for every 100 KB, at
    // most a minute.
    QxToolLimits limits;
    limits.nMilliseconds = static_cast<int>(std::min<size_t>(60000, 5000 + postscript.size() / 100));
    limits.nMaxOutput = std::min<size_t>(256u << 20, (16u << 20) + postscript.size() * 8);
    QxToolResult run;
    QxRunTool("gs", arguments, std::string(kProlog) + "\nQxRunFile\n" + postscript + "\n", limits, run);
    if (!run.bStarted) {
        AddMessage("EPS files are read by Ghostscript (gs), which could not be started: " + run.error.str());
        return;
    }

    const auto mapX = [&](double v) { return (v - page.left) * page.scale; };
    const auto mapY = [&](double v) { return (page.top - v) * page.scale; };
    // The header's box is the outermost clip: what reaches past it is cut
    // to it as by a clip of that rectangle (what lies within it is left
    // as it is). A file without one is cut at its page's edges, as
    // Ghostscript draws it: the page size it sets ("G width height"), else
    // the media.
    double cut[4] = {page.cut[0], page.cut[1], page.cut[2], page.cut[3]};
    if (!page.bCut) {
        cut[2] = std::stod(media(page.right, 612));
        cut[3] = std::stod(media(page.top, 792));
    }
    double boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    const auto placeBox = [&]() {
        boxLeft = mapX(cut[0]), boxTop = mapY(cut[3]);
        boxRight = mapX(cut[2]), boxBottom = mapY(cut[1]);
    };
    placeBox();
    const auto pastBox = [&](const std::vector<SvgOutline>& outlines) {
        const auto out = [&](double x, double y) {
            return x < boxLeft - 0.01 || x > boxRight + 0.01 || y < boxTop - 0.01 || y > boxBottom + 0.01;
        };
        return std::any_of(outlines.begin(), outlines.end(), [&](const SvgOutline& o) {
                   return std::any_of(o.vertices.begin(), o.vertices.end(), [&](const SvgVertex& v) {
                       return out(v.x, v.y) || (v.bCurve && out(v.cx, v.cy));
                   });
               });
    };
    std::istringstream in(run.output);
    std::string line;
    int wildArcs = 0;
    bool bTooMany = false;
    std::string error;
    char number[64];
    // SVG path data of elements in page coordinates, in the key frame's.
    const auto pathData = [&](const std::vector<EpsPathElement>& elements, bool bFill) {
        std::string data;
        bool bOpen = false;
        const auto put = [&](double x, double y) {
            std::snprintf(number, sizeof number, " %.9g %.9g", mapX(x), mapY(y));
            data += number;
        };
        for (size_t i = 0; i < elements.size(); ++i) {
            const EpsPathElement& e = elements[i];
            switch (e.op) {
            case 'M':
                // A moveto that no drawing follows paints nothing (a text's
                // outlines end with one at the advance): it would give the
                // outline a contour of one point.
                if (i + 1 == elements.size() || elements[i + 1].op == 'M')
                    break;
                // A filled path closes every sub-path, so a further moveto
                // starts a new contour of the same outline.
                if (bFill && bOpen)
                    data += 'Z';
                data += 'M';
                put(e.p[0], e.p[1]);
                bOpen = false;
                break;
            case 'L':
                data += 'L';
                put(e.p[0], e.p[1]);
                bOpen = true;
                break;
            case 'C':
                data += 'C';
                put(e.p[0], e.p[1]);
                put(e.p[2], e.p[3]);
                put(e.p[4], e.p[5]);
                bOpen = true;
                break;
            case 'Z':
                data += 'Z';
                bOpen = false;
                break;
            default:
                break;
            }
        }
        if (bFill && bOpen)
            data += 'Z';
        return data;
    };
    // An element line ("M x y", "L x y", "C x1 y1 x2 y2 x3 y3", "Z") after
    // its prefix.
    const auto readElement = [](const char* text, std::vector<EpsPathElement>& elements) {
        EpsPathElement e;
        e.op = *text;
        const int wanted = e.op == 'M' || e.op == 'L' ? 2 : e.op == 'C' ? 6 : e.op == 'Z' ? 0 : -1;
        if (wanted < 0)
            return;
        if (wanted > 0
            && std::sscanf(text + 1, "%lf %lf %lf %lf %lf %lf", &e.p[0], &e.p[1], &e.p[2], &e.p[3], &e.p[4], &e.p[5])
                   < wanted)
            return;
        elements.push_back(e);
    };

    // The clip in force, and the one being read.
    Clip clip, nextClip;
    bool bPartKept = false;
    const auto fillData = [&](const std::vector<EpsPathElement>& elements) { return pathData(elements, true); };

    size_t dashPieces = 0;
    enum class Block { None, Path, Clip, Image } block = Block::None;
    Style style;
    bool bFill = false, bEvenOdd = false, bDashed = false;
    int cap = 0, join = 0;
    double lineWidth = 0.0, miterLimit = 10.0;
    EpsDash dash;
    std::vector<EpsPathElement> elements;
    EpsImage image;
    double place[6] = {1, 0, 0, 1, 0, 0};
    const auto finishImage = [&]() {
        block = Block::None;
        // A picture that reaches past the box (or the page) is clipped by it too.
        bool bPast = false;
        for (const double u : {0.0, 1.0})
            for (const double v : {0.0, 1.0}) {
                const double x = place[0] * u * image.width + place[2] * v * image.height + place[4];
                const double y = place[1] * u * image.width + place[3] * v * image.height + place[5];
                bPast = bPast || x < cut[0] - 0.01 || x > cut[2] + 0.01 || y < cut[1] - 0.01 || y > cut[3] + 0.01;
            }
        if (!bPast) {
            AddPicture(image, place, page.left, page.top, page.scale, clip, fillData);
            return;
        }
        Clip boxed = clip;
        Clip::Part box;
        const double* c = cut;
        box.elements = {{'M', {c[0], c[1]}}, {'L', {c[2], c[1]}}, {'L', {c[2], c[3]}}, {'L', {c[0], c[3]}}, {'Z', {}}};
        boxed.parts.insert(boxed.parts.begin(), std::move(box));
        boxed.style = Style();
        MakeClip(boxed, fillData);
        AddPicture(image, place, page.left, page.top, page.scale, boxed, fillData);
    };
    const auto paint = [&](const std::vector<EpsPathElement>& path, bool bFilled, const Style& look,
                           bool bNonzero = false) {
        std::vector<FillStrip> parts;
        if (bFilled)
            parts = StripsOfFill(path, !bNonzero && bFill && bEvenOdd);
        else
            parts.push_back({path, false});
        for (const FillStrip& part : parts) {
            const std::string data = pathData(part.elements, bFilled);
            if (data.empty())
                continue;
            std::vector<SvgOutline> outlines;
            std::string syntax;
            if (!QxParseSvgPathData(data, outlines, syntax))
                AddMessage("Bad path: " + syntax);
            // A nonzero fill's sub-paths go together as the key frame's
            // even-odd fill would not take them (contours turning the same
            // way, or ones that cross).
            if (!part.bResolved && (bNonzero || (bFill && !bEvenOdd))) {
                QxJoinSvgContours(outlines, false);
                CoverAsNonzero(outlines);
            }
            CloseWhereItBegan(outlines);
            Style painted = look;
            painted.bClip = clip.style.bClip;
            painted.clipLeft = clip.style.clipLeft;
            painted.clipTop = clip.style.clipTop;
            painted.clipRight = clip.style.clipRight;
            painted.clipBottom = clip.style.clipBottom;
            // Shapes in a row under one clip share its mask.
            painted.pRegion = clip.style.pRegion;
            if (pastBox(outlines))
                NarrowClipRectangle(painted, boxLeft, boxTop, boxRight, boxBottom);
            if (bFilled && painted.bClip) {
                // A fill of several contours is cut to the clip's rectangle
                // here, as the area it fills: cut as lines, its holes would
                // become shapes of their own, filled over what they hold.
                MetaClip box;
                box.Intersect({painted.clipLeft, painted.clipTop}, {painted.clipRight, painted.clipBottom});
                std::vector<SvgOutline> areas;
                for (size_t i = 0; i < outlines.size();) {
                    const std::vector<SvgVertex>& v = outlines[i].vertices;
                    if (v.size() < 2 || std::none_of(v.begin() + 1, v.end(), [](const SvgVertex& p) { return p.bRestart; })) {
                        ++i;
                        continue;
                    }
                    // One that reaches past the rectangle by less than half a
                    // unit (a character in a clip of its own box) is kept whole.
                    const auto within = [&](double x, double y) {
                        return x > box.left - 0.5 && x < box.right + 0.5 && y > box.top - 0.5 && y < box.bottom + 0.5;
                    };
                    if (std::all_of(v.begin(), v.end(), [&](const SvgVertex& p) {
                            return within(p.x, p.y) && (!p.bCurve || within(p.cx, p.cy));
                        })) {
                        areas.push_back(std::move(outlines[i]));
                        outlines.erase(outlines.begin() + static_cast<std::ptrdiff_t>(i));
                        continue;
                    }
                    std::vector<QxOutlineVertex> mapped(v.size());
                    for (size_t k = 0; k < v.size(); ++k)
                        mapped[k] = {static_cast<float>(v[k].x), static_cast<float>(v[k].y), static_cast<float>(v[k].cx),
                                     static_cast<float>(v[k].cy), v[k].bCurve, v[k].bRestart};
                    for (const std::vector<QxOutlineVertex>& piece : QxClipOutline(mapped, true, box)) {
                        SvgOutline area;
                        for (const QxOutlineVertex& p : piece)
                            area.vertices.push_back({p.x, p.y, p.cx, p.cy, p.bCurve, p.bRestart});
                        areas.push_back(std::move(area));
                    }
                    outlines.erase(outlines.begin() + static_cast<std::ptrdiff_t>(i));
                }
                Style inside = painted;
                inside.bClip = false;
                AddOutlineShapes(areas, inside, std::string());
            }
            AddOutlineShapes(outlines, painted, std::string());
        }
    };
    // The paths painted count against kMaxPaths (a picture of cells as
    // one): past it the rest of the file is left out.
    size_t paths = 0;
    const auto roomForPaths = [&](size_t more) {
        if (paths + more > static_cast<size_t>(kMaxPaths)) {
            bTooMany = true;
            return false;
        }
        paths += more;
        return true;
    };
    // Small fills of straight sides painted one after another (the cells
    // of a map): a few hundred or more in a row come in as one picture of
    // what they paint, fewer each as a shape.
    std::vector<EpsCell> cells;
    struct CellPath
    {
        std::vector<EpsPathElement> elements;
        Style fill;
        bool bStroked;
        Style stroke;
    };
    std::vector<CellPath> cellPaths;
    const auto flushCells = [&]() {
        if (!clip.style.bClippedAway) {
            if (cells.size() >= kEpsFewestCellsAsPicture && QxEpsCellsPicture(cells, image, place)) {
                if (roomForPaths(1))
                    finishImage();
            } else {
                const bool bWasFill = bFill, bWasEvenOdd = bEvenOdd;
                for (size_t i = 0; i < cells.size() && roomForPaths(1); ++i) {
                    bFill = true;
                    bEvenOdd = cells[i].bEvenOdd;
                    paint(cellPaths[i].elements, true, cellPaths[i].fill);
                    bFill = false;
                    if (cellPaths[i].bStroked && roomForPaths(1))
                        paint(cellPaths[i].elements, false, cellPaths[i].stroke);
                }
                bFill = bWasFill, bEvenOdd = bWasEvenOdd;
            }
        }
        cells.clear();
        cellPaths.clear();
    };
    while (std::getline(in, line)) {
        if (block == Block::Image) {
            if (line.rfind("H ", 0) == 0) {
                char* end = nullptr;
                const long source = std::strtol(line.c_str() + 2, &end, 10);
                if (source < 0 || source > 3 || !end || *end != ' ')
                    continue;
                if (image.sources.size() <= static_cast<size_t>(source))
                    image.sources.resize(static_cast<size_t>(source) + 1);
                QxAppendHexBytes(end + 1, image.sources[static_cast<size_t>(source)]);
                continue;
            }
            if (line.rfind("S ", 0) == 0) {
                char space = 0, base = 0;
                int highest = 0;
                double r = 0, g = 0, b = 0;
                if (std::sscanf(line.c_str(), "S X %c %d", &base, &highest) == 2) {
                    image.space = 'X';
                    image.base = base;
                    image.highest = highest;
                } else if (std::sscanf(line.c_str(), "S M %lf %lf %lf", &r, &g, &b) == 3) {
                    image.space = 'M';
                    image.red = r, image.green = g, image.blue = b;
                } else if (std::sscanf(line.c_str(), "S %c", &space) == 1) {
                    image.space = space;
                }
                continue;
            }
            if (line.rfind("L ", 0) == 0) {
                QxAppendHexBytes(line.c_str() + 2, image.lookup);
                continue;
            }
            if (line.rfind("Q", 0) == 0) {
                std::istringstream values(line.substr(1));
                image.decode.clear();
                for (double v; values >> v && image.decode.size() < 8;)
                    image.decode.push_back(v);
                continue;
            }
            if (line == "U") {
                block = Block::None;
                ++m_nImagesLeftOut;
                continue;
            }
            // "E", or a line of what came after an image whose data stopped.
            finishImage();
            if (line == "E")
                continue;
        }
        if (block == Block::Clip) {
            // Its parts, each "KN" (nonzero) or "KO" (even-odd) and its
            // elements, then "KE".
            if (line.rfind("KE", 0) == 0) {
                block = Block::None;
                // A clip some programs write as the rows of a region is
                // the shape those rows cover.
                for (Clip::Part& part : nextClip.parts)
                    QxEpsRowsAsBands(part.elements);
                MakeClip(nextClip, fillData);
                clip = std::move(nextClip);
            } else if (line == "KN" || line == "KO") {
                bPartKept = nextClip.parts.size() < kMostClipParts;
                if (bPartKept) {
                    nextClip.parts.emplace_back();
                    nextClip.parts.back().bEvenOdd = line == "KO";
                } else {
                    ++m_nUnclipped;
                }
            } else if (line.rfind("K", 0) == 0 && bPartKept && !nextClip.parts.empty()) {
                readElement(line.c_str() + 1, nextClip.parts.back().elements);
            }
            continue;
        }
        if (block == Block::None) {
            if (line.rfind("P ", 0) != 0)
                flushCells();
            if (bTooMany)
                break;
            if (line.rfind("P ", 0) == 0) {
                char kind = 0;
                double r = 0, g = 0, b = 0, w = 0;
                cap = 0;
                join = 0;
                miterLimit = 10.0;
                if (std::sscanf(line.c_str(), "P %c %lf %lf %lf %lf %d %d %lf", &kind, &r, &g, &b, &w, &cap, &join,
                                &miterLimit)
                    < 5)
                    continue;
                block = Block::Path;
                bFill = kind != 'S';
                bEvenOdd = kind == 'O';
                bDashed = false;
                elements.clear();
                style = Style();
                const COLORREF color = RGB(Component(r), Component(g), Component(b));
                style.bFill = bFill;
                style.crFill = color;
                style.bStroke = !bFill;
                style.crStroke = color;
                // Whole widths, half a unit and more rounding up; the page's
                // scale does not apply to them. PostScript draws the thinnest
                // line it can for any width down to 0, so a stroke is never
                // less than one unit wide.
                lineWidth = std::clamp(std::isfinite(w) ? w : 0.0, 0.0, 1000.0);
                style.strokeWidth = std::max(bFill ? 0.0 : 1.0, std::floor(lineWidth + 0.5));
                style.bWholeWidth = true;
            } else if (line.rfind("I ", 0) == 0) {
                image = EpsImage();
                char kind = 0;
                if (std::sscanf(line.c_str(), "I %c %d %d %d %lf %lf %lf %lf %lf %lf", &kind, &image.width,
                                &image.height, &image.bits, &place[0], &place[1], &place[2], &place[3], &place[4],
                                &place[5])
                    != 10) {
                    ++m_nImagesLeftOut;
                    continue;
                }
                image.kind = kind;
                block = Block::Image;
            } else if (line == "J" || line.rfind("J ", 0) == 0) {
                ++m_nImagesLeftOut;
                if (line.size() > 1)
                    m_bImageTooLarge = true;
            } else if (line == "K") {
                block = Block::Clip;
                nextClip = Clip();
            } else if (line == "K0") {
                clip = Clip();
            } else if (line.rfind("G ", 0) == 0 && !page.bCut) {
                double w = 0, h = 0;
                if (std::sscanf(line.c_str(), "G %lf %lf", &w, &h) == 2 && w > 0 && h > 0 && w < 1e6 && h < 1e6) {
                    cut[2] = w, cut[3] = h;
                    placeBox();
                }
            } else if (line == "R") {
                ++wildArcs;
            } else if (line == "X") {
                bTooMany = true;
            } else if (line.rfind("Error: ", 0) == 0 && error.empty()) {
                error = line.substr(7);
            }
            continue;
        }
        // A painted path.
        if (line.empty())
            continue;
        if (line[0] == 'D') {
            std::istringstream values(line.substr(1));
            dash = EpsDash();
            dash.cap = cap;
            dash.width = lineWidth;
            values >> dash.a >> dash.b >> dash.c >> dash.d >> dash.offset;
            for (double v; values >> v && dash.lengths.size() <= 64;)
                dash.lengths.push_back(v);
            bDashed = !dash.lengths.empty();
            continue;
        }
        if (line[0] != 'E') {
            readElement(line.c_str(), elements);
            continue;
        }
        block = Block::None;
        EpsCell cell;
        if (bFill && QxEpsPathCell(elements, bEvenOdd, cell)) {
            cell.red = GetRValue(style.crFill), cell.green = GetGValue(style.crFill), cell.blue = GetBValue(style.crFill);
            cells.push_back(std::move(cell));
            cellPaths.push_back({elements, style, false, Style()});
            continue;
        }
        // A cell's outline stroked in its colour right after its fill, a
        // line of a unit or less (as some programs close the gaps between
        // cells, dashed or not), goes with the cell; drawn as a shape, it
        // is drawn solid.
        if (!bFill && lineWidth <= 1.0 && !cellPaths.empty() && !cellPaths.back().bStroked
            && style.crStroke == cellPaths.back().fill.crFill && QxEpsPathCell(elements, false, cell)
            && cell.points == cells.back().points) {
            cellPaths.back().bStroked = true;
            cellPaths.back().stroke = style;
            continue;
        }
        // A path of no drawing paints nothing.
        if (std::all_of(elements.begin(), elements.end(), [](const EpsPathElement& e) { return e.op == 'M'; }))
            continue;
        flushCells();
        if (bTooMany || !roomForPaths(1))
            break;
        std::vector<EpsPathElement> dots;
        if (bDashed && !bFill) {
            // Dashes of the whole file count against one bound, so that
            // many finely dashed strokes do not make millions of shapes.
            std::vector<EpsPathElement> dashed = elements;
            const bool bCut = QxDashEpsPath(dashed, dash, &dots);
            const auto starts = [](const std::vector<EpsPathElement>& path) {
                return static_cast<size_t>(
                    std::count_if(path.begin(), path.end(), [](const EpsPathElement& e) { return e.op == 'M'; }));
            };
            const size_t pieces = starts(dashed) + starts(dots);
            if (bCut && dashPieces + pieces <= kEpsMostDashPiecesInAll) {
                dashPieces += pieces;
                elements = std::move(dashed);
            } else {
                dots.clear();
                ++m_nDashesSolid;
            }
        }
        // Strokes of no length paint their caps alone; a square cap goes
        // on beyond the line's ends, which the program's lines do not: the
        // outline does instead.
        if (!bFill)
            QxEpsLoneDots(elements, cap, lineWidth, dots);
        if (!bFill && cap == 2)
            QxSquareEpsCaps(elements, lineWidth / 2.0);
        // A wide line that does not end round is the outline of what it
        // paints: the program's lines would end round past its ends.
        std::vector<EpsPathElement> bands;
        if (!bFill && cap != 1 && lineWidth > kWideStroke)
            QxEpsBands(elements, lineWidth / 2.0, join, miterLimit, bands);
        if (clip.style.bClippedAway)
            continue;
        paint(elements, bFill, style);
        // The dots of dashes of no length and the outlines of wide lines,
        // each filled in the line's colour.
        Style dotStyle = style;
        dotStyle.bFill = true;
        dotStyle.crFill = style.crStroke;
        dotStyle.bStroke = false;
        const auto paintEach = [&](const std::vector<EpsPathElement>& pieces, bool bNonzero) {
            for (size_t i = 0; i < pieces.size();) {
                size_t end = i + 1;
                while (end < pieces.size() && pieces[end].op != 'M')
                    ++end;
                paint(std::vector<EpsPathElement>(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                                  pieces.begin() + static_cast<std::ptrdiff_t>(end)),
                      true, dotStyle, bNonzero);
                i = end;
            }
        };
        paintEach(dots, false);
        paintEach(bands, true);
    }
    flushCells();
    if (block == Block::Image)
        finishImage();
    // The pictures went in through the SVG importer, which takes the key
    // frame's selection away: what was made here is selected again.
    for (ShapeByFrame* pShape : m_Shapes)
        pShape->Select();
    if (!error.empty())
        AddMessage("The PostScript has errors, which were passed over; the first: " + error);
    if (bTooMany)
        AddMessage("Too many shapes so some not imported.");
    if (wildArcs > 0)
        AddMessage(std::to_string(wildArcs)
                   + (wildArcs == 1 ? " arc was left out: its angles are" : " arcs were left out: their angles are")
                   + " out of range.");
    if (m_nImagesLeftOut > 0)
        AddMessage(std::to_string(m_nImagesLeftOut) + (m_nImagesLeftOut == 1 ? " image was" : " images were")
                   + " left out"
                   + (m_bImageTooLarge ? " (an image of more than 16 million pixels is not imported)"
                                       : " (an image of another kind than PostScript's three, or whose samples with its mask take more"
                                         " than 64 MB, is not imported)")
                   + ".");
    if (m_nImagesShort > 0)
        AddMessage("Images whose samples end early, drawn as far as they reach: " + std::to_string(m_nImagesShort) + ".");
    if (m_nUnclipped > 0)
        AddMessage("Clipping paths not applied (their outlines have too many points, or too many are intersected; "
                   "the shapes are imported whole): " + std::to_string(m_nUnclipped) + ".");
    if (ClipsApproximated() > 0)
        AddMessage("Clipping paths drawn in part (a clip within a clip past the work the file's size allows, or whose "
                   "overlap has more points than a shape holds, is taken as the smaller of the two within the other's "
                   "box): " + std::to_string(ClipsApproximated()) + ".");
    if (m_nDashesSolid > 0)
        AddMessage("Dashed lines drawn solid (their pattern is finer, or the file has more dashes, than can be imported): "
                   + std::to_string(m_nDashesSolid) + ".");
    if (run.bTimedOut)
        AddMessage("Reading the file took more than " + std::to_string(limits.nMilliseconds / 1000)
                   + " seconds; what was read until then is kept.");
    else if (run.bOutputCut)
        AddMessage("The file draws more than can be imported; what was read until then is kept.");
    else if (run.nExitCode != 0 && error.empty())
        AddMessage("Ghostscript stopped reading the file before its end (it ran out of memory or time, or "
                   "failed); what was read until then is kept.");
}

void CImportEps::MakeClip(Clip& clip, const std::function<std::string(const std::vector<EpsPathElement>&)>& pathData)
{
    // Each part narrows what is left, as clips within clips do: one of an
    // upright rectangle cuts, another masks.
    for (const Clip::Part& part : clip.parts) {
        std::vector<SvgOutline> outlines;
        std::string syntax;
        QxParseSvgPathData(pathData(part.elements), outlines, syntax);
        QxJoinSvgContours(outlines, part.bEvenOdd);
        if (!part.bEvenOdd)
            CoverAsNonzero(outlines);
        auto region = std::make_shared<SvgClipRegion>();
        for (const SvgOutline& o : outlines)
            AddToRegion(*region, o, CMatrix());
        if (region->vertices.size() > kMostClipVertices) {
            ++m_nUnclipped;
            continue;
        }
        ClipToArea(clip.style, std::move(region));
    }
}

CString CImportEps::PictureFile(const std::vector<DWORD>& colors, const std::vector<BYTE>& alpha, int width,
                                int height)
{
    std::string digest = std::to_string(width) + "x" + std::to_string(height) + ":";
    digest += std::to_string(std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(colors.data()), colors.size() * sizeof(DWORD))));
    digest += ":" + std::to_string(std::hash<std::string_view>()(
                        std::string_view(reinterpret_cast<const char*>(alpha.data()), alpha.size())));
    if (const auto known = m_PictureFiles.find(digest); known != m_PictureFiles.end())
        return known->second;
    if (m_PictureFiles.size() >= kSvgMostPictureFiles)
        return CString();
    CString base = m_FileName;
    if (CZivProject::HasExtension(base, "eps"))
        base = base.Left(base.GetLength() - 4);
    // Another file is never replaced; one of the same pixels, left by an
    // earlier import of the file, is taken again.
    CString file;
    for (;;) {
        file.Format("%s_Img%d.png", base.GetString(), m_nNextPicture++);
        if (!SafeFile::Exists(file))
            break;
        ImageFilePixels held;
        if (ReadImageFilePixels(file, held) && held.width == width && held.height == height && held.colors.size() == colors.size()) {
            bool bSame = true;
            for (size_t i = 0; i < colors.size() && bSame; ++i) {
                const BYTE a = held.alpha.empty() ? 255 : held.alpha[i];
                bSame = a == alpha[i] && (a == 0 || (held.colors[i] & 0xFFFFFF) == (colors[i] & 0xFFFFFF));
            }
            if (bSame) {
                m_PictureFiles.emplace(digest, file);
                return file;
            }
        }
    }
    if (!SaveColorsAsPng(colors.data(), alpha.data(), width, height, file.GetString())) {
        QxRunReport().Tell("Cannot write to file!", MB_OK, ReportSeverity::kError, file);
        return CString();
    }
    m_PictureFiles.emplace(digest, file);
    return file;
}

void CImportEps::AddPicture(const EpsImage& image, const double place[6], double left, double top, double scale,
                            const Clip& clip,
                            const std::function<std::string(const std::vector<EpsPathElement>&)>& pathData)
{
    if (clip.style.bClippedAway)
        return;
    std::vector<DWORD> colors;
    std::vector<BYTE> alpha;
    int rows = 0;
    if (!QxEpsImagePixels(image, colors, alpha, rows)) {
        ++m_nImagesLeftOut;
        return;
    }
    if (rows < image.height)
        ++m_nImagesShort;
    const CString file = PictureFile(colors, alpha, image.width, rows);
    if (file.IsEmpty()) {
        ++m_nImagesLeftOut;
        return;
    }
    // The picture is placed by the SVG importer, as an image element of
    // the file's name (beside the EPS file, where the SVG importer looks
    // for it) whose transform takes its pixels to the key frame.
    const int slash = std::max(file.ReverseFind('/'), file.ReverseFind('\\'));
    const std::string name = slash >= 0 ? file.Mid(slash + 1).GetString() : file.GetString();
    const double a = scale * place[0], b = -scale * place[1], c = scale * place[2], d = -scale * place[3];
    const double e = scale * (place[4] - left), f = scale * (top - place[5]);
    // The clip's parts as clip paths of groups one within the other, which
    // the SVG importer takes as this reader takes them.
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"500\">";
    std::string groups;
    for (size_t i = 0; i < clip.parts.size(); ++i) {
        const std::string id = "c" + std::to_string(i);
        svg += "<clipPath id=\"" + id + "\"><path clip-rule=\"" + (clip.parts[i].bEvenOdd ? "evenodd" : "nonzero")
               + "\" d=\"" + pathData(clip.parts[i].elements) + "\"/></clipPath>";
        groups += "<g clip-path=\"url(#" + id + ")\">";
    }
    svg += groups + "<g>";
    std::string escaped;
    for (char ch : name)
        escaped += ch == '&' ? std::string("&amp;") : ch == '<' ? std::string("&lt;") : ch == '"' ? std::string("&quot;") : std::string(1, ch);
    svg += "<image href=\"" + escaped + "\" x=\"0\" y=\"0\" width=\"" + std::to_string(image.width) + "\" height=\""
           + std::to_string(rows) + "\" preserveAspectRatio=\"none\" transform=\"matrix(" + SvgNumber(a) + " "
           + SvgNumber(b) + " " + SvgNumber(c) + " " + SvgNumber(d) + " " + SvgNumber(e) + " " + SvgNumber(f)
           + ")\"/></g>";
    for (size_t i = 0; i < clip.parts.size(); ++i)
        svg += "</g>";
    svg += "</svg>";
    const int messages = m_Messages.GetSize();
    const size_t shapes = m_Shapes.size();
    const std::string lastId = m_LastId;
    CImportSvg::ImportText(svg);
    m_LastId = lastId;
    // Its count of what it left out is this reader's to tell.
    if (m_Messages.GetSize() > messages)
        m_Messages.RemoveAt(messages, m_Messages.GetSize() - messages);
    if (m_Shapes.size() == shapes && clip.parts.empty())
        ++m_nImagesLeftOut;
}

void QxImportEpsFile(CZivProject& project, CZivMovie& movie, const CString& path)
{
    QxRunOutlineImport(project, movie, "Import EPS", [&](CKeyFrame& frame) {
        QxRunReport().Tell("Importing eps files is under development. So far, only paths with vector data can be "
                           "imported.",
                           MB_OK, ReportSeverity::kNote, path);
        return std::make_unique<CImportEps>(project, movie, frame, path);
    });
}
