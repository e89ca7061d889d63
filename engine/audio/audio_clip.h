#pragma once
// A sound in the mixer's format: WAV files are decoded and converted once, when first asked for.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// What the mixer works in and hands the device: 32-bit float, interleaved stereo.
struct AudioFormat {
    int rate = 48000;
    static constexpr int Channels = 2;
};

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}

    // Decodes a WAV file into `format`; null, with `error` saying why, when it cannot.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name,
                                              const AudioFormat& format, std::string& error);

    const std::string& name() const { return _name; }
    // Frames of the mixer's rate (one sample per channel each).
    std::size_t frames() const { return _samples.size() / AudioFormat::Channels; }
    const std::vector<float>& samples() const { return _samples; }

private:
    std::string _name;
    std::vector<float> _samples;
};

} // namespace Engine
