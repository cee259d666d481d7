#include "scenes/HangarWindowShape.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "session/CameraRotateController.h"

namespace keel {

namespace {

constexpr float kWideAspect = 16.0f / 9.0f, kTallAspect = 9.0f / 16.0f;
constexpr HangarFraming kWide{.distance = 18.0f,
                              .tilt = 17.0f,
                              .turn = 220.0f,
                              .fieldOfView = 45.0f,
                              .targetHeight = 1.6f,
                              .lowestTilt = 4.0f};
// Seen from here the locomotive's length is foreshortened enough to fit the narrow view, and
// the camera stays within the hall's side walls.
constexpr HangarFraming kTall{.distance = 22.0f,
                              .tilt = 16.0f,
                              .turn = 242.0f,
                              .fieldOfView = 60.0f,
                              .targetHeight = -1.2f,
                              .lowestTilt = 15.0f};

float Blend(float wide, float tall, float t) {
    return wide + (tall - wide) * t;
}

}  // namespace

HangarFraming HangarFramingFor(float aspect) {
    const float t = std::clamp((kWideAspect - aspect) / (kWideAspect - kTallAspect), 0.0f, 1.0f);
    return {.distance = Blend(kWide.distance, kTall.distance, t),
            .tilt = Blend(kWide.tilt, kTall.tilt, t),
            .turn = Blend(kWide.turn, kTall.turn, t),
            .fieldOfView = Blend(kWide.fieldOfView, kTall.fieldOfView, t),
            .targetHeight = Blend(kWide.targetHeight, kTall.targetHeight, t),
            .lowestTilt = Blend(kWide.lowestTilt, kTall.lowestTilt, t)};
}

void HangarWindowShape::Place(ek::RectTransform& part, const ek::ui::Layout& wide,
                              const ek::ui::Layout& tall, float tallScale) {
    m_Parts.push_back({&part, wide, tall, tallScale});
    if (m_Screen) PlacePart(m_Parts.back());
}

void HangarWindowShape::Update() {
    Follow(engine().ScreenSize());
}

void HangarWindowShape::Follow(ek::IVec2 screen) {
    if (screen.x <= 0 || screen.y <= 0 || m_Screen == screen) return;  // minimised: as it was
    m_Screen = screen;
    FrameCamera(static_cast<float>(screen.x) / static_cast<float>(screen.y));
    for (const Part& part : m_Parts) PlacePart(part);
}

void HangarWindowShape::FrameCamera(float aspect) {
    const HangarFraming framing = HangarFramingFor(aspect);
    if (ek::Camera* camera = m_Camera.Get()) camera->SetFieldOfView(framing.fieldOfView);
    if (ek::GameObject* centre = m_OrbitCentre.Get())
        centre->SetLocalPosition({0.0f, framing.targetHeight, 0.0f});
    if (CameraRotateController* orbit = m_Orbit.Get()) {
        orbit->distanceMax = framing.distance + 6.0f;
        orbit->yMinLimit = framing.lowestTilt;
        orbit->Reframe(framing.turn, framing.tilt, framing.distance);
    }
}

void HangarWindowShape::PlacePart(const Part& part) const {
    ek::RectTransform* rect = part.rect.Get();
    if (!rect) return;
    const bool tall = IsTall();
    ek::ui::ApplyLayout(*rect, tall ? part.tall : part.wide);
    rect->gameObject().SetLocalScale(ek::Vec3(tall ? part.tallScale : 1.0f));
}

}  // namespace keel
