/*
 * Settles which MIDI file a render reads and where its WAV goes, and reads input files with
 * messages that name them. It looks at the disk only through stat calls and short non-blocking
 * reads of regular files. resolveFiles turns the option names into a Files value, or fills a
 * FileProblem through refuse and marks command errors as usage errors. MIDI and WAV files are
 * recognised by the header bytes that readFileStart returns. readInputFile turns the outcomes of
 * files::readRegularFile into messages, and describeSpecial names what a non-regular path is.
 */
#include "RenderFiles.h"

#include "RenderJob.h"
#include "state/SafeFile.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace render
{
namespace
{
namespace fs = std::filesystem;

// The first 12 bytes hold "RIFF" or "RF64" at offset 0 and "WAVE" at offset 8.
constexpr size_t riffHeaderBytes = 12;

fs::path pathOf (const juce::File& file)
{
    return fs::path (file.getFullPathName().toStdString());
}

// The size check comes first, so memcmp never reads past the block. A block too short for the text
// gives false.
bool startsWith (const juce::MemoryBlock& bytes, size_t offset, const char* text)
{
    const auto length = std::strlen (text);
    return bytes.getSize() >= offset + length &&
           std::memcmp (bytes.begin() + offset, text, length) == 0;
}

bool isMidiFile (const juce::File& file)
{
    // A MIDI file is recognised by its "MThd" chunk tag, whatever its extension.
    return startsWith (readFileStart (file, 4), 0, "MThd");
}

/** A WAV, or an empty file: either may be replaced without --force. */
bool mayBeReplaced (const juce::File& file)
{
    const auto start = readFileStart (file, riffHeaderBytes);
    // An empty start means the path is not a regular file, cannot be read, or is a zero-length
    // file. Only the last of these may be replaced.
    if (start.isEmpty())
        return file.getSize() == 0;
    return (startsWith (start, 0, "RIFF") || startsWith (start, 0, "RF64")) &&
           startsWith (start, 8, "WAVE");
}

/** What a path that is not a regular file is, in words; empty for a regular file. */
juce::String describeSpecial (fs::file_type type)
{
    switch (type)
    {
        case fs::file_type::regular:
            return {};
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::fifo:
            return "a FIFO (named pipe)";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

bool isTheSameFile (const juce::File& a, const juce::File& b)
{
    std::error_code ec;
    // equivalent follows links. The error_code form gives false for a missing path instead of
    // throwing.
    return a == b || fs::equivalent (pathOf (a), pathOf (b), ec);
}

// Lets each check set the problem and return nullopt in one statement.
std::optional<Files> refuse (FileProblem& problem, const juce::String& message, bool usageError)
{
    problem = { message, usageError };
    return std::nullopt;
}
} // namespace

std::optional<Files> resolveFiles (const Options& options, FileProblem& problem)
{
    const auto here = juce::File::getCurrentWorkingDirectory();
    Files files;
    auto outputName = options.outputPath;

    if (options.midiPath == standardStreamName)
        return refuse (problem, "the MIDI file cannot come from standard input; name the file",
                       true);

    if (options.midiPath.isNotEmpty())
    {
        files.midi = here.getChildFile (options.midiPath);
    }
    else if (outputName != standardStreamName && isMidiFile (here.getChildFile (outputName)))
    {
        // One existing MIDI file alone: render it beside itself.
        files.midi = here.getChildFile (outputName);
        // For example, song.mid becomes song.wav beside it.
        const auto wav = files.midi.withFileExtension (".wav");
        // The name stays the same only when the MIDI file already ends in .wav, and rendering it
        // would then overwrite its own input.
        if (wav == files.midi)
            return refuse (problem,
                           files.midi.getFullPathName() +
                               " is a MIDI file already named .wav; name the output as well: "
                               "vozoz-render " +
                               outputName + " out.wav",
                           true);
        // From here on the derived path is treated exactly like a named output.
        outputName = wav.getFullPathName();
    }

    // Standard output skips every disk check below.
    if (outputName == standardStreamName)
    {
        files.toStandardOutput = true;
        return files;
    }

    files.output = here.getChildFile (outputName);
    const auto& output = files.output;
    std::error_code ec;
    // status follows links. A missing path gives not_found, and other failures give none or
    // unknown, with the reason in ec.
    const auto type = fs::status (pathOf (output), ec).type();

    if (type == fs::file_type::not_found)
    {
        // A new file needs an existing parent folder. A missing one counts as a failure, not a
        // usage error.
        if (! output.getParentDirectory().isDirectory())
            return refuse (problem,
                           "the output folder does not exist: " +
                               output.getParentDirectory().getFullPathName(),
                           false);
        return files;
    }
    if (type == fs::file_type::none || type == fs::file_type::unknown)
        return refuse (problem,
                       "cannot look at the output " + output.getFullPathName() + ": " +
                           juce::String (ec.message()),
                       false);

    // Folders, devices, FIFOs and sockets are refused before any of their bytes are read.
    const auto special = describeSpecial (type);
    if (special.isNotEmpty())
        return refuse (problem,
                       "the output " + output.getFullPathName() + " is " + special +
                           "; name a file to write the WAV into",
                       true);
    // This check runs only when a MIDI file is set; the demo phrase has none.
    if (files.midi != juce::File() && isTheSameFile (files.midi, output))
        return refuse (problem,
                       "the output " + output.getFullPathName() +
                           " is the MIDI file being rendered; name another output",
                       true);
    // --force skips the header check, so any regular file may be overwritten.
    if (! options.force && ! mayBeReplaced (output))
        return refuse (problem,
                       output.getFullPathName() +
                           " exists and is not a WAV file; --force replaces it anyway",
                       true);
    return files;
}

// Every outcome except ok leaves a message and returns false.
bool readInputFile (const juce::File& file, juce::int64 maxBytes, const juce::String& what,
                    juce::MemoryBlock& bytes, juce::String& error)
{
    const auto name = file.getFullPathName();
    switch (files::readRegularFile (file, maxBytes, bytes))
    {
        case files::ReadOutcome::ok:
            return true;
        case files::ReadOutcome::missing:
            error = "cannot find the " + what + " " + name;
            break;
        case files::ReadOutcome::notARegularFile:
        {
            std::error_code ec;
            // The path is examined again only to name what kind of non-regular file it is.
            const auto kind = describeSpecial (fs::status (pathOf (file), ec).type());
            error = "cannot read the " + what + " " + name + ": it is " +
                    (kind.isNotEmpty() ? kind : "not a regular file");
            break;
        }
        case files::ReadOutcome::tooLarge:
            error = "cannot read the " + what + " " + name + ": larger than " +
                    juce::File::descriptionOfSizeInBytes (maxBytes) + ", too large to be one";
            break;
        case files::ReadOutcome::failed:
            error = "cannot read the " + what + " " + name;
            break;
    }
    return false;
}

juce::MemoryBlock readFileStart (const juce::File& file, size_t count)
{
    const auto path = file.getFullPathName().toRawUTF8();
    struct stat info
    {
    };
    // stat runs before open, so a non-regular path is never opened.
    if (file == juce::File() || ::stat (path, &info) != 0 || ! S_ISREG (info.st_mode))
        return {};

    // O_NONBLOCK means a FIFO put at the path after the stat cannot make open or read wait.
    const auto fd = ::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    juce::MemoryBlock bytes (count, true);
    auto got = ::ssize_t { -1 };
    // fstat checks that the opened descriptor is still a regular file, since the path may have
    // changed between stat and open.
    if (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode))
        got = ::read (fd, bytes.getData(), count);
    ::close (fd);
    // A single read may return fewer than count bytes. The block is trimmed to what arrived, and
    // an error (−1) or end of file gives an empty block.
    bytes.setSize (got > 0 ? static_cast<size_t> (got) : 0);
    return bytes;
}
} // namespace render
