#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Which files a render reads and writes, decided from the command line and what is on disk. */
namespace render
{
struct Options;

/** The name that stands for standard output. */
inline constexpr const char* standardStreamName = "-";

/** A MIDI file larger than this is refused unread. */
inline constexpr juce::int64 maxMidiFileBytes = juce::int64 { 64 } << 20;

struct Files
{
    juce::File midi;   // none: the demo phrase
    juce::File output; // none when the WAV goes to standard output
    bool toStandardOutput = false;
};

/** Why the files could not be settled. A usage error is a command the renderer refuses whatever
    the state of the disk; anything else is a failure. */
struct FileProblem
{
    juce::String message;
    bool usageError = false;
};

/** Settles the input and the output of the file names in the options.

    Two names are the MIDI file and the output. One name is the output and the demo phrase plays,
    unless it names an existing Standard MIDI File (known by its first bytes, whatever its name):
    that file is rendered to its own name with ".wav". "-" as the output is standard output.

    The output is refused when it is the MIDI file (after following links), a folder, a device, a
    FIFO or a socket, and, unless options.force, when it is an existing file that is neither a
    WAV nor empty. Nothing is opened for more than a look at its first bytes, and only a regular
    file at that, so no special file can block or exhaust the renderer here. */
std::optional<Files> resolveFiles (const Options& options, FileProblem& problem);

/** Reads a whole input file (a MIDI file or a preset) of at most maxBytes that must be a regular
    file after following links; false with a message naming it as `what` otherwise. */
bool readInputFile (const juce::File& file, juce::int64 maxBytes, const juce::String& what,
                    juce::MemoryBlock& bytes, juce::String& error);

/** Up to count bytes from the start of a regular file (after following links), without blocking;
    empty for anything else or what cannot be read. */
juce::MemoryBlock readFileStart (const juce::File& file, size_t count);
} // namespace render
