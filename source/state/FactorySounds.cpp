/*
 * Defines the factory presets as recipes and turns each one into a saved state document. A recipe
 * is a name, a description and a shape function that turns a Designer's controls.
 * makeFactoryDocument resets a scratch SoundState to the initial sound, applies one recipe, fills
 * in an oscillator level if the recipe left it at its default, names the result and serialises it.
 * makeFactoryPresets does this for every recipe in order. packFactoryPresets and
 * unpackFactoryPresets carry the list as one ValueTree blob of name and document pairs. The
 * scratch's earlier contents are overwritten on each call.
 */
#include "FactorySounds.h"

#include "InitialState.h"
#include "StateDocument.h"

namespace state
{
namespace
{
using Index = params::Index;

// Voice types as formant-table type indices, bass 0 up to monk 4. These numbers are what
// settings().voiceType and scaleFormant take.
enum VoiceType
{
    bass,
    male,
    female,
    child,
    monk
};

// The vowels as formant-table vowel indices in the initial order, oh 0 to oo 4. vowelOrder takes
// them as the new vowel order of the axis points.
enum Vowel
{
    oh,
    ee,
    eh,
    ah,
    oo
};

/** Positions of the vowels on the axis in the initial vowel order (oh, ee, eh, ah, oo). */
constexpr float atOh = 0.0f;
// The points lie 200 apart. A position such as atEh + 60, which is 460, therefore lies 60 past eh
// on the way to ah.
constexpr float atEe = 200.0f;
constexpr float atEh = 400.0f;
constexpr float atAh = 600.0f;
constexpr float atOo = 800.0f;

// These are values for unisonVoicesNum. oscillatorLevelFor treats poly as a five-note chord and
// any other value as that many stacked voices.
constexpr int mono = settings::monoMode;
constexpr int poly = settings::polyMode;
/** The editor's pitch-bend box: 2 shows the formant range. */
constexpr int bendShowsFormant = 2;
/** The editor's modulation panel: which source it shows. */
constexpr int showsWheel = 2;
constexpr int showsAftertouch = 3;
/** The wheel's and aftertouch's box: 2 shows the LFO amount. */
constexpr int showsLfoAmount = 2;
/** LFO start phase: a quarter cycle in sine-table positions. */
constexpr float quarterCycle = settings::phaseCycle / 4.0f;

/** The controls a sound designer turns, on a scratch sound that starts as the initial sound. */
class Designer
{
public:
    // Holds a reference to the scratch state, not a copy. Each call writes through it into the
    // parameters, settings and formant table that makeFactoryDocument later serialises.
    explicit Designer (const SoundState& soundToShape)
        : sound (soundToShape)
    {
    }

    // Returns the designer itself, so that a recipe can chain any number of parameter settings in
    // one statement.
    Designer& set (Index index, float value)
    {
        sound.parameters.setValueNotifyingHost (index, value);
        return *this;
    }

    ChoirSettings& settings() { return sound.settings; }

    /** Scales one formant of the table: frequency, gain and Q by the given factors. */
    Designer& scaleFormant (int type, int vowel, int formant, float frequencyFactor,
                            float gainFactor, float qFactor)
    {
        // All three fields are read from the table before setFormant writes them, so each factor
        // scales the current value. Scaling the same formant twice therefore compounds: two gain
        // factors of 2 give 4 times the gain.
        const auto& table = sound.formants;
        sound.formants.setFormant (
            type, vowel, formant,
            { table.get (type, vowel, formant, formantFilter::frequencyField) * frequencyFactor,
              table.get (type, vowel, formant, formantFilter::gainField) * gainFactor,
              table.get (type, vowel, formant, formantFilter::qField) * qFactor });
        return *this;
    }

