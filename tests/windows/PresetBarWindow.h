#pragma once

#include "WindowTestSupport.h"

#include "look/PluginFontLookAndFeel.h"
#include "processor/Kivo_ChoirAudioProcessor.h"
#include "state/presetbar/LoadPresetContent.h"
#include "state/presetbar/PresetManager.h"

#include <functional>
#include <memory>

/** The preset bar in a real window, and the clicks and typing its tests drive it with. */
namespace presetwindows
{
/** Waits until a condition holds, handing JUCE the X events as well as the messages (see
    x11probe::pump). */
bool waitFor (const std::function<bool()>& condition, int timeoutMs = windowTest::windowWaitMs);

/** A mouse click through the X server at a point of a component. */
void clickAt (const juce::Component& component, juce::Point<int> local, int button = 1);

/** The same at the component's centre. */
void click (const juce::Component& component, int button = 1);

/** True when the window is on the desktop and the X server maps it. */
bool isShowing (const juce::Component& window);

/** Clicks into a text field, clears it and types text through the keyboard; false when xdotool
    failed. */
bool typeInto (const juce::Component& field, const juce::String& text);

/** The row menu the browser opened (a desktop component with its three items), or nullptr. */
juce::Component* waitForRowMenu();

/** Stands in for the plug-in window: the editor's background with the preset bar where the
    editor puts it, the plug-in's look as the desktop default, and the library in a temporary
    folder, so that the tests never touch the user's presets. */
struct EditorWindow : juce::Component
{
    explicit EditorWindow (const char* folderPrefix = "vozoz-windows");
    ~EditorWindow() override;
    void paint (juce::Graphics& g) override;

    juce::File presets() const;
    juce::File presetFile (const juce::String& name) const;
    /** Writes the processor's sound as a preset of that name. */
    void writePreset (const juce::String& name);
    /** The open browser's content, or nullptr. */
    LoadPresetContent* browser() const;

    /** Paints of the whole window: what the X server's expose events alone never ask for. */
    int wholePaints = 0;
    PluginFontLookAndFeel look;
    juce::File root;
    Kivo_ChoirAudioProcessor processor;
    std::unique_ptr<PresetManager> bar;
};
} // namespace presetwindows
