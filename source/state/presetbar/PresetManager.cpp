/*
 * Builds the preset bar: Save, Load, Init and Import/Export buttons around a label that shows the
 * current preset, all working through one PresetLibrary it owns. The Load button opens the browser
 * in a call-out box. The other actions open dialog windows that the bar owns, zooms and places
 * over itself. The bar listens to each window and repaints the editor beneath when one hides or
 * goes. Import and export run one file chooser at a time, and its result returns through a
 * SafePointer check before any dialog follows. Factory presets are unpacked once, on first use,
 * and shared by the restore dialog and installFactoryPresets.
 */
#include "PresetManager.h"

#include "DeletePresetDialog.h"
#include "ImportExportDialog.h"
#include "InitPresetDialog.h"
#include "LoadPresetContent.h"
#include "RestoreFactoryDialog.h"
#include "SavePresetDialog.h"
#include "look/Resources.h"
#include "look/WindowStacking.h"

#include "FactoryPresetData.h"

namespace
{
const juce::Colour barButtonColour (0xff323232);
const juce::Colour presetNameColour (0xffe0c840);
constexpr float presetNameFontHeight = 16.0f;
constexpr int labelTop = 1;
constexpr int labelGap = 5;
constexpr int labelRightGap = 16;
constexpr int browserGap = 4;
constexpr const char* untitledName = "Untitled";

// Both choosers start on the user's desktop folder.
juce::File desktop()
{
    return juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
}

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
} // namespace

PresetManager::PresetManager (state::SoundState sound, juce::File presetsFolder)
    : library (sound, resources::initialDocument(), std::move (presetsFolder))
{
    for (auto* button : { &saveButton, &loadButton, &initButton, &importExportButton })
    {
        button->setColour (juce::TextButton::buttonColourId, barButtonColour);
        addAndMakeVisible (*button);
    }
    saveButton.onClick = [this] { saveButtonClicked(); };
    loadButton.onClick = [this] { loadButtonClicked(); };
    initButton.onClick = [this] { openInitDialog(); };
    importExportButton.onClick = [this]
    { openImportExportDialog (ImportExportPopup::defaultMessage); };

    presetNameLabel.setJustificationType (juce::Justification::centredLeft);
    presetNameLabel.setColour (juce::Label::textColourId, presetNameColour);
    presetNameLabel.setFont (juce::Font (presetNameFontHeight, juce::Font::italic));
    presetNameLabel.setEditable (false);
    // Clicking the preset name opens the browser, just as the Load button does.
    presetNameLabel.onClick = [this] { loadButtonClicked(); };
    addAndMakeVisible (presetNameLabel);

    // The library has started up already (possibly applying the initial document); the editor
    // installs onPresetApplied afterwards, so that first load does not reach it.
    library.onLabelChanged = [this] { refreshPresetLabel(); };
    // The editor's handler is read when each apply happens, so a handler installed after
    // construction is still reached.
    library.onPresetApplied = [this]
    {
        if (onPresetApplied)
            onPresetApplied();
    };
    refreshPresetLabel();
}

PresetManager::~PresetManager()
{
    // Dialog windows stop reporting to the bar before they are destroyed with it. Otherwise their
    // deletion would call componentBeingDeleted on a bar that is being taken apart.
    for (auto* window : std::initializer_list<juce::Component*> {
             savePresetWindow.get(), deletePresetWindow.get(), initPresetWindow.get(),
             importExportWindow.get() })
        if (window != nullptr)
            window->removeComponentListener (this);
    if (auto* box = activePresetBrowser.getComponent())
    {
        box->removeComponentListener (this);
        // The box closes on a later message; hide it now so nothing of it shows meanwhile.
        box->setVisible (false);
        // browserLook belongs to the bar, and the box may still exist after the bar is gone, so
        // the box must stop using that look first.
        box->setLookAndFeel (nullptr);
        box->dismiss();
    }
}

void PresetManager::resized()
{
    const auto w = getWidth();
    saveButton.setBounds (0, 0, buttonWidth, barHeight);
    loadButton.setBounds (buttonStep, 0, buttonWidth, barHeight);
    importExportButton.setBounds (w - importExportWidth, 0, importExportWidth, barHeight);
    initButton.setBounds (importExportButton.getX() - buttonStep, 0, buttonWidth, barHeight);
    // Save and Load sit one buttonStep apart on the left, and Import/Export is flush right, with
    // Init one step left of it. The label fills the space between Load and Init, less
    // labelRightGap, and shrinks to zero width when the bar is too narrow.
    const auto labelX = loadButton.getRight() + labelGap;
    presetNameLabel.setBounds (
        labelX, labelTop, std::max (0, initButton.getX() - loadButton.getRight() - labelRightGap),
        barHeight);
}

