/*
 * Draws the icon's pictures in code, then keeps them in step with the ship's tilt and the camera's
 * angle. RotateShipIcon stores the shown angles and redraws both pictures with their present
 * facing; OnRotateCamera changes the facing and redraws with the stored angles. Both paths meet in
 * ShowPicture, which replaces that picture's running tween sequence with a new one. Create must
 * come first, as it makes the pictures, backgrounds and arrows that the other methods reach
 * through handles.
 */
#include "session/ManagerShipIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilders.h"

namespace keel {

namespace {

namespace ui = ek::ui;

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kHull{32, 58, 104, 255};
constexpr Rgba kCargo{232, 142, 44, 255};
constexpr Rgba kBridge{238, 238, 232, 255};
constexpr Rgba kArrow{255, 255, 255, 235};

// A small picture drawn pixel by pixel (rows bottom to top).
ek::TexturePtr Draw(const char* name, int width, int height,
                    const std::function<Rgba(int x, int y)>& pixel) {
    auto texture = std::make_shared<ek::Texture>(width, height, name);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            texture->SetPixel(x, y, c[0], c[1], c[2], c[3]);
        }
    texture->MarkChanged();
    return texture;
}

// The upper bound is left out, so bands such as 6 to 18 and 18 to 30 meet without overlapping.
bool Within(int v, int lo, int hi) {
    return v >= lo && v < hi;
}

// The ship from the side, its bow to the right.
ek::TexturePtr SideView() {
    return Draw("ShipIconSide", 96, 48, [](int x, int y) {
        if (Within(y, 6, 18)) {
            // The hull widens upwards: row 6 runs from column 16 to 79, row 17 from column 5 to
            // 92, still inside the 96 columns.
            const int stern = 16 - (y - 6);      // the stern leans back
            const int bow = 80 + (y - 6) * 1.2;  // the bow leans forward
            if (x >= stern && x < bow) return kHull;
        }
        if (Within(y, 18, 38) && Within(x, 8, 18)) return kBridge;
        if (Within(y, 18, 30) && (Within(x, 22, 40) || Within(x, 42, 60) || Within(x, 62, 78)))
            return kCargo;
        return kClear;
    });
}

// The ship from behind: the hull's round stern with the load and the mast above.
ek::TexturePtr BackView() {
    return Draw("ShipIconBack", 64, 48, [](int x, int y) {
        // Half the hull's width, measured from 31.5, the middle of columns 0 to 63, so both sides
        // match. It grows from 14 at row 6 to 27.2 at row 17, which fills columns 5 to 58.
        const float half = 14.0f + static_cast<float>(y - 6) * 1.2f;
        if (Within(y, 6, 18) && std::abs(static_cast<float>(x) - 31.5f) < half) return kHull;
        if (Within(y, 18, 30) && Within(x, 12, 52)) return kCargo;
        if (Within(y, 30, 42) && Within(x, 30, 34)) return kBridge;
        return kClear;
    });
}

// An arrow pointing right (or left, mirrored).
ek::TexturePtr Arrow(const char* name, bool right) {
    return Draw(name, 48, 32, [right](int px, int y) {
        const int x = right ? px : 47 - px;
        if (Within(y, 13, 19) && Within(x, 6, 32)) return kArrow;
        // The head narrows towards the tip: at x = 30 it reaches 14 rows either side of row 16, at
        // x = 43 just one.
        if (Within(x, 30, 44) && std::abs(y - 16) <= (44 - x)) return kArrow;
        return kClear;
    });
}

// A picture on its background, the picture turning about its centre.
ek::GameObject& MakePicture(ek::GameObject& parent, const char* name, const ek::Vec2& position,
                            const ek::TexturePtr& texture, ek::Handle<ek::Image>& background) {
    ek::Image& back =
        ui::CreatePanel(parent, std::string(name) + "Background",
                        ui::Layout::At(ui::kTop, position, {200, 96}), ek::Color(1.0f), 4.0f);
    // An indicator, not a control: it lets taps through to the play.
    back.SetRaycastTarget(false);
    background = &back;
    ek::Image& picture =
        ui::CreateImage(back.gameObject(), name, ui::Layout::Centered({176, 88}), texture);
    // The back view is 64 by 48 in a box of 176 by 88; keeping its shape draws it about 117 wide
    // instead of stretching it.
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    return picture.gameObject();
}

bool NearlyEqual(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

}  // namespace

ManagerShipIcon& ManagerShipIcon::Create(ek::GameObject& parent) {
    ManagerShipIcon& icon = parent.AddComponent<ManagerShipIcon>();
    icon.m_BackTilt =
        &MakePicture(parent, "BackTilt", {0, 0}, BackView(), icon.m_BackTiltBackground);
    icon.m_SideTilt =
        &MakePicture(parent, "SideTilt", {0, -104}, SideView(), icon.m_SideTiltBackground);
    // The hint starts with the right arrow because the back picture starts facing -1, the same
    // pairing OnRotateCamera keeps.
    icon.m_RotateSpriteLeft = Arrow("ShipIconTurnLeft", false);
    icon.m_RotateSpriteRight = Arrow("ShipIconTurnRight", true);
    ek::Image& hint =
        ui::CreateImage(parent, "RotateVerticalImage",
                        ui::Layout::At(ui::kTop, {0, -204}, {72, 48}), icon.m_RotateSpriteRight);
    hint.SetRaycastTarget(false);
    icon.m_RotateVerticalImage = &hint;
    for (ek::Image* background : {icon.m_BackTiltBackground.Get(), icon.m_SideTiltBackground.Get()})
        background->SetColor(icon.m_goodAngle);
    return icon;
}

void ManagerShipIcon::RotateShipIcon(float x, float y) {
    // A tilt that is not a number shows as level.
    const float roll = std::isfinite(x) ? x : 0.0f;
    const float pitch = std::isfinite(y) ? y : 0.0f;
    // Small tilts are magnified: a roll of 0.5 degrees shows as 30, and from two thirds of a
    // degree on the picture stays at 40.
    m_CurrentRotationX = std::clamp(kShownPerTiltDegree * roll, -kShownLimit, kShownLimit);
    // The pitch is shown with its sign reversed. A level pitch may give -0.0 here, which still
    // equals 0.0f in ShowSide and so counts as level.
    m_CurrentRotationY = std::clamp(-kShownPerTiltDegree * pitch, -kShownLimit, kShownLimit);
    ShowSide(m_CurrentRotationSide);
    ShowBack(m_CurrentRotationFace);
}

void ManagerShipIcon::ShowSide(int32_t facing) {
    m_CurrentRotationSide = facing;
    // Mirroring reverses the turn as well, hence the factor facing: a pitch of 0.5 is stored as
    // -30 and turns the picture to -30 when facing -1, to 30 when facing 1. Level means exactly
    // zero, without a tolerance.
    ShowPicture(m_SideTilt.Get(), m_SideTiltBackground.Get(), facing, -m_CurrentRotationY * facing,
                m_CurrentRotationY == 0.0f, sqSide);
}

void ManagerShipIcon::ShowBack(int32_t facing) {
    m_CurrentRotationFace = facing;
    ShowPicture(m_BackTilt.Get(), m_BackTiltBackground.Get(), facing, m_CurrentRotationX * facing,
                m_CurrentRotationX == 0.0f, sqFace);
}

void ManagerShipIcon::ShowPicture(ek::GameObject* picture, ek::Image* background, int32_t facing,
                                  float angle, bool level, ek::TweenHandle& running) {
    // The earlier sequence has to go first, or two would turn and scale the same picture at once.
    running.Kill();
    if (!picture) return;
    const ek::Color look = level ? m_goodAngle : m_badAngle;
    // The callback runs after the tweens, when the image may be gone, so it captures a handle and
    // not the pointer.
    const ek::Handle<ek::Image> backgroundHandle(background);
    const float scaleX = -static_cast<float>(facing);
    const ek::Vec3 turn(0.0f, 0.0f, angle);
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& step = tweens.CreateSequence(*this);
    // Turn and flip both start at 0 and run together; the background changes colour when the
    // longer one, the turn, ends after 0.5 seconds.
    step.Insert(0.0f, ek::DOLocalRotate(tweens, *picture, turn, kTurnSeconds));
    // A change of tilt alone adds no flip. A flip cut short by the Kill above is taken up again
    // from the scale it had reached.
    if (!NearlyEqual(picture->LocalScale().x, scaleX))
        step.Insert(0.0f,
                    ek::DOScaleX(tweens, *picture, scaleX, kFlipSeconds).SetEase(ek::Ease::Linear));
    step.OnComplete([backgroundHandle, look] {
        if (ek::Image* image = backgroundHandle.Get()) image->SetColor(look);
    });
    running = step;
}

void ManagerShipIcon::SetTurnHint(const ek::TexturePtr& sprite) {
    if (ek::Image* hint = m_RotateVerticalImage.Get()) hint->SetTexture(sprite);
}

void ManagerShipIcon::OnRotateCamera(float newAngleY) {
    if (!std::isfinite(newAngleY)) return;
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below; 730 becomes 10.
    float alpha = std::fmod(newAngleY, 360.0f);
    if (alpha < 0.0f) alpha += 360.0f;
    const float d = m_AngleDelta;

    const ek::GameObject* side = m_SideTilt.Get();
    const float sideScale = side ? side->LocalScale().x : 0.0f;
    // With a dead band of 20 the side view turns to -1 between 200 and 340 degrees and back to 1
    // between 20 and 160; at 170 it keeps its facing, so it doesn't flicker near the limit. The
    // scale test holds off a new flip until the last one has passed its middle. A missing picture
    // gives scale 0 and never flips.
    if (m_CurrentRotationSide == 1 && alpha > 180.0f + d && alpha < 360.0f - d && sideScale < 0.0f)
        ShowSide(-1);
    else if (m_CurrentRotationSide == -1 && alpha > d && alpha < 180.0f - d && sideScale > 0.0f)
        ShowSide(1);

    const ek::GameObject* back = m_BackTilt.Get();
    const float backScale = back ? back->LocalScale().x : 0.0f;
    // This range runs across 0, so its halves are joined by "or": above 290 or below 70 degrees.
    // The way back lies between 110 and 250. The arrow changes at once, even while the scale test
    // still delays the flip.
    if (m_CurrentRotationFace == 1 && (alpha > 270.0f + d || alpha < 90.0f - d)) {
        SetTurnHint(m_RotateSpriteRight);
        if (backScale < 0.0f) ShowBack(-1);
    } else if (m_CurrentRotationFace == -1 && alpha > 90.0f + d && alpha < 270.0f - d) {
        SetTurnHint(m_RotateSpriteLeft);
        if (backScale > 0.0f) ShowBack(1);
    }
}

}  // namespace keel
