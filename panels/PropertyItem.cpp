// The table of property rows by id, and what a row does with it: its
// choices, the command it posts, the check of typed numbers and the
// painting of its value.
#include "panels/PropertyItem.h"

#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/Wnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

using K = QxPropertyRowKind;

const std::vector<const char*> kNoYes = {"no", "yes"};

const char* const kVersionHelp = "At this time there are 2 versions; the latest requires Flash 8 export";
const char* const kSoundTimingHelp = "Sound stops when the transition ends, before the next slide, or the slide "
                                     "waits until the sound is completed";
const char* const kDuotoneHelp = "The duotone property can be used to convert the colors of the component into "
                                 "duotone. The first color is the dark color; the second color is the light color.";

std::vector<QxRowDef> MakeRowTable()
{
    std::vector<QxRowDef> rows = {
        // Headings.
        {1, K::Heading, "Look", "", 0, {}, {}},
        {8, K::Heading, "Look", "", 0, {}, {}},
        {19, K::Heading, "Effects", "", 0, {}, {}},
        {10, K::Heading, "Behavior", "", 0, {}, {}},
        // Choice rows.
        {2, K::Choice, "  Is filled", "Indicates if the interior of the shape is filled or is transparent.", 0, kNoYes,
         {32862, 32862}},
        {5, K::Choice, "  Line width",
         "Thickness of the border of the shape or thickness of the line in pixels. Thicknesses less than 1 pixel "
         "display as 1 pixel at monitor resolutions.",
         0, {"0", ".25", ".5", "1", "2", "3", "4", "5", "6", "7", "8"},
         {32885, 746, 747, 32828, 32829, 32830, 32831, 32841, 32842, 32843, 32844}},
        {7, K::Choice, "  Is closed", "Indicates if the last segment of the border of the shape is drawn.", 0, kNoYes,
         {32801, 32801}},
        {11, K::Choice, "  Is a button",
         "Indicates if the shape is a button. A button can have actions like an URL Link, Stop Movie, etc. and "
         "sounds and can change appearance (button states) in reaction to mouse events like mouse over and mouse "
         "down.",
         0, kNoYes, {32946, 32946}},
        {15, K::Choice, "  Is a symbol",
         "Indicates if the shape is a symbol. Use of symbols may reduce the size of the exported movie but symbols "
         "are limited in how they can be reshaped frame to frame.",
         0, kNoYes, {509, 508}},
        {14, K::Choice, "  Has states",
         "Indicates if the button changes its appearance (its over and down states) in reaction to mouse over and "
         "mouse down.",
         0, kNoYes, {507, 503}},
        {18, K::Choice, "  Has bones",
         "Indicates if the shape has bones. Bones are disabled for symbols. Bones provide a high level structure "
         "for manipulating a shape.",
         0, kNoYes, {529, 530}},
        {24, K::Choice, "  Morphing",
         "Type of morphing, standard or nonlinear. Nonlinear morphing, good for rotational motion, increases the "
         "size of the swf file.",
         0, {"standard", "nonlinear"}, {606, 607}},
        {25, K::Choice, "  Is a mask", "Indicates if this is a mask. Ctrl+M toggles the appearance of masking.", 0,
         kNoYes, {610, 609}},
        {91, K::Choice, "  Bitmap caching",
         "Flash 8 option to increase the rendering speed of the Flash player by using caching.", 0, kNoYes,
         {1011, 1010}},
        {17, K::Choice, "  Hit area",
         "Area that will respond to the mouse expressed as a percentage of the area of the button in its up state.",
         0, {"100 %", "125 %", "150 %", "175 %", "200 %"}, {514, 519, 515, 520, 516}},
        {22, K::Choice, "  Alignment", "Alignment of the text.", 0, {"left", "center", "right", "full"},
         {582, 583, 584, 585}},
        // The alignment of text fields: no "full".
        {-22, K::Choice, "  Alignment", "Alignment of the text.", 0, {"left", "center", "right"}, {582, 583, 584}},
        {23, K::Choice, "  Line spacing",
         "Spacing between multiline text expressed as a percentage of the natural spacing.", 0,
         {"60 %", "70 %", "80 %", "90 %", "100 %", "110 %", "120 %", "130 %", "140 %", "150 %", "160 %"},
         {571, 572, 573, 574, 575, 576, 577, 578, 579, 580, 581}},
        {28, K::Choice, "  Is read only", "Indicates if the text is read only.", 0, kNoYes, {652, 651}},
        {29, K::Choice, "  Word wrap", "Indicates if the text automatically wraps.", 0, kNoYes, {654, 653}},
        {30, K::Choice, "  Is multi-line", "Indicates if the text is multi-line.", 0, kNoYes, {656, 655}},
        {31, K::Choice, "  Has a border", "Indicates if there is a rectangular border.", 0, kNoYes, {658, 657}},
        {32, K::Choice, "  Is a password", "Indicates if the text is displayed as *****.", 0, kNoYes, {660, 659}},
        {34, K::Choice, "  Has scroll bar", "Indicates if there is a vertical scroll bar.", 0, kNoYes, {664, 665}},
        {36, K::Choice, "  Has html", "Indicates if the text has html tags in it.", 0, kNoYes, {669, 668}},
        {40, K::Choice, "  Text selectable", "Indicates if dynamic text can be selected by the user.", 0, kNoYes,
         {748, 749}},
        // Colour rows.
        {3, K::Color, "  Color/fill", "Fill details, e.g. color, gradient, or bitmap.", 113, {}, {}, FALSE},
        {6, K::Color, "  Line color", "Color of the border of the shape or of the line.", 114, {}, {}, FALSE},
        {20, K::Color, "  Drop shadow", "Add drop shadow. It does not look good with transitions.", 534, {}, {},
         FALSE},
        // Text rows.
        {9, K::OneLine, "  Text", "Text, type face, size, and spacing.", 32905, {}, {}, FALSE},
        {33, K::OneLine, "  Text", "Initial text, type face, style, and size.", 663, {}, {}, FALSE},
        {147, K::OneLine, "  Html inside Div", "Html content of Div element", 6230, {}, {}, FALSE},
        // jQuery Mobile widgets: the text or label, the button's action and
        // a group's members (its Content dialog).
        {144, K::OneLine, "  Text", "Text for the Button, RadioBox, CheckBox, TextInput, or Text", 6220, {}, {},
         FALSE},
        {145, K::Button, "  Action", "JQuery Mobile button action -- go to page or go to url", 6221, {}, {}, FALSE},
        {146, K::Button, "  Content",
         "JQuery Mobile Widgets (e.g, Button) in the ControlGroup, Toolbar, Navbar, or ListView.", 6225, {}, {},
         FALSE},
        // Number and plain text rows.
        {26, K::Integer, "  Masking depth", "Number of objects below mask that are masked (excluding groups).", 611,
         {}, {}, TRUE, 0, 1000},
        {73, K::Text, "  Variable name",
         "Variable name used in Flash 6/7/8 for an assignment statement like txt1var = \"hello\";  (with backward "
         "compatibility turned off). Not used in Flash 9.",
         930, {}, {}, FALSE},
        // Dialog rows.
        {12, K::Button, "  Actions",
         "Button actions (e.g., go to frame, play, stop, get url, etc.) associated with the button.", 32944, {}, {},
         FALSE},
        {16, K::Button, "  Sound", "Sound associated with the button.", 513, {}, {}, FALSE},
        {27, K::Button, "  Fade/size", "Add transitions (fades, zooms, etc).", 637, {}, {}, FALSE},
        {35, K::OneLine, "  Scroll bar details", "Layout and color definitions for the scroll bar.", 666, {}, {},
         FALSE},
        {37, K::Button, "  Actions",
         "Actions triggered by a movie clip event such as load, unload, mouse down, etc. or a mouse event such as "
         "press. For AS3, add code to frame action.",
         1498, {}, {}, FALSE},
        {38, K::Button, "  Spin/rotate", "Add spin and rotate effects.", 730, {}, {}, FALSE},
        {39, K::Button, "  Motion script",
         "Add effect which is implemented using scripting, e.g. javascript for Html5 export.", 731, {}, {}, FALSE},
        {42, K::OneLine, "  Documentation", "Documentation for the movie clip and its action script", 754, {}, {},
         FALSE},
        {43, K::OneLine, "  Parameters",
         "Parameters used in the movie clip's action script whose values can be changed through the Properties "
         "Dialog",
         755, {}, {}, FALSE},
        {71, K::Button, "  Line style", "Indicates style of the line.", 943, {}, {}, TRUE},
        {74, K::Button, "  Morphing hints", "Provides hints to the export engine to produce correct motion.", 931, {},
         {}, FALSE},
        {75, K::Button, "  Embed characters",
         "Embedding characters in the swf like regular text can dramatically increase swf file size but insures "
         "that the font type you selected is used.",
         955, {}, {}, TRUE},
        {76, K::Button, "  Leading", "Spacing between lines in points.", 956, {}, {}, TRUE},
        {86, K::Button, "  3D", "Add 3D effect. 3D effects can result in large SWF files.", 33223, {}, {}, FALSE},
        {87, K::Button, "  Filters (Flash 8)",
         "Flash 8 filters -- drop shadow, bevel, glow, adjust color, etc. -- that can be changed per frame", 33227,
         {}, {}, FALSE},
        {88, K::Button, "  Blend mode", "Flash 8 blend mode between movie layers", 993, {}, {}, FALSE},
        {102, K::Button, "  Ease in/out",
         "Tweening of object between this frame and next -- linear or with acceleration or deceleration", 6049, {},
         {}, FALSE},
        {103, K::Button, "  Position/size", "Position of the object", 6050, {}, {}, FALSE},
        {113, K::Button, "  Motion path",
         "A motion path is a user defined path connecting the first and last occurences of the object on the "
         "timeline",
         6138, {}, {}, FALSE},
        {125, K::Button, "  Filters (Flash 10)",
         "Flash 10 filters -- desaturation, halftone, tritone, reflection, sketch, etc.", 33261, {}, {}, FALSE},
        {134, K::Button, "  Scroll bar skin",
         "Skin for scroll bar; only applicable if the Flash export version is 9 or greater", 6184, {}, {}, FALSE},
        {143, K::Button, "  CSS3 animation",
         "Add effect using CSS3 animation which is incompatible with canvas effects", 33306, {}, {}, FALSE},
        {148, K::Button, "  Letter animation",
         "Animate text characters using textillate.js, lettering.js, jQuery.js, and animate.css", 33333, {}, {},
         FALSE},
        // Component rows: versions, styles and settings.
        {114, K::Choice, "  Version", kVersionHelp, 0, {"Flash 9", "Flash 8", "Flash 6"}, {6149, 966, 967}},
        {115, K::Choice, "  Version", kVersionHelp, 0, {"Flash 9", "Flash 8"}, {6149, 966}},
        {116, K::Choice, "  Version", kVersionHelp, 0, {"Flash 9", "Flash 6"}, {6149, 967}},
        {117, K::Choice, "  Version", kVersionHelp, 0, {"Flash 9"}, {6149}},
        {50, K::Choice, "  Has gradient style", "Indicates color rendering style", 0, kNoYes, {800, 801}},
        {51, K::Choice, "  Has liquid style", "Indicates color rendering style", 0, kNoYes, {802, 803}},
        {52, K::Choice, "  Has shaded style", "Indicates color rendering style", 0, kNoYes, {804, 805}},
        {84, K::Choice, "  Orientation", "Orientation of object -- horizontal or vertical", 0,
         {"horizontal", "vertical"}, {985, 986}},
        {81, K::Choice, "  Hide scrollbar", "Don't display vertical scroll bar if possible", 0, kNoYes, {970, 971}},
        // The scroll pane hides either bar or both.
        {-1081, K::Choice, "  Hide scrollbars", "Don't display any, one, or both of the scroll bars if possible", 0,
         {"none", "horizontal", "vertical", "both"}, {970, 971, 972, 1009}},
        {83, K::Choice, "  Multiple selection", "Enable single or multiple selection", 0, kNoYes, {980, 981}},
        {78, K::Choice, "  Multipage content",
         "With multipage content turned on, you can specify different content for each page and the user can press "
         "page numbers to navigate the pages. Only supported by Flash version 8 component.",
         0, kNoYes, {968, 969}},
        {97, K::Choice, "  Loop", "On completion, slide show loops back to the first slide", 0, kNoYes, {6011, 6012}},
        {135, K::Choice, "  Shuffle play", "Play in random order", 0, kNoYes, {6185, 6186}},
        {99, K::Choice, "  Sound/slide timing", kSoundTimingHelp, 0,
         {"sound stops when transition ends", "sound stops before next slide", "slide waits for sound to complete"},
         {6045, 6046, 6047}},
        // The timing of the ActionScript 3 slide show: two modes.
        {-1099, K::Choice, "  Sound/slide timing", kSoundTimingHelp, 0,
         {"sound stops before next slide", "slide waits for sound to complete"}, {6045, 6046}},
        {93, K::Choice, "  Navigation controls",
         "Slide navigation controls include back/next buttons and slider. This option is disabled for Flash 9 "
         "component. Instead, select the skin with no navigation controls.",
         0, kNoYes, {6002, 6003}},
        {92, K::Choice, "  Border", "Border around the component", 0, kNoYes, {6000, 6001}},
        {96, K::Choice, "  Border shadow",
         "Intensity of component's drop shadow. Most Flash 8/9 skins don't use this setting but some of them, for "
         "example the classic skin, do.",
         0, {"none", "10%", "20%", "30%"}, {6007, 6008, 6009, 6010}},
        // The captions of a slide show: left, center or right; the blank
        // stands for the full alignment.
        {-1022, K::Choice, "  Alignment", "Alignment of the text.", 0, {"left", "center", "right"}, {582, 583, 584},
         TRUE, 0, 1000, 585},
        {106, K::Choice, "  Repeat playlist", "Repeat media files -- all, selected one, or none", 0,
         {"no", "selected file only", "yes"}, {6088, 6089, 6090}},
        {112, K::Choice, "  Start paused", "Option to start the player paused", 0, kNoYes, {6104, 6105}},
        {111, K::Choice, "  Scale/crop",
         "Scaling/cropping options for sizing the visual media files (for Flash 8 component only)", 0,
         {"scale to fit", "scale and crop", "crop", "skin default"}, {6106, 6107, 6108, 6109}},
        {121, K::Choice, "  Afterglow effect", "Afterglow effect.", 0, kNoYes, {6157, 6158}},
        {122, K::Choice, "  Solid bars", "Bars can be solid or broken into blocks", 0, kNoYes, {6159, 6160}},
        // Component colours.
        {53, K::Color, "  Arrow color", "Color of arrow", 806, {}, {}},
        {54, K::Color, "  Background color", "Color of background", 807, {}, {}},
        {55, K::Color, "  Border color", "Color of border", 808, {}, {}},
        {56, K::Color, "  Check color", "Color of check in check box", 809, {}, {}},
        {57, K::Color, "  Button color", "Color of button or face", 810, {}, {}},
        {59, K::Color, "  Scroll bar color", "Color of scroll bar", 812, {}, {}},
        {60, K::Color, "  Scroll track color", "Color of scroll track in a scroll bar", 813, {}, {}},
        {61, K::Color, "  Selection bar color", "Color of selection bar that forms the background of selected text",
         814, {}, {}},
        {62, K::Color, "  Text color", "Color of text", 815, {}, {}},
        {63, K::Color, "  Selected text color", "Color of selected text", 816, {}, {}},
        {82, K::Color, "  Text background color", "Color of surface underneath text items", 979, {}, {}},
        {118, K::Color, "  Duotone color 1", kDuotoneHelp, 6152, {}, {}},
        {119, K::Color, "  Duotone color 2", kDuotoneHelp, 6153, {}, {}},
        {123, K::Color, "  Bar color", "Color of spectrum bars.", 6154, {}, {}},
        {124, K::Color, "  Peak color", "Color associated with peak volume.", 6155, {}, {}},
        // Component contents, texts and settings.
        {105, K::Button, "  Skin", "Skin for the component", 6087, {}, {}},
        {80, K::OneLine, "  Bevel settings",
         "Configures the look of the bevel for Flash 8/9 components. Most skins don't use these settings but some "
         "of them, for example the classic skin, do.",
         965, {}, {}},
        {85, K::OneLine, "  Slider settings", "Set the minimum, maximum, and start values", 989, {}, {}},
        {64, K::OneLine, "  Label", "Text, font, and font size for label", 817, {}, {}},
        {65, K::OneLine, "  Font", "Font and font size for list box items", 818, {}, {}},
        {66, K::OneLine, "  On change", "Action script code which defines actions to take when the component changes.",
         820, {}, {}},
        {68, K::OneLine, "  Items",
         "Items that populate the list box. The values for each item can be accessed using GetValue() in action "
         "script.",
         822, {}, {}},
        {67, K::OneLine, "  Content",
         "Set the content of the content pane component. Flash 8 version has a large selection of content types. "
         "This can be also done through action script as shown in the Components folder in the Example folder.",
         821, {}, {}},
        {79, K::OneLine, "  Text/html settings", "  Text/html settings", 964, {}, {}},
        {95, K::OneLine, "  Content",
         "Define the content of the slide show -- the image file, transition, cropping, etc  for each slide", 6006,
         {}, {}},
        {98, K::OneLine, "  Font", "Font and size for slide show captions", 6043, {}, {}},
        {110, K::OneLine, "  Color options",
         "Color options for the skin (click on Skin property to see if colors can be changed)", 6097, {}, {}},
        {104, K::OneLine, "  Playlist",
         "Playlist of video and images for media player (or video sources for HTML5 video player)", 6083, {}, {}},
        {107, K::Integer, "  Stills duration (s)", "Time duration in seconds for displaying still images", 6094, {},
         {}, TRUE, 0, 1000},
        {108, K::Integer, "  FLV/MP4 buffer time (s)",
         "The amount of the FLV/MP4 file, in seconds, downloaded before play back begins", 6095, {}, {}, TRUE, 0,
         1000},
        {109, K::Integer, "  Starting volume", "Starting audio volume of mp3 files, 0 - 100 in value", 6096, {}, {},
         TRUE, 0, 100},
        {120, K::OneLine, "  Text", "Initial text, type face, and style.", 6156, {}, {}},
        {139, K::OneLine, "  Menu items", "Add menu items to menu component", 6192, {}, {}},
        {141, K::OneLine, "  Tree items", "Add tree items to tree component", 6195, {}, {}},
        {140, K::Integer, "  Menu item height", "Height of menu items in pixels", 6193, {}, {}, TRUE, 10, 100, 0, TRUE},
        // Imported SWF objects and 3D models.
        {138, K::Choice, "  Load/embed", "Dynamically load swf from server or embed swf in animation", 0,
         {"dynamically load", "embed swf"}, {6189, 6190}},
        {100, K::OneLine, "  Parameters passed", "Parameters passed to swf file; for example, ?conf=conf.xml", 6048, {},
         {}},
        {128, K::Integer, "  X rotation", "Rotation about x axis in degrees", 6179, {}, {}, TRUE, -360, 360},
        {129, K::Integer, "  Y rotation", "Rotation about y axis in degrees", 6180, {}, {}, TRUE, -360, 360},
        {130, K::Integer, "  X camera position", "Camera position on x axis", 6181, {}, {}, TRUE, -4000, 4000},
        {131, K::Integer, "  Y camera position", "Camera position on y axis", 6182, {}, {}, TRUE, -4000, 4000},
        {132, K::Integer, "  Z camera position", "Camera position on z axis", 6183, {}, {}, TRUE, -4000, 4000},
        // No lower bound at the row: the command refuses a scaling of 0 or
        // below with its own message, the only one the author sees.
        {133, K::Numeric, "  Scaling", "Scaling of model -- only applies to ASE, MD2, and OBJ models", 6178, {}, {},
         TRUE, std::numeric_limits<int>::lowest(), 1000},
        {136, K::Integer, "  Animation loops", "Number of animation loops -- only applies to MD2 models", 6188, {}, {},
         TRUE, 1, 100, 0, TRUE},
        {137, K::Text, "  Sequence name", "Name of animation sequence -- only applies to MD2 models", 6187, {}, {}},
        {126, K::ReadOnly, "  Texture file", "Texture file", 0, {}, {}},
        {127, K::ReadOnly, "  Texture class", "Texture class found in bitmap symbol library associated with texture file",
         0, {}, {}},
        // Read-only rows.
        {72, K::ReadOnly, "  Library symbol", "Indicates if the movie clip is from the movie clip symbol library.", 0,
         {}, {}},
        {101, K::ReadOnly, "  Imported object", "File path for the imported object", 0, {}, {}},
    };
    return rows;
}

