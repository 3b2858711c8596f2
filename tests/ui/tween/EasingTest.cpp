/*
 * Checks the easing curves and the pulses, both of which turn a time and a duration into a value
 * between two ends. Easing runs once from start to end; a pulse rises from its minimum to its
 * maximum and comes back, with a mode that decides how time outside the cycle counts. Expected
 * values are worked out by hand from the formulas, with ranges that do not start at 0 where a
 * mix-up of start and change should show. Ends and held values are compared exactly, values along
 * a curve within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/tween/Easing.h"
#include "ui/tween/Pulse.h"

using engine::Vector3;
using tessel::Easing;
using tessel::EasingType;
using tessel::Pulse;
using tessel::PulseMode;
using tessel::PulseType;

namespace {

// The table is written to six decimals, and float arithmetic near 6 adds its own small error.
constexpr float TOLERANCE = 2e-5f;

struct CurveCase {
    EasingType type;
    // For IN_QUADRATIC the fraction is 0.6 / 2 = 0.3, giving 2 + 4 * 0.09 = 2.36.
    float atThreeTenths;    // from 2 to 6 over 2 s, at 0.6 s
    // A fraction of 0.75, so the in-out curves are tested in their second half as well as their
    // first.
    float atThreeQuarters;  // at 1.5 s
};

// Worked from the curve formulas, going from 2 to 6 so a curve that mixes up start and change
// shows.
const CurveCase CURVES[] = {
    {EasingType::IN_QUADRATIC, 2.360000f, 4.250000f},
    {EasingType::OUT_QUADRATIC, 4.040000f, 5.750000f},
    {EasingType::IN_OUT_QUADRATIC, 2.720000f, 5.500000f},
    {EasingType::IN_CUBIC, 2.108000f, 3.687500f},
    {EasingType::OUT_CUBIC, 4.628000f, 5.937500f},
    {EasingType::IN_OUT_CUBIC, 2.432000f, 5.750000f},
    {EasingType::IN_SINE, 2.435974f, 4.469266f},
    {EasingType::OUT_SINE, 3.815962f, 5.695518f},
    {EasingType::IN_OUT_SINE, 2.824429f, 5.414214f},
    {EasingType::IN_EXPONENTIAL, 2.031250f, 2.707107f},
    {EasingType::OUT_EXPONENTIAL, 5.500000f, 5.977903f},
    {EasingType::IN_OUT_EXPONENTIAL, 2.125000f, 5.937500f},
    {EasingType::IN_CIRCULAR, 2.184243f, 3.354249f},
    {EasingType::OUT_CIRCULAR, 4.856571f, 5.872983f},
    {EasingType::IN_OUT_CIRCULAR, 2.400000f, 5.732051f},
    {EasingType::IN_ELASTIC, 1.984375f, 2.353553f},
    {EasingType::OUT_ELASTIC, 5.500000f, 6.022097f},
    {EasingType::IN_OUT_ELASTIC, 2.095756f, 5.952122f},
    {EasingType::IN_BACK, 1.679202f, 2.730361f},
    {EasingType::OUT_BACK, 5.628529f, 6.256546f},
    {EasingType::IN_OUT_BACK, 1.684666f, 6.398727f},
    {EasingType::IN_BOUNCE, 2.277500f, 4.109375f},
    {EasingType::OUT_BOUNCE, 4.722500f, 5.890625f},
    {EasingType::IN_OUT_BOUNCE, 2.180000f, 5.531250f},
    {EasingType::LINEAR, 3.200000f, 5.000000f},
};

TEST(Easing, EveryCurveFollowsItsFormula) {
    for (const CurveCase& c : CURVES) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_NEAR(Easing::Apply(2.0f, 6.0f, 0.6f, 2.0f, c.type), c.atThreeTenths, TOLERANCE);
        EXPECT_NEAR(Easing::Apply(2.0f, 6.0f, 1.5f, 2.0f, c.type), c.atThreeQuarters, TOLERANCE);
    }
}

// No tolerance here, because some formulas miss their own ends. The exponential one gives 2 + 4 /
// 1024, about 2.0039, at time 0, so the ends have to be answered without it.
TEST(Easing, EndsAreExactForEveryCurve) {
    for (const CurveCase& c : CURVES) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(Easing::Apply(2.0f, 6.0f, 0.0f, 2.0f, c.type), 2.0f);
        EXPECT_EQ(Easing::Apply(2.0f, 6.0f, -1.0f, 2.0f, c.type), 2.0f) << "before the start";
        EXPECT_EQ(Easing::Apply(2.0f, 6.0f, 2.0f, 2.0f, c.type), 6.0f) << "exactly at the end";
        EXPECT_EQ(Easing::Apply(2.0f, 6.0f, 7.0f, 2.0f, c.type), 6.0f) << "past the end";
        // A zero duration is over at once, even before the start.
        EXPECT_EQ(Easing::Apply(2.0f, 6.0f, -1.0f, 0.0f, c.type), 6.0f);
        EXPECT_EQ(Easing::Apply(2.0f, 6.0f, 0.0f, 0.0f, c.type), 6.0f);
    }
}

TEST(Easing, OvershootsAndBouncesAtHalfway) {
    // Back overshoots by 8.77 %; the bounce is a quarter of the way past its second hop.
    EXPECT_NEAR(Easing::Apply(10.0f, 20.0f, 0.5f, 1.0f, EasingType::OUT_BACK), 10.0f + 10.876975f,
                TOLERANCE);
    // The fraction 0.5 falls in the second hop, which gives 0.765625 of the way: 10 + 10 *
    // 0.765625 = 17.65625. With the overshoot set to 0, the back curve below is a plain cubic, 1 -
    // 0.5 * 0.5 * 0.5 = 0.875.
    EXPECT_NEAR(Easing::Apply(10.0f, 20.0f, 0.5f, 1.0f, EasingType::OUT_BOUNCE), 17.65625f,
                TOLERANCE);
    // The parameter scales the overshoot: none at all with 0.
    EXPECT_NEAR(Easing::Apply(0.0f, 1.0f, 0.5f, 1.0f, EasingType::OUT_BACK, 0.0f), 0.875f,
                TOLERANCE);
}

// The known types run from 0 to 24, so these are the nearest numbers on either side. The answer is
// a plain 0, not the start value 2, and lies outside the range asked for.
TEST(Easing, AnUnknownCurveAnswersZero) {
    EXPECT_EQ(Easing::Apply(2.0f, 6.0f, 1.0f, 2.0f, static_cast<EasingType>(25)), 0.0f);
    EXPECT_EQ(Easing::Apply(2.0f, 6.0f, 1.0f, 2.0f, static_cast<EasingType>(-1)), 0.0f);
}

TEST(Easing, VectorsColoursAnglesAndTurnsUseTheEasedFraction) {
    const Vector3 v = Easing::Apply(Vector3{0, 10, 100}, Vector3{4, 30, 100}, 0.5f, 1.0f,
                                    EasingType::IN_QUADRATIC);
    // Halfway through, the quadratic fraction is 0.25: x is 4 * 0.25 = 1 and y is 10 + 20 * 0.25 =
    // 15. z has equal ends and must not drift at all.
    EXPECT_NEAR(v.x, 1.0f, TOLERANCE);
    EXPECT_NEAR(v.y, 15.0f, TOLERANCE);
    EXPECT_EQ(v.z, 100.0f);

    // The back curve overshoots the fraction, but channels stay within 0..1.
    const engine::Color c = Easing::Apply(engine::Color{0, 0, 0, 1}, engine::Color{1, 0.5f, 1, 1},
                                          0.9f, 1.0f, EasingType::OUT_BACK);
    // At 0.9 the back curve stands at about 1.014, which red would exceed without the clamp. Green
    // only reaches about 0.507, hence its wide tolerance.
    EXPECT_LE(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.5f, 0.05f);
    EXPECT_EQ(c.a, 1.0f);

    // The shorter way round, across 0 degrees.
    EXPECT_NEAR(Easing::ApplyAngle(350.0f, 10.0f, 0.5f, 1.0f), 360.0f, TOLERANCE);
    // From 10 to 350 the short way is -20 degrees, and a quarter of that gives 5. The result is
    // not wrapped: the case above ends at 360, not 0.
    EXPECT_NEAR(Easing::ApplyAngle(10.0f, 350.0f, 0.25f, 1.0f), 5.0f, TOLERANCE);

    // With no curve named the fraction is linear, so half the time gives half of the 90 degrees.
    const auto q = Easing::Apply(engine::Quaternion::Identity(),
                                 engine::Quaternion::Euler({0, 0, 90}), 0.5f, 1.0f);
    EXPECT_NEAR(q.EulerAngles().z, 45.0f, 1e-3f);
}

TEST(Easing, NamesParseWhateverTheirSpelling) {
    // A number in text form is accepted as long as it names a curve: "24" is the last one and "25"
    // is refused.
    const struct {
        const char* text;
        bool known;
        EasingType type;
    } cases[] = {
        {"OUT_QUADRATIC", true, EasingType::OUT_QUADRATIC},
        {"inOutBounce", true, EasingType::IN_OUT_BOUNCE},
        {"linear", true, EasingType::LINEAR},
        {"24", true, EasingType::LINEAR},
        {"0", true, EasingType::IN_QUADRATIC},
        {"25", false, EasingType::IN_QUADRATIC},
        {"sideways", false, EasingType::IN_QUADRATIC},
        {"", false, EasingType::IN_QUADRATIC},
    };
    for (const auto& c : cases) {
        // Set afresh for each row, so that a refused name is not judged by what the previous row
        // left behind.
        EasingType type = EasingType::IN_QUADRATIC;
        EXPECT_EQ(Easing::TryParse(c.text, type), c.known) << c.text;
        EXPECT_EQ(type, c.type) << c.text;
    }
}

// --- pulses ---

TEST(Pulse, TheAppearingSwellStartsAndEndsAtOneAndPeaksEarly) {
    auto swell = [](float t) {
        return Pulse::Apply(1.0f, 1.01f, t, 0.25f, PulseType::BLIP_EARLY, PulseMode::CLAMP, 1.0f);
    };
    EXPECT_EQ(swell(0.0f), 1.0f);
    EXPECT_EQ(swell(0.25f), 1.0f);
    // Past the end of the cycle CLAMP holds the phase at 1, where the pulse is back at its
    // minimum.
    EXPECT_EQ(swell(0.4f), 1.0f);
    // The early blip eases its phase as 1 - (1 - p) * (1 - p). That equals 0.5 at p = 1 -
    // sqrt(0.5), about 0.293, which is 0.0732 s of the 0.25 s cycle.
    const float peak = 0.25f * (1.0f - std::sqrt(0.5f));  // where the eased phase is 0.5
    EXPECT_NEAR(peak, 0.0732f, 1e-4f);
    EXPECT_NEAR(swell(peak), 1.01f, 1e-6f);
    EXPECT_LT(swell(peak - 0.02f), swell(peak));
    EXPECT_LT(swell(peak + 0.02f), swell(peak));
    // Compares the peak with its mirror image about half time; a symmetric pulse would give equal
    // values.
    EXPECT_GT(swell(peak), swell(0.25f - peak)) << "early: the peak comes before half time";
}

TEST(Pulse, ModesPlaceTheTimeInTheCycle) {
    const struct {
        PulseMode mode;
        float time;
        float phase;
    } cases[] = {
        {PulseMode::CLAMP, -1.0f, 0.0f},         {PulseMode::CLAMP, 1.0f, 0.5f},
        {PulseMode::CLAMP, 9.0f, 1.0f},          {PulseMode::LOOP, 5.0f, 0.5f},
        {PulseMode::LOOP, 4.0f, 0.0f},           {PulseMode::LOOP, 2.5f, 0.25f},
        {PulseMode::PING_PONG, 3.0f, 0.5f},      {PulseMode::PING_PONG, 3.2f, 0.4f},
        {PulseMode::PING_PONG, 2.0f, 1.0f},      {PulseMode::PING_PONG, 4.4f, 0.2f},
        {static_cast<PulseMode>(7), 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // The cycle is 2 s. LOOP keeps the remainder, so 5 s gives 1 / 2 = 0.5 and an exact
        // multiple such as 4 s gives 0. PING_PONG runs back in every second cycle: 3.2 s is 1.6
        // cycles, giving 2 - 1.6 = 0.4. An unknown mode stays at phase 0.
        EXPECT_NEAR(Pulse::Phase(c.time, 2.0f, c.mode), c.phase, 1e-6f)
            << static_cast<int>(c.mode) << " at " << c.time;
    }
    // A loop of 2 s at 5 s is at its peak; a ping-pong at 3 s is at the same point, going down.
    EXPECT_NEAR(Pulse::Apply(0.0f, 1.0f, 5.0f, 2.0f, PulseType::SINE, PulseMode::LOOP), 1.0f,
                1e-6f);
    const float down =
        Pulse::Apply(0.0f, 1.0f, 3.0f, 2.0f, PulseType::LINEAR, PulseMode::PING_PONG);
    // 3.4 s is 1.7 cycles, so the phase is 0.3 and the linear pulse has dropped to 0.6.
    const float later =
        Pulse::Apply(0.0f, 1.0f, 3.4f, 2.0f, PulseType::LINEAR, PulseMode::PING_PONG);
    EXPECT_NEAR(down, 1.0f, 1e-6f);
    EXPECT_LT(later, down);
}

TEST(Pulse, EveryShapeRisesFromTheMinimumToTheMaximumAndBack) {
    // The two blips are left out because their peak is not at half time.
    const PulseType symmetric[] = {PulseType::LINEAR, PulseType::QUADRATIC, PulseType::CUBIC,
                                   PulseType::SINE, PulseType::SINE_CLIPPED};
    for (PulseType type : symmetric) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_NEAR(Pulse::Apply(3.0f, 5.0f, 0.0f, 1.0f, type), 3.0f, 1e-6f);
        EXPECT_NEAR(Pulse::Apply(3.0f, 5.0f, 0.5f, 1.0f, type), 5.0f, 1e-6f);
        EXPECT_NEAR(Pulse::Apply(3.0f, 5.0f, 1.0f, 1.0f, type), 3.0f, 1e-6f);
        const float quarter = Pulse::Apply(3.0f, 5.0f, 0.25f, 1.0f, type);
        EXPECT_GT(quarter, 3.0f);
        EXPECT_LT(quarter, 5.0f);
    }
    EXPECT_NEAR(Pulse::Apply(3.0f, 5.0f, 0.25f, 1.0f, PulseType::LINEAR), 4.0f, 1e-6f);
    // The blip that peaks late.
    const float latePeak = std::sqrt(0.5f);
    // The late blip squares its phase, so it peaks where p * p = 0.5, at about 0.707.
    EXPECT_NEAR(Pulse::Apply(3.0f, 5.0f, latePeak, 1.0f, PulseType::BLIP_LATE), 5.0f, 1e-5f);
    EXPECT_EQ(Pulse::Apply(3.0f, 5.0f, 1.0f, 1.0f, PulseType::BLIP_LATE), 3.0f);
    // No cycle at all, and an unknown shape.
    EXPECT_EQ(Pulse::Apply(3.0f, 5.0f, 0.5f, 0.0f, PulseType::SINE), 3.0f);
    // An unknown shape answers 0, below the minimum of 3, whereas a cycle of no length rests at
    // the minimum. Easing differs there: with no duration it gives the end value.
    EXPECT_EQ(Pulse::Apply(3.0f, 5.0f, 0.5f, 1.0f, static_cast<PulseType>(9)), 0.0f);
}

TEST(Pulse, TheClippedSineHoldsItsEndsLongerAsTheParameterGrows) {
    auto clipped = [](float t, float param) {
        return Pulse::Apply(0.0f, 1.0f, t, 1.0f, PulseType::SINE_CLIPPED, PulseMode::CLAMP, param);
    };
    // With param 1 the wave is three times as tall and cut at both ends.
    EXPECT_EQ(clipped(0.4f, 1.0f), 1.0f);
    // Three times as tall about its middle, the wave would reach about 1.71 at 0.4 and -0.71 at
    // 0.1; the cut makes these exactly 1 and 0.
    EXPECT_EQ(clipped(0.1f, 1.0f), 0.0f);
    EXPECT_LT(clipped(0.4f, 0.1f), 1.0f) << "a small parameter barely holds the peak";
    EXPECT_EQ(clipped(0.3f, 3.0f), 1.0f);
    // At 0.3 the same wave is only at about 0.96, not yet cut, while parameter 3 already holds the
    // peak there.
    EXPECT_LT(clipped(0.3f, 1.0f), 1.0f);
}

TEST(Pulse, VectorFormsPulsePerComponentAndDefaultToLinear) {
    const Vector3 v = Pulse::Apply(Vector3{0, 1, 2}, Vector3{2, 1, 6}, 0.25f, 1.0f);
    // A quarter of a cycle is halfway up a linear pulse: x is 1, and z is 2 + 4 * 0.5 = 4. y has
    // equal ends and stays put.
    EXPECT_NEAR(v.x, 1.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    EXPECT_NEAR(v.z, 4.0f, 1e-6f);
    // Half a cycle is the peak. The short way from 350 to 30 is +40, so the angle reads 390 and is
    // not wrapped to 30.
    EXPECT_NEAR(Pulse::ApplyAngle(350.0f, 30.0f, 0.5f, 1.0f), 390.0f, 1e-4f);
}

}  // namespace
