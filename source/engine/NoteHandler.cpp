/*
 * Turns raw MIDI into voice starts and stops and into controller values. handleMidi() stores the
 * block's glide time and host rate, then passes each message to handleMessage(), which dispatches
 * on the status nibble. Notes go to the poly or mono path by the mono flag, read per event; the
 * mono path uses the held-key list to return to the newest remaining key. Controllers are stored
 * as relaxed atomics. The global LFO and envelope restart on a poly note from silence and on every
 * mono start.
 */
#include "NoteHandler.h"

#include <cmath>

namespace
{
constexpr int controllerModWheel = 1;
constexpr float midiMax = 127.0f;
// Pitch bend is 14 bits centred on 8192: 0x00 0x00 maps to -1, and 0x7F 0x7F maps to 8191 / 8192,
// about 0.9999.
constexpr int pitchBendCentre = 8192;
constexpr float pitchBendScale = 1.0f / 8192.0f;
constexpr int numMidiNotes = 128;

float computeNoteFrequency (int note) noexcept
{
    return static_cast<float> (440.0 * std::exp2 ((note - 69) / 12.0));
}

/** The 128 MIDI notes' frequencies, built when the library loads: a storm of note-ons would
    otherwise pay a double-precision exp2 for every note. */
const std::array<float, numMidiNotes> midiNoteFrequencies = []
{
    std::array<float, numMidiNotes> table {};
    for (int note = 0; note < numMidiNotes; ++note)
        table[static_cast<size_t> (note)] = computeNoteFrequency (note);
    return table;
}();
} // namespace

float NoteHandler::noteFrequency (int note) noexcept
{
    if (note >= 0 && note < numMidiNotes)
        return midiNoteFrequencies[static_cast<size_t> (note)];
    return computeNoteFrequency (note);
}

bool NoteHandler::isMono() const noexcept
{
    return ctx.flags->isMonoMode.load (std::memory_order_relaxed) == 1;
}

void NoteHandler::handleMidi (const juce::MidiBuffer& midi, float newGlideMs,
                              double hostSampleRate) noexcept
{
    glideMs = newGlideMs;
    hostRate = hostSampleRate;

    for (const auto metadata : midi)
        handleMessage (metadata.data, metadata.numBytes);
}

void NoteHandler::handleMessage (const juce::uint8* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < 1)
        return;

    // The channel nibble is dropped, so every channel is handled alike; missing data bytes read as
    // 0.
    const auto status = data[0] & 0xf0;
    const auto data1 = numBytes > 1 ? data[1] & 0x7f : 0;
    const auto data2 = numBytes > 2 ? data[2] & 0x7f : 0;

    switch (status)
    {
        case 0x90:
            if (numBytes < 3)
                return;
            // A note-on with velocity 0 is a note-off; velocity 127 maps to 1.
            if (data2 > 0)
                noteOn (data1, static_cast<float> (data2) / midiMax);
            else
                noteOff (data1);
            break;

        case 0x80:
            if (numBytes >= 3)
                noteOff (data1);
            break;

        case 0xb0:
            if (numBytes >= 3 && data1 == controllerModWheel)
                ctx.controllers->modWheelValue.store (static_cast<float> (data2) / midiMax,
                                                      std::memory_order_relaxed);
            break;

        case 0xd0:
            if (numBytes >= 2)
                ctx.controllers->aftertouchValue.store (static_cast<float> (data1) / midiMax,
                                                        std::memory_order_relaxed);
            break;

        case 0xe0:
            if (numBytes >= 3)
                ctx.controllers->pitchBendValue.store (
                    static_cast<float> ((data2 * 128 + data1) - pitchBendCentre) * pitchBendScale,
                    std::memory_order_relaxed);
            break;

        default:
            break;
    }
}

void NoteHandler::noteOn (int note, float velocity) noexcept
{
    // A plain load first: the exchange is a locked instruction, and in a storm of note-ons it
    // was the costliest step of a dropped note.
    auto& pending = ctx.flags->releaseAllPending;
    // The exchange clears the flag, so only one note-on performs the pending release.
    if (pending.load (std::memory_order_acquire) &&
        pending.exchange (false, std::memory_order_acq_rel))
        releaseAllVoices();

    if (isMono())
        monoNoteOn (note, velocity);
    else
        polyNoteOn (note, velocity);
}

void NoteHandler::noteOff (int note) noexcept
{
    if (isMono())
        monoNoteOff (note);
    else
        polyNoteOff (note);

    // Releasing only when no voice is still held keeps the global envelope up while any key stays
    // down.
    if (areAllVoicesReleased() && ctx.settings->isLfoEnv)
        ctx.globalEnvelope->startRelease();
}

void NoteHandler::assignDetune (Voice& voice) noexcept
{
    voice.detuneOffset = detuneOffsets[static_cast<size_t> (
        detuneCounter % static_cast<int> (detuneOffsets.size()))];
    // Successive voices cycle through the four offsets: -0.5, 0.5, -1, 1, then start again.
    detuneCounter = (detuneCounter + 1) % static_cast<int> (detuneOffsets.size());
}

void NoteHandler::restartGlobalLfo() noexcept
{
    if (ctx.settings->lfoKeyReset)
        ctx.globalLfo->setPhase (ctx.settings->lfoPhase);
    if (ctx.settings->isLfoEnv)
        ctx.globalEnvelope->start();
}