// Colour words the value column shows as text.
constexpr UINT kWhiteText = 2477, kBlackText = 2478;

} // namespace

const QxRowDef* QxFindRowDef(int nID)
{
    static const std::vector<QxRowDef> kRows = MakeRowTable();
    for (const QxRowDef& def : kRows)
        if (def.nID == nID)
            return &def;
    return nullptr;
}

CPropertyItem::CPropertyItem(const QxRowDef& def, BOOL bValueShown, const char* pszLabel,
                             const char* pszDescription)
    : m_nID(QxRowIdOf(def.nID)),
      m_kind(def.kind),
      m_Label(pszLabel ? pszLabel : def.pszLabel),
      m_Description(pszDescription ? pszDescription : def.pszDescription),
      m_bValueShown(bValueShown),
      m_nMin(def.nMin),
      m_nMax(def.nMax),
      m_pDef(&def)
{
    if (IsHeading())
        m_bValueShown = TRUE;
    FillChoices();
}

void CPropertyItem::FillChoices()
{
    m_Choices.clear();
    for (const char* pszChoice : m_pDef->choices)
        m_Choices.emplace_back(pszChoice);
    if (IsChoice())
        m_Choices.emplace_back(""); // the blank, which a mixed value selects
}

void CPropertyItem::TakeForm(const QxRowDef& def)
{
    if (&def == m_pDef || QxRowIdOf(def.nID) != m_nID || def.kind != m_kind)
        return;
    m_pDef = &def;
    m_nMin = def.nMin;
    m_nMax = def.nMax;
    FillChoices();
    m_nChoice = -1;
}

