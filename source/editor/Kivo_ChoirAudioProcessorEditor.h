#pragma once

#include "DefaultLookAndFeelScope.h"
#include "DetunePanel.h"
#include "EditorMetrics.h"
#include "EditorZoom.h"
#include "FilterSection.h"
#include "GlideSection.h"
#include "ModulationPanel.h"
#include "OscillatorSection.h"
#include "TitleSection.h"
#include "VibratoSection.h"
#include "VowelSection.h"
#include "look/BackgroundImage.h"

#include "look/PluginFontLookAndFeel.h"
#include "look/TrianglePanelButton.h"
#include "panels/DebugPanelWindow.h"
#include "panels/LFOSettingsWindow.h"
#include "panels/WordsWindow.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/presetbar/PresetManager.h"

/** The plug-in's main window: 770 x 360 pixels, widened by 110 for each fold-out panel, all
    times the zoom the musician chose (right-click on the background, or Ctrl + "=", "-", "0").

    It composes its sections, paints the three backgrounds, places the sections by the panel
    shift, opens and closes the side panels and the auxiliary windows, and every 33 ms pulls the
    processor's state into its controls without notification (host automation, state restores
    and preset loads show within one tick; nothing is written back). */
class Kivo_ChoirAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    static constexpr int editorWidth = editor::mainWidth;
    static constexpr int editorHeight = editor::windowHeight;

    explicit Kivo_ChoirAudioProcessorEditor (Kivo_ChoirAudioProcessor&);
    ~Kivo_ChoirAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    /** Ctrl + "=", Ctrl + "-" and Ctrl + "0" change the zoom. */
    bool keyPressed (const juce::KeyPress&) override;
    /** A right-click on the background opens the background menu; any click gives the editor
        the keyboard focus. */
    void mouseDown (const juce::MouseEvent&) override;
    /** One refresh from the processor. */
    void timerCallback() override;

    /** Shows the processor's state on every control, without notification. */
    void refreshFromProcessor();
    /** Sets the five vowel letters from the processor's vowel order. */
    void updateVowelLetters();
    /** Shows the modulation panel's controls that belong to the selected source. */
    void updateModulationSourceVisibility();
    /** After a preset was applied: new "default" values, then everything refreshed. */
    void onPresetApplied();

    bool isModPanelOpen() const noexcept { return modPanelOpen; }
    bool isDetunePanelOpen() const noexcept { return detunePanelOpen; }
    bool isMonoSelected() const noexcept { return glideSection.isMonoSelected(); }
    /** How far the main area is moved right: 110 while the modulation panel is open. */
    int panelShift() const noexcept { return editor::panelShift (modPanelOpen); }

    /** The zoom in percent: 100 is the designed size. */
    int getZoomPercent() const noexcept { return zoomPercent; }
    /** Shows the window and whatever it opens at a zoom step; `rememberAsDefault` also writes it
        to the settings file as the zoom of new editors (a failed write changes nothing else). */
    void setZoomPercent (int percent, bool rememberAsDefault);
    /** The zoom steps at which the window, at its present width, fits on its display. */
    std::vector<int> offeredZoomSteps() const;
    /** The menu of a right-click on the background: a "Zoom" submenu (item ids are percent). */
    juce::PopupMenu makeBackgroundMenu() const;
    /** Where the musician's default zoom is kept. */
    juce::File settingsFile() const;

    /** Editor factory handed to the processor by the plug-in entry point. */
    static juce::AudioProcessorEditor* create (Kivo_ChoirAudioProcessor& processor);

private:
    Kivo_ChoirAudioProcessor& processor;

public:
    // The look comes first: it is the desktop default while the window's parts exist.
    PluginFontLookAndFeel pluginLookAndFeel;

private:
    DefaultLookAndFeelScope defaultLook { pluginLookAndFeel };

public:
    // The window's parts, reachable by the names of their controls.
    OscillatorSection oscillatorSection;
    FilterSection filterSection;
    VowelSection vowelSection;
    VibratoSection vibratoSection;
    GlideSection glideSection;
    TitleSection titleSection;
    DetunePanel detunePanel;
    ModulationPanel modPanel;
    /** Shown while the mod wheel is away from zero. */
    juce::Label modWheelIndicator;
    TrianglePanelButton detunePanelButton { false };
    TrianglePanelButton modPanelButton { true };
    PresetManager presetBar;

    /** The auxiliary windows, from their first use until the editor goes. */
    LFOSettingsWindow* getLfoSettingsWindow() const noexcept { return lfoSettingsWindow.get(); }
    DebugPanelWindow* getFormantEditorWindow() const noexcept { return formantEditorWindow.get(); }
    WordsWindow* getWordsWindow() const noexcept { return wordsWindow.get(); }

private:
    /** Every section, the fold-out panels included. */
    std::array<EditorSection*, 8> sections();
    void setModPanelOpen (bool open);
    void setDetunePanelOpen (bool open);
    void updateSize();
    /** The designed width for the panels that are open. */
    int designWidth() const noexcept;
    void vowelMoved (int position);
    void showLfoSettingsWindow();
    void showFormantEditorWindow();
    void showWordsWindow();

    BackgroundImage leftPanelImage, mainBackgroundImage, rightPanelImage;
    std::unique_ptr<LFOSettingsWindow> lfoSettingsWindow;
    std::unique_ptr<DebugPanelWindow> formantEditorWindow;
    std::unique_ptr<WordsWindow> wordsWindow;
    bool modPanelOpen = false;
    bool detunePanelOpen = false;
    int zoomPercent = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kivo_ChoirAudioProcessorEditor)
};
