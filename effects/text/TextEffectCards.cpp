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
    return {var, T::Integer, static_cast<double>(def), nullptr, tag, F::Integer, nullptr, gate, false};
}
QxTextSetting Flag(const char* var, int def, const char* tag, int gate = 0)
{
    return {var, T::Flag, static_cast<double>(def), nullptr, tag, F::Integer, nullptr, gate, false};
}
// A real written to the script as its integer part.
QxTextSetting TruncReal(const char* var, double def, const char* tag)
{
    return {var, T::Real, def, nullptr, tag, F::Truncated, nullptr, 0, false};
}
QxTextSetting Real(const char* var, double def, const char* tag, const char* format)
{
    return {var, T::Real, def, nullptr, tag, F::Real, format, 0, false};
}
QxTextSetting Text(const char* var, const char* def, const char* tag)
{
    return {var, T::Text, 0.0, def, tag, F::Quoted, nullptr, 0, false};
}
// The pause before the effect: read from files of the gate version on.
QxTextSetting Pause(int gate)
{
    return {"initial_wait", T::Integer, 0.0, nullptr, "$pau$", F::None, nullptr, gate, true};
}

// Rows.
QxTextRow Row(R kind, const char* var, int title = 0, int minimum = 0, int maximum = 0)
{
    return {kind, var, nullptr, title, minimum, maximum, nullptr};
}
QxTextRow Direction3() { return {R::Direction3, "reverse", "random", 2900, 0, 0, nullptr}; }
QxTextRow RealRow(R kind, const char* var, int title, int minimum, int maximum, const char* format)
{
    return {kind, var, nullptr, title, minimum, maximum, format};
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
    return cards;
}

} // namespace

const std::vector<QxTextEffectCard>& QxTextEffectCards()
{
    static const std::vector<QxTextEffectCard> cards = MakeCards();
    return cards;
}
