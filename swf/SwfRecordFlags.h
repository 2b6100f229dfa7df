// The flag bits and type codes of the records inside SWF tags, named once
// for the writers that compose them and for their tests. A value written as
// a 16- or 32-bit word is given as that word (its low byte goes first in
// the file), except where a group says otherwise.
#pragma once

// PlaceObject2 flags (one byte) and PlaceObject3 flags (a 16-bit word whose
// low byte is PlaceObject2's).
enum QxSwfPlaceFlag : int
{
    kPlaceMove = 0x01,
    kPlaceHasCharacter = 0x02,
    kPlaceHasMatrix = 0x04,
    kPlaceHasColorTransform = 0x08,
    kPlaceHasRatio = 0x10,
    kPlaceHasName = 0x20,
    kPlaceHasClipDepth = 0x40,
    kPlaceHasClipActions = 0x80,
    kPlaceHasFilterList = 0x0100,
    kPlaceHasBlendMode = 0x0200,
    kPlaceHasCacheAsBitmap = 0x0400,
};

// The states a BUTTONRECORD shows its character in.
enum QxSwfButtonState : int
{
    kButtonStateUp = 0x01,
    kButtonStateOver = 0x02,
    kButtonStateDown = 0x04,
    kButtonStateHitTest = 0x08,
};

// The 16-bit condition word of a BUTTONCONDACTION: the transitions between
// the idle, over-up, over-down and out-down states. Roll over is
// IdleToOverUp, roll out OverUpToIdle, press OverUpToOverDown, release
// OverDownToOverUp, release outside OutDownToIdle; drag over and drag out
// take two transitions each (kButtonCondDragOver, kButtonCondDragOut).
enum QxSwfButtonCondition : int
{
    kButtonCondIdleToOverUp = 0x0001,
    kButtonCondOverUpToIdle = 0x0002,
    kButtonCondOverUpToOverDown = 0x0004,
    kButtonCondOverDownToOverUp = 0x0008,
    kButtonCondOverDownToOutDown = 0x0010,
    kButtonCondOutDownToOverDown = 0x0020,
    kButtonCondOutDownToIdle = 0x0040,
    kButtonCondIdleToOverDown = 0x0080,
    kButtonCondOverDownToIdle = 0x0100,
    kButtonCondDragOver = kButtonCondIdleToOverDown | kButtonCondOutDownToOverDown,
    kButtonCondDragOut = kButtonCondOverDownToIdle | kButtonCondOverDownToOutDown,
};

// The event flags of a CLIPACTIONRECORD (a 16-bit word before version 6,
// 32-bit from it): the first nine are known to every player, the rest from
// player 6 on (Construct from player 7).
enum QxSwfClipEvent : int
{
    kClipEventLoad = 0x00001,
    kClipEventEnterFrame = 0x00002,
    kClipEventUnload = 0x00004,
    kClipEventMouseMove = 0x00008,
    kClipEventMouseDown = 0x00010,
    kClipEventMouseUp = 0x00020,
    kClipEventKeyDown = 0x00040,
    kClipEventKeyUp = 0x00080,
    kClipEventData = 0x00100,
    kClipEventInitialize = 0x00200,
    kClipEventPress = 0x00400,
    kClipEventRelease = 0x00800,
    kClipEventReleaseOutside = 0x01000,
    kClipEventRollOver = 0x02000,
    kClipEventRollOut = 0x04000,
    kClipEventDragOver = 0x08000,
    kClipEventDragOut = 0x10000,
    kClipEventKeyPress = 0x20000,
    kClipEventConstruct = 0x40000,
};

// The flags byte of ActionGetURL2: the request method in the two low bits
// (none, GET or POST), the target names a clip or a level rather than a
// window, the request loads variables rather than a movie.
enum QxSwfGetUrl2Flag : int
{
    kGetUrl2MethodGet = 0x01,
    kGetUrl2MethodPost = 0x02,
    kGetUrl2TargetIsClip = 0x40,
    kGetUrl2LoadVariables = 0x80,
};

// The flags byte of ActionGotoFrame2.
enum QxSwfGotoFrame2Flag : int
{
    kGotoFrame2Play = 0x01,
    kGotoFrame2SceneBias = 0x02,
};

