#pragma once
// A headless runtime with one object to tween and a few readers of its transform.

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "support/headless_fixture.h"

namespace Engine::Testing {

class TweenTest : public HeadlessTest {
protected:
    GameObject* box = nullptr;
    void SetUp() override { box = Create("Box"); }
    Tweens& tweens() { return runtime().Service<Tweens>(); }
    Transform& t() { return box->transform(); }
    float Y() const { return box->transform().localPosition().y; }
    // A plain float tween with a linear ease, for reading timelines off values.
    Tween Linear(float& value, float end, float duration, TweenTarget target = {})
    {
        return tweens()
            .To<float>(
                target, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

} // namespace Engine::Testing
