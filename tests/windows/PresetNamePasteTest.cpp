// A preset name in Chinese and emoji entered the way X11 allows (JUCE has no input method there,
// so it is pasted) into the Save dialog of a real window: saved under that name and drawn in the
// dialog, the preset bar and the browser. The library lives in a temporary folder.

#include "PresetBarWindow.h"

#include "look/FallbackTypeface.h"
#include "state/presetbar/SavePresetDialog.h"

using namespace presetwindows;
using windowTest::run;
using windowTest::screenshot;

namespace
{
/** Light pixels in a screenshot: text over the dark backgrounds of the bar and its windows. */
int lightInk (const juce::File& screenshotFile)
{
    const auto image = juce::ImageFileFormat::loadFrom (screenshotFile);
    int ink = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ink += image.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
    return ink;
}
} // namespace

TEST (PresetNames, APastedNameIsSavedAndDrawnInTheDialogTheBarAndTheBrowser)
{
    if (! FallbackTypeface::installedFontHas (0x5408, false))
        GTEST_SKIP() << "No installed font has Chinese characters: install fonts-noto-cjk "
                        "(scripts/install-deps.sh does)";
    const juce::String pasted =
        juce::CharPointer_UTF8 (" \xe5\x90\x88\xe5\x94\xb1 \xf0\x9f\x98\x80");
    const auto name = "Pad" + pasted;
    EditorWindow window ("vozoz-pasted-name");
    auto& bar = *window.bar;

    bar.saveButtonClicked();
    auto& save = *bar.getSavePresetWindow();
    auto& popup = save.getPopup();
    ASSERT_TRUE (waitFor ([&] { return isShowing (save); }));
    ASSERT_TRUE (typeInto (popup.nameEditor, "Pad"));
    ASSERT_TRUE (waitFor ([&] { return popup.nameEditor.getText() == "Pad"; }));
    const auto typed = lightInk (screenshot (popup.nameEditor, "presets_save_typed_name"));

    juce::SystemClipboard::copyTextToClipboard (pasted);
    ASSERT_TRUE (run ("xdotool key --delay 20 ctrl+v"));
    ASSERT_TRUE (waitFor ([&] { return popup.nameEditor.getText() == name; }))
        << popup.nameEditor.getText();
    // Two ideographs and a face add well over a hundred light pixels; blanks would add none.
    EXPECT_GT (lightInk (screenshot (popup.nameEditor, "presets_save_pasted_name")) - typed, 100);

    click (popup.saveButton);
    ASSERT_TRUE (waitFor ([&] { return ! isShowing (save); }));
    EXPECT_TRUE (window.presetFile (name).existsAsFile());
    EXPECT_EQ (bar.presetNameLabel.getText(), "\"" + name + "\"");
    screenshot (bar, "presets_bar_pasted_name");

    click (bar.loadButton);
    ASSERT_TRUE (waitFor ([&] { return window.browser() != nullptr; }));
    auto& box = *bar.getActivePresetBrowser();
    ASSERT_TRUE (waitFor ([&] { return isShowing (box); }));
    auto* content = window.browser();
    EXPECT_EQ (content->filteredPresetNames, juce::StringArray (name));
    screenshot (box, "presets_browser_pasted_name");
    box.dismiss();
    waitFor ([&] { return bar.getActivePresetBrowser() == nullptr; });
}