CString CPropertyItem::GetChoiceText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetChoiceCount() ? m_Choices[static_cast<size_t>(nIndex)] : CString();
}

void CPropertyItem::SetChoiceIndex(int nIndex)
{
    if (!IsChoice())
        return;
    // A value beyond the choices (the summary's mixed marker included)
    // shows the blank.
    m_nChoice = nIndex >= 0 && nIndex < GetChoiceCount() ? nIndex : GetChoiceCount() - 1;
}

CString CPropertyItem::GetValueText() const
{
    if (IsChoice())
        return GetChoiceText(m_nChoice);
    return m_Value;
}

UINT CPropertyItem::GetApplyCommand() const
{
    if (IsHeading() || IsReadOnly())
        return 0;
    if (m_pDef->bPostsOnlyWhenShown && !m_bValueShown)
        return 0;
    if (IsChoice()) {
        // The blank posts nothing, but in the rows that give it a command.
        if (m_nChoice == GetChoiceCount() - 1 && GetChoiceText(m_nChoice).IsEmpty())
            return m_pDef->nBlankCommand;
        if (m_nChoice < 0 || m_nChoice >= static_cast<int>(m_pDef->choiceCommands.size()))
            return 0;
        if (GetChoiceText(m_nChoice).IsEmpty())
            return 0;
        return m_pDef->choiceCommands[static_cast<size_t>(m_nChoice)];
    }
    return m_pDef->nCommand;
}

