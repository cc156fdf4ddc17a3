// Checked, all-or-nothing writes and bounded reads that never block, against failures injected at
// every step and against the special files a hostile file system offers.

#include "state/SafeFile.h"
#include "support/FileChecks.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace filechecks;

namespace
{
/** A scratch folder that goes with the test. */
struct Scratch
{
    // The member initialiser only names a unique path in the temporary directory; the folder
    // itself is made here, so each Scratch starts with a fresh, empty folder of its own.
    Scratch() { folder.createDirectory(); }
    ~Scratch()
    {
        // The injector is cleared before the folder goes, so a test that stops between setting and
        // clearing one cannot leave injected failures in force for the tests after it.
        files::setFailureInjectorForTests ({});
        folder.deleteRecursively();
    }

    // Only names a child of the scratch folder and creates nothing; each test decides whether that
    // file exists.
    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    /** Everything in the folder, hidden files included: a temporary file left behind shows. */
    juce::StringArray contents() const { return namesIn (folder); }

    juce::File folder = juce::File::createTempFile ("vozoz-safefile");
};

/** Bytes that differ at every position, so a partial or shifted write shows. */
juce::MemoryBlock pattern (size_t size, int seed)
{
    // The generator is seeded, so two calls with one seed give equal blocks, while the two seeds
    // of a test give contents that differ almost everywhere.
    juce::MemoryBlock bytes (size);
    juce::Random random (seed);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char> (random.nextInt (256));
    return bytes;
}

// Used only to label SCOPED_TRACE output; the "?" after the switch covers a Step value outside the
// six listed cases.
const char* nameOf (files::Step step)
{
    switch (step)
    {
        case files::Step::open:
            return "open";
        case files::Step::write:
            return "write";
        case files::Step::flush:
            return "flush";
        case files::Step::sync:
            return "sync";
        case files::Step::close:
            return "close";
        case files::Step::rename:
            return "rename";
    }
    return "?";
}
} // namespace

// Twelve runs in all: each of the six steps fails once, both against an existing target and
// against a name not yet on disk. After each failed replace, the folder listing must match the one
// taken before, which would reveal a temporary file left behind. The target must also still hold
// its old bytes, or still be absent.
TEST (SafeFile, AFailureAtAnyStepLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    using files::Step;
    const auto old = pattern (11320, 1);
    // Larger than the stream's buffer, so that the data goes out in more than one write.
    const auto replacement = pattern (200000, 2);

    for (const auto step :
         { Step::open, Step::write, Step::flush, Step::sync, Step::close, Step::rename })
    {
        for (const bool targetExists : { true, false })
        {
            // Labels each run, for example "sync, new", so a failing expectation names the step
            // and the case.
            SCOPED_TRACE (juce::String (nameOf (step)) + (targetExists ? ", replacing" : ", new"));
            Scratch scratch;
            const auto target = scratch.file ("Pad.choir");
            if (targetExists)
            {
                ASSERT_TRUE (target.replaceWithData (old.getData(), old.getSize()));
            }
            const auto before = scratch.contents();

            // The injector is asked at each step, and it fails only the step kind chosen for this
            // run.
            files::setFailureInjectorForTests ([step] (Step s) { return s == step; });
            juce::String error;
            EXPECT_FALSE (files::replaceWithData (target, replacement.getData(),
                                                  replacement.getSize(), error));
            // Cleared before the checks, so the listing and reading below run with no failure in
            // force.
            files::setFailureInjectorForTests ({});

            EXPECT_TRUE (error.isNotEmpty());
            // Whichever step was failed, the caller must receive the out-of-space text in its
            // error.
            EXPECT_TRUE (error.contains ("No space left on device")) << error;
            EXPECT_EQ (scratch.contents(), before);
            if (targetExists)
                EXPECT_EQ (bytesOf (target), old);
            else
                EXPECT_FALSE (target.exists());
        }
    }
}

