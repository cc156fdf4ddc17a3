#pragma once

/** The embedded resources, one row each, in index order: the identifier, the file name, where
    the build takes the file from (drawn: the artwork generator draws it; kept: the file in
    resources/; font: the pinned font package), and an image's size in the design's units of half a
    point (0 for what is not an image). This is the one list: Resources.h takes its
    indices from it, the artwork generator the names of what it draws, and
    cmake/VozozResources.cmake the files to embed, so keep each row on one line in this form. */
// clang-format off
#define VOZOZ_RESOURCE_TABLE(ROW) \
    ROW (buttonOrange,            "button_orange.png",       drawn,  155,  56) \
    ROW (buttonSettings,          "button_settings.png",     drawn,   68,  64) \
    ROW (panelArrowShadow,        "panel_arrow_shadow.png",  drawn,   69, 129) \
    ROW (panelArrow,              "panel_arrow.png",         drawn,   44,  98) \
    ROW (sliderTrackHorizontal,   "slider_track_h.png",      drawn,  328,  86) \
    ROW (sliderTrackVertical,     "slider_track_v.png",      drawn,   86, 258) \
    ROW (buttonGrey,              "button_grey.png",         drawn,  268,  56) \
    ROW (knob,                    "knob.png",                drawn,  140, 140) \
    ROW (ledOff,                  "led_off.png",             drawn,  100, 100) \
    ROW (formantEditorBackground, "formant_editor_bg.jpg",   drawn, 2208, 788) \
    ROW (faderTrack,              "fader_track.png",         drawn,   31, 463) \
    ROW (faderCap,                "fader_cap.png",           drawn,   59,  93) \
    ROW (lfoSettingsBackground,   "lfo_settings_bg.jpg",     drawn,  650, 428) \
    ROW (lfoSliderTrack,          "lfo_slider_track.png",    drawn,  258,  31) \
    ROW (lfoSliderThumb,          "lfo_slider_thumb.png",    drawn,   53,  48) \
    ROW (ledOn,                   "led_on.png",              drawn,  100, 100) \
    ROW (panelLeftBackground,     "panel_left_bg.jpg",       drawn,  220, 720) \
    ROW (panelMainBackground,     "panel_main_bg.jpg",       drawn, 1540, 720) \
    ROW (panelRightBackground,    "panel_right_bg.jpg",      drawn,  220, 720) \
    ROW (sliderThumb,             "slider_thumb.png",        drawn,   65,  50) \
    ROW (defaultState,            "default_state.bin",       kept,     0,   0) \
    ROW (josefinSansBold,         "JosefinSans-Bold.ttf",    font,     0,   0) \
    ROW (josefinSansRegular,      "JosefinSans-Regular.ttf", font,     0,   0)
// clang-format on

namespace resources
{
// clang-format off
enum Index
{
#define VOZOZ_RESOURCE_INDEX(identifier, file, origin, width, height) identifier,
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
    int designWidth, designHeight; // in half points
};

inline constexpr Row rows[count] = {
#define VOZOZ_RESOURCE_ROW(identifier, file, origin, width, height)                                \
    { file, Origin::origin, width, height },
    VOZOZ_RESOURCE_TABLE (VOZOZ_RESOURCE_ROW)
#undef VOZOZ_RESOURCE_ROW
};

/** Pixels of artwork per point: every image is drawn this much larger than it is shown at a zoom
    of 100 %, so that it is shown pixel for pixel (never stretched up) at every zoom up to 300 %
    where the host's own scale is 1, and shrunk everywhere else. */
inline constexpr float artworkScale = 3.0f;

/** The design measures the artwork in half points (its images were once drawn at double
    resolution); the generator keeps drawing in those units. */
inline constexpr float designUnitsPerPoint = 2.0f;

struct Size
{
    float width, height;
};

/** Where an image is shown at a zoom of 100 %, in points. Drawing geometry and hit areas come
    from this, never from the pixel size of the image. */
constexpr Size pointSize (int index)
{
    return { static_cast<float> (rows[index].designWidth) / designUnitsPerPoint,
             static_cast<float> (rows[index].designHeight) / designUnitsPerPoint };
}

/** The pixel size the generator draws an image at: its point size times the artwork scale,
    rounded up where the point size has a half. */
constexpr int pixelLength (float points)
{
    const auto exact = points * artworkScale;
    const auto whole = static_cast<int> (exact);
    return static_cast<float> (whole) < exact ? whole + 1 : whole;
}
} // namespace resources
