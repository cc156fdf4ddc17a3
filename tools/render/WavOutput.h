#pragma once

#include "state/SafeFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iosfwd>
#include <memory>

namespace render
{
/** A stereo WAV being written, to a file or to a stream such as standard output.

    A file is written beside its target and replaces it only once every byte is on the disk: on
    any failure (a full disk, say) the target keeps its old contents and no temporary file stays
    behind. A stream cannot go back to fill in the header at the end, so the header it gets first
    already holds the final length, which the caller gives. */
class WavOutput
{
public:
    /** Writes to a file; nothing changes there before finish(). */
    WavOutput (const juce::File& target, double sampleRate, int bitsPerSample);
    /** Writes a WAV of exactly totalFrames frames to a stream. */
    WavOutput (std::ostream& stream, double sampleRate, int bitsPerSample, juce::int64 totalFrames);
    ~WavOutput();

    WavOutput (const WavOutput&) = delete;
    WavOutput& operator= (const WavOutput&) = delete;

    /** False when the file could not be created; getError() says why. */
    bool openedOk() const noexcept { return writer != nullptr; }
    bool writesToStream() const noexcept { return stream != nullptr; }

    /** Appends the first numSamples of two channels. On failure getError() says why and a file
        is left as it was. */
    bool write (const juce::AudioBuffer<float>& buffer, int numSamples);

    /** Completes the WAV: a file is moved into place, a stream flushed. True only when every
        write reached its destination. */
    bool finish();

    const juce::String& getError() const noexcept { return error; }

private:
    class HeaderFirstStream;

    void open (juce::OutputStream& destination, double sampleRate, int bitsPerSample);

    std::unique_ptr<files::AtomicWriter> file;
    std::unique_ptr<HeaderFirstStream> stream;
    std::unique_ptr<juce::AudioFormatWriter> writer; // after what it writes to: destroyed first
    juce::String error;
    bool finished = false;
};

/** The header JUCE's WAV writer gives a stereo WAV of this length (exposed for tests). */
juce::MemoryBlock wavHeader (double sampleRate, int bitsPerSample, juce::int64 totalFrames);
} // namespace render
