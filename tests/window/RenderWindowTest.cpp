// Renders through a real window (run under xvfb-run) and checks the pixels that come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/backend/sdl_gl/SdlGlBackend.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageIO.h"
#include "platform/render/MeshFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {
namespace {

// Builds render lists by hand, draws them through a real window backend and judges the result by
// the pixels of a saved screenshot. One backend serves the whole suite, while each test gets a
// fresh scene, render list and scratch folder. A test fills list_ through AddDraw and AddQuad,
// passes it to RenderAndCapture and compares the image with the clear colour or with another
// capture. Two tests open a window of their own, because they need a backend that has drawn
// nothing or has no fonts. Pixel rows count from the bottom, like the UI rectangles.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
const Color kSky{0.2f, 0.3f, 0.4f, 1.0f};

struct Rgb {
    int r, g, b;
    int Brightest() const { return std::max({r, g, b}); }
    // Compares channel by channel, so {54, 77, 102} is near the sky pixel and {55, 77, 102} is
    // not. The slack absorbs rounding on the way to 8 bits.
    bool Near(const Rgb& o, int tolerance = 3) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

// kSky in 8 bits: 0.2 * 255 = 51, 0.3 * 255 = 76.5, rounded to 77, and 0.4 * 255 = 102. Change the
// two together.
const Rgb kSkyPixel{51, 77, 102};

class RenderWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.frameRateCap = 0;
        // The raw pointer owns the backend until TearDownTestSuite deletes it. It stays null when
        // no window could be made, which SetUp turns into a skip.
        backend_ = SdlGlBackend::Create(options).release();
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }

    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies may use backend_ without
        // checking it.
        if (!backend_) GTEST_SKIP() << "no display: run these tests under xvfb-run";
        // The test's name is part of the path, so tests do not overwrite each other's screenshots.
        dir_ = std::filesystem::temp_directory_path() /
               ("ek_window_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        // The game's camera: 6 units in front of the origin, looking at it along +Z.
        GameObject& eye = scene_.CreateObject("camera");
        eye.SetPosition({0.0f, 0.0f, -6.0f});
        Camera& camera = eye.AddComponent<Camera>();
        // Must come before the matrices are read below: the projection takes its proportions from
        // the viewport. The list receives copies, so moving the camera afterwards would not change
        // what is drawn.
        camera.SetViewportSize(backend_->ScreenSize());
        list_.hasCamera = true;
        list_.camera.view = camera.ViewMatrix();
        list_.camera.projection = camera.ProjectionMatrix();
        list_.camera.position = eye.Position();
        list_.camera.clearColor = kSky;
        list_.sun.direction = {0.3f, -0.5f, 1.0f};  // from behind the camera
        list_.screenSize = backend_->ScreenSize();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Renders the list, saves a screenshot and reads it back.
    TexturePtr RenderAndCapture(const RenderList& list) {
        Input input;
        AppEvents events;
        backend_->PollEvents(input, events);
        backend_->Render(list);
        const auto file = dir_ / "frame.png";
        // A gtest ASSERT cannot be used in a function that returns a value, so a failed save is
        // only recorded here and callers assert on the returned texture.
        EXPECT_TRUE(backend_->SaveScreenshot(file));
        // The file is overwritten by the next capture, but the pixels are already loaded, so a
        // test can hold two captures and compare them.
        return LoadPng(file);
    }
    // Four bytes per pixel, rows one after another: in a 640 wide image (5, 2) starts at byte (2 *
    // 640 + 5) * 4 = 5140. Alpha is dropped. The point must lie inside the image.
    static Rgb Pixel(const Texture& image, int x, int y) {
        const std::uint8_t* p = image.Pixels().data() + (size_t(y) * image.Width() + x) * 4;
        return {p[0], p[1], p[2]};
    }
    void AddDraw(const MeshPtr& mesh, const Mat4& model, Color color, bool transparent = false) {
        // MeshDraw holds a bare pointer, so the fixture keeps an owner here. Without it a mesh
        // passed as a temporary would be gone before the list is rendered.
        meshes_.push_back(mesh);
        MeshDraw draw;
        draw.mesh = mesh.get();
        draw.model = model;
        draw.color = color;
        draw.transparent = transparent;
        list_.meshes.push_back(draw);
    }
    // The reference points into list_.ui, and the next item added may move the vector's storage,
    // so finish setting up a quad before adding another.
    UIQuad& AddQuad(Rect rect, Color color) {
        list_.ui.push_back({});
        list_.ui.back().quad.rect = rect;
        list_.ui.back().quad.color = color;
        return list_.ui.back().quad;
    }

    static SdlGlBackend* backend_;
    std::filesystem::path dir_;
    Scene scene_{"window test"};
    RenderList list_;
    std::vector<MeshPtr> meshes_;
};

SdlGlBackend* RenderWindowTest::backend_ = nullptr;

TEST_F(RenderWindowTest, LitCubesAndTextReachTheScreenshot) {
    const MeshPtr cube = MeshFactory::Cube();
    for (int i = -1; i <= 1; ++i)
        AddDraw(cube, glm::translate(Mat4(1.0f), Vec3(i * 1.5f, 0.0f, 0.0f)),
                Color(0.9f, 0.5f, 0.2f, 1.0f));
    AddQuad({20, 20, 420, 60}, Color(0.05f, 0.05f, 0.1f, 1.0f)).cornerRadius = 12;
    UIItem text;
    text.kind = UIItem::Kind::Text;
    text.text = {{20, 20, 420, 60}, "Погрузка судов — Ça va, ação", 26, Color(1)};
    list_.ui.push_back(text);

    const TexturePtr shot = RenderAndCapture(list_);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), backend_->ScreenSize().x);
    EXPECT_EQ(shot->Height(), backend_->ScreenSize().y);

    // The camera looks straight at the origin, so the middle pixel falls on the middle cube.
    const Rgb centre = Pixel(*shot, shot->Width() / 2, shot->Height() / 2);
    EXPECT_FALSE(centre.Near(kSkyPixel));
    EXPECT_GT(centre.r, 140) << "the face towards the camera and the sun is lit";
    EXPECT_GT(centre.r, centre.b);
    EXPECT_TRUE(Pixel(*shot, 5, shot->Height() - 5).Near(kSkyPixel));

    // Samples the panel 5 pixels in from its edges, 50 rows of 410 pixels. The panel's strongest
    // channel is about 0.1 * 255 = 26, far below 200, so only the white text counts as light.
    int light = 0, dark = 0;
    for (int y = 25; y < 75; ++y)
        for (int x = 25; x < 435; ++x) (Pixel(*shot, x, y).Brightest() > 200 ? light : dark)++;
    EXPECT_GT(light, 300) << "glyphs";
    EXPECT_GT(dark, light) << "and the panel around them";
}

