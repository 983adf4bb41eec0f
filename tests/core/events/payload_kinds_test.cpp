/*
 * Sends a rigid body, a selectable and a sprite from invoker components to listener components
 * through string-keyed messages, all set up from a scene written as JSON. The test hooks a
 * recorder onto each listener, then switches the invokers' object on and checks what arrived and
 * in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data_fixture.h"
#include "core/events/event_invoker.h"
#include "core/events/event_listener.h"
#include "engine/assets/scenes.h"
#include "engine/canvas/selectable.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace core::test {
namespace {

// Invokers that raise at their start, from data, with a rigid body, a selectable control and a
// sprite; the matching listeners hear them, and a sprite is heard as its picture's path.
TEST_F(CoreDataTest, RigidBodySelectableAndSpriteMessagesReachTheirListeners) {
  // Mouths is saved inactive, so its invokers do not start before the recorders are attached. Each
  // invoker shares its message string with one listener. The parameter is a scene path for the two
  // components and an asset path for the sprite.
  Write("scenes/kinds", R"({"objects": [
    {"name": "Body", "components": [{"type": "Rigidbody", "_isKinematic": true}]},
    {"name": "Button", "components": [{"type": "Selectable"}]},
    {"name": "Ears", "components": [
      {"type": "EventListenerRigidbody", "_eventMessageType": "String", "_stringEventMessage": "Hit"},
      {"type": "EventListenerSelectable", "_eventMessageType": "String", "_stringEventMessage": "Picked"},
      {"type": "EventListenerSprite", "_eventMessageType": "String", "_stringEventMessage": "Icon"}]},
    {"name": "Mouths", "active": false, "components": [
      {"type": "EventInvokerRigidbody", "_invokeOnStart": true, "_eventMessageType": "String",
       "_stringEventMessage": "Hit", "_onStartParameter": "/Body"},
      {"type": "EventInvokerSelectable", "_invokeOnStart": true, "_eventMessageType": "String",
       "_stringEventMessage": "Picked", "_onStartParameter": "/Button"},
      {"type": "EventInvokerSprite", "_invokeOnStart": true, "_eventMessageType": "String",
       "_stringEventMessage": "Icon", "_onStartParameter": "sprites/star.png"}]}]})");
  engine::Scene& scene = engine::Scenes::Load(world, "kinds");
  engine::SceneObject* ears = scene.Find("/Ears");
  std::string heard;
  ears->GetComponent<EventListenerRigidbody>()->_event.AddListener(
      engine::Unowned([&](engine::Ref<engine::Rigidbody> body) { heard += body->GetName() + " "; }));
  ears->GetComponent<EventListenerSelectable>()->_event.AddListener(
      engine::Unowned([&](engine::Ref<engine::Selectable> button) { heard += button->GetName() + " "; }));
  ears->GetComponent<EventListenerSprite>()->_event.AddListener(
      engine::Unowned([&](std::string sprite) { heard += "sprite:" + sprite + " "; }));
  // The invokers raise when they start, so this has to come after the three AddListener calls.
  scene.Find("/Mouths")->SetActive(true);
  Frames(1);
  // The order is that of the invokers on Mouths, one entry each, so a message heard twice would
  // also fail here.
  EXPECT_EQ(heard, "Body Button sprite:sprites/star.png ");
}

}  // namespace
}  // namespace core::test
