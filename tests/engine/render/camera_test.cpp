// The camera's mapping between screen pixels and the world, and which camera is the main one.

#include "render_fixture.h"

#include "engine/render/software_target.h"

namespace Engine {
namespace {

using Testing::HeadlessTest;

// Compares each component with an absolute tolerance, so a failure names the axis that is off.
void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f)
{
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class CameraTest : public HeadlessTest {
protected:
    // The angle is in degrees about z, so the camera still looks along the world's z axis whatever
    // its turn. The depth arithmetic in the round trip test relies on that.
    Camera* MakeCamera(const char* name, Vec3 position, float size = 5, float zAngle = 0)
    {
        auto* object = Create(name);
        object->transform().SetPosition(position);
        object->transform().SetRotation(Quat::Euler(0, 0, zAngle));
        auto* camera = object->AddComponent<Camera>();
        camera->orthographicSize = size;
        return camera;
    }
};

struct CameraCase {
    Vec3 position;
    float size;
    float zAngle;
};

TEST_F(CameraTest, ScreenAndWorldRoundTripForMovedZoomedAndTurnedCameras)
{
    const CameraCase cases[] = {
        {{0, 0, -10}, 5, 0}, {{3.5f, -2, -10}, 2.5f, 0}, {{-1, 4, -5}, 12, 90}, {{2, 2, -1}, 5, 33}};
    const Vec3 points[] = {{0, 0, 0}, {1.25f, -3.5f, 0}, {-4, 7, 2}, {10, 10, 0}};
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "camera at " << c.position.x << "," << c.position.y << " size " << c.size
                                          << " angle " << c.zAngle);
        Camera* camera = MakeCamera("Camera", c.position, c.size, c.zAngle);
        for (Vec3 p : points) {
            Vec2 screen = camera->WorldToScreen(p);
            // A screen point carries no depth, so it is given back as the distance from the camera
            // along z. For a camera at z = -10 and a point at z = 2 that is 12.
            ExpectNear(camera->ScreenToWorld(screen, p.z - c.position.z), p);
        }
        // The screen centre is the camera's axis; the top edge is orthographicSize above it.
        ExpectNear(camera->ScreenToWorld({270, 480}), c.position);
        // Only the distance is compared, because the top edge turns with the camera: at 90 degrees
        // it lies towards the world's -x.
        Vec3 top = camera->ScreenToWorld({270, 960});
        EXPECT_NEAR((top - c.position).Length(), c.size, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPixelsHaveTheirOriginBottomLeftAndFollowTheCameraTurn)
{
    Camera* camera = MakeCamera("Camera", {0, 0, -10}, 5);
    // 960 pixels span 10 units: 96 per unit; the portrait width spans 5.625 units.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 96);
    // Half of 5.625 is 2.8125. Without a depth argument the result stays in the camera's own
    // plane, z = -10.
    ExpectNear(camera->ScreenToWorld({0, 0}), {-2.8125f, -5, -10});
    ExpectNear(camera->ScreenToWorld({540, 960}), {2.8125f, 5, -10});

    // Turned a quarter left, the camera's right is the world's up.
    camera->transform().SetRotation(Quat::Euler(0, 0, 90));
    // One unit along the camera's right is 96 pixels right of the centre at 270, and the height
    // stays at the centre.
    Vec2 s = camera->WorldToScreen({0, 1, 0});
    EXPECT_NEAR(s.x, 270 + 96, 1e-3f);
    EXPECT_NEAR(s.y, 480, 1e-3f);
}

TEST_F(CameraTest, ScreenRayStartsOnTheNearPlaneAndLooksAlongTheCameraAxis)
{
    Camera* camera = MakeCamera("Camera", {1, 2, -10}, 5);
    camera->nearClipPlane = 0.5f;
    Ray ray = camera->ScreenPointToRay({100, 700});
    ExpectNear(ray.direction, {0, 0, 1});
    // The near plane is 0.5 in front of z = -10. The direction is (0, 0, 1), so going 9.5 along
    // the ray ends exactly on z = 0.
    EXPECT_NEAR(ray.origin.z, -9.5f, 1e-4f);
    // Followed to the z = 0 plane it meets the world point under that pixel.
    Vec3 hit = ray.GetPoint(-ray.origin.z);
    Vec2 back = camera->WorldToScreen(hit);
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 700, 1e-2f);
}

TEST_F(CameraTest, MainCameraIsTheFirstActiveEnabledCameraInTreeOrder)
{
    EXPECT_EQ(Camera::Main(runtime()), nullptr);
    Camera* first = MakeCamera("First", {0, 0, -10});
    Camera* second = MakeCamera("Second", {5, 0, -10});
    EXPECT_EQ(Camera::Main(runtime()), first);
    // A camera drops out in two ways, by its own enabled flag and by its object's active flag;
    // each is undone before the next check so that they are tested separately.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(runtime()), second);
    first->SetEnabled(true);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(runtime()), second);
    first->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(runtime()), first);
}

TEST_F(CameraTest, TheMappingFollowsTheRenderTargetSize)
{
    Camera* camera = MakeCamera("Camera", {0, 0, -10}, 5);
    // The target is swapped after the camera was made, so a size remembered from creation would
    // fail here. 200 pixels over 10 units give 20 per unit, and from the centre (50, 100) one unit
    // each way leads to (70, 120).
    runtime().Service<Renderer>().SetTarget(SoftwareTarget::Create(100, 200));
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 20);
    Vec2 s = camera->WorldToScreen({1, 1, 0});
    EXPECT_NEAR(s.x, 70, 1e-3f);
    EXPECT_NEAR(s.y, 120, 1e-3f);
}

} // namespace
} // namespace Engine
