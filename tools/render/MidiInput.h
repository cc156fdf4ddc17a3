#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

/** What a render plays: the events of a Standard MIDI File, or the built-in demo phrase. */
namespace render
{
/** One MIDI event at a time in seconds. */
struct TimedEvent
{
    double seconds = 0.0;
    juce::MidiMessage message;
};

struct TimedLyric;

/** Reads a Standard MIDI File (type 0 or 1) with its tempo map into one time-ordered list, and
    its lyric events into lyrics when given. Only a regular file of at most maxMidiFileBytes is
    read. */
bool loadMidiFile (const juce::File& file, std::vector<TimedEvent>& events, juce::String& error,
                   std::vector<TimedLyric>* lyrics = nullptr);

/** A short phrase that shows the instrument: chords, a melody, the mod wheel and a bend. */
std::vector<TimedEvent> demoPhrase();
} // namespace render
