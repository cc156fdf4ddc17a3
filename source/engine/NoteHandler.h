#pragma once

#include "BlockSettings.h"
#include "LFO.h"
#include "LFOEnvelope.h"
#include "Voice.h"

#include <array>
#include <juce_audio_basics/juce_audio_basics.h>

/** Turns the block's MIDI into voice starts and stops: poly allocation with stealing of the
    oldest releasing voice, and mono or unison playing with a 16-key held-note list, glide and
    return to the most recent held key. Audio thread only. */
class NoteHandler
{
public:
    static constexpr int numVoices = 8;
    static constexpr int numHeldSlots = 16;
    static constexpr std::array<float, 4> detuneOffsets { -0.5f, 0.5f, -1.0f, 1.0f };

    struct Context
    {
        std::array<Voice, numVoices>* voices = nullptr;
        LFO* globalLfo = nullptr;
        LFOEnvelope* globalEnvelope = nullptr;
        const BlockSettings* settings = nullptr;
        ControllerValues* controllers = nullptr;
        EngineFlags* flags = nullptr;
    };

    struct HeldNote
    {
        int note = -1;
        int order = 0;
    };

    explicit NoteHandler (Context context) noexcept
        : ctx (context)
    {
    }

    /** Handles every event of the block in order. glideMs is the glide parameter's value. */
    void handleMidi (const juce::MidiBuffer& midi, float glideMs, double hostSampleRate) noexcept;

    /** Handles one raw MIDI message. */
    void handleMessage (const juce::uint8* data, int numBytes) noexcept;

    void noteOn (int note, float velocity) noexcept;
    void noteOff (int note) noexcept;
    void releaseAllVoices() noexcept;
    bool areAllVoicesReleased() noexcept;

    /** 440 x 2^((note - 69) / 12), in double precision rounded to float. */
    static float noteFrequency (int note) noexcept;

    float getMonoTarget() const noexcept { return monoTarget; }
    bool isNoVoiceHeld() const noexcept { return noVoiceHeld; }
    int getHeldTopNote() const noexcept { return heldTopNote; }
    float getHeldVelocity() const noexcept { return heldVelocity; }
    const std::array<HeldNote, numHeldSlots>& getHeldNotes() const noexcept { return heldNotes; }

private:
    bool isMono() const noexcept;
    void polyNoteOn (int note, float velocity) noexcept;
    void monoNoteOn (int note, float velocity) noexcept;
    void polyNoteOff (int note) noexcept;
    /** Releases every sounding voice that plays the note. */
    void stopVoicesOf (int note) noexcept;
    void monoNoteOff (int note) noexcept;
    /** Mono note-on steps shared with the return to a held key. */
    void startMonoVoices (int note, float velocity, float glideLength) noexcept;
    void restartGlobalLfo() noexcept;
    void assignDetune (Voice& voice) noexcept;
    int topHeldNote() const noexcept;
    float glideLength() const noexcept;

    Context ctx;
    std::array<HeldNote, numHeldSlots> heldNotes {};
    int orderCounter = 0;
    int heldTopNote = 0;
    float heldVelocity = 0.75f;
    float monoTarget = 440.0f;
    int detuneCounter = 0;
    bool noVoiceHeld = true;
    float glideMs = 0.0f;
    double hostRate = 44100.0;
};
