#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The command line of the renderer: its options, their parsing and the texts that explain them. */
namespace render
{
struct Options
{
    double sampleRate = 48000.0;
    int blockSize = 256;
    double tailSeconds = 3.0;
    int bitsPerSample = 32;
    double maxSeconds = 3600.0;
    juce::String presetPath;
    juce::String midiPath;
    juce::String outputPath;
    bool force = false; // replace an existing output that is not a WAV
    bool quiet = false; // print nothing but errors
    juce::String words; // --words: the line to sing, with the words on
    int language = -1;  // --language: an index of words::languageCodes, or -1 (the preset's)
    bool showHelp = false;
    bool showVersion = false;
};

/** Parses the command line (without the program name). On failure returns nothing and sets error.
    Words that start with '-' are options, never file names, up to a "--" that ends the options;
    "-" alone is a name (standard output). One name is put in outputPath; which file it really is
    is settled by resolveFiles. With --help (-h) or --version nothing else is needed or checked. */
std::optional<Options> parseArguments (const juce::StringArray& args, juce::String& error);

/** The one-line usage, for error messages. */
juce::String usage();

/** What --help prints: every option with its default. */
juce::String help();

/** What --version prints. */
juce::String version();
} // namespace render
