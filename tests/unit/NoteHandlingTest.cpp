/*
 * Exercises the processor's note handling by driving it through ProcessorHarness. Each test builds
 * a fresh harness, sets parameters or processor fields, renders blocks with MIDI messages and then
 * reads back voice fields (note number, envelope state, glide counter, detune, pan) and the note
 * handler. The cases cover poly allocation and stealing over eight voices, mono return-to-held-key
 * and glide, legato, unison stacking, controller decoding, channel handling and release-all
 * requests. No state is shared between tests, so they can run in any order.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using H = ProcessorHarness;
using params::Index;

namespace
{
// Scans voice indices 0 to 7, the eight-voice pool the poly tests fill, and counts those whose
// envelope is in the given state, e.g. 8 after eight note-ons or 7 idle in mono.
int countVoicesIn (ProcessorHarness& h, int state)
{
    int n = 0;
    for (int i = 0; i < 8; ++i)
        n += h.voice (i).envelopeState == state ? 1 : 0;
    return n;
}

// Builds a three-byte message from a status byte and two data bytes, so a case can pick the
// controller number and channel directly.
juce::MidiMessage raw (int b0, int b1, int b2)
{
    return juce::MidiMessage (b0, b1, b2);
}
} // namespace

// Nine note-ons in one block: voices 0..7 take 60..67 in index order and 68 finds no voice,
// because no voice is free and none is releasing.
TEST (NoteHandling, PolyPlaysEightNotesAndDropsTheNinth)
{
    H h;
    h.render ({ H::on (60), H::on (61), H::on (62), H::on (63), H::on (64), H::on (65), H::on (66),
                H::on (67), H::on (68) });
    EXPECT_EQ (countVoicesIn (h, Voice::attack), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (h.voice (i).noteNumber, 60 + i);
}

TEST (NoteHandling, PolyReusesAReleasedVoiceAndStealsTheOldestRelease)
{
    H h;
    // A long release keeps released voices sounding, so they become steal candidates instead of
    // turning idle.
    h.setParameter (Index::release, 5000.0f);
    h.render ({ H::on (60), H::on (61), H::on (62), H::on (63), H::on (64), H::on (65), H::on (66),
                H::on (67) });
    h.render ({ H::off (62) });
    h.render ({ H::off (65) });
    // Read before the new note, to show voice 2 was still audible, not idle, when it was taken.
    const auto amplitude = h.voice (2).getCurrentAmplitude();

    // Voice 2 (note 62) was released first, so it is the oldest and goes first.
    h.render ({ H::on (70) });
    EXPECT_EQ (h.voice (2).noteNumber, 70);
    EXPECT_EQ (h.voice (5).noteNumber, 65);
    EXPECT_EQ (h.voice (2).envelopeState, Voice::attack);
    EXPECT_GT (amplitude, 0.0f);

    // With voice 2 reused, voice 5 is now the only releasing voice and takes the next note.
    h.render ({ H::on (71) });
    EXPECT_EQ (h.voice (5).noteNumber, 71);
}

// Stealing follows the order in which notes started, not the order of release: 61 started before
// 66, so voice 1 goes even though 66 was released first.
TEST (NoteHandling, PolyStealsTheReleasingVoiceWhoseNoteStartedEarliest)
{
    H h;
    h.setParameter (Index::release, 5000.0f);
    h.render ({ H::on (60), H::on (61), H::on (62), H::on (63), H::on (64), H::on (65), H::on (66),
                H::on (67) });
    // Note 66 started after 61 but is released first.
    h.render ({ H::off (66) });
    h.render ({ H::off (61) });
    h.render ({ H::on (72) });
    EXPECT_EQ (h.voice (1).noteNumber, 72);
    EXPECT_EQ (h.voice (6).noteNumber, 66);
}

// Both events fall in the same block, so the voice ends idle and the block's peak stays exactly
// zero.
TEST (NoteHandling, NoteOnAndOffInOneBlockLeaveOnlyASilentRelease)
{
    H h;
    h.render ({ H::on (60), H::off (60) });
    EXPECT_EQ (h.voice (0).envelopeState, Voice::idle);
    EXPECT_EQ (h.peak(), 0.0f);
}

TEST (NoteHandling, MonoReturnsToTheHeldKeyWithTheLatestVelocityAndGlides)
{
    H h;
    // One unison voice gives mono behaviour: every note plays on voice 0.
    h.processor.unisonVoicesNum = 1;
    h.setParameter (Index::glide, 100.0f);
    h.render ({ H::on (60, 127) });
    h.render ({ H::on (64, 64) });
    EXPECT_EQ (h.voice (0).noteNumber, 64);

    // Releasing 64 returns to the still-held 60, but the velocity stays at the last note-on's
    // 64/127 ≈ 0.504, and with glide 100 the pitch glides toward the frequency of 60.
    h.render ({ H::off (64) });
    const auto& v = h.voice (0);
    EXPECT_EQ (v.noteNumber, 60);
    EXPECT_FLOAT_EQ (v.velocity, 64.0f / 127.0f);
    EXPECT_FLOAT_EQ (h.processor.getEngine().getNoteHandler().getMonoTarget(),
                     NoteHandler::noteFrequency (60));
    EXPECT_GT (v.glideSamplesLeft, 0.0f);
    // Only voice 0 is ever used; the other seven never leave idle.
    EXPECT_EQ (countVoicesIn (h, Voice::idle), 7);

    // Releasing a key that is not sounding changes nothing.
    h.render ({ H::on (67) });
    // 60 is held but not sounding, so its note-off only drops it from the held keys and voice 0
    // keeps playing 67.
    h.render ({ H::off (60) });
    EXPECT_EQ (h.voice (0).noteNumber, 67);
    EXPECT_NE (h.voice (0).envelopeState, Voice::release);

    // With no key left held, the last note-off starts the release.
    h.render ({ H::off (67) });
    EXPECT_EQ (h.voice (0).envelopeState, Voice::release);
}

TEST (NoteHandling, LegatoGlidesOnlyBetweenOverlappingNotes)
{
    H h;
    h.processor.unisonVoicesNum = 1;
    h.processor.isGlideLegato = true;
    h.setParameter (Index::glide, 200.0f);
    h.setParameter (Index::release, 50.0f);

    h.render ({ H::on (60) });
    EXPECT_EQ (h.voice (0).glideSamplesLeft, 0.0f); // from silence: no glide

    h.render ({ H::on (64) });
    EXPECT_GT (h.voice (0).glideSamplesLeft, 0.0f); // overlapping: glide

    // The 50 ms release plus 0.1 s of silent blocks let the voice go idle, so the next note starts
    // from silence.
    h.render ({ H::off (60), H::off (64) });
    h.renderSeconds (0.1);
    h.render ({ H::on (67) });
    EXPECT_EQ (h.voice (0).glideSamplesLeft, 0.0f); // after a gap: no glide
}

TEST (NoteHandling, GlideMovesLinearlyInHzAndLandsExactlyOnTheTarget)
{
    // Run at two rates to check that landing exactly on the target does not depend on the step
    // size.
    for (const double rate : { 48000.0, 44100.0 })
    {
        H h (rate, 512);
        h.processor.unisonVoicesNum = 1;
        h.setParameter (Index::glide, 37.0f); // 13053.6 oversampled samples at 44.1 kHz
        h.render ({ H::on (48) });
        h.render ({ H::on (72) });

        const auto target = NoteHandler::noteFrequency (72);
        auto& v = h.voice (0);
        std::vector<float> path;
        // Render one block at a time until the counter reaches zero; the ASSERT stops the loop if
        // a block fails to reduce it.
        while (v.glideSamplesLeft > 0.0f)
        {
            const auto before = v.glideSamplesLeft;
            h.render();
            ASSERT_LT (v.glideSamplesLeft, before);
            path.push_back (v.baseFrequency);
        }
        // Exact equality: the last step has to put the frequency on the target, not just near it.
        EXPECT_EQ (v.baseFrequency, target) << rate;
        // Going from 48 up to 72 the recorded frequency must never fall.
        for (size_t i = 1; i < path.size(); ++i)
            EXPECT_LE (path[i - 1], path[i]);

        // Once the glide is done, a further block leaves the frequency where it is.
        h.render();
        EXPECT_EQ (v.baseFrequency, target) << rate;
    }
}

TEST (NoteHandling, GlideTakesItsTimeInOversampledSamples)
{
    H h (48000.0, 480);
    h.processor.unisonVoicesNum = 1;
    // The very first glide starts from 0 Hz: let a short one bring the voice to the first note.
    h.setParameter (Index::glide, 1.0f);
    h.render ({ H::on (60) });
    h.setParameter (Index::glide, 1000.0f);
    h.render ({ H::on (72) });
    // 1000 ms at 48 kHz oversampled 8 times is 384000 samples; the block that started the note
    // used 480 × 8 = 3840 of them, leaving 380160.
    EXPECT_FLOAT_EQ (h.voice (0).glideSamplesLeft, 384000.0f - 480 * 8);
    const auto mid = NoteHandler::noteFrequency (60) +
                     0.5f * (NoteHandler::noteFrequency (72) - NoteHandler::noteFrequency (60));
    // 49 more blocks plus the first one make 50 × 480 × 8 = 192000 samples, half of the 384000.
    for (int b = 1; b < 50; ++b)
        h.render();
    // Halfway in time is halfway in Hz, to the rounding that 192000 float steps gather.
    EXPECT_NEAR (h.voice (0).baseFrequency, mid,
                 0.01f * (NoteHandler::noteFrequency (72) - NoteHandler::noteFrequency (60)));
}

TEST (NoteHandling, UnisonStacksVoicesOnAlternatingSidesWithTheDetuneCycle)
{
    H h;
    h.processor.unisonVoicesNum = 4;
    h.setParameter (Index::spread, 100.0f);
    h.render ({ H::on (60) });

    // Offsets alternate sides and widen after every second voice.
    const float offsets[] = { -0.5f, 0.5f, -1.0f, 1.0f };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (h.voice (i).noteNumber, 60);
        EXPECT_EQ (h.voice (i).detuneOffset, offsets[i]);
        if (i > 0)
        {
            // A negative product means each voice is panned to the opposite side from the one
            // before it.
            EXPECT_LT (h.voice (i).panPosition * h.voice (i - 1).panPosition, 0.0f);
        }
    }
    // Four voices stack the note and the other four stay free.
    EXPECT_EQ (countVoicesIn (h, Voice::idle), 4);

    // The cycle continues with the next note.
    h.render ({ H::on (62) });
    // The four-step cycle has wrapped, so the next note's first voice starts at -0.5 again.
    EXPECT_EQ (h.voice (0).detuneOffset, -0.5f);
}

// With the default unison each note takes one voice, and the detune cycle moves on per note, so
// the fifth note wraps to -0.5.
TEST (NoteHandling, PolyDetuneCycleRunsAcrossNotes)
{
    H h;
    h.render ({ H::on (60), H::on (61), H::on (62), H::on (63), H::on (64) });
    const float offsets[] = { -0.5f, 0.5f, -1.0f, 1.0f, -0.5f };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (h.voice (i).detuneOffset, offsets[i]);
}

TEST (NoteHandling, ControllerMessages)
{
    struct Case
    {
        const char* name;
        juce::MidiMessage message;
        float modWheel, aftertouch, bend;
    };
    // Expected values: controller 1 at 127 on channel 4 gives 1.0, channel pressure 64 gives
    // 64/127, bend 16383 gives (16383 - 8192) / 8192 = 8191/8192, bend 0 gives -1, and centre 8192
    // gives 0 even on channel 16.
    const Case cases[] = {
        { "mod wheel", raw (0xb3, 1, 127), 1.0f, 0.0f, 0.0f },
        { "volume is ignored", raw (0xb0, 7, 127), 0.0f, 0.0f, 0.0f },
        { "sustain is ignored", raw (0xb0, 64, 127), 0.0f, 0.0f, 0.0f },
        { "channel pressure", juce::MidiMessage::channelPressureChange (5, 64), 0.0f,
          64.0f / 127.0f, 0.0f },
        { "poly pressure is ignored", juce::MidiMessage::aftertouchChange (1, 60, 100), 0.0f, 0.0f,
          0.0f },
        { "bend full up", juce::MidiMessage::pitchWheel (1, 16383), 0.0f, 0.0f, 8191.0f / 8192.0f },
        { "bend full down", juce::MidiMessage::pitchWheel (1, 0), 0.0f, 0.0f, -1.0f },
        { "bend centre", juce::MidiMessage::pitchWheel (16, 8192), 0.0f, 0.0f, 0.0f },
    };
    // A fresh harness for each case, so one case's value cannot carry over into the next.
    for (const auto& c : cases)
    {
        H h;
        h.render ({ c.message });
        EXPECT_EQ (h.processor.modWheelValue.load(), c.modWheel) << c.name;
        EXPECT_EQ (h.processor.aftertouchValue.load(), c.aftertouch) << c.name;
        EXPECT_EQ (h.processor.pitchBendValue.load(), c.bend) << c.name;
    }
}

TEST (NoteHandling, NotesOnAnyChannelAndZeroVelocityNoteOffs)
{
    H h;
    h.render ({ juce::MidiMessage::noteOn (16, 60, static_cast<juce::uint8> (100)) });
    EXPECT_EQ (h.voice (0).envelopeState, Voice::attack);
    // A note-on with velocity 0 counts as a note-off, and it matches note 60 even though it
    // arrives on a different channel from the note-on.
    h.render ({ juce::MidiMessage::noteOn (3, 60, static_cast<juce::uint8> (0)) });
    EXPECT_EQ (h.voice (0).envelopeState, Voice::release);
}

TEST (NoteHandling, PendingReleaseAllEmptiesTheHeldListBeforeTheNextNote)
{
    H h;
    h.processor.unisonVoicesNum = 1;
    h.render ({ H::on (60), H::on (62) });
    h.processor.releaseAllPending = true;
    // The flag is taken and cleared in this block before the note-on is handled, so 64 becomes the
    // only held key.
    h.render ({ H::on (64) });
    EXPECT_FALSE (h.processor.releaseAllPending.load());

    // 60 and 62 were forgotten: releasing 64 leaves nothing to return to.
    h.render ({ H::off (64) });
    EXPECT_EQ (h.voice (0).envelopeState, Voice::release);
}

TEST (NoteHandling, MessageThreadReleaseRequestIsCarriedOutAtTheNextBlock)
{
    H h;
    h.render ({ H::on (60), H::on (64) });
    // Only records the request; voices change in the next render.
    h.processor.releaseAllVoices();
    EXPECT_EQ (h.voice (0).envelopeState, Voice::attack); // only recorded
    h.render();
    EXPECT_EQ (countVoicesIn (h, Voice::release), 2);
    // Both sounding voices were moved to release by that render.
    EXPECT_TRUE (h.processor.areAllVoicesReleased());
}

TEST (NoteHandling, SeventeenthHeldKeySoundsButIsNotRemembered)
{
    H h;
    h.processor.unisonVoicesNum = 1;
    juce::MidiBuffer midi;
    // Seventeen held keys in one block, one more than the held list keeps.
    for (int n = 0; n < 17; ++n)
        midi.addEvent (H::on (40 + n), 0);
    h.render (midi);
    EXPECT_EQ (h.voice (0).noteNumber, 56);
    const auto& held = h.processor.getEngine().getNoteHandler().getHeldNotes();
    EXPECT_TRUE (
        std::none_of (held.begin(), held.end(), [] (const auto& s) { return s.note == 56; }));

    // Releasing the list's top key returns to the key below it; the 17th is never returned to,
    // and its own note-off finds no slot and changes nothing.
    h.render ({ H::off (55) });
    EXPECT_EQ (h.voice (0).noteNumber, 54);
    h.render ({ H::off (56) });
    EXPECT_EQ (h.voice (0).noteNumber, 54);
    EXPECT_NE (h.voice (0).envelopeState, Voice::release);
}
