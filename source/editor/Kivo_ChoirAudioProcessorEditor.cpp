#include "Kivo_ChoirAudioProcessorEditor.h"

#include "ControlSetup.h"

#include "look/Resources.h"
#include "look/WindowStacking.h"
#include "state/UserSettings.h"

namespace
{
float factorOf (int percent) noexcept
{
    return static_cast<float> (percent) / 100.0f;
}

/** Buttons and boxes that never take the keyboard focus: a Return or a space typed after an edit
    can then never press one, and the focus falls back to the editor. */
void keepFocusOffButtons (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (dynamic_cast<juce::Button*> (child) != nullptr ||
            dynamic_cast<juce::ComboBox*> (child) != nullptr)
            child->setWantsKeyboardFocus (false);
        keepFocusOffButtons (*child);
    }
}
} // namespace

Kivo_ChoirAudioProcessorEditor::Kivo_ChoirAudioProcessorEditor (Kivo_ChoirAudioProcessor& p)
    : AudioProcessorEditor (p)
    , processor (p)
    , oscillatorSection (p)
    , filterSection (p)
    , vowelSection (p)
    , vibratoSection (p)
    , glideSection (p)
    , detunePanel (p)
    , modPanel (p)
    , presetBar (p.getSoundState())
    , leftPanelImage (resources::panelLeftBackground)
    , mainBackgroundImage (resources::panelMainBackground)
    , rightPanelImage (resources::panelRightBackground)
{
    using namespace editor;

    for (auto* section : sections())
        addChildComponent (section);
    for (auto* section :
         std::initializer_list<EditorSection*> { &oscillatorSection, &filterSection, &vowelSection,
                                                 &vibratoSection, &glideSection, &titleSection })
        section->setVisible (true);

    vowelSection.onVowelMoved = [this] (int position) { vowelMoved (position); };
    vowelSection.onFormantEditorClicked = [this] { showFormantEditorWindow(); };
    vowelSection.onWordsClicked = [this] { showWordsWindow(); };
    vibratoSection.onSettingsClicked = [this] { showLfoSettingsWindow(); };
    vibratoSection.onAmountChanged = [this]
    {
        // The settings window draws the LFO's depth.
        if (lfoSettingsWindow != nullptr && lfoSettingsWindow->isVisible())
            lfoSettingsWindow->repaint();
    };

    setUpLabel (modWheelIndicator, { "M.W\n on", plainFont (12.0f),
                                     juce::Justification::centredLeft, colours::modWheelOn });
    modWheelIndicator.setBorderSize ({});
    modWheelIndicator.setInterceptsMouseClicks (false, false);
    addChildComponent (modWheelIndicator);

    presetBar.onPresetApplied = [this] { onPresetApplied(); };
    // The bar's row overlaps the tops of "Advanced" and "Words": only its buttons and the
    // preset name's text take clicks there.
    presetBar.setInterceptsMouseClicks (false, true);
    // A new library, or a newer plug-in with more sounds, gets the factory presets it lacks.
    presetBar.installFactoryPresets();
    addAndMakeVisible (presetBar);

    detunePanelButton.setClickingTogglesState (true);
    detunePanelButton.onClick = [this] { setDetunePanelOpen (detunePanelButton.getToggleState()); };
    modPanelButton.setClickingTogglesState (true);
    modPanelButton.onClick = [this] { setModPanelOpen (modPanelButton.getToggleState()); };
    addAndMakeVisible (detunePanelButton);
    addAndMakeVisible (modPanelButton);

    keepFocusOffButtons (*this);
    setWantsKeyboardFocus (true);

    setResizable (false, false);
    zoomPercent = usersettings::readZoom (settingsFile());
    setZoomPercent (zoomPercent, false);

    // The preset bar may have loaded the initial document while it was built.
    for (auto* section : sections())
        section->takeDefaultsFromProcessor();
    refreshFromProcessor();
    startTimer (refreshIntervalMs);
}

Kivo_ChoirAudioProcessorEditor::~Kivo_ChoirAudioProcessorEditor()
{
    stopTimer();
    defaultLook.release();
    formantEditorWindow.reset();
    lfoSettingsWindow.reset();
    wordsWindow.reset();
}

std::array<EditorSection*, 8> Kivo_ChoirAudioProcessorEditor::sections()
{
    return { &oscillatorSection, &filterSection, &vowelSection, &vibratoSection,
             &glideSection,      &titleSection,  &detunePanel,  &modPanel };
}