void CPropertyItem::Apply(CWnd* pTarget) const
{
    const UINT nCommand = GetApplyCommand();
    if (nCommand == 0)
        return;
    if (!pTarget)
        pTarget = AfxGetMainWnd();
    if (pTarget)
        pTarget->PostMessage(WM_COMMAND, nCommand, 0);
}

BOOL CPropertyItem::Validate()
{
    if (m_kind != QxPropertyRowKind::Integer && m_kind != QxPropertyRowKind::Numeric)
        return TRUE;
    CString text = m_Value;
    text.Trim();
    const BOOL bInteger = m_kind == QxPropertyRowKind::Integer;
    if (bInteger)
        text.Replace(",", "");
    else
        text.Replace(",", ".");
    const char* psz = text.GetString();
    char* pEnd = nullptr;
    errno = 0;
    const double fValue = bInteger ? static_cast<double>(std::strtol(psz, &pEnd, 10)) : std::strtod(psz, &pEnd);
    // An empty text is no number either: it never counts as 0, but in the
    // rows whose command takes it for 0.
    if (text.IsEmpty() && m_pDef->bTextReadsAsZero) {
        m_Value = text;
        return TRUE;
    }
    if (text.IsEmpty() || !pEnd || *pEnd != '\0' || errno == ERANGE) {
        AfxMessageBox(bInteger ? "Value is not an integer. Re-enter." : "Value is not a number. Re-enter.", MB_OK);
        if (!m_pDef->bTextReadsAsZero)
            return FALSE;
        m_Value = "0";
        return TRUE;
    }
    auto boundText = [bInteger](double fBound) {
        CString bound;
        if (bInteger)
            bound.Format("%d", static_cast<int>(fBound));
        else
            bound.Format("%#6.3f", fBound);
        return bound;
    };
    if (fValue > m_nMax) {
        m_Value = boundText(m_nMax);
        AfxMessageBox(CString("Value cannot be greater than ") + CString(m_Value).TrimLeft(), MB_OK);
        return TRUE;
    }
    if (fValue < m_nMin) {
        m_Value = boundText(m_nMin);
        AfxMessageBox(CString("Value cannot be less than ") + CString(m_Value).TrimLeft(), MB_OK);
        return TRUE;
    }
    m_Value = text;
    return TRUE;
}

