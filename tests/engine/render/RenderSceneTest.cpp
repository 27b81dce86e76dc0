/*
 * Draws small scenes with the engine's renderer and checks pixels, draw counts and GL errors. The
 * helpers put meshes, suns and flat materials into the current world; a test then renders with
 * RenderToPng and reads the picture, whose row 0 is the top, while glScissor in the overlay passes
 * counts rows from the bottom. Objects and overlay passes go with the world, so a test that calls
 * Open again has to build them afterwards. One test has no window at all and checks that nothing
 * is drawn.
 */
#include "OffscreenScene.h"

#include "engine/core/Log.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <epoxy/gl.h>

#include <filesystem>

using namespace Engine;

namespace {

// Angles are in degrees, as the -90 that AddFacingQuad passes shows. The mesh and material are
// shared pointers, so several objects can use one mesh and a caller can keep its own handle.
GameObject& AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                    const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    auto& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

// Without rotation the light travels along +z, and a turn about x tips it downwards: {60, 0, 0}
// falls steeply while still heading towards +z.
DirectionalLight& AddSun(const glm::vec3& eulerDegrees) {
    auto& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles(eulerDegrees);
    return sun.AddComponent<DirectionalLight>();
}

// With lighting and fog off, the surface keeps exactly the colour given, which is what lets tests
// compare its pixels for equality.
std::shared_ptr<Material> Unlit(const glm::vec4& color) {
    auto material = Material::Create(color);
    material->unlit = true;
    material->fog = false;
    return material;
}

// A quad facing the camera (which looks along +z), as a plane tipped up on its edge.
GameObject& AddFacingQuad(const std::string& name, std::shared_ptr<Material> material, float distance, float size) {
    return AddMesh(name, MeshFactory::Plane({size, size}), std::move(material), {0, 0, distance}, {-90, 0, 0});
}

// Adds up the differences of red, green and blue in steps of 0 to 255 and leaves alpha out. An
// expected {0.8, 0.6, 0.4} becomes (204, 153, 102), so a pixel of (200, 153, 102) is at distance
// 4.
int Distance(glm::u8vec4 a, glm::vec3 expected) {
    const glm::ivec3 e = glm::ivec3(glm::round(expected * 255.0f));
    return std::abs(a.r - e.r) + std::abs(a.g - e.g) + std::abs(a.b - e.b);
}

} // namespace

TEST_F(OffscreenScene, RedBoxInFrontOfTheCameraFillsTheCentre) {
    // The sky would cover the background colour that the corner pixel is compared with.
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 1, 1};
    AddMesh("Box", MeshFactory::Box(glm::vec3(1.0f)), Material::Create({1, 0, 0, 1}), {0, 0, 3});
    AddSun({30, 20, 0});
    const Bitmap frame = RenderToPng();
    ASSERT_EQ(frame.width, 160);
    ASSERT_EQ(frame.height, 240);
    const glm::u8vec4 centre = frame.Pixel(80, 120);
    // The box's shade depends on the light's angle, so it is held to limits, while the background
    // is not lit and must match exactly.
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    EXPECT_EQ(frame.Pixel(2, 2), glm::u8vec4(0, 0, 255, 255));
}

