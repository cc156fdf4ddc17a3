#include "Resources.h"

#include <BinaryData.h>

namespace resources
{
namespace
{
struct Entry
{
    const char* name;
    const char* data;
    int size;
};

const Entry entries[count] = {
    { "button_orange.png", BinaryData::button_orange_png, BinaryData::button_orange_pngSize },
    { "button_settings.png", BinaryData::button_settings_png, BinaryData::button_settings_pngSize },
    { "panel_arrow_shadow.png", BinaryData::panel_arrow_shadow_png,
      BinaryData::panel_arrow_shadow_pngSize },
    { "panel_arrow.png", BinaryData::panel_arrow_png, BinaryData::panel_arrow_pngSize },
    { "slider_track_h.png", BinaryData::slider_track_h_png, BinaryData::slider_track_h_pngSize },
    { "slider_track_v.png", BinaryData::slider_track_v_png, BinaryData::slider_track_v_pngSize },
    { "button_grey.png", BinaryData::button_grey_png, BinaryData::button_grey_pngSize },
    { "knob.png", BinaryData::knob_png, BinaryData::knob_pngSize },
    { "led_off.png", BinaryData::led_off_png, BinaryData::led_off_pngSize },
    { "formant_editor_bg.jpg", BinaryData::formant_editor_bg_jpg,
      BinaryData::formant_editor_bg_jpgSize },
    { "fader_track.png", BinaryData::fader_track_png, BinaryData::fader_track_pngSize },
    { "fader_cap.png", BinaryData::fader_cap_png, BinaryData::fader_cap_pngSize },
    { "lfo_settings_bg.jpg", BinaryData::lfo_settings_bg_jpg, BinaryData::lfo_settings_bg_jpgSize },
    { "lfo_slider_track.png", BinaryData::lfo_slider_track_png,
      BinaryData::lfo_slider_track_pngSize },
    { "lfo_slider_thumb.png", BinaryData::lfo_slider_thumb_png,
      BinaryData::lfo_slider_thumb_pngSize },
    { "led_on.png", BinaryData::led_on_png, BinaryData::led_on_pngSize },
    { "panel_left_bg.jpg", BinaryData::panel_left_bg_jpg, BinaryData::panel_left_bg_jpgSize },
    { "panel_main_bg.jpg", BinaryData::panel_main_bg_jpg, BinaryData::panel_main_bg_jpgSize },
    { "panel_right_bg.jpg", BinaryData::panel_right_bg_jpg, BinaryData::panel_right_bg_jpgSize },
    { "slider_thumb.png", BinaryData::slider_thumb_png, BinaryData::slider_thumb_pngSize },
    { "default_state.bin", BinaryData::default_state_bin, BinaryData::default_state_binSize },
    { "JosefinSans-Bold.ttf", BinaryData::JosefinSansBold_ttf,
      BinaryData::JosefinSansBold_ttfSize },
    { "JosefinSans-Regular.ttf", BinaryData::JosefinSansRegular_ttf,
      BinaryData::JosefinSansRegular_ttfSize },
};

bool inRange (int index)
{
    return index >= 0 && index < count;
}
} // namespace

Data get (int index)
{
    if (! inRange (index))
        return {};
    return { entries[index].data, entries[index].size };
}

const char* fileName (int index)
{
    return inRange (index) ? entries[index].name : "";
}

juce::Image image (int index)
{
    const auto resource = get (index);
    if (resource.data == nullptr)
        return {};
    return juce::ImageCache::getFromMemory (resource.data, resource.size);
}

juce::MemoryBlock initialDocument()
{
    const auto resource = get (defaultState);
    return { resource.data, static_cast<size_t> (resource.size) };
}

juce::Typeface::Ptr typeface (int index)
{
    const auto resource = get (index);
    if (resource.data == nullptr)
        return {};
    return juce::Typeface::createSystemTypefaceFor (resource.data,
                                                    static_cast<size_t> (resource.size));
}
} // namespace resources
