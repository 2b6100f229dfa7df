// The token codes of the script compiler: one integer per lexical token,
// shared by the lexer, the parser and the syntax-tree nodes that keep an
// operator (a relational node keeps Tok::Lt, Tok::Gt, Tok::Le or Tok::Ge).
// The numbers are fixed: nodes store them and code generation compares them.
//
// 1..127 a character that starts no longer token is its own code ('(' 40);
// 128 the end of the text; 129..132 literals and names; 133..257 words and
// operators of several characters. Words marked AS3 are keywords only in
// ActionScript 3, those marked AS1/2 only in ActionScript 1/2; elsewhere
// they are identifiers. The button and clip events of ActionScript 1/2 are
// words of their own only between the parentheses of an on or onClipEvent
// handler: everywhere else the parser reads them as names (IsEventWord).
#pragma once

namespace Tok {

enum : int {
    // A NUL byte in the text.
    Nul = 0,

    // Single characters used by name in the parser.
    Hash = '#',
    LParen = '(',
    RParen = ')',
    Star = '*',
    Plus = '+',
    Comma = ',',
    Minus = '-',
    Dot = '.',
    Slash = '/',
    Colon = ':',
    Semicolon = ';',
    Lt = '<',
    Assign = '=',
    Gt = '>',
    Question = '?',
    At = '@',
    LBracket = '[',
    RBracket = ']',
    LBrace = '{',
    RBrace = '}',
    Not = '!',
    Percent = '%',
    Amp = '&',
    Caret = '^',
    Pipe = '|',
    Tilde = '~',

    End = 128,
    Integer = 129,      // decimal literal up to any size, octal/hex up to 256, #'c' character constant
    Float = 130,
    String = 131,       // also the word "newline"
    Identifier = 132,

    Break = 133,
    Continue = 134,
    Delete = 135,
    Else = 136,
    For = 137,
    Function = 138,
    If = 139,
    In = 140,
    New = 141,
    Return = 142,
    This = 143,         // never produced: "this" arrives as an identifier
    Typeof = 144,
    Var = 145,
    Void = 146,
    While = 147,
    With = 148,
    Case = 149,
    Catch = 150,
    Class = 151,        // AS3
    Const = 152,
    Debugger = 153,
    Default = 154,
    Do = 155,
    Enum = 156,
    Export = 157,
    Extends = 158,      // AS3
    Finally = 159,
    Import = 160,
    // 161 is not used.
    Switch = 162,
    Throw = 163,
    Try = 164,
    Null = 165,
    True = 166,
    False = 167,

    Eq = 168,           // ==
    Ne = 169,           // !=
    Le = 170,           // <=
    Ge = 171,           // >=
    AndAnd = 172,       // &&
    OrOr = 173,         // ||
    PlusPlus = 174,     // ++
    MinusMinus = 175,   // --
    MulAssign = 176,    // *=
    DivAssign = 177,    // /=
    ModAssign = 178,    // %=
    AddAssign = 179,    // +=
    SubAssign = 180,    // -=
    AndAssign = 181,    // &=
    XorAssign = 182,    // ^=
    OrAssign = 183,     // |=
    ShlAssign = 184,    // <<=
    Shl = 185,          // <<
    Shr = 186,          // >>
    Ushr = 187,         // >>>
    ShrAssign = 188,    // >>=
    UshrAssign = 189,   // >>>=
    StrictEq = 190,     // ===
    StrictNe = 191,     // !==

    On = 192,           // AS1/2
    TellTarget = 193,   // AS1/2

    // Button events (AS1/2).
    Press = 194,
    Release = 195,
    ReleaseOutside = 196,
    RollOver = 197,
    RollOut = 198,
    DragOver = 199,
    DragOut = 200,

    // Movie-clip properties (AS1/2).
    PropX = 201,
    PropY = 202,
    PropXScale = 203,
    PropYScale = 204,
    PropCurrentFrame = 205,
    PropTotalFrames = 206,
    PropAlpha = 207,
    PropVisible = 208,
    PropWidth = 209,
    PropHeight = 210,
    PropRotation = 211,
    PropTarget = 212,
    PropFramesLoaded = 213,
    PropName = 214,
    PropDropTarget = 215,
    PropUrl = 216,
    PropHighQuality = 217,
    PropFocusRect = 218,
    PropSoundBufTime = 219,
    Level = 220,        // any word beginning with "_level"; its text is the lower-cased word
    PropQuality = 221,
    PropXMouse = 222,
    PropYMouse = 223,

    // Clip events (AS1/2).
    OnClipEvent = 224,
    Load = 225,
    Unload = 226,
    EnterFrame = 227,
    MouseMove = 228,
    MouseDown = 229,
    MouseUp = 230,
    KeyDown = 231,
    KeyUp = 232,
    Data = 233,

    Undefined = 234,
    PropScroll = 235,       // AS1/2
    PropMaxScroll = 236,    // AS1/2
    Initialize = 237,       // AS1/2 clip event
    KeyPress = 238,         // AS1/2 button event
    Include = 239,          // #include
    Malformed = 240,        // a # word that is no directive, or dots before an impossible character
    InitClip = 241,         // #initclip
    EndInitClip = 242,      // #endinitclip
    Construct = 243,        // AS1/2 clip event
    NaN = 244,
    // 245 is not used.
    Package = 246,          // AS3
    Implements = 247,       // AS3
    BigInteger = 248,       // octal or hexadecimal literal above 256
    Is = 249,               // AS3
    Each = 250,             // AS3
    As = 251,               // AS3
    DotDot = 252,           // ..
    Ellipsis = 253,         // ...
    Interface = 254,        // AS3
    Use = 255,              // AS3
    Namespace = 256,        // AS3
    Infinity = 257,         // AS3
    OrOrAssign = 258,       // ||=  (AS3)
    AndAndAssign = 259,     // &&=  (AS3)

    Last = 259
};

// Whether the code is one of the nineteen button and clip event words.
constexpr bool IsEventWord(int code)
{
    return (code >= Press && code <= DragOut) || (code >= Load && code <= Data) || code == Initialize ||
           code == KeyPress || code == Construct;
}

} // namespace Tok
