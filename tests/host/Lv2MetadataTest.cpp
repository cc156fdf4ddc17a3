// What LV2 hosts read about the plug-in from its bundle, through lilv's own lv2info.

#include "state/FactorySounds.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

TEST (Lv2Metadata, HostsSeeTheMakersAddressesAndNoBlankPreset)
{
    const juce::File bundle (VOZOZ_LV2_PATH);
    juce::ChildProcess lv2info;
    ASSERT_TRUE (lv2info.start (
        juce::StringArray { "env", "LV2_PATH=" + bundle.getParentDirectory().getFullPathName(),
                            "lv2info", VOZOZ_LV2_URI }))
        << "lv2info (Debian's lilv-utils, see scripts/install-deps.sh) did not start";
    const auto text = lv2info.readAllProcessOutput();
    ASSERT_TRUE (text.contains ("Name:")) << text;

    EXPECT_TRUE (text.contains ("Author Homepage:   " VOZOZ_COMPANY_WEBSITE)) << text;
    EXPECT_TRUE (text.contains ("Author Email:      mailto:" VOZOZ_COMPANY_EMAIL)) << text;
    // The one program is the sound being played and has no name: it is not published. Under its
    // heading lv2info prints one indented line per preset, a blank label included; the factory
    // presets are there, each under its name.
    const auto presets = text.fromFirstOccurrenceOf ("Presets:", false, false)
                             .upToFirstOccurrenceOf ("Port 0:", false, false);
    juce::StringArray labels;
    labels.addLines (presets);
    labels.trim();
    labels.removeEmptyStrings();
    juce::StringArray factoryNames;
    for (const auto& info : state::factorySoundInfos())
        factoryNames.add (juce::String::fromUTF8 (info.name));
    labels.sort (false);
    factoryNames.sort (false);
    EXPECT_EQ (labels, factoryNames) << text;
    EXPECT_FALSE (presets.contains ("\t         \n")) << text;
}
