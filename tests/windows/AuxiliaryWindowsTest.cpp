#include "WindowTestSupport.h"

#include "look/PluginFontLookAndFeel.h"
#include "look/WindowStacking.h"
#include "panels/DebugPanelWindow.h"
#include "panels/LFOSettingsWindow.h"
#include "panels/WordsWindow.h"

#include <cstdlib>

using windowTest::clickOn;
using windowTest::pump;
using windowTest::pumpUntil;
using windowTest::screenshot;

namespace
{
/** Stands in for the plug-in window: the two buttons that open the auxiliary windows and the
    vowel slider, with the plug-in's look as the desktop default as while the editor is open. */
struct HostWindow : juce::Component
{
    HostWindow()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        addAndMakeVisible (lfoButton);
        addAndMakeVisible (advancedButton);
        addAndMakeVisible (wordsButton);
        addAndMakeVisible (vowelSlider);
        vowelSlider.setSliderStyle (juce::Slider::LinearVertical);
        vowelSlider.setRange (0.0, 800.0, 1.0);
        vowelSlider.setValue (800.0);
        lfoButton.setBounds (500, 320, 80, 24);
        advancedButton.setBounds (600, 320, 60, 24);
        wordsButton.setBounds (680, 320, 60, 24);
        vowelSlider.setBounds (20, 20, 40, 300);
        setBounds (100, 50, 770, 360);
        addToDesktop (0);
        setVisible (true);
    }
    ~HostWindow() override
    {
        lfoWindow.reset();
        formantWindow.reset();
        wordsWindow.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkslategrey); }

    PluginFontLookAndFeel look;
    Kivo_ChoirAudioProcessor processor;
    juce::TextButton lfoButton { "LFO" }, advancedButton { "Advanced" }, wordsButton { "Words" };
    juce::Slider vowelSlider;
    std::unique_ptr<LFOSettingsWindow> lfoWindow;
    std::unique_ptr<DebugPanelWindow> formantWindow;
    std::unique_ptr<WordsWindow> wordsWindow;
};

bool isShowing (const juce::Component& window)
{
    return window.isVisible() && window.isOnDesktop() && window.getPeer() != nullptr;
}
} // namespace

TEST (AuxiliaryWindows, LfoSettingsOpensBelowItsButtonAndAnswersTheMouse)
{
    HostWindow host;
    auto& window = LFOSettingsWindow::open (host.lfoWindow, host.processor, host.lfoButton);
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    pump (300); // a window manager may still be placing it
    EXPECT_EQ (window.getName(), "LFO Settings");
    EXPECT_FALSE (window.isResizable());
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_EQ (window.getContentComponent(), window.settings.getParentComponent());
    EXPECT_EQ (window.getContentComponent()->getBounds().getWidth(), 325);
    EXPECT_EQ (window.getContentComponent()->getBounds().getHeight(), 214);
    const auto button = host.lfoButton.getScreenBounds();
    EXPECT_EQ (window.getScreenPosition(),
               juce::Point<int> (button.getX(), button.getBottom() + 4));

    screenshot (window, "lfo_settings_window_default");

    // Real clicks: key reset on, the envelope on, the vowel destination on.
    clickOn (window.settings.kbResetButton);
    clickOn (window.settings.envelopeButton);
    clickOn (window.settings.vowelButton);
    // A loaded machine delivers the three clicks late, and not necessarily in one go: wait for
    // the last one's effect too.
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            return host.processor.isLfoEnv.load() && host.processor.lfoKbReset->get() &&
                   host.processor.isLfoVowel.load();
        }));
    EXPECT_TRUE (host.processor.lfoEnvRestartPending.load());
    EXPECT_TRUE (host.processor.lfoKbReset->get());
    EXPECT_TRUE (host.processor.isLfoVowel.load());
    EXPECT_TRUE (window.settings.vowelAmountBox.isShowing());
    EXPECT_TRUE (window.settings.phaseSlider.isEnabled());
    screenshot (window, "lfo_settings_window");

    // Closing hides; the next click shows the same window where it was.
    window.closeButtonPressed();
    EXPECT_FALSE (window.isVisible());
    window.setTopLeftPosition (300, 200);
    auto& again = LFOSettingsWindow::open (host.lfoWindow, host.processor, host.lfoButton);
    EXPECT_EQ (&again, &window);
    EXPECT_TRUE (pumpUntil ([&] { return isShowing (again); }));
    EXPECT_EQ (again.getScreenPosition(), juce::Point<int> (300, 200));
    EXPECT_TRUE (again.settings.envelopeButton.getToggleState());
}