void PresetManager::refreshPresetLabel()
{
    presetNameLabel.setText (library.getLabelText(), juce::dontSendNotification);
}

std::unique_ptr<LoadPresetContent> PresetManager::makeBrowserContent()
{
    auto content = std::make_unique<LoadPresetContent> (library);
    // The browser may outlive the bar while its call-out box closes: the requests check.
    const juce::Component::SafePointer<PresetManager> bar (this);
    content->onRenameRequested = [bar] (const juce::String& name)
    {
        if (bar != nullptr)
            bar->openRenameDialog (name);
    };
    content->onDeleteRequested = [bar] (const juce::String& name, std::function<void()> onDeleted)
    {
        if (bar != nullptr)
            bar->openDeleteDialog (name, std::move (onDeleted));
    };
    // The names are listed before the size is set, and the size is set before scrolling. The list
    // needs both its rows and its height to work out the centred position.
    content->refreshNames();
    content->setSize (LoadPresetContent::width, LoadPresetContent::height);
    content->scrollToCurrentPreset();
    return content;
}

void PresetManager::loadButtonClicked()
{
    auto content = makeBrowserContent();

    // A point beside the Load button, half the browser's height below its top: the browser
    // opens to the right of the button with its top level with it, its frame clear of it.
    const auto button = loadButton.getScreenBounds();
    // The area is a zero-sized rectangle, a single point that the box is placed around.
    const juce::Rectangle<int> area (button.getRight() + browserGap +
                                         NoArrowCallOutLookAndFeel::borderSize,
                                     button.getY() + LoadPresetContent::height / 2, 0, 0);
    auto holder = std::make_unique<zoomholder::Holder> (std::move (content));
    holder->setZoom (zoomPercent);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (holder), area, nullptr);
    // The box is remembered so the bar can find its content and close it; listening to it lets the
    // bar repaint when it goes.
    activePresetBrowser = &box;
    box.addComponentListener (this);
    box.setArrowSize (0.0f);
    // Without an arrow the box needs no room for one: lay it out again, close to its content.
    box.setLookAndFeel (&browserLook);
    // The box is placed again after the look and feel is set, so that the layout uses the
    // arrowless border.
    box.updatePosition (area, windowstacking::usableAreaFor (*this));
    windowstacking::keepAbove (box, *this);
}

LoadPresetContent* PresetManager::getActivePresetBrowserContent() const
{
    auto* box = activePresetBrowser.getComponent();
    if (box == nullptr)
        return nullptr;
    // The content sits inside a zoom holder among the box's children, so the holder is found first
    // and its shown component cast.
    for (auto* child : box->getChildren())
        if (auto* holder = dynamic_cast<zoomholder::Holder*> (child))
            return dynamic_cast<LoadPresetContent*> (&holder->getShown());
    return nullptr;
}

void PresetManager::placeDialog (PresetDialogWindow& window)
{
    // The zoom is set before the window is placed, so it is placed at its final size.
    window.setZoom (zoomPercent);
    window.addComponentListener (this);
    windowstacking::placeOver (window, *this);
}

void PresetManager::setZoom (int percent)
{
    zoomPercent = percent;
    for (auto* window : std::initializer_list<PresetDialogWindow*> {
             savePresetWindow.get(), deletePresetWindow.get(), initPresetWindow.get(),
             importExportWindow.get() })
    {
        if (window == nullptr)
            continue;
        window->setZoom (percent);
        // A zoom change resizes each open window, so visible ones are placed over the bar again.
        // Hidden ones take the zoom now and are placed when next opened.
        if (window->isVisible())
            windowstacking::placeOver (*window, *this);
    }
}

void PresetManager::repaintWindowBelow()
{
    // The whole top-level window is repainted, because a closed dialog or chooser may have covered
    // any part of it.
    if (auto* top = getTopLevelComponent())
        top->repaint();
}

void PresetManager::componentVisibilityChanged (juce::Component& window)
{
    if (! window.isVisible())
        repaintWindowBelow();
}

void PresetManager::componentBeingDeleted (juce::Component& window)
{
    window.removeComponentListener (this);
    repaintWindowBelow();
}

void PresetManager::saveButtonClicked()
{
    // The save window is kept and reused for both saving and renaming. Its title and mode are set
    // again on each opening.
    if (savePresetWindow == nullptr)
        savePresetWindow = std::make_unique<SavePresetWindow> (library);
    savePresetWindow->setName ("Save Preset");
    savePresetWindow->getPopup().openForSaving (library.getCurrentPresetName());
    placeDialog (*savePresetWindow);
}

void PresetManager::openRenameDialog (const juce::String& name)
{
    if (savePresetWindow == nullptr)
        savePresetWindow = std::make_unique<SavePresetWindow> (library);
    savePresetWindow->setName ("Rename Preset");
    savePresetWindow->getPopup().openForRenaming (name);
    placeDialog (*savePresetWindow);
}

