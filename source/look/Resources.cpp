/*
 * Resolves each row of the resource table to the bytes the build embedded, matching rows by file
 * name, and serves them by index. The bytes are served raw, as decoded images from the shared
 * cache, as a memory block, or as a typeface.
 */
#include "Resources.h"

#include <BinaryData.h>
#include <array>
#include <cstring>

namespace resources
{
namespace
{
/** The embedded bytes of every row, found once by file name: the build embeds the files under
    their own names, so the table needs no list of generated symbols. */
struct Entries
{
    Entries()
    {
        // Every row scans the whole embedded list, so a row whose file was not embedded keeps null
        // data and size 0. Callers test for the null data.
        for (int index = 0; index < count; ++index)
            for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
                if (std::strcmp (BinaryData::originalFilenames[i], rows[index].fileName) == 0)
                    entries[static_cast<size_t> (index)].data =
                        BinaryData::getNamedResource (BinaryData::namedResourceList[i],
                                                      entries[static_cast<size_t> (index)].size);
    }

    std::array<Data, count> entries;
};

bool inRange (int index)
{
    return index >= 0 && index < count;
}
} // namespace

Data get (int index)
{
    // The lookup runs once, on the first call. C++ makes this local static's initialisation
    // thread-safe.
    static const Entries embedded;
    if (! inRange (index))
        return {};
    return embedded.entries[static_cast<size_t> (index)];
}

const char* fileName (int index)
{
    return inRange (index) ? rows[index].fileName : "";
}

juce::Rectangle<float> pointArea (int index)
{
    // Rows that are not images have sizes of 0, so they also give an empty rectangle.
    if (! inRange (index))
        return {};
    const auto size = pointSize (index);
    return { size.width, size.height };
}

juce::Image image (int index)
{
    const auto resource = get (index);
    // A missing resource returns an invalid image here instead of asking the cache to decode null.
    if (resource.data == nullptr)
        return {};
    return juce::ImageCache::getFromMemory (resource.data, resource.size);
}

juce::MemoryBlock initialDocument()
{
    const auto resource = get (defaultState);
    return { resource.data, static_cast<size_t> (resource.size) };
}

juce::Typeface::Ptr typeface (int index)
{
    const auto resource = get (index);
    if (resource.data == nullptr)
        return {};
    return juce::Typeface::createSystemTypefaceFor (resource.data,
                                                    static_cast<size_t> (resource.size));
}
} // namespace resources
