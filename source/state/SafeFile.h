#pragma once

#include <functional>
#include <juce_core/juce_core.h>
#include <memory>

/** Reading and writing the files Vozoz keeps, so that a hostile file system (a full disk, a
    special file where a document should be, a link to a device) can neither damage a file nor
    hang or exhaust the program.

    Every write goes to a temporary file in the target's folder; each write, the flush, the sync
    and the close are checked, and only then is the temporary file renamed over the target. On any
    failure the target is left exactly as it was and the temporary file is removed. */
namespace files
{
/** The steps of a write, in order; a test can make any of them fail. */
enum class Step
{
    open,
    write,
    flush,
    sync,
    close,
    rename
};

/** Tests only: while set, a step for which it answers true fails as if the system had refused
    it. Set and cleared on one thread while nothing else writes. */
void setFailureInjectorForTests (std::function<bool (Step)> injector);

/** Forwards everything to a stream it does not own: for a writer that insists on owning and
    deleting its stream (JUCE's AudioFormatWriter) while the stream must outlive it. */
class BorrowedStream final : public juce::OutputStream
{
public:
    explicit BorrowedStream (juce::OutputStream& destination)
        : inner (destination)
    {
    }

    bool write (const void* data, size_t numBytes) override { return inner.write (data, numBytes); }
    void flush() override { inner.flush(); }
    juce::int64 getPosition() override { return inner.getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return inner.setPosition (newPosition); }

private:
    juce::OutputStream& inner;
};

/** A write in progress. The stream buffers and checks every write; seeking is supported (a WAV
    writer goes back to fill in its header). Nothing reaches the target before commit(). */
class AtomicWriter
{
public:
    explicit AtomicWriter (const juce::File& target);
    /** Removes the temporary file unless commit() succeeded. */
    ~AtomicWriter();

    AtomicWriter (const AtomicWriter&) = delete;
    AtomicWriter& operator= (const AtomicWriter&) = delete;

    /** False when the temporary file could not be created, or the target exists and is not a
        regular file (a folder, a device, a FIFO). */
    bool openedOk() const noexcept;

    /** The stream to write to; valid while the writer lives. */
    juce::OutputStream& getStream() noexcept;

    /** A stream that writes through to getStream(), for a writer that insists on owning and
        deleting its stream (JUCE's AudioFormatWriter): deleting it leaves the file open for
        commit(). It must be deleted before this writer is. */
    std::unique_ptr<juce::OutputStream> borrowStream();

    /** Flushes, syncs and closes the temporary file and renames it over the target. True only
        when every step, and every write before it, succeeded. */
    bool commit();

    /** Why the write failed, in words for a message; empty while nothing failed. */
    const juce::String& getError() const noexcept { return error; }

    /** The file that is replaced: the target, or where a link at the target points. */
    const juce::File& getTarget() const noexcept { return target; }

private:
    class Stream;

    juce::File target;
    juce::File temporary;
    std::unique_ptr<Stream> stream;
    juce::String error;
    bool committed = false;
};

/** Replaces a file's contents with bytes, all or nothing. On failure error says why. */
bool replaceWithData (const juce::File& target, const void* data, size_t size, juce::String& error);
/** The same for UTF-8 text. */
bool replaceWithText (const juce::File& target, const juce::String& text, juce::String& error);

/** What a read of a document found. */
enum class ReadOutcome
{
    ok,
    missing,         // nothing there, or a link that leads nowhere
    notARegularFile, // a folder, device, FIFO or socket (after following links)
    tooLarge,        // larger than the caller allows
    failed           // there, but it could not be opened or read
};

/** Reads a whole regular file of at most maxBytes. Never blocks on a FIFO or a device and never
    reads more than maxBytes + 1 bytes, whatever the file claims. */
ReadOutcome readRegularFile (const juce::File& file, juce::int64 maxBytes,
                             juce::MemoryBlock& bytes);

/** True when the path leads (after following links) to a regular file. */
bool isRegularFile (const juce::File& file);
} // namespace files
