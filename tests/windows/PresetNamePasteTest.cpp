// A preset name in Chinese and emoji entered the way X11 allows (JUCE has no input method there,
// so it is pasted) into the Save dialog of a real window: saved under that name and drawn in the
// dialog, the preset bar and the browser. The library lives in a temporary folder.

#include "WindowTestSupport.h"
#include "X11Probe.h"

#include "support/TemporaryPresets.h"

#include "look/FallbackTypeface.h"
#include "look/PluginFontLookAndFeel.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/presetbar/LoadPresetContent.h"
#include "state/presetbar/PresetManager.h"
#include "state/presetbar/SavePresetDialog.h"

using windowTest::pumpUntil;
using windowTest::run;
using windowTest::screenshot;

namespace
{
/** The preset bar in a plain window, with the plug-in's look as the desktop default. */
struct BarWindow : juce::Component
{
    BarWindow()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        root.createDirectory();
        bar = std::make_unique<PresetManager> (processor.getSoundState(),
                                               temporarypresets::folderIn (root));
        addAndMakeVisible (*bar);
        bar->setBounds (10, 6, 731, 24);
        setBounds (200, 150, 770, 360);
        setOpaque (true);
        addToDesktop (0);
        setVisible (true);
        pumpUntil ([this] { return isShowing (*this); });
    }
    ~BarWindow() override
    {
        bar.reset();
        x11probe::pump (50);
        removeFromDesktop();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        root.deleteRecursively();
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1d1b22)); }

    static bool isShowing (const juce::Component& window)
    {
        return window.getPeer() != nullptr && x11probe::isViewable (x11probe::windowOf (window));
    }

    PluginFontLookAndFeel look;
    juce::File root = juce::File::createTempFile ("vozoz-pasted-name");
    Kivo_ChoirAudioProcessor processor;
    std::unique_ptr<PresetManager> bar;
};

void clickOn (const juce::Component& component)
{
    const auto p = component.localPointToGlobal (component.getLocalBounds().getCentre());
    ASSERT_TRUE (
        run ("xdotool mousemove " + juce::String (p.x) + " " + juce::String (p.y) + " click 1"));
    x11probe::pump (150);
}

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
    BarWindow window;
    auto& bar = *window.bar;

    bar.saveButtonClicked();
    auto& save = *bar.getSavePresetWindow();
    auto& popup = save.getPopup();
    ASSERT_TRUE (pumpUntil ([&] { return BarWindow::isShowing (save); }));
    clickOn (popup.nameEditor);
    ASSERT_TRUE (run ("xdotool key --delay 20 ctrl+a BackSpace"));
    ASSERT_TRUE (run ("xdotool type --delay 30 Pad"));
    ASSERT_TRUE (pumpUntil ([&] { return popup.nameEditor.getText() == "Pad"; }));
    const auto typed = lightInk (screenshot (popup.nameEditor, "presets_save_typed_name"));

    juce::SystemClipboard::copyTextToClipboard (pasted);
    ASSERT_TRUE (run ("xdotool key --delay 20 ctrl+v"));
    ASSERT_TRUE (pumpUntil ([&] { return popup.nameEditor.getText() == name; }))
        << popup.nameEditor.getText();
    // Two ideographs and a face add well over a hundred light pixels; blanks would add none.
    EXPECT_GT (lightInk (screenshot (popup.nameEditor, "presets_save_pasted_name")) - typed, 100);

    clickOn (popup.saveButton);
    ASSERT_TRUE (pumpUntil ([&] { return ! BarWindow::isShowing (save); }));
    EXPECT_TRUE (
        temporarypresets::fileIn (temporarypresets::folderIn (window.root), name).existsAsFile());
    EXPECT_EQ (bar.presetNameLabel.getText(), "\"" + name + "\"");
    screenshot (bar, "presets_bar_pasted_name");

    clickOn (bar.loadButton);
    ASSERT_TRUE (pumpUntil ([&] { return bar.getActivePresetBrowser() != nullptr; }));
    auto& box = *bar.getActivePresetBrowser();
    ASSERT_TRUE (pumpUntil ([&] { return BarWindow::isShowing (box); }));
    auto* content = bar.getActivePresetBrowserContent();
    ASSERT_NE (content, nullptr);
    EXPECT_EQ (content->filteredPresetNames, juce::StringArray (name));
    screenshot (box, "presets_browser_pasted_name");
    box.dismiss();
    pumpUntil ([&] { return bar.getActivePresetBrowser() == nullptr; });
}
