#pragma once

#include "MidiInput.h"

#include "engine/Syllables.h"

/** The sung words of a render: a MIDI file's lyric events, or a line from the command line. */
namespace render
{
/** A lyric event (meta event type 5): its time and text. */
struct TimedLyric
{
    double seconds = 0.0;
    juce::String text;
};

/** The language index for a code ("la") or an English name ("Latin"), any case; -1 if none. */
int languageIndex (const juce::String& codeOrName);

/** The line the lyrics sing over the note-ons of events, and the events with the melisma
    controller around every note-on that continues a syllable. A note-on that starts at or after
    a new lyric event sings its first syllable; the event's further syllables go to the next
    note-ons; a note-on with none left continues the syllable sung, without a new onset. Note-ons
    within the engine's chord time of a starting note sing its syllable with it. */
words::Line lineFromLyrics (const std::vector<TimedLyric>& lyrics, std::vector<TimedEvent>& events,
                            int language);
} // namespace render