// A scene drawn at half the resolution is stretched over the whole screen, while an overlay still
// draws at the window's own pixels: a one-pixel line stays one pixel wide.
TEST_F(OffscreenScene, AScaledSceneFillsTheScreenAndOverlaysKeepTheWindowsPixels) {
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 1, 1};
    AddMesh("Box", MeshFactory::Box(glm::vec3(1.0f)), Material::Create({1, 0, 0, 1}), {0, 0, 3});
    AddSun({30, 20, 0});
    // Clearing inside a one-pixel-wide scissor draws a white line at x = 11 without a mesh or
    // shader. The pass stays registered, so the line is in all three pictures. The scissor test is
    // switched off again because it would also limit later clears.
    renderer().AddOverlayPass([](int, int) {
        glEnable(GL_SCISSOR_TEST);
        // In a picture of half the width, columns 10 and 11 share one pixel, so a line drawn at
        // that scale would spread to column 10. That is why both neighbours are checked below.
        glScissor(11, 0, 1, 240);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const Bitmap full = RenderToPng(1, "full.png");
    // Half scale draws a 160 by 240 screen as 80 by 120. The second argument is the sample count,
    // 0 here and 4 for the multisampled picture.
    renderer().SetSceneQuality(0.5f, 0);
    const Bitmap half = RenderToPng(1, "half.png");
    renderer().SetSceneQuality(1.0f, 4);
    const Bitmap multisampled = RenderToPng(1, "multisampled.png");
    ASSERT_EQ(half.width, 160);
    ASSERT_EQ(half.height, 240);
    EXPECT_GT(half.Pixel(80, 120).r, 120) << "the box is still in the middle";
    EXPECT_LT(half.Pixel(80, 120).b, 60);
    EXPECT_EQ(half.Pixel(2, 2), glm::u8vec4(0, 0, 255, 255)) << "the background reaches the corners";
    // Together with the opposite corner this shows that the small picture was stretched over the
    // window and does not sit in one quarter of it.
    EXPECT_EQ(half.Pixel(158, 237), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(multisampled.Pixel(80, 120).r, 120) << "a multisampled scene is resolved onto the screen";
    EXPECT_EQ(multisampled.Pixel(2, 2), glm::u8vec4(0, 0, 255, 255));
    int softened = 0; // edge pixels between the box's red and the background's blue
    for (int x = 0; x < 160; ++x) {
        const glm::u8vec4 pixel = multisampled.Pixel(x, 120);
        softened += pixel.r > 20 && pixel.b > 20;
    }
    EXPECT_GT(softened, 0) << "multisampling blends the box's edges";
    for (const Bitmap* frame : {&full, &half, &multisampled}) {
        EXPECT_EQ(frame->Pixel(11, 200), glm::u8vec4(255, 255, 255, 255));
        EXPECT_EQ(frame->Pixel(10, 200), glm::u8vec4(0, 0, 255, 255));
        EXPECT_EQ(frame->Pixel(12, 200), glm::u8vec4(0, 0, 255, 255));
    }
    // The box's outline is the same shape at either resolution, give or take the coarser pixels.
    int differing = 0;
    // Compares where red passes 120 in both pictures, not the exact shades. The white line passes
    // in both, so it adds nothing to the count.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x)
            differing += (full.Pixel(x, y).r > 120) != (half.Pixel(x, y).r > 120);
    // 38400 pixels divided by 50 allows fewer than 768 to differ, two in a hundred.
    EXPECT_LT(differing, 160 * 240 / 50);
}

TEST_F(OffscreenScene, SkyAtTheTopAndALitCubeAtTheCentre) {
    RenderSettings& look = RenderSettings::Current();
    look.skyTop = {0.1f, 0.3f, 0.8f};
    look.skyHorizon = {0.9f, 0.9f, 0.9f};
    look.sunSize = 0.0f;
    // Tilted up, so the top row of the picture looks high into the sky.
    camera->transform().SetEulerAngles({-50, 0, 0});
    camera->transform().SetPosition({0, -2.5f, 0});
    auto& cube = AddMesh("Cube", MeshFactory::Box(glm::vec3(1.0f)), Material::Create({0.2f, 0.8f, 0.2f, 1}),
                         camera->transform().position() + camera->transform().forward() * 3.0f);
    // The cube stands three units along the view direction and turns with the camera, so it is
    // centred with one face square to the view whatever the camera's tilt.
    cube.transform().SetRotation(camera->transform().rotation());
    // The light comes from behind the camera, straight onto the cube's facing side.
    auto& sun = AddSun({0, 0, 0});
    sun.transform().SetRotation(camera->transform().rotation());
    sun.shadows = false;
    const Bitmap lit = RenderToPng(1, "lit.png");
    const glm::u8vec4 top = lit.Pixel(80, 1);
    // The top row looks high into the sky but need not reach its very top, so the test asks which
    // end of the gradient is nearer, not for an exact colour.
    EXPECT_LT(Distance(top, look.skyTop), Distance(top, look.skyHorizon)) << "the top row is the top of the sky";
    EXPECT_GT(top.b, top.r);
    const glm::u8vec4 centre = lit.Pixel(80, 120);
    EXPECT_GT(centre.g, 180) << "a cube facing the light is brightly lit";
    EXPECT_LT(centre.r, centre.g / 2);

    sun.intensity = 0.0f;
    const Bitmap unlit = RenderToPng(1, "unlit.png");
    // Adding 60 to the darker value demands a drop of more than 60 steps, so a rounding difference
    // cannot pass as the sun going out.
    EXPECT_LT(unlit.Pixel(80, 120).g + 60, centre.g) << "without the sun only ambient light remains";
}

TEST_F(OffscreenScene, FarObjectsMeltIntoTheFog) {
    RenderSettings& look = RenderSettings::Current();
    look.skybox = false;
    look.fog = true;
    look.fogColor = {0.8f, 0.6f, 0.4f};
    look.fogStart = 5.0f;
    look.fogEnd = 30.0f;
    camera->backgroundColor = {0, 0, 0, 1};
    // The box is 80 away and must lie inside the far plane, or it would be cut off and the
    // background would show in its place.
    camera->farClipPlane = 200.0f;
    AddSun({40, 0, 0});
    auto material = Material::Create({0.1f, 0.2f, 0.9f, 1});
    // The box is 30 deep, so its front face is at 80 - 15 = 65, well past the fog's end at 30. The
    // black background differs from the fog colour, so a missing box would be noticed.
    auto& box = AddMesh("Box", MeshFactory::Box(glm::vec3(30.0f)), material, {0, 0, 80});
    const Bitmap far = RenderToPng(1, "far.png");
    EXPECT_LE(Distance(far.Pixel(80, 120), look.fogColor), 6) << "past the fog's end only fog is seen";

    box.transform().SetPosition({0, 0, 4.5f});
    // A tenth of 30 is 3, so the front face is now at 4.5 - 1.5 = 3, nearer than the fog's start
    // at 5.
    box.transform().SetLocalScale(glm::vec3(0.1f));
    const Bitmap near = RenderToPng(1, "near.png");
    const glm::u8vec4 clear = near.Pixel(80, 120);
    // The material has more blue than red and the fog more red than blue, so this order tells
    // which of the two is seen.
    EXPECT_GT(clear.b, clear.r) << "before the fog starts the object keeps its colour";
}

TEST_F(OffscreenScene, TransparentSurfacesBlendFarToNearWhateverTheirOrder) {
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 0, 1};
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        std::vector<GameObject*> made;
        auto addNear = [&] { made.push_back(&AddFacingQuad("Near", Unlit({0, 0, 1, 0.5f}), 3.0f, 2.0f)); };
        auto addFar = [&] { made.push_back(&AddFacingQuad("Far", Unlit({1, 0, 0, 0.5f}), 4.0f, 2.0f)); };
        // The comma operator runs its left side first, so each branch creates the quads in the
        // order it lists them.
        nearFirst ? (addNear(), addFar()) : (addFar(), addNear());
        // Half-opaque red over black leaves 128; half-opaque blue then halves that to 64 and adds
        // 128 of its own. Blending in the wrong order would swap the two numbers.
        const glm::u8vec4 centre = RenderToPng().Pixel(80, 120);
        // Far red over black, then near blue over that.
        EXPECT_NEAR(centre.r, 64, 3);
        EXPECT_NEAR(centre.b, 128, 3);
        // Both quads must be gone before the next round, or its picture would blend four layers
        // instead of two.
        for (GameObject* object : made)
            world->DestroyImmediate(*object);
    }
}

