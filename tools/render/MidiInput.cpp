#include "MidiInput.h"

#include "RenderFiles.h"
#include "RenderWords.h"

#include <algorithm>

namespace render
{
namespace
{
constexpr int lyricEventType = 5;

/** Puts events (or lyrics) in time order, keeping the file's order among those at one time. */
template <typename Timed>
void sortByTime (std::vector<Timed>& timed)
{
    std::stable_sort (timed.begin(), timed.end(),
                      [] (const Timed& a, const Timed& b) { return a.seconds < b.seconds; });
}
} // namespace

bool loadMidiFile (const juce::File& file, std::vector<TimedEvent>& events, juce::String& error,
                   std::vector<TimedLyric>* lyrics)
{
    juce::MemoryBlock bytes;
    if (! readInputFile (file, maxMidiFileBytes, "MIDI file", bytes, error))
        return false;

    // The events as the file has them: JUCE can add a note-off before every repeated note-on,
    // which a host would not do, at a cost that grows with the square of the events.
    juce::MemoryInputStream stream (bytes, false);
    juce::MidiFile midi;
    int fileType = -1;
    if (! midi.readFrom (stream, false, &fileType))
    {
        error = "not a readable Standard MIDI File: " + file.getFullPathName();
        return false;
    }
    if (fileType != 0 && fileType != 1)
    {
        error = "only MIDI file types 0 and 1 can be played (this one is type " +
                juce::String (fileType) + ")";
        return false;
    }
    if (midi.getTimeFormat() <= 0)
    {
        error = "SMPTE-timed MIDI files are not supported: " + file.getFullPathName();
        return false;
    }

    midi.convertTimestampTicksToSeconds();

    events.clear();
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* holder : *midi.getTrack (t))
            if (! holder->message.isMetaEvent())
                events.push_back ({ holder->message.getTimeStamp(), holder->message });
            else if (lyrics != nullptr && holder->message.getMetaEventType() == lyricEventType)
                lyrics->push_back (
                    { holder->message.getTimeStamp(), holder->message.getTextFromTextMetaEvent() });

    sortByTime (events);
    if (lyrics != nullptr)
        sortByTime (*lyrics);
    return true;
}

std::vector<TimedEvent> demoPhrase()
{
    std::vector<TimedEvent> events;
    const auto add = [&events] (double seconds, juce::MidiMessage message) {
        events.push_back ({ seconds, message });
    };
    const auto chord = [&add] (double start, double length, std::initializer_list<int> notes)
    {
        for (const auto note : notes)
        {
            add (start, juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (96)));
            add (start + length, juce::MidiMessage::noteOff (1, note));
        }
    };

    chord (0.0, 1.9, { 48, 55, 60, 64 });
    chord (2.0, 1.9, { 45, 52, 57, 60 });
    chord (4.0, 1.9, { 41, 53, 57, 60 });
    chord (6.0, 2.9, { 43, 55, 59, 62, 67 });

    // The mod wheel sweeps the vowel up and back over the last chord.
    for (int step = 0; step <= 20; ++step)
    {
        const auto value = step <= 10 ? step * 12 : (20 - step) * 12;
        add (6.0 + step * 0.12, juce::MidiMessage::controllerEvent (1, 1, value));
    }

    sortByTime (events);
    return events;
}
} // namespace render