void Kivo_ChoirAudioProcessorEditor::paint (juce::Graphics& g)
{
    using namespace editor;

    g.fillAll (juce::Colour (colours::windowFill));
    g.addTransform (juce::AffineTransform::scale (factorOf (zoomPercent)));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    const auto shift = static_cast<float> (panelShift());
    const auto drawBackground = [&g] (const BackgroundImage& image, int resource, float x)
    { image.draw (g, resources::pointArea (resource).withPosition (x, 0.0f)); };
    drawBackground (leftPanelImage, resources::panelLeftBackground,
                    shift - static_cast<float> (panelWidth));
    drawBackground (mainBackgroundImage, resources::panelMainBackground, shift);
    drawBackground (rightPanelImage, resources::panelRightBackground,
                    shift + static_cast<float> (mainWidth));
}

void Kivo_ChoirAudioProcessorEditor::resized()
{
    const auto shift = panelShift();

    // Every child is placed in designed coordinates and drawn through the zoom's transform. The
    // sections lay out in main-area coordinates; the modulation panel keeps its place.
    const auto shifted =
        juce::Rectangle<int> (designWidth(), editor::windowHeight).withTrimmedLeft (shift);
    for (auto* section : sections())
        section->setBounds (shifted);
    modPanel.setBounds (0, 0, editor::panelWidth, editor::windowHeight);

    editor::place ({
        // clang-format off
        { &presetBar,         { shift + 10,    6, 731, 24 } },
        { &detunePanelButton, { shift + 738, 142,  36, 76 } },
        { &modPanelButton,    { shift - 4,   142,  36, 76 } },
        { &modWheelIndicator, { shift + 12,  215,  30, 29 } },
        // clang-format on
    });
}

void Kivo_ChoirAudioProcessorEditor::timerCallback()
{
    refreshFromProcessor();
}

void Kivo_ChoirAudioProcessorEditor::refreshFromProcessor()
{
    for (auto* section : sections())
        section->refreshFromProcessor();
    modWheelIndicator.setVisible (processor.modWheelValue.load() != 0.0f);
    // The words window follows the sung syllable, and a restore or a preset load.
    if (wordsWindow != nullptr && wordsWindow->isVisible())
        wordsWindow->panel.refreshFromProcessor();
}

void Kivo_ChoirAudioProcessorEditor::updateVowelLetters()
{
    vowelSection.updateVowelLetters();
}

void Kivo_ChoirAudioProcessorEditor::updateModulationSourceVisibility()
{
    modPanel.updateModulationSourceVisibility();
}

void Kivo_ChoirAudioProcessorEditor::onPresetApplied()
{
    for (auto* section : sections())
        section->takeDefaultsFromProcessor();
    refreshFromProcessor();
    updateVowelLetters();
    updateModulationSourceVisibility();
    if (formantEditorWindow != nullptr)
    {
        formantEditorWindow->panel.refreshFromProcessor();
        formantEditorWindow->panel.switchOptionsOff();
    }
    if (lfoSettingsWindow != nullptr)
        lfoSettingsWindow->settings.refreshFromProcessor();
    if (wordsWindow != nullptr)
        wordsWindow->panel.refreshFromProcessor();
}

void Kivo_ChoirAudioProcessorEditor::updateSize()
{
    // The window keeps its top-left corner: opening the left panel moves the main area right.
    // Limits of exactly this size keep the editor at it where a host keeps its window wider (an
    // LV2 host's resizable window keeps its width when a panel closes, and JUCE's LV2 wrapper
    // hands the editor the host's size).
    const auto width = zoomholder::scaled (designWidth(), zoomPercent);
    const auto height = zoomholder::scaled (editor::windowHeight, zoomPercent);
    setResizeLimits (width, height, width, height);
    setSize (width, height);
}

int Kivo_ChoirAudioProcessorEditor::designWidth() const noexcept
{
    return editor::windowWidth (modPanelOpen, detunePanelOpen);
}

juce::File Kivo_ChoirAudioProcessorEditor::settingsFile() const
{
    return usersettings::fileBeside (presetBar.getLibrary().getPresetsFolder());
}

