#include "RenderJob.h"
#include "state/InitialState.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

using H = ProcessorHarness;
using params::Index;

namespace
{
/** The loudest output any setting may give: +24 dBFS. */
constexpr float outputLimit = 16.0f;

juce::MidiMessage bend (int value)
{
    return juce::MidiMessage::pitchWheel (1, value);
}
constexpr int bendDown = 0;
constexpr int bendCentre = 8192;
constexpr int bendUp = 16383;

/** LFO amount 100 (or -100) at 100 Hz on pitch, vowel and formants. */
void lfoEverywhere (H& h, float amount = 100.0f)
{
    h.setParameter (Index::lfoAmount, amount);
    h.setParameter (Index::lfoRate, 100.0f);
    h.processor.isLfoPitch = true;
    h.processor.isLfoVowel = true;
    h.processor.isLfoFormant = true;
}

/** Every formant of every vowel and voice type set by a function of its factory values. */
void editTable (H& h, const std::function<FormantValues (FormantValues)>& edit)
{
    for (int t = 0; t < formantFilter::numVoiceTypes; ++t)
        for (int v = 0; v < formantFilter::numVowels; ++v)
            for (int f = 0; f < formantFilter::numFormants; ++f)
                h.processor.formants.setFormant (t, v, f,
                                                 edit (h.processor.formants.getFormant (t, v, f)));
}

struct ExtremeCase
{
    const char* name;
    std::function<void (H&)> set;
    int bendValue = bendCentre;
    int wheelAndPressure = 0;
};

/** Settings at the ends of their ranges, alone and together, on top of the initial sound
    (which sends the bend to the formants over 12 semitones). */
const ExtremeCase extremeCases[] = {
    { "LFO on every route, bend down", [] (H& h) { lfoEverywhere (h); }, bendDown },
    { "LFO on every route, bend up", [] (H& h) { lfoEverywhere (h); }, bendUp },
    { "negative LFO, multipliers 4, wheel and aftertouch adding depth",
      [] (H& h)
      {
          lfoEverywhere (h, -100.0f);
          h.processor.vowelAmountMultuplier = 4;
          h.processor.formantAmountMultiplier = 4;
          h.processor.mwLfoAmt = 1.0f;
          h.processor.atLfoAmt = 1.0f;
      },
      bendDown, 127 },
    { "formant LFO x4, bend down over 24, stretch 0.25",
      [] (H& h)
      {
          lfoEverywhere (h);
          h.processor.formantAmountMultiplier = 4;
          h.processor.pbFormantRange = 24;
          h.setParameter (Index::formantStretch, 0.25f);
      },
      bendDown },
    { "formant LFO x4, bend up over 24, stretch 4",
      [] (H& h)
      {
          lfoEverywhere (h);
          h.processor.formantAmountMultiplier = 4;
          h.processor.pbFormantRange = 24;
          h.setParameter (Index::formantStretch, 4.0f);
      },
      bendUp },
    { "stretch 0.25 under the vowel LFO, child voice",
      [] (H& h)
      {
          h.processor.voiceType = 3;
          h.setParameter (Index::lfoAmount, 100.0f);
          h.setParameter (Index::lfoRate, 100.0f);
          h.processor.isLfoVowel = true;
          h.setParameter (Index::formantStretch, 0.25f);
      } },
    { "every Q 50 at the lowest frequencies, formant LFO",
      [] (H& h)
      {
          lfoEverywhere (h);
          editTable (h, [] (FormantValues v) { return FormantValues { 20.0f, v.gain, 50.0f }; });
      },
      bendDown },
    { "gains 1000, loudest voices, pitch at the top",
      [] (H& h)
      {
          lfoEverywhere (h);
          editTable (h,
                     [] (FormantValues v) {
                         return FormantValues { v.frequency, 1000.0f, v.q };
                     });
          h.processor.pbRange = 12;
          h.processor.tune = 1.0f;
          h.processor.unisonVoicesNum = 8;
          for (const auto index : { Index::oscVol, Index::air, Index::overallVol })
              h.setParameter (index, 1000.0f);
          h.setParameter (Index::detune, 100.0f);
          h.setParameter (Index::attack, 0.0f);
      },
      bendUp, 127 },
    { "cuts crossed at their ends",
      [] (H& h)
      {
          lfoEverywhere (h);
          h.setParameter (Index::lowCut, 20000.0f);
          h.setParameter (Index::highCut, 20.0f);
      },
      bendDown },
    { "cuts open at their ends, vowel LFO x4",
      [] (H& h)
      {
          lfoEverywhere (h);
          h.processor.vowelAmountMultuplier = 4;
          h.setParameter (Index::lowCut, 20.0f);
          h.setParameter (Index::highCut, 20000.0f);
      },
      bendUp },
};

void play (H& h, const ExtremeCase& c, double seconds)
{
    h.render ({ bend (c.bendValue), juce::MidiMessage::controllerEvent (1, 1, c.wheelAndPressure),
                juce::MidiMessage::channelPressureChange (1, c.wheelAndPressure), H::on (24),
                H::on (48), H::on (60), H::on (67), H::on (84), H::on (127) });
    h.renderSeconds (seconds);
}
} // namespace

