/*
 * Gives the preset-bar window tests their X11 helpers and a host window for the bar. Each helper
 * drives the real X server through xdotool and then pumps X events, so JUCE sees the input before
 * the test checks anything. EditorWindow first sets the plug-in's look as the default, then builds
 * a PresetManager over its processor's sound state and a presets folder under a temporary root,
 * and waits until the server maps the window. The destructor undoes these steps in reverse order.
 */
#include "PresetBarWindow.h"

#include "X11Probe.h"

#include "look/Resources.h"
#include "support/TemporaryPresets.h"

namespace presetwindows
{
namespace
{
/** Where the editor puts the bar, and the editor's size at its place on the test screen. */
const juce::Rectangle<int> barBounds { 10, 6, 731, 24 };
const juce::Rectangle<int> editorBounds { 200, 150, 770, 360 };
const juce::Colour editorBackground { 0xff1d1b22 };
} // namespace

bool waitFor (const std::function<bool()>& condition, int timeoutMs)
{
    // Each wait step hands the pending X events to JUCE (20 ms per call), not only the message
    // queue.
    return testsupport::pumpUntil (condition, timeoutMs, [] { x11probe::pump (20); });
}

void clickAt (const juce::Component& component, juce::Point<int> local, int button)
{
    const auto p = component.localPointToGlobal (local);
    // No --sync: it waits for a motion that never comes when the pointer is already there; the
    // server handles the move before the click in any case.
    ASSERT_TRUE (windowTest::run ("xdotool mousemove " + juce::String (p.x) + " " +
                                  juce::String (p.y) + " click " + juce::String (button)));
    // The pump lets the click's events be handled before the caller inspects the result.
    x11probe::pump (150);
}

void click (const juce::Component& component, int button)
{
    clickAt (component, component.getLocalBounds().getCentre(), button);
}

bool isShowing (const juce::Component& window)
{
    return window.getPeer() != nullptr && x11probe::isViewable (x11probe::windowOf (window));
}

bool typeInto (const juce::Component& field, const juce::String& text)
{
    click (field);
    // The field is emptied first. The text is wrapped in single quotes so the shell passes it as
    // one argument. Typing runs only if the clearing command succeeded.
    return windowTest::run ("xdotool key --delay 20 ctrl+a BackSpace") &&
           windowTest::run ("xdotool type --delay 30 " + text.quoted ('\''));
}

juce::Component* waitForRowMenu()
{
    juce::Component* menu = nullptr;
    // On timeout the wait's result is ignored and nullptr comes back. If several showing desktop
    // components have three children, the last one in desktop order is returned.
    waitFor (
        [&menu]
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i);
                    c->getNumChildComponents() == 3 && c->isShowing())
                    menu = c;
            return menu != nullptr;
        });
    return menu;
}

EditorWindow::EditorWindow (const char* folderPrefix)
    : root (juce::File::createTempFile (folderPrefix))
{
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    juce::Typeface::clearTypefaceCache();
    root.createDirectory();
    bar = std::make_unique<PresetManager> (processor.getSoundState(), presets());
    addAndMakeVisible (*bar);
    bar->setBounds (barBounds);
    setBounds (editorBounds);
    setOpaque (true);
    addToDesktop (0);
    setVisible (true);
    waitFor ([this] { return presetwindows::isShowing (*this); });
}

EditorWindow::~EditorWindow()
{
    // The bar and its windows go first, and a pump lets the server close them. Only then are this
    // window and the default look removed, so nothing still uses the look.
    bar.reset();
    x11probe::pump (50);
    removeFromDesktop();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
    root.deleteRecursively();
}

void EditorWindow::paint (juce::Graphics& g)
{
    // Only paints whose clip covers the whole window are counted.
    if (g.getClipBounds().contains (getLocalBounds()))
        ++wholePaints;
    g.fillAll (editorBackground);
    g.drawImage (resources::image (resources::panelMainBackground), getLocalBounds().toFloat());
}

juce::File EditorWindow::presets() const
{
    return temporarypresets::folderIn (root);
}

juce::File EditorWindow::presetFile (const juce::String& name) const
{
    return temporarypresets::fileIn (presets(), name);
}

void EditorWindow::writePreset (const juce::String& name)
{
    temporarypresets::write (processor, presets(), name);
}

LoadPresetContent* EditorWindow::browser() const
{
    return bar->getActivePresetBrowserContent();
}
} // namespace presetwindows