void PresetManager::openDeleteDialog (const juce::String& name, std::function<void()> onDeleted)
{
    // Each call replaces the previous delete window, which destroys it along with any dialog it
    // still showed.
    deletePresetWindow =
        std::make_unique<DeletePresetWindow> (library, name, std::move (onDeleted));
    placeDialog (*deletePresetWindow);
}

void PresetManager::openInitDialog()
{
    initPresetWindow = std::make_unique<InitPresetWindow> (library);
    // The popup's restore request opens the restore window from the bar, which owns it.
    initPresetWindow->getPopup().onRestoreFactory = [this] { openRestoreFactoryDialog(); };
    placeDialog (*initPresetWindow);
}

void PresetManager::openRestoreFactoryDialog()
{
    restoreFactoryWindow = std::make_unique<RestoreFactoryWindow> (library, factoryPresets());
    placeDialog (*restoreFactoryWindow);
}

const std::vector<state::FactoryPreset>& PresetManager::factoryPresets()
{
    // The presets are unpacked on the first call only; every later call returns the same vector.
    static const auto presets = state::unpackFactoryPresets (factorydata::bytes, factorydata::size);
    return presets;
}

int PresetManager::installFactoryPresets()
{
    return library.installFactoryPresets (factoryPresets());
}

void PresetManager::openImportExportDialog (const juce::String& message)
{
    importExportWindow = std::make_unique<ImportExportWindow> (message);
    auto& popup = importExportWindow->getPopup();
    popup.onImport = [this] { importPreset(); };
    popup.onExport = [this] { exportPreset(); };
    placeDialog (*importExportWindow);
}

PresetManager::ChooserSettings PresetManager::importChooserSettings()
{
    return { juce::String ("Import Preset (") + PresetLibrary::presetFileExtension + " files)",
             desktop(), juce::String ("*") + PresetLibrary::presetFileExtension,
             juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles };
}

PresetManager::ChooserSettings
PresetManager::exportChooserSettings (const juce::String& currentPresetName)
{
    // An empty current name suggests "Untitled" followed by the preset extension on the desktop.
    const auto name = currentPresetName.isEmpty() ? juce::String (untitledName) : currentPresetName;
    return { "Export Preset", desktop().getChildFile (name + PresetLibrary::presetFileExtension),
             juce::String ("*") + PresetLibrary::presetFileExtension,
             juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                 juce::FileBrowserComponent::warnAboutOverwriting };
}

void PresetManager::launchChooser (const ChooserSettings& settings,
                                   std::function<void (const juce::File&)> chosen)
{
    // The previous chooser is destroyed first, which closes its dialog without a result, before
    // the new one opens.
    presetFileChooser.reset(); // one chooser at a time
    presetFileChooser = std::make_unique<PresetFileChooser> (
        settings.title, settings.start, settings.patterns, settings.flags, zoomPercent, *this,
        [bar = juce::Component::SafePointer<PresetManager> (this),
         chosen = std::move (chosen)] (const juce::File& file)
        {
            // The chooser's result may arrive after the bar is gone. When it is still there, the
            // area the dialog covered is repainted before the choice is handled.
            if (bar == nullptr)
                return;
            bar->repaintWindowBelow();
            chosen (file);
        });
}

void PresetManager::importPreset()
{
    launchChooser (importChooserSettings(),
                   [this] (const juce::File& file) { importChosen (file); });
}

void PresetManager::exportPreset()
{
    launchChooser (exportChooserSettings (library.getCurrentPresetName()),
                   [this] (const juce::File& file) { exportChosen (file); });
}

void PresetManager::importChosen (const juce::File& file)
{
    // A default File is what the chooser returns for a cancel.
    if (file == juce::File())
        return; // cancelled

    switch (library.importPreset (file))
    {
        // After a successful import, the save dialog opens on the current preset name.
        case PresetLibrary::Outcome::done:
            saveButtonClicked();
            break;
        case PresetLibrary::Outcome::notAPreset:
            openImportExportDialog (quoted (file.getFileName()) + " is not a preset");
            break;
        // Any outcome other than done or notAPreset reports that the file could not be read.
        default:
            openImportExportDialog ("Could not read " + quoted (file.getFileName()));
            break;
    }
}

void PresetManager::exportChosen (const juce::File& file)
{
    if (file == juce::File())
        return; // cancelled
    // The failure message shows the chosen name with the preset extension applied, whatever
    // extension was typed.
    if (! library.exportPreset (file))
        openImportExportDialog (
            "Could not write " +
            quoted (file.withFileExtension (PresetLibrary::presetFileExtension).getFileName()));
}
