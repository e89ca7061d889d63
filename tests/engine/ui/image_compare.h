#pragma once
// Comparing a rendered picture with a committed one: the share of pixels whose colour differs in any
// channel by more than a tolerance, so that small font-hinting differences pass and a moved or
// missing element does not.

#include "engine/render/sdl_handles.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Engine::Testing {

struct PictureDifference {
    bool comparable = false; // same size, both readable
    std::string problem;     // why not
    double differingFraction = 1;
};

// Both as RGBA32.
inline PictureDifference ComparePictures(SDL_Surface* actual, SDL_Surface* expected, int channelTolerance)
{
    PictureDifference d;
    if (!actual || !expected) {
        d.problem = "a picture is missing";
        return d;
    }
    if (actual->w != expected->w || actual->h != expected->h) {
        d.problem = "sizes differ: " + std::to_string(actual->w) + "x" + std::to_string(actual->h) + " against " +
                    std::to_string(expected->w) + "x" + std::to_string(expected->h);
        return d;
    }
    SurfacePtr a(SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_RGBA32, 0));
    SurfacePtr e(SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_RGBA32, 0));
    if (!a || !e) {
        d.problem = "cannot convert the pictures";
        return d;
    }
    std::size_t differing = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* pa = static_cast<const Uint8*>(a->pixels) + std::ptrdiff_t(y) * a->pitch;
        auto* pe = static_cast<const Uint8*>(e->pixels) + std::ptrdiff_t(y) * e->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(int(pa[x + c]) - int(pe[x + c])) <= channelTolerance;
            differing += same ? 0 : 1;
        }
    }
    d.comparable = true;
    d.differingFraction = double(differing) / double(std::size_t(a->w) * std::size_t(a->h));
    return d;
}

inline SurfacePtr LoadPicture(const std::filesystem::path& file) { return SurfacePtr(IMG_Load(file.c_str())); }

// Fails the test when `picture` differs from the committed `expected` in more than 2 % of its pixels
// (by more than 24 in a channel), and leaves this run's picture beside the temporary files. With
// KORVEND_UPDATE_PICTURES=1 the committed picture is written anew first: look at it before committing.
inline void ExpectCommittedPicture(SDL_Surface* picture, const std::filesystem::path& expected)
{
    ASSERT_NE(picture, nullptr);
    if (const char* update = std::getenv("KORVEND_UPDATE_PICTURES"); update && *update == '1') {
        std::filesystem::create_directories(expected.parent_path());
        ASSERT_EQ(IMG_SavePNG(picture, expected.c_str()), 0) << IMG_GetError();
    }
    SurfacePtr committed = LoadPicture(expected);
    PictureDifference difference = ComparePictures(picture, committed.get(), 24);
    if (!difference.comparable || difference.differingFraction > 0.02) {
        auto actual = std::filesystem::temp_directory_path() / (expected.stem().string() + "_actual.png");
        IMG_SavePNG(picture, actual.c_str());
        ADD_FAILURE() << "the picture differs from " << expected << ": "
                      << (difference.comparable ? std::to_string(difference.differingFraction * 100) + "% of pixels"
                                                : difference.problem)
                      << "; this run's picture is " << actual;
    }
}

} // namespace Engine::Testing
