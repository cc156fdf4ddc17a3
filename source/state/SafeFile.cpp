/*
 * Implements all-or-nothing file replacement and bounded reads with POSIX calls. AtomicWriter
 * resolves links at the target, creates a uniquely named temporary file beside it with O_EXCL, and
 * hands out a buffered Stream that records its first failure instead of reporting each one.
 * commit() then flushes, syncs and closes that stream, renames the temporary over the target and
 * syncs the folder, and the destructor unlinks the temporary unless commit() succeeded. A
 * process-wide injector, consulted before each step, lets tests fail any step with ENOSPC.
 * readRegularFile checks the file type before and after opening and grows its buffer in chunks, so
 * it never holds more than maxBytes + 1 bytes.
 */
#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files
{
namespace
{
/** As deep as the system itself follows a chain of links (Linux's limit is 40). */
constexpr int maxLinkDepth = 40;
// Keeps the permission, setuid, setgid and sticky bits of st_mode and drops the file-type bits
// before they go to fchmod.
constexpr mode_t permissionBits = 07777;

// A function-local static exists on first use whatever the order of static initialization; while
// it is empty, no step fails.
std::function<bool (Step)>& failureInjector()
{
    static std::function<bool (Step)> injector;
    return injector;
}

/** True when a test wants this step to fail; sets errno as a full disk would. */
bool injectedFailure (Step step)
{
    const auto& injector = failureInjector();
    if (injector && injector (step))
    {
        errno = ENOSPC;
        return true;
    }
    return false;
}

juce::String describeErrno (int code)
{
    return juce::String (std::strerror (code));
}

/** Links at the target are followed to the end of the chain, so that a linked preset stays
    linked and the real file is replaced. */
juce::File resolveTarget (const juce::File& file)
{
    auto resolved = file;
    // The depth bound stops a cycle of links from looping forever.
    for (int depth = 0; depth < maxLinkDepth && resolved.isSymbolicLink(); ++depth)
        resolved = resolved.getLinkedTarget();
    return resolved;
}

/** A short hidden name in the target's folder: whatever the target's name, the temporary name
    stays well under the file system's 255-byte limit. */
juce::File temporaryBeside (const juce::File& target)
{
    // Sixty-four random bits take at most 16 hex digits, so the whole name stays near 26 bytes.
    const auto suffix = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    return target.getParentDirectory().getChildFile (".vozoz-" + suffix + ".tmp");
}

// Only a name collision (EEXIST) leads to another attempt, each with a fresh random name.
constexpr int openAttempts = 16;
constexpr size_t readChunk = 4096;
constexpr size_t bufferBytes = 1 << 16;
} // namespace

void setFailureInjectorForTests (std::function<bool (Step)> injector)
{
    failureInjector() = std::move (injector);
}

/** A buffered stream over a file descriptor that remembers the first failure. */
class AtomicWriter::Stream final : public juce::OutputStream
{
public:
    explicit Stream (int descriptor)
        : fd (descriptor)
    {
        buffer.reserve (bufferBytes);
    }

    ~Stream() override
    {
        if (fd >= 0)
            ::close (fd);
    }

    bool write (const void* data, size_t numBytes) override
    {
        if (failed)
            return false;
        const auto* bytes = static_cast<const char*> (data);
        // Buffered bytes go out before any bytes that would overflow the 64 KB buffer, which keeps
        // their order. A chunk of at least the buffer size then goes straight to the descriptor,
        // and a smaller one is appended. Example: with 60 KB buffered, an 8 KB write drains the 60
        // KB and then buffers the 8 KB.
        if (buffer.size() + numBytes > bufferBytes && ! drain())
            return false;
        if (numBytes >= bufferBytes)
        {
            if (! writeAll (bytes, numBytes))
                return false;
        }
        else
        {
            buffer.insert (buffer.end(), bytes, bytes + numBytes);
        }
        // Counts every accepted byte, buffered or not, so the position is where the next byte
        // lands in the file.
        position += static_cast<juce::int64> (numBytes);
        return true;
    }

    void flush() override
    {
        // flush() has no result; a failed drain stays in the failed flag and finish() reports it.
        if (! failed && ! buffer.empty())
            drain();
    }

    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        // Buffered bytes must reach the file before the seek, or they would be written at the new
        // position.
        if (failed || ! drain())
            return false;
        if (::lseek (fd, static_cast<off_t> (newPosition), SEEK_SET) < 0)
            return fail (Step::write, errno);
        position = newPosition;
        return true;
    }

    /** Flush, sync and close, each checked. */
    bool finish()
    {
        if (failed)
            return false;
        if (injectedFailure (Step::flush) || ! drain())
            return fail (Step::flush, errno);
        if (injectedFailure (Step::sync) || ::fsync (fd) != 0)
            return fail (Step::sync, errno);
        // The descriptor is cleared before close, so the destructor never closes it a second time,
        // even when close fails.
        const auto closing = fd;
        fd = -1;
        if (injectedFailure (Step::close) || ::close (closing) != 0)
            return fail (Step::close, errno);
        return true;
    }

    bool hasFailed() const noexcept { return failed; }
    Step failedStep() const noexcept { return failedAt; }
    int failureCode() const noexcept { return code; }

private:
    bool drain()
    {
        if (buffer.empty())
            return true;
        const auto ok = writeAll (buffer.data(), buffer.size());
        // The buffer is emptied even after a failure; the stream refuses every later write by
        // then.
        buffer.clear();
        return ok;
    }

    bool writeAll (const char* data, size_t numBytes)
    {
        if (injectedFailure (Step::write))
            return fail (Step::write, errno);
        while (numBytes > 0)
        {
            const auto written = ::write (fd, data, numBytes);
            // A write interrupted by a signal is retried, a short write continues with the rest,
            // and a zero return is reported as a full disk.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return fail (Step::write, written == 0 ? ENOSPC : errno);
            data += written;
            numBytes -= static_cast<size_t> (written);
        }
        return true;
    }

    bool fail (Step step, int errorCode)
    {
        // Only the first failure is kept, so the error names the step that went wrong rather than
        // a later one that followed from it.
        if (! failed)
        {
            failed = true;
            failedAt = step;
            code = errorCode;
        }
        return false;
    }

    int fd;
    std::vector<char> buffer;
    juce::int64 position = 0;
    bool failed = false;
    Step failedAt = Step::write;
    int code = 0;
};