TEST_F(OffscreenScene, ABoxCastsItsShadowOnTheGround) {
    RenderSettings::Current().skybox = false;
    auto matte = Material::Create({0.5f, 0.5f, 0.5f, 1});
    matte->specular = 0.0f;
    auto& ground = AddMesh("Ground", MeshFactory::Plane({20, 20}), matte, {0, 0, 0});
    // The ground only receives here, so the darkness measured below can come from nothing but the
    // box.
    ground.GetComponent<MeshRenderer>()->castShadows = false;
    // The box spans heights 1 to 2. Light falling at 60 degrees shifts a shadow by about 0.58 for
    // each unit of height, so the shadow runs from about z = 0.08 to z = 1.65. The box ends at z =
    // 0.5, which leaves a shadowed strip visible from above.
    AddMesh("Box", MeshFactory::Box(glm::vec3(1.0f)), Material::Create({1, 1, 1, 1}), {0, 1.5f, 0});
    // Sunlight falling steeply towards +z throws the shadow past the box's far side.
    auto& sun = AddSun({60, 0, 0});
    sun.shadowStrength = 1.0f;
    camera->transform().SetPosition({0, 6, 0});
    camera->transform().SetEulerAngles({90, 0, 0}); // looking down, +z at the top of the picture
    const Bitmap frame = RenderToPng();
    // Row 72 is above the middle of the picture, on the +z side where the shadow falls; row 220 is
    // on the other side, in full sun.
    const int shadowed = frame.Pixel(80, 72).g, open = frame.Pixel(80, 220).g;
    EXPECT_LT(shadowed + 40, open) << "the ground beyond the box is in its shadow";

    sun.shadows = false;
    const Bitmap without = RenderToPng(1, "no-shadow.png");
    // The same pixel turning bright shows that it lies on open ground and that the shadow had
    // darkened it, not the box hiding it.
    EXPECT_NEAR(without.Pixel(80, 72).g, open, 4) << "without shadows that ground is lit like the rest";
}

