// CByCharAS: the by-character text effects. An effect of this family turns
// its object (a text, or any other shape) into a generated movie clip with
// one clip per character and a frame script: a count line, a block of
// ActionScript variables written from the effect's settings, the lines of
// the effect's engine file and, for the engine-2 effects, an engine script
// that the program writes itself.
//
// Every effect of the catalogue is one card of one table: its identity, its
// folder, its record tag, its settings (variable, type, default, record
// tag, script line, version gate) in record order, its script-line order
// and its parameter rows. One class, driven by the card, does what every
// effect does: build and read back the parameter rows, save and read the
// record, write the variable block, copy and clone.
#pragma once

#include "effects/MotionScriptEffect.h"
#include "model/Gradient.h"
#include "platform/String.h"

#include <memory>
#include <vector>

class CExportSwf0;
class CShapeParent;
class CZivMovie;
class ShapeByFrame;

// The type of a setting: signed integer, flag (0 or 1), 32-bit real,
// colour (0xRRGGBB) or text.
enum class QxTextSettingType { Integer, Flag, Real, Color, Text, Bands };

// How a setting goes into the variable block.
enum class QxScriptForm
{
    None,        // not written (initial_wait, which the count line carries)
    Integer,     // "%d"
    Truncated,   // a real written as its integer part
    Real,        // a real in the setting's printf format
    Quoted,      // a text as an escaped string literal
    Identifier,  // a text as a string literal kept to identifier characters
    MotionPath,  // a motion path number written as its array of angles
    PlusOne,     // an index written counted from 1
    ShapeId,     // a predefined shape's number, or a library clip's name as a literal
    Bands,       // the glow colours: the band list's colours as an array
};

struct QxTextSetting
{
    const char* var;            // the script variable ("speed", "sub_order")
    QxTextSettingType type;
    double def;                 // default of a number
    const char* defText;        // default of a text
    const char* tag;            // record tag ("$sp$")
    QxScriptForm form;
    const char* format;         // printf format of a Real form
    int gate;                   // the least project version whose records hold the pair; 0 always
    bool bNoClassInMessage;     // "expected $pau$" names no class
    const char* readerClass;    // the class the record's reader names from this pair on; null: unchanged
};

// The kinds of parameter row. A row shows one setting (two for the
// direction choice of reverse and random) and takes it back.
enum class QxRowKind
{
    Integer,        // titled integer with a range
    Unranged,       // titled integer with no range set
    Inverted,       // 100 minus the setting, 0 to 100
    YesNo,          // "no" / "yes"
    Color,          // "#" and the opaque colour
    Real,           // a real printed with the format, as printed
    TrimmedReal,    // the same, trailing zeros and blanks removed
    SpeedFactor,    // Spin's -0.1 to -0.9
    Speed50,
    Speed70,
    Speed1000,
    Gravity,
    Drag,
    Bounce,
    FrameSpeed,     // lastsubframe: 30, 20, 12, 6, 4 frames
    Direction3,     // reverse and random: left to right, right to left, random
    Axis,           // "h" / "v"
    Sequencing,     // waitCharEnd
    Loop,           // loop: no / yes
    Flow,           // sub_order: the fifteen orders
    LoopPair,       // loop_delay: "Loop" and the pause, -1 for no loop
    Increments,     // a frame count: 30, 20, 12, 6, 4 by thresholds
    Choice,         // the index of one of the entries (string ids)
    FlipPair,       // the magnitude (titled, ranged) and a yes/no flip (entries[0] its title)
    Steps,          // the five speeds "very slow" to "very fast" standing for entries[0..4]
    Rotations,      // 0 to 3 turns in halves
    InvertedYesNo,  // a yes/no showing 1 minus the flag
    SnakeFlow,      // block_order: the fifteen orders with the two snakes
    RotatePair,     // "Rotate mask" and the degrees, 0 for no rotation
    RotationSpeed,  // -2 to 2: fast clockwise to fast counter clockwise
    Linkage,        // a text: the linkage name of an exported library clip, or empty
    BlinkPair,      // "Cursor blinks" and the blink speed, 0 for no blinking
    LowerChoice,    // a Choice whose entries show in lower case
    ShapeChoice,    // star, flower, heart or an exported library clip, by name
    Gradient,       // the band list as a gradient text
};