void CPropertyItem::DrawValue(CDC* pDC, const RECT& rect) const
{
    CRect rc(rect);
    const COLORREF crWhite = RGB(255, 255, 255);
    if (m_kind == QxPropertyRowKind::ReadOnly) {
        const COLORREF crOld = pDC->SetTextColor(RGB(90, 90, 90));
        pDC->DrawText(m_bValueShown ? m_Value : CString(), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SetTextColor(crOld);
        return;
    }
    if (m_kind == QxPropertyRowKind::Color && m_Value.Left(1) == "#" && m_bValueShown) {
        const unsigned long long nCode = std::strtoull(m_Value.GetString() + 1, nullptr, 10);
        const unsigned int word = static_cast<unsigned int>(nCode & 0xFFFFFFFFull);
        const int nOpacity = static_cast<int>(word >> 24);
        int r = static_cast<int>((word >> 16) & 0xFF), g = static_cast<int>((word >> 8) & 0xFF),
            b = static_cast<int>(word & 0xFF);
        pDC->FillSolidRect(rc, crWhite);
        if (nOpacity == 255 && ((r == 255 && g == 255 && b == 255) || (r == 0 && g == 0 && b == 0))) {
            CString word2 = AfxLoadStringOr(r == 255 ? kWhiteText : kBlackText, r == 255 ? "white" : "black");
            pDC->DrawText(word2, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            return;
        }
        const int t = 255 - nOpacity;
        if (t > 0) {
            auto lighten = [t](int c) { return ((255 - c) * t + c * 256) >> 8; };
            r = lighten(r);
            g = lighten(g);
            b = lighten(b);
        }
        rc.left -= 3;
        pDC->FillSolidRect(rc, RGB(r, g, b));
        return;
    }
    if (!IsChoice())
        rc.right -= 2;
    pDC->FillSolidRect(rc, crWhite);
    CString text = m_bValueShown || m_kind == QxPropertyRowKind::Color ? GetValueText() : CString();
    if (m_kind == QxPropertyRowKind::Color && !m_bValueShown && text.Left(1) == "#")
        text.Empty();
    if (m_kind == QxPropertyRowKind::OneLine) {
        text.Remove('\r');
        text.Replace("\n", " ");
    }
    CRect rcText = rc;
    rcText.left += 1;
    pDC->DrawText(text, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