    Designer& vowelOrder (std::array<int, ChoirSettings::numVowelPoints> order)
    {
        // Copies each point's vowel index into settings.vowelOrder; order[0] becomes the vowel at
        // the first point of the axis.
        for (size_t point = 0; point < order.size(); ++point)
            sound.settings.vowelOrder[point] = order[point];
        return *this;
    }

private:
    const SoundState& sound;
};

/** The oscillator level (of 1000) at which a voice mode stays under the clipper: poly shares
    the headroom among the five notes of the demo phrase's fullest chord, unison among its
    stacked voices, and the air noise of each voice takes its part. */
float oscillatorLevelFor (int voiceMode, float air)
{
    // Worked examples: poly gives round(1700 / 5) - air = 340 - air. A unison of 4 gives 425 -
    // air, and one of 8 gives round(212.5) - air = 213 - air. A single voice gives 1700 - air,
    // which is capped at 1000 while air is under 700.
    constexpr float headroom = 1700.0f;
    constexpr int fullestChord = 5;
    const auto voices = voiceMode == poly ? fullestChord : voiceMode;
    return std::min (1000.0f, std::round (headroom / static_cast<float> (voices)) - air);
}

// The shape is a plain function pointer, so the recipe lambdas below must capture nothing.
struct FactorySound
{
    FactorySoundInfo info;
    void (*shape) (Designer&);
};

// Each sound starts from the initial sound (velocity sensitivity 0.75, the bend on the formants)
// and changes what makes it. The output volume of each is set so that the demo phrase plays
// each at about the same loudness.
// clang-format off
const std::vector<FactorySound>& factorySounds()
{
    // Built once, on the first call. This order fixes the indices that findFactorySound returns
    // and that makeFactoryDocument takes.
    static const std::vector<FactorySound> sounds {
    { { "Bass Choir", "low men singing oh, wide and slow" }, [] (Designer& d) {
        d.settings().voiceType = bass;
        d.set (Index::vowelPos, atOh).set (Index::attack, 350).set (Index::release, 1800)
         .set (Index::spread, 40).set (Index::air, 40).set (Index::detune, 6)
         .set (Index::overallVol, 560);
        // Bass Choir switches the pitch LFO on explicitly. The two choirs after it set only the
        // LFO rate and amount, so where their LFO goes depends on the initial sound's switches.
        d.settings().isLfoPitch = true;
        d.set (Index::lfoRate, 4.6f).set (Index::lfoAmount, 1.2f); } },
    { { "Male Choir Ah", "tenors on an open ah, the classic choir" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.set (Index::vowelPos, atAh).set (Index::attack, 300).set (Index::release, 1600)
         .set (Index::spread, 50).set (Index::air, 30).set (Index::overallVol, 774);
        d.set (Index::lfoRate, 5.2f).set (Index::lfoAmount, 1.0f); } },
    { { "Female Choir Ee", "sopranos on a bright ee" }, [] (Designer& d) {
        d.settings().voiceType = female;
        d.set (Index::vowelPos, atEe).set (Index::attack, 250).set (Index::release, 1500)
         .set (Index::spread, 60).set (Index::air, 60).set (Index::overallVol, 470);
        d.set (Index::lfoRate, 5.5f).set (Index::lfoAmount, 1.4f); } },
    { { "Child Choir Oo", "soft young voices on oo" }, [] (Designer& d) {
        d.settings().voiceType = child;
        d.set (Index::vowelPos, atOo).set (Index::attack, 400).set (Index::release, 1400)
         .set (Index::spread, 45).set (Index::air, 80).set (Index::overallVol, 645); } },
    { { "Monk Drone", "a unison of six monks on oh, for long notes" }, [] (Designer& d) {
        d.settings().voiceType = monk;
        d.settings().unisonVoicesNum = 6;
        // Monk Drone: atOh + 100 is 100, midway between oh and ee. With six voices and oscVol left
        // at its default, it later gets round(1700 / 6) = 283, less its air level.
        d.set (Index::vowelPos, atOh + 100).set (Index::detune, 12).set (Index::spread, 70)
         .set (Index::attack, 900).set (Index::release, 3000).set (Index::lowCut, 40)
         .set (Index::overallVol, 451); } },
    { { "Airy Pad", "breath and tone, a soft female pad" }, [] (Designer& d) {
        d.settings().voiceType = female;
        // Airy Pad: atEh + 60 is 460. Because it sets oscVol 260 itself, the level fill in
        // makeFactoryDocument leaves it alone, as long as 260 differs from the parameter's
        // default.
        d.set (Index::vowelPos, atEh + 60).set (Index::air, 180).set (Index::oscVol, 260)
         .set (Index::attack, 1200).set (Index::release, 2500).set (Index::spread, 90)
         .set (Index::lowCut, 180).set (Index::overallVol, 1000);
        d.settings().isLfoPitch = false;
        d.settings().isLfoVowel = true;
        d.settings().vowelAmountMultuplier = 1;
        d.set (Index::lfoRate, 0.25f).set (Index::lfoAmount, 25.0f); } },
    { { "Vowel Lead", "a mono tenor lead with late vibrato and glide" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.settings().unisonVoicesNum = mono;
        d.settings().isGlideLegato = true;
        d.settings().isLfoEnv = true;
        d.settings().lfoEnvDelayTimeMs = 350.0f;
        d.settings().lfoEnvAttackTimeMs = 500.0f;
        d.settings().lfoEnvReleaseTimeMs = 300.0f;
        // Vowel Lead: atAh - 80 is 520, between eh (400) and ah (600).
        d.set (Index::vowelPos, atAh - 80).set (Index::glide, 90).set (Index::attack, 40)
         .set (Index::release, 400).set (Index::lfoRate, 5.8f).set (Index::lfoAmount, 2.5f)
         .set (Index::lfoKbReset, 1).set (Index::overallVol, 398); } },
    { { "Deep Bass Unison", "four detuned basses on oo, a floor for chords" }, [] (Designer& d) {
        d.settings().voiceType = bass;
        // Deep Bass Unison: with four voices, its automatic level becomes 425 less its air.
        d.settings().unisonVoicesNum = 4;
        d.set (Index::vowelPos, atOo).set (Index::detune, 18).set (Index::spread, 60)
         .set (Index::attack, 200).set (Index::release, 1200).set (Index::overallVol, 411); } },
    { { "Vowel Sweep Pad", "the LFO walks the whole vowel axis" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.settings().isLfoPitch = false;
        d.settings().isLfoVowel = true;
        d.settings().vowelAmountMultuplier = 4;
        d.set (Index::vowelPos, atEh).set (Index::lfoRate, 0.35f).set (Index::lfoAmount, 25.0f)
         .set (Index::attack, 800).set (Index::release, 2200).set (Index::spread, 60)
         .set (Index::overallVol, 561); } },
    { { "Formant Wobble", "the LFO swings the formants, a talking wah" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.settings().isLfoPitch = false;
        d.settings().isLfoFormant = true;
        d.settings().formantAmountMultiplier = 3;
        d.set (Index::vowelPos, atAh).set (Index::lfoRate, 2.5f).set (Index::lfoAmount, 12.0f)
         .set (Index::lfoKbReset, 1).set (Index::attack, 60).set (Index::release, 600)
         .set (Index::overallVol, 675); } },
    { { "Breathy Whisper", "mostly air: a whispering choir" }, [] (Designer& d) {
        d.settings().voiceType = female;
        // Wider, louder formants on ah and eh, so that the noise carries the vowel.
        for (const auto vowel : { ah, eh })
            for (int formant = 0; formant < formantFilter::numFormants; ++formant)
                d.scaleFormant (female, vowel, formant, 1.0f, 2.0f, 0.6f);
        // Breathy Whisper sets its own low oscVol of 50 against an air of 390, so the automatic
        // level is not applied.
        d.set (Index::vowelPos, atAh).set (Index::air, 390).set (Index::oscVol, 50)
         .set (Index::attack, 500).set (Index::release, 1500).set (Index::spread, 100)
         .set (Index::overallVol, 1000); } },
    { { "Unison Lead", "eight stacked voices, thick and detuned" }, [] (Designer& d) {
        d.settings().voiceType = male;
        // Unison Lead: eight voices give an automatic level of 213 less air, the lowest share of
        // any recipe's unison.
        d.settings().unisonVoicesNum = 8;
        d.set (Index::vowelPos, atEh).set (Index::detune, 25).set (Index::spread, 100)
         .set (Index::glide, 60).set (Index::attack, 20).set (Index::release, 500)
         .set (Index::lowCut, 120).set (Index::overallVol, 261); } },
    { { "Glide Bass", "a mono bass voice sliding between notes" }, [] (Designer& d) {
        d.settings().voiceType = bass;
        d.settings().unisonVoicesNum = mono;
        // Glide Bass: atOh + 50 is 50, a quarter of the way from oh to ee.
        d.set (Index::vowelPos, atOh + 50).set (Index::glide, 250).set (Index::attack, 30)
         .set (Index::release, 500).set (Index::highCut, 4000).set (Index::overallVol, 299); } },
    { { "Dark Hum Pad", "closed-mouth oo under a low high cut" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.set (Index::vowelPos, atOo).set (Index::highCut, 900).set (Index::attack, 900)
         .set (Index::release, 2500).set (Index::spread, 50).set (Index::overallVol, 660); } },
    { { "Bright Soprano Pad", "a stretched female ee, thin at the bottom" }, [] (Designer& d) {
        d.settings().voiceType = female;
        // Bright Soprano Pad: atEe + 40 is 240, just past ee on the way to eh.
        d.set (Index::vowelPos, atEe + 40).set (Index::formantStretch, 1.18f)
         .set (Index::lowCut, 250).set (Index::attack, 700).set (Index::release, 2000)
         .set (Index::spread, 80).set (Index::air, 80).set (Index::overallVol, 1000); } },
    { { "Wheel Vowel Choir", "the mod wheel opens the vowel from oo to ah" }, [] (Designer& d) {
        d.settings().voiceType = male;
        // The sign fits the description: ah (600) lies below oo (800) on the axis, so a negative
        // wheel amount points from oo toward ah.
        d.settings().mwVowelAmt = -1.0f;
        d.settings().modSourceSelection = showsWheel;
        d.set (Index::vowelPos, atOo).set (Index::attack, 300).set (Index::release, 1500)
         .set (Index::spread, 50).set (Index::overallVol, 517); } },
    { { "Touch Vibrato Lead", "aftertouch brings in the vibrato" }, [] (Designer& d) {
        d.settings().voiceType = female;
        d.settings().unisonVoicesNum = mono;
        d.settings().atLfoAmt = 0.03f;
        d.settings().modSourceSelection = showsAftertouch;
        d.settings().AtDestSelection = showsLfoAmount;
        d.set (Index::vowelPos, atAh).set (Index::lfoRate, 5.5f).set (Index::lfoAmount, 0.5f)
         .set (Index::glide, 80).set (Index::attack, 50).set (Index::release, 500)
         .set (Index::overallVol, 468); } },
    { { "Wheel Vibrato Pad", "the mod wheel deepens a slow vibrato" }, [] (Designer& d) {
        d.settings().voiceType = child;
        d.settings().mwLfoAmt = 0.04f;
        d.settings().modSourceSelection = showsWheel;
        d.settings().MwDestSelection = showsLfoAmount;
        d.set (Index::vowelPos, atEh).set (Index::lfoRate, 4.0f).set (Index::lfoAmount, 0.5f)
         .set (Index::attack, 600).set (Index::release, 1800).set (Index::spread, 60)
         .set (Index::overallVol, 691); } },
    { { "Touch Vowel Pad", "aftertouch darkens the vowel from ee to oh" }, [] (Designer& d) {
        d.settings().voiceType = female;
        // Touch Vowel Pad starts at atEe + 60, which is 260. Oh lies at 0, below it, so a negative
        // amount points toward oh.
        d.settings().atVowelAmt = -0.4f;
        d.settings().modSourceSelection = showsAftertouch;
        d.set (Index::vowelPos, atEe + 60).set (Index::attack, 600).set (Index::release, 2000)
         .set (Index::spread, 70).set (Index::air, 150).set (Index::overallVol, 912); } },
    { { "Bend Formant Lead", "the bend moves the formants two octaves" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.settings().unisonVoicesNum = 2;
        // Pitch-bend range 0 with a formant range of 24, matching the two octaves in the
        // description. PbDestSelection makes the editor's box show the formant range.
        d.settings().pbRange = 0;
        d.settings().pbFormantRange = 24;
        d.settings().PbDestSelection = bendShowsFormant;
        d.set (Index::vowelPos, atAh).set (Index::detune, 10).set (Index::attack, 20)
         .set (Index::release, 400).set (Index::overallVol, 372); } },
    { { "Giant Choir", "formants stretched down: voices of giants" }, [] (Designer& d) {
        d.settings().voiceType = bass;
        d.set (Index::vowelPos, atAh).set (Index::formantStretch, 0.7f).set (Index::attack, 600)
         .set (Index::release, 2500).set (Index::spread, 70).set (Index::overallVol, 525)
         .set (Index::lfoRate, 3.5f).set (Index::lfoAmount, 1.0f); } },
    { { "Tiny Voices", "formants stretched up: a choir of small creatures" }, [] (Designer& d) {
        d.settings().voiceType = child;
        d.set (Index::vowelPos, atEh).set (Index::formantStretch, 1.6f).set (Index::attack, 80)
         .set (Index::release, 800).set (Index::spread, 80).set (Index::overallVol, 794)
         .set (Index::lfoRate, 7.0f).set (Index::lfoAmount, 2.0f); } },
    { { "Shimmer Pad", "fast shallow vibrato, fully spread" }, [] (Designer& d) {
        d.settings().voiceType = female;
        d.settings().unisonVoicesNum = 3;
        // Shimmer Pad: atEh - 60 is 340. Three voices would get round(1700 / 3) = 567 less air,
        // but the pad's own oscVol of 450 takes precedence.
        d.set (Index::vowelPos, atEh - 60).set (Index::lfoRate, 9.0f).set (Index::lfoAmount, 0.8f)
         .set (Index::detune, 14).set (Index::spread, 100).set (Index::attack, 900)
         .set (Index::release, 2500).set (Index::air, 150).set (Index::oscVol, 450)
         .set (Index::overallVol, 410); } },
    { { "Slow Swell Pad", "a choir that takes three seconds to arrive" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.set (Index::vowelPos, atOh + 120).set (Index::attack, 3000).set (Index::release, 3500)
         .set (Index::spread, 60).set (Index::overallVol, 822); } },
    { { "Staccato Choir", "short sung notes for rhythmic parts" }, [] (Designer& d) {
        d.settings().voiceType = female;
        d.set (Index::vowelPos, atAh).set (Index::attack, 8).set (Index::release, 180)
         .set (Index::spread, 40).set (Index::overallVol, 721); } },
    { { "Monk Chant", "monks in poly, between oh and ah" }, [] (Designer& d) {
        d.settings().voiceType = monk;
        // Monk Chant sets no unison count, so its voice mode, and with it any automatic level,
        // comes from the initial sound.
        d.set (Index::vowelPos, atAh - 120).set (Index::attack, 400).set (Index::release, 2000)
         .set (Index::spread, 30).set (Index::lowCut, 60).set (Index::overallVol, 1000); } },
    { { "Ghost Choir", "airy, stretched, drifting formants" }, [] (Designer& d) {
        d.settings().voiceType = child;
        d.settings().isLfoPitch = false;
        d.settings().isLfoFormant = true;
        d.settings().formantAmountMultiplier = 1;
        // Ghost Choir: atOo - 200 is 600, the same point as atAh.
        d.set (Index::vowelPos, atOo - 200).set (Index::air, 140).set (Index::oscVol, 300)
         .set (Index::formantStretch, 1.2f).set (Index::lfoRate, 0.4f)
         .set (Index::lfoAmount, 20.0f).set (Index::attack, 800).set (Index::release, 3000)
         .set (Index::spread, 100).set (Index::overallVol, 1000); } },
    { { "Talking Lead", "a mono voice that speaks its vowels in time" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.settings().unisonVoicesNum = mono;
        d.settings().isLfoPitch = false;
        d.settings().isLfoVowel = true;
        d.settings().vowelAmountMultuplier = 2;
        d.settings().lfoPhase = quarterCycle;
        d.set (Index::vowelPos, atEh).set (Index::lfoRate, 3.0f).set (Index::lfoAmount, 40.0f)
         .set (Index::lfoKbReset, 1).set (Index::glide, 40).set (Index::attack, 15)
         .set (Index::release, 300).set (Index::overallVol, 305); } },
    { { "Nasal Drone", "an edited table: narrow, loud upper formants" }, [] (Designer& d) {
        d.settings().voiceType = monk;
        d.settings().unisonVoicesNum = 5;
        // Formants 2 and up of every vowel, for the monk type only: gain times 2.5, Q times 2,
        // frequency kept.
        for (int formant = 2; formant < formantFilter::numFormants; ++formant)
            for (int vowel = 0; vowel < formantFilter::numVowels; ++vowel)
                d.scaleFormant (monk, vowel, formant, 1.0f, 2.5f, 2.0f);
        d.set (Index::vowelPos, atEh).set (Index::detune, 9).set (Index::spread, 50)
         .set (Index::attack, 700).set (Index::release, 2500).set (Index::overallVol, 338); } },
    { { "Reversed Vowels", "vowel order turned round, the wheel from ah to ee" }, [] (Designer& d) {
        d.settings().voiceType = female;
        // The axis now runs oo, ah, eh, ee, oh. The literal 200 used below is the second point,
        // which is now ah rather than ee; the at constants name only the initial order.
        d.vowelOrder ({ oo, ah, eh, ee, oh });
        d.settings().mwVowelAmt = 0.6f;
        d.settings().modSourceSelection = showsWheel;
        d.set (Index::vowelPos, 200).set (Index::attack, 250).set (Index::release, 1500)
         .set (Index::spread, 50).set (Index::overallVol, 681); } },
    { { "Open Eh Choir", "an edited eh: wider first formants, brighter" }, [] (Designer& d) {
        d.settings().voiceType = male;
        // Formants 0 and 1 of the male eh move up in frequency and widen (Q times 0.7); formant 3
        // only gets 1.6 times the gain.
        d.scaleFormant (male, eh, 0, 1.15f, 1.0f, 0.7f)
         .scaleFormant (male, eh, 1, 1.1f, 1.0f, 0.7f)
         .scaleFormant (male, eh, 3, 1.0f, 1.6f, 1.0f);
        d.set (Index::vowelPos, atEh).set (Index::attack, 300).set (Index::release, 1600)
         .set (Index::spread, 60).set (Index::air, 50).set (Index::overallVol, 549); } },
    { { "Mono Male Lead", "one tenor, no glide, plain and direct" }, [] (Designer& d) {
        d.settings().voiceType = male;
        d.settings().unisonVoicesNum = mono;
        d.set (Index::vowelPos, atOh).set (Index::attack, 30).set (Index::release, 350)
         .set (Index::lfoRate, 5.0f).set (Index::lfoAmount, 1.5f).set (Index::overallVol, 234); } },
    { { "Duo Detuned Lead", "two voices in unison, gently beating" }, [] (Designer& d) {
        d.settings().voiceType = female;
        d.settings().unisonVoicesNum = 2;
        // Duo Detuned Lead: atOo - 150 is 650, between ah (600) and oo (800). Two voices give an
        // automatic level of 850 less air.
        d.set (Index::vowelPos, atOo - 150).set (Index::detune, 8).set (Index::spread, 70)
         .set (Index::glide, 120).set (Index::attack, 40).set (Index::release, 700)
         .set (Index::overallVol, 313); } },
    { { "Swell Vibrato Pad", "vibrato that grows in after the note starts" }, [] (Designer& d) {
        d.settings().voiceType = child;
        d.settings().unisonVoicesNum = 7;
        d.settings().isLfoEnv = true;
        d.settings().lfoEnvDelayTimeMs = 600.0f;
        d.settings().lfoEnvAttackTimeMs = 1200.0f;
        d.settings().lfoEnvReleaseTimeMs = 800.0f;
        // Swell Vibrato Pad: atAh - 40 is 560. Seven voices give round(1700 / 7) = 243 less air.
        d.set (Index::vowelPos, atAh - 40).set (Index::lfoRate, 5.0f).set (Index::lfoAmount, 2.0f)
         .set (Index::detune, 16).set (Index::spread, 90).set (Index::attack, 500)
         .set (Index::release, 2000).set (Index::overallVol, 658); } },
    { { "Low Cut Choir", "a male choir thinned for the mix" }, [] (Designer& d) {
        d.settings().voiceType = male;
        // Low Cut Choir: atEh + 100 is 500, midway between eh and ah.
        d.set (Index::vowelPos, atEh + 100).set (Index::lowCut, 350).set (Index::highCut, 9000)
         .set (Index::attack, 250).set (Index::release, 1500).set (Index::spread, 50)
         .set (Index::overallVol, 912); } },
    { { "Tuned Down Monks", "monks a quarter tone flat, with slow vowel drift" }, [] (Designer& d) {
        d.settings().voiceType = monk;
        d.settings().tune = -0.5f;
        d.settings().isLfoPitch = false;
        d.settings().isLfoVowel = true;
        d.settings().isLfoEnv = true;
        d.settings().lfoEnvDelayTimeMs = 0.0f;
        d.settings().lfoEnvAttackTimeMs = 2000.0f;
        d.settings().vowelAmountMultuplier = 1;
        // Tuned Down Monks: atOh + 80 is 80, between oh and ee.
        d.set (Index::vowelPos, atOh + 80).set (Index::lfoRate, 0.6f).set (Index::lfoAmount, 20.0f)
         .set (Index::attack, 600).set (Index::release, 2500).set (Index::overallVol, 755); } },
    };
    return sounds;
}
// clang-format on
} // namespace

const std::vector<FactorySoundInfo>& factorySoundInfos()
{
    // Built once from the recipe list in the same order, so an index into this list is also an
    // index for makeFactoryDocument.
    static const std::vector<FactorySoundInfo> infos = []
    {
        std::vector<FactorySoundInfo> list;
        for (const auto& sound : factorySounds())
            list.push_back (sound.info);
        return list;
    }();
    return infos;
}

// The match is exact and case-sensitive, against each recipe's UTF-8 name; the first match wins.
// -1 means that no factory sound has that name.
int findFactorySound (const juce::String& name)
{
    const auto& infos = factorySoundInfos();
    for (size_t i = 0; i < infos.size(); ++i)
        if (name == juce::String::fromUTF8 (infos[i].name))
            return static_cast<int> (i);
    return -1;
}

juce::MemoryBlock makeFactoryDocument (const SoundState& scratch, int index)
{
    // The index must lie in 0 to count - 1. at() throws std::out_of_range otherwise, including for
    // the -1 that findFactorySound returns, once it is cast to size_t.
    const auto& sound = factorySounds().at (static_cast<size_t> (index));
    // Resetting first keeps anything done to the scratch before this call from carrying over into
    // this sound.
    setToInitialSound (scratch);
    Designer designer (scratch);
    sound.shape (designer);
    // A chord of the demo phrase, or a stack of unison voices, at the full oscillator level would
    // drive the oversampled mix into its clipper; unless the sound sets its own level, the
    // voices share what the clipper lets through.
    if (scratch.parameters.value (Index::oscVol) == params::defaultOf (Index::oscVol))
        scratch.parameters.setValueNotifyingHost (
            Index::oscVol, oscillatorLevelFor (scratch.settings.unisonVoicesNum,
                                               scratch.parameters.value (Index::air)));
    // Set before the tree is made, so the name is part of the scratch state the tree is built
    // from.
    scratch.presetName.set (juce::String::fromUTF8 (sound.info.name));

    juce::MemoryBlock document;
    // If no XML comes out, the block stays empty and an empty document is returned.
    if (const auto xml = createTree (scratch).createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, document);
    return document;
}

std::vector<FactoryPreset> makeFactoryPresets (const SoundState& scratch)
{
    std::vector<FactoryPreset> presets;
    const auto count = static_cast<int> (factorySounds().size());
    // Each call resets the scratch, so the presets do not depend on one another or on what the
    // scratch held before.
    for (int i = 0; i < count; ++i)
        presets.push_back (
            { juce::String::fromUTF8 (factorySounds()[static_cast<size_t> (i)].info.name),
              makeFactoryDocument (scratch, i) });
    return presets;
}
namespace
{
// unpackFactoryPresets accepts only a root of packType, and of its children only those of
// presetType.
const juce::Identifier packType ("FactoryPresets");
const juce::Identifier presetType ("Preset");
const juce::Identifier nameProperty ("name");
const juce::Identifier documentProperty ("document");
} // namespace

juce::MemoryBlock packFactoryPresets (const std::vector<FactoryPreset>& presets)
{
    juce::ValueTree pack (packType);
    for (const auto& preset : presets)
    {
        juce::ValueTree child (presetType);
        child.setProperty (nameProperty, preset.name, nullptr);
        // The MemoryBlock is stored as binary data in the property, which is what getBinaryData
        // reads back on unpacking.
        child.setProperty (documentProperty, preset.document, nullptr);
        pack.appendChild (child, nullptr);
    }
    juce::MemoryOutputStream out;
    // Written in the ValueTree binary format, the one that readFromData reads back.
    pack.writeToStream (out);
    return out.getMemoryBlock();
}

std::vector<FactoryPreset> unpackFactoryPresets (const void* data, size_t size)
{
    std::vector<FactoryPreset> presets;
    const auto pack = juce::ValueTree::readFromData (data, size);
    // Data that is not a pack yields an empty list. This includes unreadable data, which gives an
    // invalid tree whose type never matches.
    if (! pack.hasType (packType))
        return presets;
    for (const auto& child : pack)
    {
        const auto* document = child.getProperty (documentProperty).getBinaryData();
        const auto name = child.getProperty (nameProperty).toString();
        // Children of another type, with no binary document, or with an empty name are skipped, so
        // the list can be shorter than the pack.
        if (child.hasType (presetType) && document != nullptr && name.isNotEmpty())
            presets.push_back ({ name, *document });
    }
    return presets;
}
} // namespace state