// The flags byte of ActionTry.
enum QxSwfTryFlag : int
{
    kTryHasCatch = 0x01,
    kTryHasFinally = 0x02,
    kTryCatchInRegister = 0x04,
};

// The style flags of a DefineText/DefineText2 TEXTRECORD (one byte).
enum QxSwfTextRecordFlag : int
{
    kTextRecordType = 0x80,
    kTextHasFont = 0x08,
    kTextHasColor = 0x04,
    kTextHasYOffset = 0x02,
    kTextHasXOffset = 0x01,
};

// The flags byte of DefineFontInfo and DefineFontInfo2.
enum QxSwfFontInfoFlag : int
{
    kFontInfoSmallText = 0x20,
    kFontInfoShiftJis = 0x10,
    kFontInfoAnsi = 0x08,
    kFontInfoItalic = 0x04,
    kFontInfoBold = 0x02,
    kFontInfoWideCodes = 0x01,
};

// The flags byte of DefineFont2.
enum QxSwfFont2Flag : int
{
    kFont2HasLayout = 0x80,
    kFont2ShiftJis = 0x40,
    kFont2SmallText = 0x20,
    kFont2Ansi = 0x10,
    kFont2WideOffsets = 0x08,
    kFont2WideCodes = 0x04,
    kFont2Italic = 0x02,
    kFont2Bold = 0x01,
};

// The flags of DefineEditText, as the 16-bit value whose high byte is
// written first.
enum QxSwfEditTextFlag : int
{
    kEditHasText = 0x8000,
    kEditWordWrap = 0x4000,
    kEditMultiline = 0x2000,
    kEditPassword = 0x1000,
    kEditReadOnly = 0x0800,
    kEditHasTextColor = 0x0400,
    kEditHasMaxLength = 0x0200,
    kEditHasFont = 0x0100,
    kEditHasFontClass = 0x0080,
    kEditAutoSize = 0x0040,
    kEditHasLayout = 0x0020,
    kEditNoSelect = 0x0010,
    kEditBorder = 0x0008,
    kEditWasStatic = 0x0004,
    kEditHtml = 0x0002,
    kEditUseOutlines = 0x0001,
};

// The fill style types of FILLSTYLE and MORPHFILLSTYLE.
enum QxSwfFillType : int
{
    kFillSolid = 0x00,
    kFillLinearGradient = 0x10,
    kFillRadialGradient = 0x12,
    kFillRepeatingBitmap = 0x40,
    kFillClippedBitmap = 0x41,
};

// The flags byte of DefineShape4, after its edge bounds.
enum QxSwfShape4Flag : int
{
    kShape4UsesNonScalingStrokes = 0x02,
    kShape4UsesScalingStrokes = 0x01,
};

// The first flags byte of LINESTYLE2 (start cap and join round, both 0, in
// its high bits): a line that keeps its width however its shape is scaled
// across and down.
enum QxSwfLineStyle2Flag : int
{
    kLine2NoHScale = 0x04,
    kLine2NoVScale = 0x02,
};

// The first bits of a shape record. A style-change record starts with
// TypeFlag 0 and these five state flags (six bits, the high bit first);
// an edge record with TypeFlag 1 and StraightFlag (two bits).
enum QxSwfShapeRecordFlag : int
{
    kShapeStateNewStyles = 0x10,
    kShapeStateLineStyle = 0x08,
    kShapeStateFillStyle1 = 0x04,
    kShapeStateFillStyle0 = 0x02,
    kShapeStateMoveTo = 0x01,
    kShapeEdgeStraight = 0x3,
    kShapeEdgeCurved = 0x2,
};

// The flags byte of a SOUNDINFO record.
enum QxSwfSoundInfoFlag : int
{
    kSoundInfoSyncStop = 0x20,
    kSoundInfoSyncNoMultiple = 0x10,
    kSoundInfoHasEnvelope = 0x08,
    kSoundInfoHasLoops = 0x04,
    kSoundInfoHasOutPoint = 0x02,
    kSoundInfoHasInPoint = 0x01,
};

// The 32-bit flags of FileAttributes.
enum QxSwfFileAttribute : int
{
    kFileAttrUseDirectBlit = 0x40,
    kFileAttrUseGpu = 0x20,
    kFileAttrHasMetadata = 0x10,
    kFileAttrActionScript3 = 0x08,
    kFileAttrUseNetwork = 0x01,
};