// The three quads differ only in their transforms: as made, turned by half a turn, and mirrored. A
// negative scale reverses the winding of the triangles, so culling by winding alone would wrongly
// drop the mirrored one.
TEST_F(RenderWindowTest, OnlyTheFrontOfAOneSidedQuadIsDrawn) {
    const MeshPtr quad = MeshFactory::Quad(2.0f, 2.0f);  // faces -Z: towards the camera
    AddDraw(quad, glm::translate(Mat4(1.0f), Vec3(-1.5f, 0, 0)), Color(1));
    AddDraw(quad, glm::rotate(glm::translate(Mat4(1.0f), Vec3(1.5f, 0, 0)), kPi, Vec3(0, 1, 0)),
            Color(1));
    // Mirrored by its scale, it still shows its front.
    AddDraw(quad, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 1.6f, 0)), Vec3(-0.5f, 0.5f, 1)),
            Color(1));

    const TexturePtr shot = RenderAndCapture(list_);
    ASSERT_TRUE(shot);
    const Camera& camera = *scene_.Find("camera")->GetComponent<Camera>();
    // Projects a world point with the same camera the list was filled from and reads the pixel
    // there.
    auto at = [&](Vec3 world) {
        const Vec3 p = camera.WorldToScreenPoint(world);
        return Pixel(*shot, int(p.x), int(p.y));
    };
    EXPECT_FALSE(at({-1.5f, 0, 0}).Near(kSkyPixel)) << "facing the camera";
    EXPECT_TRUE(at({1.5f, 0, 0}).Near(kSkyPixel)) << "turned away";
    EXPECT_FALSE(at({0, 1.6f, 0}).Near(kSkyPixel)) << "mirrored";
    // Right is right: the visible quad is on the left half of the screen.
    EXPECT_LT(camera.WorldToScreenPoint({-1.5f, 0, 0}).x, shot->Width() / 2.0f);
}

