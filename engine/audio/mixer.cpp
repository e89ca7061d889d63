/*
 * Keeps a list of playing voices and sums them into an output block. Start appends a voice, Mix
 * advances each one by its pitch and drops those that reached their end, and Stop removes voices
 * by the address of their source's settings. Settings and buses are shared pointers read again for
 * every block, so a change is heard from the next block on. There is no locking here; callers must
 * keep Mix and the other calls apart.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

// A mute on either the source or the bus gives exactly 0, the value MixVoice tests for to skip the
// mixing.
float Gain(const SourceSettings& s, const AudioBus* bus, float volumeScale)
{
    return s.mute || (bus && bus->mute) ? 0.0f : std::max(0.0f, s.volume * volumeScale);
}
double Step(const SourceSettings& s) { return std::max(0.0, double(s.pitch)); }

} // namespace

// An empty clip is refused because MixVoice needs at least one frame: it computes frames() - 1 and
// takes fmod by the length.
void Mixer::Start(std::shared_ptr<const AudioClip> clip, std::shared_ptr<const SourceSettings> source,
                  std::shared_ptr<const AudioBus> bus, float volumeScale, bool oneShot)
{
    if (!clip || !source || clip->frames() == 0) return;
    _voices.push_back(Voice{std::move(clip), std::move(source), std::move(bus), volumeScale, oneShot});
}

void Mixer::Stop(const SourceSettings* source, bool mainOnly)
{
    std::erase_if(_voices, [&](const Voice& v) { return v.source.get() == source && (!mainOnly || !v.oneShot); });
}

bool Mixer::IsSounding(const SourceSettings* source) const
{
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.source.get() == source; });
}

std::vector<VoiceInfo> Mixer::Voices() const
{
    std::vector<VoiceInfo> out;
    for (const Voice& v : _voices)
        out.push_back(VoiceInfo{v.clip->name(), v.position, v.bus ? v.bus->name : std::string(),
                                Gain(*v.source, v.bus.get(), v.volumeScale), v.source->pitch, v.oneShot,
                                !v.oneShot && v.source->loop});
    return out;
}

void Mixer::Mix(float* out, int frames)
{
    std::fill(out, out + std::size_t(frames) * AudioFormat::Channels, 0.0f);
    for (Voice& v : _voices) MixVoice(v, out, frames);
    // Voices are marked while mixing and erased afterwards, so the list does not change under the
    // loop above.
    std::erase_if(_voices, [](const Voice& v) { return v.done; });
}

void Mixer::MixVoice(Voice& v, float* out, int frames)
{
    const SourceSettings& s = *v.source;
    const bool loop = !v.oneShot && s.loop;
    const double step = Step(s);
    const double length = double(v.clip->frames());
    const float gain = Gain(s, v.bus.get(), v.volumeScale);

    if (gain == 0) {
        // Silent voices still move on, so that unmuting finds them where they would be.
        v.position += step * frames;
        if (v.position >= length) {
            // fmod drops whole rounds: position 250 in a 100-frame clip becomes 50.
            if (loop) v.position = std::fmod(v.position, length);
            else v.done = true;
        }
        return;
    }

    const float* data = v.clip->samples().data();
    const std::size_t last = v.clip->frames() - 1;
    const double lastFrame = double(last);
    for (int i = 0; i < frames; ++i) {
        // Before the clip's last frame the next one is always a + 1 and the end is not near: the
        // same sums without the end's checks, a stretch at a time (a volley sounds many voices).
        for (; i < frames && v.position < lastFrame; ++i) {
            std::int64_t a = std::int64_t(v.position); // below the last frame: exact as an index
            float f = float(v.position - double(a));
            const float* x = data + a * AudioFormat::Channels;
            for (int c = 0; c < AudioFormat::Channels; ++c)
                out[i * AudioFormat::Channels + c] += (x[c] + (x[c + AudioFormat::Channels] - x[c]) * f) * gain;
            v.position += step;
        }
        // The stretch above may have filled the block; going on would write a frame past the end
        // of `out`.
        if (i == frames) break;
        if (v.position >= length) {
            if (!loop) {
                v.done = true;
                return;
            }
            v.position = std::fmod(v.position, length);
        }
        std::size_t a = std::size_t(v.position);
        // A looping clip blends its last frame into its first, any other holds its last frame. In
        // a looping clip of 100 frames, position 99.25 mixes three quarters of frame 99 with one
        // quarter of frame 0.
        std::size_t b = a < last ? a + 1 : (loop ? 0 : last);
        float f = float(v.position - double(a));
        for (int c = 0; c < AudioFormat::Channels; ++c) {
            float x = data[a * AudioFormat::Channels + std::size_t(c)],
                  y = data[b * AudioFormat::Channels + std::size_t(c)];
            out[i * AudioFormat::Channels + c] += (x + (y - x) * f) * gain;
        }
        v.position += step;
    }
    // Ends the voice in the block where it ran out, so that Mix removes it now and IsSounding does
    // not report it until the next block. A looping voice may stay past the end here; the next
    // block wraps it.
    if (v.position >= length && !loop) v.done = true;
}

} // namespace Engine
