// The log window's drawing, built from canvas elements under the window's own object.
#include <cstring>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "general/gui_logs.h"

namespace general {

namespace {
constexpr int kSortingOrder = 32000;  // above every game interface

engine::RectTransform* AddRect(engine::SceneObject& object) {
  engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
  return rect ? rect : object.AddComponent<engine::RectTransform>();
}

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
  engine::SceneObject* child = engine::World::Current().CreateSceneObject(name, &parent.GetTransform());
  AddRect(*child);
  return *child;
}

engine::Text* AddText(engine::SceneObject& object, float size, engine::Color color,
                      engine::Alignment alignment) {
  engine::Text* text = object.AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(alignment);
  text->SetRaycastTarget(false);
  return text;
}
}  // namespace

void GUILogs::OnStart() {
  engine::Vector2 pixels = engine::Renderer::Get().GetPixelSize();
  Layout(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  BuildWindow();
}

void GUILogs::BuildWindow() {
  const float font = static_cast<float>(size);
  const float margin = font * 0.5f;
  engine::SceneObject& root = Child(GetSceneObject(), "Window");
  engine::Canvas* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetScaleWithScreenSize(false);
  canvas->SetScaleFactor(1);
  canvas->SetSortingOrder(kSortingOrder);
  window = &root;

  // The upper part of the screen, so the game stays in sight below.
  engine::SceneObject& panel = Child(root, "Panel");
  AddRect(panel)->Set({0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {0, -margin / 2}, {-2 * margin, -margin});
  engine::Image* back = panel.AddComponent<engine::Image>();
  back->SetColor({0.08f, 0.08f, 0.11f, 0.94f});
  back->SetRadius(margin);

  engine::SceneObject& row = Child(panel, "Buttons");
  AddRect(row)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -margin}, {-2 * margin, font * 2.2f});
  engine::HorizontalLayout* buttons = row.AddComponent<engine::HorizontalLayout>();
  buttons->SetSpacing(margin);
  buttons->SetControlChildSize(false, true);
  struct Spec {
    const char* label;
    void (GUILogs::*pressed)();
  };
  for (Spec spec :
       {Spec{"Copy all to Clipboard", &GUILogs::CopyPressed}, Spec{"Close", &GUILogs::ClosePressed}}) {
    engine::SceneObject& object = Child(row, spec.label);
    // As wide as its label: about 0.6 of the font size a character.
    AddRect(object)->SetSizeDelta(
        {font * 0.6f * static_cast<float>(std::strlen(spec.label)) + 2 * margin, font * 2.2f});
    engine::Image* face = object.AddComponent<engine::Image>();
    face->SetColor({0.27f, 0.36f, 0.72f, 1});
    face->SetRadius(margin * 0.6f);
    engine::Button* button = object.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->OnClick.AddListener(engine::Bind(this, spec.pressed));
    engine::SceneObject& label = Child(object, "Label");
    AddRect(label)->Stretch(margin * 0.5f);
    AddText(label, font, {1, 1, 1, 1}, engine::Alignment::MiddleCenter)->SetText(spec.label);
  }

  engine::SceneObject& list = Child(panel, "Messages");
  AddRect(list)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -font * 1.1f},
                     {-2 * margin, -(font * 2.2f + 3 * margin)});
  list.AddComponent<engine::Image>()->SetColor({0.16f, 0.16f, 0.2f, 1});
  list.AddComponent<engine::Mask>();
  engine::ScrollView* scroll = list.AddComponent<engine::ScrollView>();
  engine::SceneObject& body = Child(list, "Content");
  engine::RectTransform* bodyRect = AddRect(body);
  bodyRect->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  engine::VerticalLayout* lines = body.AddComponent<engine::VerticalLayout>();
  lines->SetSpacing(margin);
  lines->SetPadding({margin, margin, margin, margin});
  lines->SetControlChildSize(true, false);
  body.AddComponent<engine::ContentSizeFitter>()->SetFit(engine::ContentSizeFitter::FitMode::Unconstrained,
                                                         engine::ContentSizeFitter::FitMode::PreferredSize);
  scroll->SetContent(bodyRect);
  content = bodyRect;
  column = bodyRect;
  ShowMessages();
}

void GUILogs::ShowMessages() {
  engine::RectTransform* body = column.Get();
  if (!body || !messages) return;
  for (; shown < messages->size(); ++shown) {
    engine::SceneObject& field = Child(body->GetSceneObject(), "Message");
    engine::Text* text =
        AddText(field, static_cast<float>(size), {0.95f, 0.86f, 0.84f, 1}, engine::Alignment::UpperLeft);
    text->SetText(Wrap((*messages)[shown], maxLenght));
    field.AddComponent<engine::ContentSizeFitter>()->SetFit(
        engine::ContentSizeFitter::FitMode::Unconstrained, engine::ContentSizeFitter::FitMode::PreferredSize);
  }
}

void GUILogs::OnUpdate() {
  engine::SceneObject* root = window.Get();
  if (!root) return;
  bool any = messages && !messages->empty();
  if (root->IsActiveSelf() != any) root->SetActive(any);
  ShowMessages();
  if (engine::RectTransform* body = content.Get()) scrollPosition = body->GetAnchoredPosition();
}

}  // namespace general
