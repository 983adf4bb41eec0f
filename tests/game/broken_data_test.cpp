// Broken data files over the shipped data: each is refused, or warned about when it is used, with
// the file and the place in it, and none crashes or leaves anything built.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/data_folder.h"
#include "engine/assets/scenes.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/game_fixture.h"
#include "support/data_overlay.h"

namespace game::test {
namespace {

// The broken files go to fixtures/, which the shipped data lacks, so they stay in the overlay.
struct BrokenData : GameTest {
  // The four descriptions are well-formed JSON, so what fails is the sound or picture they name:
  // two name files that don't exist, two name files with garbage in them. Sound files have a root
  // of their own, which is pointed at the overlay here so that fixtures/bad_sound.wav is looked up
  // there.
  BrokenData() : overlay(world, "broken_data") {
    world.Get<engine::AudioDataFolder>().root = overlay.Root();
    overlay.Write("fixtures/no_sound", R"({"type": "AudioClip", "_file": "fixtures/no_sound.wav"})");
    overlay.Write("fixtures/bad_sound", R"({"type": "AudioClip", "_file": "fixtures/bad_sound.wav"})");
    overlay.Write("fixtures/no_picture", R"({"type": "Material", "_texture": "fixtures/no_picture.png"})");
    overlay.Write("fixtures/bad_picture", R"({"type": "Material", "_texture": "fixtures/bad_picture.png"})");
    // A std::ofstream creates no folders, so fixtures/ has to exist by now, which is why the
    // overlay writes come first. Each temporary stream closes at the end of its statement, so the
    // bytes are on disk before a test body runs.
    std::ofstream(overlay.Root() / "fixtures/bad_sound.wav") << "not a sound";
    std::ofstream(overlay.Root() / "fixtures/bad_picture.png") << "not a picture";
  }
  // Wraps an empty object in the given number of "children" arrays: Nested(2) gives {"children":
  // [{"children": [{}]}]}. The text is built by loops, so a depth of 20000 costs this helper no
  // stack.
  static std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
  }

  // Declared in the derived fixture, so it is destroyed before the world of the base fixture that
  // it was built with.
  test_support::DataOverlay overlay;
};

// Writes each text under one template name, builds it below a holder object and expects a
// DataError. The message has to begin with the place and contain the reason, and afterwards the
// world must hold as many objects as before.
TEST_F(BrokenData, EachIsRefusedOrWarnedWithItsFileAndPlace) {
  struct Case {
    const char* what;
    std::string text;
    const char* where;  // the start of the message: file and place
    // Matched anywhere in the message, since it follows the place. For a broken sound or picture
    // it begins with the second file's own name and key, so both files of the chain must be
    // reported.
    const char* says;
  };
  // Places are paths through the JSON with array positions counted from 0, so
  // /components/0/_attributes/1 is the second attribute of the first component. Numbers are
  // expected as the file spells them, 1e20 and not its digits. 18446744073709551615 would turn
  // into -1 if it were cast to a signed 64-bit integer, so it has to be refused before any such
  // cast.
  const Case cases[] = {
      {"a layer past 64 bits", R"({"children": [{"name": "A", "layer": 1e20}]})",
       "fixtures/broken.json: /children/0/layer:", "1e20 does not fit"},
      {"a layer past 64 bits in digits", R"({"children": [{"layer": 99999999999999999999}]})",
       "fixtures/broken.json: /children/0/layer:", "99999999999999999999 does not fit"},
      {"a layer of 2^64 - 1", R"({"children": [{"layer": 18446744073709551615}]})",
       "fixtures/broken.json: /children/0/layer:", "18446744073709551615 does not fit"},
      {"a count of 2^64 - 1",
       R"({"components": [{"type": "FeedbackPlayer", "_feedbacks": [{"_count": 18446744073709551615}]}]})",
       "fixtures/broken.json: /components/0/_feedbacks/0/_count:", "18446744073709551615 does not fit"},
      {"a negative particle count",
       R"({"components": [{"type": "FeedbackPlayer", "_feedbacks": [{"_kind": "Particles", "_count": -3}]}]})",
       "fixtures/broken.json: /components/0/_feedbacks/0/_count:", "-3 is below the least allowed, 0"},
      {"a negative burst", R"({"components": [{"type": "ParticleBurst", "count": -1}]})",
       "fixtures/broken.json: /components/0/count:", "-1 is below the least allowed, 0"},
      {"an enumeration past its type", R"({"components": [{"type": "Light", "fogMode": 1e12}]})",
       "fixtures/broken.json: /components/0/fogMode:", "1e12 does not fit"},
      {"20,000 nested children", Nested(20000), "fixtures/broken.json: /children/0/children/0/children/0/",
       "nested deeper than 128 levels"},
      {"a light that blacks out the level", R"({"components": [{"type": "Light", "intensity": 1e308}]})",
       "fixtures/broken.json: /components/0/intensity:", "1e308 is outside 0 to 8"},
      {"a number past a float", R"({"components": [{"type": "Light", "fogStart": -1e39}]})",
       "fixtures/broken.json: /components/0/fogStart:", "-1e39 does not fit a 32-bit number"},
      {"a vanishing scale", R"({"children": [{"scale": [1, 1e30, 1]}]})",
       "fixtures/broken.json: /children/0/scale/1:", "1e30 is outside -10000 to 10000"},
      {"an attribute's bounds crossed",
       R"({"components": [{"type": "Attributes", "_attributes": [
           {"_minValue": 0, "_maxValue": 10}, {"_minValue": 5, "_maxValue": 1}]}]})",
       "fixtures/broken.json: /components/0/_attributes/1:", "the minimum 5 is above the maximum 1"},
      {"a key given twice", R"({"children": [{"name": "A", "tag": "Target", "name": "B"}]})",
       "fixtures/broken.json: /children/0/name:", "the key \"name\" is given twice"},
      {"a missing sound file", R"({"components": [{"type": "AudioSource", "_clip": "fixtures/no_sound"}]})",
       "fixtures/broken.json: /components/0/_clip:", "fixtures/no_sound.json: /_file:"},
      {"a garbage sound file", R"({"components": [{"type": "AudioSource", "_clip": "fixtures/bad_sound"}]})",
       "fixtures/broken.json: /components/0/_clip:", "fixtures/bad_sound.json: /_file:"},
      {"a missing picture",
       R"({"components": [{"type": "MeshRenderer", "_material": "fixtures/no_picture"}]})",
       "fixtures/broken.json: /components/0/_material:",
       "fixtures/no_picture.json: /_texture: no texture file \"fixtures/no_picture.png\""},
      {"a garbage picture",
       R"({"components": [{"type": "MeshRenderer", "_material": "fixtures/bad_picture"}]})",
       "fixtures/broken.json: /components/0/_material:",
       "fixtures/bad_picture.json: /_texture: \"fixtures/bad_picture.png\" is not a PNG picture"},
  };
  engine::SceneObject* holder = world.CreateSceneObject("Holder");
  // Counted after the holder is made, so the holder belongs to the baseline and the number must
  // come back unchanged after each case.
  size_t liveBefore = world.Objects().LiveCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    overlay.Write("fixtures/broken", c.text);
    // All cases share the name fixtures/broken, so a cached copy would answer with the text of the
    // case before.
    world.Get<engine::DataFolder>().ClearCache();
    try {
      engine::InstantiateTemplate(world, "fixtures/broken", &holder->GetTransform());
      // Reached when nothing was thrown. It records a failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
      std::string message = e.what();
      // Searching backwards from position 0 can match nowhere but at the start, so this is a
      // prefix test: a place found later in the message gives npos and fails.
      EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    // The child count shows a half-built object left under the holder; the live count also shows
    // one that was created but never attached.
    EXPECT_EQ(holder->GetTransform().GetChildCount(), 0);
    EXPECT_EQ(world.Objects().LiveCount(), liveBefore);
  }
}

