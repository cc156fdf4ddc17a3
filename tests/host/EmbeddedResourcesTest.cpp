// The built binaries carry every embedded resource byte for byte: the artwork and the fonts the
// editor draws with and the initial state document. A linker that takes only what some code
// names would leave out whatever the code of the moment does not reach.

#include "look/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <juce_core/juce_core.h>

namespace
{
struct Binary
{
    const char* format;
    const char* path;
};

/** The shared object inside a plug-in bundle, or the file itself when it is not a folder. */
juce::File binaryIn (const juce::File& path)
{
    if (! path.isDirectory())
        return path;
    const auto found = path.findChildFiles (juce::File::findFiles, true, "*.so");
    return found.size() == 1 ? found.getFirst() : juce::File();
}

class BuiltBinary : public ::testing::TestWithParam<Binary>
{
};
} // namespace

TEST_P (BuiltBinary, CarriesEveryEmbeddedResource)
{
    const auto file = binaryIn (juce::File (GetParam().path));
    ASSERT_TRUE (file.existsAsFile()) << "no binary in " << GetParam().path;
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto* begin = static_cast<const char*> (bytes.getData());
    const auto* end = begin + bytes.getSize();

    for (int index = 0; index < resources::count; ++index)
    {
        const auto resource = resources::get (index);
        ASSERT_GT (resource.size, 0) << resources::fileName (index);
        const auto* data = static_cast<const char*> (resource.data);
        const std::boyer_moore_horspool_searcher searcher (data, data + resource.size);
        EXPECT_NE (std::search (begin, end, searcher), end)
            << file.getFullPathName() << " lacks " << resources::fileName (index);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, BuiltBinary,
                          ::testing::Values (Binary { "VST3", VOZOZ_VST3_PATH },
                                             Binary { "LV2", VOZOZ_LV2_PATH },
                                             Binary { "Standalone", VOZOZ_STANDALONE_PATH }),
                          [] (const auto& testInfo)
                          { return std::string (testInfo.param.format); });