struct QxTextRow
{
    QxRowKind kind;
    const char* var;            // the setting it shows
    const char* var2;           // the second setting (random of Direction3)
    int titleId;
    double minimum;
    double maximum;
    const char* format;
    std::vector<UINT> entries;  // Choice: the entries; FlipPair: the flip's title
    const char* below;          // the setting is kept below this one's value (less one); null: none
};

// The effects without settings of their own.
enum class QxCardKind
{
    Catalogue,
    NoEffect,   // the placeholder for no motion script: no record, no variables
    UserSlot,   // a slot for the user's own engine file: a record tag only
};

struct QxTextEffectCard
{
    int effectId;               // the chooser's command id
    const char* className;      // the effect's own class
    const char* loadClass;      // the class its record's reader names; null: it names none and its
                                // messages name className
    UINT nameId;                // display name (0: the description)
    UINT descriptionId;
    UINT shortId;               // 0: the display name in lower case
    UINT folderId;              // "Motion Scripts\<name>"
    const char* recordTag;
    bool bLater;                // the variable block begins with "$padding = "
    std::vector<QxTextSetting> settings;     // record order
    std::vector<const char*> scriptOrder;    // empty: record order
    std::vector<QxTextRow> rows;             // parameter order
    // The layout lines after the block: 0 none, 1 "$vspacing", 2 "$linebreak"
    // and "$vspacing".
    int layoutLines = 0;
    // The player version the effect needs whatever its engine: 0 by its
    // engine; -1 by its blend mode (6 for the first two, else 8).
    int minPlayer = 0;
    QxCardKind kind = QxCardKind::Catalogue;
    // The engine draws in the colour of the object it plays on: "$text_color"
    // after the block, once a clip is built.
    bool bTextColour = false;
};

// The catalogue, and look-ups in it; null when there is no such card.
const std::vector<QxTextEffectCard>& QxTextEffectCards();
const QxTextEffectCard* QxFindTextEffectCard(int effectId);
const QxTextEffectCard* QxFindTextEffectCardByTag(const char* recordTag);

// The folders, in order, where an effect's engine file is looked for and
// read from: the program folder, then the working folder at start-up.
std::vector<CString> QxMotionScriptLocations();
// Where the user's own scripts (the numbered slots) are looked for: the
// user's data folder first, then the folders above.
std::vector<CString> QxUserScriptLocations();

class CByCharAS : public CMotionScriptEffect
{
    DECLARE_DYNAMIC(CByCharAS)
public:
    // A new effect of the card with the card's defaults.
    explicit CByCharAS(const QxTextEffectCard& card);
    ~CByCharAS() override;

    // The effect of the card with that id (or record tag), or none.
    static CByCharAS* Create(int effectId);
    static CByCharAS* CreateForTag(const char* recordTag);

    const QxTextEffectCard& Card() const { return *m_pCard; }

    BOOL IsTextEffect() const override { return 1; }
    // The library clip an effect with a linkage row uses: its linkage name.
    BOOL GetLibraryClipName(CString& name) const override;
    // The glow colours of an effect with a gradient row; the effect owns
    // the bands it takes.
    int GetGradientBandCount() const override { return static_cast<int>(m_Bands.size()); }
    BOOL AddGradientBand(CGradientBand* pBand) override;
    CGradientBand* GetGradientBand(int index) const;
    void DeleteGradientBands() { m_Bands.clear(); }
    // The gradient text of the bands, and the bands of a gradient text.
    CString GradientText() const;
    void SetGradientText(const CString& text);
    BOOL IsStandardEffect() const override { return 1; }
    BOOL HasParameters() const override { return m_pCard->kind == QxCardKind::Catalogue; }
    BOOL IsNoEffect() const { return m_pCard->kind == QxCardKind::NoEffect; }
    // "No effect" only stands for the absence of a script: an object
    // holding it alone is exported as itself.
    BOOL IsMotionScript() const override { return !IsNoEffect(); }
    // 1 when the folder holds "effect.txt", else 2 for "effect2.txt", else 0.
    int GetEngineVersion() const;
    int GetMinPlayerVersion() const override;
    // True when the effect has a sub_order of 14, the random order.
    BOOL UsesRandomSubOrder() const;

