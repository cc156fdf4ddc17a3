#pragma once

#include "ClickableLabel.h"
#include "PresetFileChooser.h"
#include "look/NoArrowCallOutLookAndFeel.h"
#include "state/PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LoadPresetContent;
class PresetDialogWindow;
class SavePresetWindow;
class DeletePresetWindow;
class InitPresetWindow;
class RestoreFactoryWindow;
class ImportExportWindow;

/** The preset bar along the top of the editor: Save, Load, the current preset's name, Init and
    Imp/Exp. It owns the preset library, the browser it opens in a call-out box and the preset
    dialogs, which it places over the plug-in window and keeps above it. */
class PresetManager : public juce::Component, private juce::ComponentListener
{
public:
    static constexpr int barHeight = 24;
    static constexpr int buttonWidth = 60;
    static constexpr int importExportWidth = 80;
    static constexpr int buttonStep = 68;

    /** The bar for a sound (the processor's view of it), with its library in a folder (the
        user's, unless a test gives another). Starts the library up, which may apply the initial
        document. */
    explicit PresetManager (state::SoundState sound,
                            juce::File presetsFolder = PresetLibrary::defaultPresetsFolder());
    ~PresetManager() override;

    void resized() override;

    void refreshPresetLabel();
    void loadButtonClicked();
    void saveButtonClicked();
    void openRenameDialog (const juce::String& name);
    void openDeleteDialog (const juce::String& name, std::function<void()> onDeleted);
    void openInitDialog();
    /** Asks before restoring the factory presets (from the Init dialog). */
    void openRestoreFactoryDialog();

    /** The factory presets the plug-in carries. */
    static const std::vector<state::FactoryPreset>& factoryPresets();
    /** Installs the factory presets the library has not installed yet (the editor calls it
        when it opens); returns how many were written. */
    int installFactoryPresets();
    /** The Import/Export dialog, with its usual text or with what went wrong last time. */
    void openImportExportDialog (const juce::String& message);
    void importPreset();
    void exportPreset();

    /** What the import chooser's answer does: loads the file, or says why it did not. */
    void importChosen (const juce::File& file);
    /** What the export chooser's answer does: writes the file, or says that it could not. */
    void exportChosen (const juce::File& file);

    /** The file choosers: titles, where they start, patterns and flags. */
    struct ChooserSettings
    {
        juce::String title;
        juce::File start;
        juce::String patterns;
        int flags = 0;
    };
    static ChooserSettings importChooserSettings();
    static ChooserSettings exportChooserSettings (const juce::String& currentPresetName);

    PresetLibrary& getLibrary() noexcept { return library; }
    const PresetLibrary& getLibrary() const noexcept { return library; }

    /** The open browser, the dialog windows and the chooser, while they exist. */
    juce::CallOutBox* getActivePresetBrowser() const { return activePresetBrowser.getComponent(); }
    /** What the open browser lists and does (inside the holder that zooms it). */
    LoadPresetContent* getActivePresetBrowserContent() const;
    SavePresetWindow* getSavePresetWindow() const { return savePresetWindow.get(); }
    DeletePresetWindow* getDeletePresetWindow() const { return deletePresetWindow.get(); }
    InitPresetWindow* getInitPresetWindow() const { return initPresetWindow.get(); }
    RestoreFactoryWindow* getRestoreFactoryWindow() const { return restoreFactoryWindow.get(); }
    ImportExportWindow* getImportExportWindow() const { return importExportWindow.get(); }
    PresetFileChooser* getPresetFileChooser() const { return presetFileChooser.get(); }

    /** The editor's zoom in percent: the browser and the dialogs open at it, and open dialogs
        take it at once. */
    void setZoom (int percent);

    /** Called after a preset has been applied to the processor (set by the editor). */
    std::function<void()> onPresetApplied;

    juce::TextButton saveButton { "Save" };
    juce::TextButton loadButton { "Load" };
    juce::TextButton initButton { "Init" };
    juce::TextButton importExportButton { "Imp/Exp" };
    ClickableLabel presetNameLabel;

private:
    /** A browser of the library, listed and sized, its requests wired to this bar. */
    std::unique_ptr<LoadPresetContent> makeBrowserContent();
    void placeDialog (PresetDialogWindow&);
    void launchChooser (const ChooserSettings&, std::function<void (const juce::File&)> chosen);
    /** Paints the whole plug-in window again: without a window manager nothing else repaints
        what a closed browser or chooser covered. */
    void repaintWindowBelow();
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    PresetLibrary library;
    NoArrowCallOutLookAndFeel browserLook;
    juce::Component::SafePointer<juce::CallOutBox> activePresetBrowser;
    std::unique_ptr<SavePresetWindow> savePresetWindow;
    std::unique_ptr<DeletePresetWindow> deletePresetWindow;
    std::unique_ptr<InitPresetWindow> initPresetWindow;
    std::unique_ptr<RestoreFactoryWindow> restoreFactoryWindow;
    std::unique_ptr<ImportExportWindow> importExportWindow;
    std::unique_ptr<PresetFileChooser> presetFileChooser;
    int zoomPercent = 100;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
