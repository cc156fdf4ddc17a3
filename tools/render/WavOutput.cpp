#include "WavOutput.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

namespace render
{
namespace
{
constexpr unsigned numChannels = 2;

/** Keeps the first bytes written and only counts the rest: enough to learn the header that JUCE's
    writer puts at the start of a WAV once it knows the length. */
class HeaderCapture final : public juce::OutputStream
{
public:
    static constexpr juce::int64 kept = 4096;

    void flush() override {}
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override
    {
        position = newPosition;
        return true;
    }
    bool write (const void* data, size_t numBytes) override
    {
        const auto* bytes = static_cast<const char*> (data);
        for (size_t i = 0; i < numBytes && position + static_cast<juce::int64> (i) < kept; ++i)
            start[static_cast<size_t> (position) + i] = bytes[i];
        position += static_cast<juce::int64> (numBytes);
        return true;
    }

    std::vector<char> start = std::vector<char> (static_cast<size_t> (kept));

private:
    juce::int64 position = 0;
};

/** A stereo WAV writer on a stream that stays the caller's; null when JUCE has no writer for
    this format. */
std::unique_ptr<juce::AudioFormatWriter> createWriter (juce::OutputStream& destination,
                                                       double sampleRate, int bitsPerSample)
{
    auto borrowed = std::make_unique<files::BorrowedStream> (destination);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (borrowed.get(), sampleRate, numChannels, bitsPerSample, {}, 0));
    if (writer != nullptr)
        borrowed.release(); // the writer owns it now
    return writer;
}
} // namespace

juce::MemoryBlock wavHeader (double sampleRate, int bitsPerSample, juce::int64 totalFrames)
{
    // The writer fills in the lengths from what it was given, so it is given that much silence.
    HeaderCapture capture;
    juce::int64 headerBytes = 0;
    {
        const auto writer = createWriter (capture, sampleRate, bitsPerSample);
        if (writer == nullptr)
            return {};
        headerBytes = capture.getPosition();

        constexpr int chunk = 1 << 16;
        const std::vector<int> silence (chunk, 0);
        const int* channels[] = { silence.data(), silence.data(), nullptr };
        for (auto left = totalFrames; left > 0; left -= chunk)
            writer->write (channels, static_cast<int> (std::min<juce::int64> (chunk, left)));
    }
    jassert (headerBytes <= HeaderCapture::kept);
    return { capture.start.data(), static_cast<size_t> (headerBytes) };
}

/** Sends a WAV to a stream that cannot seek. The header goes out first with the final length
    already in it; when JUCE's writer comes back at the end to write the header again, what it
    writes must match what went out, which shows that the promised number of frames arrived. */
class WavOutput::HeaderFirstStream final : public juce::OutputStream
{
public:
    HeaderFirstStream (std::ostream& destination, juce::MemoryBlock finalHeader)
        : out (destination)
        , header (std::move (finalHeader))
    {
    }

    void flush() override
    {
        if (! failed && ! out.flush())
            failed = true;
    }

    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        if (newPosition > sent)
            return fail ("the WAV writer skipped ahead");
        position = newPosition;
        return true;
    }

    bool write (const void* data, size_t numBytes) override
    {
        if (failed)
            return false;
        const auto* bytes = static_cast<const char*> (data);
        const auto count = static_cast<juce::int64> (numBytes);
        const auto headerSize = static_cast<juce::int64> (header.getSize());

        if (position < sent)
        {
            // Only the header is ever written again, and it must be what went out.
            if (position + count > headerSize ||
                std::memcmp (bytes, header.begin() + position, numBytes) != 0)
                return fail ("the WAV's length came out different from what its header said");
            position += count;
            return true;
        }

        // The header goes out as it will be in the end, whatever the writer puts there first.
        const auto fromHeader = std::clamp<juce::int64> (headerSize - position, 0, count);
        if (fromHeader > 0 && ! send (header.begin() + position, fromHeader))
            return false;
        return send (bytes + fromHeader, count - fromHeader);
    }

    bool hasFailed() const noexcept { return failed; }
    const juce::String& getProblem() const noexcept { return problem; }

private:
    bool send (const char* bytes, juce::int64 count)
    {
        if (count > 0 && ! out.write (bytes, static_cast<std::streamsize> (count)))
            return fail ("writing to standard output failed");
        position += count;
        sent = position;
        return true;
    }

    bool fail (const juce::String& why)
    {
        if (! failed)
        {
            failed = true;
            problem = why;
        }
        return false;
    }

    std::ostream& out;
    juce::MemoryBlock header;
    juce::int64 position = 0;
    juce::int64 sent = 0;
    bool failed = false;
    juce::String problem;
};

WavOutput::WavOutput (const juce::File& target, double sampleRate, int bitsPerSample)
    : file (std::make_unique<files::AtomicWriter> (target))
{
    if (! file->openedOk())
    {
        error = file->getError();
        return;
    }
    open (file->getStream(), sampleRate, bitsPerSample);
}

WavOutput::WavOutput (std::ostream& destination, double sampleRate, int bitsPerSample,
                      juce::int64 totalFrames)
    : stream (std::make_unique<HeaderFirstStream> (
          destination, wavHeader (sampleRate, bitsPerSample, totalFrames)))
{
    open (*stream, sampleRate, bitsPerSample);
}

WavOutput::~WavOutput() = default;

void WavOutput::open (juce::OutputStream& destination, double sampleRate, int bitsPerSample)
{
    writer = createWriter (destination, sampleRate, bitsPerSample);
    if (writer == nullptr)
        error = "cannot create a WAV writer for " + juce::String (bitsPerSample) + "-bit audio";
}

bool WavOutput::write (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    if (writer == nullptr || finished)
        return false;
    if (writer->writeFromAudioSampleBuffer (buffer, 0, numSamples))
        return true;
    finish(); // says why, and leaves a file as it was
    return false;
}

bool WavOutput::finish()
{
    if (finished)
        return error.isEmpty();
    if (writer == nullptr)
        return false;
    finished = true;
    writer.reset(); // writes the header with the final length

    if (file != nullptr)
    {
        if (! file->commit())
            error = file->getError();
    }
    else
    {
        stream->flush();
        if (stream->hasFailed())
            error = stream->getProblem().isNotEmpty() ? stream->getProblem()
                                                      : "writing to standard output failed";
    }
    return error.isEmpty();
}
} // namespace render