TEST (AuxiliaryWindows, WordsOpenBelowTheirButtonAndTakeTypedWords)
{
    HostWindow host;
    auto& window = WordsWindow::open (host.wordsWindow, host.processor, host.wordsButton);
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    pump (300); // a window manager may still be placing it
    EXPECT_EQ (window.getName(), "Words");
    EXPECT_FALSE (window.isResizable());
    const auto button = host.wordsButton.getScreenBounds();
    // Below the button, wholly on the display.
    const auto designed =
        window.getScreenBounds().withPosition (button.getX(), button.getBottom() + 4);
    const auto area = windowstacking::usableAreaFor (host);
    EXPECT_EQ (window.getScreenBounds(), windowstacking::fitInside (designed, area));
    EXPECT_TRUE (area.contains (window.getScreenBounds())) << window.getScreenBounds().toString();

    // Real keys into the field, then the switch: the words reach the processor.
    clickOn (window.panel.textField);
    ASSERT_TRUE (windowTest::run ("xdotool type --delay 30 'Ky-ri-e 7'"));
    EXPECT_TRUE (
        pumpUntil ([&] { return host.processor.getSungWords().getText() == "Ky-ri-e 7"; }));
    clickOn (window.panel.onButton);
    EXPECT_TRUE (pumpUntil ([&] { return host.processor.getWords().enabled.load(); }));
    screenshot (window, "words_window");
}

