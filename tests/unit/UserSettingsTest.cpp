// The settings file beside the presets: read back what was written, and a missing, damaged or
// unwritable file never gives more than the default.

#include "state/UserSettings.h"
#include "state/SafeFile.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets its own folder, removed on exit; the destructor also clears the failure injector
// so a failed assertion cannot leave it active for later tests.
struct ScratchFolder
{
    ScratchFolder() { folder.createDirectory(); }
    ~ScratchFolder()
    {
        files::setFailureInjectorForTests ({});
        folder.deleteRecursively();
    }
    juce::File folder = juce::File::createTempFile ("vozoz-settings");
};
} // namespace

// Off-step values move to the neighbouring step, so 160 goes up to 175 or down to 150. Values
// outside the range go to the nearest end, 50 to 100 and 400 to 300. Direction 0 keeps the value.
TEST (UserSettings, ZoomStepsGoUpAndDownAndHoldAtTheEnds)
{
    const struct
    {
        int from, direction, expected;
    } cases[] = {
        { 100, +1, 125 }, { 125, +1, 150 }, { 200, +1, 250 }, { 250, +1, 300 }, { 300, +1, 300 },
        { 300, -1, 250 }, { 150, -1, 125 }, { 125, -1, 100 }, { 100, -1, 100 }, { 160, +1, 175 },
        { 160, -1, 150 }, { 50, +1, 100 },  { 400, -1, 300 }, { 175, 0, 175 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (usersettings::zoomStepFrom (c.from, c.direction), c.expected)
            << c.from << " " << c.direction;
}

TEST (UserSettings, ZoomRoundTripsBesideThePresetsFolder)
{
    ScratchFolder scratch;
    const auto presets = scratch.folder.getChildFile ("Vozoz").getChildFile ("Presets");
    // The settings file sits in the presets folder's parent, so writing it must not create the
    // presets folder itself.
    const auto file = usersettings::fileBeside (presets);
    EXPECT_EQ (file.getParentDirectory(), presets.getParentDirectory());

    EXPECT_EQ (usersettings::readZoom (file), usersettings::defaultZoom); // missing
    for (const auto percent : usersettings::zoomSteps)
    {
        juce::String error;
        ASSERT_TRUE (usersettings::writeZoom (file, percent, error)) << error;
        EXPECT_EQ (usersettings::readZoom (file), percent);
    }
    EXPECT_FALSE (presets.exists()); // the settings never touch the presets
}

TEST (UserSettings, ADamagedFileGivesTheDefault)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("Settings.txt");
    // Each of these is rejected outright: a value that is not a step, a wrong sign or size, a
    // second number, an unknown encoding, upper-case keys, or exponent notation.
    const char* damaged[] = {
        "",         "zoom",        "zoom 120\n",           "zoom -200\n", "zoom 2000000000000\n",
        "zoom x\n", "zoom 20 0\n", "\xff\xfe\x00z\x00o\n", "ZOOM 200\n",  "zoom 1e2\n",
    };
    for (const auto* text : damaged)
    {
        ASSERT_TRUE (file.replaceWithText (text));
        EXPECT_EQ (usersettings::readZoom (file), usersettings::defaultZoom) << text;
    }
    // Other keys, and spaces around the zoom line, are tolerated.
    ASSERT_TRUE (file.replaceWithText ("theme dark\n  zoom 250  \n"));
    EXPECT_EQ (usersettings::readZoom (file), 250);

    // A folder, or a file far too large to be ours.
    file.deleteFile();
    file.createDirectory();
    EXPECT_EQ (usersettings::readZoom (file), usersettings::defaultZoom);
    file.deleteRecursively();
    // A valid first line does not help once the file is too large.
    ASSERT_TRUE (file.replaceWithText ("zoom 200\n" + juce::String::repeatedString ("#", 100000)));
    EXPECT_EQ (usersettings::readZoom (file), usersettings::defaultZoom);
}

TEST (UserSettings, AnUnwritableFileIsReportedAndKeepsItsOldValue)
{
    ScratchFolder scratch;
    juce::String error;

    // The folder it would live in is a file.
    const auto blocker = scratch.folder.getChildFile ("Vozoz");
    ASSERT_TRUE (blocker.replaceWithText ("not a folder"));
    EXPECT_FALSE (usersettings::writeZoom (blocker.getChildFile ("Settings.txt"), 200, error));
    EXPECT_TRUE (error.isNotEmpty());

    // A write that fails half-way leaves the old value.
    const auto file = scratch.folder.getChildFile ("Settings.txt");
    ASSERT_TRUE (usersettings::writeZoom (file, 150, error)) << error;
    // The injected failure hits the write step, and the file must still hold 150 afterwards.
    files::setFailureInjectorForTests ([] (files::Step s) { return s == files::Step::write; });
    EXPECT_FALSE (usersettings::writeZoom (file, 300, error));
    files::setFailureInjectorForTests ({});
    EXPECT_EQ (usersettings::readZoom (file), 150);

    // 120 is not a step, so the write is refused and the file keeps its old value.
    EXPECT_FALSE (usersettings::writeZoom (file, 120, error)); // not a step
    EXPECT_EQ (usersettings::readZoom (file), 150);
}
