// The catalogue of the by-character text effects: one card per effect, in
// the chooser's order. A card names the effect's settings in record order
// (variable, type, default, record tag, script form), the order of its
// script lines when it differs, and its parameter rows in the order the
// effect dialogs show them.
#include "effects/text/ByCharEffect.h"

namespace {

using T = QxTextSettingType;
using F = QxScriptForm;
using R = QxRowKind;

// Settings.
QxTextSetting Int(const char* var, int def, const char* tag, int gate = 0)
{
    return {var, T::Integer, static_cast<double>(def), nullptr, tag, F::Integer, nullptr, gate, false, nullptr};
}
// A colour: 0xRRGGBB.
QxTextSetting Color(const char* var, int r, int g, int b, const char* tag)
{
    return {var, T::Color, static_cast<double>((r << 16) | (g << 8) | b), nullptr, tag, F::Integer, nullptr, 0,
            false, nullptr};
}
// A pair whose reader names another class from here on.
QxTextSetting Reading(QxTextSetting s, const char* readerClass)
{
    s.readerClass = readerClass;
    return s;
}
QxTextSetting Flag(const char* var, int def, const char* tag, int gate = 0)
{
    return {var, T::Flag, static_cast<double>(def), nullptr, tag, F::Integer, nullptr, gate, false, nullptr};
}
// A real written to the script as its integer part.
QxTextSetting TruncReal(const char* var, double def, const char* tag)
{
    return {var, T::Real, def, nullptr, tag, F::Truncated, nullptr, 0, false, nullptr};
}
QxTextSetting Real(const char* var, double def, const char* tag, const char* format)
{
    return {var, T::Real, def, nullptr, tag, F::Real, format, 0, false, nullptr};
}
QxTextSetting Text(const char* var, const char* def, const char* tag)
{
    return {var, T::Text, 0.0, def, tag, F::Quoted, nullptr, 0, false, nullptr};
}
// The pause before the effect: read from files of the gate version on.
QxTextSetting Pause(int gate, int def = 0)
{
    return {"initial_wait", T::Integer, static_cast<double>(def), nullptr, "$pau$", F::None, nullptr, gate, true,
            nullptr};
}

// Rows.
QxTextRow Row(R kind, const char* var, int title = 0, double minimum = 0, double maximum = 0)
{
    return {kind, var, nullptr, title, minimum, maximum, nullptr, {}, nullptr};
}
QxTextRow Direction3() { return {R::Direction3, "reverse", "random", 2900, 0, 0, nullptr, {}, nullptr}; }
QxTextRow RealRow(R kind, const char* var, int title, double minimum, double maximum, const char* format)
{
    return {kind, var, nullptr, title, minimum, maximum, format, {}, nullptr};
}
QxTextRow ChoiceRow(const char* var, int title, std::vector<UINT> entries)
{
    const double last = static_cast<double>(entries.size()) - 1;
    return {R::Choice, var, nullptr, title, 0, last, nullptr, std::move(entries), nullptr};
}
QxTextRow FlipRow(const char* var, int title, int flipTitle, int minimum, int maximum)
{
    return {R::FlipPair, var, nullptr, title, static_cast<double>(minimum), static_cast<double>(maximum),
            nullptr, {static_cast<UINT>(flipTitle)}, nullptr};
}
// An integer row whose setting stays below another setting.
QxTextRow BelowRow(const char* var, int title, int minimum, int maximum, const char* below)
{
    return {R::Integer, var, nullptr, title, static_cast<double>(minimum), static_cast<double>(maximum),
            nullptr, {}, below};
}
// A speed of five steps standing for the values, "very slow" first.
QxTextRow StepsRow(const char* var, int title, std::vector<UINT> values)
{
    return {R::Steps, var, nullptr, title, 0, 0, nullptr, std::move(values), nullptr};
}
// The common rows of the later effects.
QxTextRow PauseRow() { return Row(R::Unranged, "initial_wait", 3282); }
QxTextRow ReverseRow() { return Row(R::YesNo, "out_effect", 2990); }
QxTextRow SpeedRow() { return Row(R::FrameSpeed, "lastsubframe"); }
QxTextRow SubDelayRow() { return Row(R::Integer, "sub_delay", 2992, 0, 100); }
QxTextRow OrderRow() { return Row(R::Flow, "sub_order"); }
QxTextRow GlowDelayRow() { return Row(R::Integer, "glow_delay", 2994, 0, 100); }
QxTextRow GlowFactorRow() { return RealRow(R::Real, "glow_factor", 2995, 0, 1, "%#5.2f"); }
QxTextRow LoopPairRow() { return Row(R::LoopPair, "loop_delay"); }
QxTextSetting GlowFactor() { return Real("glow_factor", 0.5, "$gf$", "%#5.2f"); }
// The number of a motion path, written as its array of angles.
QxTextSetting MotionPath(const char* var, int def, const char* tag)
{
    return {var, T::Integer, static_cast<double>(def), nullptr, tag, F::MotionPath, nullptr, 0, false, nullptr};
}

// The first-generation Drop In settings, shared by the Jigsaw pair.
std::vector<QxTextSetting> DropInSettings(double speed, int top, int alpha, int delay, int scale, int random)
{
    return {TruncReal("speed", speed, "$sp$"), Flag("random", random, "$ra$"), Flag("reverse", 0, "$re$"),
            Int("top", top, "$to$"),           Int("alpha", alpha, "$al$"),    Int("delay", delay, "$de$"),
            Flag("loop", 0, "$lo$"),           Int("loopDelay", 0, "$ld$"),    Flag("waitCharEnd", 0, "$wc$"),
            Int("scale", scale, "$sc$")};
}
std::vector<QxTextRow> DropInRows(int topTitle)
{
    return {Row(R::Speed1000, "speed"),       Row(R::Integer, "scale", 2910, 100, 20000),
            Row(R::Inverted, "alpha", 2911),  Row(R::Integer, "top", topTitle, -900, 900),
            Direction3(),                     Row(R::Sequencing, "waitCharEnd"),
            Row(R::Integer, "delay", 2905, 0, 5000), Row(R::Loop, "loop"),
            Row(R::Integer, "loopDelay", 2904, 0, 5000)};
}

// The later effects of the Float to Center family.
std::vector<QxTextSetting> FloatSettings(int outEffect, int subOrder)
{
    return {Pause(56),
            Flag("out_effect", outEffect, "$oe$"),
            Int("lastsubframe", 12, "$lsf$"),
            Int("sub_delay", 5, "$sd$"),
            Int("sub_order", subOrder, "$so$"),
            Int("glow_delay", 2, "$gd$"),
            Real("glow_factor", 0.5, "$gf$", "%#5.2f"),
            Int("loop_delay", -1, "$ld$")};
}
std::vector<QxTextRow> FloatRows()
{
    return {Row(R::Unranged, "initial_wait", 3282),
            Row(R::YesNo, "out_effect", 2990),
            Row(R::FrameSpeed, "lastsubframe"),
            Row(R::Integer, "sub_delay", 2992, 0, 100),
            Row(R::Flow, "sub_order"),
            Row(R::Integer, "glow_delay", 2994, 0, 100),
            RealRow(R::Real, "glow_factor", 2995, 0, 1, "%#5.2f"),
            Row(R::LoopPair, "loop_delay")};
}

std::vector<QxTextSetting> OpposingSettings(int outEffect)
{
    return {Pause(56),
            Flag("out_effect", outEffect, "$oe$"),
            Int("lastsubframe", 12, "$lsf$"),
            Int("sub_delay", 5, "$sd$"),
            Int("sub_order", 0, "$so$"),
            Int("shade_offset", 4, "$sho$"),
            Int("shade_direction", 315, "$sdi$"),
            Int("shade_alpha", 35, "$sal$"),
            Int("loop_delay", -1, "$ld$")};
}
std::vector<QxTextRow> OpposingRows()
{
    return {Row(R::Unranged, "initial_wait", 3282),
            Row(R::YesNo, "out_effect", 2990),
            Row(R::FrameSpeed, "lastsubframe"),
            Row(R::Integer, "sub_delay", 2992, 0, 100),
            Row(R::Flow, "sub_order"),
            Row(R::Integer, "shade_offset", 2998, 0, 100),
            Row(R::Integer, "shade_direction", 2999, 0, 360),
            Row(R::Inverted, "shade_alpha", 3000),
            Row(R::LoopPair, "loop_delay")};
}

std::vector<QxTextEffectCard> MakeCards()
{
    std::vector<QxTextEffectCard> cards;

    // --- the first generation: engine files of the letter-clip engine
    cards.push_back({33118, "CSpinAS", "CSpinAS", 2581, 2581, 2582, 2609, "$spms$", false,
                     {Real("speed", -0.5, "$sp$", "%#4.1f"), Int("numCir", 1, "$nc$"), Flag("random", 0, "$ra$"),
                      Flag("reverse", 0, "$re$"), Flag("loop", 1, "$lo$"), Int("loopDelay", 0, "$ld$"),
                      Text("axis", "v", "$ax$"), Flag("waitCharEnd", 0, "$wc$"), Int("delay", 0, "$de$")},
                     {"speed", "numCir", "axis", "random", "reverse", "loop", "loopDelay", "waitCharEnd", "delay"},
                     {Row(R::SpeedFactor, "speed"), Row(R::Axis, "axis"), Row(R::Integer, "numCir", 2901, 1, 100),
                      Direction3(), Row(R::Sequencing, "waitCharEnd"), Row(R::Integer, "delay", 2905, 0, 5000),
                      Row(R::Loop, "loop"), Row(R::Integer, "loopDelay", 2904, 0, 5000)}});

    cards.push_back({33122, "CBounceAS", "CBounceAS", 2584, 2584, 2585, 2610, "$boms$", false,
                     {TruncReal("speed", 30.0, "$sp$"), Flag("random", 0, "$ra$"), Flag("reverse", 0, "$re$"),
                      Real("gravity", 2.0, "$gr$", "%#4.1f"), Real("drag", 0.98, "$dr$", "%#4.2f"),
                      Real("bounce", 0.9, "$bo$", "%#4.2f"), Int("top", 200, "$to$"), Int("delay", 0, "$de$")},
                     {},
                     {Row(R::Speed70, "speed"), Row(R::Gravity, "gravity"), Row(R::Drag, "drag"),
                      Row(R::Bounce, "bounce"), Direction3(), Row(R::Integer, "delay", 2905, 0, 5000),
                      Row(R::Integer, "top", 2909, 5, 999)}});

    cards.push_back({33125, "CSnakeAS", "CSnakeAS", 2613, 2613, 2615, 2614, "$snms$", false,
                     {TruncReal("speed", 30.0, "$sp$"), Flag("random", 0, "$ra$"), Flag("reverse", 0, "$re$"),
                      Int("height", 20, "$to$"), Int("delay", 0, "$de$")},
                     {},
                     {Row(R::Speed50, "speed"), Direction3(), Row(R::Integer, "delay", 2905, 0, 5000),
                      Row(R::Integer, "height", 2933, 1, 300)}});

    cards.push_back({33129, "CShakeAS", "CShakeAS", 2622, 2622, 2623, 2621, "$shms$", false,
                     {Flag("random", 0, "$ra$"), Flag("reverse", 0, "$re$"), Int("delay", 0, "$de$"),
                      Int("scaleX", 10, "$sx$"), Int("scaleY", 10, "$sy$"), Int("posX", 2, "$px$"),
                      Int("posY", 2, "$py$")},
                     {},
                     {Row(R::Integer, "scaleX", 2914, 0, 50), Row(R::Integer, "scaleY", 2916, 0, 50),
                      Row(R::Integer, "posX", 2913, 0, 20), Row(R::Integer, "posY", 2915, 0, 20),
                      Row(R::Integer, "delay", 2905, 0, 5000), Direction3()}});

    cards.push_back({33130, "CDecodeAS", "CDecodeAS", 2625, 2625, 2626, 2624, "$dems$", false,
                     {Int("numCirc", 1, "$nc$"), Flag("random", 0, "$ra$"), Flag("reverse", 0, "$re$"),
                      Int("delay", 0, "$de$")},
                     {},
                     {Row(R::Integer, "numCirc", 2917, 1, 100), Direction3(), Row(R::Integer, "delay", 2905, 0, 5000)}});

    cards.push_back({33137, "CSpiralInAS", "CSpiralInAS", 0, 2644, 2645, 2646, "$sims$", false,
                     {TruncReal("speed", 300.0, "$sp$"), Flag("random", 0, "$ra$"), Flag("reverse", 0, "$re$"),
                      Int("angle", -360, "$an$"), Int("alpha", 0, "$al$"), Int("delay", 400, "$de$"),
                      Flag("loop", 0, "$lo$"), Int("loopDelay", 0, "$ld$"), Flag("waitCharEnd", 0, "$wc$"),
                      Int("scale", 3000, "$sc$")},
                     {},
                     {Row(R::Speed1000, "speed"), Row(R::Integer, "scale", 2910, 100, 20000),
                      Row(R::Inverted, "alpha", 2911), Row(R::Integer, "angle", 2918, -5000, 5000), Direction3(),
                      Row(R::Sequencing, "waitCharEnd"), Row(R::Integer, "delay", 2905, 0, 5000),
                      Row(R::Loop, "loop"), Row(R::Integer, "loopDelay", 2904, 0, 5000)}});

    cards.push_back({33142, "CDropInAS", "CDropInAS", 0, 2647, 2648, 2649, "$dims$", false,
                     DropInSettings(300.0, 200, 0, 400, 3000, 0), {}, DropInRows(2934)});
    cards.push_back({33151, "CJigsawAS", "CDropInAS", 2693, 2690, 2691, 2692, "$jsms$", false,
                     DropInSettings(300.0, 200, 100, 400, 100, 1), {}, DropInRows(2931)});
    cards.push_back({33153, "CJigsawTumbleAS", "CDropInAS", 2697, 2694, 2695, 2696, "$jtms$", false,
                     DropInSettings(300.0, 200, 100, 400, 100, 1), {}, DropInRows(2931)});

    // Write On 1 to 3, Ripple, Simple Write On and Falling Leaves.
    cards.push_back({33139, "CWriteOn1AS", "CWriteOn1AS", 0, 2650, 2651, 2652, "$w1ms$", false,
                     DropInSettings(300.0, 400, 0, 400, 3000, 0), {}, DropInRows(2935)});
    cards.back().rows[3] = Row(R::Integer, "top", 2935, -2000, 2000);
    const auto flowSettings = [](std::vector<QxTextSetting> extra, int delay, int random) {
        std::vector<QxTextSetting> v = {TruncReal("increments", 12.0, "$sp$"), Flag("random", random, "$ra$"),
                                        Flag("reverse", 0, "$re$"),           Int("alpha", 0, "$al$"),
                                        Int("delay", delay, "$de$"),          Flag("loop", 0, "$lo$"),
                                        Int("loopDelay", 0, "$ld$"),          Flag("waitCharEnd", 0, "$wc$")};
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    const auto flowRows = [](std::vector<QxTextRow> middle) {
        std::vector<QxTextRow> v = {Row(R::Increments, "increments")};
        v.insert(v.end(), middle.begin(), middle.end());
        const std::vector<QxTextRow> tail = {Direction3(), Row(R::Sequencing, "waitCharEnd"),
                                             Row(R::Integer, "delay", 2905, 0, 5000), Row(R::Loop, "loop"),
                                             Row(R::Integer, "loopDelay", 2904, 0, 5000)};
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    cards.push_back({33140, "CWriteOn2AS", "CWriteOn2AS", 0, 2653, 2654, 2655, "$w2ms$", false,
                     flowSettings({Int("xscale", 0, "$sx$"), Int("yscale", 0, "$sy$"), Int("xDis", -80, "$xd$"),
                                   Int("yDis", -30, "$yd$")},
                                  400, 0),
                     {},
                     flowRows({Row(R::Integer, "xscale", 2924, 0, 20000), Row(R::Integer, "yscale", 2921, 0, 20000),
                               Row(R::Inverted, "alpha", 2911), Row(R::Integer, "xDis", 2935, -2000, 2000),
                               Row(R::Integer, "yDis", 2934, -900, 900)})});
    cards.push_back({33141, "CWriteOn3AS", "CWriteOn3AS", 0, 2656, 2657, 2658, "$w3ms$", false,
                     flowSettings({Int("xscale", 0, "$sx$"), Int("yscale", 0, "$sy$"), Int("a", 150, "$a$"),
                                   Int("b", 20, "$b$"), Int("startAngle", 45, "$sa$"), Int("finalAngle", -45, "$fa$"),
                                   Int("tilt", -45, "$an$")},
                                  400, 0),
                     {},
                     flowRows({Row(R::Integer, "xscale", 2924, 0, 20000), Row(R::Integer, "yscale", 2921, 0, 20000),
                               Row(R::Inverted, "alpha", 2911), Row(R::Integer, "a", 2922, 5, 1000),
                               Row(R::Integer, "b", 2923, 5, 1000), Row(R::Integer, "startAngle", 2925, 0, 90),
                               Row(R::Integer, "finalAngle", 2926, -90, 0), Row(R::Integer, "tilt", 2927, -90, 90)})});
    cards.push_back({33143, "CRippleAS", "CRippleAS", 0, 2668, 2669, 2667, "$rims$", false,
                     flowSettings({Int("xscale", 200, "$sx$"), Int("yscale", 200, "$sy$"), Int("yDis", 0, "$yd$")}, 100,
                                  0),
                     {},
                     flowRows({Row(R::Integer, "xscale", 2930, 0, 20000), Row(R::Integer, "yscale", 2929, 0, 20000),
                               Row(R::Inverted, "alpha", 2911), Row(R::Integer, "yDis", 2928, -900, 900)})});
    cards.push_back({33144, "CSimpleWriteOnAS", "CSimpleWriteOnAS", 0, 2671, 2672, 2670, "$swms$", false,
                     {Flag("random", 0, "$ra$"), Flag("reverse", 0, "$re$"), Int("delay", 300, "$de$"),
                      Flag("loop", 0, "$lo$"), Int("loopDelay", 0, "$ld$")},
                     {},
                     {Row(R::Integer, "delay", 2905, 0, 5000), Direction3()}});
    cards.push_back({33145, "CFallingLeavesAS", "CFallingLeavesAS", 0, 2674, 2675, 2673, "$flms$", false,
                     flowSettings({Int("yDis", -80, "$yd$")}, 400, 1),
                     {},
                     flowRows({Row(R::Inverted, "alpha", 2911), Row(R::Integer, "yDis", 2934, -900, 900)})});

    // The zoom effects: the body of the record is read as the zoom base's.
    const auto zoomSettings = [](const char* speedVar, double speed, int scale, bool bStartDelay,
                                 const char* ownClass) {
        std::vector<QxTextSetting> v = {TruncReal(speedVar, speed, "$sp$"), Int("random", 0, "$ra$"),
                                        Int("reverse", 0, "$re$"),          Int("alpha", 0, "$al$"),
                                        Int("delay", 400, "$de$"),          Int("loop", 0, "$lo$"),
                                        Int("loopDelay", 0, "$ld$"),        Int("waitCharEnd", 0, "$wc$"),
                                        Int("scale", scale, "$sc$")};
        if (bStartDelay)
            v.push_back(Reading(Int("startDelay", 1000, "$sd$"), ownClass));
        return v;
    };
    const auto zoomRows = [](R speed, bool bOut) {
        std::vector<QxTextRow> v;
        if (bOut)
            v.push_back(Row(R::Integer, "startDelay", 2932, 0, 100000));
        v.push_back(Row(speed, speed == R::Increments ? "increments" : "speed"));
        if (bOut) {
            v.push_back(Row(R::Integer, "scale", 2912, 300, 20000));
        } else {
            v.push_back(Row(R::Integer, "scale", 2910, 100, 20000));
            v.push_back(Row(R::Inverted, "alpha", 2911));
        }
        const std::vector<QxTextRow> tail = {Direction3(), Row(R::Sequencing, "waitCharEnd"),
                                             Row(R::Integer, "delay", 2905, 0, 5000), Row(R::Loop, "loop"),
                                             Row(R::Integer, "loopDelay", 2904, 0, 5000)};
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    cards.push_back({33123, "CZoomInAS", "CZoomAS", 2607, 2603, 2604, 2611, "$zims$", false,
                     zoomSettings("speed", 300.0, 3000, false, nullptr), {}, zoomRows(R::Speed1000, false)});
    cards.push_back({33146, "CTumbleInAS", "CZoomAS", 2679, 2676, 2677, 2678, "$tims$", false,
                     zoomSettings("increments", 12.0, 3000, false, nullptr), {}, zoomRows(R::Increments, false)});
    cards.push_back({33124, "CZoomOutAS", "CZoomAS", 2608, 2605, 2606, 2612, "$zoms$", false,
                     zoomSettings("speed", 300.0, 5000, true, "CZoomOutAS"), {}, zoomRows(R::Speed1000, true)});
    cards.push_back({33147, "CExplodeAS", "CZoomAS", 2683, 2680, 2681, 2682, "$exms$", false,
                     zoomSettings("increments", 12.0, 5000, true, "CExplodeAS"), {}, zoomRows(R::Increments, true)});

    // --- the later effects: engine files of the generated engine
    cards.push_back({842, "CFloatToCenterAS", "CFloatToCenterAS", 2970, 2970, 0, 2971, "$ftc$", true,
                     FloatSettings(1, 0), {}, FloatRows()});
    cards.push_back({843, "CTwirl1by1AS", "CFloatToCenterAS", 2972, 2972, 0, 2973, "$tw1$", true,
                     FloatSettings(0, 0), {}, FloatRows()});
    cards.push_back({849, "CFromADistanceAS", "CFloatToCenterAS", 2984, 2984, 0, 2985, "$fdi$", true,
                     FloatSettings(0, 14), {}, FloatRows()});
    cards.push_back({850, "CCartWheelAS", "CFloatToCenterAS", 2986, 2986, 0, 2987, "$cwh$", true,
                     FloatSettings(0, 3), {}, FloatRows()});
    cards.push_back({844, "COpposingMotionAS", "COpposingMotionAS", 2974, 2974, 0, 2975, "$opm$", true,
                     OpposingSettings(1), {}, OpposingRows()});
    cards.push_back({846, "CFallForwardAS", "COpposingMotionAS", 2978, 2978, 0, 2979, "$faf$", true,
                     OpposingSettings(0), {}, OpposingRows()});
    cards.push_back({845, "CBlindsAS", "CBlindsAS", 2976, 2976, 0, 2977, "$bli$", true,
                     {Pause(56), Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 12, "$lsf$"),
                      Flag("linear_speed", 0, "$lsp$"), Flag("vertical_blinds", 0, "$vb$"),
                      Int("blind_size", 2, "$bs$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::Unranged, "initial_wait", 3282), Row(R::YesNo, "out_effect", 2990),
                      Row(R::FrameSpeed, "lastsubframe"), Row(R::YesNo, "linear_speed", 3001),
                      Row(R::YesNo, "vertical_blinds", 3011), Row(R::Integer, "blind_size", 3002, 2, 100),
                      Row(R::LoopPair, "loop_delay")}});
    // Punch Wave, Starburst, Rainbow, Vanish, Matrix and Twirl 2 One by One.
    cards.push_back({847, "CPunchWaveAS", "CPunchWaveAS", 2980, 2980, 0, 2981, "$pwa$", true,
                     {Int("max_scale", 150, "$ms$"), Int("lastsubframe", 12, "$lsf$"), Int("sub_delay", 5, "$sd$"),
                      Int("sub_order", 0, "$so$"), Int("glow_delay", 2, "$gd$"), GlowFactor(),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::Integer, "max_scale", 2997, 100, 5000), SpeedRow(), SubDelayRow(), OrderRow(),
                      GlowDelayRow(), GlowFactorRow(), LoopPairRow()}});
    cards.push_back({848, "CStarburstAS", "CStarburstAS", 2982, 2982, 0, 2983, "$sta$", true,
                     {Pause(56), Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 12, "$lsf$"),
                      Int("sub_order", 0, "$so$"), Int("sunspeed", 15, "$ss$"), Color("suncolin", 255, 255, 192, "$ci$"),
                      Color("suncolout", 255, 128, 0, "$co$"), Int("sunalphain", 50, "$ai$"),
                      Int("sunalphaout", 50, "$ao$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), OrderRow(), Row(R::Integer, "sunspeed", 3003, 0, 100),
                      Row(R::Color, "suncolin", 3004), Row(R::Color, "suncolout", 3005),
                      Row(R::Inverted, "sunalphain", 3006), Row(R::Inverted, "sunalphaout", 3007), LoopPairRow()}});
    cards.push_back({851, "CRainbowAS", "CRainbowAS", 2988, 2988, 0, 2989, "$rai$", true,
                     {Int("spectrum_size", 400, "$sz$"), Int("spectrum_start", 0, "$ss$"),
                      Flag("rainbow_spectrum", 1, "$rs$"), Color("spectrum_color1", 255, 0, 0, "$c1$"),
                      Color("spectrum_color2", 224, 224, 0, "$c2$"), Flag("cycle_vertical", 0, "$ve$"),
                      Int("cycle_speed", 6, "$cs$"), Int("orig_text_alpha", 0, "$ta$"), Int("shade_offset", 4, "$sho$"),
                      Int("shade_direction", 315, "$sdi$"), Int("shade_alpha", 35, "$sal$")},
                     {},
                     {Row(R::Integer, "spectrum_size", 3008, 6, 1000),
                      BelowRow("spectrum_start", 3009, 0, 1000, "spectrum_size"),
                      Row(R::YesNo, "rainbow_spectrum", 3010), Row(R::Color, "spectrum_color1", 3004),
                      Row(R::Color, "spectrum_color2", 3005), Row(R::YesNo, "cycle_vertical", 3011),
                      BelowRow("cycle_speed", 3003, 0, 100, "spectrum_size"), Row(R::Inverted, "orig_text_alpha", 3012),
                      Row(R::Integer, "shade_offset", 2998, 0, 100), Row(R::Integer, "shade_direction", 2999, 0, 360),
                      Row(R::Inverted, "shade_alpha", 3000)}});
    cards.push_back({861, "CVanishAS", "CVanishAS", 3015, 3015, 0, 3016, "$van$", true,
                     {Pause(56), Int("switch_xy_order", 0, "$xy$"), Flag("out_effect", 1, "$oe$"),
                      Int("lastsubframe", 12, "$lsf$"), Int("sub_delay", 0, "$sd$"), Int("sub_order", 0, "$so$"),
                      Int("glow_delay", 0, "$gd$"), GlowFactor(), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), ChoiceRow("switch_xy_order", 3017, {2588, 2587}), SpeedRow(),
                      SubDelayRow(), OrderRow(), GlowDelayRow(), GlowFactorRow(), LoopPairRow()}});
    cards.push_back({862, "CMatrixAS", "CMatrixAS", 3013, 3013, 0, 3014, "$mat$", true,
                     {Int("letters", 40, "$le$"), Flag("start_blank", 1, "$sb$"), Flag("text_visible", 0, "$tv$"),
                      Color("letter_color", 0, 192, 0, "$lc$"), Int("alpha_decrease_speed", 2, "$ad$"),
                      Int("fall_speed", 6, "$fs$"), Int("colspace", 30, "$cs$", 46)},
                     {},
                     {Row(R::Integer, "letters", 3018, 1, 200), Row(R::YesNo, "start_blank", 3019),
                      Row(R::YesNo, "text_visible", 3020), Row(R::Color, "letter_color", 3023),
                      Row(R::Integer, "alpha_decrease_speed", 3021, 0, 10), Row(R::Integer, "fall_speed", 3022, 0, 20),
                      Row(R::Integer, "colspace", 3024, 0, 200)}});
    // From here on the records' reader names no class of its own.
    cards.push_back({863, "CWriteOn4AS", nullptr, 3025, 3025, 0, 3026, "$wo4$", true,
                     {Pause(56), Flag("fade", 1, "$fa$"), Int("initial_xscale", -400, "$xs$"),
                      Int("initial_yscale", 100, "$ys$"), Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 6, "$lsf$"),
                      Int("sub_order", 0, "$so$"), Int("glow_delay", 2, "$gd$"), GlowFactor(),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), FlipRow("initial_yscale", 2921, 3030, 0, 20000),
                      FlipRow("initial_xscale", 2924, 3029, 0, 20000), Row(R::YesNo, "fade", 3031), SpeedRow(), OrderRow(),
                      GlowDelayRow(), GlowFactorRow(), LoopPairRow()}});

