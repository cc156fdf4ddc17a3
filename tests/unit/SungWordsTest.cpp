#include "support/ProcessorHarness.h"

#include "RenderWords.h"
#include "state/StateDocument.h"

#include <gtest/gtest.h>

#include <juce_dsp/juce_dsp.h>

using H = ProcessorHarness;

namespace
{
constexpr int latin = 0;

/** Energy of the spectrum of samples [start, start + 8192) between two frequencies. */
double bandEnergy (const std::vector<float>& samples, size_t start, double sampleRate, double low,
                   double high, int order = 13)
{
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<float> data (2 * size, 0.0f);
    for (int i = 0; i < size; ++i)
    {
        const auto window =
            0.5f - 0.5f * std::cos (2.0f * juce::MathConstants<float>::pi * static_cast<float> (i) /
                                    static_cast<float> (size));
        data[static_cast<size_t> (i)] = samples[start + static_cast<size_t> (i)] * window;
    }
    fft.performFrequencyOnlyForwardTransform (data.data());
    double energy = 0.0;
    for (int bin = 0; bin < size / 2; ++bin)
    {
        const auto frequency = bin * sampleRate / size;
        const auto magnitude = static_cast<double> (data[static_cast<size_t> (bin)]);
        if (frequency >= low && frequency < high)
            energy += magnitude * magnitude;
    }
    return energy;
}

/** Plays one note per syllable (0.5 s held, 0.1 s apart) and returns where each note's
    steady part starts in the record. */
std::vector<size_t> playNotes (H& h, int numNotes, int note = 48)
{
    std::vector<size_t> starts;
    for (int n = 0; n < numNotes; ++n)
    {
        h.render ({ H::on (note) });
        starts.push_back (h.left.size() + static_cast<size_t> (0.15 * h.sampleRate));
        h.renderSeconds (0.5);
        h.render ({ H::off (note) });
        h.renderSeconds (0.1);
    }
    return starts;
}
} // namespace

// The second formant of ee (1870 Hz for the male voice) against that of oo (600 Hz), note by
// note, whatever the vowel slider and the vowel order say.
TEST (SungWords, EachNoteSingsItsSyllablesVowel)
{
    for (const bool scrambledOrder : { false, true })
    {
        H h;
        h.setParameter (params::Index::air, 0.0f);
        if (scrambledOrder)
            for (auto& point : h.processor.vowelOrder)
                point.store (3); // every point of the axis "ah"
        h.processor.setWordsText ("ee oo ee oo", latin);
        h.processor.getWords().enabled = true;
        const auto starts = playNotes (h, 4);
        std::vector<double> ratios;
        for (const auto start : starts)
            ratios.push_back (bandEnergy (h.left, start, h.sampleRate, 1500.0, 2300.0) /
                              bandEnergy (h.left, start, h.sampleRate, 450.0, 750.0));
        // ee's band against oo's: many times brighter, note by note (about 8 to 60 times here).
        for (size_t n : { 0u, 2u })
        {
            EXPECT_GT (ratios[n], 5.0 * ratios[1])
                << "note " << n << " scrambled " << scrambledOrder;
            EXPECT_GT (ratios[n], 5.0 * ratios[3])
                << "note " << n << " scrambled " << scrambledOrder;
        }
    }
}

TEST (SungWords, WordsOffSoundExactlyAsWithoutThem)
{
    H plain, withLine;
    withLine.processor.setWordsText ("Ky-ri-e e-lei-son", latin);
    for (auto* h : { &plain, &withLine })
    {
        h->render ({ H::on (60), H::on (64) });
        h->renderSeconds (0.3);
        h->render ({ H::off (60), H::on (67) });
        h->renderSeconds (0.3);
    }
    EXPECT_EQ (plain.left, withLine.left);
    EXPECT_EQ (plain.right, withLine.right);
}

