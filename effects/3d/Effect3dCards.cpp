// The catalogue of the 3D effects: one card per kind. A card gives the
// class name its record's messages use, the record tag, the display name
// and the script folder, the common settings of a new effect, and its own
// values in record order (script variable, tag, default, row title and
// range). A tag belongs to its place in its class's record, not to a
// meaning: "$us$" holds "use_alpha" in some classes, and "$mz$" a distance
// along any axis.
#include "effects/3d/Builtin3dEffect.h"

#include <cstring>

namespace {
// Named apart from the helpers of other catalogues that share a batch.
namespace cards3d {

using K = Qx3dValueKind;

// The common settings of a new effect: loop, frames, thickness and focal
// length; the rest keep the base's defaults.
Qx3dCommonSettings Start(int loop, int frames, int thickness, int focal = 200)
{
    Qx3dCommonSettings c;
    c.nLoop = loop;
    c.nFrames = frames;
    c.nThickness = thickness;
    c.nFocalLength = focal;
    return c;
}
// The same with the light set apart.
Qx3dCommonSettings Lit(Qx3dCommonSettings c, int ambient, int x, int y, int z)
{
    c.nPercentAmbient = ambient;
    c.nLightX = x;
    c.nLightY = y;
    c.nLightZ = z;
    return c;
}

// Own values.
Qx3dValue Order(int def) { return {"sub_order", "$so$", def, K::Direction, 2993, 0, 4}; }
Qx3dValue Reverse(int def) { return {"reverse_sub_effect", "$rs$", def, K::YesNo, 2990, 0, 1}; }
Qx3dValue YesNo(const char* var, const char* tag, int def, UINT title) { return {var, tag, def, K::YesNo, title, 0, 1}; }
Qx3dValue Count(const char* var, const char* tag, int def, UINT title, int minimum, int maximum)
{
    return {var, tag, def, K::Integer, title, minimum, maximum};
}
Qx3dValue XTurns(int def) { return Count("x_rotations", "$xr$", def, 3584, 0, 10); }
Qx3dValue ZTurns(int def) { return Count("z_rotations", "$zr$", def, 3585, 0, 10); }
Qx3dValue ZDistance(int def) { return Count("max_delta_z", "$mz$", def, 3597, 0, 1000); }
Qx3dValue Scaling(const char* tag, int def) { return YesNo("use_scaling", tag, def, 3598); }
Qx3dValue Alpha(const char* tag, int def) { return YesNo("use_alpha", tag, def, 3230); }

Qx3dEffectCard ScriptedCard(const char* className, const char* tag, UINT nameId, UINT folderId, Qx3dCommonSettings common,
                    std::vector<Qx3dValue> values, std::vector<const char*> rows = {},
                    std::vector<const char*> script = {}, unsigned omitted = 0)
{
    return {className, tag,           nameId, folderId, common, std::move(values), std::move(rows),
            std::move(script), omitted, Qx3dCardKind::Scripted};
}

std::vector<Qx3dEffectCard> Make3dCards()
{
    std::vector<Qx3dEffectCard> c;

    // --- the first group
    c.push_back({"CTest3d", "$t3d$", 991, 3576, Start(1, 50, 20), {}, {}, {}, 0, Qx3dCardKind::Plain});
    c.push_back(ScriptedCard("CTossing3d", "$ts3d$", 3577, 3578, Start(0, 40, 10),
                     {Order(0), Reverse(0), XTurns(1), ZTurns(1), Count("max_delta_y", "$my$", 50, 3586, 0, 500)}));
    c.push_back(ScriptedCard("CTumblingIn3d", "$tu3d$", 3579, 3580, Start(0, 50, 10),
                     {Order(2), Reverse(0), Count("y_rotations", "$yr$", 1, 3596, 0, 10), ZTurns(1), Alpha("$ua$", 1)}));
    c.push_back(ScriptedCard("CTurning3d", "$tr3d$", 3581, 3582, Start(0, 50, 10),
                     {Order(0), Reverse(0), XTurns(1), ZDistance(400), Scaling("$us$", 0)}));
    c.push_back(ScriptedCard("CJumpOutLeft3d", "$jol3d$", 6028, 3611, Start(0, 40, 10),
                     {Order(0), Reverse(0), XTurns(1), ZTurns(1), Count("max_delta", "$my$", 50, 3623, 0, 500)}));
    c.push_back(ScriptedCard("CPunchLeft3d", "$pl3d$", 6034, 3622, Start(0, 40, 10),
                     {Order(0), Reverse(0), XTurns(1), ZTurns(1), Count("max_delta", "$my$", 50, 3623, 0, 500)}));
    c.push_back(ScriptedCard("CPunchWave3d", "$pw3d$", 6035, 3613, Start(0, 40, 10),
                     {Order(0), Reverse(0), XTurns(1), ZTurns(1), Count("max_delta_z", "$my$", 100, 3597, 0, 500)}));
    c.push_back(ScriptedCard("CKrazy3d", "$kr3d$", 6029, 3612, Start(0, 40, 10),
                     {Order(0), YesNo("end_seated", "$rs$", 1, 3624), Count("rotations", "$xr$", 6, 3044, 0, 10),
                      Scaling("$us$", 1)}));
    c.push_back(ScriptedCard("CNewton3d", "$ne3d$", 6042, 3619, Start(0, 50, 10),
                     {Order(0), Reverse(1), XTurns(0), ZDistance(400), Scaling("$us$", 1)}));
    c.push_back(ScriptedCard("CShuffle3d", "$sh3d$", 6044, 3620, Start(0, 30, 10),
                     {Order(4), Reverse(0), XTurns(1), ZDistance(0), Scaling("$us$", 0)}));
    c.push_back(ScriptedCard("CSticks3d", "$st3d$", 6038, 3615, Start(0, 50, 10),
                     {Order(2), Reverse(0), XTurns(8), ZDistance(400), YesNo("use_centering", "$us$", 0, 3626)}));
    c.push_back(ScriptedCard("CSwarm3d", "$sw3d$", 6039, 3616, Start(0, 75, 10),
                     {Order(0), Reverse(0), Count("rotations", "$xr$", 4, 3044, 0, 10),
                      Count("max_delta", "$mz$", 50, 3623, 0, 100), Alpha("$us$", 1)}));
    c.push_back(ScriptedCard("CTornado3d", "$to3d$", 6040, 3617, Start(0, 50, 10),
                     {Order(2), Reverse(0), Count("y_rotations", "$xr$", 1, 3596, 0, 10), Scaling("$us$", 1)}));
    c.push_back(ScriptedCard("CAstroids3d", "$as3d$", 6020, 3606, Start(0, 75, 10),
                     {Order(4), Reverse(0), XTurns(1), Alpha("$us$", 0)}));
    // Boomerang keeps a sub-order in its record that no row shows and the
    // script never sees.
    c.push_back(ScriptedCard("CBoomerang3d", "$bo3d$", 6022, 3608, Start(1, 50, 10),
                     {{nullptr, "$so$", 4, K::Direction, 0, 0, 4}, Reverse(0), XTurns(0), Scaling("$us$", 0)}));

    // --- the second group
    c.push_back(ScriptedCard("CElastic3d", "$el3d$", 6025, 3621, Start(0, 75, 10),
                     {Order(0), Reverse(0), Count("rotations", "$xr$", 1, 3044, 0, 10), Alpha("$us$", 0)}));
    c.push_back(ScriptedCard("CZedRotor3d", "$zr3d$", 6041, 3618, Start(0, 50, 10),
                     {Order(4), Reverse(0), XTurns(1), Scaling("$us$", 1)}));
    c.push_back(ScriptedCard("CBackFlip3d", "$bf3d$", 6021, 3607, Start(0, 40, 10),
                     {Order(0), Reverse(0), Count("y_rotations", "$yr$", 1, 3596, 0, 10), ZTurns(1), Alpha("$ua$", 0)}));
    c.push_back(ScriptedCard("CAscension3d", "$ac3d$", 6052, 3707, Start(0, 30, 10),
                     {Order(2), YesNo("decend", "$de$", 0, 3718), Count("max_delta_y", "$mz$", 200, 3586, 0, 1000),
                      Alpha("$ua$", 1), Scaling("$us$", 0)}));
    c.push_back(ScriptedCard("CClockwise3d", "$cl3d$", 6053, 3708, Start(0, 30, 10, 300),
                     {Order(4), Reverse(1), Count("x_rotations", "$xr$", 1, 3596, 0, 10), Scaling("$us$", 1),
                      Count("phrase_width", "$pw$", 100, 3719, 0, 200), Count("spacing", "$sp$", 30, 3720, 0, 40),
                      Count("letter_scale", "$ls$", 100, 3721, 0, 200), Count("end_pos", "$ep$", 200, 3722, 0, 360)}));
    {
        Qx3dCommonSettings disco = Start(0, 30, 20, 300);
        disco.fHueCycles = 0.3f;
        c.push_back(ScriptedCard("CDisco3d", "$di3d$", 6054, 3709, disco,
                         {Order(0), Reverse(0), Count("beam_spread", "$bs$", 4, 3723, 0, 10),
                          Count("beam_height", "$bh$", 100, 3724, 0, 200), Scaling("$us$", 1),
                          YesNo("alternate", "$al$", 1, 3725)},
                         {"$rs$", "$so$", "$bs$", "$bh$", "$al$", "$us$"},
                         {"$so$", "$rs$", "$bs$", "$bh$", "$al$", "$us$"}, kNo3dThicknessRow));
    }
    // Dragon has no direction.
    c.push_back(ScriptedCard("CDragon3d", "$dr3d$", 6055, 3710, Start(1, 60, 10, 300),
                     {Reverse(0), YesNo("invert_wave", "$iw$", 0, 3735), Count("dia", "$di$", 10, 3726, 0, 200),
                      Count("spacing", "$sp$", 10, 3720, 0, 40), Count("end_pos", "$ep$", 200, 3722, 0, 360),
                      Count("wave_height", "$wh$", 30, 3727, 0, 100)},
                     {"$rs$", "$di$", "$sp$", "$ep$", "$wh$", "$iw$"}));
    // "Interlace".
    c.push_back(ScriptedCard("CInterface3d", "$in3d$", 6056, 3711, Start(0, 30, 10),
                     {Order(4), Reverse(0), XTurns(1), Scaling("$us$", 0),
                      Count("effect_height", "$eh$", 50, 3728, 0, 100), YesNo("rotate_phrase", "$rp$", 1, 3729)},
                     {"$rs$", "$so$", "$xr$", "$eh$", "$rp$", "$us$"}, {}, kNo3dFocalRow));
    c.push_back(ScriptedCard("CLightBeam3d", "$lb3d$", 6057, 3712, Lit(Start(0, 30, 10), 37, 20, 0, 0),
                     {Order(0), Reverse(0), Count("letter_scale", "$ls$", 100, 3721, 0, 400),
                      Count("intensity", "$in$", 50, 3730, 0, 100)},
                     {}, {}, kNo3dThicknessRow));
    c.push_back(ScriptedCard("COrbital3d", "$or3d$", 6058, 3713, Start(1, 60, 10, 300),
                     {Order(4), Reverse(0), Count("dia", "$di$", 10, 3726, 0, 200),
                      Count("spacing", "$sp$", 10, 3720, 0, 40), Count("end_pos", "$ep$", 200, 3722, 0, 360),
                      YesNo("twist", "$tw$", 0, 3736), Count("letter_scale", "$ls$", 100, 3721, 0, 400)},
                     {"$rs$", "$so$", "$di$", "$sp$", "$ep$", "$ls$", "$tw$"},
                     {"$rs$", "$so$", "$di$", "$sp$", "$ep$", "$tw$", "$ls$"}));
    c.push_back(ScriptedCard("CRotate1803d", "$ro3d$", 6059, 3714, Start(0, 30, 10),
                     {Order(4), Reverse(0), YesNo("x_spin", "$xs$", 0, 3731), YesNo("z_spin", "$zs$", 0, 3732),
                      Alpha("$us$", 0)}));
    c.push_back(ScriptedCard("CTrailBlazer3d", "$tb3d$", 6060, 3715, Start(1, 30, 10, 300),
                     {Order(4), Reverse(0), Scaling("$us$", 1), Count("wave_depth", "$wd$", 30, 3733, 0, 100),
                      YesNo("jumble", "$ju$", 0, 3734)},
                     {"$rs$", "$so$", "$wd$", "$ju$", "$us$"}));
    c.push_back(ScriptedCard("CTwister3d", "$tw3d$", 6061, 3716, Start(0, 30, 10),
                     {Order(4), Reverse(0), Scaling("$us$", 1), Count("rota", "$ro$", 1, 3737, 0, 5)}));
    c.push_back(ScriptedCard("CZoom1803d", "$zm3d$", 6062, 3717, Start(0, 30, 10),
                     {Order(4), Reverse(0), Alpha("$us$", 0), YesNo("rot_phrase", "$rp$", 1, 3729)},
                     {"$rs$", "$so$", "$rp$", "$us$"}));

    // --- the third group
    const Qx3dCommonSettings start = Start(0, 50, 10);
    const auto backLit = [](Qx3dCommonSettings s, int ambient) { return Lit(s, ambient, 150, 180, 180); };
    c.push_back(ScriptedCard("CArch3d", "$ar3d$", 6066, 3743, start,
                     {Order(4), Reverse(0), XTurns(2), ZDistance(1000), Scaling("$us$", 1), Alpha("$ua$", 0)}));
    c.push_back(ScriptedCard("CBadge3d", "$ba3d$", 6067, 3744, start,
                     {Order(4), Reverse(0), XTurns(1), ZDistance(400), Scaling("$us$", 1), Alpha("$ua$", 0),
                      Count("strength", "$st$", 8, 3758, 0, 20)},
                     {"$rs$", "$so$", "$xr$", "$mz$", "$st$", "$us$", "$ua$"}));
    c.push_back(ScriptedCard("CBullet3d", "$bu3d$", 6068, 3745, Start(0, 40, 20),
                     {Order(0), Reverse(0), Count("max_delta_x", "$mz$", 400, 3625, 0, 1000), Scaling("$us$", 1),
                      Alpha("$ua$", 0)}));
    c.push_back(ScriptedCard("CHelicopter3d", "$he3d$", 6069, 3746, start,
                     {Order(4), Reverse(0), Count("max_delta_z", "$mz$", 100, 3586, 0, 1000), Scaling("$us$", 1),
                      Alpha("$ua$", 0)}));
    c.push_back(ScriptedCard("CHighway3d", "$hi3d$", 6070, 3747, backLit(start, 37),
                     {Order(0), Reverse(0), ZDistance(400), Scaling("$us$", 1), Alpha("$ua$", 1)}, {}, {},
                     kNo3dThicknessRow));
    c.push_back(ScriptedCard("CPulse3d", "$pu3d$", 6071, 3748, start,
                     {Order(4), Reverse(0), YesNo("twist", "$tw$", 0, 3736), Alpha("$ua$", 1)}));
    c.push_back(ScriptedCard("CRecoiler3d", "$re3d$", 6072, 3749, start,
                     {Order(4), Reverse(0), Count("max_delta_y", "$mz$", 100, 3586, 0, 1000), Scaling("$us$", 0),
                      Alpha("$ua$", 0)}));
    c.push_back(ScriptedCard("CRetroScope3d", "$rt3d$", 6073, 3750, backLit(start, 30),
                     {Order(4), Reverse(0), XTurns(1), ZDistance(400), Scaling("$us$", 1), Alpha("$ua$", 0)}));
    c.push_back(ScriptedCard("CRods3d", "$rd3d$", 6074, 3751, start,
                     {Order(0), Reverse(0), YesNo("twist", "$tw$", 0, 3736), Alpha("$ua$", 1)}));
    c.push_back(ScriptedCard("CRods23d", "$r23d$", 6075, 3752, start,
                     {Order(0), Reverse(0), YesNo("twist", "$tw$", 1, 3736), Alpha("$ua$", 1)}));
    c.push_back(ScriptedCard("CRollin3d", "$rl3d$", 6076, 3753, backLit(Start(0, 50, 16), 30),
                     {Order(4), Reverse(0), XTurns(4), ZDistance(1000), Scaling("$us$", 1), Alpha("$ua$", 0)}, {}, {},
                     kNo3dFocalRow));
    c.push_back(ScriptedCard("CSpiral3d", "$sp3d$", 6077, 3754, start,
                     {Order(2), Reverse(0), ZDistance(400), Scaling("$us$", 1), Alpha("$ua$", 1)}));
    // Tarzan and ZoomY turn about y under the x variable.
    c.push_back(ScriptedCard("CTarzan3d", "$ta3d$", 6078, 3755, start,
                     {Order(4), Reverse(0), Count("x_rotations", "$xr$", 2, 3596, 0, 10), Scaling("$us$", 1),
                      Alpha("$ua$", 0)}));
    c.push_back(ScriptedCard("CTBirds3d", "$bi3d$", 6079, 3756, start,
                     {Order(0), Reverse(0), XTurns(1), Alpha("$ua$", 1)}));
    c.push_back(ScriptedCard("CZoomY3d", "$zy3d$", 6080, 3757, start,
                     {Order(4), Reverse(0), Count("x_rotations", "$xr$", 4, 3596, 0, 10), ZDistance(1000),
                      Scaling("$us$", 1), Alpha("$ua$", 1)}));

    // --- the user's slots: their scripts decide everything
    const char* const slotClasses[] = {"CMy3dEffect1", "CMy3dEffect2", "CMy3dEffect3", "CMy3dEffect4",
                                       "CMy3dEffect5"};
    const char* const slotTags[] = {"$3d1$", "$3d2$", "$3d3$", "$3d4$", "$3d5$"};
    for (UINT i = 0; i < 5; ++i)
        c.push_back({slotClasses[i], slotTags[i], 6014 + i, 3599 + i, Qx3dCommonSettings{}, {}, {}, {}, 0,
                     Qx3dCardKind::UserSlot});
    return c;
}

} // namespace cards3d
} // namespace

const std::vector<Qx3dEffectCard>& Qx3dEffectCards()
{
    static const std::vector<Qx3dEffectCard> cards = cards3d::Make3dCards();
    return cards;
}

const Qx3dEffectCard* QxFind3dEffectCard(UINT nameId)
{
    for (const Qx3dEffectCard& card : Qx3dEffectCards())
        if (card.nameId == nameId)
            return &card;
    return nullptr;
}

const Qx3dEffectCard* QxFind3dEffectCardByTag(const char* recordTag)
{
    if (!recordTag)
        return nullptr;
    for (const Qx3dEffectCard& card : Qx3dEffectCards())
        if (std::strcmp(card.recordTag, recordTag) == 0)
            return &card;
    return nullptr;
}
