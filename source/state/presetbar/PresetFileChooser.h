#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The preset bar's file dialog for import and export. Where the system has a dialog of its own
    (zenity or kdialog, which follow the desktop's scale) that one opens; otherwise JUCE's file
    browser opens in a dialog drawn at the editor's zoom, on top of whatever scale the desktop
    applies, centred on the display that holds the editor and no larger than its usable area. The
    result comes once, after the dialog closes: the chosen file, or File() when it
    was cancelled. Deleting the chooser closes its dialog without a result. */
class PresetFileChooser
{
public:
    PresetFileChooser (const juce::String& title, const juce::File& start,
                       const juce::String& patterns, int flags, int zoomPercent,
                       const juce::Component& editorPart,
                       std::function<void (const juce::File&)> done);
    ~PresetFileChooser();

    /** The dialog JUCE draws, while it is open; null when the system's dialog opened. */
    juce::Component* getDialog() const;

private:
    class ZoomedDialog;
    void placeOnDisplayOf (const juce::Component& editorPart);

    std::function<void (const juce::File&)> done;
    std::unique_ptr<juce::FileChooser> systemChooser;
    std::unique_ptr<juce::WildcardFileFilter> filter;
    std::unique_ptr<juce::FileBrowserComponent> browser;
    std::unique_ptr<ZoomedDialog> dialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFileChooser)
};
