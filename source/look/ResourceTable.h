#pragma once

/** The embedded resources, one row each, in index order: the identifier, the file name, and where
    the build takes the file from (drawn: the artwork generator draws it; kept: the file in
    resources/; font: the pinned font package). This is the one list: Resources.h takes its
    indices from it, the artwork generator the names of what it draws, and
    cmake/VozozResources.cmake the files to embed, so keep each row on one line in this form. */
// clang-format off
#define VOZOZ_RESOURCE_TABLE(ROW) \
    ROW (buttonOrange,            "button_orange.png",       drawn) \
    ROW (buttonSettings,          "button_settings.png",     drawn) \
    ROW (panelArrowShadow,        "panel_arrow_shadow.png",  drawn) \
    ROW (panelArrow,              "panel_arrow.png",         drawn) \
    ROW (sliderTrackHorizontal,   "slider_track_h.png",      drawn) \
    ROW (sliderTrackVertical,     "slider_track_v.png",      drawn) \
    ROW (buttonGrey,              "button_grey.png",         drawn) \
    ROW (knob,                    "knob.png",                drawn) \
    ROW (ledOff,                  "led_off.png",             drawn) \
    ROW (formantEditorBackground, "formant_editor_bg.jpg",   drawn) \
    ROW (faderTrack,              "fader_track.png",         drawn) \
    ROW (faderCap,                "fader_cap.png",           drawn) \
    ROW (lfoSettingsBackground,   "lfo_settings_bg.jpg",     drawn) \
    ROW (lfoSliderTrack,          "lfo_slider_track.png",    drawn) \
    ROW (lfoSliderThumb,          "lfo_slider_thumb.png",    drawn) \
    ROW (ledOn,                   "led_on.png",              drawn) \
    ROW (panelLeftBackground,     "panel_left_bg.jpg",       drawn) \
    ROW (panelMainBackground,     "panel_main_bg.jpg",       drawn) \
    ROW (panelRightBackground,    "panel_right_bg.jpg",      drawn) \
    ROW (sliderThumb,             "slider_thumb.png",        drawn) \
    ROW (defaultState,            "default_state.bin",       kept)  \
    ROW (josefinSansBold,         "JosefinSans-Bold.ttf",    font)  \
    ROW (josefinSansRegular,      "JosefinSans-Regular.ttf", font)
// clang-format on

namespace resources
{
// clang-format off
enum Index
{
#define VOZOZ_RESOURCE_INDEX(identifier, file, origin) identifier,
    VOZOZ_RESOURCE_TABLE (VOZOZ_RESOURCE_INDEX)
#undef VOZOZ_RESOURCE_INDEX
    count
};
// clang-format on

enum class Origin
{
    drawn,
    kept,
    font
};

struct Row
{
    const char* fileName;
    Origin origin;
};

inline constexpr Row rows[count] = {
#define VOZOZ_RESOURCE_ROW(identifier, file, origin) { file, Origin::origin },
    VOZOZ_RESOURCE_TABLE (VOZOZ_RESOURCE_ROW)
#undef VOZOZ_RESOURCE_ROW
};
} // namespace resources
