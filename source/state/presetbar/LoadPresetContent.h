#pragma once

#include "OneShotTimer.h"
#include "state/PresetLibrary.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** The preset browser shown in a call-out box: a filter field, the list of presets (the current
    one highlighted, protected ones with a padlock) and a footer. A click loads a preset and the
    right-click menu protects one, both through the library; renaming and deleting open dialogs,
    which the bar does on the browser's request. */
class LoadPresetContent : public juce::Component, public juce::ListBoxModel
{
public:
    static constexpr int width = 170;
    static constexpr int height = 294;
    static constexpr int rowHeight = 25;
    static constexpr int filterHeight = 26;
    static constexpr int footerHeight = 18;
    static constexpr const char* footerHint = "Right click for options";
    static constexpr const char* protectFailedText = "Could not save the protection";
    /** How long a failure shows in the footer before the hint returns. */
    static constexpr int footerMessageMilliseconds = 4000;

    /** Menu item ids of the row menu. */
    enum MenuItem
    {
        renameItem = 1,
        deleteItem = 2,
        protectItem = 3
    };

    explicit LoadPresetContent (PresetLibrary&);
    ~LoadPresetContent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    /** Lists the library afresh and shows every name the filter lets through. */
    void refreshNames();
    void updateFilteredNames();

    /** Scrolls so that the current preset's row sits in the middle of the list. */
    void scrollToCurrentPreset();
    /** The list's view position that centres a row, within what the list can scroll to. */
    static int centredScrollPosition (int row, int numRows, int visibleHeight);

    /** The row menu for a name, given whether it is protected. */
    static juce::PopupMenu makeRowMenu (bool isProtected);
    /** What a choice in the row menu does; `wasProtected` is the state when the menu opened. */
    void rowMenuChosen (int itemId, const juce::String& name, bool wasProtected);

    /** Shows a failure in the footer for a while; a later one takes its place. */
    void flashFooterMessage (const juce::String& text);

    /** Tells the call-out box around the browser to close. */
    void closeBrowser();

    /** The padlock of a protected row, drawn as a shape: the plug-in's font has no such
        character. */
    static void drawPadlock (juce::Graphics&, juce::Rectangle<float> area);

    juce::TextEditor filterEditor;
    juce::ListBox list;
    juce::StringArray allPresetNames;
    juce::StringArray filteredPresetNames;
    /** What the footer says: the hint, or a failure for a while. */
    juce::String footerText { footerHint };

    /** Asks for the rename dialog for a name; the browser has closed. */
    std::function<void (const juce::String& name)> onRenameRequested;
    /** Asks for the delete dialog for a name; the browser has closed. `onDeleted` removes the
        name from the browser if it still exists when the delete is done. */
    std::function<void (const juce::String& name, std::function<void()> onDeleted)>
        onDeleteRequested;

private:
    void showRowContextMenu (const juce::String& name);

    // The library goes with the bar, which may go before the call-out box has finished closing.
    juce::WeakReference<PresetLibrary> library;
    OneShotTimer footerTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoadPresetContent)
};