// A missing clip doesn't stop the template from being built, unlike the AudioSource clips in the
// test above. The problem is reported at play time, with the place kept from loading.
TEST_F(BrokenData, AFeedbackNamingAMissingClipIsWarnedWithItsPlaceWhenPlayed) {
  overlay.Write("fixtures/broken", R"({"components": [{"type": "FeedbackPlayer", "_feedbacks": [
      {"_clip": "Sounds/hit"}, {"_clip": "Sounds/no_such_clip"}]}]})");
  engine::InstallFeedbackOutputs();
  engine::SceneObject* level = engine::InstantiateTemplate(world, "fixtures/broken");
  // A copy (as the asset store makes) still names the file that described the player.
  engine::SceneObject* copy = engine::Instantiate(*level);
  // Capturing starts after both objects are built, so the line count below covers the play call
  // alone.
  engine::LogCapture log;
  copy->GetComponent<engine::FeedbackPlayer>()->PlayFeedbacks();
  EXPECT_TRUE(
      log.Contains("fixtures/broken.json: /components/0/_feedbacks/1/_clip: Feedback sound "
                   "\"Sounds/no_such_clip\": no such clip",
                   engine::LogLevel::Warning));
  // One line in all: the feedback at index 0, whose clip exists, logs nothing, and the one at
  // index 1 warns once.
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The file's intensity of 2 lies within the 0 to 8 a file may give, and code then sets 20. Copying
// must carry the 20 over without checking it against the file's range, or an object changed at run
// time could not be copied.
TEST_F(BrokenData, RangesHoldForFilesNotForCopiesOfWhatCodeHasSet) {
  overlay.Write("fixtures/lit", R"({"components": [{"type": "Light", "intensity": 2}]})");
  engine::SceneObject* level = engine::InstantiateTemplate(world, "fixtures/lit");
  level->GetComponent<engine::Light>()->intensity = 20;
  engine::SceneObject* copy = engine::Instantiate(*level);
  EXPECT_EQ(copy->GetComponent<engine::Light>()->intensity, 20);
}

}  // namespace
}  // namespace game::test