TEST_F(RenderWindowTest, TransparentDrawsBlendOverWhatIsBehind) {
    AddDraw(MeshFactory::Quad(3, 3), Mat4(1.0f), Color(1, 1, 1, 0.5f), true);
    const TexturePtr shot = RenderAndCapture(list_);
    ASSERT_TRUE(shot);
    const Rgb centre = Pixel(*shot, shot->Width() / 2, shot->Height() / 2);
    // Before any shading, half white over the sky gives about (255 + 51) / 2 = 153 red and (255 +
    // 102) / 2 = 178 blue. A quad that was not drawn fails the blue check, and one drawn as opaque
    // white fails the red one.
    EXPECT_GT(centre.b, kSkyPixel.b + 40);
    EXPECT_LT(centre.r, 230);
}

// The cubes of a ghost, far apart and with another blended draw between them in depth, still
// make one batch, and every cube of it shows.
TEST_F(RenderWindowTest, BlendedDrawsOfOneGroupMakeOneBatchAndAllShow) {
    const MeshPtr cube = MeshFactory::Cube();
    // With the camera at z = -6 the cubes are 9 and 4 units away in depth and the quad 7, so
    // sorting by depth puts the quad between them.
    const Vec3 cubes[] = {{-1.5f, 0.0f, 3.0f}, {1.5f, 0.0f, -2.0f}};
    const Vec3 between{0.0f, -1.6f, 1.0f};
    // Only its address is used: draws carrying the same pointer belong to one group. It is
    // declared outside the loop so that it outlives each render.
    const int ghost = 0;
    const Camera& camera = *scene_.Find("camera")->GetComponent<Camera>();
    size_t batches[2] = {};
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "apart");
        list_.meshes.clear();
        AddDraw(cube, glm::translate(Mat4(1.0f), cubes[0]), Color(1, 0.8f, 0.2f, 0.5f), true);
        AddDraw(MeshFactory::Quad(1, 1), glm::translate(Mat4(1.0f), between), Color(1, 1, 1, 0.5f),
                true);
        AddDraw(cube, glm::translate(Mat4(1.0f), cubes[1]), Color(1, 0.8f, 0.2f, 0.5f), true);
        // Draws 0 and 2 are the cubes. The quad, draw 1, stays out of the group.
        if (grouped) list_.meshes[0].drawGroup = list_.meshes[2].drawGroup = &ghost;
        const TexturePtr shot = RenderAndCapture(list_);
        ASSERT_TRUE(shot);
        // The numbers belong to the latest render, so they are read before the loop draws again.
        batches[grouped] = backend_->LastRenderStats().batches;
        for (const Vec3& at : {cubes[0], cubes[1], between}) {
            const Vec3 p = camera.WorldToScreenPoint(at);
            EXPECT_FALSE(Pixel(*shot, int(p.x), int(p.y)).Near(kSkyPixel)) << at.x << "," << at.z;
        }
    }
    // Apart, the quad separates the cubes and each needs its own batch; grouped, they share one.
    // Comparing the two runs keeps the check independent of how many other batches a frame has.
    EXPECT_EQ(batches[true], batches[false] - 1);
}

