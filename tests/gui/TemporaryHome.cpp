// The editor opens the preset library in the user's folders: the tests give it a home of its
// own, so they neither read nor leave anything in the real one.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

namespace
{
class TemporaryHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        home = juce::File::createTempFile ("vozoz-home");
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override { home.deleteRecursively(); }

private:
    juce::File home;
};

[[maybe_unused]] const auto* const temporaryHome =
    ::testing::AddGlobalTestEnvironment (new TemporaryHome);
} // namespace