AtomicWriter::AtomicWriter (const juce::File& file)
    : target (resolveTarget (file))
{
    if (target == juce::File())
    {
        error = "no file name";
        return;
    }
    // A missing target is allowed and will be created; an existing folder, device or FIFO is
    // refused.
    if (target.exists() && ! isRegularFile (target))
    {
        error = target.getFullPathName() + " is not a regular file";
        return;
    }

    int fd = -1;
    int openError = 0;
    for (int attempt = 0; attempt < openAttempts && fd < 0; ++attempt)
    {
        temporary = temporaryBeside (target);
        if (injectedFailure (Step::open))
        {
            openError = errno;
            break;
        }
        fd = ::open (temporary.getFullPathName().toRawUTF8(),
                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        openError = errno;
        // Other errors, such as no permission or no folder, would not change with another name, so
        // the attempts stop.
        if (fd < 0 && openError != EEXIST)
            break;
    }
    if (fd < 0)
    {
        // Cleared so that the destructor does not unlink a path this writer never created,
        // possibly another writer's file after EEXIST.
        temporary = juce::File();
        error = "cannot create a file in " + target.getParentDirectory().getFullPathName() + ": " +
                describeErrno (openError);
        return;
    }
    // A replaced file keeps its permissions.
    struct stat existing
    {
    };
    // When the target does not exist yet, the temporary keeps the 0666 mode as reduced by the
    // umask.
    if (::stat (target.getFullPathName().toRawUTF8(), &existing) == 0)
        ::fchmod (fd, existing.st_mode & permissionBits);
    stream = std::make_unique<Stream> (fd);
}

AtomicWriter::~AtomicWriter()
{
    // The stream closes its descriptor first; then an uncommitted temporary is removed, so an
    // abandoned or failed write leaves only the untouched target.
    stream.reset();
    if (! committed && temporary != juce::File())
        ::unlink (temporary.getFullPathName().toRawUTF8());
}

bool AtomicWriter::openedOk() const noexcept
{
    return stream != nullptr;
}

juce::OutputStream& AtomicWriter::getStream() noexcept
{
    jassert (stream != nullptr);
    return *stream;
}

std::unique_ptr<juce::OutputStream> AtomicWriter::borrowStream()
{
    // Deleting the BorrowedStream only drops the forwarder; the descriptor stays open in Stream
    // until commit().
    return std::make_unique<BorrowedStream> (getStream());
}

bool AtomicWriter::commit()
{
    if (stream == nullptr)
        return false;
    // A second commit() after a successful one does nothing and answers true.
    if (committed)
        return true;

    if (! stream->finish())
    {
        const auto step = stream->failedStep();
        const auto code = stream->failureCode();
        // A flush failure is also worded as writing, since the flush is where buffered bytes are
        // actually written.
        error = juce::String (step == Step::write   ? "writing "
                              : step == Step::flush ? "writing "
                              : step == Step::sync  ? "saving to disk "
                                                    : "closing ") +
                target.getFullPathName() + " failed: " + describeErrno (code);
        return false;
    }

    // The temporary sits in the target's folder, so the rename stays within one file system and
    // replaces the target in a single step.
    if (injectedFailure (Step::rename) || std::rename (temporary.getFullPathName().toRawUTF8(),
                                                       target.getFullPathName().toRawUTF8()) != 0)
    {
        error = "cannot replace " + target.getFullPathName() + ": " + describeErrno (errno);
        return false;
    }
    // A failed folder sync is ignored: once the rename has succeeded, the answer stays true.
    committed = true;

    // The rename itself reaches the disk with the folder.
    const auto folder = ::open (target.getParentDirectory().getFullPathName().toRawUTF8(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync (folder);
        ::close (folder);
    }
    return true;
}

bool replaceWithData (const juce::File& target, const void* data, size_t size, juce::String& error)
{
    AtomicWriter writer (target);
    // A failed write is remembered by the stream; commit() then fails and says why.
    if (writer.openedOk())
    {
        writer.getStream().write (data, size);
        if (writer.commit())
            return true;
    }
    error = writer.getError().isNotEmpty() ? writer.getError()
                                           : "writing " + target.getFullPathName() + " failed";
    return false;
}

bool replaceWithText (const juce::File& target, const juce::String& text, juce::String& error)
{
    // getNumBytesAsUTF8 excludes the terminating null, so the file holds only the text.
    return replaceWithData (target, text.toRawUTF8(), text.getNumBytesAsUTF8(), error);
}

ReadOutcome readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    if (file == juce::File())
        return ReadOutcome::missing;

    // Only a regular file is opened at all: opening a device or a FIFO can have effects of its
    // own (a FIFO's writer wakes up, some devices start doing something when opened).
    struct stat before
    {
    };
    // When stat fails, the open below decides between missing and failed.
    if (::stat (file.getFullPathName().toRawUTF8(), &before) == 0 && ! S_ISREG (before.st_mode))
        return ReadOutcome::notARegularFile;

    // Non-blocking, so that a FIFO put there since the check still returns at once.
    const auto fd =
        ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadOutcome::missing : ReadOutcome::failed;

    // Closes the descriptor on every return from here on.
    struct Closer
    {
        int fd;
        ~Closer() { ::close (fd); }
    } closer { fd };

    struct stat info
    {
    };
    // fstat checks the file that was actually opened, which may not be the one stat saw.
    if (::fstat (fd, &info) != 0)
        return ReadOutcome::failed;
    if (! S_ISREG (info.st_mode))
        return ReadOutcome::notARegularFile;
    if (info.st_size > maxBytes)
        return ReadOutcome::tooLarge;

    // The file may grow while it is read: never take more than the limit allows.
    juce::MemoryBlock result (static_cast<size_t> (info.st_size), false);
    size_t filled = 0;
    for (;;)
    {
        // The buffer first holds the reported size, then grows by up to 4096 bytes but never past
        // maxBytes + 1. Example: with maxBytes 100 and a 100-byte file, 100 bytes fill the buffer,
        // which grows by one byte; end-of-file then gives ok, while a 101st byte gives tooLarge.
        if (filled == result.getSize())
        {
            if (static_cast<juce::int64> (filled) > maxBytes)
                return ReadOutcome::tooLarge;
            result.setSize (
                filled + std::min<size_t> (readChunk, static_cast<size_t> (maxBytes) + 1 - filled),
                false);
        }
        const auto got =
            ::read (fd, static_cast<char*> (result.getData()) + filled, result.getSize() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadOutcome::failed;
        // A read of zero bytes marks the end of the file.
        if (got == 0)
            break;
        filled += static_cast<size_t> (got);
    }
    // Catches a file that grew into the extra byte just before end-of-file.
    if (static_cast<juce::int64> (filled) > maxBytes)
        return ReadOutcome::tooLarge;
    // Shrinks the block to the bytes actually read, for a file that became shorter while it was
    // read.
    result.setSize (filled, false);
    bytes = std::move (result);
    return ReadOutcome::ok;
}

bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };
    // stat follows links, so a link to a regular file counts; a broken link or any failed stat
    // answers false.
    return file != juce::File() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 &&
           S_ISREG (info.st_mode);
}
} // namespace files