TEST (SafeFile, AFailureAtAnyOneOfManyWritesLeavesTheTargetAsItWas)
{
    Scratch scratch;
    const auto target = scratch.file ("song.wav");
    const auto old = pattern (5000, 3);
    ASSERT_TRUE (target.replaceWithData (old.getData(), old.getSize()));
    const auto chunk = pattern (10000, 4);
    constexpr int chunks = 30; // 300 KB: several writes of the stream's 64 KB buffer

    // Stream writes report nothing back here; any write failure must surface when commit returns
    // false.
    const auto writeAll = [&]
    {
        files::AtomicWriter writer (target);
        if (! writer.openedOk())
            return false;
        for (int i = 0; i < chunks; ++i)
            writer.getStream().write (chunk.getData(), chunk.getSize());
        return writer.commit();
    };

    // Fail the first write to the disk, then the second, ... until one run gets through.
    int failing = 1;
    // Run n fails the n-th write step. Once n passes the number of write steps a full run takes,
    // nothing fails and commit succeeds, so the loop ends with failing one past that count.
    for (;; ++failing)
    {
        // The counter is reset for each run and captured by reference, so ++writes counts the
        // write steps of this run alone.
        int writes = 0;
        files::setFailureInjectorForTests (
            [&writes, failing] (files::Step s)
            { return s == files::Step::write && ++writes == failing; });
        const auto ok = writeAll();
        files::setFailureInjectorForTests ({});
        if (ok)
            break;
        EXPECT_EQ (bytesOf (target), old) << "write " << failing;
        // Only the original file may remain: a failed write must remove its temporary file.
        EXPECT_EQ (scratch.contents(), juce::StringArray ({ "song.wav" })) << "write " << failing;
        // Stops the loop if write steps keep failing past a hundred, rather than looping forever.
        ASSERT_LT (failing, 100);
    }
    // Reaching a count above 3 means the successful run took at least three write steps.
    EXPECT_GT (failing, 3); // the data really went out in several writes
    // 30 chunks of 10,000 bytes each: the whole target must be exactly 300,000 bytes.
    EXPECT_EQ (target.getSize(), chunks * static_cast<juce::int64> (chunk.getSize()));
}

TEST (SafeFile, ReplacesWholeKeepingPermissionsAndLinks)
{
    Scratch scratch;
    const auto target = scratch.file ("ProtectedPresets.txt");
    juce::String error;
    // The "\r\n" pair must come back unchanged, so the write applies no line-ending conversion.
    ASSERT_TRUE (files::replaceWithText (target, "Pad\r\nLead", error)) << error;
    EXPECT_EQ (target.loadFileAsString(), "Pad\r\nLead");

    // The mode is set on the existing file; the next replace writes new contents, and the file
    // must still show 0640 afterwards.
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0640), 0);
    ASSERT_TRUE (files::replaceWithText (target, "Pad", error)) << error;
    EXPECT_EQ (target.loadFileAsString(), "Pad");
    struct stat info
    {
    };
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
    // Masking with 0777 drops the file-type bits and keeps only the permission bits.
    EXPECT_EQ (info.st_mode & 0777, 0640u);

    // A preset that is a link (through two links) stays a link; the file at the end changes.
    const auto real = scratch.file ("real.choir");
    ASSERT_TRUE (real.replaceWithText ("old"));
    const auto middle = scratch.file ("middle.choir");
    const auto link = scratch.file ("link.choir");
    // createSymbolicLink is called on the link's destination, so this makes middle point at real,
    // and the next line makes link point at middle.
    ASSERT_TRUE (real.createSymbolicLink (middle, true));
    ASSERT_TRUE (middle.createSymbolicLink (link, true));
    ASSERT_TRUE (files::replaceWithText (link, "new", error)) << error;
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_TRUE (middle.isSymbolicLink());
    EXPECT_EQ (real.loadFileAsString(), "new");
    // Exactly the four names: no temporary file is left, and neither link was turned into a
    // regular file.
    EXPECT_EQ (scratch.contents(), juce::StringArray ({ "link.choir", "middle.choir",
                                                        "ProtectedPresets.txt", "real.choir" }));
}