void Kivo_ChoirAudioProcessorEditor::setZoomPercent (int percent, bool rememberAsDefault)
{
    if (! usersettings::isZoomStep (percent))
        return;
    zoomPercent = percent;
    const auto transform = juce::AffineTransform::scale (factorOf (percent));
    for (auto* child : getChildren())
        child->setTransform (transform);
    updateSize();
    resized();
    repaint();
    presetBar.setZoom (percent);
    if (lfoSettingsWindow != nullptr)
        lfoSettingsWindow->setZoom (percent);
    if (formantEditorWindow != nullptr)
        formantEditorWindow->setZoom (percent);
    if (wordsWindow != nullptr)
        wordsWindow->setZoom (percent);

    if (rememberAsDefault)
    {
        juce::String error;
        // An unwritable settings file costs only the default for later editors.
        if (! usersettings::writeZoom (settingsFile(), percent, error))
        {
            DBG ("The zoom was not kept as the default: " << error);
        }
    }
}

std::vector<int> Kivo_ChoirAudioProcessorEditor::offeredZoomSteps() const
{
    const auto* top = getTopLevelComponent();
    if (top == nullptr || ! top->isOnDesktop())
        return editorzoom::stepsThatFit ({ designWidth(), editor::windowHeight }, {});
    // A scale the host applies to the editor (its transform) multiplies the zoom: the designed
    // size is measured in the display's units with it.
    const auto hostScale = getApproximateScaleFactorForComponent (this);
    return editorzoom::stepsThatFit (
        { juce::roundToInt (static_cast<float> (designWidth()) * hostScale),
          juce::roundToInt (static_cast<float> (editor::windowHeight) * hostScale) },
        windowstacking::usableAreaFor (*this));
}

juce::PopupMenu Kivo_ChoirAudioProcessorEditor::makeBackgroundMenu() const
{
    juce::PopupMenu menu;
    menu.addSubMenu ("Zoom", editorzoom::makeMenu (offeredZoomSteps(), zoomPercent));
    return menu;
}

bool Kivo_ChoirAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    const auto step = editorzoom::stepForKey (key, zoomPercent);
    if (step == 0)
        return false;
    const auto offered = offeredZoomSteps();
    if (std::find (offered.begin(), offered.end(), step) != offered.end())
        setZoomPercent (step, true);
    return true;
}

void Kivo_ChoirAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    grabKeyboardFocus();
    if (! event.mods.isPopupMenu())
        return;
    // The menu targets the main area so that it is drawn at the zoom.
    makeBackgroundMenu().showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (&oscillatorSection).withMousePosition(),
        [safe = juce::Component::SafePointer<Kivo_ChoirAudioProcessorEditor> (this)] (int result)
        {
            if (safe != nullptr && result != 0)
                safe->setZoomPercent (result, true);
        });
}

void Kivo_ChoirAudioProcessorEditor::setDetunePanelOpen (bool open)
{
    detunePanelOpen = open;
    updateSize();
    detunePanel.setOpen (open);
}

void Kivo_ChoirAudioProcessorEditor::setModPanelOpen (bool open)
{
    modPanelOpen = open;
    if (open)
    {
        updateSize();
        modPanel.setOpen (true);
    }
    else
    {
        modPanel.setOpen (false);
        updateSize();
    }
}

void Kivo_ChoirAudioProcessorEditor::vowelMoved (int position)
{
    // The formant table editor shows the vowel the slider is nearest to.
    if (formantEditorWindow != nullptr)
        formantEditorWindow->panel.followVowelPosition (position);
}

void Kivo_ChoirAudioProcessorEditor::showLfoSettingsWindow()
{
    LFOSettingsWindow::open (lfoSettingsWindow, processor, vibratoSection.lfoSettingsButton,
                             zoomPercent);
}

void Kivo_ChoirAudioProcessorEditor::showFormantEditorWindow()
{
    DebugPanelWindow::open (
        formantEditorWindow, processor, vowelSection.vowelSlider, vowelSection.formantEditorButton,
        [this] { updateVowelLetters(); }, zoomPercent);
}

void Kivo_ChoirAudioProcessorEditor::showWordsWindow()
{
    WordsWindow::open (wordsWindow, processor, vowelSection.wordsButton, zoomPercent)
        .panel.refreshFromProcessor();
}

juce::AudioProcessorEditor* Kivo_ChoirAudioProcessorEditor::create (Kivo_ChoirAudioProcessor& p)
{
    return new Kivo_ChoirAudioProcessorEditor (p);
}