TEST (SungWords, AChordSingsOneSyllableAndTheControllerRestarts)
{
    H h;
    h.processor.setWordsText ("la li lu", latin);
    auto& words = h.processor.getWords();
    words.enabled = true;
    h.render ({ H::on (60), H::on (64), H::on (67) });
    EXPECT_EQ (words.currentSyllable.load(), 0);
    h.render ({ H::off (60), H::off (64), H::off (67) });
    h.renderSeconds (0.05);
    h.render ({ H::on (62) });
    EXPECT_EQ (words.currentSyllable.load(), 1);
    h.render ({ H::off (62), juce::MidiMessage::controllerEvent (
                                 1, words::WordsInput::restartController, 127) });
    h.renderSeconds (0.05);
    h.render ({ H::on (62) });
    EXPECT_EQ (words.currentSyllable.load(), 0);
}

TEST (SungWords, MonoLegatoContinuesTheSyllable)
{
    H h;
    h.processor.unisonVoicesNum.store (ChoirSettings::monoMode);
    h.processor.setWordsText ("la li lu", latin);
    auto& words = h.processor.getWords();
    words.enabled = true;
    h.render ({ H::on (60) });
    h.renderSeconds (0.1);
    h.render ({ H::on (62) });
    h.renderSeconds (0.1);
    EXPECT_EQ (words.currentSyllable.load(), 0);
    h.render ({ H::off (60), H::off (62) });
    h.renderSeconds (0.1);
    h.render ({ H::on (64) });
    EXPECT_EQ (words.currentSyllable.load(), 1);
}

