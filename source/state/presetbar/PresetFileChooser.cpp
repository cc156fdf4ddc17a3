#include "PresetFileChooser.h"

#include <algorithm>
#include <cmath>

/** JUCE's file dialog, scaled on the desktop by the zoom: its window, text and hit areas grow
    together, and the desktop's own scale still applies beneath. */
namespace
{
// The size JUCE gives its file dialog.
constexpr int defaultWidth = 600;
constexpr int defaultHeight = 500;
} // namespace

class PresetFileChooser::ZoomedDialog : public juce::FileChooserDialogBox
{
public:
    ZoomedDialog (const juce::String& title, juce::FileBrowserComponent& browser,
                  bool warnAboutOverwriting, float zoomFactor)
        : FileChooserDialogBox (title, {}, browser, warnAboutOverwriting,
                                browser.findColour (juce::AlertWindow::backgroundColourId))
        , zoom (zoomFactor)
    {
    }

    float getDesktopScaleFactor() const override
    {
        return zoom * FileChooserDialogBox::getDesktopScaleFactor();
    }

private:
    float zoom;
};

PresetFileChooser::PresetFileChooser (const juce::String& title, const juce::File& start,
                                      const juce::String& patterns, int flags, int zoomPercent,
                                      const juce::Component& editorPart,
                                      std::function<void (const juce::File&)> doneCallback)
    : done (std::move (doneCallback))
{
    if (juce::FileChooser::isPlatformDialogAvailable())
    {
        systemChooser = std::make_unique<juce::FileChooser> (title, start, patterns, true);
        systemChooser->launchAsync (flags, [this] (const juce::FileChooser& chooser)
                                    { done (chooser.getResult()); });
        return;
    }

    // As JUCE's own chooser builds its fallback dialog, with the zoom added.
    const auto selectsFiles = (flags & juce::FileBrowserComponent::canSelectFiles) != 0;
    const auto selectsFolders = (flags & juce::FileBrowserComponent::canSelectDirectories) != 0;
    filter = std::make_unique<juce::WildcardFileFilter> (selectsFiles ? patterns : juce::String(),
                                                         selectsFolders ? "*" : juce::String(),
                                                         juce::String());
    browser = std::make_unique<juce::FileBrowserComponent> (flags, start, filter.get(), nullptr);
    dialog = std::make_unique<ZoomedDialog> (
        title, *browser, (flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0,
        static_cast<float> (zoomPercent) / 100.0f);
    placeOnDisplayOf (editorPart);
    dialog->enterModalState (
        true,
        juce::ModalCallbackFunction::create (
            [this, open = juce::Component::SafePointer<ZoomedDialog> (dialog.get())] (int result)
            {
                if (open == nullptr)
                    return; // the chooser went first
                const auto chosen = result != 0 && browser->getNumSelectedFiles() > 0
                                        ? browser->getSelectedFile (0)
                                        : juce::File();
                dialog.reset(); // off the screen before anything follows the choice
                done (chosen);
            }),
        false);
}

void PresetFileChooser::placeOnDisplayOf (const juce::Component& editorPart)
{
    // The dialog's own coordinates are the screen's divided by its scale: the display's usable
    // area is measured in those units before the default size is fitted into it and centred.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = editorPart.isShowing()
                              ? displays.getDisplayForRect (editorPart.getScreenBounds())
                              : displays.getPrimaryDisplay();
    if (display == nullptr)
    {
        dialog->centreWithDefaultSize (nullptr);
        return;
    }
    const auto toDialogUnits =
        juce::Desktop::getInstance().getGlobalScaleFactor() / dialog->getDesktopScaleFactor();
    const auto scaled = display->userArea.toFloat() * toDialogUnits;
    const auto area = juce::Rectangle<int>::leftTopRightBottom (
        static_cast<int> (std::ceil (scaled.getX())), static_cast<int> (std::ceil (scaled.getY())),
        static_cast<int> (std::floor (scaled.getRight())),
        static_cast<int> (std::floor (scaled.getBottom())));
    const auto width = std::min (defaultWidth, area.getWidth());
    const auto height = std::min (defaultHeight, area.getHeight());
    dialog->setBounds (juce::Rectangle<int> (width, height).withCentre (area.getCentre()));
}

PresetFileChooser::~PresetFileChooser()
{
    if (dialog != nullptr)
        dialog->exitModalState (0);
}

juce::Component* PresetFileChooser::getDialog() const
{
    return dialog.get();
}