    // Random, Sweeping Highlight, Slide In/Out, Elastic, Ticker Tape and Flames.
    cards.push_back({864, "CRandomAS", nullptr, 3027, 3027, 0, 3028, "$ran$", true,
                     {Flag("sloppy", 1, "$sl$"), Flag("center_cloud", 0, "$cc$"), Int("min_distance", 5, "$mi$"),
                      Int("max_distance", 50, "$ma$"), Int("lastsubframe", 12, "$lsf$"), Int("sub_delay", 1, "$sd$"),
                      Int("sub_order", 0, "$so$"), Int("glow_delay", 0, "$gd$"), GlowFactor(),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::YesNo, "sloppy", 3032), Row(R::YesNo, "center_cloud", 3033),
                      Row(R::Integer, "min_distance", 3034, 0, 200), Row(R::Integer, "max_distance", 3035, 0, 200),
                      SpeedRow(), SubDelayRow(), OrderRow(), GlowDelayRow(), GlowFactorRow(), LoopPairRow()}});
    cards.push_back({865, "CHighlightAS", nullptr, 3036, 3036, 0, 3037, "$hil$", true,
                     {Pause(56), Color("glowbarcolor", 255, 159, 159, "$co$"), Flag("showoriginal", 1, "$so$"),
                      Flag("righttoleft", 0, "$rl$"), Int("barrotation", 30, "$br$"), Int("barwidth", 150, "$bw$"),
                      Int("cycles", 1, "$cy$"), Int("cyclespeed", 10, "$cs$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), Row(R::Color, "glowbarcolor", 3023), Row(R::YesNo, "righttoleft", 2960),
                      Row(R::Integer, "barrotation", 3040, -45, 45), Row(R::Integer, "barwidth", 3039, 1, 1000),
                      Row(R::Integer, "cycles", 3038, 1, 100), Row(R::Integer, "cyclespeed", 3003, 0, 100),
                      LoopPairRow()}});
    cards.push_back({866, "CSlideInAS", nullptr, 3041, 3041, 0, 3042, "$sli$", true,
                     {Pause(56), Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 12, "$lsf$"),
                      Flag("linear_speed", 0, "$lsp$"), Flag("fade", 0, "$fa$"), Flag("scale", 0, "$sc$"),
                      Real("rotations", 0.0, "$ro$", "%#5.2f"), Flag("reverse_rotation", 0, "$rr$"),
                      Int("direction", 180, "$di$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::YesNo, "linear_speed", 3001),
                      Row(R::YesNo, "fade", 3031), Row(R::YesNo, "scale", 3043), Row(R::Rotations, "rotations"),
                      Row(R::YesNo, "reverse_rotation", 3045), Row(R::Integer, "direction", 3046, 0, 360),
                      LoopPairRow()}});
    cards.push_back({867, "CElasticAS", nullptr, 3047, 3047, 0, 3048, "$ela$", true,
                     {Pause(56), Int("effectspeed", 6, "$es$"), Flag("opposite", 0, "$di$"), Int("maxscale", 1000, "$ms$"),
                      Flag("quick_return", 1, "$qr$"), Int("cycles", 1, "$cy$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), Row(R::YesNo, "opposite", 2990), StepsRow("effectspeed", 3003, {20, 12, 6, 4, 2}),
                      Row(R::Integer, "maxscale", 2930, 0, 20000), Row(R::YesNo, "quick_return", 3062),
                      Row(R::Integer, "cycles", 3038, 1, 100), LoopPairRow()}});
    cards.push_back({868, "CTickerTapeAS", nullptr, 3049, 3049, 0, 3050, "$tic$", true,
                     {Int("tickerbox_width", 200, "$wi$"), Color("tickerbox_color", 240, 224, 224, "$co$"),
                      Int("tickerbox_alpha", 0, "$al$"), Int("tickerbox_padding", 5, "$pa$"),
                      Flag("ltorlang", 1, "$oe$"), Int("cycle_speed", 4, "$cs$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {StepsRow("cycle_speed", 2898, {1, 2, 4, 6, 8}), Row(R::InvertedYesNo, "ltorlang", 2990),
                      Row(R::Integer, "tickerbox_width", 3039, 1, 1000),
                      Row(R::Integer, "tickerbox_padding", 3051, 0, 100), Row(R::Color, "tickerbox_color", 3052),
                      Row(R::Inverted, "tickerbox_alpha", 3053), LoopPairRow()}});
    cards.push_back({869, "CFlamesAS", nullptr, 3054, 3054, 0, 3055, "$fla$", true,
                     {Pause(56), Flag("high_flames", 0, "$hf$"), Flag("calm_fire", 0, "$cf$"),
                      Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 20, "$lsf$"), Int("sub_delay", 4, "$sd$"),
                      Int("sub_order", 2, "$so$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), Row(R::YesNo, "high_flames", 3056), Row(R::YesNo, "calm_fire", 3057),
                      StepsRow("lastsubframe", 2991, {60, 40, 20, 10, 6}), SubDelayRow(), OrderRow(),
                      LoopPairRow()}});
    // Ripples, Reveal One by One, Merging Parts, Light Projection, Write On with Bar and Moving Mask.
    cards.push_back({870, "CRipplesAS", nullptr, 3058, 3058, 0, 3059, "$rip$", true,
                     {Color("color", 48, 96, 255, "$co$"), Int("alpha", 50, "$al$"),
                      Real("yxfactor", 0.4, "$yx$", "%#5.2f"), Int("initial_char_scale", 200, "$sc$"),
                      Int("lastsubframe", 20, "$lsf$"), Int("sub_delay", 5, "$sd$"), Int("sub_order", 14, "$so$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::Color, "color", 3023), Row(R::Inverted, "alpha", 3061),
                      RealRow(R::Real, "yxfactor", 3060, 0, 1, "%#5.2f"),
                      Row(R::Integer, "initial_char_scale", 2910, 0, 20000),
                      StepsRow("lastsubframe", 2991, {60, 40, 20, 10, 6}), SubDelayRow(), OrderRow(), LoopPairRow()}});
    cards.push_back({873, "CReveal1by1AS", nullptr, 3063, 3063, 0, 3064, "$rev$", true,
                     {Pause(56), Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 12, "$lsf$"),
                      Flag("linear_speed", 0, "$lsp$"), Int("direction", 180, "$di$"), Int("sub_delay", 2, "$sd$"),
                      Int("sub_order", 1, "$so$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::YesNo, "linear_speed", 3001),
                      Row(R::Integer, "direction", 3046, 0, 360), SubDelayRow(), OrderRow(), LoopPairRow()}});
    cards.push_back({874, "CMergingPartsAS", nullptr, 3065, 3065, 0, 3066, "$mer$", true,
                     {Pause(56), Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 12, "$lsf$"),
                      Int("distance", 30, "$di$"), Int("effect_angle", 270, "$ea$"), Flag("rotation", 0, "$ro$"),
                      Flag("fade", 1, "$fa$"), Int("sub_delay", 2, "$sd$"), Int("sub_order", 8, "$so$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "distance", 3068, 0, 500),
                      Row(R::Integer, "effect_angle", 3067, 0, 360), Row(R::YesNo, "rotation", 2225),
                      Row(R::YesNo, "fade", 3031), SubDelayRow(), OrderRow(), LoopPairRow()}});
    cards.push_back({875, "CLightProjectionAS", nullptr, 3069, 3069, 0, 3070, "$lig$", true,
                     {Int("max_scale", 200, "$ms$"), Int("lastsubframe", 4, "$lsf$"), Int("sub_order", 0, "$so$"),
                      Int("light_x", 0, "$lx$"), Int("light_y", 0, "$ly$"), Color("light_color", 255, 255, 210, "$co$"),
                      Int("light_force", 2, "$fo$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::Integer, "max_scale", 3074, 100, 1000), StepsRow("lastsubframe", 2898, {20, 12, 6, 4, 2}),
                      OrderRow(), Row(R::Integer, "light_x", 3071, -200, 200), Row(R::Integer, "light_y", 3072, -200, 200),
                      Row(R::Color, "light_color", 3023), Row(R::Integer, "light_force", 3073, 1, 4), LoopPairRow()}});
    cards.push_back({876, "CBarWriteOnAS", nullptr, 3075, 3075, 0, 3076, "$baw$", true,
                     {Pause(56), Flag("out_effect", 0, "$oe$"), Flag("rtol", 0, "$rl$"), Color("sw_color", 255, 0, 0, "$co$"),
                      Int("sw_speed", 4, "$sp$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), Row(R::YesNo, "rtol", 2960), Row(R::Color, "sw_color", 3023),
                      Row(R::Integer, "sw_speed", 3022, 0, 20), LoopPairRow()}});
    cards.push_back({877, "CMovingMask1AS", nullptr, 3077, 3077, 0, 3078, "$mov$", true,
                     {Pause(56), Flag("out_effect", 0, "$oe$"), Int("lastsubframe", 12, "$lsf$"), Flag("part4", 1, "$pa$"),
                      Flag("zoom", 0, "$zo$"), Int("effect_angle", 45, "$ea$"), Int("effect_rotation", 90, "$ro$"),
                      Int("sub_delay", 2, "$sd$"), Int("sub_order", 0, "$so$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::YesNo, "part4", 3079), Row(R::YesNo, "zoom", 3080),
                      Row(R::Integer, "effect_angle", 3067, 0, 360), Row(R::Integer, "effect_rotation", 3081, 0, 360),
                      SubDelayRow(), OrderRow(), LoopPairRow()}});
    // Block Mask, Growing Mask, Blur, Motion Path 1, Muli-fade, Multi-wipe and Sweeping Arc.
    cards.push_back({905, "CBlockAS", nullptr, 3138, 3138, 0, 3139, "$blo$", true,
                     {Pause(56), Int("lastsubframe", 20, "$lsf$"), Flag("out_effect", 0, "$oe$"), Int("rows", 10, "$ro$"),
                      Int("cols", 10, "$co$"), Int("shape", 1, "$sh$"), Flag("var_size", 1, "$vs$"),
                      Int("block_order", 6, "$bo$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "rows", 3097, 1, 20),
                      Row(R::Integer, "cols", 3098, 1, 20), ChoiceRow("shape", 3099, {3100, 3101, 3102}),
                      Row(R::YesNo, "var_size", 3103), Row(R::SnakeFlow, "block_order"), LoopPairRow()}});
    cards.push_back({906, "CGrowingMaskAS", nullptr, 3140, 3140, 0, 3141, "$grm$", true,
                     {Pause(56), Int("lastsubframe", 20, "$lsf$"), Flag("out_effect", 0, "$oe$"), Int("rows", 1, "$ro$"),
                      Int("cols", 1, "$co$"), Int("shape", 2, "$sh$"), Int("rotate", 0, "$ro$"),
                      Flag("equal_wh", 0, "$ew$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "rows", 3097, 1, 20),
                      Row(R::Integer, "cols", 3098, 1, 20), ChoiceRow("shape", 3099, {3100, 3102, 3101, 3159, 3160}),
                      Row(R::YesNo, "equal_wh", 3152), Row(R::RotatePair, "rotate"), LoopPairRow()}});
    cards.push_back({907, "CBlurAS", nullptr, 3142, 3142, 0, 3143, "$blu$", true,
                     {Pause(56), Int("lastsubframe", 12, "$lsf$"), Int("sub_delay", 2, "$sd$"), Int("sub_order", 0, "$so$"),
                      Int("df", 5, "$df$"), Flag("mouse", 0, "$mo$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), SpeedRow(), SubDelayRow(), OrderRow(), Row(R::Integer, "df", 3106, 1, 40),
                      Row(R::YesNo, "mouse", 3105), LoopPairRow()}});
    {
        // Motion Path 1: its own six pairs, read without naming a class to
        // the reader, then those of Float to Center, read as that class's.
        std::vector<QxTextSetting> settings = {
            MotionPath("motion", 4, "$mo$"), Int("max_radius", 80, "$mr$"), Flag("use_center", 0, "$uc$"),
            Int("flip_motion", 0, "$fm$"),  Int("scaling", 1, "$sc$"),     Flag("fade", 0, "$fa$")};
        std::vector<QxTextSetting> base = FloatSettings(0, 0);
        base[0] = Reading(base[0], "CFloatToCenterAS");
        for (QxTextSetting& b : base) {
            if (std::string(b.var) == "lastsubframe")
                b.def = 20;
            else if (std::string(b.var) == "sub_delay")
                b.def = 3;
            else if (std::string(b.var) == "glow_delay")
                b.def = 1;
        }
        settings.insert(settings.end(), base.begin(), base.end());
        cards.push_back({908, "CMotionsAS", nullptr, 3144, 3144, 0, 3145, "$mot$", true, settings,
                         {"out_effect", "lastsubframe", "motion", "max_radius", "use_center", "flip_motion", "scaling",
                          "fade", "sub_delay", "sub_order", "glow_delay", "glow_factor", "loop_delay"},
                         {PauseRow(), ReverseRow(), SpeedRow(),
                          ChoiceRow("motion", 3107, {3108, 3109, 3110, 3111, 3112}),
                          Row(R::Integer, "max_radius", 3113, 2, 300), Row(R::YesNo, "use_center", 3114),
                          ChoiceRow("flip_motion", 3115, {3116, 3117, 3118, 3119}),
                          ChoiceRow("scaling", 3120, {3121, 3122, 3123, 3124}), Row(R::YesNo, "fade", 3031),
                          SubDelayRow(), OrderRow(), GlowDelayRow(), GlowFactorRow(), LoopPairRow()}});
    }
    cards.push_back({909, "CMultiFadeAS", nullptr, 3146, 3146, 0, 3147, "$mfa$", true,
                     {Int("fade_frames", 8, "$ff$"), Int("max_alpha_frames", 30, "$ma$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::Integer, "fade_frames", 3125, 0, 80), Row(R::Integer, "max_alpha_frames", 3126, 0, 80),
                      LoopPairRow()},
                     2});
    cards.push_back({910, "CMultiWipeAS", nullptr, 3148, 3148, 0, 3149, "$mwi$", true,
                     {Int("wipe_in", 0, "$wi$"), Int("wipe_out", 2, "$wo$"), Int("wipe_frames", 20, "$wf$"),
                      Int("max_wide_frames", 30, "$mf$"), Color("line_color", 192, 0, 0, "$lc$"),
                      Int("line_alpha", 100, "$la$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {ChoiceRow("wipe_in", 3127, {2589, 3153, 2590}), ChoiceRow("wipe_out", 3131, {2590, 3154, 2589}),
                      Row(R::Integer, "wipe_frames", 3132, 2, 80), Row(R::Integer, "max_wide_frames", 3126, 0, 80),
                      Row(R::Color, "line_color", 3023), Row(R::Inverted, "line_alpha", 3133), LoopPairRow()},
                     2});
    cards.push_back({911, "CSweepingArcAS", nullptr, 3150, 3150, 0, 3151, "$swa$", true,
                     {Int("lastframe", 12, "$lsf$"), Int("_radius", 100, "$ra$"), Flag("_fadein", 1, "$fa$"),
                      Int("_begin_degree", 180, "$bd$"), Int("_end_degree", 90, "$ed$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::FrameSpeed, "lastframe"), Row(R::YesNo, "_fadein", 3031),
                      Row(R::Integer, "_radius", 3135, 2, 400), Row(R::Integer, "_begin_degree", 3136, -360, 360),
                      Row(R::Integer, "_end_degree", 3137, -360, 360), LoopPairRow()}});
    // Blur and Fade, Mouse Trail, Frame, Particles and Sparkles.
    cards.push_back({940, "CBlurAndFadeAS", nullptr, 940, 940, 0, 3226, "$blf$", true,
                     {Pause(56), Int("lastsubframe", 12, "$lsf$"), Int("max_xscale", 200, "$mx$"), Int("blur", 20, "$bl$"),
                      Flag("out_effect", 1, "$oe$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "max_xscale", 2997, 100, 500),
                      Row(R::Integer, "blur", 3227, 0, 30), LoopPairRow()}});
    cards.push_back({937, "CMouseTrailAS", nullptr, 937, 937, 0, 3223, "$mtr$", true,
                     {Int("motion", 2, "$mo$"), Int("radius", 15, "$ra$"), Int("speed", 2, "$sp$"),
                      Int("trail_length", 12, "$tl$"), Int("shape_rotation", -2, "$sr$"), Flag("hide_mouse", 1, "$hm$")},
                     {},
                     {ChoiceRow("motion", 3249, {2588, 3250, 3251}), Row(R::Integer, "radius", 3135, 1, 100),
                      Row(R::Integer, "speed", 2898, -4, 4), Row(R::Integer, "trail_length", 3252, 1, 12),
                      Row(R::RotationSpeed, "shape_rotation"), Row(R::YesNo, "hide_mouse", 3259)}});
    cards.push_back({935, "CFrameAS", nullptr, 935, 935, 0, 3221, "$fra$", true,
                     {Int("padding", 10, "$pa$"), Int("thickness", 5, "$th$"), Int("initial_angle", 180, "$in$"),
                      Int("rotation_speed", 5, "$rs$"), Color("color1", 255, 128, 0, "$c1$"), Int("alpha1", 100, "$a1$"),
                      Color("color2", 255, 255, 0, "$c2$"), Int("alpha2", 0, "$a2$"), Color("color3", 255, 255, 0, "$c3$"),
                      Int("alpha3", 25, "$a3$")},
                     {},
                     {Row(R::Integer, "padding", 3261, 0, 500), Row(R::Integer, "thickness", 3262, 3, 25),
                      Row(R::Integer, "initial_angle", 3267, 0, 360), Row(R::Integer, "rotation_speed", 3258, -50, 50),
                      Row(R::Color, "color1", 3004), Row(R::Inverted, "alpha1", 3263), Row(R::Color, "color2", 2368),
                      Row(R::Inverted, "alpha2", 3264), Row(R::Color, "color3", 3266), Row(R::Inverted, "alpha3", 3265)}});
    cards.push_back({938, "CParticlesAS", nullptr, 938, 938, 0, 3224, "$par$", true,
                     {Text("link_name", "", "$ln$"), Int("emission_order", 0, "$eo$"), Int("max_particles", 100, "$mp$"),
                      Real("first_emission", 0.0, "$fe$", "%#8.2f"), Real("min_between", 0.15, "$mb$", "%#8.2f"),
                      Real("stop_emission", 0.0, "$se$", "%#8.2f"), Real("between_change", -0.0025, "$bc$", "%#8.4f"),
                      Real("min_xvel", -2.5, "$ix$", "%#8.3f"), Real("max_xvel", 2.5, "$ax$", "%#8.3f"),
                      Real("min_yvel", -6.25, "$iy$", "%#8.3f"), Real("max_yvel", 0.0, "$ay$", "%#8.3f"),
                      Flag("zero_gravity", 0, "$zg$"), Flag("nlf", 1, "$nl$"), Int("min_scale", 10, "$is$"),
                      Int("max_scale", 90, "$as$"), Real("min_lifetime", 0.25, "$il$", "%#8.3f"),
                      Real("max_lifetime", 1.25, "$al$", "%#8.3f"), Flag("one_origin", 1, "$oo$"),
                      Flag("particle_rotation", 1, "$pr$"), Flag("hide_original", 1, "$ho$"), Int("mp_scale", 64, "$ps$")},
                     {},
                     {Row(R::Linkage, "link_name"), Row(R::Unranged, "emission_order", 3268),
                      Row(R::Integer, "max_particles", 3269, 1, 250),
                      RealRow(R::Real, "first_emission", 3233, 0, 1000, "%#7.2f"),
                      RealRow(R::Real, "min_between", 3234, 0, 1, "%#5.2f"),
                      RealRow(R::Real, "stop_emission", 3235, 0, 1000, "%#7.2f"),
                      RealRow(R::Real, "between_change", 3236, -1, 1, "%#8.4f"),
                      RealRow(R::Real, "min_xvel", 3237, -20, 0, "%#8.3f"), RealRow(R::Real, "max_xvel", 3238, 0, 20, "%#8.3f"),
                      RealRow(R::Real, "min_yvel", 3239, -20, 10, "%#8.3f"),
                      RealRow(R::Real, "max_yvel", 3240, -10, 20, "%#8.3f"), Row(R::YesNo, "zero_gravity", 3241),
                      Row(R::YesNo, "nlf", 3242), Row(R::Unranged, "min_scale", 3283), Row(R::Unranged, "max_scale", 3284),
                      RealRow(R::Real, "min_lifetime", 3243, 0, 1, "%#6.3f"),
                      RealRow(R::Real, "max_lifetime", 3244, 0, 5, "%#6.3f"), Row(R::YesNo, "one_origin", 3245),
                      Row(R::YesNo, "particle_rotation", 3247), Row(R::YesNo, "hide_original", 3246),
                      Row(R::Unranged, "mp_scale", 3248)}});
    // Its own particle is a dot of the text's colour, which shows wherever
    // the text would: the text itself is hidden by default.
    cards.back().bTextColour = true;
    cards.push_back({939, "CSparklesAS", nullptr, 939, 939, 0, 3225, "$spa$", true,
                     {Int("intensity", 300, "$in$"), Color("color1", 255, 255, 0, "$c1$"), Int("alpha1", 50, "$a1$"),
                      Color("color2", 0, 255, 255, "$c2$"), Int("alpha2", 50, "$a2$"), Int("effect_speed", 4, "$es$"),
                      Flag("hide_original", 0, "$ho$")},
                     {},
                     {Row(R::Integer, "intensity", 3287, 1, 300), Row(R::Color, "color1", 3004),
                      Row(R::Inverted, "alpha1", 3263), Row(R::Color, "color2", 2368), Row(R::Inverted, "alpha2", 3264),
                      Row(R::Integer, "effect_speed", 3228, 0, 4), Row(R::YesNo, "hide_original", 3246)}});
    // Mouse Sensitivity, Explosion, Blur 2, Scratchy Video and Cross.
    cards.push_back({936, "CMouseSensitivityAS", nullptr, 936, 936, 0, 3222, "$mse$", true,
                     {Int("min_scale", 10, "$mi$"), Int("max_scale", 100, "$ma$"), Flag("use_alpha", 1, "$ua$"),
                      Int("sensitivity_area", 1, "$sa$")},
                     {},
                     {Row(R::Integer, "min_scale", 3231, 0, 100), Row(R::Integer, "max_scale", 2997, 100, 200),
                      Row(R::YesNo, "use_alpha", 3230), Row(R::Integer, "sensitivity_area", 3229, 1, 4)}});
    cards.push_back({934, "CExplosionAS", nullptr, 934, 934, 0, 3220, "$exl$", true,
                     {Pause(56), Int("lastsubframe", 24, "$lsf$"), Int("parts", 9, "$pa$"), Int("distance", 70, "$di$"),
                      Int("rotation_angle", 45, "$ro$"), Flag("char_rotation", 1, "$cr$", 57),
                      Int("outer_scale", 100, "$os$"), Int("sub_order", 14, "$so$"), Int("sub_delay", 3, "$sd$"),
                      Flag("out_effect", 1, "$oe$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "parts", 3270, 2, 24),
                      Row(R::Integer, "distance", 3068, 2, 300), Row(R::Integer, "rotation_angle", 3271, -180, 180),
                      Row(R::YesNo, "char_rotation", 3272), Row(R::Integer, "outer_scale", 3273, 0, 1000), OrderRow(),
                      Row(R::Integer, "sub_delay", 2992, 1, 1000), LoopPairRow()}});
    cards.push_back({932, "CBlur2AS", nullptr, 932, 932, 0, 3218, "$bl2$", true,
                     {Pause(56), Int("lastsubframe", 12, "$lsf$"), Int("thickness", 2, "$th$"), Flag("special", 1, "$sp$"),
                      Int("special_initial_distance", 5, "$id$"), Flag("special_rotation", 1, "$ro$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), SpeedRow(), Row(R::Integer, "thickness", 3262, 1, 4), Row(R::YesNo, "special", 3274),
                      Row(R::Integer, "special_initial_distance", 3275, 1, 20), Row(R::YesNo, "special_rotation", 3276),
                      LoopPairRow()}});
    cards.push_back({933, "CFlickerAS", nullptr, 933, 933, 0, 3219, "$fli$", true,
                     {Int("effect_strongness", 20, "$st$"), Int("effect_slowdown", 2, "$es$"), Flag("all_at_once", 1, "$al$"),
                      Flag("flicker_shapes_only", 1, "$fs$"), Flag("shake", 1, "$sh$"), Flag("random_error", 1, "$ra$")},
                     {},
                     {Row(R::Integer, "effect_strongness", 3287, 5, 45), Row(R::Integer, "effect_slowdown", 3277, 1, 4),
                      Row(R::YesNo, "all_at_once", 3278), Row(R::YesNo, "flicker_shapes_only", 3279),
                      Row(R::YesNo, "shake", 3280), Row(R::YesNo, "random_error", 3281)}});
    cards.push_back({941, "CCrossAS", nullptr, 941, 941, 0, 3285, "$cro$", true,
                     {Pause(56), Int("lastsubframe", 24, "$lsf$"), Flag("non_linear", 1, "$nl$"), Int("min_scale", 0, "$is$"),
                      Int("max_scale", 1800, "$as$"), Flag("fade", 1, "$fa$"), Int("rotation_angle", 0, "$ro$"),
                      Int("sub_order", 2, "$so$"), Int("sub_delay", 1, "$sd$"), Flag("out_effect", 0, "$oe$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::YesNo, "non_linear", 3286),
                      Row(R::Integer, "min_scale", 3283, 0, 100), Row(R::Integer, "max_scale", 3284, 100, 2000),
                      Row(R::YesNo, "fade", 3288), Row(R::Integer, "rotation_angle", 3271, -180, 180), OrderRow(),
                      Row(R::Integer, "sub_delay", 2992, 1, 1000), LoopPairRow()}});
    // Cursor Write On, Moving Bars, Bar Slide In and Rising Water.
    cards.push_back({944, "CCursorWriteOnAS", nullptr, 944, 944, 0, 3294, "$cwo$", true,
                     {Int("min_char_delay", 5, "$id$"), Int("max_char_delay", 10, "$ad$"), Int("cursor_width", 10, "$cw$"),
                      Int("cursor_height", 2, "$ch$"), Color("cursor_color", 0, 255, 0, "$co$"),
                      Int("cursor_blink_speed", 10, "$bs$"), Int("cursor_visibility", 2, "$cv$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {Row(R::Integer, "min_char_delay", 3295, 1, 1000), Row(R::Integer, "max_char_delay", 3296, 1, 1000),
                      Row(R::Integer, "cursor_width", 3297, 1, 50), Row(R::Integer, "cursor_height", 3298, 1, 50),
                      Row(R::Color, "cursor_color", 3305), Row(R::BlinkPair, "cursor_blink_speed"),
                      ChoiceRow("cursor_visibility", 3301, {3302, 3303, 3304}), LoopPairRow()},
                     1});
    cards.push_back({950, "CMovingBarsAS", nullptr, 950, 950, 0, 3318, "$mvb$", true,
                     {Pause(56, 10), Int("lastsubframe", 30, "$lsf$"), Flag("linear_speed", 0, "$ls$"),
                      Int("distance", 200, "$di$"), Int("bar_size", 4, "$bs$"), Int("bar_angle", 75, "$ba$"),
                      Flag("fade", 0, "$fa$"), Flag("scale", 1, "$sc$"), Int("angle", 75, "$an$"),
                      Int("angle_rotation", 0, "$ar$"), Int("bar_angle_rotation", 0, "$br$"), Flag("out_effect", 0, "$oe$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::YesNo, "linear_speed", 3001),
                      Row(R::Integer, "distance", 3068, 0, 500), Row(R::Integer, "bar_size", 3321, 4, 500),
                      Row(R::Integer, "bar_angle", 3322, 0, 360), Row(R::YesNo, "fade", 3288), Row(R::YesNo, "scale", 2239),
                      Row(R::Integer, "angle", 3040, 0, 360), Row(R::Integer, "angle_rotation", 3271, -720, 720),
                      Row(R::Integer, "bar_angle_rotation", 3323, -720, 720), LoopPairRow()}});
    cards.push_back({951, "CBarSlideInAS", nullptr, 951, 951, 0, 3319, "$bsl$", true,
                     {Pause(56, 10), Int("lastsubframe", 24, "$lsf$"), Flag("linear_speed", 0, "$ls$"),
                      Int("distance", 100, "$di$"), Int("bar_size", 12, "$bs$"), Flag("fade", 1, "$fa$"),
                      Int("angle", 75, "$an$"), Int("bar_angle", 75, "$ba$"), Int("sub_delay", 5, "$sd$"),
                      Flag("out_effect", 0, "$oe$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::YesNo, "linear_speed", 3001),
                      Row(R::Integer, "distance", 3068, 0, 100), Row(R::Integer, "bar_size", 3321, 10, 500),
                      Row(R::Integer, "bar_angle", 3322, 30, 150), Row(R::YesNo, "fade", 3288),
                      Row(R::Integer, "angle", 3271, -180, 180), Row(R::Integer, "sub_delay", 2992, 1, 1000),
                      LoopPairRow()}});
    cards.push_back({954, "CRisingWaterAS", nullptr, 954, 954, 0, 3326, "$riw$", true,
                     {Pause(56, 5), Int("original_alpha", 50, "$oa$"), Flag("solid_color_end", 1, "$sc$"),
                      Real("water_fill_speed", 0.15, "$fs$", "%#6.3f"), Int("water_wave_length", 10, "$wl$"),
                      Int("water_motion_speed", 2, "$ms$"), Int("water_levels", 3, "$lv$"),
                      Color("water_line_color", 255, 255, 255, "$lc$"), Int("water_line_alpha", 30, "$la$"),
                      Color("water_color1", 32, 96, 255, "$c1$"), Int("water_alpha1", 90, "$a1$"),
                      Color("water_color2", 32, 96, 160, "$c2$"), Int("water_alpha2", 80, "$a2$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), Row(R::Inverted, "original_alpha", 3327), Row(R::YesNo, "solid_color_end", 3328),
                      RealRow(R::TrimmedReal, "water_fill_speed", 3329, 0.01, 2, "%#6.3f"),
                      Row(R::Integer, "water_wave_length", 3330, 5, 40), Row(R::Integer, "water_motion_speed", 3331, 1, 10),
                      Row(R::Integer, "water_levels", 3332, 1, 5), Row(R::Color, "water_line_color", 3333),
                      Row(R::Inverted, "water_line_alpha", 3334), Row(R::Color, "water_color1", 3335),
                      Row(R::Inverted, "water_alpha1", 3337), Row(R::Color, "water_color2", 3336),
                      Row(R::Inverted, "water_alpha2", 3338), LoopPairRow()}});
    // Displacement, Line Dissolve, Alpha Letters, Alpha Bars and Clockwise Sweep.
    cards.push_back({984, "CDisplacementAS", nullptr, 984, 984, 0, 3386, "$dis$", true,
                     {Pause(0, 5), Int("lastsubframe", 30, "$lsf$"), Int("disp_x", 20, "$dx$"), Int("disp_y", 20, "$dy$"),
                      Flag("scaling", 0, "$sc$"), Flag("perlin", 1, "$pe$"), Int("base_x", 10, "$bx$"),
                      Int("base_y", 10, "$by$"), Int("octaves", 5, "$oc$"), Flag("out_effect", 0, "$oe$"),
                      Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "disp_x", 3391, 2, 200),
                      Row(R::Integer, "disp_y", 3392, 2, 200), Row(R::YesNo, "scaling", 2239), Row(R::YesNo, "perlin", 3393),
                      Row(R::Integer, "base_x", 3394, 0, 500), Row(R::Integer, "base_y", 3395, 0, 500),
                      Row(R::Integer, "octaves", 3396, 1, 5), LoopPairRow()},
                     0, 8});
    cards.push_back({982, "CLineDissolveAS", nullptr, 982, 982, 0, 3385, "$ldi$", true,
                     {Pause(0, 5), Int("lastsubframe", 30, "$lsf$"), Int("block_width", 20, "$bw$"),
                      Int("block_angle", 45, "$ba$"), Real("block_height", 1.5, "$bh$", "%#8.2f"),
                      Flag("out_effect", 0, "$oe$"), Int("loop_delay", -1, "$ld$")},
                     {"lastsubframe", "block_width", "block_height", "block_angle", "out_effect", "loop_delay"},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "block_width", 3388, 5, 100),
                      RealRow(R::TrimmedReal, "block_height", 3389, 0.2, 5, "%#6.3f"),
                      Row(R::Integer, "block_angle", 3390, 0, 180), LoopPairRow()},
                     0, 8});
    cards.push_back({1012, "CAlphaLettersAS", nullptr, 1012, 1012, 0, 3509, "$all$", true,
                     {Pause(56, 12), Int("lastsubframe", 4, "$lsf$"), Int("levels", 6, "$le$"), Flag("stay", 0, "$st$"),
                      Int("sub_order", 14, "$so$"), Flag("out_effect", 0, "$oe$"), Int("loop_delay", -1, "$ld$")},
                     {"lastsubframe", "stay", "levels", "sub_order", "out_effect", "loop_delay"},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::Integer, "levels", 3510, 4, 16),
                      Row(R::YesNo, "stay", 3511), OrderRow(), LoopPairRow()}});
    {
        QxTextSetting blend = Int("blend", 0, "$bl$");
        blend.form = F::PlusOne;
        QxTextRow blendRow = ChoiceRow("blend", 3520, {3765, 3766, 3767, 3768, 3769, 3770, 3771, 3772, 3773, 3774,
                                                       3775, 3776, 3777, 3778});
        blendRow.kind = R::LowerChoice;
        cards.push_back({1013, "CAlphaBarsAS", nullptr, 1013, 1013, 0, 3521, "$alb$", true,
                         {Int("bars", 3, "$ba$"), Flag("vertical", 1, "$ve$"), Color("color", 255, 255, 255, "$co$"),
                          Int("thin_width", 4, "$w1$"), Int("thick_width", 80, "$w2$"), Int("thin_alpha", 70, "$a1$"),
                          Int("thick_alpha", 30, "$a2$"), blend, Real("min_speed", 0.5, "$s1$", "%#8.2f"),
                          Real("max_speed", 2.0, "$s2$", "%#8.2f")},
                         {"bars", "vertical", "color", "thin_width", "thin_alpha", "thick_width", "thick_alpha", "blend",
                          "min_speed", "max_speed"},
                         {Row(R::Integer, "bars", 3512, 2, 9), Row(R::YesNo, "vertical", 3513), Row(R::Color, "color", 2231),
                          Row(R::Inverted, "thin_alpha", 3514), Row(R::Integer, "thin_width", 3516, 0, 1000),
                          Row(R::Inverted, "thick_alpha", 3515), Row(R::Integer, "thick_width", 3517, 0, 1000),
                          RealRow(R::TrimmedReal, "min_speed", 3518, 0, 10, "%#5.1f"),
                          RealRow(R::TrimmedReal, "max_speed", 3519, 0, 10, "%#5.1f"), blendRow},
                         0, -1});
    }
    cards.push_back({1014, "CClockwiseAS", nullptr, 1014, 1014, 0, 3522, "$clo$", true,
                     {Pause(56, 12), Int("lastsubframe", 30, "$lsf$"), Flag("counter_clock", 0, "$cc$"),
                      Flag("out_effect", 0, "$oe$"), Int("loop_delay", -1, "$ld$")},
                     {},
                     {PauseRow(), ReverseRow(), SpeedRow(), Row(R::YesNo, "counter_clock", 3523), LoopPairRow()}});
    // Shapes: the glow colours are a band list, stored as band records.
    {
        QxTextSetting shape = Text("shape_id", "star", "$si$");
        shape.form = F::ShapeId;
        const QxTextSetting bands = {"glow_colors", T::Bands, 0.0, nullptr, nullptr, F::Bands, nullptr, 0, false,
                                     nullptr};
        cards.push_back({983, "CShapesAS", nullptr, 983, 983, 0, 3387, "$shs$", true,
                         {Pause(56, 10), shape, Int("shapes_per_char", 7, "$sp$"), Int("shape_scale_min", 70, "$sn$"),
                          Int("shape_scale_max", 100, "$sx$"), Int("shape_blur", 2, "$sb$"), Flag("vary_angle", 1, "$va$"),
                          Color("base_color", 255, 255, 159, "$bc$"), Int("glow_alpha", 100, "$ga$"),
                          Flag("glow_only", 0, "$go$"), Int("max_dist", 10, "$md$"), Int("fade_speed", 2, "$fs$"),
                          Int("sub_order", 2, "$so$"), Int("sub_delay", 3, "$sd$"), Int("lastsubframe", 30, "$lsf$"),
                          Flag("out_effect", 0, "$oe$"), Int("loop_delay", -1, "$ld$"), bands},
                         {"shape_id", "shapes_per_char", "shape_scale_min", "shape_scale_max", "shape_blur", "vary_angle",
                          "base_color", "glow_colors", "glow_alpha", "glow_only", "max_dist", "fade_speed", "sub_order",
                          "sub_delay", "lastsubframe", "out_effect", "loop_delay"},
                         {PauseRow(), ReverseRow(), SpeedRow(), Row(R::ShapeChoice, "shape_id", 3232),
                          Row(R::Integer, "shapes_per_char", 3525, 1, 50), Row(R::Integer, "shape_scale_min", 3231, 0, 200),
                          Row(R::Integer, "shape_scale_max", 2997, 0, 200), Row(R::Integer, "shape_blur", 3526, 0, 2),
                          Row(R::YesNo, "vary_angle", 3527), Row(R::Color, "base_color", 3528),
                          Row(R::Gradient, "glow_colors", 3536), Row(R::Inverted, "glow_alpha", 3529),
                          Row(R::YesNo, "glow_only", 3530), Row(R::Integer, "max_dist", 3531, 0, 200),
                          ChoiceRow("fade_speed", 3535, {2501, 2502, 2503, 2504, 2505}),
                          Row(R::Integer, "sub_delay", 2992, 0, 100), OrderRow(), LoopPairRow()},
                         0, 8});
    }

    // No effect, and the five slots of the user's own engines.
    {
        QxTextEffectCard none{791, "CNoEffectAS", nullptr, 791, 0, 0, 3540, "", false, {}, {}, {}};
        none.kind = QxCardKind::NoEffect;
        cards.push_back(none);
        const char* const tags[] = {"$ms1$", "$ms2$", "$ms3$", "$ms4$", "$ms5$"};
        const char* const classes[] = {"CMotionScript1AS", "CMotionScript2AS", "CMotionScript3AS", "CMotionScript4AS",
                                       "CMotionScript5AS"};
        const UINT shortIds[] = {2635, 2636, 2637, 2638, 2634};
        for (int k = 0; k < 5; ++k) {
            QxTextEffectCard slot{33132 + k, classes[k], nullptr, 0, static_cast<UINT>(2629 + k), shortIds[k],
                                  static_cast<UINT>(2639 + k), tags[k], true, {}, {}, {}, 2};
            slot.kind = QxCardKind::UserSlot;
            cards.push_back(slot);
        }
    }
    return cards;
}

} // namespace

const std::vector<QxTextEffectCard>& QxTextEffectCards()
{
    static const std::vector<QxTextEffectCard> cards = MakeCards();
    return cards;
}