TEST_F(RenderWindowTest, TheSeaAndTheSkyShowOnlyWhereTheSceneLeavesRoom) {
    AddDraw(MeshFactory::Cube(), Mat4(1.0f), Color(0.9f, 0.5f, 0.2f, 1.0f));
    SeaView sea;
    // One unit below the camera, which looks level, so the sea fills the lower part of the picture
    // and the sky the upper.
    sea.level = -1.0f;
    sea.reach = 100.0f;
    list_.sea = sea;
    SkyView sky;
    sky.zenith = {0.1f, 0.2f, 0.9f, 1.0f};
    list_.sky = sky;

    const TexturePtr shot = RenderAndCapture(list_);
    ASSERT_TRUE(shot);
    const Rgb centre = Pixel(*shot, shot->Width() / 2, shot->Height() / 2);
    EXPECT_GT(centre.r, 140) << "the cube in front hides both";
    const Rgb top = Pixel(*shot, 5, shot->Height() - 5);
    // The bound is 102 + 60 = 162, while the zenith's own blue is 0.9 * 255, about 230. A plain
    // cleared background would fail.
    EXPECT_GT(top.b, kSkyPixel.b + 60) << "high up the sky turns to its zenith";
    EXPECT_LT(top.r, kSkyPixel.r);
    const Rgb bottom = Pixel(*shot, 5, 5);
    EXPECT_FALSE(bottom.Near(kSkyPixel, 10)) << "the sea below the horizon";
    EXPECT_GT(bottom.b, bottom.r);
}

// A floor running off into the fog, once as two big triangles (fog worked out at every pixel)
// and once cut into small ones (fog from the corners): the pictures match to a colour level.
TEST_F(RenderWindowTest, FogFromTheCornersOfSmallTrianglesMatchesFogAtEveryPixel) {
    // Replaces the projection in the list only. The camera component keeps its own, so
    // WorldToScreenPoint would not match this picture, and the test reads fixed pixels instead.
    list_.camera.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.5f, 60.0f);
    const Mat4 floor = glm::translate(Mat4(1.0f), Vec3(0.0f, -1.0f, 19.0f));
    const Color paint(0.9f, 0.5f, 0.2f, 1.0f);
    AddDraw(MeshFactory::Plane(40.0f, 50.0f, 1), floor, paint);
    const TexturePtr whole = RenderAndCapture(list_);
    list_.meshes.clear();
    AddDraw(MeshFactory::Plane(40.0f, 50.0f, 64), floor, paint);
    const TexturePtr cut = RenderAndCapture(list_);
    ASSERT_TRUE(whole && cut);

    // The largest difference in a single channel over the whole picture, so one bad pixel is
    // enough to fail.
    int largest = 0;
    for (int y = 0; y < whole->Height(); ++y) {
        for (int x = 0; x < whole->Width(); ++x) {
            const Rgb a = Pixel(*whole, x, y), b = Pixel(*cut, x, y);
            largest =
                std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(largest, 1);
    // The fog does show: the floor fades from its paint near by towards the sky far off.
    const Rgb near = Pixel(*whole, kWidth / 2, 5);  // rows from the bottom
    // The camera is 1 unit above the floor and the half angle is 30 degrees, so row 5 sees the
    // floor under 2 units away, and this row, 8 below the horizon, sees it about 40 units away.
    const Rgb far = Pixel(*whole, kWidth / 2, kHeight / 2 - 8);
    // Red minus blue measures the fade: it is 0.7 * 255, about 178, for the bare paint and -51 for
    // the sky, so it shrinks as fog takes over.
    EXPECT_GT(near.r - near.b, 80);
    EXPECT_LT(far.r - far.b, near.r - near.b - 40);
}

TEST_F(RenderWindowTest, UiCornersFillsAndClipsShapeTheQuads) {
    list_.hasCamera = false;
    // The corner's arc is centred on (140, 140). The point (102, 102) is about 54 pixels from it,
    // beyond the radius of 40, so it must stay empty.
    AddQuad({100, 100, 100, 100}, Color(1)).cornerRadius = 40;
    AddQuad({300, 100, 100, 100}, Color(1)).radialFill = 0.25f;  // top-right quarter
    UIQuad& clipped = AddQuad({450, 100, 100, 100}, Color(1));
    // The clip is given in screen coordinates, not relative to the quad: it keeps x from 450 to
    // 500, so 470 shows and 530 does not.
    clipped.clip = {450, 100, 50, 100};

    const TexturePtr shot = RenderAndCapture(list_);
    ASSERT_TRUE(shot);
    const auto white = [&](int x, int y) { return Pixel(*shot, x, y).Brightest() > 240; };
    EXPECT_TRUE(white(150, 150));
    EXPECT_FALSE(white(102, 102)) << "rounded corner";
    EXPECT_FALSE(white(198, 198));
    EXPECT_TRUE(white(375, 175));
    EXPECT_FALSE(white(325, 175)) << "top-left quarter is past a quarter turn";
    EXPECT_FALSE(white(375, 125));
    EXPECT_FALSE(white(325, 125));
    EXPECT_TRUE(white(470, 150));
    EXPECT_FALSE(white(530, 150)) << "clipped away";
}

TEST_F(RenderWindowTest, ChangedMeshesAndTexturesAreUploadedAgain) {
    const MeshPtr quad = MeshFactory::Quad(20, 20);
    AddDraw(quad, Mat4(1.0f), Color(1));
    // Without lighting the vertex colour reaches the screen unshaded, so the checks can expect
    // exact colours.
    list_.meshes.back().unlit = true;
    auto texture = std::make_shared<Texture>(2, 2);
    texture->Fill(255, 0, 0, 255);
    UIQuad& panel = AddQuad({10, 10, 40, 40}, Color(1));
    panel.texture = texture;

    TexturePtr shot = RenderAndCapture(list_);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Pixel(*shot, 30, 30).Near({255, 0, 0}));
    EXPECT_TRUE(Pixel(*shot, 320, 180).Near({255, 255, 255}));

    for (Vertex& v : quad->vertices) v.color = Color(0, 1, 0, 1);
    // The list still refers to the same mesh and texture objects. Only these marks tell the
    // backend that the contents it uploaded for the first capture are out of date.
    quad->MarkChanged();
    texture->Fill(0, 0, 255, 255);
    texture->MarkChanged();
    shot = RenderAndCapture(list_);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Pixel(*shot, 30, 30).Near({0, 0, 255}));
    EXPECT_TRUE(Pixel(*shot, 320, 180).Near({0, 255, 0}));
}

