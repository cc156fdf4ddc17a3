// The main window on a real (virtual) display: its side panels, its two auxiliary windows and
// its web link, clicked through the X server.

#include "WindowTestSupport.h"
#include "X11Probe.h"

#include "editor/Kivo_ChoirAudioProcessorEditor.h"
#include "look/WindowStacking.h"

using windowTest::clickOn;
using windowTest::pumpUntil;
using windowTest::screenshot;

namespace
{
/** A processor and its editor in a window of its own, as the Standalone app shows it. */
struct EditorOnScreen
{
    EditorOnScreen()
    {
        home.createDirectory();
        oldHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        editor.reset (static_cast<Kivo_ChoirAudioProcessorEditor*> (processor.createEditor()));
        editor->setTopLeftPosition (100, 80);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        EXPECT_TRUE (
            pumpUntil ([this] { return x11probe::isViewable (x11probe::windowOf (*editor)); }));
    }

    ~EditorOnScreen()
    {
        editor.reset();
        ::setenv ("HOME", oldHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    juce::File home = juce::File::createTempFile ("vozoz-window-home");
    juce::String oldHome;
    Kivo_ChoirAudioProcessor processor { &Kivo_ChoirAudioProcessorEditor::create };
    std::unique_ptr<Kivo_ChoirAudioProcessorEditor> editor;
};

bool isShowing (const juce::Component& window)
{
    return window.isVisible() && window.getPeer() != nullptr &&
           x11probe::isViewable (x11probe::windowOf (window));
}
} // namespace

TEST (EditorWindow, SidePanelsWidenTheWindowFromTheirArrows)
{
    EditorOnScreen screen;
    auto& e = *screen.editor;
    const auto* window = x11probe::windowOf (e);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (x11probe::screenBounds (x11probe::windowOf (e)).getWidth(), 770);
    screenshot (e, "editor_window");

    clickOn (e.detunePanelButton);
    EXPECT_TRUE (pumpUntil ([&] { return e.getWidth() == 880; }));
    clickOn (e.modPanelButton);
    EXPECT_TRUE (pumpUntil ([&] { return e.getWidth() == 990; }));
    EXPECT_TRUE (pumpUntil (
        [&] { return x11probe::screenBounds (x11probe::windowOf (e)).getWidth() == 990; }));
    EXPECT_TRUE (e.modPanel.modSourceBox.isShowing());
    EXPECT_TRUE (e.detunePanel.spreadSlider.isShowing());
    screenshot (e, "editor_window_both_panels");

    // The arrows moved with the panels; clicking them again closes both.
    clickOn (e.modPanelButton);
    clickOn (e.detunePanelButton);
    EXPECT_TRUE (pumpUntil ([&] { return e.getWidth() == 770; }));
    EXPECT_FALSE (e.modPanel.modSourceBox.isShowing());
}

TEST (EditorWindow, LfoSettingsOpenBelowTheirButtonAndStayAbove)
{
    EditorOnScreen screen;
    auto& e = *screen.editor;
    auto& button = e.vibratoSection.lfoSettingsButton;
    clickOn (button);
    ASSERT_TRUE (pumpUntil ([&] { return e.getLfoSettingsWindow() != nullptr; }));
    auto& window = *e.getLfoSettingsWindow();
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    const auto area = button.getScreenBounds();
    EXPECT_EQ (window.getScreenPosition(), juce::Point<int> (area.getX(), area.getBottom() + 4));
    // Kept above the plug-in window by the platform's means (transient-for on X11).
    EXPECT_EQ (windowstacking::currentOwnerOf (window), windowstacking::ownerWindowFor (e));

    // The open window draws the LFO depth the knob sets.
    e.vibratoSection.lfoAmountSlider.setValue (50.0, juce::sendNotificationSync);
    screenshot (window, "editor_lfo_settings_window");

    // Closed and clicked again: the same window where it was left.
    window.closeButtonPressed();
    window.setTopLeftPosition (250, 500);
    clickOn (button);
    EXPECT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    EXPECT_EQ (e.getLfoSettingsWindow(), &window);
    EXPECT_EQ (window.getScreenPosition(), juce::Point<int> (250, 500));
}

TEST (EditorWindow, FormantEditorOpensUnderAdvancedAndFollowsTheVowelSlider)
{
    EditorOnScreen screen;
    auto& e = *screen.editor;
    auto& button = e.vowelSection.formantEditorButton;
    clickOn (button);
    ASSERT_TRUE (pumpUntil ([&] { return e.getFormantEditorWindow() != nullptr; }));
    auto& window = *e.getFormantEditorWindow();
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    // Centred under the button, and then moved wholly onto the display: the editor stands at
    // the screen's left edge, where centring would put the window's left part off it.
    const auto area = button.getScreenBounds();
    const auto designed = window.getScreenBounds().withPosition (
        area.getX() + area.getWidth() / 2 - window.getWidth() / 2, area.getBottom() + 40);
    const auto usable = windowstacking::usableAreaFor (e);
    EXPECT_LT (designed.getX(), usable.getX());
    EXPECT_EQ (window.getScreenBounds(), windowstacking::fitInside (designed, usable));
    EXPECT_TRUE (usable.contains (window.getScreenBounds()));
    EXPECT_EQ (windowstacking::currentOwnerOf (window), windowstacking::ownerWindowFor (e));

    // The vowel slider picks the panel's vowel: position 299 is point 1, 300 point 2.
    auto& vowel = e.vowelSection.vowelSlider;
    vowel.setValue (800.0 - 299.0, juce::sendNotificationSync);
    EXPECT_EQ (window.panel.getCurrentVowel(), 1);
    vowel.setValue (800.0 - 300.0, juce::sendNotificationSync);
    EXPECT_EQ (window.panel.getCurrentVowel(), 2);
    vowel.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (window.panel.getCurrentVowel(), 4);

    // A new vowel order in the panel: the editor's letters follow.
    window.panel.vowelOrderBox.setSelectedId (2, juce::sendNotificationSync);
    juce::String letters;
    for (auto& label : e.vowelSection.vowelLetterLabels)
        letters += label.getText();
    EXPECT_EQ (letters, "EAIOU");

    // A preset applied switches the panel's options off.
    window.panel.applyToAllVowels = true;
    e.onPresetApplied();
    EXPECT_FALSE (window.panel.applyToAllVowels);
    screenshot (window, "editor_formant_editor_window");
}

TEST (EditorWindow, WordsOpenBelowTheirButtonAndTypedWordsReachTheChoir)
{
    EditorOnScreen screen;
    auto& e = *screen.editor;
    e.setZoomPercent (200, false);
    auto& button = e.vowelSection.wordsButton;
    clickOn (button);
    ASSERT_TRUE (pumpUntil ([&] { return e.getWordsWindow() != nullptr; }));
    auto& window = *e.getWordsWindow();
    ASSERT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    EXPECT_EQ (window.getName(), "Words");
    // At the editor's zoom, wholly on the display, kept above the plug-in window.
    EXPECT_EQ (window.getContentComponent()->getBounds(), juce::Rectangle<int> (0, 0, 840, 680));
    const auto usable = windowstacking::usableAreaFor (e);
    EXPECT_TRUE (usable.contains (window.getScreenBounds())) << window.getScreenBounds().toString();
    EXPECT_EQ (windowstacking::currentOwnerOf (window), windowstacking::ownerWindowFor (e));

    // Typed words reach the processor a moment after the last key; the switch turns them on.
    auto& panel = window.panel;
    clickOn (panel.textField);
    ASSERT_TRUE (windowTest::run ("xdotool type --delay 30 'la-li-lu'"));
    EXPECT_TRUE (
        pumpUntil ([&] { return screen.processor.getSungWords().getText() == "la-li-lu"; }));
    EXPECT_EQ (screen.processor.getSungWords().getParsed().line.count, 3);
    clickOn (panel.onButton);
    EXPECT_TRUE (pumpUntil ([&] { return screen.processor.getWords().enabled.load(); }));
    screenshot (window, "editor_words_window_x200");

    // The zoom back to 100 %: the open window follows; closed and opened again, it is where it
    // was left.
    e.setZoomPercent (100, false);
    EXPECT_EQ (window.getContentComponent()->getBounds(), juce::Rectangle<int> (0, 0, 420, 340));
    window.closeButtonPressed();
    window.setTopLeftPosition (260, 420);
    clickOn (button);
    EXPECT_TRUE (pumpUntil ([&] { return isShowing (window); }));
    EXPECT_EQ (e.getWordsWindow(), &window);
    EXPECT_EQ (window.getScreenPosition(), juce::Point<int> (260, 420));
    EXPECT_TRUE (panel.onButton.getToggleState());

    // A preset without words applied: the window shows them off.
    juce::MemoryBlock withoutWords;
    Kivo_ChoirAudioProcessor().getStateInformation (withoutWords);
    screen.processor.setStateInformation (withoutWords.getData(),
                                          static_cast<int> (withoutWords.getSize()));
    e.onPresetApplied();
    EXPECT_FALSE (panel.onButton.getToggleState());
    EXPECT_EQ (panel.textField.getText(), "");
}

TEST (EditorWindow, TheWebLinkTakesClicksThroughItsLabel)
{
    EditorOnScreen screen;
    auto& e = *screen.editor;
    juce::String opened;
    e.titleSection.openInBrowser = [&opened] (const juce::URL& url)
    { opened = url.toString (false); };
    clickOn (e.titleSection.webLinkLabel);
    EXPECT_TRUE (pumpUntil ([&] { return opened.isNotEmpty(); }));
    EXPECT_EQ (opened, TitleSection::webSiteAddress);
}
