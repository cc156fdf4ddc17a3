/*
 * Tests for the command-line renderer's file handling. parseArguments and resolveFiles decide the
 * MIDI input and WAV output from what is on disk. run ties parsing, rendering and writing together
 * and returns 0 on success, 1 on a failure and 2 on a usage refusal. The output is written in
 * steps that end in a rename, and filechecks::FailingStep makes any one step fail. The tests then
 * check that the old WAV and the folder listing are unchanged, that standard output gets the same
 * bytes as a file, and that the Meter finds and silences non-finite samples. Each test works in
 * its own TempFolder, which is deleted when the test ends.
 */
#include "RenderFiles.h"
#include "RenderJob.h"
#include "support/FileChecks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Owns a unique folder in the system temp area and deletes it, with everything inside, when it
// goes out of scope, so a failed ASSERT still cleans up.
struct TempFolder
{
    // folder is set from createTempFile before this body runs, so the directory is created at that
    // fresh path.
    TempFolder() { folder.createDirectory(); }
    ~TempFolder() { folder.deleteRecursively(); }
    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    /** Everything in the folder, hidden files too. */
    std::set<juce::String> names() const
    {
        // Only the folder's own entries are listed, not those in subfolders. A temporary file left
        // behind by a failed write would show up here and break the expected set.
        std::set<juce::String> result;
        for (const auto& entry :
             folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            result.insert (entry.getFileName());
        return result;
    }
    juce::File folder = juce::File::createTempFile ("vozoz-render-files");
};

// Runs the tool in this process, with string streams in place of standard output and standard
// error, and returns its exit code.
int runTool (const juce::StringArray& args, std::string& out, std::string& err)
{
    std::ostringstream o, e;
    const auto code = render::run (args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

/** A type 0 file with one short note. */
void writeMidiFile (const juce::File& file)
{
    // The note-on is at tick 0 and the note-off at tick 240, half of the 480 ticks per quarter
    // note. At 120 bpm that is 0.25 s, which the length check below relies on.
    juce::MidiMessageSequence notes;
    notes.addEvent (juce::MidiMessage::noteOn (1, 60, static_cast<juce::uint8> (100)), 0);
    notes.addEvent (juce::MidiMessage::noteOff (1, 60), 240);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (480);
    midi.addTrack (notes);
    // JUCE's FileOutputStream appends to an existing file, so the old file is removed first to
    // keep an earlier file's bytes from staying in front.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    // The second argument asks for a type 0 file.
    ASSERT_TRUE (midi.writeTo (stream, 0));
}

juce::MemoryBlock contents (const juce::File& file)
{
    // Stays empty when the file cannot be read.
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

/** A WAV header with some bytes after it, as an earlier render left it. */
const juce::String olderWav ("RIFF\x10\x20\x30\x40WAVE an older render");

/** A socket file in the folder (bound, then closed: the file stays). */
bool makeSocket (const juce::File& file)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();
    // sun_path must hold the path and a terminating zero, so a path that fills it is refused. The
    // zero-initialised address supplies the terminator.
    if (path.size() >= sizeof (address.sun_path))
        return false;
    std::copy (path.begin(), path.end(), address.sun_path);
    const auto fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file on disk, and closing the descriptor leaves that file in place.
    const auto bound =
        fd >= 0 && ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
    if (fd >= 0)
        ::close (fd);
    return bound;
}

/** Renders through the plug-in, with a NaN and two infinities in the first block. */
struct PoisonedProcessor : Kivo_ChoirAudioProcessor
{
    using Kivo_ChoirAudioProcessor::processBlock;
    // Runs the real processor first, then poisons only the first block that has at least three
    // samples. It writes NaN at channel 0 sample 0, +inf at channel 1 sample 1 and -inf at channel
    // 0 sample 2. Later blocks pass unchanged.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        Kivo_ChoirAudioProcessor::processBlock (buffer, midi);
        if (! poisoned && buffer.getNumSamples() >= 3)
        {
            buffer.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
            buffer.setSample (1, 1, std::numeric_limits<float>::infinity());
            buffer.setSample (0, 2, -std::numeric_limits<float>::infinity());
            poisoned = true;
        }
    }
    bool poisoned = false;
};
} // namespace

// Each case parses its arguments and calls resolveFiles. A refusal must carry part of the expected
// message and the expected usageError flag. An accepted case must give the expected MIDI file
// (empty for the demo phrase), output file and standard-output flag.
TEST (RenderFiles, TheCommandLineSettlesInputAndOutputFromWhatIsOnDisk)
{
    TempFolder temp;
    writeMidiFile (temp.file ("song.mid"));
    writeMidiFile (temp.file ("tune"));         // a MIDI file without an extension
    writeMidiFile (temp.file ("misnamed.wav")); // a MIDI file named like its own WAV
    // link.mid is a symbolic link and hard.mid a hard link to song.mid, so both reach the same
    // file by another name.
    temp.file ("song.mid").createSymbolicLink (temp.file ("link.mid"), true);
    ASSERT_EQ (::link (temp.file ("song.mid").getFullPathName().toRawUTF8(),
                       temp.file ("hard.mid").getFullPathName().toRawUTF8()),
               0);
    temp.file ("old.wav").replaceWithText (olderWav);
    temp.file ("notes.txt").replaceWithText ("my notes");
    temp.file ("empty.dat").create();
    temp.file ("folder").createDirectory();
    ASSERT_EQ (::mkfifo (temp.file ("fifo").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (makeSocket (temp.file ("socket")));
    // zero-link reaches a device through a symbolic link, so the device check has to follow links.
    juce::File ("/dev/zero").createSymbolicLink (temp.file ("zero-link"), true);

    struct Case
    {
        juce::StringArray args;
        const char* midi;   // "" for the demo phrase
        const char* output; // "-" for standard output
        const char* error;  // when refused: part of the message
        bool usageError;
    };
    // From the rows: a lone MIDI file renders beside itself with a .wav extension, and a lone
    // non-MIDI name becomes the output for the demo phrase. An existing output is replaced without
    // --force only if it holds a WAV or nothing.
    const Case cases[] = {
        // What the names mean.
        { { "song.mid" }, "song.mid", "song.wav", nullptr, false },
        { { "tune" }, "tune", "tune.wav", nullptr, false },
        { { "link.mid" }, "link.mid", "link.wav", nullptr, false },
        { { "new.wav" }, "", "new.wav", nullptr, false },
        { { "old.wav" }, "", "old.wav", nullptr, false },
        { { "empty.dat" }, "", "empty.dat", nullptr, false },
        { { "song.mid", "old.wav" }, "song.mid", "old.wav", nullptr, false },
        { { "--force", "notes.txt" }, "", "notes.txt", nullptr, false },
        { { "song.mid", "--force", "song.txt" }, "song.mid", "song.txt", nullptr, false },
        { { "-" }, "", "-", nullptr, false },
        { { "song.mid", "-" }, "song.mid", "-", nullptr, false },
        // The MIDI file is never its own output, whatever the name it goes by.
        { { "song.mid", "song.mid" }, nullptr, nullptr, "is the MIDI file being rendered", true },
        { { "song.mid", "link.mid" }, nullptr, nullptr, "is the MIDI file being rendered", true },
        { { "link.mid", "hard.mid" }, nullptr, nullptr, "is the MIDI file being rendered", true },
        { { "--force", "hard.mid", "song.mid" }, nullptr, nullptr, "is the MIDI file", true },
        { { "misnamed.wav" }, nullptr, nullptr, "already named .wav", true },
        // Other files are replaced only when they hold a WAV, or nothing.
        { { "notes.txt" }, nullptr, nullptr, "is not a WAV file; --force", true },
        { { "song.mid", "notes.txt" }, nullptr, nullptr, "is not a WAV file", true },
        { { "old.wav", "tune" }, nullptr, nullptr, "is not a WAV file", true },
        // Special files, never written, not even with --force.
        { { "folder" }, nullptr, nullptr, "is a folder", true },
        { { "--force", "song.mid", "folder" }, nullptr, nullptr, "is a folder", true },
        { { "fifo" }, nullptr, nullptr, "is a FIFO", true },
        { { "song.mid", "fifo" }, nullptr, nullptr, "is a FIFO", true },
        { { "socket" }, nullptr, nullptr, "is a socket", true },
        { { "--force", "/dev/full" }, nullptr, nullptr, "is a device", true },
        { { "song.mid", "zero-link" }, nullptr, nullptr, "is a device", true },
        { { "-", "out.wav" }, nullptr, nullptr, "standard input", true },
        // A failure, not a usage error: the folder may appear later.
        { { "no/such/folder/out.wav" }, nullptr, nullptr, "folder does not exist", false },
    };

    // Turns a table name into a path in the temp folder, leaving "-" and absolute paths such as
    // /dev/full as they are.
    const auto fullName = [&temp] (const juce::String& name)
    { return name == "-" || name.startsWith ("/") ? name : temp.file (name).getFullPathName(); };
    for (const auto& c : cases)
    {
        const auto label = c.args.joinIntoString (" ");
        juce::StringArray args;
        for (const auto& arg : c.args)
            args.add (arg.startsWith ("--") ? arg : fullName (arg));

        juce::String error;
        const auto options = render::parseArguments (args, error);
        // Every case must parse, so any refusal here comes from resolveFiles.
        ASSERT_TRUE (options.has_value()) << label << ": " << error;
        render::FileProblem problem;
        const auto files = render::resolveFiles (*options, problem);

        if (c.error != nullptr)
        {
            ASSERT_FALSE (files.has_value()) << label;
            EXPECT_TRUE (problem.message.contains (c.error)) << label << ": " << problem.message;
            EXPECT_EQ (problem.usageError, c.usageError) << label;
            continue;
        }
        ASSERT_TRUE (files.has_value()) << label << ": " << problem.message;
        // An empty midi entry in the table stands for a default File, meaning the demo phrase is
        // rendered.
        EXPECT_EQ (files->midi, juce::String (c.midi).isEmpty() ? juce::File() : temp.file (c.midi))
            << label;
        EXPECT_EQ (files->toStandardOutput, juce::String (c.output) == "-") << label;
        EXPECT_EQ (files->output,
                   files->toStandardOutput ? juce::File() : juce::File (fullName (c.output)))
            << label;
    }
}

TEST (RenderFiles, OneMidiFileRendersBesideItselfAndRefusalsTouchNothing)
{
    TempFolder temp;
    writeMidiFile (temp.file ("song.mid"));
    temp.file ("notes.txt").replaceWithText ("my notes");
    const auto midi = contents (temp.file ("song.mid"));

    std::string out, err;
    // A 0.1 s tail keeps the render short.
    ASSERT_EQ (runTool ({ "--tail", "0.1", temp.file ("song.mid").getFullPathName() }, out, err), 0)
        << err;
    EXPECT_EQ (contents (temp.file ("song.mid")), midi);
    EXPECT_NE (out.find ("wrote " + temp.file ("song.wav").getFullPathName().toStdString()),
               std::string::npos)
        << out;
    // The expected length is the 0.25 s note plus the 0.1 s tail at 48 kHz: 0.35 × 48000 = 16800
    // frames.
    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (
        new juce::FileInputStream (temp.file ("song.wav")), true));
    ASSERT_NE (reader, nullptr);
    // The note ends after a beat at 120 bpm; the tail follows.
    EXPECT_EQ (reader->lengthInSamples,
               static_cast<juce::int64> (std::ceil ((0.25 + 0.1) * 48000.0)));

    // Two refusals follow: the MIDI file as its own output, and a non-WAV output without --force.
    // Each must exit 2 and print nothing to standard output.
    for (const auto& args : { juce::StringArray { temp.file ("song.mid").getFullPathName(),
                                                  temp.file ("song.mid").getFullPathName() },
                              juce::StringArray { temp.file ("notes.txt").getFullPathName() } })
    {
        EXPECT_EQ (runTool (args, out, err), 2) << args.joinIntoString (" ");
        EXPECT_TRUE (out.empty()) << out;
    }
    EXPECT_EQ (contents (temp.file ("song.mid")), midi);
    EXPECT_EQ (temp.file ("notes.txt").loadFileAsString(), "my notes");
    // The folder must hold only the two inputs and the one WAV, with no temporary file left by the
    // refused runs.
    EXPECT_EQ (temp.names(), (std::set<juce::String> { "song.mid", "song.wav", "notes.txt" }));
}

TEST (RenderFiles, SpecialFilesAsPresetOrMidiInputAreRefusedAtOnce)
{
    TempFolder temp;
    writeMidiFile (temp.file ("song.mid"));
    ASSERT_EQ (::mkfifo (temp.file ("fifo.choir").getFullPathName().toRawUTF8(), 0600), 0);
    juce::File ("/dev/zero").createSymbolicLink (temp.file ("zero.choir"), true);
    temp.file ("folder.choir").createDirectory();
    // Sparse files that claim gigabytes without taking the disk.
    for (const auto* name : { "huge.choir", "huge.mid" })
    {
        // truncate stretches the empty file to 1 GiB (1 << 30 bytes) as a sparse file. The
        // one-second limit below holds only if the size is refused before the file is read.
        ASSERT_TRUE (temp.file (name).create());
        ASSERT_EQ (
            ::truncate (temp.file (name).getFullPathName().toRawUTF8(), juce::int64 { 1 } << 30),
            0);
    }

    struct Case
    {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        { "/dev/zero", "is a device" }, { "zero.choir", "is a device" },
        { "fifo.choir", "is a FIFO" },  { "folder.choir", "is a folder" },
        { "huge.choir", "too large" },  { "missing.choir", "cannot find" },
    };
    const auto output = temp.file ("out.wav").getFullPathName();
    for (const auto& c : cases)
    {
        // Absolute paths such as /dev/zero are used as given.
        const auto path =
            juce::String (c.file).startsWith ("/") ? c.file : temp.file (c.file).getFullPathName();
        // Each bad file is tried once as --preset and once as the MIDI input. In the MIDI run
        // huge.choir is swapped for huge.mid, so the size limit is checked on a MIDI file too.
        for (const auto& args :
             { juce::StringArray { "--preset", path, temp.file ("song.mid").getFullPathName(),
                                   output },
               juce::StringArray { path == temp.file ("huge.choir").getFullPathName()
                                       ? temp.file ("huge.mid").getFullPathName()
                                       : path,
                                   output } })
        {
            const auto label = args.joinIntoString (" ");
            const auto started = std::chrono::steady_clock::now();
            std::string out, err;
            EXPECT_EQ (runTool (args, out, err), 1) << label;
            // Reading /dev/zero never ends, and opening a FIFO blocks until a writer appears.
            // Finishing within a second shows these files are refused before any read.
            EXPECT_LT (std::chrono::steady_clock::now() - started, std::chrono::seconds (1))
                << label;
            EXPECT_NE (err.find (c.says), std::string::npos) << label << ": " << err;
            // The message must say which input was at fault.
            EXPECT_NE (err.find (args[0] == "--preset" ? "the preset" : "the MIDI file"),
                       std::string::npos)
                << label << ": " << err;
        }
    }
    // None of the refusals may create the output file.
    EXPECT_FALSE (temp.file ("out.wav").exists());
}

TEST (RenderFiles, AFailedWriteLeavesTheOldWavAndNoTemporaryFile)
{
    TempFolder temp;
    writeMidiFile (temp.file ("song.mid"));
    const auto wav = temp.file ("old.wav");

    // Each step of writing the output is made to fail in turn.
    for (const auto step : { files::Step::open, files::Step::write, files::Step::flush,
                             files::Step::sync, files::Step::close, files::Step::rename })
    {
        wav.replaceWithText (olderWav);
        std::string out, err;
        {
            // While this object lives, the chosen step fails with a no-space error, as the
            // expected message below shows.
            const filechecks::FailingStep failure (step);
            EXPECT_EQ (runTool ({ "--tail", "0.1", temp.file ("song.mid").getFullPathName(),
                                  wav.getFullPathName() },
                                out, err),
                       1)
                << static_cast<int> (step);
        }
        EXPECT_EQ (wav.loadFileAsString(), olderWav) << static_cast<int> (step);
        EXPECT_NE (err.find ("No space left on device"), std::string::npos)
            << static_cast<int> (step) << ": " << err;
        EXPECT_EQ (out.find ("wrote"), std::string::npos) << out;
        // The listing must match exactly, so a temporary file left by any failed step is caught.
        EXPECT_EQ (temp.names(), (std::set<juce::String> { "song.mid", "old.wav" }))
            << static_cast<int> (step);
    }
}

TEST (RenderFiles, AFullFileSystemLeavesTheOldWavAsItWas)
{
    // Mounting needs root, so without it the test is skipped rather than failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    TempFolder temp;
    writeMidiFile (temp.file ("song.mid"));
    const auto mountPoint = temp.file ("small");
    mountPoint.createDirectory();
    if (::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror (errno);
    // Detaches the tmpfs when the test ends, even after a failed assertion. MNT_DETACH lets the
    // detach go ahead even while something still holds the mount.
    struct Unmount
    {
        juce::File point;
        ~Unmount() { ::umount2 (point.getFullPathName().toRawUTF8(), MNT_DETACH); }
    } unmount { mountPoint };

    // An old render of about 10 KB, then a filler that takes all but `free` bytes.
    const auto wav = mountPoint.getChildFile ("old.wav");
    const auto song = temp.file ("song.mid").getFullPathName();
    std::string out, err;
    // A successful render at 8 kHz, 16 bits with a 0.05 s tail makes the old WAV that every later
    // run must leave untouched.
    ASSERT_EQ (runTool ({ "--tail", "0.05", "--sample-rate", "8000", "--bits", "16", song,
                          wav.getFullPathName() },
                        out, err),
               0)
        << err;
    const auto old = contents (wav);

    // Each round leaves 0, 4 KB or 8 KB free on the 64 KB file system.
    for (const auto freeBytes : { 0, 4096, 8192 })
    {
        const auto filler = mountPoint.getChildFile ("filler");
        filler.deleteFile();
        {
            const auto fd = ::open (filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT, 0600);
            ASSERT_GE (fd, 0);
            const std::vector<char> block (1024, 'x');
            // Writes 1 KB blocks until write stops returning a positive count, which fills the
            // file system.
            while (::write (fd, block.data(), block.size()) > 0)
            {
            }
            ::close (fd);
        }
        // Shortens the filler by freeBytes to free exactly that much. max keeps the length from
        // going negative if the filler is smaller than freeBytes.
        ASSERT_EQ (::truncate (filler.getFullPathName().toRawUTF8(),
                               std::max<juce::int64> (0, filler.getSize() - freeBytes)),
                   0);

        // Each needs more than is free: 14 KB, which a buffered stream holds until it closes
        // the file (where a failure used to go unnoticed), and 860 KB, which fails on the way.
        for (const auto& options :
             { juce::StringArray { "--sample-rate", "8000", "--bits", "16", "--tail", "0.2" },
               juce::StringArray { "--tail", "2" } })
        {
            const auto label = juce::String (freeBytes) + " free, " + options.joinIntoString (" ");
            auto args = options;
            args.addArray (juce::StringArray { song, wav.getFullPathName() });
            // A full disk is a failure, not a usage error, so the exit code is 1.
            EXPECT_EQ (runTool (args, out, err), 1) << label;
            EXPECT_NE (err.find ("No space left on device"), std::string::npos)
                << label << ": " << err;
            EXPECT_EQ (contents (wav), old) << label;
            const auto left =
                mountPoint.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
            // Only old.wav and the filler may remain, so a failed write must not leave its
            // temporary file taking up space.
            EXPECT_EQ (left.size(), 2) << label; // old.wav and the filler
        }
    }
}

// Each bit depth is rendered once to a file and once to "-", and the streamed bytes must equal the
// file's exactly. Status lines, including the peak, must go to the error stream, so standard
// output carries only the WAV.
TEST (RenderFiles, StandardOutputGetsTheSameWavAsAFileAndNothingElse)
{
    TempFolder temp;
    writeMidiFile (temp.file ("song.mid"));
    const auto song = temp.file ("song.mid").getFullPathName();

    for (const auto* bits : { "32", "16" })
    {
        std::string fileOut, fileErr, out, err;
        const auto wav = temp.file (juce::String ("song") + bits + ".wav");
        ASSERT_EQ (runTool ({ "--bits", bits, "--tail", "0.2", song, wav.getFullPathName() },
                            fileOut, fileErr),
                   0)
            << fileErr;
        ASSERT_EQ (runTool ({ "--bits", bits, "--tail", "0.2", song, "-" }, out, err), 0) << err;

        const auto expected = contents (wav);
        EXPECT_TRUE (juce::MemoryBlock (out.data(), out.size()) == expected) << bits;
        EXPECT_NE (err.find ("wrote the WAV to standard output"), std::string::npos) << err;
        EXPECT_NE (err.find ("peak:"), std::string::npos) << err;
    }
}

TEST (RenderFiles, AWavIsNeverSentToATerminal)
{
    std::ostringstream out, err;
    // With this fourth argument run treats standard output as a terminal, as the expected message
    // shows. It refuses with 2 and writes nothing.
    EXPECT_EQ (render::run ({ "--tail", "0", "-" }, out, err, { true, false }), 2);
    EXPECT_TRUE (out.str().empty());
    EXPECT_NE (err.str().find ("standard output is a terminal"), std::string::npos) << err.str();
}

TEST (RenderFiles, AStandardOutputThatFailsEndsInAnError)
{
    /** Takes a few bytes, then refuses. */
    struct Refusing : std::streambuf
    {
        // A streambuf with no put area sends every character through overflow. After 100 it
        // returns eof, which sets badbit on the ostream.
        int overflow (int c) override { return taken++ < 100 ? c : traits_type::eof(); }
        int taken = 0;
    } refusing;
    std::ostream out (&refusing);
    std::ostringstream err;
    // A failing standard output is a failure, not a usage error, so the exit code is 1.
    EXPECT_EQ (render::run ({ "--tail", "0", "-" }, out, err), 1);
    EXPECT_NE (err.str().find ("writing to standard output failed"), std::string::npos)
        << err.str();
}

TEST (RenderFiles, TheMeterCountsNonFiniteSamplesAndSilencesThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    juce::AudioBuffer<float> buffer (2, 4);
    const float left[] = { 0.5f, nan, -1.0f, 0.25f };
    const float right[] = { inf, -inf, 0.0f, 0.75f };
    buffer.copyFrom (0, 0, left, 4);
    buffer.copyFrom (1, 0, right, 4);

    render::Meter meter;
    // Only frames 0..2 count. Left gives 0.5, NaN, -1.0 and right gives inf, -inf, 0, so 3 samples
    // are non-finite and -1.0 is the one clipped sample at peak 1.0. The RMS uses all 6 samples
    // with non-finite ones as zero: sqrt((0.25 + 1 + 0) / 6).
    meter.add (buffer, 3); // the last frame is not measured, and stays as it was
    render::Statistics statistics;
    meter.report (statistics);

    EXPECT_EQ (statistics.nonFiniteSamples, 3);
    EXPECT_EQ (statistics.peak, 1.0f);
    EXPECT_EQ (statistics.clippedSamples, 1);
    EXPECT_FLOAT_EQ (statistics.rms, std::sqrt ((0.25f + 1.0f) / 6.0f));
    for (int i = 0; i < 3; ++i)
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_TRUE (std::isfinite (buffer.getSample (ch, i))) << ch << " " << i;
    // The NaN at channel 0 sample 1 is replaced by 0, and the unmeasured right sample in frame 3
    // keeps 0.75.
    EXPECT_EQ (buffer.getSample (0, 1), 0.0f);
    EXPECT_EQ (buffer.getSample (1, 3), 0.75f);

    std::ostringstream printed;
    // An empty third argument is passed, and the count still appears on its own line.
    render::printStatistics (printed, statistics, {});
    EXPECT_NE (printed.str().find ("non-finite samples: 3\n"), std::string::npos) << printed.str();
}

// A render with non-finite samples must fail with a "not finite" error. Written to a file, nothing
// replaces the old WAV. Written to a stream, a complete WAV still comes out with those samples
// silenced.
TEST (RenderFiles, ARenderWithNonFiniteSamplesIsAnErrorAndWritesNoFile)
{
    TempFolder temp;
    const auto wav = temp.file ("old.wav");
    wav.replaceWithText (olderWav);
    render::Options options;
    options.tailSeconds = 0.1;
    const auto events = render::demoPhrase();

    {
        PoisonedProcessor processor;
        // The file output gets only the rate and bit depth, unlike the stream output below.
        render::WavOutput output (wav, options.sampleRate, options.bitsPerSample);
        render::Statistics statistics;
        juce::String error;
        EXPECT_FALSE (render::render (processor, options, events, output, statistics, error));
        EXPECT_TRUE (error.contains ("not finite")) << error;
        EXPECT_EQ (statistics.nonFiniteSamples, 3);
    }
    // Destroying the output at the end of the scope must not have replaced the old file or left a
    // temporary one.
    EXPECT_EQ (wav.loadFileAsString(), olderWav);
    EXPECT_EQ (temp.names(), (std::set<juce::String> { "old.wav" }));

    // On a stream the WAV is complete, with silence in their place.
    std::ostringstream stream;
    {
        PoisonedProcessor processor;
        // The stream output is given the frame count from renderFrames up front, and the reader
        // below checks that length.
        render::WavOutput output (stream, options.sampleRate, options.bitsPerSample,
                                  render::renderFrames (events, options));
        render::Statistics statistics;
        juce::String error;
        EXPECT_FALSE (render::render (processor, options, events, output, statistics, error));
        EXPECT_TRUE (error.contains ("not finite")) << error;
    }
    const auto bytes = stream.str();
    std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (
        new juce::MemoryInputStream (bytes.data(), bytes.size(), false), true));
    ASSERT_NE (reader, nullptr);
    // The streamed WAV holds exactly the promised number of frames even though the render failed.
    ASSERT_EQ (reader->lengthInSamples, render::renderFrames (events, options));
    juce::AudioBuffer<float> audio (2, static_cast<int> (reader->lengthInSamples));
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (audio.getSample (ch, i))) << ch << " " << i;
    // A magnitude above 0.01 shows the phrase was still rendered, with only the three poisoned
    // samples silenced.
    EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f);
}