TEST (ExtremeSettings, NoSettingGivesNonFiniteOrRunawayOutput)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& c : extremeCases)
        {
            H h (rate, 512);
            state::setToInitialSound (h.processor.getSoundState());
            c.set (h);
            play (h, c, 0.5);
            EXPECT_TRUE (h.allFinite()) << c.name << " at " << rate;
            EXPECT_LE (h.peak(), outputLimit) << c.name << " at " << rate;

            // The notes are held: silence at the end would be a stage gone non-finite, which
            // the output turns into silence.
            const auto tail = static_cast<std::ptrdiff_t> (rate / 10);
            h.left.erase (h.left.begin(), h.left.end() - tail);
            h.right.erase (h.right.begin(), h.right.end() - tail);
            EXPECT_GT (h.peak(), 0.01f) << c.name << " at " << rate;
        }
}

TEST (ExtremeSettings, AfterARunawaySettingNewNotesSoundAsBefore)
{
    // Formants swept at 100 Hz with the bend fully down are pumped up sweep after sweep; whatever
    // that leaves in the filters, back at ordinary settings a new note must sound as on a fresh
    // instance.
    const auto ordinaryNote = [] (H& h)
    {
        h.setParameter (Index::lfoAmount, 0.0f);
        h.render ({ bend (bendCentre), H::on (60) });
        h.renderSeconds (0.5);
    };

    H fresh;
    state::setToInitialSound (fresh.processor.getSoundState());
    ordinaryNote (fresh);

    H h;
    state::setToInitialSound (h.processor.getSoundState());
    lfoEverywhere (h);
    h.processor.isLfoPitch = false;
    h.render ({ bend (bendDown), H::on (48), H::on (55) });
    h.renderSeconds (1.5);
    h.render ({ H::off (48), H::off (55) });
    h.renderSeconds (2.0); // the release ends: the bank keeps its state through the silence
    EXPECT_TRUE (h.allFinite());
    EXPECT_LE (h.peak(), outputLimit);

    h.left.clear();
    h.right.clear();
    ordinaryNote (h);
    ASSERT_TRUE (h.allFinite());
    // The first few milliseconds may still ring from the bank's state; after that the note is
    // the fresh one within what the LFO's phase and the pan positions change.
    const auto settled = static_cast<std::ptrdiff_t> (0.1 * h.sampleRate);
    const auto peakAfter = [settled] (const std::vector<float>& samples)
    {
        float p = 0.0f;
        for (auto i = samples.begin() + settled; i != samples.end(); ++i)
            p = std::max (p, std::abs (*i));
        return p;
    };
    EXPECT_NEAR (peakAfter (h.left), peakAfter (fresh.left), 0.1f * peakAfter (fresh.left));
}

namespace
{
/** FNV-1a over the bit patterns of the samples, left and right interleaved. */
struct Checksum
{
    void add (float x) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        for (int byte = 0; byte < 4; ++byte)
        {
            value ^= (bits >> (8 * byte)) & 0xffu;
            value *= 0x100000001b3ull;
        }
    }
    std::uint64_t value = 0xcbf29ce484222325ull;
};

/** The renderer's demo phrase with its default settings and tail, block by block as the
    command-line renderer plays it. */
std::uint64_t demoChecksum (double rate, int blockSize)
{
    const auto events = render::demoPhrase();
    constexpr double tailSeconds = 3.0;
    const auto total =
        static_cast<std::int64_t> (std::ceil ((events.back().seconds + tailSeconds) * rate));

    Kivo_ChoirAudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    Checksum checksum;
    size_t next = 0;
    for (std::int64_t position = 0; position < total; position += blockSize)
    {
        const auto numSamples =
            static_cast<int> (std::min<std::int64_t> (blockSize, total - position));
        juce::MidiBuffer midi;
        for (; next < events.size(); ++next)
        {
            const auto sample =
                static_cast<std::int64_t> (std::llround (events[next].seconds * rate));
            if (sample >= position + numSamples)
                break;
            midi.addEvent (events[next].message,
                           static_cast<int> (std::max<std::int64_t> (0, sample - position)));
        }
        buffer.setSize (2, numSamples, false, false, true);
        processor.processBlock (buffer, midi);
        for (int i = 0; i < numSamples; ++i)
        {
            checksum.add (buffer.getSample (0, i));
            checksum.add (buffer.getSample (1, i));
        }
    }
    return checksum.value;
}
} // namespace

TEST (ExtremeSettings, GuardsLeaveOrdinarySoundsBitForBit)
{
    // The demo phrase as the command-line renderer writes it (the samples of its 32-bit WAV
    // files): the limits on the formant states and on the output must leave it bit for bit.
    struct Case
    {
        double rate;
        int blockSize;
        std::uint64_t expected;
    };
    const Case cases[] = {
        { 48000.0, 256, 9331216163129638397ull },
        { 44100.0, 64, 7499350102294729309ull },
    };
    for (const auto& c : cases)
        EXPECT_EQ (demoChecksum (c.rate, c.blockSize), c.expected) << c.rate << " Hz";
}