void NoteHandler::polyNoteOn (int note, float velocity) noexcept
{
    auto& voices = *ctx.voices;
    Voice* chosen = nullptr;

    for (auto& voice : voices)
    {
        if (voice.envelopeState == Voice::idle)
        {
            chosen = &voice;
            break;
        }
    }

    // With no idle voice, the releasing voice that Voice::startedBefore ranks earliest is stolen;
    // held voices are never stolen.
    if (chosen == nullptr)
    {
        for (auto& voice : voices)
            if (voice.envelopeState == Voice::release &&
                (chosen == nullptr || Voice::startedBefore (voice.noteId, chosen->noteId)))
                chosen = &voice;
    }

    if (chosen == nullptr)
        return; // all eight voices held

    // This is taken before the voice starts; otherwise the new voice would count as held and the
    // global LFO would never restart.
    const bool wasNoVoiceHeld = areAllVoicesReleased();

    chosen->randomizePanning();
    chosen->baseFrequency = noteFrequency (note);
    assignDetune (*chosen);
    chosen->startNoteBeforeBlock (note, velocity, 0);

    if (wasNoVoiceHeld)
        restartGlobalLfo();
}

void NoteHandler::stopVoicesOf (int note) noexcept
{
    for (auto& voice : *ctx.voices)
        if (voice.envelopeState != Voice::idle && voice.noteNumber == note)
            voice.stopNote();
}

void NoteHandler::polyNoteOff (int note) noexcept
{
    stopVoicesOf (note);
}

float NoteHandler::glideLength() const noexcept
{
    // Converts milliseconds to samples at the oversampled rate: 100 ms at 48 kHz is 4800 host
    // samples, then scaled by Voice::oversamplingFactor.
    return glideMs / 1000.0f * static_cast<float> (hostRate) *
           static_cast<float> (Voice::oversamplingFactor);
}

void NoteHandler::startMonoVoices (int note, float velocity, float length) noexcept
{
    monoTarget = noteFrequency (note);
    const auto numStacked = ctx.settings->unisonVoicesNum; // 1..8 in mono and unison modes

    // Each mono start restarts the first unisonVoicesNum voices, at most numVoices, all on the
    // same pitch and glide length.
    for (int i = 0; i < numStacked && i < numVoices; ++i)
    {
        auto& voice = (*ctx.voices)[static_cast<size_t> (i)];
        voice.glideSamplesLeft = length;
        voice.randomizePanning();
        voice.baseFrequency = monoTarget;
        assignDetune (voice);
        voice.startNoteBeforeBlock (note, velocity, 1);
    }

    restartGlobalLfo();
}

void NoteHandler::monoNoteOn (int note, float velocity) noexcept
{
    auto length = glideLength();
    // With legato glide, a note played when no voice is held jumps straight to its pitch.
    if (areAllVoicesReleased() && ctx.settings->isGlideLegato)
        length = 0.0f;

    // The first free slot takes the key with a rising order; when all 16 slots are taken, the key
    // still sounds but is not remembered.
    for (auto& slot : heldNotes)
    {
        if (slot.note == -1)
        {
            slot = { note, ++orderCounter };
            break;
        }
    }

    heldVelocity = velocity;
    startMonoVoices (note, velocity, length);
}

int NoteHandler::topHeldNote() const noexcept
{
    // The highest order is the most recently pressed key still held; the result is -1 when the
    // list is empty.
    const HeldNote* top = nullptr;
    for (const auto& slot : heldNotes)
        if (slot.note != -1 && (top == nullptr || slot.order > top->order))
            top = &slot;
    return top != nullptr ? top->note : -1;
}

void NoteHandler::monoNoteOff (int note) noexcept
{
    const auto previousTop = topHeldNote();

    for (auto& slot : heldNotes)
    {
        // Only the first matching slot is cleared, so a key recorded twice stays held once.
        if (slot.note == note)
        {
            slot = {};
            break;
        }
    }

    const auto newTop = topHeldNote();
    heldTopNote = newTop != -1 ? newTop : 0;

    // When no key is left, the voices of this note are released. If the released key was the
    // sounding one, the voices glide back to the newest remaining key at the last velocity.
    // Releasing any other key changes nothing audible.
    if (newTop == -1)
        stopVoicesOf (note);
    else if (previousTop == note)
        startMonoVoices (newTop, heldVelocity, glideLength());
}

// Stops every sounding voice, releases the global envelope whatever the LFO envelope setting, and
// clears the held-key list.
void NoteHandler::releaseAllVoices() noexcept
{
    for (auto& voice : *ctx.voices)
        if (voice.envelopeState != Voice::idle)
            voice.stopNote();

    ctx.globalEnvelope->startRelease();

    heldNotes.fill ({});
    orderCounter = 0;
    heldTopNote = 0;
    heldVelocity = 0.0f;
}

bool NoteHandler::areAllVoicesReleased() noexcept
{
    // The result is cached in noVoiceHeld for isNoVoiceHeld().
    noVoiceHeld = true;
    for (const auto& voice : *ctx.voices)
        if (voice.isHeld())
            noVoiceHeld = false;
    return noVoiceHeld;
}