TEST_F(OffscreenScene, TexturesKeepTheirTopAtTheTop) {
    RenderSettings::Current().skybox = false;
    Bitmap image(2, 2);
    // Row 0 of a Bitmap is its top, so the image is red above green.
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(1, 0, {255, 0, 0, 255});
    image.SetPixel(0, 1, {0, 255, 0, 255});
    image.SetPixel(1, 1, {0, 255, 0, 255});
    auto material = Unlit({1, 1, 1, 1});
    // Nearest filtering keeps the four texels unblended and the white material leaves their
    // colours alone, so the halves can be compared exactly.
    material->texture = std::make_shared<Texture>(image, TextureFilter::Nearest, TextureWrap::Clamp, false);
    // A plane tipped towards the camera shows its far edge (+z, uv v = 1) at the top.
    AddFacingQuad("Picture", material, 2.0f, 3.0f);
    const Bitmap frame = RenderToPng();
    // One probe in the upper half and one in the lower; a texture uploaded upside down would swap
    // the two colours.
    EXPECT_EQ(frame.Pixel(80, 60), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(frame.Pixel(80, 180), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(OffscreenScene, ParticlesAreDrawnFacingTheCamera) {
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 0, 1};
    auto& emitter = GameObject::Create("Sparks");
    emitter.transform().SetPosition({0, 0, 3});
    auto& particles = emitter.AddComponent<ParticleSystem>();
    // One particle, with both ends of its speed, size and lifetime ranges equal, so chance has no
    // say: it stays in place at size 1 and its 5 seconds outlast the two frames drawn.
    particles.bursts = {{0.0f, 1, 1, 0.0f}};
    particles.startSpeed = {0.0f, 0.0f};
    particles.startSize = {1.0f, 1.0f};
    particles.startLifetime = {5.0f, 5.0f};
    particles.startColor = {1, 1, 0, 1};
    // Without a fade over its life, the particle still has its full colour in the second frame.
    particles.endAlpha = 1.0f;
    particles.round = false;
    const Bitmap frame = RenderToPng(2);
    EXPECT_EQ(particles.particleCount(), 1u);
    EXPECT_EQ(frame.Pixel(80, 120), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(renderer().lastFrameStats().particles, 1u);
}

TEST_F(OffscreenScene, OverlayPassesRunAfterTheSceneInTheirOrder) {
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 0, 1};
    AddMesh("Box", MeshFactory::Box(glm::vec3(1.0f)), Unlit({1, 0, 0, 1}), {0, 0, 3});
    std::vector<std::string> calls;
    // Coordinates are those of glScissor, counted from the bottom left corner, so y = 0 is the
    // last row of the saved picture.
    auto fill = [](int x, int y, int w, int h, glm::vec3 colour) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glClearColor(colour.r, colour.g, colour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    // Registered first but with order 10, while the next pass has order 0, so running them in
    // registration order would fail the test.
    renderer().AddOverlayPass([&](int width, int height) {
        calls.push_back("second " + std::to_string(width) + "x" + std::to_string(height));
        fill(70, 110, 20, 20, {1, 1, 1});
    }, 10);
    renderer().AddOverlayPass([&](int width, int height) {
        calls.push_back("first");
        fill(0, 0, width, height / 2, {0, 0, 1}); // the bottom half
    }, 0);
    const int removed = renderer().AddOverlayPass([&](int, int) { calls.push_back("removed"); }, 5);
    // Removed before any frame is drawn, so its name must not appear in the calls at all.
    renderer().RemoveOverlayPass(removed);
    const Bitmap frame = RenderToPng();
    // The exact list also shows that each remaining pass ran once for the one frame and was given
    // the screen's size.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second 160x240"}));
    // The blue fill covers picture rows 120 to 239 and the white square rows 110 to 129. Row 120
    // is in both, so white there means the square was drawn later.
    EXPECT_EQ(frame.Pixel(80, 120), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(frame.Pixel(10, 230), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(frame.Pixel(10, 10), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(OffscreenScene, EveryFeatureDrawsWithoutGlErrorsOnDesktopAndEsContexts) {
    for (bool gles : {false, true}) {
        SCOPED_TRACE(gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
        // Replaces the window, the world and the camera pointer, so the whole scene is built again
        // for each kind of context.
        Open(96, 96, gles);
        RenderSettings::Current().fog = true;
        AddSun({30, 20, 0});
        AddMesh("Ground", MeshFactory::Plane({20, 20}), Material::Create({0.3f, 0.6f, 0.3f, 1}), {0, -1, 5});
        AddMesh("Box", MeshFactory::RoundedBox(glm::vec3(1.0f), 0.1f), Material::Create({1, 0, 0, 1}), {0, 0, 3});
        AddMesh("Glass", MeshFactory::Sphere(0.3f), Material::Create({1, 1, 1, 0.4f}), {0.8f, 0, 2.5f});
        auto glow = Material::Create({1, 1, 0, 1});
        glow->blendMode = BlendMode::Additive;
        AddMesh("Glow", MeshFactory::Disc(0.5f, 16, true), glow, {-0.8f, 0, 2.5f}, {-90, 0, 0});
        AddMesh("Picture", MeshFactory::Plane({1, 1}), Material::Create({1, 1, 1, 1}, Texture::White()), {0, 1, 4});
        auto& sparks = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
        sparks.bursts = {{0.0f, 5, 1, 0.0f}};
        sparks.additive = true;
        // Starts after the scene is built, so the lines checked are those logged while the two
        // frames are drawn.
        LogCapture log;
        const Bitmap frame = RenderToPng(2);
        // GL holds an error until it is asked for, so one check at the end also catches errors
        // from earlier calls.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        for (const auto& line : log.lines())
            EXPECT_NE(line.level, Log::Level::Error) << line.message;
        EXPECT_GT(frame.Pixel(48, 48).r, 120);
    }
}

TEST_F(OffscreenScene, TheScreenHasTheWindowsPixelSize) {
    EXPECT_EQ(Screen::width(), 160);
    EXPECT_EQ(Screen::height(), 240);
    // Opening a second window must change the screen size too; a value kept from the first would
    // still say 160 by 240.
    Open(300, 200);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 200);
    EXPECT_EQ(RenderToPng().width, 300);
}

TEST(HeadlessRendering, DrawsNothingAndSavesNoScreenshot) {
    World world;
    GameObject::Create("Camera").AddComponent<Camera>();
    // A camera and a box are present so that the zero draw calls come from the missing window and
    // not from an empty scene.
    GameObject::Create("Box").AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(1.0f)), Material::Create({1, 0, 0, 1}));
    LogCapture log;
    const auto path = DataFolder::Path() / "headless.png";
    world.GetSystem<RenderSystem>().RequestScreenshot(path);
    // Two requests, but the message is expected once in the log.
    world.GetSystem<RenderSystem>().RequestScreenshot(path);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.Count("No screenshot: nothing is drawn without a window"), 1u);
    EXPECT_EQ(world.GetSystem<RenderSystem>().lastFrameStats().drawCalls, 0);
}

TEST_F(OffscreenScene, OnlyMeshesInViewAreDrawn) {
    RenderSettings::Current().skybox = false;
    const auto box = MeshFactory::Box(glm::vec3(1.0f));
    // The first four boxes have the same size, and this is the one among them that stands in view.
    // They share a mesh, so only their places set them apart.
    AddMesh("Ahead", box, Unlit({1, 0, 0, 1}), {0, 0, 5});
    AddMesh("Behind", box, Unlit({0, 1, 0, 1}), {0, 0, -5});
    AddMesh("FarLeft", box, Unlit({0, 1, 0, 1}), {-40, 0, 5});
    AddMesh("PastTheFarPlane", box, Unlit({0, 1, 0, 1}), {0, 0, camera->farClipPlane + 10});
    // Big enough to reach into view although its centre is out of it.
    auto& wide = AddMesh("Wide", box, Unlit({0, 0, 1, 1}), {-6, 0, 5});
    // Ten units wide around x = -6, the box reaches from -11 to -1.
    wide.transform().SetLocalScale({10, 1, 1});
    RenderToPng();
    // The two are "Ahead" and "Wide".
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2);
}

TEST_F(OffscreenScene, MirroredMeshesStillShowTheirOutside) {
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 0, 1};
    // A single-sided quad: drawn from the wrong side it would be culled away.
    auto& quad = AddFacingQuad("Mirrored", Unlit({1, 1, 0, 1}), 3.0f, 2.0f);
    // A negative scale on one axis reverses the winding of the triangles, so front faces would
    // count as back faces unless the renderer allows for it.
    quad.transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(RenderToPng().Pixel(80, 120), glm::u8vec4(255, 255, 0, 255));
}

// A fixed screen in a wider window: the picture keeps its shape in the middle, the bars stay black,
// the UI lands on the picture, and a screenshot holds the picture alone.
TEST_F(OffscreenScene, AFixedScreenIsDrawnInTheMiddleOfAWiderWindow) {
    // The fixed size is set through a static call and does not go away with the world. The
    // destructor puts it back however the test ends, so later tests do not inherit a 100 by 200
    // screen.
    struct Unfix {
        ~Unfix() { Screen::SetFixedSize(0, 0); }
    } unfix;
    Screen::SetFixedSize(100, 200);
    Open(300, 200);
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 1, 1};
    auto& ui = world->GetSystem<UI::UISystem>();
    // The UI reaches the screen here through this pass, which is handed the size of the fixed
    // picture and not that of the window.
    renderer().AddOverlayPass([&ui](int width, int height) { ui.Render(width, height); });
    auto& canvas = GameObject::Create("Canvas").AddComponent<UI::Canvas>();
    auto& strip = GameObject::Create("Strip", &canvas.transform());
    auto& rect = UI::RectTransform::Of(strip);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0.5f, 1}; // the left half of the screen
    rect.sizeDelta = {0, 0};
    strip.AddComponent<UI::Image>().color = {1, 0, 0, 1};

    const Bitmap shot = RenderToPng();
    // Reads the whole 300 by 200 window, bars included, where the screenshot holds just the 100 by
    // 200 picture.
    const Bitmap whole = RenderSystem::ReadFramebuffer(300, 200);
    ui.ReleaseGraphics();
    EXPECT_EQ(shot.width, 100);
    EXPECT_EQ(shot.height, 200);
    struct Expected {
        int x;
        glm::u8vec4 colour;
    };
    // The picture starts at (300 - 100) / 2 = 100. Columns 100 to 149 are the red strip, 150 to
    // 199 the blue background, and the columns on either side are the black bars.
    const Expected row[] = {{10, {0, 0, 0, 255}},    {90, {0, 0, 0, 255}},     {110, {255, 0, 0, 255}},
                            {140, {255, 0, 0, 255}}, {160, {0, 0, 255, 255}}, {190, {0, 0, 255, 255}},
                            {210, {0, 0, 0, 255}},   {290, {0, 0, 0, 255}}};
    for (const Expected& expected : row)
        EXPECT_EQ(whole.Pixel(expected.x, 100), expected.colour) << "x " << expected.x;
    // Column 10 of the screenshot is column 110 of the window.
    EXPECT_EQ(shot.Pixel(10, 100), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(shot.Pixel(90, 100), glm::u8vec4(0, 0, 255, 255));
}

// What an overlay covers with full opacity is not drawn under it: the scene's picture is stretched
// only around it, and a screen covered whole does not draw the scene at all.
TEST_F(OffscreenScene, WhatAnOverlayCoversIsNotDrawnUnderIt) {
    RenderSettings::Current().skybox = false;
    camera->backgroundColor = {0, 0, 1, 1};
    AddMesh("Box", MeshFactory::Box(glm::vec3(1.0f)), Material::Create({1, 0, 0, 1}), {0, 0, 3});
    AddSun({30, 20, 0});
    renderer().SetSceneQuality(0.5f, 0);
    const Bitmap whole = RenderToPng(1, "uncovered.png");
    // Columns 70 and 90 lie on either side of the cover's edge at 80. Both must show the box
    // beforehand, or its absence later would prove nothing.
    ASSERT_GT(whole.Pixel(70, 120).r, 120);
    ASSERT_GT(whole.Pixel(90, 120).r, 120);

    glm::ivec4 cover(0, 0, 80, 240); // the left half; the overlay itself draws nothing here
    // The last argument reports the covered rectangle as x, y, width and height. It captures cover
    // by reference, so assigning to the variable later moves the cover without registering the
    // pass again.
    renderer().AddOverlayPass([](int, int) {}, 0, [&cover](int, int) { return cover; });
    const Bitmap half = RenderToPng(1, "left-half-covered.png");
    // The overlay claims the area but paints nothing, so the cleared background shows there. Had
    // the scene been stretched under it, this pixel would be red.
    EXPECT_EQ(half.Pixel(70, 120), glm::u8vec4(0, 0, 255, 255)) << "nothing of the scene under the cover";
    EXPECT_EQ(half.Pixel(90, 120), whole.Pixel(90, 120)) << "the scene beside it as before";
    EXPECT_EQ(half.Pixel(150, 10), whole.Pixel(150, 10));

    // From -10 to 390 both ways, it contains the 160 by 240 screen without matching it, so the
    // cover has to be cut to the screen to be recognised as whole.
    cover = glm::ivec4(-10, -10, 400, 400); // more than the screen: all of it
    const Bitmap covered = RenderToPng(1, "covered.png");
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 0) << "the scene is not drawn";
    EXPECT_EQ(covered.Pixel(80, 120), glm::u8vec4(0, 0, 255, 255)) << "the screen is still cleared";
}