namespace
{
juce::MemoryBlock saved (Kivo_ChoirAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void setWords (Kivo_ChoirAudioProcessor& p)
{
    p.setWordsText ("Sti-lle Nacht", 3);
    auto& words = p.getWords();
    words.enabled = true;
    words.consonantLevel = 0.8f;
    words.glideMs = 100.0f;
}
} // namespace

TEST (SungWordsState, TheWordsRoundTripAndASoundWithoutThemTurnsThemOff)
{
    Kivo_ChoirAudioProcessor source, target, plain;
    const auto before = saved (plain);
    setWords (source);
    const auto block = saved (source);
    ASSERT_NE (block, before);

    target.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    const auto& words = target.getWords();
    EXPECT_EQ (target.getSungWords().getText(), "Sti-lle Nacht");
    EXPECT_EQ (target.getSungWords().getLanguage(), 3);
    EXPECT_TRUE (words.enabled.load());
    EXPECT_FLOAT_EQ (words.consonantLevel.load(), 0.8f);
    EXPECT_FLOAT_EQ (words.glideMs.load(), 100.0f);
    EXPECT_EQ (saved (target), block);

    // A sound saved without words (an older preset, a factory sound, Init) means the defaults.
    target.setStateInformation (before.getData(), static_cast<int> (before.getSize()));
    EXPECT_FALSE (words.enabled.load());
    EXPECT_EQ (target.getSungWords().getText(), "");
    EXPECT_EQ (saved (target), before);
}

TEST (SungWordsState, DamagedWordsAreReadAsTextAndSpareTheRestOfTheSound)
{
    Kivo_ChoirAudioProcessor source;
    source.getSoundState().parameters.at (params::Index::glide).setValueNotifyingHost (0.5f);
    auto tree = state::createTree (source.getSoundState());
    tree.setProperty ("wordsText", 12.5, nullptr);
    tree.setProperty ("wordsLanguage", 99, nullptr);
    tree.setProperty ("wordsOn", "yes", nullptr);
    tree.setProperty ("wordsConsonantLevel", "loud", nullptr);
    tree.setProperty ("wordsGlideMs", 1.0e30, nullptr);

    Kivo_ChoirAudioProcessor target;
    state::apply (target.getSoundState(), tree);
    EXPECT_EQ (target.getSungWords().getText(), "12.5");
    EXPECT_EQ (target.getSungWords().getLanguage(), 5);
    EXPECT_FLOAT_EQ (target.getWords().consonantLevel.load(), 0.0f);
    EXPECT_FLOAT_EQ (target.getWords().glideMs.load(), words::WordsInput::maxGlideMs);
    EXPECT_FLOAT_EQ (target.getParameterValue (params::Index::glide),
                     source.getParameterValue (params::Index::glide));
}

// Notes (seconds) under lyric events: a note at or after a new event sings it, an event's further
// syllables go to the next notes, a chord sings one syllable, and a note with none left continues
// the syllable between the melisma controller's on and off.
TEST (SungWordsRender, LyricEventsMakeTheLineAndMarkTheMelismas)
{
    const std::vector<render::TimedLyric> lyrics {
        { 0.0, "Ky-" }, { 1.0, "ri-" }, { 2.0, "e" }, { 4.0, "la li" }, { 6.5, "_" }
    };
    std::vector<render::TimedEvent> events;
    for (const double seconds : { 0.0, 1.0, 1.005, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0 })
    {
        events.push_back ({ seconds, juce::MidiMessage::noteOn (1, 60, 0.8f) });
        events.push_back ({ seconds + 0.5, juce::MidiMessage::noteOff (1, 60) });
    }
    const auto line = render::lineFromLyrics (lyrics, events, latin);
    EXPECT_EQ (line.count, 5); // Ky ri e la li

    std::vector<double> melismaNotes;
    bool held = false;
    for (const auto& e : events)
    {
        if (e.message.isControllerOfType (words::WordsInput::melismaController))
            held = e.message.getControllerValue() >= 64;
        else if (e.message.isNoteOn() && held)
            melismaNotes.push_back (e.seconds);
    }
    EXPECT_EQ (melismaNotes, (std::vector<double> { 3.0, 6.0, 7.0 }));
}

// The bright band (5 to 9 kHz) over the first 43 ms of a note: a hissed onset fills it, a hummed
// one does not, and at consonant level 0 a syllable sounds as its vowel alone.
TEST (SungWords, AHissedOnsetIsBrightAndAHummedOneIsNot)
{
    const auto onsetBrightness = [] (const char* text, float level)
    {
        H h;
        h.setParameter (params::Index::air, 0.0f);
        h.setParameter (params::Index::attack, 5.0f);
        h.processor.setWordsText (text, latin);
        h.processor.getWords().enabled = true;
        h.processor.getWords().consonantLevel = level;
        h.render();
        const auto start = h.left.size();
        h.render ({ H::on (48) });
        h.renderSeconds (0.3);
        return std::pair { bandEnergy (h.left, start, h.sampleRate, 5000.0, 9000.0, 11), h.left };
    };
    const auto [hissed, hissedSamples] = onsetBrightness ("[sa]", 1.0f);
    const auto [hummed, hummedSamples] = onsetBrightness ("[ma]", 1.0f);
    const auto [vowel, vowelSamples] = onsetBrightness ("[a]", 1.0f);
    EXPECT_GT (hissed, 100.0 * hummed);
    EXPECT_LT (hummed, vowel);
    EXPECT_EQ (onsetBrightness ("[sa]", 0.0f).second, vowelSamples);
    EXPECT_EQ (onsetBrightness ("[ta]", 0.0f).second, vowelSamples);
}

namespace
{
/** A host transport that plays or stops. */
struct Transport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        return info;
    }
    bool playing = false;
};
} // namespace

TEST (SungWords, TheTransportStartingGoesBackToTheFirstSyllable)
{
    H h;
    Transport transport;
    h.processor.setPlayHead (&transport);
    h.processor.setWordsText ("la li lu", latin);
    auto& words = h.processor.getWords();
    words.enabled = true;
    for (const int note : { 60, 62 })
    {
        h.render ({ H::on (note) });
        h.render ({ H::off (note) });
        h.renderSeconds (0.05);
    }
    EXPECT_EQ (words.currentSyllable.load(), 1);
    transport.playing = true; // starts: the next note sings the first syllable
    h.render();
    h.render ({ H::on (64) });
    EXPECT_EQ (words.currentSyllable.load(), 0);
    h.render ({ H::off (64) });
    h.renderSeconds (0.05);
    h.render ({ H::on (65) }); // still playing: no restart
    EXPECT_EQ (words.currentSyllable.load(), 1);
    h.processor.setPlayHead (nullptr);
}