    CEffect* Clone() const override;
    void CopyTo(CEffect* pOther) const override;
    void GetDescription(CString& text) const override;
    void GetShortName(CString& text) const override;
    int Save(ZivOutStream& out, CZivProjectFile* pDoc) override;
    int Load(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    void BuildParameters() override;
    void FillPropertyList(CMotionScriptParmList* pList) override;
    // The variable block: "\r\n", "$padding = " for the later effects, then
    // one line per script variable.
    void WriteScriptVariables(CString& out, int padding) const;

    // The frame script of an effect clip: the count line, the variable
    // block and the engine file's lines. 0, with a message naming the file,
    // when the engine file cannot be read; the output keeps what was
    // written before.
    int WriteTextScript(CShapeParent* pObject, CString& out, int padding);
    // The same without the count line and without the message.
    int WriteShapeScript(CString& out, int padding);
    // The generic engine of the engine-2 effects, appended to the script.
    void WriteEngineScript(CString& out) const;

    // The clip that plays the effect on the object (see CEffect).
    CShapeParent* BuildTextEffectClip(CZivMovie* pMovie, CShapeParent* pObject, float* pX, float* pY, COLORREF body,
                                      int transparency, ShapeByFrame* pShape) override;
    // A text's clip written straight (see CEffect); other shapes are built.
    ClipWrite WriteEffectClipSwf(CZivMovie* pMovie, CShapeParent* pObject, float* pX, float* pY, COLORREF body,
                                 int transparency, CExportSwf0& writer, int* pCounter, int* pClipId) override;

    // Settings by variable name; a name the card does not hold answers 0 or
    // the empty text and is not stored.
    int GetInt(const char* var) const;
    float GetReal(const char* var) const;
    CString GetText(const char* var) const;
    void SetInt(const char* var, int value);
    void SetReal(const char* var, float value);
    void SetText(const char* var, const CString& value);
    void SetInitialWait(int value) { m_nInitialWait = value; }
    int GetInitialWait() const { return m_nInitialWait; }

    // The engine version the last build found, and the layout texts of the
    // last text build.
    int m_nEngineVersion = 0;
    CString m_strLetterPrefix = "letter";
    CString m_strLineBreaks;    // "$linebreak"
    CString m_strLineSpacing;   // "$vspacing"
    CString m_strTextColour;    // "$text_color": the object's colour, 0xRRGGBB in decimal

private:
    struct Value
    {
        double number = 0.0;
        CString text;
    };
    int IndexOf(const char* var) const;
    bool HasRow(QxRowKind kind) const;
    // The folders the effect's engine file is looked for in.
    std::vector<CString> Locations() const;
    // The engine file of the given engine, found in the first location that
    // holds it; empty when none does.
    CString EnginePath(int engine) const;
    CString FindEnginePath(int engine) const;
    // Reads the engine file's lines into out; 0 when it does not open.
    static int AppendEngineFile(const CString& path, CString& out);
    void AppendVariable(CString& out, const QxTextSetting& s, const Value& v) const;
    // The setting's value kept within the range of its row.
    void ClampToRow(int index);
    // A setting kept below another is set to the other's value less one
    // when it reaches it.
    void KeepBelow(const QxTextRow& row);

    const QxTextEffectCard* m_pCard;
    std::vector<Value> m_Values;
    int m_nInitialWait = 0;
    std::vector<std::unique_ptr<CGradientBand>> m_Bands;
};