TEST (SafeFile, ANameNearTheFileSystemsLimitIsWritten)
{
    Scratch scratch;
    // 244 + 6 = 250 bytes; and 81 three-byte characters + 6 = 249 bytes. The file system allows
    // 255: a temporary name built from the target's would pass it.
    for (const auto& name :
         { juce::String::repeatedString ("a", 244) + ".choir",
           juce::String::repeatedString (juce::String::fromUTF8 ("\xe9\x9f\xb3"), 81) + ".choir" })
    {
        // A temporary name made by adding characters to this target's name would go past the
        // 255-byte limit, so the writer must succeed without building one that way.
        const auto target = scratch.file (name);
        juce::String error;
        // The first call creates the file and the second replaces it, so both paths are tried at
        // the long name.
        EXPECT_TRUE (files::replaceWithText (target, "first", error)) << error;
        EXPECT_TRUE (files::replaceWithText (target, "second", error)) << error;
        EXPECT_EQ (target.loadFileAsString(), "second");
    }
    // One entry per name and nothing else, so neither write left a temporary file behind.
    EXPECT_EQ (scratch.contents().size(), 2);
}

TEST (SafeFile, ATargetThatIsNotARegularFileIsRefusedAndLeftAlone)
{
    Scratch scratch;
    const auto folder = scratch.file ("folder.choir");
    ASSERT_TRUE (folder.createDirectory());
    const auto fifo = scratch.file ("fifo.choir");
    ASSERT_TRUE (makeFifo (fifo));
    std::vector<juce::File> targets { folder, fifo };

    // A device of our own (the null device's numbers) where making one is allowed: replacing
    // the system's /dev/null would be the very fault under test.
    const auto device = scratch.file ("null.choir");
    // mknod usually needs privilege; when it fails, the device and its link are left out rather
    // than failing the test.
    if (::mknod (device.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev (1, 3)) == 0)
        targets.push_back (device);
    const auto linkToDevice = scratch.file ("link.choir");
    // targets holds three entries only when the device was made, so a link is made only to a
    // device that exists.
    if (targets.size() == 3 && device.createSymbolicLink (linkToDevice, true))
        targets.push_back (linkToDevice);

    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFileName());
        // The kind of the target is checked when the writer is built, and openedOk reports that
        // result.
        files::AtomicWriter writer (target);
        EXPECT_FALSE (writer.openedOk());
        // Committing a writer that never opened must also fail, not create a file.
        EXPECT_FALSE (writer.commit());
        EXPECT_TRUE (writer.getError().contains ("not a regular file")) << writer.getError();
        juce::String error;
        EXPECT_FALSE (files::replaceWithText (target, "x", error));
        EXPECT_TRUE (error.isNotEmpty());
    }
    struct stat info
    {
    };
    EXPECT_TRUE (folder.isDirectory());
    // stat follows no link here, since fifo is the node itself; it must still be a FIFO, not a
    // regular file put in its place.
    ASSERT_EQ (::stat (fifo.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    // More than two targets means the device node was made, so only then is it checked.
    if (targets.size() > 2)
    {
        ASSERT_EQ (::stat (device.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_TRUE (S_ISCHR (info.st_mode));
    }
    else
    {
        std::cout << "[ NOTE ] no device node could be made here; the device case was left out\n";
    }

    // A folder that does not exist: nothing to create the file in.
    juce::String error;
    // The parent folder "missing" was never made, so the file cannot be created.
    EXPECT_FALSE (
        files::replaceWithText (scratch.file ("missing").getChildFile ("x.choir"), "x", error));
    EXPECT_TRUE (error.contains ("cannot create")) << error;
}

TEST (SafeFile, AWavWriterThatSeeksBackToItsHeaderWritesAWholeFile)
{
    Scratch scratch;
    const auto target = scratch.file ("render.wav");
    // This text must survive until commit, and must then be gone.
    ASSERT_TRUE (target.replaceWithText ("an older render"));

    constexpr int numSamples = 48000;
    juce::AudioBuffer<float> audio (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        audio.setSample (0, i, std::sin (0.01f * static_cast<float> (i)));
        audio.setSample (1, i, -audio.getSample (0, i));
    }
    {
        files::AtomicWriter writer (target);
        ASSERT_TRUE (writer.openedOk());
        {
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> wavWriter (
                wav.createWriterFor (writer.borrowStream().release(), 48000.0, 2, 32, {}, 0));
            ASSERT_NE (wavWriter, nullptr);
            ASSERT_TRUE (wavWriter->writeFromAudioSampleBuffer (audio, 0, numSamples));
            // The samples have all been written, yet the target still holds its old text: nothing
            // reaches it before commit.
            EXPECT_EQ (target.loadFileAsString(), "an older render"); // nothing before commit
        } // the header's sizes are written here, at the start of the file
        // The commit comes after the WAV writer is destroyed, so the file it publishes already
        // carries the header's final sizes.
        ASSERT_TRUE (writer.commit()) << writer.getError();
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::FileInputStream (target), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->lengthInSamples, numSamples);
    EXPECT_EQ (reader->numChannels, 2u);
    juce::AudioBuffer<float> back (2, numSamples);
    ASSERT_TRUE (reader->read (&back, 0, numSamples, 0, true, true));
    // Every 997th frame is checked, frames 0 to 47,856, which is 49 per channel; they must match
    // exactly.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; i += 997)
            EXPECT_EQ (back.getSample (channel, i), audio.getSample (channel, i));
}

TEST (SafeFile, ReadsOnlyRegularFilesWithinTheirBoundAndNeverBlocks)
{
    using files::ReadOutcome;
    Scratch scratch;
    const auto preset = scratch.file ("Pad.choir");
    ASSERT_TRUE (preset.replaceWithText ("0123456789"));
    const auto empty = scratch.file ("empty.choir");
    ASSERT_TRUE (empty.create());
    const auto linkToPreset = scratch.file ("linked.choir");
    ASSERT_TRUE (preset.createSymbolicLink (linkToPreset, true));
    SpecialFiles special;
    // The callback names each special file, so all of them land in the scratch folder and go with
    // it.
    ASSERT_TRUE (makeSpecialFiles (
        [&scratch] (const juce::String& name) { return scratch.file (name + ".choir"); }, special));

    struct Case
    {
        juce::File file;
        juce::int64 maxBytes;
        ReadOutcome expected;
        const char* expectedText;
        // What isRegularFile must say. It follows links, so the link to the preset counts as
        // regular and the dangling link does not.
        bool regular;
    };
    // The 10-byte preset passes with a bound of 10 and is tooLarge with a bound of 9, so the bound
    // includes its own value. A bound of 1 << 24 (16,777,216 bytes) leaves only the file's kind to
    // decide the outcome.
    const Case cases[] {
        { preset, 10, ReadOutcome::ok, "0123456789", true },
        { linkToPreset, 10, ReadOutcome::ok, "0123456789", true },
        { empty, 10, ReadOutcome::ok, "", true },
        { preset, 9, ReadOutcome::tooLarge, nullptr, true },
        { special.linkToDevice, 1 << 24, ReadOutcome::notARegularFile, nullptr, false },
        { juce::File ("/dev/zero"), 1 << 24, ReadOutcome::notARegularFile, nullptr, false },
        { juce::File ("/dev/null"), 1 << 24, ReadOutcome::notARegularFile, nullptr, false },
        { special.fifo, 1 << 24, ReadOutcome::notARegularFile, nullptr, false },
        { special.folder, 1 << 24, ReadOutcome::notARegularFile, nullptr, false },
        { scratch.file ("missing.choir"), 1 << 24, ReadOutcome::missing, nullptr, false },
        { special.danglingLink, 1 << 24, ReadOutcome::missing, nullptr, false },
        { juce::File(), 1 << 24, ReadOutcome::missing, nullptr, false },
        // Claims a size of 0 and holds more: the bound still holds.
        { juce::File ("/proc/self/status"), 64, ReadOutcome::tooLarge, nullptr, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFullPathName());
        juce::MemoryBlock bytes;
        ReadOutcome outcome {};
        // The time limit shows that a FIFO with no writer does not block, and that /dev/zero is
        // not read on and on.
        const auto seconds =
            secondsTaken ([&] { outcome = files::readRegularFile (c.file, c.maxBytes, bytes); });
        EXPECT_EQ (outcome, c.expected);
        EXPECT_LT (seconds, 1.0);
        // A null expected text means any outcome other than ok must leave the block empty.
        if (c.expectedText != nullptr)
            EXPECT_EQ (bytes.toString(), c.expectedText);
        else
            EXPECT_EQ (bytes.getSize(), 0u);
        EXPECT_EQ (files::isRegularFile (c.file), c.regular);
    }
}
