/*
 * Turns the command-line words into an Options value and supplies the usage, help and version
 * texts. parseArguments walks the arguments once: flags set booleans, each option that takes a
 * value consumes the next word and checks its range, and every other word is collected as a file
 * name. Help and version return at once, skipping all later checks. The collected names are then
 * sorted by count into an output path alone or a MIDI path plus an output path. A repeated option
 * simply overwrites its earlier value.
 */
#include "RenderOptions.h"

#include "RenderFiles.h"
#include "RenderWords.h"

#include <cmath>

namespace render
{
namespace
{
// Accepts only unsigned plain decimal text, so "-1", "+2", "1e3" and " 5" all fail before any
// conversion; the finiteness test guards against a digit string too long for a double.
bool parsePositiveNumber (const juce::String& text, double& value)
{
    // The emptiness test is needed because an empty value contains no forbidden character and
    // would otherwise pass.
    if (! text.containsOnly ("0123456789.") || text.isEmpty())
        return false;
    value = text.getDoubleValue();
    return std::isfinite (value) && value >= 0.0;
}
} // namespace

juce::String usage()
{
    return "usage: vozoz-render [options] [in.mid] out.wav\n"
           "       vozoz-render [options] song.mid";
}

juce::String help()
{
    return usage() +
           "\n"
           "\n"
           "Plays a Standard MIDI File (type 0 or 1, tempo map honoured) or, without one, a short\n"
           "demo phrase through Vozoz and writes the result to a WAV file. Prints peak, RMS,\n"
           "clipped and non-finite samples and the real-time factor.\n"
           "\n"
           "files:\n"
           "  in.mid out.wav        renders in.mid into out.wav\n"
           "  song.mid              an existing MIDI file alone (known by its contents, not its\n"
           "                        name) is rendered to the same name with .wav: song.wav\n"
           "  out.wav               any other name alone is the output of the demo phrase\n"
           "  -                     as the output: the WAV goes to standard output (never a\n"
           "                        terminal) and the figures to standard error; ./- names a\n"
           "                        file called -\n"
           "The output appears only when it is complete; on any failure (a full disk) an\n"
           "existing file keeps its contents. An existing output is replaced only when it is a\n"
           "WAV file or empty, unless --force. Never written: the MIDI file itself, a folder, a\n"
           "device, a FIFO or a socket. A render with NaN or infinite samples fails and writes\n"
           "no file.\n"
           "\n"
           "options:\n"
           "  --sample-rate HZ      sample rate, 8000 to 384000 (default 48000)\n"
           "  --block SAMPLES       samples per processing block, 1 to 8192 (default 256)\n"
           "  --preset FILE|NAME    a preset (.choir file) or a factory sound's name to play with\n"
           "                        (default: the plug-in's default sound)\n"
           "  --tail SECONDS        time rendered after the last event, 0 to 600 (default 3)\n"
           "  --bits 32|24|16       32-bit float, or 24- or 16-bit integer samples (default 32)\n"
           "  --max-length SECONDS  longest render allowed, a guard against damaged MIDI files\n"
           "                        (default 3600)\n"
           "  --words TEXT          sing this line of words, hyphens between syllables (default:\n"
           "                        the MIDI file's lyric events, else the preset's words)\n"
           "  --language LANG       the words' language: la, it, en, de, fr, es or their English\n"
           "                        names (default: the preset's, Latin)\n"
           "  --force               replace an existing output that is not a WAV file\n"
           "  -q, --quiet           print nothing but errors (no figures, no progress bar)\n"
           "  -h, --help            show this help and exit\n"
           "  --version             show the version and exit\n"
           "  --                    what follows is a file name, even if it starts with '-'\n"
           "\n"
           "A render longer than 30 s shows a progress bar when standard error is a terminal.\n"
           "\n"
           "exit status:\n"
           "  0                     done\n"
           "  1                     failed: unreadable input, full disk, output not finite, a\n"
           "                        render longer than --max-length\n"
           "  2                     usage error: a bad option, an output that may not be\n"
           "                        written\n";
}

juce::String version()
{
    return juce::String ("vozoz-render ") + VOZOZ_VERSION;
}

std::optional<Options> parseArguments (const juce::StringArray& args, juce::String& error)
{
    Options options;
    juce::StringArray positional;
    bool optionsEnded = false;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // The standard stream name is tested here, ahead of the option checks, so "-" is never
        // taken for an option. Once "--" has been seen, even a later "--" or "--help" is collected
        // as a file name.
        if (optionsEnded || ! arg.startsWith ("-") || arg == standardStreamName)
        {
            positional.add (arg);
            continue;
        }

        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        // Returning here skips every later argument and the file-name count, so "--help --bogus"
        // shows help, while "--bogus --help" still fails on the unknown option first.
        if (arg == "--help" || arg == "-h")
        {
            options.showHelp = true;
            return options;
        }
        if (arg == "--version")
        {
            options.showVersion = true;
            return options;
        }
        if (arg == "--force")
        {
            options.force = true;
            continue;
        }
        if (arg == "--quiet" || arg == "-q")
        {
            options.quiet = true;
            continue;
        }

        // Each name here consumes the following word as its value even when that word starts with
        // '-', so "--words -a-ve" sets the words to "-a-ve".
        const juce::StringArray withValue {
            "--sample-rate", "--block",      "--tail",  "--bits",
            "--preset",      "--max-length", "--words", "--language"
        };
        if (! withValue.contains (arg))
        {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        // An option that is the last argument, such as a trailing "--tail", has no value to
        // consume.
        if (i + 1 >= args.size())
        {
            error = "missing value after " + arg;
            return std::nullopt;
        }
        // The pre-increment moves past the value, so the loop never sees it as an option or a file
        // name.
        const auto value = args[++i];
        double number = 0.0;

        if (arg == "--sample-rate")
        {
            if (! parsePositiveNumber (value, number) || number < 8000.0 || number > 384000.0)
            {
                error = "--sample-rate must be between 8000 and 384000";
                return std::nullopt;
            }
            options.sampleRate = number;
        }
        else if (arg == "--block")
        {
            // Only digits are allowed, so "256.0" and "-1" fail; an empty value passes the digit
            // test but gives 0, which the lower bound rejects.
            if (! value.containsOnly ("0123456789") || value.getIntValue() < 1 ||
                value.getIntValue() > 8192)
            {
                error = "--block must be a whole number between 1 and 8192";
                return std::nullopt;
            }
            options.blockSize = value.getIntValue();
        }
        else if (arg == "--tail")
        {
            // Unlike --max-length, a tail of 0 is allowed and means nothing is rendered after the
            // last event.
            if (! parsePositiveNumber (value, number) || number > 600.0)
            {
                error = "--tail must be a number of seconds between 0 and 600";
                return std::nullopt;
            }
            options.tailSeconds = number;
        }
        else if (arg == "--bits")
        {
            // The comparison is on the exact text, so "032" or "24.0" is refused even though it
            // would convert to an allowed number.
            if (value != "32" && value != "24" && value != "16")
            {
                error = "--bits must be 32, 24 or 16";
                return std::nullopt;
            }
            options.bitsPerSample = value.getIntValue();
        }
        else if (arg == "--max-length")
        {
            // parsePositiveNumber accepts 0, so zero has to be refused separately here.
            if (! parsePositiveNumber (value, number) || number <= 0.0)
            {
                error = "--max-length must be a positive number of seconds";
                return std::nullopt;
            }
            options.maxSeconds = number;
        }
        else if (arg == "--words")
        {
            options.words = value;
        }
        else if (arg == "--language")
        {
            // languageIndex returns -1 for an unknown name, the same value that otherwise means
            // the preset's language, so the result is tested after the assignment.
            options.language = languageIndex (value);
            if (options.language < 0)
            {
                error = "--language must be one of la, it, en, de, fr, es (or Latin, Italian, "
                        "English, German, French, Spanish)";
                return std::nullopt;
            }
        }
        else
        {
            // Only --preset can reach this branch: withValue has eight names, and the other seven
            // are handled above.
            options.presetPath = value;
        }
    }

    // Options and names may be mixed in any order, so "out.wav --tail 1" gives one name. Option
    // values are never counted here; "--preset x.choir a.mid b.wav" gives two names, a.mid and
    // b.wav.
    if (positional.size() == 1)
    {
        options.outputPath = positional[0];
    }
    else if (positional.size() == 2)
    {
        options.midiPath = positional[0];
        options.outputPath = positional[1];
    }
    else
    {
        error = positional.isEmpty() ? "no output file given" : "too many file names";
        return std::nullopt;
    }

    return options;
}
} // namespace render