TEST (AuxiliaryWindows, FormantEditorOpensUnderItsButtonAndEditsTheTable)
{
    HostWindow host;
    int lettersUpdated = 0;
    auto& window = DebugPanelWindow::open (host.formantWindow, host.processor, host.vowelSlider,
                                           host.advancedButton, [&] { ++lettersUpdated; });
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    pump (300); // a window manager may still be placing it
    auto& panel = window.panel;
    EXPECT_EQ (window.getName(), "Edit Formants");
    EXPECT_FALSE (window.isResizable());
    EXPECT_EQ (window.getContentComponent(), panel.getParentComponent());
    EXPECT_EQ (panel.getWidth(), 1104);
    EXPECT_EQ (panel.getHeight(), 394);
    const auto button = host.advancedButton.getScreenBounds();
    EXPECT_EQ (window.getScreenPosition(),
               juce::Point<int> (button.getX() + button.getWidth() / 2 - 1104 / 2,
                                 button.getBottom() + 40));

    screenshot (window, "formant_editor_window_default");

    // Vowel button 2 by the mouse: the vowel goes to the middle of the axis.
    clickOn (panel.vowelButtons[2]);
    EXPECT_TRUE (pumpUntil ([&] { return host.processor.vowelPos->get() == 400.0f; }));
    EXPECT_EQ (host.vowelSlider.getValue(), 400.0);
    EXPECT_EQ (panel.getCurrentVowel(), 2);

    // Both options, then F1's frequency typed: the other formants follow.
    clickOn (panel.applyToAllVowelsButton);
    clickOn (panel.applyToAllFormantsButton);
    EXPECT_TRUE (panel.applyToAllVowels && panel.applyToAllFormants);
    auto& f1 = panel.formantGroups[0].freqSlider;
    const float f2Before = host.processor.formants.get (1, 2, 1, 0);
    f1.setValue (f1.getValue() * 1.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (host.processor.formants.get (1, 2, 1, 0), f2Before * 1.25f);
    screenshot (window, "formant_editor_window");

    // A new vowel order: the editor's letters are told.
    {
        const int before = lettersUpdated;
        panel.vowelOrderBox.setSelectedId (2, juce::sendNotificationSync);
        EXPECT_EQ (lettersUpdated, before + 1);
    }

    // Opening it again switches the options off.
    window.closeButtonPressed();
    EXPECT_FALSE (window.isVisible());
    auto& again = DebugPanelWindow::open (host.formantWindow, host.processor, host.vowelSlider,
                                          host.advancedButton, {});
    EXPECT_EQ (&again, &window);
    EXPECT_TRUE (pumpUntil ([&] { return isShowing (again); }));
    EXPECT_FALSE (panel.applyToAllVowels || panel.applyToAllFormants);
    EXPECT_FALSE (panel.applyToAllFormantsButton.getToggleState());
    panel.vowelOrderBox.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (lettersUpdated, 2); // the callback from the first opening stays
}

TEST (AuxiliaryWindows, ExportTableTellsWhereTheFileWent)
{
    juce::TemporaryFile scratch;
    const auto home = scratch.getFile();
    ASSERT_TRUE (home.createDirectory());
    const juce::String oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    {
        HostWindow host;
        auto& window = DebugPanelWindow::open (host.formantWindow, host.processor, host.vowelSlider,
                                               host.advancedButton, {});
        ASSERT_TRUE (pumpUntil ([&] { return isShowing (window); }));
        pump (300); // a window manager may still be placing it

        clickOn (window.panel.exportTableButton);
        juce::AlertWindow* alert = nullptr;
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                    if (auto* a = dynamic_cast<juce::AlertWindow*> (
                            juce::Desktop::getInstance().getComponent (i)))
                        alert = a;
                return alert != nullptr && alert->isShowing();
            }));

        // No desktop folder in this home: it is made, and the file lands in it.
        const auto file = home.getChildFile ("Desktop").getChildFile ("FormantsTable_export.txt");
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_TRUE (file.loadFileAsString().startsWith ("// Exported from the Debug Panel"));
        if (alert != nullptr)
        {
            screenshot (*alert, "formant_editor_export_message");
            alert->exitModalState (0);
            pump (200);
        }
    }

    ::setenv ("HOME", oldHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

TEST (AuxiliaryWindows, AtTheEditorsZoomTwiceTheSizeStillClickedRightAndOnScreen)
{
    HostWindow host;
    auto& lfo = LFOSettingsWindow::open (host.lfoWindow, host.processor, host.lfoButton, 200);
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (lfo); }));
    pump (300); // a window manager may still be placing it
    EXPECT_EQ (lfo.getContentComponent()->getBounds(), juce::Rectangle<int> (0, 0, 650, 428));
    EXPECT_EQ (lfo.settings.getBounds(), juce::Rectangle<int> (0, 0, 325, 214));
    const auto area = windowstacking::usableAreaFor (host);
    EXPECT_TRUE (area.contains (lfo.getScreenBounds())) << lfo.getScreenBounds().toString();
    // A real click lands on the control drawn twice as large.
    clickOn (lfo.settings.kbResetButton);
    EXPECT_TRUE (pumpUntil ([&] { return host.processor.lfoKbReset->get(); }));
    screenshot (lfo, "lfo_settings_window_x200");

    // Back to 100 % while open: the window shrinks where it is.
    const auto topLeft = lfo.getScreenPosition();
    lfo.setZoom (100);
    EXPECT_EQ (lfo.getContentComponent()->getBounds(), juce::Rectangle<int> (0, 0, 325, 214));
    EXPECT_EQ (lfo.getScreenPosition(), topLeft);

    // The formant editor at 200 % is wider than the screen: its top-left corner stays on it.
    auto& formants = DebugPanelWindow::open (
        host.formantWindow, host.processor, host.vowelSlider, host.advancedButton, [] {}, 200);
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (formants); }));
    EXPECT_EQ (formants.getContentComponent()->getBounds(), juce::Rectangle<int> (0, 0, 2208, 788));
    EXPECT_GT (formants.getWidth(), area.getWidth());
    // The left edge of its frame (none without a window manager) lies on the screen's.
    juce::BorderSize<int> frame;
    if (const auto known = formants.getPeer()->getFrameSizeIfPresent())
        frame = *known;
    EXPECT_EQ (formants.getScreenPosition().x - frame.getLeft(), area.getX());
    EXPECT_GE (formants.getScreenPosition().y - frame.getTop(), area.getY());
    EXPECT_LE (formants.getScreenBounds().getBottom(), area.getBottom());
}