TEST_F(RenderWindowTest, ScreenshotBeforeAnyFrameFails) {
    WindowOptions options;
    options.width = 200;
    options.height = 100;
    options.vsync = false;
    auto fresh = SdlGlBackend::Create(options);
    ASSERT_TRUE(fresh);
    // Failure must show in the result and must leave no file behind.
    EXPECT_FALSE(fresh->SaveScreenshot(dir_ / "none.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.png"));
}

TEST_F(RenderWindowTest, MissingFontDrawsNoTextButEverythingElse) {
    WindowOptions options;
    options.width = 200;
    options.height = 100;
    options.vsync = false;
    options.regularFont = dir_ / "missing.ttf";
    options.boldFont = dir_ / "missing-bold.ttf";
    auto fontless = SdlGlBackend::Create(options);
    // Fonts that cannot be loaded must not stop the window from being created.
    ASSERT_TRUE(fontless);
    RenderList list;
    list.camera.clearColor = kSky;
    list.ui.push_back({});
    list.ui.back().quad.rect = {0, 0, 50, 50};
    UIItem text;
    text.kind = UIItem::Kind::Text;
    text.text = {{50, 0, 150, 100}, "Ça va", 40, Color(1)};
    list.ui.push_back(text);
    // RenderAndCapture draws with the shared backend_, so its steps are repeated here for this
    // window.
    Input input;
    AppEvents events;
    fontless->PollEvents(input, events);
    fontless->Render(list);
    ASSERT_TRUE(fontless->SaveScreenshot(dir_ / "fontless.png"));
    const TexturePtr shot = LoadPng(dir_ / "fontless.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Pixel(*shot, 25, 25).Near({255, 255, 255}));
    // The text's rectangle covers all of this area, so a single drawn glyph would show. ASSERT
    // stops at the first bad pixel instead of reporting up to 15000 of them.
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 200; ++x) ASSERT_TRUE(Pixel(*shot, x, y).Near(kSkyPixel));
}

}  // namespace
}  // namespace ek
